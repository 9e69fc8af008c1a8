/*
 * Searches a price history for earlier stretches that resemble the latest one, lists the hits and
 * draws the chosen hit over the latest chart, with a second chart of similarity over time.
 * TakeHandOver supplies the bar table and creates the search object, the first show has it prepare
 * its series, and BitBtn1Click runs it with the settings read from the controls. The search
 * reports through callbacks that let the event loop run, so running_ and close_pending_ hold back
 * a second run, a close and a release until it has returned. The painters are free functions that
 * read the results and leave a readout behind, from which the mouse handlers turn a pixel into a
 * date.
 */
#include "analysis/ui/patterns/patterns_finder_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/price_index_frame.h"
#include "platform/canvas.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"
#include "price/ui/time_marks.h"
#include "shell/lbc_profile.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace pendrel {

namespace {

constexpr TRect kPercentFrame{1, 1, 100, 100};
// Beyond every moment a history holds: no bar is left out of a drawing.
constexpr double kNoTimeLimit = 10000;
// The event loop runs at least this often while a search runs.
constexpr std::int64_t kYieldMs = 25;

// Coordinates lie on a grid from 1 to 100, so 1 names the left or top edge of the box and 100 the
// right or bottom one. Neighbouring parts meet because they share a number, such as 75 for the
// bottom of a plot and the top of its scale.
TRect Part(const TRect& box, int left, int top, int right, int bottom) {
  TRect r;
  MapRect(kPercentFrame, TRect{left, top, right, bottom}, box, r);
  return r;
}

void FillBox(platform::TCanvas& canvas, const TRect& r, platform::TColor color) {
  canvas.brush.color = color;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
}

// Under the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
std::int32_t Round(double x) {
  return static_cast<std::int32_t>(std::nearbyint(x));
}

using pendrel::NewNamedLabel;

// Pads to a width of five, so 7.5 becomes "  7.5"; a huge value is cut to the buffer instead of
// overrunning it.
std::string Fixed51(double x) {
  char text[64];
  std::snprintf(text, sizeof text, "%5.1f", x);
  return text;
}

// The pixel row of v on min..max over the rectangle's height (max at the
// top); the bottom when the range is empty.
int RowOf(const TRect& r, double min, double max, double v) {
  // The bottom is passed before the top, which turns the axis over so that larger values lie
  // higher.
  return ValueToPixel(r.Bottom, r.Top, min, max, v);
}

// One chart of the price chart: (axis position, value 0..1) per bar, a
// missing value breaking the line.
struct TChartLine {
  std::vector<double> X, Y;
};

void DrawLine(platform::TCanvas& canvas, const TRect& r, double x_from, double x_to,
              const TChartLine& line, platform::TColor color) {
  canvas.pen = platform::TPen{color, 1};
  // Tells whether the pen stands on the previous bar's point. After a gap the next value only
  // moves the pen, so a value alone between two gaps leaves no mark.
  bool drawing = false;
  for (std::size_t i = 0; i < line.X.size(); ++i) {
    if (IsMissing(line.Y[i])) {
      drawing = false;
      continue;
    }
    const int x = ValueToPixel(r.Left, r.Right, x_from, x_to, line.X[i]);
    const int y = RowOf(r, 0, 1, line.Y[i]);
    if (drawing)
      canvas.LineTo(x, y);
    else
      canvas.MoveTo(x, y);
    drawing = true;
  }
}

double CloseOf(const TTime_Set& history, std::int32_t bar) {
  const TSingle_Time_Set* b = history.Bar(bar);
  return b != nullptr ? b->Fields[kClose] : kMissing;
}

// The closes of bars first..last scaled to 0..1 by their range over
// first..end (missing values stay missing; a flat range gives 0.5).
std::vector<double> Normalised(const TTime_Set& history, std::int32_t first, std::int32_t last,
                               std::int32_t end, bool inverse) {
  // The start values are crossed on purpose: if each close in first..end is missing, high stays
  // below low and the test further down leaves the whole result missing.
  double low = 1e300, high = -1e300;
  for (std::int32_t i = first; i <= end; ++i) {
    const double c = CloseOf(history, i);
    if (IsMissing(c)) continue;
    low = std::min(low, c);
    high = std::max(high, c);
  }
  std::vector<double> values;
  for (std::int32_t i = first; i <= last; ++i) {
    const double c = CloseOf(history, i);
    double v = kMissing;
    // Bars after `end` do not widen the range, so a continuation may leave 0..1. With closes of
    // 100 to 110 up to `end`, a later close of 115 gives 1.5, and -0.5 when inverted.
    if (!IsMissing(c) && high >= low) v = high > low ? (c - low) / (high - low) : 0.5;
    if (inverse && !IsMissing(v)) v = 1 - v;
    values.push_back(v);
  }
  return values;
}

}  // namespace

