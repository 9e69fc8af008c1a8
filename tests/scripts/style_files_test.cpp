/*
 * Checks the one-line text form of a solution style and the files that hold it. A golden text pins
 * the separators and the order of the fields, and further cases cover blank, cut and odd input.
 * The built-in defaults are compared with the ranges of the editor's fields. The last test saves,
 * loads and lists style files in the Solutions folder.
 */
#include "scripts/style_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "program_state.h"
#include "scripts/script_header.h"

namespace pendrel {
namespace {

// The separator is written once the result holds some text, so the first field passed must not be
// empty. A blank part is passed as " ".
std::string Joined(std::initializer_list<std::string> fields, char separator) {
  std::string s;
  for (const std::string& f : fields) {
    if (!s.empty()) s += separator;
    s += f;
  }
  return s;
}

// The built-in default written out field by field: the text that style
// files, scripts and the stored default exchange.
TEST(SolutionStyleTextTest, DefaultStyleGoldenText) {
  const std::string regime = Joined({"1", "1000", "6.0", "32"}, '\x01');
  // Code 2 separates the six parts: name, description, astro cycles, their regime, fixed cycles
  // and their regime. Code 1 separates the fields inside a part, and code 4 the values inside a
  // single field. In the object list each number is followed by "*". If a field moved, texts
  // stored earlier would be read into the wrong members.
  const std::string golden =
      Joined({"Default Style", " ",
              Joined({"1", "6.0", "6", "8", "1.2", "0.15", "2", "0*2*3*4*5*6*7*8*9*", "25.0",
                      "10.0", "30.0", "10000000"},
                     '\x01'),
              regime,
              Joined({"1", "1000", "12.0", "6", "8", "6", "0", "0", "600",
                      Joined({"0", "0", "0", "0", "0"}, '\x04'), "1000000", "0", "0", "5"},
                     '\x01'),
              regime},
             '\x02');
  EXPECT_EQ(AllOptionsToText(DefaultSolutionStyle()), golden);
  T_PD_All_Options back;
  // Starting from another name shows that reading replaces what the style held before.
  back.Name = "other";
  AllOptionsFromText(back, golden);
  EXPECT_EQ(back, DefaultSolutionStyle());
}

TEST(SolutionStyleTextTest, EdgesOfTheTextForm) {
  // No FAM objects: a blank field, and the orbs and the restriction stay in
  // their places.
  T_PD_All_Options none;
  none.AstroCycles.Objects = ObjectSet{};
  none.AstroCycles.OrbAccuracy = 20;
  none.AstroCycles.RestrictionBars = 5000;
  const std::string text = AllOptionsToText(none);
  const std::vector<std::string_view> parts = SplitFields(text, '\x02');
  ASSERT_EQ(parts.size(), 6u);
  // Counted from 1, the objects are the eighth of twelve fields, the same place as in the golden
  // text.
  EXPECT_EQ(GetWord(8, parts[2], CharSet{'\x01'}), " ");
  EXPECT_EQ(WordCount(parts[2], CharSet{'\x01'}), 12);
  T_PD_All_Options back;
  AllOptionsFromText(back, text);
  // A blank list reads as the default objects, so an empty set does not survive the round trip.
  EXPECT_EQ(back.AstroCycles.Objects, DefaultSolutionStyle().AstroCycles.Objects);
  EXPECT_EQ(back.AstroCycles.OrbAccuracy, 20);
  EXPECT_EQ(back.AstroCycles.RestrictionBars, 5000);

  // "3;5*300*x" gives {3, 5}.
  TProjectionLineCriteria c;
  // The literal is split after each code because a hex escape takes in all the hex digits that
  // follow it: "\x016" would be the single code 0x16. The text ends with the eighth field, the
  // objects.
  SpectrumOptionsFromText(c,
                          "1\x01"
                          "6\x01"
                          "6\x01"
                          "8\x01"
                          "1.2\x01"
                          "0.15\x01"
                          "2\x01"
                          "3;5*300*x");
  // Both ";" and "*" separate the numbers, and neither 300 nor x adds a member.
  EXPECT_EQ(c.Objects, (ObjectSet{3, 5}));

  // A description of three lines, the middle one empty, reads back as two.
  T_PD_All_Options described;
  LinesToDescription(described, {"first", "", "third"});
  AllOptionsFromText(back, AllOptionsToText(described));
  EXPECT_EQ(DescriptionToLines(back), (std::vector<std::string>{"first", "third"}));

  // A line cut after its fourth part keeps the built-in spectrum parts.
  T_PD_All_Options changed;
  changed.Name = "Cut";
  changed.AstroRegime.HiddenUnits = 12;
  changed.FixedCycles.StrongestCycles = 9;
  changed.FixedCyclesRegime.Kind = 3;
  const std::string full = AllOptionsToText(changed);
  std::size_t at = 0;
  // Each search starts one past the separator found before. After four rounds the position is that
  // of the fourth code 2, so the cut text keeps the name, the description and both astro parts.
  for (int i = 0; i < 4; ++i) at = full.find('\x02', at + 1);
  AllOptionsFromText(back, full.substr(0, at));
  EXPECT_EQ(back.Name, "Cut");
  EXPECT_EQ(back.AstroRegime.HiddenUnits, 12);
  // The 9 strongest cycles and the regime kind 3 were in the parts cut off, so the defaults have
  // to appear here.
  EXPECT_EQ(back.FixedCycles, DefaultSolutionStyle().FixedCycles);
  EXPECT_EQ(back.FixedCyclesRegime, DefaultSolutionStyle().FixedCyclesRegime);
}

// The defaults lie inside the ranges the editor allows, except the
// astro-cycles restriction, which is kept above its control's maximum.
TEST(SolutionStyleTextTest, FieldRanges) {
  const T_PD_All_Options& d = DefaultSolutionStyle();
  struct Case {
    TStyleGroup group;
    const char* field;
    double value;
    bool inside;
  } cases[] = {
      {TStyleGroup::AstroCycles, "Algorithm", double(d.AstroCycles.Algorithm), true},
      {TStyleGroup::AstroCycles, "MemoryCycles", d.AstroCycles.MemoryCycles, true},
      {TStyleGroup::AstroCycles, "Overtones", double(d.AstroCycles.Overtones), true},
      {TStyleGroup::AstroCycles, "VerifyCycles", d.AstroCycles.VerifyCycles, true},
      {TStyleGroup::AstroCycles, "CriticalCorrelation", d.AstroCycles.CriticalCorrelation, true},
      {TStyleGroup::AstroCycles, "RestrictionBars", double(d.AstroCycles.RestrictionBars), false},
      {TStyleGroup::AstroCycles, "OrbAccuracyMoon", d.AstroCycles.OrbAccuracyMoon, true},
      {TStyleGroup::TrainingRegime, "LastBars", double(d.AstroRegime.LastBars), true},
      {TStyleGroup::TrainingRegime, "HiddenUnits", double(d.FixedCyclesRegime.HiddenUnits), true},
      {TStyleGroup::FixedCycles, "MemoryCycles", d.FixedCycles.MemoryCycles, true},
      {TStyleGroup::FixedCycles, "CriticalPeriodTicks", double(d.FixedCycles.CriticalPeriodTicks),
       true},
      {TStyleGroup::FixedCycles, "RestrictionBars", double(d.FixedCycles.RestrictionBars), true},
      {TStyleGroup::FixedCycles, "StrongestCycles", double(d.FixedCycles.StrongestCycles), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const TStyleFieldRange* row = StyleFieldRange(c.group, c.field);
    // An unknown field gives a null row, and the ASSERT leaves the test before the row is read.
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(c.value >= row->Min && c.value <= row->Max, c.inside);
  }
  // This maximum is why the astro-cycles row above is expected to lie outside: its default is
  // 10000000, ten times as much.
  EXPECT_EQ(StyleFieldRange(TStyleGroup::AstroCycles, "RestrictionBars")->Max, 1000000);
  EXPECT_EQ(StyleFieldRange(TStyleGroup::TrainingRegime, "LastBars")->Max, 10000000);
  // The objects are a set, not a number, and have no range row.
  EXPECT_EQ(StyleFieldRange(TStyleGroup::FixedCycles, "Objects"), nullptr);
  for (const TStyleFieldRange& row : StyleFieldRanges()) {
    SCOPED_TRACE(row.Field);
    EXPECT_LT(row.Min, row.Max);
  }
}

class StyleFileTest : public test::ProgramStateTest {};

TEST_F(StyleFileTest, OneLineWithCrLfReadBack) {
  std::filesystem::create_directories(dir_.file("Solutions"));
  T_PD_All_Options style;
  style.Name = "Weekly";
  style.FixedCycles.Overtones = 9;
  const std::string path = StyleFilePath("Weekly");
  EXPECT_EQ(path, SolutionsFolder() + "Weekly.pdo");
  // A name that already has the extension, in either letter case, is kept as it is; otherwise
  // ".pdo" is added.
  EXPECT_EQ(StyleFilePath("x.PDO"), SolutionsFolder() + "x.PDO");
  ASSERT_TRUE(SaveStyleFile(style, path));
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, AllOptionsToText(style) + "\r\n");
  // Readers take the first line only.
  ASSERT_TRUE(platform::WriteFileAtomic(SolutionsFolder() + "Two.PDO",
                                        bytes + AllOptionsToText(DefaultSolutionStyle()) + "\r\n"));
  T_PD_All_Options back;
  LoadAllOptionsFromFile(back, SolutionsFolder() + "Two.PDO");
  EXPECT_EQ(back, style);
  EXPECT_EQ(ListStyleFiles(), (std::vector<std::string>{"Two.PDO", "Weekly.pdo"}));
}

}  // namespace
}  // namespace pendrel
