/*
 * Streams one SARIF log as JSON text in three pieces: Begin opens the run and lists the rules,
 * Write appends a result, and End closes the results and adds the outcome and counts. The pieces
 * join into valid JSON only in that order, with Begin and End called once each. The comma state
 * kept between writes is never reset, so an object serves a single log.
 */
#include "SarifFormat.h"

#include <string>

#include "JsonText.h"
#include "MissingReasons.h"
#include "RunSummary.h"
#include "TerminalProgress.h"
#include "util/AsciiCharacters.h"
#include "util/PathSyntax.h"
#include "util/PercentEncoding.h"

namespace zarvelingtop::cli {

namespace {

constexpr char kSchema[] = "https://json.schemastore.org/sarif-2.1.0.json";

// A path's separators stand as they are, beside the characters a URI never encodes.
bool StandsInUri(char c) {
    return IsAsciiAlphanumeric(c) || std::string_view("-._~/").find(c) != std::string_view::npos;
}

}  // namespace

std::string PageUri(std::string_view page) {
    std::string path(page);
    // Where the separator is "/" already, a backslash is an ordinary byte of a name and must stay
    // one, to be written %5C.
    if constexpr (kPathSeparator != '/') {
        for (char& c : path) {
            c = c == kPathSeparator ? '/' : c;
        }
    }
    std::string uri;
    const std::size_t root = RootLength(path);
    if (root == 0) {
        // A colon is encoded here too, so the start of a relative path cannot be read as a URI
        // scheme.
        AppendPercentEncoded(uri, path, StandsInUri);
        return uri;
    }
    // "/srv/x" as file:///srv/x; a drive as file:///C:/x, with its colon.
    uri = "file://";
    // The drive's two characters are moved over before the encoding, which would turn the colon
    // into %3A.
    if (path[0] != '/') {
        uri += '/';
        uri += path.substr(0, 2);
        path.erase(0, 2);
    }
    AppendPercentEncoded(uri, path, StandsInUri);
    return uri;
}

void SarifFormat::Begin(std::ostream& out) {
    std::string log = R"({"$schema":")";
    log += kSchema;
    log += R"(","version":"2.1.0","runs":[{"tool":{"driver":{"name":")";
    log += kProgramName;
    // The version is joined by literal concatenation, so the macro must be a string literal, and
    // it goes in without JSON escaping.
    log += R"(","version":")" ZARVELINGTOP_VERSION R"(","rules":[)";
    for (const ReasonNames& reason : Reasons()) {
        if (reason.reason != Reasons().front().reason) {
            log += ',';
        }
        log += R"({"id":)";
        AppendJsonString(log, reason.ruleId);
        log += R"(,"name":)";
        AppendJsonString(log, reason.ruleName);
        log += R"(,"shortDescription":{"text":)";
        AppendJsonString(log, reason.ruleText);
        log += R"(},"defaultConfiguration":{"level":"error"}})";
    }
    log += "]}},\"results\":[";
    out << log;
}

void SarifFormat::Write(std::ostream& out, const MissingTarget& missing) {
    const ReasonNames& reason = NamesOf(missing.reason);
    // The separator comes before a result, not after it, because no call knows whether another
    // follows.
    std::string result = first_ ? "\n" : ",\n";
    first_ = false;
    result += R"({"ruleId":)";
    AppendJsonString(result, reason.ruleId);
    result += R"(,"ruleIndex":)";
    // This is the position in the rules that Begin wrote, so the values of the reasons must count
    // from 0 in the order of Reasons().
    result += std::to_string(static_cast<std::size_t>(missing.reason));
    result += R"(,"level":"error","message":{"text":)";
    AppendJsonString(result, MessageOf(missing));
    result += R"(},"locations":[{"physicalLocation":{"artifactLocation":{"uri":)";
    AppendJsonString(result, PageUri(missing.page));
    result += R"(},"region":{"startLine":)";
    result += std::to_string(missing.line);
    result += R"(,"startColumn":)";
    result += std::to_string(missing.column);
    result += R"(}}}],"properties":{)";
    AppendTextField(result, "value", missing.value);
    result += ',';
    AppendTextField(result, "target", missing.target);
    result += "}}";
    out << result;
}

void SarifFormat::End(std::ostream& out, const RunEnd& end) {
    std::string log = "\n],\"invocations\":[{\"executionSuccessful\":";
    log += end.failure.empty() ? "true" : "false";
    if (!end.failure.empty()) {
        log += R"(,"toolExecutionNotifications":[{"level":"error","message":{"text":)";
        AppendJsonString(log, end.failure);
        log += "}}]";
    }
    log += "}]";
    // A run that did not get to its end has no counts, and the properties are then left out;
    // success above depends on the failure text alone.
    if (end.counts != nullptr) {
        log += ",\"properties\":{";
        for (const SummaryCount& count : SummaryCounts()) {
            if (count.key != SummaryCounts().front().key) {
                log += ',';
            }
            AppendJsonString(log, count.key);
            log += ':';
            log += std::to_string(end.counts->*count.count);
        }
        log += '}';
    }
    log += "}]}\n";
    out << log;
}

}  // namespace zarvelingtop::cli
