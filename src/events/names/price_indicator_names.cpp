/*
 * Turns an indicator number into the upper-case text that event names show, and keeps the set of
 * numbers whose values can be negative. The list function asks the single-entry function for each
 * number, so both give the same text.
 */
#include "events/names/price_indicator_names.h"

#include <algorithm>

#include "foundation/chart/name_tables.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

constexpr std::size_t kNameMax = 36;
constexpr int kOwnNames = 14;

const std::array<const char*, kOwnNames> kOwnNameTexts = {
    "OPEN",   "HIGH",   "LOW",    "CLOSE",    "VOLUME",   "OPEN INT",  "RSI",
    "!(H-L)", "!(C-O)", "!(O-L)", "MAX(O,C)", "MIN(O,C)", "(H+L+C)/3", "(H+L)/2"};

}  // namespace

std::string PriceIndicatorName(int indicator) {
  if (indicator < 0 || indicator >= kPriceIndicatorCount) return "";
  if (indicator < kOwnNames) return kOwnNameTexts[static_cast<std::size_t>(indicator)];
  std::string name = UpperAscii(PriceFieldNames()[static_cast<std::size_t>(indicator)]);
  std::replace(name.begin(), name.end(), '%', '!');
  return LeftShort(name, kNameMax);
}

std::array<std::string, kPriceIndicatorCount> PriceIndicatorNames() {
  std::array<std::string, kPriceIndicatorCount> names;
  for (int i = 0; i < kPriceIndicatorCount; ++i)
    names[static_cast<std::size_t>(i)] = PriceIndicatorName(i);
  return names;
}

const ObjectSet& SignedPriceIndicators() {
  static const ObjectSet signed_set = [] {
    // Number 8 is !(C-O), which falls below zero when the close is under the open. Its neighbours
    // 7, !(H-L), and 9, !(O-L), are measured from the low and stay out.
    ObjectSet s{8};
    for (const auto& [first, last] : {std::pair{15, 27}, std::pair{37, 40}, std::pair{45, 48},
                                      std::pair{57, 66}, std::pair{69, 80}, std::pair{82, 110}})
      s = s | ObjectSet::Range(first, last);
    return s;
  }();
  return signed_set;
}

}  // namespace pendrel
