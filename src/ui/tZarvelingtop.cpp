/*
 * Lays out the main window and connects it to logic_, which decides what its commands do. Tool
 * buttons and menu actions hand their command to logic_.Run, and logic_ is given the window itself
 * to work through: the file field, the status panels, the dialogs and the busy cursor. File names
 * cross that border as raw bytes and are decoded only for display. Focus changes of the whole
 * application are watched as well, to tell a real activation of the window from a return that
 * should not count as one.
 */
#include "tZarvelingtop.h"

#include <QAction>
#include <QApplication>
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
#include <QStringList>
#include <QToolButton>
#include <QUrl>
#include <QWindow>
#include <utility>

#include "ApplicationTitle.h"
#include "CentreOnScreen.h"
#include "FaceText.h"
#include "FaceTexts.h"
#include "FormControls.h"
#include "FormFont.h"
#include "PanelStatusBar.h"
#include "WindowTables.h"
#include "dvInfoTool.h"
#include "tHelp.h"
#include "uFuncties.h"

namespace {

QString OpenDialogFilter() {
    QStringList patterns;
    for (const std::string_view pattern : face::kOpenDialogPatterns) {
        patterns.append(FaceText(pattern));
    }
    return FaceText(face::kOpenDialogFilterName) + QStringLiteral(" (") + patterns.join(u' ') +
           u')';
}

// Qt numbers its function keys consecutively, so 1 gives F1 and 5 gives Key_F1 + 4, which is F5.
QKeySequence FunctionKey(int number) {
    return QKeySequence(static_cast<int>(Qt::Key_F1) + number - 1);
}

// Menus and tool tips can take the focus for a moment without the user leaving the window;
// FocusWindowChanged skips them.
bool IsTransient(const QWindow& window) {
    return window.type() == Qt::Popup || window.type() == Qt::ToolTip;
}

// Keeps "no argument" apart from an empty one: the first stays nullopt, the second becomes an
// empty string. The bytes are copied undecoded, so a name that does not fit the locale survives.
std::optional<std::string> SystemArgument(const std::optional<QByteArray>& argument) {
    return argument ? std::optional(argument->toStdString()) : std::nullopt;
}

}  // namespace

const QString kOpenDialogTitle = FaceText(face::kOpenDialogTitle);
const QString kOpenDialogFilter = OpenDialogFilter();

// logic_ receives the window before any child widget exists, so its constructor must not call back
// into it. The panels, the status bar and the field are then built before FormCreate hands control
// to the logic.
TfrmZarvelingtop::TfrmZarvelingtop(std::optional<QByteArray> argument, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      logic_(*this, SystemArgument(argument)) {
    setObjectName(QStringLiteral("frmZarvelingtop"));
    setWindowTitle(kApplicationTitle);
    setFont(FormFont(11));
    setFixedSize(face::kMainClient.width, face::kMainClient.height);

    QFrame* pnlKnoppenBalk = MakePanel(this, QStringLiteral("pnlKnoppenBalk"),
                                       Geometry(face::kPnlKnoppenBalk), PanelBevel::Raised);
    CreateToolBar(*pnlKnoppenBalk);

    QFrame* pnlStatusBalk = MakePanel(this, QStringLiteral("pnlStatusBalk"),
                                      Geometry(face::kPnlStatusBalk), PanelBevel::Raised);
    sbarZarvelingtop_ =
        new PanelStatusBar({{FaceText(face::kMessagePanelText), face::kMessagePanelDesignWidth},
                            {FaceText(face::kTimePanelText), face::kTimePanelDesignWidth}},
                           pnlStatusBalk);
    sbarZarvelingtop_->setObjectName(QStringLiteral("sbarZarvelingtop"));
    sbarZarvelingtop_->setGeometry(Geometry(face::kSbarZarvelingtop));

    QFrame* pnlZarvelingtop = MakePanel(this, QStringLiteral("pnlZarvelingtop"),
                                        Geometry(face::kPnlZarvelingtop), PanelBevel::Raised);
    MakeAutoSizeLabel(pnlZarvelingtop, QStringLiteral("lblBestandOpenen"),
                      Geometry(face::kLblBestandOpenen), FaceText(face::kFieldLabelCaption),
                      font());
    edtBestandOpenen_ = new QLineEdit(pnlZarvelingtop);
    edtBestandOpenen_->setObjectName(QStringLiteral("edtBestandOpenen"));
    edtBestandOpenen_->setGeometry(Geometry(face::kEdtBestandOpenen));
    edtBestandOpenen_->setEnabled(false);

    CreateMenu();
    // The signal covers every window of the application, so the handler also hears of the dialogs
    // and message boxes taking the focus.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this,
            &TfrmZarvelingtop::FocusWindowChanged);

    // The two dialogs are made only after this call, so FormCreate must not lead to ShowHelp or
    // ShowInfo, which dereference them.
    FormCreate();
    frmHelp_ = new TfrmHelp(this);
    frmdvInfoTool_ = new TfrmdvInfoTool(this);
}

