// A new price history in the main window: the download command, the
// hand-over from the worksheet reader, the sizing of the per-bar table and
// the set-up that every command replacing the history runs.
#include <QApplication>
#include <QListWidget>
#include <QScrollArea>
#include <QTabWidget>
#include <exception>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_events/price_events/price_event_source.h"
#include "astro_kernel/time/planetary_time.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/busy_animation.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/axis/forecast_horizon.h"
#include "price/files/task_file.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/ui/data_feed_window.h"
#include "price/ui/download_dialog.h"
#include "shell/history_setup.h"
#include "shell/main_chart_cursor.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/table_progress.h"

using pendrel::TFindDynamic;
using pendrel::TTime_Set;

void ViewWholeTable(TForm1& w) {
  const TFindDynamic& table = w.BarTable();
  w.ViewFirstSlot = 1;
  w.ViewLastSlot = w.BarCount;
  w.ViewFirstMoment = table.FirstMoment();
  w.ViewLastMoment = table.LastMoment();
  w.ViewFirstIndex = 1;
  w.ViewLastIndex = table.History().TimeAxis.Count() - 1;
}

bool TForm1::ConfirmCloseStrategies() {
  // The service panels of the open model windows stand on the scroll box.
  const QWidget* host = ScrollBoxM1->widget();
  if (host == nullptr || host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).isEmpty())
    return true;
  if (pendrel::platform::MessageBox("Do you want to close strategies?", "",
                                    pendrel::platform::MsgButtons::YesNo) !=
      pendrel::platform::mrYes)
    return false;
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  return true;
}

bool TForm1::SizeBarTable() {
  TFindDynamic& table = *bar_table_;
  TTime_Set& history = table.History();
  const auto grid = pendrel::HistoryBarGrid(table.FirstMoment(), table.LastMoment(),
                                            history.TimeTick, history.BarCount());
  if (!grid) return false;
  history.TimeTick = grid->Step;
  const std::int32_t previous = BarCount;
  BarCount = grid->Bars;
  setEnabled(false);
  pendrel::TProgramTableProgress progress;
  if (table.Reallocate(BarCount, table.EventCount(), &progress) != pendrel::TReallocation::Done) {
    // The table the window had: the history stays viewable.
    BarCount = previous;
    table.Reallocate(BarCount, table.EventCount(), &progress);
  }
  setEnabled(true);
  setFocus();
  table.SetActiveObjects(true, false);
  table.BarsFilled = false;
  return true;
}

void TForm1::ClearMouseHooks() {
  MouseUpHook = MouseDownHook = MouseMoveHook = nullptr;
}

void TForm1::CloseAllSolutions() {
  ClearMouseHooks();
  // The lists are rebuilt at once, so that none names a freed element.
  pendrel::ClearStrategyElements();
  pendrel::RefreshStrategyWindows();
  IntervalStack.Clear();
  pendrel::BroadcastToForms(kModelWindowMessage, kCloseAllCode, 0);
}

void TForm1::SpeedButton1Click() {
  OpenPriceHistoryCommand(pendrel::Program().LbcAtLastBarAfterDownload);
}

void TForm1::OpenPriceHistoryCommand(bool lbc_at_last_bar) {
  TFindDynamic& table = *bar_table_;
  TTime_Set& history = table.History();
  THistoryRange range;
  // Nothing has changed before the dialog: a failure up to there ends the
  // command as if it had not been given. The table is not resized under a
  // training net, and no feed writes into the new history.
  try {
    if (const auto& training = pendrel::MainWindowHooks().NeuralNetTraining; training && training())
      return;
    if (!ConfirmCloseStrategies()) return;
    if (TWW_DataFeed* feed = pendrel::DataFeedWindow()) {
      feed->StopRealTime();
      feed->hide();
    }
    range = {table.FirstMoment(), table.LastMoment()};
    PaintBoxM->hide();
  } catch (const std::exception&) {
    PaintBoxM->show();
    return;
  }
  const bool loaded = pendrel::OpenPriceHistory({}, range, false, PaintBoxM, &font(), history);
  if (loaded) {
    // A range the history cannot be sized for leaves the table as it was.
    const double first = table.FirstMoment();
    const double last = table.LastMoment();
    table.SetTimeRange(range.Start, range.End);
    if (!SizeBarTable()) table.SetTimeRange(first, last);
  }
  // A cancelled dialog still ends with the models closed and the whole
  // history in view.
  PrepareForNewPriceHistory();
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  CloseAllSolutions();
  ViewWholeTable(*this);
  if (lbc_profile_) {
    if (lbc_at_last_bar)
      lbc_profile_->LbcToLastBar();
    else
      lbc_profile_->SetLbcPercent(85.0);
  }
  RepaintPanels();
  ShowFreeMemory();
  UpdateStatusCaptions();
  PaintBoxM->show();
  if (loaded) ShowHistoryNotes();
}

