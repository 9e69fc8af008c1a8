// Rulership files: the presets, the keys of every sign and what a file
// without them leaves.
#include "astrology/settings/rulership_file.h"

#include <gtest/gtest.h>

#include "foundation/files/settings_file.h"
#include "program_state.h"

namespace pendrel {
namespace {

class RulershipFileTest : public test::ProgramStateTest {};

TEST_F(RulershipFileTest, TheTwoPresets) {
  const DignityTables modern = ModernRules();
  EXPECT_EQ(modern.Levels[0][7], ObjectSet{9});  // Scorpio: Pluto
  EXPECT_EQ(modern.SignMainRuler[7], 9);
  EXPECT_EQ(modern.Levels[1][3], (ObjectSet{5, 8}));  // Cancer: Jupiter, Neptune
  EXPECT_EQ(modern.Levels[1][10], (ObjectSet{2, 8}));
  EXPECT_TRUE(modern.Levels[1][2].Empty());
  const DignityTables classical = ClassicalRules();
  EXPECT_EQ(classical.Levels[0][10], ObjectSet{6});  // Aquarius: Saturn
  EXPECT_EQ(classical.SignMainRuler[11], 5);
  EXPECT_EQ(classical.Levels[1][4], ObjectSet{4});
  // Detriment and fall are the same in both.
  EXPECT_EQ(classical.Levels[2], modern.Levels[2]);
  EXPECT_EQ(classical.Levels[3], modern.Levels[3]);
  EXPECT_EQ(modern.Levels[3][6], ObjectSet{0});
}

TEST_F(RulershipFileTest, WrittenAndReadBackWithEmptySetsAsStars) {
  const std::string file = dir_.file("mine.rlsh");
  DignityTables tables = ModernRules();
  tables.Levels[2][0].Clear();
  tables.SignMainRuler[0] = 7;
  {
    TSpecIniFile ini(file);
    WriteRulesFile(ini, tables);
    ini.UpdateFile();
  }
  const TSpecIniFile ini(file);
  EXPECT_EQ(ini.ReadString("RRULERSHIP", "Array_Of_Exalt_Zodiak3", ""), "*");
  EXPECT_EQ(ini.ReadString("RRULERSHIP", "Array_Of_Isgnanie_Zodiak1", ""), "*");
  // A set as the settings file writes one, each number followed by ",".
  EXPECT_EQ(ini.ReadString("RRULERSHIP", "Array_Of_Exalt_Zodiak4", ""), "5,8,");
  EXPECT_EQ(ini.ReadString("RRULERSHIP", "Array_Of_Dominant_Zodiak_Single1", ""), "7");
  std::vector<std::string> keys;
  ini.ReadSection("RRULERSHIP", keys);
  ASSERT_EQ(keys.size(), 60u);
  EXPECT_EQ(keys[0], "Array_Of_Rules_Zodiak1");
  EXPECT_EQ(keys[4], "Array_Of_Dominant_Zodiak_Single1");
  DignityTables back = ClassicalRules();
  ReadRulesFile(ini, back);
  EXPECT_EQ(back, tables);

  // A file without the section keeps what the tables held.
  TSpecIniFile other(dir_.file("other.rlsh"));
  other.WriteString("CALCULATION", "Array_Of_Rules_Zodiak1", "9");
  DignityTables kept = ClassicalRules();
  ReadRulesFile(other, kept);
  EXPECT_EQ(kept, ClassicalRules());
}

}  // namespace
}  // namespace pendrel
