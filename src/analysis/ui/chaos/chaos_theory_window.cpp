/*
 * Builds and runs a window with three tabs, and paints the diagrams of its Hurst tab. The
 * constructor creates and connects the controls, TakeHandOver brings the bar table, and the first
 * show calls FormShow, which allocates the series and may start both calculations. BitBtn1Click
 * fills Hurst, FIndexSeries and FPeriodogram, BitBtn2Click fills Phase, FPhaseX and FPhaseY, and
 * the paint handlers draw from these whenever a box is updated. Messages can arrive in the middle
 * of a Hurst run, so running_ and the two pending flags put off closing and algorithm changes
 * until it has returned.
 */
#include "analysis/ui/chaos/chaos_theory_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "analysis/chaos/index_periodogram.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/price_index_frame.h"
#include "foundation/ui/progress_windows.h"
#include "platform/canvas.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/temp_array.h"

using pendrel::platform::FromQt;
using pendrel::platform::ToQt;

namespace pendrel {

namespace {

// Marks an empty cell, an unset cursor period and an absent selection. It is tested with plain
// equality, so it has to be assigned as it is and never be the outcome of arithmetic.
constexpr double kNone = 1e10;
// The sheet on which the painters lay out their parts; its sides run from 1 to 100, so the numbers
// given to Scaled read roughly as per cent of the box.
constexpr TRect kLayout{1, 1, 100, 100};
constexpr std::int32_t kLnGainField = 82;

TRect Scaled(const TRect& box, int left, int top, int right, int bottom) {
  TRect r;
  MapRect(kLayout, TRect{left, top, right, bottom}, box, r);
  return r;
}

TRect BoxRect(const QWidget& box) {
  return TRect{0, 0, box.width(), box.height()};
}

// Leaves the brush solid white, which is why the painters switch it to Clear before they draw axes
// and text over a curve.
void FillWhite(platform::TCanvas& canvas, const TRect& box) {
  canvas.brush.color = platform::clWhite;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
}

// Sets all three properties at once, so no width or dash pattern survives from the previous curve.
void SetPen(platform::TCanvas& canvas, platform::TColor color, int width,
            platform::PenStyle style = platform::PenStyle::Solid) {
  canvas.pen.color = color;
  canvas.pen.width = width;
  canvas.pen.style = style;
}

// A red dash-dot line of width 1 at column x from `bottom` to `top`, the pen
// solid again after it.
void CursorLine(platform::TCanvas& canvas, int x, int top, int bottom) {
  SetPen(canvas, platform::clRed, 1, platform::PenStyle::DashDot);
  canvas.MoveTo(x, bottom);
  canvas.LineTo(x, top);
  canvas.pen.style = platform::PenStyle::Solid;
}

// The cells of bars 1..count as a list, empty cells kept.
void CellsOf(const TTempArray& series, TQoraDoubleList& list) {
  // Bars count from 1 and the list is filled in bar order, so its length equals the number of bars
  // even where cells are empty.
  list.Clear();
  for (std::int32_t bar = 1; bar <= series.Count(); ++bar) list.Add(series[bar]);
}

std::string Fixed53(double x) {
  char text[64];
  // Three decimals, at least five characters: 0.5 becomes "0.500". A longer number is not cut
  // until the buffer is full.
  std::snprintf(text, sizeof text, "%5.3f", x);
  return text;
}

QFrame* Frame(QWidget* parent, const char* name) {
  // The Qt parent owns the widget and deletes it, here and in the helpers below, so the window
  // keeps plain pointers.
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  return f;
}

QGroupBox* Group(QWidget* parent, const char* name, const char* title) {
  auto* g = new QGroupBox(title, parent);
  g->setObjectName(name);
  return g;
}

QComboBox* Combo(QWidget* parent, const char* name, std::initializer_list<const char*> items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(name);
  // The first item added to an empty combo box becomes the current one, so each list starts at
  // index 0 before anything is connected to it.
  for (const char* item : items) c->addItem(item);
  return c;
}

using pendrel::NamedSpin;

TNumInp* Num(QWidget* parent, const char* name, double min, double max, int decimals,
             double value) {
  auto* n = new TNumInp(parent);
  n->setObjectName(name);
  n->SetDecimals(decimals);
  n->SetMin(min);
  n->SetMax(max);
  // The value goes in last, after the decimals and the limits it has to fit.
  n->SetValue(value);
  return n;
}

// The cross cursor marks the boxes that answer to the mouse; the three created with `cross` are
// the ones that get mouse handlers.
TChaosPaintBox* PaintBox(QWidget* parent, const char* name, bool cross) {
  auto* box = new TChaosPaintBox(parent);
  box->setObjectName(name);
  box->Color = platform::clWhite;
  if (cross) box->setCursor(Qt::CrossCursor);
  return box;
}

// A coordinate's group: its series frame over its "Shift Lag".
QGroupBox* CoordinateGroup(QWidget* parent, const char* name, const char* title,
                           const char* frame_name, TFrame_Stock_Index*& frame, const char* lag_name,
                           int max_lag, int lag, QSpinBox*& spin) {
  // `frame` and `spin` are references to the window's own pointers, so the widgets made here are
  // the ones that BitBtn2Click reads later.
  auto* group = Group(parent, name, title);
  auto* layout = new QVBoxLayout(group);
  frame = new TFrame_Stock_Index(group);
  frame->setObjectName(frame_name);
  layout->addWidget(frame);
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel("Shift Lag", group));
  spin = NamedSpin(group, lag_name, 0, max_lag, lag);
  row->addWidget(spin);
  layout->addLayout(row);
  return group;
}

// A side panel of fixed width that scrolls up and down.
QScrollArea* Scrolled(QWidget* parent, QFrame* panel) {
  auto* area = new QScrollArea(parent);
  // The scroll area takes over the panel and becomes its parent, so hiding the panel alone leaves
  // the area standing.
  area->setWidget(panel);
  area->setWidgetResizable(true);
  area->setFixedWidth(300);
  return area;
}

// Distinguishes this window's frames' change notices from another chaos
// window's, since the frames broadcast them.
std::int32_t NextNotifyId() {
  // A plain counter without a lock is enough because widgets are created on the GUI thread. The
  // first window gets 1, so 0 belongs to no window.
  static std::int32_t id = 0;
  return ++id;
}

}  // namespace

