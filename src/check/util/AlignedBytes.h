#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace zarvelingtop {

// Bytes that pages are read into, starting on a page of memory: the system's copy into a buffer
// that starts off a cache line was measured five times slower on some processors (256 MiB from
// the page cache: 101 ms against 21 ms where malloc's 16-byte offset left it).
class AlignedBytes {
  public:
    static constexpr std::size_t kAlignment = 4096;

    // Throws std::bad_alloc.
    explicit AlignedBytes(std::size_t size)
        : bytes_(static_cast<char*>(::operator new[](size, std::align_val_t{kAlignment}))) {}

    char* get() const { return bytes_.get(); }

  private:
    struct Release {
        void operator()(char* bytes) const {
            ::operator delete[](bytes, std::align_val_t{kAlignment});
        }
    };
    std::unique_ptr<char[], Release> bytes_;
};

}  // namespace zarvelingtop
