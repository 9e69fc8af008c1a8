/*
 * Checks how the arguments of script macros become typed values, and how finished nets are ranked
 * and reported by their control r. The macro half starts with the small readers for lists,
 * numbers, colors, object names and file names, then goes on to the commands built on such
 * arguments and to the two built-in macro scripts. The ranking half feeds plain lists of r values,
 * where 1e10 stands for a net without a measurement, and reads back line thickness, best marks,
 * weak items and HTML. Bad input shows up as a default, an empty result or a sentinel value.
 */
#include "scripts/macro_commands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scripts/net_ranking.h"
#include "scripts/script_format.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using Items = std::vector<std::string>;

TEST(MacroCommandsTest, ArgumentRulesSkipRunsOfSeparators) {
  // The comma list splits at commas alone, so the blank before 3000 stays in the word. The blank
  // list also splits at blanks and semicolons, and any mix of them in a row counts as one
  // separator.
  EXPECT_EQ(MacroCommaList("5000,,90, 3000"), (Items{"5000", "90", " 3000"}));
  EXPECT_EQ(MacroBlankList("5000 ;90,,3000"), (Items{"5000", "90", "3000"}));
  EXPECT_EQ(MacroBlankList("  "), Items{});
  EXPECT_EQ(MacroBracketList("NN_SET_FAM_INPUTS[Sun,,Moon,GEO,5]"),
            (Items{"Sun", "Moon", "GEO", "5"}));
  // A list without its closing bracket runs to the end of the word.
  EXPECT_EQ(MacroBracketList("NN_SET_FAM_INPUTS[Sun,Moon"), (Items{"Sun", "Moon"}));
  // Without an opening bracket there is no list, and the command's own name must not come back as
  // an argument.
  EXPECT_EQ(MacroBracketList("NN_SET_FAM_INPUTS"), Items{});
}

TEST(MacroCommandsTest, NumbersFallBackToTheirDefaults) {
  EXPECT_EQ(MacroInteger(Items{"7000"}, 0, 10000), 7000);
  // The arguments are the word list, a zero-based index and the default. A missing word and an
  // unreadable one such as "7k" both give the default, and a dollar sign marks hexadecimal, so $10
  // is 16.
  EXPECT_EQ(MacroInteger(Items{}, 0, 10000), 10000);
  EXPECT_EQ(MacroInteger(Items{"7k"}, 0, 10000), 10000);
  EXPECT_EQ(MacroInteger(Items{"1", "$10"}, 1, 0), 16);
  // With no default given the result is an empty optional, which lets a caller tell a bad word
  // from a real number.
  EXPECT_FALSE(MacroInteger(Items{"2.5"}, 0).has_value());

  EXPECT_EQ(MacroDecimal("2.5", true), 2.5);
  // The flag allows a comma as the decimal sign. Without it "2,5" is refused as a whole, not read
  // as 2.
  EXPECT_EQ(MacroDecimal("2,5", true), 2.5);
  EXPECT_FALSE(MacroDecimal("2,5", false).has_value());
  EXPECT_FALSE(MacroDecimal("abc", true).has_value());
  EXPECT_FALSE(MacroDecimal("", true).has_value());

  // Red sits in the low byte, so the value reads 0x0000FF and not the 0xFF0000 of HTML.
  EXPECT_EQ(MacroColor("Red"), 0x0000FFu);
  // Blanks are dropped even inside a name and case is ignored. A plain number is taken as the
  // color value itself, and an unknown word gives 0xFFFFFFFF, so a name has to match in full:
  // "reddish" is not red.
  EXPECT_EQ(MacroColor(" fuch sia "), MacroColor("FUCHSIA"));
  EXPECT_EQ(MacroColor("255"), 255u);
  EXPECT_EQ(MacroColor("reddish"), 0xFFFFFFFFu);
}

