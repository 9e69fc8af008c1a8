// The turning-point model: turning points taken from a zigzag line, their
// Moon phases against the Swiss Ephemeris, the swing ratios of every kind
// with their projections, the collection by pattern, and the captions.
#include "analysis/turning_points/turning_point_model.h"

#include <gtest/gtest.h>
#include <swephexp.h>

#include <cmath>
#include <memory>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// A line through the given values at bars 1..n (1e10 where given so) with
// daily moments.
struct TLine {
  explicit TLine(const std::vector<double>& values)
      : line(static_cast<std::int32_t>(values.size())),
        moments(static_cast<std::int32_t>(values.size())) {
    for (std::size_t i = 0; i < values.size(); ++i) {
      const auto bar = static_cast<std::int32_t>(i + 1);
      line[bar] = values[i];
      moments[bar] = DateToCenturies(2020, 1, 1, 0) + bar * DayInCenturies;
    }
  }
  TTempArray line, moments;
};

// Points with the given prices, alternating from a bottom, one day apart.
TTurnPoint_Info_List PointsOf(const std::vector<double>& prices) {
  TTurnPoint_Info_List list;
  for (std::size_t i = 0; i < prices.size(); ++i) {
    TTurnPoint_Info p;
    p.BarIndex = static_cast<std::int32_t>(10 * (i + 1));
    p.Price = prices[i];
    p.Direction = i % 2 == 0 ? -1 : 1;
    p.Moment = 1.2 + 0.001 * static_cast<double>(i * i + i);
    p.Number = static_cast<std::int32_t>(i);
    list.Items.push_back(p);
  }
  list.LastDirection = list.Items.back().Direction;
  list.LastNumber = list.Items.back().Number;
  list.LastPhase = -1;
  return list;
}

TRatioDefinition Row(std::size_t row, std::int32_t kind, std::int32_t pairs = 1) {
  TRatioDefinition d = RatioOrders()[row];
  d.Kind = kind;
  d.WavePairs = pairs;
  return d;
}

