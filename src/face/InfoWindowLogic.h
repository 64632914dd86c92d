#pragma once

#include <string>
#include <string_view>

#include "WindowLayouts.h"

// What the Info window shows and how the maker's brand word rises into view, whichever face
// shows it.
namespace face {

// The labels' texts, read from the settings store each time the window is shown.
struct InfoTexts {
    std::string lblProgrammaNaam;
    std::string lblVersieNummer;
    std::string lblVersieDatum;
    std::string lblNaam;
    std::string lblAdres;
    std::string lblWoonplaats;
    std::string lblTelefoon;
    std::string lblSoftware;
};
InfoTexts ReadInfoTexts();

struct Colour {
    int red;
    int green;
    int blue;
};

// The brand word starts below the contact panel's lower edge, out of sight, and rises into it:
// from its start place, kRiseSteps steps of kRiseStep pixels up, with a pause after each, in
// the rising colour and then the risen one.
inline constexpr Place kBrandStart = {6, 127, 159, 33};
inline constexpr int kRiseSteps = 15;
inline constexpr int kRiseStep = 3;
inline constexpr int kRisePauseMs = 20;
inline constexpr int kBrandRisenTop = kBrandStart.top - kRiseSteps * kRiseStep;
inline constexpr Colour kRisingColour = {0, 128, 128};
inline constexpr Colour kRisenColour = {0, 0, 255};
inline constexpr std::string_view kBrandFontName = "Comic Sans MS";
inline constexpr int kBrandFontPoints = 21;

// What a face does for each step of the rise.
class RiseView {
  public:
    virtual ~RiseView() = default;
    virtual void MoveBrandWord(int left, int top) = 0;
    // Repaints the whole window at once, before the call returns.
    virtual void RepaintNow() = 0;
    virtual void Pause(int milliseconds) = 0;
    virtual void SetBrandColour(const Colour& colour) = 0;
};

// Plays the rise from the start place (the brand word stands there in the rising colour): holds
// the caller until it ends, about 300 ms.
void RaiseBrandWord(RiseView& view);

}  // namespace face
