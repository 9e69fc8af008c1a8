/*
 * Builds wave and line components from a drag, a least-squares fit or a stored record, evaluates
 * them at an abscissa, and sums the checked ones for a chart. AxisPeriod and ValueAt are the core:
 * drawing, summing and range finding all go through ValueAt, so a new kind needs its case there
 * first. A drag becomes a candidate in CandidateFromDrag, and its two points later serve as X1 and
 * X2 of a drawn component. Components hold no link to the history; a fit reads it once and keeps
 * only the coefficients. The list order matters, because CycleSum takes the level from the first
 * component it counts.
 */
#include "models/spectrum/ruro_zuduv/single_cycle.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>

#include "astro_kernel/cycles/wave_forms.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/linear_solver.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {
namespace {

// Twelve of these make 365.242198788 days, about one tropical year.
constexpr double kMeanMonthDays = 30.436849899;
constexpr int kRecordFields = 12;

// The angle is reduced to one turn before conversion, because abscissas far from 0 give many
// thousands of degrees and the sine would lose accuracy.
double Radians(double degrees) {
  return FloatMod(360, degrees) * kDegreesToRadians;
}

// Shared by the three drawn kinds. X2 left of X1 gives a negative period, which still evaluates
// consistently because ValueAt divides by the same signed length.
TSingleCycle Drawn(std::uint8_t kind, std::uint8_t mode, double x1, double x2, double y1,
                   double y2) {
  TSingleCycle c;
  c.Kind = kind;
  c.AxisMode = mode;
  c.Enabled = true;
  c.X1 = x1;
  c.X2 = x2;
  c.Y1 = y1;
  c.Y2 = y2;
  if (kind == kTrendLine) {
    c.Period = kTrendLinePeriod;
  } else {
    c.Period = mode == kCycleTimeMode ? (x2 - x1) / kCycleDay : x2 - x1;
    c.Shape = 1.0;
  }
  return c;
}

// Bars count from 1. The inner max keeps the upper bound at 1 for an empty history, since
// std::clamp requires low <= high.
std::int32_t ClampedBar(std::int32_t i, std::int32_t bars) {
  return std::clamp(i, 1, std::max(bars, 1));
}

}  // namespace

TSingleCycle TSingleCycle::CreateHarmonic(std::uint8_t mode, double x1, double x2, double y1,
                                          double y2) {
  return Drawn(kHandHarmonic, mode, x1, x2, y1, y2);
}

TSingleCycle TSingleCycle::CreateTriangle(std::uint8_t mode, double x1, double x2, double y1,
                                          double y2) {
  return Drawn(kTriangleCycle, mode, x1, x2, y1, y2);
}

TSingleCycle TSingleCycle::CreateTrendLine(std::uint8_t mode, double x1, double x2, double y1,
                                           double y2) {
  return Drawn(kTrendLine, mode, x1, x2, y1, y2);
}

