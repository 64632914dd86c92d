#include "run/HeldLinks.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "TempDir.h"
#include "TemporaryFolder.h"

#ifdef __linux__
#include <sys/stat.h>
#include <unistd.h>

#include "FileSizeLimit.h"
#include "util/IoError.h"
#endif

namespace zarvelingtop {
namespace {

const std::string kPages[] = {"a.htm", "b.htm"};

// Links of every shape a held link takes: undecided or decided, texts empty, with NUL bytes,
// and longer than what is read back at once.
HeldLinks::Link LinkNumber(std::size_t n) {
    using Verdict = LinkVerdicts::Verdict;
    HeldLinks::Link link;
    link.page = &kPages[n % 2];
    link.place = {n + 1, 3 * n + 1};
    link.question = static_cast<AnchorQuestion>(n);
    switch (n % 4) {
        case 0:
            link.texts = "p" + std::to_string(n) + ".htm#deel";
            link.verdict = Verdict::Undecided;
            break;
        case 1:
            link.texts = std::string("x\0y", 3) + "/map/x";
            link.verdict = Verdict::MissingFile;
            break;
        case 2:
            link.verdict = Verdict::MissingFile;  // an empty value
            break;
        default:
            link.texts =
                std::string(n % 40 == 3 ? 200 * 1024 : 20, static_cast<char>('a' + n % 26));
            link.verdict = Verdict::MissingFragment;
            break;
    }
    link.writtenSize = link.texts.size() / 2;
    return link;
}

void ExpectLinkNumber(const HeldLinks::Link& link, std::size_t n) {
    const HeldLinks::Link expected = LinkNumber(n);
    EXPECT_EQ(link.page, expected.page) << n;
    EXPECT_EQ(link.place, expected.place) << n;
    EXPECT_EQ(link.texts, expected.texts) << n;
    EXPECT_EQ(link.writtenSize, expected.writtenSize) << n;
    EXPECT_EQ(link.question, expected.question) << n;
    EXPECT_EQ(link.verdict, expected.verdict) << n;
}

// Links come out as they went in, first in first out, whether they stayed in memory or went to the
// file and back, also while links are added between the reading back; the memory stays bounded.
// The file has no name in the folder for temporary files (on Windows it has one while it is open).
TEST(HeldLinks, KeepTheirOrderAndContentThroughTheFile) {
    TempDir dir;
    const TemporaryFolder temporary(dir.path());
    constexpr std::size_t kLimit = 4 * 1024;
    HeldLinks held(kLimit);
    std::size_t in = 0;
    std::size_t out = 0;
    std::size_t mostMemory = 0;
    for (const std::size_t batch : {3U, 500U, 1U, 7U, 2000U, 40U}) {
        for (std::size_t i = 0; i < batch; ++i) {
            held.push_back(LinkNumber(in++));
            mostMemory = std::max(mostMemory, held.memoryBytes());
        }
#ifndef _WIN32
        EXPECT_TRUE(std::filesystem::is_empty(TempDir::SystemPath(dir.path())));
#endif
        for (std::size_t i = 0; i < batch / 2 + 1 && !held.empty(); ++i) {
            ExpectLinkNumber(held.front(), out++);
            held.pop_front();
        }
    }
    while (!held.empty()) {
        ExpectLinkNumber(held.front(), out++);
        held.pop_front();
    }
    EXPECT_EQ(out, in);
    EXPECT_EQ(held.memoryBytes(), 0u);
    // The limit, a link that passes it, and what is read back at once: not 2,551 links' worth.
    EXPECT_LT(mostMemory, kLimit + 2 * 200 * 1024 + 64 * 1024);
}

// Once every link in the file has been read back, the file is written from its start again; links
// held across that keep their order.
TEST(HeldLinks, KeepTheirOrderWhenTheFileIsUsedAgain) {
    TempDir dir;
    const TemporaryFolder temporary(dir.path());
    HeldLinks held(4 * 1024);
    std::size_t in = 0;
    std::size_t out = 0;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            held.push_back(LinkNumber(in++));
        }
        for (int i = 0; i < 290; ++i) {
            ExpectLinkNumber(held.front(), out++);
            held.pop_front();
        }
        for (int i = 0; i < 300; ++i) {
            held.push_back(LinkNumber(in++));
        }
        while (!held.empty()) {
            ExpectLinkNumber(held.front(), out++);
            held.pop_front();
        }
        EXPECT_EQ(held.memoryBytes(), 0u);
    }
    EXPECT_EQ(out, in);
}

