#pragma once

#include <QDialog>

#include "InfoWindowLogic.h"

class QLabel;

// The program's name, version and date and the maker's contact details, read from the settings
// store each time the window is shown, followed by the maker's brand word rising into view.
// Shown modally; it has no close box, only its Sluiten button. What it shows and how the word
// rises is the window logic's (InfoWindowLogic.h); this is its Qt view.
class TfrmdvInfoTool : public QDialog, private face::RiseView {
    Q_OBJECT

  public:
    explicit TfrmdvInfoTool(QWidget* parent = nullptr);

    // Fills the labels from the store and sets the brand word at the start of its rise, which
    // plays once the window has been painted on the screen.
    void FormActivate();
    void bbtnSluitenClick();

  protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void FillLabels();
    void RaiseBrandWord();

    // face::RiseView
    void MoveBrandWord(int left, int top) override;
    void RepaintNow() override;
    void Pause(int milliseconds) override;
    void SetBrandColour(const face::Colour& colour) override;

    QLabel* lblProgrammaNaam_;
    QLabel* lblVersieNummer_;
    QLabel* lblVersieDatum_;
    QLabel* lblNaam_;
    QLabel* lblAdres_;
    QLabel* lblWoonplaats_;
    QLabel* lblTelefoon_;
    QLabel* lblSoftware_;
    // Set at each showing until the rise is on its way.
    bool risePending_ = false;
};
