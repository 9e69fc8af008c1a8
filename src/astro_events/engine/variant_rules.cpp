// How each event kind expands into its variants: which loops run, in which
// order, which members are skipped and which fields each variant carries.
// Loops run upwards over object numbers 0..39, aspect numbers 1..(aspect
// count) and the kind's small ranges, taking only the members of the
// definition's sets; members outside those ranges find nothing.
#include <array>
#include <cstdint>
#include <optional>
#include <variant>

#include "astro_events/engine/kind_rules.h"
#include "astro_events/engine/series_run.h"
#include "astro_events/engine/variant_fields.h"
#include "astro_events/kinds/angle_difference_events.h"
#include "astro_events/kinds/aspect_events.h"
#include "astro_events/kinds/aspect_point_events.h"
#include "astro_events/kinds/aspect_strength_events.h"
#include "astro_events/kinds/astro_indicators.h"
#include "astro_events/kinds/calendar_events.h"
#include "astro_events/kinds/fundamental_events.h"
#include "astro_events/kinds/gravitation_events.h"
#include "astro_events/kinds/moon_course.h"
#include "astro_events/kinds/motion_events.h"
#include "astro_events/kinds/occultation_events.h"
#include "astro_events/kinds/orbit_angle_events.h"
#include "astro_events/kinds/parallax_events.h"
#include "astro_events/kinds/pattern_events.h"
#include "astro_events/kinds/position_events.h"
#include "astro_events/kinds/sign_house_events.h"
#include "astro_events/kinds/technique_events.h"
#include "astro_events/kinds/time_events.h"
#include "astro_events/kinds/zodiac_events.h"
#include "astro_events/kinds/zodiac_ruler_events.h"
#include "astro_events/price_events/price_event_kinds.h"
#include "astro_events/techniques/technique.h"
#include "astro_events/waves/wave_events.h"
#include "events/fundamentals/fundamental_series.h"
#include "events/records/event_kind.h"
#include "events/records/position_conditions.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/chart/zodiac.h"
#include "foundation/lists/kind_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr int kLastObject = kChartObjectCount - 1;

// The conversion keeps n modulo 256, so only 0..255 come through unchanged; the object, sign and
// small range numbers stored with it lie well inside that.
std::uint8_t Byte(int n) {
  return static_cast<std::uint8_t>(n);
}

// Both ends are included, and a last below first runs nothing. With the limits 1 and 12, the set
// {0, 3, 12, 20} calls f for 3 and 12 only.
template <typename F>
void ForMembers(const ObjectSet& set, int first, int last, F&& f) {
  for (int n = first; n <= last; ++n)
    if (set.Contains(n)) f(n);
}

template <typename F>
void ForObjects(const ObjectSet& set, F&& f) {
  ForMembers(set, 0, kLastObject, f);
}

// Numbering starts at 1, so an aspect field of 0 can mean "none chosen yet" in the pair rules. The
// upper limit is read anew at each call and follows the table in use.
template <typename F>
void ForAspects(const ObjectSet& set, F&& f) {
  ForMembers(set, 1, AspectsInUse(), f);
}

// Gives the variant kind K with the definition's fields.
template <int K>
HitFields<K>& Start(TEventHit& variant, const EventFields<K>& fields) {
  // T and Part change together so that the kind number matches the alternative held. The returned
  // reference points into variant.Part: the rules write their loop members through it and the run
  // sees them in the variant. Assigning Part again would make the reference invalid. The other
  // header fields, such as CM, stay as they are.
  variant.T = static_cast<std::uint8_t>(K);
  variant.Part = PackVariantFields(fields);
  return std::get<HitFields<K>>(variant.Part);
}

// The kinds with one variant: the definition's fields as they stand.
template <int K>
void SingleVariant(const EventFields<K>& e, TEventHit& v, SeriesRun& run) {
  Start<K>(v, e);
  run.EvaluateIfUsable(v);
}

// The kinds with one loop over the objects of a set, the loop's member
// stored in the field `member` of the variant.
template <int K, typename Member, typename Skip>
void ObjectLoop(const EventFields<K>& e, TEventHit& v, SeriesRun& run, const ObjectSet& set,
                Member member, Skip skip) {
  // f refers into v, so setting the member below is enough to turn v into the next variant; the
  // other fields keep the definition's values through the whole loop.
  HitFields<K>& f = Start<K>(v, e);
  ForObjects(set, [&](int object) {
    if (skip(object)) return;
    f.*member = Byte(object);
    run.EvaluateIfUsable(v);
  });
}

// The form for kinds that drop no object: its skip test is false for every member.
template <int K, typename Member>
void ObjectLoop(const EventFields<K>& e, TEventHit& v, SeriesRun& run, const ObjectSet& set,
                Member member) {
  ObjectLoop(e, v, run, set, member, [](int) { return false; });
}

