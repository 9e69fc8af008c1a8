// The orbs dialog's cell routines: reading a cell, the stored tenths, the
// matrix and kind-orb grids both ways, the copy that Cancel restores, adding
// and removing an aspect, and the glyph grid.
#include "astrology/settings/orb_grid.h"

#include <gtest/gtest.h>

#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Adds nothing to the base. The tests change the program-wide aspect, orb and glyph tables, so
// they need the saved state that the base stands for.
class OrbGridTest : public test::ProgramStateTest {};

// A comma counts as the decimal point, while blanks, control characters and the degree sign are
// skipped: "1 0 . 5" reads as 10.5. Two separators, as in "1,5,5", make the text unreadable. A
// minus sign is accepted.
TEST_F(OrbGridTest, CellsReadAsDegreesAndUnreadableOnesAsTwo) {
  const struct {
    const char* text;
    double degrees;
  } cases[] = {
      {" 3.5\xB0", 3.5}, {"3,5", 3.5}, {"\t1.5\x01 ", 1.5}, {"1 0 . 5", 10.5},  {"abc", 2.0},
      {"**", 2.0},       {"", 2.0},    {"1,5,5", 2.0},      {"-1.0\xB0", -1.0}, {"25.5\xB0", 25.5},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(ParseOrbCell(c.text), c.degrees) << c.text;
  double kept = 7;
  // Unlike ParseOrbCell, which answers 2.0, this one reports the failure and leaves the target
  // alone.
  EXPECT_FALSE(ReadOrbCell("x", kept));
  EXPECT_EQ(kept, 7);
  EXPECT_EQ(OrbCellText(2), " 2.0\xB0");
  EXPECT_EQ(OrbCellText(20), "20.0\xB0");
}

TEST_F(OrbGridTest, TenthsRoundHalfToEvenAndLargeOrbsStopAtTheByte) {
  const struct {
    double degrees;
    int tenths;
  } cases[] = {{2.0, 20},   {0.25, 2},   {0.75, 8}, {25.5, 255},
               {30.0, 255}, {1e10, 255}, {-3, 0},   {0, 0}};
  for (const auto& c : cases) EXPECT_EQ(OrbToTenths(c.degrees), c.tenths) << c.degrees;
}

TEST_F(OrbGridTest, MatrixGridHasHeadersAndReadsBackEveryCell) {
  TOrbMatrix matrix = Orbs().AspectOrbTable;
  matrix[3][5] = 75;
  const TCellRows cells = OrbMatrixToCells(matrix, 24);
  // 24 aspects and 40 objects, with one header row and one header column added.
  ASSERT_EQ(cells.size(), 25u);
  ASSERT_EQ(cells[0].size(), 41u);
  EXPECT_EQ(cells[0][1], ObjectNames()[0]);
  EXPECT_EQ(cells[0][40], ObjectNames()[39]);
  EXPECT_EQ(cells[3][0], AspectTable()[3].Name);
  // Object 5 stands in column 6 because column 0 holds the aspect names. Aspects count from 1, so
  // row and aspect number agree.
  EXPECT_EQ(cells[3][6], " 7.5\xB0");
  EXPECT_EQ(cells[1][1], " 2.0\xB0");

  TCellRows edited = cells;
  // An unreadable cell gives 20 tenths, 30 degrees stop at 255, and "0,4" gives 4.
  edited[1][1] = "abc";
  edited[2][2] = "30";
  edited[24][40] = "0,4";
  edited[4].resize(10);  // a short row reads as 2.0 where cells are missing
  TOrbMatrix back{};
  back[25].fill(99);  // beyond the count: untouched
  CellsToOrbMatrix(edited, 24, back);
  EXPECT_EQ(back[3][5], 75);
  EXPECT_EQ(back[1][0], 20);
  EXPECT_EQ(back[2][1], 255);
  EXPECT_EQ(back[24][39], 4);
  // Row 4 was cut to columns 0 to 9, so object 30 has no cell and gets 2.0 degrees.
  EXPECT_EQ(back[4][30], 20);
  EXPECT_EQ(back[25][0], 99);
  EXPECT_EQ(back[0][0], 0);
}

TEST_F(OrbGridTest, KindOrbsMarkTheUnusedNatalCellAndReadItBackAsTwo) {
  TKindOrbs natal = AstroSettings().NatalOrbV;
  ASSERT_EQ(natal[0][0], -1);
  const TCellRows cells = KindOrbsToCells(natal, true);
  // A header and 11 coordinates. Rows are coordinates and columns the two kinds, so natal[0][1]
  // stands in cells[2][1].
  ASSERT_EQ(cells.size(), 12u);
  EXPECT_EQ(cells[0][1], "H=1");
  EXPECT_EQ(cells[0][2], "H>1");
  std::string caption;
  CoordinateCaption(10, caption);
  EXPECT_EQ(cells[11][0], caption);
  EXPECT_EQ(cells[1][1], "**");
  EXPECT_EQ(cells[2][1], " 0.1\xB0");
  // The stars depend on the flag: without it the same cell shows its number, -1.
  EXPECT_EQ(KindOrbsToCells(natal, false)[1][1], "-1.0\xB0");
  // The round trip is not exact. "**" is unreadable, so the unused cell comes back as 2.0 and no
  // longer as -1.
  CellsToKindOrbs(cells, natal);
  EXPECT_EQ(natal[0][0], 2.0);
  EXPECT_DOUBLE_EQ(natal[0][1], 0.1);
  EXPECT_EQ(natal[1][0], 2.0);
}

TEST_F(OrbGridTest, TheCopyPutsBackTheAspectSettingsButNotTheGlyphs) {
  const TOrbSettingsCopy copy = TakeOrbSettingsCopy();
  const TAspectTable table = AspectTable();
  const OrbSettings orbs = Orbs();
  const TAstroSettings astro = AstroSettings();

  // The new aspect is put into the row behind the last one in use first; TakeAddedAspect then
  // counts it in and derives its glyph text, abbreviation and orbs.
  AspectTable().Entries[25].Name = "Quint";
  AspectTable().Entries[25].Angle = 72;
  AspectGlyphStyles()[25].glyph = "Q";
  TOrbMatrix working = Orbs().AspectOrbTable;
  TakeAddedAspect(3.0, working);
  EXPECT_EQ(AspectsInUse(), 25);
  EXPECT_EQ(AspectGlyphs()[25], "Q");
  EXPECT_EQ(AstroSettings().AspectAbbreviations[25], "Qui");
  // 3.0 degrees are stored as 30 tenths for each object, in the working matrix passed in and not
  // in Orbs().
  EXPECT_EQ(working[25][0], 30);
  EXPECT_EQ(working[25][39], 30);
  Orbs().AspectOrbTable = working;
  Orbs().AspectsOn.Add(25);
  Orbs().ParallelOrb = 0.5;
  AstroSettings().NatalOrbV[1][3] = 9;
  AstroSettings().SynastryOrbV[0][0] = 9;

  // Must undo the count, the row, the matrix, the set and both kind-orb tables, each of which was
  // changed above.
  RestoreOrbSettings(copy);
  EXPECT_EQ(AspectsInUse(), 24);
  EXPECT_EQ(AspectTable().Entries[25].Name, table.Entries[25].Name);
  EXPECT_EQ(AspectTable().Entries[25].Angle, table.Entries[25].Angle);
  EXPECT_EQ(Orbs().AspectOrbTable, orbs.AspectOrbTable);
  EXPECT_EQ(Orbs().AspectsOn, orbs.AspectsOn);
  EXPECT_EQ(Orbs().ParallelOrb, orbs.ParallelOrb);
  EXPECT_EQ(AstroSettings().NatalOrbV, astro.NatalOrbV);
  EXPECT_EQ(AstroSettings().SynastryOrbV, astro.SynastryOrbV);
  // What "Add" changed of the glyphs and abbreviations stays.
  EXPECT_EQ(AspectGlyphStyles()[25].glyph, "Q");
  EXPECT_EQ(AstroSettings().AspectAbbreviations[25], "Qui");
}

TEST_F(OrbGridTest, OnlyAddedAspectsAreDroppedAndAFullTableTakesNoMore) {
  // The 24 built-in aspects are the lower limit: the call returns false and the count stays.
  EXPECT_FALSE(DropLastAspect());
  EXPECT_EQ(AspectsInUse(), 24);
  AspectTable().InUse = 26;
  EXPECT_TRUE(DropLastAspect());
  EXPECT_EQ(AspectsInUse(), 25);
  AspectTable().InUse = kAspectTableSize;
  TOrbMatrix working{};
  // The count is already at the table's end, so one more would point behind the last entry.
  TakeAddedAspect(1.0, working);
  EXPECT_EQ(AspectsInUse(), kAspectTableSize);
}

TEST_F(OrbGridTest, GlyphGridRunsFromCode32To255AndTextsStopAtTwelve) {
  EXPECT_EQ(GlyphGridCode(0, 0), 32);
  EXPECT_EQ(GlyphGridCode(1, 1), 32 + 16 + 1);
  // A code is 32 + 16 * row + column, so the last cell is 32 + 16 * 13 + 15 = 255.
  EXPECT_EQ(GlyphGridCode(kGlyphGridColumns - 1, kGlyphGridRows - 1), 255);
  std::string text;
  // Twenty letters are offered. From the thirteenth on the text comes back unchanged, so it ends
  // at "l".
  for (int i = 0; i < 20; ++i) text = AppendGlyphCode(text, static_cast<unsigned char>('a' + i));
  EXPECT_EQ(text, "abcdefghijkl");
}

}  // namespace
}  // namespace pendrel
