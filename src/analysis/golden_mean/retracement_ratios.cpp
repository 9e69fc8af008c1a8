/*
 * Keeps one shared ratio table and computes price levels from it. A slot's name alone decides
 * whether it is in use: adding fills the first nameless slot, deleting and clearing just empty
 * names, and the calculator passes over nameless slots.
 */
#include "analysis/golden_mean/retracement_ratios.h"

#include "foundation/text/number_text.h"

namespace pendrel {

TRetracementRatioTable DefaultRetracementRatios() {
  static constexpr struct {
    const char* name;
    double ratio;
  } kBuiltIn[kFirstUserRatioSlot] = {{"0.618", 0.618}, {"0.786", 0.786},   {"1.27", 1.27},
                                     {"1.618", 1.618}, {"-0.618", -0.618}, {"-0.786", -0.786},
                                     {"-1.27", -1.27}, {"-1.618", -1.618}, {"0.5", 0.5},
                                     {"0.25", 0.25},   {"2", 2},           {"4", 4},
                                     {"-0.5", -0.5},   {"-0.25", -0.25},   {"-2", -2},
                                     {"-4", -4},       {"0", 0},           {"1", 1}};
  TRetracementRatioTable table;
  // Slots from kFirstUserRatioSlot on keep their empty default name and so start out free.
  for (int slot = 0; slot < kFirstUserRatioSlot; ++slot) {
    auto& entry = table[static_cast<std::size_t>(slot)];
    entry.Name = kBuiltIn[slot].name;
    entry.Ratio = kBuiltIn[slot].ratio;
  }
  return table;
}

TRetracementRatioTable& RetracementRatios() {
  // Built once, on the first call; callers get the table itself, so a change through the reference
  // is seen everywhere.
  static TRetracementRatioTable table = DefaultRetracementRatios();
  return table;
}

int FirstFreeRatioSlot() {
  const TRetracementRatioTable& table = RetracementRatios();
  for (std::size_t slot = 0; slot < table.size(); ++slot)
    if (table[slot].Name.empty()) return static_cast<int>(slot);
  return -1;
}

std::string UnnamedRatioName(double ratio) {
  return StrFormat("%7.4f", ratio);
}

int AddRetracementRatio(const std::string& name, double ratio) {
  const int slot = FirstFreeRatioSlot();
  // An empty name is refused because the slot would still count as free and the next addition
  // would overwrite it.
  if (slot < 0 || name.empty()) return -1;
  TRetracementRatio& entry = RetracementRatios()[static_cast<std::size_t>(slot)];
  entry.Name = name.substr(0, kRatioNameMax);
  entry.Ratio = ratio;
  return slot;
}

bool DeleteRetracementRatio(int slot) {
  if (slot < kFirstUserRatioSlot || slot >= static_cast<int>(kRetracementSlots)) return false;
  // The old ratio stays behind in the slot, unused until a new entry replaces it.
  RetracementRatios()[static_cast<std::size_t>(slot)].Name.clear();
  return true;
}

void ClearRetracementRatios() {
  for (int slot = kFirstUserRatioSlot; slot < static_cast<int>(kRetracementSlots); ++slot)
    RetracementRatios()[static_cast<std::size_t>(slot)].Name.clear();
}

std::vector<std::string> RetracementCalculatorLines(double top, double bottom,
                                                    std::span<const bool, kRetracementSlots> on) {
  std::vector<std::string> lines;
  const TRetracementRatioTable& table = RetracementRatios();
  for (std::size_t slot = 0; slot < table.size(); ++slot) {
    if (!on[slot] || table[slot].Name.empty()) continue;
    // Bottom is ratio 0 and top is ratio 1: with 100 and 200, 0.618 gives 161.8 and -0.618 gives
    // 38.2, below the bottom.
    lines.push_back(table[slot].Name + " : " +
                    StrFormat("%11.4f", RatioLevel(bottom, top, table[slot].Ratio)));
  }
  return lines;
}

}  // namespace pendrel
