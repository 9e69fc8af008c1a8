#pragma once
// The model of the newer astro composite window. One astro term (a body, or
// the difference or mid-point of two bodies, in one of nine coordinate
// kinds, at a harmonic) explains a target function of the price history:
// every training cell up to the LBC spreads its target value over the
// term's value axis with a bell of the smoothing orb's half-width, which
// gives the composite diagram (the mean target at each term value). Reading
// the diagram at every cell's term value gives the composite curve, known in
// the future too because the term is. The curve is then read as a trading
// signal (buys at its troughs, sells at its peaks) and correlated with the
// target's oscillator on a chosen interval.
//
// The window fills TNewerCompositeOptions from its controls, calls
// CalculateComposite and ComputeBuySellPoints and reads the results back,
// among them the enabling of the controls that the calculation decides.
// Every per-cell series spans the time axis of the per-bar table, cells
// 1..N; 1e10 marks a cell without a value.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/records/event_records.h"
#include "foundation/drawing/distribution.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/uniform_random.h"
#include "models/composite/older/older_composite.h"
#include "price/indicators/indicator_settings.h"

namespace pendrel {

class TDArray;
class TFindDynamic;
class TPredictorProfile;
class TNewerCompositeModel;

// The coordinate list: "Geo", "Right Asc", "Helio", "Decl", "Geo Lat",
// "Phase", "In Mundo", "Helio Lat", "Sidereal".
inline constexpr std::int32_t kNewerKindItems = 9;
// The kind code of a list item; any other item gives "Geo".
std::int32_t NewerKindCode(std::int32_t item);

// The harmonic list: items 0..99 are "1H".."100H", 100..110 the fractions
// 1/2, 1/3, 2/3, 1/4, 3/4, 1/5, 2/5, 3/5, 4/5, 1/10, 1/12 and 111
// "Manual 1".
inline constexpr std::int32_t kNewerHarmonicItems = 112;
inline constexpr std::int32_t kNewerFirstFraction = 100;
inline constexpr std::int32_t kNewerManualHarmonic = 111;
// The multiplier of a harmonic item: item + 1, the fraction, `manual` for
// "Manual 1"; 1 for no selection (a negative item) or an item past the list.
double HarmonicMultiplier(std::int32_t item, double manual);

// The harmonic list's item of a multiplier: a fraction or the manual
// harmonic when within 0.00001 of it, else the nearest whole harmonic
// (halves to the even one), kept within "1H".."100H".
std::int32_t NewerHarmonicItemOf(double h, double manual);
// The coordinate list's item of a kind code; any other code gives "Geo".
std::int32_t NewerKindItem(std::int32_t code);
// The short word of a coordinate item in term captions: "" for "Geo",
// "R ASC", "HELIO", "DECL", "GEO LAT", "PHASE", "IN MUNDO", "HELIO LAT" and
// "SEDEREAL" (spelt as stored captions have it).
const char* CoordinateKeyword(std::int32_t item);

// The display cell widths of "Accuracy" by item: 0.1, 0.2, 0.5, 1, 2, 5, 6,
// 10, 12, 15, 20; an item outside the list gives the first.
double AccuracyCellWidth(std::int32_t item);

// Whether the kind accepts the two objects: "Geo" and "Sidereal" any of
// 0..39; "Phase" both in 1..9; "Helio" each 0 or in 2..14; "Helio Lat" each
// in 2..14, 30 or 34; the other kinds both below 15.
bool NewerTermObjectsAllowed(std::int32_t code, std::int32_t first, std::int32_t second);

// What the active and predictable zones do inside the calculation. The
// model calls these at the points the calculation reaches them; the default
// finds nothing.
class TCompositeZoneHooks {
 public:
  virtual ~TCompositeZoneHooks() = default;
  // The zone texts are emptied at the start of every run.
  virtual void ClearZoneTexts(TNewerCompositeModel& /*model*/) {}
  // One training contribution into the sub-interval diagram that holds the
  // cell (the model's IntervalDistributions).
  virtual void AddToSubIntervalDiagram(TNewerCompositeModel& /*model*/, std::int32_t /*cell*/,
                                       bool /*wrap*/, double /*value*/, double /*half_width*/,
                                       double /*centre*/) {}
  // Fills the model's PredictableZoneCells.
  virtual void ComputePredictableZones(TNewerCompositeModel& /*model*/) {}
  // The phase lists of the zone events and of `control_groups` control
  // groups (at most 30) from the model's TermPositions, then the active-zone
  // statistics.
  virtual void ActiveZoneStatistics(TNewerCompositeModel& /*model*/,
                                    std::int32_t /*control_groups*/) {}
};

inline constexpr std::int32_t kIntervalDiagramSlots = 300;

struct TNewerCompositeOptions {
  // The term: the first and second body (object numbers 0..39), the pair
  // mode, the coordinate item, the harmonic item (-1 none) and whether the
  // mid-point moves twice as fast.
  std::int32_t FirstObject = 0;
  std::int32_t SecondObject = 0;
  bool MidPoint = false;
  std::int32_t KindItem = 0;
  std::int32_t HarmonicItem = 0;
  bool DoubleMidPoint = true;

