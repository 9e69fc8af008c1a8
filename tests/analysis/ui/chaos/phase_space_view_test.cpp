// The phase-space view drawn on a picture: the bins of the X distribution
// and their table, the selection box under the mouse, and the views that
// stay white.
#include "analysis/ui/chaos/phase_space_view.h"

#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "analysis/chaos/phase_space.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

constexpr auto kUp = static_cast<std::int32_t>(kPhaseUpColor);
constexpr auto kDown = static_cast<std::int32_t>(kPhaseDownColor);
constexpr TRect kBox{0, 0, 400, 300};

void Extent(TPhaseViewState& s) {
  s.FPhasePoints.MinMaxXY(s.FPhaseMinX, s.FPhaseMaxX, s.FPhaseMinY, s.FPhaseMaxY);
}

bool AllWhite(const QImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (platform::FromQColor(QColor(image.pixel(x, y))) != platform::clWhite) return false;
  return true;
}

TEST(PhaseBin, TheTopOfTheRangeGoesToTheLastBin) {
  struct Case {
    int bins;
    double min, max, x;
    int bin;
  };
  for (const Case& c : {Case{10, 0, 1, 1.0, 9}, Case{10, 0, 1, 0.95, 9}, Case{10, 0, 1, 0.0, 0},
                        Case{10, 0, 1, 0.45, 4}, Case{10, 5, 5, 5, 0}, Case{10, 0, 1, -3, 0},
                        Case{10000, 0, 1, 1.0, 9999}})
    EXPECT_EQ(PhaseBin(c.bins, c.min, c.max, c.x), c.bin) << c.x;
}

TEST(PhaseDistribution, ListsTheBinsWhoseCountsDiffer) {
  TPhaseViewState s;
  // Bin 0: two up; bin 5: one up one down (not listed); bin 9: the maximum
  // and one more down.
  s.FPhasePoints.Add(0.0, 1, kUp);
  s.FPhasePoints.Add(0.05, 2, kUp);
  s.FPhasePoints.Add(0.55, 3, kUp);
  s.FPhasePoints.Add(0.56, 4, kDown);
  s.FPhasePoints.Add(0.95, 5, kDown);
  s.FPhasePoints.Add(1.0, 6, kDown);
  s.FPhasePoints.Add(0.3, 7, 0);  // untagged: counted nowhere
  Extent(s);
  TPhaseViewOptions o;
  o.Distribution = true;
  o.PhaseMode = false;
  QImage image(kBox.Right, kBox.Bottom, QImage::Format_RGB32);
  std::vector<std::string> table;
  {
    platform::TCanvas canvas(&image);
    PaintPhaseSpaceView(canvas, kBox, s, o, &table);
  }
  EXPECT_EQ(table, (std::vector<std::string>{"XMin  XMax  Plus  Minus  %Plus",
                                             "0.0  0.1  2  0  100.0%", "0.9  1.0  0  2  0.0%"}));
  // A bar stands in bin 0 (red, left half) and none in bin 5.
  const TRect plot = PhaseViewPlot(kBox);
  const int bin_width = (plot.Right - 5) / 10;
  EXPECT_NE(platform::FromQColor(QColor(image.pixel(5 + bin_width / 4, plot.Bottom - 3))),
            platform::clWhite);
  EXPECT_EQ(
      platform::FromQColor(QColor(image.pixel(5 + bin_width * 5 + bin_width / 2, plot.Bottom - 3))),
      platform::clWhite);
  // Many bins, each point in its own: six rows, no bin past the tables.
  o.Bins = 10000;
  platform::TCanvas canvas(&image);
  PaintPhaseSpaceView(canvas, kBox, s, o, &table);
  EXPECT_EQ(table.size(), 7u);
  // One X for every point: all in bin 0.
  TPhaseViewState one;
  for (int i = 0; i < 4; ++i) one.FPhasePoints.Add(2, i, kUp);
  Extent(one);
  o.Bins = 10;
  PaintPhaseSpaceView(canvas, kBox, one, o, &table);
  ASSERT_EQ(table.size(), 2u);
  EXPECT_EQ(table[1], "2.0  2.0  4  0  100.0%");
}

