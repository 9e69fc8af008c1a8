#include "astrology/settings/orb_table_file.h"

#include <algorithm>

#include "astro_kernel/chart/orb_settings.h"
#include "astrology/settings/astro_settings.h"
#include "astrology/settings/settings_io.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/settings_file.h"

namespace pendrel {
namespace {

constexpr char kAdditional[] = "ADDITIONAL";
constexpr char kGeoAspects[] = "GEO_ASPECTS";
// Only the kinds 0..4 have their orbs here; the option groups keep all 11.
constexpr int kStoredKinds = 5;
constexpr std::size_t kNameMax = 10;
constexpr std::size_t kAbbreviationMax = 3;
constexpr std::size_t kGlyphMax = 12;

template <class Io>
void OrbTableKeys(Io& io) {
  constexpr bool reading = !Io::kWriting;
  TAspectTable& table = AspectTable();
  // A file without the count has the built-in aspects alone; a count
  // beyond the table is held to it.
  int count = reading ? kBuiltInAspectCount : AspectsInUse();
  io.Integer("OPTIONS", "MaxNumAspects", count);
  count = std::clamp(count, 0, kAspectTableSize);
  if (reading) table.InUse = count;

  TAstroSettings& s = AstroSettings();
  for (int k = kBuiltInAspectCount + 1; k <= count; ++k) {
    const auto n = static_cast<std::size_t>(k);
    TAspectEntry& aspect = table.Entries[n];
    TGlyphStyle& font = AspectGlyphStyles()[n];
    // A missing angle is 0 and a missing name empty; the glyph and colour
    // keep theirs.
    if (reading) {
      aspect.Angle = 0;
      aspect.Name.clear();
    }
    io.Float(kAdditional, NumberedKey("ADD_ORB", k), aspect.Angle);
    io.Text(kAdditional, NumberedKey("ADD_NAME", k), aspect.Name, kNameMax);
    io.Text(kAdditional, NumberedKey("ADD_CH", k), font.glyph, kGlyphMax);
    io.Color(kAdditional, NumberedKey("ADD_COLOR", k), font.color);
    if (reading) {
      s.AspectAbbreviations[n] = aspect.Name.substr(0, kAbbreviationMax);
      AspectGlyphs()[n] = font.glyph;
    }
  }
  OrbSettings& orbs = Orbs();
  for (int j = 1; j <= count; ++j)
    io.Bytes(kGeoAspects, NumberedKey("ASPVector_", j),
             orbs.AspectOrbTable[static_cast<std::size_t>(j)]);
  // Each table has a section of its own.
  for (int h = 0; h < 2; ++h)
    for (int k = 0; k < kStoredKinds; ++k) {
      const std::string cell = std::to_string(h) + "_" + std::to_string(k);
      const auto row = static_cast<std::size_t>(h), kind = static_cast<std::size_t>(k);
      io.Float("Natal_OrbV", "N_" + cell, s.NatalOrbV[row][kind]);
      io.Float("Synastry_OrbV", "S_" + cell, s.SynastryOrbV[row][kind]);
    }
  io.Float(kGeoAspects, "DeclinationOrbis", orbs.ParallelOrb);
}

}  // namespace

std::string OrbTableFileName() {
  return "Qoradine_39.or3";
}

void ReadOrbTable(const std::string& file_name) {
  const TSpecIniFile ini(file_name);
  TSettingsReader reader(ini);
  OrbTableKeys(reader);
}

bool WriteOrbTable(const std::string& file_name) {
  TSpecIniFile ini(file_name);
  TSettingsWriter writer(ini);
  OrbTableKeys(writer);
  return ini.UpdateFile();
}

}  // namespace pendrel
