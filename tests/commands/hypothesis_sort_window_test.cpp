// ' Hypothesis Sort' over a hypothesis-test window's published list: the
// selection by the levels, the grid, its buttons, the notifications of the
// test window and the prediction file written through the save dialog.
#include "event_editors/ui/hypothesis_sort_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QTableWidget>
#include <filesystem>

#include "event_editors/ui/prediction_dialog.h"
#include "events/definitions/event_templates.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "shell/hypothesis_test.h"
#include "shell/ui/window_registry.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// A hypothesis-test window with its list in vectors, counting what the
// sort asks of it.
class TFakeTest : public QWidget, public THypothesisTestAccess {
 public:
  // Corr is compared with the window's two levels and N with its least occurrence. The two flags
  // default to false, so a test can list a row as {40, 0.5}.
  struct Row {
    std::int32_t N;
    double Corr;
    bool Selected = false;
    bool Applied = false;
  };
  int Count() const override { return static_cast<int>(rows.size()); }
  bool Tested() const override { return true; }
  std::int32_t Occurrences(int i) const override { return rows.at(i).N; }
  double Ratio(int i) const override { return rows.at(i).Corr; }
  void SetRatio(int i, double r) override { rows.at(i).Corr = r; }
  bool Selected(int i) const override { return rows.at(i).Selected; }
  void SetSelected(int i, bool s) override { rows.at(i).Selected = s; }
  bool Applied(int i) const override { return rows.at(i).Applied; }
  void SetApplied(int i, bool a) override { rows.at(i).Applied = a; }
  // The list index goes into AN5, so each row gives a definition of its own. The index is the
  // current one: after a deletion the rows behind it answer with a smaller number.
  TEventDef Event(int i) const override {
    TEventDef def = EventTemplates()[8];
    def.Fields<8>()->AN5 = i;
    return def;
  }
  // Erasing moves all later rows down by one, so a caller that deletes several rows has to allow
  // for the shift, for example by going from the last to the first.
  void DeleteItem(int i) override { rows.erase(rows.begin() + i); }
  void RefreshItemList() override { ++refreshed; }
  void Repaint() override { ++repainted; }
  // Only the mode is kept; the event list passed in is left untouched.
  void ApplyAll(int mode, TSingleEventsList&) override { modes.push_back(mode); }

  std::vector<Row> rows;
  int refreshed = 0, repainted = 0;
  std::vector<int> modes;
};

class HypothesisSortTest : public test::MainWindowTestBase {
 protected:
  // The class is registered before CreateWindowOfClass asks for it by name, and the rows are in
  // place before SetHypothesisTest hands the list over. DYN is the folder the prediction test
  // writes to.
  void SetUp() override {
    MainWindowTestBase::SetUp();
    std::filesystem::create_directories(dir_.file("DYN"));
    RegisterHypothesisSortWindow();
    ShownWithTable(40);
    sort_ = qobject_cast<TDD_Find2*>(CreateWindowOfClass("TDD_Find2", window_.get()));
    ASSERT_NE(sort_, nullptr);
    // The occurrences add up to 160, so their mean is 32. Each row covers one case: between the
    // levels, above, at the lower level, high but rare, and exactly at the upper level.
    test_.rows = {{40, 0.5}, {40, 1.2}, {40, 0.0}, {4, 1.5}, {36, 1.0}};
    test_.show();
    SetHypothesisTest(&test_);
  }
  void TearDown() override {
    // The access is withdrawn first, because test_ is a member of the fixture and must not stay
    // registered after it. The sort window goes before the base class takes down the main window
    // it was created with.
    SetHypothesisTest(nullptr);
    delete sort_;
    MainWindowTestBase::TearDown();
  }
  // Row 0 holds the headings, so list row i stands in grid row i + 1 while the grid shows the
  // whole list. The cell must have been filled, since item() gives null for one never set.
  std::string Cell(int row, int column) const {
    return sort_->StringGrid1->item(row, column)->text().toStdString();
  }
  TFakeTest test_;
  TDD_Find2* sort_ = nullptr;
};

