/*
 * Builds a chart figure from its kind and sub-kind and answers questions about it that need no
 * canvas. The constructor sets how many clicks the figure takes, which IsComplete later compares
 * with ClickProceessed. Kind decides which sub-kind field matters, so KindBase, the constructor
 * and the predicates branch on the same numbers and must stay in step. Figures with TimeBar 1 hold
 * bar numbers as times: BarToTime turns one into a moment through Owner, and ShiftBarAnchors
 * renumbers them, making the figure kind 100 when an anchor falls below bar 1.
 */
#include "figures/primitive.h"

#include <algorithm>
#include <cmath>

#include "foundation/text/short_string.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

std::string KindBase(const TPrimitive& f) {
  // Takes the table by reference so that it stays an array and std::size knows its length. An
  // index past the end gives an empty name, which matters because sub-kinds can come from a
  // settings file.
  auto pick = [](const auto& names, std::size_t i) -> std::string {
    return i < std::size(names) ? names[i] : "";
  };
  switch (f.Kind) {
    case 0:
      return "Trend Line";
    case 1:
      return "Support/Resistance";
    case 2: {
      static const char* const names[] = {"Fibonacci retracements", "Fibonacci ellipses",
                                          "Fibonacci expansion"};
      return pick(names, f.FibKind);
    }
    case 3:
      return "Grid";
    case 4:
      return "128";
    case 5:
      return "Pitchfork";
    case 6:
      return "Channel";
    case 7: {
      static const char* const names[] = {"Parallel Lines", "Grid"};
      return pick(names, f.Parallel_Lines_Kind);
    }
    case 8:
      return "Gann Fans";
    case 9:
      if (f.Text_Orientation == 0) return "Text: " + f.Text_Text;
      if (f.Text_Orientation == 1) return "Data Mark: " + f.Text_Text;
      return "";
    case 10: {
      static const char* const names[] = {"Rectangle", "Ellipse", "Triangle", "Free Rectangle",
                                          "Wedge",     "Wave",    "Saw",      "Irregular Saw"};
      return pick(names, f.Figure_Kind);
    }
    case 11: {
      // The two empty entries hold positions 5 and 6, so that sub-kind 7 finds its name at index
      // 7.
      static const char* const names[] = {
          "Harmonic Wave",   "Saw", "2 Wings Wave", "4 Wings Wave", "Regular Lines", "", "",
          "Equidist.  Lines"};
      return pick(names, f.Cycle_Kind);
    }
    case 12:
      return "Advanced Support/Resistance";
    case 13: {
      // The second body is named only when it differs: Obj1 2, Obj2 3 and Zod 1 give "  Mer-Ven
      // helio", while 2 and 2 give just "  Mer". Sub-kinds 101 to 103 return a plain name and drop
      // this text.
      std::string planets = "  " + BodyShortName(f.Pl_Time_Lines_Obj1);
      if (f.Pl_Time_Lines_Obj2 != f.Pl_Time_Lines_Obj1)
        planets += "-" + BodyShortName(f.Pl_Time_Lines_Obj2);
      if (f.Pl_Time_Lines_Zod == 1) planets += " helio";
      if (f.Pl_Time_Lines_Zod == 2) planets += " phase";
      switch (f.Cycle_Kind) {
        case 0:
          return "Planet. Equidist. Lines" + planets;
        case 1:
          return "Planet. Returns(same cycle)" + planets;
        case 2:
          return "Planet. Returns(all cycles)" + planets;
        case 3:
          return "Planet. Steps" + planets;
        case 100:
          return "Planetary Bar" + planets;
        case 101:
          return "Time interval Bar";
        case 102:
          return "Monthly Bar";
        case 103:
          return "Weekly Bar";
        default:
          return "";
      }
    }
    case 14:
      return "Gann Square";
    case 15:
      return "Percentage";
    case 16:
      if (f.Primitive1617_Kind == 0)
        return "Fourier string " + std::to_string(f.Primitive1617_Val1) + "ov.";
      if (f.Primitive1617_Kind == 1)
        return "AR(MESA) string" + std::to_string(f.Primitive1617_Val1);
      if (f.Primitive1617_Kind == 2) return "Harmonic string";
      return "";
    case 17:
      return "Parabolic";
    case 20:
      return "Price Chart Slice";
    case 21:
      return "Planetary Chart Slice";
    case 22: {
      static const char* const names[] = {"MultiPlanetary Fan (fixed scale)",
                                          "MultiPlanetary Fan (free scale)"};
      // PlLines_Kind is signed, unlike the other sub-kinds passed to pick. A negative value
      // becomes a huge std::size_t and so fails the bounds test, giving an empty name.
      return pick(names, static_cast<std::size_t>(std::max(f.PlLines_Kind, -1)));
    }
    case 23:
      return CounterKindName(f.Counter_Kind);
    case 24:
      return "Planetary Fan";
    case 25:
      return "Free Ellipse";
    case 26:
      return "Spiral";
    case 100:
      return "Null";
    default:
      return "";
  }
}

}  // namespace