TPriceIndexRecord LnGainIndex() {
  TPriceIndexRecord index;
  index.SetKind(kIndexStandard);
  index.SetStdField(kLnGainField);
  return index;
}

TPriceIndexRecord PhaseSpaceOscillatorIndex() {
  // Whatever is not set below keeps the setting of DefaultPriceIndex.
  TPriceIndexRecord index = DefaultPriceIndex();
  index.SetKind(kIndexRelativeOscillator);
  index.SetRpoMethod(kAverageExponent);
  index.SetRpoField(3);
  index.SetRpoWindow1(5);
  index.SetRpoWindow2(100);
  index.SetRpoWindow3(100);
  return index;
}

// Paints in layers: curves first, then axes, then texts, and the cursor and legend on top. The
// caller gets the plot rectangle back because the mouse handler has to turn pixels into periods
// with the same edges.
void PaintHurstDiagram(platform::TCanvas& canvas, const TRect& box, const THurstData& data,
                       bool in_bars, const std::string& algorithm, TRect& diagram_rect) {
  const TRect plot = Scaled(box, 20, 3, 97, 80);
  // Set before the early return, so the rectangle follows the size of the box even when there is
  // nothing to draw.
  diagram_rect = plot;
  FillWhite(canvas, box);
  double min_x, max_x, min_y, max_y;
  data.FRSPoints.MinMaxXY(min_x, max_x, min_y, max_y);
  // A curve without height cannot be scaled, and the box stays white. The negated form also ends
  // here for NaN limits, which a plain `<=` would let through.
  if (!(max_y > min_y)) return;
  SetPen(canvas, platform::clRed, 3);
  data.FRSPoints.DrawXYInBox(canvas, plot, min_x, max_x, min_y, max_y);
  double v_min_x, v_max_x, v_min_y, v_max_y;
  // The V statistic is stretched to limits of its own and fills the plot whatever its size. The
  // null and fit lines below use the limits of the red points instead, so they can be compared
  // with that curve directly.
  data.FVStatPoints.MinMaxXY(v_min_x, v_max_x, v_min_y, v_max_y);
  SetPen(canvas, platform::clBlue, 2);
  data.FVStatPoints.DrawXYInBox(canvas, plot, v_min_x, v_max_x, v_min_y, v_max_y);
  SetPen(canvas, platform::clGray, 1, platform::PenStyle::DashDot);
  data.FNullPoints.DrawXYInBox(canvas, plot, min_x, max_x, min_y, max_y);
  SetPen(canvas, platform::clRed, 1);
  data.FFitBelow.DrawXYInBox(canvas, plot, min_x, max_x, min_y, max_y);
  SetPen(canvas, platform::clBlue, 1);
  data.FFitAbove.DrawXYInBox(canvas, plot, min_x, max_x, min_y, max_y);

  SetPen(canvas, platform::clBlack, 1);
  canvas.brush.style = platform::BrushStyle::Clear;
  // The scale belongs to the red points; heights on the thick blue curve cannot be read from it.
  DrawValueAxis(canvas, Scaled(box, 1, 3, 20, 80), 1, min_y, max_y, "");
  // The choice of unit changes only the labels; the curves above are drawn the same way for both.
  if (in_bars)
    DrawPeriodAxis(canvas, Scaled(box, 20, 80, 97, 100), 1, "", data.FMinPeriodBars,
                   data.FMaxPeriodBars);
  else
    DrawPeriodAxis(canvas, Scaled(box, 20, 80, 97, 100), 0, "", data.FMinPeriodDays,
                   data.FMaxPeriodDays);

  canvas.font.name = "Arial";
  canvas.font.size = 9;
  canvas.font.bold = true;
  canvas.brush.style = platform::BrushStyle::Clear;
  // Without an overall exponent the whole block of texts is left out, the cursor's period
  // included.
  if (data.FHurstAll != kNone) {
    // The rows are stacked by the height of a text: with h = 14 they start at 1, 17, 30 and 46.
    const int h = canvas.TextHeight("HJUYTR");
    canvas.font.color = platform::clBlack;
    canvas.TextOut(1, 1, "H(all)=" + Fixed53(data.FHurstAll));
    canvas.font.color = platform::clRed;
    if (data.FCursorPeriodDays != kNone)
      canvas.TextOut(1, h + 3,
                     "Period=" + PeriodToStr(1, data.FCursorPeriodDays) + " (~" +
                         std::to_string(std::lround(data.FCursorPeriodBars)) + " bars)");
    canvas.TextOut(1, 2 * h + 2, data.FHurstBelowText);
    canvas.font.color = platform::clBlue;
    canvas.TextOut(1, 3 * h + 4, data.FHurstAboveText);
  }
  // -10000 is the column FormShow sets for "no cursor", well outside any box.
  if (data.FCursorX != -10000) CursorLine(canvas, data.FCursorX, plot.Top, plot.Bottom);

  const int g = canvas.TextHeight("YyZz") + 1;
  // Five rows are reserved at the bottom and the first three used: with a bottom of 200 and g = 15
  // they start at 125, 140 and 155.
  const int y = box.Bottom - 5 * g;
  canvas.font.color = platform::clRed;
  canvas.TextOut(box.Left + 1, y, algorithm + " diagram");
  canvas.font.color = platform::clGray;
  canvas.TextOut(box.Left + 1, y + g, "Null");
  canvas.font.color = platform::clBlue;
  canvas.TextOut(box.Left + 1, y + 2 * g, "V Stat.");
}

