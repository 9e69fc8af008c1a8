// The main chart's mouse: one gesture from press to release whose meaning
// depends on the chosen chart tool ("Pointer" pans and selects, "Magnify
// Cursor" zooms, "Learning Bound Cursor" places the LBC), on figures being
// drawn or edited, and on the axis mode. The arithmetic is
// shell/main_chart_gestures.h.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/chart_selection.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "figures/charting_options.h"
#include "figures/primitive.h"
#include "figures/ui/charting_panel.h"
#include "figures/ui/charting_tool_window.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/main_chart_cursor.h"
#include "shell/main_chart_gestures.h"
#include "shell/main_chart_layout.h"
#include "shell/notifications.h"
#include "shell/ui/command_items.h"
#include "shell/ui/info_windows.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/model_window.h"
#include "shell/ui/window_registry.h"

using namespace pendrel;

namespace {

// Sent by EnsureMinViewWidth each time it runs, whether or not the view had to be widened.
constexpr int kViewChangedMessage = 1434;

// The rubber band of a zoom drag: a rectangle inverted over the chart's
// picture, on a layer of its own so the chart is not drawn again for it.
class TRubberBand : public QWidget {
 public:
  // The band covers the whole chart, so it has to let mouse events through, or the chart would
  // lose the moves and the release of the very drag that shows it. Without a system background,
  // the chart's picture stays visible beneath.
  explicit TRubberBand(QWidget* chart) : QWidget(chart) {
    setObjectName("RubberBand");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
  }
  void Show(const QPoint& from, const QPoint& to) {
    // normalized() sorts the corners, so a drag to the left or upwards gives a proper rectangle
    // too.
    band_ = QRect(from, to).normalized();
    // Taken from the chart on each call, so the layer fits after the chart has been resized.
    setGeometry(parentWidget()->rect());
    if (!isVisible()) show();
    raise();
    update();
  }
  void Erase() {
    band_ = QRect();
    hide();
  }
  QRect Band() const { return band_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    if (band_.isNull()) return;
    QPainter p(this);
    // This mode inverts the pixels under the line, so the pen's black does not matter and the band
    // shows on light and dark parts of the picture.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(band_);
  }

 private:
  QRect band_;
};

// A pair of small arrow buttons, the margin controls at the chart's edge.
QWidget* SpinPair(QWidget* parent, const char* name, const char* hint) {
  auto* pair = new QWidget(parent);
  pair->setObjectName(name);
  pair->setToolTip(hint);
  auto* column = new QVBoxLayout(pair);
  // Margins and spacing must be zero: two buttons of 15 by 10 then fill the fixed 15 by 20 of the
  // pair exactly.
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  for (Qt::ArrowType arrow : {Qt::UpArrow, Qt::DownArrow}) {
    auto* b = new QToolButton(pair);
    b->setArrowType(arrow);
    b->setFixedSize(15, 10);
    b->setToolTip(hint);
    column->addWidget(b);
  }
  pair->setFixedSize(15, 20);
  return pair;
}

// The moment of a time-axis entry; 1e10 outside the axis.
double AxisMoment(const TTime_Set& history, std::int32_t entry) {
  // Entry 0 counts as outside. With a Count() of 5, entries 1 to 4 have a moment, while 0 and 5
  // give 1e10.
  return entry >= 1 && entry < history.TimeAxis.Count() ? history.TimeAxis.Get(entry) : 1e10;
}

// The pointer's row on the 45-degree diagonal from the first point of a
// figure being drawn, while the charting panel asks for one.
int GuidedY(const TForm1& w, bool bar_axis, int x, int y) {
  // The pointer's own row is returned unless a figure has exactly one point placed, the cursor has
  // a price and a moment, and the panel asks for a guided direction.
  const TPrimitive* f = w.FigureUnderConstruction.get();
  const TMainChartCursor& cursor = MainChartCursor();
  if (f == nullptr || f->IsComplete() || f->ClickProceessed != 1 || NoChartValue(cursor.Price) ||
      NoChartValue(cursor.PointerMoment))
    return y;
  const TDrawingMode mode = w.ChartingPanel()->DrawingMode();
  if (mode == TDrawingMode::Free) return y;
  const TRect& plot = w.PlotRect;
  // Horizontal units follow the axis: entries on the bar axis, moments otherwise. The figure's
  // points are stored in the same units, since DragTo receives them that way.
  const double first = bar_axis ? w.ViewFirstIndex : w.ViewFirstMoment;
  const double last = bar_axis ? w.ViewLastIndex : w.ViewLastMoment;
  const double width = plot.Right - plot.Left, height = plot.Bottom - plot.Top;
  const double range = w.ViewPriceHigh - w.ViewPriceLow;
  // Each of these would be a zero divisor or an empty plot in the two conversions below.
  if (width <= 0 || height <= 0 || last == first || range == 0) return y;
  // The first point is turned back into pixels. With a plot from 100 to 500, a view from 20 to 60
  // and the point at 30, x1 is 100 + 10 * 400 / 40 = 200.
  const int x1 = static_cast<int>(
      std::lround(plot.Left + (f->AnchorTime(1) - first) * width / (last - first)));
  // Rows grow downwards while prices grow upwards, hence the distance from the high. With the top
  // at 0, a height of 300, prices from 120 to 150 and the point at 140, y1 is 10 * 300 / 30 = 100.
  const int y1 = static_cast<int>(
      std::lround(plot.Top + (w.ViewPriceHigh - f->AnchorPrice(1)) * height / range));
  return DiagonalPointerY(mode, x1, y1, x, y);
}

TPrimitive* AsFigure(TPrimitiveAbstract* figure) {
  // Gives null for a null pointer and for an object that is not a TPrimitive; the callers test for
  // it before they store the figure.
  return dynamic_cast<TPrimitive*>(figure);
}

}  // namespace

