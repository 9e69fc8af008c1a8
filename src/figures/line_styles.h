#pragma once
// The style of a figure's line and the ratio levels of its tools, with the
// text forms that the figure settings files and the line-style dialogs
// exchange.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pendrel {

// Pen colour, brush colour (0x00BBGGRR), pen style (0 solid, 1 dash, 2 dot,
// 3 dash-dot, 4 dash-dot-dot, 5 clear, 6 inside frame) and pen width.
struct TLineStyle {
  std::int32_t PenColor = 0;
  std::int32_t BrushColor = 0;
  std::int32_t PenStyle = 0;
  std::int32_t PenWidth = 0;
  bool operator==(const TLineStyle&) const = default;
};

// One level of a figure's ratio table. Ratio in per cent (38.2 is 38.2 %);
// kEmptyRatio marks an unused slot. Axes: 0 all, 1 price only, 2 time only.
struct TRatioLevel {
  double Ratio = 0;
  bool Shown = false;
  std::int32_t PenColor = 0;
  std::int32_t BrushColor = 0;
  std::int32_t PenWidth = 0;
  std::uint8_t PenStyle = 0;
  std::uint8_t Axes = 0;
  bool operator==(const TRatioLevel&) const = default;
};

inline constexpr double kEmptyRatio = -1000;
inline constexpr std::size_t kRatioLevelCount = 142;
using TRatioTable = std::array<TRatioLevel, kRatioLevelCount>;

// The table every new figure starts from: twelve levels with ratios (the
// first eight shown), then empty ones.
const TRatioTable& DefaultRatioTable();

// The separators of the text forms: between fields, and after each level
// of a table.
inline constexpr char kFieldSeparator = '\x01';
inline constexpr char kLevelSeparator = '\x02';

// The four fields as decimal integers between field separators.
std::string LineStyleToText(const TLineStyle& style);
// Field i from the i-th word; a missing word or one that is no integer keeps
// the field as it is.
void TextToLineStyle(std::string_view text, TLineStyle& style);

// A level text whose pen colour, brush colour, pen width, pen style or axes
// is missing or no integer.
class ELevelConvertError : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

// Ratio with 7 decimals, shown as 0 or 1, then the five integers.
std::string LevelToText(const TRatioLevel& level);
// `base`, overwritten by the words of the text: a ratio that does not read
// and a shown word other than 0 or 1 keep the base's; a missing or bad
// integer field raises ELevelConvertError.
TRatioLevel TextToLevel(std::string_view text, const TRatioLevel& base);
// Each level's text followed by a level separator.
std::string LevelTableToText(const TRatioTable& table);
// What a level text that raises does to the reading of a table.
enum class TBadLevel { Raise, KeepDefault };
// The default table, then level n from the n-th non-empty level text (up to
// the table's length). With Raise a bad level leaves `table` with the levels
// read before it and the rest at their defaults, and the error goes on to
// the caller; with KeepDefault that level keeps its default and the later
// ones are read. The result is the number of bad levels.
int TextToLevelTable(std::string_view text, TRatioTable& table,
                     TBadLevel on_bad = TBadLevel::Raise);

TLineStyle LevelToLineStyle(const TRatioLevel& level);
// The level's colours, width and style from the style; ratio, shown and
// axes kept.
void LineStyleToLevel(const TLineStyle& style, TRatioLevel& level);

// "61.8%", "100.0%"; above 100 "Ex: 161.8%".
std::string FormatPercentLabel(double value);

// +1 above zero, else -1 (zero gives -1).
inline double SignPlusMinus(double value) {
  return value > 0 ? 1.0 : -1.0;
}

}  // namespace pendrel
