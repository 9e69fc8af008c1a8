// The Ruro Zuduv window's own chart: layout, painting, the mouse, the
// candidate and the view range.
#include <QCheckBox>
#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "astro_kernel/cycles/wave_forms.h"
#include "figures/line_drawing.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/price_index_record.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/spectrum/ui/ruro_zuduv_window.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/temp_array.h"
#include "price/ui/price_chart.h"
#include "price/ui/time_marks.h"

using pendrel::TRect;
using pendrel::TSingleCycle;
using pendrel::platform::PenMode;
using pendrel::platform::PenStyle;
using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

namespace {

// Paints a price chart with an optional lower panel and overlaid cycles, and turns mouse drags on
// it into a candidate cycle or a new view range. PaintChart stores the client rectangle, the price
// area and the price scale, and the mouse handlers read them back to turn pixels into moments,
// bars and prices, so a drag relies on the last painting. View holds the visible range twice, as
// moments and as bar numbers, and AxisMode picks the pair in use. AnchorX marks a drag in
// progress; kNoDrag means there is none.
constexpr TColor kRed = 0x0000FF;
// The low byte is red and the third byte blue, the reverse of the usual RRGGBB notation: 0xFF0000
// is blue and 0x00FFFF yellow.
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kLime = 0x00FF00;
constexpr TColor kTeal = 0x808000;
constexpr TColor kYellow = 0x00FFFF;
// Periods tried on either side of the candidate's first point when PaintCandidate draws the marks;
// it bounds that loop however short the period is.
constexpr int kMarkCount = 2000;

// The rectangle of per-cent positions (1 at the left or top edge, 100 at
// the right or bottom) within the client area.
TRect PerCent(const TRect& client, std::int32_t left, std::int32_t top, std::int32_t right,
              std::int32_t bottom) {
  // The scale starts at 1, not 0, so position 50 lies 49/99 of the way across, slightly before the
  // middle.
  TRect r{};
  // MapRect takes the value rectangle's own co-ordinates first, the values
  // second and the target third.
  pendrel::MapRect(TRect{1, 1, 100, 100}, TRect{left, top, right, bottom}, client, r);
  return r;
}

}  // namespace

bool TWW_EdEv_PickCycle1A::TrendTool() const {
  return SpeedButton3->isChecked();
}

// While SpeedButton6 is down a drag selects a view range, which PaintBoxMouseUp applies; otherwise
// the drag shapes the candidate in PaintBoxMouseDown and PaintBoxMouseMove.
bool TWW_EdEv_PickCycle1A::DrawingTool() const {
  return !SpeedButton6->isChecked();
}

// The lower limit for zooming and stepping, in the unit of the current axis: a bar number, counted
// from 1, or a moment. Without a bar table the time limit is 0.
double TWW_EdEv_PickCycle1A::AllowedStart() const {
  if (AxisMode() == pendrel::kCycleBarMode) return 1;
  return Links().BarTable != nullptr ? Links().BarTable->FirstMoment() : 0;
}

double TWW_EdEv_PickCycle1A::AllowedEnd() const {
  pendrel::TTime_Set* history = History();
  if (history == nullptr) return 0;
  // The last index of the time axis, since index 0 is not used as a bar: an axis of 501 entries
  // ends at bar 500. The floor of 1 keeps the end from falling below AllowedStart on an empty
  // axis.
  if (AxisMode() == pendrel::kCycleBarMode) return std::max(history->TimeAxis.Count() - 1, 1);
  return Links().BarTable->LastMoment();
}

// The narrowest view that zooming and stepping ask for: three bars, or three time ticks of the
// history. It has the same unit as AllowedStart and AllowedEnd.
double TWW_EdEv_PickCycle1A::MinimumSpan() const {
  if (AxisMode() == pendrel::kCycleBarMode) return 3;
  pendrel::TTime_Set* history = History();
  return history != nullptr ? 3 * history->TimeTick : 0;
}

