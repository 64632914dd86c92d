/*
 * Sets up four start paths that a run must refuse and puts each through the main window and the
 * command line program, which have to give the same error. The folders, the symbolic link and the
 * lock are made once and stay in place for all the cases. Afterwards the files that a careless run
 * could have overwritten are read back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QMessageBox>
#include <filesystem>
#include <functional>
#include <string>

#include "CliProcess.h"
#include "MainWindowFixture.h"
#include "ModalWatcher.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;

class RefusedRunTest : public MainWindowFixture {};

// A run that must not start: the window shows why in an error box, in the very words the command
// line uses, changes neither the cursor nor the panels, and touches no file. The lock is held by
// this process, the window's own, as a second window of one program would hold it.
TEST_F(RefusedRunTest, WindowAndCommandLineGiveTheSameError) {
    TempDir dir;
    dir.Write("elders/belangrijk.txt", "bewaren\n");
    dir.Write("gelinkt/index.htm", "<a href=\"weg.htm\">\n");
    // The report's name leads to a file outside the checked folder. Writing through the link would
    // overwrite belangrijk.txt, whose text is compared at the end.
    fs::create_symlink("../elders/belangrijk.txt", dir / "gelinkt/NotZarvelingtop.txt");
    dir.Write("bezet/index.htm", "<a href=\"weg.htm\">\n");
    const std::string locked =
        dir.Write("bezet/NotZarvelingtop.txt", "van een andere controle\r\n");
    const std::string file = dir.Write("bestand.htm", "");
    // A flock belongs to this opening of the file, so a second opening conflicts with it even
    // within one process. Close-on-exec keeps the descriptor, and the lock with it, out of a
    // program started from here.
    const int holder = open(locked.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);

    const struct {
        std::string start;
        std::string error;
    } cases[] = {
        {dir / "gelinkt",
         "Het rapport kan niet worden aangemaakt: " + (dir / "gelinkt/NotZarvelingtop.txt") +
             ": geen gewoon bestand maar een symbolische koppeling"},
        {dir / "bezet", "Het rapport is in gebruik: " + locked +
                            ": een andere controle van deze directorie is nog bezig"},
        {dir / "bestaat-niet", "De directorie bestaat niet: " + (dir / "bestaat-niet")},
        {file, "Het opgegeven pad is geen directorie: " + file},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        ASSERT_NO_FATAL_FAILURE(Open(QString::fromStdString(c.start)));
        ScribbleOnPanels();
        QString shown;
        ModalWatcher watcher([&](QWidget& modal) {
            auto* box = qobject_cast<QMessageBox*>(&modal);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->icon(), QMessageBox::Critical);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            // Copied out because the box is gone once Ok is clicked; the comparison follows after
            // the run.
            shown = box->text();
            box->button(QMessageBox::Ok)->click();
        });

        Click("tbtnUitvoeren");

        EXPECT_TRUE(watcher.seen());
        EXPECT_EQ(shown.toStdString(), c.error);
        // The panels held other texts before the click, so the defaults show that these were
        // cleared and that no result took their place.
        EXPECT_TRUE(PanelsShowDefaults()) << MessagePanel().toStdString();
        // The same path goes to the command line program, which adds its own name in front and a
        // newline behind, and ends with status 2.
        const zarvelingtop::CliRun cli = zarvelingtop::RunCli({c.start});
        EXPECT_EQ(cli.status, 2);
        EXPECT_EQ(cli.err, "zarvelingtop-cli: " + c.error + "\n");
    }
    // Closing releases the lock, so it has to wait until the last case has run both ways.
    close(holder);

    EXPECT_EQ(dir.Read("elders/belangrijk.txt"), "bewaren\n");
    EXPECT_EQ(dir.Read("bezet/NotZarvelingtop.txt"), "van een andere controle\r\n");
    EXPECT_FALSE(fs::exists(dir / "bestaat-niet"));
}

}  // namespace
