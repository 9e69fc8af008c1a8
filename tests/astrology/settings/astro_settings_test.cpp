// The astrology settings store: the start values, every key written and read
// back, the reading rules of the four files, the emptied system files and the
// added objects' hook, and files that cannot be written.
#include "astrology/settings/astro_settings.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astrology/settings/astro_options.h"
#include "astrology/settings/orb_table_file.h"
#include "astrology/wheel/wheel_layout.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/zodiac.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "platform/text_codec.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

// The text form of a glyph font: glyph, size, colour and style marks.
std::string Font(const std::string& glyph, const std::string& size, const std::string& color,
                 const std::string& marks = "") {
  // Byte 2 parts a name from its value and byte 1 parts the fields. The marks follow the colour
  // directly, so a caller brings their leading byte 2 itself. The literals are split after each
  // "\x01" and "\x02" because a hex escape swallows every hex digit that follows: "\x01F_Size"
  // would start with the one escape \x01F.
  return "F_Ch\x02" + glyph + "\x01" + "F_Size\x02" + size + "\x01" + "F_Color\x02" + color + marks;
}

// Opens the file anew, so it shows what has reached the disk and not what a writer still holds.
// The tests index into the result, so it has to stay in file order.
std::vector<std::string> Keys(const std::string& file, const std::string& section) {
  const TSpecIniFile ini(file);
  std::vector<std::string> keys;
  ini.ReadSection(section, keys);
  return keys;
}

// Gives the names in file order, which lets a test tell a section that kept its place from one
// added behind it.
std::vector<std::string> Sections(const std::string& file) {
  const TSpecIniFile ini(file);
  std::vector<std::string> names;
  ini.ReadSections(names);
  return names;
}

// The default text marks an absent key; the emptied font file is checked against it. A test must
// therefore not store that text as a value.
std::string Value(const std::string& file, const std::string& section, const std::string& key) {
  const TSpecIniFile ini(file);
  return ini.ReadString(section, key, "<missing>");
}

// Every record the store reads and writes, to compare whole.
struct Snapshot {
  // The initialisers copy the live records, so a Snapshot holds the state at the moment it is
  // built. Taking one before a step and writing Snapshot{} after it is enough to compare the two
  // states. A record added to the store needs a member here, a line in Restore and a check in
  // ExpectSame.
  TZodiacOptions Wheel = ZodiacOptions();
  TWheelColors Colours = WheelColors();
  std::uint8_t TimeMode = TimeDisplayMode();
  TAstroSettings Astro = AstroSettings();
  ProgramFlags Flags = Program();
  CalculationSettings Calc = Calculation();
  OrbSettings Orb = Orbs();
  DignityTables Signs = Dignities();
  // Of the two charts only the object flags are held. Birth data changed by a test is neither put
  // back by Restore nor compared.
  ObjectFlags Mask1 = ProgramCharts()[0].ObjectFlags;
  ObjectFlags Mask2 = ProgramCharts()[1].ObjectFlags;
  std::array<TGlyphStyle, 40> Objects = ObjectGlyphStyles();
  std::array<TGlyphStyle, 13> SignFonts = SignGlyphTable();
  std::array<TGlyphStyle, 85> Aspects = AspectGlyphStyles();
  int InUse = AspectTable().InUse;
  std::array<TAspectEntry, kAspectTableSize + 1> Entries = AspectTable().Entries;

  // Writes back just the members above. The glyph text tables, such as ObjectGlyphs(), are not
  // among them, so a test that cares about those checks them by themselves.
  void Restore() const {
    ZodiacOptions() = Wheel;
    WheelColors() = Colours;
    TimeDisplayMode() = TimeMode;
    AstroSettings() = Astro;
    Program() = Flags;
    Calculation() = Calc;
    Orbs() = Orb;
    Dignities() = Signs;
    ProgramCharts()[0].ObjectFlags = Mask1;
    ProgramCharts()[1].ObjectFlags = Mask2;
    ObjectGlyphStyles() = Objects;
    SignGlyphTable() = SignFonts;
    AspectGlyphStyles() = Aspects;
    AspectTable().InUse = InUse;
    AspectTable().Entries = Entries;
  }
};

