#include <QApplication>
#include <QFile>
#include <QIcon>
#include <cstdlib>
#include <optional>

#include "ApplicationLook.h"
#include "ApplicationTitle.h"
#include "QtDutchTexts.h"
#include "tZarvelingtop.h"
#include "util/FileSizeSignal.h"
#include "util/StandardDescriptors.h"

int main(int argc, char** argv) {
    if (!zarvelingtop::OpenClosedStandardDescriptors()) {
        return EXIT_FAILURE;
    }
    zarvelingtop::FailWritesPastFileSizeLimit();
    QApplication application(argc, argv);
    QApplication::setApplicationName(kApplicationTitle);
    QGuiApplication::setDesktopFileName(QStringLiteral("zarvelingtop"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/zarvelingtop.png")));
    ApplyApplicationLook();
    // Without the file Qt's dialogs stay in English; the program works all the same.
    InstallQtDutchTexts();

    // QApplication has taken its own options out of argv by now.
    std::optional<QByteArray> argument;
    if (argc > 1) {
        argument = QByteArray(argv[1]);
    }
    TfrmZarvelingtop frmZarvelingtop(argument);
    frmZarvelingtop.show();
    frmZarvelingtop.activateWindow();
    return QApplication::exec();
}
