/*
 * Draws a Close chart on which the user spans an arrow from A to B, and lays price and time lines
 * at chosen ratios of that span. The chart, its axes and strategy elements are rendered into the
 * Background image, which a paint copies before it adds the figure and the cursor line. The figure
 * is kept twice: as moments and prices, from which it is drawn, and as pixels Ax to By, which the
 * mouse works on. RenderBackground sets the rectangle and price range that the scale methods need,
 * so it must follow a change of the shown bars.
 */
#include "analysis/ui/golden_mean/golden_mean_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "analysis/golden_mean/retracement_ratios.h"
#include "analysis/ui/golden_mean/ratio_dialog.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/named_controls.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/strategy_list_windows.h"

namespace platform = pendrel::platform;
using pendrel::TRect;

namespace {

constexpr std::size_t kSlots = pendrel::kRetracementSlots;
// Tab indexes, compared with PageControl1's current index when painting. They must match the order
// of the addTab calls in the constructor, where the retracements page is 0.
constexpr int kDataPage = 1, kCalculatorPage = 2;
// Width in pixels of the disc that marks the selected price point. An odd number leaves a centre
// pixel: half is 5, so a point at x = 100 covers 95 up to, but not including, 106.
constexpr int kPointMark = 11;
constexpr platform::TColor kArrowColor = 0x808000, kPriceLineColor = 0xFF0000,
                           kCursorColor = 0x800080;

QString Russian(const char8_t* text) {
  return platform::ToQt(platform::Cp1251(text));
}

using pendrel::NewNamedButton;

QToolButton* Tool(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

using pendrel::NewNamedCheck;

TNumInp* Number(QWidget* parent, const char* name) {
  auto* n = new TNumInp(parent);
  n->setObjectName(name);
  n->SetDatatype(TNumDataType::dtDouble);
  n->SetNumericType(TNumericType::ntFixed);
  n->SetDigits(14);
  n->SetDecimals(5);
  n->SetMin(-1e11);
  n->SetMax(1e12);
  return n;
}

// Turns a part given in hundredths of the box into pixels. For an 800 by 600 box, the part {8, 0,
// 100, 85} starts at x = 64 and ends at y = 510.
TRect GridPart(const TRect& box, const TRect& part) {
  TRect r;
  pendrel::MapRect(TRect{0, 0, 100, 100}, part, box, r);
  return r;
}

// Clamping comes before the cast, because converting a double that int can't hold is undefined.
// Halves go to the even neighbour in the default rounding mode, so 2.5 gives 2 and 3.5 gives 4.
int Round(double v) {
  return static_cast<int>(std::nearbyint(std::clamp(v, -1e9, 1e9)));
}

}  // namespace

// Builds the controls and their connections only; the bar table isn't read until FormShow. The
// window deletes itself when closed, so it has to be created with new.
RUR_Tovrin::RUR_Tovrin(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setObjectName("RUR_Tovrin");
  setWindowTitle("Tovrin's Golden Mean Analyzer");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(900, 600);
  // The chart first: the pages' controls repaint it.
  PaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  PaintBox1->setObjectName("PaintBox1");
  PaintBox1->setCursor(Qt::CrossCursor);
  // Without tracking, Qt sends moves only while a button is down, and the cursor line and the
  // readings under the bare mouse would stand still.
  PaintBox1->setMouseTracking(true);
  PaintBox1->setMinimumSize(200, 150);
  PaintBox1->OnMouseDown = [this](auto*, const auto& m) { PaintBox1MouseDown(m.Button, m.X, m.Y); };
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) {
    PaintBox1MouseMove(m.Buttons, m.X, m.Y);
  };
  PaintBox1->OnMouseUp = [this](auto*, const auto& m) { PaintBox1MouseUp(m.Button, m.X, m.Y); };
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, platform::TCanvas& canvas) {
    PaintBox1Paint(canvas);
  };
  auto* layout = new QHBoxLayout(this);
  PageControl1 = new QTabWidget(this);
  PageControl1->setObjectName("PageControl1");
  PageControl1->addTab(BuildRetracementsPage(), "Retracements");
  PageControl1->addTab(BuildDataPage(), "Data Basis");
  PageControl1->addTab(BuildCalculatorPage(), "Calculator");
  PageControl1->setMaximumWidth(280);
  layout->addWidget(PageControl1);
  auto* chart = new QVBoxLayout;
  chart->addWidget(BuildChartBar());
  chart->addWidget(PaintBox1, 1);
  layout->addLayout(chart, 1);
  // The yellow point mark belongs to the list on the open page, so another page needs another
  // paint.
  connect(PageControl1, &QTabWidget::currentChanged, PaintBox1, [this] { PaintBox1->update(); });

  // Only prepared here. FormShow starts it once the lists and the ratio table it looks at are
  // filled.
  Timer1 = new QTimer(this);
  Timer1->setObjectName("Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
}

RUR_Tovrin::~RUR_Tovrin() = default;

