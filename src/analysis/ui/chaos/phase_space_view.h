#pragma once
// The phase-space view of the chaos-theory window: the point set as a plane
// ("XY diagram": trajectory, scatter or coloured points, with the selection
// box the user drags) or as a histogram over X of the up and down points
// ("X distribution") with its table of bins; the selection mouse; and the
// paint box with mouse callbacks that the window's boxes are.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/lists/xy_series_list.h"
#include "foundation/math/rect.h"
#include "foundation/ui/flicker_free_paint_box.h"

namespace pendrel {

class TTempArray;

// A flicker-free box that hands on its mouse: buttons pressed, position.
class TChaosPaintBox : public TFlickerFreePaintBox {
 public:
  explicit TChaosPaintBox(QWidget* parent = nullptr);
  std::function<void(Qt::MouseButtons buttons, int x, int y)> OnMouseDown, OnMouseMove;

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
};

// The point set and what the view and the selection keep of it.
struct TPhaseViewState {
  TQoraDoubleAndDoubleList FPhasePoints;
  double FPhaseMinX = 1e26, FPhaseMaxX = -1e26, FPhaseMinY = 1e26, FPhaseMaxY = -1e26;
  double FSelX1 = 1e10, FSelX2 = 0, FSelY1 = 0, FSelY2 = 0;  // FSelX1 1e10: no box
  std::int32_t FMarkedBar = -1;                              // -1: none
};

// How the view is drawn, from the window's controls.
struct TPhaseViewOptions {
  bool Distribution = false;  // "X distribution", else "XY diagram"
  bool PhaseMode = true;      // the mode "Phase" (untagged points)
  bool Trajectory = true;     // "Traject.", else "Scatter."
  std::int32_t Radius = 0;
  std::int32_t Bins = 10;
  // The series and lags that ring the marked bar, and its moment's text.
  const TTempArray* PhaseX = nullptr;
  const TTempArray* PhaseY = nullptr;
  std::int32_t XLag = 0, YLag = 0;
  std::string MarkedBarText;
};

// The plot rectangle of the view in `box`.
TRect PhaseViewPlot(const TRect& box);
// The bin of x among `bins` bins over min..max (0 for an empty range).
std::int32_t PhaseBin(std::int32_t bins, double min, double max, double x);
// Paints the view. In the distribution view `table` (when given) receives
// the header "XMin  XMax  Plus  Minus  %Plus" and one row per drawn bin.
void PaintPhaseSpaceView(platform::TCanvas& canvas, const TRect& box, const TPhaseViewState& state,
                         const TPhaseViewOptions& options, std::vector<std::string>* table);

// A press with the left button among `buttons` puts the box's first corner
// at the data point under (x, y).
void PhaseViewMouseDown(TPhaseViewState& state, const TRect& box, Qt::MouseButtons buttons, int x,
                        int y);
// While a box exists: the left button moves its second corner, the right
// one alone moves the box, centred on the mouse. True when the box changed.
bool PhaseViewMouseMove(TPhaseViewState& state, const TRect& box, Qt::MouseButtons buttons, int x,
                        int y);

}  // namespace pendrel
