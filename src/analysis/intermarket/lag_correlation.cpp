#include "analysis/intermarket/lag_correlation.h"

#include <cmath>
#include <cstdio>

#include "foundation/lists/xy_series_list.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr double kCandidateThreshold = 0.1;
constexpr double kLeadingDamping = 0.1;
constexpr double kCoincideBonus = 100;

std::string Fixed3(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%5.3f", value);
  return DelBlanks(text);
}

void ResetLagRange(TSmallTickArray1& instrument) {
  instrument.MinTime = 1e8;
  instrument.MaxTime = -1e8;
  instrument.MinBar = 1000000000;
  instrument.MaxBar = -1000000000;
}

std::string LagLine(const TSmallTickArray1& instrument, std::int32_t lag) {
  return "lag=" + std::to_string(lag) + "  " + FloatToAdaptive(false, instrument.MinTime) + "  " +
         FloatToAdaptive(false, instrument.MaxTime) + "  " + std::to_string(instrument.MinBar) +
         "  " + std::to_string(instrument.MaxBar);
}

double RankScore(TRankCriterion criterion, std::int32_t lag, double r, bool lagging_pass) {
  switch (criterion) {
    case TRankCriterion::kLeading:
      return (lagging_pass || lag == 0) ? r * kLeadingDamping : r;
    case TRankCriterion::kCoincide:
      return std::abs(lag) <= 1 ? r + kCoincideBonus : r;
    case TRankCriterion::kMostCorrelated:
      break;
  }
  return r;
}

// The pairs of one lag as two columns, kept from lag to lag so that the
// collection allocates nothing once they have grown.
struct TLagPairs {
  std::vector<double> Main, Instrument;
  void Clear() {
    Main.clear();
    Instrument.clear();
  }
  void Add(double main, double instrument) {
    Main.push_back(main);
    Instrument.push_back(instrument);
  }
  std::int32_t Count() const { return static_cast<std::int32_t>(Main.size()); }
};

// One lag of one instrument: the pairs collected into `pairs`, the line and
// result recorded when the correlation holds.
void CorrelateLag(const TTime_Set& main, const TIntermarketRun& run, std::int32_t first,
                  std::int32_t last, std::int32_t lag, const TQoraDoubleList& main_series,
                  TSmallTickArray1& instrument, TLagPairs& pairs) {
  ResetLagRange(instrument);
  pairs.Clear();
  const std::int32_t count = instrument.Count();
  const std::int32_t bars = main.BarCount();
  const std::span<const std::int32_t> bar_map = instrument.BarMap.Items();
  const std::span<const double> oscillator = instrument.Oscillator.Items();
  const std::span<const double> series = main_series.Items();
  // Only the ticks whose partner k = j + lag exists are visited.
  const std::int32_t j_from = std::max(0, -lag);
  const std::int32_t j_to = std::min(count - 1, count - 1 - lag);
  for (std::int32_t j = j_from; j <= j_to; ++j) {
    const std::int32_t b = bar_map[static_cast<std::size_t>(j + lag)];
    if (b == -1 || b < first || b > last || b > bars) continue;
    const TSmallTick& tick = instrument.Ticks[static_cast<std::size_t>(j)];
    instrument.MinTime = std::min(instrument.MinTime, tick.Time);
    instrument.MaxTime = std::max(instrument.MaxTime, tick.Time);
    instrument.MinBar = std::min(instrument.MinBar, b);
    instrument.MaxBar = std::max(instrument.MaxBar, b);
    if (run.Method == TCompareMethod::kPrice)
      pairs.Add(main.Bar(b)->Fields[kClose], tick.Close);
    else
      pairs.Add(series[static_cast<std::size_t>(b)], oscillator[static_cast<std::size_t>(j)]);
  }
  // The pair list's Pearson correlation (pairs holding 1e10 left out).
  const double r = ColumnCorrelation(0, pairs.Main, pairs.Instrument);
  if (r == kIntermarketEmpty || pairs.Count() <= run.Window / 2) return;
  instrument.LagLines.push_back(LagLine(instrument, lag));
  instrument.LagResults.Add(r, lag, static_cast<std::int32_t>(instrument.LagLines.size()) - 1);
}

}  // namespace

void OscillatorInPlace(TQoraDoubleList& series, std::int32_t period) {
  const std::vector<double> closes(series.Items().begin(), series.Items().end());
  series.Smooth(period, 1);
  for (std::int32_t i = 0; i < series.Count(); ++i) {
    const double close = closes[static_cast<std::size_t>(i)];
    const double average = series.Get(i);
    if (close == kIntermarketEmpty || average == kIntermarketEmpty) {
      series.Put(i, kIntermarketEmpty);
      continue;
    }
    const double value = (close - average) / average;
    series.Put(i, std::isfinite(value) ? value : kIntermarketEmpty);
  }
}

void TSmallTickArray1::ComputeOscillator(std::int32_t period) {
  Oscillator.Clear();
  for (const TSmallTick& tick : Ticks) Oscillator.Add(tick.Close);
  OscillatorInPlace(Oscillator, period);
}

bool TSmallTickArray1::SelectedCandidate(std::int32_t& lag, double& score) const {
  if (Candidates.Count() == 0 || Selected < 0 || Selected >= Candidates.Count()) return false;
  lag = Candidates.Get(Selected).Int1;
  score = Candidates.Get(Selected).Value;
  return true;
}

