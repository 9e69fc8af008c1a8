/*
 * Trains a composite of the analyzed price index over the cycle of one term and draws it along the
 * whole time axis. CalculateComposite drives the work: BuildAnalyzedIndex fetches the index, the
 * term series and its value range follow, Train spreads the points up to the LBC into the main and
 * interval distributions, FinishDistributions rebins them, and BuildCompositeCurve reads the main
 * one back at each point's term value. The steps pass their results through members such as Code,
 * H, Orb, BasicStart and the area bounds, so their order cannot be changed freely.
 */
#include "models/composite/older/older_composite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "events/definitions/event_operations.h"
#include "events/records/position_conditions.h"
#include "foundation/math/chi_square.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "foundation/text/number_text.h"
#include "models/composite/busy_scope.h"
#include "models/composite/composite_colors.h"
#include "models/composite/composite_settings.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// Read in both directions by the two functions below. The order must match kKeywords, or the
// header would name another coordinate than the one calculated.
constexpr std::array<std::int32_t, kOlderCoordinateItems> kItemCodes = {
    kTermGeo,         kTermRightAscension, kTermHelio,  kTermDeclination,
    kTermGeoLatitude, kTermPhase,          kTermInMundo};

}  // namespace

std::int32_t OlderCoordinateCode(std::int32_t item) {
  if (item < 0 || item >= kOlderCoordinateItems) return kTermGeo;
  return kItemCodes[static_cast<std::size_t>(item)];
}

// A code that is not in the table gives item 0, which leads back to kTermGeo.
std::int32_t OlderCoordinateItem(std::int32_t code) {
  for (std::size_t k = 0; k < kItemCodes.size(); ++k)
    if (kItemCodes[k] == code) return static_cast<std::int32_t>(k);
  return 0;
}

std::string CriticalChiSquareText(double critical) {
  return "Probab=" + StrFormat("%5.2f", (1 - ChiSquareProbability(critical)) * 100) + "%";
}

const char* OlderCoordinateKeyword(std::int32_t item) {
  static constexpr std::array<const char*, kOlderCoordinateItems> kKeywords = {
      "", "R ASC", "HELIO", "DECL", "GEO LAT", "PHASE", "IN MUNDO"};
  if (item < 0 || item >= kOlderCoordinateItems) return kKeywords[0];
  return kKeywords[static_cast<std::size_t>(item)];
}

// The body numbers, not their texts, decide whether the second name appears. For texts A and B, no
// midpoint, coordinate item 3 and harmonic item 0 the result is "A -  B  DECL"; coordinate item 0
// adds no word and leaves two trailing spaces.
std::string OlderTermHeader(std::int32_t first, const std::string& first_text, std::int32_t second,
                            const std::string& second_text, bool midpoint,
                            std::int32_t coordinate_item, std::int32_t harmonic_item,
                            const std::string& harmonic_text) {
  std::string header = first_text;
  if (first != second) header += std::string(midpoint ? " / " : " - ") + " " + second_text;
  header += "  ";
  header += OlderCoordinateKeyword(coordinate_item);
  if (harmonic_item > 0) header += "  " + harmonic_text;
  return header;
}

TOlderCompositeModel::TOlderCompositeModel(TFindDynamic* table, const TPredictorProfile* profile)
    : table_(table), profile_(profile) {
  EnsureSeries(table_ != nullptr ? table_->Positions() : 1);
  Options.ZoneZigzag = SharedZigzagSettings();
  ApplyDiagramColors(Distribution);
}

TOlderCompositeModel::~TOlderCompositeModel() = default;

// The five series are replaced together, so the length of index_ stands for all. An unchanged
// length keeps their contents; a changed one frees the old arrays, and references taken earlier
// dangle.
void TOlderCompositeModel::EnsureSeries(std::int32_t n) {
  n = std::max(n, 1);
  if (index_ && index_->Last() == n) return;
  for (auto* series : {&index_, &trend_, &smoothed_, &term_, &composite_}) {
    *series = std::make_unique<TDArray>(1, n);
    (*series)->Fill(kMissing);
  }
}

double TOlderCompositeModel::HarmonicFactor() const {
  return HarmonicOfItem(Options.HarmonicItem, CompositeSettings().ManualHarmonic);
}

