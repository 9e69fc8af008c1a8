#include "astro_kernel/chart/chart_computation.h"

#include <array>
#include <cmath>
#include <span>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/zodiac_rulers.h"
#include "astro_kernel/cycles/lunations.h"
#include "astro_kernel/cycles/planetary_phases.h"
#include "astro_kernel/ephemeris/minor_bodies.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astro_kernel/ephemeris/theory_dispatcher.h"
#include "astro_kernel/houses/house_cusps.h"
#include "astro_kernel/houses/house_systems.h"
#include "astro_kernel/houses/mundane_positions.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "foundation/chart/point_formula.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// Masses in units of the Sun's: the Earth with the Moon, then Mercury..Pluto.
constexpr double kEarthMoonMass = 3.0359148729469627e-06;
constexpr double kPlanetMasses[8] = {1 / 6023650.0, 1 / 408523.0, 1 / 3098710.0, 1 / 1047.346,
                                     1 / 3498.5,    1 / 22869.0,  1 / 19314.0,   1 / 3000000.0};

// Swiss body numbers of the minor bodies Chiron .. Vesta, and their codes of
// the minor-body stand-in (requested in ascending code order).
constexpr int kMinorSwissBodies[5] = {kSwissChiron, kSwissCeres, kSwissJuno, kSwissPallas,
                                      kSwissVesta};
constexpr int kMinorCodes[5] = {kMinorCeres, kMinorPallas, kMinorVesta, kMinorJuno, kMinorChiron};

bool g_busy = false;

// Every value the driver receives is stored only when it is a value.
void Set(double& target, double value) {
  if (!IsMissing(value)) target = value;
}

bool Known(double value) {
  return !IsMissing(value);
}

// FloatModPeriod(x, 360): the scaled angle inside the circle is its own
// remainder there (the whole part and the fraction add up to it exactly), so
// the common case skips the division.
double Mod360(double x) {
  const double scaled = x * 360 / 360.0;
  if (scaled > 0 && scaled < 360) return scaled * 360.0 / 360;
  return FloatModPeriod(x, 360.0);
}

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

// The lunar node of the library (mean or true by the setting), north and south.
void SwissNode(TChartRec& c, double T) {
  SwissPosition p;
  const int body = Calculation().MeanMoonNode == 1 ? kSwissMeanNode : kSwissTrueNode;
  if (SwissBodyPosition(body, T, p) && Known(p.geo_longitude)) {
    c.GeoLongitude[kObjNode] = p.geo_longitude;
    c.GeoLongitude[kObjSouthNode] = p.geo_longitude + 180;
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
  if (flagged(kObjFortune)) {
    SwitchOn(c, kObjAscendant);
    SwitchOn(c, kObjMoon);
  }
  if (flagged(kObjCrossOfFate)) {
    SwitchOn(c, kObjMars);
    SwitchOn(c, kObjSaturn);
    SwitchOn(c, kObjAscendant);
  }
  if (flagged(kObjFigure)) {
    ObjectSet used;
    FormulaObjectSet(FigureFormula(), used);
    for (int i = 0; i < kChartObjectCount; ++i) {
      if (used.Contains(i)) SwitchOn(c, i);
    }
  }
  if (flagged(kObjNode)) {
    for (int i = kObjSun; i <= kObjPluto; ++i) SwitchOn(c, i);
  }
}

// The minor bodies from the stand-in, at the moment's Julian day.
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
  for (int i = kObjChiron; i <= kObjVesta; ++i) any = any || c.ObjectFlags[i] != 0;
  if (!any) return;
  bool failed = !SwissBinding().loaded;
  if (!failed) {
    std::array<int, 5> objects{}, bodies{};
    std::size_t n = 0;
    for (int i = kObjChiron; i <= kObjVesta; ++i) {
      if (c.ObjectFlags[i] == 0) continue;
      objects[n] = i;
      bodies[n++] = kMinorSwissBodies[i - kObjChiron];
    }
    std::array<SwissPosition, 5> positions;
    std::array<bool, 5> found{};
    SwissBodyPositions(std::span(bodies).first(n), c.Moment, positions, found);
    for (std::size_t k = 0; k < n; ++k) {
      if (!found[k] || !Known(positions[k].geo_longitude)) failed = true;
      SetFromSwiss(c, objects[k], positions[k]);
    }
  }
  if (failed) MinorBodiesFromStandIn(c, place_latitude, place_longitude);
}

