#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>
#include <algorithm>
#include <set>
#include <vector>

#include "ConfiguredDetails.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "XScreenReader.h"

namespace {

// Notes every place a widget moves to.
class MoveRecorder : public QObject {
  public:
    explicit MoveRecorder(QWidget& widget) { widget.installEventFilter(this); }

    QList<int> tops;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Move) {
            tops.append(static_cast<QMoveEvent*>(event)->pos().y());
        }
        return false;
    }
};

struct InfoTexts {
    QString programName;
    QString version;
    QString date;
    QString name;
    QString address;
    QString town;
    QString telephone;
    QString brand;

    bool operator==(const InfoTexts&) const = default;
};

void PrintTo(const InfoTexts& texts, std::ostream* out) {
    for (const QString& text : {texts.programName, texts.version, texts.date, texts.name,
                                texts.address, texts.town, texts.telephone, texts.brand}) {
        *out << '"' << text.toStdString() << "\" ";
    }
}

InfoTexts Shown(const QWidget& info) {
    const auto text = [&](const char* label) {
        return info.findChild<QLabel*>(QString::fromLatin1(label))->text();
    };
    return {text("lblProgrammaNaam"), text("lblVersieNummer"), text("lblVersieDatum"),
            text("lblNaam"),          text("lblAdres"),        text("lblWoonplaats"),
            text("lblTelefoon"),      text("lblSoftware")};
}

// The brand word's path: from below the panel up to top 82, 3 pixels a step.
QList<int> RiseTops() {
    QList<int> tops;
    for (int top = 124; top >= 82; top -= 3) {
        tops.append(top);
    }
    return tops;
}

const QColor kTeal(0, 128, 128);
const QColor kBlue(0, 0, 255);
// The contact panel in the window: the brand word shows only inside it.
const QRect kContactPanel(6, 75, 171, 123);
// The panels' parts that the brand word never crosses.
const QRect kProgramPanel(6, 9, 171, 61);
const QRect kContactsAboveTheBrandWord(6, 75, 171, 82);

// The topmost row of area that holds a pixel of exactly colour, in window coordinates; -1 when
// none does. Only the cores of the glyphs have the colour itself, their edges blend with the
// background.
int TopRowOf(const QImage& frame, const QColor& colour, const QRect& area) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (QColor(frame.pixel(x, y)).rgb() == colour.rgb()) {
                return y;
            }
        }
    }
    return -1;
}

bool SamePixels(const QImage& a, const QImage& b, const QRect& area) {
    return a.copy(area) == b.copy(area);
}

// Takes the window's picture from the screen each time the window paints, before the paint: so
// each picture shows what the paints before it have put on the screen.
class ScreenFilm : public QObject {
  public:
    ScreenFilm(QWidget& window, const XScreenReader& screen) : window_(window), screen_(screen) {
        window.installEventFilter(this);
    }

    QList<QImage> frames;

    // A picture of what the screen shows now; false while the window is not on the screen.
    bool TakeFrame() {
        QImage frame = screen_.Read(window_.winId(), window_.size());
        if (frame.isNull()) {
            return false;
        }
        frames.append(frame);
        return true;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            TakeFrame();
        }
        return false;
    }

  private:
    QWidget& window_;
    const XScreenReader& screen_;
};

}  // namespace

class InfoWindowTest : public MainWindowFixture {
  protected:
    // Shows Info with F12, waits until the brand word has risen, hands the window to check and
    // closes it with its button.
    void ShowInfo(const std::function<void(QWidget& info, QLabel& brand)>& check) {
        ModalWatcher watcher([&](QWidget& modal) {
            ASSERT_EQ(modal.objectName(), QStringLiteral("frmdvInfoTool"));
            auto* brand = modal.findChild<QLabel*>(QStringLiteral("lblSoftware"));
            ASSERT_NE(brand, nullptr);
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return brand->palette().color(QPalette::WindowText) == QColor(0, 0, 255); }));
            check(modal, *brand);
            modal.findChild<QPushButton*>(QStringLiteral("bbtnSluiten"))->click();
        });
        Press(Qt::Key_F12);
        ASSERT_TRUE(watcher.seen());
        WaitUntilActive();
    }
};

