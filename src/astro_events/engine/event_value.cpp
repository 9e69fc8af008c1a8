/*
 * Decides whether one single event holds at one bar, and with which values. EventValueAt copies
 * the hit into the result, finds the row of its kind, runs that row's evaluator and throws away an
 * outcome that is not finite. The other functions are the parts such evaluators can be built from:
 * coordinates read by code from a chart record or a bar block, positions and times over the four
 * steps, filters for wanted states, and the tests for zones and picture sums. In the step arrays
 * index 0 is the previous step, 1 the evaluated one, 2 and 3 those ahead. An absent position
 * travels as kMissing, which has to be tested before any arithmetic.
 */
#include "astro_events/engine/event_value.h"

#include <cmath>

#include "astro_events/engine/kind_rules.h"
#include "astro_events/engine/numeric_helpers.h"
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
#include "astro_events/orbs/orb_kernels.h"
#include "astro_events/price_events/price_event_kinds.h"
#include "astro_events/waves/wave_events.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astro_kernel/reduction/coordinate_transforms.h"
#include "events/records/event_kind.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

// Bounds the index into the block's per-body arrays; in BlockCoordinate objects from 15 up are
// missing for codes 2, 4, 6 and 8.
constexpr int kBodies = 15;

bool IsObject(int object) {
  return object >= 0 && object < kChartObjectCount;
}

bool IsBody(int object) {
  return object >= 0 && object < kBodies;
}

double Missing() {
  return kMissing;
}

// The bound is the array's own length, so an object beyond a shorter array reads as missing
// instead of running past its end.
template <std::size_t N>
double Entry(const std::array<double, N>& values, int object) {
  return object >= 0 && static_cast<std::size_t>(object) < N
             ? values[static_cast<std::size_t>(object)]
             : Missing();
}

template <std::size_t N>
double Entry(const std::array<float, N>& values, int object) {
  return object >= 0 && static_cast<std::size_t>(object) < N
             ? static_cast<double>(values[static_cast<std::size_t>(object)])
             : Missing();
}

double Sidereal(double longitude, double moment) {
  // Subtracting from the missing marker and reducing to the circle would give an ordinary-looking
  // angle, so both inputs are tested first.
  if (IsMissing(longitude)) return Missing();
  const double ayanamsa = Ayanamsa(moment);
  if (IsMissing(ayanamsa)) return Missing();
  return FloatMod(360, longitude - ayanamsa);
}

double BlockLongitude(const TElementRecord& block, int object) {
  return Real6ToDouble(block.Longitudes[static_cast<std::size_t>(object)]);
}

// A value that is no number or no position counts as missing.
double Checked(double v) {
  return std::isfinite(v) && !IsMissing(v) ? v : Missing();
}

bool Finite(long double v) {
  return std::isfinite(v);
}

}  // namespace

// The moment matters only to code 10, which needs the ayanamsa; with other codes callers may pass
// 0. An unknown code gives missing, as does an object out of range.
double ChartCoordinate(const TChartRec& chart, int object, int code, double moment) {
  if (!IsObject(object)) return Missing();
  switch (code) {
    case 0:
    case 3:
      return Checked(Entry(chart.GeoLongitude, object));
    case 1:
      return Checked(Entry(chart.RightAscension, object));
    case 2:
      return Checked(Entry(chart.HelioLongitude, object));
    case 4:
      return Checked(Entry(chart.GeoLatitude, object));
    case 5:
      return Checked(Entry(chart.Declination, object));
    case 6:
      return Checked(Entry(chart.HelioLatitude, object));
    case 7:
      return Checked(Entry(chart.PhaseValue, object));
    case 8:
      return Checked(Entry(chart.MundanePosition, object));
    case 10:
      return Checked(Sidereal(Entry(chart.GeoLongitude, object), moment));
    case 13:
      return Checked(Entry(chart.DeclinationLongitude, object));
    default:
      return Missing();
  }
}