// Creates the chart's tools, view buttons, margin controls and context menu, and ties the chart's
// mouse events to the handlers below. The panels, PaintBoxM, SpeedButton5, SpeedButton6 and the
// two pointer labels must exist already.
void TForm1::BuildChartMouse() {
  // The chart tools: one of the three is down at a time.
  SpeedButton100 = MainWindowToolButton(Panel11, "SpeedButton100", "L", "Learning Bound Cursor");
  SpeedButton100->setCheckable(true);
  if (auto* tools = qobject_cast<QVBoxLayout*>(Panel11->layout()))
    tools->insertWidget(tools->indexOf(SpeedButton6) + 1, SpeedButton100);
  for (QToolButton* b : {SpeedButton5, SpeedButton6, SpeedButton100})
    connect(b, &QToolButton::toggled, this, [this, b](bool down) {
      // Raising the other buttons makes them emit toggled(false), which comes back to this
      // handler. The early return keeps that from going any further.
      if (!down) return;
      for (QToolButton* other : {SpeedButton5, SpeedButton6, SpeedButton100})
        if (other != b) other->setChecked(false);
    });
  // The view buttons of the second tool bar; their commands come with the
  // navigation commands.
  auto* row = qobject_cast<QHBoxLayout*>(Panel6->layout());
  SpeedButton11 = MainWindowToolButton(Panel6, "SpeedButton11", "<", "Shift left");
  SpeedButton10 = MainWindowToolButton(Panel6, "SpeedButton10", ">", "Shift right");
  SpeedButton8 = MainWindowToolButton(Panel6, "SpeedButton8", "[ ]", "Maximize viewed interval");
  SpeedButtonUnDo = MainWindowToolButton(Panel6, "SpeedButtonUnDo", "Undo", "Un-Magnify");
  SpeedButton72 = MainWindowToolButton(Panel6, "SpeedButton72", "Lock", "Lock Time/Bar");
  SpeedButton72->setCheckable(true);
  for (QToolButton* b :
       {SpeedButton11, SpeedButton10, SpeedButton8, SpeedButtonUnDo, SpeedButton72}) {
    // Together with the two calls after the loop, this leaves SpeedButtonUnDo as the one button of
    // the five that starts disabled.
    b->setEnabled(b == SpeedButton8 || b == SpeedButton72);
    if (row != nullptr) row->insertWidget(row->count() - 1, b);
  }
  SpeedButton10->setEnabled(true);
  SpeedButton11->setEnabled(true);
  // The margin controls and the zone button float at the chart's right
  // edge (FormResize places them).
  SpinButton1 = SpinPair(Panel5, "SpinButton1", "Top Margin");
  SpinButton2 = SpinPair(Panel5, "SpinButton2", "Bottom Margin");
  BitBtn19 = new QPushButton("TZ", Panel5);
  BitBtn19->setObjectName("BitBtn19");
  BitBtn19->setToolTip("Viewed Time Zone");
  BitBtn19->setFixedSize(15, 18);
  for (QWidget* w : std::initializer_list<QWidget*>{SpinButton1, SpinButton2, BitBtn19,
                                                    StaticTextPricePointer, StaticTextDataPointer})
    w->raise();
  for (QLabel* label : {StaticTextPricePointer, StaticTextDataPointer}) {
    label->setAutoFillBackground(true);
    // The labels are moved along with the pointer and can lie under it. If they took the mouse,
    // the chart would miss its moves there.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  // "All Items" of the ZezudUvovuv page, which the chart's menu mirrors.
  CheckBox3 = new QCheckBox("All Items", TabSheet2);
  CheckBox3->setObjectName("CheckBox3");
  if (auto* page = qobject_cast<QVBoxLayout*>(TabSheet2->layout()))
    page->insertWidget(page->count() - 1, CheckBox3);

  PopupMenu8 = new QMenu(this);
  PopupMenu8->setObjectName("PopupMenu8");
  SetLBCat1 = pendrel::CommandMenuItem(PopupMenu8, "SetLBCat1", "Set LBC at ");
  PopupMenu8->addSeparator();
  ShowAllULEitems1 =
      pendrel::CommandCheckItem(PopupMenu8, "ShowAllULEitems1", "Show All ZAR Items", false);
  ULEtoStrtegy1 = pendrel::CommandMenuItem(PopupMenu8, "ULEtoStrtegy1", "ZAR Model to Strategy");
  DeleteULEEvent1 = pendrel::CommandMenuItem(PopupMenu8, "DeleteULEEvent1", "Delete ZAR Event");
  ModelfromULElibraryandCalculate1 = pendrel::CommandMenuItem(
      PopupMenu8, "ModelfromULElibraryandCalculate1", "Model from ZAR Library and Calculate");

  // The chart is the parent, so Qt deletes the band along with it.
  rubber_band_ = new TRubberBand(PaintBoxM);
  // The second press of a double click is a press of its own.
  PaintBoxM->OnMouseDown = PaintBoxM->OnDblClick = [this](auto*, const auto& m) {
    PaintBoxMMouseDown(m.Button, m.Shift, m.X, m.Y);
  };
  PaintBoxM->OnMouseMove = [this](auto*, const auto& m) {
    PaintBoxMMouseMove(m.Buttons, m.Shift, m.X, m.Y);
  };
  PaintBoxM->OnMouseUp = [this](auto*, const auto& m) {
    PaintBoxMMouseUp(m.Button, m.Shift, m.X, m.Y);
  };
  PaintBoxM->setCursor(Qt::CrossCursor);
}

bool TForm1::BarAxis() const {
  // The bar axis exists on the TabSheet1 page alone. On the other pages the chart runs on time
  // whatever ViewMode says, so code that depends on the axis should ask here and not read
  // ViewMode.
  return ViewMode == 1 && PageControl1->currentWidget() == TabSheet1;
}

// The result's unit depends on the axis: a position among the entries on the bar axis, a moment
// otherwise, or 1e10 while the view has no moments. Use MomentUnderX where a moment is needed in
// both cases.
double TForm1::AxisUnderX(int x) const {
  if (BarAxis())
    return PixelToAxis(x, PlotRect.Left, PlotRect.Right, ViewFirstIndex, ViewLastIndex);
  if (NoChartValue(ViewFirstMoment) || NoChartValue(ViewLastMoment)) return 1e10;
  return PixelToAxis(x, PlotRect.Left, PlotRect.Right, ViewFirstMoment, ViewLastMoment);
}

double TForm1::MomentUnderX(int x) const {
  const TTime_Set& history = bar_table_->History();
  if (BarAxis()) {
    // PixelToTime hands back a step through this argument; it is not used here.
    double step = 0;
    return history.PixelToTime(PlotRect.Left, PlotRect.Right, x, ViewFirstIndex, ViewLastIndex,
                               step);
  }
  if (NoChartValue(ViewFirstMoment) || NoChartValue(ViewLastMoment)) return 1e10;
  // Pages other than TabSheet1 draw their chart in a rectangle of their own, derived from the
  // widget's size and the price scale. PlotRect would give a shifted moment there.
  const TRect area =
      PageControl1->currentWidget() == TabSheet1
          ? PlotRect
          : pendrel::PageChartRect(TRect{0, 0, PaintBoxM->width(), PaintBoxM->height()},
                                   Program().PriceScaleWidth, Program().PriceScaleSide);
  return PixelToAxis(x, area.Left, area.Right, ViewFirstMoment, ViewLastMoment);
}

void TForm1::DeselectFigures() {
  // The list holds plain pointers to figures that belong to the history, so clearing it frees
  // nothing. Each figure is told first, while the list still names it.
  for (TPrimitive* figure : SelectedFigures) figure->Deselect();
  SelectedFigures.clear();
}

// Changes just the pair of entries. A caller that lets the entries lead has to derive slots and
// moments after this call; one that starts from slots or moments calls it last.
void TForm1::EnsureMinViewWidth() {
  const TEntrySpan span =
      WidenToMinimumView(ViewFirstIndex, ViewLastIndex, bar_table_->History().TimeAxis.Count());
  ViewFirstIndex = span.First;
  ViewLastIndex = span.Last;
  BroadcastToForms(kViewChangedMessage, 0, 0);
}

void TForm1::PaintBoxMMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  TTime_Set& history = bar_table_->History();
  TMainChartCursor& cursor = MainChartCursor();
  // 1. The time-scale strip holds the view's shift buttons down.
  if (PlotRect.Right > PlotRect.Left && x >= PlotRect.Left && x <= PlotRect.Right &&
      y > PlotRect.Bottom) {
    // Comparing doubled values avoids rounding the middle. With a plot from 100 to 500 the middle
    // is 600: x = 350 gives 700 and holds the right button, x = 250 gives 500 and holds the left,
    // and x = 300 holds neither.
    const int twice = 2 * x, middle = PlotRect.Left + PlotRect.Right;
    if (twice > middle) SpeedButton10->setDown(true);
    if (twice < middle) SpeedButton11->setDown(true);
    // Leaves before PressPoint and PressAnchor are set, so a press on the strip starts no pan,
    // zoom or selection. PaintBoxMMouseUp lets the two buttons go.
    return;
  }
  // 2, 3.
  DeselectFigures();
  if (PressAnchor >= 1e10 && PaintBoxM->cursor().shape() != Qt::ArrowCursor)
    PaintBoxM->setCursor(Qt::ArrowCursor);
  // 4. The planetary-picture window may grab one of its handles.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    // A window takes part when it is of both types and is not already closing; the tag test keeps
    // a window being torn down out of the gesture.
    auto* window = qobject_cast<TPredictorFormActiveMouse*>(w);
    auto* client = dynamic_cast<TChartMouseClient*>(w);
    if (window != nullptr && client != nullptr && window->Tag != kModelWindowClosingTag)
      client->ChartPressPoint(x, y);
  }
  // 5, 6.
  PressPoint = DragPoint = {x, y};
  if (MouseDownHook) MouseDownHook(button, shift, x, y);
  // Anchor and span are fixed at the press, in units of the current axis. Pan works from these two
  // and not from the view, which changes with each step of the drag.
  PressAnchor = AxisUnderX(x);
  PressSpan = BarAxis() ? ViewLastIndex - ViewFirstIndex : ViewLastMoment - ViewFirstMoment;
  PanStartX = x;
  // 7, 8. A figure being drawn takes the point and follows the mouse.
  const bool bar_axis = BarAxis();
  const auto axis_mode = static_cast<std::uint8_t>(bar_axis ? 1 : 0);
  if (FigureUnderConstruction) PlaceFigurePoint(false, x, y);
  // The figure is tested afresh, because the code does not count on it still being under
  // construction after PlaceFigurePoint.
  if (FigureUnderConstruction && !NoChartValue(cursor.Price) &&
      !NoChartValue(cursor.PointerMoment)) {
    // On the bar axis the time has to be a position among the entries, so the moment is converted;
    // on the time axis it goes in as it is.
    FigureUnderConstruction->DragTo(
        axis_mode, cursor.Price,
        bar_axis ? history.TimeToAxisPosition(cursor.PointerMoment) : cursor.PointerMoment);
    PaintBoxM->update();
  }
  // 9. Editing: the figures within reach are grabbed.
  const double axis_first = bar_axis ? ViewFirstIndex : ViewFirstMoment;
  const double axis_last = bar_axis ? ViewLastIndex : ViewLastMoment;
  if (SpeedButtonPrimiteveEdit->isChecked()) {
    // While a figure is being drawn, a press belongs to that figure and picks no other.
    if (FigureUnderConstruction || !SelectedFigures.empty()) {
      DeselectFigures();
    } else if (button == Qt::RightButton || !ChartingOptions().PD_Charting_Tools_MultiSelection) {
      // A right press picks a single figure even with multi-selection on, because the settings
      // window below opens for exactly one.
      if (TPrimitive* picked = AsFigure(history.PickPrimitive(
              PlotRect, x, axis_mode, y, axis_first, axis_last, ViewPriceHigh, ViewPriceLow)))
        SelectedFigures.push_back(picked);
    } else {
      std::vector<TPrimitiveAbstract*> near;
      history.PrimitivesNear(near, PlotRect, axis_mode, x, y, axis_first, axis_last, ViewPriceHigh,
                             ViewPriceLow);
      for (TPrimitiveAbstract* figure : near)
        if (TPrimitive* f = AsFigure(figure)) SelectedFigures.push_back(f);
    }
    std::erase(SelectedFigures, nullptr);
    PaintBoxM->update();
  }
  // 10.
  if (!SelectedFigures.empty() || FigureUnderConstruction) PressAnchor = 1e10;
  // 11. A right press on one figure opens its settings.
  if (button == Qt::RightButton && SelectedFigures.size() == 1) {
    TPrimitive* figure = SelectedFigures.front();
    // Emptied before the window opens, so that no pointer to the figure is left in the list if a
    // true result has it deleted.
    SelectedFigures.clear();
    if (TWW_Primitive::ShowFigure(*figure, PaintBoxM, "Delete", {}, PricePerPixel(),
                                  TimePerPixel()))
      history.DeletePrimitive(figure);
    else
      figure->Deselect();
    PaintBoxM->update();
  } else if (button == Qt::LeftButton && !SelectedFigures.empty()) {
    // 12.
    PaintBoxM->update();
  }
  // 13, 14.
  if (PressAnchor < 1e10) PaintBoxM->setCursor(Qt::ClosedHandCursor);
  // A new press starts without a band. Pan refuses to work while this is set, and ReleaseGesture
  // takes it as a request to zoom.
  RubberBandShown = 0;
}

