/*
 * Maps a format name to a new object that the caller owns, by exact comparison: "JSON" yields
 * nullptr.
 */
#include "OutputFormat.h"

#include "GnuFormat.h"
#include "JsonFormat.h"
#include "ReportFormat.h"

namespace zarvelingtop::cli {

// Keep these names in step with kOutputFormatNames.
std::unique_ptr<OutputFormat> OutputFormatNamed(std::string_view name) {
    if (name == "report") {
        return std::make_unique<ReportFormat>();
    }
    if (name == "gnu") {
        return std::make_unique<GnuFormat>();
    }
    if (name == "json") {
        return std::make_unique<JsonFormat>();
    }
    return nullptr;
}

}  // namespace zarvelingtop::cli
