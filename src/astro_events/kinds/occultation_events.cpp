/*
 * Finds how close two bodies come within one bar and turns a separation inside the orb into a
 * weight. OccultationEvent supplies three bar records and the bar's start and end;
 * OccultationValue interpolates both bodies in sub-steps, measures each with EclipticSeparation
 * and keeps the smallest. In state 1 ClosestApproachTime then refines the moment from that sample
 * and its two neighbours. kMissing stands for no event along the whole path.
 */
#include "astro_events/kinds/occultation_events.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_events/kinds/aspect_strength_events.h"
#include "astro_events/orbs/orb_kernels.h"
#include "astro_kernel/chart/orb_settings.h"
#include "events/records/event_kind.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

constexpr int kLongitude = 0;
constexpr int kLatitude = 4;
// The bodies may stand no further apart in longitude for an occultation.
constexpr double kLongitudeWindow = 30;
// Each sub-step moves the faster body about a fifth of the orb.
constexpr double kStepsPerOrb = 5;
// State 1 stores samples 0 to steps inclusive, so this size allows a step count of at most 500.
constexpr std::size_t kMostEntries = 501;

struct Sample {
  double Separation = 0;
  double Moment = 0;
};

}  // namespace

double EclipticSeparation(double l1, double b1, double l2, double b2) {
  // Rounding can push the product just past 1, where acos gives no number, hence the clamp.
  // Differences of 3 and 4 degrees yield a separation just under 5.
  const double c = std::clamp(CosDeg(l2 - l1) * CosDeg(b2 - b1), -1.0, 1.0);
  return std::acos(c) * 57.29577951308232;
}

double ClosestApproachTime(double ta, double tb, double tc, double sa, double sb, double sc) {
  // The times and separations arrive as two groups but are passed on as time and value pairs.
  return StrengthPeakTime(ta, sa, tb, sb, tc, sc);
}

long double OccultationValue(int a, int b, const TElementRecord& previous, double orb,
                             const TElementRecord& current, const TElementRecord& next,
                             std::uint8_t state, double t0, double t1, double& moment) {
  // Written as a negated comparison so that an orb that is not a number is refused along with zero
  // and negative ones.
  if (state > 1 || !(orb > 0)) return kMissing;
  const auto value = [](const TElementRecord& block, int object, int code) {
    return BlockCoordinate(block, object, code, 0);
  };
  // The previous bar only has to contain both positions; its values do not enter the search.
  for (int object : {a, b})
    if (IsMissing(value(previous, object, kLongitude)) ||
        IsMissing(value(previous, object, kLatitude)))
      return kMissing;
  const std::array<double, 2> lon0 = {value(current, a, kLongitude), value(current, b, kLongitude)};
  const std::array<double, 2> lon1 = {value(next, a, kLongitude), value(next, b, kLongitude)};
  const std::array<double, 2> lat0 = {value(current, a, kLatitude), value(current, b, kLatitude)};
  const std::array<double, 2> lat1 = {value(next, a, kLatitude), value(next, b, kLatitude)};
  for (std::size_t i = 0; i < 2; ++i)
    if (IsMissing(lon0[i]) || IsMissing(lon1[i]) || IsMissing(lat0[i]) || IsMissing(lat1[i]))
      return kMissing;
  // Tested at the start of the bar only, not at each sub-step.
  if (std::fabs(ArcDifference(lon0[0], lon0[1])) > kLongitudeWindow) return kMissing;

  // The shorter period belongs to the faster body, which sets how fine the sub-steps must be.
  const double period = std::min(PairCyclePeriod(a, a, 0), PairCyclePeriod(b, b, 0));
  const int steps = SubStepCount(t1 - t0, period, orb, kStepsPerOrb);
  const double last = steps;
  std::array<Sample, kMostEntries> list{};
  std::size_t count = 0;
  // Sample 1 lies at t0 and sample steps at t1, so sample 0 is extrapolated to one sub-step before
  // the bar. With 5 steps that is a quarter of a bar early. It gives a minimum at the very start
  // of the bar an earlier neighbour.
  for (int s = state == 0 ? 1 : 0; s <= steps; ++s) {
    std::array<double, 2> lon{}, lat{};
    for (std::size_t i = 0; i < 2; ++i) {
      // Longitude needs the angular form to cross 0 degrees; latitude does not wrap.
      lon[i] = InterpolateAngleLinear(lon0[i], lon1[i], 1, last, s);
      lat[i] = LinearInterpolate(lat0[i], lat1[i], 1, last, s);
    }
    list[count++] = Sample{std::fabs(EclipticSeparation(lon[0], lat[0], lon[1], lat[1])),
                           LinearInterpolate(t0, t1, 1, last, s)};
  }

  // The first of equal minima wins.
  double least = 1e7;
  // An index equal to count marks that no minimum has been found.
  std::size_t at = count;
  for (std::size_t i = 0; i < count; ++i)
    if (list[i].Separation < least) {
      least = list[i].Separation;
      at = i;
    }
  if (at == count || least > orb) return kMissing;
  const OrbSettings& orbs = Orbs();
  const double weight = OrbWeight(orbs.OrbFigureKind, orb, kMissing, orbs.OrbFigureExpCoof, least);
  if (state == 0) return weight;
  // A minimum at either end lies outside the bar or in the next one.
  if (at == 0 || at + 1 == count) return kMissing;
  moment =
      ClosestApproachTime(list[at - 1].Moment, list[at].Moment, list[at + 1].Moment,
                          list[at - 1].Separation, list[at].Separation, list[at + 1].Separation);
  return weight;
}

bool OccultationEvent(EventContext& ctx) {
  const auto* k = ctx.Work.Fields<EventKind::Occultations>();
  const EventCall& call = ctx.Call;
  if (k == nullptr || call.Bars[0] == nullptr || call.Bars[1] == nullptr || call.Bars[2] == nullptr)
    return false;
  const double t0 = call.CurBarMoment;
  // The bar step is in days while moments count in centuries, so it is converted before being
  // added.
  const double t1 = t0 + call.BarStepDays * DayInCenturies;
  // State 0 never sets the moment, so the hit then carries kMissing as its Moment.
  double moment = kMissing;
  const long double value = OccultationValue(k->U_1, k->U_2, *call.Bars[0], k->U_3, *call.Bars[1],
                                             *call.Bars[2], ctx.Work.CM, t0, t1, moment);
  if (IsMissing(static_cast<double>(value))) return false;
  ctx.Result.Value = value;
  ctx.Result.OutHit.Moment = moment;
  return true;
}

}  // namespace pendrel
