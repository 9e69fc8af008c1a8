// 'Hypothesis Test' made as the start-up makes it, over the main window's
// per-bar table: showing and closing, the test with its break, the filter,
// the list edits through the events editor, the chooser, the save dialog
// and the criteria chooser, the info panel, the rows' pictures, the
// knowledge base and what the forecast window reaches.
#include "event_stats/ui/hypothesis_test_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "astro_kernel/time/date_time_text.h"
#include "event_stats/ui/hypothesis_drawing.h"
#include "event_stats/ui/hypothesis_file_chooser.h"
#include "events/definitions/event_ini.h"
#include "events/definitions/event_templates.h"
#include "events/knowledge/knowledge_base.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/real6.h"
#include "foundation/time/calendar.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "hypothesis_events.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/criteria_sources.h"
#include "shell/hypothesis_test.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

using test::MarsIn;
using test::NewMoon;

using platform::FromQt;

constexpr std::int32_t kN = 100;

// Keeps the numbers broadcast to every window.
class TNoticeRecorder : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    Heard.push_back(message);
    return false;
  }
  std::vector<int> Heard;
};

void Flush() {
  QCoreApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The main window's table over kN daily bars with a price bar on each: Mars
// moves 10 degrees a bar (MarsIn(5, 25) holds at bars 4, 5, 40, 41, 76,
// 77), the Moon 20 degrees a bar past the Sun at 5 degrees (NewMoon at bars
// 18, 36, 54, 72, 90). Bars 1..25 are marked.
class HypothesisWindowTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(ProgramFilePath("DYN"));
    TFindDynamic& table = main_.BarTable();
    const double first = 0.2;
    TTime_Set& history = table.History();
    history.TimeTick = DayInCenturies;
    for (std::int32_t i = 1; i <= kN; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + (i - 1) * DayInCenturies;
      for (int f = 0; f < 4; ++f) bar->Fields[f] = 100 + i;
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    ASSERT_EQ(table.Reallocate(kN), TReallocation::Done);
    table.SetTimeRange(first, first + (kN - 1) * DayInCenturies);
    test::FillHypothesisBars(table, kN);
    table.BarsFilled = true;
    table.MarkedIntervals = {{1, 25}};
    RegisterHypothesisTestWindow();
  }
  void TearDown() override {
    if (w_) {
      w_->BreakClick();
      delete w_.data();
    }
    Flush();
  }

  // A hypothesis file of "DYN".
  static void WriteFile(const std::string& name, const std::vector<TEventDef>& events) {
    TSpecIniFile ini(ProgramFilePath("DYN") + name);
    ini.WriteString("OPTIONS", "HEADER", name);
    for (std::size_t i = 0; i < events.size(); ++i)
      WriteEventToIni(events[i], ini, "Event" + std::to_string(i), 1, "", 1e10, 1e10);
    ASSERT_TRUE(ini.UpdateFile());
  }

  // The window as the start-up makes it, then shown.
  TDD_Find& Open() {
    QWidget* made = CreateWindowOfClass("TDD_Find", &main_);
    w_ = qobject_cast<TDD_Find*>(made);
    EXPECT_NE(w_, nullptr);
    w_->show();
    return *w_;
  }

  TForm1 main_;
  QPointer<TDD_Find> w_;
  platform::TestDialogs dialogs_;
};

