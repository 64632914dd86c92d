#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <system_error>

#include "report/ExclusiveFile.h"

namespace zarvelingtop {

inline constexpr char kCannotCreateReport[] = "Het rapport kan niet worden aangemaakt";

// The report file of a run: a regular file of its own, locked against every other run for as long
// as it is open and emptied once the lock is held, one line per missing target, each ended with
// CR LF. It only ever holds whole lines: lines are stored whole, and a write that fails part-way
// is cut back to the last whole line before the error is raised.
class ReportFile {
  public:
    // Throws IoError, having changed nothing, when the name stands for something else than a
    // regular file of its own (a symbolic link, a folder, a pipe, a device, a socket, a file with
    // a second name), when another run holds the report, or when it cannot be made or emptied.
    explicit ReportFile(std::string path);
    // A report that is written nowhere: for a run whose face alone carries the result.
    ReportFile() = default;

    // line holds no CR or LF. Throws IoError when the lines cannot be stored; after that only
    // Close is called.
    void WriteLine(std::string_view line);

    // Stores the lines not stored yet, closes the file and gives up the lock. Throws IoError when
    // anything written could not be stored, so that a report that is not whole never passes for
    // a finished one.
    void Close();

    // True once a write or the close has failed.
    bool failed() const { return failed_; }
    // The lines given to WriteLine.
    std::uint64_t lineCount() const { return lineCount_; }

  private:
    std::error_code Store();
    [[noreturn]] void Fail(std::error_code error);

    std::string path_;
    ExclusiveFile file_;
    bool open_ = false;
    std::string pending_;       // whole lines not stored yet
    std::uint64_t stored_ = 0;  // the bytes in the file, all of them whole lines
    bool failed_ = false;
    std::uint64_t lineCount_ = 0;
};

}  // namespace zarvelingtop
