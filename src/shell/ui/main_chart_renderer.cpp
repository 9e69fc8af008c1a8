// The main chart: the paint handler of PaintBoxM and DrawMainChart, which
// paints the price history with its indicators in the main panel and the
// panels under it, the learning border, the figures, the overlays of the
// tool windows and the projection of every visible model window. The
// geometry is that of shell/main_chart_layout.h.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <string_view>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/ui/grid_painters.h"
#include "figures/charting_options.h"
#include "figures/primitive.h"
#include "figures/ui/charting_panel.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/forms.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_settings.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"
#include "price/ui/time_marks.h"
#include "shell/main_chart_cursor.h"
#include "shell/main_chart_layout.h"
#include "shell/state_rules/zar_layout.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/secondary_chart.h"

namespace pendrel {
namespace {

// Non-finite values are tested first, and the bound applies to both signs: 45000.5 is a moment,
// while 1e10, -1e10 and NaN all count as missing.
bool MissingMoment(double t) {
  return !std::isfinite(t) || std::fabs(t) >= 1e10;
}

// std::copy checks no bounds, so TSlotColours must have room for kSlotCount entries. The braces
// clear the target before the copy.
TSlotColours Colours(const std::array<std::uint32_t, kSlotCount>& per_slot) {
  TSlotColours colours{};
  std::copy(per_slot.begin(), per_slot.end(), colours.begin());
  return colours;
}

// Shown while figures are selected: a small frame with its handles.
const QImage& SelectedFiguresMark() {
  // Built on the first call and shared by later paints. The frame covers pixels 3 to 12 both ways,
  // and the two handles cover 1 to 4 and 11 to 14, so they sit over opposite corners.
  static const QImage mark = [] {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::darkBlue);
    p.drawRect(3, 3, 9, 9);
    p.fillRect(1, 1, 4, 4, Qt::darkBlue);
    p.fillRect(11, 11, 4, 4, Qt::darkBlue);
    return image;
  }();
  return mark;
}

// The model windows and tool windows among the live windows, in the order
// they were made.
template <class Kind>
std::vector<Kind*> LiveOf() {
  // The cast also crosses from a window to an interface it implements, such as TChartScaleFitter.
  // A window destroyed meanwhile leaves a null QPointer, which the cast turns into null and the
  // loop skips. The pointers returned own nothing and are meant for use within one paint.
  std::vector<Kind*> found;
  for (const QPointer<TForm>& w : platform::LiveWindows())
    if (auto* k = dynamic_cast<Kind*>(w.data())) found.push_back(k);
  return found;
}

// A tool window takes part while it shows its projection; one that is no
// model window always does.
bool ProjectionShown(const QObject* window) {
  // A null argument also gives true, so an interface whose object is no QObject counts as shown.
  const auto* model = dynamic_cast<const TPredictorForm*>(window);
  return model == nullptr || model->ProjectionVisible();
}

// The chart left of the learning border in one colour, right of it in the
// other, or wholly in the one of its side.
void FillLbcSplit(platform::TCanvas& canvas, const TRect& chart, const TLbcSplit& split,
                  platform::TColor before, platform::TColor after) {
  // Both halves of a split share split.X as their edge, so no gap is left: a chart from 0 to 500
  // with X at 200 is filled from 0 to 200 and from 200 to 500. A Fill value outside the three
  // cases paints nothing.
  const auto fill = [&](std::int32_t x1, std::int32_t x2, platform::TColor colour) {
    canvas.brush = platform::TBrush{colour, platform::BrushStyle::Solid};
    canvas.FillRect(x1, chart.Top, x2, chart.Bottom);
  };
  if (split.Fill == TLbcFill::Split) {
    fill(chart.Left, split.X, before);
    fill(split.X, chart.Right, after);
  } else if (split.Fill == TLbcFill::AllAfter) {
    fill(chart.Left, chart.Right, after);
  } else if (split.Fill == TLbcFill::AllBefore) {
    fill(chart.Left, chart.Right, before);
  }
}

// The history's view ranges are put back however the paint ends.
class TSavedRanges {
 public:
  // Painting changes ViewMin and ViewMax of the shared history, so the constructor saves them and
  // the destructor puts them back, also on an early return. Copying is barred because a second
  // destructor would restore a second time. Values needed after the paint must be copied out
  // first, as is done with ViewPriceLow and ViewPriceHigh.
  explicit TSavedRanges(TTime_Set& history) : history_(history) { SaveFieldRanges(history_); }
  ~TSavedRanges() { RestoreFieldRanges(history_); }
  TSavedRanges(const TSavedRanges&) = delete;
  TSavedRanges& operator=(const TSavedRanges&) = delete;

 private:
  TTime_Set& history_;
};

}  // namespace
}  // namespace pendrel

using namespace pendrel;

// Carries the canvas and the geometry from step to step of one paint. The canvas is a reference,
// but Layout is a copy, so the pass has to be built after the side columns have taken their width
// from the chart. Main stays the whole chart until the panels have been stacked.
struct TForm1::TPaintPass {
  platform::TCanvas& Canvas;
  TRect Paint;
  TChartLayout Layout;
  TPanelStack Stack;
  TRect Main;
  bool BarView = false;
  // Moments in the time view, axis positions in the bar view.
  double AxisFirst = 0, AxisLast = 0;

