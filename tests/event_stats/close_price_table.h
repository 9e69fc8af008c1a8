#pragma once
// The grid tests' small per-bar table with the price points rule set to the
// closes of the bars at or before both moments, so a trade from bar i to
// bar j reads close(i) and close(j).
#include <vector>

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
};

// Closes 10, 11, ... for bars 1..n.
inline std::vector<double> RisingCloses(int n) {
  std::vector<double> closes;
  for (int i = 1; i <= n; ++i) closes.push_back(9 + i);
  return closes;
}

}  // namespace pendrel::test
