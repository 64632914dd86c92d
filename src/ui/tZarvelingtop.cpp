/*
 * Builds the main window from two item tables and turns its clicks into a folder choice, a link
 * check or a modal dialog. The start directory lives in a disabled text field, filled from the
 * command line or the open dialog and read again when a run starts. The check runs inside the
 * click handler and reports through the status bar. Focus changes of the whole program decide when
 * the window counts as activated, which clears the panels and rereads the stored addresses.
 */
#include "tZarvelingtop.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <exception>
#include <utility>

#include "ApplicationTitle.h"
#include "CentreOnScreen.h"
#include "FormControls.h"
#include "FormFont.h"
#include "PanelStatusBar.h"
#include "StartupRecords.h"
#include "StoredRecords.h"
#include "WindowProgress.h"
#include "dvInfoTool.h"
#include "run/RunLinkCheck.h"
#include "tHelp.h"
#include "uFuncties.h"

namespace {

using Handler = void (TfrmZarvelingtop::*)();

// The tool bar's items from left to right; items without a handler are gaps.
struct ToolItem {
    const char* name;
    int left;
    int width;
    const char* caption;
    Handler onClick;
};

constexpr int kToolButtonHeight = 21;

// Each left is the left plus the width of the item before, such as 8 + 71 = 79, so a changed width
// means moving all items after it. The row ends at 275 + 71 = 346, within the bar's 359.
const ToolItem kToolItems[] = {
    {"tbtnSep01", 0, 8, nullptr, nullptr},
    {"tbtnOpenen", 8, 71, "Openen", &TfrmZarvelingtop::tbtnOpenenClick},
    {"tbtnSep02", 79, 18, nullptr, nullptr},
    {"tbtnOpslaan", 97, 71, nullptr, nullptr},
    {"tbtnSep03", 168, 18, nullptr, nullptr},
    {"tbtnUitvoeren", 186, 71, " Uitvoeren ", &TfrmZarvelingtop::tbtnUitvoerenClick},
    {"tbtnSep04", 257, 18, nullptr, nullptr},
    {"tbtnAfsluiten", 275, 71, "Afsluiten", &TfrmZarvelingtop::tbtnAfsluitenClick},
};

// The pop-up menu's items from top to bottom; items without a caption are separator lines.
struct MenuItem {
    const char* name;
    const char* caption;
    // Not used for separator lines, which CreateMenu adds without reading it.
    Qt::Key shortcut;
    Handler onClick;
};

const MenuItem kMenuItems[] = {
    {"pmnuZarvelingtopHelp", "Help", Qt::Key_F1, &TfrmZarvelingtop::pmnuZarvelingtopHelpClick},
    {"pmnuZarvelingtopLijn01", nullptr, Qt::Key_unknown, nullptr},
    {"pmnuZarvelingtopEmail", "Email", Qt::Key_F10, &TfrmZarvelingtop::pmnuZarvelingtopEmailClick},
    {"pmnuZarvelingtoppage", "Homepage", Qt::Key_F11, &TfrmZarvelingtop::pmnuZarvelingtoppageClick},
    {"pmnuZarvelingtopLijn02", nullptr, Qt::Key_unknown, nullptr},
    {"pmnuZarvelingtopInfo", "Info", Qt::Key_F12, &TfrmZarvelingtop::pmnuZarvelingtopInfoClick},
};

// Only a web address is handed to the desktop: any other stored text could name a program or a
// local file that the desktop would open.
bool IsWebAddress(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

// A menu or tooltip may take the focus for a moment. Counting it as another window would make its
// closing look like an activation and wipe the panels after a run.
bool IsTransient(const QWindow& window) {
    return window.type() == Qt::Popup || window.type() == Qt::ToolTip;
}

}  // namespace

TfrmZarvelingtop::TfrmZarvelingtop(std::optional<QByteArray> argument, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      argument_(std::move(argument)) {
    setObjectName(QStringLiteral("frmZarvelingtop"));
    setWindowTitle(kApplicationTitle);
    setFont(FormFont(11));
    setFixedSize(361, 123);

    QFrame* pnlKnoppenBalk =
        MakePanel(this, QStringLiteral("pnlKnoppenBalk"), {0, 0, 361, 30}, PanelBevel::Raised);
    CreateToolBar(*pnlKnoppenBalk);

    QFrame* pnlStatusBalk =
        MakePanel(this, QStringLiteral("pnlStatusBalk"), {0, 93, 361, 30}, PanelBevel::Raised);
    sbarZarvelingtop_ =
        new PanelStatusBar({{kMessagePanelText, 252}, {kTimePanelText, 90}}, pnlStatusBalk);
    sbarZarvelingtop_->setObjectName(QStringLiteral("sbarZarvelingtop"));
    sbarZarvelingtop_->setGeometry(1, 1, 359, 28);

    QFrame* pnlZarvelingtop =
        MakePanel(this, QStringLiteral("pnlZarvelingtop"), {0, 30, 361, 63}, PanelBevel::Raised);
    MakeAutoSizeLabel(pnlZarvelingtop, QStringLiteral("lblBestandOpenen"), {15, 12, 291, 13},
                      QStringLiteral("Geef de directorie op waar vandaan begonnen moet worden :"),
                      font());
    edtBestandOpenen_ = new QLineEdit(pnlZarvelingtop);
    edtBestandOpenen_->setObjectName(QStringLiteral("edtBestandOpenen"));
    edtBestandOpenen_->setGeometry(15, 27, 334, 21);
    // Disabled, so its text changes only through Openen or the command-line argument, not by
    // typing.
    edtBestandOpenen_->setEnabled(false);

    CreateMenu();
    // The application's signal is used because it also tells when one of the program's other
    // windows gets the focus, which FocusWindowChanged must know to recognise the return.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &TfrmZarvelingtop::FocusWindowChanged);

    FormCreate();
    // Both dialogs are children of this window, so Qt deletes them with it; they are kept between
    // showings.
    frmHelp_ = new TfrmHelp(this);
    frmdvInfoTool_ = new TfrmdvInfoTool(this);
}

void TfrmZarvelingtop::SetFileChooser(FileChooser chooser) {
    chooseFile_ = std::move(chooser);
}

void TfrmZarvelingtop::FormCreate() {
    WriteStartupRecords();
}

void TfrmZarvelingtop::FormActivate() {
    // Replaces the widths given in the constructor: at 359 pixels the panels get 359 * 2 / 3 = 239
    // and 359 / 3 = 119.
    SetStatusPanelWidths(*sbarZarvelingtop_);
    ShowStatusMessage(*sbarZarvelingtop_, QString());
    ShowStatusTime(*sbarZarvelingtop_, QString());
    contactAddress_ = ReadProgramRecord(QStringLiteral("Email"));
    homepage_ = ReadMakerRecord(QStringLiteral("Homepage"));
    // Only once: a folder chosen later with Openen must survive the next activation.
    if (argument_ && !argumentShown_) {
        edtBestandOpenen_->setText(QFile::decodeName(*argument_));
        argumentShown_ = true;
    }
}

void TfrmZarvelingtop::tbtnOpenenClick() {
    // Cleared before the dialog opens, so the outcome of the last run disappears even if no file
    // is chosen.
    ShowStatusMessage(*sbarZarvelingtop_, QString());
    ShowStatusTime(*sbarZarvelingtop_, QString());
    const QString file = chooseFile_(this, kOpenDialogTitle, OpenDialogFolder(), kOpenDialogFilter);
    // Without a file the start directory stays as it was.
    if (file.isEmpty()) {
        return;
    }
    // The folder without a trailing "/", except the root, which is "/" itself.
    edtBestandOpenen_->setText(QFileInfo(file).path());
}

void TfrmZarvelingtop::tbtnUitvoerenClick() {
    // Receives the progress of the run and needs both the status bar and this window for as long
    // as the run lasts.
    WindowProgress progress(*sbarZarvelingtop_, *this);
    // The check runs on the user interface's thread and returns when it is done. Its exceptions
    // are caught here because Qt does not support exceptions passing through its event loop.
    try {
        zarvelingtop::RunLinkCheck(StartDirectory().toStdString(), progress);
    } catch (const std::exception& error) {
        // Decoded as a file name, so that a path in the message reads as it would in the field.
        ShowError(QFile::decodeName(error.what()));
    }
}

void TfrmZarvelingtop::tbtnAfsluitenClick() {
    close();
}

void TfrmZarvelingtop::pmnuZarvelingtopHelpClick() {
    ShowModal(*frmHelp_);
}

void TfrmZarvelingtop::pmnuZarvelingtopEmailClick() {
    // The scheme is put in front here, so the stored record has to be the bare address.
    QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + contactAddress_));
}

