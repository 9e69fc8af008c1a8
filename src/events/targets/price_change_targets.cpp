/*
 * Converts a price change target to and from its stored text, words it for display, compares
 * targets and rates how far a value belongs to a range. Kind steers the target functions by
 * deciding which of Value, Level and Count matter. TextToTarget does not check Level against
 * Count, so PriceChangeText tests the range itself before it looks up a grade name.
 * FuzzyMembership works on plain numbers and takes its shape from the program flags.
 */
#include "events/targets/price_change_targets.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

// Names of levels 1..n among n grades, n = 2..9. "Meddium" is how stored
// texts and reports have always spelt it.
const std::array<std::array<const char*, 9>, 8> kGradeNames = {{
    {"Low", "High"},
    {"Low", "Meddium", "High"},
    {"Lowest", "Low", "Medium", "High"},
    {"Lowest", "Low", "Medium", "High", "Highest"},
    {"Lowest", "Lower", "Low", "Medium", "High", "Highest"},
    {"Lowest", "Lower", "Low", "Medium", "High", "Higher", "Highest"},
    {"Lowest", "Lower", "Low", "Low Medium", "Medium", "High", "Higher", "Highest"},
    {"Lowest", "Lower", "Low", "Low Medium", "Medium", "High Medium", "High", "Higher", "Highest"},
}};

int SignOf(double v) {
  return v > 0 ? 1 : v < 0 ? -1 : 0;
}

}  // namespace

std::string TargetToText(const TPriceChangeTarget& target) {
  return CutToShort(std::to_string(target.Kind) + ";" + FloatToAdaptive(false, target.Value) + ";" +
                    std::to_string(target.Level) + ";" + std::to_string(target.Count));
}

TPriceChangeTarget TextToTarget(std::string_view text) {
  const CharSet delims{';'};
  auto integer = [&](int n, std::int32_t default_value) {
    std::int32_t v = 0;
    return StrToIntCheck(ExtractWord(n, text, delims), v) ? v : default_value;
  };
  TPriceChangeTarget target;
  const std::int32_t kind = integer(1, 0);
  // A number outside the range of a byte becomes kind 0 instead of wrapping; 258 would otherwise
  // turn into 2, a fuzzy grade.
  target.Kind = kind >= 0 && kind <= 255 ? static_cast<std::uint8_t>(kind) : 0;
  TryStrToFloatAnySep(ExtractWord(2, text, delims), target.Value, 1.0);
  target.Level = integer(3, 1);
  // These fallbacks are not those of DefaultPriceChangeTarget, whose count is 5: the text "1;2.5"
  // gives kind 1, value 2.5, level 1 and count 2.
  target.Count = integer(4, 2);
  return target;
}

std::string PriceChangeText(int count, int level) {
  if (level == 0) return "No Changes";
  // Widened before the absolute value is taken, since the lowest int has no positive counterpart
  // in int.
  const long long grade = std::llabs(static_cast<long long>(level));
  if (count > 9)
    return std::to_string(
               static_cast<long long>(std::nearbyint(static_cast<double>(grade) * 100 / count))) +
           "%";
  // Level 0 and counts above 9 have already returned, so past this test count is 2..9 and grade is
  // 1..count. Level -2 of 3 reads row 1, column 1: "Meddium".
  if (count < 2 || grade > count) return {};
  return kGradeNames[static_cast<std::size_t>(count - 2)][static_cast<std::size_t>(grade - 1)];
}

std::string TargetChangeText(const TPriceChangeTarget& target, std::string_view up_text,
                             std::string_view down_text, int mode) {
  switch (target.Kind) {
    case 0:
      return CutToShort(FloatToAdaptive(false, target.Value) + " pt.");
    case 1:
      return CutToShort(FloatToAdaptive(false, target.Value) + " %");
    case 2: {
      const std::string grade = PriceChangeText(target.Count, target.Level);
      const std::string text = (mode == 0 ? " GRADE(" : " (") + grade + ")";
      // The grade name ignores the sign of the level, so levels 2 and -2 share it and the up or
      // down text has to tell them apart.
      const int sign = TargetSign(target);
      if (sign < 0) return CutToShort(std::string(down_text) + " " + text);
      if (sign > 0) return CutToShort(std::string(up_text) + " " + text);
      return "No Changes";
    }
    case 4:
      return "Value Itself";
    default:
      return {};
  }
}

int TargetSign(const TPriceChangeTarget& target) {
  switch (target.Kind) {
    case 0:
    case 1:
      return SignOf(target.Value);
    case 2:
      return SignOf(target.Level);
    default:
      return 0;
  }
}

bool SameTarget(const TPriceChangeTarget& a, const TPriceChangeTarget& b) {
  if (a.Kind != b.Kind) return false;
  switch (a.Kind) {
    case 0:
    case 1:
      return a.Value == b.Value;
    case 2:
      return a.Level == b.Level && a.Count == b.Count;
    default:
      return false;
  }
}

bool TargetIsActive(const TPriceChangeTarget& target) {
  return target.Kind != 3;
}

double FuzzyMembership(double low, double high, double x, double shift, double sharpness) {
  const double mid = (low + high) * 0.5;
  const double half = (high - low) * 0.5;
  // A single-point range must leave here, because both the Gaussian and the triangle divide by
  // half.
  if (half == 0) return 1.0;
  switch (Program().FuzzyMembershipShape) {
    case 0: {
      // For the range 0..10 with sharpness 1 and shift 0, x = 10 gives t = 1 and a membership of
      // about 0.37. Shift 1 moves the peak from 5 down to 0.
      const double t = ((x - mid) + shift * half) * sharpness / half;
      const double m = std::exp(-t * t);
      // An infinite t yields 0, which is finite; the fallback is for a t that is not a number.
      return std::isfinite(m) ? m : 1.0;
    }
    case 1:
      if (x < low || x > high) return 0;
      return 1 - std::fabs(x - mid) / half;
    case 2:
      return x >= low && x <= high ? 1 : 0;
    default:
      return 1.0;
  }
}

}  // namespace pendrel