// Solves a 3 x 3 system for level, sine and cosine weights at a fixed period. The period itself is
// not searched for, which keeps the problem linear.
TSingleCycle TSingleCycle::CreateFitted(const TTime_Set& history, double range_end,
                                        double range_start, std::uint8_t mode,
                                        const TTempArray* series, double period) {
  TSingleCycle c;
  c.Kind = kFittedHarmonic;
  c.AxisMode = mode;
  c.Period = period;
  const std::int32_t bars = history.BarCount();
  std::int32_t first = 0, last = 0;
  if (mode == kCycleTimeMode) {
    first = history.TimeToAxisIndex(0, range_start);
    last = history.TimeToAxisIndex(0, range_end);
  } else {
    // Limited to 1e9 either way before the cast, as converting a double outside the int32 range is
    // undefined.
    first = static_cast<std::int32_t>(std::nearbyint(std::clamp(range_start, -1e9, 1e9)));
    last = static_cast<std::int32_t>(std::nearbyint(std::clamp(range_end, -1e9, 1e9)));
  }
  first = ClampedBar(first, bars);
  last = ClampedBar(last, bars);
  if (first > last) std::swap(first, last);
  // Returned before Enabled is set, so the component keeps its period and mode but CycleSum skips
  // it. An empty history also ends here, both ends having been clamped to 1.
  if (first == last || bars < 1) return c;
  c.Enabled = true;

  const double l = c.AxisPeriod();
  // Normal equations of y = c + a s + b k, unknowns c, a, b.
  double n = 0, ss = 0, sk = 0, sss = 0, ssk = 0, skk = 0, sy = 0, sys = 0, syk = 0;
  for (std::int32_t i = first; i <= last; ++i) {
    const TSingle_Time_Set* bar = history.Bar(i);
    if (bar == nullptr) continue;
    double y = bar->Fields[kClose];
    if (series != nullptr) {
      // A series shorter than the history counts as missing beyond its end, so those bars drop out
      // of every sum, n included.
      y = i < static_cast<std::int32_t>(series->Values.size()) ? (*series)[i] : kMissing;
      if (IsMissing(y)) continue;
    }
    // The same abscissa that ValueAt receives later. Measuring from X1 or the first bar here would
    // shift the fitted wave against its drawing.
    const double x = mode == kCycleTimeMode ? bar->Moment : i;
    const double angle = Radians(360 * x / l);
    const double s = std::sin(angle), k = std::cos(angle);
    n += 1;
    ss += s;
    sk += k;
    sss += s * s;
    ssk += s * k;
    skk += k * k;
    sy += y;
    sys += y * s;
    syk += y * k;
  }
  // The matrix is symmetric, so its row or column order makes no difference. The unknowns come out
  // as level, sine weight, cosine weight.
  std::array<double, 9> a{n, ss, sk, ss, sss, ssk, sk, ssk, skk};
  const std::array<double, 3> b{sy, sys, syk};
  std::array<double, 3> x{0, 0, 0};
  if (SolveLinearSystem(3, a, b, x) == kLinearSystemSolved) {
    c.C = x[0];
    c.A = x[1];
    c.B = x[2];
  }
  return c;
}

// Period is in days in the time mode while abscissas are centuries: 30 days become 30 / 36525,
// about 0.00082. Any formula that mixes Period with an abscissa needs this conversion.
double TSingleCycle::AxisPeriod() const {
  return AxisMode == kCycleTimeMode ? Period * kCycleDay : Period;
}

double TSingleCycle::ValueAt(double x, bool with_level) const {
  const double l = AxisPeriod();
  switch (Kind) {
    case kHandHarmonic:
    case kTriangleCycle: {
      // The quarter period puts the crest at X1. With X1 = 100, a period of 20 bars, Y1 = 10 and
      // Y2 = 14, x = 100 gives 90 degrees and the value 14; x = 110 gives 270 degrees and 10. So
      // Y2 is the price at both X1 and X2, and Y1 the price halfway between.
      const double degrees = 360 * ((x - X1) + l / 4) / l;
      const double wave = Kind == kHandHarmonic ? std::sin(Radians(degrees))
                                                : TriangleWave(FloatMod(360, degrees), 1);
      return wave * (Y2 - Y1) / 2 + (with_level ? (Y2 + Y1) / 2 : 0.0);
    }
    case kFittedHarmonic: {
      // No anchor point is used: the phase lives entirely in A and B.
      const double angle = Radians(360 * x / l);
      return A * std::sin(angle) + B * std::cos(angle) + (with_level ? C : 0.0);
    }
    case kTrendLine:
      return LinearInterpolate(Y1, Y2, X1, X2, x);
    default:
      return 0;
  }
}

double TSingleCycle::Amplitude() const {
  if (Kind == kFittedHarmonic) return std::hypot(A, B);
  return std::fabs(Y2 - Y1) / 2;
}

// The axis mode is tested before the wave kind, so in the bar mode a triangle wave reads like any
// other cycle. Only hand-drawn harmonics show their dates.
std::string TSingleCycle::Caption(const TTime_Set& history) const {
  if (Kind == kTrendLine) return "Line ";
  if (AxisMode == kCycleBarMode) return TrimShort(StrFormat("%10.3f", Period)) + " bars";
  std::string text = Kind == kTriangleCycle ? "Triangle Wave " : "Cycle ";
  text += PeriodToStr(0, std::fabs(Period));
  if (Kind == kHandHarmonic) {
    std::string from, to;
    history.FormatTime(1, false, X1, false, from);
    history.FormatTime(1, false, X2, false, to);
    text += " (" + from + "->" + to + ")";
  }
  return text;
}

