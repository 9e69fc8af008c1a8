#pragma once
// Fixed name tables of chart objects, signs, houses, coordinate kinds, house
// systems, chart kinds and price fields: Russian texts for display (code
// page 1251 bytes) and English upper-case keys for files.
#include <array>
#include <string>
#include <string_view>

namespace pendrel {

// By object number 0..39: the display name (at most 14 characters, trailing
// blanks kept), the long key (at most 17) and the short key (at most 5) of
// settings and event files; some objects have empty keys.
const std::array<std::string, 40>& ObjectNames();
const std::array<std::string, 40>& ObjectLongKeys();
const std::array<std::string, 40>& ObjectShortKeys();
// The abbreviated display names of the Sun, the Moon and the planets
// (objects 0..9, at most 14 characters), for texts that name a body among
// others on one line: "Мерк." for Mercury (the body short names).
const std::array<std::string, 10>& PlanetShortNames();

// Signs and houses by number 1..12; entry 0 is empty.
const std::array<std::string, 13>& SignNames();
const std::array<std::string, 13>& HouseNames();

// Coordinate kinds 0..10. Other kinds leave `out` unchanged.
void CoordinateCaption(int kind, std::string& out);
void CoordinateCaptionEn(int kind, std::string& out);

// Family roles 0..4 ("Stranger" .. "Sun"). Other values leave `out` unchanged.
void FamilyRoleName(int role, std::string& out);

// The hypothetical (Uranian) bodies with their glyph-font codes.
struct UranianBody {
  std::string name;
  unsigned char glyph_code;
};
const std::array<UranianBody, 8>& UranianBodies();

// House systems 0..12 and chart kinds 0..15.
const std::array<std::string, 13>& HouseSystemNames();
const std::array<std::string, 16>& ChartKindNames();
// What the cycle-chart analyzer analyses for its chart kind 0..8 ("We are
// analysing the charts for sun rise", ...); empty for any other kind.
std::string CycleChartKindText(int kind);

// Price-field names 0..110 (at most 39 characters).
const std::array<std::string, 111>& PriceFieldNames();
// Their short forms (at most 36 characters) for panel captions and lists.
const std::array<std::string, 111>& PriceFieldShortNames();
// Renames a price field whose name carries a parameter (the volatility of
// code 14 after the bar statistics ran); codes outside 0..110 are ignored.
void SetPriceFieldName(int code, const std::string& long_name, const std::string& short_name);

// The object whose long key, else whose short key, equals the name (letter
// case ignored); -1 when none. Empty keys match the empty name.
int ObjectIndexByName(std::string_view name);
// The price field of that name (letter case and surrounding control
// characters and blanks ignored); -1 when none.
int PriceFieldIndex(std::string_view name);

// Short day names used in date texts, Sunday first; Russian after
// InitNameTables.
std::array<std::string, 7>& ShortDayNames();

}  // namespace pendrel
