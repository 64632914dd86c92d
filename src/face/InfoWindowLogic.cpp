/*
 * Gathers the Info window's texts from the stored records, and plays the brand word's rise through
 * the RiseView a face supplies.
 */
#include "InfoWindowLogic.h"

#include "StoredRecords.h"

namespace face {

InfoTexts ReadInfoTexts() {
    // The values fill InfoTexts by position, so their order must match its fields.
    return {
        ReadProgramRecord("Naam"),
        "versie " + ReadProgramRecord("Versie"),
        ReadProgramRecord("Datum"),
        ReadMakerRecord("Naam"),
        ReadMakerRecord("Adres"),
        ReadMakerRecord("PostCode") + "  " + ReadMakerRecord("Plaats"),
        // The number alone, without the word of the design caption.
        ReadMakerRecord("Telefoon"),
        ReadMakerRecord("Logo"),
    };
}

void RaiseBrandWord(RiseView& view) {
    for (int step = 1; step <= kRiseSteps; ++step) {
        // The top goes from 124 at the first step to 82 at the last.
        view.MoveBrandWord(kBrandStart.left, kBrandStart.top - step * kRiseStep);
        view.RepaintNow();
        view.Pause(kRisePauseMs);
    }
    view.SetBrandColour(kRisenColour);
}

}  // namespace face
