/*
 * Loads a price history of its own into a window and draws its close line over a range of moments
 * that the user can shift, narrow and zoom. The range ShownFirst..ShownLast is the shared state:
 * buttons and mouse change it, Repaint queues a paint, and Paint draws from it. Paint also sets
 * PlotRect, which MomentAt needs to turn pixels into moments, so the mouse code relies on an
 * earlier paint. A non-empty FileName is the sign that a history is loaded.
 * DrawSecondaryChartOverlays goes through the live windows and has the ticked ones draw into
 * another chart.
 */
#include "shell/ui/secondary_chart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPixmap>
#include <QRubberBand>
#include <QStatusBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/source/data_source.h"
#include "price/ui/download_dialog.h"
#include "price/ui/price_chart.h"
#include "shell/notifications.h"

using pendrel::platform::TColor;
using pendrel::platform::ToQt;

namespace {

// The x of drag_start_ while no drag is under way. The field's initial value in the header repeats
// this number, so both have to change together.
constexpr int kNoDrag = -10000;
// Index of the close among the field slots, used for the slot set and for ViewMin and ViewMax
// alike.
constexpr int kClose = 3;
// The shown range moves by this share of itself per button press.
constexpr double kRangeStep = 0.06;
// A zoom drag shorter than this is taken as a click.
constexpr int kLeastZoomPixels = 5;
// No bar is cut off the curves.
constexpr double kNoCutOff = 1e7;

// The name is the item text and also the key by which the toolbar finds its first colour, so "Red"
// must keep its spelling there and here.
struct NamedColor {
  const char* name;
  TColor color;
};
constexpr NamedColor kColors[] = {
    {"Black", pendrel::platform::clBlack},   {"Maroon", pendrel::platform::clMaroon},
    {"Green", pendrel::platform::clGreen},   {"Olive", pendrel::platform::clOlive},
    {"Navy", pendrel::platform::clNavy},     {"Purple", pendrel::platform::clPurple},
    {"Teal", pendrel::platform::clTeal},     {"Gray", pendrel::platform::clGray},
    {"Silver", pendrel::platform::clSilver}, {"Red", pendrel::platform::clRed},
    {"Lime", pendrel::platform::clLime},     {"Yellow", pendrel::platform::clYellow},
    {"Blue", pendrel::platform::clBlue},     {"Fuchsia", pendrel::platform::clFuchsia},
    {"Aqua", pendrel::platform::clAqua},     {"White", pendrel::platform::clWhite},
};

QToolButton* NewButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(text);
  b->setToolTip(hint);
  b->setAutoRaise(true);
  return b;
}

// The close line of `history` over t1..t2 in one colour.
void DrawCloseLine(pendrel::TTime_Set& history, pendrel::platform::TCanvas& canvas,
                   const pendrel::TRect& rect, TColor color, double t1, double t2) {
  pendrel::TSlotSet close;
  close.set(kClose);
  pendrel::TSlotColours colours{};
  // Every slot gets the colour, so the line comes out the same whichever entry the drawing reads.
  colours.fill(color);
  pendrel::DrawFieldsByTime(history, canvas, rect, close, colours, colours, pendrel::kSlotLine, t1,
                            t2, 0, kNoCutOff);
}

}  // namespace

