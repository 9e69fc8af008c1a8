// Counters and distances: a line between two anchors with a text at its
// middle measuring the span (bars, volume, days, hours, Earth rotation,
// planetary angle, pixels or a time-price distance), an arrow, or circles of
// given radii around the first anchor in the plane of a time scale and
// price.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "astro_kernel/reduction/coordinate_transforms.h"
#include "figures/charting_options.h"
#include "figures/figure_frame.h"
#include "figures/kinds/planetary_figures.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// Moments are held in Julian centuries, so a difference of two moments times this value is a
// number of days.
constexpr double kDaysPerCentury = 36525;
// Bounds the samples DrawCycles takes for one radius in one direction, so a very small step cannot
// keep a repaint running.
constexpr int kMaxSteps = 50000;

bool Known(double v) {
  return !IsMissing(v);
}

// Degrees of the Earth's rotation at a moment, counted without wrapping.
double EarthDegrees(double t) {
  return MeanSiderealRevolutions(t) * 3.6 * kDaysPerCentury;
}

std::string AngleText(double v) {
  return CycleAngleText(AngleTextStyle(v), v);
}

std::string Fixed1(double v) {
  // The format pads to seven characters; the trim removes the padding, so 3.14159 ends as "3.1".
  return TrimShort(StrFormat("%7.1f", v));
}

// The position on the time axis: by bar the bar number itself.
double AxisPosition(const TPrimitive& f, double t) {
  // With TimeBar at 1 the anchors already hold bar positions and need no conversion. Otherwise the
  // price history must convert them, and without an owner the result is kMissing, which callers
  // test with Known.
  if (f.TimeBar == 1) return t;
  return f.Owner != nullptr ? f.Owner->TimeToAxisPosition(t) : kMissing;
}

// The opposite conversion to AxisPosition: here it is the anchors laid out by bar that need the
// owner, while the others already hold moments.
double Moment(const TPrimitive& f, double t) {
  if (f.TimeBar != 1) return t;
  return f.Owner != nullptr ? f.Owner->AxisPositionToTime(false, t) : kMissing;
}

double PlanetAngle(const TPrimitive& f, double t) {
  return BodyAngleAt(f.Owner, f.Counter_Obj, f.Counter_Obj2, f.Counter_Zod, t);
}

// d in the unit of dt; nothing for a scale of 0 or a result that is no
// number.
bool Distance2D(const TPrimitive& f, double dt, double& d) {
  // Counter_Scale is the price that counts as one unit of dt, which makes the two legs comparable.
  // With dt 3, a price change of 8 and a scale of 2, the legs are 3 and 4 and d is 5.
  if (f.Counter_Scale == 0) return false;
  d = std::hypot(dt, (f.price_min - f.price_max) / f.Counter_Scale);
  return std::isfinite(d);
}

std::string DistanceText(const TPrimitive& f, double d) {
  // Multiplying by the scale turns the distance back into price: d 5 at scale 2 is shown as 10
  // after the dollar sign.
  if (f.Counter_Distance_Price == 1) return "$" + FloatToStrPoint(d * f.Counter_Scale);
  switch (f.Counter_Kind) {
    case 18:
      return Fixed1(d) + " d";
    case 19:
      return Fixed1(d) + " b";
    default:
      return AngleText(d);
  }
}

