#pragma once
// The two event-set builders behind their modal windows: the rulers,
// detriments, terms and faces builder (dignity events, kind 42, of transit
// objects or of the angle between two of them) and the transit-transit
// aspects builder (aspect events, kind 2, with fixed orbs or orbs from how
// long an aspect lasts). Both only append to the caller's list.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"

namespace pendrel {

class TEvList;
class TUniformRandom;
struct TChartRec;

// ---- Rulers, detriments, terms and faces

// One row of the dignity table in build order: the dignity code written
// into the event, whether it tests the angle between two objects (else an
// object's own position), the first ruler candidate (the last is 7,
// Uranus) and, for angle rows, whether both orders of a pair are built (the
// terms) or only the larger object first (faces and decanates).
struct TDignityRow {
  std::uint8_t Code;
  bool Angle;
  int FirstRuler;
  bool BothOrders;
};
inline constexpr int kDignityRowCount = 12;
inline constexpr int kLastRuler = 7;
inline constexpr std::array<TDignityRow, kDignityRowCount> kDignityRows = {{
    {0, false, 0, false},  // domicile
    {6, false, 0, false},  // exaltation
    {7, false, 0, false},  // fall
    {1, false, 0, false},  // detriment
    {2, false, 2, false},  // Egyptian terms
    {3, false, 2, false},  // Ptolemy's terms
    {4, false, 0, false},  // faces
    {5, false, 0, false},  // decanates
    {2, true, 2, true},    // angle: Egyptian terms
    {3, true, 2, true},    // angle: Ptolemy's terms
    {4, true, 0, false},   // angle: faces
    {5, true, 0, false},   // angle: decanates
}};

// Coordinate codes of the dignity events.
inline constexpr std::uint8_t kTermsGeo = 0;
inline constexpr std::uint8_t kTermsHelio = 2;
inline constexpr std::uint8_t kTermsInMundo = 8;

struct TTermsChoice {
  ObjectSet TransitObjects = ObjectSet::Range(0, 6);  // the Sun to Saturn
  ObjectSet Harmonics{1};
  // By the rows of kDignityRows: the eight position rows on.
  std::array<bool, kDignityRowCount> Rows = {true, true, true,  true,  true,  true,
                                             true, true, false, false, false, false};
  // Any ruler 0..7 for a position, not only the object itself.
  bool Mutual = false;
  bool Geo = true;
  bool Helio = false;
  bool InMundo = false;
};

// Appends the events of the choice: row by row; in a position row every
// transit object t (0..39) with each ruler r of the row's range (r = t only,
// unless Mutual); in an angle row every pair (t1, t2) of transit objects
// by the row's order rule with each ruler; each such event once per chosen
// coordinate (Geo, Helio, In Mundo) and within it once per harmonic 1..255
// ascending. Nothing already in the list changes.
void BuildTermsEvents(const TTermsChoice& choice, TEvList& events);

// ---- Transit-transit aspects

// The words of a lags text (separated by blanks, "," and ";") as integers
// in their order; an empty text gives no lags. False, with the first word
// that is no integer in `bad_word`, otherwise.
bool ParseLags(const std::string& text, std::vector<std::int32_t>& lags, std::string& bad_word);

// The objects whose pairs the longevity sampling covers: 0..14.
inline constexpr int kLongevityObjects = 15;
// Moments drawn per coordinate.
inline constexpr int kLongevityDraws = 1501;

// Mean daily change of the angle between i and j (degrees per day) for the
// pairs i < j of the sampled objects; 1e10 for the other entries.
using TPairMotions = std::array<std::array<double, kLongevityObjects>, kLongevityObjects>;

// Draws kLongevityDraws moments uniformly from the first century of the
// time scale (0..1 Julian centuries from 1900 January 0.5), computes a copy
// of `base` (its flags set from `objects`) there and one day later, and
// averages for every pair of `objects` below 15 the absolute change of
// their angle in the coordinate kind (0 geocentric, 4 heliocentric
// longitude). `step(draw)` is called after each draw (0..1500) and stops
// the sampling when it returns false: then nothing is returned.
std::optional<TPairMotions> SampleDailyMotions(const TChartRec& base, const ObjectSet& objects,
                                               int kind, TUniformRandom& random,
                                               const std::function<bool(int draw)>& step);

struct TAspectsChoice {
  ObjectSet Objects{0, 2, 3, 4, 5, 6, 7, 8, 9};  // the Sun and Mercury to Pluto
  ObjectSet Aspects{1, 2, 3, 4, 5};
  // Orbs from the pairs' daily motions, else fixed.
  bool Longevity = false;
  double Orb = 15;      // degrees, pairs without the Moon
  double MoonOrb = 60;  // degrees, pairs with the Moon
  double Days = 10;     // longevity of pairs without the Moon
  double MoonDays = 5;  // longevity of pairs with the Moon
  bool Geo = true;
  bool Helio = false;
  // One event for each side of an aspect.
  bool FrontBack = true;
  std::vector<std::int32_t> Lags{0};
};

// The object and aspect sets of the aspects builder, kept between its
// openings for the whole run (and in its settings file).
struct TAspectsBuilderSets {
  ObjectSet Objects{0, 2, 3, 4, 5, 6, 7, 8, 9};
  ObjectSet Aspects{1, 2, 3, 4, 5};
};
TAspectsBuilderSets& AspectsBuilderSets();

// Appends the aspect events of the choice: for Geo, then Helio, the whole
// set over the lags with the fixed orbs, or per sampled pair with its
// mean motion times the days (the Moon left out of Helio). The sampling
// goes through `step` as in SampleDailyMotions; false when it was stopped,
// the events built before kept.
bool BuildAspectsEvents(const TAspectsChoice& choice, const TChartRec& base, TUniformRandom& random,
                        const std::function<bool(int draw)>& step, TEvList& events);

}  // namespace pendrel
