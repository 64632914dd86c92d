#include "pool/Processors.h"

#include <sched.h>

#include <cerrno>
#include <thread>

namespace zarvelingtop {

std::size_t UsableProcessors() {
    // A set of the default size holds 1,024 processors; a machine with more needs a bigger one,
    // which the call asks for with EINVAL.
    for (int count = CPU_SETSIZE; count <= 1 << 20; count *= 2) {
        cpu_set_t* const set = CPU_ALLOC(static_cast<std::size_t>(count));
        if (set == nullptr) {
            break;
        }
        const std::size_t size = CPU_ALLOC_SIZE(static_cast<std::size_t>(count));
        const int result = sched_getaffinity(0, size, set);
        const int usable = result == 0 ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (result == 0) {
            return usable > 0 ? static_cast<std::size_t>(usable) : 1;
        }
        if (errno != EINVAL) {
            break;
        }
    }
    // Not to be asked: what the machine has.
    const unsigned machine = std::thread::hardware_concurrency();
    return machine > 0 ? machine : 1;
}

}  // namespace zarvelingtop
