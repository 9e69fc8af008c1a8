// The quartic astro indicators over all 40 objects at one bar: planetary
// pictures, directed pictures and midpoint conjunctions visit 780 outer
// pairs times up to 1,560 second pairs each.

#include <array>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "astro_events/engine/event_value.h"
#include "foundation/chart/element_record.h"
#include "foundation/math/real6.h"

namespace {

using namespace pendrel;

void BM_Indicator(benchmark::State& state) {
  std::array<TElementRecord, 4> bars;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    ClearElementRecord(bars[i]);
    SetEpochValues(bars[i], 1.24);
    // Spread unevenly so that some pairs of pairs match and most do not.
    for (std::size_t o = 0; o < 40; ++o)
      bars[i].Longitudes[o] = *DoubleToReal6(static_cast<double>((o * 37 + o * o * 3 + i) % 360));
    for (std::size_t o = 0; o < 15; ++o)
      bars[i].Arrays[0][o] = static_cast<float>((o * 53 + i) % 360);
  }
  TEventHit hit;
  hit.SetKind(43);
  auto& f = *hit.Fields<43>();
  f.I_1 = static_cast<std::int32_t>(state.range(0));
  f.I_2 = 1;
  f.I_3 = ObjectSet::Range(0, 39);
  EventCall call;
  call.Hit = &hit;
  for (std::size_t i = 0; i < 4; ++i) call.Bars[i] = &bars[i];
  call.BarStepDays = 1;
  call.CurBarMoment = 1.24;
  for (auto _ : state) {
    EventResult result;
    benchmark::DoNotOptimize(EventValueAt(call, result));
    benchmark::DoNotOptimize(result.Value);
  }
}

// 0 pictures, 2 directed pictures, 10 midpoint conjunctions, 6 a pair sum.
BENCHMARK(BM_Indicator)->Arg(0)->Arg(2)->Arg(10)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace
