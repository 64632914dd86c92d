#include "WindowProgress.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>

#include "ApplicationTitle.h"
#include "uFuncties.h"

namespace {

// Texts from a run hold file names as the file system spells them.
QString FromRunText(const std::string& text) {
    return QFile::decodeName(QByteArray::fromStdString(text));
}

}  // namespace

WindowProgress::WindowProgress(PanelStatusBar& statusBar, QWidget& owner)
    : statusBar_(statusBar), owner_(owner) {}

WindowProgress::~WindowProgress() {
    Busy(false);
}

void WindowProgress::Message(const std::string& text) {
    ShowStatusMessage(statusBar_, FromRunText(text));
}

void WindowProgress::Time(const std::string& text) {
    ShowStatusTime(statusBar_, FromRunText(text));
}

void WindowProgress::Busy(bool on) {
    // The override cursor is a stack; the busy cursor is a state, so never push it twice.
    if (on == busy_) {
        return;
    }
    busy_ = on;
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void WindowProgress::Alert(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle, FromRunText(text), QMessageBox::Ok,
                    &owner_);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
