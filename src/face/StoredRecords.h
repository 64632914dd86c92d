#pragma once

#include <string>

// Reading back the records that every start writes into the settings store (UTF-8). An absent
// value reads as the empty text.
namespace face {

std::string ReadProgramRecord(const std::string& name);
std::string ReadMakerRecord(const std::string& name);

}  // namespace face
