/*
 * Answers questions about one body by running the chart computation on the shared scratch chart
 * with only that body flagged. The public functions check the body number first, so a bad one
 * returns the missing value without touching the chart. They then call ComputeScratch and read
 * their result from the record before another call overwrites it.
 */
#include "astro_kernel/chart/body_at_time.h"

#include "astro_kernel/chart/chart_computation.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/chart_values.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/packed_dms.h"

namespace pendrel {
namespace {

// The scratch chart computed for the one body, or null when the computation
// was refused.
const TChartRec* ComputeScratch(int body, double moment, double latitude, double longitude) {
  TChartRec& chart = ProgramCharts()[kScratchChart];
  // Flags left by the previous call would have their objects computed again.
  chart.ObjectFlags.fill(0);
  if (body >= 0 && body < kChartObjectCount) chart.ObjectFlags[static_cast<std::size_t>(body)] = 1;
  chart.Moment = moment;
  chart.BirthData.Latitude = DecimalToPackedDMS(latitude);
  chart.BirthData.Longitude = DecimalToPackedDMS(longitude);
  chart.BirthData.TimeZone = 0;
  // Mode 1 takes Moment as given and derives the birth data from it; the place must already be
  // stored, since the computation reads it there. Zero means another computation is running.
  if (ComputeChart(chart, 1) == 0) return nullptr;
  return &chart;
}

bool ValidBody(int body) {
  return body >= 0 && body < kChartObjectCount;
}

}  // namespace

void ObjectPositionAtTime(int body, double moment, double latitude, double longitude,
                          double& body_longitude, double& body_latitude) {
  // Set before the checks, so every early return leaves both outputs missing.
  body_longitude = kMissing;
  body_latitude = kMissing;
  if (!ValidBody(body)) return;
  const TChartRec* chart = ComputeScratch(body, moment, latitude, longitude);
  if (chart == nullptr) return;
  const auto i = static_cast<std::size_t>(body);
  body_longitude = chart->GeoLongitude[i];
  // Latitudes exist only for the bodies; for cusps and other points the output stays missing.
  if (body < kChartBodyCount) body_latitude = chart->GeoLatitude[i];
}

double ObjectValueAtTime(int body, int kind, double moment, double latitude, double longitude) {
  if (!ValidBody(body)) return kMissing;
  const TChartRec* chart = ComputeScratch(body, moment, latitude, longitude);
  return chart == nullptr ? kMissing : ChartValue(*chart, kind, body);
}

double SiderealLongitudeAtTime(int body, double moment, double latitude, double longitude) {
  if (!ValidBody(body)) return kMissing;
  const TChartRec* chart = ComputeScratch(body, moment, latitude, longitude);
  return chart == nullptr ? kMissing : chart->SiderealLongitude[static_cast<std::size_t>(body)];
}

}  // namespace pendrel
