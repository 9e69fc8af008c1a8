// Saving and opening worksheets as the user does: the main window's "Save
// PD Worksheet" and "Open PD Worksheet" buttons, the Save Task and download
// windows answered through the test dialogs. Besides the kinds the commands
// register, small recording windows stand in for the model-window kinds
// whose writers live elsewhere.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analysis/ui/intermarket/intermarket_window.h"
#include "analysis/ui/similarity/similar_periods_window.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "astrology/ui/object_use_window.h"
#include "commands/analysis_window_commands.h"
#include "commands/main_window_commands.h"
#include "commands/model_window_commands.h"
#include "event_editors/ui/events_model_editor.h"
#include "event_editors/ui/simple_models_window.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/real6.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "main_window_fixture.h"
#include "models/composite/ui/composite_box_window.h"
#include "models/composite/ui/newer_composite_window.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/planetary/ui/phenomena_window.h"
#include "models/planetary/ui/pl_lines_window.h"
#include "models/spectrum/ui/ruro_zuduv_window.h"
#include "models/spectrum/ui/turbo_astro_window.h"
#include "models/spectrum/ui/turbo_cycles_window.h"
#include "neural_net_presets.h"
#include "platform/check_list_box.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/files/task_file.h"
#include "price/indicators/indicator_settings.h"
#include "price/ui/clipboard_window.h"
#include "price/ui/data_feed_window.h"
#include "price/ui/download_dialog.h"
#include "scripts/constant_zone.h"
#include "scripts/ui/solution_progress_window.h"
#include "scripts/ui/solution_runner.h"
#include "scripts/ui/worksheet_commands.h"
#include "scripts/ui/worksheet_windows.h"
#include "scripts/worksheet_file.h"
#include "shell/run_options.h"
#include "shell/shell_entry_points.h"
#include "shell/strategy_elements.h"
#include "shell/ui/market_profile_window.h"
#include "shell/ui/window_registry.h"
#include "shell/ui/worksheet_kinds.h"

// Stand-ins of model windows, told apart by their class names.
class TFakeNet : public TForm {
  Q_OBJECT
};
class TFakePhenomena : public TForm {
  Q_OBJECT
};
class TFakeTurbo : public TForm {
  Q_OBJECT
};
class TFakeComposite : public TForm {
  Q_OBJECT
};

namespace pendrel {
namespace {

// Reads in binary and takes one '\r' off each line, so "a\r\n\r\nb" gives "a", "" and "b". A line
// end at the close of the file adds no empty line, and a file that cannot be opened gives an empty
// list.
std::vector<std::string> FileLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path, std::ios::binary);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The overload with an error code does not throw, so a missing file or folder simply answers
// false, as does a path that names a folder.
bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error);
}

// What a stand-in kind's creator was handed.
struct TMade {
  // The prefix of the kind's first part, which tells the tests which kind's creator ran.
  std::string Prefix;
  // FirstLines, Present and Bytes run in parallel, one entry for each file handed over, in the
  // order of the kind's parts. A file that is absent or empty has "" here.
  std::vector<std::string> FirstLines;
  std::vector<bool> Present;
  std::vector<std::string> Bytes;
  // Copied from the opening, which tells a creator that fewer bars were loaded than the worksheet
  // holds.
  bool HistoryCut = false;
};

class WorksheetTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    for (const char* folder : {"Work", "Ini", "Solutions"})
      std::filesystem::create_directories(dir_.file(folder));
    MakeMainWindow();
    RegisterWorksheetCommands();
    // Gives the solution queue a pump that handles the waiting messages, so a script started by an
    // opening can run inside the test.
    SolutionQueuePump() = [] { ProcessPendingMessages(); };
  }
  // The windows go before the main window that the base class tears down. The QPointers are null
  // for windows a test has already deleted, and deleting null does nothing. The profile loop ends
  // because delete removes the window at once, so the next search no longer finds it.
  void TearDown() override {
    for (QPointer<TForm>& w : fakes_) delete w.data();
    while (TForm* profile = platform::FindWindowByClass("TMM_Profile")) delete profile;
    delete feed_.data();
    MainWindowTestBase::TearDown();
  }

  void MakeMainWindow() {
    Shown();
    InstallMainWindowCommands(*window_);
    ClearStrategyElements();
  }

  // n daily bars with prices of two decimals, the table sized for them.
  void LoadBars(int n) {
    TForm1& w = *window_;
    TTime_Set& h = w.BarTable().History();
    h.TimeTick = DayInCenturies;
    // An exchange five hours west of Greenwich all year; daily bars stand
    // at the history's time of day there, as the data section keeps their
    // dates alone.
    h.ExchangeZone = test::ConstantZone(-5);
    h.StandardOffset = -5;
    // The exchange is five hours behind Greenwich, so five hours are added to its local time of
    // day to get the moment of the first bar, 5 March 2018.
    const double first = DateToCenturies(2018, 3, 5, h.DefaultTime + 5.0);
    for (int i = 0; i < n; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      // Rounding to cents lets a close survive being written as text, and the round trip compares
      // closes for exact equality. Bar 1 has base 100: open 99.75, high 101.5, low 98.25, close
      // 100. The close adds 0, 0.01 or 0.02 in turn and so stays between low and high.
      const double base = std::round((100 + 10 * std::sin(i / 7.0)) * 100) / 100;
      bar->Fields[kOpen] = base - 0.25;
      bar->Fields[kClose] = base + (i % 3) * 0.01;
      bar->Fields[kHigh] = base + 1.5;
      bar->Fields[kLow] = base - 1.75;
      bar->Fields[kVolume] = 1000 + i;
      // A failed ASSERT returns from LoadBars() alone and leaves the history half filled, while
      // the calling test goes on.
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
    // The order matters from here on: the time axis and the table's range below are built from
    // FirstBarTime and LastBarTime, so the bars must be in and the load finished first.
    h.AfterLoad();
    h.BuildTimeAxis(h.LastBarTime);
    h.Loaded = true;
    // A known starting value; the cancelled save is checked against a different one.
    h.Horizon = 50;
    w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
    ASSERT_EQ(w.BarTable().Reallocate(n), TReallocation::Done);
    w.BarCount = n;
    ViewWholeTable(w);
    w.BarTable().BarsFilled = true;
  }

  // Runs the timer's work first so that the button's enabled state reflects what the test has just
  // set up. A function returning a value cannot use ASSERT, so an unknown name is reported and
  // null goes back to the caller.
  QToolButton* Button(const char* name) {
    window_->Timer1Timer();
    auto* button = window_->findChild<QToolButton*>(name);
    EXPECT_NE(button, nullptr);
    return button;
  }

  // "Save PD Worksheet", the Save Task dialog given `name` (and more).
  void Save(const std::string& name, std::function<void(TWTSK_Save&)> more = {}) {
    // The name and the callback are captured by value because the answer is stored and runs later,
    // inside click(). The callback comes after the name is set, so it may change any control, the
    // name included.
    dialogs_.AnswerModal([name, more](QWidget& w) {
      auto& dialog = static_cast<TWTSK_Save&>(w);
      dialog.Edit1->setText(platform::ToQt(name));
      if (more) more(dialog);
      return platform::mrOk;
    });
    QToolButton* button = Button("SpeedButton46");
    // A click on a disabled button does nothing, which would leave the queued answer waiting for
    // some later dialog.
    ASSERT_TRUE(button->isEnabled());
    button->click();
  }

  // "Open PD Worksheet", the download window choosing `path`.
  void Open(const std::string& path, std::function<void(TWWTSK_Dowload&)> more = {}) {
    // The callback runs before the file is selected and accepted, so the choice of how many bars
    // to load is in place when BitBtn1Click() takes it.
    dialogs_.AnswerModal([path, more](QWidget& w) {
      auto& download = static_cast<TWWTSK_Dowload&>(w);
      if (more) more(download);
      download.SelectFile(path);
      download.BitBtn1Click();
      return platform::mrOk;
    });
    QToolButton* button = Button("SpeedButton45");
    ASSERT_TRUE(button->isEnabled());
    button->click();
    // Windows that were released during the opening are deleted here, so later searches among the
    // top-level windows do not meet them.
    test::FreeReleased();
  }

  // Keeps just the message boxes, in the order shown; the Save Task and download windows are
  // dialogs of other kinds and are left out.
  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (const platform::ShownDialog& d : dialogs_.Shown())
      if (d.kind == platform::DialogKind::Message) texts.push_back(d.text);
    return texts;
  }

  template <class T>
  T* Fake(const char* name) {
    // The window has no parent, so TearDown or the test deletes it through fakes_. Its object name
    // is what the writer puts into the files, which is how a test recognises the window after an
    // opening.
    auto* w = new T;
    w->setObjectName(name);
    fakes_.emplace_back(w);
    return w;
  }

  // A stand-in kind: its writer writes each part's file from the window's
  // name (the ".nn3" part as the bytes 0..255), its creator keeps what
  // it was handed.
  void RegisterFake(const char* class_name, std::vector<TWorksheetPart> parts,
                    const char* panel = "") {
    TWorksheetKind kind;
    kind.ClassName = class_name;
    kind.Parts = std::move(parts);
    kind.OpenPanel = panel;
    // Taken from kind.Parts because parts has been moved from, and copied into the creator below
    // because kind itself is moved into the registry at the end.
    const std::string prefix = kind.Parts.front().Prefix;
    kind.Write = [this](QWidget& window, const std::vector<std::string>& files) {
      if (window.property("nothing").toBool()) return false;
      const std::string name = platform::FromQt(window.objectName());
      for (std::size_t i = 0; i < files.size(); ++i) {
        // Leaves the later files unwritten while still reporting success, as a writer does that
        // has no data for an optional part.
        if (window.property("only_first").toBool() && i > 0) break;
        std::string bytes;
        if (files[i].ends_with(".nn3"))
          for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
        else
          bytes = "[" + name + "]\r\n\r\nPart=" + std::to_string(i) + "\r\n";
        EXPECT_TRUE(test::WriteFileBytes(files[i], bytes));
      }
      ++writes_;
      return true;
    };
    kind.Create = [this, prefix](TForm1&, const std::vector<std::string>& files,
                                 TWorksheetOpening& opening) {
      TMade made;
      made.Prefix = prefix;
      made.HistoryCut = opening.HistoryCut;
      for (const std::string& file : files) {
        // A file may be missing, when the worksheet lacked that section or it did not decode. The
        // creator records this and does not fail, so a test can check exactly which parts arrived.
        made.Present.push_back(FileExists(file));
        made.Bytes.push_back(test::ReadFileBytes(file));
        const auto lines = FileLines(file);
        made.FirstLines.push_back(lines.empty() ? std::string() : lines.front());
      }
      // Stored before the callback runs, because a callback may look at made_.back() to see which
      // kind is being made.
      made_.push_back(made);
      if (on_create_) on_create_();
      // Looked up by the first part's heading, such as "[net]". A window without an entry reports
      // nothing unread.
      const auto unread = unread_.find(made.FirstLines.front());
      return unread == unread_.end() ? TWorksheetUnread{} : unread->second;
    };
    RegisterWorksheetKind(std::move(kind));
  }

  // A net has three parts and so three sections under one number. The .nn3 part differs from .nn2
  // in its first flag: its bytes are kept as hex digits, which lets all 256 byte values pass
  // through a text container.
  void RegisterNetAndPhenomena() {
    RegisterFake("TFakeNet", {{kNeuralNetPrefix1, "Temp.nn1"},
                              {kNeuralNetPrefix2, "Temp.nn2", false, false},
                              {kNeuralNetPrefix3, "Temp.nn3", true, false}});
    RegisterFake("TFakePhenomena", {{"PHENOMENA_", "Temp.$$$"}});
  }

  // Opens the file afresh on each call, so the answer is what is on disk now, in the order the
  // sections were written.
  static std::vector<std::string> Names(const std::string& file) {
    const TMultiFile container(file);
    return container.Names();
  }
  // Leaves out the sections of the price history and program options, which carry the "Task File:"
  // prefix, so that tests can compare the windows' and strategy sections alone.
  static std::vector<std::string> ModelNames(const std::string& file) {
    std::vector<std::string> names;
    for (const std::string& name : Names(file))
      if (!name.starts_with("Task File:")) names.push_back(name);
    return names;
  }

  // The program's data feed window, made by the test that needs it; the QPointer is null in the
  // others.
  QPointer<TWW_DataFeed> feed_;
  std::vector<QPointer<TForm>> fakes_;
  std::vector<TMade> made_;
  int writes_ = 0;
  std::function<void()> on_create_;
  // The parts a stand-in's creator reports unread, by the first line of
  // its first part ("[window name]").
  std::map<std::string, TWorksheetUnread> unread_;
};

