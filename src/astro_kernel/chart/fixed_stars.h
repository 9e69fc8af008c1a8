#pragma once
// The table of 30 fixed stars with their ecliptic longitudes of the epoch
// 1974.0, the general precession since an epoch, and the test of a longitude
// against the stars.
#include <array>
#include <string_view>

namespace pendrel {

struct FixedStar {
  std::string_view Name;       // at most 10 characters
  std::string_view ShortName;  // at most 7 characters
  double Longitude;            // degrees, epoch 1974.0 (moment 0.74)
  double Orb;                  // degrees (stored in hundredths)
};

inline constexpr int kFixedStarCount = 30;
// The moment of the table's epoch, 1974.0.
inline constexpr double kFixedStarEpoch = 0.74;

// Stars 1..30 at index 0..29.
const std::array<FixedStar, kFixedStarCount>& FixedStars();

// Precession in longitude from the epoch to the moment, degrees (1.3972222
// degrees a century, the same linear rate in both directions).
double PrecessionSince(double moment, double epoch);

// The number 1..30 of the first star (in table order) in conjunction with
// the longitude within the star's orb, the star's longitude precessed to the
// moment; `orb_value` then receives how far the longitude lies past the
// star (signed, degrees). 0 when no star is near, `orb_value` left alone.
int FixedStarInAspect(double longitude, double moment, double& orb_value);

}  // namespace pendrel
