#pragma once
// Hands the price chart's field and time-scale drawing to the layers that
// reach it through ChartDrawing() (price/chart/chart_drawing_hooks.h).
// RegisterChartDrawing does it at start.

namespace pendrel {

// Fills ChartDrawing() with this library's routines: a field slot as a line
// with no time limit, the time scale of the history's shown zone and the
// time marks of an axis slice.
void RegisterChartDrawing();

}  // namespace pendrel
