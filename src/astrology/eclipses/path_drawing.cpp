/*
 * Hands a computed path's stored coverage columns to the world map's cell painter, through a
 * lookup that reads any cell outside the stored columns as 0, a value the painter leaves undrawn.
 */
#include "astrology/eclipses/path_drawing.h"

namespace pendrel {

void DrawCells(platform::TCanvas& canvas, const TRect& p, int grid_selector, int min_coverage,
               const TGeoRect& g, const TEclipsePath& path) {
  if (grid_selector != 0 && grid_selector != 1) return;
  const auto& grid = grid_selector == 0 ? path.MaxGrid : path.CentralGrid;
  const auto cell = [&grid](int k, int j) {
    if (k < 0 || static_cast<std::size_t>(k) >= grid.size()) return 0;
    const auto& column = grid[static_cast<std::size_t>(k)];
    return static_cast<std::size_t>(j) < column.size() && j >= 0
               ? static_cast<int>(column[static_cast<std::size_t>(j)])
               : 0;
  };
  DrawCoverageGrid(canvas, p, path.LonCells, path.LatCells, cell, min_coverage, g);
}

}  // namespace pendrel
