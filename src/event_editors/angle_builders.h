#pragma once
// The criteria chooser's builders of the angle between two objects: equal
// slices of the circle as orb-graded events (kind 8, "FAM") with the
// samples of the page's preview, and values of the angle itself (kind 31).
// Each takes the page's choices as one record and appends every definition
// they stand for, in loop order, as the builders do (no name, weight 1, no
// orb window, the kernel parameter 2.7). Chart choices are bytes: 0 natal,
// 1 transit.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "event_editors/chooser_state.h"
#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

// The FAM step list: "10 min" (2160 slices) .. "60 deg" (6), then
// "Manually"; the overlap list: the orb as 0.5 .. 4.0 steps.
inline constexpr int kFamSteps = 16;
inline constexpr int kFamManualStep = kFamSteps - 1;
inline constexpr int kFamOverlaps = 18;
// Slices of a step index; "Manually" and an index outside the list 360.
int FamSlices(int step_index);
// The orb factor of an overlap index; 0.5 outside the list.
double FamOverlapFactor(int overlap_index);

struct TFamStep {
  double Step = 1;
  double Orb = 0.5;  // before the extension
};
// Step 360 / slices and orb step x factor; at "Manually" the step is the
// table's value of the one of a and b with the shorter mean period (a on
// equal periods), 1 for a value of 0 or below.
TFamStep FamStepAndOrb(int step_index, int overlap_index, int a, int b, const TOrbStepTable& table);
// 0 both "Position" and "Aspects between Planets", 1 only the aspects, 2
// only the position, 10 neither.
int FamPairMode(bool position, bool aspects);
// The coordinate code of the FAM coordinate items 0..4.
std::uint8_t FamCoordinateCode(int item);

struct TFamChoice {
  ObjectSet First = ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9, 30};   // objects b
  ObjectSet Second = ObjectSet{0, 2, 3, 4, 5, 6, 7, 8, 9, 30};  // objects a
  std::uint8_t FirstChart = 1, SecondChart = 1;
  ObjectSet Coordinates{0};  // ticked items 0..4
  int Step = 7, Overlap = 8;
  bool Position = true, Aspects = false;
  bool Angle = true, MiddlePoints = false;
  bool ApplySeparate = false;  // "Appl/Sep", else "All"
  int Copies = 1;              // 1..20
  int Extension = 0;
  const TOrbStepTable* Table = nullptr;  // for "Manually"; none gives 1
};
// One pass per ticked coordinate: for every used pair (a outer, b inner)
// and slice start x that one of the two has the coordinate for, the angle
// and then the midpoint definitions. No duplicate test.
void BuildFamAngles(const TFamChoice& choice, TEvList& list,
                    const std::function<void(int percent)>& progress = {});

// The page's preview over nine slices: 201 samples from 0 to nine steps
// (sample i at 9 x step x i / 200), each slice's curve weight per sample,
// and the weak-coverage band: the summed weight where it is above 0 and at
// most 0.4, 1e10 elsewhere and in the first and last 21 samples.
inline constexpr int kFamPreviewSamples = 201;
inline constexpr int kFamPreviewKernels = 9;
struct TFamPreview {
  std::array<double, kFamPreviewSamples> Angle{};
  std::array<std::array<double, kFamPreviewSamples>, kFamPreviewKernels> Weight{};
  std::array<double, kFamPreviewSamples> WeakBand{};
};
void ComputeFamPreview(double step, double orb, int curve_kind, double curve_coefficient,
                       TFamPreview& out);

// The outputs of the angle-value page (NUMANGL6 codes in the builder).
struct TAngleValueChoice {
  ObjectSet First = ObjectSet::Range(0, 4), Second = ObjectSet::Range(0, 9);
  // Ticked items 0..4: geo, helio, declination, phase, in mundo.
  ObjectSet Coordinates{0, 2};
  int Measure = 0;  // 0 position, 1 velocity, 2 acceleration
  bool AngleDifference = true, SinCos = false, Max = false, Min = false, Extremum = false,
       Zero = false, TriangleWave = false, Range360 = false, Range180 = false;
  bool PairPosition = true, PairAngles = true;
  ObjectSet Harmonics{1};  // members 1..250
  int Extension = 0;
};
void BuildAngleValues(const TAngleValueChoice& choice, TEvList& list);

}  // namespace pendrel
