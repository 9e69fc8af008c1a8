#pragma once
// The Spectrum Analyzer's test fixture: a daily history with a 50-day cycle
// about 100 on a table of one slot a bar, and windows opened as the
// 'Spectrum' command opens them.
#include <gtest/gtest.h>

#include <QPointer>
#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

constexpr double kDay = 1.0 / 36525;

// The close of day i: a cycle of 50 days about 100.
TPriceIndexRecord CloseIndex() {
  TPriceIndexRecord index;
  index.SetKind(kIndexStandard);
  index.SetStdField(3);
  return index;
}

class SpectrumWindowTest : public test::ProgramStateTest {
 protected:
  // `days` daily bars (or bars `step` days apart) and a table of one slot a
  // bar; the LBC on the last bar.
  void Load(int days, double step = 1) {
    TTime_Set& history = table_.History();
    history.TimeTick = step * kDay;
    Program().ExcludeWeekendsInNN = false;
    for (int i = 0; i < days; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = 1 + i * step * kDay;
      for (int f = 0; f < 4; ++f)
        bar->Fields[static_cast<std::size_t>(f)] =
            100 + 5 * std::sin(2 * std::numbers::pi * i / 50);
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    history.BuildTimeAxis(1 + (days - 1) * step * kDay);
    table_.SetTimeRange(1, 1 + (days - 1) * step * kDay);
    ASSERT_EQ(table_.Reallocate(days), TReallocation::Done);
    profile_.SetLbcPercent(100);
  }

  // A window as the 'Spectrum' command makes it, its target the close.
  RUR_S29N1* Open() {
    auto* w = new RUR_S29N1;
    windows_.emplace_back(w);
    w->Dynamic = &table_;
    w->Profile = &profile_;
    w->DefaultPriceIndex = CloseIndex();
    SpectrumAnalyzer() = w;
    w->show();
    return w;
  }

  void TearDown() override {
    for (QPointer<RUR_S29N1>& w : windows_) delete w.data();
    SpectrumAnalyzer() = nullptr;
  }

  std::string Ini(const char* name) { return ProgramFilePath("Ini") + name; }

  TFindDynamic table_;
  TPredictorProfile profile_{table_};
  std::vector<QPointer<RUR_S29N1>> windows_;
};

}  // namespace
}  // namespace pendrel
