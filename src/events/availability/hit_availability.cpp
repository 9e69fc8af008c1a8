/*
 * Decides whether an event can be evaluated at a bar by testing the objects it names against two
 * sources, the chart record for natal objects and the bar's astro block for transit ones.
 * HitObjectsAvailable wraps both in a Positions view and hands it to the test for the hit's kind;
 * longer tests have their own helper. Most tests join a presence check with Fits, which asks
 * whether the coordinate has values for the objects. FillBarAstroFromChart supplies the other
 * side: it computes a chart and stores missing longitudes in the form these tests recognise.
 */
#include "events/availability/hit_availability.h"

#include <initializer_list>

#include "astro_kernel/chart/chart_computation.h"
#include "events/definitions/event_operations.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/object_set.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"

namespace pendrel {

namespace {

constexpr int kSun = 0;
constexpr int kMoon = 1;
// Stands for the house positions as a whole: the house-based kinds test this one object.
constexpr int kFirstCusp = 18;
// Length of the per-body arrays, so valid indexes are 0..14.
constexpr int kBodies = 15;

// The positions one evaluation may read: the chart record's switches and
// values, the bar's longitudes and arrays.
struct Positions {
  // Both are references, so a Positions must not outlive the records it was built from.
  const TElementRecord& bar;
  const TChartRec& chart;

