#pragma once
// The price pattern search of the "Price Patterns Finder": the most recent L
// bars up to a reference bar (the latest chart) are compared with every
// earlier stretch of the target series, compressed or stretched in time by
// each stretch factor, by one of four similarity measures; the stretches
// that pass the threshold become the key charts, near-duplicates among them
// are thinned out and the rest ranked. Each key chart also carries how well
// the series after it agreed with the series after the latest chart, which
// with the reference bar at the learning border is a direct check.
//
// TPatternSearch holds the search's lists and settings; the window owns one,
// fills its settings from its controls and calls FindPatterns. The search
// reads the per-bar table's price history and, for its filters, the table's
// model curve and the Sun's longitude. Progress and the event loop reach it
// through callbacks, so it runs without widgets.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/lists/pair_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/program/price_index_record.h"

namespace pendrel {

class TFindDynamic;
class TProgressGaugeRef;
class TTempArray;
class TTime_Set;

// "Compare by criteria", in the order of the window's list.
enum class TPatternCriterion : std::int32_t {
  kCorrelation = 0,
  kVarianceMinMax = 1,
  kVarianceNormalized = 2,
  kCoincidence = 3,
};

// The filter of the candidates, in the order of the window's list.
enum class TPatternFilter : std::int32_t {
  kSimilarPattern = 0,  // none
  kSimilarYear = 1,     // the Sun within 5 degrees of its place at the latest chart's end
  kSimilarDay = 2,      // the same local time of day, within the tolerance
  kZar = 3,             // the model curve of the per-bar table not 0 there
};

// What the search reads of the window's controls.
struct TPatternSearchSettings {
  TPatternCriterion Criterion = TPatternCriterion::kCorrelation;
  std::int32_t Length = 100;  // L, 3..10000 bars
  TPatternFilter Filter = TPatternFilter::kSimilarPattern;
  std::int32_t ToleranceMinutes = 60;     // 1..10000
  std::int32_t Forecast = 100;            // R, 3..10000 bars
  std::int32_t CriticalCorrelation = 50;  // 0..95 per cent
  std::int32_t BackLag = 500000;          // 100..10,000,000 bars
  std::int32_t Step = 1;                  // 1..1000
  // Numbers above 0 separated by blanks or ';', '.' or ',' as the point.
  std::string StretchText = "1.0 ";
  TPriceIndexRecord Target = BuiltInDefaultPriceIndex();
};

inline constexpr double kPatternSunTolerance = 5;  // degrees

// The stretch factors of the text, in text order: each word (split at
// blanks and ';') read as a number, -1 when it is none, and kept when it is
// above 0.
std::vector<double> StretchFactors(const std::string& text);

// The date text of a moment as the finder writes it: the viewed zone, the
// time of day only for bars of at most half a day, then a blank and the
// upper-cased short day name.
std::string PatternDateText(const TTime_Set& history, double moment);

// A result's three tags, kept in the item's BackColor, FontColor and Tag
// (the list's integer fields, in that order): the end bar of the key chart,
// the forecast correlation times 10000 and the stretch factor times 10000.
std::int32_t ResultEndBar(const TDoubleAndString& item);
std::int32_t ResultForecastTag(const TDoubleAndString& item);
std::int32_t ResultStretchTag(const TDoubleAndString& item);
double ResultStretch(const TDoubleAndString& item);

// An accepted candidate before the thinning: the end bar of its key chart,
// its score and the two other tags.
struct TKeyChartCandidate {
  std::int32_t EndBar = 0;
  double Score = 0;
  std::int32_t ForecastTag = 0;
  std::int32_t StretchTag = 0;
};

// Thins the candidates, in their order: of the first two neighbours whose
// end bars lie at most length div 2 apart, the one with the smaller |score|
// goes (the first on a tie), and again, until no such pair is left. Before
// each round `go_on` gets the per cent of the rounds done (at most one per
// candidate) and stops the thinning when it returns false; it may be empty.
void ThinCandidates(std::vector<TKeyChartCandidate>& candidates, std::int32_t length,
                    const std::function<bool(std::int32_t percent)>& go_on);

class TPatternSearch {
 public:
  explicit TPatternSearch(TFindDynamic& table);
  ~TPatternSearch();
  TPatternSearch(const TPatternSearch&) = delete;
  TPatternSearch& operator=(const TPatternSearch&) = delete;

  TPatternSearchSettings Settings;
  // The key charts of the last search, ranked (unless it was broken off).
  TQoraDoubleAndStringList Results;
  // One point per compared stretch: X the moment of its bar c + L - 1, Y its
  // score (times 100 for "Correlation"); tag 0.
  TQoraDoubleAndDoubleList SimilarityPoints;
  // SimilarityPoints smoothed for drawing (SmoothSimilarity).
  TQoraDoubleAndDoubleList SmoothedPoints;
  // The target series, element i for bar i; made by CreateSeries.
  std::unique_ptr<TTempArray> Series;
  // The last bar of the latest chart of the last search.
  std::int32_t LatestEnd = 0;
  // Set by "Break"; the search clears it when it starts.
  bool BreakFlag = false;
  // The period of "Smooth" that FindPatterns smooths the points with.
  std::int32_t SmoothPeriod = 0;

  // Callbacks of the window; any may be empty. ShowProgress comes when the
  // search starts comparing; Progress(per cent) after every compared
  // candidate and every thinning round, and is where the event loop runs;
  // SortGauge follows the ranking.
  std::function<void()> ShowProgress;
  std::function<void(std::int32_t percent)> Progress;
  TProgressGaugeRef* SortGauge = nullptr;

  // The series with room for the larger of (bars + 10) and (table bars +
  // 10) elements, all 0.
  void CreateSeries();

  // Clears SimilarityPoints and `results`, then searches back from
  // `latest_end` (the last bar, or the LBC bar in back testing) and fills
  // both; the smoothed points follow. Too short a history (latest_end below
  // Round(4 L sfMax)) or no stretch factor leaves both lists, and the
  // smoothed points, empty.
  void FindPatterns(std::int32_t latest_end, TQoraDoubleAndStringList& results);

  // SmoothedPoints from SimilarityPoints: their Y values smoothed over
  // `period` with centred weights 1 / (distance + 1); every smoothed value
  // that is a value gives a point with the same X and tag. Period 0 copies
  // the raw scores.
  void SmoothSimilarity(std::int32_t period);

  // PatternDateText of a bar's moment.
  std::string BarDateText(std::int32_t bar) const;
  // The moment of a bar; past the last bar (where short stretch factors
  // reach) one bar interval per bar on from it, before the first one back.
  double MomentOfBar(std::int32_t bar) const;

 private:
  struct TWork;
  void SearchFactor(double sf, TWork& work);
  bool PassesFilter(std::int32_t c, const TWork& work) const;
  double Score(std::int32_t c, double sf, TWork& work) const;
  double ForecastCorrelation(std::int32_t c, TWork& work) const;
  void Report(std::int32_t percent);

  TFindDynamic& table_;
};

}  // namespace pendrel
