/*
 * Builds a fixed-size help dialog once, in its constructor, from a constant list of Dutch lines.
 * Nothing in it changes afterwards, so one instance can be shown again and again. The Sluiten
 * button accepts the dialog, which ends the modal loop in which its caller waits.
 */
#include "tHelp.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QStringList>

#include "CentreOnScreen.h"
#include "FormControls.h"
#include "FormFont.h"

namespace {

// Each entry becomes one line of the box, joined with line feeds in the constructor; leading
// blanks set continuation lines under their bullet.
const QStringList kHelpLines = {
    QStringLiteral(
        "Met dit programma kunnen in HTMLbestanden gecontroleerd worden of de verwijzingen"),
    QStringLiteral("naar andere bestanden juist zijn."),
    QStringLiteral(
        "   - Kies onder de knop \"Openen\" voor een directorie waarin een HTMLbestand staat;"),
    QStringLiteral("   - Kies dan voor \"Uitvoeren\";"),
    QStringLiteral(
        "   - In de startdirectorie wordt het bestand \"NotZarvelingtop.txt\" geplaatst, "
        "hierin staan"),
    QStringLiteral("     eventuele afwijkingen;"),
    QStringLiteral(
        "   - De volgende tags worden gecontroleerd: \"HREF\", \"SRC\" en \"BACKGROUND\"."),
    QString(),
    QStringLiteral(
        "Via e-mail kunnen problemen, wensen en maar ook goedkeuring dergelijke geuit worden."),
};

}  // namespace

// CustomizeWindowHint drops the default title bar parts, so only the ones listed here appear.
TfrmHelp::TfrmHelp(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("frmHelp"));
    setWindowTitle(QStringLiteral("Help"));
    setFont(FormFont(11));
    setFixedSize(457, 207);

    MakeAutoSizeLabel(this, QStringLiteral("lblHelp"), {12, 12, 142, 13},
                      QStringLiteral("Uitleg bij dit programma :"), FormFont(11, true));

    auto* mmHelp = new QPlainTextEdit(this);
    mmHelp->setObjectName(QStringLiteral("mmHelp"));
    mmHelp->setGeometry(12, 30, 432, 163);
    mmHelp->setPlainText(kHelpLines.join(QLatin1Char('\n')));
    // Greyed and out of reach; the window's font lets every line show without scrolling.
    mmHelp->setEnabled(false);

    QPushButton* bbtnSluiten = MakeCloseButton(this, {369, 3, 75, 25});
    connect(bbtnSluiten, &QPushButton::clicked, this, &TfrmHelp::bbtnSluitenClick);
}

void TfrmHelp::bbtnSluitenClick() {
    accept();
}

void TfrmHelp::showEvent(QShowEvent* event) {
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; centring then would move a window the user has placed.
    if (!event->spontaneous()) {
        CentreOnScreen(*this);
    }
    QDialog::showEvent(event);
}
