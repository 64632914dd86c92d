#pragma once

// Installs Qt's own Dutch texts, so that the open dialog and the standard buttons speak the same
// language as the rest of the program. Answers false, and leaves Qt's English, when the
// translation file is not installed.
bool InstallQtDutchTexts();
