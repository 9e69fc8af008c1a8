// The workspace frame's diagrams: the results panel with the overview
// diagram (M1, the main chart's whole width) and the view diagram (M2, the
// model picture over the view range), the mouse on both (cursor, LBC, zoom
// by dragging, the chart moment), the view buttons, the correlation
// diagram of the stop page, the owner-drawn outputs list and the effective
// orbs.
#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/drawing/gradient_bars.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/cursor_lines.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/signals/signal_marks.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/workspace_signals.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/chart/trade_marks.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"
#include "price/ui/time_marks.h"
#include "shell/lbc_profile.h"
#include "shell/main_chart_cursor.h"
#include "shell/ui/model_window.h"

using pendrel::TRect;
using pendrel::platform::TCanvas;
using pendrel::platform::ToQt;
namespace platform = pendrel::platform;

namespace {

// Notifications of the diagrams.
constexpr int kCursorMomentMessage = 1351;
// The first argument of kModelWindowMessage when the LBC was set from a diagram, either through
// the popup menu or by releasing the mouse with the LBC button down.
constexpr int kLbcFromDiagram = 1001;
constexpr int kResultsPanelMessage = 1386;
// Announces a click on a diagram; kCursorMomentMessage announces the mere movement of the mouse.
// In both cases the moment itself is read from MainChartCursor.
constexpr int kChartMomentMessage = 2348;

constexpr double kNoTimeLimit = 10000;
// Colours have blue in the high byte and red in the low one, hence 0x00FFFF for yellow.
constexpr std::uint32_t kViewMarkTop = 0x00FFFF;  // yellow
constexpr std::uint32_t kViewMarkBottom = 0xD282FF;
constexpr std::uint32_t kWindowLeft = 0xADBDFF;
constexpr std::uint32_t kWindowRight = 0xFFBDAB;
constexpr int kViewMarkStripes = 11;
constexpr int kWindowStripes = 37;
constexpr std::int32_t kUnstableAfterResets = 10;
constexpr std::int32_t kMaxNumberedBars = 57;
constexpr int kTradeMarkSize = 15;
constexpr int kMarkSquare = 6;
constexpr std::uint32_t kSelectedItemGround = 0xFFFFDB;

// The bands of a diagram: prices, the field of slot 4 when shown, the time
// axis.
struct TBands {
  TRect A, B, C;
  bool HasB = false;
};

TBands Bands(const pendrel::TTime_Set& history, const TRect& r) {
  TBands b;
  const int h = r.Bottom - r.Top;
  b.HasB = history.ShownSlots.test(pendrel::kVolume);
  // The percentages are shares of the height. For 200 pixels with slot 4 shown, A ends at 100 and
  // B at 150; without it A reaches 150, which is also where C begins, so B has no height but is
  // still a valid rectangle.
  const int a_bottom = r.Top + h * (b.HasB ? 50 : 75) / 100;
  const int c_top = r.Top + h * 75 / 100;
  b.A = {r.Left, r.Top, r.Right, a_bottom};
  b.B = {r.Left, a_bottom, r.Right, c_top};
  b.C = {r.Left, c_top, r.Right, r.Bottom};
  return b;
}

// Linear from t1 at the left edge to t2 at the right one: in a rectangle 0 to 400, a moment a
// quarter of the way gives 100. The result is not limited, so a moment outside the range lands
// outside the rectangle. An empty range gives the left edge instead of a division by zero.
int TimeX(const TRect& r, double t1, double t2, double t) {
  if (t2 <= t1) return r.Left;
  return r.Left + static_cast<int>(std::lround((t - t1) / (t2 - t1) * (r.Right - r.Left)));
}

// Pixels grow downwards, so the value is subtracted from the bottom: with 0 to 200 pixels and
// values 10 to 20, 12.5 gives 150. A flat range, or one that GrowRange left without values, gives
// the middle.
int ValueY(const TRect& r, double low, double high, double v) {
  if (high <= low) return (r.Top + r.Bottom) / 2;
  return r.Bottom - static_cast<int>(std::lround((v - low) / (high - low) * (r.Bottom - r.Top)));
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

// Leaves its own pen and brush on the canvas; a caller that goes on drawing has to restore them,
// as DrawValues does with the pen.
void MarkSquare(TCanvas& canvas, int x, int y) {
  canvas.pen = {platform::clRed, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.brush = {platform::clYellow, platform::BrushStyle::Solid};
  canvas.Rectangle(x - kMarkSquare / 2, y - kMarkSquare / 2, x + kMarkSquare / 2,
                   y + kMarkSquare / 2);
}

// The prices of t1..t2 in band A (the bars when `bars`, the shown fields
// but slot 4 when `prices`), slot 4 in band B in `width_b` (-1 its own), a
// black line under band A. The history's view ranges are as before after.
void DrawPriceBands(pendrel::TTime_Set& history, TCanvas& canvas, const TBands& bands, double t1,
                    double t2, int width_b, bool prices, bool bars) {
  // The history carries its field ranges in these two members, and they are replaced by those of
  // t1..t2 for this drawing. They may be put back after the last drawing call and not before, or
  // the bands would be scaled by another range.
  const auto view_min = history.ViewMin;
  const auto view_max = history.ViewMax;
  pendrel::ComputeFieldRangesInTime(history, false, t1, t2, kNoTimeLimit);
  if (bands.HasB)
    pendrel::DrawFieldByTime(history, canvas, bands.B, pendrel::kVolume,
                             history.Slots.NormalColour[pendrel::kVolume],
                             history.Slots.SelectColour[pendrel::kVolume], pendrel::kSlotHistogram,
                             t1, t2, 0, width_b, kNoTimeLimit);
  if (prices) {
    if (bars)
      pendrel::DrawChartByTime(history, canvas, bands.A, platform::clBlack, 0, t1, t2, 0,
                               kNoTimeLimit);
    pendrel::TSlotSet others = history.ShownSlots;
    // Slot 4 was drawn as a histogram in its own band above, so it is taken out of the set of
    // lines that go into band A.
    others.reset(pendrel::kVolume);
    pendrel::DrawFieldsByTime(history, canvas, bands.A, others, history.Slots.NormalColour,
                              history.Slots.SelectColour, pendrel::kSlotLine, t1, t2, 0,
                              kNoTimeLimit);
  }
  history.ViewMin = view_min;
  history.ViewMax = view_max;
  canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  Line(canvas, bands.A.Left, bands.A.Bottom, bands.A.Right, bands.A.Bottom);
}

// The curve of a list of values over the time-axis indexes first..last.
void DrawValues(TCanvas& canvas, const TRect& r, const pendrel::TQoraDoubleList& values,
                const pendrel::TQoraDoubleList& axis, std::int32_t first, std::int32_t last,
                double t1, double t2, double low, double high, bool marks) {
  // Tells whether the pen stands on the previous value. A missing value lifts it, so a gap stays
  // open: for 1, missing, 3, 4 one stroke is drawn, from 3 to 4.
  bool joined = false;
  // The values may be fewer than the axis entries or the reverse, and the view may begin before
  // index 0; the loop stays inside both lists.
  for (std::int32_t i = std::max(first, 0); i <= last && i < values.Count() && i < axis.Count();
       ++i) {
    const double v = values.Get(i);
    if (pendrel::IsMissing(v)) {
      joined = false;
      continue;
    }
    const int x = TimeX(r, t1, t2, axis.Get(i)), y = ValueY(r, low, high, v);
    if (joined)
      canvas.LineTo(x, y);
    else
      canvas.MoveTo(x, y);
    joined = true;
  }
  if (!marks) return;
  // The squares are drawn in a second pass, because MarkSquare changes the pen and would break the
  // line being drawn; this way they also lie on top of the finished curve.
  const platform::TPen pen = canvas.pen;
  for (std::int32_t i = std::max(first, 0); i <= last && i < values.Count() && i < axis.Count();
       ++i)
    if (!pendrel::IsMissing(values.Get(i)))
      MarkSquare(canvas, TimeX(r, t1, t2, axis.Get(i)), ValueY(r, low, high, values.Get(i)));
  canvas.pen = pen;
}

// The buy (-1) and sell (1) marks of a line's signal list (one entry per
// time-axis index) at the line's present values, each with its bar's date
// beside it when `dates` is given.
void DrawSignalMarks(TCanvas& canvas, const TRect& r, const pendrel::TQoraDoubleList& values,
                     const pendrel::TQoraIntegerList& marks, const pendrel::TQoraDoubleList& axis,
                     std::int32_t first, std::int32_t last, double t1, double t2, double low,
                     double high, const pendrel::TTime_Set* dates) {
  for (std::int32_t i = std::max(first, 0);
       i <= last && i < values.Count() && i < axis.Count() && i < marks.Count(); ++i) {
    // Zero stands for no signal at this index. A signal at a missing value is left out as well,
    // since there is no height to place it at.
    const std::int32_t signal = marks.Get(i);
    const double v = values.Get(i);
    if (signal == 0 || pendrel::IsMissing(v)) continue;
    const int x = TimeX(r, t1, t2, axis.Get(i)), y = ValueY(r, low, high, v);
    if (dates == nullptr) {
      pendrel::DrawTradeMark(canvas, x, y, signal);
      continue;
    }
    std::string date;
    dates->FormatTime(0, false, axis.Get(i), false, date);
    pendrel::DrawTradeMarkWithLabel(canvas, x, y, signal, r, date);
  }
}

// The reconstruction points: each pair's net output mapped back onto the
// output's values (TRPO_Reconstr::Reconstruct) at its time-axis index
// (the pair's tag), a small square in the line's colour.
void DrawReconstructionPoints(TCanvas& canvas, const TRect& r, const pendrel::TRPO_Reconstr& pairs,
                              const pendrel::TQoraDoubleList& axis, double t1, double t2,
                              double low, double high, platform::TColor colour) {
  canvas.pen = {colour, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.brush = {colour, platform::BrushStyle::Solid};
  for (std::int32_t k = 0; k < pairs.Count(); ++k) {
    const pendrel::TDoubleAndDouble& pair = pairs.Get(k);
    const double v = pairs.Reconstruct(pair.X);
    // The tag is used as an index into the time axis, so a pair whose tag lies outside it is
    // passed over, as is one that cannot be mapped back.
    if (pendrel::IsMissing(v) || pair.Tag < 0 || pair.Tag >= axis.Count()) continue;
    const double t = axis.Get(pair.Tag);
    // The pairs are not ordered by the view, so each is tested by its moment; TimeX alone would
    // place points beyond the edges of the diagram.
    if (t < t1 || t > t2) continue;
    const int x = TimeX(r, t1, t2, t), y = ValueY(r, low, high, v);
    canvas.FillRect(x - 2, y - 2, x + 2, y + 2);
  }
}

// Widens the given range and does not reset it, so several lists can be gathered by successive
// calls. Callers start with 1e9 and -1e9: values 3 and 7 turn that into 3..7, while lists without
// values leave low above high, which tells that nothing was found.
void GrowRange(const pendrel::TQoraDoubleList& values, std::int32_t first, std::int32_t last,
               double& low, double& high) {
  for (std::int32_t i = std::max(first, 0); i <= last && i < values.Count(); ++i) {
    const double v = values.Get(i);
    if (pendrel::IsMissing(v)) continue;
    low = std::min(low, v);
    high = std::max(high, v);
  }
}

// The outputs list: the three colour boxes, then the full name, the
// selected item red on light yellow.
class TOutputItemDelegate : public QStyledItemDelegate {
 public:
  TOutputItemDelegate(TTPD_NN_Window& frame, QObject* parent)
      : QStyledItemDelegate(parent), frame_(frame) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    // The check box is the list's own; the rest of the row is drawn here.
    QStyleOptionViewItem check = option;
    initStyleOption(&check, index);
    // With text, background and selected state removed, the base class paints little more than the
    // check box; otherwise its own text and highlight would show under the row drawn below.
    check.text.clear();
    check.backgroundBrush = Qt::NoBrush;
    check.state &= ~QStyle::State_Selected;
    QStyledItemDelegate::paint(painter, check, index);
    const QWidget* widget = option.widget;
    const QStyle* style = widget != nullptr ? widget->style() : nullptr;
    const int check_right =
        style != nullptr
            ? style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &check, widget).right()
            : option.rect.left() + 16;
    const QRect item(check_right + 2, option.rect.top(), option.rect.right() - check_right - 2,
                     option.rect.height());
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    const auto row = static_cast<std::size_t>(index.row());
    // The list may for a moment have more rows than the model has outputs; such a row shows its
    // check box alone. The return stands before painter->save, so save and restore stay paired.
    if (row >= frame_.Model->Outputs.size()) return;
    const pendrel::TStockEventStruct& output = *frame_.Model->Outputs[row];
    // The view uses the same painter for the following rows, so pen, brush and font changes must
    // not leak out of this one.
    painter->save();
    TCanvas canvas(*painter);
    canvas.brush = {selected ? kSelectedItemGround : platform::clWhite,
                    platform::BrushStyle::Solid};
    canvas.FillRect(item);
    pendrel::DrawOutputLegend(output.NNColor, output.LinearColor, output.TargetColor, canvas,
                              TRect{item.left(), item.top() + 1, item.left() + 28, item.bottom()});
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font.SetCellHeight(item.height() - 4);
    canvas.font.color = selected ? platform::clRed : platform::clBlack;
    canvas.TextOut(item.left() + 33, item.top() + 2, output.FullName);
    // The focus arrow fits into the gap between the colour boxes, which end 28 pixels from the
    // left, and the name, which starts at 33.
    if ((option.state & QStyle::State_HasFocus) != 0) {
      const int mid = item.top() + item.height() / 2;
      const std::array<QPoint, 3> arrow{QPoint(item.left() + 29, mid - 3),
                                        QPoint(item.left() + 29, mid + 3),
                                        QPoint(item.left() + 32, mid)};
      canvas.pen = {platform::clTeal, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
      canvas.brush = {platform::clRed, platform::BrushStyle::Solid};
      canvas.Polygon(arrow);
    }
    painter->restore();
  }

 private:
  TTPD_NN_Window& frame_;
};

}  // namespace

// ---- Hooks ------------------------------------------------------------------

void TTPD_NN_Window::HookDiagrams() {
  // A Qt view does not take ownership of its delegate; passing the list as the parent is what gets
  // it deleted.
  CheckListBox1->setItemDelegate(new TOutputItemDelegate(*this, CheckListBox1));
  PaintBox1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
    PaintBox1Paint(canvas, box->width(), box->height());
  };
  PopupMenu_NN_Panel = new QMenu(this);
  PopupMenu_NN_Panel->setObjectName("PopupMenu_NN_Panel");
  MenuSetLBC = PopupMenu_NN_Panel->addAction("Set LBC");
  MenuSetLBC->setObjectName("MenuSetLBC");
  HideInfoPanel1 = PopupMenu_NN_Panel->addAction("Disable Neural Net Results Panel");
  HideInfoPanel1->setObjectName("HideInfoPanel1");
  connect(MenuSetLBC, &QAction::triggered, this, [this] { MenuSetLBCClick(); });
  connect(HideInfoPanel1, &QAction::triggered, this, [this] { HideInfoPanel1Click(); });
  ConnectRepaintControls();
}

void TTPD_NN_Window::ConnectRepaintControls() {
  const auto repaint_all = [this] {
    RepaintMainChart();
    RefreshDiagrams();
  };
  // Connected to clicked, which comes from the user's press. A box switched by setChecked in code
  // does not repaint anything through here, so such code has to ask for the repaint itself.
  for (QCheckBox* box : {CheckBox_PrCh, CheckBox_MP, CheckBox_SSc, CheckBox_PrEvent1, CheckBox2,
                         CheckBox8, CheckBox9})
    connect(box, &QCheckBox::clicked, this, repaint_all);
  // valueChanged is emitted for changes made by code as well, so a setValue with a new number
  // repaints both charts without further calls.
  for (QSpinBox* spin : {SpinEdit3, SpinEdit_PrL, SpinEdit6})
    connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, repaint_all);
  connect(CheckListBox1, &QListWidget::itemChanged, this, repaint_all);
  connect(SpinEdit2, qOverload<int>(&QSpinBox::valueChanged), this, [this] { RefreshDiagrams(); });
  // The two model boxes also say which models the net computes.
  connect(CheckBox_Show_NN, &QCheckBox::clicked, this, [this](bool on) {
    // Written straight into the net, so that the next calculation follows the box. Without a net
    // the choice stays in the box alone.
    if (Model->Net != nullptr) Model->Net->Block.UseNN = on ? 1 : 0;
    RefreshDiagrams();
  });
  connect(CheckBox_Show_BB, &QCheckBox::clicked, this, [this](bool on) {
    if (Model->Net != nullptr) Model->Net->Block.UseLIN = on ? 1 : 0;
    RefreshDiagrams();
  });
}