// Centre of mass of the Sun and the planets, seen from the Sun.
void CentreOfMass(TChartRec& c) {
  double m = 1 + kEarthMoonMass;
  for (double mass : kPlanetMasses) m += mass;
  if (!Known(c.GeoLongitude[kObjSun]) || !Known(c.HelioDistance[kObjSun])) {
    c.HelioLongitude[kObjNode] = kMissing;
    return;
  }
  const double earth_longitude = c.GeoLongitude[kObjSun] + 180;
  double sine, cosine;
  SinCosDeg(earth_longitude, sine, cosine);
  double x = kEarthMoonMass * c.HelioDistance[kObjSun] * cosine;
  double y = kEarthMoonMass * c.HelioDistance[kObjSun] * sine;
  for (int body = kObjMercury; body <= kObjPluto; ++body) {
    const double l = c.HelioLongitude[body], r = c.HelioDistance[body];
    if (!Known(l) || !Known(r)) {
      c.HelioLongitude[kObjNode] = kMissing;
      return;
    }
    SinCosDeg(l, sine, cosine);
    x += kPlanetMasses[body - kObjMercury] * r * cosine;
    y += kPlanetMasses[body - kObjMercury] * r * sine;
  }
  c.HelioLongitude[kObjNode] = ArcTanFull(y / m, x / m) * kRadiansToDegrees;
}

// A result of an arc function that failed (NaN) is no value.
double Checked(double value) {
  return std::isfinite(value) ? value : kMissing;
}

// What every stage of the driver reads: the moment, the place and the
// settings of this run, with the angles of the moment and the place that
// several stages take sines and cosines of.
struct Sky {
  const CalculationSettings& settings;
  double T;
  double place_latitude;
  double place_longitude;
  bool swiss;      // the Swiss Ephemeris is loaded
  int swiss_mode;  // UseSwissEphemStatus: 2 takes the bodies 0..9 from it
  double ramc;     // right ascension of the meridian
  ObliquityOfDate obliquity;
  TopocentricFrame place;  // the place's latitude, the RAMC and the obliquity
};

Sky SkyOf(const TChartRec& c) {
  const CalculationSettings& settings = Calculation();
  const double T = c.Moment;
  const double place_latitude = ChartLatitude(c.BirthData);
  const double place_longitude = ChartLongitude(c.BirthData);
  const double ramc = LocalSiderealTime(T, place_longitude) * 15;
  const ObliquityOfDate obliquity = ObliquityAt(T);
  TopocentricFrame place;
  SinCosDeg(place_latitude, place.sin_latitude, place.cos_latitude);
  SinCosDeg(ramc, place.sin_ramc, place.cos_ramc);
  place.sin_obliquity = obliquity.sine;
  place.cos_obliquity = obliquity.cosine;
  return {settings,
          T,
          place_latitude,
          place_longitude,
          SwissBinding().loaded,
          settings.UseSwissEphemStatus,
          ramc,
          obliquity,
          place};
}

bool Flagged(const TChartRec& c, int object) {
  return c.ObjectFlags[object] != 0;
}

// The Sun and the Moon, always, with the Moon's mean apogee (the Black Moon)
// and the White Moon opposite it or on its own linear motion.
void SunAndMoon(TChartRec& c, const Sky& sky) {
  {
    double helio_longitude, helio_latitude, longitude, latitude, distance, ra, dec;
    SunPosition(sky.T, helio_longitude, helio_latitude, longitude, latitude, distance, ra, dec);
    Set(c.GeoLongitude[kObjSun], longitude);
    Set(c.GeoLatitude[kObjSun], latitude);
    Set(c.RightAscension[kObjSun], ra);
    Set(c.Declination[kObjSun], dec);
    Set(c.HelioLatitude[kObjSun], helio_latitude);
    Set(c.HelioDistance[kObjSun], distance);
    c.GeoDistance[kObjSun] = c.HelioDistance[kObjSun];
    if (Known(c.GeoLongitude[kObjSun])) {
      c.HelioLongitude[kObjSun] = Mod360(c.GeoLongitude[kObjSun] + 180);
    }
  }
  double longitude, latitude, distance, black_moon, node, ra, dec;
  // The node of the lunar theory is not used: LunarNode has the one formula.
  MoonPosition(sky.T, longitude, latitude, distance, black_moon, node, ra, dec);
  Set(c.GeoLongitude[kObjMoon], longitude);
  Set(c.GeoLatitude[kObjMoon], latitude);
  Set(c.GeoDistance[kObjMoon], distance);
  Set(c.RightAscension[kObjMoon], ra);
  Set(c.Declination[kObjMoon], dec);
  Set(c.GeoLongitude[kObjBlackMoon], black_moon);
  if (Known(c.GeoLongitude[kObjBlackMoon])) {
    c.GeoLongitude[kObjWhiteMoon] = c.GeoLongitude[kObjBlackMoon] + 180;
  }
  if (sky.settings.AlgorithmCalculateWhiteMoon == 1 && Flagged(c, kObjWhiteMoon)) {
    c.GeoLongitude[kObjWhiteMoon] = WhiteMoonLinear(sky.T);
  }
}

