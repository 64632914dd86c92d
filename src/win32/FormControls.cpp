#include "FormControls.h"

#include <algorithm>
#include <string>

#include "FaceTexts.h"
#include "WinText.h"

namespace {

const wchar_t kPanelClass[] = L"ZarvelingtopPanel";

LRESULT CALLBACK PanelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(panel, &paint);
            RECT client;
            GetClientRect(panel, &client);
            DrawPanelBevel(dc, client,
                           static_cast<PanelBevel>(GetWindowLongPtrW(panel, GWLP_USERDATA)));
            EndPaint(panel, &paint);
            return 0;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN:
        case WM_COMMAND:
            return SendMessageW(GetParent(panel), message, wParam, lParam);
        default:
            return DefWindowProcW(panel, message, wParam, lParam);
    }
}

void RegisterPanelClass() {
    static const bool registered = [] {
        WNDCLASSW panelClass{};
        panelClass.lpfnWndProc = PanelProcedure;
        panelClass.hInstance = GetModuleHandleW(nullptr);
        panelClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        panelClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        panelClass.lpszClassName = kPanelClass;
        return RegisterClassW(&panelClass) != 0;
    }();
    static_cast<void>(registered);
}

HWND MakeChild(const wchar_t* className, std::string_view text, DWORD style, DWORD extendedStyle,
               HWND parent, int id, RECT place) {
    return CreateWindowExW(
        extendedStyle, className, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, place.left,
        place.top, place.right - place.left, place.bottom - place.top, parent,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

HFONT FormFont(int height, bool bold, bool italic, const wchar_t* face) {
    return CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic ? TRUE : FALSE, FALSE,
                       FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
}

HWND MakeLabel(HWND parent, int id, RECT place, std::string_view caption, HFONT font,
               LabelAlignment alignment) {
    const DWORD style = (alignment == LabelAlignment::Centred ? SS_CENTER : SS_LEFT) | SS_NOPREFIX;
    if (alignment == LabelAlignment::AutoSizeLeft) {
        const HDC dc = GetDC(parent);
        const HGDIOBJ previous = SelectObject(dc, font);
        const std::wstring text = Wide(caption);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(parent, dc);
        place.right = place.left + std::max(place.right - place.left, size.cx);
        place.bottom = place.top + std::max(place.bottom - place.top, size.cy);
    }
    const HWND label = MakeChild(L"STATIC", caption, style, 0, parent, id, place);
    SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return label;
}

HWND MakeCloseButton(HWND parent, int id, RECT place) {
    const HWND button = MakeChild(L"BUTTON", face::kCloseCaption, WS_TABSTOP | BS_DEFPUSHBUTTON, 0,
                                  parent, id, place);
    static const HFONT bold = FormFont(11, true);
    SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(bold), FALSE);
    return button;
}

HWND MakePanel(HWND parent, RECT place, PanelBevel bevel) {
    RegisterPanelClass();
    const HWND panel = MakeChild(kPanelClass, "", WS_CLIPSIBLINGS, 0, parent, 0, place);
    SetWindowLongPtrW(panel, GWLP_USERDATA, static_cast<LONG_PTR>(bevel));
    return panel;
}

void DrawPanelBevel(HDC dc, RECT rect, PanelBevel bevel) {
    // An etched edge is a lowered outer and a raised inner line.
    DrawEdge(dc, &rect, bevel == PanelBevel::Raised ? BDR_RAISEDINNER : EDGE_ETCHED, BF_RECT);
}

void PlaceCentred(HWND window, int clientWidth, int clientHeight) {
    RECT frame = {0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtrW(window, GWL_EXSTYLE)));
    RECT workArea{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(window, nullptr, workArea.left + (workArea.right - workArea.left - width) / 2,
                 workArea.top + (workArea.bottom - workArea.top - height) / 2, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}
