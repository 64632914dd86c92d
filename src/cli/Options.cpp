/*
 * Holds the table of the command's options and the functions that search it, print it and act on
 * it. A row joins an option's name and help to small functions that store its value in a Settings
 * object or check it, and an error comes back as a Dutch message, with nullopt for success. The
 * help is made from the same rows, so it follows the table. ServedSiteOf has to run after the
 * options are stored: it combines the texts of --site-url, --base-path and --clean-urls, and
 * relies on the checks that their rows made.
 */
#include "Options.h"

#include <algorithm>
#include <array>
#include <regex>

#include "OutputFormat.h"
#include "RunSummary.h"
#include "TerminalProgress.h"
#include "run/ExcludedValues.h"

namespace zarvelingtop::cli {

namespace {

// UsageText puts the options between this text and kUsageEnd. Neither goes through AppendWrapped,
// so their lines are broken by hand and an edit must keep them within kUsageColumns.
constexpr char kUsageStart[] =
    "Gebruik: zarvelingtop-cli [opties] DIR [PAGINA...]\n"
    "\n"
    "Controleert de lokale verwijzingen (HREF, SRC en BACKGROUND) in de\n"
    "HTMLbestanden (*.htm en *.html) van DIR, of alleen in de genoemde pagina's\n"
    "daarvan, en schrijft elke verwijzing naar een ontbrekend bestand in het rapport\n"
    "DIR/NotZarvelingtop.txt. Zonder DIR geldt de sleutel dir van het\n"
    "configuratiebestand.\n"
    "\n"
    "Opties:\n";

// The exit statuses named here are a promise to scripts, so a change to them must be made in this
// text too. Ctrl-C is signal 2, hence 128 + 2 = 130.
constexpr char kUsageEnd[] =
    "\n"
    "Een optie zonder waarde (zoals --html) zet --no-NAAM weer uit (--no-html), ook\n"
    "als het configuratiebestand haar aanzet.\n"
    "\n"
    "Afsluitstatus: 0 als niets ontbreekt, 1 als het rapport regels bevat, 2 bij een\n"
    "fout of als er geen pagina te controleren was, 128 + het signaalnummer als de\n"
    "controle door een signaal is gestopt (130 bij Ctrl-C).\n";

// The widest line of --help.
constexpr std::size_t kUsageColumns = 79;

constexpr char kUnknownFormat[] = "onbekende vorm voor ";

// How much of a pattern that is refused its message shows.
constexpr std::size_t kShownPatternBytes = 80;

// "report, gnu of json".
std::string ChoiceList(std::span<const std::string_view> choices) {
    std::string list;
    // The separator goes before an item, so the first gets none. With three choices, i = 1 gets a
    // comma, and i = 2, where i + 1 equals the size, gets " of ". An empty list gives an empty
    // string.
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) {
            list += i + 1 == choices.size() ? " of " : ", ";
        }
        list += choices[i];
    }
    return list;
}

// Tests the name before it stores anything, so after an error settings.format still has its former
// value. The answer is the message to show, or nullopt when the value is taken, as for the other
// setters and checks of the table; shownName is what the message calls the option.
std::optional<std::string> SetFormat(Settings& settings, std::string value,
                                     std::string_view shownName) {
    if (OutputFormatNamed(value) == nullptr) {
        return kUnknownFormat + std::string(shownName) + " (" + ChoiceList(kOutputFormatNames) +
               "): " + Printable(value);
    }
    settings.format = std::move(value);
    return std::nullopt;
}

using FlagSetter = void (*)(Settings& settings, bool on);
using ValueSetter = std::optional<std::string> (*)(Settings& settings, std::string value,
                                                   std::string_view shownName);
using ListOf = std::vector<std::string>& (*)(Settings& settings);
using ListCheck = std::optional<std::string> (*)(const std::string& value,
                                                 std::string_view shownName);

// The table's rows, each field given (designated initializers that leave some out are warned of).

