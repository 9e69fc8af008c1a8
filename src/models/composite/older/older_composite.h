#pragma once
// The model of the older astro composite window: one astro term (two
// objects, a coordinate, a harmonic) explains a price index. Every training
// point before the LBC adds its target value to a distribution over the
// term's value, spread as a bell of the smoothing orb's half-width; the mean
// in each cell is the typical target at that phase of the term, and the
// composite curve at any point of the per-bar table is the cell value at the
// point's own term value: a fit before the LBC, a test up to the last bar
// and a forecast after it.
//
// The window fills TOlderCompositeOptions from its controls, calls
// CalculateComposite and reads the results back, among them the enabling of
// the controls that the calculation decides. Every per-point series spans
// the table's points 1..N; 1e10 marks a point without a value.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "astro_events/per_bar/signal_trades.h"
#include "events/records/event_records.h"
#include "foundation/drawing/distribution.h"
#include "foundation/lists/typed_lists.h"
#include "models/composite/composite_term.h"
#include "price/indicators/indicator_settings.h"

namespace pendrel {

class TDArray;
class TFindDynamic;
class TPredictorProfile;
class TTempArray;
class TTime_Set;

// The coordinate list of the window: "Geo", "Right Asc", "Helio", "Decl",
// "Geo Lat", "Phase", "In Mundo".
inline constexpr std::int32_t kOlderCoordinateItems = 7;
// The code of a coordinate item; no selection (or an unknown item) is "Geo".
std::int32_t OlderCoordinateCode(std::int32_t item);
// The item of a coordinate code; a code the list lacks selects "Geo".
std::int32_t OlderCoordinateItem(std::int32_t code);

// The keyword of a coordinate item in term headers: empty for "Geo" (and an
// unknown item), "R ASC", "HELIO", "DECL", "GEO LAT", "PHASE", "IN MUNDO".
const char* OlderCoordinateKeyword(std::int32_t item);

// The header of a term as the Box lists it: the first object's text, then
// " - " (difference) or " / " (mid-point) and the second object's text when
// the objects differ; two blanks and the coordinate keyword; two blanks and
// the harmonic's text unless it is the first harmonic item.
std::string OlderTermHeader(std::int32_t first, const std::string& first_text, std::int32_t second,
                            const std::string& second_text, bool midpoint,
                            std::int32_t coordinate_item, std::int32_t harmonic_item,
                            const std::string& harmonic_text);

// The confidence shown under the critical chi-square of the zone
// statistics: "Probab=" + (1 - tail probability) x 100 + "%".
std::string CriticalChiSquareText(double critical);

// The bar values (1..BarCount, 1e10 unknown) whose turns, or whose +-1
// marks with strong_moves, are the active zones' price events: the zigzag,
// or the strong moves of at least min_changes % computed on a copy of it,
// so that the zigzag stays as the user set it for the turning points.
// The note after an active zone's line at statistics level 1 (brief) or 2
// (detailed): the counts, chi-square and probability when more events than
// five and than the control mean fall inside with a chi-square of at least
// the critical one, else "(supposedly)".
std::string ZoneStatisticsNote(std::int32_t level, std::int32_t inside, std::int32_t control,
                               double chi_square, double probability, double critical);

void ComputeZoneEventValues(TTime_Set& history, const TIndicatorSettings& zigzag, bool strong_moves,
                            double min_changes, TTempArray& values);

enum TOlderTargetAlgorithm : std::int32_t {
  kSynodicTarget = 0,      // "Synodic algorithm"
  kAutoAdjustTarget = 1,   // "Auto Adjust"
  kSimpleIndexTarget = 2,  // "Simple Index"
  kRandomTarget = 3,       // "Random Value (for testing)"
};

enum TBasicIntervalMode : std::int32_t {
  kUseAllPoints = 0,       // "Use All Points"
  kDependingOnPeriod = 1,  // "Depending on Period"
};

// Split intervals and control groups that exist; larger settings of the
// window count as these.
inline constexpr std::int32_t kIntervalDistributions = 7;
inline constexpr std::int32_t kControlGroups = 30;

// The intervals that the correlation can be measured on: "A" the points up
// to the LBC, "B" from the LBC to the verification end, "C" from there to
// the last point, and two joins.
enum TCorrelationInterval : std::int32_t {
  kIntervalA = 0,
  kIntervalB = 1,
  kIntervalAB = 2,
  kIntervalC = 3,
  kIntervalBC = 4,
};
inline constexpr std::int32_t kCorrelationIntervals = 5;

// The price events whose term values the active zones judge.
enum TZoneEventKind : std::int32_t {
  kZonesEmpty = 0,          // "Empty"
  kZonesTurningPoints = 1,  // "Top/Bottom Turning Points"
  kZonesStrongMoves = 2,    // "Strong Up/Down"
};

// One zone's counts against the control groups.
struct TZoneStatistics {
  std::int32_t Observed = 0;
  std::int32_t Control = 0;  // the mean over the groups, rounded
  double ChiSquare = 0;
  double Probability = 0;  // per cent confidence
};
// The interval's name in the window's list; "A" for an unknown one.
const char* CorrelationIntervalName(std::int32_t interval);
// The cells from..to of an interval on a table of n cells with the LBC and
// the verification end at the cells given; an unknown interval is "A".
void CorrelationIntervalCells(std::int32_t interval, std::int32_t lbc, std::int32_t verify,
                              std::int32_t n, std::int32_t& from, std::int32_t& to);

struct TOlderCompositeOptions {
  std::int32_t FirstObject = 0;   // the left object list
  std::int32_t SecondObject = 1;  // the right object list
  bool MidPoint = false;          // false: the difference "first - second"
  bool DoubleMidPoint = true;     // the mid-point moves twice as fast
  std::int32_t CoordinateItem = 0;
  std::int32_t HarmonicItem = 0;  // see composite_term.h; -1 none
  std::int32_t Algorithm = kSynodicTarget;
  bool SmoothTarget = false;
  // Smoothing orbs in decimal degrees: longitude (geo, helio, right
  // ascension, phase), the Moon's, declination (also the signed arc),
  // latitude and in mundo.
  double OrbLongitude = 12;
  double OrbMoon = 36;
  double OrbDeclination = 7;
  double OrbLatitude = 1;
  double OrbInMundo = 30;
  double Accuracy = 1;  // the display cell width, 0.1..20
  std::int32_t BasicIntervalMode = kUseAllPoints;
  double Cycles = 12;               // term cycles of the basic interval, 1..10000
  std::int32_t SplitIntervals = 3;  // 2..50
  // Only points where the context event occurs train the model, unless it
  // is the default event (no context).
  TEventDef ContextEvent{};
  bool RandomTest = false;  // random numbers in place of the analysed index
  TIndicatorSettings AnalyzedIndex{};
  // The window shows its "Angle Between ..." page: only there is the term
  // computed.
  bool AngleBetweenPage = true;
  bool CalculateZones = false;  // "Calculate" of the predictable zones
  bool Projection = false;      // their "Projection"
  std::int32_t Alignment = 0;   // 0 "Min / Max", 1 "0 / Max"
  std::int32_t ControlGroupsUsed = 20;