// The lunar node: mean node of J2000 (Meeus, Astronomical Algorithms,
// ch. 47), with the main term of the true node unless the mean is asked; the
// library's node in its place when it is loaded and the node is flagged.
void LunarNode(TChartRec& c, const Sky& sky) {
  const double T = sky.T;
  const double t = T - 1.0000000127;
  double node = 125.044555 - 1934.1361849 * t + 0.0020762 * t * t + t * t * t / 467410 -
                t * t * t * t / 60616000;
  if (sky.settings.MeanMoonNode != 1) {
    const double te = ProgramDispatcher().EphemerisMoment(T);
    const double D = 350.737486 + 445267.1142 * te - 0.001436 * te * te + 0.0000019 * te * te * te;
    const double F = 11.250889 + 483202.0251 * te - 0.003211 * te * te - 0.0000003 * te * te * te;
    node -= 1.6 * SinDeg(2 * D - 2 * F);
  }
  c.GeoLongitude[kObjNode] = node;
  c.GeoLongitude[kObjSouthNode] = node + 180;
  if (sky.swiss && (Flagged(c, kObjNode) || Flagged(c, kObjSouthNode))) SwissNode(c, T);
}

// The flagged bodies Sun..Pluto from the library (UseSwissEphemStatus 2),
// with its mean apogee; otherwise the planets from the built-in series.
// Pluto's series serve 1897..2050 (both ends included); outside, the library
// when it is asked for that (UseSwissEphemStatus 1).
void Planets(TChartRec& c, const Sky& sky) {
  const double T = sky.T;
  if (sky.swiss_mode == 2 && sky.swiss) {
    std::array<int, 10> bodies{};
    std::size_t n = 0;
    for (int body = kObjSun; body <= kObjPluto; ++body) {
      if (Flagged(c, body)) bodies[n++] = body;
    }
    std::array<SwissPosition, 10> positions;
    std::array<bool, 10> found{};
    SwissBodyPositions(std::span(bodies).first(n), T, positions, found);
    for (std::size_t k = 0; k < n; ++k) {
      if (found[k]) SetFromSwiss(c, bodies[k], positions[k]);
    }
    if (Flagged(c, kObjWhiteMoon) || Flagged(c, kObjBlackMoon)) {
      SwissPosition p;
      if (SwissBodyPosition(kSwissMeanApogee, T, p) && Known(p.geo_longitude)) {
        c.GeoLongitude[kObjBlackMoon] = p.geo_longitude;
        c.GeoLongitude[kObjWhiteMoon] = p.geo_longitude + 180;
        if (sky.settings.AlgorithmCalculateWhiteMoon == 1) {
          c.GeoLongitude[kObjWhiteMoon] = WhiteMoonLinear(T);
        }
      }
    }
  } else {
    for (int body = kObjMercury; body <= kObjPluto; ++body) {
      if (!Flagged(c, body)) continue;
      PlanetPlace p;
      if (!PlanetPlaceAt(body, T, p)) continue;
      Set(c.HelioLongitude[body], p.helio_longitude);
      Set(c.HelioLatitude[body], p.helio_latitude);
      Set(c.HelioDistance[body], p.helio_distance);
      Set(c.GeoLongitude[body], p.geo_longitude);
      Set(c.GeoLatitude[body], p.geo_latitude);
      Set(c.GeoDistance[body], p.geo_distance);
      Set(c.RightAscension[body], p.right_ascension);
      Set(c.Declination[body], p.declination);
    }
  }
  if (Flagged(c, kObjPluto) && sky.swiss && sky.swiss_mode == 1 &&
      (T < DateToCenturies(1897, 1, 1, 0) || T > DateToCenturies(2050, 1, 1, 0))) {
    SwissPosition p;
    if (SwissBodyPosition(kObjPluto, T, p)) SetFromSwiss(c, kObjPluto, p);
  }
}

