// "Multi Search" as the user opens it from the main window's "Tools" menu:
// the natal list filled from the picker and the chart-data dialog, the
// transit moment, the search with its result lines and details, "Range",
// saving the list, and closing while a search runs.
#include "astrology/ui/search/multi_search_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astrology/search/chart_list.h"
#include "astrology/ui/search/chart_list_picker.h"
#include "commands/main_window_commands.h"
#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"
#include "foundation/files/program_files.h"
#include "foundation/time/calendar.h"
#include "main_window_fixture.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "shell/notifications.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;
using Names = std::vector<std::string>;

// 40°42'N, 74°00'W as the price history keeps it.
constexpr double kLatitude = 40.4200;
constexpr double kLongitude = -74.0000;

// A transit-natal Sun conjunction.
void SunConjunction(TEventsList& list) {
  TEventDef def;
  def.SetKind(2);
  auto& k = *def.Fields<2>();
  k.A0 = 1;
  k.A3 = 0;
  k.A1 = ObjectSet{0};
  k.A4 = ObjectSet{0};
  k.A2 = ObjectSet{1};
  list.Add(def, true);
}

Names Rows(const QListWidget& list) {
  Names rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(FromQt(list.item(i)->text()));
  return rows;
}

class MultiSearchWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    for (const QPointer<TS_ListSearch>& w : opened_) delete w.data();
    FreeReleased();
    ShellDialogs().EditChartData = saved_edit_;
    MainWindowTestBase::TearDown();
  }
  // The main window with its table at the place above, "Tools" >
  // "Multi-Search" offered once the class is registered, then used.
  TS_ListSearch* Open() {
    TForm1& w = ShownWithTable(60);
    w.BarTable().History().DLatitude = kLatitude;
    w.BarTable().History().DLongitude = kLongitude;
    InstallMainWindowCommands(w);
    auto* item = w.findChild<QAction*>("MultiSearch1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    RegisterMultiSearchWindow();
    w.Timer1Timer();
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TS_ListSearch* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<TS_ListSearch*>(top);
          f != nullptr && f->isVisible() &&
          std::find(opened_.begin(), opened_.end(), f) == opened_.end())
        made = f;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  // The chart-data dialog: each call takes the next birth moment (UT, zone
  // 0) and name for the record it edits, or Cancel when none is left.
  struct Edited {
    int Chart;
    std::string Caption;
    int Flags;
  };
  void AnswerChartData(std::vector<std::pair<double, std::string>> answers) {
    answers_ = std::move(answers);
    ShellDialogs().EditChartData = [this](int chart, const QFont&, const std::string& caption,
                                          int flags) {
      edited_.push_back({chart, caption, flags});
      if (answers_.empty()) return false;
      TChartRec& c = ProgramCharts()[static_cast<std::size_t>(chart)];
      c.BirthData.TimeZone = 0;
      c.BirthData.Latitude = kLatitude;
      c.BirthData.Longitude = kLongitude;
      SetChartFromCenturies(c.BirthData, answers_.front().first);
      c.ChartName = answers_.front().second;
      answers_.erase(answers_.begin());
      return true;
    };
  }
  std::vector<QPointer<TS_ListSearch>> opened_;
  const decltype(TShellDialogHooks::EditChartData) saved_edit_ = ShellDialogs().EditChartData;
  std::vector<std::pair<double, std::string>> answers_;
  std::vector<Edited> edited_;
  const double t_ = DateToCenturies(2020, 6, 1, 12);
};

