// The chart-data dialog as EditChartData opens it through the test switch:
// loading and writing back a chart record, the date-only form, the time
// display mode, the zone list, the date controls, the town lookup, the
// companion atlas program and its link, the current moment and place, and
// the Internet time against a local daytime server.
#include "astrology/ui/chart_data/chart_data_dialog.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/ui/towns_dialog.h"
#include "astrology/chart_data/atlas_link.h"
#include "astrology/chart_data/internet_time.h"
#include "astrology/settings/astro_options.h"
#include "astrology/ui/chart_data/computer_location_window.h"
#include "atlas_fixture.h"
#include "daytime_server.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "platform/dialogs.h"
#include "platform/message_socket.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"

namespace pendrel {
namespace {

using platform::Cp1251;
using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// Pumps the Qt event loop on this thread until done() holds, with a cap of 20000 passes so that a
// missing event cannot hang the test. It does not report whether the cap was hit, so callers check
// the condition again afterwards.
template <class Done>
void RunUntil(Done done) {
  // done() is asked before each pass, so a condition that already holds processes no events.
  for (int i = 0; i < 20000 && !done(); ++i) QCoreApplication::processEvents();
}

// Gives the field in the program's own string form, which is why Russian expectations are wrapped
// in Cp1251() before comparing.
std::string Text(const QLineEdit* edit) {
  return FromQt(edit->text());
}

std::string ZoneName(const TDATA_DLG& d) {
  return FromQt(d.ComboBox1->currentText());
}

// Each test puts a record into chart slot 2, hands Edit() a function that works the open dialog,
// and then reads the slot back. What happens inside the function is the user's part; what is
// checked after Edit() returns is what the dialog stored.
class ChartDataDialogTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    // The mode is the row of ComboBox2: 1 is "military", 0 is "am/pm". OK stores the chosen row,
    // so it is set here again for each test.
    TimeDisplayMode() = 1;
    SetChart(2, Bern());
  }
  // AtlasProgramLink installs a hook that captures its fixture, so the hook must be gone before
  // that fixture is destroyed.
  void TearDown() override { platform::SetLaunchHookForTests(nullptr); }

  // Times, zones and coordinates are written as whole units with minutes in the two digits after
  // the point: 13.05 is 13:05 and 46.57 is 46 degrees 57 minutes, not 46.57 degrees.
  static TChartRec Bern() {
    TChartRec chart;
    chart.ChartName = "Natal";
    chart.BirthData.Year = 1990;
    chart.BirthData.Month = 7;
    chart.BirthData.Day = 14;
    chart.BirthData.LocalTime = 13.05;
    chart.BirthData.TimeZone = 1;
    chart.BirthData.Text = "Bern";
    chart.BirthData.Latitude = 46.57;
    chart.BirthData.Longitude = 7.26;
    // The dialog does not recompute this value: the round-trip test expects it unchanged after OK.
    chart.Moment = 0.905;
    return chart;
  }
  static void SetChart(int index, const TChartRec& chart) {
    ProgramCharts()[static_cast<std::size_t>(index)] = chart;
  }
  // Returns a reference into the program's chart table, so a read after Edit() sees what the
  // dialog wrote. The index must be that of an existing chart.
  static TChartRec& Chart(int index) { return ProgramCharts()[static_cast<std::size_t>(index)]; }

  // One showing of the dialog on chart `chart`, driven by `drive`.
  bool Edit(int chart, const std::string& caption, int flags,
            const std::function<int(TDATA_DLG&)>& drive) {
    // The answer has to be registered before the dialog opens, because EditChartData does not
    // return until the dialog is finished. A window of another class records a failure and is
    // cancelled, so the test goes on instead of using a null pointer.
    dialogs_.AnswerModal([drive](QWidget& w) {
      auto* dialog = qobject_cast<TDATA_DLG*>(&w);
      EXPECT_NE(dialog, nullptr) << w.metaObject()->className();
      return dialog != nullptr ? drive(*dialog) : mrCancel;
    });
    // True after OK and false after Cancel, so the EXPECT around each call also checks how the
    // dialog was closed.
    return EditChartData(chart, QFont(), caption, flags);
  }
  // Clicks the real button so that the dialog's own handler runs, and returns the result the
  // dialog set rather than assuming mrOk.
  static int Ok(TDATA_DLG& d) {
    d.BitBtnOk->click();
    return d.Result();
  }
  static int Cancel(TDATA_DLG& d) {
    d.BitBtnCancel->click();
    return d.Result();
  }

  // Answers the modal windows and keeps a list of those shown. A running answer may register
  // another one before it opens a second window from the dialog.
  platform::TestDialogs dialogs_;
};

