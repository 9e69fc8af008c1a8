// "Upcoming Events" and "Calculator" as the user opens them from the main
// window's "Tools": their layouts and defaults, the event sets, a
// calculation over weekday events of a daily history that runs on past
// its last bar, the table with its marks, the reports, the calendar, the
// events clipboard and the profit test; the calculator's runs, its lines
// and its distributions.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/ui/tools/calculator_window.h"
#include "analysis/ui/upcoming/economic_frame.h"
#include "analysis/ui/upcoming/upcoming_window.h"
#include "commands/main_window_commands.h"
#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "foundation/math/chi_square.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/os.h"
#include "platform/spreadsheet.h"
#include "platform/text_codec_qt.h"
#include "shell/criteria_sources.h"
#include "shell/lbc_profile.h"
#include "shell/notifications.h"

namespace pendrel::test {
namespace {

// Midnight of day `bar` from Monday 2 January 2017, exactly as a calendar
// event's moment is made.
double DayMoment(int bar) {
  const double about = DateToCenturies(2017, 1, 2, 12) + (bar - 1) * DayInCenturies;
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(about, year, month, day, hours, packed);
  return DateToCenturies(year, month, day, 0);
}

constexpr double kMinute = DayInCenturies / 1440;
constexpr int kWeeks = 20;
constexpr int kHistoryDays = 7 * kWeeks;

class UpcomingWindowTest : public MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    platform::SetLaunchHookForTests(
        [this](const std::string& program, const std::vector<std::string>& arguments) {
          launched_.push_back(program);
          for (const std::string& a : arguments) launched_.push_back(a);
          return true;
        });
    platform::SetSpreadsheetFolderForTests(dir_.path());
  }
  void TearDown() override {
    for (const QPointer<QWidget>& w : opened_) delete w.data();
    platform::SetLaunchHookForTests(nullptr);
    platform::SetSpreadsheetFolderForTests("");
    MainWindowTestBase::TearDown();
  }

