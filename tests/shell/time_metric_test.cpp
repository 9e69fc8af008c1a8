#include "shell/time_metric.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/records/event_records.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/name_tables.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(MetricSettingsTest, TextAndStoredForm) {
  const TMetricSettings m{1, 7, -2, 2, 3};
  EXPECT_EQ(MetricToText(m),
            "1\x04"
            "7\x04"
            "-2\x04"
            "2\x04"
            "3");
  EXPECT_EQ(MetricFromText(MetricToText(m)), m);
  EXPECT_EQ(MetricFromText(""), TMetricSettings{});
  // A field that is no integer keeps 0; the others keep their places.
  EXPECT_EQ(MetricFromText("1\x04x\x04"
                           "5\x04"
                           "1.5"),
            (TMetricSettings{1, 0, 5, 0, 0}));
  std::array<std::uint8_t, kMetricSettingsBytes> bytes{};
  EncodeMetricSettings(m, bytes);
  EXPECT_EQ(bytes.size(), 17u);
  EXPECT_EQ(bytes[0], 1);
  EXPECT_EQ(bytes[13], 3);
  EXPECT_EQ(DecodeMetricSettings(bytes), m);
}

TEST(MetricSettingsTest, Captions) {
  const std::string sun = ObjectNames()[0], moon = ObjectNames()[1];
  struct Case {
    TMetricSettings m;
    std::string text, short_text, unit;
  } cases[] = {
      {{0, 0, 0, 0, 0}, sun + " Time", ObjectGlyphs()[0] + "  TIME ", "\xB0"},
      {{0, 0, 1, 1, 0},
       sun + "-" + moon + " Helio Time",
       ObjectGlyphs()[0] + "-" + ObjectGlyphs()[1] + "  TIME ",
       "\xB0"},
      {{0, 1, 1, 2, 0}, moon + " Phase Time", ObjectGlyphs()[1] + "  TIME ", "\xB0"},
      {{1, 0, 0, 0, 0}, "Abs. Commulative True Range", "ABS. COMMUL. TR", "%"},
      {{1, 0, 0, 0, 1}, "Commulative Valatility", "COMMUL. VX", "%"},
      {{1, 0, 0, 0, 2}, "Commulative ADX", "COMMUL. ADX", "%"},
      {{1, 0, 0, 0, 3}, "Commulative Norm Volume", "COMMUL. NORM VOLUME", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(TMetric::Describe(c.m), c.text);
    EXPECT_EQ(TMetric::ShortDescribe(c.m), c.short_text);
    TMetric metric;
    metric.Settings = c.m;
    EXPECT_EQ(metric.UnitText(), c.unit);
  }
}

TEST(MetricSettingsTest, EventDefinitionOfTheClock) {
  TMetric metric;
  metric.Settings = {0, 2, 5, 1, 0};
  TEventDef def;
  metric.MakeEventDef(1, 0, 90, def);
  ASSERT_EQ(def.T, 33);
  const auto* f = def.Fields<33>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->METR1, 1);
  EXPECT_EQ(f->METR11, 0);
  EXPECT_EQ(f->METR2, 2);
  EXPECT_EQ(f->METR3, 5);
  EXPECT_DOUBLE_EQ(f->METR4, 4.0);
}

// Price bars on days 0..9, a per-bar table over days -2..12 (bar i on day
// i - 3), so that two table bars come before the prices and three after.
class MetricSeriesTest : public test::ProgramStateTest {
 protected:
  static constexpr double kDay = 1.0 / 36525;
  static double Day(double d) { return 1.0 + d * kDay; }
  template <typename Fill>
  void Load(Fill fill) {
    TTime_Set& history = table_.History();
    history.TimeTick = kDay;
    Program().ExcludeWeekendsInNN = false;
    for (int d = 0; d < 10; ++d) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Day(d);
      bar->Fields = {};
      bar->Fields[kVolume] = kMissing;
      fill(d + 1, *bar);
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    table_.SetTimeRange(Day(-2), Day(12));
    ASSERT_EQ(table_.Reallocate(15), TReallocation::Done);
  }
  TFindDynamic table_;
};

