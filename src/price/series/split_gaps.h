#pragma once
// Jumps between the closes of neighbouring bars, as a stock split leaves
// them, and their removal by rescaling the bars before the jump.
#include <cstdint>
#include <vector>

namespace pendrel {

class TTime_Set;

// The change from `yesterday` to `today` in per cent of their mean; 0 when
// either is 0 or missing, or their sum is 0.
double SplitGapPercent(double yesterday, double today);
// One gap per pair of neighbouring bars: item k (from 0) is the gap from the
// Close of bar k+1 to that of bar k+2. Empty for fewer than two bars.
std::vector<double> FindSplitGaps(const TTime_Set& history);
// The gaps larger than `min_gap` per cent (equal ones are not counted).
std::int32_t CountSplitGaps(const std::vector<double>& gaps, double min_gap);
// The first gap of at least `min_gap` per cent after item `after`, or failing
// that from the first item; -1 when there is none.
std::int32_t NextSplitGap(const std::vector<double>& gaps, std::int32_t after, double min_gap);
// Open, High, Low and Close of bars 1 .. k+1 (the bars up to the gap of item
// k) multiplied by `ratio`, each unless it is missing; other fields and
// later bars stay. Nothing happens for an item outside the gaps.
void RemoveSplitGap(TTime_Set& history, std::int32_t k, double ratio);

}  // namespace pendrel