// The results panel is shared by the workspaces, and Owner says whose pictures it shows at
// present. A panel that no longer exists counts as not owned.
bool TTPD_NN_Window::OwnsResultsPanel() const {
  return ResultsPanel && ResultsPanel->Owner == this;
}

// ---- The results panel -----------------------------------------------------

void TTPD_NN_Window::SpeedButton9Click() {
  // Works from the button's checked state, so whoever calls this directly sets that state first.
  // Showing takes the panel over for this workspace; hiding goes through the same lines below with
  // shown as false.
  if (!ResultsPanel) return;
  TPD_NN_InfoWindow& panel = *ResultsPanel;
  const bool shown = SpeedButton9->isChecked();
  // A workspace that hides a panel another one shows leaves it alone.
  if (!shown && panel.Owner != nullptr && panel.Owner != this) return;
  if (shown) {
    panel.Owner = this;
    // Replacing the paint handlers is what switches the panel's pictures from the previous owner
    // to this workspace.
    panel.PaintBoxM1->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
      M1Paint(canvas, box->width(), box->height());
    };
    panel.PaintBoxM2->OnPaint = [this](pendrel::TFlickerFreePaintBox* box, TCanvas& canvas) {
      M2Paint(canvas, box->width(), box->height());
    };
    // Both diagrams share the three mouse handlers, which tell them apart by the sender passed
    // along.
    for (pendrel::TFlickerFreePaintBox* box : {panel.PaintBoxM1, panel.PaintBoxM2}) {
      box->setMouseTracking(true);
      // The mouse is the owner's only: a panel taken by another workspace
      // since does not answer this one.
      box->OnMouseDown = [this](pendrel::TFlickerFreePaintBox* sender, const auto& m) {
        if (OwnsResultsPanel()) M1MouseDown(sender, m.Button, m.X, m.Y);
      };
      box->OnMouseMove = [this](pendrel::TFlickerFreePaintBox* sender, const auto& m) {
        if (OwnsResultsPanel()) M1MouseMove(sender, m.X, m.Y);
      };
      box->OnMouseUp = [this](pendrel::TFlickerFreePaintBox* sender, const auto& m) {
        if (OwnsResultsPanel()) M1MouseUp(sender, m.X, m.Y);
      };
    }
  }
  panel.Label1->setText(ToQt(pendrel::ResultsPanelCaption(Model->Caption)));
  // A negative LineColor means that no colour is set; the shape then keeps the one it has.
  if (Model->LineColor >= 0)
    panel.Shape1->SetBrushColor(static_cast<std::uint32_t>(Model->LineColor));
  panel.BindHostButton(SpeedButton9);
  panel.SetShown(shown);
  panel.OnZoomOut = [this] { ZoomOut(); };
  panel.OnZoomIn = [this] { ZoomIn(); };
  panel.OnShiftRight = [this] { ShiftViewRight(); };
  panel.OnShiftLeft = [this] { ShiftViewLeft(); };
  panel.OnAllTestPoints = [this] { Interval_Manipulation_Set_All_Testing_Points(); };
  RefreshDiagrams();
  // The other workspaces release their buttons; the second argument names
  // this one's, so that its own window keeps it down.
  if (Model->Destroyed == 0)
    pendrel::platform::BroadcastUserMessage(kResultsPanelMessage, 1,
                                            reinterpret_cast<std::intptr_t>(SpeedButton9));
}

