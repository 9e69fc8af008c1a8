// The criteria master, opened as the workspace opens it (RunCriteriaMaster),
// with the generator dialogs and the standard models library reached
// through its buttons; the test drives each modal run.
#include "models/neural/ui/criteria_master.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "events/definitions/event_templates.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/num_input.h"
#include "models/neural/ui/input_generator_dialogs.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "program_state.h"
#include "shell/criteria_sources.h"
#include "shell/run_options.h"
#include "shell/ui/event_editor_hooks.h"

namespace pendrel::test {
namespace {

using platform::Cp1251;
using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// Adds up the comparison results, each 0 or 1, so an empty list or an unknown kind gives 0.
int CountKind(const TEvList& list, int kind) {
  int n = 0;
  for (const TEvListItem& item : list.ItemList()) n += item.event.T == kind;
  return n;
}

// The tests pass negative periods, which count in bars: -40 and -80 make up the model described
// further down as cycles of forty and eighty bars.
TEventDef CycleEvent(double period) {
  TEventDef e;
  MakeCycleEvent(e, period, 0);
  return e;
}

// "inputs" plays the workspace's list. The master works on its own InputList, and only an accepted
// run carries that back, so tests check the one inside the handler and the other after Run().
class CriteriaMasterTest : public ProgramStateTest {
 protected:
  // Queues the master's own run, then one answer per nested dialog.
  void DriveMaster(std::function<int(TTPD_NN_Inputs&)> drive) {
    // The handler is captured by value because it runs later, inside Run(), when this function's
    // parameter no longer exists.
    dialogs.AnswerModal([drive](QWidget& w) { return drive(dynamic_cast<TTPD_NN_Inputs&>(w)); });
  }
  template <class Form>
  void DriveDialog(std::function<int(Form&)> drive) {
    // Answers are used in the order they were queued, so this must be called in the order the
    // dialogs open. A wrong order ends in std::bad_cast from the reference cast, not in a handler
    // working on the wrong form.
    dialogs.AnswerModal([drive](QWidget& w) { return drive(dynamic_cast<Form&>(w)); });
  }
  // True when the master was accepted, false when it was cancelled.
  bool Run() { return RunCriteriaMaster(inputs, nullptr, nullptr, QApplication::font()); }

  static std::string Lib() { return ProgramFilePath("Lib"); }
  static std::string Ini() { return ProgramFilePath("Ini"); }

