/*
 * Checks that a status bar places its two panels side by side at full height, and that widths set
 * later move them: a first panel of 239 starts the second at x 239.
 */
#include "PanelStatusBar.h"

#include <gtest/gtest.h>

#include <QString>

TEST(PanelStatusBar, PanelsSitSideBySideAtTheirWidths) {
    PanelStatusBar bar({{QStringLiteral("berichten"), 252}, {QStringLiteral("(dd:uu:mm:ss)"), 90}});
    bar.resize(359, 28);
    EXPECT_EQ(bar.PanelWidth(0), 252);
    EXPECT_EQ(bar.PanelWidth(1), 90);

    bar.SetPanelWidth(0, 239);
    bar.SetPanelWidth(1, 119);

    const QList<QWidget*> panels = bar.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(panels.at(0)->geometry(), QRect(0, 0, 239, 28));
    EXPECT_EQ(panels.at(1)->geometry(), QRect(239, 0, 119, 28));
}
