// The Composite Box's HTML report: its file names and its lines. The window
// draws and saves the pictures the lines name.
#include <algorithm>
#include <cctype>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/report_frame.h"
#include "models/composite/box/composite_box.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// The legend was a short string of the report's first form.
constexpr std::size_t kLegendMax = 255;
// LocalDateTimeText's date and time with minutes.
constexpr std::uint8_t kReportTimeStyle = 10;

// Text after the last slash: the whole path when there is none, and empty when the path ends in a
// slash.
std::string FilePart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the closing slash, so a file name can be appended directly; without a folder the result is
// empty and the name stays relative.
std::string FolderPart(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string Image(const std::string& picture) {
  return "<center><p><img border=\"0\" src=\"" + HtmlEscape(picture) + "\"></p></center>";
}

}  // namespace

// Drops every space and dot but keeps the letters of the extension: "out/My Box.htm" gives
// "myboxhtm".
std::string BoxReportBaseName(const std::string& chosen) {
  std::string base;
  for (const char c : FilePart(chosen)) {
    if (c == ' ' || c == '.') continue;
    // The cast to unsigned char is required: tolower is undefined for negative values, which a
    // plain char above 127 can have.
    base += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return base;
}

// Only the last extension is replaced, and case and spaces stay, unlike in the picture names:
// "out/My Box.v2.html" gives "out/My Box.v2.htm".
std::string BoxReportFileName(const std::string& chosen) {
  const std::string file = FilePart(chosen);
  const std::size_t dot = file.find_last_of('.');
  return FolderPart(chosen) + (dot == std::string::npos ? file : file.substr(0, dot)) + ".htm";
}

// A negative term names the picture of the sum, others their zero-based term: "out/My Box.htm"
// with term 3 gives "out/myboxhtm_3.jpg". Pictures must be saved under exactly these names for the
// page to find them.
std::string BoxReportPictureName(const std::string& chosen, std::int32_t term) {
  const std::string base = BoxReportBaseName(chosen);
  return FolderPart(chosen) + base + (term < 0 ? "_sum" : "_" + std::to_string(term)) + ".jpg";
}

std::vector<std::string> BoxReportLines(const std::string& chosen, const TCompositeBoxModel& box,
                                        const std::string& target_caption) {
  const TFindDynamic* table = box.Table();
  const TPredictorProfile* profile = box.Profile();
  const double zone = table != nullptr ? table->SeriesZoneHours() : 0;
  const auto moment = [zone](double t) {
    std::string text;
    LocalDateTimeText(kReportTimeStyle, false, text, t, zone);
    return HtmlEscape(text);
  };
  const double first = table != nullptr ? table->FirstMoment() : 0;
  // Without a profile or a set LBC the first moment stands in, so the sentence on the price points
  // names the same time twice.
  const double lbc = profile != nullptr && !IsMissing(profile->Lbc()) ? profile->Lbc() : first;
  const std::string view = moment(box.ViewFirstTime) + " - " + moment(box.ViewLastTime) + "<br>";

  std::vector<std::string> lines;
  lines.push_back("<html><body>");
  lines.push_back("<p align=\"center\"><font size=\"5\" color=\"#FF0000\"><b>" +
                  box.Rules().ReportTitle + "</b></font></p><br><br>");
  lines.push_back(
      "<br><p><i><center><font color=\"#0000FF\" size=\"4\">To calculate these composits we used "
      "the price points from " +
      moment(first) + " to " + moment(lbc) + "<br>");
  // The LBC splits the view in three cases. For a view from 100 to 200, an LBC at 50 makes all of
  // it forecast, 150 gives a displayed and a forecast line, and 200 or later gives no forecast
  // line.
  const bool before_view = lbc < box.ViewFirstTime;
  if (before_view) {
    lines.push_back("Forecast interval: " + view);
  } else if (lbc < box.ViewLastTime) {
    lines.push_back("Displayed time interval: " + view);
    lines.push_back("Forecast interval: " + moment(lbc) + " - " + moment(box.ViewLastTime) +
                    " (red region)<br>");
  } else {
    lines.push_back("Displayed time interval: " + view);
  }
  // Closed in the order opened, so that the rest of the page is not left
  // in italics inside the centred block.
  lines.push_back("</font></center></i></p><br>");

  std::string legend;
  if (!before_view) {
    // The caption is shortened, not the closing tags, when the legend would
    // pass its limit.
    const std::string head = "<br><i>red line-", tail = " , black line - composite</i><br>";
    std::string caption = target_caption;
    // Head and tail take 49 characters, which leaves 206 for the caption. It is cut before
    // escaping so that no HTML entity is split; escaping may then lengthen the legend past the
    // limit.
    caption.resize(std::min(caption.size(), kLegendMax - head.size() - tail.size()));
    legend = head + HtmlEscape(caption) + tail;
  }
  lines.push_back(
      "<p align=\"center\"><b><font size=\"4\" color=\"#000000\">Summary Influence of " +
      std::to_string(box.Terms.size()) + " Composits</font></b>" + legend + "</p><br>");
  // The page refers to pictures by file name alone, which works because page and picture names
  // share the folder of the chosen path.
  lines.push_back(Image(FilePart(BoxReportPictureName(chosen, -1))));
  lines.push_back("<br><br>");
  lines.push_back(
      "<p align=\"center\"><b><font size=\"4\" color=\"#000000\">Separate Influence for Each "
      "Composite</font></b></p><br><br>");
  // The loop index is the term number in the picture name, so the pictures appear in the order of
  // the terms.
  for (std::size_t i = 0; i < box.Terms.size(); ++i)
    lines.push_back(Image(FilePart(BoxReportPictureName(chosen, static_cast<std::int32_t>(i)))) +
                    "<br>");
  lines.push_back("</body></html>");
  return lines;
}

}  // namespace pendrel
