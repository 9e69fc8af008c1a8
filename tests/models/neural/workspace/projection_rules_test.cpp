// The rules the neural-net module window draws its projection by: the
// viewed index range on the time axis (checked against the scan over
// every index that the binary search replaces), the highlight colours and
// the status text.
#include "models/neural/workspace/projection_rules.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

// The range as the scan over every i from 0 to count - 2 finds it, the
// last matching i winning.
TProjectionRange ScannedRange(const std::vector<double>& t, double first_moment,
                              double last_moment) {
  TProjectionRange range{0, static_cast<std::int32_t>(t.size()) - 1};
  for (std::size_t i = 0; i + 1 < t.size(); ++i) {
    if (t[i] <= first_moment && first_moment <= t[i + 1]) range.First = static_cast<int>(i);
    if (t[i] <= last_moment && last_moment <= t[i + 1]) range.Last = static_cast<int>(i) + 1;
  }
  return range;
}

TEST(ProjectionRulesTest, IndexRangeMatchesTheScanOverEveryIndex) {
  const std::vector<double> axis{1, 2, 3, 3, 3, 4, 5, 5};
  struct Case {
    const char* name;
    double first, last;
  } cases[] = {
      {"inside", 1.5, 4.5},
      {"on moments", 2, 4},
      {"on a run of equal moments", 3, 3},
      {"start before the axis keeps 0", -10, 2.5},
      {"end after the axis keeps the last index", 2.5, 99},
      {"both outside", -1, 99},
      {"start on the last moment", 5, 5},
      {"start after the last moment", 6, 7},
      {"on the first moment", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TProjectionRange want = ScannedRange(axis, c.first, c.last);
    const TProjectionRange got = ProjectionRangeByTime(axis, c.first, c.last);
    EXPECT_EQ(got.First, want.First);
    EXPECT_EQ(got.Last, want.Last);
  }
  // The two edge rules in plain numbers.
  EXPECT_EQ(ProjectionRangeByTime(axis, -10, 2.5).First, 0);
  EXPECT_EQ(ProjectionRangeByTime(axis, 2.5, 99).Last, 7);

  // Random ascending axes with repeated moments, random views.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> step(0, 2), size(0, 12), moment(-2, 30);
  for (int round = 0; round < 2000; ++round) {
    std::vector<double> t;
    double m = 0;
    for (int k = size(random); k > 0; --k) t.push_back(m += step(random));
    const double a = moment(random) / 2.0, b = moment(random) / 2.0;
    const TProjectionRange want = ScannedRange(t, a, b);
    const TProjectionRange got = ProjectionRangeByTime(t, a, b);
    ASSERT_EQ(got.First, want.First) << "round " << round;
    ASSERT_EQ(got.Last, want.Last) << "round " << round;
  }
}

TEST(ProjectionRulesTest, HighlightDrawsTheBarsAfterTheLbcInFullColour) {
  constexpr std::uint32_t red = 0x0000FF;
  // 24 % and 32 % of the way from silver (192, 192, 192) to red
  // (255, 0, 0): red 192 + 15 and 192 + 20, green and blue 192 - 46 and
  // 192 - 61.
  constexpr std::uint32_t pale24 = 0x9292CF, pale32 = 0x8383D4;
  const std::int32_t lbc = 10;
  struct Case {
    const char* name;
    std::int32_t highlight, j;
    std::uint32_t colour;
  } cases[] = {
      {"0 draws everything in colour", 0, 2, red},
      {"3: the LBC", 3, 10, red},
      {"3: LBC + 3", 3, 13, red},
      {"3: LBC + 4 is pale", 3, 14, pale24},
      {"3: before the LBC is pale", 3, 9, pale24},
      {"4: LBC + 4", 4, 14, red},
      {"4: LBC + 5 is pale by 32 %", 4, 15, pale32},
      {"4: before the LBC", 4, 0, pale32},
      {"negative: the LBC too is pale", -2, 10, pale24},
      {"negative: before the LBC", -2, 8, pale24},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProjectionSegmentColor(red, c.highlight, lbc, c.j), c.colour);
  }
}

TEST(ProjectionRulesTest, StatusTextWaitsForTrainingThenNamesTheButton) {
  const std::string click = "Click \"Main Window\" button to calculate the result!";
  const std::string wait = "Wait: Neural Net is Training...";
  struct Case {
    const char* name;
    std::int32_t steps;
    bool training;
    const std::string& text;
  };
  const Case cases[] = {
      {"training, no step yet", 0, true, wait},
      {"training, 499 steps", 499, true, wait},
      {"training, 500 steps", 500, true, click},
      // An idle net never trained is not said to train.
      {"idle, no step yet", 0, false, click},
      {"idle, 499 steps", 499, false, click},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ProjectionStatusText(c.steps, c.training, "Main Window"), c.text);
  }
  const std::string long_caption(120, 'x');
  const std::string text = ProjectionStatusText(1000, false, long_caption);
  EXPECT_EQ(text.size(), 100u);
  EXPECT_EQ(text, ("Click \"" + long_caption).substr(0, 100));
}

TEST(ProjectionRulesTest, LineScaleSkipsMissingValuesAndTellsAFlatLine) {
  TQoraDoubleList line;
  for (double v : {kMissing, 0.5, 0.5, kMissing, 0.25, 0.75}) line.Add(v);
  const TLineScale flat = ProjectionLineScale(line, 0, 2);
  EXPECT_TRUE(flat.HasValues());
  EXPECT_TRUE(flat.Flat());
  const TLineScale all = ProjectionLineScale(line, -5, 50);
  EXPECT_DOUBLE_EQ(all.Low, 0.25);
  EXPECT_DOUBLE_EQ(all.High, 0.75);
  EXPECT_FALSE(ProjectionLineScale(line, 0, 0).HasValues()) << "only a missing value";
}

}  // namespace
}  // namespace pendrel
