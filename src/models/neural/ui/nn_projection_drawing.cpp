// The neural-net module window's projection on the main chart: for every
// ticked output its NN and linear projection lines (each scaled to the
// height on its own), their buy and sell marks and its target curve;
// besides them the predictable-zone strip, one value axis, the status text
// of an output without projection and the window's colour mark. The
// drawing keeps no state; it sets the service panel's lamp.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cstdlib>
#include <utility>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "models/neural/signals/signal_marks.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/projection_export.h"
#include "models/neural/workspace/projection_rules.h"
#include "models/neural/workspace/workspace_signals.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"

namespace {

using pendrel::platform::TColor;

constexpr TColor kStripNeutral = 0x808080;   // grey
constexpr TColor kStripPositive = 0x0000FF;  // red
constexpr TColor kStripNegative = 0xFF0000;  // blue
constexpr int kStripHeight = 10;
// A segment wider than this (a few bars over a wide panel) is left out.
constexpr int kWidestSegment = 550;
constexpr double kArrowHeadLength = 0.33;
constexpr double kArrowHeadAngle = 12;
constexpr int kColorMarkSize = 12;

}  // namespace

// One drawing's inputs, read once.
struct TWWPD_NN::TProjectionPass {
  pendrel::platform::TCanvas& Canvas;
  const pendrel::TRect& Plot;
  const pendrel::TRect& Axis;
  // The plot rectangle, upside down with "Inverse Projection Line".
  pendrel::TRect LineRect;
  bool BarMode = false;
  std::int32_t First = 0, Last = 0;
  double FirstMoment = 0, LastMoment = 0;
  const pendrel::TQoraDoubleList& TimeAxis;
  const pendrel::TTime_Set* History = nullptr;
  std::int32_t Lbc = 0;
  std::int32_t Highlight = 0;
  int LineWidth = 1;
  bool NextBarArrow = false, NextBarCaption = false, DateLabels = false;
  bool AxisDrawn = false;

  int X(std::int32_t k) const {
    if (BarMode) return pendrel::ValueToPixel(LineRect.Left, LineRect.Right, First, Last, k);
    return pendrel::ValueToPixel(LineRect.Left, LineRect.Right, FirstMoment, LastMoment,
                                 TimeAxis.Get(k));
  }
};

void TWWPD_NN::DrawProjection(pendrel::platform::TCanvas& canvas, const pendrel::TRect& plot,
                              const pendrel::TRect& axis, bool, bool bar_view) {
  try {
    pendrel::TNNWorkspace& m = *Frame->Model;
    if (m.DrawingSuspended != 0 || !m.Initialised()) return;
    const TModelWindowLinks& links = Links();
    TProjectionPass pass{canvas, plot, axis, plot, false, 0, 0, 0, 0, m.TimeAxis};
    pass.BarMode = bar_view && links.ViewTimeChoice && links.ViewTimeChoice->currentIndex() == 1;
    if (m.TimeAxis.Count() == 0) return;
    if (pass.BarMode) {
      if (links.ViewFirstIndex == nullptr || links.ViewLastIndex == nullptr) return;
      // The chart's axis positions count from 1; index k is position k + 1.
      pass.First = *links.ViewFirstIndex - 1;
      pass.Last = *links.ViewLastIndex - 1;
    } else {
      if (links.ViewFirstMoment == nullptr || links.ViewLastMoment == nullptr) return;
      pass.FirstMoment = *links.ViewFirstMoment;
      pass.LastMoment = *links.ViewLastMoment;
      const pendrel::TProjectionRange range =
          pendrel::ProjectionRangeByTime(m.TimeAxis.Items(), pass.FirstMoment, pass.LastMoment);
      pass.First = range.First;
      pass.Last = range.Last;
    }
    if (m.Table != nullptr) pass.History = &m.Table->History();

    const auto* panel = qobject_cast<const TNNServePanel*>(ServePanel());
    const bool separate = SeparatePanel();
    if (!pass.BarMode && separate && Frame->CheckBox3->isChecked() && m.Results[0] != nullptr) {
      const pendrel::TQoraDoubleList& zones = m.Results[0]->Zones;
      double low = 0, high = 0;
      zones.MinMax(low, high);
      // A constant series has no colour to show.
      const std::int32_t last = std::min({pass.Last, zones.Count() - 1, m.TimeAxis.Count() - 1});
      if (low < high && pass.First < last) {
        pendrel::TRect strip = plot;
        strip.Top = plot.Bottom - kStripHeight;
        zones.DrawColorBandXY(canvas, strip, kStripNegative, kStripPositive, pass.First, last,
                              pass.FirstMoment, pass.LastMoment, m.TimeAxis, kStripNeutral);
      }
    }
    if (panel != nullptr && panel->InverseLineButton->isChecked())
      std::swap(pass.LineRect.Top, pass.LineRect.Bottom);
    DrawOutputs(pass);
    if (separate) {
      canvas.pen.width = 1;
      canvas.brush.color = LineColor();
      canvas.brush.style = pendrel::platform::BrushStyle::Solid;
      canvas.RoundRect(plot.Left - kColorMarkSize, plot.Top + 1, plot.Left - 1,
                       plot.Top + kColorMarkSize, 2, 2);
    }
  } catch (...) {
    // The main chart goes on painting; what was drawn stays.
  }
}