QWidget* RUR_Tovrin::BuildRetracementsPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet1");
  auto* grid = new QGridLayout(page);
  Label6 = new QLabel("Ratios", page);
  Label6->setObjectName("Label6");
  CheckListBox1 = new TCheckListBox(page);
  CheckListBox1->setObjectName("CheckListBox1");
  BitBtn1 = NewNamedButton(page, "BitBtn1", "Add");
  BitBtn2 = NewNamedButton(page, "BitBtn2", "Clear");
  BitBtn3 = NewNamedButton(page, "BitBtn3", "Del");
  CheckBox1 = NewNamedCheck(page, "CheckBox1", "Price Lines", true);
  CheckBox2 = NewNamedCheck(page, "CheckBox2", "Time Lines", false);
  CheckBox3 = NewNamedCheck(page, "CheckBox3", "Digits", false);
  CheckBox4 = NewNamedCheck(page, "CheckBox4", "Strategy", false);
  BitBtn4 = NewNamedButton(page, "BitBtn4", "Strategy");
  Label4 = new QLabel("Price Ratio", page);
  Label4->setObjectName("Label4");
  Label5 = new QLabel("Time Ratio", page);
  Label5->setObjectName("Label5");
  Label1 = new QLabel(page);
  Label1->setObjectName("Label1");
  Label2 = new QLabel(page);
  Label2->setObjectName("Label2");
  Label3 = new QLabel(page);
  Label3->setObjectName("Label3");
  grid->addWidget(Label6, 0, 0, 1, 3);
  grid->addWidget(CheckListBox1, 1, 0, 1, 3);
  grid->addWidget(BitBtn1, 2, 0);
  grid->addWidget(BitBtn2, 2, 1);
  grid->addWidget(BitBtn3, 2, 2);
  grid->addWidget(CheckBox1, 3, 0, 1, 2);
  grid->addWidget(CheckBox2, 4, 0, 1, 2);
  grid->addWidget(CheckBox3, 5, 0, 1, 2);
  grid->addWidget(CheckBox4, 6, 0, 1, 2);
  grid->addWidget(BitBtn4, 6, 2);
  grid->addWidget(Label4, 7, 0);
  grid->addWidget(Label1, 7, 1, 1, 2);
  grid->addWidget(Label5, 8, 0);
  grid->addWidget(Label2, 8, 1, 1, 2);
  grid->addWidget(Label3, 9, 0, 1, 3);

  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
  connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
  connect(CheckListBox1, &QListWidget::itemChanged, PaintBox1, [this] { PaintBox1->update(); });
  connect(CheckListBox1, &QListWidget::itemClicked, PaintBox1, [this] { PaintBox1->update(); });
  // These three only affect what DrawFigure lays over the finished image, so a repaint is enough.
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3})
    connect(c, &QCheckBox::toggled, PaintBox1, [this] { PaintBox1->update(); });
  // Strategy elements are part of the Background image. It has to be rendered again, since a
  // repaint alone would copy the old picture.
  connect(CheckBox4, &QCheckBox::toggled, this, [this] {
    RenderBackground();
    PaintBox1->update();
  });
  return page;
}

QWidget* RUR_Tovrin::BuildDataPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet2");
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel("Price Points", page), 0, 0, 1, 3);
  ListBox1 = new QListWidget(page);
  ListBox1->setObjectName("ListBox1");
  ComboBox1 = new QComboBox(page);
  ComboBox1->setObjectName("ComboBox1");
  // BitBtn5Click casts the chosen index straight to TPointListKind, so the names must come in the
  // order of that enumeration.
  for (const std::string& name : pendrel::PointListNames())
    ComboBox1->addItem(platform::ToQt(name));
  BitBtn5 = NewNamedButton(page, "BitBtn5", "Compute");
  BitBtn6 = NewNamedButton(page, "BitBtn6", "A");
  BitBtn6->setToolTip("The selected point becomes A");
  BitBtn7 = NewNamedButton(page, "BitBtn7", "B");
  BitBtn7->setToolTip("The selected point becomes B");
  grid->addWidget(ListBox1, 1, 0, 1, 3);
  grid->addWidget(ComboBox1, 2, 0, 1, 2);
  grid->addWidget(BitBtn5, 2, 2);
  grid->addWidget(BitBtn6, 3, 0);
  grid->addWidget(BitBtn7, 3, 1);
  connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
  connect(BitBtn6, &QPushButton::clicked, this, [this] { PickEnd(true); });
  connect(BitBtn7, &QPushButton::clicked, this, [this] { PickEnd(false); });
  connect(ListBox1, &QListWidget::currentRowChanged, PaintBox1, [this] { PaintBox1->update(); });
  return page;
}

