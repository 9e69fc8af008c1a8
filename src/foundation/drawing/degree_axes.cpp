/*
 * Paints zodiacal longitude along a horizontal or a vertical edge by walking whole multiples of 30
 * degrees and of finer units, dropping those outside min..max and mapping the rest to pixels.
 * DegreeLabelStep thins the sign labels on wide spans, and SignTable supplies their glyphs, fonts
 * and colours. Labels come before the finer marks, because later steps depend on whether a sign
 * was drawn. When a span below 5 degrees holds no label or finer tick, both painters hand over to
 * a value axis. They put back the caller's font and brush style, but leave the font colour black.
 */
#include "foundation/drawing/degree_axes.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "foundation/chart/glyph_tables.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/packed_dms.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"

namespace pendrel {
namespace {

// Sign 0..11 of the label step j.
int SignOf(std::int64_t j) {
  // The remainder of a negative number is negative in C++, so 12 is added and the remainder taken
  // again: j = -1 gives 11, the last sign.
  return static_cast<int>(((j % 12) + 12) % 12);
}

// Cuts toward zero: 725 gives circle 2, while 45 and -45 both give 0. The clamp comes before the
// conversion because a double too large for the integer type must not be converted.
std::int64_t CircleOf(double degrees) {
  return static_cast<std::int64_t>(std::clamp(std::trunc(degrees), -1e15, 1e15)) / 360;
}

struct Sign {
  std::string glyph, font;
  std::uint32_t color;
};

// The glyph tables count signs from 1 and this array from 0, hence k + 1. The alternative set
// replaces the glyph alone; font and colour still come from the style table.
std::array<Sign, 12> SignTable(bool alt) {
  std::array<Sign, 12> signs;
  for (int k = 0; k < 12; ++k) {
    const TGlyphStyle& style = SignGlyphTable()[static_cast<std::size_t>(k + 1)];
    signs[static_cast<std::size_t>(k)] = {
        alt ? AltSignGlyphs()[static_cast<std::size_t>(k + 1)] : style.glyph, style.font_name,
        style.color};
  }
  return signs;
}

void Tick(platform::TCanvas& canvas, std::int32_t x, std::int32_t y0, std::int32_t y1) {
  canvas.MoveTo(x, y0);
  canvas.LineTo(x, y1);
}

}  // namespace

// With n = 12 and unit = 30 a span of 360 gives 1 (12 labels), and a span of 700 gives 2, since
// 700 / 60 is below 12. Each result divides 12 or is a multiple of it, so every labelled circle
// shows the same signs.
std::int32_t DegreeLabelStep(std::int32_t n, double min, double max, double unit) {
  for (std::int32_t k : {1, 2, 3, 6, 12})
    if (n >= (max - min) / (k * unit)) return k;
  return 24;
}

void DrawDegreeAxis(platform::TCanvas& canvas, const TRect& r, const std::string& /*caption*/,
                    double min, double max, TQoraIntegerList* positions, std::uint8_t alt_glyphs,
                    std::int32_t side) {
  const std::array<Sign, 12> signs = SignTable(alt_glyphs == 1);
  if (positions) positions->Clear();
  const platform::TFontSpec saved_font = canvas.font;
  const platform::BrushStyle saved_brush = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  const std::int32_t edge = side == 1 ? r.Bottom : r.Top;
  const std::int32_t inward = side == 1 ? -1 : 1;
  canvas.MoveTo(r.Left, edge);
  canvas.LineTo(r.Right, edge);
  const std::int64_t c1 = CircleOf(max) + 1, c0 = CircleOf(min);
  const std::int32_t h = (r.Bottom - r.Top) / 20;
  int height = h == 0 ? 10 : 14 * h;
  // Large glyphs are kept only while 30 degrees are at least as wide as the glyph is high. With h
  // = 4 the height is 56; a strip of 600 pixels over 360 degrees leaves 50 per sign, so it drops
  // to 36.
  if (max != min && (r.Right - r.Left) / ((max - min) / 30) < height) height = h == 0 ? 10 : 9 * h;
  canvas.font.name = platform::kGlyphFontName;
  canvas.font.SetCellHeight(height);
  const std::int32_t k = DegreeLabelStep(12, min, max, 30);
  const auto is_label = [&](std::int64_t j) {
    return j % k == 0 && min <= 30.0 * j && 30.0 * j <= max;
  };
  // All labels together, with a fifth to spare, must be narrower than the strip; otherwise the
  // height is divided by 1.3. After seven reductions the labels are drawn whether they fit or not.
  for (int pass = 0; pass < 7; ++pass) {
    std::string all;
    for (std::int64_t j = 12 * c0; j <= 12 * c1; ++j)
      if (is_label(j)) all += signs[static_cast<std::size_t>(SignOf(j))].glyph;
    if (!((r.Right - r.Left) <= 1.2 * canvas.TextWidth(all))) break;
    height = static_cast<int>(std::nearbyint(height / 1.3));
    canvas.font.SetCellHeight(height);
  }
  if (canvas.FontPoints() > 13) canvas.font.size = 13;
  bool drawn = false;
  for (std::int64_t j = 12 * c0; j <= 12 * c1; ++j) {
    if (!is_label(j)) continue;
    const Sign& sign = signs[static_cast<std::size_t>(SignOf(j))];
    canvas.font.name = sign.font;
    canvas.font.color = sign.color;
    const std::int32_t x = ValueToPixel(r.Left, r.Right, min, max, 30.0 * static_cast<double>(j));
    if (positions) positions->Add(x);
    const int tw = canvas.TextWidth(sign.glyph);
    if (side == 0) {
      canvas.TextOut(x - tw / 2, r.Top + 3 * h, sign.glyph);
      Tick(canvas, x, r.Top, r.Top + 3 * h);
    } else {
      canvas.TextOut(x - tw / 2, r.Bottom - 3 * h - canvas.TextHeight(sign.glyph), sign.glyph);
      Tick(canvas, x, r.Bottom, r.Bottom - 3 * h);
    }
    drawn = true;
  }
  const double span = max - min;
  // The keep test leaves out multiples that a coarser unit already covers. A tick drawn here also
  // sets `drawn`, which rules out the value axis further down.
  const auto ticks_at = [&](double unit, std::int64_t from, std::int64_t to, auto keep) {
    for (std::int64_t j = from; j <= to; ++j) {
      const double degrees = unit * static_cast<double>(j);
      if (degrees < min || degrees > max || !keep(j)) continue;
      const std::int32_t x = ValueToPixel(r.Left, r.Right, min, max, degrees);
      Tick(canvas, x, edge, edge + inward * h);
      drawn = true;
    }
  };
  if (span < 700) {
    // The fallback below asks for labels and finer ticks only.
    const bool before = drawn;
    ticks_at(30, 12 * c0, 12 * c1, [](std::int64_t) { return true; });
    drawn = before;
  }
  canvas.font.color = platform::clBlack;
  // A circle has 36 steps of ten degrees and 72 of five. Skipping j % 3 == 0 leaves out the
  // multiples of 30, and skipping even j below leaves out the multiples of 10.
  if (span < 240) ticks_at(10, 36 * c0, 36 * c1, [](std::int64_t j) { return j % 3 != 0; });
  if (span < 60) ticks_at(5, 72 * c0, 72 * c1, [](std::int64_t j) { return j % 2 != 0; });
  if (span < 5 && !drawn) {
    // The sign font is still selected at this point, so the caller's font has to return before the
    // value axis writes its numbers.
    canvas.font = saved_font;
    DrawValueAxisVertical(canvas, r, kDegreeSign, min, max, 0);
  }
  canvas.font = saved_font;
  canvas.font.color = platform::clBlack;
  canvas.brush.style = saved_brush;
}

void DrawPositionAxis(platform::TCanvas& canvas, const TRect& r, double min, double max,
                      TQoraIntegerList* positions) {
  const std::array<Sign, 12> signs = SignTable(false);
  if (positions) positions->Clear();
  const platform::TFontSpec saved_font = canvas.font;
  const platform::BrushStyle saved_brush = canvas.brush.style;
  canvas.brush.style = platform::BrushStyle::Clear;
  const std::int32_t x_axis = r.Right - 1;
  Tick(canvas, x_axis, r.Bottom, r.Top);
  // CircleOf puts -45 in circle 0, so one more circle is taken at the lower end to reach the signs
  // below zero.
  const std::int64_t c1 = CircleOf(max) + 1, c0 = CircleOf(min) - 1;
  const std::int32_t h = (r.Right - r.Left) / 20, v = std::abs(r.Bottom - r.Top) / 15;
  const std::int32_t k = DegreeLabelStep(12, min, max, 30);
  const auto y_of = [&](double degrees) {
    return ValueToPixel(r.Bottom, r.Top, min, max, degrees);
  };
  const auto tick = [&](std::int32_t y) {
    canvas.MoveTo(x_axis, y);
    canvas.LineTo(x_axis - h, y);
  };
  bool signs_drawn = false, drawn = false;
  for (std::int64_t j = 12 * c0; j <= 12 * c1; ++j) {
    if (j % k != 0 || !(min <= 30.0 * j && 30.0 * j <= max)) continue;
    const Sign& sign = signs[static_cast<std::size_t>(SignOf(j + 1200))];
    canvas.font = platform::TFontSpec{};
    canvas.font.name = sign.font;
    canvas.font.color = sign.color;
    canvas.font.SetCellHeight((4 * v) / 3);
    const std::int32_t y = y_of(30.0 * static_cast<double>(j));
    if (positions) positions->Add(y);
    const int tw = canvas.TextWidth(sign.glyph);
    canvas.TextOut(x_axis - h - tw, y - tw / 2, sign.glyph);
    tick(y);
    signs_drawn = true;
  }
  const double span = max - min;
  const auto marks = [&](double unit, std::int64_t from, std::int64_t to, auto keep, int height,
                         bool numbers) {
    canvas.font = platform::TFontSpec{};
    canvas.font.name = Program().StandardFontName;
    canvas.font.SetCellHeight(height);
    for (std::int64_t j = from; j <= to; ++j) {
      const double degrees = unit * static_cast<double>(j);
      if (degrees < min || degrees > max || !keep(j)) continue;
      const std::int32_t y = y_of(degrees);
      tick(y);
      drawn = true;
      if (!numbers) continue;
      const auto whole = static_cast<std::int64_t>(degrees);
      // Numbers count from the start of the sign when a sign label is visible, so 40 is written as
      // 10; without one the full 40 appears. The label loop must therefore have finished before
      // marks runs.
      const std::string number = std::to_string(signs_drawn ? whole % 30 : whole);
      canvas.TextOut(x_axis - h - canvas.TextWidth(number), y - v / 2, number);
    }
  };
  if (span < 700) {
    for (std::int64_t j = 12 * c0; j <= 12 * c1; ++j) {
      const double degrees = 30.0 * static_cast<double>(j);
      if (degrees >= min && degrees <= max) tick(y_of(degrees));
    }
  }
  canvas.font.color = platform::clBlack;
  const auto not_third = [](std::int64_t j) { return j % 3 != 0; };
  const auto odd = [](std::int64_t j) { return j % 2 != 0; };
  // These passes overlap on purpose of scale: a span of 50 numbers both the tens and the fives,
  // while one of 80 numbers the tens and gives the fives bare ticks. The height matters only to
  // passes that write numbers.
  if (span < 120) marks(10, 36 * c0, 36 * c1, not_third, (4 * v) / 3, true);
  if (span < 240) marks(10, 36 * c0, 36 * c1, not_third, v, false);
  if (span < 60) marks(5, 72 * c0, 72 * c1, odd, (4 * v) / 3, true);
  if (span < 90)
    marks(
        5, 72 * c0, 72 * c1, [](std::int64_t) { return true; }, v, false);
  if (span > 5 && span < 10)
    marks(
        1, 360 * c0, 360 * c1, [](std::int64_t j) { return j % 5 != 0; }, (4 * v) / 3, true);
  canvas.font = saved_font;
  if (span < 5 && !signs_drawn && !drawn) DrawValueAxis(canvas, r, 1, min, max, kDegreeSign);
  canvas.font.color = platform::clBlack;
  canvas.brush.style = saved_brush;
}

}  // namespace pendrel