// Takes a range in the unit of the current axis and derives the other pair from it, so that View
// describes the same stretch in moments and in bars. Without a history the view stays as it was.
void TWW_EdEv_PickCycle1A::TakeRange(double a, double b) {
  pendrel::TTime_Set* history = History();
  if (history == nullptr) return;
  const pendrel::TQoraDoubleList& axis = history->TimeAxis;
  if (AxisMode() == pendrel::kCycleBarMode) {
    // Zooming gives fractional bar numbers, while the view needs whole ones: 12.3 to 48.8 becomes
    // bars 12 to 49.
    View.First = static_cast<std::int32_t>(std::nearbyint(a));
    View.Last = static_cast<std::int32_t>(std::nearbyint(b));
    // The moments are looked up by bar number, so both numbers must lie on the axis first.
    if (View.First >= 0 && View.Last < axis.Count()) {
      View.Left = axis.Get(View.First);
      View.Right = axis.Get(View.Last);
    }
  } else {
    View.Left = a;
    View.Right = b;
    View.First = history->TimeToAxisIndex(0, a);
    View.Last = history->TimeToAxisIndex(0, b);
  }
}

void TWW_EdEv_PickCycle1A::ShowWholeRange() {
  pendrel::TTime_Set* history = History();
  if (history != nullptr && Links().BarTable != nullptr) {
    // Both pairs are set directly, whichever axis is in use, so changing the axis mode afterwards
    // still shows the whole history.
    View.Left = Links().BarTable->FirstMoment();
    View.Right = Links().BarTable->LastMoment();
    View.First = 1;
    View.Last = std::max(history->TimeAxis.Count() - 1, 1);
  }
  RepaintChart();
}

void TWW_EdEv_PickCycle1A::SpeedButton8Click() {
  ShowWholeRange();
}

void TWW_EdEv_PickCycle1A::StepView(int button) {
  const std::uint8_t m = AxisMode();
  // StepCycleView works in the current axis unit and returns nothing when there is no new range to
  // take; the view then stays and is merely repainted.
  if (const auto next = pendrel::StepCycleView(View.Start(m), View.End(m), button, AllowedStart(),
                                               AllowedEnd(), MinimumSpan()))
    TakeRange(next->first, next->second);
  RepaintBoth();
}

void TWW_EdEv_PickCycle1A::Timer5Timer() {
  // Held view buttons repeat; "whole range" does not.
  const std::pair<QToolButton*, int> held[] = {
      {SpeedButton7, 0}, {SpeedButton9, 1}, {SpeedButton10, 2}, {SpeedButton11, 3}};
  for (const auto& [button, step] : held)
    if (button->isDown()) StepView(step);
}

void TWW_EdEv_PickCycle1A::ComputeOscillator() {
  pendrel::TTime_Set* history = History();
  if (history == nullptr || Oscillator == nullptr) return;
  // Old values are wiped before the bar count is tested, so an empty history leaves only missing
  // values and PaintLowerPanel draws no curve from them.
  Oscillator->Fill(pendrel::kMissing);
  if (history->BarCount() < 1) return;
  pendrel::TPriceIndexRecord index = pendrel::DefaultPriceIndex();
  index.SetKind(pendrel::kIndexRelativeOscillator);
  const std::int32_t period = SpinEdit1->value();
  index.SetRpoWindow2(period);
  index.SetRpoWindow3(period);
  // Integer division: with the box checked a period of 25 gives a first window of 12; unchecked,
  // the first window is a single bar.
  index.SetRpoWindow1(CheckBox8->isChecked() ? period / 2 : 1);
  history->ComputeIndicator(index, Oscillator.get());
}

// ---- The candidate ----

void TWW_EdEv_PickCycle1A::UpdateCandidate(std::int32_t anchor_x, std::int32_t point_x,
                                           std::int32_t point_y, std::int32_t anchor_y) {
  // The price scale is the one the chart was last painted with, which is
  // the one the user sees.
  const pendrel::TDragGeometry geometry{ClientRect.Left,  ClientRect.Right, PriceArea.Top,
                                        PriceArea.Bottom, PriceMin,         PriceMax};
  // The candidate is built afresh from the two drag points, so adjustments made with the spin
  // buttons do not survive another drag.
  Candidate = pendrel::CandidateFromDrag(View, geometry, anchor_x, point_x, point_y, anchor_y,
                                         TrendTool(), ComboBox1->currentIndex(), AxisMode());
}