// Records copied from the caller's, in which every object with a current
// longitude moves at its mean daily speed: one step back, one and two ahead.
struct SyntheticSky {
  // The records are copies, so the caller's stay unchanged while the moved longitudes are written
  // here.
  std::array<TElementRecord, 4> bars;
  std::array<TChartRec, 4> charts;

  explicit SyntheticSky(const EventCall& call) {
    for (std::size_t i = 0; i < 4; ++i) {
      // An absent neighbour is replaced by a copy of slot 1. Slot 1 itself must be present, as it
      // is read without a test here and below.
      bars[i] = call.Bars[i] != nullptr ? *call.Bars[i] : *call.Bars[1];
      charts[i] = call.Charts[i] != nullptr ? *call.Charts[i] : *call.Charts[1];
    }
    // Steps from the current slot, in slot order. An object at 359 degrees with a speed of 1
    // degree a day and a step of one day stands in slot 3 at 359 + 2 = 361, which FloatMod, taking
    // the modulus first, brings to 1.
    static constexpr std::array<double, 4> kSteps = {-1, 0, 1, 2};
    for (std::size_t k = 0; k < static_cast<std::size_t>(kChartObjectCount); ++k) {
      const double s = MeanDailySpeeds[k];
      // Each slot is worked out from this one current value, not from the slot before it. An
      // object missing now is not moved and keeps what was copied for it in the other slots.
      const double chart_now = call.Charts[1]->GeoLongitude[k];
      if (!IsMissing(chart_now))
        for (std::size_t i : {0u, 2u, 3u})
          charts[i].GeoLongitude[k] = FloatMod(360, chart_now + kSteps[i] * s * call.ChartStepDays);
      const double bar_now = Real6ToDouble(call.Bars[1]->Longitudes[k]);
      if (!IsMissing(bar_now))
        for (std::size_t i : {0u, 2u, 3u}) {
          // Bar records hold longitudes as six-byte reals, so the sum is made in double and
          // converted back. Where the conversion yields no value, the copied longitude stays.
          const auto moved =
              DoubleToReal6(FloatMod(360, bar_now + kSteps[i] * s * call.BarStepDays));
          if (moved) bars[i].Longitudes[k] = *moved;
        }
    }
  }
  // These pointers lead into this object's own arrays, so they hold only while it lives and stays
  // where it is.
  std::array<const TElementRecord*, 4> BarPointers() const {
    return {&bars[0], &bars[1], &bars[2], &bars[3]};
  }
  std::array<const TChartRec*, 4> ChartPointers() const {
    return {&charts[0], &charts[1], &charts[2], &charts[3]};
  }
};

void Aspects(const EventFields<EventKind::Aspects>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::Aspects>& f = Start<EventKind::Aspects>(v, e);
  // Declared outside the branch so that the synthetic records outlive it and last through the
  // loops below. They are built in place before their addresses are taken, and only when A55 is 1.
  std::optional<SyntheticSky> sky;
  if (e.A55 == 1) {
    sky.emplace(run.Context());
    run.UseRecords(sky->BarPointers(), sky->ChartPointers());
  }
  // With equal sources and equal conditions the pairs (a, b) and (b, a) say the same, so one is
  // dropped where both orders would come up. For A1 = A4 = {1, 4} only (1, 4) remains. For A1 =
  // {4} and A4 = {1} the pair (4, 1) stays, since its mirror is never visited. With differing
  // conditions both orders count, and only an object paired with itself in one source is dropped.
  const bool symmetric = e.A0 == e.A3 && SamePositionCondition(e.A11, e.A44);
  ForObjects(e.A1, [&](int a) {
    if (!run.Present(a, e.A0)) return;
    ForObjects(e.A4, [&](int b) {
      if (!run.Present(b, e.A3)) return;
      if (symmetric) {
        if (e.A4.Contains(a) && e.A1.Contains(b) && !(a < b)) return;
      } else if (e.A0 == e.A3 && a == b) {
        return;
      }
      f.A1 = Byte(a);
      f.A4 = Byte(b);
      // Clears the aspect left by the previous pair, so that the tests below see the pair alone.
      f.A2 = 0;
      // Neither test depends on the aspect: they are made once per pair.
      if (!run.Usable(v) || !run.ConditionHolds(a, e.A0, e.A11, e.V7) ||
          !run.ConditionHolds(b, e.A3, e.A44, e.V7))
        return;
      ForAspects(e.A2, [&](int aspect) {
        f.A2 = Byte(aspect);
        run.Evaluate(v);
      });
    });
  });
}

double CyclePeriod(int object) {
  ObjectCycleRow row;
  ObjectCycleInfo(object, row);
  return row.period;
}