// Without a profile the LBC is point 1, and Train sees a single point.
std::int32_t TOlderCompositeModel::LbcPoint() const {
  return profile_ != nullptr ? profile_->LbcTableBar() : 1;
}

bool TOlderCompositeModel::ContextSet() const {
  return !SameEventDef(Options.ContextEvent, DefaultEvent);
}

// At least 1 because interval lengths are divided by it, and at most the number of distributions
// because it bounds the indexes into Intervals.
std::int32_t TOlderCompositeModel::SplitCount() const {
  return std::clamp(Options.SplitIntervals, 1, kIntervalDistributions);
}

// Takes the members as they stand, so Code, the objects, H and SignedArc must be set before the
// call.
TTermShape TOlderCompositeModel::Shape() const {
  TTermShape term;
  term.Code = Code;
  term.FirstObject = FirstObject;
  term.SecondObject = SecondObject;
  term.H = H;
  term.MidPoint = Options.MidPoint;
  term.DoubleMidPoint = Options.DoubleMidPoint;
  term.SignedArc = SignedArc;
  return term;
}

void TOlderCompositeModel::SetBasicIntervalCycles(double cycles) {
  Options.Cycles = cycles;
  Options.BasicIntervalMode = kDependingOnPeriod;
}

double TOlderCompositeModel::RandomValue() const {
  return ProgramRandom().Value();
}

// Carries the indicator from the history's bars over to the table's points by time. EnsureSeries
// has to run before the reference to Index() is taken, since it may replace the array.
void TOlderCompositeModel::BuildAnalyzedIndex() {
  if (table_ == nullptr) return;
  const std::int32_t n = table_->Positions();
  EnsureSeries(n);
  TTime_Set& history = table_->History();
  TTempArray values(std::max(history.BarCount(), 1));
  values.Fill(kMissing);
  history.ComputeIndicator(Options.AnalyzedIndex, &values);
  TDArray& index = Index();
  index.Fill(kMissing);
  // With a tick of 1, a bar 3 away from the point still gives it a value; one 4 away leaves the
  // point missing.
  const double reach = 3 * std::fabs(history.TimeTick);
  for (std::int32_t p = 1; p <= n; ++p) {
    if (Options.RandomTest) {
      index.SetValue(p, RandomValue());
      continue;
    }
    const double moment = table_->TimeOfBar(p);
    const std::int32_t bar = history.BarIndexAtTime(0, moment);
    const TSingle_Time_Set* found = history.Bar(bar);
    if (found == nullptr || bar > values.Count()) continue;
    if (std::fabs(found->Moment - moment) <= reach) index.SetValue(p, values[bar]);
  }
  index.FindMinMax();
}

