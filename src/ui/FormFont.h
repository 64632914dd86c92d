#pragma once

#include <QFont>

// The windows are designed around the classic 8-point dialog font, given as a height in pixels.
// Where that family is missing, fontconfig picks its stand-in; the sans-serif hint keeps the
// stand-in from being a serif or fixed-width face.
QFont FormFont(int pixelHeight, bool bold = false);
