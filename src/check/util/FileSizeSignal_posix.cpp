#include <csignal>

#include "util/FileSizeSignal.h"

namespace zarvelingtop {

void FailWritesPastFileSizeLimit() {
    // Ignored, the signal lets the write fail with EFBIG, which the report's writer handles.
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace zarvelingtop
