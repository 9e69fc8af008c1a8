#pragma once
// Texts on small plots that stay readable: an axis keeps a label only where
// it lies inside its strip and clear of the labels already written, and a
// caption (a count, a legend line) goes to a place along the plot's top or
// bottom edge that holds nothing drawn yet, so that it never covers a curve
// or a bar.
#include <QPointF>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

// The box that `text` covers when written at (x, y) in the canvas font,
// upright or turned by the font's angle about (x, y).
TRect TextBox(platform::TCanvas& canvas, int x, int y, std::string_view text);

// The corners of that cell, turned with the text: a slanted label covers
// far less than its box. `letters_only` leaves out the fifth of the cell
// above the letters, which the font keeps free.
using TCorners = std::array<QPointF, 4>;
TCorners TextCorners(platform::TCanvas& canvas, int x, int y, std::string_view text,
                     bool letters_only = false);
TCorners BoxCorners(const TRect& box);
// Two cells (convex, corners in order round them) share some area; cells
// that only touch do not.
bool CornersOverlap(const TCorners& a, const TCorners& b);

// Two boxes share at least one pixel (right and bottom edges lie outside).
bool BoxesOverlap(const TRect& a, const TRect& b);
bool BoxInside(const TRect& inner, const TRect& outer);

// The labels of one strip: a box is taken when it lies inside the bounds
// and at least `gap` pixels from every box taken before it.
class TLabelSpace {
 public:
  explicit TLabelSpace(const TRect& bounds, int gap = 2) : bounds_(bounds), gap_(gap) {}
  bool Fits(const TRect& box) const;
  bool Take(const TRect& box);
  const std::vector<TRect>& Taken() const { return taken_; }

 private:
  TRect bounds_;
  int gap_;
  std::vector<TRect> taken_;
};

// The top-left point of the first w x h box `margin` pixels inside `area`
// that covers only `background` pixels of the canvas (and the pixel round
// it): the four corners first (top left, top right, bottom left, bottom
// right), then along the top edge and along the bottom edge. None when all
// of these hold a drawing, or when the canvas has no pixels to read.
std::optional<TPoint> ClearSpot(const platform::TCanvas& canvas, const TRect& area, int w, int h,
                                std::uint32_t background, int margin = 2);

// `text` in the canvas font at the first clear spot of `area`; where none
// is clear, at its top left. Returns the box written.
TRect TextOutClear(platform::TCanvas& canvas, const TRect& area, std::string_view text,
                   std::uint32_t background, int margin = 2);

}  // namespace pendrel