TEST(TurningPointsOfALine, InnerVerticesOnlyTheFirstBarOfAFlatStretch) {
  // Vertices at bars 1 (start), 4, 7, 8-9 flat top, 12 and the end at 14.
  TLine l({100, 102, 104, 106, 104, 102, 100, 108, 108, 106, 104, 102, 103, 104});
  TTurnPoint_Info_List list;
  list.TakeTurningPoints(l.line, l.moments, kNoAstro, 1'000'000'000);
  ASSERT_EQ(list.Count(), 4);
  const std::vector<std::int32_t> bars{4, 7, 8, 12};
  const std::vector<std::int32_t> directions{1, -1, 1, -1};
  for (std::int32_t k = 0; k < list.Count(); ++k) {
    SCOPED_TRACE(k);
    const TTurnPoint_Info& p = *list.Get(k);
    EXPECT_EQ(p.BarIndex, bars[static_cast<std::size_t>(k)]);
    EXPECT_EQ(p.Direction, directions[static_cast<std::size_t>(k)]);
    EXPECT_EQ(p.Price, l.line[p.BarIndex]);
    EXPECT_EQ(p.Moment, l.moments[p.BarIndex]);
    EXPECT_EQ(p.Number, k);
    EXPECT_EQ(p.AstroPhase, -1);
  }
  EXPECT_EQ(list.LastDirection, -1);
  EXPECT_EQ(list.LastNumber, 3);
  // The line reaches the very last bar: the bar before it is taken.
  EXPECT_EQ(list.EndValue, 103);
  EXPECT_EQ(list.Get(4), nullptr);
  EXPECT_EQ(list.Get(-1), nullptr);
}

TEST(TurningPointsOfALine, TwoVerticesGiveNoPointAndTheEndIsTheLastValue) {
  TLine l({kMissing, 100, 101, 102, 103, kMissing, kMissing});
  TTurnPoint_Info_List list;
  list.LastDirection = 1;
  list.LastNumber = 7;
  list.LastPhase = 2;
  list.TakeTurningPoints(l.line, l.moments, kNoAstro, 1'000'000'000);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.EndValue, 103);
  // A build without points leaves the last point's fields as they were.
  EXPECT_EQ(list.LastDirection, 1);
  EXPECT_EQ(list.LastNumber, 7);
  EXPECT_EQ(list.LastPhase, 2);
  TLine none({kMissing, kMissing, kMissing});
  list.TakeTurningPoints(none.line, none.moments, kNoAstro, 1'000'000'000);
  EXPECT_EQ(list.EndValue, kMissing);
}

TEST(TurningPointsOfALine, TheBarLimitDropsLaterPointsAndEndsTheLine) {
  TLine l({100, 104, 100, 104, 100, 104, 100});
  TTurnPoint_Info_List list;
  list.TakeTurningPoints(l.line, l.moments, kNoAstro, 4);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Get(2)->BarIndex, 4);
  EXPECT_EQ(list.EndValue, 104);
}

// Moon phases of a point's moment, against the elongation of the Moon from
// the Sun that the Swiss Ephemeris (swe_calc_ut, apparent geocentric
// longitudes) gives at the same moment. Moments within 0.05 degrees of a
// phase boundary are left out: the two theories may put them either side.
TEST(TurningPointPhase, AgreesWithTheSwissEphemerisElongation) {
  static char path[] = "/usr/share/libswe/ephe";
  swe_set_ephe_path(path);
  int checked = 0;
  for (int k = 0; k < 60; ++k) {
    const double moment = DateToCenturies(1995, 3, 1, 7.25) + k * 137.3 * DayInCenturies;
    double moon[6], sun[6];
    char error[AS_MAXCH];
    const double jd = 2415020.0 + moment * 36525.0;
    ASSERT_GE(swe_calc_ut(jd, SE_MOON, SEFLG_SWIEPH, moon, error), 0) << error;
    ASSERT_GE(swe_calc_ut(jd, SE_SUN, SEFLG_SWIEPH, sun, error), 0) << error;
    const double elongation = std::fmod(moon[0] - sun[0] + 720.0, 360.0);
    if (std::fabs(elongation / 45 - std::nearbyint(elongation / 45)) * 45 < 0.05) continue;
    SCOPED_TRACE(k);
    TTurnPoint_Info p;
    p.Moment = moment;
    p.ComputeAstroPhase(kMoonPhase8);
    EXPECT_EQ(p.AstroPhase, static_cast<int>(elongation / 45));
    p.ComputeAstroPhase(kMoonPhase4);
    EXPECT_EQ(p.AstroPhase, static_cast<int>(elongation / 90));
    p.ComputeAstroPhase(kMoonHalves);
    EXPECT_EQ(p.AstroMode, kMoonHalves);
    EXPECT_EQ(p.AstroPhase, elongation < 180 ? 0 : 1);
    p.ComputeAstroPhase(kNoAstro);
    EXPECT_EQ(p.AstroPhase, -1);
    ++checked;
  }
  EXPECT_GT(checked, 50);
}

TEST(SwingRatios, RetracementLevelTimeAndRootOfTheSwing) {
  // Bottom 100, top 110, bottom 104.
  TTurnPoint_Info_List list = PointsOf({100, 110, 104});
  EXPECT_DOUBLE_EQ(list.SwingRatio(Row(0, kPriceRetracement), 1), 0.6);
  EXPECT_DOUBLE_EQ(list.SwingRatio(Row(0, kPriceLevel), 1), 104.0 / 110);
  EXPECT_DOUBLE_EQ(list.SwingRatio(Row(0, kPriceLevel), 0), 110.0 / 100);
  const double t0 = list.Get(0)->Moment, t1 = list.Get(1)->Moment, t2 = list.Get(2)->Moment;
  EXPECT_DOUBLE_EQ(list.SwingRatio(Row(0, kTimeRetracement), 1), (t2 - t1) / (t1 - t0));
  EXPECT_GT(list.SwingRatio(Row(0, kTimeRetracement), 1), 0);
  EXPECT_DOUBLE_EQ(list.SwingRatio(Row(0, kSqrtPriceSwing), 1), -std::sqrt(6.0) / -std::sqrt(10.0));
  // A swing of the same direction two back: negative retracements.
  TTurnPoint_Info_List four = PointsOf({100, 110, 104, 120});
  EXPECT_DOUBLE_EQ(four.SwingRatio(Row(1, kPriceRetracement), 2), (120.0 - 104) / (100 - 110));
  // The last point has no swing after it; offsets before the first point
  // and another kind measure nothing.
  EXPECT_EQ(list.SwingRatio(Row(0, kPriceRetracement), 2), kMissing);
  EXPECT_EQ(list.SwingRatio(Row(0, kPriceRetracement), 0), kMissing);
  EXPECT_EQ(list.SwingRatio(Row(0, 7), 1), kMissing);
  // A reference swing of no height.
  TTurnPoint_Info_List flat = PointsOf({100, 100, 104});
  EXPECT_EQ(flat.SwingRatio(Row(0, kPriceRetracement), 1), kMissing);
  EXPECT_EQ(flat.SwingRatio(Row(0, kSqrtPriceSwing), 1), kMissing);
}

TEST(SwingRatios, ProjectingARatioAndTakingItsRatioBackGivesTheRatio) {
  const TTurnPoint_Info_List list = PointsOf({100, 110, 104, 125, 98, 131, 90});
  for (std::int32_t kind : {0, 1, 2, 3}) {
    for (std::size_t row : {0u, 1u, 4u, 10u, 11u}) {
      for (double r : {-1.3, -0.382, 0.5, 0.618, 1.0, 2.618}) {
        SCOPED_TRACE(testing::Message() << "kind " << kind << " row " << row << " ratio " << r);
        const TRatioDefinition d = Row(row, kind);
        const double v = list.ProjectByRatio(d, 6, r);
        ASSERT_NE(v, kMissing);
        EXPECT_NEAR(list.RatioOfValue(d, 6, v), r, 1e-9);
      }
    }
  }
  // Row 0, kind 0: the last price plus the swing before it times r.
  EXPECT_DOUBLE_EQ(list.ProjectByRatio(Row(0, kPriceRetracement), 6, 0.5), 90 + (131 - 90) * 0.5);
  // Kind 1 with C = -9 looks before the first point.
  TRatioDefinition far = Row(9, kPriceLevel);
  EXPECT_EQ(list.ProjectByRatio(far, 6, 1), kMissing);
  EXPECT_EQ(list.RatioOfValue(far, 6, 100), kMissing);
  EXPECT_EQ(list.ProjectByRatio(Row(0, kPriceRetracement), 6, kMissing), kMissing);
  EXPECT_EQ(list.RatioOfValue(Row(0, kPriceRetracement), 6, kMissing), kMissing);
  EXPECT_EQ(list.ProjectByRatio(Row(0, kPriceRetracement), 7, 1), kMissing);
}

TEST(CollectedRatios, PointsOfTheLastOnesPlaceInThePatternAndItsPhase) {
  // Ten points from a bottom: the last (index 9) is a top.
  TTurnPoint_Info_List list = PointsOf({100, 110, 104, 116, 108, 121, 111, 124, 117, 130});
  TProportion_2Terms proportion;
  EXPECT_EQ(proportion.Definition.OffsetA, kNotCollected);
  list.CollectRatios(Row(0, kPriceRetracement, 1), proportion);
  EXPECT_EQ(proportion.LastDirection, 1);
  // Every second point counted back from the last, the last yielding none.
  ASSERT_EQ(proportion.Ratios.Count(), 4);
  const std::vector<std::int32_t> bars{20, 40, 60, 80};
  for (std::int32_t k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(proportion.Bars.Get(k), bars[static_cast<std::size_t>(k)]);
    const auto i = static_cast<std::size_t>(2 * k + 1);
    const double expected = (list.Items[i + 1].Price - list.Items[i].Price) /
                            (list.Items[i - 1].Price - list.Items[i].Price);
    EXPECT_DOUBLE_EQ(proportion.Ratios.Get(k), expected);
  }
  EXPECT_EQ(proportion.Definition.OffsetA, 0);
  // Four waves: points 1 and 5 share the last one's place.
  list.CollectRatios(Row(0, kPriceRetracement, 2), proportion);
  ASSERT_EQ(proportion.Ratios.Count(), 2);
  EXPECT_EQ(proportion.Bars.Get(0), 20);
  EXPECT_EQ(proportion.Bars.Get(1), 60);
  // With phases only the points of the last one's phase count.
  for (TTurnPoint_Info& p : list.Items) p.AstroPhase = p.BarIndex == 40 ? 3 : 1;
  list.LastPhase = 1;
  list.CollectRatios(Row(0, kPriceRetracement, 1), proportion);
  EXPECT_EQ(proportion.Ratios.Count(), 3);
  // A zero reference swing is not collected; Clear marks the object empty.
  list.Items[4].Price = list.Items[5].Price;
  list.CollectRatios(Row(0, kPriceRetracement, 1), proportion);
  EXPECT_EQ(proportion.Ratios.Count(), 2);
  proportion.Clear();
  EXPECT_EQ(proportion.Ratios.Count(), 0);
  EXPECT_EQ(proportion.Bars.Count(), 0);
  EXPECT_EQ(proportion.Definition.OffsetA, kNotCollected);
}

TEST(RatioCaptions, TheTwelveOrdersInEveryKind) {
  const std::vector<std::string> middles{"1 back", "2 back",  "3 back", "4 back",
                                         "5 back", "6 back",  "7 back", "8 back",
                                         "9 back", "10 back", "0;-2",   "-1;-3"};
  const std::vector<int> points{0, -1, -2, -3, -4, -5, -6, -7, -8, -9, -5, -6};
  ASSERT_EQ(RatioOrders().size(), 12u);
  for (std::size_t row = 0; row < 12; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(RatioDefinitionCaption(Row(row, 0)), "Height: Swing/Swing(" + middles[row] + ")");
    EXPECT_EQ(RatioDefinitionCaption(Row(row, 2)), "Time: Swing/Swing(" + middles[row] + ")");
    EXPECT_EQ(RatioDefinitionCaption(Row(row, 3)), "Sqrt. H Swing/Swing(" + middles[row] + ")");
    EXPECT_EQ(RatioDefinitionCaption(Row(row, 1)),
              "Nx. Turning Pt./TP(" + std::to_string(points[row]) + ")");
  }
  TRatioDefinition wide{0, -1234567, 7654321, 0, 1};
  EXPECT_EQ(RatioDefinitionCaption(wide), "Height: Swing/Swing(-1234567;7)");
}

TEST(RatioCaptions, SignedRootAndSquare) {
  EXPECT_DOUBLE_EQ(SignedSqrt(9), 3);
  EXPECT_DOUBLE_EQ(SignedSqrt(-9), -3);
  EXPECT_DOUBLE_EQ(SignedSquare(-3), -9);
  EXPECT_DOUBLE_EQ(SignedSquare(SignedSqrt(-7.5)), -7.5);
}

TEST(TurningPointColours, TheNextPointAndTheLastOne) {
  TTurnPoint_Info_List list;
  EXPECT_EQ(list.ForecastColor(0x008000u), 0x008000u);
  EXPECT_EQ(list.TurnColor(0x008000u), 0x008000u);
  list.LastDirection = -1;
  EXPECT_EQ(list.ForecastColor(0), kTopTurnColor);
  EXPECT_EQ(list.TurnColor(0), kBottomTurnColor);
  list.LastDirection = 1;
  EXPECT_EQ(list.ForecastColor(0), kBottomTurnColor);
  EXPECT_EQ(list.TurnColor(0), kTopTurnColor);
}

class TurningPointHistory : public test::ProgramStateTest {
 protected:
  // Closes along straight legs through the vertices, `legs` bars a leg,
  // daily bars, high and low on the close.
  void Load(const std::vector<double>& vertices, int legs) {
    TTime_Set& h = table_.History();
    h.TimeTick = DayInCenturies;
    const double first = DateToCenturies(2012, 1, 2, 0);
    int bar = 0;
    const auto add = [&](double close) {
      auto b = std::make_unique<TSingle_Time_Set>();
      b->Moment = first + bar++ * DayInCenturies;
      b->Fields[kOpen] = b->Fields[kHigh] = b->Fields[kLow] = b->Fields[kClose] = close;
      ASSERT_TRUE(h.AddBar(std::move(b)));
    };
    add(vertices[0]);
    for (std::size_t v = 1; v < vertices.size(); ++v)
      for (int k = 1; k <= legs; ++k)
        add(vertices[v - 1] + (vertices[v] - vertices[v - 1]) * k / legs);
    h.AfterLoad();
    h.BuildTimeAxis(h.LastBarTime);
  }
  // The table's history takes the program's bar limit, which another test
  // may have left small.
  struct TRoomyHistory {
    TRoomyHistory() { MaxBars() = 250000; }
  } roomy_;
  TFindDynamic table_;
};

TEST_F(TurningPointHistory, TheZigzagOfTheHistoryGivesItsInnerVertices) {
  Load({100, 110, 100, 112, 98, 111, 101, 109}, 10);
  TTurnPoint_Info_List list;
  // Force on, the last swing at 70 per cent.
  list.BuildTurningPoints(table_, kNoAstro, nullptr, (70 << 8) | 1, 0, 5);
  // The first vertex (the top at bar 11, bar 1 having no bar before it)
  // and the end of the last leg (bar 71) are no turning points; the force
  // flag makes the bottom at 61, which no later bar confirms, a vertex.
  ASSERT_EQ(list.Count(), 5);
  for (std::int32_t k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    const TTurnPoint_Info& p = *list.Get(k);
    EXPECT_EQ(p.BarIndex, 21 + 10 * k);
    EXPECT_EQ(p.Direction, k % 2 == 0 ? -1 : 1);
    EXPECT_EQ(p.Price, table_.History().Bar(p.BarIndex)->Fields[kClose]);
    EXPECT_EQ(p.Moment, table_.History().Bar(p.BarIndex)->Moment);
  }
  // The LBC's bar ends the points and the line's last value.
  TPredictorProfile lbc(table_);
  lbc.SetLbc(table_.History().Bar(35)->Moment);
  ASSERT_EQ(lbc.LbcAxisIndex(), 35);
  list.BuildTurningPoints(table_, kMoonHalves, &lbc, (70 << 8) | 1, 0, 5);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Get(1)->BarIndex, 31);
  EXPECT_EQ(list.AstroMode, kMoonHalves);
  EXPECT_GE(list.Get(0)->AstroPhase, 0);
  EXPECT_NEAR(list.EndValue, table_.History().Bar(35)->Fields[kClose], 1e-9);
  // Without the force flag the bottom at 61 stays unconfirmed.
  list.BuildTurningPoints(table_, kNoAstro, nullptr, (70 << 8), 0, 5);
  EXPECT_EQ(list.Count(), 4);
  // Too high a swing finds nothing.
  list.BuildTurningPoints(table_, kNoAstro, nullptr, (100 << 8), 1, 40);
  EXPECT_EQ(list.Count(), 0);
}

TEST_F(TurningPointHistory, AnEmptyHistoryHasNoPointAndNoEnd) {
  TTurnPoint_Info_List list;
  list.BuildTurningPoints(table_, kNoAstro, nullptr, (70 << 8) | 1, 0, 5);
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.EndValue, kMissing);
  EXPECT_EQ(list.LastDirection, 0);
}

TEST_F(TurningPointHistory, ABandsCaptionNamesItsHitsAndLevels) {
  Load({100, 110}, 10);
  TLine_Type band;
  band.Direction = -1;
  band.HitCount = 7;
  band.HitPercent = 12.5;
  band.LevelFrom = 104.25;
  band.LevelTo = 106.5;
  EXPECT_EQ(band.Caption(table_), "7  12.50%  Top TP  104.25 : 106.50");
  band.Direction = 1;
  band.Definition.Kind = kTimeRetracement;
  band.TimeFrom = DateToCenturies(2012, 3, 5, 0);
  band.TimeTo = DateToCenturies(2012, 3, 9, 0);
  std::string from, to;
  table_.History().FormatTime(0, false, band.TimeFrom, false, from);
  table_.History().FormatTime(0, false, band.TimeTo, false, to);
  EXPECT_EQ(band.Caption(table_), "7  12.50%  Bottom TP  " + from + "  " + to);
}

}  // namespace
}  // namespace pendrel
