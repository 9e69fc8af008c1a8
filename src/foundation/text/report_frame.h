#pragma once
// The frame of every HTML report: the head with the title and the foot with
// the moment of creation and the product line. Texts are 1251 byte strings;
// the pages declare charset windows-1251.
#include <string>
#include <string_view>

namespace pendrel {

// The program's web address, a setting of the build (PENDREL_WEB_ADDRESS);
// empty when the build sets none.
std::string ProgramWebAddress();

// Where the report foot points and what it names; an empty address leaves
// the link out.
struct ReportFrameSettings {
  std::string site_address = ProgramWebAddress();
  std::string product_line = "Pendrel";
};
ReportFrameSettings& ReportFrame();

// The text with "&", "<", ">" and '"' written as HTML entities, so that a
// text from data shows as it is and cannot open a tag.
std::string HtmlEscape(std::string_view text);

// The head of a report: meta lines, the title, and the title again as a red
// centred heading. The title (cut to 255 characters) is shown as text.
// There is no html or body tag; the report writers add what follows.
std::string HtmlReportHeader(std::string_view title);
// The foot of a report: "Report created: " with the local date and time, the
// site link (none for an empty address) and the product line.
std::string HtmlReportFooter();
// The same for a given creation text (date and time), for tests.
std::string HtmlReportFooter(std::string_view created);

}  // namespace pendrel