// Checks the names given to sections when several kinds, a kind without a window class and a
// strategy curve are saved together.
TEST_F(WorksheetTest, SavingNumbersTheWindowsAcrossKinds) {
  LoadBars(60);
  RegisterNetAndPhenomena();
  RegisterFake("TFakeTurbo", {{"TURBO_CYCLES_", "Temp.$$$"}});
  RegisterFake("TFakeComposite",
               {{kCompositeTermsPrefix, "Temp.$$$"}, {kCompositeOptionsPrefix, "Temp1.$$$"}});
  // The event model's section is written once, for the main window.
  TWorksheetKind model;
  // ClassName stays empty, which makes this a kind of the main window itself and not of windows
  // looked up by class.
  model.Parts = {{kEventModelSection, "Temp.lmd"}};
  model.Write = [](QWidget&, const std::vector<std::string>& files) {
    return test::WriteFileBytes(files[0], "L1\r\n");
  };
  model.Create = [](TForm1&, const std::vector<std::string>&, TWorksheetOpening&) {
    return TWorksheetUnread{};
  };
  RegisterWorksheetKind(model);

  // Made in this order, walked kind by kind; a composite window whose Box
  // never opened writes nothing and takes no number.
  Fake<TFakeTurbo>("turbo");
  Fake<TFakePhenomena>("phenomena");
  Fake<TFakeComposite>("no box")->setProperty("nothing", true);
  Fake<TFakeNet>("net A");
  Fake<TFakeNet>("net B");
  // One value for each of the 60 bars of the table.
  std::vector<float> values(60, 1.5f);
  // A strategy section is named after its slot, so 17 appears in the file whatever number the
  // windows have reached.
  ASSERT_TRUE(PutStrategyElement(
      17, std::make_unique<TCurveElement>(window_->BarTable(), values, "seventeen", 0)));

  Save("Numbers");
  const std::string file = dir_.file("Work/Numbers.wpd");
  ASSERT_TRUE(FileExists(file));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PD Worksheet " + file + " saved!"}));
  // The numbers run on across the kinds: the nets take 0 and 1, the phenomena window 2. The event
  // model uses up 3 although its section name shows none, so the turbo window has 4. The order is
  // that of the kinds, not of the windows' creation, in which turbo came first.
  EXPECT_EQ(
      ModelNames(file),
      (std::vector<std::string>{"NN_TERMS_NN1_0", "NN_TERMS_NN2_0", "NN_TERMS_NN3_0",
                                "NN_TERMS_NN1_1", "NN_TERMS_NN2_1", "NN_TERMS_NN3_1", "PHENOMENA_2",
                                "ULE_MODEL_LMD", "TURBO_CYCLES_4", "PD_STRATEGY_17"}));
  const std::vector<std::string> names = Names(file);
  // The history's own sections open the file, and their order is part of what is checked; the rest
  // are looked for by name.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
            (std::vector<std::string>{"Task File:TZ", "Task File:TradeTime", "Task File:Options"}));
  EXPECT_NE(std::find(names.begin(), names.end(), "Task File:USE_OBJECTS"), names.end());
  // The progress window must be gone once the save ends, whether it succeeded or not; the failing
  // saves below check the same.
  EXPECT_EQ(platform::FindWindowByClass("TWTSK_Process"), nullptr);

  // Saving again to the name replaces the file whole.
  for (QPointer<TForm>& w : fakes_) delete w.data();
  dialogs_.ClearShown();
  Save("Numbers");
  // With the windows gone their sections are gone too, so nothing of the previous file was carried
  // over.
  EXPECT_EQ(ModelNames(file), (std::vector<std::string>{"ULE_MODEL_LMD", "PD_STRATEGY_17"}));
}

TEST_F(WorksheetTest, AWorksheetThatCannotBeWrittenIsNeverReportedSaved) {
  LoadBars(30);
  const std::string file = dir_.file("Work/Locked.wpd");
  ASSERT_TRUE(test::WriteFileBytes(file, "old"));
  // Read permission alone: the save can see the old file but is not allowed to write to it.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  Save("Locked");
  // The failure message has to be the single one. A "saved!" beside it would tell the user that
  // the work is on disk.
  EXPECT_EQ(Messages(), (std::vector<std::string>{CannotSaveWorksheetText(file)}));
  EXPECT_EQ(CannotSaveWorksheetText(file),
            "Cannot save worksheet into file" + file +
                " !\r\nPlease correct the file name and save it once again.");
  EXPECT_EQ(test::ReadFileBytes(file), "old");
  // The permissions are given back so that the folder can be used and cleaned up normally
  // afterwards.
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);

  // The task file was written but the whole container could not be.
  RegisterFake("TFakePhenomena", {{"PHENOMENA_", "Temp.$$$"}});
  Fake<TFakePhenomena>("phenomena");
  on_create_ = {};
  // A copy of the registered kind whose writer is wrapped below; registering it again under the
  // same prefix replaces the first one.
  TWorksheetKind failing = *WorksheetKind("PHENOMENA_");
  const auto write = failing.Write;
  failing.Write = [write](QWidget& w, const std::vector<std::string>& files) {
    const bool written = write(w, files);
    // Renames start to fail only once the window's part is written, so the steps before it go
    // through and the failure falls in the later part of the save.
    platform::SetFailRenameForTests(true);
    return written;
  };
  RegisterWorksheetKind(failing);
  dialogs_.ClearShown();
  Save("Failing");
  // Lifted before the checks, since the switch belongs to the platform layer and would make the
  // renames of later tests fail as well.
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{CannotSaveWorksheetText(dir_.file("Work/Failing.wpd"))}));
  EXPECT_EQ(platform::FindWindowByClass("TWTSK_Process"), nullptr);
}

// The worksheet is written once, whole: a save stopped at any write or
// rename of the save (as a kill there would) leaves the old worksheet byte
// for byte, and the temporary it leaves goes at the next start. A model
// window and a strategy curve give the save more than its history.
TEST_F(WorksheetTest, ASaveStoppedAtAnyStepLeavesTheOldWorksheetWhole) {
  LoadBars(60);
  RegisterNetAndPhenomena();
  Fake<TFakePhenomena>("phenomena");
  std::vector<float> values(60, 2.5f);
  ASSERT_TRUE(PutStrategyElement(
      3, std::make_unique<TCurveElement>(window_->BarTable(), values, "three", 0)));
  Save("Whole");
  const std::string file = dir_.file("Work/Whole.wpd");
  const std::string old_bytes = test::ReadFileBytes(file);
  ASSERT_FALSE(old_bytes.empty());
  // The new save differs from the old: a net window more.
  Fake<TFakeNet>("net");
  // A complete save of the same state, made just to learn which sections the new worksheet must
  // hold.
  Save("Reference");
  const std::vector<std::string> new_sections = ModelNames(dir_.file("Work/Reference.wpd"));
  ASSERT_NE(std::find(new_sections.begin(), new_sections.end(), "NN_TERMS_NN1_0"),
            new_sections.end());
  // Removed because the loop below expects Whole.wpd to be the one worksheet in the folder.
  std::filesystem::remove(dir_.file("Work/Reference.wpd"));

  bool stopped_at_its_rename = false;
  int k = 0;
  // Runs the same save again and again, letting k steps through before it is stopped: none in the
  // first round, one in the second, and so on. The loop ends in the round whose save needs no more
  // than k steps, so k is then the number of steps a full save takes.
  for (;; ++k) {
    SCOPED_TRACE(k);
    int steps = 0;
    bool stopped = false;
    platform::SetWriteStepHookForTests([&](platform::TWriteStep step, const std::string& path) {
      // With k = 2, steps 0 and 1 pass and everything from step 2 on is refused, including any
      // attempt to clean up.
      if (steps++ < k) return true;
      // The process is gone from here on: nothing more reaches the disk.
      if (!stopped && path == file && step == platform::TWriteStep::Rename)
        stopped_at_its_rename = true;
      // Set after the test above, so stopped_at_its_rename turns true just when the first refused
      // step is the rename onto the worksheet itself.
      stopped = true;
      return false;
    });
    dialogs_.ClearShown();
    Save("Whole");
    // The hook refers to locals of this round and would also refuse the test's own writes further
    // down.
    platform::SetWriteStepHookForTests(nullptr);
    // This save ran through. Its file is left as it is, for the checks after the loop.
    if (!stopped) break;
    // The bytes show on which side of the rename the save was stopped: before it the old file must
    // be intact, after it the new one must be complete. A mixture of both would fail either way.
    const bool renamed = test::ReadFileBytes(file) != old_bytes;
    if (renamed) {
      // Stopped after the rename: the new worksheet is whole.
      EXPECT_EQ(ModelNames(file), new_sections);
      EXPECT_EQ(Messages(), (std::vector<std::string>{"PD Worksheet " + file + " saved!"}));
    } else {
      EXPECT_EQ(Messages(), (std::vector<std::string>{CannotSaveWorksheetText(file)}));
    }
    // The next start clears what the stopped save left.
    platform::RemoveStaleTemporaries(dir_.path(), true);
    std::vector<std::string> work = platform::FindFiles(dir_.file("Work/"), "*");
    // Info.txt is set aside because it is no worksheet and no remainder of a save.
    work.erase(std::remove(work.begin(), work.end(), "Info.txt"), work.end());
    EXPECT_EQ(work, (std::vector<std::string>{"Whole.wpd"}));
    // Scratch files may stay in this folder, but no temporary with ".~" in its name.
    for (const std::string& name : platform::FindFiles(dir_.file("Ini/"), "*"))
      EXPECT_EQ(name.find(".~"), std::string::npos) << name;
    if (renamed) {
      // The next round has to start from the old worksheet again, or its comparison with old_bytes
      // would mean nothing.
      ASSERT_TRUE(test::WriteFileBytes(file, old_bytes));
    }
  }
  // Without this the loop could pass without having tried the one step where the old file is
  // replaced.
  EXPECT_TRUE(stopped_at_its_rename);
  // Every write of the save, the scratch files' included, was a step.
  EXPECT_GT(k, 10);
  // The last round was not stopped, so it must end in a normal save.
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PD Worksheet " + file + " saved!"}));
  EXPECT_EQ(ModelNames(file), new_sections);
}

