#pragma once
// What the Options dialog computes apart from its controls: the read-outs
// of the bar-count input, the data-feed times of day, the bar-limit file and
// the astronomy switches whose change makes open models stale.
#include <cstdint>
#include <string>

namespace pendrel {

// The most bars a price history takes, and so the top of the dialog's
// bar-count input.
inline constexpr std::int32_t kMostHistoryBars = 10'000'000;
inline constexpr std::int32_t kLeastBarSetting = 50'000;
// Memory of one bar: the price bar and the positions part of its per-bar
// record.
inline constexpr double kBytesPerBar = 950;

// "1.0M" for a million bars.
std::string BarCountReadOut(std::int32_t bars);
// "1000000 bars use 950.0 Mb RAM".
std::string BarMemoryReadOut(std::int32_t bars);
// "You have to restart the program to activate 1000.0 bars version!".
std::string RestartMessage(std::int32_t bars);
// Rewrites "Max_Bars_In_Pendrel.info" in the program folder with the count
// as one decimal line; false when it cannot be written (the old file stays).
bool WriteMaxBarsFile(std::int32_t bars);

// A time of day in minutes from packed H.MMSS hours, rounded to the whole
// minute (ties to even), and back.
std::int32_t PackedHoursToMinutes(double packed);
double MinutesToPackedHours(std::int32_t minutes);

// The settings whose change makes the astro data of open models stale.
struct TAstroSwitches {
  std::uint8_t EclipseSearchMode = 0;
  std::uint8_t HouseSystem = 0;
  bool Parallax = false;
  bool Aberration = false;
  bool MeanNode = false;
  int SiderealSystem = 0;
  bool ChineseWindows = false;
  std::uint8_t EclipseMinCoverage = 0;
  // Bit 0 total, 1 annular, 2 partial, 3 hybrid.
  std::uint8_t EclipseKinds = 0;
  bool operator==(const TAstroSwitches&) const = default;
};
// As the program's settings hold them now.
TAstroSwitches CurrentAstroSwitches();
// Into the settings; no eclipse kind searches the total ones only.
void StoreAstroSwitches(const TAstroSwitches& switches);

}  // namespace pendrel
