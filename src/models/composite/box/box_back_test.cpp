/*
 * Steps the LBC through the price history, scores the box over every horizon at each position, and
 * lays the scores out as a text table. RunBackTest works on the caller's profile and box: it moves
 * the LBC, lets the hooks react, and picks up the results that CorrelationOnRange leaves in the
 * box. The scores are stored as two columns per horizon, a layout on which BackTestTable relies. A
 * run that gets past the opening checks ends by putting the original LBC back.
 */
#include "models/composite/box/box_back_test.h"

#include <algorithm>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "models/composite/box/composite_box.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// Start value of the search for the smallest horizon, and its result for an empty list. A run
// without horizons then visits no position unless at least this many bars follow the LBC.
constexpr std::int32_t kNoHorizon = 100000;

// Blanks, tabs and a trailing "\r" are allowed around the number. stoll stops at the first
// character it cannot use, so comparing the used length rejects "12a"; text without digits or out
// of range throws. On failure `value` is unchanged.
bool ParseInteger(const std::string& line, std::int32_t& value) {
  const auto first = line.find_first_not_of(" \t\r");
  if (first == std::string::npos) return false;
  const auto last = line.find_last_not_of(" \t\r");
  const std::string text = line.substr(first, last - first + 1);
  std::size_t used = 0;
  try {
    const long long v = std::stoll(text, &used, 10);
    if (used != text.size() || v < INT32_MIN || v > INT32_MAX) return false;
    value = static_cast<std::int32_t>(v);
  } catch (...) {
    return false;
  }
  return true;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

// Lines that are no integer are skipped, as is -1; order and duplicates stay. The lines "5", "x",
// "-1", "20" give 5 and 20.
std::vector<std::int32_t> BackTestHorizons(const std::vector<std::string>& lines) {
  std::vector<std::int32_t> out;
  for (const std::string& line : lines) {
    std::int32_t v = 0;
    if (ParseInteger(line, v) && v != -1) out.push_back(v);
  }
  return out;
}

std::int32_t SmallestHorizon(const std::vector<std::int32_t>& horizons) {
  std::int32_t smallest = kNoHorizon;
  for (const std::int32_t h : horizons) smallest = std::min(smallest, h);
  return smallest;
}

// Bar numbers start at 1, so an index below 1 counts as no LBC. With 500 bars and the LBC on bar
// 480 the result is 20.
std::int32_t BarsAfterLbc(const TPredictorProfile& profile) {
  const std::int32_t lbc = profile.LbcBarIndex();
  return lbc < 1 ? 0 : profile.Table().History().BarCount() - lbc;
}

bool RunBackTest(TCompositeBoxModel& box, TPredictorProfile& profile, std::int32_t step,
                 const std::vector<std::int32_t>& horizons, const TBackTestHooks& hooks,
                 TBackTestResults& out) {
  out = TBackTestResults{};
  out.Horizons = horizons;
  // Horizon k has its correlation in column 2k and its close direction in column 2k + 1.
  out.Columns.assign(2 * horizons.size(), {});
  const std::int32_t lbc_bar = profile.LbcBarIndex();
  if (lbc_bar < 1 || step < 1) return false;
  const TTime_Set& history = profile.Table().History();
  const std::int32_t count = history.BarCount();
  const double saved = profile.Lbc();
  const std::int32_t smallest = SmallestHorizon(horizons);
  // Serves the progress figure only and ignores the horizons, so it may be too high: 100 bars, LBC
  // 90 and step 5 give 3, but with a smallest horizon of 5 the run stops after bars 90 and 95.
  const std::int32_t expected = (count - lbc_bar) / step + 1;
  const std::int32_t n = box.Points();

  for (std::int32_t bar = lbc_bar;; bar += step) {
    // A horizon below 1 would let the bar run past the last price bar.
    if (count < bar + smallest || bar > count) break;
    profile.SetLbc(history.Bar(bar)->Moment);
    if (hooks.LbcMoved) hooks.LbcMoved();
    out.LbcMoments.push_back(profile.Lbc());
    // Read again after the move and its hook: the ranges below count from the profile's table bar,
    // not from the price bar `bar`.
    const std::int32_t l = profile.LbcTableBar();
    for (std::size_t k = 0; k < horizons.size(); ++k) {
      // A horizon that reaches past the box's last point keeps these missing values. They are
      // still stored, so that each column has one entry per position.
      double r = kMissing, cd = kMissing;
      if (l + horizons[k] <= n) {
        box.CorrelationOnRange(l, l + horizons[k], true);
        r = box.Correlation;
        cd = box.CloseDirection;
      }
      out.Columns[2 * k].push_back(r);
      out.Columns[2 * k + 1].push_back(cd);
    }
    if (hooks.Progress) hooks.Progress(std::min(100, out.Positions() * 100 / expected));
    if (hooks.PositionDone) hooks.PositionDone(out);
    if (count <= bar) break;
  }
  // -1 tells the progress hook that the run is over. The LBC is then restored and announced like
  // any other move, so the hook's owner can follow it back.
  if (hooks.Progress) hooks.Progress(-1);
  profile.SetLbc(saved);
  if (hooks.LbcMoved) hooks.LbcMoved();
  return true;
}

std::vector<std::vector<std::string>> BackTestTable(const TBackTestResults& results,
                                                    const TTime_Set& history) {
  const std::size_t columns = results.Columns.size() + 1;
  // Three heading rows come before the positions, and column 0 holds the labels; hence the offsets
  // p + 3 and c + 1 below.
  std::vector<std::vector<std::string>> rows(static_cast<std::size_t>(results.Positions()) + 3,
                                             std::vector<std::string>(columns));
  rows[0][0] = "LBC/Interval";
  rows[1][0] = "Average";
  rows[2][0] = "+/- stat.";
  for (std::int32_t p = 0; p < results.Positions(); ++p)
    history.TimeToText(1, false, results.LbcMoments[static_cast<std::size_t>(p)], false, false,
                       false, rows[static_cast<std::size_t>(p) + 3][0]);
  for (std::size_t c = 0; c + 1 < columns; ++c) {
    // Both columns of a pair share one horizon: c = 4 and c = 5 use Horizons[2].
    const long double days = static_cast<long double>(results.Horizons[c / 2]) *
                             static_cast<long double>(history.TimeTick) * 36525.0L;
    rows[0][c + 1] = PeriodToStr(0, days);
    double sum = 0;
    std::int32_t defined = 0, plus = 0, minus = 0;
    const std::vector<double>& column = results.Columns[c];
    for (std::size_t p = 0; p < column.size(); ++p) {
      const double v = column[p];
      rows[p + 3][c + 1] = IsMissing(v) ? "***" : FloatToAdaptive(false, v);
      // A missing value is shown but enters neither the average nor the sign counts.
      if (IsMissing(v)) continue;
      sum += v;
      ++defined;
      if (v > 0) ++plus;
      if (v < 0) ++minus;
    }
    rows[1][c + 1] = defined == 0 ? std::string("**")
                                  : std::string(c % 2 == 0 ? "R=" : "CD=") +
                                        FloatToAdaptive(false, sum / defined);
    // Zeros count in the average but in neither sign: 0.5, 0, -0.2 and 0.3 average 0.15 and give
    // "+2/-1 (66.67%)". Without any nonzero value the percentage is left out, which also avoids
    // dividing by zero.
    std::string signs = "+" + std::to_string(plus) + "/-" + std::to_string(minus);
    if (plus + minus > 0)
      signs += " (" + Trimmed(StrFormat("%5.2f", plus * 100.0 / (plus + minus))) + "%)";
    rows[2][c + 1] = signs;
  }
  return rows;
}

}  // namespace pendrel
