/*
 * Turns a TOML file into changes to the run's settings, in three steps: load the text, parse it
 * into a table, apply the table's keys one by one. Each step answers nothing or a Dutch message,
 * and the first message ends the work. Keys go through the same option table as the command line,
 * so both set a thing by the same functions. Keys applied before a fault stay in the settings, so
 * a caller that gets a message must not run with them. RunCommandLineUncaught stops there, and
 * otherwise applies the command line's options afterwards, which is why those win.
 */
#include "ConfigFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "TerminalProgress.h"
#include "util/PathSyntax.h"
#include "util/Paths.h"
#include "util/SystemPath.h"

// The library is used as its headers alone, as it is on Windows, so that the program needs no
// library of it at run time; the text it is given is UTF-8 already.
#define TOML_HEADER_ONLY 1
// These switches must stand before the include, because the header reads them while it is
// included.
#define TOML_ENABLE_FORMATTERS 0
#define TOML_ENABLE_WINDOWS_COMPAT 0
#include <toml++/toml.h>

namespace zarvelingtop::cli {

namespace {

constexpr char kDirectoryKey[] = "dir";
constexpr char kCannotRead[] = "het configuratiebestand kan niet worden gelezen: ";
constexpr char kNotAFile[] = "het configuratiebestand is geen gewoon bestand: ";

// "FILE:LINE: " for a message about what the file holds at line.
std::string Place(const std::string& path, std::uint32_t line) {
    return Printable(path) + ':' + std::to_string(line) + ": ";
}

// Wider than is_absolute(): on Windows "C:site" and "\site" are not absolute, yet they carry a
// root of their own and must not be joined to the file's folder.
bool IsAbsolute(const std::string& path) {
    const std::filesystem::path system = SystemPath(path);
    return system.has_root_directory() || system.has_root_name();
}

// The file's text, or the message of why it cannot be had.
std::optional<std::string> ReadWhole(const std::string& path, std::string& text) {
    std::error_code error;
    const auto status = std::filesystem::status(SystemPath(path), error);
    if (error) {
        return kCannotRead + Printable(path) + ": " + error.message();
    }
    // status() follows symbolic links, so a link to a regular file passes. A pipe is turned away
    // before it is opened, since opening one can wait for a writer.
    if (!std::filesystem::is_regular_file(status)) {
        return kNotAFile + Printable(path);
    }
    std::ifstream file(SystemPath(path), std::ios::binary);
    std::ostringstream bytes;
    if (!file || !(bytes << file.rdbuf())) {
        return kCannotRead + Printable(path) + ": " + std::generic_category().message(errno);
    }
    text = std::move(bytes).str();
    return std::nullopt;
}

// Lives for one Apply. It keeps references to the path, settings and extras, so these must outlive
// it.
class ConfigReader {
  public:
    ConfigReader(const std::string& path, Settings& settings, ConfigExtras& extras)
        : path_(path), folder_(FolderPrefixOf(path)), settings_(settings), extras_(extras) {}

    // The keys in the order of the file, which the table does not keep: the first fault is the
    // first one met, and of two keys that set one thing the later one counts.
    std::optional<std::string> Apply(const toml::table& table) {
        // Pointers into the table, so that sorting moves no nodes; the table must stay unchanged
        // while they are in use.
        std::vector<std::pair<const toml::key*, const toml::node*>> keys;
        for (const auto& [key, node] : table) {
            keys.emplace_back(&key, &node);
        }
        std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) {
            const toml::source_position& first = a.first->source().begin;
            const toml::source_position& second = b.first->source().begin;
            return first.line != second.line ? first.line < second.line
                                             : first.column < second.column;
        });
        for (const auto& [key, node] : keys) {
            std::uint32_t line = key->source().begin.line;
            std::optional<std::string> error = ApplyKey(key->str(), *node, line);
            if (error) {
                return Place(path_, line) + *error;
            }
        }
        return std::nullopt;
    }

