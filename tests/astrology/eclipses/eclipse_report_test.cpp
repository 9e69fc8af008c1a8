// The eclipse finder's HTML report: picture and file names, its lines, and
// a report stopped after its first event.
#include "astrology/eclipses/eclipse_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "astrology/eclipses/world_map.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Letters A to Z are lowered, a percent sign or dot is dropped, and a pair of spaces gives a
// single underscore: "87%  [Partial]" becomes "87_[partial]". A leading or trailing space is not
// trimmed, it turns into an underscore too.
TEST(EclipseReport, PictureNamesOfListLines) {
  struct Case {
    const char* line;
    const char* name;
  } cases[] = {
      {"Solar Eclipse 87%  [Partial]  8 Apr 2024", "solar_eclipse_87_[partial]_8_apr_2024"},
      {" Lunar Eclipse 64%  ", "_lunar_eclipse_64_"},
      {"Moon covers Mars", "moon_covers_mars"},
      {"v1.5%x", "v15x"},
      {"\xCB\xF3\xED\xE0 A", "\xCB\xF3\xED\xE0_a"},  // Cyrillic bytes stay as they are
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ReportImageName(c.line), c.name);
  }
}

// Only the part after the last slash is lowered, because folder names may be case-sensitive. An
// .HTML ending becomes .htm, and a name with no ending gets .htm added.
TEST(EclipseReport, TheFileKeepsItsFoldersAndLowerCasesItsName) {
  EXPECT_EQ(ReportFileName("/home/Trader/Reports/Eclipses2024.HTML"),
            "/home/Trader/Reports/eclipses2024.htm");
  EXPECT_EQ(ReportFileName("/data/My Files/Report"), "/data/My Files/report.htm");
}

// Page 0 prints the coverage and leaves the body name out; page 1 prints the name and leaves the
// coverage out.
TEST(EclipseReport, HeadingsOfTheSolarAndTheOtherPages) {
  EXPECT_EQ(ReportHeading(0, 15, "Mars"),
            "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Kestrane Software Eclipse "
            "Report<br>Min coverage=15%</b></font></p><br><br>");
  // The lunar page carries the occultation heading too.
  EXPECT_EQ(ReportHeading(1, 15, "Mars"),
            "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Kestrane Software "
            "Occultation Report<br>Occultation Moon with Mars</b></font></p><br><br>");
  EXPECT_EQ(ReportEventTitle("Solar Eclipse 100%  [Total]  8 Apr 2024"),
            "<hr><p align=\"center\"><font size=\"3\" color=black><b>Solar Eclipse 100%  [Total]  "
            "8 Apr 2024</b></font></p><br><br>");
  EXPECT_EQ(ReportPictureLine("a.jpg"), "<center><p><img border=\"0\" src=\"a.jpg\"></p></center>");
}

class EclipseReportFiles : public test::ProgramStateTest {};

TEST_F(EclipseReportFiles, AReportStoppedAfterItsFirstEventKeepsItAndIsClosed) {
  TEclipseReportJob job;
  // The mixed-case name shows that the report is written under the lowered one, so the page must
  // be read back through result.FileName.
  job.ChosenName = ProgramFilePath("") + "Eclipse Report.HTM";
  job.Page = 0;
  job.SolarMinCoverage = 20;
  job.PictureWidth = 360;
  job.PictureHeight = 180;
  // 2024-04-08 18:21 UT, the total solar eclipse; then the lunar one of
  // 2024-03-25.
  const double april = DateToCenturies(2024, 4, 8, 18.35);
  job.Events = {{april, 0, 0, "Solar Eclipse 100%  [Total]  8 Apr 2024"},
                {DateToCenturies(2024, 3, 25, 7.2), 0, 1, "Lunar Eclipse 30%  25 Mar 2024"}};
  TMapFile map;
  std::vector<std::string> pictures;
  std::vector<int> steps;
  TEclipseReportHooks hooks;
  // Four plain bytes stand in for an encoded image, since the report needs just the hook's success
  // and the file name.
  hooks.SavePicture = [&](const QImage& picture, const std::string& file_name) {
    EXPECT_EQ(picture.width(), 360);
    pictures.push_back(file_name);
    return platform::WriteFileAtomic(file_name, "jpeg");
  };
  // Step is called once an event is finished, so returning false keeps that event and skips the
  // next.
  hooks.Step = [&](int percent) {
    steps.push_back(percent);
    return false;  // the progress window's abort
  };
  const TEclipseReportResult result = WriteEclipseReport(job, map, hooks);
  EXPECT_TRUE(result.Written);
  EXPECT_EQ(result.EventsDone, 1);
  EXPECT_EQ(result.FileName, ProgramFilePath("") + "eclipse report.htm");
  // One of two events done gives 50; a second entry would mean the loop went on after the abort.
  EXPECT_EQ(steps, std::vector<int>{50});
  ASSERT_EQ(pictures.size(), 1u);
  // The hook gets the full path beside the report, while the page links the bare file name, so the
  // folder can be moved whole.
  EXPECT_EQ(pictures[0], ProgramFilePath("") + "solar_eclipse_100_[total]_8_apr_2024.jpg");
  std::string page;
  ASSERT_TRUE(platform::ReadFileBytes(result.FileName, page));
  // The page is compared byte for byte, CR LF line ends included. The closing tags must be there
  // although the run was stopped.
  const std::string expected = "<html><body>\r\n" + ReportHeading(0, 20, "") + "\r\n" +
                               ReportEventTitle(job.Events[0].EventText) + "\r\n" +
                               ReportPictureLine("solar_eclipse_100_[total]_8_apr_2024.jpg") +
                               "\r\n</html></body>\r\n";
  EXPECT_EQ(page, expected);
}

}  // namespace
}  // namespace pendrel
