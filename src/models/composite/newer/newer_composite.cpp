/*
 * Builds a composite forecast from one astro term: the target curve up to the LBC is averaged over
 * the term's cycle into a diagram, and the diagram is read back at the term's value in every table
 * cell. CalculateComposite drives the work and passes results on through members, so its order
 * matters: the options become the coordinate, harmonic and objects, then come the term series, the
 * ranges, the orb, the split, the accumulation and finally the curves. Values are held per table
 * cell and copied to the bars of the price history. The zone work goes through replaceable hooks,
 * and 1e10 marks a missing value at each stage.
 */
#include "models/composite/newer/newer_composite.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/series/position_series.h"
#include "events/definitions/event_operations.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/chart/zodiac.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "models/composite/busy_scope.h"
#include "models/composite/composite_colors.h"
#include "models/composite/composite_settings.h"
#include "models/composite/composite_term.h"
#include "models/composite/smoothing_orbs.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

// One day in Julian centuries of 36525 days, the unit of the table's moments and of the pair
// periods here; dividing by it gives days, multiplying goes back.
constexpr double kOneDay = 1.0 / 36525;
constexpr std::int32_t kMoon = 1;

// Indexed by the position in the kind control, whose order is not that of the codes: item 3 is
// declination (code 5) and item 4 geocentric latitude (code 4). CoordinateKeyword's words follow
// the same order, so both lists must change together.
constexpr std::array<std::int32_t, kNewerKindItems> kKindCodes = {
    kTermGeo,   kTermRightAscension, kTermHelio,         kTermDeclination, kTermGeoLatitude,
    kTermPhase, kTermInMundo,        kTermHelioLatitude, kTermSidereal};

// Entry k belongs to harmonic item kNewerFirstFraction + k, so the order is part of the meaning of
// a stored item. The last two, 1/10 and 1/12, go beyond the nine fractions of the shared harmonic
// list.
constexpr std::array<double, 11> kFractions = {1.0 / 2, 1.0 / 3,  2.0 / 3, 1.0 / 4,
                                               3.0 / 4, 1.0 / 5,  2.0 / 5, 3.0 / 5,
                                               4.0 / 5, 1.0 / 10, 1.0 / 12};

constexpr std::array<double, 11> kCellWidths = {0.1, 0.2, 0.5, 1, 2, 5, 6, 10, 12, 15, 20};

// The kinds whose harmonic divides the orb, and whose Moon has an orb of
// its own.
bool HarmonicOrbKind(std::int32_t code) {
  return code == kTermGeo || code == kTermRightAscension || code == kTermPhase ||
         code == kTermInMundo || code == kTermSidereal;
}

// Both bounds are inclusive. Filling with the missing value lets readers tell a cell not yet
// computed from a real 0.
std::unique_ptr<TDArray> EmptySeries(std::int32_t first, std::int32_t last) {
  auto series = std::make_unique<TDArray>(first, last);
  series->Fill(kMissing);
  return series;
}

TCompositeZoneHooks& NoZones() {
  static TCompositeZoneHooks none;
  return none;
}

}  // namespace

std::int32_t NewerKindCode(std::int32_t item) {
  if (item < 0 || item >= kNewerKindItems) return kTermGeo;
  return kKindCodes[static_cast<std::size_t>(item)];
}

// Whole harmonics are one above their item: item 0 gives 1 and item 4 gives 5. An item outside the
// list gives 1, which leaves the full circle; the manual value is passed on as it is, even when 0.
double HarmonicMultiplier(std::int32_t item, double manual) {
  if (item >= 0 && item < kNewerFirstFraction) return item + 1;
  if (item >= kNewerFirstFraction && item < kNewerManualHarmonic)
    return kFractions[static_cast<std::size_t>(item - kNewerFirstFraction)];
  if (item == kNewerManualHarmonic) return manual;
  return 1;
}

std::int32_t NewerHarmonicItemOf(double h, double manual) {
  return HarmonicListItemOf(h, manual, kFractions, kNewerFirstFraction);
}

