/*
 * Back-tests combinations of spectrum and forecast parameters by projecting from borders in the
 * past and comparing the result with the closes that followed. Prepare splits the scenario's texts
 * into lists and creates one record per combination; Run places the borders, drives one
 * TTurboSpectrum engine through spectrum, cycles, fit and projection, and books the scores through
 * Record and Score. Record's index arithmetic depends on the nesting order in Prepare, so records
 * must not be sorted until the run is over. The free functions estimate the work beforehand, and
 * afterwards sort, filter, group and store the records.
 */
#include "models/spectrum/turbo_cycles/turbo_back_test.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "foundation/files/multi_file.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/number_text.h"
#include "models/spectrum/turbo_spectrum.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {

// The engine's least fitness of a selected cycle in a back test, per cent;
// the window's "Critical F" does not enter here.
constexpr double kBackTestCriticalFitness = 3.0;

// Runs of delimiters give no empty words: "a,, b" split at blanks and commas yields a and b.
// Duplicates are kept, so a repeated word becomes a repeated combination.
std::vector<std::string> WordsAt(const std::string& text, const std::string& delimiters) {
  std::vector<std::string> words;
  std::string word;
  for (char ch : text) {
    if (delimiters.find(ch) != std::string::npos) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += ch;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::optional<std::int32_t> IntegerOf(const std::string& word) {
  std::int32_t v = 0;
  if (!StrToIntCheck(word, v)) return std::nullopt;
  return v;
}

std::string Upper(std::string text) {
  for (char& ch : text)
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  return text;
}

// The horizon of the criteria: the largest of `least` and every number.
std::int32_t CriteriaHorizon(const std::vector<std::string>& criteria, std::int32_t least,
                             std::int32_t without_number) {
  // For the criteria C5 and CD20 with least 10 the horizon is 20; for C5 alone it stays 10. A word
  // whose number cannot be read counts as without_number.
  std::int32_t h = least;
  for (const std::string& word : criteria)
    h = std::max(h, WordNumber(word).value_or(without_number));
  return h;
}

// The non-empty lines of a file's bytes.
std::vector<std::string> TextLines(const std::string& bytes) {
  std::vector<std::string> lines = SplitLines(bytes);
  std::erase(lines, std::string());
  return lines;
}

}  // namespace

// ---- words

std::vector<std::string> ScenarioWords(const std::string& text) {
  return WordsAt(text, " ,");
}

// Commas separate words here, so they cannot serve as decimal separators: "1,5" gives 1 and 5.
// Words that are not numbers are dropped.
std::vector<double> FloatWords(const std::string& text) {
  std::vector<double> values;
  for (const std::string& word : ScenarioWords(text)) {
    double v = kMissing;
    if (TryStrToFloatAnySep(word, v, kMissing)) values.push_back(v);
  }
  return values;
}

std::vector<std::int32_t> IntegerWords(const std::string& text) {
  std::vector<std::int32_t> values;
  for (const std::string& word : ScenarioWords(text))
    if (const auto v = IntegerOf(word)) values.push_back(*v);
  return values;
}

// Removes capitals A to Z wherever they stand and reads the rest: CD20 gives 20. Lower-case
// letters stay in and reach the integer check.
std::optional<std::int32_t> WordNumber(const std::string& word) {
  std::string digits;
  for (char ch : word)
    if (ch < 'A' || ch > 'Z') digits += ch;
  return IntegerOf(digits);
}

// T10/20 gives 10 for the spectrum series and 20 for the forecast series; without a slash the one
// number serves both. An unreadable half makes the whole target invalid, and Run then skips it.
std::optional<std::pair<std::int32_t, std::int32_t>> TargetPeriods(const std::string& word) {
  const std::size_t slash = word.find('/');
  const auto past = WordNumber(word.substr(0, slash));
  if (!past) return std::nullopt;
  if (slash == std::string::npos) return std::make_pair(*past, *past);
  const auto future = WordNumber(word.substr(slash + 1));
  if (!future) return std::nullopt;
  return std::make_pair(*past, *future);
}

// ---- the estimate

TTurboEstimate EstimateTurboScenario(const TTurboScenario& s, std::int32_t bar_count) {
  TTurboEstimate e;
  const std::int64_t samples =
      s.Kind == TBorderKind::kOneByOne ? std::int64_t{s.Testing} + s.Validate : s.SampleSize;
  // The criteria are no factor, since they score the same projection line. Two targets and three
  // cycle counts with one value elsewhere give 6 models, and with 100 samples 600 lines. An empty
  // list makes the product 0.
  e.Models = static_cast<std::int64_t>(IntegerWords(s.MaxPeriods).size()) *
             static_cast<std::int64_t>(ScenarioWords(s.Targets).size()) *
             static_cast<std::int64_t>(FloatWords(s.SpectrumMemories).size()) *
             static_cast<std::int64_t>(FloatWords(s.SpectrumWeights).size()) *
             static_cast<std::int64_t>(FloatWords(s.ForecastMemories).size()) *
             static_cast<std::int64_t>(FloatWords(s.ForecastWeights).size()) *
             static_cast<std::int64_t>(IntegerWords(s.CycleCounts).size()) *
             static_cast<std::int64_t>(IntegerWords(s.Overtones).size());
  e.Lines = e.Models * samples;
  e.ModelsText = std::to_string(e.Models) + " model " + std::to_string(e.Lines) + " proj. lines";
  if (bar_count < 0) return e;
  const std::int32_t horizon = CriteriaHorizon(ScenarioWords(s.Criteria), 1, 1);
  e.Available = bar_count - s.Validate - s.Testing - horizon;
  std::int32_t memory = 0;
  for (const std::string& word : WordsAt(s.SpectrumMemories, " "))
    memory = std::max(memory, IntegerOf(word).value_or(1));
  std::int32_t longest = 100;
  for (std::int32_t m : IntegerWords(s.MaxPeriods)) longest = std::max(longest, m);
  // Memory is counted in periods: 5 with a longest period of 200 needs 1000 bars. The longest is
  // taken as at least 100.
  e.Needed = memory > 0 ? memory * longest : 0;
  e.Short = e.Available < e.Needed || e.Available < 100;
  e.BarsText =
      std::to_string(e.Available) + " training bars, needs " + std::to_string(e.Needed) + " bars";
  return e;
}

// ---- borders

TBorderZones TurboBorderZones(std::int32_t bc, std::int32_t testing, std::int32_t validate,
                              std::int32_t horizon) {
  // The sums are made in 64 bits, then held to 10 or more; std::max(bc, 10) keeps the bounds in
  // order for a history shorter than 10 bars.
  const auto clamp = [bc](std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, 10, std::max(bc, 10)));
  };
  TBorderZones z;
  z.Horizon = horizon;
  // With bc 1000, testing 200, validate 100 and horizon 20 the zones are A 679, B 879 and C 979.
  // Borders up to B count as testing and later ones as validation, and a projection from C still
  // has its 20 following bars to be compared with.
  z.A = clamp(std::int64_t{bc} - testing - validate - horizon - 1);
  z.B = clamp(std::int64_t{bc} - validate - horizon - 1);
  z.C = clamp(std::int64_t{bc} - horizon - 1);
  return z;
}