// A name's position is its Counter_Kind, so the "*****" rows must stay to keep later names in
// place. The table must hold exactly kCounterKindCount entries, as that constant is the only upper
// bound checked.
std::string CounterKindName(std::int32_t counter_kind) {
  static const char* const names[] = {"Bars' Counter",
                                      "Bars within interval",
                                      "%Bars within interval",
                                      "%Up bars within interval",
                                      "Sum Valume",
                                      "*****",
                                      "*****",
                                      "*****",
                                      "*****",
                                      "2D Time-Price planetary distance",
                                      "2D Distance in pixels",
                                      "Arrow",
                                      "*****",
                                      "*****",
                                      "Days' Counter",
                                      "Hours' Counter",
                                      "Earth degrees' Counter",
                                      "Planetary angle separation",
                                      "2D Day-Price Distance",
                                      "2D Bar-Price Distance",
                                      "2D Earth rotation-Price distance",
                                      "2D Time-Price equidistant cycles",
                                      "2D Earth rotation-Price equidistant cycles"};
  return counter_kind >= 0 && counter_kind < kCounterKindCount ? names[counter_kind] : "";
}

std::string BodyShortName(std::int32_t body) {
  static const char* const names[] = {"Sun", "Moon", "Mer", "Ven", "Mar", "Jup",
                                      "Sat", "Ur",   "Nep", "Pl",  "Asc", "MC"};
  return body >= 0 && body < 12 ? names[body] : "";
}

