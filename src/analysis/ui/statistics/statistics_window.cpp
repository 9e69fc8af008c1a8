/*
 * Computes and shows statistics of one price field over a chosen interval, plus correlations
 * between fields over the whole history. Data comes in through TakeHandOver, which has to run
 * before the first show: that show fills the field lists, selects the whole history and makes the
 * first calculation. From then on a change of field, grade, coverage or interval leads to
 * Calculate, which refreshes Result and the texts and requests a repaint; the histogram's paint
 * handler only reads Result and the controls. The interval page turns mouse drags into
 * IntervalStart and IntervalEnd, the state that links it to the statistics page. The correlation
 * page runs on its own button and ignores the interval.
 */
#include "analysis/ui/statistics/statistics_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "foundation/chart/name_tables.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/ui/time_marks.h"

namespace platform = pendrel::platform;
using pendrel::TRect;

namespace {

// Marks in DragStartX that no drag is running. A press lands inside the chart, so a real start is
// never negative and cannot collide with it. The header's initial value of DragStartX repeats this
// number, so the two must change together.
constexpr int kNoDrag = -10000;
constexpr int kDefaultField = 3;  // "Close"

using pendrel::NamedSpin;

QLabel* PanelLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  return label;
}

// The rectangle of a part of the paint box given on a grid of 1..100.
TRect GridPart(const QWidget& box, const TRect& part) {
  // The size is read from the box at every call, so parts follow a resized window without any
  // stored layout.
  TRect r;
  pendrel::MapRect(TRect{1, 1, 100, 100}, part, TRect{0, 0, box.width(), box.height()}, r);
  return r;
}

}  // namespace

// Only builds the controls. The field lists stay empty and nothing is calculated until FormShow,
// because the history is handed over after construction.
TWWPD_Stat::TWWPD_Stat(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WWPD_Stat");
  setWindowTitle("Statistics");
  resize(760, 560);
  auto* layout = new QVBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  layout->addWidget(PageControl1);
  PageControl1->addTab(BuildStatisticPage(), "Statistic");
  PageControl1->addTab(BuildCorrelationPage(), "Correlation Matrix");
  PageControl1->addTab(BuildIntervalPage(), "Analyzed Interval");
}

// The controls go with their Qt parents. Dynamic and PriceEvents are borrowed from the hand-over
// and are not deleted here.
TWWPD_Stat::~TWWPD_Stat() = default;