// WA_DeleteOnClose makes closing delete the object, so it has to be created with new, and a plain
// pointer to it is dead after the close. Qt::Window keeps it a window of its own even when a
// parent is given.
TWWMulti_W::TWWMulti_W(QWidget* parent)
    : TQoraFontForm(parent, Qt::Window | Qt::WindowStaysOnTopHint),
      history_(std::make_unique<pendrel::TTime_Set>(-1, pendrel::DayInCenturies)) {
  setObjectName("WWMulti_W");
  setWindowTitle("Chart");
  setAttribute(Qt::WA_DeleteOnClose);
  resize(560, 360);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // Has to come before the next line: it creates SpeedButton1, through whose parent the bar is
  // reached.
  BuildToolBar();
  column->addWidget(SpeedButton1->parentWidget());

  FlickerFreePaintBox1 = new pendrel::TFlickerFreePaintBox(this);
  FlickerFreePaintBox1->setObjectName("FlickerFreePaintBox1");
  // Without tracking Qt reports moves only while a button is held, and the moment in the status
  // bar would stand still.
  FlickerFreePaintBox1->setMouseTracking(true);
  FlickerFreePaintBox1->OnMouseDown = [this](auto*, const auto& m) {
    PaintBoxMouseDown(m.Button, m.X, m.Y);
  };
  FlickerFreePaintBox1->OnMouseMove = [this](auto*, const auto& m) {
    PaintBoxMouseMove(m.Buttons, m.X, m.Y);
  };
  FlickerFreePaintBox1->OnMouseUp = [this](auto*, const auto& m) { PaintBoxMouseUp(m.X, m.Y); };
  FlickerFreePaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*,
                                         pendrel::platform::TCanvas& canvas) { Paint(canvas); };
  column->addWidget(FlickerFreePaintBox1, 1);
  // A child of the paint box, so its geometry is in the same pixels as the mouse positions.
  band_ = new QRubberBand(QRubberBand::Rectangle, FlickerFreePaintBox1);

  StatusBar1 = new QStatusBar(this);
  StatusBar1->setObjectName("StatusBar1");
  StatusPanel0 = new QLabel(StatusBar1);
  StatusPanel0->setObjectName("StatusPanel0");
  StatusBar1->addWidget(StatusPanel0, 1);
  column->addWidget(StatusBar1);
}

TWWMulti_W::~TWWMulti_W() = default;

void TWWMulti_W::BuildToolBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("Panel1");
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 2, 2, 2);
  SpeedButton1 = NewButton(bar, "SpeedButton1", "Open", "Open price history");
  SpeedButton5 = NewButton(bar, "SpeedButton5", "Hand", "Scroll by hand");
  SpeedButton6 = NewButton(bar, "SpeedButton6", "Zoom", "Zoom");
  // These two are modes without a click handler; the mouse methods read their checked state. Both
  // can be on at once, and then the rubber band wins over the scroll.
  for (QToolButton* toggle : {SpeedButton5, SpeedButton6}) toggle->setCheckable(true);
  SpeedButton8 = NewButton(bar, "SpeedButton8", "All", "Whole history");
  SpeedButton7 = NewButton(bar, "SpeedButton7", "<>", "Widen");
  SpeedButton9 = NewButton(bar, "SpeedButton9", "><", "Narrow");
  SpeedButton10 = NewButton(bar, "SpeedButton10", ">>", "Later");
  SpeedButton11 = NewButton(bar, "SpeedButton11", "<<", "Earlier");
  CheckBox1 = new QCheckBox("Main", bar);
  CheckBox1->setObjectName("CheckBox1");
  CheckBox1->setChecked(true);
  ColorBox1 = new QComboBox(bar);
  ColorBox1->setObjectName("ColorBox1");
  for (const NamedColor& c : kColors) {
    QPixmap swatch(12, 12);
    swatch.fill(pendrel::platform::ToQColor(c.color));
    // The colour is stored as a uint and CurveColor reads it back as one.
    ColorBox1->addItem(QIcon(swatch), c.name, QVariant::fromValue<uint>(c.color));
  }
  ColorBox1->setCurrentIndex(ColorBox1->findText("Red"));
  for (QWidget* w : std::initializer_list<QWidget*>{
           SpeedButton1, SpeedButton5, SpeedButton6, SpeedButton8, SpeedButton7, SpeedButton9,
           SpeedButton10, SpeedButton11, CheckBox1, ColorBox1})
    row->addWidget(w);
  row->addStretch(1);

  connect(SpeedButton1, &QToolButton::clicked, this, &TWWMulti_W::SpeedButton1Click);
  connect(SpeedButton8, &QToolButton::clicked, this, &TWWMulti_W::SpeedButton8Click);
  connect(SpeedButton7, &QToolButton::clicked, this, &TWWMulti_W::SpeedButton7Click);
  connect(SpeedButton9, &QToolButton::clicked, this, &TWWMulti_W::SpeedButton9Click);
  connect(SpeedButton10, &QToolButton::clicked, this, &TWWMulti_W::SpeedButton10Click);
  connect(SpeedButton11, &QToolButton::clicked, this, &TWWMulti_W::SpeedButton11Click);
  // The line also lies on the main chart, which learns of a change here only through a broadcast.
  auto ask_repaint = [] {
    pendrel::platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
  };
  connect(CheckBox1, &QCheckBox::clicked, this, ask_repaint);
  // The signal activated comes from the user's choice only, so setting the index in code above
  // sends no broadcast.
  connect(ColorBox1, &QComboBox::activated, this, [this, ask_repaint] {
    Repaint();
    ask_repaint();
  });
}

