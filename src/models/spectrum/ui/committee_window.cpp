/*
 * Draws normalised periodograms as coloured curves over one shared period axis and lets the user
 * zoom, delete curves and mark period bands. AddComponent puts a curve into Components and a
 * ticked row into CheckListBox1; the two are matched by index alone, so a change to one needs the
 * same change to the other. Painting also reads Axis, MarkedPeriods and CommitteeIntervals, and
 * stores PlotRect, through which the mouse handlers turn pixels back into periods. A press, moves
 * and a release form one drag, which ends in a new view or a new interval.
 */
#include "models/spectrum/ui/committee_window.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "models/spectrum/ui/side_window_parts.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "platform/check_list_box.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/ui/form_parts.h"

using pendrel::platform::TCanvas;
using pendrel::platform::TColor;

namespace {

constexpr TColor kIntervalColour = 0x00FFFF;  // yellow
constexpr TColor kMarkColour = 0x800080;      // purple
constexpr TColor kOwnMarkColour = 0x808000;   // teal

// TColor keeps red in the lowest byte, then green, then blue, so 0x00FFFF splits into red 255,
// green 255 and blue 0, which is yellow.
QColor ToQColor(TColor c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                static_cast<int>((c >> 16) & 0xFF));
}

QPushButton* Button(QWidget* parent, const char* name, const char* text, const char* hint = "") {
  auto* b = pendrel::Named(new QPushButton(text, parent), name);
  b->setToolTip(hint);
  return b;
}

// The curve area and the axis strip of a committee drawing.
pendrel::TRect CurveArea(const pendrel::TRect& r) {
  // Integer percentages of the rectangle: 400 by 300 pixels from the origin give 20 to 380 across
  // and 15 to 225 down, and the deeper lower margin holds ticks and labels. DrawCommittee and
  // DrawMarks both come through here, so curves and marks line up when given the same rectangle.
  const int w = r.Right - r.Left;
  const int h = r.Bottom - r.Top;
  return {r.Left + w * 5 / 100, r.Top + h * 5 / 100, r.Left + w * 95 / 100, r.Top + h * 75 / 100};
}

// Each line's text in its component's colour, 5 pixels from the left.
class TComponentLineDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    const QString text = plain.text;
    plain.text.clear();
    QStyledItemDelegate::paint(painter, plain, index);
    painter->save();
    // The row number picks the colour, as the component index does in DrawCommittee, so text and
    // curve match only while the list and Components keep the same order.
    painter->setPen(ToQColor(pendrel::CommitteeColour(index.row())));
    const QRect r = plain.rect.adjusted(5, 0, 0, 0);
    const int check = plain.features & QStyleOptionViewItem::HasCheckIndicator ? 20 : 0;
    painter->drawText(r.adjusted(check, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    painter->restore();
  }
};

}  // namespace

TWSp_Committee::TWSp_Committee(QWidget* parent) : TQoraFontForm(parent) {
  setObjectName("WSp_Committee");
  setWindowTitle("Spectrum Committee");
  resize(760, 460);
  auto* layout = new QHBoxLayout(this);
  auto* side = new QWidget(this);
  side->setFixedWidth(220);
  // BuildSpectrumGroup adds its group through side->layout(), so this layout has to exist before
  // that call.
  auto* side_layout = new QVBoxLayout(side);
  side_layout->setContentsMargins(0, 0, 0, 0);
  BuildSpectrumGroup(side);
  layout->addWidget(side);
  auto* right = new QVBoxLayout;
  BuildToolbar();
  right->addWidget(Panel5);
  PaintBox1 = pendrel::Named(new TSpectrumPaintBox(this), "PaintBox1");
  PaintBox1->setMinimumSize(400, 300);
  PaintBox1->setCursor(Qt::CrossCursor);
  PaintBox1->OnPaint = [this](TCanvas& c, const pendrel::TRect& r) {
    if (Components.empty())
      DrawEmptyHint(c, r);
    else
      DrawCommittee(c, r, true);
  };
  PaintBox1->OnMouseDown = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseDown(b, x, y); };
  PaintBox1->OnMouseMove = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseMove(b, x, y); };
  PaintBox1->OnMouseUp = [this](Qt::MouseButton b, int x, int y) { PaintBox1MouseUp(b, x, y); };
  right->addWidget(PaintBox1, 1);
  layout->addLayout(right, 1);
}

TWSp_Committee::~TWSp_Committee() = default;

