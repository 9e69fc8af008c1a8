#pragma once
// Back testing the Composite Box: the LBC steps forward through the price
// history; at every position the owner relearns the terms before it (the
// LBC broadcasts) and the correlation of sum and target, and the agreement
// of the sum's direction with the close, are measured over each forecast
// horizon after it. The "Back Testing" window shows the table.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pendrel {

class TCompositeBoxModel;
class TPredictorProfile;
class TTime_Set;

// The memo's horizons in bars: every line that is an integer other than -1.
std::vector<std::int32_t> BackTestHorizons(const std::vector<std::string>& lines);
// The smallest horizon, 100000 when there is none.
std::int32_t SmallestHorizon(const std::vector<std::int32_t>& horizons);
// Price bars after the LBC's bar; 0 without an LBC at or after the first
// bar.
std::int32_t BarsAfterLbc(const TPredictorProfile& profile);

struct TBackTestResults {
  std::vector<std::int32_t> Horizons;
  std::vector<double> LbcMoments;  // one per tested position
  // Column 2k the correlation, 2k + 1 the close direction of horizon k,
  // one value per position; 1e10 none.
  std::vector<std::vector<double>> Columns;
  std::int32_t Positions() const { return static_cast<std::int32_t>(LbcMoments.size()); }
};

struct TBackTestHooks {
  // The LBC was set: broadcast it and let the owner relearn the terms.
  std::function<void()> LbcMoved;
  // 0..100 after every position, -1 at the end.
  std::function<void(std::int32_t percent)> Progress;
  // A position was measured: refresh the table.
  std::function<void(const TBackTestResults&)> PositionDone;
};

// Steps the LBC by `step` bars from its price bar while the smallest
// horizon fits, measures each position, then puts the LBC back (and calls
// LbcMoved again). False, with nothing moved, when the LBC is unset or
// before the first price bar.
bool RunBackTest(TCompositeBoxModel& box, TPredictorProfile& profile, std::int32_t step,
                 const std::vector<std::int32_t>& horizons, const TBackTestHooks& hooks,
                 TBackTestResults& out);

// The result table, rows of cells: row 0 the horizons as periods, row 1
// the averages, row 2 the signs, then one row per position.
std::vector<std::vector<std::string>> BackTestTable(const TBackTestResults& results,
                                                    const TTime_Set& history);

}  // namespace pendrel
