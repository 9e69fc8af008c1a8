/*
 * Lets the user draw a cycle over the price history with the mouse and hands it back as an event.
 * The mouse handlers turn pixels into moments through MomentAtX, which relies on the rectangle
 * stored by the last Paint and on the visible range in View. A drag fills Cycle, zooms or shifts
 * the cycle, depending on the checked tool button, and Paint then draws everything from View and
 * Cycle. Zooming and stepping both pass through ApplyRange, which keeps the range within the
 * history. PickEasyCycle must set Dynamic before it calls ShowWholeHistory, and it reads Cycle
 * after the modal run.
 */
#include "models/spectrum/ui/cycle_picker_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/named_controls.h"
#include "models/spectrum/ui/side_window_parts.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/form_parts.h"
#include "price/ui/price_chart.h"
#include "price/ui/time_marks.h"

using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

namespace {

// Moments and periods are held in Julian centuries; this factor gives the days that PeriodToStr is
// passed.
constexpr double kDaysPerCentury = 36525;
// These colours keep red in the lowest byte and blue in the highest, so 0x0000FF is red and
// 0xFF0000 is blue.
constexpr TColor kTopColour = 0x0000FF;
constexpr TColor kBottomColour = 0xFF0000;
constexpr TColor kBeginningColour = 0x00FF00;
constexpr TColor kHalfWayColour = 0x808000;
constexpr TColor kBandColour = 0x00FFFF;

using pendrel::NewNamedButton;
using pendrel::NewNamedCheck;

// A text of spaces alone becomes empty: the first erase removes it all, and the second then starts
// at npos + 1, which wraps to 0.
std::string Trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

TWW_EdEv_PickCycle::TWW_EdEv_PickCycle(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WW_EdEv_PickCycle");
  setWindowTitle("Ruro Zuduv");
  resize(820, 520);
  auto* layout = new QHBoxLayout(this);
  auto* client = new QVBoxLayout;
  auto* strip = new QWidget(this);
  // The strip has to be built before the loop below, which connects the three tool buttons it
  // creates.
  BuildToolStrip(strip);
  client->addWidget(strip);
  FlickerFreePaintBox1 = pendrel::Named(new TSpectrumPaintBox(this), "FlickerFreePaintBox1");
  FlickerFreePaintBox1->setMinimumSize(420, 300);
  FlickerFreePaintBox1->setCursor(Qt::CrossCursor);
  // Without tracking, Qt reports moves only while a button is held, and the time under the cursor
  // would not follow a plain hover.
  FlickerFreePaintBox1->setMouseTracking(true);
  FlickerFreePaintBox1->OnPaint = [this](TCanvas& c, const pendrel::TRect& r) { Paint(c, r); };
  FlickerFreePaintBox1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) {
    PaintBox1MouseDown(b, x, y);
  };
  FlickerFreePaintBox1->OnMouseMove = [this](Qt::MouseButton b, int x, int y) {
    PaintBox1MouseMove(b, x, y);
  };
  FlickerFreePaintBox1->OnMouseUp = [this](Qt::MouseButton b, int x, int y) {
    PaintBox1MouseUp(b, x, y);
  };
  client->addWidget(FlickerFreePaintBox1, 1);
  for (QPushButton* b : {SpeedButton5, SpeedButton6, SpeedButton1})
    connect(b, &QPushButton::toggled, this, [this] {
      FlickerFreePaintBox1->setCursor(SpeedButton1->isChecked() ? Qt::PointingHandCursor
                                                                : Qt::CrossCursor);
    });
  Panel5 = pendrel::Named(new QLabel("Drag mouse to create cycle", this), "Panel5");
  client->addWidget(Panel5);
  layout->addLayout(client, 1);
  auto* side = new QGroupBox("View", this);
  side->setStyleSheet("QGroupBox { background: white; }");
  side->setFixedWidth(190);
  BuildViewGroup(side);
  layout->addWidget(side);

