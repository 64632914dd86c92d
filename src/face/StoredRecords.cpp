#include "StoredRecords.h"

#include "StartupRecords.h"
#include "dvReg.h"

namespace face {
namespace {

// The program record lives one key below its key path; the store reads "Programma" and
// "Programma\" alike.
const std::string kProgramSubKey = "Programma";

}  // namespace

std::string ReadProgramRecord(const std::string& name) {
    return dvReg::TRegRead().Read(dvReg::RootKey::CurrentUser, StartupRecords::kProgramKey,
                                  kProgramSubKey, name);
}

std::string ReadMakerRecord(const std::string& name) {
    return dvReg::TRegRead().Read(dvReg::RootKey::CurrentUser, StartupRecords::kMakerKey, "", name);
}

}  // namespace face
