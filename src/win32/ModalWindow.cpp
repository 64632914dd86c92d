#include "ModalWindow.h"

#include "FormControls.h"

void ModalWindow::Create(HWND owner, const wchar_t* className, const wchar_t* caption, DWORD style,
                         int clientWidth, int clientHeight) {
    owner_ = owner;
    clientWidth_ = clientWidth;
    clientHeight_ = clientHeight;
    WNDCLASSW windowClass{};
    if (!GetClassInfoW(GetModuleHandleW(nullptr), className, &windowClass)) {
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
        windowClass.lpszClassName = className;
        RegisterClassW(&windowClass);
    }
    CreateWindowExW(WS_EX_DLGMODALFRAME, className, caption, style, CW_USEDEFAULT, CW_USEDEFAULT,
                    clientWidth, clientHeight, owner, nullptr, GetModuleHandleW(nullptr), this);
}

void ModalWindow::ShowModal() {
    // Placed anew at every showing: the screen may have changed.
    PlaceCentred(window_, clientWidth_, clientHeight_);
    open_ = true;
    EnableWindow(owner_, FALSE);
    ShowWindow(window_, SW_SHOW);
    UpdateWindow(window_);
    Shown();
    MSG message;
    while (open_) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0 || got == -1) {
            // The program ends: the quit is for the main loop, which ends it.
            PostQuitMessage(got == 0 ? static_cast<int>(message.wParam) : 1);
            EndModal();
            break;
        }
        if (!IsDialogMessageW(window_, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
}

void ModalWindow::EndModal() {
    if (!open_) {
        return;
    }
    open_ = false;
    // Before the window hides, so that the system hands the activation back to the owner.
    EnableWindow(owner_, TRUE);
    ShowWindow(window_, SW_HIDE);
    SetActiveWindow(owner_);
}

LRESULT ModalWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        EndModal();
        return 0;
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}

LRESULT CALLBACK ModalWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self =
            static_cast<ModalWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<ModalWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self == nullptr ? DefWindowProcW(window, message, wParam, lParam)
                           : self->Handle(message, wParam, lParam);
}