  // The active zones.
  std::int32_t ZoneKind = kZonesEmpty;
  double MinChanges = 2;  // per cent, for "Strong Up/Down"
  // The zigzag whose turning points are the events (a copy of the
  // program-wide one when the model is made).
  TIndicatorSettings ZoneZigzag{};
  double CriticalChiSquare = 2.5;
  std::int32_t MinSampleSize = 30;
  // The diagram's zone views "Points" and "AZ"; the first collection of
  // events chooses them.
  bool ShowZonePoints = true;
  bool ShowZoneAz = true;
};

// One control group of the active-zone statistics: its event-point signals
// (+1, -1, 0 per point 0..N) and the term values at its marks.
struct TZoneControlGroup {
  TQoraIntegerList Signals;
  TQoraDoubleList Buy;
  TQoraDoubleList Sell;
};

class TOlderCompositeModel {
 public:
  // The table and the profile must outlive the model; either may be null
  // (no per-bar table: nothing is calculated; no profile: the LBC is at
  // point 1).
  TOlderCompositeModel(TFindDynamic* table, const TPredictorProfile* profile);
  ~TOlderCompositeModel();
  TOlderCompositeModel(const TOlderCompositeModel&) = delete;
  TOlderCompositeModel& operator=(const TOlderCompositeModel&) = delete;

  TOlderCompositeOptions Options;
  // The event that counts as no context (the program's default event).
  TEventDef DefaultEvent{};

  // The term's H from the harmonic item.
  double HarmonicFactor() const;
  // The table point of the LBC (1 when unset or without a profile).
  std::int32_t LbcPoint() const;
  bool ContextSet() const;

  // The whole calculation; without a per-bar table or without its astro
  // data nothing but the analysed index changes. An invalid term only
  // clears Valid.
  void CalculateComposite();
  // The composite curve from the composite distribution.
  void BuildCompositeCurve();
  // The analysed index at every point: the index value of the price bar
  // nearest to the point's moment when it lies within three bar lengths of
  // it; random numbers with RandomTest.
  void BuildAnalyzedIndex();
  // One training point into its split interval's distribution.
  void AddToIntervalDistribution(std::int32_t point, bool wrap, double term_value, double orb,
                                 double target);

