#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "css/CssTokenizer.h"
#include "records/TextPlace.h"

namespace zarvelingtop {

// One link value of CSS.
struct CssLink {
    // Where it stands: "url" (url(...), the url function with a string), "src", "image-set", or
    // "@import"; a name of the scanner's own, valid for the whole program.
    std::string_view construct;
    std::string_view written;  // the bytes as the text holds them
    std::string_view decoded;  // escapes decoded
    TextPlace place;           // of written's first byte
    std::uint64_t offset;      // the same, in bytes from the start of the text
};

// Finds the link values of CSS (read by CssTokenizer), in order: every url(...) and the string of
// every url("...") and src("..."), the strings of image-set() and -webkit-image-set() (each
// image's), at any depth of any rule; and in a stylesheet the URL of each @import at its top
// level, which names a stylesheet that it imports. The text is a stylesheet (a .css file, a
// style element) or the declarations of a style attribute, which hold no rules. Blocks and
// functions are followed to kDepthLimit levels; deeper, a closing bracket of any kind closes one.
class CssLinkScanner final : private CssTokenizer::Sink {
  public:
    static constexpr std::size_t kDepthLimit = 256;

    enum class Text : std::uint8_t { Stylesheet, Declarations };

    using LinkSink = std::function<void(const CssLink& link)>;

    CssLinkScanner(LinkSink sink, Text text, TextPlace start = {});

    void Scan(std::string_view bytes);
    // The text has ended (a style element's end tag, the end of a file).
    void Finish();
    // Reads a new text of the same kind from start, keeping the memory of the last one.
    void Restart(TextPlace start = {});

    static constexpr std::string_view kImport = "@import";

  private:
    // What the values just inside a level of nesting are.
    enum class Inside : std::uint8_t {
        Other,
        FirstString,  // url( or src(, also an @import's url(: its first token, when a string
        Images,       // image-set(: its strings
    };
    struct Level {
        CssTokenKind closer;
        Inside inside;
        std::string_view construct;
    };
    // Where the top level of a stylesheet stands.
    enum class Rule : std::uint8_t { None, ImportPrelude, AtRule, Qualified };

    void Token(const CssToken& token) override;
    void Open(CssTokenKind closer, Inside inside = Inside::Other, std::string_view construct = {});
    void Close(CssTokenKind closer);
    void Hand(const CssToken& token, std::string_view construct);

    LinkSink sink_;
    const Text text_;
    CssTokenizer tokenizer_;
    std::vector<Level> levels_;
    std::size_t unnamedLevels_ = 0;  // open beyond kDepthLimit
    Rule rule_ = Rule::None;
};

}  // namespace zarvelingtop
