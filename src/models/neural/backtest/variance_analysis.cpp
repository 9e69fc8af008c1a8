/*
 * Recounts a back-testing record for a chosen model and part of its steps, and lists the
 * combinations whose win percentage lies in a range. RecountVariance puts the choice into a
 * filter, recounts the record's statistics in place, reads them into entries and then recounts
 * without a filter, so the filtered numbers exist in the record only during the call.
 * FillHourHistogram works apart from this: it reads the step outcomes directly and leaves the
 * record unchanged.
 */
#include "models/neural/backtest/variance_analysis.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "models/neural/backtest/backtest_statistics.h"
#include "models/neural/backtest/backtest_texts.h"
#include "models/neural/backtest/result_grids.h"

namespace pendrel {

void ReadExcludedHours(std::string_view lines, TQoraDoubleAndDoubleList& hours) {
  std::string text(lines);
  std::replace(text.begin(), text.end(), ':', '.');
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string a, b;
    double from = 0, to = 0;
    // The default line "0:00  5:00" adds the pair 0 and 5. A line with one word, or with a word
    // that is no number, is skipped without ending the loop.
    if (words >> a >> b && TryStrToFloatAnySep(a, from, 0) && TryStrToFloatAnySep(b, to, 0))
      hours.Add(from, to, 0);
  }
}

std::int32_t RecountVariance(TBack_Testing_Info& info, const TVarianceChoice& choice,
                             TQoraDoubleList& balance, std::vector<TVarianceEntry>& entries) {
  const double lo = std::min(choice.Min, choice.Max), hi = std::max(choice.Min, choice.Max);
  TBack_Testing_Info_Filter filter;
  filter.Model = static_cast<std::uint8_t>(choice.Model);
  filter.Criteria = choice.Criteria;
  filter.UseNN = choice.NN ? 1 : 0;
  filter.UseLinear = choice.Linear ? 1 : 0;
  filter.SampleMode = choice.SampleMode;
  filter.SampleSize = choice.SampleSize;
  filter.FirstStep = choice.FirstStep;
  filter.LastStep = choice.LastStep;
  if (choice.SampleMode == 3) ReadExcludedHours(choice.TimeLines, filter.ExcludedHours);
  std::int32_t effective = 0;
  // This overwrites the statistics inside info; the Stat calls below depend on these filtered
  // counts.
  RecountBackTestingStat(info, &filter, effective, &balance);
  if (choice.Smooth != 0) balance.Smooth(choice.Smooth, 3);

  // The old entries are cleared only inside this branch, so a model number out of range also
  // leaves them as they were.
  if (info.HasResults() && choice.Model >= 0 && choice.Model < info.ModelCount()) {
    entries.clear();
    for (std::int32_t o = 0; o < info.OutputCount(); ++o)
      for (std::int32_t c = 0; c < info.CriterionCount() && c < 256; ++c) {
        // The limit of 256 in the loop above matches the bitset's size; test throws for a larger
        // position.
        if (!choice.Criteria.test(static_cast<std::size_t>(c))) continue;
        for (std::int32_t k = 0; k < 2; ++k) {
          if (!(k == 0 ? choice.NN : choice.Linear)) continue;
          if (!info.InResults(choice.Model, o, k, 0, c)) continue;
          const TBTStat& st = info.Stat(choice.Model, o, k, c);
          // A combination without counted outcomes has no percentage, and skipping it also avoids
          // dividing by zero.
          if (st.P + st.M <= 0) continue;
          // P = 30 and M = 10 give 75, which the default range 32 to 68 leaves out.
          const double p = 100.0 * st.P / (st.P + st.M);
          if (p < lo || p > hi) continue;
          const std::string text =
              std::string(k == 0 ? "NN: " : "LIN: ") +
              CriterionDescription(info.Criteria[static_cast<std::size_t>(c)], 0) + "  " +
              info.Outputs[static_cast<std::size_t>(o)]->ShortName;
          entries.push_back({p, WithoutControls(text, 31)});
        }
      }
    // The stable sort keeps equal percentages in loop order: by output, then criterion, with NN
    // before LIN.
    std::stable_sort(
        entries.begin(), entries.end(),
        [](const TVarianceEntry& a, const TVarianceEntry& b) { return a.Percent > b.Percent; });
  }
  std::int32_t unfiltered = 0;
  // Must stay after the loop above, because it replaces the filtered counts that the entries are
  // computed from.
  RecountBackTestingStat(info, nullptr, unfiltered, nullptr);
  return effective;
}

std::string VarianceLine(const TVarianceEntry& entry) {
  return StrFormat("%5.2f", entry.Percent) + "%  " + entry.Text;
}

void FillHourHistogram(const TBack_Testing_Info& info, std::int32_t model, std::int32_t output,
                       std::int32_t k, std::int32_t criterion, TQoraDoubleList& hours) {
  hours.Clear();
  // The bins must exist before Put and Get use them, and a record without results still yields 25
  // zeros.
  for (int h = 0; h < 25; ++h) hours.Add(0);
  if (!info.HasResults()) return;
  for (std::int32_t s = 0; s <= info.Increments; ++s) {
    if (!info.InResults(model, output, k, s, criterion)) continue;
    const double v = info.Outcome(model, output, k, s, criterion).Value;
    const auto at = static_cast<std::size_t>(s);
    // A zero outcome counts for neither side, and a step without a stored moment cannot be placed
    // in an hour.
    if (IsMissing(v) || v == 0 || at >= info.StepMoments.size()) continue;
    const double moment = info.StepMoments[at];
    if (IsMissing(moment)) continue;
    int year = 0, month = 0, day = 0;
    double h = 0, packed = 0;
    CenturiesToDate(moment, year, month, day, h, packed);
    // A clock hour of 13.75 falls into bin 13; the clamp keeps the index inside the 25 bins.
    const auto bin = static_cast<std::int32_t>(std::clamp(std::floor(ClockHours(h)), 0.0, 24.0));
    // Each bin holds a difference, not a total: three outcomes above 0 and one below leave 2.
    hours.Put(bin, hours.Get(bin) + (v > 0 ? 1 : -1));
  }
}

}  // namespace pendrel
