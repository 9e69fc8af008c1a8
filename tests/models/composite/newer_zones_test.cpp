#include "models/composite/newer/newer_zones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "models/composite/newer/newer_composite.h"
#include "older_composite_fixture.h"
#include "price/indicators/indicator_memory.h"
#include "python_oracle.h"

namespace pendrel {
namespace {

using namespace test_older;

// A price that swings 10 % over 40 cells: a turning point every 20 cells.
double Swinging(std::int32_t i) {
  return 100 + 10 * std::sin(i * std::numbers::pi / 20);
}

// The Sun a degree a cell from 10 degrees, the other bodies apart.
double SunDegreeACell(std::int32_t i, std::int32_t k) {
  return 10 + (i - 1) * (1 + 0.1 * k) + 17 * k;
}

class NewerZonesTest : public OlderCompositeTest {
 protected:
  void Make(std::int32_t n, const Curve& price, std::int32_t lbc) {
    Build(n, kDay, price, SunDegreeACell);
    profile_.SetLbc(table_.TimeOfBar(lbc));
    newer_ = std::make_unique<TNewerCompositeModel>(&table_, &profile_);
    newer_->Options.TargetSettings.SetStdField(3);
    newer_->Random.Seed(7);
    newer_->Zones = &zones_;
    zones_.Settings.Zigzag = SharedZigzagSettings();
  }
  TNewerCompositeModel& M() { return *newer_; }
  // Marks by hand, as a collection would leave them.
  void Mark(std::int32_t cell, std::int32_t sign) {
    if (zones_.ZonePoints.Count() != table_.Positions() + 1)
      zones_.ZonePoints.Refill(table_.Positions() + 1, 0);
    zones_.ZonePoints.Put(cell, sign);
  }
  void MarkControl(std::int32_t group, std::int32_t cell, std::int32_t sign) {
    TQoraIntegerList& list = zones_.ControlPoints[static_cast<std::size_t>(group)];
    if (list.Count() != table_.Positions() + 1) list.Refill(table_.Positions() + 1, 0);
    list.Put(cell, sign);
  }
  std::int32_t Marks(const TQoraIntegerList& list, std::int32_t sign) const {
    std::int32_t n = 0;
    for (std::int32_t i = 0; i < list.Count(); ++i) n += list.Get(i) == sign ? 1 : 0;
    return n;
  }

