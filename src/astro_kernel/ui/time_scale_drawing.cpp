/*
 * Draws time axes, horizontal and vertical, and a plain whole-number axis. DrawTimeScale picks the
 * zone offset, cuts the scale in two where the offset changes, and leaves the drawing of a part to
 * DrawTimeScaleLabels. That function walks the pixel columns, asks TimeScaleTickLabel what belongs
 * at the local moment there, and draws ticks, labels and grid lines. The label kinds gathered on
 * the walk then decide which part of the date is missing and goes into the header. Moments stay in
 * UT centuries until the offset is added just before a tick is asked for.
 */
#include "astro_kernel/ui/time_scale_drawing.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPoint>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

#include "astro_kernel/time/time_scale_ticks.h"
#include "astro_kernel/time/time_zone_history.h"
#include "foundation/drawing/label_fit.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"

namespace pendrel {

const std::array<std::string_view, 12> EngMonthAbbrev{
    "Jan.", "Febr.", "Mar.", "Apr.", "May", "Jun.", "Jul.", "Aug.", "Sep.", "Oct.", "Nov.", "Dec."};

namespace {

using platform::PenMode;
using platform::PenStyle;
using platform::RGBColor;
using platform::TCanvas;

// Spans of this many days or more are drawn with a single offset; a zone change is looked for only
// in shorter ones.
constexpr double kSplitSpanDays = 270;

int Round(double v) {
  return static_cast<int>(std::lround(v));
}

PenStyle GridPenStyle(std::int32_t style) {
  switch (style) {
    case 1:
      return PenStyle::Dash;
    case 2:
      return PenStyle::Dot;
    case 3:
      return PenStyle::DashDot;
    case 4:
      return PenStyle::DashDotDot;
    default:
      return PenStyle::Solid;
  }
}

// 96 stands in when the painter has no device or the device reports no resolution.
int PixelsPerInch(TCanvas& canvas) {
  const QPaintDevice* device = canvas.Painter().device();
  return device != nullptr && device->logicalDpiX() > 0 ? device->logicalDpiX() : 96;
}

void Line(TCanvas& canvas, int x1, int y1, int x2, int y2) {
  canvas.MoveTo(x1, y1);
  canvas.LineTo(x2, y2);
}

// The kinds found among the tick labels decide how much of the left edge's date is written: "010"
// or "110" gives "1998", "100" gives "Nov. 1998", no kind at all gives "1 Nov. 1998", and any
// other set gives no header.
std::string HeaderText(const TLabelKinds& kinds, int year, int month, int day) {
  // Adding 11 instead of taking 1 away keeps the index in range for month 0 as well: 1 gives 0, 12
  // gives 11, 0 gives 11.
  const std::string month_text(EngMonthAbbrev[static_cast<std::size_t>((month + 11) % 12)]);
  if (kinds == TLabelKinds("010") || kinds == TLabelKinds("110")) return std::to_string(year);
  if (kinds == TLabelKinds("100")) return month_text + " " + std::to_string(year);
  if (kinds.none()) {
    return std::to_string(day) + " " + month_text + " " + std::to_string(year);
  }
  return {};
}

// The split marker at column s: an arrow head on the axis, a line down the
// scale and, on a tall scale, a clock sign.
void DrawZoneChangeMarker(TCanvas& canvas, const TRect& rect, int s) {
  canvas.pen.width = 1;
  canvas.pen.color = platform::clRed;
  canvas.brush.color = RGBColor(255, 255, 0);
  canvas.brush.style = platform::BrushStyle::Solid;
  const std::array<QPoint, 4> head{QPoint(s, rect.Top), QPoint(s + 4, rect.Top + 13),
                                   QPoint(s, rect.Top + 9), QPoint(s - 4, rect.Top + 13)};
  canvas.Polygon(head);
  canvas.pen.color = platform::clBlack;
  Line(canvas, s, rect.Bottom, s, rect.Top);
  // The clock is a square of 16 pixels centred 16 above the bottom, and a scale of 55 pixels or
  // less goes without it.
  if (rect.Bottom - rect.Top <= 55) return;
  canvas.brush.color = RGBColor(237, 255, 255);
  const int y0 = rect.Bottom - 16;
  canvas.Rectangle(s - 8, y0 - 8, s + 8, y0 + 8);
  Line(canvas, s, y0, s + 3, y0 - 5);
  Line(canvas, s, y0, s + 5, y0);
}

}  // namespace

void DrawTimeScaleLabels(const TTradeTime* record, TCanvas& canvas, const TRect& rect,
                         const TPixelMoment& pixel_moment, bool header, const TRect* grid,
                         const std::string& font_name, double offset, double t1, double t2) {
  const int left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
  // Also guards the divisions by the width further down.
  if (right <= left) return;
  const bool by_callback = static_cast<bool>(pixel_moment);
  canvas.font.bold = canvas.font.italic = canvas.font.underline = canvas.font.strikeout = false;
  canvas.pen.color = platform::clBlack;
  canvas.pen.width = 1;

  // The tick style is chosen by the time that about 3 pixels cover at 96 dots per inch, or 2.1
  // with a callback. A span of 100 days over 1000 pixels gives 0.3 day, and 0.6 day at 192 dots
  // per inch, so ticks keep their distance on paper.
  const double unit = (by_callback ? 0.7 : 1.0) * 3 * PixelsPerInch(canvas) / 96;
  const std::uint8_t style = ChooseTickStyle((t2 - t1) * unit / (right - left));
  // The unit for tick lengths, letter sizes and text distances. The height is divided as an
  // integer first: 50 pixels give 5 * 0.85 = 4.25, so 4.
  const int tick = Round(0.85 * ((bottom - top) / 10));

  // Copies of the caller's font and brush, put back after the loop; the header then starts from
  // them.
  const platform::TFontSpec previous_font = canvas.font;
  const platform::TBrush previous_brush = canvas.brush;
  platform::TFontSpec normal_font = previous_font;
  normal_font.name = "Arial";
  normal_font.angle = Program().AxisLabelAngle;
  normal_font.width = Round(tick);
  normal_font.weight = 10;
  normal_font.bold = false;
  normal_font.SetCellHeight(Round(2 * tick));
  normal_font.color = RGBColor(82, 81, 82);
  platform::TFontSpec major_font = normal_font;
  major_font.width = Round(1.05 * tick);
  major_font.weight = 800;
  major_font.bold = true;
  major_font.SetCellHeight(Round(2.1 * tick));
  major_font.color = RGBColor(140, 0, 0);
  canvas.font = normal_font;
  canvas.brush.style = platform::BrushStyle::Clear;

  Line(canvas, left, top, right, top);

  // Hours as centuries, added to a UT moment to get the local one.
  const double shift = offset * DayInCenturies / 24;
  int edge_year = 0, edge_month = 0, edge_day = 0;
  double edge_hours = 0, packed = 0;
  CenturiesToDate(t1 + shift, edge_year, edge_month, edge_day, edge_hours, packed);
  TLabelKinds kinds;
  // Far to the right of any column, so that the first label passes the distance test.
  int last_label_x = 1 << 30;
  std::vector<TCorners> labels;  // the cells of the labels written
  // Measured in the normal font, so it has to come after that font is set.
  const int letter_width = by_callback ? canvas.TextWidth("a") : 0;
  const double angle = Program().AxisLabelAngle / 10.0 * std::numbers::pi / 180;
  const int half_major = Round(2.1 * tick) / 2;
  // Closed time is marked only in these tick styles, and only on a scale without a callback.
  const std::uint8_t closed_marks[] = {4, 5, 6, 51};
  const bool marks_closed =
      !by_callback &&
      std::find(std::begin(closed_marks), std::end(closed_marks), style) != std::end(closed_marks);

  // Right to left, so that of two crowded labels the right one is met first and kept. `kinds` is
  // carried from column to column.
  for (int x = right; x >= left; --x) {
    double t = 0, pixel_time = 0;
    if (by_callback) {
      t = pixel_moment(x) + shift;
      // The shift cancels out here. At the left edge this asks for the moment at left - 1, so the
      // callback must answer one column outside the rectangle.
      pixel_time = t - (pixel_moment(x - 1) + shift);
    } else {
      // The product comes first and is a double, so the integer width does not cut the result; x
      // == right gives exactly the end of the span plus the shift, up to rounding.
      t = t1 + (t2 - t1) * (x - left) / (right - left) + shift;
      pixel_time = (t2 - t1) / (right - left);
    }
    TTickAnswer answer = TimeScaleTickLabel(record, style, kinds, pixel_time, t);
    if (answer.Label.size() > 20) answer.Label.resize(20);
    if (by_callback && !answer.Label.empty()) {
      // Slots do not space time evenly: of two labels closer than a letter
      // the right one stays.
      if (answer.Label.find("1899") != std::string::npos || last_label_x - x < letter_width) {
        // A cleared label loses its tick as well, because the loop leaves at the empty test below.
        // "*" ticks can be cleared for being too close but do not move last_label_x, while "**"
        // ticks do.
        answer.Label.clear();
      } else if (answer.Label != "*") {
        last_label_x = x;
      }
    }
    // Done before the empty test, so that closed columns without a label or tick are marked too.
    if (marks_closed && answer.Closed) {
      const platform::TPen pen = canvas.pen;
      canvas.pen.color = Program().TimeScaleWeekendColor;
      canvas.pen.mode = PenMode::Mask;
      Line(canvas, x, top + 1, x, top + 1 + std::max(tick / 3, 7));
      canvas.pen = pen;
    }
    if (answer.Label.empty()) continue;
    if (answer.Label == "*") {
      // The three tick lengths are 2/3, 4/3 and 12/7 of the unit, multiplied before the integer
      // division: a unit of 7 gives 4, 9 and 12 pixels.
      Line(canvas, x, top, x, top + 2 * tick / 3);
      continue;
    }
    if (answer.Label == "**") {
      Line(canvas, x, top, x, top + 4 * tick / 3);
      continue;
    }
    canvas.pen.color = platform::clRed;
    Line(canvas, x, top, x, top + 12 * tick / 7);
    canvas.pen.color = platform::clBlack;
    // Set before the width is measured, since the bold font of level 1 is wider.
    canvas.font = answer.Level == 1 ? major_font : normal_font;
    const int w = canvas.TextWidth(answer.Label);
    // The text ends at its tick and rises to the right; one that would
    // start left of the scale is left out rather than shown cut.
    const int text_x =
        x - half_major - Round(w * std::cos(angle)) + Round(half_major * std::cos(angle));
    // The text starts lower by the height it climbs. At angle 0 it starts at x - w, level with top
    // + 2 * tick; at 90 degrees it starts half a letter left of the tick and w further down.
    const int text_y = top + 2 * tick + Round(w * std::sin(angle));
    const TRect box = TextBox(canvas, text_x, text_y, answer.Label);
    // Only labels really written are remembered, so the header need not avoid the ones left out.
    // Their tick and grid line are drawn all the same.
    if (box.Left >= left && box.Right <= right + 1) {
      labels.push_back(TextCorners(canvas, text_x, text_y, answer.Label));
      canvas.TextOut(text_x, text_y, answer.Label);
    }
    canvas.font = normal_font;
    // The grid follows level 1 labels only. The pen is put back afterwards, or the next ticks
    // would take the grid's colour and dashes.
    if (answer.Level == 1 && grid != nullptr) {
      const platform::TPen pen = canvas.pen;
      canvas.pen.color = Program().DrawTimeGridColor;
      canvas.pen.style = GridPenStyle(Program().DrawTimeGridStyle);
      Line(canvas, x, grid->Bottom, x, grid->Top);
      canvas.pen = pen;
    }
  }
  canvas.font = previous_font;
  canvas.brush = previous_brush;

  // Has to follow the loop, because `kinds` is complete only then.
  const std::string text = HeaderText(kinds, edge_year, edge_month, edge_day);
  if (!header || text.empty()) return;
  canvas.font.name = font_name;
  canvas.font.SetCellHeight(3 * tick);
  const platform::TColor colour = canvas.font.color;
  canvas.font.color = RGBColor(0, 0, 255);
  canvas.brush.style = platform::BrushStyle::Clear;
  // In the middle, or the nearest place along the bottom where it covers
  // no label, in a smaller size when its own leaves no such place; over the
  // middle where none has one.
  const auto place = [&]() -> std::optional<TPoint> {
    // Measured anew at each call, so a second call after the font has shrunk works with the
    // smaller size.
    const int w = canvas.TextWidth(text), h = canvas.TextHeight(text);
    const int y = bottom - h;
    const auto free_at = [&](int x) {
      const TCorners box = TextCorners(canvas, x, y, text, true);
      return std::none_of(labels.begin(), labels.end(),
                          [&](const TCorners& l) { return CornersOverlap(box, l); });
    };
    const int middle = (left + right - w) / 2;
    // At least 4, so that the search below moves on even with a tiny font.
    const int step = std::max(4, h / 2);
    // Tries the middle, then places ever further right and left until both sides run out. With a
    // scale from 0 to 400, a text 100 wide and 20 high, x goes 150, 160, 140, 170, 130 and on to
    // 300 and 0. A text wider than the scale gets no try at all.
    for (int d = 0; middle - d >= left || middle + d + w <= right; d += step) {
      if (middle + d + w <= right && free_at(middle + d)) return TPoint{middle + d, y};
      if (middle - d >= left && free_at(middle - d)) return TPoint{middle - d, y};
    }
    return std::nullopt;
  };
  std::optional<TPoint> at = place();
  if (!at) {
    canvas.font.SetCellHeight(2 * tick);
    at = place();
  }
  // No free place in either size, so the full size comes back and the text covers labels.
  if (!at) {
    canvas.font.SetCellHeight(3 * tick);
    at = TPoint{(left + right - canvas.TextWidth(text)) / 2, bottom - canvas.TextHeight(text)};
  }
  canvas.TextOut(at->X, at->Y, text);
  canvas.brush = previous_brush;
  canvas.font.color = colour;
}

void DrawTimeScale(const TTradeTime* record, TCanvas& canvas, const TRect& rect,
                   const TPixelMoment& pixel_moment, const TRect* grid,
                   const std::string& font_name, const T_TZ& zone, double default_offset, double t1,
                   double t2) {
  // A span under the limit may be split at a zone change; whether it is depends on the offsets
  // found below.
  const bool short_span = t2 - t1 < kSplitSpanDays * DayInCenturies;
  auto split = [&](int s, double change, double left_offset, double right_offset) {
    // Only the wider part carries the header; with equal parts it is the right one.
    const bool left_wider = s - rect.Left > rect.Right - s;
    DrawTimeScaleLabels(record, canvas, TRect{rect.Left, rect.Top, s, rect.Bottom}, pixel_moment,
                        left_wider, grid, font_name, left_offset, t1, change);
    DrawTimeScaleLabels(record, canvas, TRect{s, rect.Top, rect.Right, rect.Bottom}, pixel_moment,
                        !left_wider, grid, font_name, right_offset, change, t2);
    // Drawn last so that the marker lies over both parts.
    DrawZoneChangeMarker(canvas, rect, s);
  };
  auto whole = [&](double offset) {
    DrawTimeScaleLabels(record, canvas, rect, pixel_moment, true, grid, font_name, offset, t1, t2);
  };
  if (pixel_moment) {
    const double o1 = zone.OffsetAtUT(t1, default_offset);
    if (short_span) {
      // A callback need not space time evenly, so the change is looked for between neighbouring
      // columns instead of being computed. The first one found splits the scale; the moment at
      // rect.Right is read as well.
      for (int s = rect.Left; s < rect.Right; ++s) {
        const double here = zone.OffsetAtUT(pixel_moment(s), default_offset);
        const double next = zone.OffsetAtUT(pixel_moment(s + 1), default_offset);
        if (here != next) {
          split(s, pixel_moment(s), here, next);
          return;
        }
      }
    }
    whole(o1);
    return;
  }
  if (!short_span) {
    // A long scale without a callback takes the given default, not the zone's history; with a
    // callback the offset at t1 is used instead.
    whole(default_offset);
    return;
  }
  const double o1 = zone.OffsetAtUT(t1, default_offset);
  const double o2 = zone.OffsetAtUT(t2, default_offset);
  // Equal offsets at both ends count as no change, and the scale stays whole.
  if (o1 == o2) {
    whole(o1);
    return;
  }
  const double change = zone.ChangeBetween(t1, t2);
  // ChangeBetween looks strictly inside the span. A period starting exactly at t2 makes the
  // offsets differ but is not found, and the scale is drawn whole with the default offset.
  if (IsMissing(change)) {
    whole(default_offset);
    return;
  }
  split(ValueToPixel(rect.Left, rect.Right, t1, t2, change), change, o1, o2);
}

void DrawVerticalTimeScale(const TTradeTime* record, TCanvas& canvas, const TRect& rect,
                           double top_moment, double bottom_moment, double offset,
                           const std::string& font_name, int grid_x1, int grid_x2,
                           std::uint32_t grid_colour) {
  const int left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
  if (bottom <= top || right <= left) return;
  canvas.pen.width = 1;
  const double pixel_time = (bottom_moment - top_moment) / (bottom - top);
  // The style is chosen by the time two pixels cover.
  const std::uint8_t style = ChooseTickStyle(pixel_time * 2);
  const int tick = (right - left) / 10;

  canvas.font.name = font_name;
  int height = static_cast<int>(2.5 * tick);
  // Shrinks the font by 1.2 until the sample text takes less than 95% of the width: a scale 50
  // wide starts at 12, then tries 10 and 8. The stop at 2 ends the loop when nothing fits.
  for (;;) {
    canvas.font.SetCellHeight(height);
    if (canvas.TextWidth("1996 21") < 0.95 * (right - left) || height <= 2) break;
    height = static_cast<int>(height / 1.2);
  }
  // A wide scale would otherwise get oversized letters.
  if (canvas.FontPoints() > 14) canvas.font.size = 14;

  Line(canvas, right, top, right, bottom);
  const double shift = offset * DayInCenturies / 24;
  const platform::TBrush previous_brush = canvas.brush;
  canvas.brush.style = platform::BrushStyle::Clear;
  TLabelKinds kinds;
  for (int y = top; y <= bottom; ++y) {
    // The top row is top_moment and the bottom row bottom_moment, both moved to local time.
    const double t = top_moment + pixel_time * (y - top) + shift;
    TTickAnswer answer = TimeScaleTickLabel(record, style, kinds, pixel_time, t);
    if (answer.Label.size() > 20) answer.Label.resize(20);
    if (answer.Label.empty()) continue;
    if (answer.Label == "*") {
      Line(canvas, right, y, right - 2 * tick / 3, y);
      continue;
    }
    if (answer.Label == "**") {
      Line(canvas, right, y, right - 4 * tick / 3, y);
      continue;
    }
    Line(canvas, right, y, right - 12 * tick / 7, y);
    const int w = canvas.TextWidth(answer.Label);
    // The text ends two units left of the axis, clear of the longest tick, and is centred on its
    // row.
    canvas.TextOut(right - 2 * tick - w, y - canvas.TextHeight(answer.Label) / 2, answer.Label);
    // Equal ends mean that no grid is wanted. The style goes back to solid so that the following
    // ticks are not dashed.
    if (grid_x1 != grid_x2) {
      canvas.pen.color = grid_colour;
      canvas.pen.style = PenStyle::Dash;
      Line(canvas, grid_x1, y, grid_x2, y);
      canvas.pen.style = PenStyle::Solid;
    }
  }
  canvas.brush = previous_brush;
}

void DrawNumberScale(TCanvas& canvas, const TRect& rect, double from, double to) {
  const int left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
  if (bottom <= top) return;
  const int tick = (bottom - top) / 25;
  canvas.font.name = Program().StandardFontName;
  canvas.font.SetCellHeight(2 * (bottom - top) / 3);
  if (canvas.FontPoints() > 12) canvas.font.size = 12;
  Line(canvas, left, top, right, top);
  // Numbers beyond the integer range have no whole numbers to mark.
  constexpr double kLimit = 2e9;
  // Negated so that NaN returns too. The limit lies below the largest 32-bit integer, so neither
  // the casts nor the loop's last increment can overflow.
  if (!(std::abs(from) < kLimit && std::abs(to) < kLimit)) return;
  const platform::TBrush previous_brush = canvas.brush;
  canvas.brush.style = platform::BrushStyle::Clear;
  // Fractions are cut toward zero: -2.7 to 3.4 marks -2 through 3. When the truncated start
  // exceeds the truncated end, only the axis line is drawn.
  for (int i = static_cast<int>(std::trunc(from)); i <= static_cast<int>(std::trunc(to)); ++i) {
    const int x = ValueToPixel(left, right, from, to, i);
    const std::string text = std::to_string(i);
    canvas.TextOut(x - canvas.TextWidth(text) / 2, top + tick, text);
    Line(canvas, x, top, x, top + 3 * tick);
  }
  canvas.brush = previous_brush;
}

}  // namespace pendrel