  // The target function.
  TIndicatorSettings TargetSettings{};
  std::int32_t Algorithm = kAutoAdjustTarget;  // kSimpleIndexTarget is "Index Itself"
  bool SmoothTarget = false;
  bool RandomTest = false;  // random numbers in place of the indicator

  // Smoothing orbs in decimal degrees: longitude (geo, helio, right
  // ascension, phase), the Moon's, declination (also an inner pair's signed
  // arc), latitude and in mundo.
  double OrbLongitude = 10;
  double OrbMoon = 60;
  double OrbDeclination = 6;
  double OrbLatitude = 1;
  double OrbInMundo = 30;
  std::int32_t AccuracyItem = 0;

  // The training range: all cells up to the LBC, or the last MemoryCycles
  // term cycles before it.
  std::int32_t TrainingMode = kUseAllPoints;
  double MemoryCycles = 12;

  // Predictable zones: the number of sub-intervals, "Use" and "Proj.".
  std::int32_t SplitIntervals = 3;
  bool UseZones = false;
  bool ZonesProjection = false;
  // Active zones: their context event (the empty event counts every cell)
  // and the number of control groups.
  TEventDef ZoneContext{};
  std::int32_t ControlGroups = 30;

  std::int32_t AlignmentItem = 0;  // 0 "Min / Max", 1 "0 / Max"
  bool Flip = false;               // "Inverse Diagram"

  // Buy/sell marks: on or off, the swing (% of the curve's range) and the
  // minimum price spread (%, 0 off); the correlation's interval.
  bool ShowBuySell = true;
  double Swing = 30;
  double MinSpread = 0;
  std::int32_t CorrelationInterval = kIntervalB;
};

class TNewerCompositeModel {
 public:
  // The table and the profile must outlive the model; without a table
  // nothing is calculated, without a profile the LBC is at cell 1.
  TNewerCompositeModel(TFindDynamic* table, const TPredictorProfile* profile);
  ~TNewerCompositeModel();
  TNewerCompositeModel(const TNewerCompositeModel&) = delete;
  TNewerCompositeModel& operator=(const TNewerCompositeModel&) = delete;

  TNewerCompositeOptions Options;
  // The event that counts as no context (the program's empty event).
  TEventDef EmptyEvent{};
  // The zones' part of the calculation; null finds nothing. Not owned.
  TCompositeZoneHooks* Zones = nullptr;
  // The generator of the random target values; tests seed it.
  TUniformRandom Random;

  // ---- the calculation

  // The whole calculation. Without a per-bar table nothing changes; on an
  // unfilled table or a term that cannot be computed the run ends after
  // the target curve, the previous diagram and composite kept.
  void CalculateComposite();
  // CompositeCurve and CompositeBarCurve from the diagram.
  void BuildCompositeCurve();
  // TargetCurve: the target indicator of the price bar at each cell's
  // moment when that bar lies within three bar intervals of it; random
  // values with RandomTest.
  void ComputeTargetCurve();
  double RandomTargetValue() { return Random.Value(); }

  // The term's period in days (divided by the harmonic on angular kinds);
  // 1e10 without a period.
  double ComputeTermPeriod() const;
  // Term cycles from the table's first moment to the LBC (times the
  // harmonic on angular kinds); 1e10 without a period.
  double CyclesBeforeLbc() const;
  // The same from the first training cell's moment.
  double CyclesInTrainingRange() const;
  // The first cell of the training range: 1 for "Use All Points" or an
  // unknown period, else the start of the last `cycles` term cycles.
  std::int32_t FirstTrainingCell(std::int32_t mode, double cycles) const;
  // The first target value at or after the cell; the last value read
  // (1e10) when none; 0 past N.
  double FirstTargetFrom(std::int32_t cell) const;
  // Clears ZonesFound unless every pair of sub-interval diagrams
  // correlates non-negatively over the display cells first..last.
  void CheckIntervalAgreement(std::int32_t first_cell, std::int32_t last_cell);
  // The natal position of an object of the program's natal chart (chart 0)
  // under the options' coordinate, for a term of one object: reduced to
  // the term's cycle on the angular coordinates (the latitudes and the
  // declination stay as they are). 1e10 for a term of two objects or no
  // value.
  double NatalPositionInTerm(std::int32_t object) const;
  // The number of sub-intervals of the predictable-zone test, and how many
  // term cycles each must hold at least.
  std::int32_t SplitIntervalCount() const;
  double MinCyclesPerSplit() const;
  // The LBC's cell (1 without a profile) and the verification end's.
  std::int32_t LbcCell() const;
  std::int32_t VerifyEndCell() const;
  std::int32_t Cells() const;
  // The per-bar table the model runs on; may be null.
  TFindDynamic* Table() const { return table_; }

