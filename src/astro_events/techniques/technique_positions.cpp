// The technique chart: the support chart, the positions by the technique's
// kind, the lots, and the same one step later with the daily motions.
#include <cmath>

#include "astro_events/techniques/technique.h"
#include "astro_kernel/chart/body_at_time.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/chart/directed_angles.h"
#include "astro_kernel/houses/house_cusps.h"
#include "astro_kernel/houses/mundane_positions.h"
#include "astro_kernel/reduction/place_angles.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Moments are counted in centuries, so spans of days and years are multiplied by these before they
// are added to a moment.
constexpr double kDay = DayInCenturies;
constexpr double kYear = kDirectionYearDays * kDay;
// A point that never returns within two years of T is taken as not found.
constexpr double kReturnSearchSpan = 2 * kYear;
constexpr double kNoValue = kMissing;

// A remainder that comes out as 360 itself becomes 0, which keeps results below 360.
double Reduced(double x) {
  const double r = FloatMod(360, x);
  return r >= 360 ? r - 360 : r;
}

bool Present(double x) {
  return std::isfinite(x) && !IsMissing(x);
}

// Passes a missing operand on instead of folding the marker into a plausible angle; 350 + 20 gives
// 10.
double Sum(double a, double b) {
  return Present(a) && Present(b) ? Reduced(a + b) : kNoValue;
}

std::size_t Index(int object) {
  return static_cast<std::size_t>(object);
}

// The point a support-chart method follows, at a moment and place.
double ReturnPoint(int method, double t, double lat, double lon) {
  auto geo = [&](int body) { return ObjectValueAtTime(body, 0, t, lat, lon); };
  auto sidereal = [&](int body) { return SiderealLongitudeAtTime(body, t, lat, lon); };
  // Multiplying the Moon's distance from the Sun makes one target stand for several phases. With
  // Moon 200 and Sun 20, n = 2 gives 360, reduced to 0, so a full moon meets target 0 just as a
  // new moon does; n = 4 adds the quarters.
  auto elongation = [&](double n) {
    const double moon = geo(kObjMoon), sun = geo(kObjSun);
    return Present(moon) && Present(sun) ? Reduced(n * (moon - sun)) : kNoValue;
  };
  // Coordinate 7 depends on the place as well as the moment, so for these methods the latitude and
  // longitude decide when the return falls.
  auto mundane = [&](int body) {
    const double m = ObjectValueAtTime(body, 7, t, lat, lon);
    return Present(m) ? Reduced(m) : kNoValue;
  };
  switch (method) {
    case 1:
      return geo(kObjSun);
    case 2:
      return sidereal(kObjSun);
    case 3:
      return geo(kObjMoon);
    case 4:
    case 5:
      return elongation(1);
    case 6:
      return geo(kObjMercury);
    case 7:
      return sidereal(kObjMercury);
    case 8:
      return geo(kObjVenus);
    case 9:
      return sidereal(kObjVenus);
    case 10:
      return elongation(2);
    case 11:
      return elongation(4);
    case 12:
    case 13:
      return mundane(kObjSun);
    case 14:
    case 15:
      return mundane(kObjMoon);
    default:
      return kNoValue;
  }
}

// The first step has to be short against the point's cycle, or a passage could be stepped over.
// The Sun moves about 30 degrees in its 30 days, the Moon about 26 in two days, and the daily
// rotation covers about 7.5 degrees in half an hour.
double ReturnStep(int method) {
  if (method <= 2) return 30 * kDay;
  if (method <= 9) return 2 * kDay;
  if (method <= 11) return kDay;
  return kDay / 48;
}

// The last moment before `start` at which the method's point reaches the
// target, refined until the step falls below the precision; 1e10 when it
// is not found within the search span.
double FindReturnMoment(int method, double target, double start, double lat, double lon) {
  const bool solar = method <= 2;
  // One second for the solar and mundane methods, six seconds for the others.
  const double precision = solar || method >= 12 ? kDay / 86400 : kDay / 14400;
  const double divisor = solar ? 5 : 2.7;
  double step = ReturnStep(method);
  double t = start;
  // Every pass either moves back by a step or refines it, so a bound on the
  // passes ends a search whose values never bracket the target.
  for (int pass = 0; pass < 100000 && t > start - kReturnSearchSpan; ++pass) {
    // The window tested runs from t - step to t. If the target does not lie between its two ends,
    // or a value is missing, the window moves back by its own length.
    const double a = ReturnPoint(method, t, lat, lon);
    const double b = ReturnPoint(method, t - step, lat, lon);
    if (!Present(a) || !Present(b) || !IsBetweenArc(b, target, a)) {
      t -= step;
      continue;
    }
    // The interpolated moment is accepted once the window is shorter than the precision. The solar
    // step of 30 days, divided by 5 each time, falls below one second after ten divisions.
    const double crossing = InterpolateTimeOfAngle(t - step, t, b, a, target);
    if (step < precision) return crossing;
    // The new window ends somewhat after the estimate, leaving room for the interpolation error,
    // and the following passes walk back onto the target. The solar branch shrinks the step first
    // and so restarts one new step later; the other restarts one old step later, for the Moon at
    // first 2 days with a step of about 0.74.
    if (solar) {
      step /= divisor;
      t = crossing + step;
    } else {
      t = crossing + step;
      step /= divisor;
    }
  }
  return kNoValue;
}

