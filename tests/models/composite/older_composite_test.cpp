#include "models/composite/older/older_composite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/angle_text.h"
#include "models/composite/composite_settings.h"
#include "older_composite_fixture.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

using namespace test_older;

TEST_F(OlderCompositeTest, InvalidTermOnlyClearsTheValidFlag) {
  Build(100, kDay, Rising, SunAt(3, 2));
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 4);
  m.CalculateComposite();
  ASSERT_TRUE(m.Valid);
  const double term50 = m.Term().GetValue(50);
  const double curve50 = m.Composite().GetValue(50);
  const double low = m.RangeLow, high = m.RangeHigh;
  struct Case {
    const char* name;
    std::int32_t item, first, second;
  } cases[] = {{"Phase with the Sun", kPhaseItem, 0, 4},
               {"Phase with the Sun second", kPhaseItem, 4, 0},
               {"Helio with the Moon", kHelioItem, 1, 4},
               {"Decl of a cusp", kDeclItem, 20, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.Valid = true;
    Term(c.item, c.first, c.second);
    m.CalculateComposite();
    EXPECT_FALSE(m.Valid);
    EXPECT_FALSE(m.Busy);
    EXPECT_EQ(m.Term().GetValue(50), term50);
    EXPECT_EQ(m.Composite().GetValue(50), curve50);
    EXPECT_EQ(m.RangeLow, low);
    EXPECT_EQ(m.RangeHigh, high);
  }
  // A body whose value is missing at point 1 is no valid term either.
  table_.Bar(1)->Longitudes[4] = DoubleToReal6OrMissing(kMissing);
  Term(kGeoItem, 0, 4);
  m.CalculateComposite();
  EXPECT_FALSE(m.Valid);
}

TEST_F(OlderCompositeTest, WithoutTableOrAstroDataNothingIsCalculated) {
  TOlderCompositeModel alone(nullptr, nullptr);
  alone.CalculateComposite();
  alone.BuildAnalyzedIndex();
  EXPECT_FALSE(alone.Valid);
  EXPECT_EQ(alone.LbcPoint(), 1);

  Build(100, kDay, Rising, SunAt(3, 2));
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 4);
  m.CalculateComposite();
  ASSERT_TRUE(m.Valid);
  const double curve = m.Composite().GetValue(1);
  ASSERT_FALSE(IsMissing(curve));
  table_.BarsFilled = false;
  Term(kGeoItem, 0, 5, 1);
  m.CalculateComposite();
  EXPECT_TRUE(m.Valid);
  EXPECT_EQ(m.H, 1);
  EXPECT_EQ(m.SecondObject, 4);
  EXPECT_EQ(m.Composite().GetValue(1), curve);
  EXPECT_FALSE(m.Busy);
}

TEST_F(OlderCompositeTest, InnerPairDifferenceIsASignedArc) {
  // Mercury swings 25 degrees about Venus, which moves with the Sun.
  Build(300, kDay, Rising, [](std::int32_t i, std::int32_t k) {
    const double sun = 5 + 0.9856 * i;
    if (k == 2) return sun + 25 * std::sin(2 * std::numbers::pi * i / 60.0 + 0.3);
    return k == 3 ? sun : sun + 30 * k;
  });
  TOlderCompositeModel& m = Model();
  m.Options.OrbDeclination = 4;
  Term(kGeoItem, 2, 3);
  m.CalculateComposite();
  ASSERT_TRUE(m.Valid);
  EXPECT_TRUE(m.SignedArc);
  EXPECT_EQ(m.RangeLow, -26);
  EXPECT_EQ(m.RangeHigh, 26);
  EXPECT_EQ(m.Orb, 4);
  EXPECT_EQ(m.Distribution.RangeLow(), -26);
  // Every synodic cycle starts where the arc changes sign, at 0, and is
  // levelled to end where it began.
  std::int32_t boundaries = 0;
  for (std::int32_t i = 2; i < 299; ++i) {
    const double a = m.Term().GetValue(i), b = m.Term().GetValue(i + 1);
    if (a * b >= 0) continue;
    ++boundaries;
    SCOPED_TRACE(i);
    EXPECT_EQ(m.Index().GetValue(i), 0);
    EXPECT_NEAR(m.Index().GetValue(i - 1), 0, 1e-9);
  }
  EXPECT_EQ(boundaries, 10);
  EXPECT_TRUE(IsMissing(m.Index().GetValue(300)));
  // The mid-point of the same pair is no signed arc.
  m.Options.MidPoint = true;
  m.CalculateComposite();
  EXPECT_FALSE(m.SignedArc);
  EXPECT_EQ(m.RangeLow, 0);
  EXPECT_EQ(m.RangeHigh, 360);
}

