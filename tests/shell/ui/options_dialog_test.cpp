/*
 * Works the options dialog as a user would and checks what it stores. Run queues an answer for the
 * modal dialog, lets the test change controls, presses OK or Cancel and returns the outcome:
 * whether it was accepted and whether the astro settings changed. The controls are filled from
 * program-wide settings, so a test sets those before Run and reads them again afterwards; the
 * controls themselves can be checked only inside the action, while the dialog is open. The last
 * test calls the conversions behind the time fields and read-outs directly.
 */
#include "shell/ui/options_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QListWidget>
#include <QProxyStyle>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "astro_events/engine/engine_settings.h"
#include "astro_events/fast_ephemeris/compact_ephemeris.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "foundation/files/program_files.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/mask_edits.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"
#include "price/ui/market_dialogs.h"
#include "program_state.h"
#include "shell/options_values.h"
#include "shell/ui/dialog_hooks.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

class OptionsDialogTest : public test::ProgramStateTest {
 protected:
  // Known starting values: the tests compare against this font and this limit, both to find them
  // in the controls and to see them unchanged after Cancel.
  void SetUp() override {
    main_window_.setFont(QFont("DejaVu Sans", 10));
    MaxBars() = 250'000;
  }

  // Opens the dialog, performs act on it and closes it with OK, or with Cancel when ok is false.
  // The button click runs the dialog's own closing code, and the returned value has to name the
  // same answer.
  TOptionsOutcome Run(const std::function<void(RUR_MTOptions&)>& act, bool ok = true) {
    // The answer is queued before ShowOptionsDialog is called, since that call does not return
    // until the modal dialog has been dealt with.
    dialogs_.AnswerModal([act, ok](QWidget& w) {
      // The cast is unchecked: it relies on the options dialog being the first modal window to
      // appear.
      auto& d = static_cast<RUR_MTOptions&>(w);
      act(d);
      (ok ? d.BitBtn1 : d.BitBtn2)->click();
      return ok ? mrOk : mrCancel;
    });
    return ShowOptionsDialog(main_window_, &main_chart_, table_);
  }

  // A family other than the main window's.
  static QString OtherFamily(const RUR_MTOptions& d) {
    // The first other family in the list will do. If the machine has no second font the result is
    // empty, and the caller has to test for that.
    for (int i = 0; i < d.ListBox1->count(); ++i)
      if (d.ListBox1->item(i)->text() != "DejaVu Sans") return d.ListBox1->item(i)->text();
    return {};
  }

  // Receives the chosen font while the dialog is still open, so the tests read the effect from
  // here.
  QWidget main_window_;
  QWidget main_chart_;
  // Supplies the main history, the one the trade-days dialog edits.
  TFindDynamic table_;
  platform::TestDialogs dialogs_;
};

TEST_F(OptionsDialogTest, CaptionsAndControlsFromTheSettings) {
  Calculation().HouseSystem = 3;
  Calculation().EclipseSearchMode = 0;
  Program().SiderealSystem = 5;
  // 110 is the index of the last of the 111 list entries, so the check covers the end of the range
  // as well as an entry near its start.
  Engine().ChosenPriceIndicators = ObjectSet{2, 110};
  Run(
      [](RUR_MTOptions& d) {
        EXPECT_EQ(platform::FromQt(d.windowTitle()), platform::Cp1251(u8"Установки"));
        EXPECT_EQ(platform::FromQt(d.PageControl1->tabText(0)), platform::Cp1251(u8"Общее"));
        EXPECT_EQ(d.PageControl1->count(), 8);
        EXPECT_EQ(d.ListBox1->currentItem()->text(), "DejaVu Sans");
        EXPECT_EQ(d.SpinEdit5->value(), 10);
        EXPECT_EQ(d.ComboBox1->count(), 13);
        EXPECT_EQ(d.ComboBox1->currentIndex(), 3);
        EXPECT_EQ(d.ComboBox5->count(), 18);
        EXPECT_EQ(d.ComboBox5->currentText(), "Krishnamurti");
        // isHidden tells whether the list itself was hidden. isVisible would also be false when
        // the list merely sits on a tab page that is not in front.
        EXPECT_TRUE(d.Eclipses_CheckListBox2->isHidden());
        d.Eclipses_ComboBox4->setCurrentIndex(1);
        EXPECT_FALSE(d.Eclipses_CheckListBox2->isHidden());
        // A failed ASSERT leaves only this action; Run still presses the button, so the dialog
        // closes either way.
        ASSERT_EQ(d.CheckListBox1->count(), 111);
        EXPECT_TRUE(d.CheckListBox1->Checked(2));
        EXPECT_TRUE(d.CheckListBox1->Checked(110));
        EXPECT_FALSE(d.CheckListBox1->Checked(3));
        // The sub-dialogs are off until their subsystems register them.
        EXPECT_FALSE(d.BitBtnRulership->isEnabled());
        EXPECT_FALSE(d.BitBtnSwiss->isEnabled());
        EXPECT_EQ(d.SpinEdit9->value(), 250'000);
        // The time fields hold hours and minutes as a decimal number: 9.30 is half past nine, not
        // nine and three tenths.
        EXPECT_NEAR(d.HEditMask1->Value(), 9.30, 1e-9);
        EXPECT_NEAR(d.HEditMask2->Value(), 16.0, 1e-9);
      },
      false);
}

// A style that squeezes tabs into their row and cuts their captions, as
// some desktops' styles do.
class TCrampedTabsStyle : public QProxyStyle {
 public:
  TCrampedTabsStyle() : QProxyStyle("Fusion") {}
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returned) const override {
    // Without scroll arrows a row of tabs that is too long has to shrink its tabs, and the next
    // hint then lets the captions be cut. Together they create the case the dialog must withstand.
    if (hint == SH_TabBar_PreferNoArrows) return 1;
    if (hint == SH_TabBar_ElideMode) return Qt::ElideRight;
    return QProxyStyle::styleHint(hint, option, widget, returned);
  }
};