TEST_F(HypothesisWindowTest, ShowLoadsTheCurrentFileAndCloseFreesTheList) {
  WriteFile("Qoradine.hyp", {MarsIn(5, 25), NewMoon(), MarsIn(15, 25)});
  TNoticeRecorder recorder;
  TDD_Find& w = Open();
  EXPECT_EQ(w.size(), QSize(635, 496));
  EXPECT_TRUE(w.windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w.BitBtn7->text(), QString::fromUtf8("Тест !"));
  EXPECT_EQ(w.BitBtn13->text(), QString::fromUtf8("Удал. невыдел."));
  EXPECT_EQ(w.GroupBox1->title(), QString::fromUtf8("Фильтр гипотез"));
  EXPECT_EQ(w.Label5->text(), QString::fromUtf8("Наиболее сильные события"));
  EXPECT_EQ(w.PageControl1->tabText(0), "General");
  EXPECT_EQ(w.SpeedButtonOpen->toolTip(), "Open  File of Hypothesis");
  EXPECT_EQ(w.TotalBars(), kN);
  EXPECT_EQ(w.MarkedBars(), 25);
  ASSERT_NE(w.List(), nullptr);
  EXPECT_EQ(w.List()->Count(), 3);
  EXPECT_EQ(w.ListBox1->count(), 3);
  EXPECT_EQ(w.ListBox1->item(0)->text(), "Yes");
  EXPECT_EQ(HypothesisTest(), &w);
  EXPECT_FALSE(w.Tested());

  w.Timer1Timer();
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Статистический анализ гипотез(3)"));
  w.Timer1Timer();
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8("Статистический анализ гипотез(3)"));
  EXPECT_TRUE(w.BitBtn7->isEnabled());
  EXPECT_FALSE(w.SpeedButton1->isEnabled());
  EXPECT_TRUE(w.GroupBox1->isHidden());
  EXPECT_TRUE(w.Image1->isHidden());

  w.close();
  EXPECT_EQ(recorder.Heard, std::vector<int>{1345});
  EXPECT_EQ(w.List(), nullptr);
  EXPECT_EQ(HypothesisTest(), nullptr);
  // Showing again reads the file anew.
  w.show();
  EXPECT_EQ(w.List()->Count(), 3);
}

TEST_F(HypothesisWindowTest, TestFiltersAndClickedRow) {
  WriteFile("Qoradine.hyp", {MarsIn(5, 25), NewMoon(), MarsIn(15, 25)});
  TNoticeRecorder recorder;
  TDD_Find& w = Open();
  QTest::mouseClick(w.BitBtn7, Qt::LeftButton);
  EXPECT_TRUE(w.Tested());
  EXPECT_TRUE(w.StatisticsShown());
  EXPECT_FALSE(w.Running());
  EXPECT_TRUE(w.Gauge1->isHidden());
  EXPECT_EQ(recorder.Heard, std::vector<int>{1347});
  const THypothesisItem& mars = w.List()->Item(0);
  EXPECT_EQ(mars.Occurrences, 6);
  EXPECT_EQ(mars.Hits, 2);
  EXPECT_EQ(w.List()->Item(1).Occurrences, 5);
  EXPECT_EQ(w.List()->Item(1).Hits, 1);
  // No item is significant or frequent: no special row.
  EXPECT_EQ(w.ListBox3->count(), 0);
  EXPECT_TRUE(FromQt(w.Label7->text()).ends_with("= 20.00%"));
  EXPECT_TRUE(FromQt(w.Label8->text()).ends_with("=1"));
  // Ratios 1.33, 0.8 and 1.33 (3 bars, 1 hit): all pass strength 1.2.
  EXPECT_EQ(w.Label9->text(), "3/3");
  EXPECT_EQ(w.Gauge2->value(), 100);
  w.Timer1Timer();
  EXPECT_FALSE(w.GroupBox1->isHidden());
  EXPECT_FALSE(w.Image1->isHidden());

  // Frequency 4 drops the one with 3 occurrences; 'Select' picks the rest.
  w.TrackBar2->setValue(4);
  EXPECT_TRUE(FromQt(w.Label8->text()).ends_with("=4"));
  EXPECT_EQ(w.Label9->text(), "2/3");
  EXPECT_EQ(w.Gauge2->value(), 67);
  QTest::mouseClick(w.BitBtn11, Qt::LeftButton);
  EXPECT_EQ(w.List()->Item(0).Selected, 1);
  EXPECT_EQ(w.List()->Item(1).Selected, 1);
  EXPECT_EQ(w.List()->Item(2).Selected, 0);
  w.TrackBar1->setValue(150);
  EXPECT_TRUE(FromQt(w.Label7->text()).ends_with("= 50.00%"));
  EXPECT_EQ(w.Label9->text(), "0/3");

  // The clicked row: its event becomes the current one, with the effect
  // direction of its hits against the expected.
  w.ListBox1->setCurrentRow(1);
  EXPECT_EQ(HypothesisState().CurrentEvent, NewMoon());
  EXPECT_EQ(HypothesisState().EffectDirection, 1);
  EXPECT_EQ(FromQt(w.Label4->text()),
            platform::Cp1251(u8"1 из 5 точек в выделенном интервале (ср. вероятн. величина 1 )."));
  EXPECT_EQ(FromQt(w.Label1->text()), EventDisplayName(NewMoon(), true, "MAXORB"));
  w.List()->Item(1).Hits = 0;
  w.ListBox1->setCurrentRow(0);
  w.ListBox1->setCurrentRow(1);
  EXPECT_EQ(HypothesisState().EffectDirection, -1);

  // A double click toggles the row's choice.
  recorder.Heard.clear();
  w.ListBox1DblClick();
  EXPECT_EQ(w.List()->Item(1).Selected, 0);
  EXPECT_EQ(recorder.Heard, std::vector<int>{1346});
}

