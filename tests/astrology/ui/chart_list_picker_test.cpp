// "Load from File ...": the folder it starts in and the chart files it
// offers, the check list of a clicked file, the picks into the chosen list,
// deleting and clearing, the counts and OK.
#include "astrology/ui/search/chart_list_picker.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "foundation/program/program_flags.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using Names = std::vector<std::string>;

TBirthData Born(int year, int month, int day) {
  TBirthData b;
  b.Year = year;
  b.Month = month;
  b.Day = day;
  b.LocalTime = 12.3000;
  b.TimeZone = 1;
  b.Text = "Bern";
  b.Latitude = 46.57;
  b.Longitude = 7.26;
  return b;
}

Names Rows(const QListWidget& list) {
  Names rows;
  for (int i = 0; i < list.count(); ++i) rows.push_back(FromQt(list.item(i)->text()));
  return rows;
}

Names NamesOf(const std::vector<TChartDbRecord>& records) {
  Names names;
  for (const TChartDbRecord& r : records) names.push_back(r.Name);
  return names;
}

class ChartListPickerTest : public ProgramStateTest {
 protected:
  void SetUp() override {
    const std::vector<TChartDbRecord> first = {ChartToDbRecord(Born(1960, 3, 5), "Ann"),
                                               ChartToDbRecord(Born(1971, 11, 20), "Bob"),
                                               ChartToDbRecord(Born(1983, 1, 9), "Cy")};
    ASSERT_TRUE(WriteChartFile(first, dir_.file("first.QRN")));
    const std::vector<TChartDbRecord> second = {ChartToDbRecord(Born(1990, 7, 1), "Dee")};
    ASSERT_TRUE(WriteChartFile(second, dir_.file("second.qrn")));
    ASSERT_TRUE(WriteFileBytes(dir_.file("notes.txt"), "not a chart file"));
    ASSERT_TRUE(WriteFileBytes(dir_.file("empty.QRN"), ""));
    picker_.show();
  }
  void Click(const std::string& name) {
    const QList<QListWidgetItem*> found =
        picker_.FileListBox1->findItems(platform::ToQt(name), Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name;
    picker_.FileListBox1->setCurrentItem(found[0]);
    picker_.FileListBox1Click();
  }
  platform::TestDialogs dialogs_;
  TDDSocio_AddList_24 picker_;
};

TEST_F(ChartListPickerTest, StartsInTheProgramFolderAndListsItsChartFiles) {
  EXPECT_EQ(picker_.windowTitle(), "Load from File ...");
  EXPECT_EQ(picker_.Folder(), dir_.file(""));
  // The mask in any letter case; other files are left out.
  EXPECT_EQ(Rows(*picker_.FileListBox1), (Names{"empty.QRN", "first.QRN", "second.qrn"}));
  picker_.Timer1Timer();
  EXPECT_EQ(FromQt(picker_.Panel2->text()), "0 persons");
  EXPECT_EQ(FromQt(picker_.Panel4->text()), "0 persons");
  EXPECT_FALSE(picker_.BitBtn1->isEnabled());
}

TEST_F(ChartListPickerTest, AClickedFileFillsTheCheckListAllChecked) {
  Program().DateOrder = 1;  // month first
  Click("first.QRN");
  ASSERT_EQ(picker_.CheckListBox1->count(), 3);
  EXPECT_EQ(FromQt(picker_.CheckListBox1->item(0)->text()), "Ann   3.5.1960");
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(picker_.CheckListBox1->Checked(i));
  EXPECT_EQ(NamesOf(picker_.FileCharts), (Names{"Ann", "Bob", "Cy"}));
  Program().DateOrder = 0;
  Click("second.qrn");
  EXPECT_EQ(Rows(*picker_.CheckListBox1), Names{"Dee   1.7.1990"});
  // An empty file or an unknown extension leaves the list empty.
  Click("empty.QRN");
  EXPECT_EQ(picker_.CheckListBox1->count(), 0);
  EXPECT_TRUE(picker_.FileCharts.empty());
  picker_.LoadChartFileIntoPicker(dir_.file("notes.txt"));
  EXPECT_EQ(picker_.CheckListBox1->count(), 0);
}

TEST_F(ChartListPickerTest, PicksGatherChartsAcrossFiles) {
  Click("first.QRN");
  // "-" then "Selected" adds nothing, "Unselected" every chart.
  picker_.SpeedButton6->click();
  picker_.SpeedButton3->click();
  EXPECT_TRUE(picker_.ChosenCharts.empty());
  picker_.SpeedButton4->click();
  EXPECT_EQ(NamesOf(picker_.ChosenCharts), (Names{"Ann", "Bob", "Cy"}));
  // A double click toggles the focused chart; "Selected" takes it alone.
  picker_.CheckListBox1->setCurrentRow(1);
  picker_.CheckListBox1DblClick();
  EXPECT_TRUE(picker_.CheckListBox1->Checked(1));
  picker_.SpeedButton3->click();
  // The focused chart once more: the same chart twice reaches the caller
  // twice.
  picker_.SpeedButton1->click();
  EXPECT_EQ(NamesOf(picker_.ChosenCharts), (Names{"Ann", "Bob", "Cy", "Bob", "Bob"}));
  // A second file replaces the check list and keeps the chosen charts.
  Click("second.qrn");
  picker_.SpeedButton6->click();
  picker_.SpeedButton5->click();
  picker_.SpeedButton2->click();
  EXPECT_EQ(Rows(*picker_.ListBox1), (Names{"Ann", "Bob", "Cy", "Bob", "Bob", "Dee"}));
  picker_.Timer1Timer();
  EXPECT_EQ(FromQt(picker_.Panel2->text()), "1 persons");
  EXPECT_EQ(FromQt(picker_.Panel4->text()), "6 persons");
  EXPECT_TRUE(picker_.BitBtn1->isEnabled());

  // "Delete" removes the focused line only, whatever else is selected.
  picker_.ListBox1->item(0)->setSelected(true);
  picker_.ListBox1->setCurrentRow(2, QItemSelectionModel::Select);
  picker_.SpeedButton7->click();
  EXPECT_EQ(NamesOf(picker_.ChosenCharts), (Names{"Ann", "Bob", "Bob", "Bob", "Dee"}));
  picker_.ListBox1->setCurrentRow(-1);
  picker_.SpeedButton7->click();
  EXPECT_EQ(picker_.ChosenCharts.size(), 5u);
  picker_.SpeedButton8->click();
  EXPECT_TRUE(picker_.ChosenCharts.empty());
  EXPECT_EQ(picker_.ListBox1->count(), 0);
  picker_.Timer1Timer();
  EXPECT_FALSE(picker_.BitBtn1->isEnabled());
}

}  // namespace
}  // namespace pendrel::test
