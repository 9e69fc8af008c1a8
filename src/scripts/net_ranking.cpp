/*
 * Ranks neural nets by their control r and derives from the ranking what each window or list item
 * gets. RankControlR does the sorting, and the two mark functions call it with different limits
 * and translate its result into one mark per window, at the same index as the input. The remaining
 * functions work on single values or lists: captions, colours, the choice of weak results and the
 * HTML report.
 */
#include "scripts/net_ranking.h"

#include <algorithm>
#include <numeric>

#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

constexpr std::size_t kCaptionMax = 50;
constexpr double kKeepLimit = 0.03;
constexpr std::size_t kWeakListSize = 10;
constexpr std::size_t kStrongKept = 5;

void Line(std::string& out, const std::string& text) {
  out += text;
  out += "\r\n";
}

}  // namespace

TNetRanking RankControlR(const std::vector<double>& control_r, double best_above,
                         double worst_below) {
  TNetRanking ranking;
  for (std::size_t i = 0; i < control_r.size(); ++i)
    if (!IsMissing(control_r[i])) ranking.Order.push_back(i);
  std::stable_sort(ranking.Order.begin(), ranking.Order.end(),
                   [&](std::size_t a, std::size_t b) { return control_r[a] > control_r[b]; });
  // A single entry leaves Best and Worst at -1, which is why the mark functions test for a list of
  // one themselves. With two or more, front and back are different windows.
  if (ranking.Order.size() >= 2) {
    if (control_r[ranking.Order.front()] > best_above)
      ranking.Best = static_cast<int>(ranking.Order.front());
    if (control_r[ranking.Order.back()] < worst_below)
      ranking.Worst = static_cast<int>(ranking.Order.back());
  }
  return ranking;
}

std::vector<TNetMark> MarksByControlR(const std::vector<double>& control_r) {
  // The limit for the worst is ten times the missing mark, so the last of several entries is the
  // worst whatever its sign. For r of 0.2, none, -0.1 and 0.05 the thicknesses are 3, 2, 1 and 2.
  const TNetRanking ranking = RankControlR(control_r, 0, kMissing * 10);
  std::vector<TNetMark> marks(control_r.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (static_cast<int>(i) != ranking.Best && ranking.Order.size() != 1) {
      marks[i].Thickness = static_cast<int>(i) == ranking.Worst ? 1 : 2;
    } else {
      marks[i] = {3, true, true};
    }
  }
  return marks;
}

// With r of 0.02, 0.01 and -0.05 no entry exceeds 0.03, so there is no best; the last is the worst
// and the thicknesses are 1, 1 and 2.
std::vector<TNetMark> MarksKeepingBestAndWorst(const std::vector<double>& control_r) {
  const TNetRanking ranking = RankControlR(control_r, kKeepLimit, -kKeepLimit);
  std::vector<TNetMark> marks(control_r.size());
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (IsMissing(control_r[i])) continue;
    const int window = static_cast<int>(i);
    if (window != ranking.Best && ranking.Order.size() != 1) {
      marks[i].Thickness = window == ranking.Worst ? 2 : 1;
    } else {
      marks[i].Thickness = 2;
      marks[i].Best = true;
    }
  }
  return marks;
}

std::string CaptionWithControlR(const std::string& caption, double r) {
  // A caption that already shows an r keeps its old number; the new one is not written.
  if (caption.find(" r=") != std::string::npos) return LeftShort(caption, kCaptionMax);
  return LeftShort(caption + " r=" + StrFormat("%5.4f", r), kCaptionMax);
}

std::uint32_t ControlRColor(double r) {
  // The low byte is red here, the reverse of the "#FF0000" order in ControlRCell.
  return r > 0 ? 0x0000FFu : 0xFF0000u;
}

// Of 12 items with 2 negative, 10 remain, so the 5 smallest of those join the negatives and 7 are
// returned. With 9 remaining only the negatives go. Equal values keep the earlier item.
std::vector<std::size_t> WeakModelInfoItems(const std::vector<double>& nn_whole) {
  std::vector<std::size_t> weak, kept;
  for (std::size_t i = 0; i < nn_whole.size(); ++i) (nn_whole[i] < 0 ? weak : kept).push_back(i);
  if (kept.size() >= kWeakListSize) {
    std::stable_sort(kept.begin(), kept.end(),
                     [&](std::size_t a, std::size_t b) { return nn_whole[a] > nn_whole[b]; });
    weak.insert(weak.end(), kept.begin() + kStrongKept, kept.end());
  }
  // Two groups were joined, so the positions are sorted back into list order.
  std::sort(weak.begin(), weak.end());
  return weak;
}

std::string ControlRCell(double r) {
  if (IsMissing(r)) return "***";
  const std::string tag = r > 0 ? "<font color=\"#FF0000\">" : "<font color=\"#0000FF\">";
  return tag + StrFormat("%5.2f", r * 100) + "%</font>";
}

std::string ControlRReportPage(const std::vector<TControlRRow>& rows, const std::string& instrument,
                               const std::string& lbc_info) {
  std::string out = HtmlReportHeader("Pendrel Report");
  out += "\r\n";
  // The target and the point counts in the headings come from the first row and stand for the
  // whole table; without rows the defaults give an empty target and 0 points.
  const TControlRRow first = rows.empty() ? TControlRRow{} : rows.front();
  Line(out, "<b>Financial Instrument: " + HtmlEscape(instrument) + "<br>");
  Line(out, "Analyzed " + std::to_string(rows.size()) + " models" + "<br>");
  Line(out, "LBC Info: " + HtmlEscape(lbc_info) + "<br>");
  Line(out, "Target: " + HtmlEscape(first.Target) + "<br><br>");
  Line(out, "<table border=\"1\" cellspacing=\"1\">");
  // Cells are written as they are, since ControlRCell delivers markup; plain text must be escaped
  // by whoever builds the row.
  auto row = [&](const std::vector<std::string>& cells) {
    Line(out, "<tr>");
    for (const std::string& cell : cells) Line(out, "<td>" + cell + "</td>");
    Line(out, "</tr>");
  };
  row({"Model", "NN (first " + std::to_string(first.PointsWhole) + " pt)",
       "NN (first " + std::to_string(first.PointsFirstHalf) + " pt)",
       "NN (last " + std::to_string(first.PointsSecondHalf) + " pt)"});
  for (const TControlRRow& item : rows)
    row({HtmlEscape(item.Name), ControlRCell(item.Whole), ControlRCell(item.FirstHalf),
         ControlRCell(item.SecondHalf)});
  Line(out, "</table>");
  return out;
}

}  // namespace pendrel
