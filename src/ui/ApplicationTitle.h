#pragma once

#include <QString>

#include "FaceText.h"
#include "FaceTexts.h"

// The program's name as the user sees it: the main window's caption and every message box's.
inline const QString kApplicationTitle = FaceText(face::kApplicationTitle);
