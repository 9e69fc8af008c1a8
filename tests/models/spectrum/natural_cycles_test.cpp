// The natural cycles: the fit against numpy, which harmonics and which bars
// each curve takes, the end bar of back testing, the intraday curves, the
// captions, and what too few bars or a stop leave.
#include "models/spectrum/natural_cycles/natural_cycles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "harmonic_oracle.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

class NaturalCyclesTest : public ::testing::Test {
 protected:
  // `bars` bars `step_days` apart from 3 January 2000, the axis 60 bar
  // steps beyond; the target a two-tone wave.
  void Load(int bars, double step_days = 1) {
    history_ = std::make_unique<TTime_Set>(100000, step_days * DayInCenturies);
    const double first = DateToCenturies(2000, 1, 3, 12);
    for (int j = 1; j <= bars; ++j) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + (j - 1) * step_days * DayInCenturies;
      for (int f = 0; f < 4; ++f) bar->Fields[f] = 100;
      ASSERT_TRUE(history_->AddBar(std::move(bar)));
    }
    history_->ComputeTimeRange();
    history_->BuildTimeAxis(history_->LastBarTime + 60 * step_days * DayInCenturies);
    target_ = std::make_unique<TTempArray>(history_->TimeAxis.Count() + 1);
    for (int j = 1; j <= bars; ++j)
      (*target_)[j] = std::sin(2 * std::numbers::pi * j / 37.0) + 0.5 * std::cos(j / 11.0);
  }
  double Moment(int entry) const { return history_->TimeAxis.Get(entry); }
  int Year(int bar) const { return ExchangeDateOf(*history_, Moment(bar)).Year; }
  bool Compute(const TNaturalCycleSettings& s, std::int32_t end_bar = -1) {
    return ComputeNaturalCycles(*history_, *target_, end_bar < 0 ? history_->BarCount() : end_bar,
                                s, curves_, {}, &sums_);
  }
  static TNaturalCycleSettings Only(int curve, int harmonics = 12) {
    TNaturalCycleSettings s;
    s.Shown[static_cast<std::size_t>(curve)] = true;
    s.Harmonics = harmonics;
    return s;
  }
  static std::vector<double> Values(const TQoraDoubleList& list) {
    return {list.Items().begin(), list.Items().end()};
  }

  std::unique_ptr<TTime_Set> history_;
  std::unique_ptr<TTempArray> target_;
  std::array<TQoraDoubleList, kNaturalCurveCount> curves_;
  std::array<THarmonicSums, kNaturalCurveCount> sums_;
};

TEST_F(NaturalCyclesTest, AnnualCurveEqualsNumpyOverItsWeightedBars) {
  if (!test::NumpyPresent()) GTEST_SKIP() << "Debian's python3-numpy is missing";
  Load(900);
  target_->Values[17] = kMissing;  // a bar without a target value is passed over
  ASSERT_TRUE(Compute(Only(0, 20)));
  const std::int32_t n = history_->BarCount();
  std::vector<double> fitted, x, evaluated;
  for (int j = 1; j <= n; ++j)
    if (!IsMissing((*target_)[j])) {
      fitted.push_back(Moment(j));
      x.push_back((*target_)[j]);
    }
  for (int i = 1; i < history_->TimeAxis.Count(); ++i) evaluated.push_back(Moment(i));
  const double year = kNaturalYearDays * DayInCenturies;
  // 365.24 / 20 = 18.3 days: all 20 harmonics lie above the 12-day floor.
  const THarmonicAnswer numpy = HarmonicOracle(20, 1, year, Moment(n) - year, fitted, x, evaluated);
  ASSERT_EQ(numpy.S.size(), 20u);
  ASSERT_EQ(numpy.Fit.size(), evaluated.size());
  const double tolerance = 1e-9 * numpy.SumAbs;
  for (int h = 1; h <= 20; ++h) {
    EXPECT_NEAR(sums_[0].S[static_cast<std::size_t>(h)], numpy.S[static_cast<std::size_t>(h - 1)],
                tolerance);
    EXPECT_NEAR(sums_[0].C[static_cast<std::size_t>(h)], numpy.C[static_cast<std::size_t>(h - 1)],
                tolerance);
  }
  ASSERT_EQ(curves_[0].Count(), history_->TimeAxis.Count());
  EXPECT_EQ(curves_[0].Get(0), 0);
  for (std::size_t i = 0; i < evaluated.size(); ++i)
    EXPECT_NEAR(curves_[0].Get(static_cast<std::int32_t>(i) + 1), numpy.Fit[i], tolerance);
}

