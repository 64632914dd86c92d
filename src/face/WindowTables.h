#pragma once

#include <string_view>

// The main window's tool bar and pop-up menu as tables, which each face turns into its own
// controls; a command names the handler of MainWindowLogic that an item runs.
namespace face {

enum class Command {
    None,  // a gap or a separator: does nothing
    Openen,
    Uitvoeren,
    Afsluiten,
    Help,
    Email,
    Homepage,
    Info,
};

// The tool bar's items from left to right; items without a command are gaps.
struct ToolItem {
    std::string_view name;
    int left;
    int width;
    std::string_view caption;
    Command command;
};

inline constexpr int kToolButtonHeight = 21;

inline constexpr ToolItem kToolItems[] = {
    {"tbtnSep01", 0, 8, "", Command::None},
    {"tbtnOpenen", 8, 71, "Openen", Command::Openen},
    {"tbtnSep02", 79, 18, "", Command::None},
    {"tbtnOpslaan", 97, 71, "", Command::None},
    {"tbtnSep03", 168, 18, "", Command::None},
    {"tbtnUitvoeren", 186, 71, " Uitvoeren ", Command::Uitvoeren},
    {"tbtnSep04", 257, 18, "", Command::None},
    {"tbtnAfsluiten", 275, 71, "Afsluiten", Command::Afsluiten},
};

// The pop-up menu's items from top to bottom; items without a caption are separator lines. The
// function key (F1, F10, ...) works while the main window is active, without Shift, Ctrl or Alt.
struct MenuItem {
    std::string_view name;
    std::string_view caption;
    int functionKey;  // 0: none
    Command command;
};

inline constexpr MenuItem kMenuItems[] = {
    {"pmnuZarvelingtopHelp", "Help", 1, Command::Help},
    {"pmnuZarvelingtopLijn01", "", 0, Command::None},
    {"pmnuZarvelingtopEmail", "Email", 10, Command::Email},
    {"pmnuZarvelingtoppage", "Homepage", 11, Command::Homepage},
    {"pmnuZarvelingtopLijn02", "", 0, Command::None},
    {"pmnuZarvelingtopInfo", "Info", 12, Command::Info},
};

}  // namespace face
