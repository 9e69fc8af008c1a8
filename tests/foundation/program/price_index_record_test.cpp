/*
 * Pins the 150-byte price index record to its stored layout and checks what is built on it: the
 * default series, the table of kinds, the name lists and the flag for marked series. The layout
 * test drives the setters and getters from one table of offsets and widths. Records are made with
 * FromBytes and inspected with ToBytes, so a setter and getter that share the same wrong offset
 * still fail.
 */
#include "foundation/program/price_index_record.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <iterator>
#include <string>
#include <utility>

#include "foundation/program/price_index_kinds.h"

namespace pendrel {
namespace {

// Each field written alone must land at its offset and width and nowhere else.
TEST(PriceIndexRecord, EveryFieldHasItsStoredOffsetAndWidth) {
  using R = TPriceIndexRecord;
  // Hides the field's type behind two functions, so one loop can test integers, doubles, bytes and
  // booleans: set writes a fixed value and check reads it back.
  struct Case {
    const char* name;
    std::size_t offset;
    std::size_t width;
    std::function<void(R&)> set;
    std::function<bool(const R&)> check;
  };
  // Takes a setter and getter as member pointers and returns the writing and the reading function.
  // They capture by copy because they are called after this lambda has returned. The negative
  // value has four non-zero bytes, which shows a field stored too narrow.
  auto i32 = [](void (R::*set)(std::int32_t), std::int32_t (R::*get)() const) {
    return std::pair<std::function<void(R&)>, std::function<bool(const R&)>>{
        [=](R& r) { (r.*set)(-123456789); }, [=](const R& r) { return (r.*get)() == -123456789; }};
  };
  // An exact comparison is right here, since the same double is written and read back in its full
  // 8 bytes.
  auto f64 = [](void (R::*set)(double), double (R::*get)() const) {
    return std::pair<std::function<void(R&)>, std::function<bool(const R&)>>{
        [=](R& r) { (r.*set)(-2.75e-3); }, [=](const R& r) { return (r.*get)() == -2.75e-3; }};
  };
  auto u8 = [](void (R::*set)(std::uint8_t), std::uint8_t (R::*get)() const) {
    return std::pair<std::function<void(R&)>, std::function<bool(const R&)>>{
        [=](R& r) { (r.*set)(0xA5); }, [=](const R& r) { return (r.*get)() == 0xA5; }};
  };
  auto b8 = [](void (R::*set)(bool), bool (R::*get)() const) {
    return std::pair<std::function<void(R&)>, std::function<bool(const R&)>>{
        [=](R& r) { (r.*set)(true); }, [=](const R& r) { return (r.*get)(); }};
  };
// Builds a table row from one name: INT_FIELD(Kind, 0) gives the text "Kind", the offset 0, the
// width 4 and the functions made from SetKind and Kind. The width comes from the macro, so
// choosing the wrong macro for a field breaks the checks.
#define INT_FIELD(N, O) \
  { #N, O, 4, i32(&R::Set##N, &R::N).first, i32(&R::Set##N, &R::N).second }
#define DBL_FIELD(N, O) \
  { #N, O, 8, f64(&R::Set##N, &R::N).first, f64(&R::Set##N, &R::N).second }
#define U8_FIELD(N, O) \
  { #N, O, 1, u8(&R::Set##N, &R::N).first, u8(&R::Set##N, &R::N).second }
#define BOOL_FIELD(N, O) \
  { #N, O, 1, b8(&R::Set##N, &R::N).first, b8(&R::Set##N, &R::N).second }
  // The offsets of the stored record.
  const Case cases[] = {
      INT_FIELD(Kind, 0),          INT_FIELD(StdField, 4),      INT_FIELD(MaWindow, 8),
      INT_FIELD(MaMethod, 12),     INT_FIELD(MaField, 16),      INT_FIELD(OscWindow, 20),
      INT_FIELD(OscMethod, 24),    INT_FIELD(OscField, 28),     INT_FIELD(RpoWindow1, 32),
      INT_FIELD(RpoWindow2, 36),   INT_FIELD(RpoWindow3, 40),   INT_FIELD(RpoMethod, 44),
      INT_FIELD(RpoField, 48),     BOOL_FIELD(ZigHighLow, 52),  INT_FIELD(ZigField, 53),
      INT_FIELD(ZigSmooth, 57),    DBL_FIELD(ZigPercent, 61),   INT_FIELD(ZigForm, 69),
      DBL_FIELD(ZigCurvature, 73), BOOL_FIELD(ZigSkipGaps, 81), U8_FIELD(ZigWaveHL, 82),
      U8_FIELD(ZigForce, 83),      U8_FIELD(ZigLastWave, 84),   INT_FIELD(VolKind, 85),
      INT_FIELD(VolMethod, 89),    DBL_FIELD(VolAlpha, 93),     DBL_FIELD(VolThreshold, 101),
      INT_FIELD(RsiPeriod, 109),   U8_FIELD(BigInPercent, 113), DBL_FIELD(BigMinChange, 114),
      INT_FIELD(AdxPeriod, 122),   INT_FIELD(HurstWindow, 126), INT_FIELD(HurstKind, 130),
      INT_FIELD(SmField, 134),     INT_FIELD(SmWindow, 138),    INT_FIELD(SmMethod, 142),
      INT_FIELD(SmLag, 146),
  };
#undef INT_FIELD
#undef DBL_FIELD
#undef U8_FIELD
#undef BOOL_FIELD
  // The fields are packed without padding: ZigHighLow takes the single byte 52, so the four bytes
  // of ZigField start at the unaligned offset 53. The sum of the widths shows whether a field is
  // absent from the table.
  std::size_t covered = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPriceIndexRecord::Bytes filler;
    // A filler other than 0 makes a neighbouring byte that was wrongly cleared as visible as one
    // that was overwritten.
    filler.fill(0x3C);
    R r = R::FromBytes(filler);
    c.set(r);
    EXPECT_TRUE(c.check(r));
    const auto& bytes = r.ToBytes();
    for (std::size_t i = 0; i < kPriceIndexRecordSize; ++i) {
      const bool inside = i >= c.offset && i < c.offset + c.width;
      if (!inside) {
        EXPECT_EQ(bytes[i], 0x3C) << "byte " << i;
      }
    }
    // The values written all start with a byte other than the filler, so an unchanged byte here
    // means the setter began somewhere else.
    EXPECT_NE(bytes[c.offset], 0x3C);
    covered += c.width;
  }
  EXPECT_EQ(covered, kPriceIndexRecordSize);  // the fields fill the record
  static_assert(sizeof(TPriceIndexRecord) == 150);
  static_assert(std::is_same_v<TIndicatorSettings, TPriceIndexRecord>);
}

TEST(PriceIndexRecord, BooleanBytesReadAnyNonZeroValueAsTrue) {
  TPriceIndexRecord::Bytes bytes{};
  bytes[52] = 2;
  const TPriceIndexRecord r = TPriceIndexRecord::FromBytes(bytes);
  EXPECT_TRUE(r.ZigHighLow());
  EXPECT_EQ(r.ToBytes()[52], 2);  // kept as stored until set
}

TEST(PriceIndexRecord, DefaultIsARelativeOscillatorOfTheClose) {
  const TPriceIndexRecord d = BuiltInDefaultPriceIndex();
  EXPECT_EQ(d.Kind(), kIndexRelativeOscillator);
  EXPECT_EQ(d.RpoWindow1(), 1);
  EXPECT_EQ(d.RpoWindow2(), 50);
  EXPECT_EQ(d.RpoWindow3(), 50);
  EXPECT_EQ(d.RpoMethod(), 1);
  EXPECT_EQ(d.RpoField(), 3);
  int non_zero = 0;
  // Each comparison adds 0 or 1. The six bytes are the low bytes of the six fields checked above,
  // whose values all fit in one byte.
  for (std::uint8_t b : d.ToBytes()) non_zero += b != 0;
  EXPECT_EQ(non_zero, 6);  // every other byte 0
  EXPECT_EQ(DefaultPriceIndex(), d);
}

// One row per kind, in kind order: a name for the selector and the page,
// a menu name for every kind the menu offers (all but the standard one) and
// a computation for every kind but the plain field.
TEST(PriceIndexRecord, KindTableHasOneRowPerKind) {
  for (int k = 0; k < kPriceIndexKindCount; ++k) {
    SCOPED_TRACE(k);
    const PriceIndexKindRow* row = FindPriceIndexKind(k);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->kind, k);
    EXPECT_EQ(PriceIndexKindNames()[static_cast<std::size_t>(k)], row->name);
    EXPECT_FALSE(row->page.empty());
    // Comparing two booleans tests both directions: the standard kind must have no menu name and
    // the other kinds must have one. The family check below works the same way.
    EXPECT_EQ(row->menu.empty(), k == kIndexStandard);
    EXPECT_EQ(row->family == IndicatorFamily::kField, k == kIndexStandard);
  }
  for (int outside : {-1, kPriceIndexKindCount, 100})
    EXPECT_EQ(FindPriceIndexKind(outside), nullptr);
}

TEST(PriceIndexRecord, KindAndFieldNames) {
  EXPECT_EQ(PriceIndexKindNames()[0], "Standard");
  EXPECT_EQ(PriceIndexKindNames()[4], "MACD(12,26,9)");
  EXPECT_EQ(PriceIndexKindNames()[12], "Smooth Momentum");
  EXPECT_EQ(PriceIndexFieldNames()[5], "Open Int");
  EXPECT_EQ(PriceIndexFieldNames()[6], "RSI");
}

// The flag reads the record as 32-bit words counted from 1 (word 1 the
// kind); the cases set raw words so that a field moved in the accessors
// shows here.
TEST(PriceIndexRecord, IndicatorSettingsFlagOfTheMarkedSeries) {
  // Builds a record of zeros with the given words set, low byte first. Word w starts at byte 4 *
  // (w - 1), so word 7 covers bytes 24 to 27, where OscMethod is stored. The cast to unsigned
  // makes the shifts of -1 give FF four times.
  const auto record = [](std::initializer_list<std::pair<int, std::int32_t>> words) {
    TPriceIndexRecord::Bytes bytes{};
    for (const auto& [word, value] : words)
      for (int b = 0; b < 4; ++b)
        bytes[static_cast<std::size_t>(4 * (word - 1) + b)] =
            static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) >> (8 * b));
    return TPriceIndexRecord::FromBytes(bytes);
  };
  struct Case {
    TPriceIndexRecord r;
    bool flagged;
  };
  // Kind 0 is tested at both ends of two ranges of word 2, 19 to 22 and 61 to 62, and just outside
  // them. Kind 2 needs word 7 = 1 and word 8 = 3. Kind 3 needs words 9 and 12 = 1 and word 13 = 3;
  // its rows spoil one word at a time, so each condition is shown to count.
  const Case cases[] = {
      {record({{1, 0}, {2, 19}}), true},
      {record({{1, 0}, {2, 22}}), true},
      {record({{1, 0}, {2, 61}}), true},
      {record({{1, 0}, {2, 62}}), true},
      {record({{1, 0}, {2, 18}}), false},
      {record({{1, 0}, {2, 23}}), false},
      {record({{1, 0}, {2, 60}}), false},
      {record({{1, 0}, {2, 63}}), false},
      {record({{1, 2}, {7, 1}, {8, 3}}), true},
      {record({{1, 2}, {7, 0}, {8, 3}}), false},
      {record({{1, 2}, {7, 1}, {8, 2}}), false},
      {record({{1, 3}, {9, 1}, {12, 1}, {13, 3}}), true},
      {record({{1, 3}, {9, 2}, {12, 1}, {13, 3}}), false},
      {record({{1, 3}, {9, 1}, {12, 0}, {13, 3}}), false},
      {record({{1, 3}, {9, 1}, {12, 1}, {13, 6}}), false},
      // Another kind with the same words set is not flagged.
      {record({{1, 1}, {2, 19}, {7, 1}, {8, 3}, {9, 1}, {12, 1}, {13, 3}}), false},
      {record({{1, -1}, {2, 19}}), false},
  };
  for (std::size_t k = 0; k < std::size(cases); ++k)
    EXPECT_EQ(IndicatorSettingsFlag(cases[k].r), cases[k].flagged) << k;
  // The program's default series is one of them.
  EXPECT_TRUE(IndicatorSettingsFlag(BuiltInDefaultPriceIndex()));
}

}  // namespace
}  // namespace pendrel
