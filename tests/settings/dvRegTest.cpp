/*
 * Checks that dvReg's reads, writes and deletes of string values agree with the INI file they work
 * on. The helpers go through the dvReg classes under one root key, while the fixture's functions
 * prepare and inspect the same file through QSettings, so a test can act on one side and verify on
 * the other. Every test starts with its own configuration folder, named by XDG_CONFIG_HOME. The
 * disk-full and folder tests also change process-wide limits or variables, and rely on scoped
 * objects to put them back.
 */
#include "dvReg.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <vector>

#include "StoreFixture.h"

namespace {

using dvReg::RootKey;

QString Read(const QString& key, const QString& subKey, const QString& name) {
    return QString::fromStdString(dvReg::TRegRead().Read(RootKey::CurrentUser, key.toStdString(),
                                                         subKey.toStdString(), name.toStdString()));
}

// Nothing comes back from a write, so a refused or failed one shows only in a later read or in the
// file.
void Write(const QString& key, const QString& subKey, const QString& name, const QString& value) {
    dvReg::TRegWrite().Write(RootKey::CurrentUser, key.toStdString(), subKey.toStdString(),
                             name.toStdString(), value.toStdString());
}

// True only when a key was removed; the tests below expect false for a missing key, a refused
// name, the root and a file that cannot be rewritten.
bool Delete(const QString& key, const QString& subKey) {
    return dvReg::TRegDeleteBool().Delete(RootKey::CurrentUser, key.toStdString(),
                                          subKey.toStdString());
}

// While it lives, no regular file of this process can grow, as on a full disk; root is no
// exception. The signal that would end the process is ignored, so writes fail with EFBIG.
class FullDisk {
  public:
    // The signal is ignored before the limit drops; in the other order, a write in between could
    // end the process.
    FullDisk() : previousHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &previousLimit_);
        // Only the soft limit goes to zero. The hard limit keeps its value, because an
        // unprivileged process could not raise it again afterwards.
        const rlimit full{0, previousLimit_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &full);
    }
    ~FullDisk() {
        // The reverse of the constructor's order: the limit is lifted while the signal is still
        // ignored.
        setrlimit(RLIMIT_FSIZE, &previousLimit_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy's destructor would lift the limit while the original still counts on it.
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    void (*previousHandler_)(int);
    rlimit previousLimit_{};
};

using dvRegTest = StoreFixture;

TEST_F(dvRegTest, JoinsKeyAndSubkeyAsTextsWithBackslashesBetweenKeyNames) {
    Write("Software\\Drovanta\\Zarvelingtop\\1.00\\", "Programma\\", "Naam", "Zarvelingtop");
    EXPECT_EQ(Stored("Software/Drovanta/Zarvelingtop/1.00/Programma/Naam"), "Zarvelingtop");
    EXPECT_EQ(StoredKeyNames(""), QStringList{"Software"});

    struct Path {
        const char* key;
        const char* subKey;
        const char* naam;
    };
    // The two texts are joined first and split at backslashes afterwards. "1." + "00\Programma"
    // therefore finds 1.00\Programma, while "1.00" + "Programma" asks for the missing key
    // 1.00Programma and reads empty. Leading, doubled and trailing backslashes make no difference.
    for (const Path& path : {
             // The way the windows ask for what the start-up wrote.
             Path{"Software\\Drovanta\\Zarvelingtop\\1.00\\", "Programma", "Zarvelingtop"},
             Path{"Software\\Drovanta\\Zarvelingtop\\1.00\\Programma\\", "", "Zarvelingtop"},
             Path{"Software\\Drovanta\\Zarvelingtop\\1.00", "\\Programma", "Zarvelingtop"},
             Path{"\\Software\\\\Drovanta\\Zarvelingtop\\1.00\\\\Programma\\\\", "",
                  "Zarvelingtop"},
             Path{"SOFTWARE\\drovanta\\ZARVELINGTOP\\1.00\\", "programma\\", "Zarvelingtop"},
             // Nothing is put between the two texts.
             Path{"Software\\Drovanta\\Zarvelingtop\\1.", "00\\Programma", "Zarvelingtop"},
             Path{"Software\\Drovanta\\Zarvelingtop\\1.00", "Programma", ""},
             Path{"Software\\Drovanta\\Zarvelingtop\\", "Programma", ""},
         }) {
        SCOPED_TRACE(std::string(path.key) + " + " + path.subKey);
        EXPECT_EQ(Read(path.key, path.subKey, "Naam"), path.naam);
    }
}

TEST_F(dvRegTest, MatchesNamesWithoutRegardToCaseAndKeepsTheFirstSpelling) {
    Write("Software\\Drovanta\\", "", "Postcode", "1234 AB");
    Write("Software\\Drovanta\\", "", "HomePage", "https://www.drovanta.example/");
    EXPECT_EQ(Read("Software\\Drovanta\\", "", "PostCode"), "1234 AB");
    EXPECT_EQ(Read("software\\DROVANTA", "", "Homepage"), "https://www.drovanta.example/");

    // Key and value name both differ in case from what is stored, so this must replace the value
    // of Postcode rather than add a second key or value beside it.
    Write("SOFTWARE\\drovanta\\", "", "POSTCODE", "9999 ZZ");
    EXPECT_EQ(Read("Software\\Drovanta\\", "", "postcode"), "9999 ZZ");
    EXPECT_EQ(StoredKeyNames(""), QStringList{"Software"});
    EXPECT_EQ(StoredKeyNames("Software"), QStringList{"Drovanta"});
    EXPECT_EQ(StoredValues("Software/Drovanta"),
              (std::map<QString, QString>{{"HomePage", "https://www.drovanta.example/"},
                                          {"Postcode", "9999 ZZ"}}));

    EXPECT_TRUE(Delete("SOFTWARE\\", "dROVANTA"));
    EXPECT_EQ(StoredKeyNames("Software"), QStringList{});
    EXPECT_EQ(Read("Software\\Drovanta\\", "", "Postcode"), "");
}

TEST_F(dvRegTest, TheEmptyNameIsTheKeysOwnDefaultValue) {
    Write("Software\\Drovanta\\", "", "", "van de sleutel");
    Write("Software\\Drovanta\\", "Programma", "", "van de subsleutel");
    Write("Software\\Drovanta\\", "", "Naam", "een naam");
    EXPECT_EQ(Read("Software\\Drovanta", "", ""), "van de sleutel");
    EXPECT_EQ(Read("Software\\Drovanta\\Programma", "", ""), "van de subsleutel");
    EXPECT_EQ(Read("Software\\Drovanta", "", "Naam"), "een naam");
    // The stored name of the default value, which the names refused below cannot reach.
    EXPECT_EQ(Stored("Software/Drovanta/."), "van de sleutel");
}

TEST_F(dvRegTest, NamesTheStoreCannotHoldWriteNothingAndReadEmpty) {
    // This default value is stored as ".", so a write to the refused name "." that slipped through
    // would replace "standaard" and be noticed below.
    Write("Software\\Drovanta\\", "", "", "standaard");
    struct Name {
        const char* key;
        const char* name;
    };
    // QSettings splits its keys at "/", so "a/b" would otherwise land as value b in a subkey a.
    for (const Name& refused : {
             Name{"Software\\Drovanta\\", "a/b"},
             Name{"Software\\Drovanta\\", "a\\b"},
             Name{"Software\\Drovanta\\", "."},
             Name{"Software\\Drovanta\\", "Default"},
             Name{"Software\\Drovanta\\", "dEFAULT"},
             Name{"Software\\Dro/vanta\\", "Naam"},
         }) {
        SCOPED_TRACE(std::string(refused.key) + " " + refused.name);
        Write(refused.key, "", refused.name, "fout");
        // For "." this proves more than absence: a value is stored under that very name, and the
        // read must still refuse it.
        EXPECT_EQ(Read(refused.key, "", refused.name), "");
    }
    EXPECT_FALSE(Delete("Software\\Dro/vanta", ""));
    EXPECT_EQ(Read("Software\\Drovanta\\", "", ""), "standaard");
    EXPECT_EQ(StoredKeyNames(""), QStringList{"Software"});
    // A slash let through in "Dro/vanta" would show here as a second key, Dro.
    EXPECT_EQ(StoredKeyNames("Software"), QStringList{"Drovanta"});
    EXPECT_EQ(StoredValueNames("Software/Drovanta"), QStringList{"."});
}

TEST_F(dvRegTest, ReadsEmptyForWhatIsMissingOrNotAStringAndCreatesNothing) {
    EXPECT_EQ(Read("Software\\Drovanta\\", "", "Naam"), "");
    EXPECT_FALSE(std::filesystem::exists(temp_ / "config"));

    // Written as raw text because Store() can only produce strings, and this test needs other
    // types as well.
    temp_.Write("config/Drovanta/CurrentUser.ini",
                "[Software\\Drovanta]\n"
                "Logo=Drovanta\n"
                "Adres=Voorbeeldstraat 1, Voorbeeld\n"
                "Versie=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x4)\n"
                "Email=@ByteArray(info@drovanta.example)\n");
    struct Value {
        const char* key;
        const char* name;
        const char* expected;
    };
    // Logo comes first as proof that the file is really read; without it, the empty results would
    // also fit a file that was never found.
    for (const Value& value : {
             Value{"Software\\Drovanta\\", "Logo", "Drovanta"},
             Value{"Software\\Drovanta\\", "Adres", ""},   // a list
             Value{"Software\\Drovanta\\", "Versie", ""},  // a number
             Value{"Software\\Drovanta\\", "Email", ""},   // binary data
             Value{"Software\\Drovanta\\", "Naam", ""},
             Value{"Software\\Drovanta\\Logo\\", "", ""},  // a value is no key
             Value{"Software\\Drovanta\\Zarvelingtop\\", "Naam", ""},
         }) {
        SCOPED_TRACE(std::string(value.key) + " " + value.name);
        EXPECT_EQ(Read(value.key, "", value.name), value.expected);
    }
}

TEST_F(dvRegTest, DeletingAKeyTakesItsSubkeysAndValuesAndNothingBesideIt) {
    // B is both a key and a value of A, and BC begins with B's name, so a delete that matched by
    // bare prefix or by name alone would take too much.
    Store({
        {"A/B/Naam", "weg"},
        {"A/B/.", "weg"},
        {"A/B/C/Naam", "weg"},
        {"A/B", "blijft"},  // a value of A that shares the key's name
        {"A/BC/Naam", "blijft"},
        {"A/Naam", "blijft"},
        {"A/.", "blijft"},
    });

    EXPECT_TRUE(Delete("a\\", "b\\"));
    EXPECT_EQ(StoredKeyNames("A"), QStringList{"BC"});
    EXPECT_EQ(StoredValues("A"),
              (std::map<QString, QString>{{".", "blijft"}, {"B", "blijft"}, {"Naam", "blijft"}}));
    EXPECT_EQ(Stored("A/BC/Naam"), "blijft");

    // The key B is gone by now; the value B that remains in A does not count as one.
    EXPECT_FALSE(Delete("A\\", "B"));
    EXPECT_FALSE(Delete("A\\", "Naam"));  // a value, not a key
    EXPECT_FALSE(Delete("A\\X\\", ""));
    // The root itself is never deleted.
    EXPECT_FALSE(Delete("", ""));
    // Separators alone name no key, so this too means the root.
    EXPECT_FALSE(Delete("\\", "\\"));
    EXPECT_EQ(StoredKeyNames(""), QStringList{"A"});
}

TEST_F(dvRegTest, AStoreThatCannotBeRewrittenKeepsItsFileAndDeletesNothing) {
    Store({{"A/B/Naam", "blijft"}});
    const std::string before = TempDir::ReadFile(StoreFile());
    {
        const FullDisk full;
        Write("A\\", "", "Nieuw", "niet geschreven");
        EXPECT_FALSE(Delete("A\\", "B"));
    }
    // Comparing the file's whole text also catches a rewrite that keeps the values but changes
    // their layout.
    EXPECT_EQ(TempDir::ReadFile(StoreFile()), before);
    // The folder must hold the store file alone, with no temporary or lock file left by the failed
    // attempts.
    EXPECT_EQ(std::vector<std::filesystem::path>(
                  std::filesystem::directory_iterator(temp_ / "config/Drovanta"), {}),
              std::vector<std::filesystem::path>{StoreFile()});
}

TEST_F(dvRegTest, TheStoreLiesInTheUsersConfigurationFolderAndNeverInARelativeOne) {
    // The fallback folder lies below HOME, so HOME is moved into the test's folder to keep the
    // user's real settings out of reach.
    const ScopedVariable home("HOME", temp_ / "home");
    // An empty and a relative XDG_CONFIG_HOME both count as unset, so both rounds use the one file
    // below home/.config.
    for (const char* configHome : {"", "relatief/config"}) {
        SCOPED_TRACE(configHome);
        const ScopedVariable variable("XDG_CONFIG_HOME", configHome);
        Write("Software\\Drovanta\\", "", "Naam", configHome);
        EXPECT_EQ(Read("Software\\Drovanta\\", "", "Naam"), configHome);
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(temp_ / "home/.config/Drovanta/CurrentUser.ini"));
    // A relative folder would have been created below the working directory.
    EXPECT_FALSE(std::filesystem::exists("relatief"));

    // Each round's scoped variable has put the fixture's folder back, so the variable must be
    // removed to test the unset state. The read then finds the second round's value, and the
    // fixture restores the variable at the end.
    qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(Read("Software\\Drovanta\\", "", "Naam"), "relatief/config");
}

}  // namespace
