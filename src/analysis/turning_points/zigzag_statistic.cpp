/*
 * Turns a list of turning points and the price history behind them into a numeric series, text
 * lines and table cells. ComputeZigzagStatistic calls the helpers one after another; each walks
 * the points itself, mostly as pairs of neighbours, and they share no state. Moments are held in
 * centuries and multiplied out to days wherever a distance is shown. Pairs without usable prices
 * drop out of the price series and the swing list, while the distance series and the table never
 * look at prices and keep them.
 */
#include "analysis/turning_points/zigzag_statistic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/chart/name_tables.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr double kDaysPerCentury = 36525;
constexpr std::size_t kStatTextMax = 255;

// The bar of a turning point's High and Low; false when the bar or one of
// them is missing.
bool BarRange(const TTime_Set& history, const TTurnPoint_Info& p, double& high, double& low) {
  const TSingle_Time_Set* bar = history.Bar(p.BarIndex);
  // The outputs stay untouched here; DatesLines relies on that when it presets them and ignores
  // the result.
  if (bar == nullptr) return false;
  high = bar->Fields[kHigh];
  low = bar->Fields[kLow];
  return !IsMissing(high) && !IsMissing(low);
}

// 100 a / b; false for a zero divisor.
bool PerCent(double a, double b, double& out) {
  if (b == 0) return false;
  out = 100 * a / b;
  // Catches an overflowing quotient or a NaN operand; `out` has been written by then, so callers
  // must test the result before using it.
  return std::isfinite(out);
}

std::string TimeText(const TTime_Set& history, double moment) {
  std::string text;
  // The zone the history shows times in; the time of day for short bars.
  history.TimeToText(1, false, moment, false, true, false, text);
  return text;
}

// Any filter other than 1 and 2 keeps both kinds of point.
bool KeptPoint(const TTurnPoint_Info& p, std::int32_t point_filter) {
  if (point_filter == 1) return p.Direction == 1;
  if (point_filter == 2) return p.Direction == -1;
  return true;
}

void HistogramSeries(const std::vector<TTurnPoint_Info>& tp, const TTime_Set& history,
                     std::int32_t mode, TQoraDoubleList& values) {
  // N points make N - 1 pairs. Adding to i, not subtracting from the unsigned size, keeps an empty
  // list from wrapping round to a huge bound.
  for (std::size_t i = 0; i + 1 < tp.size(); ++i) {
    const TTurnPoint_Info &a = tp[i], &b = tp[i + 1];
    // The later point alone decides the kind of the pair.
    const bool to_top = b.Direction == 1;
    // kPriceTopBottom keeps the pairs that end at a top, the same ones as kDistanceBottomTop,
    // although the two names read in opposite directions.
    if ((mode == kDistanceBottomTop || mode == kPriceTopBottom) && !to_top) continue;
    if ((mode == kDistanceTopBottom || mode == kPriceBottomTop) && to_top) continue;
    // Relies on the numbering of the enum: 0 to 2 are distances, everything above is a price mode.
    if (mode <= kDistanceTopBottom) {
      values.Add(std::fabs(b.Moment - a.Moment) * kDaysPerCentury);
      continue;
    }
    double ha = 0, la = 0, hb = 0, lb = 0, p = 0;
    if (!BarRange(history, a, ha, la) || !BarRange(history, b, hb, lb)) continue;
    // The swing in per cent of the first point's bar.
    if (!(to_top ? PerCent(hb - la, la, p) : PerCent(lb - ha, ha, p))) continue;
    // A rise from a Low of 50 to a High of 60 gives 100 * 10 / 50 = 20, a fall from 60 to 45 gives
    // -25. Only kPriceBottomTop drops the sign, so kPriceAll mixes both signs.
    values.Add(mode == kPriceBottomTop ? std::fabs(p) : p);
  }
}

// V(Av) and V(Max) tell how many half heights a value lies above z: with z = 4 an average of 8
// gives (8 - 4) / 2 = 2. The printed average loses its sign, the one inside V(Av) keeps it.
std::string StatisticsLine(const TQoraDoubleList& values, double z) {
  double min = 0, max = 0;
  values.MinMax(min, max);
  const double average = values.Average();
  // Swings are measured against half the zigzag's height.
  std::string text = "Average=" + TrimShort(FloatToAdaptive(false, std::fabs(average))) +
                     "%   V(Av)=" + FloatToShort2((average - z) / (z / 2)) +
                     "   V(Max)=" + FloatToShort2((max - z) / (z / 2)) +
                     "   Max=" + FloatToShort2(max) + "  Zigzag=" + FloatToShort2(z) + "%";
  if (text.size() > kStatTextMax) text.resize(kStatTextMax);
  return text;
}

