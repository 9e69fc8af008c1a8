/*
 * Draws degree and zodiac axes on a small image and checks their labels through the canvas text
 * callback. A recorder keeps strings and fonts in drawing order, so label sequences are compared
 * directly; pixels are read just for a tick that has no text. Tick positions come back in canvas
 * pixels through an optional list.
 */
#include "foundation/drawing/degree_axes.h"

#include <QImage>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/chart/glyph_tables.h"
#include "foundation/lists/typed_lists.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

// One index describes one label in both texts and fonts. The callback captures this, so a Recorder
// must stay where it was built; img must precede canvas, which is constructed from its address.
struct Recorder {
  Recorder() : img(400, 400, QImage::Format_RGB32), canvas(&img) {
    img.fill(Qt::white);
    canvas.OnTextOut = [this](int, int, std::string_view t, const platform::TFontSpec& f) {
      texts.emplace_back(t);
      fonts.push_back(f);
    };
  }
  QImage img;
  platform::TCanvas canvas;
  std::vector<std::string> texts;
  std::vector<platform::TFontSpec> fonts;
};

TEST(DegreeAxes, LabelStep) {
  EXPECT_EQ(DegreeLabelStep(12, 0, 360, 30), 1);
  EXPECT_EQ(DegreeLabelStep(12, 0, 720, 30), 2);
  // 3600 holds 120 steps of 30, ten times the 12 allowed for a step of 1, yet 12 is expected
  // rather than 10.
  EXPECT_EQ(DegreeLabelStep(12, 0, 3600, 30), 12);
  EXPECT_EQ(DegreeLabelStep(12, 0, 10000, 30), 24);
}

TEST(DegreeAxes, FullCircleLabelsEverySignAndAriesTwice) {
  for (int side : {0, 1}) {
    SCOPED_TRACE(side);
    Recorder rec;
    TQoraIntegerList positions;
    DrawDegreeAxis(rec.canvas, TRect{0, 0, 360, 100}, "x", 0, 360, &positions, 0, side);
    ASSERT_EQ(positions.Count(), 13);
    EXPECT_EQ(positions.Get(0), 0);
    EXPECT_EQ(positions.Get(12), 360);
    ASSERT_EQ(rec.texts.size(), 13u);
    for (int k = 0; k < 13; ++k) {
      // k = 12 wraps to entry 1, so the label at 360 repeats the one at 0.
      const TGlyphStyle& sign = SignGlyphTable()[static_cast<std::size_t>(k % 12 + 1)];
      EXPECT_EQ(rec.texts[static_cast<std::size_t>(k)], sign.glyph) << k;
      EXPECT_EQ(rec.fonts[static_cast<std::size_t>(k)].color, sign.color) << k;
    }
    EXPECT_EQ(rec.canvas.font.color, platform::clBlack);
  }
  Recorder alt;
  DrawDegreeAxis(alt.canvas, TRect{0, 0, 360, 100}, "", 0, 30, nullptr, 1, 0);
  EXPECT_EQ(alt.texts.front(), AltSignGlyphs()[1]);
}

TEST(DegreeAxes, SmallSpansFallBackToTheValueAxis) {
  Recorder tiny;
  // No multiple of 10 lies between 101 and 102, so the labels are plain values ending in a degree
  // sign.
  DrawDegreeAxis(tiny.canvas, TRect{0, 0, 300, 100}, "", 101, 102, nullptr, 0, 0);
  ASSERT_FALSE(tiny.texts.empty());
  for (const std::string& t : tiny.texts) EXPECT_EQ(t.back(), '\xB0') << t;
  Recorder ten;
  DrawDegreeAxis(ten.canvas, TRect{0, 0, 300, 100}, "", 100, 102, nullptr, 0, 0);
  EXPECT_TRUE(ten.texts.empty());  // the 10 degree tick at 100, no fallback
  EXPECT_EQ(platform::FromQColor(ten.img.pixelColor(0, 2)), platform::clBlack);
}

TEST(DegreeAxes, PositionAxisNumbersDegreesWithinTheSign) {
  Recorder rec;
  TQoraIntegerList positions;
  DrawPositionAxis(rec.canvas, TRect{0, 0, 100, 300}, 0, 50, &positions);
  ASSERT_EQ(positions.Count(), 2);
  // 50 degrees over 300 pixels is 6 per degree, measured up from the bottom: 30 lies at 300 - 180
  // = 120. Signs are written first, then tens, then fives, so 40 appears as 10.
  EXPECT_EQ(positions.Get(0), 300);
  EXPECT_EQ(positions.Get(1), 120);
  const std::vector<std::string> expected = {SignGlyphTable()[1].glyph,
                                             SignGlyphTable()[2].glyph,
                                             "10",
                                             "20",
                                             "10",
                                             "20",
                                             "5",
                                             "15",
                                             "25",
                                             "5",
                                             "15"};
  EXPECT_EQ(rec.texts, expected);

  Recorder degrees;
  // Without a sign boundary in range the labels are full longitudes, 45 before the single degrees.
  DrawPositionAxis(degrees.canvas, TRect{0, 0, 100, 300}, 41, 48, nullptr);
  EXPECT_EQ(degrees.texts,
            (std::vector<std::string>{"45", "41", "42", "43", "44", "46", "47", "48"}));
  Recorder small;
  DrawPositionAxis(small.canvas, TRect{0, 0, 100, 300}, 41.2, 41.8, nullptr);
  ASSERT_FALSE(small.texts.empty());
  EXPECT_EQ(small.texts.front().back(), '\xB0');
}

}  // namespace
}  // namespace pendrel