void TForm1::AdoptLoadedPriceHistory() {
  TFindDynamic& table = *bar_table_;
  TTime_Set& history = table.History();
  // Without bars the range stays: there is nothing to span.
  if (history.BarCount() > 0) {
    const double first = table.FirstMoment();
    const double last = table.LastMoment();
    // The bars ahead count only trading moments when the bars show the
    // session kind the history keeps.
    table.SetTimeRange(history.FirstBarTime,
                       pendrel::ForecastHorizonEnd(history, history.TimeTick, history.Horizon));
    if (!SizeBarTable()) table.SetTimeRange(first, last);
  }
  RecomputeDefaultChart();
  PrepareForNewPriceHistory();
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  CloseAllSolutions();
  ViewWholeTable(*this);
  if (lbc_profile_) {
    lbc_profile_->SetLbcPercent(85.0);
    if (history.LbcOnLastBar) lbc_profile_->LbcToLastBar();
  }
  RepaintPanels();
  ShowFreeMemory();
}

void TForm1::PrepareForNewPriceHistory(bool /*flag*/) {
  TFindDynamic& table = *bar_table_;
  TTime_Set& history = table.History();
  // 1. The models of the old history go.
  ShowCalculateReason("");
  FreeToolBarRoom();
  pendrel::MainChartCursor().BarIndex = -1;
  pendrel::BroadcastToFormsAndWait(kModelDataInvalidMessage, 1, 0);
  // 2 to 4. The user's default indicators, or RSI (14) alone.
  history.ResetIndicators();
  pendrel::ReadIndicatorProfile(history, pendrel::DefaultIndicatorProfileFile());
  pendrel::ComputeFieldRanges(history);
  // 5. The exchange is where chart 2 stands.
  PlaceHistoryAtExchange();
  // 6.
  ComputePriceEvents();
  // 7. The portfolio page is not shown, so it has no list to refill.
  SelectPageListEntry(0);
  RefreshPlanetaryTimeCache();
  // 8.
  history.BuildTimeAxis(table.LastMoment());
  // 9.
  ReleaseDrawingToolButtons();
  SelectedFigures.clear();
  StatusBar1->update();
  // 10.
  if (const auto bars = pendrel::DiurnalEstimate(history))
    if (const auto& show = pendrel::MainWindowHooks().ShowDiurnalEstimate)
      show(*bars, pendrel::DiurnalLabel(*bars));
  // 11.
  const std::string caption =
      pendrel::PriceHistoryCaption(history.LoadedFileName, history.TimeTick);
  setWindowTitle(pendrel::platform::ToQt(caption));
  qApp->setApplicationName(windowTitle());
}

void TForm1::ComputePriceEvents() {
  const bool was_enabled = isEnabled();
  setEnabled(false);
  PlaceBusyAnimation();
  Animate1->show();
  Animate1->Start();
  price_events_->ComputeDistributions([](int, int) { pendrel::ProcessPendingMessages(); });
  Animate1->Stop();
  Animate1->hide();
  setEnabled(was_enabled);
}

void TForm1::RefreshPlanetaryTimeCache() {
  pendrel::TPlanetary_T& scale = pendrel::ProgramPlanetaryTime();
  const std::string name = pendrel::TPlanetary_T::MetricsCacheFileName();
  // One cache file serves every place and kind.
  if (scale.Loaded() && scale.IsCacheFor(name)) return;
  const pendrel::TBirthData& place = pendrel::ProgramCharts()[2].BirthData;
  scale.LoadCache(bar_table_->History().IsIntraday() ? 1 : 0, pendrel::ChartLongitude(place),
                  pendrel::ChartLatitude(place));
}