TEST_F(HypothesisSortTest, ShowingSelectsByTheLevelsAndAQuarterOfTheMeanOccurrence) {
  sort_->show();
  EXPECT_EQ(sort_->windowTitle(), " Hypothesis Sort");
  EXPECT_EQ(sort_->objectName(), "DD_Find2");
  EXPECT_EQ(HypothesisSortSettings().MinOccurrence, 8) << "mean 32, a quarter";
  // The scroll bar ends at the largest occurrence in the list.
  EXPECT_EQ(sort_->ScrollBar3->maximum(), 40);
  EXPECT_EQ(sort_->Label5->text(), "Min Occurence=8");
  // Both levels are inclusive: 1.0 passes the upper level 1.00 and 0.0 the lower level 0.00.
  EXPECT_EQ(sort_->SelectedIndices(), (std::vector<int>{1, 2, 4}))
      << "0.5 lies between the levels, 1.5 occurs too rarely";
  EXPECT_EQ(sort_->Label4->text(), "use 60.00% hypothesis (3 from 5)");
  EXPECT_EQ(sort_->Label2->text(), "Up=1.00");
  EXPECT_EQ(sort_->Label3->text(), "Down=0.00");
  EXPECT_EQ(sort_->ComboBox2->currentText(), "Color Style");
  EXPECT_EQ(sort_->ComboBox1->currentText(), "Multiply");
  ASSERT_EQ(sort_->StringGrid1->rowCount(), 6);
  EXPECT_EQ(Cell(0, 1), " CORR");
  EXPECT_EQ(Cell(1, 0), "@");
  EXPECT_EQ(Cell(2, 0), "?");
  EXPECT_EQ(Cell(2, 1), "   1.200");
  EXPECT_EQ(Cell(2, 2), " 40");
  EXPECT_EQ(sort_->Distribution().Bins[10], 1);

  // The slider counts hundredths, so 130 means 1.30. Rows with 1.2 and 1.0 drop out, and 1.5 is
  // still too rare with 4 occurrences against 8.
  sort_->TrackBar1->setValue(130);
  EXPECT_EQ(sort_->Label2->text(), "Up=1.30");
  EXPECT_EQ(sort_->SelectedIndices(), (std::vector<int>{2}));
  sort_->TrackBar2->setValue(50);
  // With no least occurrence, row 3 counts at last and its 1.5 passes 1.30. Row 0 comes in through
  // the lower level, now 0.50.
  sort_->ScrollBar3->setValue(0);
  EXPECT_EQ(sort_->SelectedIndices(), (std::vector<int>{0, 2, 3}));
  // The selection is also written back to the test window's list, not just kept in the sort
  // window.
  EXPECT_TRUE(test_.rows[3].Selected);

  // The grid now lists the selected rows only: three and the heading.
  sort_->CheckBox1->setChecked(true);
  EXPECT_EQ(sort_->StringGrid1->rowCount(), 4);

  // The tick is called directly, so the test needs no waiting for the timer that sets the buttons'
  // state.
  sort_->Timer1Timer();
  EXPECT_TRUE(sort_->BitBtn5->isEnabled());
}

TEST_F(HypothesisSortTest, AnEmptyListStartsAtZeroWithThePanelsOff) {
  test_.rows.clear();
  sort_->show();
  // With no rows there is no mean to take a quarter of, and the share in the label below must not
  // divide by the count either.
  EXPECT_EQ(HypothesisSortSettings().MinOccurrence, 0);
  EXPECT_EQ(sort_->StringGrid1->rowCount(), 1);
  EXPECT_FALSE(sort_->GroupBox1->isEnabled());
  EXPECT_EQ(sort_->Label4->text(), "use  0.00% hypothesis (0 from 0)");
  sort_->Timer1Timer();
  EXPECT_FALSE(sort_->BitBtn2->isEnabled());
}