// A disk with room for the old worksheet but not for the new one: the save
// says the disk is full, and the old file stays byte for byte.
TEST_F(WorksheetTest, ASaveOnAFullDiskSaysSoAndKeepsTheOldWorksheet) {
  LoadBars(40);
  Save("Full");
  const std::string file = dir_.file("Work/Full.wpd");
  const std::string old_bytes = test::ReadFileBytes(file);
  ASSERT_FALSE(old_bytes.empty());
  // Ten times as many bars make the new worksheet larger than the old one, which is what the limit
  // below relies on.
  LoadBars(400);
  // Only the worksheet's own write meets the full disk, at the old size.
  platform::SetWriteStepHookForTests([&](platform::TWriteStep step, const std::string& path) {
    // The limit is set when the worksheet's own file is created, so the scratch files written
    // before it are not affected.
    if (path == file && step == platform::TWriteStep::Create)
      platform::SetDiskRoomForTests(static_cast<long long>(old_bytes.size()));
    return true;
  });
  dialogs_.ClearShown();
  Save("Full");
  platform::SetWriteStepHookForTests(nullptr);
  // A negative value takes the limit away again; it would otherwise stay in force for later tests.
  platform::SetDiskRoomForTests(-1);
  EXPECT_EQ(test::ReadFileBytes(file), old_bytes);
  EXPECT_EQ(Messages(), (std::vector<std::string>{DiskFullWorksheetText(file, true)}));
  EXPECT_NE(Messages().front().find("The disk is full"), std::string::npos);
  EXPECT_NE(Messages().front().find("old worksheet in this file is unchanged"), std::string::npos);
  // The pattern would also find a temporary named after the worksheet, so this shows that the
  // half-written file was removed.
  EXPECT_EQ(platform::FindFiles(dir_.file("Work/"), "Full*"),
            (std::vector<std::string>{"Full.wpd"}));
  EXPECT_EQ(platform::FindWindowByClass("TWTSK_Process"), nullptr);
}

// Every name the file system takes is a worksheet's name: 255 bytes with
// the extension, letters outside code page 1251 among them; it opens
// again. Such letters are kept, and the save says the file holds them in a
// form only this program reads.
TEST_F(WorksheetTest, WorksheetsAreSavedUnderAnyNameTheFileSystemTakes) {
  LoadBars(30);
  // ".wpd" takes 4 of the 255 bytes, which leaves 251 for the name.
  const std::string longest(255 - 4, 'w');
  Save(longest);
  const std::string file = dir_.file("Work/" + longest + ".wpd");
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PD Worksheet " + file + " saved!"}));
  ASSERT_TRUE(FileExists(file));

  const std::string japanese = platform::FromQtPath(QString::fromUtf8("株価 josé"));
  dialogs_.ClearShown();
  Save(japanese);
  const std::string marked = dir_.file("Work/" + japanese + ".wpd");
  // The expected file name is spelled out in UTF-8 here, so the name on disk is checked
  // independently of the conversion used to build the path.
  ASSERT_TRUE(FileExists(dir_.file("Work/") + reinterpret_cast<const char*>(u8"株価 josé.wpd")));
  // The save is confirmed first, and the note about the letters follows as a message of its own.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"PD Worksheet " + marked + " saved!",
                                      WorksheetPathOutsideCodePageText(marked, marked)}));
  EXPECT_NE(platform::ToQt(Messages().front()).indexOf(QString::fromUtf8("株価 josé.wpd")), -1);
  // A name longer than the file system takes is told, naming the file, and
  // nothing older goes.
  const std::string too_long(300, 'x');
  dialogs_.ClearShown();
  // 300 bytes and the extension make 304, over the limit of 255.
  Save(too_long);
  EXPECT_EQ(
      Messages(),
      (std::vector<std::string>{CannotSaveWorksheetText(dir_.file("Work/" + too_long + ".wpd"))}));
  // The two worksheets saved above are both still there and the refused name left no third file.
  EXPECT_EQ(platform::FindFiles(dir_.file("Work/"), "*.wpd").size(), 2u);
  for (const std::string& opened : {file, marked}) {
    // The last 20 bytes are enough to tell the two names apart in a failure report.
    SCOPED_TRACE(opened.substr(opened.size() - 20));
    MakeMainWindow();
    dialogs_.ClearShown();
    Open(opened);
    EXPECT_EQ(window_->BarTable().History().BarCount(), 30);
    // The history must remember the full path it was opened from, in the same spelling.
    EXPECT_EQ(window_->BarTable().History().TaskFile, opened);
  }
}

// Cancelling stops the writing but not everything: the horizon typed into the dialog is taken over
// anyway.
TEST_F(WorksheetTest, CancelledSaveTaskWritesNothingButKeepsTheNewHorizon) {
  LoadBars(30);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& dialog = static_cast<TWTSK_Save&>(w);
    dialog.Edit1->setText("Never");
    // LoadBars() set 50, so 321 can come from this dialog alone.
    dialog.SpinEdit1->setValue(321);
    return platform::mrCancel;
  });
  // Clicked directly because Save() answers its dialog with mrOk.
  Button("SpeedButton46")->click();
  EXPECT_FALSE(FileExists(dir_.file("Work/Never.wpd")));
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(window_->BarTable().History().Horizon, 321);
}

// Changes as much state as a worksheet keeps, saves it, overwrites or discards it, and opens the
// file in a fresh main window. Whatever is right afterwards must have come from the file.
TEST_F(WorksheetTest, RoundTripIntoAFreshMainWindow) {
  LoadBars(400);
  TForm1& w = *window_;
  TTime_Set& h = w.BarTable().History();
  // A quarter of a day after bar 300: the bars read back from their text
  // may differ from the made ones in the last bits.
  w.LbcProfile()->SetLbc(h.Bar(300)->Moment + 0.25 * DayInCenturies);
  // The view's slots, moments and indexes are separate values in the file, so each of them is set
  // here and compared later.
  w.ViewFirstSlot = 50;
  w.ViewLastSlot = 350;
  // The small fraction puts the edge of the view off the bar's own moment, so a view restored by
  // looking up the bar would fail the comparison.
  w.ViewFirstMoment = h.Bar(50)->Moment + 0.123456789e-5;
  w.ViewLastMoment = h.Bar(350)->Moment;
  w.ViewFirstIndex = 50;
  w.ViewLastIndex = 350;
  // Deleted in TearDown; DataFeedWindow() is where the rest of the program finds it.
  feed_ = new TWW_DataFeed;
  DataFeedWindow() = feed_;
  feed_->SpinEdit1->setValue(17);
  feed_->SpinEdit2->setValue(33);
  RegisterNetAndPhenomena();
  Fake<TFakeNet>("round net");
  QPointer<TMM_Profile> profile = OpenMarketProfileWindow(w);
  ASSERT_TRUE(profile);
  std::vector<float> values(400);
  // Halves of small whole numbers are exact in a float, so the curve's values start without
  // rounding.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<float>(i) * 0.5f;
  ASSERT_TRUE(
      PutStrategyElement(1, std::make_unique<TCurveElement>(w.BarTable(), values, "curve", 0)));
  // An indicator on the chart: a 5-bar average of the closes.
  TIndicatorSettings average;
  average.SetKind(kIndexMovingAverage);
  average.SetMaWindow(5);
  average.SetMaMethod(0);
  average.SetMaField(kClose);
  // Returns the field slot that holds the results; the same number indexes the bars' fields, the
  // settings and the field names.
  const std::int32_t slot = h.ComputeIndicator(average, nullptr);
  ASSERT_GE(slot, 7);
  // Kept from before the save, to be compared with the average computed again after the opening.
  const double average_at_200 = h.Bar(200)->Fields[static_cast<std::size_t>(slot)];
  // With this box off the worksheet's own LBC is restored and not moved to the last bar.
  Save("Round", [](TWTSK_Save& d) { d.CheckBox2->setChecked(false); });
  const std::string file = dir_.file("Work/Round.wpd");
  ASSERT_TRUE(FileExists(file));
  EXPECT_EQ(ModelNames(file),
            (std::vector<std::string>{"NN_TERMS_NN1_0", "NN_TERMS_NN2_0", "NN_TERMS_NN3_0",
                                      "MARKET_PROFILE_1", "PD_STRATEGY_1"}));

  // Copied now, because h belongs to the main window that is about to be replaced.
  std::vector<double> closes, moments;
  for (int i = 1; i <= h.BarCount(); ++i) {
    closes.push_back(h.Bar(i)->Fields[kClose]);
    moments.push_back(h.Bar(i)->Moment);
  }
  const std::int32_t lbc_bar = w.LbcProfile()->LbcBarIndex();
  const double lbc = w.LbcProfile()->Lbc();
  // An LBC between bars counts for the bar before it: a quarter of a day after bar 300 is still
  // bar 300.
  ASSERT_EQ(lbc_bar, 300);
  const TWorksheetView before{w.ViewFirstSlot,  w.ViewLastSlot,   w.ViewFirstMoment,
                              w.ViewLastMoment, w.ViewFirstIndex, w.ViewLastIndex};
  // From here everything that lives outside the main window is removed or changed, so that nothing
  // can pass as restored simply by having stayed.
  delete profile.data();
  for (QPointer<TForm>& f : fakes_) delete f.data();
  ClearStrategyElements();
  feed_->SpinEdit1->setValue(3);
  feed_->SpinEdit2->setValue(4);

  MakeMainWindow();
  // The fresh main window registered the kinds again.
  RegisterNetAndPhenomena();
  Open(file);
  TForm1& fresh = *window_;
  const TTime_Set& back = fresh.BarTable().History();
  ASSERT_EQ(back.BarCount(), 400);
  for (int i = 1; i <= 400; ++i) {
    // Closes are compared exactly because two decimals survive the text. Moments are not such
    // round numbers and get a tolerance.
    ASSERT_EQ(back.Bar(i)->Fields[kClose], closes[static_cast<std::size_t>(i - 1)]) << i;
    ASSERT_NEAR(back.Bar(i)->Moment, moments[static_cast<std::size_t>(i - 1)], 1e-9) << i;
  }
  EXPECT_TRUE(fresh.BarTable().BarsFilled);
  EXPECT_EQ(fresh.LbcProfile()->LbcBarIndex(), lbc_bar);
  EXPECT_EQ(fresh.LbcProfile()->Lbc(), lbc);
  EXPECT_EQ(fresh.ViewFirstSlot, before.FirstSlot);
  EXPECT_EQ(fresh.ViewLastSlot, before.LastSlot);
  EXPECT_NEAR(fresh.ViewFirstMoment, before.FirstMoment, 1e-10);
  EXPECT_NEAR(fresh.ViewLastMoment, before.LastMoment, 1e-10);
  EXPECT_EQ(fresh.ViewFirstIndex, before.FirstIndex);
  EXPECT_EQ(fresh.ViewLastIndex, before.LastIndex);
  EXPECT_EQ(feed_->SpinEdit1->value(), 17);
  EXPECT_EQ(feed_->SpinEdit2->value(), 33);
  // The plain file name without its folder; the worksheet's full path is kept separately in
  // TaskFile.
  EXPECT_EQ(back.LoadedFile, "Round.wpd");
  // The indicator is written with the worksheet and computed again.
  const auto k = static_cast<std::size_t>(slot);
  // The indicator must return to the very slot it had, since other settings refer to it by number.
  EXPECT_EQ(back.Slots.IndicatorSettings[k].Kind(), kIndexMovingAverage);
  EXPECT_FALSE(back.FieldNames[k].empty());
  EXPECT_NEAR(back.Bar(200)->Fields[k], average_at_200, 1e-6);

  // The net's side files: the text ones line for line without their empty
  // lines, the binary one byte for byte.
  ASSERT_EQ(made_.size(), 1u);
  EXPECT_EQ(made_[0].Present, (std::vector<bool>{true, true, true}));
  // The writer put an empty line after the heading; it is gone, while the rest is unchanged.
  EXPECT_EQ(made_[0].Bytes[0], "[round net]\r\nPart=0\r\n");
  EXPECT_EQ(made_[0].Bytes[1], "[round net]\r\nPart=1\r\n");
  std::string all_bytes;
  for (int b = 0; b < 256; ++b) all_bytes += static_cast<char>(b);
  // Covers all 256 byte values, among them zero and the line end characters, which a text section
  // could not carry as they are.
  EXPECT_EQ(made_[0].Bytes[2], all_bytes);

  EXPECT_NE(platform::FindWindowByClass("TMM_Profile"), nullptr);
  const auto* curve = dynamic_cast<const TCurveElement*>(StrategyElement(1));
  ASSERT_NE(curve, nullptr);
  EXPECT_EQ(curve->Name, "curve");
  EXPECT_EQ(StrategyElementCount(), 1);
  // Bars count from 1 and the vector from 0: bar 100 holds values[99], which is 49.5.
  for (int bar : {1, 100, 400})
    EXPECT_NEAR(curve->BarValues.GetValue(bar), values[static_cast<std::size_t>(bar - 1)], 1e-6)
        << bar;
  EXPECT_EQ(platform::FindWindowByClass("TWTSK_Process"), nullptr);
}

