// Trend lines, support and resistance lines and percentage arrows.
#include "figures/figure_frame.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

// Tests one coordinate by exact comparison with the sentinel, so price and time can be checked
// separately.
bool Placed(double v) {
  return v != kNoAnchor;
}

}  // namespace

// Nothing appears, not even an anchor mark, until both anchors have a price and a time.
void DrawTrendLine(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || !Placed(f.price_min) || !Placed(f.price_max) || !Placed(f.t_min) ||
      !Placed(f.t_max))
    return;
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  DrawProlongedLine(frame.canvas, frame.panel, f.Trend_Line, x1, y1, x2, y2, f.Trend_Line_Prolong,
                    "");
  MarkAnchor(f, frame, MarksWhenEditing(frame), x1, y1);
  MarkAnchor(f, frame, MarksWhenEditing(frame), x2, y2);
}

// Only the second anchor's price sets the height; the first must be placed but does not move the
// line, and neither time is read.
void DrawSupportResistance(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || !Placed(f.price_min) || !Placed(f.price_max)) return;
  const int y2 = frame.Y(f.price_max);
  DrawLabeledLine(frame.canvas, frame.panel, f.Trend_Line, frame.panel.Left, y2, frame.panel.Right,
                  y2, "");
  DrawLeftLabel(frame.canvas, frame.panel, y2, f.Trend_Line.PenColor,
                PriceText(f.Owner, f.price_max));
}

// Drawing writes to the figure: the first anchor's time is overwritten, which is why only the
// second's is tested.
void DrawPercentage(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || !Placed(f.price_min) || !Placed(f.price_max) || !Placed(f.t_max)) return;
  // Both anchors stand at the second one's time, whatever dragging did.
  f.t_min = f.t_max;
  const int x2 = frame.X(f.t_max);
  const int y1 = frame.Y(f.price_min), y2 = frame.Y(f.price_max);
  DrawArrowLine(frame.canvas, frame.panel, f.Trend_Line, x2, y1, x2, y2);
  std::string label;
  // A first price of zero cannot be divided by, so the label then holds just the bracketed
  // difference. From 50 to 60 the percentage part is 10 / 50 * 100, "20.00%".
  if (f.price_min != 0)
    label = TrimShort(StrFormat("%5.2f", (f.price_max - f.price_min) / f.price_min * 100)) + "%";
  label += "(" + TrimShort(PriceText(f.Owner, f.price_max - f.price_min)) + ")";
  // Zero width: both sides lie three pixels right of the arrow.
  const TRect at{x2 + 3, frame.panel.Top, x2 + 3, frame.panel.Bottom};
  DrawLeftLabel(frame.canvas, at, (y1 + y2) / 2, f.Trend_Line.PenColor, label);
  MarkAnchor(f, frame, MarksWhenEditing(frame), x2, y1);
  MarkAnchor(f, frame, MarksWhenEditing(frame), x2, y2);
}

}  // namespace pendrel
