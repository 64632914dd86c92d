#pragma once

#include "OutputFormat.h"

namespace zarvelingtop::cli {

// The form in which compilers tell where a fault is, which editors follow to the place:
// "page:line:column: ontbrekend bestand: value" (or "ontbrekend fragment" when the page is there
// but lacks the fragment's element: see MissingReasons), control characters shown as "?" (see
// Printable).
class GnuFormat : public OutputFormat {
  public:
    void Write(std::ostream& out, const MissingTarget& missing) override;
};

}  // namespace zarvelingtop::cli
