/*
 * Models a price target as a sum of harmonics of astronomical phases. For each checked cycle,
 * ComputeTurboAstroMember walks back from the LBC, finds the table record for a bar's time, turns
 * it into a phase and adds the target value to that cycle's harmonic sums; the divided sums are
 * then evaluated at the table's slots and added into one shared curve. The cycle number ties the
 * cycle table, the phase switch and the Checked flags together, so their orders must agree.
 */
#include "models/spectrum/turbo_astro/turbo_astro.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

constexpr double kYearDays = 365.24219879;
constexpr double kMoonShortestDays = 5;
constexpr std::int32_t kProgressEvery = 100;

double Geo(const TDynamicBar& r, int object) {
  return Real6ToDouble(r.Longitudes[static_cast<std::size_t>(object)]);
}

double Helio(const TDynamicBar& r, int object) {
  return static_cast<double>(r.Arrays[kHelioLongitudeArray][static_cast<std::size_t>(object)]);
}

// fmod keeps the sign of its first argument, so a negative result is lifted by 360: 10 minus 350
// gives -340, then 20. A missing longitude passes through as kMissing.
double Difference(double a, double b) {
  if (IsMissing(a) || IsMissing(b)) return kMissing;
  const double d = std::fmod(a - b, 360.0);
  return d < 0 ? d + 360 : d;
}

}  // namespace

const std::array<TTurboAstroCycle, kTurboAstroCycles>& TurboAstroCycles() {
  // PeriodDays limits the overtones and sets the length of the fit window; the phase itself comes
  // from TurboAstroPhase and does not use it.
  static const std::array<TTurboAstroCycle, kTurboAstroCycles> cycles{{
      {"Seasonal Cycle (365 d)", kYearDays, false},
      {"Moon Synodic (29.53 d)", kYearDays / 12, true},
      {"Moon Draconic (27.44 d)", kYearDays / 12, true},
      {"Mercury Synodic  (116 d)", 116, false},
      {"Venus Synodic (584 d)", 584, false},
      {"Mars Synodic (780 d)", 780, false},
      {"Jupiter Synodic (399 d)", 399, false},
      {"Saturn Synodic (378 d)", 378, false},
      {"Jupiter Cycle (12 y)", 12 * kYearDays, false},
      {"Sun Diurnal cycle (intraday)", 1, false},
      {"Moon Diuranal cycle (intraday)", 1, false},
  }};
  return cycles;
}

double TurboAstroPhase(int cycle, const TDynamicBar& r) {
  // The heliocentric Earth stands in the Sun's place of the helio array.
  switch (cycle) {
    case 0:
      return Difference(Geo(r, kObjSun), 0);
    case 1:
      return Difference(Geo(r, kObjMoon), Geo(r, kObjSun));
    case 2:
      return Difference(Geo(r, kObjMoon), Geo(r, kObjNode));
    // Relies on the object numbers of Mercury to Saturn being consecutive: cycle 3 reads
    // kObjMercury, cycle 7 kObjMercury + 4.
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
      // Mercury .. Saturn.
      return Difference(Helio(r, kObjMercury + cycle - 3), Helio(r, kObjSun));
    case 8:
      return Difference(Helio(r, kObjJupiter), 0);
    case 9:
      return Difference(Geo(r, kObjCusp1 + 9), Geo(r, kObjSun));
    case 10:
      return Difference(Geo(r, kObjCusp1 + 9), Geo(r, kObjMoon));
    default:
      return kMissing;
  }
}

double TurboAstroShortest(int cycle, const TTurboAstroSettings& settings, double bar_days) {
  if (TurboAstroCycles()[static_cast<std::size_t>(cycle)].Moon) return kMoonShortestDays;
  return settings.MinBars * bar_days;
}

int TurboAstroOvertones(int cycle, const TTurboAstroSettings& settings, double bar_days) {
  return HarmonicsAbove(std::clamp(settings.Overtones, 0, kTurboAstroMaxOvertones),
                        TurboAstroCycles()[static_cast<std::size_t>(cycle)].PeriodDays,
                        TurboAstroShortest(cycle, settings, bar_days));
}