// Topocentric places of the flagged bodies when the setting asks for them,
// and the topocentric Moon in its own fields either way.
void Topocentric(TChartRec& c, const Sky& sky) {
  const bool topocentric = sky.settings.ParalaksDetect != 0;
  if (topocentric) {
    for (int i = 0; i < kChartBodyCount; ++i) {
      if (Flagged(c, i) && Known(c.GeoLongitude[i]) && Known(c.GeoLatitude[i]) &&
          Known(c.GeoDistance[i])) {
        TopocentricCorrection(sky.place, c.GeoLongitude[i], c.GeoLatitude[i], c.GeoDistance[i]);
      }
    }
  }
  c.TopoMoonLongitude = kMissing;
  c.TopoMoonLatitude = kMissing;
  if (topocentric && Flagged(c, kObjMoon)) {
    c.TopoMoonLongitude = c.GeoLongitude[kObjMoon];
    c.TopoMoonLatitude = c.GeoLatitude[kObjMoon];
  } else if ((topocentric || Flagged(c, kObjMoon)) && Known(c.GeoLongitude[kObjMoon]) &&
             Known(c.GeoLatitude[kObjMoon])) {
    // With the topocentric setting on, an unflagged Moon was left
    // geocentric above: its copies are corrected here as well.
    double longitude = c.GeoLongitude[kObjMoon], latitude = c.GeoLatitude[kObjMoon];
    TopocentricCorrection(sky.place, longitude, latitude, c.GeoDistance[kObjMoon]);
    c.TopoMoonLongitude = longitude;
    c.TopoMoonLatitude = latitude;
  }
}

// The twelve cusps, when a cusp or a point built on the Ascendant is flagged.
void Houses(TChartRec& c, const Sky& sky) {
  bool houses = Flagged(c, kObjFortune) || Flagged(c, kObjCrossOfFate);
  for (int i = kObjCusp1; i <= kObjCusp12; ++i) houses = houses || Flagged(c, i);
  if (!houses) return;
  HouseCuspArray cusps;
  cusps.fill(kMissing);
  HouseCusps(cusps, sky.place_latitude, sky.place_longitude, sky.T, c.GeoLongitude[kObjSun]);
  for (int house = 0; house < 12; ++house) {
    if (Known(cusps[house])) c.GeoLongitude[kObjCusp1 + house] = Mod360(cusps[house]);
  }
}

// Points of the chart: Part of Fortune and Cross of Fate (by day or by
// night), East Point, Vertex, the last new moon and Proserpina.
void Points(TChartRec& c, const Sky& sky) {
  const double asc = c.GeoLongitude[kObjAscendant];
  const int rule = sky.settings.ParsUseDayNight;
  const bool day = rule == 0 || (rule == 1 && SunAboveHorizon(c));
  if ((rule == 0 || rule == 1) && Known(asc)) {
    const double sun = c.GeoLongitude[kObjSun], moon = c.GeoLongitude[kObjMoon];
    const double mars = c.GeoLongitude[kObjMars], saturn = c.GeoLongitude[kObjSaturn];
    if (Flagged(c, kObjFortune) && Known(sun) && Known(moon)) {
      c.GeoLongitude[kObjFortune] = day ? asc + moon - sun : asc - moon + sun;
    }
    if (Flagged(c, kObjCrossOfFate) && Known(mars) && Known(saturn)) {
      c.GeoLongitude[kObjCrossOfFate] = day ? asc + mars - saturn : asc - mars + saturn;
    }
  }
  if (Flagged(c, kObjEastPoint)) {
    c.GeoLongitude[kObjEastPoint] = EastPointLongitude(sky.ramc, sky.obliquity.degrees);
  }
  if (Flagged(c, kObjVertex)) {
    c.GeoLongitude[kObjVertex] =
        VertexLongitude(sky.ramc, sky.obliquity.degrees, sky.place_latitude);
  }
  if (Flagged(c, kObjLunation)) {
    double moment = 0;
    Set(c.GeoLongitude[kObjLunation], LunationPoint(sky.T, moment));
  }
  if (Flagged(c, kObjProserpina)) Set(c.GeoLongitude[kObjProserpina], ProserpinaLongitude(sky.T));
}

