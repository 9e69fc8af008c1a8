/*
 * Parses the lists typed in the scenario dialogs and expands them into criteria and models, each a
 * copy of a pattern with a few fields replaced. Words that do not parse are dropped silently, so a
 * list may come out empty, and the append functions then add nothing for it. Spectral models are
 * multiplied by their own lists, in full or by random draw. The remaining functions serve the
 * search for a training interval: its lengths, its best row and its cell text.
 */
#include "models/neural/backtest/scenario_lists.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <tuple>

#include "foundation/text/number_text.h"
#include "models/neural/backtest/backtest_texts.h"

namespace pendrel {
namespace {

// The whole word must be a number: "12x", "+5" and values too large for 32 bits are refused. After
// a refusal `value` may still have changed, as "12x" leaves 12 in it.
bool WholeNumber(std::string_view word, std::int32_t& value) {
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc{} && ptr == end;
}

// strtod needs a terminated string, hence the copy. The finite check refuses "inf", "nan" and
// overflowing input such as "1e999".
bool Number(std::string_view word, double& value) {
  const std::string text(word);
  char* end = nullptr;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && end == text.c_str() + text.size() && std::isfinite(value);
}

// The variant decides which field takes the value; any other variant leaves the interval fields as
// they are. Whole-number fields cut the fraction off, so 12.9 bars become 12.
void SetSpectral(TBT_Model_Info& model, std::int32_t variant, double value, double overtones,
                 double min_overtone) {
  if (variant == 1) {
    model.FixedCycles.BasicInterval = 1;
    model.FixedCycles.MemoryCycles = value;
  } else if (variant == 2) {
    model.FixedCycles.BasicInterval = 2;
    model.FixedCycles.LastBars = static_cast<std::int32_t>(value);
  }
  model.FixedCycles.Overtones = static_cast<std::int32_t>(overtones);
  model.FixedCycles.MinOvertoneTicks = static_cast<std::int32_t>(min_overtone);
}

}  // namespace

std::vector<std::string> ListWords(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == ',' || c == ';' || c == '\t') {
      // Separators in a row give no empty words: "5, 10;;20" gives 5, 10 and 20.
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  // The last word has no separator behind it and is added here.
  if (!word.empty()) words.push_back(word);
  return words;
}

// "5 x -3 10" gives 5 and 10; duplicates are kept.
std::vector<std::int32_t> ParseBarCounts(std::string_view text) {
  std::vector<std::int32_t> counts;
  for (const std::string& w : ListWords(text)) {
    std::int32_t v = 0;
    if (WholeNumber(w, v) && v > 0) counts.push_back(v);
  }
  return counts;
}

// "20:5 30 1:4 40:x" gives 20:5, 30:30 and 40:40.
std::vector<TIntervalPair> ParseTrainingIntervals(std::string_view text) {
  std::vector<TIntervalPair> pairs;
  for (const std::string& w : ListWords(text)) {
    const auto colon = w.find(':');
    std::int32_t a = 0;
    // Without a colon the position is npos and the whole word is read as the basic interval.
    if (!WholeNumber(std::string_view(w).substr(0, colon), a) || a <= 1) continue;
    std::int32_t b = a;
    // A refused second part may already have written to b, so b is set back to a.
    if (colon != std::string::npos &&
        (!WholeNumber(std::string_view(w).substr(colon + 1), b) || b < 1))
      b = a;
    pairs.push_back({a, b});
  }
  return pairs;
}

std::vector<double> ParsePositiveNumbers(std::string_view text) {
  std::vector<double> numbers;
  for (const std::string& w : ListWords(text)) {
    double v = 0;
    if (Number(w, v) && v > 0) numbers.push_back(v);
  }
  return numbers;
}

// With the bar counts 1, 5 and 10, kind 0 adds three criteria, while kind 7 adds one, with 1 bar.
void AppendCriteria(std::vector<TBT_Criterion>& criteria, const TBT_Criterion& pattern,
                    const std::vector<std::int32_t>& bar_counts) {
  if (bar_counts.empty()) return;
  const std::int32_t k = pattern.Kind;
  const bool single = k == 1 || k == 3 || k == 5 || k == 7 || k == 8;
  for (std::int32_t bars : bar_counts) {
    TBT_Criterion c = pattern;
    c.BarsAfterLbc = bars;
    criteria.push_back(c);
    if (single) break;
  }
}

void AppendModels(std::vector<TBT_Model_Info>& models, const std::vector<std::string>& names,
                  const TBT_Model_Info& pattern, const std::vector<TIntervalPair>& intervals,
                  const TSpectralChoice& spectral, TUniformRandom& random) {
  // The first pair is used even for regime kind 0, so at least one must exist.
  if (intervals.empty()) return;
  const std::size_t pairs = pattern.RegimeKind == 0 ? 1 : intervals.size();
  for (const std::string& name : names) {
    // One working copy per name; each model added overwrites its intervals and spectral fields
    // before it is stored.
    TBT_Model_Info m = pattern;
    m.Name = name;
    const bool lists = spectral.Shown && BuiltInModel(name) == TBuiltInModel::kSpectral;
    if (!lists) {
      for (std::size_t p = 0; p < pairs; ++p) {
        m.BasicInterval = intervals[p].Basic;
        m.RetrainingInterval = intervals[p].Retraining;
        models.push_back(m);
      }
      continue;
    }
    const auto& values = spectral.Values;
    const auto& overtones = spectral.Overtones;
    const auto& mins = spectral.MinOvertones;
    // With one of the lists empty there is no combination, so this name adds nothing and the next
    // one follows. It also keeps the random pick from a range of 0.
    if (values.empty() || overtones.empty() || mins.empty()) continue;
    const auto add = [&](std::size_t p, double v, double o, double mo) {
      m.BasicInterval = intervals[p].Basic;
      m.RetrainingInterval = intervals[p].Retraining;
      SetSpectral(m, spectral.Variant, v, o, mo);
      models.push_back(m);
    };
    // The full product, with the minimum overtone changing fastest: 2 pairs, 3 values, 2 overtone
    // counts and 1 minimum give 12 models.
    if (!spectral.Random) {
      for (std::size_t p = 0; p < pairs; ++p)
        for (double v : values)
          for (double o : overtones)
            for (double mo : mins) add(p, v, o, mo);
      continue;
    }
    using Combination = std::tuple<std::size_t, std::size_t, std::size_t, std::size_t>;
    // Combinations are remembered by index and per name, so equal numbers typed twice count as
    // different, and two names may draw the same combination.
    std::set<Combination> seen;
    const auto pick = [&](std::size_t n) {
      return static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(n)));
    };
    for (std::int32_t r = 0; r < spectral.RandomCount; ++r) {
      Combination c;
      // One draw and up to kCombinationRedraws more; after that a repeat is accepted. The loop
      // therefore ends even when RandomCount exceeds the number of combinations, and the count of
      // models is still reached.
      for (int draw = 0;; ++draw) {
        // The braces fix the order of the four picks from left to right; another order would give
        // other models from the same random sequence.
        c = {pick(pairs), pick(values.size()), pick(overtones.size()), pick(mins.size())};
        if (!seen.contains(c) || draw >= kCombinationRedraws) break;
      }
      seen.insert(c);
      add(std::get<0>(c), values[std::get<1>(c)], overtones[std::get<2>(c)], mins[std::get<3>(c)]);
    }
  }
}