double TWW_EdEv_PickCycle1A::CandidateBarSpan() const {
  return pendrel::CandidateBarSpan(Candidate, View);
}

std::string TWW_EdEv_PickCycle1A::PeriodText() const {
  if (!Candidate.Exists()) return {};
  // A time-axis period is passed on in units of kCycleDay; on the bar axis the length is written
  // in bars, 12.5 becoming "12.50000 bars".
  if (AxisMode() == pendrel::kCycleTimeMode)
    return pendrel::PeriodToStr(0, (Candidate.T2 - Candidate.T1) / pendrel::kCycleDay);
  return pendrel::TrimShort(pendrel::StrFormat("%9.5f", CandidateBarSpan())) + " bars";
}

void TWW_EdEv_PickCycle1A::ClearCandidate(bool both_charts) {
  Candidate.Clear();
  Panel4->clear();
  if (both_charts)
    RepaintBoth();
  else
    RepaintChart();
}

void TWW_EdEv_PickCycle1A::SpinButton4Click(bool up) {
  if (!Candidate.Exists()) return;
  const double s = up ? PreciseFraction() : -PreciseFraction();
  // P1 stays fixed and the height changes by a fraction of itself: with P1 100, P2 110 and a
  // fraction of 0.01, one step up gives 110.1. A step down then takes 0.01 of 10.1, so the two do
  // not cancel exactly.
  Candidate.P2 += s * (Candidate.P2 - Candidate.P1);
  RepaintChart();
}

void TWW_EdEv_PickCycle1A::SpinButton5Click(bool up) {
  if (!Candidate.Exists()) return;
  const std::uint8_t m = AxisMode();
  // Worked out before either end moves, because changing X1 first would alter the difference. Both
  // ends get the same shift, so the period is kept.
  const double move =
      (up ? PreciseFraction() : -PreciseFraction()) * (Candidate.X2(m) - Candidate.X1(m));
  Candidate.X1(m) += move;
  Candidate.X2(m) += move;
  RepaintChart();
}

void TWW_EdEv_PickCycle1A::SpinButton6Click(bool up) {
  if (!Candidate.Exists()) return;
  const std::uint8_t m = AxisMode();
  // The first point stays and the period is stretched: ends at 10 and 30 with a fraction of 0.01
  // give 10 and 30.2.
  Candidate.X2(m) +=
      (up ? PreciseFraction() : -PreciseFraction()) * (Candidate.X2(m) - Candidate.X1(m));
  RepaintChart();
}

// ---- The mouse ----

std::int32_t TWW_EdEv_PickCycle1A::PixelOf(double x) const {
  const std::uint8_t m = AxisMode();
  return pendrel::ValueToPixel(ClientRect.Left, ClientRect.Right, View.Start(m), View.End(m), x);
}

double TWW_EdEv_PickCycle1A::AbscissaAt(std::int32_t pixel) const {
  const std::uint8_t m = AxisMode();
  // The reverse of PixelOf: for a view of 100 to 200 across pixels 0 to 400, pixel 100 gives 125.
  return pendrel::LinearInterpolate(View.Start(m), View.End(m), ClientRect.Left, ClientRect.Right,
                                    pixel);
}

// Handles the paint box's mouse and drag events here and returns true, which stops them from
// reaching the box itself; other events take the base class's path.
bool TWW_EdEv_PickCycle1A::eventFilter(QObject* watched, QEvent* event) {
  if (watched != FlickerFreePaintBox1) return TPredictorForm::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      PaintBoxMouseDown(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
      return true;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      PaintBoxMouseMove(e->buttons(), e->position().toPoint().x(), e->position().toPoint().y());
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      PaintBoxMouseUp(e->button(), e->position().toPoint().x(), e->position().toPoint().y());
      return true;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
      // One cast serves both cases, since QDragEnterEvent derives from QDragMoveEvent.
      auto* e = static_cast<QDragMoveEvent*>(event);
      if (AcceptsCycleDrop(e->source()))
        e->acceptProposedAction();
      else
        e->ignore();
      return true;
    }
    case QEvent::Drop: {
      auto* e = static_cast<QDropEvent*>(event);
      // Qt delivers a drop only after the preceding drag was accepted, so AcceptsCycleDrop has
      // already judged the source.
      DropCycle(e->source());
      e->acceptProposedAction();
      return true;
    }
    default:
      return TPredictorForm::eventFilter(watched, event);
  }
}

