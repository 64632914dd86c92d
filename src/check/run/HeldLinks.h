#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "records/TextPlace.h"
#include "target/AnchorLookup.h"
#include "target/LinkVerdicts.h"
#include "util/TemporaryFile.h"

namespace zarvelingtop {

// The links a PageChecker holds back, first in, first out. The newest are kept in memory; past
// memoryLimit bytes of them they are moved to a temporary file (TemporaryFile), and read back a
// few at a time when they come to the front. So a site whose first pages name nearly every later
// page with a fragment costs neither memory for its links nor a page read ahead of its turn. The
// file holds no more room on the disk than the links still in it take (where the system can give
// back the room of those read back; all of it once it is empty), as the disk may be the report's
// too. When no temporary file can be made or written, the links stay in memory, and memoryBytes()
// tells; a write that failed part-way gives its room back at once, and the file takes no more.
class HeldLinks {
  public:
    // A missing or undecided link, with what writing it takes.
    struct Link {
        const std::string* page;  // outlives the run
        TextPlace place;
        std::string texts;  // the value as written, then (when decided) the path tested
        std::size_t writtenSize = 0;
        AnchorQuestion question = 0;  // when undecided
        LinkVerdicts::Verdict verdict = LinkVerdicts::Verdict::Undecided;
    };

    explicit HeldLinks(std::size_t memoryLimit);
    ~HeldLinks();
    HeldLinks(const HeldLinks&) = delete;
    HeldLinks& operator=(const HeldLinks&) = delete;

    bool empty() const { return front_.empty() && readAt_ == writeAt_ && back_.empty(); }
    // The bytes that the links in memory take.
    std::size_t memoryBytes() const { return memoryBytes_; }
    // Whether the newest links in memory are past the limit, which only happens when the file
    // could not take them.
    bool pastLimit() const { return backBytes_ > memoryLimit_; }

    void push_back(Link link);
    // The first link, which must be there. Throws IoError when it cannot be read back.
    const Link& front();
    void pop_front();

  private:
    static std::size_t BytesOf(const Link& link) { return sizeof(Link) + link.texts.capacity(); }
    void MoveToFile();
    void ReadBack();
    void Emptied();

    const std::size_t memoryLimit_;
    // In the run's order: front_, then those in the file, then back_.
    std::deque<Link> front_;
    std::deque<Link> back_;
    std::unique_ptr<TemporaryFile> file_;
    bool fileFailed_ = false;
    std::uint64_t readAt_ = 0;  // the links in the file lie in [readAt_, writeAt_)
    std::uint64_t writeAt_ = 0;
    std::size_t memoryBytes_ = 0;
    // What every link held is within, to check those read back by.
    AnchorQuestion questionsBelow_ = 0;
    std::size_t longestTexts_ = 0;
    std::size_t backBytes_ = 0;  // of memoryBytes_, those of back_
    std::string buffer_;
    // The pages of the links in the file, each once for a row of links of the same page: the file
    // holds their numbers here.
    std::vector<const std::string*> pages_;
};

}  // namespace zarvelingtop
