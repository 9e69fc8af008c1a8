// The events of the cycle model, the weights of its fit against numpy on
// the same items, and the Bradley groups of one cycle with its overtones.
#include "models/spectrum/cycle_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "spectrum_oracle.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;

TEST(CycleModel, EventsOfEachWaveForm) {
  TCycleWaveSettings s;
  s.Curvature = 3;
  // 'Sine' and 'Step': number waves of the period and phase, in red, their
  // group the cycle number.
  for (int form : {kSineWave, kStepWave}) {
    SCOPED_TRACE(form);
    s.WaveForm = form;
    const TEventDef e = CycleModelEvent(s, 4, -20, 90);
    const auto* f = e.Fields<30>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->NEV1, form == kSineWave ? 4 : 25);
    EXPECT_EQ(f->NEV3, -20);
    EXPECT_EQ(f->NEV4, 90);
    EXPECT_EQ(f->NEV9, form == kSineWave ? 1.0 : 3.0);
    EXPECT_EQ(e.GrInd, 4);
    EXPECT_EQ(e.C, 255);
    EXPECT_EQ(e.COF, 100);
    EXPECT_TRUE(e.UVL1);
  }
  // 'Triangle' and 'Saw' have no number-wave variant: wave-form events of
  // the period in bars from the empty definition.
  for (int form : {kTriangleWave, kSawWave}) {
    SCOPED_TRACE(form);
    s.WaveForm = form;
    s.Metric = kPriceBarMetric;
    s.Borders = 2;
    const TEventDef e = CycleModelEvent(s, 1, -20, 0);
    const auto* f = e.Fields<44>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->W_1, form);
    EXPECT_EQ(f->W_2, 1);
    EXPECT_EQ(f->W_3, 20);
    EXPECT_EQ(f->W_6, 2);
    EXPECT_EQ(e.GrInd, 1);
    EXPECT_EQ(e.COF, TEventDef{}.COF);
    double period = 0;
    double phase = -1;
    ASSERT_TRUE(CycleEventWave(e, period, phase));
    EXPECT_EQ(period, -20);
    EXPECT_EQ(phase, 0);
  }
  TEvList wavelets;
  AddWaveletCycleEvents(wavelets, 33);
  ASSERT_EQ(wavelets.Count(), 12);
  for (int k = 0; k < 12; ++k) {
    const TEvListItem item = wavelets.GetItem(k);
    const auto* f = item.event.Fields<40>();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->INTERACT_1, 33);
    EXPECT_EQ(f->INTERACT_2, 30 * k);
    EXPECT_EQ(f->INTERACT_3, 30);
    EXPECT_EQ(item.OrbKernelParam, kCycleItemKernel);
    EXPECT_EQ(item.Orb_Prop, 1e10);
  }
}

TEST(CycleModel, OneGroupPerCycleWithItsOvertones) {
  TCycleWaveSettings s;
  TEvList model;
  TQoraDoubleList periods;
  // One 30-day cycle with overtones of 15 and 10 days: six events.
  periods.Add(30);
  for (double p : {30.0, 15.0, 10.0})
    for (double phase : {0.0, 90.0}) AddCycleItem(model, CycleModelEvent(s, 0, p, phase));
  SetCycleGroups(model, periods);
  EXPECT_EQ(model.Count(), 6);
  EXPECT_EQ(model.Brad_CountGroups, 1);
  EXPECT_EQ(model.Brad_Headers, PeriodToStr(0, 30) + "@");
  EXPECT_EQ(model.Brad_Weights, "1;");
  EXPECT_EQ(model.Brad_UseWeights, "1;");
  EXPECT_EQ(model.Brad_WeightsMin, "-10;");
  EXPECT_EQ(model.Brad_WeightsMax, "+10;");

  // A 7-bar cycle beside it.
  periods.Add(-7);
  for (double phase : {0.0, 90.0}) AddCycleItem(model, CycleModelEvent(s, 1, -7, phase));
  SetCycleGroups(model, periods);
  EXPECT_EQ(model.Brad_CountGroups, 2);
  EXPECT_EQ(model.Brad_Headers, PeriodToStr(0, 30) + "@  7.000 bars@");

  TEvList empty;
  TQoraDoubleList none;
  SetCycleGroups(empty, none);
  EXPECT_EQ(empty.Brad_CountGroups, 0);
  EXPECT_EQ(empty.Brad_Headers, "");
  EXPECT_EQ(empty.Brad_Weights, "");
}

