#pragma once

#include <string>

#include "run/RunProgress.h"

class PanelStatusBar;
class QWidget;

// How a run shows itself in the main window: texts in the status panels, the busy cursor over the
// whole application, and alerts as modal message boxes over the window.
class WindowProgress : public zarvelingtop::RunProgress {
  public:
    WindowProgress(PanelStatusBar& statusBar, QWidget& owner);
    // Never leaves the busy cursor behind, however the run ended.
    ~WindowProgress() override;

    void Message(const std::string& text) override;
    void Time(const std::string& text) override;
    void Busy(bool on) override;
    void Alert(const std::string& text) override;

  private:
    PanelStatusBar& statusBar_;
    QWidget& owner_;
    bool busy_ = false;
};
