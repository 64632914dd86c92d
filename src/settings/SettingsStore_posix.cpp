#include "SettingsStore.h"

#include <QDir>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "StoreFile.h"

namespace dvReg::SettingsStore {
namespace {

constexpr QChar kPathSeparator = u'\\';
// QSettings' own group separator: a name holding it cannot be stored as one name.
constexpr QChar kGroupSeparator = u'/';

// The default value is kept under ".", the name that QSettings maps onto a key's default value in
// the Windows registry, so that the file reads as the registry would. Since the value names "." and
// "Default" are refused (dvReg.h), no named value can land on it.
const QString kDefaultValueName = QStringLiteral(".");
const QString kDefaultValueAlias = QStringLiteral("Default");

// The key names of a path; nothing when one of them cannot be stored.
std::optional<QStringList> KeyNames(const QString& path) {
    const QStringList names = path.split(kPathSeparator, Qt::SkipEmptyParts);
    for (const QString& name : names) {
        if (name.contains(kGroupSeparator)) {
            return std::nullopt;
        }
    }
    return names;
}

// The name a value is stored under; nothing when the name cannot be stored.
std::optional<QString> StoredValueName(const QString& name) {
    if (name.isEmpty()) {
        return kDefaultValueName;
    }
    if (name.contains(kGroupSeparator) || name.contains(kPathSeparator) ||
        name == kDefaultValueName || name.compare(kDefaultValueAlias, Qt::CaseInsensitive) == 0) {
        return std::nullopt;
    }
    return name;
}

// The stored spelling of name, or the null text when none of stored matches it.
QString FindName(const QStringList& stored, const QString& name) {
    for (const QString& candidate : stored) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0) {
            return candidate;
        }
    }
    return QString();
}

QString Join(const QString& key, const QString& name) {
    return key.isEmpty() ? name : key + kGroupSeparator + name;
}

// Where the store of the root key (CurrentUser is the only one) lives, worked out from the
// environment for every operation, so a changed XDG_CONFIG_HOME counts from the next operation on.
// Nothing when the store cannot be used.
std::optional<QString> StoreLocation([[maybe_unused]] RootKey rootKey) {
    // The XDG rules call a relative XDG_CONFIG_HOME invalid; following it would put the store into
    // the current folder, which in this program is the start directory of a check.
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || QDir::isRelativePath(configHome)) {
        configHome = QDir::homePath() + QStringLiteral("/.config");
    }
    return UsableStoreFile(configHome + QStringLiteral("/Drovanta/CurrentUser.ini"));
}

// The INI file as a tree of keys holding string values, laid over QSettings. QSettings compares
// names with regard to case in an INI file, so every operation first looks the names of its path
// up among the stored ones without regard to case and then works under the stored spelling: a
// name that differs only in case reaches the same key or value and never makes a twin. One
// object serves one operation. A file that cannot be used safely (StoreFile.h) is never opened.
class IniStore {
  public:
    explicit IniStore(RootKey rootKey);

    QString Read(const QString& path, const QString& name);
    void Write(const QString& path, const QString& name, const QString& value);
    bool DeleteKey(const QString& path);

  private:
    enum class ChildKind { Subkeys, Values };

    bool MaySave() const;
    QStringList ChildNames(const QString& key, ChildKind kind);
    std::optional<QString> ResolveKey(const QStringList& names, bool create);

    // Nothing when the store is unusable.
    std::optional<QSettings> settings_;
};

IniStore::IniStore(RootKey rootKey) {
    // Settled before QSettings exists: its constructor already reads the file.
    if (const std::optional<QString> location = StoreLocation(rootKey)) {
        settings_.emplace(*location, QSettings::IniFormat);
    }
}