void TWW_EdEv_PickCycle1A::PaintBoxMouseDown(Qt::MouseButton, int x, int y) {
  AnchorX = PointX = x;
  AnchorY = PointY = y;
  // The candidate starts with both points on the same pixel; PaintCandidate draws nothing while
  // its length is 0.
  if (DrawingTool()) UpdateCandidate(x, x, y, y);
}

void TWW_EdEv_PickCycle1A::PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y) {
  {
    // The lines' marker moves; the repaint puts them on the picture.
    QImage scratch(1, 1, QImage::Format_RGB32);
    TCanvas canvas(&scratch);
    pendrel::DrawCursorLines(CursorLines, x, y, false, ClientRect, canvas);
  }
  pendrel::TTime_Set* history = History();
  if (history != nullptr) {
    std::string text;
    if (AxisMode() == pendrel::kCycleTimeMode) {
      const double moment =
          pendrel::LinearInterpolate(View.Left, View.Right, ClientRect.Left, ClientRect.Right, x);
      history->TimeToText(1, false, moment, false, true, false, text);
    } else {
      double step = 0;
      // On the bar axis bars are evenly spaced but their moments need not be, so the history
      // translates the pixel instead of a straight interpolation between Left and Right. The
      // result may be missing, and then no time is shown.
      const double moment =
          history->PixelToTime(ClientRect.Left, ClientRect.Right, x, View.First, View.Last, step);
      if (!pendrel::IsMissing(moment))
        history->TimeToText(1, false, moment, false, true, false, text);
    }
    // An unpainted or failed scale has equal limits and shows no price. PriceMax comes first
    // because pixel rows grow downwards: in an area from 0 to 200 with prices 90 to 110, row 50
    // reads 105.
    if (PriceMin < PriceMax)
      text += "  $" + pendrel::FloatToStrPoint(pendrel::LinearInterpolate(
                          PriceMax, PriceMin, PriceArea.Top, PriceArea.Bottom, y));
    Panel2->setText(pendrel::platform::ToQt(text));
  }
  const bool dragging = AnchorX != kNoDrag;
  if (DrawingTool()) {
    Panel4->setText(pendrel::platform::ToQt(PeriodText()));
    if (dragging) {
      PointX = x;
      PointY = y;
      UpdateCandidate(AnchorX, x, y, AnchorY);
    }
  } else if (dragging) {
    PointX = x;
    PointY = y;
  }
  // This is where a drawing drag ends, at the first move without the left or right button, because
  // PaintBoxMouseUp resets the anchor for zoom drags alone.
  if (!buttons.testFlag(Qt::LeftButton) && !buttons.testFlag(Qt::RightButton)) AnchorX = kNoDrag;
  RepaintChart();
}

void TWW_EdEv_PickCycle1A::PaintBoxMouseUp(Qt::MouseButton, int x, int) {
  const bool dragging = AnchorX != kNoDrag;
  if (dragging && !DrawingTool()) {
    // The anchor must still hold its pixel here and is reset afterwards. If ZoomCycleView returns
    // nothing, the view stays and the repaint just removes the rubber band.
    if (const auto range = pendrel::ZoomCycleView(AbscissaAt(AnchorX), AbscissaAt(x),
                                                  AllowedStart(), AllowedEnd(), MinimumSpan()))
      TakeRange(range->first, range->second);
    AnchorX = kNoDrag;
    RepaintBoth();
  }
}

// ---- Painting ----

