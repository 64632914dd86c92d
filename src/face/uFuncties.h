#pragma once

#include <string>
#include <string_view>

namespace face {

class MainView;

// The main window's status bar: the message panel and the time panel, with their design texts
// and widths.
inline constexpr int kMessagePanel = 0;
inline constexpr int kTimePanel = 1;
inline constexpr std::string_view kMessagePanelText = "berichten";
inline constexpr std::string_view kTimePanelText = "(dd:uu:mm:ss)";
inline constexpr int kMessagePanelDesignWidth = 252;
inline constexpr int kTimePanelDesignWidth = 90;

struct PanelWidths {
    int message;
    int time;
};

// Two thirds of the bar's width for the message panel and one third for the time panel.
PanelWidths StatusPanelWidths(int barWidth);

// What a panel shows for text: two blanks and text, or two blanks and the panel's default text
// when text is empty.
std::string StatusPanelText(int panel, const std::string& text);

// The same on a view's status bar, whose panels show the text at once.
void SetStatusPanelWidths(MainView& view);
void ShowStatusMessage(MainView& view, const std::string& text);
void ShowStatusTime(MainView& view, const std::string& text);

}  // namespace face
