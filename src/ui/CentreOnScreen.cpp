/*
 * Puts a window's middle on the middle of its screen; without any screen the window stays put.
 */
#include "CentreOnScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

void CentreOnScreen(QWidget& window) {
    const QScreen* screen = window.screen();
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect available = screen->availableGeometry();
    // On a 1920x1080 area at the origin, a 184x239 window goes to (959 - 91, 539 - 119) = (868,
    // 420).
    window.move(available.center() - window.rect().center());
}