std::string MeasuredText(const TPrimitive& f, int x1, int y1, int x2, int y2) {
  // Both anchors must convert to moments before the kind is looked at, so a figure laid out by bar
  // without an owner gets an empty text even for kinds that do not use m1 and m2.
  const double m1 = Moment(f, f.t_min), m2 = Moment(f, f.t_max);
  if (!Known(m1) || !Known(m2)) return {};
  const TTime_Set* h = f.Owner;
  switch (f.Counter_Kind) {
    case 0: {
      const double p1 = AxisPosition(f, f.t_min), p2 = AxisPosition(f, f.t_max);
      if (!Known(p1) || !Known(p2)) return {};
      return Fixed1(std::fabs(p2 - p1));
    }
    case 1:
      return h != nullptr ? std::to_string(h->CountBarsInInterval(m1, m2)) : std::string();
    case 2:
      // An empty history would otherwise be a division by zero. For example, 25 of 200 bars give
      // "12.5%".
      if (h == nullptr || h->BarCount() == 0) return {};
      return Fixed1(h->CountBarsInInterval(m1, m2) * 100.0 / h->BarCount()) + "%";
    case 3: {
      if (h == nullptr) return {};
      std::int32_t up = 0, down = 0;
      h->CountRisingFallingBars(up, down, m1, m2);
      // The share is taken of rising and falling bars together, not of the whole bar count: 3 up
      // and 1 down give "75.00% up". With neither there is nothing to divide by.
      if (up + down == 0) return {};
      return TrimShort(StrFormat("%7.2f", up * 100.0 / (up + down))) + "% up";
    }
    case 4: {
      if (h == nullptr) return {};
      double sum = 0;
      h->SumVolumeInInterval(sum, m1, m2);
      return sum != 0 ? FloatToShortKMB(sum) : std::string();
    }
    case 9: {
      const double a1 = PlanetAngle(f, m1), a2 = PlanetAngle(f, m2);
      if (!Known(a1) || !Known(a2)) return {};
      double d = 0;
      // Without a usable scale this kind still shows the plain difference of the angles, whereas
      // kinds 18 to 20 then show nothing.
      if (!Distance2D(f, a2 - a1, d)) return AngleText(std::fabs(a2 - a1));
      return DistanceText(f, d);
    }
    case 10:
      // Measured on screen, so the number changes with the zoom although the anchors stay put:
      // legs of 30 and 40 pixels give 50.
      return std::to_string(std::lround(std::hypot(x1 - x2, y1 - y2)));
    case 14:
      return Fixed1(std::fabs(m2 - m1) * kDaysPerCentury) + "d";
    case 15:
      return Fixed1(std::fabs(m2 - m1) * 24 * kDaysPerCentury) + "h";
    case 16:
      return AngleText(std::fabs(EarthDegrees(m2) - EarthDegrees(m1)));
    case 17: {
      const double a1 = PlanetAngle(f, m1), a2 = PlanetAngle(f, m2);
      if (!Known(a1) || !Known(a2)) return {};
      return AngleText(std::fabs(a2 - a1));
    }
    case 18:
    case 19:
    case 20: {
      // The three kinds differ just in the unit of the time leg: days for 18, bars for 19, degrees
      // of Earth rotation for 20. Its sign does not matter, as Distance2D squares it.
      double dt = 0;
      if (f.Counter_Kind == 18) {
        dt = (m2 - m1) * kDaysPerCentury;
      } else if (f.Counter_Kind == 19) {
        const double p1 = AxisPosition(f, f.t_min), p2 = AxisPosition(f, f.t_max);
        if (!Known(p1) || !Known(p2)) return {};
        dt = p2 - p1;
      } else {
        dt = std::fabs(EarthDegrees(m2) - EarthDegrees(m1));
      }
      double d = 0;
      if (!Distance2D(f, dt, d)) return {};
      return DistanceText(f, d);
    }
    default:
      return {};
  }
}

void DrawLabel(TPrimitive& f, const TDrawFrame& frame, const std::string& text, int x1, int y1,
               int x2, int y2) {
  platform::TCanvas& c = frame.canvas;
  // The font has to be set before TextWidth and TextHeight are asked below, since the placing of
  // the text depends on them.
  c.font.name = "Arial";
  c.font.size = f.Counter_FontSize;
  c.font.bold = true;
  c.font.italic = c.font.underline = c.font.strikeout = false;
  c.font.angle = 0;
  c.font.color = static_cast<platform::TColor>(f.Trend_Line.PenColor);
  const int xm = (x1 + x2) / 2, ym = (y1 + y2) / 2;

  const std::string suffix = " (" + text + ")";
  // The forms are told only when the suffix differs from the stored one; otherwise each repaint
  // would send the message again.
  if (suffix != f.CaptionSuffix.str()) {
    f.CaptionSuffix = suffix;
    BroadcastToForms(kFiguresChangedMessage, 0, 0);
  }
  // Other alignments draw no text, but the caption suffix above has already been updated for them.
  if (f.Counter_Allign != 0 && f.Counter_Allign != 1) return;
  const int w = c.TextWidth(text), h = c.TextHeight(text);
  // Screen y grows downwards, so equal signs mean a line that falls to the right: from (10,10) to
  // (50,30) the product is 800. It is formed in 64 bits, and a level or upright line counts as not
  // falling.
  const bool falling = static_cast<std::int64_t>(x2 - x1) * (y2 - y1) > 0;
  int x = xm, y = 0;
  if (f.Counter_Allign == 0) {
    // To the right of the middle a falling line runs below the text and a rising one above it, so
    // the text goes on the free side. The other alignment puts it left of the middle and therefore
    // swaps the two cases.
    y = falling ? ym - h - 1 : ym + 1;
  } else {
    x = xm - w;
    y = falling ? ym + 1 : ym - 1 - h;
  }
  const platform::BrushStyle kept = c.brush.style;
  c.brush.style = platform::BrushStyle::Clear;
  c.TextOut(x, y, text);
  c.brush.style = kept;
}