std::vector<std::int32_t> PlaceTurboBorders(TBorderKind kind, std::int32_t samples,
                                            const TBorderZones& z, TUniformRandom& random) {
  std::vector<std::int32_t> borders;
  const std::int32_t span = z.C - z.A;
  switch (kind) {
    case TBorderKind::kSubsequent:
      // Spreads the samples evenly with both ends included: 5 over 679 to 979 give 679, 754, 829,
      // 904 and 979. A single sample is handled apart because samples - 1 would divide by zero.
      for (std::int32_t s = 1; s <= samples; ++s)
        borders.push_back(samples == 1
                              ? z.A
                              : z.A + static_cast<std::int32_t>(std::nearbyint(
                                          static_cast<double>(s - 1) * span / (samples - 1))));
      break;
    case TBorderKind::kRandom: {
      // More samples than borders would never find an unused one: every
      // border is used once and the placing stops.
      const std::int32_t count = std::min(samples, span + 1);
      std::vector<bool> used(static_cast<std::size_t>(span) + 1, false);
      while (static_cast<std::int32_t>(borders.size()) < count) {
        const auto k = static_cast<std::int32_t>(std::nearbyint(random.Value() * span));
        // A border already used is drawn again; the list keeps the order of drawing, not of time.
        if (used[static_cast<std::size_t>(k)]) continue;
        used[static_cast<std::size_t>(k)] = true;
        borders.push_back(z.A + k);
      }
      break;
    }
    case TBorderKind::kOneByOne:
      // Takes A to C - 2 and ignores samples: zones from 679 to 979 give 299 borders, the last
      // 977. Run computes its count as C - A - 1 to match.
      for (std::int32_t s = 1; s <= span - 1; ++s) borders.push_back(z.A + s - 1);
      break;
  }
  return borders;
}