// Four switches are saved, two from the dialog's boxes and two from the program's run options,
// then all are reversed and must return through the opening.
TEST_F(WorksheetTest, TheObjectSwitchesComeBackIntoTheDialogAndTheProgram) {
  LoadBars(200);
  RegisterObjectUseWindow();
  // The unique_ptr owns the window, so the pointer registered below is valid just until this test
  // ends.
  std::unique_ptr<QWidget> made(CreateWindowOfClass("TUUPD_UseObj"));
  auto* objects = qobject_cast<TUUPD_UseObj*>(made.get());
  ASSERT_NE(objects, nullptr);
  AddStartupWindow("UUPD_UseObj", objects, false);
  objects->CheckBox1->setChecked(true);
  objects->CheckBox2->setChecked(false);
  RunOptions().UsePlanetaryHours = true;
  RunOptions().UseLunarDays = false;
  Save("Objects", [](TWTSK_Save& d) { d.CheckBox2->setChecked(false); });
  const std::string file = dir_.file("Work/Objects.wpd");
  ASSERT_TRUE(FileExists(file));
  {
    TMultiFile container(file);
    const std::string scratch = dir_.file("objects.ini");
    ASSERT_TRUE(container.ExtractTextSection("Task File:USE_OBJECTS", scratch));
    const TSpecIniFile ini(scratch);
    // Each default is the opposite of the expected value, so a missing key fails the check and
    // does not slip through. B1 and B2 are the first two boxes, B3 the planetary hours and B4 the
    // lunar days.
    EXPECT_TRUE(ini.ReadBool("OPTIONS", "B1", false));
    EXPECT_FALSE(ini.ReadBool("OPTIONS", "B2", true));
    EXPECT_TRUE(ini.ReadBool("OPTIONS", "B3", false));
    EXPECT_FALSE(ini.ReadBool("OPTIONS", "B4", true));
  }

  // All four are turned to the opposite of what was saved, so that leaving them alone cannot pass
  // for restoring them.
  objects->CheckBox1->setChecked(false);
  objects->CheckBox2->setChecked(true);
  objects->CheckBox3->setChecked(false);
  objects->CheckBox4->setChecked(true);
  RunOptions().UsePlanetaryHours = false;
  RunOptions().UseLunarDays = true;
  Open(file);
  EXPECT_TRUE(objects->CheckBox1->isChecked());
  EXPECT_FALSE(objects->CheckBox2->isChecked());
  // The two program-wide switches, which the dialog's boxes show.
  EXPECT_TRUE(RunOptions().UsePlanetaryHours);
  EXPECT_FALSE(RunOptions().UseLunarDays);
  // Boxes 3 and 4 were changed along with the program-wide switches and must follow them back.
  EXPECT_TRUE(objects->CheckBox3->isChecked());
  EXPECT_FALSE(objects->CheckBox4->isChecked());
}

TEST_F(WorksheetTest, ARuroZuduvWindowComesBackWithItsComponentsAndControls) {
  LoadBars(120);
  RegisterRuroZuduvWindow();
  // A closed window may still be among the top-level widgets for a while; its tag marks it as
  // closing, and it is not counted.
  const auto open_windows = [] {
    std::vector<TWW_EdEv_PickCycle1A*> found;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<TWW_EdEv_PickCycle1A*>(top);
          w != nullptr && w->Tag != kModelWindowClosingTag)
        found.push_back(w);
    return found;
  };
  window_->Timer1Timer();
  auto* item = window_->findChild<QAction*>("Cycles1");
  ASSERT_NE(item, nullptr);
  item->trigger();
  ASSERT_EQ(open_windows().size(), 1u);
  TWW_EdEv_PickCycle1A& made = *open_windows()[0];
  const TTime_Set& h = window_->BarTable().History();
  const double t = h.Bar(10)->Moment;
  AddSortedByPeriod(made.Cycles, TSingleCycle::CreateHarmonic(0, t, t + 0.001, 95, 105));
  AddSortedByPeriod(made.Cycles, TSingleCycle::CreateTriangle(1, 10, 24, 99, 101));
  AddSortedByPeriod(made.Cycles, TSingleCycle::CreateTrendLine(0, t, t + 0.01, 90, 110));
  // The list is ordered by period, so index 2 is the component with the third period and not
  // necessarily the trend line added last.
  made.Cycles[2].Enabled = false;
  made.RebuildList();
  made.CheckBox3->setChecked(true);
  made.ComboBox2->setCurrentIndex(1);
  // A copy, because the window and its list are deleted before the comparison.
  const std::vector<TSingleCycle> kept = made.Cycles;

  Save("Cycles");
  const std::string file = dir_.file("Work/Cycles.wpd");
  EXPECT_EQ(ModelNames(file), (std::vector<std::string>{"EASY_CYCLES_0"}));
  // The reference made must not be used after this line; kept holds all that is compared later.
  delete &made;

  MakeMainWindow();
  Open(file);
  const auto back = open_windows();
  ASSERT_EQ(back.size(), 1u);
  QPointer<TWW_EdEv_PickCycle1A> guard = back[0];
  ASSERT_EQ(back[0]->Cycles.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    SCOPED_TRACE(i);
    const TSingleCycle& a = back[0]->Cycles[i];
    const TSingleCycle& b = kept[i];
    EXPECT_EQ(a.Kind, b.Kind);
    EXPECT_EQ(a.AxisMode, b.AxisMode);
    EXPECT_EQ(a.Enabled, b.Enabled);
    // Moments are kept with ten decimals of a century.
    EXPECT_NEAR(a.X1, b.X1, 1e-10);
    EXPECT_NEAR(a.Y2, b.Y2, 1e-9);
    // Compared as a ratio, so that the tolerance is relative to the period's own size.
    EXPECT_NEAR(a.Period / b.Period, 1, 1e-12);
  }
  EXPECT_TRUE(back[0]->CheckBox3->isChecked());
  EXPECT_EQ(back[0]->ComboBox2->currentIndex(), 1);
  EXPECT_EQ(back[0]->ComboBoxViewTime->currentIndex(), 0);
  // The list box has to agree with the component switched off before the save.
  EXPECT_FALSE(back[0]->CheckListBox1->Checked(2));
  delete guard.data();
}

// The bodies of the per-bar table moving at speeds of their own, so that
// every composite term can be computed.
void FillLongitudes(TFindDynamic& table) {
  // Positions count from 1. The first starts all bodies at 3 degrees, and body k gains 2.5 * (1 +
  // 0.1k) degrees a bar: at the second bar body 0 is at 5.5 and body 10 at 8. fmod keeps the
  // result below 360.
  for (std::int32_t i = 1; i <= table.Positions(); ++i) {
    TDynamicBar& bar = *table.Bar(i);
    for (std::size_t k = 0; k < 15; ++k) {
      const double l = std::fmod(3 + 2.5 * (i - 1) * (1 + 0.1 * static_cast<double>(k)), 360);
      bar.Longitudes[k] = DoubleToReal6OrMissing(l);
    }
  }
  table.SetActiveObjects(false, false);
}

// A released window waits for its deletion and is still listed by Qt, so it is filtered out here.
std::vector<RUR_S22_NewNew*> OpenComposites() {
  std::vector<RUR_S22_NewNew*> found;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<RUR_S22_NewNew*>(top); w != nullptr && !w->Released())
      found.push_back(w);
  return found;
}

