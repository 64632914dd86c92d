/*
 * Writes a missing target as one line; the newline follows Printable, which replaces control
 * characters.
 */
#include "ReportFormat.h"

#include "TerminalProgress.h"

namespace zarvelingtop::cli {

void ReportFormat::Write(std::ostream& out, const MissingTarget& missing) {
    out << Printable(ReportLineOf(missing)) << '\n';
}

}  // namespace zarvelingtop::cli
