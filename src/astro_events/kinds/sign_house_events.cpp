/*
 * Answers yes/no questions about signs, houses and their rulers at the current step. Each
 * evaluator loads a longitude array for its source, in which house cusps sit beside the bodies,
 * and works on it with the zodiac and house helpers. Positions are read through At, so a bad
 * object number and an absent position look the same. Sources may differ within one event, such as
 * planets from one and cusps from another, and each array must then be used with its own role.
 */
#include "astro_events/kinds/sign_house_events.h"

#include <cmath>

#include "astro_kernel/chart/aspect_tests.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

namespace {

// Loops over possible rulers, tenants and rising planets stop here; higher object numbers hold
// points and cusps as well.
constexpr int kLastPlanet = 9;

bool IsHouse(int house) {
  return house >= 1 && house <= 12;
}

// The position of an object of the array; 1e10 outside 0..39.
double At(const LongitudeArray& positions, int object) {
  // Object numbers come straight from the event fields, so the range is checked here and a bad one
  // reads as missing.
  return object >= 0 && object < kChartObjectCount ? positions[static_cast<std::size_t>(object)]
                                                   : kMissing;
}

// The longitudes of the evaluated step (step 1) or the next (step 2).
bool Longitudes(const EventContext& ctx, int source, LongitudeArray& out, int step = 1) {
  return StepLongitudes(ctx.Call, source == 0, step, out);
}

ObjectSet RulersOfSignAt(double longitude) {
  // A missing position gives an empty set, which makes the reception and ruler tests fail without
  // a check of their own.
  return IsMissing(longitude) ? ObjectSet{} : DignityPlanets(0, SignNumber(longitude));
}

// The house 1..12 of a longitude among the cusps; 0 when there is none.
int HouseOf(const LongitudeArray& cusps, double longitude) {
  return IsMissing(longitude) ? 0 : HouseOfLongitude(cusps, longitude);
}

}  // namespace

// Finds the planet closest behind the reference and compares it with the one asked for. With the
// reference at 100 and planets at 70, 95 and 110 the differences are 30, 5 and -10, so the planet
// at 95 is first.
bool FirstRisingBeforeValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::FirstBefore>();
  LongitudeArray p;
  if (fields == nullptr || !Longitudes(ctx, fields->FPB1, p)) return false;
  const int reference = fields->FPB2;
  const double ref = At(p, reference);
  if (IsMissing(ref) || IsMissing(At(p, fields->FPB3))) return false;
  int first = -1;
  // Larger than any arc, so the first planet found behind the reference replaces it.
  double nearest = 10000;
  for (int planet = 0; planet <= kLastPlanet; ++planet) {
    const double x = At(p, planet);
    if (planet == reference || IsMissing(x)) continue;
    // The planet rises before the reference when it stands behind it.
    const double d = ArcDifference(x, ref);
    // A planet at the very longitude of the reference is not before it. On a tie the lower planet
    // number stays.
    if (d > 0 && d < nearest) {
      nearest = d;
      first = planet;
    }
  }
  return first >= 0 && first == fields->FPB3;
}

bool InterceptionValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::Interception>();
  LongitudeArray cusps;
  if (fields == nullptr || !Longitudes(ctx, fields->IPL3, cusps) || !HouseCuspsValid(cusps))
    return false;
  if (fields->IPL4 == 0) {
    LongitudeArray p;
    if (!Longitudes(ctx, fields->IPL1, p)) return false;
    const double x = At(p, fields->IPL2);
    const int house = HouseOf(cusps, x);
    if (house == 0) return false;
    const int sign = SignNumber(x);
    // A sign is intercepted when it lies wholly inside a house, so neither the opening cusp nor
    // the next one is in it. With cusps at 25 and 65 and the object at 40 the signs are 1, 3 and
    // 2, and the test holds. The remainder leads from house 12 back to 1.
    return sign != SignNumber(At(cusps, HouseCuspObject(house))) &&
           sign != SignNumber(At(cusps, HouseCuspObject(house % 12 + 1)));
  }
  if (fields->IPL4 == 1) {
    for (int house = 1; house <= 12; ++house)
      if (fields->IPL5.Contains(house) && HouseHasInterceptedSign(cusps, house)) return true;
  }
  return false;
}

