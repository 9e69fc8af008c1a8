#pragma once
// The special smoothing orbs of the astro composites: for each coordinate
// system and each pair of objects an orb (decimal degrees) that replaces the
// group orb; 0 means the pair has none. One program-wide table, read at
// start and written at exit.
//
// Coordinate systems follow the newer composite window's list: 0 "Geo",
// 1 "Right Asc", 2 "Helio", 3 "Decl", 4 "Geo Lat", 5 "Phase", 6 "In Mundo",
// 7 "Helio Lat", 8 "Sidereal". Objects are 0..39.
//
// The file is the table's memory image: 9 x 40 x 40 little-endian 4-byte
// floats, entry (z, i, j) at byte 6,400 z + 160 i + 4 j, no header; its name
// ends in ".ini" although it is binary.
#include <array>
#include <cstdint>
#include <string>

namespace pendrel {

inline constexpr std::int32_t kOrbCoordinates = 9;
inline constexpr std::int32_t kOrbObjects = 40;
inline constexpr std::size_t kSmoothingOrbEntries = 9 * 40 * 40;
inline constexpr std::size_t kSmoothingOrbFileBytes = 4 * kSmoothingOrbEntries;  // 57,600

struct TSmoothingOrbTable {
  std::array<float, kSmoothingOrbEntries> Entries{};
  // Entry (z, i, j); the indices must lie in 0..8 and 0..39.
  float& At(std::int32_t z, std::int32_t i, std::int32_t j);
  float At(std::int32_t z, std::int32_t i, std::int32_t j) const;
  // Stores |value| in (z, i, j) and (z, j, i).
  void SetPair(std::int32_t z, std::int32_t i, std::int32_t j, double value);
  // Every entry of coordinate z to 0.
  void ClearCoordinate(std::int32_t z);
};

TSmoothingOrbTable& SmoothingOrbTable();

// "Ini/Com_Sm_Orb_new_39.ini", read at start, and "Ini/Com_Sm_Orb_39.ini",
// written at exit, in the program folder. Edits of a run reach the next
// start only when the exit file is copied over the start file.
std::string SmoothingOrbStartFile();
std::string SmoothingOrbExitFile();

// Zeros, then the start file's records when it exists: a short file keeps
// the records it held, a longer one gives its first 57,600 bytes.
void LoadSmoothingOrbTable();
// The whole table into the exit file, through a temporary file; nothing
// (and no message) when the "Ini" folder is missing or the file cannot be
// written. False then.
bool SaveSmoothingOrbTable();

// The special orb of the pair (i, j) in coordinate z: true and its absolute
// value in `orb` when the entry is not 0; false and `orb` = `default_orb`
// otherwise, and for indices outside the table.
bool GetSmoothingOrb(std::int32_t i, std::int32_t j, std::int32_t z, double& orb,
                     double default_orb);

}  // namespace pendrel
