/*
 * Turns bar times into coordinates on another clock and measures how strongly a series swings at a
 * period of that clock. BuildSeries resets all results to missing and hands over to one of two
 * builders, which fill Values, Period and Step from the table and its price history.
 * SpectralAmplitude reads the Values left by the last build, so it has nothing to sum before one.
 * The settings also travel by themselves as a 17-byte record, a text, a display name or an event
 * definition.
 */
#include "shell/time_metric.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/planetary_time.h"
#include "events/records/event_kind.h"
#include "events/records/event_records.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/byte_fields.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr char kMetricSeparator = '\x04';
constexpr double kDayInCenturies = 1.0 / 36525.0;

// A number outside the table gives an empty name, so settings read from a file or text can be
// described without indexing past the end.
std::string ObjectNameOf(std::int32_t object) {
  return object >= 0 && object < kChartObjectCount ? ObjectNames()[static_cast<std::size_t>(object)]
                                                   : std::string();
}

std::string ObjectGlyphOf(std::int32_t object) {
  return object >= 0 && object < kChartObjectCount
             ? ObjectGlyphs()[static_cast<std::size_t>(object)]
             : std::string();
}

// The pair-period routine's event kind for each planetary-time mode:
// geocentric positions, heliocentric (sidereal) ones, synodic phases.
int PairPeriodKind(std::int32_t planet_mode) {
  switch (planet_mode) {
    case 1:
      return 2;
    case 2:
      return 7;
    default:
      return 0;
  }
}

}  // namespace

// One byte and four 4-byte integers without padding: 1 + 4 * 4 = 17. The integers start at 1, 5, 9
// and 13, and DecodeMetricSettings must use the same offsets.
void EncodeMetricSettings(const TMetricSettings& m, std::array<std::uint8_t, 17>& out) {
  out[0] = m.Kind;
  PutField(&out[1], m.ObjectA);
  PutField(&out[5], m.ObjectB);
  PutField(&out[9], m.PlanetMode);
  PutField(&out[13], m.Measure);
}

TMetricSettings DecodeMetricSettings(const std::array<std::uint8_t, 17>& in) {
  TMetricSettings m;
  m.Kind = in[0];
  m.ObjectA = GetField<std::int32_t>(&in[1]);
  m.ObjectB = GetField<std::int32_t>(&in[5]);
  m.PlanetMode = GetField<std::int32_t>(&in[9]);
  m.Measure = GetField<std::int32_t>(&in[13]);
  return m;
}

// to_string widens the one-byte Kind to an integer, so it is written as digits and not as a
// character. Kind 1 with measure 2 gives the fields 1, 0, 0, 0, 2.
std::string MetricToText(const TMetricSettings& m) {
  const char sep[] = {kMetricSeparator, 0};
  return std::to_string(m.Kind) + sep + std::to_string(m.ObjectA) + sep +
         std::to_string(m.ObjectB) + sep + std::to_string(m.PlanetMode) + sep +
         std::to_string(m.Measure);
}

TMetricSettings MetricFromText(std::string_view text) {
  TMetricSettings m;
  const std::vector<std::string_view> f = SplitFields(text, kMetricSeparator);
  // Writes only on success, so a short or damaged text still yields the fields that can be read.
  const auto read = [&](std::size_t k, std::int32_t& into) {
    std::int32_t v = 0;
    if (k < f.size() && StrToIntVar(f[k], v)) into = v;
  };
  std::int32_t kind = 0;
  read(0, kind);
  // The kind is checked before it is narrowed to a byte: 300 would otherwise wrap to 44, while
  // here it leaves Kind at 0.
  if (kind >= 0 && kind <= 255) m.Kind = static_cast<std::uint8_t>(kind);
  read(1, m.ObjectA);
  read(2, m.ObjectB);
  read(3, m.PlanetMode);
  read(4, m.Measure);
  return m;
}

void TMetric::BuildSeries(const TMetricSettings& settings, const TFindDynamic& table) {
  Settings = settings;
  Period = kMissing;
  Step = kMissing;
  bars_ = table.Positions();
  Values.Clear();
  // Entry 0 is a filler that lets a bar number index Values directly. The builders use Put on
  // entries that already exist, so the full length must be there first.
  for (std::int32_t i = 0; i <= bars_; ++i) Values.Add(kMissing);
  if (bars_ < 1) return;
  if (settings.Kind == 0)
    BuildPlanetary(table);
  else
    BuildCumulative(table);
}