  // The shown main window with its commands and both windows registered.
  TForm1& Ready() {
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    RegisterUpcomingEventsWindow();
    RegisterCalculatorWindow();
    return w;
  }
  // 20 weeks of daily bars at midnight: Mondays rise, Tuesdays fall,
  // Wednesdays span 12 per cent of their close, the other days alternate by
  // week; the table runs two weeks on (a minute after each midnight).
  void LoadWeeks(TForm1& w) {
    TTime_Set& h = w.BarTable().History();
    h.TimeTick = DayInCenturies;
    for (int i = 0; i < kHistoryDays; ++i) {
      const int weekday = i % 7;  // 0 Monday
      const int direction = weekday == 0 ? 1 : weekday == 1 ? -1 : (i / 7) % 2 == 0 ? 1 : -1;
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DayMoment(i + 1);
      bar->Fields[kOpen] = 100;
      bar->Fields[kClose] = 100 + direction;
      bar->Fields[kLow] = std::min(100, 100 + direction) - 0.5;
      bar->Fields[kHigh] = bar->Fields[kLow] + (weekday == 2 ? 12 : 2);
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
    h.ComputeTimeRange();
    h.BuildTimeAxis(h.LastBarTime);
    ComputeFieldRanges(h);
    h.Loaded = true;
    const int n = kHistoryDays + 14;
    w.BarTable().SetTimeRange(DayMoment(1) + kMinute, DayMoment(n) + kMinute);
    ASSERT_EQ(w.BarTable().Reallocate(n), TReallocation::Done);
    w.BarCount = n;
    w.BarTable().BarsFilled = true;
  }
  // The user's command; the window it opened.
  template <class Window>
  Window* Open(const char* command) {
    window_->Timer1Timer();
    QObject* control = window_->findChild<QObject*>(command);
    EXPECT_NE(control, nullptr) << command;
    if (auto* item = qobject_cast<QAction*>(control)) {
      EXPECT_TRUE(item->isEnabled());
      item->trigger();
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
      EXPECT_TRUE(button->isEnabled());
      button->click();
    }
    Window* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<Window*>(top); c != nullptr && !c->Released()) {
        bool known = false;
        for (const QPointer<QWidget>& o : opened_) known = known || o.data() == c;
        if (!known) made = c;
      }
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  // The window on the weekday history with the weekday events chosen
  // "Manually", and the true-range effect asked for from 5 per cent.
  TWWPD_Upcoming1* OpenOnWeekdays() {
    TForm1& w = Ready();
    LoadWeeks(w);
    TWWPD_Upcoming1* u = Open<TWWPD_Upcoming1>("UpcomingEvents1");
    if (u == nullptr) return nullptr;
    CriteriaSources().RunCriteriaChooser = [](TEvList& chosen, const std::set<int>& pages) {
      EXPECT_TRUE(pages.empty());
      chosen.AddWeekdayEvents();
      return true;
    };
    Menu(*u, "Manually1")->trigger();
    u->CheckListBox1->SetChecked(2, true);
    u->NumInp3->SetValue(5);
    u->BitBtn4->click();
    return u;
  }
  static QAction* Menu(TWWPD_Upcoming1& u, const char* name) {
    auto* action = u.findChild<QAction*>(name);
    EXPECT_NE(action, nullptr) << name;
    return action;
  }
  static std::string Cell(const TWWPD_Upcoming1& u, int row, int column) {
    const QTableWidgetItem* item = u.StringGrid1->item(row, column);
    return item != nullptr ? platform::FromQt(item->text()) : std::string();
  }

  std::vector<QPointer<QWidget>> opened_;
  std::vector<std::string> launched_;
};

TEST_F(UpcomingWindowTest, OpensFromToolsWithTheActiveDegreesOfDailyBars) {
  ShownWithTable(60);
  window_->BarTable().BarsFilled = true;
  InstallMainWindowCommands(*window_);
  RegisterUpcomingEventsWindow();
  RegisterCalculatorWindow();
  TWWPD_Upcoming1* u = Open<TWWPD_Upcoming1>("UpcomingEvents1");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->windowTitle(), "Upcoming Events");
  EXPECT_TRUE(u->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(u->Stats.Table(), &window_->BarTable());
  EXPECT_EQ(u->Profile, window_->LbcProfile());
  ASSERT_EQ(u->PageControl1->count(), 4);
  EXPECT_EQ(u->PageControl1->tabText(0), "Data");
  EXPECT_EQ(u->PageControl1->tabText(3), "Profit");
  // "Final": no profit tab.
  EXPECT_FALSE(u->PageControl1->isTabVisible(3));
  EXPECT_EQ(u->ComboBox1->currentText(), "Final");
  EXPECT_EQ(u->ComboBox2->currentText(), "Squared Overnight");
  EXPECT_EQ(u->ComboBox3->currentText(), "1");
  EXPECT_EQ(u->Panel2->text(), "1464 events");
  EXPECT_EQ(u->ListBox2->count(), 1464);
  // The names' glyph codes show as their symbols, never as the Cyrillic
  // letters the bytes are in the code page.
  for (int i = 0; i < u->ListBox2->count(); ++i) {
    const QString name = u->ListBox2->item(i)->text();
    const bool cyrillic = std::any_of(name.begin(), name.end(), [](QChar ch) {
      return ch.unicode() >= 0x0400 && ch.unicode() <= 0x04FF;
    });
    ASSERT_FALSE(cyrillic) << i << ": " << name.toStdString();
  }
  for (const pendrel::TEvListItem& item : u->Stats.Events.ItemList()) ASSERT_EQ(item.event.CM, 1);
  EXPECT_TRUE(u->StringGrid1->isHidden());
  EXPECT_TRUE(u->BitBtn1->isHidden());
  EXPECT_EQ(u->StringGrid1->columnWidth(2), 230);
  EXPECT_NEAR(u->NumInp2->Value(), 100 - 100 * ChiSquareProbability(3.0), 0.01);
  EXPECT_FALSE(u->NumInp2->isEnabled());
  EXPECT_TRUE(u->CheckListBox1->Checked(0));
  EXPECT_TRUE(u->CheckListBox1->Checked(1));
  EXPECT_FALSE(u->CheckListBox1->Checked(2));
  EXPECT_FALSE(u->CheckListBox1->Checked(3));
  EXPECT_EQ(u->CheckListBox1->ItemText(3), "Close- previous Close");
  EXPECT_EQ(u->Panel6->text().toStdString(),
            "Max Training Interval=" + PeriodToStr(0, 9 * 365.24219879L));
  // "Stat" ran at the show: the fixture's ranges of 4 on closes near 100,
  // with the setting as its control writes it.
  EXPECT_EQ(u->Panel9->text(), "True range is higher than 2.5% for 100.00% bars (59 from 59)");
  EXPECT_EQ(u->SpeedButton5->toolTip(), "Calendar");
  EXPECT_EQ(Menu(*u, "ActiveDegress1")->text(), "Active Degress");
  // The tool button opens a further window.
  TWWPD_Upcoming1* second = Open<TWWPD_Upcoming1>("SpeedButton63");
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, u);
}