TEST_F(OlderCompositeTest, SmoothingOrbByCoordinateAndObjects) {
  Build(60, kDay, Rising, SunAt(3, 2));
  TOlderCompositeModel& m = Model();
  struct Case {
    const char* name;
    std::int32_t item, first, second, harmonic;
    double orb;
  } cases[] = {
      {"longitude", kGeoItem, 0, 5, 0, 12},
      {"longitude at 2H", kGeoItem, 0, 5, 1, 6},
      {"the Moon", kGeoItem, 1, 5, 0, 36},
      {"the Moon at Manual 1", kGeoItem, 5, 1, kManualHarmonicItem, 120},
      {"helio", kHelioItem, 4, 5, 0, 12},
      {"declination", kDeclItem, 0, 5, 0, 7},
      {"latitude", kGeoLatItem, 0, 5, 0, 1},
      {"in mundo", kInMundoItem, 1, 5, 0, 30},
      {"signed arc", kGeoItem, 0, 2, 0, 7},
      {"phase with the Moon", kPhaseItem, 1, 5, 1, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Term(c.item, c.first, c.second, c.harmonic);
    m.CalculateComposite();
    ASSERT_TRUE(m.Valid);
    EXPECT_NEAR(m.Orb, c.orb, 1e-9);
  }
  // An orb of 0 would weigh every spread 0: it becomes 1, also in mundo.
  m.Options.OrbLongitude = 0;
  m.Options.OrbInMundo = 0;
  for (std::int32_t item : {kGeoItem, kInMundoItem}) {
    Term(item, 0, 5);
    m.CalculateComposite();
    EXPECT_EQ(m.Orb, 1);
  }
}

TEST_F(OlderCompositeTest, AutoAdjustOscillatorLengthKeptWithinItsBounds) {
  Build(200, kDay, Rising, SunAt(3, 2));
  TOlderCompositeModel& m = Model();
  m.Options.Algorithm = kAutoAdjustTarget;
  Term(kGeoItem, 0, 6);  // Sun and Saturn: a period of about 378 days
  struct Case {
    const char* name;
    double alpha;
    std::int32_t length;
  } cases[] = {{"tiny alpha", 0.0001, 5}, {"whole span", 1, 200}, {"in between", 0.2, 0}};
  const double period = PairCyclePeriod(6, 0, 0);
  const double span = table_.LastMoment() - table_.FirstMoment();
  cases[2].length =
      static_cast<std::int32_t>(std::nearbyint(std::trunc(0.2 * period / (span / 200))));
  ASSERT_GT(cases[2].length, 5);
  ASSERT_LT(cases[2].length, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CompositeSettings().Alpha = c.alpha;
    m.CalculateComposite();
    EXPECT_EQ(m.OscillatorLength, c.length);
  }
  // A rising price stands above its exponential trend.
  EXPECT_GT(m.Index().GetValue(150), 0);
  EXPECT_LT(m.Index().GetValue(150), 0.2);

  // Slot 3's bounds on both sides of 0: the index stays the target.
  TTime_Set& history = table_.History();
  history.FieldMin[3] = -1;
  history.FieldMax[3] = 1;
  m.CalculateComposite();
  EXPECT_DOUBLE_EQ(m.Index().GetValue(150), Rising(150));
}

TEST_F(OlderCompositeTest, PointFarFromItsBarHasNoIndexValue) {
  // No bars at points 50..60, none after point 90.
  Build(
      100, kDay,
      [](std::int32_t i) { return (i >= 50 && i <= 60) || i > 90 ? kMissing : 100.0 + i; },
      SunAt(3, 2));
  TOlderCompositeModel& m = Model();
  m.Options.Algorithm = kSimpleIndexTarget;
  Term(kGeoItem, 0, 4);
  m.CalculateComposite();
  struct Case {
    std::int32_t point;
    double index;
  } cases[] = {{49, 149}, {51, 149}, {53, kMissing}, {55, kMissing}, {59, 161},
               {61, 161}, {92, 190}, {94, kMissing}, {100, kMissing}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    EXPECT_EQ(m.Index().GetValue(c.point), c.index);
  }
}

TEST_F(OlderCompositeTest, RandomTestDrawsFromTheProgramSource) {
  Build(50, kDay, Rising, SunAt(3, 2));
  TOlderCompositeModel& m = Model();
  m.Options.RandomTest = true;
  ProgramRandom().Seed(7);
  m.BuildAnalyzedIndex();
  std::vector<double> first;
  for (std::int32_t i = 1; i <= 50; ++i) {
    const double v = m.Index().GetValue(i);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 1);
    first.push_back(v);
  }
  ProgramRandom().Seed(7);
  m.BuildAnalyzedIndex();
  for (std::int32_t i = 1; i <= 50; ++i)
    EXPECT_EQ(m.Index().GetValue(i), first[static_cast<std::size_t>(i - 1)]);

  // The random target also becomes the trend.
  m.Options.RandomTest = false;
  m.Options.Algorithm = kRandomTarget;
  Term(kGeoItem, 0, 4);
  m.CalculateComposite();
  EXPECT_EQ(m.Trend().GetValue(20), m.Index().GetValue(20));
  EXPECT_LT(m.Index().GetValue(20), 1);
}

