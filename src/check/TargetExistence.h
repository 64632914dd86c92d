#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zarvelingtop {

// Answers whether a regular file exists at a path (following symbolic links), asking the file
// system once per distinct path: a site's pages name the same few targets over and over.
class TargetExistence {
  public:
    // The path is folder (ending in "/", or empty) followed by target. Answers are kept per folder
    // under the target alone, so that looking one up builds no path and hashes only the target.
    bool Exists(std::string_view folder, std::string_view target);

  private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    using Answers = std::unordered_map<std::string, bool, Hash, std::equal_to<>>;

    std::unordered_map<std::string, Answers, Hash, std::equal_to<>> folders_;
    // Pages come folder by folder, so the folder of the last question is nearly always the next's.
    const std::string* lastFolder_ = nullptr;
    Answers* lastAnswers_ = nullptr;
};

}  // namespace zarvelingtop
