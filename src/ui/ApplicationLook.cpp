#include "ApplicationLook.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

#include "FormFont.h"

namespace {

const QColor kGreyText(109, 109, 109);
constexpr int kDialogFontHeight = 11;

}  // namespace

void ApplyApplicationLook() {
    QApplication::setFont(FormFont(kDialogFontHeight));
    QPalette palette = QApplication::palette();
    // Labels, fields and buttons each take their text from a role of their own.
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, kGreyText);
    }
    QApplication::setPalette(palette);
}
