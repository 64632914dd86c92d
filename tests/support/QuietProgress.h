#pragma once

#include <string>

#include "run/RunProgress.h"

namespace zarvelingtop {

// A run's progress that shows nothing: a test overrides only what it looks at.
class QuietProgress : public RunProgress {
  public:
    void Message(const std::string&) override {}
    void Time(const std::string&) override {}
    void Busy(bool) override {}
    void Alert(const std::string&) override {}
};

}  // namespace zarvelingtop
