#pragma once

class QWidget;

// Moves a top-level window to the middle of the available area of its screen.
void CentreOnScreen(QWidget& window);
