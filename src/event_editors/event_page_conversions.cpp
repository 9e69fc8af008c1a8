/*
 * Translates between what the editor's controls hold and what an event record stores, mostly as
 * pairs of small functions, one for each direction. The functions keep no state; their results
 * depend on the arguments and on constant code tables. Where a control has nothing chosen, the
 * reading function takes the old value and gives it back, so a stored value that the list can't
 * show survives. The asteroid functions go through a large flag set, which puts the numbers in
 * order and merges repeats.
 */
#include "event_editors/event_page_conversions.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>

#include "foundation/lists/flag_sets.h"
#include "foundation/text/packed_dms.h"

namespace pendrel {

std::uint8_t ListIndexValue(int item, std::uint8_t old) {
  if (item < 0 || item > 255) return old;
  return static_cast<std::uint8_t>(item);
}

void OrderBounds(double& lower, double& upper) {
  if (lower > upper) std::swap(lower, upper);
}

// The comparison is exact, without a tolerance, and gives the same answer whichever bound comes
// first.
std::uint8_t ModeFromBounds(double lower, double upper) {
  return lower == upper ? 1 : 0;
}

std::uint8_t AngleDirectionCode(int item, std::uint8_t old) {
  switch (item) {
    case 0:
      return 1;
    case 1:
      return 2;
    case 2:
      return 0;
    default:
      return old;
  }
}

// Undoes AngleDirectionCode for the codes 0, 1 and 2. Code 3 shows as item 2 and is read back as
// 0, so it doesn't survive a round trip.
int AngleDirectionItem(std::uint8_t code) {
  if (code == 0 || code == 3) return 2;
  if (code == 1) return 0;
  return 1;
}

std::uint8_t PictureFramesCode(int picture_frame, int aspected_frame) {
  if (picture_frame == 0) return aspected_frame == 0 ? 3 : 1;
  return aspected_frame == 0 ? 0 : 2;
}

// Code 1 gives 0 and 1, code 2 gives 1 and 1, code 3 gives 0 and 0, and code 0 gives 1 and 0. This
// must stay the inverse of PictureFramesCode, which treats any frame other than 0 as transit.
void PictureFramesFromCode(std::uint8_t code, int& picture_frame, int& aspected_frame) {
  picture_frame = (code == 1 || code == 3) ? 0 : 1;
  aspected_frame = (code == 1 || code == 2) ? 1 : 0;
}

double PackedHoursFromMinutes(std::int32_t minutes) {
  // Built from whole hours and minutes: through decimal hours, 59 minutes
  // would round to 58 minutes and 60 seconds.
  const int sign = minutes < 0 ? -1 : 1;
  // The sign is passed on separately, so division and remainder work on a positive number: -90
  // becomes 1 hour, 30 minutes and sign -1.
  const int whole = minutes < 0 ? -minutes : minutes;
  return PackDMS(whole / 60, whole % 60, 0, sign);
}

std::int32_t MinutesFromPackedHours(double packed_hours) {
  // Rounding matters because decimal hours are seldom exact in binary; a product just under 90
  // would lose a minute if it were cut off.
  return static_cast<std::int32_t>(std::nearbyint(PackedDMSToDecimal(packed_hours) * 60.0));
}

namespace {
// In these tables the position is the list item and the value is the stored code, so item 3 here
// stores 10. Reordering or inserting entries must go together with the list the page shows, or
// items will store the wrong codes.
constexpr std::array<std::uint8_t, 5> kZodiacCodes = {0, 1, 2, 10, 8};
constexpr std::array<std::uint8_t, 11> kAspectCodes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 13, 10};
constexpr std::array<std::uint8_t, 4> kMidpointCodes = {0, 1, 2, 5};
constexpr std::array<std::uint8_t, 5> kPictureCodes = {0, 1, 2, 4, 5};
constexpr std::array<std::uint8_t, 10> kAngleFunctionCodes = {0, 2, 5, 7, 8, 4, 6, 11, 12, 1};
constexpr std::array<std::uint8_t, 3> kRulershipCodes = {0, 2, 8};
}  // namespace

