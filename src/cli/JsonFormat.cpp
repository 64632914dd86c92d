/*
 * Builds one JSON object in a string and hands it to the stream in a single write; the commas
 * between fields are placed here.
 */
#include "JsonFormat.h"

#include <string>

#include "JsonText.h"
#include "MissingReasons.h"

namespace zarvelingtop::cli {

void JsonFormat::Write(std::ostream& out, const MissingTarget& missing) {
    std::string line = "{";
    AppendTextField(line, "page", missing.page);
    line += ",\"line\":";
    line += std::to_string(missing.line);
    line += ",\"column\":";
    line += std::to_string(missing.column);
    line += ',';
    AppendTextField(line, "value", missing.value);
    line += ',';
    AppendTextField(line, "target", missing.target);
    line += ",\"reason\":";
    // The reason's name comes from the constant table, so it needs no _hex field beside it.
    AppendJsonString(line, NamesOf(missing.reason).json);
    if (missing.reason == MissingReason::Case) {
        line += ',';
        AppendTextField(line, "existing", missing.existing);
    }
    line += "}\n";
    out << line;
}

}  // namespace zarvelingtop::cli
