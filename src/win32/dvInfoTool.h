#pragma once

#include <windows.h>

#include "InfoWindowLogic.h"
#include "ModalWindow.h"

// The program's name, version and date and the maker's contact details, read from the settings
// store each time the window is shown, followed by the maker's brand word rising into view. What
// it shows and how the word rises is the window logic's (InfoWindowLogic.h). Shown modally; it
// has no close box and no system menu, only its Sluiten button.
class TfrmdvInfoTool : public ModalWindow, private face::RiseView {
  public:
    void Create(HWND owner);

    // Fills the labels and shows the window, which plays the rise once it is on the screen;
    // returns when the window has closed.
    void Show();
    void FormActivate();
    void bbtnSluitenClick();

  protected:
    void Shown() override;
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;

  private:
    // face::RiseView
    void MoveBrandWord(int left, int top) override;
    void RepaintNow() override;
    void Pause(int milliseconds) override;
    void SetBrandColour(const face::Colour& colour) override;

    HWND lblProgrammaNaam_ = nullptr;
    HWND lblVersieNummer_ = nullptr;
    HWND lblVersieDatum_ = nullptr;
    HWND lblNaam_ = nullptr;
    HWND lblAdres_ = nullptr;
    HWND lblWoonplaats_ = nullptr;
    HWND lblTelefoon_ = nullptr;
    HWND lblSoftware_ = nullptr;
    HFONT brandFont_ = nullptr;
    COLORREF brandColour_ = 0;
};