QWidget* TWWPD_Stat::BuildStatisticPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet1");
  auto* grid = new QGridLayout(page);
  SpinEdit1 = NamedSpin(page, "SpinEdit1", 1, 20, 1);
  SpinEdit2 = NamedSpin(page, "SpinEdit2", 2, 500, 50);
  SpinEdit3 = NamedSpin(page, "SpinEdit3", 50, 100, 97);
  CheckBox1 = new QCheckBox("N", page);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setToolTip("Normal distribution");
  grid->addWidget(new QLabel("Max Fuzzy Grade", page), 0, 0);
  grid->addWidget(SpinEdit1, 0, 1);
  grid->addWidget(new QLabel("Bins amount", page), 0, 2);
  grid->addWidget(SpinEdit2, 0, 3);
  grid->addWidget(new QLabel("Covers", page), 0, 4);
  grid->addWidget(SpinEdit3, 0, 5);
  grid->addWidget(CheckBox1, 0, 6);

  auto* list_box = new QGroupBox("Distribution For", page);
  auto* list_layout = new QVBoxLayout(list_box);
  ListBox1 = new QListWidget(list_box);
  ListBox1->setObjectName("ListBox1");
  list_layout->addWidget(ListBox1);
  grid->addWidget(list_box, 1, 0, 1, 2);

  PageControl2 = new QTabWidget(page);
  PageControl2->setObjectName("PageControl2");
  auto* histogram = new QWidget;
  histogram->setObjectName("TabSheet4");
  auto* histogram_layout = new QVBoxLayout(histogram);
  PaintBox1 = new pendrel::TFlickerFreePaintBox(histogram);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->Color = platform::clWhite;
  PaintBox1->setMinimumSize(300, 200);
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, platform::TCanvas& canvas) {
    PaintBox1Paint(canvas);
  };
  Panel1 = PanelLabel(histogram, "Panel1");
  Panel2 = PanelLabel(histogram, "Panel2");
  histogram_layout->addWidget(PaintBox1, 1);
  histogram_layout->addWidget(Panel1);
  histogram_layout->addWidget(Panel2);
  auto* data = new QWidget;
  data->setObjectName("TabSheet5");
  auto* data_layout = new QVBoxLayout(data);
  ListBox2 = new QListWidget(data);
  ListBox2->setObjectName("ListBox2");
  data_layout->addWidget(ListBox2);
  PageControl2->addTab(histogram, "Histogram");
  PageControl2->addTab(data, "Data");
  grid->addWidget(PageControl2, 1, 2, 1, 5);
  grid->setColumnStretch(6, 1);

  // Field, grade and coverage are inputs of Calculate, so a change of any of them needs new
  // results. These connections come after the controls have their starting values, so building the
  // page triggers none of them.
  connect(ListBox1, &QListWidget::currentRowChanged, this, [this] { Calculate(); });
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { Calculate(); });
  connect(SpinEdit3, &QSpinBox::valueChanged, this, [this] { Calculate(); });
  // The number of bins and the normal curve matter only while drawing: the paint handler reads
  // both controls itself, so a repaint of the existing Result is enough.
  connect(SpinEdit2, &QSpinBox::valueChanged, PaintBox1, [this] { PaintBox1->update(); });
  connect(CheckBox1, &QCheckBox::toggled, PaintBox1, [this] { PaintBox1->update(); });
  return page;
}

QWidget* TWWPD_Stat::BuildCorrelationPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet2");
  auto* grid = new QGridLayout(page);
  auto* choose = new QGroupBox("Choose Indicators", page);
  auto* choose_layout = new QVBoxLayout(choose);
  CheckListBox1 = new TCheckListBox(choose);
  CheckListBox1->setObjectName("CheckListBox1");
  // Five columns of names, filled down each column first.
  CheckListBox1->setFlow(QListView::TopToBottom);
  CheckListBox1->setWrapping(true);
  CheckListBox1->setResizeMode(QListView::Adjust);
  choose_layout->addWidget(CheckListBox1);
  grid->addWidget(choose, 0, 0, 1, 3);

  NumInp1 = new TNumInp(page);
  NumInp1->setObjectName("NumInp1");
  NumInp1->SetDatatype(TNumDataType::dtDouble);
  NumInp1->SetNumericType(TNumericType::ntFixed);
  NumInp1->SetDecimals(3);
  NumInp1->SetMin(0.1);
  NumInp1->SetMax(0.9);
  NumInp1->SetValue(0.5);
  BitBtn1 = new QPushButton("Calculate", page);
  BitBtn1->setObjectName("BitBtn1");
  grid->addWidget(new QLabel("Critical r=", page), 1, 0);
  grid->addWidget(NumInp1, 1, 1);
  grid->addWidget(BitBtn1, 1, 2);

  StringGrid1 = new QTableWidget(page);
  StringGrid1->setObjectName("StringGrid1");
  StringGrid1->horizontalHeader()->hide();
  StringGrid1->verticalHeader()->hide();
  StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // The grid and the group of strong pairs stay hidden until BitBtn1Click has something to put in
  // them.
  StringGrid1->hide();
  grid->addWidget(StringGrid1, 2, 0, 1, 2);
  GroupBox1 = new QGroupBox("Highest Correlation between ..", page);
  GroupBox1->setObjectName("GroupBox1");
  auto* result_layout = new QVBoxLayout(GroupBox1);
  ListBox3 = new QListWidget(GroupBox1);
  ListBox3->setObjectName("ListBox3");
  result_layout->addWidget(ListBox3);
  GroupBox1->hide();
  grid->addWidget(GroupBox1, 2, 2);
  grid->setRowStretch(0, 1);
  grid->setRowStretch(2, 2);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  return page;
}

