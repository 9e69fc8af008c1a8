#include "analysis/ui/intermarket/intermarket_projection.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr int kBars = 40;
constexpr int kFuture = 20;
constexpr std::uint32_t kBlue = 0xFF0000;
const TRect kPanel{0, 0, 400, 200};

// Daily bars with 20 future slots on the axis.
struct History {
  History() : main(1000, DayInCenturies) {
    const double first = DateToCenturies(2017, 1, 2, 0);
    for (int i = 0; i < kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] = 100 + i;
      EXPECT_TRUE(main.AddBar(std::move(bar)));
    }
    main.ComputeTimeRange();
    main.BuildTimeAxis(main.LastBarTime + kFuture * DayInCenturies);
  }
  TTime_Set main;
};

// An instrument of the ticks of bars first .. last rising by one a bar
// (or flat), calculated with the one candidate (lag, score).
std::unique_ptr<TSmallTickArray1> Instrument(const TTime_Set& main, int first, int last, int lag,
                                             double score, bool flat = false) {
  auto a = std::make_unique<TSmallTickArray1>();
  a->Name = "Gold";
  a->Color = kBlue;
  for (int b = first; b <= last; ++b) {
    a->Ticks.push_back({main.Bar(b)->Moment, flat ? 5.0 : 1.0 * b});
    a->Times.push_back(main.Bar(b)->Moment);
  }
  BuildBarMap(*a, main);
  a->LagLines = {"lag=" + std::to_string(lag) + "  " + std::to_string(main.Bar(first)->Moment) +
                 "  " + std::to_string(main.Bar(first + 5)->Moment) + "  1  6"};
  a->Candidates.Add(score, lag, 0);
  a->Selected = 0;
  a->Calculated = 1;
  return a;
}

TIntermarketView View(const TTime_Set& main, int mode, bool separate, bool with_scale) {
  TIntermarketView view;
  view.Main = &main;
  view.FirstSlot = 1;
  view.LastSlot = main.TimeAxis.Count() - 1;
  view.LeftMoment = main.TimeAxis.Get(1);
  view.RightMoment = main.TimeAxis.Get(view.LastSlot);
  view.PricePanel = kPanel;
  view.ChartMode = mode;
  view.SeparatePanel = separate;
  view.ChartWithScale = with_scale;
  return view;
}

struct Picture {
  Picture() : image(kPanel.Right + 1, kPanel.Bottom + 1, QImage::Format_RGB32) {
    image.fill(Qt::white);
  }
  int CountOf(std::uint32_t color) const {
    const QColor q(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                   static_cast<int>((color >> 16) & 0xFF));
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == q ? 1 : 0;
    return n;
  }
  // The topmost row of column x in the colour, -1 when none.
  int TopOf(int x, std::uint32_t color) const {
    const QColor q(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                   static_cast<int>((color >> 16) & 0xFF));
    for (int y = 0; y < image.height() - 1; ++y)
      if (image.pixelColor(x, y) == q) return y;
    return -1;
  }
  QImage image;
};

// The x of a time-axis slot, as the drawing maps it over kPanel.
int ValueToPixelForTest(const TIntermarketView& view, int slot) {
  if (view.ChartMode == 0)
    return ValueToPixel(kPanel.Left, kPanel.Right, view.LeftMoment, view.RightMoment,
                        view.Main->TimeAxis.Get(slot));
  return ValueToPixel(kPanel.Left, kPanel.Right, view.FirstSlot, view.LastSlot, slot);
}

struct Drawn {
  std::vector<std::string> texts;
  std::vector<std::string> labels;
};

Drawn Draw(Picture& picture, const TIntermarketView& view,
           const std::vector<TSmallTickArray1*>& instruments, const TRect& rect = kPanel) {
  Drawn drawn;
  platform::TCanvas canvas(&picture.image);
  canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
    drawn.texts.emplace_back(text);
  };
  DrawIntermarketProjection(canvas, rect, view, instruments,
                            [&](const TSmallTickArray1&, const std::string& text, std::uint32_t) {
                              drawn.labels.push_back(text);
                            });
  return drawn;
}