// ---- scoring

std::optional<double> ScoreTurboProjection(const TTime_Set& history, std::int32_t first,
                                           std::int32_t horizon, bool direction,
                                           const TQoraDoubleList& projection,
                                           std::vector<double>& closes,
                                           std::vector<double>& estimates) {
  closes.clear();
  estimates.clear();
  // Bar first is included and matches projection entry 0, so a horizon of 10 offers up to 11
  // pairs. The walk stops at the end of the projection or of the history.
  for (std::int32_t j = first; j <= first + horizon; ++j) {
    const std::int32_t k = j - first;
    if (k >= projection.Count() || j < 1 || j > history.BarCount()) break;
    const double y = projection.Get(k);
    const double x = history.Bar(j)->Fields[kClose];
    // A gap in either series drops the pair, which keeps both columns equally long and aligned.
    if (IsMissing(y) || IsMissing(x)) continue;
    closes.push_back(x);
    estimates.push_back(y);
  }
  const double v = ValidColumnCorrelation(direction ? 10 : 0, closes, estimates);
  if (IsMissing(v)) return std::nullopt;
  return v;
}

// ---- the run

TTurboBackTest::TTurboBackTest(const TTime_Set& history, const TTurboScenario& scenario)
    : history_(history), scenario_(scenario) {
  scenario_.Intervals = std::clamp(scenario_.Intervals, 1, TBT_Info::kBuckets);
}

// Rebuilds the lists and records from the scenario, dropping earlier results. False means some
// list came out empty, and then no records exist.
bool TTurboBackTest::Prepare() {
  TargetWords = ScenarioWords(scenario_.Targets);
  CriterionWords = ScenarioWords(scenario_.Criteria);
  SpectrumMemories = FloatWords(scenario_.SpectrumMemories);
  SpectrumWeights = FloatWords(scenario_.SpectrumWeights);
  ForecastMemories = FloatWords(scenario_.ForecastMemories);
  ForecastWeights = FloatWords(scenario_.ForecastWeights);
  CycleCounts = IntegerWords(scenario_.CycleCounts);
  OvertoneCounts = IntegerWords(scenario_.Overtones);
  MaxPeriods = IntegerWords(scenario_.MaxPeriods);
  Records.clear();
  Borders.clear();
  if (TargetWords.empty() || CriterionWords.empty() || SpectrumMemories.empty() ||
      SpectrumWeights.empty() || ForecastMemories.empty() || ForecastWeights.empty() ||
      CycleCounts.empty() || OvertoneCounts.empty() || MaxPeriods.empty())
    return false;
  std::int32_t tag = 0;
  for (std::int32_t m : MaxPeriods)
    for (const std::string& target : TargetWords)
      for (double a : SpectrumMemories)
        for (double b : SpectrumWeights)
          for (double c : ForecastMemories)
            for (double d : ForecastWeights)
              for (std::int32_t x : CycleCounts)
                for (std::int32_t o : OvertoneCounts)
                  for (const std::string& criterion : CriterionWords) {
                    // The tag equals the record's place in Records at this moment, the same place
                    // that Record computes from the nine loop indices.
                    auto record = std::make_unique<TBT_Info>(tag++);
                    // Initialises by position: o comes before x here, although the loops nest x
                    // outside o. Both texts are cut to kMaxTargetLength.
                    record->Params = {a,
                                      b,
                                      c,
                                      d,
                                      o,
                                      x,
                                      m,
                                      criterion.substr(0, TBT_Info::kMaxTargetLength),
                                      target.substr(0, TBT_Info::kMaxTargetLength)};
                    Records.push_back(std::move(record));
                  }
  return true;
}

TBT_Info& TTurboBackTest::Record(std::size_t max, std::size_t target, std::size_t a, std::size_t b,
                                 std::size_t c, std::size_t d, std::size_t x, std::size_t o,
                                 std::size_t k) {
  // A mixed-radix number with the criterion as the fastest digit, in step with the loops of
  // Prepare. With 3 overtone counts, 2 criteria and one value elsewhere, o = 2 and k = 1 give 2 *
  // 2 + 1 = 5. Changing the nesting in one place alone would book scores to the wrong records.
  std::size_t i = max;
  i = i * TargetWords.size() + target;
  i = i * SpectrumMemories.size() + a;
  i = i * SpectrumWeights.size() + b;
  i = i * ForecastMemories.size() + c;
  i = i * ForecastWeights.size() + d;
  i = i * CycleCounts.size() + x;
  i = i * OvertoneCounts.size() + o;
  i = i * CriterionWords.size() + k;
  return *Records[i];
}

