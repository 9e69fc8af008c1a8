/*
 * Turns a point on a cycle's axis into the cosine and sine of one harmonic's angle. Each entry
 * point rejects unusable input, expresses the point as a number of periods from the record's
 * origin in the units of its own axis, and leaves the trigonometry to the shared Basis. None of
 * them looks at Kind or at the stored coefficients, so the caller has to pick the function that
 * fits the record.
 */
#include "events/utilities/cycle_terms.h"

#include <cmath>
#include <numbers>

#include "astro_kernel/time/planetary_time.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// The basis at `units` periods from the origin.
bool Basis(double units, int h, double phase, double& x, double& y) {
  x = 0;
  y = 0;
  // Whole turns are dropped before the harmonic multiplies, so that a
  // point far from the origin keeps its precision.
  const double turns = units - std::floor(units);
  // With units 2.25, h 3 and phase 30 the turns are 0.25 and the angle is 300 degrees. Units of
  // -0.25 give turns of 0.75, since floor rounds down.
  const double degrees = std::fmod(360.0 * turns * h + phase, 360.0);
  // A NaN or infinity from any operand ends up here, while x and y are still 0.
  if (!std::isfinite(degrees)) return false;
  const double radians = degrees * std::numbers::pi / 180.0;
  x = std::cos(radians);
  y = std::sin(radians);
  return true;
}

bool UsablePeriod(double period) {
  return std::isfinite(period) && period != 0;
}

}  // namespace

void CycleRecordClear(TCycleRecord& record) {
  record.Harmonics.fill(TCycleHarmonic{});
}

bool CycleBasisByTime(const TCycleRecord& record, int h, double moment, double phase, double& x,
                      double& y) {
  x = y = 0;
  if (!UsablePeriod(record.Period) || IsMissing(moment)) return false;
  // Moment and origin are centuries but the period is days, so the period is converted before
  // dividing.
  return Basis((moment - record.Origin) / (record.Period * DayInCenturies), h, phase, x, y);
}

bool CycleBasisByBar(const TCycleRecord& record, int h, std::int32_t bar, double phase, double& x,
                     double& y) {
  x = y = 0;
  if (!UsablePeriod(record.Period)) return false;
  return Basis((bar - record.Origin) / record.Period, h, phase, x, y);
}

bool CycleBasisByMetricTime(const TCycleRecord& record, int h, double moment, double phase,
                            TPlanetary_T& scale, double longitude, double latitude, double& x,
                            double& y) {
  x = y = 0;
  if (!UsablePeriod(record.Period) || IsMissing(moment)) return false;
  const double value = scale.PlanetaryTime(record.ObjectA, record.ObjectB, longitude, latitude,
                                           moment, record.Coordinate);
  // Tested before the division, which would turn the missing marker into an ordinary looking
  // angle.
  if (IsMissing(value)) return false;
  return Basis((value - record.Origin) / record.Period, h, phase, x, y);
}

}  // namespace pendrel
