/*
 * Builds a row for each table element that has curve values, sums the rows by weight into one
 * series over the table's bars, and paints that series with the price chart and the elements.
 * Showing the window fills the rows and runs the first sum; later sums come from BitBtn1Click,
 * which reads the rows afresh and asks for a repaint. The range shown is held twice, as bars
 * First..Last and as moments FromMoment..ToMoment, and SetRange moves both together. Painting also
 * sets PlotRect, which the mouse handlers need to turn pixels into bars and moments.
 */
#include "shell/ui/strategy_sum_window.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollArea>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/ui/series_drawing.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/dialog_parts.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/form_parts.h"
#include "price/ui/price_chart.h"
#include "shell/lbc_profile.h"
#include "shell/ui/strategy_element_creation.h"

namespace platform = pendrel::platform;
using pendrel::Named;

namespace {

constexpr platform::TColor kRowColor = 0xA9FFFF;  // pale yellow
constexpr platform::TColor kSumColor = 255;       // red

QToolButton* RangeButton(QWidget* parent, const char* name, const char* text, const char* hint) {
  auto* b = Named(new QToolButton(parent), name);
  b->setText(text);
  b->setToolTip(hint);
  return b;
}

// A TColor keeps red in its low byte, then green, then blue: 0xA9FFFF becomes red 255, green 255,
// blue 169, and 255 becomes pure red.
QColor ToQColor(platform::TColor c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

}  // namespace

// ---- TElement -----------------------------------------------------------------

TElement::TElement(QWidget* scroll_box, pendrel::TStrategyElement& element, double weight)
    : Element(&element) {
  Panel = new QFrame(scroll_box);
  QPalette palette = Panel->palette();
  palette.setColor(QPalette::Window, ToQColor(kRowColor));
  Panel->setPalette(palette);
  Panel->setAutoFillBackground(true);
  Label = new QLabel(platform::ToQt(element.Name), Panel);
  Label->move(3, 3);
  QFont bold = Label->font();
  bold.setBold(true);
  Label->setFont(bold);
  // An element coloured like the row itself would be unreadable, so its name is written in black.
  const platform::TColor text = element.Color != kRowColor ? element.Color : platform::clBlack;
  Label->setStyleSheet(QString("color: %1").arg(ToQColor(text).name()));
  Switch = new QCheckBox(Panel);
  Switch->setGeometry(91, 2, 20, Switch->sizeHint().height());
  Switch->setChecked(true);
  Weight = new TNumInp(Panel);
  Weight->setFont(bold);
  Weight->SetDatatype(TNumDataType::dtDouble);
  Weight->SetNumericType(TNumericType::ntFixed);
  Weight->SetMin(-1e10);
  Weight->SetMax(1e10);
  Weight->SetDigits(10);
  Weight->SetDecimals(7);
  Weight->SetValue(weight);
  Weight->setGeometry(111, 2, 90, Weight->sizeHint().height());
  Panel->setFixedHeight(Weight->height() + 3);
  Label->setMaximumWidth(86);
}

// Deleting the panel deletes the label, switch and weight too, as its Qt children, and takes the
// row out of the scroll box's layout. Rows goes before the window's own child widgets do, so
// nothing is deleted twice.
TElement::~TElement() {
  delete Panel;
}

// ---- RUR_StratS ---------------------------------------------------------------

RUR_StratS::RUR_StratS(pendrel::TFindDynamic& table, QWidget* parent)
    : TQoraFontForm(parent), Table(&table), Sum(1, table.Positions()) {
  // Table is kept as a pointer, so it must outlive the window. Sum is made over bars
  // 1..Positions(), the numbering First and Last use as well.
  setObjectName("RUR_StratS");
  setWindowTitle("Sum");
  SpeedButton8 = RangeButton(this, "SpeedButton8", "[ ]", "Whole history");
  SpeedButton7 = RangeButton(this, "SpeedButton7", "< >", "Wider");
  SpeedButton9 = RangeButton(this, "SpeedButton9", "> <", "Narrower");
  SpeedButton10 = RangeButton(this, "SpeedButton10", ">>", "Later");
  SpeedButton11 = RangeButton(this, "SpeedButton11", "<<", "Earlier");
  CheckBox1 = Named(new QCheckBox("Draw Stock", this), "CheckBox1");
  CheckBox2 = Named(new QCheckBox("Strategy", this), "CheckBox2");
  CheckBox1->setChecked(true);
  CheckBox2->setChecked(true);
  Label1 = Named(new QLabel(this), "Label1");
  auto* tools = new QHBoxLayout();
  for (QWidget* w : {static_cast<QWidget*>(SpeedButton8), static_cast<QWidget*>(SpeedButton7),
                     static_cast<QWidget*>(SpeedButton9), static_cast<QWidget*>(SpeedButton10),
                     static_cast<QWidget*>(SpeedButton11), static_cast<QWidget*>(CheckBox1),
                     static_cast<QWidget*>(CheckBox2), static_cast<QWidget*>(Label1)})
    tools->addWidget(w);
  tools->addStretch();

  ScrollBox1 = Named(new QScrollArea(this), "ScrollBox1");
  ScrollBox1->setWidgetResizable(true);
  ScrollBox1->setFixedWidth(230);
  rows_host_ = new QWidget();
  rows_layout_ = new QVBoxLayout(rows_host_);
  rows_layout_->setContentsMargins(0, 0, 0, 0);
  rows_layout_->setSpacing(0);
  // The stretch stays the last item; FormShow inserts the rows before it, which packs them at the
  // top.
  rows_layout_->addStretch();
  ScrollBox1->setWidget(rows_host_);
  PaintBox1 = Named(new pendrel::TFlickerFreePaintBox(this), "PaintBox1");
  PaintBox1->Color = platform::clWhite;
  PaintBox1->setMouseTracking(true);
  PaintBox1->OnMouseDown = [this](auto*, const auto& m) { PaintBoxMouseDown(m.X, m.Y); };
  PaintBox1->OnMouseMove = [this](auto*, const auto& m) { PaintBoxMouseMove(m.X, m.Y); };
  PaintBox1->OnMouseUp = [this](auto*, const auto& m) { PaintBoxMouseUp(m.X, m.Y); };
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox*, platform::TCanvas& canvas) {
    PaintBox1Paint(canvas);
  };
  auto* middle = new QHBoxLayout();
  middle->addWidget(ScrollBox1);
  middle->addWidget(PaintBox1, 1);