void TTPD_NN_Window::HideInfoPanel1Click() {
  if (!SpeedButton9->isChecked()) return;
  // The state has to change before the click handler runs, because that handler reads it to decide
  // on hiding.
  SpeedButton9->setChecked(false);
  SpeedButton9Click();
}

void TTPD_NN_Window::MenuSetLBCClick() {
  // M1MouseDown left the diagram as a property of the menu and the x of the right click as data of
  // the action. The LBC therefore goes where the menu was opened, not where the mouse is when the
  // entry is chosen.
  auto* diagram = qobject_cast<QWidget*>(PopupMenu_NN_Panel->property("diagram").value<QObject*>());
  if (diagram == nullptr || Model->Profile == nullptr) return;
  // A click beyond the bars sets the LBC on the first or the last bar.
  double moment = DiagramMoment(diagram, MenuSetLBC->data().toInt());
  if (Model->Table != nullptr && Model->Table->History().BarCount() > 0) {
    const pendrel::TTime_Set& h = Model->Table->History();
    // Bars are numbered from 1, so the bounds are Bar(1) and Bar(BarCount()); an empty history was
    // ruled out above, as it has neither.
    moment = std::clamp(moment, h.Bar(1)->Moment, h.Bar(h.BarCount())->Moment);
  }
  // The profile gets the new LBC before the message goes out, so receivers that look it up find
  // the new value. A workspace being destroyed sends nothing.
  Model->Profile->SetLbc(moment);
  if (Model->Destroyed == 0) pendrel::BroadcastToForms(kModelWindowMessage, kLbcFromDiagram, 0);
  RefreshDiagrams();
}

void TTPD_NN_Window::RefreshDiagrams() {
  if (!ResultsPanel) return;
  // The cursor positions belong to the old picture and are dropped before both boxes are asked to
  // repaint; the next mouse move sets them again.
  ResultsPanel->ResetMarkers();
  ResultsPanel->PaintBoxM1->update();
  ResultsPanel->PaintBoxM2->update();
}

