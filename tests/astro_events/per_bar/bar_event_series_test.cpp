// Event series over the bars of the per-bar table: the event model's
// curves and their combination, the formula messages, the bar ranges, lags,
// the knowledge base's series, hits, price events, and a new moon on real
// dates against the Swiss Ephemeris.
#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../price_events/test_history.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "events/knowledge/knowledge_base.h"
#include "events/models/formula_models.h"
#include "events/names/event_display_names.h"
#include "fake_progress.h"
#include "foundation/chart/chart_record.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/program/formula_variables.h"
#include "foundation/time/calendar.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

using test::FakeProgress;

constexpr std::int32_t kN = 30;

// Mars (object 3) in Taurus between 30 + lo and 30 + hi degrees.
TEventDef MarsIn(double lo, double hi, int cm = 0) {
  TEventDef def;
  def.SetKind(4);
  def.CM = static_cast<std::uint8_t>(cm);
  auto& f = *def.Fields<4>();
  f.C0 = 1;
  f.C1 = ObjectSet{3};
  f.C2 = ObjectSet{2};
  f.C3 = 0;
  f.C4 = lo;
  f.C5 = hi;
  return def;
}

TEventDef SimpleCycle(int cm = 0) {
  TEventDef def;
  def.SetKind(30);
  def.CM = static_cast<std::uint8_t>(cm);
  return def;
}

std::vector<float> Bars(const TEventsWeightArray& w) {
  return std::vector<float>(w.Values.begin() + 1, w.Values.end() - 1);
}

// kN daily bars whose records hold Mars at 10 degrees a bar (bar b at 10 b),
// spare bars included: within 1..30 Mars stands in Taurus at bars 3, 4 and
// 5 (30, 40, 50 degrees).
class BarSeriesTest : public test::ProgramStateTest {
 protected:
  BarSeriesTest() {
    table.SetTimeRange(0.2, 0.2 + (kN - 1) * DayInCenturies);
    EXPECT_EQ(table.Reallocate(kN), TReallocation::Done);
    for (std::int32_t b = -kBarsBefore; b <= kN + kBarsAfter; ++b)
      table.Bar(b)->Longitudes[3] = *DoubleToReal6(std::fmod(10.0 * b + 3600, 360));
    ProgramCharts()[0].ObjectFlags.fill(1);
  }

  void Run(std::initializer_list<TEventDef> events, const std::string& formula,
           TTableProgress* progress = nullptr, int range_mode = 0, std::int32_t lbc = 1,
           bool combine = true) {
    list.Clear();
    for (const TEventDef& e : events) list.AddAndRecolor(e);
    table.AddEventSeries(list, combine, formula, nullptr, range_mode, lbc, progress);
  }
  // Zeros but for the listed bars' values.
  static std::vector<float> Curve(std::initializer_list<std::pair<int, float>> at) {
    std::vector<float> v(kN, 0.0f);
    for (auto [b, x] : at) v[static_cast<std::size_t>(b - 1)] = x;
    return v;
  }

  TFindDynamic table;
  TEventsList list;
  platform::TestDialogs dialogs;
};

TEST_F(BarSeriesTest, TwoEventsAndTheirSum) {
  FakeProgress progress;
  Run({MarsIn(11, 25), MarsIn(5, 25)}, "L1+L2", &progress);
  EXPECT_EQ(Bars(table.WeightArrays[0]), Curve({{5, 1}}));
  EXPECT_EQ(Bars(table.WeightArrays[1]), Curve({{4, 1}, {5, 1}}));
  EXPECT_EQ(Bars(table.WeightArrays[kModelCurveArray]), Curve({{4, 1}, {5, 2}}));
  TEventDef second;
  list.GetEvent(1, second);
  EXPECT_EQ(table.WeightArrays[1].Event, second);
  EXPECT_EQ(table.WeightArrays[kModelCurveArray].Maximum, 2);
  EXPECT_EQ(table.WeightArrays[0].Maximum, 1);
  EXPECT_EQ(table.WeightArrays[kModelCurveArray].Event.CM, 0);
  EXPECT_TRUE(table.SeriesAdded);
  EXPECT_TRUE(table.WeightArrays[2].Values.empty());
  // 60 evaluations: the gauge once, at the 50th; the window shown empty and
  // closed.
  EXPECT_EQ(progress.lines, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(progress.gauge, (std::vector<std::int32_t>{83}));
  EXPECT_TRUE(progress.closed);
  EXPECT_TRUE(dialogs.Shown().empty());
  // The variables are emptied before the combination: the formula's own
  // view of L3 is none.
  EXPECT_EQ(FindFormulaVariable("L3"), 0);

  // Without combining, the model curve stays at zero but is marked.
  Run({MarsIn(11, 25)}, "L1", nullptr, 0, 1, false);
  EXPECT_EQ(Bars(table.WeightArrays[0]), Curve({{5, 1}}));
  EXPECT_EQ(Bars(table.WeightArrays[kModelCurveArray]), Curve({}));
  EXPECT_TRUE(table.SeriesAdded);
}

TEST_F(BarSeriesTest, AnEmptyListSizesOnlyTheModelCurveAndKeepsTheFlag) {
  Run({MarsIn(11, 25), MarsIn(5, 25)}, "L1+L2");
  ASSERT_TRUE(table.SeriesAdded);
  Run({}, "L1");
  for (int j = 0; j < kModelCurveArray; ++j)
    ASSERT_TRUE(table.WeightArrays[static_cast<std::size_t>(j)].Values.empty()) << j;
  EXPECT_EQ(table.WeightArrays[kModelCurveArray].Values, std::vector<float>(kN + 2, 0.0f));
  EXPECT_TRUE(table.SeriesAdded);
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(BarSeriesTest, AFormulaThatFailsStopsBeforeAnyBarWithItsMessage) {
  const std::string lead = platform::Cp1251(u8"Ошибка в задании формулы !\r\n");
  const struct {
    const char* formula;
    std::string text;
  } cases[] = {
      {"L3", lead + platform::Cp1251(u8"неопределен идентификатор \"L3\"")},
      {"L1+(L2", lead + platform::Cp1251(u8"ожидается скобка \"(\" или \")\"")},
      {"L1/(L2-1)", lead + platform::Cp1251(u8"деление на ноль")},
  };
  // A model over three events first, so that its L3 would be left bound.
  Run({MarsIn(11, 25), MarsIn(5, 25), MarsIn(0, 30)}, "L1+L2+L3");
  ASSERT_TRUE(table.SeriesAdded);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.formula);
    dialogs.ClearShown();
    FakeProgress progress;
    Run({MarsIn(11, 25), MarsIn(5, 25)}, c.formula, &progress);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].kind, platform::DialogKind::Message);
    EXPECT_EQ(dialogs.Shown()[0].caption, "");
    EXPECT_EQ(dialogs.Shown()[0].text, c.text);
    EXPECT_FALSE(table.SeriesAdded);
    EXPECT_EQ(Bars(table.WeightArrays[0]), Curve({}));
    EXPECT_EQ(Bars(table.WeightArrays[1]), Curve({}));
    EXPECT_TRUE(progress.lines.empty());
  }
}

TEST_F(BarSeriesTest, AFormulaFailingAtSomeBarsGivesZeroThere) {
  // 1 / L1 divides by zero wherever the event does not hold.
  Run({MarsIn(11, 25)}, "1/L1");
  EXPECT_EQ(Bars(table.WeightArrays[kModelCurveArray]), Curve({{5, 1}}));
  EXPECT_TRUE(table.SeriesAdded);
  EXPECT_TRUE(dialogs.Shown().empty());
  // A yes/no event makes the model check fail (L1 is 0 there): marked 1.
  Run({MarsIn(11, 25, 1)}, "1/L1");
  EXPECT_EQ(table.WeightArrays[kModelCurveArray].Event.CM, 1);
}

TEST_F(BarSeriesTest, RangeModesStartFromTheLearningBorder) {
  const struct {
    int mode;
    std::int32_t lbc, first;
  } cases[] = {
      {0, 20, 1},  {1, 1, 1},  {1, 10, 9},  {1, 40, kN}, {2, kN, kN},
      {2, 20, 15}, {2, 10, 1}, {2, 25, 23}, {7, 20, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " lbc " << c.lbc);
    Run({SimpleCycle()}, "L1", nullptr, c.mode, c.lbc);
    std::vector<float> expected(kN, 0.0f);
    for (std::int32_t b = c.first; b <= kN; ++b) expected[static_cast<std::size_t>(b - 1)] = 1;
    EXPECT_EQ(Bars(table.WeightArrays[0]), expected);
    EXPECT_EQ(Bars(table.WeightArrays[kModelCurveArray]), expected);
  }
}

