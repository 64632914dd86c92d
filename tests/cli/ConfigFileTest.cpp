/*
 * Runs the checker in a small project folder to see how settings from a TOML file work together
 * with the command line. Most tests write zarvelingtop.toml in the working directory, where the
 * checker finds it unasked; others name a file with --config. The expected output shows the
 * precedence: the command line wins over the file. Faults in a file stop the run with status 2
 * before any page is checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "CliProcess.h"
#include "MissingLine.h"
#include "TempDir.h"

namespace zarvelingtop {
namespace {

// A project folder: its site in site/, with a page whose links the readings and the options tell
// apart, and a config file in the project's folder.
class ConfigFile : public ::testing::Test {
  protected:
    // By the plain rule nothing in index.htm is missing: the single-quoted link is not seen, and
    // sub/ exists as a folder. Read as HTML, /weg.html is missing, and so is sub/ for want of an
    // index.html. The output thus tells which reading was used.
    ConfigFile() {
        project.Write("site/index.htm",
                      "<a href='/weg.html'><a href=\"sub/\"><img src=\"logo.gif\">");
        // Named start.html so that sub/ is found once index holds that name. Its own missing link
        // shows up only when this folder is checked as well.
        project.Write("site/sub/start.html", "<a href=\"../gone.htm\">");
        project.Write("site/logo.gif", "");
    }

    // Starts in the project folder and not in site/, so the config file is found and paths such as
    // "site" hold from there.
    CliRun Run(const std::vector<std::string>& args) { return RunCli(args, project.path()); }

    TempDir project;
};

TEST_F(ConfigFile, KeysSetWhatTheirOptionsSet) {
    const struct {
        std::string file;
        std::vector<std::string> args;
        std::string out;
        // Missing targets give status 1, so the status follows from the output. The quiet case
        // sets it by hand, because there nothing is printed though targets are missing. The
        // default reads out, which must therefore stay declared before it.
        int status = out.empty() ? 0 : 1;
    } cases[] = {
        // No file: the options alone.
        {"", {"site"}, ""},
        {"dir = \"site\"\n", {}, ""},
        {"dir = \"site\"\nhtml = true\n",
         {},
         MissingLine("/weg.html", "site/index.htm") + MissingLine("sub/", "site/index.htm")},
        {"html = true\nrecursive = true\nindex = [\"start.html\"]\n",
         {"site"},
         MissingLine("/weg.html", "site/index.htm") +
             MissingLine("../gone.htm", "site/sub/start.html")},
        {"dir = \"site\"\nhtml = true\nformat = \"gnu\"\n",
         {},
         TempDir::Native("site/index.htm") + ":1:10: ontbrekend bestand: /weg.html\n" +
             TempDir::Native("site/index.htm") + ":1:30: ontbrekend bestand: sub/\n"},
        // false is as if the option were not given.
        {"dir = \"site\"\nhtml = false\n", {}, ""},
        {"dir = \"site\"\nprogress = false\nquiet = false\n",
         {"--html"},
         MissingLine("/weg.html", "site/index.htm") + MissingLine("sub/", "site/index.htm")},
        // The command line goes first: its DIR, its value, and its list in place of the file's.
        {"dir = \"nowhere\"\nhtml = true\n",
         {"site"},
         MissingLine("/weg.html", "site/index.htm") + MissingLine("sub/", "site/index.htm")},
        {"dir = \"site\"\nhtml = true\nformat = \"gnu\"\n",
         {"--format=report"},
         MissingLine("/weg.html", "site/index.htm") + MissingLine("sub/", "site/index.htm")},
        {"dir = \"site\"\nhtml = true\nrecursive = true\nindex = [\"index.html\"]\n",
         {"--index", "start.html"},
         MissingLine("/weg.html", "site/index.htm") +
             MissingLine("../gone.htm", "site/sub/start.html")},
        {"dir = \"site\"\nhtml = true\nquiet = true\n", {}, "", 1},
        {"dir = \"site\"\n", {"--no-config", "site"}, ""},
        // What the file turns on, --no-NAME turns off.
        {"dir = \"site\"\nhtml = true\nquiet = true\n",
         {"--no-quiet"},
         MissingLine("/weg.html", "site/index.htm") + MissingLine("sub/", "site/index.htm")},
        {"dir = \"site\"\nhtml = true\n", {"--no-html"}, ""},
        // A relative path of the file beside the checker is spelt as the system spells paths too.
        {"dir = \"site/sub\"\n", {}, MissingLine("../gone.htm", "site/sub/start.html")},
        {"dir = \"site\"\nhtml = true\nrecursive = true\n",
         {"--no-recursive"},
         MissingLine("/weg.html", "site/index.htm") + MissingLine("sub/", "site/index.htm")},
    };
    for (const auto& c : cases) {
        // The cases share one folder, so a file left by an earlier case has to be replaced or, for
        // a case without a file, removed. Removing a file that is not there is no error.
        if (c.file.empty()) {
            std::filesystem::remove(TempDir::SystemPath(project / "zarvelingtop.toml"));
        } else {
            project.Write("zarvelingtop.toml", c.file);
        }
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, c.status) << c.file << result.err;
        // On a failure the config text and the arguments are printed, as the cases have no names
        // of their own.
        EXPECT_EQ(result.out, c.out) << c.file << testing::PrintToString(c.args);
    }
}

// Only what takes no value has a "--no-" form, and that form takes none.
TEST_F(ConfigFile, OnlyOptionsWithoutAValueAreTurnedOff) {
    // Refused for different reasons: format and root take a value, quiet is given one here, help
    // has no such form although it takes no value, and the last word names no option at all.
    for (const std::string word : {"--no-format", "--no-root", "--no-quiet=true", "--no-help",
                                   "--no-config-file", "--no-"}) {
        const CliRun result = Run({word, "site"});
        EXPECT_EQ(result.status, 2) << word;
        // Only the first line is compared, without the hint below it. The word is repeated in
        // full, so also with "=true".
        EXPECT_EQ(result.err.substr(0, result.err.find('\n')),
                  "zarvelingtop-cli: onbekende optie: " + word);
    }
}

// A relative path in a file is relative to the file's folder, wherever the checker starts.
TEST_F(ConfigFile, PathsAreRelativeToTheFilesFolder) {
    // Both paths start with "..", so they lead to the right folders from conf/ but out of the
    // project from the working directory.
    project.Write("conf/check.toml", "dir = \"../site\"\nhtml = true\nroot = \"../other\"\n");
    // Found as /weg.html only if root is resolved from conf/ too, which leaves sub/ as the one
    // missing target.
    project.Write("other/weg.html", "");
    const CliRun result = Run({"--config", TempDir::Native("conf/check.toml")});
    EXPECT_EQ(result.status, 1) << result.err;
    // The path is the file's folder joined with dir as written; the ".." is kept and not worked
    // out to site/index.htm.
    EXPECT_EQ(result.out, MissingLine("sub/", "conf/../site/index.htm"));
    EXPECT_NE(project.Read("site/NotZarvelingtop.txt"), "");

    // Literal strings: a Windows path's backslashes are no escapes there.
    project.Write(
        "conf/absolute.toml",
        "dir = '" + (project / "site") + "'\nhtml = true\nroot = '" + (project / "other") + "'\n");
    // Absolute paths must be used as they are, without the file's folder in front. The page's path
    // in the line shows this.
    const CliRun absolute = Run({"--config=" + TempDir::Native("conf/absolute.toml")});
    EXPECT_EQ(absolute.status, 1) << absolute.err;
    EXPECT_EQ(absolute.out, "sub/ --> in file: " + (project / "site/index.htm") + "\n");
}

TEST_F(ConfigFile, FaultsNameTheFileTheLineAndTheKey) {
    const struct {
        std::string file;
        std::string err;
    } cases[] = {
        {"dir = \"site\"\nhtml = true\nexlude = [\"x\"]\n",
         "zarvelingtop.toml:3: onbekende sleutel: exlude"},
        {"html = \"ja\"\n", "zarvelingtop.toml:1: sleutel html verwacht true of false"},
        {"\n\nformat = 3\n", "zarvelingtop.toml:3: sleutel format verwacht een tekst"},
        {"dir = [\"site\"]\n", "zarvelingtop.toml:1: sleutel dir verwacht een tekst"},
        {"root = \"\"\n", "zarvelingtop.toml:1: sleutel root verwacht een waarde"},
        {"index = \"index.html\"\n",
         "zarvelingtop.toml:1: sleutel index verwacht een lijst van teksten"},
        {"index = [\n  \"a.html\",\n  3,\n]\n",
         "zarvelingtop.toml:3: sleutel index verwacht een lijst van teksten"},
        {"index = [\"a.html\", \"\"]\n", "zarvelingtop.toml:1: sleutel index verwacht een waarde"},
        {"format = \"xml\"\n",
         "zarvelingtop.toml:1: onbekende vorm voor format (report, gnu, json, github, sarif of "
         "junit): xml"},
        // What only the command line says is no key.
        {"help = true\n", "zarvelingtop.toml:1: onbekende sleutel: help"},
        {"config = \"other.toml\"\n", "zarvelingtop.toml:1: onbekende sleutel: config"},
        {"[check]\nrecursive = true\n", "zarvelingtop.toml:1: onbekende sleutel: check"},
        {"recursive.deep = true\n",
         "zarvelingtop.toml:1: sleutel recursive verwacht true of false"},
        // A key that shows what it holds is shown, not obeyed.
        {"\"e\\u001b[7m\" = 1\n", "zarvelingtop.toml:1: onbekende sleutel: e?[7m"},
        {"html = tru\n",
         "zarvelingtop.toml:1: geen geldige TOML: Error while parsing boolean: expected 'true', "
         "saw 'tru?'"},
        {"quiet = true\nquiet = false\n",
         "zarvelingtop.toml:2: geen geldige TOML: Error while parsing key-value pair: cannot "
         "redefine existing boolean 'quiet'"},
        {"dir = \"\xFF\"\n",
         "zarvelingtop.toml:1: geen geldige TOML: Encountered invalid utf-8 sequence"},
    };
    for (const auto& c : cases) {
        project.Write("zarvelingtop.toml", c.file);
        // The arguments are right by themselves, so the error comes from the file. Giving DIR here
        // does not excuse a wrong dir in the file.
        const CliRun result = Run({"site"});
        EXPECT_EQ(result.status, 2) << c.file;
        EXPECT_EQ(result.err, "zarvelingtop-cli: " + c.err + "\n") << c.file;
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(project.Read("site/NotZarvelingtop.txt"), "") << "nothing was checked";
    }

    // --help needs no config file, and --no-config reads none.
    const CliRun help = Run({"--help"});
    EXPECT_EQ(help.status, 0) << help.err;
    EXPECT_EQ(Run({"--no-config", "site"}).status, 0);
}

TEST_F(ConfigFile, AFileNamedMustBeThere) {
    // Writing a file below it makes folder.toml a directory, for the case where the name exists
    // but is no ordinary file.
    project.Write("folder.toml/x", "");
    // The reason for a file that is not there is taken from the standard library, because its
    // wording differs between systems. An empty --config= is a fault of the command line and so
    // gets the hint about --help, which the other two do not.
    const struct {
        std::vector<std::string> args;
        std::string err;
    } cases[] = {
        {{"--config", "nope.toml", "site"},
         "het configuratiebestand kan niet worden gelezen: nope.toml: " +
             std::make_error_code(std::errc::no_such_file_or_directory).message()},
        {{"--config=folder.toml", "site"},
         "het configuratiebestand is geen gewoon bestand: folder.toml"},
        {{"--config=", "site"},
         "optie --config verwacht een waarde\nProbeer 'zarvelingtop-cli --help'."},
    };
    for (const auto& c : cases) {
        const CliRun result = Run(c.args);
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.err, "zarvelingtop-cli: " + c.err + "\n");
    }
}

}  // namespace
}  // namespace zarvelingtop