void PaintSimilarityChart(platform::TCanvas& canvas, const TRect& box,
                          const TQoraDoubleAndDoubleList& points, TTime_Set& history,
                          bool price_chart, TPatternChartReadout& readout) {
  FillBox(canvas, box, platform::clWhite);
  // Cleared before the first return, so that a chart that was not drawn leaves Drawn false and the
  // mouse handler shows no date.
  readout = {};
  double t1, t2, low, high;
  points.MinMaxXY(t1, t2, low, high);
  // An empty time span, as with a single point, would leave nothing to scale by. The negated form
  // also catches limits that are not numbers.
  if (!(t2 > t1)) return;
  const TRect plot = Part(box, 10, 1, 100, 75);
  // The two bar indices stay 0 because this chart is by time only; its mouse handler reads just
  // the moments.
  readout = TPatternChartReadout{true, plot.Left, plot.Right, t1, t2, 0, 0};
  if (price_chart && history.BarCount() > 0) {
    // The plot's own price ranges: the main chart keeps its view.
    const TKeptFieldRanges kept(history);
    ComputeFieldRangesInTime(history, false, t1, t2, kNoTimeLimit);
    TSlotSet shown = history.ShownSlots;
    // Volume is dropped from a local copy of the shown slots, so the history's own selection stays
    // as it is.
    shown.reset(kVolume);
    DrawFieldsByTime(history, canvas, plot, shown, history.Slots.NormalColour,
                     history.Slots.NormalColour, kSlotLine, t1, t2, 0, kNoTimeLimit);
  }
  // The product is negative only when the range has values on both sides of 0, for example -20 to
  // 60. A range that merely touches 0 gets no line, as it would fall on the plot's edge.
  if (low * high < 0) {
    const int y0 = RowOf(plot, low, high, 0);
    canvas.pen = platform::TPen{platform::clTeal, 1};
    canvas.MoveTo(plot.Left, y0);
    canvas.LineTo(plot.Right, y0);
  }
  // Each segment red above 0 and blue at or below it, split where it
  // crosses 0.
  const auto x_of = [&](double t) { return ValueToPixel(plot.Left, plot.Right, t1, t2, t); };
  const auto y_of = [&](double v) { return RowOf(plot, low, high, v); };
  const auto segment = [&](double ta, double va, double tb, double vb) {
    // The end value picks the colour, and only an end at exactly 0 looks at the start: 5 to 0 is
    // red, -5 to 0 is blue. This relies on the loop below never passing a segment that runs
    // through 0.
    canvas.pen =
        platform::TPen{vb > 0 || (vb == 0 && va > 0) ? platform::clRed : platform::clBlue, 2};
    canvas.MoveTo(x_of(ta), y_of(va));
    canvas.LineTo(x_of(tb), y_of(vb));
  };
  for (std::int32_t i = 0; i + 1 < points.Count(); ++i) {
    const TDoubleAndDouble &p = points.Get(i), &q = points.Get(i + 1);
    // A point on 0 counts as not above it. From (10, 30) to (20, -10) the crossing is 10 + 10 * 30
    // / 40 = 17.5, giving a red piece up to 17.5 and a blue one after it. Points on different
    // sides have different values, so the divisor is not 0.
    if ((p.Y > 0) != (q.Y > 0) && p.Y != q.Y) {
      const double t0 = p.X + (q.X - p.X) * p.Y / (p.Y - q.Y);
      segment(p.X, p.Y, t0, 0);
      segment(t0, 0, q.X, q.Y);
    } else {
      segment(p.X, p.Y, q.X, q.Y);
    }
  }
  canvas.pen = platform::TPen{platform::clBlack, 1};
  // FillBox and the field drawing may leave another brush behind; a clear one keeps the scales'
  // text from being drawn on a filled ground.
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font = platform::TFontSpec{"Arial", 8};
  if (history.BarCount() > 0)
    DrawHistoryTimeScale(history, canvas, Part(box, 10, 75, 100, 100), t1, t2, nullptr, {});
  DrawValueAxis(canvas, Part(box, 1, 1, 10, 75), 1, low, high, "%");
}

