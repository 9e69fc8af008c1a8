// The phase-space points by mode, the chained channel directions and the
// statistics of a selection box.
#include "analysis/chaos/phase_space.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;
constexpr auto kUp = static_cast<std::int32_t>(kPhaseUpColor);
constexpr auto kDown = static_cast<std::int32_t>(kPhaseDownColor);

// Daily bars with these closes (every field the close).
void Load(TTime_Set& history, const std::vector<double>& closes) {
  for (std::size_t i = 0; i < closes.size(); ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = 1 + static_cast<double>(i) * kDay;
    for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = closes[i];
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.SortBarsByTime();  // links the neighbours, as a loaded file's bars are
  history.ComputeTimeRange();
}

TTempArray SeriesOf(const std::vector<double>& values) {
  TTempArray series(static_cast<std::int32_t>(values.size()));
  for (std::size_t i = 0; i < values.size(); ++i)
    series[static_cast<std::int32_t>(i + 1)] = values[i];
  return series;
}

struct Point {
  double x, y;
  std::int32_t tag;
  bool operator==(const Point&) const = default;
};
std::vector<Point> Points(const TQoraDoubleAndDoubleList& list) {
  std::vector<Point> out;
  for (std::int32_t i = 0; i < list.Count(); ++i)
    out.push_back({list.Get(i).X, list.Get(i).Y, list.Get(i).Tag});
  return out;
}

TEST(PhasePoints, TheDefaultsGiveTheDelayMapWithoutTheFirstBar) {
  TTime_Set history(100, 1.0 / 36525);
  const std::vector<double> closes = {10, 11, 13, 12, 12, 14};
  Load(history, closes);
  const TTempArray s = SeriesOf(closes);
  TQoraDoubleAndDoubleList points;
  std::vector<std::string> listing;
  ComputePhasePoints(history, s, s, TPhaseSpaceSettings{}, points, listing);
  EXPECT_EQ(Points(points),
            (std::vector<Point>{{10, 11, 0}, {11, 13, 0}, {13, 12, 0}, {12, 12, 0}, {12, 14, 0}}));
  EXPECT_TRUE(listing.empty());
  // XMin and XMax keep the X values inside them, edges included.
  TPhaseSpaceSettings narrow;
  narrow.XMin = 11;
  narrow.XMax = 12;
  ComputePhasePoints(history, s, s, narrow, points, listing);
  EXPECT_EQ(points.Count(), 3);
  narrow.XMin = 50;
  narrow.XMax = 60;
  ComputePhasePoints(history, s, s, narrow, points, listing);
  EXPECT_EQ(points.Count(), 0);
}

TEST(PhasePoints, NextBarDirectionColoursByTheNextCloseAndListsUnchangedOnes) {
  TTime_Set history(100, 1.0 / 36525);
  const std::vector<double> closes = {10, 11, 11, 9, 12};
  Load(history, closes);
  const TTempArray s = SeriesOf(closes);
  TPhaseSpaceSettings settings;
  settings.Mode = kPhaseNextBarDirection;
  settings.XLag = 0;
  TQoraDoubleAndDoubleList points;
  std::vector<std::string> listing;
  ComputePhasePoints(history, s, s, settings, points, listing);
  // Bar 2's next close is unchanged: listed with 0.0, no point; the last
  // bar has no next one.
  EXPECT_EQ(Points(points), (std::vector<Point>{{10, 10, kUp}, {11, 11, kDown}, {9, 9, kUp}}));
  EXPECT_EQ(listing,
            (std::vector<std::string>{"10.0  1.0", "11.0  0.0", "11.0  -1.0", "9.0  1.0"}));
}

TEST(PhasePoints, ChannelModesColourByTheBreakoutOfTheBand) {
  TTime_Set history(100, 1.0 / 36525);
  // A 1 % band: from bar 1 the close leaves it upward at bar 3, from bars 2
  // and 3 downward at bar 4; from bars 4 and 5 never.
  const std::vector<double> closes = {100, 100.5, 101.5, 99, 99.2, 99.4};
  Load(history, closes);
  const TTempArray s = SeriesOf(closes);
  TPhaseSpaceSettings settings;
  settings.XLag = 0;
  settings.XMin = 0;
  settings.XMax = 1000;
  settings.Mode = kPhaseChannelDirection;
  TQoraDoubleAndDoubleList points;
  std::vector<std::string> listing;
  ComputePhasePoints(history, s, s, settings, points, listing);
  EXPECT_EQ(Points(points),
            (std::vector<Point>{{100, 100, kUp}, {100.5, 100.5, kDown}, {101.5, 101.5, kDown}}));
  EXPECT_EQ(listing, (std::vector<std::string>{"100.0  +1", "100.5  -1", "101.5  -1"}));

  // v.2 chains the breakouts from bar 1: bar 1 up to bar 3, bar 3 down to
  // bar 4, then none.
  const std::vector<std::int32_t> v2 = ChainedDirections(history, kPhaseChannelDirectionV2, 1);
  EXPECT_EQ(v2, (std::vector<std::int32_t>{0, 1, 0, -1, 0, 0, 0}));
  settings.Mode = kPhaseChannelDirectionV2;
  ComputePhasePoints(history, s, s, settings, points, listing);
  EXPECT_EQ(Points(points), (std::vector<Point>{{100, 100, kUp}, {101.5, 101.5, kDown}}));
  // v.3 with a 0.8 % band starts where the close first leaves half of it
  // (bar 2), that direction not stored at bar 1.
  const std::vector<std::int32_t> v3 = ChainedDirections(history, kPhaseChannelDirectionV3, 0.8);
  EXPECT_EQ(v3, (std::vector<std::int32_t>{0, 0, 1, -1, 0, 0, 0}));
}

TEST(PhasePoints, VersionThreeInsideTheHalfBandGivesNoColouredPoint) {
  TTime_Set history(100, 1.0 / 36525);
  Load(history, {100, 100.2, 99.8, 100.4, 99.7, 100.1});
  const TTempArray s = SeriesOf({100, 100.2, 99.8, 100.4, 99.7, 100.1});
  TPhaseSpaceSettings settings;
  settings.Mode = kPhaseChannelDirectionV3;
  settings.XLag = 0;
  settings.XMin = 0;
  settings.XMax = 1000;
  TQoraDoubleAndDoubleList points;
  std::vector<std::string> listing;
  ComputePhasePoints(history, s, s, settings, points, listing);
  EXPECT_EQ(points.Count(), 0);
  // An empty history: nothing, no fault.
  TTime_Set empty(10, 1.0 / 36525);
  ComputePhasePoints(empty, TTempArray(0), TTempArray(0), settings, points, listing);
  EXPECT_EQ(points.Count(), 0);
}

TEST(SelectionInfo, CountsThePointsInsideTheBoxEdgesIncluded) {
  TQoraDoubleAndDoubleList points;
  points.Add(1, 1, kUp);
  points.Add(2, 2, kUp);
  points.Add(3, 3, kDown);
  points.Add(4, 4, kUp);
  struct Case {
    const char* what;
    double x1, x2, y1, y2;
    std::string third;
    std::optional<std::uint32_t> color;
  };
  const std::vector<Case> cases = {
      {"all red", 2, 1, 1, 2, "50.00% active  (2 from 4)  2 plus/ 0 minus  % plus=100.00%",
       kPhaseUpColor},
      {"more blue", 2.5, 3, 2.5, 3.5, "25.00% active  (1 from 4)  0 plus/ 1 minus % minus=100.00%",
       kPhaseDownColor},
      {"even", 2, 3, 2, 3, "50.00% active  (2 from 4)  1 plus/ 1 minus", 0x000000u},
      {"two to one", 1, 3, 1, 3, "75.00% active  (3 from 4)  2 plus/ 1 minus  % plus=66.67%",
       kPhaseUpColor},
  };
  for (const Case& c : cases) {
    const TSelectionInfo info = SelectionInfo(points, c.x1, c.x2, c.y1, c.y2, "Close", 1, 0);
    ASSERT_EQ(info.Lines.size(), 3u) << c.what;
    EXPECT_EQ(info.Lines[2], c.third) << c.what;
    EXPECT_EQ(info.Color, c.color) << c.what;
  }
  const TSelectionInfo info = SelectionInfo(points, 2, 1, 2, 1, "Close", 1, 0);
  EXPECT_EQ(info.Lines[0], "Close Lag=1 in [1.0  2.0]    Lag=0 in [1.0  2.0]   ");
  EXPECT_EQ(info.Lines[1], "Av. X=1.5 var. X=0.5    Av. Y=1.5 var.Y=0.5");
  // An empty box: "Non Active", the colour left as it was.
  const TSelectionInfo none = SelectionInfo(points, 5, 6, 5, 6, "Close", 1, 0);
  EXPECT_EQ(none.Lines, std::vector<std::string>{"Non Active"});
  EXPECT_FALSE(none.Color.has_value());
  // Untagged points (the mode "Phase") end the third line after the counts.
  TQoraDoubleAndDoubleList plain;
  plain.Add(1, 1, 0);
  plain.Add(2, 2, 0);
  EXPECT_EQ(SelectionInfo(plain, 0, 1, 0, 1, "Close", 1, 0).Lines[2],
            "50.00% active  (1 from 2)  ");
}

}  // namespace
}  // namespace pendrel
