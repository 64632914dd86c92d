#pragma once

#include <string>
#include <unordered_map>

namespace zarvelingtop {

// Answers whether a regular file exists at a path (following symbolic links), asking the file
// system once per distinct path: a site's pages name the same few targets over and over.
class TargetExistence {
  public:
    bool Exists(const std::string& path);

  private:
    std::unordered_map<std::string, bool> known_;
};

}  // namespace zarvelingtop