bool SignReceptionValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::ZodiacReception>();
  LongitudeArray p;
  if (fields == nullptr || !Longitudes(ctx, fields->ZR1, p)) return false;
  const double a = At(p, fields->ZR2);
  const double b = At(p, fields->ZR3);
  if (IsMissing(a) || IsMissing(b)) return false;
  // Both directions are needed: each body must be among the rulers of the sign the other stands
  // in.
  return RulersOfSignAt(a).Contains(fields->ZR3) && RulersOfSignAt(b).Contains(fields->ZR2);
}

bool HouseReceptionValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::HouseReception>();
  LongitudeArray p;
  if (fields == nullptr || !IsHouse(fields->HR2) || !IsHouse(fields->HR3) ||
      !Longitudes(ctx, fields->HR1, p))
    return false;
  const double cusp_a = At(p, HouseCuspObject(fields->HR2));
  const double cusp_b = At(p, HouseCuspObject(fields->HR3));
  if (IsMissing(cusp_a) || IsMissing(cusp_b)) return false;
  // The rulers belong to the signs on the two cusps, while the tenants below are the planets
  // standing in the two houses.
  const ObjectSet rulers_a = RulersOfSignAt(cusp_a);
  const ObjectSet rulers_b = RulersOfSignAt(cusp_b);
  ObjectSet tenants_a, tenants_b;
  for (int planet = 0; planet <= kLastPlanet; ++planet) {
    // A planet without a position gets house 0, which matches neither house because both were
    // checked to be 1 to 12.
    const int house = HouseOf(p, At(p, planet));
    if (house == fields->HR2) tenants_a.Add(planet);
    if (house == fields->HR3) tenants_b.Add(planet);
  }
  // One ruler of each house standing in the other is enough, where a sign has several.
  return !(rulers_a & tenants_b).Empty() && !(rulers_b & tenants_a).Empty();
}