// Uses the same codes as ChartCoordinate, so that a caller can switch between chart and bar
// without translating them. Here the moment is read by codes 10 and 13.
double BlockCoordinate(const TElementRecord& block, int object, int code, double moment) {
  if (!IsObject(object)) return Missing();
  const auto body_array = [&](std::size_t array) {
    return IsBody(object)
               ? static_cast<double>(block.Arrays[array][static_cast<std::size_t>(object)])
               : Missing();
  };
  switch (code) {
    case 0:
    case 3:
      return Checked(BlockLongitude(block, object));
    case 1:
      return Checked(ElementRightAscension(block, object));
    case 2:
      return Checked(body_array(0));
    case 4:
      return Checked(body_array(kLatitudeArray));
    case 5:
      return Checked(ElementDeclination(block, object));
    case 6:
      return Checked(body_array(4));
    case 7:
      return Checked(ElementDifference(block, object));
    case 8:
      return Checked(body_array(5));
    case 10:
      return Checked(Sidereal(BlockLongitude(block, object), moment));
    // The chart record stores this coordinate, but for a block it is worked out from declination
    // and longitude, so it is missing as soon as either of them is.
    case 13: {
      const double longitude = Checked(BlockLongitude(block, object));
      const double declination = Checked(ElementDeclination(block, object));
      if (IsMissing(longitude) || IsMissing(declination)) return Missing();
      return Checked(DeclinationToLongitude(declination, longitude, moment));
    }
    default:
      return Missing();
  }
}

// The return value says whether the kind has a selector, not what it is: a selector of 0 still
// returns true. For other kinds the argument keeps its old value.
bool KindSelector(const TEventHit& hit, std::uint8_t& selector) {
  if (const auto* k = hit.Fields<EventKind::Zodiac>()) return selector = k->P0, true;
  if (const auto* k = hit.Fields<EventKind::DirectRetro>()) return selector = k->V0, true;
  if (const auto* k = hit.Fields<EventKind::Aspects>()) return selector = k->A0, true;
  if (const auto* k = hit.Fields<EventKind::MiddlePoints>()) return selector = k->M0, true;
  if (const auto* k = hit.Fields<EventKind::Position>()) return selector = k->C0, true;
  if (const auto* k = hit.Fields<EventKind::Speed>()) return selector = k->V1, true;
  if (const auto* k = hit.Fields<EventKind::SpeedDifference>()) return selector = k->D1, true;
  if (const auto* k = hit.Fields<EventKind::PlanetaryPhase>()) return selector = k->F1, true;
  return false;
}

PositionSource SourceOfSelector(std::uint8_t selector) {
  return PositionSource{selector == 0, true};
}

// Selector 0 means the natal chart, any other value the bar. Two natal sides move together through
// the chart steps; in a mixed pair the chart stands still, unless the call asks for a moving
// chart. For a side taken from the bars the flag has no effect in StepPositions, which steps
// through the bars regardless.
void PairSources(const EventCall& call, std::uint8_t selector_a, std::uint8_t selector_b,
                 PositionSource& a, PositionSource& b) {
  a = SourceOfSelector(selector_a);
  b = SourceOfSelector(selector_b);
  const bool moving = (a.Natal && b.Natal) || call.MovingChart;
  a.Moving = moving;
  b.Moving = moving;
}

// Gives all the steps asked for or none: a single missing position leaves the whole output
// missing. Steps are counted from index 0, so 2 steps cover the previous and the evaluated one,
// and 4 are needed to reach the second next.
bool StepPositions(const EventCall& call, PositionSource source, int object, int code,
                   std::array<double, 4>& out, int steps) {
  out.fill(Missing());
  if (!IsObject(object) || steps < 1 || steps > 4) return false;
  std::array<double, 4> values{};
  values.fill(Missing());
  for (std::size_t i = 0; i < static_cast<std::size_t>(steps); ++i) {
    if (source.Natal) {
      // A chart that does not move repeats its evaluated record at each step, so its positions
      // show no motion.
      const TChartRec* chart = source.Moving ? call.Charts[i] : call.Charts[1];
      if (chart == nullptr) return false;
      values[i] = ChartCoordinate(*chart, object, code, call.CurChartMoment);
    } else {
      if (call.Bars[i] == nullptr) return false;
      values[i] = BlockCoordinate(*call.Bars[i], object, code, call.CurBarMoment);
    }
    if (IsMissing(values[i])) return false;
  }
  out = values;
  return true;
}

