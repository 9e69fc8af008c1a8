/*
 * Shows a set of harmonic curves against a target over a zoomable range of bars, and lets the user
 * choose which curves enter their sum. Fill copies the curves and lines in, resets the view and
 * computes the first sum; each later tick recomputes the sum through CheckListBox1ClickCheck and
 * repaints. Buttons and mouse drags change only View, the zero-based index range that painting and
 * hit testing share. Painting also stores PlotRect, which the mouse code needs to turn a pixel
 * into an index. The target's length defines the axis, so it limits the view, the sum and the drag
 * range.
 */
#include "models/spectrum/ui/harmonics_box_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "figures/editing/time_series_export.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/ui/named_controls.h"
#include "models/spectrum/ui/side_window_parts.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/form_parts.h"
#include "price/ui/price_chart.h"
#include "shell/lbc_profile.h"

using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

namespace {

constexpr TColor kGreen = 0x008000;
constexpr TColor kTeal = 0x808000;

using pendrel::NewNamedButton;

// A rectangle by per cent of `r` on a scale of 1..100 each way.
pendrel::TRect Part(const pendrel::TRect& r, int left, int top, int right, int bottom) {
  // 1 maps to the near edge and 100 to the far edge, hence the 99 steps. With Left 0 and a width
  // of 990, per cent 3 gives 990 * 2 / 99 = 20 and 97 gives 960. Multiplying before dividing keeps
  // the precision in integer arithmetic.
  const int w = r.Right - r.Left;
  const int h = r.Bottom - r.Top;
  return {r.Left + w * (left - 1) / 99, r.Top + h * (top - 1) / 99, r.Left + w * (right - 1) / 99,
          r.Top + h * (bottom - 1) / 99};
}

// The selected line red on light yellow, the others black on white; the
// text 7 pixels from the left, after a small teal-framed red marker.
class THarmonicLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // This replaces the base drawing completely, so the tick box has to be drawn here as well. In a
  // row 20 pixels high the box is 16 pixels wide and starts 7 from the left, which puts the text
  // at 7 + 16 + 4 = 27.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    painter->save();
    painter->fillRect(option.rect, selected ? QColor(255, 255, 192) : QColor(Qt::white));
    const QRect marker(option.rect.left() + 1, option.rect.center().y() - 2, 4, 4);
    painter->setPen(QColor(0, 128, 128));
    painter->setBrush(QColor(255, 0, 0));
    painter->drawRect(marker);
    const bool checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    const QRect box(option.rect.left() + 7, option.rect.top() + 2, option.rect.height() - 4,
                    option.rect.height() - 4);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(Qt::black);
    painter->drawRect(box);
    if (checked) painter->drawText(box, Qt::AlignCenter, "x");
    painter->setPen(selected ? QColor(255, 0, 0) : QColor(Qt::black));
    painter->drawText(option.rect.adjusted(7 + box.width() + 4, 0, 0, 0),
                      Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    painter->restore();
  }
};

}  // namespace

RUR_S29NN_Gr::RUR_S29NN_Gr(QWidget* parent) : TForm(parent) {
  setObjectName("RUR_S29NN_Gr");
  setWindowTitle("Harmonics Box");
  resize(820, 520);
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  // BuildToolbar creates Panel8, so it must run before the panel is added to the layout.
  BuildToolbar();
  left->addWidget(Panel8);
  PaintBox1 = pendrel::Named(new TSpectrumPaintBox(this), "PaintBox1");
  PaintBox1->setMinimumSize(420, 300);
  PaintBox1->OnPaint = [this](TCanvas& c, const pendrel::TRect& r) { PaintBox1Paint(c, r); };
  PaintBox1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseDown(b, x, y); };
  PaintBox1->OnMouseMove = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseMove(b, x, y); };
  PaintBox1->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseUp(b, x, y); };
  left->addWidget(PaintBox1, 1);
  layout->addLayout(left, 1);
  auto* side = new QWidget(this);
  side->setFixedWidth(220);
  // The side panel comes after PaintBox1 because its signals lead to Repaint, which uses the paint
  // box without a null check.
  BuildSidePanel(side);
  layout->addWidget(side);
}