void Midpoints(const EventFields<EventKind::MiddlePoints>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::MiddlePoints>& f = Start<EventKind::MiddlePoints>(v, e);
  ForObjects(e.M1, [&](int a) {
    if (!run.Present(a, e.M0)) return;
    ForObjects(e.M2, [&](int b) {
      // Both objects of the midpoint come from source M0, while the third comes from M4; that is
      // why the presence tests name M0 twice.
      if (!run.Present(b, e.M0) || !PairFilter(a, e.M1, b, 0, e.M2)) return;
      ForObjects(e.M5, [&](int c) {
        if (!run.Present(c, e.M4)) return;
        // An object may meet a midpoint it helps to form only when it is taken from another
        // source.
        if (e.M0 == e.M4 && (c == a || c == b)) return;
        // The third object must move at least as fast as both others.
        if (e.M9 == 1 && (CyclePeriod(a) < CyclePeriod(c) || CyclePeriod(b) < CyclePeriod(c)))
          return;
        f.M1 = Byte(a);
        f.M2 = Byte(b);
        f.M5 = Byte(c);
        // The aspect of the previous group is cleared first, so the usability test judges the
        // three objects and runs once per group rather than once per aspect.
        f.M3 = 0;
        if (!run.Usable(v)) return;  // the aspect does not matter to it
        ForAspects(e.M3, [&](int aspect) {
          f.M3 = Byte(aspect);
          run.Evaluate(v);
        });
      });
    });
  });
}

void PositionRange(const EventFields<EventKind::Position>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::Position>& f = Start<EventKind::Position>(v, e);
  // Modes 3 and above 7 have no numbers and so no variants.
  const bool numbered = e.C3 <= 2 || e.C3 == 7;
  // Modes 4 to 6 need no number: they give one variant per object with number 1, and the set C2 is
  // not consulted. The numbered modes give one variant for each member of C2 within 1..12.
  const bool single = e.C3 >= 4 && e.C3 <= 6;
  if (!numbered && !single) return;
  ForObjects(e.C1, [&](int object) {
    f.C1 = Byte(object);
    if (single) {
      f.C2 = 1;
      run.EvaluateIfUsable(v);
      return;
    }
    ForMembers(e.C2, 1, 12, [&](int number) {
      f.C2 = Byte(number);
      run.EvaluateIfUsable(v);
    });
  });
}

void Phases(const EventFields<EventKind::PlanetaryPhase>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::PlanetaryPhase>& f = Start<EventKind::PlanetaryPhase>(v, e);
  ForMembers(e.F2, 1, 8, [&](int phase) {
    f.F2 = Byte(phase);
    run.EvaluateIfUsable(v);
  });
}

void FloatingAngles(const EventFields<EventKind::FamModel>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::FamModel>& f = Start<EventKind::FamModel>(v, e);
  ForObjects(e.AN2, [&](int first) {
    if (!run.Present(first, e.AN1)) return;
    ForObjects(e.AN4, [&](int second) {
      if (!run.Present(second, e.AN3)) return;
      // Applies only where the mirrored pair is visited too, that is, with one source and both
      // objects in both sets. The pair with the larger number first is the one kept: for {1, 4} on
      // both sides (4, 1) stays and (1, 4) goes. An object paired with itself is not dropped here.
      if (e.AN1 == e.AN3 && e.AN4.Contains(first) && e.AN2.Contains(second) && first < second)
        return;
      f.AN2 = Byte(first);
      f.AN4 = Byte(second);
      run.EvaluateIfUsable(v);
    });
  });
}

void OrbitPoints(const EventFields<EventKind::Orbit>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::Orbit>& f = Start<EventKind::Orbit>(v, e);
  // The point is the outer loop, so variants come out grouped by point and then by object;
  // swapping the loops would change the order of the hits.
  ForMembers(e.O3, 0, 7, [&](int point) {
    ForObjects(e.O2, [&](int object) {
      f.O2 = Byte(object);
      f.O3 = Byte(point);
      run.EvaluateIfUsable(v);
    });
  });
}

void Patterns(const EventFields<EventKind::PlanetaryPatterns>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::PlanetaryPatterns>& f = Start<EventKind::PlanetaryPatterns>(v, e);
  v.CM = 0;  // a pattern's strength is always graded
  // With F7 at 1 only objects 0 and 2..14 take part, on both sides of the pattern; object 1 and
  // those from 15 up are left out. Otherwise the mask lets all chart objects through.
  const ObjectSet mask =
      e.F7 == 1 ? (ObjectSet{0} | ObjectSet::Range(2, 14)) : ObjectSet::Range(0, kLastObject);
  const ObjectSet others = e.F4 & mask;
  ForMembers(e.F5, 1, 10, [&](int pattern) {
    ForObjects(e.F2 & mask, [&](int object) {
      f.F2 = Byte(object);
      f.F5 = Byte(pattern);
      // Refilled for each variant because the next line may take an object out. With others {2, 3,
      // 4} in one source, object 2 gets {3, 4} and object 3 gets {2, 4}; without the refill,
      // object 2 would still be missing for object 3.
      f.F4 = others;
      if (e.F1 == e.F3) f.F4.Remove(object);
      if (!run.ConditionHolds(object, e.F1, e.F2A, 0)) return;
      run.EvaluateIfUsable(v);
    });
  });
}