  // A panel of the stack: a silver line along its top, then its rows less
  // the margins.
  TRect Panel(std::int32_t position) {
    // This draws as well as measures: it leaves the pen silver and a line on the canvas, so it is
    // called once for a panel, right before that panel is painted.
    const TRect outer = Stack.PanelOuter(position);
    Canvas.pen = platform::TPen{0xC0C0C0, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    Canvas.MoveTo(outer.Left, outer.Top);
    Canvas.LineTo(outer.Right, outer.Top);
    return TPanelStack::PanelInner(outer);
  }
  TRect ScaleOf(const TRect& panel) const { return TPanelStack::ScaleOf(panel, Layout.PriceScale); }
};

// What the steps of one paint share besides the pass: the view, the side
// columns drawn and the panels stacked below the main one.
struct TForm1::TChartPaint {
  // Valid means that both ends of the view are real moments and that they lie in rising order. The
  // time view draws its curves and scale only then.
  bool FullView = true, OnScreen = true, Valid = false;
  double First = 0, Last = 0, Cut = 0;
  std::vector<TChartSideColumn*> Columns;
  std::int32_t SideWidth = 0;
  // One indicator panel: its group number, its position in the stack and the slots drawn in it.
  // Groups without slots get no entry.
  struct TGroupPanel {
    std::int32_t Group, Position;
    TSlotSet Slots;
  };
  struct TModelPanel {
    TPredictorForm* Window;
    std::int32_t Position;  // -1: drawn into the main panel
  };
  std::int32_t VolumePosition = -1;
  std::vector<TGroupPanel> Groups;
  // The slots of all the indicator groups together, also when their panels are not shown; the main
  // panel leaves these out.
  TSlotSet Grouped;
  std::int32_t UlePosition = -1;
  std::vector<TModelPanel> Models;
};

// Brings the tool bar up to date, clears the box, paints the current page and then passes the new
// scale on to the figures' panel. The order matters at the end: the cursor lines and the two scale
// figures depend on PlotRect, which the page painting sets.
void TForm1::PaintBoxMPaint(TFlickerFreePaintBox* sender, platform::TCanvas& canvas) {
  // 1. The counts on the tool bar.
  const auto figures = static_cast<int>(bar_table_->History().Primitives().size());
  // The text is written only when it differs, so a paint with unchanged counts leaves the button
  // alone.
  const QString figure_count = QString::number(figures);
  if (SpeedButton57->text() != figure_count) SpeedButton57->setText(figure_count);
  ShowOnToolBar(SpeedButton57, figures != 0);
  ShowOnToolBar(SpeedButton60, figures != 0);
  const auto& strategy_count = MainWindowHooks().StrategyEntryCount;
  // The hook's count is one more than the number shown: a count of 4 shows 3, and a count of 1
  // gives 0 and hides the buttons. Without a hook the number is 0.
  const int entries = strategy_count ? strategy_count() - 1 : 0;
  const QString entry_count = QString::number(entries);
  if (SpeedButton58->text() != entry_count) SpeedButton58->setText(entry_count);
  ShowOnToolBar(SpeedButton58, entries > 0);
  ShowOnToolBar(SpeedButton61, entries > 0);
  for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton59, SpeedButton62,
                                                    CheckBoxMarkEvents, Label1, SpinEditMarkEvents})
    ShowOnToolBar(w, UleStripShown != 0);
  // 2 to 4.
  painting_ = true;
  // Both flags are cleared before painting, so a paint that fails before UpdatePointerRanges
  // leaves no pointer from the view before.
  PricePointerShown = DataPointerShown = false;
  if (PressAnchor >= 1e10 && sender->cursor().shape() != Qt::ArrowCursor) sender->unsetCursor();
  const TRect client{0, 0, sender->width(), sender->height()};
  canvas.brush = platform::TBrush{Program().ChartBackColor, platform::BrushStyle::Solid};
  canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
  // 5, 6.
  if (PageControl1->currentWidget() != TabSheet1) {
    // The tab page decides which painter runs; both get the whole client area and set PlotRect to
    // the part they use.
    DrawZezudUvovuvPage(canvas, client, true);
  } else {
    DrawMainChart(canvas, true, client);
  }
  EraseCursorLines(CursorLines, canvas, PlotRect);
  painting_ = false;
  // This must follow the painting, because both values are worked out from the PlotRect and the
  // price range that it has just set.
  panel_->SetChart(PaintBoxM, TimePerPixel(), PricePerPixel());
}

// Works in a fixed order: value ranges, geometry with side columns, ground, stack of panels, then
// the panels' contents and the notes on top. Each stage leaves its results in the pass or in
// TChartPaint for the next. PlotRect, ViewPriceLow and ViewPriceHigh are members, because mouse
// and pointer code needs them after the paint.
void TForm1::DrawMainChart(platform::TCanvas& canvas, bool on_screen, const TRect& paint) {
  // The texts are composed in the last step, so a paint that ends early leaves them empty and not
  // those of the previous view.
  SlopeText.clear();
  ScaleText.clear();
  const bool full_view = !PriceChartOnly1->isChecked();
  TTime_Set& history = bar_table_->History();
  const ProgramFlags& o = Program();
  const TMainWindowHooks& hooks = MainWindowHooks();
  const bool bar_view = ViewMode == 1;
  const double cut = CutMoment();
  const double first = ViewFirstMoment, last = ViewLastMoment;
  // The missing test comes before the comparison, so an out-of-range marker value cannot pass as a
  // very long span.
  const bool valid = !MissingMoment(first) && !MissingMoment(last) && last > first;
  // A failure ends the paint where it happened; what was drawn stays and
  // the view ranges are put back.
  const TSavedRanges saved(history);
  TChartPaint p;
  p.FullView = full_view;
  p.OnScreen = on_screen;
  p.First = first;
  p.Last = last;
  p.Cut = cut;
  p.Valid = valid;
  try {
    // 2. The ranges of the viewed span.
    ComputeFieldRangesInTime(history, true, first, last, cut);
    // The hook and the fitters run after the ranges have been computed and before anything is
    // drawn, so that what they change in the scales holds for all the panels alike.
    if (hooks.ExtendPriceScalesForElements)
      hooks.ExtendPriceScalesForElements(*bar_table_, bar_view ? 1 : 0, first, last);
    for (TChartScaleFitter* fitter : LiveOf<TChartScaleFitter>())
      if (ProjectionShown(dynamic_cast<QObject*>(fitter)))
        fitter->FitPanelScale(history, ViewMode, first, last);

    // 3. Geometry and the side columns.
    const std::int32_t share = TimeLabelShare(canvas, paint, o.TimeScaleFontSize);
    TChartLayout layout = MainChartLayout(paint, share, o.PriceScaleWidth, o.PriceScaleSide);
    // Columns are gathered group by group, the turning points before the market profile, and
    // within a group in the order the windows were made. This order fixes the index each column is
    // later drawn with.
    std::vector<TChartSideColumn*> columns;
    for (int group :
         {TChartSideColumn::kTurningPointsColumn, TChartSideColumn::kMarketProfileColumn})
      for (TChartSideColumn* c : LiveOf<TChartSideColumn>())
        if (c->SideColumnGroup() == group && ProjectionShown(dynamic_cast<QObject*>(c)))
          columns.push_back(c);
    std::vector<std::int32_t> widths;
    std::vector<TChartSideColumn*>& drawn_columns = p.Columns;
    for (TChartSideColumn* c : columns) {
      // Preparing comes before measuring, and the width is measured against the chart before any
      // column has taken room from it. A column with a width of 0 or less is dropped here and
      // takes no share of the side width.
      c->PrepareSideColumn();
      const std::int32_t w = c->SideColumnWidth(canvas, layout.Chart);
      if (w <= 0) continue;
      widths.push_back(w);
      drawn_columns.push_back(c);
    }
    const std::int32_t side_width = SideColumnsWidth(widths, o.PriceScaleSide);
    p.SideWidth = side_width;
    // Chart and time band must shrink together, or the time labels would no longer stand under
    // their bars. With a right edge of 900 and columns 120 wide, both end at 780.
    layout.Chart.Right -= side_width;
    layout.TimeBand.Right = layout.Chart.Right;
    const TRect& chart = layout.Chart;
    // The stack and the pass copy the trimmed chart. The last two values are the ends of the
    // horizontal axis: indexes in the bar view, moments in the time view.
    TPaintPass pass{canvas,
                    paint,
                    layout,
                    TPanelStack(chart, o.MainPanelHeight),
                    chart,
                    bar_view,
                    bar_view ? static_cast<double>(ViewFirstIndex) : first,
                    bar_view ? static_cast<double>(ViewLastIndex) : last};
    // For now the whole chart; it is narrowed to the main panel once the stack is known. If the
    // history is not loaded, this value remains.
    PlotRect = chart;
    UpdatePointerRanges();

    DrawChartGround(pass, p);

    // All panels are added to the stack before any of their rectangles is asked for; the main
    // panel is read from it only afterwards.
    StackChartPanels(pass, p);

    // 9, 10.
    ViewPriceLow = history.ViewMin[kClose];
    // Copied into members because the view ranges go back to their old values when this method
    // ends, while PricePerPixel and the figures still need those of the paint.
    ViewPriceHigh = history.ViewMax[kClose];
    // Without loaded bars the paint stops with the ground drawn; the slope and scale texts stay
    // empty.
    if (!history.Loaded) return;
    pass.Main = pass.Stack.MainPanel();
    const TRect& main = pass.Main;
    PlotRect = main;
    const TRect main_scale = pass.ScaleOf(main);

    // The main panel goes first and the notes last, since later steps paint over earlier ones.
    DrawMainPanel(pass, p, main_scale);
    DrawLowerPanels(pass, p);
    DrawChartScales(pass, p);
    DrawChartNotes(pass, p);
  } catch (...) {
    // Ends this paint only.
  }
}