QWidget* TWWPD_Stat::BuildIntervalPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet3");
  auto* layout = new QVBoxLayout(page);
  PaintBox2 = new pendrel::TFlickerFreePaintBox(page);
  PaintBox2->setObjectName("PaintBox2");
  PaintBox2->Color = platform::clWhite;
  // Without tracking, Qt sends moves only while a button is down. The time readout in Panel3 would
  // then stand still on a plain hover, and PaintBox2MouseMove would not see the buttonless move
  // that cancels a drag.
  PaintBox2->setMouseTracking(true);
  PaintBox2->OnMouseDown = [this](auto*, const auto& m) { PaintBox2MouseDown(m.X, m.Y); };
  PaintBox2->OnMouseMove = [this](auto*, const auto& m) {
    // Either the left or the right button keeps a drag alive; the handler gets just this one flag,
    // not which button it was.
    PaintBox2MouseMove(m.X, m.Y, (m.Buttons & (Qt::LeftButton | Qt::RightButton)) != 0);
  };
  PaintBox2->OnMouseUp = [this](auto*, const auto& m) { PaintBox2MouseUp(m.X, m.Y); };
  PaintBox2->OnPaint = [this](pendrel::TFlickerFreePaintBox*, platform::TCanvas& canvas) {
    PaintBox2Paint(canvas);
  };
  auto* row = new QHBoxLayout;
  BitBtn2 = new QPushButton("All", page);
  BitBtn2->setObjectName("BitBtn2");
  Panel3 = PanelLabel(page, "Panel3");
  row->addWidget(BitBtn2);
  row->addWidget(Panel3, 1);
  layout->addWidget(PaintBox2, 1);
  layout->addLayout(row);
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  return page;
}

// Stores the links without calculating. Called after the first show, it would leave the old
// results on screen until some control or the interval changed.
void TWWPD_Stat::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  Dynamic = hand_over.Links.BarTable;
  PriceEvents = hand_over.Links.PriceEvents;
}

void TWWPD_Stat::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. They and any later show must not run FormShow again, which would reset the chosen
  // field and interval.
  if (!event->spontaneous() && !shown_) {
    // Set before FormShow, because Calculate returns at once while this is false and the first
    // results would be missing.
    shown_ = true;
    FormShow();
  }
}

void TWWPD_Stat::FormShow() {
  {
    // Clearing the list and selecting a row both emit currentRowChanged, which would run Calculate
    // while the interval is still 0 to 0. The block ends with this scope, so the BitBtn2Click
    // below makes the one first calculation.
    const QSignalBlocker block(ListBox1);
    ListBox1->clear();
    CheckListBox1->clear();
    for (const std::string& name : pendrel::PriceFieldNames())
      ListBox1->addItem(platform::ToQt(name));
    // Names are added in table order with nothing skipped, because the index of an entry is used
    // directly as the field code: Field returns the row of ListBox1, BitBtn1Click the index in
    // this list. Sorting or filtering either list would select the wrong fields.
    for (const std::string& name : pendrel::PriceFieldShortNames()) CheckListBox1->AddItem(name);
    ListBox1->setCurrentRow(kDefaultField);
  }
  DragStartX = kNoDrag;
  // Selects the whole history and calculates, so the window opens with results.
  BitBtn2Click();
}

// Qt reports -1 when no row is current; the default field takes its place, so the result is never
// negative.
int TWWPD_Stat::Field() const {
  const int row = ListBox1->currentRow();
  return row < 0 ? kDefaultField : row;
}