// The fields hold magnitudes and the radio buttons hold signs, so a value is split on opening and
// joined on OK. New York's -74.0023 becomes 74.0023 with west selected and must return as exactly
// -74.0023.
TEST_F(ChartDataDialogTest, SignsZoneRowsAndZerosOpenAndComeBack) {
  struct Case {
    const char* name;
    double zone, latitude, longitude;
    bool east_zone, north, east;
    // Zero is not treated alike everywhere: a zero zone opens as east, while a zero latitude opens
    // as south and a zero longitude as west.
    const char8_t* zone_name;
  } cases[] = {
      {"zeros", 0, 0, 0, true, false, false, u8"Среднее Гринвичское"},
      {"New York", -5, 40.4251, -74.0023, false, true, false, u8"EST"},
      {"Hawaii", -10.3, 21.18, -157.51, false, true, false, u8"HST"},
      // A zone that matches no row selects row 0 and keeps its value.
      {"Kathmandu", 5.45, 27.42, 85.19, true, true, true, u8"Определенное Пользователем"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TChartRec chart = Bern();
    chart.BirthData.TimeZone = c.zone;
    chart.BirthData.Latitude = c.latitude;
    chart.BirthData.Longitude = c.longitude;
    SetChart(2, chart);
    EXPECT_TRUE(Edit(2, "Natal", 0, [&](TDATA_DLG& d) {
      EXPECT_EQ(d.RadioButton1->isChecked(), c.east_zone);
      EXPECT_EQ(d.RadioN->isChecked(), c.north);
      EXPECT_EQ(d.RadioS->isChecked(), !c.north);
      EXPECT_EQ(d.RadioE->isChecked(), c.east);
      EXPECT_EQ(ZoneName(d), Cp1251(c.zone_name));
      // The zone field never shows a sign: -10.3 appears as 10.3 with RadioButton1 unchecked.
      EXPECT_DOUBLE_EQ(d.GreenEdit->Value(), std::fabs(c.zone));
      // Whatever the list shows, OK writes the zone field.
      d.SyncZoneList();
      EXPECT_EQ(ZoneName(d), Cp1251(c.zone_name));
      return Ok(d);
    }));
    // Exact comparison is intended: opening the dialog and pressing OK without an edit must not
    // shift a stored number, not even by rounding.
    EXPECT_EQ(Chart(2).BirthData.TimeZone, c.zone);
    EXPECT_EQ(Chart(2).BirthData.Latitude, c.latitude);
    EXPECT_EQ(Chart(2).BirthData.Longitude, c.longitude);
    // -0.0 == 0.0 is true, so the comparison above would miss a zero negated because south is
    // selected. No case has a southern latitude; adding one would need this check to depend on the
    // case.
    EXPECT_FALSE(std::signbit(Chart(2).BirthData.Latitude));
    EXPECT_EQ(Chart(2).Moment, chart.Moment);
  }
}

TEST_F(ChartDataDialogTest, EscapeClosesItAsCancelDoes) {
  const TChartRec before = Chart(2);
  // Starts as mrNone so that the final check fails if the dialog never opened.
  int result = platform::mrNone;
  EXPECT_FALSE(Edit(2, "Natal", 0, [&result](TDATA_DLG& d) {
    d.show();
    d.activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test waits here before
    // setFocus().
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    d.NameEdit->setFocus();
    d.NameEdit->setText("Changed");
    // The key goes to the edit field, not to the dialog, so this also shows that the field does
    // not keep Escape for itself.
    QTest::keyClick(d.NameEdit, Qt::Key_Escape);
    result = d.Result();
    return result;
  }));
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(Chart(2).ChartName, before.ChartName);
}

TEST_F(ChartDataDialogTest, CaptionsListsAndTheRussianTexts) {
  EXPECT_FALSE(Edit(2, "Current Date", 0, [](TDATA_DLG& d) {
    // Spaces in the caption become underscores in the window title.
    EXPECT_EQ(FromQt(d.windowTitle()), "Current_Date");
    EXPECT_EQ(d.ComboBox3->count(), 12);
    EXPECT_EQ(FromQt(d.ComboBox3->currentText()), Cp1251(u8"Июль"));
    EXPECT_EQ(d.ComboBox1->count(), 22);
    EXPECT_EQ(d.ComboBox2->itemText(0), "am/pm");
    EXPECT_EQ(d.ComboBox2->itemText(1), "military");
    EXPECT_EQ(d.ComboBox5->itemText(3), "Doughter");
    EXPECT_EQ(d.ComboBox5->itemText(4), "Sun");
    EXPECT_EQ(FromQt(d.BitBtnTowns->text()), Cp1251(u8"Города"));
    EXPECT_EQ(FromQt(d.BitBtnOk->text()), Cp1251(u8"Ввод"));
    EXPECT_EQ(FromQt(d.Label6->text()), Cp1251(u8"dT Гринвич"));
    // Other tests trigger these actions by position, 0 to 3, so a change of order here must be
    // carried over to them.
    QStringList items;
    for (QAction* a : d.PopupMenu1->actions()) items << a->text();
    EXPECT_EQ(items,
              (QStringList{platform::ToQt(Cp1251(u8"Здесь и Сейчас")),
                           platform::ToQt(Cp1251(u8"Сейчас")), "Here Only", "Computer Location"}));
    EXPECT_TRUE(d.PanelPerson->isHidden());
    // The computer location is offered only when the caller says so.
    EXPECT_FALSE(d.BitBtn10->isEnabled());
    return Cancel(d);
  }));
  // An empty caption falls back to "Data", and the flag is what enables BitBtn10.
  EXPECT_FALSE(Edit(2, "", kChartDataComputerLocation, [](TDATA_DLG& d) {
    EXPECT_EQ(FromQt(d.windowTitle()), "Data");
    EXPECT_TRUE(d.BitBtn10->isEnabled());
    return Cancel(d);
  }));
  // A chart outside the six shows nothing.
  EXPECT_FALSE(EditChartData(6, QFont(), "Natal", 0));
  EXPECT_FALSE(EditChartData(-1, QFont(), "Natal", 0));
  // Two dialogs were opened above; the count staying at two shows that the indexes 6 and -1 opened
  // no window at all.
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
}

// The hidden fields are still loaded and written back, so every conversion they pass through has
// to return the value it was given.
TEST_F(ChartDataDialogTest, TheDateOnlyFormWritesTheHiddenFieldsBackAsLoaded) {
  // The 12-hour mode makes this harder: 0.30 is half past midnight, which that mode writes as
  // 12.30 am, and it must come back as 0.30.
  TimeDisplayMode() = 0;
  TChartRec chart = Bern();
  chart.BirthData.LocalTime = 0.30;
  chart.BirthData.TimeZone = -5.0;
  // Exactly the 78 characters that survive storing a place, so nothing may be lost here.
  chart.BirthData.Text = std::string(78, 'p');
  SetChart(2, chart);
  EXPECT_TRUE(Edit(2, "TMin", kChartDataDateOnly, [](TDATA_DLG& d) {
    // The element type is spelled out because the members have different widget classes and no
    // common type could be deduced. isHidden() looks at the widget's own state, so the check does
    // not depend on the dialog being on screen.
    for (QWidget* hidden : std::initializer_list<QWidget*>{
             d.TimeEdit, d.ComboBox1, d.ComboBox2, d.GreenEdit, d.PlaceEdit, d.LatEdit, d.LongEdit,
             d.BitBtnNow, d.BitBtn10, d.BitBtnTowns, d.BitBtnAtlasProgram, d.BitBtnInternetTime,
             d.BitBtnSyncClock, d.GroupBox_ampm, d.Bevel1, d.Bevel4})
      EXPECT_TRUE(hidden->isHidden()) << FromQt(hidden->objectName());
    for (QWidget* shown : std::initializer_list<QWidget*>{d.NameEdit, d.YearEdit, d.MonthEdit,
                                                          d.DayEdit, d.Calendar1, d.BitBtnOk})
      EXPECT_FALSE(shown->isHidden()) << FromQt(shown->objectName());
    // The form shrinks to 200 pixels unless the layout's minimum is taller, which depends on font
    // and style.
    EXPECT_EQ(d.height(), std::max(200, d.minimumSizeHint().height()));
    d.NameEdit->setText("TMin 2");
    d.YearEdit->SetValue(2001);
    return Ok(d);
  }));
  EXPECT_EQ(Chart(2).ChartName, "TMin 2");
  EXPECT_EQ(Chart(2).BirthData.Year, 2001);
  // A copy of the loaded data with only the year changed, since year and name are the only fields
  // edited.
  TBirthData expected = chart.BirthData;
  expected.Year = 2001;
  EXPECT_EQ(Chart(2).BirthData.LocalTime, expected.LocalTime);
  EXPECT_EQ(Chart(2).BirthData.TimeZone, expected.TimeZone);
  EXPECT_EQ(Chart(2).BirthData.Text, expected.Text);
  EXPECT_EQ(Chart(2).BirthData.Latitude, expected.Latitude);
  EXPECT_EQ(Chart(2).BirthData.Longitude, expected.Longitude);
}

// Changing the mode leaves the number in the time field alone; the mode and the am/pm choice
// decide what that number means when OK stores it.
TEST_F(ChartDataDialogTest, TheTimeModeChangesHowTheTimeIsReadNotTheShownValue) {
  TChartRec chart = Bern();
  chart.BirthData.LocalTime = 0.30;
  SetChart(2, chart);
  // Cancel keeps the record and the mode.
  EXPECT_FALSE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    d.ComboBox2->setCurrentIndex(0);
    d.TimeEdit->SetValue(5);
    return Cancel(d);
  }));
  EXPECT_EQ(TimeDisplayMode(), 1);
  EXPECT_EQ(Chart(2).BirthData.LocalTime, 0.30);
  // The two readings of 12.30: before noon it is 0:30 and is stored as 0.30; after noon it is
  // stored as 12.30.
  struct Case {
    bool pm;
    double stored;
  } cases[] = {{false, 0.30}, {true, 12.30}};
  for (const Case& c : cases) {
    // OK in the previous round stored mode 0, so the mode has to be set again for each case.
    TimeDisplayMode() = 1;
    EXPECT_TRUE(Edit(2, "Natal", 0, [&](TDATA_DLG& d) {
      EXPECT_EQ(d.ComboBox2->currentIndex(), 1);
      // The timer handler is what enables or disables the am/pm buttons to suit the mode. Calling
      // it directly spares the test waiting for the timer.
      d.Timer1Timer();
      EXPECT_FALSE(d.RadioButton_am->isEnabled());
      d.ComboBox2->setCurrentIndex(0);
      EXPECT_DOUBLE_EQ(d.TimeEdit->Value(), 0.30);  // not converted
      d.Timer1Timer();
      EXPECT_TRUE(d.RadioButton_pm->isEnabled());
      d.TimeEdit->SetValue(12.30);
      (c.pm ? d.RadioButton_pm : d.RadioButton_am)->setChecked(true);
      return Ok(d);
    }));
    // 12.30 less 12 is not exactly 0.30 in binary floating point, hence the tolerance.
    EXPECT_NEAR(Chart(2).BirthData.LocalTime, c.stored, 1e-9);
    EXPECT_EQ(TimeDisplayMode(), 0);
  }
  // Opened in the 12-hour mode, 13:05 shows as 1.05 pm.
  SetChart(2, Bern());
  // The mode is still 0 here, left by the OK of the last case.
  EXPECT_FALSE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    EXPECT_DOUBLE_EQ(d.TimeEdit->Value(), 1.05);
    EXPECT_TRUE(d.RadioButton_pm->isChecked());
    return Cancel(d);
  }));
}

