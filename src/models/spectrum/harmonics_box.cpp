/*
 * Computes the summed curve of the ticked harmonics, the cosine phase of a series, and the index
 * range to show after a button press or a drag. The functions share no state. The two range
 * functions leave the current view alone and return a new one or nothing, so an empty result means
 * the view stays as it is.
 */
#include "models/spectrum/harmonics_box.h"

#include <algorithm>
#include <cmath>

#include "foundation/math/angle_math.h"
#include "foundation/math/missing_value.h"
#include "models/spectrum/qora_spectrum.h"

namespace pendrel {

namespace {
constexpr std::int32_t kMinVisible = 5;
constexpr std::int32_t kMinDrag = 10;
}  // namespace

double CosinePhase(const TQoraSpectrum& series, double step, double phase0) {
  // A sine phase of 30 gives -60, which is folded into the circle as 300.
  if (series.Count() == 0) return 0;
  // cos(a + phi) = sin(a + phi + 90).
  return FloatMod(360, series.Get_Phase(step, phase0) - 90);
}

void SumTickedHarmonics(const std::vector<const TQoraDoubleList*>& curves,
                        const std::vector<bool>& ticked, std::int32_t count, TQoraDoubleList& sum) {
  sum.Clear();
  for (std::int32_t i = 0; i < count; ++i) {
    double v = 0;
    for (std::size_t k = 0; k < curves.size() && k < ticked.size(); ++k) {
      // Curves may be shorter than the target; past its end a curve adds nothing.
      if (!ticked[k] || curves[k] == nullptr || i >= curves[k]->Count()) continue;
      const double item = curves[k]->Get(i);
      if (!IsMissing(item)) v += item;
    }
    sum.Add(v);
  }
}

std::optional<THarmonicsView> StepHarmonicsView(const THarmonicsView& view, std::int32_t count,
                                                int button) {
  const double span = view.Last - view.First;
  const double fraction = button == 0 ? 0.065 : 0.06;
  // A view of 0..200 has a span of 200, so button 0 moves each end by 13 and the others by 12. The
  // minimum of 1 keeps short views moving.
  const auto step =
      std::max<std::int32_t>(1, static_cast<std::int32_t>(std::nearbyint(fraction * span)));
  THarmonicsView next = view;
  switch (button) {
    case 0:
      next = {view.First - step, view.Last + step};
      break;
    case 1:
      next = {view.First + step, view.Last - step};
      break;
    case 2:
      next = {view.First + step, view.Last + step};
      break;
    case 3:
      next = {view.First - step, view.Last - step};
      break;
    default:
      return std::nullopt;
  }
  const std::int32_t top = std::max(count - 1, 0);
  // Each end is clamped by itself, so a shift against the edge narrows the view: 50..99 of 100
  // indices moved later becomes 53..99.
  next.First = std::clamp(next.First, 0, top);
  next.Last = std::clamp(next.Last, 0, top);
  if (next.Last - next.First + 1 < kMinVisible) return std::nullopt;
  return next;
}

std::optional<THarmonicsView> DragHarmonicsView(std::int32_t i1, std::int32_t i2,
                                                std::int32_t count) {
  const std::int32_t top = std::max(count - 1, 0);
  THarmonicsView next{std::clamp(std::min(i1, i2), 0, top), std::clamp(std::max(i1, i2), 0, top)};
  if (next.Last - next.First <= kMinDrag) return std::nullopt;
  return next;
}

}  // namespace pendrel
