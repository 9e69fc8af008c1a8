#pragma once
// The price points of the golden-mean analyzer: the bars of a price history
// at which lunar phases and the stations of the planets fall, each with its
// text, from which the user picks the ends of a measured move. The bar
// taken is always the earlier of the two bars between which the event
// falls; the texts end with the bar's date.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pendrel {

class TTime_Set;

// The lists, in the order of the analyzer's choice.
enum class TPointListKind : int {
  AllPoints = 0,
  NewMoon,
  MoonQuarter,
  MercuryChange,
  VenusChange,
  MarsChange,
  JupiterChange,
  SaturnChange,
};
inline constexpr int kPointListKinds = 8;
// "All Points", "New Moon", ..., "Jup  Change" (two blanks), "Saturn Change".
const std::array<std::string, kPointListKinds>& PointListNames();

// Bars of the history (1..BarCount) and, in the same order, their texts.
struct TPointList {
  std::vector<std::int32_t> Bars;
  std::vector<std::string> Texts;
  void Clear() {
    Bars.clear();
    Texts.clear();
  }
};

// Geocentric longitude (degrees) of body 0..6 at a moment (Julian
// centuries); 1e10 when there is none.
using TBodyLongitude = std::function<double(int body, double moment)>;
// The kernel's longitude for the history's place.
TBodyLongitude HistoryBodyLongitude(const TTime_Set& history);

// Fills `out` (cleared first) with the points of `kind`. A history of fewer
// than two bars gives no events; "All Points" is then its one bar or none.
void ComputePointList(const TTime_Set& history, TPointListKind kind, TPointList& out,
                      const TBodyLongitude& longitude);
inline void ComputePointList(const TTime_Set& history, TPointListKind kind, TPointList& out) {
  ComputePointList(history, kind, out, HistoryBodyLongitude(history));
}

}  // namespace pendrel
