// The rules and texts of the older composite report: filters and their
// explanations, the sections' headings and picture names, the step count,
// the zone lines, the events of a kept term, the ranking and the document.
#include "models/composite/older/older_report.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "models/composite/box/box_term.h"

namespace pendrel {
namespace {

// The expected text names the interval "Verifying" because the tests below pass that word to
// FilterDescription and CheckFilter. Change the word in one place and the comparison fails in the
// other.
const std::string kC =
    "Composite that produces the predictive curve which correlates POSITIVELY to price data on "
    "Verifying interval";
const std::string kP =
    "Composite that is useful for prediction as it provides similar composite diagrams on "
    "independent price data sets";
const std::string kZ = "Composite that produces the Active Zones";
// The joiner carries its own spaces at both ends, so the parts are put together without adding
// more.
const std::string kA = " AND AT THE SAME TIME ";

TEST(OlderReportFilters, DescriptionsJoinTheirPartsInTheirOrder) {
  struct Case {
    std::int32_t filter;
    std::string text;
  };
  // The parts joined by AND come in the fixed order correlation, predictable, active. The last OR
  // filter differs: the zones' alternative comes first and the correlation text closes it. The
  // number 10 stands for a filter the function doesn't know, and the answer is an empty text.
  const Case cases[] = {
      {kFilterAllTerms, "Use all terms"},
      {kFilterCorrelationPositive, kC},
      {kFilterPredictable, kP},
      {kFilterCorrelationAndPredictable, kC + kA + kP},
      {kFilterActiveZone, kZ},
      {kFilterPredictableAndActive, kP + kA + kZ},
      {kFilterCorrelationAndActive, kC + kA + kZ},
      {kFilterCorrelationPredictableAndActive, kC + kA + kP + kA + kZ},
      {kFilterPredictableOrActive, kP + " OR " + kZ},
      {kFilterCorrelationAndPredictableOrActive, kP + " OR " + kZ + kA + kC},
      {10, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    EXPECT_EQ(FilterDescription(c.filter, "Verifying"), c.text);
  }
}

TEST(OlderReportFilters, CheckSaysWhyAFilterCannotBeUsed) {
  const std::string cannot =
      "Cannot use this criterion because it is impossible to calculate the correlation on "
      "Verifying interval.";
  const std::string verifying =
      "To define verifying interval set the Learning Border Cursor BEFORE the last price point "
      "and set the size of verifying interval (Main Window View)";
  const std::string testing =
      "To define testing interval set the Learning Border Cursor BEFORE the last price point.";
  const std::string zones =
      "Cannot calculate the predictable zones.Please check \"splite\" option.";
  // The two flags say whether a correlation and predictable zones are available. The kind selects
  // the advice put after the refusal: 1 gives the verifying text, 3 and 4 the testing text, and 0
  // none.
  struct Case {
    const char* name;
    std::int32_t filter;
    bool correlation, zones;
    std::int32_t kind;
    bool usable;
    std::vector<std::string> lines;
  };
  // A usable filter gives one line, its description. A refused one gives two lines by position:
  // the first is about the correlation, the second about the zones. The line of a condition that
  // isn't to blame stays in place as an empty string, so a caller can't tell success from failure
  // by looking for empty lines.
  const Case cases[] = {
      {"all terms need nothing", kFilterAllTerms, false, false, 1, true, {"Use all terms"}},
      {"active zones need nothing", kFilterActiveZone, false, false, 1, true, {kZ}},
      {"verifying advice",
       kFilterCorrelationPositive,
       false,
       true,
       1,
       false,
       {cannot + verifying, ""}},
      {"testing advice",
       kFilterCorrelationAndActive,
       false,
       true,
       3,
       false,
       {cannot + testing, ""}},
      {"testing advice for B+C",
       kFilterCorrelationPositive,
       false,
       true,
       4,
       false,
       {cannot + testing, ""}},
      {"no advice for training", kFilterCorrelationPositive, false, true, 0, false, {cannot, ""}},
      {"zones missing", kFilterPredictableOrActive, true, false, 1, false, {"", zones}},
      {"both missing",
       kFilterCorrelationAndPredictable,
       false,
       false,
       1,
       false,
       {cannot + verifying, zones}},
      {"correlation there, zones missing",
       kFilterCorrelationAndPredictable,
       true,
       false,
       1,
       false,
       {"", zones}},
      {"both there",
       kFilterCorrelationAndPredictableOrActive,
       true,
       true,
       1,
       true,
       {kP + " OR " + kZ + kA + kC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name is passed for each kind, so the refusal says "Verifying" even in the cases that end
    // with the testing advice.
    const TFilterCheck check = CheckFilter(c.filter, c.correlation, c.zones, c.kind, "Verifying");
    EXPECT_EQ(check.Usable, c.usable);
    EXPECT_EQ(check.Lines, c.lines);
  }
}

TEST(OlderReportFilters, TermPassesByCorrelationZonesAndMarks) {
  struct Case {
    std::int32_t filter;
    double r;
    bool predict, az, passes;
  };
  // The correlation must be strictly above zero, so exactly 0 fails. In the last OR filter it is
  // required on top of the alternative: 0.2 with one mark passes, while -0.2 fails although both
  // marks are set. The filter -1 is unknown and lets nothing through, even with everything in its
  // favour.
  const Case cases[] = {
      {kFilterAllTerms, -0.5, false, false, true},
      {kFilterCorrelationPositive, 0.1, false, false, true},
      {kFilterCorrelationPositive, 0, false, false, false},
      // A correlation without a value says nothing about its sign.
      {kFilterCorrelationPositive, kMissing, true, true, false},
      {kFilterPredictable, -1, true, false, true},
      {kFilterCorrelationAndPredictable, 0.3, false, true, false},
      {kFilterActiveZone, -1, false, true, true},
      {kFilterPredictableAndActive, 1, true, false, false},
      {kFilterCorrelationAndActive, 0.2, false, true, true},
      {kFilterCorrelationPredictableAndActive, 0.2, true, true, true},
      {kFilterPredictableOrActive, -1, false, true, true},
      {kFilterPredictableOrActive, 1, false, false, false},
      {kFilterCorrelationAndPredictableOrActive, 0.2, true, false, true},
      {kFilterCorrelationAndPredictableOrActive, -0.2, true, true, false},
      {-1, 1, true, true, false},
  };
  for (const Case& c : cases) {
    // Several rows share a filter, so the trace adds the correlation to tell them apart.
    SCOPED_TRACE(::testing::Message() << c.filter << " r=" << c.r);
    EXPECT_EQ(ReportTermPasses(c.filter, c.r, c.predict, c.az), c.passes);
  }
}

TEST(OlderReportSections, HeadingsLinksAndAnchors) {
  const auto& s = ReportSections();
  const auto& difference = ReportPairModes()[0];
  const auto& middle = ReportPairModes()[1];
  EXPECT_EQ(PositionsHeading(s[0]),
            "<br><br><a name=\"A1\"></a><font size=\"4\"><b><center>Geo Longitude "
            "Positions:</center></b><font><br>");
  EXPECT_EQ(PositionsLink(s[0]),
            "<p align=\"center\"><b><font size=\"3\" color=\"#000000\"><a href=\"#A1\">Geo "
            "Longitude Position</a></font></b></p>");
  EXPECT_EQ(PairHeading(s[1], middle),
            "<br><br><a name=\"A4_med\"></a><font size=\"4\"><b><center>Helio Longitude Middle "
            "Point Position:</center></b><font><br>");
  EXPECT_EQ(PairLink(s[2], difference),
            "<p align=\"center\"><b><font size=\"3\" color=\"#000000\"><a "
            "href=\"#A6_angl\">Declination Aspects</a></font></b></p>");
  // Phase, Geo Latitude and In Mundo pairs start without the break.
  for (std::size_t k = 0; k < s.size(); ++k) {
    SCOPED_TRACE(s[k].Heading);
    // A search backwards from position 0 can match at the very start or not at all, which makes
    // this a test for a prefix. The first three sections have the break and the later ones don't.
    EXPECT_EQ(PairHeading(s[k], difference).rfind("<br><br>", 0) == 0, k < 3);
    EXPECT_EQ(PositionsHeading(s[k]).rfind("<br><br>", 0), 0u);
  }
  EXPECT_NE(PairHeading(s[5], difference).find("<center>In Mundo Aspects Aspects:</center>"),
            std::string::npos);
  EXPECT_NE(PairLink(s[5], difference).find(">In Mundo Aspects</a>"), std::string::npos);
  // The coordinates in the report's order and distinct picture tags.
  const std::vector<std::int32_t> items = {0, 2, 3, 5, 4, 6};
  // Position tags and pair tags go into one list, so a clash between the two kinds is caught as
  // well as one within a kind.
  std::vector<std::string> tags;
  for (std::size_t k = 0; k < s.size(); ++k) {
    EXPECT_EQ(s[k].CoordinateItem, items[k]);
    tags.push_back(s[k].Tag);
    tags.push_back(s[k].PairTag);
  }
  std::sort(tags.begin(), tags.end());
  // std::unique drops neighbouring duplicates and so depends on the sort before it. It returns the
  // old end exactly when all the tags differ.
  EXPECT_EQ(std::unique(tags.begin(), tags.end()), tags.end());
}

TEST(OlderReportFiles, PrefixDocumentAndPictureNames) {
  // The directory is dropped, the letters become lower case, and blanks and dots go, which turns
  // "My Report.htm" into "myreporthtm".
  EXPECT_EQ(ReportPicturePrefix("/home/u/My Report.htm"), "myreporthtm");
  // An empty result falls back to "temp". That covers an empty path and also a file name such as
  // ". .", which has nothing left once its dots and blank are removed.
  EXPECT_EQ(ReportPicturePrefix(""), "temp");
  EXPECT_EQ(ReportPicturePrefix("/x/. ."), "temp");
  // Creating a report ignores the user's path and uses a fixed name in the given folder. Saving
  // keeps the user's folder, blanks and capitals and changes the extension to .htm. With no report
  // to create, the name is empty.
  EXPECT_EQ(ReportDocumentName(kReportCreate, "/a/My Report.htm", "/p/Temp/"),
            "/p/Temp/CompositeTemp.htm");
  EXPECT_EQ(ReportDocumentName(kReportSaveIntoFile, "/a/My Report.txt", "/p/Temp/"),
            "/a/My Report.htm");
  EXPECT_EQ(ReportDocumentName(kReportDoNotCreate, "/a/b.htm", "/p/Temp/"), "");
  const auto& s = ReportSections();
  EXPECT_EQ(PositionPictureName("temp", s[0], 3, 1), "temp_geo_pos_3_1.jpg");
  // The pair's two object numbers come first, then the mode's mark, then the last number: 0, 2 and
  // 4 become "0_2_med_4".
  EXPECT_EQ(PairPictureName("myreporthtm", s[5], ReportPairModes()[1], 0, 2, 4),
            "myreporthtm_inmundo_angle_0_2_med_4.jpg");
  // A name from the user cannot leave the attribute.
  EXPECT_EQ(PictureLine("a\"b.jpg"),
            "<center><p><img border=\"0\" src=\"a&quot;b.jpg\"></p></center>");
}

TEST(OlderReportSteps, PairsCountOncePerRunningMode) {
  // Two objects, one harmonic: 2 positions and one pair per mode.
  EXPECT_EQ(ReportStepCount({1}, 2, 2), 4);
  // With one mode the single pair is counted once: 2 positions + 1 pair = 3.
  EXPECT_EQ(ReportStepCount({1}, 2, 1), 3);
  // Three objects, Geo with 2 harmonics and Decl with 1, both modes.
  EXPECT_EQ(ReportStepCount({2, 1}, 3, 2), (3 + 2 * 3) * 2 + (3 + 2 * 3) * 1);
  // The total is summed over the sections' harmonic counts, so an empty list gives 0 whatever the
  // number of objects.
  EXPECT_EQ(ReportStepCount({}, 5, 2), 0);
}

TEST(OlderReportZones, LinesByOptionsAndTexts) {
  using Lines = std::vector<std::string>;
  const std::string pz_head = "<center>The most <b>predictable zones</b> are:<br>";
  // The centre tag opened by the heading is closed at the end of the zones' text, so those two
  // lines must appear or disappear together. The closing breaks come in every case here.
  const Lines both = {pz_head, "10 - 20</center>",
                      "<br><center>The <b>active zones</b> are:<br>AZ</center><br>",
                      "<br><br><br>"};
  EXPECT_EQ(ReportZoneLines(true, true, "10 - 20", true, "AZ"), both);
  EXPECT_EQ(ReportZoneLines(true, false, "10 - 20", false, "AZ"), Lines{"<br><br><br>"});
  // The first flag is off, which drops the predictable zones although their option and text are
  // given. The active zones drop out here because their text is empty.
  EXPECT_EQ(ReportZoneLines(false, true, "10 - 20", true, ""), Lines{"<br><br><br>"});
  // An empty predictable text removes its heading too. What remains is the active zones' line and
  // the breaks, hence 2.
  EXPECT_EQ(ReportZoneLines(true, true, "", true, "AZ").size(), 2u);
}

class ReportEvents : public ::testing::Test {
 protected:
  // This is a term that does yield events: harmonic 1, a positive orb and a full circle as its
  // range. The tests change single fields from here, and since the framework builds a new fixture
  // for each test, those changes don't carry over.
  ReportEvents() {
    term_.Harmonic = 1;
    term_.SpreadOrb = 10;
    term_.RangeLow = 0;
    term_.RangeHigh = 360;
    term_.Zod = 0;
    term_.Obj1 = 3;
    term_.Obj2 = 5;
  }
  std::vector<double> Angles(const TEvList& events) const {
    std::vector<double> angles;
    // The field pointer is used without a check, so this helper is for lists in which each event
    // holds the variant 8.
    for (const TEvListItem& item : events.ItemList()) angles.push_back(item.event.Fields<8>()->AN5);
    return angles;
  }
  TCompositeBoxTerm term_;
  // An empty list means no restriction by zones. One test fills it.
  TQoraDoubleList zones_;
};

TEST_F(ReportEvents, StepFollowsTheHistoryLength) {
  // The count follows from the step: 360 / step + 1, as both ends are included. Up to 10000 bars
  // the step is 0.5 * 10 = 5, giving 72 + 1 = 73. One bar more widens it to 7.5, giving 48 + 1 =
  // 49.
  struct Case {
    std::int32_t bars;
    double xf;
    std::int32_t events;
  };
  // 0..360 inclusive in steps of 5, 7.5, 10 and (the least factor) 0.1
  // degrees.
  const Case cases[] = {
      {500, 0.5, 73}, {10000, 0.5, 73}, {10001, 0.5, 49}, {20001, 0.5, 37}, {15000, 0.001, 3601}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bars);
    // The list is new for each case, so its count can be compared directly with the number
    // returned by this one call.
    TEvList events;
    EXPECT_EQ(AddReportTermEvents(term_, c.xf, c.bars, false, false, zones_, events), c.events);
    EXPECT_EQ(events.Count(), c.events);
  }
  // The step is limited from above as well. With an orb of 10, the factor 0.9 alone would give 9,
  // and the longer history would widen that further, yet the result is 8. At the other end 0.001
  // is raised to a step of 0.1.
  EXPECT_DOUBLE_EQ(ReportEventStep(0.9, 10, 15000), 8);
  EXPECT_DOUBLE_EQ(ReportEventStep(0.001, 10, 15000), 0.1);
}

TEST_F(ReportEvents, EventsCarryTheTermAndTheMidpointSwitch) {
  TEvList events;
  // The count must hold before the second item is read below, so this check ends the test on
  // failure. The first flag after the bar count is the midpoint switch, which shows up as AN61.
  ASSERT_EQ(AddReportTermEvents(term_, 0.5, 100, true, false, zones_, events), 73);
  const TEventDef& e = events.ItemList()[1].event;
  // The pointer is dereferenced on the next line, so a null must stop the test here.
  ASSERT_NE(e.Fields<8>(), nullptr);
  const auto& f = *e.Fields<8>();
  EXPECT_EQ(e.COF, 100);
  EXPECT_EQ(f.AN1, 1);
  EXPECT_EQ(f.AN2, ObjectSet{3});
  EXPECT_EQ(f.AN3, 1);
  EXPECT_EQ(f.AN4, ObjectSet{5});
  // The second event lies one step from the low end of the range, at 0 + 5. The orb in the next
  // field stays the term's full 10, so neighbouring events overlap.
  EXPECT_DOUBLE_EQ(f.AN5, 5);
  EXPECT_DOUBLE_EQ(f.AN6, 10);
  EXPECT_EQ(f.AN61, 1);
  EXPECT_DOUBLE_EQ(events.ItemList()[1].OrbKernelParam, 2.7);
}

TEST_F(ReportEvents, NoEventsForOtherHarmonicsObjectsOrSteps) {
  struct Case {
    const char* name;
    double harmonic, spread;
    std::uint8_t zod;
    std::int32_t obj1;
  };
  // Each row spoils the working term in one respect. The step is derived from the orb, so an orb
  // of zero or below would give a walk that never reaches the upper end, and a missing orb gives
  // no step at all.
  const Case cases[] = {{"harmonic 2", 2, 10, 0, 3},
                        {"step 0", 1, 0, 0, 3},
                        {"negative step", 1, -4, 0, 3},
                        {"no orb", 1, kMissing, 0, 3},
                        {"the Moon has no helio position", 1, 10, 2, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All four fields are set on each pass because the term is shared by the whole loop. Otherwise
    // a bad value from one row would hide the effect of the next.
    term_.Harmonic = c.harmonic;
    term_.SpreadOrb = c.spread;
    term_.Zod = c.zod;
    term_.Obj1 = c.obj1;
    TEvList events;
    EXPECT_EQ(AddReportTermEvents(term_, 0.5, 100, false, false, zones_, events), 0);
    EXPECT_EQ(events.Count(), 0);
  }
}

TEST_F(ReportEvents, TakeFirstWalksTheLowEndOfAnInvertedRange) {
  term_.RangeLow = 200;
  term_.RangeHigh = 100;
  TEvList shared, first;
  EXPECT_EQ(AddReportTermEvents(term_, 0.5, 100, false, false, zones_, shared), 0);
  // The extra argument makes the walk emit its first angle before it compares with the upper end.
  // So 200 is produced although it already lies beyond 100, and the walk then stops.
  EXPECT_EQ(AddReportTermEvents(term_, 0.5, 100, false, false, zones_, first, true), 1);
  EXPECT_EQ(Angles(first), (std::vector<double>{200}));
  // An ordinary range is walked the same either way; no orb, no events.
  term_.RangeLow = 0;
  term_.RangeHigh = 20;
  TEvList ordinary;
  // From 0 to 20 in steps of 5 there are the angles 0, 5, 10, 15 and 20. The low end isn't emitted
  // twice.
  EXPECT_EQ(AddReportTermEvents(term_, 0.5, 100, false, false, zones_, ordinary, true), 5);
  // The test of the orb comes before the first angle, so even taking the first yields nothing
  // here.
  term_.SpreadOrb = 0;
  TEvList none;
  EXPECT_EQ(AddReportTermEvents(term_, 0.5, 100, false, false, zones_, none, true), 0);
}

TEST_F(ReportEvents, PzOnlyKeepsTheAnglesInsideTheZones) {
  // Five cells over 0..360; cells 1 and 2 are zones.
  for (const double v : {kMissing, 1.0, 2.0, kMissing, kMissing}) zones_.Add(v);
  // The orb sets two things at once: the cells' width of 90 degrees, which makes 360 / 90 + 1 = 5
  // cells, and the step of 0.5 * 90 = 45 degrees.
  term_.SpreadOrb = 90;
  TEvList events;
  // Angles 0, 45, ..., 360 fall into the cells a / 90, ties rounded to
  // even (45 into cell 0, 225 into cell 2).
  EXPECT_EQ(AddReportTermEvents(term_, 0.5, 100, false, true, zones_, events), 4);
  // 135 / 90 = 1.5 rounds to cell 2, and 225 / 90 = 2.5 also rounds to cell 2, so both are kept.
  // 270 falls into cell 3, which has no value and is therefore no zone.
  EXPECT_EQ(Angles(events), (std::vector<double>{90, 135, 180, 225}));
  // Without "PZ Only", or with no zones, every angle counts.
  TEvList all;
  EXPECT_EQ(AddReportTermEvents(term_, 0.5, 100, false, false, zones_, all), 9);
  TQoraDoubleList none;
  TEvList unzoned;
  // The switch is on but the list of zones is empty. That counts as no restriction rather than as
  // nothing allowed, so all 360 / 45 + 1 = 9 angles remain.
  EXPECT_EQ(AddReportTermEvents(term_, 0.5, 100, false, true, none, unzoned), 9);
}

TEST(OlderReportDocument, RankingKeepsObjectOrderForEqualCounts) {
  std::array<std::int32_t, 40> counts{};
  counts[0] = 2;
  counts[1] = 3;
  counts[2] = 2;
  const auto ranked = RankReportObjects(counts);
  // The 37 objects with a count of zero are left out, not ranked last.
  ASSERT_EQ(ranked.size(), 3u);
  EXPECT_EQ(ranked[0].second, 3);
  EXPECT_EQ(ranked[1].second, 2);
  EXPECT_EQ(ranked[2].second, 2);
  EXPECT_LT(ranked[0].first.size(), 20u);
  const auto names = RankReportObjects({});
  EXPECT_TRUE(names.empty());
  // Sun before Mercury at two each.
  std::array<std::int32_t, 40> sun{};
  sun[0] = 1;
  std::array<std::int32_t, 40> mercury{};
  mercury[2] = 1;
  // Ranking a table with a single object is a way to get that object's name without writing it
  // here. The check shows that object 0 stays ahead of object 2 when both have two.
  EXPECT_EQ(ranked[1].first, RankReportObjects(sun)[0].first);
  EXPECT_EQ(ranked[2].first, RankReportObjects(mercury)[0].first);
}

TEST(OlderReportDocument, WithoutKeptTermsOnlyTitleNoticeAndFooter) {
  TReportDocument d;
  d.Footer = "FOOT";
  // Contents and body are filled on purpose: with no kept term they must not reach the page.
  d.Contents = {"link"};
  d.Body = {"body"};
  const std::vector<std::string> lines = ReportDocumentLines(d);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "<html><body>");
  EXPECT_EQ(lines[1],
            "<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>Pendrel Advanced Composite "
            "report</b></font></p><br><br>");
  EXPECT_EQ(lines[2],
            "<p align=\"center\"><b><font size=\"3\" color=\"#000000\">No Active "
            "Composites!</font></b></p>");
  EXPECT_EQ(lines[3], "FOOT");
  EXPECT_EQ(lines[4], "</html></body>");
}

TEST(OlderReportDocument, KeptTermsGiveContentsAnalysisRankingCommentsAndBody) {
  TReportDocument d;
  d.Kept = 2;
  d.Contents = {"LINK1", "LINK2"};
  d.Body = {"HEAD", "PIC"};
  // The name holds characters special to HTML, so the expected line below shows that it is escaped
  // before it enters the page.
  d.HistoryName = "<a&b>.txt";
  d.FirstMoment = "01.01.2020";
  d.LbcMoment = "02.02.2021";
  d.FilterText = "Use all terms";
  d.Counts[0] = 2;
  d.Counts[1] = 4;
  d.Footer = "FOOT";
  d.Calculate = true;
  std::vector<std::string> lines = ReportDocumentLines(d);
  // The joined page serves the searches for texts whose line number isn't fixed. Checks by index
  // are used where the position itself matters.
  std::string page;
  for (const std::string& line : lines) page += line + "\n";
  EXPECT_EQ(lines[2],
            "<p align=\"center\"><b><font size=\"3\" color=\"#000000\">Content:</font></b></p>");
  EXPECT_EQ(lines[3], "LINK1");
  EXPECT_EQ(lines[4], "LINK2");
  // The index follows from the two links above: each further link would move this line and the
  // ones after it down by one.
  EXPECT_EQ(lines[5],
            "<br><br>&nbsp;&nbsp; &nbsp;&nbsp;&nbsp;&nbsp;Price history analysis for "
            "&lt;a&amp;b&gt;.txt  from 01.01.2020 to 02.02.2021 reveals <b>2</b> important "
            "factors. The program chooses the strongest composites. The choice criterion is: "
            "<i>Use all terms</i><br>");
  EXPECT_NE(lines[6].find("The most active planet is: "), std::string::npos);
  EXPECT_EQ(lines[7],
            "<br><p align=\"center\"><b><font size=\"3\" color=\"#000000\">Planets ranked by "
            "importance:</font></b></p>");
  // Object 1 has 4 points and comes before object 0 with 2, so the order is by count and not by
  // object number.
  EXPECT_NE(lines[8].find("</b>  4 points</center>"), std::string::npos);
  EXPECT_NE(lines[9].find("</b>  2 points</center>"), std::string::npos);
  EXPECT_NE(lines[10].find(" Different curves of different colors"), std::string::npos);
  EXPECT_NE(page.find("<b>Predictable Zones</b>"), std::string::npos);
  EXPECT_NE(page.find("<b>\"Active Zones\"</b>"), std::string::npos);
  // These lines are counted from the end because the length of the list above them depends on the
  // options. The last six are the list's end, the break, the two body lines, the footer and the
  // closing tags.
  EXPECT_EQ(lines[lines.size() - 6], "</ul>");
  EXPECT_EQ(lines[lines.size() - 5], "<br><br>");
  EXPECT_EQ(lines[lines.size() - 4], "HEAD");
  EXPECT_EQ(lines[lines.size() - 1], "</html></body>");

  // Without comments: no criterion and no list; without the zones'
  // switches their items are left out.
  d.Comments = false;
  page.clear();
  for (const std::string& line : ReportDocumentLines(d)) page += line + "\n";
  EXPECT_EQ(page.find("choice criterion"), std::string::npos);
  EXPECT_EQ(page.find("<ul>"), std::string::npos);
  // The comments must be on again, since without them there would be no list whose end could be
  // checked.
  d.Comments = true;
  d.PredictableZones = false;
  d.ActiveZones = false;
  d.Calculate = false;
  page.clear();
  for (const std::string& line : ReportDocumentLines(d)) page += line + "\n";
  // The list's end directly after this item shows that no zone items follow it.
  EXPECT_NE(page.find("on trend.</li>\n</ul>"), std::string::npos);
}

}  // namespace
}  // namespace pendrel