// The inverse of NewerKindCode. An unknown code gives item 0, in line with NewerKindCode, which
// turns an unknown item into the geocentric code.
std::int32_t NewerKindItem(std::int32_t code) {
  for (std::int32_t item = 0; item < kNewerKindItems; ++item)
    if (NewerKindCode(item) == code) return item;
  return 0;
}

const char* CoordinateKeyword(std::int32_t item) {
  static constexpr std::array<const char*, kNewerKindItems> kWords = {
      "", "R ASC", "HELIO", "DECL", "GEO LAT", "PHASE", "IN MUNDO", "HELIO LAT", "SEDEREAL"};
  return item >= 0 && item < kNewerKindItems ? kWords[static_cast<std::size_t>(item)] : "";
}

// An item outside the list falls back to the finest width, 0.1.
double AccuracyCellWidth(std::int32_t item) {
  if (item < 0 || item >= static_cast<std::int32_t>(kCellWidths.size())) return kCellWidths[0];
  return kCellWidths[static_cast<std::size_t>(item)];
}

bool NewerTermObjectsAllowed(std::int32_t code, std::int32_t first, std::int32_t second) {
  const auto all = [&](auto allowed) { return allowed(first) && allowed(second); };
  // This common range test comes first because the default case below checks only the upper bound
  // and relies on it to exclude negative numbers.
  if (!all([](std::int32_t n) { return n >= 0 && n < 40; })) return false;
  switch (code) {
    case kTermGeo:
    case kTermSidereal:
      return true;
    case kTermPhase:
      return all([](std::int32_t n) { return n >= 1 && n <= 9; });
    case kTermHelio:
      // Object 1, the Moon, is left out of the heliocentric kind; the heliocentric latitude below
      // leaves out object 0 as well.
      return all([](std::int32_t n) { return n == 0 || (n >= 2 && n <= 14); });
    case kTermHelioLatitude:
      return all([](std::int32_t n) { return (n >= 2 && n <= 14) || n == 30 || n == 34; });
    default:
      return first < 15 && second < 15;
  }
}

// Either pointer may be null: the model then works with a single cell or an LBC at cell 1. The
// series are sized first, and the buy and sell range starts as everything from the LBC's cell to
// the table's end.
TNewerCompositeModel::TNewerCompositeModel(TFindDynamic* table, const TPredictorProfile* profile)
    : table_(table), profile_(profile) {
  EnsureSeries();
  ApplyDiagramColors(DiagramDistribution);
  ResetBuySellRange();
}

TNewerCompositeModel::~TNewerCompositeModel() = default;

void TNewerCompositeModel::EnsureSeries() {
  const std::int32_t n = Cells();
  const std::int32_t axis = table_ != nullptr ? table_->History().TimeAxis.Count() : 0;
  // The five cell series are created together, so the target's length stands for all of them. A
  // changed table size replaces them and drops their values; with an unchanged size the old values
  // stay until a later step refills them.
  if (!target_ || target_->Last() != n) {
    for (auto* series : {&target_, &trend_, &smoothed_, &term_, &composite_})
      *series = EmptySeries(1, n);
  }
  // The bar curves follow the length of the price history's time axis, with ten entries to spare,
  // and not the table's cell count.
  if (!composite_bars_ || composite_bars_->Last() != axis + 10) {
    composite_bars_ = EmptySeries(1, axis + 10);
    target_bars_ = EmptySeries(1, axis + 10);
  }
}

std::int32_t TNewerCompositeModel::Cells() const {
  // At least 1, even for an empty table, so that the clamps to 1..Cells() have a valid range and
  // the series have one entry.
  return table_ != nullptr ? std::max(table_->Positions(), 1) : 1;
}

std::int32_t TNewerCompositeModel::LbcCell() const {
  return std::clamp(profile_ != nullptr ? profile_->LbcTableBar() : 1, 1, Cells());
}