void TMetric::BuildPlanetary(const TFindDynamic& table) {
  const TTime_Set& history = table.History();
  // The lower object number goes first, so A with B and B with A give the same clock.
  const int a = std::min(Settings.ObjectA, Settings.ObjectB);
  const int b = std::max(Settings.ObjectA, Settings.ObjectB);
  const double latitude = PackedDMSToDecimal(history.DLatitude);
  const double longitude = PackedDMSToDecimal(history.DLongitude);
  TPlanetary_T& scale = ProgramPlanetaryTime();
  for (std::int32_t i = 1; i <= bars_; ++i)
    Values.Put(
        i, scale.PlanetaryTime(a, b, longitude, latitude, table.TimeOfBar(i), Settings.PlanetMode));
  // A clock that does not cover the whole table has no period to offer.
  if (IsMissing(Values.Get(1)) || IsMissing(Values.Get(bars_))) return;
  // p is in Julian centuries, like the bar step. A missing or non-positive period leaves Period
  // and Step missing, but the Values already filled stay.
  const double p = PairCyclePeriod(a, b, PairPeriodKind(Settings.PlanetMode));
  if (IsMissing(p) || p <= 0) return;
  Period = p / kDayInCenturies;
  // Degrees per bar: with one-day bars and a period of 365.25 days this is 360 / 365.25, about
  // 0.986.
  Step = 360.0 * history.TimeTick / p;
}

// First sums the measure over the price bars, then looks up that sum for the time of each table
// bar. The two bar counts are separate: n belongs to the history, bars_ to the table.
void TMetric::BuildCumulative(const TFindDynamic& table) {
  const TTime_Set& history = table.History();
  const std::int32_t n = history.BarCount();
  if (n < 1) return;
  TQoraDoubleList reference;
  if (Settings.Measure == 3) {
    // This list starts at 0, so price bar j is entry j - 1, which is how the loop below reads it.
    for (std::int32_t j = 1; j <= n; ++j) reference.Add(history.Bar(j)->Fields[kVolume]);
    reference.Smooth(14, 1);
  }
  // cumulative[j] is the running sum after price bar j.
  std::vector<double> cumulative(static_cast<std::size_t>(n) + 1, 0.0);
  double sum = 0, increments = 0;
  std::int32_t count = 0;
  for (std::int32_t j = 1; j <= n; ++j) {
    const TSingle_Time_Set& bar = *history.Bar(j);
    double v = kMissing;
    switch (Settings.Measure) {
      case 0:
        v = bar.PriceChange(false, true);
        break;
      case 1:
        v = bar.Stat(2);
        break;
      case 2:
        v = bar.Stat(4);
        break;
      case 3: {
        const double volume = bar.Fields[kVolume], ref = reference.Get(j - 1);
        // Volume relative to its smoothed level: 300 against a level of 200 advances the clock by
        // 1.5. A zero or missing number on either side gives no value and avoids the division.
        if (volume != 0 && !IsMissing(volume) && ref != 0 && !IsMissing(ref)) v = volume / ref;
        break;
      }
      default:
        break;
    }
    // A bar without a value adds nothing, so the clock stands still there. The absolute value
    // keeps it from running backwards.
    if (!IsMissing(v)) {
      sum += std::fabs(v);
      increments += std::fabs(v);
      ++count;
    }
    cumulative[static_cast<std::size_t>(j)] = sum;
  }
  // The mean counts only bars that had a value. With none it is missing, and then the table bars
  // after the last price bar get no coordinate.
  const double mean = count > 0 ? increments / count : kMissing;
  const double first = history.Bar(1)->Moment, last = history.Bar(n)->Moment;
  for (std::int32_t i = 1; i <= bars_; ++i) {
    const double t = table.TimeOfBar(i);
    // Before the first price bar the clock has not started (a table bar
    // within half a bar of it is that bar).
    if (t < first - 0.5 * history.TimeTick) continue;
    if (t > last) {
      // With a sum of 50, a mean of 2 and a bar three ticks after the last price bar, the
      // coordinate is 3 * 2 + 50 = 56.
      if (!IsMissing(mean) && history.TimeTick > 0)
        Values.Put(i, (t - last) * mean / history.TimeTick + sum);
      continue;
    }
    const std::int32_t j = history.BarIndexAtTime(0, t);
    if (j >= 1 && j <= n) Values.Put(i, cumulative[static_cast<std::size_t>(j)]);
  }
  // A fixed figure for cumulative clocks; only Step is derived from the data.
  Period = 365.0;
  Step = mean;
}

