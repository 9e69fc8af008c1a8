/*
 * Turns a back-testing record into text grids, cell looks, an HTML ranking report and
 * tab-separated export lines. Each outcome value gets a sign from its criterion kind; the sign
 * goes in front of the cell text as a control character and also feeds the +/- counts of the
 * column. The cell look is later worked out from that text alone, by searching it for the markers
 * and reading a percentage back out of it, so the text formats and the look code must change
 * together. The exports take the same grid rows and strip the markers again. The ranking report is
 * built separately, from model scores instead of grid cells.
 */
#include "models/neural/backtest/result_grids.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/angle_math.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/report_frame.h"
#include "foundation/text/short_string.h"
#include "models/neural/backtest/backtest_texts.h"

namespace pendrel {
namespace {

// Counted outcomes from which the +/- cell adds the share and the
// chi-square.
constexpr std::int32_t kShareFrom = 5;
// Counts from this total on are long enough to show the chi-square term; shorter ones show the
// share alone.
constexpr std::int32_t kChiSquareFrom = 9000;

// Kinds whose values are percentages, so that 50 and not 0 is the neutral value in OutcomeSign.
bool IsPercentKind(std::int32_t kind) {
  return kind == 2 || kind == 4 || kind == 7 || kind == 8;
}

// Puts the marker that CellLook searches for in front of the text. A sign of 0 adds none, so such
// a cell keeps the background of its place in the grid.
std::string Marked(std::int32_t sign, const std::string& text) {
  if (sign > 0) return kPositiveMarker + text;
  if (sign < 0) return kNegativeMarker + text;
  return text;
}

// The byte order is blue, green, red: 0xFFE0E0 is a light blue and 0xE0E0FF a light red.
constexpr std::uint32_t kHeaderGreen = 0xC7E1C5;
constexpr std::uint32_t kStatisticsYellow = 0x9CFFFF;
constexpr std::uint32_t kLabelGray = 0xC0C0C0;
constexpr std::uint32_t kNegativeGround = 0xFFE0E0;
constexpr std::uint32_t kPositiveGround = 0xE0E0FF;
constexpr std::uint32_t kEmptyGround = 0xBBE3E3;
constexpr std::uint32_t kGoodGround = 0x72FFFF;
constexpr std::uint32_t kBestGround = 0x00F7FF;

// Indexed by the ranking mode, so the order must stay that of modes 0, 1 and 2.
const char* const kRankingHeadings[3] = {
    "<p align=\"center\"><font size=\"4\" color=\"#800080\"><b>Models ranked by Chi Sq "
    "Criterion</b></font><br><br>",
    "<br><br><p align=\"center\"><font size=\"4\" color=\"#800080\"><b>Models ranked by Av. "
    "Correlation Criterion</b></font><br><br>",
    "<br><br><p align=\"center\"><font size=\"4\" color=\"#800080\"><b>Models ranked by Norm. "
    "Deviation Criterion</b></font><br><br>"};

// The name part of a ranking cell without any folder in front.
std::string WithoutFolder(const std::string& text) {
  const std::size_t br = text.find("<br>");
  // Without a "<br>" the position is npos and the whole text is the name. Searching only this part
  // for the last separator keeps slashes after the break: "C:\nets\a<br>x/y" becomes "a<br>x/y".
  const std::string name = text.substr(0, br);
  const std::size_t cut = name.find_last_of("\\:/");
  const std::string rest = br == std::string::npos ? "" : text.substr(br);
  return (cut == std::string::npos ? name : name.substr(cut + 1)) + rest;
}

}  // namespace

// Kind 6 counts only the exact values 1 and -1. The other kinds compare with their neutral value,
// and a value equal to it gives 0: for kind 2, 50 gives 0 and 50.1 gives 1.
std::int32_t OutcomeSign(std::int32_t kind, double v) {
  if (IsMissing(v)) return 0;
  if (kind == 6) return v == 1 ? 1 : v == -1 ? -1 : 0;
  const double middle = IsPercentKind(kind) ? 50 : 0;
  return v > middle ? 1 : v < middle ? -1 : 0;
}

// The kind chooses the wording. Kinds 1, 3 and 5 code the direction in the value: 100 is up/up,
// another positive value down/down, -100 down/up and another negative value up/down. "No Change"
// is marked negative although OutcomeSign gives 0 for it, so it has the negative ground but adds
// nothing to the +/- counts.
std::string OutcomeCellText(std::int32_t kind, double v, double d) {
  if (IsMissing(v)) return "";
  const std::int32_t sign = OutcomeSign(kind, v);
  switch (kind) {
    case 0: {
      std::string text = "r=" + StrFormat("%4.3f", v);
      // A deviation of 0 is treated like a missing one and not printed.
      if (d != 0 && !IsMissing(d)) text += " dev=" + StrFormat("%4.3f", d);
      return Marked(sign, text);
    }
    case 9:
      return Marked(sign, StrFormat("%4.3f", v));
    case 1:
    case 3:
    case 5:
      if (v > 0) return Marked(1, v == 100 ? "Yes(up/up)" : "Yes(down/down)");
      if (v < 0) return Marked(-1, v == -100 ? "No(down/up)" : "No(up/down)");
      return Marked(-1, "No Change");
    case 6:
      if (v == 1) return Marked(1, "positive");
      if (v == -1) return Marked(-1, "negative");
      return Marked(-1, "No Change");
    default:
      return Marked(sign, StrFormat("%3.1f", v) + "%");
  }
}

// With 3 and 2 the total is 5 and the share 100 * 3 / 5, which gives "+3/-2 (60.0%)". CellPercent
// reads the share back from between the brackets, so this layout must stay parsable by it.
std::string PlusMinusText(std::int32_t positive, std::int32_t negative) {
  const std::int32_t n = positive + negative;
  std::string text = "+" + std::to_string(positive) + "/-" + std::to_string(negative);
  // Returning here for small totals also keeps a total of 0 away from the division below.
  if (n < kShareFrom) return text;
  text += " (" + TrimShort(StrFormat("%4.1f", 100.0 * positive / n)) + "%)";
  // The expected count is half of the total, as if both outcomes were equally likely.
  if (n >= kChiSquareFrom) text += " ChSq=" + StrFormat("%3.1f", ChiSquareTerm(positive, n / 2.0));
  return text;
}

// Unlike single outcomes, a mean exactly on the neutral value (50 for kinds 7 and 8, otherwise 0)
// gets the negative marker, because there is no unmarked case here.
std::string AverageCellText(std::int32_t kind, double mean, double mean_deviation) {
  if (IsMissing(mean)) return "";
  std::string text;
  if (kind == 7 || kind == 8)
    text = Marked(mean > 50 ? 1 : -1, StrFormat("%5.3f", mean) + "% win ");
  else
    text = Marked(mean > 0 ? 1 : -1, "r=" + StrFormat("%5.3f", mean));
  // Only kind 0 shows a deviation, even when the column has collected some for another kind.
  if (kind == 0 && mean_deviation != 0 && !IsMissing(mean_deviation))
    text += " dev=" + StrFormat("%5.4f", mean_deviation);
  return text;
}

bool CanShowResults(const TBack_Testing_Info& info) {
  return info.ModelCount() > 0 && info.OutputCount() > 0 && info.CriterionCount() > 0 &&
         info.Increments > 0;
}

// Fills the label column and the closes first, then one column per model, and last the
// model:outputs table, which copies header cells already written.
TBTResultGrids BuildResultGrids(TBack_Testing_Info& info, std::int32_t output, std::int32_t k,
                                std::int32_t criterion, std::int32_t stat_mode, bool show_r) {
  TBTResultGrids grids;
  // Every index used below is checked here, before the record is accessed with it.
  if (!CanShowResults(info) || output < 0 || output >= info.OutputCount() || criterion < 0 ||
      criterion >= info.CriterionCount() || (k != 0 && k != 1))
    return grids;
  const std::int32_t models = info.ModelCount();
  // The steps run from 0 to Increments inclusive. With Increments 4 there are 5 steps, so Detailed
  // gets 10 rows and Forecast 6.
  const std::int32_t steps = info.Increments + 1;
  const std::int32_t kind = info.Criteria[static_cast<std::size_t>(criterion)].Kind;
  const auto columns = static_cast<std::size_t>(models + 1);
  grids.Detailed.assign(static_cast<std::size_t>(steps + 5), std::vector<std::string>(columns));
  // One column more than Detailed: column 0 holds the labels, the models follow, and the last
  // column, at index `columns`, holds the close.
  grids.Forecast.assign(static_cast<std::size_t>(steps + 1), std::vector<std::string>(columns + 1));
  TTextGrid& d = grids.Detailed;
  TTextGrid& f = grids.Forecast;
  d[0][0] = "Model";
  d[1][0] = k == 0 ? "NN Topology" : "";
  d[2][0] = "Training Mode";
  d[3][0] = "+/- Statistics";
  d[4][0] = kind == 0 || kind == 9 ? "Average (r,dev)" : "Average";
  f[0][columns] = "Close";
  for (std::int32_t s = 0; s < steps; ++s) {
    const auto row = static_cast<std::size_t>(s);
    // The label and close lists may be shorter than the number of steps; the rows beyond their end
    // get an empty label and "***".
    const std::string label = row < info.StepLabels.size() ? info.StepLabels[row] : "";
    d[row + 5][0] = label.empty() ? "" : "LBC: " + label;
    f[row + 1][0] = label;
    const double close = row < info.StepCloses.size() ? info.StepCloses[row] : kMissing;
    f[row + 1][columns] = IsMissing(close) ? "***" : FloatToStrPoint(close);
  }

  for (std::int32_t m = 0; m < models; ++m) {
    const TBT_Model_Info& model = info.Models[static_cast<std::size_t>(m)];
    const auto col = static_cast<std::size_t>(m + 1);
    d[0][col] = NNModelDescription(model, 1001);
    d[1][col] = k == 0 ? NNModelDescription(model, 101) : "";
    d[2][col] = NNModelDescription(model, 102);
    f[0][col] = d[0][col];
    std::int32_t p = 0, n = 0, counted = 0, deviations = 0;
    double sum = 0, deviation_sum = 0;
    for (std::int32_t s = 0; s < steps; ++s) {
      const auto row = static_cast<std::size_t>(s);
      // A step outside the results shows "***" in the forecast grid, stays empty in the detailed
      // grid, and enters neither the counts nor the averages.
      if (!info.InResults(m, output, k, s, criterion)) {
        f[row + 1][col] = "***";
        continue;
      }
      const TBTOutcome& v = info.Outcome(m, output, k, s, criterion);
      const double forecast = info.Forecast(m, output, k, s, criterion).Value;
      f[row + 1][col] = IsMissing(forecast) ? "***" : StrFormat("%f", forecast);
      d[row + 5][col] = OutcomeCellText(kind, v.Value, v.Value2);
      const std::int32_t sign = OutcomeSign(kind, v.Value);
      p += sign > 0 ? 1 : 0;
      n += sign < 0 ? 1 : 0;
      // Outside kinds 7, 8 and 9 only values from -1 to 1 enter the mean. Coded values such as 100
      // or -100 are left out; a column with nothing counted gets an empty average cell.
      if (!IsMissing(v.Value) && (std::fabs(v.Value) <= 1 || kind == 7 || kind == 8 || kind == 9)) {
        sum += v.Value;
        ++counted;
      }
      // Deviations have their own count, so the mean deviation is taken over the steps that have
      // one and not over all counted steps.
      if (!IsMissing(v.Value2) && v.Value2 != 0) {
        deviation_sum += v.Value2;
        ++deviations;
      }
    }
    // Values with sign 0 are in neither count, so the total may be smaller than the number of
    // steps.
    d[3][col] = PlusMinusText(p, n);
    d[4][col] = AverageCellText(kind, counted > 0 ? sum / counted : kMissing,
                                deviations > 0 ? deviation_sum / deviations : kMissing);
  }

  if (info.HasResults()) {
    TTextGrid& t = grids.ModelOutputs;
    t.assign(static_cast<std::size_t>(info.OutputCount() + 3), std::vector<std::string>(columns));
    // The three header rows are the same as in Detailed, which must therefore be filled by now.
    for (std::size_t r = 0; r < 3; ++r)
      for (std::size_t c = 0; c < columns; ++c) t[r][c] = d[r][c];
    for (std::int32_t o = 0; o < info.OutputCount(); ++o) {
      const auto row = static_cast<std::size_t>(o + 3);
      t[row][0] = info.Outputs[static_cast<std::size_t>(o)]->FullName;
      // Step 0 alone decides whether the model has a statistic for this output; otherwise the cell
      // stays empty.
      for (std::int32_t m = 0; m < models; ++m)
        if (info.InResults(m, o, k, 0, criterion))
          t[row][static_cast<std::size_t>(m + 1)] =
              BTPointStatText(info.Stat(m, o, k, criterion), stat_mode, show_r);
    }
  }
  return grids;
}

// Maps 50..150 linearly onto 50..50 + scroll. At scroll 100 a threshold keeps its value; at scroll
// 50 the threshold 70 drops to 60.
std::int32_t ScaledThreshold(std::int32_t scroll, double x) {
  return ValueToPixel(50, 50 + scroll, 50, 150, x);
}

// The thresholds are tested from the highest down, so the first match wins. In blue-green-red
// order the colours are red, purple, blue, black and gray; at scroll 100 a value of 72 is purple.
std::uint32_t PercentFontColor(double p, std::int32_t scroll) {
  if (p >= ScaledThreshold(scroll, 75)) return 0x0000FF;
  if (p >= ScaledThreshold(scroll, 70)) return 0x800080;
  if (p >= ScaledThreshold(scroll, 60)) return 0xFF0000;
  if (p >= ScaledThreshold(scroll, 55)) return 0x000000;
  return 0x808080;
}

bool PercentIsBold(double p, std::int32_t scroll) {
  return p >= ScaledThreshold(scroll, 65);
}

// Splits at the signs and drops blank pieces: "+3/-2 (60.0%)" gives "+3/-2" and "60.0", hence 60.
// A text with a single word, such as "+1/-1" or a plain forecast, returns false.
bool CellPercent(const std::string& text, double& percent) {
  std::vector<std::string> words;
  std::size_t at = 0;
  // The end of the text counts as a last separator, and stepping past it ends the loop.
  while (at <= text.size()) {
    const std::size_t end = std::min(text.find_first_of("%()", at), text.size());
    const std::string word = TrimShort(text.substr(at, end - at));
    if (!word.empty()) words.push_back(word);
    at = end + 1;
  }
  if (words.size() < 2) return false;
  return TryStrToFloatAnySep(words[1], percent, 0);
}

// Later rules override earlier ones: first the place in the grid, then the markers, then
// emptiness, and last the percentage emphasis.
TBTCellLook CellLook(TBTGridKind grid, std::int32_t row, std::int32_t column,
                     const std::string& text, std::int32_t scroll) {
  TBTCellLook look;
  const bool steps = grid == TBTGridKind::kSteps;
  if (row <= 2)
    look.Background = kHeaderGreen;
  else if (steps && row <= 4)
    look.Background = kStatisticsYellow;
  else if (steps && column == 0)
    look.Background = kLabelGray;
  if (text.find(kNegativeMarker) != std::string::npos) look.Background = kNegativeGround;
  if (text.find(kPositiveMarker) != std::string::npos) look.Background = kPositiveGround;
  if (text.empty()) look.Background = kEmptyGround;
  look.Bold = steps;
  // Percentages are looked for only in the +/- row of the step grids, and in all rows below the
  // headers of the model:outputs table; the label column is left out.
  const bool emphasised = column >= 1 && (steps ? row == 3 : row >= 3);
  double p = 0;
  if (emphasised && CellPercent(text, p)) {
    look.FontColor = PercentFontColor(p, scroll);
    look.Bold = PercentIsBold(p, scroll);
    // The strong grounds start at fixed 70 and 75 per cent. The scroll value moves only the font
    // colour and the bold limit set above.
    if (p >= 70) {
      look.Background = p < 75 ? kGoodGround : kBestGround;
      look.Bold = true;
      look.Underline = true;
    }
  }
  return look;
}

// "+3/-2<br>(60%)" gives "+3/-2" and "60%". Without a break the whole text is the first line and
// the second is empty.
void CellLines(const std::string& text, std::string& first, std::string& second) {
  const std::size_t br = text.find("<br>");
  first = text.substr(0, br);
  second.clear();
  if (br == std::string::npos) return;
  second = TrimShort(text.substr(br + 4));
  if (!second.empty() && second.front() == '(') second.erase(0, 1);
  if (!second.empty() && second.back() == ')') second.pop_back();
}

// For each mode the models are scored and sorted, their two best combinations looked up, and the
// table written in that order.
std::vector<std::string> RankingReportLines(const TBack_Testing_Info& info) {
  std::vector<std::string> lines;
  for (std::int32_t mode = 0; mode < 3; ++mode) {
    struct TRanked {
      std::string Name;
      double Score;
    };
    std::vector<TRanked> ranked;
    for (const TBT_Model_Info& m : info.Models) {
      const std::string name = NNModelDescription(m, 1001);
      // Several models of the record can share one description. It gets one row, since the score
      // and the best combinations are looked up by name.
      if (std::any_of(ranked.begin(), ranked.end(),
                      [&](const TRanked& r) { return r.Name == name; }))
        continue;
      ranked.push_back({name, BestModelScore(info, name, mode)});
    }
    // In mode 2 the lowest score is best, in the others the highest. The stable sort keeps the
    // record's order among equal scores.
    std::stable_sort(ranked.begin(), ranked.end(), [mode](const TRanked& a, const TRanked& b) {
      return mode == 2 ? a.Score < b.Score : a.Score > b.Score;
    });
    std::vector<TBTCombination> best(ranked.size()), second(ranked.size());
    // An index past the end means that no row is highlighted.
    std::size_t highlighted = ranked.size();
    double extreme = mode == 2 ? 1e10 : -1e10;
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      BestModelParameters(info, ranked[i].Name, mode, best[i], second[i]);
      if (best[i].Model < 0) continue;
      // The highlight goes by the value of the best combination and not by the score, so it need
      // not fall on the first row. Among equal values the upper row keeps it.
      if (mode == 2 ? best[i].Value < extreme : best[i].Value > extreme) {
        extreme = best[i].Value;
        highlighted = i;
      }
    }
    lines.push_back(kRankingHeadings[mode]);
    lines.push_back(
        "<table border=\"1\" width=\"100%\"><tr><td width=\"33%\" bgcolor=\"#CCFFCC\">Model</td>"
        "<td width=\"33%\" bgcolor=\"#CCFFCC\">The Best Parameters</td><td width=\"34%\" "
        "bgcolor=\"#CCFFCC\">The Best Second</td></tr>");
    const auto summary = [&](const TBTCombination& c) {
      return NNModelSummaryHtml(info, mode, c.Model, c.Output, c.K, c.Criterion, c.Value);
    };
    for (std::size_t i = 0; i < ranked.size(); ++i) {
      lines.push_back("<tr>");
      lines.push_back("<td width=\"33%\" bgcolor=\"#CCFFCC\">" + WithoutFolder(ranked[i].Name) +
                      "</td>");
      // A Model below 0 stands for no combination, and no cell is written for it.
      if (best[i].Model >= 0) {
        const std::string cell = summary(best[i]);
        lines.push_back(
            "<td width=\"33%\">" +
            (i == highlighted ? "<font color=\"#FF0000\"><b>" + cell + "</b></font>" : cell) +
            "</td>");
      }
      if (second[i].Model >= 0)
        lines.push_back("<td width=\"33%\">" + summary(second[i]) + "</td>");
      lines.push_back("</tr>");
    }
    lines.push_back("</table>");
  }
  return lines;
}

