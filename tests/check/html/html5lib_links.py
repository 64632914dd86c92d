#!/usr/bin/python3
"""The link values of HTML pages, and what a fragment may name in them, as html5lib's tokenizer
finds them: the reference that the HTML link and anchor scanners are held against.

    /usr/bin/python3 html5lib_links.py [--css] LIST

LIST names one page a line. For every link value the output has one line:

    <page number, from 0> TAB link TAB <line> TAB <element> <attribute> TAB <decoded value in hex>

<line> is the line of the value's first byte (of the byte after the name, for an attribute without
a value; of the candidate's first byte, for a srcset candidate). Lines end at LF, CR LF and a lone
CR. For every anchor (the id of an element of any namespace, the name of an HTML a element; not
when it is empty, as an empty fragment names the page itself) the output has one line:

    <page number, from 0> TAB anchor TAB <decoded value in hex>

With --css, the CSS of the pages is read too, by tinycss2 (../css/tinycss2_links.py): the text of
every HTML style element as a stylesheet, and the value of every style attribute (of any element)
as declarations; each of their links is a link of the page, with the element and attribute
"style" and its construct (url, @import...) for a style element, and "" and "style" for a style
attribute.

The exit status is 3 when html5lib (or, with --css, tinycss2) is not installed.

html5lib's tokenizer is independent of ours, but it does not switch into script data, raw text,
RCDATA or plain text, nor into CDATA sections: its tree builder does. The ContentModel below does
it here, by the same rules as the scanner's HtmlContentModel (and with its limits: no HTML
elements are kept, names compare by their first 32 bytes, 256 open foreign elements at most).
The link attributes and the srcset parsing are written here afresh from the standard.
"""

import bisect
import collections
import os
import re
import sys

try:
    from html5lib._inputstream import HTMLUnicodeInputStream
    from html5lib._tokenizer import HTMLTokenizer
    from html5lib.constants import EOF, namespaces, tokenTypes
except ImportError:
    print("html5lib is missing: install python3-html5lib", file=sys.stderr)
    sys.exit(3)

css_links = None  # tinycss2_links, imported with --css

LINK_ATTRIBUTES = {
    "a": ["href"], "area": ["href"], "link": ["href"], "base": ["href"],
    "img": ["src", "srcset", "longdesc"], "script": ["src"], "iframe": ["src"],
    "frame": ["src"], "embed": ["src"], "source": ["src", "srcset"], "track": ["src"],
    "input": ["src"], "audio": ["src"], "video": ["src", "poster"],
    "body": ["background"], "table": ["background"], "tr": ["background"],
    "td": ["background"], "th": ["background"], "object": ["data"],
    "blockquote": ["cite"], "q": ["cite"], "del": ["cite"], "ins": ["cite"],
}
# SVG 2's href, or else SVG 1.1's xlink:href, which the first overrides.
SVG_LINK_ATTRIBUTES = {name: ["href", "xlink:href"]
                       for name in ("a", "feimage", "image", "script", "use")}

BREAK_OUT = set(
    "b big blockquote body br center code dd div dl dt em embed h1 h2 h3 h4 h5 h6 head hr i img "
    "li listing menu meta nobr ol p pre ruby s small span strong strike sub sup table tt u ul "
    "var".split())
# noscript is not among them: its content is markup, as with scripting off.
TEXT_AFTER = {"script": "script", "style": "rawtext", "xmp": "rawtext", "iframe": "rawtext",
              "noembed": "rawtext", "noframes": "rawtext",
              "title": "rcdata", "textarea": "rcdata", "plaintext": "plaintext"}
NAME_LIMIT = 32
DEPTH_LIMIT = 256
ENCODING_LIMIT = 64


def name_key(name):
    raw = name.encode("utf-8", "surrogateescape")
    return raw[:NAME_LIMIT], len(raw) > NAME_LIMIT


