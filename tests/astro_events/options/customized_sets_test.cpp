#include "astro_events/options/customized_sets.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "foundation/files/program_files.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class CustomizedSetsTest : public test::ProgramStateTest {};

TEST(CustomizedSets, RecordFieldsByByte) {
  std::array<std::uint8_t, kCustomizedSetBytes> bytes{};
  static_assert(kCustomizedSetBytes == 133);
  PackCustomizedSet({"Inner", ObjectSet{0, 1, 9, 39}}, bytes);
  EXPECT_EQ(bytes[0], 5);
  EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 6), "Inner");
  // The rest of the name's room is empty.
  for (std::size_t i = 6; i < 101; ++i) ASSERT_EQ(bytes[i], 0) << i;
  // Member n in bit n mod 8 of byte n / 8, from offset 101.
  EXPECT_EQ(bytes[101], 0x03);
  EXPECT_EQ(bytes[102], 0x02);
  EXPECT_EQ(bytes[101 + 4], 0x80);
  EXPECT_EQ(UnpackCustomizedSet(bytes), (TStandarts{"Inner", ObjectSet{0, 1, 9, 39}}));

  // A name of 120 characters keeps 100; a stored length of 200 reads 100.
  PackCustomizedSet({std::string(120, 'x'), {}}, bytes);
  EXPECT_EQ(bytes[0], 100);
  bytes[0] = 200;
  EXPECT_EQ(UnpackCustomizedSet(bytes).Name, std::string(100, 'x'));
}

TEST_F(CustomizedSetsTest, FileRoundTripAndCutRecords) {
  EXPECT_EQ(CustomizedSetsFile(0), ProgramFilePath("") + "Standard_Set_0_0.ini");
  EXPECT_TRUE(ReadCustomizedSets(0).empty());
  const std::vector<TStandarts> sets = {
      {"Planets", ObjectSet::Range(0, 9)}, {"", ObjectSet{18, 27}}, {"Nodes", ObjectSet{30, 31}}};
  ASSERT_TRUE(WriteCustomizedSets(0, sets));
  const std::string bytes = test::ReadFileBytes(CustomizedSetsFile(0));
  EXPECT_EQ(bytes.size(), 3 * kCustomizedSetBytes);
  EXPECT_EQ(ReadCustomizedSets(0), sets);
  // Other kinds have files of their own.
  EXPECT_TRUE(ReadCustomizedSets(1).empty());

  // A file whose length is no multiple of 133 gives its whole records.
  ASSERT_TRUE(test::WriteFileBytes(CustomizedSetsFile(0), bytes.substr(0, 2 * 133 + 50)));
  EXPECT_EQ(ReadCustomizedSets(0), (std::vector<TStandarts>{sets[0], sets[1]}));
  ASSERT_TRUE(test::WriteFileBytes(CustomizedSetsFile(0), bytes.substr(0, 132)));
  EXPECT_TRUE(ReadCustomizedSets(0).empty());
}

}  // namespace
}  // namespace pendrel