void TWWPD_NN::DrawOutputs(TProjectionPass& pass) {
  pendrel::TNNWorkspace& m = *Frame->Model;
  pass.Lbc = m.LbcAxisIndex;
  pass.Highlight = Frame->SpinEdit6->value();
  pass.LineWidth = Frame->SpinEdit3->value();
  pass.NextBarArrow = Frame->CheckBox9->isChecked();
  pass.NextBarCaption = Frame->CheckBox10->isChecked();
  pass.DateLabels = Frame->CheckBox8->isChecked();
  const bool show_nn = Frame->CheckBox_Show_NN->isChecked();
  const bool show_linear = Frame->CheckBox_Show_BB->isChecked();
  const bool marks = Frame->CheckBox_Show_BuySell->isChecked();
  const auto* panel = qobject_cast<const TNNServePanel*>(ServePanel());
  const bool targets = panel != nullptr && panel->ShowTargetButton->isChecked();
  const std::size_t outputs = std::min<std::size_t>(m.Outputs.size(), m.Results.size());
  for (std::size_t i = 0; i < outputs; ++i) {
    if (!Frame->CheckListBox1->Checked(static_cast<int>(i)) || m.Results[i] == nullptr) continue;
    const pendrel::TNNOutputResults& r = *m.Results[i];
    if (r.NNAll.Count() == 0) {
      DrawStatusText(pass);
      continue;
    }
    const pendrel::TQoraIntegerList& nn_marks = r.Signals[pendrel::kNNProjectionSignals];
    const pendrel::TQoraIntegerList& linear_marks = r.Signals[pendrel::kLinearProjectionSignals];
    const pendrel::TStockEventStruct& output = *m.Outputs[i];
    if (show_nn)
      DrawLine(pass, r.NNAll, output.NNColor, marks && nn_marks.Count() > 0 ? &nn_marks : nullptr,
               true, i);
    if (show_linear)
      DrawLine(pass, r.LinearAll, output.LinearColor,
               marks && linear_marks.Count() > 0 ? &linear_marks : nullptr, false, i);
    if (targets && m.Table != nullptr) {
      pendrel::platform::TCanvas& canvas = pass.Canvas;
      canvas.pen.color = output.TargetColor;
      canvas.pen.width = Frame->SpinEdit_PrL->value();
      const bool points = Frame->CheckBox_MP->isChecked();
      double low = 1e9, high = -1e9;
      // Each target is scaled to its own range.
      if (pass.BarMode) {
        output.RangeByIndex(pass.First, pass.Last, low, high);
        output.DrawByIndex(*m.Table, canvas, pass.Plot, pass.First, pass.Last, points, low, high);
      } else {
        output.RangeByTime(pass.Plot, m.TimeAxis, pass.FirstMoment, pass.LastMoment, low, high);
        output.DrawByTime(*m.Table, canvas, pass.Plot, pass.FirstMoment, pass.LastMoment,
                          m.TimeAxis, points, low, high);
      }
    }
  }
}

