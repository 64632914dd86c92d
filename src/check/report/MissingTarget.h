#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zarvelingtop {

// Why a link is reported.
enum class MissingReason : std::uint8_t {
    File,      // nothing is there to open (read as HTML: nor a folder with an index page)
    Fragment,  // the page is there, but it holds no element that the link's fragment names
    // Nothing is there with the letters as written, but there is with a letter in another case:
    // the link works where the file system finds names by any case (Windows, macOS), and breaks
    // on a server that does not (Linux).
    Case,
};

// One missing target as a run finds it: all that the report file, the faces and their formats
// write of it. The texts are valid during the call that hands it over.
struct MissingTarget {
    std::string_view page;  // the page that holds the link, its path as the run lists it
    // Where value begins in the page: the line as the page's scanner counts lines (the plain rule
    // ends a line only at LF), and the column in bytes; both from 1.
    std::uint64_t line = 1;
    std::uint64_t column = 1;
    std::string_view value;  // the bytes as the page holds them
    // The path tested (absolute, with the system's separator): the missing file or folder, or the
    // page searched for the fragment's element.
    std::string_view target;
    MissingReason reason = MissingReason::File;
    // For Case: the link from the page to what is there, as it would have to be written (relative
    // to the page's folder, with "/"): "images/logo.png" for "Images/Logo.PNG".
    std::string_view existing{};
};

// The report file's line for it, without its line end: "value --> in file: page". A CR or LF in
// it is written as "?", so that it stays one line.
std::string ReportLineOf(const MissingTarget& missing);

}  // namespace zarvelingtop