TEST_F(NaturalCyclesTest, HarmonicsShorterThanTheCurvesFloorAreLeftOut) {
  Load(400);
  struct Case {
    const char* name;
    int curve;
    int harmonics;
    int used;
  } cases[] = {
      // 7 / 2 = 3.5 days is below the weekly floor of 4 days.
      {"weekly", 3, 12, 1},
      // 365.24 / 30 = 12.2 days, / 31 = 11.8.
      {"annual", 0, 32, 30},
      // 30.44 / 3 = 10.1 days, / 4 = 7.6 below 9.
      {"monthly", 5, 12, 3},
      {"annual below the floor", 0, 5, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Compute(Only(c.curve, c.harmonics)));
    EXPECT_EQ(sums_[static_cast<std::size_t>(c.curve)].Count, c.used);
  }
  // The weekly curve with 12 harmonics is the one with 1.
  ASSERT_TRUE(Compute(Only(3, 12)));
  const std::vector<double> twelve = Values(curves_[3]);
  ASSERT_TRUE(Compute(Only(3, 1)));
  EXPECT_EQ(Values(curves_[3]), twelve);
}

TEST_F(NaturalCyclesTest, PatternCurveFitsOnlyTheCongruentYears) {
  Load(3000);  // 2000 .. 2008
  const std::int32_t n = history_->BarCount();
  const int last_year = Year(n);
  struct Case {
    const char* name;
    int pattern;
    int year;  // the only year with a target value
    bool flat;
  } cases[] = {
      {"seven years back, Y = 7", 7, last_year - 7, false},
      {"one year back, Y = 7", 7, last_year - 1, true},
      {"the last year itself", 7, last_year, false},
      {"two years back, Y = 2", 2, last_year - 2, false},
      {"three years back, Y = 2", 2, last_year - 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int j = 1; j <= n; ++j)
      (*target_)[j] = Year(j) == c.year ? std::sin(2 * std::numbers::pi * j / 37.0) : kMissing;
    TNaturalCycleSettings s = Only(2);
    s.PatternYears = c.pattern;
    ASSERT_TRUE(Compute(s));
    double largest = 0;
    for (double v : Values(curves_[2])) largest = std::max(largest, std::abs(v));
    if (c.flat)
      EXPECT_EQ(largest, 0);
    else
      EXPECT_GT(largest, 0.1);
  }
}

TEST_F(NaturalCyclesTest, BackTestingFitsUpToTheEndBarAndProjectsTheRest) {
  Load(600);
  TNaturalCycleSettings s = Only(0);
  s.Shown[6] = true;
  ASSERT_TRUE(Compute(s, 450));
  const std::vector<double> annual = Values(curves_[0]);
  const std::vector<double> free = Values(curves_[6]);
  // Changing the bars after the end bar changes nothing...
  for (int j = 451; j <= 600; ++j) (*target_)[j] = 50;
  ASSERT_TRUE(Compute(s, 450));
  EXPECT_EQ(Values(curves_[0]), annual);
  EXPECT_EQ(Values(curves_[6]), free);
  // ... while the fit up to the last bar takes them in.
  ASSERT_TRUE(Compute(s));
  EXPECT_NE(Values(curves_[0]), annual);
  // The curve still covers every axis entry after the end bar.
  EXPECT_EQ(curves_[0].Count(), history_->TimeAxis.Count());
}

TEST_F(NaturalCyclesTest, FastCurvesWeighOnlyTheirLastSpans) {
  Load(1500);
  // Target values only before the last 3 years: the fast annual curve
  // (SM = 3) has none, the annual one has them.
  const double cut = Moment(history_->BarCount()) - 3 * kNaturalYearDays * DayInCenturies;
  for (int j = 1; j <= history_->BarCount(); ++j)
    if (Moment(j) > cut) (*target_)[j] = kMissing;
  TNaturalCycleSettings s = Only(0);
  s.Shown[1] = true;
  s.Shown[7] = true;
  s.FreePeriod = 200;
  ASSERT_TRUE(Compute(s));
  for (double v : Values(curves_[1])) EXPECT_EQ(v, 0);
  for (double v : Values(curves_[7])) EXPECT_EQ(v, 0);
  double largest = 0;
  for (double v : Values(curves_[0])) largest = std::max(largest, std::abs(v));
  EXPECT_GT(largest, 0);
}