  // What the last calculation kept.
  std::int32_t CoordinateKind = 0;
  double Harmonic = 1;
  double TermCircle = 360;
  std::int32_t FirstObject = 0;
  std::int32_t SecondObject = 0;
  double TermPeriod = 1e10;
  bool TermComputable = false;
  bool InnerDifference = false;
  double DiagramRangeLow = 0;
  double DiagramRangeHigh = 360;
  std::int32_t TrendPeriod = 0;
  double SmoothingOrb = 1;
  double TrainingCycles = 1e10;
  bool ZonesPossible = false;
  // The first cell of the training range (the last cell is the LBC's).
  std::int32_t TrainingFirstCell = 1;
  std::int32_t SplitFirstCell = 1;
  std::int32_t SplitAnchorCell = 1;
  std::int32_t SplitMode = kUseAllPoints;
  double DiagramEntropy = 1e10;
  bool ZonesFound = false;
  bool Calculating = false;
  // The Panel8 caption and its font colour (0x00BBGGRR).
  std::string Panel8Text;
  std::uint32_t Panel8Color = 0;
  // Enabling decided by the calculation: the predictable-zone controls
  // ("Use", its labels, "View Summary") and the alignment list.
  bool ZoneControlsEnabled = false;
  bool AlignmentEnabled = false;
  // "AZ Present" and its picture; hidden by every run, shown by the zones.
  bool ActiveZonesShown = false;

  TDArray& TargetCurve() { return *target_; }
  // The per-point series exist once a calculation sized them.
  bool HasSeries() const { return target_ != nullptr; }
  TDArray& TrendCurve() { return *trend_; }
  TDArray& SmoothedTargetCurve() { return *smoothed_; }
  TDArray& TermPositions() { return *term_; }
  TDArray& CompositeCurve() { return *composite_; }
  // Over the entries 1..M+10 of the history's bar-moment list.
  TDArray& CompositeBarCurve() { return *composite_bars_; }
  TDArray& TargetBarCurve() { return *target_bars_; }

  TDistribution DiagramDistribution;
  TDistribution UpZoneDistribution;
  TDistribution DownZoneDistribution;
  // Slots 1..300 at index 0..299, created on demand; each with the earliest
  // and latest moment it received.
  std::array<std::unique_ptr<TDistribution>, kIntervalDiagramSlots> IntervalDistributions;
  std::array<double, kIntervalDiagramSlots> IntervalEarliest{};
  std::array<double, kIntervalDiagramSlots> IntervalLatest{};
  TDistribution* IntervalDiagram(std::int32_t k);  // 1..300; null when not created
  // Per display cell, 1e10 where no predictable zone lies (filled by the
  // zones); the composite's mask with "Proj.".
  TQoraDoubleList PredictableZoneCells;

  // ---- buy/sell marks, trades and correlation

  // Marks at the composite's troughs (buy) and peaks (sell) over
  // BuySellFirstCell..BuySellLastCell, their trade simulation and
  // BuySellText; then the correlation. Nothing without a filled table.
  void ComputeBuySellPoints();
  // CompositeCorrelation of the composite with the target oscillator on the
  // options' interval, Panel8 and HasEnoughPoints.
  void ComputeCorrelation();
  // The marking range to (LBC cell, N), as when the window is shown.
  void ResetBuySellRange();

  std::int32_t BuySellFirstCell = 1;
  std::int32_t BuySellLastCell = 1;
  // -1 buy, +1 sell, 0 none over the marking range; null before the first
  // marking.
  const TDArray* BuySellMarks() const { return marks_.get(); }
  std::string BuySellText;  // may hold the colour codes 0, 1 and 2
  double TradeProfit = 0;
  double TradeBuyHold = 0;
  double TradeAnnual = 0;
  double TradeShareRatio = 0;
  std::int32_t TradeActions = 0;
  double TradeAverageLength = 0;
  std::int32_t TradeGains = 0;
  std::int32_t TradeLosses = 0;
  std::vector<std::string> TradesLog;
  // 0 none, 1 the profit-up picture, 2 the profit-down picture.
  std::int32_t ProfitPicture = 0;
  double CompositeCorrelation = 1e10;
  std::int32_t CorrelationPointCount = 0;
  // The (composite, target) pairs the correlation took, empty members
  // included.
  TQoraDoubleAndDoubleList CorrelationPairs;
  bool HasEnoughPoints = false;

 private:
  void EnsureSeries();
  bool JudgeTerm();
  void FillTermPositions();
  void SetDiagramRanges();
  void TransformTarget();
  void SynodicTarget();
  void AutoAdjustTarget();
  void ChooseOrb();
  void PlaceSplit();
  void Accumulate();
  void FinishDiagram();
  void FindPredictableZones();
  void FillBarCurve(const TDArray& cells, TDArray& bars) const;
  void MarkTurningPoints(TDArray& marks) const;
  void RegroupMarks(TDArray& marks, double around) const;
  void SimulateTrades(const TDArray& marks);
  void MakeBuySellText();
  double LbcMoment() const;

  TFindDynamic* table_;
  const TPredictorProfile* profile_;
  std::unique_ptr<TDArray> target_, trend_, smoothed_, term_, composite_;
  std::unique_ptr<TDArray> composite_bars_, target_bars_;
  std::unique_ptr<TDArray> marks_;
};

}  // namespace pendrel