  // The timer polls for a cycle instead of each change to Cycle updating the buttons. The direct
  // call at the end sets them at once rather than after the first 300 ms, and it needs BitBtn1
  // from BuildViewGroup.
  Timer1 = pendrel::Named(new QTimer(this), "Timer1");
  Timer1->setInterval(300);
  connect(Timer1, &QTimer::timeout, this, &TWW_EdEv_PickCycle::Timer1Timer);
  Timer1->start();
  Timer1Timer();
}

void TWW_EdEv_PickCycle::BuildToolStrip(QWidget* strip) {
  auto* bar = new QHBoxLayout(strip);
  bar->setContentsMargins(0, 0, 0, 0);
  SpeedButton5 = NewNamedButton(strip, "SpeedButton5", "Draw Cycle");
  SpeedButton6 = NewNamedButton(strip, "SpeedButton6", "Zoom");
  SpeedButton1 = NewNamedButton(strip, "SpeedButton1", "Shift Cycle");
  // The exclusive group keeps one of the three tools checked, which lets the mouse handlers test
  // them one after another.
  auto* modes = new QButtonGroup(strip);
  for (QPushButton* b : {SpeedButton5, SpeedButton6, SpeedButton1}) {
    b->setCheckable(true);
    modes->addButton(b);
    bar->addWidget(b);
  }
  modes->setExclusive(true);
  SpeedButton5->setChecked(true);
  SpeedButton8 = NewNamedButton(strip, "SpeedButton8", "All");
  SpeedButton7 = NewNamedButton(strip, "SpeedButton7", "Wider");
  SpeedButton9 = NewNamedButton(strip, "SpeedButton9", "Narrower");
  SpeedButton10 = NewNamedButton(strip, "SpeedButton10", "Later");
  SpeedButton11 = NewNamedButton(strip, "SpeedButton11", "Earlier");
  for (QPushButton* b : {SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton10, SpeedButton11})
    bar->addWidget(b);
  connect(SpeedButton8, &QPushButton::clicked, this, &TWW_EdEv_PickCycle::SpeedButton8Click);
  connect(SpeedButton7, &QPushButton::clicked, this, [this] { StepView(0); });
  connect(SpeedButton9, &QPushButton::clicked, this, [this] { StepView(1); });
  connect(SpeedButton10, &QPushButton::clicked, this, [this] { StepView(2); });
  connect(SpeedButton11, &QPushButton::clicked, this, [this] { StepView(3); });
  ComboBoxViewTime = pendrel::Named(new QComboBox(strip), "ComboBoxViewTime");
  ComboBoxViewTime->addItems({"Time", "Bar"});
  bar->addWidget(ComboBoxViewTime);
  // Connected after the items are added, since adding the first item changes the index, and
  // ClearCycle would then use Panel4 before it exists. Later a change of view drops the drawn
  // cycle.
  connect(ComboBoxViewTime, &QComboBox::currentIndexChanged, this, [this] { ClearCycle(); });
  Panel4 = pendrel::Named(new QLabel(strip), "Panel4");
  Panel4->setStyleSheet("background: rgb(255, 255, 192)");
  Panel4->setMinimumWidth(140);
  bar->addWidget(Panel4);
  Panel2 = pendrel::Named(new QLabel(strip), "Panel2");
  bar->addWidget(Panel2, 1);
}