TEST_F(OptionsDialogTest, EveryTabCaptionShowsWhole) {
  // Eight captions, "Memory and Fast ephemeris" the longest: none is cut,
  // whatever the style and the room the screen leaves for the row of tabs.
  const QString style = QApplication::style()->name();
  // QApplication takes ownership of the new style and deletes the one before it, so the old style
  // is remembered by name and not by pointer.
  QApplication::setStyle(new TCrampedTabsStyle);
  Run(
      [](RUR_MTOptions& d) {
        // Pending layout events have to be handled first, or the tab rectangles would be measured
        // before they are final.
        QCoreApplication::processEvents();
        const QTabBar* tabs = d.PageControl1->tabBar();
        for (int i = 0; i < tabs->count(); ++i) {
          SCOPED_TRACE(platform::FromQt(tabs->tabText(i)));
          // A tab narrower than its caption's text must cut it, so comparing the widths finds the
          // fault without looking at pixels.
          EXPECT_GE(tabs->tabRect(i).width(),
                    tabs->fontMetrics().horizontalAdvance(tabs->tabText(i)));
        }
      },
      false);
  // The style applies to the whole application and would otherwise stay in force for the tests
  // that follow.
  QApplication::setStyle(style);
}

TEST_F(OptionsDialogTest, WhatMakesTheAstroSettingsChange) {
  // One visit to the dialog and whether it must report changed astro settings. The cases share the
  // program's settings and build on each other, so the values checked after the loop are the sum
  // of them all.
  struct Case {
    const char* name;
    std::function<void(RUR_MTOptions&)> act;
    bool changed;
  } cases[] = {
      {"nothing", [](RUR_MTOptions&) {}, false},
      {"only the house system", [](RUR_MTOptions& d) { d.ComboBox1->setCurrentIndex(4); }, true},
      {"only the font",
       [](RUR_MTOptions& d) {
         d.SpinEdit5->setValue(14);
         d.CheckBox7->click();
       },
       false},
      {"the rulership dialog opened", [](RUR_MTOptions& d) { d.BitBtnRulership->click(); }, true},
      {"the minimum coverage", [](RUR_MTOptions& d) { d.Eclipses_SpinEdit8->setValue(60); }, true},
      {"an eclipse kind", [](RUR_MTOptions& d) { d.Eclipses_CheckListBox2->SetChecked(3, false); },
       true},
      {"a check box outside astronomy", [](RUR_MTOptions& d) { d.CheckBox4->click(); }, false},
  };
  int rulership_opened = 0;
  ShellDialogs().ShowRulershipDialog = [&rulership_opened] { ++rulership_opened; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TOptionsOutcome outcome = Run(c.act);
    EXPECT_TRUE(outcome.Accepted);
    EXPECT_EQ(outcome.AstroSettingsChanged, c.changed);
  }
  EXPECT_EQ(rulership_opened, 1);
  EXPECT_EQ(Calculation().HouseSystem, 4);
  EXPECT_EQ(Calculation().EclipseMinCoverage, 60);
  // The kinds are stored as bits. With all four ticked the value is 15, and unticking entry 3
  // takes away 8, leaving 7.
  EXPECT_EQ(Calculation().EclipseKinds, 7);
  EXPECT_EQ(main_window_.font().pointSize(), 14);
  // CheckBox7 was clicked once, in the font case, and so the main window's font is now bold.
  EXPECT_TRUE(main_window_.font().bold());
}