void TSingleCycle::DrawTerm(platform::TCanvas& canvas, const TRect& rect, bool scale_given,
                            std::uint8_t mode, double scale_min, double scale_max, double start,
                            double end) const {
  // The width test also protects the division by Right - Left below. Enabled is not consulted
  // here.
  if (Kind == kTrendLine || AxisMode != mode || rect.Right <= rect.Left) return;
  double lo = std::min(Y1, Y2), hi = std::max(Y1, Y2);
  if (scale_given) {
    lo = scale_min;
    hi = scale_max;
  } else if (Kind == kFittedHarmonic) {
    // The extremes of a sin + b cos are plus and minus hypot(a, b), so this scale fits the full
    // wave even when less than one period is in view.
    const double r = std::hypot(A, B);
    lo = C - r;
    hi = C + r;
  }
  for (std::int32_t x = rect.Left; x <= rect.Right; ++x) {
    const double at = start + (end - start) * (x - rect.Left) / (rect.Right - rect.Left);
    const std::int32_t y = ValueToPixel(rect.Bottom, rect.Top, lo, hi, ValueAt(at, true));
    if (x == rect.Left)
      canvas.MoveTo(x, y);
    else
      canvas.LineTo(x, y);
  }
}

// The field order is the storage format and must match the indexes in FromRecordString. Kind and
// AxisMode go through std::to_string so that they appear as digits, not as characters.
std::string TSingleCycle::ToRecordString() const {
  const auto num = [](double v) { return FloatToAdaptive(true, v); };
  return std::to_string(Kind) + "@" + num(Period) + "@" + std::to_string(AxisMode) + "@" +
         (Enabled ? "1" : "0") + "@" + num(X1) + "@" + num(X2) + "@" + num(Y1) + "@" + num(Y2) +
         "@" + num(Shape) + "@" + num(A) + "@" + num(B) + "@" + num(C);
}

TSingleCycle TSingleCycle::FromRecordString(const std::string& text) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(text);
  while (std::getline(in, field, '@')) fields.push_back(TrimShort(field));
  // Pads a short record with empty fields and drops surplus ones, so the fixed indexes below stay
  // in range.
  fields.resize(kRecordFields);
  // Numbers outside 0..255 become 0 instead of wrapping in the cast. An unknown kind such as 7 is
  // kept, and ValueAt gives 0 for it.
  const auto integer = [&](int k) -> std::uint8_t {
    std::int32_t v = 0;
    return StrToIntVar(fields[static_cast<std::size_t>(k)], v) && v >= 0 && v <= 255
               ? static_cast<std::uint8_t>(v)
               : 0;
  };
  const auto number = [&](int k) {
    double v = 0;
    return TryStrToFloatAnySep(fields[static_cast<std::size_t>(k)], v, 0.0) ? v : 0.0;
  };
  TSingleCycle c;
  c.Kind = integer(0);
  c.Period = number(1);
  c.AxisMode = integer(2);
  c.Enabled = fields[3] == "1";
  c.X1 = number(4);
  c.X2 = number(5);
  c.Y1 = number(6);
  c.Y2 = number(7);
  c.Shape = number(8);
  c.A = number(9);
  c.B = number(10);
  c.C = number(11);
  return c;
}

// One step up and one down do not cancel: 1.02 x 0.98 = 0.9996.
void TSingleCycle::ScaleAmplitude(bool up) {
  const double f = up ? 1.02 : 0.98;
  switch (Kind) {
    case kHandHarmonic:
    case kTriangleCycle: {
      // Mean and half range are both taken before Y1 is overwritten. Prices 10 and 14 scaled up
      // become 9.96 and 14.04.
      const double mean = (Y1 + Y2) / 2;
      const double half = (Y2 - Y1) * f / 2;
      Y1 = mean - half;
      Y2 = mean + half;
      break;
    }
    // C is left alone, so the wave grows around its own level.
    case kFittedHarmonic:
      A *= f;
      B *= f;
      break;
    case kTrendLine: {
      // Both ends move equally and the slope stays. A line from 100 to 110 rises by 0.2 on an up
      // step; a falling line moves down, and a flat one does not move.
      const double move = (f - 1) * (Y2 - Y1);
      Y1 += move;
      Y2 += move;
      break;
    }
    default:
      break;
  }
}

