// Strings: a Fourier series, an autoregressive forecast or a sum of fitted
// sine waves of typed periods, fitted to one price field between the two
// anchors and continued across the visible width of the panel.
#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "astro_kernel/cycles/wave_forms.h"
#include "figures/figure_frame.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {

// The sine and cosine arguments in this file are in radians, while the angles handed to the wave
// forms are in degrees.
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr std::uint32_t kSilver = 0xC0C0C0;
// Moments on the time axis count in centuries of 36525 days, so a period typed in days is
// multiplied by this before it meets a moment: 365.25 days become 0.01.
constexpr double kDayCenturies = 1.0 / 36525;
// Sizes the coefficient arrays of the Fourier string, so a larger harmonic number has to be
// refused before they are indexed.
constexpr int kMaxHarmonics = 500;
constexpr int kForecasts = 50;

bool Known(double v) {
  return !IsMissing(v);
}

// Where the string is fitted and where it is shown, in axis slots (by
// time) or bar numbers (by bar).
struct TSpan {
  // i1 and i2 are the anchors' bars, put in ascending order by FindSpan; s0 and s1 are the first
  // and last visible slots. Numbering starts at 1, and slot 0 is not used.
  std::int32_t i1 = 1, i2 = 1, s0 = 1, s1 = 1;
  double T = 0;  // the anchor span: centuries by time, bars by bar
  double D = 0;  // the shortest period kept: ten bars
  bool by_bar = false;
};

// Holds references to the figure, frame and history, so it must not outlive the drawing call that
// builds it.
struct TStringContext {
  const TPrimitive& f;
  const TDrawFrame& frame;
  const TTime_Set& history;
  TSpan span;

  // The abscissa of the fit and the synthesis: a slot's moment by time, the
  // slot itself by bar.
  double Tau(std::int32_t s) const {
    // The phase is taken from this absolute abscissa and not from the distance to the first
    // anchor. Fit and synthesis therefore have to use the same unit and origin, or the curve would
    // shift sideways against the bars.
    return span.by_bar ? static_cast<double>(s) : history.TimeAxis.Get(s);
  }
  // The abscissa of bar j in the fit.
  double BarTau(std::int32_t j) const {
    if (span.by_bar) return static_cast<double>(j);
    const TSingle_Time_Set* bar = history.Bar(j);
    return bar != nullptr ? bar->Moment : kMissing;
  }
  // A bar that cannot be fetched yields the missing marker, so callers need one Known test for
  // both an absent bar and an empty field.
  double Value(std::int32_t j) const {
    const TSingle_Time_Set* bar = history.Bar(j);
    return bar != nullptr ? bar->FieldValue(f.Primitive1617_Val4) : kMissing;
  }
  std::int32_t X(std::int32_t s) const { return frame.X(Tau(s)); }
};

// Turns anchors and visible range into indices. Anchor bars are limited to the stored bars and
// visible slots to the whole axis, so the fit reads existing bars while the curve may run on over
// later slots.
TSpan FindSpan(const TPrimitive& f, const TDrawFrame& frame, const TTime_Set& h) {
  TSpan span;
  const std::int32_t bars = std::max(h.BarCount(), 1);
  const std::int32_t last_slot = std::max(h.TimeAxis.Count() - 1, 1);
  auto to_slot = [last_slot](double v) {
    return static_cast<std::int32_t>(std::clamp<double>(std::round(v), 1, last_slot));
  };
  // By bar the anchors and the frame's range already are slot numbers and need just rounding; by
  // time they are moments to be looked up on the axis.
  span.by_bar = f.TimeBar == 1;
  if (!span.by_bar) {
    span.i1 = std::clamp(h.TimeToAxisIndex(0, f.t_min), 1, bars);
    span.i2 = std::clamp(h.TimeToAxisIndex(0, f.t_max), 1, bars);
    span.s0 = std::clamp(h.TimeToAxisIndex(0, frame.axis_start), 1, last_slot);
    span.s1 = std::clamp(h.TimeToAxisIndex(0, frame.axis_end), 1, last_slot);
    span.T = std::fabs(h.TimeAxis.Get(span.i2) - h.TimeAxis.Get(span.i1));
    span.D = 10 * h.TimeTick;
  } else {
    const double l = h.TimeTick / 1000;
    span.i1 = std::clamp(to_slot(f.t_min - l), 1, bars);
    span.i2 = std::clamp(to_slot(f.t_max + l), 1, bars);
    span.s0 = to_slot(frame.axis_start);
    span.s1 = to_slot(frame.axis_end);
    span.T = std::fabs(static_cast<double>(span.i2 - span.i1));
    span.D = 10;
  }
  // The anchors may have been placed right to left. T is an absolute difference, so swapping
  // afterwards leaves it valid, and the loops from i1 to i2 can count upwards.
  if (span.i1 > span.i2) std::swap(span.i1, span.i2);
  return span;
}

