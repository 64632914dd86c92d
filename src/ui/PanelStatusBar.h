#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class QLabel;

// A status bar in panel mode: panels side by side from the left edge, each with a width and a
// text of its own. Text beyond a panel's width is cut off, never wrapped or shown as markup.
class PanelStatusBar : public QWidget {
    Q_OBJECT

  public:
    struct Panel {
        QString text;
        int width;
    };

    PanelStatusBar(const QList<Panel>& panels, QWidget* parent = nullptr);

    int PanelCount() const { return static_cast<int>(panels_.size()); }
    QString PanelText(int panel) const;
    void SetPanelText(int panel, const QString& text);
    int PanelWidth(int panel) const;
    void SetPanelWidth(int panel, int width);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlacePanels();

    QList<QLabel*> panels_;
    QList<int> widths_;
};
