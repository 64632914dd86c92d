#include "util/FileSizeSignal.h"

namespace zarvelingtop {

// Windows has no file-size limit of a process, and no signal that would end it there: a write
// that does not fit fails as on a full disk already.
void FailWritesPastFileSizeLimit() {}

}  // namespace zarvelingtop