std::int32_t TNewerCompositeModel::VerifyEndCell() const {
  return std::clamp(profile_ != nullptr ? profile_->VerifyEndTableBar() : 1, 1, Cells());
}

double TNewerCompositeModel::LbcMoment() const {
  const double lbc = profile_ != nullptr ? profile_->Lbc() : kMissing;
  // The profile's own moment is preferred; the start of the LBC's cell replaces it only when it is
  // missing and there is a table. Without either the result is missing.
  return IsMissing(lbc) && table_ != nullptr ? table_->TimeOfBar(LbcCell()) : lbc;
}

// Counts from 1 while the array counts from 0. It gives null for a number out of range and for a
// slot that has not been created, so callers must test the result.
TDistribution* TNewerCompositeModel::IntervalDiagram(std::int32_t k) {
  if (k < 1 || k > kIntervalDiagramSlots) return nullptr;
  return IntervalDistributions[static_cast<std::size_t>(k - 1)].get();
}

void TNewerCompositeModel::ResetBuySellRange() {
  BuySellFirstCell = LbcCell();
  BuySellLastCell = Cells();
}

// In days, and computed from the members that CalculateComposite sets beforehand. A pair period of
// 0.01 centuries is 365.25 days and at harmonic 4 becomes 91.3125; a linear coordinate has no
// harmonic cycle and keeps the full period.
double TNewerCompositeModel::ComputeTermPeriod() const {
  double p = PairCyclePeriod(FirstObject, SecondObject, CoordinateKind);
  if (IsMissing(p)) return kMissing;
  if (!TermCoordinateIsLinear(CoordinateKind)) p /= Harmonic;
  return p / kOneDay;
}

double TNewerCompositeModel::CyclesBeforeLbc() const {
  if (table_ == nullptr) return kMissing;
  const double p = PairCyclePeriod(FirstObject, SecondObject, CoordinateKind);
  if (IsMissing(p)) return kMissing;
  // Both moments and the period are in centuries. A table starting 0.1 before the LBC holds 10
  // cycles of a period of 0.01, and 40 at harmonic 4. A period of 0 makes the quotient infinite or
  // undefined, which the last line turns into a missing value.
  double cycles = (LbcMoment() - table_->FirstMoment()) / p;
  if (!TermCoordinateIsLinear(CoordinateKind)) cycles *= Harmonic;
  return std::isfinite(cycles) ? cycles : kMissing;
}

double TNewerCompositeModel::CyclesInTrainingRange() const {
  if (table_ == nullptr) return kMissing;
  const double p = PairCyclePeriod(FirstObject, SecondObject, CoordinateKind);
  if (IsMissing(p)) return kMissing;
  const std::int32_t first = FirstTrainingCell(Options.TrainingMode, Options.MemoryCycles);
  double cycles = (LbcMoment() - table_->TimeOfBar(first)) / p;
  if (!TermCoordinateIsLinear(CoordinateKind)) cycles *= Harmonic;
  return std::isfinite(cycles) ? cycles : kMissing;
}

// Only the mode that depends on the period shortens the training range to the last cycles; other
// modes, or an unknown cycle count, train from cell 1.
std::int32_t TNewerCompositeModel::FirstTrainingCell(std::int32_t mode, double cycles) const {
  const double before = CyclesBeforeLbc();
  if (IsMissing(before) || mode != kDependingOnPeriod) return 1;
  return LastCyclesStart(LbcCell(), cycles, before);
}

// Reads the options directly and not the members of the last calculation, so it follows a changed
// option at once. It has a value only for a term of one object. At harmonic 4 a position of 200
// degrees becomes 20, the remainder of the 90 degree cycle.
double TNewerCompositeModel::NatalPositionInTerm(std::int32_t object) const {
  if (Options.FirstObject != Options.SecondObject) return kMissing;
  double h = HarmonicMultiplier(Options.HarmonicItem, CompositeSettings().ManualHarmonic);
  // The cycle is 360 / h, so a manual harmonic of 0 must not reach the reduction.
  if (h == 0) h = 1;
  const std::int32_t code = NewerKindCode(Options.KindItem);
  const double v = NatalPosition(ProgramCharts()[0], code, object);
  if (IsMissing(v) || TermCoordinateIsLinear(code)) return v;
  return ReduceToHarmonicCycle(v, h);
}

