/*
 * Paints a neural-net model's projection in two stages. The window's method gathers control states
 * and borrowed pointers to the workspace's lists into a plain view, and a one-shot pass object
 * then draws from that view alone. The pass first settles which bar indexes are visible, then
 * paints the zone strip, each ticked output's lines and target curve, and last the colour mark, so
 * later items lie over earlier ones. A lamp colour is picked up along the way and handed back to
 * the window, which applies it after the drawing. The view owns none of the lists, so they must
 * stay unchanged until the pass returns.
 */
#include "models/neural/ui/nn_projection_drawing.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPoint>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/signals/signal_marks.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/projection_export.h"
#include "models/neural/workspace/projection_rules.h"
#include "models/neural/workspace/workspace_signals.h"
#include "platform/check_list_box.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

using platform::TColor;

constexpr TColor kStripNeutral = 0x808080;   // grey
// The lowest byte holds red and the highest blue, so 0x0000FF is red, not blue.
constexpr TColor kStripPositive = 0x0000FF;  // red
constexpr TColor kStripNegative = 0xFF0000;  // blue
constexpr int kStripHeight = 10;
// A segment wider than this (a few bars over a wide panel) is left out.
constexpr int kWidestSegment = 550;
constexpr double kArrowHeadLength = 0.33;
constexpr double kArrowHeadAngle = 12;
constexpr int kColorMarkSize = 12;

// State of a single drawing. It keeps references to the canvas, rectangles and view, so it must
// not outlive them, and axis_drawn_ is never reset, so each drawing needs a new object.
class TProjectionPass {
 public:
  TProjectionPass(platform::TCanvas& canvas, const TRect& plot, const TRect& axis,
                  const TNNProjectionView& view)
      : canvas_(canvas), plot_(plot), axis_(axis), line_rect_(plot), v_(view), t_(*view.TimeAxis) {
    first_ = view.First;
    last_ = view.Last;
    // In time mode the visible indexes come from looking up the two moments on the time axis,
    // replacing the view's First and Last. In either mode the range may reach past a series' end,
    // so DrawStrip and DrawLine clamp it themselves.
    if (!view.BarMode) {
      const TProjectionRange range =
          ProjectionRangeByTime(t_.Items(), view.FirstMoment, view.LastMoment);
      first_ = range.First;
      last_ = range.Last;
    }
    // Higher values lower: the lines only, not the strip, texts or axis.
    if (view.Inverse) std::swap(line_rect_.Top, line_rect_.Bottom);
  }

  // The strip goes first so that lines cross over it. A ticked output with no NN values gets the
  // status text instead, and its linear line and target are skipped with it.
  void Draw() {
    if (!v_.BarMode && v_.SeparatePanel && v_.PredictableZones && v_.Zones != nullptr) DrawStrip();
    for (std::size_t i = 0; i < v_.Outputs.size(); ++i) {
      const TNNProjectionOutput& o = v_.Outputs[i];
      if (!o.Ticked || o.Output == nullptr) continue;
      if (o.NNLine == nullptr || o.NNLine->Count() == 0) {
        DrawStatusText();
        continue;
      }
      // Folds "marks switched off", "no list" and "empty list" into one null pointer, the only
      // case DrawLine has to test.
      const auto marks = [this](const TQoraIntegerList* list) {
        return v_.Marks && list != nullptr && list->Count() > 0 ? list : nullptr;
      };
      // Only the first output's NN line may carry the next bar's caption, so it appears at most
      // once per drawing; with that output unticked there is none.
      if (v_.ShowNN) DrawLine(*o.Output, *o.NNLine, o.Output->NNColor, marks(o.NNMarks), i == 0);
      if (v_.ShowLinear && o.LinearLine != nullptr)
        DrawLine(*o.Output, *o.LinearLine, o.Output->LinearColor, marks(o.LinearMarks), false);
      if (v_.ShowTargets && v_.Table != nullptr) DrawTarget(*o.Output);
    }
    if (v_.SeparatePanel) {
      // The window's colour mark, just left of the panel's top-left corner.
      canvas_.pen.width = 1;
      canvas_.brush.color = v_.LineColor;
      canvas_.brush.style = platform::BrushStyle::Solid;
      // With the plot's corner at Left 100 and Top 50 the mark spans 88 to 99 across and 51 to 62
      // down, outside the plot itself.
      canvas_.RoundRect(plot_.Left - kColorMarkSize, plot_.Top + 1, plot_.Left - 1,
                        plot_.Top + kColorMarkSize, 2, 2);
    }
  }

  // Lime once a line was handled, red after a status text, empty if neither happened. With several
  // outputs the last one handled decides.
  std::optional<TColor> Lamp() const { return lamp_; }