TEST_F(OlderCompositeTest, LbcAtPointOneTrainsOnlyCellsAroundItsTerm) {
  // The Sun from 1 degree, 2 a point: point 178 stands at 355.
  Build(200, kDay, Rising, SunAt(1, 2));
  TOlderCompositeModel& m = Model();
  m.Options.Algorithm = kSimpleIndexTarget;
  Term(kGeoItem, 0, 0);
  for (bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "LBC at point 1" : "LBC unset");
    if (placed) profile_.SetLbc(table_.TimeOfBar(1));
    m.CalculateComposite();
    ASSERT_TRUE(m.Valid);
    EXPECT_EQ(m.LbcPoint(), 1);
    EXPECT_EQ(m.Orb, 12);
    for (std::int32_t i = 1; i <= 200; ++i) {
      const double term = m.Term().GetValue(i);
      const double distance = std::fabs(std::remainder(term - 1, 360));
      SCOPED_TRACE(i);
      if (distance < 11) {
        EXPECT_NEAR(m.Composite().GetValue(i), Rising(1), 1e-9);
      } else if (distance > 15) {
        EXPECT_TRUE(IsMissing(m.Composite().GetValue(i)));
      }
    }
    // The spread round the end of the cycle.
    EXPECT_NEAR(m.Term().GetValue(178), 355, 1e-6);
    EXPECT_NEAR(m.Composite().GetValue(178), Rising(1), 1e-9);
  }
}

// A table whose points lie a hundredth of the Sun's period apart.
class TrainingAreaTest : public OlderCompositeTest {
 protected:
  void SetUp() override {
    OlderCompositeTest::SetUp();
    period_ = PairCyclePeriod(0, 0, 0);
    Build(1200, period_ / 100, Rising, SunAt(3, 3.6));
    Model().Options.Algorithm = kSimpleIndexTarget;
    Term(kGeoItem, 0, 0);
  }
  double period_ = 0;
};

TEST_F(TrainingAreaTest, IntervalsNeedMoreThanOnePointTwoCyclesEach) {
  TOlderCompositeModel& m = Model();
  profile_.SetLbc(table_.TimeOfBar(351));  // 3.5 cycles
  m.CalculateComposite();
  EXPECT_NEAR(m.CyclesBeforeLbc(), 3.5, 1e-9);
  EXPECT_FALSE(m.IntervalsFlag);
  EXPECT_FALSE(m.IntervalControlsEnabled);
  for (const TDistribution& d : m.Intervals)
    for (double s : d.Sum) ASSERT_TRUE(IsMissing(s));

  m.Options.SplitIntervals = 2;  // 1.75 cycles each
  m.CalculateComposite();
  EXPECT_TRUE(m.IntervalsFlag);
  EXPECT_TRUE(m.IntervalControlsEnabled);
  EXPECT_EQ(m.IntervalEarliest[0], table_.TimeOfBar(1));
  EXPECT_EQ(m.IntervalLatest[1], table_.TimeOfBar(351));
  EXPECT_EQ(m.IntervalEarliest[2], 1e19);
}