TEST_F(HypothesisSortTest, TheButtonsDeleteInvertMarkAndPredict) {
  sort_->show();
  sort_->BitBtn4->click();
  EXPECT_TRUE(test_.rows[1].Applied);
  EXPECT_FALSE(test_.rows[0].Applied);
  EXPECT_EQ(test_.refreshed, 1);

  // Each ratio r becomes 1 / r: 0.5 turns into 2.0 and 1.2 into about 0.83, which falls between
  // the levels, so rows 0 and 1 swap their places in the selection.
  sort_->BitBtn3->click();
  EXPECT_DOUBLE_EQ(test_.rows[0].Corr, 2.0);
  EXPECT_EQ(test_.rows[2].Corr, 1e10) << "an inverted 0 has no value";
  EXPECT_EQ(sort_->SelectedIndices(), (std::vector<int>{0, 2, 4}));
  // The second inversion brings the ratios back. Row 2 has to return from 1e10 to the lower level,
  // or the deletion below would leave two rows instead of three.
  sort_->BitBtn3->click();

  // The unselected rows go: 0.5 and the rare 1.5. What was row 1 is now row 0.
  sort_->BitBtn1->click();
  ASSERT_EQ(test_.rows.size(), 3u);
  EXPECT_DOUBLE_EQ(test_.rows[0].Corr, 1.2);
  EXPECT_TRUE(sort_->CheckBox1->isChecked());
  EXPECT_EQ(sort_->StringGrid1->rowCount(), 4);
  // One more refresh since the marking: deleting two rows refreshes the list once, not once per
  // row.
  EXPECT_EQ(test_.refreshed, 2);
  EXPECT_GE(test_.repainted, 3);

  sort_->ComboBox1->setCurrentIndex(1);
  sort_->BitBtn5->click();
  // The index chosen in ComboBox1 is passed on as the mode.
  EXPECT_EQ(test_.modes, (std::vector<int>{1}));
  EXPECT_TRUE(sort_->PictureDrawn());
  EXPECT_EQ(sort_->PredictionPicture().width(),
            std::max(40, sort_->ScrollBox1->viewport()->width()));
}

TEST_F(HypothesisSortTest, TheTestWindowsNotificationsAreFollowedWhileShown) {
  // 1345 closes the window, 1346 tells of an emptied list and 1347 of a new one.
  BroadcastToForms(1345, 0, 0);
  EXPECT_FALSE(sort_->isVisible()) << "hidden: nothing to close";
  sort_->show();
  // Changing the rows tells the sort nothing; it reads them again when the broadcast arrives.
  test_.rows.clear();
  BroadcastToForms(1346, 0, 0);
  EXPECT_EQ(sort_->StringGrid1->rowCount(), 1);
  EXPECT_FALSE(sort_->GroupBox2->isEnabled());
  test_.rows = {{10, 3.0}, {10, 0.1}};
  BroadcastToForms(1347, 0, 0);
  EXPECT_TRUE(sort_->GroupBox2->isEnabled());
  EXPECT_EQ(sort_->StringGrid1->rowCount(), 3);
  // The mean is 10 and its quarter 2.5, kept as the whole number 2.
  EXPECT_EQ(HypothesisSortSettings().MinOccurrence, 2);
  BroadcastToForms(1345, 0, 0);
  EXPECT_FALSE(sort_->isVisible());
}