// The lots count as well as the cusps, because CalcLots builds them from the first cusp.
bool WantsCusps(const ObjectFlags& mask) {
  for (int i = kObjCusp1; i <= kObjCusp12; ++i)
    if (mask[Index(i)] != 0) return true;
  for (int i : {35, 36, 38, 39})
    if (mask[Index(i)] != 0) return true;
  return false;
}

// Positions copied from a chart, the mask kept.
void TakePositions(TPositionsRec& positions, const TChartRec& chart) {
  // The chart may carry flags for helper objects computed on the way; the technique's mask must
  // not pick them up.
  const ObjectFlags mask = positions.Flags;
  PositionsFromChart(positions, chart);
  positions.Flags = mask;
}

// Object numbers from the settings can be -1, -1000 or the one-degree code, so they are tested
// before they index an array.
bool ValidObject(int object) {
  return object >= 0 && object < kChartObjectCount;
}

}  // namespace

// The caller must have copied the radix into Support beforehand, since the early returns for no
// method, no target or no return found leave it untouched.
void TScan::CalcSupportChart(const TChartRec& radix, const TBirthData& local, double T) {
  const int method = Settings.SupportChart;
  const double T0 = radix.Moment;
  if (method == 16) {
    Support = radix;
    // Whole days are added, so the radix's time of day is kept: 10.7 days after the radix gives a
    // chart 10 days after it. Truncation goes towards zero, so -10.7 gives -10.
    Support.Moment = T0 + std::trunc((T - T0) / kDay) * kDay;
    ComputeChart(Support, 1);
    return;
  }
  if (method < 1 || method > 16) return;

  const bool local_place = Settings.SupportChartUsesLocalChart == 1;
  // The local place enters the search for methods 1 and 2 alone; the others look for their return
  // at the radix place.
  const TBirthData& place = (method <= 2 && local_place) ? local : radix.BirthData;
  const double lat = ChartLatitude(place), lon = ChartLongitude(place);
  double target = 0;
  switch (method) {
    case 1:
      target = Present(radix.GeoLongitude[kObjSun]) ? radix.GeoLongitude[kObjSun]
                                                    : ReturnPoint(1, T0, lat, lon);
      break;
    // These methods seek a fixed angle and not the radix's own: for 5, 10 and 11 a multiple of the
    // elongation equal to 0. Method 4 follows the same point as 5, but falls to the default and so
    // returns to the radix elongation.
    case 5:
    case 10:
    case 11:
    case 12:
    case 14:
      target = 0;
      break;
    case 13:
    case 15:
      target = 270;
      break;
    default:
      target = ReturnPoint(method, T0, lat, lon);
      break;
  }
  if (!Present(target)) return;
  // The search starts 30 seconds before T, so a return falling at T itself is passed over for the
  // previous one.
  const double found = FindReturnMoment(method, target, T - kDay / 2880, lat, lon);
  if (!Present(found)) return;  // Support stays the radix copy
  Support = radix;
  // Only the place is taken over from the local data; the rest of the birth data stays the
  // radix's, and the moment is the return found.
  if (local_place) {
    Support.BirthData.Latitude = local.Latitude;
    Support.BirthData.Longitude = local.Longitude;
    Support.BirthData.FurtherValue = local.FurtherValue;
  }
  Support.Moment = found;
  ComputeChart(Support, 1);
}

