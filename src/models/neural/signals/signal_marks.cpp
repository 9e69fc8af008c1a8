/*
 * Places the buy and sell pictures, their labels and the frames of losing trades on a canvas.
 * DrawTransactions turns each transaction's moment and line value into a pixel position and hands
 * it to DrawLossBox and DrawTradeMark. Those two and the label routine take the top of a sell mark
 * from SellTop, so picture, frame and label stay aligned even at the upper edge. The pictures come
 * through TradeMarkImages.
 */
#include "models/neural/signals/signal_marks.h"

#include <QImage>
#include <algorithm>
#include <array>

#include "foundation/math/angle_math.h"
#include "foundation/program/main_window_controls.h"
#include "models/neural/signals/signal_texts.h"
#include "models/neural/signals/trade_simulation.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

constexpr int kBuy = -1, kSell = 1;

// The top of a sell mark: 12 rows above its point, never above row 0.
int SellTop(int y) {
  // For y = 30 the mark covers rows 18 to 29; for y = 5 it is held at row 0 and reaches down past
  // its point to row 11.
  return std::max(0, y - kTradeMarkHeight);
}

// Row r of a triangle covers the columns tip - half .. tip + half.
QImage Triangle(platform::TColor color, bool pointing_up, int tip_column, int widest_half) {
  QImage image(kTradeMarkWidth, kTradeMarkHeight, QImage::Format_ARGB32);
  // A new QImage has undefined pixels, so it is cleared first; the transparent part lets the chart
  // show around the triangle.
  image.fill(Qt::transparent);
  const QRgb pixel = platform::ToQColor(color).rgba();
  for (int r = 0; r < kTradeMarkHeight; ++r) {
    const int from_tip = pointing_up ? r : kTradeMarkHeight - 1 - r;
    // Integer division steps the width. With a widest half of 4, row 5 from the tip gives 5 * 4 /
    // 11 = 1, three columns, and row 11 gives 4, all nine.
    const int half = from_tip * widest_half / (kTradeMarkHeight - 1);
    for (int c = std::max(0, tip_column - half);
         c <= std::min(kTradeMarkWidth - 1, tip_column + half); ++c)
      image.setPixel(c, r, pixel);
  }
  return image;
}

// The stand-in pair: the buy tip at column 4 of row 0, which its offset puts
// on (x, y); the sell tip at column 5 of the last row, on (x, y - 1).
class DrawnMarks : public TImageListRef {
 public:
  DrawnMarks()
      : images_{Triangle(kBuyTextColor, true, 4, 4), Triangle(kSellTextColor, false, 5, 3)} {}
  std::int32_t Count() const override { return static_cast<std::int32_t>(images_.size()); }
  void Draw(platform::TCanvas& canvas, int x, int y, std::int32_t index) const override {
    if (index >= 0 && index < Count()) canvas.Draw(x, y, images_[static_cast<std::size_t>(index)]);
  }

 private:
  std::array<QImage, 2> images_;
};

}  // namespace

const TImageListRef& TradeMarkImages() {
  // Looked up at each call and not cached, so a list registered later replaces the drawn pair from
  // then on.
  if (const TImageListRef* registered = MainControls().ImageList_Buy_Sell_Main) return *registered;
  // Built at the first call that needs it and kept until the program ends, which keeps the
  // returned reference valid.
  static const DrawnMarks drawn;
  return drawn;
}

void DrawTradeMark(platform::TCanvas& canvas, int x, int y, std::int32_t signal) {
  if (signal == kBuy) TradeMarkImages().Draw(canvas, x - 4, y, 0);
  if (signal == kSell) TradeMarkImages().Draw(canvas, x - 5, SellTop(y), 1);
}

void DrawTradeMarkWithLabel(platform::TCanvas& canvas, int x, int y, std::int32_t signal,
                            const TRect& rect, const std::string& label) {
  DrawTradeMark(canvas, x, y, signal);
  const platform::TFontSpec font = canvas.font;
  const platform::TBrush brush = canvas.brush;
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.bold = true;
  canvas.font.color = signal == kBuy ? kBuyTextColor : kSellTextColor;
  canvas.brush.style = platform::BrushStyle::Clear;
  const int width = canvas.TextWidth(label);
  const int height = canvas.TextHeight(label);
  // A sell label sits on top of its mark: with y = 50 and a label 14 high, the mark starts at 38
  // and the label at 24.
  int top = signal == kBuy ? y : SellTop(y) - height;
  // The top of the rectangle wins over its bottom when the label is taller.
  top = std::max(rect.Top, std::min(top, rect.Bottom - height));
  canvas.TextOut(x - 4 - width, top, label);
  canvas.font = font;
  canvas.brush = brush;
}

void DrawLossBox(platform::TCanvas& canvas, int x, int y, std::int32_t signal) {
  // Leaves before the pen and brush are touched, so there is nothing to restore.
  if (signal != kBuy && signal != kSell) return;
  const platform::TPen pen = canvas.pen;
  const platform::TBrush brush = canvas.brush;
  canvas.pen = platform::TPen{};
  canvas.brush.style = platform::BrushStyle::Clear;
  const int top = signal == kBuy ? y : SellTop(y);
  canvas.Rectangle(x - 6, top, x + 6, top + kTradeMarkHeight);
  canvas.pen = pen;
  canvas.brush = brush;
}

void DrawTransactions(const TBSS& bss, platform::TCanvas& canvas, const TRect& rect,
                      std::int32_t first, std::int32_t last) {
  const double from = bss.MomentOf(first), to = bss.MomentOf(last);
  if (IsMissing(from) || IsMissing(to)) return;
  for (const TTransaction& t : bss.Transactions) {
    const double moment = bss.MomentOf(t.Index);
    if (IsMissing(moment) || IsMissing(t.LineValue)) continue;
    const int x = ValueToPixel(rect.Left, rect.Right, from, to, moment);
    // Bottom is passed before top because pixel rows grow downwards: a line value of 0 lands on
    // the bottom edge and 1 on the top edge.
    const int y = ValueToPixel(rect.Bottom, rect.Top, 0, 1, t.LineValue);
    // The mark is painted after its frame, so the frame cannot cover it.
    if (TransactionResult(t) == -1) DrawLossBox(canvas, x, y, t.Signal);
    DrawTradeMark(canvas, x, y, t.Signal);
  }
}

}  // namespace pendrel