// Uses EXPECT throughout, so one run reports each record that differs and does not stop at the
// first.
void ExpectSame(const Snapshot& a, const Snapshot& b) {
  EXPECT_EQ(a.Wheel, b.Wheel);
  EXPECT_EQ(a.Colours, b.Colours);
  EXPECT_EQ(a.TimeMode, b.TimeMode);
  EXPECT_EQ(a.Astro, b.Astro);
  // Compared field by field, so a field not named here can differ without a failure. The message
  // names the record and not the field. The same holds for the two groups that follow.
  EXPECT_TRUE(a.Flags.FormScalePercent == b.Flags.FormScalePercent &&
              a.Flags.DateOrder == b.Flags.DateOrder &&
              a.Flags.SiderealSystem == b.Flags.SiderealSystem &&
              a.Flags.RisingAlgorithmUseRefraction == b.Flags.RisingAlgorithmUseRefraction &&
              a.Flags.ChartDataSaveDrive == b.Flags.ChartDataSaveDrive &&
              a.Flags.ChartDataSaveDirectory == b.Flags.ChartDataSaveDirectory &&
              a.Flags.ChartDataSaveFileName == b.Flags.ChartDataSaveFileName &&
              a.Flags.ChartDataSaveRow == b.Flags.ChartDataSaveRow &&
              a.Flags.ComputerLocationZone == b.Flags.ComputerLocationZone &&
              a.Flags.ComputerLocationLatitude == b.Flags.ComputerLocationLatitude &&
              a.Flags.ComputerLocationLongitude == b.Flags.ComputerLocationLongitude &&
              a.Flags.ComputerLocationPlace == b.Flags.ComputerLocationPlace)
      << "the program flags differ";
  EXPECT_TRUE(a.Calc.HouseSystem == b.Calc.HouseSystem && a.Calc.HelioCusps == b.Calc.HelioCusps &&
              a.Calc.AspectsOrder == b.Calc.AspectsOrder &&
              a.Calc.AspectsOrderApplyFirst == b.Calc.AspectsOrderApplyFirst &&
              a.Calc.ParsUseDayNight == b.Calc.ParsUseDayNight &&
              a.Calc.ParalaksDetect == b.Calc.ParalaksDetect &&
              a.Calc.UseVLight == b.Calc.UseVLight && a.Calc.MeanMoonNode == b.Calc.MeanMoonNode &&
              a.Calc.SwessPath == b.Calc.SwessPath && a.Calc.SwessPathAdd == b.Calc.SwessPathAdd &&
              a.Calc.UseSwissEphemStatus == b.Calc.UseSwissEphemStatus &&
              a.Calc.AlgorithmCalculateWhiteMoon == b.Calc.AlgorithmCalculateWhiteMoon &&
              a.Calc.RisingAlgorithmKind == b.Calc.RisingAlgorithmKind)
      << "the calculation settings differ";
  // NatalAspectSet is not part of this comparison; the start value test looks at it directly.
  EXPECT_TRUE(a.Orb.ParallelOrb == b.Orb.ParallelOrb && a.Orb.AspectsOn == b.Orb.AspectsOn &&
              a.Orb.AspectOrbTable == b.Orb.AspectOrbTable &&
              a.Orb.OrbFigureKind == b.Orb.OrbFigureKind &&
              a.Orb.OrbFigureExpCoof == b.Orb.OrbFigureExpCoof &&
              a.Orb.OrbFigureForExpEqZero == b.Orb.OrbFigureForExpEqZero)
      << "the orb settings differ";
  EXPECT_EQ(a.Signs, b.Signs);
  EXPECT_EQ(a.Mask1, b.Mask1);
  EXPECT_EQ(a.Mask2, b.Mask2);
  EXPECT_EQ(a.Objects, b.Objects);
  EXPECT_EQ(a.SignFonts, b.SignFonts);
  EXPECT_EQ(a.Aspects, b.Aspects);
  EXPECT_EQ(a.InUse, b.InUse);
  // Aspects are numbered from 1, so entry 0 is passed over. Entries beyond InUse are compared as
  // well, which shows a read that touches unused rows.
  for (int n = 1; n <= kAspectTableSize; ++n) {
    const TAspectEntry& x = a.Entries[static_cast<std::size_t>(n)];
    const TAspectEntry& y = b.Entries[static_cast<std::size_t>(n)];
    EXPECT_TRUE(x.Name == y.Name && x.Angle == y.Angle && x.Group == y.Group &&
                x.Weight == y.Weight)
        << "aspect " << n;
  }
}

// Gives the tests the paths of the five files and the two whole sequences. The option, colour and
// orb files lie in the test's folder, the system and font files in its system folder.
class AstroSettingsTest : public ProgramStateTest {
 protected:
  std::string Options() const { return dir_.file(kOptionGroupsFileName); }
  std::string Colours() const { return dir_.file(kWheelColoursFileName); }
  std::string OrbFile() const { return dir_.file(OrbTableFileName()); }
  std::string SystemFile() const { return dir_.system_file(kSystemSettingsFileName); }
  std::string FontFile() const { return dir_.system_file(kGlyphFontFileName); }
  // The system folder may not exist yet, so it is made first. A failed ASSERT leaves just this
  // helper: the calling test is marked as failed but runs on.
  void WriteSystemFile(const std::string& name, const std::string& text) {
    std::filesystem::create_directories(dir_.system_path());
    ASSERT_TRUE(WriteFileBytes(dir_.system_file(name), text));
  }
  // The start's reads and the exit's writes, in their order.
  void ReadAll() {
    // The order matters. The font file is read for the aspects in use at that moment, and the
    // added aspects with their glyphs come later from the orb table. The colour file follows the
    // option groups, so a colour found in both ends with the value of the colour file.
    ReadSystemSettings();
    ReadAstroSettings(Options(), {0, 1, 2});
    ReadAstroSettings(Colours(), {25});
    ReadOrbTable(OrbFile());
  }
  // The first three writers report success and are checked here. WriteSystemSettings is called
  // without a result, so a failure in it shows only when its files are looked at afterwards.
  void WriteAll() {
    EXPECT_TRUE(WriteAstroSettings(Options(), {0, 1, 2}));
    EXPECT_TRUE(WriteOrbTable(OrbFile()));
    EXPECT_TRUE(WriteAstroSettings(Colours(), {25}));
    WriteSystemSettings();
  }
};