TColor TWWMulti_W::CurveColor() const {
  return ColorBox1->currentData().toUInt();
}

// Linear between the edges of PlotRect. With 10..20 shown and edges 84 and 554, x = 319 gives 10 +
// 10 * 235 / 470 = 15. A pixel outside the edges gives a moment outside the shown range. Before
// the first paint, or in a box too narrow for a chart, both edges are equal and the division has
// to be avoided.
double TWWMulti_W::MomentAt(int x) const {
  if (PlotRect.Right == PlotRect.Left) return ShownFirst;
  return ShownFirst +
         (ShownLast - ShownFirst) * (x - PlotRect.Left) / (PlotRect.Right - PlotRect.Left);
}

void TWWMulti_W::DrawOnMainChart(pendrel::platform::TCanvas& canvas, const pendrel::TRect& rect,
                                 double from, double to) {
  if (FileName.empty()) return;
  // The value range is worked out afresh before each drawing, here and in Paint, because both use
  // one history object over different spans of time.
  pendrel::ComputeFieldRangesInTime(*history_, true, from, to, 10000.0);
  DrawCloseLine(*history_, canvas, rect, CurveColor(), from, to);
}

// The percentages are cut to whole pixels: a box of 560 by 300 gives a PlotRect of 84, 6, 554,
// 240. It is set before the test for a loaded history, so it follows the box's size even while the
// window is empty.
void TWWMulti_W::Paint(pendrel::platform::TCanvas& canvas) {
  const int w = FlickerFreePaintBox1->width();
  const int h = FlickerFreePaintBox1->height();
  canvas.brush.color = FileName.empty() ? pendrel::platform::clSilver : pendrel::platform::clWhite;
  canvas.brush.style = pendrel::platform::BrushStyle::Solid;
  canvas.FillRect(QRect(0, 0, w, h));
  // In per cent of the box: the chart right of the value axis and above the
  // time axis.
  PlotRect = {w * 15 / 100, h * 2 / 100, w * 99 / 100, h * 80 / 100};
  if (FileName.empty()) return;
  const pendrel::TRect time_rect{PlotRect.Left, PlotRect.Bottom, PlotRect.Right, h};
  const pendrel::TRect value_rect{0, PlotRect.Top, PlotRect.Left, PlotRect.Bottom};
  pendrel::TTime_Set& history = *history_;
  pendrel::DrawTimeScale(&history.TradeTime, canvas, time_rect, {}, nullptr,
                         pendrel::Program().StandardFontName, history.ViewTimeZone(),
                         history.StandardOffset, ShownFirst, ShownLast);
  pendrel::ComputeFieldRangesInTime(history, true, ShownFirst, ShownLast, 10000.0);
  DrawCloseLine(history, canvas, PlotRect, CurveColor(), ShownFirst, ShownLast);
  // With equal lowest and highest close there is no height to divide, so the value axis is left
  // out.
  if (history.ViewMin[kClose] < history.ViewMax[kClose]) {
    pendrel::TSlotSet close;
    close.set(kClose);
    pendrel::DrawSlotValueAxis(history, canvas, value_rect, 0, close);
  }
}

