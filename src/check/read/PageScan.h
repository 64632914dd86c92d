#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "read/PageReader.h"

namespace zarvelingtop {

// Receives the link values of a page in the order its scanner finds them.
using PageValueSink = std::function<void(std::string_view value)>;

// Reads the page in blocks of storage and hands every link value of it to sink, in page order.
// Throws IoError when the page cannot be opened or read, after the values found before the
// failure. With a block limit, a page that has not ended within that many blocks is given up,
// answering false: the values already handed out are then only a part of the page's.
bool ScanPage(const std::string& path, PageReader::Storage& storage, const PageValueSink& sink,
              std::size_t blockLimit = 0);

}  // namespace zarvelingtop
