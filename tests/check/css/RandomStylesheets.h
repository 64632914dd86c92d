#pragma once

#include <array>
#include <string>
#include <string_view>

#include "RandomText.h"
#include "util/AsciiCharacters.h"

namespace zarvelingtop {

// Random CSS made of what the link scanner cares about, well-formed and broken: url() in every
// form, with blanks, escapes and what makes it a bad URL; url("...") and src("...") with their
// strings; image-set() with strings and url()s; @import in every form, at the top level and
// nested; rules, blocks and brackets that match and that do not; comments, whole and cut off;
// strings with escapes, continued lines and line breaks; names that are url in another case or
// escaped, and names that only look like it; numbers and dimensions; CDO and CDC; NUL, CR, FF,
// 8-bit and UTF-8 bytes. Here and there a byte is dropped or one is put in. Three forms that
// tinycss2, the reference, reads otherwise than the standard never occur: "u+" and a hex digit,
// an escape of a surrogate, and an escaped backslash ("\\"), which tinycss2 does not take for one
// in the rest of a bad URL.
class RandomStylesheets : public RandomText {
  public:
    using RandomText::RandomText;

    std::string Text() {
        std::string text;
        for (std::size_t tokens = Below(60); tokens > 0; --tokens) {
            text += Token();
        }
        Damage(text);
        return WithoutReadingsThatDiffer(text);
    }

  private:
    std::string Blanks() {
        static constexpr std::array<std::string_view, 8> kBlanks = {"",   "",   "",     " ",
                                                                    "  ", "\n", "\r\n", "\t\f"};
        return std::string(Any(kBlanks));
    }

    std::string Path() {
        static constexpr std::array<std::string_view, 30> kParts = {
            "a.png",   "img/b.gif", "../c.css",    "d e.png", "f.woff2?v=1#x", "#frag",
            "",        "\\)",       "\\ ",         "\\31 ",   "\\\"",          "\\\n",
            "\\",      "(",         "\"",          "'",       "\x01",          "\x7F",
            "%41.png", "g)h",       "caf\xC3\xA9", "\xE9",    "\xFF\xFE",      "\\E9 ",
            "\\0 ",    "\\110000",  "i.svg",       "\r",      "data:x",        "\t",
        };
        std::string path;
        for (std::size_t parts = 1 + Below(3); parts > 0; --parts) {
            path += Any(kParts);
        }
        return path;
    }

    std::string Quoted() {
        const char quote = Below(2) == 0 ? '"' : '\'';
        return quote + Path() + (Below(8) == 0 ? "" : std::string(1, quote));
    }

    std::string UrlLike() {
        static constexpr std::array<std::string_view, 10> kNames = {
            "url", "url", "URL", "uRl", "u\\72l", "\\55rl", "\\75 rl", "src", "SRC", "urlx"};
        std::string url = std::string(Any(kNames)) + "(" + Blanks();
        url += Below(2) == 0 ? Path() : Quoted();
        url += Blanks();
        if (Below(5) == 0) {
            url += Quoted();
        }
        return url + (Below(6) == 0 ? "" : ")");
    }

    std::string ImageSet() {
        std::string set = Below(3) == 0 ? "-webkit-image-set(" : "image-set(";
        for (std::size_t images = 1 + Below(3); images > 0; --images) {
            set += Below(3) == 0 ? UrlLike() : Quoted();
            set += Below(2) == 0 ? " 2x" : " type(\"image/png\")";
            set += images > 1 ? ", " : "";
        }
        return set + ")";
    }

    std::string Import() {
        static constexpr std::array<std::string_view, 5> kNames = {"@import", "@import", "@IMPORT",
                                                                   "@\\69mport", "@imports"};
        std::string rule = std::string(Any(kNames)) + Blanks() + (Below(6) == 0 ? "" : " ");
        switch (Below(4)) {
            case 0:
                rule += Quoted();
                break;
            case 1:
                rule += UrlLike();
                break;
            case 2:
                rule += "supports(x) " + Quoted();
                break;
            default:
                rule += "url(" + Blanks() + Quoted() + Blanks() + ")";
                break;
        }
        static constexpr std::array<std::string_view, 5> kEnds = {";", ";", " screen;", "", " {}"};
        return rule + std::string(Any(kEnds));
    }

    std::string Token() {
        static constexpr std::array<std::string_view, 52> kOthers = {
            "a",
            "b.c",
            "#d",
            "e:hover",
            " ",
            "\n",
            "\r\n",
            "\r",
            "\f",
            "{",
            "}",
            "(",
            ")",
            "[",
            "]",
            ";",
            ",",
            ":",
            "{ x: y",
            "}",
            "@media screen {",
            "@font-face {",
            "@charset \"x\";",
            "@layer a;",
            "/* url(c.png) */",
            "/*",
            "*/",
            "/**/",
            "/***/",
            "\"a\\\"b\"",
            "'c\\\nd'",
            "\"e\nf\"",
            "\"g",
            "1e3",
            "+.5",
            "10px",
            "10url(",
            "-url(",
            "--x",
            "-",
            "<!--",
            "-->",
            "<!-",
            "\\",
            "\\\n",
            "url",
            "url (",
            std::string_view("\0", 1),
            "\xC3\xA9",
            "\xFF",
            "#url(",
            "@url(x)",
        };
        switch (Below(10)) {
            case 0:
            case 1:
            case 2:
                return UrlLike();
            case 3:
                return ImageSet();
            case 4:
                return Import();
            default:
                return std::string(Any(kOthers));
        }
    }

    // The text with every "u+" and hex digit parted by a blank, and every escape of a surrogate
    // and of a "\\" made no escape.
    static std::string WithoutReadingsThatDiffer(std::string text) {
        for (std::size_t at = 0; at + 1 < text.size(); ++at) {
            if (text[at] == '\\' && text[at + 1] == '\\') {
                text[at + 1] = 'x';
            }
        }
        for (std::size_t at = 0; at + 2 < text.size(); ++at) {
            if ((text[at] == 'u' || text[at] == 'U') && text[at + 1] == '+' &&
                (IsAsciiHexDigit(text[at + 2]) || text[at + 2] == '?')) {
                text.insert(at + 1, " ");
            }
        }
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (text[at] != '\\') {
                continue;
            }
            std::size_t end = at + 1;
            while (end < text.size() && end < at + 7 && IsAsciiHexDigit(text[end])) {
                ++end;
            }
            if (end > at + 1) {
                const unsigned long code =
                    std::stoul(text.substr(at + 1, end - at - 1), nullptr, 16);
                if (code >= 0xD800 && code <= 0xDFFF) {
                    text[at] = ' ';
                }
            }
        }
        return text;
    }
};

}  // namespace zarvelingtop
