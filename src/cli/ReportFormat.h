#pragma once

#include "OutputFormat.h"

namespace zarvelingtop::cli {

// The report file's line ("value --> in file: page"), with its control characters shown as "?"
// (see Printable).
class ReportFormat : public OutputFormat {
  public:
    void Write(std::ostream& out, const MissingTarget& missing) override;
};

}  // namespace zarvelingtop::cli
