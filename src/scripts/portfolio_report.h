#pragma once
// The texts and names of the portfolio report and of the outlook report, as
// plain code: their HTML lines, the picture names beside the page, the
// random learning borders of an outlook, the copy of a text file into a
// report, and where an item's script and style may lie.
//
// A report is built as one text of CR LF ended lines and written as a whole
// (the writer keeps an old file when the new one cannot be written).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "scripts/script_header.h"

namespace pendrel {

// One line onto the report text.
void AppendReportLine(std::string& report, const std::string& line);
// Each line of the file (at most 255 characters) onto the report; nothing
// when the file cannot be read.
void AppendTextFile(const std::string& file_name, std::string& report);

// The portfolio run's keys of a whole script file (USE_VERIFY, the
// HTML_HEADER fragment); none set when the file cannot be read.
TPortfolioScriptKeys ReadPortfolioScriptHeader(const std::string& file_name);

// The path of `name` taken relative to `folder` when, made canonical, it
// stays inside that folder; none for a name that leads out of it (an
// absolute path, "..") or an empty one.
std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& name);

// ---- The portfolio report
// "<html><body>" and the yellow "Update: " line with the date and time.
std::vector<std::string> PortfolioReportHead(const std::string& date_time);
// Picture k of the report: the report's file name without folder up to its
// first ".", k and ".jpg", in lower case.
std::string PortfolioPictureName(const std::string& report_file, std::int32_t k);
// What an item's block says: the instrument (name, and the comment when
// there is one), the LBC and the table's last moment as texts, the script's
// HTML_HEADER fragment and the best model's caption (each left out when
// empty), then the picture.
struct TPortfolioItemBlock {
  std::string Name;
  std::string Header;
  std::string LbcText;
  std::string LastText;
  std::string ScriptHeader;
  std::string BestModel;
  std::string Picture;
};
std::vector<std::string> PortfolioItemLines(const TPortfolioItemBlock& block);

// ---- The outlook report
// The page the save dialog's name gives: its extension made ".htm" and its
// file name (not its folder) in lower case.
std::string OutlookPageName(const std::string& chosen);
// Picture k beside the page: the page without its extension, k and ".jpg"
// (the file name part lower case, as the page's).
std::string OutlookPictureName(const std::string& page, std::int32_t k);
// The learning borders drawn for `shifts` runs: lo = max(5, lbc_bar), hi =
// bars - 25; each draw is the bar nearest to lo + r (hi - lo); a bar within
// 5 bars of one taken is drawn once more and then taken or dropped. None
// when hi < lo (fewer bars than the draw needs).
std::vector<std::int32_t> DrawOutlookPositions(std::int32_t lbc_bar, std::int32_t bars,
                                               std::int32_t shifts,
                                               const std::function<double()>& random);
// The outlook page's title and solution lines, an LBC's paragraph and its
// picture line.
std::vector<std::string> OutlookPageHead(const std::string& script_name);
std::string OutlookLbcLine(const std::string& moment_text);
std::string OutlookPictureLine(const std::string& picture_name);

}  // namespace pendrel
