/*
 * Builds the periodic events of cycles, measures their weights on a series and describes them as
 * groups. The events come first: FitCycleWeights reads period and phase back from them through
 * CycleEventWave, and SetCycleGroups takes the number of groups from their GrInd. The sign of a
 * period selects its unit in the fit and in the group headers, so it must survive from the event
 * to both.
 */
#include "models/spectrum/cycle_model.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "events/definitions/event_templates.h"
#include "events/records/event_kind.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"

namespace pendrel {

namespace {

constexpr double kDaysPerCentury = 36525;
constexpr std::int32_t kNumberWaveVariant = 4;
constexpr std::int32_t kTriangleNumberVariant = 25;
constexpr double kWaveletPhaseStep = 30;

bool HasNumberVariant(std::int32_t form) {
  return form == kSineWave || form == kStepWave;
}

}  // namespace

TEventDef CycleEventTemplate(const TCycleWaveSettings& settings) {
  TEventDef event;
  if (!HasNumberVariant(settings.WaveForm)) return event;
  event.SetKind(EventKind::CyclesGravitation);
  event.C = 255;
  event.COF = 100;
  event.UVL1 = true;
  // The fields are reached through a pointer that depends on the kind, so SetKind has to come
  // before this line.
  auto& f = *event.Fields<EventKind::CyclesGravitation>();
  f.NEV1 = settings.WaveForm == kSineWave ? kNumberWaveVariant : kTriangleNumberVariant;
  f.NEV3 = 10;
  f.NEV4 = 0;
  f.NEV9 = settings.WaveForm == kStepWave ? settings.Curvature : 1.0;
  return event;
}

TEventDef WaveFormCycleEvent(const TCycleWaveSettings& settings, double period, double phase) {
  TEventDef event = CycleEventTemplate(settings);
  MakeWaveFormEvent(settings.WaveForm, settings.Metric == kPriceBarMetric ? 1 : 0, settings.Borders,
                    std::fabs(period), phase, settings.Cycles, event);
  return event;
}

TEventDef CycleModelEvent(const TCycleWaveSettings& settings, std::int32_t cycle, double period,
                          double phase) {
  if (!HasNumberVariant(settings.WaveForm)) {
    TEventDef event = WaveFormCycleEvent(settings, period, phase);
    // The group number is zero-based and is also the index of the cycle's period in the list given
    // to SetCycleGroups.
    event.GrInd = cycle;
    return event;
  }
  TEventDef event = CycleEventTemplate(settings);
  event.GrInd = cycle;
  auto& f = *event.Fields<EventKind::CyclesGravitation>();
  // The period keeps its sign here, unlike in the wave-form events, because CycleEventWave returns
  // this field unchanged.
  f.NEV3 = period;
  f.NEV4 = phase;
  return event;
}

void AddWaveletCycleEvents(TEvList& list, double period) {
  // Twelve phases 30 degrees apart go once round the circle, the last at 330.
  for (int k = 0; k < 12; ++k) {
    TEventDef event;
    event.SetKind(EventKind::Wavelet);
    event.Lag = 0;
    event.CM = 0;
    event.COF = 100;
    auto& f = *event.Fields<EventKind::Wavelet>();
    f.INTERACT_1 = period;
    f.INTERACT_2 = k * kWaveletPhaseStep;
    f.INTERACT_3 = kWaveletPhaseStep;
    AddCycleItem(list, event);
  }
}

void AddCycleItem(TEvList& list, const TEventDef& event) {
  list.Add(event, "", 1.0, 1e10, 1e10, kCycleItemKernel);
}

bool CycleEventWave(const TEventDef& event, double& period, double& phase) {
  if (const auto* f = event.Fields<EventKind::CyclesGravitation>()) {
    period = f->NEV3;
    phase = f->NEV4;
    return true;
  }
  if (const auto* f = event.Fields<EventKind::WaveForm>()) {
    // Wave-form events store the unit in W_2 instead of the sign. W_2 = 1 with W_3 = 20 comes back
    // as -20, a cycle of 20 bars.
    period = f->W_2 == 1 ? -std::fabs(f->W_3) : std::fabs(f->W_3);
    phase = f->W_4;
    return true;
  }
  return false;
}

void FitCycleWeights(const TQoraSpectrum& series, TEvList& model, const TCycleFitRange& range,
                     const std::function<void(std::int32_t)>& progress) {
  const std::int32_t count = series.Count();
  for (std::int32_t i = 0; i < model.Count(); ++i) {
    if (progress) progress(i);
    TEvListItem& item = *model.ItemPtr(i);
    double period = 0;
    double phase = 0;
    // Events of other kinds and periods of 0 keep the weight they had; a zero period would
    // otherwise end in a division by zero.
    if (!CycleEventWave(item.event, period, phase) || period == 0) continue;
    double step = 0;
    double phase0 = 0;
    double span = 0;  // the period on the metric axis
    if (period > 0) {
      span = period / kDaysPerCentury;
      // Degrees per series item. Items 0.00001 centuries apart and a period of 36.525 days, or
      // 0.001 centuries, give 3.6.
      step = 360 * range.ItemSpan / span;
      phase0 = FloatMod(360, 360 * range.StartTime / span);
    } else {
      span = std::fabs(period);
      step = 360 / span;
      // Phase zero lies at bar 1. A cycle of 20 bars on a series starting at bar 6 has advanced 5
      // * 360 / 20 = 90 degrees at item 0, and the step is 18.
      phase0 = FloatMod(360, (range.FirstBar - 1) * 360 / span);
    }
    double s = 0;
    double c = 0;
    if (range.MultiFrameMode == 1 && count > 0) {
      // The start is clamped so that the sums keep at least ten items, or the whole series when it
      // is shorter: 1000 items allow a start up to 990, 6 items only 0. The inner max also keeps
      // the upper limit from falling below the lower one, which std::clamp requires.
      const std::int32_t from = std::clamp(
          ValueToPixel(0, count - 1, range.StartX, range.EndX, range.EndX - range.Cycles * span), 0,
          std::max(count - 10, 0));
      series.Get_Sin_Cos1(from, count - 1, step, phase0, s, c);
    } else {
      series.Get_Sin_Cos(s, c, step, phase0);
    }
    // Both events of a pair are measured with the same step and origin, so their weights are the
    // two components of one wave. The comparison is exact: a phase other than 90 takes the sine
    // sum.
    item.WEIGHT = phase != 90 ? s : c;
  }
}

void SetCycleGroups(TEvList& model, const TQoraDoubleList& periods) {
  std::int32_t groups = 0;
  // The highest number decides, not the number of events: a single event with GrInd 2 gives three
  // groups.
  for (const TEvListItem& item : model.ItemList()) groups = std::max(groups, item.event.GrInd + 1);
  model.Brad_CountGroups = groups;
  model.Brad_Headers.clear();
  model.Brad_Weights.clear();
  model.Brad_UseWeights.clear();
  model.Brad_WeightsMin.clear();
  model.Brad_WeightsMax.clear();
  for (std::int32_t k = 1; k <= groups; ++k) {
    // A group without a period in the list is treated as 0 and gets a header in bars.
    const double p = k - 1 < periods.Count() ? periods.Get(k - 1) : 0;
    if (p > 0) {
      model.Brad_Headers += PeriodToStr(0, p) + "@";
    } else {
      char text[48];
      std::snprintf(text, sizeof text, "%7.3f", std::fabs(p));
      model.Brad_Headers += std::string(text) + " bars@";
    }
    // Each string gains one entry per group, so that entry k describes the same group in all five.
    model.Brad_Weights += "1;";
    model.Brad_UseWeights += "1;";
    model.Brad_WeightsMin += "-10;";
    model.Brad_WeightsMax += "+10;";
  }
}

}  // namespace pendrel