// The sign of v alone decides hit or miss at border p, and exactly 0 counts as neither.
void TTurboBackTest::Score(TBT_Info& r, double v, std::int32_t p) const {
  const bool testing = p <= Zones.B;
  const bool right = v > 0;
  const bool wrong = v < 0;
  if (testing) {
    r.TestHits += right;
    r.TestMisses += wrong;
    if (scenario_.Storage) r.TestResults.Add(p, static_cast<float>(v));
  } else {
    r.ValidHits += right;
    r.ValidMisses += wrong;
    if (scenario_.Storage) r.ValidResults.Add(p, static_cast<float>(v));
  }
  const std::int64_t n = scenario_.Intervals;
  // Cuts A to C into n equal stretches. For n 10, A 679 and C 979, border 829 gives 10 * 150 / 301
  // = 4 and border 979 gives 9; the + 1 in the divisor keeps C itself out of bucket n.
  const auto k = static_cast<std::size_t>(std::clamp<std::int64_t>(
      n * (p - Zones.A) / (std::int64_t{Zones.C} - Zones.A + 1), 0, TBT_Info::kBuckets - 1));
  r.BucketHits[k] += right;
  r.BucketMisses[k] += wrong;
  const std::int32_t counted = r.BucketHits[k] + r.BucketMisses[k];
  r.BucketPercent[k] = counted == 0 ? 0.0 : 100.0 * r.BucketHits[k] / counted;
  r.Recalculate();
}

