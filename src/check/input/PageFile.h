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
    // The folder of the page opened last, kept open by one that opens page after page: pages come
    // folder by folder, and a page in the folder kept is opened relative to it, so that the system
    // looks up its name alone instead of walking along every folder of its path again (on the
    // site corpus of the bench, a tenth of opening and reading its pages). Only a POSIX system
    // opens so; on Windows the folder is not kept.
    class Folder {
      public:
        Folder() = default;
        ~Folder();
        Folder(const Folder&) = delete;
        Folder& operator=(const Folder&) = delete;

      private:
        friend class PageFile;
        std::string path_;  // up to its last "/"
        int handle_ = -1;   // -1 with a path: a folder that could not be opened
    };

    // Opens the page (in folder, when given). Throws IoError when it cannot be opened, and when
    // it is not a regular file: a FIFO or device named like a page would block the run or never
    // end, so it is not even opened.
    explicit PageFile(const std::string& path, Folder* folder = nullptr);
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
    int handle_ = -1;
    // The page's size when it was opened, and how much has been read: a read that gives less than
    // asked once the whole size has come is the end, without asking once more.
    std::uint64_t size_ = 0;
    std::uint64_t read_ = 0;
    bool ended_ = false;
};

}  // namespace zarvelingtop
