// The astro records of the per-bar table: the fill over every bar, the
// switches of the objects it computes, and the daily motions and angle
// crossings read back from the records.
#include <cmath>

#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/per_bar/lunar_day.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/time/planetary_hours.h"
#include "astro_kernel/time/trade_time.h"
#include "events/availability/hit_availability.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/text_codec.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// A lunar day cannot have ended within 20 hours of its start.
constexpr double kLunarDayReuse = 0.8333333333333334 * DayInCenturies;
// Degrees of Sun-Moon elongation per day of bar step below which a
// conjunction may have passed since the bar before.
constexpr double kConjunctionDegreesPerDay = 17;

// Whether the lunar day found for an earlier bar still covers t, which saves a new search. Day 100
// or a missing start means that nothing has been found yet. Day 1 and days 26 to 30 do not rely on
// the 20-hour limit and are searched again. A day 12 that began 18 hours before t is kept, one
// that began 21 hours before is not. The difference has no lower limit, so the bars have to be
// visited in rising time.
bool LunarDayKept(std::uint8_t day, double start, double t) {
  if (day == 100 || IsMissing(start)) return false;
  if (day == 1 || (day >= 26 && day <= 30)) return false;
  return t - start <= kLunarDayReuse;
}

// The value of one quantity of an object in a record (modes as
// BarObjectValue); 1e10 where the record has none.
double Quantity(const TDynamicBar& bar, int mode, int object) {
  if (object < 0 || object >= kChartObjects) return kMissing;
  const auto n = static_cast<std::size_t>(object);
  // Heliocentric places and latitudes are read for objects 0 to 14 alone; a higher number gives
  // 1e10 in modes 2, 4 and 6.
  const bool body = object < 15;
  switch (mode) {
    case 0:
      return Real6ToDouble(bar.Longitudes[n]);
    case 1:
      return ElementRightAscension(bar, object);
    case 2:
      return body ? bar.Arrays[kHelioLongitudeArray][n] : kMissing;
    case 4:
      return body ? bar.Arrays[kLatitudeArray][n] : kMissing;
    case 5:
      return ElementDeclination(bar, object);
    case 6:
      return body ? bar.Arrays[kHelioLatitudeArray][n] : kMissing;
    default:
      return kMissing;
  }
}

// The motion of one object between two records: the shortest arc for the
// circular quantities, the plain difference for latitudes and declination.
double Motion(const TDynamicBar& earlier, const TDynamicBar& later, int mode, int object) {
  const double a = Quantity(earlier, mode, object);
  const double b = Quantity(later, mode, object);
  if (IsMissing(a) || IsMissing(b)) return kMissing;
  // Modes 0 to 2 wrap at 360: a step from 359 to 1 degree has to count as 2 degrees, where the
  // plain difference would give -358.
  return mode <= 2 ? ArcDifference(a, b) : b - a;
}

// The chart computation fills a few objects besides the flagged ones (the
// nodes, the Moon's apogee); a record holds the switched-on ones alone.
void KeepSwitchedOn(TDynamicBar& bar, const ObjectFlags& flags) {
  for (std::size_t k = 0; k < bar.Longitudes.size(); ++k) {
    if (flags[k] != 0) continue;
    bar.Longitudes[k] = DoubleToReal6OrMissing(kMissing);
    // The Arrays may cover fewer objects than Longitudes, so a high k can have no entry there to
    // blank.
    if (k < bar.Arrays[0].size())
      for (auto& values : bar.Arrays) values[k] = static_cast<float>(kMissing);
  }
}

}  // namespace