bool HasCycles(const TPrimitive& f) {
  const int k = f.Counter_Kind;
  // The scale must not be zero because DrawCycles divides by it without a test of its own.
  return f.Counter_Vew_Equdistant && (k == 9 || (k >= 18 && k <= 22)) && f.Counter_Scale != 0;
}

}  // namespace

// Words end at a space, comma or semicolon, so a comma cannot serve as a decimal sign here. With
// distance 8, "50% 3;x" gives the radii 4 and 3, and the unreadable x is dropped.
std::vector<double> CycleRadii(std::string_view text, double distance) {
  std::vector<double> radii;
  std::string word;
  auto take = [&] {
    if (word.empty()) return;
    const bool percent = word.find('%') != std::string::npos;
    std::string number;
    for (char ch : word)
      if (ch != '%') number += ch;
    // Emptied before the parse, because an unreadable word returns early and would otherwise be
    // glued to the next one.
    word.clear();
    double v = 0;
    if (!TryStrToFloatAnySep(number, v, 0)) return;
    radii.push_back(percent ? v / 100 * distance : v);
  };
  for (char ch : text) {
    if (ch == ' ' || ch == ',' || ch == ';') {
      take();
    } else {
      word += ch;
    }
  }
  // The last word has no separator after it and would be lost without this call.
  take();
  return radii;
}

double CycleSamplingFactor(std::int64_t visible_bars) {
  // The result is the sampling step in bars: finer when few bars are visible. 300 bars give 0.5,
  // two samples a bar; the limits themselves belong to the finer side, so 700 also gives 0.5.
  if (visible_bars > 5000) return 2;
  if (visible_bars > 700) return 1;
  if (visible_bars > 200) return 0.5;
  return 0.1;
}

