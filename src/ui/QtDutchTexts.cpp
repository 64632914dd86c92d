/*
 * Loads Qt's Dutch translation and installs it; the application object must exist first, since it
 * owns the translator.
 */
#include "QtDutchTexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool InstallQtDutchTexts() {
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QStringLiteral("qtbase_nl"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        // Otherwise the unused translator would stay until the application ends.
        delete translator;
        return false;
    }
    return true;
}