TEST(MacroCommandsTest, ObjectNamesInFullOrShortButNeverEmpty) {
  EXPECT_EQ(MacroObjectCode("moon"), 1);
  EXPECT_EQ(MacroObjectCode(" PLUTO "), 9);
  // PLANETS has no object code of its own, although the FAM command accepts it in the place of an
  // object. Code that reads such an argument has to look for the word separately, since -1 here
  // means no single object.
  EXPECT_EQ(MacroObjectCode("PLANETS"), -1);
  EXPECT_EQ(MacroObjectCode(""), -1);
  EXPECT_EQ(MacroObjectCode("  "), -1);
}

TEST(MacroCommandsTest, FamBracketListChoosesPairOrSetAgainstPlanets) {
  using W = TFamInputs::TWhat;
  // Expected results per command. For AgainstPlanets, first holds the one object named beside
  // PLANETS, whichever side it stood on, and second is not compared. In the HELIO row the list is
  // split at commas before the orb is read, so "2,5" arrives as two words and the orb is 2. An orb
  // of 0, an unknown kind, too few arguments, PLANETS twice, or PLANETS with Dynamic make the
  // whole command Nothing.
  struct Case {
    const char* command;
    W what;
    int first, second, kind;
    double orb;
  } cases[] = {
      {"NN_SET_FAM_INPUTS[Sun,Moon,Dynamic,10]", W::Pair, 0, 1, kDynamicInputs, 10},
      {"nn_set_fam_inputs[Mars,Venus,geolong,7.5]", W::Pair, 4, 3, kGeocentricInputs, 7.5},
      {"NN_SET_FAM_INPUTS[Mars,Venus,HELIO,2,5]", W::Pair, 4, 3, kHeliocentricInputs, 2},
      {"NN_SET_FAM_INPUTS[PLANETS,Moon,Phase,30]", W::AgainstPlanets, 1, -1, kPhaseInputs, 30},
      {"NN_SET_FAM_INPUTS[Moon,PLANETS,Phase,30]", W::AgainstPlanets, 1, -1, kPhaseInputs, 30},
      {"NN_SET_FAM_INPUTS[PLANETS,Moon,Dynamic,10]", W::Nothing, -1, -1, 0, 0},
      {"NN_SET_FAM_INPUTS[Sun,Moon,Geo,0]", W::Nothing, -1, -1, 0, 0},
      {"NN_SET_FAM_INPUTS[Sun,Moon,Sideways,5]", W::Nothing, -1, -1, 0, 0},
      {"NN_SET_FAM_INPUTS[PLANETS,PLANETS,Geo,5]", W::Nothing, -1, -1, 0, 0},
      {"NN_SET_FAM_INPUTS[Sun,Moon]", W::Nothing, -1, -1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const TFamInputs fam = ParseFamInputs(c.command);
    EXPECT_EQ(fam.What, c.what);
    // The remaining fields carry no meaning for Nothing, so their placeholder values in the table
    // are not compared.
    if (c.what == W::Nothing) continue;
    EXPECT_EQ(fam.First, c.first);
    if (c.what == W::Pair) {
      EXPECT_EQ(fam.Second, c.second);
    }
    EXPECT_EQ(fam.Kind, c.kind);
    EXPECT_EQ(fam.Orb, c.orb);
  }
  // Nine objects without the Moon, whose code is 1: the Moon is not among the planets that
  // AgainstPlanets stands for.
  EXPECT_EQ(MacroFamPlanets().Count(), 9);
  EXPECT_FALSE(MacroFamPlanets().Contains(1));
}

TEST(MacroCommandsTest, FixedInputSets) {
  // The name carries both the orb and the kind: FAM8 with GEO gives an orb of 8 and geocentric
  // inputs. The object set belongs to the particular name, so MOON narrows it to code 1, while the
  // plain phase set takes codes 2 to 9.
  const auto geo = FixedInputSet("NN_SET_FAM8_GEO_INPUTS");
  ASSERT_TRUE(geo);
  EXPECT_FALSE(geo->Aspects);
  EXPECT_EQ(geo->Objects, ObjectSet({0, 2, 3, 4, 5}));
  EXPECT_EQ(geo->Kind, kGeocentricInputs);
  EXPECT_EQ(geo->Orb, 8);
  const auto moon = FixedInputSet("NN_SET_FAM60_PHASE_MOON_INPUTS");
  ASSERT_TRUE(moon);
  EXPECT_EQ(moon->Objects, ObjectSet({1}));
  EXPECT_EQ(moon->Kind, kPhaseInputs);
  EXPECT_EQ(moon->Orb, 60);
  EXPECT_EQ(FixedInputSet("NN_SET_FAM5_PHASE_INPUTS")->Objects, ObjectSet::Range(2, 9));
  EXPECT_EQ(FixedInputSet("NN_SET_FAM15_HELIO_INPUTS")->Kind, kHeliocentricInputs);
  const auto ptolemy = FixedInputSet("NN_SET_PTOLEMY_15_GEO_INPUTS");
  ASSERT_TRUE(ptolemy);
  // Aspects tells the PTOLEMY sets from the FAM sets, for which it is false.
  EXPECT_TRUE(ptolemy->Aspects);
  EXPECT_EQ(ptolemy->Orb, 15);
  // Only known names are accepted. FAM7 follows the pattern, but it gives an empty optional rather
  // than a set with an orb of 7.
  EXPECT_FALSE(FixedInputSet("NN_SET_FAM7_GEO_INPUTS"));
}

TEST(MacroCommandsTest, FileArgumentsArePlainNamesInsideTheirFolder) {
  test::TempProgramDir dir;
  std::filesystem::create_directories(dir.file("Solutions"));
  std::filesystem::create_directories(dir.file("Lib"));
  std::ofstream(dir.file("Solutions/Target.out")) << "x";
  std::ofstream(dir.file("Lib/Net.txt")) << "x";
  // This file really exists one level above Solutions, so the refusal of "../Outside.out" can't
  // come from a missing file.
  std::ofstream(dir.file("Outside.out")) << "x";
  EXPECT_EQ(MacroFilePath("Target.out", "Solutions"), dir.file("Solutions/Target.out"));
  // The name is matched without regard to case, and the path comes back in the spelling of the
  // file on disk.
  EXPECT_EQ(MacroFilePath("TARGET.OUT", "Solutions"), dir.file("Solutions/Target.out"));
  EXPECT_EQ(MacroFilePath("Net.txt", "Lib"), dir.file("Lib/Net.txt"));
  // Stricter than PathInsideFolder in the portfolio report: any separator or drive prefix is
  // refused, even for a subfolder, and the file has to exist. The answer in each of these cases is
  // an empty string.
  for (const char* bad : {"../Outside.out", "..\\Outside.out", "/etc/passwd", "c:Target.out",
                          "Sub/Target.out", "..", "", "Missing.out"}) {
    SCOPED_TRACE(bad);
    EXPECT_EQ(MacroFilePath(bad, "Solutions"), "");
  }
}

TEST(MacroCommandsTest, BuiltInMacrosLoadTheTargetAndGiveTheNetItsOutput) {
  const std::vector<std::string> plain = BuildSpectrumNNMacro(false);
  const std::vector<std::string> pz = BuildSpectrumNNMacro(true);
  ASSERT_EQ(plain.size(), 15u);
  ASSERT_EQ(pz.size(), 16u);
  // Both variants share their first steps, so the same indexes serve for both. The target is
  // loaded at index 2, well before the net takes its outputs from that same Target.out at index 7.
  // AtWord counts from 1: word 1 is RunMacro, word 2 the command and word 3 its argument.
  for (const auto* lines : {&plain, &pz}) {
    EXPECT_EQ(AtWord(2, (*lines)[2]), "SPECTRUM_LOAD_TARGET");
    EXPECT_EQ(AtWord(3, (*lines)[2]), "Target.out");
    EXPECT_EQ(AtWord(2, (*lines)[7]), "NN_GET_OUTPUTS");
    EXPECT_EQ(AtWord(3, (*lines)[7]), "Target.out");
    EXPECT_EQ(StageOf((*lines)[3]), "Extracting the Cycles");
    for (const std::string& line : *lines) EXPECT_TRUE(IsMacroLine(line)) << line;
  }
  EXPECT_EQ(plain[11], "RunMacro@NN_TRAIN@7000@Training Neural Net. Please wait.");
  // The PZ variant has one line more because it highlights the first bars before training, which
  // moves the training line from index 11 to 12. Its argument holds three numbers in one comma
  // list, where plain training takes a single number.
  EXPECT_EQ(pz[11], "RunMacro@NN_HIGHLIGHT_FIRST_BARS@50");
  EXPECT_EQ(pz[12], "RunMacro@NN_TRAIN_WITH_PZ@5000,90,3000@Training Neural Net. Please wait.");
  EXPECT_EQ(plain.back(), "RunMacro@NN_MINIMIZE");
  EXPECT_EQ(pz.back(), "RunMacro@NN_MINIMIZE");
}

// ---- ranking ------------------------------------------------------------------

std::vector<int> Thicknesses(const std::vector<TNetMark>& marks) {
  std::vector<int> t;
  for (const TNetMark& m : marks) t.push_back(m.Thickness);
  return t;
}

TEST(NetRankingTest, ThicknessesByControlR) {
  constexpr double kNone = 1e10;
  // Thickness 3 marks the best, 1 the worst and 2 the rest. A best net needs a positive r: with
  // -0.01, -0.05 and -0.10 nobody gets 3, but the lowest still gets 1.
  struct Case {
    std::vector<double> r;
    std::vector<int> thickness;
    int best;  // the window marked best, -1 none
  } cases[] = {
      {{0.40, 0.10, -0.20}, {3, 2, 1}, 0},
      {{0.10, -0.20, 0.40}, {2, 1, 3}, 2},
      {{-0.01, -0.05, -0.10}, {2, 2, 1}, -1},
      // One measured net: every open net counts as the best.
      {{kNone, 0.25, kNone}, {3, 3, 3}, 0},
      // None measured: no best, no worst.
      {{kNone, kNone}, {2, 2}, -1},
  };
  for (const Case& c : cases) {
    const std::vector<TNetMark> marks = MarksByControlR(c.r);
    EXPECT_EQ(Thicknesses(marks), c.thickness);
    for (std::size_t i = 0; i < marks.size(); ++i) {
      // Signals go with thickness 3 and nothing else. When a single net is measured, all three
      // windows are 3 thick and all show signals.
      EXPECT_EQ(marks[i].Signals, marks[i].Thickness == 3);
      // A thinner window can't be the best. The reverse is left open, since several windows may be
      // 3 thick at once.
      if (c.thickness[i] != 3) {
        EXPECT_FALSE(marks[i].Best);
      }
    }
    if (c.best >= 0) {
      EXPECT_TRUE(marks[static_cast<std::size_t>(c.best)].Best);
    }
  }
}

TEST(NetRankingTest, KeepingBestAndWorstUsesTheLimitsOfThreeHundredths) {
  constexpr double kNone = 1e10;
  // Here 2 means kept, 1 not kept and 0 not measured. Neither 0.02 nor -0.02 reaches the limit of
  // 0.03, so both get 1. In the next list 0.2 is kept as the best and -0.05 as the worst, while
  // 0.1 lies between them.
  EXPECT_EQ(Thicknesses(MarksKeepingBestAndWorst({0.02, -0.02})), (std::vector<int>{1, 1}));
  EXPECT_EQ(Thicknesses(MarksKeepingBestAndWorst({0.2, 0.1, -0.05})), (std::vector<int>{2, 1, 2}));
  const auto marks = MarksKeepingBestAndWorst({0.2, kNone, 0.1});
  // The lowest measured value is 0.1, which is not below -0.03, so there is a best net but no
  // worst one to keep.
  EXPECT_EQ(Thicknesses(marks), (std::vector<int>{2, 0, 1}));
  EXPECT_TRUE(marks[0].Best);
  EXPECT_FALSE(marks[2].Best);
  // A single measured net is kept even though 0.01 is under the limit.
  EXPECT_EQ(Thicknesses(MarksKeepingBestAndWorst({kNone, 0.01})), (std::vector<int>{0, 2}));

  const std::string once = CaptionWithControlR("Spectrum Model", 0.12345);
  EXPECT_EQ(once, "Spectrum Model r=0.1235");
  // A caption that already shows an r is returned unchanged, so repeated calls don't pile up
  // values, and the old 0.1235 stays even when 0.5 is passed.
  EXPECT_EQ(CaptionWithControlR(once, 0.5), once);
  // 48 characters and " r=-0.5000" would make 58; the result is cut to 50.
  EXPECT_EQ(CaptionWithControlR(std::string(48, 'x'), -0.5).size(), 50u);
  // Red for a positive r and blue from zero down, as in the report cells, but with the bytes in
  // the canvas order instead of the HTML order.
  EXPECT_EQ(ControlRColor(0.01), 0x0000FFu);
  EXPECT_EQ(ControlRColor(0), 0xFF0000u);
}

TEST(NetRankingTest, WeakResultsAreNegativeOnesAndAllButTheFiveBestOfTen) {
  std::vector<double> nine(9, 0.1);
  // With fewer than ten items only negative values are weak. Of the twelve rising values the five
  // best are indexes 7 to 11, so 0 to 6 are weak although all of them are positive.
  EXPECT_TRUE(WeakModelInfoItems(nine).empty());
  std::vector<double> twelve;
  for (int i = 0; i < 12; ++i) twelve.push_back(0.01 * (i + 1));
  EXPECT_EQ(WeakModelInfoItems(twelve), (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(WeakModelInfoItems({0.3, -0.1, 0.2}), (std::vector<std::size_t>{1}));
}

TEST(NetRankingTest, ReportCellsAndPage) {
  EXPECT_EQ(ControlRCell(0.1234), "<font color=\"#FF0000\">12.34%</font>");
  // The number is padded to five characters, hence the blank before 0.00. Longer ones such as
  // -50.00 are not cut.
  EXPECT_EQ(ControlRCell(0), "<font color=\"#0000FF\"> 0.00%</font>");
  EXPECT_EQ(ControlRCell(-0.5), "<font color=\"#0000FF\">-50.00%</font>");
  EXPECT_EQ(ControlRCell(1e10), "***");

  std::vector<TControlRRow> rows(2);
  // The column headings take their point counts from the first row: 40, 20 and 20, not the 10, 5
  // and 5 of the second. The 1e10 in this row has to appear as three stars.
  rows[0] = {"Net <1>", "Close", 0.3, 0.2, 1e10, 40, 20, 20};
  rows[1] = {"Net 2", "Close", -0.1, 0.1, -0.2, 10, 5, 5};
  const std::string page = ControlRReportPage(rows, "DJIA.txt", "LBC: 1.1.2000");
  EXPECT_NE(page.find("<title>Pendrel Report</title>"), std::string::npos);
  EXPECT_NE(page.find("<b>Financial Instrument: DJIA.txt<br>"), std::string::npos);
  EXPECT_NE(page.find("Analyzed 2 models<br>"), std::string::npos);
  EXPECT_NE(page.find("LBC Info: LBC: 1.1.2000<br>"), std::string::npos);
  EXPECT_NE(page.find("Target: Close<br><br>"), std::string::npos);
  EXPECT_NE(page.find("<td>NN (first 40 pt)</td>\r\n<td>NN (first 20 pt)</td>\r\n"
                      "<td>NN (last 20 pt)</td>"),
            std::string::npos);
  // A caption from a script is shown as text.
  EXPECT_NE(page.find("<td>Net &lt;1&gt;</td>"), std::string::npos);
  EXPECT_NE(page.find("<td>***</td>"), std::string::npos);
  EXPECT_NE(page.find("<table border=\"1\" cellspacing=\"1\">"), std::string::npos);
}

}  // namespace
}  // namespace pendrel