TEST_F(UpcomingWindowTest, QuarterHourBarsStepTheInMundoSeriesByThreeDegrees) {
  TForm1& w = ShownWithTable(60);
  w.BarTable().BarsFilled = true;
  w.BarTable().History().TimeTick = DayInCenturies / 96;
  InstallMainWindowCommands(w);
  RegisterUpcomingEventsWindow();
  TWWPD_Upcoming1* u = Open<TWWPD_Upcoming1>("UpcomingEvents1");
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->Panel2->text(), "840 events");
  // The Ptolemaic aspects add the Ascendant and MC for intraday bars.
  Menu(*u, "TransitTransitPtolemyAspects1")->trigger();
  EXPECT_EQ(u->Panel2->text().toStdString(), std::to_string(u->Stats.Events.Count()) + " events");
  EXPECT_GT(u->Stats.Events.Count(), 100);
}

TEST_F(UpcomingWindowTest, CalculatesTheWeekdaysAndShowsTheirNextDates) {
  TWWPD_Upcoming1* u = OpenOnWeekdays();
  ASSERT_NE(u, nullptr);
  EXPECT_EQ(u->Panel2->text(), "7 events");
  u->SpeedButton1->click();
  EXPECT_EQ(u->Panel8->text(), "1 UP events/1 DOWN events; 3 from 7 (42.86)% important!");
  ASSERT_EQ(u->ListBox3->count(), 3);
  EXPECT_NE(u->ListBox3->item(0)->text().indexOf("    EFFECT 100.0 (20 UP : 0 DOWN)"), -1)
      << u->ListBox3->item(0)->text().toStdString();
  EXPECT_TRUE(u->ProgressBar1->isHidden());
  EXPECT_TRUE(u->BitBtn1->isHidden());
  // Two weeks ahead: Monday, Tuesday and Wednesday of each.
  ASSERT_FALSE(u->StringGrid1->isHidden());
  ASSERT_EQ(u->StringGrid1->rowCount(), 7);
  EXPECT_EQ(Cell(*u, 0, 0), "Data");
  EXPECT_EQ(Cell(*u, 0, 2), "Effect");
  EXPECT_EQ(Cell(*u, 1, 2), "UP  100.0% (20 up/ 0 down)");
  EXPECT_EQ(Cell(*u, 2, 2), "DOWN  100.0%  (20 down/ 0 up)");
  EXPECT_EQ(Cell(*u, 3, 2), "TRUE RANGE  higher 5.00%  (20 from 20)");
  EXPECT_EQ(Cell(*u, 1, 0).substr(Cell(*u, 1, 0).size() - 4), " MON");
  EXPECT_EQ(Cell(*u, 6, 0).substr(Cell(*u, 6, 0).size() - 4), " WED");
  ASSERT_EQ(u->RowColors.Count(), 7);
  EXPECT_EQ(u->RowColors.Get(0), static_cast<std::int32_t>(platform::RGBColor(192, 192, 192)));
  EXPECT_EQ(u->RowColors.Get(1), static_cast<std::int32_t>(platform::clWhite));
  // A row's effect in the status panel.
  u->StringGrid1->cellClicked(2, 1);
  EXPECT_EQ(u->Panel5->text(), "Effect=100.0%  (20 down / 0 up)");
  // The bias hides the table until the next calculation.
  u->TrackBar1->setValue(1050);
  EXPECT_TRUE(u->StringGrid1->isHidden());
}

