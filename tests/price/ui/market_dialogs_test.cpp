/*
 * Drives the market location dialog and the trading days dialog through their widgets and checks
 * what reaches the caller's records. Both follow one pattern: the controls are filled from the
 * record, the user changes them, and the record changes on OK but not on cancel. Some effects lie
 * outside the records: the default zone history, the holiday table and the program's chart 2. Each
 * Run helper queues the callback first and then opens the dialog, which returns when the callback
 * has given its result.
 */
#include "price/ui/market_dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include <gtest/gtest.h>

#include "foundation/chart/chart_record.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

class MarketDialog : public test::ProgramStateTest {
 protected:
  platform::TestDialogs dialogs_;

  // Runs the dialog with `drive` acting on it, returning its result.
  bool Run(TMarketLocation& location, T_TZ& zone, std::function<int(RUR_Data&)> drive) {
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<RUR_Data&>(w)); });
    return EditMarketLocation(location, zone, true);
  }
};

// Clicks the button so that its handler runs, then returns the result that ends the dialog.
// Returning mrOk alone would leave out the handler.
int PressOk(RUR_Data& form) {
  form.BitBtn1->click();
  return mrOk;
}

TEST_F(MarketDialog, TradingStartAndZoneShowAndComeBack) {
  TMarketLocation location{12.0, -5.0, 40.4251, -74.0023};
  T_TZ zone;
  ASSERT_TRUE(Run(location, zone, [](RUR_Data& f) {
    EXPECT_TRUE(f.RadioButton2->isChecked());  // pm
    // 12.0 is noon, shown as 0.0 with pm checked: the control holds the hours past 12.
    EXPECT_EQ(f.HEditMask1->Value(), 0.0);
    // The sign goes to the radio buttons: -5 shows as 5 with W checked.
    EXPECT_EQ(f.GreenEdit->Value(), 5.0);
    EXPECT_TRUE(f.RadioButton4->isChecked());  // W
    EXPECT_TRUE(f.RadioN->isChecked());
    EXPECT_TRUE(f.RadioW->isChecked());
    EXPECT_EQ(f.LongEdit->Value(), 74.0023);
    EXPECT_EQ(platform::FromQt(f.BitBtn2->text()), platform::Cp1251(u8"Отмена"));
    // The digits after the point are minutes: 9.30 with pm is 9 + 30/60 + 12 = 21.5.
    f.HEditMask1->SetValue(9.30);
    return PressOk(f);
  }));
  EXPECT_DOUBLE_EQ(location.TradingStart, 21.5);
  EXPECT_DOUBLE_EQ(location.ZoneOffset, -5.0);
  EXPECT_DOUBLE_EQ(location.Latitude, 40.4251);
  EXPECT_DOUBLE_EQ(location.Longitude, -74.0023);

  location = {9.5, 0.0, -33.52, 151.12};
  ASSERT_TRUE(Run(location, zone, [](RUR_Data& f) {
    EXPECT_TRUE(f.RadioButton1->isChecked());  // am
    EXPECT_EQ(f.HEditMask1->Value(), 9.30);
    EXPECT_TRUE(f.RadioButton4->isChecked());  // an offset of 0 shows W
    EXPECT_TRUE(f.RadioS->isChecked());
    return PressOk(f);
  }));
  EXPECT_DOUBLE_EQ(location.TradingStart, 9.5);
  EXPECT_EQ(location.ZoneOffset, 0.0);
  EXPECT_DOUBLE_EQ(location.Latitude, -33.52);
}

