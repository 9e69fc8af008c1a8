#pragma once
// One bar of a price history: its moment, sixteen field slots (Open, High,
// Low, Close, Volume, Open Int, then the indicator series of slots 6..15),
// the per-bar statistics, the links to its neighbours and its session
// number; and every value that can be asked of a bar by a price-field code
// 0..110 (long names in foundation/name_tables.h).
//
// 1e10 marks a missing value throughout; no operation raises an error.
#include <array>
#include <cstdint>

#include "foundation/math/missing_value.h"

namespace pendrel {

inline constexpr int kBarFieldCount = 16;
inline constexpr int kBarStatCount = 32;
// Codes 0..110 have a value; every higher code gives 1e10.
inline constexpr int kPriceFieldCodeCount = 111;

// Field slots of the stored prices.
enum BarField : int { kOpen = 0, kHigh = 1, kLow = 2, kClose = 3, kVolume = 4, kOpenInt = 5 };

// How a price field is scaled when drawn: 1 in the price panel (Open, High,
// Low, Close and the codes 10 to 13 made of them), 100 on a 0-to-100 scale
// (RSI, ADX, the stochastic %K and %D lines, DMI plus and minus), 0 on a
// scale of its own.
int FieldPanelKinds(int code);

inline constexpr float kMissingSingle = 1e10f;  // exactly 1e10

class TSingle_Time_Set {
 public:
  // Moment and fields 0; statistics S1 and S5..S32 and the further singles
  // 1e10, S2..S4 0; no links; session -1.
  TSingle_Time_Set();

  // Moment in Julian centuries from JD 2415020, universal time.
  double Moment = 0;
  std::array<std::uint8_t, 2> Flags{};
  // S1..S32 of the per-bar statistics (Stats[0] is S1).
  std::array<float, kBarStatCount> Stats{};
  TSingle_Time_Set* Prev = nullptr;
  TSingle_Time_Set* Next = nullptr;
  std::array<double, kBarFieldCount> Fields{};
  float GradedUpDown = kMissingSingle;
  std::array<float, 3> FurtherSingles{kMissingSingle, kMissingSingle, kMissingSingle};
  std::int32_t Session = -1;

  // Every field and statistic 1e10.
  void Reset();
  // Everything but the Next link and the session number.
  void Assign(const TSingle_Time_Set& source);
  // The per-bar hook of a history's TouchBars; nothing to do for a plain bar.
  void Refresh() {}

  // The value for a price-field code; 1e10 when an input is missing and for
  // codes above 110.
  double FieldValue(int code) const;
  // S1..S32 as doubles.
  double Stat(int slot) const { return Stats[static_cast<std::size_t>(slot - 1)]; }

  // k < 0 follows Prev |k| times, k > 0 Next k times; nullptr as soon as a
  // link ends.
  const TSingle_Time_Set* BarAtOffset(int k) const;

  // %K over n bars: the close within the range of StochasticRange(n, n / 2).
  double Stochastic(int n) const;
  // The largest High and smallest Low of this bar and up to n - 1 bars
  // before it; both 1e10 when the history starts before `minimum` bars
  // (this one included) were taken. Missing values are not passed over.
  void StochasticRange(int n, int minimum, double& lowest, double& highest) const;
  // Per cent change of a field against the bar `lag` back; 1e10 when that
  // bar is missing or either value is missing or 0.
  double PercentChange(int lag, int field) const;
  // +1, -1 or 0 for a rise, fall or no change against the bar `lag` back;
  // 0 also when a value or that bar is missing or, with `same_session`, when
  // the two bars are of different sessions. Never 1e10.
  double Direction(int lag, int field, bool same_session) const;
  // The first later close outside Close x (1 +- percent/100): 1 above, -1
  // below, with `bars` the distance; 0 and bars -1 when the history ends
  // first or after 10000 bars.
  int BandExit(double percent, int& bars) const;
  // (High - Low) / Close.
  double RangeToClose() const;
  // By the program's BodyToRangeFormula: 0 (Close - Open) / (High - Low),
  // 1 (Close - Open) / Close.
  double BodyToRange() const;
  // (Open - Low) / (High - Low): where the open lies in the bar's range.
  double CheckedBarValue() const;
  // The bar's dominant move against the previous bar.
  double DirectionalMove() const;
  // The true range, signed by the bar's direction and in per cent of the
  // close on request (0 for a close of 0).
  double PriceChange(bool signed_change, bool percent) const;
  // A Hurst exponent 0..1 over this bar and the n bars before it.
  double HurstExponent(int n) const;
};

}  // namespace pendrel
