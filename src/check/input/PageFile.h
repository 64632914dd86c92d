#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zarvelingtop {

// What could not be done with a page, as the errors of both systems and of the reader say it.
inline constexpr char kCannotOpenPage[] = "Het bestand kan niet worden geopend";
inline constexpr char kCannotReadPage[] = "Het bestand kan niet worden gelezen";
inline constexpr char kPageNotARegularFile[] = "geen gewoon bestand";

// A page opened for reading its bytes as they are. The opening differs between the systems and
// lives in one file per platform (PageFile_posix.cpp, PageFile_windows.cpp).
class PageFile {
  public:
    // Opens the page. Throws IoError when it cannot be opened, and when it is not a regular file:
    // a FIFO or device named like a page would block the run or never end, so it is not even
    // opened.
    explicit PageFile(const std::string& path);
    ~PageFile();
    PageFile(const PageFile&) = delete;
    PageFile& operator=(const PageFile&) = delete;

    // Reads up to size bytes into the buffer and answers how many came; fewer only at the end of
    // the page. A failure answers the bytes read before it and sets error to the system's error
    // number (0 otherwise).
    std::size_t Read(char* buffer, std::size_t size, int& error);

    // Reads up to size bytes from offset into the buffer, as Read does: several threads may read
    // parts of the page at once. A page is read either by Read or by ReadAt, not by both: on
    // Windows ReadAt moves the position that Read goes on from.
    std::size_t ReadAt(std::uint64_t offset, char* buffer, std::size_t size, int& error) const;

    // The page's size when it was opened; it may change while it is read.
    std::uint64_t sizeWhenOpened() const { return size_; }

  private:
    std::string path_;
    int handle_ = -1;
    // The page's size when it was opened, and how much has been read: a read that gives less than
    // asked once the whole size has come is the end, without asking once more.
    std::uint64_t size_ = 0;
    std::uint64_t read_ = 0;
    bool ended_ = false;
};

}  // namespace zarvelingtop