TEST_F(MultiSearchWindowTest, OpensFromTheToolsMenuOnThePagesModel) {
  TS_ListSearch* s = Open();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->windowTitle(), "Multi Search");
  EXPECT_TRUE(s->windowFlags() & Qt::WindowStaysOnTopHint);
  TForm1& w = *window_;
  EXPECT_EQ(s->EventsModel, &w.ModelEvents);
  EXPECT_EQ(s->FormulaEdit.data(), w.Edit1);
  EXPECT_EQ(s->FindDynamic, &w.BarTable());
  // T in the middle of the view, shown as the history shows its dates.
  EXPECT_DOUBLE_EQ(s->TransitMoment, (w.BarTable().FirstMoment() + w.BarTable().LastMoment()) / 2);
  std::string text;
  w.BarTable().History().FormatTime(0, false, s->TransitMoment, false, text);
  EXPECT_EQ(FromQt(s->Panel5->text()), text);
  EXPECT_EQ(s->BitBtn4Nat->toolTip(), "Download Natal charts");
  EXPECT_EQ(s->BitBtnPLus->toolTip(), "Add one Natal Chart");
  EXPECT_EQ(s->BitBtn1->toolTip(), "Save list of Natal Charts");
  EXPECT_EQ(s->GroupBox1->title(), "Step #1: Natal Charts");
  EXPECT_EQ(s->GroupBox2->title(), "Step #2: Transit");
  // An empty model keeps "Calculate" off; one event turns it on.
  s->Timer1Timer();
  EXPECT_FALSE(s->BitBtn2->isEnabled());
  SunConjunction(w.ModelEvents);
  s->Timer1Timer();
  EXPECT_TRUE(s->BitBtn2->isEnabled());
  // An empty list finds nothing.
  s->BitBtn2->click();
  EXPECT_EQ(s->GroupBox3->title(), "Results (0/0)");

  // 1352 closes the window.
  const QPointer<TS_ListSearch> guard = s;
  platform::BroadcastUserMessage(kModelsInvalidMessage, 0, 0);
  FreeReleased();
  EXPECT_FALSE(guard);
}

TEST_F(MultiSearchWindowTest, AChartAddedByHandIsScoredAndExplained) {
  TS_ListSearch* s = Open();
  ASSERT_NE(s, nullptr);
  TForm1& w = *window_;
  SunConjunction(w.ModelEvents);
  w.Edit1->setText("L1");
  // The transit moment from the dialog on chart 5 ("Transit", option 5).
  AnswerChartData({{t_, "T"}, {t_, "Now"}, {t_ + 120 * DayInCenturies, "Later"}});
  s->BitBtn4Transit->click();
  ASSERT_EQ(edited_.size(), 1u);
  EXPECT_EQ(edited_[0].Chart, 5);
  EXPECT_EQ(edited_[0].Caption, "Transit");
  EXPECT_EQ(edited_[0].Flags, 0b010000);
  EXPECT_NEAR(s->TransitMoment, t_, 1e-9);
  // Two charts by hand on chart 4 ("Add Chart", options 1, 2, 3 and 5).
  s->BitBtnPLus->click();
  s->BitBtnPLus->click();
  ASSERT_EQ(edited_.size(), 3u);
  EXPECT_EQ(edited_[1].Chart, 4);
  EXPECT_EQ(edited_[1].Caption, "Add Chart");
  EXPECT_EQ(edited_[1].Flags, 0b010111);
  ASSERT_EQ(s->NatalList.size(), 2u);
  EXPECT_EQ(Rows(*s->ListBox1)[0], NatalListLine(s->NatalList[0]));
  EXPECT_EQ(s->WorkChart.ChartName, "Later");
  // Cancel adds nothing.
  s->BitBtnPLus->click();
  EXPECT_EQ(s->NatalList.size(), 2u);

  s->Timer1Timer();  // the timer offers "Calculate" for the model
  s->BitBtn2->click();
  EXPECT_EQ(Rows(*s->ListBox3), Names{"Now  W=1.0"});
  EXPECT_EQ(s->GroupBox3->title(), "Results (1/2)");
  ASSERT_EQ(s->Results.Count(), 1);
  EXPECT_EQ(s->NatalList[0].Weight, 1);
  s->ListBox3->setCurrentRow(0);
  s->ListBox3Click();
  ASSERT_EQ(s->ListBox4->count(), 1);
  EXPECT_NE(FromQt(s->ListBox4->item(0)->text()).find("MAXORB"), std::string::npos);

  // The result line's weight cell is painted at the right.
  QImage line(400, 21, QImage::Format_RGB32);
  line.fill(Qt::white);
  {
    QPainter painter(&line);
    s->DrawNatalResultItem(painter, line.rect(), 0);
  }
  EXPECT_EQ(line.pixel(399 - 2, 18) & 0xFFFFFF, 0xE6E5E8u);  // the cell's $E8E5E6

  // "Clear" removes every chart and result.
  s->BitBtnClear->click();
  EXPECT_TRUE(s->NatalList.empty());
  EXPECT_EQ(s->ListBox1->count(), 0);
  EXPECT_EQ(s->ListBox3->count(), 0);
  EXPECT_EQ(s->ListBox4->count(), 0);
  EXPECT_EQ(s->Results.Count(), 0);
}

