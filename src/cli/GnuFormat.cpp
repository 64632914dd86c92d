/*
 * Puts the page and the message through Printable separately, so that the line's own colons and
 * newline stay.
 */
#include "GnuFormat.h"

#include "MissingReasons.h"
#include "TerminalProgress.h"

namespace zarvelingtop::cli {

void GnuFormat::Write(std::ostream& out, const MissingTarget& missing) {
    out << Printable(missing.page) << ':' << missing.line << ':' << missing.column << ": "
        << Printable(MessageOf(missing)) << '\n';
}

}  // namespace zarvelingtop::cli