std::span<const std::uint8_t> ZodiacCoordinateCodes() {
  return kZodiacCodes;
}
std::span<const std::uint8_t> AspectCoordinateCodes() {
  return kAspectCodes;
}
std::span<const std::uint8_t> MidpointCoordinateCodes() {
  return kMidpointCodes;
}
std::span<const std::uint8_t> PictureCoordinateCodes() {
  return kPictureCodes;
}
std::span<const std::uint8_t> AngleFunctionCoordinateCodes() {
  return kAngleFunctionCodes;
}
std::span<const std::uint8_t> RulershipCoordinateCodes() {
  return kRulershipCodes;
}

// In the midpoint table code 5 is item 3, while code 3 is absent and gives -1. CoordinateCode
// answers that -1 with the old code, so the pair keeps a code that the list lacks.
int CoordinateItem(std::span<const std::uint8_t> codes, std::uint8_t code) {
  for (std::size_t i = 0; i < codes.size(); ++i)
    if (codes[i] == code) return static_cast<int>(i);
  return -1;
}

std::uint8_t CoordinateCode(std::span<const std::uint8_t> codes, int item, std::uint8_t old) {
  if (item < 0 || static_cast<std::size_t>(item) >= codes.size()) return old;
  return codes[static_cast<std::size_t>(item)];
}

double PatternOrb(double orb) {
  return orb < kMinPatternOrb ? kMinPatternOrb : orb;
}

bool SetItemChecked(const ObjectSet& set, int item, int first) {
  return set.Contains(item + first);
}

// The shift must be the same as in SetItemChecked: with `first` 1, item 0 stands for member 1.
ObjectSet SetFromCheckedItems(std::span<const bool> checked, int first) {
  ObjectSet set;
  for (std::size_t i = 0; i < checked.size(); ++i)
    if (checked[i]) set.Add(static_cast<int>(i) + first);
  return set;
}

// The first box is the lowest bit: checked, unchecked, checked gives 5. Boxes past the eighth are
// ignored.
std::uint8_t BitsFromChecks(std::span<const bool> checked) {
  unsigned bits = 0;
  for (std::size_t i = 0; i < checked.size() && i < 8; ++i)
    if (checked[i]) bits |= 1u << i;
  return static_cast<std::uint8_t>(bits);
}

// A set of 3 and 7 shows 3; an empty set looks the same as one holding 0.
int YearDigitShown(const ObjectSet& digits) {
  for (int d = 0; d <= 9; ++d)
    if (digits.Contains(d)) return d;
  return 0;
}

std::uint8_t AngleFunctionMode(int function) {
  const bool moment = (function >= 3 && function <= 8) || (function >= 14 && function <= 16) ||
                      function == 21 || function == 22;
  return moment ? 1 : 0;
}

bool AsteroidSlotsFromLines(const std::vector<std::string>& lines, TAsteroidSlots& slots) {
  // Cleared first so that no earlier number is left in the slots behind the new ones.
  slots.fill(0);
  // A flag set of 310,001 bits is too large for the stack.
  auto numbers = std::make_unique<TFlagSetLarge>();
  numbers->ReadRanges(lines);
  std::size_t used = 0;
  // 0 marks an empty slot, so a 0 in the text takes none.
  for (int n = 1; n <= TFlagSetLarge::kLast; ++n) {
    if (!numbers->Contains(n)) continue;
    // Tested before the write, so exactly 70 numbers succeed and only a 71st returns false, with
    // the slots already full.
    if (used == slots.size()) return false;
    slots[used++] = n;
  }
  return true;
}

std::vector<std::string> AsteroidLines(const TAsteroidSlots& slots) {
  auto numbers = std::make_unique<TFlagSetLarge>();
  for (std::int32_t n : slots)
    if (n != 0) numbers->Include(n);
  std::vector<std::string> lines;
  numbers->WriteRangesToList(lines);
  return lines;
}

int TargetCombinations(const TPriceChangeTarget& target, bool show_sign, bool exclude_zero_grade) {
  switch (target.Kind) {
    case 0:
    case 1:
      return 2;
    case 2:
      // The zero grade has no direction, so it is added after the doubling. A count of 5 gives 11
      // with a sign and the zero grade, and 5 with neither.
      return target.Count * (show_sign ? 2 : 1) + (exclude_zero_grade ? 0 : 1);
    default:
      return 1;
  }
}

}  // namespace pendrel
