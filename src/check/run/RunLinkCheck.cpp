#include "run/RunLinkCheck.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <new>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "list/FileListOrder.h"
#include "list/HtmlFiles.h"
#include "list/NamedPages.h"
#include "list/PagePattern.h"
#include "pool/WorkPool.h"
#include "report/ReportFile.h"
#include "run/ElapsedTime.h"
#include "run/ExcludedValues.h"
#include "run/LinkedStylesheets.h"
#include "run/PageAnchors.h"
#include "run/PageChecker.h"
#include "scan/PageScan.h"
#include "scan/ScannedPages.h"
#include "util/AsciiCharacters.h"
#include "util/IoError.h"
#include "util/PathSyntax.h"
#include "util/Paths.h"
#include "util/SystemPath.h"

namespace zarvelingtop {

namespace {

// Leaves a page at the value where the progress asked to stop, as a failure of the report would.
struct Stopped {};

constexpr char kDirectoryMissing[] = "De directorie bestaat niet";
constexpr char kNotADirectory[] = "Het opgegeven pad is geen directorie";
constexpr char kOutOfMemoryOnPage[] = "Het werkgeheugen is op bij het controleren van de pagina";
constexpr char kOutOfMemoryInFolder[] = "Het werkgeheugen is op bij het lezen van de directorie";
constexpr char kReportIsAPage[] = "een HTML-pagina, die zelf gecontroleerd zou worden";

// Blanks and control characters do not make a directory name.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), IsControlOrBlank);
}

// Says in our words what is wrong with a start directory that is missing or no folder; any other
// failure to look (no right to, say) is left to the report's creation, which tells the system's
// reason.
void RequireDirectory(const std::string& startDirectory) {
    std::error_code ignored;
    const std::filesystem::file_status status =
        std::filesystem::status(SystemPath(startDirectory), ignored);
    if (status.type() == std::filesystem::file_type::not_found) {
        throw IoError(kDirectoryMissing, startDirectory, {});
    }
    if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
        throw IoError(kNotADirectory, startDirectory, {});
    }
}

LinkRules RulesOf(const std::string& startDirectory, const RunOptions& options) {
    LinkRules rules;
    rules.reading = options.reading;
    rules.siteRoot = options.siteRoot.empty() ? startDirectory : options.siteRoot;
    if (!options.indexNames.empty()) {
        rules.indexNames = options.indexNames;
    }
    rules.served = options.served;
    rules.exactCase = options.exactCase;
    return rules;
}

// Where the report goes, and the closing message that points to it; a report in the pages' own
// form could be read as one of them while it is written.
std::string ReportPathOf(const std::string& startDirectory, const RunOptions& options,
                         std::string& seeReport) {
    if (!options.writeReport) {
        return {};
    }
    if (options.reportPath.empty()) {
        seeReport = kSeeReportText;
        return JoinPath(startDirectory, kReportFileName);
    }
    if (IsHtmlName(FileNameOf(options.reportPath))) {
        throw IoError(kCannotCreateReport, options.reportPath, kReportIsAPage);
    }
    seeReport = std::string(kSeeReportAtText) + options.reportPath;
    return options.reportPath;
}

// The pages in the folders below the start directory; none when one cannot be read, as the count
// only points the user somewhere.
std::uint64_t CountPagesBelow(const std::string& startDirectory) {
    try {
        std::vector<std::string> here;
        ListPages(startDirectory, false, here);
        std::vector<std::string> pages;
        ListPages(startDirectory, true, pages);
        return pages.size() - here.size();
    } catch (const IoError&) {
        return 0;
    }
}

// Takes the pages that a pattern of options.excludedPages matches out of files.
std::uint64_t ExcludePages(const std::string& startDirectory, const RunOptions& options,
                           std::vector<std::string>& files) {
    if (options.excludedPages.empty()) {
        return 0;
    }
    const std::vector<PagePattern> patterns(options.excludedPages.begin(),
                                            options.excludedPages.end());
    const std::size_t below = JoinPath(startDirectory, "").size();
    return std::erase_if(files, [&](const std::string& file) {
        std::string path = file.substr(below);
        std::replace(path.begin(), path.end(), kPathSeparator, '/');
        return std::any_of(patterns.begin(), patterns.end(),
                           [&](const PagePattern& pattern) { return pattern.Matches(path); });
    });
}

