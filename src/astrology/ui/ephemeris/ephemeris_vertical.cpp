/*
 * Draws the ephemeris with time running down the rows and values running across, and turns a
 * pointer height back into a moment and a text. DrawVerticalDiagram resets the result, paints the
 * highlight, scales and curves, and stores the layout and value range. DrawCursorBand reads these
 * to place the natal marks and the cursor line, so it must come second, with the same result and
 * computation. Curves are first folded into lists of segments and steps, which a per-thread memo
 * hands out again while rows and scales are unchanged. Rows are counted from 1 to RowCount().
 */
#include "astrology/ui/ephemeris/ephemeris_vertical.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/drawing/degree_axes.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/label_spreading.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"

namespace pendrel {

namespace {

using platform::TCanvas;

constexpr std::uint32_t kHighlight = 0xA9FFFF;
constexpr std::uint32_t kZeroLine = 0x808000;
constexpr std::uint32_t kCursorLine = 0x808000;
// The number of kept segments after which FoldVerticalCurves closes a step even when no label is
// due.
constexpr std::size_t kSegmentBlock = 4096;
// The unit character of the value scales (a masculine ordinal, drawn as a
// small raised circle).
const std::string kUnit(1, '\xBA');

// The glyph font at a size in points.
platform::TFontSpec GlyphFont(int points, std::uint32_t colour = platform::clBlack) {
  platform::TFontSpec font;
  font.name = platform::kGlyphFontName;
  font.size = points;
  font.color = colour;
  return font;
}

// The glyph font whose line is `pixels` high.
platform::TFontSpec GlyphFontOfHeight(int pixels, std::uint32_t colour = platform::clBlack) {
  // The 8 points are only a starting size: the cell height set next decides how large the glyphs
  // are.
  platform::TFontSpec font = GlyphFont(8, colour);
  font.SetCellHeight(pixels);
  return font;
}

bool Has(double v) {
  return !IsMissing(v);
}

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// The x of a value: the value range of the latitude-like coordinates, or
// the circle 0..360.
int ValueX(const TRect& plot, bool latitude_like, const TValueRange& range, double v) {
  // On the circle the value is folded first, so 370 lands where 10 does. The latitude-like branch
  // takes the value as it is and needs a range with Max above Min, which callers check before they
  // ask.
  return latitude_like ? ValueToPixel(plot.Left, plot.Right, range.Min, range.Max, v)
                       : ValueToPixel(plot.Left, plot.Right, 0, 360, FloatModPeriod(v, 360));
}

// Row 1 lies at the top of the plot and the last row at the bottom, so of 11 rows the sixth is
// halfway down. At least two rows are needed for the scale to have a length.
int RowY(const TRect& plot, std::int32_t rows, double i) {
  return ValueToPixel(plot.Top, plot.Bottom, 1, rows, i);
}

// Both ends count as inside. A missing cursor moment is ruled out before it is compared with the
// rows' times.
bool CursorInRange(const TEphemerisComputation& e) {
  return Has(e.CursorMoment) && e.CursorMoment >= e.RowsTMin && e.CursorMoment <= e.RowsTMax;
}

// What the curves of one drawing are worked out from besides the rows.
struct TVerticalScales {
  TRect Plot;
  std::int32_t Rows = 0;
  int Harmonic = 1;
  bool LatitudeLike = false;
  TValueRange Range;
  int PenWidth = 1;
  int BandTop = 0, BandBottom = 0;
  bool Labels = false;

