#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "html/HtmlContentModel.h"
#include "html/HtmlName.h"
#include "html/HtmlNameMemo.h"
#include "html/PageLines.h"

namespace zarvelingtop {

// Reads a page as a browser's HTML tokenizer does (the standard's tokenizer, with the tree
// builder's switches of HtmlContentModel), for what a link check needs: it tells its sink each
// start tag and the values of the attributes the sink asks for, with their places. Comments,
// the doctype, CDATA sections, bogus comments, end tags (and their attributes) and the text of
// script, style, title, textarea and the like pass unseen.
//
// The bytes arrive in pieces of any size; the tokenizer keeps its state from one to the next and
// holds no more than the value of an attribute asked for: names are kept to their first
// HtmlName::kLimit bytes, and comments, text and other values are passed over. Bytes are ASCII
// to it; others (UTF-8 or an 8-bit encoding) are letters like any other.
//
// Most of a page is text and tags that change nothing: end tags, and start tags that the sink
// asks nothing of and that open no text of their own, with the plain attributes nearly every tag
// has. The tokenizer goes from one such tag to the next by searches for the few bytes that
// matter (see HtmlByteSearch), remembers the names of quiet elements (HtmlNameMemo) so as not to
// classify them again, and leaves every other form to the states, which take any byte.
class HtmlTokenizer {
  public:
    // As many attribute names as a sink may ask for on one tag.
    static constexpr std::size_t kWantedLimit = 32;

    // What a sink asks of a start tag: the names of the attributes whose values it wants
    // (lowered ASCII letters), and how many of them, from the first, it wants the places of. The
    // others' values come without one, which spares counting the lines up to each of them.
    // A sink that wants nothing of a tag without any of the names may say so: such a tag of an
    // element that changes nothing then passes without a word.
    // A sink may also want the text of the element, when it is raw text (a style element's):
    // it is handed to Text in pieces, from the byte after the start tag to the byte before the
    // end tag (or the page's end), and then TextEnd is called.
    struct Wanted {
        std::span<const std::string_view> names;
        std::size_t placed = static_cast<std::size_t>(-1);  // all of them
        bool tagsWithoutValuesUntold = false;
        bool text = false;
    };

    class Sink {
      public:
        // A start tag begins: its element's name (lowered) and namespace. Answers what it wants
        // of the tag; the names stay valid for the whole page. The answer must depend on the
        // element and namespace alone: an element whose start tag opens no text of its own is
        // not classified again, and one answered with no names is not even told of again.
        virtual Wanted StartTag(std::string_view element, HtmlSpace space) = 0;
        // The value of the tag's first attribute named wanted.names[index], as written (an
        // attribute without a value has the empty value), and the place of its first byte (for
        // one without a value: of the byte after its name; TextPlace{} past wanted.placed), in
        // the order of the page.
        virtual void Value(std::size_t index, std::string_view raw, TextPlace place) = 0;
        // A start tag whose attributes it asked for has ended. A tag cut off by the end of the
        // page never ends, as in a browser, which drops it.
        virtual void TagEnd() = 0;
        // The next bytes of the text asked for, and the place of the first of them; they follow
        // each other on the page.
        virtual void Text(std::string_view /*bytes*/, TextPlace /*place*/) {}
        // The text asked for has ended.
        virtual void TextEnd() {}

      protected:
        ~Sink() = default;
    };

    explicit HtmlTokenizer(Sink& sink);

    // Reads the next piece of the page. Returns false once the rest of the page is plain text
    // (after a plaintext start tag) and need not be read.
    bool Scan(std::string_view bytes);
    // The page has ended: a text asked for that is still open ends here.
    void Finish();

    // Whether the tokenizer stands where a fresh one starts: in data, in HTML content, with no
    // tag, comment or text element open. Tokenizing the rest of the page from here then finds
    // what a fresh tokenizer finds there.
    bool AtRest() const { return state_ == State::Data && !model_.InForeignContent(); }
    // The place of the byte after those scanned, when that byte is no LF.
    TextPlace NextPlace() const { return lines_.NextPlace(); }