class ContentModel:
    """The tree builder's switches, for ordinary body content."""

    def __init__(self):
        self.open = []  # (name key, namespace, kind) of the open elements of foreign content
        self.unnamed = 0

    def in_foreign_content(self):
        return bool(self.open)

    def classify(self, name):
        """(element, namespace, rules) of a start tag."""
        if self.open:
            kind = "foreign" if self.unnamed else self.open[-1][2]
            if not (kind == "html-point"
                    or (kind == "math-text-point" and name not in ("mglyph", "malignmark"))
                    or (kind == "annotation-xml" and name == "svg")):
                if name in BREAK_OUT:
                    return name, "html", "break-out"
                return name, self.open[-1][1], "foreign"
        if name in ("svg", "math"):
            return name, name, "html"
        return ("img" if name == "image" else name), "html", "html"

    def open_tag(self, name, space, rules, self_closing, attributes):
        """Opens what the start tag opens; answers the kind of text that follows."""
        if rules == "foreign" and name == "font" and (
                {"color", "face", "size"} & set(attributes)):
            rules = "break-out"
        if rules == "break-out":
            self.pop_to_integration_point()
            rules, space = "html", "html"
        if rules == "html":
            if space == "html":
                return TEXT_AFTER.get(name, "data")
            if not self_closing:
                self.push(name, space, "foreign")
            return "data"
        if not self_closing:
            kind = "foreign"
            if space == "svg" and name in ("foreignobject", "desc", "title"):
                kind = "html-point"
            elif space == "math" and name in ("mi", "mo", "mn", "ms", "mtext"):
                kind = "math-text-point"
            elif space == "math" and name == "annotation-xml":
                encoding = attributes.get("encoding", "")
                html = (len(encoding.encode("utf-8", "surrogateescape")) <= ENCODING_LIMIT
                        and encoding.lower() in ("text/html", "application/xhtml+xml"))
                kind = "html-point" if html else "annotation-xml"
            self.push(name, space, kind)
        return "data"

    def close_tag(self, name):
        if not self.open:
            return
        if name in ("p", "br"):
            self.pop_to_integration_point()
            return
        if self.unnamed:
            self.unnamed -= 1
            return
        key = name_key(name)
        for at in range(len(self.open) - 1, -1, -1):
            if self.open[at][0] == key:
                del self.open[at:]
                return
            if self.open[at][2] in ("html-point", "math-text-point"):
                return
        self.open.clear()

    def push(self, name, space, kind):
        if len(self.open) < DEPTH_LIMIT:
            self.open.append((name_key(name), space, kind))
        else:
            self.unnamed += 1

    def pop_to_integration_point(self):
        self.unnamed = 0
        while self.open and self.open[-1][2] not in ("html-point", "math-text-point"):
            self.open.pop()


class Element:
    def __init__(self, namespace):
        self.namespace = namespace


class TreeForCdata:
    """What html5lib's tokenizer asks its parser before it opens a CDATA section."""

    defaultNamespace = namespaces["html"]

    def __init__(self, model):
        self.model = model

    @property
    def openElements(self):
        foreign = self.model.in_foreign_content()
        return [Element(namespaces["svg"] if foreign else namespaces["html"])]


class ParserForCdata:
    def __init__(self, model):
        self.tree = TreeForCdata(model)


class CountingStream(HTMLUnicodeInputStream):
    """The input stream, which also tells the offset of its position in the text with CR LF and
    CR made LF."""

    def reset(self):
        super().reset()
        self.chunk_start = 0

    def readChunk(self, chunkSize=None):
        self.chunk_start += self.chunkSize
        return super().readChunk(chunkSize)

    def unget(self, char):
        if char is not EOF and self.chunkOffset == 0:
            self.chunk_start -= 1  # the character goes in front of the chunk
        super().unget(char)

    def offset(self):
        return self.chunk_start + self.chunkOffset


class Attribute:
    def __init__(self):
        self.name = None
        self.name_end = None
        self.value_start = None
        self.references = []  # (decoded start, raw start, decoded end, raw end) of each


