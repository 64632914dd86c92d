#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

namespace zarvelingtop {

// What a name stands for where a file of our own is wanted.
enum class FileKind {
    Regular,
    HardLinked,  // a regular file that has another name as well
    // a regular file that this process's standard output or error writes into as well (a shell's
    // "> DIR/NotZarvelingtop.txt"): what the program prints would land between its lines
    StandardStream,
    SymbolicLink,
    Directory,
    Pipe,
    Device,
    Socket,
    Other,
};

// A regular file of its own, held for writing by one holder at a time. The system's calls for it
// live in one file per platform (ExclusiveFile_posix.cpp). The calls answer instead of throwing;
// the caller decides what the user is told.
class ExclusiveFile {
  public:
    enum class Opening { Done, NotOwnFile, Locked, Failed };

    ExclusiveFile() = default;
    // Closes a file still open without checking: whoever gave up on it has told why.
    ~ExclusiveFile();
    ExclusiveFile(const ExclusiveFile&) = delete;
    ExclusiveFile& operator=(const ExclusiveFile&) = delete;

    // Opens path for writing, creating it when it is missing but never emptying it, and takes an
    // exclusive lock on it that every other holder respects: another process, or another
    // ExclusiveFile of this one. Changes nothing unless it answers Done. NotOwnFile: the name
    // stands for something else than a regular file of one name, which is neither followed nor
    // waited for (found() tells what). Locked: another holder has the file. Failed: error() tells
    // why.
    Opening Open(const std::string& path);

    // What Open found in place of a file of its own.
    FileKind found() const { return found_; }
    // Why Open failed.
    std::error_code error() const { return error_; }

    // Makes the file size bytes long.
    std::error_code Truncate(std::uint64_t size);

    // Writes all of bytes at the current end. written tells how many were stored, also when the
    // write fails part-way.
    std::error_code Write(std::string_view bytes, std::size_t& written);

    // Closes the file and gives up the lock.
    std::error_code Close();

  private:
    // Writes some of size bytes, at least one unless it fails: the system's own write call.
    std::error_code WriteSome(const char* bytes, std::size_t size, std::size_t& stored);

    int descriptor_ = -1;
    FileKind found_ = FileKind::Regular;
    std::error_code error_;
};

}  // namespace zarvelingtop
