#pragma once

#include "OutputFormat.h"

namespace zarvelingtop::cli {

// One SARIF 2.1.0 log, as code scanning and other SARIF viewers read it: the checker as its tool
// with a rule for each reason (see MissingReasons), a result for each missing target with its
// page (a URI reference: relative as the run names it, or a file: URI) and its line and column,
// and at the end the run's invocation (whether it ended well, and why not) and its counts as the
// run's properties. The texts are UTF-8 (see AppendJsonString); the value as written and the path
// tested are also in each result's properties, with their bytes where they are no UTF-8.
class SarifFormat : public OutputFormat {
  public:
    void Begin(std::ostream& out) override;
    void Write(std::ostream& out, const MissingTarget& missing) override;
    void End(std::ostream& out, const RunEnd& end) override;

  private:
    bool first_ = true;
};

// The page's path as a URI reference: each byte but letters, digits, "-._~" and "/" written
// %XX, the separator as "/"; an absolute path as a file: URI.
std::string PageUri(std::string_view page);

}  // namespace zarvelingtop::cli
