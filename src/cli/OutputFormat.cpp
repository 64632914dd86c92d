/*
 * Turns a format name into a newly made writer that the caller owns, by exact, case-sensitive
 * comparison, with one branch for each entry of kOutputFormatNames.
 */
#include "OutputFormat.h"

#include "GithubFormat.h"
#include "GnuFormat.h"
#include "JsonFormat.h"
#include "JunitFormat.h"
#include "ReportFormat.h"
#include "SarifFormat.h"

namespace zarvelingtop::cli {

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
    if (name == "github") {
        return std::make_unique<GithubFormat>();
    }
    if (name == "sarif") {
        return std::make_unique<SarifFormat>();
    }
    if (name == "junit") {
        return std::make_unique<JunitFormat>();
    }
    // An empty or unknown name ends here, so the caller must test for null.
    return nullptr;
}

}  // namespace zarvelingtop::cli