constexpr Option Flag(std::string_view name, char letter, std::string_view help, FlagSetter set,
                      OptionKind kind = OptionKind::Flag, bool key = true) {
    // The values follow the order of Option's fields, so a field added or moved there must be
    // followed in all four of these helpers. A flag has only the on/off setter; the functions for
    // values and lists stay null.
    return {name, letter, kind, {}, help, {}, key, set, nullptr, nullptr, nullptr};
}

// The letter is 0, which means that the option has a long form only. The choices serve the help
// text alone here: a value outside them is refused by the setter, as SetFormat does, not by the
// row.
constexpr Option Value(std::string_view name, OptionKind kind, std::string_view valueName,
                       std::string_view help, ValueSetter set,
                       std::span<const std::string_view> choices = {}, bool key = true) {
    return {name, 0, kind, valueName, help, choices, key, nullptr, set, nullptr, nullptr};
}

// The list function gives the vector inside Settings that holds the option's values. A null check
// means that the row itself refuses no value, as for index and exclude-page.
constexpr Option List(std::string_view name, std::string_view valueName, std::string_view help,
                      ListOf list, ListCheck check = nullptr) {
    return {name, 0, OptionKind::List, valueName, help, {}, true, nullptr, nullptr, list, check};
}

constexpr Option FlagOrValue(std::string_view name, std::string_view valueName,
                             std::string_view help, FlagSetter setFlag, ValueSetter setValue) {
    // The only kind of row with two setters: setFlag is for the option without a value or turned
    // off, setValue for the option with one.
    return {name,    0,      OptionKind::FlagOrValue, valueName, help, {}, true, setFlag, setValue,
            nullptr, nullptr};
}

// Tests the address and throws the result away, as Settings keeps the text. ServedSiteOf reads the
// text again and uses the result without a test, so both must go on using SiteAddressOf.
std::optional<std::string> CheckSiteUrl(const std::string& value, std::string_view shownName) {
    if (SiteAddressOf(value)) {
        return std::nullopt;
    }
    return "geen geldig adres voor " + std::string(shownName) +
           " (http:// of https://, een host en een pad zonder ? of #): " + Printable(value);
}

// Read as the run reads it (see ExcludedValues), so that what it refuses is refused here, before
// anything is touched.
std::optional<std::string> CheckRegularExpression(const std::string& value,
                                                  std::string_view shownName) {
    try {
        // Built only to see whether the constructor throws; the object is dropped at once.
        const ExcludedValues pattern({value});
    } catch (const std::regex_error& error) {
        std::string why;
        // The error's code decides on the explanation between brackets; a code not named here
        // gives the message without one.
        if (error.code() == std::regex_constants::error_complexity) {
            why = " (terugverwijzingen zoals \\1 worden niet ondersteund)";
        } else if (error.code() == std::regex_constants::error_space) {
            // The same code stands for two cases, which the length in bytes tells apart: a pattern
            // over the limit is told the limit, a shorter one only that it is too large.
            why = value.size() > ExcludedValues::kLongestPattern
                      ? " (langer dan " + WithThousands(ExcludedValues::kLongestPattern) + " bytes)"
                      : " (te groot)";
        }
        // The pattern is cut before it is made printable, so the limit counts the bytes as given.
        // One of 80 bytes is shown whole, one of 81 as its first 80 and "...".
        return "geen geldige reguliere expressie voor " + std::string(shownName) + why + ": " +
               Printable(value.substr(0, kShownPatternBytes)) +
               (value.size() > kShownPatternBytes ? "..." : "");
    }
    return std::nullopt;
}