void TForm1::PaintBoxMMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers shift, int x,
                                int y) {
  TTime_Set& history = bar_table_->History();
  TMainChartCursor& cursor = MainChartCursor();
  // A move with neither button nor modifier key means that the drag is over, even if its release
  // did not arrive here. Clearing the anchor then keeps the chart from following the free mouse.
  const bool any_button = buttons != Qt::NoButton;
  // 1, 2.
  if (!any_button && shift == Qt::NoModifier) PressAnchor = 1e10;
  const bool editing = FigureUnderConstruction || !SelectedFigures.empty();
  // Ends the whole handler: during editing, a right-button drag changes neither the read-outs nor
  // the figures.
  if (editing && buttons.testFlag(Qt::RightButton)) return;
  const bool bar_axis = BarAxis();
  const auto axis_mode = static_cast<std::uint8_t>(bar_axis ? 1 : 0);
  // 3. The 45-degree guide from the first point of a figure being drawn.
  y = GuidedY(*this, bar_axis, x, y);
  // 4. The rubber band of a zoom.
  if (PressPoint.X != kNoPress && !editing &&
      (SpeedButton6->isChecked() || buttons.testFlag(Qt::RightButton))) {
    // While a band is drawn the rest of the handler is skipped, so the read-outs stand still and
    // the chart does not pan. If no left or right button is held any more, the press is dropped
    // and the next move takes the normal path.
    DragPoint = {x, y};
    static_cast<TRubberBand*>(rubber_band_)->Show({PressPoint.X, PressPoint.Y}, {x, y});
    RubberBandShown = 1;
    if (!buttons.testFlag(Qt::LeftButton) && !buttons.testFlag(Qt::RightButton))
      PressPoint.X = kNoPress;
    return;
  }
  // 5, 6.
  if (editing) PaintBoxM->setCursor(Qt::SizeAllCursor);
  LastShiftState = shift;
  // Above or below the plot there is no price, and 1e10 says so. During editing the price is
  // computed there as well, so that a figure can be dragged past the plot's edge.
  cursor.Price = 1e10;
  if ((y >= PlotRect.Top && y <= PlotRect.Bottom) || editing)
    cursor.Price =
        PixelToPrice(y, PlotRect.Top, PlotRect.Bottom, PricePointerHigh, PricePointerLow);
  // 9, taken before the read-outs so that the date label shows this move's
  // moment, not the last one's. Figures take the pointer's own moment; the
  // read-outs the moment of the bar drawn under it.
  LastMouseX = x;
  const double pointer = MomentUnderX(x);
  cursor.PointerMoment = pointer;
  // On the bar axis the read-out works from the position among the entries, on the time axis from
  // the moment. PointerReadouts and CursorStatus, both called below, show this value.
  cursor.Moment = ReadoutMoment(history, bar_axis, bar_axis ? AxisUnderX(x) : pointer, pointer);
  // 7. The cross hair and the read-outs.
  PointerReadouts(buttons, x, y);
  // 8. Selected figures dragged onto the delete icon go.
  if (!SelectedFigures.empty()) {
    constexpr int kIcon = 16;
    const int bottom = PaintBoxM->height();
    // The icon is the 16-pixel square in the bottom left corner. In a chart 400 high it takes x
    // from 1 to 15 and y from 385 to 399.
    if (x > 0 && x < kIcon && y > bottom - kIcon && y < bottom) {
      const std::size_t before = SelectedFigures.size();
      // A figure is deleted and its pointer dropped in the same pass, so the list never names a
      // freed one. Locked figures are neither deleted nor deselected.
      std::erase_if(SelectedFigures, [&history](TPrimitive* f) {
        if (f->Locked) return false;
        history.DeletePrimitive(f);
        return true;
      });
      if (SelectedFigures.size() != before) PaintBoxM->update();
    }
  }
  // 10.
  cursor.BarIndex = -1;
  if (editing && ChartingOptions().Use_Active_Cursor && !NoChartValue(pointer))
    cursor.BarIndex = history.BarIndexAtTime(0, pointer);
  const bool known = !NoChartValue(cursor.Price) && !NoChartValue(pointer);
  // The horizontal value handed to MoveGrabbed and DragTo, in the units that axis_mode names.
  const double axis_value =
      bar_axis && !NoChartValue(pointer) ? history.TimeToAxisPosition(pointer) : pointer;
  // 11. Dragging the grabbed figures.
  if (known && !SelectedFigures.empty()) {
    const TPrimitive::TMoveKeys keys{shift.testFlag(Qt::ShiftModifier),
                                     shift.testFlag(Qt::AltModifier)};
    for (TPrimitive* f : SelectedFigures) f->MoveGrabbed(keys, cursor.Price, axis_value);
    PaintBoxM->update();
  }
  // 12, 13.
  CursorStatus();
  BroadcastToForms(kCursorMovedMessage, 0, 0);
  // Reads back the text that CursorStatus has just put into panel 0, so it has to follow that
  // call.
  UpdateCurrentInformation(platform::FromQt(StatusPanels[0]->text()));
  // 14.
  Pan(x);
  // 15. The figure being drawn follows the mouse.
  if (FigureUnderConstruction && !FigureUnderConstruction->IsComplete() && known) {
    // Taken from the view's price limits, as in GuidedY, and not from the pointer's limits that
    // cursor.Price is based on.
    const double price =
        PixelToPrice(y, PlotRect.Top, PlotRect.Bottom, ViewPriceHigh, ViewPriceLow);
    if (!NoChartValue(price)) FigureUnderConstruction->DragTo(axis_mode, price, axis_value);
    PaintBoxM->update();
  }
  // 16. The owning window drags its handles by the held button.
  if (MouseMoveHook)
    MouseMoveHook(buttons.testFlag(Qt::LeftButton)    ? Qt::LeftButton
                  : buttons.testFlag(Qt::RightButton) ? Qt::RightButton
                                                      : Qt::NoButton,
                  shift, x, y);
}