void Calendar(const EventFields<EventKind::Calendar>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::Calendar>& f = Start<EventKind::Calendar>(v, e);
  // The member pointer lets one loop serve four fields. Only the field chosen by DAY1 is filled
  // in; the other member fields keep the 0 that packing gave them.
  const auto each = [&](const ObjectSet& set, int first, int last,
                        std::uint8_t HitFields<EventKind::Calendar>::*m) {
    ForMembers(set, first, last, [&](int n) {
      f.*m = Byte(n);
      run.EvaluateIfUsable(v);
    });
  };
  switch (e.DAY1) {
    case 0:
      each(e.DAY2, 1, 7, &HitFields<EventKind::Calendar>::DAY2);
      break;
    case 1:
      each(e.DAY3, 1, 31, &HitFields<EventKind::Calendar>::DAY3);
      break;
    case 2:
      each(e.DAY4, 1, 12, &HitFields<EventKind::Calendar>::DAY4);
      break;
    case 4:
      each(e.DAY7, 0, 9, &HitFields<EventKind::Calendar>::DAY7);
      break;
    // These two modes have no set to run through and give exactly one variant; modes above 5 give
    // none.
    case 3:
    case 5:
      run.EvaluateIfUsable(v);
      break;
    default:
      break;
  }
}

void PictureAspects(const EventFields<EventKind::PictureAspects>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::PictureAspects>& f = Start<EventKind::PictureAspects>(v, e);
  ForObjects(e.PT8, [&](int object) {
    ForAspects(e.PT7, [&](int aspect) {
      f.PT8 = Byte(object);
      f.PT7 = Byte(aspect);
      run.EvaluateIfUsable(v);
    });
  });
}

void AsteroidAspects(const EventFields<EventKind::AsteroidAspects>& e, TEventHit& v,
                     SeriesRun& run) {
  HitFields<EventKind::AsteroidAspects>& f = Start<EventKind::AsteroidAspects>(v, e);
  ForObjects(e.ATA5, [&](int object) {
    ForAspects(e.ATA3, [&](int aspect) {
      // Entries of 0 are unused places in the list and are passed over wherever they stand. A
      // number entered twice is evaluated twice.
      for (std::int32_t asteroid : e.ATA2) {
        if (asteroid == 0) continue;
        f.ATA5 = Byte(object);
        f.ATA3 = Byte(aspect);
        f.ATA2 = asteroid;
        run.EvaluateIfUsable(v);
      }
    });
  });
}

void SignDistances(const EventFields<EventKind::SignDistance>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::SignDistance>& f = Start<EventKind::SignDistance>(v, e);
  ForObjects(e.ZA2, [&](int first) {
    ForObjects(e.ZA5, [&](int second) {
      // With one source, a pair that would come up in both orders is kept only with the smaller
      // number first, and an object is never paired with itself, since it then lies in both sets.
      // With two sources every pair stays.
      if (e.ZA1 == e.ZA4 && e.ZA5.Contains(first) && e.ZA2.Contains(second) && !(first < second))
        return;
      ForMembers(e.ZA9, 0, 11, [&](int distance) {
        f.ZA2 = Byte(first);
        f.ZA5 = Byte(second);
        f.ZA9 = Byte(distance);
        run.EvaluateIfUsable(v);
      });
    });
  });
}

// The chart's age at the bar in tropical years decides; no evaluator.
void ChartAge(const EventFields<EventKind::Age>& e, TEventHit& v, SeriesRun& run) {
  Start<EventKind::Age>(v, e);
  const double moment = run.Context().CurBarMoment;
  const double chart = run.Context().CurChartMoment;
  // Without both moments no age can be formed, so nothing is recorded.
  if (IsMissing(moment) || IsMissing(chart)) return;
  // The moment at which the chart reaches the given age. Years become days and then centuries, the
  // unit of the moments: 10 years are about 3652.4 days, or roughly 0.1 century.
  const auto years_on = [&](double years) {
    return chart + years * kTropicalYearDays * DayInCenturies;
  };
  bool occurs = false;
  // The end of an age span belongs to it and its start does not. With TST2 = 20 and TST3 = 30,
  // test 0 holds up to and including age 20, test 1 holds only after it, and test 2 holds after 20
  // up to and including 30.
  switch (e.TST1) {
    case 0:
      occurs = years_on(e.TST2) >= moment;
      break;
    case 1:
      occurs = years_on(e.TST2) < moment;
      break;
    case 2:
      occurs = years_on(e.TST2) < moment && years_on(e.TST3) >= moment;
      break;
    default:
      break;  // no test defined: no occurrence
  }
  // The kind has no evaluator in its row, so the variant is recorded directly instead of being
  // passed on for evaluation.
  if (occurs) run.RecordVariant(v);
}