// The chooser must hold a callable, because ChooseFile invokes it as it is.
void TfrmZarvelingtop::SetFileChooser(FileChooser chooser) {
    chooseFile_ = std::move(chooser);
}

void TfrmZarvelingtop::FormCreate() {
    logic_.FormCreate();
}

void TfrmZarvelingtop::FormActivate() {
    logic_.FormActivate();
}

// The tool button does not come through here: CreateToolBar connects it straight to logic_.Run, so
// a step added here would not run on a click.
void TfrmZarvelingtop::tbtnOpenenClick() {
    logic_.tbtnOpenenClick();
}

void TfrmZarvelingtop::tbtnUitvoerenClick() {
    logic_.tbtnUitvoerenClick();
}

void TfrmZarvelingtop::tbtnAfsluitenClick() {
    logic_.tbtnAfsluitenClick();
}

void TfrmZarvelingtop::pmnuZarvelingtopHelpClick() {
    logic_.pmnuZarvelingtopHelpClick();
}

void TfrmZarvelingtop::pmnuZarvelingtopEmailClick() {
    logic_.pmnuZarvelingtopEmailClick();
}

void TfrmZarvelingtop::pmnuZarvelingtoppageClick() {
    logic_.pmnuZarvelingtoppageClick();
}

void TfrmZarvelingtop::pmnuZarvelingtopInfoClick() {
    logic_.pmnuZarvelingtopInfoClick();
}

// Returns the stored bytes while the field still shows them, because decoding and encoding again
// can change a name. Under a UTF-8 locale a name holding the byte 0xFF, for instance, would come
// back as different bytes and no longer find its file.
std::string TfrmZarvelingtop::FieldText() const {
    const QString text = edtBestandOpenen_->text();
    if (text == QFile::decodeName(fieldPath_)) {
        return fieldPath_.toStdString();
    }
    return QFile::encodeName(text).toStdString();
}

// The bytes and the shown text must change together, since FieldText compares the two to decide
// which to return.
void TfrmZarvelingtop::SetFieldText(const std::string& path) {
    fieldPath_ = QByteArray::fromStdString(path);
    edtBestandOpenen_->setText(QFile::decodeName(fieldPath_));
}

int TfrmZarvelingtop::StatusBarWidth() const {
    return sbarZarvelingtop_->width();
}

void TfrmZarvelingtop::SetPanelWidth(int panel, int width) {
    sbarZarvelingtop_->SetPanelWidth(panel, width);
}

void TfrmZarvelingtop::ShowPanelText(int panel, const std::string& text) {
    // Texts from a run hold file names as the file system spells them.
    sbarZarvelingtop_->SetPanelText(panel, QFile::decodeName(QByteArray::fromStdString(text)));
    // A run holds the event loop until it ends: only a synchronous repaint gets the text seen.
    sbarZarvelingtop_->repaint();
}

// An empty folder starts the dialog in the home directory, and a relative one is resolved against
// the current directory: "in" under /srv becomes /srv/in. A cancelled dialog gives the empty
// string.
std::string TfrmZarvelingtop::ChooseFile(const face::OpenRequest& request) {
    const QString folder =
        request.folder.empty()
            ? QDir::homePath()
            : QFileInfo(QFile::decodeName(QByteArray::fromStdString(request.folder)))
                  .absoluteFilePath();
    const QString file = chooseFile_(this, FaceText(request.title), folder, kOpenDialogFilter);
    return file.isEmpty() ? std::string() : QFile::encodeName(file).toStdString();
}

void TfrmZarvelingtop::ShowHelp() {
    ShowModal(*frmHelp_);
}

void TfrmZarvelingtop::ShowInfo() {
    ShowModal(*frmdvInfoTool_);
}

