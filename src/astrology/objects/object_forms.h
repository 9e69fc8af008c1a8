#pragma once
// What the Customize Objects dialog builds from its controls, as plain
// functions: the working record of each "Add", the glyph template and the
// body set of the next resultant point, the table of relative forces, the
// library check of an asteroid number and the ".cust" file names.
//
// Texts are code page 1251 bytes. Each record function sets the fields of
// its kind and leaves the others as an earlier "Add" left them (the dialog
// reuses one record).
#include <array>
#include <cstdint>
#include <string>

#include "astrology/objects/added_objects.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// The template of every new object's glyph ("A" in QoraFont, size 20, no
// style, black at start); the Asteroid List hands it back changed.
TGlyphStyle& DefaultObjectGlyph();
// The bodies of the next resultant point (0..9 at start).
ObjectSet& ResultantBodySet();

// Mean distances in AU of the bodies 0 Sun .. 9 Pluto from the Earth, and
// from the Sun (index 0 the Earth).
const std::array<double, 10>& MeanGeoDistances();
const std::array<double, 10>& MeanHelioDistances();

// Upper case of the Latin and the Russian letters of a 1251 text.
std::string UpperCase1251(std::string_view text);

// The record's glyph from the template with the given text (cut to 12).
void SetObjectGlyph(TNewObjectDef& record, const std::string& glyph_text);

// Isis-Transpluto (0) or Nibiru (1).
void IsisNibiruRecord(TNewObjectDef& record, int which);
// Uranian planet i (0..7).
void UranianRecord(TNewObjectDef& record, int i);
// Row `row` of StarTable(), shown in the star list as `row_text`.
void StarRecord(TNewObjectDef& record, int row, const std::string& row_text);
// The star list's text of a row: its lookup key, "  ( ", the designation,
// " )".
std::string StarListText(const TFixedStarRecord& star);
// Planet `planet` (0 = Mercury .. 7 = Pluto) with its list text, the station
// kind 0..2 and the direction 0..1.
void TurningPointRecord(TNewObjectDef& record, int planet, const std::string& planet_text, int kind,
                        int direction);
// Body 0..9 and node kind 0..3, with their list texts.
void NodeRecord(TNewObjectDef& record, int body, const std::string& body_text, int kind,
                const std::string& kind_text);
void MidpointRecord(TNewObjectDef& record, int body1, const std::string& text1, int body2,
                    const std::string& text2);
// Sign 0 (Aries) .. 11 and decimal degrees within it; the longitude is
// also what the new object's FixedLongitude takes.
double FixedPointRecord(TNewObjectDef& record, int sign, double degrees);
// Force 0 gravitation, 1 tidal; the body set from ResultantBodySet().
void ResultantRecord(TNewObjectDef& record, int force);
// A line of the Asteroid List: name "@" number "@" speed "@" period "@"
// glyph. False, the record untouched, when the number does not read.
bool AsteroidLineRecord(TNewObjectDef& record, const std::string& line);

// Whether the Swiss Ephemeris library knows minor body `number` (its name
// of body number + 10000 holds no "NOT FOUND"); false without the library.
bool SwissKnowsMinorBody(std::int32_t number);

// The force table's 11 rows of 3 cells: the headers, then the bodies 0..9
// with their gravity and tide relative to the Sun ("Geo") or the Earth
// ("Helio"), each "  " + "%5.3g".
using TForceTable = std::array<std::array<std::string, 3>, 11>;
TForceTable ForceTable(bool helio);

// The chosen name with the extension ".cust" in place of any other.
std::string CustomizeFileName(const std::string& chosen);
inline constexpr char kCustomizeFileFilter[] = "Customize objects list|*.cust";

}  // namespace pendrel
