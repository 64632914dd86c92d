/*
 * Checks the status bar helpers: how the bar's width is divided over the two panels, and which
 * text a panel gets for a given or an empty message.
 */
#include "uFuncties.h"

#include <gtest/gtest.h>

#include "FakeView.h"

using face::kMessagePanel;
using face::kTimePanel;

TEST(SetStatusPanelWidths, SplitsTheBarInTwoThirdsAndOneThird) {
    // Each part is rounded down by itself, so the two may fall short of the bar: 10 gives 6 and 3,
    // and 2 gives 1 and 0.
    const struct {
        int barWidth;
        int messageWidth;
        int timeWidth;
    } cases[] = {{359, 239, 119}, {300, 200, 100}, {10, 6, 3}, {2, 1, 0}, {0, 0, 0}};
    for (const auto& widths : cases) {
        SCOPED_TRACE(widths.barWidth);
        FakeView view;
        view.barWidth = widths.barWidth;

        face::SetStatusPanelWidths(view);

        EXPECT_EQ(view.widths, (std::vector<int>{widths.messageWidth, widths.timeWidth}));
    }
}

TEST(ShowStatusText, PutsTwoBlanksBeforeTheTextOrTheDefault) {
    using Show = void (*)(face::MainView&, const std::string&);
    // The function pointer lets one table cover both helpers. A single blank is not empty: it is
    // shown as three blanks, not replaced by the default.
    const struct {
        Show show;
        int panel;
        const char* text;
        const char* shown;
    } cases[] = {
        {face::ShowStatusMessage, kMessagePanel, "", "  berichten"},
        {face::ShowStatusMessage, kMessagePanel, "index.htm", "  index.htm"},
        {face::ShowStatusMessage, kMessagePanel, " ", "   "},
        {face::ShowStatusTime, kTimePanel, "", "  (dd:uu:mm:ss)"},
        {face::ShowStatusTime, kTimePanel, "00:00:00:01", "  00:00:00:01"},
    };
    for (const auto& showCase : cases) {
        SCOPED_TRACE(showCase.text);
        FakeView view;

        showCase.show(view, showCase.text);

        // Shown through the view, which shows it at once; the other panel is left alone.
        EXPECT_EQ(view.calls, std::vector<std::string>{"panel " + std::to_string(showCase.panel) +
                                                       ": " + showCase.shown});
    }
}