namespace {

// Walks outwards from the first anchor in small time steps and solves the circle equation for the
// price at each step, joining the points into a lower and an upper arc. It works in moments
// throughout and returns to axis positions only for drawing.
void DrawCycles(TPrimitive& f, const TDrawFrame& frame) {
  const bool by_bar = f.TimeBar == 1;
  const double m1 = Moment(f, f.t_min), m2 = Moment(f, f.t_max);
  const double vs = Moment(f, frame.axis_start), ve = Moment(f, frame.axis_end);
  std::function<double(double)> scale;
  switch (f.Counter_Kind) {
    case 9:
    case 21:
      scale = [&f](double t) { return PlanetAngle(f, t); };
      break;
    case 18:
      scale = [](double t) { return t * kDaysPerCentury; };
      break;
    case 19:
      scale = [&f](double t) {
        return f.Owner != nullptr ? f.Owner->TimeToAxisPosition(t) : kMissing;
      };
      break;
    default:
      scale = EarthDegrees;
      break;
  }
  // Cleared before the early returns, so that a failed drawing does not leave the spans of an
  // earlier one behind.
  f.CounterTimeSpan = kMissing;
  f.CounterPriceSpan = kMissing;
  if (!Known(m1) || !Known(m2) || !Known(vs) || !Known(ve)) return;
  const double p1 = scale(m1), p2 = scale(m2);
  if (!Known(p1) || !Known(p2)) return;
  f.CounterTimeSpan = p2 - p1;
  f.CounterPriceSpan = f.price_max - f.price_min;
  // The length that percentages in the harmonics refer to. For kinds 21 and 22 DrawCounter has
  // made both anchors equal, so it is 0 and only radii given as plain numbers have any size.
  const double D = std::hypot(p2 - p1, (f.price_min - f.price_max) / f.Counter_Scale);

  std::int64_t visible = 0;
  if (by_bar) {
    visible = std::llabs(std::llround(frame.axis_end - frame.axis_start));
  } else if (f.Owner != nullptr) {
    visible =
        std::llabs(std::llround(f.Owner->TimeToAxisPosition(ve) - f.Owner->TimeToAxisPosition(vs)));
  }
  const double bar_length = f.Owner != nullptr ? f.Owner->TimeTick : 0;
  const double step = CycleSamplingFactor(visible) * bar_length;
  // Without an owner the bar length is 0 and the drawing ends here; x_of below relies on that when
  // it uses the owner unchecked. The negated test also stops a step that is no number.
  if (!(step > 0)) return;
  const double lo = std::min(vs, ve), hi = std::max(vs, ve);
  auto x_of = [&](double t) { return frame.X(by_bar ? f.Owner->TimeToAxisPosition(t) : t); };
  platform::TCanvas& canvas = frame.canvas;
  const std::int32_t colour = f.Trend_Line.PenColor;
  const bool planetary_text = f.Counter_Kind != 18 && f.Counter_Kind != 19;
  for (double r : CycleRadii(f.Counter_Vew_Harmonics.str(), D)) {
    for (int direction : {1, -1}) {
      bool have = false;
      int px = 0, plow = 0, phigh = 0;
      for (int j = 0; j <= kMaxSteps; ++j) {
        // Computed from m1 each time instead of being added up, so rounding errors do not
        // accumulate over thousands of steps.
        const double t = m1 + direction * j * step;
        // Skipped rather than ended, since the anchor may lie outside the view and the circle
        // enter it further on.
        if (t < lo || t > hi) continue;
        const double p = scale(t);
        if (!Known(p)) continue;
        // The squared price offset of the circle at this time. With r 5, a time leg of 3 and scale
        // 2 it is (25 - 9) * 4 = 64, so the points lie 8 above and below the anchor's price.
        const double q = (r * r - (p - p1) * (p - p1)) * f.Counter_Scale * f.Counter_Scale;
        if (q >= 0) {
          const int x = x_of(t);
          const int low = frame.Y(f.price_min - std::sqrt(q));
          const int high = frame.Y(f.price_min + std::sqrt(q));
          if (have) {
            DrawLabeledLine(canvas, frame.panel, f.Trend_Line, px, plow, x, low, "");
            DrawLabeledLine(canvas, frame.panel, f.Trend_Line, px, phigh, x, high, "");
          }
          have = true;
          px = x;
          plow = low;
          phigh = high;
          continue;
        }
        // The first sample beyond the radius ends this direction. The gap between the two arcs is
        // closed with an upright line at the last point that was still on the circle.
        if (have) {
          DrawLabeledLine(canvas, frame.panel, f.Trend_Line, px, plow, px, phigh, "");
          if (f.Counter_PointXY)
            DrawVerticalText(canvas, frame.panel, px, colour,
                             planetary_text ? AngleText(r) : FloatToStrPoint(r), "Arial", 9);
        }
        break;
      }
    }
  }
}

}  // namespace

void DrawCounter(TPrimitive& f, const TDrawFrame& frame) {
  if (frame.layer != 1 || f.price_min == kNoAnchor) return;
  if (f.Counter_Kind == 21 || f.Counter_Kind == 22) {
    // These kinds work from one point: the first anchor is overwritten with the second in the
    // figure itself, and the circles are centred there.
    f.price_min = f.price_max;
    f.t_min = f.t_max;
    if (f.price_min == kNoAnchor) return;
  }
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  frame.canvas.pen.style = platform::PenStyle::Solid;
  const bool marks = MarksWhenPlacingOrEditing(frame) && !f.Locked;
  const TChartingOptions& o = ChartingOptions();
  auto mark = [&](int x, int y) {
    if (marks)
      DrawAnchorMark(frame.canvas, frame.panel, x, y, o.Primitive_Metka_Radius - 1,
                     o.Primitive_Metka_Color1, 1, false, true);
  };
  mark(x1, y1);
  // With only the first anchor set, its mark is all there is to draw.
  if (f.price_max == kNoAnchor) return;
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  mark(x2, y2);
  // A named object, so the clipping lasts to the end of the function and also covers the label and
  // the circles.
  const TPanelClip clip(frame.canvas, frame.panel);
  if (f.Counter_Kind == 11) {
    DrawArrowLine(frame.canvas, frame.panel, f.Trend_Line, x1, y1, x2, y2);
  } else {
    DrawLabeledLine(frame.canvas, frame.panel, f.Trend_Line, x1, y1, x2, y2, "");
  }
  DrawLabel(f, frame, MeasuredText(f, x1, y1, x2, y2), x1, y1, x2, y2);
  if (HasCycles(f)) DrawCycles(f, frame);
}

}  // namespace pendrel