void TForm1::PointerReadouts(Qt::MouseButtons buttons, int x, int y) {
  const TTime_Set& history = bar_table_->History();
  const TMainChartCursor& cursor = MainChartCursor();
  // Nothing is shown or moved until there is a learning border and the per-bar table has been
  // filled.
  if (!lbc_profile_ || NoChartValue(lbc_profile_->Lbc()) || !bar_table_->BarsFilled) return;
  const bool held = buttons != Qt::NoButton || LastShiftState != Qt::NoModifier;
  {
    // The lines' marker moves; the paint puts the lines on the picture.
    QImage scratch(1, 1, QImage::Format_RGB32);
    // DrawCursorLines wants a canvas to draw on. This one-pixel image takes the drawing, and what
    // remains is the new state in CursorLines.
    platform::TCanvas canvas(&scratch);
    DrawCursorLines(CursorLines, x, y, held, TRect{0, 0, PaintBoxM->width(), PaintBoxM->height()},
                    canvas);
    PaintBoxM->update();
  }
  const bool pressed = buttons.testFlag(Qt::LeftButton) || buttons.testFlag(Qt::RightButton);
  const QString colour = pressed ? "#FFFF8D" : "#FFFF00";
  // The labels share the chart's parent, so their positions start from the chart's own position in
  // it.
  const QPoint origin = PaintBoxM->pos();
  const int tools = Panel11->isVisible() ? Panel11->width() : 0;
  if (PricePointerShown) {
    QLabel& label = *StaticTextPricePointer;
    std::string text;
    // Without a price the text stays empty, which clears the old figure from the label. Otherwise
    // the number is written in the format of the close field.
    if (!NoChartValue(cursor.Price)) {
      std::string format;
      history.FieldFormat(kClose, format);
      text = StrFormat(format.c_str(), cursor.Price);
    }
    label.setText(platform::ToQt(text));
    label.setStyleSheet("background-color: " + colour);
    label.adjustSize();
    // On side 1 the label ends at the plot's right edge: with the chart at 50, the edge at 600 and
    // a width of 40, it starts at 610. The move below keeps it clear of the tool column when that
    // is visible.
    const int left = PricePointerSide == 1 ? origin.x() + PlotRect.Right - label.width()
                                           : origin.x() + PlotRect.Left;
    // Beside the mouse, but never above the chart, over the tool bar.
    label.move(std::max(left, tools), std::max(origin.y(), origin.y() + y - label.height() / 2));
  }
  if (DataPointerShown) {
    QLabel& label = *StaticTextDataPointer;
    label.setText(platform::ToQt(ChartMomentText(cursor.Moment, false)));
    label.setStyleSheet("background-color: " + colour);
    label.adjustSize();
    int left = origin.x() + x;
    // Near the right edge the label moves to the other side of the pointer. With the chart at 0, x
    // = 580, a width of 60 and the edge at 600, it would end at 640 and so starts at 520.
    if (left + label.width() > origin.x() + PlotRect.Right) left -= label.width();
    label.move(left, origin.y());
  }
}