  BitBtn1 = pendrel::NewNamedButton(this, "BitBtn1", "Try");
  BitBtn2 = pendrel::NewNamedButton(this, "BitBtn2", "OK");
  BitBtn3 = pendrel::NewNamedButton(this, "BitBtn3", "Cancel");
  auto* buttons = new QHBoxLayout();
  buttons->addWidget(BitBtn1);
  buttons->addStretch();
  buttons->addWidget(BitBtn2);
  buttons->addWidget(BitBtn3);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(tools);
  layout->addLayout(middle, 1);
  layout->addLayout(buttons);

  connect(SpeedButton8, &QToolButton::clicked, this, [this] { Step(pendrel::TRangeStep::Whole); });
  connect(SpeedButton7, &QToolButton::clicked, this, [this] { Step(pendrel::TRangeStep::Widen); });
  connect(SpeedButton9, &QToolButton::clicked, this, [this] { Step(pendrel::TRangeStep::Narrow); });
  connect(SpeedButton10, &QToolButton::clicked, this, [this] { Step(pendrel::TRangeStep::Later); });
  connect(SpeedButton11, &QToolButton::clicked, this,
          [this] { Step(pendrel::TRangeStep::Earlier); });
  connect(CheckBox1, &QCheckBox::toggled, PaintBox1, [this] { PaintBox1->update(); });
  connect(CheckBox2, &QCheckBox::toggled, PaintBox1, [this] { PaintBox1->update(); });
  connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
  connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
  connect(BitBtn3, &QPushButton::clicked, this,
          [this] { pendrel::FinishModal(*this, platform::mrCancel); });
  BitBtn3->setShortcut(QKeySequence(Qt::Key_Escape));
  resize(780, 480);
}

RUR_StratS::~RUR_StratS() = default;

// A spontaneous show comes from the window system, as after minimizing. Refilling then would throw
// away the weights typed and the range chosen.
void RUR_StratS::showEvent(QShowEvent* event) {
  TQoraFontForm::showEvent(event);
  if (!event->spontaneous()) FormShow();
}

