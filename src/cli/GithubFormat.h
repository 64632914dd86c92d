#pragma once

#include "OutputFormat.h"

namespace zarvelingtop::cli {

// GitHub Actions' workflow commands, one a missing target, which the pull request shows as an
// annotation on the page's line: "::error file=page,line=L,col=C,title=ontbrekend
// bestand::ontbrekend bestand: value". "%", CR and LF are escaped as the command's syntax wants
// (and ":" and "," in the properties); other control characters are shown as "?" (see
// Printable).
class GithubFormat : public OutputFormat {
  public:
    void Write(std::ostream& out, const MissingTarget& missing) override;
};

}  // namespace zarvelingtop::cli
