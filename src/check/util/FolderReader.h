#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace zarvelingtop {

// The entries of one folder as the system lists them: names, and the types the listing itself
// tells, without a question to the system per entry. A folder of a hundred thousand pages is
// read twice in a run (for its pages, and to answer whether targets are there), so the listing
// costs what a directory read costs and no more. The system's calls live in one file per system.
class FolderReader {
  public:
    // Link: a symbolic link (on Windows also a junction or mount point); Unknown: a file system
    // that tells no types, or an entry whose type could not be read.
    enum class Type : std::uint8_t { Regular, Folder, Link, Other, Unknown };

    // Opens the folder for reading; error() tells when it cannot be read.
    explicit FolderReader(const std::string& path);
    ~FolderReader();
    FolderReader(const FolderReader&) = delete;
    FolderReader& operator=(const FolderReader&) = delete;

    // The next entry other than "." and "..": its name (valid until the next call) and its type.
    // False at the end, and on a failure, which error() then tells.
    bool Next(std::string_view& name, Type& type);

    // The system's reason why the folder could not be read whole; no error until then.
    const std::error_code& error() const { return error_; }

  private:
    struct System;
    std::unique_ptr<System> system_;
    std::error_code error_;
};

}  // namespace zarvelingtop