// The lines go between the header and the footer, and the body and html tags are closed here.
std::string RankingReportPage(const std::vector<std::string>& lines) {
  std::string page = HtmlReportHeader(kBackTestingReportTitle) + "\r\n";
  for (const std::string& line : lines) page += line + "\r\n";
  page += "<br><br>" + HtmlReportFooter() + "\r\n</body></html>\r\n";
  return page;
}

// Compared as unsigned, because with a signed char the bytes from 128 up would be negative and
// would be dropped with the control characters.
std::string WithoutControls(std::string_view text, char last) {
  std::string out;
  for (const char ch : text)
    if (static_cast<unsigned char>(ch) > static_cast<unsigned char>(last)) out += ch;
  return out;
}

namespace {

// The search goes on behind the inserted text, so a replacement is never replaced again. `what`
// must not be empty.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos;
       at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

// The cell "r=0.512 dev=0.034" becomes tab, 0.512, two tabs, 0.034, tab, which puts value and
// deviation in separate columns. The limit 30 removes the markers and keeps the blanks (32), which
// the last step needs. Blanks inside other cells turn into tabs too.
std::string DetailedExportLine(const std::vector<std::string>& row) {
  std::string line;
  for (const std::string& cell : row) line += WithoutControls(cell, 30) + " ";
  ReplaceAll(line, "r=", " ");
  ReplaceAll(line, "dev=", " ");
  std::replace(line.begin(), line.end(), ' ', '\t');
  return line;
}

// Blanks are removed before the tab is added, so each cell fills exactly one column whatever its
// text; the line ends with a tab.
std::string ForecastExportLine(const std::vector<std::string>& row) {
  std::string line;
  for (const std::string& cell : row) {
    std::string text = WithoutControls(cell, 30);
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    line += text + "\t";
  }
  return line;
}

}  // namespace pendrel
