#include "figures/line_drawing.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/test_images.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

using test::At;
using test::White;

constexpr std::uint32_t kWhite = 0xFFFFFF, kRed = 0x0000FF, kYellow = 0x00FFFF;
const TLineStyle kRedLine{static_cast<std::int32_t>(kRed), 0xFFFFFF, 0, 1};

struct TextSeen {
  int x, y;
  std::string text;
};

// A white picture with its canvas, recording every text drawn.
class Picture {
 public:
  Picture(int w, int h) : image(White(w, h)), canvas(std::make_unique<platform::TCanvas>(&image)) {
    canvas->OnTextOut = [this](int x, int y, std::string_view text, const platform::TFontSpec&) {
      texts.push_back({x, y, std::string(text)});
    };
  }
  QImage& Done() {
    canvas.reset();
    return image;
  }
  int Count(std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == colour;
    return n;
  }
  QImage image;
  std::unique_ptr<platform::TCanvas> canvas;
  std::vector<TextSeen> texts;
};

TEST(LineDrawing, ProlongedLineModes) {
  const TRect clip{10, 10, 90, 60};
  {
    // Mode 3: the segment only, the label centred on the second point.
    Picture p(100, 70);
    const int w = p.canvas->TextWidth("L"), h = p.canvas->TextHeight("L");
    DrawProlongedLine(*p.canvas, clip, kRedLine, 20, 30, 40, 30, 3, "L");
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].x, 40 - w / 2);
    EXPECT_EQ(p.texts[0].y, 30 - h / 2);
    QImage& img = p.Done();
    EXPECT_EQ(At(img, 25, 30), kRed);
    EXPECT_EQ(At(img, 15, 30), kWhite);
    EXPECT_EQ(At(img, 60, 30), kWhite);
  }
  {
    // Mode 1: the ray runs on from the first point; the label sits where it
    // leaves the rectangle.
    Picture p(100, 70);
    const int w = p.canvas->TextWidth("R"), h = p.canvas->TextHeight("R");
    DrawProlongedLine(*p.canvas, clip, kRedLine, 20, 30, 40, 30, 1, "R");
    ASSERT_EQ(p.texts.size(), 1u);
    EXPECT_EQ(p.texts[0].x, 90 - w / 2);
    EXPECT_EQ(p.texts[0].y, 30 - h / 2);
    QImage& img = p.Done();
    EXPECT_EQ(At(img, 15, 30), kWhite);
    EXPECT_EQ(At(img, 85, 30), kRed);
  }
  {
    // Mode 0 runs both ways; a mode above 5 draws nothing.
    Picture p(100, 70);
    DrawProlongedLine(*p.canvas, clip, kRedLine, 20, 30, 40, 30, 0, "");
    DrawProlongedLine(*p.canvas, clip, kRedLine, 20, 50, 40, 50, 6, "x");
    EXPECT_TRUE(p.texts.empty());
    QImage& img = p.Done();
    EXPECT_EQ(At(img, 12, 30), kRed);
    EXPECT_EQ(At(img, 85, 30), kRed);
    EXPECT_EQ(At(img, 5, 30), kWhite);
    EXPECT_EQ(At(img, 30, 50), kWhite);
  }
  {
    // Far ends of a steep short segment stay in 64 bits until clipped.
    Picture p(100, 70);
    DrawProlongedLine(*p.canvas, clip, kRedLine, 50, 30, 51, 3000000, 0, "");
    QImage& img = p.Done();
    EXPECT_EQ(At(img, 50, 20), kRed);
  }
}

TEST(LineDrawing, LabeledLineOutsideDrawsNothing) {
  Picture p(100, 70);
  EXPECT_FALSE(DrawLabeledLine(*p.canvas, {10, 10, 90, 60}, kRedLine, 0, 5, 8, 65, "x"));
  EXPECT_TRUE(p.texts.empty());
  EXPECT_EQ(p.Count(kRed), 0);
}