// Lays the found stretch (red) and the latest one (black) over each other so that their ends share
// position 0: what lies left of it was compared, what lies right of it is the continuation. The
// two have separate value ranges, so only their shapes can be compared, not their prices.
void PaintKeyChart(platform::TCanvas& canvas, const TRect& box, const TTime_Set& history,
                   const TDoubleAndString& result, std::int32_t length, std::int32_t forecast,
                   std::int32_t latest_end, bool by_time, bool inverse,
                   TPatternChartReadout& readout) {
  FillBox(canvas, box, platform::clWhite);
  readout = {};
  const std::int32_t n = history.BarCount();
  if (n < 1) return;
  const double sf = ResultStretch(result);
  const std::int32_t end = std::clamp(ResultEndBar(result), 1, n);
  // The stretch factor widens both sides of the key chart. With length 100, forecast 50, a factor
  // of 2 and an end at bar 500, it covers bars 300 to 600; near either end of the history the
  // clamps shorten it.
  const std::int32_t first = std::clamp(end - Round(length * sf), 1, n);
  const std::int32_t last = std::clamp(end + Round(forecast * sf), 1, n);
  // The bar is dereferenced without a null test, so pass only indices already held within 1..n.
  const auto moment = [&history](std::int32_t bar) { return history.Bar(bar)->Moment; };
  const double before = moment(end) - moment(first), after = moment(last) - moment(end);
  const std::int32_t bars_before = end - first, bars_after = last - end;

  // The latest chart over the same spans of time around its end.
  const std::int32_t latest = std::clamp(latest_end, 1, n);
  const double t_latest = moment(latest);
  // The latest chart grows outwards bar by bar while the moments stay within the key chart's time
  // spans. Because it is chosen by time, it may hold more or fewer bars than the key chart, and by
  // bars its line need not run exactly from edge to edge.
  std::int32_t latest_first = latest, latest_last = latest;
  while (latest_first > 1 && moment(latest_first - 1) >= t_latest - before) --latest_first;
  while (latest_last < n && moment(latest_last + 1) <= t_latest + after) ++latest_last;

  TChartLine key, current;
  key.Y = Normalised(history, first, last, end, inverse);
  // Only the key chart is ever inverted; the latest chart stays upright as the reference.
  current.Y = Normalised(history, latest_first, latest_last, latest, false);
  for (std::int32_t i = first; i <= last; ++i)
    key.X.push_back(by_time ? moment(i) - moment(end) : i - end);
  for (std::int32_t j = latest_first; j <= latest_last; ++j)
    current.X.push_back(by_time ? moment(j) - t_latest : j - latest);
  const double x_from = by_time ? -before : -bars_before;
  const double x_to = by_time ? after : bars_after;
  // Happens when the clamps leave a single bar. The box is already white and the readout empty, so
  // the chart simply stays blank.
  if (!(x_to > x_from)) return;

  // The legend has a line of its own above the charts, whose lines may run
  // anywhere across their band.
  canvas.font = platform::TFontSpec{"Arial", 8};
  const int legend_h = canvas.TextHeight("Ag");
  TRect charts = Part(box, 1, 1, 100, 50);
  // The charts start at least three pixels below the legend, but in a very low box the top stops
  // one pixel above the bottom, so the rectangle never turns upside down.
  charts.Top = std::min(charts.Bottom - 1, std::max(charts.Top, box.Top + legend_h + 3));
  const TRect key_scale = Part(box, 1, 50, 100, 75);
  const TRect latest_scale = Part(box, 1, 75, 100, 100);
  DrawLine(canvas, charts, x_from, x_to, current, platform::clBlack);
  DrawLine(canvas, charts, x_from, x_to, key, platform::clRed);
  // Position 0 is the end bar of both charts; the dotted line parts the compared bars from the
  // continuation.
  const int x0 = ValueToPixel(charts.Left, charts.Right, x_from, x_to, 0);
  canvas.pen = platform::TPen{platform::clGray, 1, platform::PenStyle::Dot};
  canvas.MoveTo(x0, charts.Top);
  canvas.LineTo(x0, charts.Bottom);

  // The scales: the key chart's in red on a very light red, the latest
  // chart's on a light grey, by time or by the bars of the time axis.
  // The latest chart's bars on the time axis run on past the last bar into
  // its future slots, where the key chart's continuation lies.
  const auto axis_of = [&](std::int32_t bar) { return history.TimeToAxisIndex(1, moment(bar)); };
  // The window on the time axis takes the key chart's bar counts, not the latest chart's own, so
  // that its scale covers the same number of positions as x_from..x_to in the view by bars.
  const std::int32_t latest_axis = axis_of(latest);
  const std::int32_t latest_axis_first = latest_axis - bars_before;
  const std::int32_t latest_axis_last = latest_axis + bars_after;
  canvas.pen = platform::TPen{platform::clBlack, 1};
  FillBox(canvas, key_scale, platform::RGBColor(255, 246, 246));
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font = platform::TFontSpec{"Arial", 8};
  canvas.font.color = platform::clRed;
  if (by_time)
    DrawHistoryTimeScale(history, canvas, key_scale, moment(first), moment(last), nullptr, {});
  else
    DrawTimeMarks(history, canvas, key_scale, nullptr, axis_of(first), axis_of(last));
  FillBox(canvas, latest_scale, platform::RGBColor(248, 246, 246));
  // FillBox has just made the brush solid again, so it has to be cleared once more before this
  // scale is drawn.
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.color = platform::clBlack;
  if (by_time)
    DrawHistoryTimeScale(history, canvas, latest_scale, t_latest - before, t_latest + after,
                         nullptr, {});
  else
    DrawTimeMarks(history, canvas, latest_scale, nullptr, latest_axis_first, latest_axis_last);
  // Describes the lower scale, so the mouse reads dates of the latest chart and not of the key
  // chart. Both moments and axis indices are stored; the mouse handler picks the pair that suits
  // the view.
  readout = TPatternChartReadout{true,
                                 latest_scale.Left,
                                 latest_scale.Right,
                                 t_latest - before,
                                 t_latest + after,
                                 latest_axis_first,
                                 latest_axis_last};

  canvas.font = platform::TFontSpec{"Arial", 8};
  const std::string_view legend = "\x05Latest Chart \x02Key Chart";
  // Measured with the styled text routine and in the same font as the drawing, since the centring
  // depends on both.
  const int width = StyledTextWidth(canvas, legend);
  DrawStyledText(canvas, box.Left + (box.Right - box.Left - width) / 2, box.Top + 1, legend);
}