// The extensions of --clean-urls as given ("php,asp", "html, .htm"), each with its ".".
std::optional<std::string> CleanUrlExtensionsOf(std::string_view given,
                                                std::vector<std::string>& extensions,
                                                std::string_view shownName) {
    // The test is <= so that an empty piece at the end is seen too. For "php," the comma is at 3,
    // at becomes 4, which is the size, and the empty piece there is refused; for "php" at becomes
    // 4 with a size of 3 and the loop ends. An empty text is refused in the same way.
    for (std::size_t at = 0; at <= given.size();) {
        // Without a further comma find gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(given.find(',', at), given.size());
        std::string_view extension = given.substr(at, end - at);
        while (!extension.empty() && extension.front() == ' ') {
            extension.remove_prefix(1);
        }
        while (!extension.empty() && extension.back() == ' ') {
            extension.remove_suffix(1);
        }
        // One dot is taken off here and put back below, so "php" and ".php" both give ".php",
        // while a dot alone leaves nothing and is refused.
        if (extension.starts_with('.')) {
            extension.remove_prefix(1);
        }
        // The extension is put behind a path's last name, so a slash or backslash in it would turn
        // that name into a directory.
        if (extension.empty() || extension.find_first_of("/\\") != std::string_view::npos) {
            return "geen geldige extensies voor " + std::string(shownName) + ": " +
                   Printable(given);
        }
        // Pieces are added as they are read, so after an error the vector may hold those before
        // the bad one; a caller should not use it then.
        extensions.push_back('.' + std::string(extension));
        at = end + 1;
    }
    return std::nullopt;
}

