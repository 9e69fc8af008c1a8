/*
 * Holds the program's single aspect table, built on the first call of AspectTable() and shared by
 * reference, so a change made through it is seen by every later reader.
 */
#include "foundation/chart/aspect_table.h"

#include <algorithm>

#include "platform/text_codec.h"

namespace pendrel {

TAspectTable::TAspectTable() {
  struct Row {
    const char8_t* name;
    double angle;
    std::uint8_t group;
    double weight;
  };
  // A row's place is its aspect number, so rows must not be reordered: the constants 19, 20, 22
  // and 23 in the header point at the four rows with codes instead of degrees.
  static constexpr Row kBuiltIn[kBuiltInAspectCount] = {
      {u8"  0°", 0, 1, 1.0},
      {u8" 60°", 60, 2, 1.0},
      {u8" 90°", 90, 3, 1.0},
      {u8"120°", 120, 4, 1.0},
      {u8"180°", 180, 5, 1.0},
      {u8" 30°", 30, 2, 0.3},
      {u8"150°", 150, 6, 1.0},
      {u8" 45°", 45, 3, 0.3},
      {u8"135°", 135, 3, 0.5},
      {u8" 72°", 72, 7, 1.0},
      {u8" 36°", 36, 7, 0.5},
      {u8"144°", 144, 7, 0.5},
      {u8"108°", 108, 7, 0.3},
      {u8" 51°", 51.428571, 1, 0.1},
      {u8" 40°", 40, 1, 0.2},
      {u8" 80°", 80, 1, 0.2},
      {u8" 20°", 20, 1, 0.1},
      {u8"100°", 100, 1, 0.2},
      {u8"Антис", kAntiscionCode, 1, 0.2},
      {u8"КонтрАнтис", kContraAntiscionCode, 1, 0.2},
      {u8" 18°", 18, 7, 0.3},
      {u8"Параллель", kParallelCode, 1, 0.2},
      {u8"КонтрПарал", kContraParallelCode, 1, 0.2},
      {u8"22.5°", 22.5, 3, 0.3},
  };
  // Entry n takes row n - 1, so aspect 2 is the 60° row; entry 0 keeps its defaults.
  for (int n = 1; n <= kAspectTableSize; ++n) {
    TAspectEntry& e = Entries[n];
    if (n <= kBuiltInAspectCount) {
      const Row& row = kBuiltIn[n - 1];
      e = {platform::Cp1251(row.name), row.angle, row.group, row.weight};
    } else {
      // Room for the user's own aspects, added in family 1 with full weight.
      e = {platform::Cp1251(u8"  °"), 0, 1, 1.0};
    }
  }
}

TAspectTable& AspectTable() {
  static TAspectTable table;
  return table;
}

int AspectsInUse() {
  // InUse is a public field, so it is limited here on each read: 100 gives 84 and -1 gives 0.
  return std::clamp(AspectTable().InUse, 0, kAspectTableSize);
}

}  // namespace pendrel