TEST(PhaseSelection, TheLeftButtonDrawsTheBoxAndTheRightOneMovesIt) {
  TPhaseViewState s;
  for (int i = 0; i <= 10; ++i) s.FPhasePoints.Add(i, 10 * i, 0);
  Extent(s);
  const TRect plot = PhaseViewPlot(kBox);
  // Moving without a box does nothing.
  EXPECT_FALSE(PhaseViewMouseMove(s, kBox, Qt::LeftButton, 100, 100));
  PhaseViewMouseDown(s, kBox, Qt::RightButton, plot.Left, plot.Bottom);
  EXPECT_EQ(s.FSelX1, 1e10);
  PhaseViewMouseDown(s, kBox, Qt::LeftButton, plot.Left, plot.Bottom);
  EXPECT_DOUBLE_EQ(s.FSelX1, 0);
  EXPECT_DOUBLE_EQ(s.FSelY1, 0);
  EXPECT_TRUE(PhaseViewMouseMove(s, kBox, Qt::LeftButton, (plot.Left + plot.Right) / 2,
                                 (plot.Top + plot.Bottom) / 2));
  const double width = s.FSelX2 - s.FSelX1, height = s.FSelY2 - s.FSelY1;
  EXPECT_NEAR(width, 5, 0.05);
  EXPECT_NEAR(height, 50, 0.5);
  // A right drag centres the box on the mouse, its size kept.
  EXPECT_TRUE(PhaseViewMouseMove(s, kBox, Qt::RightButton, plot.Right, plot.Top));
  EXPECT_DOUBLE_EQ(s.FSelX2 - s.FSelX1, width);
  EXPECT_DOUBLE_EQ(s.FSelY2 - s.FSelY1, height);
  EXPECT_NEAR((s.FSelX1 + s.FSelX2) / 2, 10, 1e-9);
  EXPECT_NEAR((s.FSelY1 + s.FSelY2) / 2, 100, 1e-9);
  EXPECT_FALSE(PhaseViewMouseMove(s, kBox, Qt::NoButton, 10, 10));
}

TEST(PhaseView, FewPointsOrAnEmptyRangeLeaveTheViewWhite) {
  QImage image(kBox.Right, kBox.Bottom, QImage::Format_RGB32);
  TPhaseViewOptions o;
  // XMin/XMax excluded every point: the inverted start extent.
  TPhaseViewState none;
  {
    platform::TCanvas canvas(&image);
    PaintPhaseSpaceView(canvas, kBox, none, o, nullptr);
  }
  EXPECT_TRUE(AllWhite(image));
  TPhaseViewState two;
  two.FPhasePoints.Add(1, 1, 0);
  two.FPhasePoints.Add(2, 2, 0);
  Extent(two);
  {
    platform::TCanvas canvas(&image);
    PaintPhaseSpaceView(canvas, kBox, two, o, nullptr);
  }
  EXPECT_TRUE(AllWhite(image));
  // One X value: the box has no area and no pale fill shows.
  TPhaseViewState flat;
  for (int i = 0; i < 5; ++i) flat.FPhasePoints.Add(3, i, 0);
  Extent(flat);
  flat.FSelX1 = 3;
  flat.FSelX2 = 3;
  flat.FSelY1 = 0;
  flat.FSelY2 = 4;
  o.Trajectory = false;
  {
    platform::TCanvas canvas(&image);
    PaintPhaseSpaceView(canvas, kBox, flat, o, nullptr);
  }
  bool pale = false;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (platform::FromQColor(QColor(image.pixel(x, y))) == 0xA3FFFF) pale = true;
  EXPECT_FALSE(pale);
}

}  // namespace
}  // namespace pendrel
