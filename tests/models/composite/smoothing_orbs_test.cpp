#include "models/composite/smoothing_orbs.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class SmoothingOrbTest : public test::ProgramStateTest {
 protected:
  void MakeIniFolder() { std::filesystem::create_directory(dir_.file("Ini")); }

  // The little-endian single at entry (z, i, j) of a table file's bytes.
  static float EntryOf(const std::string& bytes, std::int32_t z, std::int32_t i, std::int32_t j) {
    const std::size_t at = static_cast<std::size_t>(6400 * z + 160 * i + 4 * j);
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k)
      bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + k])) << (8 * k);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }
};

TEST_F(SmoothingOrbTest, NoIniFolderMeansNoSpecialOrbsAndNoFileAtExit) {
  SmoothingOrbTable().At(0, 1, 2) = 5;
  LoadSmoothingOrbTable();
  for (std::int32_t z : {0, 4, 8}) {
    double orb = 0;
    EXPECT_FALSE(GetSmoothingOrb(1, 2, z, orb, 12.5));
    EXPECT_EQ(orb, 12.5);
  }
  EXPECT_FALSE(SaveSmoothingOrbTable());
  EXPECT_FALSE(std::filesystem::exists(dir_.file("Ini")));
}

TEST_F(SmoothingOrbTest, TableFileRoundTripKeepsEveryCoordinate) {
  MakeIniFolder();
  TSmoothingOrbTable& table = SmoothingOrbTable();
  table.SetPair(0, 3, 9, -2.5);  // kept as its absolute value, both ways
  table.At(7, 1, 2) = 4;         // "Helio Lat" and "Sidereal", not shown in the
  table.At(8, 39, 0) = 6.75f;    // window, travel with the rest
  ASSERT_TRUE(SaveSmoothingOrbTable());
  const std::string bytes = test::ReadFileBytes(SmoothingOrbExitFile());
  ASSERT_EQ(bytes.size(), 57600u);
  EXPECT_EQ(EntryOf(bytes, 0, 3, 9), 2.5f);
  EXPECT_EQ(EntryOf(bytes, 0, 9, 3), 2.5f);
  EXPECT_EQ(EntryOf(bytes, 7, 1, 2), 4.0f);
  EXPECT_EQ(EntryOf(bytes, 8, 39, 0), 6.75f);

  // The next start reads the start file, not the exit file.
  LoadSmoothingOrbTable();
  double orb = 0;
  EXPECT_FALSE(GetSmoothingOrb(3, 9, 0, orb, 1));
  ASSERT_TRUE(test::WriteFileBytes(SmoothingOrbStartFile(), bytes));
  LoadSmoothingOrbTable();
  EXPECT_TRUE(GetSmoothingOrb(3, 9, 0, orb, 1));
  EXPECT_EQ(orb, 2.5);
  EXPECT_TRUE(GetSmoothingOrb(1, 2, 7, orb, 1));
  EXPECT_EQ(orb, 4);
  EXPECT_TRUE(GetSmoothingOrb(39, 0, 8, orb, 1));
  EXPECT_EQ(orb, 6.75);
  // A pair outside the table has no special orb.
  EXPECT_FALSE(GetSmoothingOrb(40, 0, 0, orb, 3));
  EXPECT_EQ(orb, 3);
  EXPECT_FALSE(GetSmoothingOrb(0, 0, 9, orb, 3));
}

TEST_F(SmoothingOrbTest, ShortAndLongStartFiles) {
  MakeIniFolder();
  SmoothingOrbTable().At(0, 0, 1) = -3;  // a file may hold a negative entry
  SmoothingOrbTable().At(5, 20, 20) = 9;
  ASSERT_TRUE(SaveSmoothingOrbTable());
  const std::string bytes = test::ReadFileBytes(SmoothingOrbExitFile());

  // Longer: its first 57,600 bytes.
  ASSERT_TRUE(test::WriteFileBytes(SmoothingOrbStartFile(), bytes + std::string(400, '\x7f')));
  LoadSmoothingOrbTable();
  double orb = 0;
  EXPECT_TRUE(GetSmoothingOrb(0, 1, 0, orb, 1));
  EXPECT_EQ(orb, 3);
  EXPECT_EQ(SmoothingOrbTable().At(5, 20, 20), 9);

  // Shorter: what it held (here up to coordinate 5's first rows); the rest
  // stays 0.
  ASSERT_TRUE(test::WriteFileBytes(SmoothingOrbStartFile(), bytes.substr(0, 6400 * 5 + 160 * 21)));
  LoadSmoothingOrbTable();
  EXPECT_EQ(SmoothingOrbTable().At(0, 0, 1), -3);
  EXPECT_EQ(SmoothingOrbTable().At(5, 20, 20), 9);
  ASSERT_TRUE(test::WriteFileBytes(SmoothingOrbStartFile(), bytes.substr(0, 6400 * 5 + 3)));
  LoadSmoothingOrbTable();
  EXPECT_EQ(SmoothingOrbTable().At(0, 0, 1), -3);
  EXPECT_EQ(SmoothingOrbTable().At(5, 20, 20), 0);
}

TEST(SmoothingOrbTable, ClearTouchesOneCoordinate) {
  TSmoothingOrbTable table;
  table.SetPair(0, 1, 2, 3);
  table.SetPair(2, 1, 2, 3);
  table.ClearCoordinate(2);
  EXPECT_EQ(table.At(0, 2, 1), 3);
  EXPECT_EQ(table.At(2, 2, 1), 0);
  EXPECT_EQ(table.At(2, 1, 2), 0);
}

}  // namespace
}  // namespace pendrel