double TNewerCompositeModel::MinCyclesPerSplit() const {
  // The Sun's own year is the one term whose cycles are exact enough to
  // split more finely.
  const bool sun_geo =
      Options.FirstObject == 0 && Options.SecondObject == 0 && Options.KindItem == 0;
  return sun_geo ? 1.0 : 1.2;
}

std::int32_t TNewerCompositeModel::SplitIntervalCount() const {
  std::int32_t n = std::clamp(Options.SplitIntervals, 1, kIntervalDiagramSlots);
  const double per_split = MinCyclesPerSplit();
  // Reduces the requested number until each interval has enough cycles. With 5 cycles, 1.2 per
  // interval and 6 requested, 7.2 exceeds 5, and 5 / 1.2 = 4.17 is cut to 4. The reduced number is
  // held to 2 or more. TrainingCycles must be set before this is called.
  if (!IsMissing(TrainingCycles) && n * per_split > TrainingCycles) {
    const double fit = std::trunc(TrainingCycles / per_split);
    n = static_cast<std::int32_t>(std::clamp(fit, 2.0, static_cast<double>(kIntervalDiagramSlots)));
  }
  return n;
}

// Returns the first target value at or after the cell. The two failures differ: a cell past the
// end gives 0, while a series with nothing left from there on gives the missing value.
double TNewerCompositeModel::FirstTargetFrom(std::int32_t cell) const {
  const TDArray& target = *target_;
  if (cell > target.Last()) return 0;
  double v = kMissing;
  for (std::int32_t i = std::max(cell, target.First()); i <= target.Last(); ++i) {
    v = target.GetValue(i);
    if (!IsMissing(v)) return v;
  }
  return v;
}

// ---- the calculation

void TNewerCompositeModel::CalculateComposite() {
  if (table_ == nullptr) return;
  EnsureSeries();
  TCompositeZoneHooks& zones = Zones != nullptr ? *Zones : NoZones();
  const std::int32_t slots = std::clamp(Options.SplitIntervals, 1, kIntervalDiagramSlots);
  for (std::int32_t k = 0; k < slots; ++k) {
    auto& slot = IntervalDistributions[static_cast<std::size_t>(k)];
    if (!slot) slot = std::make_unique<TDistribution>();
  }
  ComputeTargetCurve();

  TBusyScope busy(Calculating);
  // The results of the last run are cleared before the early returns below, so a table without
  // bars or a term that cannot be computed does not leave old zones on show.
  Panel8Text.clear();
  ActiveZonesShown = false;
  PredictableZoneCells.Clear();
  ZonesFound = false;
  zones.ClearZoneTexts(*this);
  if (!table_->BarsFilled) return;

  CoordinateKind = NewerKindCode(Options.KindItem);
  Harmonic = HarmonicMultiplier(Options.HarmonicItem, CompositeSettings().ManualHarmonic);
  // Harmonic 4 gives a circle of 90 degrees and harmonic 1/2 one of 720.
  TermCircle = 360 / Harmonic;
  FirstObject = Options.FirstObject;
  SecondObject = Options.SecondObject;
  TermPeriod = ComputeTermPeriod();
  TermComputable = JudgeTerm();
  if (!TermComputable) return;
  // Set before the term series is filled, since the term's shape, its unwrapping and the orb all
  // depend on it.
  InnerDifference =
      !Options.MidPoint && AspectPairIsInner(FirstObject, SecondObject, CoordinateKind);

  // The value range is taken from the term values themselves, so they come
  // first.
  FillTermPositions();
  SetDiagramRanges();
  TransformTarget();
  ChooseOrb();

  // Must come before PlaceSplit and the later steps, as SplitIntervalCount reads it. Zones need
  // two intervals to compare, so at least 2.4 cycles, or 2 for the Sun's own year.
  TrainingCycles = CyclesBeforeLbc();
  ZonesPossible = 2 * MinCyclesPerSplit() <= TrainingCycles;
  ZoneControlsEnabled = ZonesPossible;
  PlaceSplit();
  Accumulate();
  FinishDiagram();

  BuildCompositeCurve();
  ComputeCorrelation();
  // The window keeps 30 control-group lists although its control offers
  // more.
  zones.ActiveZoneStatistics(*this, std::clamp(Options.ControlGroups, 0, 30));
  // Done after TransformTarget, so the bars receive the target as that step left it.
  FillBarCurve(*target_, *target_bars_);
}

