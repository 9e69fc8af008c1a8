#pragma once
// Four astro blocks and four chart records with every position missing, in
// which a test places the objects it needs, and the call that evaluates a
// single event over them.
#include <array>

#include "astro_events/engine/event_value.h"
#include "foundation/chart/element_record.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"

namespace pendrel::test {

struct TestSky {
  std::array<TElementRecord, 4> bars;
  std::array<TChartRec, 4> charts;
  EventCall call;
  TEventHit hit;
  EventResult result;

  explicit TestSky(double moment = 0.24, double step_days = 1) {
    for (std::size_t i = 0; i < 4; ++i) {
      const double t = moment + (static_cast<double>(i) - 1) * step_days * DayInCenturies;
      ClearElementRecord(bars[i]);
      SetEpochValues(bars[i], t);
      charts[i].Moment = t;
      call.Bars[i] = &bars[i];
      call.Charts[i] = &charts[i];
    }
    call.BarStepDays = step_days;
    call.ChartStepDays = step_days;
    call.CurBarMoment = moment;
    call.CurChartMoment = moment;
    call.Hit = &hit;
  }

  // Geocentric longitudes of a transit object at steps 1..4.
  void Transit(int object, std::array<double, 4> l) {
    for (std::size_t i = 0; i < 4; ++i)
      bars[i].Longitudes[static_cast<std::size_t>(object)] = *DoubleToReal6(l[i]);
  }
  // One of the block's arrays of bodies 0..14 at steps 1..4.
  void TransitArray(std::size_t array, int object, std::array<double, 4> v) {
    for (std::size_t i = 0; i < 4; ++i)
      bars[i].Arrays[array][static_cast<std::size_t>(object)] = static_cast<float>(v[i]);
  }
  // Geocentric longitudes of a natal object in the four chart records.
  void Natal(int object, std::array<double, 4> l) {
    for (std::size_t i = 0; i < 4; ++i)
      charts[i].GeoLongitude[static_cast<std::size_t>(object)] = l[i];
  }
  // House cusps 1..12 at first + 30 (h - 1), in every record and block.
  void Cusps(double first) {
    for (int h = 1; h <= 12; ++h) {
      const double c = first + 30.0 * (h - 1);
      Natal(17 + h, {c, c, c, c});
      Transit(17 + h, {c, c, c, c});
    }
  }

  template <int K>
  HitFields<K>& Kind(int cm) {
    hit = TEventHit{};
    hit.SetKind(K);
    hit.CM = static_cast<std::uint8_t>(cm);
    return *hit.Fields<K>();
  }
  template <int K>
  const HitFields<K>& Out() const {
    return *result.OutHit.Fields<K>();
  }
  bool Eval() { return EventValueAt(call, result); }
};

}  // namespace pendrel::test
