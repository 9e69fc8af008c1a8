/*
 * Turns the choices of an "Add" into the fields of a TNewObjectDef, one function per kind of
 * object. Each record function sets its kind's own fields, takes the glyph style from the shared
 * DefaultObjectGlyph() template and cuts the texts as its last change to the record. The template
 * and ResultantBodySet() are static state, so a change to either shows in the records built after
 * it. ForceTable, SwissKnowsMinorBody and CustomizeFileName touch no record.
 */
#include "astrology/objects/object_forms.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "astro_events/per_bar/fixed_star_names.h"
#include "astro_events/per_bar/star_table.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/objects/added_object_positions.h"
#include "astrology/objects/asteroid_file.h"
#include "foundation/chart/name_tables.h"
#include "foundation/text/angle_text.h"

namespace pendrel {
namespace {

// Stored less the library's offset: SwissKnowsMinorBody adds it back and so asks for body 48 here
// and 49 for the next.
constexpr std::int32_t kIsisNumber = 48 - kSwissMinorPlanetOffset;
constexpr std::int32_t kNibiruNumber = 49 - kSwissMinorPlanetOffset;

std::string Cut(const std::string& text, std::size_t room) {
  return text.substr(0, room);
}

// The fields every "Add" but the asteroids' and the Uranian planets' sets
// alike: no star texts, no value, no row.
void PlainPoint(TNewObjectDef& r, std::uint8_t flag_a, std::uint8_t flag_b, double period) {
  r.Text1.clear();
  r.Text2.clear();
  r.Value = 0;
  // The record is reused, so a star added before would otherwise leave its table row here.
  r.Item = 0;
  r.FlagA = flag_a;
  r.FlagB = flag_b;
  r.Period = period;
}

// The texts of the record cut to their fields.
void CutTexts(TNewObjectDef& r) {
  r.Name = Cut(r.Name, kObjectNameMax);
  r.ShortName = Cut(r.ShortName, kObjectNameMax);
  r.Text1 = Cut(r.Text1, kObjectTextMax);
  r.Text2 = Cut(r.Text2, kObjectTextMax);
}

const std::string& ObjectGlyph(int object) {
  return ObjectGlyphStyles()[static_cast<std::size_t>(object)].glyph;
}

}  // namespace

TGlyphStyle& DefaultObjectGlyph() {
  static TGlyphStyle glyph{"A", "QoraFont", 20, 0, 0};
  return glyph;
}

ObjectSet& ResultantBodySet() {
  static ObjectSet set = ObjectSet::Range(0, 9);
  return set;
}

const std::array<double, 10>& MeanGeoDistances() {
  static const std::array<double, 10> d = {1.0,      0.002573, 1.038639,  1.136083,  1.698214,
                                           5.261008, 9.566216, 19.223347, 30.146152, 37.935927};
  return d;
}

const std::array<double, 10>& MeanHelioDistances() {
  // Slot 1 only keeps the other indexes in step: ForceTable prints asterisks for it in the helio
  // table and never divides by it.
  static const std::array<double, 10> d = {1.0, 1.0,  0.39,  0.723262, 1.52,
                                           5.2, 9.54, 19.18, 30.06,    39.53};
  return d;
}

std::string UpperCase1251(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    // Plain char may be signed, and bytes from 0x80 up would then compare as negative and miss the
    // Russian range.
    const auto b = static_cast<unsigned char>(c);
    // Both ranges lie 0x20 above their capitals: 0x61 becomes 0x41 and 0xE0 becomes 0xC0. The byte
    // 0xB8 lies outside them and needs its own step.
    if ((b >= 'a' && b <= 'z') || b >= 0xE0)
      c = static_cast<char>(b - 0x20);
    else if (b == 0xB8)  // the letter yo
      c = static_cast<char>(0xA8);
  }
  return out;
}

void SetObjectGlyph(TNewObjectDef& record, const std::string& glyph_text) {
  record.Glyph = DefaultObjectGlyph();
  record.Glyph.glyph = Cut(glyph_text, kObjectGlyphMax);
}

