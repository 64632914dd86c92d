/*
 * Runs the checker to its end through a temporary CliProcess, whose Wait masks the error text with
 * the function below.
 */
#include "CliProcess.h"

#include <regex>

namespace zarvelingtop {

CliRun RunCli(const std::vector<std::string>& args, const std::string& workingDirectory) {
    CliSetup setup;
    setup.workingDirectory = workingDirectory;
    return RunCli(args, setup);
}

CliRun RunCli(const std::vector<std::string>& args, const CliSetup& setup) {
    return CliProcess(args, setup).Wait();
}

std::string WithElapsedTimeMasked(const std::string& err) {
    static const std::regex elapsed(R"((verstreken tijd \(dd:uu:mm:ss\): )\d\d:\d\d:\d\d:\d\d\n)");
    static const std::regex summary(R"(\n[0-9.]+ pagina('s)? gelezen, [^\n]*\n)");
    // The inner replacement puts back the newline it matched, since the summary pattern must start
    // with one.
    return std::regex_replace(std::regex_replace(err, elapsed, "$1<tijd>\n"), summary,
                              "\n<samenvatting>\n");
}

}  // namespace zarvelingtop
