/*
 * Checks the animation that lifts the brand word by turning each call on the view into a line of
 * text and comparing the whole list. One comparison so covers the order, the number and the
 * arguments of the calls.
 */
#include "InfoWindowLogic.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingRise : public face::RiseView {
  public:
    void MoveBrandWord(int left, int top) override {
        steps.push_back("move " + std::to_string(left) + "," + std::to_string(top));
    }
    void RepaintNow() override { steps.push_back("repaint"); }
    void Pause(int milliseconds) override {
        // Noted but not waited for, or the fifteen pauses of 20 ms would add 300 ms to the test.
        steps.push_back("pause " + std::to_string(milliseconds));
    }
    void SetBrandColour(const face::Colour& colour) override {
        steps.push_back("colour " + std::to_string(colour.red) + "," +
                        std::to_string(colour.green) + "," + std::to_string(colour.blue));
    }

    std::vector<std::string> steps;
};

}  // namespace

TEST(RaiseBrandWord, FifteenStepsOfThreePixelsWithAPauseEachThenBlue) {
    RecordingRise rise;

    face::RaiseBrandWord(rise);

    std::vector<std::string> expected;
    for (int step = 1; step <= 15; ++step) {
        // Step 1 gives 124 and step 15 gives 82, the end position checked against kBrandRisenTop
        // below.
        expected.push_back("move 6," + std::to_string(127 - 3 * step));
        expected.push_back("repaint");
        expected.push_back("pause 20");
    }
    expected.push_back("colour 0,0,255");
    EXPECT_EQ(rise.steps, expected);
    EXPECT_EQ(face::kBrandRisenTop, 82);
    EXPECT_EQ(face::kRisingColour.green, 128);
    EXPECT_EQ(face::kRisingColour.blue, 128);
}
