#pragma once

#include <QFont>

// The windows are designed around the classic 8-point dialog font, given as a height in pixels.
// That family is not found on Linux, and fontconfig's own stand-in for it, DejaVu Sans, is so wide
// that the Help text wraps out of sight. The stand-in here is Liberation Sans (or Arial, whose
// widths it shares) one pixel below the designed height: measured, the longest Help line is then
// 394 pixels wide in the memo's 422, where at the designed 11 pixels it is 433.
QFont FormFont(int designHeight, bool bold = false);
