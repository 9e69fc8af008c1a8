// The "Intermarket Analysis" window as the user opens it from the main
// window's "Tools" > "Pattern" menu: its controls and defaults, adding
// instruments, their colours, the list file, the row events and what waits
// while "Calculate" runs.
#include "analysis/ui/intermarket/intermarket_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/intermarket/instrument_list_file.h"
#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "main_window_fixture.h"
#include "platform/forms.h"
#include "platform/shape.h"
#include "price/files/task_file.h"

namespace pendrel::test {
namespace {

class IntermarketWindowTest : public MainWindowTestBase {
 protected:
  // A window already freed by its test has left a null QPointer here, and deleting null does
  // nothing. The others go before the base class takes down the main window.
  void TearDown() override {
    for (const QPointer<TMM_Intermarket>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window with `bars` daily bars and its commands; then the
  // user's "Intermarket Analysis".
  TMM_Intermarket* Open(int bars = 400) {
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    RegisterIntermarketWindow();
    LoadHistory(bars);
    // The bars are sorted before BarsFilled declares the table ready, and the tick that follows
    // lets the main window bring its menu up to date; the item is expected to be enabled after it.
    w.BarTable().History().SortBarsByTime();
    w.BarTable().BarsFilled = true;
    w.Timer1Timer();
    auto* item = w.findChild<QAction*>("IntermarketAnalysis1");
    // EXPECT with a plain return is used because ASSERT needs a void function. Callers check the
    // result for null.
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    TMM_Intermarket* made = nullptr;
    // The window is looked up among the top-level widgets. A released one may still be there
    // waiting to be freed, so it is skipped.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TMM_Intermarket*>(top); c != nullptr && !c->Released()) made = c;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  const TTime_Set& Main() const { return window_->BarTable().History(); }
  // A similarity model of main bars first .. last (from 1), closes shifted
  // by `lead` bars: the instrument leads the main chart by that many.
  TDownload_From_File Model(const std::string& name, int first, int last, int lead = 0) {
    const TTime_Set& h = Main();
    TSmallTickArray a;
    a.Name = name;
    for (int b = first; b <= last; ++b) {
      // The lead is cut off at the last main bar. With 400 bars and a lead of 3, bar 10 takes the
      // close of bar 13, while bars 397 to 400 all take that of bar 400.
      const int from = std::min(b + lead, h.BarCount());
      // Doubling the close and adding 7 changes the scale but not the correlation, so a matching
      // lag still gives r = 1.
      a.Ticks.push_back({h.Bar(b)->Moment, 2 * h.Bar(from)->Fields[kClose] + 7});
    }
    std::filesystem::create_directories(ProgramFilePath("Similarities"));
    // ProgramFilePath returns the folder with its separator, so the name is appended directly.
    const std::string file = ProgramFilePath("Similarities") + name + ".pt1";
    EXPECT_TRUE(a.SaveToFiles(file));
    TDownload_From_File source;
    // Kind 0 is a similarity model read from a file; worksheets have kind 2.
    source.Kind = 0;
    source.FileName = file;
    return source;
  }
  // QPointer turns null by itself when a window is deleted, so a test may free its window before
  // TearDown.
  std::vector<QPointer<TMM_Intermarket>> opened_;
};

std::vector<std::string> Items(const QComboBox& c) {
  std::vector<std::string> items;
  for (int i = 0; i < c.count(); ++i) items.push_back(c.itemText(i).toStdString());
  return items;
}

TEST_F(IntermarketWindowTest, OpensFromThePatternMenuWithItsDefaults) {
  TMM_Intermarket* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Intermarket Analysis");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_TRUE(w->SeparatePanel());
  EXPECT_EQ(w->PageControl1->tabText(0), "Model");
  EXPECT_EQ(w->PageControl1->tabText(1), "Algorithm");
  // Each entry gives the range and the starting value of one spin box; SCOPED_TRACE names the box
  // in a failure.
  struct Spin {
    QSpinBox* spin;
    int min, max, value;
  } spins[] = {{w->SpinEdit1, 50, 10000, 250},
               {w->SpinEdit2, 10, 10000, 100},
               {w->SpinEdit3, 10, 10000000, 300}};
  for (const Spin& s : spins) {
    SCOPED_TRACE(s.spin->objectName().toStdString());
    EXPECT_EQ(s.spin->minimum(), s.min);
    EXPECT_EQ(s.spin->maximum(), s.max);
    EXPECT_EQ(s.spin->value(), s.value);
  }
  struct Combo {
    QComboBox* box;
    std::vector<std::string> items;
    int chosen;
  } combos[] = {
      {w->ComboBox1, {"Chart", "Chart+Scale"}, 1},
      {w->ComboBox2, {"Compare price", "Compare oscillator"}, 0},
      {w->ComboBox3, {"Price chart", "Oscillator"}, 0},
      {w->ComboBox4, {"Last bar", "LBC"}, 0},
      {w->ComboBox5, {"Leading index", "Coincide index", "The most Correlated index"}, 0},
  };
  for (const Combo& c : combos) {
    SCOPED_TRACE(c.box->objectName().toStdString());
    EXPECT_EQ(Items(*c.box), c.items);
    EXPECT_EQ(c.box->currentIndex(), c.chosen);
  }
  EXPECT_EQ(w->TrackBar1->value(), 80);
  EXPECT_EQ(w->TrackBar1->minimum(), 10);
  EXPECT_EQ(w->TrackBar1->maximum(), 300);
  EXPECT_EQ(w->TrackBar2->value(), 0);
  EXPECT_FALSE(w->FromSimilarity1->isVisible());
  EXPECT_TRUE(w->FromFile1->isVisible());
  // "Period=" only with the oscillator.
  EXPECT_TRUE(w->SpinEdit2->isHidden());
  w->ComboBox2->setCurrentIndex(1);
  EXPECT_FALSE(w->SpinEdit2->isHidden());
  // The slider's 0 to 100 maps linearly onto an alpha from 255 down to 50, so the window never
  // vanishes entirely. At 50 it is 255 - 205 * 50 / 100 = 152.5, rounded to 153.
  EXPECT_EQ(IntermarketAlpha(0), 255);
  EXPECT_EQ(IntermarketAlpha(100), 50);
  EXPECT_EQ(IntermarketAlpha(50), 153);
  w->TrackBar2->setValue(100);
  // The tolerance leaves room for the opacity being stored in coarser steps than a double.
  EXPECT_NEAR(w->windowOpacity(), 50 / 255.0, 0.01);
  EXPECT_EQ(w->Timer1->interval(), 300);
  EXPECT_TRUE(w->Timer1->isActive());
}

TEST_F(IntermarketWindowTest, AddsInstrumentsInTheSevenColoursAndRefusesEmptySources) {
  TMM_Intermarket* w = Open();
  ASSERT_NE(w, nullptr);
  // One source serves all eight additions: the same file may be added repeatedly, and each
  // addition makes an instrument of its own.
  const TDownload_From_File source = Model("Gold", 1, 400);
  // Seven colours are handed out in turn; the eighth instrument starts again with the first.
  const std::uint32_t expected[] = {0x0000FF, 0xFF0000, 0xFF00FF, 0x808000,
                                    0x00FF00, 0x008080, 0x000080, 0x0000FF};
  for (std::uint32_t colour : expected) {
    TSmallTickArray1* a = w->AddInstrument("", &source, -1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Color, colour);
    EXPECT_EQ(w->Rows.back()->ColourShape->BrushColor(), colour);
  }
  ASSERT_EQ(w->Rows.size(), 8u);
  EXPECT_EQ(w->Rows[0]->height(), TIntermarketRow::kHeight);
  // Without a name of its own, the instrument takes the one stored in the model file.
  EXPECT_EQ(w->Rows[0]->NameEdit->text(), "Gold");
  // There are no candidates to choose from before a calculation. isHidden asks for the box's own
  // state, whether or not its parents are on screen.
  EXPECT_TRUE(w->Rows[0]->CandidateBox->isHidden());
  // Ticks are counted from 0 but main bars from 1, so the first tick belongs to bar 1.
  EXPECT_EQ(w->Instruments[0]->BarMap.Get(0), 1);

  // A missing file, an empty source and a text form with missing words add
  // nothing and say nothing.
  TDownload_From_File missing;
  missing.Kind = 0;
  missing.FileName = ProgramFilePath("Similarities") + "none.pt1";
  EXPECT_EQ(w->AddInstrument("", &missing, -1), nullptr);
  EXPECT_EQ(w->AddInstrument("", nullptr, -1), nullptr);
  // The literal is split because a hex escape takes in every hex digit that follows: written
  // together, the 3 would become part of the character code.
  EXPECT_EQ(w->AddInstrument("\x04"
                             "3",
                             nullptr, -1),
            nullptr);
  EXPECT_EQ(w->Rows.size(), 8u);
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(IntermarketWindowTest, SavesAndOpensAListThatCalculatesAtOnce) {
  TMM_Intermarket* w = Open();
  ASSERT_NE(w, nullptr);
  for (const char* name : {"A", "B", "C"}) {
    // The lead of 3 bars is what the calculation after opening has to find again.
    const TDownload_From_File source = Model(name, 1, 400, 3);
    ASSERT_NE(w->AddInstrument("", &source, -1), nullptr);
  }
  // One width and one colour are changed from their defaults, so the reopened list shows that both
  // are stored for each instrument.
  w->Instruments[1]->PenWidth = 3;
  w->Instruments[2]->Color = 0x123456;
  w->SpinEdit1->setValue(200);
  std::filesystem::create_directories(ProgramFilePath(kIntermarketFolder));
  // The name is chosen with .txt; the window replaces the ending with its own.
  const std::string chosen = ProgramFilePath(kIntermarketFolder) + "three.txt";
  dialogs_.AnswerText(chosen);
  w->BitBtnSave->click();
  const std::string file = ProgramFilePath(kIntermarketFolder) + "three.intermarket";
  ASSERT_TRUE(std::filesystem::exists(file));
  {
    const TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("OPTIONS", "COUNT", 0), 3);
    EXPECT_EQ(ini.ReadString("CONTROLS", "SpinEdit1", ""), "200");
  }

  w->BitBtnClear->click();
  EXPECT_TRUE(w->Rows.empty());
  // A value other than the saved 200, so that finding 200 later proves it was read from the file.
  w->SpinEdit1->setValue(250);
  dialogs_.AnswerText(file);
  w->BitBtnOpen->click();
  ASSERT_EQ(w->Rows.size(), 3u);
  EXPECT_EQ(w->SpinEdit1->value(), 200);
  const std::uint32_t colours[] = {0x0000FF, 0xFF0000, 0x123456};
  const int widths[] = {1, 3, 1};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(w->Instruments[i]->Color, colours[i]);
    EXPECT_EQ(w->Instruments[i]->PenWidth, widths[i]);
    // Nobody pressed 'Calculate': opening the list has already run it for all three.
    EXPECT_EQ(w->Instruments[i]->Calculated, 1);
    EXPECT_FALSE(w->Rows[i]->CandidateBox->isHidden());
  }
  // The instruments lead by three bars.
  EXPECT_EQ(w->Rows[0]->CandidateBox->itemText(0).toStdString(), "leading (lag=3)  r=1.000");
  EXPECT_EQ(w->Rows[0]->ScoreLabel->text(), "100%");
  EXPECT_EQ(w->Rows[0]->CandidateImage->property("ImageIndex").toInt(), 5);

  // Choosing another candidate selects it for the drawing.
  if (w->Rows[0]->CandidateBox->count() > 1) {
    // setCurrentIndex does not emit activated, which Qt sends for a user's choice only, so the
    // signal is emitted by hand. The guard is there because the number of candidates depends on
    // the calculation.
    w->Rows[0]->CandidateBox->setCurrentIndex(1);
    emit w->Rows[0]->CandidateBox->activated(1);
    EXPECT_EQ(w->Instruments[0]->Selected, 1);
  }

  // The separate panel's height: 80 per checked row, 80 with none.
  w->Rows[0]->ShowCheck->click();
  EXPECT_EQ(w->PanelHeightPercent(), 160);
  w->Rows[1]->ShowCheck->click();
  w->Rows[2]->ShowCheck->click();
  EXPECT_EQ(w->PanelHeightPercent(), 80);
  EXPECT_FALSE(w->Instruments[2]->Shown);

  // The name edit renames the instrument, at most 50 characters.
  w->Rows[0]->NameEdit->setText(QString(60, 'x'));
  EXPECT_EQ(w->Instruments[0]->Name, std::string(50, 'x'));
}

TEST_F(IntermarketWindowTest, DeleteAndCloseWaitForTheRunAndDataInvalidEndsIt) {
  TMM_Intermarket* w = Open();
  ASSERT_NE(w, nullptr);
  const TDownload_From_File source = Model("Gold", 1, 400, 2);
  for (int i = 0; i < 3; ++i) ASSERT_NE(w->AddInstrument("", &source, -1), nullptr);

  // "Del" outside a run: gone at the next tick.
  w->Rows[2]->DeleteButton->click();
  // The click only notes the row's index. The row, and with it the button being clicked, is
  // removed later by the timer tick.
  EXPECT_EQ(w->PendingDelete, 2);
  w->TimerTick();
  EXPECT_EQ(w->Rows.size(), 2u);
  EXPECT_EQ(w->PendingDelete, -1);

  // A "Del" pressed just before a run waits for its end; during the run
  // the list buttons and a close do nothing and a second run is refused.
  w->Rows[0]->DeleteButton->click();
  // Both variables start with the values a failure would give, so the checks after the run also
  // fail if the callback never ran during it.
  std::size_t rows_during = 0;
  bool closed_during = true;
  // A zero timer fires as soon as events are processed. The run does that while it works, so this
  // code executes in the middle of the calculation.
  QTimer::singleShot(0, w, [&] {
    EXPECT_TRUE(w->Running());
    EXPECT_FALSE(w->BitBtnCalculate->isEnabled());
    EXPECT_FALSE(w->RowsArea->isEnabled());
    // A tick during the run must leave the noted deletion alone, since the calculation is still
    // using the instruments.
    w->TimerTick();
    w->BitBtnClear->click();
    w->BitBtnOK->click();
    // Opening a list would replace the rows, so it too has to leave them unchanged during a run.
    w->LoadSettings(ProgramFilePath(kIntermarketFolder) + "none.intermarket", -1);
    rows_during = w->Rows.size();
    closed_during = w->close();
  });
  // The click returns when the run is over, with the callback above already executed.
  w->BitBtnCalculate->click();
  EXPECT_FALSE(w->Running());
  EXPECT_EQ(rows_during, 2u);
  EXPECT_FALSE(closed_during);
  EXPECT_TRUE(w->BitBtnCalculate->isEnabled());
  EXPECT_EQ(w->Rows.size(), 2u);
  // Row 0, noted before the run, is removed only now, by the first tick after it.
  w->TimerTick();
  EXPECT_EQ(w->Rows.size(), 1u);

  // 1352 during a run ends it after its current lag and frees the window
  // once the run has returned.
  ASSERT_NE(w->AddInstrument("", &source, -1), nullptr);
  // The results are reset so that every instrument is due again and one left undone can be told
  // apart.
  for (auto& a : w->Instruments) a->Calculated = 0;
  int turns = 0;
  QTimer::singleShot(0, w, [&] {
    ++turns;
    platform::SendUserMessage(w, kModelDataInvalidMessage, 0, 0);
    // The message only asks the run to stop. Releasing the window here would take it away from
    // under the Calculate call still on the stack.
    EXPECT_FALSE(w->Released());
  });
  // A guarded pointer, because the window is deleted below and a plain one would then dangle.
  const QPointer<TMM_Intermarket> guard = w;
  w->Calculate();
  EXPECT_EQ(turns, 1);
  ASSERT_TRUE(guard);
  EXPECT_TRUE(guard->Released());
  // The last instrument was never reached, so the run did end early.
  EXPECT_EQ(guard->Instruments.back()->Calculated, 0);
  // A released window still exists until this call deletes it; after that the guard is null, as is
  // the entry in opened_.
  FreeReleased();
  EXPECT_FALSE(guard);
}

TEST_F(IntermarketWindowTest, WorksheetInstrumentsKeepTheChosenBars) {
  TMM_Intermarket* w = Open(800);
  ASSERT_NE(w, nullptr);
  std::filesystem::create_directories(ProgramFilePath("Work"));
  const std::string sheet = ProgramFilePath("Work") + "Oil.wpd";
  // The main chart's own 800 bars serve as the worksheet, so each of its bars has a main bar to
  // map to. A return of 0 means the file was written.
  ASSERT_EQ(WriteTaskFile(window_->BarTable().History(), sheet, 0, 0, false), 0);
  struct Case {
    int choice, bars, ticks;
  } cases[] = {{1, 500, 500}, {0, 500, 800}};
  // 'Download last' with 500 keeps 500 of the 800 bars, from main bar 301 on. 'Download ALL bars'
  // ignores the number and keeps 800.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // Both answers are queued before the trigger: first the path for the file dialog, then the
    // handler for the bar count dialog that follows it.
    dialogs_.AnswerText(sheet);
    dialogs_.AnswerModal([&](QWidget& dialog) {
      auto& d = static_cast<TMMM_Intermarket_LastNBars&>(dialog);
      EXPECT_EQ(d.windowTitle(), "Intermarket");
      EXPECT_EQ(Items(*d.ComboBox1),
                (std::vector<std::string>{"Download ALL bars", "Download last"}));
      EXPECT_EQ(d.SpinEdit1->value(), 1000);
      EXPECT_TRUE(d.SpinEdit1->isHidden());
      d.ComboBox1->setCurrentIndex(c.choice);
      // The count can be entered only with 'Download last'.
      EXPECT_EQ(d.SpinEdit1->isHidden(), c.choice == 0);
      d.SpinEdit1->setValue(c.bars);
      d.BitBtnOK->click();
      return platform::mrOk;
    });
    w->FromWorksheet1->trigger();
    ASSERT_FALSE(w->Instruments.empty());
    EXPECT_EQ(w->Instruments.back()->Count(), c.ticks);
    EXPECT_EQ(w->Instruments.back()->Source.Kind, 2);
    // The newest bars are the ones kept.
    EXPECT_EQ(w->Instruments.back()->BarMap.Get(w->Instruments.back()->Count() - 1), 800);
  }
}

// Worksheets chosen together in one dialog: each becomes an instrument, in
// the order chosen, with the one bar count asked once; Cancel adds nothing
// and asks nothing.
TEST_F(IntermarketWindowTest, SeveralWorksheetsChosenAtOnceShareOneBarCount) {
  TMM_Intermarket* w = Open(800);
  ASSERT_NE(w, nullptr);
  std::filesystem::create_directories(ProgramFilePath("Work"));
  const std::string oil = ProgramFilePath("Work") + "Oil.wpd";
  const std::string gold = ProgramFilePath("Work") + "Gold.wpd";
  for (const std::string& sheet : {oil, gold})
    ASSERT_EQ(WriteTaskFile(window_->BarTable().History(), sheet, 0, 0, false), 0);
  // Counting from the present size keeps the checks independent of what the list already holds.
  const std::size_t before = w->Instruments.size();
  int asked = 0;
  // A line break separates the paths chosen together.
  dialogs_.AnswerText(oil + "\n" + gold);
  // A single handler is queued for two worksheets, so a second question would find no answer
  // waiting.
  dialogs_.AnswerModal([&asked](QWidget& dialog) {
    auto& d = static_cast<TMMM_Intermarket_LastNBars&>(dialog);
    ++asked;
    d.ComboBox1->setCurrentIndex(1);
    d.SpinEdit1->setValue(250);
    d.BitBtnOK->click();
    return platform::mrOk;
  });
  w->FromWorksheet1->trigger();
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(w->Instruments.size(), before + 2);
  EXPECT_EQ(w->Instruments[before]->Source.FileName, oil);
  EXPECT_EQ(w->Instruments[before + 1]->Source.FileName, gold);
  for (std::size_t k = before; k < before + 2; ++k) {
    EXPECT_EQ(w->Instruments[k]->Source.Kind, 2);
    EXPECT_EQ(w->Instruments[k]->Count(), 250);
  }
  // Every queued answer has been used.
  EXPECT_EQ(dialogs_.Pending(), 0u);

  // Only the file dialog gets an answer. The count of questions staying at 1 shows that the bar
  // count is not asked for after a cancel.
  dialogs_.Answer(platform::mrCancel);
  w->FromWorksheet1->trigger();
  EXPECT_EQ(w->Instruments.size(), before + 2);
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace pendrel::test
