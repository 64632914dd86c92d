#include "StoredRecords.h"

#include "StartupRecords.h"
#include "dvReg.h"

namespace {

// The program record lives one key below its key path; the store reads "Programma" and
// "Programma\" alike.
const QString kProgramSubKey = QStringLiteral("Programma");

}  // namespace

QString ReadProgramRecord(const QString& name) {
    return dvReg::TRegRead().Read(dvReg::RootKey::CurrentUser, StartupRecords::kProgramKey,
                                  kProgramSubKey, name);
}

QString ReadMakerRecord(const QString& name) {
    return dvReg::TRegRead().Read(dvReg::RootKey::CurrentUser, StartupRecords::kMakerKey, QString(),
                                  name);
}
