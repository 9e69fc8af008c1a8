/*
 * Pins the stored 436-byte form of the chart header and checks that a header laid at the front of
 * a user object's definition comes back equal through CopyChartHeader. Raw bytes are checked
 * first, then the conversion back, so a matching pair of mistakes in both directions would still
 * show. A small concrete subclass makes the abstract object base creatable.
 */
#include "foundation/program/abstract_bases.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace pendrel {
namespace {

// A user object as the astrology layer would write one.
class TFixedTestPoint : public TNewObject {
 public:
  using TNewObject::TNewObject;
  // Writes at the object's own index, so ObjectIndex must be set before the call.
  void ComputePosition(TBirthData, TPositionsRec& positions, double) override {
    positions.GeoLongitude[static_cast<std::size_t>(ObjectIndex)] = 123.5;
  }
  bool KindQuery(std::int32_t, bool) override { return false; }
};

static_assert(std::is_abstract_v<TNewObject>);
static_assert(std::is_abstract_v<TScanAbstract>);

TEST(AbstractBases, ChartHeaderBytesHaveTheStoredLayout) {
  TChartHeader h;
  h.RecordNumber = 7;
  h.Value1 = -2;
  h.Value2 = 0x01020304;
  h.Name = "Dow Jones";
  h.SecondName = "DJIA";
  h.NumericBlock[0] = 0xAA;
  h.NumericBlock[59] = 0xBB;
  h.Text1 = "New York";
  h.Text2 = "NYSE";
  h.FurtherFields[59] = 0xCC;
  const auto bytes = ChartHeaderToBytes(h);
  static_assert(std::tuple_size_v<decltype(bytes)> == 436);
  EXPECT_EQ(bytes[0], 7);
  // The low byte comes first: -2 is stored as FE FF FF FF.
  EXPECT_EQ(bytes[4], 0xFE);
  EXPECT_EQ(bytes[8], 0x04);
  // A text is one length byte and fixed room. The name's 100 characters fill 13 to 112, so the
  // second name's length falls on 113.
  EXPECT_EQ(bytes[12], 9);  // length byte of the name
  EXPECT_EQ(bytes[13], 'D');
  EXPECT_EQ(bytes[113], 4);  // second name
  EXPECT_EQ(bytes[214], 0xAA);
  EXPECT_EQ(bytes[273], 0xBB);
  EXPECT_EQ(bytes[274], 8);  // first text
  EXPECT_EQ(bytes[325], 4);  // second text
  EXPECT_EQ(bytes[435], 0xCC);
  EXPECT_EQ(ChartHeaderFromBytes(bytes), h);
}

TEST(AbstractBases, CopyChartHeaderTakesAHundredCharacterNameWhole) {
  TChartHeader h;
  h.RecordNumber = 42;
  h.Name = std::string(100, 'N');
  h.SecondName = std::string(99, 'S') + "!";
  h.Text2 = std::string(50, 'T');
  TNewObjectDefinition def{};
  static_assert(sizeof(def) == 472);
  const auto header = ChartHeaderToBytes(h);
  std::copy(header.begin(), header.end(), def.begin());
  def[471] = 0x5A;  // the user-object layer's own bytes are kept, not read

  auto object = TNewObject::Create<TFixedTestPoint>(def);
  object->ObjectIndex = 34;
  EXPECT_EQ(object->Def, def);

  TChartHeader out;
  // The source header leaves Text1 empty, so the final comparison fails if old text survives the
  // copy.
  out.Text1 = "stale";
  CopyChartHeader(*object, out);
  EXPECT_EQ(out.Name.size(), 100u);
  EXPECT_EQ(out, h);

  TPositionsRec positions;
  object->ComputePosition(TBirthData{}, positions, 0);
  EXPECT_EQ(positions.GeoLongitude[34], 123.5);
}

TEST(AbstractBases, StoredLengthsBeyondTheirRoomReadAsTheWholeRoom) {
  std::array<std::uint8_t, kChartHeaderSize> bytes{};
  // Length 255 is cut to the name's room of 100, and 200 below to the text's room of 50.
  bytes[12] = 255;  // a damaged name length
  for (std::size_t i = 13; i < 113; ++i) bytes[i] = 'x';
  bytes[274] = 200;
  const TChartHeader h = ChartHeaderFromBytes(bytes);
  EXPECT_EQ(h.Name, std::string(100, 'x'));
  EXPECT_EQ(h.Text1.size(), 50u);
}

}  // namespace
}  // namespace pendrel