// Sex 7 matches no row, so the list opens with nothing selected, index -1. Stored as an unsigned
// byte, -1 becomes 255; the 7 is not kept. Relation 3 has a row and comes back unchanged.
TEST_F(ChartDataDialogTest, PersonFieldsShowOnlyWhenAskedAndWriteMinusOneAs255) {
  TChartRec chart = Bern();
  chart.Sex = 7;
  chart.Relation = 3;
  SetChart(2, chart);
  EXPECT_TRUE(Edit(2, "Add Chart", kChartDataPersonFields, [](TDATA_DLG& d) {
    EXPECT_FALSE(d.PanelPerson->isHidden());
    EXPECT_EQ(d.ComboBox4->currentIndex(), -1);
    EXPECT_EQ(d.ComboBox5->currentText(), "Doughter");
    return Ok(d);
  }));
  EXPECT_EQ(Chart(2).Sex, 255);
  EXPECT_EQ(Chart(2).Relation, 3);
}

TEST_F(ChartDataDialogTest, DateControlsAndTheCalendar) {
  EXPECT_FALSE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    EXPECT_EQ(d.Calendar1->selectedDate(), QDate(1990, 7, 14));
    // A typed month selects its row; a chosen row sets the month.
    d.MonthEdit->setText("3");
    // Rows count from 0 and months from 1, so month 3 is row 2, and row 10 below is month 11.
    EXPECT_EQ(d.ComboBox3->currentIndex(), 2);
    EXPECT_EQ(d.Calendar1->selectedDate(), QDate(1990, 3, 14));
    d.MonthRowChosen(10);
    EXPECT_EQ(d.MonthEdit->Value(), 11);
    // A day the calendar cannot show is ignored; the field keeps it.
    d.DayEdit->setValue(31);
    EXPECT_EQ(d.DayEdit->value(), 31);
    EXPECT_EQ(d.Calendar1->selectedDate(), QDate(1990, 11, 14));
    // A day chosen in the calendar goes into the day field.
    d.Calendar1->setSelectedDate(QDate(1990, 11, 20));
    // This also replaces the 31 left in the field by the step before.
    EXPECT_EQ(d.DayEdit->value(), 20);
    // The calendar shows years above 0 only.
    d.YearEdit->setText("-44");
    // The calendar is hidden as soon as the text changes, without waiting for the field to lose
    // the focus, and it returns with a positive year.
    EXPECT_TRUE(d.Calendar1->isHidden());
    d.YearEdit->setText("1990");
    EXPECT_FALSE(d.Calendar1->isHidden());

    // The spin stops one year inside the range; typing reaches the bounds.
    d.YearEdit->SetValue(3998);
    // The first click goes from 3998 to 3999 and the second has no effect, although 4000 can be
    // typed.
    d.YearUp->click();
    EXPECT_EQ(d.YearEdit->Value(), 3999);
    d.YearUp->click();
    EXPECT_EQ(d.YearEdit->Value(), 3999);
    d.YearEdit->SetValue(-4499);
    d.YearDown->click();
    EXPECT_EQ(d.YearEdit->Value(), -4499);
    d.YearEdit->setText("4000");
    // Typed text is checked by AcceptInput(), separately from the spin buttons: 4000 is the last
    // year it takes and 4001 is refused.
    EXPECT_TRUE(d.YearEdit->AcceptInput());
    EXPECT_EQ(d.YearEdit->Value(), 4000);
    d.YearEdit->setText("4001");
    EXPECT_FALSE(d.YearEdit->AcceptInput());
    return Cancel(d);
  }));
}