TEST_F(HypothesisWindowTest, BreakLeavesTheListUntested) {
  WriteFile("Qoradine.hyp", {MarsIn(5, 25), NewMoon(), MarsIn(15, 25)});
  TDD_Find& w = Open();
  // 'Break' pressed at once: no statistic columns, no special rows.
  QMetaObject::invokeMethod(w.BitBtnBreak, "click", Qt::QueuedConnection);
  QTest::mouseClick(w.BitBtn7, Qt::LeftButton);
  EXPECT_FALSE(w.Tested());
  EXPECT_FALSE(w.StatisticsShown());
  EXPECT_FALSE(w.Running());
  EXPECT_TRUE(w.BitBtnBreak->isHidden());
  w.Timer1Timer();
  EXPECT_TRUE(w.GroupBox1->isHidden());

  QTest::mouseClick(w.BitBtn7, Qt::LeftButton);
  ASSERT_TRUE(w.Tested());
  EXPECT_EQ(w.List()->Item(0).Hits, 2);
  // A later test broken after its first item: the columns stay, the first
  // item has its new values and the others their earlier ones.
  main_.BarTable().MarkedIntervals = {{1, 3}};
  QMetaObject::invokeMethod(
      &w, [&w] { QMetaObject::invokeMethod(w.BitBtnBreak, "click", Qt::QueuedConnection); },
      Qt::QueuedConnection);
  QTest::mouseClick(w.BitBtn7, Qt::LeftButton);
  EXPECT_FALSE(w.Tested());
  EXPECT_TRUE(w.StatisticsShown());
  EXPECT_EQ(w.List()->Item(0).Hits, 0);  // none of bars 4 .. 77 now
  EXPECT_EQ(w.List()->Item(1).Hits, 1);  // bar 18, as before
  EXPECT_EQ(w.List()->Item(2).Hits, 1);  // bar 5, as before
  EXPECT_EQ(w.ListBox3->count(), 0);
  w.Timer1Timer();
  EXPECT_TRUE(w.GroupBox1->isHidden());
}

TEST_F(HypothesisWindowTest, CloseIsRefusedWhileATestRuns) {
  WriteFile("Qoradine.hyp", {MarsIn(5, 25), NewMoon()});
  TNoticeRecorder recorder;
  TDD_Find& w = Open();
  bool visible_during = false;
  QMetaObject::invokeMethod(
      &w,
      [&] {
        w.close();
        visible_during = w.isVisible();
        w.BreakClick();
      },
      Qt::QueuedConnection);
  QTest::mouseClick(w.BitBtn7, Qt::LeftButton);
  EXPECT_TRUE(visible_during);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, "You should press \"Break\" before colse!");
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
  EXPECT_TRUE(recorder.Heard.empty());
  EXPECT_NE(w.List(), nullptr);
}