// Computes the records from kBarsBefore bars ahead of the series to kBarsAfter bars behind it, so
// that lagged and following bars can be read too. Returns false when the user aborts. BarsFilled
// is cleared first and set at the very end, so RecordsHold refuses a table that is partly
// rewritten.
bool TFindDynamic::FillBars(bool planetary_hours, bool lunar_days, TTableProgress* progress) {
  ++records_version_;
  BarsFilled = false;
  filled_objects_.fill(0);
  // The switches as they stand at the start. They are published in filled_objects_ after a
  // complete run, so a later change of ActiveObjects does not alter what RecordsHold says of the
  // records.
  const ObjectFlags filling = ActiveObjects;
  SetBarMarks(1.0);
  const TTime_Set& history = *history_;

  TChartRec& work = ProgramCharts()[4];
  TBirthData place;
  place.Latitude = history.DLatitude;
  place.Longitude = history.DLongitude;
  SetChartTimeZone(place, SeriesZoneHours());
  place.FurtherValue = 0;
  work.BirthData = place;
  work.ObjectFlags = ActiveObjects;
  const double latitude = PackedDMSToDecimal(place.Latitude);
  const double longitude = PackedDMSToDecimal(place.Longitude);
  const double zone_days = ChartTimeZone(place) / 24;
  const bool intraday = history.IsIntraday();
  const bool longer = history.IsLongerThanTwoDays();

  const std::int32_t last_bar = bars_ + kBarsAfter;
  std::int32_t percent = 0;
  if (progress != nullptr) {
    progress->Show("", platform::Cp1251(u8"Пересчитываем Положения Планет"));
    progress->StartEstimate(std::int64_t{last_bar} + kBarsBefore + 1);
  }
  // Handed to the long searches below; it repeats the latest percentage, which is captured by
  // reference and moved on by the bar loop.
  const auto yield = [progress, &percent] {
    if (progress != nullptr) progress->Step(percent);
  };

  // The conjunction points need the kernel's eclipse search.
  const bool conjunction = ActiveObjects[kObjEclipseBefore] != 0;
  const bool use_fast = Program().PD_Use_Fast_Ephemeris && !conjunction;
  // The quotient is the mean bar step in days. Daily bars give a threshold of 17 degrees, hourly
  // bars 17 / 24, about 0.71. The Moon gains less than 17 degrees a day on the Sun, so at or above
  // the threshold no conjunction can lie between this bar and the one before.
  const double threshold = (last_ - first_) * kConjunctionDegreesPerDay / (bars_ * DayInCenturies);
  TCompactEphem& cache = ProgramFastEphemeris();
  if (use_fast) {
    cache.Open(yield);
    for (int k = 0; k < 4; ++k) yield();
  }
  const bool parallax = Calculation().ParalaksDetect != 0;

  std::uint8_t kept_day = 100;
  double kept_start = kMissing;
  TLunarDays lunar_days_found;
  for (std::int32_t i = -kBarsBefore; i <= last_bar; ++i) {
    const double t = TimeOfBar(i);
    TDynamicBar& bar = records_[Slot(i)];
    ObjectFlags flags = ActiveObjects;
    bool carried = false;
    double saved_before = kMissing, saved_after = kMissing;
    // The first bar has no predecessor to take the conjunction points from, so it goes through the
    // full search. With daily bars an elongation of 40 degrees carries the points over, while one
    // of 9 degrees searches again.
    if (conjunction && i != -kBarsBefore) {
      const double elongation =
          std::fabs(ArcDifference(SunOrMoonLongitude(false, t), SunOrMoonLongitude(true, t)));
      if (elongation >= threshold) {
        flags[kObjEclipseBefore] = 0;
        flags[kObjEclipseAfter] = 0;
        // The work chart still holds the previous bar's points here, so they have to be read
        // before this bar is computed.
        saved_before = work.GeoLongitude[kObjEclipseBefore];
        saved_after = work.GeoLongitude[kObjEclipseAfter];
        carried = true;
      }
    }

    SetChartFromCenturies(place, t);
    const bool from_cache =
        use_fast && ReadFastEphemeris(cache, intraday, parallax, t, latitude, longitude, bar);
    // A record read from the cache bypasses the chart computation; the work chart then receives
    // its moment, place and switches from here, but no positions.
    if (from_cache) {
      work.Moment = t;
      work.BirthData = place;
      work.ObjectFlags = flags;
    } else {
      if (FillBarAstroFromChart(bar, place, flags, t)) KeepSwitchedOn(bar, flags);
      // This has to follow KeepSwitchedOn: the two switches are off for a carried bar, so that
      // call would blank the points again. Writing them back to the work chart as well lets the
      // next bar carry them further.
      if (carried) {
        work.GeoLongitude[kObjEclipseBefore] = saved_before;
        work.GeoLongitude[kObjEclipseAfter] = saved_after;
        bar.Longitudes[kObjEclipseBefore] = DoubleToReal6OrMissing(saved_before);
        bar.Longitudes[kObjEclipseAfter] = DoubleToReal6OrMissing(saved_after);
      }
    }

    int year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    // The trading calendar goes by local time, so the zone offset is added to t before the date is
    // split.
    CenturiesToDate(t + zone_days * DayInCenturies, year, month, day, hours, packed);
    bar.NonTrading =
        IsNonTradingTime(&history.TradeTime, year, month, day, hours, intraday, longer);

    // Records are reused from fill to fill, so the values for none (100 and 1e10) are written
    // first; otherwise a run without hours or lunar days would leave the old ones standing.
    bar.HourRuler = 100;
    bar.HourStart = kMissing;
    bar.LunarDay = 100;
    bar.LunarDayStart = kMissing;
    if (planetary_hours) {
      PlanetaryHourTable table;
      int current = 0;
      if (ComputePlanetaryHours(longitude, latitude, t, table, current) && current >= 1 &&
          current <= 24) {
        // The current hour is numbered from 1 to 24, the table from 0.
        bar.HourRuler = table[static_cast<std::size_t>(current - 1)].Ruler;
        bar.HourStart = table[static_cast<std::size_t>(current - 1)].Start;
      }
    }
    if (lunar_days) {
      // The day and its start outlive the loop pass, so that one search serves several bars.
      if (i == -kBarsBefore || !LunarDayKept(kept_day, kept_start, t))
        lunar_days_found.Find(place, kept_day, kept_start, yield);
      bar.LunarDay = kept_day;
      bar.LunarDayStart = kept_start;
    }

    if (progress == nullptr) continue;
    // The shift keeps the dividend positive for the bars before the series. As 10,000,000 leaves
    // 10 when divided by 70, this runs at bars 60, 130, 200 and so on, apart from the estimate
    // below, which runs at multiples of 70.
    if ((i + 10'000'000) % 70 == 0) {
      percent = ValueToPixel(0, 100, -kBarsBefore, last_bar, i);
      progress->Step(percent);
      if (progress->Aborted()) {
        progress->Close();
        return false;
      }
    }
    if (i % 70 == 0) progress->UpdateEstimate(std::int64_t{i} + kBarsBefore + 1);
  }
  if (progress != nullptr) progress->Close();
  BarsFilled = true;
  filled_objects_ = filling;
  return true;
}

