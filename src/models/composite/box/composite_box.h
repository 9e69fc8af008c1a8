#pragma once
// The Composite Box's model: the weighted sum of its terms' curves over the
// per-bar table, the target it is judged against, the buy/sell marks that
// the sum gives over the "$" interval with their simulated trades, and the
// correlation of sum and target on the intervals around the LBC. The window
// (RUR_S22NNN_SumNew3) reads its controls into the fields below, calls the
// operations and shows the results; tests call them without a window.
//
// Every per-bar series spans the table's points 1..N; the series on the
// time axis are indexed by the position of a moment in the price history's
// time-axis list, 0 .. that list's count + 10. 1e10 marks no value.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "foundation/program/price_index_record.h"
#include "models/composite/box/term_lists.h"
#include "models/composite/composite_term.h"
#include "models/composite/view_range.h"

namespace pendrel {

class TDArray;
class TFindDynamic;
class TPredictorProfile;
class TStrategyElement;

// The intervals of the correlation display: 0 A (1..LBC), 1 B (LBC..
// verification end), 2 A+B, 3 C (verification end..N), 4 B+C (LBC..N),
// 5 and 6 the "$" interval.
enum TBoxIntervalKind : std::int32_t {
  kBoxIntervalA = 0,
  kBoxIntervalB = 1,
  kBoxIntervalAB = 2,
  kBoxIntervalC = 3,
  kBoxIntervalBC = 4,
  kBoxIntervalProfit = 5,
  kBoxIntervalSelected = 6,
};

// The internal-use word: the "Composite Report" button shows when the
// program's first or second argument, upper-cased, equals it. A setting,
// not a word of the code, so that it can be changed without a new build.
struct TCompositeBoxSettings {
  std::string ReportWord = "QOLVEM_BRA";
};
TCompositeBoxSettings& CompositeBoxSettings();
// Whether one of the first two arguments (after the program's name) names
// the report word in any letter case; an empty word shows nothing.
bool ReportButtonWanted(const std::vector<std::string>& arguments);

// One line of the term list: Header + " W:" + weight + " ORB:" + the
// spread orb in degrees and minutes + " SM:" + "ALL" or the cycles; for an
// older term Header + "  W " + "%10.5f" weight + "  ORB " + the orb.
std::string BoxTermListLine(const TCompositeBoxTerm& term);

// The term panel's caption: the pair or the object and its coordinate with
// the orb and the smoothing (an older term: "  Orb=" and the orb), or the
// fixed period; then the cycles before the LBC, as "  Cycles=" on screen
// and as " (... cyc)" in the report.
std::string BoxTermCaption(const TCompositeBoxTerm& term, bool report);
// The strip under the term panel: "Index: " + the target's caption +
// "  Algorithm:" + the target algorithm's name.
std::string BoxTermIndexCaption(const TCompositeBoxTerm& term);

// The least and greatest defined value of first..last; low > high (1e19
// and -1e19) when none is defined.
void DefinedRange(const TDArray& series, std::int32_t first, std::int32_t last, double& low,
                  double& high);

// A per-bar series mapped from [min, max] of its defined values to [0, 1]
// (all 0 for a constant series), bars without a value kept without one;
// value i - 1 is bar i.
std::vector<float> ScaledToUnit(const TDArray& series);

// Where the older Box works apart from the newer one.
struct TCompositeBoxRules {
  const TBoxTermRules* Terms = &NewerBoxTermRules();
  // Marks where the sum leaves a band around its mean, then "Min Spread",
  // in place of the turning points of "Min Swing".
  bool BandMarks = false;
  // The report's title line.
  std::string ReportTitle = "Composite report";
};
const TCompositeBoxRules& NewerCompositeBoxRules();
const TCompositeBoxRules& OlderCompositeBoxRules();

// The marks of the band rule over from..to of `sum` (into `marks`, which
// must span them): the band is the mean of every defined value of `sum`
// plus and minus 0.2 standard deviations; a rise above it after a stay
// below marks the lowest bar of the stay as a buy (-1), a fall below it
// after a stay above marks the highest bar of the stay as a sell (+1). The
// extreme of the last stay is never marked.
void MarkBandCrossings(const TDArray& sum, std::int32_t from, std::int32_t to, TDArray& marks);

class TCompositeBoxModel {
 public:
  // The table and the profile must outlive the model; either may be null
  // (nothing is then computed; without a profile the LBC is at point 1).
  TCompositeBoxModel(TFindDynamic* table, const TPredictorProfile* profile,
                     const TCompositeBoxRules& rules = NewerCompositeBoxRules());
  ~TCompositeBoxModel();
  TCompositeBoxModel(const TCompositeBoxModel&) = delete;
  TCompositeBoxModel& operator=(const TCompositeBoxModel&) = delete;

