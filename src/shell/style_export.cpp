/*
 * Backs the style and export dialogs with picture sizes, curve colours and text export of time
 * series. The recent sizes and the next colour index are function-local statics handed out by
 * reference, so a change made by one caller is seen by the next. For an export, TimeSeriesLines
 * formats the pairs and TimeSeriesFileText joins the resulting lines into the file's text.
 */
#include "shell/style_export.h"

#include <algorithm>
#include <cmath>

#include "astro_kernel/time/date_time_text.h"
#include "astro_kernel/time/time_zone_history.h"
#include "astro_kernel/time/trade_time.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"

namespace pendrel {

void TPictureSizes::Confirm(std::int32_t width, std::int32_t height) {
  PictureWidth = width;
  PictureHeight = height;
  const TSize size{width, height};
  // A size already listed keeps its place; only a new one goes to the front, pushing out the last
  // entry once the list is full.
  if (std::find(Recent.begin(), Recent.end(), size) != Recent.end()) return;
  Recent.insert(Recent.begin(), size);
  if (Recent.size() > kRecentMost) Recent.resize(kRecentMost);
}

TPictureSizes& PictureSizes() {
  static TPictureSizes sizes;
  return sizes;
}

std::string PictureSizeText(const TPictureSizes::TSize& size) {
  return "W=" + std::to_string(size.Width) + "  H=" + std::to_string(size.Height);
}

std::uint8_t& NextCurveColorIndex() {
  static std::uint8_t index = 1;
  return index;
}

std::uint8_t CurveColorIndexAfter(int chosen) {
  const int next = chosen + 1;
  // Wraps to 0 after index 14: 13 gives 14, 14 gives 0, and -1 (nothing chosen) also gives 0.
  return static_cast<std::uint8_t>(next >= 15 || next < 0 ? 0 : next);
}

namespace {

constexpr std::uint32_t kLevels[4] = {0, 85, 170, 255};

std::uint32_t Channel(std::uint32_t color, int shift) {
  return (color >> shift) & 0xFF;
}

}  // namespace

std::uint32_t StylePaletteColor(int cell) {
  cell = std::clamp(cell, 0, kStylePaletteCells - 1);
  // The cell is a base-4 number with digits green, red, blue: cell 27 is 1, 2, 3, so green 85, red
  // 170, blue 255.
  const std::uint32_t g = kLevels[cell / 16], r = kLevels[(cell / 4) % 4], b = kLevels[cell % 4];
  return r | (g << 8) | (b << 16);
}

int NearestStylePaletteCell(std::uint32_t color) {
  int best_cell = 0;
  double best = 1e13;
  for (int cell = 0; cell < kStylePaletteCells; ++cell) {
    const std::uint32_t c = StylePaletteColor(cell);
    double distance = 0;
    // Squared distance over the three low bytes; the top byte of the colour plays no part.
    for (int shift : {0, 8, 16}) {
      const double d = static_cast<double>(Channel(color, shift)) - Channel(c, shift);
      distance += d * d;
    }
    if (distance < best) {
      best = distance;
      best_cell = cell;
    }
  }
  return best_cell;
}

std::uint8_t ExportTimeStyle(int format_item) {
  // Item 6 maps to style 10; other items are clamped to 0..5, so 7 gives 5.
  if (format_item == 6) return 10;
  return static_cast<std::uint8_t>(std::clamp(format_item, 0, 5));
}

std::vector<std::string> TimeSeriesLines(const TTimeSeriesExport& series, int format_item,
                                         TWeekendRule weekends) {
  std::vector<std::string> lines;
  lines.reserve(series.pairs.size());
  // Mode 0 writes both values as plain numbers, so the format item and weekend rule have no
  // effect.
  if (series.mode == 0) {
    for (const auto& [x, y] : series.pairs) lines.push_back(StrFormat("%12.7f   \t%12.7f", x, y));
    return lines;
  }
  const std::uint8_t style = ExportTimeStyle(format_item);
  for (const auto& [x, y] : series.pairs) {
    const double offset = series.zone != nullptr ? series.zone->OffsetAtUT(x, 0) : 0;
    int year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    // The offset is in hours and x in centuries; shifting first makes the closed-day test use the
    // local date.
    CenturiesToDate(x + offset / 24 * DayInCenturies, year, month, day, hours, packed);
    // Only the day counts, not the session hours.
    const bool closed = IsNonTradingTime(nullptr, year, month, day, hours, false, false);
    if (closed && weekends == TWeekendRule::Exclude) continue;
    std::string text;
    LocalDateTimeText(style, false, text, x, offset);
    std::string line = text + "   \t" + StrFormat("%12.7f", y);
    if (closed && weekends == TWeekendRule::Mark) line = "* " + line;
    lines.push_back(std::move(line));
  }
  return lines;
}

std::string TimeSeriesFileText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

std::string WithTxtExtension(const std::string& path) {
  // A dot before the last slash belongs to a folder: "a.b/c" becomes "a.b/c.txt", while "a/c.csv"
  // becomes "a/c.txt".
  const std::size_t slash = path.find_last_of('/');
  const std::size_t dot = path.find_last_of('.');
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? path.substr(0, dot) : path) + ".txt";
}

}  // namespace pendrel
