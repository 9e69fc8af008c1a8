// Aspect-orb table files: added aspects, the orb rows of the aspects in use,
// the kind orbs, a count beyond the table, and files written back.
#include "astrology/settings/orb_table_file.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astro_kernel/chart/orb_settings.h"
#include "astrology/settings/astro_settings.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/files/settings_file.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

using OrbRow = std::array<std::uint8_t, kChartObjectCount>;

// Expected row with the same orb for each object, so that comparing whole rows also covers the
// objects a test never set.
OrbRow RowOf(std::uint8_t value) {
  OrbRow row;
  row.fill(value);
  return row;
}

// Key names in file order, which the checks on the first and last key depend on. A section that is
// absent leaves the list empty.
std::vector<std::string> Keys(const std::string& file, const std::string& section) {
  const TSpecIniFile ini(file);
  std::vector<std::string> keys;
  ini.ReadSection(section, keys);
  return keys;
}

// Reader and writer are given only a file name; what they load and save sits in program-wide
// tables reached through AspectTable(), Orbs(), AstroSettings() and the glyph accessors. Each test
// therefore sets the entries it depends on before the call.
class OrbTableFileTest : public ProgramStateTest {
 protected:
  std::string File() const { return dir_.file("Mine.OR3"); }
  // The ASSERT_ macros need a function that returns void. A failure here ends this helper, not the
  // test that called it.
  void Write(const std::string& text) { ASSERT_TRUE(WriteFileBytes(File(), text)); }
};

TEST_F(OrbTableFileTest, TheDefaultTableIsNamedForTheProgramFolder) {
  EXPECT_EQ(OrbTableFileName(), "Qoradine_39.or3");
}

TEST_F(OrbTableFileTest, ACountOf26AddsTwoAspectsWithTheirNamesGlyphsAndColours) {
  // Values that differ from anything in the file, so the checks on aspect 26 can tell an entry
  // that was replaced (name, angle) from one that was kept (glyph, colour).
  AspectGlyphStyles()[26].glyph = "g";
  AspectGlyphStyles()[26].color = 99;
  AspectTable().Entries[26].Name = "old";
  AspectTable().Entries[26].Angle = 33;
  Write(
      "[OPTIONS]\r\nMaxNumAspects=26\r\n"
      "[ADDITIONAL]\r\nADD_ORB25=16.5\r\nADD_NAME25=Semiquintile\r\nADD_CH25=LongGlyphText15\r\n"
      "ADD_COLOR25=65280\r\n"
      // Aspect 26 has only a name: its angle is 0, its glyph and colour stay.
      "ADD_NAME26=Ab\r\n");
  ReadOrbTable(File());
  EXPECT_EQ(AspectTable().InUse, 26);
  EXPECT_EQ(AspectsInUse(), 26);
  const TAspectEntry& a25 = AspectTable()[25];
  // Names are cut to 10 characters: the 12 letters of "Semiquintile" lose the last two.
  EXPECT_EQ(a25.Name, "Semiquinti");
  EXPECT_EQ(a25.Angle, 16.5);
  // The file text has no key for group or weight; an added aspect must still end up with these
  // values.
  EXPECT_EQ(a25.Group, 1);
  EXPECT_EQ(a25.Weight, 1.0);
  // The abbreviation is the first three letters of the name; a shorter name such as "Ab" is taken
  // whole.
  EXPECT_EQ(AstroSettings().AspectAbbreviations[25], "Sem");
  // Glyph texts are cut to 12 characters. The glyph is held in two places, and the reader has to
  // bring both into step.
  EXPECT_EQ(AspectGlyphStyles()[25].glyph, "LongGlyphTex");
  EXPECT_EQ(AspectGlyphs()[25], "LongGlyphTex");
  EXPECT_EQ(AspectGlyphStyles()[25].color, 65280u);
  EXPECT_EQ(AspectTable()[26].Angle, 0);
  EXPECT_EQ(AspectTable()[26].Name, "Ab");
  EXPECT_EQ(AstroSettings().AspectAbbreviations[26], "Ab");
  EXPECT_EQ(AspectGlyphStyles()[26].glyph, "g");
  EXPECT_EQ(AspectGlyphStyles()[26].color, 99u);
  // The built-in aspects keep theirs.
  EXPECT_EQ(AspectTable()[24].Angle, 22.5);
  EXPECT_EQ(AstroSettings().AspectAbbreviations[24], "22");
}