void PaintIndexView(platform::TCanvas& canvas, const TRect& box, const TTempArray& series) {
  FillWhite(canvas, box);
  SetPen(canvas, platform::clRed, 1);
  // The cells are copied on each repaint, so the cost grows with the number of bars.
  TQoraDoubleList cells;
  CellsOf(series, cells);
  cells.DrawCurve(canvas, box);
}

void PaintIndexPeriodogram(platform::TCanvas& canvas, const TRect& box,
                           const TQoraDoubleList& periodogram, const THurstData& data) {
  FillWhite(canvas, box);
  // Leaves a white box until a run has filled the periodogram; BitBtn1Click empties it before it
  // starts.
  if (periodogram.Count() == 0) return;
  SetPen(canvas, platform::clRed, 1);
  periodogram.DrawCurve(canvas, Scaled(box, 1, 1, 100, 61));
  SetPen(canvas, platform::clBlack, 1);
  canvas.brush.style = platform::BrushStyle::Clear;
  const TRect axis = Scaled(box, 1, 61, 100, 100);
  DrawPeriodAxis(canvas, axis, 0, "", data.FMinPeriodDays, data.FMaxPeriodDays);
  if (data.FCursorPeriodDays != kNone) {
    // Uses the same edges and period limits as the axis just drawn, so the line meets the axis at
    // the period it stands for.
    const double x = PeriodToPixel(axis.Left, axis.Right, data.FCursorPeriodDays,
                                   data.FMinPeriodDays, data.FMaxPeriodDays);
    // The line runs through the curve and the axis, over the full height of the box.
    CursorLine(canvas, static_cast<int>(std::lround(x)), box.Top, box.Bottom);
  }
}

void PaintIndexDistribution(platform::TCanvas& canvas, const TRect& box,
                            const TQoraDoubleList& values) {
  FillWhite(canvas, box);
  double low = 0, high = 0;
  // The same trimmed limits serve the histogram and the axis under it, which keeps the two in
  // line.
  values.MinMaxTrimmed(95, 50, low, high);
  // Fifteen values or fewer give no histogram, only the white box.
  if (values.Count() <= 15) return;
  SetPen(canvas, platform::clTeal, 1);
  // One column for every 25 values but never fewer than 10: 1000 values give 40 columns, 100
  // values would give 4 and get 10.
  values.DrawHistogram(canvas, Scaled(box, 1, 1, 100, 55), std::max(values.Count() / 25, 10), low,
                       high, nullptr);
  SetPen(canvas, platform::clBlack, 1);
  canvas.brush.style = platform::BrushStyle::Clear;
  DrawValueAxisVertical(canvas, Scaled(box, 1, 55, 100, 97), "", low, high, 0);
}

}  // namespace pendrel

using namespace pendrel;

// The id is drawn in the initializer list because FormShow later hands it to the two phase frames,
// and UserMessage compares the notices with it.
TWW_PDMemoryStatus::TWW_PDMemoryStatus(QWidget* parent)
    : TForm(parent, Qt::Window | Qt::WindowStaysOnTopHint), notify_id_(NextNotifyId()) {
  setObjectName("WW_PDMemoryStatus");
  setWindowTitle("Pendrel: Chaos Theory");
  resize(827, 665);
  auto* layout = new QVBoxLayout(this);
  // The design size holds, the side panels scroll when they need more.
  layout->setSizeConstraint(QLayout::SetNoConstraint);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1);
  TabSheet1 = new QWidget(PageControl1);
  TabSheet1->setObjectName("TabSheet1");
  TabSheet2 = new QWidget(PageControl1);
  TabSheet2->setObjectName("TabSheet2");
  TabSheet3 = new QWidget(PageControl1);
  TabSheet3->setObjectName("TabSheet3");
  PageControl1->addTab(TabSheet1, "Hurst Exponent");
  PageControl1->addTab(TabSheet2, "Phase Space");
  PageControl1->addTab(TabSheet3, "Options");
  // Both builders parent their widgets to the tab pages, so the pages have to exist first.
  BuildHurstTab();
  BuildPhaseTab();
  auto* options = new QVBoxLayout(TabSheet3);
  // Created after both tabs, although ComboBox3Change and BitBtn2Click read it. That works because
  // the builders connect their signals at the very end, when the controls already hold their
  // starting values.
  CheckBox1 = new QCheckBox("Auto recalculate", TabSheet3);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setToolTip("Recalculate automatically");
  // Nothing is connected to this box: its state is read when some other control changes, so
  // ticking it does not start a calculation by itself.
  CheckBox1->setChecked(true);
  options->addWidget(CheckBox1);
  options->addStretch(1);
}

// Defined here, where TTempArray is a complete type, as the unique_ptr members need it to be in
// order to delete their arrays.
TWW_PDMemoryStatus::~TWW_PDMemoryStatus() = default;

