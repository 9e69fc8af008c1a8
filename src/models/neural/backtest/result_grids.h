#pragma once
// What the back-testing results viewer shows, as plain texts: the per-step
// grid of one output, criterion and model part with its +/- statistics and
// averages, the forecast grid, the model:outputs table, the colours and
// emphasis of a cell, the ranking report and the text exports.
//
// Cell texts carry a marker in front: character 2 for an outcome that
// counts for the forecast, 1 for one against it and for "No Change".
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "models/neural/backtest/backtest_record.h"

namespace pendrel {

inline constexpr char kPositiveMarker = '\x02';
inline constexpr char kNegativeMarker = '\x01';

// +1 when the outcome value of a criterion kind counts for the forecast,
// -1 against it, 0 neither (and for a missing value).
std::int32_t OutcomeSign(std::int32_t kind, double value);
// The cell of one outcome (value, deviation) with its marker; "" for a
// missing value.
std::string OutcomeCellText(std::int32_t kind, double value, double deviation);
// "+P/-M", from 5 counted outcomes with " (p%)", from 9000 with the
// chi-square term as well.
std::string PlusMinusText(std::int32_t positive, std::int32_t negative);
// The "Average" cell of a column's mean value and mean deviation (1e10
// none); "" without a mean.
std::string AverageCellText(std::int32_t kind, double mean, double mean_deviation);

// Text grids, [row][column].
using TTextGrid = std::vector<std::vector<std::string>>;

struct TBTResultGrids {
  TTextGrid Detailed;      // five header rows, then one row per step
  TTextGrid Forecast;      // one header row, then one row per step
  TTextGrid ModelOutputs;  // three header rows, then one row per output; empty without results
};
// The grids of (output, k, criterion); empty grids when the record has no
// model, output, criterion or step, or the choice lies outside it. The
// model:outputs cells are BTPointStatText in `stat_mode` with `show_r`.
TBTResultGrids BuildResultGrids(TBack_Testing_Info& info, std::int32_t output, std::int32_t k,
                                std::int32_t criterion, std::int32_t stat_mode, bool show_r);

// Whether the record can be shown: a model, an output, a criterion and a
// step count above 0.
bool CanShowResults(const TBack_Testing_Info& info);

// Cell colours, 0x00BBGGRR. The grid kinds: the detailed and forecast
// grids share one look, the model:outputs table has its own.
enum class TBTGridKind { kSteps, kModelOutputs };
inline constexpr std::uint32_t kGridWhite = 0xFFFFFF;
struct TBTCellLook {
  std::uint32_t Background = kGridWhite;
  std::uint32_t FontColor = 0;
  bool Bold = false;
  bool Underline = false;
};
TBTCellLook CellLook(TBTGridKind grid, std::int32_t row, std::int32_t column,
                     const std::string& text, std::int32_t scroll);
// The percentage thresholds scaled by the scroll bar (25..100): 50 +
// round(scroll * (x - 50) / 100).
std::int32_t ScaledThreshold(std::int32_t scroll, double x);
std::uint32_t PercentFontColor(double percent, std::int32_t scroll);
bool PercentIsBold(double percent, std::int32_t scroll);
// The second word of the text split at "%", "(" and ")" as a number.
bool CellPercent(const std::string& text, double& percent);
// The cell's two drawn lines: before and after its first "<br>", the
// second trimmed and without one leading "(" and one trailing ")".
void CellLines(const std::string& text, std::string& first, std::string& second);

// The ranking report's lines (after the page head): per ranking mode 0, 1,
// 2 a heading and a table of the distinct models, best first.
std::vector<std::string> RankingReportLines(const TBack_Testing_Info& info);
// The whole page of "bt$view.htm".
std::string RankingReportPage(const std::vector<std::string>& lines);
inline constexpr char kBackTestingReportTitle[] = "Pendrel Back Testing Report";
inline constexpr char kRankingReportFile[] = "bt$view.htm";

// One line of the text exports: the detailed grid's row (control
// characters dropped, "r=" and "dev=" blanked, blanks as tabs) and the
// forecast grid's row (control characters and blanks dropped).
std::string DetailedExportLine(const std::vector<std::string>& row);
std::string ForecastExportLine(const std::vector<std::string>& row);

// The text without the characters 0..`last`.
std::string WithoutControls(std::string_view text, char last);

}  // namespace pendrel
