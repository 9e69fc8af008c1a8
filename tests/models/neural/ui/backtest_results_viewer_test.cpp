// The back-testing results viewer, opened as the main window's command
// makes it (by class name, with an empty record of its own) and as the
// progress window shows a run's record; files are chosen through the
// dialogs' test switch.
#include "models/neural/ui/backtest_results_viewer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "foundation/files/program_files.h"
#include "models/neural/backtest/backtest_files.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/backtest/backtest_statistics.h"
#include "models/neural/backtest/result_grids.h"
#include "models/neural/engine/stock_event.h"
#include "models/neural/ui/backtest_option_dialogs.h"
#include "models/neural/ui/backtest_paint_box.h"
#include "models/neural/ui/net_file_dialogs.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrCancel;

// The texts in their order, so that one comparison finds missing, misplaced and left-over entries
// alike.
std::vector<std::string> Items(const QComboBox& box) {
  std::vector<std::string> items;
  for (int i = 0; i < box.count(); ++i) items.push_back(FromQt(box.itemText(i)));
  return items;
}

// QTableWidget returns null for a cell that was never set. It is read as "", so an expected ""
// covers both an unset cell and an empty text.
std::string Cell(const QTableWidget& grid, int row, int column) {
  const QTableWidgetItem* item = grid.item(row, column);
  return item != nullptr ? FromQt(item->text()) : "";
}

class ViewerTest : public WorkspaceFixture {
 protected:
  // The bars are loaded and the axis filled first, because Make builds its outputs on both; the
  // registration lets Command create the viewer by its class name.
  void SetUp() override {
    Load(60);
    for (int i = 0; i < 60; ++i) axis.Add(Moment(i));
    RegisterBackTestingWindows();
  }

  // `models` models named by `names`, `outputs` close outputs, N = 4,
  // criteria of the kinds, outcomes by a rule; statistics recounted.
  void Make(TBack_Testing_Info& info, const std::vector<std::string>& names, std::int32_t outputs,
            const std::vector<std::int32_t>& kinds) {
    // The lists are emptied first, so a record that is made again does not keep its former
    // entries.
    info.Models.clear();
    info.Outputs.clear();
    info.Criteria.clear();
    for (const std::string& name : names) {
      TBT_Model_Info m;
      m.Name = name;
      m.RegimeKind = 1;
      m.BasicInterval = 300;
      m.TrainingSteps = 1000;
      m.HiddenNeurons = 12;
      info.Models.push_back(m);
    }
    for (std::int32_t o = 0; o < outputs; ++o) {
      TOutputDefinition def;
      def.OutKind = kOutputPriceIndex;
      def.Kind = 4;
      def.Index.SetKind(kIndexStandard);
      def.Index.SetStdField(kClose);
      def.FullName = "Close index " + std::to_string(o);
      def.ShortName = "C" + std::to_string(o);
      info.Outputs.push_back(std::make_unique<TStockEventStruct>(table, axis, def));
    }
    for (std::int32_t kind : kinds) {
      TBT_Criterion c;
      c.Kind = kind;
      c.BarsAfterLbc = 10;
      info.Criteria.push_back(c);
    }
    // Four increments give five steps, 0 to 4, which is why the loops below include 4. The models,
    // outputs, criteria and increments must all be in place before AllocateResults makes room for
    // the outcomes.
    info.Increments = 4;
    // A failed assertion leaves Make but not the test that called it.
    ASSERT_TRUE(info.AllocateResults());
    // Step 3 is the one losing step. For kind 0 it scores -0.2, the others 0.4 for model 0 and 0.5
    // for model 1; for the other kinds it scores 30, the others 70. So four of five steps win, the
    // 80 per cent that later tests expect.
    for (std::int32_t m = 0; m < info.ModelCount(); ++m)
      for (std::int32_t o = 0; o < outputs; ++o)
        for (std::int32_t k = 0; k < 2; ++k)
          for (std::int32_t c = 0; c < info.CriterionCount(); ++c)
            for (std::int32_t s = 0; s <= 4; ++s)
              info.Outcome(m, o, k, s, c) = {kinds[static_cast<std::size_t>(c)] == 0
                                                 ? (s == 3 ? -0.2 : 0.4 + 0.1 * m)
                                                 : (s == 3 ? 30.0 : 70.0),
                                             1e10};
    for (std::int32_t s = 0; s <= 4; ++s) {
      info.StepLabels[static_cast<std::size_t>(s)] = "lbc " + std::to_string(s);
      // DayInCenturies / 24 is one hour in the unit of the moments. The added half hour puts a
      // step in the middle of its hour, so a small rounding error cannot move it into the
      // neighbouring one.
      info.StepMoments[static_cast<std::size_t>(s)] = Moment(10 + s) + 0.5 * DayInCenturies / 24;
      info.StepCloses[static_cast<std::size_t>(s)] = 100 + s;
    }
    std::int32_t effective = 0;
    // The statistics are derived from the outcomes, so the recount has to come after they are
    // filled in.
    RecountBackTestingStat(info, nullptr, effective, nullptr);
  }

