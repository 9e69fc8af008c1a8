// The Spectrum Analyzer's periodogram on screen: the picture of PaintBox3
// (hints before the first calculation; then the curves, the extracted
// cycles, the critical zone and the period axis), the mouse over it (the
// read-outs, the zoom by dragging, picking the nearest strongest cycle),
// the W-cycles spectrum panel and the Lissajous figure of two periods.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/cursor_lines.h"
#include "foundation/ui/num_input.h"
#include "models/spectrum/cycle_extraction.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

using pendrel::platform::TCanvas;
using pendrel::platform::TColor;
using pendrel::platform::ToQt;

namespace {

// In the calendar metric periods are held in centuries, as the time axis is. Multiplying by this
// gives days for display: 0.01 becomes 365.25.
constexpr double kDaysPerCentury = 36525;
constexpr double kSolarYearDays = 365.24219879;
// The value of DownX while no mouse button is held. It lies far outside the picture, so it cannot
// be mistaken for a real position.
constexpr std::int32_t kNoPress = -10000;

constexpr TColor kFitColour = pendrel::platform::RGBColor(0, 187, 0);
constexpr TColor kCriticalShade = pendrel::platform::RGBColor(255, 255, 160);
// Split k is drawn in colour k. The curve loop indexes this table directly, so it needs at least
// kMaxSplits entries.
constexpr TColor kSplitColours[] = {pendrel::platform::clBlue, pendrel::platform::clLime,
                                    pendrel::platform::clTeal, pendrel::platform::clAqua,
                                    pendrel::platform::clPurple};

// The format must hold exactly one conversion for a double. Longer results are cut to 63
// characters.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Builds a string of control bytes for DrawStyledText. The bytes are appended one at a time
// because a 0 among them would end an ordinary C string; the std::string keeps it and its length.
std::string Code(std::initializer_list<int> codes) {
  std::string text;
  for (int c : codes) text += static_cast<char>(c);
  return text;
}

}  // namespace

// ---- Scales ----

std::int32_t RUR_S29N1::PixelOfPeriod(std::int32_t left, std::int32_t right, double period) const {
  // The period scale is logarithmic: equal ratios take equal widths. With a view from 10 to 1000
  // on pixels 0 to 400, period 100 lands on 200. A period outside the view gives a pixel outside
  // the range, which callers must check.
  const double p0 = Calc.PeriodAt(ViewFirst);
  const double ratio = std::log(Calc.PeriodAt(ViewLast) / p0);
  // Written as negated comparisons so that NaN is caught as well. A view of one period or a period
  // that is not positive gives the left edge.
  if (!(ratio != 0) || !std::isfinite(ratio) || !(period > 0) || !(p0 > 0)) return left;
  return left +
         static_cast<std::int32_t>(std::lround((right - left) * std::log(period / p0) / ratio));
}

double RUR_S29N1::PeriodAtPixel(std::int32_t left, std::int32_t right, std::int32_t x) const {
  // The inverse of PixelOfPeriod: in the same view, pixel 200 gives 10 * exp(ln(100) * 200 / 400)
  // = 100. A range without width would divide by zero, so it gives the first period.
  const double p0 = Calc.PeriodAt(ViewFirst);
  if (right == left || !(p0 > 0)) return p0;
  return p0 * std::exp(std::log(Calc.PeriodAt(ViewLast) / p0) * (x - left) / (right - left));
}

// Linear in the index, whereas PixelOfPeriod is logarithmic in the period. The two agree only as
// far as Calc spaces its periods by a constant ratio.
std::int32_t RUR_S29N1::PixelOfIndex(std::int32_t index) const {
  return pendrel::ValueToPixel(GraphRect.Left, GraphRect.Right, ViewFirst, ViewLast, index);
}

