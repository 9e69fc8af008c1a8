#include "astro_events/waves/wave_events.h"

#include <cmath>
#include <cstdint>
#include <numbers>

#include "astro_events/engine/numeric_helpers.h"
#include "astro_events/orbs/orb_kernels.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_kernel/cycles/wave_forms.h"
#include "events/records/event_kind.h"
#include "events/waves/wave_records.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"

namespace pendrel {

namespace {

constexpr double kPi = std::numbers::pi;

// Wavelet phases in days count from 1900-01-01 0h.
double WaveletEpoch() {
  static const double t0 = DateToCenturies(1900, 1, 1, 0);
  return t0;
}

// The block coordinate of a wave record's angle: geocentric longitude,
// heliocentric longitude, mundane position, phase.
int WaveCoordinateCode(std::uint8_t coordinate) {
  switch (coordinate) {
    case 0:
      return 0;
    case 1:
      return 2;
    case 2:
      return 8;
    case 3:
      return 7;
    default:
      return -1;
  }
}

// The sum of the record's signed object angles at the evaluated bar; 1e10
// when a used object has no position there.
double AngleSum(const EventCall& call, const TWaveRecord& record) {
  double sum = 0;
  for (std::size_t i = 0; i < record.Multipliers.size(); ++i) {
    const int m = record.Multipliers[i];
    if (m == 0) continue;
    const int code = WaveCoordinateCode(record.Coordinate);
    const TElementRecord* bar = call.Bars[1];
    if (code < 0 || bar == nullptr) return kMissing;
    const double v = BlockCoordinate(*bar, record.Objects[i], code, call.CurBarMoment);
    if (IsMissing(v)) return kMissing;
    sum += m * v;
  }
  return sum;
}

}  // namespace

bool WaveletValue(EventContext& ctx) {
  const auto* k = ctx.Work.Fields<EventKind::Wavelet>();
  const EventCall& call = ctx.Call;
  // A period of 0 has no phase.
  if (k == nullptr || k->INTERACT_1 == 0) return false;
  const double period = k->INTERACT_1;
  double phase = 0;
  if (period > 0) {
    phase = FloatMod(360, 360 * (call.CurBarMoment - WaveletEpoch()) / (period * DayInCenturies));
  } else {
    const TPrice_Ev_Abstract* source = call.PriceEvents;
    if (source == nullptr || source->CurrentBar == -1) return false;
    phase = FloatMod(360, source->CurrentBar * 360.0 / std::fabs(period));
  }
  const double width = k->INTERACT_3;
  const double delta = ArcDifference(k->INTERACT_2, phase);
  if (std::fabs(delta) > width) return false;
  ctx.Result.Value2 = delta;
  // OrbWeight takes (kernel, orb, centre, shape, deviation); 1e10 as the
  // centre weighs the deviation itself.
  if (k->INTERACT_4 == 0) {
    ctx.Result.Value = OrbWeight(1, width, kMissing, 1.0, delta);
  } else if (k->INTERACT_4 == 1) {
    ctx.Result.Value = OrbWeight(4, width, kMissing, 2.0, delta);
  }
  return true;
}

bool UserWaveValue(EventContext& ctx) {
  const auto* k = ctx.Work.Fields<EventKind::Wave>();
  const EventCall& call = ctx.Call;
  if (k == nullptr) return false;
  const TWaveRecord& record = k->UWAVE;
  switch (record.Type) {
    case 0: {
      const double sum = AngleSum(call, record);
      if (IsMissing(sum)) return false;
      const double angle = FloatMod(360, sum);
      ctx.Result.Value = WaveOfAngle(record, angle);
      ctx.Result.Value2 = angle;
      return true;
    }
    case 1:
    case 2: {
      const std::int32_t bar = call.PriceEvents != nullptr ? call.PriceEvents->ExtendedBar : 0;
      const double v = WaveOfTime(record, bar, call.CurBarMoment);
      // A wave without a period has no value.
      if (IsMissing(v)) return false;
      ctx.Result.Value = v;
      ctx.Result.Value2 = 1;
      return true;
    }
    case 3: {
      const double m =
          EventMetricTime(record, call.CurBarMoment, call.PlaceLongitude, call.PlaceLatitude);
      if (IsMissing(m)) return false;
      ctx.Result.Value2 = m;
      ctx.Result.Value = WaveOfMetricTime(record, m);
      return !IsMissing(static_cast<double>(ctx.Result.Value));
    }
    default:
      return true;
  }
}

bool WaveFormValue(EventContext& ctx) {
  const auto* k = ctx.Work.Fields<EventKind::WaveForm>();
  const EventCall& call = ctx.Call;
  // A period of 0 has no angle.
  if (k == nullptr || k->W_3 == 0) return false;
  const TPrice_Ev_Abstract* source = call.PriceEvents;
  const double period = k->W_3;
  const double shift = k->W_4 * kPi / 180;
  const bool have_bar = source != nullptr && source->ExtendedBar != -1;
  double theta = kMissing;
  if (k->W_2 == 0) {
    theta = 2 * kPi * call.CurBarMoment / (period * DayInCenturies) + shift;
  } else if (k->W_2 == 1 && have_bar) {
    theta = 2 * kPi * source->ExtendedBar / period + shift;
  }

  double value = 0;
  if (!IsMissing(theta)) {
    const double degrees = theta * 180 / kPi;
    switch (k->W_1) {
      case 0:
        value = SinRadians(theta);
        break;
      case 1:
        value = SinRadians(theta) > 0 ? 1 : -1;
        break;
      case 2:
        value = TriangleWave(degrees, 1.0);
        break;
      case 3:
        // Linear from -1 at 0 degrees to +1 at 360.
        value = -1 + FloatMod(360, degrees) / 180;
        break;
      default:
        break;
    }
  }

  // The limit counts whole periods from the reference bar: W_6 1 keeps
  // those from N periods before it on, 2 also ends N periods after it.
  const bool limited = k->W_6 == 1 || k->W_6 == 2;
  if (source != nullptr && limited && (k->W_2 == 0 || k->W_2 == 1)) {
    const double n = std::nearbyint(k->W_5);
    double cycle = 0, reference_cycle = 0;
    bool counted = true;
    if (k->W_2 == 0) {
      // A reference bar without a moment lies beyond every limit.
      const auto* history = dynamic_cast<const TPrice_Ev_TTime_Set*>(source);
      const double r = history != nullptr ? history->BarMoment(source->ReferenceBar) : kMissing;
      cycle = std::trunc(call.CurBarMoment / (period * DayInCenturies) - k->W_4 / 360);
      reference_cycle = std::trunc(r / (period * DayInCenturies));
    } else if (have_bar) {
      cycle = std::trunc(source->ExtendedBar / period - k->W_4 / 360);
      reference_cycle = std::trunc(source->ReferenceBar / period);
    } else {
      counted = false;
      value = kMissing;
    }
    if (counted) {
      if (reference_cycle - n > cycle) value = kMissing;
      if (k->W_6 == 2 && reference_cycle + n < cycle) value = kMissing;
    }
  }
  ctx.Result.Value = value;
  return !IsMissing(value);
}

}  // namespace pendrel