// The ground under the panels: the learning border and the warning of
// bars whose sessions disagree with the history's.
void TForm1::DrawChartGround(TPaintPass& pass, const TChartPaint& p) {
  platform::TCanvas& canvas = pass.Canvas;
  const TRect& paint = pass.Paint;
  const TChartLayout& layout = pass.Layout;
  const TRect& chart = layout.Chart;
  TTime_Set& history = bar_table_->History();
  const ProgramFlags& o = Program();
  const bool bar_view = pass.BarView;
  const double first = p.First, last = p.Last;
  // 4, 5. The learning border's fill, band and marker.
  if (TPredictorProfile* profile = lbc_profile_.get()) {
    // Both forms of the border are passed, its moment with the viewed moments and its axis index
    // with the viewed indexes; bar_view tells which view is being drawn.
    const TLbcSplit split = LbcSplit(chart, bar_view, profile->Lbc(), first, last,
                                     profile->LbcAxisIndex(), ViewFirstIndex, ViewLastIndex);
    FillLbcSplit(canvas, chart, split, o.BeforeLbcColor, o.AfterLbcColor);
    // Placement 2 puts the marker into the time band, 1 leaves it out, and other values put it on
    // the chart.
    const TRect& marker = o.IntervalCaptionPlacement == 2 ? layout.TimeBand : chart;
    if (!bar_view) {
      // The verification band is drawn in the time view only; the bar view has just the marker.
      profile->DrawVerificationBand(canvas, chart, first, last);
      if (o.IntervalCaptionPlacement != 1) profile->DrawLbcMarker(canvas, marker, first, last);
    } else if (o.IntervalCaptionPlacement != 1) {
      profile->DrawLbcMarkerOnAxis(canvas, marker, ViewFirstIndex, ViewLastIndex);
    }
  }

  // 6. Bars whose trading days or hours disagree with the history's.
  if (history.SessionMismatch) {
    canvas.brush = platform::TBrush{platform::clRed, platform::BrushStyle::Solid};
    // The font is set before TextHeight is asked below, because the height depends on it. With a
    // bottom of 600 and a height of 15 the text starts at 585.
    canvas.font = platform::TFontSpec{};
    canvas.font.name = "Arial";
    canvas.font.size = 9;
    canvas.font.color = platform::clYellow;
    canvas.TextOut(1, paint.Bottom - canvas.TextHeight("Yiyk"),
                   "Incorrect trade days/hours! (check \"Options\"->\"Trade days/hours\")");
    // Takes the red away again, so that later text does not get a red ground.
    canvas.brush.color = platform::clWhite;
  }
}

// The panels below the main one, from the top: volume, the indicator
// groups, the ULE strip, the model windows that ask for a panel.
void TForm1::StackChartPanels(TPaintPass& pass, TChartPaint& p) {
  TTime_Set& history = bar_table_->History();
  const ProgramFlags& o = Program();
  const bool full_view = p.FullView;
  using TGroupPanel = TChartPaint::TGroupPanel;
  using TModelPanel = TChartPaint::TModelPanel;
  std::int32_t& volume_position = p.VolumePosition;
  std::vector<TGroupPanel>& groups = p.Groups;
  TSlotSet& grouped = p.Grouped;
  std::int32_t& ule_position = p.UlePosition;
  std::vector<TModelPanel>& models = p.Models;
  // Runs before the group numbers are read, since the loop asks the history for the slots of
  // panels 1 to 7.
  history.CompactPanelIndexes();
  if (full_view && history.ShownSlots.test(kVolume))
    volume_position = pass.Stack.Add(o.VolumePanelHeight);
  for (std::int32_t g = 1; g <= 7; ++g) {
    // A fresh set for each group, so that no slots carry over from the group before.
    TSlotSet in_panel;
    history.IndicatorSlotsInPanel(g, in_panel);
    // Volume has a panel of its own.
    in_panel.reset(kVolume);
    if (in_panel.none()) continue;
    // Collected even in the price-only view. There the grouped indicators disappear along with
    // their panels and do not move onto the price scale of the main panel.
    grouped |= in_panel;
    // Add returns the position by which the panel is fetched later, so the order of these calls is
    // the order of the panels.
    if (full_view) groups.push_back({g, pass.Stack.Add(o.IndicatorPanelHeight), in_panel});
  }
  if (full_view && UleStripShown != 0 && bar_table_->SeriesAdded && o.UlePlacement == 2)
    ule_position = pass.Stack.Add(o.UlePanelHeight);
  for (TPredictorForm* w : LiveOf<TPredictorForm>()) {
    if (!w->ProjectionVisible()) continue;
    // Without the panels ("Price Chart Only") a window that asks for one
    // draws into the main panel.
    const bool separate = full_view && w->SeparatePanel();
    // The window's percentage is taken of the common panel height: 150 percent of 80 gives 120. In
    // the default rounding mode nearbyint rounds halves to the even number, so 25 percent of 90,
    // which is 22.5, gives 22.
    const std::int32_t height = static_cast<std::int32_t>(
        std::nearbyint(w->PanelHeightPercent() * o.SolutionPanelHeight / 100.0));
    // Windows without a panel are kept in the list with -1, so that DrawMainPanel and
    // DrawChartScales can share it, each taking its own part.
    models.push_back({w, separate ? pass.Stack.Add(height) : -1});
  }
}