  // The basic interval of the last `cycles` term cycles before the LBC.
  void SetBasicIntervalCycles(double cycles);

  double RandomValue() const;
  // The first index value at or after the point; 0 past N; 1e10 when none.
  double FirstTargetFrom(std::int32_t point) const;
  // Term cycles from the table's first moment to the LBC; 1e10 without a
  // period or off the term page.
  double CyclesBeforeLbc() const;
  // Term cycles from the start of the basic interval (by the options'
  // mode and cycles) to the LBC, times H on the cyclic coordinates; 1e10
  // without a period or off the term page.
  double TrainingCycles() const;
  // The first point of the basic interval (1..LBC point).
  std::int32_t BasicIntervalStart(std::int32_t mode, double cycles) const;
  // The smoothing orb of the current term (decimal degrees, or the linear
  // coordinate's unit).
  double SmoothingOrb() const;
  // What the target function is, with the orb: the status-bar text.
  std::string TargetCaption();

  // Trading signals at the composite curve's troughs (buy) and peaks (sell)
  // in TradeFirst..TradeLast, moved to the curve's extreme between two
  // signals of a kind, simulated into Trades, PriceList and ResultLine;
  // then the correlation. Nothing without a filled per-bar table; with
  // ShowBuySell off only the result line and picture are cleared.
  void ComputeBuySell();
  // The correlation of the composite curve with the target on the
  // interval: Correlation, CorrelationPairs, CorrelationText and
  // EnoughTargetPoints.
  void ComputeCorrelation(std::int32_t interval);
  // Searches the "Auto Adjust" factor alpha for the best correlation on
  // "A": 30 alphas from 0.01 to 1, each applied by `apply` (which sets the
  // program-wide alpha and recalculates, as "OK" of the target page does);
  // one line per alpha that gave a correlation into `lines`. The best alpha
  // (the smaller of equal ones) is applied again at the end; without any
  // correlation the last one tried stays. The interval is restored.
  // Returns the alpha left in use.
  double OptimizeWave(const std::function<void(double alpha)>& apply,
                      std::vector<std::string>& lines);
  // The term's period in days (divided by H for the cyclic coordinates);
  // 1e10 off the term page or without a period.
  double TermPeriodDays() const;
  // The composite curve scaled to 0..1 (all 0 for a constant curve, 1e10
  // where it has none) as a strategy element of the main chart, and the
  // repaint notifications; false, with nothing broadcast, when every slot
  // is taken or there is no per-bar table.
  bool AddCompositeElement(std::string_view name, std::uint32_t colour, std::int32_t width);

  // What the last calculation kept.
  std::int32_t Code = kTermGeo;
  double H = 1;
  double CycleLength = 360;
  std::int32_t FirstObject = 0;
  std::int32_t SecondObject = 0;
  std::int32_t OscillatorLength = 0;  // L of "Auto Adjust", points
  double Orb = 1;
  bool Valid = false;
  bool SignedArc = false;
  bool IntervalsFlag = false;  // every split interval holds more than 1.2 cycles
  std::int32_t BasicStart = 1;
  std::int32_t AreaFirst = 1;
  std::int32_t AreaLast = 1;
  std::int32_t IntervalMode = kUseAllPoints;
  double RangeLow = 0;
  double RangeHigh = 360;
  std::string Variation;  // "Variation=..%" or empty
  bool Busy = false;
  // Controls that the calculation enables: "Calculate", "Split on",
  // the split count, "intervals" and "View Summary"; the alignment list.
  bool IntervalControlsEnabled = false;
  bool AlignmentEnabled = false;

  // Per-point series over 1..N: the index (then the target function), its
  // trend, its smoothed copy, the term and the composite curve.
  TDArray& Index() { return *index_; }
  TDArray& Trend() { return *trend_; }
  TDArray& SmoothedIndex() { return *smoothed_; }
  TDArray& Term() { return *term_; }
  TDArray& Composite() { return *composite_; }

  TDistribution Distribution;
  std::array<TDistribution, kIntervalDistributions> Intervals;
  // The earliest and latest moment that each interval distribution received.
  std::array<double, kIntervalDistributions> IntervalEarliest{};
  std::array<double, kIntervalDistributions> IntervalLatest{};