 private:
  // Bar mode spaces points evenly by index, time mode by their moments. Time mode reads t_ at k,
  // so k must lie on the time axis. The unclamped first_ and last_ are used for scaling, so a
  // series that ends early still stops at its own bar.
  int X(std::int32_t k) const {
    if (v_.BarMode) return ValueToPixel(line_rect_.Left, line_rect_.Right, first_, last_, k);
    return ValueToPixel(line_rect_.Left, line_rect_.Right, v_.FirstMoment, v_.LastMoment,
                        t_.Get(k));
  }

  void DrawStrip() {
    const TQoraDoubleList& zones = *v_.Zones;
    double low = 0, high = 0;
    zones.MinMax(low, high);
    // A constant series has no colours to show.
    const std::int32_t last = std::min({last_, zones.Count() - 1, t_.Count() - 1});
    // Besides the constant series this drops ranges of fewer than two bars, which have no width to
    // colour.
    if (!(low < high) || first_ >= last) return;
    TRect strip = plot_;
    strip.Top = plot_.Bottom - kStripHeight;
    zones.DrawColorBandXY(canvas_, strip, kStripNegative, kStripPositive, first_, last,
                          v_.FirstMoment, v_.LastMoment, t_, kStripNeutral);
  }

  // Targets are drawn into plot_, not line_rect_, so the inverse setting turns the projection
  // lines but leaves these curves upright.
  void DrawTarget(const TStockEventStruct& output) {
    canvas_.pen.color = output.TargetColor;
    canvas_.pen.width = v_.TargetWidth;
    // Each target is scaled to its own range.
    double low = 1e9, high = -1e9;
    if (v_.BarMode) {
      output.RangeByIndex(first_, last_, low, high);
      output.DrawByIndex(*v_.Table, canvas_, plot_, first_, last_, v_.MarkPoints, low, high);
    } else {
      output.RangeByTime(plot_, t_, v_.FirstMoment, v_.LastMoment, low, high);
      output.DrawByTime(*v_.Table, canvas_, plot_, v_.FirstMoment, v_.LastMoment, t_, v_.MarkPoints,
                        low, high);
    }
  }