class PlacingTokenizer(HTMLTokenizer):
    """html5lib's tokenizer, noting where the names and values of a start tag's attributes
    stand."""

    def __init__(self, text, model):
        super().__init__(text, parser=ParserForCdata(model))
        self.stream = CountingStream(text)
        self.attributes = []
        self.attributes_of = None
        self.value_states = (self.attributeValueDoubleQuotedState,
                             self.attributeValueSingleQuotedState,
                             self.attributeValueUnQuotedState)

    def tokens(self):
        self.tokenQueue = collections.deque()
        while True:
            state = self.state
            token = self.currentToken
            listed = (token is not None and token.get("type") == tokenTypes["StartTag"]
                      and isinstance(token["data"], list))
            # Kept before the call: emitting the tag makes its list of attributes a dict.
            attributes = token["data"] if listed else None
            before = self.stream.offset()
            going = state()
            if listed:
                self.note(token, attributes, state, before)
            while self.tokenQueue:
                yield self.tokenQueue.popleft()
            self.stream.errors.clear()
            if not going:
                return

    def note(self, token, attributes, state, before):
        if self.attributes_of is not token:
            self.attributes_of = token
            self.attributes = []
        while len(self.attributes) < len(attributes):
            self.attributes.append(Attribute())
        if not self.attributes:
            return
        last = self.attributes[-1]
        if state == self.attributeNameState and self.state != self.attributeNameState:
            last.name = attributes[-1][0]
            last.name_end = self.stream.offset() - 1
        if state == self.beforeAttributeValueState and self.state in self.value_states:
            quoted = self.state != self.attributeValueUnQuotedState
            last.value_start = before + (1 if quoted else 0)

    def processEntityInAttribute(self, allowedChar):
        raw_start = self.stream.offset() - 1
        decoded_start = len(self.currentToken["data"][-1][1])
        super().processEntityInAttribute(allowedChar)
        if self.attributes_of is not self.currentToken:
            return  # an end tag's
        self.attributes[-1].references.append(
            (decoded_start, raw_start, len(self.currentToken["data"][-1][1]),
             self.stream.offset()))


def srcset_urls(value):
    """(start, end) of each candidate URL by the standard's rules for parsing a srcset
    attribute."""
    whitespace = "\t\n\f\r "
    urls = []
    position = 0
    while True:
        while position < len(value) and (value[position] in whitespace
                                         or value[position] == ","):
            position += 1
        if position >= len(value):
            return urls
        start = position
        while position < len(value) and value[position] not in whitespace:
            position += 1
        end = position
        descriptors = []
        if value[end - 1] == ",":
            while value[end - 1] == ",":
                end -= 1
        else:
            while position < len(value) and value[position] in whitespace:
                position += 1
            current = ""
            state = "in descriptor"
            while True:
                c = value[position] if position < len(value) else None
                if state == "in descriptor":
                    if c is not None and c in whitespace:
                        if current:
                            descriptors.append(current)
                        current = ""
                        state = "after descriptor"
                    elif c == ",":
                        position += 1
                        if current:
                            descriptors.append(current)
                        break
                    elif c == "(":
                        current += c
                        state = "in parens"
                    elif c is None:
                        if current:
                            descriptors.append(current)
                        break
                    else:
                        current += c
                elif state == "in parens":
                    if c == ")":
                        current += c
                        state = "in descriptor"
                    elif c is None:
                        descriptors.append(current)
                        break
                    else:
                        current += c
                else:
                    if c is not None and c in whitespace:
                        pass
                    elif c is None:
                        break
                    else:
                        state = "in descriptor"
                        position -= 1
                position += 1
        if valid_descriptors(descriptors):
            urls.append((start, end))


ASCII_WHITESPACE = "\t\n\f\r "


