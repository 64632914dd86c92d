/*
 * Turns the main window's events into calls on the view. FormCreate writes the start-up records,
 * and each FormActivate reads the mail address and homepage back from the store into members that
 * the menu handlers use later. The start directory is kept only in the view's field: Openen sets
 * it and Uitvoeren reads it when a run starts.
 */
#include "MainWindowLogic.h"

#include <exception>
#include <utility>

#include "Addresses.h"
#include "FaceTexts.h"
#include "MainView.h"
#include "StartFolder.h"
#include "StartupRecords.h"
#include "StoredRecords.h"
#include "ViewProgress.h"
#include "run/RunLinkCheck.h"
#include "uFuncties.h"

namespace face {

MainWindowLogic::MainWindowLogic(MainView& view, std::optional<std::string> argument)
    : view_(view), argument_(std::move(argument)) {}

void MainWindowLogic::FormCreate() {
    WriteStartupRecords();
}

void MainWindowLogic::FormActivate() {
    SetStatusPanelWidths(view_);
    ShowStatusMessage(view_, std::string());
    ShowStatusTime(view_, std::string());
    // Until the first activation both members are empty, so the menu handlers depend on this
    // having run.
    contactAddress_ = ReadProgramRecord("Email");
    homepage_ = ReadMakerRecord("Homepage");
    // Only once: a folder chosen later with Openen must survive the next activation.
    if (argument_ && !argumentShown_) {
        view_.SetFieldText(*argument_);
        argumentShown_ = true;
    }
}

void MainWindowLogic::tbtnOpenenClick() {
    ShowStatusMessage(view_, std::string());
    ShowStatusTime(view_, std::string());
    const std::string file =
        view_.ChooseFile({kOpenDialogTitle, OpenDialogFolder(view_.FieldText())});
    // Cancelling leaves the field as it was, though the status panels are already cleared.
    if (file.empty()) {
        return;
    }
    view_.SetFieldText(FolderOfFile(file));
}

void MainWindowLogic::tbtnUitvoerenClick() {
    // Declared outside the try block so that the text outlives the exception and can be shown
    // after the handler ends.
    std::string failure;
    try {
        // Ended before the error box shows, so that no busy cursor stands over it.
        ViewProgress progress(view_);
        zarvelingtop::RunLinkCheck(view_.FieldText(), progress);
        // A run that ends normally leaves here; only a caught exception reaches the error box.
        return;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    view_.ShowError(failure);
}

void MainWindowLogic::tbtnAfsluitenClick() {
    view_.Close();
}

void MainWindowLogic::pmnuZarvelingtopHelpClick() {
    view_.ShowHelp();
}

void MainWindowLogic::pmnuZarvelingtopEmailClick() {
    view_.OpenAddress(MailtoAddress(contactAddress_));
}

void MainWindowLogic::pmnuZarvelingtoppageClick() {
    // The homepage comes from the settings store, so anything but an http or https address is
    // silently ignored.
    if (IsWebAddress(homepage_)) {
        view_.OpenAddress(homepage_);
    }
}

void MainWindowLogic::pmnuZarvelingtopInfoClick() {
    view_.ShowInfo();
}

// Faces map their tool-bar and menu items to a Command from the tables, and this switch picks the
// handler.
void MainWindowLogic::Run(Command command) {
    switch (command) {
        case Command::None:
            break;
        case Command::Openen:
            tbtnOpenenClick();
            break;
        case Command::Uitvoeren:
            tbtnUitvoerenClick();
            break;
        case Command::Afsluiten:
            tbtnAfsluitenClick();
            break;
        case Command::Help:
            pmnuZarvelingtopHelpClick();
            break;
        case Command::Email:
            pmnuZarvelingtopEmailClick();
            break;
        case Command::Homepage:
            pmnuZarvelingtoppageClick();
            break;
        case Command::Info:
            pmnuZarvelingtopInfoClick();
            break;
    }
}

}  // namespace face