void TOlderCompositeModel::CalculateComposite() {
  if (table_ == nullptr) return;
  BuildAnalyzedIndex();
  TBusyScope busy(Busy);
  // Cleared before the early returns below, so that a run that stops there leaves no zones or
  // texts of the previous one.
  Variation.clear();
  ActiveZonesPresent = false;
  ZonesMask.Clear();
  PredictableZones = false;
  PredictableZonesText.clear();
  ActiveZonesText.clear();

  if (Options.AngleBetweenPage) {
    if (!table_->BarsFilled) return;
    Code = OlderCoordinateCode(Options.CoordinateItem);
    H = HarmonicFactor();
    // A harmonic of 4 gives a cycle of 90.
    CycleLength = 360 / H;
    SecondObject = Options.SecondObject;
    FirstObject = Options.FirstObject;

    // The term is judged on the first point's record before anything else
    // changes.
    const TDynamicBar* first = table_->Bar(1);
    bool valid = first != nullptr && TermObjectsAllowed(Code, FirstObject, SecondObject);
    if (valid) {
      valid = !IsMissing(TermCoordinateValue(*first, Code, FirstObject)) &&
              !IsMissing(TermCoordinateValue(*first, Code, SecondObject));
    }
    if (!valid) {
      Valid = false;
      return;
    }
    Valid = true;

    SignedArc = TermIsSignedArc(Code, FirstObject, SecondObject, Options.MidPoint);
    const TTermShape term = Shape();
    // A fractional harmonic does not close at the end of the circle: at 1.5 the step from 360 back
    // to 0 takes the phase from 540, which is 180 on the circle, to 0. At 2 it goes from 720 to 0,
    // the same place, and no unwrapping is needed.
    const bool unwrap = !TermCoordinateIsLinear(Code) && !SignedArc &&
                        HarmonicItemIsFractional(Options.HarmonicItem);
    FillTermSeries(*table_, term, unwrap, Term());
    TermValueRange(term, Term(), RangeLow, RangeHigh);
    for (TDistribution* d : {&Distribution, &BuyZones, &SellZones})
      d->SetRange(RangeLow, RangeHigh);
    // All interval distributions get the main range, not just those in use, so that equal cells
    // stand for equal term values.
    for (TDistribution& d : Intervals) d.SetRange(RangeLow, RangeHigh);
    // Start values that the first real time replaces. An interval that receives no point keeps its
    // earliest above its latest.
    IntervalEarliest.fill(1e19);
    IntervalLatest.fill(-1e19);

    MakeTarget();
    Orb = SmoothingOrb();

    // Intervals that hold too few cycles would compare noise with noise.
    const std::int32_t n = SplitCount();
    // 10 cycles in 5 intervals give 2 and pass; in 10 intervals they give 1 and do not.
    IntervalsFlag = CyclesBeforeLbc() / n > 1.2;
    IntervalControlsEnabled = IntervalsFlag;

    const std::int32_t lbc = LbcPoint();
    BasicStart = BasicIntervalStart(Options.BasicIntervalMode, Options.Cycles);
    // The intervals lie before the basic interval and are as long as it is. With an LBC of 1000,
    // BasicStart 900 and n = 4 the area is 500..900. BasicStart 780 gives -100, within a fifth of
    // the LBC, so the area is cut to 1..780 and the intervals get shorter. BasicStart 700 gives
    // -500, too far, and the area becomes 1..1000, which includes the basic interval.
    const std::int32_t area_first = lbc - (lbc - BasicStart) * (n + 1);
    if (area_first < 0 && -area_first > 0.2 * lbc) {
      AreaFirst = 1;
      AreaLast = lbc;
    } else {
      AreaFirst = std::clamp(area_first, 1, lbc);
      AreaLast = BasicStart;
    }
    IntervalMode = Options.BasicIntervalMode;

    Train();
    FinishDistributions();
  }

  // The zone check comes before the curve because the curve may be masked by ZonesMask.
  if (Options.CalculateZones) CheckPredictableZones();
  BuildCompositeCurve();
  FillZoneLists();
  FindActiveZones();
}

// The main distribution takes the points from BasicStart to the LBC, while
// AddToIntervalDistribution sorts a point into its interval or drops it. One point can therefore
// enter both.
void TOlderCompositeModel::Train() {
  const std::int32_t lbc = std::min(LbcPoint(), table_->Positions());
  const bool context = ContextSet();
  const bool wrap = AspectPairAllowed(SecondObject, FirstObject, Code);
  const TDArray& target = Index();
  const TDArray& term = Term();
  for (std::int32_t i = 1; i <= lbc; ++i) {
    const double value = target.GetValue(i);
    const double phase = term.GetValue(i);
    if (IsMissing(value) || IsMissing(phase)) continue;
    if (context && !table_->EventHitAtBar(i, Options.ContextEvent, nullptr)) continue;
    if (i >= BasicStart) Distribution.AddSpread(wrap ? 1 : 0, phase, Orb, value);
    if (IntervalsFlag) AddToIntervalDistribution(i, wrap, phase, Orb, value);
  }
}