// The run, which says in place which page it is at.
void Run(const std::string& startDirectory, RunProgress& progress, const RunOptions& options,
         std::string& place) {
    progress.Message({});
    progress.Time({});
    if (IsBlank(startDirectory)) {
        progress.Alert(std::string(kNoDirectoryText));
        return;
    }
    RequireDirectory(startDirectory);
    RunCounts counts;
    std::optional<std::vector<std::string>> named;
    if (options.pages) {
        named = NamedPages(startDirectory, *options.pages, counts.pathsPassedOver);
    }
    ExcludedValues excludedValues(options.excludedValues);
    std::string seeReport;
    const std::string reportPath = ReportPathOf(startDirectory, options, seeReport);
    std::optional<ReportFile> report;
    if (options.writeReport) {
        report.emplace(reportPath);
    } else {
        report.emplace();
    }
    const std::uint32_t startTick = TickCount();
    progress.Busy(true);

    std::string finalMessage;
    std::exception_ptr failure;
    std::vector<std::string> files;
    // The folders read for the pages, until the checker takes them.
    std::vector<std::pair<std::string, FlatStringMap>> listings;
    std::optional<PageAnchors> anchors;
    // The stylesheets' names outlive the checker: the lines it holds back name their pages.
    std::optional<LinkedStylesheets> stylesheets;
    std::optional<PageReader::Storage> stylesheetStorage;
    std::optional<PageChecker> checker;
    try {
        if (named) {
            files = std::move(*named);
        } else {
            progress.Message(std::string(kCountingDirectoriesText));
            ListPages(startDirectory, options.recursive, files,
                      [&](const std::string& folder, FlatStringMap entries) {
                          listings.emplace_back(folder, std::move(entries));
                      });
            progress.Message(std::string(kCountingFilesText));
        }
        SortFileList(files);
        files.erase(std::unique(files.begin(), files.end()), files.end());
        counts.pagesExcluded = ExcludePages(startDirectory, options, files);
        counts.pagesFound = files.size();
        if (files.empty()) {
            finalMessage = kNoHtmlFilesText;
            if (!named && !options.recursive && options.countPagesBelow) {
                counts.pagesBelow = CountPagesBelow(startDirectory);
            }
        }
        if (options.fragments && options.reading == LinkReading::Html) {
            anchors.emplace(files, [&progress] { return progress.StopRequested(); });
        }
        checker.emplace(*report, progress, RulesOf(startDirectory, options),
                        anchors ? &*anchors : nullptr);
        for (auto& [folder, entries] : listings) {
            checker->KeepListing(folder, std::move(entries));
        }
        listings.clear();
        // With CSS read, the stylesheets that the pages link are read once each, in the order
        // they were first linked, right after the page that linked them first.
        const bool css = options.css && options.reading == LinkReading::Html;
        if (css) {
            stylesheets.emplace(startDirectory);
            stylesheetStorage.emplace();
        }
        const FoundLinkSink check = [&](const FoundLink& link) {
            if (progress.StopRequested()) {
                throw Stopped{};
            }
            if (!IsBaseLink(link)) {
                if (link.ignored || excludedValues.Excludes(link.written)) {
                    ++counts.valuesIgnored;
                    return;
                }
            }
            const LinkVerdicts::Verdict verdict = checker->CheckLink(link);
            if (verdict == LinkVerdicts::Verdict::OtherSite) {
                ++counts.valuesOnOtherSites;
            } else if (verdict != LinkVerdicts::Verdict::Elsewhere && !IsBaseLink(link)) {
                ++counts.valuesChecked;
            }
            if (stylesheets && link.role == LinkRole::Stylesheet &&
                verdict == LinkVerdicts::Verdict::Present) {
                if (const std::optional<std::string> opened = checker->OpenedPathOf(link)) {
                    stylesheets->Add(*opened);
                }
            }
        };
        WorkPool pool(WorkPool::ThreadsForRun());
        ScannedPages pages(files, css ? LinkReading::HtmlAndCss : options.reading,
                           anchors.has_value(), &pool);
        for (std::size_t i = 0; i < files.size() && !progress.StopRequested(); ++i) {
            progress.Page(i + 1, files.size());
            progress.Message(std::string(FileNameOf(files[i])));
            place = files[i];
            checker->StartPage(files[i]);
            AnchorSet found = pages.HandOutNext(check);
            ++counts.pagesRead;
            if (anchors) {
                anchors->PageScanned(std::move(found));
            }
            while (const std::string* stylesheet = stylesheets ? stylesheets->Next() : nullptr) {
                if (progress.StopRequested()) {
                    throw Stopped{};
                }
                progress.Message(std::string(FileNameOf(*stylesheet)));
                checker->StartPage(*stylesheet);
                ScanStylesheet(*stylesheet, *stylesheetStorage, check);
                ++counts.stylesheetsRead;
            }
            if (anchors) {
                checker->WriteDecided();
            }
            finalMessage = seeReport;
        }
    } catch (const Stopped&) {
        // The page it stopped in gave its lines up to there.
        finalMessage = seeReport;
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever ended the run, the lines it found reach the report in their order: those held back
    // for a page that was not scanned are decided by reading that page now.
    if (checker && !report->failed()) {
        try {
            checker->WriteAll();
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    try {
        report->Close();
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    // Pointing the user at a report that was not written whole would hide the loss.
    if (report->failed()) {
        finalMessage.clear();
    }
    counts.missing = report->lineCount();
    progress.Busy(false);
    progress.Message(finalMessage);
    progress.Time(FormatDuration(TickCount() - startTick));
    progress.Counts(counts);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace

void RunLinkCheck(const std::string& startDirectory, RunProgress& progress,
                  const RunOptions& options) {
    std::string place;
    try {
        Run(startDirectory, progress, options, place);
    } catch (const std::bad_alloc&) {
        // In our words, as every failure reaches the user: what ran out, and at which page (or
        // before the pages, in which folder). The lines found before are in the report.
        if (!place.empty()) {
            throw IoError(kOutOfMemoryOnPage, place, {});
        }
        throw IoError(kOutOfMemoryInFolder, startDirectory, {});
    }
}

}  // namespace zarvelingtop
