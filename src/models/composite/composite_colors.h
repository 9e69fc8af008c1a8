#pragma once
// The eleven program-wide colours of the composite diagram and its zones
// (0x00BBGGRR): the hot and cold ends of the diagram's colour scale, the
// special-point markers, the clustering probability marks of the zone
// distributions and the predictable-zone colours. They live for the whole
// run and are kept in "CompositeIni.ini" in the program folder, section
// "COLORS", as decimal integers.
#include <array>
#include <cstdint>

namespace pendrel {

class TDistribution;

inline constexpr char kCompositeColorsFile[] = "CompositeIni.ini";
inline constexpr char kCompositeColorsSection[] = "COLORS";

enum TCompositeColor : std::int32_t {
  kMinHotColor = 0,
  kMaxHotColor,
  kMinColdColor,
  kMaxColdColor,
  kTopPointColor,
  kBottomPointColor,
  kClusteringHighColor,
  kClusteringLowColor,
  kPredictabilityLowColor,
  kPredictabilityHighColor,
  kInactiveZonesColor,
};
inline constexpr std::int32_t kCompositeColorCount = 11;

using TCompositeColors = std::array<std::uint32_t, kCompositeColorCount>;

// The colours in use, and the built-in ones.
TCompositeColors& CompositeColors();
const TCompositeColors& DefaultCompositeColors();
// The settings key of a colour, in the file's order.
const char* CompositeColorKey(std::int32_t color);

// Reads the eleven keys; a missing file or key keeps the colour in use.
void ReadDiagramColors();
// Writes the eleven colours; false when the file could not be written.
bool WriteDiagramColors();

// The diagram's four scale colours onto its distribution, in the order
// minimum hot, maximum hot, maximum cold, minimum cold.
void ApplyDiagramColors(TDistribution& distribution);
// The clustering colours onto a zone distribution in the places of the
// maximum hot and the maximum cold colour; the other two stay.
void ApplyClusteringColors(TDistribution& distribution);

}  // namespace pendrel
