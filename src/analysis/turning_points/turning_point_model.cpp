/*
 * Finds the inner vertices of a zigzag drawn through a price history and measures each following
 * swing against a reference swing. BuildTurningPoints copies the bars into work series, has the
 * zigzag drawn and passes the line to TakeTurningPoints, which fills the list and the fields of
 * the last point. CollectRatios then picks the points comparable to that last one. All ratio work
 * goes through Reference, which gives a base and a swing; RatioOfValue and ProjectByRatio apply
 * them in opposite directions, so they must change together.
 */
#include "analysis/turning_points/turning_point_model.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/chart_computation.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// A quotient or product that overflowed or divided by zero is no value.
double Checked(double v) {
  // Infinities and NaN become kMissing. The magnitude is tested so that the missing value with a
  // minus sign is caught too.
  return std::isfinite(v) && !IsMissing(std::fabs(v)) ? v : kMissing;
}

// Two equal reference prices give a swing of zero, hence no ratio.
double Quotient(double a, double b) {
  if (b == 0) return kMissing;
  return Checked(a / b);
}

}  // namespace

// Undone by SignedSquare: -9 gives -3, and -3 squared with its sign gives -9 again. Falling swings
// are negative, so a plain root would fail on them.
double SignedSqrt(double x) {
  return x < 0 ? -std::sqrt(-x) : std::sqrt(x);
}

double SignedSquare(double x) {
  return x * std::fabs(x);
}

void TTurnPoint_Info::ComputeAstroPhase(std::int32_t mode) {
  AstroMode = mode;
  AstroPhase = -1;
  // Any mode outside the three Moon modes, kNoAstro included, leaves the phase at -1.
  if (mode < kMoonPhase8 || mode > kMoonHalves || IsMissing(Moment)) return;
  const double elongation =
      FloatMod(360, SunOrMoonLongitude(true, Moment) - SunOrMoonLongitude(false, Moment));
  // An elongation of 200 degrees is phase 4 of eight (200 / 45 = 4.4), phase 2 of four and half 1.
  const double width = mode == kMoonPhase8 ? 45 : mode == kMoonPhase4 ? 90 : 180;
  AstroPhase = static_cast<std::int32_t>(std::trunc(elongation / width));
}

void TProportion_2Terms::Clear() {
  Bars.Clear();
  Ratios.Clear();
  Ratios.Reset();
  // Marks the definition as empty until CollectRatios stores a real one; LastDirection is not
  // reset.
  Definition.OffsetA = kNotCollected;
}

const TTurnPoint_Info* TTurnPoint_Info_List::Get(std::int32_t index) const {
  return Has(index) ? &Items[static_cast<std::size_t>(index)] : nullptr;
}

void TTurnPoint_Info_List::BuildTurningPoints(const TFindDynamic& table, std::int32_t astro_mode,
                                              const TPredictorProfile* lbc, std::uint16_t flags,
                                              std::int32_t basis, double swing_height) {
  // Without an LBC the limit is a billion, beyond any bar, so that the line's own length is what
  // ends the loops.
  BuildTurningPoints(table.History(), astro_mode,
                     lbc != nullptr ? lbc->LbcAxisIndex() : 1'000'000'000, flags, basis,
                     swing_height);
}

// The seven series of a build: highs, lows, closes and moments of the bars,
// the zigzag line and the engine's two scratch series.
struct TTurnPoint_Info_List::TZigzagSeries {
  explicit TZigzagSeries(std::int32_t n)
      : highs(n), lows(n), closes(n), moments(n), line(n), work(n), smoothed(n) {}
  // Bars are numbered from 1, so entry 0 of the storage does not count.
  std::int32_t Capacity() const { return static_cast<std::int32_t>(line.Values.size()) - 1; }
  TTempArray highs, lows, closes, moments, line, work, smoothed;
};

// These are defined here because TZigzagSeries is complete only in this file, and the unique_ptr
// needs the full type to delete it.
TTurnPoint_Info_List::TTurnPoint_Info_List() = default;
TTurnPoint_Info_List::~TTurnPoint_Info_List() = default;
TTurnPoint_Info_List::TTurnPoint_Info_List(TTurnPoint_Info_List&&) noexcept = default;
TTurnPoint_Info_List& TTurnPoint_Info_List::operator=(TTurnPoint_Info_List&&) noexcept = default;