bool TTurboBackTest::Run(TUniformRandom& random, const TTurboProgressFn& progress,
                         const TTurboAutosaveFn& autosave) {
  // Records left from an earlier Prepare are used as they are, so counts add up over repeated
  // runs. True here means not stopped: a scenario with an empty list ends at once.
  if (Records.empty() && !Prepare()) return true;
  const std::int32_t bc = history_.BarCount();
  TTurboSpectrum engine(&history_.TimeAxis, bc);
  TTempArray spectrum_series(bc + 1);
  TTempArray forecast_series(bc + 1);
  // The projection reaches at least 10 bars even for shorter criteria, and a criterion without a
  // number adds nothing to it.
  const std::int32_t h = CriteriaHorizon(CriterionWords, 10, 0);
  Zones = TurboBorderZones(bc, scenario_.Testing, scenario_.Validate, h);
  const std::int32_t samples =
      scenario_.Kind == TBorderKind::kOneByOne ? Zones.C - Zones.A - 1 : scenario_.SampleSize;
  TTurboProgress state;
  state.Total = static_cast<std::int64_t>(TargetWords.size()) * std::max(samples, 0);
  // One fit with the largest count serves the smaller ones too, as the projection takes its own
  // overtone count.
  const std::int32_t max_overtones =
      *std::max_element(OvertoneCounts.begin(), OvertoneCounts.end());
  // The criteria's numbers and kinds, read once.
  std::vector<std::optional<std::int32_t>> horizons;
  std::vector<bool> by_direction;
  for (const std::string& word : CriterionWords) {
    // An unreadable number leaves an empty entry, which keeps both vectors aligned with
    // CriterionWords; such a criterion is skipped at scoring.
    horizons.push_back(WordNumber(word));
    by_direction.push_back(word.find("CD") != std::string::npos);
  }
  const TTurboSettings& settings = TurboSettings();
  std::vector<std::string> lines;
  TQoraDoubleList periods;
  TQoraDoubleList projection;
  std::vector<double> closes;
  std::vector<double> estimates;
  const std::int64_t autosave_every = 1000 * std::int64_t{std::max(scenario_.AutosaveEvery, 1)};
  // The history is only read: the indicator computation writes into the
  // arrays it is given.
  auto& history = const_cast<TTime_Set&>(history_);
  for (std::size_t t = 0; t < TargetWords.size(); ++t) {
    // Added before the target is checked, so Borders stays parallel to TargetWords even when a
    // target is skipped.
    Borders.emplace_back();
    const auto target = TargetPeriods(TargetWords[t]);
    if (!target) continue;
    history.ComputeIndicator(TurboOscillatorIndex(target->first), &spectrum_series);
    history.ComputeIndicator(TurboOscillatorIndex(target->second), &forecast_series);
    // Placed once per target, so the parameter combinations of a target are compared over the same
    // borders.
    Borders.back() = PlaceTurboBorders(scenario_.Kind, samples, Zones, random);
    std::int32_t s = 0;
    for (std::int32_t p : Borders.back()) {
      ++s;
      ++state.Borders;
      state.BorderMoment = p < history_.TimeAxis.Count() ? history_.TimeAxis.Get(p) : kMissing;
      // s restarts with each target, so the saves count borders within a target: AutosaveEvery 2
      // saves on reaching border 2000, 4000 and so on.
      if (autosave && s > 10 && s % autosave_every == 0) autosave();
      // Work shared by more combinations sits further out: one spectrum per m, a and b, one cycle
      // list per x, one fit per c and d, one projection per o, which the criteria then score. The
      // engine carries its results from one call to the next, so the calls must keep this order.
      for (std::size_t m = 0; m < MaxPeriods.size(); ++m)
        for (std::size_t a = 0; a < SpectrumMemories.size(); ++a)
          for (std::size_t b = 0; b < SpectrumWeights.size(); ++b) {
            // The engine orders its arguments (border, series, memory,
            // weight, shortest, longest, steps).
            engine.ComputeSpectrum(p, spectrum_series, SpectrumMemories[a], SpectrumWeights[b],
                                   settings.TurboSpectrumMinPeriod, MaxPeriods[m],
                                   settings.TurboGridSteps);
            for (std::size_t x = 0; x < CycleCounts.size(); ++x) {
              engine.ListCycles(CycleCounts[x], lines, true, kBackTestCriticalFitness);
              TTurboSpectrum::ParseCycleLines(lines, periods);
              // A negative spectrum memory lifts the limit below, and the records of combinations
              // passed over stay in place without counts.
              for (std::size_t c = 0; c < ForecastMemories.size(); ++c) {
                // A forecast memory longer than the spectrum's is not tried.
                if (ForecastMemories[c] > SpectrumMemories[a] && SpectrumMemories[a] >= 0) continue;
                for (std::size_t d = 0; d < ForecastWeights.size(); ++d) {
                  // The fit only (no curves), with the most overtones; the
                  // engine takes the weight before the harmonics and memory.
                  engine.FitHarmonics(p, lines, false, 0, nullptr, nullptr, forecast_series,
                                      ForecastWeights[d], max_overtones, ForecastMemories[c]);
                  for (std::size_t o = 0; o < OvertoneCounts.size(); ++o) {
                    // Reaches past the border far enough for the longest criterion; scoring takes
                    // entry 0 as bar p.
                    engine.BuildProjectionOfPeriods(periods.Items(), OvertoneCounts[o], false,
                                                    p + h + 1, p, nullptr, &projection);
                    if (progress && !progress(state)) return false;
                    ++state.Lines;
                    for (std::size_t k = 0; k < CriterionWords.size(); ++k) {
                      if (!horizons[k]) continue;
                      const auto v =
                          ScoreTurboProjection(history_, p, *horizons[k], by_direction[k],
                                               projection, closes, estimates);
                      if (v) Score(Record(m, t, a, b, c, d, x, o, k), *v, p);
                    }
                  }
                }
              }
            }
          }
    }
  }
  return true;
}

// ---- after the run

void SortTurboRecords(std::vector<std::unique_ptr<TBT_Info>>& records, TTurboSortKey key,
                      const std::function<void(std::int32_t pass)>& after_pass) {
  // True when b should move ahead of a, which sorts downwards. For kTesting a percentage of 0 on
  // either side blocks the exchange, so this is not the strict weak ordering that std::sort
  // requires.
  const auto lower = [key](const TBT_Info& a, const TBT_Info& b) {
    switch (key) {
      case TTurboSortKey::kTesting:
        return a.TestPercent != 0 && b.TestPercent != 0 && a.TestPercent < b.TestPercent;
      case TTurboSortKey::kTestingValidate:
        return a.Score < b.Score;
      case TTurboSortKey::kIntervals:
        return a.BucketScore < b.BucketScore;
    }
    return false;
  };
  const auto count = static_cast<std::int32_t>(records.size());
  const std::int32_t passes = count / 2 + 2;
  for (std::int32_t pass = 1; pass <= passes; ++pass) {
    bool swapped = false;
    for (std::size_t i = 0; i + 1 < records.size(); ++i)
      if (lower(*records[i], *records[i + 1])) {
        std::swap(records[i], records[i + 1]);
        swapped = true;
      }
    if (after_pass) after_pass(pass);
    if (!swapped) break;
  }
}

