// The statistics of a zigzag behind the "Zigzag Statistic" window, on
// turning points set by hand over a small history: the six histogram
// series, the statistics line, the trimmed range, the sorted distance list,
// the distance table, and the weekday and hour counts in the exchange zone
// against GNU date.
#include "analysis/turning_points/zigzag_statistic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "foundation/chart/name_tables.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

struct TPoint {
  int bar;
  int direction;  // +1 top, -1 bottom
  double high, low;
};

class ZigzagStatistic : public test::ProgramStateTest {
 protected:
  // `bars` bars of `hours` each from 4 March 2024 (a Monday), 00:00 UT,
  // high 101 and low 99; then the turning points with their bars' range.
  void Load(int bars, const std::vector<TPoint>& points, double hours = 24) {
    MaxBars() = 250000;
    history_ = std::make_unique<TTime_Set>(-1, hours / 24 * DayInCenturies);
    const double first = DateToCenturies(2024, 3, 4, 0);
    for (int i = 0; i < bars; ++i) {
      auto b = std::make_unique<TSingle_Time_Set>();
      b->Moment = first + i * hours / 24 * DayInCenturies;
      b->Fields[kOpen] = b->Fields[kClose] = 100;
      b->Fields[kHigh] = 101;
      b->Fields[kLow] = 99;
      ASSERT_TRUE(history_->AddBar(std::move(b)));
    }
    history_->AfterLoad();
    points_.Items.clear();
    for (const TPoint& p : points) {
      TSingle_Time_Set& bar = *history_->Bar(p.bar);
      bar.Fields[kHigh] = p.high;
      bar.Fields[kLow] = p.low;
      TTurnPoint_Info tp;
      tp.BarIndex = p.bar;
      tp.Direction = p.direction;
      tp.Moment = bar.Moment;
      tp.Price = p.direction == 1 ? p.high : p.low;
      tp.Number = points_.Count();
      points_.Items.push_back(tp);
    }
  }
  // Bars 10, 14, 18, 30 and 34 from a bottom.
  void LoadFivePoints() {
    Load(60, {{10, -1, 101, 90},
              {14, 1, 110, 99},
              {18, -1, 101, 95},
              {30, 1, 108, 99},
              {34, -1, 101, 96}});
  }
  TZigzagStatistic Compute(std::int32_t mode, std::int32_t unit = 1, std::int32_t filter = 100) {
    TZigzagStatisticSettings s;
    s.Mode = mode;
    s.Unit = unit;
    return ComputeZigzagStatistic(points_, *history_, 5, filter, s);
  }
  std::string TimeText(int point) const {
    std::string text;
    history_->TimeToText(1, false, points_.Items[static_cast<std::size_t>(point)].Moment, false,
                         true, false, text);
    return text;
  }
  // The series to a millionth (day counts come from moments).
  // The days from point i to point j.
  double Days(int i, int j) const {
    return (points_.Items[static_cast<std::size_t>(j)].Moment -
            points_.Items[static_cast<std::size_t>(i)].Moment) *
           36525;
  }
  static std::vector<double> ValuesOf(const TZigzagStatistic& z) {
    std::vector<double> v;
    for (std::int32_t k = 0; k < z.Values.Count(); ++k)
      v.push_back(std::nearbyint(z.Values.Get(k) * 1e6) / 1e6);
    return v;
  }

  std::unique_ptr<TTime_Set> history_;
  TTurnPoint_Info_List points_;
};

TEST_F(ZigzagStatistic, RisesAndLengthsOfTheSwingsToATop) {
  // Bottom, top, bottom, top: rises of 10 and 5 per cent of the lows.
  Load(40, {{5, -1, 101, 100}, {12, 1, 110, 99}, {20, -1, 101, 98}, {31, 1, 102.9, 97}});
  const TZigzagStatistic rises = Compute(kPriceTopBottom);
  EXPECT_EQ(rises.Caption, "Zigzag Statistic: 4 turning points");
  EXPECT_EQ(ValuesOf(rises), (std::vector<double>{10, 5}));
  // Average 7.5 against the height 5: (7.5 - 5) / 2.5 and (10 - 5) / 2.5.
  EXPECT_EQ(rises.StatText, "Average=" + TrimShort(FloatToAdaptive(false, 7.5)) +
                                "%   V(Av)=1.00   V(Max)=2.00   Max=10.00  Zigzag=5.00%");
  EXPECT_EQ(ValuesOf(Compute(kDistanceBottomTop)), (std::vector<double>{7, 11}));
  EXPECT_EQ(ValuesOf(Compute(kDistanceTopBottom)), (std::vector<double>{8}));
  EXPECT_EQ(ValuesOf(Compute(kDistanceAll)), (std::vector<double>{7, 8, 11}));
  EXPECT_EQ(Compute(kDistanceAll).StatText, "");
  EXPECT_EQ(Compute(kPriceAll).StatText, "");
}

