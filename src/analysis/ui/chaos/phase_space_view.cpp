/*
 * Draws a phase-space view into a box, either as an X/Y plane of points or as a histogram of red
 * and blue points over X, and turns mouse actions in that box into a selection rectangle.
 * PaintPhaseSpaceView clears the box and picks one of the two pictures, both reading the same
 * TPhaseViewState. The mouse functions write the selection into that state in data units, and the
 * plane converts it back to pixels when it next paints. Painting and mouse handling agree only
 * because both take the plot area from PhaseViewPlot.
 */
#include "analysis/ui/chaos/phase_space_view.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "foundation/drawing/canvas_drawing.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/canvas.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {

// Exact marker for "no value": in FSelX1 it means there is no selection, and from ValueAtLag that
// the bar has no point to mark. It is compared with ==, so it must be assigned, never computed.
constexpr double kNone = 1e10;
// The layout grid: rectangles are given in units of 1 to 100 and stretched to the real box by
// Scaled, so the proportions hold at every size.
constexpr TRect kLayout{1, 1, 100, 100};

TRect Scaled(const TRect& box, int left, int top, int right, int bottom) {
  TRect r;
  MapRect(kLayout, TRect{left, top, right, bottom}, box, r);
  return r;
}

std::string Share(double percent) {
  return TrimShort(FloatToFixed(5, 1, percent));
}

void PaintPlane(platform::TCanvas& canvas, const TRect& box, const TPhaseViewState& s,
                const TPhaseViewOptions& o) {
  const TRect plot = PhaseViewPlot(box);
  const auto px = [&](double x) {
    return ValueToPixel(plot.Left, plot.Right, s.FPhaseMinX, s.FPhaseMaxX, x);
  };
  // Bottom comes before Top because pixel rows grow downwards while Y values grow upwards.
  const auto py = [&](double y) {
    return ValueToPixel(plot.Bottom, plot.Top, s.FPhaseMinY, s.FPhaseMaxY, y);
  };
  // Painted before the points, so that the filled rectangle lies beneath them.
  if (s.FSelX1 != kNone) {
    TRect sel{px(s.FSelX1), py(s.FSelY1), px(s.FSelX2), py(s.FSelY2)};
    // The corners may come in any order, depending on the direction of the drag, and Y is flipped
    // as well; FillRect gets them sorted.
    NormalizeRect(sel);
    canvas.brush.color = 0xA3FFFF;
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.FillRect(sel.Left, sel.Top, sel.Right, sel.Bottom);
  }
  canvas.brush.style = platform::BrushStyle::Clear;
  if (o.PhaseMode && o.Trajectory)
    s.FPhasePoints.DrawXYGradient(canvas, plot, s.FPhaseMinX, s.FPhaseMaxX, platform::clBlue,
                                  platform::clRed);
  else
    s.FPhasePoints.DrawPoints(canvas, plot, s.FPhaseMinX, s.FPhaseMaxX, s.FPhaseMinY, s.FPhaseMaxY,
                              o.Radius,
                              o.PhaseMode ? static_cast<std::int32_t>(platform::clRed) : -1);
  canvas.pen = platform::TPen{};
  canvas.brush.style = platform::BrushStyle::Clear;
  // Used here for the X axis, in the strip below the plot; the call after it draws the Y axis in
  // the strip to the left.
  DrawValueAxisVertical(canvas, Scaled(box, 15, 85, 98, 97), "", s.FPhaseMinX, s.FPhaseMaxX, 0);
  DrawValueAxis(canvas, Scaled(box, 1, 2, 15, 85), 1, s.FPhaseMinY, s.FPhaseMaxY, "");
  if (s.FMarkedBar != -1 && o.PhaseX != nullptr && o.PhaseY != nullptr) {
    const double x = o.PhaseX->ValueAtLag(s.FMarkedBar, o.XLag);
    const double y = o.PhaseY->ValueAtLag(s.FMarkedBar, o.YLag);
    if (x != kNone && y != kNone) {
      canvas.pen.color = platform::clRed;
      canvas.brush.color = platform::clYellow;
      canvas.brush.style = platform::BrushStyle::Solid;
      canvas.Ellipse(px(x) - 4, py(y) - 4, px(x) + 4, py(y) + 4);
    }
  }
  canvas.pen = platform::TPen{};
  canvas.pen.color = platform::clSilver;
  // The product is negative only when the range has zero strictly inside it. A range of -2 to 3
  // gets the line, 0 to 3 does not.
  if (s.FPhaseMinX * s.FPhaseMaxX < 0) {
    canvas.MoveTo(px(0), plot.Top);
    canvas.LineTo(px(0), plot.Bottom);
  }
  if (s.FPhaseMinY * s.FPhaseMaxY < 0) {
    canvas.MoveTo(plot.Left, py(0));
    canvas.LineTo(plot.Right, py(0));
  }
  if (s.FMarkedBar != -1) {
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.font.name = "Arial";
    canvas.font.size = 8;
    canvas.font.bold = true;
    canvas.font.color = platform::clBlack;
    canvas.TextOut(1, 1, o.MarkedBarText);
  }
}