std::string TForm1::ChartMomentText(double moment, bool with_zone) const {
  std::string text;
  // A missing moment gives an empty string, so callers can join the result to a caption without
  // testing first.
  if (NoChartValue(moment)) return text;
  bar_table_->History().TimeToText(1, false, moment, with_zone, true, with_zone, text);
  return text;
}

void TForm1::CursorStatus() {
  const TTime_Set& history = bar_table_->History();
  const double moment = MainChartCursor().Moment;
  // With no moment under the pointer the panels keep what they showed last.
  if (NoChartValue(moment)) return;
  // A missing border or last bar goes on as 1e10; CursorPlace receives both values either way,
  // while the panel for the missing one is left alone.
  const double lbc = lbc_profile_ ? lbc_profile_->Lbc() : 1e10;
  const double last_bar = history.BarCount() > 0 ? history.LastBarTime : 1e10;
  if (!NoChartValue(lbc))
    StatusPanels[1]->setText(platform::ToQt("LBC: " + ChartMomentText(lbc, false)));
  if (!NoChartValue(last_bar))
    StatusPanels[2]->setText(platform::ToQt("Last: " + ChartMomentText(last_bar, false)));
  const TCursorPlace place = CursorPlace(moment, lbc, last_bar);
  StatusPanels[0]->setText(platform::ToQt(ChartMomentText(moment, true) + place.Suffix));
  // Setting the colour after the text is in time, because setText only schedules the paint in
  // which StatusBar1DrawPanel reads it.
  StatusBarTag = place.Colour;
}