void TWW_PDMemoryStatus::BuildHurstTab() {
  auto* tab = new QHBoxLayout(TabSheet1);
  auto* left = new QVBoxLayout;
  auto* diagram = Group(TabSheet1, "GroupBox1", "Diagram");
  auto* diagram_layout = new QVBoxLayout(diagram);
  FlickerFreePaintBox1 = PaintBox(diagram, "FlickerFreePaintBox1", true);
  diagram_layout->addWidget(FlickerFreePaintBox1);
  left->addWidget(diagram, 3);
  auto* index_view = Group(TabSheet1, "GroupBox2", "Index View");
  auto* index_layout = new QVBoxLayout(index_view);
  FlickerFreePaintBox2 = PaintBox(index_view, "FlickerFreePaintBox2", false);
  index_layout->addWidget(FlickerFreePaintBox2);
  left->addWidget(index_view, 1);
  tab->addLayout(left, 1);

  auto* right = Frame(TabSheet1, "Panel1");
  auto* r = new QVBoxLayout(right);
  auto* index = Group(right, "GroupBox3", "Index");
  auto* index_box = new QVBoxLayout(index);
  Frame_Stock_Index1 = new TFrame_Stock_Index(index);
  Frame_Stock_Index1->setObjectName("Frame_Stock_Index1");
  index_box->addWidget(Frame_Stock_Index1);
  r->addWidget(index);
  auto* algorithm = Group(right, "GroupBox4", "Algorithm");
  auto* a = new QHBoxLayout(algorithm);
  // The index is cast straight to THurstAlgorithm, so the items have to stay in the order of that
  // enum. The text of the item also becomes the title in the legend.
  ComboBox1 = Combo(algorithm, "ComboBox1", {"R/S", "DFA"});
  a->addWidget(ComboBox1);
  auto* overlap = new QLabel("Overlap", algorithm);
  overlap->setObjectName("Label1");
  a->addWidget(overlap);
  // HurstOverlapDivisor receives the index and not the percentage, so the order of the items
  // matters here too.
  ComboBox2 = Combo(algorithm, "ComboBox2", {"0%", "50%", "66%", "75%", "90%"});
  a->addWidget(ComboBox2);
  r->addWidget(algorithm);
  auto* periodogram = Group(right, "GroupBox5", "Index Periodogram");
  auto* p = new QVBoxLayout(periodogram);
  FlickerFreePaintBox3 = PaintBox(periodogram, "FlickerFreePaintBox3", false);
  FlickerFreePaintBox3->setMinimumHeight(90);
  p->addWidget(FlickerFreePaintBox3);
  r->addWidget(periodogram, 1);
  auto* distribution = Group(right, "GroupBox6", "Index Distribution (covers 95%)");
  auto* d = new QVBoxLayout(distribution);
  FlickerFreePaintBox4 = PaintBox(distribution, "FlickerFreePaintBox4", false);
  FlickerFreePaintBox4->setMinimumHeight(90);
  d->addWidget(FlickerFreePaintBox4);
  r->addWidget(distribution, 1);
  auto* scale = new QHBoxLayout;
  auto* scale_label = new QLabel("X Scale", right);
  scale_label->setObjectName("Label2");
  scale->addWidget(scale_label);
  // The painter tests for index 1, which is "Bars".
  ComboBox6 = Combo(right, "ComboBox6", {"Days", "Bars"});
  scale->addWidget(ComboBox6);
  r->addLayout(scale);
  BitBtn1 = new QPushButton("Calculate", right);
  BitBtn1->setObjectName("BitBtn1");
  r->addWidget(BitBtn1);
  tab->addWidget(Scrolled(TabSheet1, right));

  // The handlers read the members at paint time, so after any change of data or settings an
  // update() of the box is all that is needed.
  FlickerFreePaintBox1->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    PaintHurstDiagram(canvas, BoxRect(*box), Hurst, ComboBox6->currentIndex() == 1,
                      FromQt(ComboBox1->currentText()), FDiagramRect);
  };
  FlickerFreePaintBox1->OnMouseMove = [this](Qt::MouseButtons, int x, int) {
    FlickerFreePaintBox1MouseMove(x);
  };
  FlickerFreePaintBox2->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    // A box may be painted before FormShow has created the series; it is then just cleared.
    if (FIndexSeries)
      PaintIndexView(canvas, BoxRect(*box), *FIndexSeries);
    else
      FillWhite(canvas, BoxRect(*box));
  };
  FlickerFreePaintBox3->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    PaintIndexPeriodogram(canvas, BoxRect(*box), FPeriodogram, Hurst);
  };
  FlickerFreePaintBox4->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    PaintIndexDistribution(canvas, BoxRect(*box), Hurst.FIndexValues);
  };
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  // The algorithm and the overlap share one handler, as a change of either makes the drawn points
  // out of date.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(ComboBox2, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
  connect(ComboBox6, &QComboBox::currentIndexChanged, this,
          [this] { FlickerFreePaintBox1->update(); });
}