void PaintDistribution(platform::TCanvas& canvas, const TRect& box, const TPhaseViewState& s,
                       const TPhaseViewOptions& o, std::vector<std::string>* table) {
  TRect plot = PhaseViewPlot(box);
  TRect axis = Scaled(box, 15, 85, 98, 97);
  // There is no Y axis in this picture, so the plot and the X axis both start near the left edge.
  // They must move together for the bins to stand over their values.
  plot.Left = 5;
  axis.Left = 5;
  // At least one bin keeps the count vectors non-empty and the upper limit in PhaseBin at 0 or
  // more.
  const std::int32_t bins = std::max(o.Bins, 1);
  std::vector<std::int32_t> up(static_cast<std::size_t>(bins), 0);
  std::vector<std::int32_t> down(static_cast<std::size_t>(bins), 0);
  // The highest count of a single colour in one bin; it scales all bar heights and colours, so
  // bins can be compared with each other.
  std::int32_t most = 0;
  for (std::int32_t i = 0; i < s.FPhasePoints.Count(); ++i) {
    const TDoubleAndDouble& p = s.FPhasePoints.Get(i);
    const auto b = static_cast<std::size_t>(PhaseBin(bins, s.FPhaseMinX, s.FPhaseMaxX, p.X));
    // The point's Tag holds its colour. Points with any other tag are not counted.
    if (p.Tag == static_cast<std::int32_t>(platform::clRed))
      most = std::max(most, ++up[b]);
    else if (p.Tag == static_cast<std::int32_t>(platform::clBlue))
      most = std::max(most, ++down[b]);
  }
  canvas.font.name = "Arial";
  canvas.font.size = 7;
  canvas.font.bold = false;
  canvas.font.color = platform::clWhite;
  if (table != nullptr) *table = {"XMin  XMax  Plus  Minus  %Plus"};
  const double span = s.FPhaseMaxX - s.FPhaseMinX;
  for (std::int32_t b = 0; b < bins; ++b) {
    const std::int32_t u = up[static_cast<std::size_t>(b)];
    const std::int32_t w = down[static_cast<std::size_t>(b)];
    // Leaves out empty bins and ties, in the picture and in the table. Past this line at least one
    // count is above zero, so neither `total` nor `most` can be zero below.
    if (u == w) continue;
    const std::int32_t left = ValueToPixel(plot.Left, plot.Right, 0, bins, b);
    const std::int32_t right = ValueToPixel(plot.Left, plot.Right, 0, bins, b + 1);
    const std::int32_t middle = (left + right) / 2;
    const auto height = [&](std::int32_t count) {
      return ValueToPixel(plot.Bottom, plot.Top, 0, most, count);
    };
    // With a range of -2 to 2 and 4 bins, bin 1 runs from -1 to 0.
    std::string row = FloatToAdaptive(false, s.FPhaseMinX + span * b / bins) + "  " +
                      FloatToAdaptive(false, s.FPhaseMinX + span * (b + 1) / bins);
    canvas.brush.style = platform::BrushStyle::Solid;
    canvas.brush.color =
        ColorByValue(platform::clWhite, u > w ? platform::clRed : platform::clBlue, 0, 1, 0.2);
    canvas.FillRect(left, height(std::max(u, w)), right, plot.Bottom);
    const double total = u + w;
    const auto half = [&](std::int32_t from, std::int32_t to, std::int32_t count,
                          std::int32_t other, std::uint32_t pale, std::uint32_t full) {
      canvas.brush.style = platform::BrushStyle::Solid;
      canvas.brush.color = ColorByValue(pale, full, 0, most, count);
      const TRect bar{from, height(count), to, plot.Bottom};
      canvas.FillRect(bar.Left, bar.Top, bar.Right, bar.Bottom);
      std::string label = std::to_string(count);
      // Only the larger half shows its share: counts of 6 and 2 give 75 percent on the 6 and a
      // bare 2 beside it.
      if (other < count) label += "&" + Share(100.0 * count / total) + "%";
      row += "  " + std::to_string(count);
      canvas.brush.style = platform::BrushStyle::Clear;
      DrawTextInRect(canvas, bar, label, 1, platform::clBlack);
    };
    // Each call also appends its count to `row`, so red must come first to match the Plus and
    // Minus columns of the header.
    half(left, middle, u, w, 0xA5A2FE, platform::clRed);
    half(middle, right, w, u, 0xFFA2A3, platform::clBlue);
    row += "  " + Share(100.0 * u / total) + "%";
    if (table != nullptr) table->push_back(row);
    canvas.pen = platform::TPen{};
    canvas.pen.color = platform::clGreen;
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.Rectangle(left, height(std::max(u, w)), right, plot.Bottom);
  }
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.pen = platform::TPen{};
  canvas.font.color = platform::clBlack;
  DrawValueAxisVertical(canvas, axis, "", s.FPhaseMinX, s.FPhaseMaxX, 0);
}

}  // namespace