// The result is not limited to the spectrum, because the pointer may be outside the graph; callers
// clamp or test it. With pixels 0 to 500 and a view of 100 to 300, x = 250 gives 200.
std::int32_t RUR_S29N1::IndexAtPixel(std::int32_t x) const {
  if (GraphRect.Right == GraphRect.Left) return ViewFirst;
  return static_cast<std::int32_t>(
      std::lround(ViewFirst + static_cast<double>(x - GraphRect.Left) * (ViewLast - ViewFirst) /
                                  (GraphRect.Right - GraphRect.Left)));
}

// Finds the named cycle closest to a period, or an empty text when none is near enough. On equal
// distances the earlier entry wins.
std::string RUR_S29N1::NearestPointCycleText(double days) const {
  if (ViewLast == ViewFirst) return {};
  // The limit is twice the average step between neighbouring periods in the view, so it narrows as
  // the user zooms in. Periods from 1 to 3 over 100 steps allow 0.04.
  const double tolerance =
      2 * (Calc.PeriodAt(ViewLast) - Calc.PeriodAt(ViewFirst)) / (ViewLast - ViewFirst);
  // The stored cycles are in centuries, so the argument in days is converted before comparing.
  const double p = days / kDaysPerCentury;
  double best = 10'000;
  std::string text;
  for (std::int32_t i = 0; i < PointCycles.Count(); ++i) {
    const double d = std::fabs(PointCycles.Get(i).Value - p);
    if (d < best) {
      best = d;
      text = PointCycles.Get(i).Text;
    }
  }
  // A small allowance keeps a cycle exactly two steps away inside.
  return best <= std::fabs(tolerance) * (1 + 1e-12) ? text : std::string();
}

// Uses the pen the caller has set. The empty test must come first, since the drawing starts from
// the first point.
void RUR_S29N1::DrawLissajous(TCanvas& canvas, const pendrel::TRect& rect, double p1, double p2) {
  const auto points =
      pendrel::LissajousPoints(rect.Left, rect.Top, rect.Right, rect.Bottom, p1, p2);
  if (points.empty()) return;
  canvas.MoveTo(points.front().X, points.front().Y);
  for (std::size_t i = 1; i < points.size(); ++i) canvas.LineTo(points[i].X, points[i].Y);
}

// ---- Painting ----