// Draws values[s - s0] for the visible slots, mapped from [lo, hi] onto the
// band; a missing value breaks the curve.
void DrawCurve(const TStringContext& c, const std::vector<double>& values, const TRect& band,
               double lo, double hi) {
  platform::TCanvas& canvas = c.frame.canvas;
  for (std::int32_t s = c.span.s0; s < c.span.s1; ++s) {
    const double a = values[static_cast<std::size_t>(s - c.span.s0)];
    const double b = values[static_cast<std::size_t>(s + 1 - c.span.s0)];
    if (!Known(a) || !Known(b)) continue;
    canvas.MoveTo(c.X(s), ValueToPixel(band.Bottom, band.Top, lo, hi, a));
    canvas.LineTo(c.X(s + 1), ValueToPixel(band.Bottom, band.Top, lo, hi, b));
  }
}

// With no known value lo stays at 1e300 and hi at -1e300, so a caller's test for hi > lo also
// catches the empty case.
void KnownMinMax(const std::vector<double>& values, double& lo, double& hi) {
  lo = 1e300;
  hi = -1e300;
  for (double v : values)
    if (Known(v)) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
}

// Pixel rows grow downwards, so the smaller y is the top whichever anchor is higher.
TRect AnchorRows(const TDrawFrame& frame, int y1, int y2) {
  return {frame.panel.Left, std::min(y1, y2), frame.panel.Right, std::max(y1, y2)};
}