TEST_F(HypothesisWindowTest, EditsThroughTheEventsEditor) {
  TNoticeRecorder recorder;
  TDD_Find& w = Open();
  EXPECT_EQ(w.List()->Count(), 0);
  std::vector<std::string> names;
  std::vector<int> kinds;
  bool accept = true;
  EventEditorHooks().CurrentEventKind = [] { return 4; };
  EventEditorHooks().EditSingleEvent = [&](TEventDef& def, std::string& name, int name_max,
                                           bool private_instance) {
    names.push_back(name);
    kinds.push_back(def.T);
    EXPECT_EQ(name_max, 255);
    EXPECT_FALSE(private_instance);
    if (!accept) return false;
    def = MarsIn(static_cast<double>(names.size()), 25);
    return true;
  };
  QTest::mouseClick(w.SpeedButtonAdd, Qt::LeftButton);
  QTest::mouseClick(w.SpeedButtonAdd, Qt::LeftButton);
  ASSERT_EQ(w.List()->Count(), 2);
  EXPECT_EQ(w.ListBox1->count(), 2);
  EXPECT_EQ(w.List()->Item(1).Event, MarsIn(2, 25));
  EXPECT_EQ(kinds, (std::vector<int>{4, 4}));
  EXPECT_EQ(names, (std::vector<std::string>{"", ""}));
  accept = false;
  QTest::mouseClick(w.SpeedButtonAdd, Qt::LeftButton);
  EXPECT_EQ(w.List()->Count(), 2);

  // Insert at the selected row, with the name "Name".
  accept = true;
  w.ListBox1->setCurrentRow(1);
  QTest::mouseClick(w.SpeedButtonInsert, Qt::LeftButton);
  ASSERT_EQ(w.List()->Count(), 3);
  EXPECT_EQ(names.back(), "Name");
  EXPECT_EQ(w.List()->Item(1).Event, MarsIn(4, 25));
  EXPECT_EQ(w.List()->Item(2).Event, MarsIn(2, 25));
  // Edit replaces the definition; delete removes the row and the item.
  w.ListBox1->setCurrentRow(0);
  QTest::mouseClick(w.SpeedButtonEdit, Qt::LeftButton);
  EXPECT_EQ(w.List()->Item(0).Event, MarsIn(5, 25));
  EXPECT_EQ(kinds.back(), 4);
  w.ListBox1->setCurrentRow(1);
  QTest::mouseClick(w.SpeedButtonDelete, Qt::LeftButton);
  ASSERT_EQ(w.List()->Count(), 2);
  EXPECT_EQ(w.ListBox1->count(), 2);
  EXPECT_EQ(w.List()->Item(1).Event, MarsIn(2, 25));
  EXPECT_EQ(std::count(recorder.Heard.begin(), recorder.Heard.end(), 1346), 6);

  // Without an events editor nothing is added.
  EventEditorHooks().EditSingleEvent = nullptr;
  QTest::mouseClick(w.SpeedButtonAdd, Qt::LeftButton);
  EXPECT_EQ(w.List()->Count(), 2);

  // Criteria: every chosen event is appended.
  CriteriaSources().OpenCriteriaChooser = [](const QFont&, TEvList& list, TFindDynamic* history,
                                             bool, bool, TChooserOptions*, const std::set<int>&) {
    EXPECT_NE(history, nullptr);
    list.Add(NewMoon(), "", 1, 1e10, 1e10, 2.2);
    list.Add(MarsIn(9, 25), "", 1, 1e10, 1e10, 2.2);
    return true;
  };
  QTest::mouseClick(w.SpeedButtonCriteria, Qt::LeftButton);
  ASSERT_EQ(w.List()->Count(), 4);
  EXPECT_EQ(w.List()->Item(2).Event.T, 2);
  EXPECT_EQ(w.ListBox1->count(), 4);

  // Delete unselected keeps the chosen in their order.
  w.List()->Item(1).Selected = 1;
  w.List()->Item(3).Selected = 1;
  QTest::mouseClick(w.BitBtn13, Qt::LeftButton);
  ASSERT_EQ(w.List()->Count(), 2);
  EXPECT_EQ(w.List()->Item(0).Event, MarsIn(2, 25));
  EXPECT_EQ(w.List()->Item(1).Event, MarsIn(9, 25));
  EXPECT_EQ(w.ListBox1->count(), 2);

  // The marked rows' choice.
  w.ListBox1->clearSelection();
  w.ListBox1->item(0)->setSelected(true);
  QTest::mouseClick(w.SpeedButton2, Qt::LeftButton);
  EXPECT_EQ(w.List()->Item(0).Selected, 0);
  EXPECT_EQ(w.List()->Item(1).Selected, 1);
  QTest::mouseClick(w.SpeedButton1, Qt::LeftButton);
  EXPECT_EQ(w.List()->Item(0).Selected, 1);

  QTest::mouseClick(w.SpeedButtonClear, Qt::LeftButton);
  EXPECT_EQ(w.List()->Count(), 0);
  EXPECT_EQ(w.ListBox1->count(), 0);
}