// Chart positions run from 1 to this width. At least 1 is returned, also without a table, so
// callers get a valid range.
std::int32_t TTPD_NN_Window::ChartWidth() const {
  return Model->Table != nullptr ? std::max(Model->Table->Positions(), 1) : 1;
}

// Converts a chart position to a moment, with the times of bar 1 and of the last position as its
// two fixed ends. Without a table the result is 0.
double TTPD_NN_Window::ViewMoment(std::int32_t pixel) const {
  if (Model->Table == nullptr) return 0;
  return pendrel::ChartPixelToMoment(pixel, ChartWidth(), Model->Table->TimeOfBar(1),
                                     Model->Table->TimeOfBar(ChartWidth()));
}

double TTPD_NN_Window::DiagramChartPixel(QWidget* diagram, int x) const {
  // The same x means different positions in the two diagrams: with a chart of 800 and a view of
  // 200 to 300, the overview spreads 1..800 over its width and the view diagram 200..300.
  const bool overview = ResultsPanel && diagram == ResultsPanel->PaintBoxM1;
  const double from = overview ? 1 : Model->ViewFirst;
  const double to = overview ? ChartWidth() : Model->ViewLast;
  return pendrel::DiagramToChartPixel(x, diagram->width(), from, to);
}

// Goes in two steps, from diagram pixel to chart position and from there to the moment, so the
// mouse code need not know which of the two diagrams it deals with.
double TTPD_NN_Window::DiagramMoment(QWidget* diagram, int x) const {
  if (Model->Table == nullptr) return 0;
  return pendrel::ChartPixelToMoment(DiagramChartPixel(diagram, x), ChartWidth(),
                                     Model->Table->TimeOfBar(1),
                                     Model->Table->TimeOfBar(ChartWidth()));
}

// ---- Painting ---------------------------------------------------------------

void TTPD_NN_Window::M1Paint(TCanvas& canvas, int width, int height) {
  const TRect all{0, 0, width, height};
  canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  if (Model->Table == nullptr || Model->Profile == nullptr) return;
  const std::int32_t w = ChartWidth();
  // Maps chart positions 1..w onto the overview's width. LBC and view limits are kept as chart
  // positions, so they all go through this one conversion.
  const auto x_of = [&](double pixel) {
    return static_cast<int>(std::lround(pendrel::ChartPixelToDiagram(pixel, width, 1, w)));
  };
  const std::int32_t lbc = Model->Profile->LbcTableBar();
  canvas.brush.color = pendrel::TPredictorProfile::TrainColor();
  canvas.FillRect(0, 0, x_of(lbc), height);
  // The training colour reaches up to the LBC and the test colour covers the rest; with the LBC on
  // the last position there is no rest to fill.
  if (lbc < w) {
    canvas.brush.color = pendrel::TPredictorProfile::TestColor();
    canvas.FillRect(x_of(lbc), 0, width, height);
  }
  pendrel::TTime_Set& history = Model->Table->History();
  if (history.BarCount() > 0) {
    // The top twentieth is kept free for the caption written at the end: at a height of 200 the
    // bands start at 10.
    const TRect work{0, height * 5 / 100, width, height};
    const TBands bands = Bands(history, work);
    const double t1 = Model->Table->TimeOfBar(1), t2 = Model->Table->TimeOfBar(w);
    Model->Profile->DrawVerificationBand(canvas, TRect{0, 0, width, bands.A.Bottom}, t1, t2);
    const int xf = x_of(Model->ViewFirst), xl = x_of(Model->ViewLast);
    // The strip and the two dash-dot lines show which part of the chart the view diagram displays.
    // They are drawn before the prices, which therefore stay on top.
    pendrel::DrawGradientBarV(canvas, TRect{xf, bands.A.Bottom + 4, xl, bands.A.Bottom + 14},
                              kViewMarkTop, kViewMarkBottom, kViewMarkStripes, 0, 1, 1, 1);
    canvas.pen = {platform::clRed, 1, platform::PenStyle::DashDot, platform::PenMode::Copy};
    Line(canvas, xf, work.Top, xf, work.Bottom);
    Line(canvas, xl, work.Top, xl, work.Bottom);
    DrawPriceBands(history, canvas, bands, t1, t2, -1, true, Model->Table->PriceBarsShown());
    pendrel::DrawHistoryTimeScale(history, canvas, bands.C, t1, t2, nullptr, {});
    Model->Profile->DrawLbcMarker(canvas, bands.A, t1, t2);
  }
  // The marker is the x that M1MouseMove stored for the overview. The cursor comes after the
  // bands, because drawing them later would cover it.
  if (ResultsPanel) pendrel::EraseCrossCursor(ResultsPanel->Markers[0], canvas, all);
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.font.color = platform::clBlack;
  canvas.TextOut(4, 1, Model->Caption);
}

void TTPD_NN_Window::M2Paint(TCanvas& canvas, int width, int height) {
  const TRect all{0, 0, width, height};
  if (Model->DrawingEnabled != 0) DrawModelPicture(canvas, all, true);
  // The dragging frame appears in the view diagram alone; a drag in the overview is tracked
  // without one. The corners are sorted because the mouse may move left or up from where it
  // started.
  if (Drag && DragDiagram && ResultsPanel && DragDiagram == ResultsPanel->PaintBoxM2) {
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Dot, platform::PenMode::Copy};
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(std::min(DragStartX, DragEndX), std::min(DragStartY, DragEndY),
                     std::max(DragStartX, DragEndX) + 1, std::max(DragStartY, DragEndY) + 1);
  }
  if (ResultsPanel) pendrel::EraseCrossCursor(ResultsPanel->Markers[1], canvas, all);
}

