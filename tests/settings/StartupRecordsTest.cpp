#include "StartupRecords.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QProcess>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "MakerDetails.h"
#include "StoreFixture.h"
#include "dvReg.h"

namespace {

using Record = std::map<QString, QString>;

// Literal QSettings paths for the fixture's direct access; the reads through dvReg take their keys
// from StartupRecords instead.
const QString kMaker = QStringLiteral("Software/Drovanta");
const QString kProgram = QStringLiteral("Software/Drovanta/Zarvelingtop/1.00/Programma");

Record MakerRecord() {
    return {
        {"Logo", "Drovanta"},
        {"Naam", QString::fromUtf8(MakerDetails::kName)},
        {"Adres", QString::fromUtf8(MakerDetails::kStreet)},
        {"Postcode", QString::fromUtf8(MakerDetails::kPostcode)},
        {"Plaats", QString::fromUtf8(MakerDetails::kTown)},
        {"Telefoon", QString::fromUtf8(MakerDetails::kTelephone)},
        {"GiroNummer", QString::fromUtf8(MakerDetails::kGiroAccount)},
        {"Email", QString::fromUtf8(MakerDetails::kEmail)},
        {"HomePage", QString::fromUtf8(MakerDetails::kHomePage)},
        {"Versie", "4"},
    };
}

// The folder goes into Path unchanged, so callers pass it with its closing slash.
Record ProgramRecord(const QString& folder) {
    return {
        {"Naam", "Zarvelingtop"},
        {"Versie", "1.00"},
        {"Datum", "10 september 2006"},
        {"Exe", "Zarvelingtop.exe"},
        {"Help", "Zarvelingtop.hlp"},
        {"Email", QString::fromUtf8(MakerDetails::kProgramEmail)},
        {"Path", folder},
    };
}

QString ReadMaker(const QString& name) {
    return QString::fromStdString(dvReg::TRegRead().Read(
        dvReg::RootKey::CurrentUser, StartupRecords::kMakerKey, "", name.toStdString()));
}

QString ReadProgram(const QString& name) {
    return QString::fromStdString(
        dvReg::TRegRead().Read(dvReg::RootKey::CurrentUser, StartupRecords::kProgramKey,
                               StartupRecords::kProgramSubKey, name.toStdString()));
}

// "4.1" loses its dot and is filled from "41" to "410". Longer numbers stay as long as they are,
// and a text that is no number once the first dot is gone gives an empty result: "1.2.3" leaves
// "12.3".
TEST(NormalisedVersion, FillsToThreeDigitsOnTheRightAfterDroppingTheFirstDot) {
    struct Case {
        const char* text;
        const char* expected;
    };
    for (const Case& version : {
             Case{"4", "400"},
             Case{"4.1", "410"},
             Case{"1.00", "100"},
             Case{"10", "100"},  // so 10 counts as lower than 4
             Case{"0.5", "050"},
             Case{"", "000"},
             Case{"1234", "1234"},
             Case{"007", "007"},
             Case{"0000", "000"},
             Case{"vier", ""},
             Case{"4a", ""},
             Case{" 4", ""},
             Case{"1.2.3", ""},  // only the first dot goes
             Case{"99999999999", ""},
         }) {
        EXPECT_EQ(NormalisedVersion(version.text), version.expected) << version.text;
    }
}

using StartupRecordsTest = StoreFixture;

TEST_F(StartupRecordsTest, AFirstStartWritesBothRecordsWhole) {
    // The obsolete key gets a value and a subkey with a value, so removing only its direct values
    // would not be enough.
    Store({{"Software/Drovanta/Programma/Naam", "oud"},
           {"Software/Drovanta/Programma/Oud/Naam", "oud"}});

    WriteStartupRecords("/opt/zarvelingtop/");

    EXPECT_EQ(StoredValues(kMaker), MakerRecord());
    EXPECT_EQ(StoredValues(kProgram), ProgramRecord("/opt/zarvelingtop/"));
    // The obsolete key is gone, and nothing else was made.
    EXPECT_EQ(StoredKeyNames(""), QStringList{"Software"});
    EXPECT_EQ(StoredKeyNames("Software"), QStringList{"Drovanta"});
    // A surviving Programma key directly below the maker's key would be listed here.
    EXPECT_EQ(StoredKeyNames(kMaker), QStringList{"Zarvelingtop"});
    EXPECT_EQ(StoredKeyNames("Software/Drovanta/Zarvelingtop"), QStringList{"1.00"});
    EXPECT_EQ(StoredKeyNames(kProgram), QStringList{});
}

// Versie is judged in its normalised form against 400, the form of "4": "4.1" gives 410 and keeps
// the contacts, "10" gives 100 and has them rewritten. An empty Versie gives 000 and so counts as
// older, while "vier" and "4.0.1" have no normalised form and count as damaged.
TEST_F(StartupRecordsTest, ALaterStartRewritesTheMakersContactsOnlyForAnOlderOrDamagedLayout) {
    struct Case {
        const char* storedVersie;  // nullptr: none stored
        bool rewritten;
    };
    for (const Case& start : {
             Case{"4", false},
             Case{"5", false},
             Case{"4.1", false},
             Case{"3", true},
             Case{"10", true},
             Case{nullptr, true},
             Case{"", true},
             Case{"vier", true},
             Case{"4.0.1", true},
         }) {
        // A std::string cannot be made from a null pointer, so the case without a Versie needs a
        // label of its own. The label also names the configuration folder and must stay unique in
        // the table.
        const std::string label = start.storedVersie ? start.storedVersie : "none";
        SCOPED_TRACE("stored Versie: " + label);
        UseConfigFolder(temp_ / ("config-" + label));
        Record stored = {{"Logo", "OudLogo"},   {"Naam", "Oud"},   {"Adres", "Oud"},
                         {"Postcode", "Oud"},   {"Plaats", "Oud"}, {"Telefoon", "Oud"},
                         {"GiroNummer", "Oud"}, {"Email", "Oud"},  {"HomePage", "Oud"}};
        if (start.storedVersie) {
            stored["Versie"] = start.storedVersie;
        }
        // The program's record is seeded incomplete and out of date, because it must come out
        // whole in every case, whatever happens to the maker's contacts.
        Record seed = {{kProgram + "/Path", "/oud/"}, {kProgram + "/Naam", "Oud"}};
        for (const auto& [name, value] : stored) {
            seed[kMaker + u'/' + name] = value;
        }
        Store(seed);

        WriteStartupRecords("/nieuw/");

        Record expected = stored;
        if (start.rewritten) {
            // A rewrite for the layout replaces the contacts and Versie but keeps a Logo and Naam
            // that are filled in.
            expected = MakerRecord();
            expected["Logo"] = "OudLogo";
            expected["Naam"] = "Oud";
        }
        EXPECT_EQ(StoredValues(kMaker), expected);
        EXPECT_EQ(StoredValues(kProgram), ProgramRecord("/nieuw/"));
    }
}

TEST_F(StartupRecordsTest, ABrandOrNameThatReadsEmptyBringsBothBack) {
    for (const char* missing : {"Logo", "Naam"}) {
        SCOPED_TRACE(missing);
        UseConfigFolder(temp_ / (std::string("config-") + missing));
        // With Versie at 4 the contacts are not due for rewriting, so the missing Adres and the
        // others must stay missing.
        Record seed = {
            {kMaker + "/Logo", "OudLogo"}, {kMaker + "/Naam", "Oud"}, {kMaker + "/Versie", "4"}};
        // The value exists but is empty. With Logo emptied, the filled Naam "Oud" must be replaced
        // as well.
        seed[kMaker + u'/' + missing] = "";
        Store(seed);

        WriteStartupRecords("/nieuw/");

        EXPECT_EQ(StoredValues(kMaker), (Record{{"Logo", "Drovanta"},
                                                {"Naam", QString::fromUtf8(MakerDetails::kName)},
                                                {"Versie", "4"}}));
    }
}

TEST_F(StartupRecordsTest, AStartThatFindsItsRecordsAsTheyAreLeavesTheFileAlone) {
    WriteStartupRecords("/opt/zarvelingtop/");
    // A write puts a new file in place of the old one, so an unchanged inode number means that
    // nothing was written. EXPECT is used because ASSERT cannot stand in a lambda that returns a
    // value.
    const auto fileIdentity = [this] {
        struct stat status {};
        EXPECT_EQ(stat(StoreFile().c_str(), &status), 0);
        return status.st_ino;
    };
    const ino_t written = fileIdentity();

    WriteStartupRecords("/opt/zarvelingtop/");
    EXPECT_EQ(fileIdentity(), written);

    // The counterpart: a changed folder must give another inode, or the equality above would prove
    // nothing.
    WriteStartupRecords("/opt/elders/");
    EXPECT_NE(fileIdentity(), written);
    EXPECT_EQ(StoredValues(kProgram), ProgramRecord("/opt/elders/"));
}

TEST_F(StartupRecordsTest, PathIsTheFolderOfTheRunningExecutable) {
    WriteStartupRecords();
    // The kernel's link gives the real path of the running program, and parent_path drops the
    // slash that Path must end with.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe");
    EXPECT_EQ(Stored(kProgram + "/Path"),
              QString::fromStdString(executable.parent_path().string() + "/"));
}

TEST_F(StartupRecordsTest, AStoreThatCannotBeWrittenReadsEmptyAndTheStartGoesOn) {
    temp_.Write("a-file", "");
    // A folder is put exactly where the store file would lie.
    std::filesystem::create_directories(temp_ / "folder-as-file/Drovanta/CurrentUser.ini");
    // Both hold for root as well: no folder can be made below a file, no file written over a
    // folder.
    for (const char* configFolder : {"a-file/config", "folder-as-file"}) {
        SCOPED_TRACE(configFolder);
        UseConfigFolder(temp_ / configFolder);

        EXPECT_NO_THROW(WriteStartupRecords("/nieuw/"));

        EXPECT_EQ(ReadMaker("Naam"), "");
        EXPECT_EQ(ReadProgram("Path"), "");
        EXPECT_FALSE(dvReg::TRegDeleteBool().Delete(dvReg::RootKey::CurrentUser,
                                                    StartupRecords::kProgramKey, ""));
    }
    // is_empty throws if the folder is gone, so this also shows that it was not removed.
    EXPECT_TRUE(std::filesystem::is_empty(temp_ / "folder-as-file/Drovanta/CurrentUser.ini"));
}

std::string RandomBytes() {
    // A fixed seed gives the same bytes on each run, so a failure can be repeated. The
    // distribution is over int because the standard does not allow char types there.
    std::mt19937 generator(20060910);
    std::uniform_int_distribution<int> byte(0, 255);
    std::string bytes(4096, '\0');
    for (char& c : bytes) {
        c = static_cast<char>(byte(generator));
    }
    return bytes;
}

TEST_F(StartupRecordsTest, AStoreFileWithGarbageReadsEmptyAndIsRepairedByTheStart) {
    struct Garbage {
        const char* label;
        std::string bytes;
    };
    for (const Garbage& garbage : {
             Garbage{"random bytes", RandomBytes()},
             Garbage{"broken lines",
                     "[Software\\Drovanta\nNaam\n=Oud\n[]\n[Software\\Drovanta]]\n"
                     "\"Logo\"=\"Oud\nVersie\\=5\n"},
             Garbage{"values that are no texts",
                     "[Software\\Drovanta]\nLogo=Oud, Oud\nNaam=@Variant(\\0\\0\\xff)\n"
                     "Versie=@Invalid()\n"},
         }) {
        SCOPED_TRACE(garbage.label);
        UseConfigFolder(temp_ / (std::string("config-") + garbage.label));
        // Write takes a path relative to the temporary folder, so that folder's path and the slash
        // after it are cut off.
        temp_.Write(StoreFile().substr(temp_.path().size() + 1), garbage.bytes);

        EXPECT_EQ(ReadMaker("Logo"), "");
        EXPECT_EQ(ReadMaker("Naam"), "");
        EXPECT_EQ(ReadMaker("Versie"), "");
        EXPECT_EQ(ReadProgram("Path"), "");

        WriteStartupRecords("/nieuw/");

        // Values are compared one by one through dvReg, as entries left over from the garbage may
        // remain in the file.
        for (const auto& [name, value] : MakerRecord()) {
            EXPECT_EQ(ReadMaker(name), value) << name.toStdString();
        }
        for (const auto& [name, value] : ProgramRecord("/nieuw/")) {
            EXPECT_EQ(ReadProgram(name), value) << name.toStdString();
        }
    }
}

TEST_F(StartupRecordsTest, TwoCopiesStartingTogetherKeepEachOthersRecords) {
    constexpr int kRounds = 25;
    QProcess copies[2];
    const QStringList names = {"eerste", "tweede"};
    for (int i = 0; i < 2; ++i) {
        copies[i].setProcessChannelMode(QProcess::ForwardedChannels);
        // Both copies inherit XDG_CONFIG_HOME and so share this test's store. They are started
        // before either is waited for; waiting inside this loop would run them one after the
        // other.
        copies[i].start(STORE_WRITER, {names[i], QString::number(kRounds)});
    }
    for (QProcess& copy : copies) {
        ASSERT_TRUE(copy.waitForFinished(60000)) << copy.errorString().toStdString();
        EXPECT_EQ(copy.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(copy.exitCode(), 0);
    }

    // Each copy writes Ronde0 to Ronde24 below its own name. If one wrote back a state read before
    // the other's last write, a round would be missing here.
    for (const QString& name : names) {
        Record written;
        for (int round = 0; round < kRounds; ++round) {
            written["Ronde" + QString::number(round)] = QString::number(round);
        }
        EXPECT_EQ(StoredValues("Software/Drovanta/Proef/" + name), written);
    }
    EXPECT_EQ(StoredValues(kMaker), MakerRecord());
    // Either copy may have written last, but the record must belong entirely to that one.
    const QString path = Stored(kProgram + "/Path");
    EXPECT_TRUE(path == "/eerste/" || path == "/tweede/") << path.toStdString();
    EXPECT_EQ(StoredValues(kProgram), ProgramRecord(path));
    // The file was replaced whole each time: no lock or half-written copy stays behind.
    EXPECT_EQ(std::vector<std::filesystem::path>(
                  std::filesystem::directory_iterator(temp_ / "config/Drovanta"), {}),
              std::vector<std::filesystem::path>{StoreFile()});
}

}  // namespace
