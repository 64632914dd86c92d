/*
 * Checks how progress reports from a run reach the view: texts by panel, alerts unchanged, and the
 * busy cursor as a single on/off state.
 */
#include "ViewProgress.h"

#include <gtest/gtest.h>

#include "FakeView.h"

TEST(ViewProgress, TextsGoToTheirPanelsAndAlertsToTheView) {
    FakeView view;
    {
        face::ViewProgress progress(view);
        progress.Message("caf\xc3\xa9.htm");
        progress.Time("00:00:00:01");
        // An empty message brings back the default text.
        progress.Message("");
        progress.Alert("<b>geen</b> opmaak");
    }
    EXPECT_EQ(view.calls,
              (std::vector<std::string>{"panel 0:   caf\xc3\xa9.htm", "panel 1:   00:00:00:01",
                                        "panel 0:   berichten", "alert <b>geen</b> opmaak"}));
}

TEST(ViewProgress, BusyIsAStateNotAStackAndNeverOutlivesTheRun) {
    FakeView view;
    {
        face::ViewProgress progress(view);
        // Calls that change nothing are dropped: these five leave three entries, and the end of
        // the scope adds the last "not busy".
        progress.Busy(false);
        progress.Busy(true);
        progress.Busy(true);
        progress.Busy(false);
        progress.Busy(true);
        // Left busy: the end of the run takes the busy cursor away.
    }
    EXPECT_EQ(view.calls, (std::vector<std::string>{"busy", "not busy", "busy", "not busy"}));
}