void TWW_PDMemoryStatus::BuildPhaseTab() {
  auto* tab = new QHBoxLayout(TabSheet2);
  Panel4 = Frame(TabSheet2, "Panel4");
  auto* left = new QVBoxLayout(Panel4);
  Splitter1 = new QSplitter(Qt::Vertical, Panel4);
  Splitter1->setObjectName("Splitter1");
  auto* view = new QWidget(Splitter1);
  auto* view_layout = new QVBoxLayout(view);
  view_layout->setContentsMargins(0, 0, 0, 0);
  Panel6 = Frame(view, "Panel6");
  auto* toggle = new QHBoxLayout(Panel6);
  toggle->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = new QToolButton(Panel6);
  SpeedButton1->setObjectName("SpeedButton1");
  SpeedButton1->setCheckable(true);
  SpeedButton1->setText("<>");
  toggle->addWidget(SpeedButton1);
  toggle->addStretch(1);
  view_layout->addWidget(Panel6);
  FlickerFreePaintBox5 = PaintBox(view, "FlickerFreePaintBox5", true);
  view_layout->addWidget(FlickerFreePaintBox5, 1);
  Splitter1->addWidget(view);
  GroupBoxInfo = Group(Splitter1, "GroupBox7", "Info");
  auto* info = new QHBoxLayout(GroupBoxInfo);
  Memo1 = new QPlainTextEdit(GroupBoxInfo);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  RichEdit1 = new QPlainTextEdit(GroupBoxInfo);
  RichEdit1->setObjectName("RichEdit1");
  RichEdit1->setReadOnly(true);
  info->addWidget(Memo1, 2);
  info->addWidget(RichEdit1, 1);
  Splitter1->addWidget(GroupBoxInfo);
  // Extra height goes to the view and the info box at 3 to 1, the same ratio as the starting sizes
  // of 420 and 140.
  Splitter1->setStretchFactor(0, 3);
  Splitter1->setStretchFactor(1, 1);
  Splitter1->setSizes({420, 140});
  left->addWidget(Splitter1, 1);
  GroupBox9 = Group(Panel4, "GroupBox9", "");
  auto* ruler = new QVBoxLayout(GroupBox9);
  PaintBox1 = PaintBox(GroupBox9, "PaintBox1", true);
  PaintBox1->setMinimumHeight(30);
  ruler->addWidget(PaintBox1);
  left->addWidget(GroupBox9);
  tab->addWidget(Panel4, 1);

  Panel3 = Frame(TabSheet2, "Panel3");
  auto* r = new QVBoxLayout(Panel3);
  // The numbers cross over: X is Frame_Stock_Index3 with SpinEdit2, Y is Frame_Stock_Index2 with
  // SpinEdit1. Every reader of these controls has to keep the pairs together.
  r->addWidget(CoordinateGroup(Panel3, "GroupBox10", "X Coordinate (predictor)",
                               "Frame_Stock_Index3", Frame_Stock_Index3, "SpinEdit2", 5000, 1,
                               SpinEdit2));
  r->addWidget(CoordinateGroup(Panel3, "GroupBox11", "Y Coordinate", "Frame_Stock_Index2",
                               Frame_Stock_Index2, "SpinEdit1", 10000, 0, SpinEdit1));
  // The index serves as the mode number, in ComboBox3Change as well as in the settings of the
  // calculation, so items can't be reordered here alone.
  ComboBox3 = Combo(Panel3, "ComboBox3",
                    {"Phase", "Next Bar Direction", "Quantum Channel Direction",
                     "Quantum Channel Dir. v.2", "Quantum Channel Dir. v.3"});
  r->addWidget(ComboBox3);
  ComboBox5 = Combo(Panel3, "ComboBox5", {"Traject.", "Scatter."});
  r->addWidget(ComboBox5);
  Panel5 = Frame(Panel3, "Panel5");
  auto* p5 = new QGridLayout(Panel5);
  LabelDelta = new QLabel("Delta", Panel5);
  LabelDelta->setObjectName("Label5");
  // The number inputs have no change handler; what is typed into them counts from the next
  // calculation on.
  NumInp1 = Num(Panel5, "NumInp1", 0, 10000, 4, 1.0);
  LabelPercent = new QLabel("%", Panel5);
  LabelPercent->setObjectName("Label6");
  p5->addWidget(LabelDelta, 0, 0);
  p5->addWidget(NumInp1, 0, 1);
  p5->addWidget(LabelPercent, 0, 2);
  p5->addWidget(new QLabel("R", Panel5), 1, 0);
  SpinEdit3 = NamedSpin(Panel5, "SpinEdit3", 0, 100, 0);
  p5->addWidget(SpinEdit3, 1, 1);
  SpinEdit4 = NamedSpin(Panel5, "SpinEdit4", 10, 10000, 10);
  p5->addWidget(SpinEdit4, 2, 1);
  ComboBox4 = Combo(Panel5, "ComboBox4", {"XY diagram", "X distribution"});
  p5->addWidget(ComboBox4, 3, 0, 1, 3);
  // Has to be hidden by hand: the list already stands at index 0, so FormShow's setCurrentIndex(0)
  // is no change and ComboBox3Change does not run.
  Panel5->hide();
  r->addWidget(Panel5);
  Panel7 = Frame(Panel3, "Panel7");
  auto* p7 = new QGridLayout(Panel7);
  p7->addWidget(new QLabel("XMin", Panel7), 0, 0);
  NumInp2 = Num(Panel7, "NumInp2", -1'000'000, 1'000'000, 2, -100);
  p7->addWidget(NumInp2, 0, 1);
  p7->addWidget(new QLabel("XMax", Panel7), 1, 0);
  NumInp3 = Num(Panel7, "NumInp3", -1'000'000, 1'000'000, 2, 100);
  p7->addWidget(NumInp3, 1, 1);
  r->addWidget(Panel7);
  r->addStretch(1);
  BitBtn2 = new QPushButton("Calculate", Panel3);
  BitBtn2->setObjectName("BitBtn2");
  r->addWidget(BitBtn2);
  // Kept as a member because SpeedButton1 has to hide the area together with the panel; otherwise
  // an empty strip of its fixed width would remain.
  panel3_area_ = Scrolled(TabSheet2, Panel3);
  tab->addWidget(panel3_area_);

  FlickerFreePaintBox5->OnPaint = [this](TFlickerFreePaintBox*, platform::TCanvas& canvas) {
    PaintPhaseView(canvas);
  };
  // Pressing a button only records the start in Phase; the repaint comes with the first move that
  // changes something.
  FlickerFreePaintBox5->OnMouseDown = [this](Qt::MouseButtons buttons, int mx, int my) {
    PhaseViewMouseDown(Phase, BoxRect(*FlickerFreePaintBox5), buttons, mx, my);
  };
  FlickerFreePaintBox5->OnMouseMove = [this](Qt::MouseButtons buttons, int mx, int my) {
    // False means that the move changed nothing, which spares the recount of the selection and a
    // repaint.
    if (!PhaseViewMouseMove(Phase, BoxRect(*FlickerFreePaintBox5), buttons, mx, my)) return;
    UpdateSelectionInfo();
    FlickerFreePaintBox5->update();
  };
  PaintBox1->OnPaint = [this](TFlickerFreePaintBox* box, platform::TCanvas& canvas) {
    FillWhite(canvas, BoxRect(*box));
    // At least one bar is needed, as the moments of the first and the last one are read through
    // pointers below.
    if (FDynamic == nullptr || FDynamic->History().BarCount() < 1) return;
    const TTime_Set& history = FDynamic->History();
    DrawTimeAxis(*FDynamic, canvas, BoxRect(*box), history.Bar(1)->Moment,
                 history.Bar(history.BarCount())->Moment);
  };
  PaintBox1->OnMouseMove = [this](Qt::MouseButtons, int mx, int) { PaintBox1MouseMove(mx); };
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(BitBtn2); });
  // The spin box passes itself as the sender, so the change counts only while automatic
  // recalculation is on.
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { BitBtn2Click(SpinEdit1); });
  connect(SpinEdit2, &QSpinBox::valueChanged, this, [this] { BitBtn2Click(SpinEdit2); });
  connect(ComboBox3, &QComboBox::currentIndexChanged, this, [this] { ComboBox3Change(); });
  // These controls affect only how the points are drawn. ViewOptions reads them at each paint, so
  // no recalculation is needed.
  for (QSpinBox* spin : {SpinEdit3, SpinEdit4})
    connect(spin, &QSpinBox::valueChanged, this, [this] { FlickerFreePaintBox5->update(); });
  for (QComboBox* combo : {ComboBox4, ComboBox5})
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this] { FlickerFreePaintBox5->update(); });
  connect(SpeedButton1, &QToolButton::toggled, this, [this](bool down) {
    Panel3->setVisible(!down);
    panel3_area_->setVisible(!down);
    GroupBox9->setVisible(!down);
  });
}

