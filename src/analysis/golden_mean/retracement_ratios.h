#pragma once
// The retracement ratios of the golden-mean analyzer: one program-wide
// table of 33 slots, 0..17 built in, 18..32 free for the user's own, with
// the rules by which the analyzer adds, deletes and clears them, and the
// levels a ratio gives between two values. The table lives for the run and
// is never stored.
#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace pendrel {

inline constexpr std::size_t kRetracementSlots = 33;
// Slots below this one hold the built-in ratios.
inline constexpr int kFirstUserRatioSlot = 18;
inline constexpr std::size_t kRatioNameMax = 21;

// An empty Name marks a free slot.
struct TRetracementRatio {
  double Ratio = 1.0;
  std::string Name;
};
using TRetracementRatioTable = std::array<TRetracementRatio, kRetracementSlots>;

// The table as the program starts: the 18 built-in ratios, the rest free
// with ratio 1.
TRetracementRatioTable DefaultRetracementRatios();
// The program-wide table, made from DefaultRetracementRatios on first use.
TRetracementRatioTable& RetracementRatios();

// The first free slot, -1 when all 33 are used.
int FirstFreeRatioSlot();

// The level of ratio r between a (ratio 0) and b (ratio 1); for prices,
// moments and pixel positions alike.
inline double RatioLevel(double a, double b, double r) {
  return a + r * (b - a);
}

// The name a ratio gets when the user leaves it unnamed: "%7.4f", so 0.382
// becomes " 0.3820".
std::string UnnamedRatioName(double ratio);

// Stores the ratio in the first free slot under `name` (cut to 21
// characters); the slot, or -1 when the name is empty or no slot is free.
int AddRetracementRatio(const std::string& name, double ratio);
// Frees a user slot (18..32); false, with nothing changed, for a built-in
// slot or one outside the table.
bool DeleteRetracementRatio(int slot);
// Frees every user slot; the built-in ones stay.
void ClearRetracementRatios();

// The calculator's lines: one per slot, in slot order, that is checked and
// named: the name, " : " and bottom + r (top - bottom) as "%11.4f".
std::vector<std::string> RetracementCalculatorLines(double top, double bottom,
                                                    std::span<const bool, kRetracementSlots> on);

}  // namespace pendrel
