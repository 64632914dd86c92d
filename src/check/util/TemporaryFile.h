#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zarvelingtop {

inline constexpr char kCannotMakeTemporaryFile[] =
    "Het tijdelijke bestand kan niet worden aangemaakt";
inline constexpr char kCannotWriteTemporaryFile[] =
    "Het tijdelijke bestand kan niet worden geschreven";
inline constexpr char kCannotReadTemporaryFile[] = "Het tijdelijke bestand kan niet worden gelezen";
inline constexpr char kNotAsWritten[] = "de inhoud is niet wat er werd geschreven";

// A file of the run's own in the system's folder for temporary files (TMPDIR, TMP or TEMP, else
// the system's default), for what would not fit in memory. It has no name another program could
// open it by (or none left once it is open), and it is gone when it is closed, also when the
// process ends without closing it. The making and the two calls differ between the systems and
// live in one file per platform (TemporaryFile_posix.cpp, TemporaryFile_windows.cpp).
class TemporaryFile {
  public:
    // Makes the file. Throws IoError, naming the folder, when it cannot be made.
    TemporaryFile();
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Writes bytes at offset. Throws IoError when not all of them can be written.
    void Write(std::uint64_t offset, std::string_view bytes);
    // Reads size bytes from offset into buffer. Throws IoError when not all of them can be read.
    void Read(std::uint64_t offset, char* buffer, std::size_t size);

    // Cuts the file to size bytes, so that the room of those past them goes back to the disk,
    // which a run may share with its report. False when the system could not.
    bool CutTo(std::uint64_t size) noexcept;
    // Gives back the room of size bytes from offset, no longer needed; they read as zeros after.
    // Where the system cannot (no Linux, a file system without holes), they keep their room until
    // the file is cut or closed.
    void GiveBack(std::uint64_t offset, std::uint64_t size) noexcept;

    // The folder the file is in, for errors.
    const std::string& folder() const { return folder_; }

  private:
    std::string folder_;
    std::intptr_t handle_ = -1;
};

}  // namespace zarvelingtop
