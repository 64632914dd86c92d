/*
 * Records what window logic does to its view, so that a test can compare the result with an
 * expected list. The field, the bar width and the panel widths are plain state, which a test sets
 * or reads directly and which leaves no entry in the call list.
 */
#pragma once

#include <string>
#include <vector>

#include "MainView.h"

// A main window without a screen: it keeps what the logic shows and answers the Open dialog as
// told, and notes every other call in order.
class FakeView : public face::MainView {
  public:
    std::string FieldText() const override { return field; }
    void SetFieldText(const std::string& path) override { field = path; }
    int StatusBarWidth() const override { return barWidth; }
    void SetPanelWidth(int panel, int width) override {
        // A panel number other than 0 or 1, a negative one included, makes at() throw instead of
        // writing outside the vector.
        widths.at(static_cast<size_t>(panel)) = width;
    }
    void ShowPanelText(int panel, const std::string& text) override {
        panels.at(static_cast<size_t>(panel)) = text;
        calls.push_back("panel " + std::to_string(panel) + ": " + text);
    }
    std::string ChooseFile(const face::OpenRequest& request) override {
        askedTitle = std::string(request.title);
        askedFolder = request.folder;
        calls.push_back("choose");
        // Left empty, this stands for a cancelled dialog.
        return chosenFile;
    }
    void ShowHelp() override { calls.push_back("help"); }
    void ShowInfo() override { calls.push_back("info"); }
    void OpenAddress(const std::string& address) override { calls.push_back("open " + address); }
    void Alert(const std::string& text) override { calls.push_back("alert " + text); }
    void ShowError(const std::string& text) override { calls.push_back("error " + text); }
    void SetBusy(bool on) override { calls.push_back(on ? "busy" : "not busy"); }
    void Close() override { calls.push_back("close"); }

    std::string field;
    int barWidth = 359;
    // Differs from the 239 and 119 that a 359 wide bar gives, so a missed resize shows.
    std::vector<int> widths = {252, 90};
    std::vector<std::string> panels = {"berichten", "(dd:uu:mm:ss)"};
    std::string chosenFile;
    std::string askedTitle;
    std::string askedFolder;
    std::vector<std::string> calls;
};
