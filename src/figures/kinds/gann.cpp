// Gann fans and the Gann square.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

#include "figures/figure_frame.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

constexpr double kDay = 1.0 / 36525;  // one day in Julian centuries
constexpr std::int32_t kMaxSquareRepeats = 1000;

bool Placed(double v) {
  return v != kNoAnchor;
}

bool Has(const std::string& s, std::string_view chars) {
  return s.find_first_of(chars) != std::string::npos;
}

std::optional<double> Number(const std::string& word) {
  double v = 0;
  // An empty result keeps an unreadable word apart from a true 0, which the parse alone would
  // leave in v in both cases.
  if (word.empty() || !TryStrToFloatAnySep(word, v, 0)) return std::nullopt;
  return v;
}

// The two numbers on either side of the separator letters.
bool Pair(const std::string& word, const CharSet& separators, double& a, double& b) {
  // Only the first two parts are read and further ones are ignored. The results are written when
  // both are numbers, so a failure leaves a and b as they were.
  const std::optional<double> first = Number(ExtractWordShort(1, word, separators));
  const std::optional<double> second = Number(ExtractWordShort(2, word, separators));
  if (!first || !second) return false;
  a = *first;
  b = *second;
  return true;
}

double TanDeg(double degrees) {
  return std::tan(degrees * std::numbers::pi / 180);
}

}  // namespace

// The factor multiplies the slope of the base line, so 1 is the base line itself. "1x2" gives 0.5,
// "50%" gives 0.5, "1/2" gives the tangent of 22.5 degrees, about 0.414, "45*" gives 1, and a bare
// number is taken as it stands. An unreadable word gives nothing.
std::optional<double> GannFanFactor(const std::string& word) {
  double a = 0, b = 0, k = 0;
  if (Has(word, "xX")) {
    if (!Pair(word, CharSet{'x', 'X'}, a, b) || b == 0) return std::nullopt;
    k = a / b;
  } else if (Has(word, "/:")) {
    if (!Pair(word, CharSet{'/', ':'}, a, b) || b == 0) return std::nullopt;
    // The ratio divides the angle of 45 degrees, not the slope, which is why "1/2" and "1x2"
    // differ while "1/1" and "1x1" both give 1.
    k = TanDeg(45 * a / b);
  } else if (Has(word, "%")) {
    const std::optional<double> p = Number(DelChar(word, '%'));
    if (!p) return std::nullopt;
    k = *p / 100;
  } else if (Has(word, "*")) {
    const std::optional<double> g = Number(DelChar(word, '*'));
    if (!g) return std::nullopt;
    k = TanDeg(*g);
  } else {
    const std::optional<double> v = Number(word);
    if (!v) return std::nullopt;
    k = *v;
  }
  // A factor that is infinite or no number would spoil the pixel arithmetic of the fan, so it is
  // treated like an unreadable word.
  if (!std::isfinite(k)) return std::nullopt;
  return k;
}

// Measures the swing on the scale the fan is drawn in and names that scale for the label. From 100
// to 144 the range is 44 in prices, 10736 in squares and 2 in roots.
double GannScaledRange(const TPrimitive& f, std::string& prefix) {
  prefix.clear();
  if (f.Gan_Fan_Scale == 1) {
    prefix = "Sqr";
    return std::fabs(f.price_max * f.price_max - f.price_min * f.price_min);
  }
  if (f.Gan_Fan_Scale == 2) {
    prefix = "Sqroot";
    // A negative price has no root.
    if (f.price_max < 0 || f.price_min < 0) return NAN;
    return std::fabs(std::sqrt(f.price_max) - std::sqrt(f.price_min));
  }
  return std::fabs(f.price_max - f.price_min);
}

