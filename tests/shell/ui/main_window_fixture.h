#pragma once
// The main window in a fresh program folder, with the test dialogs, a
// small daily history for its chart and a model window that records where
// it was asked to draw.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/planetary_time.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/per_bar_table.h"
#include "price/ui/price_chart.h"
#include "program_state.h"
#include "shell/startup_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/model_window.h"

namespace pendrel::test {

// A model window that draws nothing and keeps the rectangles it was given.
class TRecordingModel : public TPredictorForm {
 public:
  TRecordingModel() { setWindowTitle("Recording Model"); }
  void DrawProjection(platform::TCanvas&, const TRect& panel, const TRect& scale, bool,
                      bool) override {
    if (Throws) throw std::runtime_error("a model that fails to draw");
    Panels.push_back(panel);
    Scales.push_back(scale);
  }
  bool SeparatePanel() const override { return Separate; }
  int PanelHeightPercent() const override { return Percent; }

  bool Separate = false;
  int Percent = 100;
  bool Throws = false;
  std::vector<TRect> Panels, Scales;
};

// Keeps the numbers broadcast to every window with their first argument.
class TNoticeRecorder : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t arg1, std::intptr_t) override {
    Heard.emplace_back(message, arg1);
    return false;
  }
  std::vector<std::pair<int, std::intptr_t>> Heard;
};

inline void FreeReleased() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class MainWindowTestBase : public ProgramStateTest {
 protected:
  void SetUp() override {
    RegisterComputationHooks();
    ProgramPerBarTable() = nullptr;
    // A fixed clock: the countdown of the last bar draws the same each time.
    ChartClock() = [] { return DateToCenturies(2020, 1, 1, 0); };
  }
  void TearDown() override {
    for (QPointer<TPredictorForm>& w : models_) delete w.data();
    FreeReleased();
    MouseOwnerWindow() = nullptr;
  }
  // The window through its first show.
  // These windows run without a planetary time cache and never build one:
  // the cache-building dialog the window registers for a missing cache is
  // taken away again (the metrics dialog's own test keeps it).
  TForm1& Shown() {
    Unshown();
    window_->show();
    return *window_;
  }
  TForm1& Unshown() {
    window_ = std::make_unique<TForm1>();
    PlanetaryTimeHooks().BuildMissingCache = nullptr;
    return *window_;
  }
  template <class T = TRecordingModel>
  T* OpenModel() {
    auto* w = CreateModelWindow<T>(window_->ModelWindowLinks());
    models_.emplace_back(w);
    return w;
  }
  bool Exists(const std::string& name) const {
    return !platform::FindFileIgnoringCase(dir_.file(name)).empty();
  }
  // n daily bars from 2 January 2017 on, alternately rising and falling
  // around 100 + 10 sin(i / radian_bars), each with a volume and an RSI
  // value; the view over them.
  void LoadHistory(int n = 60, double radian_bars = 5.0) {
    TTime_Set& h = window_->BarTable().History();
    h.TimeTick = DayInCenturies;
    const double first = DateToCenturies(2017, 1, 2, 0);
    for (int i = 0; i < n; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      const double base = 100 + 10 * std::sin(i / radian_bars);
      const bool up = i % 2 == 0;
      bar->Fields[kOpen] = up ? base - 1 : base + 1;
      bar->Fields[kClose] = up ? base + 1 : base - 1;
      bar->Fields[kHigh] = base + 2;
      bar->Fields[kLow] = base - 2;
      bar->Fields[kVolume] = 1000 + 10 * i;
      bar->Fields[6] = 50 + 45 * std::sin(i / 3.0);
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
    h.ComputeTimeRange();
    h.BuildTimeAxis(h.LastBarTime);
    ComputeFieldRanges(h);
    h.Loaded = true;
    h.ShownSlots.reset();
    h.ShownSlots.set(kClose);
    TForm1& w = *window_;
    w.ViewFirstMoment = h.FirstBarTime;
    w.ViewLastMoment = h.LastBarTime;
    w.ViewFirstIndex = 1;
    w.ViewLastIndex = h.TimeAxis.Count() - 1;
    w.ViewFirstSlot = 1;
    w.ViewLastSlot = w.BarCount;
  }

  // The shown window with n loaded bars, the table sized to them and the
  // whole of it in view, the controls as the state timer leaves them.
  TForm1& ShownWithTable(int n = 60, double radian_bars = 5.0) {
    TForm1& w = Shown();
    LoadHistory(n, radian_bars);
    TTime_Set& h = w.BarTable().History();
    w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
    EXPECT_EQ(w.BarTable().Reallocate(n), TReallocation::Done);
    w.BarCount = n;
    ViewWholeTable(w);
    w.IntervalStack.Clear();
    w.Timer1Timer();
    return w;
  }

  platform::TestDialogs dialogs_;
  std::unique_ptr<TForm1> window_;
  std::vector<QPointer<TPredictorForm>> models_;
};

}  // namespace pendrel::test