TEST_F(OrbTableFileTest, OnlyTheRowsInUseAreReadAndWritten) {
  // A uniform 20 makes any orb taken from the file stand out.
  for (auto& row : Orbs().AspectOrbTable) row.fill(20);
  Write("[OPTIONS]\r\nMaxNumAspects=20\r\n[GEO_ASPECTS]\r\nASPVector_1=5,6,x,8\r\n" +
        std::string("ASPVector_21=1,1,1\r\n"));
  ReadOrbTable(File());
  EXPECT_EQ(AspectsInUse(), 20);
  // A short row changes the leading objects; an item that is no number
  // keeps its orb.
  OrbRow first = RowOf(20);
  first[0] = 5;
  first[1] = 6;
  first[3] = 8;
  EXPECT_EQ(Orbs().AspectOrbTable[1], first);
  // The file does hold ASPVector_21, but with a count of 20 that row is past the end and is
  // ignored.
  EXPECT_EQ(Orbs().AspectOrbTable[21], RowOf(20));

  // A new file, because writing over an existing one would leave its older keys among those
  // counted below.
  const std::string fresh = dir_.file("fresh.or3");
  ASSERT_TRUE(WriteOrbTable(fresh));
  const std::vector<std::string> rows = Keys(fresh, "GEO_ASPECTS");
  // Twenty rows, one for each aspect in use, plus DeclinationOrbis.
  ASSERT_EQ(rows.size(), 21u);
  EXPECT_EQ(rows.front(), "ASPVector_1");
  EXPECT_EQ(rows[19], "ASPVector_20");
  EXPECT_EQ(rows.back(), "DeclinationOrbis");
  // Added aspects begin at 25, so a count of 20 writes none of their keys.
  EXPECT_TRUE(Keys(fresh, "ADDITIONAL").empty());
  const TSpecIniFile back(fresh);
  // Each item is followed by a comma, the last one too. The third is 20, the orb that was kept
  // when "x" could not be read.
  EXPECT_EQ(back.ReadString("GEO_ASPECTS", "ASPVector_1", ""),
            "5,6,20,8,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,"
            "20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,20,");
  EXPECT_EQ(Keys(fresh, "Natal_OrbV"),
            (std::vector<std::string>{"N_0_0", "N_0_1", "N_0_2", "N_0_3", "N_0_4", "N_1_0", "N_1_1",
                                      "N_1_2", "N_1_3", "N_1_4"}));
  EXPECT_EQ(Keys(fresh, "Synastry_OrbV").size(), 10u);
}

TEST_F(OrbTableFileTest, KeysOfALargerEarlierCountStayInTheFile) {
  AspectTable().InUse = 26;
  ASSERT_TRUE(WriteOrbTable(File()));
  // The second write goes to the same file with a smaller count: it updates the keys up to 20 and
  // leaves the others alone.
  AspectTable().InUse = 20;
  ASSERT_TRUE(WriteOrbTable(File()));
  const TSpecIniFile ini(File());
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "MaxNumAspects", 0), 20);
  EXPECT_NE(ini.ReadString("GEO_ASPECTS", "ASPVector_26", ""), "");
  // The default "missing" separates an absent key from one that is present with an empty name.
  EXPECT_NE(ini.ReadString("ADDITIONAL", "ADD_NAME26", "missing"), "missing");
}

