#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "PageWriter.h"

namespace zarvelingtop::bench {

// Writes the corpus of the given kind into folder, with every file its links name as existing,
// and answers how many report lines the checker must write for it, by each reading. Kinds:
//   pages        2,000 pages of 300 lines, 10 local links each, about 10% of them missing
//   short-lines  one page of 256 MiB of short lines
//   single-line  one page of 64 MiB that is a single line
//   many-pages   100,000 pages of 20 lines in one folder
//   site         2,000 pages of 350 lines in 20 folders that link to each other and to a shared
//                img/ and css/, 10 local links each, about 10% of them missing, each missing
//                target named once; to be checked with its subfolders
//   index-site   2,000 pages of 300 lines in 20 folders, each with nine headings with ids that
//                a quarter of the page links name, linking to pages of any folder and to a
//                shared img/ and css/, 10 local links each, about 10% missing, each missing
//                target named once; and an index page at the top that names every page
// Throws std::invalid_argument for another kind, std::runtime_error when a file cannot be written.
ReportLines WriteCorpus(std::string_view kind, const std::filesystem::path& folder);

// A page like those of the short-lines and single-line corpora, of size bytes, in memory.
std::string SizedPageText(std::uint64_t size, PageWriter::Layout layout);

}  // namespace zarvelingtop::bench
