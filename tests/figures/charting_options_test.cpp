/*
 * Checks that the charting options survive a trip through the settings file and that a drawn line
 * can be held at 45 degrees. The options are changed from their start values, written, and read
 * into a fresh object, so a key that is not carried over shows up as its start value.
 */
#include "figures/charting_options.h"

#include <gtest/gtest.h>

#include "foundation/files/settings_file.h"
#include "program_state.h"

namespace pendrel {
namespace {

class ChartingOptionsTest : public test::ProgramStateTest {};

TEST_F(ChartingOptionsTest, StartValuesAndTheOptionsSection) {
  const TChartingOptions start;
  EXPECT_EQ(start.High_Low_LookUp_D, 3);
  EXPECT_EQ(start.Primitive_Metka_Radius, 4);
  EXPECT_EQ(start.Primitive_Metka_Color1, 0x800080);
  EXPECT_TRUE(start.PD_Charting_Tools_MultiSelection);
  EXPECT_FALSE(start.HighLowCatching);

  // The block ends the writing object's life before the same path is opened again, so the values
  // read back must come through the file.
  const std::string path = dir_.file("options.ini");
  {
    TSpecIniFile ini(path);
    TChartingOptions o;
    o.High_Low_LookUp_D = 7;
    o.Primitive_Metka_Radius = 6;
    o.Use_Design_Hints = false;
    o.PD_Charting_Tools_MultiSelection = false;
    o.PlanetaryTimeFontSize = 12;
    o.PD_Critical_X_Cycles_For_Angle_Presentation = 0;
    WriteChartingOptions(ini, o);
    EXPECT_EQ(ini.ReadString("OPTIONS", "High_Low_LookUp_D", ""), "7");
    // The planetary-time font size is not kept.
    EXPECT_EQ(ini.ReadString("OPTIONS", "PlanetaryTimeFontSize", "none"), "none");
  }
  TSpecIniFile ini(path);
  TChartingOptions back;
  ReadChartingOptions(ini, back);
  EXPECT_EQ(back.High_Low_LookUp_D, 7);
  EXPECT_EQ(back.Primitive_Metka_Radius, 6);
  EXPECT_FALSE(back.Use_Design_Hints);
  EXPECT_FALSE(back.PD_Charting_Tools_MultiSelection);
  // The 12 set above was never written, so the start value of 9 remains.
  EXPECT_EQ(back.PlanetaryTimeFontSize, 9);
  EXPECT_EQ(back.PD_Critical_X_Cycles_For_Angle_Presentation, 0);

  // Missing keys keep the values; multi selection is on without its key.
  TSpecIniFile empty(dir_.file("none.ini"));
  TChartingOptions kept;
  kept.Primitive_Metka_Radius = 11;
  kept.PD_Charting_Tools_MultiSelection = false;
  ReadChartingOptions(empty, kept);
  EXPECT_EQ(kept.Primitive_Metka_Radius, 11);
  EXPECT_TRUE(kept.PD_Charting_Tools_MultiSelection);
}

// Arguments are the mode, the first anchor's x and y, then the pointer's x and y. On a diagonal
// the pointer's y is ignored and the horizontal distance is used with its sign: Up45 gives 200 -
// 30 = 170, and Down45 to the left gives 200 - 20 = 180.
TEST(DiagonalPointerY, HoldsTheSecondAnchorOnTheDiagonal) {
  EXPECT_EQ(DiagonalPointerY(TDrawingMode::Free, 100, 200, 130, 50), 50);
  EXPECT_EQ(DiagonalPointerY(TDrawingMode::Up45, 100, 200, 130, 50), 170);
  EXPECT_EQ(DiagonalPointerY(TDrawingMode::Up45, 100, 200, 130, 400), 170);
  EXPECT_EQ(DiagonalPointerY(TDrawingMode::Down45, 100, 200, 130, 50), 230);
  EXPECT_EQ(DiagonalPointerY(TDrawingMode::Down45, 100, 200, 80, 50), 180);
}

}  // namespace
}  // namespace pendrel
