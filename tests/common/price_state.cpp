// The price histories' program-wide records, for test::SavedProgramState.
#include "platform/broker_library.h"
#include "platform/data_feed_server.h"
#include "price/feeds/esignal_client.h"
#include "price/files/text_price_files.h"
#include "price/files/www_export.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_memory.h"
#include "price/series/per_bar_table.h"
#include "price/source/data_source.h"
#include "price/source/portfolio.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

// Queues the restores of the price layer in two ways. Records reached by reference go through
// SaveRecord, while state kept behind a setter gets a lambda that calls that setter. As the list
// runs last first, the setter calls come before the assignments.
void SavePriceRecords(RestoreList& r) {
  SaveRecord(r, MaxBars());
  SaveRecord(r, DefaultZoneHistory());
  SaveRecord(r, ChosenDataSource());
  SaveRecord(r, PriceProgram());
  SaveRecord(r, IndicatorMemory());
  SaveRecord(r, SharedZigzagSettings());
  SaveRecord(r, ProgramPerBarTable());
  SaveRecord(r, PriceDialogs());
  SaveRecord(r, LineErrorDialog());
  SaveRecord(r, FeedApplicationKey());
  SaveRecord(r, PortfolioEntries());
  SaveRecord(r, WWWTradeTime());
  // No earlier value is kept here: after the test the library is null, whatever it was before.
  r.push_back([] { platform::SetBrokerLibrary(nullptr); });
  r.push_back([] { platform::SetFeedServerFactory(nullptr); });
  // The init capture takes the hooks now; calling the getter inside the body would return the
  // test's own.
  r.push_back([hooks = MainWindowPriceHooks()] { SetMainWindowPriceHooks(hooks); });
  r.push_back([services = FigureServices()] { SetFigureServices(services); });
}

const bool kRegistered = RegisterProgramRecords(&SavePriceRecords);

}  // namespace
}  // namespace pendrel::test
