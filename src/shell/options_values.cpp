/*
 * Formats the bar-count texts, writes the bar-limit file, converts times of day and copies the
 * astronomy switches to and from the program's settings. The switches live in two places, the
 * calculation settings and the program flags, and are gathered into one comparable value.
 */
#include "shell/options_values.h"

#include <cmath>

#include "astro_kernel/chart/calculation_settings.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "platform/os.h"
#include "price/history/price_history.h"

namespace pendrel {

std::string BarCountReadOut(std::int32_t bars) {
  return FloatToAdaptive(false, bars * 0.000001) + "M";
}

std::string BarMemoryReadOut(std::int32_t bars) {
  // kBytesPerBar is a double, so the product cannot overflow: 10,000,000 bars come to 9.5e9 bytes,
  // beyond a 32-bit integer.
  return std::to_string(bars) + " bars use " +
         FloatToAdaptive(false, kBytesPerBar * bars * 0.000001) + " Mb RAM";
}

std::string RestartMessage(std::int32_t bars) {
  return "You have to restart the program to activate " + FloatToAdaptive(false, bars / 1000.0) +
         " bars version!";
}

bool WriteMaxBarsFile(std::int32_t bars) {
  return platform::WriteFileAtomic(ProgramFilePath("") + kMaxBarsFileName,
                                   std::to_string(bars) + "\r\n");
}

std::int32_t PackedHoursToMinutes(double packed) {
  // Packed 9.30 is 9.5 hours, hence 570 minutes. Rounding keeps a product just below a whole
  // minute from being truncated to the minute before.
  return static_cast<std::int32_t>(std::nearbyint(PackedDMSToDecimal(packed) * 60));
}

double MinutesToPackedHours(std::int32_t minutes) {
  return DecimalToPackedDMS(minutes / 60.0);
}

TAstroSwitches CurrentAstroSwitches() {
  const CalculationSettings& c = Calculation();
  const ProgramFlags& p = Program();
  // The values are matched by position, so their order must follow the fields of TAstroSwitches;
  // two swapped bools would still compile.
  return {c.EclipseSearchMode, c.HouseSystem,        c.ParalaksDetect != 0,
          c.UseVLight != 0,    c.MeanMoonNode != 0,  p.SiderealSystem,
          p.ChineseWindows,    c.EclipseMinCoverage, c.EclipseKinds};
}

void StoreAstroSwitches(const TAstroSwitches& s) {
  CalculationSettings& c = Calculation();
  ProgramFlags& p = Program();
  c.EclipseSearchMode = s.EclipseSearchMode;
  c.HouseSystem = s.HouseSystem;
  c.ParalaksDetect = s.Parallax ? 1 : 0;
  c.UseVLight = s.Aberration ? 1 : 0;
  c.MeanMoonNode = s.MeanNode ? 1 : 0;
  p.SiderealSystem = s.SiderealSystem;
  p.ChineseWindows = s.ChineseWindows;
  c.EclipseMinCoverage = s.EclipseMinCoverage;
  // After a store with no kind set, CurrentAstroSwitches returns 1 here and so differs from the
  // value passed in.
  c.EclipseKinds = s.EclipseKinds != 0 ? s.EclipseKinds : 1;
}

}  // namespace pendrel