// No file exists at the first read, so the state before and after it must be equal. The exit's
// writes must then create all five files from nothing.
TEST_F(AstroSettingsTest, WithoutFilesEverySettingKeepsItsStartValueAndTheExitWritesAllFiles) {
  const Snapshot start;
  ReadAll();
  ExpectSame(Snapshot{}, start);

  // A few of the start values.
  EXPECT_EQ(ObjectGlyphStyles()[0].size, 34);
  // Colours and sizes are spot checks of the built-in tables. Object 0 has values of its own,
  // while objects 3 and 39 show two further sizes, so a table filled with one value would fail.
  EXPECT_EQ(ObjectGlyphStyles()[0].color, 37119u);
  EXPECT_EQ(ObjectGlyphStyles()[3].size, 30);
  EXPECT_EQ(ObjectGlyphStyles()[39].size, 25);
  EXPECT_EQ(ObjectGlyphStyles()[0].style, 0);
  EXPECT_EQ(SignGlyphTable()[1].color, 145u);    // fire
  EXPECT_EQ(SignGlyphTable()[8].color, 32768u);  // Scorpio, water
  EXPECT_EQ(SignGlyphTable()[8].size, 20);
  EXPECT_EQ(AspectGlyphStyles()[1].style, TGlyphStyle::kBold);
  EXPECT_EQ(AspectGlyphStyles()[10].color, 8388608u);
  EXPECT_EQ(AspectGlyphStyles()[60].color, 255u);
  EXPECT_EQ(AspectGlyphStyles()[60].style, TGlyphStyle::kBold);
  EXPECT_EQ(Orbs().AspectsOn, ObjectSet({1, 2, 3, 4, 5}));
  EXPECT_EQ(Orbs().NatalAspectSet, ObjectSet::Range(1, 24));
  EXPECT_TRUE(Calculation().AspectsOrderApplyFirst);
  EXPECT_EQ(AspectTable().InUse, 24);
  EXPECT_EQ(AspectTable()[40].Group, 1);
  EXPECT_EQ(AspectTable()[40].Weight, 1.0);
  // Here the signs count from 0, so index 7 is Scorpio and holds object 9. In SignGlyphTable()
  // above they count from 1, and Scorpio is 8.
  EXPECT_EQ(Dignities().SignMainRuler,
            (std::array<std::uint8_t, 12>{4, 3, 2, 1, 0, 2, 3, 9, 5, 6, 7, 8}));
  EXPECT_EQ(Dignities().Levels[2][10], ObjectSet({1}));  // Aquarius in detriment
  const TAstroSettings& s = AstroSettings();
  // The first index picks one of two kinds and the second one of 11 coordinates. The -1 marks the
  // natal cell that is not in use.
  EXPECT_EQ(s.NatalOrbV[0][0], -1);
  EXPECT_EQ(s.SynastryOrbV[1][1], 0.1);
  EXPECT_EQ(s.AspectAbbreviations[19], "ANT");
  EXPECT_EQ(s.AspectAbbreviations[84], "A");
  // The name is held in the single-byte code page 1251. The UTF-8 literal has two bytes for each
  // of these letters, so without the conversion the texts would differ.
  EXPECT_EQ(s.DefaultPlace, platform::Cp1251(u8"Москва"));
  EXPECT_EQ(Program().FormScalePercent, 100);
  EXPECT_EQ(Orbs().OrbFigureKind, 1);

  WriteAll();
  for (const std::string& file : {Options(), Colours(), OrbFile(), SystemFile(), FontFile()})
    EXPECT_TRUE(std::filesystem::exists(file)) << file;
}