TEST_F(UpcomingWindowTest, TheTablesMarksByEffect) {
  TWWPD_Upcoming1* u = OpenOnWeekdays();
  ASSERT_NE(u, nullptr);
  u->SpeedButton1->click();
  ASSERT_EQ(u->StringGrid1->rowCount(), 7);
  // Each effect cell drawn 100 x 20: the mark's box spans x 1..9 and ends
  // at y = 20 - 6 = 14.
  const auto draw = [&](int row) {
    QImage image(100, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    u->StringGrid1DrawCell(painter, QRect(0, 0, 100, 20), 2, row);
    return image;
  };
  const QImage up = draw(1), down = draw(2), range = draw(3);
  EXPECT_EQ(up.pixelColor(5, 12), QColor(0, 255, 0));
  EXPECT_EQ(down.pixelColor(5, 9), QColor(255, 145, 133));
  EXPECT_EQ(range.pixelColor(5, 9), QColor(255, 255, 0));
  EXPECT_EQ(range.pixelColor(5, 12), QColor(0, 0, 255));
  // White behind the mark and the text.
  EXPECT_EQ(up.pixelColor(50, 1), QColor(255, 255, 255));
  // The header row, silver.
  EXPECT_EQ(draw(0).pixelColor(1, 1), QColor(192, 192, 192));
}

TEST_F(UpcomingWindowTest, ReportsSheetAndCalendarOfTheTable) {
  TWWPD_Upcoming1* u = OpenOnWeekdays();
  ASSERT_NE(u, nullptr);
  // Hidden table: no report, no dialog.
  Menu(*u, "HTMLfile1")->trigger();
  EXPECT_TRUE(dialogs_.Shown().empty());
  u->SpeedButton1->click();
  const std::string report = dir_.file("upcoming report.txt");
  dialogs_.AnswerText(report);
  Menu(*u, "HTMLfile1")->trigger();
  std::string html;
  ASSERT_TRUE(platform::ReadFileBytes(dir_.file("upcoming report.htm"), html));
  const std::size_t green = html.find("<font color=\"#00FF00\">UP  100.0%");
  const std::size_t red = html.find("<font color=\"#FF0000\">DOWN  100.0%");
  const std::size_t range = html.find("</font></td><td>TRUE RANGE  higher");
  EXPECT_NE(green, std::string::npos);
  EXPECT_LT(green, red);
  EXPECT_LT(red, range);
  EXPECT_EQ(html.find("</tr>"), std::string::npos);
  // A cancelled dialog writes nothing.
  std::filesystem::remove(platform::NativePath(dir_.file("upcoming report.htm")));
  dialogs_.AnswerText("", platform::mrCancel);
  Menu(*u, "HTMLfile1")->trigger();
  EXPECT_FALSE(Exists("upcoming report.htm"));

  // The sheet goes to the desktop as a flat spreadsheet file.
  Menu(*u, "Excelfile1")->trigger();
  ASSERT_EQ(launched_.size(), 1u);
  std::string sheet;
  ASSERT_TRUE(platform::ReadFileBytes(launched_[0], sheet));
  EXPECT_NE(sheet.find("higher 5.00%"), std::string::npos);
  EXPECT_NE(sheet.find("QoraFont"), std::string::npos);

  // The calendar: a name with blanks reaches the companion with "%20".
  launched_.clear();
  std::filesystem::create_directories(platform::NativePath(ProgramFilePath("Work")));
  dialogs_.AnswerText(ProgramFilePath("Work") + "next weeks.txt");
  dialogs_.AnswerText("Weekdays");
  u->SpeedButton5->click();
  ASSERT_EQ(launched_.size(), 2u);
  EXPECT_EQ(launched_[1], ProgramFilePath("Work") + "next%20weeks.pd_ics");
  std::string calendar;
  ASSERT_TRUE(platform::ReadFileBytes(ProgramFilePath("Work") + "next weeks.pd_ics", calendar));
  for (const char* key : {"NAME=UPCOMING_EVENTS", "HEADERS=Date@Event@Effect",
                          "TABLE=Arial@QoraFont@Arial", "CALENDAR_NAME=Weekdays", "INSTRUMENT="})
    EXPECT_NE(calendar.find(std::string(key) + "\r\n"), std::string::npos) << key;
  EXPECT_NE(calendar.find("\x01UP  100.0% (20 up/ 0 down)\r\n"), std::string::npos);
  // Cancelled: nothing written, nothing started.
  launched_.clear();
  dialogs_.AnswerText("", platform::mrCancel);
  u->SpeedButton5->click();
  EXPECT_TRUE(launched_.empty());
}

TEST_F(UpcomingWindowTest, EventsIntoTheClipboard) {
  TWWPD_Upcoming1* u = OpenOnWeekdays();
  ASSERT_NE(u, nullptr);
  u->BitBtn5->click();
  EXPECT_EQ(EventsClipboard().Count(), 7);
  u->SpeedButton1->click();
  u->BitBtn6->click();
  ASSERT_EQ(EventsClipboard().Count(), 3);
  EXPECT_EQ(EventsClipboard().ItemList()[0].event.T, 14);
  // The orb field is offered for the second way only.
  EXPECT_TRUE(u->HEditMask1->isHidden());
  u->ComboBox4->setCurrentIndex(1);
  EXPECT_FALSE(u->HEditMask1->isHidden());
  EXPECT_DOUBLE_EQ(u->HEditMask1->RealValue(), 15.0);
  u->BitBtn6->click();
  EXPECT_EQ(EventsClipboard().Count(), 3);
}

TEST_F(UpcomingWindowTest, ChoosersAndAnEmptyEventList) {
  TWWPD_Upcoming1* u = OpenOnWeekdays();
  ASSERT_NE(u, nullptr);
  // Closed without OK: the events stay.
  CriteriaSources().RunCriteriaChooser = [](TEvList& chosen, const std::set<int>&) {
    chosen.AddWeekdayEvents();
    return false;
  };
  Menu(*u, "Manually1")->trigger();
  EXPECT_EQ(u->Stats.Events.Count(), 7);
  CriteriaSources().RunTermsBuilder = [](TFindDynamic*, TPredictorProfile*, TEvList&, bool in_mundo,
                                         int& add_to_list) {
    EXPECT_FALSE(in_mundo);  // daily bars
    EXPECT_EQ(add_to_list, 0);
    return false;
  };
  Menu(*u, "RulersDetrimentsTermsFaces1")->trigger();
  EXPECT_EQ(u->Stats.Events.Count(), 7);
  // An OK with nothing chosen empties the list: the calculation says so.
  CriteriaSources().RunCriteriaChooser = [](TEvList&, const std::set<int>&) { return true; };
  Menu(*u, "Manually1")->trigger();
  EXPECT_EQ(u->Panel2->text(), "0 events");
  u->SpeedButton1->click();
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "Please select astrological events to calculate!");
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
  EXPECT_TRUE(u->Stats.Effects.empty());
  EXPECT_EQ(u->Panel8->text(), "0 UP events/0 DOWN events");
}

