#pragma once

#include <string>

// One-shot access to the current user's settings store: named string values in nested keys. All
// texts are UTF-8.
//
// A key path is the key and subkey texts joined as they are, with no separator added; inside it
// "\" separates the key names and empty names are ignored, so "Software\Drovanta\" followed by
// "Programma\" and "Software\Drovanta" followed by "\Programma" name the same key. Key and value
// names compare without regard to case; an existing name keeps the spelling it was created with.
// The empty value name addresses the key's default value.
//
// The store (SettingsStore.h) is the registry's HKEY_CURRENT_USER on Windows, and elsewhere the
// INI file Drovanta/CurrentUser.ini in the user's configuration folder ($XDG_CONFIG_HOME when it
// is an absolute path, otherwise ~/.config), looked up anew for every operation. Writes replace
// the file whole under a lock, so programs writing at the same time lose nothing of each other's.
// A symbolic link there is followed to a regular file, which is written in its own place; a file
// that is, or leads to, anything else counts as a store that cannot be used (StoreFile.h).
//
// No operation ever lets a failure out: a value that cannot be read reads as the empty text, a
// value that cannot be written is not written, a key that cannot be deleted answers false. In the
// INI file, names it cannot hold count as such failures: a key name containing "/", and a value
// name containing "/" or "\" or equal to "." or "Default" in any case (the layer underneath reads
// those two as the default value). The registry holds all of them.
namespace dvReg {

enum class RootKey {
    CurrentUser,  // the per-user store
};

class TRegWrite {
  public:
    // Creates the missing keys of the path and writes value as the string value name.
    void Write(RootKey rootKey, const std::string& key, const std::string& subKey,
               const std::string& name, const std::string& value);
};

class TRegRead {
  public:
    // The value's text, or the empty text when the key or the value does not exist or the value
    // is not a string. Creates nothing.
    std::string Read(RootKey rootKey, const std::string& key, const std::string& subKey,
                     const std::string& name);
};

class TRegDeleteBool {
  public:
    // Deletes the key with all its subkeys and values. True when it was deleted; false when it
    // did not exist or could not be deleted. The store's root itself is never deleted.
    bool Delete(RootKey rootKey, const std::string& key, const std::string& subKey);
};

}  // namespace dvReg
