#pragma once

#include <cstddef>

namespace zarvelingtop {

// The processors this process may run on, at least one: those of its affinity (what `taskset` or
// a container's processor set allows, on Windows the process's affinity mask), not all that the
// machine has. The way to ask differs between the systems and lives in one file for each
// (Processors_posix.cpp, Processors_windows.cpp).
std::size_t UsableProcessors();

}  // namespace zarvelingtop