QWidget* RUR_Tovrin::BuildCalculatorPage() {
  auto* page = new QWidget;
  page->setObjectName("TabSheet3");
  auto* grid = new QGridLayout(page);
  grid->addWidget(new QLabel("Price Points", page), 0, 0, 1, 3);
  ListBox2 = new QListWidget(page);
  ListBox2->setObjectName("ListBox2");
  NumInp1 = Number(page, "NumInp1");
  NumInp2 = Number(page, "NumInp2");
  NumInp3 = Number(page, "NumInp3");
  NumInp3->setReadOnly(true);
  BitBtn9 = NewNamedButton(page, "BitBtn9", "<");
  BitBtn9->setToolTip("The selected point's Close as the top");
  BitBtn10 = NewNamedButton(page, "BitBtn10", "<");
  BitBtn10->setToolTip("The selected point's Close as the bottom");
  BitBtn11 = NewNamedButton(page, "BitBtn11", "<>");
  BitBtn11->setToolTip("Exchange top and bottom");
  BitBtn8 = NewNamedButton(page, "BitBtn8", "Calculate");
  Memo1 = new QPlainTextEdit(page);
  Memo1->setObjectName("Memo1");
  grid->addWidget(ListBox2, 1, 0, 1, 3);
  grid->addWidget(NumInp3, 2, 0, 1, 3);
  grid->addWidget(new QLabel("Top", page), 3, 0);
  grid->addWidget(NumInp1, 3, 1);
  grid->addWidget(BitBtn9, 3, 2);
  grid->addWidget(new QLabel("Bottom", page), 4, 0);
  grid->addWidget(NumInp2, 4, 1);
  grid->addWidget(BitBtn10, 4, 2);
  grid->addWidget(BitBtn11, 5, 0);
  grid->addWidget(BitBtn8, 5, 1, 1, 2);
  grid->addWidget(Memo1, 6, 0, 1, 3);
  // Puts the selected point's Close into the given input. With no valid selection the bar is 0 and
  // the input keeps its value. The connections below copy this lambda, as it ends with this
  // method.
  const auto pick = [this](TNumInp* target) {
    if (const std::int32_t bar = SelectedPoint(*ListBox2); bar > 0)
      target->SetValue(PointClose(bar));
  };
  connect(BitBtn9, &QPushButton::clicked, this, [pick, this] { pick(NumInp1); });
  connect(BitBtn10, &QPushButton::clicked, this, [pick, this] { pick(NumInp2); });
  connect(BitBtn11, &QPushButton::clicked, this, [this] {
    // The old top is held back because the next line overwrites it.
    const double top = NumInp1->Value();
    NumInp1->SetValue(NumInp2->Value());
    NumInp2->SetValue(top);
  });
  connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
  connect(ListBox2, &QListWidget::currentRowChanged, this, [this] {
    if (const std::int32_t bar = SelectedPoint(*ListBox2); bar > 0)
      NumInp3->SetValue(PointClose(bar));
    PaintBox1->update();
  });
  return page;
}

QWidget* RUR_Tovrin::BuildChartBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("Panel1");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  SpeedButton1 = Tool(bar, "SpeedButton1", "/", "Draw A to B");
  SpeedButton2 = Tool(bar, "SpeedButton2", "[ ]", "Zoom");
  for (QToolButton* b : {SpeedButton1, SpeedButton2}) b->setCheckable(true);
  SpeedButton1->setChecked(true);
  auto* modes = new QButtonGroup(bar);
  // One of the two modes is always on, so the mouse handlers need to ask only whether SpeedButton2
  // is checked; if it isn't, they draw.
  modes->setExclusive(true);
  modes->addButton(SpeedButton1);
  modes->addButton(SpeedButton2);
  SpeedButton3 = Tool(bar, "SpeedButton3", "|<>|", "The whole history");
  SpeedButton4 = Tool(bar, "SpeedButton4", "<>", "Widen");
  SpeedButton5 = Tool(bar, "SpeedButton5", "><", "Narrow");
  SpeedButton6 = Tool(bar, "SpeedButton6", ">>", "Later");
  SpeedButton7 = Tool(bar, "SpeedButton7", "<<", "Earlier");
  const std::array<std::pair<QToolButton*, pendrel::TRangeStep>, 5> views = {
      {{SpeedButton3, pendrel::TRangeStep::Whole},
       {SpeedButton4, pendrel::TRangeStep::Widen},
       {SpeedButton5, pendrel::TRangeStep::Narrow},
       {SpeedButton6, pendrel::TRangeStep::Later},
       {SpeedButton7, pendrel::TRangeStep::Earlier}}};
  for (QToolButton* b : {SpeedButton1, SpeedButton2}) row->addWidget(b);
  row->addSpacing(12);
  for (const auto& [button, step] : views) {
    row->addWidget(button);
    // The step is copied into the lambda, because the array of views is gone by the time a button
    // is clicked.
    connect(button, &QToolButton::clicked, this, [this, step = step] { ShowView(step); });
  }
  row->addStretch();
  return bar;
}

// Has to run before the window is first shown, as FormShow takes the shown range and the point
// list from Dynamic. If the table is null, the chart stays white.
void RUR_Tovrin::TakeHandOver(const pendrel::TWindowHandOver& hand_over) {
  setFont(hand_over.Font);
  Dynamic = hand_over.Links.BarTable;
}

void RUR_Tovrin::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  // Spontaneous show events come from the window system, for example on restoring a minimised
  // window. Together with the flag this runs FormShow once, so hiding and showing again keeps the
  // figure, the view and the ticks.
  if (!event->spontaneous() && !shown_) {
    shown_ = true;
    FormShow();
  }
}

