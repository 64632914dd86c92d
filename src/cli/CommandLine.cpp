#include "CommandLine.h"

#include <exception>
#include <string>
#include <string_view>

#include "StopSignals.h"
#include "TerminalProgress.h"
#include "run/RunLinkCheck.h"
#include "util/Paths.h"

namespace zarvelingtop::cli {

namespace {

constexpr char kUsage[] =
    "Gebruik: zarvelingtop-cli [opties] DIR\n"
    "\n"
    "Controleert de lokale verwijzingen (HREF, SRC en BACKGROUND) in de HTMLbestanden\n"
    "(*.htm en *.html) van DIR en schrijft elke verwijzing naar een ontbrekend bestand\n"
    "in het rapport DIR/NotZarvelingtop.txt.\n"
    "\n"
    "Opties:\n"
    "  -q, --quiet      de ontbrekende verwijzingen niet ook op de standaarduitvoer tonen\n"
    "  -r, --recursive  ook alle onderliggende directories controleren\n"
    "  -h, --help       deze hulptekst tonen\n"
    "  -V, --version    het versienummer tonen\n"
    "\n"
    "Afsluitstatus: 0 als niets ontbreekt, 1 als het rapport regels bevat, 2 bij een fout,\n"
    "128 + het signaalnummer als de controle door een signaal is gestopt (130 bij Ctrl-C).\n";

constexpr char kOutputLost[] =
    "de standaarduitvoer kon niet worden geschreven; het rapport is wel volledig: ";
constexpr char kStopped[] =
    "de controle is gestopt; het rapport omvat alleen de pagina's die al gecontroleerd zijn: ";

struct Arguments {
    RunOptions options;
    bool quiet = false;
    bool help = false;
    bool version = false;
    int directories = 0;
    std::string directory;
    std::string error;
};

Arguments Parse(int argc, const char* const* argv) {
    Arguments arguments;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (optionsEnded || word.empty() || word == "-" || word[0] != '-') {
            arguments.directory = word;
            ++arguments.directories;
        } else if (word == "--") {
            optionsEnded = true;
        } else if (word == "-q" || word == "--quiet") {
            arguments.quiet = true;
        } else if (word == "-r" || word == "--recursive") {
            arguments.options.recursive = true;
        } else if (word == "-h" || word == "--help") {
            arguments.help = true;
        } else if (word == "-V" || word == "--version") {
            arguments.version = true;
        } else if (arguments.error.empty()) {
            arguments.error = "onbekende optie: " + std::string(word);
        }
    }
    if (arguments.error.empty() && arguments.directories > 1) {
        arguments.error = "geef precies een directorie op";
    }
    return arguments;
}

}  // namespace

int RunCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err,
                   int terminalColumns) {
    const Arguments arguments = Parse(argc, argv);
    if (arguments.help) {
        out << kUsage;
        return kExitNothingMissing;
    }
    if (arguments.version) {
        out << kProgramName << ' ' << ZARVELINGTOP_VERSION << '\n';
        return kExitNothingMissing;
    }
    if (!arguments.error.empty()) {
        err << kProgramName << ": " << arguments.error << "\n"
            << "Probeer 'zarvelingtop-cli --help'.\n";
        return kExitError;
    }
    TerminalProgress progress(out, err, terminalColumns, arguments.quiet);
    try {
        RunLinkCheck(arguments.directory, progress, arguments.options);
    } catch (const std::exception& error) {
        out.flush();
        err << kProgramName << ": " << Printable(error.what()) << '\n';
        return kExitError;
    }
    if (progress.alerted()) {
        return kExitError;
    }
    const std::string reportPath = Printable(JoinPath(arguments.directory, kReportFileName));
    if (progress.stopped()) {
        out.flush();
        err << kProgramName << ": " << kStopped << reportPath << '\n';
        return kExitStoppedBySignal + CaughtStopSignal();
    }
    if (!out.flush()) {
        err << kProgramName << ": " << kOutputLost << reportPath << '\n';
        return kExitError;
    }
    return progress.missingCount() > 0 ? kExitMissing : kExitNothingMissing;
}

}  // namespace zarvelingtop::cli