void IsisNibiruRecord(TNewObjectDef& r, int which) {
  const bool isis = which == 0;
  r.Kind = kObjectAsteroid;
  r.Index = 0;
  r.Number = isis ? kIsisNumber : kNibiruNumber;
  r.Name = isis ? "Transpluto-Isis" : "Nibiru";
  SetObjectGlyph(r, isis ? "I" : "N");
  r.Period = YearsToPeriod(isis ? 350 : 3500);
  r.Text1.clear();
  r.Text2.clear();
  r.Value = 1.0;
  // Taken from the full Name before CutTexts runs, giving TRANSPLUTO-ISIS or NIBIRU, which is then
  // cut to the name limit.
  r.ShortName = UpperCase1251(r.Name);
  r.FlagA = 1;
  r.FlagB = 1;
  CutTexts(r);
}

void UranianRecord(TNewObjectDef& r, int i) {
  const UranianBody& body = UranianBodies()[static_cast<std::size_t>(i)];
  r.Kind = kObjectUranian;
  r.Index = i;
  r.Number = 0;
  r.Name = body.name;
  r.ShortName = Cut(body.name, 3);
  SetObjectGlyph(r, std::string(1, static_cast<char>(body.glyph_code)));
  r.Text1.clear();
  r.Text2.clear();
  r.Value = 1.0;
  r.FlagB = 1;
  r.Period = kUranianPeriod;
  r.FlagA = 1;
  CutTexts(r);
}

std::string StarListText(const TFixedStarRecord& star) {
  return FixedStarLookupName(star) + "  ( " + star.Designation + " )";
}

void StarRecord(TNewObjectDef& r, int row, const std::string& row_text) {
  const TFixedStarRecord& star = StarTable()[static_cast<std::size_t>(row)];
  r.Kind = kObjectStar;
  r.Index = 0;
  r.Number = 0;
  r.Name = star.Name;
  r.ShortName = Cut(star.Name, 3);
  // The glyph is the first five bytes of the list text in capitals, so a row starting with Regulus
  // shows REGUL; the short name keeps three letters in their own case.
  SetObjectGlyph(r, UpperCase1251(Cut(row_text, 5)));
  r.Text1 = star.Name;
  r.Text2 = star.Designation;
  r.Value = star.Magnitude;
  r.Item = row;
  r.FlagB = 9;
  r.Period = kStarPeriod;
  r.FlagA = 0;
  CutTexts(r);
}

void TurningPointRecord(TNewObjectDef& r, int planet, const std::string& planet_text, int kind,
                        int direction) {
  static const char* const kKinds[] = {" R->D", " D->R", ""};
  r.Kind = kObjectTurningPoint;
  r.Index = 0;
  r.Number = 0;
  // The planet list starts at Mercury, which is body 2, so entry 0 becomes 2 and entry 7 becomes
  // 9, Pluto.
  r.StationBody = planet + 2;
  r.StationKind = static_cast<std::uint8_t>(kind);
  r.StationDirection = static_cast<std::uint8_t>(direction);
  // Planet text Mars with kind 0 and direction 1 gives "Mars TP R->D F"; kind 2 adds no station
  // part. The kind indexes the array directly and must be 0 to 2.
  r.Name = planet_text + " TP" + kKinds[kind] + (direction == 0 ? " B" : " F");
  r.ShortName = "TP";
  SetObjectGlyph(r, ObjectGlyph(r.StationBody) + " TP");
  PlainPoint(r, 0, 10, kSiderealYearPeriod);
  CutTexts(r);
}

void NodeRecord(TNewObjectDef& r, int body, const std::string& body_text, int kind,
                const std::string& kind_text) {
  r.Kind = kObjectNode;
  r.NodeBody = body;
  r.NodeKind = kind;
  r.Name = body_text + " " + kind_text;
  r.ShortName = "NODE";
  // SetObjectGlyph cuts the joined text as a whole, so a long body glyph costs letters of the
  // kind.
  SetObjectGlyph(r, ObjectGlyph(body) + " " + UpperCase1251(Cut(kind_text, 5)));
  PlainPoint(r, 1, 3, kSiderealYearPeriod);
  CutTexts(r);
}

void MidpointRecord(TNewObjectDef& r, int body1, const std::string& text1, int body2,
                    const std::string& text2) {
  r.Kind = kObjectMidpoint;
  r.Body1 = body1;
  r.Body2 = body2;
  r.Name = text1 + "/" + text2;
  r.ShortName = "MIDPOINT";
  SetObjectGlyph(r, ObjectGlyph(body1) + "/" + ObjectGlyph(body2));
  PlainPoint(r, 1, 10, kSiderealYearPeriod);
  CutTexts(r);
}

