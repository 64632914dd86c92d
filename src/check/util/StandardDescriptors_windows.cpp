#include "util/StandardDescriptors.h"

namespace zarvelingtop {

// The Windows C runtime keeps the numbers 0, 1 and 2 for standard input, output and error even
// when the program was started without them: no file opened later takes one of them. What is
// written to a missing one fails, and the program says so as of any output it could not write.
bool OpenClosedStandardDescriptors() {
    return true;
}

}  // namespace zarvelingtop
