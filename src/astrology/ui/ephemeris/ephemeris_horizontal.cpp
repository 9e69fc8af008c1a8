#include "astrology/ui/ephemeris/ephemeris_horizontal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <vector>

#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/ui/time_scale_drawing.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/label_spreading.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "platform/canvas_marks.h"
#include "platform/glyph_font.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/price_chart.h"

namespace pendrel {

namespace {

using platform::TCanvas;

constexpr std::uint32_t kZeroLine = 0x808000;
// No time limit for the price bars: every bar of the span is drawn.
constexpr double kNoTimeLimit = 10000;
constexpr std::size_t kEdgeLabelSlots = 40;
constexpr std::size_t kSegmentBlock = 4096;

bool Has(double v) {
  return !IsMissing(v);
}

// A group of labels to spread along one direction: the slot's position,
// object and anchor.
struct TLabelGroup {
  std::array<std::int32_t, 40> Positions{};
  std::array<int, 40> Objects{};
  std::size_t Count = 0;
  TLabelGroup() { Positions.fill(kEmptyLabelSlot); }
  bool Add(std::int32_t position, int object) {
    if (Count >= kEdgeLabelSlots) return false;
    Positions[Count] = position;
    Objects[Count] = object;
    ++Count;
    return true;
  }
  bool Full() const { return Count >= kEdgeLabelSlots; }
  std::array<std::int32_t, 40> Spread(std::int32_t min_dist) const {
    std::array<std::int32_t, 40> placed{}, marks{};
    SpreadLabels40(Positions, placed, marks, min_dist, 0, 0);
    return placed;
  }
};

platform::TFontSpec GlyphFontOf(const platform::TFontSpec& like, std::uint32_t colour) {
  platform::TFontSpec font = like;
  font.name = platform::kGlyphFontName;
  font.color = colour;
  return font;
}

// The rows' scales of one drawing.
struct TScales {
  TRect Plot;
  TEphemerisZoom View;
  double Module = 360;
  bool LatitudeLike = false;
  TValueRange Range;

