#pragma once

#include <windows.h>

#include "ModalWindow.h"

// The fixed usage text, shown modally from the main window's pop-up menu.
class TfrmHelp : public ModalWindow {
  public:
    void Create(HWND owner);
    void bbtnSluitenClick();

  protected:
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) override;
};
