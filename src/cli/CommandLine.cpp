#include "CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ConfigFile.h"
#include "Options.h"
#include "OutputFormat.h"
#include "RunSummary.h"
#include "StopSignals.h"
#include "TerminalProgress.h"
#include "run/RunLinkCheck.h"
#include "util/AsciiCase.h"
#include "util/Paths.h"
#include "util/SystemPath.h"

namespace zarvelingtop::cli {

namespace {

constexpr char kOnlyWithHtml[] = "--root en --index gelden alleen met --html";
constexpr char kServedOnlyWithHtml[] =
    "--site-url, --base-path, --clean-urls en --css gelden alleen met --html";
constexpr char kFragmentsOnlyWithHtml[] = "--fragments geldt alleen met --html";
constexpr char kRootNoDirectory[] = "de hoofdmap van --root is geen directorie: ";
constexpr char kOneDirectory[] = "geef precies een directorie op: ";

constexpr char kOutputNotWritten[] = "de standaarduitvoer kon niet worden geschreven";
// Where memory runs out outside a run, which names the page or folder itself.
constexpr char kOutOfMemory[] = "Het werkgeheugen is op";
constexpr char kReportStillWhole[] = "; het rapport is wel volledig: ";
constexpr char kStopped[] = "de controle is gestopt";
constexpr char kStoppedReport[] =
    "; het rapport omvat alleen de pagina's die al gecontroleerd zijn: ";
constexpr char kPageListUnreadable[] = "de lijst van pagina's kan niet worden gelezen: ";

// An option as the command line gave it.
struct GivenOption {
    const Option* option;
    std::string value;      // of a Value, Path or List
    std::string shownName;  // "--format", "-q"
    bool off = false;       // a Flag or FlagOrValue given as "--no-NAME": as not given
};

struct Arguments {
    std::vector<GivenOption> options;
    std::vector<std::string> words;  // DIR
    std::string error;               // the first fault
};

// Splits the words into options and the rest, as the table names them: "--name VALUE",
// "--name=VALUE", "-q"; after "--" every word is one of the rest.
Arguments Parse(int argc, const char* const* argv) {
    Arguments arguments;
    const auto fail = [&](std::string error) {
        if (arguments.error.empty()) {
            arguments.error = std::move(error);
        }
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (optionsEnded || word.size() < 2 || word[0] != '-') {
            arguments.words.emplace_back(word);
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
            continue;
        }
        const Option* option = nullptr;
        std::optional<std::string_view> inlineValue;
        std::string_view shownName = word;
        if (word.starts_with("--")) {
            const std::size_t equals = word.find('=');
            shownName = word.substr(0, equals);
            option = OptionNamed(shownName.substr(2));
            if (equals != std::string_view::npos) {
                inlineValue = word.substr(equals + 1);
            }
            // What the config file turns on, "--no-NAME" turns off again, as a key given false.
            if (option == nullptr && shownName.starts_with("--no-")) {
                const Option* on = OptionNamed(shownName.substr(5));
                if (on != nullptr && on->key &&
                    (on->kind == OptionKind::Flag || on->kind == OptionKind::FlagOrValue)) {
                    if (inlineValue) {
                        fail("onbekende optie: " + Printable(word));
                        continue;
                    }
                    arguments.options.push_back({on, {}, std::string(shownName), true});
                    continue;
                }
            }
        } else if (word.size() == 2) {
            option = OptionLettered(word[1]);
        }
        const bool takesValue = option != nullptr && (option->kind == OptionKind::Value ||
                                                      option->kind == OptionKind::Path ||
                                                      option->kind == OptionKind::List);
        const bool mayTakeValue =
            takesValue || (option != nullptr && option->kind == OptionKind::FlagOrValue);
        if (option == nullptr || (inlineValue && !mayTakeValue)) {
            fail("onbekende optie: " + Printable(word));
            continue;
        }
        GivenOption given{option, {}, std::string(shownName)};
        if (takesValue) {
            if (inlineValue) {
                given.value = *inlineValue;
            } else if (i + 1 < argc) {
                given.value = argv[++i];
            }
            if (given.value.empty()) {
                fail("optie " + given.shownName + " verwacht een waarde");
                continue;
            }
        } else if (inlineValue) {
            // A value of its own only after "=": the next word is never taken for one.
            given.value = *inlineValue;
            if (given.value.empty()) {
                fail("optie " + given.shownName + " verwacht een waarde na \"=\"");
                continue;
            }
        }
        arguments.options.push_back(std::move(given));
    }
    return arguments;
}

// Sets what the options given set, over what the config file set: a list given replaces the
// file's. Answers the first fault.
std::optional<std::string> Apply(const std::vector<GivenOption>& options, Settings& settings) {
    std::vector<const Option*> listsGiven;
    for (const GivenOption& given : options) {
        const Option& option = *given.option;
        switch (option.kind) {
            case OptionKind::Flag:
            case OptionKind::Action:
                option.setFlag(settings, !given.off);
                break;
            case OptionKind::Value:
            case OptionKind::Path:
                if (auto error = option.setValue(settings, given.value, given.shownName)) {
                    return error;
                }
                break;
            case OptionKind::FlagOrValue:
                if (given.value.empty()) {
                    option.setFlag(settings, !given.off);
                } else if (auto error = option.setValue(settings, given.value, given.shownName)) {
                    return error;
                }
                break;
            case OptionKind::List:
                if (option.check != nullptr) {
                    if (auto error = option.check(given.value, given.shownName)) {
                        return error;
                    }
                }
                if (std::find(listsGiven.begin(), listsGiven.end(), &option) == listsGiven.end()) {
                    option.list(settings).clear();
                    listsGiven.push_back(&option);
                }
                option.list(settings).push_back(given.value);
                break;
        }
    }
    return std::nullopt;
}

// Reads the config file that the options choose into settings: the one named, or else the one
// in the current folder when there is one, unless none is wanted.
std::optional<std::string> ReadChosenConfig(const Settings& given, Settings& settings,
                                            ConfigExtras& extras) {
    if (given.noConfig) {
        return std::nullopt;
    }
    if (!given.configFile.empty()) {
        return ReadConfigFile(given.configFile, settings, extras);
    }
    std::error_code ignored;
    if (!std::filesystem::exists(std::filesystem::symlink_status(kConfigFileName, ignored))) {
        return std::nullopt;
    }
    return ReadConfigFile(kConfigFileName, settings, extras);
}

// What the options set together may not hold.
std::optional<std::string> Contradiction(const Settings& settings) {
    const RunOptions& options = settings.options;
    if ((!options.siteRoot.empty() || !options.indexNames.empty()) &&
        options.reading != LinkReading::Html) {
        return kOnlyWithHtml;
    }
    if (options.fragments && options.reading != LinkReading::Html) {
        return kFragmentsOnlyWithHtml;
    }
    if ((!settings.siteUrls.empty() || !settings.basePath.empty() || settings.cleanUrls ||
         options.css) &&
        options.reading != LinkReading::Html) {
        return kServedOnlyWithHtml;
    }
    std::error_code ignored;
    if (!options.siteRoot.empty() &&
        !std::filesystem::is_directory(SystemPath(options.siteRoot), ignored)) {
        return kRootNoDirectory + Printable(options.siteRoot);
    }
    return std::nullopt;
}

// A folder after DIR is the mistake of naming two folders, not a page to pass over: that run
// would check nothing and end as if all were well. A page list may name folders (a submodule
// in a diff), which are passed over as before.
std::optional<std::string> FolderAfterDirectory(const std::vector<std::string>& words) {
    std::error_code ignored;
    for (std::size_t i = 1; i < words.size(); ++i) {
        if (std::filesystem::is_directory(SystemPath(words[i]), ignored)) {
            return kOneDirectory + Printable(words[i]);
        }
    }
    return std::nullopt;
}

// Where standard error is a terminal, the status line; elsewhere plain lines, when asked for.
ProgressShown ProgressShownFor(std::optional<bool> asked, int terminalColumns) {
    // An explicit choice goes before the terminal test. Without one, 80 columns give a status line
    // and 0 columns give nothing; --progress with 0 columns gives plain lines.
    if (!asked.value_or(terminalColumns > 0)) {
        return {};
    }
    if (terminalColumns > 0) {
        return {ProgressShown::Way::StatusLine, static_cast<std::size_t>(terminalColumns)};
    }
    return {ProgressShown::Way::Lines};
}

// The pages a file lists, appended to pages; "-" reads standard input. One a line (a CR before
// the LF taken off), or, in a list that holds a NUL, one before each NUL, as `git diff -z` and
// `find -print0` write names that may hold any other byte; empty ones are passed over. Answers why
// the file cannot be read (the system's reason, as the streams leave it in errno), or nothing.
std::optional<std::string> ReadPageList(const std::string& path, std::vector<std::string>& pages) {
    const auto reason = [] { return std::generic_category().message(errno != 0 ? errno : EIO); };
    errno = 0;
    std::ifstream file;
    if (path != "-") {
        file.open(SystemPath(path), std::ios::binary);
        if (!file) {
            return reason();
        }
    }
    std::istream& stream = path == "-" ? std::cin : file;
    // Read by the stream, which turns a failure to read (a folder) into its state.
    std::string list;
    char buffer[4096];
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0) {
        list.append(buffer, static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) {
        return reason();
    }
    const char end = list.find('\0') != std::string::npos ? '\0' : '\n';
    for (std::size_t at = 0; at < list.size();) {
        const std::size_t next = std::min(list.find(end, at), list.size());
        std::string_view name = std::string_view(list).substr(at, next - at);
        if (end == '\n' && name.ends_with('\r')) {
            name.remove_suffix(1);
        }
        if (!name.empty()) {
            pages.emplace_back(name);
        }
        at = next + 1;
    }
    return std::nullopt;
}

// The report's path as the messages name it, or empty when there is none.
std::string ReportShown(const std::string& directory, const RunOptions& options) {
    if (!options.writeReport) {
        return {};
    }
    return Printable(options.reportPath.empty() ? JoinPath(directory, kReportFileName)
                                                : options.reportPath);
}

// Where a run without -r found no page, what it says of the pages in the folders below, if any.
std::string PagesBelowHint(const RunCounts& counts) {
    if (counts.pagesBelow == 0) {
        return {};
    }
    return "de onderliggende directories bevatten " + WithThousands(counts.pagesBelow) +
           (counts.pagesBelow == 1 ? " HTML-bestand" : " HTML-bestanden") + "; gebruik -r";
}

// Runs the check the settings say, with the output in their format, and answers the exit status.
int Check(const std::string& directory, const Settings& settings, std::ostream& out,
          std::ostream& err, int terminalColumns) {
    const std::unique_ptr<OutputFormat> format = OutputFormatNamed(settings.format);
    OutputFormat* const shown = settings.quiet ? nullptr : format.get();
    TerminalProgress progress(out, err, ProgressShownFor(settings.progress, terminalColumns),
                              shown);
    if (shown != nullptr) {
        shown->Begin(out);
    }
    std::string failure;
    try {
        RunLinkCheck(directory, progress, settings.options);
    } catch (const std::bad_alloc&) {
        failure = kOutOfMemory;
    } catch (const std::exception& error) {
        failure = Printable(error.what());
    }
    const std::string report = ReportShown(directory, settings.options);
    std::string stopped;
    if (progress.stopped()) {
        stopped = kStopped;
        if (!report.empty()) {
            stopped += kStoppedReport + report;
        }
    }
    // A run that checked nothing is taken for a wrong folder (or a rule that hides every page),
    // not for a site without faults; pages that the user named may all have been passed over.
    const bool checkedNothing = failure.empty() && !progress.alerted() && !progress.stopped() &&
                                progress.counts()->pagesFound == 0 && !settings.options.pages;
    const std::string pagesBelow = checkedNothing ? PagesBelowHint(*progress.counts()) : "";
    if (shown != nullptr) {
        RunEnd end{progress.counts() ? &*progress.counts() : nullptr, failure};
        if (end.failure.empty()) {
            end.failure = progress.alerted() ? progress.alert() : stopped;
        }
        // A log that CI reads says that the run failed, as its exit status does.
        if (checkedNothing) {
            end.failure = kNoHtmlFilesText;
            if (!pagesBelow.empty()) {
                end.failure += ' ';
                end.failure += UpperAscii(pagesBelow.front());
                end.failure.append(pagesBelow, 1);
            }
        }
        shown->End(out, end);
    }
    if (!failure.empty()) {
        out.flush();
        err << kProgramName << ": " << failure << '\n';
        return kExitError;
    }
    if (progress.alerted()) {
        return kExitError;
    }
    if (progress.stopped()) {
        out.flush();
        err << kProgramName << ": " << stopped << '\n';
        return kExitStoppedBySignal + CaughtStopSignal();
    }
    if (!out.flush()) {
        err << kProgramName << ": " << kOutputNotWritten;
        if (!report.empty()) {
            err << kReportStillWhole << report;
        }
        err << '\n';
        return kExitError;
    }
    if (checkedNothing) {
        if (!pagesBelow.empty()) {
            err << kProgramName << ": " << pagesBelow << '\n';
        }
        return kExitError;
    }
    return progress.counts()->missing > 0 ? kExitMissing : kExitNothingMissing;
}

int RunCommandLineUncaught(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                           int terminalColumns) {
    const Arguments arguments = Parse(argc, argv);
    // The options alone first: they say which config file to read, if any, or that none is
    // needed at all.
    Settings given;
    std::optional<std::string> error = arguments.error.empty()
                                           ? Apply(arguments.options, given)
                                           : std::optional<std::string>(arguments.error);
    Settings settings;
    ConfigExtras extras;
    if (!error && !given.help && !given.version) {
        // A fault of the file is no fault of the usage.
        if (const std::optional<std::string> fault = ReadChosenConfig(given, settings, extras)) {
            err << kProgramName << ": " << *fault << '\n';
            return kExitError;
        }
    }
    if (!error) {
        error = Apply(arguments.options, settings);
    }
    if (!error && (settings.help || settings.version)) {
        if (settings.help) {
            out << UsageText();
        } else {
            out << kProgramName << ' ' << ZARVELINGTOP_VERSION << '\n';
        }
        // A script that reads the text must not take a full disk or a closed pipe for it.
        if (!out.flush()) {
            err << kProgramName << ": " << kOutputNotWritten << '\n';
            return kExitError;
        }
        return kExitNothingMissing;
    }
    if (!error) {
        error = Contradiction(settings);
    }
    if (!error) {
        error = ServedSiteOf(settings);
    }
    if (!error) {
        error = FolderAfterDirectory(arguments.words);
    }
    if (error) {
        err << kProgramName << ": " << *error << "\n"
            << "Probeer 'zarvelingtop-cli --help'.\n";
        return kExitError;
    }
    const std::string directory = arguments.words.empty() ? extras.directory : arguments.words[0];
    if (arguments.words.size() > 1 || !settings.pagesFrom.empty()) {
        // The first word is DIR; without one (DIR from the config file) only the list names
        // pages.
        std::vector<std::string> pages;
        if (!arguments.words.empty()) {
            pages.assign(arguments.words.begin() + 1, arguments.words.end());
        }
        if (!settings.pagesFrom.empty()) {
            if (const auto reason = ReadPageList(settings.pagesFrom, pages)) {
                err << kProgramName << ": " << kPageListUnreadable << Printable(settings.pagesFrom)
                    << ": " << *reason << '\n';
                return kExitError;
            }
        }
        settings.options.pages = std::move(pages);
    }
    settings.options.countPagesBelow = true;
    return Check(directory, settings, out, err, terminalColumns);
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   int terminalColumns) {
    try {
        return RunCommandLineUncaught(argc, argv, out, err, terminalColumns);
    } catch (const std::bad_alloc&) {
        out.flush();
        err << kProgramName << ": " << kOutOfMemory << '\n';
        return kExitError;
    }
}

}  // namespace zarvelingtop::cli
