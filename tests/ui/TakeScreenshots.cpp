// Saves pictures of the windows as the screen shows them: the main window, Help, Info once its
// brand word has risen, and the open dialog. For a look at the windows without a desktop, on an
// X server such as Xvfb (make screenshots).
//
//   ui_screenshots OUTPUT_FOLDER [START_DIRECTORY]

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <optional>

#include "ApplicationLook.h"
#include "PrivateFolders.h"
#include "QtDutchTexts.h"
#include "tZarvelingtop.h"

namespace {

constexpr int kTimeoutMs = 10000;
// Long enough for the last paint to reach the screen.
constexpr int kSettleMs = 200;

bool IsOnScreen(QWidget& window) {
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

bool Save(QWidget& window, const QDir& folder, const QString& name) {
    const QString file = folder.filePath(name + QStringLiteral(".png"));
    const QPixmap picture = window.screen()->grabWindow(window.winId());
    if (picture.isNull() || !picture.save(file)) {
        std::fprintf(stderr, "cannot save %s\n", qPrintable(file));
        return false;
    }
    std::printf("%s\n", qPrintable(file));
    return true;
}

// Opens a modal window with open, waits until the window named name is on the screen and ready,
// saves its picture and closes it.
bool SaveModal(
    const std::function<void()>& open, const char* name, const QDir& folder,
    const std::function<bool(QWidget&)>& ready = [](QWidget&) { return true; }) {
    bool saved = false;
    const QDeadlineTimer deadline(kTimeoutMs);
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr) {
            return;
        }
        if (deadline.hasExpired()) {
            std::fprintf(stderr, "%s did not show within %d ms\n", name, kTimeoutMs);
            modal->close();
            return;
        }
        if (modal->objectName() != QLatin1String(name) || !IsOnScreen(*modal) || !ready(*modal)) {
            return;
        }
        poll.stop();
        QTest::qWait(kSettleMs);
        saved = Save(*modal, folder, QLatin1String(name));
        modal->close();
    });
    poll.start(20);
    open();
    return saved;
}

bool BrandWordHasRisen(QWidget& info) {
    const auto* brand = info.findChild<QLabel*>(QStringLiteral("lblSoftware"));
    return brand != nullptr && brand->palette().color(QPalette::WindowText) == QColor(0, 0, 255);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER [START_DIRECTORY]\n", argv[0]);
        return 2;
    }
    const PrivateFolders folders("zarvelingtop-screenshots-");
    QApplication application(argc, argv);
    ApplyApplicationLook();
    InstallQtDutchTexts();
    // QApplication has taken its own options out of argv by now.
    const QDir output(QFile::decodeName(argv[1]));
    if (!output.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 2;
    }
    std::optional<QByteArray> startDirectory;
    if (argc > 2) {
        startDirectory = QByteArray(argv[2]);
    }

    TfrmZarvelingtop frmZarvelingtop(startDirectory);
    frmZarvelingtop.show();
    frmZarvelingtop.activateWindow();
    if (!QTest::qWaitForWindowActive(&frmZarvelingtop, kTimeoutMs)) {
        std::fprintf(stderr, "the main window did not become active\n");
        return 1;
    }
    QTest::qWait(kSettleMs);
    bool saved = Save(frmZarvelingtop, output, QStringLiteral("frmZarvelingtop"));
    saved &= SaveModal([&] { frmZarvelingtop.pmnuZarvelingtopHelpClick(); }, "frmHelp", output);
    saved &= SaveModal([&] { frmZarvelingtop.pmnuZarvelingtopInfoClick(); }, "frmdvInfoTool",
                       output, BrandWordHasRisen);
    saved &= SaveModal([&] { frmZarvelingtop.tbtnOpenenClick(); }, "odlgZarvelingtop", output);
    return saved ? 0 : 1;
}
