#pragma once
// What the shared style and export dialogs compute apart from their
// controls: the remembered picture sizes, the curve colour that the curve
// naming dialog offers next, the 64-colour palette of the line-style dialog
// and the text lines of a time-series export.
#include <cstdint>
#include <string>
#include <vector>

#include "figures/editing/time_series_export.h"

namespace pendrel {

// Picture sizes in pixels, for copying a chart as a picture. Program-wide
// for the run, never saved.
struct TPictureSizes {
  static constexpr std::int32_t kLeast = 10;
  static constexpr std::int32_t kMost = 10000;
  static constexpr std::size_t kRecentMost = 25;
  struct TSize {
    std::int32_t Width = 0;
    std::int32_t Height = 0;
    bool operator==(const TSize&) const = default;
  };
  std::int32_t PictureWidth = 200;
  std::int32_t PictureHeight = 200;
  // Most recent first, no size twice.
  std::vector<TSize> Recent;

  // The confirmed size becomes the one to use; it goes to the front of the
  // recent sizes unless it is listed already (the order then stays), and
  // the oldest drops out beyond 25.
  void Confirm(std::int32_t width, std::int32_t height);
};
TPictureSizes& PictureSizes();
// "W=640  H=480".
std::string PictureSizeText(const TPictureSizes::TSize& size);

// The palette index that the curve naming dialog preselects, 1 at start;
// after a close it is the chosen index + 1, and 0 in place of 15, so the
// last palette colour (white) is never offered.
std::uint8_t& NextCurveColorIndex();
std::uint8_t CurveColorIndexAfter(int chosen);

// The line-style palette: each channel one of 0, 85, 170, 255; cell
// 16 g + 4 r + b by the channels' level numbers, shown in 8 columns.
inline constexpr int kStylePaletteCells = 64;
// 0x00BBGGRR of cell 0..63.
std::uint32_t StylePaletteColor(int cell);
// The cell nearest to the colour by the squared channel differences; the
// lowest cell number wins a tie.
int NearestStylePaletteCell(std::uint32_t color);

// Time formats of the export, in the order the dialog lists them, as date
// text styles: the seventh item ("12 jan 1912") is style 10.
inline constexpr int kExportTimeFormats = 7;
std::uint8_t ExportTimeStyle(int format_item);

enum class TWeekendRule { UseAll = 0, Exclude = 1, Mark = 2 };

// The export's lines. Mode 0: "%12.7f" of X, "   \t", "%12.7f" of Y. Mode
// 1: X as a date and time text in the zone (its offset at X; universal time
// without a zone), "   \t" and Y; days that the default trading rules close
// are left out or marked "* " by the rule. The program's time form shapes
// the texts.
std::vector<std::string> TimeSeriesLines(const TTimeSeriesExport& series, int format_item,
                                         TWeekendRule weekends);
// The lines with "\r\n" after each, as the export file holds them.
std::string TimeSeriesFileText(const std::vector<std::string>& lines);
// The file name with its extension replaced by ".txt" (added when it has
// none); a dot in a folder name is not an extension.
std::string WithTxtExtension(const std::string& path);

}  // namespace pendrel