TEST(LineDrawing, LineAcrossRect) {
  const TRect clip{90, 60, 10, 10};  // corners in either order
  Picture p(100, 70);
  EXPECT_TRUE(DrawLineAcrossRect(*p.canvas, clip, kRedLine, 40, 30, 50, 30));
  EXPECT_TRUE(DrawLineAcrossRect(*p.canvas, clip, kRedLine, 70, 20, 70, 22));
  // The canvas style is put back.
  EXPECT_EQ(p.canvas->pen.color, platform::clBlack);
  QImage& img = p.Done();
  EXPECT_EQ(At(img, 10, 30), kRed);
  EXPECT_EQ(At(img, 89, 30), kRed);
  EXPECT_EQ(At(img, 9, 30), kWhite);
  EXPECT_EQ(At(img, 70, 10), kRed);
  EXPECT_EQ(At(img, 70, 59), kRed);
  EXPECT_EQ(At(img, 70, 62), kWhite);
}

TEST(LineDrawing, AnchorMarks) {
  {
    // r = 1: the outline from x - 1 to x + 1, nothing tinted.
    Picture p(20, 20);
    DrawAnchorMark(*p.canvas, {0, 0, 20, 20}, 10, 10, 1, static_cast<std::int32_t>(kRed), 1, false,
                   true);
    QImage& img = p.Done();
    EXPECT_EQ(At(img, 9, 9), kRed);
    EXPECT_EQ(At(img, 11, 11), kRed);
    EXPECT_EQ(At(img, 10, 10), kWhite);
    EXPECT_EQ(At(img, 12, 10), kWhite);
  }
  {
    // r = 3: the interior is white AND yellow; a black pixel stays black.
    Picture p(20, 20);
    p.canvas->SetPixel(10, 10, platform::clBlack);
    p.canvas->pen.width = 3;
    DrawAnchorMark(*p.canvas, {0, 0, 20, 20}, 10, 10, 3, static_cast<std::int32_t>(kRed), 1, false,
                   true);
    EXPECT_EQ(p.canvas->pen.width, 3);
    QImage& img = p.Done();
    EXPECT_EQ(At(img, 7, 10), kRed);
    EXPECT_EQ(At(img, 9, 9), kYellow);
    EXPECT_EQ(At(img, 10, 10), platform::clBlack);
    EXPECT_EQ(At(img, 14, 10), kWhite);
  }
  {
    // Outside the rectangle: nothing when only inside marks are drawn.
    Picture p(40, 20);
    DrawAnchorMark(*p.canvas, {0, 0, 20, 20}, 30, 10, 3, static_cast<std::int32_t>(kRed), 1, false,
                   true);
    EXPECT_EQ(p.Count(kRed), 0);
  }
  {
    // Clamped: y kept 2r inside the rectangle's height.
    Picture p(20, 40);
    DrawAnchorMark(*p.canvas, {0, 0, 20, 40}, 10, 1, 2, static_cast<std::int32_t>(kRed), 1, true,
                   true);
    QImage& img = p.Done();
    EXPECT_EQ(At(img, 8, 2), kRed);  // top edge of the mark around y = 4
    EXPECT_EQ(At(img, 8, 6), kRed);
  }
}

TEST(LineDrawing, Fills) {
  const TRect clip{10, 10, 90, 60};
  {
    Picture p(100, 70);
    // Reversed corners fill the spanned area, cut to the rectangle.
    FillClippedRect(*p.canvas, clip, 50, 80, 0, 40, static_cast<std::int32_t>(kYellow));
    EXPECT_EQ(p.canvas->brush.color, kYellow);
    QImage& img = p.Done();
    EXPECT_EQ(At(img, 10, 40), kYellow);
    EXPECT_EQ(At(img, 49, 59), kYellow);
    EXPECT_EQ(At(img, 9, 45), kWhite);
    EXPECT_EQ(At(img, 30, 62), kWhite);
    EXPECT_EQ(At(img, 51, 45), kWhite);
  }
  struct Case {
    int mode;
    int inside_x, outside_x;
  } cases[] = {{0, 12, -1}, {1, 85, 25}, {2, 12, 45}, {3, 35, 45},
               {4, 85, 35}, {5, 12, 35}, {9, 35, 45}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Picture p(100, 70);
    FillProlongedBand(*p.canvas, clip, 30, 20, 40, 30, static_cast<std::int32_t>(kYellow), c.mode);
    QImage& img = p.Done();
    EXPECT_EQ(At(img, c.inside_x, 25), kYellow);
    if (c.outside_x >= 0) {
      EXPECT_EQ(At(img, c.outside_x, 25), kWhite);
    }
    EXPECT_EQ(At(img, c.inside_x, 35), kWhite);
  }
  Picture flat(100, 70);
  FillProlongedBand(*flat.canvas, clip, 30, 20, 40, 20, static_cast<std::int32_t>(kYellow), 3);
  EXPECT_EQ(flat.Count(kYellow), 0);
}