  private:
    enum class State : std::uint8_t {
        Data,
        TagOpen,
        EndTagOpen,
        TagName,
        BeforeAttributeName,
        AttributeName,
        AfterAttributeName,
        BeforeAttributeValue,
        AttributeValueDoubleQuoted,
        AttributeValueSingleQuoted,
        AttributeValueUnquoted,
        AfterAttributeValueQuoted,
        SelfClosingStartTag,
        MarkupDeclarationOpen,
        BogusComment,  // and the doctype, which also ends at the first ">"
        CommentStart,
        CommentStartDash,
        Comment,
        CommentEndDash,
        CommentEnd,
        CommentEndBang,
        CdataSection,
        CdataSectionBracket,
        CdataSectionEnd,
        RcData,
        RawText,
        TextLessThanSign,  // for RCDATA, raw text and script data, escaped or not
        TextEndTagOpen,
        TextEndTagName,
        ScriptData,
        ScriptDataLessThanSign,
        ScriptDataEscapeStart,
        ScriptDataEscapeStartDash,
        ScriptDataEscaped,
        ScriptDataEscapedDash,
        ScriptDataEscapedDashDash,
        ScriptDataEscapedLessThanSign,
        ScriptDataDoubleEscapeStart,
        ScriptDataDoubleEscaped,
        ScriptDataDoubleEscapedDash,
        ScriptDataDoubleEscapedDashDash,
        ScriptDataDoubleEscapedLessThanSign,
        ScriptDataDoubleEscapeEnd,
        PlainText,
    };

    // Where the bytes of the current attribute's value go.
    enum class Target : std::uint8_t { None, Sink, ContentModel };

    // What a byte does to "script" being matched in escaped script data.
    enum class ScriptBound : std::uint8_t { Letter, Script, OtherName, NoName };

    void Run(const char* p);
    ScriptBound MatchScript(char c);

    void BeginTag(bool endTag);
    void EndTagName();
    void EnterText(HtmlText text);
    void HandTextSoFar();
    void HandText(const char* from, const char* to);
    void TextGoesOn();
    void EndText();
    const char* PassQuietData(const char* p);
    struct AskingElement;
    const char* ReadPlainAttributes(const char* p, const char* end,
                                    const AskingElement* asking = nullptr);
    TextPlace WantedPlaceOf(std::size_t index, const char* placed);
    std::size_t UnseenWantedIndex(std::string_view name, std::uint32_t& seen) const;
    void BeginAttribute();
    void EndAttributeName(const char* terminator);
    void StartValue(const char* first);
    void KeepValue(const char* from, const char* to);
    void FinishAttribute();
    std::size_t OffsetOf(const char* p) const { return static_cast<std::size_t>(p - piece_); }

    Sink& sink_;
    HtmlContentModel model_;
    PageLines lines_;
    State state_ = State::Data;
    const char* piece_ = nullptr;
    const char* end_ = nullptr;

    // Elements whose start tags change nothing in HTML content (see PassQuietData): those the
    // sink asks nothing of, and those it asks for attributes, with what it asked and the element
    // it was told (the name of an image tag is img).
    struct AskingElement {
        Wanted wanted;
        std::array<char, HtmlNameMemo::kLongest> element{};
        std::size_t elementSize = 0;

        std::string_view Element() const { return {element.data(), elementSize}; }
    };
    HtmlNameMemo quietNames_;
    HtmlNameMemo askingNames_;
    std::array<AskingElement, HtmlNameMemo::kSlotCount> askingElements_;

    // The tag being read. Names are kept only where they matter: most tags want no attribute,
    // and end tags matter only in foreign content.
    bool endTag_ = false;
    bool tagNameKept_ = true;
    bool attributeNamesKept_ = false;
    bool selfClosing_ = false;
    HtmlName tagName_;
    HtmlContentModel::StartTag tag_{};
    std::span<const std::string_view> wanted_;
    std::size_t wantedPlaced_ = 0;  // the names of wanted_ whose values are placed, from the first
    std::uint32_t wantedSeen_ = 0;  // one bit for each name in wanted_
    bool noted_ = false;            // the content model's Presence attribute came
    bool valueNoted_ = false;       // the content model's Value attribute came
    std::string notedValue_;        // its value as written, cut after kEncodingLimit + 1 bytes

    // The attribute being read.
    HtmlName attributeName_;
    Target target_ = Target::None;
    std::size_t wantedIndex_ = 0;
    std::string value_;
    TextPlace valuePlace_;

    // The markup declaration being matched ("--", "DOCTYPE" or "[CDATA["), and how far.
    std::string_view declaration_;
    std::size_t declarationMatched_ = 0;

    // The element whose text is being read, the state its text is read in, and how much of its
    // end tag's name (or, in escaped script data, of "script") has been matched.
    HtmlName textElement_;
    State textState_ = State::Data;
    std::size_t nameMatched_ = 0;

    // The text that the sink asked for: whether the tag just read asked, whether the text being
    // read is that text, where this piece's bytes of it begin, the "<" that may begin its end
    // tag, and that "<" and what follows when an earlier piece ended there.
    bool textWanted_ = false;
    bool handingText_ = false;
    const char* textFrom_ = nullptr;
    const char* lessThan_ = nullptr;
    std::string pendingText_;
    TextPlace pendingPlace_;
};

}  // namespace zarvelingtop