// The order of the rows is the order of --help. The lambdas capture nothing, as a row holds plain
// function pointers, so all they change must be reached through Settings. The names and help texts
// are views of string literals, which last as long as the program. The rows progress and
// no-progress set the same field: the one applied last decides, and turning either off goes back
// to nullopt, neither forced on nor forced off.
const std::array kOptions = {
    Flag("quiet", 'q', "de ontbrekende verwijzingen niet ook op de standaarduitvoer tonen",
         [](Settings& s, bool on) { s.quiet = on; }),
    Flag("recursive", 'r', "ook alle onderliggende directories controleren",
         [](Settings& s, bool on) { s.options.recursive = on; }),
    Flag("html", 0,
         "elke pagina lezen als HTML, zoals een browser: elke verwijzing van elke tag, ook tussen "
         "enkele of zonder aanhalingstekens, en ook SRCSET, POSTER, DATA, CITE en LONGDESC, de URL "
         "van <meta http-equiv=\"refresh\"> en wat in <noscript> staat; <base href> geldt; een "
         "verwijzing naar een map is goed als de map een indexpagina heeft; \"..\" boven de "
         "hoofdmap van de site (DIR of --root) blijft daar, zoals een server het leest",
         [](Settings& s, bool on) {
             // Turning the flag off puts Plain back, so that --no-html can undo an html that was
             // set before.
             s.options.reading = on ? LinkReading::Html : LinkReading::Plain;
         }),
    Value("root", OptionKind::Path, "MAP",
          "de hoofdmap van de site: een verwijzing die met een enkele \"/\" begint, gaat daarvan "
          "uit (standaard de directorie DIR die wordt gecontroleerd; \"/\" is de hoofdmap van het "
          "bestandssysteem); alleen met --html",
          [](Settings& s, std::string value, std::string_view) -> std::optional<std::string> {
              // Any text is taken here; this setter does not look whether the directory exists.
              s.options.siteRoot = std::move(value);
              return std::nullopt;
          }),
    List("index", "NAAM",
         "de naam van een indexpagina (standaard index.html en index.htm); de eerste vervangt die "
         "namen, elke volgende komt erbij; alleen met --html",
         [](Settings& s) -> std::vector<std::string>& { return s.options.indexNames; }),
    List(
        "site-url", "URL",
        "het eigen adres van de site: een absolute verwijzing die ermee begint, is een "
        "verwijzing in DIR (http:, https: en // gelden als dezelfde site, met of zonder \"/\" aan "
        "het eind); het pad van het adres is het basispad, als --base-path ontbreekt; alleen met "
        "--html; mag vaker",
        [](Settings& s) -> std::vector<std::string>& { return s.siteUrls; }, CheckSiteUrl),
    Value("base-path", OptionKind::Value, "PAD",
          "het pad waaronder de site op haar host staat (bijv. /docs/): een verwijzing die met "
          "\"/\" begint, gaat na dat pad uit van de hoofdmap van de site; een die buiten dat pad "
          "valt (ook met \"..\"), is van een andere site op de host en wordt overgeslagen en "
          "geteld; alleen met --html",
          [](Settings& s, std::string value,
             std::string_view shownName) -> std::optional<std::string> {
              // Only a test: the text is stored as given, and ServedSiteOf reads it again once
              // --site-url is known too, so the order of the two options does not matter.
              if (!BasePathOf(value)) {
                  return "geen geldig pad voor " + std::string(shownName) + ": " + Printable(value);
              }
              s.basePath = std::move(value);
              return std::nullopt;
          }),
    FlagOrValue(
        "clean-urls", "EXT,EXT",
        "nette URL's, zoals GitHub Pages, Netlify en de meeste statische hosts ze bieden: een "
        "verwijzing naar een pad zonder bestand vindt PAD.html of PAD.htm (of PAD met de "
        "extensies na \"=\", in die volgorde); PAD/ en een map hebben hun indexpagina nodig; "
        "alleen met --html",
        [](Settings& s, bool on) {
            // Turning the option off drops any list of extensions given before, as nullopt takes
            // the place of the whole text.
            s.cleanUrls = on ? std::optional<std::string>("") : std::nullopt;
        },
        [](Settings& s, std::string value,
           std::string_view shownName) -> std::optional<std::string> {
            // A list for the check alone. The setting keeps the text, so a later --clean-urls
            // replaces an earlier one instead of adding to it, and a refused value leaves the
            // setting as it was.
            std::vector<std::string> extensions;
            if (auto error = CleanUrlExtensionsOf(value, extensions, shownName)) {
                return error;
            }
            s.cleanUrls = std::move(value);
            return std::nullopt;
        }),
    Flag("exact-case", 0,
         "een doel bestaat alleen als de hoofdletters en kleine letters van elke naam zijn "
         "zoals de map ze noemt, ook waar het bestandssysteem namen in elke vorm vindt (Windows): "
         "zo werkt de verwijzing ook op een server met Linux",
         [](Settings& s, bool on) { s.options.exactCase = on; }),
    Flag("css", 0,
         "ook de CSS lezen: elke url() en @import van elk .css-bestand dat een pagina noemt met "
         "<link rel=\"stylesheet\"> (elk eenmaal, en wat het importeert), van <style> en van "
         "style-attributen; een ontbrekend doel in een stylesheet wordt gemeld met het stylesheet "
         "als pagina; alleen met --html",
         [](Settings& s, bool on) { s.options.css = on; }),
    Flag("fragments", 0,
         "ook de fragmenten controleren: pagina.html#installatie is alleen goed als pagina.html "
         "een element met id=\"installatie\" (of een <a name=\"installatie\">) heeft; #top en "
         "een leeg fragment zijn altijd goed; alleen HTMLpagina's (.htm, .html, .xhtml) worden "
         "doorzocht; alleen met --html",
         [](Settings& s, bool on) { s.options.fragments = on; }),
    List(
        "exclude", "REGEX",
        "een verwijzing waarin deze reguliere expressie (ECMAScript) iets vindt, zoals ze in de "
        "pagina staat, niet controleren; mag vaker",
        [](Settings& s) -> std::vector<std::string>& { return s.options.excludedValues; },
        CheckRegularExpression),
    List("exclude-page", "PATROON",
         "de pagina's waarvan het pad onder DIR bij dit patroon past niet lezen, zoals in een "
         ".gitignore (*, **, ?, [abc]); ze blijven bestaan als doel; mag vaker",
         [](Settings& s) -> std::vector<std::string>& { return s.options.excludedPages; }),
    Value("format", OptionKind::Value, "VORM",
          "de ontbrekende verwijzingen op de standaarduitvoer in deze vorm: report (de regels van "
          "het rapport, standaard), gnu (pagina:regel:kolom: melding, voor editors), json (een "
          "JSON-object per regel), github (GitHub Actions-meldingen), sarif (een SARIF "
          "2.1.0-log) of junit (JUnit XML); het rapport houdt zijn eigen vorm",
          SetFormat, kOutputFormatNames),
    Value("report", OptionKind::Path, "BESTAND",
          "het rapport in dit bestand schrijven in plaats van in DIR/NotZarvelingtop.txt",
          [](Settings& s, std::string value, std::string_view) -> std::optional<std::string> {
              s.options.reportPath = std::move(value);
              return std::nullopt;
          }),
    Flag("no-report", 0,
         "geen rapport schrijven; de standaarduitvoer en de afsluitstatus geven het resultaat",
         [](Settings& s, bool on) { s.options.writeReport = !on; }),
    Value("pages-from", OptionKind::Path, "BESTAND",
          "alleen de pagina's controleren die dit bestand noemt, een per regel of elk "
          "afgesloten door een NUL-teken (\"-\": de standaardinvoer), naast de genoemde "
          "PAGINA's; heel DIR blijft de site",
          [](Settings& s, std::string value, std::string_view) -> std::optional<std::string> {
              s.pagesFrom = std::move(value);
              return std::nullopt;
          }),
    Flag("progress", 0,
         "de voortgang op de standaardfout tonen, ook als die geen terminal is (dan als gewone "
         "regels, hoogstens een per seconde)",
         [](Settings& s, bool on) { s.progress = on ? std::optional<bool>(true) : std::nullopt; }),
    Flag("no-progress", 0, "de voortgang niet tonen, ook niet op een terminal",
         [](Settings& s, bool on) { s.progress = on ? std::optional<bool>(false) : std::nullopt; }),
    Value(
        "config", OptionKind::Path, "BESTAND",
        "de instellingen uit dit TOML-bestand lezen (standaard zarvelingtop.toml in de huidige "
        "directorie, als die er is); de opties gaan voor",
        [](Settings& s, std::string value, std::string_view) -> std::optional<std::string> {
            s.configFile = std::move(value);
            return std::nullopt;
        },
        {}, false),
    Flag(
        "no-config", 0, "geen configuratiebestand lezen",
        [](Settings& s, bool on) { s.noConfig = on; }, OptionKind::Flag, false),
    Flag(
        "help", 'h', "deze hulptekst tonen", [](Settings& s, bool on) { s.help = on; },
        OptionKind::Action, false),
    Flag(
        "version", 'V', "het versienummer tonen", [](Settings& s, bool on) { s.version = on; },
        OptionKind::Action, false),
};

