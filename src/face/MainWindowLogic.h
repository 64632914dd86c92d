#pragma once

#include <optional>
#include <string>

#include "WindowTables.h"

namespace face {

class MainView;

// What the main window does, whichever face shows it: the handlers of its tool bar, its
// activation and its pop-up menu, over the view's controls.
class MainWindowLogic {
  public:
    // argument: the program's first command-line argument, if it was given one, as the system
    // spells it.
    MainWindowLogic(MainView& view, std::optional<std::string> argument);

    // Runs while the window is created, before it shows: the start-up records.
    void FormCreate();
    // Runs at the window's first showing and whenever it becomes active again after another
    // window of the program (Help, Info, a run's notice), not after the error box of a failed
    // run, whose panels still tell how far the run got, nor when the user comes back from
    // another program.
    void FormActivate();
    void tbtnOpenenClick();
    void tbtnUitvoerenClick();
    void tbtnAfsluitenClick();
    void pmnuZarvelingtopHelpClick();
    void pmnuZarvelingtopEmailClick();
    void pmnuZarvelingtoppageClick();
    void pmnuZarvelingtopInfoClick();

    // The handler of a tool-bar or menu item.
    void Run(Command command);

  private:
    MainView& view_;
    std::optional<std::string> argument_;
    bool argumentShown_ = false;
    // Read from the settings store at every activation.
    std::string contactAddress_;
    std::string homepage_;
};

}  // namespace face
