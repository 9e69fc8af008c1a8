/*
 * Appends ready-made groups of events to a caller's list and measures how strongly each input of a
 * built net moves its output. The builders keep no state; they pick body sets and an orb and leave
 * the event making to TEvList. Both analyses evaluate the net through FirstOutput: the importance
 * sort varies the probe while the scales stay at 1, and the spectrum varies one scale at a time
 * with no probe.
 */
#include "models/neural/workspace/input_sets.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "events/records/event_kind.h"
#include "events/records/event_records.h"
#include "models/neural/workspace/nn_workspace.h"

namespace pendrel {

namespace {

// The aspects of the standard criteria: conjunction, sextile, square,
// trine and opposition of the aspect table.
const ObjectSet& StandardAspects() {
  static const ObjectSet aspects{1, 2, 3, 4, 5};
  return aspects;
}

// Range covers Mercury to Pluto and 0 is added apart, which leaves out body 1, the Moon.
ObjectSet SunAndPlanets() {
  ObjectSet bodies = ObjectSet::Range(2, 9);
  bodies.Add(0);
  return bodies;
}

// The net's first output at the LBC with the scales and probe given; false
// when the net cannot be evaluated.
bool FirstOutput(TNNWorkspace& ws, std::vector<double>& scales, std::vector<double>& values,
                 std::int32_t probe, double& out) {
  // The LBC is passed as both ends of the bar range, so the answer wanted is the first value.
  const std::int32_t lbc = ws.LbcIndex();
  if (!ws.Net->Forward(lbc, lbc, false, scales, values, probe, false)) return false;
  out = values[0];
  return true;
}

}  // namespace

ObjectSet FamPlanets() {
  return ObjectSet{0, 2, 3, 4, 5};
}

ObjectSet PhasePlanets() {
  return ObjectSet::Range(2, 9);
}

ObjectSet MoonOnly() {
  return ObjectSet{1};
}

void AddPositionInputs(TEvList& built, const ObjectSet& bodies, int coordinate, double orb) {
  built.AddPositionSeries(bodies, coordinate, orb);
}

void AddAspectInputs(TEvList& built, double orb) {
  built.AddStandardCriteria(FamPlanets(), SunAndPlanets(), StandardAspects(), orb, orb, kGeoInputs,
                            {0});
}

void AddMoonAspectInputs(TEvList& built, double orb) {
  built.AddStandardCriteria(MoonOnly(), SunAndPlanets(), StandardAspects(), orb, orb, kGeoInputs,
                            {0});
}

void AddFamInputs(TEvList& built, int body_a, int body_b, int coordinate, double orb) {
  // Kind 5 is no coordinate, so it must be caught before the value is handed on as one.
  if (coordinate == kFamInputs)
    built.AddFamEvents(body_a, body_b, orb, 1);
  else
    built.AddAngleSteps(body_a, body_b, orb, coordinate);
}

void AddFamInputsForObjects(TEvList& built, int body_a, const ObjectSet& bodies, int coordinate,
                            double orb) {
  // Codes are tried in ascending order, so events are appended by body code. Body a is not skipped
  // when the set contains it.
  for (int body = 0; body < 256; ++body)
    if (bodies.Contains(body)) built.AddAngleSteps(body_a, body, orb, coordinate);
}

TEvList SortInputsByImportance(TNNWorkspace& ws) {
  TEvList sorted;
  if (ws.Net == nullptr || !ws.Net->IsBuilt() || ws.Inputs == nullptr) return sorted;
  // Input k and criterion k are paired by position; the smaller count keeps k valid in both lists.
  const std::int32_t inputs = std::min(ws.Inputs->Count(), ws.Criteria.Count());
  std::vector<double> scales(static_cast<std::size_t>(ws.Inputs->Count()), 1.0);
  std::vector<double> values(ws.Net->ValuesRoom());
  // The active criteria with their own input's response.
  std::vector<std::pair<TEvListItem, double>> responses;
  for (std::int32_t k = 0; k < inputs; ++k) {
    if (!ws.Inputs->Item(k).Enabled()) continue;
    double response = 0;
    // One failed evaluation gives an empty list, not a partial one, because the mean needs the
    // response of every active input.
    if (!FirstOutput(ws, scales, values, k, response)) return sorted;
    responses.emplace_back(ws.Criteria.GetItem(k), response);
  }
  if (responses.empty()) return sorted;
  double mean = 0;
  for (const auto& r : responses) mean += r.second;
  mean /= static_cast<double>(responses.size());
  // Responses 3, 1 and 2 have the mean 2 and get the weights 1, -1 and 0. The sort below compares
  // sizes without sign, so 1 and -1 tie and keep their order, ahead of 0.
  for (auto& [item, response] : responses) {
    item.WEIGHT = response - mean;
    item.SavedWeight = 0;
  }
  std::stable_sort(responses.begin(), responses.end(), [](const auto& a, const auto& b) {
    return std::fabs(a.first.WEIGHT) > std::fabs(b.first.WEIGHT);
  });
  for (const auto& r : responses) {
    sorted.AddItem(r.first);
    // AddItem keeps no spare weight.
    sorted.ItemPtr(sorted.Count() - 1)->SavedWeight = 0;
  }
  return sorted;
}

TEvList& SortedCriteria() {
  static TEvList list;
  return list;
}

TNonLinSpectrRecords NonLinearSpectrum(TNNWorkspace& ws) {
  TNonLinSpectrRecords records;
  if (ws.Net == nullptr || !ws.Net->IsBuilt() || ws.Inputs == nullptr) return records;
  std::vector<double> scales(static_cast<std::size_t>(ws.Inputs->Count()), 1.0);
  std::vector<double> values(ws.Net->ValuesRoom());
  double whole = 0;
  // The baseline is copied out of `values` because later evaluations reuse that buffer.
  if (!FirstOutput(ws, scales, values, kNoProbe, whole)) return records;
  for (std::int32_t k = 0; k < ws.Inputs->Count(); ++k) {
    const auto* cycle = ws.Inputs->Item(k).Def().Fields<EventKind::Wavelet>();
    // Periods counted in bars are stored negated and drop out here; the negated test also rejects
    // a NaN.
    if (cycle == nullptr || !(cycle->INTERACT_1 > 0)) continue;
    const double period = cycle->INTERACT_1;
    // Periods are matched by exact equality, so inputs share a record only when their stored
    // periods are identical.
    auto found = std::find_if(records.begin(), records.end(),
                              [period](const auto& r) { return r->Period == period; });
    if (found == records.end()) {
      records.push_back(std::make_unique<TNonLinSpectrInfo>(period));
      found = records.end() - 1;
    }
    scales[static_cast<std::size_t>(k)] = 0;
    double without = 0;
    const bool ok = FirstOutput(ws, scales, values, kNoProbe, without);
    // Restored before the result is looked at, so even after a failure the next pass leaves out
    // just its own input.
    scales[static_cast<std::size_t>(k)] = 1.0;
    if (ok) (*found)->Values.Add(std::fabs(whole - without), k, 0);
  }
  return records;
}

}  // namespace pendrel