void PlanetaryHours(const EventFields<EventKind::PlanetaryHours>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::PlanetaryHours>& f = Start<EventKind::PlanetaryHours>(v, e);
  // Mode 0 gives one variant per ruler 0..9 in the set, mode 1 a single one, and any other mode
  // none.
  if (e.PL_HOURS2 == 0) {
    ForMembers(e.PL_HOURS1, 0, 9, [&](int ruler) {
      f.PL_HOURS1 = Byte(ruler);
      run.EvaluateIfUsable(v);
    });
  } else if (e.PL_HOURS2 == 1) {
    f.PL_HOURS1 = 0;  // the lunar day names no object
    run.EvaluateIfUsable(v);
  }
}

// Every ascending group of three or four objects of the set, as a set of
// its members; other sizes give none.
void AspectStrengthGroups(const EventFields<EventKind::AspectStrength>& e, TEventHit& v,
                          SeriesRun& run) {
  HitFields<EventKind::AspectStrength>& f = Start<EventKind::AspectStrength>(v, e);
  if (e.C_2 != 3 && e.C_2 != 4) return;
  // The set {1, 2, 5, 7} with size 3 gives four groups: {1, 2, 5}, {1, 2, 7}, {1, 5, 7} and {2, 5,
  // 7}. The number of groups grows steeply with the set: 40 objects taken four at a time make
  // 91390.
  ForEachObjectGroup(e.C_1, e.C_2, [&](std::span<const int> group) {
    // The field still holds the previous contents, so it is emptied before the members of this
    // group are added.
    f.C_1.Clear();
    for (int object : group) f.C_1.Add(object);
    run.EvaluateIfUsable(v);
  });
}

// Technique `number` of the list (from 1) takes part, with the objects of
// the set together with the Sun and the planets.
void ActivateTechnique(TScanList& list, std::int32_t number, const ObjectSet& objects) {
  // Numbers count from 1 and list places from 0, so technique 3 is item 2. The number 0 stands for
  // "no technique" and must be kept out by the caller.
  TScan& scan = list.GetItem(number - 1);
  scan.Use = true;
  FlagsFromObjectSets(objects | ObjectSet{0} | ObjectSet::Range(2, 9), ObjectSet{},
                      scan.Positions.Flags);
}

void Techniques(const EventFields<EventKind::AstroTechniques>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::AstroTechniques>& f = Start<EventKind::AstroTechniques>(v, e);
  // The list is reached by reference and is not local to this rule: the flags and positions set
  // here remain in it after the return.
  TScanList& list = ProgramTechniques();
  const auto valid = [&](std::int32_t n) { return n == 0 || (n >= 1 && n <= list.Count()); };
  // A technique the list does not hold gives no variant, and the list is
  // left as it is.
  if (!valid(e.S_1) || !valid(e.S_3)) return;
  // Techniques switched on by an earlier definition are switched off first, so that afterwards
  // only S_1 and S_3 are in use.
  for (int i = 0; i < list.Count(); ++i) list.GetItem(i).Use = false;
  if (e.S_1 != 0) ActivateTechnique(list, e.S_1, e.S_2);
  if (e.S_3 != 0) ActivateTechnique(list, e.S_3, e.S_4);
  // When both sides name the same technique, each of the two calls above supplied the objects of
  // one side only; this one supplies the objects of both.
  if (e.S_1 != 0 && e.S_1 == e.S_3) ActivateTechnique(list, e.S_1, e.S_2 | e.S_4);

  const EventCall& call = run.Context();
  if (call.Charts[1] == nullptr) return;
  const TChartRec& chart = *call.Charts[1];
  // A copy, so that the chart keeps its own birth place. Only latitude and longitude are replaced,
  // converted from decimal degrees to the packed form.
  TBirthData local = chart.BirthData;
  local.Latitude = DecimalToPackedDMS(call.PlaceLatitude);
  local.Longitude = DecimalToPackedDMS(call.PlaceLongitude);
  // The techniques are calculated once for the whole definition and before the loops, which only
  // change the pair and the aspect. The form with motion also needs the bar step.
  if (v.CM == 0)
    list.CalcAll(chart, local, call.CurBarMoment);
  else if (v.CM == 1)
    list.CalcAllWithMotion(chart, local, 0, call.BarStepDays, call.CurBarMoment);

  // Aspects beyond the table never hold, so the loop ends with it.
  ForObjects(e.S_2, [&](int first) {
    ForObjects(e.S_4, [&](int second) {
      ForAspects(e.S_6, [&](int aspect) {
        f.S_2 = Byte(first);
        f.S_4 = Byte(second);
        f.S_6 = Byte(aspect);
        run.EvaluateIfUsable(v);
      });
    });
  });
}