TEST_F(OrbTableFileTest, TheCountIsHeldToTheTableAndAMissingFileSetsTheBuiltInCount) {
  const struct {
    const char* file;
    int in_use;
  } cases[] = {
      {"[OPTIONS]\r\nMaxNumAspects=200\r\n", 84},
      {"[OPTIONS]\r\nMaxNumAspects=-5\r\n", 0},
      {"[OPTIONS]\r\nMaxNumAspects=x\r\n", 24},
      {"[OTHER]\r\nA=1\r\n", 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    // 30 is none of the expected results, so a reader that left the count untouched would fail
    // every case.
    AspectTable().InUse = 30;
    Write(c.file);
    ReadOrbTable(File());
    EXPECT_EQ(AspectTable().InUse, c.in_use);
  }
  // No file: the count alone changes.
  AspectTable().InUse = 30;
  Orbs().AspectOrbTable[2][3] = 11;
  Orbs().ParallelOrb = 0.75;
  AstroSettings().NatalOrbV[1][4] = 9;
  // Entry 27 lies beyond the count of 24 that the read sets, yet its angle must survive: lowering
  // the count does not clear entries.
  AspectTable().Entries[27].Angle = 27;
  ReadOrbTable(dir_.file("absent.or3"));
  EXPECT_EQ(AspectTable().InUse, 24);
  EXPECT_EQ(Orbs().AspectOrbTable[2][3], 11);
  EXPECT_EQ(Orbs().ParallelOrb, 0.75);
  EXPECT_EQ(AstroSettings().NatalOrbV[1][4], 9);
  EXPECT_EQ(AspectTable()[27].Angle, 27);
}

TEST_F(OrbTableFileTest, ReadWriteReadGivesTheSameTables) {
  Write(
      "[OPTIONS]\r\nMaxNumAspects=27\r\n"
      "[ADDITIONAL]\r\nADD_ORB25=1000\r\nADD_NAME25=Mirror\r\nADD_CH25=m\r\nADD_COLOR25=-"
      "16777201\r\n"
      "ADD_ORB26=25.714\r\nADD_NAME26=Septile/2\r\nADD_ORB27=3\r\n"
      "[GEO_ASPECTS]\r\nASPVector_2=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,"
      "25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40\r\nASPVector_27=255,0\r\n"
      "DeclinationOrbis=0.3333333333\r\n"
      "[Natal_OrbV]\r\nN_0_0=2.5\r\nN_1_4=0.5\r\n[Synastry_OrbV]\r\nS_0_3=1.25\r\n");
  ReadOrbTable(File());
  // These are copies, not references, since the tables themselves are overwritten before the
  // second read.
  const TAspectTable table = AspectTable();
  const auto orbs = Orbs().AspectOrbTable;
  const double parallel = Orbs().ParallelOrb;
  const TAstroSettings settings = AstroSettings();
  const auto fonts = AspectGlyphStyles();
  // The colour is written as a signed number and kept as the same 32 bits: 4294967296 - 16777201 =
  // 4278190095, which is 0xFF00000F.
  EXPECT_EQ(fonts[25].color, 0xFF00000Fu);
  // 255 is the largest orb a byte can hold.
  EXPECT_EQ(orbs[27][0], 255);
  EXPECT_EQ(settings.NatalOrbV[0][0], 2.5);
  EXPECT_EQ(settings.SynastryOrbV[0][3], 1.25);
  EXPECT_EQ(parallel, 0.3333333333);

  const std::string copy = dir_.file("copy.or3");
  ASSERT_TRUE(WriteOrbTable(copy));
  // From here the state is spoiled on purpose, so that the comparisons below pass only if the
  // values come back from the copy.
  for (auto& row : Orbs().AspectOrbTable) row.fill(1);
  Orbs().ParallelOrb = 9;
  AstroSettings() = TAstroSettings{};
  AspectTable() = TAspectTable{};
  AspectGlyphStyles()[25].glyph = "z";
  ReadOrbTable(copy);
  // Rows beyond the count are not in the file.
  for (std::size_t j = 1; j <= 27; ++j) EXPECT_EQ(Orbs().AspectOrbTable[j], orbs[j]) << j;
  // Compared exactly, so the writer must put out enough digits for the text to give the same
  // double again.
  EXPECT_EQ(Orbs().ParallelOrb, parallel);
  EXPECT_EQ(AstroSettings(), settings);
  EXPECT_EQ(AspectTable().InUse, 27);
  for (int n = 25; n <= 27; ++n) {
    EXPECT_EQ(AspectTable()[n].Name, table[n].Name) << n;
    EXPECT_EQ(AspectTable()[n].Angle, table[n].Angle) << n;
  }
  EXPECT_EQ(AspectGlyphStyles(), fonts);
}

TEST_F(OrbTableFileTest, AReadOnlyFileIsRefusedAndKeepsItsBytes) {
  Write("[OPTIONS]\r\nMaxNumAspects=24\r\n");
  ASSERT_EQ(chmod(File().c_str(), 0444), 0);
  // The count differs from the 24 in the file, so any write that got through would change the
  // bytes compared below.
  AspectTable().InUse = 25;
  EXPECT_FALSE(WriteOrbTable(File()));
  EXPECT_EQ(ReadFileBytes(File()), "[OPTIONS]\r\nMaxNumAspects=24\r\n");
}

}  // namespace
}  // namespace pendrel::test