// The solar eclipses before and after the moment, with their moments.
void Eclipses(TChartRec& c, const Sky& sky) {
  if (!Flagged(c, kObjEclipseBefore) && !Flagged(c, kObjEclipseAfter)) return;
  const EclipseResult r = EclipsePoints(sky.T, sky.place_latitude, sky.place_longitude);
  Set(c.GeoLongitude[kObjEclipseBefore], r.point1);
  Set(c.GeoLongitude[kObjEclipseAfter], r.point2);
  c.EclipseMoment1 = r.moment1;
  c.EclipseMoment2 = r.moment2;
}

// Longitudes reduced to 0..360 (the figure's own formula excepted) and the
// heliocentric cusps: none, equal signs, or the geocentric cusps.
void ReduceLongitudes(TChartRec& c, const Sky& sky) {
  for (int i = 0; i < kChartObjectCount; ++i) {
    if (i != kObjFigure && Flagged(c, i) && Known(c.GeoLongitude[i])) {
      c.GeoLongitude[i] = Mod360(c.GeoLongitude[i]);
    }
  }
  for (int i = kObjCusp1; i <= kObjCusp12; ++i) {
    switch (sky.settings.HelioCusps) {
      case 1:
        c.HelioLongitude[i] = (i - kObjCusp1) * 30.0;
        break;
      case 2:
        c.HelioLongitude[i] = c.GeoLongitude[i];
        break;
      default:
        c.HelioLongitude[i] = kMissing;
        break;
    }
  }
}

// The centre of mass (in the node's heliocentric field), the figure's
// formula, and the sidereal (not reduced to 0..360) and draconic longitudes.
void DerivedLongitudes(TChartRec& c, const Sky& sky) {
  CentreOfMass(c);
  if (Flagged(c, kObjFigure)) {
    c.GeoLongitude[kObjFigure] = EvaluateObjectFormula(FigureFormula(), c.GeoLongitude, sky.T);
    c.HelioLongitude[kObjFigure] = EvaluateObjectFormula(FigureFormula(), c.HelioLongitude, sky.T);
  }
  const double ayanamsa = Ayanamsa(sky.T);
  c.SiderealOffset = Known(ayanamsa) ? -ayanamsa : kMissing;
  const double node = c.GeoLongitude[kObjNode];
  for (int i = 0; i < kChartObjectCount; ++i) {
    const double l = c.GeoLongitude[i];
    c.SiderealLongitude[i] = Known(l) && Known(c.SiderealOffset) ? l + c.SiderealOffset : kMissing;
    c.DraconicLongitude[i] = Known(l) && Known(node) ? Mod360(l - node) : kMissing;
  }
}

// Height above the horizon, positions in mundo, longitudes of equal
// declination, and the declinations of the chart points on the ecliptic.
void HorizonAndDeclinations(TChartRec& c, const Sky& sky) {
  const double sin_latitude = sky.place.sin_latitude, cos_latitude = sky.place.cos_latitude;
  for (int i = 0; i < kChartBodyCount; ++i) {
    const double d = c.Declination[i], a = c.RightAscension[i];
    if (!Flagged(c, i) || !Known(c.GeoLongitude[i]) || !Known(d) || !Known(a)) continue;
    double sd, cd;
    SinCosDeg(d, sd, cd);
    const double cosine = sd * sin_latitude + cd * cos_latitude * CosDeg(sky.ramc - a);
    c.Altitude[i] = Checked(90 - std::acos(cosine) * kRadiansToDegrees);
  }
  MundanePositions(c.BirthData, c.RightAscension, c.Declination, c.MundanePosition);
  c.DeclinationLongitude = c.GeoLongitude;
  for (int i = 0; i < kChartBodyCount; ++i) {
    if (Flagged(c, i) && Known(c.GeoLongitude[i]) && Known(c.Declination[i])) {
      c.DeclinationLongitude[i] =
          DeclinationToLongitude(sky.obliquity, c.Declination[i], c.RightAscension[i]);
    }
  }
  auto point_declination = [&](int i) {
    if (!Flagged(c, i) || !Known(c.GeoLongitude[i])) return;
    c.Declination[i] =
        Checked(std::asin(SinDeg(c.GeoLongitude[i]) * sky.obliquity.sine) * kRadiansToDegrees);
  };
  for (int i = kObjCusp1; i <= kObjCusp12; ++i) point_declination(i);
  for (int i : {kObjFortune, kObjCrossOfFate, kObjEastPoint, kObjVertex}) point_declination(i);
}