TEST(LineDrawing, ArrowAndScaledCurve) {
  const TRect clip{0, 0, 100, 100};
  {
    Picture p(100, 100);
    EXPECT_TRUE(DrawArrowLine(*p.canvas, clip, kRedLine, 10, 50, 60, 50));
    EXPECT_FALSE(DrawArrowLine(*p.canvas, clip, kRedLine, 110, 50, 160, 50));
    QImage& img = p.Done();
    EXPECT_EQ(At(img, 30, 50), kRed);
    // A barb leaves the shaft near its head.
    bool barb = false;
    for (int y = 40; y < 50; ++y) barb |= At(img, 54, y) == kRed || At(img, 55, y) == kRed;
    EXPECT_TRUE(barb);
  }
  {
    // Square-root scale from value 0 at the bottom to 100 at the top: half
    // way across, v = 50 lies at sqrt(0.5) of the height.
    Picture p(100, 100);
    DrawScaledCurve(*p.canvas, clip, kRedLine, 0, 100, 100, 0, 0, 100, 2, false);
    QImage& img = p.Done();
    const int expected_y = 100 - static_cast<int>(std::lround(100 * std::sqrt(0.5)));
    bool found = false;
    for (int y = expected_y - 1; y <= expected_y + 1; ++y) found |= At(img, 50, y) == kRed;
    EXPECT_TRUE(found);
    EXPECT_NE(At(img, 50, 50), kRed);
  }
  {
    // Square roots of negative values are skipped, the rest drawn.
    Picture p(100, 100);
    DrawScaledCurve(*p.canvas, clip, kRedLine, 0, 50, 100, 50, -50, 50, 2, false);
    QImage& img = p.Done();
    EXPECT_NE(At(img, 25, 50), kRed);
    EXPECT_EQ(At(img, 75, 50), kRed);
  }
}

TEST(LineDrawing, Labels) {
  const TRect clip{10, 10, 90, 60};
  Picture p(100, 70);
  DrawLeftLabel(*p.canvas, clip, 20, static_cast<std::int32_t>(kRed), "  abc ");
  DrawLeftLabel(*p.canvas, clip, 61, static_cast<std::int32_t>(kRed), "below");
  DrawAlignedLabel(*p.canvas, clip, 40, 30, 0, "xy", 3);
  const int w = p.canvas->TextWidth(" z");
  DrawAlignedLabel(*p.canvas, clip, 40, 30, 0, " z", 4);
  ASSERT_EQ(p.texts.size(), 3u);
  EXPECT_EQ(p.texts[0].text, "abc");
  EXPECT_EQ(p.texts[0].x, 10);
  EXPECT_EQ(p.texts[0].y, 21);
  EXPECT_EQ(p.texts[1].x, 41);
  EXPECT_EQ(p.texts[2].x, 90 - w - 1);
  EXPECT_EQ(p.texts[2].text, "z");
  EXPECT_EQ(p.canvas->font.name, "Arial");
  EXPECT_EQ(p.canvas->font.size, 8);

  DrawVerticalText(*p.canvas, clip, 50, 0, "v", "Arial", 3);
  EXPECT_EQ(p.texts.size(), 3u);
  p.canvas->font.size = 11;
  DrawVerticalText(*p.canvas, clip, 50, 0, "v", "Arial", 12);
  ASSERT_EQ(p.texts.size(), 4u);
  EXPECT_LT(p.texts[3].x, 50);
  EXPECT_EQ(p.texts[3].y, 60);
  EXPECT_EQ(p.canvas->font.size, 11);
  EXPECT_EQ(p.canvas->font.angle, 0);
}

TEST(LineDrawing, CanvasStyle) {
  Picture p(10, 10);
  ApplyLineStyle({0x123456, 0x654321, 3, 4}, *p.canvas);
  EXPECT_EQ(SaveCanvasStyle(*p.canvas), (TLineStyle{0x123456, 0x654321, 3, 4}));
  ApplyLineStyle({0, 0, 77, 1}, *p.canvas);
  EXPECT_EQ(p.canvas->pen.style, platform::PenStyle::Solid);
}

}  // namespace
}  // namespace pendrel
