// The least any checker of a folder must do: find the pages as the checker finds them and read
// every byte of each, with nothing else. The benchmarks time the checker against this.
//
//   zarvelingtop-read-floor [-r] DIR          reads the pages; prints "PAGES BYTES"
//   zarvelingtop-read-floor [-r] --list DIR   prints the pages' paths, each ended by a NUL byte
//
// The pages are the entries named *.htm or *.html (any case) that are not folders, in DIR and,
// with -r, in every folder below it, without following symbolic links to folders. Each is opened,
// read in blocks of 256 KiB into one buffer that serves every page, and closed: no buffer is
// mapped or freed per page, as `cat` does, which costs more than the reading on some machines.
// They are read in sorted order, as the checker reads them, which matters when they come from the
// disk.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kBlockSize = 256 * 1024;
constexpr std::size_t kBufferAlignment = 4096;

struct AlignedDelete {
    void operator()(char* bytes) const {
        ::operator delete[](bytes, std::align_val_t{kBufferAlignment});
    }
};

[[noreturn]] void Fail(const std::string& action, const std::string& path) {
    throw std::runtime_error(action + " " + path + ": " + std::strerror(errno));
}

bool IsHtmlName(std::string_view name) {
    const auto endsWith = [&](std::string_view suffix) {
        return name.size() >= suffix.size() &&
               std::equal(suffix.begin(), suffix.end(), name.end() - suffix.size(),
                          [](char s, char c) { return (c >= 'A' && c <= 'Z' ? c + 32 : c) == s; });
    };
    return endsWith(".htm") || endsWith(".html");
}

// The entry's type as the folder listing gives it, asking the file system only where the listing
// does not say (or, with followLinks, names a symbolic link).
unsigned char TypeOf(const std::string& path, unsigned char listed, bool followLinks) {
    if (listed != DT_UNKNOWN && !(followLinks && listed == DT_LNK)) {
        return listed;
    }
    struct stat status {};
    if ((followLinks ? stat(path.c_str(), &status) : lstat(path.c_str(), &status)) != 0) {
        return DT_UNKNOWN;
    }
    return S_ISDIR(status.st_mode) ? DT_DIR : (S_ISLNK(status.st_mode) ? DT_LNK : DT_REG);
}

// Appends the folder's pages to pages and, when subfolders is given, its folders (not links to
// folders) to subfolders.
void ListFolder(const std::string& folder, std::vector<std::string>& pages,
                std::vector<std::string>* subfolders) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(opendir(folder.c_str()), closedir);
    if (!listing) {
        Fail("cannot list", folder);
    }
    const std::string prefix = folder.ends_with('/') ? folder : folder + "/";
    errno = 0;
    while (const dirent* entry = readdir(listing.get())) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            const std::string path = prefix + std::string(name);
            if (IsHtmlName(name) && TypeOf(path, entry->d_type, true) != DT_DIR) {
                pages.push_back(path);
            }
            if (subfolders && TypeOf(path, entry->d_type, false) == DT_DIR) {
                subfolders->push_back(path);
            }
        }
        errno = 0;
    }
    if (errno != 0) {
        Fail("cannot list", folder);
    }
}

std::vector<std::string> FindPages(const std::string& start, bool recursive) {
    std::vector<std::string> pages;
    std::vector<std::string> folders{start};
    for (std::size_t next = 0; next < folders.size(); ++next) {
        const std::string folder = folders[next];
        ListFolder(folder, pages, recursive ? &folders : nullptr);
    }
    std::sort(pages.begin(), pages.end());
    return pages;
}

std::uint64_t ReadWhole(const std::string& path, char* buffer) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) {
        Fail("cannot open", path);
    }
    std::uint64_t total = 0;
    for (;;) {
        const ssize_t got = read(file, buffer, kBlockSize);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            close(file);
            Fail("cannot read", path);
        }
        if (got == 0) {
            break;
        }
        total += static_cast<std::uint64_t>(got);
    }
    close(file);
    return total;
}

}  // namespace

int main(int argc, char** argv) {
    bool recursive = false;
    bool list = false;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "-r") {
            recursive = true;
        } else if (word == "--list") {
            list = true;
        } else {
            folders.emplace_back(word);
        }
    }
    if (folders.size() != 1) {
        std::fprintf(stderr, "usage: zarvelingtop-read-floor [-r] [--list] DIR\n");
        return 2;
    }
    try {
        const std::vector<std::string> pages = FindPages(folders.front(), recursive);
        if (list) {
            for (const std::string& page : pages) {
                std::fwrite(page.c_str(), 1, page.size() + 1, stdout);
            }
            return std::fflush(stdout) == 0 ? 0 : 2;
        }
        // On a page of memory, as the checker's blocks are: the system copies into a buffer off
        // a cache line several times slower on some processors, which would flatter the checker.
        const std::unique_ptr<char[], AlignedDelete> buffer(
            static_cast<char*>(::operator new[](kBlockSize, std::align_val_t{kBufferAlignment})));
        std::uint64_t bytes = 0;
        for (const std::string& page : pages) {
            bytes += ReadWhole(page, buffer.get());
        }
        std::printf("%zu %llu\n", pages.size(), static_cast<unsigned long long>(bytes));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "zarvelingtop-read-floor: %s\n", error.what());
        return 2;
    }
    return 0;
}