namespace {

// The rate and angle label written at the first anchor; nothing when a
// figure laid out by bar has no bar interval.
std::optional<std::string> FanLabel(const TPrimitive& f, int x1, int y1, int x2, int y2) {
  std::string prefix;
  const double scaled = GannScaledRange(f, prefix);
  const double dt = std::fabs(f.t_max - f.t_min);
  std::string text;
  // An upright swing has no rate; the text then holds the angle alone, or stays empty when that is
  // switched off.
  if (dt != 0) {
    if (!std::isfinite(scaled)) return std::nullopt;
    if (f.TimeBar == 1) {
      // By bar, dt counts bars, so the rate per day needs the bar's length in time. A range of 10
      // over 5 bars of half a day is 2 per bar and 4 per day.
      const double bar = f.Owner != nullptr ? f.Owner->TimeTick : 0;
      if (bar == 0) return std::nullopt;
      text = FloatToStrPoint(scaled / dt) + " " + prefix +
             "$/bar = " + FloatToStrPoint(kDay * scaled / (dt * bar)) + " " + prefix + "$/day";
    } else {
      text = FloatToStrPoint(kDay * scaled / dt) + " " + prefix + "$/day";
    }
  }
  if (f.Gan_Fan_Point_Actual_Angle) {
    // Screen y grows downwards: a line rising to the right has a small
    // positive angle.
    const double a = ArcTanFull(static_cast<double>(y1) - y2, static_cast<double>(x2) - x1) * 180 /
                     std::numbers::pi;
    // Angles in the lower half turn are written as negative ones: 330 degrees becomes -30.
    text += a > 180 ? "  -" + AngleToStr(1, 360 - a) : "  " + AngleToStr(1, a);
  }
  return text;
}

// A fan line from P1 through q: a ray on the linear scale, else the curve
// of the price scale run on to the panel's edge.
void FanLine(const TPrimitive& f, const TDrawFrame& frame, const TLineStyle& style, std::int64_t x1,
             std::int64_t y1, std::int64_t qx, std::int64_t qy) {
  // The ray is the segment carried on 500 times its own length: from x 0 through 10 it ends at
  // 5010. The 64-bit parameters leave room for this product.
  if (f.Gan_Fan_Scale == 0)
    DrawLabeledLine(frame.canvas, frame.panel, style, x1, y1, qx + 500 * (qx - x1),
                    qy + 500 * (qy - y1), "");
  else
    DrawScaledCurve(frame.canvas, frame.panel, style, x1, y1, qx, qy, f.price_min, f.price_max,
                    f.Gan_Fan_Scale, true);
}

void BaseLine(const TPrimitive& f, const TDrawFrame& frame, int x1, int y1, int x2, int y2) {
  // The final false ends the curve at the second anchor, where FanLine passes true to run it on.
  if (f.Gan_Fan_Scale == 0)
    DrawArrowLine(frame.canvas, frame.panel, f.Fib_Base_Line, x1, y1, x2, y2);
  else
    DrawScaledCurve(frame.canvas, frame.panel, f.Fib_Base_Line, x1, y1, x2, y2, f.price_min,
                    f.price_max, f.Gan_Fan_Scale, false);
}

}  // namespace

void DrawGannFan(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || !Placed(f.price_min) || !Placed(f.price_max)) return;
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  // The second anchor's y reflected about the first: 100 and 60 give 140. It is kept in 64 bits
  // because the reflection can leave the int range, and is clamped where BaseLine takes an int.
  const std::int64_t mirror_y2 = 2LL * y1 - y2;
  BaseLine(f, frame, x1, y1, x2, y2);
  if (f.Gan_Fan_Price_Mirror)
    BaseLine(f, frame, x1, y1, x2,
             static_cast<int>(std::clamp<std::int64_t>(mirror_y2, INT32_MIN, INT32_MAX)));
  MarkAnchor(f, frame, MarksWhenEditing(frame), x1, y1);
  MarkAnchor(f, frame, MarksWhenEditing(frame), x2, y2);

  const std::string lines = f.Gan_Fan_Lines1.str();
  const CharSet items{';'}, blanks{' '};
  const int n = WordCountShort(lines, items);
  // Items are parted by semicolons, each a factor and, after a blank, an optional colour name. An
  // item whose factor cannot be read is left out and the rest are still drawn.
  for (int i = 1; i <= n; ++i) {
    const std::string item = ExtractWordShort(i, lines, items);
    const std::optional<double> k = GannFanFactor(ExtractWordShort(1, item, blanks));
    if (!k) continue;
    // A copy, so the item's colour does not change the figure's own style. That style's colour is
    // passed along as the fallback for the name.
    TLineStyle style = f.Trend_Line;
    style.PenColor = static_cast<std::int32_t>(ColorFromName(
        ExtractWordShort(2, item, blanks), static_cast<std::uint32_t>(f.Trend_Line.PenColor)));
    // A factor so large that a pixel overflows ends this item only.
    try {
      // For a swing of 80 pixels across and 40 up, a factor of 0.5 gives a rise of 20, half the
      // base slope. The run below becomes 40, and the mirrored line through it has twice the base
      // slope.
      const std::int64_t rise = RoundEven((static_cast<double>(y1) - y2) * *k);
      const std::int64_t run = RoundEven((static_cast<double>(x2) - x1) * *k);
      FanLine(f, frame, style, x1, y1, x2, y1 - rise);
      if (f.Gan_Fan_Mirrored) FanLine(f, frame, style, x1, y1, x1 + run, y2);
      // Reflects the lines about the level of the first anchor, so with both mirror options one
      // item draws four lines.
      if (f.Gan_Fan_Price_Mirror) {
        FanLine(f, frame, style, x1, y1, x2, y1 + rise);
        if (f.Gan_Fan_Mirrored) FanLine(f, frame, style, x1, y1, x1 + run, mirror_y2);
      }
    } catch (const std::exception&) {
    }
  }

  if (!f.Gan_Fan_Point_Angle) return;
  const std::optional<std::string> label = FanLabel(f, x1, y1, x2, y2);
  if (!label) return;
  platform::TCanvas& c = frame.canvas;
  c.font.color = 0x0000FF;
  c.font.size = 9;
  c.font.bold = true;
  c.font.italic = c.font.underline = c.font.strikeout = false;
  // The brush style is kept and put back after the text. The font is not: its colour and weight
  // are set to fixed values at the end, and its size stays at 9.
  const platform::BrushStyle kept = c.brush.style;
  c.brush.style = platform::BrushStyle::Clear;
  // The label goes on the side the swing leaves free: under the first anchor when the line rises,
  // above it otherwise. The height is taken after the font has been set.
  const int top = y2 < y1 ? y1 + 1 : y1 - c.TextHeight(*label) - 1;
  c.TextOut(x1 + 1, top, *label);
  c.brush.style = kept;
  c.font.color = platform::clBlack;
  c.font.bold = false;
}