void TWWPD_Stat::Calculate() {
  // Control signals can arrive before the window is shown or without a history; both cases leave
  // Result and the texts as they are.
  if (Dynamic == nullptr || !shown_) return;
  pendrel::TFieldStatisticsRequest request;
  request.Field = Field();
  request.MaxGrade = SpinEdit1->value();
  request.Covers = SpinEdit3->value();
  request.IntervalStart = IntervalStart;
  request.IntervalEnd = IntervalEnd;
  // Without a price-event source the field has no level distribution of
  // its own: the interval's values stand in for it.
  static const pendrel::TQoraDoubleDistributedListCentral kNoDistribution;
  // The level distribution is asked for by field alone. The interval reaches the calculation only
  // through the request.
  const pendrel::TQoraDoubleDistributedListCentral& source =
      PriceEvents != nullptr ? PriceEvents->Distribution(0, request.Field).List : kNoDistribution;
  pendrel::CalculateFieldStatistics(Dynamic->History(), source, request, Result);
  // The data lines are rebuilt from scratch each time, otherwise those of the previous field or
  // interval would stay above the new ones.
  ListBox2->clear();
  for (const std::string& line : Result.DataLines) ListBox2->addItem(platform::ToQt(line));
  Panel1->setText(platform::ToQt(Result.Summary));
  Panel2->setText(platform::ToQt(Result.Shape));
  PaintBox1->update();
}

// Draws from back to front: white ground, grade bands, band edges, histogram, normal curve, axis.
// Changing the order would let the filled bands hide what is drawn before them.
void TWWPD_Stat::PaintBox1Paint(platform::TCanvas& canvas) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, PaintBox1->width(), PaintBox1->height());
  const double low = Result.RangeLow, high = Result.RangeHigh;
  // Written as a negation so that a NaN bound also stops here, along with equal or reversed
  // bounds. The scaling below needs a range wider than zero, so the box then stays white.
  if (!(low < high)) return;
  const TRect plot = GridPart(*PaintBox1, TRect{2, 2, 98, 70});
  const int grade = SpinEdit1->value();
  // With grade 1 there are no bands, and the histogram stands on plain white.
  if (grade != 1) {
    const std::vector<pendrel::TGradeEdge> edges =
        pendrel::GradeEdges(Result.Distribution, grade, low, high);
    // Holds the pixel column of each edge, index for index with edges; the fills and the lines
    // both use it, so a line sits exactly on the border of its band.
    std::vector<int> xs;
    for (const pendrel::TGradeEdge& edge : edges)
      xs.push_back(pendrel::ValueToPixel(plot.Left, plot.Right, low, high, edge.Value));
    // Each band up to its edge in the edge's pale colour, the last one to
    // the right end; the lines over the bands, so no band covers a line.
    int band_left = plot.Left;
    // With the plot from 10 to 300 and edges at 80 and 200, the loop fills 10 to 80 and 80 to 200,
    // and the fill after it covers 200 to 300. This relies on the edges coming in ascending order.
    for (std::size_t i = 0; i < edges.size(); ++i) {
      canvas.brush =
          platform::TBrush{pendrel::PaleBandColor(edges[i].Color), platform::BrushStyle::Solid};
      canvas.FillRect(band_left, plot.Top, xs[i], plot.Bottom);
      band_left = xs[i];
    }
    // The last band has no edge of its own to take a colour from. If there are no edges at all,
    // band_left is still plot.Left and this colour fills the whole plot.
    canvas.brush = platform::TBrush{pendrel::PaleBandColor(pendrel::LastBandColor(high)),
                                    platform::BrushStyle::Solid};
    canvas.FillRect(band_left, plot.Top, plot.Right, plot.Bottom);
    for (std::size_t i = 0; i < edges.size(); ++i) {
      // The edge at position 0 gets a line three pixels wide, the others one pixel, so it stands
      // out.
      canvas.pen = platform::TPen{edges[i].Color, edges[i].Position == 0 ? 3 : 1,
                                  platform::PenStyle::Solid, platform::PenMode::Copy};
      canvas.MoveTo(xs[i], plot.Top);
      canvas.LineTo(xs[i], plot.Bottom);
    }
  }
  canvas.pen =
      platform::TPen{platform::clBlack, 3, platform::PenStyle::Solid, platform::PenMode::Copy};
  const int bins = SpinEdit2->value();
  // The level distribution is preferred, and the interval's own values are drawn when it is empty.
  // The two calls order their arguments differently: bins comes after the range in the first and
  // before it in the second. Since int and double convert implicitly, a mix-up could compile
  // unnoticed.
  if (Result.Distribution.Count() > 0)
    Result.Distribution.DrawHistogram(canvas, plot, low, high, bins, nullptr);
  else
    Result.Values.DrawHistogram(canvas, plot, bins, low, high, nullptr);
  // Thin and red, and drawn after the histogram so that the thick black pen does not cover it.
  if (CheckBox1->isChecked()) {
    canvas.pen =
        platform::TPen{platform::clRed, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    Result.NormalCurve.DrawCurve(canvas, plot);
  }
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.color = platform::clBlack;
  canvas.pen.color = platform::clBlack;
  // Uses the same left and right bounds, 2 and 98, as the plot, and starts at 70 where the plot
  // ends. Both must change together or the axis values no longer line up with the bars.
  pendrel::DrawValueAxisVertical(canvas, GridPart(*PaintBox1, TRect{2, 70, 98, 100}), "", low, high,
                                 0);
}