bool TNewerCompositeModel::JudgeTerm() {
  if (!NewerTermObjectsAllowed(CoordinateKind, FirstObject, SecondObject)) return false;
  // Only the first cell is examined, and it speaks for the whole table: a value missing there for
  // either object stops the calculation.
  const TDynamicBar* first = table_->Bar(1);
  if (first == nullptr) return false;
  // Sidereal positions are geocentric longitudes turned by the ayanamsa.
  const std::int32_t quantity = CoordinateKind == kTermSidereal ? kTermGeo : CoordinateKind;
  return !IsMissing(TermCoordinateValue(*first, quantity, FirstObject)) &&
         !IsMissing(TermCoordinateValue(*first, quantity, SecondObject));
}

namespace {

// The shape of the shared term arithmetic for this window's term: its
// difference runs from the first body to the second (second minus first),
// so the shape's objects are the window's exchanged. Sidereal pairs read
// the geocentric longitudes: the ayanamsa cancels out of a difference.
TTermShape NewerShape(const TNewerCompositeModel& m, const TNewerCompositeOptions& o) {
  TTermShape shape;
  shape.Code = m.CoordinateKind == kTermSidereal ? kTermGeo : m.CoordinateKind;
  shape.FirstObject = m.SecondObject;
  shape.SecondObject = m.FirstObject;
  shape.H = m.Harmonic;
  shape.MidPoint = o.MidPoint;
  // An inner pair's mid-point stays near both bodies and is not doubled.
  shape.DoubleMidPoint =
      o.DoubleMidPoint && !AspectPairIsInner(m.FirstObject, m.SecondObject, m.CoordinateKind);
  // Taken from the model's member, so the shape is right only once CalculateComposite has set
  // InnerDifference.
  shape.SignedArc = m.InnerDifference;
  return shape;
}

}  // namespace

void TNewerCompositeModel::FillTermPositions() {
  TDArray& term = *term_;
  const TTermShape shape = NewerShape(*this, Options);
  // A single sidereal body has no second longitude to cancel the ayanamsa, so it is subtracted
  // cell by cell below.
  const bool sidereal_body = CoordinateKind == kTermSidereal && shape.OneObject();
  term.Fill(kMissing);
  for (std::int32_t i = 1; i <= term.Last(); ++i) {
    const TDynamicBar* bar = table_->Bar(i);
    if (bar == nullptr) continue;
    if (!sidereal_body) {
      term.SetValue(i, TermValue(*bar, shape));
      continue;
    }
    const double geo = TermCoordinateValue(*bar, kTermGeo, FirstObject);
    if (IsMissing(geo)) continue;
    const double v = geo - Ayanamsa(table_->TimeOfBar(i));
    // The angle is stretched to a full circle, reduced by 360 and shrunk back. With a circle of
    // 30, 76 degrees becomes 912, then 192, then 16, which is 76 less two circles.
    term.SetValue(i, FloatMod(360, v * 360 / TermCircle) * TermCircle / 360);
  }
  // The range includes the manual item, whatever its value, because its circle can also exceed 360
  // degrees.
  const bool fractional =
      Options.HarmonicItem >= kNewerFirstFraction && Options.HarmonicItem <= kNewerManualHarmonic;
  if (fractional && !InnerDifference && !TermCoordinateIsLinear(CoordinateKind))
    UnwrapTermSeries(TermCircle, term);
}