TEST_F(UpcomingWindowTest, ACalculationKeepsTheWindowAndRefusesASecondStart) {
  TWWPD_Upcoming1* u = OpenOnWeekdays();
  ASSERT_NE(u, nullptr);
  bool seen_running = false;
  bool stayed = false;
  QTimer::singleShot(0, u, [&] {
    seen_running = u->Calculating();
    EXPECT_FALSE(u->SpeedButton2->isEnabled());
    EXPECT_FALSE(u->ProgressBar1->isHidden());
    u->close();
    stayed = u->isVisible() && !u->Released();
    u->SpeedButton1->click();
  });
  u->SpeedButton1->click();
  EXPECT_TRUE(seen_running);
  EXPECT_TRUE(stayed);
  EXPECT_FALSE(u->Calculating());
  EXPECT_TRUE(u->SpeedButton2->isEnabled());
  EXPECT_EQ(u->Stats.Effects.size(), 3u);
  EXPECT_EQ(u->StringGrid1->rowCount(), 7);
  // Done: now it closes.
  u->close();
  EXPECT_TRUE(u->Released());
}

TEST_F(UpcomingWindowTest, BreakStopsAfterTheEventInProgress) {
  TWWPD_Upcoming1* u = OpenOnWeekdays();
  ASSERT_NE(u, nullptr);
  QTimer::singleShot(0, u, [&] { u->BitBtn1->click(); });
  u->SpeedButton1->click();
  EXPECT_TRUE(u->Stats.BreakFlag);
  EXPECT_EQ(u->Stats.Effects.size(), 1u);
  EXPECT_TRUE(u->StringGrid1->isHidden());
  EXPECT_EQ(u->ListBox3->count(), 1);
}

