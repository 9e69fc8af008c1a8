/*
 * Checks how a solution script's keys are read, from lines in memory and from disk. Plain vectors
 * of lines exercise the header reader and the whole-file portfolio reader without touching a file.
 * A fixture with a program folder then covers listing the scripts, naming their description pages
 * and reading a header from a file.
 */
#include "scripts/script_header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "foundation/files/program_files.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(ScriptHeaderTest, KeysOfTheFirstTenLines) {
  // The first and fifth lines both carry a menu and the later one wins, which gives A, B and C.
  // The eleventh line lies past the limit, so "too late" must not replace them.
  const std::vector<std::string> lines = {
      "VARIANT_MENU:First@Second",
      "Model_Back_Tested",
      "  this one may VARY_TARGET",
      "USE_MODELS:SPECTRUM,COMPOSITE",
      "VARIANT_MENU:A@B@C",
      "RunMacro@NN_TRAIN@@Training",
      "l7",
      "l8",
      "l9",
      "l10",
      "VARIANT_MENU:too late",
  };
  const TScriptHeader h = ReadScriptHeader(lines);
  EXPECT_EQ(h.VariantMenu, "A@B@C");
  EXPECT_EQ(h.MenuItems, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_TRUE(h.BackTested);
  EXPECT_TRUE(h.VaryTarget);
  EXPECT_TRUE(h.UsesComposite);
  EXPECT_TRUE(h.UsesSpectrum);
  EXPECT_FALSE(h.MultiSelection);
  EXPECT_FALSE(h.HasHtmlInfo);

  struct Case {
    const char* label;
    std::vector<std::string> lines;
    TScriptHeader expected;
  } cases[] = {
      {"a menu on line 11 is no menu",
       {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "VARIANT_MENU:A@B", "MODEL_BACK_TESTED"},
       {}},
      {"model names are compared as written", {"use_models:composite,spectrum"}, {}},
      {"a menu key must start the line", {" VARIANT_MENU:A@B"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    EXPECT_EQ(ReadScriptHeader(c.lines), c.expected);
  }
}

TEST(ScriptHeaderTest, MultiSelectionUpToTheDescriptionFragment) {
  TScriptHeader h = ReadScriptHeader({"line", "Variant_MultiSelection",
                                      "HTML_INFO@<b>Mail me: me EMAIL_ADD_REPLACEMENT x.org</b>",
                                      "HTML_INFO@second"});
  EXPECT_TRUE(h.MultiSelection);
  EXPECT_TRUE(h.HasHtmlInfo);
  // The placeholder has to become "@" after the line is cut at "@", or the text would end at "me".
  // Reading stops at this fragment, so "second" is not taken.
  EXPECT_EQ(h.HtmlInfo, "<b>Mail me: me @ x.org</b>");
  // After the first fragment the key is not seen.
  h = ReadScriptHeader({"HTML_INFO@info", "VARIANT_MULTISELECTION"});
  EXPECT_FALSE(h.MultiSelection);
  EXPECT_EQ(h.HtmlInfo, "info");
}

TEST(ScriptHeaderTest, PortfolioKeysOfTheWholeFile) {
  std::vector<std::string> lines(20, "RunMacro@NN_TRAIN@ @Training");
  lines[3] = "# html_header@<b>first</b>";
  lines[15] = "HTML_HEADER@<i>last</i>@more";
  lines[18] = "run this one with use_verify";
  // Here the last header wins, unlike HTML_INFO, and its text ends at the next "@", which drops
  // "more".
  EXPECT_EQ(ReadPortfolioScriptKeys(lines), (TPortfolioScriptKeys{true, "<i>last</i>"}));
  // Only the first 255 characters of a line count.
  const std::string far(255, 'x');
  // The 255 letters push USE_VERIFY past the limit. In the second line "HTML_HEADER@" takes 12 of
  // the 255 characters, which leaves 243.
  EXPECT_EQ(ReadPortfolioScriptKeys({far + "USE_VERIFY", "HTML_HEADER@" + far}),
            (TPortfolioScriptKeys{false, std::string(243, 'x')}));
}

class ScriptFilesTest : public test::ProgramDirTest {};

TEST_F(ScriptFilesTest, ListsScriptsAndNamesTheirPages) {
  std::filesystem::create_directories(dir_.file("Solutions"));
  for (const char* name : {"b.pd", "A.PD", "style.pdo", "c.pd.bak"})
    ASSERT_TRUE(platform::WriteFileAtomic(dir_.file("Solutions/") + name, "VARIANT_MENU:x@y\r\n"));
  EXPECT_EQ(ListSolutionScripts(), (std::vector<std::string>{"A.PD", "b.pd"}));
  EXPECT_EQ(ScriptDescriptionPage("/somewhere/Solutions/Fast.PD"),
            ProgramFilePath("Solutions/Doc") + "Fast.htm");
  EXPECT_EQ(ScriptDescriptionPage("Solutions\\one.two.pd"),
            ProgramFilePath("Solutions/Doc") + "one.two.htm");
  TScriptHeader h;
  ASSERT_TRUE(ReadScriptHeaderFile(SolutionsFolder() + "b.PD", h));
  EXPECT_EQ(h.MenuItems, (std::vector<std::string>{"x", "y"}));
  // The header still holds x and y from the read before, so a failed read has to clear it.
  EXPECT_FALSE(ReadScriptHeaderFile(SolutionsFolder() + "missing.pd", h));
  EXPECT_EQ(h, TScriptHeader{});
}

}  // namespace
}  // namespace pendrel