// Gives a composite window settings that differ from one another in kind, and compares them after
// an opening both with a snapshot and with fixed values.
TEST_F(WorksheetTest, ACompositeWindowComesBackWithItsBoxTermsAndOptions) {
  LoadBars(160);
  FillLongitudes(window_->BarTable());
  RegisterNewerCompositeWindow();
  RunOptions().CompositeModelVersion = 1;
  // One window made through the main window's command, given two terms in
  // its Box and options of its own; a second one whose Box never opened.
  Button("SpeedButton18")->click();
  Button("SpeedButton18")->click();
  std::vector<RUR_S22_NewNew*> made = OpenComposites();
  ASSERT_EQ(made.size(), 2u);
  const std::vector<QPointer<RUR_S22_NewNew>> guards(made.begin(), made.end());
  RUR_S22_NewNew& first = *made[0];
  first.ComboBox6->setCurrentIndex(2);
  // Each call adds the term currently chosen in the combo boxes and opens the Box if needed, so
  // the two calls give two different terms.
  first.SpeedButton4Click();
  first.ComboBox1->setCurrentIndex(3);
  first.SpeedButton4Click();
  ASSERT_FALSE(first.CompositeBoxWindow.isNull());
  ASSERT_EQ(first.CompositeBoxWindow->Terms().size(), 2u);
  // The headers are copied as text, as the terms are deleted with their window.
  std::vector<std::string> headers;
  for (const auto& term : first.CompositeBoxWindow->Terms()) headers.push_back(term->Header);
  first.SpeedButton16->setChecked(true);
  first.ComboBox5->setCurrentIndex(1);
  first.ComboBox8->setCurrentIndex(1);
  first.CheckListBox1->SetChecked(kBoxTargetLine, true);
  first.CheckListBox1->SetChecked(kTargetLine, false);
  first.ServePanel()->SeparatePanelButton->setChecked(false);
  first.TargetSettings.SetKind(8);
  first.TargetSettings.SetRsiPeriod(9);
  // The same method is asked again after the opening, so the two snapshots can be compared member
  // by member.
  const TCompositeWindowOptions kept = first.WorksheetOptions();

  Save("Composite");
  const std::string file = dir_.file("Work/Composite.wpd");
  // The window without a Box wrote nothing and took no number, hence one pair of sections for two
  // windows.
  EXPECT_EQ(ModelNames(file),
            (std::vector<std::string>{"COMPOSITE_TERMS_0", "COMPOSITE_OPTIONS_0"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PD Worksheet " + file + " saved!"}));
  for (const QPointer<RUR_S22_NewNew>& w : guards) delete w.data();

  MakeMainWindow();
  Open(file);
  const std::vector<RUR_S22_NewNew*> back = OpenComposites();
  // One window returns, matching the one pair of sections.
  ASSERT_EQ(back.size(), 1u);
  const QPointer<RUR_S22_NewNew> guard = back[0];
  RUR_S22_NewNew& w = *back[0];
  EXPECT_EQ(w.Dynamic(), &window_->BarTable());
  // The Box holds the saved terms and is closed again.
  ASSERT_FALSE(w.CompositeBoxWindow.isNull());
  EXPECT_FALSE(w.CompositeBoxWindow->isVisible());
  std::vector<std::string> headers_back;
  for (const auto& term : w.CompositeBoxWindow->Terms()) headers_back.push_back(term->Header);
  EXPECT_EQ(headers_back, headers);
  const TCompositeWindowOptions options = w.WorksheetOptions();
  EXPECT_EQ(options.DrawButton, kept.DrawButton);
  // Checked against a fixed value as well: comparing the two snapshots alone would also pass if
  // the change had not been taken in the first place.
  EXPECT_FALSE(options.DrawButton);
  EXPECT_EQ(options.Lines, kept.Lines);
  EXPECT_EQ(options.Target, kept.Target);
  EXPECT_EQ(options.Algorithm, 1);
  EXPECT_TRUE(options.MidPoint);
  EXPECT_EQ(options.Current, kept.Current);
  std::string caption;
  IndicatorCaption(kept.Target, caption);
  // The panel shows a text derived from the target's settings, so it must have been refreshed
  // after they were read.
  EXPECT_EQ(platform::FromQt(w.Panel29->text()), caption);
  EXPECT_EQ(platform::FindWindowByClass("TWTSK_Process"), nullptr);

  // Saved again, the restored window writes the same terms.
  dialogs_.ClearShown();
  // A restored window has to be as complete as one the user made, which a second save shows.
  Save("Composite");
  EXPECT_EQ(ModelNames(file),
            (std::vector<std::string>{"COMPOSITE_TERMS_0", "COMPOSITE_OPTIONS_0"}));
  delete guard.data();
}

// Opens into the same main window with different choices of how many bars to load, and checks when
// the history counts as cut.
TEST_F(WorksheetTest, OpeningKeepsTheNewestBarsOrTheLbcOnTheLastBar) {
  LoadBars(300);
  TForm1& w = *window_;
  // A close jump among the newest bars, which the completion reports.
  w.BarTable().History().Bar(299)->Fields[kClose] = 101;
  // From 101 to 5 within one bar is the jump that brings the warning checked below.
  w.BarTable().History().Bar(300)->Fields[kClose] = 5;
  w.LbcProfile()->SetLbc(w.BarTable().History().Bar(200)->Moment);
  RegisterNetAndPhenomena();
  Fake<TFakeNet>("net");
  // This time the box is on, so the LBC at bar 200 is given up for the last bar on opening.
  Save("Cut", [](TWTSK_Save& d) { d.CheckBox2->setChecked(true); });
  const std::string file = dir_.file("Work/Cut.wpd");
  ASSERT_TRUE(FileExists(file));

  Open(file, [](TWWTSK_Dowload& d) {
    // Index 1 loads just the newest bars, as many as the spin box says.
    d.ComboBox1->setCurrentIndex(1);
    d.SpinEdit1->setValue(120);
  });
  const TTime_Set& h = w.BarTable().History();
  EXPECT_EQ(h.BarCount(), 120);
  ASSERT_EQ(made_.size(), 1u);
  // A creator needs to know this, since settings that count or refer to bars no longer fit a
  // shortened history.
  EXPECT_TRUE(made_[0].HistoryCut);
  // "Set LBC to last price bar": the stored LBC is not restored.
  EXPECT_EQ(w.LbcProfile()->LbcBarIndex(), 120);
  ASSERT_FALSE(h.Warnings.empty());
  EXPECT_EQ(h.Warnings.front(), "The downloaded price history is possible corruped!");

  // More bars than the history holds drop none.
  made_.clear();
  Open(file, [](TWWTSK_Dowload& d) {
    d.ComboBox1->setCurrentIndex(1);
    d.SpinEdit1->setValue(5000);
  });
  EXPECT_EQ(h.BarCount(), 300);
  ASSERT_EQ(made_.size(), 1u);
  // 5000 was asked for but 300 exist: all are loaded, so nothing was cut and the flag stays off.
  EXPECT_FALSE(made_[0].HistoryCut);

  // With the update from a source file the choice is ignored; a source
  // file that is gone adds nothing and says nothing.
  const std::string gone = dir_.file("gone.txt");
  Save("Update", [gone](TWTSK_Save& d) {
    d.CheckBox1->setChecked(true);
    d.FFr_DF1->ComboBox1->setCurrentIndex(kSourceFile);
    d.FFr_DF1->Info.FromFile.FileName = gone;
  });
  // The dialog's source settings must have reached the history, or the opening below would not try
  // an update at all.
  ASSERT_EQ(h.DataSource.Kind, kSourceFile);
  dialogs_.ClearShown();
  Open(dir_.file("Work/Update.wpd"), [](TWWTSK_Dowload& d) {
    d.ComboBox1->setCurrentIndex(1);
    d.SpinEdit1->setValue(120);
  });
  // The 120 chosen above is overruled: an update needs the full stored history to continue from.
  EXPECT_EQ(h.BarCount(), 300);
  EXPECT_TRUE(Messages().empty());
}

// Builds a worksheet with a missing part, a damaged part, too many curves and a script that does
// not exist, and checks that the opening takes each in its stride.
TEST_F(WorksheetTest, OpeningPairsSectionsAndSkipsWhatItCannotRestore) {
  LoadBars(60);
  RegisterNetAndPhenomena();
  RegisterFake("TFakeComposite",
               {{kCompositeTermsPrefix, "Temp.$$$"}, {kCompositeOptionsPrefix, "Temp1.$$$"}});
  // A composite writer that made no options file, then one that made both.
  Fake<TFakeComposite>("first")->setProperty("only_first", true);
  Fake<TFakeComposite>("second");
  Fake<TFakeNet>("net");
  Fake<TFakePhenomena>("phenomena");
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(PutStrategyElement(
        i + 1, std::make_unique<TCurveElement>(window_->BarTable(), std::vector<float>(60, 1.0f),
                                               "c" + std::to_string(i), 0)));
  // The path is stored in the worksheet, but no such file is made.
  const std::string gone = dir_.file("Solutions/none.pd");
  Save("Pairs", [gone](TWTSK_Save& d) { d.Edit2->setText(platform::ToQt(gone)); });
  const std::string file = dir_.file("Work/Pairs.wpd");
  // The first composite window has terms and no options, so COMPOSITE_OPTIONS_0 is absent. The
  // opening must pair the parts by number, not by their place in the list, or the second window's
  // options would go to the first.
  EXPECT_EQ(
      ModelNames(file),
      (std::vector<std::string>{"COMPOSITE_TERMS_0", "COMPOSITE_TERMS_1", "COMPOSITE_OPTIONS_1",
                                "NN_TERMS_NN1_2", "NN_TERMS_NN2_2", "NN_TERMS_NN3_2", "PHENOMENA_3",
                                "PD_STRATEGY_1", "PD_STRATEGY_2", "PD_STRATEGY_3"}));
  // A net file holding a character that is no hex digit.
  {
    TMultiFile container(file);
    auto& names = container.Names();
    const auto at = std::find(names.begin(), names.end(), "NN_TERMS_NN3_2") - names.begin();
    // The digits before the Z are valid, so this also shows that a section is not accepted in
    // part.
    container.Sections()[static_cast<std::size_t>(at)] = {"00FFZ1"};
    ASSERT_TRUE(container.WriteSections(file));
  }
  // The old windows are closed so that the opening alone decides which ones exist.
  for (QPointer<TForm>& w : fakes_) delete w.data();

  // The phenomena window fills the strategy table but for two slots: two
  // of the three curves come back.
  on_create_ = [this] {
    if (made_.back().Prefix != "PHENOMENA_") return;
    for (int i = 0; i < kStrategySlots - 2; ++i)
      PutStrategyElement(FreeElementSlot(),
                         std::make_unique<TCurveElement>(window_->BarTable(),
                                                         std::vector<float>(1, 0.0f), "x", 0));
  };
  std::vector<std::string> macro_lines;
  SolutionRunHooks().RunMacroCommand = [&](TSolutionRun&, const std::string& line) {
    macro_lines.push_back(line);
  };
  Open(file);
  std::vector<std::string> order;
  // Prefix and heading together tell which window of which kind was made at each step.
  for (const TMade& m : made_) order.push_back(m.Prefix + m.FirstLines[0]);
  // Windows are opened in another order than they were saved in: the net comes last here, after
  // the phenomena window with the higher number.
  EXPECT_EQ(order, (std::vector<std::string>{"COMPOSITE_TERMS_[first]", "COMPOSITE_TERMS_[second]",
                                             "PHENOMENA_[phenomena]", "NN_TERMS_NN1_[net]"}));
  ASSERT_EQ(made_.size(), 4u);
  EXPECT_EQ(made_[0].Present, (std::vector<bool>{true, false}));
  EXPECT_EQ(made_[1].Present, (std::vector<bool>{true, true}));
  EXPECT_EQ(made_[1].FirstLines[1], "[second]");
  // The net's damaged third part is not handed over, yet the window is made from the other two.
  EXPECT_EQ(made_[3].Present, (std::vector<bool>{true, true, false}));
  EXPECT_EQ(StrategyElementCount(), 2);
  EXPECT_EQ(FreeElementSlot(), -1);
  // The named script is gone: nothing runs.
  EXPECT_TRUE(macro_lines.empty());
  EXPECT_EQ(platform::FindWindowByClass("TWWPD_T_Solutions"), nullptr);
}

// A section of a kind this build does not know and a window's section that
// does not decode: the rest is opened, and one message names both.
TEST_F(WorksheetTest, OpeningNamesTheSectionsItCouldNotRestore) {
  LoadBars(60);
  RegisterNetAndPhenomena();
  Fake<TFakeNet>("net");
  Fake<TFakePhenomena>("phenomena");
  Save("Lost");
  const std::string file = dir_.file("Work/Lost.wpd");
  {
    TMultiFile container(file);
    // Names and sections are two lists kept in step, so each addition goes to both.
    container.Names().push_back("FUTURE_KIND_7");
    container.Sections().push_back({"[OPTIONS]", "A=1"});
    auto& names = container.Names();
    const auto at = std::find(names.begin(), names.end(), "NN_TERMS_NN3_0") - names.begin();
    // find() gives the end when the name is absent, and writing there would be outside the list.
    ASSERT_LT(static_cast<std::size_t>(at), names.size());
    // G is no hex digit, so the section cannot be turned back into bytes.
    container.Sections()[static_cast<std::size_t>(at)] = {"0G"};
    ASSERT_TRUE(container.WriteSections(file));
  }
  for (QPointer<TForm>& w : fakes_) delete w.data();
  dialogs_.ClearShown();
  Open(file);
  std::vector<std::string> order;
  for (const TMade& m : made_) order.push_back(m.Prefix);
  // The net's window is still made without its net file, and the unknown kind leads to no creator
  // call.
  EXPECT_EQ(order, (std::vector<std::string>{"PHENOMENA_", "NN_TERMS_NN1_"}));
  // One message for all losses, with one section to a line.
  EXPECT_EQ(Messages(), (std::vector<std::string>{
                            "The worksheet was opened without these sections, which could not be "
                            "restored:\r\nNN_TERMS_NN3_0\r\nFUTURE_KIND_7"}));
}

// Windows whose readers rejected a part: each such section is named once,
// after the sections that did not decode; a rejected part the worksheet
// lacked is named by the window's first section; the other windows and
// parts are not named.
TEST_F(WorksheetTest, OpeningNamesTheSettingsAWindowCouldNotRead) {
  LoadBars(60);
  RegisterNetAndPhenomena();
  RegisterFake("TFakeComposite",
               {{kCompositeTermsPrefix, "Temp.$$$"}, {kCompositeOptionsPrefix, "Temp1.$$$"}});
  Fake<TFakeComposite>("whole");
  Fake<TFakeComposite>("options rejected");
  Fake<TFakeComposite>("no options")->setProperty("only_first", true);
  Fake<TFakeNet>("net");
  Fake<TFakePhenomena>("phenomena");
  Save("Unread");
  const std::string file = dir_.file("Work/Unread.wpd");
  // The third composite window has no options section; this gap is what the check on naming its
  // first section relies on.
  ASSERT_EQ(ModelNames(file), (std::vector<std::string>{
                                  "COMPOSITE_TERMS_0", "COMPOSITE_OPTIONS_0", "COMPOSITE_TERMS_1",
                                  "COMPOSITE_OPTIONS_1", "COMPOSITE_TERMS_2", "NN_TERMS_NN1_3",
                                  "NN_TERMS_NN2_3", "NN_TERMS_NN3_3", "PHENOMENA_4"}));
  {
    TMultiFile container(file);
    auto& names = container.Names();
    const auto at = std::find(names.begin(), names.end(), "NN_TERMS_NN3_3") - names.begin();
    container.Sections()[static_cast<std::size_t>(at)] = {"0G"};
    ASSERT_TRUE(container.WriteSections(file));
  }
  for (QPointer<TForm>& w : fakes_) delete w.data();
  unread_ = {{"[options rejected]", {1}},
             {"[no options]", {1}},
             // Its net file did not decode: already named.
             {"[net]", {2}},
             // A part number the kind does not have is no section.
             {"[phenomena]", {5}}};
  dialogs_.ClearShown();
  Open(file);
  EXPECT_EQ(made_.size(), 5u) << "every window is made";
  // Window 1 is named by the options it rejected, window 2 by its terms because it has no options
  // section. The net file is named once although it both failed to decode and was reported unread,
  // and part 5 of the phenomena window names nothing.
  EXPECT_EQ(Messages(),
            (std::vector<std::string>{"The worksheet was opened without these sections, which "
                                      "could not be restored:\r\nCOMPOSITE_OPTIONS_1\r\n"
                                      "COMPOSITE_TERMS_2\r\nNN_TERMS_NN3_3"}));
}

// Saves the path of a one-line script with the worksheet and checks that the opening runs it.
TEST_F(WorksheetTest, OpeningRunsTheWorksheetsSolution) {
  LoadBars(300);
  window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(150)->Moment);
  const std::string script = dir_.file("Solutions/Run.pd");
  ASSERT_TRUE(test::WriteFileBytes(script, "RunMacro@CMD@arg@Stage\r\n"));
  Save("Runs", [script](TWTSK_Save& d) {
    // The second edit field holds the script; its path goes into the worksheet.
    d.Edit2->setText(platform::ToQt(script));
    d.CheckBox2->setChecked(false);
  });
  std::vector<std::string> lines;
  SolutionRunHooks().RunMacroCommand = [&](TSolutionRun& run, const std::string& line) {
    // Recording the line in place of running a macro shows that the whole line arrives, command
    // and arguments together.
    lines.push_back(line);
    EXPECT_FALSE(run.Options.FinalForecast);
  };
  Open(dir_.file("Work/Runs.wpd"));
  EXPECT_EQ(lines, (std::vector<std::string>{"RunMacro@CMD@arg@Stage"}));
}

// Like OpenComposites(), skips windows that are released but not yet deleted.
std::vector<TWWPD_NN*> OpenNets() {
  std::vector<TWWPD_NN*> found;
  for (QWidget* top : QApplication::topLevelWidgets())
    if (auto* w = qobject_cast<TWWPD_NN*>(top); w != nullptr && !w->Released()) found.push_back(w);
  return found;
}

// Trains a small net, saves it and opens it twice, once with all bars and once with the newest
// 300, and compares its caption, net file and settings.
TEST_F(WorksheetTest, ANeuralNetComesBackTrainedWithItsCaptionAndNetFile) {
  LoadBars(400);
  FillLongitudes(window_->BarTable());
  window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(300)->Moment);
  RegisterNeuralNetWindow();
  // A fixed seed gives the net the same starting values on each run.
  ProgramRandom().Seed(11);
  window_->Timer1Timer();
  window_->NeuralNet1->trigger();
  std::vector<TWWPD_NN*> made = OpenNets();
  ASSERT_EQ(made.size(), 1u);
  QPointer<TWWPD_NN> net = made[0];
  // Opened with its number, which the workspace keeps as its caption.
  EXPECT_EQ(platform::FromQt(net->windowTitle()), "Neural Net  1");
  EXPECT_EQ(net->Frame->Model->Caption, "Neural Net  1");
  // The net needs something to predict and something to predict it from before it can be trained.
  ASSERT_TRUE(net->Frame->Model->AddOutput(test::PriceGoesUp()));
  net->Frame->Model->SetCriteria(test::SunCriteria());
  net->Frame->Timer1Timer();
  net->Frame->TrainForSteps(40, true);
  ASSERT_GE(net->Frame->Model->TotalSteps, 40);
  net->SetCaption("Sun net");
  // The new caption must also reach the label on the serve panel, which is checked again after the
  // opening.
  EXPECT_EQ(platform::FromQt(net->ServePanel()->NameLabel->text()), "Sun net");

  Save("Net", [](TWTSK_Save& d) { d.CheckBox2->setChecked(false); });
  const std::string file = dir_.file("Work/Net.wpd");
  EXPECT_EQ(ModelNames(file),
            (std::vector<std::string>{"NN_TERMS_NN1_0", "NN_TERMS_NN2_0", "NN_TERMS_NN3_0"}));
  EXPECT_EQ(Messages(), (std::vector<std::string>{"PD Worksheet " + file + " saved!"}));
  // The save leaves its scratch file in Ini, so the net's bytes can be read there without decoding
  // the worksheet.
  const std::string written = test::ReadFileBytes(dir_.file("Ini/Temp.nn3"));
  ASSERT_FALSE(written.empty());
  delete net.data();

  // Into a fresh main window, all bars, then the newest 300.
  for (const bool cut : {false, true}) {
    SCOPED_TRACE(cut);
    MakeMainWindow();
    // Removed so that the file compared below must have been written by this opening.
    std::filesystem::remove(dir_.file("Ini/Temp.nn3"));
    Open(file, [cut](TWWTSK_Dowload& d) {
      // With index 0 the number in the spin box has no effect and all 400 bars are loaded.
      d.ComboBox1->setCurrentIndex(cut ? 1 : 0);
      d.SpinEdit1->setValue(300);
    });
    ASSERT_EQ(window_->BarTable().History().BarCount(), cut ? 300 : 400);
    const std::vector<TWWPD_NN*> back = OpenNets();
    ASSERT_EQ(back.size(), 1u);
    const QPointer<TWWPD_NN> guard = back[0];
    TTPD_NN_Window& frame = *back[0]->Frame;
    EXPECT_EQ(test::ReadFileBytes(dir_.file("Ini/Temp.nn3")), written);
    // The load trains one step past its count.
    EXPECT_EQ(frame.Model->TotalSteps, 3001);
    EXPECT_EQ(frame.Model->Outputs.size(), 1u);
    EXPECT_EQ(frame.Model->Criteria.Count(), 3);
    EXPECT_EQ(platform::FromQt(back[0]->windowTitle()), "Sun net");
    EXPECT_EQ(platform::FromQt(back[0]->ServePanel()->NameLabel->text()), "Sun net");
    EXPECT_EQ(frame.Model->Caption, "Sun net");
    EXPECT_FALSE(frame.SpeedButton9->isChecked());
    // Cut bars make "Min Occurance" start again from nothing.
    EXPECT_EQ(frame.SpinEdit2->value(), cut ? 0 : 2);
    delete guard.data();
  }
}

// The event model belongs to the main window, and it is saved only in its computed state.
TEST_F(WorksheetTest, TheMainWindowsEventModelComesBackComputed) {
  LoadBars(200);
  FillLongitudes(window_->BarTable());
  RegisterEventsModelEditor();
  TForm1& w = *window_;
  TEventDef e;
  MakePositionEvent(0, 0, 0, 90, 30, 0, e);
  ASSERT_TRUE(w.ModelEvents.Add(e, false));
  // Not computed yet: the model is not written.
  Save("Model");
  const std::string file = dir_.file("Work/Model.wpd");
  // An event alone is not enough: the model has no result yet, so there is no section for it.
  EXPECT_TRUE(ModelNames(file).empty());

  w.Timer1Timer();
  auto* editor_item = w.findChild<QAction*>("ZARModelEditor1");
  ASSERT_NE(editor_item, nullptr);
  editor_item->trigger();
  ASSERT_NE(WW_EdEv(), nullptr);
  // "L1" is the formula the fresh main window must show again.
  WW_EdEv()->VEdit1->setPlainText("L1");
  WW_EdEv()->BitBtn4Click();
  w.BitBtn7->click();
  // State 2 is what a finished computation leaves, and with it the next save includes the model.
  ASSERT_EQ(w.UleResultState, 2);
  dialogs_.ClearShown();
  Save("Model");
  EXPECT_EQ(ModelNames(file), (std::vector<std::string>{"ULE_MODEL_LMD"}));

  MakeMainWindow();
  // Done for the new main window before the opening, so that the model's kind is known when its
  // section is read.
  RegisterEventsModelEditor();
  Open(file);
  TForm1& fresh = *window_;
  ASSERT_EQ(fresh.ModelEvents.Count(), 1);
  TEventDef back;
  fresh.ModelEvents.GetEvent(0, back);
  EXPECT_EQ(back.T, e.T);
  EXPECT_EQ(platform::FromQt(fresh.Edit1->text()), "L1");
  // The result itself is reached again in the fresh window, not just the event and the formula.
  EXPECT_EQ(fresh.UleResultState, 2);
}

// The live windows of a class, oldest first.
std::vector<QPointer<QWidget>> LiveWindowsOf(const char* class_name) {
  std::vector<QPointer<QWidget>> found;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    const auto* form = qobject_cast<TForm*>(top);
    // An exact comparison of the class name, so a derived class would not be counted. Released
    // windows are left out, as they are about to be deleted.
    if (form != nullptr && !form->Released() &&
        top->metaObject()->className() == std::string(class_name))
      found.emplace_back(top);
  }
  return found;
}

