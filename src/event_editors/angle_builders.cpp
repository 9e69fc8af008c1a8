/*
 * Turns the choices of two chooser pages into event definitions: slices of the circle as FamModel
 * events, and values of an angle as AngleDifference events. BuildFamAngles gets step and orb for
 * each pair from FamStepAndOrb, which draws on FamSlices and FamOverlapFactor, and starts one
 * slice after another until the circle is covered. BuildAngleValues walks a table of coordinate
 * blocks and appends the outputs a block permits. Both fill one event and change it in place
 * between appends, so a field keeps its value until it is overwritten. ComputeFamPreview stands
 * apart and samples curve weights.
 */
#include "event_editors/angle_builders.h"

#include <cmath>

#include "astro_events/orbs/orb_kernels.h"
#include "event_editors/builder_rules.h"
#include "events/definitions/event_templates.h"
#include "events/records/event_kind.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

constexpr int kLastHarmonic = 250;
// Slices count while their start lies below the full circle; the margin
// keeps 360 / N x N from counting one more slice through rounding.
constexpr double kCircleEnd = 360.0 - 1e-9;

double MeanPeriod(int object) {
  ObjectCycleRow row;
  ObjectCycleInfo(object, row);
  return row.period;
}

}  // namespace

int FamSlices(int step_index) {
  constexpr int kSlices[kFamSteps - 1] = {2160, 1440, 720, 360, 180, 120, 72, 45,
                                          36,   30,   24,  18,  12,  8,   6};
  return step_index >= 0 && step_index < kFamManualStep ? kSlices[step_index] : 360;
}

double FamOverlapFactor(int overlap_index) {
  constexpr double kFactors[kFamOverlaps] = {0.5, 0.55, 0.6, 0.65, 0.7, 0.75, 0.8, 0.9, 1.0,
                                             1.1, 1.2,  1.3, 1.4,  1.5, 1.75, 2.0, 3.0, 4.0};
  return overlap_index >= 0 && overlap_index < kFamOverlaps ? kFactors[overlap_index] : 0.5;
}

// Step index 7 gives 45 slices, so a step of 8 degrees; with overlap index 8 (factor 1.0) the orb
// is 8 degrees too, and with index 0 (factor 0.5) it is 4.
TFamStep FamStepAndOrb(int step_index, int overlap_index, int a, int b,
                       const TOrbStepTable& table) {
  TFamStep out;
  out.Step = 360.0 / FamSlices(step_index);
  if (step_index == kFamManualStep) {
    const int faster = MeanPeriod(b) < MeanPeriod(a) ? b : a;
    // An object outside the table reads as 0 and so ends in a step of 1. The range test has to
    // come before the cast, which would turn a negative number into a huge index.
    const double value =
        faster >= 0 && faster < kOrbStepObjects ? table[static_cast<std::size_t>(faster)] : 0.0;
    out.Step = value > 0 ? value : 1.0;
  }
  out.Orb = out.Step * FamOverlapFactor(overlap_index);
  return out;
}

int FamPairMode(bool position, bool aspects) {
  if (position && aspects) return 0;
  if (aspects) return 1;
  if (position) return 2;
  return 10;
}

std::uint8_t FamCoordinateCode(int item) {
  constexpr std::uint8_t kCodes[] = {0, 1, 2, 7, 8};
  return item >= 0 && item < 5 ? kCodes[item] : 0;
}

