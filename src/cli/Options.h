#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "run/RunLinkCheck.h"

namespace zarvelingtop::cli {

// Everything the options of the command-line checker (and the keys of its config file) set.
struct Settings {
    RunOptions options;
    bool quiet = false;
    std::string format = "report";
    std::optional<bool> progress;  // nothing: only where standard error is a terminal
    bool help = false;
    bool version = false;
    std::string configFile;  // empty: kConfigFileName, when there is one
    bool noConfig = false;
    std::string pagesFrom;  // a file that lists pages to check, one a line; "-": standard input
    // The site's own addresses, its base path and the extensions of its clean URLs as given:
    // RunOptions::served is made of them once every option is in (see ServedSiteOf).
    std::vector<std::string> siteUrls;
    std::string basePath;                  // empty: none given
    std::optional<std::string> cleanUrls;  // nothing: none; empty: .html and .htm
};

// What an option takes, and so how the command line and the config file give it.
enum class OptionKind {
    Flag,    // nothing: "--html"; in the file true (as given) or false (as not given)
    Value,   // one text: "--format gnu" or "--format=gnu"; in the file a string
    Path,    // a path as Value; in the file relative to the file's folder
    List,    // a text, each time given one more; in the file an array of strings. The command
             // line's list replaces the file's.
    Action,  // nothing, and no key: what the program does instead of a check (--help)
    // nothing, or a text after "=" in the same word: "--clean-urls", "--clean-urls=php"; in the
    // file true, false or a string
    FlagOrValue,
};

// One option: its names, what it takes, its line of --help and what it sets. The one table of
// them (Options()) is what the command line, the config file and --help are made from.
struct Option {
    std::string_view name;  // the long name without "--", and the key in the config file
    char letter = 0;        // the short name, or none
    OptionKind kind = OptionKind::Flag;
    std::string_view valueName;  // how --help names the value ("MAP")
    std::string_view help;       // the text of --help, one paragraph that --help wraps
    // The values it takes, when it takes no others: --help lists them.
    std::span<const std::string_view> choices{};
    // Whether the config file has a key for it: all but those that choose the file.
    bool key = true;

    // Flag and Action: true as given, false as not given; FlagOrValue given without a value.
    void (*setFlag)(Settings& settings, bool on) = nullptr;
    // Value, Path and FlagOrValue: answers what is wrong with the value (shownName: "--format"
    // or "format", as the user wrote it), or nothing.
    std::optional<std::string> (*setValue)(Settings& settings, std::string value,
                                           std::string_view shownName) = nullptr;
    // List: the list it adds to.
    std::vector<std::string>& (*list)(Settings& settings) = nullptr;
    // List: answers what is wrong with one of its values, or nothing (none: any value is right).
    std::optional<std::string> (*check)(const std::string& value,
                                        std::string_view shownName) = nullptr;
};

// Every option, in the order of --help.
std::span<const Option> Options();

// The option of that long name, or nullptr.
const Option* OptionNamed(std::string_view name);
// The option of that short name, or nullptr.
const Option* OptionLettered(char letter);

// The text of --help.
std::string UsageText();

// Makes settings.options.served of the site's addresses, base path and clean URLs as given;
// answers what is wrong with them, or nothing.
std::optional<std::string> ServedSiteOf(Settings& settings);

}  // namespace zarvelingtop::cli
