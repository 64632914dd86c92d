#pragma once

#include <string>

// The folder of the running executable, in UTF-8 and ending with the system's separator
// ("/opt/zarvelingtop/", "C:\Tools\"); the empty text when the system does not tell.
std::string ExecutableFolder();