void TForm1::Pan(int x) {
  // Panning needs the pointer tool, a live anchor and real movement. It gives way to a zoom band,
  // to figures being drawn or edited, and to a window that has hooked the release.
  if (!SpeedButton5->isChecked() || PressAnchor >= 1e10 || x == PanStartX || RubberBandShown ||
      FigureUnderConstruction || !SelectedFigures.empty() || MouseUpHook)
    return;
  TTime_Set& history = bar_table_->History();
  const TAxisSpan span = PannedSpan(PressAnchor, PressSpan, x, PlotRect.Left, PlotRect.Right);
  if (BarAxis()) {
    const std::int32_t entries = history.TimeAxis.Count();
    // A span that passes either end is refused, not cut, so the view keeps its width and stays
    // where the last valid move put it. With 101 entries the span has to lie within 1 to 100.
    if (entries <= 3 || span.First < 1 || span.Last > entries - 1) return;
    ViewFirstIndex = AxisEntry(span.First, entries);
    ViewLastIndex = AxisEntry(span.Last, entries);
    EnsureMinViewWidth();
    // Computed after the widening, so that the slots match the entries finally shown.
    ViewFirstSlot = bar_table_->BarOfTimeClamped(AxisMoment(history, ViewFirstIndex));
    ViewLastSlot = bar_table_->BarOfTimeClamped(AxisMoment(history, ViewLastIndex));
  } else {
    if (span.First < bar_table_->FirstMoment() || span.Last > bar_table_->LastMoment()) return;
    ViewFirstSlot = bar_table_->BarOfTimeClamped(span.First);
    ViewLastSlot = bar_table_->BarOfTimeClamped(span.Last);
  }
  // The moments are read back from the slots, so on both axes the stored view starts and ends on a
  // bar's time and not on the exact pixel.
  ViewFirstMoment = bar_table_->TimeOfBar(ViewFirstSlot);
  ViewLastMoment = bar_table_->TimeOfBar(ViewLastSlot);
  if (!BarAxis()) {
    // On the time axis the entries are what is derived, and they need the moments just set. The
    // bar axis has settled its entries above.
    ViewFirstIndex = history.TimeToAxisIndex(0, ViewFirstMoment);
    ViewLastIndex = history.TimeToAxisIndex(0, ViewLastMoment);
    EnsureMinViewWidth();
  }
  RepaintPanels();
}