void TfrmZarvelingtop::pmnuZarvelingtoppageClick() {
    // Strict parsing makes malformed text an invalid address instead of repairing it; IsWebAddress
    // then refuses it and the click does nothing.
    const QUrl homepage(homepage_, QUrl::StrictMode);
    if (IsWebAddress(homepage)) {
        QDesktopServices::openUrl(homepage);
    }
}

void TfrmZarvelingtop::pmnuZarvelingtopInfoClick() {
    ShowModal(*frmdvInfoTool_);
}

void TfrmZarvelingtop::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        CentreOnScreen(*this);
    }
    QWidget::showEvent(event);
}

void TfrmZarvelingtop::contextMenuEvent(QContextMenuEvent* event) {
    // Returns at once, unlike exec(); the chosen item arrives later through its triggered signal.
    pmnuZarvelingtop_->popup(event->globalPos());
}

void TfrmZarvelingtop::CreateToolBar(QWidget& panel) {
    auto* tbarZarvelingtop = new QWidget(&panel);
    tbarZarvelingtop->setObjectName(QStringLiteral("tbarZarvelingtop"));
    tbarZarvelingtop->setGeometry(1, 1, 359, 28);
    tbarZarvelingtop->setFont(FormFont(11, true));
    // Centres the buttons in the bar: (28 - 21) / 2 gives 3 in whole pixels.
    const int top = (tbarZarvelingtop->height() - kToolButtonHeight) / 2;
    for (const ToolItem& item : kToolItems) {
        QWidget* widget = nullptr;
        if (item.onClick != nullptr) {
            auto* button = new QToolButton(tbarZarvelingtop);
            button->setText(QString::fromLatin1(item.caption));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            connect(button, &QToolButton::clicked, this, item.onClick);
            widget = button;
        } else {
            // A gap becomes an empty widget, so it still has its name and place in the bar.
            widget = new QWidget(tbarZarvelingtop);
        }
        widget->setObjectName(QString::fromLatin1(item.name));
        widget->setGeometry(item.left, top, item.width, kToolButtonHeight);
    }
}