void BuildBarMap(TSmallTickArray1& instrument, const TTime_Set& main) {
  instrument.BarMap.Clear();
  const TQoraDoubleList& axis = main.TimeAxis;
  const bool has_axis = axis.Count() >= 2;
  const double first = has_axis ? axis.Get(1) : 0;
  const double last = has_axis ? axis.Get(axis.Count() - 1) : 0;
  // The axis holds universal moments, the ticks their exchange's local
  // time: the universal moment of each tick is mapped, so that instruments
  // of other time zones meet the main bars of the same moment.
  const bool universal = instrument.Times.size() == instrument.Ticks.size();
  for (std::size_t j = 0; j < instrument.Ticks.size(); ++j) {
    const double moment = universal ? instrument.Times[j] : instrument.Ticks[j].Time;
    const bool inside = has_axis && (moment - first) * (moment - last) <= 0;
    instrument.BarMap.Add(inside ? main.TimeToAxisIndex(0, moment) : -1);
  }
}

void CorrelationWindow(const TTime_Set& main, const TIntermarketRun& run, std::int32_t& first,
                       std::int32_t& last) {
  last = run.End == TWindowEnd::kLbc ? run.LbcAxisIndex : main.BarCount();
  first = EnsureRangeInt(last - run.Window, main.BarCount(), 1);
}

std::int32_t MaxLagOf(const TIntermarketRun& run) {
  return std::min(run.Window, run.MaxLag);
}

void RankCandidates(TSmallTickArray1& instrument, TRankCriterion criterion) {
  instrument.Candidates.Clear();
  struct Pass {
    bool lagging;   // g < 0 instead of g >= 0
    bool inverted;  // r < -0.1 instead of r > 0.1
  };
  for (const Pass pass :
       {Pass{false, false}, Pass{false, true}, Pass{true, false}, Pass{true, true}}) {
    std::int32_t best = -1;
    for (std::int32_t i = 0; i < instrument.LagResults.Count(); ++i) {
      const TDoubleAndInt& result = instrument.LagResults.Get(i);
      if ((result.Int1 < 0) != pass.lagging) continue;
      if (pass.inverted ? !(result.Value < -kCandidateThreshold)
                        : !(result.Value > kCandidateThreshold))
        continue;
      if (best < 0) {
        best = i;
        continue;
      }
      const TDoubleAndInt& held = instrument.LagResults.Get(best);
      // Strictly better only, so that on a tie the smaller lag (met first
      // in the ascending lags, or smaller anyway) stays.
      const bool better = pass.inverted ? result.Value < held.Value : result.Value > held.Value;
      const bool tie_smaller = result.Value == held.Value && result.Int1 < held.Int1;
      if (better || tie_smaller) best = i;
    }
    if (best < 0) continue;
    const TDoubleAndInt& chosen = instrument.LagResults.Get(best);
    instrument.Candidates.Add(RankScore(criterion, chosen.Int1, chosen.Value, pass.lagging),
                              chosen.Int1, 0);
  }
  instrument.Candidates.SortByAbsValue(1);
}

bool CalculateIntermarket(const TTime_Set& main, const TIntermarketRun& run,
                          const std::vector<TSmallTickArray1*>& instruments,
                          TQoraDoubleList& main_series, const TLagProgress& progress) {
  std::int32_t first = 0, last = 0;
  CorrelationWindow(main, run, first, last);
  const std::int32_t max_lag = MaxLagOf(run);
  const std::int32_t total = (2 * max_lag + 1) * static_cast<std::int32_t>(instruments.size());
  std::int32_t done = 0;

  main_series.Clear();
  main_series.Add(kIntermarketEmpty);
  for (std::int32_t bar = 1; bar <= main.BarCount(); ++bar)
    main_series.Add(main.Bar(bar)->Fields[kClose]);
  OscillatorInPlace(main_series, run.Period);

  TLagPairs pairs;
  for (TSmallTickArray1* instrument : instruments) {
    instrument->ComputeOscillator(run.Period);
    instrument->LagResults.Clear();
    instrument->Candidates.Clear();
    instrument->LagLines.clear();
    for (std::int32_t lag = -max_lag; lag <= max_lag; ++lag) {
      CorrelateLag(main, run, first, last, lag, main_series, *instrument, pairs);
      ++done;
      if (progress && !progress(done, total)) return false;
    }
    RankCandidates(*instrument, run.Criterion);
    instrument->Selected = instrument->Candidates.Count() > 0 ? 0 : -1;
    instrument->Calculated = 1;
  }
  return true;
}

std::string CandidateText(std::int32_t lag, double score) {
  std::string text = lag > 0 ? "leading" : lag < 0 ? "lagging" : "coinside";
  text += " (lag=" + std::to_string(std::abs(lag)) + ")";
  if (score < 0) text += " [inverted]";
  return text + "  r=" + Fixed3(std::fabs(score));
}

std::vector<std::string> CandidateTexts(const TSmallTickArray1& instrument) {
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < instrument.Candidates.Count(); ++i)
    texts.push_back(
        CandidateText(instrument.Candidates.Get(i).Int1, instrument.Candidates.Get(i).Value));
  return texts;
}

std::string ScoreText(double score) {
  return std::to_string(std::labs(std::lround(100 * score))) + "%";
}

std::uint32_t ScoreColor(std::int32_t lag) {
  return lag < 0 ? 0xC0C0C0 : 0x000000;
}

std::int32_t CandidateImageIndex(std::int32_t lag, double score) {
  const std::int32_t base = lag == 0 ? 1 : lag < 0 ? 3 : 5;
  return score > 0 ? base : base + 1;
}

std::vector<std::string> LagTableLines(const TSmallTickArray1& instrument) {
  std::vector<std::string> lines{"LAG  CORRELATION"};
  for (std::int32_t i = 0; i < instrument.LagResults.Count(); ++i)
    lines.push_back(std::to_string(instrument.LagResults.Get(i).Int1) + "  " +
                    Fixed3(instrument.LagResults.Get(i).Value));
  return lines;
}

}  // namespace pendrel
