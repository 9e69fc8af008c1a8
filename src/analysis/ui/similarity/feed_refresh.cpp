#include "analysis/ui/similarity/feed_refresh.h"

#include <QCoreApplication>
#include <QCursor>
#include <QLabel>
#include <QPointer>
#include <string>

#include "platform/timers.h"
#include "price/feeds/data_feed.h"
#include "price/history/price_history.h"
#include "price/ui/data_feed_window.h"

namespace pendrel {
namespace {

void LetEventsRun() {
  QCoreApplication::processEvents();
}

// The lines of the feed (or the file it named) appended to the history.
void ImportDownload(TTime_Set& history, TWW_DataFeed& window, const std::string& name) {
  if (name.empty()) return;
  constexpr std::uint8_t kTaskDateLayout = 5;
  constexpr std::uint8_t kIntradayTimes = 3;
  const bool in_memory = name == kFeedLinesMarker;
  history.ImportAsciiFile(in_memory ? std::string() : name, in_memory ? &window.Lines : nullptr,
                          1e10, {}, true, kTaskDateLayout,
                          history.IsIntraday() ? kIntradayTimes : 0, -1);
}

}  // namespace

bool RefreshFromDataFeed(TTime_Set& history) {
  const std::int32_t kind = history.DataSource.Kind;
  if (kind != kSourceFile && kind != kSourceESignal) return false;
  const QPointer<TWW_DataFeed> window = DataFeedWindow();
  if (!window) {
    // A file feed needs no window; the eSignal feed is reached only through it.
    if (kind != kSourceFile) return false;
    history.LoadFromSource(history.DataSource, {}, true, 10000.0);
    return true;
  }
  // The window's own real-time download stops while it serves this history.
  window->StopRealTime();
  const TDataFeed_Info saved_info = window->FFr_DF1->GetInfo();
  TTime_Set* saved_history = window->TimeSet;
  window->FFr_DF1->LoadInfo(history.DataSource);
  window->Timer1->SetEnabled(true);
  if (kind == kSourceFile) {
    history.LoadFromSource(history.DataSource, {}, true, 10000.0);
  } else {
    window->Panel4->setText("Downloading...");
    window->TimeSet = &history;
    window->move(QCursor::pos());
    window->show();
    // The event queue runs between the steps: the window may go meanwhile.
    LetEventsRun();
    if (!window) return false;
    window->ConnectFeed();
    LetEventsRun();
    if (!window) return false;
    std::string name;
    window->DownloadFromList(0, name);
    ImportDownload(history, *window, name);
    window->Panel4->clear();
    window->close();
  }
  window->FFr_DF1->LoadInfo(saved_info);
  window->TimeSet = saved_history;
  return true;
}

}  // namespace pendrel
