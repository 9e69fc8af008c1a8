// Fibonacci retracements, ellipses and expansion, the Fibonacci grid and the
// "128" tool: figures whose lines stand at ratios of the swing between their
// first two anchors.
#include <cmath>
#include <numbers>

#include "figures/charting_options.h"
#include "figures/figure_frame.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"

namespace pendrel {

namespace {

// Colours hold blue in the high byte and red in the low one, the order of a Windows COLORREF.
constexpr std::int32_t kBlue = 0xFF0000;
constexpr std::int32_t kRed = 0x0000FF;
constexpr std::int32_t kYellow = 0x00FFFF;

bool Placed(double v) {
  return v != kNoAnchor;
}

// Which levels of the table are drawn: a shown, non-empty level, and with
// the "Exp" choice only those beyond 100 %.
bool LevelDrawn(const TPrimitive& f, const TRatioLevel& level) {
  if (level.Ratio == kEmptyRatio || !level.Shown) return false;
  // 0 draws all shown levels and 1 only those strictly above 100, so 161.8 stays while 61.8 and
  // 100 itself go. Any other value draws none.
  if (f.Fib_InRec_Prolong == 0) return true;
  if (f.Fib_InRec_Prolong == 1) return level.Ratio > 100;
  return false;
}

// Where the levels are measured from: the first anchor, the second with an
// inversion, or the third when it is placed (the expansion).
struct TLevelBase {
  double price, time;
};

TLevelBase LevelBase(const TPrimitive& f) {
  TLevelBase b{f.Fib_InvertPrice ? f.price_max : f.price_min, f.Fib_InvertTime ? f.t_max : f.t_min};
  // A placed third anchor replaces both coordinates, whatever the inversions say; those then only
  // turn the direction in PriceLevel and TimeLevel.
  if (Placed(f.price_grid)) b = {f.price_grid, f.t_grid};
  return b;
}

double PriceLevel(const TPrimitive& f, const TLevelBase& b, double ratio) {
  // The step keeps the sign of the swing, so falling swings need no case of their own. From 100 to
  // 200, a ratio of 61.8 gives 161.8, inverted 200 - 61.8 = 138.2, and with a third anchor at 150
  // it gives 211.8.
  const double step = (f.price_max - f.price_min) * ratio / 100;
  return f.Fib_InvertPrice ? b.price - step : b.price + step;
}

double TimeLevel(const TPrimitive& f, const TLevelBase& b, double ratio) {
  // Works on axis positions: from 10 to 30, a ratio of 161.8 gives 42.36, and inverted 30 - 32.36
  // = -2.36, which lies before the first anchor.
  const double step = (f.t_max - f.t_min) * ratio / 100;
  return f.Fib_InvertTime ? b.time - step : b.time + step;
}

// The swing and its two legs, and the selection marks on the anchors.
void DrawBaseLines(const TPrimitive& f, const TDrawFrame& frame, int x1, int y1, int x2, int y2) {
  DrawArrowLine(frame.canvas, frame.panel, f.Fib_Base_Line, x1, y1, x2, y2);
  // Both legs start at the first anchor, one level to the second anchor's x and one upright to its
  // y.
  DrawLabeledLine(frame.canvas, frame.panel, f.Fib_Base_Line, x1, y1, x2, y1, "");
  DrawLabeledLine(frame.canvas, frame.panel, f.Fib_Base_Line, x1, y1, x1, y2, "");
  MarkAnchor(f, frame, MarksWhenEditing(frame), x1, y1);
  MarkAnchor(f, frame, MarksWhenEditing(frame), x2, y2);
}

std::string PriceLabel(const TPrimitive& f, const TDrawFrame& frame, double ratio, double price) {
  const std::string value = TrimShort(PriceText(f.Owner, price));
  const std::string percent = FormatPercentLabel(ratio);
  // While the figure is placed the label shows both, whatever the choice.
  const std::uint8_t form = frame.complete ? f.Fib_Percent : 1;
  // 1 shows the per cent and the price, 2 the per cent alone, and any other value the price alone.
  if (form == 1) return percent + " " + value;
  if (form == 2) return percent;
  return value;
}

std::string TimeLabel(const TPrimitive& f, double ratio, double t) {
  // The same choice as in PriceLabel, but without a case for a figure still being placed:
  // DrawLevels calls this only for a complete one.
  const std::string percent = FormatPercentLabel(ratio);
  if (f.Fib_Percent == 1) return percent + " " + MomentText(f, t);
  if (f.Fib_Percent == 2) return percent;
  return MomentText(f, t);
}

void DrawLevels(const TPrimitive& f, const TDrawFrame& frame) {
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  const bool with_c = Placed(f.price_grid);
  DrawBaseLines(f, frame, x1, y1, x2, y2);
  if (with_c) {
    const int x3 = frame.X(f.t_grid), y3 = frame.Y(f.price_grid);
    const int r = ChartingOptions().Primitive_Metka_Radius;
    const bool marked = MarksWhenEditing(frame) && !f.Locked;
    MarkAnchor(f, frame, marked, x3, y3);
    // The level stroke through the third anchor is shorter while its mark is shown: with a radius
    // of 4 it reaches 8 pixels to each side, otherwise 12.
    const int half = marked ? 2 * r : 3 * r;
    DrawLabeledLine(frame.canvas, frame.panel, f.Fib_Base_Line, x3 - half, y3, x3 + half, y3, "");
  }
  // Taken once for the whole table, so all levels are measured from the same point.
  const TLevelBase base = LevelBase(f);
  for (const TRatioLevel& level : f.FibRatios) {
    if (!LevelDrawn(f, level)) continue;
    const TLineStyle style = LevelToLineStyle(level);
    // Axes 0 puts a level on both axes, 1 on price only and 2 on time only; the figure's own
    // switch for the axis must be on as well.
    if (f.Fib_Price && (level.Axes == 0 || level.Axes == 1)) {
      const double price = PriceLevel(f, base, level.Ratio);
      const int y = frame.Y(price);
      DrawProlongedLine(frame.canvas, frame.panel, style, x1, y, x2, y, f.Fib_Prolong, "");
      // Labels are shown in any case while the figure is being placed; once it is complete, the
      // option decides.
      if (!frame.complete || f.Fib_Digits)
        DrawAlignedLabel(frame.canvas, frame.panel, x1, y, level.PenColor,
                         PriceLabel(f, frame, level.Ratio, price), f.Fib_Prolong);
    }
    if (f.Fib_Time && (level.Axes == 0 || level.Axes == 2)) {
      const double t = TimeLevel(f, base, level.Ratio);
      const int x = frame.X(t);
      DrawLabeledLine(frame.canvas, frame.panel, style, x, frame.panel.Bottom, x, frame.panel.Top,
                      "");
      if (!frame.complete || f.Fib_DigitsTime) {
        // During placing only the per cent is written here, unlike the price label, which shows
        // both.
        const std::string text =
            frame.complete ? TimeLabel(f, level.Ratio, t) : FormatPercentLabel(level.Ratio);
        DrawVerticalText(frame.canvas, frame.panel, x, level.PenColor, text, "Arial", 8);
      }
    }
  }
}

// The coloured zones: items "first %, second %, colour" separated by ";".
void DrawZones(const TPrimitive& f, const TDrawFrame& frame) {
  const std::string zones = f.Fib_AZ.str();
  if (zones.empty()) return;
  const int x1 = frame.X(f.t_min), x2 = frame.X(f.t_max);
  const TLevelBase base = LevelBase(f);
  const CharSet items{';'}, fields{','};
  const int n = WordCountShort(zones, items);
  // Words are counted from 1. The item "38.2,61.8,255" on a swing from 100 to 200 fills the band
  // from 138.2 to 161.8 in red. As the comma parts the fields, decimals need a point.
  for (int i = 1; i <= n; ++i) {
    const std::string item = ExtractWordShort(i, zones, items);
    // A percentage that is absent or cannot be read counts as 0, so that edge of the band lies on
    // the base of the levels.
    double z1 = 0, z2 = 0;
    TryStrToFloatAnySep(ExtractWordShort(1, item, fields), z1, 0);
    TryStrToFloatAnySep(ExtractWordShort(2, item, fields), z2, 0);
    std::int32_t colour = kYellow;
    // Yellow is set again on failure, so the colour does not depend on what an unsuccessful parse
    // leaves in the variable.
    if (!StrToIntVar(TrimShort(ExtractWordShort(3, item, fields)), colour)) colour = kYellow;
    if (f.Fib_Price)
      FillProlongedBand(frame.canvas, frame.panel, x1, frame.Y(PriceLevel(f, base, z1)), x2,
                        frame.Y(PriceLevel(f, base, z2)), colour, f.Fib_Prolong);
    // Not an alternative to the price band: with both switches on, one item fills a level band and
    // an upright one over the full panel height.
    if (f.Fib_Time)
      FillClippedRect(frame.canvas, frame.panel, frame.X(TimeLevel(f, base, z1)), frame.panel.Top,
                      frame.X(TimeLevel(f, base, z2)), frame.panel.Bottom, colour);
  }
}

int CanvasInt(std::int64_t v) {
  // Half the integer range on each side, so that even the difference of two accepted values still
  // fits in 32 bits. The exception is caught in DrawEllipses and costs only the one level.
  if (v < INT32_MIN / 2 || v > INT32_MAX / 2) throw std::overflow_error("arc out of range");
  return static_cast<int>(v);
}

// One half ellipse per level around the first anchor, on the second
// anchor's side of the horizontal through the first.
void DrawEllipses(const TPrimitive& f, const TDrawFrame& frame) {
  const TPanelClip clip(frame.canvas, frame.panel);
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  DrawBaseLines(f, frame, x1, y1, x2, y2);
  // Widened before the subtraction, so far-off anchors cannot overflow an int. A span of 0 is
  // refused next because k divides by it.
  const double span = std::hypot(static_cast<double>(x2) - x1, static_cast<double>(y2) - y1);
  if (span == 0) return;
  const bool inner = ChartingOptions().Primitive_Fib_Ellipse_Adjust_To == 0;
  // From the direction of S counter-clockwise to that of E.
  const bool up_right_or_down_left = (x2 > x1 && y2 < y1) || (x2 < x1 && y2 > y1);
  // The end points of the arc are the second anchor's x and its mirror image about x1, both on the
  // horizontal through the first anchor. With x1 100, x2 160 and the second anchor higher, the arc
  // runs from 160 over the top to 40.
  const std::int64_t sx = up_right_or_down_left ? x2 : 2LL * x1 - x2;
  const std::int64_t ex = up_right_or_down_left ? 2LL * x1 - x2 : x2;
  for (const TRatioLevel& level : f.FibRatios) {
    if (!LevelDrawn(f, level)) continue;
    try {
      ApplyLineStyle(LevelToLineStyle(level), frame.canvas);
      const double d_price = (f.price_max - f.price_min) * level.Ratio / 100;
      const double d_time = (f.t_max - f.t_min) * level.Ratio / 100;
      // A difference of two pixel positions, so the origin of the axis drops out and only the
      // length remains. It is negative when the second anchor lies to the left.
      const double rx = frame.X(frame.axis_start + d_time) - frame.X(frame.axis_start);
      const double ry = frame.Y(frame.price_bottom + d_price) - frame.Y(frame.price_bottom);
      double k = std::hypot(rx, ry) / span;
      // At 100 % and k 1 the semi-axes equal the sides of the swing, say 60 and 80, and the second
      // anchor lies outside. Times the root of 2 the ellipse passes through it, as 1/2 + 1/2 = 1.
      if (inner) k *= std::numbers::sqrt2;
      const std::int64_t a = RoundEven(rx * k), b = RoundEven(ry * k);
      // The semi-axes carry the sign of the swing, so the sides of the box are put in order before
      // the canvas gets them.
      const std::int64_t left = std::min(x1 - a, x1 + a), right = std::max(x1 - a, x1 + a);
      const std::int64_t top = std::min(y1 - b, y1 + b), bottom = std::max(y1 - b, y1 + b);
      frame.canvas.Arc(CanvasInt(left), CanvasInt(top), CanvasInt(right), CanvasInt(bottom),
                       CanvasInt(sx), y1, CanvasInt(ex), y1);
    } catch (const std::exception&) {
      // This level cannot be drawn; the others can.
    }
  }
}

}  // namespace

void DrawFibonacci(TPrimitive& f, const TDrawFrame& frame) {
  if (!Placed(f.price_min) || !Placed(f.price_max)) return;
  if (f.FibKind == 1) {
    if (frame.layer == 1) DrawEllipses(f, frame);
    return;
  }
  // Kinds 0 and 2 share one drawing; an expansion comes about through the placed third anchor that
  // LevelBase finds.
  if (f.FibKind != 0 && f.FibKind != 2) return;
  // Zones go on layer 0 and lines on layer 1, so the fills are not painted in the same pass as the
  // levels.
  if (frame.layer == 1)
    DrawLevels(f, frame);
  else if (frame.layer == 0)
    DrawZones(f, frame);
}

void DrawFibonacciGrid(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || !Placed(f.price_min) || !Placed(f.price_max)) return;
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  DrawLineAcrossRect(frame.canvas, frame.panel, f.Fib_Base_Line, x1, y1, x2, y2);
  if (!Placed(f.price_grid) || !Placed(f.t_grid)) return;
  DrawLineAcrossRect(frame.canvas, frame.panel, f.Fib_Base_Line, x1, y1, frame.X(f.t_grid),
                     frame.Y(f.price_grid));
  // Copies of AB shifted in time by whole multiples of its own time extent,
  // and of AC shifted in price by whole multiples of its price extent.
  const double dt = f.t_max - f.t_min;
  for (int k = -20; k <= 20; ++k) {
    // The unshifted line was already drawn above in the base style; drawing it again would cover
    // it with the style of the copies.
    if (k == 0) continue;
    // Only the times move, so each copy begins at the time where the one before it ends: from 5 to
    // 15, k 2 gives 25 to 35.
    DrawLineAcrossRect(frame.canvas, frame.panel, f.Retr_Line, frame.X(f.t_min + k * dt), y1,
                       frame.X(f.t_max + k * dt), y2);
  }
  // The same with price: with the first anchor at 100 and the third at 130, m -1 gives a line from
  // 70 to 100 between unchanged times.
  const double dq = f.price_grid - f.price_min;
  const int x3 = frame.X(f.t_grid);
  for (int m = -20; m <= 20; ++m) {
    if (m == 0) continue;
    DrawLineAcrossRect(frame.canvas, frame.panel, f.Retr_Line, x1, frame.Y(f.price_min + m * dq),
                       x3, frame.Y(f.price_grid + m * dq));
  }
}

