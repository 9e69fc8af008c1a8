/*
 * Checks how a TPrimitive travels through the sections of an ini file: WriteIni stores it, ReadIni
 * restores it, and the constructor and FileName tie a kind to a file of defaults. The tests mostly
 * set fields to values unlike the built-in ones, so that a value that was read, reset or kept can
 * be told apart afterwards. Which keys ReadIni takes depends on the kind, so Kind, and Cycle_Kind
 * where the sub-kind matters, must stand in the section before it runs. The files lie in the
 * fixture's directory dir_.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "figures/primitive.h"
#include "foundation/files/settings_file.h"
#include "program_state.h"

namespace pendrel {
namespace {

class FigureIniTest : public test::ProgramStateTest {
 protected:
  // Returns a section as key=value lines, so that two sections can be compared whole, keys as well
  // as values. Without with_steps the Pl_Time_Lines_Steps line is left out: ReadIni takes that key
  // only for kind 13 with sub-kind 3, so a figure of another kind keeps its built-in steps and
  // would write a different line.
  std::vector<std::string> Lines(const TSpecIniFile& ini, const std::string& section,
                                 bool with_steps) {
    std::vector<std::string> lines;
    ini.ReadSectionValues(section, lines);
    // rfind from position 0 can match only at the start of a line, so a line that merely contains
    // this key's name in its value stays.
    if (!with_steps)
      std::erase_if(lines,
                    [](const std::string& l) { return l.rfind("Pl_Time_Lines_Steps=", 0) == 0; });
    return lines;
  }
};

// Every keyed field away from its default, so a key that is not written or
// not read back shows.
void Scramble(TPrimitive& f) {
  f.Use = false;
  f.ClickProceessed = 1;
  f.Locked = true;
  f.price_min = 101.25, f.t_min = 0.5, f.price_max = 102.5, f.t_max = 0.75;
  f.price_grid = 103, f.t_grid = 1.25, f.price_grid1 = 104, f.t_grid1 = 1.5;
  f.price_grid2 = 105, f.t_grid2 = 1.75;
  f.Trend_Line = {1, 2, 3, 4};
  f.Trend_Line_Prolong = 5;
  // Two levels far apart are changed, 3 and 140, so a table cut short on its way through the file
  // is noticed.
  f.FibRatios[3].Ratio = 77.5;
  f.FibRatios[140] = {12, true, 5, 6, 7, 2, 1};
  f.Fib_Base_Line = {5, 6, 2, 3};
  f.Retr_Line = {7, 8, 4, 2};
  f.Fib_Price = false, f.Fib_Time = false, f.Fib_InRec_Prolong = 2, f.Fib_Digits = false;
  f.Fib_DigitsTime = true, f.Fib_AZ = "az", f.Fib_InvertPrice = true, f.Fib_InvertTime = true;
  f.Fib_Percent = 0, f.Fib_Prolong = 4, f.Ratio_128 = "1.5;2.5";
  f.DrawLine_128 = false, f.Digits_128 = false, f.DigitsTime_128 = true;
  f.Draw_Price_128 = false, f.Draw_Time_128 = false;
  f.Pitchfork_Line = {9, 9, 1, 2}, f.Pitchfork_Kind = 3, f.Pitchfork_AddRatios = "0.5";
  f.Pitchfork_Prolong = true, f.Pitchfork_Angle = true, f.Pitchfork_50 = true;
  f.Pitchfork_Angle_Style = {10, 11, 2, 3}, f.Pitchfork_Super = "s";
  f.Draw_Diagonals = true, f.Gan_Fan_Lines1 = "1x1", f.Gan_Fan_Point_Angle = true;
  f.Gan_Fan_Point_Actual_Angle = true, f.Text_ImgIndex = 3, f.Text_Size = 14;
  // 0b110 sets bits 1 and 2 and leaves bit 0 clear, so a set that comes back shifted by one place
  // does not compare equal.
  f.Text_Color = 0x123456, f.Text_Style = std::bitset<256>(0b110);
  f.Text_VerticalAlignment = 2, f.Text_ImgAlign = 1;
  f.Figure_Style = {12, 13, 3, 2}, f.Figure_BackGround = false;
  f.Parallel_Line_Prolong = 2, f.Parallel_Line_Mirrored = false;
  f.Parallel_Line_Base_Line = {14, 15, 1, 1}, f.Parallel_Line_Line = {16, 17, 4, 2};
  f.Parallel_Line_Additional_Ratios = "0.25 0.75", f.Gan_Fan_Mirrored = false;
  f.Gan_Fan_Price_Mirror = true, f.Gan_Fan_Scale = 2;
  f.Cycle_Line_Style = {18, 19, 2, 5}, f.Cycle_Digits = 3, f.Cycle_Prolong_Ahead = 7;
  f.Cycle_Prolong_Back = 8, f.Cycle_SubHarm = "2 3", f.Cycle_Overtones = std::bitset<256>(0b1010);
  f.Advanced_Lines = "H:Red", f.Advanced_Lines_Prolong = 3, f.Advanced_Lines_Digits = false;
  f.Advanced_Lines_Mode = 2, f.Pl_Time_Lines_Obj1 = 4, f.Pl_Time_Lines_Obj2 = 5;
  f.Pl_Time_Lines_Zod = 1, f.Pl_Time_Lines_Point_Angle = 0, f.Pl_Time_Lines_MaxLines1 = 50;
  // The steps must differ from the built-in "15 30 45 60 75 90", because the round trip tells by
  // them whether the key was read.
  f.Pl_Time_Lines_What_Draw = 2, f.Pl_Time_Lines_Steps = "10 20";
  f.Bar_Color_Plus = 1, f.Bar_Color_Minus = 2, f.Bar_FillOut = false, f.Gann_Sq_Prolong = 9;
  f.Pl_Adjusted_Chart_Amount = 4, f.Pl_Adjusted_Chart_Location = 1, f.Chart_View_Scale = false;
  f.Counter_FontSize = 11, f.Counter_Obj = 3, f.Counter_Obj2 = 4;
  f.Counter_Zod = 1, f.Counter_Scale = 2.5, f.Counter_Allign = 2, f.Counter_PointXY = true;
  f.Counter_Vew_Equdistant = false, f.Counter_Vew_Harmonics = "50%";
  f.Counter_Distance_Price = 1, f.Primitive1617_Val1 = 8, f.Primitive1617_Val2 = 9;
  f.Primitive1617_Val3 = 10, f.Primitive1617_Val4 = 11, f.Primitive1617_Val5 = 12;
  // The round trip writes no script of this name, so kind 25 goes through it without one.
  f.ScriptFN = "none.scr", f.PlLines_H = 3, f.PlLines_Obj = std::bitset<256>(0b101);
  f.PlLines_ScaleObj = 2, f.PlLines_Zod = 2, f.PlLines_Scale = 5, f.PlLines_Mirror = true;
  f.PlLines_PlusMinus = true, f.PlLines_BasisObj = 3, f.PlLines_Allign = 1, f.PlLines_Width = 3;
  f.PlLines_Color[4] = 0x111111, f.PlLines1_PlusMinus = true, f.PlLines1_Obj = 6;
  f.PlLines1_Zod = 2, f.PlLines1_Scale = 3, f.PlLines1_Mirror = true, f.PlLines1_Allign = 2;
  f.PlLines1_H = "5 6", f.Free_Ellipse_View_Axis = false, f.Free_Ellipse_Harmonics = "25%";
  f.Free_Ellipse_Draw_Figure = true, f.Free_Ellipse_Draw_Figure_Order = 7;
  f.Free_Ellipse_Draw_Figure_Chords = false, f.Spiral_Inverse = true, f.Spiral_Function = 2;
  // Spiral_Cycles starts at 10 and is cut to 10000 on reading; 20 differs from the first and stays
  // below the second, so it must come back unchanged.
  f.Spiral_Cycles = 20, f.Spiral_Add_Lines = "90", f.Spiral_Axis = false;
  f.Spiral_View_Ellipse = false, f.Spiral_Direction = 1;
}

TEST_F(FigureIniTest, WriteThenReadGivesBackEveryKeyOfEveryKind) {
  struct Case {
    int kind, sub_kind;
  } cases[] = {{0, 0},  {1, 0},    {2, 0},   {2, 2},  {3, 0},  {4, 0},  {5, 0},  {6, 0},
               {7, 1},  {8, 0},    {9, 1},   {10, 3}, {11, 0}, {11, 3}, {12, 0}, {13, 0},
               {13, 3}, {13, 100}, {14, 0},  {15, 0}, {16, 1}, {17, 0}, {20, 0}, {21, 0},
               {22, 1}, {23, 9},   {23, 21}, {24, 0}, {25, 0}, {26, 0}, {27, 0}, {100, 0}};
  TSpecIniFile ini(dir_.file("figures.cht"));
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << "/" << c.sub_kind);
    // Time bar 1 is the opposite of what the reading figure starts with.
    TPrimitive original(c.kind, 1, nullptr, static_cast<std::uint8_t>(c.sub_kind));
    Scramble(original);
    original.WriteIni(ini, "A");
    // Starts as kind 0 with sub-kind 0, so kind, sub-kind and values must all come from section A.
    TPrimitive read(0, 0, nullptr, 0);
    read.ReadIni(ini, "A", true);
    read.WriteIni(ini, "B");
    const bool steps = c.kind == 13 && c.sub_kind == 3;
    // B is written from what was read out of A. A key that A holds but ReadIni passes over falls
    // back to the new figure's value, and the two lists differ.
    EXPECT_EQ(Lines(ini, "B", steps), Lines(ini, "A", steps));
    EXPECT_EQ(read.Kind, c.kind);
    EXPECT_EQ(read.FibRatios, original.FibRatios);
    EXPECT_EQ(read.Pl_Time_Lines_Steps, steps ? "10 20" : "15 30 45 60 75 90");
    // Both names serve again for the next case; emptying them keeps keys of one kind from turning
    // up in the comparison of another.
    ini.EraseSection("A");
    ini.EraseSection("B");
  }
}

TEST_F(FigureIniTest, KeysByKindAndTheirMissingValues) {
  TSpecIniFile ini(dir_.file("f.ini"));
  // Kind 22 writes its fan keys, kind 0 does not.
  TPrimitive fan(22, 0, nullptr, 0), line(0, 0, nullptr, 0);
  fan.WriteIni(ini, "fan");
  line.WriteIni(ini, "line");
  // "-" is the answer for a key that is not there, and no width is written that way, so it tells
  // an absent key from a stored one.
  EXPECT_NE(ini.ReadString("fan", "PlLines_Width", "-"), "-");
  EXPECT_EQ(ini.ReadString("line", "PlLines_Width", "-"), "-");
  EXPECT_EQ(ini.ReadString("line", "Cycle_Overtones", "-"), "-");

  // The section holds nothing but the kind, so every other value shows what ReadIni does about a
  // missing key.
  ini.WriteString("bare", "Kind", "22");
  TPrimitive f(0, 0, nullptr, 0);
  // Values unlike the expected ones are set first. Some fields fall back to a fixed value when
  // their key is missing, as PlLines_Width goes from 7 to 1, while others keep what the figure
  // had.
  f.Counter_Kind = 5, f.Parallel_Lines_Kind = 1, f.Gann_Sq_Prolong = 4, f.PlLines_Width = 7;
  f.PlLines_Obj.reset(), f.Text_VerticalAlignment = 2, f.Trend_Line_Prolong = 3;
  f.Trend_Line = {1, 2, 3, 4};
  f.ReadIni(ini, "bare", true);
  EXPECT_EQ(f.Kind, 22);
  EXPECT_EQ(f.Counter_Kind, 0);
  EXPECT_EQ(f.Parallel_Lines_Kind, 0);
  EXPECT_EQ(f.Gann_Sq_Prolong, 0);
  EXPECT_EQ(f.PlLines_Width, 1);
  // 0x3FF is the ten lowest bits, 0 to 9, set again after the reset above.
  EXPECT_EQ(f.PlLines_Obj, std::bitset<256>(0x3FF));
  EXPECT_EQ(f.Text_VerticalAlignment, 0);
  EXPECT_EQ(f.Trend_Line_Prolong, 3);  // kept
  EXPECT_EQ(f.Trend_Line, (TLineStyle{1, 2, 3, 4}));

  ini.WriteString("wave", "Kind", "11");
  TPrimitive w(0, 0, nullptr, 0);
  // Bit 3 is set beforehand to show that a missing key empties the set instead of leaving it.
  w.Cycle_Overtones.set(3);
  w.ReadIni(ini, "wave", true);
  EXPECT_TRUE(w.Cycle_Overtones.none());

  // The steps are read only for the steps figure.
  ini.WriteString("lines", "Kind", "13");
  ini.WriteString("lines", "Cycle_Kind", "0");
  ini.WriteString("lines", "Pl_Time_Lines_Steps", "1 2");
  TPrimitive p(0, 0, nullptr, 0);
  p.ReadIni(ini, "lines", true);
  EXPECT_EQ(p.Pl_Time_Lines_Steps, "15 30 45 60 75 90");
  // The same figure reads the same section again; only the sub-kind has changed, from 0 to 3, and
  // now the steps are taken.
  ini.WriteString("lines", "Cycle_Kind", "3");
  p.ReadIni(ini, "lines", true);
  EXPECT_EQ(p.Pl_Time_Lines_Steps, "1 2");
}

TEST_F(FigureIniTest, DamagedValuesCostOnlyThemselves) {
  TSpecIniFile ini(dir_.file("damaged.ini"));
  TPrimitive fib(2, 0, nullptr, 0);
  fib.FibRatios[0].Ratio = 11;
  fib.FibRatios[1].Ratio = 22;
  fib.FibRatios[2].Ratio = 33;
  fib.Fib_AZ = "after";
  fib.Spiral_Cycles = 5;
  fib.WriteIni(ini, "S");
  // A letter in the second level's pen colour; a huge count; a bad number.
  std::string levels = ini.ReadString("S", "FibRatios", "");
  // Byte 2 separates the levels and byte 1 the fields within a level. The second level starts
  // after the first byte 2, and two more separators lead past its ratio and its flag to the third
  // field.
  const std::size_t second = levels.find('\x02') + 1;
  const std::size_t colour = levels.find('\x01', levels.find('\x01', second) + 1) + 1;
  levels.insert(colour, "x");
  ini.WriteString("S", "FibRatios", levels);
  ini.WriteString("S", "Trend_Line_Prolong", "q");
  // The section was written by a kind 2 figure; under kind 26 ReadIni also takes Spiral_Cycles,
  // which is needed for the limit checked below.
  ini.WriteString("S", "Kind", "26");
  // Two billion still fits a 32-bit int, so the 10000 expected below comes from a limit on the
  // count and not from a failed conversion.
  ini.WriteString("S", "Spiral_Cycles", "2000000000");
  ini.WriteString("S", "Text_Size", "-4");

  TPrimitive read(0, 0, nullptr, 0);
  read.Trend_Line_Prolong = 4;
  read.ReadIni(ini, "S", true);
  EXPECT_EQ(read.FibRatios[0].Ratio, 11);
  // The whole level falls back to the default table, its intact ratio 22 included, while the
  // levels on both sides keep 11 and 33.
  EXPECT_EQ(read.FibRatios[1], DefaultRatioTable()[1]);
  EXPECT_EQ(read.FibRatios[2].Ratio, 33);
  EXPECT_EQ(read.Trend_Line_Prolong, 4);
  EXPECT_EQ(read.Fib_AZ, "after");
  EXPECT_EQ(read.Spiral_Cycles, 10000);
  EXPECT_EQ(read.Text_Size, -4);  // smaller values stand as read

  // Without levels the table is left alone.
  TPrimitive untouched(0, 0, nullptr, 0);
  untouched.FibRatios[0].Ratio = 5;
  // The section does hold levels, with 11 for the first; the false argument is what keeps the 5.
  untouched.ReadIni(ini, "S", false);
  EXPECT_EQ(untouched.FibRatios[0].Ratio, 5);
}

TEST_F(FigureIniTest, DefaultsFileNames) {
  struct Case {
    int kind, sub_kind;
    const char* script;
    const char* name;
  } cases[] = {
      {2, 2, "", "Chart_Figure_2_2.ini"},
      {13, 100, "", "Chart_Figure_13a_100.ini"},
      {0, 0, "", "Chart_Figure_0.ini"},
      {9, 1, "", "Chart_Figure_9_1.ini"},
      {13, 3, "", "Chart_Figure_13a_3.ini"},
      {23, 14, "", "Chart_Figure_23_14.ini"},
      {23, 9, "", "Chart_Figure_23_2d_lines.ini"},
      {23, 21, "", "Chart_Figure_23_2d_lines.ini"},
      {25, 0, "", "Chart_Figure_25_.ini"},
      {25, 0, "ell.v2.scr", "Chart_Figure_25_ell.ini"},
      {25, 0, "../../up.scr", "Chart_Figure_25_up.ini"},
      {16, 1, "", "Chart_Figure_16a_1.ini"},
      {22, 1, "", "Chart_Figure_22_1.ini"},
  };
  // Kinds 13 and 16 get an "a" after the number, and sub-kinds 9 and 21 of kind 23 share one name.
  // For kind 25 the script's folders are dropped first and then everything from the first dot:
  // "ell.v2.scr" gives "ell" and "../../up.scr" gives "up".
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPrimitive f(c.kind, 0, nullptr, static_cast<std::uint8_t>(c.sub_kind));
    f.ScriptFN = c.script;
    EXPECT_EQ(f.FileName(), dir_.path() + "Ini/" + c.name);
  }
}

TEST_F(FigureIniTest, CreateReadsTheKindsDefaultsFile) {
  std::filesystem::create_directories(dir_.file("Ini"));
  {
    TPrimitive saved(23, 0, nullptr, 14);
    saved.Trend_Line = {0x00AA00, 1, 2, 3};
    saved.Text_Text = "Saved text";
    saved.Counter_Kind = 14;
    saved.price_min = saved.price_max = 50;
    saved.t_min = saved.t_max = 2;
    saved.t_grid = 7;
    saved.ClickProceessed = 2;
    saved.TimeBar = 1;
    saved.Locked = true;
    TSpecIniFile ini(dir_.file("Ini/chart_figure_23_14.ini"));  // any letter case
    saved.WriteIni(ini, "Options");
  }
  // The constructor itself reads the section "Options" of the file. It then puts back what belongs
  // to a single figure: the text, the clicks, the first two anchors and the time bar.
  TPrimitive f(23, 0, nullptr, 14);
  EXPECT_EQ(f.Trend_Line, (TLineStyle{0x00AA00, 1, 2, 3}));
  EXPECT_EQ(f.Text_Text, "Text");
  EXPECT_EQ(f.ClickProceessed, 0);
  EXPECT_EQ(f.price_min, kNoAnchor);
  EXPECT_EQ(f.t_min, kNoAnchor);
  EXPECT_EQ(f.t_grid, 7);  // times other than the first two stay as read
  EXPECT_EQ(f.TimeBar, 0);
  EXPECT_TRUE(f.Locked);  // every other value stays as read
  EXPECT_FALSE(f.IsComplete());

  // The one-point counter shares the file and takes its own sub-kind.
  TPrimitive other(23, 0, nullptr, 9);
  EXPECT_EQ(other.Counter_Kind, 9);
}

TEST_F(FigureIniTest, ScriptOfAFreeEllipseSetsItsClicks) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("e.scr"), "CLICKCOUNT:5\r\n"));
  TSpecIniFile ini(dir_.file("f.ini"));
  ini.WriteString("S", "Kind", "25");
  ini.WriteString("S", "ScriptFN", "e.scr");
  ini.WriteString("S", "Spiral_Cycles", "3");  // not a key of kind 25
  TPrimitive f(0, 0, nullptr, 0);
  f.ReadIni(ini, "S", true);
  // The script named in the section is run through during ReadIni, and its count becomes the
  // figure's.
  EXPECT_EQ(f.ClickCount, 5);
  EXPECT_EQ(f.Spiral_Cycles, 10);
  // A count that does not read leaves the one read; the keys after it too.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("e.scr"), "CLICKCOUNT:five\r\n"));
  // The figure still holds 5 from the first read, so a 3 afterwards can only come from this key.
  ini.WriteString("S", "ClickCount", "3");
  ini.WriteString("S", "Free_Ellipse_Harmonics", "10%");
  f.ReadIni(ini, "S", true);
  EXPECT_EQ(f.ClickCount, 3);
  EXPECT_EQ(f.Free_Ellipse_Harmonics, "10%");
}

}  // namespace
}  // namespace pendrel