  // The memo's key: every field above has to be compared here, and a new field that changes the
  // segments must be added, or old curves would be handed out for new scales. The range limits are
  // compared by their bytes, because a NaN limit is unequal to itself under == and would force a
  // new fold on each drawing.
  bool operator==(const TVerticalScales& o) const {
    return Plot == o.Plot && Rows == o.Rows && Harmonic == o.Harmonic &&
           LatitudeLike == o.LatitudeLike && PenWidth == o.PenWidth && BandTop == o.BandTop &&
           BandBottom == o.BandBottom && Labels == o.Labels &&
           std::memcmp(&Range.Min, &o.Range.Min, sizeof Range.Min) == 0 &&
           std::memcmp(&Range.Max, &o.Range.Max, sizeof Range.Max) == 0;
  }
};

// The curves' segments in drawing order, handed to the canvas in steps:
// each step draws the segments up to its end, leaves the pen at its last
// segment (which may be a thin one on a single pixel, not drawn) and may
// label that segment with its object's glyph.
struct TVerticalCurves {
  // SegmentsEnd is an index into Segments; a step starts where the one before it ended and may be
  // empty. Last is unset only while no segment has been met, so a step with Label set has a Last,
  // and Object is meaningful only then.
  struct TStep {
    std::size_t SegmentsEnd = 0;
    std::optional<TCanvas::TSegment> Last;
    bool Label = false;
    std::size_t Object = 0;
  };
  std::vector<TCanvas::TSegment> Segments;
  std::vector<TStep> Steps;
};

// The curves folded on the period, each segment between two rows, with a
// glyph on every few rows; a curve over the seam draws nothing there.
void FoldVerticalCurves(const TEphemerisComputation& e, const TVerticalScales& v,
                        TVerticalCurves& curves) {
  // The lists are cleared rather than replaced, so the memo's vectors keep their capacity from one
  // drawing to the next.
  curves.Segments.clear();
  curves.Steps.clear();
  const TRect& plot = v.Plot;
  const std::int32_t n = v.Rows;
  const int h = v.Harmonic;
  const double period = 360.0 / h;
  const bool latitude_like = v.LatitudeLike;
  const TValueRange& range = v.Range;
  // All latitude-like values being equal leaves the scale without width. The row loop is then
  // skipped, and the result is a single step with no segments and no Last.
  const bool flat = latitude_like && !(range.Max > range.Min);
  // A row's segments and labels stay within this many pixels of its ends.
  const int reach = 32 + v.PenWidth;
  // Worked out in 64 bits because an unbounded band passes the extreme int values, from which
  // subtracting or adding the reach would overflow an int.
  const std::int64_t reach_top = std::int64_t{v.BandTop} - reach;
  const std::int64_t reach_bottom = std::int64_t{v.BandBottom} + reach;
  const int spacing = VerticalLabelSpacing(n, plot.Bottom - plot.Top);
  // Objects are counted by the first row alone, and VerticalLabelAt gets this count for every row.
  int objects = 0;
  for (double value : e.RowValues[1]) objects += Has(value) ? 1 : 0;
  // Each row's values folded on the period and their pixels are worked
  // out once, and kept for the segments from it to the next row.
  struct TRowPoints {
    std::array<double, kEphemerisObjectCount> Folded{};
    std::array<int, kEphemerisObjectCount> X{};
  };
  // The objects with a value in some row, in object order: the others
  // have no segment anywhere.
  std::array<int, kEphemerisObjectCount> drawn{};
  // Only the first drawn_count entries of `drawn` are filled; the zeros behind them are not
  // objects.
  std::size_t drawn_count = 0;
  {
    std::array<bool, kEphemerisObjectCount> any{};
    for (std::int32_t i = 1; i <= n; ++i) {
      const TEphemerisRow& row = e.RowValues[static_cast<std::size_t>(i)];
      for (std::size_t j = 0; j < row.size(); ++j) any[j] = any[j] || Has(row[j]);
    }
    for (int j = 0; j < kEphemerisObjectCount; ++j)
      if (any[static_cast<std::size_t>(j)]) drawn[drawn_count++] = j;
  }
  // Missing values leave the old contents of their slots in place, since the two buffers are
  // reused by swapping. A slot may therefore be read only after the row's own value has been
  // tested with Has.
  const auto points_of = [&](std::int32_t i, TRowPoints& p) {
    const TEphemerisRow& row = e.RowValues[static_cast<std::size_t>(i)];
    for (std::size_t n_j = 0; n_j < drawn_count; ++n_j) {
      const auto j = static_cast<std::size_t>(drawn[n_j]);
      if (!Has(row[j])) continue;
      p.Folded[j] = FloatModPeriod(row[j], period);
      // The circle's fold is the period's on the first harmonic.
      p.X[j] = latitude_like || h != 1 ? ValueX(plot, latitude_like, range, row[j])
                                       : ValueToPixel(plot.Left, plot.Right, 0, 360, p.Folded[j]);
    }
  };
  std::array<platform::TColor, kEphemerisObjectCount> colours{};
  for (int j = 0; j < kEphemerisObjectCount; ++j)
    colours[static_cast<std::size_t>(j)] = EphemerisObjectColor(j);
  // The segments go to the canvas a block at a time, in drawing order: a
  // label drawn over the curves first has the segments before it drawn.
  // A thin segment between two rows on the same pixel sets no pixel (its
  // end is left out): it is not kept. The pen's colour and place after
  // each block are still those of its last segment, as Lines leaves them.
  const bool thin = v.PenWidth <= 1;
  // The last segment met, kept or not. It outlives the rows, so the closing step also knows where
  // the pen ends.
  std::optional<TCanvas::TSegment> last;
  std::size_t block_start = 0;
  const auto end_block = [&](bool label, std::size_t object) {
    curves.Steps.push_back({curves.Segments.size(), last, label, object});
    block_start = curves.Segments.size();
  };
  TRowPoints now_points, next_points;
  bool now_known = false;
  // Segment i joins row i to row i + 1, hence the stop at n - 1.
  for (std::int32_t i = 1; i <= n - 1 && !flat; ++i) {
    const TEphemerisRow& now = e.RowValues[static_cast<std::size_t>(i)];
    const TEphemerisRow& next = e.RowValues[static_cast<std::size_t>(i) + 1];
    const int y0 = RowY(plot, n, i), y1 = RowY(plot, n, i + 1);
    // A segment is skipped only when both its ends lie beyond the reach. With pen width 1 the
    // reach is 33, so for a band from 100 to 200 a segment from 60 to 66 is skipped and one from
    // 60 to 67 is folded.
    if (std::max(y0, y1) < reach_top || std::min(y0, y1) > reach_bottom) {
      // The buffer holds the points of some earlier row after a skip, so the next row in reach
      // must work out its own start instead of taking the swapped one.
      now_known = false;
      continue;
    }
    if (!now_known) points_of(i, now_points);
    points_of(i + 1, next_points);
    now_known = true;
    int k = 0;
    for (std::size_t n_j = 0; n_j < drawn_count; ++n_j) {
      const int j = drawn[n_j];
      const auto uj = static_cast<std::size_t>(j);
      // The missing test has to come before the folded values are compared, as the buffers may
      // hold another row's numbers there. On the first harmonic a move from 359 to 1 folds to a
      // difference of 358 though the object went only 2 degrees; such a jump would otherwise be
      // drawn across the whole plot.
      const double x = now[uj], y = next[uj];
      if (!Has(x) || !Has(y) ||
          std::fabs(now_points.Folded[uj] - next_points.Folded[uj]) >= kEphemerisSeamJump) {
        continue;
      }
      // Counts the segments of this row, thin ones that are not kept included, so that the choice
      // of labelled objects does not depend on how many rows share a pixel.
      ++k;
      last = {now_points.X[uj], y0, next_points.X[uj], y1, colours[uj]};
      // With 5000 rows on 500 pixels about ten rows share each pixel row, and a slow object's
      // segments mostly have no length. A wider pen would still leave a dot there, so its segments
      // are all kept.
      if (!thin || last->x1 != last->x2 || y0 != y1) curves.Segments.push_back(*last);
      // When a full block and a label fall on the same segment, two steps follow each other and
      // the second one is empty: the label still comes after its curve.
      if (curves.Segments.size() - block_start == kSegmentBlock) end_block(false, 0);
      if (v.Labels && VerticalLabelAt(i, objects, spacing, k)) end_block(true, uj);
    }
    // Row i + 1 becomes the start row of the next turn, so each row is folded once. The swap
    // leaves the older points in next_points, to be overwritten.
    std::swap(now_points, next_points);
  }
  // Closes the segments left since the last step; without it they would stay in the list but never
  // be drawn.
  end_block(false, 0);
}

// The folded curves of the last drawing and what they were worked out
// from: a drawing of the same rows on the same scales (the picture painted
// again, the highlight or the grids changed) hands the same segments on
// without folding every row again.
struct TVerticalCurvesMemo {
  // The rows and scales that Curves was folded from; they mean something only while Valid is true.
  TKeptColumns Rows;
  TVerticalScales Scales;
  bool Valid = false;
  TVerticalCurves Curves;

