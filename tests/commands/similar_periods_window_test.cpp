// The "Similar Periods Finder" as the user opens it from the main window's
// "Tools" > "Pattern" menu: its controls and defaults, its models, its
// settings, the automatic searches, and the back test with its report.
#include "analysis/ui/similarity/similar_periods_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/ui/similarity/similarity_report_window.h"
#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/ui/mask_edits.h"
#include "main_window_fixture.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/shape.h"
#include "price/files/task_file.h"
#include "shell/lbc_profile.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

// Drives the window the way a user does, by menu action, button clicks and broadcast messages, and
// then reads the public state of the window, its finder and its report. Open loads the bars into
// the main window, triggers the menu action and asks Newest for the window that appeared. Newest
// records what it returns in opened_, which serves both to tell new windows from known ones and to
// let TearDown delete them. Searches and the back test need a model, so tests first load one from
// a file or build one from the main history.
class SimilarPeriodsWindowTest : public MainWindowTestBase {
 protected:
  // Reports and finder windows go before the base class tears down the main window they were
  // opened from. A window that has already been destroyed leaves a null QPointer, and deleting
  // null does nothing.
  void TearDown() override {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (qobject_cast<TMM_Similarity_BT*>(top) != nullptr) delete top;
    for (const QPointer<TMM_Simalarity1>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars and its commands; then the
  // user's "Similarity".
  TMM_Simalarity1* Open(int bars = 400) {
    // The main window's tick is called by hand, so nothing here waits for the event loop. It comes
    // after the bars are sorted and marked as filled, because the tick should see a finished
    // history.
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    RegisterSimilarPeriodsWindow();
    LoadHistory(bars);
    w.BarTable().History().SortBarsByTime();
    w.BarTable().BarsFilled = true;
    w.Timer1Timer();
    // The action is looked up by its object name. ASSERT_NE cannot be used in a function that
    // returns a value, so the failure is recorded with EXPECT_NE and the null return makes the
    // caller stop.
    auto* item = w.findChild<QAction*>("Similarity1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    item->trigger();
    return Newest();
  }
  // A window counts as new when it is not released and not yet in opened_. Since the result is
  // recorded at once, a second call without another opening returns null. Call it once per opened
  // window, or the window is left out of TearDown.
  TMM_Simalarity1* Newest() {
    TMM_Simalarity1* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TMM_Simalarity1*>(top); c != nullptr && !c->Released()) {
        // Entries of destroyed windows have turned null, so a new window that happens to reuse an
        // old address is still seen as new.
        if (std::find(opened_.begin(), opened_.end(), c) == opened_.end()) made = c;
      }
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  // Returns the first report among the top-level widgets. A test that runs two back tests deletes
  // the first report in between, so that this cannot return the old one.
  static TMM_Similarity_BT* ReportWindow() {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* r = qobject_cast<TMM_Similarity_BT*>(top)) return r;
    return nullptr;
  }
  // This is the live history and not a copy: a bar added through it is what the finder sees at its
  // next search.
  TTime_Set& Main() { return window_->BarTable().History(); }
  // A ".pt1"/".pt2" pair of the main bars first .. last.
  std::string ModelFile(const std::string& name, int first, int last) {
    // Bars are counted from 1, and both ends are included: first 1 and last 300 give 300 ticks.
    // Ticks and Times grow together, so entry i of both belongs to the same bar, and the price is
    // the bar's close.
    TSmallTickArray a;
    a.Name = name;
    for (int b = first; b <= last; ++b) {
      a.Ticks.push_back({Main().Bar(b)->Moment, Main().Bar(b)->Fields[kClose]});
      a.Times.push_back(Main().Bar(b)->Moment);
    }
    std::filesystem::create_directories(ProgramFilePath(kSimilarityModelsFolder));
    const std::string file = ProgramFilePath(kSimilarityModelsFolder) + name + ".pt1";
    EXPECT_TRUE(a.SaveToFiles(file));
    return file;
  }
  std::vector<QPointer<TMM_Simalarity1>> opened_;
};

// Keeps the display order, so comparing with an expected list checks the order as well as the
// texts. The order matters because settings and code refer to choices by index.
std::vector<std::string> Items(const QComboBox& c) {
  std::vector<std::string> items;
  for (int i = 0; i < c.count(); ++i) items.push_back(c.itemText(i).toStdString());
  return items;
}

TEST_F(SimilarPeriodsWindowTest, OpensFromThePatternMenuWithItsDefaults) {
  // With 149 bars the menu action brings up no window, while the 300 and 400 bars used elsewhere
  // do.
  EXPECT_EQ(Open(149), nullptr);
  // Normally there is nothing to delete here. If a window did open by mistake, it is removed so
  // that the rest of the test looks at one window.
  for (const QPointer<TMM_Simalarity1>& w : opened_) delete w.data();
  opened_.clear();
  TMM_Simalarity1* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Similar Periods Finder");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_TRUE(w->SeparatePanel());
  EXPECT_EQ(w->LineColor(), StandardLineColors[0]);
  EXPECT_EQ(w->Shape1->BrushColor(), StandardLineColors[0]);
  const std::vector<std::string> tabs = {"Model", "View", "Algorithm", "Filter", "Back Testing"};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(w->PageControl1->tabText(i).toStdString(), tabs[i]);
  struct Spin {
    QSpinBox* spin;
    int min, max, value;
  } spins[] = {{w->SpinEdit1, 3, 10000, 50}, {w->SpinEdit2, 10, 10000, 100},
               {w->SpinEdit3, 2, 100, 25},   {w->SpinEdit4, 1, 100000, 300},
               {w->SpinEdit5, 1, 99, 50},    {w->SpinEdit6, 1, 300, 3}};
  // SCOPED_TRACE adds the control's object name to a failure message; without it a failed row of
  // the table could not be told from the others.
  for (const Spin& s : spins) {
    SCOPED_TRACE(s.spin->objectName().toStdString());
    EXPECT_EQ(s.spin->minimum(), s.min);
    EXPECT_EQ(s.spin->maximum(), s.max);
    EXPECT_EQ(s.spin->value(), s.value);
  }
  struct Combo {
    QComboBox* box;
    std::vector<std::string> items;
  } combos[] = {
      {w->ComboBox1, {"Compare price", "Compare oscillator"}},
      {w->ComboBox2, {"Last bar", "LBC"}},
      {w->ComboBox3, {"Best line", "Committee"}},
      {w->ComboBox4,
       {"Committee + Averaged line", "Averaged committee line only", "Committee only"}},
      {w->ComboBox5,
       {"No filter", "The same DAY OF WEEK", "The same MONTH", "The same HOURS", "Specific HOURS",
        "Interval"}},
      {w->ComboBox6, {"Use these hours", "Exclude these hours"}},
      {w->ComboBox7, {"1 hour", "2 hours", "3 hours", "4 hours", "6 hours"}},
  };
  for (const Combo& c : combos) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    EXPECT_EQ(Items(*c.box), c.items);
    EXPECT_EQ(c.box->currentIndex(), 0);
  }
  EXPECT_EQ(w->TrackBar2->value(), 100);
  EXPECT_EQ(w->PanelHeightPercent(), 100);
  EXPECT_TRUE(w->CheckBox1->isChecked());
  EXPECT_TRUE(w->CheckBox3->isChecked());
  EXPECT_FALSE(w->CheckBox4->isChecked());
  EXPECT_EQ(w->HEditMask1->RealValue(), 9);
  EXPECT_EQ(w->HEditMask2->RealValue(), 12);
  EXPECT_EQ(w->Edit1->text(), "10 15 20 30 50 100");
  EXPECT_EQ(w->Edit2->text(), "1 2 5 10 15 20 30 50");
  EXPECT_EQ(w->Edit3->text(), "3 5 10 15 25");
  EXPECT_TRUE(w->Edit4->text().isEmpty());
  EXPECT_TRUE(w->BitBtnBreak->isHidden());
  EXPECT_EQ(w->CommitteeColor, 0x808000u);
  EXPECT_EQ(w->Timer1->interval(), 500);
  // The timer is running, but its 500 ms ticks need an event loop. Tests therefore call TimerTick
  // themselves when they want button states brought up to date.
  EXPECT_TRUE(w->Timer1->isActive());
  // Nothing to refresh or run without a model.
  EXPECT_FALSE(w->SpeedButtonRefresh->isEnabled());
  EXPECT_FALSE(w->BitBtnRun->isEnabled());
  // "Period=" with the oscillator, the committee size with the committee.
  EXPECT_TRUE(w->SpinEdit2->isHidden());
  // The two fields depend on different lists: the oscillator choice shows SpinEdit2 and leaves
  // SpinEdit3 hidden until the committee is chosen in ComboBox3.
  w->ComboBox1->setCurrentIndex(1);
  EXPECT_FALSE(w->SpinEdit2->isHidden());
  EXPECT_TRUE(w->SpinEdit3->isHidden());
  w->ComboBox3->setCurrentIndex(1);
  EXPECT_FALSE(w->SpinEdit3->isHidden());
  // The filter pages follow the kind; their tabs choose nothing.
  w->ComboBox5->setCurrentIndex(4);
  EXPECT_EQ(w->PageControl2->currentIndex(), 4);
  EXPECT_EQ(w->PageControl2->tabText(4), "Specific Hour");
  // Choosing page 1 directly springs back to 4, so the visible page cannot disagree with the
  // filter kind in ComboBox5.
  w->PageControl2->setCurrentIndex(1);
  EXPECT_EQ(w->PageControl2->currentIndex(), 4);
  // The close-all request leaves it open.
  platform::BroadcastUserMessage(kModelWindowMessage, kCloseAllCode, 0);
  EXPECT_FALSE(w->Released());
}

// The blocks share one window and build on each other: each starts with the model the previous one
// left, and the self similarity block relies on "Gold" still being loaded.
TEST_F(SimilarPeriodsWindowTest, ModelsFromFilesAndFromTheMainHistory) {
  TMM_Simalarity1* w = Open();
  ASSERT_NE(w, nullptr);
  {
    SCOPED_TRACE("a model without ticks");
    const std::string empty = ProgramFilePath(kSimilarityModelsFolder) + "Empty.pt1";
    std::filesystem::create_directories(ProgramFilePath(kSimilarityModelsFolder));
    {
      // The inner scope destroys the ini object before the window opens the same file.
      TSpecIniFile ini(empty);
      ini.WriteInteger("OPTIONS", "Count1", 0);
      ini.WriteString("OPTIONS", "Name", "Nothing here");
    }
    // The answer is queued before the click, because the click runs the file choice and the load
    // to their end before it returns.
    dialogs_.AnswerText(empty);
    w->SpeedButtonOpen->click();
    EXPECT_EQ(w->Panel1->text(), "0 bars");
    EXPECT_EQ(w->windowTitle(), "Nothing here");
    EXPECT_EQ(w->ServePanel()->NameLabel->text(), "Nothing here");
    EXPECT_EQ(w->ListBox1->count(), 0);
    // A model without ticks is enough to enable refresh but not the back test. The button states
    // change in the tick, so it has to run before they are read.
    w->TimerTick();
    EXPECT_TRUE(w->SpeedButtonRefresh->isEnabled());
    EXPECT_FALSE(w->BitBtnRun->isEnabled());
  }
  {
    SCOPED_TRACE("a model file");
    const std::string file = ModelFile("Gold", 1, 300);
    dialogs_.AnswerText(file);
    w->SpeedButtonOpen->click();
    EXPECT_EQ(w->windowTitle(), "Gold");
    EXPECT_EQ(w->ModelName, file);
    EXPECT_TRUE(w->Panel1->text().startsWith("300 bars  "));
    ASSERT_GT(w->ListBox1->count(), 0);
    EXPECT_EQ(w->ListBox1->currentRow(), 0);
    // The model has 300 bars, but the search ends at bar 400, the last bar of the main history,
    // since ComboBox2 is still at "Last bar".
    EXPECT_EQ(w->Finder()->LastEnd, 400);
    w->TimerTick();
    EXPECT_TRUE(w->BitBtnRun->isEnabled());
  }
  {
    SCOPED_TRACE("self similarity");
    w->SpinEdit1->setValue(396);  // 400 - 396 = 4 bars: too few
    w->SpeedButtonSelf->click();
    // The refused request leaves the earlier model in place, which the unchanged title shows.
    EXPECT_EQ(w->windowTitle(), "Gold");
    w->SpinEdit1->setValue(30);
    w->SpeedButtonSelf->click();
    EXPECT_EQ(w->windowTitle(), "Self Similarity");
    EXPECT_EQ(w->ModelName, "Self Similarity");
    // The self model is the main history less the number in SpinEdit1: 400 - 30 = 370 bars.
    EXPECT_EQ(w->Finder()->Model.Count(), 370);
    EXPECT_GT(w->ListBox1->count(), 0);
  }
  {
    SCOPED_TRACE("a worksheet's history");
    std::filesystem::create_directories(ProgramFilePath("Work"));
    const std::string sheet = ProgramFilePath("Work") + "Oil.Daily.wpd";
    // WriteTaskFile reports success with 0. The sheet holds the main history itself, so its 400
    // bars are known in advance.
    ASSERT_EQ(WriteTaskFile(Main(), sheet, 0, 0, false), 0);
    dialogs_.AnswerText(sheet);
    w->FromPDWorksheet1->trigger();
    // A worksheet is taken whole: SpinEdit1 is still 30, yet the model has all 400 bars, with one
    // class entry per bar.
    EXPECT_EQ(w->Finder()->Model.Count(), 400);
    EXPECT_EQ(w->windowTitle(), "Oil");
    EXPECT_EQ(w->ModelName, "Oil");
    EXPECT_EQ(w->Finder()->Model.Classes.size(), 400u);
    EXPECT_GT(w->ListBox1->count(), 0);
  }
  // The list of shown dialogs is not cleared in this test, so the count covers all the blocks
  // above.
  EXPECT_TRUE(dialogs_.Shown().size() >= 2u);
}

TEST_F(SimilarPeriodsWindowTest, SettingsRoundTripTheirControlsTheColourAndTheModel) {
  TMM_Simalarity1* w = Open();
  ASSERT_NE(w, nullptr);
  // The values set from here on differ from the defaults, so a setting that was not saved or not
  // loaded shows up as its default in the reopened window.
  w->SpinEdit1->setValue(77);
  w->CheckBox1->setChecked(false);
  w->ComboBox1->setCurrentIndex(1);
  w->SpinEdit2->setValue(44);
  w->TrackBar2->setValue(150);
  w->ComboBox3->setCurrentIndex(1);
  w->SpinEdit3->setValue(12);
  w->ComboBox4->setCurrentIndex(2);
  w->Edit1->setText("5 6");
  w->Edit2->setText("7");
  w->Edit3->setText("8 9");
  w->CheckBox3->setChecked(false);
  w->CheckBox4->setChecked(true);
  w->ComboBox5->setCurrentIndex(4);
  w->HEditMask1->SetValue(10.3);
  w->HEditMask2->SetValue(14);
  w->ComboBox6->setCurrentIndex(1);
  w->ComboBox7->setCurrentIndex(3);
  w->CommitteeColor = 0x123456;
  // Only the name is set and no model is built in this window. The reopened window must therefore
  // build the model from the saved name alone.
  w->ModelName = "Self Similarity";
  const std::string file = dir_.file("sheet_similarity.ini");
  w->SaveSettings(file);
  {
    const TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "NNColor_AvCommittee", 0), 0x123456);
    EXPECT_EQ(ini.ReadString("OPTIONS", "MODEL", ""), "Self Similarity");
    EXPECT_EQ(ini.ReadString("OPTIONS", "SpinEdit1", ""), "77");
  }

  // A worksheet reopens the window through the opener with its file.
  TPredictorForm* reopened =
      OpenAnalysisModelWindow(*window_, kSimilarityWindowClassName, file, "OPTIONS");
  ASSERT_NE(reopened, nullptr);
  // The first window is still open but already in opened_, so this finds the reopened one. The
  // call also registers it for TearDown.
  TMM_Simalarity1* r = Newest();
  ASSERT_EQ(r, reopened);
  EXPECT_EQ(r->SpinEdit1->value(), 77);
  EXPECT_FALSE(r->CheckBox1->isChecked());
  EXPECT_EQ(r->ComboBox1->currentIndex(), 1);
  EXPECT_EQ(r->SpinEdit2->value(), 44);
  EXPECT_EQ(r->TrackBar2->value(), 150);
  EXPECT_EQ(r->ComboBox3->currentIndex(), 1);
  EXPECT_FALSE(r->SpinEdit3->isHidden());
  EXPECT_EQ(r->SpinEdit3->value(), 12);
  EXPECT_EQ(r->ComboBox4->currentIndex(), 2);
  EXPECT_EQ(r->Edit1->text(), "5 6");
  EXPECT_EQ(r->Edit2->text(), "7");
  EXPECT_EQ(r->Edit3->text(), "8 9");
  EXPECT_FALSE(r->CheckBox3->isChecked());
  EXPECT_TRUE(r->CheckBox4->isChecked());
  EXPECT_EQ(r->ComboBox5->currentIndex(), 4);
  EXPECT_EQ(r->PageControl2->currentIndex(), 4);
  // 10.3 was entered and 10.5 comes back: the digits after the point are minutes, so 10.3 means
  // 10:30, and 30 / 60 is 0.5 of an hour. A whole hour such as 14 stays the same.
  EXPECT_NEAR(r->HEditMask1->RealValue(), 10.5, 1e-9);
  EXPECT_EQ(r->HEditMask2->RealValue(), 14);
  EXPECT_EQ(r->ComboBox6->currentIndex(), 1);
  EXPECT_EQ(r->ComboBox7->currentIndex(), 3);
  EXPECT_EQ(r->CommitteeColor, 0x123456u);
  // The model it names is opened and searched.
  EXPECT_EQ(r->ModelName, "Self Similarity");
  // 323 bars: the loaded SpinEdit1 value of 77 is used for the model, not the default 50. So the
  // controls must be loaded before the model is built.
  EXPECT_EQ(r->Finder()->Model.Count(), 400 - 77);
  EXPECT_EQ(r->Finder()->LastEnd, 400);

  // A file without some keys leaves those controls as they are.
  const std::string partial = dir_.file("partial.ini");
  {
    TSpecIniFile ini(partial);
    ini.WriteString("OPTIONS", "SpinEdit1", "33");
  }
  // The key that is present replaces 77 with 33, while 44 and the colour survive from the first
  // load instead of falling back to defaults.
  r->LoadSettings(partial);
  EXPECT_EQ(r->SpinEdit1->value(), 33);
  EXPECT_EQ(r->SpinEdit2->value(), 44);
  EXPECT_EQ(r->CommitteeColor, 0x123456u);

  // "Save as default" writes the file the next window starts from.
  w->SpeedButtonSave->click();
  EXPECT_TRUE(std::filesystem::exists(SimilarityDefaultSettingsFile()));
}

