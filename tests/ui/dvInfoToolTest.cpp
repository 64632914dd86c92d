#include <gtest/gtest.h>

#include <QLabel>
#include <QMoveEvent>
#include <QPushButton>

#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "StoredRecords.h"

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
        ReadMakerRecord(QStringLiteral("Naam")),
        ReadMakerRecord(QStringLiteral("Adres")),
        ReadMakerRecord(QStringLiteral("Postcode")) + QStringLiteral("  ") +
            ReadMakerRecord(QStringLiteral("Plaats")),
        ReadMakerRecord(QStringLiteral("Telefoon")),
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
    dvReg::TRegDeleteBool().Delete(dvReg::RootKey::CurrentUser, StartupRecords::kMakerKey,
                                   QString());

    ShowInfo([](QWidget& info, QLabel& brand) {
        EXPECT_EQ(Shown(info),
                  (InfoTexts{QString(), QStringLiteral("versie "), QString(), QString(), QString(),
                             QStringLiteral("  "), QString(), QString()}));
        EXPECT_EQ(brand.geometry(), QRect(6, 82, 159, 33));
    });
}
