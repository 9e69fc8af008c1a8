// The criteria chooser's aspect builder: 5,000 new candidates, each with its
// duplicate test, appended to a list that already holds 5,000 aspect
// events; beside the anchor of the same 5,000 definitions appended with
// TEvList::Add and no test, in the same run. The builder also reports its
// heap allocations per candidate (allocation_counter.h): the list is cut
// back to its 5,000 items after each run, so its storage is reused and what
// is left is the builder's own.
//
// The FAM builder: 10 pairs at "1 deg" with "Angle" and "Middle Points"
// (3,600 slices, 7,200 definitions), beside the same definitions appended
// with TEvList::Add, and its allocations per candidate.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "allocation_counter.h"
#include "event_editors/angle_builders.h"
#include "event_editors/aspect_builders.h"
#include "event_editors/builder_rules.h"
#include "events/models/event_models.h"

namespace pendrel {
namespace {

constexpr int kHeld = 5000;
constexpr int kCandidates = 5000;

// Natal 0..9 against transit 0..24 with aspects 1..20: 5,000 candidates.
TAspectChoice Choice(std::int32_t harmonic) {
  TAspectChoice c;
  c.First = ObjectSet::Range(0, 9);
  c.Second = ObjectSet::Range(0, 24);
  c.Aspects = ObjectSet::Range(1, 20);
  c.FirstChart = 0;
  c.SecondChart = 1;
  c.Harmonic = harmonic;
  return c;
}

struct Fixture {
  Fixture() {
    BuildAspects(Choice(2), held);
    TEvList built;
    BuildAspects(Choice(1), built);
    for (const TEvListItem& item : built.ItemList()) candidates.push_back(item.event);
  }
  TEvList held;
  std::vector<TEventDef> candidates;
};

Fixture& Shared() {
  static Fixture f;
  return f;
}

void CutBack(TEvList& list) {
  auto& items = list.ItemList();
  items.erase(items.begin() + kHeld, items.end());
}

void BM_BuildAspectsWithDuplicateTest(benchmark::State& state) {
  TEvList list;
  list.Assign(Shared().held);
  const TAspectChoice choice = Choice(1);
  std::int64_t allocations = 0;
  for (auto _ : state) {
    const std::int64_t before = bench::g_allocations.load();
    BuildAspects(choice, list);
    allocations += bench::g_allocations.load() - before;
    if (list.Count() != kHeld + kCandidates) state.SkipWithError("wrong count");
    CutBack(list);
  }
  state.counters["allocations_per_candidate"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kCandidates);
}
BENCHMARK(BM_BuildAspectsWithDuplicateTest)->Unit(benchmark::kMillisecond);

void BM_PlainListAdds(benchmark::State& state) {
  TEvList list;
  list.Assign(Shared().held);
  const std::vector<TEventDef>& candidates = Shared().candidates;
  for (auto _ : state) {
    for (const TEventDef& def : candidates) AddBuiltCriterion(list, def);
    benchmark::DoNotOptimize(list.Count());
    CutBack(list);
  }
}
BENCHMARK(BM_PlainListAdds)->Unit(benchmark::kMillisecond);

// Five objects on one chart, each unordered pair once: 10 pairs.
TFamChoice FamChoice() {
  TFamChoice c;
  c.First = c.Second = ObjectSet{0, 2, 3, 4, 5};
  c.Position = false;
  c.Aspects = true;
  c.Step = 3;  // "1 deg"
  c.MiddlePoints = true;
  return c;
}
constexpr int kFamSlices = 10 * 360;
constexpr int kFamDefinitions = 2 * kFamSlices;

const std::vector<TEventDef>& FamDefinitions() {
  static const std::vector<TEventDef> defs = [] {
    TEvList built;
    BuildFamAngles(FamChoice(), built);
    std::vector<TEventDef> out;
    for (const TEvListItem& item : built.ItemList()) out.push_back(item.event);
    return out;
  }();
  return defs;
}

void BM_BuildFamAngles(benchmark::State& state) {
  TEvList list;
  const TFamChoice choice = FamChoice();
  BuildFamAngles(choice, list);  // the list's storage, grown once
  std::int64_t allocations = 0;
  for (auto _ : state) {
    list.ItemList().clear();
    const std::int64_t before = bench::g_allocations.load();
    BuildFamAngles(choice, list, [](int percent) { benchmark::DoNotOptimize(percent); });
    allocations += bench::g_allocations.load() - before;
    if (list.Count() != kFamDefinitions) state.SkipWithError("wrong count");
  }
  state.counters["allocations_per_candidate"] =
      static_cast<double>(allocations) / (static_cast<double>(state.iterations()) * kFamSlices);
}
BENCHMARK(BM_BuildFamAngles)->Unit(benchmark::kMillisecond);

void BM_FamPlainListAdds(benchmark::State& state) {
  TEvList list;
  const std::vector<TEventDef>& defs = FamDefinitions();
  for (const TEventDef& def : defs) AddBuiltCriterion(list, def);
  for (auto _ : state) {
    list.ItemList().clear();
    for (const TEventDef& def : defs) AddBuiltCriterion(list, def);
    benchmark::DoNotOptimize(list.Count());
  }
}
BENCHMARK(BM_FamPlainListAdds)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pendrel

BENCHMARK_MAIN();