void TTurnPoint_Info_List::BuildTurningPoints(const TTime_Set& history, std::int32_t astro_mode,
                                              std::int32_t bar_limit, std::uint16_t flags,
                                              std::int32_t basis, double swing_height) {
  Clear();
  const std::int32_t bars = history.BarCount();
  // The main chart's axis: entry 0 is a placeholder.
  const std::int32_t axis_bars = std::max(history.TimeAxis.Count() - 1, 0);
  // Sized for the longer of the bars and the chart's axis, so the series have room for either.
  const std::int32_t length = std::max(bars, axis_bars);
  // The series of the last build are written over: a recalculation on the
  // same history makes and clears no new ones.
  if (series_ == nullptr || series_->Capacity() < length)
    series_ = std::make_unique<TZigzagSeries>(length);
  TZigzagSeries& z = *series_;
  // One pass over the bars for the four series the zigzag reads.
  for (TTempArray* a : {&z.highs, &z.lows, &z.closes, &z.moments}) a->SetCount(bars);
  // Bar numbers run from 1 to BarCount inclusive and match the series' indices, which is what
  // makes BarIndex valid in the history later.
  for (std::int32_t i = 1; i <= bars; ++i) {
    const TSingle_Time_Set& bar = *history.Bar(i);
    z.highs[i] = bar.Fields[kHigh];
    z.lows[i] = bar.Fields[kLow];
    z.closes[i] = bar.Fields[kClose];
    z.moments[i] = bar.Moment;
  }
  const auto force = static_cast<std::uint8_t>(flags & 0xFF);
  // Reverses the packing of the flags: 17921 gives 70 here and 1 for force.
  const auto last_swing = static_cast<std::uint8_t>(flags >> 8);
  // Writes the zigzag into z.line; the line and the moments are then all that TakeTurningPoints
  // needs.
  z.closes.ZigzagHighLow(z.line, nullptr, /*last_leg=*/force, /*second_pass_percent=*/last_swing,
                         /*wave_mode=*/static_cast<std::uint8_t>(basis), z.lows, z.highs, z.work,
                         z.smoothed, z.moments, /*enabled=*/1, /*passes=*/0, swing_height);
  TakeTurningPoints(z.line, z.moments, astro_mode, bar_limit);
}

void TTurnPoint_Info_List::TakeTurningPoints(const TTempArray& line, const TTempArray& moments,
                                             std::int32_t astro_mode, std::int32_t bar_limit) {
  Clear();
  AstroMode = astro_mode;
  const std::int32_t n = line.Count();
  // The first later known value that differs from the value at i
  // (TTempArray::NextDifferentValue), found in one pass: `scan` stays valid
  // while the line keeps its value.
  std::int32_t scan = 0;
  double scanned_for = kMissing;
  // The first and the last bar of the line can't be vertices, as each needs a neighbour on both
  // sides. The limit applies to the vertex itself; the value that confirms it may lie on a later
  // bar.
  for (std::int32_t i = 2; i <= n - 1 && i <= bar_limit; ++i) {
    const double before = line[i - 1], here = line[i];
    if (IsMissing(before) || IsMissing(here)) continue;
    // The scan restarts when the line's value changes or when it no longer lies ahead of i. On a
    // flat stretch it is kept, so the stretch is not searched again for each bar.
    if (here != scanned_for || scan <= i) {
      scanned_for = here;
      scan = i + 1;
    }
    while (scan <= n && (IsMissing(line[scan]) || line[scan] == here)) ++scan;
    // The product is positive only if the point lies above both neighbours or below both. In 10,
    // 12, 12, 9 bar 2 is a top, as (12 - 9) * (12 - 10) > 0, while bar 3 gives 0: a flat top
    // counts once, at its first bar. A line that never changes again has no further vertex.
    if (scan > n || !((here - line[scan]) * (here - before) > 0)) continue;
    const double next = line[scan];
    TTurnPoint_Info p;
    p.BarIndex = i;
    p.Price = here;
    p.Direction = here > next ? 1 : -1;
    p.Moment = i <= moments.Count() ? moments[i] : kMissing;
    // Must follow the moment, from which the phase is computed.
    p.ComputeAstroPhase(astro_mode);
    // Taken before the point is appended, so the number equals its index in Items.
    p.Number = Count();
    LastNumber = p.Number;
    LastDirection = p.Direction;
    LastPhase = p.AstroPhase;
    Items.push_back(p);
  }
  EndValue = kMissing;
  // Walks back to the nearest bar with a known value; kMissing remains if there is none.
  for (std::int32_t i = std::min(n - 1, bar_limit); i >= 2; --i) {
    if (IsMissing(line[i])) continue;
    EndValue = line[i];
    break;
  }
}

