// The active and predictable zones of the older composite: the event
// points and their control groups, the chi-square of a zone, the zone
// texts and the agreement of the split intervals.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "models/composite/composite_colors.h"
#include "models/composite/older/older_composite.h"
#include "older_composite_fixture.h"

namespace pendrel {
namespace {

using namespace test_older;

// Prices that rise for `half` points and fall for as many: tops at
// half + 1, 3 half + 1, ..., bottoms at 2 half + 1, ...
std::function<double(std::int32_t)> Saw(std::int32_t half) {
  return [half](std::int32_t i) {
    const std::int32_t phase = (i - 1) % (2 * half);
    return 100.0 + (phase <= half ? phase : 2 * half - phase);
  };
}

class ZoneEventsTest : public OlderCompositeTest {
 protected:
  // The close itself as the zones' indicator: its local extremes are the
  // turning points.
  void UseCloseForTurningPoints() {
    TIndicatorSettings close;
    close.SetKind(kIndexStandard);
    close.SetStdField(3);
    Model().Options.ZoneZigzag = close;
    Model().Options.ZoneKind = kZonesTurningPoints;
  }
  std::vector<std::int32_t> PointsOf(const TQoraIntegerList& signals, std::int32_t mark) {
    std::vector<std::int32_t> points;
    for (std::int32_t i = 0; i < signals.Count(); ++i)
      if (signals.Get(i) == mark) points.push_back(i);
    return points;
  }
};

TEST_F(ZoneEventsTest, TurningPointsUpToTheLbcAndTheirControlGroups) {
  Build(100, kDay, Saw(10), SunAt(3, 3.7));
  UseCloseForTurningPoints();
  TOlderCompositeModel& m = Model();
  profile_.SetLbc(table_.TimeOfBar(70));
  ProgramRandom().Seed(7);
  m.CollectZoneEvents();
  // 71 and 81 lie past the LBC.
  EXPECT_EQ(PointsOf(m.Signals, 1), (std::vector<std::int32_t>{11, 31, 51}));
  EXPECT_EQ(PointsOf(m.Signals, -1), (std::vector<std::int32_t>{21, 41, 61}));
  EXPECT_EQ(m.ZoneEventCount, 6);
  ASSERT_EQ(m.Signals.Count(), 101);
  // Every group of the setting gets at most one mark per event, only at
  // points 1..LBC.
  for (std::int32_t g = 0; g < m.Options.ControlGroupsUsed; ++g) {
    SCOPED_TRACE(g);
    const TQoraIntegerList& group = m.Groups[static_cast<std::size_t>(g)].Signals;
    ASSERT_EQ(group.Count(), 101);
    const auto tops = PointsOf(group, 1), bottoms = PointsOf(group, -1);
    EXPECT_GE(tops.size() + bottoms.size(), 1u);
    EXPECT_LE(tops.size(), 3u);
    EXPECT_LE(bottoms.size(), 3u);
    for (auto v : {tops, bottoms})
      for (std::int32_t p : v) EXPECT_TRUE(p >= 1 && p <= 70) << p;
  }
  // The groups beyond the setting stay untouched.
  EXPECT_EQ(m.Groups[25].Signals.Count(), 0);
}

TEST_F(ZoneEventsTest, PlateauAtATopCountsOnce) {
  Build(
      40, kDay,
      [](std::int32_t i) { return i == 12 || i == 13 ? 120.0 : 100.0 + (i < 12 ? i : 0); },
      SunAt(3, 3.7));
  UseCloseForTurningPoints();
  profile_.SetLbc(table_.TimeOfBar(40));
  Model().CollectZoneEvents();
  EXPECT_EQ(PointsOf(Model().Signals, 1), (std::vector<std::int32_t>{12}));
}

TEST_F(ZoneEventsTest, FirstCollectionChoosesTheZoneViews) {
  struct Case {
    const char* name;
    std::int32_t points, half;
    bool show_points;
  } cases[] = {{"722 events", 724, 1, false}, {"few events", 200, 10, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(c.points, kDay, Saw(c.half), SunAt(3, 0.5));
    UseCloseForTurningPoints();
    profile_.SetLbc(table_.TimeOfBar(c.points));
    TOlderCompositeModel& m = Model();
    m.Options.ShowZonePoints = m.Options.ShowZoneAz = false;
    m.CollectZoneEvents();
    EXPECT_EQ(m.Options.ShowZonePoints, c.show_points) << m.ZoneEventCount;
    EXPECT_TRUE(m.Options.ShowZoneAz);
    // Later collections leave the views as the user set them.
    m.Options.ShowZonePoints = !c.show_points;
    m.Options.ShowZoneAz = false;
    m.CollectZoneEvents();
    EXPECT_EQ(m.Options.ShowZonePoints, !c.show_points);
    EXPECT_FALSE(m.Options.ShowZoneAz);
  }
}

TEST_F(ZoneEventsTest, StrongMovesAndEmpty) {
  // Steps of +5 % into point 21 and -5 % into point 41 (a bar's change is
  // the move to the next close when open and close are equal).
  Build(
      60, kDay, [](std::int32_t i) { return i <= 20   ? 100.0
                                            : i <= 40 ? 105.0
                                                      : 99.75; },
      SunAt(3, 3.7));
  TOlderCompositeModel& m = Model();
  profile_.SetLbc(table_.TimeOfBar(60));
  const TIndicatorSettings zigzag = m.Options.ZoneZigzag;
  m.Options.ZoneKind = kZonesStrongMoves;
  m.Options.MinChanges = 2;
  m.CollectZoneEvents();
  EXPECT_EQ(PointsOf(m.Signals, 1), (std::vector<std::int32_t>{20}));
  EXPECT_EQ(PointsOf(m.Signals, -1), (std::vector<std::int32_t>{40}));
  // The zigzag of the turning points is left as it was.
  EXPECT_TRUE(SameIndicatorSettings(m.Options.ZoneZigzag, zigzag));
  m.Options.MinChanges = 6;
  m.CollectZoneEvents();
  EXPECT_EQ(m.ZoneEventCount, 0);

  m.Options.ZoneKind = kZonesEmpty;
  m.CollectZoneEvents();
  EXPECT_EQ(m.ZoneEventCount, 0);
  EXPECT_EQ(PointsOf(m.Signals, 0).size(), 61u);
  Term(kGeoItem, 0, 1);
  m.CalculateComposite();
  ASSERT_TRUE(m.Valid);
  EXPECT_EQ(m.BuyList.Count(), 0);
  double buy = 1, sell = 1;
  m.ZoneChiSquare(true, 0, 360, buy, sell);
  EXPECT_EQ(buy, 0);
  EXPECT_EQ(sell, 0);
  EXPECT_FALSE(m.ActiveZonesPresent);
  EXPECT_EQ(m.ActiveZonesText, "");
  EXPECT_EQ(m.ZoneEventName(1), "");
}

TEST_F(OlderCompositeTest, ZoneChiSquareCountsAgainstTheControlMean) {
  Build(20, kDay, Rising, SunAt(3, 3.7));
  TOlderCompositeModel& m = Model();
  m.Options.MinSampleSize = 2;
  m.GroupsInUse = 2;
  const auto fill = [](TQoraDoubleList& list, std::vector<double> values) {
    list.Clear();
    for (double v : values) list.Add(v);
  };
  struct Case {
    const char* name;
    bool wrap;
    double lo, hi;
    std::vector<double> observed, group1, group2;
    double chi;
  } cases[] = {
      // 4 inside against a mean of 2: (4 - 2)^2 / 2.
      {"more than chance", true, 100, 160, {110, 120, 130, 150, 200}, {110}, {120, 130, 140}, 2},
      {"fewer than chance",
       true,
       100,
       160,
       {110, 120},
       {110, 120, 130, 140},
       {110, 120, 130, 140},
       -1},
      // Both sides of 0 count; 1e10 never does.
      {"straddles 0", true, -10, 10, {355, 5, 1e10, 20}, {}, {5}, 4.5},
      {"linear ends", false, 1, 3, {1, 2, 3}, {2}, {}, 4.5},
      {"below the sample", true, 100, 160, {110}, {}, {}, 0},
      {"no control", true, 100, 160, {110, 120}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fill(m.BuyList, c.observed);
    fill(m.Groups[0].Buy, c.group1);
    fill(m.Groups[1].Buy, c.group2);
    fill(m.SellList, {});
    double buy = 0, sell = 0;
    m.ZoneChiSquare(c.wrap, c.lo, c.hi, buy, sell);
    EXPECT_DOUBLE_EQ(buy, c.chi);
    EXPECT_EQ(sell, 0);
  }
  // Many control points do not make a zone of too few events.
  m.Options.MinSampleSize = 30;
  fill(m.BuyList, std::vector<double>(29, 120));
  fill(m.Groups[0].Buy, std::vector<double>(100, 120));
  double buy = 1, sell = 1;
  m.ZoneChiSquare(true, 100, 160, buy, sell);
  EXPECT_EQ(buy, 0);
  // The statistics ignore the sample size and the sign.
  const TZoneStatistics s = m.ZoneStatistics(1, 100, 160);
  EXPECT_EQ(s.Observed, 29);
  EXPECT_EQ(s.Control, 50);
  EXPECT_DOUBLE_EQ(s.ChiSquare, 21.0 * 21 / 50);
}

// Top turning points planted where the Sun - Moon difference lies between
// 100 and 120 degrees; the control groups' marks are spread over the whole
// history.
class ActiveZonesTest : public OlderCompositeTest {
 protected:
  void SetUp() override {
    OlderCompositeTest::SetUp();
    Build(1000, kDay, Rising, SunAt(3, 3.6));
    Term(kGeoItem, 0, 1);
    profile_.SetLbc(table_.TimeOfBar(1000));
    TOlderCompositeModel& m = Model();
    m.Options.ZoneKind = kZonesTurningPoints;
    m.CalculateComposite();
    ASSERT_TRUE(m.Valid);
    m.Signals.Refill(1001, 0);
    for (std::int32_t i = 1; i <= 1000; ++i) {
      const double v = m.Term().GetValue(i);
      if (v >= 100 && v <= 120) planted_.push_back(i);
    }
    ASSERT_GE(planted_.size(), 40u);
    SpreadControlMarks(40);
  }
  // Each control group's marks at random points.
  void SpreadControlMarks(std::int32_t marks) {
    ProgramRandom().Seed(11);
    for (std::int32_t g = 0; g < 20; ++g) {
      TQoraIntegerList& group = Model().Groups[static_cast<std::size_t>(g)].Signals;
      group.Refill(1001, 0);
      for (std::int32_t k = 0; k < marks; ++k) group.Put(1 + ProgramRandom().Below(1000), 1);
    }
  }
  void Plant(std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) Model().Signals.Put(planted_[k], 1);
  }
  // The degrees of the zone bounds in the first line after the heading.
  static std::vector<int> Bounds(const std::string& text) {
    std::vector<int> degrees;
    const std::size_t start = text.find(":<br>");
    if (start == std::string::npos) return degrees;
    const std::size_t end = text.find("<br>", start + 5);
    const std::string line = text.substr(start + 5, end - start - 5);
    for (std::size_t at = 0; (at = line.find('\xB0', at)) != std::string::npos; ++at) {
      std::size_t from = at;
      while (from > 0 && std::isdigit(static_cast<unsigned char>(line[from - 1]))) --from;
      degrees.push_back(std::atoi(line.substr(from, at - from).c_str()));
    }
    return degrees;
  }
  std::vector<std::int32_t> planted_;
};

TEST_F(ActiveZonesTest, PlantedTopsGiveABuySideZoneAroundThem) {
  TOlderCompositeModel& m = Model();
  Plant(40);
  m.CalculateComposite();
  EXPECT_TRUE(m.ActiveZonesPresent);
  const std::string& text = m.ActiveZonesText;
  EXPECT_EQ(text.rfind("The <b>top turning point</b> happen more often in these intervals:<br>", 0),
            0u)
      << text;
  EXPECT_EQ(text.find("bottom"), std::string::npos);
  EXPECT_EQ(text.substr(text.size() - 4), "<br>");
  const std::vector<int> bounds = Bounds(text);
  ASSERT_EQ(bounds.size(), 2u) << text;
  EXPECT_LE(bounds[0], 110);
  EXPECT_GE(bounds[1], 110);
  EXPECT_GT(bounds[0], 40);
  EXPECT_LT(bounds[1], 180);
  // No details until a report asks for them.
  EXPECT_EQ(text.find('('), std::string::npos);

  m.ReportDetailMode = 2;
  m.CalculateComposite();
  EXPECT_NE(m.ActiveZonesText.find(" points inside, "), std::string::npos) << m.ActiveZonesText;
  EXPECT_NE(m.ActiveZonesText.find(" contol group, chi sq.="), std::string::npos);
  m.ReportDetailMode = 1;
  m.CalculateComposite();
  EXPECT_NE(m.ActiveZonesText.find(" contol,chi sq.="), std::string::npos) << m.ActiveZonesText;
}

TEST_F(ActiveZonesTest, ZoneOfFewEventsIsOnlySupposed) {
  TOlderCompositeModel& m = Model();
  m.Options.MinSampleSize = 5;
  m.ReportDetailMode = 1;
  SpreadControlMarks(5);
  Plant(5);
  m.CalculateComposite();
  EXPECT_TRUE(m.ActiveZonesPresent);
  EXPECT_NE(m.ActiveZonesText.find("(supposedly)"), std::string::npos) << m.ActiveZonesText;
  // The zone distributions take the clustering colours.
  EXPECT_EQ(m.BuyZones.PosTo, CompositeColors()[kClusteringHighColor]);
  EXPECT_EQ(m.SellZones.NegFrom, CompositeColors()[kClusteringLowColor]);
}

// Interval curves set by hand over the 150 cells of an accuracy of 1.
class PredictableZonesTest : public OlderCompositeTest {
 protected:
  void SetUp() override {
    OlderCompositeTest::SetUp();
    Build(20, kDay, Rising, SunAt(3, 3.7));
    TOlderCompositeModel& m = Model();
    Term(kGeoItem, 0, 1);
    m.RangeLow = 0;
    m.RangeHigh = 360;
    m.Distribution.SetRange(0, 360);
    m.Distribution.Rebin(1, 0, 0, 1);
    ASSERT_EQ(m.ZoneCells(), 150);
  }
  void SetInterval(std::int32_t k, const std::function<double(std::int32_t)>& curve) {
    TDistribution& d = Model().Intervals[static_cast<std::size_t>(k)];
    for (std::int32_t c = 0; c <= 150; ++c) d.Display[static_cast<std::size_t>(c)] = curve(c);
  }
  static double Ramp(std::int32_t c) { return c; }
};

TEST_F(PredictableZonesTest, AgreeingWindowsAccumulateTheirSums) {
  TOlderCompositeModel& m = Model();
  m.Options.SplitIntervals = 2;
  SetInterval(0, Ramp);
  SetInterval(1, [](std::int32_t c) { return 2.0 * c + 1; });
  m.CheckPredictableZones();
  EXPECT_TRUE(m.PredictableZones);
  ASSERT_EQ(m.ZonesMask.Count(), 152);
  // Windows of 19 cells at 101 centres, each with r = 1: cell 0 lies in 7
  // of them (centres 0..9), cell 75 in 13 (centres 66..84).
  EXPECT_DOUBLE_EQ(m.ZonesMask.Get(0), 7);
  EXPECT_DOUBLE_EQ(m.ZonesMask.Get(75), 13);
  EXPECT_TRUE(IsMissing(m.ZonesMask.Get(150)));
  EXPECT_TRUE(IsMissing(m.ZonesMask.Get(151)));
  // One zone over the whole range.
  EXPECT_EQ(m.PredictableZonesText.find("<br>"), std::string::npos);
  EXPECT_EQ(m.PredictableZonesText.rfind(AngleToStr(1, 0) + " - ", 0), 0u)
      << m.PredictableZonesText;
}

TEST_F(PredictableZonesTest, DisagreementClearsTheFlagUnlessAHalfAgrees) {
  TOlderCompositeModel& m = Model();
  m.Options.SplitIntervals = 3;
  SetInterval(0, Ramp);
  SetInterval(1, Ramp);
  struct Case {
    const char* name;
    std::function<double(std::int32_t)> third;
    bool agree;
  } cases[] = {
      {"all agree", Ramp, true},
      {"reversed", [](std::int32_t c) { return -1.0 * c; }, false},
      // Falls steeply over the upper half: negative overall, the lower
      // half rises with the others.
      {"lower half agrees", [](std::int32_t c) { return c < 75 ? 0.01 * c : 1000.0 - 10 * c; },
       true},
      // An interval without cells leaves the judgement to the others.
      {"third without cells", [](std::int32_t) { return kMissing; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetInterval(2, c.third);
    m.CheckPredictableZones();
    EXPECT_EQ(m.PredictableZones, c.agree);
  }
  // No pair at all disagrees by default.
  SetInterval(0, [](std::int32_t) { return kMissing; });
  m.CheckPredictableZones();
  EXPECT_FALSE(m.PredictableZones);
  SetInterval(0, Ramp);

  // A reversed upper half leaves its windows out of the mask.
  SetInterval(2, [](std::int32_t c) { return c < 100 ? c : 300.0 - 2 * c; });
  m.FindPredictableZones();
  EXPECT_FALSE(IsMissing(m.ZonesMask.Get(50)));
  EXPECT_TRUE(IsMissing(m.ZonesMask.Get(140)));
  EXPECT_NE(m.PredictableZonesText, "");
  EXPECT_LE(m.PredictableZonesText.size(), 255u);

  // One split interval never agrees; a window then agrees trivially.
  m.Options.SplitIntervals = 1;
  m.CheckPredictableZones();
  EXPECT_FALSE(m.PredictableZones);
  double sum = 5;
  EXPECT_TRUE(m.WindowAgreement(0, 18, sum));
  EXPECT_EQ(sum, 0);
}

}  // namespace
}  // namespace pendrel
