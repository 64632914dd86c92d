#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

// The darkest colour among the pixels a widget paints.
inline QColor DarkestPixel(QWidget& widget) {
    const QImage image = widget.grab().toImage();
    QColor darkest(Qt::white);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour.lightness() < darkest.lightness()) {
                darkest = colour;
            }
        }
    }
    return darkest;
}

// Whether a widget that shows text darker than everything else in it paints that text in the
// given grey. Its glyphs are anti-aliased against a lighter background: where one covers nearly a
// whole pixel, the pixel is the grey itself or a few levels lighter, never darker.
inline ::testing::AssertionResult ShowsTextInGrey(QWidget& widget, int grey) {
    constexpr int kBlendedLevels = 6;
    const QColor darkest = DarkestPixel(widget);
    if (darkest.red() == darkest.green() && darkest.green() == darkest.blue() &&
        darkest.red() >= grey && darkest.red() <= grey + kBlendedLevels) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "darkest pixel (" << darkest.red() << "," << darkest.green() << "," << darkest.blue()
           << "), text expected in grey " << grey;
}
