#!/usr/bin/python3
r"""The link values of CSS as tinycss2 reads it: the reference that the CSS link scanner is held
against.

    /usr/bin/python3 tinycss2_links.py LIST

LIST names one text a line: a stylesheet, or, when its name ends in ".decl", the declarations of a
style attribute. For every link value the output has one line:

    <text number, from 0> TAB <construct> TAB <line> TAB <column> TAB <decoded value in hex>

construct is url (a url token, or the string of url("...")), src (the string of src("...")),
image-set (a string of image-set() or -webkit-image-set()) or @import (the URL of an @import at the
top level of a stylesheet). <line> and <column> are where the value's bytes begin: lines end at LF,
CR LF and a lone CR (not at FF, which tinycss2 counts), columns count bytes from 1.

The exit status is 3 when tinycss2 is not installed.

tinycss2's tokenizer and rule parser are independent of ours; the rules of which strings are links
are written here afresh. Four traits of tinycss2 differ from CSS Syntax Level 3. The generated
texts hold none of the first three: it reads "u+" and a hex digit as a unicode-range token, it
gives an escape of a surrogate as that surrogate, not as U+FFFD, and in the rest of a bad URL it
takes no escaped backslash ("\\") for one, so "\\)" does not end it. The fourth is mended here:
in an unquoted url( ) it takes a "\" before a newline for a letter, where the standard makes the
URL a bad one (bad_url below is the standard's reading of such a URL, asked only of the url
tokens that tinycss2 finds).
"""

import bisect
import sys

try:
    import tinycss2
except ImportError:
    print("tinycss2 is missing: install python3-tinycss2", file=sys.stderr)
    sys.exit(3)

WHITESPACE = " \t\n"
HEX_DIGITS = "0123456789abcdefABCDEF"
NON_PRINTABLE = "".join(chr(code) for code in list(range(1, 9)) + [0x0B] + list(range(0x0E, 0x20))
                        + [0x7F])


def bad_url(css, at):
    """Whether the unquoted URL whose value begins at css[at] is a bad URL by the standard."""
    while at < len(css):
        c = css[at]
        if c == ")":
            return False
        if c in WHITESPACE:
            while at < len(css) and css[at] in WHITESPACE:
                at += 1
            return at < len(css) and css[at] != ")"
        if c in "\"'(" or c in NON_PRINTABLE:
            return True
        if c == "\\":
            if at + 1 < len(css) and css[at + 1] == "\n":
                return True
            at += 1
            digits = 0
            while at < len(css) and digits < 6 and css[at] in HEX_DIGITS:
                at += 1
                digits += 1
            if digits == 0:
                at += 1
            elif at < len(css) and css[at] in WHITESPACE:
                at += 1
            continue
        at += 1
    return False


# Each byte from 0x80 stands for itself as a character of the Private Use Area, as the scanner
# reads bytes: every one is a letter of a name, and a value gives it back as that byte.
BYTE_BASE = 0xF700


def decoded_bytes(value):
    """A value as the scanner's bytes: bytes of the text as they were, escapes in UTF-8."""
    return b"".join(bytes([ord(c) - BYTE_BASE]) if BYTE_BASE + 0x80 <= ord(c) <= BYTE_BASE + 0xFF
                    else c.encode("utf-8") for c in value)