// Finds the rulers of the sign on the cusp of house RS2, then lets RS3 choose what is asked of
// them; a single ruler that meets it is enough. The cusps come from source RS1A and the planets
// from RS1, so houses are reckoned with cusps and positions with p.
bool RulerStateValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::RuleStatus>();
  LongitudeArray cusps, p;
  if (fields == nullptr || !IsHouse(fields->RS2) || !Longitudes(ctx, fields->RS1A, cusps) ||
      !Longitudes(ctx, fields->RS1, p))
    return false;
  const ObjectSet rulers = RulersOfSignAt(At(cusps, HouseCuspObject(fields->RS2)));
  if (rulers.Empty()) return false;

  switch (fields->RS3) {
    case 0:
      for (int planet = 0; planet <= kLastPlanet; ++planet) {
        const double x = At(p, planet);
        if (rulers.Contains(planet) && !IsMissing(x) && fields->RS4.Contains(SignNumber(x)))
          return true;
      }
      return false;
    case 1:
      for (int planet = 0; planet <= kLastPlanet; ++planet) {
        if (!rulers.Contains(planet)) continue;
        const int house = HouseOf(cusps, At(p, planet));
        if (house != 0 && fields->RS5.Contains(house)) {
          // The hit keeps just the house that was found in place of the whole wanted set. With
          // several matching rulers it is that of the lowest planet number.
          if (auto* out = ctx.Result.OutHit.Fields<EventKind::RuleStatus>())
            out->RS5 = ObjectSet{house};
          return true;
        }
      }
      return false;
    case 2: {
      LongitudeArray next;
      if (!Longitudes(ctx, fields->RS1, next, 2)) return false;
      // The Sun and the Moon never move backwards.
      for (int planet = 2; planet <= kLastPlanet; ++planet) {
        const double now = At(p, planet);
        const double later = At(next, planet);
        if (!rulers.Contains(planet) || IsMissing(now) || IsMissing(later)) continue;
        // Positive for forward motion, also across 0: from 359 to 1 it is 2. A planet that has not
        // moved satisfies neither direction.
        const double d = ArcDifference(now, later);
        if (fields->RS6 == 0 ? d > 0 : d < 0) return true;
      }
      return false;
    }
    case 3: {
      if (!IsHouse(fields->RS7) || fields->RS7 == fields->RS2) return false;
      const ObjectSet rulers2 = RulersOfSignAt(At(cusps, HouseCuspObject(fields->RS7)));
      for (int i = 0; i <= kLastPlanet; ++i) {
        for (int j = i + 1; j <= kLastPlanet; ++j) {
          // Pairs are visited once, with i below j, so both ways of assigning them to the two
          // houses are tried. A planet ruling both houses is not paired with itself.
          const bool pair = (rulers.Contains(i) && rulers2.Contains(j)) ||
                            (rulers2.Contains(i) && rulers.Contains(j));
          const double a = At(p, i);
          const double b = At(p, j);
          if (pair && !IsMissing(a) && !IsMissing(b) &&
              AnyAspectOfSet(fields->RS8, fields->RS9, a, b))
            return true;
        }
      }
      return false;
    }
    case 4:
    case 5:
    case 6:
      for (int planet = 0; planet <= kLastPlanet; ++planet) {
        const double x = At(p, planet);
        if (!rulers.Contains(planet) || IsMissing(x)) continue;
        const bool holds = fields->RS3 == 4 ? PlanetDignityInSign(planet, x) == fields->RS10
                           : fields->RS3 == 5
                               ? PlanetDignityInHouse(planet, cusps, x) == fields->RS10
                               : SignIsIntercepted(cusps, x);
        if (holds) return true;
      }
      return false;
    default:
      return false;
  }
}

// Counts the chosen objects inside an arc of width IS5 and holds when at least IS4 are there. The
// arc lies around IS6 when that is given; otherwise it is moved round the whole circle.
bool StelliumValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::Stellium>();
  if (fields == nullptr) return false;
  const bool natal = fields->IS1 == 0;
  LongitudeArray p;
  // Entries not filled below, such as the Moon in the heliocentric form, stay missing and are not
  // counted.
  p.fill(kMissing);
  if (fields->IS7 == 0) {
    if (!StepLongitudes(ctx.Call, natal, 1, p)) return false;
  } else if (fields->IS7 == 1) {
    const TChartRec* chart = ctx.Call.Charts[1];
    const TElementRecord* bar = ctx.Call.Bars[1];
    if (natal ? chart == nullptr : bar == nullptr) return false;
    // Heliocentric longitudes of the bodies 0..14; the Moon has none (entry
    // 0 is the Earth's).
    for (int n = 0; n < 15; ++n) {
      if (n == 1) continue;
      p[static_cast<std::size_t>(n)] = natal
                                           ? ChartCoordinate(*chart, n, 2, ctx.Call.CurChartMoment)
                                           : BlockCoordinate(*bar, n, 2, ctx.Call.CurBarMoment);
    }
  }
  // Missing entries must be left alone, since multiplying and wrapping them would produce an
  // ordinary longitude.
  for (double& x : p)
    if (!IsMissing(x)) x = FloatMod(360, fields->IS2 * x);

  // Half the width on either side, with the edge excluded. For a width of 10 and bodies at 10, 14
  // and 19, the centre 14.5 is at most 4.5 away from them and counts all three.
  const double half = fields->IS5 / 2;
  const auto count_at = [&](double centre) {
    int count = 0;
    for (int n = 0; n < kChartObjectCount; ++n) {
      const double x = p[static_cast<std::size_t>(n)];
      if (fields->IS3.Contains(n) && !IsMissing(x) && std::fabs(ArcDifference(x, centre)) < half)
        ++count;
    }
    return count;
  };
  // A given centre settles the answer without the scan.
  if (!IsMissing(fields->IS6)) return count_at(fields->IS6) >= fields->IS4;
  // Centres in tenths of a degree.
  for (int k = 0; k < 3600; ++k)
    if (count_at(k / 10.0) >= fields->IS4) return true;
  return false;
}