void TSingleCycle::ShiftPhase(double step) {
  switch (Kind) {
    case kHandHarmonic:
    case kTriangleCycle: {
      // Moving both points by the same amount keeps the period.
      const double move = step * (X2 - X1);
      X1 += move;
      X2 += move;
      break;
    }
    case kFittedHarmonic: {
      const double r = std::hypot(A, B);
      // a sin q + b cos q = r cos(q - p) peaks at q = p: a larger p is later.
      const double p = ArcTanFull(A, B) + 2 * std::numbers::pi * step;
      // Rebuilds the pair from length and angle, so the amplitude is unchanged. A = 0, B = 1
      // shifted by 0.25 gives A = 1, B = 0: the cosine becomes a sine, peaking a quarter period
      // later.
      A = r * std::sin(p);
      B = r * std::cos(p);
      break;
    }
    default:
      break;
  }
}

// A hand harmonic keeps X1 and moves X2, then derives Period again so that the two agree. A fitted
// harmonic keeps its coefficients without a new fit; as its phase counts from abscissa 0, crests
// far from 0 move by many times the change in period.
void TSingleCycle::ChangePeriod(double step) {
  if (Kind == kHandHarmonic) {
    X2 += step * (X2 - X1);
    Period = AxisMode == kCycleTimeMode ? (X2 - X1) / kCycleDay : X2 - X1;
  } else {
    Period *= 1 + step;
  }
}

// Only the list is reordered. CycleSum pairs components with check marks by index, so the caller
// has to keep the marks in step. The whole list is sorted, which also places components whose
// period changed since the last call.
void AddSortedByPeriod(std::vector<TSingleCycle>& list, const TSingleCycle& cycle) {
  list.push_back(cycle);
  // Neighbours are exchanged only when the earlier is strictly shorter, so
  // equal periods keep the order in which they came.
  for (std::size_t pass = 0; pass < list.size(); ++pass) {
    bool swapped = false;
    for (std::size_t i = 0; i + 1 < list.size(); ++i)
      if (list[i].Period < list[i + 1].Period) {
        std::swap(list[i], list[i + 1]);
        swapped = true;
      }
    if (!swapped) break;
  }
}

double CycleSum(std::span<const TSingleCycle> list, const std::vector<bool>& checked,
                std::uint8_t mode, double x) {
  double sum = 0;
  bool first = true;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const TSingleCycle& c = list[i];
    if (i >= checked.size() || !checked[i] || c.AxisMode != mode || !c.Enabled) continue;
    // Adding each level would stack the prices, so only the first counted component brings its
    // own. Trend lines ignore the flag and always add their full value.
    sum += c.ValueAt(x, first);
    first = false;
  }
  return sum == 0.0 ? kMissing : sum;
}

