/*
 * Pins the values that the indicator computation gives for known closes. A test loads closes with
 * AddCloses, describes an indicator in a TIndicatorSettings and calls ComputeIndicator. Given an
 * array, the call writes the values there and returns 1; given null, it stores them in a slot of
 * the history and returns the slot number, or -1 when none is free. Expected values come from
 * hand-worked numbers, from recorded digests, or from a plain step-by-step calculation compared
 * bit for bit. Those last comparisons fix the order of the floating-point additions as well as the
 * formula.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/indicators/zigzag_series.h"
#include "price/series/temp_array.h"
#include "program_state.h"

namespace pendrel {
namespace {

using IndicatorComputation = test::ProgramStateTest;

// Element i becomes bar i + 1 at day i + 1. Open equals the close, High is 2 above it and Low 1
// below, so fields other than the close give different numbers.
void AddCloses(TTime_Set& history, const std::vector<double>& closes) {
  for (std::size_t i = 0; i < closes.size(); ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = static_cast<double>(i + 1) * DayInCenturies;
    bar->Fields[kOpen] = closes[i];
    bar->Fields[kClose] = closes[i];
    bar->Fields[kHigh] = closes[i] + 2;
    bar->Fields[kLow] = closes[i] - 1;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.SortBarsByTime();
}

// Describes a standard record by its code; 0 to 6 are the stored fields, higher codes are worked
// out.
TIndicatorSettings Standard(std::int32_t code) {
  TIndicatorSettings s;
  s.SetKind(kIndexStandard);
  s.SetStdField(code);
  return s;
}

// Describes a simple average; a test that needs another method overrides it afterwards.
TIndicatorSettings Average(std::int32_t window, std::int32_t field) {
  TIndicatorSettings s;
  s.SetKind(kIndexMovingAverage);
  s.SetMaWindow(window);
  s.SetMaMethod(kAverageSimple);
  s.SetMaField(field);
  return s;
}

TEST_F(IndicatorComputation, StandardRecordsUseStoredOrFreeSlots) {
  TTime_Set h(10, DayInCenturies);
  AddCloses(h, {10, 11, 12});
  const std::string close_name = h.FieldNames[3];
  // A stored field already has its slot, so that slot is returned, its name is kept and no free
  // slot is used up.
  EXPECT_EQ(h.ComputeIndicator(Standard(3), nullptr), 3);
  EXPECT_EQ(h.FieldNames[3], close_name);
  EXPECT_TRUE(h.FieldNames[7].empty());

  // Code 7 is worked out and goes to the first free slot, which is also 7 here; the two numbers
  // agree only because slots 0 to 6 are taken.
  EXPECT_EQ(h.ComputeIndicator(Standard(7), nullptr), 7);
  EXPECT_EQ(h.FieldNames[7], "% High-Low (True range)");
  EXPECT_TRUE(h.ShownSlots.test(7));
  for (std::int32_t i = 1; i <= 3; ++i)
    EXPECT_DOUBLE_EQ(h.Bar(i)->Fields[7], h.Bar(i)->FieldValue(7));
}

// Every kind over one history, into a slot and into an array, the values
// and what the slot keeps written out and reduced to a digest each, held to
// what they were: a rework of the computation must leave every digest as
// it is.
TEST_F(IndicatorComputation, EveryKindComputesWhatItComputed) {
  std::vector<double> closes;
  // A slow wave with a three-bar ripple gives both long swings and small reversals, so averages,
  // turning points and rises against falls all have something to work on.
  for (int i = 0; i < 80; ++i) closes.push_back(100 + 12 * std::sin(i / 4.0) + (i % 3) - 1);
  // Sets the parameters of all the kinds at once, so one helper serves whichever kind is asked
  // for. Changing a number here changes the recorded digests.
  const auto settings_of = [](std::int32_t kind) {
    TIndicatorSettings s;
    s.SetKind(kind);
    s.SetStdField(7);
    s.SetMaWindow(5);
    s.SetMaMethod(kAverageSimple);
    s.SetMaField(3);
    s.SetOscWindow(6);
    s.SetOscMethod(kAverageExponent);
    s.SetOscField(3);
    s.SetRpoWindow1(3);
    s.SetRpoWindow2(9);
    s.SetRpoWindow3(12);
    s.SetRpoMethod(kAverageExponent);
    s.SetRpoField(3);
    s.SetZigField(3);
    s.SetZigPercent(4);
    s.SetZigCurvature(1);
    s.SetVolAlpha(0.2);
    s.SetVolThreshold(0.1);
    s.SetRsiPeriod(14);
    s.SetBigInPercent(1);
    s.SetBigMinChange(1.5);
    s.SetAdxPeriod(14);
    s.SetHurstWindow(20);
    s.SetSmField(3);
    s.SetSmWindow(3);
    s.SetSmMethod(kAverageSimple);
    s.SetSmLag(5);
    return s;
  };
  // The xor-then-multiply step of FNV-1a, wrapping modulo 2 to the 64th. The cast to unsigned char
  // keeps a byte above 127 from being sign-extended, which would make the result depend on the
  // platform.
  const auto digest = [](const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
  };
  // Twelve significant digits leave out the last few bits of a double, so a tiny rounding
  // difference usually does not change the digest. The semicolon keeps neighbouring numbers apart.
  const auto number = [](double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.12g;", v);
    return std::string(text);
  };
  std::vector<std::uint64_t> digests;
  for (std::int32_t kind = 0; kind < kPriceIndexKindCount; ++kind) {
    SCOPED_TRACE(kind);
    // A new history for each kind means that no slot filled by an earlier kind can affect the
    // result.
    TTime_Set h(100, DayInCenturies);
    AddCloses(h, closes);
    for (std::int32_t i = 1; i <= h.BarCount(); ++i) h.Bar(i)->Fields[kVolume] = 1000 + 7 * i;
    const TIndicatorSettings settings = settings_of(kind);
    // Three elements are far fewer than the 80 bars, so the call has to resize the array itself.
    TTempArray into(3);
    std::string text = std::to_string(h.ComputeIndicator(settings, &into)) + ":";
    // Starts at element 0, which lies before the first bar, so what the computation leaves there
    // is part of the digest too.
    for (std::int32_t i = 0; i <= into.Count(); ++i) text += number(into[i]);
    const std::int32_t slot = h.ComputeIndicator(settings, nullptr);
    text += "|" + std::to_string(slot) + ":";
    // A negative number means that no slot was filled; the text then ends after the number.
    if (slot >= 0) {
      const auto u = static_cast<std::size_t>(slot);
      text += h.FieldNames[u] + ";" + std::to_string(h.Slots.ScaleGroup[u]) + ";" +
              std::to_string(h.Slots.LineWidth[u]) + ";" + number(h.FieldMin[u]) +
              number(h.FieldMax[u]);
      for (std::int32_t i = 1; i <= h.BarCount(); ++i) text += number(h.Bar(i)->Fields[u]);
    }
    digests.push_back(digest(text));
  }
  // One digest per kind, in the order of the kind numbers. Adding a kind makes the lists differ in
  // length and fails the comparison until its digest is added.
  EXPECT_EQ(digests, (std::vector<std::uint64_t>{
                         12227932706693029143ull, 14693606698332136291ull, 171389358931885007ull,
                         5658911831351711469ull, 17863122136155819576ull, 18088825675009398953ull,
                         8437274095454083251ull, 7620960863104500943ull, 1999443220595637443ull,
                         13377574831863820358ull, 1592271915881083900ull, 17056420687377674664ull,
                         3743075133354873270ull}));
}

TEST(StrictTurningPoints, PeaksAndTroughsButNoFlatTops) {
  // Troughs at 2, 6 and 10, a peak at 4, a flat top at 8 and 9, a gap at 12.
  const std::vector<double> values = {5, 1, 3, 6, 3, 0, 4, 7, 7, 2, 4, kMissing, 3, 5};
  TTempArray r(static_cast<std::int32_t>(values.size()));
  // The array counts bars from 1 and the vector from 0, hence the shift.
  for (std::size_t i = 0; i < values.size(); ++i) r[static_cast<std::int32_t>(i + 1)] = values[i];
  const std::vector<TTurningPoint> points = StrictTurningPoints(r, r.Count());
  std::vector<std::int32_t> troughs, peaks;
  for (const TTurningPoint& p : points) (p.Peak ? peaks : troughs).push_back(p.Bar);
  // Position 11 is above its left neighbour but has the gap on its right, and 13 has it on its
  // left, so neither counts; the first and last positions lack a neighbour.
  EXPECT_EQ(troughs, (std::vector<std::int32_t>{2, 6, 10}));
  EXPECT_EQ(peaks, (std::vector<std::int32_t>{4}));
  // The last position bounds the search.
  EXPECT_EQ(StrictTurningPoints(r, 5).size(), 2u);
}

TEST_F(IndicatorComputation, SlotNamesStartWithTheMenuName) {
  TTime_Set h(10, DayInCenturies);
  AddCloses(h, {10, 11, 12, 13, 12, 11});
  TIndicatorSettings rsi;
  rsi.SetKind(kIndexRsi);
  rsi.SetRsiPeriod(3);
  ASSERT_EQ(h.ComputeIndicator(rsi, nullptr), 7);
  EXPECT_EQ(h.FieldNames[7], "(RSI) Relative Strength Ind.");
  TIndicatorSettings macd;
  // Only the kind is set, so the 12, 26 and 9 in the name come from the settings' defaults.
  macd.SetKind(kIndexMacd);
  ASSERT_EQ(h.ComputeIndicator(macd, nullptr), 8);
  EXPECT_EQ(h.FieldNames[8], "MACD Histogram (12,26,9)");
}

TEST_F(IndicatorComputation, SlotsAreReusedFilledAndCompacted) {
  TTime_Set h(10, DayInCenturies);
  AddCloses(h, {10, 11, 12, 13});
  const std::int32_t slot = h.ComputeIndicator(Average(2, kClose), nullptr);
  EXPECT_EQ(slot, 7);
  // Asking for the same settings again returns the slot that already holds them and does not take
  // a second one.
  EXPECT_EQ(h.ComputeIndicator(Average(2, kClose), nullptr), 7);
  EXPECT_EQ(h.FieldNames[7].rfind(PriceIndexKindNames()[1], 0), 0u);
  EXPECT_NE(h.FieldNames[7].find("(W=2,"), std::string::npos);

  // Windows 3 to 10 fill slots 8 to 15. With slot 7 that uses up the nine free ones, so the next
  // request returns -1.
  for (std::int32_t w = 3; w <= 10; ++w)
    EXPECT_EQ(h.ComputeIndicator(Average(w, kClose), nullptr), w + 5);
  EXPECT_EQ(h.ComputeIndicator(Average(20, kClose), nullptr), -1);

  // Slot 9 is noted before the deletion because its name and values should turn up in slot 8
  // afterwards.
  const double nine = h.Bar(4)->Fields[9];
  const std::string nine_name = h.FieldNames[9];
  // The slots above the deleted one move down by one, which leaves the last, 15, empty and hidden.
  h.DeleteIndicator(8);
  EXPECT_EQ(h.FieldNames[8], nine_name);
  EXPECT_DOUBLE_EQ(h.Bar(4)->Fields[8], nine);
  EXPECT_TRUE(h.FieldNames[15].empty());
  EXPECT_FALSE(h.ShownSlots.test(15));

  h.ResetIndicators();
  for (std::size_t s = 7; s <= 15; ++s) EXPECT_TRUE(h.FieldNames[s].empty());
}

TEST_F(IndicatorComputation, ArrayModeLeavesSlotsAlone) {
  TTime_Set h(10, DayInCenturies);
  AddCloses(h, {10, 12, 11, 13, 12, 14});
  TTempArray out(h.BarCount());
  TIndicatorSettings none;
  none.SetKind(-1);
  // Kind -1 means no indicator, and the array request reports that with -1.
  EXPECT_EQ(h.ComputeIndicator(none, &out), -1);

  TIndicatorSettings rpo;
  rpo.SetKind(kIndexRelativeOscillator);
  rpo.SetRpoField(kClose);
  rpo.SetRpoWindow1(1);
  rpo.SetRpoWindow2(3);
  // With the third window at 0 the oscillator is the plain difference of its two averages, here
  // the close itself less its 3-bar average.
  rpo.SetRpoWindow3(0);
  // The 1 stands for success, not for slot 1; the next line checks that no slot was named.
  EXPECT_EQ(h.ComputeIndicator(rpo, &out), 1);
  EXPECT_TRUE(h.FieldNames[7].empty());
  TTempArray ma1(h.BarCount()), ma2(h.BarCount());
  ASSERT_EQ(h.ComputeIndicator(Average(1, kClose), &ma1), 1);
  ASSERT_EQ(h.ComputeIndicator(Average(3, kClose), &ma2), 1);
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) {
    // The difference is known only where both averages are.
    if (IsMissing(ma1[i]) || IsMissing(ma2[i]))
      EXPECT_TRUE(IsMissing(out[i]));
    else
      EXPECT_DOUBLE_EQ(out[i], ma1[i] - ma2[i]);
  }
}

// The MACD histogram is 12-bar EMA - 26-bar EMA, less that difference's own
// 9-bar EMA. Worked out here step by step with the work array's averages,
// it must give the same doubles bit for bit, across missing closes (one
// alone, a run, the first bar, a value above 1e10) that restart the
// averages.
TEST_F(IndicatorComputation, MacdIsItsAveragesStepByStep) {
  std::vector<double> closes;
  for (int i = 0; i < 120; ++i) closes.push_back(100 + 10 * std::sin(i * 0.3) + i * 0.25);
  struct Case {
    const char* name;
    // These are vector positions, so 0 is bar 1 and 119 the last bar.
    std::vector<std::size_t> missing;
    double value;
  } cases[] = {
      {"all known", {}, kMissing},
      {"gaps", {0, 7, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 90, 119}, kMissing},
      {"above the missing value", {3, 60, 61}, 3e10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<double> x = closes;
    for (std::size_t k : c.missing) x[k] = c.value;
    TTime_Set h(200, DayInCenturies);
    AddCloses(h, x);
    TTempArray out(1);
    TIndicatorSettings macd;
    macd.SetKind(kIndexMacd);
    ASSERT_EQ(h.ComputeIndicator(macd, &out), 1);

    TTempArray fast(1), slow(1), work(1);
    fast.FillFromField(h, kClose);
    // The copy must come before the next line, since MovingAverage replaces the values it works
    // on.
    slow.CopyFrom(fast);
    fast.MovingAverage(12, kAverageExponent, work);
    slow.MovingAverage(26, kAverageExponent, work);
    // Combine with factors 1 and -1 subtracts in place: fast becomes the 12-bar average less the
    // 26-bar one. The signal line is then taken from that difference and subtracted from it.
    fast.Combine(slow, 1, -1);
    TTempArray signal(1);
    signal.CopyFrom(fast);
    signal.MovingAverage(9, kAverageExponent, work);
    fast.Combine(signal, 1, -1);
    ASSERT_EQ(out.Count(), fast.Count());
    for (std::int32_t i = 1; i <= out.Count(); ++i)
      EXPECT_EQ(std::memcmp(&out[i], &fast[i], sizeof(double)), 0)
          << "bar " << i << ": " << out[i] << " against " << fast[i];
  }
}

// RSI over a history of several work blocks, with missing closes on and
// beside block borders and in a run: each bar's value must be the one its
// own sums give, added in order from the change into the bar backwards.
TEST_F(IndicatorComputation, RsiAcrossBlocksIsEachBarsOwnSums) {
  std::vector<double> closes;
  for (int i = 0; i < 1300; ++i) closes.push_back(100 + 10 * std::sin(i * 0.37) + (i % 7) * 0.5);
  // Positions 254 to 256, 511, 767 and 1023 lie at multiples of 256 or beside them, where a sum
  // carried from one block to the next could go wrong.
  for (std::size_t k : {0u, 254u, 255u, 256u, 511u, 767u, 1023u}) closes[k] = kMissing;
  for (std::size_t k = 700; k < 730; ++k) closes[k] = kMissing;
  TTime_Set h(2000, DayInCenturies);
  AddCloses(h, closes);
  const std::int32_t n = h.BarCount();
  const auto close = [&h](std::int32_t k) { return h.Bar(k)->Fields[kClose]; };
  const auto known = [&](std::int32_t k) {
    // A change into bar k needs the closes of both k and k - 1. Testing k >= 2 first also keeps
    // close() from reading a bar that does not exist when the window reaches back before the
    // start.
    return k >= 2 && k <= n && !IsMissing(close(k)) && !IsMissing(close(k - 1));
  };
  for (std::int32_t period : {1, 14, 255, 300}) {
    SCOPED_TRACE(period);
    TIndicatorSettings rsi;
    rsi.SetKind(kIndexRsi);
    rsi.SetRsiPeriod(period);
    TTempArray out(1);
    ASSERT_EQ(h.ComputeIndicator(rsi, &out), 1);
    ASSERT_EQ(out.Count(), n);
    for (std::int32_t i = 1; i <= n; ++i) {
      double up = 0, down = 0;
      std::int32_t count = 0;
      // Runs from the newest change backwards. Floating-point sums depend on their order, so
      // running forwards could differ in the last bits.
      for (std::int32_t k = i; k > i - period; --k) {
        if (!known(k)) continue;
        const double d = close(k) - close(k - 1);
        up += std::max(d, 0.0);
        // Falls are collected as positive amounts: a change of -2 adds 2 to down.
        down -= std::min(d, 0.0);
        ++count;
      }
      // More than half of the period's changes must be known, with the half rounded down: period
      // 14 needs 8, period 1 needs 1. A window without any fall has no value, as the formula would
      // divide by 0.
      const double expected = !IsMissing(close(i)) && count > period / 2 && down != 0
                                  ? 100 - 100 / (up / down + 1)
                                  : kMissing;
      ASSERT_EQ(std::memcmp(&out[i], &expected, sizeof(double)), 0)
          << "bar " << i << ": " << out[i] << " against " << expected;
    }
  }
}

TEST_F(IndicatorComputation, RsiBigChangesAndVolatilityEdges) {
  TTime_Set h(20, DayInCenturies);
  AddCloses(h, {10, 11, 12, 13, 14, 15, 14, 15});
  TTempArray out(h.BarCount());
  TIndicatorSettings rsi;
  rsi.SetKind(kIndexRsi);
  rsi.SetRsiPeriod(4);
  ASSERT_EQ(h.ComputeIndicator(rsi, &out), 1);
  // Only rises up to bar 6: no fall, no value; bars 1-2 have too few changes.
  for (std::int32_t i = 1; i <= 6; ++i) EXPECT_TRUE(IsMissing(out[i])) << i;
  // The changes into bars 4 to 7 are +1, +1, +1 and -1, so up is 3, down is 1 and the RSI is 75.
  EXPECT_DOUBLE_EQ(out[7], 100 - 100 / (3.0 / 1.0 + 1));

  TIndicatorSettings big;
  big.SetKind(kIndexBigChanges);
  // Zero switches the limit from percent to price units. Neighbouring closes differ by 1, above
  // the limit of 0.5, so the bars get values except the last, which has no bar after it.
  big.SetBigInPercent(0);
  big.SetBigMinChange(0.5);
  ASSERT_EQ(h.ComputeIndicator(big, &out), 1);
  EXPECT_TRUE(IsMissing(out[h.BarCount()]));
  for (std::int32_t i = 1; i < h.BarCount(); ++i) EXPECT_FALSE(IsMissing(out[i])) << i;

  TIndicatorSettings vol;
  vol.SetKind(kIndexVolatility);
  // An alpha of 0 is accepted, but no bar gets a value.
  vol.SetVolAlpha(0);
  ASSERT_EQ(h.ComputeIndicator(vol, &out), 1);
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) EXPECT_TRUE(IsMissing(out[i]));
}

// A walk of 700 closes, over three blocks of bars that the RSI sums
// together, with single missing closes, a run of them, one above 1e10 and
// a steady rise (no fall at all).
std::vector<double> RoughCloses() {
  std::vector<double> x;
  for (int i = 0; i < 700; ++i) x.push_back(100 + 10 * std::sin(i * 0.37) + 3 * std::cos(i * 1.9));
  // Gaps at the first and last bar, and around positions 256 and 511, meet the block borders and
  // both ends of the history.
  for (int k : {0, 5, 255, 256, 257, 511, 699}) x[static_cast<std::size_t>(k)] = kMissing;
  for (int k = 300; k < 340; ++k) x[static_cast<std::size_t>(k)] = kMissing;
  x[400] = 3e10;
  // Forty closes each 1 above the one before: a short window that lies wholly inside has no fall
  // and therefore no value.
  for (int k = 600; k < 640; ++k) x[static_cast<std::size_t>(k)] = 50 + k;
  return x;
}

// Each bar's RSI must be, bit for bit, the plain windowed sum that the
// keyword series works out bar by bar, where the bar's own close is known;
// periods up to the history's length, past it and the largest a settings
// file can hold.
TEST_F(IndicatorComputation, RsiIsItsWindowedSumsBarByBar) {
  const std::vector<double> closes = RoughCloses();
  TTime_Set h(1000, DayInCenturies);
  AddCloses(h, closes);
  std::vector<TSingle_Time_Set*> bars;
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) bars.push_back(h.Bar(i));
  // Period 699 equals the number of changes between 700 closes, and 700 and 1000 reach past the
  // start. Period 1000 needs more than 500 known changes; the gaps take 53 of the 699, leaving
  // 646. The largest 32-bit number checks that a bar number less the period does not wrap round.
  for (const std::int32_t period : {2, 256, 699, 700, 1000, 2147483647}) {
    SCOPED_TRACE(period);
    TIndicatorSettings rsi;
    rsi.SetKind(kIndexRsi);
    rsi.SetRsiPeriod(period);
    TTempArray out(3);
    ASSERT_EQ(h.ComputeIndicator(rsi, &out), 1);
    TQoraDoubleList expected;
    // The keyword series works on a bare list of bars and takes its period from the text, so it
    // gives a second calculation to compare with.
    ASSERT_TRUE(TTime_Set::ComputeIndicatorSeries(bars, "RSI:" + std::to_string(period), expected));
    ASSERT_EQ(out.Count(), h.BarCount());
    std::int32_t values = 0;
    for (std::int32_t i = 1; i <= h.BarCount(); ++i) {
      // The two calculations are held to each other only where the bar's own close is known;
      // elsewhere the indicator must be missing. The list counts from 0 and the bars from 1.
      const double want = IsMissing(h.Bar(i)->Fields[kClose]) ? kMissing : expected.Get(i - 1);
      values += IsMissing(want) ? 0 : 1;
      EXPECT_EQ(std::memcmp(&out[i], &want, sizeof(double)), 0)
          << "bar " << i << ": " << out[i] << " against " << want;
    }
    // A period up to about twice the history still leaves bars with values.
    if (period <= 1000) {
      EXPECT_GT(values, 0);
    }
  }
}

// The moving averages into a caller's array, which is longer and holds
// other values, give bit for bit the field's values averaged step by step,
// and the array ends as a new one of the bar count would.
TEST_F(IndicatorComputation, MovingAveragesAreTheFieldAveraged) {
  const std::vector<double> closes = RoughCloses();
  TTime_Set h(1000, DayInCenturies);
  AddCloses(h, closes);
  // These gaps are in High and Low alone, so the fields do not share the same missing bars.
  h.Bar(20)->Fields[kHigh] = kMissing;
  h.Bar(90)->Fields[kLow] = kMissing;
  // Method 7 and field 200 are tried along with the named ones, so that unusual numbers take the
  // same path on both sides of the comparison.
  const std::int32_t kinds[] = {kAverageSimple, kAverageExponent, kAverageSymmetric1, 7};
  const std::int32_t fields[] = {kClose, kHigh, 106, 107, 200};
  for (const std::int32_t kind : kinds)
    for (const std::int32_t field : fields)
      for (const std::int32_t window : {0, 1, 2, 20, 300, 700, 701, -4}) {
        SCOPED_TRACE(testing::Message()
                     << "kind " << kind << " field " << field << " window " << window);
        TIndicatorSettings s = Average(window, field);
        s.SetMaMethod(kind);
        TTempArray out(900);
        // Any -5 left in the array afterwards would reveal an element the call did not write.
        std::fill(out.Values.begin(), out.Values.end(), -5.0);
        ASSERT_EQ(h.ComputeIndicator(s, &out), 1);
        TTempArray want(h.BarCount()), work(1);
        want.FillFromField(h, static_cast<std::uint8_t>(field));
        // Window 0 means no averaging, so the field's own values are expected. The others,
        // including -4 and 701, one more than the number of bars, go to MovingAverage as they are.
        if (window != 0) want.MovingAverage(window, kind, work);
        ASSERT_EQ(out.Count(), want.Count());
        // Equal counts are not enough: the storage must also have shrunk from the 900 elements,
        // and the byte comparison then covers it whole, element 0 included.
        ASSERT_EQ(out.Values.size(), want.Values.size());
        EXPECT_EQ(
            std::memcmp(out.Values.data(), want.Values.data(), want.Values.size() * sizeof(double)),
            0);
      }
}

// Closes with a percent-reversal zigzag through bars 1 (10), 4 (20), 7 (8)
// and 11 (22): turning points at 4 (peak), 7 (trough) and 11 (peak), then an
// open last segment to bar 12.
TEST_F(IndicatorComputation, DetrendedZigzagForms) {
  // Basis 0 places bars between turning points by their number, which gives the thirds and
  // quarters below.
  Program().DetrendedZigzagBasis = 0;
  TTime_Set h(20, DayInCenturies);
  AddCloses(h, {10, 12, 14, 20, 16, 12, 8, 12, 16, 20, 22, 21});
  constexpr double M = kMissing;
  // From the peak at bar 4 to the trough at bar 7 is three steps, so the straight form goes 1,
  // 1/3, -1/3, -1, and curvature 2 squares the sizes and keeps the signs. Bar 9 is exactly halfway
  // up and counts as the lower half in the half way form. Bars 1 to 3 come before the first
  // turning point and have no value.
  struct Case {
    const char* name;
    std::int32_t form;
    double curvature;
    std::vector<double> values;  // bars 1..12
  } cases[] = {
      {"detrended, straight", 1, 1, {M, M, M, 1, 1.0 / 3, -1.0 / 3, -1, -0.5, 0, 0.5, 1, 0}},
      {"detrended, curved", 1, 2, {M, M, M, 1, 1.0 / 9, -1.0 / 9, -1, -0.25, 0, 0.25, 1, 0}},
      {"trend zones", 2, 1, {M, M, M, -1, -1, -1, 1, 1, 1, 1, 1, -1}},
      {"half way zones", 3, 1, {M, M, M, 1, 1, -1, -1, -1, -1, 1, 1, -1}},
      {"trend phase", 4, 1, {M, M, M, 0, 1.0 / 3, 2.0 / 3, 0, 0.25, 0.5, 0.75, 1, 1}},
      {"form without values", 7, 1, std::vector<double>(12, M)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TIndicatorSettings s;
    s.SetKind(kIndexZigzag);
    // Turning points come from the chosen field, here the close, and not from High and Low.
    s.SetZigHighLow(false);
    s.SetZigField(kClose);
    s.SetZigSmooth(0);
    // The fall from 22 to 21 is about 4.5 percent, under this limit, which is why the segment
    // after bar 11 stays open.
    s.SetZigPercent(10);
    s.SetZigForm(c.form);
    s.SetZigCurvature(c.curvature);
    TTempArray out(h.BarCount());
    ASSERT_EQ(h.ComputeIndicator(s, &out), 1);
    for (std::int32_t i = 1; i <= 12; ++i) {
      const double want = c.values[static_cast<std::size_t>(i - 1)];
      if (IsMissing(want))
        EXPECT_TRUE(IsMissing(out[i])) << "bar " << i << " " << out[i];
      else
        EXPECT_NEAR(out[i], want, 1e-12) << "bar " << i;
    }
  }
}

TEST_F(IndicatorComputation, FieldOutsideTableGetsNoText) {
  TTime_Set h(10, DayInCenturies);
  AddCloses(h, {10, 11, 12});
  // Field 40 has no name to show. The average still takes a slot, and its name simply ends after
  // the comma.
  const std::int32_t slot = h.ComputeIndicator(Average(2, 40), nullptr);
  ASSERT_EQ(slot, 7);
  EXPECT_NE(h.FieldNames[7].find("(W=2,)"), std::string::npos);
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

TEST_F(IndicatorComputation, KeywordSeries) {
  TTime_Set h(20, DayInCenturies);
  AddCloses(h, {10, 11, 12, 11, 13, 12, 14, 13, 15, 16});
  std::vector<TSingle_Time_Set*> bars;
  for (std::int32_t i = 1; i <= h.BarCount(); ++i) bars.push_back(h.Bar(i));
  TQoraDoubleList lower, upper, plain;
  // The keyword is read without regard to case, so both spellings must give the same numbers.
  ASSERT_TRUE(TTime_Set::ComputeIndicatorSeries(bars, "rsi:4", lower));
  ASSERT_TRUE(TTime_Set::ComputeIndicatorSeries(bars, "RSI:4", upper));
  ASSERT_EQ(lower.Count(), 10);
  for (std::int32_t i = 0; i < 10; ++i) EXPECT_EQ(lower.Get(i), upper.Get(i));
  EXPECT_FALSE(IsMissing(upper.Get(9)));
  ASSERT_TRUE(TTime_Set::ComputeIndicatorSeries(bars, "KFAST:3", plain));
  EXPECT_FALSE(IsMissing(plain.Get(9)));

  TQoraDoubleList other;
  // A refused keyword returns false, yet still fills the list with one missing value per bar, so a
  // caller can index it by bar either way.
  EXPECT_FALSE(TTime_Set::ComputeIndicatorSeries(bars, "CCI", other));
  ASSERT_EQ(other.Count(), 10);
  for (std::int32_t i = 0; i < 10; ++i) EXPECT_TRUE(IsMissing(other.Get(i)));

  TQoraDoubleList empty;
  // No bars is not an error: the result is true with an empty list.
  EXPECT_TRUE(TTime_Set::ComputeIndicatorSeries({}, "DSLOW", empty));
  EXPECT_EQ(empty.Count(), 0);
}

}  // namespace
}  // namespace pendrel

namespace pendrel {
namespace {

TEST_F(IndicatorComputation, SplitGapsBetweenNeighbouringCloses) {
  // A fall from 100 to 70 is exactly 30 percent and counts as a gap. From 100 to 75 is 25 percent
  // of the earlier close and does not, though it would be 33 percent of the later one. A single
  // close has no neighbour, and a missing close must not be compared as if it were a price.
  struct Case {
    std::vector<double> closes;
    bool gap;
  };
  const Case cases[] = {
      {{100, 70}, true}, {{100, 75}, false}, {{100}, false}, {{100, kMissing, 100}, false}};
  for (const Case& c : cases) {
    TTime_Set h(10, DayInCenturies);
    AddCloses(h, c.closes);
    EXPECT_EQ(h.HasSplitGap(30), c.gap) << c.closes.size();
  }
}

}  // namespace
}  // namespace pendrel