void TWWPD_NN::DrawLine(TProjectionPass& pass, const pendrel::TQoraDoubleList& line,
                        std::uint32_t color, const pendrel::TQoraIntegerList* marks, bool caption,
                        std::size_t output) {
  pendrel::platform::TCanvas& canvas = pass.Canvas;
  SetLampColor(pendrel::platform::clLime);
  canvas.pen.width = pass.LineWidth;
  const pendrel::TLineScale scale = pendrel::ProjectionLineScale(line, pass.First, pass.Last);
  const pendrel::TStockEventStruct& out = *Frame->Model->Outputs[output];

  // One axis per drawing, for the first line that gets here, on the side
  // away from the main chart's price labels.
  if (!pendrel::SameRect(pass.Plot, pass.Axis) && !pass.AxisDrawn && scale.HasValues() &&
      !scale.Flat()) {
    const std::int32_t alignment = pendrel::Program().PriceScaleSide;
    if (alignment == 0 || alignment == 1) {
      const pendrel::platform::TPen kept = canvas.pen;
      canvas.pen.width = 1;
      canvas.pen.color = pendrel::platform::clBlack;
      const std::uint8_t side = alignment == 0 ? 1 : 0;
      pendrel::DrawValueAxis(canvas, pass.Axis, side,
                             pendrel::MapOntoOutputRange(out.Definition, scale.Low),
                             pendrel::MapOntoOutputRange(out.Definition, scale.High), "");
      canvas.pen.width = kept.width;
    }
  }
  pass.AxisDrawn = true;
  if (!scale.HasValues() || scale.Flat()) return;

  const pendrel::TRect& r = pass.LineRect;
  const auto y_of = [&](double v) {
    return pendrel::ValueToPixel(r.Top, r.Bottom, scale.High, scale.Low, v);
  };
  // Indexes the line and the axis both hold.
  const std::int32_t first = std::max(pass.First, 0);
  const std::int32_t last = std::min({pass.Last, line.Count() - 1, pass.TimeAxis.Count() - 1});
  const bool first_output = output == 0;
  for (std::int32_t j = first; j < last; ++j) {
    const double a = line.Get(j), b = line.Get(j + 1);
    if (pendrel::IsMissing(a) || pendrel::IsMissing(b)) continue;
    if (pass.History != nullptr && pendrel::ProjectionSegmentCrossesGap(*pass.History, j)) continue;
    const int xa = pass.X(j), xb = pass.X(j + 1);
    const int ya = y_of(a), yb = y_of(b);
    canvas.pen.color = pendrel::ProjectionSegmentColor(color, pass.Highlight, pass.Lbc, j);
    // The caption of the next bar comes before the width test: it stands
    // even when its segment is too wide to draw.
    if (caption && first_output && pass.NextBarCaption && j == pass.Lbc + 1)
      Frame->DrawNextBarArrowText(canvas, pass.Plot, xa, j, a);
    if (std::abs(xb - xa) > kWidestSegment) continue;
    canvas.MoveTo(xa, ya);
    canvas.LineTo(xb, yb);
    if (pass.Highlight != 0 && pass.NextBarArrow && j == pass.Lbc)
      pendrel::DrawArrow(canvas, xa, ya, xb, yb, kArrowHeadLength, kArrowHeadAngle);
    if (marks == nullptr || j >= marks->Count()) continue;
    const std::int32_t signal = marks->Get(j);
    if (signal == 0) continue;
    if (!pass.DateLabels || pass.History == nullptr) {
      pendrel::DrawTradeMark(canvas, xa, ya, signal);
    } else {
      std::string date;
      pass.History->FormatTime(0, false, pass.TimeAxis.Get(j), false, date);
      pendrel::DrawTradeMarkWithLabel(canvas, xa, ya, signal, pass.Plot, date);
    }
  }
}

void TWWPD_NN::DrawStatusText(TProjectionPass& pass) {
  pendrel::platform::TCanvas& canvas = pass.Canvas;
  canvas.font.color = pendrel::platform::clRed;
  canvas.font.size = 11;
  canvas.font.bold = true;
  canvas.font.italic = true;
  const pendrel::platform::BrushStyle brush = canvas.brush.style;
  canvas.brush.style = pendrel::platform::BrushStyle::Clear;
  const std::string text = pendrel::ProjectionStatusText(
      Frame->Model->TotalSteps, pendrel::platform::FromQt(Frame->BitBtn1->text()));
  pendrel::DrawTextAligned(canvas, pass.Plot, text, 0);
  canvas.brush.style = brush;
  canvas.font.color = pendrel::platform::clBlack;
  canvas.font.bold = false;
  canvas.font.italic = false;
  SetLampColor(pendrel::platform::clRed);
}
