/*
 * Builds price-index records, supplies their name lists and default, and decides which settings
 * get the mark in output lists. The record is its stored bytes, so loading is a plain copy and
 * each getter decodes its field when called.
 */
#include "foundation/program/price_index_record.h"

#include "foundation/program/price_index_kinds.h"

namespace pendrel {

// The last field starts at 146 and takes 4 bytes, which gives 150.
static_assert(price_index_offset::SmLag + 4 == kPriceIndexRecordSize);

TPriceIndexRecord TPriceIndexRecord::FromBytes(const Bytes& bytes) {
  TPriceIndexRecord record;
  // No field is checked, so an unknown kind survives loading and saving unchanged.
  record.bytes_ = bytes;
  return record;
}

const std::array<std::string, kPriceIndexKindCount>& PriceIndexKindNames() {
  static const std::array<std::string, kPriceIndexKindCount> names = [] {
    std::array<std::string, kPriceIndexKindCount> made;
    for (const PriceIndexKindRow& row : PriceIndexKinds())
      made[static_cast<std::size_t>(row.kind)] = row.name;
    return made;
  }();
  return names;
}

const std::array<std::string, 7>& PriceIndexFieldNames() {
  static const std::array<std::string, 7> names = {"Open",   "High",     "Low", "Close",
                                                   "Volume", "Open Int", "RSI"};
  return names;
}

TPriceIndexRecord BuiltInDefaultPriceIndex() {
  // Starts with all bytes 0, so the fields of the other kinds are 0 too.
  TPriceIndexRecord record;
  record.SetKind(kIndexRelativeOscillator);
  record.SetRpoWindow1(1);
  record.SetRpoWindow2(50);
  record.SetRpoWindow3(50);
  record.SetRpoMethod(1);
  record.SetRpoField(3);
  return record;
}

TPriceIndexRecord& DefaultPriceIndex() {
  // Copied from the built-in values on the first call only; later changes through the reference
  // last until the program ends.
  static TPriceIndexRecord record = BuiltInDefaultPriceIndex();
  return record;
}

bool IndicatorSettingsFlag(const TIndicatorSettings& settings) {
  switch (settings.Kind()) {
    case kIndexStandard: {
      const std::int32_t field = settings.StdField();
      return (field >= 19 && field <= 22) || field == 61 || field == 62;
    }
    case kIndexOscillator:
      return settings.OscMethod() == 1 && settings.OscField() == 3;
    case kIndexRelativeOscillator:
      // The second and third windows do not count, so the built-in default (1, 50, 50, method 1,
      // field 3) answers true.
      return settings.RpoWindow1() == 1 && settings.RpoMethod() == 1 && settings.RpoField() == 3;
    default:
      return false;
  }
}

}  // namespace pendrel