  private:
    std::optional<std::string> ApplyKey(std::string_view name, const toml::node& node,
                                        std::uint32_t& line) {
        // Handled before the lookup, as its value goes to the extras and not to the settings.
        if (name == kDirectoryKey) {
            std::optional<std::string> value = TextOf(node);
            if (value) {
                extras_.directory = Resolved(std::move(*value));
                return std::nullopt;
            }
            return WrongType(name, "een tekst");
        }
        const Option* option = OptionNamed(name);
        // An option without a key can be given on the command line only; in the file it is as
        // unknown as a misspelt one.
        if (option == nullptr || !option->key) {
            return "onbekende sleutel: " + Printable(name);
        }
        switch (option->kind) {
            case OptionKind::Flag:
            case OptionKind::Action:
                if (const auto* on = node.as_boolean()) {
                    // A false is passed on too, so it turns the option off rather than leaving it
                    // as it was.
                    option->setFlag(settings_, on->get());
                    return std::nullopt;
                }
                return WrongType(name, "true of false");
            case OptionKind::Value:
            case OptionKind::Path: {
                std::optional<std::string> value = TextOf(node);
                if (!value) {
                    return WrongType(name, "een tekst");
                }
                // Tested before Resolved, which could join an empty text to the folder and so hide
                // that nothing was given.
                if (value->empty()) {
                    return "sleutel " + std::string(name) + " verwacht een waarde";
                }
                // Only a Path is taken relative to the file's folder; a Value goes on as written.
                if (option->kind == OptionKind::Path) {
                    value = Resolved(std::move(*value));
                }
                return option->setValue(settings_, std::move(*value), name);
            }
            case OptionKind::FlagOrValue:
                // The TOML type decides: true without quotes sets the flag, while "true" in quotes
                // is a text and goes to setValue.
                if (const auto* on = node.as_boolean()) {
                    option->setFlag(settings_, on->get());
                    return std::nullopt;
                }
                if (std::optional<std::string> value = TextOf(node)) {
                    if (value->empty()) {
                        return "sleutel " + std::string(name) + " verwacht een waarde";
                    }
                    return option->setValue(settings_, std::move(*value), name);
                }
                return WrongType(name, "true, false of een tekst");
            case OptionKind::List: {
                const toml::array* array = node.as_array();
                if (array == nullptr) {
                    return WrongType(name, "een lijst van teksten");
                }
                std::vector<std::string>& list = option->list(settings_);
                // The key replaces what the list held, so an empty array leaves it empty.
                list.clear();
                for (const toml::node& element : *array) {
                    std::optional<std::string> value = TextOf(element);
                    if (!value || value->empty()) {
                        line = element.source().begin.line;
                        // An element that is an empty text lacks a value; one that is no text,
                        // such as 3, has the wrong type.
                        return value ? "sleutel " + std::string(name) + " verwacht een waarde"
                                     : WrongType(name, "een lijst van teksten");
                    }
                    if (option->check != nullptr) {
                        if (auto error = option->check(*value, name)) {
                            line = element.source().begin.line;
                            return error;
                        }
                    }
                    list.push_back(std::move(*value));
                }
                return std::nullopt;
            }
        }
        // Each case above returns, so only a kind without a case gets here. A new OptionKind needs
        // its own case, or its keys would be accepted without effect.
        return std::nullopt;
    }

    // Nothing is converted: a number or boolean gives no value. An empty text is a value, which
    // callers refuse where they need to.
    static std::optional<std::string> TextOf(const toml::node& node) {
        if (const auto* text = node.as_string()) {
            return text->get();
        }
        return std::nullopt;
    }

    static std::string WrongType(std::string_view name, std::string_view wanted) {
        return "sleutel " + std::string(name) + " verwacht " + std::string(wanted);
    }

    // "-" is standard input, no file. A relative path is written with "/" in a file that serves
    // every system; it is spelt with this system's separator, as the paths the run shows are, and
    // joined to the file's folder.
    std::string Resolved(std::string path) const {
        if (path == "-" || IsAbsolute(path)) {
            return path;
        }
        std::replace(path.begin(), path.end(), '/', kPathSeparator);
        // Without a folder prefix the path stays relative to the current folder. With one, "site"
        // in a file in folder conf becomes the site folder inside conf.
        return folder_.empty() ? path : JoinPath(folder_, path);
    }

    const std::string& path_;
    const std::string folder_;
    Settings& settings_;
    ConfigExtras& extras_;
};

}  // namespace

std::optional<std::string> ReadConfigFile(const std::string& path, Settings& settings,
                                          ConfigExtras& extras) {
    std::string text;
    if (std::optional<std::string> error = ReadWhole(path, text)) {
        return error;
    }
    toml::table table;
    try {
        // Only faults of syntax become a message here; running out of memory passes through to
        // RunCommandLine, which reports it.
        table = toml::parse(text, path);
    } catch (const toml::parse_error& error) {
        return Place(path, error.source().begin.line) +
               "geen geldige TOML: " + Printable(error.description());
    }
    return ConfigReader(path, settings, extras).Apply(table);
}

}  // namespace zarvelingtop::cli
