#pragma once

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "FileChooser.h"
#include "MainView.h"
#include "MainWindowLogic.h"

class PanelStatusBar;
class QDialog;
class QLineEdit;
class QMenu;
class QWindow;
class TfrmHelp;
class TfrmdvInfoTool;

// The Open dialog's title and filter as Qt's dialog takes them.
extern const QString kOpenDialogTitle;
extern const QString kOpenDialogFilter;

// The main window: the start directory, the tool bar that opens, runs and closes, the status bar
// that follows a run, and the right-click menu with Help, Email, Homepage and Info. What they do
// is face::MainWindowLogic's; this is its Qt view. It writes the start-up records when it is
// created and owns the Help and Info windows, created after it.
class TfrmZarvelingtop : public QWidget, public face::MainView {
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

    // face::MainView. Paths are the file system's bytes; the field shows them decoded.
    std::string FieldText() const override;
    void SetFieldText(const std::string& path) override;
    int StatusBarWidth() const override;
    void SetPanelWidth(int panel, int width) override;
    void ShowPanelText(int panel, const std::string& text) override;
    std::string ChooseFile(const face::OpenRequest& request) override;
    void ShowHelp() override;
    void ShowInfo() override;
    void OpenAddress(const std::string& address) override;
    void Alert(const std::string& text) override;
    void ShowError(const std::string& text) override;
    void SetBusy(bool on) override;
    void Close() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    void CreateToolBar(QWidget& panel);
    void CreateMenu();
    void FocusWindowChanged(QWindow* window);
    void ShowModal(QDialog& window);

    face::MainWindowLogic logic_;
    // The path the field was last given, kept while the field shows it: a name that is no UTF-8
    // (an older system's Latin-1) has no text that gives its bytes back.
    QByteArray fieldPath_;
    FileChooser chooseFile_ = ChooseExistingFile;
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
