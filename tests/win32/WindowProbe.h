#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// What the Win32 window tests and the screenshots share: looking at the program's windows from
// inside its own process, as a person at the screen would see them.

// Runs the thread's messages for a while, through the main window's keys, until done says so
// or the time is up; false when the time ran out.
bool PumpUntil(const std::function<void(MSG&)>& dispatch, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(20));

// Once a window that find returns shows (polled from the thread's own timer, which the modal
// loops of dialogs and message boxes keep serving), runs act on it once.
class WhenShown {
  public:
    WhenShown(std::function<HWND()> find, std::function<void(HWND)> act);
    ~WhenShown();
    WhenShown(const WhenShown&) = delete;
    WhenShown& operator=(const WhenShown&) = delete;

    bool done() const { return done_; }

  private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);

    std::function<HWND()> find_;
    std::function<void(HWND)> act_;
    UINT_PTR timer_ = 0;
    bool done_ = false;
};

// The visible dialog (class #32770) of this thread, such as the Open dialog or a message box.
HWND ShownDialog();

// A window's place in its parent's client area, or the client size of a top-level window.
RECT PlaceInParent(HWND window);
SIZE ClientSize(HWND window);

// The texts of every descendant of window, in the order the system lists them.
std::vector<std::wstring> DescendantTexts(HWND window);

// The window as it shows on the screen, frame and all, as the rows of its pixels from the top.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    bool Holds(COLORREF colour) const;
};
Picture Capture(HWND window);
// Writes the picture as a 24-bit BMP file; false when it cannot.
bool SaveBitmap(const Picture& picture, const std::wstring& file);