void BuildFamAngles(const TFamChoice& choice, TEvList& list,
                    const std::function<void(int percent)>& progress) {
  const int mode = FamPairMode(choice.Position, choice.Aspects);
  const bool one_chart = choice.FirstChart == choice.SecondChart;
  // Says whether a (from Second) and b (from First) form a pair. On one chart the aspect modes go
  // through PairFilter, and mode 2 admits only an object with itself; on two charts every pair of
  // members counts, whatever the mode.
  const auto pair_used = [&](int a, int b) {
    if ((mode == 0 || mode == 1) &&
        PairFilter(a, choice.Second, b, mode == 0 ? 1 : 0, choice.First))
      return true;
    const bool members = choice.Second.Contains(a) && choice.First.Contains(b);
    if (one_chart) return mode == 2 && members && a == b;
    return members;
  };
  static const TOrbStepTable kNoTable{};
  const TOrbStepTable& table = choice.Table ? *choice.Table : kNoTable;
  // The extension widens the orb in AN6 only. Step and slice count stay as they are, so a larger
  // extension makes neighbouring slices overlap more.
  const double scale = ExtensionCoefficient(choice.Extension) / 100.0;
  const int copies = std::max(1, choice.Copies);
  TEventDef event;
  event.SetKind(EventKind::FamModel);
  auto& f = *event.Fields<EventKind::FamModel>();
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  event.COF = ExtensionCoefficient(choice.Extension);
  f.AN1 = choice.FirstChart;
  f.AN3 = choice.SecondChart;
  // Appends the current slice. With ApplySeparate a copy is two definitions, AN8 1 and then 2, so
  // two copies come out as 1, 2, 1, 2. The caller must have set the pair, AN5 and AN6 before.
  const auto append_copies = [&](std::uint8_t midpoint) {
    f.AN61 = midpoint;
    for (int c = 0; c < copies; ++c) {
      if (!choice.ApplySeparate) {
        f.AN8 = 0;
        AddBuiltCriterion(list, event);
        continue;
      }
      f.AN8 = 1;
      AddBuiltCriterion(list, event);
      f.AN8 = 2;
      AddBuiltCriterion(list, event);
    }
  };
  for (int item = 0; item < 5; ++item) {
    if (!choice.Coordinates.Contains(item)) continue;
    f.AN7 = FamCoordinateCode(item);
    f.AN61 = 0;
    f.AN8 = 0;
    // The slices of a pair, or 0 when the pair is not used or neither of
    // the two has the coordinate.
    const auto slices_of = [&](int a, int b, TFamStep& step) {
      // The literal is a long because both returns of the lambda must deduce the same type.
      if (!pair_used(a, b) || !RangeContainsAny(f.AN7, ObjectSet{a, b})) return 0L;
      step = FamStepAndOrb(choice.Step, choice.Overlap, a, b, table);
      // A step of 8 gives 44.99..., rounded up to 45 slices. A step of 7 does not divide the
      // circle: 51.4 becomes 52, and the last slice starts at 357.
      return static_cast<long>(std::ceil(kCircleEnd / step.Step));
    };
    // The slices are counted first, with the same test as the loop below, so that progress can be
    // a percentage. It starts again from 0 for each ticked coordinate.
    long total = 0;
    for (int a = 0; a < kChartObjectCount; ++a)
      for (int b = 0; b < kChartObjectCount; ++b) {
        TFamStep step;
        total += slices_of(a, b, step);
      }
    long done = 0;
    for (int a = 0; a < kChartObjectCount; ++a)
      for (int b = 0; b < kChartObjectCount; ++b) {
        TFamStep step;
        const long slices = slices_of(a, b, step);
        if (slices == 0) continue;
        f.AN4 = ObjectSet{a};
        f.AN2 = ObjectSet{b};
        f.AN6 = step.Orb * scale;
        // On one chart an object has no midpoint with itself, so such a pair gets the angle
        // definitions only.
        const bool self = a == b && one_chart;
        for (long k = 0; k < slices; ++k) {
          f.AN5 = static_cast<double>(k) * step.Step;
          ++done;
          if (progress) progress(static_cast<int>(done * 100 / total));
          if (choice.Angle) append_copies(0);
          if (!self && choice.MiddlePoints) append_copies(1);
        }
      }
  }
}

void ComputeFamPreview(double step, double orb, int curve_kind, double curve_coefficient,
                       TFamPreview& out) {
  constexpr double kWeak = 0.4;
  constexpr int kEdgeCells = 21;
  // 1e10 marks a sample without a value. It also lets the summing below tell a sample no slice has
  // reached yet from one that already holds a sum.
  out.WeakBand.fill(1e10);
  for (int i = 0; i < kFamPreviewSamples; ++i)
    out.Angle[static_cast<std::size_t>(i)] = 9.0 * step * i / (kFamPreviewSamples - 1);
  for (int k = 0; k < kFamPreviewKernels; ++k) {
    // Slice k is centred half a step past its start: with a step of 8 the nine centres lie at 4,
    // 12 and so on up to 68.
    const double centre = (k + 0.5) * step;
    for (int i = 0; i < kFamPreviewSamples; ++i) {
      const auto n = static_cast<std::size_t>(i);
      const double w =
          OrbWeight(curve_kind, orb, 0, curve_coefficient, ArcDifference(out.Angle[n], centre));
      out.Weight[static_cast<std::size_t>(k)][n] = w;
      if (w == 0) continue;
      out.WeakBand[n] = out.WeakBand[n] == 1e10 ? w : out.WeakBand[n] + w;
    }
  }
  for (int i = 0; i < kFamPreviewSamples; ++i) {
    double& cell = out.WeakBand[static_cast<std::size_t>(i)];
    // A slice spans about 22 samples, so the cut of 21 at either end takes out nearly the whole
    // first and last slice, which have a neighbour on one side only. Samples 21 to 179 can keep a
    // value.
    if (cell > kWeak || i < kEdgeCells || i >= kFamPreviewSamples - kEdgeCells) cell = 1e10;
  }
}