TEST_F(HypothesisWindowTest, OpenAppendsTheChosenFilesAndSaveWritesTheList) {
  WriteFile("Qoradine.hyp", {MarsIn(5, 25)});
  WriteFile("a.hyp", {NewMoon()});
  WriteFile("b.hyp", {MarsIn(6, 25), MarsIn(7, 25)});
  TDD_Find& w = Open();
  ASSERT_EQ(w.List()->Count(), 1);
  QTest::mouseClick(w.BitBtn7, Qt::LeftButton);
  ASSERT_TRUE(w.Tested());
  dialogs_.AnswerModal([](QWidget& d) {
    auto& chooser = static_cast<RUR_S15&>(d);
    chooser.show();
    for (int row : {2, 1}) chooser.ChooseRow(row);  // "b.hyp", "a.hyp"
    chooser.BitBtn1Click();
    return platform::mrOk;
  });
  QTest::mouseClick(w.SpeedButtonOpen, Qt::LeftButton);
  EXPECT_FALSE(w.Tested());
  EXPECT_FALSE(w.StatisticsShown());
  ASSERT_EQ(w.List()->Count(), 4);
  EXPECT_EQ(w.List()->Item(1).Event, NewMoon());
  EXPECT_EQ(w.List()->Item(3).Event, MarsIn(7, 25));
  EXPECT_EQ(w.ListBox1->count(), 4);
  EXPECT_EQ(HypothesisState().FileName, "b.hyp");

  // Saved under the chosen name with ".HYP"; a cancelled header box gives
  // "Nonname".
  dialogs_.AnswerText(ProgramFilePath("DYN") + "Kept.txt");
  dialogs_.AnswerText("", platform::mrCancel);
  QTest::mouseClick(w.SpeedButtonSave, Qt::LeftButton);
  EXPECT_EQ(HypothesisState().FileName, "Kept.HYP");
  const TSpecIniFile saved(ProgramFilePath("DYN") + "Kept.HYP");
  EXPECT_EQ(saved.ReadString("OPTIONS", "HEADER", ""), "Nonname");
  THypothesisList again(main_.BarTable());
  EXPECT_EQ(again.LoadFromFile(ProgramFilePath("DYN") + "Kept.HYP", false), 4);
  // A header is cut to 150 characters.
  dialogs_.AnswerText(ProgramFilePath("DYN") + "Long");
  dialogs_.AnswerText(std::string(200, 'x'));
  QTest::mouseClick(w.SpeedButtonSave, Qt::LeftButton);
  EXPECT_EQ(TSpecIniFile(ProgramFilePath("DYN") + "Long.HYP").ReadString("OPTIONS", "HEADER", ""),
            std::string(150, 'x'));
  // A cancelled save dialog writes nothing.
  dialogs_.AnswerText("", platform::mrCancel);
  QTest::mouseClick(w.SpeedButtonSave, Qt::LeftButton);
  EXPECT_EQ(HypothesisState().FileName, "Long.HYP");
}