RUR_S29NN_Gr::~RUR_S29NN_Gr() = default;

void RUR_S29NN_Gr::BuildToolbar() {
  Panel8 = pendrel::Named(new QWidget(this), "Panel8");
  auto* bar = new QHBoxLayout(Panel8);
  bar->setContentsMargins(0, 0, 0, 0);
  SpeedButton8 = NewNamedButton(Panel8, "SpeedButton8", "All");
  SpeedButton7 = NewNamedButton(Panel8, "SpeedButton7", "Wider");
  SpeedButton9 = NewNamedButton(Panel8, "SpeedButton9", "Narrower");
  SpeedButton11 = NewNamedButton(Panel8, "SpeedButton11", "Earlier");
  SpeedButton10 = NewNamedButton(Panel8, "SpeedButton10", "Later");
  BitBtn1 = NewNamedButton(Panel8, "BitBtn1", "Export...");
  for (QPushButton* b :
       {SpeedButton8, SpeedButton7, SpeedButton9, SpeedButton11, SpeedButton10, BitBtn1})
    bar->addWidget(b);
  bar->addStretch(1);
  connect(SpeedButton8, &QPushButton::clicked, this, &RUR_S29NN_Gr::SpeedButton8Click);
  // The numbers are the button codes StepHarmonicsView expects: 0 wider, 1 narrower, 2 later, 3
  // earlier. They do not follow the order of the buttons on the bar.
  connect(SpeedButton7, &QPushButton::clicked, this, [this] { StepView(0); });
  connect(SpeedButton9, &QPushButton::clicked, this, [this] { StepView(1); });
  connect(SpeedButton10, &QPushButton::clicked, this, [this] { StepView(2); });
  connect(SpeedButton11, &QPushButton::clicked, this, [this] { StepView(3); });
  connect(BitBtn1, &QPushButton::clicked, this, &RUR_S29NN_Gr::BitBtn1Click);
}

void RUR_S29NN_Gr::BuildSidePanel(QWidget* side) {
  auto* g = new QVBoxLayout(side);
  g->setContentsMargins(0, 0, 0, 0);
  CheckBox1 = pendrel::Named(new QCheckBox("Show Harmonics", side), "CheckBox1");
  CheckBox2 = pendrel::Named(new QCheckBox("Target Function", side), "CheckBox2");
  CheckBox3 = pendrel::Named(new QCheckBox("Price Chart", side), "CheckBox3");
  // The initial ticks are set before the signals are connected, so they cause no repaint during
  // construction.
  CheckBox1->setChecked(true);
  CheckBox2->setChecked(true);
  for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) {
    connect(c, &QCheckBox::toggled, this, [this] { Repaint(); });
    g->addWidget(c);
  }
  CheckListBox1 = pendrel::Named(new TCheckListBox(side), "CheckListBox1");
  CheckListBox1->setItemDelegate(new THarmonicLineDelegate(CheckListBox1));
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { CheckListBox1ClickCheck(); });
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { Repaint(); });
  g->addWidget(CheckListBox1, 1);
}

