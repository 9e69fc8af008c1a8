/*
 * Runs whole composite calculations on small synthetic tables and compares term values, target,
 * diagram and composite curve with closed forms of the same inputs. A test first builds the bars,
 * which also creates a fresh model, then sets the LBC in the profile and the term in the model's
 * options, and only then calculates. The model is given pointers to the fixture's table and
 * profile, so a test can change either between two calculations. Composite settings and special
 * orbs are shared, and the tests that change them put them back.
 */
#include "models/composite/newer/newer_composite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "events/records/position_conditions.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "models/composite/composite_settings.h"
#include "models/composite/smoothing_orbs.h"
#include "older_composite_fixture.h"

namespace pendrel {
namespace {

using namespace test_older;

// Items of the newer coordinate list.
constexpr std::int32_t kNewGeo = 0, kNewGeoLat = 4, kNewInMundo = 6, kNewHelioLat = 7;

// A newer model on the per-bar table of the older fixture.
class NewerCompositeTest : public OlderCompositeTest {
 protected:
  // Each call replaces the model, so options set for an earlier build are gone, and the fixed seed
  // makes its random draws repeat from run to run.
  void BuildNewer(std::int32_t n, double step, const Curve& price, const Bodies& bodies) {
    Build(n, step, price, bodies);
    newer_ = std::make_unique<TNewerCompositeModel>(&table_, &profile_);
    newer_->Options.TargetSettings.SetStdField(3);
    newer_->Random.Seed(11);
  }
  // Sets the whole term each time: leaving out the harmonic puts item 0 back rather than keeping
  // the former one. MidPoint, Flip and Algorithm stay as they were.
  void NewTerm(std::int32_t item, std::int32_t first, std::int32_t second,
               std::int32_t harmonic = 0) {
    newer_->Options.KindItem = item;
    newer_->Options.FirstObject = first;
    newer_->Options.SecondObject = second;
    newer_->Options.HarmonicItem = harmonic;
  }
  std::vector<double> Values(TDArray& a) {
    std::vector<double> v;
    for (std::int32_t i = a.First(); i <= a.Last(); ++i) v.push_back(a.GetValue(i));
    return v;
  }
  static double TotalWeight(const TDistribution& d) {
    double sum = 0;
    for (double w : d.Count) sum += w;
    return sum;
  }
  TNewerCompositeModel& M() { return *newer_; }
  std::unique_ptr<TNewerCompositeModel> newer_;
};

// The Sun runs a degree a cell, Venus swings 48 degrees about it, the Moon
// runs 13 degrees a cell; every other body a little faster and apart.
double Bodies1(std::int32_t i, std::int32_t k) {
  if (k == 0) return 10 + 1.0 * (i - 1);
  // The sine keeps Venus within 48 degrees of the Sun, and a full swing takes about 251 cells (2
  // pi x 40), so a table of 800 cells sees both extremes.
  if (k == 3) return 10 + 1.0 * (i - 1) + 48 * std::sin(i / 40.0);
  if (k == 1) return 5 + 13.0 * (i - 1);
  return 10 + (i - 1) * (1 + 0.1 * k) + 17 * k;
}

TEST_F(NewerCompositeTest, TermValuesRangesAndOrbsFollowTheKindAndTheHarmonic) {
  struct Case {
    const char* name;
    std::int32_t item, first, second, harmonic;
    bool midpoint;
    double low, high;  // the diagram range; NaN: rounded extremes +- 1
    double orb;
    bool wrap;
  };
  const double kFromValues = std::nan("");
  // The orb scales with the circle: 2H halves 360 and 10 to 180 and 5, and 1/2H doubles them to
  // 720 and 20. Rows with a signed or unreduced value have no fixed circle, so their range comes
  // from the data.
  const Case cases[] = {
      {"Geo 1H, one body", kNewGeo, 0, 0, 0, false, 0, 360, 10, true},
      {"Geo 2H", kNewGeo, 0, 0, 1, false, 0, 180, 5, true},
      {"Geo 1/2H", kNewGeo, 0, 0, kNewerFirstFraction, false, 0, 720, 20, true},
      {"Sun-Venus difference", kNewGeo, 0, 3, 0, false, kFromValues, kFromValues, 6, false},
      {"Moon pair", kNewGeo, 1, 4, 0, false, 0, 360, 60, true},
      {"Geo Lat difference", kNewGeoLat, 2, 4, 0, false, kFromValues, kFromValues, 1, false},
      {"Geo Lat mid-point", kNewGeoLat, 2, 4, 0, true, kFromValues, kFromValues, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    table_.History().ClearBars();
    BuildNewer(800, kDay, Rising, Bodies1);
    profile_.SetLbc(table_.TimeOfBar(700));
    NewTerm(c.item, c.first, c.second, c.harmonic);
    M().Options.MidPoint = c.midpoint;
    M().CalculateComposite();
    ASSERT_TRUE(M().TermComputable);
    EXPECT_NEAR(M().SmoothingOrb, c.orb, 1e-12);
    EXPECT_EQ(AspectPairAllowed(c.first, c.second, M().CoordinateKind), c.wrap);

    double lo = 1e300, hi = -1e300;
    for (std::int32_t i = 1; i <= 800; ++i) {
      const double v = M().TermPositions().GetValue(i);
      const TDynamicBar& bar = *table_.Bar(i);
      const double a = TermCoordinateValue(bar, M().CoordinateKind, c.first);
      const double b = TermCoordinateValue(bar, M().CoordinateKind, c.second);
      // Rounding keeps order, so the extremes of the rounded values equal the rounded extremes;
      // -48 and 48, say, would give a range of -49 to 49.
      lo = std::min(lo, std::nearbyint(v));
      hi = std::max(hi, std::nearbyint(v));
      if (c.item == kNewGeoLat) {
        // Never reduced: the second body's latitude less the first's, or
        // their half-sum.
        EXPECT_NEAR(v, c.midpoint ? (a + b) / 2 : b - a, 1e-6);
      } else if (c.second == 3) {
        EXPECT_NEAR(v, ArcDifference(a, b), 1e-6);
        EXPECT_LE(std::fabs(v), 48.5);
      } else if (c.first == c.second && c.harmonic != kNewerFirstFraction) {
        // A lone body's position is folded into the harmonic's circle: in 2H a Sun at 200 degrees
        // reads 200 - 180 = 20.
        const double circle = 360 / HarmonicMultiplier(c.harmonic, 0.3);
        EXPECT_NEAR(v, std::fmod(a, circle), 1e-6);
      } else {
        EXPECT_GE(v, 0);
        EXPECT_LT(v, M().TermCircle);
      }
    }
    if (std::isnan(c.low)) {
      EXPECT_EQ(M().DiagramRangeLow, lo - 1);
      EXPECT_EQ(M().DiagramRangeHigh, hi + 1);
    } else {
      EXPECT_EQ(M().DiagramRangeLow, c.low);
      EXPECT_EQ(M().DiagramRangeHigh, c.high);
    }
    // Two revolutions close the half harmonic's circle: the unwrapped
    // values pass 360.
    if (c.harmonic == kNewerFirstFraction) {
      EXPECT_GT(hi, 400);
    }
  }
}

// With a single contribution the weighted mean is its own target value, w y / w = y, whatever
// weight the bell gives a cell.
TEST_F(NewerCompositeTest, ALoneContributionIsTheDiagramValueAndTheComposite) {
  BuildNewer(300, kDay, Rising, Bodies1);
  profile_.SetLbc(table_.TimeOfBar(1));
  NewTerm(kNewGeo, 0, 0);
  M().Options.Algorithm = kSimpleIndexTarget;
  M().CalculateComposite();
  // Only cell 1 trains; every display cell it reached holds its target.
  const double y = Rising(1);
  std::int32_t filled = 0;
  const TDistribution& d = M().DiagramDistribution;
  for (std::int32_t k = 0; k <= d.LastCell; ++k) {
    const double v = d.Display[static_cast<std::size_t>(k)];
    if (IsMissing(v)) continue;
    EXPECT_NEAR(v, y, 1e-9);
    ++filled;
  }
  EXPECT_GT(filled, 80);  // 20 degrees of 0.1-degree cells
  EXPECT_NEAR(M().CompositeCurve().GetValue(1), y, 1e-6);
  EXPECT_TRUE(IsMissing(M().CompositeCurve().GetValue(150)));  // 149 degrees away
}

// One price bar per cell makes entry k of the bar curves and cell k the same moment, so the two
// can be compared index by index.
TEST_F(NewerCompositeTest, BarCurvesFollowTheTimeAxisToTheTablesLastMoment) {
  BuildNewer(60, kDay, Rising, Bodies1);
  // A price bar on every cell, the last one at the table's last moment,
  // and ten future entries beyond it.
  table_.History().BuildTimeAxis(table_.LastMoment() + 10 * kDay);
  const TQoraDoubleList& axis = table_.History().TimeAxis;
  ASSERT_GT(axis.Count(), 61);
  ASSERT_EQ(axis.Get(60), table_.LastMoment());
  profile_.SetLbc(table_.TimeOfBar(50));
  NewTerm(kNewGeo, 0, 3);
  M().Options.Algorithm = kSimpleIndexTarget;
  M().CalculateComposite();
  for (std::int32_t k = 1; k <= 60; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(M().TargetBarCurve().GetValue(k), M().TargetCurve().GetValue(k));
    EXPECT_EQ(M().CompositeBarCurve().GetValue(k), M().CompositeCurve().GetValue(k));
  }
  EXPECT_FALSE(IsMissing(M().TargetBarCurve().GetValue(60)));
  // The future entries lie beyond the table.
  for (std::int32_t k = 61; k <= axis.Count() + 9; ++k)
    EXPECT_TRUE(IsMissing(M().TargetBarCurve().GetValue(k))) << k;
}

TEST_F(NewerCompositeTest, TheAxisWrapsOnceOnly) {
  // In Mundo at a high harmonic: the orb of 30 degrees spans many circles
  // of 3.6 degrees, and only the first turn beyond either end counts.
  BuildNewer(50, kDay, Rising, Bodies1);
  // Training on cell 1 alone leaves one bell in the diagram, so its total weight can be summed by
  // hand.
  profile_.SetLbc(table_.TimeOfBar(1));
  NewTerm(kNewInMundo, 0, 0, 99);
  M().Options.Algorithm = kSimpleIndexTarget;
  M().CalculateComposite();
  ASSERT_NEAR(M().SmoothingOrb, 30, 1e-12);
  const double x = M().TermPositions().GetValue(1), lo = 0, hi = 3.6;
  // Truncation goes toward zero, so a position just below lo lands in cell 0, not in cell -1. The
  // orb makes about 12508 cells here (30 x 1501 / 3.6), more than eight circles.
  const auto bin = [&](double v) { return std::trunc((v - lo) * 1501 / (hi - lo)); };
  const double c = bin(x), a = bin(x - 30), b = bin(x + 30);
  // Cells -1501 to -1 are the turn below the circle and 1501 to 3001 the one above; the rest of
  // the bell is dropped, not folded in. The factor 2.7 lets the weight fall to exp(-7.29), about
  // 0.0007, at the orb's upper end.
  double expected = 0;
  for (double j = a; j <= b; ++j)
    if (j >= -1501 && j <= 3001) expected += std::exp(-std::pow((j - c) * 2.7 / (b - c), 2));
  EXPECT_NEAR(TotalWeight(M().DiagramDistribution), expected, 1e-9);
}

TEST_F(NewerCompositeTest, EmphasisRepeatsTheLastTermPeriodBeforeTheLbc) {
  BuildNewer(1200, kDay, Rising, Bodies1);
  profile_.SetLbc(table_.TimeOfBar(1000));
  NewTerm(kNewGeo, 0, 0);
  M().Options.Algorithm = kSimpleIndexTarget;
  M().CalculateComposite();
  const double plain = TotalWeight(M().DiagramDistribution);
  // Counts the training cells less than one term period before the LBC; the period is in days, so
  // kDay brings it to the unit of the cell times. With 366 such cells the ratio expected below is
  // (1000 + 5 x 366) / 1000 = 2.83.
  std::int32_t recent = 0;
  for (std::int32_t i = 1; i <= 1000; ++i)
    if (table_.TimeOfBar(1000) - table_.TimeOfBar(i) < M().TermPeriod * kDay) ++recent;
  ASSERT_GT(recent, 300);
  ASSERT_LT(recent, 400);
  // The settings are shared, so the level goes back to 0 right after the calculation. The fatal
  // checks stand before the change, so none of them can leave the test with 3 still in force.
  CompositeSettings().EmphasisLevel = 3;  // "500%"
  M().CalculateComposite();
  CompositeSettings().EmphasisLevel = 0;
  // Every contribution weighs about the same (its bell lies wholly on the
  // circle), so the total grows by five more of each recent one.
  EXPECT_NEAR(TotalWeight(M().DiagramDistribution) / plain, (1000.0 + 5 * recent) / 1000, 1e-2);
}

TEST_F(NewerCompositeTest, SynodicCyclesEndWhereTheyBeganAndFlipNegatesOnlyTheCurve) {
  const auto wavy = [](std::int32_t i) { return 100 + 0.3 * i + 5 * std::sin(i / 9.0); };
  BuildNewer(1500, kDay, wavy, Bodies1);
  profile_.SetLbc(table_.TimeOfBar(1400));
  NewTerm(kNewGeo, 0, 0);
  M().Options.Algorithm = kSynodicTarget;
  M().CalculateComposite();
  TDArray& target = M().TargetCurve();
  TDArray& term = M().TermPositions();
  EXPECT_TRUE(IsMissing(target.GetValue(1500)));
  // Cell 1 opens the first stretch though no crossing lies there. Each later start is the cell
  // whose step to the next one takes the term over 0, which the Sun does every 360 cells, four
  // times in this table.
  std::vector<std::int32_t> starts = {1};
  for (std::int32_t i = 1; i < 1500; ++i)
    if (IsBetweenArc(term.GetValue(i), 0, term.GetValue(i + 1))) starts.push_back(i);
  ASSERT_GE(starts.size(), 4u);
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    const std::int32_t s = starts[k], e = starts[k + 1] - 1;
    EXPECT_NEAR(target.GetValue(s), target.GetValue(e), 1e-9) << "cycle from " << s;
  }
  const std::vector<double> curve = Values(M().CompositeCurve());
  const std::array<double, TDistribution::kBins> diagram = M().DiagramDistribution.Display;
  M().Options.Flip = true;
  M().CalculateComposite();
  EXPECT_EQ(M().DiagramDistribution.Display, diagram);
  const std::vector<double> flipped = Values(M().CompositeCurve());
  for (std::size_t i = 0; i < curve.size(); ++i)
    if (!IsMissing(curve[i])) {
      // Negation is exact in floating point, so no tolerance is needed.
      EXPECT_EQ(flipped[i], -curve[i]);
    }
}

// The adjusted target is a fraction of the trend, (close - trend) / trend, which would grow
// without bound where the trend nears zero. The first price line reaches 0 at cell 500, well
// before its LBC, and must stay as it is.
TEST_F(NewerCompositeTest, AutoAdjustDetrendsUnlessTheClosesChangeSign) {
  const auto through_zero = [](std::int32_t i) { return -50 + 0.1 * i; };
  BuildNewer(1000, kDay, through_zero, Bodies1);
  profile_.SetLbc(table_.TimeOfBar(900));
  NewTerm(kNewGeo, 0, 0);
  // Makes the target alone, so there is an unadjusted curve to compare with the one the full
  // calculation leaves.
  M().ComputeTargetCurve();
  const std::vector<double> raw = Values(M().TargetCurve());
  M().CalculateComposite();
  EXPECT_EQ(Values(M().TargetCurve()), raw);

  table_.History().ClearBars();
  BuildNewer(1000, kDay, Rising, Bodies1);
  profile_.SetLbc(table_.TimeOfBar(900));
  NewTerm(kNewGeo, 0, 0);
  M().CalculateComposite();
  // Alpha 0.2 of the Sun's year in cells of a day.
  EXPECT_EQ(M().TrendPeriod, static_cast<std::int32_t>(std::trunc(0.2 * 365.2564 * 1000 / 999)));
  // The period above comes to 73 cells: 0.2 x 365.2564 x 1000 / 999 = 73.12, truncated.
  const double t = M().TrendCurve().GetValue(500);
  EXPECT_NEAR(M().TargetCurve().GetValue(500), (Rising(500) - t) / t, 1e-9);
}

TEST_F(NewerCompositeTest, BadInputKeepsThePreviousDiagram) {
  TNewerCompositeModel without(nullptr, nullptr);
  without.CalculateComposite();
  EXPECT_FALSE(without.TermComputable);
  EXPECT_FALSE(without.Calculating);

  BuildNewer(400, kDay, Rising, Bodies1);
  profile_.SetLbc(table_.TimeOfBar(300));
  NewTerm(kNewGeo, 0, 0);
  M().CalculateComposite();
  const std::vector<double> curve = Values(M().CompositeCurve());

  // An unfilled table: the target is still made, nothing else changes.
  table_.BarsFilled = false;
  // Another algorithm makes the new target recognisable: it equals the raw close, while the
  // composite curve must stay that of the earlier run.
  M().Options.Algorithm = kSimpleIndexTarget;
  M().CalculateComposite();
  EXPECT_FALSE(M().Calculating);
  EXPECT_EQ(M().TargetCurve().GetValue(10), Rising(10));
  EXPECT_EQ(Values(M().CompositeCurve()), curve);
  table_.BarsFilled = true;

  for (std::int32_t i = 1; i <= 400; ++i)
    for (std::size_t k = 0; k < 15; ++k)
      table_.Bar(i)->Arrays[kHelioLatitudeArray][k] = static_cast<float>(0.01 * k);
  // Helio latitudes exist for bodies 0..14 only: the node (30) reads as no
  // value instead of past the record, so the term cannot be computed.
  struct Case {
    std::int32_t item, first, second;
    bool computable;
  };
  // The computable row comes last because it may replace the composite curve, which the rows
  // before it compare with the first run's.
  for (const Case& c : {Case{kNewHelioLat, 30, 30, false}, Case{kNewHelioLat, 0, 5, false},
                        Case{2, 30, 5, false}, Case{kNewHelioLat, 2, 5, true}}) {
    SCOPED_TRACE(c.first);
    NewTerm(c.item, c.first, c.second);
    M().CalculateComposite();
    EXPECT_EQ(M().TermComputable, c.computable);
    EXPECT_FALSE(M().Calculating);
    if (!c.computable) {
      EXPECT_EQ(Values(M().CompositeCurve()), curve);
    }
  }

  // A zero orb becomes 1, for In Mundo too.
  NewTerm(kNewInMundo, 0, 0);
  M().Options.OrbInMundo = 0;
  M().CalculateComposite();
  EXPECT_EQ(M().SmoothingOrb, 1);
}

TEST_F(NewerCompositeTest, SpecialOrbsReplaceTheKindsOrb) {
  BuildNewer(400, kDay, Rising, Bodies1);
  profile_.SetLbc(table_.TimeOfBar(300));
  NewTerm(kNewGeo, 0, 5, 1);  // 2H
  // The orb stored for the pair is scaled by the harmonic like the kind's own orb: 2H halves 14 to
  // 7. The table is shared, so the entry is cleared before the check.
  SmoothingOrbTable().SetPair(kNewGeo, 0, 5, 14);
  M().CalculateComposite();
  SmoothingOrbTable().ClearCoordinate(kNewGeo);
  EXPECT_DOUBLE_EQ(M().SmoothingOrb, 7);
}

// Records what the calculation hands to the zones.
class RecordingZones : public TCompositeZoneHooks {
 public:
  void AddToSubIntervalDiagram(TNewerCompositeModel&, std::int32_t cell, bool, double, double,
                               double) override {
    last_cell = cell;
    ++adds;
  }
  void ActiveZoneStatistics(TNewerCompositeModel&, std::int32_t groups) override {
    control_groups = groups;
  }
  // The -1 tells a hook that was never called from one called with 0 groups; last_cell is the
  // latest cell reported, not the highest.
  std::int32_t adds = 0, last_cell = 0, control_groups = -1;
};

TEST_F(NewerCompositeTest, ZonesGetEveryTrainingCellAndAtMostThirtyControlGroups) {
  BuildNewer(1500, kDay, Rising, Bodies1);
  profile_.SetLbc(table_.TimeOfBar(1400));  // 3.8 years of the Sun
  NewTerm(kNewGeo, 0, 0);
  RecordingZones zones;
  // The model is given a plain pointer to this local object, so it must not calculate again once
  // the test body has ended.
  M().Zones = &zones;
  M().Options.ControlGroups = 100;
  M().CalculateComposite();
  EXPECT_TRUE(M().ZonesPossible);
  EXPECT_EQ(zones.last_cell, 1400);
  EXPECT_GT(zones.adds, 1300);
  EXPECT_EQ(zones.control_groups, 30);
  // The Sun's year splits by whole cycles: 3.8 of them hold three splits.
  EXPECT_EQ(M().SplitIntervalCount(), 3);

  // The same recorder serves both runs, so the count must start from 0 again to show that the
  // second one adds nothing.
  zones.adds = 0;
  profile_.SetLbc(table_.TimeOfBar(500));  // 1.4 cycles: no zones
  M().CalculateComposite();
  EXPECT_FALSE(M().ZonesPossible);
  EXPECT_FALSE(M().ZoneControlsEnabled);
  EXPECT_EQ(zones.adds, 0);
}

TEST_F(NewerCompositeTest, IntervalDiagramsMustAgree) {
  BuildNewer(10, kDay, Rising, Bodies1);
  struct Case {
    const char* name;
    std::int32_t splits;
    std::vector<double> second;  // the first is 1, 2, 3, 4, 5
    bool found;
  };
  // The same data pass with two splits and fail with one, as a single diagram has nothing to agree
  // with. The last row shares just two cells, 3 with 3 and 4 with 4; two such points lie on a line
  // whatever they are, and that must not count as agreement.
  const Case cases[] = {
      {"rising together", 2, {2, 4, 5, 9, 10}, true},
      {"opposed", 2, {5, 4, 3, 2, 1}, false},
      {"one split", 1, {2, 4, 5, 9, 10}, false},
      {"no correlation", 2, {kMissing, kMissing, 3, 4, kMissing}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two splits are used here for each row, since the row with one split still needs both slots
    // to exist when they are filled.
    M().Options.SplitIntervals = 2;
    M().CalculateComposite();  // creates the slots
    M().Options.SplitIntervals = c.splits;
    M().TrainingCycles = kMissing;  // no cycle count to lower the splits
    for (std::int32_t k = 1; k <= 2; ++k) {
      TDistribution& d = *M().IntervalDiagram(k);
      d.Display.fill(kMissing);
      d.LastCell = 10;
      for (std::size_t j = 0; j < 5; ++j)
        d.Display[j] = k == 1 ? static_cast<double>(j + 1) : c.second[j];
    }
    // Starts from true, so a false afterwards can only come from the check.
    M().ZonesFound = true;
    M().CheckIntervalAgreement(0, 9);
    EXPECT_EQ(M().ZonesFound, c.found);
  }
}

}  // namespace
}  // namespace pendrel
