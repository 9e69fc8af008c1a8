// The price windows' program-wide records, for test::SavedProgramState.
#include "price/ui/data_feed_window.h"
#include "price/ui/download_dialog.h"
#include "price/ui/market_dialogs.h"
#include "price/ui/price_chart.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

// Adds ten restores for the price windows, hooks and plain state alike; each is a copy taken at
// the call and assigned back when the snapshot ends.
void SavePriceUiRecords(RestoreList& r) {
  SaveRecord(r, MarketDialogHook());
  SaveRecord(r, MarketDialogAutoClose());
  SaveRecord(r, AtlasTownSelection());
  SaveRecord(r, ChartClock());
  SaveRecord(r, OpenDialogActivateHook());
  SaveRecord(r, OpenDialogCloseRequest());
  SaveRecord(r, WwwExportWriter());
  SaveRecord(r, DataFeedHooks());
  SaveRecord(r, LastStockFile());
  SaveRecord(r, DataFeedWindowState());
}

// Only the function's address is stored here, so no record is read until a snapshot is made.
const bool kRegistered = RegisterProgramRecords(&SavePriceUiRecords);

}  // namespace
}  // namespace pendrel::test
