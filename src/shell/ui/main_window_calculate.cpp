// "Calculate": the per-bar table's astro data for the loaded history.
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/chart/chart_record.h"
#include "foundation/program/added_object_store.h"
#include "foundation/program/notifications.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/table_progress.h"

void TForm1::PlaceHistoryAtExchange() {
  pendrel::TTime_Set& history = bar_table_->History();
  const pendrel::TBirthData& place = pendrel::ProgramCharts()[2].BirthData;
  history.DLatitude = place.Latitude;
  history.DLongitude = place.Longitude;
  history.StandardOffset = pendrel::ChartTimeZone(place);
}

void TForm1::AskForAddedObjects() {
  const pendrel::TMainWindowHooks& hooks = pendrel::MainWindowHooks();
  if (pendrel::NewObjectCount() <= 0) return;
  if (hooks.UserObjectSwitches && hooks.UserObjectSwitches().Asteroids) return;
  if (pendrel::platform::MessageBox("Will you use customized objects in your models?", "",
                                    pendrel::platform::MsgButtons::YesNo,
                                    pendrel::platform::MsgIcon::Question) ==
          pendrel::platform::mrYes &&
      hooks.TickUserAsteroids)
    hooks.TickUserAsteroids();
}

void TForm1::BitBtn1Click() {
  pendrel::TFindDynamic& table = *bar_table_;
  pendrel::TTime_Set& history = table.History();
  const pendrel::TMainWindowHooks& hooks = pendrel::MainWindowHooks();
  ShowCalculateReason("");
  // 1, 2. The old results and solutions go.
  if (hooks.ClearZezudUvovuvInformation) hooks.ClearZezudUvovuvInformation();
  CloseAllSolutions();
  // 3. The history stands where chart 2 puts the exchange.
  PlaceHistoryAtExchange();
  RecomputeDefaultChart();
  table.SeriesAdded = false;
  // 4. The fill, which the progress window's abort may stop part-way: the
  // table then stays unfilled and "Calculate" stays offered.
  FillInProgress = 1;
  AskForAddedObjects();
  const pendrel::TUserObjectSwitches switches =
      hooks.UserObjectSwitches ? hooks.UserObjectSwitches() : pendrel::TUserObjectSwitches{};
  table.SetActiveObjects(switches.Asteroids, switches.EclipsePoints);
  pendrel::TProgramTableProgress progress;
  table.FillBars(switches.PlanetaryHours && history.IsIntraday(), switches.LunarDays, &progress);
  progress.Close();
  // 5. Whether or not the fill ran to its end.
  ResetZezudUvovuvResults();
  PaintBoxM->update();
  QCoreApplication::processEvents();
  FlickerFreePaintBox1->update();
  FillInProgress = 0;
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 2, 0);
}

void TForm1::ShowCalculateReason(const std::string& why) {
  LabelCalculateReason->setText(pendrel::platform::ToQt(why));
  LabelCalculateReason->setVisible(!why.empty());
  // The box floats over the chart at the size of its contents, centred.
  GroupBox1->resize(GroupBox1->sizeHint().expandedTo(GroupBox1->minimumSizeHint()));
  FormResize();
}
