#include "dvReg.h"

#include "SettingsStore.h"

namespace dvReg {

// Each operation owns its store for the duration of the call, and none lets anything escape: the
// callers run during window creation, where an exception would end the program.

void TRegWrite::Write(RootKey rootKey, const std::string& key, const std::string& subKey,
                      const std::string& name, const std::string& value) {
    try {
        SettingsStore::Write(rootKey, key + subKey, name, value);
    } catch (...) {
    }
}

std::string TRegRead::Read(RootKey rootKey, const std::string& key, const std::string& subKey,
                           const std::string& name) {
    try {
        return SettingsStore::Read(rootKey, key + subKey, name);
    } catch (...) {
        return std::string();
    }
}

bool TRegDeleteBool::Delete(RootKey rootKey, const std::string& key, const std::string& subKey) {
    try {
        return SettingsStore::DeleteKey(rootKey, key + subKey);
    } catch (...) {
        return false;
    }
}

}  // namespace dvReg