// Flags every wanted object that the radix lacks, recomputes the radix and
// the support chart with them, then puts the radix flags back. True when
// anything was added.
bool TScan::CompleteRadix(const ObjectSet& wanted, const TBirthData& local, double T) {
  // The flags are put back at the end because FindAspects reads them to decide which radix objects
  // take part. The values computed for the added objects stay in Radix.
  const ObjectFlags flags = Radix.ObjectFlags;
  bool changed = false;
  for (int i = 0; i < kChartObjectCount; ++i)
    if (wanted.Contains(i) && Radix.ObjectFlags[Index(i)] == 0) {
      Radix.ObjectFlags[Index(i)] = 1;
      changed = true;
    }
  if (changed) {
    // The radix must be recomputed before it is copied, so that Support starts with the added
    // flags and values and its own calculation includes those objects.
    ComputeChart(Radix, 1);
    Support = Radix;
    CalcSupportChart(Radix, local, T);
  }
  Radix.ObjectFlags = flags;
  return changed;
}

void TScan::CalcPositions(const TChartRec& radix, const TBirthData& local, int mode, double T) {
  // The qualifier is needed because the member of the same name hides the free function. Later
  // positions and motions of a previous run are dropped here, so CalcWithMotion has to store its
  // own after its last call of this method.
  pendrel::ClearPositions(NextPositions);
  Motions.fill(kMissing);
  Radix = radix;
  Support = radix;
  CalcSupportChart(Radix, local, T);
  // The kind methods below read the mask from Positions.Flags, and a kind that gives up early
  // leaves the cleared positions as its result.
  pendrel::ClearPositions(Positions);
  switch (Settings.Kind) {
    case 0:
      CalcConvertedMoment(local, mode, T);
      break;
    case 1:
      CalcArcDirection(local, T);
      break;
    case 2:
      CalcPlanetArc(local, T);
      break;
    case 3:
      CalcMovingPoint(local, T);
      break;
    default:
      break;
  }
}

void TScan::CalcConvertedMoment(const TBirthData& local, int mode, double T) {
  const ObjectFlags& mask = Positions.Flags;
  Progressed = Support;
  Progressed.ObjectFlags = mask;
  // The lots are formed from other objects, so these are computed even when the mask leaves them
  // out.
  if (mask[kLotObject1] != 0)
    Progressed.ObjectFlags[kObjMoon] = Progressed.ObjectFlags[kObjCusp1] = 1;
  if (mask[kLotObject2] != 0)
    Progressed.ObjectFlags[kObjMars] = Progressed.ObjectFlags[kObjSaturn] =
        Progressed.ObjectFlags[kObjCusp1] = 1;
  const double converted =
      ConvertedMoment(Settings.TimeConv, Support.BirthData, Settings.AdditionalI,
                      Settings.AdditionalR, T, Support.Moment);
  if (!Present(converted)) return;
  // The value -1 keeps the cusps of the converted chart. An object number directs the midheaven by
  // that object's arc, and the one-degree code by the years elapsed. Other values give no arc, and
  // the cusps become missing.
  const int cusp_from = Settings.CuspFromObj;
  const bool cusps = WantsCusps(mask);
  if (cusps) {
    Progressed.ObjectFlags[kObjCusp1 + 9] = 1;
    if (cusp_from != -1 && cusp_from != kCuspOneDegreePerYear && ValidObject(cusp_from))
      Progressed.ObjectFlags[Index(cusp_from)] = 1;
  }
  // Directed cusps are built for the support chart's place, so the local data is used only when
  // the cusps come from the converted chart itself.
  Progressed.BirthData =
      Settings.TransitCoordFrom == 1 && cusp_from == -1 ? local : Support.BirthData;
  Progressed.Moment = converted;
  ComputeChart(Progressed, 1);
  TakePositions(Positions, Progressed);

  if (mode == 0 || mode == 1) {
    TBirthData birth = Radix.BirthData;
    // Mode 1 places the mundane positions at the local data with the converted moment; mode 0
    // keeps the radix's birth data as it stands.
    if (mode == 1) {
      birth = local;
      SetChartFromCenturies(birth, converted);
    }
    MundanePositions(birth, Positions.RightAscension, Positions.Declination,
                     Positions.MundanePosition);
  }

  if (cusps && cusp_from != -1) {
    double arc = kNoValue;
    if (cusp_from == kCuspOneDegreePerYear) {
      // Elapsed years read as degrees, counted from the radix and not from the support chart: 30.5
      // years give an arc of 30.5.
      arc = (T - Radix.Moment) / kYear;
    } else if (ValidObject(cusp_from)) {
      const double from = Support.GeoLongitude[Index(cusp_from)];
      const double to = Progressed.GeoLongitude[Index(cusp_from)];
      if (Present(from) && Present(to)) arc = ArcDifference(from, to);
    }
    // Only the midheaven is directed by the arc, and the other cusps are then derived from it.
    // With an arc of 30, a midheaven at 340 moves to 10.
    const double mc = Sum(arc, Support.GeoLongitude[kObjCusp1 + 9]);
    if (Present(mc)) {
      HouseCuspArray house_cusps;
      house_cusps.fill(kMissing);
      HouseCuspsFromMC(house_cusps, ChartLatitude(Support.BirthData),
                       ChartLongitude(Support.BirthData), Support.Moment,
                       Support.GeoLongitude[kObjSun], mc);
      for (int h = 0; h < 12; ++h)
        Positions.GeoLongitude[Index(kObjCusp1 + h)] =
            Present(house_cusps[Index(h)]) ? Reduced(house_cusps[Index(h)]) : kNoValue;
      // Heliocentric cusps are shifted by the plain arc instead of being derived from the new
      // midheaven.
      if (Calculation().HelioCusps != 0)
        for (int i = kObjCusp1; i <= kObjCusp12; ++i)
          Positions.HelioLongitude[Index(i)] = Sum(Positions.HelioLongitude[Index(i)], arc);
    } else {
      // Without an arc the cusps are blanked, so that those of the converted chart do not pass for
      // directed ones.
      for (int i = kObjCusp1; i <= kObjCusp12; ++i) Positions.GeoLongitude[Index(i)] = kNoValue;
    }
  }
  // This has to follow the cusps, since the lots use the first cusp and the Sun's house.
  CalcLots();
}