void TNewerCompositeModel::SetDiagramRanges() {
  TermValueRange(NewerShape(*this, Options), *term_, DiagramRangeLow, DiagramRangeHigh);
  // Every diagram gets the same range, so that a cell number means the same term value in each;
  // CheckIntervalAgreement compares the intervals cell by cell on that basis.
  for (TDistribution* d : {&DiagramDistribution, &UpZoneDistribution, &DownZoneDistribution})
    d->SetRange(DiagramRangeLow, DiagramRangeHigh);
  for (auto& slot : IntervalDistributions)
    if (slot) slot->SetRange(DiagramRangeLow, DiagramRangeHigh);
  // The limits start crossed, so any real value lies below the earliest and above the latest; an
  // interval that receives nothing can be told by them.
  IntervalEarliest.fill(1e19);
  IntervalLatest.fill(-1e19);
}

// Later choices override earlier ones: the coordinate's own orb, then the inner difference, then
// in mundo, then an orb stored for this pair and kind. A longitude orb of 6 at harmonic 4 becomes
// 1.5, in step with the shorter circle.
void TNewerCompositeModel::ChooseOrb() {
  const std::int32_t code = CoordinateKind;
  const bool moon = FirstObject == kMoon || SecondObject == kMoon;
  double orb = 0;
  if (code == kTermGeoLatitude || code == kTermHelioLatitude) {
    orb = Options.OrbLatitude;
  } else if (code == kTermDeclination) {
    orb = Options.OrbDeclination;
  } else {
    orb = (moon && HarmonicOrbKind(code) ? Options.OrbMoon : Options.OrbLongitude) / Harmonic;
  }
  if (InnerDifference) orb = Options.OrbDeclination;
  if (code == kTermInMundo) orb = Options.OrbInMundo;
  double special = 0;
  // The lookup takes the kind control's item, not the coordinate code.
  if (GetSmoothingOrb(FirstObject, SecondObject, Options.KindItem, special, orb))
    orb = HarmonicOrbKind(code) ? special / Harmonic : special;
  // Last, so that no source of the orb can leave it at 0: a bell of no
  // width gives every contribution the weight 0.
  if (orb == 0) orb = 1;
  SmoothingOrb = orb;
}

void TNewerCompositeModel::PlaceSplit() {
  TrainingFirstCell = FirstTrainingCell(Options.TrainingMode, Options.MemoryCycles);
  const std::int32_t lbc = LbcCell();
  const std::int32_t k = SplitIntervalCount() + 1;
  // Reaches back one training length more than there are intervals. With the LBC at 1000, training
  // from 900 and 4 intervals, the split starts at 1000 - 5 * 100 = 500.
  const std::int32_t first = lbc - k * (lbc - TrainingFirstCell);
  // A start before the table by more than a fifth of the LBC's cell number gives up the training
  // anchor and splits all of 1..LBC. With the LBC at 1000, a start of -500 does so, while -100 is
  // just held to cell 1.
  if (first < 0 && -first > 0.2 * lbc) {
    SplitFirstCell = 1;
    SplitAnchorCell = lbc;
  } else {
    SplitFirstCell = std::clamp(first, 1, lbc);
    SplitAnchorCell = TrainingFirstCell;
  }
  SplitMode = Options.TrainingMode;
}

