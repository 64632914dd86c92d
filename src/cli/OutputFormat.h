#pragma once

#include <array>
#include <memory>
#include <ostream>
#include <string_view>

#include "report/MissingTarget.h"

namespace zarvelingtop::cli {

// How the command-line checker writes the missing targets on standard output (--format): one
// line each, ended by a newline. The report file keeps its own format.
class OutputFormat {
  public:
    virtual ~OutputFormat() = default;
    virtual void Write(std::ostream& out, const MissingTarget& missing) const = 0;
};

// The names that --format knows, the default first.
inline constexpr std::array<std::string_view, 3> kOutputFormatNames = {"report", "gnu", "json"};

// The format of that name, or nullptr when there is none.
std::unique_ptr<OutputFormat> OutputFormatNamed(std::string_view name);

}  // namespace zarvelingtop::cli
