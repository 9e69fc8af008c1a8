#pragma once
// A small chart canvas for drawing figures and reading back their pixels
// and texts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/test_images.h"
#include "figures/primitive.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "program_state.h"

namespace pendrel {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kLineRed = 0x0000FF;

// A 300 x 200 chart: the panel from (50, 20) to (250, 180) shows prices 90
// at its bottom to 130 at its top and days 0 to 20 across (1 day = 10 px,
// 1 price unit = 4 px).
class FigureDrawTest : public test::ProgramStateTest {
 protected:
  const TRect panel{50, 20, 250, 180};
  static constexpr double kDay = DayInCenturies;

  void Draw(TPrimitive& f, std::uint8_t layer = 1, bool show_anchors = false,
            std::uint8_t axis_mode = 0, double price_top = 130, double axis_end = 20 * kDay) {
    canvas_->OnTextOut = [this](int x, int y, std::string_view text, const platform::TFontSpec&) {
      texts_.push_back({x, y, std::string(text)});
    };
    f.Draw(*canvas_, panel, {50, 180, 250, 200}, 90, price_top, 0, axis_end, axis_mode,
           show_anchors, layer, 0);
  }
  QImage& Done() {
    canvas_.reset();
    return image_;
  }
  bool HasText(const std::string& text) const {
    for (const auto& t : texts_)
      if (t.text == text) return true;
    return false;
  }
  const std::string* TextStarting(const std::string& prefix) const {
    for (const auto& t : texts_)
      if (t.text.rfind(prefix, 0) == 0) return &t.text;
    return nullptr;
  }
  // The colour lies at (x, y) or at a pixel next to it: where rounding of
  // a slanted line may put it one pixel aside.
  bool Near(int x, int y, std::uint32_t colour, int reach = 1) const {
    for (int dy = -reach; dy <= reach; ++dy)
      for (int dx = -reach; dx <= reach; ++dx) {
        const int px = x + dx, py = y + dy;
        if (px >= 0 && py >= 0 && px < image_.width() && py < image_.height() &&
            test::At(image_, px, py) == colour)
          return true;
      }
    return false;
  }
  // A new white canvas, no texts seen.
  void Fresh() {
    Done();
    image_ = test::White(300, 200);
    canvas_ = std::make_unique<platform::TCanvas>(&image_);
    texts_.clear();
  }
  // Pixels drawn left of column `from` or right of column `to`.
  int DrawnOutsideColumns(int from, int to) const {
    int n = 0;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x)
        n += (x < from || x > to) && test::At(image_, x, y) != kWhite;
    return n;
  }
  int CountColour(std::uint32_t colour) {
    int n = 0;
    for (int y = 0; y < image_.height(); ++y)
      for (int x = 0; x < image_.width(); ++x) n += test::At(image_, x, y) == colour;
    return n;
  }
  static TPrimitive Line(int kind, double p1, double t1, double p2, double t2) {
    TPrimitive f(kind, 0, nullptr, 0);
    f.price_min = p1;
    f.t_min = t1;
    f.price_max = p2;
    f.t_max = t2;
    f.ClickProceessed = f.ClickCount;
    f.Trend_Line = {static_cast<std::int32_t>(kLineRed), 0x00FFFF, 0, 1};
    return f;
  }

  struct Seen {
    int x, y;
    std::string text;
  };
  QImage image_ = test::White(300, 200);
  std::unique_ptr<platform::TCanvas> canvas_ = std::make_unique<platform::TCanvas>(&image_);
  std::vector<Seen> texts_;
};

}  // namespace pendrel
