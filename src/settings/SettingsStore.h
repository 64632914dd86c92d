#pragma once

#include <string>

#include "dvReg.h"

// The per-user store under dvReg, one operation a call, each opening the store for itself: its
// changes are in the store when it returns. The rules for paths and names are those of dvReg.h;
// texts are UTF-8. One implementation per system: SettingsStore_windows.cpp over the registry,
// SettingsStore_posix.cpp over the INI file. A store that cannot be used reads empty, writes
// nothing and deletes nothing; what fails beyond that may throw, and dvReg absorbs it.
namespace dvReg::SettingsStore {

// The string value name of the key at path, or the empty text.
std::string Read(RootKey rootKey, const std::string& path, const std::string& name);

// Writes value as the string value name of the key at path, making the missing keys.
void Write(RootKey rootKey, const std::string& path, const std::string& name,
           const std::string& value);

// Removes the key at path with its subkeys and values. True when it existed and is gone.
bool DeleteKey(RootKey rootKey, const std::string& path);

}  // namespace dvReg::SettingsStore
