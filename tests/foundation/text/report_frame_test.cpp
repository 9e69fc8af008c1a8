/*
 * Pins the fixed HTML put before and after a report. The header places one escaped title in two
 * spots, and the footer combines a time text with the address and product line held by
 * ReportFrame(). Those two settings are shared, so the footer tests build a SavedProgramState
 * before changing them.
 */
#include "foundation/text/report_frame.h"
#include "program_state.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

bool EndsWith(const std::string& s, const std::string& end) {
  // The length test must come first: with a shorter text the unsigned subtraction would wrap and
  // compare would throw.
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

TEST(ReportFrame, HeaderShowsTheTitleAsText) {
  std::string head = HtmlReportHeader("Sun <b>& Moon \"x\"");
  const std::string shown = "Sun &lt;b&gt;&amp; Moon &quot;x&quot;";
  EXPECT_NE(head.find("<title>" + shown + "</title></head>"), std::string::npos);
  EXPECT_NE(head.find("size=\"5\">" + shown + "</font></b></p>"), std::string::npos);
  // The header has bold tags of its own, so the search includes the ampersand that follows the tag
  // in the raw title.
  EXPECT_EQ(head.find("<b>&"), std::string::npos);
  // rfind limited to position 0 can match at the start only, which makes it a prefix test.
  EXPECT_EQ(head.rfind("<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
                       "charset=windows-1251\">\r\n",
                       0),
            0u);
  EXPECT_TRUE(EndsWith(head, "</font></b></p> <p>&nbsp;</p><br><br>"));
}

TEST(ReportFrame, HeaderKeepsCyrillicBytes) {
  // Bytes above 0x7F must pass through the escaping unchanged, since the header declares the same
  // code page.
  const std::string title = "\xCE\xF2\xF7\xE5\xF2";  // a Russian word in 1251
  EXPECT_NE(HtmlReportHeader(title).find("<title>" + title + "</title>"), std::string::npos);
}

TEST(ReportFrame, FooterKeepsItsClosingTagsWhateverItsLength) {
  const test::SavedProgramState saved;
  const std::string site = "https://example.org/pendrel";
  ReportFrame().site_address = site;
  // 300 letters take the foot past 255 characters, the limit of a short string. The escaped
  // ampersand and the closing tags come after them, so a cut would show at the end.
  ReportFrame().product_line = std::string(300, 'P') + " & Co";
  std::string foot = HtmlReportFooter("01.02.2024 10:11:12");
  EXPECT_GT(foot.size(), 255u);
  EXPECT_EQ(
      foot.rfind("<b><center><b><font size=\"3\">Report created: 01.02.2024 10:11:12</font>", 0),
      0u);
  EXPECT_NE(foot.find("<a href=\"" + site + "\">" + site + "</a></p>"), std::string::npos);
  EXPECT_TRUE(EndsWith(foot, " &amp; Co<br></font>"));

  // Without an argument the time text is not known to the test, so the label alone is compared.
  EXPECT_NE(HtmlReportFooter().find("Report created: "), std::string::npos);
}

// The build's web address is the foot's link; a build without one (the
// default) gives a foot with no link at all, not a link to nowhere.
TEST(ReportFrame, FooterLinksTheProgramsAddressOrNothing) {
  const test::SavedProgramState saved;
  // The address must be compared before the next line clears it.
  EXPECT_EQ(ReportFrame().site_address, ProgramWebAddress());
  ReportFrame().site_address.clear();
  ReportFrame().product_line = "Pendrel";
  const std::string foot = HtmlReportFooter("01.02.2024 10:11:12");
  EXPECT_EQ(foot.find("<a "), std::string::npos) << foot;
  EXPECT_EQ(foot.find("href"), std::string::npos) << foot;
  EXPECT_TRUE(EndsWith(foot, "<br><b><center>Pendrel<br></font>")) << foot;
}

}  // namespace
}  // namespace pendrel
