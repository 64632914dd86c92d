/*
 * Checks that the status bar helpers divide the bar's width and fill its panels, building a new
 * bar for each case so that no text or width carries over.
 */
#include <gtest/gtest.h>

#include <QString>

#include "PanelStatusBar.h"
#include "uFuncties.h"

// Both widths round down separately, so pixels can be left over: 359 gives 718 / 3 = 239 and 359 /
// 3 = 119, together 358.
TEST(SetStatusPanelWidths, SplitsTheBarInTwoThirdsAndOneThird) {
    const struct {
        int barWidth;
        int messageWidth;
        int timeWidth;
    } cases[] = {{359, 239, 119}, {300, 200, 100}, {10, 6, 3}, {2, 1, 0}, {0, 0, 0}};
    for (const auto& widths : cases) {
        SCOPED_TRACE(widths.barWidth);
        // The starting widths 252 and 90 match no expected value, so a call that changes nothing
        // fails.
        PanelStatusBar bar({{kMessagePanelText, 252}, {kTimePanelText, 90}});
        bar.resize(widths.barWidth, 28);

        SetStatusPanelWidths(bar);

        EXPECT_EQ(bar.PanelWidth(kMessagePanel), widths.messageWidth);
        EXPECT_EQ(bar.PanelWidth(kTimePanel), widths.timeWidth);
    }
}

// Only an empty text brings up the default; a single blank counts as text and ends up as three
// blanks.
TEST(ShowStatusText, PutsTwoBlanksBeforeTheTextOrTheDefault) {
    using Show = void (*)(PanelStatusBar&, const QString&);
    const struct {
        Show show;
        int panel;
        const char* text;
        const char* shown;
    } cases[] = {
        {ShowStatusMessage, kMessagePanel, "", "  berichten"},
        {ShowStatusMessage, kMessagePanel, "index.htm", "  index.htm"},
        {ShowStatusMessage, kMessagePanel, " ", "   "},
        {ShowStatusTime, kTimePanel, "", "  (dd:uu:mm:ss)"},
        {ShowStatusTime, kTimePanel, "00:00:00:01", "  00:00:00:01"},
    };
    for (const auto& showCase : cases) {
        SCOPED_TRACE(showCase.text);
        PanelStatusBar bar({{kMessagePanelText, 252}, {kTimePanelText, 90}});
        // Relies on the two panel indexes being 0 and 1.
        const int otherPanel = 1 - showCase.panel;

        showCase.show(bar, QString::fromLatin1(showCase.text));

        EXPECT_EQ(bar.PanelText(showCase.panel), QString::fromLatin1(showCase.shown));
        EXPECT_EQ(bar.PanelText(otherPanel),
                  otherPanel == kMessagePanel ? kMessagePanelText : kTimePanelText);
    }
}

TEST(PanelStatusBar, PanelsSitSideBySideAtTheirWidths) {
    PanelStatusBar bar({{kMessagePanelText, 252}, {kTimePanelText, 90}});
    bar.resize(359, 28);
    // Resizing the bar alone leaves the panels at their constructed widths.
    EXPECT_EQ(bar.PanelWidth(kMessagePanel), 252);
    EXPECT_EQ(bar.PanelWidth(kTimePanel), 90);

    SetStatusPanelWidths(bar);

    const QList<QWidget*> panels = bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Stops here on a different count, because at(1) needs two entries.
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels.at(0)->geometry(), QRect(0, 0, 239, 28));
    EXPECT_EQ(panels.at(1)->geometry(), QRect(239, 0, 119, 28));
}
