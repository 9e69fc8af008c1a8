#include "shell/lbc_profile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "test_images.h"

namespace pendrel {
namespace {

// The bars' step: a binary fraction of a century, so that the moments, the
// grid's bar moments and the ties of the rounding are exact and the cases
// below do not hang on the last bit.
constexpr double kStep = 1.0 / 1024;

constexpr double Day(double d) {
  return 1.0 + d * kStep;
}

// A per-bar table over bars at the given step numbers ("days"), its grid
// of N bars from the first bar to `grid_end`, the history's time axis
// running on one slot a step to `axis_end`.
class ProfileTest : public test::ProgramStateTest {
 protected:
  void Load(std::initializer_list<double> days, std::int32_t n, double grid_end, double axis_end) {
    TTime_Set& history = table_.History();
    history.TimeTick = kStep;
    Program().ExcludeWeekendsInNN = false;
    for (double d : days) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Day(d);
      bar->Fields[3] = 100 + d;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    history.BuildTimeAxis(Day(axis_end));
    table_.SetTimeRange(Day(*days.begin()), Day(grid_end));
    ASSERT_EQ(table_.Reallocate(n), TReallocation::Done);
  }
  // Ten weekdays: days 0-4 and 7-11.
  void LoadTwoWeeks() { Load({0, 1, 2, 3, 4, 7, 8, 9, 10, 11}, 12, 11, 14); }