  // A band's few rows are folded on their own into `band`: the whole
  // picture's curves stay kept for its next drawing.
  const TVerticalCurves& Fold(const TEphemerisComputation& e, const TVerticalScales& v,
                              TVerticalCurves& band) {
    // Only a band with both limits at the int extremes counts as the whole picture. The returned
    // reference points either into `band` or into the memo, so it holds only until the next whole
    // fold and while `band` lives.
    if (v.BandTop != std::numeric_limits<int>::min() ||
        v.BandBottom != std::numeric_limits<int>::max()) {
      FoldVerticalCurves(e, v, band);
      return band;
    }
    if (Valid && v == Scales && Rows.Same(e.RowValues, 1, v.Rows)) return Curves;
    // Cleared before folding starts: if the fold or the copy of the rows throws, half-built curves
    // are not taken for finished ones next time.
    Valid = false;
    FoldVerticalCurves(e, v, Curves);
    Rows.Keep(e.RowValues, 1, v.Rows);
    Scales = v;
    Valid = true;
    return Curves;
  }
};

}  // namespace

void DrawVerticalDiagram(TCanvas& canvas, const TRect& client, const TEphemerisComputation& e,
                         const TVerticalDiagramOptions& options, TVerticalDiagramResult& result,
                         int band_top, int band_bottom) {
  // Done before the early returns, so a drawing that stops short leaves Drawn false and no natal
  // positions of an earlier one. The empty slot value marks the objects without a position for
  // DrawCursorBand.
  result = TVerticalDiagramResult{};
  result.NatalX.fill(kEmptyLabelSlot);
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
  // Two rows are the least that give a segment and a row scale; with fewer the client area is just
  // left white.
  const std::int32_t n = e.RowCount();
  if (!e.Computed || n < 2) return;
  const TVerticalLayout layout = VerticalLayout(client);
  result.Layout = layout;
  const TRect& plot = layout.Plot;
  if (plot.Right <= plot.Left || plot.Bottom <= plot.Top) return;
  result.Drawn = true;
  // A harmonic below 1 is taken as 1, which also keeps the period's division from meeting zero.
  const int h = std::max(e.Harmonic, 1);
  const double period = 360.0 / h;
  const bool latitude_like = EphemerisCoordinate(e.CoordinateIndex).LatitudeLike;

  // Painted before the scales and curves so that they lie on top of it. It starts at the cursor's
  // height and runs 45 pixels down, where DrawCursorBand puts the natal glyphs.
  if (options.Natal && CursorInRange(e)) {
    const int y = ValueToPixel(plot.Top, plot.Bottom, e.RowsTMin, e.RowsTMax, e.CursorMoment);
    canvas.brush = platform::TBrush{kHighlight, platform::BrushStyle::Solid};
    canvas.FillRect(plot.Left, y, plot.Right, y + 45);
  }

  canvas.pen = platform::TPen{};
  canvas.pen.color = platform::clSilver;
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.color = platform::clSilver;
  canvas.brush.style = platform::BrushStyle::Clear;
  DrawVerticalTimeScale(options.TimeRecord, canvas, layout.TimeStrip, e.RowsTMin, e.RowsTMax,
                        e.RowsZoneHours, "Arial", plot.Left,
                        options.HorizontalGrids ? plot.Right : plot.Left, platform::clSilver);

  // Filled only by the degree axis, that is for circular coordinates on the first harmonic. In the
  // other cases it stays empty, so DegreeTicks is 0 and the vertical grids below draw nothing.
  TQoraIntegerList ticks;
  canvas.pen = platform::TPen{};
  canvas.font = platform::TFontSpec{};
  canvas.brush.style = platform::BrushStyle::Clear;
  if (!latitude_like && h == 1) DrawDegreeAxis(canvas, layout.Header, "", 0, 360, &ticks, 0, 0);
  result.DegreeTicks = ticks.Count();

  const int pen_width = std::max(options.PenWidth, 1);
  // The range covers all rows even when only a band is drawn, so a band's curves line up with the
  // whole picture's. Circular coordinates leave it at its default.
  if (latitude_like) result.Range = RowValueRange(e.RowValues, 1, n);
  const TValueRange& range = result.Range;
  if (!latitude_like || range.Valid()) {
    const bool flat = latitude_like && !(range.Max > range.Min);
    const TVerticalScales scales{.Plot = plot,
                                 .Rows = n,
                                 .Harmonic = h,
                                 .LatitudeLike = latitude_like,
                                 .Range = range,
                                 .PenWidth = pen_width,
                                 .BandTop = band_top,
                                 .BandBottom = band_bottom,
                                 .Labels = options.Planets};
    // One memo per thread lets drawings on different threads run without a lock. It holds one set
    // of curves, so two diagrams drawn in turn on a thread displace each other's.
    thread_local TVerticalCurvesMemo memo;
    TVerticalCurves band;
    const TVerticalCurves& curves = memo.Fold(e, scales, band);
    canvas.pen = platform::TPen{EphemerisObjectColor(0), pen_width};
    const std::span<const TCanvas::TSegment> all(curves.Segments);
    std::size_t done = 0;
    // Each step draws from where the last one stopped; step ends of 4096, 4096 and 5000 give 4096,
    // 0 and 904 segments.
    for (const TVerticalCurves::TStep& step : curves.Steps) {
      canvas.Lines(all.subspan(done, step.SegmentsEnd - done));
      done = step.SegmentsEnd;
      // Puts the pen where the last segment ended even if that segment was too short to be kept,
      // so the canvas state is the same as if it had been drawn.
      if (step.Last) {
        canvas.pen.color = step.Last->color;
        canvas.MoveTo(step.Last->x2, step.Last->y2);
      }
      if (!step.Label) continue;
      const std::string& glyph = ObjectGlyphs()[step.Object];
      const std::uint32_t colour = step.Last->color;
      canvas.font = latitude_like
                        ? GlyphFont(8, colour)
                        : GlyphFont(9, ColorByValue(colour, platform::clBlack, 25, 100, 0));
      const int w = canvas.TextWidth(glyph);
      // The glyph is centred on the segment's start, at row i. Latitude-like glyphs hang below
      // that point, while those of the circle are centred on it vertically too. The font must be
      // set before the width and height are measured.
      canvas.TextOut(step.Last->x1 - w / 2,
                     latitude_like ? step.Last->y1 : step.Last->y1 - canvas.TextHeight(glyph) / 2,
                     glyph);
    }
    // The product is negative only when the limits have opposite signs: -3 to 5 gets a zero line,
    // 0 to 5 does not.
    if (latitude_like && range.Min * range.Max < 0 && !flat) {
      const int x0 = ValueX(plot, true, range, 0);
      canvas.pen = platform::TPen{kZeroLine, pen_width};
      canvas.MoveTo(x0, RowY(plot, n, 1));
      canvas.LineTo(x0, RowY(plot, n, n));
    }
  }

  canvas.pen = platform::TPen{};
  canvas.font = platform::TFontSpec{};
  canvas.brush.style = platform::BrushStyle::Clear;
  if (latitude_like && range.Valid() && range.Max > range.Min)
    DrawValueAxisVertical(canvas, layout.Header, kUnit, range.Min, range.Max, 0);
  else if (!latitude_like && h != 1)
    DrawValueAxisVertical(canvas, layout.Header, kUnit, 0, period, 0);

  if (options.VerticalGrids) {
    canvas.pen = platform::TPen{platform::clSilver, 1, platform::PenStyle::Dot};
    for (std::int32_t t = 1; t < ticks.Count(); ++t) {
      const int x = static_cast<int>(ticks.Get(t));
      canvas.MoveTo(x, plot.Bottom);
      canvas.LineTo(x, plot.Top);
    }
  }
  canvas.pen = platform::TPen{};
}

void DrawCursorBand(TCanvas& canvas, const TEphemerisComputation& e,
                    const TVerticalDiagramOptions& options, const std::string& cursor_text,
                    TVerticalDiagramResult& result) {
  // Relies on the result of a finished DrawVerticalDiagram; without one there is no layout to
  // place anything in.
  if (!result.Drawn || !e.Computed || !CursorInRange(e)) return;
  const std::int32_t n = e.RowCount();
  const TRect& plot = result.Layout.Plot;
  // Placed by time, while the curves are placed by row number. The two agree as long as the rows
  // are evenly spaced between RowsTMin and RowsTMax.
  const int y = ValueToPixel(plot.Top, plot.Bottom, e.RowsTMin, e.RowsTMax, e.CursorMoment);
  result.CursorY = y;
  const bool latitude_like = EphemerisCoordinate(e.CoordinateIndex).LatitudeLike;
  if (options.Natal) {
    const std::int32_t r = EphemerisCursorRow(e.CursorMoment, e.RowsTMin, e.RowsTMax, n);
    // The row must have a following one. Otherwise the function ends here, with CursorY set but
    // neither marks nor line drawn.
    if (r < 1 || r >= n) return;
    result.CursorRow = r;
    const TEphemerisRow natal = CursorBandNatalValues(e);
    const double period = 360.0 / std::max(e.Harmonic, 1);
    result.Hits = FindCursorHits(e.RowValues[static_cast<std::size_t>(r)], natal, e.NatalSet,
                                 period, latitude_like);
    // For each object, the x its label is moved to and the extra depth of that label below the
    // cursor, both written by SpreadLabels40.
    std::array<std::int32_t, 40> placed{}, marks{};
    for (int k = 0; k < kEphemerisObjectCount; ++k) {
      const auto uk = static_cast<std::size_t>(k);
      if (!e.NatalSet.Contains(k) || !Has(natal[uk])) continue;
      // A missing or flat range has no place for a value, so the slot stays empty and the loops
      // below pass over the object.
      if (latitude_like && !(result.Range.Valid() && result.Range.Max > result.Range.Min)) continue;
      result.NatalX[uk] = ValueX(plot, latitude_like, result.Range, natal[uk]);
    }
    canvas.pen = platform::TPen{platform::clRed, 1};
    canvas.brush = platform::TBrush{platform::clRed, platform::BrushStyle::Solid};
    for (int k = 0; k < kEphemerisObjectCount; ++k) {
      const auto uk = static_cast<std::size_t>(k);
      if (result.NatalX[uk] == kEmptyLabelSlot || !result.Hits.Hit[uk]) continue;
      canvas.Ellipse(result.NatalX[uk] - 3, y - 3, result.NatalX[uk] + 3, y + 3);
    }
    // Set here for measuring: the least distance between labels is 1.4 times the width of a T, so
    // a width of 10 gives 14. All natal positions must be known by now, since the labels are
    // spread together.
    canvas.font = GlyphFontOfHeight(17);
    const auto min_dist = static_cast<std::int32_t>(std::lround(1.4 * canvas.TextWidth("T")));
    SpreadLabels40(result.NatalX, placed, marks, min_dist, 12, 1);
    canvas.brush.style = platform::BrushStyle::Clear;
    for (int k = 0; k < kEphemerisObjectCount; ++k) {
      const auto uk = static_cast<std::size_t>(k);
      if (result.NatalX[uk] == kEmptyLabelSlot) continue;
      const std::uint32_t colour = result.Hits.Hit[uk] ? platform::clRed : platform::clBlack;
      canvas.pen = platform::TPen{colour, 1};
      canvas.MoveTo(result.NatalX[uk], y);
      // The leader runs from the true position on the cursor line to the moved label, ending two
      // pixels below the glyph's top.
      canvas.LineTo(placed[uk], y + 7 + marks[uk]);
      const std::string glyph = ObjectGlyphs()[uk].substr(0, 5);
      canvas.font = GlyphFontOfHeight(17, colour);
      canvas.TextOut(placed[uk] - canvas.TextWidth(glyph) / 2, y + 5 + marks[uk], glyph);
    }
  }
  // Drawn last, over the marks and leaders, and also when the natal values are switched off.
  canvas.pen = platform::TPen{kCursorLine, 1};
  canvas.MoveTo(plot.Left, y);
  canvas.LineTo(plot.Right, y);
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  canvas.font.size = 8;
  canvas.font.color = platform::clBlue;
  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.TextOut(1, y - canvas.TextHeight(cursor_text), cursor_text);
  canvas.pen = platform::TPen{};
}

void DrawVerticalLegend(TCanvas& canvas, const TRect& client, const TEphemerisComputation& e) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
  // At least one row is needed because the loop reads row 1.
  if (!e.Computed || e.RowCount() < 1) return;
  canvas.brush.style = platform::BrushStyle::Clear;
  int shown = 0;
  for (int j = 0; j < kEphemerisObjectCount; ++j) {
    const auto uj = static_cast<std::size_t>(j);
    if (!Has(e.RowValues[1][uj])) continue;
    canvas.font = GlyphFontOfHeight(15, EphemerisObjectColor(j));
    // Objects without a value in the first row leave no gap: the third one shown stands 45 pixels
    // from the left edge, whatever its number.
    canvas.TextOut(client.Left + 5 + 20 * shown, client.Top + 3, ObjectGlyphs()[uj]);
    ++shown;
  }
}

