#pragma once

#include <windows.h>

// A top-level window of the program that is shown modally over its owner, as the Help and Info
// windows are: the owner takes no input while it shows, and is active again once it has closed.
class ModalWindow {
  public:
    virtual ~ModalWindow() = default;

    HWND handle() const { return window_; }

    // Shows the window and returns once it has closed.
    void ShowModal();
    // Closes the window that ShowModal shows.
    void EndModal();

  protected:
    // Registers className (once) and makes the hidden window, owned by owner, with a client area
    // of the size given; its messages go to Handle.
    void Create(HWND owner, const wchar_t* className, const wchar_t* caption, DWORD style,
                int clientWidth, int clientHeight);
    // Runs after the window has been drawn on the screen, before it takes input.
    virtual void Shown() {}
    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
    HWND owner_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    bool open_ = false;
};