// The target must be stored before SpeedButton8Click runs, since IndexCount takes the axis length
// from it. Curves and colours are copied, but Dynamic and Profile are kept as plain pointers that
// this window does not own, so both objects must outlive their use here.
void RUR_S29NN_Gr::Fill(const pendrel::THarmonicsBoxContent& content) {
  Dynamic = content.Dynamic;
  Profile = content.Profile;
  setFont(content.Font);
  Target.Clear();
  for (double v : content.Target) Target.Add(v);
  Harmonics.clear();
  Colours = content.Colours;
  for (const std::vector<double>& curve : content.Harmonics) {
    auto list = std::make_unique<pendrel::TQoraDoubleList>();
    for (double v : curve) list->Add(v);
    Harmonics.push_back(std::move(list));
  }
  // Without the blocker, each added or ticked line would emit itemChanged and start a sum while
  // the list still has fewer rows than there are curves. The sum is therefore requested once,
  // explicitly, at the end.
  const QSignalBlocker quiet(CheckListBox1);
  CheckListBox1->clear();
  // Row k of the list controls curve k, so the lines must come in the same order as the harmonics.
  // Every line starts ticked, which makes the first sum cover all curves.
  for (const std::string& line : content.Lines) {
    CheckListBox1->AddItem(line);
    CheckListBox1->SetChecked(CheckListBox1->count() - 1, true);
  }
  SpeedButton8Click();
  CheckListBox1ClickCheck();
}

// Builds two parallel lists, curve and tick, and has them summed over the target's length into
// HarmonicSum. LinkedView is a QPointer, so it reads as null once that widget has been destroyed.
void RUR_S29NN_Gr::CheckListBox1ClickCheck() {
  std::vector<const pendrel::TQoraDoubleList*> curves;
  std::vector<bool> ticked;
  for (std::size_t k = 0; k < Harmonics.size(); ++k) {
    curves.push_back(Harmonics[k].get());
    ticked.push_back(CheckListBox1->Checked(static_cast<int>(k)));
  }
  pendrel::SumTickedHarmonics(curves, ticked, Target.Count(), HarmonicSum);
  if (LinkedView != nullptr) LinkedView->update();
  Repaint();
}

// Each show event returns to the full range, so a zoom does not survive hiding and showing the
// window.
void RUR_S29NN_Gr::showEvent(QShowEvent* event) {
  TForm::showEvent(event);
  SpeedButton8Click();
}

// While CanClose is false the close request is ignored and the window stays open.
void RUR_S29NN_Gr::closeEvent(QCloseEvent* event) {
  if (!CanClose) {
    event->ignore();
    return;
  }
  TForm::closeEvent(event);
}

void RUR_S29NN_Gr::Repaint() {
  PaintBox1->Invalidate();
  PaintBox1->update();
}

void RUR_S29NN_Gr::SpeedButton8Click() {
  // 500 target points give {0, 499}. An empty target gives {0, -1}, which PaintBox1Paint
  // recognises as nothing to draw.
  View = {0, IndexCount() - 1};
  Repaint();
}

void RUR_S29NN_Gr::StepView(int button) {
  // An empty result means the step is not possible; the view then stays as it is and nothing is
  // repainted.
  if (const auto next = pendrel::StepHarmonicsView(View, IndexCount(), button)) {
    View = *next;
    Repaint();
  }
}

double RUR_S29NN_Gr::ViewStartTime() const {
  // View counts from 0 while the table counts bars from 1, hence the + 1. Without a table the time
  // is 0.
  return Dynamic != nullptr ? Dynamic->TimeOfBar(View.First + 1) : 0;
}

double RUR_S29NN_Gr::ViewEndTime() const {
  return Dynamic != nullptr ? Dynamic->TimeOfBar(View.Last + 1) : 0;
}

