#pragma once

#include <QImage>
#include <QSize>
#include <QWindow>

struct xcb_connection_t;

// Reads pixels back from the X server over a connection of its own, so that a picture shows what
// the server has on the screen, not what the program under test holds in its own buffers or has
// yet to send.
class XScreenReader {
  public:
    // Connects to the display that DISPLAY names.
    XScreenReader();
    ~XScreenReader();
    XScreenReader(const XScreenReader&) = delete;
    XScreenReader& operator=(const XScreenReader&) = delete;

    // Connected, and the screen holds 24-bit colour in 32-bit pixels, least significant byte
    // first: the layout Read understands.
    bool IsUsable() const;

    // The window's pixels from its top left corner as the screen shows them; a null image while
    // the window is not on the screen.
    QImage Read(WId window, const QSize& size) const;

  private:
    xcb_connection_t* connection_;
};
