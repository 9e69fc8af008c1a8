// The buy and sell marks: where each triangle lands (its base held inside
// the bounds), its colours, the frame and the close of its bar as label.
#include "price/chart/trade_marks.h"

#include <QImage>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

// A white image with a canvas drawing on it, which keeps the last text written so that an empty
// label means no text was drawn. The canvas holds a pointer to the image and the callback holds
// this object's address, so a Picture must stay where it was built.
struct Picture {
  QImage image{100, 100, QImage::Format_RGB32};
  std::unique_ptr<platform::TCanvas> canvas;
  std::string label;
  Picture() {
    image.fill(Qt::white);
    canvas = std::make_unique<platform::TCanvas>(&image);
    canvas->OnTextOut = [this](int, int, std::string_view text, const platform::TFontSpec&) {
      label = std::string(text);
    };
  }
  // The mask drops the alpha byte, so a pixel compares equal to a plain RGB constant.
  QRgb At(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
};

constexpr QRgb kGreen = 0x00FF00, kLightRed = 0xFF9185, kWhite = 0xFFFFFF, kBlack = 0;
const TRect kBounds{0, 0, 100, 100};

TEST(TradeMarks, BuyPointsUpAndSellDownInsideTheBounds) {
  // Both probes lie in the apex column. In the held cases they tell the two placements apart: a
  // buy at 5 moves its base to 15 and covers 0 to 15, so pixel 10 is filled; left at 5 it would be
  // white. A sell at 97 moves to 85 in the same way.
  struct Case {
    const char* name;
    bool buy;
    int y;
    int inside_y, outside_y;
    QRgb fill;
  } cases[] = {
      {"buy: base at y, apex 15 above", true, 60, 52, 62, kGreen},
      {"buy near the top: base held to top + size", true, 5, 10, 20, kGreen},
      {"sell: base at y, apex 15 below", false, 40, 48, 38, kLightRed},
      {"sell near the bottom: base held to bottom - size", false, 97, 90, 80, kLightRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Picture p;
    if (c.buy)
      DrawBuyTriangle(*p.canvas, 50, c.y, false, 0, nullptr, 15, kBounds);
    else
      DrawSellTriangle(*p.canvas, 50, c.y, false, 0, nullptr, 15, kBounds);
    EXPECT_EQ(p.At(50, c.inside_y), c.fill);
    EXPECT_EQ(p.At(50, c.outside_y), kWhite);
    EXPECT_TRUE(p.label.empty()) << "no history, no label";
    EXPECT_EQ(p.canvas->pen.color, platform::clBlack) << "the pen is given back";
  }
}

TEST(TradeMarks, FrameAndCloseLabel) {
  TTime_Set history(10, DayInCenturies);
  auto bar = std::make_unique<TSingle_Time_Set>();
  // Bar indexes start at 1, so index 1 below finds this close and index 2 lies beyond the history.
  bar->Fields[kClose] = 123.25;
  ASSERT_TRUE(history.AddBar(std::move(bar)));
  Picture p;
  // h = round(0.7 x 10) = 7: the triangle spans 43..57, 50..60 high.
  DrawBuyTriangle(*p.canvas, 50, 60, true, 1, &history, 10, kBounds);
  EXPECT_EQ(p.At(42, 49), kBlack) << "the frame 1 pixel outside";
  EXPECT_EQ(p.label, FloatToStrPoint(123.25));
  Picture q;
  // This triangle spans 43..57 and 40..50, so a frame would have its corner at (42, 39); without
  // one that pixel must not be black.
  DrawSellTriangle(*q.canvas, 50, 40, false, 2, &history, 10, kBounds);
  EXPECT_TRUE(q.label.empty()) << "a bar beyond the history has no label";
  EXPECT_NE(q.At(42, 39), kBlack);
}

}  // namespace
}  // namespace pendrel
