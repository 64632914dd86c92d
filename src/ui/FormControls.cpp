/*
 * Builds the panels, labels and Sluiten button of the windows, each placed by the rectangle its
 * caller hands in. The parent given to a maker owns the new widget and deletes it, so the returned
 * pointer is for reaching the widget, not for freeing it.
 */
#include "FormControls.h"

#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "FaceText.h"
#include "FaceTexts.h"
#include "FormFont.h"

QFrame* MakePanel(QWidget* parent, const QString& name, const QRect& geometry, PanelBevel bevel) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(name);
    // A sunken box with no middle line draws a lowered outer and a raised inner edge.
    panel->setFrameStyle(bevel == PanelBevel::Raised ? QFrame::Panel | QFrame::Raised
                                                     : QFrame::Box | QFrame::Sunken);
    panel->setGeometry(geometry);
    return panel;
}

QLabel* MakeLabel(QWidget* parent, const QString& name, const QRect& geometry,
                  const QString& caption, const QFont& font, Qt::Alignment alignment) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment);
    label->setFont(font);
    label->setGeometry(geometry);
    return label;
}

QLabel* MakeAutoSizeLabel(QWidget* parent, const QString& name, const QRect& geometry,
                          const QString& caption, const QFont& font) {
    QLabel* label = MakeLabel(parent, name, geometry, caption, font, Qt::AlignLeft | Qt::AlignTop);
    // The larger of each dimension wins: a place of 50 by 13 with a hint of 60 by 12 becomes 60 by
    // 13. The hint depends on caption and font, so MakeLabel must have set both.
    label->resize(geometry.size().expandedTo(label->sizeHint()));
    return label;
}

QPushButton* MakeCloseButton(QWidget* parent, const QRect& geometry) {
    auto* button = new QPushButton(FaceText(face::kCloseCaption), parent);
    button->setObjectName(QStringLiteral("bbtnSluiten"));
    button->setFont(FormFont(11, true));
    button->setGeometry(geometry);
    return button;
}