void Draw128(TPrimitive& f, const TDrawFrame& frame) {
  if (!Placed(f.price_min)) return;
  // False until all three anchors are set, so the first two marks are red while placing and may
  // turn blue once the third lies at or above the middle of their prices.
  const bool upper = Placed(f.price_max) && Placed(f.price_grid) &&
                     f.price_grid >= (f.price_min + f.price_max) / 2;
  const std::int32_t c1 = upper ? kBlue : kRed, c2 = upper ? kRed : kBlue;
  const int r = ChartingOptions().Primitive_Metka_Radius;
  platform::TCanvas& canvas = frame.canvas;
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  DrawAnchorMark(canvas, frame.panel, x1, y1, r, c1, 1, false, true);
  if (!Placed(f.price_max)) return;
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  DrawAnchorMark(canvas, frame.panel, x2, y2, r, c1, 1, false, true);
  if (!Placed(f.price_grid)) return;
  const int x3 = frame.X(f.t_grid), y3 = frame.Y(f.price_grid);
  DrawAnchorMark(canvas, frame.panel, x3, y3, r, c2, 1, false, true);
  canvas.pen.width = 1;
  canvas.pen.color = platform::clBlack;
  canvas.pen.style = platform::PenStyle::Solid;
  // Sizes without sign, since the direction of the price levels is chosen by low_high_low and the
  // times run forwards in any case.
  const double h = std::fabs(f.price_max - f.price_min);
  const double w = std::fabs(f.t_max - f.t_min);
  const bool low_high_low = (f.price_min + f.price_max) / 2 <= f.price_grid;
  for (const double q : NumberWords(f.Ratio_128.str())) {
    // The ratios are plain factors, not per cent. With h 20, the third anchor at 130 and q 1.28,
    // the level is 130 - 25.6 = 104.4, or 155.6 in the other direction.
    const double price = low_high_low ? f.price_grid - h * q : f.price_grid + h * q;
    const double t = f.t_grid + w * q;
    const int y = frame.Y(price), x = frame.X(t);
    if (f.Draw_Price_128)
      DrawLabeledLine(canvas, frame.panel, f.Retr_Line, frame.panel.Left, y, frame.panel.Right, y,
                      "");
    if (f.Draw_Time_128) {
      DrawLabeledLine(canvas, frame.panel, f.Retr_Line, x, frame.panel.Bottom, x, frame.panel.Top,
                      "");
      if (f.DigitsTime_128)
        DrawVerticalText(canvas, frame.panel, x, f.Retr_Line.PenColor, MomentText(f, t), "Arial",
                         8);
    }
    if (f.Draw_Price_128 && f.Digits_128) {
      // While the figure is being placed the label also names the pattern and takes its colour, so
      // the user sees which way the levels will run.
      if (frame.complete)
        DrawLeftLabel(canvas, frame.panel, y, f.Retr_Line.PenColor, PriceText(f.Owner, price));
      else
        DrawLeftLabel(canvas, frame.panel, y, low_high_low ? kBlue : kRed,
                      std::string(low_high_low ? "Low-High-Low" : "High-Low-High") + "  " +
                          TrimShort(PriceText(f.Owner, price)));
    }
  }
  // Drawn after the levels, joining each of the first two anchors to the third.
  if (f.DrawLine_128) {
    DrawLabeledLine(canvas, frame.panel, f.Fib_Base_Line, x2, y2, x3, y3, "");
    DrawLabeledLine(canvas, frame.panel, f.Fib_Base_Line, x1, y1, x3, y3, "");
  }
}

}  // namespace pendrel
