/*
 * Checks the ticks, labels and marks of the axes mainly through the texts they write, not through
 * pixels. A Recorder supplies a white image and a canvas whose text hook collects the strings in
 * the order they are written. The functions that compute ticks or period marks are also called
 * directly, so their values can be checked without drawing.
 */
#include "foundation/drawing/value_axes.h"

#include <QImage>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/lists/pair_lists.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

using platform::TCanvas;

// The texts an axis hands the canvas.
struct Recorder {
  explicit Recorder(int w = 300, int h = 300) : img(w, h, QImage::Format_RGB32), canvas(&img) {
    img.fill(Qt::white);
    // The hook holds the address of this object. A copied Recorder would go on adding its texts to
    // the original.
    canvas.OnTextOut = [this](int, int, std::string_view t, const platform::TFontSpec&) {
      texts.emplace_back(t);
    };
  }
  // Has to stay above the canvas: members are built in the order of declaration, and the canvas is
  // given the address of this image.
  QImage img;
  TCanvas canvas;
  std::vector<std::string> texts;
};

TEST(ValueAxes, TickSteps) {
  struct Case {
    double min, max;
    std::vector<double> ticks;
  };
  // The maximum never becomes a tick, even when a step lands on it: 0..2 in steps of 0.5 ends at
  // 1.5, and -20..20 ends at 10.
  const std::vector<Case> cases = {
      {0, 2, {0, 0.5, 1, 1.5}},
      {0, 0.5, {0, 0.1, 0.2, 0.30000000000000004, 0.4}},
      {0, 10, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
      {3, 3.5, {3, 3.1, 3.2, 3.3, 3.4}},
      {-20, 20, {-20, -10, 0, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    const TAxisTicks t = AxisTicks(c.min, c.max);
    ASSERT_TRUE(t.found);
    ASSERT_EQ(t.values.size(), c.ticks.size());
    for (std::size_t i = 0; i < t.values.size(); ++i) EXPECT_NEAR(t.values[i], c.ticks[i], 1e-12);
  }
  EXPECT_FALSE(AxisTicks(5, 5).found);
  EXPECT_FALSE(AxisTicks(5, 1).found);
}

TEST(ValueAxes, ValueAxisScalesLargeValues) {
  struct Case {
    double min, max;
    std::string units;
    std::vector<std::string> texts;
  };
  // Without units, large values are scaled and each label carries the letter, zero included; with
  // units the plain number is written. Between the maxima 5e8 and 6e8 the letter changes from M to
  // B.
  const std::vector<Case> cases = {
      {0, 2000000, "", {"0 M", "0.5 M", "1 M", "1.5 M"}},
      {0, 2000000, "$", {"0$", "500000$", "1e+06$", "1.5e+06$"}},
      {0, 5e8, "", {"0 M", "100 M", "200 M", "300 M", "400 M"}},
      {0, 6e8, "", {"0 B", "0.1 B", "0.2 B", "0.3 B", "0.4 B", "0.5 B"}},
      {0, 60000, "", {"0 K", "10 K", "20 K", "30 K", "40 K", "50 K"}},
      {4, 4, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    // The side may move the labels but must not change their text or order.
    for (std::uint8_t side : {0, 1}) {
      Recorder rec;
      DrawValueAxis(rec.canvas, TRect{0, 0, 60, 300}, side, c.min, c.max, c.units);
      EXPECT_EQ(rec.texts, c.texts);
    }
  }
}

TEST(ValueAxes, VerticalLabelsAndTheLineOfAnEmptyRange) {
  Recorder rec;
  DrawValueAxisVertical(rec.canvas, TRect{0, 0, 300, 60}, "", 0, 200000, 0);
  ASSERT_FALSE(rec.texts.empty());
  EXPECT_EQ(rec.texts.front(), "0");
  // This axis does not shorten with K, unlike the value axis above: 150000 appears in exponent
  // form.
  EXPECT_EQ(rec.texts.back(), "1.5e+05");
  Recorder flat;
  DrawValueAxisVertical(flat.canvas, TRect{0, 0, 300, 60}, "", 7, 7, 1);
  EXPECT_TRUE(flat.texts.empty());
  EXPECT_EQ(platform::FromQColor(flat.img.pixelColor(150, 60)),
            platform::clBlack);  // the axis line
}

TEST(ValueAxes, LabelAxisWritesEveryMarkInRange) {
  TQoraDoubleAndStringList marks;
  for (int i = 0; i < 30; ++i) marks.Add("m" + std::to_string(i), i, 0, 0, 0);
  marks.Add("past", 30, 0, 0, 0);  // Max itself is not drawn
  // Lies in the range but has a blank text, so it adds nothing to the 30 texts expected.
  marks.Add(" ", 5, 0, 0, 0);
  Recorder rec(400, 100);
  DrawLabelAxis(rec.canvas, TRect{0, 0, 400, 100}, marks, 0, 30);
  EXPECT_EQ(rec.texts.size(), 30u);
  EXPECT_EQ(rec.texts.front(), "m0");
}

TEST(ValueAxes, PeriodAxisMarks) {
  TQoraDoubleAndStringList marks;
  PeriodAxisMarks(0, "", 1, 36525, 0, 500, marks);
  ASSERT_EQ(marks.Count(), 25);
  const std::vector<std::string> texts = {"1d",  "10d", "7d",   "5d",   "15d", "20d",
                                          "30d", "50d", "100d", "200d", "1y"};
  // The texts are not in order of length, as 10d comes before 7d, so marks must not be taken as
  // sorted. From index 11 on they carry a blank text.
  for (std::int32_t i = 0; i < 25; ++i)
    EXPECT_EQ(marks.Get(i).Text, i < 11 ? texts[static_cast<std::size_t>(i)] : " ") << i;
  EXPECT_EQ(marks.Get(11).Value, PeriodAxisPos(0, 500, 10 * 365.24219879, 1, 36525));  // row 17

  PeriodAxisMarks(1, " bars", 1, 1000, 0, 300, marks);
  ASSERT_EQ(marks.Count(), 12);
  EXPECT_EQ(marks.Get(0).Text, "1 bars");
  EXPECT_EQ(marks.Get(10).Text, "500 bars");
  EXPECT_EQ(marks.Get(11).Text, " ");
  // The final mark sits at the right end of 0..300 without a text, which is why drawing the same
  // axis writes 11 texts and not 12.
  EXPECT_EQ(marks.Get(11).Value, 300);
  Recorder rec;
  DrawPeriodAxis(rec.canvas, TRect{0, 0, 300, 100}, 1, " bars", 1, 1000);
  EXPECT_EQ(rec.texts.size(), 11u);

  PeriodAxisMarks(0, "", 30, 200 * 365.24219879, 0, 300, marks);
  EXPECT_EQ(marks.Get(marks.Count() - 1).Text, "*");  // room left for the triangle marks
  // A lower bound of zero or below, an empty range and a reversed one give no marks. The list
  // still holds the marks of the call before, so a count of 0 also shows that it is emptied.
  for (auto [lo, hi] : {std::pair{0.0, 10.0}, {-1.0, 10.0}, {10.0, 10.0}, {10.0, 5.0}}) {
    PeriodAxisMarks(0, "", lo, hi, 0, 300, marks);
    EXPECT_EQ(marks.Count(), 0);
    Recorder none;
    DrawPeriodAxis(none.canvas, TRect{0, 0, 300, 100}, 0, "", lo, hi);
    EXPECT_TRUE(none.texts.empty());
  }
}

}  // namespace
}  // namespace pendrel