namespace {

// The full outline of the ellipse in the box; one wholly outside the panel
// is not handed to the canvas, where the clip region would hide it anyway.
void EllipseOutline(const TDrawFrame& frame, std::int64_t left, std::int64_t top,
                    std::int64_t right, std::int64_t bottom) {
  // Corners arrive in the order of the anchors, so a falling or leftward swing has them reversed;
  // the tests below need them sorted.
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  const TRect& p = frame.panel;
  if (right < p.Left || left > p.Right || bottom < p.Top || top > p.Bottom) return;
  constexpr std::int64_t kLimit = INT32_MAX / 2;
  // Half the int range on each side keeps the width and height within 32 bits as well. Larger
  // outlines are left out.
  if (left < -kLimit || right > kLimit || top < -kLimit || bottom > kLimit) return;
  const int l = static_cast<int>(left), t = static_cast<int>(top);
  const int r = static_cast<int>(right), b = static_cast<int>(bottom);
  const int cy = static_cast<int>((top + bottom) / 2);
  // An arc whose start and end are the same point, here the middle of the right side, is the whole
  // ellipse, and unlike a filled shape it leaves the inside untouched.
  frame.canvas.Arc(l, t, r, b, r, cy, r, cy);
}

// Whether anything of a box spanning a..b can show between the panel's
// edges: its lines lie inside it and its largest circle reaches less than
// its own extent beyond it; the margin covers wide pens. Boxes that cannot
// show are not drawn, so a square repeated far off the panel stays cheap.
bool Reaches(std::int64_t a, std::int64_t b, std::int64_t low, std::int64_t high) {
  if (low > high) std::swap(low, high);
  // For a box from 100 to 300 this is 264, so it counts as showing for any panel that meets the
  // range -164 to 564.
  const std::int64_t reach = std::abs(b - a) + 64;
  return std::max(a, b) + reach >= low && std::min(a, b) - reach <= high;
}

// One way of dividing the box: the option is the bit in Text_Style that turns it on, and the parts
// give one line fewer than their number in each direction.
struct TOverlay {
  std::size_t option;
  int parts;
};

// The factor times the box's width and height gives the semi-axes, so the circle becomes an
// ellipse in a box that is not square on screen.
struct TCircle {
  std::size_t option;
  double factor;
};

}  // namespace

