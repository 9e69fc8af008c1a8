/*
 * Tests whether an object stands in a wanted sign or house, or enters one before the next step.
 * Positions for the steps are fetched first and turned into sign and house numbers, where house 0
 * means that none could be found. The step form intersects these numbers with the wanted sets; the
 * entry form compares the numbers of two steps and derives direction, boundary and moment from the
 * change. Both report the members found in the outgoing hit and leave the basic decision to one
 * shared rule.
 */
#include "astro_events/kinds/zodiac_events.h"

#include "astro_events/engine/numeric_helpers.h"
#include "events/records/event_kind.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/real6.h"

namespace pendrel {

namespace {

constexpr int kGeoCode = 0;
constexpr int kMundaneCode = 8;
constexpr int kSiderealCode = 10;
constexpr int kBodies = 15;

bool SupportedCoordinate(int code, int object) {
  if (code == kMundaneCode) return object >= 0 && object < kBodies;
  return code == 0 || code == 1 || code == 2 || code == kSiderealCode;
}

bool BlockHasHouses(const TElementRecord* block) {
  return block != nullptr && HouseCuspsValidReal6(block->Longitudes);
}

int BlockHouse(const TElementRecord* block, double longitude) {
  return BlockHasHouses(block) ? HouseOfLongitudeReal6(block->Longitudes, longitude) : 0;
}

int ChartHouse(const TChartRec* chart, double longitude) {
  return chart != nullptr ? HouseOfLongitudeChart(*chart, longitude) : 0;
}

// Gives the set holding just n when n is wanted, otherwise an empty set.
ObjectSet Found(int n, const ObjectSet& wanted) {
  return ObjectSet{n} & wanted;
}

// With no wanted sign and no wanted house every step holds; otherwise a
// wanted sign or a wanted house must have been found.
bool Holds(const ObjectSet& signs, const ObjectSet& houses, const ObjectSet& found_signs,
           const ObjectSet& found_houses) {
  if (signs.Empty() && houses.Empty()) return true;
  return (!signs.Empty() && !found_signs.Empty()) || (!houses.Empty() && !found_houses.Empty());
}

// +1 when the move from sector `from` to `to` (both 1..12) runs forward.
int Direction(int from, int to) {
  // The signed arc handles the wrap: from 12 to 1 the angles are 360 and 30, a move of 30 degrees
  // forward, although the number falls.
  return ArcDifference(30.0 * from, 30.0 * to) >= 0 ? 1 : -1;
}

}  // namespace

bool ZodiacEvent(EventContext& ctx) {
  const HitFields<EventKind::Zodiac>& k = *ctx.Work.Fields<EventKind::Zodiac>();
  HitFields<EventKind::Zodiac>& out = *ctx.Result.OutHit.Fields<EventKind::Zodiac>();
  const EventCall& call = ctx.Call;
  const int cm = ctx.Work.CM;
  if ((cm != 0 && cm != 1) || !SupportedCoordinate(k.P4, k.P1)) return false;

  const PositionSource source = SourceOfSelector(k.P0);
  std::array<double, 4> p{};
  // p[1] belongs to the evaluated step and p[2] to the next; the other two entries are not read
  // here.
  if (!StepPositions(call, source, k.P1, k.P4, p, 3)) return false;
  // Houses are cut on the tropical longitude, also for sidereal signs.
  std::array<double, 4> longitude = p;
  if (k.P4 == kSiderealCode && !StepPositions(call, source, k.P1, kGeoCode, longitude, 3))
    return false;
  const ObjectSet& signs = k.P3;

  if (cm == 0) {
    // A coordinate without houses drops the wanted houses. If no sign is wanted either, the step
    // then holds.
    const bool with_houses = k.P4 == kGeoCode || k.P4 == kSiderealCode;
    const ObjectSet houses = with_houses ? k.P2 : ObjectSet{};
    const int sign = signs.Empty() ? 0 : SignNumber(p[1]);
    int house = 0;
    if (!houses.Empty()) {
      if (k.P5 == 0)
        house = ChartHouse(call.Charts[1], longitude[1]);
      else if (k.P5 == 1)
        house = BlockHouse(call.Bars[1], longitude[1]);
    }
    // The position and house are stored even when the test below fails.
    ctx.Result.Value = p[1];
    ctx.Result.Value2 = house;
    out.P3 = Found(sign, signs);
    out.P2 = Found(house, houses);
    return Holds(signs, houses, out.P3, out.P2);
  }

  out.P3 = ObjectSet{};
  out.P2 = ObjectSet{};
  const bool with_houses = k.P4 == kGeoCode || k.P4 == kMundaneCode || k.P4 == kSiderealCode;
  const ObjectSet houses = with_houses ? k.P2 : ObjectSet{};
  const StepTimes times = StepTimesOf(call, source.Natal);
  int direction = 0;  // of the last crossing found; 0 none

  const int s2 = SignNumber(p[1]);
  const int s3 = SignNumber(p[2]);
  if (s2 != s3 && signs.Contains(s3)) {
    direction = Direction(s2, s3);
    out.P3 = ObjectSet{s3};
    if (call.RefineMoment) {
      // Moving forward the object enters a sign at its start, moving backward at its end: sign 3
      // spans 60 to 90, so the boundary is 60 forward and 90 backward.
      const double boundary = direction > 0 ? 30.0 * (s3 - 1) : 30.0 * s3;
      ctx.Result.OutHit.Moment = CrossingMoment(times.Moment, p[1], times.At(2), p[2], boundary);
    }
  }

  int h2 = 0, h3 = 0;
  // With P5 0 both positions are placed in the houses of the same chart, so only the object moves;
  // with P5 1 each position uses the cusps of its own bar.
  if (k.P5 == 0) {
    h2 = ChartHouse(call.Charts[1], longitude[1]);
    h3 = ChartHouse(call.Charts[1], longitude[2]);
  } else if (k.P5 == 1 && !houses.Empty() && BlockHasHouses(call.Bars[1])) {
    h2 = BlockHouse(call.Bars[1], longitude[1]);
    h3 = BlockHouse(call.Bars[2], longitude[2]);
  }
  // House 0 at either end is no crossing, as it only says that houses were unavailable.
  if (h2 != h3 && h2 != 0 && h3 != 0 && houses.Contains(h3)) {
    // When a sign and a house are both entered in this step, the house decides the direction and,
    // with RefineMoment, overwrites the moment.
    direction = Direction(h2, h3);
    out.P2 = ObjectSet{h3};
    if (call.RefineMoment) {
      // The cusp crossed is the start of the higher house in either direction: 4 to 5 and 5 to 4
      // both cross cusp 5.
      const int cusp = HouseCuspObject(direction > 0 ? h3 : h2);
      if (k.P5 == 0) {
        const double natal_cusp = call.Charts[1]->GeoLongitude[static_cast<std::size_t>(cusp)];
        ctx.Result.OutHit.Moment =
            CrossingMoment(times.Moment, longitude[1], times.At(2), longitude[2], natal_cusp);
      } else {
        // The cusp moves with the bars: follow the distance from it.
        const auto cusp_at = [cusp](const TElementRecord* block) {
          return Real6ToDouble(block->Longitudes[static_cast<std::size_t>(cusp)]);
        };
        // For example, a body at 100 with the cusp at 101 gives 359, and at 100.5 with the cusp at
        // 99.5 gives 1, so the crossing lies where the distance is 0.
        const double a2 = FloatMod(360, longitude[1] - cusp_at(call.Bars[1]));
        const double a3 = FloatMod(360, longitude[2] - cusp_at(call.Bars[2]));
        ctx.Result.OutHit.Moment = CrossingMoment(times.Moment, a2, times.At(2), a3, 0);
      }
    }
  }
  if (houses.Empty()) out.P2 = ObjectSet{};

  if (!Holds(signs, houses, out.P3, out.P2)) return false;
  // P6 0 accepts both directions, 1 only forward entries and 2 only backward ones.
  if (k.P6 == 0) return true;
  // The direction filter needs a crossing; with nothing wanted none was
  // looked for.
  return (k.P6 == 1 && direction > 0) || (k.P6 == 2 && direction < 0);
}

}  // namespace pendrel