bool DignityValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::PlanetsDignity>();
  LongitudeArray p;
  if (fields == nullptr || !Longitudes(ctx, fields->PD1, p)) return false;
  const double x = At(p, fields->PD4);
  if (IsMissing(x)) return false;
  switch (fields->PD2) {
    case 0:
      return PlanetDignityInSign(fields->PD4, x) == fields->PD3;
    case 1:
      // The array that gave the planet's position also supplies the cusps here.
      return PlanetDignityInHouse(fields->PD4, p, x) == fields->PD3;
    default:
      return false;
  }
}

// Applies the optional conditions on the two objects first, then counts both by sign, house or
// sidereal sign and compares the distance with ZA9.
bool SignDistanceValue(EventContext& ctx) {
  const auto* fields = ctx.Work.Fields<EventKind::SignDistance>();
  if (fields == nullptr) return false;
  const EventCall& call = ctx.Call;
  if (PositionConditionUsed(fields->ZA3) || PositionConditionUsed(fields->ZA6)) {
    // Stand in for absent steps, because the condition test takes references to records of two
    // steps from both sources. They are built only when a condition is in use.
    TChartRec blank_chart;
    TElementRecord blank_bar;
    ClearElementRecord(blank_bar);
    const auto chart = [&](std::size_t i) -> const TChartRec& {
      return call.Charts[i] ? *call.Charts[i] : blank_chart;
    };
    const auto bar = [&](std::size_t i) -> const TElementRecord& {
      return call.Bars[i] ? *call.Bars[i] : blank_bar;
    };
    const auto meets = [&](int object, int source, const TPositionCondition& condition) {
      return !PositionConditionUsed(condition) ||
             PositionConditionHolds(object, source, condition, chart(1), chart(2), bar(1), bar(2),
                                    0);
    };
    if (!meets(fields->ZA2, fields->ZA1, fields->ZA3) ||
        !meets(fields->ZA5, fields->ZA4, fields->ZA6))
      return false;
  }
  LongitudeArray p1, p2;
  if (!Longitudes(ctx, fields->ZA1, p1) || !Longitudes(ctx, fields->ZA4, p2)) return false;
  const double x1 = At(p1, fields->ZA2);
  const double x2 = At(p2, fields->ZA5);
  if (IsMissing(x1) || IsMissing(x2)) return false;
  int a = 0, b = 0;
  switch (fields->ZA7) {
    case 0:
      a = SignNumber(x1);
      b = SignNumber(x2);
      break;
    case 1: {
      LongitudeArray cusps;
      // Both objects are placed among the same cusps, those of source ZA8, even when their own
      // sources differ.
      if (!Longitudes(ctx, fields->ZA8, cusps) || !HouseCuspsValid(cusps)) return false;
      a = HouseOf(cusps, x1);
      b = HouseOf(cusps, x2);
      if (a == 0 || b == 0) return false;
      break;
    }
    case 2: {
      // The sidereal sign depends on the date, so each object is given the moment of its own
      // source.
      const auto moment = [&](int source) {
        return source == 0 ? call.CurChartMoment : call.CurBarMoment;
      };
      a = SiderealSignNumber(x1, moment(fields->ZA1));
      b = SiderealSignNumber(x2, moment(fields->ZA4));
      break;
    }
    default:
      return false;
  }
  // Counts from the second object to the first, 0 to 11. Adding 60, a multiple of 12, keeps the
  // remainder from going negative: signs 1 and 12 give 49 % 12 = 1, signs 12 and 1 give 71 % 12 =
  // 11.
  return (a - b + 60) % 12 == fields->ZA9;
}

}  // namespace pendrel