void DrawFourier(const TStringContext& c, int y1, int y2) {
  const TPrimitive& f = c.f;
  const TSpan& sp = c.span;
  const int K = f.Primitive1617_Val1;
  if (K < 0 || K > kMaxHarmonics) return;
  const int form = f.Primitive1617_Val5;
  std::array<double, kMaxHarmonics + 1> A{}, B{}, P{};
  // Drops harmonics whose period T/k is not longer than ten bars. With T = 100 bars and D = 10, k
  // = 9 passes because 100 > 90, and k = 10 fails because 100 > 100 is false. A harmonic that
  // passes also implies T is not zero, which the division by T below relies on.
  auto kept = [&](int k) { return std::fabs(sp.T) > std::fabs(k * sp.D); };
  if (sp.i1 != sp.i2) {
    // Bars without a value are left out, N counting the bars used, so one
    // gap does not pull the whole string towards the missing marker.
    int n = 0;
    for (std::int32_t j = sp.i1; j <= sp.i2; ++j) n += Known(c.Value(j)) && Known(c.BarTau(j));
    if (n == 0) return;
    for (std::int32_t j = sp.i1; j <= sp.i2; ++j) {
      const double v = c.Value(j), tau = c.BarTau(j);
      if (!Known(v) || !Known(tau)) continue;
      // For k = 0 the angle is zero, so A[0] stays 0 and B[0] becomes the mean of the values used.
      for (int k = 0; k <= K; ++k) {
        if (!kept(k)) continue;
        const double theta = kTwoPi * k * tau / sp.T;
        A[static_cast<std::size_t>(k)] += v * std::sin(theta) / n;
        B[static_cast<std::size_t>(k)] += v * std::cos(theta) / n;
      }
    }
  }
  // A sine and cosine pair is folded into one wave with a phase, so that another wave form is
  // drawn once per harmonic and not as two overlaid shapes. Coefficients 3 and 4 become amplitude
  // 5. The mean at k = 0 is left alone, and a pair with a zero member already is a single wave.
  if (form != 0)
    for (int k = 1; k <= K; ++k) {
      const auto u = static_cast<std::size_t>(k);
      if (A[u] * B[u] == 0) continue;
      const double a = A[u], b = B[u];
      A[u] = std::hypot(a, b);
      P[u] = ArcTanFull(b, a) * 180 / std::numbers::pi;
      B[u] = 0;
    }
  // The angle is in degrees, the unit P was converted to. Without a span there is nothing to
  // divide by, and the phase alone remains.
  auto term = [&](int k, double tau) {
    const auto u = static_cast<std::size_t>(k);
    const double angle = sp.T != 0 ? 360.0 * k * tau / sp.T + P[u] : P[u];
    return A[u] * WaveFormSin(form, angle) + B[u] * WaveFormCos(form, angle);
  };
  auto sum = [&](double tau) {
    double y = 0;
    for (int k = 0; k <= K; ++k) y += term(k, tau);
    return y;
  };
  // The anchors must lie at least eight bars apart: bars 10 and 18 give a curve, 10 and 17 do not.
  // The separate harmonics further down do not depend on this.
  const bool long_enough = std::abs(sp.i2 - sp.i1) > 7;
  platform::TCanvas& canvas = c.frame.canvas;
  ApplyLineStyle(f.Fib_Base_Line, canvas);
  if (long_enough) {
    std::vector<double> y;
    for (std::int32_t s = sp.s0; s <= sp.s1; ++s) y.push_back(sum(c.Tau(s)));
    const double y0 = sum(c.Tau(sp.i1));
    TRect band = c.frame.panel;
    double lo = 0, hi = 0;
    KnownMinMax(y, lo, hi);
    // Choice 2 keeps what is already set: the whole panel, with the curve's own range filling it.
    if (f.Primitive1617_Val2 == 2) {
    } else if (f.Primitive1617_Val2 == 1 || FieldPanelKinds(f.Primitive1617_Val4) != 1) {
      band = AnchorRows(c.frame, y1, y2);
    } else {
      // Here the curve shares the panel's price scale. If it leaves that scale, the range is
      // widened and the pen turns silver to show that it no longer matches the prices. With prices
      // from 100 to 120 and a curve from 95 to 110, the range becomes 95 to 120.
      const double smallest = lo, largest = hi;
      lo = c.frame.price_bottom;
      hi = c.frame.price_top;
      if (smallest < lo) {
        lo = smallest;
        canvas.pen.color = kSilver;
      }
      if (largest > hi) {
        hi = largest;
        canvas.pen.color = kSilver;
      }
    }
    if (hi > lo) {
      DrawCurve(c, y, band, lo, hi);
      ApplyLineStyle(f.Pitchfork_Angle_Style, canvas);
      // The base line is level at the string's value at the first anchor bar, mapped with the same
      // range as the curve.
      const std::int32_t yb = ValueToPixel(band.Bottom, band.Top, lo, hi, y0);
      canvas.MoveTo(c.X(sp.i1), yb);
      canvas.LineTo(c.X(sp.i2), yb);
    }
  }
  if (f.Primitive1617_Val3 == 0 || sp.i1 == sp.i2) return;
  // The starting value is negative, so with K = 0, or with all coefficients zero, the test below
  // fails and no harmonics are drawn.
  double amax = -1e22;
  for (int k = 1; k <= K; ++k)
    amax =
        std::max(amax, std::hypot(A[static_cast<std::size_t>(k)], B[static_cast<std::size_t>(k)]));
  if (!(amax > 0)) return;
  TRect band{};
  // Rows 70 to 100 of a panel counted from 1 to 100, that is, its lower part.
  MapRect({1, 1, 100, 100}, {1, 70, 100, 100}, c.frame.panel, band);
  ApplyLineStyle(f.Retr_Line, canvas);
  for (int k = 1; k <= K; ++k) {
    std::vector<double> y;
    for (std::int32_t s = sp.s0; s <= sp.s1; ++s) y.push_back(term(k, c.Tau(s)));
    // One scale serves all harmonics, so their heights can be compared: a wave with half the
    // largest amplitude takes half the band.
    DrawCurve(c, y, band, -amax, amax);
  }
}