void TScan::CalcLots() {
  const int rule = Calculation().ParsUseDayNight;
  if (rule != 0 && rule != 1) return;
  auto& lon = Positions.GeoLongitude;
  const double asc = lon[kObjCusp1];
  bool day = true;
  // Rule 0 uses the day formula throughout. Rule 1 takes it when the Sun stands in houses 7 to 12
  // and otherwise swaps the two bodies.
  if (rule == 1) {
    const int house = HouseOfLongitude(lon, lon[kObjSun]);
    day = house >= 7 && house <= 12;
  }
  auto lot = [&](int plus, int minus) {
    const double p = lon[Index(plus)], m = lon[Index(minus)];
    if (!Present(asc) || !Present(p) || !Present(m)) return kNoValue;
    // With an ascendant of 100, Moon at 50 and Sun at 200, the day formula gives -50, reduced to
    // 310, and the night formula 250.
    return day ? Reduced(asc + p - m) : Reduced(asc - p + m);
  };
  if (Positions.Flags[kLotObject1] != 0) lon[kLotObject1] = lot(kObjMoon, kObjSun);
  if (Positions.Flags[kLotObject2] != 0) lon[kLotObject2] = lot(kObjMars, kObjSaturn);
}

void TScan::CalcArcDirection(const TBirthData& local, double T) {
  ObjectSet wanted;
  ObjectSetFromFlags(Positions.Flags, wanted);
  // Support must hold every masked object before the loop reads it, including those the radix
  // itself does not show.
  CompleteRadix(wanted, local, T);
  // Degrees since the support chart: at 1 degree a year, 30 years give 30.
  const double arc = (T - Support.Moment) * Settings.DegrPerYear / kYear;
  for (int i = 0; i < kChartObjectCount; ++i) {
    if (Positions.Flags[Index(i)] == 0 || !Present(Radix.GeoLongitude[Index(i)])) continue;
    const double from = Support.GeoLongitude[Index(i)];
    double& out = Positions.GeoLongitude[Index(i)];
    if (!Present(from) || !Present(arc)) continue;
    // Setting 0 adds the arc along the ecliptic. Setting 1 adds it in right ascension and converts
    // back to longitude. Other values leave the position missing.
    if (Settings.RefProection == 0)
      out = Reduced(from + arc);
    else if (Settings.RefProection == 1)
      out = Reduced(LongitudeOfRightAscension(Reduced(RightAscensionOfLongitude(from) + arc)));
  }
  // Without a rate the technique shows the support chart itself.
  if (Settings.DegrPerYear == 0 && Settings.SupportChart != 0) TakePositions(Positions, Support);
}