double FixedPointRecord(TNewObjectDef& r, int sign, double degrees) {
  // Sign 4 with 15.5 degrees gives 135.5. Nothing wraps here, so 30 degrees or more run into the
  // next sign.
  const double longitude = 30.0 * sign + degrees;
  r.Kind = kObjectFixedPoint;
  // Midpoints use these two bodies; clearing them drops what an earlier one left in the record.
  r.Body1 = 0;
  r.Body2 = 0;
  r.FixedLongitude = longitude;
  r.Name = ZodiacPosToStrShort(1, longitude);
  r.ShortName = UpperCase1251(r.Name);
  SetObjectGlyph(r, ZodiacPosToStr(1, longitude));
  PlainPoint(r, 1, 3, kSiderealYearPeriod);
  CutTexts(r);
  return longitude;
}

void ResultantRecord(TNewObjectDef& r, int force) {
  const bool tidal = force == 1;
  r.Kind = kObjectResultant;
  r.Name = tidal ? "Resultant Tidal" : "Resultant Gravitation";
  SetObjectGlyph(r, tidal ? "RT" : "RG");
  r.ShortName = UpperCase1251(r.Name);
  PlainPoint(r, 1, 3, kResultantPeriod);
  r.BodySet = ResultantBodySet();
  r.Force = force;
  CutTexts(r);
}

bool AsteroidLineRecord(TNewObjectDef& r, const std::string& line) {
  const std::optional<std::int32_t> number = AsteroidNumber(line);
  // Tested before the first write, which is what leaves the record untouched on failure.
  if (!number) return false;
  r.Kind = kObjectAsteroid;
  r.Index = 0;
  r.Number = *number;
  r.Name = AsteroidField(line, 1);
  r.Text1.clear();
  r.Text2.clear();
  r.Value = 1.0;
  r.ShortName = UpperCase1251(r.Name);
  SetObjectGlyph(r, AsteroidField(line, 5));
  r.FlagB = 1;
  // Four years where the list has no period.
  r.Period = YearsToPeriod(AsteroidValue(line, 4).value_or(4));
  r.FlagA = 1;
  CutTexts(r);
  return true;
}

bool SwissKnowsMinorBody(std::int32_t number) {
  const std::string name = SwissPlanetName(number + kSwissMinorPlanetOffset);
  // An empty name counts as unknown, and the capitals make the search ignore the letter case of
  // the library's message.
  return !name.empty() && UpperCase1251(name).find("NOT FOUND") == std::string::npos;
}

TForceTable ForceTable(bool helio) {
  TForceTable t;
  t[0][1] = helio ? " Gravity from (Earth=1)" : " Gravity from (Sun=1)";
  t[0][2] = helio ? " Tidal from (Earth=1)" : " Tidal from (Sun=1)";
  const TForceMasses& masses = ForceMasses();
  const auto& m = helio ? masses.Helio : masses.Geo;
  const auto& d = helio ? MeanHelioDistances() : MeanGeoDistances();
  const auto cell = [](double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.3g", value);
    return "  " + std::string(text);
  };
  for (std::size_t i = 0; i < 10; ++i) {
    std::array<std::string, 3>& row = t[i + 1];
    row[0] = PlanetShortNames()[i];
    if (i == 0 && helio) row[0] = "Earth";
    if (i == 0 && !helio) {
      row[1] = row[2] = "  1";
    } else if (i == 1 && helio) {
      row[1] = row[2] = "  ***";
    } else {
      // Mass over distance squared, or cubed for the tide, divided by the same figure of row 0. In
      // the Geo table the Moon's 0.002573 AU multiplies its mass ratio to the Sun by about 151,000
      // for gravity and 58.7 million for the tide.
      row[1] = cell((m[i] / (d[i] * d[i])) / (m[0] / (d[0] * d[0])));
      row[2] = cell((m[i] / (d[i] * d[i] * d[i])) / (m[0] / (d[0] * d[0] * d[0])));
    }
  }
  return t;
}

// Only the last extension is replaced: a.b.txt becomes a.b.cust, and a name without one gains it.
std::string CustomizeFileName(const std::string& chosen) {
  return std::filesystem::path(chosen).replace_extension(".cust").string();
}

}  // namespace pendrel
