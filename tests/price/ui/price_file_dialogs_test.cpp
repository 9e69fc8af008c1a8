/*
 * Runs the price dialogs without a user: a test queues a callback, then calls the function that
 * opens the window, and the callback receives the live form, works its widgets and hands back the
 * modal result. The answer has to be queued before that call, because the dialog runs inside it.
 * What the form showed is copied into locals and checked afterwards, together with what the dialog
 * did to the caller's data.
 */
#include "price/ui/price_file_dialogs.h"

#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/time/calendar.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/source/portfolio.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// Bars count from 1: bar i lies at i days, and field f holds 10 + f, so every Open is 10 and every
// Close 13. A failed ASSERT leaves only this helper, not the calling test.
void AddBars(TTime_Set& history, int count) {
  for (int i = 1; i <= count; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = i * DayInCenturies;
    for (int f = 0; f < 6; ++f) bar->Fields[static_cast<std::size_t>(f)] = 10 + f;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
}

class PriceFileDialogs : public test::ProgramStateTest {
 protected:
  platform::TestDialogs dialogs_;
};

TEST_F(PriceFileDialogs, BarGridShowsAndEditsTheBars) {
  TTime_Set history(60'000, DayInCenturies);
  AddBars(history, 50'000);
  history.Bar(2)->Fields[5] = kMissing;
  int rows = 0;
  std::string missing, header;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& f = static_cast<TFF_Vew&>(w);
    rows = f.StringGrid1->rowCount();
    // Row 0 holds the headers and column 0 the time, so field f of bar b sits at row b, column f +
    // 1: field 5 of bar 2 is item (2, 6).
    missing = FromQt(f.StringGrid1->item(2, 6)->text());
    header = FromQt(f.StringGrid1->item(0, 0)->text());
    // The comma counts as a decimal sign, giving 12.5; text that is not a number leaves the old
    // value, here 10.
    f.StringGrid1->item(1, 4)->setText("12,5");    // Close of bar 1
    f.StringGrid1->item(3, 1)->setText("twelve");  // Open of bar 3
    f.SetEditText(0, 1, "5");                      // the time column is fixed
    return mrOk;
  });
  ViewPriceBars(history);
  EXPECT_EQ(rows, kViewGridMaxBars + 1);
  EXPECT_EQ(missing, "****");
  EXPECT_EQ(header, "Date");
  EXPECT_EQ(history.Bar(1)->Fields[3], 12.5);
  EXPECT_EQ(history.Bar(3)->Fields[0], 10);
  EXPECT_DOUBLE_EQ(history.Bar(1)->Moment, DayInCenturies);
}

TEST_F(PriceFileDialogs, ColumnPositionsChangeOnlyOnOk) {
  std::array<std::uint8_t, 6> positions{1, 2, 3, 4, 5, 6};
  bool memo_hidden = false;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& f = static_cast<TFF_Open3_Format&>(w);
    memo_hidden = f.Memo1->isHidden();
    f.SpinEdits[4]->setValue(9);
    // The click records its result in the modalResult property, which the callback passes on as
    // the dialog's answer.
    f.BitBtn2->click();
    return f.property("modalResult").toInt();
  });
  EXPECT_FALSE(EditColumnPositions(positions, nullptr));
  EXPECT_TRUE(memo_hidden);
  EXPECT_EQ(positions[4], 5);

  const std::vector<std::string> lines{"1,2,3", "4,5,6"};
  std::string memo;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& f = static_cast<TFF_Open3_Format&>(w);
    memo = FromQt(f.Memo1->toPlainText());
    f.SpinEdits[4]->setValue(9);
    f.BitBtn1->click();
    return f.property("modalResult").toInt();
  });
  // Only OK copies the spin boxes back, so the fifth position goes from 5 to 9 here but stayed 5
  // after Cancel.
  EXPECT_TRUE(EditColumnPositions(positions, &lines));
  EXPECT_EQ(memo, "1,2,3\n4,5,6");
  EXPECT_EQ(positions, (std::array<std::uint8_t, 6>{1, 2, 3, 4, 9, 6}));
}

TEST_F(PriceFileDialogs, PortfolioChoiceAndDeletions) {
  PortfolioEntries() = {"SPX*/data/*0", "DAX*/d2/*2", "GOLD*/d3/*1"};
  dialogs_.AnswerModal([](QWidget& w) {
    auto& f = static_cast<TFF_Open7_Portfolio&>(w);
    f.ListBox1->setCurrentRow(1);
    f.BitBtn1->click();
    return f.property("modalResult").toInt();
  });
  EXPECT_EQ(ChoosePortfolioEntry(), "DAX*/d2/*2");

  dialogs_.AnswerModal([](QWidget& w) {
    auto& f = static_cast<TFF_Open7_Portfolio&>(w);
    f.ListBox1->setCurrentRow(0);
    // The first button deletes just the selected row, 3 entries to 2; the second empties the list.
    f.SpeedButton1->click();
    EXPECT_EQ(f.ListBox1->count(), 2);
    f.SpeedButton2->click();
    EXPECT_EQ(f.ListBox1->count(), 0);
    f.BitBtn2->click();
    return f.property("modalResult").toInt();
  });
  EXPECT_EQ(ChoosePortfolioEntry(), "");
  // Cancel does not bring the deleted entries back.
  EXPECT_TRUE(PortfolioEntries().empty());
}

}  // namespace
}  // namespace pendrel