double VerticalPointerMoment(const TVerticalLayout& layout, const TEphemerisComputation& e, int y) {
  // The reverse of the cursor line's placing: the plot's top gives RowsTMin and its bottom
  // RowsTMax.
  return LinearInterpolate(e.RowsTMin, e.RowsTMax, layout.Plot.Top, layout.Plot.Bottom, y);
}

std::string VerticalReadout(const TEphemerisComputation& e, double t) {
  const std::int32_t n = e.RowCount();
  const std::int32_t r = EphemerisCursorRow(t, e.RowsTMin, e.RowsTMax, n);
  // Values are interpolated between rows r and r + 1, so the last row cannot serve as r; an empty
  // text is returned then.
  if (!e.Computed || r < 1 || r >= n) return {};
  const bool latitude_like = EphemerisCoordinate(e.CoordinateIndex).LatitudeLike;
  const double t0 = e.RowMoment(r), t1 = e.RowMoment(r + 1);
  std::string text;
  for (int j = 0; j < kEphemerisObjectCount; ++j) {
    const auto uj = static_cast<std::size_t>(j);
    if (!Has(e.RowValues[1][uj])) continue;
    // The choice of objects follows the first row of RowValues, as in the legend, but the numbers
    // shown come from RawValues.
    const double a = e.RawValues[static_cast<std::size_t>(r)][uj];
    const double b = e.RawValues[static_cast<std::size_t>(r) + 1][uj];
    if (!Has(a) || !Has(b)) continue;
    text += ObjectGlyphs()[uj];
    if (latitude_like) {
      // The sign becomes a letter: -1.5 is printed as 1.5 in degree notation with an S, and
      // exactly zero takes the S as well.
      const double v = LinearInterpolate(a, b, t0, t1, t);
      text +=
          WithoutBlanks(v > 0 ? " " + AngleToStr(1, v) + "N" : AngleToStr(1, std::fabs(v)) + "S");
    } else {
      // Angles need their own interpolation: a plain one between 359 and 1 would pass through 180
      // halfway.
      text += " " + WithoutBlanks(ZodiacPosToStr(
                        1, InterpolateAngleLinear(FloatModPeriod(a, 360), FloatModPeriod(b, 360),
                                                  t0, t1, t)));
    }
    text += "  ";
  }
  // The limit is in bytes, so the cut may fall inside an object's entry.
  if (text.size() > 200) text.resize(200);
  return text;
}

}  // namespace pendrel
