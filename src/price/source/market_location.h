#pragma once
// What the market-location and trading-days dialogs compute: the ready-made
// exchange locations (the "*.tz" zone files of the program folder), the
// location line such a file may carry, and the holiday lines of the
// trading-days dialog.
#include <optional>
#include <string>
#include <vector>

#include "astro_kernel/time/trade_time.h"

namespace pendrel {

// Names of the exchange-location presets: every "*.tz" file of the program
// folder whose name holds no "20" (those are dated histories), each up to its
// first ".". Sorted by file name.
std::vector<std::string> ExchangeLocationPresets();
// The preset's file by absolute path: program folder + name + ".tz", any "&"
// of the name removed (a menu may insert one).
std::string ExchangeLocationFile(const std::string& preset);

// One field of a location line: the number as written (packed D.MMSS or
// H.MMSS) and whether its side letter was the first of the pair (N, E).
struct TLocationField {
  double Value = 0;
  bool NorthOrEast = false;
};
// "Location=40.4251N;74.0023W;5.0W": latitude, longitude and zone, each
// empty when it does not read as a number once the letters E, N, S and W
// are removed.
struct TExchangeLocation {
  std::optional<TLocationField> Latitude, Longitude, Zone;
};
// The first line of the file holding "Location=" (lines cut to 255 bytes);
// nothing when the file has none or cannot be read.
std::optional<TExchangeLocation> ReadExchangeLocation(const std::string& file_name);
// The part of one such line after its first "=" (up to a further "=").
TExchangeLocation ParseExchangeLocation(const std::string& line);

// The holiday table as the dialog lists it: "month;day", January 1 first.
std::vector<std::string> HolidayLines(const THolidayTable& table);
// Clears the table and marks every line "month;day" or "month,day" whose
// month reads 1..12 and day 1..31; other lines are skipped, further words
// ignored.
void HolidaysFromLines(THolidayTable& table, const std::vector<std::string>& lines);

}  // namespace pendrel