std::string ResultLine(const TDoubleAndString& result, TPatternCriterion criterion,
                       const TTime_Set& history, std::int32_t latest_end) {
  const double sf = ResultStretch(result);
  // A factor of exactly 1 is left out of the line. Otherwise the text is cut to 25 characters, of
  // which " stretch=" takes nine.
  const std::string stretch =
      sf == 1 ? std::string() : (" stretch=" + FloatToAdaptive(false, sf)).substr(0, 25);
  std::string measure;
  // Correlation and variance are stored as fractions and scaled here, so 0.873 reads 87.3, while a
  // coincidence is printed as it stands. The percent sign is added further down for all of them.
  // Variances lose their sign.
  switch (criterion) {
    case TPatternCriterion::kCorrelation:
      measure = "    Correlation=" + Fixed51(result.Value * 100);
      break;
    case TPatternCriterion::kVarianceMinMax:
    case TPatternCriterion::kVarianceNormalized:
      measure = "    Variance=" + Fixed51(std::fabs(result.Value * 100));
      break;
    case TPatternCriterion::kCoincidence:
      measure = "    Coincidence=" + Fixed51(result.Value);
      break;
  }
  const std::int32_t n = history.BarCount();
  const auto moment = [&history, n](std::int32_t bar) {
    // Bars outside the history are pulled to its nearest end, so an end of -1 reads as bar 1; a
    // bar that does not exist counts as moment 0.
    const TSingle_Time_Set* b = history.Bar(std::clamp(bar, 1, std::max(1, n)));
    return b != nullptr ? b->Moment : 0.0;
  };
  // Moments are kept in centuries; dividing by the length of a day turns the difference into days.
  // It is positive when the key chart ends before the latest one.
  const double lag_days = (moment(latest_end) - moment(ResultEndBar(result))) / DayInCenturies;
  // The forecast tag holds ten-thousandths: 8500 * 100 / 10000 prints as 85 percent.
  return "Key Chart: " + result.Text + stretch + measure +
         "%   Time Lag=" + PeriodToStr(0, lag_days) +
         " forecast r=" + FloatToAdaptive(false, ResultForecastTag(result) * 100 / 10000.0) + "%";
}

void RegisterPatternsFinderWindow() {
  RegisterWindowClass(TTPD_W_Analogy::kClassName,
                      [](QWidget* parent) { return new TTPD_W_Analogy(parent); });
}

}  // namespace pendrel

using namespace pendrel;

TTPD_W_Analogy::TTPD_W_Analogy(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("TPD_W_Analogy");
  setWindowTitle("Price Patterns Finder");
  resize(900, 600);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1);
  PageControl1->addTab(BuildSimilarityPage(), "Similarity");
  PageControl1->addTab(BuildOptionsPage(), "Options");
  // Hides the tolerance controls for the starting filter; the combo box's index was set before its
  // signal was connected, so nothing has done so yet.
  ComboBox3Change();
}

TTPD_W_Analogy::~TTPD_W_Analogy() = default;

QWidget* TTPD_W_Analogy::BuildSimilarityPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet1");
  auto* column = new QVBoxLayout(page);
  column->addWidget(BuildToolPanel(page));
  Splitter1 = new QSplitter(Qt::Horizontal, page);
  Splitter1->setObjectName("Splitter1");
  PageControl3 = new QTabWidget(Splitter1);
  PageControl3->setObjectName("PageControl3");
  ListBox1 = new QListWidget(PageControl3);
  ListBox1->setObjectName("ListBox1");
  PageControl3->addTab(ListBox1, "Analogy");
  Splitter1->addWidget(PageControl3);
  Splitter1->addWidget(BuildChartTabs(Splitter1));
  // Extra width goes one part to the list and two parts to the charts.
  Splitter1->setStretchFactor(0, 1);
  Splitter1->setStretchFactor(1, 2);
  column->addWidget(Splitter1, 1);
  connect(ListBox1, &QListWidget::currentRowChanged, this,
          [this] { FlickerFreePaintBox1->update(); });
  return page;
}

