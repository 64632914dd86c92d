#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <map>
#include <ostream>
#include <string>

#include "TempDir.h"

// Readable failure messages for the texts of the store.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// Sets an environment variable for a scope and puts the previous state back afterwards.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, const std::string& value)
        : name_(name), wasSet_(qEnvironmentVariableIsSet(name)), previous_(qgetenv(name)) {
        qputenv(name, QByteArray::fromStdString(value));
    }
    ~ScopedVariable() {
        if (wasSet_) {
            qputenv(name_, previous_);
        } else {
            qunsetenv(name_);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

  private:
    const char* name_;
    bool wasSet_;
    QByteArray previous_;
};

// Gives each test a store of its own in its temporary folder, through XDG_CONFIG_HOME. The
// store is prepared and inspected through QSettings directly, by exact names and at the place
// where the file must lie, so the layer under test never checks itself.
class StoreFixture : public ::testing::Test {
  protected:
    StoreFixture() { UseConfigFolder(temp_ / "config"); }

    // Moves the store into a fresh configuration folder, for a table case of its own.
    void UseConfigFolder(const std::string& folder) {
        configFolder_ = folder;
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(folder));
    }

    // Where the store file must lie for the current configuration folder.
    std::string StoreFile() const { return configFolder_ + "/Drovanta/CurrentUser.ini"; }

    // The value under its exact QSettings key ("Software/Drovanta/Naam"); "<none>" when there is
    // no such value.
    QString Stored(const QString& key) const {
        return Raw().value(key, QStringLiteral("<none>")).toString();
    }

    // All values of a key, by their exact names.
    std::map<QString, QString> StoredValues(const QString& key) const {
        std::map<QString, QString> values;
        for (const QString& name : StoredValueNames(key)) {
            values[name] = Stored(key + u'/' + name);
        }
        return values;
    }

    // The exact names of the values, or of the subkeys, of a key ("" is the root).
    QStringList StoredValueNames(const QString& key) const {
        QSettings raw = Raw();
        raw.beginGroup(key);
        return raw.childKeys();
    }
    QStringList StoredKeyNames(const QString& key) const {
        QSettings raw = Raw();
        raw.beginGroup(key);
        return raw.childGroups();
    }

    // Stores values under their exact QSettings keys, in one write.
    void Store(const std::map<QString, QString>& values) const {
        QSettings raw = Raw();
        for (const auto& [key, value] : values) {
            raw.setValue(key, value);
        }
    }

    TempDir temp_;

  private:
    QSettings Raw() const {
        return QSettings(QString::fromStdString(StoreFile()), QSettings::IniFormat);
    }

    ScopedVariable configHome_{"XDG_CONFIG_HOME", ""};
    std::string configFolder_;
};
