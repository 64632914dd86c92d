#pragma once

#include <windows.h>

#include <optional>
#include <string>

#include "MainView.h"
#include "MainWindowLogic.h"
#include "dvInfoTool.h"
#include "tHelp.h"

// The main window: the start directory, the tool bar that opens, runs and closes, the status bar
// that follows a run, and the right-click menu with Help, Email, Homepage and Info, whose items
// also answer to F1, F10, F11 and F12. What they do is face::MainWindowLogic's; this is its Win32
// view. It writes the start-up records when it is created and owns the Help and Info windows,
// created after it.
class TfrmZarvelingtop : public face::MainView {
  public:
    // argument: the program's first command-line argument, if it was given one, in UTF-8.
    explicit TfrmZarvelingtop(std::optional<std::string> argument);
    ~TfrmZarvelingtop() override;
    TfrmZarvelingtop(const TfrmZarvelingtop&) = delete;
    TfrmZarvelingtop& operator=(const TfrmZarvelingtop&) = delete;

    HWND handle() const { return window_; }
    HWND toolBar() const { return tbarZarvelingtop_; }
    HWND statusBar() const { return sbarZarvelingtop_; }
    HWND field() const { return edtBestandOpenen_; }
    HWND help() const { return frmHelp_.handle(); }
    HWND info() const { return frmdvInfoTool_.handle(); }

    // Shows the window centred on the desktop, which activates it the first time.
    void Show();
    // Runs the program's message loop until the window has closed; the exit code.
    int Run();
    // Hands one message of the loop on, through the menu's keys first.
    void Dispatch(MSG& message);

    // The handler of a tool-bar button, a menu item or its key.
    void Command(int id);
    // The identifier that Command takes for command: its tool-bar button's, or else its menu
    // item's.
    static int CommandIdOf(face::Command command);

    // face::MainView
    std::string FieldText() const override;
    void SetFieldText(const std::string& path) override;
    int StatusBarWidth() const override;
    void SetPanelWidth(int panel, int width) override;
    void ShowPanelText(int panel, const std::string& text) override;
    std::string ChooseFile(const face::OpenRequest& request) override;
    void ShowHelp() override;
    void ShowInfo() override;
    void OpenAddress(const std::string& address) override;
    void Alert(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void SetBusy(bool on) override;
    void Close() override;

  private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void CreateToolBar();
    void CreateMenu();
    void Activated(HWND previous);
    void ShowContextMenu(LPARAM where);
    void Paint();

    face::MainWindowLogic logic_;
    HWND window_ = nullptr;
    HWND tbarZarvelingtop_ = nullptr;
    HWND sbarZarvelingtop_ = nullptr;
    HWND edtBestandOpenen_ = nullptr;
    HMENU pmnuZarvelingtop_ = nullptr;
    HACCEL keys_ = nullptr;
    int panelWidths_[2];
    bool activated_ = false;
    // While the error box of a failed run is up: coming back from it is no activation.
    bool showingError_ = false;
    TfrmHelp frmHelp_;
    TfrmdvInfoTool frmdvInfoTool_;
};