  int X(double row) const {
    return ValueToPixel(Plot.Left, Plot.Right, View.First, View.Last, row);
  }
  int Y(double v) const {
    return LatitudeLike ? ValueToPixel(Plot.Bottom, Plot.Top, Range.Min, Range.Max, v)
                        : ValueToPixel(Plot.Bottom, Plot.Top, 0, Module, FloatModPeriod(v, Module));
  }
};

// The labels of one drawing, gathered by the curves and the natal lines and
// spread along the strips: where curves leave and come back over the top
// and bottom edges, where each starts, and the natal lines' levels.
struct THorizontalLabels {
  TLabelGroup Top, Bottom, Starts, Natal;
  std::array<int, 40> StartY{};
};

// The curves' segments in drawing order, with the labels they gather and
// the last segment, as worked out from one drawing's rows and scales.
struct THorizontalCurves {
  std::vector<TCanvas::TSegment> Segments;
  std::optional<TCanvas::TSegment> Last;
  THorizontalLabels Labels;
};

// The curves of the objects folded on the module, each segment between two
// rows; a curve over the seam leaves its edge labels instead.
void FoldHorizontalCurves(const TEphemerisComputation& e, const TScales& s, int pen_width,
                          THorizontalCurves& curves) {
  curves.Segments.clear();
  curves.Last.reset();
  curves.Labels = THorizontalLabels{};
  THorizontalLabels& labels = curves.Labels;
  TLabelGroup &top = labels.Top, &bottom = labels.Bottom, &starts = labels.Starts;
  std::array<int, 40>& start_y = labels.StartY;
  // Each row's pixels and folded values are worked out once, and kept for
  // the segments from it to the next row.
  struct TRowPoints {
    int X = 0;
    std::array<int, kEphemerisObjectCount> Y{};
    std::array<double, kEphemerisObjectCount> Folded{};
  };
  // The objects with a value in some row of the view, in object order:
  // the others have no segment anywhere.
  std::array<int, kEphemerisObjectCount> drawn{};
  std::size_t drawn_count = 0;
  {
    std::array<bool, kEphemerisObjectCount> any{};
    for (std::int32_t i = s.View.First; i <= s.View.Last; ++i) {
      const TEphemerisRow& row = e.DiagramValues[static_cast<std::size_t>(i)];
      for (std::size_t j = 0; j < row.size(); ++j) any[j] = any[j] || Has(row[j]);
    }
    for (int j = 0; j < kEphemerisObjectCount; ++j)
      if (any[static_cast<std::size_t>(j)]) drawn[drawn_count++] = j;
  }
  const auto points_of = [&](std::int32_t i, TRowPoints& p) {
    const TEphemerisRow& row = e.DiagramValues[static_cast<std::size_t>(i)];
    p.X = s.X(i);
    for (std::size_t n_j = 0; n_j < drawn_count; ++n_j) {
      const auto j = static_cast<std::size_t>(drawn[n_j]);
      if (!Has(row[j])) continue;
      p.Folded[j] = FloatModPeriod(row[j], s.Module);
      p.Y[j] = s.LatitudeLike ? s.Y(row[j])
                              : ValueToPixel(s.Plot.Bottom, s.Plot.Top, 0, s.Module, p.Folded[j]);
    }
  };
  std::array<platform::TColor, kEphemerisObjectCount> colours{};
  for (int j = 0; j < kEphemerisObjectCount; ++j)
    colours[static_cast<std::size_t>(j)] = EphemerisObjectColor(j);
  // A thin segment between two rows on the same pixel sets no pixel (its
  // end is left out): it is not kept. The pen's colour and place after the
  // curves are still those of the last segment, as Lines leaves them.
  const bool thin = pen_width <= 1;
  std::optional<TCanvas::TSegment>& last = curves.Last;
  TRowPoints now_points, next_points;
  if (s.View.First <= s.View.Last - 1) points_of(s.View.First, now_points);
  for (std::int32_t i = s.View.First; i <= s.View.Last - 1; ++i) {
    const TEphemerisRow& now = e.DiagramValues[static_cast<std::size_t>(i)];
    const TEphemerisRow& next = e.DiagramValues[static_cast<std::size_t>(i) + 1];
    points_of(i + 1, next_points);
    for (std::size_t n_j = 0; n_j < drawn_count; ++n_j) {
      const int j = drawn[n_j];
      const auto uj = static_cast<std::size_t>(j);
      const double a = now[uj], b = next[uj];
      if (!Has(a) || !Has(b)) continue;
      const double ma = now_points.Folded[uj], mb = next_points.Folded[uj];
      if (std::fabs(ma - mb) < kEphemerisSeamJump) {
        last = {now_points.X, now_points.Y[uj], next_points.X, next_points.Y[uj], colours[uj]};
        if (thin && last->x1 == last->x2 && last->y1 == last->y2) continue;
        curves.Segments.push_back(*last);
        continue;
      }
      if (s.LatitudeLike) continue;
      // Rising over the top it leaves at the top edge and comes back at
      // the bottom one; falling the other way round.
      const bool rising = ma > mb;
      (rising ? top : bottom).Add(now_points.X, j);
      (rising ? bottom : top).Add(next_points.X, j);
    }
    std::swap(now_points, next_points);
  }
  const std::size_t start_row = s.LatitudeLike ? 1 : static_cast<std::size_t>(s.View.First);
  for (int j = 0; j < kEphemerisObjectCount; ++j) {
    const double v = e.DiagramValues[start_row][static_cast<std::size_t>(j)];
    if (!Has(v)) continue;
    if (starts.Full()) break;
    start_y[starts.Count] = s.Y(v);
    starts.Add(s.Y(v), j);
  }
}

// The folded curves of the last drawing and what they were worked out
// from: a drawing of the same rows on the same scales (the picture painted
// again, or only the marks, the price bars or the natal lines changed)
// hands the same segments on without folding every row again.
struct TFoldedCurvesMemo {
  TKeptRows Rows, StartRow;
  TScales Scales;
  int PenWidth = 0;
  bool Valid = false;
  THorizontalCurves Curves;

