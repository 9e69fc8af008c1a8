// Advanced support and resistance: horizontal levels whose prices are
// formulas over the bars of the anchors' span and of the reference bar's
// bar, day, week and month, each in its colour with a spread-out label.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "figures/figure_frame.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/label_spreading.h"
#include "foundation/program/formula_variable_hook.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

constexpr int kLabelSlots = 100;
// Fills the height slots that no level has taken; it lies far off any panel.
constexpr std::int32_t kEmptySlot = -100000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

// The price as evaluated and the pixel row actually drawn, which can be one off the price's own
// row.
struct TLevel {
  double price;
  std::int32_t y;
};
struct TLabel {
  std::string text;
  std::uint32_t colour;
};

// The reference bar of the bar, day, week and month words; 0 for none.
std::int32_t ReferenceBar(const TPrimitive& f, const TDrawFrame& frame) {
  switch (f.Advanced_Lines_Mode) {
    case 0:
      return f.Owner->BarCount();
    case 1:
      return frame.lbc_bar;
    default:
      return 0;
  }
}

// The span's two moments; the first 1e10 when there is none.
void SpanMoments(const TPrimitive& f, double& t1, double& t2) {
  // In the time layout the anchors already are moments. In the bar layout they are bar positions
  // and must be looked up on the time axis.
  t1 = f.t_min;
  t2 = f.t_max;
  if (f.TimeBar != 1) return;
  const TTime_Set& h = *f.Owner;
  const std::int32_t n = h.TimeAxis.Count();
  // With a small positive tick this pushes halves outwards: 3.5 to 6.5 becomes bars 3 to 7, where
  // plain rounding to even would give 4 to 6.
  const double l = h.TimeTick / 1000;
  // Keeps the index within 1..n-1: with n = 50, position 120 gives 49. The inner max keeps the
  // clamp's bounds in order when the axis is empty.
  auto slot = [n](double v) {
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(RoundEven(v), 1, std::max<std::int64_t>(n - 1, 1)));
  };
  const std::int32_t i1 = slot(f.t_min - l), i2 = slot(f.t_max + l);
  // A span whose ends fall on the same bar, or run backwards, counts as none.
  if (n > 2 && i2 > i1 && i1 >= 1) {
    t1 = h.TimeAxis.Get(i1);
    t2 = h.TimeAxis.Get(i2);
  } else {
    t1 = t2 = kMissing;
  }
}

// False for an unset hook, a failed evaluation, or a result that is not finite or is the missing
// value, so callers need only this one test.
bool Evaluate(const std::string& formula, double& value) {
  const auto& evaluate = FormulaVariableHook().Evaluate;
  return evaluate && evaluate(formula, value) && std::isfinite(value) && !IsMissing(value);
}