  const TCompositeBoxRules& Rules() const { return *rules_; }
  // A new empty term of this Box's generation over the table's points.
  std::unique_ptr<TCompositeBoxTerm> NewTerm() const;
  TFindDynamic* Table() const { return table_; }
  const TPredictorProfile* Profile() const { return profile_; }
  // Makes the series for the table's current N (and time-axis length),
  // without values; the table and the profile may change with it.
  void Attach(TFindDynamic* table, const TPredictorProfile* profile);
  std::int32_t Points() const;

  TCompositeBoxTerms Terms;
  // Added to the sum where it has a value; the composite window resets it.
  double Offset = 0;
  TIndicatorSettings Target{};

  // What the window's controls say.
  std::int32_t Smooth = 0;  // "Smooth", 0..200 passes of the three-point mean
  double MinSwing = 30;     // "Min Swing", 2..90 per cent of the sum's range
  double MinSpread = 2;     // "Min Spread" of the band rule, 0..100 per cent
  bool ShowBuySell = true;  // "Buy/Sell Points"
  std::int32_t IntervalKind = kBoxIntervalC;

  // The shown bars and their moments, and the "$" interval.
  std::int32_t ViewFirst = 1;
  std::int32_t ViewLast = 1;
  double ViewFirstTime = 0;
  double ViewLastTime = 0;
  std::int32_t ProfitFrom = 1;
  std::int32_t ProfitTo = 1;

  // The view 1..N with the table's first and last moments; the "$"
  // interval from the LBC's bar to N.
  void ShowAll();
  // The view a..b of a drag (ordered, clamped to 1..N) when b - a is at
  // least 2; false, with nothing changed, otherwise.
  bool SetView(std::int32_t a, std::int32_t b);
  // A view button; a step that would leave fewer than 5 bars changes
  // nothing.
  bool StepView(TViewStep step);

  // The target on the table's points from the indicator over the whole
  // history: a point takes the value of the price bar nearest to its moment
  // when that bar lies within 3 bar lengths of it. Then the target on the
  // time axis and TargetMax, TargetMin.
  void RefreshTarget();
  // The weighted sum of the selected terms, smoothed, then the marks and
  // the correlation from it, then the sum on the time axis; `flip` (the
  // composite window's flip button down) negates the sum and its time-axis
  // copy last.
  void RecalculateSum(bool flip = false);
  // The marks over ProfitFrom..ProfitTo, their trades, the result text and
  // the correlation display.
  void ComputeBuySell();
  // Correlation and PairCount of sum and target over first..last (clamped
  // to 1..N); with `close_direction` also CloseDirection.
  void CorrelationOnRange(std::int32_t first, std::int32_t last, bool close_direction);
  // The same over the bars that lie in at least one (first, last) pair.
  void CorrelationOnIntervals(const std::vector<std::pair<std::int32_t, std::int32_t>>& intervals);
  // The correlation of the interval kind into CorrelationText: a number
  // when there are more pairs than the program's minimum, else "not
  // enough information".
  void ShowCorrelation(std::int32_t kind);
  // The bar range of an interval kind.
  void IntervalBars(std::int32_t kind, std::int32_t& first, std::int32_t& last) const;

