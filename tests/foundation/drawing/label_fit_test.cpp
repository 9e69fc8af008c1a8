#include "foundation/drawing/label_fit.h"

#include <QImage>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/drawing/value_axes.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

using platform::TCanvas;

TEST(LabelFit, TextBoxesOfLevelAndTurnedTexts) {
  QImage img(200, 200, QImage::Format_RGB32);
  TCanvas canvas(&img);
  canvas.font = platform::TFontSpec{"DejaVu Sans", -12};
  const int w = canvas.TextWidth("12345"), h = canvas.TextHeight("12345");
  EXPECT_EQ(TextBox(canvas, 10, 20, "12345"), (TRect{10, 20, 10 + w, 20 + h}));
  // Written upward: it rises from (x, y) and its cell lies to the right.
  canvas.font.angle = 900;
  const TRect up = TextBox(canvas, 50, 100, "12345");
  EXPECT_NEAR(up.Left, 50, 1);
  EXPECT_NEAR(up.Right, 50 + h, 1);
  EXPECT_NEAR(up.Top, 100 - w, 1);
  EXPECT_NEAR(up.Bottom, 100, 1);
}

TEST(LabelFit, ASpaceTakesOnlyBoxesInsideAndApart) {
  TLabelSpace space(TRect{0, 0, 100, 50}, 2);
  EXPECT_TRUE(space.Take({0, 0, 20, 10}));
  EXPECT_FALSE(space.Take({21, 0, 40, 10}));  // within the gap
  EXPECT_TRUE(space.Take({22, 0, 40, 10}));
  EXPECT_FALSE(space.Take({90, 0, 101, 10}));  // past the right edge
  EXPECT_FALSE(space.Take({5, 5, 15, 15}));    // over the first
  EXPECT_EQ(space.Taken().size(), 2u);
}

// A caption goes to the first corner that holds nothing, then along the
// edges; with every place drawn on, nowhere.
TEST(LabelFit, AClearSpotAvoidsWhatIsDrawn) {
  QImage img(200, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  TCanvas canvas(&img);
  const TRect area{0, 0, 200, 100};
  ASSERT_EQ(ClearSpot(canvas, area, 40, 10, platform::clWhite), (TPoint{2, 2}));
  canvas.pen = platform::TPen{platform::clRed, 1};
  canvas.MoveTo(0, 5);
  canvas.LineTo(60, 5);  // across the top-left corner
  EXPECT_EQ(ClearSpot(canvas, area, 40, 10, platform::clWhite), (TPoint{158, 2}));
  canvas.MoveTo(170, 0);
  canvas.LineTo(170, 100);  // the right-hand corners
  canvas.MoveTo(10, 95);
  canvas.LineTo(10, 60);  // the bottom-left one
  const auto spot = ClearSpot(canvas, area, 40, 10, platform::clWhite);
  ASSERT_TRUE(spot.has_value());
  EXPECT_EQ(spot->Y, 2);  // along the top, right of the line
  EXPECT_GT(spot->X, 60);
  EXPECT_LT(spot->X + 40, 170);
  for (int y = 0; y < 100; y += 3) {
    canvas.MoveTo(0, y);
    canvas.LineTo(200, y);
  }
  EXPECT_FALSE(ClearSpot(canvas, area, 40, 10, platform::clWhite).has_value());
  const TRect written = TextOutClear(canvas, area, "full", platform::clWhite);
  EXPECT_EQ(written.Left, 2);
  EXPECT_EQ(written.Top, 2);
  // Too small an area, and a canvas without pixels to read.
  EXPECT_FALSE(ClearSpot(canvas, TRect{0, 0, 30, 30}, 40, 10, platform::clWhite).has_value());
}

// The upright scale of a strip, from narrow to wide, short to tall, few
// ticks to many and short labels to long: every label whole inside the
// strip, none over another, in a line of 6 to 13 pixels (a font height of 7
// to 13 takes at most that line).
TEST(LabelFit, UprightScaleLabelsFitTheirStrip) {
  struct Case {
    int w, h;
    double min, max;
    std::string units;
  };
  const Case cases[] = {{400, 60, 0, 9, ""},        {120, 40, 0, 999, ""},
                        {900, 80, 10, 100, "d"},    {300, 40, 0.001, 0.0099, ""},
                        {1400, 200, 0, 200000, ""}, {200, 60, -20, 20, "%"},
                        {600, 45, 0, 36500, "d"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " " << c.min << ".." << c.max);
    QImage img(c.w + 40, c.h + 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    TCanvas canvas(&img);
    const TRect strip{20, 10, 20 + c.w, 10 + c.h};
    std::vector<TRect> boxes;
    std::vector<int> heights;
    canvas.OnTextOut = [&](int x, int y, std::string_view t, const platform::TFontSpec&) {
      boxes.push_back(TextBox(canvas, x, y, t));
      heights.push_back(canvas.TextHeight(t));
    };
    DrawValueAxisVertical(canvas, strip, c.units, c.min, c.max, 0);
    ASSERT_GE(boxes.size(), 2u);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      EXPECT_GE(boxes[i].Top, strip.Top) << i;
      EXPECT_LE(boxes[i].Bottom, strip.Bottom + 1) << i;
      EXPECT_GE(boxes[i].Left, strip.Left - heights[i]) << i;
      EXPECT_LE(boxes[i].Right, strip.Right + heights[i]) << i;
      EXPECT_GE(heights[i], 6);
      EXPECT_LE(heights[i], 13);
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        EXPECT_FALSE(BoxesOverlap(boxes[i], boxes[j])) << i << " and " << j;
    }
  }
}

}  // namespace
}  // namespace pendrel