TEST_F(OptionsDialogTest, CancelPutsTheFontBackAndStoresNothing) {
  QString other;
  const TOptionsOutcome outcome = Run(
      [&](RUR_MTOptions& d) {
        other = OtherFamily(d);
        // The next line takes the first match from the list, which would be invalid if no other
        // family existed.
        ASSERT_FALSE(other.isEmpty());
        d.ListBox1->setCurrentItem(d.ListBox1->findItems(other, Qt::MatchExactly).front());
        // The main window follows at once.
        EXPECT_EQ(main_window_.font().family(), other);
        d.ComboBox1->setCurrentIndex(7);
        d.CheckBox1->click();
      },
      false);
  EXPECT_FALSE(outcome.Accepted);
  EXPECT_EQ(main_window_.font().family(), "DejaVu Sans");
  EXPECT_EQ(main_window_.font().pointSize(), 10);
  // 7 was chosen in the dialog, but the setting still has the value from before: controls are
  // stored on OK, whereas the font is applied at once and therefore has to be put back.
  EXPECT_EQ(Calculation().HouseSystem, 1);
  EXPECT_FALSE(PriceProgram().ESignalUseSpecificTime);
}

TEST_F(OptionsDialogTest, BarCountWritesTheLimitFileForTheNextStart) {
  // The read-outs are copied while the dialog is open, because its labels cannot be relied on once
  // Run has returned.
  std::string bars_read_out, memory_read_out;
  Run([&](RUR_MTOptions& d) {
    // Nothing beyond what a price history takes.
    EXPECT_EQ(d.SpinEdit9->maximum(), 10'000'000);
    d.SpinEdit9->setValue(50'000'000);
    EXPECT_EQ(d.SpinEdit9->value(), 10'000'000);
    d.SpinEdit9->setValue(1'000'000);
    bars_read_out = platform::FromQt(d.LabelBars->text());
    memory_read_out = platform::FromQt(d.LabelMemory->text());
  });
  EXPECT_EQ(bars_read_out, "1.0M");
  // The estimate is 950 bytes a bar with a megabyte of 1,000,000 bytes: 1,000,000 bars give 950.0.
  EXPECT_EQ(memory_read_out, "1000000 bars use 950.0 Mb RAM");
  // The options dialog is itself the first entry, so a message shown on closing is number 1 and a
  // quiet close leaves a count of one.
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].text,
            "You have to restart the program to activate 1000.0 bars version!");
  EXPECT_EQ(test::ReadFileBytes(ProgramFilePath("") + kMaxBarsFileName), "1000000\r\n");
  // The limit changes at the next start, when the first history reads it.
  EXPECT_EQ(MaxBars(), 250'000);
  std::int32_t next = 0;
  ASSERT_TRUE(ReadMaxBarsFile(next));
  EXPECT_EQ(next, 1'000'000);

  // The same count again: no file, no message.
  std::remove((ProgramFilePath("") + kMaxBarsFileName).c_str());
  // The earlier file and windows are cleared away, so whatever turns up after the second run was
  // made by it. A missing file reads back as an empty string.
  dialogs_.ClearShown();
  MaxBars() = 1'000'000;
  Run([](RUR_MTOptions&) {});
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(test::ReadFileBytes(ProgramFilePath("") + kMaxBarsFileName), "");
}