#ifdef __linux__
// The descriptor of the temporary file that this process holds open in folder, as the system
// tells it (a file without a name there is "folder/#1234 (deleted)"), or -1 when it holds none.
int TemporaryFileIn(const std::string& folder) {
    namespace fs = std::filesystem;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        if (!error && target.native().starts_with(folder + "/")) {
            return std::stoi(entry.path().filename().native());
        }
    }
    return -1;
}

std::uint64_t SizeOf(int descriptor) {
    struct stat status {};
    EXPECT_EQ(fstat(descriptor, &status), 0);
    return static_cast<std::uint64_t>(status.st_size);
}

// A write to the file that fails part-way (as on a full disk) gives back what it took before the
// links stay in memory; once the links in the file are read back, the file is closed, giving back
// all of its room, as a disk it shares with the report is then the report's.
TEST(HeldLinks, AWriteThatFailsGivesTheFilesRoomBack) {
    TempDir dir;
    const TemporaryFolder temporary(dir.path());
    HeldLinks held(4 * 1024);
    std::size_t in = 0;
    while (TemporaryFileIn(dir.path()) < 0) {
        held.push_back(LinkNumber(in++));
    }
    const std::uint64_t written = SizeOf(TemporaryFileIn(dir.path()));
    {
        const FileSizeLimit limit(written + 1000);
        while (!held.pastLimit()) {
            held.push_back(LinkNumber(in++));
        }
    }
    EXPECT_EQ(SizeOf(TemporaryFileIn(dir.path())), written);
    for (std::size_t out = 0; out < in; ++out) {
        ExpectLinkNumber(held.front(), out);
        held.pop_front();
    }
    EXPECT_EQ(TemporaryFileIn(dir.path()), -1);
    EXPECT_TRUE(held.empty());
}

// A record read back that is not what was written, in any of its fields or its texts (changed by
// someone who can reach the file through /proc), fails the reading, rather than a link that the
// run takes for its own.
TEST(HeldLinks, ARecordChangedInTheFileFailsTheReadingBack) {
    TempDir dir;
    const TemporaryFolder temporary(dir.path());
    // Where the fields of the first record stand, and a byte of its texts.
    const struct {
        const char* field;
        std::uint64_t at;
        std::uint8_t value;
    } changes[] = {
        {"page", 0, 1},           {"line", 8, 0},       {"column", 16, 9},
        {"writtenSize", 24, 200}, {"textsSize", 32, 3}, {"question", 43, 0x80},
        {"verdict", 44, 7},       {"texts", 50, 'q'},   {"check", 48 + 15, 0},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.field);
        HeldLinks held(64);
        for (std::size_t n = 0; n < 8; ++n) {
            held.push_back(LinkNumber(n * 4));  // undecided, with texts of 11 bytes or more
        }
        const int file = TemporaryFileIn(dir.path());
        ASSERT_GE(file, 0);
        ASSERT_EQ(pwrite(file, &change.value, 1, static_cast<off_t>(change.at)), 1);
        try {
            held.front();
            ADD_FAILURE() << "read back";
        } catch (const IoError& error) {
            EXPECT_EQ(std::string(error.what()), std::string(kCannotReadTemporaryFile) + ": " +
                                                     dir.path() + "/: " + kNotAsWritten);
        }
    }
}
#endif

// Without a folder for temporary files the links stay in memory, in their order, and the memory
// says so.
TEST(HeldLinks, StayInMemoryWithoutATemporaryFile) {
    TempDir dir;
    const TemporaryFolder temporary(dir / "weg");
    HeldLinks held(1024);
    for (std::size_t n = 0; n < 100; ++n) {
        held.push_back(LinkNumber(n));
    }
    EXPECT_GT(held.memoryBytes(), 100 * sizeof(HeldLinks::Link));
    for (std::size_t n = 0; n < 100; ++n) {
        ExpectLinkNumber(held.front(), n);
        held.pop_front();
    }
    EXPECT_TRUE(held.empty());
}

}  // namespace
}  // namespace zarvelingtop