void Occultations(const EventFields<EventKind::Occultations>& e, TEventHit& v, SeriesRun& run) {
  HitFields<EventKind::Occultations>& f = Start<EventKind::Occultations>(v, e);
  // The loops run over all object numbers and leave the choice to PairFilter, which gets both
  // sets. That makes 40 times 40, or 1600, tests whatever the size of the sets.
  for (int first = 0; first <= kLastObject; ++first)
    for (int second = 0; second <= kLastObject; ++second) {
      if (!PairFilter(first, e.U_1, second, 0, e.U_2)) continue;
      f.U_1 = Byte(first);
      f.U_2 = Byte(second);
      run.EvaluateIfUsable(v);
    }
}

void Fundamentals(const EventFields<EventKind::Fundamentals>& e, TEventHit& v, SeriesRun& run) {
  // Loaded at first need. If there is still no series after loading, the next definition of this
  // kind tries again; the variant is run in either case.
  if (FundamentalSeries() == nullptr) LoadFundamentals();
  SingleVariant(e, v, run);
}

// Steps of a position from a start: kind-4 yes/no variants of the positions
// start + i step, as a sign and degrees within it where the step index is
// allowed for the object, else as they stand in sign 1.
void Steps(const EventFields<EventKind::Step>& e, TEventHit& v, SeriesRun& run) {
  // The variant is built by hand rather than with Start, because its kind differs from the
  // definition's. Part must hold the position fields before std::get asks for them, otherwise
  // std::get throws.
  v.CM = 1;
  v.T = EventKind::Position;
  v.Part = HitFields<EventKind::Position>{};
  HitFields<EventKind::Position>& f = std::get<HitFields<EventKind::Position>>(v.Part);
  f.C0 = 1;
  f.C3 = e.ST_2;
  ForObjects(e.ST_1, [&](int object) {
    f.C1 = Byte(object);
    // Both ends are included, giving ST_6 + ST_5 + 1 positions when neither count is negative. A
    // start of 10, a step of 15, ST_6 = 1 and ST_5 = 2 give -5, 10, 25 and 40. The index is
    // widened to 64 bits before the sign is turned.
    for (std::int64_t i = -static_cast<std::int64_t>(e.ST_6); i <= e.ST_5; ++i) {
      double x = e.ST_3 + static_cast<double>(i) * e.ST_4;
      std::uint8_t sign = 1;
      // Only the low byte of the index is tested, so -1 counts as 255 and 256 as 0.
      if (AspectPairAllowed(object, static_cast<int>(i & 0xFF), e.ST_2)) {
        x = FloatMod(360, x);
        // The sign has to be taken between the two reductions, while x still spans the full
        // circle: 400 becomes 40, which is sign 2, and then 10 degrees within it.
        sign = Byte(SignNumber(x));
        x = FloatMod(30, x);
      }
      f.C2 = sign;
      // Both numbers get the same value, so the variant names a single position and not a stretch.
      f.C4 = f.C5 = x;
      run.EvaluateIfUsable(v);
    }
  });
}

void Parallax(const EventFields<EventKind::Parallax>& e, TEventHit& v, SeriesRun& run) {
  Start<EventKind::Parallax>(v, e);
  run.Evaluate(v);  // not held back by missing positions
}

void DoublePositions(const EventFields<EventKind::DoublePosition>& e, TEventHit& v,
                     SeriesRun& run) {
  HitFields<EventKind::DoublePosition>& f = Start<EventKind::DoublePosition>(v, e);
  ForObjects(e.DZ_1, [&](int first) {
    ForObjects(e.DZ_2, [&](int second) {
      // Up to 50 times 50, or 2500, variants arise for each pair of objects, and no pair is
      // dropped, not even an object with itself. The four fields are wider than a byte and take
      // the numbers directly.
      ForMembers(e.DZ_6, 1, 50, [&](int p) {
        ForMembers(e.DZ_7, 1, 50, [&](int q) {
          f.DZ_1 = first;
          f.DZ_2 = second;
          f.DZ_6 = p;
          f.DZ_7 = q;
          run.EvaluateIfUsable(v);
        });
      });
    });
  });
}