// Choosing a row writes both the zone's magnitude and its side. EST gives 5.0 with RadioButton2,
// the west side; ACST gives 9.3, that is 9 hours 30 minutes, with RadioButton1.
TEST_F(ChartDataDialogTest, ZoneRowsSetTheZoneField) {
  EXPECT_TRUE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    d.ZoneRowChosen(15);  // EST
    EXPECT_DOUBLE_EQ(d.GreenEdit->Value(), 5.0);
    EXPECT_TRUE(d.RadioButton2->isChecked());
    // Row 0 stands for a zone that is not in the list, so it has no value of its own to write.
    d.ZoneRowChosen(0);  // typed by hand: the field stays
    EXPECT_DOUBLE_EQ(d.GreenEdit->Value(), 5.0);
    d.ZoneRowChosen(3);  // ACST
    EXPECT_DOUBLE_EQ(d.GreenEdit->Value(), 9.3);
    EXPECT_TRUE(d.RadioButton1->isChecked());
    return Ok(d);
  }));
  EXPECT_EQ(Chart(2).BirthData.TimeZone, 9.3);
}

// The three menu actions run on one open dialog, so each check also shows what the action before
// it left alone.
TEST_F(ChartDataDialogTest, NowAndHereComeFromTheClockAndTheComputerLocation) {
  // A fixed clock reading 5 March 2008, 13:05:09, so the expected fields do not depend on when the
  // test runs.
  ComputerClockSource() = [] { return TComputerClock{2008, 3, 5, 13, 5, 9, 1.08}; };
  Program().ComputerLocationLatitude = -33.27;
  // A zero longitude is expected to select west, as it does when a chart is loaded.
  Program().ComputerLocationLongitude = 0;
  Program().ComputerLocationZone = -4.0;
  Program().ComputerLocationPlace = "Santiago";
  TimeDisplayMode() = 0;
  EXPECT_FALSE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    d.PopupMenu1->actions()[1]->trigger();  // "Сейчас"
    EXPECT_EQ(Text(d.NameEdit), "C" + Cp1251(u8"ейчас..."));
    // The first letter is a Latin C and the rest is Cyrillic. The two letters look the same, so
    // this line pins down which one is used.
    EXPECT_EQ(d.NameEdit->text().at(0), QChar('C'));
    EXPECT_EQ(d.YearEdit->Value(), 2008);
    EXPECT_EQ(d.MonthEdit->Value(), 3);
    EXPECT_EQ(d.DayEdit->value(), 5);
    // Seconds take the third and fourth digits after the point: 13:05:09 in the 12-hour mode is
    // 1.0509 with pm selected.
    EXPECT_NEAR(d.TimeEdit->Value(), 1.0509, 1e-9);
    EXPECT_TRUE(d.RadioButton_pm->isChecked());
    EXPECT_EQ(Text(d.PlaceEdit), "Bern");

    d.PopupMenu1->actions()[2]->trigger();  // "Here Only": the zone stays
    EXPECT_EQ(Text(d.PlaceEdit), "Santiago");
    EXPECT_TRUE(d.RadioS->isChecked());
    EXPECT_TRUE(d.RadioW->isChecked());
    EXPECT_DOUBLE_EQ(d.GreenEdit->Value(), 1.0);
    EXPECT_EQ(Text(d.NameEdit), "C" + Cp1251(u8"ейчас..."));

    d.PopupMenu1->actions()[0]->trigger();  // "Здесь и Сейчас"
    EXPECT_EQ(Text(d.NameEdit), Cp1251(u8"Здесь и сейчас..."));
    // Only the combined action takes over the computer's zone: -4.0 shows as 4.0 on the west side,
    // and the list row follows.
    EXPECT_DOUBLE_EQ(d.GreenEdit->Value(), 4.0);
    EXPECT_TRUE(d.RadioButton2->isChecked());
    EXPECT_EQ(ZoneName(d), "EDT or EWT");
    return Cancel(d);
  }));
}