void TWSp_Committee::BuildSpectrumGroup(QWidget* side) {
  GroupBox1 = pendrel::Named(new QGroupBox("Spectrum", side), "GroupBox1");
  auto* g = new QVBoxLayout(GroupBox1);
  CheckListBox1 = pendrel::Named(new TCheckListBox(GroupBox1), "CheckListBox1");
  CheckListBox1->setItemDelegate(new TComponentLineDelegate(CheckListBox1));
  g->addWidget(CheckListBox1, 1);
  auto* row = new QHBoxLayout;
  SpeedButton1 = Button(GroupBox1, "SpeedButton1", "Delete", "Delete Spectrum Component");
  SpeedButton2 = Button(GroupBox1, "SpeedButton2", "Clear", "Clear");
  row->addWidget(SpeedButton1);
  row->addWidget(SpeedButton2);
  g->addLayout(row);
  auto* width = new QHBoxLayout;
  Label1 = pendrel::Named(new QLabel("Width", GroupBox1), "Label1");
  SpinEdit1 = pendrel::NamedSpin(GroupBox1, "SpinEdit1", 1, 7, 2);
  width->addWidget(Label1);
  width->addWidget(SpinEdit1);
  g->addLayout(width);
  Panel3 = pendrel::Named(new QLabel(GroupBox1), "Panel3");
  Panel3->setFrameShape(QFrame::Panel);
  g->addWidget(Panel3);
  side->layout()->addWidget(GroupBox1);

  // Connected last, when the controls hold their start values: the handlers below that call
  // Repaint need PaintBox1, which the constructor makes only after this method returns.
  connect(SpeedButton1, &QPushButton::clicked, this, &TWSp_Committee::SpeedButton1Click);
  connect(SpeedButton2, &QPushButton::clicked, this, &TWSp_Committee::SpeedButton2Click);
  connect(SpinEdit1, &QSpinBox::valueChanged, this, [this] { Repaint(); });
  connect(CheckListBox1, &QListWidget::itemChanged, this, [this] { Repaint(); });
  connect(CheckListBox1, &QListWidget::currentRowChanged, this, [this] { Repaint(); });
}

void TWSp_Committee::BuildToolbar() {
  Panel5 = pendrel::Named(new QWidget(this), "Panel5");
  auto* bar = new QHBoxLayout(Panel5);
  bar->setContentsMargins(0, 0, 0, 0);
  SpeedButton8 = Button(Panel5, "SpeedButton8", "All", "Whole range");
  SpeedButton3 =
      Button(Panel5, "SpeedButton3", "Interval", "Cursor Action - Extract Nearest Strongest Cycle");
  SpeedButton6 = Button(Panel5, "SpeedButton6", "Magnify", "Cursor Action - Magnify Mode");
  // One cursor mode is on at a time, Magnify at first. Neither button has a click handler:
  // PaintBox1MouseUp asks SpeedButton6 for its state when a drag ends.
  auto* modes = new QButtonGroup(Panel5);
  for (QPushButton* b : {SpeedButton3, SpeedButton6}) {
    b->setCheckable(true);
    modes->addButton(b);
  }
  modes->setExclusive(true);
  SpeedButton6->setChecked(true);
  SpeedButton4 = Button(Panel5, "SpeedButton4", "Clear Intervals", "Clear Intervals");
  SpeedButton7 = Button(Panel5, "SpeedButton7", "Wider", "Wider");
  SpeedButton9 = Button(Panel5, "SpeedButton9", "Narrower", "Narrower");
  SpeedButton10 = Button(Panel5, "SpeedButton10", "Longer", "Longer periods");
  SpeedButton11 = Button(Panel5, "SpeedButton11", "Shorter", "Shorter periods");
  for (QPushButton* b : {SpeedButton8, SpeedButton3, SpeedButton6, SpeedButton4, SpeedButton7,
                         SpeedButton9, SpeedButton10, SpeedButton11})
    bar->addWidget(b);
  bar->addStretch(1);
  connect(SpeedButton8, &QPushButton::clicked, this, &TWSp_Committee::SpeedButton8Click);
  connect(SpeedButton4, &QPushButton::clicked, this, &TWSp_Committee::SpeedButton4Click);
  // The fraction sets the size of the step; the two signs choose between changing the width of the
  // view and moving it, and in which direction.
  connect(SpeedButton7, &QPushButton::clicked, this, [this] { StepView(0.05, 1, 0); });
  connect(SpeedButton9, &QPushButton::clicked, this, [this] { StepView(0.05, -1, 0); });
  connect(SpeedButton10, &QPushButton::clicked, this, [this] { StepView(0.07, 0, 1); });
  connect(SpeedButton11, &QPushButton::clicked, this, [this] { StepView(0.07, 0, -1); });
}

