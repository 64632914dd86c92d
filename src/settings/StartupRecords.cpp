#include "StartupRecords.h"

#include <charconv>
#include <cstddef>
#include <string_view>
#include <system_error>
#include <utility>

#include "ExecutableFolder.h"
#include "MakerDetails.h"
#include "dvReg.h"

namespace {

using dvReg::RootKey;
using NamedValue = std::pair<std::string, std::string>;

const std::string kBrand = "Drovanta";
// The layout of the maker record that this program writes. Other programs of the maker share the
// record, so a record of a newer layout is left as it is.
const std::string kMakerLayout = "4";
// Where older versions kept the program record.
const std::string kObsoleteSubKey = "Programma";
// The shortest normalised version: short texts are filled with zeros on the right.
constexpr std::size_t kVersionDigits = 3;

std::string ReadMakerValue(const std::string& name) {
    return dvReg::TRegRead().Read(RootKey::CurrentUser, StartupRecords::kMakerKey, "", name);
}

void WriteMakerValue(const std::string& name, const std::string& value) {
    dvReg::TRegWrite().Write(RootKey::CurrentUser, StartupRecords::kMakerKey, "", name, value);
}

// Decimal digits with an optional sign, within the range of a 32-bit integer: the number, or
// nothing.
bool ParseWholeNumber(std::string_view text, int& number) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // A second sign is no number.
        if (!text.empty() && text.front() == '-') {
            return false;
        }
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    return error == std::errc() && stop == end && !text.empty();
}

// A stored Versie that is not a whole number counts as older, so that a damaged record gets
// repaired instead of stopping the start.
bool StoredLayoutIsOlder(const std::string& storedVersion) {
    int stored = 0;
    int ours = 0;
    ParseWholeNumber(NormalisedVersion(kMakerLayout), ours);
    return !ParseWholeNumber(NormalisedVersion(storedVersion), stored) || stored < ours;
}

}  // namespace

void WriteStartupRecords(const std::string& executableFolder) {
    if (ReadMakerValue("Logo").empty() || ReadMakerValue("Naam").empty()) {
        WriteMakerValue("Logo", kBrand);
        WriteMakerValue("Naam", MakerDetails::kName);
    }

    if (StoredLayoutIsOlder(ReadMakerValue("Versie"))) {
        const NamedValue contactBlock[] = {
            {"Adres", MakerDetails::kStreet},
            {"Postcode", MakerDetails::kPostcode},
            {"Plaats", MakerDetails::kTown},
            {"Telefoon", MakerDetails::kTelephone},
            {"GiroNummer", MakerDetails::kGiroAccount},
            {"Email", MakerDetails::kEmail},
            {"HomePage", MakerDetails::kHomePage},
            // Last, so that a start broken off halfway writes the block again next time.
            {"Versie", kMakerLayout},
        };
        for (const auto& [name, value] : contactBlock) {
            WriteMakerValue(name, value);
        }
    }

    dvReg::TRegDeleteBool().Delete(RootKey::CurrentUser, StartupRecords::kMakerKey,
                                   kObsoleteSubKey);

    // Rewritten at every start, so the record always describes the copy that ran last.
    const NamedValue programRecord[] = {
        {"Naam", "Zarvelingtop"},       {"Versie", "1.00"},
        {"Datum", "10 september 2006"}, {"Exe", "Zarvelingtop.exe"},
        {"Help", "Zarvelingtop.hlp"},   {"Email", MakerDetails::kProgramEmail},
        {"Path", executableFolder},
    };
    for (const auto& [name, value] : programRecord) {
        dvReg::TRegWrite().Write(RootKey::CurrentUser, StartupRecords::kProgramKey,
                                 StartupRecords::kProgramSubKey, name, value);
    }
}

void WriteStartupRecords() {
    WriteStartupRecords(ExecutableFolder());
}

std::string NormalisedVersion(const std::string& text) {
    if (text.empty()) {
        return "000";
    }
    std::string version = text;
    const std::size_t dot = version.find('.');
    if (dot != std::string::npos) {
        version.erase(dot, 1);
    }
    if (version.size() < kVersionDigits) {
        version.append(kVersionDigits - version.size(), '0');
    }
    int number = 0;
    if (!ParseWholeNumber(version, number)) {
        return std::string();
    }
    // Through the number and back, which drops leading zeros before the left side is filled.
    std::string normalised = std::to_string(number);
    if (normalised.size() < kVersionDigits) {
        normalised.insert(0, kVersionDigits - normalised.size(), '0');
    }
    return normalised;
}