TEST_F(UpcomingWindowTest, BackTestingTradesTheSignalsAfterTheBorder) {
  TWWPD_Upcoming1* u = OpenOnWeekdays();
  ASSERT_NE(u, nullptr);
  u->ComboBox1->setCurrentIndex(1);
  EXPECT_TRUE(u->PageControl1->isTabVisible(3));
  // The border on the Sunday of week 18: Mondays 127, 134 and Tuesdays 128,
  // 135 lie in the history after it, the Wednesdays give no signal.
  window_->LbcProfile()->SetLbc(DayMoment(126));
  u->SpeedButton1->click();
  EXPECT_DOUBLE_EQ(u->Stats.EndMoment, DayMoment(126));
  u->BitBtn3->click();
  ASSERT_EQ(u->Trades.size(), 4u);
  EXPECT_DOUBLE_EQ(u->Trades[0].Moment, DayMoment(127));
  EXPECT_DOUBLE_EQ(u->Trades[1].Moment, DayMoment(128));
  // The diagram: the profit curve in red.
  QImage image(400, 300, QImage::Format_RGB32);
  {
    QPainter painter(&image);
    platform::TCanvas canvas(painter);
    u->PaintBox1Paint(canvas, 400, 300);
  }
  bool red = false;
  for (int y = 0; y < 300 && !red; ++y)
    for (int x = 12; x < 340 && !red; ++x) red = image.pixelColor(x, y) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
  // Fewer than three trades: white only.
  u->Trades.resize(2);
  {
    QPainter painter(&image);
    platform::TCanvas canvas(painter);
    u->PaintBox1Paint(canvas, 400, 300);
  }
  for (int y = 0; y < 300; y += 7)
    for (int x = 0; x < 400; x += 7) ASSERT_EQ(image.pixelColor(x, y), QColor(255, 255, 255));
}

class CalculatorWindowTest : public UpcomingWindowTest {};