// Fits p weights to the bars between the anchors, then runs them forward from the last anchor bar,
// feeding each forecast back in as input for the next.
void DrawAutoregression(const TStringContext& c, int y1, int y2) {
  const TPrimitive& f = c.f;
  const TSpan& sp = c.span;
  const int p = f.Primitive1617_Val1;
  if (p < 1 || p > kMaxPredictorWeights) return;
  std::vector<double> a(static_cast<std::size_t>(p));
  if (PredictorCoefficients(c.history, sp.i1, sp.i2,
                            static_cast<std::uint8_t>(f.Primitive1617_Val4), p, a) != 0)
    return;
  std::vector<double> h;
  // The recursion needs the p values ending at i2, oldest first; a single gap among them would
  // spoil all later forecasts.
  for (std::int32_t j = sp.i2 - p + 1; j <= sp.i2; ++j) h.push_back(c.Value(j));
  for (double v : h)
    if (!Known(v)) return;  // no history to run the forecast from
  std::vector<double> forecast;
  for (int n = 0; n < kForecasts; ++n) {
    double next = 0;
    const std::size_t from = h.size() - static_cast<std::size_t>(p);
    // a[0] weighs the oldest of the last p values. With weights 0.5 and 0.25 after values 10 and
    // 20, the next is 5 + 5 = 10, and the one after it is 10 + 2.5 = 12.5.
    for (std::size_t i = 0; i < static_cast<std::size_t>(p); ++i) next += a[i] * h[from + i];
    h.push_back(next);
    forecast.push_back(next);
  }
  if (sp.by_bar) return;
  double lo = 0, hi = 0;
  // h holds the starting values as well as the forecasts, so both set the vertical range.
  KnownMinMax(h, lo, hi);
  const TRect band = AnchorRows(c.frame, y1, y2);
  platform::TCanvas& canvas = c.frame.canvas;
  // The forecast has no line style of its own: it takes the string's.
  ApplyLineStyle(f.Fib_Base_Line, canvas);
  const std::int32_t last_slot = c.history.TimeAxis.Count() - 1;
  // forecast[0] belongs to the slot after i2: with i2 = 100 the first segment joins slots 101 and
  // 102. Fifty forecasts give at most 49 segments, fewer where the visible range or the axis ends.
  for (int j = 0; j <= kForecasts - 2 && sp.i2 + j <= sp.s1; ++j) {
    const std::int32_t s = sp.i2 + j + 1;
    if (s + 1 > last_slot) break;
    canvas.MoveTo(
        c.X(s), ValueToPixel(band.Bottom, band.Top, lo, hi, forecast[static_cast<std::size_t>(j)]));
    canvas.LineTo(c.X(s + 1), ValueToPixel(band.Bottom, band.Top, lo, hi,
                                           forecast[static_cast<std::size_t>(j + 1)]));
  }
}

}  // namespace

// Splits the text at spaces and '@' into periods, in days by time or in bars by bar, and follows
// each with its overtones v/2, v/3 and so on. The typed period itself is kept at any length; the
// ten-bar limit applies to overtones alone.
std::vector<double> HarmonicPeriods(std::string_view text, int overtones, bool by_bar,
                                    double bar_length) {
  std::vector<double> periods;
  std::string word;
  auto take = [&] {
    if (word.empty()) return;
    std::string u;
    bool years = false, hours = false;
    for (char ch : word) {
      const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      if (up == 'Y') years = true;
      if (up == 'H') hours = true;
      // The unit letters are removed wherever they stand in the word. Y takes precedence over H,
      // and a number with D or no letter is left as it is: "36h" becomes 1.5.
      if (up != 'D' && up != 'H' && up != 'Y') u += up;
    }
    word.clear();
    double v = 0;
    if (!TryStrToFloatAnySep(u, v, 0)) return;
    if (years)
      v *= kTropicalYearDays;
    else if (hours)
      v /= 24;
    periods.push_back(v);
    for (int m = 2; m <= overtones; ++m) {
      // By bar, a period of 40 with five overtones adds 20 and 13.33, but not 10 or 8, as the
      // limit is strict.
      const double o = std::fabs(v / m);
      if (by_bar ? o > 10 : o * kDayCenturies > 10 * bar_length) periods.push_back(v / m);
    }
  };
  for (char ch : text) {
    if (ch == ' ' || ch == '@') {
      take();
    } else {
      word += ch;
    }
  }
  // The last word has no separator after it; after a trailing separator the word is empty and
  // nothing is added.
  take();
  return periods;
}