// Changes the settings, writes them, puts the start values back in memory and reads. A key that
// the writer or the reader forgets then keeps its start value and fails the comparison. That works
// only if each value set here differs from the start value, which also goes for keys added later.
TEST_F(AstroSettingsTest, EveryKeyIsWrittenAndReadBack) {
  const Snapshot before;
  // The values go in by position, so a field inserted into TZodiacOptions shifts those behind it.
  ZodiacOptions() = {false, false, false, true, true, 5, 2};
  WheelColors().Color_SkyColor = 0xEEEEEE;
  WheelColors().Color_Planets_Metka_Chart2 = 1;
  WheelColors().Color_Second_Wheel_Filler = 0x808080;
  WheelColors().Color_ZodiacColor4 = 4;
  TimeDisplayMode() = 1;
  TAstroSettings& s = AstroSettings();
  s.NatalOrbV[1][7] = 3.5;
  s.SynastryOrbV[0][10] = 0.25;
  // Two decimals show a loss that a form with one decimal would cause: 1.75 would come back as 1.7
  // or 1.8.
  s.NatalOrbV[0][2] = 1.75;  // in both files
  s.DocDesignerUsePrinter = false;
  s.DrawInfoInScreen = false;
  s.AutoScanningDT = 250;
  s.AutoSaveNatalChart = false;
  s.MundaneSecondChartStatus = 2;
  ProgramFlags& p = Program();
  p.DateOrder = 1;
  p.SiderealSystem = 5;
  p.RisingAlgorithmUseRefraction = true;
  p.FormScalePercent = 125;
  p.ChartDataSaveDrive = "D";
  p.ChartDataSaveDirectory = "/data/charts/";
  p.ChartDataSaveFileName = "natal.dat";
  p.ChartDataSaveRow = 7;
  p.ComputerLocationZone = -5;
  p.ComputerLocationLatitude = 40.43;
  p.ComputerLocationLongitude = -73.59;
  p.ComputerLocationPlace = "New York";
  CalculationSettings& c = Calculation();
  c.HouseSystem = 4;
  c.HelioCusps = 2;
  c.AspectsOrder = 2;
  c.AspectsOrderApplyFirst = false;
  c.ParsUseDayNight = 0;
  c.ParalaksDetect = 1;
  c.UseVLight = 0;
  c.MeanMoonNode = 1;
  c.SwessPath = "/opt/ephe/";
  c.SwessPathAdd = "/opt/more/";
  c.UseSwissEphemStatus = 2;
  c.AlgorithmCalculateWhiteMoon = 0;
  c.RisingAlgorithmKind = 1;
  OrbSettings& o = Orbs();
  o.ParallelOrb = 0.5;
  // Member 22 makes the stored list hold a number of two digits beside those of one.
  o.AspectsOn = ObjectSet{1, 2, 3, 22};
  o.OrbFigureKind = 3;
  o.OrbFigureExpCoof = 1.5;
  o.OrbFigureForExpEqZero = false;
  // The table holds tenths of a degree, with the aspect as the first index and the object as the
  // second: 45 is 4.5 degrees. Row 26 belongs to the second added aspect and column 39 is the last
  // object.
  o.AspectOrbTable[3][5] = 45;
  o.AspectOrbTable[26][39] = 7;
  Dignities().Levels[1][2] = ObjectSet{4, 7};
  // An empty set has to be written as "*". An empty text would make the reader keep the set it
  // finds, here the one that Restore has put back.
  Dignities().Levels[3][11].Clear();
  Dignities().SignMainRuler[7] = 8;
  ProgramCharts()[0].ObjectFlags[12] = 9;
  ProgramCharts()[1].ObjectFlags[30] = 1;
  // The fields are glyph, font name, size, style and colour. The stored font text carries no font
  // name, so it must be the name that the reader fills in.
  ObjectGlyphStyles()[0] = {"Q", "QoraFont", 40, 3, 0x123456};
  SignGlyphTable()[12].size = 14;
  // Restore sets the count in use back to 24 before the font file is read, so aspect 24 is the
  // last one taken from that file.
  AspectGlyphStyles()[24].style = TGlyphStyle::kItalic;
  // Two added aspects: their glyphs and colours are kept in the orb table.
  AspectTable().InUse = 26;
  // Entries 25 and 26 are the first two behind the 24 built-in aspects, which is why InUse goes to
  // 26 together with them.
  AspectTable().Entries[25].Name = "Quintile72";
  AspectTable().Entries[25].Angle = 72.5;
  AspectTable().Entries[26].Name = "Sept";
  AspectTable().Entries[26].Angle = 51.43;
  AspectGlyphStyles()[25].glyph = "xy";
  AspectGlyphStyles()[25].color = 77;
  // These are the first three letters of the two names. TAstroSettings is compared whole, so the
  // abbreviations must be right after the read too.
  s.AspectAbbreviations[25] = "Qui";
  s.AspectAbbreviations[26] = "Sep";
  // The place keys hold chart 0's place; they are read into the defaults.
  TBirthData& place = ProgramCharts()[0].BirthData;
  // The writer takes the place from here, while the snapshot compares the defaults. Both therefore
  // get the same four values; with the defaults left alone, the read would yield Berlin and the
  // expected state would still hold the start place.
  place.Text = "Berlin";
  place.TimeZone = 1;
  place.Latitude = 52.31;
  place.Longitude = 13.24;
  s.DefaultPlace = "Berlin";
  s.DefaultDGreen = 1;
  s.DefaultLat = 52.31;
  s.DefaultLong = 13.24;
  // Has to be taken after the last change and before Restore, since it is the state that the read
  // must arrive at.
  const Snapshot changed;

  WriteAll();
  // Without this step memory would still hold the changed values, and the comparison would pass
  // even if nothing had been read.
  before.Restore();
  ReadAll();
  ExpectSame(Snapshot{}, changed);
  // The glyph texts follow the fonts.
  EXPECT_EQ(ObjectGlyphs()[0], "Q");
  EXPECT_EQ(AspectGlyphs()[25], "xy");
}