QWidget* TTPD_W_Analogy::BuildToolPanel(QWidget* parent) {
  auto* panel = new QWidget(parent);
  panel->setObjectName("Panel1");
  auto* row = new QHBoxLayout(panel);
  BitBtn1 = NewNamedButton(panel, "BitBtn1", "Calculate");
  row->addWidget(BitBtn1);
  ComboBox1 = NewNamedCombo(
      panel, "ComboBox1",
      {"Forecast after Last Bar (Final Forecast)", "Forecast after LBC (Back Testing)"});
  ComboBox1->setCurrentIndex(0);
  row->addWidget(ComboBox1);
  GroupBox1 = new QGroupBox("Compare by criteria", panel);
  GroupBox1->setObjectName("GroupBox1");
  auto* criteria = new QGridLayout(GroupBox1);
  // The position of an item is cast to TPatternCriterion in SearchSettings, so the items must stay
  // in the order of the enumeration. The same holds for ComboBox3 and TPatternFilter.
  ComboBox2 =
      NewNamedCombo(GroupBox1, "ComboBox2",
                    {"Correlation", "Variance Min/Max", "Variance Normalized", "Coincidence"});
  ComboBox2->setCurrentIndex(0);
  criteria->addWidget(ComboBox2, 0, 0);
  SpinEditL = NamedSpin(GroupBox1, "SpinEditL", 3, 10000, 100);
  criteria->addWidget(SpinEditL, 0, 1);
  criteria->addWidget(new QLabel("bars", GroupBox1), 0, 2);
  ComboBox3 = NewNamedCombo(
      GroupBox1, "ComboBox3",
      {"Find Similar Pattern", "Find similar Year", "Find Similar Day (intraday)", "ZAR Filter"});
  ComboBox3->setCurrentIndex(0);
  criteria->addWidget(ComboBox3, 1, 0);
  Label6 = NewNamedLabel(GroupBox1, "Label6", "\xC2\xB1");
  criteria->addWidget(Label6, 1, 1);
  SpinEdit6 = NamedSpin(GroupBox1, "SpinEdit6", 1, 10000, 60);
  criteria->addWidget(SpinEdit6, 1, 2);
  Label7 = NewNamedLabel(GroupBox1, "Label7", "min");
  criteria->addWidget(Label7, 1, 3);
  row->addWidget(GroupBox1);
  row->addWidget(new QLabel("Forecast", panel));
  SpinEditR = NamedSpin(panel, "SpinEditR", 3, 10000, 100);
  row->addWidget(SpinEditR);
  CheckBox1 = NewNamedCheck(panel, "CheckBox1", "Inverse Key Chart");
  row->addWidget(CheckBox1);
  Panel4 = new QWidget(panel);
  Panel4->setObjectName("Panel4");
  auto* progress = new QHBoxLayout(Panel4);
  BitBtn2 = NewNamedButton(Panel4, "BitBtn2", "Break");
  progress->addWidget(BitBtn2);
  ProgressBar1 = new QProgressBar(Panel4);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  progress->addWidget(ProgressBar1);
  // Stays hidden until the search calls ShowProgress; BitBtn1Click hides it again after the run.
  Panel4->hide();
  row->addWidget(Panel4);
  row->addStretch(1);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
  // The chart's paint box does not exist yet: BuildChartTabs makes it after this panel. The
  // lambdas look it up only when a signal fires, so nothing may change these two controls before
  // the page is complete.
  connect(CheckBox1, &QCheckBox::toggled, this, [this] { FlickerFreePaintBox1->update(); });
  connect(SpinEditR, &QSpinBox::valueChanged, this, [this] { FlickerFreePaintBox1->update(); });
  return panel;
}