void RUR_S29N1::PaintBox3Paint(TCanvas& canvas, const pendrel::TRect& rect) {
  // The picture is painted anew, so the cursor line drawn on the old one is gone and must be
  // forgotten too.
  pendrel::ResetMarker(CursorMarker);
  const bool values = Calc.Spectrum.Count() > 0;
  canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  canvas.brush.color = values ? pendrel::platform::clWhite : pendrel::platform::clSilver;
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // During a calculation only the background is painted, and the lists being filled are not read.
  if (Calculating) return;
  const std::int32_t height = rect.Bottom - rect.Top;
  // The graph takes 3 to 75 percent of the height and the axis the rest: 400 pixels give 12 to 300
  // and 300 to 400. Both are members because the mouse handlers convert positions with them.
  GraphRect = {rect.Left, rect.Top + height * 3 / 100, rect.Right, rect.Top + height * 75 / 100};
  AxisRect = {rect.Left, GraphRect.Bottom, rect.Right, rect.Bottom};
  const double bar = BarLength();
  const double bar_days = bar * kDaysPerCentury;

  // Before the first calculation the picture shows the analysed interval and advice on the period
  // limits. Without a usable period range or a bar table it stays plain.
  if (!values) {
    if (!(PeriodMax() > PeriodMin()) || Dynamic == nullptr) return;
    canvas.font = pendrel::platform::TFontSpec{};
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    // kMissing is a large number that marks an unset moment, so anything from it upwards means no
    // LBC. The interval then ends at the last moment of the table.
    double lbc = Profile != nullptr ? Profile->Lbc() : pendrel::kMissing;
    if (lbc >= pendrel::kMissing) lbc = Dynamic->LastMoment();
    const double first = Dynamic->FirstMoment();
    const double span = (lbc - first) * kDaysPerCentury;
    std::string from;
    std::string to;
    Dynamic->History().TimeToText(0, false, first, false, true, false, from);
    Dynamic->History().TimeToText(0, false, lbc, false, true, false, to);
    std::vector<std::string> lines;
    lines.push_back(Code({20}) + "Analyzed interval " + pendrel::PeriodToStr(1, span) + "  from " +
                    from + " to " + to + Code({0}));
    lines.push_back(ResolutionText(1));
    const std::int32_t bars = Dynamic->History().BarCount();
    // The limits follow from the data: at least 2 bars, better 5, and at most half the interval,
    // better a third. Daily bars over 1000 days give 2 and 5 days, then 500 and about 333 days.
    if (MetricIndex == pendrel::kCalendarMetric) {
      lines.push_back(Code({0}) + "Min Period=" + Code({1, 21}) +
                      pendrel::PeriodToStr(1, PeriodMin() * kDaysPerCentury) + Code({0}) +
                      " (should be at least " + Code({2, 21}) +
                      pendrel::PeriodToStr(1, 2 * bar_days) + " = 2 ticks" + Code({0}) +
                      ", recommended " + Code({21}) + pendrel::PeriodToStr(1, 5 * bar_days) +
                      Code({0}) + ")");
      lines.push_back(Code({0}) + "Max Period=" + Code({1, 21}) +
                      pendrel::PeriodToStr(1, PeriodMax() * kDaysPerCentury) + Code({0}) +
                      " (should be no more than " + Code({2, 21}) +
                      pendrel::PeriodToStr(1, 0.5 * span) + " " + Code({0}) + ", recommended " +
                      Code({21}) + pendrel::PeriodToStr(1, 0.33333333 * span) + Code({0}) +
                      " and less)");
    } else if (MetricIndex == pendrel::kPriceBarMetric) {
      // Here periods are already counted in bars, so no conversion takes place. For 200 bars the
      // maximum reads 100.00 and the recommended one 66.67.
      lines.push_back(Code({0}) + "Min Period=" + Code({1, 21}) + Format("%5.2f", PeriodMin()) +
                      Code({0}) + " (should be at least " + Code({2, 21}) + "2 bars" + Code({0}) +
                      ")");
      lines.push_back(Code({0}) + "Max Period=" + Code({1, 21}) + Format("%5.2f", PeriodMax()) +
                      Code({0}) + " (should be no more than " + Code({2, 21}) +
                      Format("%5.2f", 0.5 * bars) + " " + Code({0}) + ", recommended " +
                      Code({21}) + Format("%5.2f", 0.333333 * bars) + Code({0}) + " and less)");
    } else {
      lines.emplace_back();
      lines.push_back("Metric is unavailable");
    }
    lines.push_back("To calculate Sectrum press " + Code({2, 21, 20}) + "Recalculate" + Code({0}) +
                    " button");
    int y = 5;
    // The resolution text, at index 1, is written plainly. The other lines may contain control
    // bytes and go through DrawStyledText. Each is cut to 200 bytes.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string line = lines[i];
      if (line.size() > 200) line.resize(200);
      if (i == 1)
        canvas.TextOut(10, y, line);
      else
        pendrel::DrawStyledText(canvas, 10, y, line);
      y += canvas.TextHeight("Wg") + 3;
    }
    return;
  }

  // There is at least one value here. The clamps turn a view that is unset or too wide into valid
  // indexes with vf not above vl: 500 values and a view of -1 to 900 give 0 to 499.
  const std::int32_t count = Calc.Spectrum.Count();
  const std::int32_t vf = std::clamp(ViewFirst, 0, count - 1);
  const std::int32_t vl = std::clamp(ViewLast, vf, count - 1);
  // Short marks at the foot of the graph show the named cycles. Their periods are in centuries, so
  // they fit only the calendar metric.
  if (MetricIndex == pendrel::kCalendarMetric) {
    canvas.pen = {pendrel::platform::clLime, 1};
    for (std::int32_t i = 0; i < PointCycles.Count(); ++i) {
      const std::int32_t x =
          PixelOfPeriod(GraphRect.Left, GraphRect.Right, PointCycles.Get(i).Value);
      if (x < GraphRect.Left || x > GraphRect.Right) continue;
      canvas.MoveTo(x, GraphRect.Bottom - 1);
      canvas.LineTo(x, GraphRect.Bottom - 8);
    }
  }
  // The fit is drawn only when it has one value per spectrum point, since both are read with the
  // same indexes. It comes before the spectrum, which therefore lies on top.
  if (CheckBox5->isChecked() && Calc.FitValues.Count() == count) {
    canvas.pen = {kFitColour, 1};
    Calc.FitValues.DrawCurveRange(canvas, GraphRect, vf, vl);
  }
  // The scale runs from 0 to the highest value in the view, so zooming in stretches the curve.
  // Background and spectrum share this scale and can be compared by height.
  double low = 0;
  double high = 0;
  Calc.Spectrum.MinMaxInRange(low, high, pendrel::kMissing, vf, vl);
  if (!DoSplit && Background.Count() == count) {
    canvas.pen = {pendrel::platform::clBlack, 1};
    Background.DrawSignedCurve(canvas, GraphRect, pendrel::platform::clBlack,
                               pendrel::platform::clBlack, 0, high, vf, vl);
  }
  canvas.pen = {pendrel::platform::clRed, DoSplit ? 2 : 1};
  Calc.Spectrum.DrawCurveRangeInScale(canvas, GraphRect, vf, vl, 0, high);
  if (DoSplit) {
    // Each split is drawn to its own maximum, so the curves show where their peaks lie but not
    // which is stronger. A split of another length than the spectrum is skipped.
    const std::int32_t splits = std::clamp(SpinEdit10->value(), 2, pendrel::kMaxSplits);
    for (std::int32_t k = 0; k < splits; ++k) {
      const pendrel::TQoraDoubleList& split = Calc.SplitSpectra[static_cast<std::size_t>(k)];
      if (split.Count() != count) continue;
      double split_low = 0;
      double split_high = 0;
      split.MinMaxInRange(split_low, split_high, pendrel::kMissing, vf, vl);
      canvas.pen = {kSplitColours[k], 1};
      split.DrawCurveRangeInScale(canvas, GraphRect, vf, vl, 0, split_high);
    }
  }

  // The extracted cycles.
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.name = "QoraFont";
  canvas.font.size = 8;
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  int y = GraphRect.Top + 5;
  // Entry k of CycleTexts and row k of ListBox1 must be the same cycle: the line is placed by the
  // first, while the text and the red selection come from the second.
  for (std::size_t k = 0; k < CycleTexts.size(); ++k) {
    double period = 0;
    std::int32_t index = -1;
    pendrel::ParseCycleLine(CycleTexts[k], period, index);
    const bool selected = ListBox1->currentRow() == static_cast<int>(k);
    if (CheckBox4->isChecked()) {
      std::string text = ListBox1->ItemText(static_cast<int>(k));
      // Drops the word from the label to keep it short; the list itself is unchanged.
      if (const std::size_t at = text.find("CYCLE"); at != std::string::npos) text.erase(at, 5);
      canvas.TextOut(GraphRect.Left + 1, y, text);
      y += canvas.TextHeight("Wg");
    }
    canvas.pen = selected ? pendrel::platform::TPen{pendrel::platform::clRed, 2}
                          : pendrel::platform::TPen{pendrel::platform::clBlue, 1};
    // A cycle outside the zoomed view gets no line, though its text is still listed.
    if (index >= ViewFirst && index <= ViewLast) {
      const std::int32_t x = PixelOfIndex(index);
      canvas.MoveTo(x, GraphRect.Bottom);
      canvas.LineTo(x, GraphRect.Top);
    }
  }

  // The axis is shaded up to the critical index before its scale is drawn, so that the scale stays
  // readable. In a view of 100 to 300, an index of 200 shades the left part, 350 the whole axis
  // and 50 nothing.
  const std::int32_t critical = Calc.CriticalIndex;
  if (pendrel::Program().PD_Users_Level == 1) {
    canvas.brush = {kCriticalShade, pendrel::platform::BrushStyle::Solid};
    if (critical >= ViewFirst && critical <= ViewLast)
      canvas.FillRect(AxisRect.Left, AxisRect.Top, PixelOfIndex(critical), AxisRect.Bottom);
    else if (critical > ViewLast)
      canvas.FillRect(AxisRect.Left, AxisRect.Top, AxisRect.Right, AxisRect.Bottom);
  }

  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.SetCellHeight(13);
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  const std::string resolution = ResolutionText(0);
  canvas.TextOut(rect.Right - 5 - canvas.TextWidth(resolution), rect.Top + 1, resolution);
  int label_y = rect.Top + 1 + canvas.TextHeight(resolution);
  // The labels are stacked below the resolution text, aligned to the right, in the colours of
  // their curves. The remainder keeps the colour index valid for any number of labels.
  for (std::size_t k = 0; k < SplitLabels.size(); ++k) {
    canvas.font.color = kSplitColours[k % std::size(kSplitColours)];
    canvas.TextOut(rect.Right - 3 - canvas.TextWidth(SplitLabels[k]), label_y, SplitLabels[k]);
    label_y += canvas.TextHeight(SplitLabels[k]);
  }
  canvas.font = pendrel::platform::TFontSpec{};
  canvas.font.size = 8;
  const std::string caption = MetricIndex == pendrel::kCalendarMetric ? "Metric: Universal Time"
                              : MetricIndex == pendrel::kPriceBarMetric
                                  ? "Metric: Price Bars"
                                  : "Metric: " + pendrel::TMetric::Describe(MetricSettings);
  canvas.TextOut(rect.Left + 1, rect.Top + 1, caption);

  // The axis gets days in the calendar metric and plain units in the others, hence the two calls
  // with different modes.
  const double from = Calc.PeriodAt(ViewFirst);
  const double to = Calc.PeriodAt(ViewLast);
  canvas.pen = {pendrel::platform::clBlack, 1};
  if (MetricIndex == pendrel::kCalendarMetric)
    pendrel::DrawPeriodAxis(canvas, AxisRect, 0, "", from * kDaysPerCentury, to * kDaysPerCentury);
  else
    pendrel::DrawPeriodAxis(canvas, AxisRect, 1, "", from, to);
  // Unlike the shading, this line is drawn at each user level, and only while the critical index
  // is in view.
  if (critical >= ViewFirst && critical <= ViewLast) {
    canvas.pen = {pendrel::platform::clRed, 1};
    const std::int32_t x = PixelOfIndex(critical);
    canvas.MoveTo(x, AxisRect.Top);
    canvas.LineTo(x, AxisRect.Bottom);
  }
  // A red square of 10 pixels in the lower left corner tells the user that LooseRuleUsed is set.
  if (LooseRuleUsed) {
    canvas.brush = {pendrel::platform::clRed, pendrel::platform::BrushStyle::Solid};
    canvas.FillRect(AxisRect.Left, AxisRect.Bottom - 10, AxisRect.Left + 10, AxisRect.Bottom);
  }
}

