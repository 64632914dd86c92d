#include "tZarvelingtop.h"

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

#include <string>
#include <utility>
#include <vector>

#include "FaceTexts.h"
#include "FormControls.h"
#include "WinText.h"
#include "WindowTables.h"
#include "uFuncties.h"

namespace {

const wchar_t kWindowClass[] = L"TfrmZarvelingtop";
// Control and command identifiers: the tool bar's items count from kToolItemIds, the menu's from
// kMenuItemIds, each in the order of its table.
constexpr int kToolBarId = 1;
constexpr int kStatusBarId = 2;
constexpr int kFieldId = 3;
constexpr int kLabelId = 4;
constexpr int kToolItemIds = 100;
constexpr int kMenuItemIds = 200;
// The panels are drawn on the window with their raised bevel; the controls that lie in them are
// the window's own children.
constexpr face::Place kToolBarPlace = face::InPanel(face::kPnlKnoppenBalk, face::kTbarZarvelingtop);
constexpr face::Place kLabelPlace = face::InPanel(face::kPnlZarvelingtop, face::kLblBestandOpenen);
constexpr face::Place kFieldPlace = face::InPanel(face::kPnlZarvelingtop, face::kEdtBestandOpenen);
constexpr face::Place kStatusBarPlace =
    face::InPanel(face::kPnlStatusBalk, face::kSbarZarvelingtop);

std::optional<face::Command> CommandOf(int id) {
    const int tool = id - kToolItemIds;
    if (tool >= 0 && tool < static_cast<int>(std::size(face::kToolItems))) {
        return face::kToolItems[tool].command;
    }
    const int item = id - kMenuItemIds;
    if (item >= 0 && item < static_cast<int>(std::size(face::kMenuItems))) {
        return face::kMenuItems[item].command;
    }
    return std::nullopt;
}

// Whether window is one of this program's, such as the Help or Info window or a message box.
bool IsOurs(HWND window) {
    DWORD process = 0;
    return window != nullptr && GetWindowThreadProcessId(window, &process) != 0 &&
           process == GetCurrentProcessId();
}

// The Open dialog's filter: the name with the patterns, then the patterns, each ended by a null.
std::wstring OpenDialogFilter() {
    std::wstring patterns;
    for (const std::string_view pattern : face::kOpenDialogPatterns) {
        if (!patterns.empty()) {
            patterns += L';';
        }
        patterns += Wide(pattern);
    }
    std::wstring filter = Wide(face::kOpenDialogFilterName) + L" (" + patterns + L")";
    filter += L'\0';
    filter += patterns;
    filter += L'\0';
    return filter;
}

}  // namespace

int TfrmZarvelingtop::CommandIdOf(face::Command command) {
    for (std::size_t i = 0; i < std::size(face::kToolItems); ++i) {
        if (face::kToolItems[i].command == command) {
            return kToolItemIds + static_cast<int>(i);
        }
    }
    for (std::size_t i = 0; i < std::size(face::kMenuItems); ++i) {
        if (face::kMenuItems[i].command == command) {
            return kMenuItemIds + static_cast<int>(i);
        }
    }
    return 0;
}

TfrmZarvelingtop::TfrmZarvelingtop(std::optional<std::string> argument)
    : logic_(*this, std::move(argument)),
      panelWidths_{face::kMessagePanelDesignWidth, face::kTimePanelDesignWidth} {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hIcon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassW(&windowClass);
    CreateWindowExW(0, kWindowClass, Wide(face::kApplicationTitle).c_str(),
                    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN,
                    CW_USEDEFAULT, CW_USEDEFAULT, face::kMainClient.width, face::kMainClient.height,
                    nullptr, nullptr, GetModuleHandleW(nullptr), this);
    // The main window first, so that it owns them; Help before Info.
    frmHelp_.Create(window_);
    frmdvInfoTool_.Create(window_);
}

TfrmZarvelingtop::~TfrmZarvelingtop() {
    if (keys_ != nullptr) {
        DestroyAcceleratorTable(keys_);
    }
    if (pmnuZarvelingtop_ != nullptr) {
        DestroyMenu(pmnuZarvelingtop_);
    }
    if (IsWindow(window_)) {
        DestroyWindow(window_);
    }
}

void TfrmZarvelingtop::Show() {
    PlaceCentred(window_, face::kMainClient.width, face::kMainClient.height);
    ShowWindow(window_, SW_SHOWNORMAL);
    UpdateWindow(window_);
}

int TfrmZarvelingtop::Run() {
    MSG message;
    BOOL got = 0;
    while ((got = GetMessageW(&message, nullptr, 0, 0)) > 0) {
        Dispatch(message);
    }
    return got == 0 ? static_cast<int>(message.wParam) : 1;
}

