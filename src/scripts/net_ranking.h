#pragma once
// The plain side of ranking a run's neural nets by their control r: the
// ranking list, the marks each routine gives, which kept results are weak,
// and the control-r report's page. The routines that act on the windows
// are in scripts/ui/net_ranking_run.h.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pendrel {

// The nets in window order with their control r (1e10: none), ranked:
// those with an r, largest first (window order on ties), the best and the
// worst entry's window (-1 for none).
struct TNetRanking {
  std::vector<std::size_t> Order;
  int Best = -1;
  int Worst = -1;
};
// The best is the first entry when there are at least 2 and its r is above
// `best_above`; the worst the last when there are at least 2 and its r is
// below `worst_below`.
TNetRanking RankControlR(const std::vector<double>& control_r, double best_above,
                         double worst_below);

// What a ranking gives one window.
struct TNetMark {
  // Measured and kept in a ranking (never 0 for RankByControlR).
  std::int32_t Thickness = 0;
  bool Best = false;
  bool Signals = false;
};
// RankNetsByControlR: every window 3 (best, signals on) when it is the
// best or the list has exactly one entry, else 1 for the worst and 2 for
// the others, signals off.
std::vector<TNetMark> MarksByControlR(const std::vector<double>& control_r);
// KeepBestAndWorstNets, for the windows with an r (the others get
// thickness 0 and are left alone): 2 for the best (above 0.03), the worst
// (below -0.03) or every one when the list has one entry; 1 for the rest;
// signals off for all.
std::vector<TNetMark> MarksKeepingBestAndWorst(const std::vector<double>& control_r);

// The caption with " r=" and "%5.4f" of r appended, unless it holds " r="
// already; at most 50 characters.
std::string CaptionWithControlR(const std::string& caption, double r);
// The line colour of a kept net: red (0x0000FF) for r > 0, else blue.
std::uint32_t ControlRColor(double r);

// The items of a run's control-r list (by NNWhole, in list order) that
// DropWeakModelInfo removes: every negative one, then, when 10 or more
// remain, all but the 5 largest.
std::vector<std::size_t> WeakModelInfoItems(const std::vector<double>& nn_whole);

// One row of the control-r report.
struct TControlRRow {
  std::string Name;
  std::string Target;
  double Whole = 1e10;
  double FirstHalf = 1e10;
  double SecondHalf = 1e10;
  std::int32_t PointsWhole = 0;
  std::int32_t PointsFirstHalf = 0;
  std::int32_t PointsSecondHalf = 0;
};
// A value cell: "***" when missing, else the colour tag (red above 0, blue
// otherwise), "%5.2f" of 100 r and "%</font>".
std::string ControlRCell(double r);
// The page "control_r.htm" of rows already sorted, largest first.
std::string ControlRReportPage(const std::vector<TControlRRow>& rows, const std::string& instrument,
                               const std::string& lbc_info);
inline constexpr char kControlRReportFile[] = "control_r.htm";
inline constexpr char kNoControlRMessage[] =
    "It is impossible to perform the analysis!\r\n"
    "Recommend to increase the size of TESTING interval (red zone).";

}  // namespace pendrel
