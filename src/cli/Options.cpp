#include "Options.h"

#include <algorithm>
#include <array>

#include "OutputFormat.h"
#include "TerminalProgress.h"

namespace zarvelingtop::cli {

namespace {

constexpr char kUsageStart[] =
    "Gebruik: zarvelingtop-cli [opties] DIR\n"
    "\n"
    "Controleert de lokale verwijzingen (HREF, SRC en BACKGROUND) in de HTMLbestanden\n"
    "(*.htm en *.html) van DIR en schrijft elke verwijzing naar een ontbrekend bestand\n"
    "in het rapport DIR/NotZarvelingtop.txt.\n"
    "\n"
    "Opties:\n";

constexpr char kUsageEnd[] =
    "\n"
    "Afsluitstatus: 0 als niets ontbreekt, 1 als het rapport regels bevat, 2 bij een fout,\n"
    "128 + het signaalnummer als de controle door een signaal is gestopt (130 bij Ctrl-C).\n";

// The widest line of --help.
constexpr std::size_t kUsageColumns = 79;

constexpr char kUnknownFormat[] = "onbekende vorm voor ";

// "report, gnu of json".
std::string ChoiceList(std::span<const std::string_view> choices) {
    std::string list;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        if (i > 0) {
            list += i + 1 == choices.size() ? " of " : ", ";
        }
        list += choices[i];
    }
    return list;
}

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

// The table's rows, each field given (designated initializers that leave some out are warned of).
constexpr Option Flag(std::string_view name, char letter, std::string_view help, FlagSetter set,
                      OptionKind kind = OptionKind::Flag, bool key = true) {
    return {name, letter, kind, {}, help, {}, key, set, nullptr, nullptr};
}

constexpr Option Value(std::string_view name, OptionKind kind, std::string_view valueName,
                       std::string_view help, ValueSetter set,
                       std::span<const std::string_view> choices = {}, bool key = true) {
    return {name, 0, kind, valueName, help, choices, key, nullptr, set, nullptr};
}

constexpr Option List(std::string_view name, std::string_view valueName, std::string_view help,
                      ListOf list) {
    return {name, 0, OptionKind::List, valueName, help, {}, true, nullptr, nullptr, list};
}

const std::array kOptions = {
    Flag("quiet", 'q', "de ontbrekende verwijzingen niet ook op de standaarduitvoer tonen",
         [](Settings& s, bool on) { s.quiet = on; }),
    Flag("recursive", 'r', "ook alle onderliggende directories controleren",
         [](Settings& s, bool on) { s.options.recursive = on; }),
    Flag("html", 0,
         "elke pagina lezen als HTML, zoals een browser: elke verwijzing van elke tag, ook tussen "
         "enkele of zonder aanhalingstekens, en ook SRCSET, POSTER, DATA, CITE en LONGDESC; <base "
         "href> geldt; een verwijzing naar een map is goed als de map een indexpagina heeft",
         [](Settings& s, bool on) {
             s.options.reading = on ? LinkReading::Html : LinkReading::Plain;
         }),
    Value("root", OptionKind::Path, "MAP",
          "de hoofdmap van de site: een verwijzing die met een enkele \"/\" begint, gaat daarvan "
          "uit (standaard de directorie DIR die wordt gecontroleerd; \"/\" is de hoofdmap van het "
          "bestandssysteem); alleen met --html",
          [](Settings& s, std::string value, std::string_view) -> std::optional<std::string> {
              s.options.siteRoot = std::move(value);
              return std::nullopt;
          }),
    List("index", "NAAM",
         "de naam van een indexpagina (standaard index.html en index.htm); de eerste vervangt die "
         "namen, elke volgende komt erbij; alleen met --html",
         [](Settings& s) -> std::vector<std::string>& { return s.options.indexNames; }),
    Flag("fragments", 0,
         "ook de fragmenten controleren: pagina.html#installatie is alleen goed als pagina.html "
         "een element met id=\"installatie\" (of een <a name=\"installatie\">) heeft; #top en "
         "een leeg fragment zijn altijd goed; alleen HTMLpagina's (.htm, .html, .xhtml) worden "
         "doorzocht; alleen met --html",
         [](Settings& s, bool on) { s.options.fragments = on; }),
    Value("format", OptionKind::Value, "VORM",
          "de ontbrekende verwijzingen op de standaarduitvoer in deze vorm: report (de regels van "
          "het rapport, standaard), gnu (pagina:regel:kolom: melding, voor editors) of json (een "
          "JSON-object per regel); het rapport houdt zijn eigen vorm",
          SetFormat, kOutputFormatNames),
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
        forms += "    ";
    }
    forms += "--";
    forms += option.name;
    if (!option.valueName.empty()) {
        forms += '=';
        forms += option.valueName;
    }
    return forms;
}

// The option's text, with the values it takes, as lines of at most kUsageColumns from column on
// (the first line goes on after the forms).
void AppendWrapped(std::string& usage, std::string_view text, std::size_t column) {
    std::size_t used = column;
    bool lineStarted = false;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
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

const Option* OptionNamed(std::string_view name) {
    const auto found = std::find_if(kOptions.begin(), kOptions.end(),
                                    [&](const Option& option) { return option.name == name; });
    return found == kOptions.end() ? nullptr : &*found;
}

const Option* OptionLettered(char letter) {
    const auto found = std::find_if(kOptions.begin(), kOptions.end(), [&](const Option& option) {
        return option.letter != 0 && option.letter == letter;
    });
    return found == kOptions.end() ? nullptr : &*found;
}

std::string UsageText() {
    std::size_t column = 0;
    for (const Option& option : kOptions) {
        column = std::max(column, FormsOf(option).size() + 2);
    }
    std::string usage = kUsageStart;
    for (const Option& option : kOptions) {
        const std::string forms = FormsOf(option);
        usage += forms;
        usage.append(column - forms.size(), ' ');
        std::string text(option.help);
        // Said in one form, so that the completion can read them.
        if (!option.choices.empty()) {
            text += "; " + std::string(option.valueName) +
                    " is een van: " + ChoiceList(option.choices) + '.';
        }
        AppendWrapped(usage, text, column);
    }
    return usage + kUsageEnd;
}

}  // namespace zarvelingtop::cli
