/*
 * Collects a page's text in a buffer while counting its bytes and the report lines its missing
 * links should give. With a path, full pieces go to the file and Close hands over the rest;
 * without one, the text stays in the buffer.
 */
#include "PageWriter.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace zarvelingtop::bench {

namespace {
// Text is handed to the file in pieces of this size rather than line by line.
constexpr std::size_t kWriteSize = 1024 * 1024;
}  // namespace

PageWriter::PageWriter(Layout layout) : layout_(layout) {}

PageWriter::PageWriter(std::string path, Layout layout)
    : path_(std::move(path)), layout_(layout), file_(std::fopen(path_.c_str(), "wb")) {
    if (!file_) {
        Fail();
    }
}

void PageWriter::Line(std::string_view text) {
    pending_ += text;
    size_ += text.size();
    if (layout_ == Layout::Lines) {
        pending_ += '\n';
        ++size_;
        markerSeen_ = {};
    }
    if (file_ && pending_.size() >= kWriteSize) {
        WritePending();
    }
}

// The plain count takes a missing link only if it is the first with its marker on the line: two
// missing href links on one line add 2 to html but 1 to plain.
void PageWriter::Link(std::string_view text, Marker marker, bool missing) {
    bool& seen = markerSeen_[static_cast<std::size_t>(marker)];
    if (missing) {
        ++expectedReportLines_.html;
        if (!seen) {
            ++expectedReportLines_.plain;
        }
    }
    // Set before Line, which clears the marks when it ends the line.
    seen = true;
    Line(text);
}

void PageWriter::Close() {
    if (!file_) {
        return;
    }
    WritePending();
    // Released first, because fclose ends the stream even when it fails.
    if (std::fclose(file_.release()) != 0) {
        Fail();
    }
}

void PageWriter::WritePending() {
    if (std::fwrite(pending_.data(), 1, pending_.size(), file_.get()) != pending_.size()) {
        Fail();
    }
    pending_.clear();
}

void PageWriter::Fail() const {
    throw std::runtime_error(path_ + ": " + std::strerror(errno));
}

}  // namespace zarvelingtop::bench
