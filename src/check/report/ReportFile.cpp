#include "report/ReportFile.h"

#include <cerrno>
#include <utility>

#include "util/IoError.h"

namespace zarvelingtop {

namespace {
constexpr char kCannotCreate[] = "Het rapport kan niet worden aangemaakt";
constexpr char kCannotWrite[] = "Het rapport kan niet worden geschreven";
}  // namespace

ReportFile::ReportFile(std::string path) : path_(std::move(path)) {
    file_.reset(std::fopen(path_.c_str(), "wb"));
    if (!file_) {
        throw IoError::FromErrno(kCannotCreate, path_, errno);
    }
}

void ReportFile::WriteLine(std::string_view line) {
    if (std::fwrite(line.data(), 1, line.size(), file_.get()) != line.size() ||
        std::fwrite("\r\n", 1, 2, file_.get()) != 2) {
        Fail(errno);
    }
}

void ReportFile::Close() {
    if (!file_) {
        return;
    }
    const bool flushed = std::fflush(file_.get()) == 0;
    const int flushError = errno;
    const bool closed = std::fclose(file_.release()) == 0;
    if (!flushed) {
        Fail(flushError);
    }
    if (!closed) {
        Fail(errno);
    }
}

void ReportFile::Fail(int error) {
    failed_ = true;
    throw IoError::FromErrno(kCannotWrite, path_, error);
}

}  // namespace zarvelingtop