// Serves the view diagram on the screen as well as the picture files of a back-testing run, so
// sizes come from r and not from a widget. The flag asks for a white ground first. Ranges are
// taken from the model's current view.
void TTPD_NN_Window::DrawModelPicture(TCanvas& canvas, const TRect& r, bool flag) {
  if (Model->DrawingSuspended != 0 || Model->Table == nullptr || Model->Profile == nullptr) return;
  // The parts called below set their own pens and fonts. The font is also handed to them as the
  // base from which they derive theirs, so one part's size or weight does not carry over into the
  // next.
  const platform::TPen kept_pen = canvas.pen;
  const platform::TFontSpec kept_font = canvas.font;
  if (flag) {
    canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
    canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  }
  pendrel::TTime_Set& history = Model->Table->History();
  if (history.BarCount() == 0) return;
  const TBands bands = Bands(history, r);
  const double t1 = ViewMoment(Model->ViewFirst), t2 = ViewMoment(Model->ViewLast);
  const std::int32_t lbc = Model->Profile->LbcTableBar();
  // The grounds are mixed from white and the profile's colours, which makes them paler than in the
  // overview, so that the curves stand out.
  const std::uint32_t train =
      pendrel::ColorByValue(platform::clWhite, pendrel::TPredictorProfile::TrainColor(), 0, 1, 0.7);
  const std::uint32_t test70 =
      pendrel::ColorByValue(platform::clWhite, pendrel::TPredictorProfile::TestColor(), 0, 1, 0.7);
  const std::uint32_t test60 =
      pendrel::ColorByValue(platform::clWhite, pendrel::TPredictorProfile::TestColor(), 0, 1, 0.6);
  // Three cases, for a view of 200 to 300: an LBC at 250 splits the ground there, one at 300 or
  // later makes it all training, and one at 200 or earlier makes it all test.
  if (lbc > Model->ViewFirst && lbc < Model->ViewLast) {
    const int x = TimeX(r, t1, t2, ViewMoment(lbc));
    canvas.brush = {train, platform::BrushStyle::Solid};
    canvas.FillRect(r.Left, r.Top, x, r.Bottom);
    canvas.brush.color = test60;
    canvas.FillRect(x, r.Top, r.Right, r.Bottom);
  } else {
    canvas.brush = {lbc >= Model->ViewLast ? train : test70, platform::BrushStyle::Solid};
    canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  }
  Model->Profile->DrawVerificationBand(canvas, bands.A, t1, t2);
  DrawPriceBands(history, canvas, bands, t1, t2, 2, CheckBox_PrCh->isChecked(),
                 Model->Table->PriceBarsShown());

  // The bars after the LBC that windowed criteria see only in part.
  if (Model->WindowHalfWidth != -1 && lbc < Model->ViewLast &&
      lbc + Model->WindowHalfWidth >= Model->ViewFirst) {
    // The strip is cut to the view at both ends. With a view of 200 to 300 and a half width of 20,
    // an LBC at 190 gives 200..210 and one at 290 gives 290..300.
    const int x1 = TimeX(r, t1, t2, ViewMoment(std::max(lbc, Model->ViewFirst)));
    const int x2 =
        TimeX(r, t1, t2, ViewMoment(std::min(lbc + Model->WindowHalfWidth, Model->ViewLast)));
    if (x2 > x1)
      pendrel::DrawGradientBarH(canvas, TRect{x1, bands.C.Top, x2, bands.C.Bottom}, kWindowLeft,
                                kWindowRight, kWindowStripes, 0, 1, 1, 0);
  }
  pendrel::DrawHistoryTimeScale(history, canvas, bands.C, t1, t2, nullptr, {});

  // Later parts lie over earlier ones: the curves over the prices, then the notes around the LBC,
  // and the trade marks on top.
  DrawOutputCurves(canvas, r, kept_font);
  DrawLbcNotes(canvas, r, kept_font);
  DrawTradeMarks(canvas, r);
  canvas.pen = kept_pen;
  canvas.font = kept_font;
}

// Each checked output: its legend line, the net's and the linear model's
// curves, their signals and reconstruction points, and the target.
void TTPD_NN_Window::DrawOutputCurves(TCanvas& canvas, const TRect& r,
                                      const platform::TFontSpec& kept_font) {
  pendrel::TTime_Set& history = Model->Table->History();
  const TBands bands = Bands(history, r);
  const double t1 = ViewMoment(Model->ViewFirst), t2 = ViewMoment(Model->ViewLast);
  // The outputs.
  const std::int32_t first = Model->ViewFirstIndex, last = Model->ViewLastIndex;
  // The range for the same-scale box, gathered over the shown outputs. It needs a pass of its own,
  // since the first curve can be scaled only after the last output has been looked at.
  double common_low = 1e9, common_high = -1e9;
  // Results is indexed by the output number, so the count is capped at kMaxNNOutputs even if the
  // model lists more outputs.
  const std::size_t outputs =
      std::min(Model->Outputs.size(), static_cast<std::size_t>(pendrel::kMaxNNOutputs));
  // An output takes part when its row in the list is ticked and it has a calculated net view. The
  // row number equals the output number, and outputs the list has no row for yet are passed over.
  const auto shown = [&](std::size_t o) {
    return static_cast<int>(o) < CheckListBox1->count() &&
           CheckListBox1->Checked(static_cast<int>(o)) && Model->Results[o] != nullptr &&
           Model->Results[o]->NNView.Count() > 0;
  };
  for (std::size_t o = 0; o < outputs; ++o) {
    if (!shown(o)) continue;
    GrowRange(Model->Results[o]->NNView, first, last, common_low, common_high);
    GrowRange(Model->Results[o]->LinearView, first, last, common_low, common_high);
  }
  int legend_y = r.Top + 2;
  for (std::size_t o = 0; o < outputs; ++o) {
    if (!shown(o)) continue;
    const pendrel::TStockEventStruct& output = *Model->Outputs[o];
    const pendrel::TNNOutputResults& results = *Model->Results[o];
    canvas.font = kept_font;
    canvas.font.name = "Arial";
    canvas.font.size = 9;
    canvas.font.bold = true;
    canvas.font.color = output.NNColor;
    canvas.brush.style = platform::BrushStyle::Clear;
    const int text_width = canvas.TextWidth(output.FullName);
    const int text_height = canvas.TextHeight(output.FullName);
    const int text_x = r.Right - 5 - text_width;
    canvas.TextOut(text_x, legend_y, output.FullName);
    // The three colour boxes stand left of the right-aligned name, and legend_y then moves down by
    // the text height, so names of shown outputs stack without gaps for the hidden ones.
    pendrel::DrawOutputLegend(output.NNColor, output.LinearColor, output.TargetColor, canvas,
                              TRect{text_x - 30, legend_y, text_x - 2, legend_y + text_height});
    legend_y += text_height;
    double low = 1e9, high = -1e9;
    // With a common scale, outputs of 0..1 and 0..100 keep their proportion and the first stays in
    // the lowest hundredth of the band; with its own scale each fills the height.
    if (CheckBox_SSc->isChecked()) {
      low = common_low;
      high = common_high;
    } else {
      // Both models are counted in even when one of them is hidden, so switching a line off does
      // not move the other, and the two can be compared by height.
      GrowRange(results.NNView, first, last, low, high);
      GrowRange(results.LinearView, first, last, low, high);
    }
    const bool marks = CheckBox_MP->isChecked();
    if (CheckBox_Show_NN->isChecked()) {
      canvas.pen = {output.NNColor, SpinEdit3->value(), platform::PenStyle::Solid,
                    platform::PenMode::Copy};
      DrawValues(canvas, bands.A, results.NNView, Model->TimeAxis, first, last, t1, t2, low, high,
                 marks);
    }
    if (CheckBox_Show_BB->isChecked()) {
      canvas.pen = {output.LinearColor, SpinEdit3->value(), platform::PenStyle::Solid,
                    platform::PenMode::Copy};
      DrawValues(canvas, bands.A, results.LinearView, Model->TimeAxis, first, last, t1, t2, low,
                 high, false);
    }
    // The marks sit on the lines, so each model's marks are drawn only when its line is shown too.
    // Without the dates box a null history is passed, which DrawSignalMarks takes as marks without
    // labels.
    if (CheckBox_Show_BuySell->isChecked()) {
      const pendrel::TTime_Set* dates = CheckBox8->isChecked() ? &history : nullptr;
      if (CheckBox_Show_NN->isChecked())
        DrawSignalMarks(canvas, bands.A, results.NNView,
                        results.Signals[pendrel::kNNDiagramSignals], Model->TimeAxis, first, last,
                        t1, t2, low, high, dates);
      if (CheckBox_Show_BB->isChecked())
        DrawSignalMarks(canvas, bands.A, results.LinearView,
                        results.Signals[pendrel::kLinearDiagramSignals], Model->TimeAxis, first,
                        last, t1, t2, low, high, dates);
    }
    if (CheckBox7Reconstruct->isChecked()) {
      if (CheckBox_Show_NN->isChecked())
        DrawReconstructionPoints(canvas, bands.A, results.NNReconstruction, Model->TimeAxis, t1, t2,
                                 low, high, output.NNColor);
      if (CheckBox_Show_BB->isChecked())
        DrawReconstructionPoints(canvas, bands.A, results.LinearReconstruction, Model->TimeAxis, t1,
                                 t2, low, high, output.LinearColor);
    }
    if (CheckBox_PrEvent1->isChecked()) {
      // The target is scaled by its own range over the viewed time and not by that of the
      // projection. Its turns can be compared with the curves, its height cannot.
      double target_low = 1e9, target_high = -1e9;
      output.RangeByTime(bands.A, Model->TimeAxis, t1, t2, target_low, target_high);
      canvas.pen = {output.TargetColor, SpinEdit_PrL->value(), platform::PenStyle::Solid,
                    platform::PenMode::Copy};
      output.DrawByTime(*Model->Table, canvas, bands.A, t1, t2, Model->TimeAxis, marks, target_low,
                        target_high);
    }
  }
}

