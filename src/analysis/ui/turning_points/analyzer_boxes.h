#pragma once
// The turning-points analyzer's own boxes: the "Distribution" box with the
// collected ratios, their density, the standard ratios and the user's bands;
// the "Last Swings" box with the last swings of the zigzag over the price
// bars; and the view box with the recent bars and the level under the
// mouse. The distribution box's mouse state lives in TDistributionMouse;
// the window turns its events into the model's read-out and bands.
#include <cstdint>
#include <string>

#include "analysis/turning_points/analyzer_model.h"
#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TFindDynamic;

inline constexpr std::int32_t kNoDrag = -10000;

struct TDistributionMouse {
  TRect ScaleRect;  // the stripe area, over which x runs along the scale
  std::int32_t CrossMarker = kNoDrag;
  std::int32_t DragStartX = kNoDrag, DragCurrentX = 0, DragStartY = 0, DragCurrentY = 0;
  bool DistributionReady = false;
};

// The notice of a too small sample.
inline constexpr char kNoDistributionNotice[] = "No info! Decrease the Zigzags swing height.";

// The distribution box over `box`; `order_text` is the "Order" list's text.
void DrawDistribution(platform::TCanvas& canvas, const TRect& box,
                      const TTurningPointAnalyzer& model, const TFindDynamic& table,
                      const std::string& order_text, TDistributionMouse& mouse);
// The scale value at pixel column x of the stripe area.
double ScaleValueAtX(const TTurningPointAnalyzer& model, const TRect& scale, std::int32_t x);
// The pixel column of a scale value.
std::int32_t ScaleX(const TTurningPointAnalyzer& model, const TRect& scale, double v);

// The "Last Swings" picture: the bars since the first swing the definition
// of `proportion` needs, the zigzag through them, the reference swing and
// the current one, and the last turning point with its date. Square-root
// ratios count their swings as price retracements do and mark none.
void DrawLastSwings(TFindDynamic& table, platform::TCanvas& canvas,
                    const TTurnPoint_Info_List& points, const TProportion_2Terms& proportion,
                    const TRect& rect);
// The number of swings the "Last Swings" box shows for a definition.
std::int32_t LastSwingCount(const TRatioDefinition& definition);

// The view box: the last "View Last" bars with room on the right, the level
// under the mouse and the last turning point.
void DrawViewBox(platform::TCanvas& canvas, const TRect& rect, const TTurningPointAnalyzer& model,
                 TFindDynamic& table);

}  // namespace pendrel
