#include "read/PageScan.h"

#include "read/LinkScanner.h"

namespace zarvelingtop {

bool ScanPage(const std::string& path, PageReader::Storage& storage, const PageValueSink& sink,
              std::size_t blockLimit) {
    PageReader page(path, storage);
    LinkScanner scanner(sink);
    std::size_t blocks = 0;
    // The scanner stops asking once the text has ended at a 0x1A byte.
    for (PageReader::Block block = page.Next();
         !block.bytes.empty() && scanner.Scan(block.bytes, *block.survey); block = page.Next()) {
        if (blockLimit != 0 && ++blocks == blockLimit) {
            return false;
        }
    }
    scanner.Finish();
    return true;
}

}  // namespace zarvelingtop