void TWSp_Committee::Repaint() {
  PaintBox1->Invalidate();
  PaintBox1->update();
}

void TWSp_Committee::AddComponent(const pendrel::TQoraDoubleAndDoubleList& pairs,
                                  const std::string& name) {
  auto copy = pendrel::TQoraDoubleAndDoubleList::CreateCopy(pairs);
  pendrel::NormaliseCommitteeComponent(*copy);
  Components.push_back(std::move(copy));
  // The range is rebuilt from all components held, starting from bounds that any ordinary period
  // replaces. Components spanning 10 to 300 and 5 to 120 days give PeriodMin 5 and PeriodMax 300.
  Axis.PeriodMin = 1e36;
  Axis.PeriodMax = -1e36;
  for (const auto& c : Components)
    for (std::int32_t i = 0; i < c->Count(); ++i) {
      Axis.PeriodMin = std::min(Axis.PeriodMin, c->Get(i).X);
      Axis.PeriodMax = std::max(Axis.PeriodMax, c->Get(i).X);
    }
  CheckListBox1->AddItem(name);
  CheckListBox1->SetChecked(CheckListBox1->count() - 1, true);
  // Comes last because the whole range shown must be the new one; an earlier zoom is dropped.
  SpeedButton8Click();
}

std::vector<double> TWSp_Committee::StrongestPeriods(int count) const {
  std::vector<const pendrel::TQoraDoubleAndDoubleList*> ticked;
  for (std::size_t k = 0; k < Components.size(); ++k)
    if (CheckListBox1->Checked(static_cast<int>(k))) ticked.push_back(Components[k].get());
  return pendrel::CommitteePeaks(ticked, count);
}

void TWSp_Committee::DrawEmptyHint(TCanvas& canvas, const pendrel::TRect& rect) {
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  canvas.font.color = pendrel::platform::clGray;
  const int line = canvas.TextHeight("Hg") + 4;
  const int middle = (rect.Top + rect.Bottom) / 2;
  const std::string lines[] = {
      "No spectrum components yet.",
      pendrel::platform::Cp1251(u8"In the spectrum analyzer (\"Анализатор циклов\") press \"SC\","),
      "then \"Add\" for its periodogram or \"Many\" for a run of learning borders."};
  for (int i = 0; i < 3; ++i) {
    const int top = middle + (i - 1) * line - line / 2;
    pendrel::DrawTextAligned(canvas, pendrel::TRect{rect.Left, top, rect.Right, top + line},
                             lines[i], 0);
  }
  canvas.font.color = pendrel::platform::clBlack;
}