void TNewerCompositeModel::Accumulate() {
  TCompositeZoneHooks& zones = Zones != nullptr ? *Zones : NoZones();
  const TDArray& target = *target_;
  const TDArray& term = *term_;
  // Nothing after the LBC enters the diagram, so the composite's course beyond it is a projection.
  const std::int32_t lbc = std::min(LbcCell(), target.Last());
  const bool wrap = AspectPairAllowed(FirstObject, SecondObject, CoordinateKind);
  const bool context = !SameEventDef(Options.ZoneContext, EmptyEvent);
  const std::int32_t repeats = EmphasisRepeats(CompositeSettings().EmphasisLevel);
  const double lbc_moment = LbcMoment();
  const double last_period = TermPeriod * kOneDay;
  // The diagram's axis wraps round once: a bell wider than the whole circle
  // loses what lies beyond one more turn instead of piling onto itself.
  const auto add = [&](double x, double y) {
    DiagramDistribution.AddSpread(wrap ? 1 : 0, x, SmoothingOrb, y, 1);
  };
  for (std::int32_t i = 1; i <= lbc; ++i) {
    const double y = target.GetValue(i);
    if (IsMissing(y)) continue;
    const double x = term.GetValue(i);
    if (context && !table_->EventHitAtBar(i, Options.ZoneContext, nullptr)) continue;
    if (i >= TrainingFirstCell) {
      add(x, y);
      // Cells within the last term period before the LBC are added again: 2 repeats give them
      // three times the weight of older ones. TermPeriod is in days and was turned back into
      // centuries for this test.
      if (repeats > 0 && lbc_moment - table_->TimeOfBar(i) < last_period)
        for (std::int32_t r = 0; r < repeats; ++r) add(x, y);
    }
    // Outside the training test on purpose of the split, which can begin before the training
    // range; the missing target and the zone context still exclude a cell here.
    if (ZonesPossible) zones.AddToSubIntervalDiagram(*this, i, wrap, y, SmoothingOrb, x);
  }
}

void TNewerCompositeModel::FinishDiagram() {
  const double width = AccuracyCellWidth(Options.AccuracyItem);
  TDistribution& d = DiagramDistribution;
  // The interval diagrams are rebinned with the same width as the main one, as their display cells
  // are compared by number later.
  d.Rebin(1, 0, 0, width);
  for (std::int32_t k = 1; k <= SplitIntervalCount(); ++k)
    if (TDistribution* slot = IntervalDiagram(k)) slot->Rebin(1, 0, 0, width);

  // An empty diagram keeps its limits crossed (the minimum above the
  // maximum): it has no variation and nothing to align.
  const auto filled = [&d] { return d.DisplayMin <= d.DisplayMax; };
  Panel8Text.clear();
  // The spread as a share of the maximum: limits of 40 and 50 give 20.00%. It needs a minimum
  // above 0, and it is written before the detrending below, so it describes the diagram as
  // accumulated.
  if (filled() && d.DisplayMax != 0 && d.DisplayMin > 0)
    Panel8Text = "Variation=" + FixedTwo((d.DisplayMax - d.DisplayMin) * 100 / d.DisplayMax) + "%";
  // Each synodic cycle ends where it began, and so does the diagram.
  if (Options.Algorithm == kSynodicTarget) d.Detrend();
  AlignmentEnabled = filled() && d.DisplayMin > 0;
  if (Options.AlignmentItem == 1 && AlignmentEnabled) d.SetLimits(0, kMissing);
  DiagramEntropy = d.Entropy();
  if (Options.UseZones) FindPredictableZones();
}

void TNewerCompositeModel::FindPredictableZones() {
  const std::int32_t last = DiagramDistribution.LastCell - 1;
  // The whole range, else either half. (A single cell, tried by earlier
  // forms of this test, never yields a correlation, so it is not tried.)
  const std::array<std::array<std::int32_t, 2>, 3> tries = {
      {{0, last}, {0, last / 2}, {last / 2, last}}};
  for (const auto& range : tries) {
    // Set anew for each try because CheckIntervalAgreement only ever clears the flag.
    ZonesFound = true;
    CheckIntervalAgreement(range[0], range[1]);
    if (ZonesFound) break;
  }
  TCompositeZoneHooks& zones = Zones != nullptr ? *Zones : NoZones();
  zones.ComputePredictableZones(*this);
}