// A break key sets GlobalBreakFlag when pressed on a button, a list or the dialog itself. In a
// field that takes text it is ordinary input and must leave the flag alone.
TEST_F(ChartDataDialogTest, BreakKeysStopLoopsExceptWhenTypedIntoAField) {
  EXPECT_FALSE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    struct Case {
      QWidget* target;
      const char* name;
      bool breaks;
    } cases[] = {{d.NameEdit, "name", false},     {d.PlaceEdit, "place", false},
                 {d.YearEdit, "year", false},     {d.TimeEdit, "time", false},
                 {d.DayEdit, "day", false},       {d.ComboBox2, "time mode", true},
                 {d.BitBtnTowns, "button", true}, {&d, "dialog", true},
                 {d.RadioButton1, "radio", true}};
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // The third key is the Cyrillic letter that shares a key with x on the Russian layout, so
      // the break works without switching the layout.
      for (const QString& key : {QString("x"), QString("X"), QString(QChar(0x0447))}) {
        // The flag stays set once raised, so it is cleared before each key.
        Program().GlobalBreakFlag = false;
        // The key code is 0, so only the text can identify the key. Press and release are both
        // sent, and the test does not depend on which of them the dialog acts on.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, key);
        QCoreApplication::sendEvent(c.target, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, key);
        QCoreApplication::sendEvent(c.target, &release);
        EXPECT_EQ(Program().GlobalBreakFlag, c.breaks);
      }
    }
    Program().GlobalBreakFlag = false;
    d.NameEdit->setText("Natal");
    // A name with a capital X, typed as a user would, must arrive whole and not raise the flag.
    QTest::keyClicks(d.NameEdit, "Xavier");
    EXPECT_FALSE(Program().GlobalBreakFlag);
    EXPECT_EQ(Text(d.NameEdit), "NatalXavier");
    QTest::keyClick(d.ComboBox2, Qt::Key_Y);
    EXPECT_FALSE(Program().GlobalBreakFlag);
    return Cancel(d);
  }));
}

// Two lookups run in one showing. The 90-character name shows in full, and the second town then
// replaces it, so the stored record carries only Moscow's data.
TEST_F(ChartDataDialogTest, TheTownLookupFillsThePlaceCutOnlyWhenStored) {
  EXPECT_FALSE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    EXPECT_FALSE(d.BitBtnTowns->isEnabled());  // no atlas in the folder
    return Cancel(d);
  }));
  // Written between the two showings: the lookup button was disabled in the first and must be
  // enabled in the second.
  ASSERT_TRUE(test::WriteSampleAtlas(dir_));
  struct Town {
    std::string name;
    double latitude, longitude, zone;
  };
  const Town towns[] = {{std::string(90, 't'), -33.27, -70.4, kMissing},
                        {"Moscow", 55.45, 37.35, 3.0}};
  std::vector<std::string> asked;
  EXPECT_TRUE(Edit(2, "Natal", 0, [&](TDATA_DLG& d) {
    EXPECT_TRUE(d.BitBtnTowns->isEnabled());
    for (const Town& town : towns) {
      // Registered before the click, because click() does not return until the lookup window has
      // been answered. That also lets the answer hold a reference to the current town.
      dialogs_.AnswerModal([&town, &asked](QWidget& w) {
        auto& atlas = static_cast<TDD_Towns&>(w);
        // Reads what the dialog passed in before the lines below overwrite the same members with
        // the result.
        asked.push_back(std::to_string(atlas.ResultLatitude) + " " +
                        std::to_string(atlas.ZoneMoment));
        atlas.ResultName = town.name;
        atlas.ResultLatitude = town.latitude;
        atlas.ResultLongitude = town.longitude;
        atlas.ResultZone = town.zone;
        return mrOk;
      });
      d.BitBtnTowns->click();
      EXPECT_EQ(Text(d.PlaceEdit), town.name);
      EXPECT_EQ(d.RadioN->isChecked(), town.latitude > 0);
      EXPECT_EQ(d.RadioE->isChecked(), town.longitude > 0);
    }
    // The second town has a zone: the field and the row follow it.
    EXPECT_EQ(FromQt(d.ComboBox1->currentText()), Cp1251(u8"Зимнее Московское"));
    return Ok(d);
  }));
  // The lookup starts from the chart's coordinates at noon of its date.
  ASSERT_EQ(asked.size(), 2u);
  // Only the first request is compared with the chart, because the second lookup opens after the
  // first town has changed the fields. Both sides go through to_string, which keeps six decimals.
  EXPECT_EQ(asked[0],
            std::to_string(46.57) + " " + std::to_string(DateToCenturies(1990, 7, 14, 12.0)));
  EXPECT_EQ(Chart(2).BirthData.Text, "Moscow");
  EXPECT_EQ(Chart(2).BirthData.TimeZone, 3.0);
}

// With no second town to replace it, the long name reaches the record: 90 characters in the field,
// 78 when stored. kMissing as the zone leaves the chart's own 1.0 in place.
TEST_F(ChartDataDialogTest, ATownWithoutAZoneKeepsTheZoneAndThePlaceIsCutTo78) {
  ASSERT_TRUE(test::WriteSampleAtlas(dir_));
  EXPECT_TRUE(Edit(2, "Natal", 0, [&](TDATA_DLG& d) {
    dialogs_.AnswerModal([](QWidget& w) {
      auto& atlas = static_cast<TDD_Towns&>(w);
      atlas.ResultName = std::string(90, 'p');
      atlas.ResultLatitude = 10;
      atlas.ResultLongitude = 20;
      atlas.ResultZone = kMissing;
      return mrOk;
    });
    d.BitBtnTowns->click();
    EXPECT_EQ(Text(d.PlaceEdit).size(), 90u);
    return Ok(d);
  }));
  EXPECT_EQ(Chart(2).BirthData.Text, std::string(78, 'p'));
  EXPECT_EQ(Chart(2).BirthData.TimeZone, 1.0);
}

