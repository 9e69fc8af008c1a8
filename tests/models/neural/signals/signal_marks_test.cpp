#include "models/neural/signals/signal_marks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/program/main_window_controls.h"
#include "models/neural/signals/signal_texts.h"
#include "platform/canvas.h"
#include "signals_fixture.h"
#include "test_images.h"

namespace pendrel {
namespace {

using test::At;
using test::White;

// An image list that records what it is asked to draw.
class RecordingImages : public TImageListRef {
 public:
  struct Call {
    int x, y;
    std::int32_t index;
    bool operator==(const Call&) const = default;
  };
  std::int32_t Count() const override { return 2; }
  void Draw(platform::TCanvas&, int x, int y, std::int32_t index) const override {
    calls.push_back({x, y, index});
  }
  mutable std::vector<Call> calls;
};

class SignalMarks : public test::SignalsTest {
 protected:
  // Transactions placed by hand: index, signal, line value, close, each
  // after the one before it.
  static void AddTransaction(TBSS& bss, std::int32_t index, std::int32_t signal, double value,
                             double close) {
    TTransaction& t = bss.Transactions.emplace_back();
    t.Index = index;
    t.Signal = signal;
    t.LineValue = value;
    t.Close = close;
    for (std::size_t k = 1; k < bss.Transactions.size(); ++k)
      bss.Transactions[k].Previous = &bss.Transactions[k - 1];
  }
  // A black pixel anywhere in the columns and rows given (both included).
  static bool AnyBlack(const QImage& img, int x1, int x2, int y1, int y2) {
    for (int x = x1; x <= x2; ++x)
      for (int y = y1; y <= y2; ++y)
        if (At(img, x, y) == platform::clBlack) return true;
    return false;
  }
};

TEST_F(SignalMarks, ThreeTradesOnAPicture) {
  auto bss = MakeBss(11);
  AddTransaction(*bss, 2, -1, 0.2, 10);  // no previous: undecided
  AddTransaction(*bss, 5, 1, 0.8, 12);   // above the buy: won
  AddTransaction(*bss, 8, -1, 0.3, 13);  // above the sell: lost
  QImage img = White(200, 100);
  {
    platform::TCanvas canvas(&img);
    canvas.pen.color = platform::clBlue;
    canvas.pen.width = 3;
    DrawTransactions(*bss, canvas, TRect{0, 0, 200, 100}, 0, 10);
    // The caller's pen survives the loss box.
    EXPECT_EQ(canvas.pen.color, platform::clBlue);
    EXPECT_EQ(canvas.pen.width, 3);
  }
  // x: index i of 0..10 at 20 i; y: 100 - 100 v.
  struct Mark {
    const char* name;
    int x, y;
    std::uint32_t color;
  };
  // The buy's tip lies on its point, the sell's just above it.
  for (const Mark& m : {Mark{"buy", 40, 80, kBuyTextColor}, Mark{"sell", 100, 19, kSellTextColor},
                        Mark{"losing buy", 160, 70, kBuyTextColor}}) {
    SCOPED_TRACE(m.name);
    EXPECT_EQ(At(img, m.x, m.y), m.color);
  }
  // The buy mark hangs below its point; the sell stands above.
  EXPECT_EQ(At(img, 40, 91), kBuyTextColor);
  EXPECT_EQ(At(img, 40, 79), platform::clWhite);
  EXPECT_EQ(At(img, 100, 8), kSellTextColor);
  EXPECT_EQ(At(img, 100, 20), platform::clWhite);
  // One loss box, columns 154..165 and rows 70..81, around the last mark.
  EXPECT_EQ(At(img, 154, 70), platform::clBlack);
  EXPECT_EQ(At(img, 165, 70), platform::clBlack);
  EXPECT_EQ(At(img, 154, 81), platform::clBlack);
  EXPECT_EQ(At(img, 165, 81), platform::clBlack);
  EXPECT_EQ(At(img, 166, 70), platform::clWhite);
  EXPECT_EQ(At(img, 160, 82), platform::clWhite);
  EXPECT_FALSE(AnyBlack(img, 0, 150, 0, 99));
}

TEST_F(SignalMarks, TheMainWindowsImagesAtTheirOffsets) {
  RecordingImages images;
  MainControls().ImageList_Buy_Sell_Main = &images;
  EXPECT_EQ(&TradeMarkImages(), &images);
  QImage img = White(50, 50);
  platform::TCanvas canvas(&img);
  DrawTradeMark(canvas, 20, 30, -1);
  DrawTradeMark(canvas, 20, 30, 1);
  DrawTradeMark(canvas, 20, 5, 1);  // the sell mark's top stays at row 0
  DrawTradeMark(canvas, 20, 30, 0);
  EXPECT_EQ(images.calls,
            (std::vector<RecordingImages::Call>{{16, 30, 0}, {15, 18, 1}, {15, 0, 1}}));
}

TEST_F(SignalMarks, LossBoxesOfBothSignals) {
  QImage img = White(60, 60);
  {
    platform::TCanvas canvas(&img);
    DrawLossBox(canvas, 20, 30, -1);  // rows 30..41
    DrawLossBox(canvas, 40, 5, 1);    // rows 0..11: not above the picture
    DrawLossBox(canvas, 10, 50, 0);
  }
  EXPECT_EQ(At(img, 14, 30), platform::clBlack);
  EXPECT_EQ(At(img, 25, 41), platform::clBlack);
  EXPECT_EQ(At(img, 26, 41), platform::clWhite);
  EXPECT_EQ(At(img, 14, 42), platform::clWhite);
  EXPECT_EQ(At(img, 34, 0), platform::clBlack);
  EXPECT_EQ(At(img, 45, 11), platform::clBlack);
  EXPECT_EQ(At(img, 40, 5), platform::clWhite);  // a frame, not a fill
  EXPECT_FALSE(AnyBlack(img, 0, 13, 43, 59));
}

TEST_F(SignalMarks, LabelsBesideTheirMarks) {
  QImage img = White(200, 100);
  platform::TCanvas canvas(&img);
  canvas.font.name = "DejaVu Sans";
  canvas.font.size = 11;
  canvas.font.color = platform::clBlue;
  struct Shown {
    int x, y;
    std::string text;
    platform::TFontSpec font;
  };
  std::vector<Shown> shown;
  canvas.OnTextOut = [&](int x, int y, std::string_view text, const platform::TFontSpec& font) {
    shown.push_back({x, y, std::string(text), font});
  };
  platform::TFontSpec label_font = canvas.font;
  label_font.name = "Arial";
  label_font.size = 8;
  label_font.bold = true;
  QImage scratch = White(10, 10);
  platform::TCanvas measure(&scratch);
  measure.font = label_font;
  const int w = measure.TextWidth("B1"), h = measure.TextHeight("B1");
  const TRect rect{0, 10, 200, 90};
  struct Case {
    const char* name;
    int x, y;
    std::int32_t signal;
    int top;
    std::uint32_t color;
  };
  const std::vector<Case> cases = {
      {"buy: level with the mark", 100, 40, -1, 40, kBuyTextColor},
      {"sell: above the mark", 100, 60, 1, 48 - h, kSellTextColor},
      {"sell near the top: kept in the rectangle", 100, 12, 1, 10, kSellTextColor},
      {"buy near the bottom: kept in the rectangle", 100, 85, -1, 90 - h, kBuyTextColor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    shown.clear();
    DrawTradeMarkWithLabel(canvas, c.x, c.y, c.signal, rect, "B1");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].x, c.x - 4 - w);
    EXPECT_EQ(shown[0].y, c.top);
    EXPECT_EQ(shown[0].font.name, "Arial");
    EXPECT_EQ(shown[0].font.size, 8);
    EXPECT_TRUE(shown[0].font.bold);
    EXPECT_EQ(shown[0].font.color, c.color);
    // The caller's font and brush come back.
    EXPECT_EQ(canvas.font.name, "DejaVu Sans");
    EXPECT_EQ(canvas.font.color, platform::clBlue);
    EXPECT_EQ(canvas.brush.style, platform::BrushStyle::Solid);
  }
}

}  // namespace
}  // namespace pendrel
