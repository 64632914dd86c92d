// Writes one of the benchmark corpora into a new folder and prints how many report lines the
// checker must write for it: by the plain rule, a blank, and reading the pages as HTML. The same
// kind always gives the same bytes.
//
//   zarvelingtop-make-corpus pages|short-lines|single-line|many-pages|site|index-site DIR

#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "Corpus.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::cerr << "usage: zarvelingtop-make-corpus "
                     "pages|short-lines|single-line|many-pages|site|index-site DIR\n";
        return 2;
    }
    try {
        const fs::path folder(argv[2]);
        if (fs::exists(folder) && !fs::is_empty(folder)) {
            throw std::invalid_argument(folder.string() + ": folder exists and is not empty");
        }
        fs::create_directories(folder);
        const zarvelingtop::bench::ReportLines expected =
            zarvelingtop::bench::WriteCorpus(argv[1], folder);
        std::cout << expected.plain << ' ' << expected.html << '\n';
    } catch (const std::exception& error) {
        std::cerr << "zarvelingtop-make-corpus: " << error.what() << '\n';
        return 2;
    }
    return 0;
}
