#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <optional>

#include "dvReg.h"

namespace dvReg {

// The per-user store as a tree of keys holding string values, laid over QSettings: the native
// registry on Windows, one INI file elsewhere. QSettings compares names with regard to case in
// an INI file, so every operation first looks the names of its path up among the stored ones
// without regard to case and then works under the stored spelling: a name that differs only in
// case reaches the same key or value and never makes a twin. The rules for paths and names are
// those of dvReg.h. One object serves one operation; its changes are in the store when the
// operation returns. A store whose file cannot be used safely (StoreFile.h) is never opened: it
// reads empty, writes nothing and deletes nothing.
class SettingsStore {
  public:
    explicit SettingsStore(RootKey rootKey);

    // The string value name of the key at path, or the empty text.
    QString Read(const QString& path, const QString& name);

    // Writes value as the string value name of the key at path, making the missing keys.
    void Write(const QString& path, const QString& name, const QString& value);

    // Removes the key at path with its subkeys and values. True when it existed and is gone.
    bool DeleteKey(const QString& path);

  private:
    enum class ChildKind { Subkeys, Values };

    bool MaySave() const;
    QStringList ChildNames(const QString& key, ChildKind kind);
    std::optional<QString> ResolveKey(const QStringList& names, bool create);

    // Nothing when the store is unusable.
    std::optional<QSettings> settings_;
};

}  // namespace dvReg
