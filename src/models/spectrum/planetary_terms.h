#pragma once
// Planetary terms: the astronomical cycles behind a price oscillator. A term
// is the longitude of one object, or the angle between two, in geocentric,
// heliocentric or planetary-phase coordinates, with a harmonic sum of that
// angle fitted to a target series before the LBC. The search tries every
// allowed pair in every coordinate kind, fits the sum on a training
// interval, checks it on one or more verification intervals just before the
// LBC and keeps the terms whose correlation reaches the critical value.
//
// The fit is a projection, not a least-squares solve: A[h] = sum v sin(h x),
// B[h] = sum v cos(h x) over the training bars, unnormalised, so the
// amplitudes compare only within one run. Periods are days; the shortest
// harmonic period is Julian centuries, as the price history keeps its step.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/chart/object_set.h"
#include "shell/solution_style.h"

namespace pendrel {

class TEvList;
class TFindDynamic;
class TPredictorProfile;
class TQoraDoubleList;
class TTempArray;
class TTime_Set;
struct TEventDef;
struct TElementRecord;

// Coordinate kinds of a term (the event builders also take 8, in mundo).
inline constexpr std::uint8_t kTermGeocentric = 0;
inline constexpr std::uint8_t kTermHeliocentric = 2;
inline constexpr std::uint8_t kTermPlanetaryPhase = 7;
inline constexpr std::uint8_t kTermMundane = 8;
inline constexpr std::int32_t kMaxTermHarmonics = 36;

class TTerm {
 public:
  // The smallest and largest value of the sum over one cycle.
  double Min = 1e15;
  double Max = -1e15;
  // Sine and cosine coefficients of harmonics 1..36 (index 0 unused).
  std::array<double, kMaxTermHarmonics + 1> A{};
  std::array<double, kMaxTermHarmonics + 1> B{};
  std::int32_t Count = 0;
  std::int32_t Obj1 = 0;  // Obj1 <= Obj2; equal for one object
  std::int32_t Obj2 = 0;
  std::uint8_t Kind = kTermGeocentric;
  double Period = 0;  // days
  double R = 0;       // correlation on the last verification interval
  // An inner pair: its angle is not reduced modulo 360.
  bool Inner = false;