double TMetric::SpectralAmplitude(const TQoraDoubleList& series, std::int32_t from, std::int32_t to,
                                  double period) const {
  const std::int32_t n = Values.Count() - 1;
  // This test must precede the clamps, since std::clamp needs its lower bound not to exceed the
  // upper one.
  if (n < 1 || period == 0 || IsMissing(period)) return 0;
  const std::int32_t a = std::clamp(from, 1, n), b = std::clamp(to, 1, n);
  double s = 0, c = 0;
  for (std::int32_t i = a; i <= b; ++i) {
    if (i >= series.Count()) break;
    const double x = series.Get(i), v = Values.Get(i);
    if (IsMissing(x) || IsMissing(v)) continue;
    // A coordinate of 100 with period 40 is 900 degrees, which reduces to 180. fmod keeps the sign
    // of its first argument, so a negative angle is moved up one turn: -90 becomes 270.
    double theta = std::fmod(v * 360.0 / period, 360.0);
    if (theta < 0) theta += 360.0;
    theta *= M_PI / 180.0;
    s += x * std::sin(theta);
    c += x * std::cos(theta);
  }
  // The sum is not divided by the number of bars, so amplitudes compare directly only over the
  // same bars. Two values of 1 at 0 and 90 degrees give about 1.414; at 0 and 180 they cancel.
  return std::sqrt(s * s + c * c);
}

std::string TMetric::UnitText() const {
  if (Settings.Kind == 0) return std::string(1, '\xB0');
  return Settings.Measure == 3 ? std::string() : std::string("%");
}

std::string TMetric::Describe(const TMetricSettings& m) {
  if (m.Kind == 0) {
    std::string s = ObjectNameOf(m.ObjectA);
    if (m.ObjectB != m.ObjectA) s += "-" + ObjectNameOf(m.ObjectB);
    if (m.PlanetMode == 1) s += " Helio";
    if (m.PlanetMode == 2) s += " Phase";
    return s + " Time";
  }
  switch (m.Measure) {
    case 0:
      return "Abs. Commulative True Range";
    case 1:
      return "Commulative Valatility";
    case 2:
      return "Commulative ADX";
    case 3:
      return "Commulative Norm Volume";
    default:
      return std::string();
  }
}

// Unlike Describe it leaves out the planet mode, so the geocentric and heliocentric clocks of one
// pair read the same.
std::string TMetric::ShortDescribe(const TMetricSettings& m) {
  if (m.Kind == 0) {
    std::string s = ObjectGlyphOf(m.ObjectA);
    if (m.ObjectB != m.ObjectA) s += "-" + ObjectGlyphOf(m.ObjectB);
    return s + "  TIME ";
  }
  switch (m.Measure) {
    case 0:
      return "ABS. COMMUL. TR";
    case 1:
      return "COMMUL. VX";
    case 2:
      return "COMMUL. ADX";
    case 3:
      return "COMMUL. NORM VOLUME";
    default:
      return std::string();
  }
}

bool MakePlanetaryTimeEventDef(std::int32_t body_a, std::int32_t body_b, std::int32_t mode,
                               TEventDef& out, bool flag, std::int32_t second_mode, double period) {
  // The kind is set first because the fields fetched next are those of this kind.
  out.SetKind(EventKind::Experimental);
  auto* f = out.Fields<EventKind::Experimental>();
  f->METR1 = static_cast<std::uint8_t>(mode);
  f->METR11 = static_cast<std::uint8_t>(second_mode);
  f->METR2 = static_cast<std::uint8_t>(body_a);
  f->METR3 = static_cast<std::uint8_t>(body_b);
  // A period of 90 gives a step of 4 degrees. Zero and missing periods are caught before the
  // division.
  f->METR4 = period != 0 && !IsMissing(period) ? 360.0 / period : 0.0;
  return flag;
}

void TMetric::MakeEventDef(std::int32_t mode1, std::int32_t mode2, double period,
                           TEventDef& out) const {
  // The bodies go in as stored, not sorted as in BuildPlanetary, and the mode comes from the
  // caller rather than from Settings.PlanetMode.
  MakePlanetaryTimeEventDef(Settings.ObjectA, Settings.ObjectB, mode1, out, true, mode2, period);
}

}  // namespace pendrel