TEST_F(TrainingAreaTest, AreaHoldsTheEarlierStretchesOfTheBasicInterval) {
  TOlderCompositeModel& m = Model();
  // With the LBC unset no cycle lies before it: the basic interval starts
  // at point 1 whatever the mode.
  m.Options.BasicIntervalMode = kDependingOnPeriod;
  m.CalculateComposite();
  EXPECT_EQ(m.CyclesBeforeLbc(), 0);
  EXPECT_EQ(m.BasicStart, 1);
  EXPECT_FALSE(m.IntervalsFlag);

  profile_.SetLbc(table_.TimeOfBar(1000));  // 9.99 cycles
  m.Options.BasicIntervalMode = kDependingOnPeriod;
  struct Case {
    const char* name;
    double cycles;
    std::int32_t start, first, last;
  } cases[] = {
      // 1000 - 300 * 4 = -200, within 0.2 of the LBC: clamped to 1.
      {"three cycles", 3, 700, 1, 700},
      // 1000 - 400 * 4 = -600: the whole history before the LBC.
      {"four cycles", 4, 600, 1, 1000},
      // 1000 - 100 * 4 = 600.
      {"one cycle", 1, 900, 600, 900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.Options.Cycles = c.cycles;
    m.CalculateComposite();
    EXPECT_TRUE(m.IntervalsFlag);
    EXPECT_EQ(m.BasicStart, c.start);
    EXPECT_EQ(m.AreaFirst, c.first);
    EXPECT_EQ(m.AreaLast, c.last);
    EXPECT_EQ(m.IntervalMode, kDependingOnPeriod);
    // Three stretches of (last - first) div 3 points from the first point.
    const std::int32_t length = (c.last - c.first) / 3;
    EXPECT_EQ(m.IntervalEarliest[0], table_.TimeOfBar(c.first));
    EXPECT_EQ(m.IntervalLatest[2], table_.TimeOfBar(c.first + 3 * length - 1));
  }
  // "Use All Points": the basic interval is the whole history, the
  // intervals split the points up to the LBC.
  m.Options.BasicIntervalMode = kUseAllPoints;
  m.CalculateComposite();
  EXPECT_EQ(m.BasicStart, 1);
  EXPECT_EQ(m.IntervalLatest[0], table_.TimeOfBar(333));
  EXPECT_EQ(m.IntervalLatest[2], table_.TimeOfBar(1000));
}

TEST_F(TrainingAreaTest, MoreSplitIntervalsThanDistributionsUseTheSeven) {
  TOlderCompositeModel& m = Model();
  profile_.SetLbc(table_.TimeOfBar(1000));
  m.Options.SplitIntervals = 50;
  m.CalculateComposite();
  EXPECT_TRUE(m.IntervalsFlag);  // 9.99 / 7
  EXPECT_EQ(m.IntervalLatest[6], table_.TimeOfBar(1000));
  EXPECT_EQ(m.IntervalEarliest[6], table_.TimeOfBar(6 * 142 + 1));
}

TEST_F(OlderCompositeTest, SynodicCycleRestartsAtZeroDegreesOnlyForTheWholeCircle) {
  // The Sun from 4 degrees, 7 a point: it passes 0 between points 51 and
  // 52, where the new cycle starts.
  Build(120, kDay, Rising, SunAt(4, 7));
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 0);
  m.CalculateComposite();
  ASSERT_NEAR(m.Term().GetValue(51), 354, 1e-6);
  ASSERT_NEAR(m.Term().GetValue(52), 1, 1e-6);
  EXPECT_EQ(m.Index().GetValue(51), 0);
  EXPECT_NEAR(m.Index().GetValue(50), 0, 1e-9);
  // A straight price makes a straight cycle, which the levelling flattens;
  // the cycle still open at the end (from the crossing at point 103) keeps
  // its slope from its own start.
  EXPECT_NEAR(m.Index().GetValue(52), 0, 1e-9);
  EXPECT_NEAR(m.Index().GetValue(110), Rising(110) / Rising(103) - 1, 1e-9);
  EXPECT_TRUE(IsMissing(m.Index().GetValue(120)));

  // At 2H the term steps from near 180 back to near 0 twice a turn; the
  // shorter arc between the two never holds 0, so the first cycle runs on.
  Term(kGeoItem, 0, 0, 1);
  m.CalculateComposite();
  EXPECT_GT(m.Term().GetValue(26), 170);
  EXPECT_LT(m.Term().GetValue(27), 10);
  EXPECT_NEAR(m.Index().GetValue(51), Rising(51) / Rising(1) - 1, 1e-9);
  EXPECT_NEAR(m.Index().GetValue(27), Rising(27) / Rising(1) - 1, 1e-9);
}