  // The sum at the angle x (degrees); 0 without harmonics.
  double Value(double x) const;
  // Min and Max over 501 angles 0..360.
  void ComputeRange();
  // "Солнце - Луна geo angle  r=0.2345  T=..." (1251 bytes, at most 255).
  std::string Text() const;
  // The same without figures, in glyphs: "<glyph> - <glyph> GEO".
  std::string GlyphText() const;
  // A new term with the objects, kind, period, correlation and inner flag
  // copied and no coefficients.
  static std::unique_ptr<TTerm> CreateCopy(const TTerm& term);
};
using TTermList = std::vector<std::unique_ptr<TTerm>>;

// Same objects and kind.
bool SameTerm(const TTerm& a, const TTerm& b);
bool ListHoldsTerm(const TTermList& list, const TTerm& term);

// The angle of the term's objects in the record (degrees), reduced into
// [0, 360) unless `inner`; 1e10 where the record lacks a position.
double TermAngle(const TElementRecord& record, std::uint8_t kind, std::int32_t i, std::int32_t j,
                 bool inner);

// The five target oscillators (periods 10, 30, 50, 100 and 300 bars): the
// program's default price index with its oscillator averages 1, P and P,
// exponential, of the close; each bar count + 1 values, 1e10 where none.
inline constexpr std::array<std::int32_t, 5> kTermOscillatorPeriods = {10, 30, 50, 100, 300};
void PrepareTermOscillators(TTime_Set& history, std::vector<TTempArray>& oscillators);
// Which oscillator (0..4) a term of T days is fitted to.
int SelectTargetSeries(double period_days);

// An accepted (period, correlation) already near this one: periods within
// 2 % of their mean and correlations within 0.02; or a period below
// `min_period` (days, 0 for none).
struct TTermPair {
  double Period = 0;
  double R = 0;
};
bool IsDuplicateTerm(const std::vector<TTermPair>& accepted, double period, double r,
                     double min_period = 0);

struct TTermSearchSetup {
  const TFindDynamic* Table = nullptr;
  const TPredictorProfile* Profile = nullptr;
  TProjectionLineCriteria Criteria;
  // The target a term of that period (days) is fitted to, indexed like the
  // bars; nullptr skips the term.
  std::function<const TTempArray*(double period_days)> TargetOf;
  // The bars are rows of the per-bar table (a series laid on the table, as
  // the cycle-activity search uses), not price bars.
  bool OnTableScale = false;
  // Terms of shorter periods (days) are refused; 0 for none.
  double MinCyclePeriod = 0;
};

struct TTermSearchHooks {
  // Before each step (pair, kind, interval) with the per cent done; false
  // stops the search, keeping the terms found.
  std::function<bool(std::int32_t percent)> Step;
  // A term was appended to the list.
  std::function<void(const TTerm& term)> Accepted;
};

struct TTermSearchOutcome {
  bool Broken = false;
  std::int64_t Steps = 0;
};

// Why nothing can be searched: no price history, no LBC, or an LBC before
// every bar; empty when the search can run.
std::string TermSearchRefusal(const TFindDynamic& table, const TPredictorProfile& profile);

// Empties `terms`, then the search; the terms end sorted by correlation,
// largest first (equal ones keep their order).
TTermSearchOutcome SearchPlanetaryTerms(const TTermSearchSetup& setup, TTermList& terms,
                                        const TTermSearchHooks& hooks = {});

// What the windows show of a result. The grid is (count + 1) squared cells
// [column][row]; row 0 and column 0 hold the objects' glyphs, cell (column
// of Obj1, row of Obj2) the kind letters 'G', 'H', 'P' of its terms.
struct TTermDisplay {
  double MinPeriod = 1e17;
  double MaxPeriod = 0;
  double MinR = 0;
  double MaxR = 0;
  ObjectSet UsedObjects;
  std::array<std::int32_t, 40> ObjIndex{};
  std::vector<std::vector<std::string>> Grid;
};
TTermDisplay TermDisplayOf(const TTermList& terms, double critical_correlation,
                           double bar_interval_days);

// The plain Fourier amplitudes of `series` (bars 1..last_bar) at `count`
// periods evenly from min_period to max_period days, smoothed by five
// rounds of three-point means; empty when there is no period range.
void SimpleTermSpectrum(const TTime_Set& history, const TTempArray& series, std::int32_t last_bar,
                        double min_period, double max_period, std::int32_t count,
                        TQoraDoubleList& spectrum,
                        const std::function<void(std::int32_t percent)>& progress = {});

// The orb of the term's FAM events: the Moon's, the inner pairs' or the
// general one.
double FamOrbOf(const TTerm& term, const TProjectionLineCriteria& criteria);
// Position (FAM) events of every term at centres 0, orb/2, orb, ... below
// 360, each added to every list; a term whose orb is not above 0 gets none.
void MakeFamEvents(const TTermList& terms, const TProjectionLineCriteria& criteria,
                   const std::vector<TEvList*>& lists);
// 1 plus the events MakeFamEvents would make.
std::int32_t CountFamInputs(const TTermList& terms, const TProjectionLineCriteria& criteria);
// The sine and cosine wave events of each harmonic 1..harmonics of every
// term whose period (centuries) over h is at least the shortest period.
void MakeWaveEvents(const TTermList& terms, std::int32_t harmonics, double min_overtone_centuries,
                    const std::vector<TEvList*>& lists);
// The wave event of one term's fitted sum (its first 12 harmonics).
void MakeTermWaveEvent(const TTerm& term, TEventDef& event);
// "L1+L2+...+Ln" for 3..49 events, else empty.
std::string TermWaveFormula(std::int32_t events);

}  // namespace pendrel