void TTurnPoint_Info_List::CollectRatios(const TRatioDefinition& definition,
                                         TProportion_2Terms& proportion) const {
  proportion.Clear();
  proportion.Definition = definition;
  proportion.LastDirection = LastDirection;
  // Fewer than one wave pair would divide by zero; one pair is the least
  // pattern the analyzer offers.
  const std::int32_t waves = 2 * std::max(definition.WavePairs, 1);
  // The last point's place within the pattern. With two wave pairs a pattern has 4 waves, so a
  // last number of 10 has place 2 and is compared with points 2 and 6.
  const std::int32_t place = LastNumber % waves;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TTurnPoint_Info& p = Items[static_cast<std::size_t>(i)];
    if (p.Direction != LastDirection || p.AstroPhase != LastPhase || p.Number % waves != place)
      continue;
    // The last point passes the filter too but has no swing after it, so it drops out here, as do
    // early points whose reference reaches before the list.
    const double r = SwingRatio(definition, i);
    if (IsMissing(r)) continue;
    // Both lists grow together; Recalculate relies on equal indices to find the bar of a ratio.
    proportion.Ratios.Add(r);
    proportion.Bars.Add(p.BarIndex);
  }
}

// The price swing runs from A back to B, so a move that retraces it has a positive ratio: after a
// bottom at 100 and a top at 110, a next bottom at 104 gives (104 - 110) / (100 - 110) = 0.6. A
// move parallel to the reference comes out negative.
bool TTurnPoint_Info_List::Reference(const TRatioDefinition& d, std::int32_t i, double& base,
                                     double& swing) const {
  const std::int32_t a = i + d.OffsetA, b = i + d.OffsetB, c = i + d.OffsetC;
  switch (d.Kind) {
    case kPriceRetracement:
    case kSqrtPriceSwing:
      if (!Has(i) || !Has(a) || !Has(b)) return false;
      base = Price(i);
      swing = Price(b) - Price(a);
      return true;
    case kPriceLevel:
      if (!Has(c)) return false;
      // With a base of 0 the ratio is simply the next price divided by the reference price, and
      // point i itself is not read.
      base = 0;
      swing = Price(c);
      return true;
    case kTimeRetracement:
      // The reference swing in the opposite order: time ratios are positive.
      if (!Has(i) || !Has(a) || !Has(b)) return false;
      base = Moment(i);
      swing = Moment(a) - Moment(b);
      return true;
    default:
      return false;
  }
}

double TTurnPoint_Info_List::SwingRatio(const TRatioDefinition& d, std::int32_t i) const {
  // The swing after point i ends at i + 1, so the newest point has no ratio yet.
  if (!Has(i + 1)) return kMissing;
  return RatioOfValue(d, i, d.Kind == kTimeRetracement ? Moment(i + 1) : Price(i + 1));
}

double TTurnPoint_Info_List::ProjectByRatio(const TRatioDefinition& d, std::int32_t i,
                                            double r) const {
  double base = 0, swing = 0;
  if (IsMissing(std::fabs(r)) || !Reference(d, i, base, swing)) return kMissing;
  // The ratio scales the root of the swing, so the height goes with its square: from a top at 110
  // after a bottom at 100, ratio 0.5 gives a quarter of the swing, 107.5.
  if (d.Kind == kSqrtPriceSwing) return Checked(base + SignedSquare(SignedSqrt(swing) * r));
  return Checked(base + swing * r);
}

