#include "dvInfoTool.h"

#include "FaceTexts.h"
#include "FormControls.h"
#include "WinText.h"

namespace {

constexpr int kSluitenId = 1;
// The labels' control identifiers, for whoever looks at the window from outside.
enum LabelId {
    kProgrammaNaamId = 101,
    kVersieNummerId,
    kVersieDatumId,
    kCopyRightId,
    kNaamId,
    kAdresId,
    kWoonplaatsId,
    kTelefoonId,
    kSoftwareId,
};

COLORREF ColourRef(const face::Colour& colour) {
    return RGB(colour.red, colour.green, colour.blue);
}

HWND Centred(HWND panel, int id, const face::InfoLabel& label, HFONT font) {
    return MakeLabel(panel, id, Rect(label.place), label.caption, font, LabelAlignment::Centred);
}

HWND Centred(HWND panel, int id, const face::InfoLabel& label) {
    return Centred(panel, id, label, FormFont(label.fontHeight, label.bold));
}

void SetText(HWND label, const std::string& text) {
    SetWindowTextW(label, Wide(text).c_str());
}

}  // namespace

void TfrmdvInfoTool::Create(HWND owner) {
    ModalWindow::Create(owner, L"TfrmdvInfoTool", Wide(face::kInfoCaption).c_str(),
                        WS_POPUP | WS_CAPTION, face::kInfoClient.width, face::kInfoClient.height);

    const HWND pnlProgramma = MakePanel(handle(), Rect(face::kPnlProgramma), PanelBevel::Etched);
    lblProgrammaNaam_ = Centred(pnlProgramma, kProgrammaNaamId, face::kLblProgrammaNaam);
    lblVersieNummer_ = Centred(pnlProgramma, kVersieNummerId, face::kLblVersieNummer);
    lblVersieDatum_ = Centred(pnlProgramma, kVersieDatumId, face::kLblVersieDatum);

    const HWND pnlCopyRight = MakePanel(handle(), Rect(face::kPnlCopyRight), PanelBevel::Etched);
    Centred(pnlCopyRight, kCopyRightId, face::kLblCopyRight);
    lblNaam_ = Centred(pnlCopyRight, kNaamId, face::kLblNaam);
    lblAdres_ = Centred(pnlCopyRight, kAdresId, face::kLblAdres);
    lblWoonplaats_ = Centred(pnlCopyRight, kWoonplaatsId, face::kLblWoonplaats);
    lblTelefoon_ = Centred(pnlCopyRight, kTelefoonId, face::kLblTelefoon);
    lblSoftware_ = Centred(pnlCopyRight, kSoftwareId, face::kLblSoftware,
                           FormFont(face::kLblSoftware.fontHeight, false, true, L"Garamond"));

    const HDC screen = GetDC(nullptr);
    const int pixels = MulDiv(face::kBrandFontPoints, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    brandFont_ = FormFont(pixels, true, true, Wide(face::kBrandFontName).c_str());

    MakeCloseButton(handle(), kSluitenId, Rect(face::kInfoSluiten));
}

void TfrmdvInfoTool::Show() {
    // Before the window appears, so that neither the design captions nor the brand word's last
    // place ever show.
    FormActivate();
    ShowModal();
}

void TfrmdvInfoTool::FormActivate() {
    const face::InfoTexts texts = face::ReadInfoTexts();
    SetText(lblProgrammaNaam_, texts.lblProgrammaNaam);
    SetText(lblVersieNummer_, texts.lblVersieNummer);
    SetText(lblVersieDatum_, texts.lblVersieDatum);
    SetText(lblNaam_, texts.lblNaam);
    SetText(lblAdres_, texts.lblAdres);
    SetText(lblWoonplaats_, texts.lblWoonplaats);
    SetText(lblTelefoon_, texts.lblTelefoon);
    SetText(lblSoftware_, texts.lblSoftware);

    const face::Place start = face::kBrandStart;
    SetWindowPos(lblSoftware_, nullptr, start.left, start.top, start.width, start.height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SendMessageW(lblSoftware_, WM_SETFONT, reinterpret_cast<WPARAM>(brandFont_), FALSE);
    brandColour_ = ColourRef(face::kRisingColour);
}

void TfrmdvInfoTool::bbtnSluitenClick() {
    EndModal();
}

void TfrmdvInfoTool::Shown() {
    // The rise holds the window on purpose: it is short, and nothing may move the window while it
    // plays.
    face::RaiseBrandWord(*this);
}

LRESULT TfrmdvInfoTool::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_COMMAND:
            // Escape arrives as IDCANCEL: only the Sluiten button closes this window.
            if (LOWORD(wParam) == kSluitenId) {
                bbtnSluitenClick();
            }
            return 0;
        case WM_CLOSE:
            return 0;
        case WM_CTLCOLORSTATIC: {
            const auto dc = reinterpret_cast<HDC>(wParam);
            SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
            if (reinterpret_cast<HWND>(lParam) == lblSoftware_) {
                SetTextColor(dc, brandColour_);
            }
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        default:
            return ModalWindow::Handle(message, wParam, lParam);
    }
}

void TfrmdvInfoTool::MoveBrandWord(int left, int top) {
    SetWindowPos(lblSoftware_, nullptr, left, top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TfrmdvInfoTool::RepaintNow() {
    RedrawWindow(handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void TfrmdvInfoTool::Pause(int milliseconds) {
    Sleep(static_cast<DWORD>(milliseconds));
}

void TfrmdvInfoTool::SetBrandColour(const face::Colour& colour) {
    brandColour_ = ColourRef(colour);
    RedrawWindow(lblSoftware_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}