void DrawLevels(const TPrimitive& f, const TDrawFrame& frame) {
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  const std::int32_t r = ReferenceBar(f, frame);
  double t1 = 0, t2 = 0;
  SpanMoments(f, t1, t2);
  // Has to precede the loop below, whose formulas are evaluated against these price variables.
  f.Owner->SetPriceVariables(r, f.Advanced_Lines, t1, t2);

  platform::TCanvas& canvas = frame.canvas;
  DrawArrowLine(canvas, frame.panel, f.Fib_Base_Line, x1, y1, x2, y2);
  MarkAnchor(f, frame, MarksWhenEditing(frame), x1, y1);
  MarkAnchor(f, frame, MarksWhenEditing(frame), x2, y2);

  int from = x1, to = x2;
  // In this mode the lines start at the reference bar or the first anchor, whichever is further
  // left, and run to the panel's right edge.
  if (f.Advanced_Lines_Mode == 1) {
    const TSingle_Time_Set* bar = f.Owner->Bar(r);
    const double t = bar == nullptr   ? kMissing
                     : f.TimeBar == 1 ? static_cast<double>(r)
                                      : bar->Moment;
    from = IsMissing(t) ? x1 : std::min(x1, frame.X(t));
    to = frame.panel.Right;
  }

  std::vector<TLevel> levels;
  std::vector<TLabel> labels;
  std::array<std::int32_t, 101> label_heights;
  label_heights.fill(kEmptySlot);
  TLineStyle style = f.Pitchfork_Line;
  // Kept across items: one without a colour word takes the colour of the level before it, and the
  // first falls back to the line style's own.
  std::uint32_t colour = static_cast<std::uint32_t>(f.Pitchfork_Line.PenColor);
  const CharSet items{';'}, words{':'}, equals{'='};
  const int count = CountWords(f.Advanced_Lines, items);
  for (int n = 1; n <= count; ++n) {
    const std::string item = GetWord(n, f.Advanced_Lines, items);
    if (item.empty() || item == " ") continue;
    try {
      // An item with '=' draws nothing; it stores its value under the name, so that items further
      // right can use it. Order in the list therefore matters.
      if (item.find('=') != std::string::npos) {
        const std::string name = DelChar(ExtractWord(1, item, equals), ' ');
        const std::string expression = DelChar(ExtractWord(2, item, equals), ' ');
        double value = 0;
        if (Evaluate(expression, value) && FormulaVariableHook().Set)
          FormulaVariableHook().Set(name, true, value);
        continue;
      }
      double v = 0;
      if (!Evaluate(DelChar(ExtractWord(1, item, words), ' '), v)) continue;
      std::int32_t y = frame.Y(v);
      // Keeps two levels on one row apart by a pixel, in price order. If 10.02 is drawn at row
      // 200, a new 10.01 on that row goes to 201 and a new 10.03 to 199.
      for (const TLevel& level : levels)
        if (level.y == y) {
          y += level.price >= v ? 1 : -1;
          break;
        }
      levels.push_back({v, y});
      // The size is taken after the push, so the first level fills slot 0 and the 99th slot 98.
      // Later levels still get their line but no slot.
      if (levels.size() < kLabelSlots) label_heights[levels.size() - 1] = y;
      const std::string colour_word = ExtractWord(2, item, words);
      if (!colour_word.empty()) colour = ColorFromName(colour_word, colour);
      style.PenColor = static_cast<std::int32_t>(colour);
      DrawProlongedLine(canvas, frame.panel, style, from, y, to, y, f.Advanced_Lines_Prolong, "");
      if (f.Advanced_Lines_Digits && labels.size() < kLabelSlots - 1) {
        const std::string word = ExtractWord(3, item, words);
        // With a third word the label reads word, two spaces, price; otherwise the price alone.
        std::string text =
            TrimShort(word.empty() ? FloatToStrPoint(v) : word + "  " + FloatToStrPoint(v));
        if (text.size() > 255) text.resize(255);
        labels.push_back({text, colour});
      }
    } catch (const std::exception&) {
      // That level ends here; the others are drawn.
    }
  }
  if (!f.Advanced_Lines_Digits) return;
  std::array<std::int32_t, 101> placed{}, marks{};
  // Runs after the loop because it needs all the heights together. Only the labels move; the lines
  // are already drawn at their own rows.
  SpreadLabels(label_heights, placed, marks, canvas.TextHeight("T"), 10, 0);
  for (std::size_t i = 0; i < labels.size(); ++i)
    DrawAlignedLabel(canvas, frame.panel, x1, placed[i],
                     static_cast<std::int32_t>(ColorByValue(labels[i].colour, 0, 0, 100, 30)),
                     labels[i].text, f.Advanced_Lines_Prolong);
}

}  // namespace

// Needs both prices and an owner, which DrawLevels dereferences unchecked. While the figure is
// incomplete, layer 0 paints the anchors' span white over the panel's full height; layer 1 draws
// the levels.
void DrawAdvancedLevels(TPrimitive& f, const TDrawFrame& frame) {
  if (f.price_min == kNoAnchor || f.price_max == kNoAnchor || f.Owner == nullptr) return;
  if (frame.layer == 0) {
    if (frame.complete) return;
    frame.canvas.brush.color = kWhite;
    FillClippedRect(frame.canvas, frame.panel, frame.X(f.t_min), frame.panel.Top, frame.X(f.t_max),
                    frame.panel.Bottom, static_cast<std::int32_t>(kWhite));
    return;
  }
  if (frame.layer != 1) return;
  // Catches what fails outside the loop's own handler, such as a position too large to round in
  // SpanMoments; what was drawn before it stays.
  try {
    DrawLevels(f, frame);
  } catch (const std::exception&) {
  }
}

}  // namespace pendrel
