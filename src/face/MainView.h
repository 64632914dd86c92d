#pragma once

#include <string>
#include <string_view>

// What the main window's logic asks of a face: each face (Qt, Win32) makes its controls and
// implements this over them. Paths are as the system spells them to the core (UTF-8 on Windows,
// the file system's bytes elsewhere); the face turns them into what it shows.
namespace face {

// The Open dialog as the logic asks for it.
struct OpenRequest {
    std::string_view title;
    // The folder to start in; empty: the face's own default.
    std::string folder;
};

class MainView {
  public:
    virtual ~MainView() = default;

    // The start-directory field: the path it shows.
    virtual std::string FieldText() const = 0;
    virtual void SetFieldText(const std::string& path) = 0;

    // The status bar: its current width, a panel's width, and a panel's text, shown at once
    // (repainted before the call returns, while a run holds the window).
    virtual int StatusBarWidth() const = 0;
    virtual void SetPanelWidth(int panel, int width) = 0;
    virtual void ShowPanelText(int panel, const std::string& text) = 0;

    // The Open dialog: the chosen file's full path, or the empty text when the user cancelled.
    virtual std::string ChooseFile(const OpenRequest& request) = 0;

    // The Help and Info windows, shown modally; the main window is active again when they return.
    virtual void ShowHelp() = 0;
    virtual void ShowInfo() = 0;

    // Hands an address to the desktop (mail program, browser); what it does is not examined.
    virtual void OpenAddress(const std::string& address) = 0;

    // A plain modal box with the application title (a run's notice), and the error box of a
    // failed run.
    virtual void Alert(const std::string& text) = 0;
    virtual void ShowError(const std::string& text) = 0;

    // The busy cursor over the whole program, on or off.
    virtual void SetBusy(bool on) = 0;

    // Closes the main window, which ends the program.
    virtual void Close() = 0;
};

}  // namespace face
