/*
 * Puts one missing link on one line; a line break within the page or value would split it, so both
 * go through Printable.
 */
#include "GnuFormat.h"

#include "TerminalProgress.h"

namespace zarvelingtop::cli {

void GnuFormat::Write(std::ostream& out, const MissingTarget& missing) const {
    out << Printable(missing.page) << ':' << missing.line << ':' << missing.column << ": "
        << (missing.reason == MissingReason::Fragment ? kMissingFragmentMessage
                                                      : kMissingFileMessage)
        << Printable(missing.value) << '\n';
}

}  // namespace zarvelingtop::cli