  static bool SameScales(const TScales& a, const TScales& b) {
    return a.Plot == b.Plot && a.View == b.View && a.LatitudeLike == b.LatitudeLike &&
           std::memcmp(&a.Module, &b.Module, sizeof a.Module) == 0 &&
           std::memcmp(&a.Range.Min, &b.Range.Min, sizeof a.Range.Min) == 0 &&
           std::memcmp(&a.Range.Max, &b.Range.Max, sizeof a.Range.Max) == 0;
  }
  const THorizontalCurves& Fold(const TEphemerisComputation& e, const TScales& s, int pen_width) {
    const std::int32_t start_row = s.LatitudeLike ? 1 : s.View.First;
    if (Valid && pen_width == PenWidth && SameScales(s, Scales) &&
        Rows.Same(e.DiagramValues, s.View.First, s.View.Last) &&
        StartRow.Same(e.DiagramValues, start_row, start_row))
      return Curves;
    Valid = false;
    FoldHorizontalCurves(e, s, pen_width, Curves);
    Rows.Keep(e.DiagramValues, s.View.First, s.View.Last);
    StartRow.Keep(e.DiagramValues, start_row, start_row);
    Scales = s;
    PenWidth = pen_width;
    Valid = true;
    return Curves;
  }
};

// The curves handed to the canvas a block at a time, in drawing order; the
// pen is left in the last segment's colour at its end.
void DrawHorizontalCurves(TCanvas& canvas, const TEphemerisComputation& e, const TScales& s,
                          int pen_width, THorizontalLabels& labels) {
  thread_local TFoldedCurvesMemo memo;
  const THorizontalCurves& curves = memo.Fold(e, s, pen_width);
  canvas.pen = platform::TPen{EphemerisObjectColor(0), pen_width};
  const std::span<const TCanvas::TSegment> all(curves.Segments);
  std::size_t done = 0;
  for (; all.size() - done >= kSegmentBlock; done += kSegmentBlock)
    canvas.Lines(all.subspan(done, kSegmentBlock));
  canvas.Lines(all.subspan(done));
  if (curves.Last) {
    canvas.pen.color = curves.Last->color;
    canvas.MoveTo(curves.Last->x2, curves.Last->y2);
  }
  labels = curves.Labels;
}

// The natal lines, then the glyphs of the natal, edge and start labels.
void DrawHorizontalLabels(TCanvas& canvas, TEphemerisComputation& e, const TScales& s,
                          const THorizontalLayout& layout, const THorizontalDiagramOptions& options,
                          bool curves, const platform::TFontSpec& glyph_font,
                          THorizontalLabels& labels, THorizontalDiagramResult& result) {
  TLabelGroup &top = labels.Top, &bottom = labels.Bottom, &starts = labels.Starts,
              &natal_labels = labels.Natal;
  const std::array<int, 40>& start_y = labels.StartY;
  std::array<int, 40> natal_y{};
  if (options.Natal && curves) {
    TEphemerisRow a, b;
    e.NatalReferences(a, b);
    for (int k = 0; k < kEphemerisObjectCount; ++k) {
      const double v = a[static_cast<std::size_t>(k)];
      if (!Has(v)) continue;
      const int y = s.Y(v);
      if (y < s.Plot.Top || y > s.Plot.Bottom) continue;
      canvas.pen = platform::TPen{EphemerisObjectColor(k), 1, platform::PenStyle::DashDot};
      canvas.MoveTo(s.Plot.Left, y);
      canvas.LineTo(s.Plot.Right, y);
      if (natal_labels.Full()) continue;
      natal_y[natal_labels.Count] = y;
      natal_labels.Add(y, k);
    }
  }

  canvas.font = glyph_font;
  const std::int32_t min_dist = std::max(canvas.TextHeight("T"), 1);
  const auto glyph_at = [&](int object, int x, int y_centre, bool centred_x) {
    const std::string& glyph = ObjectGlyphs()[static_cast<std::size_t>(object)];
    canvas.font = GlyphFontOf(glyph_font, EphemerisObjectColor(object));
    const int w = canvas.TextWidth(glyph), h = canvas.TextHeight(glyph);
    canvas.TextOut(centred_x ? x - w / 2 : x, y_centre - h / 2, glyph);
  };
  canvas.brush.style = platform::BrushStyle::Clear;
  if (options.Natal) {
    const auto placed = natal_labels.Spread(min_dist);
    const int x = layout.RightStrip.Left + (layout.RightStrip.Right - layout.RightStrip.Left) / 7;
    for (std::size_t i = 0; i < natal_labels.Count; ++i) {
      canvas.pen = platform::TPen{EphemerisObjectColor(natal_labels.Objects[i]), 1};
      canvas.MoveTo(layout.RightStrip.Left, natal_y[i]);
      canvas.LineTo(x, placed[i]);
      glyph_at(natal_labels.Objects[i], x, placed[i], false);
    }
    if (!top.Full() && !bottom.Full()) {
      const auto top_x = top.Spread(min_dist), bottom_x = bottom.Spread(min_dist);
      canvas.font = glyph_font;
      const int half = canvas.TextHeight("T") / 2;
      for (std::size_t i = 0; i < top.Count; ++i)
        glyph_at(top.Objects[i], top_x[i], s.Plot.Top + half, true);
      for (std::size_t i = 0; i < bottom.Count; ++i)
        glyph_at(bottom.Objects[i], bottom_x[i], s.Plot.Bottom - half, true);
      result.EdgeLabels = static_cast<int>(top.Count + bottom.Count);
    }
  }
  {
    const auto placed = starts.Spread(min_dist);
    for (std::size_t i = 0; i < starts.Count; ++i) {
      const std::string& glyph = ObjectGlyphs()[static_cast<std::size_t>(starts.Objects[i])];
      canvas.font = glyph_font;
      const int x = layout.LeftStrip.Right - canvas.TextWidth(glyph) * 7 / 5;
      canvas.pen = platform::TPen{EphemerisObjectColor(starts.Objects[i]), 1};
      canvas.MoveTo(x + canvas.TextWidth(glyph), placed[i]);
      canvas.LineTo(s.Plot.Left, start_y[i]);
      glyph_at(starts.Objects[i], x, placed[i], false);
    }
  }
}

// The marks' pixels of the last drawing, event by event, with the moment
// and value each was worked out from: a drawing on the same scales places
// an event unchanged without the divisions again.
struct TMarkPlacesMemo {
  struct TPlace {
    double RowTime, Value;
    int X, Y;
    bool Known = false;
  };
  TScales Scales;
  std::vector<TPlace> Places;

