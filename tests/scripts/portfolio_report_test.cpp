/*
 * Covers the building blocks of the portfolio report and the outlook: names of pages and pictures,
 * the HTML lines of one item, random bar positions for outlook pictures, and the reading of text
 * files and script headers into the report. Most of the helpers work on plain strings and numbers,
 * and the random source is passed in as a function, so a test can script its draws. Files are
 * needed only where text is read or a folder check wants a real folder.
 */
#include "scripts/portfolio_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "foundation/files/program_files.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

class PortfolioReportTest : public test::ProgramStateTest {};

TEST_F(PortfolioReportTest, PictureNamesFollowTheReportAndThePage) {
  // The portfolio's pictures take the report's name up to its first dot.
  EXPECT_EQ(PortfolioPictureName("/r/Out.x.htm", 1), "out1.jpg");
  EXPECT_EQ(PortfolioPictureName("/r/Out.x.htm", 2), "out2.jpg");
  // The folder is removed before the name is cut at its first dot, so "My.Reports" doesn't shorten
  // it. The result is a bare lower-case file name without a path, unlike the outlook's picture
  // names.
  EXPECT_EQ(PortfolioPictureName("/My.Reports/PD_Report.htm", 12), "pd_report12.jpg");
  // The outlook's page and pictures lower-case the file name, never the
  // folder, and the pictures lie beside the page.
  const std::string page = OutlookPageName("/data/My.Reports/Outlook.HTM");
  EXPECT_EQ(page, "/data/My.Reports/outlook.htm");
  EXPECT_EQ(OutlookPictureName(page, 1), "/data/My.Reports/outlook1.jpg");
  EXPECT_EQ(OutlookPageName("/data/Reports/Week"), "/data/Reports/week.htm");
  EXPECT_EQ(OutlookPictureName("/data/Reports/week.htm", 3), "/data/Reports/week3.jpg");
}

TEST_F(PortfolioReportTest, ItemBlockLeavesOutWhatIsEmpty) {
  TPortfolioItemBlock block{"Gold", "", "01.02.2020", "15.05.2020", "", "", "pd1.jpg"};
  // With its optional texts empty the block has four lines. The header joins the first line when
  // present, while script header and best model each add a line of their own, which makes six. The
  // script header is HTML already and goes in as it stands.
  const std::vector<std::string> bare = {
      "<p align=\"center\"></b>Instrument: <b>Gold<br></b>Forecast: <b>01.02.2020 - 15.05.2020",
      "</p>", "<p align=\"center\"><img border=\"0\" src=\"pd1.jpg\"></p>", "<br><br>"};
  EXPECT_EQ(PortfolioItemLines(block), bare);
  block.Header = "weekly";
  block.ScriptHeader = "<i>T</i>";
  block.BestModel = "NN 3";
  const std::vector<std::string> full = {
      "<p align=\"center\"></b>Instrument: <b>Gold<br>weekly<br><br></b>Forecast: <b>01.02.2020 "
      "- 15.05.2020",
      "<br><i>T</i>",
      "<br></b>The Best Model: <b>NN 3",
      "</p>",
      "<p align=\"center\"><img border=\"0\" src=\"pd1.jpg\"></p>",
      "<br><br>"};
  EXPECT_EQ(PortfolioItemLines(block), full);
}

