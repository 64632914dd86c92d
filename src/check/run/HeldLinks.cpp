#include "run/HeldLinks.h"

#include <algorithm>
#include <cstring>
#include <type_traits>
#include <utility>

#include "util/IoError.h"
#include "util/KeyedHash.h"

namespace zarvelingtop {

namespace {

// The bytes of one link in the file: this, then its texts, then the keyed hash of both, by which
// the run knows a record it reads back for one it wrote (nobody else knows the key). No padding,
// so that the hash takes only what was set.
struct Record {
    std::uint64_t page;  // in pages_
    std::uint64_t line;
    std::uint64_t column;
    std::uint64_t writtenSize;
    std::uint64_t textsSize;
    AnchorQuestion question;
    LinkVerdicts::Verdict verdict;
    std::uint8_t unused[3];
};
static_assert(std::has_unique_object_representations_v<Record>);
using Check = std::uint64_t;

// Whether the fields of a record read back are those of a link that was held: each within what
// can have been written, before any is used.
bool Plausible(const Record& record, std::size_t pages, AnchorQuestion questions,
               std::size_t longestTexts, std::uint64_t bytesLeft) {
    using Verdict = LinkVerdicts::Verdict;
    return record.page < pages && record.line >= 1 && record.column >= 1 &&
           bytesLeft >= sizeof(Record) + sizeof(Check) && record.textsSize <= longestTexts &&
           record.textsSize <= bytesLeft - sizeof(Record) - sizeof(Check) &&
           record.writtenSize <= record.textsSize && record.question < questions &&
           (record.verdict == Verdict::MissingFile || record.verdict == Verdict::MissingFragment ||
            record.verdict == Verdict::Undecided);
}

// The bytes written or read back at once: the writes stay few, and what is read back ahead of its
// turn stays small beside the memory limit.
constexpr std::size_t kChunk = 64 * 1024;

}  // namespace

HeldLinks::HeldLinks(std::size_t memoryLimit) : memoryLimit_(memoryLimit) {}

HeldLinks::~HeldLinks() = default;

void HeldLinks::push_back(Link link) {
    questionsBelow_ = std::max(questionsBelow_, link.question + 1);
    longestTexts_ = std::max(longestTexts_, link.texts.size());
    const std::size_t bytes = BytesOf(link);
    back_.push_back(std::move(link));
    memoryBytes_ += bytes;
    backBytes_ += bytes;
    // Only back_ can move: what was read back to the front stays, however big.
    if (backBytes_ > memoryLimit_ && !fileFailed_) {
        MoveToFile();
    }
}

const HeldLinks::Link& HeldLinks::front() {
    if (front_.empty() && readAt_ < writeAt_) {
        ReadBack();
    }
    return front_.empty() ? back_.front() : front_.front();
}

void HeldLinks::pop_front() {
    std::deque<Link>& links = front_.empty() && readAt_ == writeAt_ ? back_ : front_;
    if (links.empty()) {
        front();  // the first link is in the file
    }
    const std::size_t bytes = BytesOf(links.front());
    memoryBytes_ -= bytes;
    if (&links == &back_) {
        backBytes_ -= bytes;
    }
    links.pop_front();
}

// Moves back_ to the end of the file. Should the file fail, the links stay where they are, and so
// do any written before; what the failed write took is given back.
void HeldLinks::MoveToFile() {
    try {
        if (!file_) {
            file_ = std::make_unique<TemporaryFile>();
        }
        std::uint64_t at = writeAt_;
        buffer_.clear();
        for (const Link& link : back_) {
            if (pages_.empty() || pages_.back() != link.page) {
                pages_.push_back(link.page);
            }
            const Record record{
                pages_.size() - 1, link.place.line, link.place.column, link.writtenSize,
                link.texts.size(), link.question,   link.verdict,      {}};
            const std::size_t start = buffer_.size();
            buffer_.append(reinterpret_cast<const char*>(&record), sizeof record);
            buffer_.append(link.texts);
            const Check check = KeyedHash::Of(std::string_view(buffer_).substr(start));
            buffer_.append(reinterpret_cast<const char*>(&check), sizeof check);
            if (buffer_.size() >= kChunk) {
                file_->Write(at, buffer_);
                at += buffer_.size();
                buffer_.clear();
            }
        }
        file_->Write(at, buffer_);
        writeAt_ = at + buffer_.size();
    } catch (const IoError&) {
        fileFailed_ = true;
    }
    buffer_.clear();
    buffer_.shrink_to_fit();
    if (fileFailed_) {
        if (readAt_ == writeAt_) {
            Emptied();
        } else if (file_) {
            file_->CutTo(writeAt_);
        }
        return;
    }
    memoryBytes_ -= backBytes_;
    backBytes_ = 0;
    back_.clear();
}

// Reads the next links of the file into front_: those that the next kChunk bytes hold whole, or
// the first alone when it is bigger.
void HeldLinks::ReadBack() {
    std::size_t size =
        static_cast<std::size_t>(std::min<std::uint64_t>(kChunk, writeAt_ - readAt_));
    buffer_.resize(size);
    file_->Read(readAt_, buffer_.data(), size);
    std::size_t used = 0;
    bool asWritten = true;
    while (size - used >= sizeof(Record)) {
        Record record;
        std::memcpy(&record, buffer_.data() + used, sizeof record);
        // Only this run writes the file, which has no name another could open it by; a record
        // that is not what was written is a failed read all the same.
        if (!Plausible(record, pages_.size(), questionsBelow_, longestTexts_,
                       writeAt_ - readAt_ - used)) {
            asWritten = false;
            break;
        }
        const std::size_t textsSize = static_cast<std::size_t>(record.textsSize);
        const std::size_t recordSize = sizeof record + textsSize + sizeof(Check);
        if (size - used < recordSize) {
            if (used > 0) {
                break;
            }
            buffer_.resize(recordSize);
            file_->Read(readAt_ + size, buffer_.data() + size, recordSize - size);
            size = recordSize;
        }
        Check check = 0;
        std::memcpy(&check, buffer_.data() + used + sizeof record + textsSize, sizeof check);
        if (check !=
            KeyedHash::Of(std::string_view(buffer_).substr(used, sizeof record + textsSize))) {
            asWritten = false;
            break;
        }
        Link link{pages_[static_cast<std::size_t>(record.page)],
                  {record.line, record.column},
                  buffer_.substr(used + sizeof record, textsSize),
                  static_cast<std::size_t>(record.writtenSize),
                  record.question,
                  record.verdict};
        memoryBytes_ += BytesOf(link);
        front_.push_back(std::move(link));
        used += recordSize;
    }
    // The links read back are taken whatever follows them, so that none is taken twice.
    const std::uint64_t from = readAt_;
    readAt_ += used;
    if (!asWritten || used == 0) {
        throw IoError(kCannotReadTemporaryFile, file_->folder(), kNotAsWritten);
    }
    if (readAt_ == writeAt_) {
        Emptied();
    } else {
        file_->GiveBack(from, used);
    }
    buffer_.clear();
    buffer_.shrink_to_fit();
}

// The file holds no link any more: its room goes back to the disk, and is used again from its
// start; a file that failed is closed.
void HeldLinks::Emptied() {
    readAt_ = writeAt_ = 0;
    pages_.clear();
    if (fileFailed_) {
        file_.reset();
    } else {
        file_->CutTo(0);
    }
}

}  // namespace zarvelingtop