namespace {

// The angle-value outputs of one pair and harmonic.
enum : std::uint8_t {
  kValueItself = 0,
  kSin = 1,
  kCos = 2,
  kMax = 3,
  kMin = 4,
  kExtremum = 5,
  kZero = 6,
  kRange360 = 17,
  kSinTriangle = 18,
  kCosTriangle = 19,
  kRange180 = 20,
};

// One row per coordinate item, saying which outputs and harmonics it permits. Item is matched
// against the ticked set, while Code is what goes into NUMANGL4.
struct TAngleBlock {
  int Item;
  std::uint8_t Code;
  bool AllValues;       // every value output, else the angle difference only
  bool HarmonicsOfSet;  // H, else 1 only
  bool Moments;
  bool MomentsNeedPosition;
  bool GeoMomentOrder;  // "Max", "Min", "=0", "Extremum"
};

constexpr TAngleBlock kAngleBlocks[] = {
    {0, 0, true, true, true, true, true},      // geo
    {1, 2, true, true, false, false, false},   // helio
    {2, 5, false, false, true, false, false},  // declination
    {3, 7, true, true, true, false, false},    // phase
    {4, 8, true, true, true, false, false},    // in mundo
};

}  // namespace

void BuildAngleValues(const TAngleValueChoice& choice, TEvList& list) {
  TEventDef event;
  auto& f = StartFromTemplate<EventKind::AngleDifference>(event);
  event.Lag = 0;
  event.CM = 0;
  event.C = 0;
  event.COF = ExtensionCoefficient(choice.Extension);
  f.NUMANGL1 = 1;
  f.NUMANGL5 = static_cast<std::uint8_t>(choice.Measure);
  f.NUMANGL8 = 1.0;
  f.NUMANGL9 = 0.0;
  const bool position = choice.Measure == 0;
  // Velocity and acceleration are built for harmonic 1 alone, whatever harmonics were chosen.
  const ObjectSet harmonics = position ? choice.Harmonics : ObjectSet{1};
  const ObjectSet helio_objects{0, 2, 3, 4, 5, 6, 7, 8, 9, 30};
  const auto out = [&](std::uint8_t function, std::uint8_t cm) {
    f.NUMANGL6 = function;
    event.CM = cm;
    AddBuiltCriterion(list, event);
  };
  // Appends the ticked outputs for the pair and harmonic now in f. Values carry CM 0 and moments
  // CM 1. For geo at position with harmonics 1 and 2, AngleDifference and SinCos together give
  // three definitions per harmonic, six per pair.
  const auto outputs = [&](const TAngleBlock& block) {
    if (choice.AngleDifference) out(kValueItself, 0);
    if (block.AllValues && position) {
      if (choice.SinCos) {
        out(kSin, 0);
        out(kCos, 0);
      }
      if (choice.TriangleWave) {
        out(kSinTriangle, 0);
        out(kCosTriangle, 0);
      }
      if (choice.Range360) out(kRange360, 0);
      if (choice.Range180) out(kRange180, 0);
    }
    // Helio has no moments at all, and geo has them only when the measure is position; the other
    // blocks keep them for every measure.
    if (!block.Moments || (block.MomentsNeedPosition && !position)) return;
    if (choice.Max) out(kMax, 1);
    if (choice.Min) out(kMin, 1);
    if (block.GeoMomentOrder) {
      if (choice.Zero) out(kZero, 1);
      if (choice.Extremum) out(kExtremum, 1);
    } else {
      if (choice.Extremum) out(kExtremum, 1);
      if (choice.Zero) out(kZero, 1);
    }
  };
  const auto pair = [&](const TAngleBlock& block, int i, int j) {
    f.NUMANGL2 = static_cast<std::uint8_t>(i);
    f.NUMANGL3 = static_cast<std::uint8_t>(j);
    for (int h = 1; h <= kLastHarmonic; ++h) {
      if (!(block.HarmonicsOfSet ? harmonics.Contains(h) : h == 1)) continue;
      // The loop stops at 250, so the harmonic fits the byte.
      f.NUMANGL7 = static_cast<std::uint8_t>(h);
      outputs(block);
    }
  };
  for (const TAngleBlock& block : kAngleBlocks) {
    if (!choice.Coordinates.Contains(block.Item)) continue;
    f.NUMANGL4 = block.Code;
    if (block.Code == 7) {
      // Phase belongs to a single object, so it is stored as a pair of the object with itself. The
      // object must be in both sets, and object 0 is passed over.
      for (int o = 1; o < kChartObjectCount; ++o)
        if (choice.First.Contains(o) && choice.Second.Contains(o)) pair(block, o, o);
      continue;
    }
    // Highest object number tried: 14 for declination, 9 for in mundo, otherwise the last chart
    // object.
    const int last = block.Code == 5 ? 14 : block.Code == 8 ? 9 : kChartObjectCount - 1;
    for (int j = 0; j <= last; ++j)
      for (int i = 0; i <= last; ++i) {
        // i is tested against First and j against Second, with j in the outer loop; this fixes the
        // order in which definitions reach the list.
        if (!((choice.PairPosition && i == j) || (choice.PairAngles && i != j))) continue;
        if (!PairFilter(i, choice.First, j, 1, choice.Second)) continue;
        if (block.Code == 2 && !(helio_objects.Contains(i) && helio_objects.Contains(j))) continue;
        pair(block, i, j);
      }
  }
}

}  // namespace pendrel
