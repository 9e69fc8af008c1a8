// The clock command as the main window offers it once the start has
// installed the main window's commands and registered the chart-data
// dialog's entries: "Tools", "Synchronize your computer with Internet Time",
// against a local daytime server.
#include <gtest/gtest.h>

#include <QAction>

#include "astrology/chart_data/internet_time.h"
#include "astrology/ui/chart_data/chart_data_dialog.h"
#include "commands/main_window_commands.h"
#include "daytime_server.h"
#include "main_window_fixture.h"

namespace pendrel::test {
namespace {

class ChartDataCommands : public MainWindowTestBase {};

TEST_F(ChartDataCommands, TheToolsItemComparesTheClockWithTheTimeServer) {
  TForm1& w = ShownWithTable(60);
  InstallMainWindowCommands(w);
  QAction* item = w.findChild<QAction*>("SynchronizeyoucomputerwithInternet1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->text(), "Synchronize your computer with Internet Time");
  w.Timer1Timer();
  EXPECT_FALSE(item->isEnabled());
  RegisterChartDataDialog();
  w.Timer1Timer();
  EXPECT_TRUE(item->isEnabled());

  TestDaytimeServer server("54815 08-12-15 22:00:00 00 0 0 736.8 UTC(NIST) *");
  InternetTimeServer().Host = "127.0.0.1";
  InternetTimeServer().Port = server.Port();
  const double computer = DateToCenturies(2008, 12, 15, 22 - 2.0 / 3600);
  ComputerClockSource() = [computer] { return TComputerClock{2008, 12, 15, 23, 59, 58, computer}; };
  TNoticeRecorder notices;
  item->trigger();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_NE(dialogs_.Shown()[0].text.find("Internet time (UTC): 2008-12-15 22:00:00"),
            std::string::npos);
  EXPECT_NE(dialogs_.Shown()[0].text.find("is 2 s behind"), std::string::npos);
  // No time-change notice: the clock was not set.
  for (const auto& [message, arg] : notices.Heard) EXPECT_NE(message, 30);

  // A server that closes at once.
  TestDaytimeServer silent("");
  InternetTimeServer().Port = silent.Port();
  item->trigger();
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].text, "No Internet connection!");
}

}  // namespace
}  // namespace pendrel::test
