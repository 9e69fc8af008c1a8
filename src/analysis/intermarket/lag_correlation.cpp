#include "analysis/intermarket/lag_correlation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <vector>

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

// The pairs of one lag as two columns, sized once for the most pairs a lag
// can have (one per tick), so that no lag allocates. Only pairs without an
// empty value are kept, since the correlation leaves the others out; the
// count of all pairs decides whether a lag is recorded.
struct TLagPairs {
  std::vector<double> Main, Instrument;
  std::size_t Valid = 0;
  std::int32_t All = 0;
  void Reserve(std::size_t n) {
    if (Main.size() < n) {
      Main.resize(n);
      Instrument.resize(n);
    }
  }
  void Clear() {
    Valid = 0;
    All = 0;
  }
  std::span<const double> MainColumn() const { return {Main.data(), Valid}; }
  std::span<const double> InstrumentColumn() const { return {Instrument.data(), Valid}; }
};

// What a run pairs, set up once per instrument. The main bar a tick k maps
// to does not depend on the lag, so the ticks whose bar lies in the window
// are listed once, ascending, with their bar and its value; a lag then
// walks only the slice of them whose partner tick j = k - lag exists, in
// the order of j, instead of every tick.
struct TLagInputs {
  std::vector<std::int32_t> Ticks;           // k, ascending
  std::vector<std::int32_t> Bars;            // the main bar of each
  std::vector<double> MainValues;            // the close or oscillator at that bar
  std::span<const double> InstrumentValues;  // per tick j

  void Build(std::span<const std::int32_t> bar_map, std::int32_t first, std::int32_t last,
             std::span<const double> main_values, std::span<const double> instrument_values) {
    Ticks.clear();
    Bars.clear();
    MainValues.clear();
    const auto bars = static_cast<std::int32_t>(main_values.size()) - 1;
    const std::int32_t high = std::min(last, bars);
    for (std::size_t k = 0; k < bar_map.size(); ++k) {
      const std::int32_t b = bar_map[k];
      if (b == -1 || b < first || b > high) continue;
      Ticks.push_back(static_cast<std::int32_t>(k));
      Bars.push_back(b);
      MainValues.push_back(main_values[static_cast<std::size_t>(b)]);
    }
    InstrumentValues = instrument_values;
  }
};

// One lag of one instrument: the pairs collected into `pairs`, the line and
// result recorded when the correlation holds.
void CorrelateLag(const TIntermarketRun& run, std::int32_t lag, const TLagInputs& inputs,
                  TSmallTickArray1& instrument, TLagPairs& pairs) {
  ResetLagRange(instrument);
  pairs.Clear();
  const std::int32_t count = instrument.Count();
  // The partner j = k - lag exists for k in [lag, count - 1 + lag].
  const std::int32_t k_from = std::max(0, lag);
  const std::int32_t k_to = std::min(count - 1, count - 1 + lag);
  const auto from = static_cast<std::size_t>(
      std::lower_bound(inputs.Ticks.begin(), inputs.Ticks.end(), k_from) - inputs.Ticks.begin());
  const auto to = static_cast<std::size_t>(
      std::upper_bound(inputs.Ticks.begin(), inputs.Ticks.end(), k_to) - inputs.Ticks.begin());
  const std::int32_t* const ticks_k = inputs.Ticks.data();
  const std::int32_t* const bars = inputs.Bars.data();
  const double* const main_values = inputs.MainValues.data();
  const double* const tick_values = inputs.InstrumentValues.data();
  const TSmallTick* const ticks = instrument.Ticks.data();
  double* const out_main = pairs.Main.data();
  double* const out_instrument = pairs.Instrument.data();
  double min_time = instrument.MinTime, max_time = instrument.MaxTime;
  std::int32_t min_bar = instrument.MinBar, max_bar = instrument.MaxBar;
  std::size_t valid = 0;
  for (std::size_t i = from; i < to; ++i) {
    const std::int32_t j = ticks_k[i] - lag;
    const std::int32_t b = bars[i];
    const double time = ticks[j].Time;
    min_time = std::min(min_time, time);
    max_time = std::max(max_time, time);
    min_bar = std::min(min_bar, b);
    max_bar = std::max(max_bar, b);
    const double x = main_values[i], y = tick_values[j];
    out_main[valid] = x;
    out_instrument[valid] = y;
    valid += (x != kIntermarketEmpty && y != kIntermarketEmpty) ? 1 : 0;
  }
  instrument.MinTime = min_time;
  instrument.MaxTime = max_time;
  instrument.MinBar = min_bar;
  instrument.MaxBar = max_bar;
  pairs.Valid = valid;
  pairs.All = to > from ? static_cast<std::int32_t>(to - from) : 0;
  // The Pearson correlation of the pairs (those holding 1e10 left out).
  const double r = ValidColumnCorrelation(0, pairs.MainColumn(), pairs.InstrumentColumn());
  if (r == kIntermarketEmpty || pairs.All <= run.Window / 2) return;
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

  // The closes (index = bar) and the ticks' closes as flat arrays, so the
  // pair collection reads neither bar objects nor tick records.
  const bool by_price = run.Method == TCompareMethod::kPrice;
  std::vector<double> closes, tick_closes;
  if (by_price) {
    closes.assign(main_series.Items().size(), kIntermarketEmpty);
    for (std::int32_t bar = 1; bar <= main.BarCount(); ++bar)
      closes[static_cast<std::size_t>(bar)] = main.Bar(bar)->Fields[kClose];
  }

  TLagPairs pairs;
  TLagInputs inputs;
  for (TSmallTickArray1* instrument : instruments) {
    instrument->ComputeOscillator(run.Period);
    instrument->LagResults.Clear();
    instrument->Candidates.Clear();
    instrument->LagLines.clear();
    // Ticks beyond a bar map made before they were loaded have no bar.
    const std::span<const std::int32_t> bar_map = instrument->BarMap.Items().first(
        static_cast<std::size_t>(std::min(instrument->BarMap.Count(), instrument->Count())));
    if (by_price) {
      tick_closes.resize(instrument->Ticks.size());
      for (std::size_t j = 0; j < tick_closes.size(); ++j)
        tick_closes[j] = instrument->Ticks[j].Close;
      inputs.Build(bar_map, first, last, closes, tick_closes);
    } else {
      inputs.Build(bar_map, first, last, main_series.Items(), instrument->Oscillator.Items());
    }
    pairs.Reserve(inputs.Ticks.size());
    for (std::int32_t lag = -max_lag; lag <= max_lag; ++lag) {
      CorrelateLag(run, lag, inputs, *instrument, pairs);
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
