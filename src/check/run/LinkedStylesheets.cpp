/*
 * Queues the .css files that links open, each once in the order first linked, and hands them out
 * one by one; Add may be called between calls of Next, so imports found while reading one sheet
 * join the end of the queue.
 */
#include "run/LinkedStylesheets.h"

#include "target/LinkVerdicts.h"
#include "target/TargetBase.h"
#include "util/AsciiCase.h"
#include "util/PathSyntax.h"
#include "util/Paths.h"

namespace zarvelingtop {

namespace {

bool IsCssFile(std::string_view path) {
    constexpr std::string_view kCss = ".css";
    return path.size() > kCss.size() && EndsWithIgnoringCase(path, kCss);
}

}  // namespace

LinkedStylesheets::LinkedStylesheets(const std::string& startDirectory)
    : startDirectory_(startDirectory), startFolder_(AbsoluteBase(JoinPath(startDirectory, ""))) {}

void LinkedStylesheets::Add(const std::string& opened) {
    // The suffix is tested first, so paths of other files never take room in linked_.
    if (!IsCssFile(opened) || !linked_.insert(opened).second) {
        return;
    }
    // The folder ends in "/", so with "/site/" the file "/site/css/a.css" leaves "css/a.css" to
    // join, while "/site2/a.css" keeps its absolute path.
    if (opened.starts_with(startFolder_)) {
        names_.push_back(JoinPath(
            startDirectory_, LinkVerdicts::SystemSpelling(opened.substr(startFolder_.size()))));
    } else {
        names_.push_back(LinkVerdicts::SystemSpelling(opened));
    }
}

const std::string* LinkedStylesheets::Next() {
    // A deque's push_back moves no elements, so pointers given out earlier outlast later calls of
    // Add; nullptr is not final, as another Add gives Next more to return.
    return read_ < names_.size() ? &names_[read_++] : nullptr;
}

}  // namespace zarvelingtop