// Later layers cover earlier ones: harmonics, target, price chart, sum, then the time axis and the
// learning border marker. With "Show Harmonics" ticked the plot splits into an upper band for the
// single curves and a lower one for the rest; otherwise the lower layers get the whole plot.
void RUR_S29NN_Gr::PaintBox1Paint(TCanvas& canvas, const pendrel::TRect& rect) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  // Stored before the early return, because IndexAtX depends on it. The strip from 75 to 100 per
  // cent is left for the time axis.
  PlotRect = Part(rect, 3, 3, 97, 75);
  if (View.Last < View.First || IndexCount() == 0) return;
  const bool bands = CheckBox1->isChecked();
  const pendrel::TRect upper = bands ? Part(PlotRect, 1, 1, 100, 48) : PlotRect;
  const pendrel::TRect lower = bands ? Part(PlotRect, 1, 52, 100, 100) : PlotRect;
  const std::int32_t first = View.First;
  const std::int32_t last = View.Last;

  if (bands) {
    std::vector<const pendrel::TQoraDoubleList*> ticked;
    // A curve takes part only if it reaches the last visible index, since the whole range
    // first..last is read from it. The drawing loop below repeats the same test, so scale and
    // drawn curves agree.
    for (std::size_t k = 0; k < Harmonics.size(); ++k)
      if (CheckListBox1->Checked(static_cast<int>(k)) && Harmonics[k]->Count() > last)
        ticked.push_back(Harmonics[k].get());
    // The range starts inverted to mean "no values yet". The high > low test below rejects that
    // state and also a flat range, whose zero span could not be divided by.
    double low = 1e23;
    double high = -1e23;
    pendrel::MinMaxOfLists(ticked, first, last, low, high);
    const int selected = CheckListBox1->currentRow();
    if (high > low) {
      for (std::size_t k = 0; k < Harmonics.size(); ++k) {
        if (!CheckListBox1->Checked(static_cast<int>(k)) || Harmonics[k]->Count() <= last) continue;
        // A curve without a colour of its own is drawn black, and the current list row gets a 3
        // pixel line. All curves share one scale, so their amplitudes can be compared.
        canvas.pen = {k < Colours.size() ? Colours[k] : pendrel::platform::clBlack,
                      static_cast<int>(k) == selected ? 3 : 1, pendrel::platform::PenStyle::Solid,
                      pendrel::platform::PenMode::Copy};
        Harmonics[k]->DrawCurveRangeInScale(canvas, upper, first, last, low, high);
      }
      // The dotted zero line appears only when zero lies strictly inside the range. With low -2,
      // high 6 and a band 400 pixels high it stands 2 / 8 * 400 = 100 pixels above the bottom.
      if (low < 0 && high > 0) {
        const int y =
            upper.Bottom -
            static_cast<int>(std::lround(-low / (high - low) * (upper.Bottom - upper.Top)));
        canvas.pen = {pendrel::platform::clGray, 1, pendrel::platform::PenStyle::Dot,
                      pendrel::platform::PenMode::Copy};
        canvas.MoveTo(upper.Left, y);
        canvas.LineTo(upper.Right, y);
      }
    }
  }
  if (CheckBox2->isChecked() && Target.Count() > last) {
    canvas.pen = {pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Solid,
                  pendrel::platform::PenMode::Copy};
    Target.DrawCurveRangeExcept(canvas, lower, first, last, pendrel::kMissing);
  }
  if (CheckBox3->isChecked() && Dynamic != nullptr && Dynamic->History().BarCount() > 0) {
    pendrel::TTime_Set& history = Dynamic->History();
    // The field ranges are computed for the visible time span before the chart is drawn over that
    // same span.
    pendrel::ComputeFieldRangesInTime(history, false, ViewStartTime(), ViewEndTime(),
                                      pendrel::kMissing);
    pendrel::DrawChartByTime(history, canvas, lower, kGreen, kTeal, ViewStartTime(), ViewEndTime(),
                             0, history.LastBarTime);
  }
  // The sum does not depend on any of the three check boxes, and its red line is drawn over the
  // target and the prices.
  if (HarmonicSum.Count() > last) {
    canvas.pen = {pendrel::platform::clRed, 2, pendrel::platform::PenStyle::Solid,
                  pendrel::platform::PenMode::Copy};
    HarmonicSum.DrawCurveRange(canvas, lower, first, last);
  }
  if (Dynamic != nullptr) {
    pendrel::DrawTimeAxis(*Dynamic, canvas, Part(rect, 3, 75, 97, 100), ViewStartTime(),
                          ViewEndTime());
    if (Profile != nullptr)
      Profile->DrawLbcMarker(canvas, PlotRect, ViewStartTime(), ViewEndTime());
  }
}

