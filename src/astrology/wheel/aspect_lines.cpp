/*
 * Draws aspects as chords of the circle of radius R_Aspect, from a table of finder records or from
 * a technique's item list. Both drawing functions filter by kind, decide for each end which
 * chart's longitude to read, and drop pairs with an invalid aspect or a missing longitude. What
 * remains goes through LongitudeToWheel and ScreenAngle into one shared line routine, which also
 * places the glyph. The state must already hold its canvas and fitted geometry, since without them
 * nothing is drawn. The technique list is written to as well: drawn items receive the pixels of
 * their line.
 */
#include "astrology/wheel/aspect_lines.h"

#include <algorithm>
#include <string>

#include "astrology/settings/astro_options.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/glyph_bitmaps.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"

namespace pendrel {
namespace {

// Which chart each object of a pair is taken from.
struct TPairCharts {
  bool FirstFromP2 = false;
  bool SecondFromP2 = false;
  // Stays false for kinds the switches do not list, and the loops then skip the pair.
  bool Drawn = false;
};

// These kinds need no matching tag or selected object; the kind filter alone admits them.
bool IsChartPairKind(int kind) {
  return kind == kEventNatal || kind == kEventChart1To2 || kind == kEventChart2;
}

// The aspect finder's records: kind 11 holds the second chart's object
// first.
TPairCharts TablePair(int kind) {
  switch (kind) {
    case kEventNatal:
      return {false, false, true};
    case kEventChart1To2:
    case kEventScanToNatal:
      return {true, false, true};
    case kEventChart2:
    case kEventScanToScan:
      return {true, true, true};
    default:
      return {};
  }
}

// A technique's items: mode 0 as found, other modes from the other chart.
TPairCharts ScanPair(int kind, std::uint8_t mode) {
  // Any mode but 0 flips both ends: kind 11 reads p1 then p2 in mode 0, and p2 then p1 in modes 1
  // and 2. In mode 0 that is the opposite order to TablePair, so the two functions are not
  // interchangeable.
  const bool swapped = mode != 0;
  switch (kind) {
    case kEventNatal:
      return {swapped, swapped, true};
    case kEventChart1To2:
      return {swapped, !swapped, true};
    case kEventChart2:
      return {!swapped, !swapped, true};
    case kEventScanToNatal:
      return {!swapped, swapped, true};
    case kEventScanToScan:
      return {!swapped, !swapped, true};
    default:
      return {};
  }
}

// The glyph text of an aspect; aspect 1 has none (the text of code 0).
const std::string kNoGlyph(1, '\0');
// The one-character string is not empty, and DrawAspectLine compares against it to leave the glyph
// out. The aspect must have passed ValidAspect, because the index is not checked here.
const std::string& AspectText(int aspect) {
  return aspect == 1 ? kNoGlyph : AspectGlyphs()[static_cast<std::size_t>(aspect)];
}

// Solid for the aspects 1..5, dashed after.
std::uint8_t AspectPenStyle(int aspect) {
  return static_cast<std::uint8_t>(aspect <= 5 ? platform::PenStyle::Solid
                                               : platform::PenStyle::Dash);
}

// Number 0 is refused as well, so entry 0 of the style table is never used for a line.
bool ValidAspect(int aspect) {
  return aspect >= 1 && aspect < static_cast<int>(AspectGlyphStyles().size());
}

struct TLineEnds {
  TPoint A, B;
};

// One line between two screen angles on the circle of design radius r,
// with the aspect's glyph at its middle when the design asks for it.
TLineEnds DrawAspectLine(TWheelState& state, const TWheelGeometry& g, const TWheelLayout& layout,
                         std::int32_t r, std::int32_t width, std::uint32_t color, double angle_a,
                         double angle_b, const std::string& text, std::uint8_t pen_style) {
  const TLineEnds ends{g.Point(r, angle_a), g.Point(r, angle_b)};
  SetPenStyle(state, pen_style, width, color);
  DrawLine(state, ends.A.X, ends.A.Y, ends.B.X, ends.B.Y);
  if (layout.Point_Asp == 1 && text != kNoGlyph) {
    platform::TCanvas& canvas = *state.Canvas;
    // Height and colour stay as the canvas has them.
    canvas.font.name = platform::kGlyphFontName;
    // Centres the text on the line's midpoint: ends at 100 and 300 with a text 20 wide give 200 -
    // 10 = 190. The font name is set first because the measured size depends on it.
    const int x = (ends.A.X + ends.B.X) / 2 - canvas.TextWidth(text) / 2;
    const int y = (ends.A.Y + ends.B.Y) / 2 - canvas.TextHeight(text) / 2;
    GlyphTextOutColored(canvas, x, y, text);
  }
  return ends;
}

// Black upright text, before any line.
void PrepareFont(TWheelState& state) {
  platform::TFontSpec& font = state.Canvas->font;
  font.color = platform::clBlack;
  font.bold = font.italic = font.underline = font.strikeout = false;
}

// A number at or past the end of the chart's objects yields kMissing, so the callers' missing test
// drops the pair instead of reading beyond the array.
double Longitude(std::span<const double, kChartObjectCount> p, int object) {
  return object < kChartObjectCount ? p[static_cast<std::size_t>(object)] : kMissing;
}

// Saturates rather than wraps: 40000 becomes 32767, where a plain cast would give -25536.
std::int16_t To16(std::int32_t v) {
  return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, INT16_MIN, INT16_MAX));
}

}  // namespace