void RUR_S29N1::PaintBox4APaint(TCanvas& canvas, const pendrel::TRect& rect) {
  if (Calculating) return;
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const std::int32_t height = rect.Bottom - rect.Top;
  // The same proportions as the periodogram, but in local rectangles: writing to GraphRect here
  // would upset the mouse handling of PaintBox3.
  const pendrel::TRect graph{rect.Left, rect.Top + height * 3 / 100, rect.Right,
                             rect.Top + height * 75 / 100};
  const pendrel::TRect axis{rect.Left, graph.Bottom, rect.Right, rect.Bottom};
  double low = PeriodMin();
  double high = PeriodMax();
  std::string unit;
  if (MetricIndex == pendrel::kCalendarMetric) {
    low *= kDaysPerCentury;
    high *= kDaysPerCentury;
    unit = "d";
    // Above one and a half years, about 548 days, the axis changes to years: 3652.4 days are shown
    // as 10 y.
    if (high > 1.5 * kSolarYearDays) {
      low /= kSolarYearDays;
      high /= kSolarYearDays;
      unit = "y";
    }
  }
  canvas.pen = {pendrel::platform::clBlack, 1};
  pendrel::DrawValueAxisVertical(canvas, axis, unit, low, high, 0);
  canvas.pen = {pendrel::platform::clRed, 1};
  WCycleSpectrum.DrawCurve(canvas, graph);
  canvas.pen = {pendrel::platform::clTeal, 1};
  // The marks are spaced linearly by period, not logarithmically as in the periodogram. Between 10
  // and 110 days on 200 pixels, 60 days lies at 100.
  const double min_days = PeriodMin() * kDaysPerCentury;
  const double max_days = PeriodMax() * kDaysPerCentury;
  for (std::int32_t i = 0; i < WCyclePeriods.Count(); ++i) {
    const std::int32_t x =
        pendrel::ValueToPixel(graph.Left, graph.Right, min_days, max_days, WCyclePeriods.Get(i));
    canvas.MoveTo(x, graph.Bottom);
    canvas.LineTo(x, graph.Top);
  }
}

