#pragma once

#include <cstdint>
#include <string_view>

namespace zarvelingtop {

// What an AnchorLookup knows of a fragment's element.
enum class AnchorAnswer : std::uint8_t {
    Lacks,
    Holds,
    // The page is still to be read: ask again, by the question that comes with the answer.
    Later,
};

// A question about a fragment that had to wait for its page, by which its answer is asked for
// again. Each distinct question waiting has one, which stays its own for the whole run.
using AnchorQuestion = std::uint32_t;

// An answer with the question it answers Later (0 with the others).
struct AnchorReply {
    AnchorAnswer answer = AnchorAnswer::Lacks;
    AnchorQuestion question = 0;
};

// Answers whether a page holds the element that a fragment names, for the verdicts on links with
// a fragment. The run supplies it: finding out means reading the page.
class AnchorLookup {
  public:
    // Whether the HTML page at path (absolute, an existing regular file) holds an element whose
    // id is fragment, or an a element whose name is; fragment as a URL holds it, its %XX escapes
    // not yet decoded. May throw IoError when the page cannot be read.
    virtual AnchorReply HoldsAnchor(std::string_view path, std::string_view fragment) = 0;

  protected:
    ~AnchorLookup() = default;
};

}  // namespace zarvelingtop
