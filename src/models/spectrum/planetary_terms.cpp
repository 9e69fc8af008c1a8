/*
 * Searches for bodies and pairs of bodies whose angle follows a target series, and turns the terms
 * found into text, a display grid, events and wave formulas. SearchPlanetaryTerms walks through
 * kinds and pairs; for each, TSearchRun fits sine and cosine sums on one range of bars and judges
 * the model by its correlation on the next. Accepted terms are finally sorted by that correlation.
 * Angles are in degrees, harmonic coefficients start at index 1, and kMissing marks a value that
 * does not exist. The display and event functions only read finished terms.
 */
#include "models/spectrum/planetary_terms.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "events/waves/wave_records.h"
#include "foundation/chart/element_record.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/lists/xy_series_list.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/price_index_record.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "shell/lbc_profile.h"

namespace pendrel {

namespace {

constexpr double kRad = std::numbers::pi / 180;
// The order matters when two kinds give nearly the same term: the earlier one is accepted and the
// later one dropped as a duplicate. The progress total relies on there being three entries.
constexpr std::uint8_t kSearchKinds[] = {kTermGeocentric, kTermHeliocentric, kTermPlanetaryPhase};

const char* KindWord(std::uint8_t kind) {
  switch (kind) {
    case kTermGeocentric:
      return " geo";
    case kTermHeliocentric:
      return " helio";
    case kTermPlanetaryPhase:
      return " phase";
    default:
      return "";
  }
}

const char* KindGlyphWord(std::uint8_t kind) {
  switch (kind) {
    case kTermGeocentric:
      return " GEO";
    case kTermHeliocentric:
      return " HELIO";
    case kTermPlanetaryPhase:
      return " PHASE";
    default:
      return "";
  }
}

// The wave event's coordinate mode and the period mode of a term's kind.
int WaveModeOf(std::uint8_t kind) {
  switch (kind) {
    case kTermHeliocentric:
      return 1;
    case kTermMundane:
      return 2;
    case kTermPlanetaryPhase:
      return 3;
    default:
      return 0;
  }
}

// An inner angle passes through unchanged, while others are brought into one turn, so 370 becomes
// 10. FitAndVerify and Value pass a multiple of the angle and so reduce again for each harmonic.
double Reduced(double x, bool inner) {
  return inner ? x : FloatMod(360, x);
}

double HelioLongitude(const TElementRecord& record, std::int32_t n) {
  if (n < 0 || n >= 15) return kMissing;
  return static_cast<double>(record.Arrays[kHelioLongitudeArray][static_cast<std::size_t>(n)]);
}

// The index limit depends on the kind: below 40 for geocentric longitudes, below 15 for
// heliocentric ones. A kind without a position here gives a missing value, not a zero that would
// look like a real angle.
double KindPosition(const TElementRecord& record, std::uint8_t kind, std::int32_t n) {
  switch (kind) {
    case kTermGeocentric:
      return n >= 0 && n < 40 ? Real6ToDouble(record.Longitudes[static_cast<std::size_t>(n)])
                              : kMissing;
    case kTermHeliocentric:
      return HelioLongitude(record, n);
    case kTermPlanetaryPhase:
      return ElementDifference(record, n);
    default:
      return kMissing;
  }
}

double ValueOf(const TTempArray& series, std::int32_t b) {
  return b >= 0 && static_cast<std::size_t>(b) < series.Values.size() ? series[b] : kMissing;
}

void AddToLists(const TEventDef& event, const std::vector<TEvList*>& lists) {
  for (TEvList* list : lists)
    if (list != nullptr) list->Add(event, "", 1.0, kMissing, kMissing, 2.7);
}

// The number of FAM centres of an orb: 0, orb/2, ... below 360; none for
// an orb that is not above 0 (its step would never reach 360).
std::int32_t FamCentres(double orb) {
  if (!(orb > 0)) return 0;
  const double half = orb / 2;
  // An orb of 7 steps by 3.5 and gives 103 centres, the last at 357. Multiplying, instead of
  // adding up half orbs, avoids growing rounding error and matches how MakeFamEvents places the
  // centres.
  std::int32_t n = 0;
  while (n * half < 360) ++n;
  return n;
}

// The per-step state of one search run.
struct TSearchRun {
  // These are references, so the setup, hooks and list must outlive the run; terms go straight
  // into the caller's list.
  const TTermSearchSetup& Setup;
  const TTermSearchHooks& Hooks;
  TTermList& Terms;
  std::vector<TTermPair> Accepted;
  std::int64_t Total = 1;
  TTermSearchOutcome Outcome;
  // Angle of each bar of the current pair and kind, 1e10 where none.
  std::vector<double> Angles;
  std::vector<double> Targets;
  std::vector<double> Models;

