#include "CommandLine.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "ConfigFile.h"
#include "Options.h"
#include "OutputFormat.h"
#include "StopSignals.h"
#include "TerminalProgress.h"
#include "run/RunLinkCheck.h"
#include "util/Paths.h"
#include "util/SystemPath.h"

namespace zarvelingtop::cli {

namespace {

constexpr char kOnlyWithHtml[] = "--root en --index gelden alleen met --html";
constexpr char kFragmentsOnlyWithHtml[] = "--fragments geldt alleen met --html";
constexpr char kRootNoDirectory[] = "de hoofdmap van --root is geen directorie: ";

constexpr char kOutputNotWritten[] = "de standaarduitvoer kon niet worden geschreven";
constexpr char kReportStillWhole[] = "; het rapport is wel volledig: ";
constexpr char kStopped[] =
    "de controle is gestopt; het rapport omvat alleen de pagina's die al gecontroleerd zijn: ";

// An option as the command line gave it.
struct GivenOption {
    const Option* option;
    std::string value;      // of a Value, Path or List
    std::string shownName;  // "--format", "-q"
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
        } else if (word.size() == 2) {
            option = OptionLettered(word[1]);
        }
        const bool takesValue = option != nullptr && (option->kind == OptionKind::Value ||
                                                      option->kind == OptionKind::Path ||
                                                      option->kind == OptionKind::List);
        if (option == nullptr || (inlineValue && !takesValue)) {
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
                option.setFlag(settings, true);
                break;
            case OptionKind::Value:
            case OptionKind::Path:
                if (auto error = option.setValue(settings, given.value, given.shownName)) {
                    return error;
                }
                break;
            case OptionKind::List:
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
    std::error_code ignored;
    if (!options.siteRoot.empty() &&
        !std::filesystem::is_directory(SystemPath(options.siteRoot), ignored)) {
        return kRootNoDirectory + Printable(options.siteRoot);
    }
    return std::nullopt;
}

// Where standard error is a terminal, the status line; elsewhere plain lines, when asked for.
ProgressShown ProgressShownFor(std::optional<bool> asked, int terminalColumns) {
    if (!asked.value_or(terminalColumns > 0)) {
        return {};
    }
    if (terminalColumns > 0) {
        return {ProgressShown::Way::StatusLine, static_cast<std::size_t>(terminalColumns)};
    }
    return {ProgressShown::Way::Lines};
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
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
    if (!error && arguments.words.size() > 1) {
        error = "geef precies een directorie op";
    }
    if (!error) {
        error = Contradiction(settings);
    }
    if (error) {
        err << kProgramName << ": " << *error << "\n"
            << "Probeer 'zarvelingtop-cli --help'.\n";
        return kExitError;
    }
    const std::string directory = arguments.words.empty() ? extras.directory : arguments.words[0];
    const std::unique_ptr<OutputFormat> format = OutputFormatNamed(settings.format);
    TerminalProgress progress(out, err, ProgressShownFor(settings.progress, terminalColumns),
                              settings.quiet ? nullptr : format.get());
    try {
        RunLinkCheck(directory, progress, settings.options);
    } catch (const std::exception& error) {
        out.flush();
        err << kProgramName << ": " << Printable(error.what()) << '\n';
        return kExitError;
    }
    if (progress.alerted()) {
        return kExitError;
    }
    const std::string reportPath = Printable(JoinPath(directory, kReportFileName));
    if (progress.stopped()) {
        out.flush();
        err << kProgramName << ": " << kStopped << reportPath << '\n';
        return kExitStoppedBySignal + CaughtStopSignal();
    }
    if (!out.flush()) {
        err << kProgramName << ": " << kOutputNotWritten << kReportStillWhole << reportPath << '\n';
        return kExitError;
    }
    return progress.missingCount() > 0 ? kExitMissing : kExitNothingMissing;
}

}  // namespace zarvelingtop::cli
