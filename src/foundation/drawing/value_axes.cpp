/*
 * Draws scales along the edges of plots: numbers on a vertical strip, turned numbers on a
 * horizontal one, and lists of text marks, including logarithmic period axes. AxisTicks picks
 * round tick values for both numeric axes, which then fit a font to the strip and write only
 * labels that a TLabelSpace accepts, while every tick line is drawn. For a period axis,
 * PeriodAxisMarks first converts table rows to pixel positions, and DrawLabelAxis then draws these
 * on a scale equal to the strip itself. AxisFont restores the caller's font in the functions that
 * replace it.
 */
#include "foundation/drawing/value_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "foundation/drawing/label_fit.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "platform/canvas.h"

namespace pendrel {
namespace {

constexpr double kYear = 365.24219879;

// In kPeriods the values are in days, so an hour is 1 / 24. The text "*" makes a row a star mark,
// handled in a separate pass.
struct PeriodRow {
  double value;
  const char* text;
};

// In this order: the first rows get texts, later ones blank ticks.
const PeriodRow kPeriods[] = {
    {1, "1d"},
    {1.0 / 24, "1h"},
    {1.0 / 1440, "1min"},
    {1.0 / 144, "10min"},
    {0.25, "6h"},
    {0.5, "12h"},
    {10, "10d"},
    {7, "7d"},
    {5, "5d"},
    {15, "15d"},
    {20, "20d"},
    {30, "30d"},
    {50, "50d"},
    {100, "100d"},
    {200, "200d"},
    {kYear, "1y"},
    {10 * kYear, "10y"},
    {20 * kYear, "20y"},
    {30 * kYear, "30y"},
    {50 * kYear, "50y"},
    {100 * kYear, "100y"},
    {5 * kYear, "5y"},
    {2 * kYear, "2y"},
    {3 * kYear, "3y"},
    {4 * kYear, "4y"},
    {6 * kYear, "6y"},
    {7 * kYear, "7y"},
    {8 * kYear, "8y"},
    {9 * kYear, "9y"},
    {15 * kYear, "15y"},
    {40 * kYear, "40y"},
    {60 * kYear, "60y"},
    {70 * kYear, "70y"},
    {80 * kYear, "80y"},
    {54 * kYear, "*"},
    {20 * kYear, "*"},
    {9 * kYear, "*"},
    {3.25 * kYear, "*"},
};

// Rows rise in value, so the smallest in range get the texts. From 1 to 1000000, the eleven texts
// run from 1 to 500 and the larger numbers become blank ticks.
const PeriodRow kNumbers[] = {
    {1, "1"},           {3, "3"},         {5, "5"},         {10, "10"},        {15, "15"},
    {20, "20"},         {30, "30"},       {50, "50"},       {100, "100"},      {200, "200"},
    {500, "500"},       {1000, "1000"},   {2000, "2000"},   {5000, "5000"},    {10000, "1E+4"},
    {50000, "5E+4"},    {100000, "1E+5"}, {500000, "5E+5"}, {1000000, "1E+6"}, {10000000, "1E+7"},
    {50000000, "5E+7"},
};

// kMaxMarks limits the whole list, stars included; kTextMarks is compared with the marks already
// added, so the twelfth and later ones lose their text.
constexpr std::size_t kMaxMarks = 25, kTextMarks = 11;
// Letter heights of axis labels, in pixels.
constexpr std::int32_t kMaxUprightLabel = 13, kMinLabel = 7;

std::string Cut20(std::string s) {
  // The limit counts bytes, units included.
  if (s.size() > 20) s.resize(20);
  return s;
}

// Texts on a clear background, in a font of their own for the call.
struct AxisFont {
  explicit AxisFont(platform::TCanvas& c) : canvas(c), font(c.font), brush(c.brush.style) {
    canvas.brush.style = platform::BrushStyle::Clear;
  }
  // Puts back the font and the brush style only; pen settings and the brush colour stay as the
  // drawing left them.
  ~AxisFont() {
    canvas.font = font;
    canvas.brush.style = brush;
  }
  platform::TCanvas& canvas;
  platform::TFontSpec font;
  platform::BrushStyle brush;
};

// The search for S with 1 < R S <= 10; false when it does not end.
bool FindStep(double range, double& s) {
  s = 1;
  if (range == 10) return true;
  int steps = 0;
  for (;;) {
    if (range * s > 10) s /= 10;
    if (range * s <= 1) s *= 10;
    ++steps;
    if ((range * s > 1 && range * s <= 10) || steps >= 500 || s > 1e300) break;
  }
  return steps < 500 && s < 1e300;
}

std::int64_t Trunc64(double v) {
  // The clamp keeps the cast defined for huge values.
  return static_cast<std::int64_t>(std::clamp(std::trunc(v), -9e18, 9e18));
}

}  // namespace

// Computes ticks as i / step for whole i, so `step` is the number of ticks per unit, not their
// distance. For 0 to 250, S = 0.01 spans only 2 units and is doubled to 0.02, which gives 0, 50,
// 100, 150 and 200. Without a usable range, `found` is not set here and the callers stop.
TAxisTicks AxisTicks(double min, double max) {
  TAxisTicks t;
  double s = 1;
  if (!FindStep(max - min, s)) return t;
  t.found = true;
  t.lo = Trunc64(min * s);
  t.hi = Trunc64(max * s);
  const std::int64_t d = t.hi - t.lo;
  if (d == 0 || d == 1 || d == 2) {
    // Truncation goes toward zero, so -0.9 and 0.9 both become 0 although they lie 1.8 apart. Five
    // times the density then gives ticks every 0.2, from -0.8 to 0.8.
    s *= d == 0 ? 5 : 2;
    t.lo = Trunc64(min * s);
    t.hi = Trunc64(max * s);
  }
  t.step = s;
  // A search that ended keeps R S within 10, so at most about 50 ticks.
  // The step is a power of ten built by repeated division, so i / S can
  // miss an end by a rounding error: an end counts within a billionth of
  // the range.
  const double slack = (max - min) * 1e-9;
  for (std::int64_t i = t.lo; i <= t.hi; ++i) {
    const double v = static_cast<double>(i) / s;
    // For a positive min, truncation puts the first i below the range, so it is checked again
    // here. A tick at max itself is left out.
    if (min - slack <= v && v < max - slack) t.values.push_back(v);
  }
  return t;
}

void DrawValueAxis(platform::TCanvas& canvas, const TRect& r, std::uint8_t side, double min,
                   double max, std::string units) {
  if (units.empty()) {
    // The unit depends on max alone, and min is divided by the same factor, so positions do not
    // move. A maximum of 60000 becomes 60 K, and one of 2000000 becomes 2 M. Units given by the
    // caller switch the scaling off.
    if (max > 5e8) {
      min /= 1e9, max /= 1e9, units = " B";
    } else if (max > 5e5) {
      min /= 1e6, max /= 1e6, units = " M";
    } else if (max > 5e4) {
      min /= 1e3, max /= 1e3, units = " K";
    }
  }
  std::int32_t tick = (r.Bottom - r.Top) / 15;
  if (max - min == 0) return;
  if (side == 0) {
    canvas.MoveTo(r.Left + 1, r.Bottom);
    canvas.LineTo(r.Left + 1, r.Top);
  } else {
    canvas.MoveTo(r.Right - 1, r.Bottom);
    canvas.LineTo(r.Right - 1, r.Top);
  }
  const TAxisTicks ticks = AxisTicks(min, max);
  if (!ticks.found) return;
  // The strip must hold about five letters, each three quarters of `tick` wide. A tick of 20 needs
  // 75 pixels; a strip of only 45 reduces it to 12.
  if (r.Right - r.Left < static_cast<std::int32_t>(std::trunc(tick * 0.75 * 5)))
    tick = static_cast<std::int32_t>(std::trunc((r.Right - r.Left) * 4.0 / 3 / 5));
  // Letters may be raised to 9 pixels while `tick` stays small, so tick lines and label offsets
  // keep to the strip's proportions.
  int height = tick;
  if (tick < 9 && std::abs(r.Bottom - r.Top) > 45) height = 9;
  canvas.font.SetCellHeight(std::abs(height));
  if (canvas.FontPoints() > 10) canvas.font.size = 10;
  const platform::BrushStyle brush = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  // A short scale leaves out the labels that would run into the one above.
  TLabelSpace space(TRect{r.Left, r.Top - tick, r.Right, r.Bottom + tick}, 1);
  for (double v : ticks.values) {
    const std::int32_t y = ValueToPixel(r.Bottom, r.Top, min, max, v);
    const std::string text = Cut20(StrFormat("%g", v) + units);
    const int tx = side == 0 ? r.Left + tick + 1 : r.Right - canvas.TextWidth(text) - tick - 1;
    TRect box = TextBox(canvas, tx, y - tick / 2, text);
    box.Left = r.Left;  // a long label may start left of the strip; only its height counts
    box.Right = r.Right;
    // Values come in ascending order, so where labels crowd, the lower one stays. The tick line
    // below is drawn in either case.
    const bool written = space.Take(box);
    if (side == 0) {
      if (written) canvas.TextOut(r.Left + tick + 1, y - tick / 2, text);
      canvas.MoveTo(r.Left + 1, y);
      canvas.LineTo(r.Left + 1 + (3 * tick) / 4, y);
    } else {
      if (written) canvas.TextOut(tx, y - tick / 2, text);
      canvas.MoveTo(r.Right - 1, y);
      canvas.LineTo(r.Right - 1 - (3 * tick) / 4, y);
    }
  }
  canvas.brush.style = brush;
}

void DrawValueAxisVertical(platform::TCanvas& canvas, const TRect& r, const std::string& units,
                           double min, double max, std::int32_t side) {
  const double m = std::max(std::fabs(max), std::fabs(min));
  // Large numbers make longer labels, so from 500 on the strip's height is divided by 5 instead of
  // 3, which gives smaller letters.
  const std::int32_t d = m < 500 ? 3 : 5;
  std::int32_t font_h = std::min((r.Right - r.Left) / 12, (r.Bottom - r.Top) / d);
  canvas.font.color = platform::clBlack;
  canvas.pen.color = platform::clBlack;
  const std::int32_t edge = side == 0 ? r.Top : r.Bottom;
  canvas.MoveTo(r.Left, edge);
  canvas.LineTo(r.Right, edge);
  const TAxisTicks ticks = AxisTicks(min, max);
  if (!ticks.found) return;
  if (r.Bottom - r.Top < static_cast<std::int32_t>(std::trunc(font_h * 0.75 * 5.5)))
    font_h = static_cast<std::int32_t>(std::trunc((r.Bottom - r.Top) * 1.3 * 4 / 3 / 5.5));
  // Letters in proportion to the strip, but readable: a wide strip would
  // otherwise get letters a fifth of its height, a flat one dots.
  font_h = std::clamp(font_h, kMinLabel, kMaxUprightLabel);
  // Above 100000 the exponent form keeps labels short: 250000 becomes 2.5e+05. The same function
  // serves measuring and writing, so both see the same text.
  const auto label = [&](double v) {
    return Cut20(StrFormat(std::fabs(v) > 100000 ? "%6.1e" : "%g", v) + units);
  };
  // Has to be created before the font is replaced, since it saves the font it finds.
  AxisFont scope(canvas);
  canvas.font = platform::TFontSpec{};
  canvas.font.name = Program().StandardFontName;
  // In tenths of a degree, so the text stands almost upright and reads from bottom to top.
  canvas.font.angle = 895;
  // Changes font_h and the canvas font together; room(), the tick lengths and the label offsets
  // all read font_h and must match the letters in use.
  const auto set_height = [&](std::int32_t h) {
    font_h = std::max(h, 1);
    canvas.font.SetCellHeight(font_h);
    canvas.font.width = (2 * font_h) / 4;
  };
  set_height(font_h);
  // The longest label stands whole in the strip: the font shrinks to it,
  // down to a readable size; a label still too long is left out.
  // The face's width is a whole number of pixels, so a smaller height need
  // not give a narrower face: the font shrinks until the labels fit.
  const auto longest = [&] {
    int widest = 0;
    for (double v : ticks.values) widest = std::max(widest, canvas.TextWidth(label(v)));
    return widest;
  };
  const auto room = [&] { return (r.Bottom - r.Top) - (3 * font_h) / 4 - 1; };
  // Each round takes at least one pixel off, so the loop ends. A strip 50 high with font_h 13 has
  // room for 40; a widest label of 60 gives 13 * 40 / 60 = 8. The divisor cannot be 0, as widest
  // exceeds a positive room.
  for (int widest = longest(); widest > room() && room() > 0 && font_h > kMinLabel;
       widest = longest())
    set_height(std::max(kMinLabel, std::min(font_h - 1, font_h * room() / widest)));
  // Labels sit on their ticks, those at the strip's ends moved just inside
  // it; one that would cover a label already written is left out.
  TLabelSpace space(TRect{r.Left, r.Top, r.Right, r.Bottom + 1});
  for (double v : ticks.values) {
    const std::int32_t x = ValueToPixel(r.Left, r.Right, min, max, v);
    const std::string text = label(v);
    const int tw = canvas.TextWidth(text);
    const int cell = canvas.TextHeight(text);
    // Turned text extends to the right of tx by its cell height, so the right limit subtracts the
    // cell. The outer max lets the left edge win in a strip narrower than one cell.
    const int tx = std::max(r.Left, std::min(x - font_h / 2, r.Right - cell - 1));
    // The text rises from its starting point. On side 0 it starts its own length below the tick so
    // as to end just under it; otherwise it starts right above the tick at the bottom.
    const int ty = side == 0 ? r.Top + tw + (3 * font_h) / 4 : r.Bottom - (3 * font_h) / 4;
    if (space.Take(TextBox(canvas, tx, ty, text))) canvas.TextOut(tx, ty, text);
    if (side == 0) {
      canvas.MoveTo(x, r.Top);
      canvas.LineTo(x, r.Top + (3 * font_h) / 4);
    } else {
      canvas.MoveTo(x, r.Bottom);
      canvas.LineTo(x, r.Bottom - (3 * font_h) / 4);
    }
  }
  // Fine ticks need more than five letter heights per main step: with font_h 10 and five steps, a
  // strip wider than 250 pixels.
  if (!(std::abs(r.Right - r.Left) > 5.0 * font_h * static_cast<double>(ticks.hi - ticks.lo)))
    return;
  const double range = max - min;
  double s2 = 1;
  // Looks for 10 to 100 fine steps: a range of 250 gets s2 = 0.1 and ticks 10 apart. A range of
  // exactly 10 already has its factor, and the strict test in the loop would never accept it.
  if (range != 10) {
    for (int steps = 0; steps < 500; ++steps) {
      if (range * s2 > 100) s2 /= 10;
      if (range * s2 < 10) s2 *= 10;
      if (range * s2 > 10 && range * s2 < 100) break;
    }
  }
  const std::int64_t lo2 = Trunc64(min * s2), hi2 = Trunc64(max * s2);
  // Fifty or more steps would stand too close, so a range of 60, with s2 = 1, gets no fine ticks.
  if (hi2 - lo2 >= 50) return;
  for (std::int64_t i = lo2; i <= hi2; ++i) {
    const double v = static_cast<double>(i) / s2;
    if (!(min <= v && v < max)) continue;
    const std::int32_t x = ValueToPixel(r.Left, r.Right, min, max, v);
    canvas.MoveTo(x, edge);
    canvas.LineTo(x, side == 0 ? edge + font_h / 3 : edge - font_h / 3);
  }
}

// Draws marks at their values on min..max along the strip's top edge. A "*" becomes a small
// triangle, an empty text, blank or "-" a shorter tick, and any other text a slanted label with a
// longer tick.
void DrawLabelAxis(platform::TCanvas& canvas, const TRect& r, const TQoraDoubleAndStringList& marks,
                   double min, double max) {
  // Starts at 4 so that short texts do not stretch the ticks; the 1 added below also keeps the
  // divisor above zero.
  std::size_t max_len = 4;
  for (std::int32_t i = 0; i < marks.Count(); ++i)
    max_len = std::max(max_len, marks.Get(i).Text.size());
  max_len += 1;
  const std::int32_t tick =
      std::min((r.Right - r.Left) / 10, (r.Bottom - r.Top) / static_cast<std::int32_t>(max_len));
  const double a = Program().AxisLabelAngle / 10.0 * kDegreesToRadians;
  // The letter width, with a cell twice as high: a strip of 80 pixels gives 8 * 0.85 = 6.8, so 7
  // wide and 14 high.
  const auto h = static_cast<std::int32_t>(std::nearbyint(((r.Bottom - r.Top) / 10) * 0.85));
  canvas.font.color = platform::clBlack;
  canvas.pen.color = platform::clBlack;
  canvas.MoveTo(r.Left, r.Top);
  canvas.LineTo(r.Right, r.Top);
  AxisFont scope(canvas);
  canvas.font = platform::TFontSpec{};
  canvas.font.name = Program().StandardFontName;
  canvas.font.SetCellHeight(2 * h);
  canvas.font.width = std::max(h, 0);
  canvas.font.angle = Program().AxisLabelAngle;
  for (std::int32_t i = 0; i < marks.Count(); ++i) {
    const double v = marks.Get(i).Value;
    // The upper end is excluded, so a mark exactly at max is not drawn.
    if (!(min <= v && v < max)) continue;
    const std::int32_t x = ValueToPixel(r.Left, r.Right, min, max, v);
    const std::string text = Cut20(marks.Get(i).Text);
    if (text == "*") {
      canvas.pen.color = platform::clRed;
      canvas.brush.color = platform::clYellow;
      canvas.brush.style = platform::BrushStyle::Solid;
      const QPoint corners[] = {QPoint(x, r.Top + 1), QPoint(x + 3, r.Top + 5),
                                QPoint(x - 3, r.Top + 5)};
      canvas.Polygon(corners);
      canvas.pen.style = platform::PenStyle::Solid;
      canvas.brush.style = platform::BrushStyle::Clear;
    } else if (text.empty() || text == " " || text == "-") {
      canvas.MoveTo(x, r.Top);
      canvas.LineTo(x, r.Top + (2 * tick) / 4);
    } else {
      const int w = canvas.TextWidth(text);
      // Turned text starts at its lower left, so the start is moved back by the text's length
      // along the slope to bring its end near the tick. At 45 degrees a text 40 wide starts about
      // 28 pixels further left and 28 lower.
      canvas.TextOut(x - h - static_cast<int>(std::nearbyint(w * std::cos(a))) +
                         static_cast<int>(std::nearbyint(h * std::cos(a))),
                     r.Top + 2 * h + static_cast<int>(std::nearbyint(w * std::sin(a))), text);
      canvas.MoveTo(x, r.Top);
      canvas.LineTo(x, r.Top + (3 * tick) / 4);
    }
  }
}

// Needs 0 < min < max and a positive value. On a scale from 1 to 100, the value 10 lies halfway:
// log 10 / log 100 = 0.5. The result is a pixel position, not a period.
double PeriodAxisPos(std::int32_t left, std::int32_t right, double value, double min, double max) {
  return ValueToPixel(left, right, 0, 1, std::log(value / min) / std::log(max / min));
}

void PeriodAxisMarks(std::uint8_t kind, const std::string& units, double min, double max,
                     std::int32_t left, std::int32_t right, TQoraDoubleAndStringList& marks) {
  // Clearing comes before the range check, so an unusable range leaves an empty list rather than
  // old marks.
  marks.Clear();
  // The logarithms need 0 < min < max.
  if (!(min > 0) || !(max > min)) return;
  const auto add = [&](const PeriodRow& row, const std::string& text) {
    marks.Add(text, PeriodAxisPos(left, right, row.value, min, max), 0, 0, 0);
  };
  const auto pass = [&](std::span<const PeriodRow> rows, bool stars, const std::string& suffix) {
    for (const PeriodRow& row : rows) {
      if (static_cast<std::size_t>(marks.Count()) >= kMaxMarks) return;
      if ((std::string(row.text) == "*") != stars) continue;
      if (row.value < min || row.value > max) continue;
      // Text or blank depends on how many marks are in the list at this moment, so table order,
      // not position on the axis, decides which rows are labelled.
      if (stars)
        add(row, "*");
      else
        add(row, static_cast<std::size_t>(marks.Count()) < kTextMarks ? row.text + suffix : " ");
    }
  };
  // Stars go in last: they take only the places left under kMaxMarks, and the red pen that a star
  // sets in DrawLabelAxis then affects no ordinary tick after it. Kinds other than 0 and 1 add
  // nothing.
  if (kind == 0) {
    pass(kPeriods, false, "");
    pass(kPeriods, true, "");
  } else if (kind == 1) {
    pass(kNumbers, false, units);
  }
}

void DrawPeriodAxis(platform::TCanvas& canvas, const TRect& r, std::uint8_t kind,
                    const std::string& units, double min, double max) {
  TQoraDoubleAndStringList marks;
  PeriodAxisMarks(kind, units, min, max, r.Left, r.Right, marks);
  // The marks already hold pixels between r.Left and r.Right, so passing these as min and max maps
  // each position onto itself.
  DrawLabelAxis(canvas, r, marks, r.Left, r.Right);
}

}  // namespace pendrel