TEST_F(MultiSearchWindowTest, TheListComesFromThePickerAndIsSavedAsQrn) {
  TS_ListSearch* s = Open();
  ASSERT_NE(s, nullptr);
  const auto born = [](int year, const std::string& name) {
    TBirthData b;
    b.Year = year;
    b.Month = 4;
    b.Day = 2;
    b.LocalTime = 8.1500;
    b.Latitude = kLatitude;
    b.Longitude = kLongitude;
    return ChartToDbRecord(b, name);
  };
  const std::vector<TChartDbRecord> people = {born(1950, "Ann"), born(1961, "Bob"),
                                              born(1972, "Cy")};
  ASSERT_TRUE(WriteChartFile(people, ProgramFilePath("") + "people.QRN"));
  // Cancel in the picker changes nothing.
  dialogs_.Answer(mrCancel);
  s->BitBtn4Nat->click();
  EXPECT_TRUE(s->NatalList.empty());
  dialogs_.AnswerModal([](QWidget& d) {
    auto* picker = qobject_cast<TDDSocio_AddList_24*>(&d);
    EXPECT_NE(picker, nullptr);
    if (picker == nullptr) return mrCancel;
    picker->LoadChartFileIntoPicker(ProgramFilePath("") + "people.QRN");
    picker->SpeedButton2Click();
    return mrOk;
  });
  s->BitBtn4Nat->click();
  ASSERT_EQ(s->NatalList.size(), 3u);
  EXPECT_EQ(s->NatalList[1].NatalChart.ChartName, "Bob");
  EXPECT_EQ(s->NatalList[1].NatalChart.BirthData.Year, 1961);
  EXPECT_FALSE(s->ProgressBar1->isVisible());

  // Saved under ".QRN" whatever extension was typed, 369 bytes a chart.
  dialogs_.AnswerText("", mrCancel);
  s->BitBtn1->click();
  dialogs_.AnswerText(ProgramFilePath("") + "saved.txt");
  s->BitBtn1->click();
  const std::string saved = ProgramFilePath("") + "saved.QRN";
  ASSERT_TRUE(std::filesystem::exists(platform::NativePath(saved)));
  EXPECT_EQ(std::filesystem::file_size(platform::NativePath(saved)), 3u * 369);
  std::vector<std::string> names;
  for (const TChartDbRecord& r : ReadChartList(saved)) names.push_back(r.Name);
  EXPECT_EQ(names, (Names{"Ann", "Bob", "Cy"}));
}

TEST_F(MultiSearchWindowTest, RangeOrdersByWeightKeepingEqualOnesInOrder) {
  TS_ListSearch* s = Open();
  ASSERT_NE(s, nullptr);
  s->Results.Add("A", 2, 0, 0, 0);
  s->Results.Add("B", 5, 0, 0, 1);
  s->Results.Add("C", 2, 0, 0, 2);
  s->Results.Add("D", -3, 0, 0, 3);
  s->SpeedButton3->click();
  EXPECT_EQ(Rows(*s->ListBox3), (Names{"B  W=5.0", "A  W=2.0", "C  W=2.0", "D  W=-3.0"}));
}

TEST_F(MultiSearchWindowTest, ACloseDuringTheSearchWaitsForItsChart) {
  TS_ListSearch* s = Open();
  ASSERT_NE(s, nullptr);
  TForm1& w = *window_;
  SunConjunction(w.ModelEvents);
  w.Edit1->setText("L1");
  std::vector<std::pair<double, std::string>> charts;
  for (int i = 0; i < 6; ++i) charts.emplace_back(s->TransitMoment, "C" + std::to_string(i));
  AnswerChartData(charts);
  for (int i = 0; i < 6; ++i) s->BitBtnPLus->click();
  ASSERT_EQ(s->NatalList.size(), 6u);
  const QPointer<TS_ListSearch> guard = s;
  // The close comes while the first chart's step lets the events run.
  QTimer::singleShot(0, s, [s] { s->close(); });
  s->Timer1Timer();
  s->BitBtn2->click();
  ASSERT_TRUE(guard);
  EXPECT_FALSE(s->Busy());
  EXPECT_LT(s->Results.Count(), 6);
  EXPECT_GE(s->Results.Count(), 1);
  // Once the loop has returned the window closes and is freed.
  QCoreApplication::processEvents();
  FreeReleased();
  EXPECT_FALSE(guard);
}

}  // namespace
}  // namespace pendrel::test
