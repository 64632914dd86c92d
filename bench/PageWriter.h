#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

#include "HtmlText.h"

namespace zarvelingtop::bench {

// How many report lines the checker must write: by the plain rule, and reading the pages as HTML.
struct ReportLines {
    std::uint64_t plain = 0;
    std::uint64_t html = 0;

    ReportLines& operator+=(const ReportLines& other) {
        plain += other.plain;
        html += other.html;
        return *this;
    }
};

// Writes one page, line by line or (minified) as one single line, into a file or into memory, and
// counts the report lines the checker must write for it: read as HTML every missing target counts;
// by the plain rule only one whose marker is the first of its kind on the line, because that rule
// looks no further.
class PageWriter {
  public:
    enum class Layout { Lines, SingleLine };

    // Keeps the page in memory, for text().
    explicit PageWriter(Layout layout);
    // Writes the page into a new file. Throws std::runtime_error when it cannot be created.
    PageWriter(std::string path, Layout layout);

    void Line(std::string_view text);
    // A line holding one marker; missing says that its target does not exist.
    void Link(std::string_view text, Marker marker, bool missing);

    // Throws std::runtime_error when the file could not be written whole.
    void Close();

    std::uint64_t size() const { return size_; }
    ReportLines expectedReportLines() const { return expectedReportLines_; }
    // The whole page, when it is kept in memory.
    const std::string& text() const { return pending_; }

  private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    void WritePending();
    [[noreturn]] void Fail() const;

    std::string path_;
    Layout layout_;
    std::unique_ptr<std::FILE, Closer> file_;
    std::string pending_;
    std::uint64_t size_ = 0;
    ReportLines expectedReportLines_;
    std::array<bool, 3> markerSeen_{};
};

}  // namespace zarvelingtop::bench
