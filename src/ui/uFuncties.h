#pragma once

#include <QString>

class PanelStatusBar;

// The main window's status bar: the message panel and the time panel, with their design texts.
inline constexpr int kMessagePanel = 0;
inline constexpr int kTimePanel = 1;
inline const QString kMessagePanelText = QStringLiteral("berichten");
inline const QString kTimePanelText = QStringLiteral("(dd:uu:mm:ss)");

// Gives the message panel two thirds and the time panel one third of the bar's current width.
void SetStatusPanelWidths(PanelStatusBar& statusBar);

// Shows two blanks and text in the message panel, or the panel's default text when text is empty,
// and repaints the bar at once so that the text shows while a long run goes on.
void ShowStatusMessage(PanelStatusBar& statusBar, const QString& text);

// As ShowStatusMessage, for the time panel.
void ShowStatusTime(PanelStatusBar& statusBar, const QString& text);
