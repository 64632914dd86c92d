#pragma once

#include <windows.h>

#include <string_view>

#include "WindowLayouts.h"

// The controls the windows are made of, at their design places in pixels of the parent's client
// area, each with the font it is given.

// A font of the form: "MS Sans Serif" at a pixel height (the design's negative height), or
// another face; kept until the program ends.
HFONT FormFont(int height, bool bold = false, bool italic = false,
               const wchar_t* face = L"MS Sans Serif");

// A label: left-aligned text that grows from its design width to its caption's, so that a
// stand-in font wider than the designed one never cuts it off; or centred in its fixed size.
enum class LabelAlignment { AutoSizeLeft, Centred };
HWND MakeLabel(HWND parent, int id, RECT place, std::string_view caption, HFONT font,
               LabelAlignment alignment);

// The bold "Sluiten" push button, the default button of its window.
HWND MakeCloseButton(HWND parent, int id, RECT place);

// A panel: a child window that draws a bevel of one pixel on its edge and clips what lies in it;
// colour requests of its controls go on to its parent. Raised for the main window's bars, etched
// for the groups of the Info window.
enum class PanelBevel { Raised, Etched };
HWND MakePanel(HWND parent, RECT place, PanelBevel bevel);

// Draws a panel's bevel on rect of dc.
void DrawPanelBevel(HDC dc, RECT rect, PanelBevel bevel);

// Places a window so that its client area has the given size, centred in the desktop's work area.
void PlaceCentred(HWND window, int clientWidth, int clientHeight);

// The RECT of a design place.
constexpr RECT Rect(const face::Place& place) {
    return {place.left, place.top, place.left + place.width, place.top + place.height};
}