class Text:
    """A text as its bytes, and the text tinycss2 is given (after the input stream's rules), with
    the way back from the latter to the former."""

    def __init__(self, data):
        self.data = data
        chars = "".join(chr(byte) if byte < 0x80 else chr(BYTE_BASE + byte) for byte in data)
        # Where each character of chars begins in data: one byte each.
        self.byte_of = list(range(len(chars) + 1))
        # The text after the input stream's rules, and where each of its characters stands in
        # chars.
        css = []
        self.char_of = []
        i = 0
        while i < len(chars):
            c = chars[i]
            self.char_of.append(i)
            if c == "\r" and i + 1 < len(chars) and chars[i + 1] == "\n":
                css.append("\n")
                i += 2
                continue
            css.append({"\r": "\n", "\f": "\n", "\0": "\ufffd"}.get(c, c))
            i += 1
        self.char_of.append(len(chars))
        self.css = "".join(css)
        self.line_starts = [0] + [at + 1 for at, c in enumerate(self.css) if c == "\n"]
        # Where our lines begin in data: after LF, after CR LF, after a lone CR.
        self.data_line_starts = [0]
        for at, byte in enumerate(data):
            if byte == 0x0A or (byte == 0x0D and data[at + 1:at + 2] != b"\n"):
                self.data_line_starts.append(at + 1)

    def index(self, token):
        """Where tinycss2's token begins in css."""
        return self.line_starts[token.source_line - 1] + token.source_column - 1

    def offset(self, index):
        """Where the character of css at index stands in data."""
        return self.byte_of[self.char_of[index]]

    def place(self, offset):
        """Our (line, column) of the byte of data at offset."""
        line = bisect.bisect_right(self.data_line_starts, offset)
        return line, offset - self.data_line_starts[line - 1] + 1


def significant(values):
    return [value for value in values if value.type != "whitespace"]


class Finder:
    """The links of a text, by where their values begin in its css."""

    def __init__(self, text):
        self.text = text
        self.found = {}

    def add(self, construct, index, value):
        # A URL that an @import names is found first, and only as that.
        self.found.setdefault(index, (construct, value))

    def url_token(self, token, construct="url"):
        # The value begins after "url(" (its name may hold escapes, none of them a "(") and the
        # blanks after it.
        at = self.text.css.index("(", self.text.index(token)) + 1
        while at < len(self.text.css) and self.text.css[at] in WHITESPACE:
            at += 1
        if not bad_url(self.text.css, at):
            self.add(construct, at, token.value)

    def string(self, token, construct):
        self.add(construct, self.text.index(token) + 1, token.value)

    def walk(self, values):
        """Every link of the component values, at any depth."""
        for value in values:
            if value.type == "url":
                self.url_token(value)
            elif value.type == "function":
                arguments = significant(value.arguments)
                if value.lower_name in ("url", "src"):
                    if arguments and arguments[0].type == "string":
                        self.string(arguments[0], value.lower_name)
                elif value.lower_name in ("image-set", "-webkit-image-set"):
                    for argument in value.arguments:
                        if argument.type == "string":
                            self.string(argument, "image-set")
                self.walk(value.arguments)
            elif value.type in ("() block", "[] block", "{} block"):
                self.walk(value.content)

    def imports(self):
        """The URL of every @import among the rules of a stylesheet: the first thing after its
        name, a string, a url token or the string of url("...")."""
        for rule in tinycss2.parse_stylesheet(self.text.css, skip_comments=True,
                                              skip_whitespace=True):
            if rule.type != "at-rule" or rule.lower_at_keyword != "import":
                continue
            first = significant(rule.prelude)[:1]
            if not first:
                continue
            if first[0].type == "string":
                self.string(first[0], "@import")
            elif first[0].type == "url":
                self.url_token(first[0], "@import")
            elif first[0].type == "function" and first[0].lower_name == "url":
                arguments = significant(first[0].arguments)
                if arguments and arguments[0].type == "string":
                    self.string(arguments[0], "@import")

    def links(self, stylesheet):
        """(construct, offset in the text's bytes, value as the scanner's bytes) of each link,
        in order."""
        if stylesheet:
            self.imports()
        self.walk(tinycss2.parse_component_value_list(self.text.css, skip_comments=True))
        for index in sorted(self.found):
            construct, value = self.found[index]
            yield construct, self.text.offset(index), decoded_bytes(value)


def links_of(data, stylesheet):
    """The links of CSS given as bytes: (construct, line, column, offset, value)."""
    text = Text(data)
    for construct, offset, value in Finder(text).links(stylesheet):
        line, column = text.place(offset)
        yield construct, line, column, offset, value


def main():
    with open(sys.argv[1], encoding="utf-8") as listing:
        paths = listing.read().splitlines()
    out = []
    for number, path in enumerate(paths):
        with open(path, "rb") as file:
            data = file.read()
        for construct, line, column, _, value in links_of(data, not path.endswith(".decl")):
            out.append("%d\t%s\t%d\t%d\t%s\n" % (number, construct, line, column, value.hex()))
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
