#pragma once

#include <array>
#include <string_view>

// The texts the windows show, once for every face, exactly as the user sees them (UTF-8).
namespace face {

// The main window's caption and every message box's.
inline constexpr std::string_view kApplicationTitle = "Zarvelingtop";
inline constexpr std::string_view kFieldLabelCaption =
    "Geef de directorie op waar vandaan begonnen moet worden :";

inline constexpr std::string_view kOpenDialogTitle = "Klik op een HTML bestand";
// The check reads pages ending in .htm and .html alike; each face joins the patterns as its
// dialog wants them.
inline constexpr std::string_view kOpenDialogFilterName = "HTML bestanden";
inline constexpr std::array<std::string_view, 2> kOpenDialogPatterns = {"*.htm", "*.html"};

// The button that closes the Help and the Info window.
inline constexpr std::string_view kCloseCaption = "Sluiten";

inline constexpr std::string_view kHelpCaption = "Help";
inline constexpr std::string_view kHelpLabelCaption = "Uitleg bij dit programma :";
inline constexpr std::array<std::string_view, 9> kHelpLines = {
    "Met dit programma kunnen in HTMLbestanden gecontroleerd worden of de verwijzingen",
    "naar andere bestanden juist zijn.",
    "   - Kies onder de knop \"Openen\" voor een directorie waarin een HTMLbestand staat;",
    "   - Kies dan voor \"Uitvoeren\";",
    "   - In de startdirectorie wordt het bestand \"NotZarvelingtop.txt\" geplaatst, hierin staan",
    "     eventuele afwijkingen;",
    "   - De volgende tags worden gecontroleerd: \"HREF\", \"SRC\" en \"BACKGROUND\".",
    "",
    "Via e-mail kunnen problemen, wensen en maar ook goedkeuring dergelijke geuit worden.",
};

inline constexpr std::string_view kInfoCaption = "Informatie";

}  // namespace face