  // Fills the event-point signals (+1 buy side, -1 sell side, per point
  // 0..N) of the points up to the LBC where the context event occurs, and
  // the control groups' signals: as many marks as events at random points
  // 1..LBC.
  void CollectZoneEvents();
  // The signed chi-square of the buy and the sell events in the zone lo..hi
  // of the term's value against the control groups' mean: negative when
  // fewer events than the mean fall inside, 0 below the minimum sample.
  void ZoneChiSquare(bool wrap, double lo, double hi, double& buy_chi, double& sell_chi) const;
  // The counts of one side (+1 buy, -1 sell) in a zone with the unsigned
  // chi-square and its confidence.
  TZoneStatistics ZoneStatistics(std::int32_t sign, double lo, double hi) const;
  // "top turning point" / "bottom turning point", "upward movement" /
  // "downward movement"; empty for "Empty".
  std::string ZoneEventName(std::int32_t sign) const;
  // A zone bound: a zodiac position (a cyclic coordinate of one object), a
  // fixed-width angle (a linear one) or an angle (two objects).
  std::string ZoneBoundText(double value) const;
  // Whether the split intervals' curves correlate positively over the
  // display cells first..last; clears PredictableZones when they do not.
  void IntervalsAgree(std::int32_t first_cell, std::int32_t last_cell);
  // Whether every pair of split intervals correlates by at least 0.1 over
  // the cells; `sum` receives the correlations.
  bool WindowAgreement(std::int32_t first_cell, std::int32_t last_cell, double& sum) const;
  // The agreement of the split intervals over the whole range of cells,
  // else over either half (PredictableZones), then the predictable zones.
  void CheckPredictableZones();
  // The mask of the cells where windows of about an eighth of the range
  // agree (the sum of their correlations there, 1e10 elsewhere) and its
  // text.
  void FindPredictableZones();
  // The zone distributions of the event points' chi-square against the
  // control groups, "AZ Present" and the active-zones text.
  void FindActiveZones();
  // The display cells of the composite distribution (its last cell number).
  std::int32_t ZoneCells() const { return Distribution.LastCell; }

  // The zones' state, filled by the zone searches.
  TDistribution BuyZones;
  TDistribution SellZones;
  TQoraDoubleList ZonesMask;  // per display cell; 1e10 outside the zones
  bool PredictableZones = false;
  std::string PredictableZonesText;
  std::string ActiveZonesText;
  bool ActiveZonesPresent = false;  // "AZ Present" shown
  TQoraIntegerList Signals;         // per point 0..N
  std::array<TZoneControlGroup, kControlGroups> Groups;
  std::int32_t GroupsInUse = 0;
  TQoraDoubleList BuyList;
  TQoraDoubleList SellList;
  std::int32_t ZoneEventCount = 0;   // event points of the last collection
  std::int32_t ZoneCollections = 0;  // collections since the model was made
  // How much the active-zone lines tell: 0 nothing more, 1 and 2 the
  // counts in the report's short or long form.
  std::int32_t ReportDetailMode = 0;

  // The buy/sell side. The trading range is set by the window (the LBC's
  // point when it is shown, a mouse selection later).
  std::int32_t TradeFirst = 1;
  std::int32_t TradeLast = 1;
  double MinSpread = 0;  // per cent; 0 keeps every signal
  bool ShowBuySell = true;
  std::int32_t CorrelationInterval = kIntervalA;
  // 0 none, -1 buy, +1 sell over TradeFirst..TradeLast; null before the
  // first run.
  const TDArray* TradeSignals() const { return trade_signals_.get(); }
  TSignalTrades Trades;
  std::vector<std::string> PriceList;
  // Profit, buy-and-hold and annual result with colour codes for the
  // styled text; empty when there was no profit to show.
  std::string ResultLine;
  // 1 the gain picture, 2 the loss picture, 0 none.
  std::int32_t ResultImage = 0;
  double Correlation = 1e10;
  std::int32_t CorrelationPairs = 0;
  bool CorrelationComputed = false;  // a number, not the "not enough" text
  std::string CorrelationText;
  bool EnoughTargetPoints = false;

 private:
  void EnsureSeries(std::int32_t n);
  std::int32_t SplitCount() const;
  TTermShape Shape() const;
  void MakeTarget();
  void SynodicTarget();
  void AutoAdjustTarget();
  void Train();
  void FinishDistributions();
  void FillZoneLists();
  std::string ZoneLine(double from, double to) const;
  std::string ActiveZoneLines(const TDistribution& zones, std::int32_t sign) const;
  // Term cycles from the moment to the LBC (times H on the cyclic
  // coordinates); 1e10 without a period or off the term page.
  double CyclesFrom(double moment) const;
  void FindExtremes(TDArray& marks) const;
  void PlaceAtCurveExtremes(TDArray& marks, double kind) const;
  void MakeResultLine();

  TFindDynamic* table_;
  const TPredictorProfile* profile_;
  std::unique_ptr<TDArray> index_, trend_, smoothed_, term_, composite_;
  std::string caption_;  // the target caption without the orb
  std::unique_ptr<TDArray> trade_signals_;
};

}  // namespace pendrel
