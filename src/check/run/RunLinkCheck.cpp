#include "run/RunLinkCheck.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "list/FileListOrder.h"
#include "list/HtmlFiles.h"
#include "report/ReportFile.h"
#include "run/ElapsedTime.h"
#include "run/PageAnchors.h"
#include "run/PageChecker.h"
#include "scan/ScannedPages.h"
#include "util/IoError.h"
#include "util/Paths.h"
#include "util/SystemPath.h"

namespace zarvelingtop {

namespace {

// Leaves a page at the value where the progress asked to stop, as a failure of the report would.
struct Stopped {};

constexpr char kDirectoryMissing[] = "De directorie bestaat niet";
constexpr char kNotADirectory[] = "Het opgegeven pad is geen directorie";

// Blanks and control characters do not make a directory name.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) <= ' '; });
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
    return rules;
}

}  // namespace

void RunLinkCheck(const std::string& startDirectory, RunProgress& progress,
                  const RunOptions& options) {
    progress.Message({});
    progress.Time({});
    if (IsBlank(startDirectory)) {
        progress.Alert(std::string(kNoDirectoryText));
        return;
    }
    RequireDirectory(startDirectory);
    ReportFile report(JoinPath(startDirectory, kReportFileName));
    const std::uint32_t startTick = TickCount();
    progress.Busy(true);

    std::string finalMessage;
    std::exception_ptr failure;
    std::vector<std::string> files;
    std::optional<PageAnchors> anchors;
    std::optional<PageChecker> checker;
    try {
        progress.Message(std::string(kCountingDirectoriesText));
        const std::vector<std::string> directories =
            ListDirectories(startDirectory, options.recursive);
        progress.Message(std::string(kCountingFilesText));
        for (const std::string& directory : directories) {
            ListHtmlFiles(directory, files);
        }
        SortFileList(files);
        if (files.empty()) {
            finalMessage = kNoHtmlFilesText;
        }
        if (options.fragments && options.reading == LinkReading::Html) {
            anchors.emplace(files);
        }
        checker.emplace(report, progress, RulesOf(startDirectory, options),
                        anchors ? &*anchors : nullptr);
        ScannedPages pages(files, options.reading, anchors.has_value());
        for (std::size_t i = 0; i < files.size() && !progress.StopRequested(); ++i) {
            progress.Page(i + 1, files.size());
            progress.Message(std::string(FileNameOf(files[i])));
            checker->StartPage(files[i]);
            AnchorSet found = pages.HandOutNext([&](const FoundLink& link) {
                if (progress.StopRequested()) {
                    throw Stopped{};
                }
                checker->CheckLink(link);
            });
            if (anchors) {
                anchors->PageScanned(std::move(found));
                checker->WriteDecided();
            }
            finalMessage = kSeeReportText;
        }
    } catch (const Stopped&) {
        // The page it stopped in gave its lines up to there.
        finalMessage = kSeeReportText;
    } catch (...) {
        failure = std::current_exception();
    }
    // Whatever ended the run, the lines it found reach the report in their order: those held back
    // for a page that was not scanned are decided by reading that page now.
    if (checker && !report.failed()) {
        try {
            checker->WriteAll();
        } catch (...) {
            if (!failure) {
                failure = std::current_exception();
            }
        }
    }
    try {
        report.Close();
    } catch (...) {
        if (!failure) {
            failure = std::current_exception();
        }
    }
    // Pointing the user at a report that was not written whole would hide the loss.
    if (report.failed()) {
        finalMessage.clear();
    }
    progress.Busy(false);
    progress.Message(finalMessage);
    progress.Time(FormatDuration(TickCount() - startTick));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace zarvelingtop