std::optional<std::pair<double, double>> CycleSumRange(std::span<const TSingleCycle> list,
                                                       const std::vector<bool>& checked,
                                                       std::uint8_t mode, const TTime_Set& history,
                                                       double start, double end) {
  // The inverted start values make the final test fail when no sum was taken, so an empty
  // selection needs no separate check.
  double lo = 1e300, hi = -1e300;
  const auto take = [&](double x) {
    const double v = CycleSum(list, checked, mode, x);
    if (IsMissing(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  if (mode == kCycleTimeMode) {
    for (int k = 0; k <= 1000; ++k) take(start + (end - start) * k / 1000.0);
  } else {
    const TQoraDoubleList& axis = history.TimeAxis;
    for (std::int32_t i = 0; i < axis.Count(); ++i) {
      // Start and end are moments even in the bar mode; the axis entry decides whether the bar is
      // in view, while its index is the abscissa passed on.
      const double t = axis.Get(i);
      if (!IsMissing(t) && t >= start && t <= end) take(i);
    }
  }
  if (!(hi > lo)) return std::nullopt;
  return std::make_pair(lo, hi);
}

std::optional<double> DroppedCyclePeriod(const std::string& text) {
  std::istringstream words(text);
  std::string word, unit, rest;
  if (!(words >> word)) return std::nullopt;
  double v = 0;
  if (!StrToFloatStrict(word, v)) return std::nullopt;
  words >> unit >> rest;
  // The analyzer writes long periods in years or months and short ones in
  // minutes or seconds; the fit wants days.
  if (unit == "Y") return v * kTropicalYearDays;
  if (unit == "M") return v * kMeanMonthDays;
  if (unit == "S") return v / 86400;
  // The colon separates minutes from months. "2 M: 30" means 2 minutes 30 seconds: 2 / 1440 + 30 /
  // 86400, about 0.001736 days.
  if (unit == "M:") {
    double seconds = 0;
    StrToFloatStrict(rest, seconds);
    return v / 1440 + seconds / 86400;
  }
  // Any other unit, or none, leaves the number as days.
  return v;
}

// An item outside 0..6 takes the nearest end of the table.
double PreciseStep(int item) {
  static constexpr std::array<double, 7> steps{0.02, 0.01, 0.005, 0.0025, 0.001, 0.0005, 0.00025};
  return steps[static_cast<std::size_t>(std::clamp(item, 0, 6))];
}

// Each case moves the points by the distance from the marked feature to the next crest: half a
// period from a trough, a quarter from the rising midpoint, three quarters from the falling one.
// Top to top needs no move.
void ApplyMouseAction(int action, double& first, double& second) {
  const double d = second - first;
  switch (action) {
    case kBottomToBottom:
      first += d / 2;
      second += d / 2;
      break;
    case kBeginningToBeginning:
      first += d / 4;
      second += d / 4;
      break;
    case kHalfWayToHalfWay:
      first += 3 * d / 4;
      second += 3 * d / 4;
      break;
    case kBottomToTop:
      // The drag covers only half a period, so the span is doubled first. Points 100 and 110
      // become 100 and 120, then 110 and 130: a crest at the drag's end and a period of 20.
      second = first + 2 * d;
      first += d;
      second += d;
      break;
    default:
      break;
  }
}

TCycleCandidate CandidateFromDrag(const TCycleView& view, const TDragGeometry& g,
                                  std::int32_t anchor_x, std::int32_t point_x, std::int32_t point_y,
                                  std::int32_t anchor_y, bool trend_tool, int action,
                                  std::uint8_t mode) {
  TCycleCandidate c;
  // The untouched candidate has T1 at 1e10, so Exists() is false.
  if (anchor_x == point_x) return c;
  const auto across = [&](double from, double to, std::int32_t x) {
    return LinearInterpolate(from, to, g.BoxLeft, g.BoxRight, x);
  };
  const auto down = [&](std::int32_t y) {
    // Pixels grow downward, hence the maximum price at the top edge.
    return LinearInterpolate(g.PriceMax, g.PriceMin, g.PriceTop, g.PriceBottom, y);
  };
  c.T1 = across(view.Left, view.Right, anchor_x);
  c.T2 = across(view.Left, view.Right, point_x);
  c.B1 = across(view.First, view.Last, anchor_x);
  c.B2 = across(view.First, view.Last, point_x);
  c.P1 = down(anchor_y);
  c.P2 = down(point_y);
  // The non-const X1 and X2 return references, so the action writes into the candidate. Only the
  // pair of the given mode moves; the other keeps the raw drag positions.
  if (!trend_tool) ApplyMouseAction(action, c.X1(mode), c.X2(mode));
  return c;
}

double CandidateBarSpan(const TCycleCandidate& c, const TCycleView& view) {
  if (view.Right == view.Left) return 0;
  // Scales the moment distance linearly: a quarter of a view from bar 1 to bar 201 is 50 bars. The
  // sign follows the drag direction.
  return (c.T2 - c.T1) * (view.Last - view.First) / (view.Right - view.Left);
}

std::optional<std::pair<double, double>> ZoomCycleView(double a, double b, double low, double high,
                                                       double minimum) {
  // Sorting the limits meets std::clamp's precondition. A request wholly outside them collapses to
  // zero width.
  const double x1 = std::clamp(std::min(a, b), std::min(low, high), std::max(low, high));
  const double x2 = std::clamp(std::max(a, b), std::min(low, high), std::max(low, high));
  if (!(x2 - x1 > minimum)) return std::nullopt;
  return std::make_pair(x1, x2);
}

std::optional<std::pair<double, double>> StepCycleView(double start, double end, int button,
                                                       double low, double high, double minimum) {
  // Each end moves by 6.5% of the width, so widening gives 1.13 times the range and narrowing 0.87
  // times.
  const double d = 0.065 * (end - start);
  static constexpr std::array<std::array<int, 2>, 4> signs{{{-1, 1}, {1, -1}, {1, 1}, {-1, -1}}};
  const auto& s = signs[static_cast<std::size_t>(std::clamp(button, 0, 3))];
  // Since the ends are clamped separately, a shift against a limit narrows the view: 0..100 moved
  // later with a high of 100 gives 6.5..100.
  return ZoomCycleView(start + s[0] * d, end + s[1] * d, low, high, minimum);
}

}  // namespace pendrel
