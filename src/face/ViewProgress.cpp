/*
 * Passes a run's progress on to the main window, remembering the busy state so that the view hears
 * only of changes.
 */
#include "ViewProgress.h"

#include "MainView.h"
#include "uFuncties.h"

namespace face {

ViewProgress::ViewProgress(MainView& view) : view_(view) {}

ViewProgress::~ViewProgress() {
    // Does nothing if the run already switched it off.
    Busy(false);
}

void ViewProgress::Message(const std::string& text) {
    ShowStatusMessage(view_, text);
}

void ViewProgress::Time(const std::string& text) {
    ShowStatusTime(view_, text);
}

void ViewProgress::Busy(bool on) {
    if (on == busy_) {
        return;
    }
    busy_ = on;
    view_.SetBusy(on);
}

void ViewProgress::Alert(const std::string& text) {
    view_.Alert(text);
}

}  // namespace face