// Interpolates linearly across the view. With PlotRect.Left 20, width 940 and view 100..200, x =
// 490 gives 100 + 470 / 940 * 100 = 150. An x outside the plot extrapolates past the visible
// range, so a drag can reach hidden bars. The minimum width of 1 covers the time before the first
// paint, and the inner max keeps the clamp bounds in order when the target is empty.
std::int32_t RUR_S29NN_Gr::IndexAtX(int x) const {
  const int width = std::max(PlotRect.Right - PlotRect.Left, 1);
  const double at =
      View.First + static_cast<double>(x - PlotRect.Left) / width * (View.Last - View.First);
  return std::clamp(static_cast<std::int32_t>(std::nearbyint(at)), 0,
                    std::max(IndexCount() - 1, 0));
}

void RUR_S29NN_Gr::DrawBand() {
  pendrel::DrawDragBand(*PaintBox1, DragX0, DragY0, DragX1, DragY1);
}

// Any mouse button starts a drag. DragX0 alone tells whether one is running; the y values serve
// only to draw the band.
void RUR_S29NN_Gr::PaintBox1MouseDown(Qt::MouseButton, int x, int y) {
  DragX0 = DragX1 = x;
  DragY0 = DragY1 = y;
}

void RUR_S29NN_Gr::PaintBox1MouseMove(Qt::MouseButton, int x, int y) {
  if (DragX0 == kNoDrag) return;
  // The first call uses the old corner and the second the new one, so the fields must change
  // between the two calls.
  DrawBand();
  DragX1 = x;
  DragY1 = y;
  DrawBand();
}

void RUR_S29NN_Gr::PaintBox1MouseUp(Qt::MouseButton, int x, int) {
  if (DragX0 == kNoDrag) return;
  // Both ends are converted while the old View and DragX0 are still in place, because IndexAtX
  // reads the view. If the drag yields no range the view is kept, and the repaint still runs.
  const auto next = pendrel::DragHarmonicsView(IndexAtX(DragX0), IndexAtX(x), IndexCount());
  DragX0 = DragX1 = kNoDrag;
  DragY0 = DragY1 = -9999;
  if (next) View = *next;
  Repaint();
}

void RUR_S29NN_Gr::BitBtn1Click() {
  if (Dynamic == nullptr) return;
  pendrel::TTimeSeriesExport series;
  series.caption = "Save ...";
  series.zone = &Dynamic->History().ViewTimeZone();
  // Exports the whole sum, not just the visible part. Missing values are left out rather than
  // written, so the series can have gaps, and index i takes the time of bar i + 1.
  for (std::int32_t i = 0; i < HarmonicSum.Count(); ++i) {
    const double v = HarmonicSum.Get(i);
    if (pendrel::IsMissing(v)) continue;
    series.pairs.emplace_back(Dynamic->TimeOfBar(i + 1), v);
  }
  pendrel::ShowSaveTimeSeries(std::move(series));
}

namespace pendrel {

RUR_S29NN_Gr* HarmonicsBox() {
  // The window has no parent. If it is destroyed, the QPointer turns null and the next call
  // creates a fresh one.
  static QPointer<RUR_S29NN_Gr> window;
  if (window == nullptr) window = new RUR_S29NN_Gr;
  return window;
}

void InstallHarmonicsBoxWindow() {
  // Fill runs before show so that the show event finds the new target when it resets the view. The
  // raise brings a window that is already open to the front.
  HarmonicsBoxWindow() = [](const THarmonicsBoxContent& content) {
    RUR_S29NN_Gr* box = HarmonicsBox();
    box->Fill(content);
    box->show();
    box->raise();
  };
}

}  // namespace pendrel