void TfrmZarvelingtop::CreateMenu() {
    pmnuZarvelingtop_ = new QMenu(this);
    pmnuZarvelingtop_->setObjectName(QStringLiteral("pmnuZarvelingtop"));
    for (const MenuItem& item : kMenuItems) {
        QAction* action = nullptr;
        if (item.caption == nullptr) {
            action = pmnuZarvelingtop_->addSeparator();
        } else {
            action = pmnuZarvelingtop_->addAction(QString::fromLatin1(item.caption));
            action->setShortcut(QKeySequence(item.shortcut));
            // The keys work while this window is the active one, so not while a modal dialog is in
            // front.
            action->setShortcutContext(Qt::WindowShortcut);
            connect(action, &QAction::triggered, this, item.onClick);
            // Added to the window too, so that the keys work while the menu is closed.
            addAction(action);
        }
        action->setObjectName(QString::fromLatin1(item.name));
    }
}

// Calls FormActivate when the focus comes to this window from another window of the program. After
// Help closes, the last window was Help, so it runs; at the first showing there was none, so it
// runs too. Leaving for another program reports a null window, which is skipped, so on return the
// last window is still this one and nothing happens.
void TfrmZarvelingtop::FocusWindowChanged(QWindow* window) {
    if (window == nullptr || IsTransient(*window)) {
        return;
    }
    // A QPointer turns null when its window is destroyed, so a closed dialog's window still
    // differs from this one. That is also why the error box needs a flag of its own: its window
    // may be gone by now.
    const QPointer<QWindow> previous = std::exchange(lastFocusWindow_, window);
    if (window != windowHandle()) {
        // Noted only when the focus really moves: without a window manager it may stay where it
        // is, and a note left standing would swallow a later true activation.
        if (showingError_) {
            focusLeftForError_ = true;
        }
        return;
    }
    // Cleared as it is read, so one error box suppresses one activation and no more.
    const bool backFromError = std::exchange(focusLeftForError_, false);
    // Coming back from another program leaves the last focused window of ours unchanged.
    if (previous != window && !backFromError) {
        FormActivate();
    }
}

QString TfrmZarvelingtop::OpenDialogFolder() const {
    // The program never changes its working folder, so the dialog starts where the user was last:
    // the start directory, when there is one.
    const QString startDirectory = edtBestandOpenen_->text();
    const QFileInfo folder(startDirectory);
    if (!startDirectory.isEmpty() && folder.isDir()) {
        // Made absolute because the command-line argument may be a relative path.
        return folder.absoluteFilePath();
    }
    return QDir::homePath();
}

// While the field still shows the argument, its original bytes are returned. In a UTF-8 locale a
// lone Latin-1 byte E9 decodes to the replacement character, which encodes as EF BF BD and would
// name another folder.
QByteArray TfrmZarvelingtop::StartDirectory() const {
    const QString text = edtBestandOpenen_->text();
    if (argument_ && text == QFile::decodeName(*argument_)) {
        return *argument_;
    }
    return QFile::encodeName(text);
}

void TfrmZarvelingtop::ShowModal(QDialog& window) {
    window.exec();
    // Without a window manager nobody hands the focus back.
    activateWindow();
}

void TfrmZarvelingtop::ShowError(const QString& text) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle, text, QMessageBox::Ok, this);
    // Otherwise the box guesses the format, and a message containing tags could be shown as
    // markup.
    box.setTextFormat(Qt::PlainText);
    // Resets the flag however the function is left. focusLeftForError_ outlives it, since the
    // focus may come back only after the box has closed.
    const QScopedValueRollback showing(showingError_, true);
    box.exec();
}