def refresh_url(content):
    """(start, end) of the URL of a declarative refresh by the standard's steps, or None when it
    refreshes the page itself or is no refresh; blanks and controls at the URL's end left out."""
    position = 0

    def skip_whitespace(at):
        while at < len(content) and content[at] in ASCII_WHITESPACE:
            at += 1
        return at

    def at_letter(at, letter):
        return at < len(content) and content[at].lower() == letter

    position = skip_whitespace(position)
    start = position
    while position < len(content) and content[position] in "0123456789":
        position += 1
    if position == start and not at_letter(position, "."):
        return None
    while position < len(content) and content[position] in "0123456789.":
        position += 1
    if position < len(content):
        if content[position] not in ";," + ASCII_WHITESPACE:
            return None
        position = skip_whitespace(position)
        if position < len(content) and content[position] in ";,":
            position += 1
        position = skip_whitespace(position)
    if position >= len(content):
        return None
    url_start = position
    quote = None
    skip_quotes = True
    if at_letter(position, "u"):
        skip_quotes = False
        position += 1
        if at_letter(position, "r"):
            position += 1
            if at_letter(position, "l"):
                position = skip_whitespace(position + 1)
                if position < len(content) and content[position] == "=":
                    position = skip_whitespace(position + 1)
                    skip_quotes = True
    if skip_quotes:
        if position < len(content) and content[position] in "'\"":
            quote = content[position]
            position += 1
        url_start = position
    url = content[url_start:]
    if quote is not None and quote in url:
        url = url[:url.index(quote)]
    url = url.rstrip("".join(chr(code) for code in range(0x21)))
    if not url:
        return None
    return url_start, url_start + len(url)


def is_integer(text):
    return text != "" and all(c in "0123456789" for c in text)


def is_float(text):
    return re.fullmatch(r"-?([0-9]+|[0-9]*\.[0-9]+)([eE][-+]?[0-9]+)?", text) is not None


def valid_descriptors(descriptors):
    width = density = height = False
    for descriptor in descriptors:
        number, last = descriptor[:-1], descriptor[-1]
        if last == "w":
            if width or density or not is_integer(number) or int(number) == 0:
                return False
            width = True
        elif last == "x":
            if width or density or height or not is_float(number) or float(number) < 0:
                return False
            density = True
        elif last == "h":
            if height or density or not is_integer(number) or int(number) == 0:
                return False
            height = True
        else:
            return False
    return width or not height


def raw_offset(attribute, index):
    """The offset in the text of what gave the decoded value's character at index."""
    decoded, raw = 0, attribute.value_start
    for decoded_start, raw_start, decoded_end, raw_end in attribute.references:
        if index < decoded_start:
            break
        if index < decoded_end:
            return raw_start
        decoded, raw = decoded_end, raw_end
    return raw + index - decoded


def anchor_attributes(element, space):
    """The attributes of a start tag whose value a fragment finds: the standard looks for an element
    whose id it is, and then for an a element whose name it is."""
    return ["id", "name"] if (element, space) == ("a", "html") else ["id"]


def style_attribute_links(value, place, line_of):
    """The CSS links of a style attribute whose decoded value is value, at its place."""
    data = value.encode("utf-8", "surrogateescape")
    # The character of value that each byte of data belongs to.
    char_of_byte = []
    for index, c in enumerate(value):
        char_of_byte.extend([index] * len(c.encode("utf-8", "surrogateescape")))
    char_of_byte.append(len(value))
    for _, _, _, offset, decoded in css_links.links_of(data, False):
        yield line_of(raw_offset(place, char_of_byte[offset])), "", "style", decoded