void RUR_StratS::FormShow() {
  Rows.clear();
  std::vector<pendrel::TStrategyElement*> summed;
  for (std::int32_t s = 1; s <= pendrel::kStrategySlots; ++s)
    if (pendrel::TStrategyElement* e = pendrel::StrategyElement(s);
        e && pendrel::HasCurveValues(*e))
      summed.push_back(e);
  const double weight = summed.empty() ? 0 : 1.0 / static_cast<double>(summed.size());
  for (pendrel::TStrategyElement* e : summed) {
    auto row = std::make_unique<TElement>(rows_host_, *e, weight);
    rows_layout_->insertWidget(rows_layout_->count() - 1, row->Panel);
    // Time-scale rows are interpolated per bar, which is slower: they wait
    // for "Try".
    if (dynamic_cast<pendrel::TCurveElement*>(e) != nullptr) {
      // The raw pointer is good for as long as the connections: their senders are the row's own
      // controls, which are deleted with the row.
      TElement* r = row.get();
      connect(r->Switch, &QCheckBox::clicked, this, [this] { BitBtn1Click(); });
      connect(r->Weight, &QLineEdit::editingFinished, this, [this, r] {
        r->Weight->AcceptInput();
        BitBtn1Click();
      });
    }
    Rows.push_back(std::move(row));
  }
  First = 1;
  Last = Table->Positions();
  FromMoment = Table->FirstMoment();
  ToMoment = Table->LastMoment();
  DragStartX = -10000;
  BitBtn1Click();
}

// Switched-off rows are handed over too, with their flag. Since the rows are read as they stand, a
// change waiting in a time-scale row also counts once a curve row triggers this.
void RUR_StratS::BitBtn1Click() {
  std::vector<pendrel::TSumRow> rows;
  rows.reserve(Rows.size());
  for (const auto& r : Rows)
    rows.push_back({r->Element, r->Weight->Value(), r->Switch->isChecked()});
  pendrel::ComputeStrategySum(*Table, rows, Sum);
  PaintBox1->update();
}

void RUR_StratS::PaintBox1Paint(platform::TCanvas& canvas) {
  const int w = PaintBox1->width();
  const int h = PaintBox1->height();
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, w, h);
  pendrel::TTime_Set& history = Table->History();
  pendrel::ComputeFieldRangesInTime(history, true, FromMoment, ToMoment, 10000.0);
  // PlotRect is kept for the mouse handlers. In a box of 800 by 400 it spans x 80..800; the prices
  // get y 0..300, the time strip 300..400, and the value axis the 80 pixels at the left.
  PlotRect = {w * 10 / 100, 0, w, h};
  const int plot_h = PlotRect.Bottom - PlotRect.Top;
  const pendrel::TRect price{PlotRect.Left, PlotRect.Top, PlotRect.Right,
                             PlotRect.Top + plot_h * 75 / 100};
  const pendrel::TRect time_strip{PlotRect.Left, price.Bottom, PlotRect.Right, PlotRect.Bottom};
  const pendrel::TRect value_axis{0, price.Top, PlotRect.Left, price.Bottom};

  if (history.BarCount() > 0) {
    if (CheckBox1->isChecked()) {
      pendrel::TSlotColours normal{}, select{};
      std::copy(history.Slots.NormalColour.begin(), history.Slots.NormalColour.end(),
                normal.begin());
      std::copy(history.Slots.SelectColour.begin(), history.Slots.SelectColour.end(),
                select.begin());
      if (Table->ShowPriceBars)
        pendrel::DrawChartByTime(history, canvas, price, normal[pendrel::kClose],
                                 select[pendrel::kClose], FromMoment, ToMoment, 0,
                                 pendrel::kMissing);
      pendrel::TSlotSet fields = history.ShownSlots;
      // Slots from kSlotCount - 1 up are taken out of this local set; the history's ShownSlots
      // keeps them.
      for (int s = pendrel::kSlotCount - 1; s < 256; ++s) fields.reset(static_cast<std::size_t>(s));
      pendrel::DrawFieldsByTime(history, canvas, price, fields, normal, select, pendrel::kSlotLine,
                                FromMoment, ToMoment, 0, pendrel::kMissing);
    }
    if (history.ViewMin[pendrel::kClose] < history.ViewMax[pendrel::kClose]) {
      pendrel::TSlotSet close;
      close.set(pendrel::kClose);
      pendrel::DrawSlotValueAxis(history, canvas, value_axis, 0, close);
    }
    canvas.pen =
        platform::TPen{platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.MoveTo(PlotRect.Left, price.Bottom);
    canvas.LineTo(PlotRect.Right, price.Bottom);
    pendrel::DrawTimeScale(&history.TradeTime, canvas, time_strip, {}, nullptr,
                           pendrel::Program().StandardFontName, history.ExchangeZone,
                           history.StandardOffset, FromMoment, ToMoment);
  }
  // The elements are drawn whether or not their rows are switched on; the switch counts for the
  // sum alone.
  if (CheckBox2->isChecked())
    for (const auto& r : Rows) r->Element->DrawRange(canvas, price, First, Last, 0);

  // The sum gets its own scale from the values in view, not the price scale: values 2, 5 and 3
  // give low 2 and high 5. The limits start reversed so that the first value present replaces
  // both, and missing bars are skipped.
  double low = 1e22, high = -1e22;
  for (std::int32_t i = First; i <= Last; ++i)
    if (const double v = Sum.GetValue(i); !pendrel::IsMissing(v)) {
      low = std::min(low, v);
      high = std::max(high, v);
    }
  canvas.pen = platform::TPen{kSumColor, 3, platform::PenStyle::Solid, platform::PenMode::Copy};
  pendrel::DrawSeriesRangeConnected(Sum, canvas, price, First, Last, low, high);
  canvas.pen.width = 1;
  if (Profile != nullptr) Profile->DrawLbcMarker(canvas, price, FromMoment, ToMoment);
}