// Two cosines with known phases and a few empty items.
std::vector<double> TwoCosines(int n) {
  std::vector<double> x(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] = 3 * std::cos(2 * std::numbers::pi * i / 41.0 + 0.7) +
                                     1.5 * std::cos(2 * std::numbers::pi * i / 13.0 - 1.2);
    if (i % 97 == 5) x[static_cast<std::size_t>(i)] = 1e10;
  }
  return x;
}

TEST(CycleModel, FitWeightsAreTheSumsOfNumpy) {
  const std::vector<double> x = TwoCosines(1500);
  TQoraSpectrum series;
  for (double v : x) series.Add(v);
  TCycleWaveSettings s;
  TEvList model;
  // Days (one item a day, the series starting 1234.5 days after moment 0)
  // and bars (the series starting at bar 11).
  struct Cycle {
    double period;
    std::int32_t metric;
  };
  const std::vector<Cycle> cycles = {{41, kCalendarMetric},
                                     {13, kCalendarMetric},
                                     {-41, kPriceBarMetric},
                                     {-17.5, kPriceBarMetric}};
  for (const Cycle& c : cycles)
    for (double phase : {0.0, 90.0}) AddCycleItem(model, CycleModelEvent(s, 0, c.period, phase));
  TCycleFitRange range;
  range.MultiFrameMode = 0;
  range.ItemSpan = kDay;
  range.StartTime = 1234.5 * kDay;
  range.FirstBar = 11;
  FitCycleWeights(series, model, range);

  std::vector<std::string> requests;
  for (const Cycle& c : cycles) {
    double step = 0;
    double phase0 = 0;
    if (c.period > 0) {
      step = 360.0 / c.period;
      phase0 = FloatMod(360, 360 * 1234.5 / c.period);
    } else {
      step = 360 / -c.period;
      phase0 = FloatMod(360, 10 * 360 / -c.period);
    }
    char request[96];
    std::snprintf(request, sizeof request, "sincos %.17g %.17g", step, phase0);
    requests.emplace_back(request);
  }
  const auto answers = Oracle(x, requests);
  for (std::size_t k = 0; k < cycles.size(); ++k) {
    SCOPED_TRACE(cycles[k].period);
    ASSERT_EQ(answers[k].size(), 3u);
    // Within 1e-10 of the sum of |x|: a sine sum of a cosine is near 0.
    const double tolerance = 1e-10 * answers[k][2];
    EXPECT_NEAR(model.GetItem(static_cast<int>(2 * k)).WEIGHT, answers[k][0], tolerance);
    EXPECT_NEAR(model.GetItem(static_cast<int>(2 * k + 1)).WEIGHT, answers[k][1], tolerance);
  }
  // The 41-day cosine stands out against the sums of a period it lacks.
  EXPECT_GT(std::hypot(model.GetItem(0).WEIGHT, model.GetItem(1).WEIGHT),
            10 * std::hypot(model.GetItem(6).WEIGHT, model.GetItem(7).WEIGHT));
}

TEST(CycleModel, TheLastCyclesOfEachPeriodInMode1) {
  const std::vector<double> x = TwoCosines(1000);
  TQoraSpectrum series;
  for (double v : x) series.Add(v);
  TEvList model;
  AddCycleItem(model, CycleModelEvent({}, 0, -41, 0));
  AddCycleItem(model, CycleModelEvent({}, 0, -41, 90));
  TCycleFitRange range;
  range.MultiFrameMode = 1;
  range.FirstBar = 1;
  range.StartX = 1;
  range.EndX = 1000;
  range.Cycles = 5;
  FitCycleWeights(series, model, range);
  // Five periods of 41 bars before bar 1000: items from 794 on.
  const std::int32_t from = ValueToPixel(0, 999, 1, 1000, 1000 - 5 * 41.0);
  double s = 0;
  double c = 0;
  series.Get_Sin_Cos1(from, 999, 360 / 41.0, 0, s, c);
  EXPECT_DOUBLE_EQ(model.GetItem(0).WEIGHT, s);
  EXPECT_DOUBLE_EQ(model.GetItem(1).WEIGHT, c);
  double all_s = 0;
  double all_c = 0;
  series.Get_Sin_Cos(all_s, all_c, 360 / 41.0, 0);
  EXPECT_NE(model.GetItem(0).WEIGHT, all_s);
}

}  // namespace
}  // namespace pendrel
