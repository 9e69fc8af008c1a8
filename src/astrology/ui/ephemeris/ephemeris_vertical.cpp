#include "astrology/ui/ephemeris/ephemeris_vertical.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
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
constexpr std::size_t kSegmentBlock = 4096;
// The unit character of the value scales (a masculine ordinal, drawn as a
// small raised circle).
const std::string kUnit(1, '\xBA');

platform::TFontSpec GlyphFont(int size, std::uint32_t colour = platform::clBlack) {
  platform::TFontSpec font;
  font.name = platform::kGlyphFontName;
  font.size = size;
  font.color = colour;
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
  return latitude_like ? ValueToPixel(plot.Left, plot.Right, range.Min, range.Max, v)
                       : ValueToPixel(plot.Left, plot.Right, 0, 360, FloatModPeriod(v, 360));
}

int RowY(const TRect& plot, std::int32_t rows, double i) {
  return ValueToPixel(plot.Top, plot.Bottom, 1, rows, i);
}

bool CursorInRange(const TEphemerisComputation& e) {
  return Has(e.CursorMoment) && e.CursorMoment >= e.RowsTMin && e.CursorMoment <= e.RowsTMax;
}

}  // namespace

void DrawVerticalDiagram(TCanvas& canvas, const TRect& client, const TEphemerisComputation& e,
                         const TVerticalDiagramOptions& options, TVerticalDiagramResult& result,
                         int band_top, int band_bottom) {
  result = TVerticalDiagramResult{};
  result.NatalX.fill(kEmptyLabelSlot);
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(client.Left, client.Top, client.Right, client.Bottom);
  const std::int32_t n = e.RowCount();
  if (!e.Computed || n < 2) return;
  const TVerticalLayout layout = VerticalLayout(client);
  result.Layout = layout;
  const TRect& plot = layout.Plot;
  if (plot.Right <= plot.Left || plot.Bottom <= plot.Top) return;
  result.Drawn = true;
  const int h = std::max(e.Harmonic, 1);
  const double period = 360.0 / h;
  const bool latitude_like = EphemerisCoordinate(e.CoordinateIndex).LatitudeLike;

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

  TQoraIntegerList ticks;
  canvas.pen = platform::TPen{};
  canvas.font = platform::TFontSpec{};
  canvas.brush.style = platform::BrushStyle::Clear;
  if (!latitude_like && h == 1) DrawDegreeAxis(canvas, layout.Header, "", 0, 360, &ticks, 0, 0);
  result.DegreeTicks = ticks.Count();

  const int pen_width = std::max(options.PenWidth, 1);
  // A row's segments and labels stay within this many pixels of its ends.
  const int reach = 32 + pen_width;
  const std::int64_t reach_top = std::int64_t{band_top} - reach;
  const std::int64_t reach_bottom = std::int64_t{band_bottom} + reach;
  const int spacing = VerticalLabelSpacing(n, plot.Bottom - plot.Top);
  int objects = 0;
  for (double v : e.RowValues[1]) objects += Has(v) ? 1 : 0;

  if (latitude_like) result.Range = RowValueRange(e.RowValues, 1, n);
  const TValueRange& range = result.Range;
  if (!latitude_like || range.Valid()) {
    const bool flat = latitude_like && !(range.Max > range.Min);
    // Each row's values folded on the period and their pixels are worked
    // out once, and kept for the segments from it to the next row.
    struct TRowPoints {
      std::array<double, kEphemerisObjectCount> Folded{};
      std::array<int, kEphemerisObjectCount> X{};
    };
    // The objects with a value in some row, in object order: the others
    // have no segment anywhere.
    std::array<int, kEphemerisObjectCount> drawn{};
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
    std::vector<TCanvas::TSegment> segments;
    segments.reserve(kSegmentBlock);
    // A thin segment between two rows on the same pixel sets no pixel (its
    // end is left out): it is not handed on. The pen's colour and place
    // after each block are still those of its last segment, as Lines
    // leaves them.
    const bool thin = pen_width <= 1;
    std::optional<TCanvas::TSegment> last;
    const auto draw_segments = [&] {
      canvas.Lines(segments);
      segments.clear();
      if (last) {
        canvas.pen.color = last->color;
        canvas.MoveTo(last->x2, last->y2);
      }
    };
    canvas.pen = platform::TPen{colours[0], pen_width};
    TRowPoints now_points, next_points;
    bool now_known = false;
    for (std::int32_t i = 1; i <= n - 1 && !flat; ++i) {
      const TEphemerisRow& now = e.RowValues[static_cast<std::size_t>(i)];
      const TEphemerisRow& next = e.RowValues[static_cast<std::size_t>(i) + 1];
      const int y0 = RowY(plot, n, i), y1 = RowY(plot, n, i + 1);
      if (std::max(y0, y1) < reach_top || std::min(y0, y1) > reach_bottom) {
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
        const double x = now[uj], y = next[uj];
        if (!Has(x) || !Has(y) ||
            std::fabs(now_points.Folded[uj] - next_points.Folded[uj]) >= kEphemerisSeamJump) {
          continue;
        }
        ++k;
        const std::uint32_t colour = colours[uj];
        const int x0 = now_points.X[uj];
        const int x1 = next_points.X[uj];
        last = {x0, y0, x1, y1, colour};
        if (!thin || x0 != x1 || y0 != y1) segments.push_back(*last);
        if (segments.size() == kSegmentBlock) draw_segments();
        if (!options.Planets || !VerticalLabelAt(i, objects, spacing, k)) continue;
        draw_segments();
        const std::string& glyph = ObjectGlyphs()[uj];
        canvas.font = latitude_like
                          ? GlyphFont(8, colour)
                          : GlyphFont(9, ColorByValue(colour, platform::clBlack, 25, 100, 0));
        const int w = canvas.TextWidth(glyph);
        canvas.TextOut(x0 - w / 2, latitude_like ? y0 : y0 - canvas.TextHeight(glyph) / 2, glyph);
      }
      std::swap(now_points, next_points);
    }
    draw_segments();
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
  if (!result.Drawn || !e.Computed || !CursorInRange(e)) return;
  const std::int32_t n = e.RowCount();
  const TRect& plot = result.Layout.Plot;
  const int y = ValueToPixel(plot.Top, plot.Bottom, e.RowsTMin, e.RowsTMax, e.CursorMoment);
  result.CursorY = y;
  const bool latitude_like = EphemerisCoordinate(e.CoordinateIndex).LatitudeLike;
  if (options.Natal) {
    const std::int32_t r = EphemerisCursorRow(e.CursorMoment, e.RowsTMin, e.RowsTMax, n);
    if (r < 1 || r >= n) return;
    result.CursorRow = r;
    const TEphemerisRow natal = CursorBandNatalValues(e);
    const double period = 360.0 / std::max(e.Harmonic, 1);
    result.Hits = FindCursorHits(e.RowValues[static_cast<std::size_t>(r)], natal, e.NatalSet,
                                 period, latitude_like);
    std::array<std::int32_t, 40> placed{}, marks{};
    for (int k = 0; k < kEphemerisObjectCount; ++k) {
      const auto uk = static_cast<std::size_t>(k);
      if (!e.NatalSet.Contains(k) || !Has(natal[uk])) continue;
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
    canvas.font = GlyphFont(-17);
    const auto min_dist = static_cast<std::int32_t>(std::lround(1.4 * canvas.TextWidth("T")));
    SpreadLabels40(result.NatalX, placed, marks, min_dist, 12, 1);
    canvas.brush.style = platform::BrushStyle::Clear;
    for (int k = 0; k < kEphemerisObjectCount; ++k) {
      const auto uk = static_cast<std::size_t>(k);
      if (result.NatalX[uk] == kEmptyLabelSlot) continue;
      const std::uint32_t colour = result.Hits.Hit[uk] ? platform::clRed : platform::clBlack;
      canvas.pen = platform::TPen{colour, 1};
      canvas.MoveTo(result.NatalX[uk], y);
      canvas.LineTo(placed[uk], y + 7 + marks[uk]);
      const std::string glyph = ObjectGlyphs()[uk].substr(0, 5);
      canvas.font = GlyphFont(-17, colour);
      canvas.TextOut(placed[uk] - canvas.TextWidth(glyph) / 2, y + 5 + marks[uk], glyph);
    }
  }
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
  if (!e.Computed || e.RowCount() < 1) return;
  canvas.brush.style = platform::BrushStyle::Clear;
  int shown = 0;
  for (int j = 0; j < kEphemerisObjectCount; ++j) {
    const auto uj = static_cast<std::size_t>(j);
    if (!Has(e.RowValues[1][uj])) continue;
    canvas.font = GlyphFont(-15, EphemerisObjectColor(j));
    canvas.TextOut(client.Left + 5 + 20 * shown, client.Top + 3, ObjectGlyphs()[uj]);
    ++shown;
  }
}

double VerticalPointerMoment(const TVerticalLayout& layout, const TEphemerisComputation& e, int y) {
  return LinearInterpolate(e.RowsTMin, e.RowsTMax, layout.Plot.Top, layout.Plot.Bottom, y);
}

std::string VerticalReadout(const TEphemerisComputation& e, double t) {
  const std::int32_t n = e.RowCount();
  const std::int32_t r = EphemerisCursorRow(t, e.RowsTMin, e.RowsTMax, n);
  if (!e.Computed || r < 1 || r >= n) return {};
  const bool latitude_like = EphemerisCoordinate(e.CoordinateIndex).LatitudeLike;
  const double t0 = e.RowMoment(r), t1 = e.RowMoment(r + 1);
  std::string text;
  for (int j = 0; j < kEphemerisObjectCount; ++j) {
    const auto uj = static_cast<std::size_t>(j);
    if (!Has(e.RowValues[1][uj])) continue;
    const double a = e.RawValues[static_cast<std::size_t>(r)][uj];
    const double b = e.RawValues[static_cast<std::size_t>(r) + 1][uj];
    if (!Has(a) || !Has(b)) continue;
    text += ObjectGlyphs()[uj];
    if (latitude_like) {
      const double v = LinearInterpolate(a, b, t0, t1, t);
      text +=
          WithoutBlanks(v > 0 ? " " + AngleToStr(1, v) + "N" : AngleToStr(1, std::fabs(v)) + "S");
    } else {
      text += " " + WithoutBlanks(ZodiacPosToStr(
                        1, InterpolateAngleLinear(FloatModPeriod(a, 360), FloatModPeriod(b, 360),
                                                  t0, t1, t)));
    }
    text += "  ";
  }
  if (text.size() > 200) text.resize(200);
  return text;
}

}  // namespace pendrel
