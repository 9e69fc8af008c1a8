#include "astro_events/kinds/astro_indicators.h"

#include <array>
#include <cmath>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_kernel/chart/midpoints.h"
#include "astro_kernel/chart/sign_score.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

namespace {

constexpr int kObjects = kChartObjectCount;
constexpr int kHelioBodies = 15;   // only bodies 0..14 have heliocentric longitudes
constexpr int kScoreChart = 6;     // the sign score's chart number of program chart 5
constexpr int kScoreOffset = 270;  // the score of a sky without any relation

enum Indicator : int {
  kPictures = 0,
  kHelioPictures = 1,
  kDirectedPictures = 2,
  kHelioDirectedPictures = 3,
  kSignedSum = 4,
  kHelioSignedSum = 5,
  kAbsoluteSum = 6,
  kHelioAbsoluteSum = 7,
  kFullCircleSum = 8,
  kHelioFullCircleSum = 9,
  kMidpointConjunctions = 10,
  kHelioMidpointConjunctions = 11,
  kMidpointOppositions = 12,
  kHelioMidpointOppositions = 13,
  kCyclicalIndex = 14,
  kHelioCyclicalIndex = 15,
  kZodiacalIndex = 16,
  kWaxingWaning = 17,
  kHelioWaxingWaning = 18,
};

bool Heliocentric(int indicator) {
  return indicator == kHelioWaxingWaning ||
         (indicator <= kHelioCyclicalIndex && indicator % 2 == 1);
}

// Harmonic longitudes of the objects taken into account at one bar, 1e10
// for the others, and the objects present at the evaluated bar in ascending
// order. Fixed arrays: the quartic loops allocate nothing.
struct Sky {
  std::array<double, kObjects> H{};
  std::array<int, kObjects> Present{};
  int Count = 0;
};

void LoadSky(const TElementRecord& block, const ObjectSet& set, int harmonic, bool helio,
             Sky& sky) {
  sky.Count = 0;
  for (int o = 0; o < kObjects; ++o) {
    double v = kMissing;
    const bool takes_part = set.Contains(o) && (!helio || (o < kHelioBodies && o != kObjMoon));
    if (takes_part) v = BlockCoordinate(block, o, helio ? 2 : 0, 0);
    if (!IsMissing(v)) v = FloatMod(360, harmonic * v);
    sky.H[static_cast<std::size_t>(o)] = v;
    if (!IsMissing(v)) sky.Present[static_cast<std::size_t>(sky.Count++)] = o;
  }
}

bool IsPair(int i, int j, int a, int b) {
  return i == a && j == b;
}

// The unsigned arc between two angles of 0..360, without reducing again.
double ArcBetween(double a, double b) {
  const double d = std::fabs(a - b);
  return d > 180 ? 360 - d : d;
}

// Counts of pairs of pairs: unsigned separations (pictures), directed ones
// (directed pictures) or midpoints (conjunctions, oppositions). Every match
// adds a half, so a pair of pairs met once from each side counts one.
//
// The angle of every pair is worked out once into a table, so the quartic
// loop is a subtraction and a comparison: the distance of the separation of
// (k, l) from the nearer exact point of an angle a to l is |sep - a|, and
// the arc between directed separations or midpoints is their unsigned arc.
long double PairOfPairsCount(int indicator, const Sky& sky, double orb) {
  const bool pictures = indicator == kPictures || indicator == kHelioPictures;
  const bool directed = indicator == kDirectedPictures || indicator == kHelioDirectedPictures;
  const bool opposite = indicator == kMidpointOppositions || indicator == kHelioMidpointOppositions;
  const auto object = [&](int n) { return sky.Present[static_cast<std::size_t>(n)]; };
  const int count = sky.Count;
  std::array<std::array<double, kObjects>, kObjects> angle;
  for (int r = 0; r < count; ++r) {
    for (int s = 0; s < count; ++s) {
      const int k = object(r), l = object(s);
      const double hk = sky.H[static_cast<std::size_t>(k)];
      const double hl = sky.H[static_cast<std::size_t>(l)];
      angle[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)] =
          pictures   ? ArcDistance(hl - hk)
          : directed ? FloatMod(360, hk - hl)
                     : Midpoint(hk, hl);
    }
  }
  const auto at = [&](int k, int l) {
    return angle[static_cast<std::size_t>(k)][static_cast<std::size_t>(l)];
  };

  long double total = 0;
  for (int p = 0; p < count; ++p) {
    for (int q = p + 1; q < count; ++q) {
      const int i = object(p), j = object(q);
      if (pictures) {
        const double a = at(i, j);
        for (int r = 0; r < count; ++r)
          for (int s = r + 1; s < count; ++s)
            if ((r != p || s != q) && std::fabs(at(object(r), object(s)) - a) <= orb) total += 0.5L;
        continue;
      }
      // The directed separation from i to j, or the pair's midpoint.
      double a = at(j, i);
      if (opposite) a = FloatMod(360, a + 180);
      for (int r = 0; r < count; ++r)
        for (int s = 0; s < count; ++s) {
          if (r == s || (r == p && s == q) || (r == q && s == p)) continue;
          if (ArcBetween(at(object(r), object(s)), a) <= orb) total += 0.5L;
        }
    }
  }
  return total;
}