TEST_F(OlderCompositeTest, CurveFollowsATargetMadeOfTheTerm) {
  // The price is the cosine of the Sun's longitude: after the LBC the
  // curve, learnt on the points before it, should reproduce it.
  const auto sun = [](std::int32_t i) { return 3 + 3.7 * (i - 1); };
  Build(
      600, kDay,
      [&](std::int32_t i) { return 100 + 10 * std::cos(sun(i) * std::numbers::pi / 180); },
      SunAt(3, 3.7));
  TOlderCompositeModel& m = Model();
  m.Options.Algorithm = kSimpleIndexTarget;
  Term(kGeoItem, 0, 0);
  profile_.SetLbc(table_.TimeOfBar(400));
  m.CalculateComposite();
  std::vector<double> curve, target;
  for (std::int32_t i = 401; i <= 600; ++i) {
    ASSERT_FALSE(IsMissing(m.Composite().GetValue(i)));
    curve.push_back(m.Composite().GetValue(i));
    target.push_back(m.Index().GetValue(i));
  }
  EXPECT_GT(Correlation(curve, target), 0.9);

  // Every display value is positive: the variation is shown, and "0 / Max"
  // may put the lower limit at 0.
  ASSERT_EQ(m.Variation.rfind("Variation=", 0), 0u);
  EXPECT_EQ(m.Variation.back(), '%');
  const double shown = std::stod(m.Variation.substr(10));
  EXPECT_NEAR(
      shown,
      (m.Distribution.DisplayMax - m.Distribution.DisplayMin) * 100 / m.Distribution.DisplayMax,
      0.006);
  EXPECT_NEAR(shown, 20.0 / 110 * 100, 1.5);
  EXPECT_TRUE(m.AlignmentEnabled);
  m.Options.Alignment = 1;
  m.CalculateComposite();
  EXPECT_EQ(m.Distribution.DisplayMin, 0);
}

TEST_F(OlderCompositeTest, NoVariationForADisplayWithNegativeValues) {
  Build(
      300, kDay, [](std::int32_t i) { return 10 * std::cos(i * 0.1); }, SunAt(3, 3.7));
  TOlderCompositeModel& m = Model();
  m.Options.Algorithm = kSimpleIndexTarget;
  m.Options.Alignment = 1;
  Term(kGeoItem, 0, 0);
  profile_.SetLbc(table_.TimeOfBar(300));
  m.Variation = "old";
  m.CalculateComposite();
  EXPECT_EQ(m.Variation, "");
  EXPECT_FALSE(m.AlignmentEnabled);
  EXPECT_LT(m.Distribution.DisplayMin, 0);
}

TEST_F(OlderCompositeTest, MaskOnlyWithEnabledCalculationAndProjection) {
  Build(100, kDay, Rising, SunAt(3, 3.7));
  // A point whose record lacks the Sun has no term and no curve value.
  table_.Bar(60)->Longitudes[0] = DoubleToReal6OrMissing(kMissing);
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 0);
  profile_.SetLbc(table_.TimeOfBar(100));
  m.CalculateComposite();
  ASSERT_FALSE(IsMissing(m.Composite().GetValue(50)));
  EXPECT_TRUE(IsMissing(m.Term().GetValue(60)));
  EXPECT_TRUE(IsMissing(m.Composite().GetValue(60)));
  struct Case {
    const char* name;
    bool calculate, enabled, projection, mask;
    bool masked;
  } cases[] = {{"all", true, true, true, true, true},
               {"not checked", false, true, true, true, false},
               {"not enabled", true, false, true, true, false},
               {"no projection", true, true, false, true, false},
               {"empty mask", true, true, true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    m.Options.CalculateZones = c.calculate;
    m.IntervalControlsEnabled = c.enabled;
    m.Options.Projection = c.projection;
    m.ZonesMask.Refill(c.mask ? m.Distribution.LastCell + 2 : 0, kMissing);
    m.BuildCompositeCurve();
    EXPECT_EQ(IsMissing(m.Composite().GetValue(50)), c.masked);
  }
  // Off the term page the curve stays as it was.
  const double kept = m.Composite().GetValue(50);
  m.Options.AngleBetweenPage = false;
  m.ZonesMask.Refill(m.Distribution.LastCell + 2, kMissing);
  m.BuildCompositeCurve();
  EXPECT_EQ(m.Composite().GetValue(50), kept);
}

