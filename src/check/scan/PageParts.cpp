#include "scan/PageParts.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "html/HtmlLinkScanner.h"
#include "plain/LinkScanner.h"
#include "records/FoundLinks.h"
#include "util/AlignedBytes.h"
#include "util/AppendWhole.h"
#include "util/IoError.h"

namespace zarvelingtop {

namespace {

// How far past a part's nominal start or end a read first looks for where it really starts or
// ends: nearly always far enough, and so little that a read of its own costs less than reading a
// whole block there for one byte.
constexpr std::size_t kProbeSize = 4096;

// Where a part may start: `after` bytes past the first `byte` at or after `before` bytes before
// its nominal start. Every part ends where the next one starts, by the same search.
struct PartStart {
    char byte;
    std::uint64_t before;
    std::size_t after;
};
constexpr PartStart kAfterLineFeed{'\n', 1, 1};
constexpr PartStart kAtTagOpen{'<', 0, 0};

// The place in the page of a byte at relative in a text whose first byte stands at origin.
TextPlace Shifted(TextPlace origin, TextPlace relative) {
    if (relative.line == 1) {
        return {origin.line, origin.column + relative.column - 1};
    }
    return {origin.line + relative.line - 1, relative.column};
}

// A scanner of either reading whose links and anchors are kept while it scans a part ahead of
// the caller, with places counted from the part's start, and go straight to the caller once the
// caller goes on with it over the parts after.
class PartScanner {
  public:
    PartScanner(LinkReading reading, bool anchorsWanted) {
        if (reading == LinkReading::Plain) {
            plain_.emplace([this](const FoundLink& link) { Take(link); });
            return;
        }
        HtmlLinkScanner::AnchorSink anchorSink;
        if (anchorsWanted) {
            anchorSink = [this](std::string_view anchor) { TakeAnchor(anchor); };
        }
        html_.emplace([this](const HtmlLink& link) { Take(AsFoundLink(link)); },
                      std::move(anchorSink), reading == LinkReading::HtmlAndCss);
    }
    PartScanner(const PartScanner&) = delete;
    PartScanner& operator=(const PartScanner&) = delete;

    // Whether the text goes on (see the scanners' Scan).
    bool Scan(std::string_view bytes) { return plain_ ? plain_->Scan(bytes) : html_->Scan(bytes); }

    void Finish() { plain_ ? plain_->Finish() : html_->Finish(); }

    // Whether a fresh scanner would find, in the bytes after those scanned, what this one finds.
    bool AtRest() const {
        if (released_) {
            return true;
        }
        // The plain rule holds nothing from one line to the next.
        return plain_ ? plain_->NextPlace().column == 1 : html_->AtRest();
    }

    // The place in the page of the byte after those scanned.
    TextPlace NextPlace() const { return Shifted(origin_, RelativeNextPlace()); }

    // At rest, the scanner is no longer needed: a fresh one would go on as it would. What it
    // holds (the values of a long tag or line) is given back, and only what it kept stays.
    void ReleaseAtRest() {
        if (!released_ && AtRest()) {
            restPlace_ = RelativeNextPlace();
            released_ = true;
            plain_.reset();
            html_.reset();
        }
    }

    // The place in the page of the first byte scanned.
    void SetOrigin(TextPlace origin) { origin_ = origin; }

    // Hands what was kept to sink and anchors (which may be null), at its places in the page.
    void HandOutKept(const FoundLinkSink& sink, AnchorSet* anchors) const {
        links_.HandOutInOrder([&](const FoundLink& link) {
            FoundLink placed = link;
            placed.place = Shifted(origin_, link.place);
            sink(placed);
        });
        if (anchors == nullptr) {
            return;
        }
        for (std::size_t at = 0; at < anchors_.size();) {
            std::uint32_t size = 0;
            std::memcpy(&size, anchors_.data() + at, sizeof size);
            at += sizeof size;
            anchors->Add(std::string_view(anchors_).substr(at, size));
            at += size;
        }
    }

    // The memory that what it kept takes.
    std::size_t keptBytes() const { return links_.keptBytes() + anchors_.size(); }

    // From now on, what it finds goes straight to sink and anchors.
    void SendTo(const FoundLinkSink& sink, AnchorSet* anchors) {
        sink_ = &sink;
        anchorSet_ = anchors;
        links_.Clear();
        anchors_.clear();
    }

  private:
    TextPlace RelativeNextPlace() const {
        if (released_) {
            return restPlace_;
        }
        return plain_ ? plain_->NextPlace() : html_->NextPlace();
    }

