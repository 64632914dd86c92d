#include "uFuncties.h"

#include "PanelStatusBar.h"

namespace {

void ShowStatusText(PanelStatusBar& statusBar, int panel, const QString& defaultText,
                    const QString& text) {
    statusBar.SetPanelText(panel, QStringLiteral("  ") + (text.isEmpty() ? defaultText : text));
    // A run holds the event loop until it ends: only a synchronous repaint gets the text seen.
    statusBar.repaint();
}

}  // namespace

void SetStatusPanelWidths(PanelStatusBar& statusBar) {
    statusBar.SetPanelWidth(kMessagePanel, statusBar.width() * 2 / 3);
    statusBar.SetPanelWidth(kTimePanel, statusBar.width() / 3);
}

void ShowStatusMessage(PanelStatusBar& statusBar, const QString& text) {
    ShowStatusText(statusBar, kMessagePanel, kMessagePanelText, text);
}

void ShowStatusTime(PanelStatusBar& statusBar, const QString& text) {
    ShowStatusText(statusBar, kTimePanel, kTimePanelText, text);
}
