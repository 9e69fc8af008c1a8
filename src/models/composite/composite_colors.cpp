/*
 * Keeps the program's palette in one static array that starts as a copy of the built-in colours.
 * ReadDiagramColors overlays it with the values of the settings file, WriteDiagramColors saves it,
 * and the two Apply functions pass parts of it to a distribution. Array, keys and defaults are all
 * indexed by TCompositeColor, so their orders must change together.
 */
#include "models/composite/composite_colors.h"

#include <string>

#include "foundation/drawing/distribution.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"

namespace pendrel {
namespace {

// The spelling, "Cluseting" included, is what ReadInteger looks up: a changed key would miss the
// value in files already saved.
constexpr std::array<const char*, kCompositeColorCount> kKeys = {
    "Composite_Min_Hot_Color",
    "Composite_Max_Hot_Color",
    "Composite_Min_Cold_Color",
    "Composite_Max_Cold_Color",
    "SpecPoints_Top_Color",
    "SpecPoints_Bottom_Color",
    "SpecPoints_Cluseting_Probab_High",
    "SpecPoints_Cluseting_Probab_Low",
    "Predictable_Zones_Low",
    "Predictable_Zones_High",
    "Predictable_Zones_Inactive_Zones",
};

std::string ColorsFile() {
  return ProgramFilePath("") + kCompositeColorsFile;
}

}  // namespace

const TCompositeColors& DefaultCompositeColors() {
  // In the order of TCompositeColor, red in the low byte: 255 is 0x0000FF, red, and 16711680 is
  // 0xFF0000, blue.
  static const TCompositeColors kDefaults = {7798903, 16716031, 29440,    65280, 255,     16711680,
                                             6645503, 16737894, 16777215, 255,   12632256};
  return kDefaults;
}

TCompositeColors& CompositeColors() {
  static TCompositeColors colors = DefaultCompositeColors();
  return colors;
}

const char* CompositeColorKey(std::int32_t color) {
  if (color < 0 || color >= kCompositeColorCount) return "";
  return kKeys[static_cast<std::size_t>(color)];
}

void ReadDiagramColors() {
  const TSpecIniFile ini(ColorsFile());
  TCompositeColors& colors = CompositeColors();
  // The colour in use serves as the default of its own key.
  for (std::size_t k = 0; k < colors.size(); ++k)
    colors[k] = static_cast<std::uint32_t>(
        ini.ReadInteger(kCompositeColorsSection, kKeys[k], static_cast<std::int32_t>(colors[k])));
}

bool WriteDiagramColors() {
  TSpecIniFile ini(ColorsFile());
  const TCompositeColors& colors = CompositeColors();
  bool written = true;
  // The write stands left of &&, so one failure does not keep the remaining colours from being
  // written.
  for (std::size_t k = 0; k < colors.size(); ++k)
    written =
        ini.WriteInteger(kCompositeColorsSection, kKeys[k], static_cast<std::int32_t>(colors[k])) &&
        written;
  return ini.UpdateFile() && written;
}

void ApplyDiagramColors(TDistribution& distribution) {
  const TCompositeColors& c = CompositeColors();
  // Maximum cold goes before minimum cold, the reverse of their order in the enumeration.
  distribution.SetColors(c[kMinHotColor], c[kMaxHotColor], c[kMaxColdColor], c[kMinColdColor]);
}

void ApplyClusteringColors(TDistribution& distribution) {
  const TCompositeColors& c = CompositeColors();
  distribution.SetColors(-1, c[kClusteringHighColor], c[kClusteringLowColor], -1);
}

}  // namespace pendrel