namespace {

// Fits each period on its own to the full values by least squares, then draws the sum of the
// waves. The fits do not allow for one another, so adding a period leaves the other waves'
// coefficients unchanged.
void DrawHarmonic(const TStringContext& c, int y1, int y2) {
  const TPrimitive& f = c.f;
  const TSpan& sp = c.span;
  const std::vector<double> periods =
      HarmonicPeriods(f.Advanced_Lines, f.Primitive1617_Val1, sp.by_bar, c.history.TimeTick);
  struct TWave {
    double T, a, b;
  };
  std::vector<TWave> waves;
  for (double period : periods) {
    const double T = sp.by_bar ? period : period * kDayCenturies;
    double ss = 0, sc = 0, cc = 0, vs = 0, vc = 0;
    for (std::int32_t j = sp.i1; j <= sp.i2; ++j) {
      // Bars without a value take no part in the fit.
      const double v = c.Value(j), tau = c.BarTau(j);
      if (!Known(v) || !Known(tau) || T == 0) continue;
      const double s = std::sin(kTwoPi * tau / T), co = std::cos(kTwoPi * tau / T);
      ss += s * s;
      sc += s * co;
      cc += co * co;
      vs += v * s;
      vc += v * co;
    }
    double a = 0, b = 0;
    // These are the normal equations a*ss + b*sc = vs and a*sc + b*cc = vc. When they cannot be
    // solved, the wave gets zero coefficients and adds nothing to the sum.
    if (!Solve2x2(a, b, ss, sc, vs, sc, cc, vc)) a = b = 0;
    waves.push_back({T, a, b});
  }
  if (std::abs(sp.i2 - sp.i1) <= 7) return;
  std::vector<double> y;
  for (std::int32_t s = sp.s0; s <= sp.s1; ++s) {
    const double tau = c.Tau(s);
    double v = 0;
    for (const TWave& w : waves)
      if (w.T != 0) v += w.a * std::sin(kTwoPi * tau / w.T) + w.b * std::cos(kTwoPi * tau / w.T);
    y.push_back(v);
  }
  platform::TCanvas& canvas = c.frame.canvas;
  ApplyLineStyle(f.Fib_Base_Line, canvas);
  const TRect band = f.Primitive1617_Val2 == 1 ? AnchorRows(c.frame, y1, y2) : c.frame.panel;
  double lo = 0, hi = 0;
  KnownMinMax(y, lo, hi);
  // A flat sum, such as one where no period was read or fitted, leaves no range to map, so the
  // base line is omitted too.
  if (!(hi > lo)) return;
  DrawCurve(c, y, band, lo, hi);
  ApplyLineStyle(f.Pitchfork_Angle_Style, canvas);
  // The waves carry no constant term and swing about zero, so the base line is at zero and not at
  // a price.
  const std::int32_t yb = ValueToPixel(band.Bottom, band.Top, lo, hi, 0);
  canvas.MoveTo(c.X(sp.i1), yb);
  canvas.LineTo(c.X(sp.i2), yb);
}

}  // namespace

void DrawHarmonicString(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || f.price_min == kNoAnchor || f.price_max == kNoAnchor) return;
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  // Slots are counted from 1, so an axis needs two entries before it has a usable one.
  if (f.Owner != nullptr && f.Owner->BarCount() > 0 && f.Owner->TimeAxis.Count() >= 2) {
    // The clip object lives to the end of this block, so the anchors below are marked after it is
    // gone. They are marked even if no string could be drawn.
    const TPanelClip clip(frame.canvas, frame.panel);
    const TStringContext c{f, frame, *f.Owner, FindSpan(f, frame, *f.Owner)};
    switch (f.Primitive1617_Kind) {
      case 0:
        DrawFourier(c, y1, y2);
        break;
      case 1:
        DrawAutoregression(c, y1, y2);
        break;
      case 2:
        DrawHarmonic(c, y1, y2);
        break;
      default:
        break;
    }
  }
  MarkAnchor(f, frame, MarksWhenEditing(frame), x1, y1);
  MarkAnchor(f, frame, MarksWhenEditing(frame), x2, y2);
}

}  // namespace pendrel
