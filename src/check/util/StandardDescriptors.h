#pragma once

namespace zarvelingtop {

// Opens every one of standard input, output and error that is closed on the null device, so that
// no file a program opens later takes its number: what the program means for its standard output
// or error would go into that file. Called first thing in main, before any file is opened.
// Answers false when one could not be opened; the program cannot then run safely. The system's
// calls live in one file per platform (StandardDescriptors_posix.cpp).
[[nodiscard]] bool OpenClosedStandardDescriptors();

}  // namespace zarvelingtop
