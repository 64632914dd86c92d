#include "tHelp.h"

#include <string>

#include "FaceTexts.h"
#include "FormControls.h"
#include "WinText.h"

namespace {

constexpr int kSluitenId = 1;

}  // namespace

void TfrmHelp::Create(HWND owner) {
    ModalWindow::Create(owner, L"TfrmHelp", Wide(face::kHelpCaption).c_str(),
                        WS_POPUP | WS_CAPTION | WS_SYSMENU, face::kHelpClient.width,
                        face::kHelpClient.height);
    const HFONT font = FormFont(11);
    MakeLabel(handle(), 0, Rect(face::kLblHelp), face::kHelpLabelCaption, FormFont(11, true),
              LabelAlignment::AutoSizeLeft);

    std::string text(face::kHelpLines.front());
    for (std::size_t line = 1; line < face::kHelpLines.size(); ++line) {
        text += "\r\n";
        text += face::kHelpLines[line];
    }
    const HWND mmHelp =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", Wide(text).c_str(),
                        WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, face::kMmHelp.left,
                        face::kMmHelp.top, face::kMmHelp.width, face::kMmHelp.height, handle(),
                        nullptr, GetModuleHandleW(nullptr), nullptr);
    SendMessageW(mmHelp, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Greyed and out of reach; the window's font lets every line show without scrolling.
    EnableWindow(mmHelp, FALSE);

    MakeCloseButton(handle(), kSluitenId, Rect(face::kHelpSluiten));
}

void TfrmHelp::bbtnSluitenClick() {
    EndModal();
}

LRESULT TfrmHelp::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    // Escape (IDCANCEL) closes the window as its close box does.
    if (message == WM_COMMAND && (LOWORD(wParam) == kSluitenId || LOWORD(wParam) == IDCANCEL)) {
        bbtnSluitenClick();
        return 0;
    }
    return ModalWindow::Handle(message, wParam, lParam);
}