TEST_F(CalculatorWindowTest, OpensFromToolsWithItsLayout) {
  TForm1& w = Ready();
  LoadWeeks(w);
  TWWPD_Calculator* c = Open<TWWPD_Calculator>("Calculator1");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->windowTitle(), "Calculator");
  EXPECT_TRUE(c->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(c->PageControl1->tabText(0), "Profit Curve");
  EXPECT_EQ(c->PageControl1->tabText(1), "Trade Options");
  EXPECT_EQ(c->PageControl2->tabPosition(), QTabWidget::West);
  EXPECT_EQ(c->PageControl2->tabText(1), "Profit Ditribution");
  EXPECT_EQ(c->PageControl2->tabText(2), "Capital Distribution");
  EXPECT_EQ(c->SpinEdit1->value(), 60);
  EXPECT_EQ(c->SpinEdit1->maximum(), 100);
  EXPECT_EQ(c->SpinEdit2->value(), 5);
  EXPECT_EQ(c->SpinEdit2->maximum(), 100'000);
  EXPECT_EQ(c->Label4->text(), "bars ahead");
  EXPECT_EQ(c->FFr_Economic1->ComboBox2->currentText(), "100%");
  EXPECT_EQ(c->FFr_Economic1->Edit8->text(), "100.0");
  EXPECT_TRUE(c->Memo1->toPlainText().isEmpty());
  // A second use opens a second calculator.
  EXPECT_NE(Open<TWWPD_Calculator>("Calculator1"), c);
  // Another history: the calculators close.
  platform::BroadcastUserMessage(kModelsInvalidMessage, 1, 0);
  EXPECT_TRUE(c->Released());
}

// The band of the histogram holds something other than white.
bool CurveDrawn(const TQoraDoubleList& values) {
  QImage image(300, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  platform::TCanvas canvas(painter);
  TWWPD_Calculator::PaintDistribution(canvas, 300, 200, values);
  for (int y = 0; y < 145; ++y)
    for (int x = 0; x < 300; ++x)
      if (image.pixelColor(x, y) != QColor(255, 255, 255)) return true;
  return false;
}

TEST_F(CalculatorWindowTest, CertainForecastsHaveNoSpreadAndNoCurve) {
  TForm1& w = Ready();
  LoadWeeks(w);
  TWWPD_Calculator* c = Open<TWWPD_Calculator>("Calculator1");
  ASSERT_NE(c, nullptr);
  c->SpinEdit1->setValue(100);
  c->BitBtn1->click();
  const QStringList lines = c->Memo1->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0], "Initial capital=$100.00");
  EXPECT_TRUE(lines[1].startsWith("Capital=$")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].endsWith("% (Var=0.00000%)")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].endsWith("% (Var=0.00000%)")) << lines[2].toStdString();
  // Steps of 5 from bar 1 while the exit lies before bar 140, 27 of them,
  // 19 with a move: 19 trades in 139 days.
  EXPECT_EQ(lines[3], "Total trades=19  (50 trades per year)");
  EXPECT_FALSE(CurveDrawn(c->Runs.TotalProfits));
  EXPECT_FALSE(CurveDrawn(c->Runs.FinalCapitals));
  // Right three times in five: the profits spread, and the capital with
  // them, since the calculator reinvests everything.
  c->SpinEdit1->setValue(60);
  c->BitBtn1->click();
  EXPECT_TRUE(CurveDrawn(c->Runs.TotalProfits));
  EXPECT_TRUE(CurveDrawn(c->Runs.FinalCapitals));
  // Without reinvesting the capital stays: one value.
  c->FFr_Economic1->ComboBox2->setCurrentIndex(0);
  c->BitBtn1->click();
  EXPECT_FALSE(CurveDrawn(c->Runs.FinalCapitals));
  EXPECT_TRUE(CurveDrawn(c->Runs.TotalProfits));
  EXPECT_NE(c->Memo1->toPlainText().indexOf("Capital=$100.00=100.00% (Var=0.00000%)"), -1);
  // Nothing computed yet paints white alone.
  EXPECT_FALSE(CurveDrawn(TQoraDoubleList()));
}

TEST_F(CalculatorWindowTest, AHorizonAsLongAsTheHistoryTradesNothing) {
  TForm1& w = Ready();
  LoadWeeks(w);
  TWWPD_Calculator* c = Open<TWWPD_Calculator>("Calculator1");
  ASSERT_NE(c, nullptr);
  c->SpinEdit2->setValue(kHistoryDays - 1);
  c->BitBtn1->click();
  EXPECT_NE(c->Memo1->toPlainText().indexOf("Total trades=0  (0 trades per year)"), -1);
}

}  // namespace
}  // namespace pendrel::test
