// The frame of a figure's drawing: skip rules, the measurement box shown
// while a figure is placed or dragged, the selection marks and the dispatch
// on the kind.
#include <cmath>
#include <numbers>

#include "figures/charting_options.h"
#include "figures/figure_frame.h"
#include "figures/kinds/planetary_figures.h"
#include "figures/line_drawing.h"
#include "figures/primitive.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

constexpr double kDay = 1.0 / 36525;  // one day in Julian centuries

// A finished figure has the box only while GrabbedPrice is set, that is, while an anchor is held.
// The box belongs to layer 1 alone, so other passes do not paint it again, and it waits for the
// first click.
bool ShowsMeasurementBox(const TPrimitive& f, const TDrawFrame& frame) {
  if (frame.complete && f.GrabbedPrice == nullptr) return false;
  if (frame.layer != 1 || f.ClickCount == 0) return false;
  switch (f.Kind) {
    case 0:
    case 2:
    case 7:
    case 8:
    case 14:
      return true;
    case 10:
      return f.Figure_Kind == 0 || f.Figure_Kind == 1;
    default:
      return false;
  }
}

// The four texts of the box: rate, angle, price difference and period. A
// zero divisor stops the forming: the texts not yet formed stay empty.
struct TBoxTexts {
  std::string rate, angle, price, period;
};

TBoxTexts MeasurementTexts(const TPrimitive& f, const TDrawFrame& frame) {
  TBoxTexts texts;
  // The price difference loses its sign here, and the rate and period use the size of dt, so only
  // the angle text tells the direction.
  const double dp = std::fabs(f.price_max - f.price_min);
  const double dt = f.t_max - f.t_min;
  const double bar = f.Owner != nullptr ? f.Owner->TimeTick : 0;
  const bool by_bar = f.TimeBar == 1;
  // A Gann fan measures its rate on its own price scale. When that range is not a finite number
  // only the rate stays empty; the other three texts are still formed.
  if (f.Kind == 8) {
    std::string prefix;
    const double scaled = GannScaledRange(f, prefix);
    if (dt != 0 && std::isfinite(scaled)) {
      if (!by_bar) {
        texts.rate = FloatToStrPoint(kDay * scaled / std::fabs(dt)) + " " + prefix + "$/day";
      } else {
        // Without an owner the bar length is 0 as well, so a figure laid out by bar then returns
        // with all four texts empty.
        if (bar == 0) return texts;
        texts.rate = FloatToStrPoint(scaled / std::fabs(dt)) + " " + prefix +
                     "$/bar=" + FloatToStrPoint(kDay * scaled / (std::fabs(dt) * bar)) + prefix +
                     "$/day";
      }
    }
  } else if (dt != 0) {
    if (!by_bar) {
      // Time runs in Julian centuries here, so the factor kDay turns a rate per century into one
      // per day: 50 over 10 days gives 5.
      texts.rate = FloatToStrPoint(kDay * dp / std::fabs(dt)) + "$/day";
    } else {
      if (bar == 0) return texts;
      // Here dt counts bars and bar is the length of one in centuries. A difference of 50 over 5
      // bars of 2 days each gives 10 per bar and 5 per day.
      texts.rate = FloatToStrPoint(dp / std::fabs(dt)) +
                   "$/bar = " + FloatToStrPoint(kDay * dp / (std::fabs(dt) * bar)) + "$/day";
    }
  }
  const int x1 = frame.X(f.t_min), y1 = frame.Y(f.price_min);
  const int x2 = frame.X(f.t_max), y2 = frame.Y(f.price_max);
  // Screen y grows downwards: a line rising to the right has a small
  // positive angle.
  const double a = ArcTanFull(static_cast<double>(y1) - y2, static_cast<double>(x2) - x1) * 180 /
                   std::numbers::pi;
  // Angles past the half turn are written as negative ones: 350 becomes a minus sign followed by
  // the text for 10.
  texts.angle = a <= 180 ? AngleToStr(1, a) : "-" + AngleToStr(1, 360 - a);
  texts.price = "$" + FloatToStrPoint(dp);
  const double days = by_bar ? std::fabs(dt) * bar / kDay : std::fabs(dt) / kDay;
  texts.period = PeriodToStr(0, days);
  return texts;
}

void DrawMeasurementBox(const TPrimitive& f, const TDrawFrame& frame) {
  const TBoxTexts texts = MeasurementTexts(f, frame);
  platform::TCanvas& c = frame.canvas;
  c.font.color = 0x0000FF;
  c.font.size = 8;
  c.font.bold = c.font.italic = c.font.underline = c.font.strikeout = false;
  c.brush.color = 0x00FFFF;
  c.brush.style = platform::BrushStyle::Solid;
  c.pen.color = 0x808000;
  c.pen.width = 1;
  c.pen.style = platform::PenStyle::Solid;
  c.pen.mode = platform::PenMode::Copy;
  int w = 0;
  // The box is as wide as its widest text plus margins, so it changes size while the figure is
  // dragged.
  for (const std::string* t : {&texts.rate, &texts.angle, &texts.price, &texts.period})
    w = std::max(w, c.TextWidth(*t) + 2);
  w += 4;
  // The sample has tall and descending letters, which gives each row the same height even when its
  // text is empty. With h = 12 the rows start at 2, 14, 26 and 38 and the box ends at 51.
  const int h = c.TextHeight("YyiI,");
  c.Rectangle(1, 1, w, 4 * h + 3);
  c.TextOut(3, 2, texts.rate);
  c.TextOut(3, h + 2, texts.angle);
  c.TextOut(3, 2 * h + 2, texts.price);
  c.TextOut(3, 3 * h + 2, texts.period);
  // Only the font colour is put back; the pen, the brush and the other font settings stay as set
  // above.
  c.font.color = platform::clBlack;
}

