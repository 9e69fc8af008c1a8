#pragma once
// Small operations that windows use together with the per-bar table: the
// standard bar steps, the prices involved in a move between two moments,
// the profit of a move, the caption of an interval kind, an indicator of
// the price history laid on the dynamic grid, and the fit of a cycle's
// harmonics to a curve over the grid.
#include <array>
#include <cstdint>
#include <string>

#include "foundation/program/price_index_record.h"

namespace pendrel {

class TFindDynamic;
class TTempArray;
class TPlanetary_T;
struct TCycleRecord;

// A bar step the time-frame choices offer: its length in days and its name.
struct TStandardStep {
  double Days;
  const char* Name;  // at most 17 characters
};
inline constexpr int kStandardStepCount = 26;
// "1 sec" .. "1 y", shortest first.
const std::array<TStandardStep, kStandardStepCount>& StandardSteps();

// The standard step just below the one nearest to `step` (relative error,
// the earlier entry on a tie), in Julian centuries; `step` itself when the
// nearest is the shortest. One day gives 12 hours, 8 days (nearest 7) 4.
double SnapToStandardStep(double step);

// The price bars and prices of a move from begin_moment to end_moment. The
// bars come by the rules "GetInvolvedPrices_TEnd" and "_TBeg" (-1 the bar at
// or before the moment, 0 the nearest, 1 the bar after the one at or
// before; another value counts as -1), the fields by "_TEnd_Index" and
// "_TBeg_Index" (0 Close, 1 Open, 2 High, 3 Low; another value Close); a
// `field` code other than -1 replaces both option values. When the begin
// bar's price equals the end price or is missing, the begin walks back
// bar by bar (not past bar 1). False, with the outputs as far as they were
// found, when the end or begin bar lies past the last bar, the begin lands
// on bar 1 (the history's first bar has no move before it), the two bars
// are one, or a price is missing.
bool GetInvolvedPrices(const TFindDynamic& table, std::int32_t& begin_bar, std::int32_t& end_bar,
                       double begin_moment, double end_moment, double& begin_price,
                       double& end_price, std::int32_t field = -1);

// The profit of a move by "Effic_Test_Value_Kind1": 0 per cent
// ((exit / entry - 1) 100), 1 price points (exit - entry); 0 for any other
// unit and for an entry price of 0.
double SignedProfit(double entry_price, double exit_price);

// 0 "Training", 1 "Verifying", 2 "Training+Verifying", 3 "Testing", 4
// "Verifying+Testing", 5 "Selected", 6 "Strategy"; another kind leaves the
// text as it is.
void IntervalCaption(std::int32_t kind, std::string& text);

// The price bar that row `row` of the table reads: the bar nearest to the
// row's moment (TTime_Set::NearestBarIndex), or -1 where the history has no
// bar near. A row within half the history's mean step after its last bar
// reads the last bar, one as close before its first bar the first: the rows
// are evenly spaced in UT while the bars keep the exchange's clock, so with
// summer time the row of an end bar can lie up to an hour beyond it.
std::int32_t RowPriceBar(const TFindDynamic& table, std::int32_t row);

// The indicator of `settings` over the table's price history, laid on the
// dynamic bars: out gets N values, each the indicator at the row's price
// bar (RowPriceBar), 1e10 where the history has no bar near (or when the
// computation failed). Returns the history's computation result, -1 when
// it failed.
std::int32_t ResampleToBars(TFindDynamic& table, const TIndicatorSettings& settings,
                            TTempArray& out);

// Fits harmonics 1..min(12, harmonics) of the cycle to values[first..last]
// (dynamic bars; 1e10 and indexes outside the array are left out): each
// harmonic's coefficients are the means of value x cos and value x sin of
// its basis over the bars it could be evaluated at, stored with its number.
// The cycle's origin becomes `origin` and its harmonics are cleared first;
// the phase (degrees) applies to harmonics 2 and up. By the cycle's kind
// the basis is taken at the bar's moment (1), at the price bar within one
// grid step of it (2; only with use_price_bars, else no bar counts), or at
// the bar's moment on the planetary time of the cycle's pair on
// `metric_scale` (3; no bar counts without a scale). A harmonic that no bar
// reached keeps coefficients 0.
void FitCycleHarmonics(const TFindDynamic& table, const TTempArray& values, std::int32_t first_bar,
                       double origin, std::int32_t last_bar, double phase, std::int32_t harmonics,
                       bool use_price_bars, TPlanetary_T* metric_scale, TCycleRecord& record);

}  // namespace pendrel
