#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "records/TextPlace.h"

namespace zarvelingtop {

// The kinds of token of the CSS Syntax Level 3 tokenizer.
enum class CssTokenKind : std::uint8_t {
    Ident,
    Function,
    AtKeyword,
    Hash,
    String,
    BadString,
    Url,
    BadUrl,
    Delim,
    Number,
    Percentage,
    Dimension,
    Whitespace,
    Cdo,
    Cdc,
    Colon,
    Semicolon,
    Comma,
    OpenSquare,
    CloseSquare,
    OpenParen,
    CloseParen,
    OpenCurly,
    CloseCurly,
};

struct CssToken {
    CssTokenKind kind = CssTokenKind::Delim;
    // Ident, Function, AtKeyword, Hash and the unit of a Dimension: the name with its escapes
    // decoded and its letters a to z lowered, no more than its first kNameLimit bytes; nameCut
    // when it is longer.
    std::string_view name{};
    bool nameCut = false;
    // String and Url: the value, escapes decoded (NUL as U+FFFD), and the bytes that give it as
    // the text holds them: between the quotes, or inside url( ) without the blanks around it.
    std::string_view value{};
    std::string_view written{};
    // Where the token begins, or for String and Url where written begins: as a place, and in
    // bytes from the start of the text.
    TextPlace place{};
    std::uint64_t offset = 0;
};

// Reads CSS as the tokenizer of CSS Syntax Level 3 does, and hands each token to its sink in
// order; comments pass unseen. The input stream's rules apply: CR LF, CR and FF are a newline,
// NUL is U+FFFD. Bytes are code points to it as they are in the HTML reading: every byte from 0x80
// is a letter of a name, so UTF-8 and 8-bit encodings are read alike and never transcoded.
//
// The text arrives in pieces of any size. The tokenizer holds the bytes of the token it is in
// until the token ends (a comment's not even those), so a token is read whole, however the
// pieces cut it; one that a piece leaves unfinished is read again once the bytes held have grown
// to twice what they were, which keeps a huge token from being read again for every piece. Lines
// end at LF, CR LF and a lone CR, as in the HTML reading (not at FF); columns count bytes, from
// the place the text starts at.
class CssTokenizer {
  public:
    static constexpr std::size_t kNameLimit = 32;

    class Sink {
      public:
        // The texts are valid during the call.
        virtual void Token(const CssToken& token) = 0;

      protected:
        ~Sink() = default;
    };

    explicit CssTokenizer(Sink& sink, TextPlace start = {});

    void Scan(std::string_view bytes);
    // The text has ended: a token it cuts off ends there, as the standard ends it at EOF.
    void Finish();
    // Reads a new text from start, keeping the memory of the last one.
    void Restart(TextPlace start = {});

  private:
    class Reader;

    void Run(bool atEnd);
    bool FinishComment(std::size_t& at);
    void Emit(CssToken token, std::size_t start, std::size_t placed);
    void CountLinesTo(std::size_t at);

    Sink& sink_;
    std::string held_;                  // from the first byte not tokenized yet
    std::uint64_t heldOffset_ = 0;      // of held_'s first byte in the text
    std::size_t readAgainAt_ = 0;       // the size of held_ at which a cut-off token is read again
    bool inComment_ = false;            // a piece ended inside a comment, whose bytes are gone
    bool commentEndsWithStar_ = false;  // and its last byte was "*"
    // Lines are counted up to counted_ in held_, which is at place_.
    std::size_t counted_ = 0;
    TextPlace place_;
    bool afterCr_ = false;
    // The decoded texts of the token being read.
    std::string name_;
    bool nameCut_ = false;
    std::string value_;
};

}  // namespace zarvelingtop
