#pragma once
// A daily history whose close is two cycles (40 and 95 bars) plus noise
// from a fixed seed, about 0 as an oscillator target is, for the Turbo
// Cycles model and its back testing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <random>

#include "foundation/program/price_index_record.h"
#include "foundation/time/calendar.h"
#include "models/spectrum/turbo_cycles/turbo_cycles_model.h"
#include "models/spectrum/turbo_spectrum.h"
#include "price/history/price_history.h"

namespace pendrel {

inline TPriceIndexRecord CloseIndex() {
  TPriceIndexRecord index;
  index.SetKind(kIndexStandard);
  index.SetStdField(3);
  return index;
}

class TurboHistoryTest : public ::testing::Test {
 protected:
  void TearDown() override {
    TurboSettings() = saved_settings_;
    CurrentTurboModel() = saved_model_;
  }
  // The noiseless close of bar j.
  static double Clean(int j) {
    return 3 * std::sin(2 * std::numbers::pi * j / 40) +
           2 * std::sin(2 * std::numbers::pi * j / 95 + 1);
  }
  // `bars` daily bars from 2 January 2017, the time axis 30 days beyond.
  void Load(int bars, unsigned seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> noise(0, 0.5);
    const double first = DateToCenturies(2017, 1, 2, 0);
    for (int j = 1; j <= bars; ++j) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + (j - 1) * kDaysToCenturies;
      const double close = Clean(j) + noise(random);
      bar->Fields[kOpen] = close;
      bar->Fields[kHigh] = close + 0.5;
      bar->Fields[kLow] = close - 0.5;
      bar->Fields[kClose] = close;
      ASSERT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.ComputeTimeRange();
    history_.BuildTimeAxis(history_.LastBarTime + 30 * kDaysToCenturies);
  }

  TTime_Set history_{100000, kDaysToCenturies};
  TTurboSettings saved_settings_ = TurboSettings();
  TTurboModelParams saved_model_ = CurrentTurboModel();
};

}  // namespace pendrel
