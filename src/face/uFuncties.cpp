#include "uFuncties.h"

#include "MainView.h"

namespace face {

PanelWidths StatusPanelWidths(int barWidth) {
    return {barWidth * 2 / 3, barWidth / 3};
}

std::string StatusPanelText(int panel, const std::string& text) {
    if (!text.empty()) {
        return "  " + text;
    }
    return "  " + std::string(panel == kMessagePanel ? kMessagePanelText : kTimePanelText);
}

void SetStatusPanelWidths(MainView& view) {
    const PanelWidths widths = StatusPanelWidths(view.StatusBarWidth());
    view.SetPanelWidth(kMessagePanel, widths.message);
    view.SetPanelWidth(kTimePanel, widths.time);
}

void ShowStatusMessage(MainView& view, const std::string& text) {
    view.ShowPanelText(kMessagePanel, StatusPanelText(kMessagePanel, text));
}

void ShowStatusTime(MainView& view, const std::string& text) {
    view.ShowPanelText(kTimePanel, StatusPanelText(kTimePanel, text));
}

}  // namespace face