  void Place(const TScales& s, const std::vector<TEphemAspInfo>& events) {
    if (!TFoldedCurvesMemo::SameScales(s, Scales)) {
      Places.clear();
      Scales = s;
    }
    Places.resize(events.size());
  }
  // The mark's pixel of event i, in the view.
  std::pair<int, int> At(const TScales& s, std::size_t i, const TEphemAspInfo& event) {
    TPlace& p = Places[i];
    if (!p.Known || std::memcmp(&p.RowTime, &event.RowTime, sizeof p.RowTime) != 0 ||
        std::memcmp(&p.Value, &event.Value, sizeof p.Value) != 0) {
      p.RowTime = event.RowTime;
      p.Value = event.Value;
      p.X = ValueToPixel(s.Plot.Left, s.Plot.Right, s.View.First, s.View.Last, event.RowTime);
      p.Y = s.Y(event.Value);
      p.Known = true;
    }
    return {p.X, p.Y};
  }
};

// The events' marks, with their aspects' glyphs when asked; on screen each
// event keeps where its mark is. The marks go to the canvas a block at a
// time, in order, each block ended where a glyph is drawn over its last.
void DrawEventMarks(TCanvas& canvas, TEphemerisComputation& e, const TScales& s,
                    const THorizontalDiagramOptions& options, bool on_screen, std::int32_t n,
                    const platform::TFontSpec& glyph_font, THorizontalDiagramResult& result) {
  const int radius =
      EphemerisMarkRadius(options.ShowAspects, e.AspectList.size(), s.View.First, s.View.Last, n);
  result.MarkRadius = radius;
  thread_local TMarkPlacesMemo places;
  places.Place(s, e.AspectList);
  thread_local std::vector<platform::TEllipseMark> marks;
  marks.clear();
  const auto flush = [&] {
    canvas.pen = platform::TPen{platform::clRed, 1};
    canvas.brush.style = platform::BrushStyle::Solid;
    platform::DrawEllipses(canvas, marks);
    marks.clear();
  };
  canvas.pen = platform::TPen{platform::clRed, 1};
  for (std::size_t i = 0; i < e.AspectList.size(); ++i) {
    TEphemAspInfo& event = e.AspectList[i];
    if (event.RowTime < s.View.First || event.RowTime > s.View.Last) {
      if (on_screen) event.MarkX = event.MarkY = kEphemerisNoMark;
      continue;
    }
    const auto [x, y] = places.At(s, i, event);
    if (on_screen) {
      event.MarkX = x;
      event.MarkY = y;
    }
    marks.push_back({x - radius, y - radius, x + radius + 1, y + radius + 1,
                     event.Kind == 0 ? platform::clYellow : platform::clBlue});
    if (marks.size() >= kSegmentBlock) flush();
    if (event.Aspect == kEphemerisNoAspect || !options.ShowAspects ||
        event.Aspect >= AspectGlyphs().size())
      continue;
    flush();
    const std::string& glyph = AspectGlyphs()[event.Aspect];
    canvas.font = GlyphFontOf(glyph_font, AspectGlyphStyles()[event.Aspect].color);
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(x, y - canvas.TextHeight(glyph), glyph);
  }
  flush();
  canvas.pen = platform::TPen{};
  canvas.brush = platform::TBrush{};
}

}  // namespace

void DrawHorizontalDiagram(TCanvas& canvas, const TRect& r, TEphemerisComputation& e,
                           const THorizontalDiagramOptions& options, bool on_screen,
                           THorizontalDiagramResult& result) {
  result = THorizontalDiagramResult{};
  const std::int32_t n = e.RowCount();
  if (!e.Computed || n < 2) return;
  const THorizontalLayout layout = HorizontalLayout(r);
  result.Layout = layout;
  TScales s;
  s.Plot = layout.Plot;
  s.View = {std::clamp(e.ZoomFirst, 1, n), std::clamp(e.ZoomLast, 1, n)};
  if (s.View.Last <= s.View.First) s.View = {1, n};
  s.Module = EphemerisModule(options.ModuleItem);
  s.LatitudeLike = EphemerisCoordinate(e.CoordinateIndex).LatitudeLike;
  if (s.Plot.Right <= s.Plot.Left || s.Plot.Bottom <= s.Plot.Top) return;
  result.Drawn = true;
  const double t1 = e.RowMoment(s.View.First), t2 = e.RowMoment(s.View.Last);

  canvas.brush.style = platform::BrushStyle::Clear;
  canvas.pen = platform::TPen{};
  canvas.font = platform::TFontSpec{};
  canvas.font.name = "Arial";
  const TTradeTime* record = options.History != nullptr ? &options.History->TradeTime : nullptr;
  DrawTimeScaleLabels(record, canvas, layout.TimeStrip, {}, false, nullptr, "Arial",
                      e.RowsZoneHours, t1, t2);

  canvas.pen = platform::TPen{};
  canvas.MoveTo(layout.RightStrip.Left, layout.RightStrip.Top);
  canvas.LineTo(layout.RightStrip.Left, layout.RightStrip.Bottom);
  platform::TFontSpec glyph_font;
  glyph_font.name = platform::kGlyphFontName;
  glyph_font.size = 11;
  canvas.font = glyph_font;
  const int strip_height = layout.RightStrip.Bottom - layout.RightStrip.Top;
  if (18 * canvas.TextHeight("T") > strip_height) glyph_font.SetCellHeight(strip_height / 18);
  canvas.font = glyph_font;

  if (options.History != nullptr && options.Price && options.History->BarCount() > 0) {
    TTime_Set& history = *options.History;
    // The span's ranges are the diagram's own: the main chart keeps its view.
    const auto view_min = history.ViewMin;
    const auto view_max = history.ViewMax;
    ComputeFieldRangesInTime(history, false, t1, t2, kNoTimeLimit);
    DrawChartByTime(history, canvas, s.Plot, Program().StockColor, 0, t1, t2, 0, kNoTimeLimit);
    history.ViewMin = view_min;
    history.ViewMax = view_max;
  }

  const int pen_width = std::max(options.PenWidth, 1);
  if (s.LatitudeLike) s.Range = RowValueRange(e.DiagramValues, s.View.First, s.View.Last);
  result.Range = s.Range;
  const bool curves = !s.LatitudeLike || (s.Range.Valid() && s.Range.Max > s.Range.Min);

  THorizontalLabels labels;
  if (curves) DrawHorizontalCurves(canvas, e, s, pen_width, labels);

  canvas.pen = platform::TPen{};
  if (s.LatitudeLike && curves && s.Range.Min * s.Range.Max < 0) {
    canvas.pen = platform::TPen{kZeroLine, 1};
    const int y0 = s.Y(0);
    canvas.MoveTo(s.Plot.Left, y0);
    canvas.LineTo(s.Plot.Right, y0);
  }

  canvas.pen = platform::TPen{};
  platform::TFontSpec axis_font;
  axis_font.name = "Arial";
  canvas.font = axis_font;
  if (s.LatitudeLike) {
    if (curves) DrawValueAxis(canvas, layout.LeftStrip, 0, s.Range.Min, s.Range.Max, "\xB0");
  } else {
    DrawValueAxis(canvas, layout.LeftStrip, 0, 0, s.Module, "\xB0");
  }

  DrawHorizontalLabels(canvas, e, s, layout, options, curves, glyph_font, labels, result);

  DrawEventMarks(canvas, e, s, options, on_screen, n, glyph_font, result);
}

double HorizontalPointerMoment(const THorizontalLayout& layout, const TEphemerisComputation& e,
                               int x) {
  const std::int32_t n = e.RowCount();
  const std::int32_t first = std::clamp(e.ZoomFirst, 1, std::max(n, 1));
  const std::int32_t last = std::clamp(e.ZoomLast, 1, std::max(n, 1));
  return LinearInterpolate(e.RowMoment(first), e.RowMoment(last), layout.Plot.Left,
                           layout.Plot.Right, x);
}

std::vector<std::size_t> EventsUnderPointer(const TEphemerisComputation& e, int x, int y,
                                            int radius) {
  std::vector<std::size_t> found;
  for (std::size_t i = 0; i < e.AspectList.size(); ++i) {
    const TEphemAspInfo& event = e.AspectList[i];
    if (event.MarkX == kEphemerisNoMark) continue;
    if (std::abs(x - event.MarkX) <= radius && std::abs(y - event.MarkY) <= radius)
      found.push_back(i);
  }
  return found;
}

std::string EventListLine(const TEphemerisComputation& e, const TEphemAspInfo& event) {
  std::string date;
  DateTimeText(e.RowsDateStyle, date,
               e.RowMoment(event.RowTime) + e.RowsZoneHours * DayInCenturies / 24);
  return AspectInfoText(event, e.TransitPartner, e.NatalPartner) + "  " + date;
}

void DrawHorizontalPicture(TCanvas& canvas, const TRect& r, const std::string& header,
                           const std::string& font_name, TEphemerisComputation& e,
                           const THorizontalDiagramOptions& options) {
  canvas.brush = platform::TBrush{platform::clWhite, platform::BrushStyle::Solid};
  canvas.FillRect(r.Left, r.Top, r.Right, r.Bottom);
  TRect rest = r;
  const int width = r.Right - r.Left, height = r.Bottom - r.Top;
  if (!header.empty()) {
    canvas.font = platform::TFontSpec{};
    canvas.font.name = font_name;
    canvas.font.size = 11;
    if (canvas.TextHeight(header) > height / 20) canvas.font.SetCellHeight(height / 20);
    // One size at a time while the header is wider than three quarters.
    while (canvas.TextWidth(header) > width * 3 / 4) {
      const int size = canvas.font.size;
      if (size == 1 || size == -1) break;
      canvas.font.size = size > 0 ? size - 1 : size + 1;
    }
    canvas.brush.style = platform::BrushStyle::Clear;
    canvas.TextOut(r.Left + (width - canvas.TextWidth(header)) / 20, r.Top, header);
    rest.Top += canvas.TextHeight(header);
  }
  THorizontalDiagramResult result;
  DrawHorizontalDiagram(canvas, rest, e, options, false, result);
}

}  // namespace pendrel