void TWW_EdEv_PickCycle::BuildViewGroup(QWidget* side) {
  auto* g = new QVBoxLayout(side);
  g->addWidget(pendrel::Named(new QLabel("Mouse Action", side), "Label1"));
  ComboBox1 = pendrel::Named(new QComboBox(side), "ComboBox1");
  ComboBox1->addItems({"Pick up Top", "Pick up Bottom", "Pick up Beginning", "Pick up Half Way"});
  // The drag is read according to this choice, so changing it discards the cycle drawn under the
  // old one.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ClearCycle(); });
  g->addWidget(ComboBox1);
  CheckBox2 = NewNamedCheck(side, "CheckBox2", "Cycles Top", true);
  CheckBox1 = NewNamedCheck(side, "CheckBox1", "Cycles Bottom", true);
  CheckBox3 = NewNamedCheck(side, "CheckBox3", "Cycles Beginning", false);
  CheckBox4 = NewNamedCheck(side, "CheckBox4", "Cycles Half Way", false);
  for (QCheckBox* c : {CheckBox2, CheckBox1, CheckBox3, CheckBox4}) {
    // These boxes choose which lines are drawn; the cycle itself stays.
    connect(c, &QCheckBox::toggled, this, [this] { Repaint(); });
    g->addWidget(c);
  }
  g->addStretch(1);
  BitBtn1 = NewNamedButton(side, "BitBtn1", "OK");
  // The handler checks for a cycle itself, because the timer can leave the button enabled for up
  // to 300 ms after the cycle is gone.
  connect(BitBtn1, &QPushButton::clicked, this, [this] {
    if (Cycle.Exists()) pendrel::FinishModal(*this, pendrel::platform::mrOk);
  });
  g->addWidget(BitBtn1);
}

void TWW_EdEv_PickCycle::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
}

// Resets both the time range and the bar range, so either view starts with the whole history.
// Without a table the ranges stay as they were.
void TWW_EdEv_PickCycle::ShowWholeHistory() {
  if (Dynamic != nullptr) {
    View.Start = Dynamic->FirstMoment();
    View.End = Dynamic->LastMoment();
    // Axis entries are counted from 1: 500 entries give the range 1 to 499, and an empty axis
    // gives 1 to 1.
    View.First = 1;
    View.Last = std::max(Dynamic->History().TimeAxis.Count() - 1, 1);
  }
  {
    // The blockers keep the two index changes from calling ClearCycle; the cycle is cleared and
    // the picture repainted once, below.
    const QSignalBlocker quiet_view(ComboBoxViewTime);
    const QSignalBlocker quiet_action(ComboBox1);
    ComboBoxViewTime->setCurrentIndex(0);
    ComboBox1->setCurrentIndex(pendrel::kPickTop);
  }
  DownX = kNoDrag;
  Cycle.Clear();
  Repaint();
}

bool TWW_EdEv_PickCycle::BarView() const {
  return ComboBoxViewTime->currentIndex() == 1;
}

void TWW_EdEv_PickCycle::ClearCycle() {
  Cycle.Clear();
  Panel4->clear();
  Repaint();
}

void TWW_EdEv_PickCycle::Repaint() {
  FlickerFreePaintBox1->Invalidate();
  FlickerFreePaintBox1->update();
}

// Valid only for the rectangle of the last paint. In the bar view, callers turn the result into a
// bar position with View.PositionOf.
double TWW_EdEv_PickCycle::MomentAtX(std::int32_t x) const {
  return View.MomentAtPixel(PaintRect.Left, PaintRect.Right, x);
}

// The old cycle goes first, so dragging back to the starting pixel leaves none. The index of
// ComboBox1 says which points of the cycle the two ends mark.
void TWW_EdEv_PickCycle::SetCycleFromDrag(std::int32_t x1, std::int32_t x2) {
  Cycle.Clear();
  if (x1 == x2) return;
  Cycle.SetFromDrag(MomentAtX(x1), MomentAtX(x2), ComboBox1->currentIndex());
}

// Without a cycle the text is empty. In the time view a period of 0.001 centuries is shown as
// 36.525 days; in the bar view it is the distance between the positions of the two tops.
std::string TWW_EdEv_PickCycle::PeriodText() const {
  if (!Cycle.Exists()) return {};
  if (!BarView())
    return "Period= " + Trimmed(pendrel::PeriodToStr(0, Cycle.Period() * kDaysPerCentury));
  char text[64];
  std::snprintf(text, sizeof text, "%9.5f",
                View.PositionOf(Cycle.Top2) - View.PositionOf(Cycle.Top1));
  return "Period= " + Trimmed(text) + " bars";
}