    void Take(const FoundLink& link) {
        if (sink_ == nullptr) {
            links_.Add(link);
            return;
        }
        FoundLink placed = link;
        placed.place = Shifted(origin_, link.place);
        (*sink_)(placed);
    }

    void TakeAnchor(std::string_view anchor) {
        if (sink_ != nullptr) {
            if (anchorSet_ != nullptr) {
                anchorSet_->Add(anchor);
            }
            return;
        }
        AppendWhole(anchors_, [&] {
            const auto size = static_cast<std::uint32_t>(anchor.size());
            anchors_.append(reinterpret_cast<const char*>(&size), sizeof size);
            anchors_.append(anchor);
        });
    }

    std::optional<LinkScanner> plain_;
    std::optional<HtmlLinkScanner> html_;
    FoundLinks links_;
    std::string anchors_;  // each as its size (4 bytes) and its text
    const FoundLinkSink* sink_ = nullptr;
    AnchorSet* anchorSet_ = nullptr;
    TextPlace origin_;
    bool released_ = false;
    TextPlace restPlace_;  // once released: NextPlace from the part's start
};

// How the scan of a part ended.
struct PartEnd {
    bool pageEnded = false;  // the page or its text ended in it: no part after it holds anything
    int readError = 0;       // the system's error of a read of the part's bytes that failed
};

struct Part {
    std::size_t index = 0;
    bool done = false;
    bool empty = false;  // no part starts in its bytes: it owns none of them
    std::uint64_t begin = 0;
    PartEnd end;
    std::unique_ptr<PartScanner> scanner;  // as it stood at the part's end
    std::exception_ptr failure;            // what went wrong beyond a failed read
    std::size_t keptBytes = 0;             // what its scanner kept, once done
};

class PartRun {
  public:
    PartRun(const PageFile& file, LinkReading reading, bool anchorsWanted, WorkPool* pool,
            const PagePartLayout& layout)
        : file_(file),
          reading_(reading),
          start_(reading == LinkReading::Plain ? kAfterLineFeed : kAtTagOpen),
          anchorsWanted_(anchorsWanted),
          layout_(layout),
          count_(PartCount(file.sizeWhenOpened(), layout)),
          pool_(pool),
          mostJobs_(JobsFor(layout, reading, count_, pool)) {
        parts_.resize(std::max(tuning::kMostPartsAhead, mostJobs_ + 1));
        std::unique_lock lock(mutex_);
        StartJobs(lock);
    }

    // Waits for the jobs.
    ~PartRun() {
        std::unique_lock lock(mutex_);
        stop_ = true;
        changed_.wait(lock, [&] { return jobs_ == 0; });
    }

    PartRun(const PartRun&) = delete;
    PartRun& operator=(const PartRun&) = delete;

    std::size_t count() const { return count_; }

    // The part once scanned; the caller scans it itself (into buffer) when no thread has taken
    // it yet.
    Part& Await(std::size_t index, char* buffer) {
        std::unique_lock lock(mutex_);
        Part& part = parts_[index % parts_.size()];
        if (next_ == index) {
            Take(index);
            lock.unlock();
            Scan(part, buffer);
            lock.lock();
            Done(part);
        }
        changed_.wait(lock, [&] { return part.index == index && part.done; });
        return part;
    }

    // The caller is done with the part, whose slot may take another.
    void Release(std::size_t index) {
        std::unique_lock lock(mutex_);
        released_ = index + 1;
        keptBytes_ -= parts_[index % parts_.size()].keptBytes;
        StartJobs(lock);
    }

    // Scans the part on the caller's thread, as a thread would have; an exception is the
    // caller's.
    void ScanAgain(Part& part, char* buffer) const {
        const std::size_t index = part.index;
        const std::size_t kept = part.keptBytes;
        part = Part{};
        part.index = index;
        part.done = true;
        part.keptBytes = kept;  // as counted when it was done the first time
        ScanUncaught(part, buffer);
    }