void TOlderCompositeModel::FinishDistributions() {
  Distribution.Rebin(1, 0, 0, Options.Accuracy);
  for (std::int32_t k = 0; k < SplitCount(); ++k)
    Intervals[static_cast<std::size_t>(k)].Rebin(1, 0, 0, Options.Accuracy);

  // The limits are taken before Detrend, so Variation and AlignmentEnabled describe the level
  // before it. Values from 80 to 100 give "Variation=20.00%". With no value at all lo stays 0 and
  // both are off.
  double lo = 0, hi = 0;
  bool any = false;
  for (std::int32_t k = 0; k <= Distribution.LastCell; ++k) {
    const double v = Distribution.Display[static_cast<std::size_t>(k)];
    if (v == kMissing) continue;
    lo = any ? std::min(lo, v) : v;
    hi = any ? std::max(hi, v) : v;
    any = true;
  }
  if (any && hi != 0 && lo > 0) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", (hi - lo) * 100 / hi);
    Variation = std::string("Variation=") + text + "%";
  }
  // Each synodic cycle was made to end where it began, so the distribution
  // is levelled the same way.
  if (Options.Algorithm == kSynodicTarget) Distribution.Detrend();
  AlignmentEnabled = lo > 0;
  if (Options.Alignment == 1 && lo > 0) Distribution.SetLimits(0, kMissing);
}

void TOlderCompositeModel::BuildCompositeCurve() {
  if (!Options.AngleBetweenPage) return;
  const bool masked = Options.CalculateZones && IntervalControlsEnabled && Options.Projection &&
                      ZonesMask.Count() > 0;
  const TQoraDoubleList* mask = masked ? &ZonesMask : nullptr;
  TDArray& curve = Composite();
  // Emptied before the next test, so a table without filled bars leaves an empty curve and not the
  // last one.
  curve.Fill(kMissing);
  if (table_ == nullptr || !table_->BarsFilled) return;
  const TDArray& term = Term();
  // Runs to the end of the series, past the LBC where training stopped; the values there are the
  // projection.
  for (std::int32_t i = 1; i <= curve.Last(); ++i) {
    // A point without a term value has no cell: the lookup would clamp it
    // to the last one.
    const double phase = term.GetValue(i);
    if (!IsMissing(phase)) curve.SetValue(i, Distribution.ValueAt(mask, phase));
  }
}

void TOlderCompositeModel::AddToIntervalDistribution(std::int32_t point, bool wrap,
                                                     double term_value, double orb, double target) {
  const std::int32_t n = SplitCount();
  std::int32_t k = 0;
  if (IntervalMode == kDependingOnPeriod) {
    const std::int32_t length = (AreaLast - AreaFirst) / n;
    // An area of 500..900 with n = 4 gives a length of 100: point 899 falls in 4, while point 900,
    // where the basic interval begins, computes to 5 and is dropped.
    if (length <= 0 || point < AreaFirst) return;
    k = (point - AreaFirst) / length + 1;
    if (k > n) return;
  } else {
    const std::int32_t length = LbcPoint() / n;
    if (length <= 0) return;
    // Here the last interval takes the remainder: with an LBC of 1000 and n = 3 the length is 333,
    // and point 1000 computes to 4 and is held at 3.
    k = std::min((point - 1) / length + 1, n);
  }
  if (k < 1) return;
  const auto slot = static_cast<std::size_t>(k - 1);
  Intervals[slot].AddSpread(wrap ? 1 : 0, term_value, orb, target);
  const double moment = table_->TimeOfBar(point);
  IntervalEarliest[slot] = std::min(IntervalEarliest[slot], moment);
  IntervalLatest[slot] = std::max(IntervalLatest[slot], moment);
}

void TOlderCompositeModel::FillZoneLists() {
  const auto fill = [this](const TQoraIntegerList& signals, TQoraDoubleList& buy,
                           TQoraDoubleList& sell) {
    buy.Clear();
    sell.Clear();
    // The lists are emptied before this test, so an invalid term leaves no values of an earlier
    // one.
    if (!Valid) return;
    const TDArray& term = Term();
    for (std::int32_t i = 0; i < signals.Count(); ++i) {
      const std::int32_t s = signals.Get(i);
      if (s == 1) buy.Add(term.GetValue(i));
      if (s == -1) sell.Add(term.GetValue(i));
    }
  };
  fill(Signals, BuyList, SellList);
  // Groups from GroupsInUse on keep their old lists, so readers must stop there.
  GroupsInUse = std::clamp(Options.ControlGroupsUsed, 0, kControlGroups);
  for (std::int32_t g = 0; g < GroupsInUse; ++g) {
    TZoneControlGroup& group = Groups[static_cast<std::size_t>(g)];
    fill(group.Signals, group.Buy, group.Sell);
  }
}

}  // namespace pendrel