// Sets the switches from nothing, in an order that matters: the first loop turns on the bodies up
// to Vesta, and the last step takes Chiron to Vesta out again when they are not wanted. FillBars
// has to run afterwards before the records follow the new switches.
void TFindDynamic::SetActiveObjects(bool with_bodies_10_to_14, bool with_conjunction_points) {
  ActiveObjects.fill(0);
  for (int k = kObjSun; k <= kObjVesta; ++k) ActiveObjects[static_cast<std::size_t>(k)] = 1;
  for (int k : {kObjLunation, kObjNode, kObjWhiteMoon, kObjBlackMoon, kObjFigure})
    ActiveObjects[static_cast<std::size_t>(k)] = 1;
  if (with_conjunction_points) {
    ActiveObjects[kObjEclipseBefore] = 1;
    ActiveObjects[kObjEclipseAfter] = 1;
  }
  // Cusps and the points that go with them turn through the whole circle in a day, so they are
  // computed for intraday series alone.
  if (history_->IsIntraday()) {
    for (int k = kObjCusp1; k <= kObjCusp12; ++k) ActiveObjects[static_cast<std::size_t>(k)] = 1;
    for (int k : {kObjFortune, kObjCrossOfFate, kObjEastPoint, kObjVertex})
      ActiveObjects[static_cast<std::size_t>(k)] = 1;
  }
  if (!with_bodies_10_to_14) {
    for (int k = kObjChiron; k <= kObjVesta; ++k) ActiveObjects[static_cast<std::size_t>(k)] = 0;
  }
}

void TFindDynamic::GetActiveObjects(ObjectSet& out) const {
  out.Clear();
  for (int k = 0; k < kChartObjects; ++k)
    if (ActiveObjects[static_cast<std::size_t>(k)] == 1) out.Add(k);
}

// Whether the last complete fill computed all the given objects. An empty set passes once the bars
// are filled; a member at or above kChartObjects fails, as records have no place for it.
bool TFindDynamic::RecordsHold(const ObjectSet& objects) const {
  if (!BarsFilled) return false;
  for (int k = 0; k < kChartObjects; ++k)
    if (objects.Contains(k) && filled_objects_[static_cast<std::size_t>(k)] == 0) return false;
  for (int k = kChartObjects; k < 256; ++k)
    if (objects.Contains(k)) return false;
  return true;
}

