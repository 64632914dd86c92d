/*
 * Fills the Help dialog once, in the constructor, so that a later showing only centres it and runs
 * it again. The Sluiten button ends the showing by hiding the dialog; its text and child widgets
 * live as long as the dialog object.
 */
#include "tHelp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

#include "CentreOnScreen.h"
#include "FaceText.h"
#include "FaceTexts.h"
#include "FormControls.h"
#include "FormFont.h"

namespace {

QString HelpText() {
    QStringList lines;
    for (const std::string_view line : face::kHelpLines) {
        lines.append(FaceText(line));
    }
    // The separator stands between lines only: three entries give three lines, with no empty
    // fourth to take height in the memo.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

TfrmHelp::TfrmHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(FaceText(face::kHelpCaption));
    setFont(FormFont(11));
    setFixedSize(face::kHelpClient.width, face::kHelpClient.height);

    MakeAutoSizeLabel(this, QStringLiteral("lblHelp"), Geometry(face::kLblHelp),
                      FaceText(face::kHelpLabelCaption), FormFont(11, true));

    auto* mmHelp = new QPlainTextEdit(this);
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    mmHelp->setGeometry(Geometry(face::kMmHelp));
    mmHelp->setPlainText(HelpText());
    // Greyed and out of reach; the window's font lets every line show without scrolling.
    mmHelp->setEnabled(false);

    QPushButton* bbtnSluiten = MakeCloseButton(this, Geometry(face::kHelpSluiten));
    connect(bbtnSluiten, &QPushButton::clicked, this, &TfrmHelp::bbtnSluitenClick);
}

void TfrmHelp::bbtnSluitenClick() {
    accept();
}

void TfrmHelp::showEvent(QShowEvent* event) {
    // A spontaneous event comes from the window system, as when a minimised window is restored;
    // centring then would undo the user's own move.
    if (!event->spontaneous()) {
        CentreOnScreen(*this);
    }
    QDialog::showEvent(event);
}