  std::unique_ptr<TNewerCompositeModel> newer_;
  TNewerCompositeZones zones_;
};

TEST_F(NewerZonesTest, TurningPointsBeforeTheLbcAreTheEventsAndEachGetsItsControls) {
  Make(400, Swinging, 300);
  zones_.Settings.Kind = kZoneKindTurning;
  zones_.Settings.ControlGroups = 40;  // more than the lists kept
  zones_.CollectZonePoints(M());
  // Tops at 50, 90, ... and bottoms at 30, 70, ... up to the LBC only (the
  // zigzag starts at the first top, which it does not turn at).
  std::int32_t tops = 0, bottoms = 0;
  for (std::int32_t i = 1; i <= 400; ++i) {
    const std::int32_t s = zones_.ZonePoints.Get(i);
    if (s == 0) continue;
    EXPECT_LE(i, 300);
    EXPECT_EQ(s, (i % 40 == 10) ? 1 : -1) << i;
    (s > 0 ? tops : bottoms)++;
  }
  EXPECT_EQ(tops, 7);
  EXPECT_EQ(bottoms, 7);
  EXPECT_EQ(zones_.ZonePointCount, 14);
  // Every group of the 30 kept gets one mark per event unless five draws
  // all met a mark; all lie within 1..LBC.
  for (const TQoraIntegerList& group : zones_.ControlPoints) {
    EXPECT_GE(Marks(group, 1) + Marks(group, -1), 12);
    EXPECT_LE(Marks(group, 1), 7);
    EXPECT_LE(Marks(group, -1), 7);
    for (std::int32_t i = 301; i <= 400; ++i) EXPECT_EQ(group.Get(i), 0);
  }
  // The first collection with few events shows both points and zones.
  EXPECT_TRUE(zones_.ShowPoints);
  EXPECT_TRUE(zones_.ShowZones);
  EXPECT_EQ(zones_.ZoneRunCount, 1);
}

TEST_F(NewerZonesTest, NoKindNoEventsAndEventsPastTheLbcCountNothing) {
  Make(400, Swinging, 300);
  zones_.Settings.Kind = kZoneKindNone;
  zones_.CollectZonePoints(M());
  EXPECT_EQ(zones_.ZonePointCount, 0);
  EXPECT_EQ(Marks(zones_.ZonePoints, 1) + Marks(zones_.ZonePoints, -1), 0);
  for (const TQoraIntegerList& group : zones_.ControlPoints) EXPECT_EQ(Marks(group, 0), 401);

  // The price turns only after the LBC.
  Make(
      400, [](std::int32_t i) { return i <= 320 ? 100.0 + i : Swinging(i); }, 300);
  zones_.Settings.Kind = kZoneKindTurning;
  zones_.CollectZonePoints(M());
  EXPECT_EQ(zones_.ZonePointCount, 0);

  // "None" after that leaves no text, no zone and hides "AZ Present".
  zones_.Settings.Kind = kZoneKindNone;
  zones_.CollectZonePoints(M());
  M().Options.UseZones = true;
  M().CalculateComposite();
  ASSERT_TRUE(M().TermComputable);
  EXPECT_EQ(zones_.ActiveZoneText, "");
  EXPECT_FALSE(M().ActiveZonesShown);
  for (const TDistribution* d : {&M().UpZoneDistribution, &M().DownZoneDistribution})
    for (std::int32_t c = 0; c < d->LastCell; ++c) EXPECT_EQ(d->Display[c], 0);
}

TEST_F(NewerZonesTest, StrongMovesUseACopyOfTheZigzagAndManyEventsHideThePoints) {
  // A jump of 5 % every fourth cell.
  Make(
      2000, [](std::int32_t i) { return 100.0 * std::pow(1.05, (i / 4) % 2); }, 1900);
  const TIndicatorSettings before = zones_.Settings.Zigzag;
  zones_.Settings.Kind = kZoneKindStrong;
  zones_.Settings.MinChanges = 3;
  zones_.CollectZonePoints(M());
  EXPECT_TRUE(zones_.Settings.Zigzag == before);
  EXPECT_GT(zones_.ZonePointCount, 360);
  EXPECT_GT(Marks(zones_.ZonePoints, 1), 100);
  EXPECT_GT(Marks(zones_.ZonePoints, -1), 100);
  EXPECT_FALSE(zones_.ShowPoints);
  EXPECT_TRUE(zones_.ShowZones);
  // Only the first collection decides.
  zones_.ShowPoints = true;
  zones_.CollectZonePoints(M());
  EXPECT_TRUE(zones_.ShowPoints);
}

TEST_F(NewerZonesTest, FundamentalsMarkTheirSignAndCountEveryKnownValue) {
  Make(100, Swinging, 50);
  zones_.Settings.Kind = kZoneKindFundamental;
  zones_.CollectZonePoints(M());  // no series loaded
  EXPECT_EQ(zones_.ZonePointCount, 0);

  zones_.FundamentalsSeries.assign(101, kMissing);
  zones_.FundamentalsSeries[1] = 5;    // cell 1 is never looked at
  zones_.FundamentalsSeries[10] = 2;   // +1
  zones_.FundamentalsSeries[20] = -3;  // -1
  zones_.FundamentalsSeries[30] = 0;   // counted, no mark
  zones_.FundamentalsSeries[60] = 4;   // past the LBC
  zones_.CollectZonePoints(M());
  EXPECT_EQ(zones_.ZonePointCount, 3);
  EXPECT_EQ(zones_.ZonePoints.Get(1), 0);
  EXPECT_EQ(zones_.ZonePoints.Get(10), 1);
  EXPECT_EQ(zones_.ZonePoints.Get(20), -1);
  EXPECT_EQ(zones_.ZonePoints.Get(30), 0);
  EXPECT_EQ(zones_.ZonePoints.Get(60), 0);
}

TEST_F(NewerZonesTest, SubIntervalsOfTheCellsAndRangesTooShortForThem) {
  Make(200, Swinging, 100);
  M().Options.SplitIntervals = 3;
  struct Case {
    std::int32_t mode, first, anchor, lbc, cell, expected;
  };
  const Case cases[] = {
      // All points: L div n = 33 cells a sub-interval, the rest in the last.
      {kUseAllPoints, 1, 1, 100, 1, 1},
      {kUseAllPoints, 1, 1, 100, 33, 1},
      {kUseAllPoints, 1, 1, 100, 34, 2},
      {kUseAllPoints, 1, 1, 100, 100, 3},
      // Fewer cells than sub-intervals: none is filled.
      {kUseAllPoints, 1, 1, 2, 1, 0},
      // By period: 10 cells a sub-interval from cell 10.
      {kDependingOnPeriod, 10, 40, 100, 9, 0},
      {kDependingOnPeriod, 10, 40, 100, 10, 1},
      {kDependingOnPeriod, 10, 40, 100, 39, 3},
      {kDependingOnPeriod, 10, 40, 100, 40, 0},
      {kDependingOnPeriod, 10, 12, 100, 11, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " lbc " << c.lbc << " cell " << c.cell);
    profile_.SetLbc(table_.TimeOfBar(c.lbc));
    M().SplitMode = c.mode;
    M().SplitFirstCell = c.first;
    M().SplitAnchorCell = c.anchor;
    EXPECT_EQ(zones_.SubIntervalOf(M(), c.cell), c.expected);
  }
}

TEST_F(NewerZonesTest, SubIntervalDiagramsFillWithTheirMomentsDuringTheCalculation) {
  Make(1500, Swinging, 1460);
  M().Options.SplitIntervals = 3;
  M().Options.UseZones = true;
  M().CalculateComposite();
  ASSERT_TRUE(M().ZonesPossible);
  ASSERT_EQ(M().SplitIntervalCount(), 3);
  const std::int32_t length = 1460 / 3;
  for (std::int32_t k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    const TDistribution* d = M().IntervalDiagram(k);
    ASSERT_NE(d, nullptr);
    double weight = 0;
    for (double w : d->Count) weight += w;
    EXPECT_GT(weight, 0);
    EXPECT_DOUBLE_EQ(M().IntervalEarliest[k - 1], table_.TimeOfBar((k - 1) * length + 1));
    EXPECT_DOUBLE_EQ(M().IntervalLatest[k - 1], table_.TimeOfBar(k == 3 ? 1460 : k * length));
  }
}

TEST_F(NewerZonesTest, IntervalCountsWrapRoundTheCircleAndFollowTheSampleRule) {
  Make(100, Swinging, 100);
  M().FirstObject = M().SecondObject = 0;
  M().CoordinateKind = kTermGeo;
  M().TermCircle = 360;
  for (double v : {355.0, 5.0, 9.9, 10.0, 180.0}) zones_.UpPointPhases.Add(v);
  zones_.ControlGroupCount = 2;
  zones_.UpControlPhases[0].Add(359);
  zones_.UpControlPhases[1].Add(200);
  // 350..10 holds 355, 5 and 9.9 (10 is the open end); the groups' mean is
  // 0.5, rounded to even.
  TZoneIntervalCounts s = zones_.ZoneIntervalStatistics(M(), 1, 350, 10);
  EXPECT_EQ(s.Inside, 3);
  EXPECT_EQ(s.Control, 0);
  // A wide zone of the forward arc: 10 to 200 holds 10 and 180 only.
  s = zones_.ZoneIntervalStatistics(M(), 1, 10, 200);
  EXPECT_EQ(s.Inside, 2);
  // The whole circle holds everything.
  EXPECT_EQ(zones_.ZoneIntervalStatistics(M(), 1, 0, 360).Inside, 5);

  // Two bodies in latitude do not wrap.
  M().SecondObject = 4;
  M().CoordinateKind = kTermGeoLatitude;
  EXPECT_EQ(zones_.ZoneIntervalStatistics(M(), 1, 350, 10).Inside, 0);
  EXPECT_EQ(zones_.ZoneIntervalStatistics(M(), 1, 0, 10).Inside, 2);

  // The window chi-square: 0 under the minimum sample, negative where the
  // events fall less often than the controls.
  M().SecondObject = 0;
  M().CoordinateKind = kTermGeo;
  zones_.Settings.MinSampleSize = 5;
  EXPECT_EQ(zones_.WindowChiSquare(M(), 1, 350, 10), 0);
  zones_.Settings.MinSampleSize = 3;
  EXPECT_DOUBLE_EQ(zones_.WindowChiSquare(M(), 1, 350, 10), ChiSquareTerm(3, 0.5));
  zones_.Settings.MinSampleSize = 0;
  EXPECT_DOUBLE_EQ(zones_.WindowChiSquare(M(), 1, 190, 210), -ChiSquareTerm(0, 0.5));
}

// The interval probability is (1 - table tail) x 100 of the unsigned
// chi-square; scipy.stats.chi2.cdf gives it exactly, and the table meets it
// at its points and within its straight-line error between them.
TEST_F(NewerZonesTest, TheIntervalProbabilityFollowsTheChiSquareDistribution) {
  if (!test::PythonModulesPresent("scipy")) GTEST_SKIP() << "python3-scipy is missing";
  Make(100, Swinging, 100);
  M().FirstObject = M().SecondObject = 0;
  M().TermCircle = 360;
  struct Case {
    std::int32_t inside, control;
    double lo, hi;  // table points around the chi-square
  };
  const Case cases[] = {{11, 10, 0.1, 0.1}, {12, 9, 1, 1},  {15, 10, 2.4, 2.6}, {8, 4, 4, 4},
                        {9, 5, 3, 3.5},     {9, 4, 6, 6.5}, {12, 4, 16, 16},    {14, 4, 25, 25}};
  const std::string input = dir_.file("p.txt");
  std::vector<double> chi, probability;
  {
    std::ofstream out(input);
    out.precision(17);
    for (const Case& c : cases) {
      zones_.UpPointPhases.Clear();
      zones_.ControlGroupCount = 1;
      zones_.UpControlPhases[0].Clear();
      for (std::int32_t k = 0; k < c.inside; ++k) zones_.UpPointPhases.Add(100);
      for (std::int32_t k = 0; k < c.control; ++k) zones_.UpControlPhases[0].Add(100);
      const TZoneIntervalCounts s = zones_.ZoneIntervalStatistics(M(), 1, 90, 110);
      EXPECT_EQ(s.Inside, c.inside);
      EXPECT_EQ(s.Control, c.control);
      chi.push_back(s.ChiSquare);
      probability.push_back(s.Probability);
      out << "p " << s.ChiSquare << ' ' << c.lo << ' ' << c.hi << '\n';
    }
  }
  const auto answers = test::RunPythonOracle("zone_oracle.py", input, std::size(cases));
  for (std::size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(chi[k]);
    ASSERT_EQ(answers[k].size(), 2u);
    const double exact = answers[k][0], straight = answers[k][1];
    // The table's tails carry about three significant digits.
    EXPECT_NEAR(probability[k], exact, std::fabs(straight - exact) + 0.1);
  }
}

TEST_F(NewerZonesTest, ActiveZoneTextsNameTheKindAndTheirStatistics) {
  Make(1000, Swinging, 900);
  M().Options.Algorithm = kSimpleIndexTarget;
  M().Options.ControlGroups = 1;
  zones_.Settings.Kind = kZoneKindTurning;
  zones_.Settings.MinSampleSize = 5;
  zones_.Settings.StatLevel = 1;
  // Twenty tops at the Sun's 90..109 degrees (cells 81..100) and two
  // controls among them; five bottoms at 250..254 with one control.
  for (std::int32_t i = 81; i <= 100; ++i) Mark(i, 1);
  for (std::int32_t i = 241; i <= 245; ++i) Mark(i, -1);
  MarkControl(0, 95, 1);
  MarkControl(0, 96, 1);
  MarkControl(0, 243, -1);
  M().CalculateComposite();
  ASSERT_TRUE(M().TermComputable);
  EXPECT_EQ(zones_.UpPointPhases.Count(), 20);
  EXPECT_EQ(zones_.DownPointPhases.Count(), 5);
  EXPECT_TRUE(M().ActiveZonesShown);
  const std::string& text = zones_.ActiveZoneText;
  const std::string top = "The <b>top turning point</b> happen more often in these intervals:<br>";
  const std::string bottom =
      "<br>The <b>bottom turning point</b> happen more often in these intervals:<br>";
  ASSERT_EQ(text.rfind(top, 0), 0u) << text;
  // (20 - 2)^2 / 2 = 162.
  EXPECT_NE(text.find("(20, 2 contol,chi sq.=162.0, p=100.0)"), std::string::npos) << text;
  // Five inside is too few to be sure.
  const std::size_t b = text.find(bottom);
  ASSERT_NE(b, std::string::npos) << text;
  EXPECT_NE(text.find("(supposedly)<br>", b), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 4), "<br>");

