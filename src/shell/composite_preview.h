#pragma once
// What a window needs of the older composite window to show its diagram as
// a preview of one cycle, without linking the composite library: the
// window class registered as kCompositePreviewClass implements it. The
// preview window is made through the window registry with the per-bar
// table and the LBC profile in its hand-over, and is never shown.
#include <cstdint>

#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}

inline constexpr char kCompositePreviewClass[] = "RUR_S22_New";

class TCompositePreview {
 public:
  virtual ~TCompositePreview() = default;
  // The first calculation that showing the window runs, the view set to the
  // whole history and "View Summary" cleared; the window stays hidden.
  virtual void StartPreview() = 0;
  // The term of the two objects (object indices); a coordinate item of its
  // chooser ("Geo" 0, "Helio" 2), or -1 to keep the coordinate; then the
  // recalculation of its choosers.
  virtual void PreviewTerm(std::int32_t first_object, std::int32_t second_object,
                           std::int32_t coordinate_item) = 0;
  // "View Summary": whether the last calculation enabled it, and its state.
  virtual bool ViewSummaryEnabled() const = 0;
  virtual void SetViewSummary(bool checked) = 0;
  // The composite diagram into `rect`.
  virtual void DrawPreview(platform::TCanvas& canvas, const TRect& rect) = 0;
};

}  // namespace pendrel