void TWW_EdEv_PickCycle1A::PaintChart(TCanvas& canvas, const TRect& client) {
  ClientRect = client;
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
  const bool lower = CheckBox6->isChecked() || CheckBox7->isChecked();
  LowerPanel = lower ? PerCent(client, 1, 50, 100, 75) : TRect{};
  // Without the lower panel the prices take over its quarter of the height; the time band below
  // starts at 75 either way.
  PriceArea = PerCent(client, 1, 1, 100, lower ? 50 : 75);
  const TRect time_band = PerCent(client, 1, 75, 100, 100);
  if (lower) PaintLowerPanel(canvas);
  pendrel::TTime_Set* history = History();
  if (history != nullptr && history->BarCount() > 0) {
    // The main chart never finds the window's view ranges in the history.
    const pendrel::TKeptFieldRanges kept(*history);
    // Sets PriceMin and PriceMax, which the cycle sum and the candidate below depend on, so it has
    // to run before them.
    PaintPrices(canvas, time_band);
    if (CheckBox5->isChecked() && PriceMin < PriceMax) {
      canvas.pen = {kTeal, 2, PenStyle::Solid, PenMode::Copy};
      const std::uint8_t m = AxisMode();
      DrawCycleSum(canvas, PriceArea, m, View.Start(m), View.End(m), PriceMin, PriceMax, false);
    }
  }
  if (Candidate.Exists()) PaintCandidate(canvas);
  if (AnchorX != kNoDrag && !DrawingTool()) {
    canvas.pen = {pendrel::platform::clBlack, 1, PenStyle::Dot, PenMode::Xor};
    canvas.brush.style = pendrel::platform::BrushStyle::Clear;
    // The minima and maxima allow a drag in any direction, and the added pixel keeps the rectangle
    // from having zero size when both points coincide.
    canvas.Rectangle(std::min(AnchorX, PointX), std::min(AnchorY, PointY),
                     std::max(AnchorX, PointX) + 1, std::max(AnchorY, PointY) + 1);
  }
  // Comes last so that the cursor lines lie over the finished picture.
  pendrel::EraseCursorLines(CursorLines, canvas, client);
}

