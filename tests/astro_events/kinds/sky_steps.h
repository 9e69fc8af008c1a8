#pragma once
// Four steps of sky (previous, evaluated, next, second next) as astro blocks
// and chart records in which every position starts missing, for the tests of
// the event kinds: a test places the objects it needs and evaluates one
// single event through the engine.
#include <array>

#include "astro_events/engine/event_value.h"
#include "foundation/chart/zodiac.h"
#include "foundation/math/missing_value.h"
#include "foundation/math/real6.h"

namespace pendrel::test {

struct SkySteps {
  std::array<TElementRecord, 4> bars;
  std::array<TChartRec, 4> charts;
  EventCall call;
  EventResult result;

  SkySteps() {
    for (std::size_t i = 0; i < 4; ++i) {
      ClearElementRecord(bars[i]);
      SetEpochValues(bars[i], 1.25);
      call.Bars[i] = &bars[i];
      call.Charts[i] = &charts[i];
    }
    call.BarStepDays = 1;
    call.ChartStepDays = 1;
    call.CurBarMoment = 1.25;
    call.CurChartMoment = 1.25;
  }

  // The object's geocentric longitude at step 0..3 in the blocks and the
  // chart records alike.
  void Place(int object, int step, double longitude) {
    const auto i = static_cast<std::size_t>(step);
    const auto n = static_cast<std::size_t>(object);
    bars[i].Longitudes[n] = *DoubleToReal6(longitude);
    charts[i].GeoLongitude[n] = longitude;
  }
  // The same longitude at every step.
  void PlaceAll(int object, double longitude) {
    for (int step = 0; step < 4; ++step) Place(object, step, longitude);
  }
  // Cusps of houses 1..12 at every step.
  void Cusps(const std::array<double, 12>& cusps) {
    for (int h = 1; h <= 12; ++h)
      PlaceAll(HouseCuspObject(h), cusps[static_cast<std::size_t>(h - 1)]);
  }
  // Equal houses of 30 degrees from the first cusp.
  void EqualCusps(double first) {
    for (int h = 1; h <= 12; ++h) PlaceAll(HouseCuspObject(h), first + 30.0 * (h - 1));
  }

  bool Evaluate(const TEventHit& hit) {
    call.Hit = &hit;
    result = EventResult{};
    return EventValueAt(call, result);
  }
};

}  // namespace pendrel::test
