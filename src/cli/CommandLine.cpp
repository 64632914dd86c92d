/*
 * Turns the words of the command line into one run of the link check and an exit status. Parse
 * gathers options, directory and the first error in Arguments without showing anything.
 * RunCommandLine answers help or version first, then an error, and only then hands a
 * TerminalProgress to RunLinkCheck. Afterwards it asks that object about alerts, a stop and
 * missing links, in that order, since the first that applies decides the status.
 */
#include "CommandLine.h"

#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "OutputFormat.h"
#include "StopSignals.h"
#include "TerminalProgress.h"
#include "run/RunLinkCheck.h"
#include "util/Paths.h"

namespace zarvelingtop::cli {

namespace {

// The exit statuses at the end repeat the constants of CommandLine.h, and the forms under --format
// are named again in kUnknownFormat, so a change there has to be made here too.
constexpr char kUsage[] =
    "Gebruik: zarvelingtop-cli [opties] DIR\n"
    "\n"
    "Controleert de lokale verwijzingen (HREF, SRC en BACKGROUND) in de HTMLbestanden\n"
    "(*.htm en *.html) van DIR en schrijft elke verwijzing naar een ontbrekend bestand\n"
    "in het rapport DIR/NotZarvelingtop.txt.\n"
    "\n"
    "Opties:\n"
    "  -q, --quiet       de ontbrekende verwijzingen niet ook op de standaarduitvoer tonen\n"
    "  -r, --recursive   ook alle onderliggende directories controleren\n"
    "      --html        elke pagina lezen als HTML, zoals een browser: elke verwijzing van\n"
    "                    elke tag, ook tussen enkele of zonder aanhalingstekens, en ook\n"
    "                    SRCSET, POSTER, DATA, CITE en LONGDESC; <base href> geldt; een\n"
    "                    verwijzing naar een map is goed als de map een indexpagina heeft\n"
    "      --root=MAP    de hoofdmap van de site: een verwijzing die met een enkele \"/\"\n"
    "                    begint, gaat daarvan uit (standaard de directorie DIR die wordt\n"
    "                    gecontroleerd; \"/\" is de hoofdmap van het bestandssysteem);\n"
    "                    alleen met --html\n"
    "      --index=NAAM  de naam van een indexpagina (standaard index.html en index.htm);\n"
    "                    de eerste vervangt die namen, elke volgende komt erbij; alleen\n"
    "                    met --html\n"
    "      --fragments   ook de fragmenten controleren: pagina.html#installatie is alleen\n"
    "                    goed als pagina.html een element met id=\"installatie\" (of een\n"
    "                    <a name=\"installatie\">) heeft; #top en een leeg fragment zijn\n"
    "                    altijd goed; alleen HTMLpagina's (.htm, .html, .xhtml) worden\n"
    "                    doorzocht; alleen met --html\n"
    "      --format=VORM de ontbrekende verwijzingen op de standaarduitvoer in deze vorm:\n"
    "                    report (de regels van het rapport, standaard), gnu\n"
    "                    (pagina:regel:kolom: melding, voor editors) of json (een\n"
    "                    JSON-object per regel); het rapport houdt zijn eigen vorm\n"
    "      --progress    de voortgang op de standaardfout tonen, ook als die geen\n"
    "                    terminal is (dan als gewone regels, hoogstens een per seconde)\n"
    "      --no-progress de voortgang niet tonen, ook niet op een terminal\n"
    "  -h, --help        deze hulptekst tonen\n"
    "  -V, --version     het versienummer tonen\n"
    "\n"
    "Afsluitstatus: 0 als niets ontbreekt, 1 als het rapport regels bevat, 2 bij een fout,\n"
    "128 + het signaalnummer als de controle door een signaal is gestopt (130 bij Ctrl-C).\n";

constexpr char kOnlyWithHtml[] = "--root en --index gelden alleen met --html";
constexpr char kFragmentsOnlyWithHtml[] = "--fragments geldt alleen met --html";
constexpr char kUnknownFormat[] = "onbekende vorm voor --format (report, gnu of json): ";
constexpr char kRootNoDirectory[] = "de hoofdmap van --root is geen directorie: ";

constexpr char kOutputNotWritten[] = "de standaarduitvoer kon niet worden geschreven";
// Joined directly to kOutputNotWritten, hence the semicolon; help and version show that text
// without this part, as they make no report.
constexpr char kReportStillWhole[] = "; het rapport is wel volledig: ";
constexpr char kStopped[] =
    "de controle is gestopt; het rapport omvat alleen de pagina's die al gecontroleerd zijn: ";

// The result of Parse. With an error set, the other fields are not fit for a run, but help and
// version still count.
struct Arguments {
    RunOptions options;
    bool quiet = false;
    // Null after an unknown name, but then error is set as well, so a run always has a format.
    std::unique_ptr<OutputFormat> format = OutputFormatNamed(kOutputFormatNames[0]);
    std::optional<bool> progress;  // nothing: only where standard error is a terminal
    bool help = false;
    bool version = false;
    // Counted because directory keeps only the last one given.
    int directories = 0;
    std::string directory;
    std::string error;
};

// The value of an option that takes one, as "--name VALUE" or "--name=VALUE" (i moves past a
// value of its own word), or nothing when word is not that option. A missing value is an error.
std::optional<std::string> OptionValue(std::string_view name, int argc, const char* const* argv,
                                       int& i, Arguments& arguments) {
    const std::string_view word = argv[i];
    // The name as a prefix is not enough: "--rooted" passes here, but neither ends after "--root"
    // nor has "=" there, so it is not that option.
    if (!word.starts_with(name)) {
        return std::nullopt;
    }
    std::string_view value;
    if (word.size() == name.size()) {
        if (i + 1 < argc) {
            // The next word is taken whatever it looks like: in "--root --html" the value is
            // "--html", which then no longer counts as an option.
            value = argv[++i];
        }
    } else if (word[name.size()] == '=') {
        // Only the first "=" separates: "--root=a=b" gives "a=b".
        value = word.substr(name.size() + 1);
    } else {
        return std::nullopt;
    }
    // An empty value, as in "--index=", is treated like a missing one. The function still returns
    // a value, so that Parse takes the word as handled and does not try it as another option.
    if (value.empty() && arguments.error.empty()) {
        arguments.error = "optie " + std::string(name) + " verwacht een waarde";
    }
    return std::string(value);
}

// Reads on after an error, so that a later --help is still found, and keeps the first error
// because each assignment tests for an earlier one. Options that depend on each other are compared
// after the loop, which makes "--root=x --html" equal to "--html --root=x".
Arguments Parse(int argc, const char* const* argv) {
    Arguments arguments;
    bool optionsEnded = false;
    bool htmlOnly = false;  // an option was given that only reading as HTML knows
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        // Must stay the first test: it catches the empty word before word[0] is read, and after
        // "--" it takes everything, so "-- -q" names a directory "-q". A lone "-" is a directory
        // too.
        if (optionsEnded || word.empty() || word == "-" || word[0] != '-') {
            arguments.directory = word;
            ++arguments.directories;
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "-q" || word == "--quiet") {
            arguments.quiet = true;
        } else if (word == "-r" || word == "--recursive") {
            arguments.options.recursive = true;
        } else if (word == "--html") {
            arguments.options.reading = LinkReading::Html;
        } else if (word == "--fragments") {
            arguments.options.fragments = true;
        } else if (word == "--progress" || word == "--no-progress") {
            // Of several progress options the last one wins.
            arguments.progress = word == "--progress";
        } else if (auto format = OptionValue("--format", argc, argv, i, arguments)) {
            arguments.format = OutputFormatNamed(*format);
            // With a missing value, OptionValue has already set its own error, which is kept.
            if (arguments.format == nullptr && arguments.error.empty()) {
                arguments.error = kUnknownFormat + Printable(*format);
            }
        } else if (auto root = OptionValue("--root", argc, argv, i, arguments)) {
            arguments.options.siteRoot = std::move(*root);
            htmlOnly = true;
        } else if (auto index = OptionValue("--index", argc, argv, i, arguments)) {
            arguments.options.indexNames.push_back(std::move(*index));
            htmlOnly = true;
        } else if (word == "-h" || word == "--help") {
            arguments.help = true;
        } else if (word == "-V" || word == "--version") {
            arguments.version = true;
        } else if (arguments.error.empty()) {
            arguments.error = "onbekende optie: " + Printable(word);
        }
    }
    if (arguments.error.empty() && arguments.directories > 1) {
        arguments.error = "geef precies een directorie op";
    }
    if (arguments.error.empty() && htmlOnly && arguments.options.reading != LinkReading::Html) {
        arguments.error = kOnlyWithHtml;
    }
    if (arguments.error.empty() && arguments.options.fragments &&
        arguments.options.reading != LinkReading::Html) {
        arguments.error = kFragmentsOnlyWithHtml;
    }
    // With an error code the test does not throw: a path that cannot be examined answers false and
    // gets the same message as one that is no directory.
    std::error_code ignored;
    if (arguments.error.empty() && !arguments.options.siteRoot.empty() &&
        !std::filesystem::is_directory(arguments.options.siteRoot, ignored)) {
        arguments.error = kRootNoDirectory + Printable(arguments.options.siteRoot);
    }
    return arguments;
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

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   int terminalColumns) {
    const Arguments arguments = Parse(argc, argv);
    // Comes before the error test, so "--help" works beside a faulty option; given both, help goes
    // before version.
    if (arguments.help || arguments.version) {
        if (arguments.help) {
            out << kUsage;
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
    if (!arguments.error.empty()) {
        err << kProgramName << ": " << arguments.error << "\n"
            << "Probeer 'zarvelingtop-cli --help'.\n";
        return kExitError;
    }
    // The format is passed as a bare pointer that arguments owns, so arguments has to outlive
    // progress. With --quiet there is no format to pass.
    TerminalProgress progress(out, err, ProgressShownFor(arguments.progress, terminalColumns),
                              arguments.quiet ? nullptr : arguments.format.get());
    try {
        RunLinkCheck(arguments.directory, progress, arguments.options);
    } catch (const std::exception& error) {
        // Flushed first, so that links already written come before the message where both streams
        // share a terminal. The result is not tested, as the status is an error anyway.
        out.flush();
        err << kProgramName << ": " << Printable(error.what()) << '\n';
        return kExitError;
    }
    // An alert outweighs both a stop and missing links, whose statuses would suggest that the
    // check itself went well.
    if (progress.alerted()) {
        return kExitError;
    }
    const std::string reportPath = Printable(JoinPath(arguments.directory, kReportFileName));
    // Tested before the missing links: a run stopped by Ctrl-C ends with 128 + 2 = 130 even if it
    // had found some.
    if (progress.stopped()) {
        out.flush();
        err << kProgramName << ": " << kStopped << reportPath << '\n';
        return kExitStoppedBySignal + CaughtStopSignal();
    }
    // A write that failed earlier leaves its mark on the stream until cleared, so this test covers
    // more than the last bytes. It goes before status 1, which would hide the lost output.
    if (!out.flush()) {
        err << kProgramName << ": " << kOutputNotWritten << kReportStillWhole << reportPath << '\n';
        return kExitError;
    }
    return progress.missingCount() > 0 ? kExitMissing : kExitNothingMissing;
}

}  // namespace zarvelingtop::cli
