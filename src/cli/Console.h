#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zarvelingtop::cli {

// What the command-line checker needs of its process, set up for the run and given back at its
// end: the user's locale (the pages are listed in its collation), the arguments as the core's
// texts, output that the user's terminal or console shows right, and the width of the terminal
// that standard error shows.
class Console {
  public:
    Console(int argc, char** argv);
    ~Console();
    Console(const Console&) = delete;
    Console& operator=(const Console&) = delete;

    int argc() const { return static_cast<int>(arguments_.size()); }
    // The arguments as argv holds them, ended by a null pointer.
    const char* const* argv() const { return argv_.data(); }

    // The width of the terminal that standard error writes to, or 0 when it is none: the
    // progress line is drawn only there.
    int errorColumns() const { return errorColumns_; }

  private:
    struct Restore;  // what this system needs put back at the end

    std::vector<std::string> arguments_;
    std::vector<const char*> argv_;
    int errorColumns_ = 0;
    std::unique_ptr<Restore> restore_;
};

}  // namespace zarvelingtop::cli