  bool Step() {
    ++Outcome.Steps;
    const auto percent = static_cast<std::int32_t>(
        std::nearbyint(100.0 * static_cast<double>(Outcome.Steps) / static_cast<double>(Total)));
    if (Hooks.Step && !Hooks.Step(percent)) Outcome.Broken = true;
    return !Outcome.Broken;
  }

  void FillAngles(std::uint8_t kind, std::int32_t i, std::int32_t j, bool inner) {
    const TFindDynamic& table = *Setup.Table;
    const TTime_Set& history = table.History();
    const std::int32_t bars = Setup.OnTableScale ? table.BarCount() : history.BarCount();
    // Bars count from 1, so one extra slot is needed and slot 0 stays missing. Bars without a
    // table row stay missing too, and the fit skips them.
    Angles.assign(static_cast<std::size_t>(bars) + 1, kMissing);
    for (std::int32_t b = 1; b <= bars; ++b) {
      const std::int32_t row =
          Setup.OnTableScale ? b : table.BarOfTimeClamped(history.Bar(b)->Moment);
      const TDynamicBar* record = table.Bar(row);
      if (record != nullptr)
        Angles[static_cast<std::size_t>(b)] = TermAngle(*record, kind, i, j, inner);
    }
  }

  double AngleAt(std::int32_t b) const {
    return b >= 0 && static_cast<std::size_t>(b) < Angles.size()
               ? Angles[static_cast<std::size_t>(b)]
               : kMissing;
  }

  // Fits harmonics 1..n on start..mid and returns the correlation of the
  // model with the target over mid..end (1e10 when it has none).
  double FitAndVerify(const TTempArray& target, std::int32_t start, std::int32_t mid,
                      std::int32_t end, std::int32_t n, std::int32_t fitted, bool inner,
                      TTerm& term) {
    // The same term is refitted for each interval, so the old sums must go first or one interval's
    // fit would leak into the next.
    term.A.fill(0);
    term.B.fill(0);
    for (std::int32_t b = start; b <= mid; ++b) {
      const double v = ValueOf(target, b);
      const double x = AngleAt(b);
      if (IsMissing(v) || IsMissing(x)) continue;
      for (std::int32_t h = 1; h <= fitted; ++h) {
        // With x = 30, h = 2 and v = 10, phi is 60 degrees and the bar adds 8.66 to A[2] and 5 to
        // B[2]. The sums are not divided by the number of bars, since a common positive scale does
        // not alter a correlation.
        const double phi = Reduced(h * x, inner) * kRad;
        term.A[static_cast<std::size_t>(h)] += std::sin(phi) * v;
        term.B[static_cast<std::size_t>(h)] += std::cos(phi) * v;
      }
    }
    Targets.clear();
    Models.clear();
    for (std::int32_t b = mid; b <= end; ++b) {
      const double v = ValueOf(target, b);
      const double x = AngleAt(b);
      if (IsMissing(v) || IsMissing(x)) continue;
      double model = 0;
      // Harmonics beyond `fitted` have no coefficients and add nothing.
      for (std::int32_t h = 1; h <= std::min(n, fitted); ++h) {
        const double phi = Reduced(h * x, inner) * kRad;
        model += std::sin(phi) * term.A[static_cast<std::size_t>(h)] +
                 std::cos(phi) * term.B[static_cast<std::size_t>(h)];
      }
      Targets.push_back(v);
      Models.push_back(model);
    }
    return ColumnCorrelation(0, Targets, Models);
  }

