#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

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
    const std::string& path() const { return path_; }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    [[noreturn]] void Fail(int error);

    std::string path_;
    std::unique_ptr<std::FILE, Closer> file_;
    bool failed_ = false;
};

}  // namespace zarvelingtop