// The term of one pair in the separation sums; the faster body of the
// special pairs is measured from the slower one.
long double SeparationTerm(int indicator, int i, int j, double hi, double hj) {
  switch (indicator) {
    case kSignedSum:
    case kHelioSignedSum: {
      const double s = ArcDifference(hj, hi);
      const bool turned = indicator == kSignedSum ? IsPair(i, j, kObjSun, kObjMoon)
                                                  : (IsPair(i, j, kObjSun, kObjMercury) ||
                                                     IsPair(i, j, kObjSun, kObjVenus));
      return turned ? -s : s;
    }
    case kAbsoluteSum:
      return std::fabs(ArcDifference(hj, hi));
    case kHelioAbsoluteSum:
      return std::fabs(ArcDifference(hj, hi)) - 90;
    default: {  // the full-circle sums
      const bool turned = IsPair(i, j, kObjSun, kObjMercury) || IsPair(i, j, kObjSun, kObjVenus);
      return FloatMod(360, turned ? hj - hi : hi - hj) - 180;
    }
  }
}

// Whether the separation of a pair widens from one bar to the next on its
// way to the opposition (or narrows after it): 1 or -1 for the cyclical
// index, the separation itself for waxing minus waning.
long double CycleTerm(int indicator, int i, int j, const Sky& now, const Sky& next) {
  const auto ui = static_cast<std::size_t>(i), uj = static_cast<std::size_t>(j);
  const bool turned = (indicator == kCyclicalIndex || indicator == kWaxingWaning) &&
                      IsPair(i, j, kObjSun, kObjMoon);
  const auto separation = [&](const Sky& sky) {
    return FloatMod(360, turned ? sky.H[uj] - sky.H[ui] : sky.H[ui] - sky.H[uj]);
  };
  const double s = separation(now), s_next = separation(next);
  const double delta = ArcDifference(s, s_next);
  const bool waxing = (s < 180 && delta > 0) || (s > 180 && delta < 0);
  const long double amount = (indicator == kCyclicalIndex || indicator == kHelioCyclicalIndex)
                                 ? 1.0L
                                 : std::fabs(ArcDifference(now.H[uj], now.H[ui]));
  return waxing ? amount : -amount;
}

// Writes the evaluated sky into program chart 5 (whatever it held is
// replaced: it is the indicators' own scratch chart) and scores it.
long double ZodiacalIndex(const HitFields<EventKind::AstroIndicators>& f, const TElementRecord& cur,
                          const TElementRecord& next) {
  auto& charts = ProgramCharts();
  TChartRec& chart = charts[kScoreChart - 1];
  chart = charts[0];
  for (int o = 0; o < kObjects; ++o) {
    const auto n = static_cast<std::size_t>(o);
    if (f.I_3.Contains(o) || o == kObjNode)
      chart.GeoLongitude[n] = BlockCoordinate(cur, o, 0, 0);
    else
      chart.ObjectFlags[n] = 0;
  }
  for (int o = kObjSun; o <= kObjPluto; ++o) {
    const double now = BlockCoordinate(cur, o, 0, 0), later = BlockCoordinate(next, o, 0, 0);
    // A body without both positions has no motion to read.
    chart.DailySpeed[static_cast<std::size_t>(o)] =
        IsMissing(now) || IsMissing(later) ? kMissing : ArcDifference(now, later);
  }
  TSignScoreRecord score;
  if (!ComputeSignScore(kScoreChart, kScoreChart, 1, score)) return 0;
  return static_cast<long double>(score.Total) - kScoreOffset;
}

}  // namespace

bool AstroIndicatorValue(EventContext& ctx) {
  const auto* f = ctx.Work.Fields<EventKind::AstroIndicators>();
  const EventCall& call = ctx.Call;
  if (f == nullptr || f->I_1 < 0 || f->I_1 >= kAstroIndicatorCount) return false;
  const int indicator = f->I_1;
  const TElementRecord* cur = call.Bars[1];
  const TElementRecord* next = call.Bars[2];
  const bool two_bars = indicator >= kCyclicalIndex;
  if (cur == nullptr || (two_bars && next == nullptr)) return false;
  EventResult& result = ctx.Result;

  if (indicator == kZodiacalIndex) {
    result.Value = result.Value2 = ZodiacalIndex(*f, *cur, *next);
    return result.Value != 0;
  }

  const bool helio = Heliocentric(indicator);
  Sky now;
  LoadSky(*cur, f->I_3, f->I_4, helio, now);
  if (indicator <= kHelioDirectedPictures ||
      (indicator >= kMidpointConjunctions && indicator <= kHelioMidpointOppositions)) {
    result.Value = result.Value2 = PairOfPairsCount(indicator, now, f->I_2);
    return result.Value != 0;
  }

  Sky later;
  if (two_bars) LoadSky(*next, f->I_3, f->I_4, helio, later);
  long double total = 0;
  for (int p = 0; p < now.Count; ++p) {
    for (int q = p + 1; q < now.Count; ++q) {
      const int i = now.Present[static_cast<std::size_t>(p)];
      const int j = now.Present[static_cast<std::size_t>(q)];
      if (!two_bars) {
        total += SeparationTerm(indicator, i, j, now.H[static_cast<std::size_t>(i)],
                                now.H[static_cast<std::size_t>(j)]);
        continue;
      }
      // A pair that lost a position at the next bar has no motion to judge.
      if (IsMissing(later.H[static_cast<std::size_t>(i)]) ||
          IsMissing(later.H[static_cast<std::size_t>(j)]))
        continue;
      total += CycleTerm(indicator, i, j, now, later);
    }
  }
  result.Value = total;
  if (!two_bars) result.Value2 = total;
  return result.Value != 0;
}

}  // namespace pendrel
