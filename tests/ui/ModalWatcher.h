#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

// Modal windows run their own event loop, so a test cannot look at one after the call that opened
// it. A watcher polls from inside that loop: it hands the first modal widget that is shown and
// has the focus to a check, and closes it afterwards if the check did not. It gives up after a
// while, so a modal widget that never appears makes the test fail instead of hanging, and so does
// one that appears but was not expected, since seen() tells.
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
        // Like a user, who can only act on a window that has the focus.
        if (modal == nullptr || !modal->isActiveWindow()) {
            if (deadline_.hasExpired()) {
                timer_.stop();
            }
            return;
        }
        timer_.stop();
        seen_ = true;
        const QPointer<QWidget> guard(modal);
        check_(*modal);
        if (guard != nullptr && guard->isVisible()) {
            if (auto* dialog = qobject_cast<QDialog*>(guard.data())) {
                dialog->reject();
            } else {
                guard->close();
            }
        }
    }

    Check check_;
    QDeadlineTimer deadline_;
    QTimer timer_;
    bool seen_ = false;
};