TEST_F(OlderCompositeTest, ZoneListsTakeTheTermAtTheSignals) {
  Build(100, kDay, Rising, SunAt(3, 3.7));
  TOlderCompositeModel& m = Model();
  Term(kGeoItem, 0, 0);
  m.Signals.Refill(101, 0);
  m.Signals.Put(10, 1);
  m.Signals.Put(20, -1);
  m.Signals.Put(30, 1);
  m.Options.ControlGroupsUsed = 2;
  m.Groups[1].Signals.Refill(101, 0);
  m.Groups[1].Signals.Put(40, -1);
  m.CalculateComposite();
  ASSERT_EQ(m.BuyList.Count(), 2);
  EXPECT_EQ(m.BuyList.Get(1), m.Term().GetValue(30));
  ASSERT_EQ(m.SellList.Count(), 1);
  EXPECT_EQ(m.SellList.Get(0), m.Term().GetValue(20));
  EXPECT_EQ(m.GroupsInUse, 2);
  ASSERT_EQ(m.Groups[1].Sell.Count(), 1);
  EXPECT_EQ(m.Groups[1].Sell.Get(0), m.Term().GetValue(40));
  // Off the term page an invalid last term leaves the lists empty.
  m.Valid = false;
  m.Options.AngleBetweenPage = false;
  m.CalculateComposite();
  EXPECT_EQ(m.BuyList.Count(), 0);
  EXPECT_EQ(m.Groups[1].Sell.Count(), 0);
}

TEST_F(OlderCompositeTest, ContextEventGatesTheTraining) {
  Build(100, kDay, Rising, SunAt(3, 2));
  ProgramCharts()[0].ObjectFlags.fill(1);
  TOlderCompositeModel& m = Model();
  m.Options.Algorithm = kSimpleIndexTarget;
  Term(kGeoItem, 0, 0);
  profile_.SetLbc(table_.TimeOfBar(100));
  m.CalculateComposite();
  EXPECT_FALSE(m.ContextSet());
  EXPECT_FALSE(IsMissing(m.Composite().GetValue(75)));  // the Sun at 151

  // The Sun in Taurus (30 to 60 degrees): only points 15..29 train.
  TEventDef taurus;
  taurus.SetKind(4);
  auto& f = *taurus.Fields<4>();
  f.C0 = 1;
  f.C1 = ObjectSet{0};
  f.C2 = ObjectSet{2};
  f.C3 = 0;
  f.C4 = 0;
  f.C5 = 30;
  m.Options.ContextEvent = taurus;
  m.CalculateComposite();
  EXPECT_TRUE(m.ContextSet());
  EXPECT_TRUE(IsMissing(m.Composite().GetValue(75)));
  EXPECT_TRUE(IsMissing(m.Composite().GetValue(5)));
  EXPECT_NEAR(m.Composite().GetValue(22), Rising(22), 1.5);
  // Clearing the context makes it the default event again.
  m.Options.ContextEvent = m.DefaultEvent;
  EXPECT_FALSE(m.ContextSet());
}

TEST_F(OlderCompositeTest, TargetCaptions) {
  Build(100, kDay, Rising, SunAt(3, 2));
  TOlderCompositeModel& m = Model();
  std::string x;
  IndicatorCaption(m.Options.AnalyzedIndex, x);
  const std::string q = "\"" + x + "\"";
  const std::string orb = " (Orb=" + AngleToStr(1, 12) + ")";
  Term(kGeoItem, 0, 4);
  m.CalculateComposite();
  EXPECT_EQ(m.TargetCaption(), "Target Function= " + q + " minus " + q + " for conjunction" + orb);
  Term(kGeoItem, 4, 4);
  m.CalculateComposite();
  const std::string aries = "Target Function= " + q + " minus " + q + " for 0\xB0 Aries";
  EXPECT_EQ(m.TargetCaption(), aries + orb);
  // The random target keeps what the caption said, with the orb once.
  m.Options.Algorithm = kRandomTarget;
  m.CalculateComposite();
  EXPECT_EQ(m.TargetCaption(), aries + orb);
  EXPECT_EQ(m.TargetCaption(), aries + orb);
  m.Options.Algorithm = kSimpleIndexTarget;
  EXPECT_EQ(m.TargetCaption(), "Target Function= " + x + orb);
  m.Options.Algorithm = kAutoAdjustTarget;
  m.CalculateComposite();
  EXPECT_EQ(m.TargetCaption(), "Target Function=relative oscillator for " + x +
                                   " (Period=" + std::to_string(m.OscillatorLength) + ")" + orb);
  EXPECT_GE(m.OscillatorLength, 5);
}

}  // namespace
}  // namespace pendrel
