#include "dvReg.h"

#include "SettingsStore.h"

namespace dvReg {

// Each operation owns its store object for the duration of the call, and none lets anything
// escape: the callers run during window creation, where an exception would end the program.

void TRegWrite::Write(RootKey rootKey, const QString& key, const QString& subKey,
                      const QString& name, const QString& value) {
    try {
        SettingsStore(rootKey).Write(key + subKey, name, value);
    } catch (...) {
    }
}

QString TRegRead::Read(RootKey rootKey, const QString& key, const QString& subKey,
                       const QString& name) {
    try {
        return SettingsStore(rootKey).Read(key + subKey, name);
    } catch (...) {
        return QString();
    }
}

bool TRegDeleteBool::Delete(RootKey rootKey, const QString& key, const QString& subKey) {
    try {
        return SettingsStore(rootKey).DeleteKey(key + subKey);
    } catch (...) {
        return false;
    }
}

}  // namespace dvReg