TEST_F(HypothesisSortTest, TheDistributionMarksNoEffectInGrey) {
  sort_->resize(627, 438);
  sort_->show();
  const QImage image = sort_->PaintBox1->grab().toImage();
  // The plot leaves 8 pixels free on either side. Its axis runs from 0 to 2, so the middle is the
  // ratio 1.
  const int middle = 8 + (image.width() - 16) / 2;
  EXPECT_EQ(image.pixelColor(middle, image.height() / 2), platform::ToQColor(0x808080));
  EXPECT_EQ(image.pixelColor(image.width() - 10, 5), platform::ToQColor(0xB2AEFF))
      << "from the up level on";
  sort_->TrackBar1->setValue(300);
  const QImage high = sort_->PaintBox1->grab().toImage();
  EXPECT_EQ(high.pixelColor(high.width() - 10, 5), platform::ToQColor(0xFFFFFF))
      << "an up level of 2 or more has no zone";
}

TEST_F(HypothesisSortTest, APredictionFileIsWrittenFromTheSaveDialog) {
  sort_->show();
  {
    TSpecIniFile old(dir_.file("DYN/Old.PRD"));
    // Five old sections against three selected rows: Event3 and Event4 would survive if the new
    // file were merely written over the old keys.
    for (int k = 0; k < 5; ++k) old.WriteString("Event" + std::to_string(k), "_H", "old");
    old.WriteString("OPTIONS", "HEADER", "old description");
    ASSERT_TRUE(old.UpdateFile());
  }
  // The existing file picked; No keeps the dialog open, then Yes replaces.
  dialogs_.AnswerModal([this](QWidget& w) {
    auto& d = dynamic_cast<RUR_S20&>(w);
    EXPECT_EQ(d.FileListBox1->count(), 1);
    d.FileListBox1->setCurrentRow(0);
    // setCurrentRow does not emit itemClicked, which comes from a mouse click only, so the signal
    // is sent by hand.
    emit d.FileListBox1->itemClicked(d.FileListBox1->item(0));
    EXPECT_EQ(d.Edit1->text(), "Old.PRD");
    EXPECT_EQ(d.Edit2->text(), "old description");
    d.Timer1Timer();
    EXPECT_EQ(d.GroupBox1->title(), "File : Old.PRD");
    d.Memo1->setPlainText("first\nsecond");
    d.Edit2->setText("three chosen");
    // The answer is queued before the click, because the question is asked and answered inside
    // click().
    dialogs_.Answer(platform::mrNo);
    d.BitBtn1->click();
    EXPECT_EQ(d.property("modalResult").toInt(), platform::mrNone) << "still open";
    // The memo is saved to the .INF file even though replacing the .PRD was refused, with CR LF
    // after each line.
    EXPECT_EQ(test::ReadFileBytes(dir_.file("DYN/Old.INF")), "first\r\nsecond\r\n");
    dialogs_.Answer(platform::mrYes);
    d.BitBtn1->click();
    return d.property("modalResult").toInt();
  });
  // The dialog runs within this click, so the handler above had to be queued first.
  sort_->BitBtn2->click();
  bool asked = false;
  for (const platform::ShownDialog& shown : dialogs_.Shown())
    asked = asked || shown.text == "File Old.PRD is already exist , replace(Y) ?";
  EXPECT_TRUE(asked);
  TSpecIniFile ini(dir_.file("DYN/Old.PRD"));
  EXPECT_EQ(ini.ReadString("OPTIONS", "HEADER", ""), "three chosen");
  std::vector<std::string> sections;
  ini.ReadSections(sections);
  EXPECT_EQ(std::count_if(sections.begin(), sections.end(),
                          [](const std::string& s) { return s.rfind("Event", 0) == 0; }),
            3);
  // Event0 is the first selected row, list row 1, with its ratio as the weight.
  EXPECT_DOUBLE_EQ(ini.ReadFloat("Event0", "WEIGHT", 0), 1.2);

  // A cancelled dialog writes nothing.
  dialogs_.Answer(platform::mrCancel);
  sort_->BitBtn2->click();
  EXPECT_EQ(TSpecIniFile(dir_.file("DYN/Old.PRD")).ReadString("OPTIONS", "HEADER", ""),
            "three chosen");
}

}  // namespace
}  // namespace pendrel