TEST_F(MetricSeriesTest, CumulativeMeasureRunsOnPastTheLastBar) {
  // Volatility j at price bar j, none at bar 5: increments sum to 50 over 9
  // bars.
  Load([](int j, TSingle_Time_Set& bar) {
    bar.Stats[1] = j == 5 ? kMissingSingle : static_cast<float>(j);
  });
  TMetric metric;
  metric.BuildSeries({1, 0, 0, 0, 1}, table_);
  ASSERT_EQ(metric.Values.Count(), 16);
  const double mean = 50.0 / 9;
  struct Case {
    std::int32_t table_bar;
    double value;
  } cases[] = {
      {0, kMissing}, {1, kMissing}, {2, kMissing}, {3, 1},          {6, 10},
      {7, 10},       {8, 16},       {12, 50},      {13, 50 + mean}, {15, 50 + 3 * mean},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table_bar);
    EXPECT_NEAR(metric.Values.Get(c.table_bar), c.value, 1e-9);
  }
  EXPECT_EQ(metric.Period, 365.0);
  EXPECT_NEAR(metric.Step, mean, 1e-12);
}

TEST_F(MetricSeriesTest, MeasuresOfEachKind) {
  // High 101, low 99, close 100: a true range of 2 per cent; ADX 3; volume
  // 500 everywhere, as its own average.
  Load([](int, TSingle_Time_Set& bar) {
    bar.Fields[kHigh] = 101;
    bar.Fields[kLow] = 99;
    bar.Fields[kClose] = 100;
    bar.Fields[kOpen] = 100;
    bar.Stats[3] = 3;
    bar.Fields[kVolume] = 500;
  });
  struct Case {
    const char* label;
    std::int32_t measure;
    double at_last_bar, step;
  } cases[] = {
      {"true range", 0, 20, 2},
      {"ADX", 2, 30, 3},
      {"normalised volume", 3, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TMetric metric;
    metric.BuildSeries({1, 0, 0, 0, c.measure}, table_);
    EXPECT_NEAR(metric.Values.Get(12), c.at_last_bar, 1e-9);
    EXPECT_NEAR(metric.Step, c.step, 1e-9);
  }
}

TEST_F(MetricSeriesTest, PlanetaryTimeWithoutScaleHasNoPeriod) {
  // The program folder holds no planetary time cache: no bar has a value.
  Load([](int, TSingle_Time_Set&) {});
  TMetric metric;
  metric.BuildSeries({0, 0, 1, 0, 0}, table_);
  ASSERT_EQ(metric.Values.Count(), 16);
  EXPECT_TRUE(IsMissing(metric.Values.Get(1)));
  EXPECT_TRUE(IsMissing(metric.Period));
  EXPECT_TRUE(IsMissing(metric.Step));
}

TEST(MetricAmplitudeTest, SineOfThePeriod) {
  // The clock reads the bar number; four whole cycles of 20 bars.
  TMetric metric;
  metric.Values.Add(kMissing);
  TQoraDoubleList series;
  series.Add(kMissing);
  for (int i = 1; i <= 80; ++i) {
    metric.Values.Add(i);
    series.Add(std::sin(2 * M_PI * i / 20));
  }
  EXPECT_NEAR(metric.SpectralAmplitude(series, 1, 80, 20), 40, 1e-9);
  EXPECT_NEAR(metric.SpectralAmplitude(series, -5, 1000, 20), 40, 1e-9);
  // Another period sums to almost nothing over whole cycles of both.
  EXPECT_NEAR(metric.SpectralAmplitude(series, 1, 80, 40), 0, 1e-9);
  EXPECT_EQ(metric.SpectralAmplitude(series, 50, 10, 20), 0);
  EXPECT_EQ(metric.SpectralAmplitude(series, 1, 80, 0), 0);
  // Bars without a value on the clock or in the series are left out.
  series.Put(5, kMissing);
  metric.Values.Put(15, kMissing);
  EXPECT_NEAR(metric.SpectralAmplitude(series, 1, 80, 20), 38, 1e-9);
}

}  // namespace
}  // namespace pendrel