// The kinds whose rule is one loop over the objects of a set.
void Zodiacs(const EventFields<EventKind::Zodiac>& e, TEventHit& v, SeriesRun& run) {
  ObjectLoop(e, v, run, e.P1, &HitFields<EventKind::Zodiac>::P1);
}
void Directions(const EventFields<EventKind::DirectRetro>& e, TEventHit& v, SeriesRun& run) {
  ObjectLoop(e, v, run, e.V1, &HitFields<EventKind::DirectRetro>::V1);
}
void Speeds(const EventFields<EventKind::Speed>& e, TEventHit& v, SeriesRun& run) {
  ObjectLoop(e, v, run, e.V2, &HitFields<EventKind::Speed>::V2);
}
void SpeedDifferences(const EventFields<EventKind::SpeedDifference>& e, TEventHit& v,
                      SeriesRun& run) {
  ObjectLoop(e, v, run, e.D3, &HitFields<EventKind::SpeedDifference>::D3);
}
// An object is not compared with itself: it is dropped when both sides use one source and it is
// the reference object LR4.
void BackFront(const EventFields<EventKind::BackFront>& e, TEventHit& v, SeriesRun& run) {
  ObjectLoop(e, v, run, e.LR2, &HitFields<EventKind::BackFront>::LR2,
             [&](int object) { return e.LR1 == e.LR3 && object == e.LR4; });
}
// Within one source, neither of the two objects that bound the stretch is tested for lying between
// them.
void Between(const EventFields<EventKind::Between>& e, TEventHit& v, SeriesRun& run) {
  ObjectLoop(e, v, run, e.BT2, &HitFields<EventKind::Between>::BT2,
             [&](int object) { return e.BT1 == e.BT3 && (object == e.BT4 || object == e.BT5); });
}
void TowardsFrom(const EventFields<EventKind::TowardsFrom>& e, TEventHit& v, SeriesRun& run) {
  ObjectLoop(e, v, run, e.CT2, &HitFields<EventKind::TowardsFrom>::CT2);
}
void Dignities(const EventFields<EventKind::PlanetsDignity>& e, TEventHit& v, SeriesRun& run) {
  ObjectLoop(e, v, run, e.PD4, &HitFields<EventKind::PlanetsDignity>::PD4);
}
void Rulers(const EventFields<EventKind::TermsFacesDecanates>& e, TEventHit& v, SeriesRun& run) {
  ObjectLoop(e, v, run, e.U_R_5, &HitFields<EventKind::TermsFacesDecanates>::U_R_5);
}
// RunVariantRules calls a row's rule without testing it for null, so a kind without variants still
// needs a rule that does nothing.
template <int K>
void NoVariants(const EventFields<K>&, TEventHit&, SeriesRun&) {}

// A row's variant rule: the kind's rule over the definition's fields, none
// when the definition's part is not of its kind.
template <int K, void (*Rule)(const EventFields<K>&, TEventHit&, SeriesRun&)>
void RunRule(const TEventDef& event, TEventHit& variant, SeriesRun& run) {
  // Since the rule is a template argument, each instance is a plain function with the same
  // signature, whatever the type of the kind's fields. That lets the table hold the address of
  // every rule in one type of pointer.
  if (const auto* fields = event.Fields<K>()) Rule(*fields, variant, run);
}

// The variant kind is the row's own kind unless given; it decides whose stored width
// VariantFieldBytes reports.
template <int K, void (*Rule)(const EventFields<K>&, TEventHit&, SeriesRun&)>
constexpr AstroKindRow Row(KindEvaluator evaluate, int variant_kind = K) {
  return {K, evaluate, {}, &RunRule<K, Rule>, variant_kind};
}
// The evaluator is null and the text gives the reason, but the variant rule still runs: it may
// record the variant itself, as for Age, or produce variants of another kind, as for Step.
template <int K, void (*Rule)(const EventFields<K>&, TEventHit&, SeriesRun&)>
constexpr AstroKindRow Unevaluated(std::string_view why, int variant_kind = K) {
  return {K, nullptr, why, &RunRule<K, Rule>, variant_kind};
}

using K = EventKind;