TEST_F(HypothesisWindowTest, InfoPanelListsStretchesAndOccurrences) {
  WriteFile("Qoradine.hyp", {MarsIn(5, 25), NewMoon()});
  TDD_Find& w = Open();
  w.ListBox1->setCurrentRow(0);
  w.CheckBox1->click();
  EXPECT_FALSE(w.Panel1->isHidden());
  EXPECT_TRUE(w.InfoComputed());
  // Bars 4-5, 40-41 and 76-77: three stretches, each up to the next bar.
  ASSERT_EQ(w.ListBox2->count(), 3);
  const TFindDynamic& table = main_.BarTable();
  std::string from, to;
  DateTimeTextShort(from, table.TimeOfBar(4));
  DateTimeTextShort(to, table.TimeOfBar(6));
  EXPECT_EQ(FromQt(w.ListBox2->item(0)->text()), from + " - " + to);
  EXPECT_EQ(w.BarMarks()[4], 1);
  EXPECT_EQ(w.BarMarks()[6], 0);

  QImage image(200, 80, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&image);
    w.PaintBox2->resize(200, 80);
    w.PaintBox2Paint(canvas);
  }
  // The band of bars 4..6 is pink, a bar between the bands white.
  const int x_band = static_cast<int>(std::lround(4.5 * 200 / 99));
  EXPECT_EQ(image.pixelColor(x_band, 2), QColor(0xFF, 0x71, 0xA5));
  EXPECT_EQ(image.pixelColor(100, 2), QColor(Qt::white));

  w.ListBox1->setCurrentRow(1);
  ASSERT_EQ(w.ListBox2->count(), 5);
  EXPECT_EQ(w.OccurrenceMarks(), (std::vector<std::uint8_t>{1, 0, 0, 0, 0}));
  const std::string first = FromQt(w.ListBox2->item(0)->text());
  EXPECT_EQ(first[0], '\x3F');
  EXPECT_EQ(FromQt(w.ListBox2->item(1)->text())[0], '\x40');
  EXPECT_LE(first.size(), 51u);

  w.CheckBox1->click();
  EXPECT_TRUE(w.Panel1->isHidden());
  EXPECT_FALSE(w.InfoComputed());
}

TEST_F(HypothesisWindowTest, KnowledgeBaseAndForecastAccess) {
  WriteFile("Qoradine.hyp", {MarsIn(5, 25), NewMoon(), MarsIn(15, 25)});
  TDD_Find& w = Open();
  // The main window makes its knowledge base on its first show.
  TKnowledgeDB base(nullptr);
  w.SetKnowledgeBase(&base);
  EXPECT_EQ(w.KnowledgeBase(), &base);
  const int before = 0;
  int asked = 0;
  KnowledgeHooks().edit_information = [&](std::int32_t& status, std::string& information,
                                          const std::string& text) {
    ++asked;
    EXPECT_EQ(text, "...");
    status = 2;
    information = std::string(300, 'i');
    return true;
  };
  w.List()->Item(0).Selected = 1;
  w.List()->Item(2).Selected = 1;
  QTest::mouseClick(w.SpeedButton4, Qt::LeftButton);
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(base.Count(), before + 2);
  const TKnowledge* entry = base.GetEntry(before + 1);
  EXPECT_EQ(entry->Status, 2);
  EXPECT_EQ(entry->Events.at(0), MarsIn(15, 25));
  EXPECT_EQ(entry->Information.value_or("").size(), 255u);
  // A cancelled dialog adds nothing.
  KnowledgeHooks().edit_information = [](std::int32_t&, std::string&, const std::string&) {
    return false;
  };
  QTest::mouseClick(w.SpeedButton4, Qt::LeftButton);
  w.ListBox1->setCurrentRow(1);
  QTest::mouseClick(w.SpeedButton3, Qt::LeftButton);
  EXPECT_EQ(base.Count(), before + 2);

  // The forecast window's road: applied items reach the bar scores; the
  // special list follows the flags once tested.
  THypothesisTestAccess* access = HypothesisTest();
  ASSERT_EQ(access, &w);
  QTest::mouseClick(w.BitBtn7, Qt::LeftButton);
  EXPECT_EQ(access->Occurrences(0), 6);
  access->SetRatio(0, 2.0);
  access->SetApplied(0, true);
  TSingleEventsList work;
  access->ApplyAll(0, work);
  EXPECT_EQ(main_.BarTable().Bar(4)->Mark, 2.0);
  EXPECT_EQ(main_.BarTable().Bar(3)->Mark, 1.0);
  EXPECT_EQ(main_.BarTable().Bar(0)->Mark, 1.0);
  w.List()->Item(2).Flags.set(kFrequentBit);
  access->RefreshItemList();
  ASSERT_EQ(w.ListBox3->count(), 1);
  EXPECT_EQ(w.ListBox3->item(0)->text(), "2");
  access->DeleteItem(0);
  EXPECT_EQ(access->Count(), 2);
  EXPECT_EQ(w.ListBox1->count(), 2);
  EXPECT_EQ(access->Event(0), NewMoon());
}

