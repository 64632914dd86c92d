#pragma once

#include <string>

#include "OutputFormat.h"

namespace zarvelingtop::cli {

// JUnit XML, as GitLab, Jenkins and Azure read it: a test suite for each page with missing
// targets, with a test case for each (its failure of the reason's type, with the place, the value
// and the path tested), and the run's counts in the attributes of the test suites (tests: the
// values checked; failures: the missing ones; skipped: those ignored; errors: 1 when the run
// failed, with a test suite that says why) and all of them as properties. The log is written at
// the end, as its first element counts all; the pages' suites are held until then.
class JunitFormat : public OutputFormat {
  public:
    void Write(std::ostream& out, const MissingTarget& missing) override;
    void End(std::ostream& out, const RunEnd& end) override;

  private:
    void CloseSuite();

    std::string suites_;  // the suites of the pages before the current one
    std::string page_;    // the current page, whose cases follow
    std::string cases_;
    std::uint64_t caseCount_ = 0;
};

}  // namespace zarvelingtop::cli