  // The term list's commands.
  void DeleteTerm(std::int32_t index);
  void DeleteUncheckedTerms();
  // Keeps the first `count` terms.
  void KeepFirst(std::int32_t count);
  // Largest |W| first; terms of equal |W| keep their order.
  void RangeTermsByWeights();
  // W = (TargetMax - r (TargetMax - TargetMin)) 0.01 / terms, Offset 0.
  void Randomize();
  // W = 0.1 + r, r = 0..9999 / 10000.
  void RandomizeWeights();
  // Every term's curve again for the current LBC.
  void RecomputeAllTerms();

  // The sum as a strategy element under `name` (null without terms or
  // without a table); see ScaledToUnit.
  std::unique_ptr<TStrategyElement> MakeSumElement(const std::string& name) const;
  // The element in the first free slot with 1349 and 1362 broadcast; false
  // without terms or without a free slot.
  bool SumToStrategyElement(const std::string& name, std::uint32_t colour, std::int32_t width);
  // (moment of bar i, Sum[i]) for every bar with a sum.
  std::vector<std::pair<double, double>> SumSeries() const;

  TDArray& Sum() { return *sum_; }
  const TDArray& Sum() const { return *sum_; }
  TDArray& SumOnTimeAxis() { return *sum_axis_; }
  const TDArray& SumOnTimeAxis() const { return *sum_axis_; }
  TDArray& TargetCurve() { return *target_; }
  const TDArray& TargetCurve() const { return *target_; }
  TDArray& TargetOnTimeAxis() { return *target_axis_; }
  const TDArray& TargetOnTimeAxis() const { return *target_axis_; }
  double TargetMax = 0;
  double TargetMin = 0;

  // -1 buy, +1 sell, 0 none over ProfitFrom..ProfitTo; null before the
  // first run.
  const TDArray* Signals() const { return signals_.get(); }
  double Profit = 0;  // per cent of the starting capital, 100 unchanged
  double BuyAndHold = 0;
  double Annual = 0;
  std::int32_t TradeCount = 0;
  std::int32_t Gains = 0;
  std::int32_t Losses = 0;
  std::string ResultText;  // at most 255 characters, with colour codes
  std::vector<std::string> Trades;

  double Correlation = 1e10;
  double CloseDirection = 1e10;
  std::int32_t PairCount = 0;
  std::string CorrelationText;
  bool CorrelationPositive = false;  // shown in red, else blue

 private:
  std::int32_t LbcBar() const;
  std::int32_t VerifyEndBar() const;
  // Moves each mark `moved` between two marks `kind` to the highest
  // (moved +1) or lowest (moved -1) defined sum between them.
  void RefineMarks(double kind, double moved);
  void Simulate();
  void MakeResultText();

  void MarkTurningPoints();
  const TCompositeBoxRules* rules_;
  TFindDynamic* table_;
  const TPredictorProfile* profile_;
  std::unique_ptr<TDArray> sum_, sum_axis_, target_, target_axis_;
  std::unique_ptr<TDArray> signals_;
};

// The report's file names: the chosen name's file part without blanks and
// dots, in lower case ("My Box.htm" gives "myboxhtm").
std::string BoxReportBaseName(const std::string& chosen);
// The report's HTML file: the chosen name with its extension made ".htm".
std::string BoxReportFileName(const std::string& chosen);
// The picture of the sum (term -1) or of term i, as a file name beside the
// report.
std::string BoxReportPictureName(const std::string& chosen, std::int32_t term);

// The report's lines (without line ends); `target_caption` names the red
// line.
std::vector<std::string> BoxReportLines(const std::string& chosen, const TCompositeBoxModel& box,
                                        const std::string& target_caption);

}  // namespace pendrel
