/*
 * Takes from the calling process the capabilities that let root read past file permissions, first
 * from the bounding set and then from its own sets.
 */
#include "ReadOverride.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

namespace zarvelingtop {

bool GiveUpReadOverride() {
    constexpr int kCapabilities[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH};
    for (const int capability : kCapabilities) {
        prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
        // For root, a capability left in the bounding set would come back at the next exec.
        if (geteuid() == 0 && prctl(PR_CAPBSET_READ, capability, 0, 0, 0) != 0) {
            return false;
        }
    }
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    for (const int capability : kCapabilities) {
        // Both capability numbers are below 32, so their bits lie in data[0].
        const std::uint32_t bit = 1u << capability;
        data[0].effective &= ~bit;
        data[0].permitted &= ~bit;
        data[0].inheritable &= ~bit;
    }
    return syscall(SYS_capset, &header, data) == 0;
}

}  // namespace zarvelingtop
