#pragma once

#include <string>
#include <string_view>

#include "util/FileHandle.h"

namespace zarvelingtop {

// The report file of a run: created or emptied when opened, one line per missing target, each
// ended with CR LF.
class ReportFile {
  public:
    // Throws IoError when the file cannot be created.
    explicit ReportFile(std::string path);

    // Throws IoError when the line cannot be written.
    void WriteLine(std::string_view line);

    // Throws IoError when anything written could not be stored, so that a report that is not
    // whole never passes for a finished one.
    void Close();

    // True once a write or the close has failed.
    bool failed() const { return failed_; }

  private:
    [[noreturn]] void Fail(int error);

    std::string path_;
    FileHandle file_;
    bool failed_ = false;
};

}  // namespace zarvelingtop