// clang-format off
constexpr std::array<AstroKindRow, kEventKindCount> kRows = {{
    Row<K::Zodiac, Zodiacs>(&ZodiacEvent),
    Row<K::DirectRetro, Directions>(&DirectionEvent),
    Row<K::Aspects, Aspects>(&AspectEvent),
    Row<K::MiddlePoints, Midpoints>(&MidpointEvent),
    Row<K::Position, PositionRange>(&PositionEvent),
    Row<K::Speed, Speeds>(&SpeedEvent),
    Row<K::SpeedDifference, SpeedDifferences>(&SpeedDifferenceEvent),
    Row<K::PlanetaryPhase, Phases>(&PhaseEvent),
    Row<K::FamModel, FloatingAngles>(&FloatingAngleEvent),
    Row<K::Orbit, OrbitPoints>(&OrbitPointEvent),
    Row<K::PlanetaryPatterns, Patterns>(&PatternEvent),
    Row<K::BackFront, BackFront>(&BackFrontEvent),
    Row<K::Between, Between>(&BetweenEvent),
    Row<K::TowardsFrom, TowardsFrom>(&TowardsFromEvent),
    Row<K::Calendar, Calendar>(&CalendarValue),
    Row<K::VoidOfCourse, SingleVariant<K::VoidOfCourse>>(&VoidOfCourseValue),
    Row<K::PictureAspects, PictureAspects>(&PictureAspectValue),
    Row<K::FirstBefore, SingleVariant<K::FirstBefore>>(&FirstRisingBeforeValue),
    Row<K::Interception, SingleVariant<K::Interception>>(&InterceptionValue),
    Row<K::ZodiacReception, SingleVariant<K::ZodiacReception>>(&SignReceptionValue),
    Row<K::HouseReception, SingleVariant<K::HouseReception>>(&HouseReceptionValue),
    Row<K::RuleStatus, SingleVariant<K::RuleStatus>>(&RulerStateValue),
    Unevaluated<K::UnderConstruction, SingleVariant<K::UnderConstruction>>("not evaluated"),
    Row<K::Stellium, SingleVariant<K::Stellium>>(&StelliumValue),
    Row<K::PlanetsDignity, Dignities>(&DignityValue),
    Row<K::FirstLastMoonAspect, SingleVariant<K::FirstLastMoonAspect>>(&MoonAspectOrderValue),
    Row<K::AsteroidAspects, AsteroidAspects>(&AsteroidAspectValue),
    Row<K::SignDistance, SignDistances>(&SignDistanceValue),
    Unevaluated<K::UnderConstructionEmpty, NoVariants<K::UnderConstructionEmpty>>("no variants"),
    // The chart's age decides in the variant rule itself.
    Unevaluated<K::Age, ChartAge>("decided by its variant rule"),
    Row<K::CyclesGravitation, SingleVariant<K::CyclesGravitation>>(&CycleGravitationValue),
    Row<K::AngleDifference, SingleVariant<K::AngleDifference>>(&AngleDifferenceValue),
    Row<K::PlanetaryHours, PlanetaryHours>(&PlanetaryHourValue),
    Row<K::Experimental, SingleVariant<K::Experimental>>(&PlanetaryTimeWaveValue),
    Row<K::PriceRegression, SingleVariant<K::PriceRegression>>(&PriceRegressValue),
    Row<K::PriceBarProperties, SingleVariant<K::PriceBarProperties>>(&BarPropertyValue),
    Unevaluated<K::PricePatterns, SingleVariant<K::PricePatterns>>("not evaluated"),
    Row<K::PriceItself, SingleVariant<K::PriceItself>>(&PriceItselfValue),
    Unevaluated<K::Reserved, SingleVariant<K::Reserved>>("not evaluated"),
    Row<K::BeforeAfterData, SingleVariant<K::BeforeAfterData>>(&BeforeAfterDateValue),
    Row<K::Wavelet, SingleVariant<K::Wavelet>>(&WaveletValue),
    Row<K::Wave, SingleVariant<K::Wave>>(&UserWaveValue),
    Row<K::TermsFacesDecanates, Rulers>(&ZodiacRulerValue),
    Row<K::AstroIndicators, SingleVariant<K::AstroIndicators>>(&AstroIndicatorValue),
    Row<K::WaveForm, SingleVariant<K::WaveForm>>(&WaveFormValue),
    Row<K::AspectStrength, AspectStrengthGroups>(&AspectStrengthEvent),
    Row<K::AstroTechniques, Techniques>(&TechniqueAspectValue),
    Row<K::Occultations, Occultations>(&OccultationEvent),
    Row<K::Fundamentals, Fundamentals>(&FundamentalKindValue),
    // Steps expand into yes/no positions, which the position evaluator decides.
    Unevaluated<K::Step, Steps>("its variants are positions", K::Position),
    Row<K::Parallax, Parallax>(&ParallaxValue),
    Row<K::DoublePosition, DoublePositions>(&DoublePositionValue),
}};
// clang-format on

static_assert(RowsInKindOrder(kRows), "each kind's row stands at its number");

}  // namespace

const std::array<AstroKindRow, kEventKindCount>& AstroKindRows() {
  return kRows;
}

// Callers must test the result for null before using the row, as RunVariantRules and
// VariantFieldBytes do.
const AstroKindRow* FindAstroKindRow(int t) {
  return FindKindRow(kRows, t);
}

// The entry point: the definition's kind picks the row, and the row's rule runs the loops and
// hands each variant to the run. A kind without a row yields nothing. The variant is a fresh local
// object reused for all members, so a rule may change its header, as Patterns and Steps do with
// CM, without touching the definition.
void RunVariantRules(const TEventDef& event, SeriesRun& run) {
  const AstroKindRow* row = FindAstroKindRow(event.T);
  if (row == nullptr) return;
  TEventHit variant = VariantHeader(event);
  row->variants(event, variant, run);
}

}  // namespace pendrel
