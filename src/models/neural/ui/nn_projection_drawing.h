#pragma once
// The neural-net module window's projection on the main chart: for every
// ticked output its NN and linear projection lines (each scaled to the
// height on its own), their buy and sell marks and its target curve;
// besides them the predictable-zone strip, one value axis, the status text
// of an output without projection and the window's colour mark. The window
// reads its controls and its workspace into a TNNProjectionView and calls
// DrawNNProjection; the drawing keeps no state.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "foundation/math/rect.h"
#include "platform/canvas.h"

namespace pendrel {

class TPerBarTable;
class TQoraDoubleList;
class TQoraIntegerList;
class TStockEventStruct;
class TTime_Set;

struct TNNProjectionOutput {
  const TStockEventStruct* Output = nullptr;
  // Ticked in the workspace's outputs list.
  bool Ticked = false;
  const TQoraDoubleList* NNLine = nullptr;
  const TQoraDoubleList* LinearLine = nullptr;
  const TQoraIntegerList* NNMarks = nullptr;
  const TQoraIntegerList* LinearMarks = nullptr;
};

struct TNNProjectionView {
  // Bar mode lays the indexes out evenly from First to Last (the viewed
  // axis positions less one); time mode places each by its moment between
  // the viewed moments and finds First and Last itself.
  bool BarMode = false;
  std::int32_t First = 0, Last = 0;
  double FirstMoment = 0, LastMoment = 0;
  const TQoraDoubleList* TimeAxis = nullptr;
  // The history (gap numbers, dates) and its table (the targets); either
  // may be missing.
  const TTime_Set* History = nullptr;
  TPerBarTable* Table = nullptr;
  std::vector<TNNProjectionOutput> Outputs;
  // The predictable-zone series.
  const TQoraDoubleList* Zones = nullptr;

  std::int32_t Lbc = 0;
  std::int32_t Highlight = 0;  // "Highlight" ... "bars"
  int LineWidth = 2;           // "Forecast Thick"
  int TargetWidth = 1;         // "Price"
  std::int32_t Steps = 0;      // training steps performed
  bool Training = false;       // the net trains now
  std::string ButtonCaption;   // the workspace's "Main Window"
  std::int32_t PriceScaleSide = 0;
  platform::TColor LineColor = platform::clBlack;
  bool ShowNN = true, ShowLinear = false, Marks = false, DateLabels = false;
  bool NextBarArrow = false, NextBarCaption = false, MarkPoints = false;
  bool PredictableZones = false, SeparatePanel = true, ShowTargets = false, Inverse = false;
  // The next-bar caption of the first output's NN line (bar k from 1,
  // value v, ending at x).
  std::function<void(platform::TCanvas&, const TRect&, int x, std::int32_t k, double v)>
      DrawNextBarCaption;
};

// Draws the view into `plot`; `axis` is the panel with the margins the
// value axis stands in (equal to `plot` over the prices). Returns the
// colour the service panel's lamp takes: lime when a line was taken up,
// red after an output without projection, none when neither happened.
std::optional<platform::TColor> DrawNNProjection(platform::TCanvas& canvas, const TRect& plot,
                                                 const TRect& axis, const TNNProjectionView& view);

}  // namespace pendrel