// Sets the captions and the starting state. The order matters: the shown bars give the times that
// RenderBackground needs, and the ratio rows must exist before the timer looks at the current one.
void RUR_Tovrin::FormShow() {
  Label4->setText(Russian(u8"Пропорции цены"));
  Label5->setText(Russian(u8"Проп. времени"));
  Label6->setText(Russian(u8"Пропорции"));
  BitBtn1->setText("Add");
  BitBtn2->setText("Clear");
  BitBtn3->setText("Del");
  CheckBox1->setText(Russian(u8"Линии цены"));
  CheckBox2->setText(Russian(u8"Линии времени"));
  CheckBox3->setText(Russian(u8"Метки"));
  CheckBox4->setText(Russian(u8"Стратегия"));
  setWindowTitle(Russian(u8"Анализ золотых сечений"));
  // Both ends missing means no figure, and kNoPixel in Ax means that there are no pixel positions
  // either. Ax alone carries that sign for all four coordinates.
  TimeA = TimeB = pendrel::kMissing;
  Ax = kNoPixel;
  Dragging = false;
  if (Dynamic != nullptr) SetShownBars(1, std::max(Dynamic->Positions(), 1));
  // At least one pixel each way, because a QImage of zero width or height is null and
  // RenderBackground would return at once.
  Background = QImage(std::max(PaintBox1->width(), 1), std::max(PaintBox1->height(), 1),
                      QImage::Format_RGB32);
  RenderBackground();
  {
    // Each new text or tick would otherwise send itemChanged and ask for a repaint.
    const QSignalBlocker block(CheckListBox1);
    CheckListBox1->clear();
    const pendrel::TRetracementRatioTable& ratios = pendrel::RetracementRatios();
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      CheckListBox1->AddItem(ratios[slot].Name);
      // Row numbers equal slot numbers, which the rest of the window relies on. Slots 0 to 3 start
      // ticked, the others don't.
      CheckListBox1->SetChecked(static_cast<int>(slot), slot < 4);
    }
  }
  BitBtn4->setVisible(pendrel::StrategyWindow() != nullptr);
  ComboBox1->setCurrentIndex(0);
  BitBtn5Click();
  Timer1Timer();
  Timer1->start();
}

// Keeps the bar range and the time range in step: zooming and stepping count in bars, the axis and
// the scales in moments. Dynamic must not be null, which the callers check first.
void RUR_Tovrin::SetShownBars(std::int32_t first, std::int32_t last) {
  FirstShownBar = first;
  LastShownBar = last;
  FirstShownTime = Dynamic->TimeOfBar(first);
  LastShownTime = Dynamic->TimeOfBar(last);
}

// ---- Scales -----------------------------------------------------------------

double RUR_Tovrin::MomentAtX(int x) const {
  return pendrel::LinearInterpolate(FirstShownTime, LastShownTime, ChartRect.Left, ChartRect.Right,
                                    x);
}

// The price scale runs upwards while pixels run downwards, so Bottom is paired with PriceLow. With
// prices 100 to 110 on rows 500 to 0, row 125 reads 107.5.
double RUR_Tovrin::PriceAtY(int y) const {
  return pendrel::LinearInterpolate(PriceLow, PriceHigh, ChartRect.Bottom, ChartRect.Top, y);
}

// The opposite direction to MomentAtX, but rounded to whole pixels, so a moment sent there and
// back may come out slightly different.
int RUR_Tovrin::XOfMoment(double moment) const {
  return pendrel::ValueToPixel(ChartRect.Left, ChartRect.Right, FirstShownTime, LastShownTime,
                               moment);
}

int RUR_Tovrin::YOfPrice(double price) const {
  return pendrel::ValueToPixel(ChartRect.Bottom, ChartRect.Top, PriceLow, PriceHigh, price);
}

bool RUR_Tovrin::HasFigure() const {
  // A figure needs both ends: an end picked alone from the point list
  // leaves the other missing.
  return !pendrel::IsMissing(TimeA) && !pendrel::IsMissing(TimeB);
}

// ---- Drawing ----------------------------------------------------------------