// The forms of an option as --help shows them: "  -q, --quiet", "      --root=MAP".
std::string FormsOf(const Option& option) {
    std::string forms = "  ";
    if (option.letter != 0) {
        forms += '-';
        forms += option.letter;
        forms += ", ";
    } else {
        // As wide as "-q, ", so that the long names stand under each other whether or not an
        // option has a letter.
        forms += "    ";
    }
    forms += "--";
    forms += option.name;
    // Tested before the value's name, which these rows have as well: the brackets show that the
    // value may be left out, as in "--clean-urls[=EXT,EXT]".
    if (option.kind == OptionKind::FlagOrValue) {
        forms += "[=";
        forms += option.valueName;
        forms += ']';
    } else if (!option.valueName.empty()) {
        forms += '=';
        forms += option.valueName;
    }
    return forms;
}

// The option's text, with the values it takes, as lines of at most kUsageColumns from column on
// (the first line goes on after the forms).
void AppendWrapped(std::string& usage, std::string_view text, std::size_t column) {
    // Counts bytes, which are columns as long as the help texts are ASCII. It starts at column
    // because the caller has already written the forms and the spaces up to there.
    std::size_t used = column;
    bool lineStarted = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        // For the last word end is the size of the text, and removing one more than that would be
        // out of range, hence the min.
        text.remove_prefix(std::min(end + 1, text.size()));
        // The 1 is the space before the word. With 70 columns used, a word of 8 ends at 79 and
        // stays, and one of 9 goes to the next line. A word wider than the line is written whole,
        // and as the line has not started then, it does not cause an empty line.
        if (lineStarted && used + 1 + word.size() > kUsageColumns) {
            usage += '\n';
            usage.append(column, ' ');
            used = column;
            lineStarted = false;
        }
        if (lineStarted) {
            usage += ' ';
            ++used;
        }
        usage += word;
        used += word.size();
        lineStarted = true;
    }
    usage += '\n';
}

}  // namespace