// The motion from the bar before to this one, scaled to degrees per day; for two different objects
// it is the motion of b less that of a. With hourly bars a step of 0.55 degrees becomes 0.55 * 24
// = 13.2. The result is 1e10 when a record or value is absent, the tick is not positive, or the
// mode is 3 or outside 0 to 6.
double TFindDynamic::BarObjectValue(std::int32_t bar, int mode, int object_a, int object_b) const {
  const TDynamicBar* earlier = Bar(bar - 1);
  const TDynamicBar* later = Bar(bar);
  const double step = history_->TimeTick;
  if (earlier == nullptr || later == nullptr || !(step > 0)) return kMissing;
  if (mode == 3 || mode < 0 || mode > 6) return kMissing;
  const double a = Motion(*earlier, *later, mode, object_a);
  if (IsMissing(a)) return kMissing;
  double motion = a;
  if (object_b != object_a) {
    const double b = Motion(*earlier, *later, mode, object_b);
    if (IsMissing(b)) return kMissing;
    motion = b - a;
  }
  return motion * DayInCenturies / step;
}

// The change of the daily motion per day, from this bar to the next. It therefore needs values at
// bar - 1, bar and bar + 1. A tick of zero cannot reach the division, since BarObjectValue has
// then already given 1e10.
double TFindDynamic::BarObjectRate(std::int32_t bar, int mode, int object_a, int object_b) const {
  const double now = BarObjectValue(bar, mode, object_a, object_b);
  const double next = BarObjectValue(bar + 1, mode, object_a, object_b);
  if (IsMissing(now) || IsMissing(next)) return kMissing;
  return (next - now) * DayInCenturies / history_->TimeTick;
}

// Looks for either angle between neighbouring records, from bar 0 to bar bars_ + 1, so crossings
// just outside the first and last bar count too. For a pair the watched angle is b minus a,
// brought into the circle; for equal objects it is the object's own longitude. A missing value on
// either side drops that interval.
bool TFindDynamic::AngleCrossedInGrid(int object_a, int object_b, int mode, double angle1,
                                      double angle2) const {
  if (mode != 0 && mode != 2) return false;
  const auto watched = [&](const TDynamicBar& bar) {
    const double a = Quantity(bar, mode, object_a);
    if (object_a == object_b || IsMissing(a)) return a;
    const double b = Quantity(bar, mode, object_b);
    return IsMissing(b) ? kMissing : FloatMod(360, b - a);
  };
  double before = watched(records_[Slot(0)]);
  for (std::int32_t i = 0; i < bars_ + 1; ++i) {
    const double after = watched(records_[Slot(i + 1)]);
    if (!IsMissing(before) && !IsMissing(after) &&
        (IsBetweenArc(before, angle1, after) || IsBetweenArc(before, angle2, after)))
      return true;
    before = after;
  }
  return false;
}

// Whether some bar from 1 to bars_ has its value on the arc that runs forward from `from` to `to`.
// Unlike a crossing test it looks at the bars themselves, not between them. For a pair the angle
// is a minus b.
bool TFindDynamic::AngleVisited(int object_a, int object_b, int mode, double from,
                                double to) const {
  if (mode != 0 && mode != 2) return false;
  const double width = to - from;
  for (std::int32_t i = 1; i <= bars_; ++i) {
    const TDynamicBar& bar = records_[Slot(i)];
    double x = Quantity(bar, mode, object_a);
    if (IsMissing(x)) continue;
    if (object_a != object_b) {
      const double b = Quantity(bar, mode, object_b);
      if (IsMissing(b)) continue;
      x = FloatMod(360, x - b);
    }
    // An arc of a full turn holds whatever value there is, but at least one bar must have a value
    // to get here.
    if (width >= 360) return true;
    // FloatMod gives 360 for an exact negative multiple; that is 0 here.
    const double ahead = std::fmod(FloatMod(360, x - from), 360.0);
    // Both sides are measured forward from `from`, so an arc over 0 degrees needs no special case.
    // From 350 to 10 the width is 20; a value of 5 lies 15 ahead and is inside, a value of 30 lies
    // 40 ahead and is not.
    if (ahead <= std::fmod(FloatMod(360, width), 360.0)) return true;
  }
  return false;
}

}  // namespace pendrel