  // The range check comes first, so an object number from a file, such as 255, gives false and
  // never indexes the table.
  bool Switched(int x) const {
    return x >= 0 && x < kChartObjectCount && chart.ObjectFlags[static_cast<std::size_t>(x)] != 0;
  }
  bool HasLongitude(int x) const {
    return x >= 0 && x < kChartObjectCount &&
           !IsMissing(Real6ToDouble(bar.Longitudes[static_cast<std::size_t>(x)]));
  }
  // A natal object (selector 0) switched on, a transit one with a longitude.
  bool Present(int x, int selector) const { return selector == 0 ? Switched(x) : HasLongitude(x); }
  // Tested by the flag: 0 the switch, 1 the longitude, any other value not
  // at all.
  bool By(int x, int flag) const {
    if (flag == 0) return Switched(x);
    if (flag == 1) return HasLongitude(x);
    return true;
  }
  // An empty set passes. The loop covers 0..255, the whole range of a byte-sized object number.
  bool AllBy(const ObjectSet& set, int flag) const {
    for (int x = 0; x < 256; ++x)
      if (set.Contains(x) && !By(x, flag)) return false;
    return true;
  }
  // Natal phases come from the chart's own table, which has its own length; transit ones are
  // derived from the bar through ElementDifference, whose missing result counts as no phase.
  bool Phase(int x, int selector) const {
    if (selector == 0)
      return x >= 0 && x < kChartPhaseCount &&
             !IsMissing(static_cast<double>(chart.PhaseValue[static_cast<std::size_t>(x)]));
    return !IsMissing(ElementDifference(bar, x));
  }
  // Bounded by kBodies, not by the object count, because both sources are read here as per-body
  // arrays.
  bool Mundo(int x, int selector) const {
    if (x < 0 || x >= kBodies) return false;
    const auto n = static_cast<std::size_t>(x);
    return !IsMissing(selector == 0 ? chart.MundanePosition[n]
                                    : static_cast<double>(bar.Arrays[kMundaneArray][n]));
  }
};

// The coordinate has values for every listed object.
bool Fits(int code, std::initializer_list<int> objects) {
  for (int x : objects)
    if (!ObjectValidForKind(code, x)) return false;
  return true;
}

// Accepts 0 and 2..14, thus leaving out the Moon (1) and everything from 15 on.
bool PlanetOrPoint(int x) {
  return x == 0 || (x >= 2 && x <= 14);
}

bool AspectsAvailable(const HitFields<EventKind::Aspects>& k, const Positions& p) {
  if (!Fits(k.V7, {k.A1, k.A4}) || !p.Present(k.A1, k.A0) || !p.Present(k.A4, k.A3)) return false;
  // Coordinates 7 and 8 are not read from the longitude, so being present is not enough: 7 also
  // needs a phase for both objects and 8 a mundane position.
  if (k.V7 == 7 && (!p.Phase(k.A1, k.A0) || !p.Phase(k.A4, k.A3))) return false;
  if (k.V7 == 8 && (!p.Mundo(k.A1, k.A0) || !p.Mundo(k.A4, k.A3))) return false;
  // Sign, house and rulership conditions need a longitude to place.
  const bool placeable =
      k.V7 == 0 || k.V7 == 1 || k.V7 == 2 || k.V7 == 3 || k.V7 == 8 || k.V7 == 13;
  // With any other coordinate, 7 among them, one used condition on either side makes the event
  // unavailable, even when both objects passed the checks above.
  return placeable || (!PositionConditionUsed(k.A11) && !PositionConditionUsed(k.A44));
}

bool FamModelAvailable(const HitFields<EventKind::FamModel>& k, const Positions& p) {
  if (!Fits(k.AN7, {k.AN2, k.AN4}) || !p.Present(k.AN2, k.AN1) || !p.Present(k.AN4, k.AN3))
    return false;
  if (k.AN7 != 7) return true;
  // A transit object outside 1..9 is let through without a phase, a natal one never is: with AN7 =
  // 7, transit object 12 needs just its longitude, natal object 12 needs a phase value as well.
  const auto phase_ok = [&](int x, int selector) {
    if (selector == 0) return p.Phase(x, 0);
    return x < 1 || x > 9 || p.Phase(x, selector);
  };
  return phase_ok(k.AN2, k.AN1) && phase_ok(k.AN4, k.AN3);
}

bool PlanetaryPatternsAvailable(const HitFields<EventKind::PlanetaryPatterns>& k,
                                const Positions& p) {
  // This mode restricts which objects may take part at all, so it is checked before their
  // presence. One unsuitable member of F4 rejects the whole pattern.
  if (k.F7 == 1) {
    if (!PlanetOrPoint(k.F2)) return false;
    for (int x = 0; x < 256; ++x)
      if (k.F4.Contains(x) && !PlanetOrPoint(x)) return false;
  }
  if (!p.Present(k.F2, k.F1)) return false;
  for (int x = 0; x < 256; ++x)
    if (k.F4.Contains(x) && !p.Present(x, k.F3)) return false;
  return true;
}

bool TowardsFromAvailable(const HitFields<EventKind::TowardsFrom>& k, const Positions& p) {
  if (!p.Present(k.CT2, k.CT1) || !p.Present(k.CT4, k.CT3)) return false;
  // The objects permitted depend on CT0: 1 takes 0 and 2..9, 2 takes 1..9, 3 and 4 take 0..9.
  // Present has already refused negative numbers, so x < 10 needs no lower bound.
  const auto allowed = [&](int x) {
    switch (k.CT0) {
      case 1:
        return x == 0 || (x >= 2 && x <= 9);
      case 2:
        return x >= 1 && x <= 9;
      case 3:
      case 4:
        return x < 10;
      default:
        return true;
    }
  };
  return allowed(k.CT2) && allowed(k.CT4);
}

bool VoidOfCourseAvailable(const HitFields<EventKind::VoidOfCourse>& k, const Positions& p) {
  // Other selectors name neither source, so there is nothing to look up.
  if (k.VC0 != 0 && k.VC0 != 1) return true;
  // Works on a copy, since the Moon has to be tested even when the event's own set does not list
  // it, and the event must stay unchanged.
  ObjectSet objects = k.VC1;
  objects.Add(kMoon);
  for (int x = 0; x < 256; ++x)
    if (objects.Contains(x) && !p.Present(x, k.VC0)) return false;
  return true;
}

bool PictureAspectsAvailable(const HitFields<EventKind::PictureAspects>& k, const Positions& p) {
  const auto bars = [&](std::initializer_list<int> xs) {
    for (int x : xs)
      if (!p.HasLongitude(x)) return false;
    return true;
  };
  const auto switches = [&](std::initializer_list<int> xs) {
    for (int x : xs)
      if (!p.Switched(x)) return false;
    return true;
  };
  bool present = true;
  // PT9 says which source each side uses: 0 takes the first three from the bar and PT8 from the
  // chart, 1 the reverse, 2 all four from the bar, 3 all four from the chart. Any other value
  // leaves present true, so the coordinate check alone decides.
  switch (k.PT9) {
    case 0:
      present = bars({k.PT1, k.PT2, k.PT3}) && switches({k.PT8});
      break;
    case 1:
      present = switches({k.PT1, k.PT2, k.PT3}) && bars({k.PT8});
      break;
    case 2:
      present = bars({k.PT1, k.PT2, k.PT3, k.PT8});
      break;
    case 3:
      present = switches({k.PT1, k.PT2, k.PT3, k.PT8});
      break;
    default:
      break;
  }
  return present && Fits(k.PT12, {k.PT1, k.PT2, k.PT3, k.PT8});
}

bool AsteroidAspectsAvailable(const HitFields<EventKind::AsteroidAspects>& k, const Positions& p) {
  // ATA7 narrows the permitted object before its position is tested: 1 and 4 refuse the Moon and
  // anything above 14, 2 and 3 refuse just the latter, 0 refuses none by number.
  switch (k.ATA7) {
    case 0:
      return p.By(k.ATA5, k.ATA4);
    case 1:
    case 4:
      return PlanetOrPoint(k.ATA5) && p.By(k.ATA5, k.ATA4);
    case 2:
    case 3:
      return k.ATA5 < kBodies && p.By(k.ATA5, k.ATA4);
    default:
      return true;
  }
}

bool CyclesGravitationAvailable(const HitFields<EventKind::CyclesGravitation>& k,
                                const Positions& p) {
  // These four modes need the Sun and objects 2..9 together, so one missing body is enough to
  // refuse; the Moon is not asked for. Other modes pass.
  if (k.NEV1 != 1 && k.NEV1 != 2 && k.NEV1 != 3 && k.NEV1 != 5) return true;
  if (!p.By(kSun, k.NEV2)) return false;
  for (int x = 2; x <= 9; ++x)
    if (!p.By(x, k.NEV2)) return false;
  return true;
}

bool DoublePositionAvailable(const HitFields<EventKind::DoublePosition>& k) {
  // The object number is the low byte; higher bits are dropped before the check, so 259 is tested
  // as object 3.
  const int a = static_cast<int>(k.DZ_1 & 0xFF);
  const int b = static_cast<int>(k.DZ_2 & 0xFF);
  // DZ_5 selects the coordinate: 0, 1 and 2 stand for codes 0, 2 and 8. No presence is tested
  // here, just whether the coordinate suits both objects.
  switch (k.DZ_5) {
    case 0:
      return Fits(0, {a, b});
    case 1:
      return Fits(2, {a, b});
    case 2:
      return Fits(8, {a, b});
    default:
      return true;
  }
}

}  // namespace

// Fields gives a pointer for the kind the hit holds and null otherwise, so the chain works as a
// switch over kinds. A kind without a branch reaches the final true, so a new kind that reads
// positions needs its own test here.
bool HitObjectsAvailable(const TEventHit& hit, const TElementRecord& bar, const TChartRec& chart) {
  const Positions p{bar, chart};
  if (const auto* k = hit.Fields<EventKind::Zodiac>())
    return p.Present(k->P1, k->P0) && Fits(k->P4, {k->P1});
  if (const auto* k = hit.Fields<EventKind::DirectRetro>())
    return p.Present(k->V1, k->V0) && Fits(k->V5, {k->V1});
  if (const auto* k = hit.Fields<EventKind::Aspects>()) return AspectsAvailable(*k, p);
  if (const auto* k = hit.Fields<EventKind::MiddlePoints>())
    return p.Present(k->M1, k->M0) && p.Present(k->M2, k->M0) && p.Present(k->M5, k->M4) &&
           Fits(k->M7, {k->M1, k->M2, k->M5});
  if (const auto* k = hit.Fields<EventKind::Position>())
    return p.Present(k->C1, k->C0) && Fits(k->C3, {k->C1});
  if (const auto* k = hit.Fields<EventKind::Speed>())
    return p.Present(k->V2, k->V1) && Fits(k->V3, {k->V2});
  if (const auto* k = hit.Fields<EventKind::SpeedDifference>())
    return p.Present(k->D2, k->D1) && p.Present(k->D3, k->D1) && Fits(k->D4, {k->D2, k->D3});
  if (const auto* k = hit.Fields<EventKind::PlanetaryPhase>()) {
    // Folds every nonzero F1 into the transit selector. The phase is built from Sun and Moon, so
    // both are needed besides F0 itself.
    const int selector = k->F1 == 0 ? 0 : 1;
    return p.Present(kSun, selector) && p.Present(kMoon, selector) && p.Present(k->F0, selector);
  }
  if (const auto* k = hit.Fields<EventKind::FamModel>()) return FamModelAvailable(*k, p);
  if (const auto* k = hit.Fields<EventKind::Orbit>())
    return k->O2 >= 1 && k->O2 <= 9 && p.Present(k->O2, k->O1);
  if (const auto* k = hit.Fields<EventKind::PlanetaryPatterns>())
    return PlanetaryPatternsAvailable(*k, p);
  if (const auto* k = hit.Fields<EventKind::BackFront>())
    return p.Present(k->LR2, k->LR1) && p.Present(k->LR4, k->LR3);
  if (const auto* k = hit.Fields<EventKind::Between>())
    return p.Present(k->BT2, k->BT1) && p.Present(k->BT4, k->BT3) && p.Present(k->BT5, k->BT3);
  if (const auto* k = hit.Fields<EventKind::TowardsFrom>()) return TowardsFromAvailable(*k, p);
  if (const auto* k = hit.Fields<EventKind::VoidOfCourse>()) return VoidOfCourseAvailable(*k, p);
  if (const auto* k = hit.Fields<EventKind::PictureAspects>())
    return PictureAspectsAvailable(*k, p);
  if (const auto* k = hit.Fields<EventKind::FirstBefore>())
    return p.By(k->FPB2, k->FPB1) && p.By(k->FPB3, k->FPB1);
  if (const auto* k = hit.Fields<EventKind::Interception>()) {
    // The planet part of the interception test places one body.
    if (k->IPL4 == 0 && !p.By(k->IPL2, k->IPL1)) return false;
    // The house cusps are needed whatever IPL4 says; the body above is needed just when IPL4 is 0.
    return p.By(kFirstCusp, k->IPL3);
  }
  if (const auto* k = hit.Fields<EventKind::ZodiacReception>())
    return p.By(k->ZR2, k->ZR1) && p.By(k->ZR3, k->ZR1);
  if (const auto* k = hit.Fields<EventKind::HouseReception>()) return p.By(kFirstCusp, k->HR1);
  if (const auto* k = hit.Fields<EventKind::RuleStatus>()) return p.By(kFirstCusp, k->RS1A);
  if (const auto* k = hit.Fields<EventKind::UnderConstruction>())
    return p.AllBy(ObjectCodeSet(k->MM3), k->MM1);
  if (const auto* k = hit.Fields<EventKind::PlanetsDignity>()) return p.By(k->PD4, k->PD1);
  if (const auto* k = hit.Fields<EventKind::FirstLastMoonAspect>()) return p.By(kMoon, k->MA1);
  if (const auto* k = hit.Fields<EventKind::AsteroidAspects>())
    return AsteroidAspectsAvailable(*k, p);
  if (const auto* k = hit.Fields<EventKind::SignDistance>())
    return p.By(k->ZA2, k->ZA1) && p.By(k->ZA5, k->ZA4);
  if (const auto* k = hit.Fields<EventKind::CyclesGravitation>())
    return CyclesGravitationAvailable(*k, p);
  if (const auto* k = hit.Fields<EventKind::AngleDifference>())
    return Fits(k->NUMANGL4, {k->NUMANGL2, k->NUMANGL3}) && p.By(k->NUMANGL2, k->NUMANGL1) &&
           p.By(k->NUMANGL3, k->NUMANGL1);
  if (const auto* k = hit.Fields<EventKind::AspectStrength>()) {
    // C_4 picks the coordinate, 0 for code 0 and 1 for code 2, and each member of the set must
    // have values in it.
    if (k->C_4 == 0) return AllObjectsValidForKind(0, k->C_1);
    if (k->C_4 == 1) return AllObjectsValidForKind(2, k->C_1);
    return true;
  }
  // Tests the numbers against the body range alone; no switch or longitude is looked up.
  if (const auto* k = hit.Fields<EventKind::Occultations>())
    return k->U_1 < kBodies && k->U_2 < kBodies;
  if (const auto* k = hit.Fields<EventKind::Step>()) return Fits(k->ST_2, {k->ST_1});
  if (const auto* k = hit.Fields<EventKind::Parallax>()) return k->PAR_1 >= 0 && k->PAR_1 < 10;
  if (const auto* k = hit.Fields<EventKind::DoublePosition>()) return DoublePositionAvailable(*k);
  // Kinds 14, 23, 28, 29, 32..44, 46 and 48 read no object positions that
  // could be missing here.
  return true;
}

bool FillBarAstroFromChart(TElementRecord& bar, const TBirthData& birth_data,
                           const ObjectFlags& object_flags, double moment) {
  // Slot 4 of the program's shared charts serves as work space, so whatever it held before is
  // overwritten, even when the computation is refused.
  TChartRec& chart = ProgramCharts()[4];
  chart.BirthData = birth_data;
  chart.ObjectFlags = object_flags;
  chart.Moment = moment;
  // The inputs above must be in place before this call, and the return must stay ahead of the
  // first write to bar, so that a refusal leaves the bar as it was.
  if (ComputeChart(chart, 1) == 0) return false;
  SetEpochValues(bar, moment);
  // A longitude that has no Real6 form is stored as the missing marker, so HasLongitude later
  // reports the object as absent instead of reading a wrong number.
  for (std::size_t n = 0; n < static_cast<std::size_t>(kChartObjectCount); ++n)
    bar.Longitudes[n] = DoubleToReal6(chart.GeoLongitude[n]).value_or(*DoubleToReal6(kMissing));
  for (std::size_t n = 0; n < static_cast<std::size_t>(kBodies); ++n) {
    // The array numbers are a fixed layout shared with the readers of the astro block; Mundo, for
    // one, reads kMundaneArray. Narrowing to float loses some precision against the chart's
    // values.
    bar.Arrays[0][n] = static_cast<float>(chart.HelioLongitude[n]);
    bar.Arrays[1][n] = static_cast<float>(chart.GeoLatitude[n]);
    bar.Arrays[2][n] = static_cast<float>(chart.GeoDistance[n]);
    bar.Arrays[3][n] = static_cast<float>(chart.HelioDistance[n]);
    bar.Arrays[4][n] = static_cast<float>(chart.HelioLatitude[n]);
    bar.Arrays[kMundaneArray][n] = static_cast<float>(chart.MundanePosition[n]);
  }
  return true;
}

}  // namespace pendrel
