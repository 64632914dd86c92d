#pragma once

#include <cstddef>
#include <string>

#include "report/MissingTarget.h"
#include "run/RunCounts.h"

namespace zarvelingtop {

// What a check run reports while it runs. The window and the command line each supply one, so
// both faces show the same run.
class RunProgress {
  public:
    virtual ~RunProgress() = default;

    // Shows text in the message panel; an empty text asks for the panel's default text.
    virtual void Message(const std::string& text) = 0;
    // Shows text in the time panel; an empty text asks for the panel's default text.
    virtual void Time(const std::string& text) = 0;
    // Shows (on) or takes away (off) the busy cursor.
    virtual void Busy(bool on) = 0;
    // Must not return before the user has been shown the text.
    virtual void Alert(const std::string& text) = 0;

    // Announces page number (counted from 1) of count, before its name goes to Message.
    virtual void Page(std::size_t /*number*/, std::size_t /*count*/) {}
    // Hands over every missing target, once its line is in the report.
    virtual void Missing(const MissingTarget& /*missing*/) {}
    // What the run did, once at its end after the time, however it ended (but for a blank start
    // directory, which ends it before anything is done).
    virtual void Counts(const RunCounts& /*counts*/) {}

    // Asked before each page and before each link value of a page. True ends the run there, as if
    // nothing followed: the report keeps the lines found so far and the closing steps run.
    virtual bool StopRequested() { return false; }
};

}  // namespace zarvelingtop
