#pragma once
// The ephemeris window's horizontal diagram: time runs to the right over
// the rows of the view, each object's value is folded onto the circle of
// the module and runs upwards, so that every crossing of two curves or of
// a curve and a natal line is an aspect of the module's family. The aspect
// events are drawn as marks, under which the price bars may lie; pointing
// at a mark lists its event. Plain functions over the computation, so a
// test, the picture export or a benchmark draws on any canvas.
#include <cstdint>
#include <string>
#include <vector>

#include "astrology/ephemeris/ephemeris_computation.h"
#include "astrology/ephemeris/ephemeris_layout.h"
#include "foundation/math/rect.h"

namespace pendrel {

namespace platform {
class TCanvas;
}
class TTime_Set;

struct THorizontalDiagramOptions {
  int ModuleItem = 0;        // the module box's item
  int PenWidth = 1;          // "Толщина"
  bool Natal = true;         // the natal lines and their labels
  bool Price = true;         // the price bars, when there is a history
  bool ShowAspects = false;  // "Показать аспекты": the events' glyphs
  // The main per-bar table's price history, or none. Its view ranges are
  // left as they were.
  TTime_Set* History = nullptr;
};

struct THorizontalDiagramResult {
  bool Drawn = false;
  THorizontalLayout Layout;
  int MarkRadius = 3;
  TValueRange Range;   // latitude-like coordinates
  int EdgeLabels = 0;  // seam labels along the top and bottom edges
};

// Draws into `r` when computed. On screen each event's mark position is
// stored in the event (-10,000,000 for one outside the view); off screen
// (a picture or a print) they are left alone.
void DrawHorizontalDiagram(platform::TCanvas& canvas, const TRect& r, TEphemerisComputation& e,
                           const THorizontalDiagramOptions& options, bool on_screen,
                           THorizontalDiagramResult& result);

// The moment of the view's pixel column x.
double HorizontalPointerMoment(const THorizontalLayout& layout, const TEphemerisComputation& e,
                               int x);
// The events whose mark lies within `radius` of (x, y) in both directions.
std::vector<std::size_t> EventsUnderPointer(const TEphemerisComputation& e, int x, int y,
                                            int radius);
// A line of the pointer's list: the event's text, two blanks and the date
// of its moment in the transit zone.
std::string EventListLine(const TEphemerisComputation& e, const TEphemAspInfo& event);

// The picture of the horizontal diagram under a header (the natal chart's
// name) in the main window's font: at size 11, at most a twentieth of the
// height, a size smaller while the header is wider than three quarters of
// the rectangle; the diagram below it.
void DrawHorizontalPicture(platform::TCanvas& canvas, const TRect& r, const std::string& header,
                           const std::string& font_name, TEphemerisComputation& e,
                           const THorizontalDiagramOptions& options);

}  // namespace pendrel