// ---- Mouse ----

void RUR_S29N1::PaintBox3MouseDown(Qt::MouseButton, int x, int y) {
  if (Calc.Spectrum.Count() == 0) return;
  // Press and drag point start together. A DownX other than kNoPress is what tells the move
  // handler that a drag is going on.
  DownX = DragX = x;
  DownY = DragY = y;
}

// Moves the cursor line, updates the two read-outs and, while a button is held, the drag
// rectangle. It draws straight onto the finished picture, so no full repaint is needed for each
// move.
void RUR_S29N1::PaintBox3MouseMove(Qt::MouseButton, int x, int y) {
  if (Calc.Spectrum.Count() == 0) return;
  PaintBox3->DrawOnPicture([&](TCanvas& canvas) {
    pendrel::DrawCrossCursor(CursorMarker, x, false, GraphRect, canvas);
  });
  const double p = PeriodAtPixel(GraphRect.Left, GraphRect.Right, x);
  std::string readout;
  std::string nearest;
  if (MetricIndex == pendrel::kCalendarMetric) {
    readout = pendrel::PeriodToStr(1, p * kDaysPerCentury);
    nearest = NearestPointCycleText(p * kDaysPerCentury);
  } else {
    readout = Format("%7.3f", p);
  }
  MouseX = x;
  if (DownX != kNoPress) {
    // The drag rectangle, inverted: drawn again where it was it vanishes.
    PaintBox3->DrawOnPicture([&](TCanvas& canvas) {
      canvas.pen = {pendrel::platform::clWhite, 1, pendrel::platform::PenStyle::Dot,
                    pendrel::platform::PenMode::Xor};
      canvas.brush.style = pendrel::platform::BrushStyle::Clear;
      canvas.Rectangle(std::min(DownX, DragX), std::min(DownY, DragY), std::max(DownX, DragX) + 1,
                       std::max(DownY, DragY) + 1);
      // The old rectangle must be drawn with the old drag point before this is changed, otherwise
      // it would not be erased.
      DragX = x;
      DragY = y;
      canvas.Rectangle(std::min(DownX, DragX), std::min(DownY, DragY), std::max(DownX, DragX) + 1,
                       std::max(DownY, DragY) + 1);
    });
  }
  // ViewFirst is -1 while there is no view. The index is tested against the fit list, since the
  // pointer can be outside the graph and the list can be shorter or empty.
  if (ViewFirst != -1 && !Calculating) {
    const std::int32_t index = IndexAtPixel(x);
    if (index >= 0 && index < Calc.FitValues.Count() &&
        Calc.FitValues.Get(index) != pendrel::kMissing) {
      // The sign is dropped and the padding blanks are removed, so 7.5 reads "(fit=7.5%)".
      std::string fit = Format("%4.1f", std::fabs(Calc.FitValues.Get(index)));
      fit.erase(std::remove(fit.begin(), fit.end(), ' '), fit.end());
      readout += " (fit=" + fit + "%)";
    }
  }
  Label6->setText(ToQt(readout));
  Label1->setText(ToQt(nearest));
}

