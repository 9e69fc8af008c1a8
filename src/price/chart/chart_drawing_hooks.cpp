/*
 * Keeps one table, built empty on the first call, that registrars and callers share by reference.
 */
#include "price/chart/chart_drawing_hooks.h"

namespace pendrel {

TChartDrawingHooks& ChartDrawing() {
  static TChartDrawingHooks hooks;
  return hooks;
}

}  // namespace pendrel