TEST_F(OptionsDialogTest, RunSettingsAndDownloadTimes) {
  Run([](RUR_MTOptions& d) {
    d.CheckBox1->click();
    d.HEditMask1->SetValue(9.30);
    d.HEditMask2->SetValue(15.5959);
    // All four kinds are unticked to reach the fallback: a stored 0 would leave nothing to search
    // for, so OK stores 1 instead.
    for (int k = 0; k < 4; ++k) d.Eclipses_CheckListBox2->SetChecked(k, false);
    // Clears the list first, so that entry 5 is the only one left whatever was ticked when the
    // dialog opened.
    d.BitBtnUncheckAll->click();
    d.CheckListBox1->SetChecked(5, true);
    d.ComboBox8->setCurrentIndex(1);
    d.ComboBoxDynamic->setCurrentIndex(0);
    d.ComboBox12->setCurrentIndex(2);
  });
  const TPriceProgramState& feed = PriceProgram();
  EXPECT_TRUE(feed.ESignalUseSpecificTime);
  // 9.30 becomes minutes since midnight: 9 * 60 + 30 = 570.
  EXPECT_EQ(feed.ESignalTimeFrom, 570);
  // 15:59:59 rounds to the next minute.
  EXPECT_EQ(feed.ESignalTimeTill, 960);
  // No eclipse kind ticked searches the total ones.
  EXPECT_EQ(Calculation().EclipseKinds, 1);
  EXPECT_EQ(Engine().ChosenPriceIndicators, ObjectSet{5});
  EXPECT_EQ(Program().BodyToRangeFormula, 1);
  EXPECT_EQ(Program().DynamicModelVersion, 0);
  EXPECT_EQ(Program().PD_Update_Spectrum_When_LBC_Changed, 2);
}

TEST_F(OptionsDialogTest, TradeDaysEditTheMainHistoryAndMarkAMismatch) {
  table_.History().TradeTime.Mode = 1;
  Run([&](RUR_MTOptions& d) {
    // The trade-days dialog opens inside the button's click and blocks there, so its answer must
    // be queued before the click. Queued afterwards, it would come too late.
    dialogs_.AnswerModal([](QWidget& w) {
      auto& f = static_cast<TDD_TradeDays&>(w);
      f.BitBtn1->click();
      return mrOk;
    });
    d.BitBtnTradeDays->click();
  });
  // Too few bars to tell the hours: the stored kind is not what they show.
  EXPECT_TRUE(table_.History().SessionMismatch);
}

// Records the progress texts of a fast-ephemeris build.
class RecordedBuild : public TFastEphemerisProgress {
 public:
  // Keeps a reference and no copy, so the list of texts has to outlive the build.
  explicit RecordedBuild(std::vector<std::string>& texts) : texts_(texts) {}
  void SetText(const std::string& text) override { texts_.push_back(text); }
  // Never asks to stop, so the build runs through to its last message.
  bool BreakPressed() override { return false; }
  void Close() override {}
  void Message(const std::string& text) override { texts_.push_back(text); }

 private:
  std::vector<std::string>& texts_;
};

TEST_F(OptionsDialogTest, RecreateBuildsTheFastEphemerisOfTheChosenYears) {
  std::vector<std::string> texts;
  // The build asks this factory for its progress window and owns the object it gets back; the test
  // keeps only the list of texts.
  FastEphemerisWindow() = [&texts] { return std::make_unique<RecordedBuild>(texts); };
  Run([](RUR_MTOptions& d) {
    EXPECT_EQ(d.SpinEditSince->value(), 1950);
    EXPECT_EQ(d.SpinEditTill->value(), 2030);
    d.SpinEditSince->setValue(2000);
    d.SpinEditTill->setValue(2001);
    d.BitBtnRecreate->click();
  });
  EXPECT_EQ(ProgramFastEphemeris().FirstYear, 2000);
  EXPECT_EQ(ProgramFastEphemeris().LastYear, 2001);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "The fast ephemeris has been created!");
  // The years in memory are not enough: the build must also have written its file.
  EXPECT_TRUE(std::filesystem::exists(TCompactEphem::FileName() + ".ep2"));
}

// The pairs cover the rounding at both ends of the day. 0.0031 is 31 seconds and rounds up to 1
// minute, while 23.5959 rounds to 1440 and does not wrap round to 0.
TEST(OptionsValues, DownloadTimesAndReadOuts) {
  struct Case {
    double packed;
    std::int32_t minutes;
  } cases[] = {{9.30, 570}, {16.0, 960}, {0.0, 0}, {23.5959, 1440}, {0.0031, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.packed);
    EXPECT_EQ(PackedHoursToMinutes(c.packed), c.minutes);
  }
  EXPECT_DOUBLE_EQ(MinutesToPackedHours(570), 9.30);
  EXPECT_EQ(BarCountReadOut(250'000), "0.25M");
  // The same 950 bytes a bar as in the dialog: 50,000 * 950 = 47,500,000, shown as 47.5.
  EXPECT_EQ(BarMemoryReadOut(50'000), "50000 bars use 47.5 Mb RAM");
}

}  // namespace
}  // namespace pendrel
