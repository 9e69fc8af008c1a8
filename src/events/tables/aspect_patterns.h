#pragma once
// The ten planetary configurations that pattern events look for, their
// names in event texts and in the editor, and where their further points lie.
// Read by the pattern evaluation, the event names and the editors; no window
// edits it.
#include <array>
#include <string_view>

namespace pendrel {

inline constexpr int kAspectPatternCount = 10;
inline constexpr int kAspectPatternMaxPoints = 5;

struct TAspectPattern {
  std::string_view Name;         // upper case, as event texts show it
  std::string_view DisplayName;  // as the event editor lists it
  int PointCount = 0;            // further points beside the anchor, 2..5
  // 1 when the configuration is its own mirror image, so one orientation is
  // tested; 0 when the mirrored orientation is tested as well.
  int Symmetric = 1;
  // Angles of the further points from the anchor, degrees in the direction of
  // increasing longitude; those past PointCount are 0.
  std::array<double, kAspectPatternMaxPoints> Angles{};
};

// Entries 0..9 hold patterns 1..10.
const std::array<TAspectPattern, kAspectPatternCount>& AspectPatterns();
// Pattern 1..10; null for any other number.
const TAspectPattern* AspectPatternByNumber(int number);

}  // namespace pendrel
