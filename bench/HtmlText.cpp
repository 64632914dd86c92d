#include "HtmlText.h"

#include <array>

namespace zarvelingtop::bench {

namespace {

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
    return Marker::Href;
}

std::vector<std::string> HtmlText::HeadStart() const {
    return {"<!DOCTYPE html>", "<html lang=\"nl\">", "<head>", "<meta charset=\"utf-8\">",
            "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"};
}

std::vector<std::string> HtmlText::HeadEnd() {
    return {"<title>" + Words(3) + "</title>", "</head>", "<body class=\"page\" id=\"top\">"};
}

std::vector<std::string> HtmlText::DocumentEnd() const {
    return {"</body>", "</html>"};
}

std::string HtmlText::FillerLine() {
    switch (random_.Below(8)) {
        case 0:
            return "<div class=\"block " + std::string(kClasses[random_.Below(kClasses.size())]) +
                   "\" id=\"b" + Number(1000) + "\">";
        case 1:
            return "</div>";
        case 2:
            return "<h2 class=\"title\" id=\"h" + Number(100) + "\">" + Words(3) + "</h2>";
        case 3:
            return "<li class=\"item\"><span class=\"label\">" + Words(1) + "</span> " + Words(4) +
                   "</li>";
        case 4:
            return "<td class=\"cell\" data-col=\"" + Number(12) + "\">" + Words(2) + "</td>";
        case 5:
            return "<p class=\"" + std::string(kClasses[random_.Below(kClasses.size())]) + "\">" +
                   Words(5 + random_.Below(6));
        default:
            return Words(6 + random_.Below(8)) + (random_.Percent(30) ? "</p>" : "");
    }
}

std::string HtmlText::LinkLine(LinkKind kind, std::string_view target) {
    const std::string to(target);
    switch (kind) {
        case LinkKind::Stylesheet:
            return "<link rel=\"stylesheet\" href=\"" + to + "\" type=\"text/css\">";
        case LinkKind::Page:
            if (random_.Percent(25)) {
                return "<p class=\"text\">" + Words(4) + " <a href=\"" + to + "#s" + Number(9) +
                       "\">" + Words(2) + "</a> " + Words(3) + "</p>";
            }
            return "<li class=\"nav-item\"><a href=\"" + to + "\" class=\"nav-link\" title=\"" +
                   Words(2) + "\">" + Words(2) + "</a></li>";
        case LinkKind::Image:
            return "<img src=\"" + to + "\" alt=\"" + Words(2) +
                   "\" class=\"photo\" width=\"320\" height=\"240\">";
        case LinkKind::Tile:
            return "<td class=\"tile\" background=\"" + to + "\">&nbsp;</td>";
    }
    return {};
}

std::string HtmlText::ElsewhereLine() {
    switch (random_.Below(3)) {
        case 0:
            return "<a href=\"http://www.example.org/" + std::string(kWords[random_.Below(14)]) +
                   ".html\" class=\"external\" rel=\"noopener\">" + Words(2) + "</a>";
        case 1:
            return "<p class=\"contact\">Mail <a href=\"mailto:info@example.org\">info</a></p>";
        default:
            return "<a href=\"#top\" class=\"to-top\">naar boven</a>";
    }
}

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

std::string HtmlText::Number(std::size_t bound) {
    return std::to_string(random_.Below(bound));
}

}  // namespace zarvelingtop::bench