QString IniStore::Read(const QString& path, const QString& name) {
    const std::optional<QStringList> names = KeyNames(path);
    const std::optional<QString> valueName = StoredValueName(name);
    if (!settings_ || !names || !valueName) {
        return QString();
    }
    const std::optional<QString> key = ResolveKey(*names, false);
    if (!key) {
        return QString();
    }
    const QString stored = FindName(ChildNames(*key, ChildKind::Values), *valueName);
    if (stored.isNull()) {
        return QString();
    }
    // A list, a number or binary data is not a string value and reads as empty, as in the
    // registry.
    const QVariant value = settings_->value(Join(*key, stored));
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void IniStore::Write(const QString& path, const QString& name, const QString& value) {
    const std::optional<QStringList> names = KeyNames(path);
    const std::optional<QString> valueName = StoredValueName(name);
    if (!settings_ || !names || !valueName) {
        return;
    }
    const QString key = *ResolveKey(*names, true);
    const QString stored = FindName(ChildNames(key, ChildKind::Values), *valueName);
    const QString fullName = Join(key, stored.isNull() ? *valueName : stored);
    // Every write replaces the whole file and waits for the disk. A later start finds most of
    // its records as they are, and then writes nothing.
    const QVariant current = settings_->value(fullName);
    if ((current.typeId() == QMetaType::QString && current.toString() == value) || !MaySave()) {
        return;
    }
    settings_->setValue(fullName, value);
    settings_->sync();
}

bool IniStore::DeleteKey(const QString& path) {
    const std::optional<QStringList> names = KeyNames(path);
    if (!settings_ || !names || names->isEmpty()) {
        return false;
    }
    const std::optional<QString> key = ResolveKey(*names, false);
    if (!key) {
        return false;
    }
    // QSettings removes the parent's value of the same name together with the key, on both
    // platforms; that value belongs beside the key and has to stay.
    const qsizetype separator = key->lastIndexOf(kGroupSeparator);
    const QString parent = separator < 0 ? QString() : key->left(separator);
    const QString namesake =
        FindName(ChildNames(parent, ChildKind::Values), key->mid(separator + 1));
    const QVariant namesakeValue =
        namesake.isNull() ? QVariant() : settings_->value(Join(parent, namesake));
    if (!MaySave()) {
        return false;
    }

    settings_->remove(*key);
    if (!namesake.isNull()) {
        settings_->setValue(Join(parent, namesake), namesakeValue);
    }
    settings_->sync();
    // A damaged file reports FormatError from the start; only a failed write counts here.
    return settings_->status() != QSettings::AccessError && !ResolveKey(*names, false);
}

// Asked before the first change, since a change that is made stays pending and QSettings saves
// it at the latest when it is destroyed. What changed on the disk since the store was opened and
// would make the save replace a special file, or follow a link, stops the write here; the moment
// between this look and QSettings' own save stays open.
bool IniStore::MaySave() const {
    return HoldsRegularFileOrNothing(settings_->fileName());
}

QStringList IniStore::ChildNames(const QString& key, ChildKind kind) {
    settings_->beginGroup(key);
    const QStringList names =
        kind == ChildKind::Subkeys ? settings_->childGroups() : settings_->childKeys();
    settings_->endGroup();
    return names;
}

// Each name is looked up among the stored ones at its level and replaced by the stored spelling.
// A name that is not there ends the lookup, unless create: then it and the names after it keep
// the caller's spelling, and writing a value under them makes those keys.
std::optional<QString> IniStore::ResolveKey(const QStringList& names, bool create) {
    QString key;
    bool found = true;
    for (const QString& name : names) {
        const QString stored =
            found ? FindName(ChildNames(key, ChildKind::Subkeys), name) : QString();
        found = !stored.isNull();
        if (!found && !create) {
            return std::nullopt;
        }
        key = Join(key, found ? stored : name);
    }
    return key;
}

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string Read(RootKey rootKey, const std::string& path, const std::string& name) {
    return IniStore(rootKey).Read(FromUtf8(path), FromUtf8(name)).toStdString();
}

void Write(RootKey rootKey, const std::string& path, const std::string& name,
           const std::string& value) {
    IniStore(rootKey).Write(FromUtf8(path), FromUtf8(name), FromUtf8(value));
}

bool DeleteKey(RootKey rootKey, const std::string& path) {
    return IniStore(rootKey).DeleteKey(FromUtf8(path));
}

}  // namespace dvReg::SettingsStore
