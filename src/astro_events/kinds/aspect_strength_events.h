#pragma once
// Kind 45: how strongly three or four objects are bound together by aspects
// during one bar. The bar from t0 (the current block) to t1 (the next) is cut
// into sub-steps; at each the positions are interpolated between the two
// blocks and the group is tested. In the apex configuration (0) one object
// aspects each of the others while no two of the others stand conjunct
// within twice the orb; in the close configuration (1) every pair is in
// aspect. A graded event gives the best strength of the bar; a yes/no event
// occurs when the strength peaks inside the bar, at the moment of the peak
// of the parabola through the three sub-steps around it.
//
// Value modes: 0 the cosine orb weights of the aspects, 1 presence (graded
// 1.0; yes/no at the first sub-step that holds the configuration, with its
// moment), 2 equidistance of the apex from its two partners (three objects
// only; four give nothing). Moments are Julian centuries; positions
// degrees; 1e10 is no value.
#include <array>
#include <cstdint>
#include <span>

#include "astro_events/engine/event_value.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// What the two strength routines share with the call that drives them.
struct StrengthSettings {
  ObjectSet Aspects;
  double Orb = 0;
  int Configuration = 0;  // 0 apex, 1 close
  int ValueMode = 0;
  std::uint8_t State = 0;  // 0 graded, 1 yes/no; others give no value
  int SubSteps = 5;        // N, 5..500
  double T0 = 0;
  double T1 = 0;
};

// The strength of the group or 1e10; a yes/no occurrence writes its moment.
double TripleAspectStrength(const std::array<double, 3>& current, const std::array<double, 3>& next,
                            const StrengthSettings& settings, double& moment);
double QuadAspectStrength(const std::array<double, 4>& current, const std::array<double, 4>& next,
                          const StrengthSettings& settings, double& moment);

// The value of the event for every ascending group of `count` (3 or 4)
// objects of the set, summed where several give one; 1e10 when none does,
// for another count, an orb of 0 or less, or a coordinate other than 0
// (geocentric longitude) or 1 (heliocentric). A group is skipped where a
// member has no position in either block.
long double AspectStrengthValue(int count, const ObjectSet& objects, const ObjectSet& aspects,
                                int coordinate, double orb, int configuration, int value_mode,
                                std::uint8_t state, const TElementRecord& current,
                                const TElementRecord& next, double t0, double t1, double& moment);

// The moment of the vertex of the parabola through three equally spaced
// points (tc enters only through the spacing).
double StrengthPeakTime(double ta, double ya, double tb, double yb, double tc, double yc);
// |OrbWeight| of the deviation of the two longitudes from the aspect with
// the cosine kernel.
double AspectPairWeight(int aspect, double a, double b, double orb);

// Calls f with the members of each ascending group of `size` objects of the
// set (objects 0..39), in lexical order; nothing for a size outside 1..4.
template <typename F>
void ForEachObjectGroup(const ObjectSet& set, int size, F&& f) {
  if (size < 1 || size > 4) return;
  std::array<int, kChartObjectCount> members{};
  int n = 0;
  for (int object = 0; object < kChartObjectCount; ++object)
    if (set.Contains(object)) members[static_cast<std::size_t>(n++)] = object;
  std::array<int, 4> pick{};  // indices into members, ascending
  for (int i = 0; i < size; ++i) pick[static_cast<std::size_t>(i)] = i;
  std::array<int, 4> group{};
  while (n >= size) {
    for (int i = 0; i < size; ++i)
      group[static_cast<std::size_t>(i)] = members[static_cast<std::size_t>(pick[i])];
    f(std::span<const int>(group.data(), static_cast<std::size_t>(size)));
    int i = size - 1;
    while (i >= 0 && pick[static_cast<std::size_t>(i)] == n - size + i) --i;
    if (i < 0) break;
    ++pick[static_cast<std::size_t>(i)];
    for (int j = i + 1; j < size; ++j)
      pick[static_cast<std::size_t>(j)] = pick[static_cast<std::size_t>(j - 1)] + 1;
  }
}

// The kind in EventValueAt: the value and, for an occurrence, the moment.
bool AspectStrengthEvent(EventContext& ctx);

}  // namespace pendrel