bool ComputeTurboAstroMember(const TFindDynamic& table, const TTempArray& target,
                             std::int32_t lbc_bar, double lbc_moment, std::int32_t span,
                             const TTurboAstroSettings& settings, TTurboAstroMember& member,
                             const TTurboAstroProgress& progress,
                             std::array<THarmonicSums, kTurboAstroCycles>* sums) {
  const TTime_Set& history = table.History();
  const std::int32_t n = table.Positions();
  // The least of the three counts keeps k within the history and the target alike.
  const std::int32_t fitted = std::min({lbc_bar, history.BarCount(), target.Count()});
  const double bar_days = history.TimeTick / DayInCenturies;

  std::int32_t checked = 0;
  for (bool c : settings.Checked) checked += c ? 1 : 0;
  // An upper bound: a fit walk that breaks off at its start moment takes fewer steps, so the
  // percentage may end below 100.
  const std::int64_t total = static_cast<std::int64_t>(std::max(lbc_bar, 0) + n) * checked;
  std::int64_t done = 0;
  const auto step = [&] {
    ++done;
    if (!progress || done % kProgressEvery != 0) return true;
    return progress(static_cast<std::int32_t>(done * 100 / std::max<std::int64_t>(total, 1)));
  };

  std::vector<double> by_slot(static_cast<std::size_t>(std::max(n, 0)) + 1, 0.0);
  std::array<THarmonicSums, kTurboAstroCycles> fits;
  for (int c = 0; c < kTurboAstroCycles; ++c) {
    if (!settings.Checked[static_cast<std::size_t>(c)]) continue;
    THarmonicSums& fit = fits[static_cast<std::size_t>(c)];
    fit.Reset(TurboAstroOvertones(c, settings, bar_days));
    // Days are turned into centuries, the unit of the moments: span 3 of the 584-day cycle starts
    // 1752 days before the LBC.
    const double start =
        lbc_moment -
        span * TurboAstroCycles()[static_cast<std::size_t>(c)].PeriodDays * DayInCenturies;
    std::int32_t count = 0;
    for (std::int32_t k = fitted; k >= 1; --k) {
      if (!step()) return false;
      const double x = target[k];
      if (IsMissing(x)) continue;
      const double t = history.Bar(k)->Moment;
      // The walk goes back in time, so the first bar before start ends it.
      if (t < start) break;
      const std::int32_t slot = table.BarOfTime(t);
      const TDynamicBar* record = slot >= 1 ? table.Bar(slot) : nullptr;
      if (record == nullptr) continue;
      const double phase = TurboAstroPhase(c, *record);
      if (IsMissing(phase)) continue;
      fit.Add(phase, x);
      ++count;
    }
    // An overtone that no bar reached adds nothing.
    if (count == 0)
      fit.Reset(0);
    else
      fit.Divide(count);
    // Covers slots after the LBC too, which carries the curve forward. A slot without a phase
    // keeps the sum of the other cycles.
    for (std::int32_t p = 1; p <= n; ++p) {
      if (!step()) return false;
      const TDynamicBar* record = table.Bar(p);
      const double phase = record != nullptr ? TurboAstroPhase(c, *record) : kMissing;
      if (!IsMissing(phase)) by_slot[static_cast<std::size_t>(p)] += fit.Evaluate(phase);
    }
  }

  // The member is written after the last progress check, so a stopped run leaves it untouched.
  member.BySlot.AssignValues(by_slot);
  const TQoraDoubleList& axis = history.TimeAxis;
  member.ByBar.Clear();
  member.ByBar.Add(kMissing);
  // Entry 0 is the kMissing just added, so k starts at 1. A time that resolves to slot 0 reads
  // by_slot[0], which stays 0.
  for (std::int32_t k = 1; k < axis.Count(); ++k)
    member.ByBar.Add(by_slot[static_cast<std::size_t>(
        std::clamp(table.BarOfTimeClamped(axis.Get(k)), 0, std::max(n, 0)))]);
  if (sums != nullptr) *sums = fits;
  return true;
}

}  // namespace pendrel
