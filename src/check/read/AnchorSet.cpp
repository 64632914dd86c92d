/*
 * Collects anchors until an insertion fails or memory passes the limit, then drops them all.
 */
#include "read/AnchorSet.h"

namespace zarvelingtop {

void AnchorSet::Add(std::string_view anchor) {
    if (!whole_ || anchors_.Contains(anchor)) {
        return;
    }
    whole_ = anchors_.Insert(anchor, 1) && anchors_.memoryBytes() <= limit_;
    if (!whole_) {
        anchors_ = FlatStringMap();
    }
}

}  // namespace zarvelingtop
