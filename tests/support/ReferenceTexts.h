#pragma once

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TempDir.h"

namespace zarvelingtop {

// What a scanner or a reference found in one text, a line each.
using Findings = std::vector<std::string>;

// Findings one to an indented line, for a failure message.
inline std::string Joined(const Findings& findings) {
    std::string joined;
    for (const std::string& finding : findings) {
        joined += "  " + finding + "\n";
    }
    return joined;
}

// The texts that a scanner and a reference script read alike, numbered in the order they were
// added: each in a file, of the test's folder or of the test data, whose paths the script reads
// from a list.
class ReferenceTexts {
  public:
    explicit ReferenceTexts(const TempDir& dir) : dir_(dir) {}

    void Add(const std::string& name, std::string text) {
        paths.push_back(dir_.Write(name, text));
        texts.push_back(std::move(text));
    }

    // Every file below folder whose extension is one of extensions.
    void AddFilesBelow(const std::string& folder, const std::vector<std::string>& extensions) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            const std::string extension = entry.path().extension().string();
            if (entry.is_regular_file() &&
                std::find(extensions.begin(), extensions.end(), extension) != extensions.end()) {
                paths.push_back(entry.path().string());
                texts.push_back(TempDir::ReadFile(paths.back()));
            }
        }
    }

    // Writes the list of the paths, a line each, and answers its path.
    std::string WriteList() const {
        std::string list;
        for (const std::string& path : paths) {
            list += path + "\n";
        }
        return dir_.Write("list", list);
    }

    // The script's findings for each text: its output is a line a finding, "number<TAB>finding".
    std::vector<Findings> FindingsOf(const std::string& out) const {
        std::vector<Findings> findings(texts.size());
        for (std::size_t start = 0; start < out.size();) {
            const std::size_t end = out.find('\n', start);
            const std::string line = out.substr(start, end - start);
            const std::size_t tab = line.find('\t');
            findings.at(std::stoul(line.substr(0, tab))).push_back(line.substr(tab + 1));
            start = end + 1;
        }
        return findings;
    }

    std::vector<std::string> paths;
    std::vector<std::string> texts;

  private:
    const TempDir& dir_;
};

}  // namespace zarvelingtop