// Works in layers, each able to override the one before: click count and sub-kind, line styles for
// particular kinds, copies of those lines, and last the kind's defaults file. A kind or wave
// sub-kind left with ClickCount 0 passes IsComplete at once, because ClickProceessed starts at 0.
TPrimitive::TPrimitive(std::int32_t kind, std::int32_t time_bar, TTime_Set* owner,
                       std::uint8_t sub_kind)
    : Owner(owner), Kind(kind), TimeBar(time_bar) {
  Use = true;
  // The kind's clicks and sub-kind, then its own defaults.
  switch (kind) {
    case 0:
    case 1:
    case 8:
    case 12:
    case 14:
    case 15:
    case 21:
    case 24:
    case 27:
      ClickCount = 2;
      break;
    case 2:
      FibKind = sub_kind;
      ClickCount = sub_kind == 2 ? 3 : 2;
      break;
    case 3:
    case 4:
    case 5:
    case 6:
    case 17:
    case 25:
    case 26:
      ClickCount = 3;
      break;
    case 7:
      Parallel_Lines_Kind = sub_kind;
      ClickCount = 3;
      break;
    case 9:
      Text_Orientation = sub_kind;
      ClickCount = 2;
      break;
    case 10: {
      Figure_Kind = sub_kind;
      ClickCount = (sub_kind == 2 || sub_kind == 3 || sub_kind == 4 || sub_kind == 7) ? 3 : 2;
      static const std::int32_t brushes[] = {0x00FF00, 0x00FFFF, 0xFFFF00, 0xFF00FF};
      // The table covers sub-kinds 0 to 3 only; the test keeps 4 and above from reading past it,
      // and they keep the brush of Figure_Style.
      if (sub_kind < 4) Figure_Style.BrushColor = brushes[sub_kind];
      break;
    }
    case 11:
      Cycle_Kind = sub_kind;
      ClickCount = (sub_kind == 0 || sub_kind == 1 || sub_kind == 4 || sub_kind == 7) ? 2
                   : sub_kind == 2                                                    ? 3
                   : sub_kind == 3                                                    ? 5
                                                                                      : 0;
      break;
    case 13:
      Cycle_Kind = sub_kind;
      ClickCount = 2;
      break;
    case 16:
      ClickCount = 2;
      break;
    case 20:
      ClickCount = 4;
      break;
    case 22:
      PlLines_Kind = sub_kind;
      PlLines_H = 1;
      ClickCount = 2;
      break;
    case 23:
      Counter_Kind = sub_kind;
      // Sub-kinds 21 and 22 take a single click, which is why IsDegenerate exempts them.
      ClickCount = (sub_kind == 21 || sub_kind == 22) ? 1 : 2;
      Counter_FontSize = 9;
      Counter_Scale = 10.0;
      Counter_Vew_Equdistant = true;
      Counter_Vew_Harmonics = sub_kind == 9                        ? "100%"
                              : (sub_kind == 21 || sub_kind == 22) ? "30 60 90 120"
                                                                   : "100% 150% 200%";
      break;
    default:
      ClickCount = 0;
      break;
  }
  if (kind == 15) {
    Trend_Line.PenColor = 0x0000FF;
    Trend_Line.PenStyle = 0;
  }
  // Must run before the copies below, so that the pen width of 2 also reaches
  // Parallel_Line_Base_Line.
  if (kind == 16 || kind == 17) {
    Primitive1617_Kind = sub_kind;
    Primitive1617_Val1 = 6;
    Primitive1617_Val2 = 1;
    Primitive1617_Val3 = 1;
    Primitive1617_Val4 = 80;
    Primitive1617_Val5 = 0;
    Fib_Base_Line.PenWidth = 2;
  }
  if (kind == 16) Advanced_Lines = "30@55";
  // The channel lines copy the lines as the kind has set them.
  Parallel_Line_Base_Line = Fib_Base_Line;
  Parallel_Line_Line = Trend_Line;
  // Set after the copy, so Trend_Line keeps its own colour.
  if (kind == 11) Parallel_Line_Line.PenColor = 0x008000;
  if (kind == 26) {
    Fib_Base_Line = {0x0000FF, 0xFFFFFF, 0, 1};
    Retr_Line = {0x0000FF, 0x00FFFF, 1, 1};
    Parallel_Line_Base_Line = {0xFF0000, 0xFFFFFF, 0, 1};
    Parallel_Line_Line = {0xFF0000, 0x00FFFF, 1, 1};
  }
  // Replaces the 2 clicks given by the switch: sub-kind 103 ends with 1, while 100 and 101 keep 2.
  if (kind == 13 && Cycle_Kind >= 102 && Cycle_Kind <= 105) ClickCount = 1;
  // Stays last, because the file's values go over everything set above.
  ReadKindDefaults(time_bar, sub_kind);
}

// A locked trend line placed by bar reads "[Locked] Trend Line (Bar)", with CaptionSuffix, if any,
// before " (Bar)". The cut comes last so that it covers the added parts too.
std::string TPrimitive::Caption() const {
  std::string text = KindBase(*this) + CaptionSuffix;
  if (TimeBar == 1) text += " (Bar)";
  if (Locked) text = "[Locked] " + text;
  return CutToShort(text);
}

