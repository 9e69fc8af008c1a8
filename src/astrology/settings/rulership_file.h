#pragma once
// The sign rulership tables in a settings file: for each sign 1..12 its
// rulers, exaltation, detriment and fall as sets and its one main ruler.
// The rulership files (*.rlsh, section "RRULERSHIP") and the program's
// calculation settings use the same keys; the two built-in presets.
#include "astrology/settings/settings_io.h"
#include "foundation/chart/zodiac.h"
#include "foundation/files/settings_file.h"

namespace pendrel {

inline constexpr char kRulershipSection[] = "RRULERSHIP";
inline constexpr char kRulershipExtension[] = ".rlsh";
inline constexpr char kDefaultRulershipFile[] = "Qoradine.rlsh";

// The five keys of every sign, in their order, for the reader and the
// writer; a missing key keeps the table's value.
template <class Io>
void DignityKeys(Io& io, const char* section, DignityTables& t) {
  for (int sign = 1; sign <= 12; ++sign) {
    const auto i = static_cast<std::size_t>(sign - 1);
    io.Set(section, NumberedKey("Array_Of_Rules_Zodiak", sign), t.Levels[0][i]);
    io.Set(section, NumberedKey("Array_Of_Exalt_Zodiak", sign), t.Levels[1][i]);
    io.Set(section, NumberedKey("Array_Of_Isgnanie_Zodiak", sign), t.Levels[2][i]);
    io.Set(section, NumberedKey("Array_Of_Depression_Zodiak", sign), t.Levels[3][i]);
    io.Byte(section, NumberedKey("Array_Of_Dominant_Zodiak_Single", sign), t.SignMainRuler[i]);
  }
}

void ReadRulesFile(const TSpecIniFile& ini, DignityTables& tables);
void WriteRulesFile(TSpecIniFile& ini, const DignityTables& tables);

// The classical rulers (Saturn rules Aquarius, Jupiter Pisces, Mars
// Scorpio) and the modern ones (Uranus, Neptune, Pluto).
DignityTables ClassicalRules();
DignityTables ModernRules();

}  // namespace pendrel