void TWSp_Committee::DrawCommittee(TCanvas& canvas, const pendrel::TRect& rect, bool keep_rect) {
  if (!Axis.HasRange()) return;
  // The white fill wipes the whole rectangle, so DrawMarks has to run after this method. From here
  // on later steps cover earlier ones: bands, curves, axis, then marked periods.
  canvas.brush = {pendrel::platform::clWhite, pendrel::platform::BrushStyle::Solid};
  canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  const pendrel::TRect area = CurveArea(rect);
  // Drawing into another canvas needs false here; otherwise its rectangle would replace the one
  // the mouse handlers measure against and shift the periods they read.
  if (keep_rect) PlotRect = area;
  const auto x_of = [&](double period) { return Axis.XOfPeriod(area.Left, area.Right, period); };

  const pendrel::TQoraDoubleAndDoubleList& intervals = pendrel::CommitteeIntervals();
  canvas.brush = {kIntervalColour, pendrel::platform::BrushStyle::Solid};
  for (std::int32_t i = 0; i < intervals.Count(); ++i) {
    const pendrel::TDoubleAndDouble& band = intervals.Get(i);
    // A band partly in view is cut at the area's edge. One wholly to one side has both ends
    // clamped to the same edge, so x2 equals x1 and nothing is filled.
    const int x1 = std::clamp(x_of(band.X), area.Left, area.Right);
    const int x2 = std::clamp(x_of(band.Y), area.Left, area.Right);
    if (x2 > x1) canvas.FillRect(x1, area.Top, x2, area.Bottom);
  }

  const auto shown = [&](double period) {
    return period >= Axis.ViewMin && period <= Axis.ViewMax;
  };
  // First pass: one value range over all ticked components, limited to the visible periods, so the
  // curves share a scale and zooming in stretches the visible part to full height.
  double low = 1e300;
  double high = -1e300;
  for (std::size_t k = 0; k < Components.size(); ++k) {
    if (!CheckListBox1->Checked(static_cast<int>(k))) continue;
    const auto& c = *Components[k];
    for (std::int32_t i = 0; i < c.Count(); ++i) {
      const pendrel::TDoubleAndDouble& p = c.Get(i);
      if (!shown(p.X) || pendrel::IsMissing(p.Y)) continue;
      low = std::min(low, p.Y);
      high = std::max(high, p.Y);
    }
  }
  const int height = area.Bottom - area.Top;
  const auto y_of = [&](double v) {
    // With no spread, as for a flat curve or a single point, the division would be by zero, so the
    // value goes to half height. Otherwise low 0.5 and high 2.5 on a height of 210 put 1.0 at 0.25
    // * 210 = 52.5, rounded to 53 pixels above the bottom.
    if (!(high > low)) return area.Top + height / 2;
    return area.Bottom - static_cast<int>(std::lround((v - low) / (high - low) * height));
  };
  const int selected = CheckListBox1->currentRow();
  for (std::size_t k = 0; k < Components.size(); ++k) {
    if (!CheckListBox1->Checked(static_cast<int>(k))) continue;
    const int width = SpinEdit1->value() + (static_cast<int>(k) == selected ? 1 : 0);
    canvas.pen = {pendrel::CommitteeColour(static_cast<std::int32_t>(k)), width,
                  pendrel::platform::PenStyle::Solid, pendrel::platform::PenMode::Copy};
    std::vector<QPoint> line;
    const auto& c = *Components[k];
    for (std::int32_t i = 0; i < c.Count(); ++i) {
      const pendrel::TDoubleAndDouble& p = c.Get(i);
      // The same test as in the first pass, so each point drawn was counted in low and high. A
      // skipped missing value leaves no gap: the polyline joins its neighbours.
      if (!shown(p.X) || pendrel::IsMissing(p.Y)) continue;
      line.emplace_back(x_of(p.X), y_of(p.Y));
    }
    if (line.size() == 1) {
      // A single point (a range of one period) as a short dash.
      canvas.MoveTo(line[0].x() - width, line[0].y());
      canvas.LineTo(line[0].x() + width + 1, line[0].y());
    } else if (!line.empty()) {
      canvas.Polyline(line);
    }
  }

  // The period axis: ticks at the ends and in between, in days.
  canvas.pen = {pendrel::platform::clBlack, 1, pendrel::platform::PenStyle::Solid,
                pendrel::platform::PenMode::Copy};
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  canvas.MoveTo(area.Left, area.Bottom);
  canvas.LineTo(area.Right, area.Bottom);
  canvas.font.color = pendrel::platform::clBlack;
  constexpr int kTicks = 6;
  for (int t = 0; t <= kTicks; ++t) {
    // Multiplying before dividing puts the last tick exactly on area.Right. An area from 20 to 380
    // gets a tick every 60 pixels: 20, 80, 140 and so on up to 380.
    const int x = area.Left + (area.Right - area.Left) * t / kTicks;
    const double period = Axis.PeriodOfX(area.Left, area.Right, x);
    canvas.MoveTo(x, area.Bottom);
    canvas.LineTo(x, area.Bottom + 4);
    std::string text = pendrel::PeriodToStr(0, period);
    // Leading blanks would push the centred label off its tick. A text of blanks alone becomes
    // empty, since npos makes erase remove everything.
    text.erase(0, text.find_first_not_of(' '));
    canvas.TextOut(x - canvas.TextWidth(text) / 2, area.Bottom + 6, text);
  }
  canvas.pen = {kMarkColour, 1, pendrel::platform::PenStyle::Solid,
                pendrel::platform::PenMode::Copy};
  for (std::int32_t i = 0; i < MarkedPeriods.Count(); ++i) {
    const double period = MarkedPeriods.Get(i);
    if (!shown(period)) continue;
    const int x = x_of(period);
    canvas.MoveTo(x, area.Top);
    canvas.LineTo(x, area.Bottom);
  }
}