void TForm1::PaintBoxMMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y) {
  TTime_Set& history = bar_table_->History();
  const TMainChartCursor& cursor = MainChartCursor();
  // 1.
  PressAnchor = 1e10;
  DragPoint = {x, y};
  // Cursor, anchor and shift buttons are reset before the cases part, so each way out of this
  // method leaves them released.
  PaintBoxM->setCursor(Qt::CrossCursor);
  SpeedButton10->setDown(false);
  SpeedButton11->setDown(false);
  y = GuidedY(*this, BarAxis(), x, y);
  // 2. A right click opens the chart's menu.
  if (button == Qt::RightButton && IsClickRelease(PressPoint.X, x)) {
    // A right click ends here: the press and band are dropped, and neither ReleaseGesture nor
    // MouseUpHook runs.
    PressPoint.X = kNoPress;
    static_cast<TRubberBand*>(rubber_band_)->Erase();
    if (history.BarCount() > 1 && !NoChartValue(cursor.Moment)) {
      // A pointer in the forecast area or before the data is brought to the nearest end of the
      // history, so the menu offers a border within the bars.
      LbcCandidate = std::clamp(cursor.Moment, history.FirstBarTime, history.LastBarTime);
      SetLBCat1->setText(platform::ToQt("Set LBC at " + ChartMomentText(LbcCandidate, false)));
    }
    if (history.BarCount() > 0) {
      const bool zar_page = PageControl1->currentWidget() == TabSheet2;
      // The menu's states are copied from the window each time it opens, which is why nothing has
      // to keep them in step in between.
      ShowAllULEitems1->setChecked(CheckBox3->isChecked());
      ShowAllULEitems1->setEnabled(zar_page);
      ULEtoStrtegy1->setEnabled(bar_table_->BarsFilled && UleStripShown != 0);
      DeleteULEEvent1->setEnabled(bar_table_->BarsFilled && UleStripShown != 0);
      ModelfromULElibraryandCalculate1->setEnabled(bar_table_->BarsFilled);
      if (MagnifyingWindow1 != nullptr) {
        const bool events = bar_table_->SeriesAdded && ModelEvents.Count() > 0;
        MagnifyingWindow1->setEnabled(events);
        MagnifyingWindow1->setToolTip(
            events ? QString()
                   : "Calculate a model on the ZezudUvovuv page first: its events are magnified");
      }
      // popup() returns at once; the chosen item acts later, from its own signal.
      PopupMenu8->popup(QCursor::pos());
    }
    RepaintPanels();
    return;
  }
  // 3.
  if (PressPoint.X == kNoPress) return;
  // Noted before the next calls, since placing the last point and deselecting can both change the
  // answer. A release that ended an edit must not select or zoom as well.
  const bool editing = FigureUnderConstruction || !SelectedFigures.empty();
  PaintBoxM->setCursor(Qt::ArrowCursor);
  if (FigureUnderConstruction) PlaceFigurePoint(true, x, y);
  DeselectFigures();
  if (!editing) ReleaseGesture(x);
  if (MouseUpHook) MouseUpHook(button, shift, x, y);
  // Cleared after ReleaseGesture, which needs PressPoint.X as the start of the drag.
  PressPoint.X = kNoPress;
  static_cast<TRubberBand*>(rubber_band_)->Erase();
  RepaintPanels();
  // The ZezudUvovuv information window lists the events at the selection.
  // The start-up names its windows by form name, so it is found by that.
  const QWidget* info = StartupWindow(kInformationWindowForm);
  if (info != nullptr && info->isVisible()) {
    SingleEvents().Clear();
    // The selected bar is passed as both ends of the range, so the list holds the events of that
    // single bar. It is cleared first, so hits from an earlier selection do not remain.
    const std::int32_t bar = ProgramChartSelection().Index;
    bar_table_->CollectEventListHits(ModelEvents, bar, bar, SingleEvents());
    BroadcastToForms(kZezudUvovuvInfoMessage, 0, 0);
  }
}

