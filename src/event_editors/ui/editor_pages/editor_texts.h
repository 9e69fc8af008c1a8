#pragma once
// The editor's Russian texts: those set when the window is made and those
// set each time it is shown, one table of rows by control name, and the
// '&'-separated word lists of its coordinate lists.
#include <string>
#include <vector>

class TWW_EdEv;

namespace pendrel::editor_pages {

void ApplyCreationTexts(TWW_EdEv& editor);
void ApplyShowTexts(TWW_EdEv& editor);

enum TCoordinateWords {
  kZodiacCoordinates,
  kMotionCoordinates,
  kTenCoordinates,
  kMidpointCoordinates
};
// The words of one coordinate list, in item order.
std::vector<std::string> CoordinateWords(TCoordinateWords list);

// The label of the zodiac page's mode: "в" for a position, "Вхождение" for
// an ingress.
std::string ZodiacModeLabel(int mode);

}  // namespace pendrel::editor_pages