TEST_F(InfoWindowTest, ShowsTheRecordsWrittenAtStartAndRaisesTheBrandWordEachTime) {
    ASSERT_NO_FATAL_FAILURE(Open());
    const InfoTexts expected{
        QStringLiteral("Zarvelingtop"),
        QStringLiteral("versie 1.00"),
        QStringLiteral("10 september 2006"),
        QString::fromUtf8(Configured::kMakerName),
        QString::fromUtf8(Configured::kMakerStreet),
        QString::fromUtf8(Configured::kMakerPostcode) + QStringLiteral("  ") +
            QString::fromUtf8(Configured::kMakerTown),
        QString::fromUtf8(Configured::kMakerTelephone),
        QStringLiteral("Drovanta"),
    };
    ASSERT_FALSE(expected.name.isEmpty());
    ASSERT_FALSE(expected.telephone.isEmpty());

    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        ShowInfo([&](QWidget& info, QLabel& brand) {
            EXPECT_EQ(Shown(info), expected);
            EXPECT_EQ(brand.geometry(), QRect(6, 82, 159, 33));
            EXPECT_EQ(brand.font().family(), QStringLiteral("Comic Sans MS"));
            EXPECT_TRUE(brand.font().bold());
            EXPECT_TRUE(brand.font().italic());
            EXPECT_EQ(brand.font().pointSize(), 21);
        });
    }
}

TEST_F(InfoWindowTest, TheBrandWordRisesFifteenStepsOfThreePixels) {
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& brand = Child<QLabel>("lblSoftware");
    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        MoveRecorder moves(brand);
        ShowInfo([](QWidget&, QLabel&) {});
        ASSERT_GE(moves.tops.size(), 15);
        EXPECT_EQ(moves.tops.mid(moves.tops.size() - 15), RiseTops());
    }
}

TEST_F(InfoWindowTest, EscapeLeavesTheWindowOpen) {
    ASSERT_NO_FATAL_FAILURE(Open());
    ShowInfo([](QWidget& info, QLabel&) {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr ? focus : &info, Qt::Key_Escape);
        EXPECT_TRUE(info.isVisible()) << "only the Sluiten button may close the window";
    });
}

TEST_F(InfoWindowTest, EmptyRecordsLeaveOnlyTheFixedParts) {
    ASSERT_NO_FATAL_FAILURE(Open());
    dvReg::TRegDeleteBool().Delete(dvReg::RootKey::CurrentUser, StartupRecords::kMakerKey, "");

    ShowInfo([](QWidget& info, QLabel& brand) {
        EXPECT_EQ(Shown(info),
                  (InfoTexts{QString(), QStringLiteral("versie "), QString(), QString(), QString(),
                             QStringLiteral("  "), QString(), QString()}));
        EXPECT_EQ(brand.geometry(), QRect(6, 82, 159, 33));
    });
}

TEST_F(InfoWindowTest, ThePersonInFrontOfTheScreenSeesTheBrandWordRiseInTealAndTurnBlue) {
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        GTEST_SKIP() << "needs a real X server to read the screen back";
    }
    const XScreenReader screen;
    ASSERT_TRUE(screen.IsUsable()) << "no X server with 24-bit colour at DISPLAY";
    ASSERT_NO_FATAL_FAILURE(Open());
    auto& info = Child<QWidget>("frmdvInfoTool");

    for (int showing = 1; showing <= 2; ++showing) {
        SCOPED_TRACE(showing);
        ScreenFilm film(info, screen);
        ShowInfo([&](QWidget&, QLabel& brand) {
            EXPECT_EQ(brand.geometry().top(), 82);
            // The blue paint reaches the screen after the event loop has run once more.
            EXPECT_TRUE(QTest::qWaitFor([&] {
                return film.TakeFrame() && TopRowOf(film.frames.last(), kBlue, kContactPanel) >= 0;
            })) << "the brand word never showed in blue";
        });
        ASSERT_FALSE(film.frames.isEmpty());
        const QImage& last = film.frames.last();

        // Where the word's top was seen in teal, in the order seen, until blue showed.
        QList<int> tealTops;
        int blueTop = -1;
        for (const QImage& frame : film.frames) {
            blueTop = TopRowOf(frame, kBlue, kContactPanel);
            if (blueTop >= 0) {
                break;
            }
            const int tealTop = TopRowOf(frame, kTeal, kContactPanel);
            if (tealTop < 0) {
                continue;
            }
            if (tealTops.isEmpty() || tealTops.last() != tealTop) {
                tealTops.append(tealTop);
            }
            EXPECT_TRUE(SamePixels(frame, last, kProgramPanel) &&
                        SamePixels(frame, last, kContactsAboveTheBrandWord))
                << "the rise showed in a window not yet painted";
        }
        const std::set<int> distinct(tealTops.cbegin(), tealTops.cend());
        EXPECT_GE(distinct.size(), 10U)
            << "teal tops seen: "
            << ::testing::PrintToString(std::vector<int>(tealTops.cbegin(), tealTops.cend()));
        EXPECT_TRUE(std::is_sorted(tealTops.crbegin(), tealTops.crend()) &&
                    distinct.size() == static_cast<std::size_t>(tealTops.size()))
            << "the word must only rise";
        ASSERT_FALSE(tealTops.isEmpty());
        EXPECT_EQ(blueTop, tealTops.last()) << "the word turns blue where it stopped rising";
        EXPECT_EQ(TopRowOf(last, kTeal, kContactPanel), -1);
    }
}