// Three kinds of analysis window make the way into a worksheet and back.
TEST_F(WorksheetTest, AnalysisWindowsAreWrittenAndMadeAgain) {
  LoadBars(200);
  window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(150)->Moment);
  RegisterTurboCyclesWindow();
  RegisterSimilarPeriodsWindow();
  RegisterIntermarketWindow();
  const char* const classes[] = {"TTTPD_Turbo_Spectrum10", "TMM_Simalarity1", "TMM_Intermarket"};
  // Needed before the loop: triggering a disabled menu item does nothing.
  window_->Timer1Timer();
  for (const char* item : {"IntermarketAnalysis1", "Similarity1", "TurboCycles1"}) {
    auto* action = window_->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }
  for (const char* class_name : classes)
    ASSERT_EQ(LiveWindowsOf(class_name).size(), 1u) << class_name;

  Save("Analysis");
  const std::string file = dir_.file("Work/Analysis.wpd");
  // Intermarket was opened first but has the highest number: numbers follow the order of the kinds
  // and not that of the user's commands.
  EXPECT_EQ(ModelNames(file), (std::vector<std::string>{"TURBO_CYCLES_0", "SIMILARITY_MODEL_1",
                                                        "INTERMARKET_MODEL_2"}));
  for (const char* class_name : classes)
    for (const QPointer<QWidget>& w : LiveWindowsOf(class_name)) delete w.data();

  MakeMainWindow();
  Open(file);
  for (const char* class_name : classes) {
    const std::vector<QPointer<QWidget>> back = LiveWindowsOf(class_name);
    EXPECT_EQ(back.size(), 1u) << class_name;
    for (const QPointer<QWidget>& w : back) delete w.data();
  }
}