// True means only that the record of this step exists; single objects may still be missing in the
// output. The moment is passed as 0 because code 0 does not read it.
bool StepLongitudes(const EventCall& call, bool natal, int step, LongitudeArray& out) {
  out.fill(Missing());
  if (step < 0 || step > 3) return false;
  const auto i = static_cast<std::size_t>(step);
  if (natal) {
    if (call.Charts[i] == nullptr) return false;
    for (int n = 0; n < kChartObjectCount; ++n)
      out[static_cast<std::size_t>(n)] = ChartCoordinate(*call.Charts[i], n, 0, 0);
  } else {
    if (call.Bars[i] == nullptr) return false;
    for (int n = 0; n < kChartObjectCount; ++n)
      out[static_cast<std::size_t>(n)] = BlockCoordinate(*call.Bars[i], n, 0, 0);
  }
  return true;
}

// Index 1 is the evaluated moment itself. With a step of 1 day, index 0 lies one day before it and
// index 3 two days after, converted to centuries.
double StepTimes::At(int i) const {
  return Moment + (i - 1) * StepDays * DayInCenturies;
}

StepTimes StepTimesOf(const EventCall& call, bool natal) {
  return natal ? StepTimes{call.CurChartMoment, call.ChartStepDays}
               : StepTimes{call.CurBarMoment, call.BarStepDays};
}

double StepRate(double from, double to, double step_days) {
  // Catches a step of 0 before the division; a NaN step passes the first test and is stopped by
  // the second.
  if (!(step_days != 0) || !std::isfinite(step_days)) return Missing();
  return ArcDifference(from, to) / step_days;
}

// An empty set of wanted states means no restriction. With {2, 5} wanted, a found 5 gives {5} and
// a found 3 gives the empty set; with nothing wanted, the found 3 gives {3}.
ObjectSet FoundWantedStates(const ObjectSet& wanted, int found) {
  const ObjectSet one{found};
  return wanted.Empty() ? one : (wanted & one);
}

bool StateWanted(const ObjectSet& wanted, int found) {
  return !FoundWantedStates(wanted, found).Empty();
}

// The same rule on a bit mask, where 0 means no restriction. Wanted 12 (bits 2 and 3) with found
// bit 3 gives 8, with found bit 4 it gives 0. A bit outside 0..7 has no place in the mask and
// gives 0 as well.
std::uint8_t FoundWantedBits(std::uint8_t wanted, int found_bit) {
  if (found_bit < 0 || found_bit > 7) return 0;
  const auto one = static_cast<std::uint8_t>(1u << found_bit);
  return wanted == 0 ? one : static_cast<std::uint8_t>(wanted & one);
}

double OrbEventWeight(double deviation, double orb) {
  const OrbSettings& orbs = Orbs();
  return OrbWeight(orbs.OrbFigureKind, orb, 0, orbs.OrbFigureExpCoof, deviation);
}

// Mode 1 compares along the circle, any other mode as plain numbers. Equal bounds make the target
// a point, which is reached between the evaluated and the next step; vprev plays no part then. A
// real zone is judged by its width against the motion of the last step.
bool ZoneReached(EventContext& ctx, std::uint8_t source, std::uint8_t mode, double vprev,
                 double vcur, double vnext, double lo, double hi) {
  // The form of the event follows from the target: a point is a yes/no event (1), a zone a graded
  // one (0).
  ctx.Work.CM = lo == hi ? 1 : 0;
  const auto between = [mode](double a, double x, double b) {
    return mode == 1 ? IsBetweenArc(a, x, b) : IsBetweenValues(a, x, b);
  };
  if (lo == hi) {
    const bool reached = between(vnext, lo, vcur);
    if (reached && ctx.Call.RefineMoment) {
      // Source 0 is the natal side, whose steps run on the chart's clock and not on the bar's.
      // Without refinement the moment stays at the missing value set by EventValueAt.
      const StepTimes times = StepTimesOf(ctx.Call, source == 0);
      ctx.Result.OutHit.Moment = CrossingMoment(times.Moment, vcur, times.At(2), vnext, lo);
    }
    return reached;
  }
  const double width = mode == 1 ? std::fabs(ArcDifference(lo, hi)) : std::fabs(hi - lo);
  const double motion = mode == 1 ? std::fabs(ArcDifference(vprev, vcur)) : std::fabs(vcur - vprev);
  // Zone 10..12 with values 10.5, 11, 11.5: width 2 exceeds the motion of 0.5, so 11 lying inside
  // is enough. With 8, 11, 14 the motion is 3, so the crossings below decide: 10 was passed in the
  // last step and 12 will be in the next, and the zone holds. Equal width and motion also go to
  // the crossings.
  if (width > motion) return between(lo, vcur, hi);
  // A zone no wider than one step: entered in the last step and left in the
  // next one, or passed over whole within the last step.
  return between(vprev, lo, vcur) && (between(vcur, hi, vnext) || between(vprev, hi, vcur));
}