TEST_F(BarSeriesTest, ALagReadsEarlierRecordsAndNothingBeyondTheTable) {
  TEventDef lagged = MarsIn(5, 25);
  lagged.Lag = 5;
  Run({MarsIn(5, 25), lagged}, "L2");
  EXPECT_EQ(Bars(table.WeightArrays[1]), Curve({{9, 1}, {10, 1}}));
  for (std::int32_t b = 6; b <= kN; ++b)
    EXPECT_EQ(table.WeightArrays[1].Values[static_cast<std::size_t>(b)],
              table.WeightArrays[0].Values[static_cast<std::size_t>(b - 5)])
        << b;
  // Records before bar -100 or after N + 102 are not read.
  for (std::int32_t lag : {99, 102, 200, -131, -1000, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(lag);
    TEventDef far = SimpleCycle();
    far.Lag = lag;
    Run({far}, "L1");
    std::vector<float> expected(kN, 0.0f);
    for (std::int32_t b = 1; b <= kN; ++b) {
      const std::int64_t first = std::int64_t{b} - 1 - lag;
      if (first >= -kBarsBefore && first + 3 <= kN + kBarsAfter)
        expected[static_cast<std::size_t>(b - 1)] = 1;
    }
    EXPECT_EQ(Bars(table.WeightArrays[0]), expected);
    EXPECT_TRUE(table.SeriesAdded);
  }
}

TEST_F(BarSeriesTest, AnAbortKeepsWhatWasWrittenAndCombinesNothing) {
  // Abort at the first question: the 50th evaluation, bar 20 of the second
  // event.
  FakeProgress progress(1);
  Run({MarsIn(0, 25), SimpleCycle()}, "L1+L2", &progress);
  EXPECT_EQ(Bars(table.WeightArrays[0]), Curve({{3, 1}, {4, 1}, {5, 1}}));
  std::vector<float> second(kN, 0.0f);
  for (std::int32_t b = 1; b <= 20; ++b) second[static_cast<std::size_t>(b - 1)] = 1;
  EXPECT_EQ(Bars(table.WeightArrays[1]), second);
  EXPECT_EQ(Bars(table.WeightArrays[kModelCurveArray]), Curve({}));
  EXPECT_FALSE(table.SeriesAdded);
  EXPECT_TRUE(progress.closed);
  EXPECT_EQ(progress.questions, 1);
}

TEST_F(BarSeriesTest, DatedHitsAreNamedAndUndatedOnesAreNot) {
  // A yes/no simple cycle occurs at every bar without a moment.
  Run({SimpleCycle(1)}, "L1");
  EXPECT_EQ(Bars(table.WeightArrays[0]), std::vector<float>(kN, 1.0f));
  EXPECT_EQ(table.WeightArrays[0].Names.Count(), 0);
}

TEST_F(BarSeriesTest, HitsOfOneEventOfAListAndAtOneBar) {
  // Yes/no occurrences are appended one per bar; a graded variant once.
  TSingleEventsList hits;
  table.FindEventHits(SimpleCycle(1), hits, nullptr, true, nullptr);
  EXPECT_EQ(hits.Count(), kN);
  table.FindEventHits(SimpleCycle(1), hits, nullptr, false, nullptr);
  EXPECT_EQ(hits.Count(), 2 * kN);
  const TEventDef mars = MarsIn(5, 25);
  table.FindEventHits(mars, hits, nullptr, true, nullptr);
  EXPECT_EQ(hits.Count(), 1);

  // Bars outside 1..N are skipped: -3..3 gives bars 1..3, 3..40 bars 3..N.
  list.Clear();
  list.Add(SimpleCycle(1), true);
  list.Add(SimpleCycle(1), true);
  TSingleEventsList collected;
  table.CollectEventListHits(list, -3, 3, collected);
  EXPECT_EQ(collected.Count(), 2 * 3);
  collected.Clear();
  table.CollectEventListHits(list, 3, 40, collected);
  EXPECT_EQ(collected.Count(), 2 * (kN - 2));
  collected.Clear();
  table.CollectEventListHits(list, kN + 1, kN + 50, collected);
  EXPECT_EQ(collected.Count(), 0);

  for (std::int32_t b = 1; b <= kN; ++b)
    EXPECT_EQ(table.EventHitAtBar(b, mars, nullptr), b == 4 || b == 5) << b;
  // A simple cycle without evaluation, at any bar.
  for (std::int32_t b : {-500, 1, kN, 5000})
    EXPECT_TRUE(table.EventHitAtBar(b, SimpleCycle(), nullptr));

  FakeProgress progress(1);
  table.FindEventHits(SimpleCycle(), hits, &progress, true, nullptr);
  EXPECT_TRUE(progress.closed);
  EXPECT_EQ(progress.gauge, std::vector<std::int32_t>{});
}

TEST_F(BarSeriesTest, KnowledgeSeriesEqualTheModelsCurves) {
  Run({MarsIn(5, 25), MarsIn(11, 25)}, "L1+2*L2");
  TKnowledge single(MarsIn(5, 25), "", 0);
  TDArray series(1, kN);
  series.Fill(7);
  single.ComputeSeries(table, 1, kN, series);
  for (std::int32_t b = 1; b <= kN; ++b)
    EXPECT_EQ(series.GetValue(b), table.WeightArrays[0].Values[static_cast<std::size_t>(b)]) << b;

  TKnowledge formula;
  formula.Kind = kKnowledgeFormula;
  formula.Formula = "L1+2*L2";
  formula.Events = {MarsIn(5, 25), MarsIn(11, 25)};
  formula.ComputeSeries(table, 1, kN, series);
  for (std::int32_t b = 1; b <= kN; ++b)
    EXPECT_EQ(series.GetValue(b),
              table.WeightArrays[kModelCurveArray].Values[static_cast<std::size_t>(b)])
        << b;

  // A formula that fails leaves zeros, silently for the knowledge base and
  // with its message when asked.
  formula.Formula = "L3";
  series.Fill(7);
  formula.ComputeSeries(table, 2, 4, series);
  EXPECT_EQ(series.GetValue(1), 7);
  EXPECT_EQ(series.GetValue(2), 0);
  EXPECT_EQ(series.GetValue(4), 0);
  EXPECT_TRUE(dialogs.Shown().empty());
  table.AddEventSeriesFromKnowledge(formula.Events, "L3", 1, kN, nullptr, true, series);
  EXPECT_EQ(dialogs.Shown().size(), 1u);

  // An empty list leaves the series as it was; an abort after 50
  // evaluations keeps the bars done.
  series.Fill(7);
  table.AddEventSeriesFromKnowledge({}, "L1", 1, kN, nullptr, true, series);
  EXPECT_EQ(series.GetValue(3), 7);
  FakeProgress progress(1);
  table.AddEventSeriesFromKnowledge({SimpleCycle(), SimpleCycle()}, "L1+L2", 1, kN, &progress, true,
                                    series);
  EXPECT_EQ(series.GetValue(24), 2);
  EXPECT_EQ(series.GetValue(25), 0);
  EXPECT_EQ(progress.gauge, std::vector<std::int32_t>{83});
  EXPECT_TRUE(progress.closed);
}

// A price-event source over ten daily bars on the table's grid.
class BarPriceEventsTest : public test::PriceHistoryTest {};

TEST_F(BarPriceEventsTest, PriceEventsSeeThePriceBarOfEachTableBar) {
  for (int i = 0; i < 10; ++i) AddClose(100 + i);
  Finish();
  TFindDynamic table;
  table.SetTimeRange(Start(), Start() + 11 * DayInCenturies);
  ASSERT_EQ(table.Reallocate(12), TReallocation::Done);
  ProgramCharts()[0].ObjectFlags.fill(1);
  // Odd bar numbers: the first price bar included, and the coming bars
  // after the last counted on.
  TEventDef odd;
  odd.SetKind(37);
  odd.CM = 0;
  auto& f = *odd.Fields<37>();
  f.PR_M1 = 2;
  f.PR_M2 = ObjectSet{1};
  TEventsList list;
  list.Add(odd, true);
  table.AddEventSeries(list, true, "L1", &source, 0, 1);
  EXPECT_EQ(Bars(table.WeightArrays[0]), (std::vector<float>{1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}));
  // A lag of 1 asks for the price bar one table bar earlier; before the
  // history there is none.
  list.Clear();
  odd.Lag = 1;
  list.Add(odd, true);
  table.AddEventSeries(list, true, "L1", &source, 0, 1);
  EXPECT_EQ(Bars(table.WeightArrays[0]), (std::vector<float>{0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1}));
  // Without a source the kind never holds.
  odd.CM = 1;
  TSingleEventsList hits;
  table.FindEventHits(odd, hits, nullptr, true, nullptr);
  EXPECT_EQ(hits.Count(), 0);
  table.FindEventHits(odd, hits, nullptr, true, &source);
  EXPECT_EQ(hits.Count(), 6);
}

constexpr double kMinute = 1.0 / 1440 / 36525;  // centuries
constexpr double kJulianDayOfEpoch = 2415020;

double SwissElongation(double jd_tt) {
  double sun[6], moon[6];
  char error[AS_MAXCH];
  EXPECT_GE(swe_calc(jd_tt, SE_SUN, SEFLG_SWIEPH, sun, error), 0) << error;
  EXPECT_GE(swe_calc(jd_tt, SE_MOON, SEFLG_SWIEPH, moon, error), 0) << error;
  return ArcDifference(sun[0], moon[0]);
}

class BarSeriesRealDatesTest : public test::ProgramStateTest {};

TEST_F(BarSeriesRealDatesTest, NewMoonOfApril2024OverAnHourlyTable) {
  const double first = DateToCenturies(2024, 4, 1, 0);
  const std::int32_t n = 30 * 24;
  const double hour = DayInCenturies / 24;
  TFindDynamic table;
  table.SetTimeRange(first, first + (n - 1) * hour);
  ASSERT_EQ(table.Reallocate(n), TReallocation::Done);
  table.History().TimeTick = hour;
  table.History().StandardOffset = -5;
  table.ActiveObjects.fill(0);
  table.ActiveObjects[0] = table.ActiveObjects[1] = 1;
  ASSERT_TRUE(table.FillBars(false, false));
  ProgramCharts()[0].ObjectFlags.fill(1);

  TEventDef conjunction;
  conjunction.SetKind(2);
  conjunction.CM = 1;
  auto& k = *conjunction.Fields<2>();
  k.A0 = k.A3 = 1;
  k.A1 = ObjectSet{0};
  k.A4 = ObjectSet{1};
  k.A2 = ObjectSet{1};
  k.A6 = 1;
  TEventsList list;
  list.Add(conjunction, true);
  platform::TestDialogs dialogs;
  table.AddEventSeries(list, true, "L1", nullptr, 0, 1);
  const TEventsWeightArray& w = table.WeightArrays[0];
  std::int32_t hit_bar = 0, count = 0;
  for (std::int32_t b = 1; b <= n; ++b)
    if (w.Values[static_cast<std::size_t>(b)] != 0) {
      EXPECT_EQ(w.Values[static_cast<std::size_t>(b)], 1);
      hit_bar = b;
      ++count;
    }
  ASSERT_EQ(count, 1);
  ASSERT_EQ(w.Names.Count(), 1);
  const double moment = w.Names.Get(0).Value;

  TSingleEventsList hits;
  table.FindEventHits(conjunction, hits, nullptr, true, nullptr);
  ASSERT_EQ(hits.Count(), 1);
  TEventHit hit;
  hits.GetHit(0, hit);
  EXPECT_EQ(hit.Moment, moment);
  TEventDef named;
  HitToEventDef(hit, named);
  EXPECT_EQ(w.Names.Get(0).Text, EventDisplayName(named, true, "MAXORB"));
  EXPECT_FALSE(w.Names.Get(0).Text.empty());
  EXPECT_TRUE(table.EventHitAtBar(hit_bar, conjunction, nullptr));
  EXPECT_FALSE(table.EventHitAtBar(hit_bar - 1, conjunction, nullptr));
  EXPECT_FALSE(table.EventHitAtBar(hit_bar + 1, conjunction, nullptr));

  // The Swiss Ephemeris' conjunction in dynamical time, by bisection over
  // the hour before and the hour after the bar.
  const double bar_jd = table.TimeOfBar(hit_bar) * 36525 + kJulianDayOfEpoch;
  double lo = bar_jd - 2.0 / 24 + swe_deltat(bar_jd);
  double hi = bar_jd + 1.0 / 24 + swe_deltat(bar_jd);
  ASSERT_LT(SwissElongation(lo), 0);
  ASSERT_GT(SwissElongation(hi), 0);
  for (int i = 0; i < 60; ++i) {
    const double mid = (lo + hi) / 2;
    (SwissElongation(mid) > 0 ? hi : lo) = mid;
  }
  const double swiss_tt = ((lo + hi) / 2 - kJulianDayOfEpoch) / 36525;
  EXPECT_LT(std::fabs(EphemerisTime(moment) - swiss_tt) / kMinute, 2.0);
  RecordProperty("minutes_from_swiss",
                 std::to_string((EphemerisTime(moment) - swiss_tt) / kMinute));
}

}  // namespace
}  // namespace pendrel