void DrawGannSquare(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || !Placed(f.price_min) || !Placed(f.price_max)) return;
  const TPanelClip clip(frame.canvas, frame.panel);
  // The tool window offers up to 1000 repetitions; a larger count from a
  // file would keep the repaint busy for ever.
  const std::int32_t n = std::min(f.Gann_Sq_Prolong, kMaxSquareRepeats);
  const double dt = f.t_max - f.t_min, dp = f.price_max - f.price_min;
  platform::TCanvas& canvas = frame.canvas;
  const TRect& panel = frame.panel;
  auto segment = [&](const TLineStyle& style, std::int64_t ax, std::int64_t ay, std::int64_t bx,
                     std::int64_t by) {
    DrawProlongedLine(canvas, panel, style, ax, ay, bx, by, 3, "");
  };
  static constexpr TOverlay kOverlays[] = {{10, 8}, {12, 6}, {15, 4}};
  // The first factor takes the outline through the corners of the box. It is the largest and
  // reaches 0.7071 - 0.5, about 0.21 of the width, past each side, which is within what Reaches
  // allows for.
  static constexpr TCircle kCircles[] = {
      {1, std::numbers::sqrt2 / 2}, {2, 0.3165}, {3, 0.2503}, {4, 0.2357}};
  for (std::int32_t i = -n; i <= n; ++i) {
    // Positions come from time and price for each box, not from adding up pixel widths, so
    // rounding does not build up and neighbouring boxes meet.
    const std::int64_t x1 = frame.X(f.t_min + i * dt), x2 = frame.X(f.t_max + i * dt);
    const std::int64_t xm = (x1 + x2) / 2;
    // A column that cannot show is dropped before the inner loop, which saves up to 2001 rows of
    // tests for it.
    if (!Reaches(x1, x2, panel.Left, panel.Right)) continue;
    for (std::int32_t j = -n; j <= n; ++j) {
      const std::int64_t y1 = frame.Y(f.price_min + j * dp), y2 = frame.Y(f.price_max + j * dp);
      const std::int64_t ym = (y1 + y2) / 2;
      if (!Reaches(y1, y2, panel.Top, panel.Bottom)) continue;
      const TLineStyle& side = f.Fib_Base_Line;
      segment(side, x1, y1, x1, y2);
      segment(side, x1, y2, x2, y2);
      segment(side, x2, y2, x2, y1);
      segment(side, x2, y1, x1, y1);
      const TLineStyle& line = f.Trend_Line;
      // The next eight lines join the middle of each side to the two corners opposite it; the last
      // two of the group are the diagonals.
      segment(line, x1, ym, x2, y2);
      segment(line, x1, ym, x2, y1);
      segment(line, xm, y2, x1, y1);
      segment(line, xm, y2, x2, y1);
      segment(line, x2, ym, x1, y1);
      segment(line, x2, ym, x1, y2);
      segment(line, xm, y1, x1, y2);
      segment(line, xm, y1, x2, y2);
      segment(line, x1, y1, x2, y2);
      segment(line, x2, y1, x1, y2);
      for (const TOverlay& o : kOverlays) {
        if (!f.Text_Style.test(o.option)) continue;
        // Starts at 1 and stops before the last part because those two positions are sides already
        // drawn. From 100 to 180 in 8 parts, m 3 lies at 130.
        for (int m = 1; m < o.parts; ++m) {
          const std::int64_t y = ValueToPixel(static_cast<std::int32_t>(y1),
                                              static_cast<std::int32_t>(y2), 0, o.parts, m);
          segment(line, x1, y, x2, y);
          const std::int64_t x = ValueToPixel(static_cast<std::int32_t>(x1),
                                              static_cast<std::int32_t>(x2), 0, o.parts, m);
          segment(line, x, y1, x, y2);
        }
      }
      // The outlines use the canvas's current pen, unlike the segments, which are handed a style.
      // It must be set again for each box, after that box's lines.
      ApplyLineStyle(f.Retr_Line, canvas);
      if (f.Text_Style.test(0)) EllipseOutline(frame, x1, y1, x2, y2);
      const double cx = (static_cast<double>(x1) + x2) / 2, cy = (static_cast<double>(y1) + y2) / 2;
      for (const TCircle& c : kCircles) {
        if (!f.Text_Style.test(c.option)) continue;
        // May be negative for a leftward swing, which EllipseOutline puts right by sorting. For a
        // box from 0 to 200 the first circle spans -41 to 241.
        const double hx = c.factor * static_cast<double>(x2 - x1);
        const double hy = c.factor * static_cast<double>(y2 - y1);
        EllipseOutline(frame, RoundEven(cx - hx), RoundEven(cy - hy), RoundEven(cx + hx),
                       RoundEven(cy + hy));
      }
      // Only the figure's own box carries the anchors; marks on the repeated boxes would suggest
      // points that cannot be taken hold of.
      if (i == 0 && j == 0) {
        MarkAnchor(f, frame, MarksWhenEditing(frame), static_cast<int>(x1), static_cast<int>(y1));
        MarkAnchor(f, frame, MarksWhenEditing(frame), static_cast<int>(x2), static_cast<int>(y2));
      }
    }
  }
}

}  // namespace pendrel
