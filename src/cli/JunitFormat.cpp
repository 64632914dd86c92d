/*
 * Collects the missing targets as XML text and writes the log in one go at the end. Write adds a
 * test case to cases_, CloseSuite wraps the cases of a finished page and moves them to suites_,
 * and End closes the last suite and puts the run's counts before them all.
 */
#include "JunitFormat.h"

#include "MissingReasons.h"
#include "RunSummary.h"
#include "TerminalProgress.h"
#include "XmlText.h"

namespace zarvelingtop::cli {

namespace {

void AppendAttribute(std::string& out, std::string_view name, std::string_view value) {
    out += ' ';
    out += name;
    out += "=\"";
    AppendXmlText(out, value, true);
    out += '"';
}

void AppendAttribute(std::string& out, std::string_view name, std::uint64_t value) {
    AppendAttribute(out, name, std::to_string(value));
}

}  // namespace

void JunitFormat::Write(std::ostream&, const MissingTarget& missing) {
    // The targets of a page must come one after another: a page that returns after another one
    // gets a second suite of the same name. The count keeps the first target from closing a suite
    // without cases.
    if (caseCount_ > 0 && missing.page != page_) {
        CloseSuite();
    }
    // Set only after CloseSuite, which still needs the former page for the suite's name.
    page_ = missing.page;
    ++caseCount_;
    const ReasonNames& reason = NamesOf(missing.reason);
    const std::string message = MessageOf(missing);
    cases_ += "<testcase";
    AppendAttribute(cases_, "name", missing.value);
    AppendAttribute(cases_, "classname", missing.page);
    AppendAttribute(cases_, "file", missing.page);
    AppendAttribute(cases_, "line", missing.line);
    cases_ += "><failure";
    AppendAttribute(cases_, "type", reason.json);
    AppendAttribute(cases_, "message", message);
    cases_ += '>';
    AppendXmlText(cases_,
                  std::string(missing.page) + ':' + std::to_string(missing.line) + ':' +
                      std::to_string(missing.column) + ": " + message + "\n" +
                      std::string(missing.target),
                  false);
    cases_ += "</failure></testcase>\n";
}

void JunitFormat::CloseSuite() {
    suites_ += "<testsuite";
    AppendAttribute(suites_, "name", page_);
    // A case is added for missing targets only, so the tests and the failures of a suite are the
    // same number.
    AppendAttribute(suites_, "tests", caseCount_);
    AppendAttribute(suites_, "failures", caseCount_);
    suites_ += " errors=\"0\" skipped=\"0\">\n";
    suites_ += cases_;
    suites_ += "</testsuite>\n";
    cases_.clear();
    caseCount_ = 0;
}

void JunitFormat::End(std::ostream& out, const RunEnd& end) {
    if (caseCount_ > 0) {
        CloseSuite();
    }
    // A run that ends without counts gets a default RunCounts, so that the attributes and
    // properties below are written all the same.
    const RunCounts counts = end.counts != nullptr ? *end.counts : RunCounts{};
    std::string log = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<testsuites";
    AppendAttribute(log, "name", kProgramName);
    AppendAttribute(log, "tests", counts.valuesChecked);
    AppendAttribute(log, "failures", counts.missing);
    AppendAttribute(log, "errors", end.failure.empty() ? 0 : 1);
    AppendAttribute(log, "skipped", counts.valuesIgnored);
    log += ">\n<properties>\n";
    for (const SummaryCount& count : SummaryCounts()) {
        log += "<property";
        AppendAttribute(log, "name", count.key);
        // The row holds a pointer to a member of RunCounts, so a new row in SummaryCounts becomes
        // a property without a change here.
        AppendAttribute(log, "value", counts.*count.count);
        log += "/>\n";
    }
    log += "</properties>\n";
    log += suites_;
    if (!end.failure.empty()) {
        log += "<testsuite";
        AppendAttribute(log, "name", kProgramName);
        log += " tests=\"1\" failures=\"0\" errors=\"1\" skipped=\"0\">\n<testcase";
        AppendAttribute(log, "name", "controle");
        AppendAttribute(log, "classname", kProgramName);
        log += "><error";
        AppendAttribute(log, "message", end.failure);
        log += "/></testcase>\n</testsuite>\n";
    }
    log += "</testsuites>\n";
    out << log;
    suites_.clear();
}

}  // namespace zarvelingtop::cli
