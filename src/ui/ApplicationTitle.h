#pragma once

#include <QString>

// The program's name as the user sees it: the main window's caption and every message box's.
inline const QString kApplicationTitle = QStringLiteral("Zarvelingtop");
