#include "astro_kernel/chart/chart_computation.h"

#include <cmath>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "astro_kernel/houses/house_cusps.h"
#include "astro_kernel/houses/house_systems.h"
#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/ephemeris/minor_bodies.h"
#include "astro_kernel/houses/mundane_positions.h"
#include "astro_kernel/cycles/planetary_phases.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astro_kernel/ephemeris/theory_dispatcher.h"
#include "astro_kernel/chart/zodiac_rulers.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "foundation/chart/point_formula.h"
#include "foundation/chart/zodiac.h"

namespace pendrel {

namespace {


// Object numbers of the chart.
constexpr int kSun = 0, kMoon = 1, kMars = 4, kSaturn = 6, kPluto = 9;
constexpr int kEclipseBefore = 15, kEclipseAfter = 16, kLunation = 17, kAscendant = 18;
constexpr int kNode = 30, kSouthNode = 31, kWhiteMoon = 32, kBlackMoon = 33, kFigure = 34;
constexpr int kFortune = 35, kCrossOfFate = 36, kProserpina = 37, kEastPoint = 38, kVertex = 39;

// Masses in units of the Sun's: the Earth with the Moon, then Mercury..Pluto.
constexpr double kEarthMoonMass = 3.0359148729469627e-06;
constexpr double kPlanetMasses[8] = {1 / 6023650.0, 1 / 408523.0, 1 / 3098710.0, 1 / 1047.346,
                                     1 / 3498.5,    1 / 22869.0,  1 / 19314.0,   1 / 3000000.0};

// Swiss body numbers and minor-body codes of objects 10..14.
constexpr int kMinorSwissBodies[5] = {kSwissChiron, kSwissCeres, kSwissJuno, kSwissPallas,
                                      kSwissVesta};
// Requested in ascending code order.
constexpr int kMinorCodes[5] = {kMinorCeres, kMinorPallas, kMinorVesta, kMinorJuno, kMinorChiron};

bool g_busy = false;

// Every value the driver receives is stored only when it is a value.
void Set(double& target, double value) {
  if (!IsMissing(value)) target = value;
}

bool Known(double value) { return !IsMissing(value); }

double Mod360(double x) { return FloatModPeriod(x, 360.0); }

void SetFromSwiss(TChartRec& c, int object, const SwissPosition& p) {
  Set(c.GeoLongitude[object], p.geo_longitude);
  Set(c.GeoLatitude[object], p.geo_latitude);
  Set(c.GeoDistance[object], p.geo_distance);
  Set(c.RightAscension[object], p.right_ascension);
  Set(c.Declination[object], p.declination);
  Set(c.HelioLongitude[object], p.helio_longitude);
  Set(c.HelioLatitude[object], p.helio_latitude);
  Set(c.HelioDistance[object], p.helio_distance);
}

// The lunar node of the library (mean or true by the setting) into 30, 31.
void SwissNode(TChartRec& c, double T) {
  SwissPosition p;
  const int body = Calculation().MeanMoonNode == 1 ? kSwissMeanNode : kSwissTrueNode;
  if (SwissBodyPosition(body, T, p) && Known(p.geo_longitude)) {
    c.GeoLongitude[kNode] = p.geo_longitude;
    c.GeoLongitude[kSouthNode] = p.geo_longitude + 180;
  }
}

double WhiteMoonLinear(double T) {
  const double days = (T - DateToCenturies(1800, 1, 1, 0)) * 36525;
  return 36.13333333333 + 0.1408138 * days;
}

void EmptyArrays(TChartRec& c) {
  for (auto* a : {&c.GeoLatitude, &c.RightAscension, &c.GeoDistance, &c.HelioLatitude,
                  &c.HelioDistance, &c.MundanePosition, &c.DailySpeed, &c.Altitude}) {
    a->fill(kMissing);
  }
  for (auto* a : {&c.GeoLongitude, &c.HelioLongitude, &c.SiderealLongitude, &c.DraconicLongitude,
                  &c.DeclinationLongitude, &c.Declination}) {
    a->fill(kMissing);
  }
  c.PhaseValue.fill(static_cast<float>(kMissing));
}

void EmptyStepArrays(TChartRec& c) {
  for (auto* a : {&c.StepGeoLongitude, &c.StepSiderealLongitude, &c.StepDraconicLongitude,
                  &c.StepDeclinationLongitude, &c.StepDeclination}) {
    a->fill(kMissing);
  }
  c.StepPhaseValue.fill(static_cast<float>(kMissing));
}

void SwitchOn(TChartRec& c, int object) {
  if (c.ObjectFlags[object] == 0) c.ObjectFlags[object] = 1;
}

// Objects that other objects are computed from.
void SwitchOnNeeded(TChartRec& c) {
  auto flagged = [&](int i) { return c.ObjectFlags[i] != 0; };
  if (flagged(kFortune)) {
    SwitchOn(c, kAscendant);
    SwitchOn(c, kMoon);
  }
  if (flagged(kCrossOfFate)) {
    SwitchOn(c, kMars);
    SwitchOn(c, kSaturn);
    SwitchOn(c, kAscendant);
  }
  if (flagged(kFigure)) {
    ObjectSet used;
    FormulaObjectSet(FigureFormula(), used);
    for (int i = 0; i < kChartObjectCount; ++i) {
      if (used.Contains(i)) SwitchOn(c, i);
    }
  }
  if (flagged(kNode)) {
    for (int i = kSun; i <= kPluto; ++i) SwitchOn(c, i);
  }
}

// Objects 10..14 from the minor-body stand-in, at the moment's Julian day.
void MinorBodiesFromStandIn(TChartRec& c, double place_latitude, double place_longitude) {
  const double jd = c.Moment * 36525 + 2415020;
  const MinorBodyObserver observer = {0, place_latitude * kDegreesToRadians,
                                      place_longitude * kDegreesToRadians};
  for (int code : kMinorCodes) {
    const int object = MinorBodyObject(code);
    if (object < 0 || c.ObjectFlags[object] == 0) continue;
    MinorBodyResult r;
    // A failed request leaves the result missing; nothing of another body's
    // request can stand in its place.
    if (MinorBodyPosition(code, jd, kMinorGeocentric, observer, r)) {
      Set(c.GeoLongitude[object], r[6] * kRadiansToDegrees);
      Set(c.GeoLatitude[object], r[7] * kRadiansToDegrees);
      Set(c.RightAscension[object], r[4] * kRadiansToDegrees);
      Set(c.Declination[object], r[5] * kRadiansToDegrees);
    }
    if (MinorBodyPosition(code, jd, kMinorHeliocentric, observer, r)) {
      Set(c.HelioLongitude[object], r[6] * kRadiansToDegrees);
      Set(c.HelioLatitude[object], r[7] * kRadiansToDegrees);
    }
  }
}

void MinorBodies(TChartRec& c, double place_latitude, double place_longitude) {
  bool any = false;
  for (int i = 10; i <= 14; ++i) any = any || c.ObjectFlags[i] != 0;
  if (!any) return;
  bool failed = !SwissBinding().loaded;
  if (!failed) {
    for (int i = 10; i <= 14; ++i) {
      if (c.ObjectFlags[i] == 0) continue;
      SwissPosition p;
      if (!SwissBodyPosition(kMinorSwissBodies[i - 10], c.Moment, p) ||
          !Known(p.geo_longitude)) {
        failed = true;
      }
      SetFromSwiss(c, i, p);
    }
  }
  if (failed) MinorBodiesFromStandIn(c, place_latitude, place_longitude);
}

// Centre of mass of the Sun and the planets, seen from the Sun.
void CentreOfMass(TChartRec& c) {
  double m = 1 + kEarthMoonMass;
  for (double mass : kPlanetMasses) m += mass;
  if (!Known(c.GeoLongitude[kSun]) || !Known(c.HelioDistance[kSun])) {
    c.HelioLongitude[kNode] = kMissing;
    return;
  }
  const double earth_longitude = c.GeoLongitude[kSun] + 180;
  double x = kEarthMoonMass * c.HelioDistance[kSun] * CosDeg(earth_longitude);
  double y = kEarthMoonMass * c.HelioDistance[kSun] * SinDeg(earth_longitude);
  for (int body = 2; body <= kPluto; ++body) {
    const double l = c.HelioLongitude[body], r = c.HelioDistance[body];
    if (!Known(l) || !Known(r)) {
      c.HelioLongitude[kNode] = kMissing;
      return;
    }
    x += kPlanetMasses[body - 2] * r * CosDeg(l);
    y += kPlanetMasses[body - 2] * r * SinDeg(l);
  }
  c.HelioLongitude[kNode] = ArcTanFull(y / m, x / m) * kRadiansToDegrees;
}

// A result of an arc function that failed (NaN) is no value.
double Checked(double value) { return std::isfinite(value) ? value : kMissing; }

void RunPositions(TChartRec& c) {
  const CalculationSettings& settings = Calculation();
  const double T = c.Moment;
  const double place_latitude = ChartLatitude(c.BirthData);
  const double place_longitude = ChartLongitude(c.BirthData);
  const bool swiss = SwissBinding().loaded;
  const int swiss_mode = settings.UseSwissEphemStatus;

  c.EclipseMoment1 = kMissing;
  c.EclipseMoment2 = kMissing;
  const ObjectFlags caller_flags = c.ObjectFlags;
  EmptyArrays(c);
  SwitchOnNeeded(c);
  auto flagged = [&](int i) { return c.ObjectFlags[i] != 0; };

  // The Sun, always.
  {
    double helio_longitude, helio_latitude, longitude, latitude, distance, ra, dec;
    SunPosition(T, helio_longitude, helio_latitude, longitude, latitude, distance, ra, dec);
    Set(c.GeoLongitude[kSun], longitude);
    Set(c.GeoLatitude[kSun], latitude);
    Set(c.RightAscension[kSun], ra);
    Set(c.Declination[kSun], dec);
    Set(c.HelioLatitude[kSun], helio_latitude);
    Set(c.HelioDistance[kSun], distance);
    c.GeoDistance[kSun] = c.HelioDistance[kSun];
    if (Known(c.GeoLongitude[kSun])) c.HelioLongitude[kSun] = Mod360(c.GeoLongitude[kSun] + 180);
  }
  // The Moon, always, with its node and mean apogee.
  {
    double longitude, latitude, distance, black_moon, node, ra, dec;
    MoonPosition(T, longitude, latitude, distance, black_moon, node, ra, dec);
    Set(c.GeoLongitude[kMoon], longitude);
    Set(c.GeoLatitude[kMoon], latitude);
    Set(c.GeoDistance[kMoon], distance);
    Set(c.RightAscension[kMoon], ra);
    Set(c.Declination[kMoon], dec);
    Set(c.GeoLongitude[kNode], node);
    Set(c.GeoLongitude[kBlackMoon], black_moon);
    if (Known(c.GeoLongitude[kBlackMoon])) c.GeoLongitude[kWhiteMoon] = c.GeoLongitude[kBlackMoon] + 180;
  }
  // The lunar node: mean node of J2000 (Meeus, Astronomical Algorithms,
  // ch. 47), with the main term of the true node unless the mean is asked.
  {
    const double t = T - 1.0000000127;
    double node = 125.044555 - 1934.1361849 * t + 0.0020762 * t * t + t * t * t / 467410 -
                  t * t * t * t / 60616000;
    if (settings.MeanMoonNode != 1) {
      const double te = ProgramDispatcher().EphemerisMoment(T);
      const double D = 350.737486 + 445267.1142 * te - 0.001436 * te * te + 0.0000019 * te * te * te;
      const double F = 11.250889 + 483202.0251 * te - 0.003211 * te * te - 0.0000003 * te * te * te;
      node -= 1.6 * SinDeg(2 * D - 2 * F);
    }
    c.GeoLongitude[kNode] = node;
    c.GeoLongitude[kSouthNode] = node + 180;
  }
  if (swiss_mode != 2 && swiss && (flagged(kNode) || flagged(kSouthNode))) SwissNode(c, T);
  if (settings.AlgorithmCalculateWhiteMoon == 1 && flagged(kWhiteMoon)) {
    c.GeoLongitude[kWhiteMoon] = WhiteMoonLinear(T);
  }

  if (swiss_mode == 2 && swiss) {
    for (int body = kSun; body <= kPluto; ++body) {
      if (!flagged(body)) continue;
      SwissPosition p;
      if (SwissBodyPosition(body, T, p)) SetFromSwiss(c, body, p);
    }
    if (flagged(kNode) || flagged(kSouthNode)) SwissNode(c, T);
    if (flagged(kWhiteMoon) || flagged(kBlackMoon)) {
      SwissPosition p;
      if (SwissBodyPosition(kSwissMeanApogee, T, p) && Known(p.geo_longitude)) {
        c.GeoLongitude[kBlackMoon] = p.geo_longitude;
        c.GeoLongitude[kWhiteMoon] = p.geo_longitude + 180;
        if (settings.AlgorithmCalculateWhiteMoon == 1) c.GeoLongitude[kWhiteMoon] = WhiteMoonLinear(T);
      }
    }
  } else {
    for (int body = 2; body <= kPluto; ++body) {
      if (!flagged(body)) continue;
      double hl, hb, hr, gl, gb, gr, ra, dec, dl, db;
      Vector3 helio_vector, geo_vector;
      if (!PlanetPosition(body, T, hl, hb, hr, gl, gb, gr, helio_vector, geo_vector, ra, dec, dl, db)) {
        continue;
      }
      Set(c.HelioLongitude[body], hl);
      Set(c.HelioLatitude[body], hb);
      Set(c.HelioDistance[body], hr);
      Set(c.GeoLongitude[body], gl);
      Set(c.GeoLatitude[body], gb);
      Set(c.GeoDistance[body], gr);
      Set(c.RightAscension[body], ra);
      Set(c.Declination[body], dec);
    }
  }
  // Pluto's series serve 1897..2050 (both ends included); outside, the
  // library when it is asked for that.
  if (flagged(kPluto) && swiss && swiss_mode == 1 &&
      (T < DateToCenturies(1897, 1, 1, 0) || T > DateToCenturies(2050, 1, 1, 0))) {
    SwissPosition p;
    if (SwissBodyPosition(kPluto, T, p)) SetFromSwiss(c, kPluto, p);
  }

  // Topocentric places.
  if (settings.ParalaksDetect != 0) {
    for (int i = 0; i < kChartBodyCount; ++i) {
      if (flagged(i) && Known(c.GeoLongitude[i]) && Known(c.GeoLatitude[i]) &&
          Known(c.GeoDistance[i])) {
        TopocentricCorrection(c.GeoLongitude[i], c.GeoLatitude[i], place_latitude, place_longitude,
                              T, c.GeoDistance[i]);
      }
    }
  }
  c.TopoMoonLongitude = kMissing;
  c.TopoMoonLatitude = kMissing;
  if (settings.ParalaksDetect != 0 && flagged(kMoon)) {
    c.TopoMoonLongitude = c.GeoLongitude[kMoon];
    c.TopoMoonLatitude = c.GeoLatitude[kMoon];
  } else if ((settings.ParalaksDetect != 0 || flagged(kMoon)) && Known(c.GeoLongitude[kMoon]) &&
             Known(c.GeoLatitude[kMoon])) {
    // With the topocentric setting on, an unflagged Moon was left
    // geocentric above: its copies are corrected here as well.
    double longitude = c.GeoLongitude[kMoon], latitude = c.GeoLatitude[kMoon];
    TopocentricCorrection(longitude, latitude, place_latitude, place_longitude, T,
                          c.GeoDistance[kMoon]);
    c.TopoMoonLongitude = longitude;
    c.TopoMoonLatitude = latitude;
  }

  if (flagged(kProserpina)) Set(c.GeoLongitude[kProserpina], ProserpinaLongitude(T));

  // Houses.
  bool houses = flagged(kFortune) || flagged(kCrossOfFate);
  for (int i = 18; i <= 29; ++i) houses = houses || flagged(i);
  if (houses) {
    HouseCuspArray cusps;
    cusps.fill(kMissing);
    HouseCusps(cusps, place_latitude, place_longitude, T, c.GeoLongitude[kSun]);
    for (int i = 1; i <= 12; ++i) {
      if (Known(cusps[i - 1])) c.GeoLongitude[17 + i] = Mod360(cusps[i - 1]);
    }
  }
  // Part of Fortune and Cross of Fate, by day or by night.
  {
    const double asc = c.GeoLongitude[kAscendant];
    const int rule = settings.ParsUseDayNight;
    const bool day = rule == 0 || (rule == 1 && SunAboveHorizon(c));
    if ((rule == 0 || rule == 1) && Known(asc)) {
      const double sun = c.GeoLongitude[kSun], moon = c.GeoLongitude[kMoon];
      const double mars = c.GeoLongitude[kMars], saturn = c.GeoLongitude[kSaturn];
      if (flagged(kFortune) && Known(sun) && Known(moon)) {
        c.GeoLongitude[kFortune] = day ? asc + moon - sun : asc - moon + sun;
      }
      if (flagged(kCrossOfFate) && Known(mars) && Known(saturn)) {
        c.GeoLongitude[kCrossOfFate] = day ? asc + mars - saturn : asc - mars + saturn;
      }
    }
  }
  const double ramc = LocalSiderealTime(T, place_longitude) * 15;
  const double obliquity = TrueObliquity(T);
  if (flagged(kEastPoint)) {
    c.GeoLongitude[kEastPoint] = EastPointLongitude(ramc, obliquity);
  }
  if (flagged(kVertex)) {
    // Near the equator the cotangent of the latitude is left out.
    double x = SinDeg(ramc) * CosDeg(obliquity);
    if (std::fabs(place_latitude) >= 0.1) {
      x -= SinDeg(obliquity) * CosDeg(place_latitude) / SinDeg(place_latitude);
    }
    c.GeoLongitude[kVertex] = ArcTanFull(-CosDeg(ramc), x) * kRadiansToDegrees;
  }
  if (flagged(kLunation)) {
    double moment = 0;
    Set(c.GeoLongitude[kLunation], LunationPoint(T, moment));
  }
  if (flagged(kEclipseBefore) || flagged(kEclipseAfter)) {
    const EclipseResult r = EclipsePoints(T, place_latitude, place_longitude);
    Set(c.GeoLongitude[kEclipseBefore], r.point1);
    Set(c.GeoLongitude[kEclipseAfter], r.point2);
    c.EclipseMoment1 = r.moment1;
    c.EclipseMoment2 = r.moment2;
  }
  MinorBodies(c, place_latitude, place_longitude);

  for (int i = 0; i < kChartObjectCount; ++i) {
    if (i != kFigure && flagged(i) && Known(c.GeoLongitude[i])) {
      c.GeoLongitude[i] = Mod360(c.GeoLongitude[i]);
    }
  }
  // Heliocentric cusps: none, equal signs, or the geocentric cusps.
  for (int i = 18; i <= 29; ++i) {
    switch (settings.HelioCusps) {
      case 1: c.HelioLongitude[i] = (i - 18) * 30.0; break;
      case 2: c.HelioLongitude[i] = c.GeoLongitude[i]; break;
      default: c.HelioLongitude[i] = kMissing; break;
    }
  }

  c.ObjectFlags = caller_flags;

  CentreOfMass(c);
  if (flagged(kFigure)) {
    c.GeoLongitude[kFigure] = EvaluateObjectFormula(FigureFormula(), c.GeoLongitude, T);
    c.HelioLongitude[kFigure] = EvaluateObjectFormula(FigureFormula(), c.HelioLongitude, T);
  }
  // Sidereal (not reduced to 0..360) and draconic longitudes.
  const double ayanamsa = Ayanamsa(T);
  c.SiderealOffset = Known(ayanamsa) ? -ayanamsa : kMissing;
  const double node = c.GeoLongitude[kNode];
  for (int i = 0; i < kChartObjectCount; ++i) {
    const double l = c.GeoLongitude[i];
    c.SiderealLongitude[i] = Known(l) && Known(c.SiderealOffset) ? l + c.SiderealOffset : kMissing;
    c.DraconicLongitude[i] = Known(l) && Known(node) ? Mod360(l - node) : kMissing;
  }
  // Height above the horizon.
  for (int i = 0; i < kChartBodyCount; ++i) {
    const double d = c.Declination[i], a = c.RightAscension[i];
    if (!flagged(i) || !Known(c.GeoLongitude[i]) || !Known(d) || !Known(a)) continue;
    const double cosine = SinDeg(d) * SinDeg(place_latitude) +
                          CosDeg(d) * CosDeg(place_latitude) * CosDeg(ramc - a);
    c.Altitude[i] = Checked(90 - std::acos(cosine) * kRadiansToDegrees);
  }
  MundanePositions(c.BirthData, c.RightAscension, c.Declination, c.MundanePosition);
  c.DeclinationLongitude = c.GeoLongitude;
  for (int i = 0; i < kChartBodyCount; ++i) {
    if (flagged(i) && Known(c.GeoLongitude[i]) && Known(c.Declination[i])) {
      c.DeclinationLongitude[i] = DeclinationToLongitude(c.Declination[i], c.RightAscension[i], T);
    }
  }
  // Declinations of the chart points on the ecliptic.
  for (int i : {18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, kFortune, kCrossOfFate, kEastPoint,
                kVertex}) {
    if (!flagged(i) || !Known(c.GeoLongitude[i])) continue;
    c.Declination[i] =
        Checked(std::asin(SinDeg(c.GeoLongitude[i]) * SinDeg(obliquity)) * kRadiansToDegrees);
  }
  ComputePhaseValues(c);
}

// Sets the moment from the birth data (mode 0) or the birth data from the
// moment (mode 1).
void SettleMoment(TChartRec& chart, int mode) {
  if (mode == 0) {
    chart.Moment = ChartUTCenturies(chart.BirthData);
  } else if (mode == 1) {
    SetChartFromCenturies(chart.BirthData, chart.Moment);
  }
}

}  // namespace

bool ChartComputationBusy() { return g_busy; }

void ComputePositions(TChartRec& chart) {
  if (g_busy) return;
  g_busy = true;
  RunPositions(chart);
  g_busy = false;
}

int ComputeChart(TChartRec& chart, int mode) {
  SettleMoment(chart, mode);
  ComputePositions(chart);
  EmptyStepArrays(chart);
  return kChartObjectCount;
}

int ComputeChartWithMotion(TChartRec& chart, int time_mode, int with_motion) {
  if (with_motion == 0) return ComputeChart(chart, time_mode);
  if (with_motion != 1) return 0;
  if (time_mode == 0) chart.Moment = ChartUTCenturies(chart.BirthData);
  const double moment = chart.Moment;
  const TBirthData birth = chart.BirthData;
  chart.Moment = moment + kMotionStep;
  if (time_mode == 1) SetChartFromCenturies(chart.BirthData, chart.Moment);
  ComputePositions(chart);

  const auto later_geo = chart.GeoLongitude;
  const auto later_declination = chart.Declination;
  const auto later_sidereal = chart.SiderealLongitude;
  const auto later_draconic = chart.DraconicLongitude;
  const auto later_declination_longitude = chart.DeclinationLongitude;
  const auto later_phase = chart.PhaseValue;

  chart.Moment = moment;
  chart.BirthData = birth;
  ComputePositions(chart);
  for (int i = 0; i < kChartBodyCount; ++i) {
    const double now = chart.GeoLongitude[i], later = later_geo[i];
    if (chart.ObjectFlags[i] != 0 && Known(now) && Known(later)) {
      chart.DailySpeed[i] = ArcDifference(now, later) / kMotionStep / 36525;
    }
  }
  chart.StepGeoLongitude = later_geo;
  chart.StepDeclination = later_declination;
  chart.StepSiderealLongitude = later_sidereal;
  chart.StepDraconicLongitude = later_draconic;
  chart.StepDeclinationLongitude = later_declination_longitude;
  chart.StepPhaseValue = later_phase;
  return kChartObjectCount;
}

double SunOrMoonLongitude(bool is_moon, double T) {
  double longitude, latitude, distance, ra, dec, a, b;
  if (is_moon) {
    MoonPosition(T, longitude, latitude, distance, a, b, ra, dec);
  } else {
    SunPosition(T, a, b, longitude, latitude, distance, ra, dec);
  }
  return Mod360(longitude);
}

double SunOrMoonDistance(bool is_moon, double T) {
  double longitude, latitude, distance, ra, dec, a, b;
  if (is_moon) {
    MoonPosition(T, longitude, latitude, distance, a, b, ra, dec);
  } else {
    SunPosition(T, a, b, longitude, latitude, distance, ra, dec);
  }
  return distance;
}

double BodyLongitude(int body, double T) {
  double geo_longitude, geo_latitude, helio_longitude, declination, helio_distance, geo_distance;
  BodyPosition(body, T, geo_longitude, geo_latitude, helio_longitude, declination, helio_distance,
               geo_distance);
  return geo_longitude;
}

void BodyPosition(int body, double T, double& geo_longitude, double& geo_latitude,
                  double& helio_longitude, double& declination, double& helio_distance,
                  double& geo_distance) {
  double helio_latitude, ra;
  // The Sun first: the planets are reduced with it.
  SunPosition(T, helio_longitude, helio_latitude, geo_longitude, geo_latitude, helio_distance, ra,
              declination);
  geo_distance = helio_distance;
  if (body == kSun) return;
  if (body == kMoon) {
    double black_moon, node;
    MoonPosition(T, geo_longitude, geo_latitude, geo_distance, black_moon, node, ra, declination);
    helio_longitude = kMissing;
    return;
  }
  double dl, db;
  Vector3 helio_vector, geo_vector;
  if (!PlanetPosition(body, T, helio_longitude, helio_latitude, helio_distance, geo_longitude,
                      geo_latitude, geo_distance, helio_vector, geo_vector, ra, declination, dl,
                      db)) {
    geo_longitude = geo_latitude = helio_longitude = declination = helio_distance = geo_distance =
        kMissing;
  }
}

}  // namespace pendrel