void RUR_Tovrin::RenderBackground() {
  if (Background.isNull()) return;
  Background.fill(Qt::white);
  const TRect box{0, 0, Background.width(), Background.height()};
  // Leaves 8 percent at the left for the value axis and 15 percent below for the time axis. It is
  // set before the return for a missing or empty table, so the mouse scales have a rectangle even
  // then.
  ChartRect = GridPart(box, TRect{8, 0, 100, 85});
  // Remembers the box size this image was made for. PaintBox1Paint compares it with the present
  // size to notice a resize.
  LastClientRect = TRect{0, 0, PaintBox1->width(), PaintBox1->height()};
  if (Dynamic == nullptr || Dynamic->History().BarCount() < 1) return;
  pendrel::TTime_Set& history = Dynamic->History();
  // The shown range's Close range, without changing the ranges the main
  // chart keeps in the history.
  pendrel::SaveFieldRanges(history);
  pendrel::ComputeFieldRangesInTime(history, false, FirstShownTime, LastShownTime, LastShownTime);
  // Copied out because the history gets its own ranges back at the end, while the price scale
  // needs these values until the next rendering.
  PriceLow = history.ViewMin[pendrel::kClose];
  PriceHigh = history.ViewMax[pendrel::kClose];
  platform::TCanvas canvas(&Background);
  pendrel::DrawTimeAxis(*Dynamic, canvas, GridPart(box, TRect{8, 85, 100, 100}), FirstShownTime,
                        LastShownTime);
  canvas.pen = platform::TPen{};
  canvas.font.color = platform::clBlack;
  canvas.brush.style = platform::BrushStyle::Clear;
  pendrel::DrawValueAxis(canvas, GridPart(box, TRect{0, 0, 8, 85}), 1, PriceLow, PriceHigh, "");
  // Drawn before the price curve, so the curve lies on top of the strategy elements.
  if (CheckBox4->isChecked())
    if (RUR_Strat* strategy = pendrel::HiddenStrategyWindow())
      strategy->DrawElementsRange(canvas, ChartRect, FirstShownBar, LastShownBar);
  pendrel::DrawFieldByTime(history, canvas, ChartRect, pendrel::kClose, platform::clRed,
                           platform::clRed, pendrel::kSlotLine, FirstShownTime, LastShownTime, 0, 1,
                           pendrel::kMissing);
  // Must stay after the last drawing call and be reached on every path that saved the ranges; a
  // return added in between would leave the main chart with this window's range.
  pendrel::RestoreFieldRanges(history);
}

