#pragma once

#include <stdexcept>
#include <string>

namespace zarvelingtop {

// An input/output failure of a run: what could not be done, to which path, and the reason (the
// system's, or ours where the system has none; empty when what was said needs none). The message
// names them all, so a face can show it as it is.
class IoError : public std::runtime_error {
  public:
    IoError(const std::string& action, const std::string& path, const std::string& reason);

    // Builds the error from an errno value.
    static IoError FromErrno(const std::string& action, const std::string& path, int error);

    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};

}  // namespace zarvelingtop
