#pragma once

#include <QFrame>
#include <QRect>
#include <QString>

#include "WindowLayouts.h"

class QFont;
class QLabel;
class QPushButton;
class QWidget;

// The geometry of a design place.
inline QRect Geometry(const face::Place& place) {
    return {place.left, place.top, place.width, place.height};
}

// A panel with a one-pixel bevel: raised for the main window's bars, etched for the groups of
// the Info window.
enum class PanelBevel { Raised, Etched };
QFrame* MakePanel(QWidget* parent, const QString& name, const QRect& geometry, PanelBevel bevel);

// A label of fixed size that shows its caption as plain text.
QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry,
                  const QString& caption, const QFont& font, Qt::Alignment alignment);

// A label that grows with its caption from its designed size, so that a stand-in font wider than
// the designed one never cuts the caption off.
QLabel* MakeAutoSizeLabel(QWidget* parent, const QString& name, const QRect& geometry,
                          const QString& caption, const QFont& font);

// The bold "Sluiten" button that closes the Help and the Info window.
QPushButton* MakeCloseButton(QWidget* parent, const QRect& geometry);
