#include "analysis/patterns/pattern_search.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/body_at_time.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"

namespace pendrel {

namespace {

std::int32_t Round(double x) {
  return static_cast<std::int32_t>(std::nearbyint(x));
}

// The whole tag of a value times 10000, held inside an int32.
std::int32_t Tag10000(double x) {
  return Round(std::clamp(x * 10000, -2e9, 2e9));
}

// The measure of the criterion over clean columns; 1e10 when it has none.
double Measure(TPatternCriterion criterion, std::span<const double> x, std::span<const double> y) {
  if (x.size() < 3) return kMissing;
  switch (criterion) {
    case TPatternCriterion::kCorrelation:
      return ValidColumnPearson(x, y);
    case TPatternCriterion::kVarianceMinMax:
      return ValidColumnCorrelation(4, x, y);
    case TPatternCriterion::kVarianceNormalized:
      return ValidColumnCorrelation(5, x, y);
    case TPatternCriterion::kCoincidence:
      return ValidColumnConcordancePercent(x, y);
  }
  return kMissing;
}

// The local hours of the day of a moment in the exchange's zone.
double LocalHours(const TTime_Set& history, double zone_hours, double moment) {
  const double offset = history.ExchangeZone.OffsetAtUT(moment, zone_hours);
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(moment + offset * DayInCenturies / 24, year, month, day, hours, packed);
  return hours;
}

}  // namespace

std::vector<double> StretchFactors(const std::string& text) {
  const CharSet delims{' ', ';'};
  std::vector<double> factors;
  const int words = WordCount(text, delims);
  for (int i = 1; i <= words; ++i) {
    const double sf = StrToFloatDefault(ExtractWord(i, text, delims), -1);
    if (sf > 0) factors.push_back(sf);
  }
  return factors;
}

std::string PatternDateText(const TTime_Set& history, double moment) {
  std::string text;
  history.FormatTime(1, false, moment, true, text);
  return text;
}

std::int32_t ResultEndBar(const TDoubleAndString& item) {
  return static_cast<std::int32_t>(item.BackColor);
}

std::int32_t ResultForecastTag(const TDoubleAndString& item) {
  return static_cast<std::int32_t>(item.FontColor);
}

std::int32_t ResultStretchTag(const TDoubleAndString& item) {
  return item.Tag;
}

double ResultStretch(const TDoubleAndString& item) {
  return ResultStretchTag(item) / 10000.0;
}

// What one search reads and the buffers it reuses for every candidate.
struct TPatternSearch::TWork {
  const TTime_Set* History = nullptr;
  std::span<const double> S;  // the series, index i for bar i
  std::int32_t Bars = 0;
  std::int32_t L = 0, R = 0, LatestEnd = 0;
  double ZoneHours = 0;
  double SunAtLatest = kMissing;
  double MinutesAtLatest = 0;
  std::int32_t ProgressSpan = 1;
  // The value of bar i; no value outside the history.
  double At(std::int32_t i) const {
    return i >= 1 && i <= Bars ? S[static_cast<std::size_t>(i)] : kMissing;
  }
  // With stretch factor 1 the latest chart's column is fixed: it is read in
  // place when it holds no gap, and so is each candidate's window, whose
  // gaps are counted as it slides.
  bool LatestClean = false;
  // That column's deviations, for "Correlation".
  std::optional<TPearsonAgainst> Latest;
  std::int32_t WindowFirst = -1;
  std::int32_t WindowMissing = 0;
  std::vector<double> X, Y, ForecastX, ForecastY;
  std::vector<TKeyChartCandidate> Accepted;
};

void ThinCandidates(std::vector<TKeyChartCandidate>& candidates, std::int32_t length,
                    const std::function<bool(std::int32_t percent)>& go_on) {
  // After a removal the pairs before it are as they were, so the search for
  // the first close pair starts again one item before it, not at the front.
  const auto n = static_cast<std::int32_t>(candidates.size());
  const std::int32_t half = length / 2;
  const auto at = [](std::vector<std::int32_t>& v, std::int32_t i) -> std::int32_t& {
    return v[static_cast<std::size_t>(i)];
  };
  const auto item = [&candidates](std::int32_t i) -> const TKeyChartCandidate& {
    return candidates[static_cast<std::size_t>(i)];
  };
  std::vector<std::int32_t> next(static_cast<std::size_t>(n)), previous(next.size());
  std::vector<bool> kept(next.size(), true);
  for (std::int32_t i = 0; i < n; ++i) {
    at(next, i) = i + 1 < n ? i + 1 : -1;
    at(previous, i) = i - 1;
  }
  std::int32_t head = n > 0 ? 0 : -1, i = head;
  for (std::int32_t round = 0; round < n; ++round) {
    if (go_on && !go_on(static_cast<std::int32_t>(static_cast<std::int64_t>(round) * 100 / n)))
      break;
    while (i != -1 && at(next, i) != -1 &&
           std::abs(item(i).EndBar - item(at(next, i)).EndBar) > half)
      i = at(next, i);
    if (i == -1 || at(next, i) == -1) break;
    const std::int32_t j = at(next, i);
    const std::int32_t doomed = std::fabs(item(j).Score) < std::fabs(item(i).Score) ? j : i;
    const std::int32_t before = at(previous, doomed), after = at(next, doomed);
    if (before != -1) at(next, before) = after;
    if (after != -1) at(previous, after) = before;
    if (doomed == head) head = after;
    kept[static_cast<std::size_t>(doomed)] = false;
    i = before != -1 ? before : head;
  }
  std::size_t out = 0;
  for (std::size_t k = 0; k < candidates.size(); ++k)
    if (kept[k]) candidates[out++] = candidates[k];
  candidates.resize(out);
}

TPatternSearch::TPatternSearch(TFindDynamic& table) : table_(table) {}

TPatternSearch::~TPatternSearch() = default;

void TPatternSearch::CreateSeries() {
  const std::int32_t bars = table_.History().BarCount();
  Series = std::make_unique<TTempArray>(std::max(bars + 10, table_.BarCount() + 10));
}

double TPatternSearch::MomentOfBar(std::int32_t bar) const {
  const TTime_Set& history = table_.History();
  const std::int32_t n = history.BarCount();
  if (n < 1) return kMissing;
  if (const TSingle_Time_Set* b = history.Bar(bar)) return b->Moment;
  if (bar > n) return history.Bar(n)->Moment + (bar - n) * history.TimeTick;
  return history.Bar(1)->Moment - (1 - bar) * history.TimeTick;
}

std::string TPatternSearch::BarDateText(std::int32_t bar) const {
  return PatternDateText(table_.History(), MomentOfBar(bar));
}

void TPatternSearch::Report(std::int32_t percent) {
  if (Progress) Progress(std::clamp(percent, 0, 100));
}

bool TPatternSearch::PassesFilter(std::int32_t c, const TWork& w) const {
  switch (Settings.Filter) {
    case TPatternFilter::kSimilarPattern:
      return true;
    case TPatternFilter::kSimilarYear: {
      const TTime_Set& h = *w.History;
      const double sun =
          ObjectValueAtTime(0, 0, MomentOfBar(c + w.L), PackedDMSToDecimal(h.DLatitude),
                            PackedDMSToDecimal(h.DLongitude));
      if (IsMissing(sun) || IsMissing(w.SunAtLatest)) return false;
      return std::fabs(ArcDifference(sun, w.SunAtLatest)) <= kPatternSunTolerance;
    }
    case TPatternFilter::kSimilarDay: {
      // The clock is not wrapped: 23:50 and 00:10 lie 1420 minutes apart.
      const double minutes = 60 * LocalHours(*w.History, w.ZoneHours, MomentOfBar(c + w.L - 1));
      return std::fabs(minutes - w.MinutesAtLatest) <= Settings.ToleranceMinutes;
    }
    case TPatternFilter::kZar: {
      const std::int32_t slot = table_.BarOfTime(MomentOfBar(c + w.L));
      const std::vector<float>& model = table_.WeightArrays[kModelCurveArray].Values;
      if (slot < 0 || static_cast<std::size_t>(slot) >= model.size()) return false;
      const double v = model[static_cast<std::size_t>(slot)];
      return v != 0 && !IsMissing(v);
    }
  }
  return true;
}

double TPatternSearch::Score(std::int32_t c, double sf, TWork& w) const {
  const std::int32_t L = w.L, K = w.LatestEnd;
  if (sf == 1) {
    // Gaps of the window c .. c + L - 1, counted from the last window when
    // the candidate moved on by one bar.
    if (w.WindowFirst >= 1 && c == w.WindowFirst + 1) {
      w.WindowMissing -= IsMissing(w.At(c - 1)) ? 1 : 0;
      w.WindowMissing += IsMissing(w.At(c + L - 1)) ? 1 : 0;
    } else {
      w.WindowMissing = 0;
      for (std::int32_t i = c; i < c + L; ++i) w.WindowMissing += IsMissing(w.At(i)) ? 1 : 0;
    }
    w.WindowFirst = c;
    if (w.LatestClean && w.WindowMissing == 0 && w.Latest)
      return (*w.Latest)(w.S.subspan(static_cast<std::size_t>(c), L));
    if (w.LatestClean && w.WindowMissing == 0)
      return Measure(Settings.Criterion, w.S.subspan(static_cast<std::size_t>(c), L),
                     w.S.subspan(static_cast<std::size_t>(K - L + 1), L));
  }
  // The pairs (candidate, latest chart) that hold no gap, in order.
  w.X.clear();
  w.Y.clear();
  const auto pair = [&w](std::int32_t xi, std::int32_t yi) {
    const double x = w.At(xi), y = w.At(yi);
    if (IsMissing(x) || IsMissing(y)) return;
    w.X.push_back(x);
    w.Y.push_back(y);
  };
  if (sf == 1) {
    for (std::int32_t k = 1; k <= L; ++k) pair(c + k - 1, K - L + k);
  } else if (sf < 1) {
    // The past is compressed: L values of it taken at steps of sf.
    for (std::int32_t k = 1; k <= L; ++k) pair(c + Round((k - 1) * sf), K - L + k);
  } else {
    // The past is stretched: L sf values of it against the latest chart's
    // values taken at steps of 1 / sf.
    const std::int32_t n = Round(L * sf);
    for (std::int32_t k = 1; k <= n; ++k) pair(c + k - 1, K - L + Round(k / sf));
  }
  return Measure(Settings.Criterion, w.X, w.Y);
}

double TPatternSearch::ForecastCorrelation(std::int32_t c, TWork& w) const {
  // The pairs of the R bars after each chart where both bars exist and
  // neither value is 0; those that hold a gap are left out of the measure.
  w.ForecastX.clear();
  w.ForecastY.clear();
  std::int32_t taken = 0;
  // Pairs whose bars both exist.
  const std::int32_t last_k = std::min({w.R, w.Bars - (c + w.L - 1), w.Bars - (w.LatestEnd - 1)});
  for (std::int32_t k = 1; k <= last_k; ++k) {
    const double x = w.At(c + w.L + k - 1), y = w.At(w.LatestEnd + k - 1);
    if (x == 0 || y == 0) continue;
    ++taken;
    if (IsMissing(x) || IsMissing(y)) continue;
    w.ForecastX.push_back(x);
    w.ForecastY.push_back(y);
  }
  if (taken < 5) return 0;
  // A continuation without spread has no correlation: it counts as none.
  const double r = ValidColumnPearson(w.ForecastX, w.ForecastY);
  return IsMissing(r) ? 0 : r;
}

void TPatternSearch::SearchFactor(double sf, TWork& w) {
  const std::int32_t L = w.L, K = w.LatestEnd;
  const std::int32_t first = std::max(1, K - Settings.BackLag);
  const std::int32_t last = K - Round(2 * L * sf);
  const std::int32_t step = std::max(1, Settings.Step);
  const double critical = Settings.CriticalCorrelation / 100.0;
  const std::int32_t stretch_tag = Tag10000(sf);
  w.WindowFirst = -1;
  if (sf == 1) {
    w.LatestClean = true;
    for (std::int32_t i = K - L + 1; i <= K; ++i)
      w.LatestClean = w.LatestClean && !IsMissing(w.At(i));
    if (w.LatestClean && Settings.Criterion == TPatternCriterion::kCorrelation)
      w.Latest.emplace(w.S.subspan(static_cast<std::size_t>(K - L + 1), L));
  }
  for (std::int32_t c = first; c <= last; ++c) {
    if (c % step != 0) continue;
    if (!PassesFilter(c, w)) continue;
    const double measure = Score(c, sf, w);
    if (!IsMissing(measure)) {
      double score = measure, point = measure;
      bool accepted = false;
      switch (Settings.Criterion) {
        case TPatternCriterion::kCorrelation:
          accepted = std::fabs(score) > critical;
          point = 100 * score;
          break;
        case TPatternCriterion::kVarianceMinMax:
        case TPatternCriterion::kVarianceNormalized:
          // The smaller the variance, the better: the score is its negative.
          score = point = -measure;
          accepted = std::fabs(score) < critical;
          break;
        case TPatternCriterion::kCoincidence:
          accepted = std::fabs(score) > Settings.CriticalCorrelation;
          break;
      }
      if (accepted)
        w.Accepted.push_back(TKeyChartCandidate{c + Round((L - 1) * sf), score,
                                                Tag10000(ForecastCorrelation(c, w)), stretch_tag});
      SimilarityPoints.Add(MomentOfBar(c + L - 1), point, 0);
    }
    Report(static_cast<std::int32_t>(static_cast<std::int64_t>(c - 1) * 100 / w.ProgressSpan));
    if (BreakFlag) break;
  }
}

void TPatternSearch::FindPatterns(std::int32_t latest_end, TQoraDoubleAndStringList& results) {
  SimilarityPoints.Clear();
  results.Clear();
  // The curve follows the points: none from an earlier search stays drawn.
  SmoothedPoints.Clear();
  LatestEnd = latest_end;
  const std::vector<double> factors = StretchFactors(Settings.StretchText);
  if (factors.empty()) return;
  const std::int32_t L = Settings.Length;
  const double sf_max = *std::max_element(factors.begin(), factors.end());
  if (latest_end < Round(4 * L * sf_max)) return;

  if (ShowProgress) ShowProgress();
  TTime_Set& history = table_.History();
  if (!Series) CreateSeries();
  const bool computed = history.ComputeIndicator(Settings.Target, Series.get()) >= 0;
  BreakFlag = false;
  if (!computed) return;

  TWork w;
  w.History = &history;
  w.Bars = std::min(history.BarCount(), Series->Count());
  w.S = std::span<const double>(
      Series->Values.data(), std::min(Series->Values.size(), static_cast<std::size_t>(w.Bars) + 1));
  w.L = L;
  w.R = Settings.Forecast;
  w.LatestEnd = latest_end;
  w.ZoneHours = table_.SeriesZoneHours();
  w.ProgressSpan = std::max(1, latest_end - 2 * L - 1);
  const std::size_t longest = static_cast<std::size_t>(std::max(1, Round(L * sf_max)));
  w.X.reserve(std::max(longest, static_cast<std::size_t>(L)));
  w.Y.reserve(w.X.capacity());
  w.ForecastX.reserve(static_cast<std::size_t>(std::max(1, w.R)));
  w.ForecastY.reserve(w.ForecastX.capacity());
  if (Settings.Filter == TPatternFilter::kSimilarYear)
    w.SunAtLatest =
        ObjectValueAtTime(0, 0, MomentOfBar(latest_end), PackedDMSToDecimal(history.DLatitude),
                          PackedDMSToDecimal(history.DLongitude));
  if (Settings.Filter == TPatternFilter::kSimilarDay)
    w.MinutesAtLatest = 60 * LocalHours(history, w.ZoneHours, MomentOfBar(latest_end));

  for (double sf : factors) SearchFactor(sf, w);
  ThinCandidates(w.Accepted, L, [this](std::int32_t percent) {
    if (BreakFlag) return false;
    Report(percent);
    return !BreakFlag;
  });
  for (const TKeyChartCandidate& a : w.Accepted)
    results.Add(BarDateText(a.EndBar), a.Score, static_cast<std::uint32_t>(a.EndBar),
                static_cast<std::uint32_t>(a.ForecastTag), a.StretchTag);
  if (!BreakFlag) results.SortByValue(1, SortGauge);
  SmoothSimilarity(SmoothPeriod);
}

void TPatternSearch::SmoothSimilarity(std::int32_t period) {
  SmoothedPoints.Clear();
  if (period <= 0) {
    // No smoothing: the points as they are, read once.
    for (std::int32_t i = 0; i < SimilarityPoints.Count(); ++i) {
      const TDoubleAndDouble& p = SimilarityPoints.Get(i);
      if (p.Y != TQoraDoubleList::EmptyValue) SmoothedPoints.Add(p.X, p.Y, p.Tag);
    }
    return;
  }
  TQoraDoubleList values;
  for (std::int32_t i = 0; i < SimilarityPoints.Count(); ++i) values.Add(SimilarityPoints.Get(i).Y);
  values.Smooth(period, 2);
  for (std::int32_t i = 0; i < SimilarityPoints.Count(); ++i) {
    const double y = values.Get(i);
    if (y == TQoraDoubleList::EmptyValue) continue;
    const TDoubleAndDouble& p = SimilarityPoints.Get(i);
    SmoothedPoints.Add(p.X, y, p.Tag);
  }
}

}  // namespace pendrel
