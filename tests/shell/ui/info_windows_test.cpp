/*
 * Checks two windows that read the shared MainChartCursor(): a grid with the fields of the bar
 * under the cursor, and a small window with a line of text and the local time at the exchange. The
 * grid refreshes on a broadcast kCursorMovedMessage, the small window on a call to
 * UpdateCurrentInformation. Neither carries the moment, so each test sets the cursor first and
 * then sends the message or makes the call. The zone for the local time comes from a file picked
 * through a scripted open dialog.
 */
#include "shell/ui/info_windows.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>
#include <memory>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/main_chart_cursor.h"
#include "shell/notifications.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Moments are counted in centuries, and this factor turns days into them. The 43,831.5 days below
// run from noon on 31 December 1899 to midnight on 3 January 2020.
constexpr double kDay = DayInCenturies;
// 3 January 2020, 0:00 UT.
constexpr double kStart = 43'831.5 * kDay;

// Takes the column first, while QTableWidget::item takes the row first. A cell without an item
// reads as empty text, so the checks do not tell it from a blank one.
std::string Cell(const QTableWidget& grid, int column, int row) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item != nullptr ? platform::FromQt(item->text()) : std::string();
}

class PriceDataInformationTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    TTime_Set& history = table_.History();
    for (int i = 0; i < 5; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = kStart + i * kDay;
      // Bar(n) counts from 1, so the second bar is i = 1, with a close of 11.5 + 1 = 12.5 and a
      // volume of 1000 * 2 = 2000.
      bar->Fields = {10.0 + i, 12.0 + i, 9.0 + i, 11.5 + i, 1000.0 * (i + 1), 7, 50};
      history.AddBar(std::move(bar));
    }
    // The third bar has no volume.
    history.Bar(3)->Fields[4] = 1e10;
    // Names match Fields by position: "Close" is index 3 and shows in grid row 4, below the
    // heading row. The seventh value has no name.
    history.FieldNames = {"Open", "High", "Low", "Close", "Volume", "Open Int"};
    history.Loaded = true;
    history.AfterLoad();
  }
  TFindDynamic table_;
};

TEST_F(PriceDataInformationTest, CursorBarFillsTheGridAndMissingValuesEmptyTheirRow) {
  std::unique_ptr<RUR_S18> window(ShowPriceDataInformation(table_, QFont()));
  // The unique_ptr owns the window, so closing it must not delete it as well.
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  EXPECT_EQ(platform::FromQt(window->windowTitle()), platform::Cp1251(u8"Подробности"));
  EXPECT_EQ(platform::FromQt(window->Label1->text()), platform::Cp1251(u8"Окно"));
  EXPECT_EQ(window->SpinEdit1->value(), 7);
  EXPECT_EQ(window->SpinEdit1->minimum(), 2);
  EXPECT_EQ(window->SpinEdit1->maximum(), 1500);

  struct Case {
    const char* name;
    double moment;
    std::string close;
    std::string volume_name;
    std::string volume;
  } cases[] = {
      {"on the second bar", kStart + kDay, "12.50", "Volume", "2000.00"},
      // Search mode 1: the bar at or before the moment.
      {"half a day after the second bar", kStart + 1.5 * kDay, "12.50", "Volume", "2000.00"},
      {"on the bar without volume", kStart + 2 * kDay, "13.50", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainChartCursor().Moment = c.moment;
    // The message carries zeros; the window takes the moment from the cursor set just before.
    platform::BroadcastUserMessage(kCursorMovedMessage, 0, 0);
    EXPECT_EQ(Cell(*window->StringGrid1, 1, 0), "Value");
    EXPECT_EQ(Cell(*window->StringGrid1, 0, 4), "Close");
    EXPECT_EQ(Cell(*window->StringGrid1, 1, 4), c.close);
    EXPECT_EQ(Cell(*window->StringGrid1, 0, 5), c.volume_name);
    EXPECT_EQ(Cell(*window->StringGrid1, 1, 5), c.volume);
    // A missing volume blanks row 5 but does not move the next field up into it.
    EXPECT_EQ(Cell(*window->StringGrid1, 1, 6), "7.0000");
    EXPECT_FALSE(window->Panel3->text().isEmpty());
  }
  // The close-up paints around the cursor, with the cursor's price.
  MainChartCursor().Price = 13;
  window->SpinEdit1->setValue(2);
  // grab() renders the box into a pixmap, which runs its painting without a screen.
  EXPECT_FALSE(window->PaintBox1->grab().isNull());
}

class CurrentInformationTest : public test::ProgramStateTest {
 protected:
  void TearDown() override { delete &CurrentInfoWindow(); }
  // The file name is queued before the click because the open dialog is answered while the click
  // is still being handled.
  void LoadZone(const std::string& name, const std::string& text) {
    ASSERT_TRUE(test::WriteFileBytes(ProgramFilePath("") + name, text));
    dialogs_.AnswerText(ProgramFilePath("") + name);
    CurrentInfoWindow().SpeedButton1->click();
  }
  platform::TestDialogs dialogs_;
};

TEST_F(CurrentInformationTest, LocalTimeAtTheExchangeOnlyWhereTheZoneKnowsIt) {
  ShowCurrentInformation();
  TWW_Current_Info& window = CurrentInfoWindow();
  EXPECT_EQ(window.windowTitle(), "Info");
  EXPECT_EQ(window.SpeedButton1->toolTip(), "Exchange location");
  MainChartCursor().Moment = kStart + 0.5 * kDay;  // 3 January 2020, 12:00 UT
  UpdateCurrentInformation("12:00  1234.5");
  EXPECT_EQ(window.Panel1->text(), "12:00  1234.5");
  // No zone file yet.
  EXPECT_TRUE(window.Panel3->text().isEmpty());

  LoadZone("Exchange.tz", "Place=Exchange\r\n-2.0,1,1,2019,0\r\n");
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].kind, platform::DialogKind::OpenFile);
  UpdateCurrentInformation("");
  // The offset in the file is subtracted: 12:00 UT minus -2.0 hours is 14:00. The period starts in
  // 2019 and so covers January 2020.
  EXPECT_EQ(platform::FromQt(window.Panel3->text()), "03.01.2020  14:00  Exchange");

  // A zone whose periods begin after the moment.
  LoadZone("Later.tz", "Place=Later\r\n-2.0,1,1,2021,0\r\n");
  // No update is called here, so loading the zone is itself enough to refresh the panel. Its first
  // period starts in 2021, after the moment, and the old time must not stay.
  EXPECT_TRUE(window.Panel3->text().isEmpty());

  // While hidden the window takes the text but not the moment.
  window.hide();
  MainChartCursor().Moment = 1e10;
  UpdateCurrentInformation("later");
  EXPECT_EQ(window.Panel1->text(), "later");
  // Still the moment from before hiding, not the 1e10 now in the cursor.
  EXPECT_DOUBLE_EQ(window.Moment, kStart + 0.5 * kDay);
}

}  // namespace
}  // namespace pendrel
