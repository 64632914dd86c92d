#include "pool/Processors.h"

#include <windows.h>

#include <bit>
#include <thread>

namespace zarvelingtop {

std::size_t UsableProcessors() {
    // The mask covers the processor group the process runs in, which is all of them on a machine
    // of up to 64.
    DWORD_PTR process = 0;
    DWORD_PTR system = 0;
    if (GetProcessAffinityMask(GetCurrentProcess(), &process, &system) != 0 && process != 0) {
        return static_cast<std::size_t>(std::popcount(static_cast<unsigned long long>(process)));
    }
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

}  // namespace zarvelingtop
