#pragma once
// The cycle record of the cycle windows: a cycle of one period laid on one
// axis (time, price bars or the planetary time of an object pair) from an
// origin, with up to twelve harmonics, each a pair of coefficients of the
// cosine and sine of h times the cycle's angle. The basis routines give
// those cosine and sine values at a point of the axis; fitting the
// coefficients to a curve (FitCycleHarmonics of the per-bar table) sums
// and averages them.
//
// Angles are degrees: harmonic h at axis value v has the angle
// 360 h (v - origin) / period + phase.
#include <array>
#include <cstdint>

namespace pendrel {

class TPlanetary_T;

inline constexpr int kCycleHarmonics = 12;

// The axis a cycle is laid on.
enum TCycleKind : std::int32_t {
  kCycleByTime = 1,        // moments; period in days
  kCycleByBar = 2,         // price bars; period in bars
  kCycleByMetricTime = 3,  // the planetary time of ObjectA and ObjectB
};

struct TCycleHarmonic {
  float A = 0;  // coefficient of the cosine
  float B = 0;  // coefficient of the sine
  float H = 0;  // the harmonic's number, 0 for an unused slot
  bool operator==(const TCycleHarmonic&) const = default;
};

struct TCycleRecord {
  std::int32_t Kind = kCycleByTime;
  // Days (time), bars (price bars) or units of planetary time.
  double Period = 0;
  // Where the angle is 0: a moment (Julian centuries), a price bar or a
  // planetary-time value, by the kind.
  double Origin = 0;
  // The pair of the planetary time, and its coordinate (0 geocentric, 1
  // heliocentric).
  std::uint8_t ObjectA = 0;
  std::uint8_t ObjectB = 0;
  std::uint8_t Coordinate = 0;
  std::array<TCycleHarmonic, kCycleHarmonics> Harmonics{};
  bool operator==(const TCycleRecord&) const = default;
};

// Every harmonic's coefficients and number to 0.
void CycleRecordClear(TCycleRecord& record);

// x := cos, y := sin of harmonic h's angle (phase in degrees) at a moment,
// at a price bar, or at the planetary time of a moment on `scale` (the
// place in degrees, east and north positive, serves pairs with the
// ascendant or the midheaven). False, with x and y 0, for a period that is
// 0 or no number, a missing moment and where the scale has no value.
bool CycleBasisByTime(const TCycleRecord& record, int h, double moment, double phase, double& x,
                      double& y);
bool CycleBasisByBar(const TCycleRecord& record, int h, std::int32_t bar, double phase, double& x,
                     double& y);
bool CycleBasisByMetricTime(const TCycleRecord& record, int h, double moment, double phase,
                            TPlanetary_T& scale, double longitude, double latitude, double& x,
                            double& y);

}  // namespace pendrel