// Steps are counted from 1 here, so 2 is the evaluated one. PT9 of 0 or 2 takes the positions from
// the bars, other values from the charts. Only the codes listed below are accepted, and one
// missing position makes the whole sum missing.
double PictureSum(const EventContext& ctx, int which) {
  const auto* picture = ctx.Work.Fields<EventKind::PictureAspects>();
  if (picture == nullptr || which < 1 || which > 4) return Missing();
  const int code = picture->PT12;
  if (code != 0 && code != 1 && code != 2 && code != 4 && code != 5) return Missing();
  const auto step = static_cast<std::size_t>(which - 1);
  const bool from_bars = picture->PT9 == 0 || picture->PT9 == 2;
  const TElementRecord* bar = ctx.Call.Bars[step];
  const TChartRec* chart = ctx.Call.Charts[step];
  if (from_bars ? bar == nullptr : chart == nullptr) return Missing();
  const std::array<int, 4> objects = {picture->PT1, picture->PT2, picture->PT3, picture->PT35};
  const std::array<int, 4> weights = {picture->PT4, picture->PT5, picture->PT6, picture->PT65};
  double sum = picture->PT100;
  for (std::size_t i = 0; i < 4; ++i) {
    if (weights[i] < 0 || weights[i] > 6) return Missing();
    const double weight = kPictureWeights[static_cast<std::size_t>(weights[i])];
    // Skipped before its position is read, so an object with weight 0 may be absent or out of
    // range without spoiling the sum.
    if (weight == 0) continue;
    const double p = from_bars ? BlockCoordinate(*bar, objects[i], code, ctx.Call.CurBarMoment)
                               : ChartCoordinate(*chart, objects[i], code, ctx.Call.CurChartMoment);
    if (IsMissing(p)) return Missing();
    sum += weight * p;
  }
  // Codes 0 to 2 are angles on the circle: 200 and 250 with weight 1 each add up to 450, returned
  // as 90. Codes 4 and 5, latitude and declination, keep the plain sum.
  return code <= 2 ? FloatMod(360, sum) : sum;
}

// The result is filled afresh on each call, so one object can serve many variants. Without a hit
// it is emptied and the answer is false.
bool EventValueAt(const EventCall& call, EventResult& result) {
  result.Value = result.Value2 = result.Value3 = result.Value4 = 0;
  if (call.Hit == nullptr) {
    result.OutHit = TEventHit{};
    result.OutHit.Moment = kMissing;
    return false;
  }
  result.OutHit = *call.Hit;
  // The copied moment is dropped, so that a moment found in the result comes from this evaluation.
  result.OutHit.Moment = kMissing;
  EventContext ctx{call, *call.Hit, result};
  // A kind without an evaluator holds nowhere.
  const AstroKindRow* row = FindAstroKindRow(ctx.Work.T);
  const bool holds = row != nullptr && row->evaluate != nullptr && row->evaluate(ctx);
  result.Value3 = result.Value4 = 0;
  // A kind whose arithmetic found no finite value or moment (a zero step or
  // divisor) reports nothing rather than a value no caller can use.
  if (!Finite(result.Value) || !Finite(result.Value2) || !std::isfinite(result.OutHit.Moment)) {
    result.Value = result.Value2 = 0;
    result.OutHit.Moment = kMissing;
    return false;
  }
  return holds;
}

}  // namespace pendrel