// Resets only the prices; the t_ fields keep their old values, so afterwards it is the price that
// shows an anchor as unplaced.
void TPrimitive::ResetAnchors() {
  ClickProceessed = 0;
  price_min = price_max = price_grid = price_grid1 = price_grid2 = kNoAnchor;
  Text_Text = "Text";
}

// True when the first two anchors coincide exactly in both price and time; sharing just one, as a
// level line does, is not enough. Incomplete figures never count.
bool TPrimitive::IsDegenerate() const {
  if (Kind == 1 || Kind == 9) return false;
  if (Kind == 23 && (Counter_Kind == 21 || Counter_Kind == 22)) return false;
  return IsComplete() && price_min == price_max && t_min == t_max;
}

bool TPrimitive::IsFullHeight() const {
  return Kind == 13 || (Kind == 11 && Cycle_Kind == 7) || (Kind == 9 && Text_Orientation == 1) ||
         Kind == 16;
}

// Gives a moment for a possibly fractional bar number; a time that is already a moment comes back
// unchanged. The nearest bar's Moment is the fallback, and interpolation on TimeAxis replaces it
// where two neighbouring entries exist. Without bars or a usable axis the result is kNoAnchor.
double TPrimitive::BarToTime(double t) const {
  if (TimeBar != 1 || Owner == nullptr) return t;
  const TTime_Set& owner = *Owner;
  double result = kNoAnchor;
  if (owner.BarCount() > 0) {
    // std::clamp needs its lower bound not above the upper one, which the BarCount test ensures
    // here and the test of last ensures below.
    const double rounded = std::round(std::clamp(t, 1.0, static_cast<double>(owner.BarCount())));
    if (const TSingle_Time_Set* bar = owner.Bar(static_cast<std::int32_t>(rounded)))
      result = bar->Moment;
  }
  const std::int32_t last = owner.TimeAxis.Count() - 1;
  if (last < 1) return result;
  const double clamped = std::clamp(t, 1.0, static_cast<double>(last));
  const auto i = static_cast<std::int32_t>(clamped);
  if (last >= i + 1) {
    const double a = owner.TimeAxis.Get(i);
    const double b = owner.TimeAxis.Get(i + 1);
    // With axis entries 100 at 3 and 110 at 4, t = 3.25 gives 102.5. The fraction uses the
    // unclamped t, so a t below 1 extends the first interval backwards: t = 0.5 with 100 at 1 and
    // 110 at 2 gives 95. From the last entry on, the bar's Moment stands.
    result = a + (b - a) * (t - i);
  }
  return result;
}

// Gives seven counter sub-kinds a number of their own, and 250 to everything else, including
// sub-kind 10 despite its "2D" name.
std::int32_t TPrimitive::DistanceGroup() const {
  if (Kind != 23) return 250;
  switch (Counter_Kind) {
    case 9:
      return 1;
    case 21:
      return 2;
    case 20:
      return 3;
    case 22:
      return 4;
    case 18:
      return 5;
    case 19:
      return 6;
    case 17:
      return 7;
    default:
      return 250;
  }
}

// Moves the anchors back by n bars: with n = 3, bar 5 becomes bar 2. A negative n moves them
// forward.
void TPrimitive::ShiftBarAnchors(std::int32_t n) {
  if (TimeBar == 0) return;
  for (double* t : {&t_min, &t_max, &t_grid, &t_grid1, &t_grid2}) {
    // Unplaced times must be skipped: 1e10 less n would no longer equal kNoAnchor and would pass
    // for a real bar.
    if (*t == kNoAnchor || *t == 0) continue;
    *t -= n;
    if (*t < 1) {
      *t = kNoAnchor;
      // One lost anchor is enough to turn the whole figure into "Null"; the loop still shifts the
      // remaining anchors.
      Kind = 100;
    }
  }
}

}  // namespace pendrel
