/*
 * Lays out text labels from left to right, using two lists that share one index: the label and its
 * width. Construction, a changed width and a resize all end in PlacePanels, which recomputes every
 * position. A panel index must lie between 0 and PanelCount() - 1.
 */
#include "PanelStatusBar.h"

#include <QLabel>

PanelStatusBar::PanelStatusBar(const QList<Panel>& panels, QWidget* parent) : QWidget(parent) {
    for (const Panel& design : panels) {
        auto* panel = new QLabel(design.text, this);
        panel->setTextFormat(Qt::PlainText);
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        panels_.append(panel);
        widths_.append(design.width);
    }
    PlacePanels();
}

QString PanelStatusBar::PanelText(int panel) const {
    return panels_.at(panel)->text();
}

void PanelStatusBar::SetPanelText(int panel, const QString& text) {
    panels_.at(panel)->setText(text);
}

int PanelStatusBar::PanelWidth(int panel) const {
    return widths_.at(panel);
}

void PanelStatusBar::SetPanelWidth(int panel, int width) {
    widths_[panel] = width;
    PlacePanels();
}

void PanelStatusBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The panels are as high as the bar, so a new height must reach them.
    PlacePanels();
}

void PanelStatusBar::PlacePanels() {
    int left = 0;
    for (int i = 0; i < PanelCount(); ++i) {
        // Widths 100 and 50 place the panels at x = 0 and x = 100.
        panels_[i]->setGeometry(left, 0, widths_[i], height());
        left += widths_[i];
    }
}
