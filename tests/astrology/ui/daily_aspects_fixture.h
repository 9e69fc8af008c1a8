#pragma once
// The main window with the daily aspects window registered, at 40.7 N,
// 74 W in zone 0; the daily aspects windows a test leaves open go with it.
#include <QApplication>
#include <QPointer>
#include <vector>

#include "astrology/ui/tools/daily_aspects_window.h"
#include "foundation/chart/chart_record.h"
#include "main_window_fixture.h"

namespace pendrel::test {

class DailyAspectsTestBase : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    TBirthData& place = ProgramCharts()[2].BirthData;
    place.TimeZone = 0;
    place.Latitude = 40.42;
    place.Longitude = -74.0;
    RegisterDailyAspectsWindow();
  }
  void TearDown() override {
    std::vector<QPointer<TD_History>> windows;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<TD_History*>(top)) windows.emplace_back(w);
    for (const QPointer<TD_History>& w : windows) delete w.data();
    MainWindowTestBase::TearDown();
  }
};

}  // namespace pendrel::test