std::vector<std::string> DistanceLines(const std::vector<TTurnPoint_Info>& tp,
                                       const TTime_Set& history,
                                       const TZigzagStatisticSettings& s) {
  // The key stays a number until the sort is done, since sorting the formatted distances would
  // order them as text.
  std::vector<std::pair<double, std::string>> items;
  for (std::size_t i = 0; i + 1 < tp.size(); ++i) {
    const TTurnPoint_Info &a = tp[i], &b = tp[i + 1];
    // The filter looks at the point where the swing starts: -1 is a bottom, so 1 keeps the rises.
    if (s.PairFilter == 1 && a.Direction != -1) continue;
    if (s.PairFilter == 2 && a.Direction != 1) continue;
    double ha = 0, la = 0, hb = 0, lb = 0, q = 0;
    if (!BarRange(history, a, ha, la) || !BarRange(history, b, hb, lb)) continue;
    // The divisor differs from the histogram's: a rise from 50 to 60 is 100 * 10 / 60 = 16.67 here
    // and 20 there.
    const bool to_top = b.Direction == 1;
    // Against the later point's High in both directions.
    if (!PerCent(to_top ? hb - la : lb - ha, hb, q)) continue;
    // Bars are counted with both ends included, so bars 10 and 14 are 5 bars apart.
    const double key = s.Unit == 0 ? std::fabs(b.Moment - a.Moment) * kDaysPerCentury
                                   : std::fabs(b.BarIndex - a.BarIndex + 1.0);
    items.emplace_back(key, "  " + FloatToAdaptive(false, q) + "   " +
                                (to_top ? " bottom->top " : " top->bottom ") +
                                TimeText(history, a.Moment) + "  " + TimeText(history, b.Moment));
  }
  // The greatest distance first; equal ones keep the order of their pairs.
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& x, const auto& y) { return x.first > y.first; });
  std::vector<std::string> lines;
  for (const auto& [key, text] : items)
    lines.push_back(s.Unit == 0 ? PeriodToStr(0, key) + "     " + text
                                : std::to_string(static_cast<long long>(key)) + " bar     " + text);
  return lines;
}

std::vector<std::vector<std::string>> DistanceTable(const std::vector<TTurnPoint_Info>& tp,
                                                    const TTime_Set& history, std::int32_t unit) {
  // The test for more than one point keeps the unsigned subtraction from wrapping on an empty
  // list.
  const std::size_t n = tp.size() > 1 ? tp.size() - 1 : 0;
  // The filled cells form a triangle: with 5 points the table is 4 by 4, row 1 fills columns 1 to
  // 3, row 2 columns 1 and 2, row 3 column 1. The rest, the corner included, keeps the asterisks.
  std::vector<std::vector<std::string>> cells(n, std::vector<std::string>(n, "***"));
  for (std::size_t r = 1; r < n; ++r) cells[r][0] = TimeText(history, tp[r - 1].Moment);
  for (std::size_t c = 1; c < n; ++c) cells[0][c] = std::to_string(c);
  // Row i + 1 starts at TP(i), column c reaches c points ahead; the last
  // point is neither a row nor a target.
  for (std::size_t i = 0; i + 2 < tp.size(); ++i)
    for (std::size_t j = i + 1; j + 2 <= tp.size(); ++j)
      cells[i + 1][j - i] = unit == 0
                                ? PeriodToStr(0, (tp[j].Moment - tp[i].Moment) * kDaysPerCentury)
                                : std::to_string(tp[j].BarIndex - tp[i].BarIndex + 1);
  return cells;
}

