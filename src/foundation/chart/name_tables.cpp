/*
 * Serves fixed texts by number through functions that keep their tables in function-local statics,
 * so a table is built, and its Russian text converted to code page 1251, once, on the first call.
 * The position in an array is the object, sign, kind or field number, and the two lookup functions
 * go the other way by scanning keys or names. The price-field names and the day names can change
 * at run time; the other tables are const. Nothing here locks the changeable ones, so a rename
 * must not run while another thread reads them.
 */
#include "foundation/chart/name_tables.h"

#include <utility>

#include "foundation/text/short_string.h"
#include "platform/text_codec.h"

namespace pendrel {

using platform::Cp1251;

// Entries must stay in object order, in step with the two key tables below. A left-out entry would
// still compile: the later names would move down one number and the last would become empty. Cusps
// start at 18, so house h is object 17 + h: the MC, cusp 10, is at 27. The blanks that end some
// names are part of the text, so a comparison has to include them.
const std::array<std::string, 40>& ObjectNames() {
  static const std::array<std::string, 40> names = {Cp1251(u8"Солнце"),
                                                    Cp1251(u8"Луна"),
                                                    Cp1251(u8"Меркурий"),
                                                    Cp1251(u8"Венера"),
                                                    Cp1251(u8"Марс"),
                                                    Cp1251(u8"Юпитер"),
                                                    Cp1251(u8"Сатурн"),
                                                    Cp1251(u8"Уран"),
                                                    Cp1251(u8"Нептун"),
                                                    Cp1251(u8"Плутон"),
                                                    Cp1251(u8"Хирон"),
                                                    Cp1251(u8"Церера"),
                                                    Cp1251(u8"Юнона"),
                                                    Cp1251(u8"Паллада"),
                                                    Cp1251(u8"Веста"),
                                                    Cp1251(u8"Затмение-"),
                                                    Cp1251(u8"Затмение+"),
                                                    Cp1251(u8"Лунация"),
                                                    "ASC",
                                                    Cp1251(u8"2-Дом"),
                                                    Cp1251(u8"3- Дом"),
                                                    "IC",
                                                    Cp1251(u8"5- Дом"),
                                                    Cp1251(u8"6- Дом"),
                                                    "DSC",
                                                    Cp1251(u8"8- Дом"),
                                                    Cp1251(u8"9- Дом"),
                                                    "MC",
                                                    Cp1251(u8"11- Дом"),
                                                    Cp1251(u8"12- Дом"),
                                                    Cp1251(u8"Восх Узел"),
                                                    Cp1251(u8"Нисх Узел"),
                                                    Cp1251(u8"Белая Луна "),
                                                    Cp1251(u8"Черная Луна "),
                                                    Cp1251(u8"Фигура"),
                                                    Cp1251(u8"Тчк Фортуны"),
                                                    Cp1251(u8"Крест Судьбы"),
                                                    Cp1251(u8"Прозерпина "),
                                                    "Ep",
                                                    "Vx"};
  return names;
}

// ObjectIndexByName searches these keys first. The empty entries 15 to 17, 35, 36, 38 and 39 hold
// the place of objects without a key, so that the later ones keep their numbers.
const std::array<std::string, 40>& ObjectLongKeys() {
  static const std::array<std::string, 40> keys = {
      "SUN",     "MOON",  "MERCURY", "VENUS", "MARS", "JUPITER", "SATURN", "URANUS",
      "NEPTUNE", "PLUTO", "CHIRON",  "CER",   "JUNE", "PAL",     "VEST",   "",
      "",        "",      "ASC",     "H2",    "H3",   "JC",      "H5",     "H6",
      "DSC",     "H8",    "H9",      "MC",    "H11",  "H12",     "N NODE", "S NODE",
      "WMOON",   "BMOON", "PICTUR",  "",      "",     "PROS",    "",       ""};
  return keys;
}

// Searched after the long keys. A text that stands in both tables, such as "CER" or "H2", has the
// same number in each; a new key should keep to that, because otherwise the long-key table would
// win. The cusps are numbered throughout here, so object 18 answers to "ASC" and to "H1".
const std::array<std::string, 40>& ObjectShortKeys() {
  static const std::array<std::string, 40> keys = {
      "SUN",  "SEL", "MER",   "VEN",   "MAR",   "JUP", "SAT", "URA",  "NEP", "PLU",
      "CHIR", "CER", "JUNE",  "PAL",   "VEST",  "",    "",    "",     "H1",  "H2",
      "H3",   "H4",  "H5",    "H6",    "H7",    "H8",  "H9",  "H10",  "H11", "H12",
      "N+",   "N-",  "WMOON", "BMOON", "PICTU", "",    "",    "PROS", "",    ""};
  return keys;
}

// The empty entry 0 lets a sign number index the array without subtracting 1: sign 1 is Aries and
// sign 12 is Pisces.
const std::array<std::string, 13>& SignNames() {
  static const std::array<std::string, 13> names = {"",
                                                    Cp1251(u8"Овен"),
                                                    Cp1251(u8"Телец"),
                                                    Cp1251(u8"Близнецы"),
                                                    Cp1251(u8"Рак"),
                                                    Cp1251(u8"Лев"),
                                                    Cp1251(u8"Дева"),
                                                    Cp1251(u8"Весы"),
                                                    Cp1251(u8"Скорпион"),
                                                    Cp1251(u8"Стрелец"),
                                                    Cp1251(u8"Козерог"),
                                                    Cp1251(u8"Водолей"),
                                                    Cp1251(u8"Рыбы")};
  return names;
}

// Indexed by house number, not by object number: house 7 is "H7" here, while the same cusp is
// object 24 in the object tables.
const std::array<std::string, 13>& HouseNames() {
  static const std::array<std::string, 13> names = {"",   "H1", "H2", "H3",  "H4",  "H5", "H6",
                                                    "H7", "H8", "H9", "H10", "H11", "H12"};
  return names;
}

// Copies the caption into the caller's string. The caller should set `out` beforehand if the kind
// may be out of range, since an earlier caption would otherwise stay in it.
void CoordinateCaption(int kind, std::string& out) {
  static const std::array<std::string, 11> captions = {
      Cp1251(u8"Гео"),       Cp1251(u8"Гео Широта"),  Cp1251(u8"Прямое Восх"),
      Cp1251(u8"Склонение"), Cp1251(u8"Гелио"),       Cp1251(u8"Сидерический"),
      Cp1251(u8"Дракон"),    Cp1251(u8"Мунданный"),   Cp1251(u8"Долгота Склон."),
      Cp1251(u8"Фазовый"),   Cp1251(u8"Гелио Широта")};
  // The test comes before the cast, because a negative kind would turn into a huge index. The
  // limit 10 is written out, so it has to grow together with the array.
  if (kind >= 0 && kind <= 10) out = captions[static_cast<std::size_t>(kind)];
}

// Uses the same numbering as the Russian captions, so a new kind needs an entry at the same
// position in both arrays. Kind 3, for example, is the declination in each.
void CoordinateCaptionEn(int kind, std::string& out) {
  static const std::array<const char*, 11> captions = {
      "Geo Long", "Geo Lat", "R Asc",     "Decl",  "Helio",    "Sidereal",
      "Draconic", "Mundane", "Decl Long", "Phase", "Helio Lat"};
  if (kind >= 0 && kind <= 10) out = captions[static_cast<std::size_t>(kind)];
}

// The roles count from 0, so there is no unused first entry as in the sign and house tables; role
// 2 gives "Father".
void FamilyRoleName(int role, std::string& out) {
  static const std::array<const char*, 5> roles = {"Stranger", "Mother", "Father", "Doughter",
                                                   "Sun"};
  if (role >= 0 && role <= 4) out = roles[static_cast<std::size_t>(role)];
}

// The glyph codes are character codes and run up to 189. They need the unsigned type: in a signed
// 8-bit char, the codes from 163 on would become negative. The position in this array is not an
// object number.
const std::array<UranianBody, 8>& UranianBodies() {
  static const std::array<UranianBody, 8> bodies = {{{Cp1251(u8"Купидон"), 101},
                                                     {Cp1251(u8"Гадес"), 104},
                                                     {Cp1251(u8"Зевс"), 107},
                                                     {Cp1251(u8"Крон"), 112},
                                                     {Cp1251(u8"Аполлон"), 163},
                                                     {Cp1251(u8"Адмет"), 172},
                                                     {Cp1251(u8"Вулкан"), 178},
                                                     {Cp1251(u8"Посейдон"), 189}}};
  return bodies;
}

// Counts from 0, unlike the sign and house tables: 0 is the topocentric system and 1 is Placidus.
// Reordering the entries would change the name shown for a stored system number.
const std::array<std::string, 13>& HouseSystemNames() {
  static const std::array<std::string, 13> names = {Cp1251(u8"ТОПОЦЕНТРИЧЕСКАЯ"),
                                                    Cp1251(u8"ПЛАЦИДУС"),
                                                    Cp1251(u8"РЕГИМОНТАНУС"),
                                                    Cp1251(u8"КОМПАНУС"),
                                                    Cp1251(u8"КОХ"),
                                                    Cp1251(u8"РАВНОДОМНАЯ ОТН. ASC"),
                                                    Cp1251(u8"РАВНОДОМНАЯ ОТН. MC"),
                                                    Cp1251(u8"СОЛНЕЧНАЯ"),
                                                    Cp1251(u8"РАВНОДОМНАЯ ОТН. EP"),
                                                    Cp1251(u8"1 ДЕНЬ - 12 EP"),
                                                    "MORINUS",
                                                    "WHOLE HOUSE",
                                                    "PORPHYRY"};
  return names;
}

// Kinds 14 and 15 share one text, so a kind cannot be found again from its name; keep the number
// wherever the kind matters.
const std::array<std::string, 16>& ChartKindNames() {
  static const std::array<std::string, 16> names = {
      "NATAL",       "TRANSIT",     "PROGRESS",   "EQUAT DIRECT", "SYMB DIRECT", "PROFECT",
      "PRIM DIRECT", "CONVERSE",    "REGRESS",    "TERTIAL",      "PL ARC DIR",  "OWN PRGR",
      "VITA POINT",  "PL ARC CONV", "CONSTR DIR", "CONSTR DIR"};
  return names;
}

// Builds a new string on each call from a fixed opening and the text of the kind; kind 5 ends in
// "for solar return".
std::string CycleChartKindText(int kind) {
  static const std::array<const char*, 9> texts = {"sun rise",
                                                   "new moon",
                                                   "new or full moon",
                                                   "moon phases",
                                                   "phase lunar",
                                                   "solar return",
                                                   "the sun ingr. in cardinal signs",
                                                   "the sun ingr. in any signs",
                                                   "moon rise"};
  // The limit follows the array size, so an added text is reachable at once. The size is cast to
  // int because comparing a negative kind with an unsigned size would convert the kind to a huge
  // number.
  if (kind < 0 || kind >= static_cast<int>(texts.size())) return {};
  return std::string("We are analysing the charts for ") + texts[static_cast<std::size_t>(kind)];
}

namespace {

// The changeable long names, kept inside this file so that outside code can write them only
// through SetPriceFieldName. The lambda runs once, on the first call, and its result becomes the
// static array. It must not call the short-name table, whose own set-up calls this function:
// re-entering a static's initialization is undefined behaviour.
std::array<std::string, 111>& PriceFieldNameTable() {
  static std::array<std::string, 111> names = [] {
    // The position is the field code, and the short-name table refers to these codes by number.
    // Inserting a name in the middle would therefore shift the codes and put short names on the
    // wrong fields.
    std::array<std::string, 111> n = {"Open",
                                      "High",
                                      "Low",
                                      "Close",
                                      "Volume",
                                      "Open Int",
                                      "RSI",
                                      "% High-Low (True range)",
                                      "% Close-Open",
                                      "% Open-Low",
                                      "Max(Open,Close)",
                                      "Min(Open,Close)",
                                      "(High+Low+Close)/3",
                                      "(High+Low)/2",
                                      "Volatility(0.15)",
                                      "%Open-Prev Low",
                                      "%Open-Prev High",
                                      "%Open-Prev Close",
                                      "%Open-Prev Open",
                                      "%Close-Prev Low",
                                      "%Close-Prev High",
                                      "%Close-Prev Close",
                                      "%Close-Prev Open",
                                      "%High-Prev Close",
                                      "%High-Prev High",
                                      "%Low-Prev Low",
                                      "%Low-Prev Close",
                                      "PVO(1,26)",
                                      "ADX",
                                      "%KFast9",
                                      "%KFast14",
                                      "%KFast20",
                                      "%KFast30",
                                      "%DFast9",
                                      "%DFast14",
                                      "%DFast20",
                                      "%DFast30",
                                      "%K-%D Fast9",
                                      "%K-%D Fast14",
                                      "%K-%D Fast20",
                                      "%K-%D Fast30",
                                      "%DSlow9",
                                      "%DSlow14",
                                      "%DSlow20",
                                      "%DSlow30",
                                      "%K-%D Slow9",
                                      "%K-%D Slow14",
                                      "%K-%D Slow20",
                                      "%K-%D Slow30",
                                      "DMI Plus9",
                                      "DMI Plus14",
                                      "DMI Plus20",
                                      "DMI Plus30",
                                      "DMI Minus9",
                                      "DMI Minus14",
                                      "DMI Minus20",
                                      "DMI Minus30",
                                      "DMI9",
                                      "DMI14",
                                      "DMI20",
                                      "DMI30",
                                      "ROC2",
                                      "ROC5",
                                      "ROC9",
                                      "ROC14",
                                      "ROC20",
                                      "ROC30",
                                      "Detr Volume",
                                      "Detr Open Int",
                                      "Norm HPI",
                                      "Norm A/D",
                                      "Norm MACD(12,26,9)",
                                      "RPO(1,3,3)",
                                      "RPO(1,5,5)",
                                      "RPO(1,7,7)",
                                      "RPO(1,9,9)",
                                      "RPO(1,14,14)",
                                      "RPO(1,1,20)",
                                      "RPO(1,30,30)",
                                      "RPO(1,40,40)",
                                      "RPO(1,50,50)",
                                      "Hurst(50)",
                                      "Ln Gain",
                                      "Up Down Index Close",
                                      "Up Down Index (H+L)/2",
                                      "Up Down Index (H+L)/2-C",
                                      "Up Down Index High",
                                      "Up Down Index Low",
                                      "%(H+L)/2-Prev(H+L)/2",
                                      "%(H+L)/2-Prev(C)",
                                      "Graded UpDown",
                                      "Balanced Oscillator((H+L)/2-MA3,MA7)",
                                      "Balanced Oscillator(PMD,MA3)",
                                      "Balanced Oscillator(PMD,MA7)",
                                      "Balanced Oscillator(PMD,MA14)",
                                      "Balanced Oscillator(PMD,MA50)"};
    // The list above ends at code 95, so the filling starts at 96: code 96 becomes "RESERVED1" and
    // code 110 "RESERVED15". The names differ, so PriceFieldIndex can find each of these codes
    // too.
    for (int i = 96; i <= 110; ++i)
      n[static_cast<std::size_t>(i)] = "RESERVED" + std::to_string(i - 95);
    return n;
  }();
  return names;
}

// Starts as a copy of the long names and then replaces those that have a shorter form. A field
// without one, such as "ADX" at 28, reads the same in both tables.
std::array<std::string, 111>& PriceFieldShortNameTable() {
  static std::array<std::string, 111> names = [] {
    // This is a copy made once. Renaming a long name later does not reach the short table, which
    // is why SetPriceFieldName writes to both.
    std::array<std::string, 111> n = PriceFieldNameTable();
    // Pairs of field code and short name. The codes are written out because the list has gaps, for
    // instance from 27 to 83.
    const std::pair<int, const char*> shorter[] = {{7, "% H-L"},
                                                   {8, "% C-O"},
                                                   {9, "% O-L"},
                                                   {10, "Max(O,C)"},
                                                   {11, "Min(O,C)"},
                                                   {12, "(H+L+C)/3"},
                                                   {13, "(H+L)/2"},
                                                   {14, "VX(0.15)"},
                                                   {15, "%O-Prev L"},
                                                   {16, "%O-Prev H"},
                                                   {17, "%O-Prev C"},
                                                   {18, "%O-Prev O"},
                                                   {19, "%C-Prev L"},
                                                   {20, "%C-Prev H"},
                                                   {21, "%C-Prev C"},
                                                   {22, "%C-Prev O"},
                                                   {23, "%H-Prev C"},
                                                   {24, "%H-Prev H"},
                                                   {25, "%L-Prev L"},
                                                   {26, "%L-Prev C"},
                                                   {27, "PVO(26)"},
                                                   {83, "Up Down Index"},
                                                   {90, "GRADED UPDOWN"},
                                                   {91, "BALANCED OSC((H+L)/2-MA3,MA7)"},
                                                   {92, "BALANCED OSC(PMD,MA3)"},
                                                   {93, "BALANCED OSC(PMD,MA7)"},
                                                   {94, "BALANCED OSC(PMD,MA14)"},
                                                   {95, "BALANCED OSC(PMD,MA50)"}};
    for (const auto& [code, name] : shorter) n[static_cast<std::size_t>(code)] = name;
    // Codes 49 to 52 and 53 to 56 hold the plus and minus lines for the same four periods in the
    // same order. With i = 2 the period is 20, so code 51 becomes "DMIPlus20" and code 55
    // "DMIMinus20", without the blank of the long names.
    for (int i = 0; i < 4; ++i) {
      static constexpr int kPeriods[4] = {9, 14, 20, 30};
      n[static_cast<std::size_t>(49 + i)] = "DMIPlus" + std::to_string(kPeriods[i]);
      n[static_cast<std::size_t>(53 + i)] = "DMIMinus" + std::to_string(kPeriods[i]);
    }
    return n;
  }();
  return names;
}

}  // namespace

// Gives a read-only view of the live table, not a snapshot: a reference kept by the caller shows
// later renames.
const std::array<std::string, 111>& PriceFieldNames() {
  return PriceFieldNameTable();
}

// Has entries for objects 0 to 9 only, so a caller holding any object number must check it before
// indexing.
const std::array<std::string, 10>& PlanetShortNames() {
  // Sun, Moon, Mercury, Venus, Mars, Jupiter, Saturn, Uranus, Neptune, Pluto.
  static const std::array<std::string, 10> names = {
      Cp1251(u8"Солн."), Cp1251(u8"Лунн."), Cp1251(u8"Мерк."), Cp1251(u8"Вен."),
      Cp1251(u8"Марс"),  Cp1251(u8"Юпит."), Cp1251(u8"Сат."),  Cp1251(u8"Уран."),
      Cp1251(u8"Непт."), Cp1251(u8"Плут.")};
  return names;
}

// The same live, read-only view for the short names; the codes match those of PriceFieldNames.
const std::array<std::string, 111>& PriceFieldShortNames() {
  return PriceFieldShortNameTable();
}

// Replaces both names of a code, so that lists and captions agree. PriceFieldIndex then finds the
// field under its new long name and no longer under the old one. References to the table entries
// stay valid, but a character pointer or string_view taken from an old name may not.
void SetPriceFieldName(int code, const std::string& long_name, const std::string& short_name) {
  if (code < 0 || code >= 111) return;
  // If the short table does not exist yet, the next line first builds it from the long names, this
  // new one included, and then overwrites the entry. The result is the same whether or not the
  // short table was read before.
  PriceFieldNameTable()[static_cast<std::size_t>(code)] = long_name;
  PriceFieldShortNameTable()[static_cast<std::size_t>(code)] = short_name;
}

// Compares whole keys and does not trim the name, so surrounding blanks must be removed by the
// caller. "mc" matches the long key at 27; "h10" matches no long key and is found at 27 in the
// second pass. An empty name gives 15, the first object with an empty key, and not -1, so callers
// should test for it beforehand.
int ObjectIndexByName(std::string_view name) {
  const std::string wanted = UpperAscii(name);
  // The list holds pointers, so the two tables of 40 strings are not copied on every lookup.
  for (const auto* keys : {&ObjectLongKeys(), &ObjectShortKeys()})
    for (std::size_t i = 0; i < keys->size(); ++i)
      if (UpperAscii((*keys)[i]) == wanted) return static_cast<int>(i);
  return -1;
}

// Searches the long names only: "PVO(1,26)" gives 27, but its short form "PVO(26)" gives -1.
// Blanks inside the name count, so "% Close-Open" gives 8 and "%Close-Open" gives -1. If a rename
// makes two names equal, the lower code is returned.
int PriceFieldIndex(std::string_view name) {
  const std::string wanted = UpperAscii(TrimShort(name));
  const auto& names = PriceFieldNames();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (UpperAscii(names[i]) == wanted) return static_cast<int>(i);
  return -1;
}

// Returns a changeable reference, through which the English starting names can be replaced. Index
// 0 is Sunday, so a weekday number that counts from Monday must be shifted before use.
std::array<std::string, 7>& ShortDayNames() {
  static std::array<std::string, 7> names = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  return names;
}

}  // namespace pendrel
