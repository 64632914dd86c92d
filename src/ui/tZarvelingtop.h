#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "FileChooser.h"

class PanelStatusBar;
class QDialog;
class QLineEdit;
class QMenu;
class QWindow;
class TfrmHelp;
class TfrmdvInfoTool;

inline const QString kOpenDialogTitle = QStringLiteral("Klik op een HTML bestand");
// The check reads pages ending in .htm and .html alike.
inline const QString kOpenDialogFilter = QStringLiteral("HTML bestanden (*.htm *.html)");

// The main window: the start directory, the tool bar that opens, runs and closes, the status bar
// that follows a run, and the right-click menu with Help, Email, Homepage and Info. It writes the
// start-up records when it is created and owns the Help and Info windows, created after it.
class TfrmZarvelingtop : public QWidget {
    Q_OBJECT

  public:
    // argument: the program's first command-line argument, if it was given one, as its bytes.
    explicit TfrmZarvelingtop(std::optional<QByteArray> argument = std::nullopt,
                              QWidget* parent = nullptr);

    // Replaces the open dialog.
    void SetFileChooser(FileChooser chooser);

    void FormCreate();
    // Runs whenever the window becomes active after another window of the program or at its
    // first showing, not when the user merely comes back from another program, nor from the error
    // box of a failed run, whose panels still tell how far the run got.
    void FormActivate();
    void tbtnOpenenClick();
    void tbtnUitvoerenClick();
    void tbtnAfsluitenClick();
    void pmnuZarvelingtopHelpClick();
    void pmnuZarvelingtopEmailClick();
    void pmnuZarvelingtoppageClick();
    void pmnuZarvelingtopInfoClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void CreateToolBar(QWidget& panel);
    void CreateMenu();
    void FocusWindowChanged(QWindow* window);
    // The start directory when it names an existing folder, else the user's home folder.
    QString OpenDialogFolder() const;
    void ShowModal(QDialog& window);
    void ShowError(const QString& text);
    // The start directory as the system spells it.
    QByteArray StartDirectory() const;

    // Kept after the field shows it: a name that is no UTF-8 (an older system's Latin-1) has no
    // text that gives its bytes back, so they are checked for as long as the field shows them.
    std::optional<QByteArray> argument_;
    bool argumentShown_ = false;
    FileChooser chooseFile_ = ChooseExistingFile;
    // Read from the settings store at every activation.
    QString contactAddress_;
    QString homepage_;
    QPointer<QWindow> lastFocusWindow_;
    // While the error box is up, and whether the focus went to it: the focus coming back from
    // there is no activation.
    bool showingError_ = false;
    bool focusLeftForError_ = false;
    QLineEdit* edtBestandOpenen_ = nullptr;
    PanelStatusBar* sbarZarvelingtop_ = nullptr;
    QMenu* pmnuZarvelingtop_ = nullptr;
    TfrmHelp* frmHelp_ = nullptr;
    TfrmdvInfoTool* frmdvInfoTool_ = nullptr;
};