int ScanAspectSecondObject(const TAspElement& item) {
  return item.Kind == kEventScanToNatal || item.Kind == kEventScanToScan ? item.Object2 : 0;
}

void DrawAspectLines(TWheelState& state, std::span<const double, kChartObjectCount> p1,
                     std::span<const double, kChartObjectCount> p2, const TAspectList* table,
                     const TWheelCentre& centre, const TWheelLayout& layout, double rotation,
                     const TByteSet& tags, const TByteSet& kinds) {
  const TWheelGeometry g(state, centre, layout, rotation);
  if (!table || !state.Canvas || !g.Valid()) return;
  PrepareFont(state);
  const int count = std::min<int>(table->Count, kMaxAspectRecords);
  for (int i = 0; i < count; ++i) {
    const TAspectRecord& record = table->Records[static_cast<std::size_t>(i)];
    if (!kinds[record.Kind] || !(tags[record.Technique] || IsChartPairKind(record.Kind))) continue;
    const TPairCharts pair = TablePair(record.Kind);
    if (!pair.Drawn || !ValidAspect(record.Aspect)) continue;
    const double a = Longitude(pair.FirstFromP2 ? p2 : p1, record.First);
    const double b = Longitude(pair.SecondFromP2 ? p2 : p1, record.Second);
    if (IsMissing(a) || IsMissing(b)) continue;
    DrawAspectLine(state, g, layout, layout.R_Aspect, 1, AspectGlyphStyles()[record.Aspect].color,
                   g.ScreenAngle(LongitudeToWheel(state, a)),
                   g.ScreenAngle(LongitudeToWheel(state, b)), AspectText(record.Aspect),
                   AspectPenStyle(record.Aspect));
    // A dashed aspect would otherwise leave its style on the pen for later drawing on this canvas.
    state.Canvas->pen.style = platform::PenStyle::Solid;
  }
}

void DrawScanAspectLines(TWheelState& state, std::span<const double, kChartObjectCount> p1,
                         std::span<const double, kChartObjectCount> p2, TAsp_List* list,
                         const TWheelCentre& centre, const TWheelLayout& layout, double rotation,
                         std::int32_t selected_object, const TByteSet& kinds, std::uint8_t mode) {
  const TWheelGeometry g(state, centre, layout, rotation);
  if (!list || !state.Canvas || !g.Valid()) return;
  PrepareFont(state);
  const TZodiacOptions& options = ZodiacOptions();
  for (int i = 0; i < list->Count(); ++i) {
    TAspElement& item = list->Items(i);
    // With selected object 5, an item of kind 1 or 2 passes only if its Object2 is 5, while kinds
    // 10 to 12 ignore the selection.
    if (!kinds[item.Kind] ||
        !(ScanAspectSecondObject(item) == selected_object || IsChartPairKind(item.Kind)))
      continue;
    const TPairCharts pair = ScanPair(item.Kind, mode);
    if (!pair.Drawn || (mode == 2 && item.Kind != kEventScanToScan) || !ValidAspect(item.Aspect))
      continue;
    const double a = Longitude(pair.FirstFromP2 ? p2 : p1, item.Object1);
    const double b = Longitude(pair.SecondFromP2 ? p2 : p1, item.Object2);
    // Motion -1 and 1 take the configured widths and any other value gives 1, so a setting of 0
    // hides separating or applying aspects without touching the rest.
    const std::int32_t width = item.Motion == -1  ? options.Aspects_Separate_Width
                               : item.Motion == 1 ? options.Aspects_Apply_Width
                                                  : 1;
    if (IsMissing(a) || IsMissing(b) || width == 0) continue;
    const TLineEnds ends = DrawAspectLine(
        state, g, layout, layout.R_Aspect, width, AspectGlyphStyles()[item.Aspect].color,
        g.ScreenAngle(LongitudeToWheel(state, a)), g.ScreenAngle(LongitudeToWheel(state, b)),
        AspectText(item.Aspect), AspectPenStyle(item.Aspect));
    state.Canvas->pen.style = platform::PenStyle::Solid;
    // Items skipped above never get here and keep whatever these fields held before.
    item.LineX1 = To16(ends.A.X);
    item.LineY1 = To16(ends.A.Y);
    item.LineX2 = To16(ends.B.X);
    item.LineY2 = To16(ends.B.Y);
  }
}

}  // namespace pendrel