class AtlasProgramLink : public ChartDataDialogTest {
 protected:
  void SetUp() override {
    ChartDataDialogTest::SetUp();
    // The file only has to exist for the button to be enabled. It is not run, because the hook
    // below takes the place of the launch.
    ASSERT_TRUE(test::WriteFileBytes(dir_.file(kAtlasProgramDefault), "#!/bin/sh\n"));
    // Records the program, its arguments and the environment it would have been given, and returns
    // true so that the dialog takes the launch as successful.
    platform::SetLaunchHookForTests(
        [this](const std::string& program, const std::vector<std::string>& arguments) {
          program_ = program;
          arguments_ = arguments;
          environment_ = platform::LastTestLaunchEnvironment();
          return true;
        });
  }
  // Starts the program from the dialog; the socket it was handed.
  std::string Start(TDATA_DLG& d) {
    EXPECT_TRUE(d.BitBtnAtlasProgram->isEnabled());
    d.BitBtnAtlasProgram->click();
    EXPECT_EQ(environment_.size(), 1u);
    // A failed EXPECT does not leave the function, so this guards the indexing below.
    if (environment_.size() != 1) return {};
    EXPECT_EQ(environment_[0].first, kAtlasLinkSocketVariable);
    return environment_[0].second;
  }
  // A peer of this user telling the dialog that the record was written.
  static void Notify(const std::string& socket) {
    platform::TMessageSocketClient client;
    // Connects by name, while the next check confirms that the path given to the program refers to
    // that same name. A failed ASSERT leaves only this function, not the calling test.
    ASSERT_TRUE(client.Connect(kAtlasLinkSocketName));
    EXPECT_NE(socket.find(kAtlasLinkSocketName), std::string::npos);
    EXPECT_TRUE(client.Send(kAtlasLinkMessage, kAtlasLinkWritten));
  }
  // Call this before Notify(): the notice carries no data, it only tells the dialog to read this
  // file.
  void WriteLink(const std::string& bytes) {
    ASSERT_TRUE(test::WriteFileBytes(dir_.file(kAtlasLinkFileName), bytes));
  }

  test::TempRuntimeDir runtime_;
  std::string program_;
  std::vector<std::string> arguments_;
  platform::EnvironmentList environment_;
};

// The order is day, month, year, caption, latitude, longitude, place. Spaces become underscores in
// the caption and @ in the place, so each stays one word. Coordinates turn into decimal degrees:
// 46.57 is 46 + 57/60 = 46.9500, and -7.26 is -(7 + 26/60) = -7.4333.
TEST_F(AtlasProgramLink, TheProgramGetsSevenArgumentsAndItsSocket) {
  TChartRec chart = Bern();
  chart.BirthData.Text = "New York City";
  chart.BirthData.Longitude = -7.26;
  SetChart(2, chart);
  EXPECT_FALSE(Edit(2, "First Trade", 0, [this](TDATA_DLG& d) {
    Start(d);
    return Cancel(d);
  }));
  EXPECT_EQ(program_, dir_.file(kAtlasProgramDefault));
  EXPECT_EQ(arguments_, (std::vector<std::string>{"14", "7", "1990", "First_Trade", "46.9500",
                                                  "-7.4333", "New@York@City"}));
}

TEST_F(AtlasProgramLink, AWellFormedRecordFillsThePlaceAndTheZoneRow) {
  EXPECT_TRUE(Edit(2, "Natal", 0, [this](TDATA_DLG& d) {
    const std::string socket = Start(d);
    WriteLink(AtlasLinkRecordBytes({"Chicago", -6.0, 41.52, -87.39}));
    Notify(socket);
    // The notice arrives through the event loop, so the fields change some passes later. The check
    // below repeats the condition because RunUntil() gives up silently.
    RunUntil([&] { return Text(d.PlaceEdit) == "Chicago"; });
    EXPECT_EQ(Text(d.PlaceEdit), "Chicago");
    EXPECT_TRUE(d.RadioN->isChecked());
    EXPECT_TRUE(d.RadioW->isChecked());
    EXPECT_TRUE(d.RadioButton2->isChecked());
    EXPECT_EQ(ZoneName(d), "CST or MDT or MWT");
    // A record of 0 degrees reads as north and east.
    WriteLink(AtlasLinkRecordBytes({"Null Island", 0.0, 0.0, 0.0}));
    // A second notice in the same showing is handled too, so the link is not used up by the first
    // record.
    Notify(socket);
    RunUntil([&] { return Text(d.PlaceEdit) == "Null Island"; });
    // This differs from opening a chart, where zero coordinates select south and west.
    EXPECT_TRUE(d.RadioN->isChecked());
    EXPECT_TRUE(d.RadioE->isChecked());
    EXPECT_EQ(ZoneName(d), Cp1251(u8"Среднее Гринвичское"));
    return Ok(d);
  }));
  EXPECT_EQ(Chart(2).BirthData.Text, "Null Island");
  // The link file is left in place.
  EXPECT_FALSE(test::ReadFileBytes(dir_.file(kAtlasLinkFileName)).empty());
}

// Each bad record is followed by a real notice, so the dialog does try to read it; place,
// longitude side and zone must all stay as they were.
TEST_F(AtlasProgramLink, ShortOrMalformedRecordsChangeNothing) {
  EXPECT_FALSE(Edit(2, "Natal", 0, [this](TDATA_DLG& d) -> int {
    const std::string socket = Start(d);
    const std::string good = AtlasLinkRecordBytes({"Chicago", -6.0, 41.52, -87.39});
    std::string long_place = good;
    long_place[0] = static_cast<char>(200);
    // A record cut to 124 bytes, one whose first byte is changed to 200, and an empty file.
    for (const std::string& bytes : {good.substr(0, 124), long_place, std::string()}) {
      WriteLink(bytes);
      Notify(socket);
      // No change is expected, so there is no condition to wait for; a fixed number of passes
      // gives the notice time to arrive.
      for (int i = 0; i < 200; ++i) QCoreApplication::processEvents();
      EXPECT_EQ(Text(d.PlaceEdit), "Bern");
      EXPECT_TRUE(d.RadioE->isChecked());
      EXPECT_DOUBLE_EQ(d.GreenEdit->Value(), 1.0);
    }
    // The same way, a good record is taken.
    WriteLink(good);
    Notify(socket);
    // Without this step the checks above would also pass if no notice ever got through.
    RunUntil([&] { return Text(d.PlaceEdit) == "Chicago"; });
    EXPECT_EQ(Text(d.PlaceEdit), "Chicago");
    return Cancel(d);
  }));
}