TEST_F(NaturalCyclesTest, IntradayModeHasFourCurvesOnBarPhases) {
  Load(700, 1.0 / 24);
  TNaturalCycleSettings s;
  s.Intraday = true;
  s.Shown.fill(true);
  s.DominantBars = 24;
  ASSERT_TRUE(Compute(s));
  for (int c = 0; c < 4; ++c)
    EXPECT_EQ(curves_[static_cast<std::size_t>(c)].Count(), history_->TimeAxis.Count());
  for (int c = 4; c < kNaturalCurveCount; ++c)
    EXPECT_EQ(curves_[static_cast<std::size_t>(c)].Count(), 0) << c;
  // The diurnal curve repeats every D bars, also into the projection; no
  // floor limits the intraday harmonics.
  EXPECT_EQ(sums_[0].Count, 12);
  for (int i = 1; i + 24 < history_->TimeAxis.Count(); i += 37)
    EXPECT_NEAR(curves_[0].Get(i), curves_[0].Get(i + 24), 1e-9);
}

TEST_F(NaturalCyclesTest, DatesAreThoseOfTheExchangeZone) {
  Load(300, 1.0 / 24);
  // Monday 3 January 2000 (weekday 2), hours UT.
  struct Case {
    double offset, hours;
    int day, weekday;
  } cases[] = {{0, 2, 3, 2}, {-5, 2, 2, 1}, {3, 22, 4, 3}, {3, 20.5, 3, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    history_->StandardOffset = c.offset;
    const TExchangeDate d = ExchangeDateOf(*history_, DateToCenturies(2000, 1, 3, c.hours));
    EXPECT_EQ(d.Year, 2000);
    EXPECT_EQ(d.Month, 1);
    EXPECT_EQ(d.Day, c.day);
    EXPECT_EQ(d.Weekday, c.weekday);
  }
  // The weekday curve picks its bars by the local date: a zone 12 hours
  // away moves half of every day's bars to the next weekday.
  TNaturalCycleSettings s;
  s.Intraday = true;
  s.Shown[2] = true;
  s.DominantBars = 24;
  history_->StandardOffset = 0;
  ASSERT_TRUE(Compute(s));
  const std::vector<double> utc = Values(curves_[2]);
  history_->StandardOffset = 12;
  ASSERT_TRUE(Compute(s));
  EXPECT_NE(Values(curves_[2]), utc);
}

TEST_F(NaturalCyclesTest, TooFewBarsOrAStopLeaveTheCurves) {
  Load(600);
  ASSERT_TRUE(Compute(Only(0)));
  const std::vector<double> before = Values(curves_[0]);
  TNaturalCycleSettings s = Only(0);
  s.Shown[3] = true;
  EXPECT_FALSE(ComputeNaturalCycles(*history_, *target_, 600, s, curves_,
                                    [](std::int32_t) { return false; }));
  EXPECT_EQ(Values(curves_[0]), before);
  EXPECT_EQ(curves_[3].Count(), 0);
  // Without an end bar (back testing without an LBC) nothing is computed.
  EXPECT_FALSE(Compute(s, 0));
  EXPECT_EQ(Values(curves_[0]), before);

  Load(4);
  EXPECT_FALSE(Compute(s));
  EXPECT_EQ(Values(curves_[0]), before);
}

TEST(NaturalCaptionsTest, FollowTheEndDateAndThePatternYears) {
  const TNaturalCaptions ten = NaturalCaptions(2024, 10, "March", "Friday");
  EXPECT_EQ(ten.PatternYears, "2024 2014 2004 1994 ...");
  EXPECT_EQ(ten.AnnualPattern, "Annual + Decennial pattern");
  EXPECT_EQ(ten.MonthPattern, "Seasonal-Weekly (March pattern)");
  EXPECT_EQ(ten.WeekdayPattern, "Diurnal + Friday weekly pattern");
  EXPECT_EQ(NaturalCaptions(2024, 7, "", "").AnnualPattern, "Annual + 7 y pattern");
}

TEST(NaturalCyclesTargetTest, IsTheRelativeOscillatorOfTheFixedWords) {
  const TPriceIndexRecord r = NaturalCyclesTarget();
  const auto& bytes = r.ToBytes();
  auto word = [&](std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24;
  };
  EXPECT_EQ(word(0), 3);
  const int expected[] = {1, 100, 100, 1, 3};
  for (int k = 0; k < 5; ++k) EXPECT_EQ(word(32 + 4 * static_cast<std::size_t>(k)), expected[k]);
  for (std::size_t at = 4; at < 32; ++at) EXPECT_EQ(bytes[at], 0) << at;
  for (std::size_t at = 52; at < bytes.size(); ++at) EXPECT_EQ(bytes[at], 0) << at;
}

}  // namespace
}  // namespace pendrel
