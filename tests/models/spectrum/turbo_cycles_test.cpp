// The Turbo Cycles model without its window: the cycle lines and grid
// rows, the Add Cycle units, the cycle selection with manual cycles, the
// fit and its inversion, and a synthetic series whose two cycles the model
// must find and continue.
#include "models/spectrum/turbo_cycles/turbo_cycles_model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "foundation/lists/xy_series_list.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "turbo_fixture.h"

namespace pendrel {
namespace {

TEST(TurboCycleLinesTest, GridRowsShowStatePeriodAndFitness) {
  struct Case {
    const char* line;
    double days_per_bar;
    const char *status, *period, *fitness, *days;
  };
  const Case cases[] = {
      {"1\t40\t62.50", 1, "use", "40 bars", "62.50%", "~"},
      {"0\t95.5\t 7.25", 0, "no", "95.5 bars", " 7.25%", ""},
      {"1\t14D\t100", 1, "use", "14 days", "Manual.", ""},
      {"x\t30\t10.00", 2, "no", "30 bars", "10.00%", "~"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const TCycleGridRow row = CycleGridRow(c.line, c.days_per_bar);
    EXPECT_EQ(row.Status, c.status);
    EXPECT_EQ(row.Period, c.period);
    EXPECT_EQ(row.Fitness, c.fitness);
    // The days are the period times the days per bar behind a "~".
    EXPECT_EQ(row.Days.substr(0, 1), c.days);
    EXPECT_EQ(row.Used, std::string(c.status) == "use");
  }
  EXPECT_EQ(CycleGridRow("1\t30\t10.00", 2).Days, "~" + PeriodToStr(0, 60));
}

TEST(TurboCycleLinesTest, AddCycleUnitsMakeManualLinesAndPresets) {
  struct Case {
    const char* name;
    double value;
    TCycleUnit unit;
    const char* line;
  };
  const Case cases[] = {
      {"2 weeks", 2, TCycleUnit::kWeeks, "1\t14.0D\t100"},
      {"30 bars", 30, TCycleUnit::kBars, "1\t30.0\t100"},
      {"1 year", 1, TCycleUnit::kYears, "1\t365.2422D\t100"},
      {"36 hours", 36, TCycleUnit::kHours, "1\t1.5D\t100"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ManualCycleLine(SignedCyclePeriod(c.value, c.unit)), c.line);
  }
  EXPECT_DOUBLE_EQ(SignedCyclePeriod(6, TCycleUnit::kMonths), kTropicalYearDays / 2);
  EXPECT_DOUBLE_EQ(SignedCyclePeriod(720, TCycleUnit::kMinutes), 0.5);

  struct Preset {
    double period;
    double value;
    TCycleUnit unit;
  };
  const Preset presets[] = {{100, 100, TCycleUnit::kDays},
                            {-25, 25, TCycleUnit::kBars},
                            {0.5, 12, TCycleUnit::kHours},
                            {1.0 / 24, 1, TCycleUnit::kHours},
                            {0.01, 14.4, TCycleUnit::kMinutes}};
  for (const Preset& p : presets) {
    SCOPED_TRACE(p.period);
    const TCyclePreset preset = CyclePresetOf(p.period);
    EXPECT_NEAR(preset.Value, p.value, 1e-12);
    EXPECT_EQ(preset.Unit, p.unit);
    // The preset turned back gives the period it came from.
    EXPECT_NEAR(SignedCyclePeriod(preset.Value, preset.Unit), p.period, 1e-12);
  }
}

TEST(TurboCycleLinesTest, ManualListJoinsWithTildesAndSplitsBack) {
  const std::vector<std::string> lines = {"1\t14D\t100", "0\t30\t100"};
  EXPECT_EQ(JoinManualCycles(lines), "1\t14D\t100~0\t30\t100~");
  EXPECT_EQ(SplitManualCycles(JoinManualCycles(lines)), lines);
  EXPECT_EQ(JoinManualCycles({}), "");
  EXPECT_TRUE(SplitManualCycles("").empty());
  EXPECT_TRUE(SplitManualCycles("~~").empty());
  std::string line = "1\t30\t5";
  ToggleCycleState(line);
  EXPECT_EQ(line, "0\t30\t5");
  line[0] = '7';
  ToggleCycleState(line);
  EXPECT_EQ(line, "0\t30\t5");
  ToggleCycleState(line);
  EXPECT_EQ(line, "1\t30\t5");
}

TEST(TurboCycleLinesTest, TheCaptionNamesUsedCyclesBeyondTheFit) {
  std::vector<std::string> lines;
  for (int i = 0; i < 55; ++i) lines.push_back("1\t" + std::to_string(20 + i) + "\t10.00");
  lines.push_back("0\t99\t10.00");   // listed, not used
  lines.push_back("1\tabc\t10.00");  // used, but no period
  EXPECT_EQ(CyclesBeyondFit(lines), 4);
  EXPECT_EQ(CycleGridCaption(lines),
            "Dominant Cycles (total=57 cycles; 4 used beyond the first 51 are not fitted)");
  lines.resize(3);
  EXPECT_EQ(CycleGridCaption(lines), "Dominant Cycles (total=3 cycles)");
}

class TurboCyclesModelTest : public TurboHistoryTest {};

TEST_F(TurboCyclesModelTest, TargetCurveLiesOnTheTimeAxis) {
  Load(300, 20);
  TTurboCyclesModel model(history_);
  model.BuildTargets(CloseIndex(), CloseIndex());
  const TQoraDoubleList& curve = model.TargetCurve;
  ASSERT_EQ(curve.Count(), history_.TimeAxis.Count() + 2);
  EXPECT_TRUE(IsMissing(curve.Get(0)));
  EXPECT_EQ(curve.Get(1), history_.Bar(1)->Fields[kClose]);
  EXPECT_EQ(curve.Get(300), history_.Bar(300)->Fields[kClose]);
  for (std::int32_t i = 301; i < curve.Count(); ++i) EXPECT_TRUE(IsMissing(curve.Get(i)));
  ASSERT_NE(model.Engine, nullptr);
  EXPECT_EQ(model.Engine->BarCount, 300);
}

TEST_F(TurboCyclesModelTest, SelectionFindsBothCyclesAndTheProjectionContinuesThem) {
  Load(900, 100);
  TTurboCyclesModel model(history_);
  model.BuildTargets(CloseIndex(), CloseIndex());
  TTurboCyclesInputs in;
  in.FirstN = 2;
  const std::int32_t lbc = 700;
  model.ComputeSpectrum(lbc, in);
  model.SelectCycles(in, {});
  TQoraDoubleList periods;
  TTurboSpectrum::ParseCycleLines(model.Cycles, periods);
  ASSERT_EQ(periods.Count(), 2);
  std::vector<double> found = {-periods.Get(0), -periods.Get(1)};
  std::sort(found.begin(), found.end());
  EXPECT_NEAR(found[0], 40, 40 * 0.03);
  EXPECT_NEAR(found[1], 95, 95 * 0.03);

  // Pure sines have no overtones. The fit weighs each cycle by the bars of
  // its window (a longer period counts more), so the sum is compared by
  // its correlation alone.
  in.Overtones = 1;
  in.ForecastMemory = 6;
  model.Fit(lbc, in);
  ASSERT_EQ(model.Projection.Count(), history_.TimeAxis.Count() + 2);
  std::vector<double> clean;
  std::vector<double> projected;
  for (std::int32_t j = lbc + 1; j <= lbc + 100; ++j) {
    clean.push_back(Clean(j));
    projected.push_back(model.Projection.Get(j));
  }
  EXPECT_GT(ColumnCorrelation(0, clean, projected), 0.9);
  // "Inverse Diagram" negates every value, the empty first one excepted.
  const std::vector<double> plain(model.Projection.Items().begin(), model.Projection.Items().end());
  in.Inverse = true;
  model.Fit(lbc, in);
  EXPECT_TRUE(IsMissing(model.Projection.Get(0)));
  ASSERT_EQ(static_cast<std::size_t>(model.Projection.Count()), plain.size());
  for (std::size_t i = 1; i < plain.size(); i += 97)
    EXPECT_EQ(model.Projection.Get(static_cast<std::int32_t>(i)), -plain[i]);
}

TEST_F(TurboCyclesModelTest, ManualCyclesFirstNAndTheFallback) {
  Load(900, 100);
  TTurboCyclesModel model(history_);
  model.BuildTargets(CloseIndex(), CloseIndex());
  TTurboCyclesInputs in;
  model.ComputeSpectrum(700, in);
  ASSERT_GT(model.Engine->Peaks.Count(), 2);
  const std::vector<std::string> manual = {"1\t14D\t100", "0\t33\t100", "1\t50\t100"};

  // "First" N = 0: only the enabled manual cycles, and no fallback.
  in.FirstN = 0;
  model.SelectCycles(in, manual);
  EXPECT_EQ(model.Cycles, (std::vector<std::string>{"1\t14D\t100", "1\t50\t100"}));
  model.SelectCycles(in, {});
  EXPECT_TRUE(model.Cycles.empty());

  // A peak ranked beyond N but above "Critical F" is listed as not used.
  in.FirstN = 1;
  in.CriticalFitness = 0;
  model.SelectCycles(in, manual);
  ASSERT_GE(model.Cycles.size(), 4u);
  EXPECT_EQ(model.Cycles[0], manual[0]);
  EXPECT_EQ(model.Cycles[1], manual[2]);
  EXPECT_EQ(model.Cycles[2][0], '1');
  EXPECT_EQ(model.Cycles[3][0], '0');

  // No peak reaches the critical fitness: the best one is used anyway,
  // unless a manual cycle is in use.
  in.CriticalFitness = 90;
  model.SelectCycles(in, {"0\t33\t100"});
  ASSERT_EQ(model.Cycles.size(), 1u);
  EXPECT_EQ(model.Cycles[0][0], '1');
  model.SelectCycles(in, manual);
  EXPECT_EQ(model.Cycles, (std::vector<std::string>{"1\t14D\t100", "1\t50\t100"}));
}

TEST_F(TurboCyclesModelTest, AnUnsetLbcGivesNoAmplitudeAndNoPeak) {
  Load(400, 20);
  TTurboCyclesModel model(history_);
  model.BuildTargets(CloseIndex(), CloseIndex());
  TTurboCyclesInputs in;
  model.ComputeSpectrum(-1, in);
  ASSERT_GT(model.Engine->Spectrum.Count(), 0);
  for (std::int32_t i = 0; i < model.Engine->Spectrum.Count(); ++i) {
    EXPECT_EQ(model.Engine->Spectrum.Get(i).Y, 0);
    EXPECT_TRUE(std::isfinite(model.Engine->Spectrum.Get(i).X));
  }
  EXPECT_EQ(model.Engine->Peaks.Count(), 0);
  model.SelectCycles(in, {});
  EXPECT_TRUE(model.Cycles.empty());
}

}  // namespace
}  // namespace pendrel