// What a row and a ratio bar draw, by the texts handed to the canvas and a
// few pixels.
TEST(HypothesisRowPicture, MarksOfTestedItems) {
  QImage image(700, 32, QImage::Format_RGB32);
  THypothesisItem item;
  item.Ratio = 3.2;
  item.ErrorMargin = 0.2;
  item.Hits = 160;
  item.Occurrences = 200;
  item.Flags.set(kSignificantBit);
  item.Flags.set(kFrequentBit);
  std::vector<std::string> texts;
  {
    platform::TCanvas canvas(&image);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    DrawHypothesisRow(canvas, 0, 0, 700, 32, item, "Mars", false, true);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"\x40", "Mars", "220.00% (160", "Stat", "160/200"}));
  // The "Stat" box 10 pixels right of the bar, red above 1 + margin; the
  // bar purple from a ratio of 2.
  EXPECT_EQ(image.pixelColor(449 + 10 + 3, 16), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(310, 16), QColor(0x80, 0x00, 0x80));
  texts.clear();
  item.Selected = 1;
  {
    platform::TCanvas canvas(&image);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    DrawHypothesisRow(canvas, 0, 0, 700, 32, item, "Mars", true, false);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"\x3F", "Mars"}));
  EXPECT_EQ(image.pixelColor(600, 16), QColor(0xC0, 0xC0, 0xC0));
}

TEST(HypothesisRowPicture, BarColoursByRatio) {
  const struct {
    double ratio;
    bool highlight;
    QColor fill;
  } cases[] = {
      {0.3, false, QColor(0, 0, 0x80)},       {0.3, true, QColor(0xCE, 0xFF, 0x7F)},
      {1.0, false, QColor(0xC0, 0xC0, 0xC0)}, {0.8, false, QColor(0, 0, 255)},
      {1.5, false, QColor(255, 0, 0)},        {1.5, true, QColor(0xCD, 0, 0)},
      {2.5, true, QColor(0x4E, 0, 0x80)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    QImage image(202, 20, QImage::Format_RGB32);
    THypothesisItem item;
    item.Ratio = c.ratio;
    {
      platform::TCanvas canvas(&image);
      DrawHypothesisBar(item, canvas, 0, 0, 202, 20, c.highlight);
    }
    // Pixel 3 lies on the bar for every ratio above 0.03.
    EXPECT_EQ(image.pixelColor(3, 3), c.fill);
    // The bar ends at min(ratio / 2, 1) of the 200 inner pixels; beyond it
    // the box is white.
    const int end = 1 + static_cast<int>(std::trunc(200 * std::min(c.ratio / 2, 1.0)));
    if (end < 200) {
      EXPECT_EQ(image.pixelColor(end + 1, 3), QColor(Qt::white));
    }
    // The band of no effect: with no margin both lines stand at the middle.
    EXPECT_EQ(image.pixelColor(101, 10), QColor(0, 0x80, 0));
  }
}

}  // namespace
}  // namespace pendrel