void TfrmZarvelingtop::OpenAddress(const std::string& address) {
    // StrictMode makes a malformed address an invalid URL, where the default mode would try to
    // repair it.
    QDesktopServices::openUrl(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

void TfrmZarvelingtop::Alert(const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, kApplicationTitle,
                    QFile::decodeName(QByteArray::fromStdString(text)), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TfrmZarvelingtop::ShowError(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, kApplicationTitle,
                    QFile::decodeName(QByteArray::fromStdString(text)), QMessageBox::Ok, this);
    box.setTextFormat(Qt::PlainText);
    // The flag stays up while exec runs its own event loop, which is when FocusWindowChanged reads
    // it, and drops again on every way out of this method. Alert raises no such flag, so the focus
    // returning from its box counts as an activation.
    const QScopedValueRollback showing(showingError_, true);
    box.exec();
}

// Override cursors form a stack, so each call with true needs exactly one with false.
void TfrmZarvelingtop::SetBusy(bool on) {
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QApplication::restoreOverrideCursor();
    }
}

void TfrmZarvelingtop::Close() {
    close();
}

void TfrmZarvelingtop::showEvent(QShowEvent* event) {
    // A window restored by the window system stays where the user left it.
    if (!event->spontaneous()) {
        CentreOnScreen(*this);
    }
    QWidget::showEvent(event);
}

void TfrmZarvelingtop::contextMenuEvent(QContextMenuEvent* event) {
    // popup returns at once, unlike exec; a chosen action arrives later through its triggered
    // signal.
    pmnuZarvelingtop_->popup(event->globalPos());
}

void TfrmZarvelingtop::CreateToolBar(QWidget& panel) {
    auto* tbarZarvelingtop = new QWidget(&panel);
    tbarZarvelingtop->setObjectName(QStringLiteral("tbarZarvelingtop"));
    tbarZarvelingtop->setGeometry(Geometry(face::kTbarZarvelingtop));
    tbarZarvelingtop->setFont(FormFont(11, true));
    // Centres the buttons vertically: a bar 30 high with buttons of 22 puts them at 4.
    const int top = (tbarZarvelingtop->height() - face::kToolButtonHeight) / 2;
    for (const face::ToolItem& item : face::kToolItems) {
        QWidget* widget = nullptr;
        if (item.command != face::Command::None) {
            auto* button = new QToolButton(tbarZarvelingtop);
            button->setText(FaceText(item.caption));
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
            // The command is captured by value, so the handler does not depend on the loop's
            // reference.
            connect(button, &QToolButton::clicked, this,
                    [this, command = item.command] { logic_.Run(command); });
            widget = button;
        } else {
            // An item without a command becomes an empty widget that only takes up its width
            // between the buttons.
            widget = new QWidget(tbarZarvelingtop);
        }
        widget->setObjectName(FaceText(item.name));
        widget->setGeometry(item.left, top, item.width, face::kToolButtonHeight);
    }
}

void TfrmZarvelingtop::CreateMenu() {
    pmnuZarvelingtop_ = new QMenu(this);
    pmnuZarvelingtop_->setObjectName(QStringLiteral("pmnuZarvelingtop"));
    for (const face::MenuItem& item : face::kMenuItems) {
        QAction* action = nullptr;
        // An empty caption marks a separator, which gets an object name but no shortcut or
        // command.
        if (item.caption.empty()) {
            action = pmnuZarvelingtop_->addSeparator();
        } else {
            action = pmnuZarvelingtop_->addAction(FaceText(item.caption));
            action->setShortcut(FunctionKey(item.functionKey));
            action->setShortcutContext(Qt::WindowShortcut);
            connect(action, &QAction::triggered, this,
                    [this, command = item.command] { logic_.Run(command); });
            // Added to the window too, so that the keys work while the menu is closed.
            addAction(action);
        }
        action->setObjectName(FaceText(item.name));
    }
}

// Calls FormActivate when the focus comes to this window from another window of the program, or
// for the first time. After Help, previous is the Help window and the call is made; after an error
// box the note suppresses it. A null window means that the focus left the program, and
// lastFocusWindow_ then stays as it was.
void TfrmZarvelingtop::FocusWindowChanged(QWindow* window) {
    if (window == nullptr || IsTransient(*window)) {
        return;
    }
    // A QPointer turns null when its window is destroyed, so a message box that is already gone
    // still compares as different from this window.
    const QPointer<QWindow> previous = std::exchange(lastFocusWindow_, window);
    if (window != windowHandle()) {
        // Noted only when the focus really moves: without a window manager it may stay where it
        // is, and a note left standing would swallow a later true activation.
        if (showingError_) {
            focusLeftForError_ = true;
        }
        return;
    }
    // Reading the note also clears it, so one error box suppresses at most one activation.
    const bool backFromError = std::exchange(focusLeftForError_, false);
    // Coming back from another program leaves the last focused window of ours unchanged.
    if (previous != window && !backFromError) {
        FormActivate();
    }
}

// Blocks until the dialog closes. The focus coming back then passes through FocusWindowChanged, so
// FormActivate runs again after Help or Info.
void TfrmZarvelingtop::ShowModal(QDialog& window) {
    window.exec();
    // Without a window manager nobody hands the focus back.
    activateWindow();
}
