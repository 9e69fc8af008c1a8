/*
 * Checks the event record of an aspect: its byte layout, the access to its objects and scan, the
 * ordering of a pair, and the short and long text lines. What a record means depends on its Kind,
 * so most tests run a table of kinds through one function. Scans are stored as handles and become
 * objects through a program-wide resolver, which a test registers when it needs one and the
 * fixture clears afterwards. Expected lines are put together from the same glyph and name tables
 * the code uses, so a changed name doesn't break them.
 */
#include "foundation/chart/aspect_event.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "platform/glyph_font.h"

namespace pendrel {
namespace {

using platform::kAspectGlyphCodes;
using platform::kObjectGlyphCodes;

std::string G(int object) {
  return std::string(1, static_cast<char>(kObjectGlyphCodes[static_cast<std::size_t>(object)]));
}
// Aspects count from 1 and the glyph table from 0, hence the subtraction. Objects count from 0 and
// need none.
std::string A(int aspect) {
  return std::string(1, static_cast<char>(kAspectGlyphCodes[static_cast<std::size_t>(aspect - 1)]));
}
std::string N(int object) {
  return ObjectNames()[static_cast<std::size_t>(object)];
}
std::string AN(int aspect) {
  return AspectTable()[aspect].Name;
}

// Fields not given here keep the record's defaults, and tests set the scan, value, harmonic or
// mark themselves.
TAspectEvent Event(std::uint8_t kind, std::uint8_t first, std::uint8_t second,
                   std::uint8_t aspect = 1) {
  TAspectEvent e;
  e.Kind = kind;
  e.FirstObject = first;
  e.SecondObject = second;
  e.Aspect = aspect;
  return e;
}

// The two names differ so that a line shows which was used: the long lines take the second, "Tr".
class TTestScan : public TScanAbstract {
 public:
  std::string GetName() const override { return "Transits"; }
  std::string GetSecondName() const override { return "Tr"; }
  std::int32_t GetNumber() const override { return 3; }
  bool IsConverse() const override { return false; }
};

TTestScan test_scan;
// Knows the handle 77 alone and gives null for others, which lets a test try an unknown handle.
TScanAbstract* ResolveTestScan(std::uint32_t handle) {
  return handle == 77 ? &test_scan : nullptr;
}

class AspectEventTest : public ::testing::Test {
 protected:
  // The resolver outlives a test, so without this the next one would find scans it never
  // registered.
  void TearDown() override { RegisterScanResolver(nullptr); }
};

TEST_F(AspectEventTest, RecordHasTwentyNineBytesFieldByField) {
  TAspectEvent e = Event(2, 4, 6, 3);
  e.Scan = 0x11223344;
  e.CoordinateKind = -2;
  e.Harmonic = 300;
  e.EngineBytes[7] = 0xEE;
  e.Value = -1.5f;
  e.MoreEngineBytes[0] = 0xDD;
  e.Mark = 2;
  const auto b = AspectEventToBytes(e);
  static_assert(std::tuple_size_v<decltype(b)> == 29);
  // Numbers are stored low byte first: the scan fills bytes 3 to 6, -2 becomes FE FF, 300 is
  // 0x012C and becomes 2C 01, and -1.5f is 0xBFC00000 in bytes 20 to 23. There is no padding
  // between fields, and the last of the eight engine bytes lands at byte 19.
  const std::uint8_t expected[29] = {2,    4,    6,    0x44, 0x33, 0x22, 0x11, 3, 0xFE, 0xFF,
                                     0x2C, 0x01, 0,    0,    0,    0,    0,    0, 0,    0xEE,
                                     0x00, 0x00, 0xC0, 0xBF, 0xDD, 0,    0,    0, 2};
  for (std::size_t i = 0; i < 29; ++i) EXPECT_EQ(b[i], expected[i]) << "byte " << i;

  // The engine's entry is longer than the record. Only its first 29 bytes may be copied, so the
  // mark put at byte 29 must not show in the result.
  std::array<std::uint8_t, 47> entry{};
  std::copy(b.begin(), b.end(), entry.begin());
  entry[29] = 0x99;  // the engine's own tail
  TAspectEvent copy;
  CopyEventRecord(copy, entry);
  EXPECT_EQ(copy, e);
}

TEST_F(AspectEventTest, ObjectsAndScanOnlyForTheKindsThatCarryThem) {
  RegisterScanResolver(ResolveTestScan);
  // These five kinds carry objects, but only 1 and 2 carry a scan. For the others the handle is
  // ignored even when it would resolve.
  for (int kind : {1, 2, 10, 11, 12}) {
    SCOPED_TRACE(kind);
    TAspectEvent e = Event(static_cast<std::uint8_t>(kind), 5, 7);
    e.Scan = 77;
    EXPECT_EQ(EventFirstObject(e), 5);
    EXPECT_EQ(EventSecondObject(e), 7);
    EXPECT_EQ(EventScanObject(e), kind <= 2 ? &test_scan : nullptr);
  }
  TAspectEvent other = Event(3, 5, 7);
  other.Scan = 77;
  EXPECT_EQ(EventFirstObject(other), -1);
  EXPECT_EQ(EventSecondObject(other), -1);
  EXPECT_EQ(EventScanObject(other), nullptr);

  TAspectEvent unknown = Event(1, 5, 7);
  unknown.Scan = 78;
  EXPECT_EQ(EventScanObject(unknown), nullptr);
}

TEST_F(AspectEventTest, OrderEventPairPutsTheFasterObjectFirst) {
  TAspectEvent e = Event(2, 6, 4);  // Saturn, Mars
  e.Value = 2.5f;
  // Swapping the objects also turns the sign of the value, from 2.5 to -2.5. A second call must
  // change nothing, or the sign would flip back.
  OrderEventPair(e);
  EXPECT_EQ(e.FirstObject, 4);
  EXPECT_EQ(e.SecondObject, 6);
  EXPECT_EQ(e.Value, -2.5f);
  OrderEventPair(e);  // already in order
  EXPECT_EQ(e.FirstObject, 4);
  EXPECT_EQ(e.Value, -2.5f);

  // In kind 1 the objects belong to different charts, first the scan and second the natal one, so
  // they must not trade places.
  TAspectEvent natal_transit = Event(1, 6, 4);
  natal_transit.Value = 2.5f;
  OrderEventPair(natal_transit);
  EXPECT_EQ(natal_transit.FirstObject, 6);
  EXPECT_EQ(natal_transit.Value, 2.5f);
}

TEST_F(AspectEventTest, ObjectsGoToTheSetsOfTheirCharts) {
  struct Case {
    int kind;
    ObjectSet natal, second, scan;
  };
  const Case cases[] = {{1, {7}, {}, {5}},  {2, {}, {}, {5, 7}},  {10, {5, 7}, {}, {}},
                        {11, {5}, {7}, {}}, {12, {}, {5, 7}, {}}, {3, {}, {}, {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Each set starts with an object that no case expects, which shows that the sets are replaced
    // and not added to, even for kind 3, which fills none.
    ObjectSet natal{1}, second{1}, scan{1};
    AspectObjectsToSets(Event(static_cast<std::uint8_t>(c.kind), 5, 7), natal, second, scan);
    EXPECT_EQ(natal, c.natal);
    EXPECT_EQ(second, c.second);
    EXPECT_EQ(scan, c.scan);
  }
}

TEST_F(AspectEventTest, CompactLinesByKind) {
  const std::string towards(1, static_cast<char>(platform::kTowardsMark));
  const std::string second_mark(1, static_cast<char>(platform::kAspectLineMark));
  struct Case {
    const char* name;
    TAspectEvent event;
    int style;
    std::string line;
  };
  TAspectEvent with_value = Event(1, 0, 4, 3);
  with_value.Value = -15.5f;
  with_value.Mark = 1;
  TAspectEvent harmonic = Event(10, 1, 2, 1);
  harmonic.CoordinateKind = 1;
  harmonic.Harmonic = 4;
  harmonic.Mark = 2;
  // Style 1 puts the value after the line, 11 before it, and 100 leaves it out. The degree
  // literals are split because a hex escape would take the digits after it as its own. In kind 10
  // the pair 18 and 0 is turned round while 18 and 27 is not, and kind 11 keeps even 18 and 0 as
  // stored.
  const Case cases[] = {
      {"transit to natal, value after", with_value, 1,
       G(0) + "=-" + A(3) + "-" + G(4) +
           " - 15\xB0"
           "30'" +
           towards},
      {"transit to natal, value before", with_value, 11,
       "15\xB0"
       "30' - " +
           G(0) + "=-" + A(3) + "-" + G(4) + towards},
      {"two transits", Event(2, 0, 4, 3), 100, G(0) + "=-" + A(3) + "-" + G(4) + "= "},
      {"natal, the Sun before the ascendant", Event(10, 18, 0, 5), 100,
       G(0) + "-" + A(5) + "-" + G(18) + " "},
      {"natal, two points in stored order", Event(10, 18, 27, 5), 100,
       G(18) + "-" + A(5) + "-" + G(27) + " "},
      {"natal with harmonic and coordinate", harmonic, 100,
       G(1) + "-" + A(1) + "-" + G(2) + " GEO LAT 4H" + second_mark},
      {"chart 1 to chart 2", Event(11, 18, 0, 2), 100, G(18) + " 1-" + A(2) + "-" + G(0) + " 2"},
      {"chart 2, point after body", Event(12, 35, 9, 2), 100,
       G(9) + " 2-" + A(2) + "-" + G(35) + " 2"},
      {"no objects", Event(3, 0, 1), 1, "****"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The old text must be gone afterwards, since the function replaces the string.
    std::string out = "old";
    AspectLineText(c.event, c.style, out);
    EXPECT_EQ(out, c.line);
  }
}

TEST_F(AspectEventTest, LongLinesByKindAndStyle) {
  RegisterScanResolver(ResolveTestScan);
  TAspectEvent transit = Event(1, 0, 4, 3);
  transit.Scan = 77;
  transit.Harmonic = 2;
  TAspectEvent two = Event(2, 0, 4, 3);
  two.Scan = 77;
  TAspectEvent natal = Event(10, 18, 0, 5);
  natal.CoordinateKind = 1;
  natal.Harmonic = 4;
  struct Case {
    const char* name;
    TAspectEvent event;
    int style;
    std::string line;
  };
  // Style 0 names the scan and adds the harmonic, while style 1 writes "p" and drops the harmonic.
  // An unknown style leaves the caller's string untouched, but a kind without a long form
  // overwrites it with "****".
  const Case cases[] = {
      {"transit, style 0", transit, 0, "Tr " + N(0) + " " + AN(3) + " Natal " + N(4) + " 2H"},
      {"transit, style 1", transit, 1, N(0) + " p " + AN(3) + " nat " + N(4)},
      {"two transits, style 0", two, 0, "Tr " + N(0) + " " + AN(3) + " Tr " + N(4)},
      {"two transits, style 1", two, 1, N(0) + " p " + AN(3) + " " + N(4) + " p"},
      {"natal", natal, 1, N(0) + " " + AN(5) + " " + N(18) + " Geo Lat 4H"},
      {"transit, another style", transit, 2, "old"},
      {"chart 1 to chart 2", Event(11, 0, 4), 0, "****"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string out = "old";
    AspectLineTextLong(c.event, c.style, out);
    EXPECT_EQ(out, c.line);
  }

  // Without the engine's resolver the scan's name is left empty.
  RegisterScanResolver(nullptr);
  std::string out;
  AspectLineTextLong(two, 0, out);
  // The spaces around the missing names remain, so the line begins with one space and has two
  // before the second object.
  EXPECT_EQ(out, " " + N(0) + " " + AN(3) + "  " + N(4));
}

}  // namespace
}  // namespace pendrel
