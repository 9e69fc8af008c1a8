#pragma once
// What every kind's drawing shares for one call of TPrimitive::Draw: the
// canvas, the panel's mapping of prices and axis values to pixels, the pass
// and the selection-mark rules.
#include <cstdint>
#include <string>

#include "foundation/math/rect.h"

namespace pendrel {

class TPrimitive;
class TTime_Set;
namespace platform {
class TCanvas;
}

struct TDrawFrame {
  platform::TCanvas& canvas;
  TRect panel;  // normalised
  TRect axis_strip;
  double price_bottom, price_top;
  double axis_start, axis_end;
  bool show_anchors;
  std::uint8_t layer;
  std::int32_t lbc_bar;
  bool complete;

  std::int32_t X(double t) const;
  std::int32_t Y(double price) const;
};

// The anchor mark at (x, y) in the charting options' size and colour, only
// inside the panel; `when` says whether the kind's rule asks for it now. A
// locked figure gets none.
void MarkAnchor(const TPrimitive& figure, const TDrawFrame& frame, bool when, int x, int y);
// The two rules: marks only while the editing button is down; or also while
// the figure is still being placed.
bool MarksWhenEditing(const TDrawFrame& frame);
bool MarksWhenPlacingOrEditing(const TDrawFrame& frame);

// A price in the owner's format for the Close field ("%12.2f" without an
// owner), blanks kept.
std::string PriceText(const TTime_Set* owner, double price);

// The kinds of trend lines, support and resistance, and percentage
// (figures/trend_lines.cpp).
void DrawTrendLine(TPrimitive& figure, const TDrawFrame& frame);
void DrawSupportResistance(TPrimitive& figure, const TDrawFrame& frame);
void DrawPercentage(TPrimitive& figure, const TDrawFrame& frame);

}  // namespace pendrel