// Goes over the points twice, first to count and then to list them; both passes use KeptPoint, so
// the counts and the list cover the same points.
std::vector<std::string> DatesLines(const std::vector<TTurnPoint_Info>& tp,
                                    const TTime_Set& history, std::int32_t point_filter) {
  std::array<int, 7> days{};
  std::array<int, 24> hours{};
  const bool intraday = history.IsIntraday();
  for (const TTurnPoint_Info& p : tp) {
    if (!KeptPoint(p, point_filter)) continue;
    // The exchange's local date and hour.
    const double offset = history.ExchangeZone.OffsetAtUT(p.Moment, history.StandardOffset);
    int year = 0, month = 0, day = 0;
    double hour = 0, packed = 0;
    // The offset is in hours: 6 hours are 0.25 day, which is then divided by 36525 to match the
    // moment's centuries.
    CenturiesToDate(p.Moment + offset / 24 / kDaysPerCentury, year, month, day, hour, packed);
    const int weekday = DayOfWeek(year, month, day);
    if (weekday >= 1 && weekday <= 7) ++days[static_cast<std::size_t>(weekday - 1)];
    // A bar stamped on the hour may come back a hair below it.
    const int h = static_cast<int>(ClockHours(hour));
    // The clamp keeps an hour rounded up to 24 inside the array, in the last slot.
    if (intraday) ++hours[static_cast<std::size_t>(std::clamp(h, 0, 23))];
  }
  std::vector<std::string> lines{"Weekly statistic"};
  for (std::size_t k = 0; k < days.size(); ++k)
    lines.push_back(ShortDayNames()[k] + "  " + std::to_string(days[k]));
  if (intraday) {
    lines.emplace_back("Hourly statistic (military time)");
    for (std::size_t h = 0; h < hours.size(); ++h)
      lines.push_back(std::to_string(h) + "h - " + std::to_string(h + 1) + "h  " +
                      std::to_string(hours[h]));
  }
  lines.emplace_back("List of turning points");
  for (const TTurnPoint_Info& p : tp) {
    if (!KeptPoint(p, point_filter)) continue;
    double high = kMissing, low = kMissing;
    // The result is ignored on purpose: a point whose bar is gone is still listed, with kMissing
    // handed to the formatter.
    BarRange(history, p, high, low);
    lines.push_back(
        TimeText(history, p.Moment) + "  " +
        (p.Direction == 1 ? FloatToStrPoint(high) + "   TOP" : FloatToStrPoint(low) + "  BOTTOM"));
  }
  return lines;
}

}  // namespace

TZigzagStatistic::TZigzagStatistic(TZigzagStatistic&& other) {
  *this = std::move(other);
}

TZigzagStatistic& TZigzagStatistic::operator=(TZigzagStatistic&& other) {
  // Moving an object onto itself would otherwise hand its own strings and lists to the moves
  // below.
  if (this == &other) return *this;
  Caption = std::move(other.Caption);
  Values.AssignValues(other.Values);
  RangeMin = other.RangeMin;
  RangeMax = other.RangeMax;
  StatText = std::move(other.StatText);
  DistanceLines = std::move(other.DistanceLines);
  Table = std::move(other.Table);
  DatesLines = std::move(other.DatesLines);
  return *this;
}

TZigzagStatistic ComputeZigzagStatistic(const TTurnPoint_Info_List& points,
                                        const TTime_Set& history, double swing_height,
                                        std::int32_t filter_percent,
                                        const TZigzagStatisticSettings& settings) {
  TZigzagStatistic out;
  const std::vector<TTurnPoint_Info>& tp = points.Items;
  out.Caption = "Zigzag Statistic: " + std::to_string(tp.size()) + " turning points";
  HistogramSeries(tp, history, settings.Mode, out.Values);
  // An empty series has no average to speak of.
  if ((settings.Mode == kPriceTopBottom || settings.Mode == kPriceBottomTop) &&
      out.Values.Count() > 0)
    out.StatText = StatisticsLine(out.Values, swing_height);
  // Clamping comes before the narrowing to a byte: 300 becomes 100, where a bare cast would wrap
  // it to 44.
  out.Values.MinMaxTrimmed(static_cast<std::uint8_t>(std::clamp(filter_percent, 50, 100)),
                           TZigzagStatistic::kRangeRemovals, out.RangeMin, out.RangeMax);
  out.DistanceLines = DistanceLines(tp, history, settings);
  out.Table = DistanceTable(tp, history, settings.Unit);
  out.DatesLines = DatesLines(tp, history, settings.PointFilter);
  return out;
}

}  // namespace pendrel
