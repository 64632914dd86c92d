#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace zarvelingtop {

// Debian's own Python, which has html5lib and tinycss2 (the python3 on PATH may be another one).
inline constexpr char kDebianPython[] = "/usr/bin/python3";
// The status of a script of ours that finds html5lib or tinycss2 missing.
inline constexpr int kHtml5libMissing = 3;

struct PythonRun {
    int status = -1;  // 127: no Python at all
    std::string out;
};

inline std::string ShellQuoted(std::string_view text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string_view("'\\''") : std::string_view(&c, 1);
    }
    return quoted + "'";
}

// Runs Debian's Python with args and catches its standard output; its errors go to the test's.
inline PythonRun RunDebianPython(const std::vector<std::string>& args) {
    std::string command = kDebianPython;
    for (const std::string& arg : args) {
        command += ' ';
        command += ShellQuoted(arg);
    }
    PythonRun run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return run;
    }
    char buffer[65536];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        run.out.append(buffer, got);
    }
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline bool LacksPython(const PythonRun& run) {
    return run.status == 127 || run.status == kHtml5libMissing;
}

// The tests that ask Debian's Python fail where it, html5lib or tinycss2 is missing (CI installs
// them, see scripts/setup.sh), unless ZARVELINGTOP_WITHOUT_PYTHON=1 lets them skip.
inline bool MaySkipWithoutPython() {
    const char* without = std::getenv("ZARVELINGTOP_WITHOUT_PYTHON");
    return without != nullptr && std::string_view(without) == "1";
}

}  // namespace zarvelingtop

// Ends the test when run found no Python or no library of it: skipped if allowed, failed otherwise.
#define ZARVELINGTOP_END_TEST_WITHOUT_PYTHON(run)                                   \
    if (::zarvelingtop::LacksPython(run)) {                                         \
        if (::zarvelingtop::MaySkipWithoutPython()) {                               \
            GTEST_SKIP() << "no Debian python3 with html5lib and tinycss2";         \
        }                                                                           \
        FAIL() << "Debian's python3 with html5lib and tinycss2 is needed: run "     \
                  "scripts/setup.sh, or set ZARVELINGTOP_WITHOUT_PYTHON=1 to skip"; \
    }