// The main panel: the figures' back layers, the projections drawn under
// the prices, the price bars and curves, the strategy and the price scale.
void TForm1::DrawMainPanel(TPaintPass& pass, const TChartPaint& p, const TRect& main_scale) {
  platform::TCanvas& canvas = pass.Canvas;
  TTime_Set& history = bar_table_->History();
  const ProgramFlags& o = Program();
  const TMainChartView& view = MainChartView();
  const TMainWindowHooks& hooks = MainWindowHooks();
  const bool bar_view = pass.BarView, on_screen = p.OnScreen, valid = p.Valid;
  const double cut = p.Cut, first = p.First, last = p.Last;
  const TRect& main = pass.Main;
  const TSlotSet& grouped = p.Grouped;
  using TModelPanel = TChartPaint::TModelPanel;
  const auto& models = p.Models;
  // 11 to 13.
  DrawFigureLayer(pass, 0);
  // The layer numbers are not the order of painting: 0 and 3 lie under the prices here, while 1 is
  // drawn over everything in DrawChartNotes.
  DrawFigureLayer(pass, 3);
  // Placement 1 puts the strip behind the prices, and 2 gives it a panel of its own in the full
  // view.
  if (o.UlePlacement == 1 && UleStripShown != 0) DrawULEModel(canvas, main);
  // The overlays are given moments as limits, so they have no place in the bar view.
  if (!bar_view) DrawSecondaryChartOverlays(canvas, main, first, last);

  // 23, in the main panel: the projections drawn there go under the price
  // bars, so that a curve on its own scale over the whole panel never
  // hides the prices it forecasts.
  for (const TModelPanel& m : models)
    if (m.Position < 0) m.Window->DrawProjection(canvas, main, main, on_screen, bar_view);

  // 14. The price bars and the curves of the main panel.
  const TSlotColours normal = Colours(history.Slots.NormalColour);
  const TSlotColours select = Colours(history.Slots.SelectColour);
  // What is shown, less the grouped slots and volume. If close, volume and slot 5 are shown and
  // slot 5 belongs to a group, only close remains here. In the price-only view volume is thus not
  // drawn at all.
  TSlotSet main_slots = history.ShownSlots & ~grouped;
  main_slots.reset(kVolume);
  if (!bar_view) {
    // The time view needs a rising span for its bars and curves alike. The bar view is placed by
    // indexes and asks for the two moments only before it draws the curves.
    if (bar_table_->ShowPriceBars && valid)
      DrawChartByTime(history, canvas, main, normal[kClose], select[kClose], first, last, 0, cut);
    if (valid)
      DrawFieldsByTime(history, canvas, main, main_slots, normal, select, kSlotLine, first, last, 0,
                       cut);
  } else {
    if (bar_table_->ShowPriceBars)
      DrawChartByBars(history, canvas, main, normal[kClose], select[kClose], ViewFirstIndex,
                      ViewLastIndex, 0, cut);
    if (!MissingMoment(first) && !MissingMoment(last))
      DrawFieldsByBars(history, canvas, main, main_slots, normal, select, kSlotLine, ViewFirstIndex,
                       ViewLastIndex, 0, cut);
  }
  // The hook gets its limits in the unit of the view: axis indexes with mode 1, bar slots with
  // mode 0.
  if (hooks.DrawStrategyElements)
    hooks.DrawStrategyElements(canvas, main, bar_view ? 1 : 0,
                               bar_view ? ViewFirstIndex : ViewFirstSlot,
                               bar_view ? ViewLastIndex : ViewLastSlot);
  // The colours are set again after the bars, curves and hook have used the canvas, so the scale
  // gets its own colour.
  canvas.pen.color = view.ScaleTextColor;
  canvas.font.color = view.ScaleTextColor;
  const auto side = static_cast<std::uint8_t>(o.PriceScaleSide);
  // The scale of the main panel follows the close alone, the same slot that ViewPriceLow and
  // ViewPriceHigh are taken from.
  TSlotSet price_slot;
  price_slot.set(kClose);
  DrawSlotValueAxis(history, canvas, main_scale, side, price_slot);
}