TEST_F(PortfolioReportTest, OutlookDrawsStayInsideTheHistoryAndKeepApart) {
  // With the LBC at bar 3 of 1000 bars every draw lies in 5..975, for any
  // seed; the positions are at least 6 bars apart.
  for (const std::uint32_t seed : {1u, 7u, 42u, 1234u, 99999u}) {
    // A fixed seed makes a failing run repeatable, and the seed is printed with each failure.
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> uniform(0.0, 1.0);
    const auto positions = DrawOutlookPositions(3, 1000, 100, [&] { return uniform(engine); });
    // A hundred positions are asked for, but draws that fall too close may be dropped, so only a
    // non-empty result is certain.
    ASSERT_FALSE(positions.empty()) << seed;
    for (std::size_t i = 0; i < positions.size(); ++i) {
      EXPECT_GE(positions[i], 5) << seed;
      EXPECT_LE(positions[i], 975) << seed;
      for (std::size_t j = 0; j < i; ++j) EXPECT_GT(std::abs(positions[i] - positions[j]), 5);
    }
  }
  // Draws 4 bars apart, and the retry as near: one position.
  std::vector<double> draws = {0.5, 0.504, 0.496};
  std::size_t next = 0;
  const auto scripted = [&] { return draws[next++]; };
  EXPECT_EQ(DrawOutlookPositions(0, 1030, 2, scripted), std::vector<std::int32_t>{505});
  // One draw for the first position, one for the second and a single retry. After that the
  // position is given up, so the result can be shorter than asked for and the search can't run on
  // forever.
  EXPECT_EQ(next, 3u);
  // A retry that lands clear is taken.
  draws = {0.5, 0.504, 0.9};
  next = 0;
  EXPECT_EQ(DrawOutlookPositions(0, 1030, 2, scripted), (std::vector<std::int32_t>{505, 905}));
  // Fewer bars than the draw needs: none (instead of bars outside).
  EXPECT_TRUE(DrawOutlookPositions(0, 24, 3, [] { return 0.5; }).empty());
  EXPECT_TRUE(DrawOutlookPositions(20, 40, 3, [] { return 0.5; }).empty());
}

TEST_F(PortfolioReportTest, NamesOutsideTheFolderAreRefused) {
  const std::string folder = ProgramFilePath("Solutions");
  std::filesystem::create_directories(platform::NativePath(folder + "sub"));
  struct Case {
    std::string name;
    bool inside;
  };
  // What counts is where the path ends up. "sub/../a.pd" comes back into the folder and passes,
  // "sub/../../a.pd" leaves it. Backslashes and drive letters are refused in the same way as
  // slashes. None of the .pd files exists, so the check is about the path and not about the file.
  for (const Case& c : std::vector<Case>{{"a.pd", true},
                                         {"sub/a.pd", true},
                                         {"sub/../a.pd", true},
                                         {"", false},
                                         {"../a.pd", false},
                                         {"sub/../../a.pd", false},
                                         {"..\\Ini\\x.pd", false},
                                         {"/etc/passwd", false},
                                         {"C:\\x.pd", false}}) {
    const auto path = PathInsideFolder(folder, c.name);
    EXPECT_EQ(path.has_value(), c.inside) << c.name;
  }
}

TEST_F(PortfolioReportTest, TextFilesAndScriptKeys) {
  const std::string file = ProgramFilePath("") + "part.txt";
  // Mixes the three line endings and adds a line of 300 characters. Each ending becomes CR LF,
  // lines are cut at 255 characters, and the last one gets an ending too.
  ASSERT_TRUE(platform::WriteFileAtomic(file, "one\r\ntwo\nthree\r" + std::string(300, 'x')));
  std::string report = "head\r\n";
  AppendTextFile(file, report);
  EXPECT_EQ(report, "head\r\none\r\ntwo\r\nthree\r\n" + std::string(255, 'x') + "\r\n");
  AppendTextFile(ProgramFilePath("") + "missing.txt", report);
  // Still the length from before, 280 in all: the missing file added nothing, not even an empty
  // line.
  EXPECT_EQ(report.size(), 6u + 5 + 5 + 7 + 257);

  const std::string script = ProgramFilePath("") + "s.pd";
  ASSERT_TRUE(platform::WriteFileAtomic(
      script, "RunMacro@A\r\nhtml_header@first\r\nx use_verify\r\nHTML_HEADER@<b>T</b>@more\r\n"));
  const TPortfolioScriptKeys keys = ReadPortfolioScriptHeader(script);
  // use_verify counts anywhere in a line and in any case. Of two HTML_HEADER lines the later one
  // wins, and its value stops at the next at-sign, so "more" is left out.
  EXPECT_TRUE(keys.UseVerify);
  EXPECT_EQ(keys.HtmlHeader, "<b>T</b>");
  EXPECT_EQ(ReadPortfolioScriptHeader(ProgramFilePath("") + "none.pd"), TPortfolioScriptKeys{});
}

}  // namespace
}  // namespace pendrel