double TTurnPoint_Info_List::RatioOfValue(const TRatioDefinition& d, std::int32_t i,
                                          double v) const {
  double base = 0, swing = 0;
  if (IsMissing(std::fabs(v)) || !Reference(d, i, base, swing)) return kMissing;
  // The inverse of the projection: 107.5 in the same case gives back 0.5.
  if (d.Kind == kSqrtPriceSwing) return Quotient(SignedSqrt(v - base), SignedSqrt(swing));
  return Quotient(v - base, swing);
}

// Tops and bottoms alternate, so the next turn takes the colour opposite to the last one;
// direction 0 gets the default.
std::uint32_t TTurnPoint_Info_List::ForecastColor(std::uint32_t default_color) const {
  if (LastDirection == -1) return kTopTurnColor;
  if (LastDirection == 1) return kBottomTurnColor;
  return default_color;
}

std::uint32_t TTurnPoint_Info_List::TurnColor(std::uint32_t default_color) const {
  if (LastDirection == -1) return kBottomTurnColor;
  if (LastDirection == 1) return kTopTurnColor;
  return default_color;
}

std::string TLine_Type::Caption(const TFindDynamic& table) const {
  // Direction is that of the last point when the band was made, so -1, a bottom, announces a top.
  std::string head = Direction == -1 ? "Top TP" : "Bottom TP";
  if (Definition.Kind == kTimeRetracement) {
    std::string from, to;
    table.History().FormatTime(0, false, TimeFrom, false, from);
    table.History().FormatTime(0, false, TimeTo, false, to);
    head += "  " + from + "  " + to;
  } else {
    head += "  " + FloatToStrPoint(LevelFrom) + " : " + FloatToStrPoint(LevelTo);
  }
  return std::to_string(HitCount) + "  " + TrimShort(StrFormat("%5.2f", HitPercent)) + "%  " + head;
}

const std::array<TRatioDefinition, 12>& RatioOrders() {
  static const std::array<TRatioDefinition, 12> rows = [] {
    std::array<TRatioDefinition, 12> r{};
    // The braces fill the fields by position (Kind, OffsetA, OffsetB, OffsetC, WavePairs), so
    // reordering TRatioDefinition would silently change the rows. Row 3 is (-3, -4, -3).
    for (std::int32_t k = 0; k < 10; ++k) r[static_cast<std::size_t>(k)] = {0, -k, -k - 1, -k, 1};
    r[10] = {0, 0, -2, -5, 1};
    r[11] = {0, -1, -3, -6, 1};
    return r;
  }();
  return rows;
}

std::string RatioDefinitionCaption(const TRatioDefinition& d) {
  if (d.Kind == kPriceLevel) return "Nx. Turning Pt./TP(" + std::to_string(d.OffsetC) + ")";
  // Neighbouring offsets form a single wave, named by the older end: 0 and -1 read "1 back". A
  // longer reference shows both offsets, such as "0;-2".
  std::string middle = std::abs(d.OffsetB - d.OffsetA) == 1
                           ? std::to_string(std::abs(std::min(d.OffsetA, d.OffsetB))) + " back"
                           : std::to_string(d.OffsetA) + ";" + std::to_string(d.OffsetB);
  if (middle.size() > 10) middle.resize(10);
  const char* head = d.Kind == kTimeRetracement  ? "Time: Swing/Swing("
                     : d.Kind == kSqrtPriceSwing ? "Sqrt. H Swing/Swing("
                                                 : "Height: Swing/Swing(";
  return head + middle + ")";
}

TStandardRatioTable BuiltInStandardRatios() {
  TStandardRatioTable table{};
  constexpr std::array<double, 9> kBuiltIn{0.382, 0.5, 0.618, 1, 1.618, 2, 2.618, 3, 4.236};
  // Fills the first nine slots; the rest keep the default value of -1000 and so are free.
  for (std::size_t k = 0; k < kBuiltIn.size(); ++k) table[k] = {kBuiltIn[k], true};
  return table;
}

// Built at the first call and returned by reference, so that a change made through it is seen by
// every later reader.
TStandardRatioTable& StandardRatios() {
  static TStandardRatioTable table = BuiltInStandardRatios();
  return table;
}

}  // namespace pendrel