// The link file already holds a good record, so the notice is the only thing lacking. The place
// must stay the same after the other user's attempt and change after this user's.
TEST_F(AtlasProgramLink, AnotherUsersPeerCannotDeliverTheNotice) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to act as another user";
  EXPECT_FALSE(Edit(2, "Natal", 0, [this](TDATA_DLG& d) -> int {
    const std::string socket = Start(d);
    WriteLink(AtlasLinkRecordBytes({"Chicago", -6.0, 41.52, -87.39}));
    // The child only makes system calls and leaves through _exit(), so it does not run the exit
    // handlers or flush the buffers it shares with the test process.
    const pid_t child = fork();
    if (child == 0) {
      // As the user "nobody": connect and send the notice.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket.c_str());
      // Exit code 1 means the connection was refused, 2 that the write failed and 3 that the user
      // could not be changed. The parent accepts the first two, since being turned away at either
      // point is a valid outcome.
      if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) _exit(1);
      const char line[] = "1616 1000\n";
      // sizeof counts the terminating zero, which is not part of the line, hence the - 1.
      _exit(write(fd, line, sizeof line - 1) == static_cast<ssize_t>(sizeof line - 1) ? 0 : 2);
    }
    int status = 0;
    // Waiting without running the event loop does not deadlock, because a Unix stream connection
    // completes once it is queued on the listening socket. Afterwards, whatever the child sent is
    // ready for the passes below.
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 3);
    for (int i = 0; i < 200; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(Text(d.PlaceEdit), "Bern");
    // The same notice from this user is taken.
    Notify(socket);
    RunUntil([&] { return Text(d.PlaceEdit) == "Chicago"; });
    EXPECT_EQ(Text(d.PlaceEdit), "Chicago");
    return Cancel(d);
  }));
}

class InternetTimeButton : public ChartDataDialogTest {
 protected:
  // Starts a local server that gives this answer and points the dialog at it. The port is read
  // again on each call because the server is replaced, so call this before the button is clicked.
  void Serve(const std::string& answer) {
    server_ = std::make_unique<test::TestDaytimeServer>(answer);
    InternetTimeServer().Host = "127.0.0.1";
    InternetTimeServer().Port = server_->Port();
  }
  std::unique_ptr<test::TestDaytimeServer> server_;
};

TEST_F(InternetTimeButton, TheServersTimeInTheDialogsZone) {
  // 22:00 UTC is 01:00 of the next day three hours east (GNU date -d
  // '2008-12-15 22:00 UTC + 3 hours' gives 2008-12-16 01:00).
  Serve("\n54815 08-12-15 22:00:00 00 0 0 736.8 UTC(NIST) * \n");
  TChartRec chart = Bern();
  chart.BirthData.TimeZone = 3.0;
  SetChart(2, chart);
  EXPECT_TRUE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    d.BitBtnInternetTime->click();
    EXPECT_EQ(d.YearEdit->Value(), 2008);
    EXPECT_EQ(d.MonthEdit->Value(), 12);
    // The month list has to follow the field: month 12 is row 11.
    EXPECT_EQ(d.ComboBox3->currentIndex(), 11);
    EXPECT_EQ(d.DayEdit->value(), 16);
    EXPECT_DOUBLE_EQ(d.TimeEdit->Value(), 1.0);
    return Ok(d);
  }));
  EXPECT_EQ(Chart(2).BirthData.Day, 16);
  EXPECT_EQ(Chart(2).BirthData.LocalTime, 1.0);
  // Only the dialog itself was shown, so a successful query brings up no message.
  EXPECT_TRUE(dialogs_.Shown().size() == 1u);
}

TEST_F(InternetTimeButton, TwelveHourModeAndDashedTimes) {
  // 12:05:00 UTC one hour east is 13:05: 1.05 with "pm".
  Serve("54815 08-12-15 12-05-00 00 0 0 736.8 UTC(NIST) *");
  TimeDisplayMode() = 0;
  EXPECT_FALSE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    d.RadioButton_pm->setChecked(false);
    // Selects am first, so that pm can only come from the received time.
    d.RadioButton_am->setChecked(true);
    d.BitBtnInternetTime->click();
    EXPECT_DOUBLE_EQ(d.TimeEdit->Value(), 1.05);
    EXPECT_TRUE(d.RadioButton_pm->isChecked());
    EXPECT_EQ(d.DayEdit->value(), 15);
    return Cancel(d);
  }));
}

// An empty answer, a time without seconds and plain text all end in the same message, and the date
// and time fields keep the chart's values.
TEST_F(InternetTimeButton, NoAnswerOrNoTimeShowsTheMessageAndChangesNothing) {
  for (const char* answer : {"", "54815 08-12-15 22:00 00", "hello world"}) {
    SCOPED_TRACE(answer);
    Serve(answer);
    // Clears the list so that in every round entry 0 is the dialog and entry 1 is the message.
    dialogs_.ClearShown();
    EXPECT_FALSE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
      d.BitBtnInternetTime->click();
      EXPECT_EQ(d.YearEdit->Value(), 1990);
      EXPECT_DOUBLE_EQ(d.TimeEdit->Value(), 13.05);
      return Cancel(d);
    }));
    // ASSERT rather than EXPECT, because the lines below index the second entry.
    ASSERT_EQ(dialogs_.Shown().size(), 2u);
    EXPECT_EQ(dialogs_.Shown()[1].kind, platform::DialogKind::Message);
    EXPECT_EQ(dialogs_.Shown()[1].text, "No Internet connection!");
    EXPECT_EQ(dialogs_.Shown()[1].caption, "");
  }
}