QWidget* TTPD_W_Analogy::BuildChartTabs(QWidget* parent) {
  PageControl2 = new QTabWidget(parent);
  PageControl2->setObjectName("PageControl2");
  PageControl2->setTabPosition(QTabWidget::West);

  auto* price_page = new QWidget(PageControl2);
  price_page->setObjectName("TabSheet3");
  auto* price = new QVBoxLayout(price_page);
  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel("View", price_page));
  ComboBoxViewTime = NewNamedCombo(price_page, "ComboBoxViewTime", {"Time", "Bar"});
  ComboBoxViewTime->setCurrentIndex(1);
  top->addWidget(ComboBoxViewTime);
  Panel9 = new QLabel(price_page);
  Panel9->setObjectName("Panel9");
  top->addWidget(Panel9, 1);
  price->addLayout(top);
  FlickerFreePaintBox1 = new TFlickerFreePaintBox(price_page);
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  FlickerFreePaintBox1->Color = platform::clWhite;
  price->addWidget(FlickerFreePaintBox1, 1);
  PageControl2->addTab(price_page, "Price Chart");

  auto* similarity_page = new QWidget(PageControl2);
  similarity_page->setObjectName("TabSheet4");
  auto* similarity = new QVBoxLayout(similarity_page);
  PaintBox1 = new TFlickerFreePaintBox(similarity_page);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->Color = platform::clWhite;
  similarity->addWidget(PaintBox1, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(new QLabel("Smooth", similarity_page));
  SpinEdit5 = NamedSpin(similarity_page, "SpinEdit5", 0, 10000, 0);
  bottom->addWidget(SpinEdit5);
  CheckBox2 = NewNamedCheck(similarity_page, "CheckBox2", "Show price chart");
  CheckBox2->setChecked(true);
  bottom->addWidget(CheckBox2);
  Panel7 = new QLabel(similarity_page);
  Panel7->setObjectName("Panel7");
  bottom->addWidget(Panel7, 1);
  similarity->addLayout(bottom);
  PageControl2->addTab(similarity_page, "Similarrity Chart");

  for (TFlickerFreePaintBox* box : {FlickerFreePaintBox1, PaintBox1}) {
    // Without tracking, Qt reports mouse moves only while a button is held, and the date readout
    // would not follow the pointer.
    box->setMouseTracking(true);
    box->setCursor(Qt::CrossCursor);
  }
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) { PaintBox1MouseMove(m.X); };
  FlickerFreePaintBox1->OnMouseMove = [this](auto*, const auto& m) {
    FlickerFreePaintBox1MouseMove(m.X);
  };
  FlickerFreePaintBox1->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    const TRect r{0, 0, box->width(), box->height()};
    const int row = ListBox1->currentRow();
    // The list's row is used directly as the index of the result. During a run the list box is
    // empty and its row is -1, so the chart stays white even while results are already being
    // collected.
    if (FindDynamic == nullptr || !Search || row < 0 || row >= Search->Results.Count()) {
      FillBox(canvas, r, platform::clWhite);
      PriceReadout = {};
      return;
    }
    PaintKeyChart(canvas, r, FindDynamic->History(), Search->Results.Get(row), SpinEditL->value(),
                  SpinEditR->value(), Search->LatestEnd, ComboBoxViewTime->currentIndex() == 0,
                  CheckBox1->isChecked(), PriceReadout);
  };
  PaintBox1->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    const TRect r{0, 0, box->width(), box->height()};
    if (FindDynamic == nullptr || !Search) {
      FillBox(canvas, r, platform::clWhite);
      SimilarityReadout = {};
      return;
    }
    PaintSimilarityChart(canvas, r, Search->SmoothedPoints, FindDynamic->History(),
                         CheckBox2->isChecked(), SimilarityReadout);
  };
  connect(ComboBoxViewTime, &QComboBox::currentIndexChanged, this,
          [this] { FlickerFreePaintBox1->update(); });
  connect(CheckBox2, &QCheckBox::toggled, this, [this] { PaintBox1->update(); });
  // Smoothing is a separate step on the search object, so a new value needs only this step and a
  // repaint, not another search.
  connect(SpinEdit5, &QSpinBox::valueChanged, this, [this] {
    SmoothSimilarity();
    PaintBox1->update();
  });
  return PageControl2;
}

QWidget* TTPD_W_Analogy::BuildOptionsPage() {
  auto* page = new QWidget(PageControl1);
  page->setObjectName("TabSheet2");
  auto* column = new QVBoxLayout(page);
  auto* grid = new QGridLayout;
  Label9 = NewNamedLabel(page, "Label9", "Critical Correlation");
  grid->addWidget(Label9, 0, 0);
  SpinEdit3 = NamedSpin(page, "SpinEdit3", 0, 95, 50);
  grid->addWidget(SpinEdit3, 0, 1);
  Label10 = NewNamedLabel(page, "Label10", "%");
  grid->addWidget(Label10, 0, 2);
  grid->addWidget(new QLabel("Back lag", page), 1, 0);
  SpinEdit2 = NamedSpin(page, "SpinEdit2", 100, 10'000'000, 500000);
  grid->addWidget(SpinEdit2, 1, 1);
  grid->addWidget(new QLabel("Step", page), 2, 0);
  SpinEdit4 = NamedSpin(page, "SpinEdit4", 1, 1000, 1);
  grid->addWidget(SpinEdit4, 2, 1);
  grid->setColumnStretch(3, 1);
  column->addLayout(grid);
  auto* stretch = new QGroupBox("Stretch Factor (sf)", page);
  stretch->setObjectName("GroupBox2");
  auto* s = new QVBoxLayout(stretch);
  Edit1 = NewNamedEdit(stretch, "Edit1");
  Edit1->setText("1.0 ");
  s->addWidget(Edit1);
  s->addWidget(new QLabel("For example: sf=2 => 1 year NOW = 2 years in PAST", stretch));
  column->addWidget(stretch);
  auto* target = new QGroupBox("Target", page);
  target->setObjectName("GroupBox3");
  auto* t = new QVBoxLayout(target);
  Frame_Stock_Index1 = new TFrame_Stock_Index(target);
  Frame_Stock_Index1->setObjectName("Frame_Stock_Index1");
  t->addWidget(Frame_Stock_Index1);
  column->addWidget(target, 1);
  // After the frame's own step: the frame connected its timer first.
  connect(Frame_Stock_Index1->Timer1, &QTimer::timeout, this,
          [this] { Frame_Stock_Index1Timer1Timer(); });
  return page;
}

