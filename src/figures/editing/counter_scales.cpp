/*
 * Supplies the scale and harmonics values of a distance counter: a stepping ladder, a list of
 * recent texts without duplicates, and scales computed from listed distances. ReadHarmonicAngles
 * turns the angle file into decimal degrees, the form HarmonicScales expects for its distances.
 * HarmonicScales then solves a right triangle for each distance, with the time span as one leg and
 * the scaled price span as the other.
 */
#include "figures/editing/counter_scales.h"

#include <array>
#include <cmath>

#include "foundation/files/ini_file.h"
#include "foundation/files/line_reader.h"
#include "foundation/files/program_files.h"
#include "foundation/lists/pair_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

namespace {

constexpr std::array<double, 13> kLadder = {
    0.000001, 0.000005, 0.00001, 0.00005, 0.0001, 0.0005, 0.001, 0.005, 0.01, 0.05, 0.1, 0.5, 1};

}  // namespace

double ScaleLadderStep(double value, bool up) {
  if (up) {
    if (value == 0) return kLadder.front();
    // Matches are exact, and the loop stops before the last rung, so 1 falls through to rounding
    // and gives 2; 0.3 is no rung and gives 1.
    for (std::size_t i = 0; i + 1 < kLadder.size(); ++i)
      if (value == kLadder[i]) return kLadder[i + 1];
    return std::nearbyint(value) + 1;
  }
  // Starts at the second rung because the lowest has none below it.
  for (std::size_t i = 1; i < kLadder.size(); ++i)
    if (value == kLadder[i]) return kLadder[i - 1];
  return std::nearbyint(value) - 1;
}

bool PushHarmonicsText(std::vector<std::string>& stack, const std::string& text) {
  if (text.empty()) return false;
  for (const std::string& entry : stack)
    if (SameTextIgnoringCase(entry, text)) return false;
  stack.insert(stack.begin(), text);
  return true;
}

std::string HarmonicAnglesFileName() {
  return ProgramFilePath("") + "2D_Harmonic_Angles.lst";
}

std::vector<double> ReadHarmonicAngles(const std::string& file_name) {
  std::vector<double> distances;
  TLineReader reader;
  reader.Open(file_name);
  while (!reader.Eof()) {
    std::string line;
    reader.ReadLine(line, 100);
    if (line.find("/*") != std::string::npos) continue;
    double value = 0;
    // The file's numbers are packed, so 7.3000 means 7 degrees 30 minutes and is stored as 7.5.
    if (TryStrToFloatAnySep(TrimShort(line), value, 0))
      distances.push_back(PackedDMSToDecimal(value));
  }
  return distances;
}

void HarmonicScales(const std::vector<double>& distances, double time_span, double price_span,
                    TQoraDoubleAndStringList& list) {
  // Cleared before the checks, so unusable spans leave an empty list and not the previous results.
  list.Clear();
  if (IsMissing(time_span) || IsMissing(price_span) || time_span == 0 || price_span == 0) return;
  const double a = std::fabs(time_span);
  const double b = std::fabs(price_span);
  for (const double r : distances) {
    // With spans 3 in time and 8 in price, a distance of 5 gives d = 16, so s = 8 / 4 = 2 and the
    // price leg measures 4.
    const double d = r * r - a * a;
    if (!(d > 0)) continue;
    // At s price units per unit the price span measures b / s = sqrt(d)
    // units, so the two spans make a distance of r.
    const double s = b / std::sqrt(d);
    const double ratio = (b / s) / a;
    if (ratio < 0.00001 || ratio > 100000) continue;
    list.Add("distance=" + AngleToStr(1, r) + "  scale=" + FloatToAdaptive(false, s) +
                 " (T=" + AngleToStr(1, a) + " Price=" + AngleToStr(1, b / s) + ")",
             s, 0, 0, 0);
  }
}

}  // namespace pendrel
