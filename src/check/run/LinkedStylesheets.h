#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

namespace zarvelingtop {

// The stylesheets that a run reads beside its pages, with CSS read: each .css file that a page
// links as a stylesheet (or a stylesheet imports) is read once, in the order they were first
// linked. Each is named as the run names its pages: below the start directory as the start
// directory joined to the rest, elsewhere by its absolute path.
class LinkedStylesheets {
  public:
    explicit LinkedStylesheets(const std::string& startDirectory);

    // A file that a stylesheet's link opens (absolute, with "/", as the verdicts resolve it):
    // read in its turn, unless it has been linked before or is no .css file.
    void Add(const std::string& opened);

    // The next one to read, as the run names it (valid for the whole run), or nullptr when every
    // one linked so far has been read.
    const std::string* Next();

  private:
    const std::string startDirectory_;
    const std::string startFolder_;  // its absolute path with "/", ending in "/"
    std::unordered_set<std::string> linked_;
    std::deque<std::string> names_;  // every one linked so far, in order
    std::size_t read_ = 0;
};

}  // namespace zarvelingtop
