/*
 * Checks the text a solution script is made of, from the lines of one model up to the file on
 * disk. Most tests build a model or a description, turn it into lines and compare them with the
 * exact macros. The largest one writes a script with both kinds of model and reads it back through
 * the script reader, so writer and reader are held to one format. The others cover embedded event
 * files, script paths and a write that fails.
 */
#include "scripts/solution_maker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "platform/os.h"
#include "program_state.h"
#include "scripts/script_format.h"
#include "scripts/script_header.h"

namespace pendrel {
namespace {

// Creates the Solutions and Lib folders up front, because the tests write their scripts, pages and
// event file there.
class SolutionMakerTest : public test::ProgramStateTest {
 protected:
  SolutionMakerTest() {
    std::filesystem::create_directories(SolutionsFolder());
    std::filesystem::create_directories(ProgramFilePath("Lib"));
  }
  // Kind has to be set, since a TModel left as constructed is written as a spectrum model. The
  // other values come back in the macros: 16 in RUN_NN, 500 in NN_SET_TRAIN_LAST_N_POINTS, 20000
  // in NN_TRAIN and 255 as the colour.
  static TModel LibraryModel(std::vector<std::string> lines) {
    TModel m;
    m.Kind = kLibraryModel;
    m.Lines = std::move(lines);
    m.HiddenUnits = 16;
    m.TrainingInterval = 500;
    m.Header = "Net A";
    m.Colour = 255;
    m.Steps = 20000;
    return m;
  }
  // The model's input lines: those between "RUN_NN" and the outputs.
  static std::vector<std::string> InputLines(const TModel& m, bool embed) {
    std::vector<std::string> lines = ModelScriptLines(m, embed);
    // One line comes before the inputs and eleven after them, from NN_GET_OUTPUTS to UNLOCK_ALL. A
    // model with two inputs has 14 lines, and 14 - 1 - 11 leaves 2. If the writer gains or loses a
    // closing macro, the 11 must change with it.
    return {lines.begin() + 1, lines.end() - 11};
  }
};

TEST_F(SolutionMakerTest, SpectrumModelWritesItsOwnStyleAndSevenLines) {
  TModel m;
  m.Style.Name = "Kept";
  m.Style.FixedCycles.Overtones = 9;
  m.Header = "Cycles A";
  // The colour is written in decimal, so 0x00FF00 appears as 65280 in the macro.
  m.Colour = 0x00FF00;
  const std::vector<std::string> expected = {"USE_PD_STYLE:" + AllOptionsToText(m.Style),
                                             "RunMacro@MACRO_SPECTRUM_NN_MODEL",
                                             "RunMacro@NN_SET_VISIBLE_COLORS@65280",
                                             "RunMacro@NN_SET_CAPTION@Cycles A",
                                             "RunMacro@NN_SET_DRAWBUTTOM",
                                             "RunMacro@NN_DISABLE_BSS",
                                             "RunMacro@UNLOCK_ALL"};
  EXPECT_EQ(ModelScriptLines(m, true), expected);
  EXPECT_EQ(ModelCaption(m), "Spectrum Model  " + ModelSettingsSummary(m.Style.FixedCycles));
}

TEST_F(SolutionMakerTest, LibraryModelWritesInputsThenTheNetsSteps) {
  // Without embedding, the writer puts in just the file's name, so a.mdl need not exist. The blank
  // before DYNAMIC is carried through unchanged.
  const TModel m = LibraryModel({"FAM:SUN,MOON, DYNAMIC,10", "LIBRARY:a.mdl"});
  const std::vector<std::string> expected = {
      "RunMacro@RUN_NN@16",
      "RunMacro@NN_SET_FAM_INPUTS[SUN,MOON, DYNAMIC,10]@Loading the Model",
      "RunMacro@NN_ADD_MODEL_FROM_FILE@a.mdl@Loading the Model",
      "RunMacro@NN_GET_OUTPUTS@Target.out@",
      "RunMacro@NN_SET_VISIBLE_TARGETS@",
      "RunMacro@NN_SET_VISIBLE_COLORS@255",
      "RunMacro@NN_SET_CAPTION@Net A",
      "RunMacro@NN_SET_DRAWBUTTOM",
      "RunMacro@NN_SET_TRAIN_LAST_N_POINTS@500",
      "RunMacro@NN_TRAIN@20000@Training Neural Net. Please wait ...",
      "RunMacro@NN_HIDE_INFO_PANEL",
      "RunMacro@NN_TO_MAIN_WINDOW@ @Calculating the projection line",
      "RunMacro@NN_MINIMIZE",
      "RunMacro@UNLOCK_ALL"};
  EXPECT_EQ(ModelScriptLines(m, false), expected);
  // Each input line in the caption is followed by ";", the last one too.
  EXPECT_EQ(ModelCaption(m), "Model FAM:SUN,MOON, DYNAMIC,10;LIBRARY:a.mdl;");
}

TEST_F(SolutionMakerTest, InputPrefixesAreMatchedWithTheirLetterCase) {
  struct Case {
    const char* line;
    std::vector<std::string> out;
  };
  // A line without the exact prefix at its first character gives no macro. Of "LIBRARY:b.mdl:x"
  // the part between the two colons is used.
  const Case cases[] = {
      {"library:a.mdl", {}},
      {"fam:SUN,MOON,GEO,5", {}},
      {" LIBRARY:a.mdl", {}},
      {"LIBRARY:b.mdl:x", {"RunMacro@NN_ADD_MODEL_FROM_FILE@b.mdl@Loading the Model"}},
      {"FAM:MARS,VENUS,HELIO,3",
       {"RunMacro@NN_SET_FAM_INPUTS[MARS,VENUS,HELIO,3]@Loading the Model"}},
      {"other text", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(InputLines(LibraryModel({c.line}), false), c.out) << c.line;
}

TEST_F(SolutionMakerTest, EmbeddedLibraryModelCarriesTheFileAsText) {
  TEvList saved;
  saved.AddWeekdayEvents();
  // With an empty list the comparison of counts further down would prove nothing, so the test
  // stops here in that case.
  ASSERT_GT(saved.Count(), 0);
  ASSERT_TRUE(saved.SaveToFile(ProgramFilePath("Lib") + "week.mdl", ""));
  const std::vector<std::string> lines =
      InputLines(LibraryModel({"LIBRARY:week.mdl", "LIBRARY:missing.mdl"}), true);
  ASSERT_EQ(lines.size(), 2u);
  const std::string prefix = "RunMacro@NN_MODEL_FROM_STRING@";
  ASSERT_EQ(lines[0].rfind(prefix, 0), 0u);
  const std::string text = lines[0].substr(prefix.size());
  EXPECT_EQ(text.back(), '\x01') << "every model-file line ends with code 1";
  // The whole file has to fit on one script line, so no carriage return may survive in it.
  EXPECT_EQ(text.find('\r'), std::string::npos);
  TEvList back;
  back.FromText(text, "");
  EXPECT_EQ(back.Count(), saved.Count());
  // A missing file embeds the text of an empty event list.
  EXPECT_EQ(lines[1], prefix + TEvList().ToText(""));
}

TEST_F(SolutionMakerTest, DescriptionFromMemoOrHtmlFile) {
  TSolutionDescription memo;
  memo.MemoLines = {"First", "Second"};
  // Each memo line is followed by a blank, which explains the one at the end.
  EXPECT_EQ(DescriptionLine(memo), "HTML_Info@First Second ");
  memo.MemoLines = {"mail a@b"};
  EXPECT_EQ(DescriptionLine(memo), "HTML_Info@mail a@b ") << "memo text is written unchanged";

  const std::string page = SolutionsFolder() + "page.htm";
  ASSERT_TRUE(platform::WriteFileAtomic(page, "<p>Write to\r\nme@example.com</p>\r\n"));
  TSolutionDescription html;
  html.FromMemo = false;
  html.HtmlFile = page;
  html.MemoLines = {"ignored"};
  const std::string line = DescriptionLine(html);
  // The page's line breaks are dropped with nothing in their place, so "to" and "me" run together.
  // The "@" becomes a placeholder because it separates fields in a script; AtWord below would
  // otherwise stop at "tome".
  EXPECT_EQ(line, "HTML_Info@<p>Write tomeEMAIL_ADD_REPLACEMENTexample.com</p>");
  EXPECT_EQ(AtWord(2, line), "<p>Write tomeEMAIL_ADD_REPLACEMENTexample.com</p>");
  html.HtmlFile = SolutionsFolder() + "gone.htm";
  // A missing file and an unset name both leave the key with empty text; the line itself is still
  // written.
  EXPECT_EQ(DescriptionLine(html), "HTML_Info@");
  html.HtmlFile.clear();
  EXPECT_EQ(DescriptionLine(html), "HTML_Info@");
}

TEST_F(SolutionMakerTest, ScriptGoesToTheSolutionsFolderWithThePdExtension) {
  EXPECT_EQ(SolutionScriptPath("/elsewhere/deep/My Solution.txt"),
            SolutionsFolder() + "My Solution.pd");
  // A backslash ends the folder part just as a slash does. Only the last extension is exchanged,
  // so "x.y" stays whole.
  EXPECT_EQ(SolutionScriptPath("C:\\other\\x.y.PD"), SolutionsFolder() + "x.y.pd");
  EXPECT_EQ(SolutionScriptPath("plain"), SolutionsFolder() + "plain.pd");
}

// The script reads back through the script reader: its header keys, then
// each model's lines of the kinds the runner acts on, in order.
TEST_F(SolutionMakerTest, WrittenScriptReadsBackThroughTheScriptReader) {
  TModel spectrum;
  spectrum.Style.Name = "S1";
  const TModel library = LibraryModel({"FAM:SUN,MOON,GEO,5"});
  TSolutionDescription description;
  description.MemoLines = {"Two models"};
  const std::string path = SolutionScriptPath("two.pd");
  ASSERT_TRUE(
      WriteSolutionScript(path, SolutionScriptLines({spectrum, library}, description, true)));

  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
  // VARY_TARGET has 11 characters, and the line end brings it to 13.
  EXPECT_EQ(bytes.substr(0, 13), "VARY_TARGET\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  std::vector<std::string> lines;
  ASSERT_TRUE(ReadScriptLines(path, lines));
  // Two header lines, seven of the spectrum model and thirteen of the library model, which are
  // RUN_NN, one input and eleven closing lines.
  ASSERT_EQ(lines.size(), 2u + 7u + 13u);
  const TScriptHeader header = ReadScriptHeader(lines);
  EXPECT_TRUE(header.VaryTarget);
  EXPECT_TRUE(header.HasHtmlInfo);
  EXPECT_EQ(header.HtmlInfo, "Two models ");
  using K = TScriptLineKind;
  EXPECT_EQ(ScriptLineKind(lines[2]), K::UseStyle);
  T_PD_All_Options style;
  AllOptionsFromText(style, StyleTextOf(lines[2]));
  EXPECT_EQ(style, spectrum.Style);
  EXPECT_EQ(ScriptLineKind(lines[3]), K::PlainMacro);
  for (std::size_t i = 4; i < lines.size(); ++i)
    EXPECT_EQ(ScriptLineKind(lines[i]), K::Macro) << lines[i];
  // The library model starts at index 2 + 7 = 9. Its training macro comes eight lines later, at
  // 17.
  EXPECT_EQ(AtWord(2, lines[9]), "RUN_NN");
  EXPECT_EQ(AtWord(3, lines[9]), "16");
  EXPECT_EQ(StageOf(lines[17]), "Training Neural Net. Please wait ...");
}

TEST_F(SolutionMakerTest, FailedWriteKeepsTheOldScript) {
  const std::string path = SolutionScriptPath("kept.pd");
  ASSERT_TRUE(WriteSolutionScript(path, {"OLD"}));
  // This switch stays on until it is cleared. The check that follows is an EXPECT, which does not
  // leave the test, so the switch is turned off again even if the check fails.
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(WriteSolutionScript(path, {"NEW"}));
  platform::SetFailRenameForTests(false);
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(path, bytes));
  EXPECT_EQ(bytes, "OLD\r\n");
}

}  // namespace
}  // namespace pendrel