TEST_F(ZigzagStatistic, AFallIsNegativeOrUnsignedByMode) {
  Load(20, {{4, 1, 120, 110}, {9, -1, 95, 90}});
  EXPECT_EQ(ValuesOf(Compute(kPriceAll)), (std::vector<double>{-25}));
  EXPECT_EQ(ValuesOf(Compute(kPriceBottomTop)), (std::vector<double>{25}));
  const TZigzagStatistic none = Compute(kPriceTopBottom);
  EXPECT_EQ(none.Values.Count(), 0);
  // No rise, no statistics line.
  EXPECT_EQ(none.StatText, "");
}

TEST_F(ZigzagStatistic, AZeroPriceSkipsItsPair) {
  Load(20, {{2, -1, 101, 0}, {6, 1, 110, 99}, {10, -1, 101, 95}});
  EXPECT_EQ(ValuesOf(Compute(kPriceAll)).size(), 1u);
  // The distance list divides by the later High: the pair is kept.
  EXPECT_EQ(Compute(kPriceAll).DistanceLines.size(), 2u);
  history_->Bar(6)->Fields[kHigh] = 0;
  EXPECT_EQ(Compute(kPriceAll).DistanceLines.size(), 1u);
}

TEST_F(ZigzagStatistic, TheDistanceListIsSortedGreatestFirstKeepingTies) {
  LoadFivePoints();
  const TZigzagStatistic z = Compute(kDistanceAll, 1);
  // Keys: 5, 5, 13, 5 (both end bars counted).
  ASSERT_EQ(z.DistanceLines.size(), 4u);
  const auto line = [&](int i, int key, bool to_top, double q) {
    return std::to_string(key) + " bar     " + "  " + FloatToAdaptive(false, q) + "   " +
           (to_top ? " bottom->top " : " top->bottom ") + TimeText(i) + "  " + TimeText(i + 1);
  };
  EXPECT_EQ(z.DistanceLines[0], line(2, 13, true, 100 * (108 - 95) / 108.0));
  EXPECT_EQ(z.DistanceLines[1], line(0, 5, true, 100 * (110 - 90) / 110.0));
  EXPECT_EQ(z.DistanceLines[2], line(1, 5, false, 100 * (95 - 110) / 101.0));
  EXPECT_EQ(z.DistanceLines[3], line(3, 5, false, 100 * (96 - 108) / 101.0));
  // In time: the days between the points.
  const TZigzagStatistic t = Compute(kDistanceAll, 0);
  ASSERT_EQ(t.DistanceLines.size(), 4u);
  const std::string twelve = PeriodToStr(0, Days(2, 3));
  EXPECT_EQ(t.DistanceLines[0].substr(0, twelve.size() + 5), twelve + "     ");
  // The pair filters.
  TZigzagStatisticSettings s;
  s.PairFilter = 1;
  EXPECT_EQ(ComputeZigzagStatistic(points_, *history_, 5, 100, s).DistanceLines.size(), 2u);
  s.PairFilter = 2;
  const TZigzagStatistic falls = ComputeZigzagStatistic(points_, *history_, 5, 100, s);
  ASSERT_EQ(falls.DistanceLines.size(), 2u);
  EXPECT_NE(falls.DistanceLines[0].find(" top->bottom "), std::string::npos);
}

TEST_F(ZigzagStatistic, TheTableLeavesTheLastPointOut) {
  LoadFivePoints();
  const TZigzagStatistic z = Compute(kDistanceAll, 1);
  const std::vector<std::vector<std::string>> expected{
      {"***", "1", "2", "3"},
      {TimeText(0), "5", "9", "21"},
      {TimeText(1), "5", "17", "***"},
      {TimeText(2), "13", "***", "***"},
  };
  EXPECT_EQ(z.Table, expected);
  const TZigzagStatistic t = Compute(kDistanceAll, 0);
  EXPECT_EQ(t.Table[1][3], PeriodToStr(0, Days(0, 3)));
  EXPECT_EQ(t.Table[3][1], PeriodToStr(0, Days(2, 3)));
}

TEST_F(ZigzagStatistic, TheFilterTrimsTheRangeOrLeavesItWhole) {
  // Swings of 1 to 39 days.
  std::vector<TPoint> points;
  for (int k = 0, bar = 2; k < 40; bar += ++k)
    points.push_back({bar, k % 2 == 0 ? -1 : 1, 101, 99});
  Load(900, points);
  const TZigzagStatistic whole = Compute(kDistanceAll, 1, 100);
  double low, high;
  whole.Values.MinMax(low, high);
  EXPECT_EQ(whole.RangeMin, low);
  EXPECT_EQ(whole.RangeMax, high);
  double trimmed_low, trimmed_high;
  whole.Values.MinMaxTrimmed(85, 100, trimmed_low, trimmed_high);
  const TZigzagStatistic trimmed = Compute(kDistanceAll, 1, 85);
  EXPECT_EQ(trimmed.RangeMin, trimmed_low);
  EXPECT_EQ(trimmed.RangeMax, trimmed_high);
  EXPECT_GT(trimmed.RangeMin, low);
}