TEST(IntermarketProjection, NothingWithoutACheckedCalculatedInstrument) {
  History h;
  auto unchecked = Instrument(h.main, 1, kBars, 0, 0.8);
  unchecked->Shown = false;
  auto fresh = Instrument(h.main, 1, kBars, 0, 0.8);
  fresh->Calculated = 0;
  Picture picture;
  const Drawn drawn = Draw(picture, View(h.main, 1, true, false), {unchecked.get(), fresh.get()});
  EXPECT_EQ(picture.CountOf(0xFFFFFF), picture.image.width() * picture.image.height());
  EXPECT_TRUE(drawn.texts.empty());
  EXPECT_TRUE(drawn.labels.empty());
}

TEST(IntermarketProjection, StripsUpsideDownAndTheFuture) {
  History h;
  // Two strips of a separate panel, "Chart": each its own cell.
  auto up = Instrument(h.main, 1, kBars, 0, 0.8);
  auto down = Instrument(h.main, 1, kBars, 0, -0.8);
  Picture picture;
  const TIntermarketView view = View(h.main, 1, true, false);
  const Drawn drawn = Draw(picture, view, {up.get(), down.get()});
  EXPECT_EQ(up->CellRect, (TRect{0, 0, 400, 100}));
  EXPECT_EQ(down->CellRect, (TRect{0, 100, 400, 200}));
  EXPECT_EQ(drawn.labels, (std::vector<std::string>{"80%", "80%"}));
  EXPECT_EQ(drawn.texts, (std::vector<std::string>{"Gold : coinside (lag=0) ",
                                                   "Gold : coinside (lag=0) [inverted] "}));

  // Alone in the panel: the rising instrument starts low, the inverted one
  // high.
  const int early_x = ValueToPixelForTest(view, 5) + 1;
  Picture upright, inverted;
  Draw(upright, view, {up.get()});
  Draw(inverted, view, {down.get()});
  EXPECT_GE(upright.TopOf(early_x, kBlue), 170);
  EXPECT_LE(inverted.TopOf(early_x, kBlue), 30);

  // A leading instrument reaches lag bars past the last bar.
  auto leading = Instrument(h.main, 1, kBars, 6, 0.8);
  Picture future;
  Draw(future, view, {leading.get()});
  EXPECT_GE(future.TopOf(ValueToPixelForTest(view, kBars + 6) - 1, kBlue), 0);
  EXPECT_EQ(future.TopOf(ValueToPixelForTest(view, kBars + 7) + 1, kBlue), -1);
}

TEST(IntermarketProjection, ScaleStripsBandAndFlatValues) {
  History h;
  auto a = Instrument(h.main, 1, kBars, 0, 0.8);
  // Chart mode 0, "Chart+Scale": the line over the price panel, the strip
  // tinted with the correlation band and a date scale.
  Picture with_scale;
  const TRect strip{0, 150, 400, 200};
  const Drawn scaled = Draw(with_scale, View(h.main, 0, true, true), {a.get()}, strip);
  EXPECT_GT(with_scale.CountOf(kCorrelationBandColor), 0);
  EXPECT_GT(scaled.texts.size(), 1u);  // the name and the date labels
  EXPECT_LE(with_scale.TopOf(ValueToPixelForTest(View(h.main, 0, true, true), kBars) - 1, kBlue),
            12);

  // Chart mode 1: neither band nor date scale.
  Picture by_bar;
  const Drawn bars = Draw(by_bar, View(h.main, 1, true, true), {a.get()}, strip);
  EXPECT_EQ(by_bar.CountOf(kCorrelationBandColor), 0);
  EXPECT_EQ(bars.texts, (std::vector<std::string>{"Gold : coinside (lag=0) "}));

  // Equal values: no line, but the base line, label, name and square; the
  // tint spans the whole strip.
  auto flat = Instrument(h.main, 1, kBars, 0, 0.8, true);
  Picture level;
  const Drawn flat_drawn = Draw(level, View(h.main, 1, true, false), {flat.get()});
  EXPECT_EQ(flat_drawn.labels, (std::vector<std::string>{"80%"}));
  EXPECT_EQ(flat_drawn.texts, (std::vector<std::string>{"Gold : coinside (lag=0) "}));
  // The base line and the square only: nothing between them.
  EXPECT_GE(level.CountOf(kBlue), 400 + 100);
  int between = 0;
  for (int y = 12; y < 175; ++y)
    for (int x = 0; x <= 400; ++x) between += level.image.pixelColor(x, y) == QColor(0, 0, 255);
  EXPECT_EQ(between, 0);
}

}  // namespace
}  // namespace pendrel