// Spans the band from the press point to CurX and CurY. During a drag it is called once with the
// old corner, before these change, and once with the new one.
void TWW_EdEv_PickCycle::DrawFocus() {
  pendrel::DrawDragBand(*FlickerFreePaintBox1, DownX, DownY, CurX, CurY);
}

// Both corners start at the press point, so the band begins with no size. Only the drawing tool
// drops the existing cycle; zooming and shifting keep it.
void TWW_EdEv_PickCycle::PaintBox1MouseDown(Qt::MouseButton, int x, int y) {
  DownX = CurX = x;
  DownY = CurY = y;
  Dragging = true;
  if (SpeedButton5->isChecked()) ClearCycle();
}

void TWW_EdEv_PickCycle::PaintBox1MouseMove(Qt::MouseButton, int x, int y) {
  const double moment = MomentAtX(x);
  std::string when;
  if (Dynamic != nullptr) {
    double shown = moment;
    if (BarView()) {
      const auto& axis = Dynamic->History().TimeAxis;
      // In the bar view the position is rounded to the nearest axis entry and that entry's time is
      // shown: 41.6 shows entry 42. Outside the axis the unrounded moment stays.
      const auto entry = static_cast<std::int32_t>(std::nearbyint(View.PositionOf(moment)));
      if (entry >= 1 && entry < axis.Count()) shown = axis.Get(entry);
    }
    Dynamic->History().TimeToText(1, false, shown, false, true, false, when);
  }
  Panel2->setText(pendrel::platform::ToQt(when));
  // Moves without a held button end any drag.
  if (!Dragging) DownX = kNoDrag;
  if (DownX == kNoDrag) {
    if (SpeedButton5->isChecked()) Panel4->setText(pendrel::platform::ToQt(PeriodText()));
    return;
  }
  if (SpeedButton5->isChecked()) {
    DrawFocus();
    CurX = x;
    CurY = y;
    // The cycle is rebuilt from the press point on each move, so the period text and the drawn
    // lines follow the drag before the button is released.
    SetCycleFromDrag(DownX, CurX);
    Panel4->setText(pendrel::platform::ToQt(PeriodText()));
    Repaint();
    DrawFocus();
  } else if (SpeedButton6->isChecked()) {
    DrawFocus();
    CurX = x;
    CurY = y;
    DrawFocus();
  } else if (SpeedButton1->isChecked() && Cycle.Exists()) {
    // Shifting needs a cycle; without one a drag with this tool changes nothing.
    Cycle.ShiftTo(moment);
    Panel4->setText(pendrel::platform::ToQt(PeriodText()));
    Repaint();
  }
}

double TWW_EdEv_PickCycle::WholeStart() const {
  if (BarView()) return 1;
  return Dynamic != nullptr ? Dynamic->FirstMoment() : 0;
}

// The table is checked before the view because both branches need it. The bar view ends at the
// last axis entry and at least at 1, the time view at the last moment.
double TWW_EdEv_PickCycle::WholeEnd() const {
  if (Dynamic == nullptr) return 0;
  if (BarView()) return std::max(Dynamic->History().TimeAxis.Count() - 1, 1);
  return Dynamic->LastMoment();
}

// In the bar view this is 3; in the time view it is three times the history's TimeTick, the same
// extent in centuries.
double TWW_EdEv_PickCycle::MinimumSpan() const {
  if (BarView()) return kMinimumBars;
  return Dynamic != nullptr ? kMinimumBars * Dynamic->History().TimeTick : 0;
}

// Takes the ends in the unit of the current view, bars or moments. If the clamping yields no
// range, the view stays as it is. Only the current view's pair is written, and bars are rounded to
// whole entries: 12.4 and 57.6 become 12 and 58 when they lie within the history.
void TWW_EdEv_PickCycle::ApplyRange(double a, double b) {
  const auto range = pendrel::ClampPickerRange(a, b, WholeStart(), WholeEnd(), MinimumSpan());
  if (!range) return;
  if (BarView()) {
    View.First = static_cast<std::int32_t>(std::nearbyint(range->first));
    View.Last = static_cast<std::int32_t>(std::nearbyint(range->second));
  } else {
    View.Start = range->first;
    View.End = range->second;
  }
}