// Works on the whole history: the interval of the third page is not passed on. The checked codes
// are collected in ascending order.
void TWWPD_Stat::BitBtn1Click() {
  if (Dynamic == nullptr) return;
  std::vector<int> fields;
  for (int code = 0; code < CheckListBox1->count(); ++code)
    if (CheckListBox1->Checked(code)) fields.push_back(code);
  ListBox3->clear();
  const pendrel::TCorrelationMatrix matrix =
      pendrel::CorrelationMatrix(Dynamic->History(), fields, NumInp1->Value());
  const int size = static_cast<int>(matrix.Cells.size());
  // The size comes from the matrix and not from the number of checked fields. Both counts must be
  // set before the cells are filled, since QTableWidget does not accept an item outside its
  // dimensions; it owns the items it accepts.
  StringGrid1->clear();
  StringGrid1->setColumnCount(size);
  StringGrid1->setRowCount(size);
  for (int col = 0; col < size; ++col)
    for (int row = 0; row < size; ++row)
      StringGrid1->setItem(
          row, col,
          new QTableWidgetItem(platform::ToQt(
              matrix.Cells[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)])));
  // Cells is indexed by column first, while setItem takes the row first, hence the swapped indices
  // above.
  for (const std::string& line : matrix.Strong) ListBox3->addItem(platform::ToQt(line));
  StringGrid1->show();
  // The strong pairs are worth seeing beside the grid.
  GroupBox1->show();
}

// ---- The interval chart -------------------------------------------------------

void TWWPD_Stat::PaintBox2Paint(platform::TCanvas& canvas) {
  const TRect box{0, 0, PaintBox2->width(), PaintBox2->height()};
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  // Without bars there is no time range to scale to, so the chart stays white. Bars are numbered
  // from 1, which makes BarCount itself the index of the last one.
  if (Dynamic == nullptr || Dynamic->History().BarCount() < 1) return;
  const pendrel::TTime_Set& history = Dynamic->History();
  const double first = history.Bar(1)->Moment, last = history.Bar(history.BarCount())->Moment;
  const int x1 = pendrel::ValueToPixel(box.Left, box.Right, first, last, IntervalStart);
  const int x2 = pendrel::ValueToPixel(box.Left, box.Right, first, last, IntervalEnd);
  canvas.brush = platform::TBrush{platform::clYellow, platform::BrushStyle::Solid};
  // The right bound is exclusive, so the added 1 keeps an interval of a single moment visible:
  // with x1 and x2 both at 120 the fill covers column 120.
  canvas.FillRect(std::min(x1, x2), box.Top, std::max(x1, x2) + 1, box.Bottom);
  // No filling from here on, so the yellow interval shows through the time scale and the drag
  // rectangle.
  canvas.brush.style = platform::BrushStyle::Clear;
  pendrel::DrawHistoryTimeScale(history, canvas, box, first, last, nullptr, {});
  if (DragStartX != kNoDrag) {
    canvas.pen =
        platform::TPen{platform::clBlack, 1, platform::PenStyle::Dot, platform::PenMode::Copy};
    canvas.Rectangle(std::min(DragStartX, DragEndX), std::min(DragStartY, DragEndY),
                     std::max(DragStartX, DragEndX) + 1, std::max(DragStartY, DragEndY) + 1);
  }
}

