/*
 * Matches a longitude against a constant star table carried forward by linear precession.
 * FixedStarInAspect gets one precession value from PrecessionSince for the whole pass, shifts each
 * star by it and stops at the first conjunction. The only state is the table, built on the first
 * call of FixedStars and constant from then on.
 */
#include "astro_kernel/chart/fixed_stars.h"

#include "astro_kernel/chart/aspect_tests.h"
#include "foundation/math/angle_math.h"

namespace pendrel {

const std::array<FixedStar, kFixedStarCount>& FixedStars() {
  // A star's position here is its public number less one, and the search below takes the first
  // match, so reordering rows changes both. The name is no key: Deneb stands in two rows.
  static const std::array<FixedStar, kFixedStarCount> stars = {{
      {"Aldebaran", "Aldebar", 69.41, 0.50}, {"Antares", "Antares", 249.40, 0.50},
      {"Capella", "Capella", 81.47, 0.50},   {"Bethelgeis", "Betelg", 88.38, 0.50},
      {"Castor", "Castor", 109.86, 0.50},    {"Conopus", "Conopus", 104.60, 0.50},
      {"Procion", "Procion", 115.42, 0.50},  {"Alfard", "Alfard", 146.91, 0.50},
      {"Algol", "Algol", 55.80, 0.50},       {"Chamal", "Chamal", 37.30, 0.33},
      {"Sheratan", "Sheratn", 33.60, 0.33},  {"North Star", "N Star", 68.05, 0.33},
      {"Deneb", "Deneb", 2.21, 0.33},        {"Windemeatr", "Windem", 189.56, 0.33},
      {"Sheat", "Sheat", 359.00, 0.33},      {"Rhus-Alcha", "Rh-Alch", 262.08, 0.33},
      {"Bellatrix", "Bellatr", 80.58, 0.33}, {"Regul", "Regul", 149.46, 0.50},
      {"Famalgaut", "Famalg", 333.50, 0.50}, {"Vega", "Vega", 284.95, 0.50},
      {"Pollux", "Pollux", 112.85, 0.50},    {"Rigel", "Rigel", 76.46, 0.50},
      {"Spika", "Spika", 203.46, 0.50},      {"Deneb", "Deneb", 334.95, 0.50},
      {"Achernar", "Achern", 344.93, 0.50},  {"Altair", "Altair", 301.40, 0.50},
      {"Acubens", "Acubens", 133.26, 0.33},  {"Sirius", "Sirius", 103.71, 0.68},
      {"Arctur", "Arctur", 203.86, 0.50},    {"Deneb Alg", "Den Alg", 321.50, 0.50},
  }};
  return stars;
}

double PrecessionSince(double moment, double epoch) {
  return (moment - epoch) * 1.3972222;
}

int FixedStarInAspect(double longitude, double moment, double& orb_value) {
  const double p = PrecessionSince(moment, kFixedStarEpoch);
  // Orbs can overlap, and the earlier row wins even when a later star is nearer: at the epoch
  // 203.70 lies within 0.50 of both Spika (23, at 203.46) and Arctur (29, at 203.86), and 23 is
  // returned.
  for (int n = 1; n <= kFixedStarCount; ++n) {
    const FixedStar& star = FixedStars()[static_cast<std::size_t>(n - 1)];
    // The sum is not reduced to 0..360: at moment 2.0 p is 1.26 x 1.3972222 = 1.76, which puts
    // Sheat at 360.76.
    const double star_longitude = star.Longitude + p;
    if (AspectHolds(0, star.Orb, longitude, star_longitude)) {
      // Kind 1, the conjunction: how far the longitude lies past the star.
      orb_value = ArcValueByKind(1, star_longitude, longitude);
      return n;
    }
  }
  return 0;
}

}  // namespace pendrel
