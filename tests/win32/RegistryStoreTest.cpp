// The settings store on Windows is the registry. Run only in the window test's own Wine folder
// (check-windows-window.sh), never in a user's registry: the cases work below a key of their own
// and remove it again.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "dvReg.h"

namespace {

using dvReg::RootKey;

// Ends in a backslash, so the cases can append a name directly.
const std::string kTrial = "Software\\Drovanta\\Proef\\";

std::string Read(const std::string& key, const std::string& subKey, const std::string& name) {
    return dvReg::TRegRead().Read(RootKey::CurrentUser, key, subKey, name);
}

void Write(const std::string& key, const std::string& subKey, const std::string& name,
           const std::string& value) {
    dvReg::TRegWrite().Write(RootKey::CurrentUser, key, subKey, name, value);
}

// The result tells whether there was a key to delete.
bool Delete(const std::string& key, const std::string& subKey) {
    return dvReg::TRegDeleteBool().Delete(RootKey::CurrentUser, key, subKey);
}

class RegistryStoreTest : public ::testing::Test {
  protected:
    // Also cleans up before the test, as a run that broke off may have left keys. The result is
    // ignored, for usually there is nothing to delete.
    void SetUp() override { Delete(kTrial, ""); }
    void TearDown() override { Delete(kTrial, ""); }
};

TEST_F(RegistryStoreTest, JoinsKeyAndSubkeyAsTextsAndMatchesNamesWithoutRegardToCase) {
    Write(kTrial + "Zarvelingtop\\1.00\\", "Programma\\", "Postcode", "1234 AB");
    // Key and subkey are joined without a separator put between them: "1." and "00\PROGRAMMA" make
    // "1.00\PROGRAMMA". Leading, doubled and trailing backslashes do not count.
    for (const auto& [key, subKey] : {
             std::pair<std::string, std::string>{kTrial + "Zarvelingtop\\1.00\\", "Programma"},
             {kTrial + "Zarvelingtop\\1.00", "\\Programma"},
             {"\\Software\\\\Drovanta\\Proef\\Zarvelingtop\\1.00\\\\Programma\\\\", ""},
             {"SOFTWARE\\drovanta\\PROEF\\zarvelingtop\\1.", "00\\PROGRAMMA"},
         }) {
        SCOPED_TRACE(key + " + " + subKey);
        EXPECT_EQ(Read(key, subKey, "PostCode"), "1234 AB");
    }
    // The same value under another spelling: no twin, the first spelling stays.
    Write(kTrial + "ZARVELINGTOP\\1.00\\", "programma", "POSTCODE", "9999 ZZ");
    // Asks Windows itself, since Read disregards case and could not show which spelling is stored.
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER,
                            L"Software\\Drovanta\\Proef\\Zarvelingtop\\1.00\\Programma", 0,
                            KEY_QUERY_VALUE, &key),
              ERROR_SUCCESS);
    DWORD values = 0;
    RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr,
                     nullptr, nullptr, nullptr);
    wchar_t name[32] = {};
    // Counted in characters, with room for the closing zero.
    DWORD length = 32;
    RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr);
    RegCloseKey(key);
    EXPECT_EQ(values, 1u);
    EXPECT_EQ(std::wstring(name), L"Postcode");
    EXPECT_EQ(Read(kTrial + "Zarvelingtop\\1.00\\", "Programma", "postcode"), "9999 ZZ");
}

TEST_F(RegistryStoreTest, KeepsTextsBeyondAsciiAndTheDefaultValue) {
    // An ë next to Greek letters: Windows-1252 has the first but not the others, so a detour
    // through that code page would lose text.
    Write(kTrial, "", "Plaats", "Zo\xc3\xabterwoude \xce\xb1\xce\xb2");
    // An empty name stands for the default value of the key.
    Write(kTrial, "", "", "van de sleutel");
    EXPECT_EQ(Read(kTrial, "", "Plaats"), "Zo\xc3\xabterwoude \xce\xb1\xce\xb2");
    EXPECT_EQ(Read(kTrial, "", ""), "van de sleutel");
    // Long enough to overrun a small fixed buffer.
    const std::string long_text(5000, 'x');
    Write(kTrial, "", "Lang", long_text);
    EXPECT_EQ(Read(kTrial, "", "Lang"), long_text);
}

TEST_F(RegistryStoreTest, ReadsEmptyForWhatIsMissingOrNoStringAndCreatesNothing) {
    EXPECT_EQ(Read(kTrial + "Weg\\", "", "Naam"), "");
    HKEY key = nullptr;
    // Had the Read above created the key, this would succeed.
    EXPECT_NE(
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Drovanta\\Proef\\Weg", 0, KEY_READ, &key),
        ERROR_SUCCESS);
    Write(kTrial, "", "Naam", "er");
    ASSERT_EQ(
        RegOpenKeyExW(HKEY_CURRENT_USER, L"Software\\Drovanta\\Proef", 0, KEY_SET_VALUE, &key),
        ERROR_SUCCESS);
    const DWORD number = 4;
    RegSetValueExW(key, L"Versie", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    const wchar_t expandable[] = L"%TEMP%";
    // The size is in bytes and includes the closing zero: 7 characters of 2 bytes make 14.
    RegSetValueExW(key, L"Map", 0, REG_EXPAND_SZ, reinterpret_cast<const BYTE*>(expandable),
                   sizeof expandable);
    RegCloseKey(key);
    // The number 4 is not turned into the text "4".
    EXPECT_EQ(Read(kTrial, "", "Versie"), "");
    // An expandable string is a string, read as it is stored.
    EXPECT_EQ(Read(kTrial, "", "Map"), "%TEMP%");
    EXPECT_EQ(Read(kTrial, "", "Ander"), "");
    EXPECT_EQ(Read(kTrial, "", "Naam"), "er");
}

TEST_F(RegistryStoreTest, DeletingAKeyTakesItsSubkeysAndNeverTheRoot) {
    Write(kTrial + "A\\B\\", "", "Naam", "weg");
    Write(kTrial + "A\\B\\C\\", "", "Naam", "weg");
    // A value that shares its name with the subkey B; deleting the key must not touch it.
    Write(kTrial + "A\\", "", "B", "blijft");
    // BC merely begins like B and must stay.
    Write(kTrial + "A\\BC\\", "", "Naam", "blijft");

    EXPECT_TRUE(Delete(kTrial + "a\\", "b\\"));
    EXPECT_EQ(Read(kTrial + "A\\B\\C\\", "", "Naam"), "");
    EXPECT_EQ(Read(kTrial + "A\\", "", "B"), "blijft");
    EXPECT_EQ(Read(kTrial + "A\\BC\\", "", "Naam"), "blijft");
    // The key went with the first call, so there is nothing left to delete.
    EXPECT_FALSE(Delete(kTrial + "A\\", "B"));
    // An empty path would mean all of HKEY_CURRENT_USER, so it is refused; backslashes alone come
    // down to the same.
    EXPECT_FALSE(Delete("", ""));
    EXPECT_FALSE(Delete("\\", "\\"));
    EXPECT_EQ(Read(kTrial + "A\\BC\\", "", "Naam"), "blijft");
}

}  // namespace
