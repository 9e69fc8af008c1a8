#pragma once
// A program-wide per-bar table over a daily history with a wavy close, its
// LBC profile, and the outputs and criteria a workspace is given: up/down
// moves and yes/no position events of the Sun.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/definitions/event_templates.h"
#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "models/neural/engine/output_definition.h"
#include "models/neural/workspace/nn_workspace.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/lbc_profile.h"

namespace pendrel::test {

class WorkspaceFixture : public ProgramStateTest {
 protected:
  // Daily bars from Monday 4 January 2010 on (every day, weekends too); the
  // table's range reaches `future_days` past the last bar.
  void Load(int bars, int future_days = 0) {
    TTime_Set& h = table.History();
    h.TimeTick = DayInCenturies;
    for (int i = 0; i < bars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = Moment(i);
      const double c = 100 + 10 * std::sin(i / 7.0) + 0.05 * i;
      bar->Fields[kOpen] = c - 0.5;
      bar->Fields[kClose] = c;
      bar->Fields[kHigh] = c + 1;
      bar->Fields[kLow] = c - 1;
      if (h.BarCount() > 0) {
        bar->Prev = h.Bar(h.BarCount());
        bar->Prev->Next = bar.get();
      }
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
    h.ComputeTimeRange();
    h.BuildTimeAxis(h.LastBarTime);
    table.SetTimeRange(h.FirstBarTime, h.LastBarTime + future_days * DayInCenturies);
    ASSERT_EQ(table.Reallocate(bars + future_days), TReallocation::Done);
  }

  static double Moment(int i) { return DateToCenturies(2010, 1, 4, 16) + i * DayInCenturies; }

  static TOutputDefinition UpDown(double percent, bool down = false) {
    TOutputDefinition def;
    def.OutKind = kOutputPriceChange;
    def.CriticalChange = percent / 100;
    def.Direction = down ? 1 : 0;
    def.Kind = down ? 0 : 1;
    def.FullName = (down ? "Price goes down " : "Price goes up ") + std::to_string(percent);
    def.ShortName = (down ? "Down " : "Up ") + std::to_string(percent);
    return def;
  }

  // n yes/no events: the Sun at 0, 360 / n, ... degrees of longitude.
  static TEvList YesNoCriteria(int n) {
    TEvList list;
    for (int k = 0; k < n; ++k) {
      TEventDef e;
      MakePositionEvent(0, 0, 0, 360.0 * k / n, 0, 0, e);
      list.Add(e, "Sun " + std::to_string(k), 1, 1e10, 1e10, 1);
    }
    return list;
  }

  // Input k of the workspace is 1 at every bar whose index is a multiple
  // of k + 2, else 0, set rather than computed; the inputs count as
  // calculated.
  static void PresetInputs(TNNWorkspace& ws) {
    const std::int32_t n = ws.TimeAxis.Count();
    for (std::int32_t k = 0; k < ws.Inputs->Count(); ++k) {
      TSimpleInputSSearch& input = ws.Inputs->Item(k);
      input.SetBarCount(n);
      for (std::int32_t bar = 0; bar < n; ++bar) input.SetRawValue(bar, bar % (k + 2) == 0 ? 1 : 0);
    }
    ws.Calculated = 1;
  }

  // A model file of "Lib" holding the list.
  static std::string SaveModel(const std::string& name, TEvList list) {
    std::filesystem::create_directories(ProgramFilePath("Lib"));
    const std::string path = ProgramFilePath("Lib") + name;
    EXPECT_TRUE(list.SaveToFile(path, ""));
    return path;
  }

  TFindDynamic table;
  TPredictorProfile profile{table};
};

}  // namespace pendrel::test
