#pragma once

#include <optional>
#include <string>

#include "Options.h"

namespace zarvelingtop::cli {

// The config file read when the command line names none.
inline constexpr char kConfigFileName[] = "zarvelingtop.toml";

// What a config file sets beside the options' keys.
struct ConfigExtras {
    std::string directory;  // the key dir: the folder to check; empty when not given
};

// Reads a config file (TOML): every key of an option (see Option::key) sets what the option sets,
// and the key dir names the folder to check. A relative path in it is relative to the file's
// folder. Answers nothing when all is well, or the message of the first fault, in Dutch, naming
// the file as given and where it can: "zarvelingtop.toml:3: onbekende sleutel: exlude".
std::optional<std::string> ReadConfigFile(const std::string& path, Settings& settings,
                                          ConfigExtras& extras);

}  // namespace zarvelingtop::cli
