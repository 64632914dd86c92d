#pragma once

#include <QString>
#include <functional>

class QWidget;

// Asks the user for an existing file, starting in folder: the chosen file's full path, or the
// empty text when the user cancelled. The main window reaches its open dialog through this, so
// tests can answer in the user's place.
using FileChooser = std::function<QString(QWidget* parent, const QString& title,
                                          const QString& folder, const QString& filter)>;

// The open dialog itself. Qt's own dialog, not the desktop's: it behaves the same everywhere
// and refuses a name that does not exist.
QString ChooseExistingFile(QWidget* parent, const QString& title, const QString& folder,
                           const QString& filter);
