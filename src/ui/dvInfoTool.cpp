#include "dvInfoTool.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include "CentreOnScreen.h"
#include "FaceText.h"
#include "FaceTexts.h"
#include "FormControls.h"
#include "FormFont.h"

namespace {

// Every label of the window centres its text in its fixed size.
QLabel* MakeCentredLabel(QWidget* panel, const face::InfoLabel& label, const QFont& font) {
    return MakeLabel(panel, FaceText(label.name), Geometry(label.place), FaceText(label.caption),
                     font, Qt::AlignHCenter | Qt::AlignTop);
}

QLabel* MakeCentredLabel(QWidget* panel, const face::InfoLabel& label) {
    return MakeCentredLabel(panel, label, FormFont(label.fontHeight, label.bold));
}

void SetTextColour(QLabel& label, const face::Colour& colour) {
    QPalette palette = label.palette();
    palette.setColor(QPalette::WindowText, QColor(colour.red, colour.green, colour.blue));
    label.setPalette(palette);
}

}  // namespace

TfrmdvInfoTool::TfrmdvInfoTool(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    setObjectName(QStringLiteral("frmdvInfoTool"));
    setWindowTitle(FaceText(face::kInfoCaption));
    setFont(FormFont(13));
    setFixedSize(face::kInfoClient.width, face::kInfoClient.height);

    auto* pnlInfo = new QWidget(this);
    pnlInfo->setObjectName(QStringLiteral("pnlInfo"));
    pnlInfo->setGeometry(0, 0, face::kInfoClient.width, face::kInfoClient.height);

    QFrame* pnlProgramma = MakePanel(pnlInfo, QStringLiteral("pnlProgramma"),
                                     Geometry(face::kPnlProgramma), PanelBevel::Etched);
    lblProgrammaNaam_ = MakeCentredLabel(pnlProgramma, face::kLblProgrammaNaam);
    lblVersieNummer_ = MakeCentredLabel(pnlProgramma, face::kLblVersieNummer);
    lblVersieDatum_ = MakeCentredLabel(pnlProgramma, face::kLblVersieDatum);

    QFrame* pnlCopyRight = MakePanel(pnlInfo, QStringLiteral("pnlCopyRight"),
                                     Geometry(face::kPnlCopyRight), PanelBevel::Etched);
    MakeCentredLabel(pnlCopyRight, face::kLblCopyRight);
    lblNaam_ = MakeCentredLabel(pnlCopyRight, face::kLblNaam);
    lblAdres_ = MakeCentredLabel(pnlCopyRight, face::kLblAdres);
    lblWoonplaats_ = MakeCentredLabel(pnlCopyRight, face::kLblWoonplaats);
    lblTelefoon_ = MakeCentredLabel(pnlCopyRight, face::kLblTelefoon);
    QFont brandFont(QStringLiteral("Garamond"));
    brandFont.setStyleHint(QFont::Serif);
    brandFont.setPixelSize(face::kLblSoftware.fontHeight);
    brandFont.setItalic(true);
    lblSoftware_ = MakeCentredLabel(pnlCopyRight, face::kLblSoftware, brandFont);

    QPushButton* bbtnSluiten = MakeCloseButton(pnlInfo, Geometry(face::kInfoSluiten));
    connect(bbtnSluiten, &QPushButton::clicked, this, &TfrmdvInfoTool::bbtnSluitenClick);
}

void TfrmdvInfoTool::FormActivate() {
    FillLabels();
    lblSoftware_->setGeometry(Geometry(face::kBrandStart));
    QFont font(FaceText(face::kBrandFontName));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSize(face::kBrandFontPoints);
    font.setBold(true);
    font.setItalic(true);
    lblSoftware_->setFont(font);
    SetTextColour(*lblSoftware_, face::kRisingColour);
    // The window is not on the screen yet, and paints before it is go nowhere: the rise waits
    // for the window's first paint on the screen.
    risePending_ = true;
}

void TfrmdvInfoTool::bbtnSluitenClick() {
    accept();
}

void TfrmdvInfoTool::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        CentreOnScreen(*this);
        // Before the window appears, so that neither the design captions nor the brand word's
        // last position ever show.
        FormActivate();
    }
    QDialog::showEvent(event);
}

void TfrmdvInfoTool::paintEvent(QPaintEvent* event) {
    QDialog::paintEvent(event);
    if (risePending_ && windowHandle() != nullptr && windowHandle()->isExposed()) {
        risePending_ = false;
        // Queued, so that this paint reaches the screen first and the whole window stands there
        // before the word moves.
        QTimer::singleShot(0, this, &TfrmdvInfoTool::RaiseBrandWord);
    }
}

void TfrmdvInfoTool::keyPressEvent(QKeyEvent* event) {
    // A dialog closes on Escape; this window has no close box and no system menu, so nothing but
    // its Sluiten button may close it.
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmdvInfoTool::FillLabels() {
    const face::InfoTexts texts = face::ReadInfoTexts();
    lblProgrammaNaam_->setText(FaceText(texts.lblProgrammaNaam));
    lblVersieNummer_->setText(FaceText(texts.lblVersieNummer));
    lblVersieDatum_->setText(FaceText(texts.lblVersieDatum));
    lblNaam_->setText(FaceText(texts.lblNaam));
    lblAdres_->setText(FaceText(texts.lblAdres));
    lblWoonplaats_->setText(FaceText(texts.lblWoonplaats));
    lblTelefoon_->setText(FaceText(texts.lblTelefoon));
    lblSoftware_->setText(FaceText(texts.lblSoftware));
}

void TfrmdvInfoTool::RaiseBrandWord() {
    // Closed before its first paint came through.
    if (!isVisible()) {
        return;
    }
    // The rise holds the event loop on purpose: it is short, and nothing may move the window
    // while it plays.
    face::RaiseBrandWord(*this);
}

void TfrmdvInfoTool::MoveBrandWord(int left, int top) {
    lblSoftware_->move(left, top);
}

void TfrmdvInfoTool::RepaintNow() {
    repaint();
}

void TfrmdvInfoTool::Pause(int milliseconds) {
    QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void TfrmdvInfoTool::SetBrandColour(const face::Colour& colour) {
    SetTextColour(*lblSoftware_, colour);
}
