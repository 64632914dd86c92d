#include "FormFont.h"

#include <QStringList>

QFont FormFont(int designHeight, bool bold) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // Where neither is installed, fontconfig's choice stays a sans-serif face.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(designHeight - 1);
    font.setBold(bold);
    return font;
}
