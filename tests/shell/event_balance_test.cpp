#include "shell/state_rules/event_balance.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/formula_models.h"

namespace pendrel {
namespace {

// Strengths per bar; bars not listed record none.
TBarEventStrengths Strengths(std::map<std::int32_t, std::vector<std::int8_t>> bars) {
  return [bars](std::int32_t bar) {
    const auto it = bars.find(bar);
    return it == bars.end() ? std::vector<std::int8_t>{} : it->second;
  };
}

TEST(BarEventBalance, PositiveLessNegativeStrengths) {
  const TEventBalance b =
      BarEventBalance(5, Strengths({{1, {3, -1}}, {2, {-2, -2}}, {4, {5}}, {5, {-128, 127}}}));
  EXPECT_EQ(b.Balance, (std::vector<float>{2, -4, 0, 5, -1}));
  EXPECT_EQ(b.Lowest, -4);
  EXPECT_EQ(b.Highest, 5);
  const TEventBalance none = BarEventBalance(0, {});
  EXPECT_TRUE(none.Balance.empty());
  EXPECT_EQ(none.Lowest, 1e22);
  EXPECT_EQ(none.Highest, -1e22);
}

TEST(BalanceColumns, ColumnsFromTheZeroLineInsideTheRange) {
  // Balances 2, -4, 0, 5, -1, 4 on a 60 x 90 box over bars 0 .. 6: 10 pixels
  // a bar, 10 pixels a unit of balance with -4 at the bottom.
  TEventBalance b;
  b.Balance = {2, -4, 0, 5, -1, 4};
  b.Lowest = -4;
  b.Highest = 5;
  const auto columns = BalanceColumns(b, 0, 6, 60, 90);
  ASSERT_EQ(columns.size(), 4u);  // bar 3 has balance 0; bar 6 is the range's end
  EXPECT_EQ(columns[0].Rect, (TRect{5, 30, 15, 50}));
  EXPECT_EQ(columns[0].Color, kBalanceUpColor);
  EXPECT_EQ(columns[1].Rect, (TRect{15, 50, 25, 90}));
  EXPECT_EQ(columns[1].Color, kBalanceDownColor);
  EXPECT_EQ(columns[2].Rect, (TRect{35, 0, 45, 50}));
  EXPECT_EQ(columns[3].Rect, (TRect{45, 50, 55, 60}));
  EXPECT_EQ(columns[3].Color, kBalanceDownColor);
}

TEST(BalanceColumns, NoScaleOrNoRangeDrawsNothing) {
  TEventBalance flat;
  flat.Balance = {3, 3, 3, 3};
  flat.Lowest = flat.Highest = 3;
  EXPECT_TRUE(BalanceColumns(flat, 0, 5, 100, 100).empty());
  TEventBalance b;
  b.Balance = {1, -1, 1};
  b.Lowest = -1;
  b.Highest = 1;
  EXPECT_TRUE(BalanceColumns(b, 2, 2, 100, 100).empty());
  EXPECT_TRUE(BalanceColumns(b, 3, 1, 100, 100).empty());
  // Only bar 2 lies strictly between 1 and 3.
  EXPECT_EQ(BalanceColumns(b, 1, 3, 100, 100).size(), 1u);
}

TEST(ModelEventStrengths, TheFormulaSaysWhichEventsItSubtracts) {
  struct Case {
    const char* formula;
    int slot;
    bool subtracted;
  };
  const Case cases[] = {
      {"L1-L2+L3", 0, false}, {"L1-L2+L3", 1, true},  {"L1-L2+L3", 2, false},
      {"L1 - L12", 11, true}, {"L1 - L12", 0, false},  // "L1" is not the start of "L12"
      {"-l4", 3, true},       {"L1*L2", 1, false},    {"", 0, false},
      {"XL2-L3", 1, false},   {"L2-XL3", 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.formula) + " slot " + std::to_string(c.slot));
    EXPECT_EQ(FormulaSubtractsEvent(c.formula, c.slot), c.subtracted);
  }
}

// The strengths of a calculated ZezudUvovuv model: its events' counts at
// the bar, negative for the events its formula subtracts, for the slots the
// model holds.
TEST(ModelEventStrengths, CountsOfTheModelsEventsSignedByTheFormula) {
  TFindDynamic table;
  ASSERT_EQ(table.Reallocate(10), TReallocation::Done);
  TEventsList events;
  for (int i = 0; i < 3; ++i) events.Add(TEventDef{}, false);
  for (std::size_t slot = 0; slot < 4; ++slot) table.WeightArrays[slot].SetSize(10);
  auto at = [&table](std::size_t slot, int bar) -> float& {
    return table.WeightArrays[slot].Values[static_cast<std::size_t>(bar)];
  };
  at(0, 3) = 2;
  at(1, 3) = 1;
  at(2, 3) = 1e10f;  // no value
  at(0, 4) = 300;    // held to 127
  at(1, 5) = 0.4f;   // rounds to no occurrence
  at(3, 3) = 5;      // a slot the model does not hold
  const TBarEventStrengths strengths = ModelEventStrengths(table, events, "L1-L2+L3");
  EXPECT_EQ(strengths(3), (std::vector<std::int8_t>{2, -1}));
  EXPECT_EQ(strengths(4), (std::vector<std::int8_t>{127}));
  EXPECT_TRUE(strengths(5).empty());
  EXPECT_TRUE(strengths(0).empty());
  EXPECT_TRUE(strengths(12).empty()) << "past the series";
  // What the magnifier draws of it.
  const TEventBalance balance = BarEventBalance(10, strengths);
  EXPECT_EQ(balance.Balance[2], 1);
  EXPECT_EQ(balance.Balance[3], 127);
}

}  // namespace
}  // namespace pendrel