// Correlates each pair of interval diagrams, 6 pairs for 4 intervals, over the cells where both
// have a value. One negative correlation refutes the agreement, while 0 passes. Pairs without a
// correlation are skipped, but at least one must count.
void TNewerCompositeModel::CheckIntervalAgreement(std::int32_t first_cell, std::int32_t last_cell) {
  const std::int32_t s = SplitIntervalCount();
  if (s < 2) {
    ZonesFound = false;
    return;
  }
  std::int32_t counted = 0;
  TQoraDoubleAndDoubleList pairs;
  for (std::int32_t a = 1; a < s; ++a) {
    for (std::int32_t b = a + 1; b <= s; ++b) {
      const TDistribution* da = IntervalDiagram(a);
      const TDistribution* db = IntervalDiagram(b);
      if (da == nullptr || db == nullptr) continue;
      pairs.Clear();
      // Held to the shorter of the two displays, so that the index below stays inside both.
      const std::int32_t last = std::min({last_cell, da->LastCell, db->LastCell});
      for (std::int32_t c = std::max(first_cell, 0); c <= last; ++c) {
        const double va = da->Display[static_cast<std::size_t>(c)];
        const double vb = db->Display[static_cast<std::size_t>(c)];
        if (!IsMissing(va) && !IsMissing(vb)) pairs.Add(vb, va, 0);
      }
      const double r = pairs.Correlation(0);
      if (IsMissing(r)) continue;
      ++counted;
      if (r < 0) ZonesFound = false;
    }
  }
  if (counted == 0) ZonesFound = false;
}

// Can be run on its own after a change of the display options: it uses the diagram and term series
// already there and checks the table and the series sizes itself.
void TNewerCompositeModel::BuildCompositeCurve() {
  if (table_ == nullptr) return;
  EnsureSeries();
  const TDistribution& d = DiagramDistribution;
  // The zones' mask has one entry per display cell; a shorter one (left
  // from another cell width) masks nothing.
  const bool masked = Options.UseZones && ZonesPossible && Options.ZonesProjection &&
                      PredictableZoneCells.Count() > d.LastCell;
  const TQoraDoubleList* mask = masked ? &PredictableZoneCells : nullptr;
  TDArray& curve = *composite_;
  curve.Fill(kMissing);
  if (table_->BarsFilled) {
    const TDArray& term = *term_;
    for (std::int32_t i = 1; i <= curve.Last(); ++i) {
      // A cell without a term value has no place on the axis (the lookup
      // would clamp it into the last display cell).
      const double x = term.GetValue(i);
      if (!IsMissing(x)) curve.SetValue(i, d.ValueAt(mask, x));
    }
  }
  FillBarCurve(curve, *composite_bars_);
  // The sign is turned only after the bars are copied, so each series is negated exactly once.
  // Missing values are left alone, since a negated 1e10 would no longer be recognised as missing.
  if (!Options.Flip) return;
  for (TDArray* series : {composite_.get(), composite_bars_.get()})
    for (std::int32_t i = series->First(); i <= series->Last(); ++i) {
      const double v = series->GetValue(i);
      if (!IsMissing(v)) series->SetValue(i, -v);
    }
}

void TNewerCompositeModel::FillBarCurve(const TDArray& cells, TDArray& bars) const {
  bars.Fill(kMissing);
  const TQoraDoubleList& axis = table_->History().TimeAxis;
  // Entry k of the axis is index k of the bar curve, which starts at 1
  // (entry 0 holds no moment).
  const std::int32_t first = std::max(bars.First(), 1);
  // The bar curve is longer than the axis: with 101 axis entries it has 111 places, of which
  // 1..100 can be filled and the rest stay missing.
  const std::int32_t last = std::min(bars.Last(), axis.Count() - 1);
  for (std::int32_t k = first; k <= last; ++k) {
    const double moment = axis.Get(k);
    if (IsMissing(moment)) continue;
    // The table's last moment closes its last cell rather than opening one
    // beyond it.
    const std::int32_t cell =
        moment == table_->LastMoment() ? table_->Positions() : table_->BarOfTime(moment);
    // A moment that falls in no cell leaves its bar missing.
    if (cell >= 1) bars.SetValue(k, cells.GetValue(cell));
  }
}

}  // namespace pendrel