// The panels below the main one with their series and scales, and the
// line under the main panel.
void TForm1::DrawLowerPanels(TPaintPass& pass, const TChartPaint& p) {
  // Each panel follows one pattern: Panel draws the top line and gives the rows, then come the
  // series, then the scale beside them. Colours and limits are the same as in the main panel, so
  // the curves stay in line with the bars above.
  platform::TCanvas& canvas = pass.Canvas;
  TTime_Set& history = bar_table_->History();
  const ProgramFlags& o = Program();
  const TMainChartView& view = MainChartView();
  const bool bar_view = pass.BarView, valid = p.Valid;
  const double cut = p.Cut, first = p.First, last = p.Last;
  const TRect& chart = pass.Layout.Chart;
  const TRect& main = pass.Main;
  const TSlotColours normal = Colours(history.Slots.NormalColour);
  const TSlotColours select = Colours(history.Slots.SelectColour);
  const auto side = static_cast<std::uint8_t>(o.PriceScaleSide);
  const std::int32_t volume_position = p.VolumePosition, ule_position = p.UlePosition;
  using TGroupPanel = TChartPaint::TGroupPanel;
  const auto& groups = p.Groups;
  // The slots of a panel by time or by bars.
  const auto draw_slots = [&](const TRect& rect, const TSlotSet& set) {
    if (!bar_view && valid)
      DrawFieldsByTime(history, canvas, rect, set, normal, select, kSlotLine, first, last, 0, cut);
    else if (bar_view && !MissingMoment(first) && !MissingMoment(last))
      DrawFieldsByBars(history, canvas, rect, set, normal, select, kSlotLine, ViewFirstIndex,
                       ViewLastIndex, 0, cut);
  };
  // 15. Volume.
  if (volume_position >= 0) {
    // Asked for only when the panel exists; a position of -1 has no rectangle in the stack.
    const TRect rect = pass.Panel(volume_position);
    TSlotSet volume;
    volume.set(kVolume);
    draw_slots(rect, volume);
    DrawSlotValueAxis(history, canvas, pass.ScaleOf(rect), side, volume);
  }
  // 16. The indicator panels, with the zones beyond their level lines.
  for (const TGroupPanel& g : groups) {
    const TRect rect = pass.Panel(g.Position);
    double lower = 0, upper = 0;
    // Level lines belong to one indicator's own scale, so a panel holding several slots gets no
    // zones. They are filled before the curves, which would otherwise be hidden under them.
    if (view.ShowZones && g.Slots.count() == 1) {
      // Exactly one bit is set here, so the search is sure to end at it.
      std::size_t slot = 0;
      while (!g.Slots.test(slot)) ++slot;
      const double low = history.ViewMin[slot], high = history.ViewMax[slot];
      if (IndicatorLevelLines(history.Slots.IndicatorSettings[slot], lower, upper) && high > low) {
        const auto y = [&](double v) { return ValueToPixel(rect.Bottom, rect.Top, low, high, v); };
        // A zone is filled only if its level lies strictly inside the viewed range. With a view
        // from 40 to 90 and levels 30 and 70, the upper zone is drawn and the lower is not, since
        // 30 lies below the view.
        if (upper > low && upper < high) {
          canvas.brush = platform::TBrush{view.UpperZoneColor, platform::BrushStyle::Solid};
          canvas.FillRect(rect.Left, rect.Top, rect.Right, y(upper));
        }
        // Tested apart from the upper level, so one zone can appear without the other.
        if (lower > low && lower < high) {
          canvas.brush = platform::TBrush{view.LowerZoneColor, platform::BrushStyle::Solid};
          canvas.FillRect(rect.Left, y(lower), rect.Right, rect.Bottom);
        }
      }
    }
    draw_slots(rect, g.Slots);
    DrawSlotValueAxis(history, canvas, pass.ScaleOf(rect), side, g.Slots);
    // The captions come after the curves and stay readable over them.
    history.DrawPanelCaptions(canvas, rect, static_cast<std::uint8_t>(g.Group), true);
  }
  // 17, 18.
  if (ule_position >= 0) DrawULEModel(canvas, pass.Panel(ule_position));
  // Panel left the pen silver, so the colour is set again. The line spans the whole chart width at
  // the foot of the main panel.
  canvas.pen =
      platform::TPen{view.ScaleTextColor, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
  canvas.font.color = view.ScaleTextColor;
  canvas.MoveTo(chart.Left, main.Bottom);
  canvas.LineTo(chart.Right, main.Bottom);
}

// The time scale, the caption block, the side columns and the model
// windows' own panels.
void TForm1::DrawChartScales(TPaintPass& pass, const TChartPaint& p) {
  platform::TCanvas& canvas = pass.Canvas;
  const TRect& paint = pass.Paint;
  const TChartLayout& layout = pass.Layout;
  TTime_Set& history = bar_table_->History();
  const bool bar_view = pass.BarView, on_screen = p.OnScreen, valid = p.Valid;
  const double first = p.First, last = p.Last;
  const TRect& main = pass.Main;
  const std::vector<TChartSideColumn*>& drawn_columns = p.Columns;
  const std::int32_t side_width = p.SideWidth;
  using TModelPanel = TChartPaint::TModelPanel;
  const auto& models = p.Models;
  // 19. The time scale in the time band.
  if (!bar_view) {
    // The scale needs a valid span, but the selection marker below is placed by bar slots and is
    // drawn either way.
    if (valid)
      DrawHistoryTimeScale(history, canvas, layout.TimeBand, first, last, GridRectIfShown(main),
                           {});
    DrawSelectionMarker(*bar_table_, canvas, main, ViewFirstSlot, ViewLastSlot);
  } else {
    // The bar view marks times at axis positions, so it passes indexes where the time view passes
    // moments.
    DrawTimeMarks(history, canvas, layout.TimeBand, GridRectIfShown(main), ViewFirstIndex,
                  ViewLastIndex);
    DrawSelectionMarkerOnAxis(history, canvas, main, ViewFirstIndex, ViewLastIndex);
  }
  // 20. The caption block of the history and chart 0.
  DrawModelCaption(*bar_table_, canvas, paint, true);

  // 21, 22. The side columns right of the chart.
  for (std::size_t j = 0; j < drawn_columns.size(); ++j) {
    const auto k = static_cast<std::int32_t>(j);
    // The columns share the height of the main panel, not that of the whole stack, and the room
    // cut from the chart earlier. Index k counts only the columns that had a width.
    const TRect column =
        SideColumnRect(TRect{PlotRect.Left, main.Top, PlotRect.Right, main.Bottom}, side_width,
                       static_cast<std::int32_t>(drawn_columns.size()), k);
    drawn_columns[j]->DrawSideColumn(canvas, column, PlotRect, k, bar_view);
  }
  // PlotRect must end as the main panel, since the cursor lines, TimePerPixel and PricePerPixel
  // read it after the paint.
  PlotRect = main;

  // 23. The projections of their own panels.
  for (const TModelPanel& m : models) {
    // Windows at -1 were already drawn under the prices in DrawMainPanel; drawing them here again
    // would cover the bars.
    if (m.Position < 0) continue;
    const TRect rect = pass.Panel(m.Position);
    m.Window->DrawProjection(canvas, rect, pass.ScaleOf(rect), on_screen, bar_view);
    // The pen is set only now, because the projection has just been using the same canvas.
    canvas.pen =
        platform::TPen{platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.MoveTo(rect.Left, rect.Bottom);
    canvas.LineTo(rect.Right, rect.Bottom);
  }
}

// Over everything: the selected figures' mark, the natural cycles, the
// figures' top layer, the texts about the view and the drawing hint.
void TForm1::DrawChartNotes(TPaintPass& pass, const TChartPaint& p) {
  platform::TCanvas& canvas = pass.Canvas;
  const TRect& paint = pass.Paint;
  const TMainWindowHooks& hooks = MainWindowHooks();
  const bool bar_view = pass.BarView, on_screen = p.OnScreen;
  const double first = p.First, last = p.Last;
  const TRect& main = pass.Main;
  // 24 to 26.
  if (!SelectedFigures.empty()) {
    const QImage& mark = SelectedFiguresMark();
    // The mark stands one pixel off the lower left corner: with a bottom of 600 its 16 rows start
    // at 583.
    canvas.Draw(paint.Left + 1, paint.Bottom - mark.height() - 1, mark);
  }
  // The cycles get the main panel both as their area and as their scale, as do projections without
  // a panel of their own.
  if (CheckBox7->isChecked() && hooks.DrawNaturalCycles)
    hooks.DrawNaturalCycles(canvas, main, main, on_screen, bar_view);
  // The top layer follows the columns, panels and cycles, so that figures stay visible above them.
  DrawFigureLayer(pass, 1);

  // 28. The texts about the view.
  const TScaleTexts texts = ComposeScaleTexts(bar_view, ViewPriceLow, ViewPriceHigh, main, first,
                                              last, ViewFirstIndex, ViewLastIndex);
  // Nothing is drawn from these texts here; they are kept for use outside the paint.
  SlopeText = texts.Slope;
  ScaleText = texts.Scale;

  // 29. The drawing hint.
  if (ChartingOptions().Use_Design_Hints && (FigureUnderConstruction || !SelectedFigures.empty())) {
    // A figure being drawn takes precedence over a selection: its own hint is shown, and the
    // general text about modifying only when there is no such figure.
    const std::string hint =
        FigureUnderConstruction
            ? FigureUnderConstruction->DrawingHint()
            : "Drag mouse to modify charting figure. Hold \"Shift\" or \"Alt\" down to move it.";
    // The whole font is replaced before it is measured, so that the hint looks the same whatever
    // was drawn last.
    canvas.font = platform::TFontSpec{};
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    canvas.font.color = platform::clRed;
    canvas.brush = platform::TBrush{platform::clYellow, platform::BrushStyle::Solid};
    canvas.TextOut(1, paint.Bottom - canvas.TextHeight("Yiy"), hint);
  }
}

// Draws one layer of the stored figures and then the one under construction, both on the price
// range and axis of this paint. ViewPriceLow and ViewPriceHigh must therefore be set before the
// first call.
void TForm1::DrawFigureLayer(TPaintPass& pass, std::uint8_t layer) {
  const bool editing = SpeedButtonPrimiteveEdit->isChecked();
  // -1 tells the figures that there is no learning border.
  const std::int32_t lbc_bar = lbc_profile_ ? lbc_profile_->LbcBarIndex() : -1;
  // Layer and anchors are parameters, because the figure under construction is drawn with other
  // values than the stored ones.
  const auto draw = [&](TPrimitive& figure, std::uint8_t pass_layer, bool anchors) {
    figure.Draw(pass.Canvas, pass.Main, pass.Layout.TimeBand, ViewPriceLow, ViewPriceHigh,
                pass.AxisFirst, pass.AxisLast, ViewMode, anchors, pass_layer, lbc_bar);
  };
  for (const auto& item : bar_table_->History().Primitives())
    if (auto* figure = dynamic_cast<TPrimitive*>(item.get()); figure && figure->Use)
      draw(*figure, layer, editing);
  if (FigureUnderConstruction) {
    if (layer == 0) {
      // The unfinished figure takes both of its passes in the back layer, and its second pass
      // again on top, there with its anchors whether or not editing is switched on. A call with
      // layer 3 leaves it out.
      draw(*FigureUnderConstruction, 0, editing);
      draw(*FigureUnderConstruction, 1, editing);
    } else if (layer == 1) {
      draw(*FigureUnderConstruction, 1, true);
    }
  }
  // Figures may leave any text colour behind, so black is set for whoever draws next.
  pass.Canvas.font.color = platform::clBlack;
}

// Gathers the state of the window and passes it to PointerRanges, which makes the decision. It
// reads ViewMin and ViewMax, so it has to run while they still hold the ranges of the current
// paint, before TSavedRanges puts the old ones back.
void TForm1::UpdatePointerRanges() {
  const TTime_Set& history = bar_table_->History();
  TPointerInputs in;
  in.NeuralInfoVisible = PD_NN_InfoWindow1->isVisible();
  in.PriceItemChecked = PricePointer1->isChecked();
  in.DataItemChecked = DataPointer1->isChecked();
  in.CursorMoment = MainChartCursor().Moment;
  // Bar slots count from 1, so the whole history is in view when the first is 1 and the last
  // equals BarCount.
  in.WholeHistoryViewed = ViewFirstSlot == 1 && ViewLastSlot == BarCount;
  // Both the range of the whole history and that of the view are given, so that the decision can
  // choose between them.
  in.WholeLow = history.FieldMin[kClose];
  in.WholeHigh = history.FieldMax[kClose];
  in.ViewLow = history.ViewMin[kClose];
  in.ViewHigh = history.ViewMax[kClose];
  const TPointerRanges r = PointerRanges(in);
  PricePointerShown = r.PriceShown;
  DataPointerShown = r.DataShown;
  PricePointerLow = r.Low;
  PricePointerHigh = r.High;
}

// In the bar view the result is in axis positions per pixel and not in time, so callers must read
// it together with ViewMode.
double TForm1::TimePerPixel() const {
  const std::int32_t width = PlotRect.Right - PlotRect.Left;
  return ViewMode == 1 ? UnitsPerPixel(ViewFirstIndex, ViewLastIndex, width)
                       : UnitsPerPixel(ViewFirstMoment, ViewLastMoment, width);
}

// Measured over the height of PlotRect, which after a full paint is the main panel and not the
// whole chart.
double TForm1::PricePerPixel() const {
  return UnitsPerPixel(ViewPriceLow, ViewPriceHigh, PlotRect.Bottom - PlotRect.Top);
}

// On the main chart page this is the PlotRect of the last paint, whatever area is passed in. On
// the other pages it is worked out from the area and the scale settings.
TRect TForm1::ChartAreaRect(platform::TCanvas&, const TRect& paint) const {
  if (PageControl1->currentWidget() == TabSheet1) return PlotRect;
  return pendrel::PageChartRect(paint, Program().PriceScaleWidth, Program().PriceScaleSide);
}

TRect TForm1::PriceScaleRect(platform::TCanvas&, const TRect& paint) const {
  return PagePriceScaleRect(paint, Program().PriceScaleWidth, Program().PriceScaleSide);
}

// ---- The ZezudUvovuv page ----

namespace {

// The phenomena window draws its bands on the "Solutions" page only.
constexpr char kPhenomenaWindowClass[] = "TMM_Phenomen1";

// The margin between the chart and the outer rectangle on the side of the
// price scale, level with `rows`.
TRect ScaleMargin(const TRect& chart, const TRect& outer, const TRect& rows, std::int32_t side) {
  // Side 0 is the left. With the outer rectangle from 0 to 800 and the chart from 60 to 800 the
  // margin runs from 0 to 60; for other sides it lies right of the chart. Only the height comes
  // from rows.
  if (side == 0) return TRect{outer.Left, rows.Top, chart.Left, rows.Bottom};
  return TRect{chart.Right, rows.Top, outer.Right, rows.Bottom};
}

}  // namespace

// Paints the page in the time view throughout: ranges, learning border, the diagram of the
// calculated model with the price over it, then the time scale and projections. Its geometry goes
// into members of its own, and PlotRect is set as well, so that the cursor code works the same on
// both pages.
void TForm1::DrawZezudUvovuvPage(platform::TCanvas& canvas, const TRect& paint, bool on_screen) {
  TFindDynamic& table = *bar_table_;
  TTime_Set& history = table.History();
  const ProgramFlags& o = Program();
  const TMainWindowHooks& hooks = MainWindowHooks();
  // Declared outside the try block, so the ranges of this page still stand when
  // UpdatePointerRanges runs at the end, even after a failure.
  const TSavedRanges saved(history);
  try {
    // 1. The chart over the time band, which is at most 150 pixels high.
    const std::int32_t share = TimeLabelShare(canvas, paint, o.TimeScaleFontSize);
    const TChartLayout layout = MainChartLayout(paint, share, o.PriceScaleWidth, o.PriceScaleSide);
    const TPageGeometry page = PageGeometry(layout.Chart, layout.TimeBand);
    PageTimeBandRect = page.TimeBand;
    PageChartRect = page.Chart;
    // A starting value: DrawUleDiagram receives PlotRect by reference and narrows it to the
    // summary rows when it draws the price.
    PlotRect = PageChartRect;
    // 2, 3.
    canvas.brush = platform::TBrush{o.ChartBackColor, platform::BrushStyle::Solid};
    canvas.FillRect(paint.Left, paint.Top, paint.Right, paint.Bottom);
    const int curve = PageCurveIndex(ComboBox4->currentIndex());
    const bool whole = ViewFirstSlot == 1 && ViewLastSlot == BarCount;
    // With the whole history in view the limits come from the table; otherwise they are the viewed
    // moments.
    const double first = whole ? table.FirstMoment() : ViewFirstMoment;
    const double last = whole ? table.LastMoment() : ViewLastMoment;
    const bool valid = !MissingMoment(first) && !MissingMoment(last) && last > first;

    // 4. The learning border's fill.
    if (TPredictorProfile* profile = lbc_profile_.get(); profile != nullptr && valid) {
      const TLbcSplit split =
          LbcSplit(PageChartRect, false, profile->Lbc(), ViewFirstMoment, ViewLastMoment, 0, 0, 0);
      FillLbcSplit(canvas, PageChartRect, split, o.BeforeLbcColor, o.AfterLbcColor);
    }

    // 5. The value scales: of the viewed moments, or the whole history's.
    const bool with_elements = CheckBox4->isChecked();
    // A partial view needs its ranges computed from the span. The whole history already has them
    // in FieldMin and FieldMax, so they are just copied. A partial view without valid moments
    // keeps the ranges it had.
    if (!whole) {
      if (valid) ComputeFieldRangesInTime(history, true, first, last, CutMoment());
    } else {
      history.ViewMin = history.FieldMin;
      history.ViewMax = history.FieldMax;
    }
    if (valid) {
      // The strategy elements may affect the scale only while they are switched on, as it is with
      // their drawing in DrawUleDiagram.
      if (with_elements && hooks.ExtendPriceScalesForElements)
        hooks.ExtendPriceScalesForElements(table, 0, first, last);
      // The fitters get mode 0 here, whatever ViewMode says, because this page is laid out by
      // time.
      for (TChartScaleFitter* fitter : LiveOf<TChartScaleFitter>())
        if (ProjectionShown(dynamic_cast<QObject*>(fitter)))
          fitter->FitPanelScale(history, 0, first, last);
    }
    // Kept in members before the diagram is drawn, for PricePerPixel and for the time after the
    // ranges have gone back.
    ViewPriceLow = history.ViewMin[kClose];
    ViewPriceHigh = history.ViewMax[kClose];

    // 6. The diagram of a calculated model.
    if (UleResultState == 2 && UleStripShown != 0)
      DrawUleDiagram(canvas, PageChartRect, curve, PlotRect, paint,
                     CheckBox2->isChecked() && CheckBox2->isEnabled(), true,
                     CheckBox3->isChecked() && CheckBox3->isEnabled());

    // 7. The time axis, the selection and the learning border's marker.
    canvas.pen =
        platform::TPen{platform::clBlack, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    // The diagram may have left a glyph font on the canvas; the time scale starts from the default
    // one.
    canvas.font = platform::TFontSpec{};
    if (valid)
      DrawHistoryTimeScale(history, canvas, PageTimeBandRect, first, last,
                           GridRectIfShown(PageChartRect), {});
    DrawSelectionMarker(table, canvas, PageChartRect, ViewFirstSlot, ViewLastSlot);
    if (TPredictorProfile* profile = lbc_profile_.get(); profile != nullptr && valid)
      profile->DrawLbcMarker(canvas, PageChartRect, first, last);

    // 8. The model windows' projections, in the time view only.
    if (ViewMode == 0 && with_elements) {
      // The class name comes from Qt's meta-object, so kPhenomenaWindowClass must match the name
      // of the class exactly; after a renaming the window would no longer be left out.
      for (TPredictorForm* w : LiveOf<TPredictorForm>()) {
        if (!w->ProjectionVisible() ||
            std::string_view(w->metaObject()->className()) == kPhenomenaWindowClass)
          continue;
        // PlotRect is the chart or, if the price was drawn, the summary rows, so the projections
        // lie on the same rows as the price they belong to.
        w->DrawProjection(canvas, PlotRect, PlotRect, on_screen, false);
      }
    }
  } catch (...) {
    // Ends this paint only.
  }
  // 9.
  if (on_screen) UpdatePointerRanges();
}

// Divides the chart into one strip per event and a common summary area, which holds the result
// curve and the price. The switches price, summary and strips act separately, but summary and
// price share the same rows. UleRowRects and plot are what the call leaves behind for other code.
void TForm1::DrawUleDiagram(platform::TCanvas& canvas, const TRect& chart, int curve, TRect& plot,
                            const TRect& outer, bool price, bool summary, bool strips) {
  TFindDynamic& table = *bar_table_;
  const TTime_Set& history = table.History();
  const ProgramFlags& o = Program();
  const auto side = static_cast<std::uint8_t>(o.PriceScaleSide);
  const int n = ModelEvents.Count();
  // Emptied on each call, so that strips of an earlier model leave no rectangles behind; slots
  // that are not drawn keep an empty one.
  UleRowRects.assign(kWeightArrayCount, TRect{});
  // 1.
  if (!table.BarsFilled) strips = summary = false;
  // Event curves need the strip to be switched on and at least one event; the price can be drawn
  // without them.
  const bool show = UleStripShown != 0 && n > 0;
  // 2.
  const TUleLayout layout = LayoutUleDiagram(chart, n, strips && show, summary || price);
  // Returning here leaves plot as the caller set it.
  if (layout.Rows == 0) return;
  const bool whole = ViewFirstSlot == 1 && ViewLastSlot == BarCount;
  // Curves of the whole history are drawn without limits, and those of a part between the viewed
  // slots. The strips and the summary both go through here and so cover the same span.
  const auto draw_curve = [&](const TEventsWeightArray& values, const TRect& rect,
                              const TCurveStyle& style) {
    if (whole)
      DrawDynamicCurve(table, values, canvas, rect, style);
    else
      DrawModelCurve(table, values, canvas, rect, style, ViewFirstSlot, ViewLastSlot);
  };
  // The clear brush lets the curve show through behind the text.
  const auto glyph_text = [&](int size) {
    canvas.font = platform::TFontSpec{};
    canvas.font.name = platform::kGlyphFontName;
    canvas.font.size = size;
    canvas.font.color = platform::clBlack;
    canvas.brush.style = platform::BrushStyle::Clear;
  };
  const bool marks = CheckBoxMarkEvents->isChecked();

  // 3. One strip per event, in slot order.
  std::size_t strip = 0;
  // Two counters run here: slot passes over all places of the model, strip only over the occupied
  // ones. With events in slots 0, 3 and 4 the strips are 0, 1 and 2, while the values still come
  // from weight arrays 0, 3 and 4.
  for (int slot = 0; slot < kFormulaModelSlots && strip < layout.Strips.size(); ++slot) {
    if (!ModelEvents.Occupied(slot)) continue;
    const TRect rect = layout.Strips[strip++];
    canvas.pen = platform::TPen{0xC0C0C0, 1, platform::PenStyle::Solid, platform::PenMode::Copy};
    canvas.MoveTo(rect.Left, rect.Top);
    canvas.LineTo(rect.Right, rect.Top);
    // Two rows below the top line and one at the foot stay free: a strip from 100 to 130 draws its
    // curve from 102 to 129.
    const TRect inner{rect.Left, rect.Top + 2, rect.Right, rect.Bottom - 1};
    const TEventsWeightArray& values = table.WeightArrays[static_cast<std::size_t>(slot)];
    TEventDef def;
    ModelEvents.GetEvent(slot, def);
    TCurveStyle style;
    // With marks on, the curve carries its own texts, and the strip's label further down is left
    // out.
    style.WithTexts = marks;
    style.PenColor = static_cast<platform::TColor>(EventColor(def));
    style.TickColor = style.PenColor;
    draw_curve(values, inner, style);
    // A flat curve has no range to divide, so it gets no axis.
    if (values.Minimum < values.Maximum) {
      canvas.pen = platform::TPen{};
      canvas.font = platform::TFontSpec{};
      DrawValueAxis(canvas, ScaleMargin(chart, outer, inner, side), side, values.Minimum,
                    values.Maximum, "");
    }
    if (!marks) {
      // The list of names may be shorter than the model, and a slot beyond its end gets an empty
      // name.
      const std::string name =
          static_cast<std::size_t>(slot) < UleEventNames.size() ? UleEventNames[slot] : "";
      const std::string label = UleStripLabel(slot, name);
      // The search for a size calls back to measure, which changes the canvas font at every try.
      // The chosen size must therefore be set once more before the text is drawn.
      const int size = UleLabelFontSize(layout.RowHeight, [&](int s) {
        glyph_text(s);
        return canvas.TextHeight(label);
      });
      glyph_text(size);
      canvas.TextOut(rect.Left + canvas.TextWidth("T"), inner.Top + 1, label);
    }
    // Stored under the slot and not the strip number, so that a rectangle leads straight to its
    // event.
    UleRowRects[static_cast<std::size_t>(slot)] = rect;
  }

  // 4. The summary: the chosen curve with its name.
  if (summary && show) {
    TCurveStyle style;
    style.WithTexts = marks;
    style.PenColor = 0xFF0000;
    style.BrushColor = o.ULE_Result_Color;
    style.TickColor = o.ULE_Result_Color;
    // The curve index comes from the selection in ComboBox4, whose text is also the caption drawn
    // over the curve.
    draw_curve(table.WeightArrays[static_cast<std::size_t>(curve)], layout.Summary, style);
    glyph_text(8);
    canvas.TextOut(
        layout.Summary.Left + canvas.TextWidth("T"), layout.Summary.Top + 1,
        ShortenWithDots(platform::FromQt(ComboBox4->currentText()), kUleSummaryTextLength));
  }

  // 5. The price over the summary rows.
  if (!price) return;
  // From here on the caller's PlotRect is the summary area, so that pointer and cursor work on the
  // rows that hold the price.
  plot = layout.Summary;
  const TSlotColours normal = Colours(history.Slots.NormalColour);
  const TSlotColours select = Colours(history.Slots.SelectColour);
  const double first = whole ? table.FirstMoment() : ViewFirstMoment;
  const double last = whole ? table.LastMoment() : ViewLastMoment;
  if (!MissingMoment(first) && !MissingMoment(last) && last > first) {
    // There are no indicator panels on this page, so the slots of the groups are drawn here
    // together with the price; volume alone is left out.
    TSlotSet shown = history.ShownSlots;
    shown.reset(kVolume);
    DrawFieldsByTime(history, canvas, plot, shown, normal, select, kSlotLine, first, last, 0,
                     CutMoment());
    if (table.ShowPriceBars)
      DrawChartByTime(history, canvas, plot, normal[kClose], select[kClose], first, last, 0,
                      CutMoment());
  }
  const TMainWindowHooks& hooks = MainWindowHooks();
  // Drawn after the price and so on top of it, with mode 0 and slots as limits, as in the time
  // view of the main chart.
  if (CheckBox4->isChecked() && hooks.DrawStrategyElements)
    hooks.DrawStrategyElements(canvas, plot, 0, ViewFirstSlot, ViewLastSlot);
  canvas.pen = platform::TPen{};
  canvas.font = platform::TFontSpec{};
  // The axis stands in the margin at the height of the summary rows, clear of the axes of the
  // strips above.
  const TRect axis = ScaleMargin(chart, outer, plot, side);
  if (whole)
    DrawPriceAxis(table, canvas, axis, side);
  else
    DrawPriceAxisAlt(table, canvas, axis, side);
}