void TWW_PDMemoryStatus::TakeHandOver(const TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  // Has to be in place before the first show, because FormShow takes the history from it once. The
  // pointer is kept without ownership.
  FDynamic = hand_over.Links.BarTable;
}

bool TWW_PDMemoryStatus::UserMessage(int message, std::intptr_t arg1, std::intptr_t arg2) {
  switch (message) {
    case kDataInvalidMessage:
      // A running Hurst run serves the queue: it stops after its current
      // size and the window goes once it has returned.
      if (running_)
        close_pending_ = true;
      else
        Release();
      return true;
    case kIndexChangedMessage:
      // The notice came from the frames of another window; false passes it on as not handled.
      if (arg2 != notify_id_) return false;
      if (CheckBox1->isChecked()) BitBtn2Click(BitBtn2);
      return true;
    default:
      return TForm::UserMessage(message, arg1, arg2);
  }
}

void TWW_PDMemoryStatus::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  // Qt sends a show event each time the window appears again, and a second FormShow would reset
  // the choices and throw away the results.
  if (!shown_once_) {
    shown_once_ = true;
    FormShow();
  }
}

void TWW_PDMemoryStatus::closeEvent(QCloseEvent* event) {
  // The run fills the lists a close would free.
  if (running_) {
    // The request is dropped and not remembered, unlike kDataInvalidMessage: after the run the
    // window stays open until it is closed again.
    event->ignore();
    return;
  }
  TForm::closeEvent(event);
  // The second test keeps Release from being called again for a window that is already released.
  if (event->isAccepted() && !Released()) Release();
}

void TWW_PDMemoryStatus::FormShow() {
  // Setting the lists and loading the frames below can fire the change handlers; while this flag
  // is set BitBtn2Click returns at once, so no calculation starts on half-prepared state.
  FInitializing = true;
  Phase.FMarkedBar = -1;
  // Index 2 is "66%", the one list that does not start at its first item.
  ComboBox2->setCurrentIndex(2);
  ComboBox1->setCurrentIndex(0);
  ComboBox3->setCurrentIndex(0);
  ComboBox4->setCurrentIndex(0);
  ComboBox5->setCurrentIndex(0);
  TTime_Set* history = FDynamic != nullptr ? &FDynamic->History() : nullptr;
  // Without a bar table the count is 0 and the arrays are created empty, so later code can rely on
  // the pointers being set.
  const std::int32_t bars = history != nullptr ? history->BarCount() : 0;
  Hurst.FRSPoints.Clear();
  Hurst.FVStatPoints.Clear();
  Hurst.FNullPoints.Clear();
  Hurst.FFitBelow.Clear();
  Hurst.FFitAbove.Clear();
  FPeriodogram.Clear();
  Hurst.FIndexValues.Clear();
  Phase.FPhasePoints.Clear();
  FIndexSeries = std::make_unique<TTempArray>(bars);
  FPhaseX = std::make_unique<TTempArray>(bars);
  FPhaseY = std::make_unique<TTempArray>(bars);
  for (TTempArray* a : {FIndexSeries.get(), FPhaseX.get(), FPhaseY.get()}) a->Fill(kNone);
  // Gets -1 and 0 where the phase frames below get the change message and this window's id. The
  // Hurst index is therefore picked up only when BitBtn1Click saves it from the frame.
  Frame_Stock_Index1->Init(-1, 0, history, AllPriceIndexKinds());
  FHurstIndex = LnGainIndex();
  Frame_Stock_Index1->LoadIndex(FHurstIndex);
  Hurst.FCursorPeriodDays = kNone;
  Hurst.FCursorX = -10000;
  Phase.FSelX1 = kNone;
  for (TFrame_Stock_Index* frame : {Frame_Stock_Index2, Frame_Stock_Index3}) {
    frame->Init(kIndexChangedMessage, notify_id_, history, AllPriceIndexKinds());
    frame->LoadIndex(PhaseSpaceOscillatorIndex());
  }
  // Cleared before the automatic start, which BitBtn2Click would otherwise refuse.
  FInitializing = false;
  // With a long history the window opens without calculating and waits for the buttons; the user
  // can tick the box again.
  if (bars > kAutoRecalculateBars) CheckBox1->setChecked(false);
  if (CheckBox1->isChecked()) {
    BitBtn1Click();
    BitBtn2Click(BitBtn2);
  }
}

