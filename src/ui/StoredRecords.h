#pragma once

#include <QString>

// Reading back the records that every start writes into the settings store. An absent value
// reads as the empty text.
QString ReadProgramRecord(const QString& name);
QString ReadMakerRecord(const QString& name);