    // Scans from begin, a part's start, with scanner up to the next part's start.
    PartEnd ScanFrom(std::size_t index, std::uint64_t begin, PartScanner& scanner,
                     char* buffer) const {
        const bool last = index + 1 == count_;
        const std::uint64_t nextSearch = NominalStart(index + 1) - start_.before;
        PartEnd end;
        for (std::uint64_t readAt = begin;;) {
            // Up to the next part's start and a probe past it; on in whole reads past that.
            const std::size_t want = last || readAt >= nextSearch
                                         ? layout_.readSize
                                         : static_cast<std::size_t>(std::min<std::uint64_t>(
                                               layout_.readSize, nextSearch - readAt + kProbeSize));
            int error = 0;
            const std::size_t got = file_.ReadAt(readAt, buffer, want, error);
            std::string_view bytes(buffer, got);
            bool partEnds = false;
            if (!last && readAt + got > nextSearch) {
                // Within the bytes just read, so no wider than they.
                const auto from =
                    static_cast<std::size_t>(nextSearch > readAt ? nextSearch - readAt : 0);
                const std::size_t found = bytes.find(start_.byte, from);
                if (found != std::string_view::npos) {
                    bytes = bytes.substr(0, found + start_.after);
                    partEnds = true;
                }
            }
            readAt += got;
            if (!bytes.empty() && !scanner.Scan(bytes)) {
                // The text ended before any failure after it, which the scan never comes to.
                scanner.Finish();
                end.pageEnded = true;
                return end;
            }
            if (partEnds) {
                return end;  // a failure past the part's end is the next part's
            }
            if (error != 0) {
                end.readError = error;
                return end;
            }
            if (got < want) {
                scanner.Finish();
                end.pageEnded = true;
                return end;
            }
        }
    }

  private:
    std::uint64_t NominalStart(std::size_t index) const {
        return std::uint64_t{index} * layout_.partSize;
    }

    // Under the lock.
    void Take(std::size_t index) {
        Part& part = parts_[index % parts_.size()];
        part = Part{};
        part.index = index;
        next_ = index + 1;
    }

    // Under the lock: whether a job may take the next part.
    bool RoomAhead() const {
        return next_ < count_ && next_ < released_ + parts_.size() &&
               keptBytes_ < tuning::kMostBytesAhead;
    }

    // Under the lock (held by lock): starts jobs while there are parts to take and fewer than
    // mostJobs_ are under way.
    void StartJobs(std::unique_lock<std::mutex>& lock) {
        if (jobs_ >= mostJobs_ || stop_ || !RoomAhead()) {
            return;
        }
        const std::size_t starting =
            std::min(mostJobs_ - jobs_, std::min(count_, released_ + parts_.size()) - next_);
        jobs_ += starting;
        // Not under the lock: adding may wait for room in the pool's queue, which the workers
        // make.
        lock.unlock();
        const std::size_t started = pool_->Add(starting, [this] { Work(); });
        lock.lock();
        jobs_ -= starting - started;
        if (started < starting) {
            changed_.notify_all();
        }
    }

    // A job: scans parts while there is room ahead, then ends; the caller starts it again once
    // there is. Without memory for its reads it leaves the parts to the caller and the other jobs.
    void Work() {
        try {
            AlignedBytes buffer(layout_.readSize);
            ScanWhileRoomAhead(buffer.get());
        } catch (...) {
        }
        const std::lock_guard lock(mutex_);
        --jobs_;
        changed_.notify_all();  // under the lock: the caller may be waiting to end
    }

    void ScanWhileRoomAhead(char* buffer) {
        std::unique_lock lock(mutex_);
        while (!stop_ && RoomAhead()) {
            const std::size_t index = next_;
            Take(index);
            Part& part = parts_[index % parts_.size()];
            lock.unlock();
            Scan(part, buffer);
            lock.lock();
            Done(part);
            changed_.notify_all();
        }
    }

    // Under the lock.
    void Done(Part& part) {
        part.done = true;
        part.keptBytes = 0;
        if (part.scanner) {
            // A scanner not at rest is kept for the caller to go on with, and may hold up to
            // about a part's bytes: the values of a tag cut by the part's end.
            part.keptBytes =
                part.scanner->keptBytes() + (part.scanner->AtRest() ? 0 : layout_.partSize);
        }
        keptBytes_ += part.keptBytes;
    }

    // What a job could not do (no memory for a scanner or its records) the caller does again
    // (ScanAgain).
    void Scan(Part& part, char* buffer) const {
        try {
            ScanUncaught(part, buffer);
        } catch (...) {
            part.failure = std::current_exception();
        }
    }

    void ScanUncaught(Part& part, char* buffer) const {
        part.scanner = std::make_unique<PartScanner>(reading_, anchorsWanted_);
        if (!FindBegin(part, buffer)) {
            return;
        }
        part.end = ScanFrom(part.index, part.begin, *part.scanner, buffer);
        part.scanner->ReleaseAtRest();
    }