  void DrawLine(const TStockEventStruct& output, const TQoraDoubleList& line, TColor color,
                const TQoraIntegerList* marks, bool caption) {
    // Set before the flatness test below, so a line too flat to draw still turns the lamp lime.
    lamp_ = platform::clLime;
    canvas_.pen.width = v_.LineWidth;
    const TLineScale scale = ProjectionLineScale(line, first_, last_);
    const bool spread = scale.HasValues() && !scale.Flat();
    // One axis per drawing, for the first line that gets here, on the side
    // away from the main chart's price labels.
    if (!SameRect(plot_, axis_) && !axis_drawn_ && spread &&
        (v_.PriceScaleSide == 0 || v_.PriceScaleSide == 1)) {
      // The axis needs a thin pen; the line width is put back afterwards because the segments
      // below rely on it.
      const int width = canvas_.pen.width;
      canvas_.pen.width = 1;
      canvas_.pen.color = platform::clBlack;
      // Only the axis labels go through MapOntoOutputRange; the line itself is placed by the
      // unmapped Low and High, which sit at the same two ends.
      DrawValueAxis(canvas_, axis_, v_.PriceScaleSide == 0 ? 1 : 0,
                    MapOntoOutputRange(output.Definition, scale.Low),
                    MapOntoOutputRange(output.Definition, scale.High), "");
      canvas_.pen.width = width;
    }
    // Set even when no axis was drawn, so a flat first line uses up the turn and a later line's
    // scale never appears in its place.
    axis_drawn_ = true;
    // Without a spread between Low and High there is no scale to place points on, so the captions,
    // arrows and marks of this line are left out too.
    if (!spread) return;

    // High belongs to Top and Low to Bottom. When the constructor has swapped those edges, the
    // same formula puts high values at the bottom.
    const auto y_of = [&](double v) {
      return ValueToPixel(line_rect_.Top, line_rect_.Bottom, scale.High, scale.Low, v);
    };
    // Only the indexes both the line and the axis hold.
    const std::int32_t first = std::max(first_, 0);
    // With last_ 50, 40 line values and 60 moments this gives 39, and the last segment drawn runs
    // from 38 to 39.
    const std::int32_t last = std::min({last_, line.Count() - 1, t_.Count() - 1});
    // Joined segments of one colour go out as one polyline (the same
    // pixels as segment by segment); a skipped segment, a colour change, a
    // caption, an arrow or a mark ends the run, so that each is drawn over
    // the line before it and under the line after it.
    run_.clear();
    // The floor of 0 matters when the visible range starts after the data: first 100 and last 39
    // give -59, which would become a huge size once cast.
    run_.reserve(static_cast<std::size_t>(std::max(last - first + 2, 0)));
    TColor run_color = color;
    // Sets the pen colour itself, since a caption or mark drawn in between may have changed it. A
    // run of fewer than two points draws nothing.
    const auto flush = [&] {
      if (run_.size() >= 2) {
        canvas_.pen.color = run_color;
        canvas_.Polyline(run_);
      }
      run_.clear();
    };
    // Segment j joins bars j and j + 1, hence the strict bound. Captions, arrows and marks hang on
    // a segment's start, so the last bar gets none.
    for (std::int32_t j = first; j < last; ++j) {
      const double a = line.Get(j), b = line.Get(j + 1);
      if (IsMissing(a) || IsMissing(b) ||
          (v_.History != nullptr && ProjectionSegmentCrossesGap(*v_.History, j))) {
        flush();
        continue;
      }
      const QPoint from(X(j), y_of(a)), to(X(j + 1), y_of(b));
      const TColor segment_color = ProjectionSegmentColor(color, v_.Highlight, v_.Lbc, j);
      // The next bar's caption comes before the width test: it stands even
      // where its segment is too wide to draw.
      if (caption && v_.NextBarCaption && j == v_.Lbc + 1 && v_.DrawNextBarCaption) {
        // With Lbc 200 the arrow lies on the segment from 200 to 201, and the caption stands at
        // 201, where the arrow ends.
        flush();
        canvas_.pen.color = segment_color;
        v_.DrawNextBarCaption(canvas_, plot_, from.x(), j, a);
      }
      // Five bars spread over 2400 pixels are 600 apart and are dropped; a width of exactly 550 is
      // still drawn.
      if (std::abs(to.x() - from.x()) > kWidestSegment) {
        flush();
        continue;
      }
      // Neighbouring segments share a bar and so compute the same point, which lets the run go on
      // by adding only its end. After a flush the start point has to be added again.
      if (run_.empty() || segment_color != run_color || run_.back() != from) {
        flush();
        run_.push_back(from);
        run_color = segment_color;
      }
      run_.push_back(to);
      const bool arrow = v_.Highlight != 0 && v_.NextBarArrow && j == v_.Lbc;
      // The marks list may be shorter than the line; bars past its end count as having no signal.
      const std::int32_t signal = marks != nullptr && j < marks->Count() ? marks->Get(j) : 0;
      if (!arrow && signal == 0) continue;
      flush();
      canvas_.pen.color = segment_color;
      if (arrow)
        DrawArrow(canvas_, from.x(), from.y(), to.x(), to.y(), kArrowHeadLength, kArrowHeadAngle);
      if (signal == 0) continue;
      // Dates are formatted by the price history, so without one the plain mark is drawn even if
      // labels are switched on.
      if (!v_.DateLabels || v_.History == nullptr) {
        DrawTradeMark(canvas_, from.x(), from.y(), signal);
      } else {
        std::string date;
        v_.History->FormatTime(0, false, t_.Get(j), false, date);
        DrawTradeMarkWithLabel(canvas_, from.x(), from.y(), signal, plot_, date);
      }
    }
    flush();
  }

  // Uses a clear brush so that the text has no filled background, then puts the brush style back
  // and resets the font's colour, bold and italic. Several outputs without values repeat the same
  // text in the same place.
  void DrawStatusText() {
    canvas_.font.color = platform::clRed;
    canvas_.font.size = 11;
    canvas_.font.bold = true;
    canvas_.font.italic = true;
    const platform::BrushStyle brush = canvas_.brush.style;
    canvas_.brush.style = platform::BrushStyle::Clear;
    DrawTextAligned(canvas_, plot_, ProjectionStatusText(v_.Steps, v_.Training, v_.ButtonCaption),
                    0);
    canvas_.brush.style = brush;
    canvas_.font.color = platform::clBlack;
    canvas_.font.bold = false;
    canvas_.font.italic = false;
    lamp_ = platform::clRed;
  }

  platform::TCanvas& canvas_;
  const TRect& plot_;
  const TRect& axis_;
  // A copy, unlike plot_, because the inverse setting swaps its top and bottom.
  TRect line_rect_;
  const TNNProjectionView& v_;
  const TQoraDoubleList& t_;
  std::int32_t first_ = 0, last_ = 0;
  bool axis_drawn_ = false;
  std::vector<QPoint> run_;
  std::optional<TColor> lamp_;
};

}  // namespace

// Returns no colour when there is no time axis to draw on, which leaves the lamp as it was.
// Exceptions pass through to the caller.
std::optional<platform::TColor> DrawNNProjection(platform::TCanvas& canvas, const TRect& plot,
                                                 const TRect& axis, const TNNProjectionView& view) {
  if (view.TimeAxis == nullptr || view.TimeAxis->Count() == 0) return std::nullopt;
  TProjectionPass pass(canvas, plot, axis, view);
  pass.Draw();
  return pass.Lamp();
}

}  // namespace pendrel