void TWW_EdEv_PickCycle::PaintBox1MouseUp(Qt::MouseButton, int x, int) {
  const bool dragged = DownX != kNoDrag;
  if (dragged && SpeedButton6->isChecked()) {
    // Both ends are read before ApplyRange changes View, since MomentAtX depends on it; read
    // afterwards, a pixel would mean another moment.
    const double t1 = MomentAtX(DownX);
    const double t2 = MomentAtX(x);
    if (BarView())
      ApplyRange(View.PositionOf(t1), View.PositionOf(t2));
    else
      ApplyRange(t1, t2);
  }
  // The drag ends here for all tools, even when a zoom was refused, so the next move counts as a
  // hover.
  DownX = kNoDrag;
  Dragging = false;
  Repaint();
}

// StepPickerRange only proposes the next range; ApplyRange then holds it to the history and the
// minimum span.
void TWW_EdEv_PickCycle::StepView(int button) {
  if (BarView()) {
    const auto next = pendrel::StepPickerRange(View.First, View.Last, button);
    ApplyRange(next.first, next.second);
  } else {
    const auto next = pendrel::StepPickerRange(View.Start, View.End, button);
    ApplyRange(next.first, next.second);
  }
  Repaint();
}

// Resets the ranges of both views whichever is shown, but unlike ShowWholeHistory it keeps the
// cycle and the chosen view.
void TWW_EdEv_PickCycle::SpeedButton8Click() {
  if (Dynamic == nullptr) return;
  View.Start = Dynamic->FirstMoment();
  View.End = Dynamic->LastMoment();
  View.First = 1;
  View.Last = std::max(Dynamic->History().TimeAxis.Count() - 1, 1);
  Repaint();
}

void TWW_EdEv_PickCycle::Timer1Timer() {
  BitBtn1->setEnabled(Cycle.Exists());
  SpeedButton1->setEnabled(Cycle.Exists());
}

