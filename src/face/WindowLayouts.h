#pragma once

#include <string_view>

// Where the controls of the windows stand as designed, in pixels of their parent's client area,
// and the captions and font heights of the Info window's labels until the window fills them:
// once for every face, which makes its own controls there.
namespace face {

struct Place {
    int left;
    int top;
    int width;
    int height;
};

struct ClientSize {
    int width;
    int height;
};

// The place of a control in a panel, in the panel's own parent.
constexpr Place InPanel(const Place& panel, const Place& place) {
    return {panel.left + place.left, panel.top + place.top, place.width, place.height};
}

// The main window: three raised panels, from top to bottom.
inline constexpr ClientSize kMainClient = {361, 123};
inline constexpr Place kPnlKnoppenBalk = {0, 0, 361, 30};
inline constexpr Place kPnlZarvelingtop = {0, 30, 361, 63};
inline constexpr Place kPnlStatusBalk = {0, 93, 361, 30};
// The tool bar in pnlKnoppenBalk, the label and the field in pnlZarvelingtop, the status bar in
// pnlStatusBalk.
inline constexpr Place kTbarZarvelingtop = {1, 1, 359, 28};
inline constexpr Place kLblBestandOpenen = {15, 12, 291, 13};
inline constexpr Place kEdtBestandOpenen = {15, 27, 334, 21};
inline constexpr Place kSbarZarvelingtop = {1, 1, 359, 28};

// Help.
inline constexpr ClientSize kHelpClient = {457, 207};
inline constexpr Place kLblHelp = {12, 12, 142, 13};
inline constexpr Place kMmHelp = {12, 30, 432, 163};
inline constexpr Place kHelpSluiten = {369, 3, 75, 25};

// Info: two etched panels of centred labels above the close button.
inline constexpr ClientSize kInfoClient = {184, 239};
inline constexpr Place kPnlProgramma = {6, 9, 171, 61};
inline constexpr Place kPnlCopyRight = {6, 75, 171, 123};
inline constexpr Place kInfoSluiten = {45, 204, 99, 27};

struct InfoLabel {
    std::string_view name;
    Place place;  // in its panel
    std::string_view caption;
    int fontHeight;
    bool bold;
};
// In pnlProgramma.
inline constexpr InfoLabel kLblProgrammaNaam = {
    "lblProgrammaNaam", {8, 6, 150, 15}, "Programma naam", 11, true};
inline constexpr InfoLabel kLblVersieNummer = {
    "lblVersieNummer", {8, 22, 150, 15}, "Versie nummer", 11, false};
inline constexpr InfoLabel kLblVersieDatum = {
    "lblVersieDatum", {8, 38, 150, 16}, "Versie datum", 11, false};
// In pnlCopyRight; the brand word's font is the design's Garamond, in italics.
inline constexpr InfoLabel kLblCopyRight = {
    "lblCopyRight", {8, 9, 150, 15}, "Inlichtingen bij :", 11, true};
inline constexpr InfoLabel kLblNaam = {"lblNaam", {8, 25, 150, 16}, "Naam", 12, false};
inline constexpr InfoLabel kLblAdres = {"lblAdres", {8, 39, 150, 15}, "Adres", 11, false};
inline constexpr InfoLabel kLblWoonplaats = {
    "lblWoonplaats", {8, 54, 150, 16}, "Postcode  Woonplaats", 11, false};
inline constexpr InfoLabel kLblTelefoon = {"lblTelefoon", {8, 69, 150, 16}, "Telefoon", 11, false};
inline constexpr InfoLabel kLblSoftware = {"lblSoftware", {8, 125, 155, 36}, "Drovanta", 37, false};

}  // namespace face
