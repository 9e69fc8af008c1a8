/*
 * Turns one extracted cycle into a wave event ready for its fit, finds the table row where that
 * fit starts, and derives the members of a committee of model lines. The functions keep no state
 * between calls. Rows, price bars and committee members all count from 1, and the moments compared
 * for the first row are in centuries.
 */
#include "models/spectrum/cycles_wave.h"

#include <algorithm>
#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {
constexpr std::size_t kModelLineNameLength = 50;
}  // namespace

bool PrepareWaveEvent(const TEventDef& wave_template, std::int32_t metric,
                      const TMetricSettings& settings, std::int32_t form, double period,
                      TEventDef& event) {
  // Checked before the copy, so a refused metric leaves the event alone and the default case below
  // sees only kOtherMetric.
  if (metric < kCalendarMetric || metric > kOtherMetric) return false;
  event = wave_template;
  // The wave fields are dereferenced without a check below, so the kind has to be Wave by then.
  if (event.Fields<EventKind::Wave>() == nullptr) event.SetKind(EventKind::Wave);
  event.Lag = 0;
  event.VVal1 = 1;
  TWaveRecord& wave = event.Fields<EventKind::Wave>()->UWAVE;
  wave.Form = form;
  switch (metric) {
    case kCalendarMetric:
      wave.Type = 1;
      wave.Period = period;
      break;
    case kPriceBarMetric:
      wave.Type = 2;
      wave.Period = std::fabs(period);
      break;
    default:
      wave.Type = 3;
      // A period of 4 degrees becomes 360 / 4 = 90, a negative one keeps its sign, and 0 stays 0
      // instead of dividing by zero.
      wave.Period = period != 0 ? 360 / period : 0;
      wave.Objects[0] = static_cast<std::uint8_t>(settings.ObjectA);
      wave.Objects[1] = static_cast<std::uint8_t>(settings.ObjectB);
      wave.Coordinate = static_cast<std::uint8_t>(settings.PlanetMode);
      break;
  }
  wave.Terms.fill(TWaveTerm{});
  return true;
}

std::int32_t WaveFirstRow(const TFindDynamic& table, const TWaveFrame& frame) {
  const std::int32_t e = std::max(frame.LbcRow, 1);
  if (frame.MultiFrame != kDependingOnPeriodMode && frame.MultiFrame != kLastBarsMode) return 1;
  const TTime_Set& history = table.History();
  if (frame.Metric == kPriceBarMetric) {
    const double back = frame.MultiFrame == kDependingOnPeriodMode
                            ? std::nearbyint(frame.StockMemory * std::fabs(frame.Period))
                            : frame.LastBars;
    const std::int32_t bars = history.BarCount();
    if (bars < 1) return 1;
    // Clamped as a double before the cast, since a long memory could exceed the 32-bit range. With
    // the LBC at price bar 1000 and 12 periods of 20 bars, back is 240 and the bar is 760.
    const auto bar = static_cast<std::int32_t>(
        std::clamp(static_cast<double>(frame.LbcPriceBar) - back, 1.0, static_cast<double>(bars)));
    return std::clamp(table.BarOfTimeClamped(history.Bar(bar)->Moment), 1, e);
  }
  const double interval = history.TimeTick;
  double back = 0;  // centuries before E
  if (frame.MultiFrame == kLastBarsMode)
    back = frame.LastBars * interval;
  else if (frame.Metric == kCalendarMetric)
    back = frame.StockMemory * frame.Period * DayInCenturies;
  else if (frame.MetricPerBar != 0)
    back = frame.StockMemory * frame.Period * interval / frame.MetricPerBar;
  const double t1 = table.TimeOfBar(1);
  const double te = table.TimeOfBar(e);
  // With E at row 1 both moments are equal and the scale below would divide by zero. The negated
  // test also catches a moment that is not a number.
  if (!(te > t1)) return 1;
  // The row of t0 on the linear scale of rows 1..E.
  const double row = 1 + (te - back - t1) / (te - t1) * (e - 1);
  if (!std::isfinite(row)) return 1;
  // For E = 101 and a frame covering 40% of the time between rows 1 and E, row is 1 + 0.6 * 100 =
  // 61.
  return static_cast<std::int32_t>(std::nearbyint(std::clamp(row, 1.0, static_cast<double>(e))));
}

std::vector<double> CommitteeStockMemories(double sm_min, double sm_max, std::int32_t amount) {
  std::vector<double> memories;
  if (amount <= 1) return {sm_min};
  // From 6 to 18 with 4 members this gives 6, 10, 14 and 18; the return above keeps the divisor
  // from being 0.
  for (std::int32_t k = 1; k <= amount; ++k)
    memories.push_back(sm_min + (k - 1) * (sm_max - sm_min) / (amount - 1));
  return memories;
}

std::string CommitteeLineName(double stock_memory) {
  std::string name = "Cycle Model, SM=" + FloatToAdaptive(false, stock_memory);
  // Only shortened here: resize on a shorter name would pad it with null characters.
  if (name.size() > kModelLineNameLength) name.resize(kModelLineNameLength);
  return name;
}

std::uint32_t CommitteeLineColour(std::int32_t k, std::int32_t amount) {
  constexpr std::uint32_t kRed = 0x0000FF;
  constexpr std::uint32_t kBlue = 0xFF0000;
  if (amount <= 1) return kRed;
  return ColorByValue(kRed, kBlue, 1, amount, k);
}

std::int32_t CommitteeLineArgument(std::int32_t k, std::int32_t amount) {
  return k == 1 || k == amount ? 2 : 1;
}

}  // namespace pendrel
