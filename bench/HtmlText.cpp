/*
 * Builds the lines of the test pages, drawing words, class names and numbers from the caller's
 * random stream. A page takes HeadStart, a stylesheet link from LinkLine, HeadEnd, then filler and
 * link lines, and last DocumentEnd. Every draw moves the shared stream on, so an added, dropped or
 * reordered draw changes what is drawn after it. The head makes 5 + 1 + 3 lines and the end 2,
 * which kHeadLines and kEndLines in Corpus.cpp count on.
 */
#include "HtmlText.h"

#include <array>

namespace zarvelingtop::bench {

namespace {

// The order matters as well as the words: ElsewhereLine takes its path from the first 14, de to
// over, and a draw is an index into this table.
constexpr std::array<std::string_view, 48> kWords = {
    "de",        "het",        "een",     "van",         "en",         "in",     "op",
    "met",       "voor",       "niet",    "zijn",        "worden",     "naar",   "over",
    "bestand",   "pagina",     "map",     "verwijzing",  "afbeelding", "tabel",  "overzicht",
    "gemeente",  "vereniging", "nieuws",  "agenda",      "contact",    "route",  "kosten",
    "leden",     "bestuur",    "verslag", "vergadering", "zomer",      "winter", "fiets",
    "water",     "molen",      "kerk",    "school",      "markt",      "haven",  "dijk",
    "Zarveling", "Drenthe",    "Utrecht", "maandag",     "zaterdag",   "2024",
};

constexpr std::array<std::string_view, 8> kClasses = {
    "text", "intro", "lead", "note", "muted", "col-md-6", "card-body", "small",
};

}  // namespace

Marker MarkerOf(LinkKind kind) {
    switch (kind) {
        case LinkKind::Stylesheet:
        case LinkKind::Page:
            return Marker::Href;
        case LinkKind::Image:
            return Marker::Src;
        case LinkKind::Tile:
            return Marker::Background;
    }
    // Reached only by a value that is no enumerator; with no default above, compilers can warn
    // when a kind is added without a case.
    return Marker::Href;
}

std::vector<std::string> HtmlText::HeadStart() const {
    return {"<!DOCTYPE html>", "<html lang=\"nl\">", "<head>", "<meta charset=\"utf-8\">",
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"};
}

std::vector<std::string> HtmlText::HeadEnd() {
    // The site corpus links to the id inhoud by fragment, so the two must change together.
    return {"<title>" + Words(3) + "</title>", "</head>", "<body class=\"page\" id=\"inhoud\">"};
}

std::vector<std::string> HtmlText::DocumentEnd() const {
    return {"</body>", "</html>"};
}

// A roll of 0 to 5 picks one form of markup each, and 6 or 7 running words. Lines are drawn
// independently, so opening and closing tags need not balance. Each must stay under kLongestLine,
// the room that FillSizedPage keeps free.
std::string HtmlText::FillerLine() {
    switch (random_.Below(8)) {
        case 0: {
            const std::string style = ClassName();
            return "<div class=\"block " + style + "\" id=\"b" + Number(1000) + "\">";
        }
        case 1:
            return "</div>";
        case 2: {
            const std::string id = Number(100);
            return "<h2 class=\"title\" id=\"h" + id + "\">" + Words(3) + "</h2>";
        }
        case 3: {
            const std::string label = Words(1);
            return "<li class=\"item\"><span class=\"label\">" + label + "</span> " + Words(4) +
                   "</li>";
        }
        case 4: {
            const std::string column = Number(12);
            return "<td class=\"cell\" data-col=\"" + column + "\">" + Words(2) + "</td>";
        }
        case 5: {
            const std::string style = ClassName();
            return "<p class=\"" + style + "\">" + Words(5 + random_.Below(6));
        }
        default: {
            // From 6 to 13 words: at the longest, 13 words of 11 letters with 12 spaces come to
            // 155 bytes.
            const std::string words = Words(6 + random_.Below(8));
            return words + (random_.Percent(30) ? "</p>" : "");
        }
    }
}

std::string HtmlText::LinkLine(LinkKind kind, std::string_view target) {
    const std::string to(target);
    switch (kind) {
        case LinkKind::Stylesheet:
            return "<link rel=\"stylesheet\" href=\"" + to + "\" type=\"text/css\">";
        case LinkKind::Page:
            if (random_.Percent(25)) {
                const std::string fragment = "s" + Number(9);
                return PageLinkLine(target, fragment);
            }
            return PageLinkLine(target, {});
        case LinkKind::Image:
            return "<img src=\"" + to + "\" alt=\"" + Words(2) +
                   "\" class=\"photo\" width=\"320\" height=\"240\">";
        case LinkKind::Tile:
            return "<td class=\"tile\" background=\"" + to + "\">&nbsp;</td>";
    }
    return {};
}

std::string HtmlText::PageLinkLine(std::string_view target, std::string_view fragment) {
    const std::string to(target);
    if (!fragment.empty()) {
        // Drawn in reading order, 9 words in all, where the list item below takes 4; the choice of
        // form thus also decides how far the stream moves.
        const std::string before = Words(4);
        const std::string text = Words(2);
        const std::string after = Words(3);
        return "<p class=\"text\">" + before + " <a href=\"" + to + "#" + std::string(fragment) +
               "\">" + text + "</a> " + after + "</p>";
    }
    const std::string title = Words(2);
    const std::string text = Words(2);
    return "<li class=\"nav-item\"><a href=\"" + to + "\" class=\"nav-link\" title=\"" + title +
           "\">" + text + "</a></li>";
}

std::string HtmlText::ElsewhereLine() {
    switch (random_.Below(3)) {
        case 0: {
            const std::string_view path = kWords[random_.Below(14)];
            return "<a href=\"http://www.example.org/" + std::string(path) +
                   ".html\" class=\"external\" rel=\"noopener\">" + Words(2) + "</a>";
        }
        case 1:
            return "<p class=\"contact\">Mail <a href=\"mailto:info@example.org\">info</a></p>";
        default:
            return "<a href=\"#top\" class=\"to-top\">naar boven</a>";
    }
}

// Draws one number per word and puts a space before each word but the first; a count of 0 gives an
// empty string and leaves the stream alone.
std::string HtmlText::Words(std::size_t count) {
    std::string words;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            words += ' ';
        }
        words += kWords[random_.Below(kWords.size())];
    }
    return words;
}

std::string HtmlText::ClassName() {
    return std::string(kClasses[random_.Below(kClasses.size())]);
}

std::string HtmlText::Number(std::size_t bound) {
    return std::to_string(random_.Below(bound));
}

}  // namespace zarvelingtop::bench