void TWW_EdEv_PickCycle::Paint(TCanvas& canvas, const pendrel::TRect& rect) {
  // Stored before anything is drawn, because the sine below and the mouse handlers convert pixels
  // with it.
  PaintRect = rect;
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const int w = rect.Right - rect.Left;
  const int h = rect.Bottom - rect.Top;
  // The chart takes the upper half, the sine band the next quarter and the time marks the last. In
  // a rectangle 800 wide and 400 high at the origin, the chart starts at 8, 4 and ends at 200, and
  // the band runs from 200 to 300.
  const pendrel::TRect chart{rect.Left + w / 100, rect.Top + h / 100, rect.Right, rect.Top + h / 2};
  const pendrel::TRect band{rect.Left, rect.Top + h / 2, rect.Right, rect.Top + h * 3 / 4};
  const pendrel::TRect bottom{rect.Left, rect.Top + h * 3 / 4, rect.Right, rect.Bottom};
  canvas.brush = {kBandColour, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(band.Left, band.Top, band.Right, band.Bottom);

  if (Dynamic != nullptr && Dynamic->History().BarCount() > 0) {
    pendrel::TTime_Set& history = Dynamic->History();
    if (BarView()) {
      const auto& axis = history.TimeAxis;
      // The last bar is held to the axis of the current history, and the chart is drawn only if at
      // least two entries remain.
      const std::int32_t last = std::min(View.Last, axis.Count() - 1);
      if (View.First >= 1 && last > View.First) {
        pendrel::ComputeFieldRangesInTime(history, false, axis.Get(View.First), axis.Get(last),
                                          pendrel::kMissing);
        if (Dynamic->PriceBarsShown())
          pendrel::DrawChartByBars(history, canvas, chart, pendrel::platform::clBlack,
                                   pendrel::platform::clBlack, View.First, last, 0,
                                   history.LastBarTime);
        pendrel::DrawTimeMarks(history, canvas, bottom, nullptr, View.First, last);
      }
    } else if (View.End > View.Start) {
      pendrel::ComputeFieldRangesInTime(history, false, View.Start, View.End, pendrel::kMissing);
      if (Dynamic->PriceBarsShown())
        pendrel::DrawChartByTime(history, canvas, chart, pendrel::platform::clBlack,
                                 pendrel::platform::clBlack, View.Start, View.End, 0,
                                 history.LastBarTime);
      pendrel::DrawTimeAxis(*Dynamic, canvas, bottom, View.Start, View.End);
    }
  }
  // An empty time range also stops here, as x_of divides by its length.
  if (!Cycle.Exists() || !(View.End > View.Start)) return;

  const auto x_of = [&](double t) {
    return rect.Left +
           static_cast<int>(std::lround((t - View.Start) / (View.End - View.Start) * w));
  };
  const double p = Cycle.Period();
  struct Lines {
    QCheckBox* Box;
    double Offset;
    TColor Colour;
    pendrel::platform::PenStyle Style;
  };
  // Offsets count from a top. With a period of 40 days the bottoms lie 20 days after it, the
  // beginnings 10 days before it and the half-way points 30 days before it, the same phase as 10
  // days after.
  const Lines lines[] = {
      {CheckBox2, 0, kTopColour, pendrel::platform::PenStyle::Solid},
      {CheckBox1, p / 2, kBottomColour, pendrel::platform::PenStyle::Solid},
      {CheckBox3, -p / 4, kBeginningColour, pendrel::platform::PenStyle::DashDot},
      {CheckBox4, -3 * p / 4, kHalfWayColour, pendrel::platform::PenStyle::DashDot},
  };
  for (const Lines& l : lines) {
    if (!l.Box->isChecked()) continue;
    canvas.pen = {l.Colour, 1, l.Style, pendrel::platform::PenMode::Copy};
    for (double t : pendrel::CycleMoments(Cycle, l.Offset, View.Start, View.End)) {
      const int x = x_of(t);
      canvas.MoveTo(x, rect.Top);
      canvas.LineTo(x, rect.Bottom);
    }
  }
  canvas.pen = {kHalfWayColour, 1, pendrel::platform::PenStyle::Solid,
                pendrel::platform::PenMode::Copy};
  const int band_h = band.Bottom - band.Top;
  bool first = true;
  // The sine is drawn at every second pixel. Its value from -1 to 1 is scaled to the band, with 1
  // at the upper edge: in a band 100 high, a value of 0 lies 50 pixels above the lower edge.
  for (int x = rect.Left; x < rect.Right; x += 2) {
    const double s = pendrel::CycleSine(Cycle, MomentAtX(x));
    const int y = band.Bottom - static_cast<int>(std::lround((s + 1) / 2 * band_h));
    if (first)
      canvas.MoveTo(x, y);
    else
      canvas.LineTo(x, y);
    first = false;
  }
}

namespace pendrel {

// The conditions run in order: the event is made only after OK and only if a cycle exists, and a
// failed conversion also returns false. Without a main window the picker keeps its own font.
bool PickEasyCycle(TFindDynamic& table, std::int32_t, std::int32_t, TEventDef& event) {
  auto* window = new TWW_EdEv_PickCycle;
  if (TForm* main = platform::FindWindowByClass("TForm1")) window->setFont(main->font());
  window->Dynamic = &table;
  window->ShowWholeHistory();
  const bool ok = platform::ExecModal(*window) == platform::mrOk && window->Cycle.Exists() &&
                  MakePickedCycleEvent(window->Cycle, window->BarView(), window->View, event);
  // The window is freed once control is back in the event loop, so the result is read from it
  // before this point.
  window->deleteLater();
  return ok;
}

}  // namespace pendrel