// Has to come before the window is first shown, since FormShow prepares the search made here.
// Without a bar table Search stays null, and the handlers that need it return or paint white.
void TTPD_W_Analogy::TakeHandOver(const TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  FindDynamic = hand_over.Links.BarTable;
  Profile = hand_over.Links.Profile;
  if (FindDynamic != nullptr) Search = std::make_unique<TPatternSearch>(*FindDynamic);
  // The frame with every series and the program's default record.
  Frame_Stock_Index1->Init(-1, 0, FindDynamic != nullptr ? &FindDynamic->History() : nullptr,
                           AllPriceIndexKinds());
  Frame_Stock_Index1->LoadIndex(DefaultPriceIndex());
}

bool TTPD_W_Analogy::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  if (message == kDataInvalidMessage) {
    // A running search serves the queue: it stops at its next candidate and
    // the window goes once it has returned.
    if (running_) {
      close_pending_ = true;
      if (Search) Search->BreakFlag = true;
    } else {
      Release();
    }
    // Reported as handled in both cases, also when the release is only put off until BitBtn1Click
    // gets control back.
    return true;
  }
  return TQoraFontForm::UserMessage(message, arg1, arg2);
}

void TTPD_W_Analogy::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Show events come again whenever the window is hidden and reopened; the series are created for
  // the first one only.
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
}

void TTPD_W_Analogy::closeEvent(QCloseEvent* event) {
  // The search fills the lists a close would free.
  if (running_) {
    event->ignore();
    return;
  }
  TQoraFontForm::closeEvent(event);
  // The base class may still refuse the close, or the window may already have been released; only
  // a close that was accepted releases it, and only once.
  if (event->isAccepted() && !Released()) Release();
}

void TTPD_W_Analogy::FormShow() {
  if (Search) Search->CreateSeries();
}

TPatternSearchSettings TTPD_W_Analogy::SearchSettings() const {
  TPatternSearchSettings s;
  // An index of -1, meaning no selection, is taken as the first item, so the cast does not yield a
  // value outside the enumeration.
  s.Criterion = static_cast<TPatternCriterion>(std::max(0, ComboBox2->currentIndex()));
  s.Length = SpinEditL->value();
  s.Filter = static_cast<TPatternFilter>(std::max(0, ComboBox3->currentIndex()));
  s.ToleranceMinutes = SpinEdit6->value();
  s.Forecast = SpinEditR->value();
  s.CriticalCorrelation = SpinEdit3->value();
  s.BackLag = SpinEdit2->value();
  s.Step = SpinEdit4->value();
  s.StretchText = FromQt(Edit1->text());
  // The target is written into the settings by the frame itself, unlike the other values, which
  // are plain reads of a control.
  Frame_Stock_Index1->SaveIndex(s.Target);
  return s;
}

void TTPD_W_Analogy::Progress(std::int32_t percent) {
  ProgressBar1->setValue(percent);
  // The event loop runs at the first step and then every few milliseconds:
  // enough for the window and "Break", without a pass of the queue for each
  // of a long history's candidates.
  const std::int64_t now = QDateTime::currentMSecsSinceEpoch();
  // With calls at 0, 10 and 30 ms the queue is served at 0 and 30. The negative start value set by
  // BitBtn1Click lets the first call through, so the window shows the progress panel at once.
  if (last_yield_ms_ >= 0 && now - last_yield_ms_ < kYieldMs) return;
  last_yield_ms_ = now;
  // Other handlers of this window may run inside this call, in the middle of a search; those that
  // would disturb it have to test running_.
  ProcessPendingMessages();
}

