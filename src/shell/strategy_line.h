#pragma once
// The line base of the strategy elements: a planetary price line as a
// strategy element made of such lines holds, copies and draws it. The line
// classes themselves (computed lines, hand-filled lines, natal levels) live
// with the planetary models, above the shell, and derive from TStrategyLine.
#include <cstdint>
#include <memory>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

// The colours a line's copies are drawn in. A copy is selected when its
// number relative to the line's first copy equals SelectedCopy (-1: none).
struct TLineColors {
  // Disabled copies are not drawn at all.
  static constexpr std::int64_t kNotDrawn = -1;

  platform::TColor Selected = platform::clBlack;
  platform::TColor Enabled = platform::clBlack;
  std::int64_t Disabled = kNotDrawn;  // a colour, or kNotDrawn
  std::int32_t SelectedCopy = -1;
};

class TStrategyLine {
 public:
  virtual ~TStrategyLine() = default;

  // Over every bar of the per-bar table and the whole history's price
  // range, raised at its top by `top_margin` per cent of the range.
  virtual void DrawOnHistory(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                             const TLineColors& colors) = 0;
  // Over bars first..last and the price range of the view.
  virtual void DrawOnInterval(platform::TCanvas& canvas, const TRect& rect, double top_margin,
                              const TLineColors& colors, std::int32_t first, std::int32_t last) = 0;
  // An independent line with the same settings, which later changes of this
  // one do not reach; null for a kind of line that has no copy.
  virtual std::unique_ptr<TStrategyLine> CopyLine() const = 0;
  // Whether the owning list draws the line, and the colour it draws it in.
  virtual bool Shown() const = 0;
  virtual platform::TColor LineColor() const = 0;
};

}  // namespace pendrel
