// One bar's sky from the fast ephemeris: three records and closed-form
// interpolation, no chart computation.
#include <array>
#include <cmath>

#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/houses/house_cusps.h"
#include "astro_kernel/houses/house_systems.h"
#include "astro_kernel/houses/mundane_positions.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/point_formula.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"

namespace pendrel {
namespace {

bool Known(double v) {
  return !IsMissing(v);
}

void ClearPositions(TElementRecord& bar) {
  bar.Longitudes.fill(DoubleToReal6OrMissing(kMissing));
  for (auto& values : bar.Arrays) values.fill(static_cast<float>(kMissing));
}

// The three records around the bar and their moments.
struct Neighbours {
  const TFastEphemerisRecord& r0;
  const TFastEphemerisRecord& r1;
  const TFastEphemerisRecord& r2;

  // An angle on the parabola through the three records; missing unless all
  // three hold it.
  double Angle(double a0, double a1, double a2, double t) const {
    if (!Known(a0) || !Known(a1) || !Known(a2)) return kMissing;
    return InterpolateAngleParabola(a0, a1, a2, r0.Moment, r1.Moment, r2.Moment, t);
  }
  double Plain(double y0, double y1, double y2, double t) const {
    return ParabolaThrough3(y0, y1, y2, r0.Moment, r1.Moment, r2.Moment, t);
  }
};

// Cusps, the equatorial points and the part points of a bar whose bodies
// are in `geo`.
void FillHouses(TElementRecord& bar, std::array<double, kChartObjectCount>& geo, double t,
                double latitude, double longitude) {
  HouseCuspArray cusps;
  cusps.fill(kMissing);
  HouseCusps(cusps, latitude, longitude, t, geo[kObjSun]);
  const double asc = cusps[0];
  if (!Known(asc)) return;
  for (int k = 0; k < 12; ++k) {
    if (Known(cusps[static_cast<std::size_t>(k)]))
      geo[static_cast<std::size_t>(kObjCusp1 + k)] =
          FloatMod(360, cusps[static_cast<std::size_t>(k)]);
  }

  const double ramc = LocalSiderealTime(t, longitude) * 15;
  geo[kObjEastPoint] = EastPointLongitude(ramc, bar.Obliquity);
  geo[kObjVertex] = VertexLongitude(ramc, bar.Obliquity, latitude);

  const int rule = Calculation().ParsUseDayNight;
  const double sun = geo[kObjSun], moon = geo[kObjMoon];
  const double mars = geo[kObjMars], saturn = geo[kObjSaturn];
  if ((rule == 0 || rule == 1) && Known(sun)) {
    // By day the Sun stands in houses 7..12, more than 180 degrees past the
    // Ascendant.
    const bool day = rule == 0 || FloatMod(360, sun - asc) > 180;
    if (Known(moon)) geo[kObjFortune] = day ? asc + moon - sun : asc - moon + sun;
    if (Known(mars) && Known(saturn))
      geo[kObjCrossOfFate] = day ? asc + mars - saturn : asc - mars + saturn;
  }
}

// The positions in mundo by the kernel's own routine, as a chart of the
// bar's moment and place has them: from each body's geocentric right
// ascension and declination (the chart takes them before any parallax),
// whether or not the bar has houses.
void FillMundane(TElementRecord& bar, const std::array<double, kFastBodies>& longitudes,
                 const std::array<double, kFastBodies>& latitudes, double t, double latitude,
                 double longitude) {
  const ObliquityOfDate obliquity = ObliquityAt(t);
  std::array<double, kChartBodyCount> ra, dec, mundane;
  ra.fill(kMissing);
  dec.fill(kMissing);
  for (std::size_t j = 0; j < kFastBodies; ++j) {
    if (!Known(longitudes[j]) || !Known(latitudes[j])) continue;
    EclipticToEquatorial(obliquity, latitudes[j], longitudes[j], ra[j], dec[j]);
  }
  MundanePositions(t, latitude, longitude, ra, dec, mundane);
  for (std::size_t j = 0; j < kFastBodies; ++j)
    bar.Arrays[kMundaneArray][j] = static_cast<float>(mundane[j]);
}

}  // namespace

bool ReadFastEphemeris(const TCompactEphem& ephem, bool with_houses, bool parallax, double t,
                       double latitude, double longitude, TElementRecord& bar) {
  if (!ephem.Loaded()) return false;
  ClearPositions(bar);
  SetEpochValues(bar, t);

  const double n = ephem.Count();
  const double x = (t - ephem.FirstMoment()) * n / (ephem.LastMoment() - ephem.FirstMoment());
  // The central record needs one record before it and two after it; a
  // moment of 1e10 or NaN fails here as well.
  if (!(x >= 1 && x < n - 2)) return false;
  const auto c = static_cast<std::size_t>(x);
  const auto& records = ephem.Records();
  if (c + 1 >= records.size()) return false;
  const Neighbours at{records[c - 1], records[c], records[c + 1]};
  bar.Obliquity = at.r1.Obliquity;

  std::array<double, kChartObjectCount> geo;
  geo.fill(kMissing);
  // The geocentric places before the parallax, for the positions in mundo.
  std::array<double, kFastBodies> geo_longitudes, geo_latitudes;
  for (std::size_t j = 0; j < kFastBodies; ++j) {
    double values[kFastQuantities];
    for (std::size_t q = 0; q < kFastQuantities; ++q) {
      const double v1 = at.r1.Values[q][j];
      if (!Known(v1)) {
        values[q] = kMissing;
      } else if (q == kFastGeoLongitude || q == kFastHelioLongitude) {
        values[q] = at.Angle(at.r0.Values[q][j], v1, at.r2.Values[q][j], t);
      } else {
        values[q] = at.Plain(at.r0.Values[q][j], v1, at.r2.Values[q][j], t);
      }
    }
    geo_longitudes[j] = values[kFastGeoLongitude];
    geo_latitudes[j] = values[kFastGeoLatitude];
    if (parallax && j <= kObjNeptune && Known(values[kFastGeoLongitude]) &&
        Known(values[kFastGeoLatitude])) {
      TopocentricCorrection(values[kFastGeoLongitude], values[kFastGeoLatitude], latitude,
                            longitude, t, values[kFastGeoDistance]);
    }
    geo[j] = values[kFastGeoLongitude];
    bar.Arrays[kHelioLongitudeArray][j] = static_cast<float>(values[kFastHelioLongitude]);
    bar.Arrays[kLatitudeArray][j] = static_cast<float>(values[kFastGeoLatitude]);
    bar.Arrays[kGeoDistanceArray][j] = static_cast<float>(values[kFastGeoDistance]);
    bar.Arrays[kHelioDistanceArray][j] = static_cast<float>(values[kFastHelioDistance]);
    bar.Arrays[kHelioLatitudeArray][j] = static_cast<float>(values[kFastHelioLatitude]);
  }

  geo[kObjNode] = at.Angle(at.r0.Node, at.r1.Node, at.r2.Node, t);
  if (Known(geo[kObjNode])) geo[kObjSouthNode] = FloatMod(360, geo[kObjNode] + 180);
  // The Moon's mean perigee (Meeus, Astronomical Formulae for Calculators,
  // ch. 30, T from 1900) and the apogee opposite it.
  geo[kObjBlackMoon] = FloatMod(360, 334.329555 + 4069.03503 * t + 180);
  geo[kObjWhiteMoon] = FloatMod(360, geo[kObjBlackMoon] + 180);

  if (with_houses) FillHouses(bar, geo, t, latitude, longitude);
  FillMundane(bar, geo_longitudes, geo_latitudes, t, latitude, longitude);
  geo[kObjFigure] = EvaluateObjectFormula(FigureFormula(), geo, t);

  for (std::size_t k = 0; k < kChartObjectCount; ++k)
    bar.Longitudes[k] = DoubleToReal6OrMissing(geo[k]);
  return true;
}

}  // namespace pendrel