    // Finds where the part starts; false when it owns no byte, or a read failed first.
    bool FindBegin(Part& part, char* buffer) const {
        if (part.index == 0) {
            return true;
        }
        const bool last = part.index + 1 == count_;
        const std::uint64_t nextSearch = NominalStart(part.index + 1) - start_.before;
        const std::uint64_t nominal = NominalStart(part.index) - start_.before;
        for (std::uint64_t readAt = nominal;;) {
            int error = 0;
            // A probe first; whole reads on where a line or a text has no end in sight. Never
            // past nextSearch: a start, an end of the page or a failure there is the next part's.
            std::size_t want =
                readAt == nominal ? std::min(layout_.readSize, kProbeSize) : layout_.readSize;
            if (!last) {
                want = static_cast<std::size_t>(std::min<std::uint64_t>(want, nextSearch - readAt));
            }
            const std::size_t got = file_.ReadAt(readAt, buffer, want, error);
            const std::size_t found = std::string_view(buffer, got).find(start_.byte);
            if (found != std::string_view::npos) {
                part.begin = readAt + found + start_.after;
                return true;
            }
            readAt += got;
            if (error != 0 || got < want || (!last && readAt >= nextSearch)) {
                part.empty = true;
                part.end.readError = error;
                part.end.pageEnded = error == 0 && got < want;
                return false;
            }
        }
    }

    const PageFile& file_;
    const LinkReading reading_;
    const PartStart start_;
    const bool anchorsWanted_;
    const PagePartLayout layout_;
    const std::size_t count_;
    WorkPool* const pool_;
    const std::size_t mostJobs_;

    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Part> parts_;    // part n in slot n % size, once taken
    std::size_t next_ = 0;       // the next part to take
    std::size_t released_ = 0;   // the parts the caller is done with
    std::size_t keptBytes_ = 0;  // what the parts done and not released kept
    std::size_t jobs_ = 0;       // added to the pool and not ended
    bool stop_ = false;
};
}  // namespace

std::size_t JobsFor(const PagePartLayout& layout, LinkReading reading, std::size_t parts,
                    const WorkPool* pool) {
    if (pool == nullptr) {
        return 0;
    }
    const std::size_t jobs = layout.jobs != 0 ? layout.jobs : PagePartLayout::MostJobs(reading);
    return std::min({jobs, pool->threads(), parts});
}

std::size_t PartCount(std::uint64_t pageSize, const PagePartLayout& layout) {
    return static_cast<std::size_t>(
        std::max<std::uint64_t>(1, (pageSize + layout.partSize - 1) / layout.partSize));
}

bool ScannedInParts(std::uint64_t pageSize, const WorkPool* pool) {
    return pageSize >= tuning::kScanInPartsFrom && pool != nullptr && pool->threads() > 0;
}

void ScanPageInParts(const PageFile& file, const std::string& path, LinkReading reading,
                     char* buffer, const FoundLinkSink& sink, AnchorSet* anchors, WorkPool* pool,
                     const PagePartLayout& layout) {
    PartRun run(file, reading, anchors != nullptr, pool, layout);
    // The scanner to go on with when the part before did not end at rest; what it finds goes to
    // the caller at once.
    std::unique_ptr<PartScanner> goingOn;
    TextPlace origin;  // of the next part's first byte
    for (std::size_t index = 0; index < run.count(); ++index) {
        Part& part = run.Await(index, buffer);
        if (part.failure) {
            run.ScanAgain(part, buffer);  // what went wrong on a thread may go right here
        }
        std::unique_ptr<PartScanner> scanner;
        PartEnd end = part.end;
        if (!goingOn) {
            part.scanner->SetOrigin(origin);
            part.scanner->HandOutKept(sink, anchors);
            scanner = std::move(part.scanner);
        } else {
            part.scanner.reset();  // what it found ahead of time does not count, nor what it holds
            scanner = std::move(goingOn);
            if (!part.empty) {
                end = run.ScanFrom(index, part.begin, *scanner, buffer);
            } else if (end.pageEnded) {
                scanner->Finish();
            }
        }
        if (end.readError != 0) {
            throw IoError::FromErrno(kCannotReadPage, path, end.readError);
        }
        if (end.pageEnded) {
            return;
        }
        if (!scanner->AtRest()) {
            scanner->SendTo(sink, anchors);
            goingOn = std::move(scanner);
        } else if (!part.empty) {
            origin = scanner->NextPlace();
        }
        run.Release(index);
    }
}

}  // namespace zarvelingtop