// Ends a drag as a zoom or, when the mouse hardly moved, as the picking of a cycle. Both need a
// press that began in this picture.
void RUR_S29N1::PaintBox3MouseUp(Qt::MouseButton button, int x, int y) {
  if (Calc.Spectrum.Count() == 0) return;
  DragX = x;
  DragY = y;
  const std::int32_t count = Calc.Spectrum.Count();
  // The two ends are swapped if needed, so a drag may go either way, and then limited to the
  // spectrum. On 500 pixels showing 0 to 1000, a drag from 300 to 100 gives 200 to 600.
  std::int32_t a = IndexAtPixel(DownX);
  std::int32_t b = IndexAtPixel(x);
  if (b < a) std::swap(a, b);
  a = std::max(a, 0);
  b = std::min(b, count - 1);
  // The zoom needs SpeedButton6 down or the right button. Ranges of 10 steps or fewer are ignored,
  // so a plain click does not collapse the view.
  if (DownX != kNoPress && (SpeedButton6->isChecked() || button == Qt::RightButton) && b - a > 10) {
    ViewFirst = a;
    ViewLast = b;
  }
  if (SpeedButton1->isChecked() && std::abs(x - DownX) < 5 && std::abs(y - DownY) < 5 &&
      DownX != kNoPress) {
    // SpinEdit13 gives the search distance in pixels, converted here to spectrum steps: 5 pixels
    // in a view of 1000 steps over 500 pixels make 10 steps.
    const std::int32_t width = std::abs(GraphRect.Right - GraphRect.Left);
    const std::int32_t n =
        width > 0 ? static_cast<std::int32_t>(std::lround(static_cast<double>(SpinEdit13->value()) *
                                                          std::abs(ViewLast - ViewFirst) / width))
                  : 0;
    const std::int32_t i0 = IndexAtPixel(DownX);
    bool found = false;
    // Searches outwards from the pressed point and stops at the first index that ExtractCycleAt
    // accepts. At equal distance the higher index is tried first.
    for (std::int32_t d = 0; d <= n && !found; ++d)
      found = ExtractCycleAt(i0 + d) || ExtractCycleAt(i0 - d);
    // With no cycle nearby, the period under the pointer itself is added, provided it lies within
    // the set limits. Calendar periods are handed over in days.
    if (!found) {
      const double p = PeriodAtPixel(GraphRect.Left, GraphRect.Right, x);
      if (p >= PeriodMin() && p <= PeriodMax()) {
        const double period = MetricIndex == pendrel::kCalendarMetric ? p * kDaysPerCentury : p;
        AddExtractedCycle(period, IndexAtPixel(x));
        found = true;
      }
    }
    DownX = kNoPress;
    RefreshCycleList();
    // Selects the last row, where the added cycle is expected, so that the repaint below draws its
    // line in red.
    if (found && ListBox1->count() > 0) ListBox1->setCurrentRow(ListBox1->count() - 1);
  }
  // Ends the drag whether or not anything was done. The repaint also clears the last drag
  // rectangle, which was drawn onto the picture and would otherwise remain.
  DownX = kNoPress;
  pendrel::ResetMarker(CursorMarker);
  RepaintPeriodogram();
}