def readings(data, css=False):
    """(links, anchors) of the page."""
    text = data.decode("utf-8", "surrogateescape")
    normal = text.replace("\r\n", "\n").replace("\r", "\n")
    line_ends = [at for at, c in enumerate(normal) if c == "\n"]

    def line_of(offset):
        return bisect.bisect_left(line_ends, offset) + 1

    model = ContentModel()
    tokenizer = PlacingTokenizer(text, model)
    text_states = {"script": tokenizer.scriptDataState, "rawtext": tokenizer.rawtextState,
                   "rcdata": tokenizer.rcdataState, "plaintext": tokenizer.plaintextState}
    found = []
    anchors = []
    style_text = None  # the text of the style element being read, and the line it begins on

    def end_style_text():
        text, first_line = style_text
        for construct, line, _, _, value in css_links.links_of(
                "".join(text).encode("utf-8", "surrogateescape"), True):
            found.append((first_line + line - 1, "style", construct, value))

    for token in tokenizer.tokens():
        if style_text is not None:
            if token["type"] in (tokenTypes["Characters"], tokenTypes["SpaceCharacters"]):
                style_text[0].append(token["data"])
                continue
            if token["type"] == tokenTypes["ParseError"]:
                continue  # a NUL in the text, say
            end_style_text()
            style_text = None
        if token["type"] == tokenTypes["EndTag"]:
            model.close_tag(token["name"])
            continue
        if token["type"] != tokenTypes["StartTag"]:
            continue
        name = token["name"]
        element, space, rules = model.classify(name)
        attributes = token["data"]
        if tokenizer.attributes_of is not token:
            tokenizer.attributes = []
        if (element, space) == ("meta", "html") and \
                attributes.get("http-equiv", "").lower() == "refresh" and "content" in attributes:
            place = next(a for a in tokenizer.attributes if a.name == "content")
            url = refresh_url(attributes["content"])
            if url is not None and place.value_start is not None:
                found.append((line_of(raw_offset(place, url[0])), "meta", "content",
                              attributes["content"][url[0]:url[1]]))
        table = {"html": LINK_ATTRIBUTES, "svg": SVG_LINK_ATTRIBUTES}.get(space, {})
        for attribute in table.get(element, []):
            if attribute not in attributes:
                continue
            if space == "svg" and attribute == "xlink:href" and "href" in attributes:
                continue
            value = attributes[attribute]
            place = next(a for a in tokenizer.attributes if a.name == attribute)
            if attribute == "srcset":
                for start, end in srcset_urls(value):
                    found.append((line_of(raw_offset(place, start)), element, attribute,
                                  value[start:end]))
            elif place.value_start is None:
                found.append((line_of(place.name_end), element, attribute, value))
            else:
                found.append((line_of(place.value_start), element, attribute, value))
        if css and "style" in attributes:
            place = next(a for a in tokenizer.attributes if a.name == "style")
            if place.value_start is not None:
                found.extend(style_attribute_links(attributes["style"], place, line_of))
        anchors.extend(attributes[attribute] for attribute in anchor_attributes(element, space)
                       if attributes.get(attribute))
        text_after = model.open_tag(name, space, rules, token["selfClosing"], attributes)
        if text_after != "data":
            tokenizer.state = text_states[text_after]
            if css and (element, space) == ("style", "html"):
                style_text = ([], line_of(tokenizer.stream.offset()))
    if style_text is not None:
        end_style_text()
    return found, anchors


def hex_of(value):
    if isinstance(value, bytes):
        return value.hex()
    return value.encode("utf-8", "surrogateescape").hex()


def main():
    global css_links
    css = sys.argv[1] == "--css"
    if css:
        sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "css"))
        import tinycss2_links as css_links
    with open(sys.argv[-1], encoding="utf-8") as listing:
        pages = listing.read().splitlines()
    out = []
    for number, page in enumerate(pages):
        with open(page, "rb") as file:
            data = file.read()
        links, anchors = readings(data, css)
        for line, element, attribute, value in links:
            out.append("%d\tlink\t%d\t%s %s\t%s\n" % (
                number, line, element, attribute, hex_of(value)))
        for anchor in anchors:
            out.append("%d\tanchor\t%s\n" % (number, hex_of(anchor)))
    sys.stdout.write("".join(out))


if __name__ == "__main__":
    main()