// Only queues the paint. Several calls before the event loop runs end in one paint with the latest
// range.
void TWWMulti_W::Repaint() {
  FlickerFreePaintBox1->update();
}

void TWWMulti_W::SpeedButton1Click() {
  // The flag is down for the length of the open and goes up again whether or not a history came
  // in; a return between the two would leave it down.
  pendrel::PriceProgram().IndicatorDeletion = false;
  THistoryRange range;
  const QFont own_font = font();
  if (pendrel::OpenPriceHistory("", range, false, FlickerFreePaintBox1, &own_font, *history_))
    HistoryLoaded();
  pendrel::PriceProgram().IndicatorDeletion = true;
  pendrel::platform::BroadcastUserMessage(pendrel::kRepaintMessage, 0, 0);
}

// Bars count from 1. An empty history leaves name and range as they were. Only this window is
// repainted here; the broadcast to the others comes from SpeedButton1Click.
void TWWMulti_W::HistoryLoaded() {
  pendrel::TTime_Set& history = *history_;
  if (history.BarCount() == 0) return;
  // Must end up non-empty, since an empty name means "nothing loaded" to the other methods.
  FileName = history.LoadedFileName.empty() ? history.LoadedFile : history.LoadedFileName;
  setWindowTitle("Chart: " + ToQt(FileName));
  LoadedFirst = history.Bar(1)->Moment;
  LoadedLast = history.Bar(history.BarCount())->Moment;
  ShownFirst = LoadedFirst;
  ShownLast = LoadedLast;
  Repaint();
}

void TWWMulti_W::SpeedButton8Click() {
  if (FileName.empty()) return;
  ShownFirst = LoadedFirst;
  ShownLast = LoadedLast;
  Repaint();
}

// With 200..300 shown the step is 6 and the range becomes 194..306. Before a load both ends are
// equal, the step is 0, and MoveRange returns.
void TWWMulti_W::SpeedButton7Click() {
  const double d = kRangeStep * (ShownLast - ShownFirst);
  MoveRange(ShownFirst - d, ShownLast + d);
}

// With 200..300 shown this gives 206..294. Each press leaves 88 per cent of the range, so the ends
// come closer but do not cross. It does not exactly undo a widening: 100 goes to 112 and then to
// 98.56.
void TWWMulti_W::SpeedButton9Click() {
  const double d = kRangeStep * (ShownLast - ShownFirst);
  MoveRange(ShownFirst + d, ShownLast - d);
}

void TWWMulti_W::SpeedButton10Click() {
  const double d = kRangeStep * (ShownLast - ShownFirst);
  MoveRange(ShownFirst + d, ShownLast + d);
}

void TWWMulti_W::SpeedButton11Click() {
  const double d = kRangeStep * (ShownLast - ShownFirst);
  MoveRange(ShownFirst - d, ShownLast - d);
}

// Each end is held to the loaded range on its own. With 0..100 loaded and all of it shown,
// widening asks for -6..106 and gets 0..100.
void TWWMulti_W::MoveRange(double first, double last) {
  if (FileName.empty() || first == LoadedFirst || last == LoadedLast) return;
  ShownFirst = std::max(first, LoadedFirst);
  ShownLast = std::min(last, LoadedLast);
  Repaint();
}

// Keeps the moment, pixel and span of the press, from which the hand scroll works out each later
// position. A moment of 1e10 means there is nothing to scroll. A press outside the chart starts a
// drag too; only the cursor shape depends on the place.
void TWWMulti_W::PaintBoxMouseDown(Qt::MouseButton, int x, int y) {
  drag_start_ = drag_end_ = QPoint(x, y);
  press_moment_ = FileName.empty() ? 1e10 : MomentAt(x);
  press_x_ = x;
  press_span_ = ShownLast - ShownFirst;
  const QRect chart(QPoint(PlotRect.Left, PlotRect.Top), QPoint(PlotRect.Right, PlotRect.Bottom));
  if (chart.contains(x, y)) FlickerFreePaintBox1->setCursor(Qt::ClosedHandCursor);
  rubber_band_ = false;
}