  zones_.Settings.StatLevel = 2;
  M().CalculateComposite();
  EXPECT_NE(
      zones_.ActiveZoneText.find("(20 points inside, 2 contol group, chi sq.=162.0, probab=100.0)"),
      std::string::npos)
      << zones_.ActiveZoneText;

  // A minimum sample above every count leaves every window at 0.
  zones_.Settings.MinSampleSize = 21;
  M().CalculateComposite();
  EXPECT_EQ(zones_.ActiveZoneText, "");
  EXPECT_FALSE(M().ActiveZonesShown);
  for (std::int32_t c = 0; c < M().UpZoneDistribution.LastCell; ++c)
    EXPECT_EQ(M().UpZoneDistribution.Display[c], 0);
}

// Ten sub-interval diagrams of one shape, each scaled and shifted.
void AgreeingDiagrams(TNewerCompositeModel& m, std::int32_t n, double (*shape)(double, int)) {
  m.Options.SplitIntervals = n;
  m.TrainingCycles = kMissing;
  m.DiagramRangeLow = 0;
  m.DiagramRangeHigh = 360;
  m.DiagramDistribution.SetRange(0, 360);
  for (double x = 0.1; x < 360; x += 0.24) m.DiagramDistribution.AddValue(x, 1);
  m.DiagramDistribution.Rebin(1, 0, 0, 1);
  for (std::int32_t k = 1; k <= n; ++k) {
    auto& slot = m.IntervalDistributions[static_cast<std::size_t>(k - 1)];
    slot = std::make_unique<TDistribution>();
    slot->SetRange(0, 360);
    for (double x = 0.1; x < 360; x += 0.24) slot->AddValue(x, shape(x, k));
    slot->Rebin(1, 0, 0, 1);
  }
}

TEST_F(NewerZonesTest, PredictableZonesVoteFromTenIntervalsOn) {
  Make(100, Swinging, 100);
  M().FirstObject = M().SecondObject = 0;
  M().CoordinateKind = kTermGeo;
  AgreeingDiagrams(M(), 10, [](double x, int k) { return k * std::sin(x / 20) + k; });
  // All 45 pairs agree: Pos 45, Neg 0, Expected 22, weight 23^2 / 22.
  double weight = 0;
  EXPECT_TRUE(zones_.IsPredictableWindow(M(), 10, 28, weight));
  EXPECT_NEAR(weight, 23.0 * 23 / 22, 1e-12);
  zones_.ComputePredictableZones(M());
  const TQoraDoubleList& cells = M().PredictableZoneCells;
  const std::int32_t m = M().DiagramDistribution.LastCell;
  ASSERT_EQ(cells.Count(), m + 1);
  EXPECT_TRUE(IsMissing(cells.Get(m)));
  for (std::int32_t c = 0; c < m; ++c) EXPECT_GT(cells.Get(c), 0) << c;
  EXPECT_EQ(zones_.PredictableZoneText,
            DiagramValueText(M(), 0) + " - " + DiagramValueText(M(), 360));

  // Half of them turned over: no majority.
  AgreeingDiagrams(M(), 10, [](double x, int k) { return (k % 2 ? 1 : -1) * std::sin(x / 20); });
  EXPECT_FALSE(zones_.IsPredictableWindow(M(), 10, 28, weight));
}

TEST_F(NewerZonesTest, FewerThanTenIntervalsMustAllAgree) {
  Make(100, Swinging, 100);
  M().FirstObject = M().SecondObject = 0;
  M().CoordinateKind = kTermGeo;
  // The third interval runs against the others on the first half only.
  AgreeingDiagrams(M(), 3, [](double x, int k) {
    const double s = std::sin(x / 7);
    return k == 3 && x < 180 ? -s : s * k;
  });
  double weight = 0;
  const std::int32_t m = M().DiagramDistribution.LastCell;
  EXPECT_FALSE(zones_.IsPredictableWindow(M(), 0, 18, weight));
  EXPECT_TRUE(zones_.IsPredictableWindow(M(), m - 19, m - 1, weight));
  EXPECT_NEAR(weight, 3, 1e-9);  // three pairs at r = 1
  zones_.ComputePredictableZones(M());
  EXPECT_TRUE(IsMissing(M().PredictableZoneCells.Get(0)));
  // The windows centred on cells 140..149 (j = 94..100) reach the last.
  EXPECT_NEAR(M().PredictableZoneCells.Get(m - 1), 7 * 3, 1e-9);
  EXPECT_NE(zones_.PredictableZoneText, "");
  EXPECT_LE(zones_.PredictableZoneText.size(), 255u);

  // Without values in common no pair is computed: the window passes with
  // no weight and makes no zone.
  for (auto& slot : M().IntervalDistributions)
    if (slot) {
      slot->Reset();
      slot->Rebin(1, 0, 0, 1);
    }
  EXPECT_TRUE(zones_.IsPredictableWindow(M(), 0, 18, weight));
  EXPECT_EQ(weight, 0);
  zones_.ComputePredictableZones(M());
  EXPECT_EQ(zones_.PredictableZoneText, "");
}

// The agreement's correlations are Pearson's r of the display cells where
// both diagrams have values. Reference: scipy.stats.pearsonr.
TEST_F(NewerZonesTest, AgreementCorrelationsMatchPearson) {
  if (!test::PythonModulesPresent("scipy")) GTEST_SKIP() << "python3-scipy is missing";
  Make(100, Swinging, 100);
  AgreeingDiagrams(M(), 4, [](double x, int k) {
    // Gaps in the second diagram leave cells out of its pairs.
    if (k == 2 && std::fmod(x, 50) < 10) return kMissing;
    return std::sin(x / (9 + k)) + 0.3 * std::cos(x * k / 13);
  });
  const auto pairs = zones_.IntervalPairs(M(), 5, 120);
  ASSERT_EQ(pairs.size(), 6u);
  const std::string input = dir_.file("r.txt");
  {
    std::ofstream out(input);
    out.precision(17);
    for (const TIntervalPair& p : pairs) {
      ASSERT_GT(p.FirstValues.size(), 50u);
      out << 'r';
      for (std::size_t i = 0; i < p.FirstValues.size(); ++i)
        out << ' ' << p.FirstValues[i] << ' ' << p.SecondValues[i];
      out << '\n';
    }
  }
  const auto answers = test::RunPythonOracle("zone_oracle.py", input, pairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    ASSERT_EQ(answers[k].size(), 1u);
    EXPECT_NEAR(pairs[k].Correlation, answers[k][0], 1e-12) << pairs[k].First << pairs[k].Second;
  }
}

TEST(ZonePointKindNameTest, NamesByKind) {
  EXPECT_EQ(ZonePointKindName(kZoneKindTurning, 1), "top turning point");
  EXPECT_EQ(ZonePointKindName(kZoneKindTurning, -1), "bottom turning point");
  EXPECT_EQ(ZonePointKindName(kZoneKindStrong, 1), "upward movement");
  EXPECT_EQ(ZonePointKindName(kZoneKindStrong, -1), "downward movement");
  EXPECT_EQ(ZonePointKindName(kZoneKindFundamental, 1), "+ fundamentals");
  EXPECT_EQ(ZonePointKindName(kZoneKindFundamental, -1), "- fundamentals");
  EXPECT_EQ(ZonePointKindName(kZoneKindNone, 1), "");
}

}  // namespace
}  // namespace pendrel