TEST_F(AstroSettingsTest, OptionGroupsAreWrittenInTheirOrderAndKeepOtherSections) {
  // The file starts with a foreign section and with one of the store's own that has a foreign key.
  // Both must keep their place, and the key must survive.
  ASSERT_TRUE(WriteFileBytes(Options(), "[MINE]\r\nKept=yes\r\n\r\n[CALCULATION]\r\nOld=1\r\n"));
  // The groups are listed as 2, 0, 1, yet the sections below are expected in one fixed order:
  // those already there first, then the new ones.
  ASSERT_TRUE(WriteAstroSettings(Options(), {2, 0, 1}));
  EXPECT_EQ(Sections(Options()),
            (std::vector<std::string>{"MINE", "CALCULATION", "DOCUMENT_DESIGNER", "ZODIAC",
                                      "ASPECTS", "OPTIONS", "TIME_ZONE", "AST1", "AST2"}));
  EXPECT_EQ(Value(Options(), "MINE", "Kept"), "yes");
  const std::vector<std::string> calculation = Keys(Options(), "CALCULATION");
  // One old key, 12 signs with 5 keys each, 19 single settings and the aspect set make 81 keys.
  ASSERT_EQ(calculation.size(), 1u + 60u + 19u + 1u);
  EXPECT_EQ(calculation[0], "Old");
  EXPECT_EQ(
      (std::vector<std::string>(calculation.begin() + 1, calculation.begin() + 7)),
      (std::vector<std::string>{"Array_Of_Rules_Zodiak1", "Array_Of_Exalt_Zodiak1",
                                "Array_Of_Isgnanie_Zodiak1", "Array_Of_Depression_Zodiak1",
                                "Array_Of_Dominant_Zodiak_Single1", "Array_Of_Rules_Zodiak2"}));
  // Index 61 is the first key behind the signs: 1 old key + 12 * 5.
  EXPECT_EQ(calculation[61], "House_System");
  EXPECT_EQ(calculation.back(), "Aspects_Set");
  EXPECT_EQ(Keys(Options(), "ASPECTS")[0], "Natal_OrbV_0_0");
  EXPECT_EQ(Keys(Options(), "ASPECTS")[1], "Synastry_OrbV_0_0");
  // Two tables, natal and synastry, with 2 kinds of 11 coordinates each: 2 * 2 * 11 = 44. Their
  // keys alternate, as the two checks above show.
  EXPECT_EQ(Keys(Options(), "ASPECTS").size(), 44u);
  EXPECT_EQ(Keys(Options(), "OPTIONS"),
            (std::vector<std::string>{"TimeStyle", "Draw_Info_In_Screen", "Point_Intercepted_Sign",
                                      "Point_Intercepted_House", "Rising_Algorithm_Kind",
                                      "Rising_Algorithm_Use_Refraction"}));
  // Each item is followed by a comma, the last one too, so a reader has to accept the empty piece
  // at the end.
  EXPECT_EQ(Value(Options(), "CALCULATION", "Aspects_Set"), "1,2,3,4,5,");
  // A sixth is written in full, so that it reads back the same.
  EXPECT_EQ(TSpecIniFile(Options()).ReadFloat("CALCULATION", "DeclinationOrbis", 0), 1.0 / 6);
  EXPECT_EQ(Value(Options(), "CALCULATION", "Array_Of_Exalt_Zodiak4"), "5,8,");
  // The star stands for a set without members. An empty text could not serve, as it means that the
  // current set is kept.
  EXPECT_EQ(Value(Options(), "CALCULATION", "Array_Of_Exalt_Zodiak3"), "*");

  // A group number of no group selects nothing.
  const std::string before = ReadFileBytes(Options());
  // The numbers lie next to the valid ones, 0 to 2 and 25. An unknown group is no failure: the
  // call returns true and leaves the bytes as they were.
  ASSERT_TRUE(WriteAstroSettings(Options(), {3, 24, 26}));
  EXPECT_EQ(ReadFileBytes(Options()), before);
  // With nothing selected, no file is created either, and the result is still true.
  EXPECT_TRUE(WriteAstroSettings(dir_.file("none.ini"), {7}));
  EXPECT_FALSE(std::filesystem::exists(dir_.file("none.ini")));
}

TEST_F(AstroSettingsTest, TheWheelColourFileKeepsItsOtherKeysAndItsColoursWin) {
  ASSERT_TRUE(WriteFileBytes(Colours(), "[Options]\r\nOther=1\r\n\r\n[ZODIAC]\r\nMine=2\r\n"));
  // This colour is set to a value of its own to show two things: it gets no key in the file, and
  // the reads further down leave it alone.
  WheelColors().Color_Card_Cusp_Chart1 = 0x00FF00;
  ASSERT_TRUE(WriteAstroSettings(Colours(), {25}));
  EXPECT_EQ(Value(Colours(), "Options", "Other"), "1");
  // The cardinal cusps' colour is no key of these files.
  EXPECT_EQ(Keys(Colours(), "ZODIAC"),
            (std::vector<std::string>{
                "Mine", "ColorsColor_SkyColor", "ColorsColor_Circle", "ColorsColor_Deg_Metka",
                "ColorsColor_PLanets_Metka_Chart1", "ColorsColor_PLanets_Metka_Chart2",
                "Color_Second_Wheel_Filler", "ColorsColor_ZodiacColor1", "ColorsColor_ZodiacColor2",
                "ColorsColor_ZodiacColor3", "ColorsColor_ZodiacColor4"}));
  // Colours are stored as plain decimal numbers.
  EXPECT_EQ(Value(Colours(), "ZODIAC", "ColorsColor_ZodiacColor1"), "16764134");

  // The display group holds the same keys; the start reads the colour file
  // after it.
  ASSERT_TRUE(WriteFileBytes(Options(),
                             "[ZODIAC]\r\nColorsColor_Circle=255\r\n"
                             "ColorsColor_Deg_Metka=65280\r\n"));
  // Color_Circle now stands in both files with different values, Color_Deg_Metka in the option
  // file alone. The first must end as 16711680 from the later read; the second must keep 65280,
  // since a key absent from the colour file changes nothing.
  ASSERT_TRUE(WriteFileBytes(Colours(), "[ZODIAC]\r\nColorsColor_Circle=16711680\r\n"));
  ReadAll();
  EXPECT_EQ(WheelColors().Color_Circle, 16711680u);
  EXPECT_EQ(WheelColors().Color_Deg_Metka, 65280u);
  EXPECT_EQ(WheelColors().Color_Card_Cusp_Chart1, 0x00FF00u);
}

