#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// A chain of folders with names of 255 bytes below base, deep enough that its path is longer
// than PATH_MAX, made and removed through folder descriptors (no call could take the whole path).
// Its files are written the same way. Removed with all it holds when the object goes; base itself
// stays.
class DeepFolder {
  public:
    explicit DeepFolder(const std::string& base) : path_(base) {
        int folder = open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        for (char letter = 'a'; path_.size() <= PATH_MAX; ++letter) {
            const std::string name(255, letter);
            if (folder < 0 || mkdirat(folder, name.c_str(), 0755) != 0) {
                throw std::runtime_error("cannot make a folder below " + base);
            }
            names_.push_back(name);
            path_ += "/" + name;
            const int next = openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            close(folder);
            folder = next;
        }
        folder_ = folder;
        if (folder_ < 0) {
            throw std::runtime_error("cannot open a folder below " + base);
        }
    }
    ~DeepFolder() {
        RemoveEntries(dup(folder_));
        int folder = folder_;
        for (auto name = names_.rbegin(); name != names_.rend(); ++name) {
            const int up = openat(folder, "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            close(folder);
            unlinkat(up, name->c_str(), AT_REMOVEDIR);
            folder = up;
        }
        close(folder);
    }
    DeepFolder(const DeepFolder&) = delete;
    DeepFolder& operator=(const DeepFolder&) = delete;

    // The absolute path of the deepest folder, longer than PATH_MAX (when base is absolute).
    const std::string& path() const { return path_; }
    // Its descriptor, for calls relative to it (fchdir).
    int descriptor() const { return folder_; }

    // Writes bytes to name in the deepest folder, or makes the folder name when it ends in "/"
    // ("sub/", then "sub/index.html").
    void Write(const std::string& name, std::string_view bytes = {}) {
        if (name.ends_with('/')) {
            if (mkdirat(folder_, name.c_str(), 0755) != 0) {
                throw std::runtime_error("cannot make " + name);
            }
        } else {
            const int file = openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const bool written = file >= 0 && write(file, bytes.data(), bytes.size()) ==
                                                  static_cast<ssize_t>(bytes.size());
            if (file >= 0) {
                close(file);
            }
            if (!written) {
                throw std::runtime_error("cannot write " + name);
            }
        }
    }

  private:
    // Removes what the folder holds, and closes it.
    static void RemoveEntries(int folder) {
        DIR* entries = fdopendir(folder);
        if (entries == nullptr) {
            close(folder);
            return;
        }
        std::vector<std::pair<std::string, bool>> found;
        while (const dirent* entry = readdir(entries)) {
            const std::string_view name = entry->d_name;
            if (name != "." && name != "..") {
                found.emplace_back(name, entry->d_type == DT_DIR);
            }
        }
        for (const auto& [name, isFolder] : found) {
            if (isFolder) {
                RemoveEntries(openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
            }
            unlinkat(folder, name.c_str(), isFolder ? AT_REMOVEDIR : 0);
        }
        closedir(entries);
    }

    std::string path_;
    std::vector<std::string> names_;
    int folder_ = -1;
};
