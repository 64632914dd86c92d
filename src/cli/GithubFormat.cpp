#include "GithubFormat.h"

#include <string>
#include <string_view>

#include "MissingReasons.h"
#include "TerminalProgress.h"

namespace zarvelingtop::cli {

namespace {

// The text of a command's message, or of one of its properties: those end at "," and hold
// "name=value" after ":".
std::string Escaped(std::string_view text, bool property) {
    std::string escaped;
    for (const char c : text) {
        switch (c) {
            case '%':
                escaped += "%25";
                break;
            case '\r':
                escaped += "%0D";
                break;
            case '\n':
                escaped += "%0A";
                break;
            case ':':
                escaped += property ? "%3A" : ":";
                break;
            case ',':
                escaped += property ? "%2C" : ",";
                break;
            default:
                escaped += c;
        }
    }
    // Escaped first, so that CR and LF keep their meaning; what a terminal would act on goes.
    return Printable(escaped);
}

}  // namespace

void GithubFormat::Write(std::ostream& out, const MissingTarget& missing) {
    out << "::error file=" << Escaped(missing.page, true) << ",line=" << missing.line
        << ",col=" << missing.column << ",title=" << Escaped(NamesOf(missing.reason).message, true)
        << "::" << Escaped(MessageOf(missing), false) << '\n';
}

}  // namespace zarvelingtop::cli