void TWWMulti_W::PaintBoxMouseMove(Qt::MouseButtons buttons, int x, int y) {
  const bool held = buttons & (Qt::LeftButton | Qt::RightButton);
  // The right button draws the band without the Zoom mode being on.
  if (drag_start_.x() != kNoDrag && (SpeedButton6->isChecked() || (buttons & Qt::RightButton))) {
    // Normalized because the drag may go left or up, which would give a negative size.
    band_->setGeometry(QRect(drag_start_, QPoint(x, y)).normalized());
    band_->show();
    rubber_band_ = true;
    // A move with no button held means the release did not arrive here, so the drag is dropped
    // without a zoom.
    if (!held) EndDrag();
  }
  if (FileName.empty()) return;
  // Set before the broadcast, so that a receiver reads the new moment.
  CursorMoment = MomentAt(x);
  const pendrel::TTime_Set& history = *history_;
  std::string text;
  pendrel::LocalDateTimeText(
      1, false, text, CursorMoment,
      history.ViewTimeZone().OffsetAtUT(CursorMoment, history.StandardOffset));
  StatusPanel0->setText(ToQt(text));
  pendrel::platform::BroadcastUserMessage(pendrel::kCursorMovedMessage, 0, 0);

  if (SpeedButton5->isChecked() && press_moment_ < 1e10 && x != press_x_ && !rubber_band_ &&
      PlotRect.Right != PlotRect.Left) {
    // The moment pressed on stays under the mouse.
    const double width = PlotRect.Right - PlotRect.Left;
    // With edges 100 and 200, a span of 40 and moment 50 pressed, the mouse at 160 gives 50 - 40 *
    // 60 / 100 = 26 and 50 + 40 * 40 / 100 = 66. Working from the press and not from the last move
    // keeps rounding from adding up.
    const double first = press_moment_ - press_span_ * (x - PlotRect.Left) / width;
    const double last = press_moment_ + press_span_ * (PlotRect.Right - x) / width;
    // A step past either end is refused whole instead of clamped, so the span stays the same.
    if (first >= LoadedFirst && last <= LoadedLast) {
      ShownFirst = first;
      ShownLast = last;
      Repaint();
    }
  }
}

void TWWMulti_W::PaintBoxMouseUp(int x, int y) {
  drag_end_ = QPoint(x, y);
  // Without this the tracked moves after the release would go on scrolling.
  press_moment_ = 1e10;
  FlickerFreePaintBox1->unsetCursor();
  if ((SpeedButton6->isChecked() || rubber_band_) && drag_start_.x() != kNoDrag &&
      !FileName.empty()) {
    // Both pixels are turned into moments before the range changes, since MomentAt reads the
    // range.
    double m1 = MomentAt(drag_start_.x());
    double m2 = MomentAt(x);
    // A drag to the left zooms like one to the right.
    if (m2 < m1) std::swap(m1, m2);
    if (std::abs(x - drag_start_.x()) >= kLeastZoomPixels) {
      ShownFirst = m1;
      ShownLast = m2;
    }
  }
  Repaint();
  EndDrag();
}

// The x alone marks the end of a drag; the y keeps its old value.
void TWWMulti_W::EndDrag() {
  drag_start_.setX(kNoDrag);
  rubber_band_ = false;
  band_->hide();
}

namespace pendrel {

// The window has no parent and deletes itself on closing, so the caller does not own the result.
TWWMulti_W* ShowSecondaryChart(const QFont& font) {
  auto* window = new TWWMulti_W();
  window->setFont(font);
  window->show();
  return window;
}

void DrawSecondaryChartOverlays(platform::TCanvas& canvas, const TRect& rect, double from,
                                double to) {
  for (const QPointer<TForm>& form : platform::LiveWindows()) {
    // The cast gives null for a window of another kind and for a pointer whose window is gone.
    auto* chart = qobject_cast<TWWMulti_W*>(form.data());
    if (chart != nullptr && chart->CheckBox1->isChecked())
      chart->DrawOnMainChart(canvas, rect, from, to);
  }
}

}  // namespace pendrel
