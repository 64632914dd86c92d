#include "run/PageAnchors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "UnopenableFile.h"
#include "util/IoError.h"

namespace zarvelingtop {
namespace {

TEST(PageAnchors, AFragmentMatchesAsWrittenOrDecodedWithRegardToCase) {
    TempDir dir;
    const std::string page =
        dir.Write("page.html",
                  "<h1 id=inleiding>Inleiding</h1><a name=oud></a><p id=\"a b\"><p id=caf\xC3\xA9>"
                  "<p id=\"50%\"><p id=\"x%41\"><!-- <p id=verborgen> -->");
    PageAnchors anchors;
    // The first question reads the page, the others ask what it holds: both match the same way.
    const struct {
        const char* fragment;
        bool holds;
    } cases[] = {
        {"a%20b", true},       {"inleiding", true}, {"Inleiding", false}, {"INLEIDING", false},
        {"oud", true},         {"a b", true},       {"caf%C3%A9", true},  {"caf%c3%a9", true},
        {"caf\xC3\xA9", true}, {"cafe", false},     {"50%", true},        {"50%25", true},
        {"x%41", true},        {"xA", false},       {"verborgen", false}, {"inleiding ", false},
    };
    for (int round = 1; round <= 2; ++round) {
        for (const auto& c : cases) {
            EXPECT_EQ(anchors.HoldsAnchor(page, c.fragment).answer == AnchorAnswer::Holds, c.holds)
                << "round " << round << ", fragment " << c.fragment;
        }
    }
    EXPECT_EQ(anchors.pagesRead(), 1u);
}

// Below the limit each page is read once, however many fragments are asked of it and in whatever
// order; past it, a page is read again only for a fragment not asked of it before, which waits for
// that reading.
TEST(PageAnchors, EachPageIsReadOnceWhileItsAnchorsFit) {
    TempDir dir;
    std::string ids;
    AnchorSet onePage;
    for (int i = 0; i < 100; ++i) {
        ids += "<p id=s" + std::to_string(i) + ">";
        onePage.Add("s" + std::to_string(i));
    }
    const std::string a = dir.Write("a.html", ids);
    const std::string b = dir.Write("b.html", ids);
    const std::string c = dir.Write("c.html", ids);

    PageAnchors roomy;
    for (const std::string& page : {a, b, c, a, c, b}) {
        EXPECT_EQ(roomy.HoldsAnchor(page, "s1").answer, AnchorAnswer::Holds);
        EXPECT_EQ(roomy.HoldsAnchor(page, "s99").answer, AnchorAnswer::Holds);
        EXPECT_EQ(roomy.HoldsAnchor(page, "s100").answer, AnchorAnswer::Lacks);
    }
    EXPECT_EQ(roomy.pagesRead(), 3u);

    // Room for the anchors of one page at a time: asked in turn, each page lets the last go.
    PageAnchors narrow(onePage.memoryBytes() * 3 / 2 + 128);
    for (const std::string& page : {a, b, c}) {
        EXPECT_EQ(narrow.HoldsAnchor(page, "s1").answer, AnchorAnswer::Holds);
    }
    EXPECT_EQ(narrow.pagesRead(), 3u);
    for (const std::string& page : {a, b, c}) {
        EXPECT_EQ(narrow.HoldsAnchor(page, "s1").answer,
                  AnchorAnswer::Holds);  // answered before: not read again
    }
    EXPECT_EQ(narrow.pagesRead(), 3u);
    EXPECT_EQ(narrow.HoldsAnchor(c, "s2").answer, AnchorAnswer::Holds);  // still held
    EXPECT_EQ(narrow.pagesRead(), 3u);
    const AnchorReply letGo = narrow.HoldsAnchor(a, "s200");  // let go: to be read again
    EXPECT_EQ(letGo.answer, AnchorAnswer::Later);
    EXPECT_EQ(narrow.pagesRead(), 3u);
    EXPECT_EQ(narrow.AnswerNow(letGo.question), AnchorAnswer::Lacks);
    EXPECT_EQ(narrow.pagesRead(), 4u);
    EXPECT_EQ(narrow.HoldsAnchor(a, "s3").answer, AnchorAnswer::Holds);  // and held again
    EXPECT_EQ(narrow.pagesRead(), 4u);
}

// A page whose anchors alone outgrow the limit is never held, yet every answer is right: its
// anchors before and after the point where they stop fitting all count. The first question reads
// it; the fragments asked after that wait, and one reading answers all of them.
TEST(PageAnchors, APageWithMoreAnchorsThanTheLimitIsReadOnceForAllThatWait) {
    TempDir dir;
    std::string ids;
    for (int i = 0; i < 5000; ++i) {
        ids += "<p id=anker-" + std::to_string(i) + ">";
    }
    const std::string page = dir.Write("big.html", ids);
    PageAnchors anchors(16 * 1024);
    EXPECT_EQ(anchors.HoldsAnchor(page, "anker-0").answer, AnchorAnswer::Holds);
    EXPECT_EQ(anchors.pagesRead(), 1u);
    const struct {
        const char* fragment;
        AnchorAnswer answer;
    } cases[] = {
        {"anker-4999", AnchorAnswer::Holds}, {"anker-5000", AnchorAnswer::Lacks},
        {"anker%2D17", AnchorAnswer::Holds}, {"anker-17", AnchorAnswer::Holds},
        {"anker-3", AnchorAnswer::Holds},    {"anker-0", AnchorAnswer::Holds},
    };
    std::vector<AnchorReply> replies;
    for (const auto& c : cases) {
        replies.push_back(anchors.HoldsAnchor(page, c.fragment));
    }
    EXPECT_EQ(replies.back().answer, AnchorAnswer::Holds);  // answered before
    replies.pop_back();
    // The same fragment asked again is the same question.
    EXPECT_EQ(anchors.HoldsAnchor(page, "anker-17").question, replies[3].question);
    EXPECT_EQ(anchors.pagesRead(), 1u);
    for (const AnchorReply& reply : replies) {
        EXPECT_EQ(reply.answer, AnchorAnswer::Later);
        EXPECT_EQ(anchors.AnswerTo(reply.question), AnchorAnswer::Later);
    }
    EXPECT_EQ(anchors.AnswerNow(replies[2].question), AnchorAnswer::Holds);
    EXPECT_EQ(anchors.pagesRead(), 2u);
    for (std::size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(anchors.AnswerTo(replies[i].question), cases[i].answer) << cases[i].fragment;
        EXPECT_EQ(
            anchors.HoldsAnchor(anchors.PageOf(replies[i].question), cases[i].fragment).answer,
            cases[i].answer);
    }
    EXPECT_EQ(anchors.pagesRead(), 2u);
}

// A page of the run is not read here: a question about it before its scan is answered Later, and
// answered for good from the anchors its scan handed over; one after its scan is answered from
// them too. Only AnswerNow reads a page ahead of its turn.
TEST(PageAnchors, APageOfTheRunIsAnsweredFromItsOwnScan) {
    TempDir dir;
    const std::vector<std::string> run = {dir.Write("p0.html", "<p id=nul>"),
                                          dir.Write("p1.html", "<p id=een>"),
                                          dir.Write("p2.html", "<p id=twee>")};
    // As a link names the run's pages: written with "/" (on Windows too).
    std::vector<std::string> linked = run;
    for (std::string& path : linked) {
        path = TempDir::Slashed(path);
    }
    const auto scanned = [](std::initializer_list<std::string_view> ids) {
        AnchorSet anchors;
        for (const std::string_view id : ids) {
            anchors.Add(id);
        }
        return anchors;
    };
    PageAnchors anchors(run);
    EXPECT_EQ(anchors.HoldsAnchor(linked[1], "een").answer, AnchorAnswer::Later);
    EXPECT_EQ(anchors.HoldsAnchor(linked[1], "nee").answer, AnchorAnswer::Later);
    EXPECT_EQ(anchors.HoldsAnchor(linked[0], "nul").answer, AnchorAnswer::Later);  // being scanned
    anchors.PageScanned(scanned({"nul"}));
    EXPECT_EQ(anchors.HoldsAnchor(linked[0], "nul").answer, AnchorAnswer::Holds);
    EXPECT_EQ(anchors.HoldsAnchor(linked[0], "een").answer, AnchorAnswer::Lacks);
    EXPECT_EQ(anchors.HoldsAnchor(linked[1], "een").answer, AnchorAnswer::Later);
    // The scan's anchors are what count: "scan" is no id of the file, yet it is found.
    anchors.PageScanned(scanned({"een", "scan"}));
    EXPECT_EQ(anchors.HoldsAnchor(linked[1], "een").answer, AnchorAnswer::Holds);
    EXPECT_EQ(anchors.HoldsAnchor(linked[1], "nee").answer, AnchorAnswer::Lacks);
    EXPECT_EQ(anchors.HoldsAnchor(linked[1], "scan").answer, AnchorAnswer::Holds);
    EXPECT_EQ(anchors.pagesRead(), 0u);

    EXPECT_EQ(anchors.HoldsAnchor(linked[2], "twee").answer, AnchorAnswer::Later);
    const AnchorReply drie = anchors.HoldsAnchor(linked[2], "drie");
    EXPECT_EQ(anchors.AnswerNow(anchors.HoldsAnchor(linked[2], "twee").question),
              AnchorAnswer::Holds);
    EXPECT_EQ(anchors.AnswerTo(drie.question), AnchorAnswer::Lacks);  // by the same reading
    EXPECT_EQ(anchors.pagesRead(), 1u);
    EXPECT_EQ(anchors.HoldsAnchor(linked[2], "vier").answer,
              AnchorAnswer::Lacks);  // held from that reading
    anchors.PageScanned(scanned({"twee", "vier"}));
    EXPECT_EQ(anchors.HoldsAnchor(linked[2], "twee").answer, AnchorAnswer::Holds);
    EXPECT_EQ(anchors.pagesRead(), 1u);

    // A page whose scan gave its anchors up is read for the questions that waited for it.
    PageAnchors narrow(run, {}, 600);
    EXPECT_EQ(narrow.HoldsAnchor(linked[0], "nul").answer, AnchorAnswer::Later);
    AnchorSet tooMany(8);
    tooMany.Add("nul");
    tooMany.Add("nog-een");
    ASSERT_FALSE(tooMany.whole());
    narrow.PageScanned(std::move(tooMany));
    EXPECT_EQ(narrow.HoldsAnchor(linked[0], "nul").answer, AnchorAnswer::Holds);
    EXPECT_EQ(narrow.pagesRead(), 1u);
}

// The paths of the run's pages as links name them: written with "/" (on Windows too).
std::vector<std::string> Linked(std::vector<std::string> paths) {
    for (std::string& path : paths) {
        path = TempDir::Slashed(path);
    }
    return paths;
}

// Anchors that a scan handed over but gave up: more than they may take.
AnchorSet GivenUp() {
    AnchorSet anchors(8);
    anchors.Add("te-veel");
    return anchors;
}

// A page of the run whose scan gave its anchors up is read once for all the questions that waited
// for it, not once for each.
TEST(PageAnchors, OneReadingAnswersEveryQuestionThatWaitedForAPage) {
    TempDir dir;
    std::string ids;
    for (int i = 0; i < 1000; ++i) {
        ids += "<p id=f" + std::to_string(i) + ">";
    }
    const std::vector<std::string> run = {dir.Write("a.html", ""), dir.Write("z.html", ids)};
    const std::vector<std::string> linked = Linked(run);
    PageAnchors anchors(run, {}, 600);
    std::vector<AnchorReply> replies;
    for (int k = 0; k < 1000; k += 7) {
        replies.push_back(anchors.HoldsAnchor(linked[1], "f" + std::to_string(k)));
    }
    replies.push_back(anchors.HoldsAnchor(linked[1], "nope"));
    replies.push_back(anchors.HoldsAnchor(linked[1], "f%31"));
    anchors.PageScanned(AnchorSet());
    anchors.PageScanned(GivenUp());
    EXPECT_EQ(anchors.pagesRead(), 1u);
    for (std::size_t i = 0; i + 2 < replies.size(); ++i) {
        EXPECT_EQ(anchors.AnswerTo(replies[i].question), AnchorAnswer::Holds) << i;
    }
    EXPECT_EQ(anchors.AnswerTo(replies[replies.size() - 2].question), AnchorAnswer::Lacks);
    EXPECT_EQ(anchors.AnswerTo(replies.back().question), AnchorAnswer::Holds);
}

// Pages are read again for the questions that wait for them only as far as the bytes read so far
// allow: a big page asked a new fragment by each small page after it is read again once, and the
// rest wait for one more reading, not one a page.
TEST(PageAnchors, PagesAreReadAgainWithinTheBytesReadSoFar) {
    TempDir dir;
    std::string ids;
    for (int i = 0; i < 1000; ++i) {
        ids += "<p id=f" + std::to_string(i) + ">";
    }
    std::vector<std::string> run = {dir.Write("big.html", ids)};
    for (int i = 1; i <= 50; ++i) {
        run.push_back(dir.Write("p" + std::to_string(i) + ".html", std::string(100, ' ')));
    }
    const std::vector<std::string> linked = Linked(run);
    ASSERT_GT(ids.size(), 50 * 100u);
    PageAnchors anchors(run, {}, 600);
    anchors.PageScanned(GivenUp());
    std::vector<AnchorReply> replies;
    for (int i = 1; i <= 50; ++i) {
        replies.push_back(anchors.HoldsAnchor(linked[0], "f" + std::to_string(i * 3)));
        EXPECT_EQ(replies.back().answer, AnchorAnswer::Later);
        anchors.PageScanned(AnchorSet());
    }
    EXPECT_EQ(anchors.pagesRead(), 1u);
    EXPECT_EQ(anchors.AnswerTo(replies[0].question), AnchorAnswer::Holds);
    EXPECT_EQ(anchors.AnswerTo(replies[1].question), AnchorAnswer::Later);
    EXPECT_EQ(anchors.AnswerNow(replies[1].question), AnchorAnswer::Holds);
    EXPECT_EQ(anchors.pagesRead(), 2u);
    for (const AnchorReply& reply : replies) {
        EXPECT_EQ(anchors.AnswerTo(reply.question), AnchorAnswer::Holds);
    }
}

// Asked to stop, no page is read again for the questions waiting: they wait for AnswerNow.
TEST(PageAnchors, AStopLeavesTheQuestionsWaiting) {
    TempDir dir;
    const std::vector<std::string> run = {dir.Write("a.html", "<p id=een>"),
                                          dir.Write("b.html", "<p id=twee>")};
    const std::vector<std::string> linked = Linked(run);
    bool stop = false;
    PageAnchors anchors(
        run, [&stop] { return stop; }, 600);
    const AnchorReply een = anchors.HoldsAnchor(linked[0], "een");
    stop = true;
    anchors.PageScanned(GivenUp());
    EXPECT_EQ(anchors.pagesRead(), 0u);
    EXPECT_EQ(anchors.AnswerTo(een.question), AnchorAnswer::Later);
    EXPECT_EQ(anchors.AnswerNow(een.question), AnchorAnswer::Holds);
    EXPECT_EQ(anchors.pagesRead(), 1u);
}

TEST(PageAnchors, APageThatCannotBeReadIsAnErrorNamingIt) {
    TempDir dir;
    const std::string page = dir / "gone.html";
    const UnopenableFile unopenable(page);
    PageAnchors anchors;
    try {
        anchors.HoldsAnchor(page, "x");
        FAIL() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.path(), page);
    }
}

// A page of the run whose scan gave its anchors up and which cannot be read again for the
// questions that waited for it is an error; those questions still ask what they asked when the
// end of the run has them answered now.
TEST(PageAnchors, QuestionsThatWaitedForAPageThatCannotBeReadKeepTheirFragment) {
    TempDir dir;
    const std::vector<std::string> run = {dir / "p0.html"};
    const std::string linked = TempDir::Slashed(run[0]);
    PageAnchors anchors(run);
    const AnchorReply reply = anchors.HoldsAnchor(linked, "hoofdstuk-twee");
    ASSERT_EQ(reply.answer, AnchorAnswer::Later);
    AnchorSet tooMany(8);
    tooMany.Add("hoofdstuk-twee");
    ASSERT_FALSE(tooMany.whole());
    try {
        anchors.PageScanned(std::move(tooMany));
        FAIL() << "no error";
    } catch (const IoError& error) {
        EXPECT_EQ(error.path(), run[0]);
    }
    EXPECT_EQ(anchors.AnswerTo(reply.question), AnchorAnswer::Later);
    dir.Write("p0.html", "<h2 id=hoofdstuk-twee>");
    EXPECT_EQ(anchors.AnswerNow(reply.question), AnchorAnswer::Holds);
}

}  // namespace
}  // namespace zarvelingtop
