// The main window's first show and its close, through show() and close() as
// the program block and the user reach them.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include "astro_events/options/program_options.h"
#include "events/knowledge/knowledge_base.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/notifications.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/ui/about_box.h"
#include "shell/ui/main_window_hooks.h"

namespace pendrel {
namespace {

using test::TRecordingModel;

const std::string kExitQuestion =
    platform::Cp1251(u8"Вы действительно выходите из программы (Да/Нет)");

class MainWindowStartTest : public test::MainWindowTestBase {};

TEST_F(MainWindowStartTest, FirstStartInAnEmptyProgramFolder) {
  // A stored verification share does not survive the first show.
  ASSERT_TRUE(platform::WriteFileAtomic(ProgramOptionsFile(TOptionFile::B),
                                        "[OPTIONS]\r\nUseForVerify=70\r\n"));
  const QString cwd = QDir::currentPath();
  TForm1& w = Shown();
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_EQ(w.windowTitle().toStdString(), "Pendrel (Max=250.0K bars) " + BuildText());
  EXPECT_EQ(BuildText().rfind(" (Built ", 0), 0u);

  const TSpecIniFile info(dir_.file("Work/Info.txt"));
  EXPECT_EQ(info.ReadString("OPTIONS", "Info", ""), "Working Directory");
  EXPECT_TRUE(Exists("Temp/Info.txt"));
  EXPECT_TRUE(Exists("BT/Info.txt"));
  EXPECT_EQ(w.LastWorksheetName, "PD3.PD");
  EXPECT_EQ(Program().VerificationShare, 0);

  // The tool bars and the solution column are shown; no portfolio page.
  EXPECT_TRUE(w.Panel3->isVisible());
  EXPECT_TRUE(w.Panel6->isVisible());
  EXPECT_TRUE(w.Panel2->isVisible());
  EXPECT_TRUE(w.MainPanael1->isChecked());
  EXPECT_FALSE(w.PageControl1->isTabVisible(2));
  EXPECT_EQ(w.ListView1->count(), 2);
  EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
  EXPECT_EQ(w.File1->title(), platform::ToQt(platform::Cp1251(u8"&Файл")));
  EXPECT_EQ(w.About1->text(), platform::ToQt(platform::Cp1251(u8"О программе...")));
  // No zone file: the time-zone menu holds the exchange's zone alone; the
  // current folder stays.
  ASSERT_EQ(w.PopupMenu11->actions().size(), 2);
  EXPECT_EQ(w.PopupMenu11->actions()[0], w.CurrenExchaneTimeZoe1);
  EXPECT_EQ(QDir::currentPath(), cwd);

  // The table spans the year after chart 2's moment, objects 0..14 on.
  const TFindDynamic& table = w.BarTable();
  const double first = ChartUTCenturies(ProgramCharts()[2].BirthData);
  EXPECT_DOUBLE_EQ(table.FirstMoment(), first);
  EXPECT_DOUBLE_EQ(table.LastMoment(), first + 366 * DayInCenturies);
  for (int object = 0; object < kChartObjects; ++object)
    EXPECT_EQ(table.ActiveObjects[static_cast<std::size_t>(object)], object <= 14 ? 1 : 0);
  EXPECT_EQ(w.ViewFirstMoment, table.FirstMoment());
  EXPECT_EQ(w.ViewLastSlot, 300);
  EXPECT_DOUBLE_EQ(w.DefaultChartMoment, ProgramCharts()[0].Moment);
  ASSERT_NE(w.LbcProfile(), nullptr);
  ASSERT_NE(w.KnowledgeBase(), nullptr);
  EXPECT_NE(MainControls().Gauge1, nullptr);
  EXPECT_NE(MainControls().BitBtn18, nullptr);
  // The trading signals' marks are the window's own pair.
  const TImageListRef* marks = MainControls().ImageList_Buy_Sell_Main;
  ASSERT_NE(marks, nullptr);
  EXPECT_EQ(marks->Count(), 2);
  for (std::int32_t k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const QImage& expected = ImageList_Buy_Sell_Main()[static_cast<std::size_t>(k)];
    QImage drawn(9, 12, QImage::Format_ARGB32);
    drawn.fill(Qt::white);
    {
      platform::TCanvas canvas(&drawn);
      marks->Draw(canvas, 0, 0, k);
    }
    QImage on_white(9, 12, QImage::Format_ARGB32);
    on_white.fill(Qt::white);
    {
      QPainter p(&on_white);
      p.drawImage(0, 0, expected);
    }
    EXPECT_EQ(drawn, on_white);
  }
}

TEST_F(MainWindowStartTest, ZoneFilesFillTheTimeZoneMenu) {
  for (const char* name : {"Tokyo.tz", "London.tz"})
    ASSERT_TRUE(platform::WriteFileAtomic(dir_.file(name), "x"));
  TForm1& w = Shown();
  // After the exchange's own zone and a separator.
  const QList<QAction*> items = w.PopupMenu11->actions();
  ASSERT_EQ(items.size(), 4);
  EXPECT_EQ(items[0]->text(), "Current Exchange Time Zone");
  EXPECT_TRUE(items[1]->isSeparator());
  EXPECT_EQ(items[2]->text(), "London");
  EXPECT_EQ(items[3]->text(), "Tokyo");
}

TEST_F(MainWindowStartTest, ViewSwitchesOfTheLastRunAreApplied) {
  ASSERT_TRUE(platform::WriteFileAtomic(
      dir_.file("PD_View1.ini"),
      "[OPTIONS]\r\nView1=0\r\nView3=0\r\nView6=0\r\nView7=760\r\nView8=500\r\n"
      "View9=5\r\nView10=6\r\nView12=0\r\nCheckBox7=1\r\n"));
  TForm1& w = Shown();
  EXPECT_FALSE(w.MainPanael1->isChecked());
  EXPECT_FALSE(w.Panel3->isVisible());
  EXPECT_TRUE(w.Panel6->isVisible());
  EXPECT_FALSE(w.SolutionPanel1->isChecked());
  EXPECT_FALSE(w.Panel2->isVisible());
  EXPECT_FALSE(w.DataPointer1->isChecked());
  EXPECT_TRUE(w.CheckBox7->isChecked());
  EXPECT_FALSE(w.isMaximized());
  EXPECT_EQ(w.width(), 760);
  EXPECT_EQ(w.height(), 500);

  // Written back as they stand at exit.
  dialogs_.Answer(platform::mrYes);
  EXPECT_TRUE(w.close());
  const TSpecIniFile view(dir_.file("PD_View1.ini"));
  EXPECT_EQ(view.ReadString("OPTIONS", "View1", ""), "0");
  EXPECT_EQ(view.ReadString("OPTIONS", "View2", ""), "1");
  EXPECT_EQ(view.ReadString("OPTIONS", "View7", ""), "760");
  EXPECT_EQ(view.ReadString("OPTIONS", "View12", ""), "0");
  EXPECT_EQ(view.ReadString("OPTIONS", "CheckBox7", ""), "1");
}

TEST_F(MainWindowStartTest, ExitAfterYesWritesTheFilesAndClosesEveryModel) {
  TForm1& w = Shown();
  w.LastWorksheetName = "Work/Gold.PD";
  TRecordingModel* kept = OpenModel();
  kept->DescendantState = 1;
  QPointer<TRecordingModel> model(kept);

  dialogs_.Answer(platform::mrYes);
  EXPECT_TRUE(w.close());
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_EQ(dialogs_.Shown()[0].text, kExitQuestion);
  EXPECT_EQ(dialogs_.Shown()[0].caption, "");
  EXPECT_EQ(w.Closing, 1);
  EXPECT_FALSE(w.isVisible());
  EXPECT_EQ(w.LbcProfile(), nullptr);
  const TSpecIniFile last(dir_.file("Ini/PD.ini"));
  EXPECT_EQ(last.ReadString("OPTIONS", "LastPDFile", ""), "Work/Gold.PD");
  EXPECT_TRUE(Exists("PD_View1.ini"));
  EXPECT_TRUE(Exists(ProgramOptionsFile(TOptionFile::A).substr(dir_.path().size())));
  EXPECT_TRUE(Exists(ProgramOptionsFile(TOptionFile::B).substr(dir_.path().size())));
  // Even a model window marked to stay open goes.
  test::FreeReleased();
  EXPECT_TRUE(model.isNull());

  // A close request after the confirmed exit runs nothing again.
  EXPECT_TRUE(w.FormClose());
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
}

TEST_F(MainWindowStartTest, NoAtTheExitQuestionChangesNothing) {
  TForm1& w = Shown();
  QPointer<TRecordingModel> model(OpenModel());
  dialogs_.Answer(platform::mrNo);
  EXPECT_FALSE(w.close());
  EXPECT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_TRUE(w.isVisible());
  EXPECT_EQ(w.Closing, 0);
  test::FreeReleased();
  ASSERT_FALSE(model.isNull());
  EXPECT_FALSE(model->Released());
  EXPECT_FALSE(Exists("Ini/PD.ini"));
  EXPECT_FALSE(Exists("PD_View1.ini"));
  EXPECT_FALSE(Exists(ProgramOptionsFile(TOptionFile::A).substr(dir_.path().size())));
}

TEST_F(MainWindowStartTest, ATrainingNeuralNetKeepsTheWindowOpen) {
  int asked = 0;
  MainWindowHooks().NeuralNetTraining = [&] {
    ++asked;
    return true;
  };
  TForm1& w = Shown();
  EXPECT_FALSE(w.close());
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(dialogs_.Shown().empty());
  EXPECT_TRUE(w.isVisible());
  EXPECT_FALSE(Exists("Ini/PD.ini"));
  EXPECT_FALSE(Exists("PD_View1.ini"));
}

TEST_F(MainWindowStartTest, TheKnowledgeBaseIsAskedAboutOnlyWhenChanged) {
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "changed" : "unchanged");
    dialogs_.ClearShown();
    TForm1& w = Shown();
    TKnowledgeDB& base = *w.KnowledgeBase();
    base.Changed = changed;
    const std::string file = base.FileName;
    dialogs_.Answer(platform::mrYes);
    dialogs_.Answer(platform::mrYes);
    EXPECT_TRUE(w.close());
    ASSERT_EQ(dialogs_.Shown().size(), changed ? 2u : 1u);
    if (!changed) continue;
    EXPECT_EQ(dialogs_.Shown()[1].text,
              "The Knoweledge DB file " + file + " was changed. Do your want save it ?");
    // "DYN" is made for it.
    EXPECT_FALSE(platform::FindFileIgnoringCase(file).empty());
  }
}

TEST_F(MainWindowStartTest, ARepaintRequestRepaintsTheChart) {
  TForm1& w = Shown();
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  QCoreApplication::processEvents();
  w.PaintBoxM->installEventFilter(&counter);
  BroadcastToForms(1349, 0, 0);
  QCoreApplication::processEvents();
  EXPECT_GE(counter.paints, 1);
  w.PaintBoxM->removeEventFilter(&counter);
}

}  // namespace
}  // namespace pendrel