bool TurboRecordShown(const TBT_Info& r, const std::string& key_word, double critical_effect) {
  // Case matters in the key word. With a critical effect of 55, a record with 60 in testing and 50
  // in validation is hidden; 0 turns the threshold off.
  if (!key_word.empty() && r.ResultText().find(key_word) == std::string::npos) return false;
  return critical_effect == 0 ||
         (critical_effect <= r.TestPercent && critical_effect <= r.ValidPercent);
}

std::vector<std::string> TurboParameterStatistics(
    const std::vector<std::unique_ptr<TBT_Info>>& records, double critical_effect,
    const std::string& horizon) {
  std::vector<std::string> lines;
  const std::string wanted = Upper(horizon);
  for (std::int32_t param = 0; param < TBT_Info::ParamCount(); ++param) {
    // The ordered map lists the values upwards. A group comes into being together with its first
    // record, so the average never divides by zero.
    std::map<double, std::pair<std::int32_t, double>> groups;  // value: N, sum of effects
    for (const auto& r : records) {
      if (!wanted.empty() && Upper(r->Params.Forecast) != wanted) continue;
      const double effect = r->OverallPercent();
      if (effect < critical_effect) continue;
      auto& group = groups[r->ParamValue(param)];
      ++group.first;
      group.second += effect;
    }
    lines.push_back(TBT_Info::ParamName(param));
    for (const auto& [value, group] : groups)
      lines.push_back("Value=" + FloatToAdaptive(false, value) +
                      "  Av. Effect=" + FloatToAdaptive(false, group.second / group.first) +
                      "  N=" + std::to_string(group.first));
    lines.emplace_back();
  }
  return lines;
}

bool SaveTurboResults(const std::string& file,
                      const std::vector<std::unique_ptr<TBT_Info>>& records) {
  std::string text;
  for (const auto& r : records) {
    // Changes the records themselves, although the vector is const, so that the text is made from
    // recalculated figures.
    r->Recalculate();
    text += r->ToText() + "\r\n";
  }
  return platform::WriteFileAtomic(file, text);
}

std::vector<std::unique_ptr<TBT_Info>> LoadTurboResults(const std::string& file) {
  std::vector<std::unique_ptr<TBT_Info>> records;
  std::string bytes;
  if (!platform::ReadFileBytes(file, bytes)) return records;
  std::int32_t tag = 0;
  for (const std::string& line : TextLines(bytes))
    if (auto r = TBT_Info::CreateFromText(tag, line)) {
      records.push_back(std::move(r));
      // Advances on accepted lines alone, so the tags run from 0 without gaps.
      ++tag;
    }
  return records;
}

std::vector<TTurboLibraryEntry> ReadTurboLibrary(const std::string& file) {
  std::vector<TTurboLibraryEntry> entries;
  std::string bytes;
  if (!platform::ReadFileBytes(file, bytes)) return entries;
  for (const std::string& line : TextLines(bytes)) {
    TTurboLibraryEntry e;
    std::string* fields[3] = {&e.Instrument, &e.Bar, &e.Horizon};
    std::size_t start = 0;
    bool whole = true;
    for (std::string* field : fields) {
      // The first three bars split off the fields; what follows the third is the record text, with
      // further bars kept. A line with fewer than three is skipped.
      const std::size_t bar = line.find('|', start);
      if (bar == std::string::npos) {
        whole = false;
        break;
      }
      *field = line.substr(start, bar - start);
      start = bar + 1;
    }
    if (!whole) continue;
    e.Record = line.substr(start);
    entries.push_back(e);
  }
  return entries;
}

bool AppendTurboLibrary(const std::string& file, const TTurboLibraryEntry& e) {
  std::string bytes;
  const std::string existing = platform::FindFileIgnoringCase(file);
  // A file that exists but cannot be read ends the append, since going on would replace its
  // entries with the new one alone.
  if (!existing.empty() && !platform::ReadFileBytes(existing, bytes)) return false;
  // Ends an unterminated last line, which would otherwise run into the new entry.
  if (!bytes.empty() && bytes.back() != '\n') bytes += "\r\n";
  bytes += e.Instrument + "|" + e.Bar + "|" + e.Horizon + "|" + e.Record + "\r\n";
  // Writes to the name as found, so no second file differing in case appears.
  return platform::WriteFileAtomic(existing.empty() ? file : existing, bytes);
}

}  // namespace pendrel
