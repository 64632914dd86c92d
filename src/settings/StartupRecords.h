#pragma once

#include <string>

// The maker record and the program record that every start writes into the per-user store, and
// where readers find them. Texts are UTF-8.
namespace StartupRecords {

// Key of the maker record (no subkey).
inline const std::string kMakerKey = "Software\\Drovanta\\";
// Key and subkey of the program record.
inline const std::string kProgramKey = "Software\\Drovanta\\Zarvelingtop\\1.00\\";
inline const std::string kProgramSubKey = "Programma\\";

}  // namespace StartupRecords

// Writes Logo and Naam of the maker record when either reads empty, the maker's contact block
// when the stored record has an older layout than this program's (or a Versie that is not a
// whole number), deletes the obsolete key Programma below the maker's key, and rewrites the
// program record with Path set to executableFolder (ending with the system's separator). Never
// fails visibly: a store that cannot be written leaves the records unwritten.
void WriteStartupRecords(const std::string& executableFolder);

// Writes the records for the running executable's folder (ExecutableFolder.h).
void WriteStartupRecords();

// The comparable form of a version text: "4" -> "400", "4.1" -> "410", "10" -> "100",
// "" -> "000"; the empty text for a text that is not a whole number once its first "." is gone.
std::string NormalisedVersion(const std::string& text);