void TWW_EdEv_PickCycle1A::PaintLowerPanel(TCanvas& canvas) {
  const TRect& p = LowerPanel;
  canvas.brush = {kYellow, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(p.Left, p.Top, p.Right, p.Bottom);
  canvas.pen = {pendrel::platform::clBlack, 1, PenStyle::Solid, PenMode::Copy};
  canvas.MoveTo(p.Left, p.Top);
  canvas.LineTo(p.Right, p.Top);
  canvas.MoveTo(p.Left, p.Bottom - 1);
  canvas.LineTo(p.Right, p.Bottom - 1);
  const std::uint8_t m = AxisMode();
  const double start = View.Start(m), end = View.End(m);
  if (CheckBox6->isChecked()) {
    // a0 becomes the largest and a1 the smallest amplitude among the current axis's cycles, trend
    // lines left out: amplitudes 2, 5 and 10 give a0 = 10 and a1 = 2. If a0 stays 0 there is
    // nothing to scale by and no cycle is drawn.
    double a0 = 0, a1 = 1e300;
    for (const TSingleCycle& c : Cycles)
      if (c.AxisMode == m && c.Kind != pendrel::kTrendLine) {
        a0 = std::max(a0, c.Amplitude());
        a1 = std::min(a1, c.Amplitude());
      }
    if (a0 > 0)
      for (const TSingleCycle& c : Cycles) {
        if (c.AxisMode != m || c.Kind == pendrel::kTrendLine) continue;
        const double a = c.Amplitude();
        // The cycles share the panel's bottom edge, and the height follows the amplitude: with a0
        // = 10, a cycle of amplitude 5 fills the lower half.
        const TRect r{p.Left, pendrel::ValueToPixel(p.Bottom, p.Top, 0, a0, a), p.Right, p.Bottom};
        // Colours run from blue for the smallest amplitude to red for the largest. A single cycle
        // has no such range, a1 and a0 being equal, and is simply red.
        const TColor colour =
            Cycles.size() == 1 ? kRed : pendrel::ColorByValue(kBlue, kRed, a1, a0, a);
        canvas.pen = {colour, 1, PenStyle::Solid, PenMode::Copy};
        c.DrawTerm(canvas, r, false, m, 0, 0, start, end);
      }
  }
  pendrel::TTime_Set* history = History();
  if (!CheckBox7->isChecked() || Oscillator == nullptr || history == nullptr) return;
  // The limits come from the whole oscillator, not just its visible part, so its vertical scale
  // stays the same when the view changes.
  double lo = 1e300, hi = -1e300;
  for (double v : Oscillator->Values)
    if (!pendrel::IsMissing(v)) {
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
  // Catches both a constant series and one with missing values only, where lo is still 1e300 and
  // hi -1e300.
  if (!(hi > lo)) return;
  canvas.pen = {pendrel::platform::clBlack, 2, PenStyle::Solid, PenMode::Copy};
  bool first = true;
  const std::int32_t bars = std::min(history->BarCount(), Oscillator->Count());
  for (std::int32_t i = 1; i <= bars; ++i) {
    const double v = (*Oscillator)[i];
    const double x = m == pendrel::kCycleTimeMode ? history->Bar(i)->Moment : i;
    // Skipped values do not restart the line: the next valid point is joined straight to the last
    // one drawn.
    if (pendrel::IsMissing(v) || x < start || x > end) continue;
    const std::int32_t px = PixelOf(x);
    const std::int32_t py = pendrel::ValueToPixel(p.Bottom, p.Top, lo, hi, v);
    if (first)
      canvas.MoveTo(px, py);
    else
      canvas.LineTo(px, py);
    first = false;
  }
}

void TWW_EdEv_PickCycle1A::PaintPrices(TCanvas& canvas, const TRect& time_band) {
  pendrel::TTime_Set& history = *History();
  const bool real = ComboBox2->currentIndex() == 0;
  const TColor black = pendrel::platform::clBlack;
  // Equal limits mean "no price scale". Should the view prove unusable and the method return
  // early, the cycle sum, the candidate and the price read-out are then skipped.
  PriceMin = PriceMax = 0;
  if (AxisMode() == pendrel::kCycleTimeMode) {
    if (!(View.Right > View.Left)) return;
    pendrel::ComputeFieldRangesInTime(history, false, View.Left, View.Right, pendrel::kMissing);
    // Has to stand between the range computation and the drawing, as it works on the scale just
    // computed for this view.
    if (real) FitPanelScale(history, pendrel::kCycleTimeMode, View.Left, View.Right);
    pendrel::DrawChartByTime(history, canvas, PriceArea, black, black, View.Left, View.Right, 0,
                             history.LastBarTime);
    pendrel::DrawTimeAxis(*Links().BarTable, canvas, time_band, View.Left, View.Right);
  } else {
    const pendrel::TQoraDoubleList& axis = history.TimeAxis;
    // The view may reach past the axis after the history changes, so its end is cut to the last
    // entry. At least two bars are needed to span a chart.
    const std::int32_t last = std::min(View.Last, axis.Count() - 1);
    if (View.First < 1 || last <= View.First) return;
    const double t1 = axis.Get(View.First), t2 = axis.Get(last);
    pendrel::ComputeFieldRangesInTime(history, false, t1, t2, pendrel::kMissing);
    if (real) FitPanelScale(history, pendrel::kCycleBarMode, t1, t2);
    pendrel::DrawChartByBars(history, canvas, PriceArea, black, black, View.First, last, 0,
                             history.LastBarTime);
    pendrel::DrawTimeMarks(history, canvas, time_band, nullptr, View.First, last);
  }
  // Copied while the ranges of this view are still in the history, because PaintChart keeps the
  // main chart's own ranges and they return once painting is over.
  PriceMin = history.ViewMin[pendrel::kClose];
  PriceMax = history.ViewMax[pendrel::kClose];
}

void TWW_EdEv_PickCycle1A::PaintCandidate(TCanvas& canvas) {
  const std::uint8_t m = AxisMode();
  const double x1 = Candidate.X1(m);
  const double l = Candidate.X2(m) - x1;
  const double start = View.Start(m), end = View.End(m);
  const TRect& area = PriceArea;
  // A zero length would divide by zero in the angles below and put the repeated marks on one spot;
  // without a price scale no height can be found.
  if (l == 0 || !(PriceMin < PriceMax)) return;
  const auto y_of = [&](double price) {
    return pendrel::ValueToPixel(area.Bottom, area.Top, PriceMin, PriceMax, price);
  };
  canvas.pen = {kTeal, 1, PenStyle::Solid, PenMode::Copy};
  if (TrendTool()) {
    // The line is extended through both points to the edges of the view: 100 at bar 10 and 110 at
    // bar 20 give 90 at bar 0 and 130 at bar 40.
    const double y_left = pendrel::LinearInterpolate(Candidate.P1, Candidate.P2, x1, x1 + l, start);
    const double y_right = pendrel::LinearInterpolate(Candidate.P1, Candidate.P2, x1, x1 + l, end);
    pendrel::DrawLabeledLine(canvas, area, pendrel::SaveCanvasStyle(canvas), area.Left,
                             y_of(y_left), area.Right, y_of(y_right), "");
    return;
  }
  struct TMark {
    QCheckBox* box;
    double offset;
    TColor colour;
    PenStyle style;
  };
  // The offsets match the preview wave's angles of 90, 270, 0 and 180 degrees: its extremes, then
  // its two mean crossings. With x1 = 100 and a period of 20, red falls on 100 and 120, blue on
  // 110 and 130, lime on 95 and 115, teal on 85 and 105.
  const TMark marks[] = {{CheckBox2, 0, kRed, PenStyle::Solid},
                         {CheckBox1, l / 2, kBlue, PenStyle::Solid},
                         {CheckBox3, -l / 4, kLime, PenStyle::DashDot},
                         {CheckBox4, -3 * l / 4, kTeal, PenStyle::DashDot}};
  for (const TMark& mark : marks) {
    if (!mark.box->isChecked()) continue;
    canvas.pen = {mark.colour, 1, mark.style, PenMode::Copy};
    for (int k = -kMarkCount; k <= kMarkCount; ++k) {
      const double x = x1 + k * l + mark.offset;
      if (x < std::min(start, end) || x > std::max(start, end)) continue;
      const std::int32_t px = PixelOf(x);
      // The marks run from the bottom of the client area, so they also cross the time band and the
      // lower panel.
      canvas.MoveTo(px, ClientRect.Bottom);
      canvas.LineTo(px, area.Top);
    }
  }
  // The preview: 90 degrees at x1, 450 a period later.
  canvas.pen = {kTeal, 1, PenStyle::Solid, PenMode::Copy};
  // The angles at the two edges suffice, as the angle grows evenly between them: x1 = 10, a period
  // of 20 and a view of 0 to 40 give -90 and 630 degrees.
  const double left_angle = 90 + 360 * (start - x1) / l;
  const double right_angle = 90 + 360 * (end - x1) / l;
  // The wave swings between the two prices: 100 and 110 give a mean of 105 and a half height of 5,
  // so the curve is at P2 at 90 degrees and at P1 at 270.
  const double mean = (Candidate.P1 + Candidate.P2) / 2, half = (Candidate.P2 - Candidate.P1) / 2;
  const auto value_at = [&](std::int32_t px) {
    // FloatMod takes the modulus first; the angle is folded into one turn before either wave form
    // is evaluated.
    const double angle = pendrel::FloatMod(
        360, pendrel::LinearInterpolate(left_angle, right_angle, area.Left, area.Right, px));
    const double wave = SpeedButton4->isChecked() ? pendrel::TriangleWave(angle, 1)
                                                  : std::sin(angle * pendrel::kDegreesToRadians);
    return mean + half * wave;
  };
  canvas.MoveTo(area.Left, y_of(value_at(area.Left)));
  if (Candidate.P1 == Candidate.P2) return;
  // One point for every second pixel column is enough for a smooth curve and halves the wave
  // evaluations.
  for (std::int32_t px = area.Left; px <= area.Right; px += 2)
    canvas.LineTo(px, y_of(value_at(px)));
}
