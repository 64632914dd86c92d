/*
 * Hands out a page as successive blocks in the caller's storage, holding back a read error until
 * the bytes before it are delivered.
 */
#include "input/PageReader.h"

#include <utility>

#include "util/IoError.h"

namespace zarvelingtop {

PageReader::PageReader(std::string path, Storage& storage)
    : path_(std::move(path)), file_(path_, &storage.folder()), storage_(storage) {}

std::string_view PageReader::Next() {
    if (pendingError_ != 0) {
        throw IoError::FromErrno(kCannotReadPage, path_, std::exchange(pendingError_, 0));
    }
    if (ended_) {
        return {};
    }
    int error = 0;
    const std::size_t size = file_.Read(storage_.Block(), kBlockSize, error);
    // A page of exactly one block is not ended yet: the next call reads nothing and answers empty.
    ended_ = size < kBlockSize;
    if (error != 0 && size == 0) {
        throw IoError::FromErrno(kCannotReadPage, path_, error);
    }
    pendingError_ = error;
    return {storage_.Block(), size};
}

}  // namespace zarvelingtop