void TWSp_Committee::DrawMarks(TCanvas& canvas, const pendrel::TRect& rect,
                               const pendrel::TQoraDoubleList& periods) const {
  if (!Axis.HasRange()) return;
  const pendrel::TRect area = CurveArea(rect);
  canvas.pen = {kOwnMarkColour, 1, pendrel::platform::PenStyle::Solid,
                pendrel::platform::PenMode::Copy};
  for (std::int32_t i = 0; i < periods.Count(); ++i) {
    const double period = periods.Get(i);
    if (period < Axis.PeriodMin || period > Axis.PeriodMax) continue;
    const int x = Axis.XOfPeriod(area.Left, area.Right, period);
    canvas.MoveTo(x, area.Top);
    canvas.LineTo(x, area.Bottom);
  }
}

void TWSp_Committee::SpeedButton8Click() {
  Axis.ShowAll();
  Repaint();
}

void TWSp_Committee::SpeedButton1Click() {
  const int k = CheckListBox1->currentRow();
  if (k < 0 || k >= static_cast<int>(Components.size())) return;
  // The component goes before its row, so the list still has a row for each component left. Later
  // components move up one index and take the colour of their new place.
  Components.erase(Components.begin() + k);
  delete CheckListBox1->takeItem(k);
  Repaint();
}

void TWSp_Committee::SpeedButton2Click() {
  // Components go first, as in a single deletion. The marked periods are dropped too, while the
  // marked intervals stay until SpeedButton4Click.
  Components.clear();
  CheckListBox1->clear();
  MarkedPeriods.Clear();
  Repaint();
}

void TWSp_Committee::SpeedButton4Click() {
  pendrel::CommitteeIntervals().Clear();
  Repaint();
}

void TWSp_Committee::StepView(double fraction, int widen, int shift) {
  if (Axis.Step(fraction, widen, shift)) Repaint();
}

void TWSp_Committee::DrawBand() {
  pendrel::DrawDragBand(*PaintBox1, DragX0, DragY0, DragX1, DragY1);
}

void TWSp_Committee::PaintBox1MouseDown(Qt::MouseButton button, int x, int y) {
  // Without a range a pixel has no period, so no drag starts and DragX0 stays kNoDrag, which the
  // other two handlers test.
  if (!Axis.HasRange()) return;
  DragX0 = DragX1 = x;
  DragY0 = DragY1 = y;
  DragButton = button;
}

void TWSp_Committee::PaintBox1MouseMove(Qt::MouseButton, int x, int y) {
  if (!Axis.HasRange()) return;
  std::string text = pendrel::PeriodToStr(0, Axis.PeriodOfX(PlotRect.Left, PlotRect.Right, x));
  text.erase(0, text.find_first_not_of(' '));
  Panel3->setText(pendrel::platform::ToQt(text));
  if (DragX0 == kNoDrag) return;
  // The band is drawn once with the old corner and once with the new one, so the coordinates have
  // to change between the two calls.
  DrawBand();
  DragX1 = x;
  DragY1 = y;
  DrawBand();
}

void TWSp_Committee::PaintBox1MouseUp(Qt::MouseButton, int x, int) {
  if (DragX0 == kNoDrag) return;
  const double p1 = Axis.PeriodOfX(PlotRect.Left, PlotRect.Right, DragX0);
  const double p2 = Axis.PeriodOfX(PlotRect.Left, PlotRect.Right, x);
  // Sorted, so the direction of the drag does not matter: from 80 back to 20 days still gives 20
  // to 80.
  const double low = std::min(p1, p2);
  const double high = std::max(p1, p2);
  if (x != DragX0) {
    // Only a left drag in Magnify mode zooms. Any other button, or Interval mode, adds the range
    // to CommitteeIntervals. The button is the one stored at the press, not the one passed with
    // the release.
    if (SpeedButton6->isChecked() && DragButton == Qt::LeftButton) {
      Axis.ViewMin = low;
      Axis.ViewMax = high;
    } else {
      pendrel::CommitteeIntervals().Add(low, high, 0);
    }
  }
  DragX0 = DragY0 = DragX1 = DragY1 = kNoDrag;
  DragButton = Qt::NoButton;
  Repaint();
}

namespace pendrel {

TWSp_Committee* SpectrumCommittee() {
  // The cast yields null for a null pointer or a window of another class, so callers must test the
  // result.
  return qobject_cast<TWSp_Committee*>(platform::FindWindowByClass("TWSp_Committee"));
}

}  // namespace pendrel