void TfrmZarvelingtop::Dispatch(MSG& message) {
    if (!IsWindow(window_) || !TranslateAcceleratorW(window_, keys_, &message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void TfrmZarvelingtop::Command(int id) {
    if (const std::optional<face::Command> command = CommandOf(id)) {
        logic_.Run(*command);
    }
}

std::string TfrmZarvelingtop::FieldText() const {
    return Utf8(WindowText(edtBestandOpenen_));
}

void TfrmZarvelingtop::SetFieldText(const std::string& path) {
    SetWindowTextW(edtBestandOpenen_, Wide(path).c_str());
}

int TfrmZarvelingtop::StatusBarWidth() const {
    RECT client{};
    GetClientRect(sbarZarvelingtop_, &client);
    return client.right - client.left;
}

void TfrmZarvelingtop::SetPanelWidth(int panel, int width) {
    panelWidths_[panel] = width;
    const int edges[2] = {panelWidths_[0], panelWidths_[0] + panelWidths_[1]};
    SendMessageW(sbarZarvelingtop_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

void TfrmZarvelingtop::ShowPanelText(int panel, const std::string& text) {
    SendMessageW(sbarZarvelingtop_, SB_SETTEXTW, static_cast<WPARAM>(panel),
                 reinterpret_cast<LPARAM>(Wide(text).c_str()));
    // A run holds the message loop until it ends: only a repaint now gets the text seen.
    RedrawWindow(sbarZarvelingtop_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

std::string TfrmZarvelingtop::ChooseFile(const face::OpenRequest& request) {
    static const std::wstring filter = OpenDialogFilter();
    const std::wstring title = Wide(request.title);
    const std::wstring folder = Wide(request.folder);
    // Room for the longest path the system takes.
    std::vector<wchar_t> file(32768, L'\0');
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = window_;
    dialog.lpstrFilter = filter.c_str();
    dialog.nFilterIndex = 1;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    dialog.lpstrTitle = title.c_str();
    // The program never changes its working folder: a run finds the pages from the start
    // directory itself.
    dialog.Flags =
        OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetOpenFileNameW(&dialog)) {
        return std::string();
    }
    return Utf8(file.data());
}

void TfrmZarvelingtop::ShowHelp() {
    frmHelp_.ShowModal();
}

void TfrmZarvelingtop::ShowInfo() {
    frmdvInfoTool_.Show();
}

void TfrmZarvelingtop::OpenAddress(const std::string& address) {
    // The logic hands over only a web address or a mail address (Addresses.h).
    ShellExecuteW(GetDesktopWindow(), L"open", Wide(address).c_str(), nullptr, nullptr,
                  SW_SHOWNORMAL);
}

void TfrmZarvelingtop::Alert(const std::string& text) {
    MessageBoxW(window_, Wide(text).c_str(), Wide(face::kApplicationTitle).c_str(), MB_OK);
}

void TfrmZarvelingtop::ShowError(const std::string& text) {
    showingError_ = true;
    MessageBoxW(window_, Wide(text).c_str(), Wide(face::kApplicationTitle).c_str(),
                MB_OK | MB_ICONERROR);
    showingError_ = false;
}

void TfrmZarvelingtop::SetBusy(bool on) {
    SetCursor(LoadCursorW(nullptr, on ? IDC_WAIT : IDC_ARROW));
}

void TfrmZarvelingtop::Close() {
    DestroyWindow(window_);
}

LRESULT CALLBACK TfrmZarvelingtop::Procedure(HWND window, UINT message, WPARAM wParam,
                                             LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<TfrmZarvelingtop*>(
            reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TfrmZarvelingtop*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self == nullptr ? DefWindowProcW(window, message, wParam, lParam)
                           : self->Handle(message, wParam, lParam);
}

LRESULT TfrmZarvelingtop::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_CREATE:
            CreateControls();
            // FormCreate: the start-up records, before the window shows.
            logic_.FormCreate();
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && HIWORD(wParam) == 0) {
                Activated(reinterpret_cast<HWND>(lParam));
            }
            return 0;
        case WM_COMMAND:
            Command(LOWORD(wParam));
            return 0;
        case WM_CONTEXTMENU:
            ShowContextMenu(lParam);
            return 0;
        case WM_PAINT:
            Paint();
            return 0;
        case WM_DESTROY:
            SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
            PostQuitMessage(0);
            return 0;
        default:
            return DefWindowProcW(window_, message, wParam, lParam);
    }
}

void TfrmZarvelingtop::CreateControls() {
    const HFONT font = FormFont(11);
    CreateToolBar();

    sbarZarvelingtop_ = CreateWindowExW(
        0, STATUSCLASSNAMEW, nullptr,
        WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
        kStatusBarPlace.left, kStatusBarPlace.top, kStatusBarPlace.width, kStatusBarPlace.height,
        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusBarId)),
        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(sbarZarvelingtop_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    SetPanelWidth(face::kMessagePanel, face::kMessagePanelDesignWidth);
    ShowPanelText(face::kMessagePanel, std::string(face::kMessagePanelText));
    ShowPanelText(face::kTimePanel, std::string(face::kTimePanelText));

    MakeLabel(window_, kLabelId, Rect(kLabelPlace), face::kFieldLabelCaption, font,
              LabelAlignment::AutoSizeLeft);
    edtBestandOpenen_ =
        CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL,
                        kFieldPlace.left, kFieldPlace.top, kFieldPlace.width, kFieldPlace.height,
                        window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kFieldId)),
                        GetModuleHandleW(nullptr), nullptr);
    SendMessageW(edtBestandOpenen_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // The user cannot type in it; it shows the start directory.
    EnableWindow(edtBestandOpenen_, FALSE);

    CreateMenu();
}

void TfrmZarvelingtop::CreateToolBar() {
    tbarZarvelingtop_ = CreateWindowExW(
        0, TOOLBARCLASSNAMEW, nullptr,
        WS_CHILD | WS_VISIBLE | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER,
        kToolBarPlace.left, kToolBarPlace.top, kToolBarPlace.width, kToolBarPlace.height, window_,
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kToolBarId)), GetModuleHandleW(nullptr),
        nullptr);
    SendMessageW(tbarZarvelingtop_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(tbarZarvelingtop_, WM_SETFONT, reinterpret_cast<WPARAM>(FormFont(11, true)),
                 FALSE);
    // Captions only: no images.
    SendMessageW(tbarZarvelingtop_, TB_SETBITMAPSIZE, 0, MAKELPARAM(0, 0));
    std::vector<std::wstring> captions;
    std::vector<TBBUTTON> buttons;
    for (const face::ToolItem& item : face::kToolItems) {
        captions.push_back(Wide(item.caption));
    }
    for (std::size_t i = 0; i < std::size(face::kToolItems); ++i) {
        const face::ToolItem& item = face::kToolItems[i];
        TBBUTTON button{};
        button.idCommand = kToolItemIds + static_cast<int>(i);
        if (item.command == face::Command::None) {
            // A gap: a button that is neither enabled nor drawn, at its own width below. A
            // separator would draw a line in a flat tool bar, where the design leaves the gap
            // empty.
            button.iBitmap = I_IMAGENONE;
            button.fsStyle = BTNS_BUTTON;
            button.iString = -1;
        } else {
            button.iBitmap = I_IMAGENONE;
            button.fsState = TBSTATE_ENABLED;
            button.fsStyle = BTNS_BUTTON | BTNS_SHOWTEXT;
            button.iString = reinterpret_cast<INT_PTR>(captions[i].c_str());
        }
        buttons.push_back(button);
    }
    SendMessageW(tbarZarvelingtop_, TB_ADDBUTTONSW, buttons.size(),
                 reinterpret_cast<LPARAM>(buttons.data()));
    SendMessageW(tbarZarvelingtop_, TB_SETBUTTONSIZE, 0, MAKELPARAM(71, face::kToolButtonHeight));
    for (std::size_t i = 0; i < std::size(face::kToolItems); ++i) {
        TBBUTTONINFOW size{};
        size.cbSize = sizeof size;
        size.dwMask = TBIF_SIZE;
        size.cx = static_cast<WORD>(face::kToolItems[i].width);
        SendMessageW(tbarZarvelingtop_, TB_SETBUTTONINFOW, kToolItemIds + i,
                     reinterpret_cast<LPARAM>(&size));
    }
}

void TfrmZarvelingtop::CreateMenu() {
    pmnuZarvelingtop_ = CreatePopupMenu();
    std::vector<ACCEL> keys;
    for (std::size_t i = 0; i < std::size(face::kMenuItems); ++i) {
        const face::MenuItem& item = face::kMenuItems[i];
        const int id = kMenuItemIds + static_cast<int>(i);
        if (item.caption.empty()) {
            AppendMenuW(pmnuZarvelingtop_, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        const std::wstring caption =
            Wide(item.caption) + L"\tF" + std::to_wstring(item.functionKey);
        AppendMenuW(pmnuZarvelingtop_, MF_STRING, static_cast<UINT_PTR>(id), caption.c_str());
        keys.push_back(
            {FVIRTKEY, static_cast<WORD>(VK_F1 + item.functionKey - 1), static_cast<WORD>(id)});
    }
    keys_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

void TfrmZarvelingtop::Activated(HWND previous) {
    // The first activation, and every one after another window of the program (Help, Info, a
    // notice), but not after the error box of a failed run, whose panels tell how far the run
    // got, nor when the user comes back from another program.
    if (activated_ && (!IsOurs(previous) || showingError_)) {
        return;
    }
    activated_ = true;
    logic_.FormActivate();
}

void TfrmZarvelingtop::ShowContextMenu(LPARAM where) {
    POINT point = {static_cast<short>(LOWORD(where)), static_cast<short>(HIWORD(where))};
    // From the keyboard: at the window's top left corner.
    if (where == -1) {
        point = {0, 0};
        ClientToScreen(window_, &point);
    }
    const int id = static_cast<int>(TrackPopupMenu(pmnuZarvelingtop_,
                                                   TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
                                                   point.x, point.y, 0, window_, nullptr));
    if (id != 0) {
        Command(id);
    }
}

void TfrmZarvelingtop::Paint() {
    PAINTSTRUCT paint;
    const HDC dc = BeginPaint(window_, &paint);
    for (const face::Place& panel :
         {face::kPnlKnoppenBalk, face::kPnlZarvelingtop, face::kPnlStatusBalk}) {
        DrawPanelBevel(dc, Rect(panel), PanelBevel::Raised);
    }
    EndPaint(window_, &paint);
}
