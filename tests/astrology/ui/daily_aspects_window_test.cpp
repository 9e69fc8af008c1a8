// The daily aspects window driven as a user would: opened from the main
// window's button, a day of the real sky listed, the alarm on a test clock,
// a break that keeps the list, the interpretation lines and the settings
// file written at close.
#include "astrology/ui/tools/daily_aspects_window.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <cmath>
#include <fstream>

#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/time/date_time_text.h"
#include "daily_aspects_fixture.h"
#include "events/models/formula_models.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/time/calendar.h"
#include "main_window_fixture.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/sound.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "platform/timers.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

using platform::Cp1251;
using platform::FromQt;

constexpr double kMinute = DayInCenturies / 1440;

// A moment as milliseconds of the computer's clock (1970 UTC).
std::int64_t UnixMs(double moment) {
  return std::llround((moment * 36525 - 25567.5) * 86'400'000.0);
}

class DailyAspectsWindowTest : public DailyAspectsTestBase {
 protected:
  // A window shown at the clock's present, the calendar on 8 April 2024,
  // the transit-transit aspects of the planets over three days.
  TD_History& Opened() {
    auto* w = new TD_History;
    w->show();
    w->Calendar1->setSelectedDate(QDate(2024, 4, 8));
    w->Settings.UseTrans = ObjectSet{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    w->Settings.UseAspects = ObjectSet{1, 2, 3, 4, 5};
    for (QCheckBox* c : {w->CheckBox1, w->CheckBox3, w->CheckBox4, w->CheckBox5})
      c->setChecked(false);
    w->SpinEdit2->setValue(3);
    return *w;
  }
  static void DoubleClick(TD_History& w, int row) {
    QListWidgetItem* item = w.ListBox1->item(row);
    ASSERT_NE(item, nullptr);
    w.ListBox1->scrollToItem(item);
    const QPoint at = w.ListBox1->visualItemRect(item).center();
    QTest::mouseClick(w.ListBox1->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(w.ListBox1->viewport(), Qt::LeftButton, {}, at);
  }
  // Ticks of 2 s until a message is shown (at most `most` ticks); the
  // present moment then.
  double TickUntilMessage(platform::TestClock& clock, platform::TestDialogs& dialogs, int most) {
    const std::size_t before = dialogs.Shown().size();
    for (int i = 0; i < most && dialogs.Shown().size() == before; ++i) clock.Advance(2000);
    return TD_History::PresentMoment();
  }
  static double Start() { return DateToCenturies(2024, 4, 8, 0); }
};

TEST_F(DailyAspectsWindowTest, ADayIsListedWithItsTimesAndTheNewMoon) {
  platform::TestClock clock;
  clock.SetWallClock(UnixMs(Start()));
  TD_History& w = Opened();
  w.SpinEdit2->setValue(1);
  w.BitBtn1->click();
  ASSERT_GE(w.ListBox1->count(), 1);
  ASSERT_EQ(w.ListBox1->count(), w.DayHits->Count());
  EXPECT_EQ(w.StepCount, 60);
  EXPECT_TRUE(w.Gauge1->isHidden());
  EXPECT_FALSE(w.BitBtn7->isEnabled());
  // One day: the time alone, after two blanks; the lines in time order.
  double last = 0;
  int conjunctions = 0;
  for (int j = 0; j < w.ListBox1->count(); ++j) {
    SCOPED_TRACE(j);
    const std::string line = FromQt(w.ListBox1->item(j)->text());
    const double moment = w.LineMoment(j);
    EXPECT_GE(moment, last);
    last = moment;
    EXPECT_GE(moment, Start());
    EXPECT_LE(moment, Start() + DayInCenturies);
    std::string time;
    DateTimeText(5, time, moment);
    ASSERT_GE(line.size(), time.size() + 2);
    EXPECT_EQ(line.substr(line.size() - time.size() - 2), "  " + time);
    TEventHit hit;
    w.DayHits->GetHit(j, hit);
    const auto* f = hit.Fields<2>();
    if (f != nullptr && f->A2 == 1 && ((f->A1 == 0 && f->A4 == 1) || (f->A1 == 1 && f->A4 == 0)))
      ++conjunctions;
    EXPECT_TRUE(w.FutureMarks[static_cast<std::size_t>(j)]);
  }
  EXPECT_EQ(conjunctions, 1);
}

TEST_F(DailyAspectsWindowTest, TheAlarmFiresTheLeadBeforeTheEventAndOncePerTick) {
  platform::TestClock clock;
  clock.SetWallClock(UnixMs(Start()));
  TD_History& w = Opened();
  w.BitBtn1->click();
  ASSERT_GE(w.ListBox1->count(), 5);
  const double first = w.LineMoment(0);
  platform::TestDialogs dialogs;

  // Lead 10: the first tick less than 10 minutes before the event.
  clock.SetWallClock(UnixMs(first - 12 * kMinute));
  w.SpinEdit3->setValue(10);
  DoubleClick(w, 0);
  ASSERT_TRUE(w.AlarmMarks[0]);
  const int beeps = platform::BeepCount();
  const double fired = TickUntilMessage(clock, dialogs, 200);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_GT(fired + 10 * kMinute, first);
  EXPECT_LE(fired + 10 * kMinute - 2.0 / 86400 * DayInCenturies, first);
  const long minutes = std::lrint((first - fired) / kMinute);
  EXPECT_LE(minutes, 10);
  EXPECT_EQ(dialogs.Shown()[0].caption, "");
  EXPECT_EQ(dialogs.Shown()[0].text, Cp1251(u8"Через ") + std::to_string(minutes) +
                                         Cp1251(u8" минут кульминирует событие !"));
  EXPECT_EQ(platform::BeepCount(), beeps + 1);
  EXPECT_FALSE(w.AlarmMarks[0]);
  EXPECT_EQ(w.ListBox1->currentRow(), 0);
  clock.Advance(20'000);
  EXPECT_EQ(dialogs.Shown().size(), 1u);

  // Lead 0: the first tick after the moment, "0" minutes.
  dialogs.ClearShown();
  const double second = w.LineMoment(1);
  clock.SetWallClock(UnixMs(second - 5.0 / 86400 * DayInCenturies));
  w.SpinEdit3->setValue(0);
  DoubleClick(w, 1);
  ASSERT_TRUE(w.AlarmMarks[1]);
  const double at = TickUntilMessage(clock, dialogs, 10);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_GT(at, second);
  EXPECT_EQ(dialogs.Shown()[0].text, Cp1251(u8"Через 0 минут кульминирует событие !"));

  // Two due in one tick: the earlier line first, the other two seconds on.
  dialogs.ClearShown();
  const int last = w.ListBox1->count() - 1;
  clock.SetWallClock(UnixMs(w.LineMoment(last - 1) - 30 * kMinute));
  DoubleClick(w, last - 1);
  DoubleClick(w, last);
  ASSERT_TRUE(w.AlarmMarks[static_cast<std::size_t>(last - 1)]);
  ASSERT_TRUE(w.AlarmMarks[static_cast<std::size_t>(last)]);
  clock.SetWallClock(UnixMs(w.LineMoment(last) + kMinute));
  clock.Advance(2000);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(w.ListBox1->currentRow(), last - 1);
  clock.Advance(2000);
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(w.ListBox1->currentRow(), last);
  // Past now: the next quiet tick greys every line, and a double click on
  // a grey line arms nothing.
  clock.Advance(2000);
  EXPECT_FALSE(w.FutureMarks[0]);
  DoubleClick(w, 0);
  EXPECT_FALSE(w.AlarmMarks[0]);
  clock.Advance(20'000);
  EXPECT_EQ(dialogs.Shown().size(), 2u);

  // Without "Будильник" nothing fires.
  w.CheckBox6->setChecked(false);
  w.AlarmMarks[2] = 1;
  clock.Advance(4000);
  EXPECT_EQ(dialogs.Shown().size(), 2u);
}

TEST_F(DailyAspectsWindowTest, ABreakKeepsTheListTheMarksAndTheEvents) {
  platform::TestClock clock;
  clock.SetWallClock(UnixMs(Start()));
  TD_History& w = Opened();
  w.BitBtn1->click();
  const int listed = w.ListBox1->count();
  ASSERT_GT(listed, 0);
  DoubleClick(w, 0);
  ASSERT_TRUE(w.AlarmMarks[0]);
  // Another day, broken at its first step.
  w.Calendar1->setSelectedDate(QDate(2024, 4, 20));
  QTimer::singleShot(0, &w, [&w] {
    EXPECT_TRUE(w.BitBtn7->isEnabled());
    w.BitBtn7->click();
  });
  w.BitBtn1->click();
  EXPECT_EQ(w.ListBox1->count(), listed);
  EXPECT_EQ(w.DayHits->Count(), listed);
  EXPECT_TRUE(w.AlarmMarks[0]);
  EXPECT_GE(w.LineMoment(0), Start());
  EXPECT_LT(w.LineMoment(0), Start() + 3 * DayInCenturies);
  EXPECT_FALSE(w.BitBtn7->isEnabled());
  EXPECT_TRUE(w.BitBtn1->isEnabled());
}

TEST_F(DailyAspectsWindowTest, TheYearTakesEffectWhenTheMonthIsChosen) {
  platform::TestClock clock;
  clock.SetWallClock(UnixMs(Start()));
  TD_History& w = Opened();
  w.SpinEdit2->setValue(1);
  w.SpinEdit1->setValue(2023);
  w.BitBtn1->click();
  ASSERT_GE(w.ListBox1->count(), 1);
  EXPECT_GE(w.LineMoment(0), Start());
  // Choosing April again in the month list moves the calendar to 2023.
  w.ComboBox1->activated(3);
  EXPECT_EQ(w.Calendar1->selectedDate(), QDate(2023, 4, 8));
  w.BitBtn1->click();
  ASSERT_GE(w.ListBox1->count(), 1);
  EXPECT_GE(w.LineMoment(0), DateToCenturies(2023, 4, 8, 0));
  EXPECT_LT(w.LineMoment(0), DateToCenturies(2023, 4, 9, 0));
}

TEST_F(DailyAspectsWindowTest, AClosingDuringARunBreaksItAndClosesAfterIt) {
  platform::TestClock clock;
  clock.SetWallClock(UnixMs(Start()));
  QPointer<TD_History> w = &Opened();
  QTimer::singleShot(0, w, [w] { w->close(); });
  w->BitBtn1->click();
  ASSERT_FALSE(w.isNull());
  EXPECT_EQ(w->ListBox1->count(), 0);  // broken: nothing listed
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(w.isNull());
  EXPECT_FALSE(platform::FindFileIgnoringCase(ProgramFilePath("") + kDailyAspectsFileName).empty());
}

TEST_F(DailyAspectsWindowTest, TheInterpretationOfATransitToTheNatalSun) {
  // Born at noon a year before: the Sun returns to its place on 7 or 8
  // April 2024.
  TChartRec& natal = ProgramCharts()[0];
  natal.BirthData = ProgramCharts()[2].BirthData;
  natal.BirthData.Year = 2023;
  natal.BirthData.Month = 4;
  natal.BirthData.Day = 8;
  natal.BirthData.LocalTime = 12.0;
  natal.ObjectFlags.fill(0);
  natal.ObjectFlags[0] = 1;
  natal.ObjectFlags[1] = 1;
  ASSERT_NE(ComputeChart(natal, 0), 0);
  {
    std::ofstream out(ProgramFilePath("") + kInterpretationFileName, std::ios::binary);
    out << "1 1 1 'The Sun on its own place'\r\n";
  }
  platform::TestClock clock;
  clock.SetWallClock(UnixMs(Start()));
  TD_History& w = Opened();
  // The Moon switched off in the natal chart is dropped before the run.
  EXPECT_EQ(w.Settings.RadixSet, (ObjectSet{0, 1}));
  natal.ObjectFlags[1] = 0;
  w.Calendar1->setSelectedDate(QDate(2024, 4, 7));
  w.SpinEdit2->setValue(2);
  w.Settings.UseTrans = ObjectSet{0};
  w.Settings.UseAspects = ObjectSet{1};
  w.CheckBox1->setChecked(true);
  w.CheckBox2->setChecked(false);
  w.BitBtn1->click();
  EXPECT_EQ(w.Settings.RadixSet, ObjectSet{0});
  ASSERT_EQ(w.ListBox1->count(), 1);
  EXPECT_EQ(w.StepCount, 120);
  // Two days: the date and the time.
  std::string text;
  DateTimeText(3, text, w.LineMoment(0));
  EXPECT_NE(FromQt(w.ListBox1->item(0)->text()).find("  " + text), std::string::npos);
  w.ListBox1->setCurrentRow(0);
  EXPECT_FALSE(w.Memo1->isHidden());
  EXPECT_EQ(FromQt(w.Memo1->toPlainText()), " The Sun on its own place");

  // A file without that line: an empty line, the memo hidden.
  {
    std::ofstream out(ProgramFilePath("") + "other.lst", std::ios::binary);
    out << "2 2 1 'The Moon on its own place'\r\n";
  }
  w.MemoInfo = std::make_unique<TMemoInfo>(ProgramFilePath("") + "other.lst");
  w.ListBox1->setCurrentRow(-1);
  w.ListBox1->setCurrentRow(0);
  EXPECT_TRUE(w.Memo1->isHidden());
  EXPECT_EQ(w.Memo1->toPlainText(), "");

  // No file at all (none ships): one line where the text would be, naming
  // the file and the folder it goes in.
  w.MemoInfo = std::make_unique<TMemoInfo>(ProgramFilePath("") + "none.lst");
  w.ListBox1->setCurrentRow(-1);
  w.ListBox1->setCurrentRow(0);
  EXPECT_FALSE(w.Memo1->isHidden());
  const std::string shown = FromQt(w.Memo1->toPlainText());
  EXPECT_NE(shown.find(kInterpretationFileName), std::string::npos) << shown;
  EXPECT_NE(shown.find(ProgramFilePath("")), std::string::npos) << shown;
  EXPECT_EQ(shown.find('\n'), std::string::npos) << "one line";
}

TEST_F(DailyAspectsWindowTest, ClosingWritesTheSetsAndSwitchesAndTheNextWindowReadsThem) {
  platform::TestClock clock;
  TD_History* w = &Opened();
  w->CheckBox3->setChecked(true);
  w->SpinEdit2->setValue(4);
  w->Settings.UseAspects = ObjectSet{3, 22};
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const TSpecIniFile ini(ProgramFilePath("") + kDailyAspectsFileName);
  EXPECT_EQ(ini.ReadInteger("OPTIONS", "SpinEdit2", 0), 4);
  auto* again = new TD_History;
  again->show();
  EXPECT_EQ(again->SpinEdit2->value(), 4);
  EXPECT_TRUE(again->CheckBox3->isChecked());
  EXPECT_FALSE(again->CheckBox4->isChecked());
  EXPECT_EQ(again->Settings.UseAspects, (ObjectSet{3, 22}));
  EXPECT_EQ(again->Settings.UseTrans, ObjectSet::Range(0, 9));
}

}  // namespace
}  // namespace pendrel::test
