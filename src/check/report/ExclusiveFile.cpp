#include "report/ExclusiveFile.h"

namespace zarvelingtop {

std::error_code ExclusiveFile::Write(std::string_view bytes, std::size_t& written) {
    written = 0;
    while (written < bytes.size()) {
        std::size_t stored = 0;
        if (const std::error_code error =
                WriteSome(bytes.data() + written, bytes.size() - written, stored)) {
            return error;
        }
        // Nothing stored and no error: the system would answer the same again.
        if (stored == 0) {
            return std::make_error_code(std::errc::io_error);
        }
        written += stored;
    }
    return {};
}

}  // namespace zarvelingtop