TEST_F(MarketDialog, PresetFillsTheCopyAndOnlyOkCopiesItBack) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("London.tz"),
                                   "Place=London\r\nLocation=51.3000N;0.0730W;0E\r\n"
                                   "0.0,10,25,1998,2\r\n-1.0,3,28,1999,1\r\n"));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("NewYork.tz"), "Place=New York\r\n"));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("NY2003.tz"), "Place=New York\r\n"));
  // Kept to check at the end that reading the presets leaves the current folder as it was.
  const QString folder = QDir::currentPath();
  TMarketLocation location{9.5, -5.0, 40.4251, -74.0023};
  T_TZ zone;
  zone.Place = "Mine";
  const auto choose_london = [](RUR_Data& f) {
    QStringList items;
    for (QAction* a : f.PopupMenu1->actions()) items << a->text();
    // Three .tz files exist, but NY2003 is not offered.
    EXPECT_EQ(items, (QStringList{"London", "NewYork"}));
    f.PopupMenu1->actions()[0]->trigger();
    EXPECT_EQ(f.ZoneHistory.Place, "London");
    EXPECT_EQ(f.ZoneHistory.Periods.size(), 2u);
    EXPECT_EQ(f.Memo1->toPlainText().count('\n'), 1);
    EXPECT_EQ(f.LatEdit->Value(), 51.30);
    EXPECT_TRUE(f.RadioN->isChecked());
    EXPECT_TRUE(f.RadioW->isChecked());
    // The file says 0E, so E is checked, although a plain offset of 0 opens the dialog with W.
    EXPECT_TRUE(f.RadioButton3->isChecked());  // zone E
  };
  // The cancelled run comes first, while the caller's records still hold their own values to
  // compare with.
  EXPECT_FALSE(Run(location, zone, [&](RUR_Data& f) {
    choose_london(f);
    f.BitBtn2->click();
    return mrCancel;
  }));
  EXPECT_EQ(zone.Place, "Mine");
  EXPECT_TRUE(zone.Periods.empty());
  EXPECT_DOUBLE_EQ(location.Latitude, 40.4251);

  ASSERT_TRUE(Run(location, zone, [&](RUR_Data& f) {
    choose_london(f);
    return PressOk(f);
  }));
  EXPECT_EQ(zone.Place, "London");
  EXPECT_EQ(zone.Periods.size(), 2u);
  EXPECT_DOUBLE_EQ(location.Latitude, 51.30);
  EXPECT_DOUBLE_EQ(location.Longitude, -0.0730);
  EXPECT_EQ(location.ZoneOffset, 0.0);
  EXPECT_EQ(QDir::currentPath(), folder);
}

TEST_F(MarketDialog, VanishedPresetIsNamedAndChangesNothing) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("Tokyo.tz"), "Place=Tokyo\r\n-9.0,1,1,1990,0\r\n"));
  TMarketLocation location{9.5, 9.0, 35.41, 139.45};
  T_TZ zone;
  zone.Place = "Mine";
  EXPECT_FALSE(Run(location, zone, [&](RUR_Data& f) {
    // The menu was filled when the dialog opened, so its entry outlives the file and can still be
    // triggered.
    std::filesystem::remove(dir_.file("Tokyo.tz"));
    f.PopupMenu1->actions()[0]->trigger();
    EXPECT_EQ(f.ZoneHistory.Place, "Mine");
    return mrCancel;
  }));
  // The first window shown is the market dialog itself, the second the message with the path of
  // the file.
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_NE(dialogs_.Shown()[1].text.find(dir_.file("Tokyo.tz")), std::string::npos);
}

TEST_F(MarketDialog, ClearAndMakeDefaultWorkOnTheCopy) {
  T_TZ zone;
  zone.Place = "Here";
  zone.Periods.resize(1);
  zone.Periods[0].Offset = -5;
  TMarketLocation location;
  EXPECT_FALSE(Run(location, zone, [&](RUR_Data& f) {
    // The order matters: the default is stored while the copy still has its one period, and only
    // then is the copy cleared. The other way round the written file would have none.
    f.BitBtn6->click();
    f.BitBtn5->click();
    EXPECT_TRUE(f.ZoneHistory.Periods.empty());
    EXPECT_TRUE(f.Memo1->toPlainText().isEmpty());
    return mrCancel;
  }));
  // Cancel keeps the caller's period, but the default and its file stay written.
  EXPECT_EQ(zone.Periods.size(), 1u);
  EXPECT_EQ(DefaultZoneHistory().Place, "Here");
  T_TZ written;
  ASSERT_TRUE(written.LoadFromFile(dir_.file("TZ.tz_def")));
  EXPECT_EQ(written.Periods.size(), 1u);
}

TEST_F(MarketDialog, HookAcceptsOnceAndBreakKeySetsTheFlag) {
  int calls = 0;
  // The hook works the dialog without a user: it takes over the controls and asks for the dialog
  // to close.
  MarketDialogHook() = [&](RUR_Data& f) {
    ++calls;
    f.AcceptControls();
    MarketDialogAutoClose() = true;
  };
  TMarketLocation location{12.0, 2.0, 1, 1};
  T_TZ zone;
  ASSERT_TRUE(Run(location, zone, [&](RUR_Data& f) {
    EXPECT_FALSE(MarketDialogAutoClose());
    f.Activated();
    // The second activation must do nothing, because the hook is emptied when it has run once.
    f.Activated();
    EXPECT_FALSE(MarketDialogHook());
    Program().GlobalBreakFlag = false;
    QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QCoreApplication::sendEvent(&f, &key);
    EXPECT_TRUE(Program().GlobalBreakFlag);
    // No button is clicked, so an accepting result here comes from the hook's request to close.
    return f.property("modalResult").toInt();
  }));
  EXPECT_EQ(calls, 1);
  EXPECT_DOUBLE_EQ(location.ZoneOffset, 2.0);
}

