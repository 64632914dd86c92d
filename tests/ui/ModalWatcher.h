#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Modal windows run their own event loop, so a test cannot look at one after the call that opened
// it. A watcher polls from inside that loop: it hands the first modal widget that is shown and
// has the focus to a check, and closes it afterwards if the check did not. A modal widget that
// never appears makes the test fail instead of hanging, since seen() tells; so does one that
// appears but was not expected. Past the deadline the watcher fails the test and closes every
// modal widget it finds, with the focus or without, so that a late one cannot hang the test.
class ModalWatcher {
  public:
    using Check = std::function<void(QWidget& modal)>;

    explicit ModalWatcher(Check check, int timeoutMs = 10000)
        : check_(std::move(check)), deadline_(timeoutMs) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start(5);
    }

    bool seen() const { return seen_; }

  private:
    void Poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (deadline_.hasExpired()) {
            if (!late_) {
                late_ = true;
                ADD_FAILURE() << "no modal window had the focus within the watcher's time-out";
            }
            if (modal != nullptr) {
                Close(*modal);
            }
            return;
        }
        // Like a user, who can only act on a window that has the focus.
        if (modal == nullptr || !modal->isActiveWindow()) {
            return;
        }
        timer_.stop();
        seen_ = true;
        const QPointer<QWidget> guard(modal);
        check_(*modal);
        if (guard != nullptr && guard->isVisible()) {
            Close(*guard);
        }
    }

    static void Close(QWidget& modal) {
        if (auto* dialog = qobject_cast<QDialog*>(&modal)) {
            dialog->reject();
        } else {
            modal.close();
        }
    }

    Check check_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    bool seen_ = false;
    bool late_ = false;
};