  bool SameRAsListed(double r) const {
    return std::any_of(Terms.begin(), Terms.end(), [r](const auto& t) { return t->R == r; });
  }

  // Takes one pair through the intervals and appends at most one term. Each interval must have a
  // range and reach the critical correlation; the first failure ends the pair. The coefficients
  // and R that are kept come from the last interval.
  void TryPair(std::uint8_t kind, std::int32_t i, std::int32_t j, std::int32_t n,
               double min_overtone) {
    const TProjectionLineCriteria& c = Setup.Criteria;
    const std::int32_t intervals = std::max(c.IndependentIntervals, 1);
    const double period_c = PairCyclePeriod(i, j, kind);
    // The cycle period is in Julian centuries of 36525 days, so 0.01 becomes 365.25 days. The
    // harmonic limit is compared in centuries, while the target, the ranges and the stored period
    // use days.
    const double period = IsMissing(period_c) ? kMissing : period_c * 36525;
    // A pair without a period has no ranges; it is passed over at once.
    if (IsMissing(period) || !(period > 0)) {
      for (std::int32_t k = 0; k < intervals; ++k)
        if (!Step()) return;
      return;
    }
    const TTempArray* target = Setup.TargetOf ? Setup.TargetOf(period) : nullptr;
    const bool inner = AspectPairIsInner(i, j, kind);
    // Harmonics whose period is too short keep A = B = 0.
    std::int32_t fitted = 0;
    // The period shrinks as h grows, so the last h that passes bounds them all. With a period of
    // 0.01 and a limit of 0.003, h = 3 passes at 0.0033 and h = 4 fails at 0.0025, so fitted is 3.
    for (std::int32_t h = 1; h <= n; ++h)
      if (period_c / h >= min_overtone) fitted = h;
    bool angles_ready = false;
    TTerm term;
    for (std::int32_t k = 0; k < intervals; ++k) {
      if (!Step()) return;
      std::int32_t start = 0, mid = 0, end = 0;
      const bool ranged =
          Setup.OnTableScale
              ? CriteriaBarRangeOnScale(c, *Setup.Table, *Setup.Profile, period, k, start, mid, end)
              : CriteriaBarRange(c, *Setup.Table, *Setup.Profile, period, k, start, mid, end);
      if (!ranged || target == nullptr) return;
      // The angles depend on pair and kind but not on the interval, so they are computed once, and
      // not at all when the first range fails.
      if (!angles_ready) {
        FillAngles(kind, i, j, inner);
        angles_ready = true;
      }
      double r = FitAndVerify(*target, start, mid, end, n, fitted, inner, term);
      // A correlation already listed is made missing so that the next test rejects it. That test
      // checks for missing separately, since the marker 1e10 would otherwise pass as a high
      // correlation.
      if (SameRAsListed(r)) r = kMissing;
      if (IsMissing(r) || r < c.CriticalCorrelation) return;
      if (k != intervals - 1) continue;
      term.Obj1 = i;
      term.Obj2 = j;
      term.Kind = kind;
      term.R = r;
      term.Inner = inner;
      term.Period = period;
      term.Count = n;
      term.ComputeRange();
      if (IsDuplicateTerm(Accepted, period, r, Setup.MinCyclePeriod)) return;
      // The list owns its own heap copy, so the reference given to the hook stays valid while the
      // list grows and is sorted.
      Terms.push_back(std::make_unique<TTerm>(term));
      Accepted.push_back({period, r});
      if (Hooks.Accepted) Hooks.Accepted(*Terms.back());
    }
  }
};

}  // namespace

double TTerm::Value(double x) const {
  if (Count < 1) return 0;
  double sum = 0;
  const std::int32_t n = std::min(Count, kMaxTermHarmonics);
  for (std::int32_t k = 1; k <= n; ++k) {
    const double phi = Reduced(k * x, Inner) * kRad;
    sum += A[static_cast<std::size_t>(k)] * std::sin(phi) +
           B[static_cast<std::size_t>(k)] * std::cos(phi);
  }
  return sum;
}

// Samples the curve at 501 angles 0.72 degrees apart, both ends included, so the limits are close
// approximations, not exact extremes. Count, Inner and the coefficients must be set before the
// call.
void TTerm::ComputeRange() {
  Min = 1e15;
  Max = -1e15;
  for (int i = 0; i <= 500; ++i) {
    const double v = Value(360.0 * i / 500);
    Min = std::min(Min, v);
    Max = std::max(Max, v);
  }
}

std::string TTerm::Text() const {
  const auto& names = ObjectNames();
  const auto name = [&](std::int32_t n) {
    return n >= 0 && n < 40 ? names[static_cast<std::size_t>(n)] : std::string();
  };
  std::string s = Obj1 == Obj2 ? name(Obj1) + KindWord(Kind) + " position"
                               : name(Obj1) + " - " + name(Obj2) + KindWord(Kind) + " angle";
  char r[32];
  std::snprintf(r, sizeof r, "%5.4f", R);
  s += std::string("  r=") + r + "  T=" + PeriodToStr(0, Period);
  return CutToShort(s);
}

std::string TTerm::GlyphText() const {
  const auto& glyphs = ObjectGlyphs();
  const auto glyph = [&](std::int32_t n) {
    return n >= 0 && n < 40 ? glyphs[static_cast<std::size_t>(n)] : std::string();
  };
  if (Obj1 == Obj2) return glyph(Obj1) + KindGlyphWord(Kind);
  return glyph(Obj1) + " - " + glyph(Obj2) + KindGlyphWord(Kind);
}

// Copies what identifies and rates a term. Count, the coefficients, Min and Max keep the defaults
// of a new TTerm, so the copy does not carry the fitted curve.
std::unique_ptr<TTerm> TTerm::CreateCopy(const TTerm& term) {
  auto copy = std::make_unique<TTerm>();
  copy->Obj1 = term.Obj1;
  copy->Obj2 = term.Obj2;
  copy->Kind = term.Kind;
  copy->Period = term.Period;
  copy->R = term.R;
  copy->Inner = term.Inner;
  return copy;
}

bool SameTerm(const TTerm& a, const TTerm& b) {
  return a.Obj1 == b.Obj1 && a.Obj2 == b.Obj2 && a.Kind == b.Kind;
}

bool ListHoldsTerm(const TTermList& list, const TTerm& term) {
  return std::any_of(list.begin(), list.end(),
                     [&](const auto& t) { return t != nullptr && SameTerm(*t, term); });
}

double TermAngle(const TElementRecord& record, std::uint8_t kind, std::int32_t i, std::int32_t j,
                 bool inner) {
  const double a = KindPosition(record, kind, i);
  if (IsMissing(a)) return kMissing;
  double x = a;
  // For equal indexes the angle is the position itself, since a difference would always be 0.
  // Positions 350 and 10 give 340; an inner pair at 10 and 350 keeps -340.
  if (i != j) {
    const double b = KindPosition(record, kind, j);
    if (IsMissing(b)) return kMissing;
    x = a - b;
  }
  return Reduced(x, inner);
}

void PrepareTermOscillators(TTime_Set& history, std::vector<TTempArray>& oscillators) {
  oscillators.clear();
  const std::int32_t bars = history.BarCount();
  for (std::int32_t p : kTermOscillatorPeriods) {
    TIndicatorSettings index = DefaultPriceIndex();
    index.SetRpoWindow1(1);
    index.SetRpoWindow2(p);
    index.SetRpoWindow3(p);
    index.SetRpoMethod(1);
    index.SetRpoField(3);
    TTempArray values(std::max(bars, 0) + 1);
    // Filling comes before the indicator, so bars it leaves untouched read as missing. With no
    // bars a single missing slot is still added, which keeps one array per listed period.
    values.Fill(kMissing);
    if (bars > 0) history.ComputeIndicator(index, &values);
    oscillators.push_back(std::move(values));
  }
}

int SelectTargetSeries(double period_days) {
  if (period_days < 70) return 0;
  if (period_days < 210) return 1;
  if (period_days < 350) return 2;
  if (period_days < 700) return 3;
  return 4;
}

bool IsDuplicateTerm(const std::vector<TTermPair>& accepted, double period, double r,
                     double min_period) {
  // A period below the minimum is reported as a duplicate too, so TryPair needs just one test.
  if (period < min_period) return true;
  return std::any_of(accepted.begin(), accepted.end(), [&](const TTermPair& p) {
    // Period and correlation both have to be close. Periods 365 and 370 differ by 5, less than 2
    // per cent of their mean (7.35), so with R of 0.80 and 0.81 the second is a duplicate; with
    // 0.85 it would be kept.
    return std::fabs(p.Period - period) < 0.02 * (p.Period + period) / 2 &&
           std::fabs(p.R - r) < 0.02;
  });
}

std::string TermSearchRefusal(const TFindDynamic& table, const TPredictorProfile& profile) {
  const TTime_Set& history = table.History();
  if (history.BarCount() < 1) return "No price history is loaded: there is nothing to search.";
  if (IsMissing(profile.Lbc())) return "The LBC is not placed: there is nothing to fit before it.";
  if (profile.Lbc() < history.Bar(1)->Moment)
    return "The LBC lies before the first price bar: there is nothing to fit before it.";
  return {};
}

TTermSearchOutcome SearchPlanetaryTerms(const TTermSearchSetup& setup, TTermList& terms,
                                        const TTermSearchHooks& hooks) {
  terms.clear();
  TSearchRun run{setup, hooks, terms, {}, 1, {}, {}, {}, {}};
  if (setup.Table == nullptr || setup.Profile == nullptr) return run.Outcome;
  if (!TermSearchRefusal(*setup.Table, *setup.Profile).empty()) return run.Outcome;
  const TProjectionLineCriteria& c = setup.Criteria;
  const std::int32_t n = std::clamp(c.Overtones, 0, kMaxTermHarmonics);
  const double min_overtone = c.MinOvertoneTicks * setup.Table->History().TimeTick;
  ObjectSet active;
  setup.Table->GetActiveObjects(active);
  const ObjectSet allowed = c.Objects & active;
  std::int64_t pairs = 0;
  for (int i = 0; i < 40; ++i)
    for (int j = i; j < 40; ++j)
      if (allowed.Contains(i) && allowed.Contains(j)) ++pairs;
  // Three allowed objects make 6 pairs, since an object also pairs with itself; with 2 intervals
  // and 3 kinds the total is 36. The lower bound of 1 protects the division in Step.
  run.Total = std::max<std::int64_t>(3 * std::max(c.IndependentIntervals, 1) * pairs, 1);
  for (std::uint8_t kind : kSearchKinds) {
    for (int i = 0; i < 40; ++i) {
      for (int j = i; j < 40; ++j) {
        if (!allowed.Contains(i) || !allowed.Contains(j)) continue;
        // This leaves the innermost loop only. The outer loops run on, but Broken stays set, so no
        // further pair is tried, and the terms found so far are still sorted.
        if (run.Outcome.Broken) break;
        // Phases are of single objects only; the pair's steps are counted.
        if (kind == kTermPlanetaryPhase && i != j) {
          for (std::int32_t k = 0; k < std::max(c.IndependentIntervals, 1); ++k)
            if (!run.Step()) break;
          continue;
        }
        run.TryPair(kind, i, j, n, min_overtone);
      }
    }
  }
  std::stable_sort(terms.begin(), terms.end(),
                   [](const auto& a, const auto& b) { return a->R > b->R; });
  return run.Outcome;
}

TTermDisplay TermDisplayOf(const TTermList& terms, double critical_correlation,
                           double bar_interval_days) {
  TTermDisplay d;
  d.MinR = critical_correlation;
  for (const auto& t : terms) {
    d.MinPeriod = std::min(d.MinPeriod, t->Period);
    d.MaxPeriod = std::max(d.MaxPeriod, t->Period);
    d.MinR = std::min(d.MinR, t->R);
    d.MaxR = std::max(d.MaxR, t->R);
    d.UsedObjects.Add(t->Obj1).Add(t->Obj2);
  }
  if (!terms.empty()) {
    // Periods 100 to 600 get a margin of 20 and become 80 to 620. A lower end pushed below zero is
    // replaced by the bar interval.
    const double margin = (d.MaxPeriod - d.MinPeriod) / 25;
    d.MinPeriod -= margin;
    if (d.MinPeriod < 0) d.MinPeriod = bar_interval_days;
    d.MaxPeriod += margin;
  }
  std::int32_t used = 0;
  // Used objects are numbered from 1 in index order, and 0 means unused. Row 0 and column 0 hold
  // the headings, so objects 2 and 5 give a 3 by 3 grid.
  for (int o = 0; o < 40; ++o)
    if (d.UsedObjects.Contains(o)) d.ObjIndex[static_cast<std::size_t>(o)] = ++used;
  const auto size = static_cast<std::size_t>(used) + 1;
  d.Grid.assign(size, std::vector<std::string>(size));
  const auto& glyphs = ObjectGlyphs();
  for (int o = 0; o < 40; ++o) {
    const auto at = static_cast<std::size_t>(d.ObjIndex[static_cast<std::size_t>(o)]);
    if (at == 0) continue;
    d.Grid[at][0] = glyphs[static_cast<std::size_t>(o)];
    d.Grid[0][at] = glyphs[static_cast<std::size_t>(o)];
  }
  for (const auto& t : terms) {
    const char letter = t->Kind == kTermGeocentric ? 'G' : t->Kind == kTermHeliocentric ? 'H' : 'P';
    // Letters are appended, so a pair found in both coordinates shows both, in the order of the
    // list.
    d.Grid[static_cast<std::size_t>(d.ObjIndex[static_cast<std::size_t>(t->Obj1)])]
          [static_cast<std::size_t>(d.ObjIndex[static_cast<std::size_t>(t->Obj2)])] += letter;
  }
  return d;
}

void SimpleTermSpectrum(const TTime_Set& history, const TTempArray& series, std::int32_t last_bar,
                        double min_period, double max_period, std::int32_t count,
                        TQoraDoubleList& spectrum,
                        const std::function<void(std::int32_t percent)>& progress) {
  spectrum.Clear();
  // Without a positive period range (no terms) there is nothing to show.
  if (count < 2 || !(min_period > 0) || !(max_period >= min_period) || IsMissing(max_period))
    return;
  last_bar = std::min(last_bar, history.BarCount());
  const std::int32_t steps = count - 1;
  for (std::int32_t p = 0; p <= steps; ++p) {
    // Periods are evenly spaced in days: 100 to 200 with a count of 11 gives 130 at p = 3. The
    // count check above keeps steps at 1 or more.
    const double days = min_period + (max_period - min_period) * p / steps;
    const double pc = days / 36525;
    double s = 0, c = 0;
    for (std::int32_t b = 1; b <= last_bar; ++b) {
      const double v = ValueOf(series, b);
      if (IsMissing(v)) continue;
      // Moment over period, both in centuries, is a number of turns: 0.0125 with pc = 0.01 makes
      // 450 degrees, reduced to 90.
      const double psi = FloatMod(360, 360 * history.Bar(b)->Moment / pc) * kRad;
      s += std::sin(psi) * v;
      c += std::cos(psi) * v;
    }
    // Combining both sums gives a strength that does not depend on the phase. It is not divided by
    // the number of bars.
    spectrum.Add(std::hypot(s, c));
    if (progress) progress(static_cast<std::int32_t>(std::nearbyint(100.0 * p / steps)));
  }
  spectrum.Smooth(5, 3);
}

double FamOrbOf(const TTerm& term, const TProjectionLineCriteria& criteria) {
  // Later assignments win: the Moon's orb overrides the inner one, which overrides the general
  // one.
  double orb = criteria.OrbAccuracy;
  if (term.Inner) orb = criteria.OrbAccuracyInner;
  if (term.Obj1 == 1 || term.Obj2 == 1) orb = criteria.OrbAccuracyMoon;
  return orb;
}

void MakeFamEvents(const TTermList& terms, const TProjectionLineCriteria& criteria,
                   const std::vector<TEvList*>& lists) {
  for (const auto& t : terms) {
    const double orb = FamOrbOf(*t, criteria);
    const std::int32_t centres = FamCentres(orb);
    for (std::int32_t k = 0; k < centres; ++k) {
      TEventDef event;
      // An orb of 5 gives centres 0, 2.5, 5 and so on up to 357.5, which makes 144 events for the
      // term.
      MakePositionEvent(t->Obj1, t->Obj2, t->Kind, k * (orb / 2), orb, 0, event);
      AddToLists(event, lists);
    }
  }
}

// Uses the same orb and centre count as MakeFamEvents, so the two stay in step; two terms with an
// orb of 5 give 1 + 288 = 289.
std::int32_t CountFamInputs(const TTermList& terms, const TProjectionLineCriteria& criteria) {
  std::int32_t n = 1;
  for (const auto& t : terms) n += FamCentres(FamOrbOf(*t, criteria));
  return n;
}

void MakeWaveEvents(const TTermList& terms, std::int32_t harmonics, double min_overtone_centuries,
                    const std::vector<TEvList*>& lists) {
  for (const auto& t : terms) {
    // The period is looked up again in centuries to match the overtone limit, because the term's
    // own Period is in days.
    const double period = PairCyclePeriod(t->Obj1, t->Obj2, t->Kind);
    if (IsMissing(period)) continue;
    for (std::int32_t h = 1; h <= harmonics; ++h) {
      if (period / h < min_overtone_centuries) continue;
      for (int phase = 0; phase <= 1; ++phase) {
        TEventDef event;
        MakeWaveHarmonicEvent(h, t->Obj1, t->Obj2, event, phase, WaveModeOf(t->Kind));
        AddToLists(event, lists);
      }
    }
  }
}

void MakeTermWaveEvent(const TTerm& term, TEventDef& event) {
  auto& f = StartFromTemplate<EventKind::Wave>(event);
  event.VVal1 = 1;
  TWaveRecord& w = f.UWAVE;
  ClearWaveTerms(w);
  ClearWaveHead(w);
  w.Multipliers[0] = 1;
  w.Objects[0] = static_cast<std::uint8_t>(term.Obj1);
  if (term.Obj1 != term.Obj2) {
    // The multiplier -1 makes the wave run on the first position minus the second, as in
    // TermAngle. A single object leaves this slot cleared.
    w.Multipliers[1] = -1;
    w.Objects[1] = static_cast<std::uint8_t>(term.Obj2);
  }
  w.Coordinate = static_cast<std::uint8_t>(WaveModeOf(term.Kind));
  // The event's slots count from 0 and the coefficients from 1, so harmonic 1 goes into slot 0
  // together with its number.
  for (std::size_t k = 1; k <= w.Terms.size(); ++k)
    w.Terms[k - 1] = TWaveTerm{static_cast<float>(term.A[k]), static_cast<float>(term.B[k]),
                               static_cast<float>(k)};
}

std::string TermWaveFormula(std::int32_t events) {
  // Outside 3..49 events the result is empty, which callers have to expect; 4 events give
  // L1+L2+L3+L4.
  if (events < 3 || events > 49) return {};
  std::string f = "L1";
  for (std::int32_t k = 2; k <= events; ++k) f += "+L" + std::to_string(k);
  return f;
}

}  // namespace pendrel
