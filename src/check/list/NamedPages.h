#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zarvelingtop {

// The pages a run checks in place of those it lists: each of named (paths as the user gives
// them: relative to the current folder, or absolute) whose name is that of a page (IsHtmlName),
// spelled as the listing spells a page below startDirectory (startDirectory as given, then the
// path below it with the system's separator), so that the report names it as a run of the whole
// folder does; the others are passed over and counted in passedOver. The pages are in the order
// named; one named twice comes twice. Throws IoError, naming the path as given, when a page lies
// outside startDirectory or is no file there.
std::vector<std::string> NamedPages(const std::string& startDirectory,
                                    const std::vector<std::string>& named,
                                    std::uint64_t& passedOver);

}  // namespace zarvelingtop
