#pragma once
// The painting of an eclipse path's coverage over the world map.
#include "astrology/eclipses/eclipse_path.h"
#include "astrology/eclipses/world_map.h"
#include "foundation/math/rect.h"

namespace pendrel::platform {
class TCanvas;
}

namespace pendrel {

// A path's grid over the map on `p` showing `g` (DrawCoverageGrid):
// `grid_selector` 0 its largest coverage, 1 its coverage at the event
// moment, any other nothing; `min_coverage` a per cent.
void DrawCells(platform::TCanvas& canvas, const TRect& p, int grid_selector, int min_coverage,
               const TGeoRect& g, const TEclipsePath& path);

}  // namespace pendrel