// One run goes through three steps: indicator, Hurst exponent, periodogram. The progress callbacks
// can let messages in between, so the state has to hold up against a close or a second click at
// any of them.
void TWW_PDMemoryStatus::BitBtn1Click() {
  if (running_ || FDynamic == nullptr || !FIndexSeries) return;
  // Set before the first call that may serve messages; the check above then turns away a nested
  // run, and closeEvent and UserMessage know that the lists are in use.
  running_ = true;
  BitBtn1->setEnabled(false);
  ComboBox1->setEnabled(false);
  ComboBox2->setEnabled(false);
  ClearHurstRun(Hurst);
  FPeriodogram.Clear();
  TTime_Set& history = FDynamic->History();
  const std::int32_t bars = history.BarCount();
  Frame_Stock_Index1->SaveIndex(FHurstIndex);
  FIndexSeries->SetCount(bars);
  // Bars for which the indicator yields nothing have to read as empty and not keep the value of
  // the previous run.
  FIndexSeries->Fill(kNone);
  history.ComputeIndicator(FHurstIndex, FIndexSeries.get());
  // Restores one cell per bar whatever length the call leaves, since the cells are matched with
  // the bars by position.
  FIndexSeries->SetCount(bars);
  ShowProgress("", "Calculate ...", false);
  // Bar(1) is read only if there is a bar; an empty history runs from 0 to 0.
  const double first = bars > 0 ? history.Bar(1)->Moment : 0;
  const double last = bars > 0 ? history.Bar(bars)->Moment : 0;
  ComputeHurst(*FIndexSeries, first, last, static_cast<THurstAlgorithm>(ComboBox1->currentIndex()),
               HurstOverlapDivisor(ComboBox2->currentIndex()), Hurst, [this](int percent) {
                 SetProgress(static_cast<std::uint8_t>(percent));
                 // Returning false asks the run to stop; it happens once kDataInvalidMessage has
                 // set the flag.
                 return !close_pending_;
               });
  // After 1352 the history is being replaced: its bars are not read again.
  if (!close_pending_) {
    TTempArray moments(bars);
    moments.FillFromBarTimes(history);
    // Comes after ComputeHurst because it takes the period limits from Hurst, the same ones the
    // axis under the periodogram is drawn with.
    ComputeIndexPeriodogram(*FIndexSeries, moments, Hurst.FMinPeriodDays, Hurst.FMaxPeriodDays,
                            FPeriodogram, [this](int percent) {
                              // This callback has no result and cannot stop the work; after a
                              // close request it merely ceases to report progress.
                              if (!close_pending_) SetProgress(static_cast<std::uint8_t>(percent));
                            });
  }
  CreateProgressWindow();
  // Has to be cleared before the pending work below: ComboBox1Change would otherwise only set its
  // flag again.
  running_ = false;
  BitBtn1->setEnabled(true);
  ComboBox1->setEnabled(true);
  ComboBox2->setEnabled(true);
  if (close_pending_) {
    // Nothing of the window is touched after this call, hence the immediate return.
    Release();
    return;
  }
  if (algorithm_change_pending_) {
    algorithm_change_pending_ = false;
    ComboBox1Change();
  }
  RepaintHurstBoxes();
}

void TWW_PDMemoryStatus::RepaintHurstBoxes() {
  for (TChaosPaintBox* box :
       {FlickerFreePaintBox1, FlickerFreePaintBox2, FlickerFreePaintBox3, FlickerFreePaintBox4})
    box->update();
}

void TWW_PDMemoryStatus::ComboBox1Change() {
  // Emptying the points while a run adds to them would leave a diagram of
  // two algorithms: the change waits for the run's end.
  if (running_) {
    algorithm_change_pending_ = true;
    return;
  }
  // Empties the diagram only and does not recalculate; the new choice takes effect with the next
  // press of "Calculate".
  Hurst.FRSPoints.Clear();
  FlickerFreePaintBox1->update();
}

void TWW_PDMemoryStatus::FlickerFreePaintBox1MouseMove(int x) {
  // Uses the rectangle of the last paint. Both boxes are repainted because both draw the line of
  // the cursor's period.
  if (SplitHurstAtPixel(Hurst, FDiagramRect.Left, FDiagramRect.Right, x)) {
    FlickerFreePaintBox1->update();
    FlickerFreePaintBox3->update();
  }
}

void TWW_PDMemoryStatus::ComboBox3Change() {
  if (CheckBox1->isChecked()) BitBtn2Click(BitBtn2);
  const int mode = ComboBox3->currentIndex();
  Panel5->setVisible(mode != kPhaseOnly);
  // The comparison takes in the later versions of the channel mode as well, which follow it in the
  // list; only these modes show the delta.
  const bool channel = mode >= kPhaseChannelDirection;
  LabelDelta->setVisible(channel);
  NumInp1->setVisible(channel);
  LabelPercent->setVisible(channel);
  ComboBox5->setVisible(mode == kPhaseOnly);
}