  // Writes the record into the Reports folder, made here if it does not exist, and returns the
  // full path, which the tests then give as the file dialog's answer.
  std::string Save(TBack_Testing_Info& info, const std::string& name) {
    std::filesystem::create_directories(ProgramFilePath("Reports"));
    // The name is appended without a separator, so the folder's path has to end in one.
    const std::string path = ProgramFilePath("Reports") + name;
    EXPECT_TRUE(WriteBackTestingInfo(info, path, true));
    return path;
  }

  // The viewer as the main window's command makes it.
  std::unique_ptr<TWWPD_NN_BT_View> Command() {
    // Just the bar table is handed over and no record, so the viewer has to bring its own.
    TWindowHandOver hand_over;
    hand_over.Links.BarTable = &table;
    QWidget* made = CreateWindowOfClass(TWWPD_NN_BT_View::kClassName, hand_over);
    // The caller owns the window. If another class was created, the cast gives null, which the
    // test asserts against before it uses the viewer.
    return std::unique_ptr<TWWPD_NN_BT_View>(dynamic_cast<TWWPD_NN_BT_View*>(made));
  }

  // As a member of the fixture, the axis outlives the records made in the test bodies, whose
  // outputs are built on it.
  TQoraDoubleList axis;
  platform::TestDialogs dialogs;
};