// For l = 101, shortest = 10 and m = 3 the ends are s = 10 and g = 100, and k = 0, 1, 2 gives 10,
// 32 and 100.
std::int32_t TrainingIntervalLength(std::int32_t k, std::int32_t m, std::int32_t l,
                                    std::int32_t shortest) {
  const std::int32_t first = std::max(1, l - shortest);
  const std::int32_t s = l - first;
  const std::int32_t g = l - 1;
  // Equal ends need no series, and the other two tests keep the logarithm and the division by m -
  // 1 defined. For l = 6 and shortest = 10 both ends are 5.
  if (s == g || s <= 0 || m <= 1) return s;
  const double x = static_cast<double>(k) / (m - 1);
  return static_cast<std::int32_t>(std::nearbyint(s * std::exp(x * std::log(double(g) / s))));
}

// The flags, not a starting value, mark the first entry, so rows with only negative values can win
// too. Rows with the maxima 0.5, 0.5 and 0.2 give row 1.
std::int32_t BestTrainingIntervalRow(const std::vector<std::vector<double>>& rows) {
  std::int32_t best = -1;
  double best_value = 0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    bool any = false;
    double largest = 0;
    for (double v : rows[r]) {
      if (v == 1e10) continue;
      if (!any || v > largest) largest = v;
      any = true;
    }
    if (any && (best < 0 || largest >= best_value)) {
      best = static_cast<std::int32_t>(r);
      best_value = largest;
    }
  }
  return best;
}

// The width of 7 leaves room for a sign, so 0.1234 and -0.1234 take the same number of characters.
std::string CorrelationCellText(double value) {
  return value == 1e10 ? std::string("****") : StrFormat("%7.4f", value);
}

}  // namespace pendrel
