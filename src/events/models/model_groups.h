#pragma once
// The groups of an event model's Bradley barometer and the per-group sums
// of the weighted values that its items gave at one bar.
//
// The weight of an item with an orb window comes from the engine's orb
// kernels, a layer above this one: the program registers them at start
// through ModelOrbWeight().
#include <cstdint>
#include <span>
#include <vector>

#include "events/models/event_models.h"
#include "foundation/lists/typed_lists.h"

namespace pendrel {

// One group that TEvList::BuildPlanetGroups finds: its first and second
// object (255 none; the second equals the first for a group of one object)
// and the indices of its items.
struct TGr_Info {
  std::uint8_t First = 255;
  std::uint8_t Second = 255;
  TQoraIntegerList Items;
};

// One item of a model that gave a result at a bar: the item's index in the
// model, its result (a count or a graded value), the third value output of
// its computation (the signed distance from exactness of a single-pair
// event, 1e10 for other events), the second and first value outputs and a
// flag.
struct TEvInfoElementAbout {
  std::int32_t Index = 0;
  double Value = 0;
  double Distance = 1e10;
  float Output2 = 0;
  float Output1 = 0;
  std::int32_t Flag = 0;
};

// The orb kernel weight of a quantity x within `orb` of `centre` (1e10 none:
// x is the distance itself), a the kernel's shape parameter; kernels 0..5.
using OrbWeightFunction = double (*)(int kind, double orb, double centre, double a, double x);
// The program's orb kernels; null until the program registers them.
OrbWeightFunction& ModelOrbWeight();

// Sets every sum to 0, then adds to the sum of each hit's group (the item's
// GrInd) the item's weight times the hit's value, or, for an item with an
// orb window, times the orb kernel's weight of the hit's distance within
// the window (the program's kernel, the item's kernel parameter). A missing
// value or weight adds nothing, nor does an orb window while no kernels are
// registered; a hit whose item index or group lies outside the model or
// the sums is skipped. Callers size the sums to Brad_CountGroups.
void BradleyGroupWeights(const TEvList& model, std::span<const TEvInfoElementAbout> hits,
                         std::span<double> sums);

}  // namespace pendrel