TEST_F(ViewerTest, CommandOpensEmptyAndEachFileReplacesTheLists) {
  std::unique_ptr<TWWPD_NN_BT_View> viewer = Command();
  ASSERT_NE(viewer, nullptr);
  ASSERT_NE(viewer->Record(), nullptr);
  EXPECT_EQ(FromQt(viewer->windowTitle()), "BackTesting Result");
  viewer->ShowBackTestingResults();
  EXPECT_EQ(viewer->ComboBox1->count(), 0);
  EXPECT_EQ(viewer->StringGrid1->rowCount(), 0);
  // Buttons work on the empty record; cancelled dialogs change nothing.
  viewer->BitBtnWrite->click();
  viewer->BitBtnRead->click();
  viewer->BitBtn4->click();
  EXPECT_EQ(FromQt(viewer->windowTitle()), "BackTesting Result");

  TBack_Testing_Info first, second;
  // The first record has two models, outputs and criteria, the second one of each. Reading the
  // smaller one last shows whether any list keeps entries of the file before.
  Make(first, {"alpha.hyp", "beta.hyp"}, 2, {0, 2});
  Make(second, {"gamma.hyp"}, 1, {6});
  const std::string a = Save(first, "first.bt_result");
  const std::string b = Save(second, "second.bt_result");

  dialogs.AnswerText(a);
  viewer->BitBtnRead->click();
  EXPECT_EQ(FromQt(viewer->windowTitle()), "BT Results: " + a);
  EXPECT_EQ(Items(*viewer->ComboBox1),
            (std::vector<std::string>{"Close index 0", "Close index 1"}));
  EXPECT_EQ(viewer->ComboBox2->count(), 2);
  EXPECT_EQ(viewer->ComboBox6->count(), 2);
  EXPECT_EQ(viewer->CheckListBox1->count(), 2);
  EXPECT_TRUE(viewer->CheckListBox1->Checked(1));
  // The step control starts at the last step, index 4 of the five.
  EXPECT_EQ(viewer->SpinEditLBC->value(), 4);
  EXPECT_EQ(viewer->StringGrid1->rowCount(), 10);
  // One column of labels and two of results; the second file, with one of everything, leaves 2
  // columns.
  EXPECT_EQ(viewer->StringGrid1->columnCount(), 3);
  // The forecasts and closes are not kept in files.
  for (int r = 1; r < viewer->StringGrid1A->rowCount(); ++r)
    for (int c = 1; c < viewer->StringGrid1A->columnCount(); ++c)
      EXPECT_EQ(Cell(*viewer->StringGrid1A, r, c), "***");

  // Saving names the record's file; the companion is written beside it.
  const std::string saved = ProgramFilePath("Reports") + "copy";
  // The answer has no extension: saving adds .bt_result for the record and .bt_dat for its
  // companion.
  dialogs.AnswerText(saved);
  viewer->BitBtnBackup->click();
  EXPECT_EQ(viewer->Record()->FileName, saved + ".bt_result");
  EXPECT_TRUE(std::filesystem::exists(saved + ".bt_dat"));

  dialogs.AnswerText(b);
  viewer->BitBtnRead->click();
  EXPECT_EQ(Items(*viewer->ComboBox1), (std::vector<std::string>{"Close index 0"}));
  EXPECT_EQ(viewer->ComboBox2->count(), 1);
  EXPECT_EQ(viewer->ComboBox5->count(), 1);
  EXPECT_EQ(viewer->ComboBox6->count(), 1);
  EXPECT_EQ(viewer->CheckListBox1->count(), 1);
  EXPECT_EQ(viewer->StringGrid1->columnCount(), 2);
  // The marker character is part of the cell's text, so the comparison has to include it.
  EXPECT_EQ(Cell(*viewer->StringGrid1, 5, 1), std::string(1, kNegativeMarker) + "No Change");
}

