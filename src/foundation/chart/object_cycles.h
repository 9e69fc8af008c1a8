#pragma once
// How long each chart object takes to complete its cycle, alone and as a
// pair, per event kind. Periods are Julian centuries (one day = 1/36525);
// 1e10 means no period.
#include <cstdint>

namespace pendrel {

struct ObjectCycleRow {
  double period = 0;            // centuries
  double second = 0;            // 0 in every built-in row
  std::uint8_t retrograde = 0;  // 1 when the object can move backwards
  std::uint8_t group = 0;       // 0 planets, 1 minor bodies, 2 cusps, 3 points, 4, 5
};

// The object's row (objects 0..39; others get an empty row with no
// period). For object 34 the row follows the figure formula: the shortest
// period of its objects and their retrograde flag.
void ObjectCycleInfo(int object, ObjectCycleRow& out);

// The object's period for an event kind (centuries, 1e10 when the kind has
// none): the synodic periods for kind 7, the sidereal ones of Mercury, Venus
// and the node for kinds 2 and 6, one day for kind 8.
double ObjectPeriodByKind(int object, int event_kind);

// The period after which the pair repeats for the event kind; 1e10 when
// either object is not valid for the kind or there is none.
double PairCyclePeriod(int a, int b, int event_kind);

}  // namespace pendrel