  TFindDynamic table_;
  TPredictorProfile profile_{table_};
};

TEST_F(ProfileTest, CreatedWithoutLbc) {
  LoadTwoWeeks();
  EXPECT_TRUE(IsMissing(profile_.Lbc()));
  EXPECT_EQ(profile_.VerifyEnd(), 0);
  EXPECT_EQ(profile_.StartTime(), 0);
  EXPECT_EQ(profile_.LbcAxisIndex(), 0);
  EXPECT_EQ(profile_.LbcTableBar(), 1);
  EXPECT_EQ(profile_.LbcBarIndex(), -1);
  // The last bar (day 11) is the grid's last bar.
  EXPECT_EQ(profile_.LastPriceBarTableBar(), 12);
}

TEST_F(ProfileTest, VerificationEndFollowsTheShare) {
  LoadTwoWeeks();
  struct Case {
    const char* name;
    double lbc_day;
    std::int32_t share;
    double verify_end_day;
  } cases[] = {
      {"half the way to the last bar", 3, 50, 7},
      {"the whole way", 3, 100, 11},
      {"share 0: at the LBC", 3, 0, 3},
      {"LBC at the last bar: empty", 11, 50, 11},
      // Past the last bar the same formula brings it back towards the bar.
      {"LBC after the last bar", 15, 50, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program().VerificationShare = c.share;
    profile_.SetLbc(Day(c.lbc_day));
    EXPECT_DOUBLE_EQ(profile_.Lbc(), Day(c.lbc_day));
    EXPECT_NEAR(profile_.VerifyEnd(), Day(c.verify_end_day), 1e-12);
  }
  profile_.SetLbc(kMissing);
  EXPECT_TRUE(IsMissing(profile_.VerifyEnd()));
}

TEST_F(ProfileTest, PercentPlacementStartsAtTheFirstBar) {
  LoadTwoWeeks();
  profile_.SetLbcPercent(50);
  EXPECT_NEAR(profile_.Lbc(), Day(5.5), 1e-12);
  EXPECT_DOUBLE_EQ(profile_.StartTime(), Day(0));
  EXPECT_NEAR(profile_.LbcPercent(), 50, 1e-9);
  EXPECT_NEAR(profile_.VerifyEnd(), Day(8.25), 1e-12);
  // Day 4 is the last bar at or before day 5.5.
  EXPECT_EQ(profile_.LbcBarIndex(), 5);
  EXPECT_EQ(profile_.LbcAxisIndex(), 5);
}

// Grid of 12 bars over days 0..11: table bar = 1 + round(day), so the
// half-days show the rounding to even.
TEST_F(ProfileTest, TableBarOfAMomentRoundsToEvenAndClamps) {
  LoadTwoWeeks();
  ASSERT_EQ(table_.TimeOfBar(3), Day(2));
  struct Case {
    double day;
    std::int32_t bar;
  } cases[] = {{0, 1},   {0.5, 1}, {1.5, 3}, {2.5, 3}, {2.51, 4},
               {11, 12}, {-3, 1},  {40, 12}, {1e9, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.day);
    Program().VerificationShare = 0;
    profile_.SetLbc(Day(c.day));
    EXPECT_EQ(profile_.LbcTableBar(), c.bar);
    EXPECT_EQ(profile_.VerifyEndTableBar(), c.bar);
  }
}

TEST_F(ProfileTest, BarIndexAndAxisPositionOfTheLbc) {
  LoadTwoWeeks();
  // The axis: entry 0 empty, 1..10 the bars, then one slot a step to day 14.
  ASSERT_EQ(table_.History().TimeAxis.Count(), 14);
  struct Case {
    const char* name;
    double day;
    std::int32_t bar_index;
    std::int32_t axis_index;
  } cases[] = {
      {"on a bar", 7, 6, 6},
      {"over the weekend", 5.5, 5, 5},
      {"after the last bar, on the future slots", 12.5, 10, 11},
      {"after the whole axis", 30, 10, 13},
      {"before every bar and axis moment", -1, -1, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile_.SetLbc(Day(c.day));
    EXPECT_EQ(profile_.LbcBarIndex(), c.bar_index);
    EXPECT_EQ(profile_.LbcAxisIndex(), c.axis_index);
  }
}

TEST_F(ProfileTest, MovingByBars) {
  LoadTwoWeeks();
  struct Case {
    const char* name;
    double from_day;
    std::int32_t k;
    double to_day;
  } cases[] = {
      {"two bars on, over the weekend", 3, 2, 7},
      {"from between bars one back", 5.5, -1, 3},
      // The bars start at 1: a step beyond the first one stops there.
      {"far back", 8, -20, 0},
      {"past the last bar in time, capped at it", 10, 3, 11},
      {"from after the last bar back", 13, -1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program().VerificationShare = 50;
    profile_.SetLbc(Day(c.from_day));
    EXPECT_TRUE(profile_.MoveLbcByBars(c.k));
    EXPECT_NEAR(profile_.Lbc(), Day(c.to_day), 1e-12);
    EXPECT_NEAR(profile_.VerifyEnd(), Day(c.to_day + (11 - c.to_day) / 2), 1e-12);
    EXPECT_EQ(profile_.LbcAxisIndex(), profile_.LbcBarIndex());
  }
}

TEST_F(ProfileTest, LastBarPlacements) {
  LoadTwoWeeks();
  profile_.LbcToLastBar();
  EXPECT_DOUBLE_EQ(profile_.Lbc(), Day(11));
  EXPECT_DOUBLE_EQ(profile_.VerifyEnd(), Day(11));
  EXPECT_EQ(profile_.LbcAxisIndex(), 10);

  // Bar 10 - 2 - 1 = 7 (day 8).
  profile_.LbcBeforeLastBars(2);
  EXPECT_DOUBLE_EQ(profile_.Lbc(), Day(8));
  EXPECT_DOUBLE_EQ(profile_.VerifyEnd(), Day(8));
  EXPECT_EQ(profile_.LbcAxisIndex(), 7);
  // Bar 1 or before: nothing changes.
  for (std::int32_t n : {8, 9, 100, -5}) {
    profile_.LbcBeforeLastBars(n);
    EXPECT_DOUBLE_EQ(profile_.Lbc(), Day(8)) << n;
  }

  Program().VerificationShare = 50;
  profile_.SetLbc(Day(3));
  profile_.LbcToVerifyEnd();
  EXPECT_DOUBLE_EQ(profile_.Lbc(), Day(7));
  EXPECT_EQ(profile_.LbcAxisIndex(), 6);
  EXPECT_EQ(Program().VerificationShare, 0);
  // Share 0 keeps the LBC and the verification end together.
  profile_.SetLbc(Day(2));
  EXPECT_DOUBLE_EQ(profile_.VerifyEnd(), Day(2));

  profile_.SetLbc(kMissing);
  Program().VerificationShare = 50;
  profile_.LbcToVerifyEnd();
  EXPECT_TRUE(IsMissing(profile_.Lbc()));
  EXPECT_EQ(Program().VerificationShare, 50);
}

TEST_F(ProfileTest, IntervalKinds) {
  LoadTwoWeeks();
  Program().VerificationShare = 50;
  profile_.SetLbc(Day(3));  // table bar 4, verification end day 7: bar 8
  struct Case {
    std::int32_t kind;
    std::int32_t n;
    std::int32_t first, last;
  } cases[] = {
      {0, -1, 1, 4},  {0, 2, 2, 4},   {0, 10, 1, 4},   {1, -1, 4, 8},   {2, -1, 1, 8},
      {3, -1, 8, 12}, {4, -1, 4, 12}, {5, -1, 20, 21}, {6, -1, 30, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " n " << c.n);
    std::int32_t first = -7, last = -7;
    profile_.IntervalTableBars(c.kind, 20, 21, 30, 31, first, last, c.n);
    EXPECT_EQ(first, c.first);
    EXPECT_EQ(last, c.last);
  }
  for (std::int32_t kind : {7, 8, -1}) {
    std::int32_t first = -7, last = -9;
    profile_.IntervalTableBars(kind, 20, 21, 30, 31, first, last, -1);
    EXPECT_EQ(first, -7) << kind;
    EXPECT_EQ(last, -9) << kind;
    EXPECT_EQ(profile_.CountBarsOfInterval(kind), 0) << kind;
  }
}

// The grid runs on past the last bar to day 20, so its bars and the price
// bars part: the counts are of price bars whose moments fall inside.
TEST_F(ProfileTest, CountingPriceBarsOfAnInterval) {
  Load({0, 1, 2, 3, 4, 7, 8, 9, 10, 11}, 21, 20, 20);
  Program().VerificationShare = 50;
  profile_.SetLbc(Day(3));  // table bar 4; verification end day 7, bar 8
  EXPECT_EQ(profile_.CountBarsOfInterval(kTrainingInterval), 4);      // days 0..3
  EXPECT_EQ(profile_.CountBarsOfInterval(kVerificationInterval), 3);  // days 3, 4, 7
  EXPECT_EQ(profile_.CountBarsOfInterval(kTrainAndVerifyInterval), 6);
  EXPECT_EQ(profile_.CountBarsOfInterval(kTestingInterval), 5);  // days 7..11
  EXPECT_EQ(profile_.CountBarsOfInterval(kAfterLbcInterval), 7);
  // Table bars 6..7 are days 5 and 6, the weekend.
  EXPECT_EQ(profile_.CountBarsOfInterval(kFirstCallerInterval, 6, 7), 0);
  EXPECT_EQ(profile_.CountBarsOfInterval(kSecondCallerInterval, 0, 0, 6, 9), 2);
}

TEST_F(ProfileTest, PlacingForAShare) {
  // Forty weekdays of eight weeks.
  TTime_Set& history = table_.History();
  history.TimeTick = kStep;
  for (int d = 0; d < 56; ++d) {
    if (d % 7 >= 5) continue;
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = Day(d);
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.ComputeTimeRange();
  history.BuildTimeAxis(Day(60));
  table_.SetTimeRange(Day(0), Day(53));
  ASSERT_EQ(table_.Reallocate(54), TReallocation::Done);

  struct Case {
    const char* name;
    std::int32_t min_bars;
    std::uint8_t mode;
    double start;
    double percent;
    std::int32_t share;
  } cases[] = {
      {"start 10, mode 0: once at 80 %", 1000, 0, 10, 80, 50},
      {"start 10, mode 1: once at 90 %", 1000, 1, 10, 90, 100},
      // From 40 % on the interval holds 13, 13, 12, 13, 13, 13, 14 and at
      // 26 % 15 bars (table bars 15..34: days 14..33).
      {"moves left until the bars are there", 15, 0, 30, 26, 50},
      // Never enough bars: the search stops before 0 % and keeps 2 % (1 %).
      {"unreachable, mode 0", 1000, 0, 30, 2, 50},
      {"unreachable, mode 1", 1000, 1, 60, 1, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile_.PlaceLBCForShare(c.min_bars, c.mode, c.start);
    EXPECT_NEAR(profile_.LbcPercent(), c.percent, 1e-9);
    EXPECT_EQ(Program().VerificationShare, c.share);
    EXPECT_DOUBLE_EQ(profile_.StartTime(), Day(0));
  }
  // Where the search stopped on enough bars, the step before had too few.
  Program().VerificationShare = 50;
  profile_.SetLbcPercent(28);
  EXPECT_EQ(profile_.CountBarsOfInterval(kVerificationInterval), 14);
  profile_.SetLbcPercent(26);
  EXPECT_EQ(profile_.CountBarsOfInterval(kVerificationInterval), 15);

  // Started at or past 0 %, nothing is placed.
  profile_.SetLbc(Day(20));
  profile_.PlaceLBCForShare(10, 0, 50);
  EXPECT_DOUBLE_EQ(profile_.Lbc(), Day(20));
}

TEST_F(ProfileTest, HistoryWithoutBars) {
  table_.SetTimeRange(Day(0), Day(10));
  ASSERT_EQ(table_.Reallocate(11), TReallocation::Done);
  profile_.SetLbcPercent(50);
  EXPECT_TRUE(IsMissing(profile_.Lbc()));
  EXPECT_EQ(profile_.LbcTableBar(), 1);
  EXPECT_EQ(profile_.LastPriceBarTableBar(), 1);
  EXPECT_EQ(profile_.LbcBarIndex(), -1);
  EXPECT_EQ(profile_.LbcPercent(), 0);
  EXPECT_EQ(profile_.CountBarsOfInterval(kTrainingInterval), 0);
  EXPECT_TRUE(profile_.MoveLbcByBars(3));
  profile_.LbcToLastBar();
  EXPECT_TRUE(IsMissing(profile_.Lbc()));

  QImage image = test::White(60, 20);
  {
    platform::TCanvas canvas(&image);
    profile_.DrawIntervalBands(canvas, {0, 0, 60, 20});
    profile_.DrawVerificationBand(canvas, {0, 0, 60, 20}, Day(0), Day(10));
    profile_.DrawLbcMarker(canvas, {0, 0, 60, 20}, Day(0), Day(10));
  }
  EXPECT_EQ(image, test::White(60, 20));
}

TEST_F(ProfileTest, OneBarHistory) {
  Load({0}, 1, 0, 0);
  profile_.SetLbcPercent(60);
  EXPECT_DOUBLE_EQ(profile_.Lbc(), Day(0));
  EXPECT_EQ(profile_.LbcPercent(), 0);
  EXPECT_EQ(profile_.LbcTableBar(), 1);
  EXPECT_EQ(profile_.LbcBarIndex(), 1);
  // No span to divide by: the LBC at the left edge, all of it testing
  // (the caption stands in the middle rows).
  QImage image = test::White(60, 40);
  {
    platform::TCanvas canvas(&image);
    profile_.DrawIntervalBands(canvas, {0, 0, 60, 40});
  }
  EXPECT_EQ(test::At(image, 0, 38), TPredictorProfile::TestColor());
  EXPECT_EQ(test::At(image, 59, 38), TPredictorProfile::TestColor());
}

using VerifyColorTest = test::ProgramStateTest;

TEST_F(VerifyColorTest, LiesTheDensityOfTheWayToTheTestingColour) {
  struct Case {
    std::int32_t density;
    std::uint32_t color;
  } cases[] = {
      // Training (247, 255, 255), testing (255, 243, 255): red 247 + 5.6,
      // green 255 - 8.4 at 70 %.
      {70, platform::RGBColor(253, 247, 255)}, {0, TPredictorProfile::TrainColor()},
      {100, TPredictorProfile::TestColor()},   {50, platform::RGBColor(251, 249, 255)},
      {250, TPredictorProfile::TestColor()},
  };
  for (const Case& c : cases) {
    Program().VerificationDensity = c.density;
    EXPECT_EQ(TPredictorProfile::VerifyColor(), c.color) << c.density;
  }
}

// Texts that a drawing wrote, in order, with the colour of each.
struct Texts {
  explicit Texts(platform::TCanvas& canvas) {
    canvas.OnTextOut = [this](int, int, std::string_view text, const platform::TFontSpec& font) {
      written += std::string(text);
      colors.push_back(font.color);
      if (!text.empty()) pieces.emplace_back(text);
    };
  }
  std::string written;
  std::vector<std::string> pieces;
  std::vector<platform::TColor> colors;
};

TEST_F(ProfileTest, IntervalBandsWithTheirCaptions) {
  LoadTwoWeeks();
  Program().VerificationShare = 50;
  Program().VerificationDensity = 70;
  // A third of the way: the verification end at two thirds, three equal
  // bands.
  profile_.SetLbc(Day(11.0 / 3));
  int short_width = 0, long_width = 1 << 20;
  {
    QImage probe = test::White(10, 10);
    platform::TCanvas canvas(&probe);
    canvas.font.name = "Arial", canvas.font.size = 8, canvas.font.bold = true;
    for (const char* s : {"Tr", "Ver", "Tst"})
      short_width = std::max(short_width, canvas.TextWidth(s));
    for (const char* s : {"Training", "Verifying", "Testing"})
      long_width = std::min(long_width, canvas.TextWidth(s));
  }
  // A band one pixel wider than the widest short caption takes no long one.
  ASSERT_LT(short_width + 1, long_width);
  struct Case {
    const char* name;
    int band;
    std::vector<std::string> captions;
  } cases[] = {
      {"wide", 200, {"Training", "Verifying", "Testing"}},
      {"narrow", short_width + 1, {"Tr", "Ver", "Tst"}},
      {"too narrow for any", 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int w = 3 * c.band;
    QImage image = test::White(w, 30);
    platform::TCanvas canvas(&image);
    Texts texts(canvas);
    profile_.DrawIntervalBands(canvas, {0, 0, w, 30});
    EXPECT_EQ(texts.pieces, c.captions);
    const int y = 29;  // below the captions
    EXPECT_EQ(test::At(image, 0, y), TPredictorProfile::TrainColor());
    EXPECT_EQ(test::At(image, c.band - 1, y), TPredictorProfile::TrainColor());
    EXPECT_EQ(test::At(image, c.band, y), TPredictorProfile::VerifyColor());
    EXPECT_EQ(test::At(image, 2 * c.band - 1, y), TPredictorProfile::VerifyColor());
    EXPECT_EQ(test::At(image, 2 * c.band, y), TPredictorProfile::TestColor());
    EXPECT_EQ(test::At(image, w - 1, y), TPredictorProfile::TestColor());
  }
}

TEST_F(ProfileTest, BandsWithoutLbcAreAllTraining) {
  LoadTwoWeeks();
  QImage image = test::White(200, 20);
  {
    platform::TCanvas canvas(&image);
    profile_.DrawIntervalBands(canvas, {0, 0, 200, 20});
  }
  for (int x : {0, 100, 199}) EXPECT_EQ(test::At(image, x, 19), TPredictorProfile::TrainColor());
}

TEST_F(ProfileTest, VerificationBandOfAView) {
  LoadTwoWeeks();
  Program().VerificationShare = 50;
  profile_.SetLbc(Day(3));  // verification end day 7
  struct Case {
    const char* name;
    double left_day, right_day;
    int from, to;  // filled columns of a 100-pixel chart
  } cases[] = {
      {"both ends in view", 0, 10, 30, 70},
      {"cut at the right edge", 0, 5, 60, 100},
      {"view after it", 8, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = test::White(100, 10);
    {
      platform::TCanvas canvas(&image);
      profile_.DrawVerificationBand(canvas, {0, 0, 100, 10}, Day(c.left_day), Day(c.right_day));
    }
    for (int x = 0; x < 100; ++x) {
      const bool inside = x >= c.from && x < c.to;
      // The dashed end lines stand on the band's edges.
      if (x == c.from || x == c.to) continue;
      EXPECT_EQ(test::At(image, x, 5) == TPredictorProfile::VerifyColor(), inside) << x;
    }
  }
}

TEST_F(ProfileTest, LbcMarkerOrTheSideInView) {
  LoadTwoWeeks();
  profile_.SetLbc(Day(5));
  {
    QImage image = test::White(100, 40);
    platform::TCanvas canvas(&image);
    Texts texts(canvas);
    profile_.DrawLbcMarker(canvas, {0, 0, 100, 40}, Day(0), Day(10));
    EXPECT_TRUE(texts.written.empty());
    EXPECT_EQ(test::At(image, 50, 30), TPredictorProfile::kLbcLineColor);
    // The arrow heads at y = 7: red to the right, blue to the left.
    EXPECT_EQ(test::At(image, 52, 7), platform::clRed);
    EXPECT_EQ(test::At(image, 47, 7), platform::clBlue);
  }
  struct Case {
    const char* name;
    double left_day, right_day;
    std::string caption;
    platform::TColor color;
  } cases[] = {
      {"view wholly after the LBC", 6, 10, "test", platform::clRed},
      {"view wholly before it", 0, 4, "train", platform::clBlue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QImage image = test::White(100, 40);
    platform::TCanvas canvas(&image);
    canvas.font.name = "Courier", canvas.font.size = 12;
    Texts texts(canvas);
    profile_.DrawLbcMarker(canvas, {0, 0, 100, 40}, Day(c.left_day), Day(c.right_day));
    EXPECT_EQ(texts.written, c.caption);
    for (platform::TColor color : texts.colors) EXPECT_EQ(color, c.color);
    // The canvas keeps its font.
    EXPECT_EQ(canvas.font.name, "Courier");
    EXPECT_EQ(canvas.font.size, 12);
  }
  profile_.SetLbc(kMissing);
  QImage image = test::White(100, 40);
  {
    platform::TCanvas canvas(&image);
    profile_.DrawLbcMarker(canvas, {0, 0, 100, 40}, Day(0), Day(10));
  }
  EXPECT_EQ(image, test::White(100, 40));
}

TEST_F(ProfileTest, LbcMarkerOverAxisPositions) {
  LoadTwoWeeks();
  profile_.SetLbc(Day(7));  // axis position 6
  ASSERT_EQ(profile_.LbcAxisIndex(), 6);
  {
    QImage image = test::White(100, 40);
    platform::TCanvas canvas(&image);
    profile_.DrawLbcMarkerOnAxis(canvas, {0, 0, 100, 40}, 1, 11);
    EXPECT_EQ(test::At(image, 50, 30), TPredictorProfile::kLbcLineColor);
  }
  for (auto [first, last, caption] : {std::tuple{7, 13, "test"}, std::tuple{1, 5, "train"}}) {
    QImage image = test::White(100, 40);
    platform::TCanvas canvas(&image);
    Texts texts(canvas);
    profile_.DrawLbcMarkerOnAxis(canvas, {0, 0, 100, 40}, first, last);
    EXPECT_EQ(texts.written, caption);
  }
}

TEST(IntervalsStack, KeepsFifteenDistinctTops) {
  TIntervalsStack stack;
  std::int32_t first = 0, last = 0;
  EXPECT_FALSE(stack.Pop(first, last));

  stack.Push(1, 10);
  stack.Push(1, 10);
  EXPECT_EQ(stack.Count(), 1);
  // Only the top is compared: an earlier equal pair is pushed again.
  stack.Push(2, 20);
  stack.Push(1, 10);
  EXPECT_EQ(stack.Count(), 3);
  stack.Clear();

  for (int i = 1; i <= 16; ++i) stack.Push(i, 100 + i);
  EXPECT_EQ(stack.Count(), 15);
  EXPECT_EQ(stack.Item(0).First, 2);  // the first push dropped out
  ASSERT_TRUE(stack.Pop(first, last));
  EXPECT_EQ(first, 16);
  EXPECT_EQ(last, 116);
  EXPECT_EQ(stack.Count(), 14);
  while (stack.Pop(first, last)) {
  }
  EXPECT_EQ(first, 2);
  EXPECT_EQ(stack.Count(), 0);
}

}  // namespace
}  // namespace pendrel
