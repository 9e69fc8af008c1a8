/*
 * Makes the text pieces of two HTML reports and decides which files an item may name; it reads
 * files but writes none. The functions share no state: the line makers return text without line
 * ends, and AppendReportLine supplies CR LF when a caller joins the pieces. Page and picture names
 * go through the same path split and lower-casing, so the name written into an image tag can match
 * the file beside the page.
 */
#include "scripts/portfolio_report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "scripts/script_format.h"

namespace pendrel {
namespace {

// Lower case of a 1251 text: the Latin and the Cyrillic capitals.
std::string Lower1251(std::string text) {
  for (char& c : text) {
    // The ranges need the unsigned value: where char is signed, byte 0xC0 would be -64 and miss
    // the Cyrillic test. 0xC0 becomes 0xE0, while 0xA8 lies outside that block and needs its own
    // case.
    const auto u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z')
      c = static_cast<char>(u + 32);
    else if (u >= 0xC0 && u <= 0xDF)
      c = static_cast<char>(u + 32);
    else if (u == 0xA8)
      c = static_cast<char>(0xB8);
  }
  return text;
}

// The folder part (with its "/") and the file name of a path.
std::pair<std::string, std::string> SplitPath(const std::string& path) {
  const std::string name = platform::NormalizeSlashes(path);
  const std::size_t slash = name.rfind('/');
  // Without a slash the folder is empty, so folder + name still gives the normalized path back.
  if (slash == std::string::npos) return {std::string(), name};
  return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

}  // namespace

void AppendReportLine(std::string& report, const std::string& line) {
  report += line;
  report += "\r\n";
}

void AppendTextFile(const std::string& file_name, std::string& report) {
  std::string bytes;
  if (!platform::ReadFileBytes(file_name, bytes)) return;
  std::size_t start = 0;
  while (start < bytes.size()) {
    // Blank lines are kept: in "a", CR LF, CR LF, "b" the second search stops where it starts and
    // appends an empty line. A line end at the very end of the file adds none.
    std::size_t end = bytes.find_first_of("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    AppendReportLine(
        report, LeftShort(std::string_view(bytes).substr(start, end - start), kShortStringMax));
    // CR LF, a lone CR or a lone LF ends a line.
    start = end + 1;
    // After an unterminated last line `end` equals the size, so the bounds tests must come before
    // the indexing.
    if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n')
      ++start;
  }
}

TPortfolioScriptKeys ReadPortfolioScriptHeader(const std::string& file_name) {
  std::vector<std::string> lines;
  if (!ReadScriptLines(file_name, lines)) return {};
  return ReadPortfolioScriptKeys(lines);
}

std::optional<std::string> PathInsideFolder(const std::string& folder, const std::string& name) {
  if (name.empty()) return std::nullopt;
  const std::string relative = platform::NormalizeSlashes(name);
  // Refuses a leading slash and a drive prefix such as "C:" before the name is joined to the
  // folder.
  if (relative.front() == '/' || (relative.size() > 1 && relative[1] == ':')) return std::nullopt;
  namespace fs = std::filesystem;
  std::error_code error;
  const fs::path base = fs::weakly_canonical(fs::path(platform::NativePath(folder)), error);
  if (error) return std::nullopt;
  // Both paths are made canonical before comparing, so ".." and links count by where they lead.
  // The folder is joined as it stands and must end with its slash.
  const fs::path full =
      fs::weakly_canonical(fs::path(platform::NativePath(folder + relative)), error);
  if (error) return std::nullopt;
  // Inside: the base is a proper prefix of the path, part by part.
  auto b = base.begin();
  auto f = full.begin();
  // Whole parts are compared, so a sibling "Solutions2" does not pass for "Solutions" as a text
  // prefix would. An empty last part, left by a trailing slash, ends the base.
  for (; b != base.end() && !b->empty(); ++b, ++f) {
    if (f == full.end() || *b != *f) return std::nullopt;
  }
  // A path that ends where the base ends is the folder itself, not something in it.
  if (f == full.end()) return std::nullopt;
  return folder + relative;
}

std::vector<std::string> PortfolioReportHead(const std::string& date_time) {
  return {"<html><body>",
          "<p align=\"center\"><b><span style=\"background-color: #FFFF00\"><font "
          "color=\"#FF0000\" size=\"4\">Update: " +
              date_time + "</font></span></b></p>"};
}

std::string PortfolioPictureName(const std::string& report_file, std::int32_t k) {
  const std::string name = SplitPath(report_file).second;
  // The cut is at the first dot: "Run.v2.htm" with k = 3 gives "run3.jpg". A name without a dot is
  // used whole.
  return Lower1251(name.substr(0, name.find('.')) + std::to_string(k) + ".jpg");
}

std::vector<std::string> PortfolioItemLines(const TPortfolioItemBlock& block) {
  const std::string instrument =
      block.Header.empty() ? block.Name : block.Name + "<br>" + block.Header + "<br>";
  std::vector<std::string> lines = {"<p align=\"center\"></b>Instrument: <b>" + instrument +
                                    "<br></b>Forecast: <b>" + block.LbcText + " - " +
                                    block.LastText};
  if (!block.ScriptHeader.empty()) lines.push_back("<br>" + block.ScriptHeader);
  if (!block.BestModel.empty()) lines.push_back("<br></b>The Best Model: <b>" + block.BestModel);
  lines.push_back("</p>");
  lines.push_back("<p align=\"center\"><img border=\"0\" src=\"" + block.Picture + "\"></p>");
  lines.push_back("<br><br>");
  return lines;
}

std::string OutlookPageName(const std::string& chosen) {
  // The folder keeps its letter case, since a file system may tell capitals apart.
  const auto [folder, name] = SplitPath(ChangeFileExt(chosen, ".htm"));
  return folder + Lower1251(name);
}

std::string OutlookPictureName(const std::string& page, std::int32_t k) {
  const auto [folder, name] = SplitPath(page);
  // Unlike the portfolio picture, this one cuts at the last dot, so "a.b.htm" with k = 1 gives
  // "a.b1.jpg".
  const std::size_t dot = name.rfind('.');
  return folder + Lower1251(name.substr(0, dot) + std::to_string(k) + ".jpg");
}

// `random` must return values from 0 to 1. With lbc_bar = 100 and bars = 225 the range is
// 100..200, and 0.5 draws bar 150. The result stays in drawing order and may hold fewer than
// `shifts` bars.
std::vector<std::int32_t> DrawOutlookPositions(std::int32_t lbc_bar, std::int32_t bars,
                                               std::int32_t shifts,
                                               const std::function<double()>& random) {
  std::vector<std::int32_t> taken;
  const std::int32_t lo = std::max<std::int32_t>(5, lbc_bar);
  const std::int32_t hi = bars - 25;
  if (hi < lo) return taken;
  const auto draw = [&] {
    return static_cast<std::int32_t>(std::lround(lo + random() * (hi - lo)));
  };
  const auto free_bar = [&](std::int32_t b) {
    return std::none_of(taken.begin(), taken.end(),
                        [b](std::int32_t t) { return std::abs(b - t) <= 5; });
  };
  for (std::int32_t i = 0; i < shifts; ++i) {
    std::int32_t b = draw();
    // One retry bounds the work at two draws a shift, even when the range is too crowded for
    // another bar.
    if (!free_bar(b)) b = draw();
    if (free_bar(b)) taken.push_back(b);
  }
  return taken;
}

std::vector<std::string> OutlookPageHead(const std::string& script_name) {
  return {
      "<html><body><p align=\"center\"><b><font color=\"#FF0000\" size=\"4\">Pendrel "
      "Report</font></b></p>",
      "<p align=\"center\"><b><font color=\"#FF0000\" size=\"3\">Solution: " + script_name +
          "</font></b></p>"};
}

// The second paragraph is left open, so picture lines appended next fall inside it and are centred
// too.
std::string OutlookLbcLine(const std::string& moment_text) {
  return "<p>&nbsp;</p><p align=\"center\"><b>LBC: " + moment_text + "</b><br>";
}

std::string OutlookPictureLine(const std::string& picture_name) {
  return "<br><img border=\"0\" src=\"" + picture_name + "\"><br>";
}

}  // namespace pendrel
