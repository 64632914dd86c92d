#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "report/MissingTarget.h"
#include "run/RunCounts.h"

namespace zarvelingtop::cli {

// How a run ended, for the formats that close a log with it.
struct RunEnd {
    const RunCounts* counts = nullptr;  // nullptr: the run did not get to its end
    std::string failure;                // what went wrong, or empty
};

// How the command-line checker writes the missing targets on standard output (--format): a
// small writer over each missing target's record. Those of lines write one line each, ended by
// a newline; those of one log (SARIF, JUnit) open it in Begin and close it in End. The report
// file keeps its own format.
class OutputFormat {
  public:
    virtual ~OutputFormat() = default;
    // Before the run.
    virtual void Begin(std::ostream& /*out*/) {}
    virtual void Write(std::ostream& out, const MissingTarget& missing) = 0;
    // After the run, however it ended.
    virtual void End(std::ostream& /*out*/, const RunEnd& /*end*/) {}
};

// The names that --format knows, the default first.
inline constexpr std::array<std::string_view, 6> kOutputFormatNames = {"report", "gnu",   "json",
                                                                       "github", "sarif", "junit"};

// The format of that name, or nullptr when there is none.
std::unique_ptr<OutputFormat> OutputFormatNamed(std::string_view name);

}  // namespace zarvelingtop::cli
