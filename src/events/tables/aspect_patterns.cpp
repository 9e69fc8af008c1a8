/*
 * Keeps the constant table of configurations and hands out either the whole array or one entry by
 * its 1-based number.
 */
#include "events/tables/aspect_patterns.h"

namespace pendrel {

namespace {

// Mirroring turns an angle a into 360 - a: 90 and 270 swap places, so T Square is symmetric, while
// 60, 180, 240 become 300, 180, 120, so Mystic Rectangle is not.
constexpr std::array<TAspectPattern, kAspectPatternCount> kPatterns = {{
    {"GRAND TRINE", "Grand Trine", 2, 1, {120, 240, 0, 0, 0}},
    {"GRAND SQUARE", "Grand Square", 3, 1, {90, 180, 270, 0, 0}},
    {"MYSTIC RECTANGLE", "Mystic Rectangle", 3, 0, {60, 180, 240, 0, 0}},
    {"KITE", "Kite", 3, 1, {120, 180, 240, 0, 0}},
    {"T SQUARE", "T Square", 2, 1, {90, 270, 0, 0, 0}},
    {"THE FINGER OF GOD", "Finger of God", 2, 1, {150, 210, 0, 0, 0}},
    {"60-60-120", "60-60-120", 2, 1, {60, 300, 0, 0, 0}},
    {"120-60-180", "120-60-180", 2, 0, {60, 240, 0, 0, 0}},
    {"GRAND QUINTILE", "Grand Quintile", 4, 1, {72, 144, 216, 288, 0}},
    {"GRAND SEXTILE", "Grand Sextile", 5, 1, {60, 120, 180, 240, 300}},
}};

}  // namespace

const std::array<TAspectPattern, kAspectPatternCount>& AspectPatterns() {
  return kPatterns;
}

const TAspectPattern* AspectPatternByNumber(int number) {
  if (number < 1 || number > kAspectPatternCount) return nullptr;
  return &kPatterns[static_cast<std::size_t>(number - 1)];
}

}  // namespace pendrel
