#pragma once
// The ephemeris window's vertical diagram: time runs down the plot and each
// transit object's value across it, one coloured curve per object, with a
// time scale on the left and a degree or value scale on top; the cursor
// band under the cursor's row hangs the natal points and marks those that a
// transit object conjoins there. The legend and the pointer's read-out.
// Plain functions over the computation, so a test or a benchmark draws on
// any canvas.
#include <array>
#include <cstdint>
#include <limits>
#include <string>

#include "astrology/ephemeris/ephemeris_computation.h"
#include "astrology/ephemeris/ephemeris_layout.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TTradeTime;

struct TVerticalDiagramOptions {
  int PenWidth = 1;             // "Модуль"
  bool Planets = true;          // glyph labels on the curves
  bool Natal = true;            // the cursor highlight, natal markers and hits
  bool VerticalGrids = true;    // dotted lines at the degree ticks
  bool HorizontalGrids = true;  // the time scale's lines across the plot
  // The price history's trading times for the time scale, when there is one.
  const TTradeTime* TimeRecord = nullptr;
};

// What a drawing laid out, for the cursor band and the pointer.
struct TVerticalDiagramResult {
  bool Drawn = false;  // false: only the white ground (nothing computed)
  TVerticalLayout Layout;
  TValueRange Range;           // latitude-like coordinates
  std::int32_t CursorRow = 0;  // 0: no band was drawn
  int CursorY = 0;
  TCursorHits Hits;  // of the band, with its conjunction text
  std::array<std::int32_t, kEphemerisObjectCount> NatalX{};  // markers; kEmptyLabelSlot none
  int DegreeTicks = 0;  // degree-scale ticks collected for the grids
};

// White ground; with a computation, the time scale, the degree or value
// scale, the curves and their labels, the zero line and the grids.
// A repaint of a band of pixel rows (`band_top` .. `band_bottom`, the
// canvas clipped to them) leaves out the curves' rows that cannot reach it.
void DrawVerticalDiagram(platform::TCanvas& canvas, const TRect& client,
                         const TEphemerisComputation& e, const TVerticalDiagramOptions& options,
                         TVerticalDiagramResult& result,
                         int band_top = std::numeric_limits<int>::min(),
                         int band_bottom = std::numeric_limits<int>::max());
// The pixel rows the cursor band at `y` can reach: its highlight, marks,
// labels and date text.
inline constexpr int kCursorBandAbove = 32, kCursorBandBelow = 64;
// After the curves: the natal markers at the cursor row, the hits and their
// text, the spread labels and the cursor line with its date text.
void DrawCursorBand(platform::TCanvas& canvas, const TEphemerisComputation& e,
                    const TVerticalDiagramOptions& options, const std::string& cursor_text,
                    TVerticalDiagramResult& result);
// The legend: each object with a value in the first row, its glyph in its
// colour, 20 pixels apart.
void DrawVerticalLegend(platform::TCanvas& canvas, const TRect& client,
                        const TEphemerisComputation& e);

// The moment under pixel row y of the plot.
double VerticalPointerMoment(const TVerticalLayout& layout, const TEphemerisComputation& e, int y);
// Each object with a value in the first row at moment t: its glyph and its
// position interpolated from the harmonic-1 values of the two rows around
// t, blanks removed; at most 200 characters. Empty outside rows 1..N - 1.
std::string VerticalReadout(const TEphemerisComputation& e, double t);

}  // namespace pendrel
