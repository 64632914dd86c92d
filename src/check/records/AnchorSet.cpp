/*
 * Packs a page's anchors into one string of length-prefixed records, walked both by the early
 * searches and by the building of the index. Add does not update an index already made, so adding
 * has to end before the searches reach that point.
 */
#include "records/AnchorSet.h"

#include <cstdint>
#include <cstring>
#include <utility>

#include "util/AppendWhole.h"

namespace zarvelingtop {

namespace {
constexpr std::size_t kLengthSize = sizeof(std::uint32_t);
}  // namespace

void AnchorSet::Add(std::string_view anchor) {
    if (!whole_) {
        return;
    }
    // The length counts too: with a limit of 20, one 10-byte anchor takes 14, and a second would
    // need 28.
    if (anchor.size() > limit_ || anchors_.size() + kLengthSize + anchor.size() > limit_) {
        whole_ = false;
        anchors_ = std::string();
        return;
    }
    const auto length = static_cast<std::uint32_t>(anchor.size());
    AppendWhole(anchors_, [&] {
        anchors_.append(reinterpret_cast<const char*>(&length), kLengthSize);
        anchors_ += anchor;
    });
}

template <typename Visit>
void AnchorSet::ForEach(Visit visit) const {
    for (std::size_t at = 0; at < anchors_.size();) {
        std::uint32_t length = 0;
        // Copied out because a record may start at an unaligned offset.
        std::memcpy(&length, anchors_.data() + at, kLengthSize);
        at += kLengthSize;
        if (!visit(std::string_view(anchors_).substr(at, length))) {
            return;
        }
        at += length;
    }
}

bool AnchorSet::Contains(std::string_view anchor) {
    // Searches 1 to 8 walk the records; the ninth builds the index.
    if (!index_ && ++searches_ > kSearchesBeforeIndex) {
        // Made whole before it is used: an index cut short by want of memory would lack anchors.
        auto index = std::make_unique<FlatStringMap>();
        ForEach([&](std::string_view each) {
            if (!index->Contains(each)) {
                index->Insert(each, 1);
            }
            return true;
        });
        index_ = std::move(index);
    }
    if (index_) {
        return index_->Contains(anchor);
    }
    bool found = false;
    ForEach([&](std::string_view each) {
        // A match stops the walk, so no later anchor overwrites found.
        found = each == anchor;
        return !found;
    });
    return found;
}

}  // namespace zarvelingtop