  platform::TestDialogs dialogs;
  TEvList inputs;
};

TEST_F(CriteriaMasterTest, AutoregressionThroughTheMaster) {
  DriveMaster([](TTPD_NN_Inputs& m) {
    m.ButtonAutoregression->click();
    // The comma expression clicks OK and then yields mrOk. A disabled button gives mrCancel
    // instead, so the test fails at Run() and does not accept a list the master itself would
    // refuse.
    return m.BitBtn1->isEnabled() ? (m.BitBtn1->click(), mrOk) : mrCancel;
  });
  // Filled in by the dialog's handler during Run(). Since it starts at 0, the later check for 2
  // also proves that the dialog was opened.
  int max_lag = 0;
  DriveDialog<RUR_S50_AddPrice3_PD>([&max_lag](RUR_S50_AddPrice3_PD& d) {
    max_lag = d.SpinEdit2->maximum();
    d.SpinEdit1->setValue(3);
    d.ARMask->setText("101");
    d.SpinEdit3->setValue(2);
    d.CheckListBox1->SetChecked(3, true);  // Close
    // Called directly so that the two panels reflect the values just set before they are read.
    d.UpdateSummary();
    EXPECT_EQ(d.Panel1->text(), "20 Events");
    EXPECT_EQ(d.Panel2->text(), "Prediction Horizon = 2 price bars");
    return mrOk;
  });
  ASSERT_TRUE(Run());
  EXPECT_EQ(max_lag, 2);
  EXPECT_EQ(CountKind(inputs, 34), 20);
  // OK adds the constant cycle the net expects.
  EXPECT_EQ(CountKind(inputs, 30), 1);
  // The workspace's list comes back with the orb shift on: graded price
  // items get an orb of 0.
  EXPECT_EQ(inputs.ItemList().at(0).Orb_Prop, 0);
}

TEST_F(CriteriaMasterTest, CancelledDialogsLeaveTheListAlone) {
  inputs.Add(CycleEvent(-20), "", 1, 1e10, 1e10, 2.7);
  // A copy taken before the master runs, to compare with after the cancelled run.
  const TEvList before = inputs;
  DriveMaster([](TTPD_NN_Inputs& m) {
    for (QPushButton* b :
         {m.ButtonAutoregression, m.ButtonPriceBar, m.ButtonDivisors, m.ButtonWavelet,
          m.ButtonNaturalCycles, m.ButtonSpectrum, m.ButtonFamModel, m.ButtonFamDetailed,
          m.ButtonAstrology, m.ButtonStandardLibrary})
      b->click();
    EXPECT_EQ(m.InputList.Count(), 1);
    // Returning mrOk ends the run as accepted without going through the OK button, so that
    // button's handler takes no part in this test.
    return mrOk;
  });
  // Every nested dialog meets an empty queue and so is cancelled; the
  // sources not registered answer as cancelled.
  ASSERT_TRUE(Run());
  EXPECT_EQ(inputs.Count(), 1);

  // The second run empties the master's own list and then cancels. The workspace's list must keep
  // its item, which shows that the master edits a copy.
  DriveMaster([](TTPD_NN_Inputs& m) {
    m.DeleteAllClick();
    return mrCancel;
  });
  EXPECT_FALSE(Run());
  EXPECT_EQ(inputs.Count(), before.Count());
}

TEST_F(CriteriaMasterTest, AutoregressionSettingsFile) {
  {
    // The scope ends the first dialog before the file is looked at, so the second one can only get
    // its values from disk.
    RUR_S50_AddPrice3_PD d;
    d.ReadSettings();  // no file: the defaults
    EXPECT_EQ(d.SpinEdit1->value(), 15);
    EXPECT_EQ(d.ARMask->text(), QString(38, '1'));
    EXPECT_EQ(d.SpinEdit3->value(), 4);
    d.SpinEdit1->setValue(7);
    // The second mode hides the group, yet the horizon is still summarised from the default of 4.
    d.ComboBox1->setCurrentIndex(1);
    d.CheckListBox1->SetChecked(8, true);
    d.UpdateSummary();
    EXPECT_FALSE(d.GroupBox2->isVisibleTo(&d));
    EXPECT_EQ(d.Panel2->text(), "Prediction Horizon = 4 price bars");
    d.WriteSettings();
  }
  TSpecIniFile ini(Ini() + "Defaul_Inputs.ini");
  // Each setting is stored under the name of its control, so renaming a control would lose the
  // values users have saved. The mode is written here even though reading leaves it alone.
  EXPECT_EQ(ini.ReadString("AUTOREGRESSION", "ComboBox1", ""), "1");
  EXPECT_EQ(ini.ReadString("AUTOREGRESSION", "SpinEdit1", ""), "7");
  RUR_S50_AddPrice3_PD again;
  again.ReadSettings();
  EXPECT_EQ(again.SpinEdit1->value(), 7);
  EXPECT_TRUE(again.CheckListBox1->Checked(8));
  // The mode is not read back.
  EXPECT_EQ(again.ComboBox1->currentIndex(), 0);
  EXPECT_TRUE(FromQt(again.Edit1->text()).starts_with("AutoRegression:: Horizon=3; Indicators:"));
}

TEST_F(CriteriaMasterTest, GradeButtonsOpenTheGradeDialog) {
  int limit_seen = 0;
  bool answer = true;
  // Writes 7 whatever it then answers. The caller has to look at the returned flag: on true the 7
  // goes into the spin box, on false it must be dropped and the old grade, 3, stays.
  EventEditorHooks().EditFuzzificationGrade = [&](int& grade, int limit) {
    limit_seen = limit;
    grade = 7;
    return answer;
  };
  RUR_S50_AddPrice3_PD a;
  a.SpeedButton1->click();
  // The limit depends on the dialog that asks: 10 for the autoregression, 20 for the price bar.
  EXPECT_EQ(limit_seen, 10);
  EXPECT_EQ(a.SpinEdit3->value(), 7);
  RUR_S50_AddPrice1_PD p;
  answer = false;  // Cancel keeps the grade
  p.SpeedButton2->click();
  EXPECT_EQ(limit_seen, 20);
  EXPECT_EQ(p.SpinEdit3->value(), 3);
}

TEST_F(CriteriaMasterTest, BreakKeyInTheAutoregressionDialog) {
  RUR_S50_AddPrice3_PD d;
  // The flag is global to the program, so it is cleared first; otherwise a value left from before
  // would make the check pass without the key.
  Program().GlobalBreakFlag = false;
  QKeyEvent key(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  // sendEvent() delivers at once and straight to the dialog, so it need be neither shown nor
  // focused, and the flag can be checked on the next line.
  QApplication::sendEvent(&d, &key);
  EXPECT_TRUE(Program().GlobalBreakFlag);
}

TEST_F(CriteriaMasterTest, RussianCaptions) {
  TTPD_NN_Inputs m;
  // FromQt() gives Windows-1251 bytes, while the literal is UTF-8. The literal is converted too,
  // since comparing the raw bytes would fail on every Cyrillic letter.
  EXPECT_EQ(FromQt(m.windowTitle()), Cp1251(u8"Мастер критерий для нейросети"));
  EXPECT_EQ(FromQt(m.ButtonDeleteAll->text()), Cp1251(u8"Удалить все"));
  EXPECT_EQ(m.ButtonToClipboard->text(), "cl->");
  RUR_S50_AddPrice1_PD p;
  EXPECT_EQ(FromQt(p.windowTitle()), Cp1251(u8"Структура ценового Бара"));
  // The dialog starts on the last of its five entries, index 4.
  EXPECT_EQ(p.ComboBox1->currentIndex(), 4);
  EXPECT_EQ(p.ComboBox1->count(), 5);
}

TEST_F(CriteriaMasterTest, SavingForcesTheExtension) {
  inputs.Add(CycleEvent(-20), "", 1, 1e10, 1e10, 2.7);
  inputs.Add(CycleEvent(-35), "", 1, 1e10, 1e10, 2.7);
  DriveMaster([this](TTPD_NN_Inputs& m) {
    EXPECT_TRUE(m.ButtonSave->isEnabled());
    // Each save asks twice, first for the file and then for the header, so two texts are queued
    // per menu entry and in that order.
    dialogs.AnswerText(Lib() + "x.txt");
    dialogs.AnswerText("My header");
    // The first entry writes a plain model, the second a protected one. The typed ".txt" is
    // replaced, not extended: "x.txt" becomes "x.HYP", "y.txt" becomes "y.HPP".
    m.SaveMenu->actions().at(0)->trigger();
    dialogs.AnswerText(Lib() + "y.txt");
    dialogs.AnswerText("Hidden");
    m.SaveMenu->actions().at(1)->trigger();
    // Writing a protected copy must not mark the list being edited, or it would be hidden and
    // could no longer be saved.
    EXPECT_FALSE(m.InputList.ProtectedModel);
    // Cancelling the master does not undo the saves; both files are checked after the run.
    return mrCancel;
  });
  Run();
  ASSERT_FALSE(platform::FindFileIgnoringCase(Lib() + "x.HYP").empty());
  EXPECT_TRUE(platform::FindFileIgnoringCase(Lib() + "x.txt").empty());
  TEvList plain;
  plain.LoadFromFile(Lib() + "x.HYP", "", 0);
  EXPECT_EQ(plain.Count(), 2);
  EXPECT_EQ(plain.HEADER, "My header");
  EXPECT_FALSE(plain.ProtectedModel);

  ASSERT_FALSE(platform::FindFileIgnoringCase(Lib() + "y.HPP").empty());
  // Enciphered on disk, read back whole through the event model.
  EXPECT_EQ(ReadFileBytes(Lib() + "y.HPP").find("HEADER"), std::string::npos);
  TEvList hidden;
  hidden.LoadFromFile(Lib() + "y.HPP", "", 0);
  EXPECT_EQ(hidden.Count(), 2);
  EXPECT_TRUE(hidden.ProtectedModel);
  // Compares a whole event, not just the count, to show that the content survives enciphering and
  // deciphering.
  EXPECT_EQ(hidden.ItemList().at(1).event, inputs.ItemList().at(1).event);
}

TEST_F(CriteriaMasterTest, ListShowsTheYesNoMarkAsItsSymbolNotAsALetter) {
  // An autoregression on the close, yes/no: its name holds the glyph
  // font's yes/no mark right after "BEFORE".
  TEventDef price;
  // The kind comes first, because Fields<34>() is dereferenced without a check and has to match
  // the kind already set.
  price.SetKind(34);
  price.CM = 1;
  price.Fields<34>()->PRICE0 = 1;
  inputs.Add(price, "", 1, 1e10, 1e10, 2.7);
  DriveMaster([](TTPD_NN_Inputs& m) {
    const QString shown = m.ListBox1->item(0)->text();
    EXPECT_TRUE(shown.contains("BEFORE")) << FromQt(shown);
    // These two characters are what byte 0xF7 turns into under Windows-1251 (a Cyrillic letter)
    // and under Latin-1 (the division sign). Either one in the list would mean the glyph font's
    // mark was decoded as ordinary text.
    EXPECT_FALSE(shown.contains(QChar(0x0447))) << FromQt(shown);
    EXPECT_FALSE(shown.contains(QChar(0x00F7))) << FromQt(shown);
    return mrCancel;
  });
  Run();
}

TEST_F(CriteriaMasterTest, ProtectedListIsHiddenAndNotExported) {
  inputs.Add(CycleEvent(-20), "", 1, 1e10, 1e10, 2.7);
  inputs.ProtectedModel = true;
  // The clipboard is shared, so it gets a known text first; finding that text again proves that
  // nothing was copied.
  QApplication::clipboard()->setText("before");
  DriveMaster([](TTPD_NN_Inputs& m) {
    m.Timer1Timer();
    EXPECT_EQ(m.ListBox1->item(0)->text(), "******");
    EXPECT_FALSE(m.ButtonSave->isEnabled());
    EXPECT_FALSE(m.ButtonToClipboard->isEnabled());
    // The handlers are called directly although their buttons are off: they have to refuse by
    // themselves and not rely on the disabled button. The search of "Lib" after the run shows that
    // no file was written either.
    m.ToClipboardClick();
    m.SaveAsEventsFile(false);
    EXPECT_EQ(QApplication::clipboard()->text(), "before");
    // "Del. All" makes it saveable again.
    m.DeleteAllClick();
    m.InputList.Add(CycleEvent(-30), "", 1, 1e10, 1e10, 2.7);
    // The item was added to InputList directly, so the list box and the buttons catch up only
    // through this call.
    m.FillList();
    EXPECT_FALSE(m.InputList.ProtectedModel);
    EXPECT_TRUE(m.ButtonSave->isEnabled());
    m.ToClipboardClick();
    EXPECT_EQ(FromQt(QApplication::clipboard()->text()), m.InputList.ToText(""));
    return mrCancel;
  });
  Run();
  EXPECT_TRUE(platform::FindFiles(Lib(), "*.*").empty());
}

TEST_F(CriteriaMasterTest, FamItemsFromAProtectedSourceProtectTheList) {
  // The source reports protection through the list it fills. The master has to carry that mark
  // over to its own list along with the items, or protected content could be shown and saved.
  CriteriaSources().RunFamBuilder = [](TFindDynamic*, TPredictorProfile*, TEvList& built,
                                       int& add_to_list, std::vector<std::string>* lines) {
    EXPECT_EQ(add_to_list, -1);
    EXPECT_EQ(lines, nullptr);
    built.Add(CycleEvent(-50), "", 1, 1e10, 1e10, 2.7);
    built.ProtectedModel = true;
    return true;
  };
  std::set<int> pages_asked;
  CriteriaSources().RunCriteriaChooser = [&pages_asked](TEvList& chosen,
                                                        const std::set<int>& pages) {
    // Records what the master asked for. The detailed button is expected to open the chooser on
    // page 8 alone.
    pages_asked = pages;
    chosen.Add(CycleEvent(-60), "", 1, 1e10, 1e10, 2.7);
    return true;
  };
  inputs.Add(CycleEvent(-20), "", 1, 1e10, 1e10, 2.7);
  DriveMaster([](TTPD_NN_Inputs& m) {
    m.ButtonFamDetailed->click();
    m.OkClick();
    return mrOk;
  });
  ASSERT_TRUE(Run());
  EXPECT_EQ(pages_asked, (std::set<int>{8}));
  // The chosen event and the constant cycle the category adds.
  EXPECT_EQ(inputs.Count(), 3);
  EXPECT_FALSE(inputs.ProtectedModel);

  // Starts from the three items the first run left in "inputs", so the one event from the builder
  // brings the list to four. The protection mark has to reach the workspace's list as well.
  DriveMaster([](TTPD_NN_Inputs& m) {
    m.ButtonFamModel->click();
    EXPECT_TRUE(m.InputList.ProtectedModel);
    return mrOk;
  });
  ASSERT_TRUE(Run());
  EXPECT_EQ(inputs.Count(), 4);
  EXPECT_TRUE(inputs.ProtectedModel);
}

TEST_F(CriteriaMasterTest, SwitchesShowTheCategoryButtons) {
  // Both switches are set before PrepareShow(), which is where they take effect. The same window
  // is prepared again below, so hidden buttons must also come back.
  SetUseAstro(false);
  RunOptions().ShowRegularWaveletInput = false;
  TTPD_NN_Inputs m;
  m.PrepareShow();
  EXPECT_FALSE(m.ButtonFamModel->isVisibleTo(&m));
  EXPECT_FALSE(m.ButtonFamDetailed->isVisibleTo(&m));
  EXPECT_FALSE(m.GroupBoxAstrology->isVisibleTo(&m));
  EXPECT_FALSE(m.ButtonWavelet->isVisibleTo(&m));
  EXPECT_TRUE(m.ButtonNaturalCycles->isVisibleTo(&m));
  EXPECT_FALSE(m.ButtonFundamentals->isEnabled());
  SetUseAstro(true);
  RunOptions().ShowRegularWaveletInput = true;
  m.PrepareShow();
  EXPECT_TRUE(m.GroupBoxAstrology->isVisibleTo(&m));
  EXPECT_TRUE(m.ButtonWavelet->isVisibleTo(&m));
}

TEST_F(CriteriaMasterTest, StandardModelsLibrary) {
  {
    // A folder without models lists nothing.
    TTPD_NN_StandLib empty;
    EXPECT_EQ(empty.ListBox1->count(), 0);
    EXPECT_EQ(FromQt(empty.Panel1->text()), Lib() + "...");
  }
  // The first window above was built before this call, so it had to cope with whatever state the
  // folder was in; the files written next need it to exist.
  QDir().mkpath(QString::fromStdString(Lib()));
  TEvList model;
  model.Add(CycleEvent(-40), "", 1, 1e10, 1e10, 2.7);
  model.Add(CycleEvent(-80), "", 1, 1e10, 1e10, 2.7);
  // The "^" stands for a line break. It is kept as it is in Headers and turned into a new line
  // only when the text is shown in the memo.
  model.HEADER = "Two cycles^of forty and eighty bars";
  ASSERT_TRUE(model.SaveToFile(Lib() + "b.hyp", ""));
  ASSERT_TRUE(model.SaveToFile(Lib() + "a.hpp", ""));
  // Here the header is the last line of the file with nothing after it, and the library shows "No
  // Info" for it.
  ASSERT_TRUE(WriteFileBytes(Lib() + "c.HYP", "[OPTIONS]\r\nSTYLE=0\r\nHEADER=last line\r\n"));
  // Has a header like a model but the wrong extension, so it must not be listed.
  ASSERT_TRUE(WriteFileBytes(Lib() + "notes.txt", "HEADER=not a model\r\n\r\n"));

  TTPD_NN_StandLib lib;
  // Names come sorted and in the spelling they have on disk. FileNames, Headers and ProtectedMarks
  // run in parallel: index 0 is "a.hpp" in each of them, and also its row in the list box.
  ASSERT_EQ(lib.FileNames, (std::vector<std::string>{"a.hpp", "b.hyp", "c.HYP"}));
  EXPECT_EQ(lib.Headers[0], "Protected Model");
  EXPECT_EQ(lib.ProtectedMarks, (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(lib.Headers[1], "Two cycles^of forty and eighty bars");
  EXPECT_EQ(lib.Headers[2], "No Info");
  lib.ListBox1->setCurrentRow(1);
  lib.ListBox1Click();
  EXPECT_EQ(lib.Memo1->toPlainText(), "Two cycles\nof forty and eighty bars");

  // Through the master: replace, then add.
  inputs.Add(CycleEvent(-20), "", 1, 1e10, 1e10, 2.7);
  DriveMaster([this](TTPD_NN_Inputs& m) {
    // Queued from inside the master's handler, just before the click that opens the library, so it
    // is the next answer when the window appears.
    DriveDialog<TTPD_NN_StandLib>([](TTPD_NN_StandLib& l) {
      l.ListBox1->setCurrentRow(1);
      l.OkClick();
      return mrOk;
    });
    m.ButtonStandardLibrary->click();
    // The model's two cycles and the constant cycle.
    EXPECT_EQ(m.InputList.Count(), 3);
    DriveDialog<TTPD_NN_StandLib>([](TTPD_NN_StandLib& l) {
      // Index 1 adds the model to the list, while the first pass left the combo alone and replaced
      // it. Replacing drops the old item: 2 cycles and the constant one make 3. Adding brings 2
      // more to make 5, without a second constant cycle.
      l.ComboBox1->setCurrentIndex(1);
      l.ListBox1->setCurrentRow(0);
      l.OkClick();
      return mrOk;
    });
    m.ButtonStandardLibrary->click();
    EXPECT_EQ(m.InputList.Count(), 5);
    // The protected model is deciphered by the event model and protects
    // the list.
    EXPECT_TRUE(m.InputList.ProtectedModel);
    return mrCancel;
  });
  Run();
}

TEST_F(CriteriaMasterTest, NaturalCyclesShareTheWindowsFile) {
  QDir().mkpath(QString::fromStdString(Ini()));
  // The file is laid down with its capitalised name and a key the test does not change, to see
  // that the dialog uses this very file and keeps what is in it.
  ASSERT_TRUE(WriteFileBytes(Ini() + "Natural_Cycles.ini",
                             "[OPTIONS]\r\nCycleCount=5\r\nCheckBox9=1\r\nCheckBox1=0\r\n"));
  TPD_NN_Inputs_Sesonal d;
  d.ReadSettings();
  EXPECT_TRUE(d.CheckBox9->isChecked());
  EXPECT_FALSE(d.CheckBox1->isChecked());
  // A daily history: no hours of the day.
  EXPECT_FALSE(d.CheckBox4->isChecked());
  EXPECT_FALSE(d.CheckBox4->isEnabled());
  d.ComboBox2->setCurrentIndex(2);
  d.WriteSettings();
  // The search ignores case, so a second file spelled differently would show up here; on a
  // case-sensitive file system a careless write would create one.
  EXPECT_EQ(platform::FindFiles(Ini(), "natural_cycles.ini"),
            (std::vector<std::string>{"Natural_Cycles.ini"}));
  TSpecIniFile ini(Ini() + "Natural_Cycles.ini");
  EXPECT_EQ(ini.ReadString("OPTIONS", "CycleCount", ""), "5");
  EXPECT_EQ(ini.ReadString("OPTIONS", "ComboBox2", ""), "2");

  TEvList list;
  // Sectors of 24 degrees divide the full 360 into 15, hence 15 events. The cancelled call
  // afterwards must leave these in place and add none.
  dialogs.Answer(mrOk);
  ASSERT_TRUE(d.Execute(list));
  EXPECT_EQ(list.Count(), 15);  // moon phases in sectors of 24 degrees
  dialogs.Answer(mrCancel);
  EXPECT_FALSE(d.Execute(list));
  EXPECT_EQ(list.Count(), 15);
}

TEST_F(CriteriaMasterTest, WaveletDialog) {
  RUR_S50_InteractCycles d;
  d.ReadSettings();
  // No committee: the second page is not offered.
  EXPECT_FALSE(d.PageControl1->isTabVisible(1));
  EXPECT_TRUE(platform::FindFileIgnoringCase(Ini() + "Wavelets5.in5").empty());
  EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
  d.NumInp1->SetValue(10);
  d.NumInp2->SetValue(1000);
  d.SpinEdit1->setValue(5);
  d.ComboBox4->setCurrentIndex(1);
  // Five periods from 10 to 1000 are spaced by a constant ratio, the fourth root of 100. The third
  // is therefore 10 times the square root of 100, which is 100, given as a negative number because
  // it counts in bars.
  const std::vector<double> periods = d.Periods();
  ASSERT_EQ(periods.size(), 5u);
  EXPECT_NEAR(periods[2], -100, 1e-9);

  CriteriaSources().CommitteeHasCycles = [] { return true; };
  CriteriaSources().CommitteeCycles = [](int n) {
    EXPECT_EQ(n, 100);
    // Each cycle is divided by 1, 2 and 3, and results under 10 are dropped. 30 gives 30, 15 and
    // 10; 12 gives only itself, since 12 / 2 = 6 is too short.
    return std::vector<double>{30, 12};
  };
  d.BarDays = 1;
  // The settings are read again because this is where the dialog looks whether a committee is
  // there and offers the second page.
  d.ReadSettings();
  ASSERT_TRUE(d.PageControl1->isTabVisible(1));
  d.PageControl1->setCurrentIndex(1);
  d.Timer1Timer();
  EXPECT_FALSE(d.BitBtn1->isEnabled());
  // The committee page has no periods until they have been tried, so OK stays off before this
  // click and comes on with it.
  d.TryClick();
  EXPECT_TRUE(d.BitBtn1->isEnabled());
  // Overtones 1..3 of at least 10 bars of one day.
  EXPECT_EQ(d.Periods(), (std::vector<double>{30, 15, 10, 12}));
  d.ComboBox1->setCurrentIndex(0);
  TEvList list;
  dialogs.Answer(mrOk);
  ASSERT_TRUE(d.Execute(list));
  // Four periods with three events each.
  EXPECT_EQ(list.Count(), 4 * 3);
  EXPECT_FALSE(platform::FindFileIgnoringCase(Ini() + "Wavelets5.in5").empty());
  // Clearing takes the tried periods away again, and the next timer call switches OK off, so an
  // empty choice cannot be accepted.
  d.ClearClick();
  d.Timer1Timer();
  EXPECT_FALSE(d.BitBtn1->isEnabled());
}

TEST_F(CriteriaMasterTest, DivisorsDialog) {
  RUR_S50_AddPrice10_PD d;
  EXPECT_EQ(d.CheckListBox1->count(), 56);
  // Changing the count rebuilds the rows. The 11 rows stand for the divisors 2 to 12, so row i is
  // divisor i + 2 and row 10 is divisor 12.
  d.SpinEdit1->setValue(12);
  ASSERT_EQ(d.CheckListBox1->count(), 11);
  EXPECT_EQ(d.CheckListBox1->ItemText(10), "divisor 12");
  // Unchecks all rows but the last, so the events in the list come from divisor 12 alone.
  for (int i = 0; i < 10; ++i) d.CheckListBox1->SetChecked(i, false);
  d.ComboBox1->setCurrentIndex(1);
  // A plain field, which updates nothing by itself. It is set before the combo changes, because
  // that change is what works out the recommendation.
  d.MaxBarOfDay = 13;
  d.ComboBox2->setCurrentIndex(1);
  EXPECT_EQ(d.Panel1->text(), "Recommend 6");
  EXPECT_TRUE(d.Panel1->isVisibleTo(&d));
  TEvList list;
  dialogs.Answer(mrOk);
  ASSERT_TRUE(d.Execute(list));
  EXPECT_EQ(list.Count(), 2);
  // The kept checks come back with the divisor count.
  RUR_S50_AddPrice10_PD again;
  // The count has to be restored before the checks: setting it rebuilds the rows, and checks read
  // earlier would be lost.
  again.ReadSettings();
  EXPECT_EQ(again.SpinEdit1->value(), 12);
  EXPECT_FALSE(again.CheckListBox1->Checked(0));
  EXPECT_TRUE(again.CheckListBox1->Checked(10));
}

}  // namespace
}  // namespace pendrel::test