// ---- the window's side: its controls and workspace into the view

void TWWPD_NN::DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& plot,
                              const pendrel::TRect& axis, bool, bool bar_view) {
  // Declared outside the try block and filled only by a completed drawing, so after an exception
  // the lamp keeps its previous colour.
  std::optional<pendrel::platform::TColor> lamp;
  try {
    pendrel::TNNWorkspace& m = *Frame->Model;
    if (m.DrawingSuspended != 0 || !m.Initialised()) return;
    const TModelWindowLinks& links = Links();
    pendrel::TNNProjectionView view;
    // Bar spacing needs both the caller's flag and the second entry of the chooser; without a
    // chooser the view falls back to time mode.
    view.BarMode = bar_view && links.ViewTimeChoice && links.ViewTimeChoice->currentIndex() == 1;
    if (view.BarMode) {
      if (links.ViewFirstIndex == nullptr || links.ViewLastIndex == nullptr) return;
      // The chart's axis positions count from 1; index k is position k + 1.
      view.First = *links.ViewFirstIndex - 1;
      // Chart positions 101 to 200 become indexes 100 to 199, both ends included.
      view.Last = *links.ViewLastIndex - 1;
    } else {
      if (links.ViewFirstMoment == nullptr || links.ViewLastMoment == nullptr) return;
      view.FirstMoment = *links.ViewFirstMoment;
      view.LastMoment = *links.ViewLastMoment;
    }
    view.TimeAxis = &m.TimeAxis;
    if (m.Table != nullptr) {
      view.Table = m.Table;
      view.History = &m.Table->History();
    }
    // Limits the loop to indexes that both lists hold.
    const std::size_t outputs = std::min(m.Outputs.size(), m.Results.size());
    view.Outputs.reserve(outputs);
    for (std::size_t i = 0; i < outputs; ++i) {
      pendrel::TNNProjectionOutput o;
      o.Output = m.Outputs[i].get();
      // A ticked output whose results do not exist yet counts as unticked, so it gets no status
      // text either.
      o.Ticked = Frame->CheckListBox1->Checked(static_cast<int>(i)) && m.Results[i] != nullptr;
      if (o.Ticked) {
        const pendrel::TNNOutputResults& r = *m.Results[i];
        o.NNLine = &r.NNAll;
        o.LinearLine = &r.LinearAll;
        o.NNMarks = &r.Signals[pendrel::kNNProjectionSignals];
        o.LinearMarks = &r.Signals[pendrel::kLinearProjectionSignals];
      }
      // Unticked outputs are added as well, so that position 0 in the view stays the workspace's
      // first output, on which the caption depends.
      view.Outputs.push_back(o);
    }
    // The strip shows the first output's zones, whether or not that output is ticked.
    if (m.Results[0] != nullptr) view.Zones = &m.Results[0]->Zones;
    view.Lbc = m.LbcAxisIndex;
    view.Highlight = Frame->SpinEdit6->value();
    view.LineWidth = Frame->SpinEdit3->value();
    view.TargetWidth = Frame->SpinEdit_PrL->value();
    view.Steps = m.TotalSteps;
    view.Training = m.Training != 0;
    view.ButtonCaption = pendrel::platform::FromQt(Frame->BitBtn1->text());
    view.PriceScaleSide = pendrel::Program().PriceScaleSide;
    view.LineColor = LineColor();
    view.ShowNN = Frame->CheckBox_Show_NN->isChecked();
    view.ShowLinear = Frame->CheckBox_Show_BB->isChecked();
    view.Marks = Frame->CheckBox_Show_BuySell->isChecked();
    view.DateLabels = Frame->CheckBox8->isChecked();
    view.NextBarArrow = Frame->CheckBox9->isChecked();
    view.NextBarCaption = Frame->CheckBox10->isChecked();
    view.MarkPoints = Frame->CheckBox_MP->isChecked();
    view.PredictableZones = Frame->CheckBox3->isChecked();
    view.SeparatePanel = SeparatePanel();
    // Without a service panel of this type the cast gives null, and the target and inverse
    // settings keep the view's defaults.
    if (const auto* panel = qobject_cast<const TNNServePanel*>(ServePanel())) {
      view.ShowTargets = panel->ShowTargetButton->isChecked();
      view.Inverse = panel->InverseLineButton->isChecked();
    }
    TTPD_NN_Window* frame = Frame;
    view.DrawNextBarCaption = [frame](pendrel::platform::TCanvas& c, const pendrel::TRect& r, int x,
                                      std::int32_t k,
                                      double v) { frame->DrawNextBarArrowText(c, r, x, k, v); };
    lamp = pendrel::DrawNNProjection(canvas, plot, axis, view);
  } catch (...) {
    // The main chart goes on painting; what was drawn stays.
  }
  if (lamp) SetLampColor(*lamp);
}
