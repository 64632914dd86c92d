/*
 * Lets a test work a window on its own thread: it handles messages until a condition holds, acts
 * on a window once that appears, and reads places, texts and pixels. WhenShown hangs on a thread
 * timer, so its Tick comes while messages are being dispatched, by PumpUntil's callback or by the
 * modal loop of a dialog. That is how a test reaches a box whose call does not return before it is
 * closed. Capture copies from the screen into a Picture, which can be searched for a colour or
 * saved as a BMP file.
 */
#include "WindowProbe.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "WinText.h"

namespace {

// A timer callback gets no pointer from its caller, so Tick finds its object here. There is room
// for one: a WhenShown has to be gone before the next is made.
WhenShown* current = nullptr;

BOOL CALLBACK NoteShownDialog(HWND window, LPARAM result) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // #32770 is the window class of Windows dialogs, message boxes included. FALSE ends the
    // enumeration at the first visible one.
    if (std::wstring(name) == L"#32770" && IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(result) = window;
        return FALSE;
    }
    return TRUE;
}

BOOL CALLBACK NoteText(HWND child, LPARAM list) {
    reinterpret_cast<std::vector<std::wstring>*>(list)->push_back(WindowText(child));
    return TRUE;
}

}  // namespace

// Asks done() after each message, so a state that soon passes is not missed, and looks at the time
// limit between batches. At WM_QUIT it stops and returns what done() says at that moment.
bool PumpUntil(const std::function<void(MSG&)>& dispatch, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    MSG message;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) {
            return false;
        }
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                return done();
            }
            dispatch(message);
            if (done()) {
                return true;
            }
        }
        // Sleeps until a message comes or 10 ms pass: no spinning, yet the condition and the limit
        // are still looked at when no message arrives.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return true;
}

WhenShown::WhenShown(std::function<HWND()> find, std::function<void(HWND)> act)
    : find_(std::move(find)), act_(std::move(act)) {
    current = this;
    // A timer without a window gets its id from Windows, and KillTimer needs that id.
    timer_ = SetTimer(nullptr, 0, 50, Tick);
}

WhenShown::~WhenShown() {
    KillTimer(nullptr, timer_);
    current = nullptr;
}

void CALLBACK WhenShown::Tick(HWND, UINT, UINT_PTR, DWORD) {
    if (current == nullptr || current->done_) {
        return;
    }
    const HWND window = current->find_();
    // Not there or still hidden: the next tick, 50 ms on, tries again.
    if (window == nullptr || !IsWindowVisible(window)) {
        return;
    }
    // Before acting: a modal loop that the action starts must not run it again.
    current->done_ = true;
    current->act_(window);
}

HWND ShownDialog() {
    HWND found = nullptr;
    EnumThreadWindows(GetCurrentThreadId(), NoteShownDialog, reinterpret_cast<LPARAM>(&found));
    return found;
}

RECT PlaceInParent(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    // A RECT is laid out as two POINTs, so a count of 2 moves both corners from screen to parent
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

SIZE ClientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right - client.left, client.bottom - client.top};
}

std::vector<std::wstring> DescendantTexts(HWND window) {
    std::vector<std::wstring> texts;
    // Goes through children of children as well.
    EnumChildWindows(window, NoteText, reinterpret_cast<LPARAM>(&texts));
    return texts;
}

bool Picture::Holds(COLORREF colour) const {
    return std::find(pixels.begin(), pixels.end(), colour) != pixels.end();
}

// Copies what the screen shows at the window's place, so the window must be visible and uncovered.
Picture Capture(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    Picture picture;
    picture.width = place.right - place.left;
    picture.height = place.bottom - place.top;
    const HDC screen = GetDC(nullptr);
    const HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = picture.width;
    // A negative height puts the top row first, so pixel (x, y) is at y * width + x.
    info.bmiHeader.biHeight = -picture.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, picture.width, picture.height, screen, place.left, place.top, SRCCOPY);
    // GDI may hold drawing calls back; they must be done before the bits are read directly.
    GdiFlush();
    const auto* bgra = static_cast<const std::uint8_t*>(bits);
    const std::size_t count =
        static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height);
    picture.pixels.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each pixel is four bytes: blue, green, red and one that is not used.
        picture.pixels.push_back(RGB(bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]));
    }
    // A bitmap cannot be deleted while it is selected into a device context.
    SelectObject(memory, previous);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return picture;
}

bool SaveBitmap(const Picture& picture, const std::wstring& file) {
    // BMP rows are filled up to a multiple of four bytes: 5 pixels take 15, and (15 + 3) & ~3
    // gives 16.
    const std::uint32_t rowBytes = (static_cast<std::uint32_t>(picture.width) * 3 + 3) & ~3U;
    const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(picture.height);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42;
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + imageBytes;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = picture.width;
    info.biHeight = picture.height;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    info.biSizeImage = imageBytes;
    std::ofstream out(std::filesystem::path(file), std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(&info), sizeof info);
    // Reused for each row; the filling bytes at its end stay zero.
    std::vector<char> row(rowBytes, 0);
    // Bottom row first, as BMP keeps them.
    for (int y = picture.height - 1; y >= 0; --y) {
        for (int x = 0; x < picture.width; ++x) {
            const COLORREF pixel =
                picture
                    .pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x)];
            row[static_cast<std::size_t>(3 * x)] = static_cast<char>(GetBValue(pixel));
            row[static_cast<std::size_t>(3 * x + 1)] = static_cast<char>(GetGValue(pixel));
            row[static_cast<std::size_t>(3 * x + 2)] = static_cast<char>(GetRValue(pixel));
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    // A stream remembers a failure, so a file that could not be opened also gives false.
    return static_cast<bool>(out);
}