TEST_F(InternetTimeButton, TheClockButtonComparesAndNeverSetsTheClock) {
  Serve("54815 08-12-15 22:00:00 00 0 0 736.8 UTC(NIST) *");
  // The hour is a true decimal here, not hours and minutes: 22 + 5/3600 is 22:00:05, five seconds
  // past the server's 22:00:00.
  const double computer = DateToCenturies(2008, 12, 15, 22 + 5.0 / 3600);
  // The calendar fields and the moment describe the same instant: 01:00:05 on the 16th is 22:00:05
  // UTC on a computer three hours east.
  ComputerClockSource() = [computer] { return TComputerClock{2008, 12, 16, 1, 0, 5, computer}; };
  EXPECT_FALSE(Edit(2, "Natal", 0, [](TDATA_DLG& d) {
    d.BitBtnSyncClock->click();
    return Cancel(d);
  }));
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].caption, "Internet Time");
  EXPECT_NE(dialogs_.Shown()[1].text.find("2008-12-15 22:00:00"), std::string::npos);
  // 22:00:05 less 22:00:00 gives the 5 seconds, with the computer's clock ahead.
  EXPECT_NE(dialogs_.Shown()[1].text.find("is 5 s ahead"), std::string::npos);
}

// Adds nothing to the fixture; it only groups the computer location tests under their own name.
class ComputerLocationTest : public ChartDataDialogTest {};

TEST_F(ComputerLocationTest, OpensWithTheSignsAndStoresOnOkOnly) {
  Program().ComputerLocationLatitude = 0;
  Program().ComputerLocationLongitude = 0;
  Program().ComputerLocationZone = 0;
  EXPECT_FALSE(Edit(2, "Natal", kChartDataComputerLocation, [this](TDATA_DLG& d) {
    // Registered inside the running answer of the outer dialog and before the click that opens the
    // location window.
    dialogs_.AnswerModal([](QWidget& w) {
      auto& window = static_cast<TD_Computer_Location&>(w);
      EXPECT_EQ(FromQt(window.windowTitle()), Cp1251(u8"Месторасположение компьютера"));
      // All three values are zero and follow the chart dialog's convention: south, west, and an
      // east zone.
      EXPECT_TRUE(window.RadioS->isChecked());
      EXPECT_TRUE(window.RadioW->isChecked());
      EXPECT_TRUE(window.RadioButton1->isChecked());
      EXPECT_EQ(FromQt(window.PlaceEdit->text()), Cp1251(u8"Москва"));
      window.LatEdit->SetValue(40.4251);
      window.RadioN->setChecked(true);
      // The fields take magnitudes and the radio buttons give the sign. West is still selected
      // from opening, so 74.0023 is stored as -74.0023.
      window.LongEdit->SetValue(74.0023);
      window.GreenEdit->SetValue(5);
      window.RadioButton2->setChecked(true);
      window.PlaceEdit->setText(QString(90, 'q'));
      window.BitBtn1->click();
      return window.Result();
    });
    d.BitBtn10->click();
    // The outer dialog is cancelled, yet the checks below expect the new location: OK in the inner
    // window stores it at once, independent of the chart.
    return Cancel(d);
  }));
  EXPECT_EQ(Program().ComputerLocationLatitude, 40.4251);
  EXPECT_EQ(Program().ComputerLocationLongitude, -74.0023);
  EXPECT_EQ(Program().ComputerLocationZone, -5.0);
  EXPECT_EQ(Program().ComputerLocationPlace, std::string(78, 'q'));

  // Zeros stay zeros; Cancel after a lookup keeps the location.
  Program().ComputerLocationLatitude = 0;
  Program().ComputerLocationLongitude = 0;
  ASSERT_TRUE(test::WriteSampleAtlas(dir_));
  // A copy, not a reference, so it still holds the old values after the dialog has run.
  const ProgramFlags before = Program();
  EXPECT_FALSE(Edit(2, "Natal", kChartDataComputerLocation, [this](TDATA_DLG& d) {
    dialogs_.AnswerModal([this](QWidget& w) {
      auto& window = static_cast<TD_Computer_Location&>(w);
      EXPECT_TRUE(window.BitBtn3->isEnabled());
      // A third level: the town lookup opened from the location window, whose answer is registered
      // just before the click on BitBtn3.
      dialogs_.AnswerModal([](QWidget& atlas_window) {
        auto& atlas = static_cast<TDD_Towns&>(atlas_window);
        atlas.ResultName = "Murmansk";
        atlas.ResultLatitude = 68.58;
        atlas.ResultLongitude = 33.05;
        atlas.ResultZone = kMissing;
        return mrOk;
      });
      window.BitBtn3->click();
      EXPECT_EQ(FromQt(window.PlaceEdit->text()), "Murmansk");
      EXPECT_TRUE(window.RadioN->isChecked());
      // A town without a zone keeps the zone.
      EXPECT_DOUBLE_EQ(window.GreenEdit->Value(), 5.0);
      EXPECT_TRUE(window.RadioButton2->isChecked());
      window.BitBtn2->click();
      return window.Result();
    });
    // The menu item is a second way to the same window that BitBtn10 opened above.
    d.PopupMenu1->actions()[3]->trigger();
    return Cancel(d);
  }));
  EXPECT_EQ(Program().ComputerLocationPlace, before.ComputerLocationPlace);
  EXPECT_EQ(Program().ComputerLocationZone, before.ComputerLocationZone);
  EXPECT_EQ(Program().ComputerLocationLatitude, 0);

  // OK on zeros writes zeros.
  TD_Computer_Location window;
  // Here the window is built directly and never shown modally; the constructor alone must have
  // loaded the program's location.
  EXPECT_TRUE(window.RadioS->isChecked());
  window.AcceptLocation();
  EXPECT_EQ(window.Result(), mrOk);
  EXPECT_EQ(Program().ComputerLocationLatitude, 0);
  // West is selected for a longitude of zero, so a plain negation would store -0.0, which an
  // equality check cannot tell from 0.
  EXPECT_FALSE(std::signbit(Program().ComputerLocationLongitude));
}

}  // namespace
}  // namespace pendrel