void TTPD_W_Analogy::BitBtn1Click() {
  if (running_ || !Search || FindDynamic == nullptr) return;
  // Set before the search starts, because a further click can arrive through the event loop while
  // FindPatterns is still on the stack.
  running_ = true;
  // Results and list rows are emptied together, since a row number left over in the list would
  // point into the new results.
  Search->Results.Clear();
  ListBox1->clear();
  Search->SimilarityPoints.Clear();
  // Back testing ends the latest chart at the profile's LBC bar, or passes -1 when there is no
  // profile; the final forecast ends it at the last bar.
  const std::int32_t latest_end = ComboBox1->currentIndex() == 1
                                      ? (Profile != nullptr ? Profile->LbcBarIndex() : -1)
                                      : FindDynamic->History().BarCount();
  Search->Settings = SearchSettings();
  Search->SmoothPeriod = SpinEdit5->value();
  Search->ShowProgress = [this] {
    ProgressBar1->setValue(0);
    Panel4->show();
  };
  Search->Progress = [this](std::int32_t percent) { Progress(percent); };
  last_yield_ms_ = -1;
  // Becomes null if the window is destroyed by an event handled during the search; after that no
  // member may be touched, not even running_.
  const QPointer<TTPD_W_Analogy> guard = this;
  Search->FindPatterns(latest_end, Search->Results);
  if (!guard) return;
  running_ = false;
  Panel4->hide();
  // A data change came in during the run and was put off by UserMessage. This test must stay ahead
  // of ListResults and the repaints, which read the history.
  if (close_pending_) {
    // The history is being replaced: nothing of it is read again.
    Release();
    return;
  }
  ListResults();
  PaintBox1->update();
  // Selecting a row repaints the chart through currentRowChanged; the update below also covers a
  // run without results, where no row is selected.
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  FlickerFreePaintBox1->update();
}

void TTPD_W_Analogy::BitBtn2Click() {
  // Only asks for the stop. FindPatterns then returns to BitBtn1Click, which lists whatever had
  // been found by then.
  if (Search) Search->BreakFlag = true;
}

void TTPD_W_Analogy::ComboBox3Change() {
  const bool day = ComboBox3->currentIndex() == static_cast<int>(TPatternFilter::kSimilarDay);
  for (QWidget* w : {static_cast<QWidget*>(SpinEdit6), static_cast<QWidget*>(Label6),
                     static_cast<QWidget*>(Label7)})
    w->setVisible(day);
}

// Driven by the frame's timer instead of the combo box's signal, so the controls follow a new
// criterion at the next tick.
void TTPD_W_Analogy::Frame_Stock_Index1Timer1Timer() {
  // The threshold is applied by every criterion; only its caption speaks
  // of a correlation.
  const bool correlation =
      ComboBox2->currentIndex() == static_cast<int>(TPatternCriterion::kCorrelation);
  Label9->setEnabled(correlation);
  SpinEdit3->setEnabled(correlation);
  Label10->setEnabled(correlation);
}

void TTPD_W_Analogy::ListResults() {
  ListBox1->clear();
  if (!Search || FindDynamic == nullptr) return;
  listed_criterion_ = static_cast<TPatternCriterion>(std::max(0, ComboBox2->currentIndex()));
  // Row i must stay result i, with nothing skipped or sorted, because the painter looks the result
  // up by the row number.
  for (std::int32_t i = 0; i < Search->Results.Count(); ++i)
    ListBox1->addItem(ToQt(ResultLine(Search->Results.Get(i), listed_criterion_,
                                      FindDynamic->History(), Search->LatestEnd)));
}

void TTPD_W_Analogy::SmoothSimilarity() {
  if (Search) Search->SmoothSimilarity(SpinEdit5->value());
}

QString TTPD_W_Analogy::MomentText(double moment) const {
  if (FindDynamic == nullptr || IsMissing(moment)) return {};
  return ToQt(PatternDateText(FindDynamic->History(), moment));
}

void TTPD_W_Analogy::PaintBox1MouseMove(int x) {
  const TPatternChartReadout& r = SimilarityReadout;
  if (!r.Drawn || r.Right <= r.Left) {
    Panel7->clear();
    return;
  }
  // Time runs evenly across this chart: with a plot from 100 to 600, x = 225 lies 125 / 500, a
  // quarter of the way, between the two moments. The test above keeps the divisor above 0.
  Panel7->setText(MomentText(r.FirstMoment + (r.LastMoment - r.FirstMoment) * (x - r.Left) /
                                                 static_cast<double>(r.Right - r.Left)));
}

void TTPD_W_Analogy::FlickerFreePaintBox1MouseMove(int x) {
  const TPatternChartReadout& r = PriceReadout;
  if (!r.Drawn || r.Right <= r.Left || FindDynamic == nullptr) {
    Panel9->clear();
    return;
  }
  // By time the moment is found by proportion. By bars the pixels count positions on the time
  // axis, which need not be evenly spaced in time, so the history does the conversion from the
  // stored indices.
  if (ComboBoxViewTime->currentIndex() == 0) {
    Panel9->setText(MomentText(r.FirstMoment + (r.LastMoment - r.FirstMoment) * (x - r.Left) /
                                                   static_cast<double>(r.Right - r.Left)));
    return;
  }
  double step = 0;
  Panel9->setText(MomentText(
      FindDynamic->History().PixelToTime(r.Left, r.Right, x, r.FirstIndex, r.LastIndex, step)));
}