// Sets the bars first and derives the moments from them, so the two forms of the range agree. The
// bars must lie in 1..Positions() with First not after Last; repainting is left to the caller.
void RUR_StratS::SetRange(pendrel::TBarRange range) {
  First = range.First;
  Last = range.Last;
  FromMoment = Table->TimeOfBar(First);
  ToMoment = Table->TimeOfBar(Last);
}

void RUR_StratS::Step(pendrel::TRangeStep step) {
  SetRange(pendrel::StepBarRange({First, Last}, step, Table->Positions()));
  PaintBox1->update();
}

// The new element is made from Sum as last computed, so a time-scale weight changed since then is
// not in it. The factory gets its name from CreateStrategyElement.
void RUR_StratS::BitBtn2Click() {
  pendrel::CreateStrategyElement(font(), "Sum Curve", [this](const std::string& name) {
    return std::make_unique<pendrel::TCurveElement>(*Table, pendrel::kOwnScale, name, Sum);
  });
  pendrel::FinishModal(*this, platform::mrOk);
}

// ---- The mouse ------------------------------------------------------------------

std::int32_t RUR_StratS::BarAtX(int x) const {
  // PlotRect is empty until the first paint; First is returned then, which also avoids dividing by
  // zero.
  const int span = PlotRect.Right - PlotRect.Left;
  if (span <= 0) return First;
  // Linear between the plot's edges: with bars 101..201 over x 80..800, x 440 gives bar 151. A
  // drag may end outside the plot, where x 8 gives 91, so the result is held to the table's bars
  // and not to the range shown.
  const double bar = First + static_cast<double>(Last - First) * (x - PlotRect.Left) / span;
  return std::clamp(static_cast<std::int32_t>(std::nearbyint(bar)), 1, Table->Positions());
}

void RUR_StratS::PaintBoxMouseDown(int x, int y) {
  DragStartX = DragEndX = x;
  DragStartY = DragEndY = y;
  if (band_ == nullptr) band_ = new QRubberBand(QRubberBand::Rectangle, PaintBox1);
  band_->setGeometry(QRect(QPoint(x, y), QSize()));
  band_->show();
}

void RUR_StratS::PaintBoxMouseMove(int x, int y) {
  // The moment is interpolated in time, not by bar, to match the price chart, which is drawn by
  // time.
  const int span = PlotRect.Right - PlotRect.Left;
  if (span > 0) {
    const double moment = FromMoment + (ToMoment - FromMoment) * (x - PlotRect.Left) / span;
    std::string text;
    Table->History().TimeToText(0, false, moment, false, true, false, text);
    Label1->setText(platform::ToQt(text));
  }
  // -10000 means that no drag is under way. Past this test band_ is set, since PaintBoxMouseDown
  // makes it along with DragStartX.
  if (DragStartX == -10000) return;
  DragEndX = x;
  DragEndY = y;
  band_->setGeometry(QRect(QPoint(DragStartX, DragStartY), QPoint(x, y)).normalized());
}

void RUR_StratS::PaintBoxMouseUp(int x, int y) {
  if (DragStartX == -10000) return;
  DragEndX = x;
  DragEndY = y;
  if (band_ != nullptr) band_->hide();
  const std::int32_t a = BarAtX(DragStartX);
  const std::int32_t b = BarAtX(DragEndX);
  // The ends may come in either order, but a drag of fewer than two bars counts as a click and
  // leaves the range alone: 42 to 40 shows 40..42, while 40 to 41 is ignored.
  if (std::abs(b - a) >= 2) SetRange({std::min(a, b), std::max(a, b)});
  DragStartX = -10000;
  PaintBox1->update();
}
