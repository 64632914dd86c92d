#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "ModalWatcher.h"
#include "PanelStatusBar.h"
#include "StartupRecords.h"
#include "dvReg.h"
#include "tZarvelingtop.h"
#include "uFuncties.h"

// A main window as the program starts it, on a settings store that holds nothing before the
// window writes its start-up records.
class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        dvReg::TRegDeleteBool().Delete(dvReg::RootKey::CurrentUser, StartupRecords::kMakerKey, "");
    }

    // Creates the window with the program's command-line argument, shows and activates it as the
    // program does, and waits until it is active. On an X server without a window manager only
    // that explicit activation gives the window the focus.
    void Open(const std::optional<QString>& argument = std::nullopt) {
        OpenWithBytes(argument ? std::optional(QFile::encodeName(*argument)) : std::nullopt);
    }
    // The same with the argument's bytes, as the system hands them.
    void OpenWithBytes(std::optional<QByteArray> argument) {
        window_ = std::make_unique<TfrmZarvelingtop>(std::move(argument));
        window_->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }

    // Gives the focus back to the window, as the desktop does after a message box.
    void Reactivate() {
        window_->activateWindow();
        WaitUntilActive();
    }

    // Activation reaches the window through the event loop, as it does from the desktop.
    void WaitUntilActive() { ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get())); }

    TfrmZarvelingtop& window() { return *window_; }

    template <typename Widget = QWidget>
    Widget& Child(const char* name) {
        auto* child = window_->findChild<Widget*>(QString::fromLatin1(name));
        if (child == nullptr) {
            throw std::runtime_error(std::string("no child named ") + name);
        }
        return *child;
    }

    QString Field() { return Child<QLineEdit>("edtBestandOpenen").text(); }
    PanelStatusBar& StatusBar() { return Child<PanelStatusBar>("sbarZarvelingtop"); }
    QString MessagePanel() { return StatusBar().PanelText(face::kMessagePanel); }
    QString TimePanel() { return StatusBar().PanelText(face::kTimePanel); }

    // Puts texts in both panels that no operation of the window writes, to see them replaced.
    void ScribbleOnPanels() {
        StatusBar().SetPanelText(face::kMessagePanel, QStringLiteral("oud bericht"));
        StatusBar().SetPanelText(face::kTimePanel, QStringLiteral("oude tijd"));
    }

    bool PanelsShowDefaults() {
        return MessagePanel() == QStringLiteral("  berichten") &&
               TimePanel() == QStringLiteral("  (dd:uu:mm:ss)");
    }

    void Click(const char* toolButton) {
        QTest::mouseClick(&Child<QToolButton>(toolButton), Qt::LeftButton);
    }

    void Press(Qt::Key key) { QTest::keyClick(window_.get(), key); }

    // Opens Help with F1 and closes it again with its own button, which activates the main window
    // once more.
    void ShowAndCloseHelp() {
        ModalWatcher watcher([](QWidget& modal) {
            ASSERT_EQ(modal.objectName(), QStringLiteral("frmHelp"));
            modal.findChild<QPushButton*>(QStringLiteral("bbtnSluiten"))->click();
        });
        Press(Qt::Key_F1);
        ASSERT_TRUE(watcher.seen());
        WaitUntilActive();
    }

  private:
    std::unique_ptr<TfrmZarvelingtop> window_;
};