// Paints from back to front: the image, the arrow with its ratio lines, then the cursor line.
void RUR_Tovrin::DrawFigure(platform::TCanvas& canvas) {
  canvas.Draw(0, 0, Background);
  if (HasFigure()) {
    // Worked out anew from moments and prices at each paint, not taken from Ax to By, so the
    // figure stays on its data when the view is zoomed or moved.
    const int xa = XOfMoment(TimeA), xb = XOfMoment(TimeB);
    const int ya = YOfPrice(PriceA), yb = YOfPrice(PriceB);
    canvas.pen = platform::TPen{kArrowColor, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    // A head of 0.07 of the arrow at 12 degrees.
    pendrel::DrawArrow(canvas, xa, ya, xb, yb, 0.07, 12);
    const pendrel::TRetracementRatioTable& ratios = pendrel::RetracementRatios();
    for (std::size_t slot = 0; slot < kSlots; ++slot) {
      // A slot without a name is free and draws nothing, even if its row is still ticked;
      // BitBtn2Click blanks the user rows but leaves their ticks.
      if (!CheckListBox1->Checked(static_cast<int>(slot)) || ratios[slot].Name.empty()) continue;
      const double r = ratios[slot].Ratio;
      if (CheckBox1->isChecked()) {
        // The level is taken between the pixel rows of A and B, not between their prices, and
        // rounded only at the end.
        const int y = Round(pendrel::RatioLevel(ya, yb, r));
        canvas.pen = platform::TPen{kPriceLineColor, 1, platform::PenStyle::DashDot,
                                    platform::PenMode::Copy};
        canvas.MoveTo(ChartRect.Left, y);
        canvas.LineTo(ChartRect.Right, y);
        if (CheckBox3->isChecked()) {
          canvas.font = platform::TFontSpec{};
          canvas.font.name = "Arial";
          canvas.font.size = 8;
          canvas.brush.style = platform::BrushStyle::Clear;
          const std::string& name = ratios[slot].Name;
          // Right-aligned and sitting on its line: a text 40 wide and 12 high, for a line at y =
          // 300 in a chart ending at x = 900, starts at (860, 288).
          canvas.TextOut(ChartRect.Right - canvas.TextWidth(name), y - canvas.TextHeight(name),
                         name);
        }
      }
      if (CheckBox2->isChecked()) {
        const int x = Round(pendrel::RatioLevel(xa, xb, r));
        canvas.pen = platform::TPen{platform::clBlack, 1, platform::PenStyle::DashDot,
                                    platform::PenMode::Copy};
        canvas.MoveTo(x, ChartRect.Top);
        canvas.LineTo(x, ChartRect.Bottom);
      }
    }
  }
  // CursorX is -1 as long as there is no mouse position to show.
  if (CursorX != -1) {
    canvas.pen =
        platform::TPen{kCursorColor, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.MoveTo(CursorX, 0);
    canvas.LineTo(CursorX, PaintBox1->height());
  }
}

void RUR_Tovrin::PaintBox1Paint(platform::TCanvas& canvas) {
  const TRect area{0, 0, PaintBox1->width(), PaintBox1->height()};
  // A resize is dealt with here, at the next paint: the pixel positions are scaled first, then the
  // image is made again at the new size.
  if (area != LastClientRect) {
    if (Ax != kNoPixel) {
      // A and B keep their places relative to the box.
      const TRect& old = LastClientRect;
      // When the box grows from 800 to 1000 pixels in width, an Ax of 200 becomes 250. The name
      // old refers to LastClientRect itself, which RenderBackground overwrites, so all four lines
      // must come before that call.
      Ax = pendrel::ValueToPixel(area.Left, area.Right, old.Left, old.Right, Ax);
      Bx = pendrel::ValueToPixel(area.Left, area.Right, old.Left, old.Right, Bx);
      Ay = pendrel::ValueToPixel(area.Top, area.Bottom, old.Top, old.Bottom, Ay);
      By = pendrel::ValueToPixel(area.Top, area.Bottom, old.Top, old.Bottom, By);
    }
    Background = QImage(std::max(area.Right, 1), std::max(area.Bottom, 1), QImage::Format_RGB32);
    RenderBackground();
  }
  DrawFigure(canvas);
  if (zooming_ && Ax != kNoPixel) {
    canvas.pen =
        platform::TPen{platform::clBlack, 1, platform::PenStyle::Dot, platform::PenMode::Copy};
    canvas.brush.style = platform::BrushStyle::Clear;
    // The drag may go in any direction, so the corners are sorted. A drag from x = 300 back to 120
    // gives 120 to 301, the extra pixel taking in the starting column.
    canvas.Rectangle(std::min(Ax, Bx), std::min(Ay, By), std::max(Ax, Bx) + 1,
                     std::max(Ay, By) + 1);
  }
  const int page = PageControl1->currentIndex();
  const QListWidget* list = page == kDataPage         ? ListBox1
                            : page == kCalculatorPage ? ListBox2
                                                      : nullptr;
  if (list == nullptr) return;
  // A bar above 0 also proves that Dynamic is set and the bar exists, so the lines below need no
  // checks of their own.
  if (const std::int32_t bar = SelectedPoint(*list); bar > 0) {
    const int x = XOfMoment(Dynamic->History().Bar(bar)->Moment);
    const int y = YOfPrice(PointClose(bar));
    canvas.pen =
        platform::TPen{platform::clYellow, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.brush = platform::TBrush{platform::clYellow, platform::BrushStyle::Solid};
    canvas.Ellipse(x - kPointMark / 2, y - kPointMark / 2, x + kPointMark / 2 + 1,
                   y + kPointMark / 2 + 1);
  }
}

// ---- The mouse --------------------------------------------------------------

void RUR_Tovrin::FigureFromPixels() {
  // Reads the ends back through the scales of the current view. The results are as fine as one
  // pixel and don't snap to bars or to their Close.
  TimeA = MomentAtX(Ax);
  TimeB = MomentAtX(Bx);
  PriceA = PriceAtY(Ay);
  PriceB = PriceAtY(By);
}

// In zoom mode only the left button acts and starts the box. In drawing mode the left button
// starts a new arrow, and another button takes hold of the present one if it has pixel positions.
void RUR_Tovrin::PaintBox1MouseDown(Qt::MouseButton button, int x, int y) {
  if (SpeedButton2->isChecked()) {
    if (button != Qt::LeftButton) return;
    Ax = Bx = x;
    Ay = By = y;
    zooming_ = true;
    return;
  }
  if (button == Qt::LeftButton) {
    // Both ends start at the press. Moments and prices aren't touched yet, so the former figure
    // stays in view until the first move.
    Ax = Bx = x;
    Ay = By = y;
    Dragging = true;
    PaintBox1->update();
  } else if (Ax != kNoPixel) {
    Dragging = true;
    // The press point and A's position at that time are kept, so each move is measured from the
    // start and steps don't add up rounding or lost moves.
    MoveStartX = x;
    MoveStartY = y;
    MoveOriginX = Ax;
    MoveOriginY = Ay;
  }
}

void RUR_Tovrin::PaintBox1MouseMove(Qt::MouseButtons buttons, int x, int y) {
  const bool left = buttons.testFlag(Qt::LeftButton);
  const bool held = left || buttons.testFlag(Qt::RightButton) || buttons.testFlag(Qt::MiddleButton);
  if (SpeedButton2->isChecked()) {
    if (zooming_ && Ax != kNoPixel) {
      if (held) {
        Bx = x;
        By = y;
      } else {
        // No button is down although a box is still open, so the box is dropped without zooming.
        zooming_ = false;
        Ax = kNoPixel;
      }
    }
  } else if (Dragging && Ax != kNoPixel) {
    if (left) {
      Bx = x;
      By = y;
      FigureFromPixels();
    } else {
      // The span is read before A changes, which keeps the arrow's size. With A (100, 50) and B
      // (180, 90), pressed at (300, 200) and now at (310, 195), A becomes (110, 45) and B (190,
      // 85).
      const int dx = Bx - Ax, dy = By - Ay;
      Ax = MoveOriginX + (x - MoveStartX);
      Ay = MoveOriginY + (y - MoveStartY);
      Bx = Ax + dx;
      By = Ay + dy;
      FigureFromPixels();
    }
  }
  CursorX = x;
  if (Dynamic != nullptr) {
    const double moment = MomentAtX(x);
    // Stored before the broadcast, so that a form which answers the message by reading the shared
    // cursor finds the new moment.
    pendrel::MainChartCursor().Moment = moment;
    pendrel::BroadcastToForms(pendrel::kCursorMovedMessage, 0, 0);
    std::string text;
    Dynamic->History().TimeToText(0, false, moment, false, false, false, text);
    setWindowTitle(platform::ToQt(text));
  }
  Label3->setText(platform::ToQt(pendrel::StrFormat("%10.3f", PriceAtY(y))));
  // The readings give the mouse's place between the ends, 0 at A and 1 at B. With Ay = 400 and By
  // = 200, row 276 reads 0.62. While a zoom box is open, Ax to By are its corners and the labels
  // stay empty.
  if (Ax != kNoPixel && !zooming_) {
    // An empty range gives the start value: A and B on one row read 0.
    Label1->setText(
        platform::ToQt(pendrel::StrFormat("%10.5f", pendrel::LinearInterpolate(0, 1, Ay, By, y))));
    Label2->setText(
        platform::ToQt(pendrel::StrFormat("%10.5f", pendrel::LinearInterpolate(0, 1, Ax, Bx, x))));
  } else {
    Label1->clear();
    Label2->clear();
  }
  PaintBox1->update();
}

// Only the columns count; the price range follows from the bars. With bars 1 to 201 over columns
// 80 to 880, a box from 280 to 480 shows bars 51 to 101.
void RUR_Tovrin::ZoomTo(int x1, int x2) {
  const std::int32_t n = Dynamic->Positions();
  const auto bar_at = [this, n](int x) {
    const double bar =
        pendrel::LinearInterpolate(FirstShownBar, LastShownBar, ChartRect.Left, ChartRect.Right, x);
    // Keeps a box drawn past the chart's edge within the table. The inner max is needed because
    // std::clamp requires the upper bound not to lie below the lower one, as it would with 0
    // positions.
    return std::clamp(Round(bar), 1, std::max(n, 1));
  };
  const std::int32_t a = bar_at(std::min(x1, x2)), b = bar_at(std::max(x1, x2));
  // At least three bars must remain, so a plain click or a very narrow box leaves the view as it
  // is. This also keeps the first and last time apart.
  if (b - a >= 2) SetShownBars(a, b);
}

void RUR_Tovrin::PaintBox1MouseUp(Qt::MouseButton button, int x, int y) {
  if (SpeedButton2->isChecked()) {
    if (zooming_ && Ax != kNoPixel && Dynamic != nullptr) {
      Bx = x;
      By = y;
      ZoomTo(Ax, Bx);
    }
    zooming_ = false;
    // Ends only the pixel positions, which the box had taken over. The figure lives on in its
    // moments and prices, but can't be moved with the mouse until an end is drawn or picked again.
    Ax = kNoPixel;
  } else {
    if (button == Qt::LeftButton && Dragging) {
      Bx = x;
      By = y;
    }
    Dragging = false;
  }
  RenderBackground();
  PaintBox1->update();
}

// ---- Views and points ---------------------------------------------------------

void RUR_Tovrin::ShowView(pendrel::TRangeStep step) {
  if (Dynamic == nullptr) return;
  // The current bars go in and the new ones come out; the number of positions tells the step how
  // long the table is.
  const pendrel::TBarRange range =
      pendrel::StepBarRange({FirstShownBar, LastShownBar}, step, Dynamic->Positions());
  SetShownBars(range.First, range.Last);
  RenderBackground();
  PaintBox1->update();
}

void RUR_Tovrin::FillPointLists() {
  // Both lists get the same texts in the same order, so a row in either one is an index into
  // Points.Bars.
  for (QListWidget* list : {ListBox1, ListBox2}) {
    // Clearing a list can change its current row, and the handlers would then look up bars while
    // the list is half filled.
    const QSignalBlocker block(list);
    list->clear();
    for (const std::string& text : Points.Texts) list->addItem(platform::ToQt(text));
  }
  PaintBox1->update();
}

void RUR_Tovrin::BitBtn5Click() {
  if (Dynamic == nullptr) return;
  // Qt gives -1 when nothing is chosen, which here counts as the first kind.
  const int kind = std::max(ComboBox1->currentIndex(), 0);
  pendrel::ComputePointList(Dynamic->History(), static_cast<pendrel::TPointListKind>(kind), Points);
  FillPointLists();
}

// Returns the bar number of the current row, counted from 1, or 0 for no usable point: no table,
// no row, or a row beyond the computed points.
std::int32_t RUR_Tovrin::SelectedPoint(const QListWidget& list) const {
  const int row = list.currentRow();
  if (Dynamic == nullptr || row < 0 || static_cast<std::size_t>(row) >= Points.Bars.size())
    return 0;
  const std::int32_t bar = Points.Bars[static_cast<std::size_t>(row)];
  // The points are kept from the last computation, so the bar is held against the present count.
  // With 500 bars, 500 is returned and 501 gives 0.
  return bar >= 1 && bar <= Dynamic->History().BarCount() ? bar : 0;
}

// Doesn't check its argument; pass only a bar above 0 that came from SelectedPoint.
double RUR_Tovrin::PointClose(std::int32_t bar) const {
  return Dynamic->History().Bar(bar)->Fields[pendrel::kClose];
}

// Makes the selected point end A or B with its exact moment and Close, where a mouse drag gives
// values read from pixels.
void RUR_Tovrin::PickEnd(bool a) {
  const std::int32_t bar = SelectedPoint(*ListBox1);
  if (bar == 0) return;
  const double moment = Dynamic->History().Bar(bar)->Moment;
  (a ? TimeA : TimeB) = moment;
  (a ? PriceA : PriceB) = PointClose(bar);
  // Pixel positions are set only when both ends exist, since the mouse code takes a set Ax to mean
  // that Bx and By are valid too.
  if (HasFigure()) {
    Ax = XOfMoment(TimeA);
    Ay = YOfPrice(PriceA);
    Bx = XOfMoment(TimeB);
    By = YOfPrice(PriceB);
  }
  PaintBox1->update();
}

// ---- Ratios and the calculator ---------------------------------------------------

void RUR_Tovrin::BitBtn1Click() {
  if (pendrel::FirstFreeRatioSlot() < 0) return;
  auto dialog = std::make_unique<RUR_S35Add>(this);
  dialog->setFont(font());
  // Anything but OK leaves the table untouched; the unique_ptr destroys the dialog on each way
  // out.
  if (platform::ExecModal(*dialog) != platform::mrOk) return;
  const int slot = pendrel::AddRetracementRatio(platform::FromQt(dialog->Edit1->text()),
                                                dialog->NumInp1->Value());
  if (slot < 0) return;
  // Text and tick would each send itemChanged; the single update at the end covers both.
  const QSignalBlocker block(CheckListBox1);
  CheckListBox1->item(slot)->setText(
      platform::ToQt(pendrel::RetracementRatios()[static_cast<std::size_t>(slot)].Name));
  CheckListBox1->SetChecked(slot, true);
  PaintBox1->update();
}

void RUR_Tovrin::BitBtn3Click() {
  const int row = CheckListBox1->currentRow();
  // The row may be -1 or one that can't be deleted. The call then returns false, and neither the
  // tick nor the picture changes.
  if (!pendrel::DeleteRetracementRatio(row)) return;
  CheckListBox1->SetChecked(row, false);
  PaintBox1->update();
}

void RUR_Tovrin::BitBtn2Click() {
  pendrel::ClearRetracementRatios();
  const QSignalBlocker block(CheckListBox1);
  // The texts are blanked and the rows kept, because a row's number is its slot. Rows below the
  // first user slot keep their text.
  for (int slot = pendrel::kFirstUserRatioSlot; slot < CheckListBox1->count(); ++slot)
    CheckListBox1->item(slot)->setText(QString());
  PaintBox1->update();
}

// Hands the figure and the ratio settings to a new strategy element. It needs both ends, so with
// only one picked it does nothing.
void RUR_Tovrin::BitBtn4Click() {
  if (Dynamic == nullptr || !HasFigure()) return;
  std::array<bool, kSlots> on{};
  std::array<pendrel::TProportionLevel, kSlots> levels{};
  const pendrel::TRetracementRatioTable& ratios = pendrel::RetracementRatios();
  for (std::size_t slot = 0; slot < kSlots; ++slot) {
    on[slot] = CheckListBox1->Checked(static_cast<int>(slot));
    // The flag says whether the slot has a name, that is, whether it is in use. The ticks travel
    // separately in the other array.
    levels[slot] = {ratios[slot].Ratio, !ratios[slot].Name.empty()};
  }
  pendrel::CreateStrategyElement(
      font(), "Tovrin Gold Mean",
      [&](const std::string& name) {
        auto element = std::make_unique<pendrel::TTovrinProportionElement>(*Dynamic, name);
        element->SetUp(CheckBox1->isChecked(), CheckBox2->isChecked(), TimeA, TimeB, PriceA, PriceB,
                       levels, on);
        return element;
      },
      this);
}

// Works from the two typed numbers and the ticks alone, so it needs neither a history nor a
// figure.
void RUR_Tovrin::BitBtn8Click() {
  std::array<bool, kSlots> on{};
  for (std::size_t slot = 0; slot < kSlots; ++slot)
    on[slot] = CheckListBox1->Checked(static_cast<int>(slot));
  Memo1->clear();
  for (const std::string& line :
       pendrel::RetracementCalculatorLines(NumInp1->Value(), NumInp2->Value(), on))
    Memo1->appendPlainText(platform::ToQt(line));
}

// Looks at the state at intervals, because what the buttons depend on changes in many places: the
// ratio table, both kinds of list selection, and the figure through mouse or point list.
void RUR_Tovrin::Timer1Timer() {
  BitBtn1->setEnabled(pendrel::FirstFreeRatioSlot() >= 0);
  const int row = CheckListBox1->currentRow();
  // Only user slots can be deleted. A current row of -1, meaning none, fails the first test as
  // well.
  BitBtn3->setEnabled(row >= pendrel::kFirstUserRatioSlot && row < static_cast<int>(kSlots));
  const bool picked = SelectedPoint(*ListBox2) > 0;
  BitBtn9->setEnabled(picked);
  BitBtn10->setEnabled(picked);
  BitBtn4->setEnabled(HasFigure());
}

namespace pendrel {

// Must be called before the window can be created by its class name. The factory returns a plain
// pointer; closing the window frees it.
void RegisterGoldenMeanWindow() {
  RegisterWindowClass(RUR_Tovrin::kClassName,
                      [](QWidget* parent) { return new RUR_Tovrin(parent); });
}

}  // namespace pendrel
