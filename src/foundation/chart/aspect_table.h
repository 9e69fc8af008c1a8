#pragma once
// The aspect table: 84 entries numbered from 1, of which the first
// AspectsInUse() are offered. Angles below 500 are degrees; 1000, 2000, 3000
// and 4000 are the codes of the antiscion, contra-antiscion, parallel and
// contra-parallel. The orb table file replaces the count and the entries
// from 25 on.
#include <array>
#include <cstdint>
#include <string>

namespace pendrel {

inline constexpr int kAspectTableSize = 84;
inline constexpr int kBuiltInAspectCount = 24;
inline constexpr int kAspectAntiscion = 19;
inline constexpr int kAspectContraAntiscion = 20;
inline constexpr int kAspectParallel = 22;
inline constexpr int kAspectContraParallel = 23;
inline constexpr double kAntiscionCode = 1000;
inline constexpr double kContraAntiscionCode = 2000;
inline constexpr double kParallelCode = 3000;
inline constexpr double kContraParallelCode = 4000;

struct TAspectEntry {
  std::string Name;  // code page 1251, at most 10 bytes
  double Angle = 0;
  std::uint8_t Group = 0;
  double Weight = 0;
};

struct TAspectTable {
  // Index 1..84; index 0 is unused.
  std::array<TAspectEntry, kAspectTableSize + 1> Entries;
  int InUse = kBuiltInAspectCount;
  TAspectTable();
  const TAspectEntry& operator[](int n) const { return Entries[n]; }
};

// The program-wide table with its built-in contents.
TAspectTable& AspectTable();
// The count of entries offered: the table's InUse held to 0..84.
int AspectsInUse();

}  // namespace pendrel