void TWW_PDMemoryStatus::BitBtn2Click(QObject* sender) {
  // Control signals can arrive during FormShow, without a bar table or before the arrays exist;
  // each of these cases ends here.
  if (FInitializing || FDynamic == nullptr || !FPhaseX) return;
  // With automatic recalculation off only the button itself gets through, so the sender decides
  // whether the call counts.
  if (!CheckBox1->isChecked() && sender != BitBtn2) return;
  // The selection is held in the coordinates of the old points and means nothing for the new ones,
  // so it goes together with its text.
  Phase.FSelX1 = kNone;
  Memo1->clear();
  Phase.FPhasePoints.Clear();
  TTime_Set& history = FDynamic->History();
  const std::int32_t bars = history.BarCount();
  // Runs the indicator of one frame into one series. Filling with kNone first and setting the
  // count again afterwards keeps one cell per bar, as in BitBtn1Click.
  const auto compute = [&](TFrame_Stock_Index& frame, TTempArray& series) {
    TPriceIndexRecord index;
    frame.SaveIndex(index);
    series.SetCount(bars);
    series.Fill(kNone);
    history.ComputeIndicator(index, &series);
    series.SetCount(bars);
  };
  // Frame 3 feeds X and frame 2 feeds Y, matching the groups built in BuildPhaseTab.
  compute(*Frame_Stock_Index3, *FPhaseX);
  compute(*Frame_Stock_Index2, *FPhaseY);
  TPhaseSpaceSettings settings;
  settings.Mode = ComboBox3->currentIndex();
  settings.DeltaPercent = NumInp1->Value();
  settings.XLag = SpinEdit2->value();
  settings.YLag = SpinEdit1->value();
  settings.XMin = NumInp2->Value();
  settings.XMax = NumInp3->Value();
  RichEdit1->clear();
  std::vector<std::string> listing;
  ComputePhasePoints(history, *FPhaseX, *FPhaseY, settings, Phase.FPhasePoints, listing,
                     [](int percent) {
                       ProgressPicture()->ShowProgressPicture(static_cast<std::uint8_t>(percent));
                     });
  ProgressPicture()->hide();
  QString text;
  for (const std::string& line : listing) text += ToQt(line) + '\n';
  RichEdit1->setPlainText(text);
  // The limits are stored with the points, so painting and mouse handling share one scale until
  // the next calculation.
  Phase.FPhasePoints.MinMaxXY(Phase.FPhaseMinX, Phase.FPhaseMaxX, Phase.FPhaseMinY,
                              Phase.FPhaseMaxY);
  FlickerFreePaintBox5->update();
}

// Runs on each mouse move that changes the selection. The caption comes from the X frame as it
// stands now, which can differ from the calculated index while automatic recalculation is off.
void TWW_PDMemoryStatus::UpdateSelectionInfo() {
  TPriceIndexRecord x_index;
  Frame_Stock_Index3->SaveIndex(x_index);
  std::string caption;
  IndicatorShortCaption(x_index, caption);
  const TSelectionInfo info =
      SelectionInfo(Phase.FPhasePoints, Phase.FSelX1, Phase.FSelX2, Phase.FSelY1, Phase.FSelY2,
                    caption, SpinEdit2->value(), SpinEdit1->value());
  QString text;
  for (std::size_t i = 0; i < info.Lines.size(); ++i)
    text += (i > 0 ? "\n" : "") + ToQt(info.Lines[i]);
  Memo1->setPlainText(text);
  // Without a colour the memo keeps the one it has.
  if (info.Color) {
    QPalette palette = Memo1->palette();
    palette.setColor(QPalette::Text, platform::ToQColor(*info.Color));
    Memo1->setPalette(palette);
  }
}

void TWW_PDMemoryStatus::PaintBox1MouseMove(int x) {
  if (FDynamic == nullptr || FDynamic->History().BarCount() < 1) return;
  const TTime_Set& history = FDynamic->History();
  const double first = history.Bar(1)->Moment;
  const double last = history.Bar(history.BarCount())->Moment;
  // At least 1, since the width is a divisor below.
  const int width = std::max(PaintBox1->width(), 1);
  // Spreads the time between the first and the last bar evenly over the width: x = 250 in a box
  // 500 wide is the moment halfway between them.
  const double moment = first + (last - first) * x / width;
  Phase.FMarkedBar = history.BarIndexAtTime(0, moment);
  FlickerFreePaintBox5->update();
}

TPhaseViewOptions TWW_PDMemoryStatus::ViewOptions() const {
  TPhaseViewOptions o;
  o.Distribution = ComboBox4->currentIndex() == 1;
  o.PhaseMode = ComboBox3->currentIndex() == kPhaseOnly;
  o.Trajectory = ComboBox5->currentIndex() == 0;
  o.Radius = SpinEdit3->value();
  o.Bins = SpinEdit4->value();
  // Borrowed pointers: the arrays still belong to the window, so the options must not outlive the
  // paint they are made for.
  o.PhaseX = FPhaseX.get();
  o.PhaseY = FPhaseY.get();
  o.XLag = SpinEdit2->value();
  o.YLag = SpinEdit1->value();
  if (Phase.FMarkedBar != -1 && FDynamic != nullptr) {
    const TSingle_Time_Set* bar = FDynamic->History().Bar(Phase.FMarkedBar);
    // The marked index may have no bar, for instance after the history has become shorter; the
    // text then stays empty.
    if (bar != nullptr)
      FDynamic->History().TimeToText(1, false, bar->Moment, true, false, false, o.MarkedBarText);
  }
  return o;
}

void TWW_PDMemoryStatus::PaintPhaseView(platform::TCanvas& canvas) {
  const TPhaseViewOptions options = ViewOptions();
  std::vector<std::string> table;
  // The table is asked for only with the distribution, the one view that has lines for the memo.
  PaintPhaseSpaceView(canvas, BoxRect(*FlickerFreePaintBox5), Phase, options,
                      options.Distribution ? &table : nullptr);
  // With fewer than three points, or in the diagram view, Memo1 keeps its text, which may be that
  // of the selection.
  if (!options.Distribution || Phase.FPhasePoints.Count() < 3) return;
  QString text;
  for (std::size_t i = 0; i < table.size(); ++i) text += (i > 0 ? "\n" : "") + ToQt(table[i]);
  Memo1->setPlainText(text);
}