// Two intermarket windows, each with an instrument read from a worksheet
// of 300 bars: opening the worksheet that keeps them asks once, in the
// dialog the start registers, how many bars to load, and both windows load
// that many.
TEST_F(WorksheetTest, TwoIntermarketWindowsAskForTheirBarsOnceAndLoadThatMany) {
  LoadBars(300);
  RegisterIntermarketWindow();
  window_->Timer1Timer();
  const std::string instrument = dir_.file("Work/Oil.wpd");
  // 0 means the file was written. This worksheet serves as the instrument the windows read from,
  // separate from the one saved later.
  ASSERT_EQ(WriteTaskFile(window_->BarTable().History(), instrument, 0, 0, false), 0);
  auto* item = window_->findChild<QAction*>("IntermarketAnalysis1");
  ASSERT_NE(item, nullptr);
  for (int i = 0; i < 2; ++i) {
    item->trigger();
    TMM_Intermarket* w = nullptr;
    for (const QPointer<QWidget>& made : LiveWindowsOf("TMM_Intermarket"))
      if (auto* m = qobject_cast<TMM_Intermarket*>(made.data()); m && m->Instruments.empty()) w = m;
    ASSERT_NE(w, nullptr);
    // Two answers are queued for one command: the file name first, then the question how many bars
    // to load, answered with all of them.
    dialogs_.AnswerText(instrument);
    dialogs_.AnswerModal([](QWidget& d) {
      static_cast<TMMM_Intermarket_LastNBars&>(d).ComboBox1->setCurrentIndex(0);
      return platform::mrOk;
    });
    w->FromWorksheet1->trigger();
    ASSERT_EQ(w->Instruments.size(), 1u);
    ASSERT_EQ(w->Instruments[0]->Count(), 300);
  }
  Save("Markets");
  const std::string file = dir_.file("Work/Markets.wpd");
  EXPECT_EQ(ModelNames(file),
            (std::vector<std::string>{"INTERMARKET_MODEL_0", "INTERMARKET_MODEL_1"}));
  for (const QPointer<QWidget>& w : LiveWindowsOf("TMM_Intermarket")) delete w.data();

  int asked = 0;
  dialogs_.ClearShown();
  Open(file, [&asked, this](TWWTSK_Dowload&) {
    // After the download window: the bar count, "Download last" 120.
    dialogs_.AnswerModal([&asked](QWidget& d) {
      auto& bars = static_cast<TMMM_Intermarket_LastNBars&>(d);
      ++asked;
      bars.ComboBox1->setCurrentIndex(1);
      bars.SpinEdit1->setValue(120);
      // The button's handler takes over the choice; returning mrOk alone would just end the
      // dialog.
      bars.BitBtnOK->click();
      return platform::mrOk;
    });
  });
  // Two windows were restored but the question came once, so the answer given for the first also
  // holds for the second.
  EXPECT_EQ(asked, 1);
  const std::vector<QPointer<QWidget>> back = LiveWindowsOf("TMM_Intermarket");
  ASSERT_EQ(back.size(), 2u);
  for (const QPointer<QWidget>& made : back) {
    auto* w = qobject_cast<TMM_Intermarket*>(made.data());
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->Instruments.size(), 1u);
    // Both saved 300 bars and both have 120 now, so the one answer reached each of them.
    EXPECT_EQ(w->Instruments[0]->Count(), 120) << "the newest 120 bars";
    delete w;
  }
}

// One bar below the limit of 150: the similarity window is left out while the rest of the
// worksheet opens.
TEST_F(WorksheetTest, UnderAHundredFiftyBarsNoSimilarityWindowComesBack) {
  LoadBars(149);
  RegisterSimilarPeriodsWindow();
  RegisterTurboCyclesWindow();
  Save("Short");
  const std::string file = dir_.file("Work/Short.wpd");
  {
    TMultiFile container(file);
    // The sections are added by hand, with nothing in them but a heading, so the test does not
    // depend on windows that would have to be made first.
    for (const char* name : {"SIMILARITY_MODEL_0", "TURBO_CYCLES_1"}) {
      container.Names().push_back(name);
      container.Sections().push_back({"[OPTIONS]"});
    }
    ASSERT_TRUE(container.WriteSections(file));
  }
  Open(file);
  EXPECT_TRUE(LiveWindowsOf("TMM_Simalarity1").empty());
  const std::vector<QPointer<QWidget>> turbo = LiveWindowsOf("TTTPD_Turbo_Spectrum10");
  EXPECT_EQ(turbo.size(), 1u) << "the other kinds are made";
  for (const QPointer<QWidget>& w : turbo) delete w.data();
}

// Follows an opening whose worksheet takes its new bars from the clipboard, through the three
// dialogs that come one after another.
TEST_F(WorksheetTest, AClipboardSourceAddsThePastedBarsOnOpening) {
  LoadBars(60);
  Save("Pasted", [](TWTSK_Save& d) {
    d.CheckBox1->setChecked(true);
    d.FFr_DF1->ComboBox1->setCurrentIndex(kSourceClipboard);
  });
  TTime_Set& h = window_->BarTable().History();
  ASSERT_EQ(h.DataSource.Kind, kSourceClipboard);
  // Remembered now, because the opening moves LastBarTime forward.
  const double last = h.LastBarTime;
  // Eight days after the last bar, as the user pastes them.
  std::vector<std::string> pasted;
  for (int k = 1; k <= 8; ++k) {
    int year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    CenturiesToDate(last + k * DayInCenturies, year, month, day, hours, packed);
    char line[80];
    // Month, day and year, then open, high, low, close and volume. The eighth line has open 208,
    // high 218, low 198, close 213.25 and volume 5008.
    std::snprintf(line, sizeof line, "%02d/%02d/%04d,%d,%d,%d,%d.25,%d", month, day, year, 200 + k,
                  210 + k, 190 + k, 205 + k, 5000 + k);
    pasted.emplace_back(line);
  }
  Program().DownloadWithoutTZDialog = true;
  // The three answers are used in the order they are queued: the download window, the paste
  // window, the window that reads the pasted text.
  dialogs_.AnswerModal([this](QWidget& w) {
    auto& download = static_cast<TWWTSK_Dowload&>(w);
    download.SelectFile(dir_.file("Work/Pasted.wpd"));
    download.BitBtn1Click();
    return platform::mrOk;
  });
  QDate preset;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& clip = static_cast<TFF_Open7_Clip&>(w);
    // The date offered is read before anything is changed, to be checked once the opening is over.
    preset = clip.Yahoo_DateTimePicker1->date();
    std::string text;
    for (const std::string& line : pasted) text += line + "\n";
    clip.RichEdit1->setPlainText(platform::ToQt(text));
    return platform::mrOk;
  });
  dialogs_.AnswerModal([](QWidget& w) {
    // Shown on the pasted file; its dates read either way, so the user
    // chooses month first and loads.
    auto& open = static_cast<TFF_Open&>(w);
    open.FormActivate();
    EXPECT_EQ(open.SelectedFile(), "Clipboard.txt");
    open.ComboBox3->setCurrentIndex(0);
    open.ComboBox1->setCurrentIndex(5);
    open.BitBtn1->click();
    open.BitBtn2->click();
    // The bars were loaded by the two buttons above, so the cancel that closes the window does not
    // take them back.
    return platform::mrCancel;
  });
  Button("SpeedButton45")->click();
  test::FreeReleased();
  // Nothing left over means that all three dialogs did appear.
  EXPECT_EQ(dialogs_.Pending(), 0u);

  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  CenturiesToDate(last - 5 * DayInCenturies, year, month, day, hours, packed);
  // The paste window proposes a date five days before the last stored bar, so the pasted bars may
  // overlap the history.
  EXPECT_EQ(preset, QDate(year, month, day));
  const TTime_Set& back = window_->BarTable().History();
  // 60 stored bars and 8 pasted ones. Bar 61 is the first pasted line, with open 201, and bar 68
  // the last.
  ASSERT_EQ(back.BarCount(), 68);
  EXPECT_EQ(back.Bar(68)->Fields[kClose], 213.25);
  EXPECT_EQ(back.Bar(61)->Fields[kOpen], 201);
  EXPECT_NEAR(back.Bar(61)->Moment, last + DayInCenturies, 1e-9);
}

// The worksheet names a text file as its source, and opening it must add the bars that are newer
// than the stored ones.
TEST_F(WorksheetTest, AFileSourceAppendsItsNewerBarsOnOpening) {
  LoadBars(300);
  TTime_Set& h = window_->BarTable().History();
  // The source holds the stored bars and two newer ones whose closes jump.
  const std::string source = dir_.file("TIME_SET/source.txt");
  std::filesystem::create_directories(dir_.file("TIME_SET"));
  // Starting from an export of the stored history ensures that the source repeats all 300 bars,
  // which the opening must not add a second time.
  ASSERT_TRUE(h.WriteAsciiFile(source, 0, false, false));
  std::string bytes = test::ReadFileBytes(source);
  for (int k = 1; k <= 2; ++k) {
    int year = 0, month = 0, day = 0;
    double hours = 0, packed = 0;
    CenturiesToDate(h.LastBarTime + k * DayInCenturies, year, month, day, hours, packed);
    char line[80];
    // Low 4 and high 102 leave room for both closes, 101 and 5, so the bars stay consistent while
    // the close drops sharply.
    std::snprintf(line, sizeof line, "%02d/%02d/%04d,100,102,4,%d,7000\r\n", month, day, year,
                  k == 1 ? 101 : 5);
    bytes += line;
  }
  ASSERT_TRUE(test::WriteFileBytes(source, bytes));
  Save("Source", [source](TWTSK_Save& d) {
    d.CheckBox1->setChecked(true);
    d.FFr_DF1->ComboBox1->setCurrentIndex(kSourceFile);
    TDataFeed_Info_FromFile& file = d.FFr_DF1->Info.FromFile;
    file.FileName = source;
    file.DateLayout = 5;
    // The columns are taken in the order in which the export writes them.
    file.Columns = {1, 2, 3, 4, 5, 6, 7};
    file.ExcludeDoubles = true;
  });
  ASSERT_EQ(h.DataSource.Kind, kSourceFile);
  // The chart reaches a day past the last bar: the source's read takes the
  // first new bar, the main window's update after it the second.
  window_->BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime + 1.2 * DayInCenturies);

  Open(dir_.file("Work/Source.wpd"));
  // 300 and not 600 stored bars, and the two new ones: the repeated part was recognised.
  ASSERT_EQ(h.BarCount(), 302);
  EXPECT_EQ(h.Bar(301)->Fields[kClose], 101);
  EXPECT_EQ(h.Bar(302)->Fields[kClose], 5);
  ASSERT_FALSE(h.Warnings.empty());
  EXPECT_EQ(h.Warnings.front(), "The downloaded price history is possible corruped!");
}

