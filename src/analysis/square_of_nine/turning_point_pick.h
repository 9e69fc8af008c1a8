#pragma once
// The turning points that "Auto" of the Square of Nine marks: the bars at
// which a zigzag line over the main price history turns, each a top (its
// High) or a bottom (its Low), their lines in the picker's list, and the
// marking of their price and date cells.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "foundation/lists/xy_series_list.h"

namespace pendrel {

class TSquareOfNine;
class TTime_Set;

// The colours the picker's four choices mark with.
inline constexpr std::int32_t kHighPriceColor = 0x0000FF;
inline constexpr std::int32_t kHighDateColor = 0x9191FF;
inline constexpr std::int32_t kLowPriceColor = 0xFF0000;
inline constexpr std::int32_t kLowDateColor = 0xFF8A8A;

// Into `points` (emptied first), for bars 2 .. n - 1 of `history` where the
// line (bar b at `line[b]`, 1e10 for none) has a value a and its raw
// neighbours p and q give (a - q)(a - p) > 0: a top (moment, High) when
// a > q, else a bottom (moment, -Low). A neighbour of 1e10 is compared as it
// is, so a bar beside an end of the line is a bottom when its other
// neighbour lies above it, never a top.
void FindTurningPoints(const TTime_Set& history, std::span<const double> line,
                       TQoraDoubleAndDoubleList& points);

// "TOP" or "BOTTOM", two blanks, the bar's date, "  Price: " and the price.
std::string TurningPointText(const TTime_Set& history, const TDoubleAndDouble& point);

struct TTurningPointMarks {
  bool HighPrice = true;
  bool HighDate = true;
  bool LowPrice = true;
  bool LowDate = true;
};

// The price and date cells of the checked points (`checked[i]` for point i)
// in the colours of the chosen values; later marks overwrite earlier ones.
void MarkTurningPoints(TSquareOfNine& square, const TQoraDoubleAndDoubleList& points,
                       const std::vector<bool>& checked, const TTurningPointMarks& marks);

}  // namespace pendrel
