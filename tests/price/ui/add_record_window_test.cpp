#include "price/ui/add_record_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/series/per_bar_table.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class AddRecordWindow : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    Program().TimeZoneHours = 0;
    Program().StockDirectory = dir_.path();
    const std::vector<std::string> held{"01/06/2003,6,8,5,7,100", "01/07/2003,7,9,6,8,100",
                                        "01/08/2003,8,10,7,9,100"};
    ASSERT_EQ(history_.ImportAsciiFile("", &held, 1e10, nullptr, false, 5, 0, -1), 0);
  }

  // A span to the year 2100.
  class Dynamics : public THistoryBarTable {
   public:
    using THistoryBarTable::THistoryBarTable;
    double LastMoment() const override { return DateToCenturies(2100, 1, 1, 0); }
  };

  TTime_Set history_{100, DayInCenturies};
  Dynamics dynamics_{history_};
  platform::TestDialogs dialogs_;
};

TEST_F(AddRecordWindow, ShowsAndAddsBars) {
  TFF_Add w(dynamics_);
  w.SpinEdit1->setValue(5);
  EXPECT_EQ(w.StringGrid1->rowCount(), 3);
  w.StringGrid2->item(0, 1)->setText("5,49");
  w.BitBtn1->click();
  ASSERT_EQ(history_.BarCount(), 4);
  EXPECT_DOUBLE_EQ(history_.Bar(4)->Fields[kOpen], 5.49);
  EXPECT_EQ(w.StringGrid1->rowCount(), 4);
  EXPECT_TRUE(dialogs_.Shown().empty());

  // A bad row shows its message in a box without a caption.
  w.StringGrid2->item(0, 0)->setText("never");
  w.BitBtn1->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Error in data string !");
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
  EXPECT_EQ(history_.BarCount(), 4);

  w.StringGrid1->setCurrentCell(3, 0);
  w.DeleteRecord();
  EXPECT_EQ(history_.BarCount(), 3);
}

TEST_F(AddRecordWindow, DetectsAndAppendsAFile) {
  std::string text = "Prices\r\nDate,Open,High,Low,Close\r\n\r\n";
  for (int d : {17, 16, 15, 14, 13, 10, 9, 8})
    text += "01/" + std::to_string(d) + "/2003,1,2,0," + std::to_string(d) + "\r\n";
  text += "end\r\n";
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("more.TXT"), text));
  TFF_Add w(dynamics_);
  ASSERT_EQ(w.FileListBox1->count(), 1);
  w.FileListBox1->setCurrentRow(0);
  w.DetectSelectedFile();
  ASSERT_TRUE(w.Detection().Found);
  EXPECT_FALSE(w.Busy());
  w.BitBtn4->click();
  // The bars after the last one held, oldest first.
  ASSERT_EQ(history_.BarCount(), 10) << (dialogs_.Shown().empty() ? "" : dialogs_.Shown()[0].text);
  EXPECT_EQ(history_.Bar(10)->Fields[kClose], 17);
  EXPECT_TRUE(w.isEnabled());
}

}  // namespace
}  // namespace pendrel
