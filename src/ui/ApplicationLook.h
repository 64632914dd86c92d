#pragma once

// What every window of the program shares, Qt's own dialogs and message boxes included: the
// stand-in for the designed dialog font, and disabled text in the classic grey (109,109,109),
// which reads at about 4.5:1 on the window colour where Qt's default grey reads at 1.6:1.
// Called once, after the application object exists and before the first window.
void ApplyApplicationLook();