void TScan::CalcPlanetArc(const TBirthData& local, double T) {
  const int planet = Settings.PlanetsArc;
  if (!ValidObject(planet)) return;
  ObjectSet wanted;
  ObjectSetFromFlags(Positions.Flags, wanted);
  // The planet that sets the arc is needed in the support chart even when the mask leaves it out.
  wanted.Add(planet);
  CompleteRadix(wanted, local, T);
  Progressed = Radix;
  // The arc needs nothing but this planet from the converted chart, so the other objects are
  // switched off.
  Progressed.ObjectFlags.fill(0);
  Progressed.ObjectFlags[Index(planet)] = 1;
  const double converted =
      ConvertedMoment(Settings.TimeConv, Support.BirthData, Settings.AdditionalI,
                      Settings.AdditionalR, T, Support.Moment);
  if (!Present(converted)) return;
  Progressed.Moment = converted;
  ComputeChart(Progressed, 1);
  const double from = Support.GeoLongitude[Index(planet)];
  const double to = Progressed.GeoLongitude[Index(planet)];
  if (!Present(from) || !Present(to)) return;
  // The planet's own travel is added to the support place of each masked object: if it goes from
  // 10 to 40, an object at 350 moves to 20.
  const double arc = ArcDifference(from, to);
  for (int i = 0; i < kChartObjectCount; ++i)
    if (Positions.Flags[Index(i)] != 0 && Present(Radix.GeoLongitude[Index(i)]))
      Positions.GeoLongitude[Index(i)] = Sum(Support.GeoLongitude[Index(i)], arc);
}

void TScan::CalcMovingPoint(const TBirthData& local, double T) {
  const int house = Settings.MPBeginHouse;
  if (Settings.MPKind == 1) {
    if (house < 1 || house > 12) return;
    // The starting cusp has to be present in the support chart, from which the mundane place is
    // converted below.
    CompleteRadix(ObjectSet{HouseCuspObject(house)}, local, T);
  }
  // The arc counts from the support chart, so with a return as support the point starts afresh at
  // each return.
  const double arc = (T - Support.Moment) * Settings.MPDegrPerYear / kYear;
  if (!Present(arc)) return;
  // The point is stored in the Sun's slot, and the search treats it as that object. Kind 0 starts
  // from a longitude; kind 1 starts from a cusp on the mundane circle, where house 10 begins at
  // 270.
  if (Settings.MPKind == 0)
    Positions.GeoLongitude[kObjSun] = Sum(Settings.MPBeginPoint, arc);
  else if (Settings.MPKind == 1)
    Positions.GeoLongitude[kObjSun] =
        MundaneToLongitude(Support, Reduced((house - 1) * 30.0 + arc));
}

namespace {
// One value shared by all techniques, holding the missing marker until the first CalcWithMotion.
double& MotionStep() {
  static double step = kMissing;
  return step;
}
}  // namespace

double LastTechniqueMotionStep() {
  return MotionStep();
}

void TScan::CalcWithMotion(const TChartRec& radix, const TBirthData& local, int mode,
                           double step_days, double T) {
  MotionStep() = step_days;
  const double D = step_days * kDay;
  // The same condition under which CalcArcDirection shows the support chart itself. A later T
  // would mostly find the same return and show no movement, so the motion is taken from the
  // support chart's own moment instead.
  const bool support_only =
      Settings.Kind == 1 && Settings.DegrPerYear == 0 && Settings.SupportChart != 0;
  if (support_only) {
    CalcPositions(radix, local, 0, T);
    MotionChart = Support;
    MotionChart.ObjectFlags = Positions.Flags;
    // Six minutes later; the factor 240 below turns the movement into a daily one, so 0.055
    // degrees becomes 13.2. The caller's step has no part in this branch.
    MotionChart.Moment = Support.Moment + kDay / 240;
    ComputeChart(MotionChart, 1);
    for (int i = 0; i < kChartBodyCount; ++i) {
      const double now = Positions.GeoLongitude[Index(i)];
      const double later = MotionChart.GeoLongitude[Index(i)];
      if (Present(now) && Present(later)) Motions[Index(i)] = ArcDifference(now, later) * 240;
    }
    PositionsFromChart(NextPositions, MotionChart);
    return;
  }
  if (!Moving) {
    // The later moment is computed first because both calls write the same members: Positions,
    // Support and Progressed must end up belonging to T. The daily motions stay missing in this
    // branch.
    CalcPositions(radix, local, 0, T + D);
    const TPositionsRec later = Positions;
    CalcPositions(radix, local, mode, T);
    NextPositions = later;
    return;
  }
  CalcPositions(radix, local, mode, T + D);
  const TPositionsRec later = Positions;
  CalcPositions(radix, local, mode, T);
  // A zero step makes D zero, and the division below would have no meaning.
  if (step_days != 0)
    for (int i = 0; i < kChartBodyCount; ++i) {
      const double now = Positions.GeoLongitude[Index(i)];
      const double next = later.GeoLongitude[Index(i)];
      // Movement divided by the step in days: 1 degree over a step of 2 days gives 0.5 a day.
      if (Present(now) && Present(next)) Motions[Index(i)] = ArcDifference(now, next) * kDay / D;
    }
  // Stored last because CalcPositions clears NextPositions.
  NextPositions = later;
}

}  // namespace pendrel