TEST_F(ViewerTest, BestModelPreselectsItsCombination) {
  TBack_Testing_Info info;
  Make(info, {"alpha.hyp", "beta.hyp"}, 2, {0, 2});
  // All four indices are 1, while a list without a preselection stands at 0, so a combination that
  // was not applied is noticed.
  info.BestModel = 1;
  info.BestOutput = 1;
  info.BestK = 1;
  info.BestCriterion = 1;
  TWWPD_NN_BT_View viewer;
  viewer.SetRecord(&info, &table);
  viewer.ShowBackTestingResults();
  EXPECT_EQ(viewer.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(viewer.ComboBox3->currentIndex(), 1);
  EXPECT_EQ(viewer.ComboBox2->currentIndex(), 1);
  // The topology label belongs to the first entry of ComboBox3; with the second one selected its
  // row is blank.
  EXPECT_EQ(Cell(*viewer.StringGrid1, 1, 0), "");
  // Four of five steps above 50 per cent.
  EXPECT_EQ(Cell(*viewer.StringGrid1, 3, 1), "+4/-1 (80.0%)");

  // -1 stands for no best model. The same viewer is shown again, so its lists must go back to the
  // first entries and not keep the selection made above.
  info.BestModel = -1;
  viewer.ShowBackTestingResults();
  EXPECT_EQ(viewer.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(viewer.ComboBox3->currentIndex(), 0);
  EXPECT_EQ(viewer.ComboBox2->currentIndex(), 0);
  EXPECT_EQ(Cell(*viewer.StringGrid1, 1, 0), "NN Topology");
  EXPECT_EQ(Cell(*viewer.StringGrid1, 4, 0), "Average (r,dev)");

  // A record of linear models alone shows the linear model.
  for (TBT_Model_Info& m : info.Models) m.ModelChoice = 2;
  viewer.ShowBackTestingResults();
  // The linear model is shown although no best model is set, and with it the topology row loses
  // both its label and its value.
  EXPECT_EQ(FromQt(viewer.ComboBox3->currentText()), "Linear Model");
  EXPECT_EQ(Cell(*viewer.StringGrid1, 1, 0), "");
  EXPECT_EQ(Cell(*viewer.StringGrid1, 1, 1), "");
}

TEST_F(ViewerTest, RankingReportIsWrittenEscapedAndShown) {
  TBack_Testing_Info info;
  // One name carries a folder path, the other HTML markup: the report must show the first without
  // its folders and the second as plain text.
  Make(info, {"C:\\Nets\\alpha", "<script>alert(1)"}, 1, {0});
  // The folders and the space have to disappear from the report's name: "../up/report 1" becomes
  // "report1" in the paths below.
  BackTestingSettings().BTReportName = "../up/report 1";
  TWWPD_NN_BT_View viewer;
  viewer.SetRecord(&info, &table);
  viewer.ShowBackTestingResults();
  std::string page;
  ASSERT_TRUE(platform::ReadFileBytes(ProgramFilePath("") + kRankingReportFile, page));
  EXPECT_EQ(page.find("<script>"), std::string::npos);
  EXPECT_NE(page.find("&lt;script&gt;"), std::string::npos);
  EXPECT_NE(page.find(">alpha</td>"), std::string::npos);
  EXPECT_FALSE(viewer.WebBrowser1->toPlainText().isEmpty());
  EXPECT_EQ(FromQt(viewer.Panel3->text()),
            "See Detailed Report: " + ProgramFilePath("Reports") + "report1.htm");
  EXPECT_EQ(FromQt(viewer.Panel4->text()),
            "See Statistic Report: " + ProgramFilePath("Reports") + "report1_results.htm");

  const std::string html = ProgramFilePath("") + "full.htm";
  ASSERT_TRUE(viewer.WriteResultsHtml(html));
  ASSERT_TRUE(platform::ReadFileBytes(html, page));
  EXPECT_NE(page.find("Brief Report"), std::string::npos);
  EXPECT_NE(page.find("Detailed Report"), std::string::npos);
  EXPECT_NE(page.find(" bgcolor=\"#CCFFCC\""), std::string::npos);
  // Control character 2 may not get into the page's text.
  EXPECT_EQ(page.find('\x02'), std::string::npos);
  // With Detailed at 0 the same call leaves out the detailed section; the file is written anew, so
  // the text of the first page cannot remain.
  info.Detailed = 0;
  ASSERT_TRUE(viewer.WriteResultsHtml(html));
  ASSERT_TRUE(platform::ReadFileBytes(html, page));
  EXPECT_EQ(page.find("Detailed Report"), std::string::npos);
}

TEST_F(ViewerTest, VariancePageFollowsItsControls) {
  TBack_Testing_Info info;
  Make(info, {"alpha.hyp"}, 1, {2});
  TWWPD_NN_BT_View viewer;
  viewer.SetRecord(&info, &table);
  viewer.ShowBackTestingResults();
  // 4 of 5 steps won: 80 per cent lies outside 32..68.
  EXPECT_EQ(viewer.Memo1->count(), 0);
  EXPECT_EQ(FromQt(viewer.Panel14->text()), "Effect SS=5");
  // With the upper limit at 90 the 80 per cent falls inside the range and is listed. Make gave
  // both values of its index k the same outcomes, hence two lines.
  viewer.SpinEditMax->setValue(90);
  ASSERT_EQ(viewer.Memo1->count(), 2);
  EXPECT_EQ(FromQt(viewer.Memo1->item(0)->text()).substr(0, 10), "80.00%  NN");
  // With both boxes clicked neither line is left. CheckBox3 is then clicked back, so the steps
  // below do not run on an empty selection of models.
  viewer.CheckBox3->click();
  viewer.CheckBox4->click();
  EXPECT_EQ(viewer.Memo1->count(), 0);
  viewer.CheckBox3->click();
  // The first two steps only.
  viewer.PageControl2->setCurrentIndex(1);
  // The value is the index of the last step included, so 1 means steps 0 and 1, a sample of two.
  viewer.SpinEditLBC->setValue(1);
  EXPECT_EQ(FromQt(viewer.Panel14->text()), "Effect SS=2");
  // The hour page: every step at 16:30 scored above 0.
  ASSERT_EQ(viewer.HourBalance.Count(), 25);
  // All five steps count, not the two chosen above, and the losing step's 30 counts as well, since
  // the measure here is 0 and not 50.
  EXPECT_EQ(viewer.HourBalance.Get(16), 5);
  // A drag on the interval strip selects the same steps either way; the
  // spin button moves them, each end held to the steps.
  viewer.PageControl2->setCurrentIndex(2);
  // At a width of 200, x = 50 and x = 150 lie at a quarter and three quarters of steps 0 to 4,
  // which gives steps 1 and 3 and a sample of three.
  viewer.PaintBox3->resize(200, 40);
  viewer.StripMouseDown(150);
  viewer.StripMouseUp(50);
  const std::pair<std::int32_t, std::int32_t> right_to_left{viewer.SelectedFirst,
                                                            viewer.SelectedLast};
  viewer.StripMouseDown(50);
  viewer.StripMouseUp(150);
  EXPECT_EQ(right_to_left, std::make_pair(viewer.SelectedFirst, viewer.SelectedLast));
  EXPECT_EQ(right_to_left, std::make_pair(1, 3));
  EXPECT_EQ(FromQt(viewer.Panel14->text()), "Effect SS=3");
  viewer.MoveSelection(1);
  viewer.MoveSelection(1);
  // The first move takes 1..3 to 2..4. The second would give 3..5; the last step is held at 4
  // while the first still moves, so the selection shrinks to two steps.
  EXPECT_EQ(std::make_pair(viewer.SelectedFirst, viewer.SelectedLast), std::make_pair(3, 4));
  // Paint every page once.
  viewer.resize(800, 600);
  // Grabbing a widget renders it into a pixmap and so runs its paint code without a visible
  // window. The pictures are not compared; the painting just has to finish.
  for (QWidget* box : std::initializer_list<QWidget*>{viewer.PaintBox1, viewer.PaintBox2,
                                                      viewer.PaintBox3, viewer.PaintBox4})
    box->grab();
  viewer.StringGrid1->grab();
}

TEST_F(ViewerTest, ExportsWriteTheGridsAsText) {
  TBack_Testing_Info info;
  Make(info, {"alpha.hyp"}, 1, {0});
  TWWPD_NN_BT_View viewer;
  viewer.SetRecord(&info, &table);
  viewer.ShowBackTestingResults();
  // This name has no extension and gets .txt; the forecast's name below already ends in it and is
  // used as it is.
  const std::string detailed = ProgramFilePath("") + "detailed";
  dialogs.AnswerText(detailed);
  viewer.BitBtn4->click();
  std::string text;
  ASSERT_TRUE(platform::ReadFileBytes(detailed + ".txt", text));
  // The fields are separated by tabs, and the space in the step's label "lbc 0" becomes a tab too.
  // 0.400 is the outcome of model 0 at step 0.
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "LBC:\tlbc\t0\t\t0.400\t");
  const std::string forecast = ProgramFilePath("") + "forecast.txt";
  dialogs.AnswerText(forecast);
  viewer.BitBtn5->click();
  ASSERT_TRUE(platform::ReadFileBytes(forecast, text));
  // Here the label loses its space instead. The *** stands for a forecast the record does not
  // have, and 100.00 is the close of step 0.
  EXPECT_EQ(text.substr(0, text.find("\r\n")), "lbc0\t***\t100.00\t");
  dialogs.Answer(mrCancel);
  viewer.BitBtn5->click();
  // No answer is left over, which proves that the click did open a dialog and that it took the
  // Cancel.
  EXPECT_EQ(dialogs.Pending(), 0u);
}

}  // namespace
}  // namespace pendrel::test
