#include "StartupRecords.h"

#include <QCoreApplication>
#include <utility>

#include "MakerDetails.h"
#include "dvReg.h"

namespace {

using dvReg::RootKey;
using NamedValue = std::pair<QString, QString>;

const QString kBrand = QStringLiteral("Drovanta");
// The layout of the maker record that this program writes. Other programs of the maker share the
// record, so a record of a newer layout is left as it is.
const QString kMakerLayout = QStringLiteral("4");
// Where older versions kept the program record.
const QString kObsoleteSubKey = QStringLiteral("Programma");
// The shortest normalised version: short texts are filled with zeros on the right.
constexpr qsizetype kVersionDigits = 3;

QString ReadMakerValue(const QString& name) {
    return dvReg::TRegRead().Read(RootKey::CurrentUser, StartupRecords::kMakerKey, QString(), name);
}

void WriteMakerValue(const QString& name, const QString& value) {
    dvReg::TRegWrite().Write(RootKey::CurrentUser, StartupRecords::kMakerKey, QString(), name,
                             value);
}

// A stored Versie that is not a whole number counts as older, so that a damaged record gets
// repaired instead of stopping the start.
bool StoredLayoutIsOlder(const QString& storedVersion) {
    bool isNumber = false;
    const int stored = NormalisedVersion(storedVersion).toInt(&isNumber);
    return !isNumber || stored < NormalisedVersion(kMakerLayout).toInt();
}

// Decimal digits with an optional sign, within the range of a 32-bit integer.
bool IsWholeNumber(const QString& text) {
    const qsizetype start = text.startsWith(u'-') || text.startsWith(u'+') ? 1 : 0;
    if (text.size() == start) {
        return false;
    }
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') {
            return false;
        }
    }
    bool inRange = false;
    text.toInt(&inRange);
    return inRange;
}

}  // namespace

void WriteStartupRecords(const QString& executableFolder) {
    if (ReadMakerValue(QStringLiteral("Logo")).isEmpty() ||
        ReadMakerValue(QStringLiteral("Naam")).isEmpty()) {
        WriteMakerValue(QStringLiteral("Logo"), kBrand);
        WriteMakerValue(QStringLiteral("Naam"), QString::fromUtf8(MakerDetails::kName));
    }

    if (StoredLayoutIsOlder(ReadMakerValue(QStringLiteral("Versie")))) {
        const NamedValue contactBlock[] = {
            {QStringLiteral("Adres"), QString::fromUtf8(MakerDetails::kStreet)},
            {QStringLiteral("Postcode"), QString::fromUtf8(MakerDetails::kPostcode)},
            {QStringLiteral("Plaats"), QString::fromUtf8(MakerDetails::kTown)},
            {QStringLiteral("Telefoon"), QString::fromUtf8(MakerDetails::kTelephone)},
            {QStringLiteral("GiroNummer"), QString::fromUtf8(MakerDetails::kGiroAccount)},
            {QStringLiteral("Email"), QString::fromUtf8(MakerDetails::kEmail)},
            {QStringLiteral("HomePage"), QString::fromUtf8(MakerDetails::kHomePage)},
            // Last, so that a start broken off halfway writes the block again next time.
            {QStringLiteral("Versie"), kMakerLayout},
        };
        for (const auto& [name, value] : contactBlock) {
            WriteMakerValue(name, value);
        }
    }

    dvReg::TRegDeleteBool().Delete(RootKey::CurrentUser, StartupRecords::kMakerKey,
                                   kObsoleteSubKey);

    // Rewritten at every start, so the record always describes the copy that ran last.
    const NamedValue programRecord[] = {
        {QStringLiteral("Naam"), QStringLiteral("Zarvelingtop")},
        {QStringLiteral("Versie"), QStringLiteral("1.00")},
        {QStringLiteral("Datum"), QStringLiteral("10 september 2006")},
        {QStringLiteral("Exe"), QStringLiteral("Zarvelingtop.exe")},
        {QStringLiteral("Help"), QStringLiteral("Zarvelingtop.hlp")},
        {QStringLiteral("Email"), QString::fromUtf8(MakerDetails::kProgramEmail)},
        {QStringLiteral("Path"), executableFolder},
    };
    for (const auto& [name, value] : programRecord) {
        dvReg::TRegWrite().Write(RootKey::CurrentUser, StartupRecords::kProgramKey,
                                 StartupRecords::kProgramSubKey, name, value);
    }
}

void WriteStartupRecords() {
    WriteStartupRecords(QCoreApplication::applicationDirPath() + u'/');
}

QString NormalisedVersion(const QString& text) {
    if (text.isEmpty()) {
        return QStringLiteral("000");
    }
    QString version = text;
    const qsizetype dot = version.indexOf(u'.');
    if (dot >= 0) {
        version.remove(dot, 1);
    }
    version = version.leftJustified(kVersionDigits, u'0');
    if (!IsWholeNumber(version)) {
        return QString();
    }
    // Through the number and back, which drops leading zeros before the left side is filled.
    return QString::number(version.toInt()).rightJustified(kVersionDigits, u'0');
}
