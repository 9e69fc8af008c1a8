#pragma once
// New moons, the conjunction of the Sun and the Moon in longitude, and the
// solar eclipses before and after a moment, for one place or anywhere on the
// Earth. Moments T are the kernel's (Julian centuries of universal time from
// JD 2415020.0); angles are degrees, east longitudes and north latitudes
// positive. The eclipse settings are those of Calculation().
#include <cstdint>

#include "foundation/math/missing_value.h"

namespace pendrel {

// Apparent radius in degrees = this / (149587870 km x distance in AU).
inline constexpr double kSunRadiusKmDegrees = 39877862.54110529;   // 696000 km x 180 / pi
inline constexpr double kMoonRadiusKmDegrees = 99580.06479373707;  // 1738 km x 180 / pi
inline constexpr double kKilometresPerAu = 149587870.0;
// A moment this near a new moon belongs to it: 2 hours, in centuries.
inline constexpr double kLunationMatchTolerance = 2.2815423225e-06;

// Eclipse kinds, as bits of the kinds mask.
inline constexpr std::uint8_t kEclipseTotal = 1;
inline constexpr std::uint8_t kEclipseAnnular = 2;
inline constexpr std::uint8_t kEclipsePartial = 4;
inline constexpr std::uint8_t kEclipseHybrid = 8;

// Lunations searched each way: 5000 for a place, 200 anywhere on the Earth,
// none for another mode (no new moon is an eclipse there).
int EclipseSearchDepth(int mode);

// Moment of a new moon by the mean-lunation formula with its periodic terms
// (J. Meeus, Astronomical Formulae for Calculators, ch. 32): k = 0 is the
// first new moon after the one counted from T, negative k earlier ones,
// positive k later ones. Accurate to some minutes; ConjunctionMoment refines.
double LunationMoment(int k, double T);
// The moment near t (within an hour or two) at which the geocentric
// longitudes of the Sun and the Moon are equal, by two linear steps.
double ConjunctionMoment(double t);
inline double EclipseMoment(double t) {
  return ConjunctionMoment(t);
}

// The Moon's longitude at the new moon that governs T: a new moon within two
// hours of T, else the last one at or before T; moment = that new moon.
double LunationPoint(double T, double& moment);

// Ascendant of a place at moment T, 0..360.
double AscendantForMoment(double longitude, double latitude, double T);

// True when the new moon at moment t is a solar eclipse that the settings
// accept: seen from the place (mode 0), or from some place of a grid over
// the Earth (mode 1).
bool IsEclipse(double t, double latitude, double longitude);

// The eclipses before and after a moment, with the Moon's longitude at each.
struct EclipseResult {
  double point1 = kMissing;  // Moon's longitude at the last eclipse at or before T
  double point2 = kMissing;  // at the next eclipse at or after T
  double moment1 = kMissing;
  double moment2 = kMissing;
};

// What an eclipse search depends on besides the moment.
struct EclipseSearchKey {
  int mode = 0;
  int min_coverage = 0;
  int kinds = 0;
  double latitude = 0;  // place, mode 0 only (0 otherwise)
  double longitude = 0;
  bool delta_t = false;  // the theories' time-scale and light-time settings
  int light = 0;
  bool operator==(const EclipseSearchKey&) const = default;
};
// The key of a search for a place under the present settings.
EclipseSearchKey CurrentEclipseSearchKey(double latitude, double longitude);

// The last eclipse search, reused for any moment strictly between the two
// eclipses it found (nothing else can lie between them) under the same key.
// A chart per bar over a long history then searches once per half year.
class EclipseCache {
 public:
  bool Find(const EclipseSearchKey& key, double T, EclipseResult& result) const;
  void Store(const EclipseSearchKey& key, double T, const EclipseResult& result);
  void Reset();
  // Searches run and answers given from the cache since the last reset.
  int searches() const { return searches_; }
  int hits() const { return hits_; }

 private:
  bool valid_ = false;
  EclipseSearchKey key_;
  EclipseResult result_;
  int searches_ = 0;
  mutable int hits_ = 0;
};
// The program-wide cache that EclipsePoints uses.
EclipseCache& ProgramEclipseCache();

// The eclipses before and after T for a place (the chart's), by the
// settings' mode; a side without an eclipse within the search depth stays
// 1e10.
EclipseResult EclipsePoints(double T, double latitude, double longitude);

}  // namespace pendrel
