// What the newer composite report does apart from the older one: its In
// Mundo pair links, its temporary document's name and its correlation
// threshold.
#include "models/composite/newer/newer_report.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

TEST(NewerReport, SectionsHeadingsAndLinks) {
  const auto& sections = NewerReportSections();
  const auto& modes = ReportPairModes();
  EXPECT_EQ(PositionsHeading(sections[0]),
            "<br><br><a name=\"A1\"></a><font size=\"4\"><b><center>Geo Longitude "
            "Positions:</center></b><font><br>");
  // The link's #A1 repeats the name set in the heading; were the two to differ, the click would
  // lead nowhere. For pairs the name joins the section's mark and the mode's suffix, as in
  // A2_angl.
  EXPECT_EQ(PositionsLink(sections[0]),
            "<p align=\"center\"><b><font size=\"3\" color=\"#000000\"><a href=\"#A1\">Geo "
            "Longitude Position</a></font></b></p>");
  EXPECT_EQ(PairHeading(sections[0], modes[0]),
            "<br><br><a name=\"A2_angl\"></a><font size=\"4\"><b><center>Geo Longitude "
            "Aspects:</center></b><font><br>");
  // The In Mundo pairs: heading and link alike, and no leading breaks (nor
  // for the geo latitude pairs).
  EXPECT_EQ(PairHeading(sections[5], modes[1]),
            "<a name=\"A12_med\"></a><font size=\"4\"><b><center>In Mundo Aspects Middle Point "
            "Position:</center></b><font><br>");
  EXPECT_EQ(PairLink(sections[5], modes[1]),
            "<p align=\"center\"><b><font size=\"3\" color=\"#000000\"><a href=\"#A12_med\">In "
            "Mundo Aspects Middle Point Position</a></font></b></p>");
  // Searching from position 0 backwards can match only at the start, so this tests a prefix: no
  // breaks come before the anchor.
  EXPECT_EQ(PairHeading(sections[4], modes[0]).rfind("<a name=\"A10_angl\">", 0), 0u);
  // The scan order of the kinds in the window's coordinate list.
  const int items[] = {0, 2, 3, 5, 4, 6};
  // Sections 3 and 4 hold items 5 and 4, so a section's index cannot stand in for its item. A
  // seventh section needs an entry in items too, or the loop reads past the array.
  for (std::size_t s = 0; s < sections.size(); ++s) EXPECT_EQ(sections[s].CoordinateItem, items[s]);
  EXPECT_EQ(PositionPictureName("temp", sections[0], 0, 0), "temp_geo_pos_0_0.jpg");
  EXPECT_EQ(PairPictureName("temp", sections[0], modes[0], 0, 1, 0),
            "temp_geo_angle_0_1_angl_0.jpg");
  // Folder, blank and dot are dropped and capitals lowered, while the extension's letters stay in;
  // an empty path falls back to temp.
  EXPECT_EQ(ReportPicturePrefix("/work/My Report.htm"), "myreporthtm");
  EXPECT_EQ(ReportPicturePrefix(""), "temp");
}

TEST(NewerReport, DocumentNames) {
  // Creating ignores the report's own path: the name is built from the temporary folder and the
  // number.
  EXPECT_EQ(NewerReportDocumentName(kReportCreate, "/a/b.htm", "/p/Temp/", 42),
            "/p/Temp/CompTemp42.htm");
  // Saving keeps the folder, the capitals and the blank, and turns .html into .htm.
  EXPECT_EQ(NewerReportDocumentName(kReportSaveIntoFile, "/a/My Report.html", "/p/Temp/", 42),
            "/a/My Report.htm");
  EXPECT_EQ(NewerReportDocumentName(kReportDoNotCreate, "/a/b.htm", "/p/Temp/", 42), "");
}

TEST(NewerReport, CorrelationMustExceedTheMinimum) {
  struct Case {
    std::int32_t filter;
    double correlation, minimum;
    bool predictable, active, passes;
  };
  // Equality fails (0.4 against 0.4), while -0.2 beats -0.5, so a negative value can pass. A
  // missing correlation fails even a minimum of 0, unless the filter takes all terms. Being active
  // helps only under the filters that accept it, and kReportFilters used as a filter rejects a
  // term with both flags set.
  const Case cases[] = {
      {kFilterCorrelationPositive, 0.5, 0.4, false, false, true},
      {kFilterCorrelationPositive, 0.4, 0.4, false, false, false},
      {kFilterCorrelationPositive, -0.2, -0.5, false, false, true},
      {kFilterCorrelationPositive, kMissing, 0, false, false, false},
      {kFilterAllTerms, kMissing, 0.9, false, false, true},
      {kFilterCorrelationAndPredictable, 0.9, 0.5, false, true, false},
      {kFilterCorrelationAndPredictableOrActive, 0.9, 0.5, false, true, true},
      {kFilterPredictableOrActive, 0, 0.5, false, true, true},
      {kReportFilters, 0.9, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.filter << " " << c.correlation << " " << c.minimum);
    EXPECT_EQ(NewerReportTermPasses(c.filter, c.correlation, c.minimum, c.predictable, c.active),
              c.passes);
  }
}

}  // namespace
}  // namespace pendrel