TEST_F(MarketDialog, AtlasNeedsItsIndexAndTheAtlas) {
  TMarketLocation location;
  T_TZ zone;
  Run(location, zone, [](RUR_Data& f) {
    EXPECT_FALSE(f.BitBtn3->isEnabled());
    return mrCancel;
  });
  // One byte in each file is enough to enable the button; the town itself comes from the function
  // set below.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("TOWNS.NDX"), "x"));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("TOWNS.ND"), "x"));
  AtlasTownSelection() = [](const std::string&, std::string& name, double& lat, double& lon,
                            double& zone_offset) {
    name = "Paris";
    lat = 48.52;
    lon = 2.20;
    zone_offset = 1.0;
    return true;
  };
  ASSERT_TRUE(Run(location, zone, [](RUR_Data& f) {
    EXPECT_TRUE(f.BitBtn3->isEnabled());
    f.BitBtn3->click();
    return PressOk(f);
  }));
  EXPECT_DOUBLE_EQ(location.Latitude, 48.52);
  EXPECT_DOUBLE_EQ(location.Longitude, 2.20);
  EXPECT_DOUBLE_EQ(location.ZoneOffset, 1.0);
  EXPECT_EQ(ProgramCharts()[2].BirthData.Text, "Paris");
}

class TradeDaysDialog : public test::ProgramStateTest {
 protected:
  platform::TestDialogs dialogs_;

  bool Run(TTradeTime& record, std::function<int(TDD_TradeDays&)> drive) {
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<TDD_TradeDays&>(w)); });
    return EditTradeDays(record, "NYSE");
  }
};

TEST_F(TradeDaysDialog, HolidayLinesAndSecondSession) {
  TTradeTime record;
  record.Mode = 1;
  record.Open2 = 17;
  record.Close2 = 18;
  ASSERT_TRUE(Run(record, [](TDD_TradeDays& f) {
    EXPECT_TRUE(f.CheckBox1->isChecked());
    // isVisibleTo tells whether the group would show if the form were shown, so the check does not
    // depend on the form being on screen.
    EXPECT_FALSE(f.GroupBox1->isVisibleTo(&f));
    EXPECT_TRUE(f.GroupBox2->isVisibleTo(&f));
    EXPECT_EQ(f.Panel2->text(), "NYSE");
    f.Memo1->setPlainText("1;1\n12,25\n13;1\nx");
    // Unchecking the second session must reset its times, 17 and 18, to 0.
    f.CheckBox1->setChecked(false);
    f.HEditMask1->SetValue(9.30);
    f.BitBtn1->click();
    return mrOk;
  }));
  EXPECT_EQ(record.Open2, 0.0);
  EXPECT_EQ(record.Close2, 0.0);
  EXPECT_DOUBLE_EQ(record.Open, 9.5);
  EXPECT_TRUE(HolidayTable().IsHoliday(1, 1));
  EXPECT_TRUE(HolidayTable().IsHoliday(12, 25));
  EXPECT_FALSE(HolidayTable().IsHoliday(1, 13));

  record.Open2 = record.Close2 = 0;
  ASSERT_TRUE(Run(record, [](TDD_TradeDays& f) {
    // The list is written back from the table, so the comma typed before returns as a semicolon.
    EXPECT_EQ(f.Memo1->toPlainText(), "1;1\n12;25");
    EXPECT_FALSE(f.CheckBox1->isChecked());
    f.CheckBox1->setChecked(true);  // a second session 0 to 0
    f.ComboBox1->setCurrentIndex(2);
    EXPECT_TRUE(f.GroupBox1->isVisibleTo(&f));
    EXPECT_FALSE(f.CheckBox8->isVisibleTo(&f));
    f.ComboBox2->setCurrentIndex(1);
    f.BitBtn1->click();
    // A session from 0 to 0 counts as none, so OK takes the check mark away again.
    EXPECT_FALSE(f.CheckBox1->isChecked());
    return mrOk;
  }));
  EXPECT_EQ(record.Mode, 2);
  // Rows count from 0 and days from 1, so row 1 gives day 2.
  EXPECT_EQ(record.WeekOpenDay, 2);
}

TEST_F(TradeDaysDialog, CancelChangesNeitherRecordNorHolidays) {
  // The holidays live in a shared table outside the record, so cancel has to spare both. The typed
  // 1;1 must not replace this entry.
  HolidayTable().Set(7, 4, true);
  TTradeTime record;
  const TTradeTime before = record;
  EXPECT_FALSE(Run(record, [](TDD_TradeDays& f) {
    f.Memo1->setPlainText("1;1");
    f.ComboBox1->setCurrentIndex(2);
    f.BitBtn2->click();
    return mrCancel;
  }));
  EXPECT_EQ(record.Mode, before.Mode);
  EXPECT_TRUE(HolidayTable().IsHoliday(7, 4));
  EXPECT_FALSE(HolidayTable().IsHoliday(1, 1));
}

}  // namespace
}  // namespace pendrel