// Needs a history with at least one bar, which the callers check. With bars from 1000 to 2000 and
// a box 500 wide, x 125 gives 1250. During a drag the mouse may leave the box: x -40 would give
// 920 and is clamped to 1000.
double TWWPD_Stat::MomentAtX(int x) const {
  const pendrel::TTime_Set& history = Dynamic->History();
  const double first = history.Bar(1)->Moment, last = history.Bar(history.BarCount())->Moment;
  const double moment = pendrel::LinearInterpolate(first, last, 0, PaintBox2->width(), x);
  return std::clamp(moment, first, last);
}

// Accepts the ends in either order, so a drag from right to left works. It neither calculates nor
// repaints; callers do both afterwards.
void TWWPD_Stat::SetInterval(double a, double b) {
  IntervalStart = std::min(a, b);
  IntervalEnd = std::max(a, b);
}

// Start and end begin at the same point, so a repaint before the first move shows a tiny rectangle
// and not the end of the previous drag.
void TWWPD_Stat::PaintBox2MouseDown(int x, int y) {
  DragStartX = DragEndX = x;
  DragStartY = DragEndY = y;
  PaintBox2->update();
}

void TWWPD_Stat::PaintBox2MouseMove(int x, int y, bool button_held) {
  if (Dynamic == nullptr || Dynamic->History().BarCount() < 1) return;
  if (DragStartX != kNoDrag) {
    if (button_held) {
      DragEndX = x;
      DragEndY = y;
    } else {
      // A move with no button held means the release never reached this handler. The drag is
      // dropped and the interval stays as it was.
      DragStartX = kNoDrag;
    }
    PaintBox2->update();
  }
  std::string text;
  // The readout follows the mouse whether or not a drag is running.
  Dynamic->History().FormatTime(0, false, MomentAtX(x), false, text);
  Panel3->setText(platform::ToQt(text));
}

void TWWPD_Stat::PaintBox2MouseUp(int x, int) {
  // Also ignores a release whose drag was already cancelled. The height of the drag plays no part,
  // since an interval has only a horizontal extent.
  if (DragStartX == kNoDrag || Dynamic == nullptr || Dynamic->History().BarCount() < 1) return;
  // A click without movement is an interval of one moment.
  SetInterval(MomentAtX(DragStartX), MomentAtX(x));
  // Reset only after the start has been converted: MomentAtX would otherwise receive -10000 and
  // clamp it to the first bar.
  DragStartX = kNoDrag;
  PaintBox2->update();
  Calculate();
}

// Without bars the interval keeps its previous values, but the chart and the statistics are still
// refreshed.
void TWWPD_Stat::BitBtn2Click() {
  if (Dynamic != nullptr && Dynamic->History().BarCount() > 0) {
    const pendrel::TTime_Set& history = Dynamic->History();
    SetInterval(history.Bar(1)->Moment, history.Bar(history.BarCount())->Moment);
  }
  PaintBox2->update();
  Calculate();
}

namespace pendrel {

// The factory only constructs the window; its data follows through TakeHandOver.
void RegisterStatisticsWindow() {
  RegisterWindowClass(TWWPD_Stat::kClassName,
                      [](QWidget* parent) { return new TWWPD_Stat(parent); });
}

}  // namespace pendrel