TEST_F(SimilarPeriodsWindowTest, AutomaticSearchesFollowTheLbcAndNewBars) {
  TMM_Simalarity1* w = Open();
  ASSERT_NE(w, nullptr);
  w->SpinEdit1->setValue(20);
  w->SpeedButtonSelf->click();
  ASSERT_EQ(w->Finder()->LastEnd, 400);

  // "LBC": a move of the LBC brings one search, a repaint without a move
  // none.
  w->ComboBox2->setCurrentIndex(1);
  TPredictorProfile& profile = *window_->ModelWindowLinks().Profile;
  // Moving the LBC in the shared profile does not search by itself; the window compares positions
  // when a message arrives.
  profile.SetLbc(Main().Bar(300)->Moment);
  platform::BroadcastUserMessage(kModelWindowMessage, kRepaintCode, 0);
  EXPECT_EQ(w->Finder()->LastEnd, 300);
  // The list is emptied as a probe: a search would fill it again, so a count of 0 after the second
  // repaint proves that none ran.
  w->ListBox1->clear();
  platform::BroadcastUserMessage(kModelWindowMessage, kRepaintCode, 0);
  EXPECT_EQ(w->ListBox1->count(), 0);
  // The same check with the other message code: a moved LBC brings a search whether a repaint or
  // the move itself is announced.
  profile.SetLbc(Main().Bar(301)->Moment);
  platform::BroadcastUserMessage(kModelWindowMessage, kLbcMovedCode, 0);
  EXPECT_EQ(w->Finder()->LastEnd, 301);
  EXPECT_GT(w->ListBox1->count(), 0);

  // "Last bar": a new bar brings a search over the longer axis.
  w->ComboBox2->setCurrentIndex(0);
  TTime_Set& h = Main();
  auto bar = std::make_unique<TSingle_Time_Set>();
  // One day after bar 400, so the new bar is the last in time and becomes bar 401.
  bar->Moment = h.Bar(400)->Moment + DayInCenturies;
  bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] = 101;
  ASSERT_TRUE(h.AddBar(std::move(bar)));
  // The range is computed before the axis is built, because the end of the axis is taken from
  // LastBarTime, here with 30 days added.
  h.ComputeTimeRange();
  h.BuildTimeAxis(h.LastBarTime + 30 * DayInCenturies);
  platform::BroadcastUserMessage(1389, 0, 0);
  EXPECT_EQ(w->Finder()->LastEnd, 401);
  // The line and the classes are sized to the time axis, not to the number of bars, so both must
  // be rebuilt when the axis grows.
  EXPECT_EQ(w->Finder()->BestLine.Count(), h.TimeAxis.Count());
  EXPECT_EQ(w->Finder()->MainClasses.size(), static_cast<std::size_t>(h.TimeAxis.Count()));
  // Without "Auto refresh" the lines are emptied and nothing is searched.
  w->CheckBox1->setChecked(false);
  w->ListBox1->clear();
  w->Finder()->LastEnd = 0;
  platform::BroadcastUserMessage(1389, 0, 0);
  EXPECT_EQ(w->ListBox1->count(), 0);

  // The committee view computes the committee at once.
  w->SpinEdit4->setValue(10);
  w->ComboBox3->setCurrentIndex(1);
  EXPECT_NE(w->Finder()->CommitteeCorrelation, kMissing);
}