// The positions driver over the chart's Moment and place. Objects that
// flagged objects are computed from are switched on for the run; the stages
// after ReduceLongitudes see the caller's flags again.
void RunPositions(TChartRec& c) {
  const Sky sky = SkyOf(c);
  c.EclipseMoment1 = kMissing;
  c.EclipseMoment2 = kMissing;
  const ObjectFlags caller_flags = c.ObjectFlags;
  EmptyArrays(c);
  SwitchOnNeeded(c);
  SunAndMoon(c, sky);
  LunarNode(c, sky);
  Planets(c, sky);
  Topocentric(c, sky);
  Houses(c, sky);
  Points(c, sky);
  Eclipses(c, sky);
  MinorBodies(c, sky.place_latitude, sky.place_longitude);
  ReduceLongitudes(c, sky);
  c.ObjectFlags = caller_flags;
  DerivedLongitudes(c, sky);
  HorizonAndDeclinations(c, sky);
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

// Holds the busy flag for one computation; a computation started while
// another runs (from an event loop run inside it) is refused.
class BusyScope {
 public:
  BusyScope() : entered_(!g_busy) { g_busy = true; }
  ~BusyScope() {
    if (entered_) g_busy = false;
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;
  bool Entered() const { return entered_; }

 private:
  bool entered_;
};

}  // namespace

bool ChartComputationBusy() {
  return g_busy;
}

bool ComputePositions(TChartRec& chart) {
  const BusyScope busy;
  if (!busy.Entered()) return false;
  RunPositions(chart);
  return true;
}

int ComputeChart(TChartRec& chart, int mode) {
  const BusyScope busy;
  if (!busy.Entered()) return 0;
  SettleMoment(chart, mode);
  RunPositions(chart);
  EmptyStepArrays(chart);
  return kChartObjectCount;
}

int ComputeChartWithMotion(TChartRec& chart, int time_mode, int with_motion) {
  if (with_motion == 0) return ComputeChart(chart, time_mode);
  if (with_motion != 1) return 0;
  const BusyScope busy;
  if (!busy.Entered()) return 0;
  if (time_mode == 0) chart.Moment = ChartUTCenturies(chart.BirthData);
  const double moment = chart.Moment;
  const TBirthData birth = chart.BirthData;
  chart.Moment = moment + kMotionStep;
  if (time_mode == 1) SetChartFromCenturies(chart.BirthData, chart.Moment);
  RunPositions(chart);

  const auto later_geo = chart.GeoLongitude;
  const auto later_declination = chart.Declination;
  const auto later_sidereal = chart.SiderealLongitude;
  const auto later_draconic = chart.DraconicLongitude;
  const auto later_declination_longitude = chart.DeclinationLongitude;
  const auto later_phase = chart.PhaseValue;

  chart.Moment = moment;
  chart.BirthData = birth;
  RunPositions(chart);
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
  if (body == kObjSun) return;
  if (body == kObjMoon) {
    double black_moon, node;
    MoonPosition(T, geo_longitude, geo_latitude, geo_distance, black_moon, node, ra, declination);
    helio_longitude = kMissing;
    return;
  }
  PlanetPlace p;
  if (!PlanetPlaceAt(body, T, p)) {
    geo_longitude = geo_latitude = helio_longitude = declination = helio_distance = geo_distance =
        kMissing;
    return;
  }
  geo_longitude = p.geo_longitude;
  geo_latitude = p.geo_latitude;
  helio_longitude = p.helio_longitude;
  declination = p.declination;
  helio_distance = p.helio_distance;
  geo_distance = p.geo_distance;
}

}  // namespace pendrel