// Carries out the chosen tool for a finished left or right drag: selection, zoom or border.
// PaintBoxMMouseUp calls it while PressPoint and RubberBandShown still describe the gesture.
void TForm1::ReleaseGesture(int x) {
  TTime_Set& history = bar_table_->History();
  const bool bar_axis = BarAxis();
  const std::int32_t entries = history.TimeAxis.Count();
  const bool magnify = SpeedButton6->isChecked();
  // With five entries or fewer on the bar axis, a drag of any length counts as a click, as there
  // is hardly a range to choose.
  const bool click = IsClickRelease(PressPoint.X, x) || (bar_axis && entries <= 5);
  // Pointer: a click selects a moment, a drag a bar range.
  if (SpeedButton5->isChecked() && !SpeedButton100->isChecked()) {
    TChartSelection& selection = ProgramChartSelection();
    if (click) {
      const double moment = MomentUnderX(x);
      const bool allowed = bar_axis ? entries > 5 : !FigureUnderConstruction;
      if (bar_table_->BarsFilled && allowed && !NoChartValue(moment)) {
        SetChartSelection(selection, -1, 0, moment);
        // Set after SetChartSelection, which was given -1 as the index, and before the broadcast,
        // so that receivers find both the moment and its bar.
        selection.Index = bar_table_->NearestBarOfTime(moment);
        BroadcastToForms(kChartSelectionMessage, 0, 0);
      }
    } else {
      std::int32_t first = 0, last = 0;
      if (bar_axis) {
        const auto bar_at = [&](int px) {
          // A pixel becomes an entry, the entry its moment and the moment a bar. The detour is
          // needed because entries and bar slots are numbered separately.
          const std::int32_t entry = AxisEntry(AxisUnderX(px), entries);
          return bar_table_->BarOfTimeClamped(AxisMoment(history, entry));
        };
        first = bar_at(PressPoint.X);
        last = bar_at(x);
      } else {
        first = bar_table_->BarOfTimeClamped(AxisUnderX(PressPoint.X));
        last = bar_table_->BarOfTimeClamped(AxisUnderX(x));
      }
      // A drag from right to left arrives reversed, for example as 80 and 30, and is turned into
      // 30 to 80.
      if (first > last) std::swap(first, last);
      // 1e10 marks the selection as a range of bars and not a single moment.
      selection.Moment = 1e10;
      selection.FirstBar = std::max(1, first);
      selection.LastBar = std::min(last, bar_axis ? entries - 1 : bar_table_->BarCount());
      if (bar_table_->BarsFilled) BroadcastToForms(kChartSelectionMessage, 0, 0);
    }
  }
  // Zoom over the dragged range.
  if ((magnify || RubberBandShown) && (!bar_axis || entries >= 6)) {
    TEntrySpan range;
    if (bar_axis) {
      // The view changes when ZoomRange accepts the two ends; otherwise it stays as it was. Both
      // ends are offered in drag order, with 1 and entries - 1 as limits.
      if (ZoomRange(AxisEntry(AxisUnderX(PressPoint.X), entries), AxisEntry(AxisUnderX(x), entries),
                    1, entries - 1, range)) {
        ViewFirstIndex = range.First;
        ViewLastIndex = range.Last;
        EnsureMinViewWidth();
        ViewFirstSlot = bar_table_->BarOfTimeClamped(AxisMoment(history, ViewFirstIndex));
        ViewLastSlot = bar_table_->BarOfTimeClamped(AxisMoment(history, ViewLastIndex));
        ViewFirstMoment = bar_table_->TimeOfBar(ViewFirstSlot);
        ViewLastMoment = bar_table_->TimeOfBar(ViewLastSlot);
      }
    } else {
      const double a = AxisUnderX(PressPoint.X), b = AxisUnderX(x);
      if (!NoChartValue(a) && !NoChartValue(b) &&
          ZoomRange(bar_table_->BarOfTimeClamped(a), bar_table_->BarOfTimeClamped(b), 1,
                    bar_table_->BarCount(), range)) {
        // The old slots are saved before the next two lines replace them.
        IntervalStack.Push(ViewFirstSlot, ViewLastSlot);
        ViewFirstSlot = range.First;
        ViewLastSlot = range.Last;
        ViewFirstMoment = bar_table_->TimeOfBar(ViewFirstSlot);
        ViewLastMoment = bar_table_->TimeOfBar(ViewLastSlot);
        ViewFirstIndex = history.TimeToAxisIndex(0, ViewFirstMoment);
        ViewLastIndex = history.TimeToAxisIndex(0, ViewLastMoment);
        EnsureMinViewWidth();
      }
      RubberBandShown = 0;
    }
    PaintBoxM->update();
  }
  // The learning border under the press.
  if (SpeedButton100->isChecked() && lbc_profile_ && history.BarCount() > 0) {
    // On the time axis as on the bar axis the border stands on the bar
    // drawn under the press.
    const double pressed = AxisUnderX(PressPoint.X);
    double moment = bar_axis ? AxisMoment(history, AxisEntry(pressed, entries))
                             : ReadoutMoment(history, false, pressed, pressed);
    if (!NoChartValue(moment)) {
      // Keeps the border within the loaded bars; a press in the forecast area sets it on the last
      // bar's time.
      moment = std::clamp(moment, history.FirstBarTime, history.LastBarTime);
      lbc_profile_->SetLbc(moment);
      // Sent after SetLbc, so that a model window that asks the profile gets the new border.
      BroadcastToForms(kModelWindowMessage, kLbcMovedCode, 0);
      UpdateStatusCaptions();
    }
  }
}