TChaosPaintBox::TChaosPaintBox(QWidget* parent) : TFlickerFreePaintBox(parent) {
  // Without tracking Qt reports moves only while a button is held; OnMouseMove is to hear of plain
  // hovering too.
  setMouseTracking(true);
}

void TChaosPaintBox::mousePressEvent(QMouseEvent* event) {
  if (OnMouseDown)
    OnMouseDown(event->buttons(), event->position().toPoint().x(), event->position().toPoint().y());
  TFlickerFreePaintBox::mousePressEvent(event);
}

void TChaosPaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (OnMouseMove)
    OnMouseMove(event->buttons(), event->position().toPoint().x(), event->position().toPoint().y());
  TFlickerFreePaintBox::mouseMoveEvent(event);
}

TRect PhaseViewPlot(const TRect& box) {
  return Scaled(box, 15, 2, 98, 85);
}

// Needs `bins` of at least 1. With 10 bins over -1 to 1, 0.5 gives 7.5 and so bin 7; the maximum
// itself gives 10 and is held to the last bin, 9. An empty range, or a quotient that is not finite
// or too large for the cast to int, goes to bin 0.
std::int32_t PhaseBin(std::int32_t bins, double min, double max, double x) {
  const double t = max > min ? bins * (x - min) / (max - min) : 0.0;
  const int b = std::isfinite(t) && std::fabs(t) < 2e9 ? static_cast<int>(std::trunc(t)) : 0;
  return EnsureRangeInt(b, bins - 1, 0);
}

void PaintPhaseSpaceView(platform::TCanvas& canvas, const TRect& box, const TPhaseViewState& state,
                         const TPhaseViewOptions& options, std::vector<std::string>* table) {
  canvas.brush.color = platform::clWhite;
  canvas.brush.style = platform::BrushStyle::Solid;
  canvas.FillRect(box.Left, box.Top, box.Right, box.Bottom);
  // With fewer than three points the box stays white and `table` is left as it was.
  if (state.FPhasePoints.Count() < 3) return;
  if (options.Distribution)
    PaintDistribution(canvas, box, state, options, table);
  else
    PaintPlane(canvas, box, state, options);
}

// Sets one corner of the selection; PhaseViewMouseMove supplies the opposite one as the drag goes
// on.
void PhaseViewMouseDown(TPhaseViewState& state, const TRect& box, Qt::MouseButtons buttons, int x,
                        int y) {
  if (!(buttons & Qt::LeftButton)) return;
  const TRect plot = PhaseViewPlot(box);
  state.FSelX1 = LinearInterpolate(state.FPhaseMinX, state.FPhaseMaxX, plot.Left, plot.Right, x);
  state.FSelY1 = LinearInterpolate(state.FPhaseMinY, state.FPhaseMaxY, plot.Bottom, plot.Top, y);
}

// Dragging with the left button moves the second corner, with the right button the whole
// rectangle; left wins if both are held. Returns true only when the selection was updated.
bool PhaseViewMouseMove(TPhaseViewState& state, const TRect& box, Qt::MouseButtons buttons, int x,
                        int y) {
  if (state.FSelX1 == kNone || !(buttons & (Qt::LeftButton | Qt::RightButton))) return false;
  const TRect plot = PhaseViewPlot(box);
  const double dx = LinearInterpolate(state.FPhaseMinX, state.FPhaseMaxX, plot.Left, plot.Right, x);
  const double dy = LinearInterpolate(state.FPhaseMinY, state.FPhaseMaxY, plot.Bottom, plot.Top, y);
  if (buttons & Qt::LeftButton) {
    state.FSelX2 = dx;
    state.FSelY2 = dy;
  } else {
    // The centre of the selection jumps to the cursor and its size is kept: a selection from 2 to
    // 4 with the cursor at 7 shifts by 4, to 6 and 8. Both shifts are taken before any corner
    // changes, since the centre depends on both corners.
    const double shift_x = dx - (state.FSelX1 + state.FSelX2) / 2;
    const double shift_y = dy - (state.FSelY1 + state.FSelY2) / 2;
    state.FSelX1 += shift_x;
    state.FSelX2 += shift_x;
    state.FSelY1 += shift_y;
    state.FSelY2 += shift_y;
  }
  return true;
}

}  // namespace pendrel
