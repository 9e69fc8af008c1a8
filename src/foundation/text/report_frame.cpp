/*
 * Produces the opening and closing HTML of a report, escaping the text placed in it. The footer
 * reads its address and product line from the settings object that ReportFrame shares across the
 * program, so these must be set before a footer is built.
 */
#include "foundation/text/report_frame.h"

#include <QDateTime>
#include <QLocale>

#include "foundation/text/short_string.h"
#include "platform/text_codec_qt.h"

namespace pendrel {

std::string ProgramWebAddress() {
  return PENDREL_WEB_ADDRESS;
}

// Returns a reference to one object created on first use; a change made through it shows in every
// later footer.
ReportFrameSettings& ReportFrame() {
  static ReportFrameSettings settings;
  return settings;
}

// Works in a single pass, so the "&" of an inserted entity is not escaped again: "<" gives "&lt;".
std::string HtmlEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string HtmlReportHeader(std::string_view title) {
  // Cutting comes before escaping, so the cut cannot split an entity such as "&amp;".
  const std::string shown = HtmlEscape(CutToShort(title));
  std::string head;
  head += "<head>\r\n";
  // The title's bytes are inserted without conversion, so they must already be in this code page.
  head += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\">\r\n";
  head += "<meta http-equiv=\"Content-Language\" content=\"en-us\">\r\n";
  head += "<meta name=\"GENERATOR\" content=\"Microsoft FrontPage 4.0\">\r\n";
  head += "<meta name=\"ProgId\" content=\"FrontPage.Editor.Document\">\r\n";
  head += "<title>" + shown + "</title></head>";
  head += "<p align=\"center\"><b><font color=\"#FF0000\" size=\"5\">" + shown;
  head += "</font></b></p> <p>&nbsp;</p><br><br>";
  return head;
}

std::string HtmlReportFooter(std::string_view created) {
  const ReportFrameSettings& settings = ReportFrame();
  const std::string address = HtmlEscape(settings.site_address);
  std::string foot;
  foot += "<b><center><b><font size=\"3\">Report created: " + HtmlEscape(created);
  foot += "</font><font size=\"3\"><font color=\"#FF0000\"><br>";
  // The address stands both inside a quoted attribute and as visible text, so its quotes must be
  // escaped too; an empty one gives no link.
  if (!address.empty()) foot += "<p><b><a href=\"" + address + "\">" + address + "</a></p>";
  foot += "<b><center>" + HtmlEscape(settings.product_line) + "<br></font>";
  return foot;
}

std::string HtmlReportFooter() {
  // The platform's short date and a long time with seconds.
  const QDateTime now = QDateTime::currentDateTime();
  const QLocale locale = QLocale::system();
  // The date follows the system locale, while the time has a fixed 24-hour pattern.
  const QString created =
      locale.toString(now.date(), QLocale::ShortFormat) + " " + now.time().toString("HH:mm:ss");
  return HtmlReportFooter(platform::FromQt(created));
}

}  // namespace pendrel
