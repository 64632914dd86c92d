#include "report/ReportFile.h"

#include <utility>

#include "util/AppendWhole.h"
#include "util/IoError.h"

namespace zarvelingtop {

namespace {

constexpr char kCannotWrite[] = "Het rapport kan niet worden geschreven";
constexpr char kInUse[] = "Het rapport is in gebruik";
constexpr char kOtherRunBusy[] = "een andere controle van deze directorie is nog bezig";

// Lines go to the file in pieces of about this size: few writes, and a run that is killed loses
// at most this much of what it found, never part of a line.
constexpr std::size_t kStoreSize = 64 * 1024;

const char* NotOwnFileReason(FileKind kind) {
    switch (kind) {
        case FileKind::HardLinked:
            return "een bestand met meer dan een naam (harde koppeling)";
        case FileKind::StandardStream:
            return "een bestand waarin de standaarduitvoer of de standaardfout al wordt geschreven";
        case FileKind::SymbolicLink:
            return "geen gewoon bestand maar een symbolische koppeling";
        case FileKind::Directory:
            return "geen gewoon bestand maar een directorie";
        case FileKind::Pipe:
            return "geen gewoon bestand maar een benoemde pijp (FIFO)";
        case FileKind::Device:
            return "geen gewoon bestand maar een apparaat";
        case FileKind::Socket:
            return "geen gewoon bestand maar een socket";
        case FileKind::Regular:
        case FileKind::Other:
            break;
    }
    return "geen gewoon bestand";
}

}  // namespace

ReportFile::ReportFile(std::string path) : path_(std::move(path)) {
    switch (file_.Open(path_)) {
        case ExclusiveFile::Opening::Done:
            break;
        case ExclusiveFile::Opening::NotOwnFile:
            throw IoError(kCannotCreateReport, path_, NotOwnFileReason(file_.found()));
        case ExclusiveFile::Opening::Locked:
            throw IoError(kInUse, path_, kOtherRunBusy);
        case ExclusiveFile::Opening::Failed:
            throw IoError(kCannotCreateReport, path_, file_.error().message());
    }
    if (const std::error_code error = file_.Truncate(0)) {
        throw IoError(kCannotCreateReport, path_, error.message());
    }
    open_ = true;
}

void ReportFile::WriteLine(std::string_view line) {
    if (!open_) {
        ++lineCount_;
        return;
    }
    // Counted once it is held: a line that memory could not hold is written again, not counted
    // twice.
    AppendWhole(pending_, [&] { pending_.append(line).append("\r\n"); });
    ++lineCount_;
    if (pending_.size() >= kStoreSize) {
        if (const std::error_code error = Store()) {
            Fail(error);
        }
    }
}

void ReportFile::Close() {
    if (!open_) {
        return;
    }
    open_ = false;
    std::error_code error = failed_ ? std::error_code() : Store();
    const std::error_code closeError = file_.Close();
    if (!error) {
        error = closeError;
    }
    if (error) {
        Fail(error);
    }
}

std::error_code ReportFile::Store() {
    std::size_t written = 0;
    const std::error_code error = file_.Write(pending_, written);
    std::size_t whole = pending_.size();
    if (error) {
        // Lines hold no LF of their own, so the last LF that reached the file ends its last whole
        // line. Should the cut fail too, the write's error is still the one to tell.
        const std::size_t lastEnd = std::string_view(pending_).substr(0, written).rfind('\n');
        whole = lastEnd == std::string_view::npos ? 0 : lastEnd + 1;
        file_.Truncate(stored_ + whole);
    }
    stored_ += whole;
    pending_.clear();
    return error;
}

void ReportFile::Fail(std::error_code error) {
    failed_ = true;
    throw IoError(kCannotWrite, path_, error.message());
}

}  // namespace zarvelingtop
