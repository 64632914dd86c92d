#pragma once

#include <QDialog>

// The fixed usage text, shown modally from the main window's pop-up menu.
class TfrmHelp : public QDialog {
    Q_OBJECT

  public:
    explicit TfrmHelp(QWidget* parent = nullptr);

    void bbtnSluitenClick();

  protected:
    void showEvent(QShowEvent* event) override;
};
