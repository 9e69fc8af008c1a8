#pragma once
// A small offscreen chart for figure drawing tests: a white picture with a
// price panel on it, the texts the figures write, and their pixels read
// back as 0x00BBGGRR colours.
#include <QImage>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/test_images.h"
#include "figures/primitive.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"

namespace pendrel::test {

class FigureCanvas {
 public:
  static constexpr double kDay = DayInCenturies;

  // By default a 300 x 200 picture whose panel from (50, 20) to (250, 180)
  // shows prices 90 at its bottom to 130 at its top and days 0 to 20 across:
  // one day is 10 pixels, one price unit 4.
  FigureCanvas(int width = 300, int height = 200) : image_(White(width, height)) { Open(); }

  TRect panel{50, 20, 250, 180};
  double price_bottom = 90, price_top = 130;
  double axis_start = 0, axis_end = 20 * kDay;
  std::uint8_t axis_mode = 0;

  struct Seen {
    int x, y;
    std::string text;
  };
  std::vector<Seen> texts;

  void Draw(TPrimitive& f, std::uint8_t layer, bool show_anchors = false) {
    if (!canvas_) Open();
    f.Draw(*canvas_, panel, {panel.Left, panel.Bottom, panel.Right, panel.Bottom + 20},
           price_bottom, price_top, axis_start, axis_end, axis_mode, show_anchors, layer, 0);
  }
  // The three passes of a repaint, in the renderer's order.
  void DrawAllPasses(TPrimitive& f) {
    for (std::uint8_t layer : {0, 3, 1}) Draw(f, layer);
  }
  platform::TCanvas& Canvas() {
    if (!canvas_) Open();
    return *canvas_;
  }
  // Ends the painting and gives the picture.
  const QImage& Image() {
    canvas_.reset();
    return image_;
  }
  // A fresh white picture of the same size.
  void Clear() {
    canvas_.reset();
    image_.fill(Qt::white);
    texts.clear();
    Open();
  }

  std::uint32_t At(int x, int y) { return test::At(Image(), x, y); }
  int Count(std::uint32_t colour) {
    const QImage& img = Image();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += test::At(img, x, y) == colour;
    return n;
  }
  // Whether a pixel of the colour lies within `r` pixels of (x, y).
  bool Near(std::uint32_t colour, int x, int y, int r = 1) {
    const QImage& img = Image();
    for (int dy = -r; dy <= r; ++dy)
      for (int dx = -r; dx <= r; ++dx)
        if (img.rect().contains(x + dx, y + dy) && test::At(img, x + dx, y + dy) == colour)
          return true;
    return false;
  }
  // The pixels of the colour in column x.
  std::vector<int> RowsInColumn(std::uint32_t colour, int x) {
    const QImage& img = Image();
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y)
      if (test::At(img, x, y) == colour) rows.push_back(y);
    return rows;
  }
  const Seen* Text(std::string_view text) const {
    for (const Seen& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  }

  // Panel prices and times of a pixel point, for placing anchors by pixel.
  double TimeAt(double x) const {
    return axis_start + (x - panel.Left) * (axis_end - axis_start) / (panel.Right - panel.Left);
  }
  double PriceAt(double y) const {
    return price_bottom +
           (panel.Bottom - y) * (price_top - price_bottom) / (panel.Bottom - panel.Top);
  }

 private:
  void Open() {
    canvas_ = std::make_unique<platform::TCanvas>(&image_);
    canvas_->OnTextOut = [this](int x, int y, std::string_view text, const platform::TFontSpec&) {
      texts.push_back({x, y, std::string(text)});
    };
  }

  QImage image_;
  std::unique_ptr<platform::TCanvas> canvas_;
};

// A complete figure of the kind with its first anchors at the given pixel
// points of the chart.
inline TPrimitive FigureAt(const FigureCanvas& chart, int kind, std::uint8_t sub_kind,
                           std::initializer_list<std::pair<double, double>> pixels,
                           TTime_Set* owner = nullptr) {
  TPrimitive f(kind, chart.axis_mode, owner, sub_kind);
  int n = 1;
  for (const auto& [x, y] : pixels) {
    f.AnchorTime(n) = chart.TimeAt(x);
    f.AnchorPrice(n) = chart.PriceAt(y);
    ++n;
  }
  f.ClickProceessed = f.ClickCount;
  return f;
}

}  // namespace pendrel::test