TEST_F(ZigzagStatistic, WeekdaysAndHoursInTheExchangeZone) {
  // Hourly bars from Monday 4 March 2024 00:00 UT; points on Monday 10:00,
  // Friday 8 March 23:00 and Saturday 9 March 05:00 UT; the exchange at +1
  // puts the second on Saturday 00:00.
  Load(24 * 6, {{11, -1, 101, 90}, {24 * 4 + 24, 1, 110, 99}, {24 * 5 + 6, -1, 101, 95}}, 1);
  history_->ExchangeZone.Periods.clear();
  history_->StandardOffset = 1;
  const TZigzagStatistic z = Compute(kDistanceAll);
  // GNU date for the weekdays of the local moments (0 Sunday .. 6 Saturday).
  std::vector<int> expected_days(7, 0);
  for (const TTurnPoint_Info& p : points_.Items) {
    const long long epoch = std::llround((p.Moment * 36525 + 2415020 - 2440587.5) * 86400) + 3600;
    const std::string command = "date -u -d @" + std::to_string(epoch) + " +%w";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    int day = -1;
    ASSERT_EQ(std::fscanf(out, "%d", &day), 1);
    pclose(out);
    ++expected_days[static_cast<std::size_t>(day)];
  }
  EXPECT_EQ(expected_days, (std::vector<int>{0, 1, 0, 0, 0, 0, 2}));
  ASSERT_GE(z.DatesLines.size(), 8u);
  EXPECT_EQ(z.DatesLines[0], "Weekly statistic");
  for (std::size_t k = 0; k < 7; ++k)
    EXPECT_EQ(z.DatesLines[k + 1], ShortDayNames()[k] + "  " + std::to_string(expected_days[k]));
  // Hourly: 24 lines for the local hours 11, 0 and 6.
  ASSERT_EQ(z.DatesLines[8], "Hourly statistic (military time)");
  for (int h = 0; h < 24; ++h) {
    const int count = h == 11 || h == 0 || h == 6 ? 1 : 0;
    EXPECT_EQ(z.DatesLines[static_cast<std::size_t>(9 + h)],
              std::to_string(h) + "h - " + std::to_string(h + 1) + "h  " + std::to_string(count));
  }
  EXPECT_EQ(z.DatesLines[33], "List of turning points");
  EXPECT_EQ(z.DatesLines[34], TimeText(0) + "  " + FloatToStrPoint(90) + "  BOTTOM");
  EXPECT_EQ(z.DatesLines[35], TimeText(1) + "  " + FloatToStrPoint(110) + "   TOP");
  ASSERT_EQ(z.DatesLines.size(), 37u);
  // Tops only: one point counted and listed.
  TZigzagStatisticSettings s;
  s.PointFilter = 1;
  const TZigzagStatistic tops = ComputeZigzagStatistic(points_, *history_, 5, 100, s);
  EXPECT_EQ(tops.DatesLines[7], ShortDayNames()[6] + "  1");
  EXPECT_EQ(tops.DatesLines.size(), 35u);
}

TEST_F(ZigzagStatistic, ADailyHistoryHasNoHourlyBlock) {
  Load(20, {{3, -1, 101, 90}, {8, 1, 110, 99}});
  const TZigzagStatistic z = Compute(kDistanceAll);
  EXPECT_EQ(z.DatesLines[8], "List of turning points");
  EXPECT_EQ(z.DatesLines.size(), 11u);
}

TEST_F(ZigzagStatistic, FewerThanTwoPointsGiveOnlyTheDates) {
  Load(20, {{3, 1, 110, 99}});
  const TZigzagStatistic z = Compute(kPriceTopBottom);
  EXPECT_EQ(z.Values.Count(), 0);
  EXPECT_EQ(z.StatText, "");
  EXPECT_TRUE(z.DistanceLines.empty());
  EXPECT_TRUE(z.Table.empty());
  EXPECT_EQ(z.DatesLines.size(), 10u);
  EXPECT_EQ(z.DatesLines[9], TimeText(0) + "  " + FloatToStrPoint(110) + "   TOP");
  points_.Items.clear();
  const TZigzagStatistic none = Compute(kDistanceAll);
  EXPECT_EQ(none.Caption, "Zigzag Statistic: 0 turning points");
  EXPECT_EQ(none.DatesLines.size(), 9u);
}

}  // namespace
}  // namespace pendrel