TEST_F(SimilarPeriodsWindowTest, ABackTestFillsItsReportAndGivesTheWindowBack) {
  TMM_Simalarity1* w = Open(300);
  ASSERT_NE(w, nullptr);
  // 40, 77 and view 0 are the user's own settings. The run works through other orders and horizons
  // from the edit fields, so these values show afterwards whether they were put back.
  w->SpinEdit1->setValue(40);
  w->SpeedButtonSelf->click();
  w->ComboBox3->setCurrentIndex(0);
  w->SpinEdit4->setValue(77);
  w->Edit1->setText("10 15");
  w->Edit2->setText("5 20 30");
  w->Edit3->setText("3");
  w->TimerTick();
  ASSERT_TRUE(w->BitBtnRun->isEnabled());

  // During the run: the note on the chart, no close, no second run or
  // refresh, and the report cannot be closed.
  bool checked = false;
  // The click below does not return until the run is over, but the run processes events. A zero
  // timer queued beforehand therefore fires in the middle of it. The checked flag catches a run
  // that never gives events a turn, which would skip these checks silently.
  QTimer::singleShot(0, w, [&] {
    checked = true;
    EXPECT_TRUE(w->BackTesting());
    EXPECT_FALSE(w->BitBtnBreak->isHidden());
    EXPECT_FALSE(w->close());
    w->TimerTick();
    EXPECT_FALSE(w->BitBtnRun->isEnabled());
    EXPECT_FALSE(w->SpeedButtonRefresh->isEnabled());
    const std::int32_t last_end = w->Finder()->LastEnd;
    // A refresh during the run would move the finder's state under the back test, so it must do
    // nothing; the unchanged LastEnd shows this.
    w->Refresh();
    EXPECT_EQ(w->Finder()->LastEnd, last_end);
    TMM_Similarity_BT* report = ReportWindow();
    ASSERT_NE(report, nullptr);
    EXPECT_FALSE(report->close());
    EXPECT_FALSE(report->BitBtnBreak->isHidden());
    EXPECT_TRUE(report->SpeedButtonSave->isHidden());
  });
  w->BitBtnRun->click();
  EXPECT_TRUE(checked);
  EXPECT_FALSE(w->BackTesting());
  EXPECT_TRUE(w->BitBtnBreak->isHidden());
  // The user's order, committee size, horizon and view, and a fresh search.
  EXPECT_EQ(w->Finder()->Settings.Order, 40);
  EXPECT_EQ(w->Finder()->Settings.Horizon, 77);
  EXPECT_EQ(w->Finder()->Settings.View, 0);
  // The search after the run ends at bar 300 again, the last bar, and not at a bar the back test
  // stopped on.
  EXPECT_EQ(w->Finder()->LastEnd, 300);

  TMM_Similarity_BT* report = ReportWindow();
  ASSERT_NE(report, nullptr);
  EXPECT_EQ(report->windowTitle(), "Similarity Back Testing Report");
  EXPECT_TRUE(report->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_TRUE(report->BitBtnBreak->isHidden());
  EXPECT_FALSE(report->SpeedButtonSave->isHidden());
  EXPECT_FALSE(report->SpeedButtonOpen->isHidden());
  // This list is filled from the committee sizes typed in Edit3, here the single value 3.
  EXPECT_EQ(Items(*report->ComboBox2), std::vector<std::string>{"3"});
  const std::size_t tested = report->Report.TestedMoments.size();
  EXPECT_GT(tested, 0u);
  EXPECT_EQ(report->ListBox1->count(), static_cast<int>(tested));
  EXPECT_TRUE(report->ProgressText->text().startsWith("SZ="));
  // Orders 10, 15 against horizons 5, 20, 30: four cells left out.
  ASSERT_EQ(report->StringGrid1->columnCount(), 3);
  ASSERT_EQ(report->StringGrid1->rowCount(), 4);
  EXPECT_EQ(report->StringGrid1->item(0, 1)->text(), "Order=10");
  EXPECT_EQ(report->StringGrid1->item(3, 0)->text(), "Forecast=30");
  // Rows 2 and 3 are the horizons 20 and 30, both longer than either order, so 2 x 2 cells hold
  // "***". Horizon 5 in row 1 is shorter than both orders and gets a result.
  for (int row = 2; row <= 3; ++row)
    for (int column = 1; column <= 2; ++column)
      EXPECT_EQ(report->StringGrid1->item(row, column)->text(), "***");
  EXPECT_TRUE(report->StringGrid1->item(1, 1)->text().endsWith(")"));
  // "Naive" hides "View"; "Correlation" shows it again.
  report->ComboBox3->setCurrentIndex(2);
  // Qt emits activated only for a user's choice, not for setCurrentIndex, so the test sends the
  // signal itself.
  emit report->ComboBox3->activated(2);
  EXPECT_TRUE(report->ComboBox4->isHidden());
  report->ComboBox3->setCurrentIndex(0);
  emit report->ComboBox3->activated(0);
  EXPECT_FALSE(report->ComboBox4->isHidden());

  // Saved in "BT" and opened again into the same table.
  std::filesystem::create_directories(ProgramFilePath(kReportFolder));
  // The name is given without an extension; saving adds it, which is why the file is looked for
  // under the longer name.
  const std::string chosen = ProgramFilePath(kReportFolder) + "run";
  dialogs_.AnswerText(chosen);
  report->SpeedButtonSave->click();
  const std::string file = chosen + kSimilarityReportExtension;
  ASSERT_TRUE(std::filesystem::exists(file));
  // This is a copy, so it keeps the saved table when ClearResults empties the report's own.
  const std::vector<std::vector<std::string>> table = report->Table.Text;
  report->ClearResults();
  dialogs_.AnswerText(file);
  report->SpeedButtonOpen->click();
  EXPECT_EQ(report->Table.Text, table);
  EXPECT_EQ(report->ListBox1->count(), static_cast<int>(tested));

  // A short file is refused with its name and the report stays.
  const std::string bytes = ReadFileBytes(file);
  const std::string cut = ProgramFilePath(kReportFolder) + "cut.similarity_bt";
  ASSERT_TRUE(WriteFileBytes(cut, bytes.substr(0, bytes.size() / 2)));
  // Counting starts again here: the refused file must show one message, and the failed save
  // further down brings the total to 2.
  dialogs_.ClearShown();
  EXPECT_FALSE(report->OpenReportFrom(cut));
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_NE(dialogs_.Shown()[0].text.find(cut), std::string::npos);
  // The report is replaced only once the file has been read successfully; a file cut to half its
  // bytes changes nothing on screen.
  EXPECT_EQ(report->Table.Text, table);
  // A failed save says so and keeps the old file.
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(report->SaveReportTo(file));
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(ReadFileBytes(file), bytes);
  EXPECT_EQ(dialogs_.Shown().size(), 2u);
}

TEST_F(SimilarPeriodsWindowTest, BreakEndsTheRunAndDataInvalidClosesTheWindowAfterIt) {
  TMM_Simalarity1* w = Open(300);
  ASSERT_NE(w, nullptr);
  w->SpinEdit1->setValue(40);
  w->SpeedButtonSelf->click();
  w->Edit1->setText("10");
  w->Edit2->setText("5");
  w->Edit3->setText("3 5");
  w->TimerTick();
  // Queued before the run, so the click on the break button arrives while the run is processing
  // events.
  QTimer::singleShot(0, w, [&] { w->BitBtnBreak->click(); });
  w->BitBtnRun->click();
  TMM_Similarity_BT* report = ReportWindow();
  ASSERT_NE(report, nullptr);
  // The break takes effect after the current bar: the first tested bar is completed and kept, and
  // no second one is started.
  EXPECT_EQ(report->Report.TestedMoments.size(), 1u);
  delete report;

  int turns = 0;
  QTimer::singleShot(0, w, [&] {
    ++turns;
    // The message asks the window to go while its own run is still on the call stack. Releasing it
    // here would pull the object away from under that run, so the request is only remembered.
    platform::SendUserMessage(w, kModelDataInvalidMessage, 0, 0);
    EXPECT_FALSE(w->Released());
  });
  // The window may be destroyed from here on, so it is watched through a QPointer, which turns
  // null instead of dangling.
  const QPointer<TMM_Simalarity1> guard = w;
  w->BitBtnRun->click();
  EXPECT_EQ(turns, 1);
  ASSERT_TRUE(guard);
  // Once the run has returned, the window is marked as released but still exists; FreeReleased
  // below is what deletes it.
  EXPECT_TRUE(guard->Released());
  // The run stopped within its first bar.
  report = ReportWindow();
  ASSERT_NE(report, nullptr);
  // Unlike the break, which keeps the bar in progress, invalid data drops it, so no tested moment
  // is recorded.
  EXPECT_TRUE(report->Report.TestedMoments.empty());
  FreeReleased();
  EXPECT_FALSE(guard);
}

}  // namespace
}  // namespace pendrel::test
