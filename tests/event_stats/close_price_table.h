#pragma once
// The grid tests' small per-bar table with the price points rule set to the
// closes of the bars at or before both moments, so a trade from bar i to
// bar j reads close(i) and close(j).
#include <vector>

#include "events/models/formula_models.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "grid_test_table.h"

namespace pendrel::test {

class ClosePriceTableTest : public GridTableTest {
 protected:
  void SetUp() override {
    GridTableTest::SetUp();
    Program().GetInvolvedPrices_TBeg = -1;
    Program().GetInvolvedPrices_TEnd = -1;
    Program().GetInvolvedPrices_TBeg_Index = 0;
    Program().GetInvolvedPrices_TEnd_Index = 0;
  }
  // A history of its own for each call: Load appends to the bars it has.
  void Fresh(const std::vector<double>& closes, std::int32_t grid_bars = 0) {
    table_.History().ClearBars();
    Load(closes, grid_bars);
  }
};

// Closes 10, 11, ... for bars 1..n.
inline std::vector<double> RisingCloses(int n) {
  std::vector<double> closes;
  for (int i = 1; i <= n; ++i) closes.push_back(9 + i);
  return closes;
}

// Closes 100, 101, ... for bars 1..n.
inline std::vector<double> RisingFrom100(int n) {
  std::vector<double> closes;
  for (int i = 0; i < n; ++i) closes.push_back(100 + i);
  return closes;
}

// Occurrences of a yes/no event at the given bars (0: one without a moment).
inline void AddOccurrences(TSingleEventsList& hits, const std::vector<std::int32_t>& bars) {
  for (const std::int32_t b : bars) {
    TEventHit hit;
    hit.CM = 1;
    hit.Moment = b == 0 ? kMissing : BarMoment(b);
    hits.Add(hit);
  }
}

}  // namespace pendrel::test