// A save can serve waiting messages, and one of them may be another worksheet command. Such a
// command has to be turned away, or it would use the same scratch files in the middle of the
// first.
TEST_F(WorksheetTest, AWorksheetCommandDoesNotStartWhileAnotherRuns) {
  LoadBars(30);
  RegisterFake("TFakePhenomena", {{"PHENOMENA_", "Temp.$$$"}});
  Fake<TFakePhenomena>("phenomena");
  TWorksheetKind nested = *WorksheetKind("PHENOMENA_");
  const auto write = nested.Write;
  TForm1* main_window = window_.get();
  bool busy_seen = false;
  nested.Write = [&, write, main_window](QWidget& w, const std::vector<std::string>& files) {
    // Kept for after the save, where it also proves that this writer ran at all.
    busy_seen = WorksheetBusy();
    const std::size_t shown = dialogs_.Shown().size();
    // Both commands from the queue served meanwhile: refused, no dialog.
    OpenWorksheet(*main_window);
    SaveWorksheet(*main_window);
    // The same number of dialogs as before shows that neither command got as far as asking the
    // user.
    EXPECT_EQ(dialogs_.Shown().size(), shown);
    return write(w, files);
  };
  RegisterWorksheetKind(nested);
  Save("Busy");
  EXPECT_TRUE(busy_seen);
  // The mark must be taken off at the end, otherwise no worksheet command would start again.
  EXPECT_FALSE(WorksheetBusy());
  EXPECT_EQ(ModelNames(dir_.file("Work/Busy.wpd")), (std::vector<std::string>{"PHENOMENA_0"}));
}

// Every window registers its kind; the main window's commands open them.
void RegisterEveryWorksheetWindow() {
  RegisterRuroZuduvWindow();
  RegisterTurboCyclesWindow();
  RegisterSimilarPeriodsWindow();
  RegisterIntermarketWindow();
  RegisterTurboAstroWindow();
  RegisterPhenomenaWindow();
  RegisterPlLinesWindow();
  RegisterSimpleModelsWindow();
  RegisterNewerCompositeWindow();
  RegisterNeuralNetWindow();
  RegisterEventsModelEditor();
}

// What each kind's writer writes for its live windows (the main window's
// for the event model), file by file, into `folder`.
std::map<std::string, std::vector<std::string>> WrittenSettings(TForm1& main_window,
                                                                const std::string& folder) {
  std::filesystem::create_directories(folder);
  std::map<std::string, std::vector<std::string>> written;
  // Goes through the kinds as a save would, but calls the writers directly, so the files can be
  // compared without the container in between.
  for (const std::string& prefix : WorksheetSaveOrder()) {
    const TWorksheetKind* kind = WorksheetKind(prefix);
    if (kind == nullptr) continue;
    std::vector<QPointer<QWidget>> windows;
    // No class name means that the main window itself is written.
    if (kind->ClassName.empty())
      windows.emplace_back(&main_window);
    else
      windows = LiveWindowsOf(kind->ClassName.c_str());
    for (const QPointer<QWidget>& w : windows) {
      std::vector<std::string> files;
      for (const TWorksheetPart& part : kind->Parts) {
        files.push_back(folder + "/" + part.ScratchName);
        // A file left by an earlier window of the kind must not be read as this one's when a
        // writer skips a part.
        std::filesystem::remove(files.back());
      }
      // A window with nothing to write adds no entry, so a prefix missing from the map means that
      // none of the kind's windows wrote.
      if (!kind->Write(*w, files)) continue;
      // The files of several windows would follow one another in one list; the test below makes
      // one window of each kind, so the index is the part's number.
      for (const std::string& file : files) written[prefix].push_back(test::ReadFileBytes(file));
    }
  }
  return written;
}

// One window of every kind of the worksheet's table, and a strategy curve:
// all are written, and in a fresh main window each comes back writing the
// settings it wrote before.
TEST_F(WorksheetTest, EveryWindowKindComesBackWritingTheSameSettings) {
  LoadBars(400);
  FillLongitudes(window_->BarTable());
  window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(300)->Moment);
  RunOptions().CompositeModelVersion = 1;
  RegisterEveryWorksheetWindow();
  TForm1& w = *window_;
  w.Timer1Timer();
  // The main window's event model, computed with the editor open.
  TEventDef e;
  MakePositionEvent(0, 0, 0, 90, 30, 0, e);
  ASSERT_TRUE(w.ModelEvents.Add(e, false));
  w.findChild<QAction*>("ZARModelEditor1")->trigger();
  // Checked before the pointer is used to type the formula and compute the model.
  ASSERT_NE(WW_EdEv(), nullptr);
  WW_EdEv()->VEdit1->setPlainText("L1");
  WW_EdEv()->BitBtn4Click();
  w.BitBtn7->click();
  for (const char* item : {"Cycles1", "TurboCycles1", "Similarity1", "IntermarketAnalysis1",
                           "TurboAstro1", "Phenomena1", "PlanetaryLinesNew1", "MarketProfile1"}) {
    auto* action = w.findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }
  w.SpeedButton56->click();
  Button("SpeedButton18")->click();
  std::vector<RUR_S22_NewNew*> composites = OpenComposites();
  ASSERT_EQ(composites.size(), 1u);
  // Adds one term, since a composite window whose Box never opened writes nothing.
  composites[0]->SpeedButton4Click();
  w.NeuralNet1->trigger();
  std::vector<TWWPD_NN*> nets = OpenNets();
  ASSERT_EQ(nets.size(), 1u);
  ASSERT_TRUE(nets[0]->Frame->Model->AddOutput(test::PriceGoesUp()));
  nets[0]->Frame->Model->SetCriteria(test::SunCriteria());
  // An empty formula reads back as its default, "L1".
  nets[0]->Frame->Model->Criteria.FORMULA = "L1";
  ASSERT_TRUE(PutStrategyElement(
      17, std::make_unique<TCurveElement>(w.BarTable(), std::vector<float>(400, 2.5f), "c", 0)));

  const auto before = WrittenSettings(w, dir_.file("before"));
  for (const std::string& prefix : WorksheetSaveOrder()) {
    SCOPED_TRACE(prefix);
    // Every kind in the save order must have written something here. A kind added to that order
    // without a window in this test fails at this point.
    EXPECT_EQ(before.count(prefix), 1u);
  }
  Save("Every");
  const std::string file = dir_.file("Work/Every.wpd");
  const std::vector<std::string> names = ModelNames(file);
  for (const std::string& prefix : WorksheetSaveOrder()) {
    SCOPED_TRACE(prefix);
    // Looks for the prefix alone because the numbers depend on the windows before. One section for
    // each prefix also rules out a window written twice.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [&prefix](const std::string& n) { return n.starts_with(prefix); }),
              1);
  }
  EXPECT_EQ(std::count(names.begin(), names.end(), "PD_STRATEGY_17"), 1);

  // All windows are closed before the opening, so that the second set of files comes from restored
  // windows. The main window's own kind is left out, as it has no class to look up.
  for (const std::string& prefix : WorksheetSaveOrder())
    if (const TWorksheetKind* kind = WorksheetKind(prefix); kind && !kind->ClassName.empty())
      for (const QPointer<QWidget>& made : LiveWindowsOf(kind->ClassName.c_str()))
        delete made.data();
  // Windows that were merely released are deleted now, before their main window is replaced.
  test::FreeReleased();
  ClearStrategyElements();
  MakeMainWindow();
  RegisterEventsModelEditor();
  dialogs_.ClearShown();
  Open(file);
  // Every section was restored: the opening names none.
  EXPECT_TRUE(Messages().empty());
  // Written to another folder, and by the restored windows, so the two sets are independent of
  // each other.
  const auto after = WrittenSettings(*window_, dir_.file("after"));
  for (const auto& [prefix, files] : before) {
    SCOPED_TRACE(prefix);
    const auto back = after.find(prefix);
    // ASSERT and not EXPECT, because back is used in the lines that follow.
    ASSERT_NE(back, after.end());
    ASSERT_EQ(back->second.size(), files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
      SCOPED_TRACE(i);
      // A net read back trains one step before it shows: its weights move,
      // its layout stays.
      if (prefix == kNeuralNetPrefix1 && i == 2)
        EXPECT_EQ(back->second[i].size(), files[i].size());
      else
        EXPECT_EQ(back->second[i], files[i]);
    }
  }
  // The curve in slot 17 is back, and nothing else has been added.
  EXPECT_EQ(StrategyElementCount(), 1);
  for (const std::string& prefix : WorksheetSaveOrder())
    if (const TWorksheetKind* kind = WorksheetKind(prefix); kind && !kind->ClassName.empty())
      for (const QPointer<QWidget>& made : LiveWindowsOf(kind->ClassName.c_str()))
        delete made.data();
}

// A worksheet of a net, a Turbo Cycles, a phenomena and a market profile
// window whose net file decodes but holds no net: every window comes back,
// the net on a fresh net, and the end of the opening names the net's
// section alone. The same worksheet intact names nothing.
TEST_F(WorksheetTest, AWindowWithDamagedSettingsOpensAndItsSectionIsNamed) {
  LoadBars(400);
  FillLongitudes(window_->BarTable());
  window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(300)->Moment);
  RegisterNeuralNetWindow();
  RegisterTurboCyclesWindow();
  RegisterPhenomenaWindow();
  TForm1& w = *window_;
  w.Timer1Timer();
  for (const char* item : {"TurboCycles1", "Phenomena1", "MarketProfile1", "NeuralNet1"}) {
    auto* action = w.findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    action->trigger();
  }
  std::vector<TWWPD_NN*> nets = OpenNets();
  ASSERT_EQ(nets.size(), 1u);
  ASSERT_TRUE(nets[0]->Frame->Model->AddOutput(test::PriceGoesUp()));
  nets[0]->Frame->Model->SetCriteria(test::SunCriteria());
  Save("Damaged", [](TWTSK_Save& d) { d.CheckBox2->setChecked(false); });
  const std::string file = dir_.file("Work/Damaged.wpd");
  const char* const classes[] = {"TWWPD_NN", "TTTPD_Turbo_Spectrum10", "TMM_Phenomen1",
                                 "TMM_Profile"};
  // Used before the first opening and after each one, so that every round starts without windows
  // of these classes.
  const auto close_all = [&classes] {
    for (const char* class_name : classes)
      for (const QPointer<QWidget>& made : LiveWindowsOf(class_name)) delete made.data();
    test::FreeReleased();
  };
  close_all();

  std::string net_section;
  // The number in the name depends on the windows saved before the net, so the name is looked up
  // by its prefix.
  for (const std::string& name : ModelNames(file))
    if (name.starts_with(kNeuralNetPrefix3)) net_section = name;
  ASSERT_FALSE(net_section.empty());
  const std::string damaged = dir_.file("Work/Damaged2.wpd");
  {
    TMultiFile container(file);
    auto& names = container.Names();
    const auto at = std::find(names.begin(), names.end(), net_section) - names.begin();
    // Twenty valid hex digits: the section decodes to ten bytes without complaint, and the fault
    // shows only when the net is read from them.
    container.Sections()[static_cast<std::size_t>(at)] = {"00010203040506070809"};
    // Written to a second file, which leaves the intact worksheet for the other round.
    ASSERT_TRUE(container.WriteSections(damaged));
  }

  for (const bool garbled : {true, false}) {
    SCOPED_TRACE(garbled);
    MakeMainWindow();
    dialogs_.ClearShown();
    Open(garbled ? damaged : file);
    for (const char* class_name : classes)
      EXPECT_EQ(LiveWindowsOf(class_name).size(), 1u) << class_name;
    if (garbled)
      EXPECT_EQ(Messages(), (std::vector<std::string>{
                                kInvalidNetFileMessage,
                                "The worksheet was opened without these sections, which could "
                                "not be restored:\r\n" +
                                    net_section}));
    else
      EXPECT_TRUE(Messages().empty());
    close_all();
  }
}

}  // namespace
}  // namespace pendrel

#include "worksheet_test.moc"
