#pragma once

#include <QString>

// One-shot access to the current user's settings store: named string values in nested keys.
// Key paths are the key and subkey texts joined as they are, with "\" between key names; names
// compare without regard to case. No operation ever lets a failure out: a value that cannot be
// read reads as the empty text, a value that cannot be written is not written.
namespace dvReg {

enum class RootKey {
    CurrentUser,  // the per-user store
};

class TRegWrite {
public:
    // Creates the missing keys of the path and writes value under name (an empty name is the
    // key's default value).
    void Write(RootKey rootKey, const QString& key, const QString& subKey, const QString& name,
               const QString& value);
};

class TRegRead {
public:
    // The value's text, or the empty text when the key or the value does not exist or cannot be
    // read. Creates nothing.
    QString Read(RootKey rootKey, const QString& key, const QString& subKey, const QString& name);
};

class TRegDeleteBool {
public:
    // Deletes the key with all its subkeys and values. True when it was deleted; false when it
    // did not exist or could not be deleted.
    bool Delete(RootKey rootKey, const QString& key, const QString& subKey);
};

}  // namespace dvReg
