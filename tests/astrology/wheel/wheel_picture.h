#pragma once
// A wheel drawn on an offscreen picture: the canvas, a wheel state prepared
// the way the wheel entry points prepare it, and what the picture shows.
#include <QImage>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "astrology/wheel/wheel_layout.h"
#include "foundation/math/missing_value.h"
#include "platform/canvas.h"
#include "test_images.h"

namespace pendrel::test {

struct TDrawnText {
  int X = 0, Y = 0;
  std::string Text;
  platform::TFontSpec Font;
};

class TWheelPicture {
 public:
  explicit TWheelPicture(int size = 400) : image_(size, size, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    canvas_.emplace(&image_);
    canvas_->OnTextOut = [this](int x, int y, std::string_view text, const platform::TFontSpec& f) {
      texts_.push_back({x, y, std::string(text), f});
    };
    state_.Canvas = &*canvas_;
  }

  // The state as an entry point leaves it before the frame: device, radii,
  // projection, the wheel filling the picture, rotation, white background,
  // a black pen of width 1.
  void Prepare(const TWheelLayout& layout, const std::array<double, kChartObjectCount>& positions,
               std::uint16_t ascendant_flag = 1) {
    ApplyWheelLayout(state_, layout);
    SetHouseProjection(state_, positions, layout);
    FitWheelIntoRect(state_, {0, 0, image_.width(), image_.height()});
    SetWheelRotation(state_, ascendant_flag, positions[18]);
    state_.BackColor = platform::clWhite;
    canvas_->brush = {platform::clWhite, platform::BrushStyle::Solid};
    canvas_->pen = {};
  }

  TWheelPicture(const TWheelPicture&) = delete;
  TWheelPicture& operator=(const TWheelPicture&) = delete;

  TWheelState& State() { return state_; }
  const TWheelState& State() const { return state_; }
  platform::TCanvas& Canvas() { return *canvas_; }
  const QImage& Image() const { return image_; }
  const std::vector<TDrawnText>& Texts() const { return texts_; }
  TWheelCentre Centre() const { return WheelCentreOf(state_); }

  platform::TColor Pixel(int x, int y) const {
    return platform::FromQColor(QColor(image_.pixel(x, y)));
  }
  platform::TColor PixelAt(TPoint p) const { return Pixel(p.X, p.Y); }
  // A pixel of `color` within d pixels of p.
  bool ColorNear(TPoint p, platform::TColor color, int d = 1) const {
    for (int y = p.Y - d; y <= p.Y + d; ++y)
      for (int x = p.X - d; x <= p.X + d; ++x)
        if (image_.rect().contains(x, y) && Pixel(x, y) == color) return true;
    return false;
  }
  int CountColor(platform::TColor color) const {
    int n = 0;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x) n += Pixel(x, y) == color;
    return n;
  }
  bool AllWhite() const {
    return CountColor(platform::clWhite) == image_.width() * image_.height();
  }

 private:
  QImage image_;
  std::optional<platform::TCanvas> canvas_;
  TWheelState state_;
  std::vector<TDrawnText> texts_;
};

inline std::array<double, kChartObjectCount> NoPositions() {
  std::array<double, kChartObjectCount> p;
  p.fill(kMissing);
  return p;
}

// Positions with the house cusps every 30 degrees from `first`.
inline std::array<double, kChartObjectCount> EvenCuspPositions(double first) {
  std::array<double, kChartObjectCount> p = NoPositions();
  for (int h = 0; h < 12; ++h) p[static_cast<std::size_t>(18 + h)] = std::fmod(first + 30 * h, 360);
  return p;
}

}  // namespace pendrel::test