std::span<const Option> Options() {
    return kOptions;
}

// Wants the whole name without its dashes. "no-report" has a row of its own and is found, but
// "no-html" has none and gives nullptr, so the caller must see to the "no-" of other flags. The
// pointer is into the table and stays good for the whole run.
const Option* OptionNamed(std::string_view name) {
    const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                    [&](const Option& option) { return option.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

const Option* OptionLettered(char letter) {
    const auto found = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& option) {
        // A row without a letter holds 0, so a search for 0 must not find the first of those.
        return option.letter != 0 && option.letter == letter;
    });
    return found == kOptions.end() ? nullptr : &*found;
}

std::string UsageText() {
    std::size_t column = 0;
    for (const Option& option : kOptions) {
        // A first pass finds where the texts begin: two spaces after the widest forms.
        // "--exclude-page=PATROON" with its indent takes 28 columns, so the texts start after 30
        // and have 49 of the 79 left.
        column = std::max(column, FormsOf(option).size() + 2);
    }
    std::string usage = kUsageStart;
    for (const Option& option : kOptions) {
        const std::string forms = FormsOf(option);
        usage += forms;
        // The first pass measured the same forms, so column is at least two more than this size
        // and the subtraction cannot wrap round.
        usage.append(column - forms.size(), ' ');
        std::string text(option.help);
        // Said in one form, so that the completion can read them.
        if (!option.choices.empty()) {
            // Goes on from the help text after a semicolon and adds the closing period, so the
            // help of a row with choices must not end in a period itself.
            text += "; " + std::string(option.valueName) +
                    " is een van: " + ChoiceList(option.choices) + '.';
        }
        AppendWrapped(usage, text, column);
    }
    return usage + kUsageEnd;
}

// Turns the texts in settings into settings.options.served. An error leaves served partly filled,
// so the run should not go on with it.
std::optional<std::string> ServedSiteOf(Settings& settings) {
    ServedSite& served = settings.options.served;
    // Emptied first, as the loop below adds: a second call would otherwise hold each address
    // twice.
    served.addresses.clear();
    for (const std::string& url : settings.siteUrls) {
        served.addresses.push_back(*SiteAddressOf(url));  // checked as the option came
    }
    // --base-path goes before the paths of the addresses, and then those may differ, as they are
    // not compared. With neither option given, served.basePath keeps the value it has.
    if (!settings.basePath.empty()) {
        served.basePath = *BasePathOf(settings.basePath);
    } else if (!served.addresses.empty()) {
        // The site has one base path, so addresses with the paths /docs/ and /blog/ give no answer
        // here, and the user has to choose with --base-path.
        const std::optional<std::string> common = CommonAddressPath(served.addresses);
        if (!common) {
            return "de adressen van --site-url hebben verschillende paden: geef --base-path op";
        }
        served.basePath = *common;
    }
    served.cleanUrlExtensions.clear();
    if (settings.cleanUrls) {
        // An empty text means the option without a value, and gives the default extensions. It
        // cannot be confused with an empty value, which the option's setter refuses.
        if (settings.cleanUrls->empty()) {
            served.cleanUrlExtensions.assign(std::begin(ServedSite::kCleanUrlExtensions),
                                             std::end(ServedSite::kCleanUrlExtensions));
        } else {
            // Checked as the option came.
            CleanUrlExtensionsOf(*settings.cleanUrls, served.cleanUrlExtensions, {});
        }
    }
    return std::nullopt;
}

}  // namespace zarvelingtop::cli
