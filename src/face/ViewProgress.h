#pragma once

#include <string>

#include "run/RunProgress.h"

namespace face {

class MainView;

// How a run shows itself in the main window: texts in the status panels, the busy cursor, and
// alerts as plain modal boxes.
class ViewProgress : public zarvelingtop::RunProgress {
  public:
    explicit ViewProgress(MainView& view);
    // Never leaves the busy cursor behind, however the run ended.
    ~ViewProgress() override;
    ViewProgress(const ViewProgress&) = delete;
    ViewProgress& operator=(const ViewProgress&) = delete;

    void Message(const std::string& text) override;
    void Time(const std::string& text) override;
    // A state, not a stack: switched on twice, it goes off at the first Busy(false).
    void Busy(bool on) override;
    void Alert(const std::string& text) override;

  private:
    MainView& view_;
    bool busy_ = false;
};

}  // namespace face