TEST_F(AstroSettingsTest, ReadingKeepsWhatIsMissingOrUnreadableAndCutsTexts) {
  // The values set here are what "keeps" means in the cases below, so they have to differ from
  // what a failed read might leave, such as 0 or an empty text.
  Orbs().AspectsOn = ObjectSet{7};
  Calculation().HouseSystem = 6;
  Calculation().SwessPath = "/kept/";
  ProgramCharts()[0].ObjectFlags.fill(0);
  // Flags 1 and 2 both start as 5. The mask's "x" must leave flag 1 at 5, while its 9 must replace
  // flag 2.
  ProgramCharts()[0].ObjectFlags[1] = 5;
  ProgramCharts()[0].ObjectFlags[2] = 5;
  const std::string long_place(100, 'p');
  std::string ones;  // 40 more items than the flags take
  for (int i = 0; i < 40; ++i) ones += ",1";
  struct Case {
    const char* what;
    std::string lines;
    std::function<void()> check;
  };
  // The cases run in this order on one state that is not reset between them. The first relies on
  // the set {7} from above and the second empties it, so a case that changes AspectsOn must not be
  // put in front.
  const std::vector<Case> cases = {
      {"an empty set keeps the set", "[CALCULATION]\r\nAspects_Set=\r\n",
       [] { EXPECT_EQ(Orbs().AspectsOn, ObjectSet{7}); }},
      {"the empty set", "[CALCULATION]\r\nAspects_Set=*\r\n",
       [] { EXPECT_TRUE(Orbs().AspectsOn.Empty()); }},
      // A number beyond a byte keeps its low 8 bits, as every stored set
      // does: 300 is 44.
      {"items that are no numbers add nothing", "[CALCULATION]\r\nAspects_Set=2,x,300,5,\r\n",
       [] {
         // The "x" and the end behind the last comma add no member, and the items after the
         // unreadable one are still taken.
         EXPECT_EQ(Orbs().AspectsOn, ObjectSet({2, 5, 44}));
       }},
      {"an unreadable number keeps the value", "[CALCULATION]\r\nHouse_System=x\r\n",
       [] { EXPECT_EQ(Calculation().HouseSystem, 6); }},
      {"an empty number keeps the value", "[CALCULATION]\r\nHouse_System=\r\n",
       [] { EXPECT_EQ(Calculation().HouseSystem, 6); }},
      {"a present text is taken even when empty", "[CALCULATION]\r\nSwess_Path=\r\n",
       [] { EXPECT_EQ(Calculation().SwessPath, ""); }},
      {"a folder is cut to 80 characters",
       "[CALCULATION]\r\nSwess_Path=" + std::string(90, 'f') + "\r\n",
       [] { EXPECT_EQ(Calculation().SwessPath, std::string(80, 'f')); }},
      {"a place name is cut to 78 characters", "[TIME_ZONE]\r\nDefaultPlace=" + long_place + "\r\n",
       [&] { EXPECT_EQ(AstroSettings().DefaultPlace, long_place.substr(0, 78)); }},
      {"a boolean is any non-zero number", "[OPTIONS]\r\nPoint_Intercepted_Sign=5\r\n",
       [] { EXPECT_TRUE(ZodiacOptions().Point_Intercepted_Sign); }},
      {"a mask fills the flags in order, keeping unreadable items",
       "[AST1]\r\nAST1_MASKA=1,x,,9" + ones + "\r\n",
       [] {
         const ObjectFlags& f = ProgramCharts()[0].ObjectFlags;
         EXPECT_EQ(f[0], 1);
         EXPECT_EQ(f[1], 5);
         // The items run 1, x, 9 and then the forty ones, as the empty run between two commas
         // takes no place. The ones thus begin at flag 3, and flag 39 gets the 37th; the remaining
         // three must do no harm.
         EXPECT_EQ(f[2], 9);  // empty runs are no items
         EXPECT_EQ(f[39], 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The file is replaced for each case and holds a single key, so the settings of the other
    // cases cannot be touched by this read.
    ASSERT_TRUE(WriteFileBytes(Options(), c.lines));
    ReadAstroSettings(Options(), {0, 1, 2});
    c.check();
  }
}

TEST_F(AstroSettingsTest, SystemSettingsReadTheDriveAsOneLetterAndAreWrittenFromScratch) {
  // One letter is taken as it is. A text of another length, two letters or none, becomes a single
  // space and does not keep the old drive.
  const struct {
    const char* value;
    const char* drive;
  } drives[] = {{"E", "E"}, {"CD", " "}, {"", " "}};
  for (const auto& d : drives) {
    SCOPED_TRACE(d.value);
    // The Z appears in none of the expected results, so a read that left the drive alone would be
    // noticed.
    Program().ChartDataSaveDrive = "Z";
    WriteSystemFile(kSystemSettingsFileName,
                    std::string("[OPTIONS]\r\nD_Data_SaveDrive=") + d.value + "\r\n");
    ReadSystemSettings();
    EXPECT_EQ(Program().ChartDataSaveDrive, d.drive);
  }
  // A missing key keeps the letter.
  Program().ChartDataSaveDrive = "Z";
  // Here the drive key is absent, unlike the empty value above, which gives a space. The section
  // OLD is there to show that the write below removes it.
  WriteSystemFile(kSystemSettingsFileName, "[OPTIONS]\r\nScale_Font_To=150\r\n[OLD]\r\nA=1\r\n");
  ReadSystemSettings();
  EXPECT_EQ(Program().ChartDataSaveDrive, "Z");
  EXPECT_EQ(Program().FormScalePercent, 150);
  // Writing empties the file first: only the store's keys are left.
  WriteSystemSettings();
  EXPECT_EQ(Sections(SystemFile()), (std::vector<std::string>{"OPTIONS", "COMPUTER_LOCATION"}));
  EXPECT_EQ(
      Keys(SystemFile(), "OPTIONS"),
      (std::vector<std::string>{"Scale_Font_To", "D_Data_SaveDrive", "D_Data_SaveDirectory",
                                "D_Data_SaveFileN", "D_Data_ListBox1ItemIndex", "OrbFifure_Kind",
                                "OrbFifure_DefaultExpCoof", "OrbFigure_ForExpEqZero"}));
  EXPECT_EQ(Keys(SystemFile(), "COMPUTER_LOCATION"),
            (std::vector<std::string>{"Location_DGreen", "Location_Lat", "Location_Long",
                                      "Location_Place"}));
  // The location is written with ten decimals, padded with zeros: 55.45 becomes 55.4500000000.
  EXPECT_EQ(Value(SystemFile(), "COMPUTER_LOCATION", "Location_Lat"), "55.4500000000");
}

TEST_F(AstroSettingsTest, GlyphFontsOfTheAspectsInUseAreReadAndWrittenWithTheirStyles) {
  // Holds fonts for an object, a sign and two aspects, one within the 24 in use and one beyond,
  // and an empty font. The mark's byte 2 stands in a literal of its own because the "f" of
  // "fsBold" would otherwise join the hex escape.
  WriteSystemFile(kGlyphFontFileName,
                  "[ZODIAC]\r\n"
                  "ObjectFonts2=" +
                      Font("M", "22", "4210752",
                           "\x02"
                           "fsBold") +
                      "\r\n"
                      "ZodiacFonts5=" +
                      Font("L", "18", "65280") +
                      "\r\n"
                      "AspectFonts3=" +
                      Font("S", "16", "255",
                           "\x02"
                           "fsItalic") +
                      "\r\n"
                      "AspectFonts30=" +
                      Font("T", "16", "255") +
                      "\r\n"
                      "ObjectFonts5=\r\n");
  // Both are copies, not references, so they still hold the styles from before the read.
  const TGlyphStyle jupiter = ObjectGlyphStyles()[5];
  const TGlyphStyle aspect30 = AspectGlyphStyles()[30];
  // Spoils the text on purpose: it can only become "M" again if the read refills the text table
  // from the styles.
  ObjectGlyphs()[2] = "?";
  ReadSystemSettings();
  // The font name is not part of the stored text and still comes out as QoraFont. The mark fsBold
  // gives style 1.
  EXPECT_EQ(ObjectGlyphStyles()[2], (TGlyphStyle{"M", "QoraFont", 22, 1, 4210752}));
  EXPECT_EQ(SignGlyphTable()[5], (TGlyphStyle{"L", "QoraFont", 18, 0, 65280}));
  EXPECT_EQ(AspectGlyphStyles()[3].style, TGlyphStyle::kItalic);
  // An empty key keeps the font; aspect 30 lies beyond the 24 in use.
  EXPECT_EQ(ObjectGlyphStyles()[5], jupiter);
  EXPECT_EQ(AspectGlyphStyles()[30], aspect30);
  // The glyph texts are refilled, the houses from the cusp objects.
  EXPECT_EQ(ObjectGlyphs()[2], "M");
  EXPECT_EQ(SignGlyphs()[5], "L");
  EXPECT_EQ(AspectGlyphs()[3], "S");
  // Object 18 is the ascendant, the first cusp, and supplies the text of house 1.
  EXPECT_EQ(AltSignGlyphs()[1], ObjectGlyphStyles()[18].glyph);

  // Written back emptied: the aspects 1..24 only, the bold mark kept.
  WriteSystemSettings();
  const std::vector<std::string> keys = Keys(FontFile(), "ZODIAC");
  // 40 objects, 12 signs and 24 aspects make 76 keys. AspectFonts30 from the old file is gone with
  // them.
  ASSERT_EQ(keys.size(), 40u + 12u + 24u);
  EXPECT_EQ(keys[0], "ObjectFonts0");
  // Objects count from 0, so they fill the indexes 0 to 39. Signs and aspects count from 1, and
  // ZodiacFonts1 therefore stands at index 40.
  EXPECT_EQ(keys[40], "ZodiacFonts1");
  EXPECT_EQ(keys.back(), "AspectFonts24");
  EXPECT_EQ(Value(FontFile(), "ZODIAC", "ObjectFonts2"), Font("M", "22", "4210752",
                                                              "\x02"
                                                              "fsBold"));
  // Cleared in memory, so the bold style after the read can have come only from the file.
  ObjectGlyphStyles()[2].style = 0;
  ReadSystemSettings();
  EXPECT_EQ(ObjectGlyphStyles()[2].style, TGlyphStyle::kBold);
  // A font text without a mark has style 0.
  WriteSystemFile(kGlyphFontFileName, "[ZODIAC]\r\nObjectFonts2=" + Font("M", "22", "1") + "\r\n");
  ReadSystemSettings();
  // The style was bold just before, so the read has to set it to 0 and must not leave it as it
  // was.
  EXPECT_EQ(ObjectGlyphStyles()[2].style, 0);
}

TEST_F(AstroSettingsTest, AFontThatIsNoNumberKeepsItsValueAndTheRestIsStillRead) {
  int loads = 0;
  // Runs with the open font file, which is why it can see the ADDED section. It captures a local
  // by reference and must not be called after this test has ended.
  AddedObjectsHook().Load = [&](TSpecIniFile& ini) {
    ++loads;
    EXPECT_EQ(ini.ReadString("ADDED", "Count", ""), "2");
  };
  const TGlyphStyle venus = ObjectGlyphStyles()[3];
  const TGlyphStyle mars = ObjectGlyphStyles()[4];
  // Object 3 has a bad size, object 4 a bad colour, and object 6 is whole. The last one and the
  // ADDED section stand behind the bad entries, so they show that reading goes on.
  WriteSystemFile(kGlyphFontFileName, "[ZODIAC]\r\nObjectFonts3=" + Font("V", "x", "7") +
                                          "\r\nObjectFonts4=" + Font("W", "21", "y") +
                                          "\r\nObjectFonts6=" + Font("K", "19", "3") +
                                          "\r\n[ADDED]\r\nCount=2\r\n");
  ReadSystemSettings();
  // Size and colour are judged separately: the bad size keeps the old one while the colour 7 from
  // the same text is taken. Object 4 shows the reverse.
  EXPECT_EQ(ObjectGlyphStyles()[3].size, venus.size);
  EXPECT_EQ(ObjectGlyphStyles()[3].color, 7u);
  EXPECT_EQ(ObjectGlyphStyles()[4].size, 21);
  EXPECT_EQ(ObjectGlyphStyles()[4].color, mars.color);
  EXPECT_EQ(ObjectGlyphStyles()[6], (TGlyphStyle{"K", "QoraFont", 19, 0, 3}));
  EXPECT_EQ(ObjectGlyphs()[6], "K");
  EXPECT_EQ(loads, 1);
}

TEST_F(AstroSettingsTest, TheAddedObjectsAreSavedLastIntoTheEmptiedFontFile) {
  WriteSystemFile(kGlyphFontFileName, "[ADDED]\r\nStale=1\r\n");
  int saves = 0;
  // The checks inside prove the order of the steps. The old section must already be gone, and the
  // font of aspect 24, the last one in use, must already be written when the hook runs.
  AddedObjectsHook().Save = [&](TSpecIniFile& ini) {
    ++saves;
    EXPECT_EQ(ini.ReadString("ADDED", "Stale", "gone"), "gone");
    EXPECT_NE(ini.ReadString("ZODIAC", "AspectFonts24", ""), "");
    ini.WriteInteger("ADDED", "Count", 2);
  };
  WriteSystemSettings();
  // The checks in the hook say nothing if it is not called, so the count is needed as well.
  EXPECT_EQ(saves, 1);
  // What the hook writes into the object it is given must reach the disk, so the file has to be
  // saved after the hook returns.
  EXPECT_EQ(Value(FontFile(), "ADDED", "Count"), "2");
  EXPECT_EQ(Value(FontFile(), "ADDED", "Stale"), "<missing>");
}

TEST_F(AstroSettingsTest, AReadOnlyFileKeepsItsBytesAndTheOthersAreStillWritten) {
  WriteSystemFile(kSystemSettingsFileName, "[OPTIONS]\r\nScale_Font_To=120\r\n");
  // Mode 0444 stops an ordinary user from writing. The test depends on that, since root may write
  // in spite of the mode bits.
  ASSERT_EQ(chmod(SystemFile().c_str(), 0444), 0);
  ASSERT_TRUE(WriteFileBytes(Options(), "[MINE]\r\nA=1\r\n"));
  ASSERT_EQ(chmod(Options().c_str(), 0444), 0);
  // Differs from the 120 in the file, so a write that got through would change the bytes.
  Program().FormScalePercent = 130;
  WriteSystemSettings();
  EXPECT_EQ(ReadFileBytes(SystemFile()), "[OPTIONS]\r\nScale_Font_To=120\r\n");
  // 40 + 12 + 24 keys: the font file is written in full although the system file before it could
  // not be.
  EXPECT_EQ(Keys(FontFile(), "ZODIAC").size(), 76u);
  // Here the failure is reported to the caller, and the file keeps its old content rather than a
  // part of the new one.
  EXPECT_FALSE(WriteAstroSettings(Options(), {0}));
  EXPECT_EQ(ReadFileBytes(Options()), "[MINE]\r\nA=1\r\n");
  EXPECT_TRUE(WriteAstroSettings(Colours(), {0}));
  // A system folder that cannot be made is passed over too.
  std::filesystem::remove_all(dir_.system_path());
  // Puts a plain file where the folder should be, so the folder cannot be made. The last character
  // is cut off because the path ends in a separator, and a file name cannot.
  ASSERT_TRUE(WriteFileBytes(dir_.system_path().substr(0, dir_.system_path().size() - 1), "x"));
  WriteSystemSettings();
  ReadSystemSettings();
  // Neither call may throw, and with no file to read the value in memory stays 130.
  EXPECT_EQ(Program().FormScalePercent, 130);
}

}  // namespace
}  // namespace pendrel::test