bool NeedsNoPriceScale(const TPrimitive& f) {
  // Strings scale themselves to their values when the panel has no range.
  return f.IsFullHeight() || f.Kind == 16;
}

}  // namespace

std::int32_t TDrawFrame::X(double t) const {
  return ValueToPixel(panel.Left, panel.Right, axis_start, axis_end, t);
}

// Bottom is paired with the lowest price, so a higher price gets a smaller y.
std::int32_t TDrawFrame::Y(double price) const {
  return ValueToPixel(panel.Bottom, panel.Top, price_bottom, price_top, price);
}

bool MarksWhenEditing(const TDrawFrame& frame) {
  return frame.show_anchors;
}

bool MarksWhenPlacingOrEditing(const TDrawFrame& frame) {
  return !frame.complete || frame.show_anchors;
}

void MarkAnchor(const TPrimitive& figure, const TDrawFrame& frame, bool when, int x, int y) {
  if (!when || figure.Locked) return;
  const TChartingOptions& o = ChartingOptions();
  DrawAnchorMark(frame.canvas, frame.panel, x, y, o.Primitive_Metka_Radius,
                 o.Primitive_Metka_Color1, 1, false, true);
}

std::string PriceText(const TTime_Set* owner, double price) {
  // The owner's format is only compared with the two known ones and never handed to StrFormat
  // itself, so any other answer ends in two decimals. The text keeps its padding: 3.5 comes out 12
  // characters wide.
  std::string format = "%12.2f";
  if (owner != nullptr) owner->FieldFormat(3, format);
  if (format == "%8.5f") return StrFormat("%8.5f", price);
  if (format == "%8.4f") return StrFormat("%8.4f", price);
  return StrFormat("%12.2f", price);
}

// Builds the frame that all kinds share, applies the skip rules, draws the box and then the figure
// over it. An exception from a kind, such as the overflow error of RoundEven, ends this figure
// only; what it has already painted stays.
void TPrimitive::Draw(platform::TCanvas& canvas, TRect panel, const TRect& axis_strip,
                      double price_bottom, double price_top, double axis_start, double axis_end,
                      std::uint8_t axis_mode, bool show_anchors, std::uint8_t layer,
                      std::int32_t lbc_bar) {
  NormalizeRect(panel);
  // The values are matched to the members of TDrawFrame by position, so both orders must change
  // together. The panel is normalised first because the frame takes its copy here.
  const TDrawFrame frame{canvas,   panel,        axis_strip, price_bottom, price_top,   axis_start,
                         axis_end, show_anchors, layer,      lbc_bar,      IsComplete()};
  // Bar numbers and moments cannot share an axis, so a figure shows only on an axis of its own
  // layout.
  if (TimeBar != axis_mode) return;
  // Written as a negated comparison so that a price bound that is not a number is skipped too,
  // along with an empty or reversed range.
  if (!(price_top > price_bottom) && !NeedsNoPriceScale(*this)) return;
  // The renderer goes on with the other figures whatever one of them meets.
  try {
    if (ShowsMeasurementBox(*this, frame)) {
      // An unplaced price leaves the whole drawing, not just the box, since the sentinel would
      // otherwise be measured as a price.
      if (price_min == kNoAnchor || price_max == kNoAnchor) return;
      DrawMeasurementBox(*this, frame);
    }
    switch (Kind) {
      case 0:
        DrawTrendLine(*this, frame);
        break;
      case 1:
        DrawSupportResistance(*this, frame);
        break;
      case 2:
        DrawFibonacci(*this, frame);
        break;
      case 3:
        DrawFibonacciGrid(*this, frame);
        break;
      case 4:
        Draw128(*this, frame);
        break;
      case 5:
        DrawPitchfork(*this, frame);
        break;
      case 6:
        DrawChannel(*this, frame);
        break;
      case 7:
        DrawParallelLines(*this, frame);
        break;
      case 8:
        DrawGannFan(*this, frame);
        break;
      case 10:
        DrawShape(*this, frame);
        break;
      case 11:
        DrawWave(*this, frame);
        break;
      case 14:
        DrawGannSquare(*this, frame);
        break;
      case 9:
        DrawTextMark(*this, frame);
        break;
      case 15:
        DrawPercentage(*this, frame);
        break;
      case 13:
        DrawPlanetaryLines(*this, frame);
        break;
      case 21:
        DrawPlanetarySlice(*this, frame);
        break;
      case 22:
        DrawMultiPlanetaryFan(*this, frame);
        break;
      case 24:
        DrawPlanetaryFan(*this, frame);
        break;
      case 20:
        DrawPriceSlice(*this, frame);
        break;
      case 26:
        DrawSpiral(*this, frame);
        break;
      case 25:
        DrawFreeEllipse(*this, frame);
        break;
      case 16:
        DrawHarmonicString(*this, frame);
        break;
      case 23:
        DrawCounter(*this, frame);
        break;
      case 12:
        DrawAdvancedLevels(*this, frame);
        break;
      default:
        // The other kinds' drawing lives with each kind; 17, 18, 19, 27 and
        // above draw nothing.
        break;
    }
  } catch (const std::exception&) {
  }
}

}  // namespace pendrel
