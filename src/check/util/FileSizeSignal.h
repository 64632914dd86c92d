#pragma once

namespace zarvelingtop {

// Makes a write past the file-size limit of the process (a shell's "ulimit -f") fail as on a full
// disk, rather than end the program at once: the report is then cut back to its last whole line
// and the user told why. Called first thing in main. The system's calls live in one file per
// platform (FileSizeSignal_posix.cpp).
void FailWritesPastFileSizeLimit();

}  // namespace zarvelingtop