// Around the LBC: the first bars after it, the arrow at the next bar, the
// LBC marker, the warning of an unstable linear model, the training counts
// and the numbered bars.
void TTPD_NN_Window::DrawLbcNotes(TCanvas& canvas, const TRect& r,
                                  const platform::TFontSpec& kept_font) {
  const TBands bands = Bands(Model->Table->History(), r);
  const double t1 = ViewMoment(Model->ViewFirst), t2 = ViewMoment(Model->ViewLast);
  const std::int32_t first = Model->ViewFirstIndex, last = Model->ViewLastIndex;
  // The first bars after the LBC.
  const std::int32_t lbc_index = Model->LbcIndex();
  if (SpinEdit6->value() > 0 && lbc_index >= 0 && lbc_index + 1 < Model->TimeAxis.Count()) {
    // With the LBC at index 100 and 5 in the box, the line runs from 101 to 105; near the end of
    // the axis it stops at the last index.
    const std::int32_t to = std::min(lbc_index + SpinEdit6->value(), Model->TimeAxis.Count() - 1);
    canvas.pen = {platform::clFuchsia, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
    Line(canvas, TimeX(r, t1, t2, Model->TimeAxis.Get(lbc_index + 1)), bands.A.Bottom - 1,
         TimeX(r, t1, t2, Model->TimeAxis.Get(to)), bands.A.Bottom - 1);
  }
  // The arrow at the next bar.
  const std::int32_t next = Model->LastBarIndex() + 1;
  if (CheckBox9->isChecked() && next > 0 && next < Model->TimeAxis.Count()) {
    const int x = TimeX(r, t1, t2, Model->TimeAxis.Get(next));
    canvas.pen = {platform::clBlue, 2, platform::PenStyle::Solid, platform::PenMode::Copy};
    Line(canvas, x, bands.A.Top + 4, x, bands.A.Top + 24);
    Line(canvas, x - 4, bands.A.Top + 18, x, bands.A.Top + 24);
    Line(canvas, x + 4, bands.A.Top + 18, x, bands.A.Top + 24);
  }

  Model->Profile->DrawLbcMarker(canvas, bands.A, t1, t2);
  // Starts again from the font handed in, because the legend of the outputs has left the canvas
  // with a bold one in an output's colour.
  canvas.font = kept_font;
  canvas.font.name = "Arial";
  canvas.font.bold = false;
  // The comparison is strict: 10 resets give no warning, 11 do.
  if (Model->LinearResets > kUnstableAfterResets) {
    canvas.font.size = 9;
    canvas.font.color = platform::clRed;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(r.Left + 2, r.Top + 2, "Linear model is unstable!");
  }

  // "M": the LBC mark, the training counts and the bars after the LBC.
  if (CheckBox2->isChecked() && lbc_index >= 0 && lbc_index < Model->TimeAxis.Count()) {
    MarkSquare(canvas, TimeX(r, t1, t2, Model->TimeAxis.Get(lbc_index)), bands.A.Bottom - 30);
    canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    // A stroke on the lower edge of the price band for each index used in training, its height
    // growing with the count: a count of 6 reaches 10 pixels up. The 4 extra pixels keep a count
    // of 1 visible; zero draws nothing.
    for (std::int32_t i = std::max(first, 0); i < last && i < Model->TrainingCounts.Count(); ++i) {
      const std::int32_t count = Model->TrainingCounts.Get(i);
      if (count == 0) continue;
      const int x = TimeX(r, t1, t2, Model->TimeAxis.Get(i));
      Line(canvas, x, bands.A.Bottom, x, bands.A.Bottom - 4 - count);
    }
    // Numbering counts from the LBC and not from the edge of the view: with the LBC at index 100,
    // index 101 is marked 1, and a view that begins at 120 starts with 20.
    const std::int32_t from = std::max(first, lbc_index + 1);
    // Both ends count, hence the one added: 104 to 160 are 57 bars and are numbered, one more and
    // the numbers and their lines are left out altogether.
    if (last - from + 1 <= kMaxNumberedBars) {
      canvas.font.size = 8;
      canvas.font.color = platform::clTeal;
      canvas.brush.style = platform::BrushStyle::Clear;
      for (std::int32_t i = from; i <= last && i < Model->TimeAxis.Count(); ++i) {
        const int x = TimeX(r, t1, t2, Model->TimeAxis.Get(i));
        canvas.pen = {platform::clSilver, 1, platform::PenStyle::DashDot, platform::PenMode::Copy};
        Line(canvas, x, bands.A.Top, x, bands.A.Bottom);
        const std::string number = std::to_string(i - lbc_index);
        canvas.TextOut(x - canvas.TextWidth(number) / 2,
                       bands.A.Bottom - canvas.TextHeight(number) - 1, number);
      }
    }
  }
  if (CheckBox7Reconstruct->isChecked()) {
    canvas.font.size = 9;
    canvas.font.color = platform::clBlack;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(r.Left + 2, bands.A.Bottom - 16, "Reconstruction");
  }
}

void TTPD_NN_Window::DrawTradeMarks(TCanvas& canvas, const TRect& r) {
  pendrel::TTime_Set& history = Model->Table->History();
  const TBands bands = Bands(history, r);
  const double t1 = ViewMoment(Model->ViewFirst), t2 = ViewMoment(Model->ViewLast);
  // The trade marks of the last back-testing scoring.
  PriceBand = bands.A;
  for (std::int32_t k = 0; k < Model->TradeMarks.Count(); ++k) {
    const pendrel::TDoubleAndDouble& mark = Model->TradeMarks.Get(k);
    // X carries the bar's number, counted from 1, as a double. Numbers outside the present history
    // are skipped, since the marks come from an earlier scoring.
    const auto bar = static_cast<std::int32_t>(mark.X);
    if (bar < 1 || bar > history.BarCount()) continue;
    const double t = history.Bar(bar)->Moment;
    if (t < t1 || t > t2) continue;
    const int x = TimeX(r, t1, t2, t);
    // The sign of the tag carries the frame: a negative one asks for a framed triangle.
    const bool framed = mark.Tag < 0;
    // A positive Y is a buy and stands on the lower edge of the band; anything else, zero
    // included, is a sell at the upper edge.
    if (mark.Y > 0)
      pendrel::DrawBuyTriangle(canvas, x, PriceBand.Bottom, framed, bar, &history, kTradeMarkSize,
                               PriceBand);
    else
      pendrel::DrawSellTriangle(canvas, x, PriceBand.Top, framed, bar, &history, kTradeMarkSize,
                                PriceBand);
  }
}

// ---- The mouse --------------------------------------------------------------

void TTPD_NN_Window::M1MouseDown(QWidget* diagram, Qt::MouseButton button, int x, int y) {
  // Either the visible Panel4 or a busy view means that a calculation is under way. No drag and no
  // menu is started then, nor before the first calculation or during another drag.
  const bool calculating = !Panel4->isHidden() || Model->ViewBusy != 0;
  if (calculating || Drag || Model->Calculated == 0) return;
  if (button == Qt::LeftButton || button == Qt::MiddleButton) {
    // Start and end begin at the same point, so a press without movement leaves a drag of no
    // length, which M1MouseUp can hand to ResolveDrag like any other.
    DragStartX = DragEndX = x;
    DragStartY = DragEndY = y;
    DragDiagram = diagram;
    Drag = true;
    return;
  }
  if (button != Qt::RightButton) return;
  // The menu's handler runs after this function has returned, so the diagram and the x of the
  // click are left on the menu for it to pick up.
  PopupMenu_NN_Panel->setProperty("diagram", QVariant::fromValue<QObject*>(diagram));
  MenuSetLBC->setData(x);
  HideInfoPanel1->setEnabled(SpeedButton9->isChecked());
  PopupMenu_NN_Panel->popup(QCursor::pos());
}

void TTPD_NN_Window::ShowCursorStatus(double moment) {
  if (Model->Table == nullptr || Model->Profile == nullptr) return;
  const pendrel::TTime_Set& history = Model->Table->History();
  if (history.BarCount() == 0) return;
  const double lbc = Model->Profile->Lbc();
  const double last = history.Bar(history.BarCount())->Moment;
  std::string text, lbc_text, last_text;
  pendrel::DateTimeText(1, text, moment);
  pendrel::DateTimeText(1, lbc_text, lbc);
  pendrel::DateTimeText(1, last_text, last);
  // The zone follows from the cursor's place relative to the LBC and the last bar. It adds its
  // text to the first panel and its colour to all three.
  const pendrel::TNNCursorZone zone = pendrel::CursorZone(moment, lbc, last);
  const QColor colour = platform::ToQColor(pendrel::CursorZoneColor(zone));
  const std::array<std::string, 3> texts{text + pendrel::CursorZoneText(zone), "LBC: " + lbc_text,
                                         "Last: " + last_text};
  // Panels and texts go by the same index: cursor, LBC, last bar. The array of panels must not
  // grow beyond these three texts; a panel that is not there is passed over.
  for (std::size_t i = 0; i < StatusPanels.size(); ++i) {
    if (!StatusPanels[i]) continue;
    StatusPanels[i]->setText(ToQt(texts[i]));
    QPalette palette = StatusPanels[i]->palette();
    palette.setColor(QPalette::WindowText, colour);
    StatusPanels[i]->setPalette(palette);
  }
}

void TTPD_NN_Window::M1MouseMove(QWidget* diagram, int x, int y) {
  if (!ResultsPanel) return;
  const bool overview = diagram == ResultsPanel->PaintBoxM1;
  const bool ready = Model->Table != nullptr && Model->Table->BarsFilled &&
                     Model->Profile != nullptr && !pendrel::IsMissing(Model->Profile->Lbc());
  // Place 0 belongs to the overview and place 1 to the view diagram, as their paint methods read
  // them. The position is stored only when the table has its bars and the profile an LBC.
  if (ready) ResultsPanel->Markers[overview ? 0 : 1] = x;
  if (Drag) {
    DragEndX = x;
    DragEndY = y;
  }
  diagram->update();
  const double t = DiagramMoment(diagram, x);
  ShowCursorStatus(t);
  // The moment is stored in the shared cursor before the message goes out; the message itself
  // carries no value, so receivers have to read it there.
  pendrel::MainChartCursor().Moment = t;
  if (Model->Destroyed == 0) pendrel::BroadcastToForms(kCursorMomentMessage, 0, 0);
}

// Several things may have changed between press and release, so the cases are tested in turn: the
// LBC button, no drag, results gone, a calculation running. What is left is a real drag or a
// click. Each way out ends the drag.
void TTPD_NN_Window::M1MouseUp(QWidget* diagram, int x, int y) {
  const auto finish = [this] {
    Drag = false;
    RefreshDiagrams();
  };
  // With the LBC button down the release sets the LBC at this place, and the drag that the press
  // began is dropped without touching the view.
  if (LbcButton && LbcButton->isChecked()) {
    if (Model->Profile != nullptr) Model->Profile->SetLbc(DiagramMoment(diagram, x));
    if (Model->Destroyed == 0) pendrel::BroadcastToForms(kModelWindowMessage, kLbcFromDiagram, 0);
    finish();
    return;
  }
  if (!Drag) {
    finish();
    return;
  }
  // The results were discarded during the drag, so the view is not changed; it is enough to
  // repaint this diagram without the dragging frame.
  if (Model->Calculated == 0) {
    Drag = false;
    diagram->update();
    return;
  }
  DragEndX = x;
  DragEndY = y;
  if (!Panel4->isHidden()) {
    finish();
    return;
  }
  // Both ends are turned into chart positions by the diagram the mouse is in, so a drag in the
  // overview can choose a range outside the present view.
  const auto start = static_cast<std::int32_t>(std::lround(DiagramChartPixel(diagram, DragStartX)));
  const auto end = static_cast<std::int32_t>(std::lround(DiagramChartPixel(diagram, DragEndX)));
  const pendrel::TNNDragEnd drag =
      pendrel::ResolveDrag(start, end, {Model->ViewFirst, Model->ViewLast}, ChartWidth());
  if (drag.Click) {
    const double t = DiagramMoment(diagram, DragEndX);
    pendrel::MainChartCursor().Moment = t;
    // Moment and position are both stored before the message, so the receivers find a consistent
    // pair for the clicked place.
    pendrel::MainChartCursor().BarIndex = end;
    if (Model->Destroyed == 0) pendrel::BroadcastToForms(kChartMomentMessage, 0, 0);
  }
  // The drag ends before the view changes, so a repaint during the calculation shows no dragging
  // frame.
  Drag = false;
  ApplyViewChange(drag.View);
  finish();
}

// ---- The view buttons ------------------------------------------------------

void TTPD_NN_Window::ApplyViewChange(const pendrel::TNNViewRange& view) {
  Model->ViewFirst = view.First;
  Model->ViewLast = view.Last;
  Model->LbcAxisIndex = Model->LbcIndex();
  // A view calculation still running is waited for before the next one starts, so the two do not
  // overlap.
  Run->WaitForView();
  CalculateView();
  // The signals are derived from the lines over the view, so they follow the calculation and
  // precede the repaint; they are skipped while the marks are hidden.
  if (CheckBox_Show_BuySell->isChecked()) RecalculateSignals(pendrel::kDiagramLineSignals);
  RefreshDiagrams();
}

void TTPD_NN_Window::ZoomOut() {
  pendrel::TNNViewRange view{Model->ViewFirst, Model->ViewLast};
  // The helper changes a copy and reports whether the zoom took effect; the model's range is
  // replaced through ApplyViewChange in that case alone. While a view is being calculated the
  // button does nothing. The next three buttons follow the same pattern.
  if (Model->ViewBusy == 0 && pendrel::ZoomOutView(view, ChartWidth())) ApplyViewChange(view);
}

void TTPD_NN_Window::ZoomIn() {
  pendrel::TNNViewRange view{Model->ViewFirst, Model->ViewLast};
  if (Model->ViewBusy == 0 && pendrel::ZoomInView(view, ChartWidth())) ApplyViewChange(view);
}

void TTPD_NN_Window::ShiftViewRight() {
  pendrel::TNNViewRange view{Model->ViewFirst, Model->ViewLast};
  if (Model->ViewBusy == 0 && pendrel::ShiftViewRightBy(view, ChartWidth())) ApplyViewChange(view);
}

void TTPD_NN_Window::ShiftViewLeft() {
  pendrel::TNNViewRange view{Model->ViewFirst, Model->ViewLast};
  if (Model->ViewBusy == 0 && pendrel::ShiftViewLeftBy(view, ChartWidth())) ApplyViewChange(view);
}

void TTPD_NN_Window::Interval_Manipulation_Set_All_Testing_Points() {
  if (Model->Profile == nullptr) return;
  // Not held back by a running view calculation: it waits for it instead.
  Run->WaitForView();
  // The range is computed from the profile's LBC and the chart width and then takes the common
  // path, so curves, signals and both diagrams follow.
  ApplyViewChange(pendrel::AllTestingPoints(Model->Profile->LbcTableBar(), ChartWidth()));
}

// ---- The stop page's diagram and the effective orbs ------------------------

void TTPD_NN_Window::PaintBox1Paint(TCanvas& canvas, int width, int height) {
  canvas.brush = {platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(0, 0, width, height);
  // The left third is left for the value labels and the lowest part for the step numbers: a box
  // 300 wide has its plot from 96 to 294.
  const TRect plot{width * 32 / 100, height * 2 / 100, width * 98 / 100, height * 70 / 100};
  // The range covers the correlations of all outputs with results, ticked or not, so ticking a row
  // adds a curve without rescaling the others.
  double low = 1e9, high = -1e9;
  const std::size_t outputs =
      std::min(Model->Outputs.size(), static_cast<std::size_t>(pendrel::kMaxNNOutputs));
  for (std::size_t o = 0; o < outputs; ++o) {
    if (Model->Results[o] == nullptr) continue;
    GrowRange(Model->Results[o]->NNCorrelations, 0, Model->Results[o]->NNCorrelations.Count() - 1,
              low, high);
    GrowRange(Model->Results[o]->LinearCorrelations, 0,
              Model->Results[o]->LinearCorrelations.Count() - 1, low, high);
  }
  const std::int32_t steps = Model->StepList.Count();
  // Starts far below what a correlation can be, so the first present value is taken; a best_step
  // of -1 means that no curve had one.
  double best = -1e10;
  std::int32_t best_step = -1;
  // Places an entry by its step number and not by its rank. For steps 10, 20 and 100 in a plot 180
  // wide, the second lies at (20 - 10) / 90 * 180 = 20 pixels. One entry, or equal first and last
  // steps, gives the left edge.
  const auto step_x = [&](std::int32_t k) {
    if (steps < 2) return plot.Left;
    const double s0 = Model->StepList.Get(0), s1 = Model->StepList.Get(steps - 1);
    if (s1 <= s0) return plot.Left;
    return plot.Left + static_cast<int>(std::lround((Model->StepList.Get(k) - s0) / (s1 - s0) *
                                                    (plot.Right - plot.Left)));
  };
  // Without values, or with all of them equal, there is no scale: no curve is drawn, best_step
  // stays -1 and the mark of the best value is left out too.
  if (high > low) {
    for (std::size_t o = 0; o < outputs; ++o) {
      if (Model->Results[o] == nullptr) continue;
      for (int model = 0; model < 2; ++model) {
        // The list has two rows for an output, the net first and the linear model after it: output
        // 0 has rows 0 and 1, output 1 has rows 2 and 3.
        const int row = static_cast<int>(2 * o) + model;
        if (row >= CheckListBox2->count() || !CheckListBox2->Checked(row)) continue;
        const pendrel::TQoraDoubleList& history =
            model == 0 ? Model->Results[o]->NNCorrelations : Model->Results[o]->LinearCorrelations;
        const pendrel::TStockEventStruct& output = *Model->Outputs[o];
        // The row selected in the list gets a line twice as thick, which makes its curve easy to
        // find among the others.
        canvas.pen = {model == 0 ? output.NNColor : output.LinearColor,
                      CheckListBox2->currentRow() == row ? 2 : 1, platform::PenStyle::Solid,
                      platform::PenMode::Copy};
        bool joined = false;
        // step_x reads the step list at the same index, so the loop ends with the shorter of the
        // two lists.
        for (std::int32_t k = 0; k < history.Count() && k < steps; ++k) {
          const double v = history.Get(k);
          if (pendrel::IsMissing(v)) {
            joined = false;
            continue;
          }
          const int px = step_x(k), py = ValueY(plot, low, high, v);
          if (joined)
            canvas.LineTo(px, py);
          else
            canvas.MoveTo(px, py);
          joined = true;
          // The first of equal values stays the best.
          if (v > best) {
            best = v;
            best_step = k;
          }
        }
      }
    }
  }
  canvas.pen = {platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  Line(canvas, plot.Left, plot.Bottom, plot.Right, plot.Bottom);
  canvas.font.name = "Arial";
  canvas.brush.style = platform::BrushStyle::Clear;
  if (high > low) {
    char text[32];
    std::snprintf(text, sizeof text, "%5.3f", high);
    canvas.TextOut(width / 100, plot.Top, text);
    std::snprintf(text, sizeof text, "%5.3f", low);
    canvas.TextOut(width / 100, plot.Bottom - canvas.TextHeight(text), text);
    // The zero line is drawn when the range has values on both sides of zero; for 0.2 to 0.6 it
    // would fall outside the plot.
    if (low < 0 && high > 0) {
      const int zero = ValueY(plot, low, high, 0);
      Line(canvas, plot.Left, zero, plot.Right, zero);
    }
    if (steps > 2) {
      const std::string first = std::to_string(Model->StepList.Get(0));
      const std::string last = std::to_string(Model->StepList.Get(steps - 1));
      canvas.TextOut(plot.Left, plot.Bottom + 2, first);
      canvas.TextOut(plot.Right - canvas.TextWidth(last), plot.Bottom + 2, last);
    }
  }
  // The best value comes from the ticked curves alone, so changing the ticks can move this line.
  if (best_step >= 0) {
    const int x = step_x(best_step);
    canvas.pen.color = platform::clRed;
    Line(canvas, x, plot.Top, x, plot.Bottom);
    char value[32];
    std::snprintf(value, sizeof value, "%5.3f", best);
    std::string number = value;
    number.erase(std::remove(number.begin(), number.end(), ' '), number.end());
    const std::string text = "best r=" + number;
    canvas.font.size = 9;
    canvas.font.color = platform::clRed;
    // Written to the right of the line unless it would leave the box: with a width of 300 and a
    // text of 80, a line at 250 gets its text at 220.
    canvas.TextOut(std::min(x + 2, width - canvas.TextWidth(text)), plot.Top, text);
  }
}

void TTPD_NN_Window::FillEffectiveOrbList() {
  // The list is rebuilt from the start, one row for each input in the model's order; without
  // inputs it stays empty.
  ListBox1->clear();
  if (Model->Inputs == nullptr) return;
  for (std::int32_t i = 0; i < Model->Inputs->Count(); ++i) {
    const pendrel::TEvListItem& item = Model->Inputs->Item(i).Criterion().Item;
    ListBox1->addItem(ToQt(pendrel::EventDisplayName(item.event, true, "MAXORB") + " " +
                           pendrel::ItemOrbText(item)));
  }
}

void TTPD_NN_Window::EffectiveOrbsChanged() {
  // The whole list is filled again instead of single rows, so it agrees with the inputs whichever
  // orbs have changed.
  FillEffectiveOrbList();
}
