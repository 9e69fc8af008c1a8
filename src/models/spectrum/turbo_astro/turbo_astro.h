#pragma once
// Turbo Astro: the target oscillator of a price history modelled as a sum
// of overtones of up to eleven astronomical cycles whose phases are read
// from the per-bar table's astro records (the seasonal cycle, the Moon's
// synodic and draconic months, the synodic cycles of Mercury to Saturn,
// Jupiter's twelve-year cycle, the diurnal cycles of the Sun and the
// Moon). The overtones are fitted on the price bars before the LBC, each
// cycle over the last SM of its periods, and evaluated at every slot of
// the table, so the curve runs on into the future.
//
// Member 0 is the single model (SM = 100000, the whole history), members 1
// to 4 the committee fitted over the last 1, 3, 7 and 20 periods.
#include <array>
#include <cstdint>
#include <functional>

#include "foundation/lists/typed_lists.h"
#include "models/spectrum/harmonic_sums.h"

namespace pendrel {

class TFindDynamic;
class TTempArray;
struct TDynamicBar;

inline constexpr int kTurboAstroCycles = 11;
inline constexpr int kTurboAstroMembers = 5;
inline constexpr std::int32_t kTurboAstroMaxOvertones = 32;
// The fit spans in periods: the single model, then the committee.
inline constexpr std::array<std::int32_t, kTurboAstroMembers> kTurboAstroSpans{100000, 1, 3, 7, 20};

struct TTurboAstroCycle {
  const char* Item;   // the cycle list's text
  double PeriodDays;  // the period that limits the overtones
  bool Moon;          // the overtones stop at 5 days rather than at "Min" bars
};
const std::array<TTurboAstroCycle, kTurboAstroCycles>& TurboAstroCycles();

// The phase 0..360 of cycle 0..10 in one astro record; 1e10 when a
// position it needs is missing.
double TurboAstroPhase(int cycle, const TDynamicBar& record);

struct TTurboAstroSettings {
  std::array<bool, kTurboAstroCycles> Checked{true};
  std::int32_t Overtones = 12;  // H, 1..32
  std::int32_t MinBars = 12;    // "Min", 2..100 bar intervals
};

// The shortest overtone period of a cycle in days, for bars `bar_days`
// apart.
double TurboAstroShortest(int cycle, const TTurboAstroSettings& settings, double bar_days);
// The overtones 1..n of a cycle that take part.
int TurboAstroOvertones(int cycle, const TTurboAstroSettings& settings, double bar_days);

struct TTurboAstroMember {
  // One value per table slot 0..N.
  TQoraDoubleList BySlot;
  // One value per entry of the history's time axis, 1e10 at entry 0.
  TQoraDoubleList ByBar;
};

// Lets the event loop run; false stops the calculation.
using TTurboAstroProgress = std::function<bool(std::int32_t percent)>;

// One member fitted over the price bars lbc_bar down to 1 (those within
// `span` periods of each cycle before `lbc_moment`) of `target` (one value
// per bar, 1e10 none). Without an LBC (lbc_bar below 1) no bar is fitted
// and the curves are 0. `sums`, when given, receives each cycle's sums
// divided by its count. False, the member as it was, when `progress`
// stopped it.
bool ComputeTurboAstroMember(const TFindDynamic& table, const TTempArray& target,
                             std::int32_t lbc_bar, double lbc_moment, std::int32_t span,
                             const TTurboAstroSettings& settings, TTurboAstroMember& member,
                             const TTurboAstroProgress& progress = {},
                             std::array<THarmonicSums, kTurboAstroCycles>* sums = nullptr);

}  // namespace pendrel
