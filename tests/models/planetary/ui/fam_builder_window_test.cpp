// The FAM builder as its callers reach it (CriteriaSources().RunFamBuilder):
// grids filled by double clicks and typing, OK and Cancel, the refused
// steps, "Save as Events File", the profile file, the previews with a
// stand-in composite window and the spectrum picture.
#include "models/planetary/ui/fam_builder_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_cycles.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/hex_section.h"
#include "foundation/text/mail_text.h"
#include "foundation/text/short_string.h"
#include "foundation/ui/ask_yes.h"
#include "foundation/ui/mail_text_window.h"
#include "foundation/ui/num_input.h"
#include "models/planetary/fam_library.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/composite_preview.h"
#include "shell/criteria_sources.h"
#include "shell/lbc_profile.h"
#include "shell/run_options.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrNo;
using platform::mrOk;
using platform::mrYes;

// One day in Julian centuries of 36525 days, the unit of the bar moments here. A step of 1.0 / 24
// times this makes hourly bars.
constexpr double kDay = 1.0 / 36525;

// What the stand-in composite window was asked.
struct PreviewLog {
  // Calls in the order they came, as short texts, so that a test compares the whole sequence at
  // once and notices an extra call as well as a lacking one.
  std::vector<std::string> calls;
  TFindDynamic* table = nullptr;
  TPredictorProfile* profile = nullptr;
  // What ViewSummaryEnabled() answers. A test sets it before a click to steer what the builder
  // does with the summary.
  bool summary_enabled = true;
  bool summary = true;
  // Windows made minus windows destroyed. Resetting the log also sets this to 0, so reset it only
  // while no fake window lives, or the later destructor takes it to -1.
  int alive = 0;
};
// One log for the whole program, because the window is made inside the registered factory and the
// tests hold no pointer to it. It outlives a test, so SetUp must reset it.
PreviewLog& Log() {
  static PreviewLog log;
  return log;
}

class FakeComposite : public QWidget, public TWindowHandOverReceiver, public TCompositePreview {
 public:
  FakeComposite() { ++Log().alive; }
  ~FakeComposite() override { --Log().alive; }
  // Keeps only the pointers. CellClickShowsItsCycleAndDrivesTheComposite compares them with the
  // builder's own table and profile.
  void TakeHandOver(const TWindowHandOver& hand_over) override {
    Log().table = hand_over.Links.BarTable;
    Log().profile = hand_over.Links.Profile;
  }
  void StartPreview() override { Log().calls.push_back("start"); }
  // The tests see the row object first, the column object second and then the coordinate: 0 from
  // the Geo grid, 2 from Helio and -1 from Dynamic.
  void PreviewTerm(std::int32_t first, std::int32_t second, std::int32_t coordinate) override {
    Log().calls.push_back("term " + std::to_string(first) + " " + std::to_string(second) + " " +
                          std::to_string(coordinate));
  }
  bool ViewSummaryEnabled() const override { return Log().summary_enabled; }
  void SetViewSummary(bool checked) override {
    Log().summary = checked;
    Log().calls.push_back(checked ? "summary on" : "summary off");
  }
  void DrawPreview(platform::TCanvas& canvas, const TRect& rect) override {
    canvas.brush.color = platform::clBlue;
    canvas.FillRect(rect.Left, rect.Top, rect.Right, rect.Bottom);
  }
};

// Each test runs the real builder window on a small price history. Run() queues a function that
// works the window, then opens the builder through CriteriaSources(), and the test judges the
// list, the files, the dialogs shown and the composite's log afterwards.
class FamBuilderTest : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    Log() = PreviewLog{};
    // The run options are program-wide and some tests here choose version 1, so every test starts
    // from version 0.
    RunOptions().FamModelVersion = 0;
    // The fake must be registered before the builder opens, since the window is looked up by its
    // class name.
    RegisterWindowClass(kCompositePreviewClass, [](QWidget*) { return new FakeComposite; });
    RegisterFamBuilder();
    Load(300, 1);
  }

  // `bars` bars `step` days apart, on a table of one slot a bar (at most
  // 400 slots), its bar data filled, the LBC on the last bar.
  void Load(int bars, double step) {
    // Tests call Load() again to change the history, so the old bars go first. The table and the
    // profile stay the same objects, and pointers to them stay valid.
    TTime_Set& history = table_.History();
    history.ClearBars();
    // The bar step decides whether the history counts as intraday: the phase group is hidden at 1
    // day and shown at 1.0 / 24.
    history.TimeTick = step * kDay;
    for (int i = 0; i < bars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = 1 + i * step * kDay;
      // All four price fields get the same value, a sine between 95 and 105 that repeats every 30
      // bars, which gives the spectrum a clear cycle to find.
      for (int f = 0; f < 4; ++f)
        bar->Fields[static_cast<std::size_t>(f)] =
            100 + 5 * std::sin(2 * std::numbers::pi * i / 30);
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.ComputeTimeRange();
    // The range ends on the last bar, not one step after it: 300 daily bars span 299 days, so 300
    // slots fall exactly on the bars. With 2001 bars the 400 slots are wider than a bar.
    const double last = 1 + (bars - 1) * step * kDay;
    table_.SetTimeRange(1, last);
    ASSERT_EQ(table_.Reallocate(std::min(bars, 400)), TReallocation::Done);
    table_.SetActiveObjects(false, false);
    table_.BarsFilled = true;
    profile_.SetLbcPercent(100);
  }

  // The builder's modal run: `drive` works the window and returns how it
  // ends (OK, Cancel or nothing, the window then left as it stands).
  bool Run(std::function<int(TWWEv_FAM&)> drive, int& add_to_list,
           std::vector<std::string>* lines = nullptr) {
    // The function is queued before the builder is started, because the call that opens a modal
    // window returns only after the window has closed. The cast is unchecked, so the builder must
    // be the next modal window to open.
    dialogs_.AnswerModal([drive](QWidget& w) {
      auto& window = static_cast<TWWEv_FAM&>(w);
      // Does the timer's work at once instead of waiting for it to fire. Tests that change the
      // window's state and need the buttons brought up to date call it again.
      window.Timer1Timer();
      const int end = drive(window);
      if (end == mrOk) window.BitBtn1->click();
      if (end == mrCancel) window.BitBtn2->click();
      // Returns the window's own result and not `end`: where the builder refuses OK, the result is
      // not mrOk and the run does not pass as accepted.
      return window.property("modalResult").toInt();
    });
    return CriteriaSources().RunFamBuilder(&table_, &profile_, list_, add_to_list, lines);
  }
  bool Run(std::function<int(TWWEv_FAM&)> drive) {
    // With -1 the builder hides CheckBox1 and the value stays -1. With 0 the box shows, and a
    // checked box turns the value into 1 on OK.
    int add_to_list = -1;
    return Run(std::move(drive), add_to_list);
  }

  // The cell of the pair (column object, row object) of a grid.
  static QTableWidgetItem* Cell(TWWEv_FAM& w, int grid, int column_object, int row_object) {
    // Row 0 and column 0 hold the headers, hence the + 1 on both indexes. In the Geo grid, column
    // object 0 and row object 1 give the item at row 2, column 1.
    const TFamGrid& list = w.Lists[static_cast<std::size_t>(grid)];
    return w.Grids[static_cast<std::size_t>(grid)]->item(list.IndexOf(row_object) + 1,
                                                         list.IndexOf(column_object) + 1);
  }
  // Takes grid positions with the headers counted, unlike Cell() and DoubleClick(), which take
  // objects. Position (2, 1) of the Geo grid is the Moon's column and the Sun's row.
  static void Click(TWWEv_FAM& w, int grid, int column, int row) {
    QTableWidget* g = w.Grids[static_cast<std::size_t>(grid)];
    // Emitting the signal does not move the current cell as a mouse click would, so it is set
    // first for code that reads it.
    g->setCurrentCell(row, column);
    emit g->cellClicked(row, column);
  }
  static void DoubleClick(TWWEv_FAM& w, int grid, int column_object, int row_object) {
    const TFamGrid& list = w.Lists[static_cast<std::size_t>(grid)];
    QTableWidget* g = w.Grids[static_cast<std::size_t>(grid)];
    const int r = list.IndexOf(row_object) + 1, c = list.IndexOf(column_object) + 1;
    g->setCurrentCell(r, c);
    emit g->cellDoubleClicked(r, c);
  }

  std::string Profile() const { return ProgramFilePath("") + "FAM_Profile.ini"; }

  platform::TestDialogs dialogs_;
  // Must stay declared before profile_, which is constructed from it: members are built in the
  // order of their declaration and destroyed in reverse.
  TFindDynamic table_;
  TPredictorProfile profile_{table_};
  TEvList list_;
};

TEST_F(FamBuilderTest, OkBuildsTheDoubleClickedCyclesWithTheirLines) {
  // The entry shows that OK replaces the caller's lines: it is gone afterwards, while Cancel
  // leaves it in place.
  std::vector<std::string> lines{"before"};
  int add_to_list = 0;
  ASSERT_TRUE(Run(
      [](TWWEv_FAM& w) {
        EXPECT_EQ(w.windowTitle(), "Astronomical Cycles (Floating Angle Model - FAM)");
        EXPECT_FALSE(w.CheckBox1->isHidden());
        // A double click fills an empty cell with "Double click orb" and
        // empties a filled one; typing edits a cell.
        w.NumInp1->SetValue(45);
        DoubleClick(w, kFamGeo, 0, 1);
        EXPECT_EQ(platform::FromQt(Cell(w, kFamGeo, 0, 1)->text()),
                  platform::FromQt(w.NumInp1->text()));
        DoubleClick(w, kFamHelio, 3, 4);
        // The second double click empties the cell again, so the Helio pair adds no line and no
        // events below.
        DoubleClick(w, kFamHelio, 3, 4);
        EXPECT_TRUE(Cell(w, kFamHelio, 3, 4)->text().isEmpty());
        // A decimal comma is accepted, and the line later carries the text as typed, "7,5". The
        // cell with "abc" is no number and gives no line.
        Cell(w, kFamGeo, 0, 1)->setText("7,5");
        Cell(w, kFamGeo, 2, 2)->setText("abc");
        // Headers are not cells.
        w.Grids[kFamGeo]->setCurrentCell(0, 1);
        emit w.Grids[kFamGeo]->cellDoubleClicked(0, 1);
        EXPECT_FALSE(w.Grids[kFamGeo]->item(0, 1)->text().isEmpty());
        w.CheckBox1->setChecked(true);
        return mrOk;
      },
      add_to_list, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"FAM:SUN,MOON,GEO,7,5"}));
  // A Geo cycle gives one event per step round the circle: 360 / 7.5 = 48.
  EXPECT_EQ(list_.Count(), 48);
  EXPECT_EQ(add_to_list, 1);
}

TEST_F(FamBuilderTest, CancelLeavesTheListUnlessSavedAsEventsFile) {
  list_.Add(TEventDef{}, "kept", 1, kMissing, kMissing, 2.2);
  int add_to_list = -1;
  std::vector<std::string> lines{"before"};
  EXPECT_FALSE(Run(
      [](TWWEv_FAM& w) {
        EXPECT_TRUE(w.CheckBox1->isHidden());
        Cell(w, kFamGeo, 0, 1)->setText("10");
        return mrCancel;
      },
      add_to_list, &lines));
  EXPECT_EQ(add_to_list, -1);
  EXPECT_EQ(list_.Count(), 1);
  // Cancel leaves all three of the caller's values alone: the flag, the list and the lines.
  EXPECT_EQ(lines, (std::vector<std::string>{"before"}));

  // "Save as Events File" builds first: a Dynamic term protects the list,
  // whose file is then offered and written only in the protected form.
  const std::string chosen = ProgramFilePath("Lib") + "cycles.hyp";
  // The run still ends with Cancel and returns false, but the save button has by then built into
  // the caller's list, so the list differs from the first half of the test.
  EXPECT_FALSE(Run([&](TWWEv_FAM& w) {
    // The last run's grids came back from the profile.
    EXPECT_EQ(w.GridText(), "0;0;1;10@");
    w.BitBtn8->click();
    Cell(w, kFamDynamic, 2, 4)->setText("30");
    // The file name is queued before the click, because the save dialog opens and closes inside
    // it.
    dialogs_.AnswerText(chosen);
    w.SpeedButton1->click();
    return mrCancel;
  }));
  EXPECT_EQ(list_.Count(), 8);
  EXPECT_TRUE(list_.ProtectedModel);
  bool offered = false;
  for (const auto& shown : dialogs_.Shown())
    if (shown.kind == platform::DialogKind::SaveFile) {
      offered = true;
      EXPECT_EQ(shown.text, "Events File (*.hpp)");
    }
  EXPECT_TRUE(offered);
  EXPECT_FALSE(std::filesystem::exists(chosen));
  // The chosen name ended in .hyp. For a protected list the ending is replaced, so only the .hpp
  // file may exist.
  const std::string written = ProgramFilePath("Lib") + "cycles.hpp";
  ASSERT_TRUE(std::filesystem::exists(written));
  TEvList read;
  read.LoadFromFile(written, "", 0);
  EXPECT_EQ(read.Count(), 8);
  EXPECT_TRUE(read.ProtectedModel);
}

TEST_F(FamBuilderTest, PlainListSavedAsHyp) {
  EXPECT_FALSE(Run([&](TWWEv_FAM& w) {
    Cell(w, kFamGeo, 0, 1)->setText("90");
    // The foreign ending .txt is replaced too: an unprotected list is written as .hyp.
    dialogs_.AnswerText(ProgramFilePath("Lib") + "plain.txt");
    w.SpeedButton1->click();
    return mrCancel;
  }));
  EXPECT_EQ(dialogs_.Shown().back().text, "Events File (*.hyp)");
  const std::string written = ProgramFilePath("Lib") + "plain.hyp";
  TEvList read;
  read.LoadFromFile(written, "", 0);
  // A step of 90 gives 360 / 90 = 4 events.
  EXPECT_EQ(read.Count(), 4);
  EXPECT_FALSE(read.ProtectedModel);

  // A read-only events file is refused and kept.
  std::string before;
  platform::ReadFileBytes(written, before);
  std::filesystem::permissions(written, std::filesystem::perms::owner_read);
  dialogs_.ClearShown();
  EXPECT_FALSE(Run([&](TWWEv_FAM& w) {
    // A different step would make a different file, so equal bytes afterwards show that nothing
    // was written.
    Cell(w, kFamGeo, 0, 1)->setText("45");
    dialogs_.AnswerText(written);
    w.SpeedButton1->click();
    return mrCancel;
  }));
  std::string after;
  platform::ReadFileBytes(written, after);
  EXPECT_EQ(after, before);
  bool told = false;
  for (const auto& shown : dialogs_.Shown())
    told = told || shown.text.find("read only") != std::string::npos;
  EXPECT_TRUE(told);
}

TEST_F(FamBuilderTest, StepsOfZeroAreRefusedAndTheWindowStays) {
  list_.Add(TEventDef{}, "kept", 1, kMissing, kMissing, 2.2);
  // Version 1 passes over the zero in the Geo grid, so both messages below name only the Dynamic
  // pair.
  RunOptions().FamModelVersion = 1;
  ASSERT_TRUE(Run([this](TWWEv_FAM& w) {
    // The second version does not read the Geo number.
    Cell(w, kFamGeo, 0, 1)->setText("0");
    Cell(w, kFamDynamic, 2, 4)->setText("0");
    // Each refusal opens a message box inside the click, so its answer is queued first. OK and the
    // save button both make this check, which gives the two messages counted below.
    dialogs_.Answer(mrOk);
    w.BitBtn1->click();
    EXPECT_NE(w.property("modalResult").toInt(), mrOk);
    dialogs_.Answer(mrOk);
    w.SpeedButton1->click();
    // The steps are checked before the list is touched: the kept item is still there after both
    // refusals.
    EXPECT_EQ(list_.Count(), 1);
    Cell(w, kFamDynamic, 2, 4)->setText("90");
    return mrOk;
  }));
  int messages = 0;
  for (const auto& shown : dialogs_.Shown())
    if (shown.kind == platform::DialogKind::Message) {
      ++messages;
      EXPECT_NE(shown.text.find("\"Dynamic Terms\", MERCURY - MARS"), std::string::npos);
    }
  EXPECT_EQ(messages, 2);
  EXPECT_GT(list_.Count(), 1);
  EXPECT_EQ(list_.ItemList().front().event.T, 41);
}

TEST_F(FamBuilderTest, ProfileKeepsGridsAndControls) {
  EXPECT_FALSE(Run([](TWWEv_FAM& w) {
    // A missing profile leaves empty grids and the design defaults.
    EXPECT_TRUE(w.GridText().empty());
    EXPECT_EQ(w.SpinEdit1->value(), 12);
    EXPECT_EQ(w.SpinEdit2->value(), 5);
    EXPECT_EQ(w.NumInp1->Value(), 10);
    Cell(w, kFamGeo, 0, 1)->setText("10");
    Cell(w, kFamDynamic, 2, 4)->setText("30");
    w.SpinEdit1->setValue(7);
    w.NumInp1->SetValue(22.5);
    return mrCancel;
  }));
  TSpecIniFile ini(Profile());
  // Each filled cell is written as grid; column object; row object; text, closed by @. Geo is grid
  // 0 and Dynamic grid 3, so 30 at Mercury and Mars becomes "3;2;4;30@". Cancel writes the profile
  // as well.
  EXPECT_EQ(ini.ReadString("OPTIONS", "INI_STR", ""), "0;0;1;10@3;2;4;30@");
  EXPECT_EQ(ini.ReadString("WIN_CONTROLS", "SpinEdit1", ""), "7");

  EXPECT_FALSE(Run([](TWWEv_FAM& w) {
    EXPECT_EQ(w.GridText(), "0;0;1;10@3;2;4;30@");
    EXPECT_EQ(w.SpinEdit1->value(), 7);
    EXPECT_EQ(w.NumInp1->Value(), 22.5);
    return mrCancel;
  }));

  // A read-only profile is refused with a message and stays as it was.
  const std::string before = [&] {
    std::string bytes;
    platform::ReadFileBytes(Profile(), bytes);
    return bytes;
  }();
  std::filesystem::permissions(
      Profile(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
  // Forgets the dialogs of the earlier runs, so that the last one shown belongs to the refused
  // write.
  dialogs_.ClearShown();
  EXPECT_FALSE(Run([](TWWEv_FAM& w) {
    // Changes the grids, so that a profile written in spite of the read-only file would have other
    // bytes.
    w.Grids[kFamGeo]->item(1, 1)->setText("5");
    return mrCancel;
  }));
  std::string after;
  platform::ReadFileBytes(Profile(), after);
  EXPECT_EQ(after, before);
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_NE(dialogs_.Shown().back().text.find("read only"), std::string::npos);
}

TEST_F(FamBuilderTest, InMundoOnlyForIntradayHistories) {
  {
    // The inner block ends the settings object before the builder opens the same file.
    TSpecIniFile ini(Profile());
    ini.WriteString("OPTIONS", "INI_STR", "2;1;2;180@0;0;1;180@");
  }
  std::vector<std::string> lines;
  int add_to_list = -1;
  ASSERT_TRUE(Run(
      [](TWWEv_FAM& w) {
        EXPECT_TRUE(w.GroupBoxPhase->isHidden());
        // The entries come back ordered by grid, although the file holds grid 2 first. The hidden
        // grid keeps its entry and only gives no line on a daily history.
        EXPECT_EQ(w.GridText(), "0;0;1;180@2;1;2;180@");
        return mrOk;
      },
      add_to_list, &lines));
  EXPECT_EQ(lines, (std::vector<std::string>{"FAM:SUN,MOON,GEO,180"}));

  // The same profile on hourly bars: the phase entry survived the daily run's OK and now gives its
  // line without being typed again.
  Load(300, 1.0 / 24);
  ASSERT_TRUE(Run(
      [](TWWEv_FAM& w) {
        EXPECT_FALSE(w.GroupBoxPhase->isHidden());
        EXPECT_EQ(w.Grids[kFamInMundo]->rowCount(), kInMundoGridSize);
        return mrOk;
      },
      add_to_list, &lines));
  EXPECT_EQ(lines,
            (std::vector<std::string>{"FAM:SUN,MOON,GEO,180", "FAM:MOON,MERCURY,PHASE,180"}));
}

TEST_F(FamBuilderTest, VersionsShowTheirControls) {
  for (const int version : {0, 1}) {
    SCOPED_TRACE(version);
    RunOptions().FamModelVersion = version;
    EXPECT_FALSE(Run([version](TWWEv_FAM& w) {
      EXPECT_EQ(w.GroupBox6->isHidden(), version == 0);
      EXPECT_EQ(w.NumInp1->isHidden(), version == 1);
      EXPECT_EQ(w.Label1->isHidden(), version == 1);
      // Version 1 only bars typing into the cells. Text set from code still arrives, which
      // StepsOfZeroAreRefusedAndTheWindowStays uses.
      EXPECT_EQ(w.Grids[kFamGeo]->editTriggers() == QAbstractItemView::NoEditTriggers,
                version == 1);
      // The library and the e-mail exchange serve both versions.
      EXPECT_TRUE(w.SpeedButton2->isEnabled());
      EXPECT_TRUE(w.BitBtnSed->isEnabled());
      EXPECT_TRUE(w.BitBtnFromEMail->isEnabled());
      EXPECT_TRUE(w.BitBtn1->isEnabled());
      return mrCancel;
    }));
  }
}

TEST_F(FamBuilderTest, CellClickShowsItsCycleAndDrivesTheComposite) {
  EXPECT_FALSE(Run([](TWWEv_FAM& w) {
    EXPECT_EQ(Log().table, w.Dynamic);
    EXPECT_EQ(Log().profile, w.Profile);
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"start"}));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet2);
    EXPECT_TRUE(w.CheckBox2->isEnabled());
    Log().calls.clear();

    // Column Moon, row Sun: the Sun against the Moon, one synodic month.
    Click(w, kFamGeo, 2, 1);
    EXPECT_DOUBLE_EQ(w.ChosenPeriod, PairCyclePeriod(0, 1, 0));
    const std::string caption = platform::FromQt(w.Panel2->text());
    EXPECT_NE(caption.find(" - "), std::string::npos);
    EXPECT_NE(caption.find("Geo cycle (Period="), std::string::npos) << caption;
    // With the summary available the click turns it off. The next block makes it unavailable, and
    // each click then turns it on.
    EXPECT_EQ(Log().calls, (std::vector<std::string>{"term 0 1 0", "summary off"}));

    // Helio picks its coordinate; the Dynamic grid keeps the composite's.
    Log().summary_enabled = false;
    Log().calls.clear();
    Click(w, kFamHelio, 1, 1);
    Click(w, kFamDynamic, 3, 2);
    EXPECT_EQ(Log().calls,
              (std::vector<std::string>{"term 0 0 2", "summary on", "term 1 2 -1", "summary on"}));
    // The Dynamic grid sends -1 as its coordinate, but its period is worked out with coordinate 0,
    // as for a Geo cell.
    EXPECT_DOUBLE_EQ(w.ChosenPeriod, PairCyclePeriod(1, 2, 0));

    // A header clears the choice; without "Use Composite" nothing is sent.
    Click(w, kFamGeo, 0, 3);
    EXPECT_TRUE(IsMissing(w.ChosenPeriod));
    EXPECT_TRUE(w.Panel2->text().isEmpty());
    // click() toggles the box and runs its handlers like a user. Its tab disappears and the page
    // control falls back to the other sheet.
    w.CheckBox2->click();
    EXPECT_FALSE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabSheet2)));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
    Log().calls.clear();
    Click(w, kFamGeo, 2, 1);
    EXPECT_TRUE(Log().calls.empty());
    w.CheckBox2->click();
    EXPECT_TRUE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabSheet2)));
    return mrCancel;
  }));
  // Closing frees the composite window.
  EXPECT_EQ(Log().alive, 0);
}

TEST_F(FamBuilderTest, LongHistoriesLimitThePreviews) {
  struct Case {
    const char* name;
    int bars;
    bool pages;
    bool composite_tab;
  };
  // The cases sit on both sides of the 2,000 bar limit, where the composite's tab goes, and at
  // 50,000 bars, where the whole page control and the spectrum go.
  const Case cases[] = {
      {"up to 2,000 bars", 2000, true, true},
      {"above 2,000 bars", 2001, true, false},
      {"50,000 bars", 50000, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Load(c.bars, 1.0 / 24);
    // SetUp cleared the log once only. Without this the calls of an earlier case would answer for
    // a later one. The previous window is already gone, so the count of living windows starts
    // right.
    Log() = PreviewLog{};
    EXPECT_FALSE(Run([&c](TWWEv_FAM& w) {
      EXPECT_EQ(w.PageControl1->isHidden(), !c.pages);
      EXPECT_EQ(w.CheckBox2->isChecked(), c.composite_tab);
      EXPECT_EQ(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabSheet2)),
                c.composite_tab);
      EXPECT_EQ(w.Spectrum.Count(), c.pages ? kSpectrumPeriods : 0);
      return mrCancel;
    }));
    // At 2001 bars the composite is still started although its tab is hidden. Only the largest
    // history sends it nothing.
    EXPECT_EQ(!Log().calls.empty(), c.pages);
  }
}

TEST_F(FamBuilderTest, WithoutBarDataNoComposite) {
  table_.BarsFilled = false;
  EXPECT_FALSE(Run([](TWWEv_FAM& w) {
    EXPECT_FALSE(w.CheckBox2->isEnabled());
    EXPECT_FALSE(w.PageControl1->isTabVisible(w.PageControl1->indexOf(w.TabSheet2)));
    EXPECT_EQ(w.PageControl1->currentWidget(), w.TabSheet1);
    // The spectrum needs only the bars.
    EXPECT_EQ(w.Spectrum.Count(), kSpectrumPeriods);
    // With no composite in use a cell click must not reach it, which the empty log after the run
    // confirms.
    Click(w, kFamGeo, 2, 1);
    return mrCancel;
  }));
  EXPECT_TRUE(Log().calls.empty());
}

TEST_F(FamBuilderTest, SpectrumPictureMarksTheChosenPeriod) {
  EXPECT_FALSE(Run([](TWWEv_FAM& w) -> int {
    EXPECT_EQ(w.Spectrum.Count(), kSpectrumPeriods);
    const TRect box{0, 0, 400, 200};
    const auto paint = [&] {
      QImage image(box.Right, box.Bottom, QImage::Format_RGB32);
      // Black is neither the ground nor a colour looked for below, so a white corner pixel proves
      // that the picture paints its own ground.
      image.fill(Qt::black);
      platform::TCanvas canvas(&image);
      w.PaintBox1Paint(canvas, box);
      return image;
    };
    // Counts the rows of one pixel column that have exactly the marker's colour.
    const auto teal_rows = [](const QImage& image, int x) {
      int rows = 0;
      for (int y = 0; y < image.height(); ++y)
        rows += image.pixelColor(x, y) == QColor(0, 128, 128);
      return rows;
    };
    Click(w, kFamGeo, 2, 1);
    const QImage marked = paint();
    const TRect ruler{4, 122, 400, 200};  // columns 1..100 of 100
    // The chosen period is in centuries, and 36525 turns it into days: about 29.5 for Sun and
    // Moon. The marker is then looked for in the column where the picture's own scale puts that
    // period.
    const int x = PeriodToX(ruler.Left, ruler.Right, w.ChosenPeriod * 36525, w.Range);
    // The ruler is 200 - 122 = 78 rows high, so more than 50 teal rows mean a line down the ruler
    // and not a stray pixel.
    EXPECT_GT(teal_rows(marked, x), 50);
    // Red curve above, the white ground where nothing is drawn.
    EXPECT_EQ(marked.pixelColor(0, 0), QColor(Qt::white));
    bool red = false;
    for (int y = 0; y < 122 && !red; ++y)
      for (int i = 4; i < 400 && !red; ++i) red = marked.pixelColor(i, y) == QColor(255, 0, 0);
    EXPECT_TRUE(red);
    Click(w, kFamGeo, 0, 1);
    // The same column without a choice: no teal is left, so the line came from the chosen period
    // and not from the ruler.
    EXPECT_EQ(teal_rows(paint(), x), 0);
    return mrCancel;
  }));
}

// ---- The cycle library and the e-mail exchange.

TEST_F(FamBuilderTest, LibraryAddsOpensDeletesAndAsksToSave) {
  // The library is written before the first run, so its folder has to be made here.
  std::filesystem::create_directories(ProgramFilePath("Lib"));
  const std::string library = ProgramFilePath("Lib") + "PD.fam_library";
  // The second entry has no separator. It must load without being dropped and appear as a
  // description with an empty cycles column.
  ASSERT_TRUE(WriteFamLibrary(library, {FamLibraryLine("Old", "1;2;4;5@"), "no separator"}));
  EXPECT_FALSE(Run([&](TWWEv_FAM& w) {
    // The default library is loaded with the window.
    EXPECT_EQ(w.LibraryFile, library);
    EXPECT_FALSE(w.LibraryChanged);
    // One header row and two entries: grid row n shows Library[n - 1].
    EXPECT_EQ(w.StringGrid1->rowCount(), 3);
    EXPECT_EQ(platform::FromQt(w.StringGrid1->item(0, 0)->text()), "Model for");
    EXPECT_EQ(platform::FromQt(w.StringGrid1->item(2, 0)->text()), "no separator");
    EXPECT_TRUE(w.StringGrid1->item(2, 1)->text().isEmpty());
    EXPECT_TRUE(w.SpeedButton2->isEnabled());
    w.SpeedButton2->click();
    EXPECT_FALSE(w.GroupBox5->isHidden());
    w.Timer1Timer();
    EXPECT_FALSE(w.BitBtn1->isEnabled()) << "OK waits while the library covers the grids";

    // "Add Model": the grids' text under the typed description.
    Cell(w, kFamGeo, 0, 1)->setText("10");
    dialogs_.AnswerText("Moon cycles");
    w.BitBtn12->click();
    EXPECT_EQ(w.Library.size(), 3u);
    // The character \x01 parts the description from the grids' text. The literal is split there
    // because a hex escape takes in every hex digit that follows, and the next character is a 0.
    EXPECT_EQ(w.Library[2], std::string("Moon cycles\x01") + "0;0;1;10@");
    EXPECT_TRUE(w.LibraryChanged);
    const std::string sun_moon =
        TrimRightShort(ObjectNames()[0]) + "-" + TrimRightShort(ObjectNames()[1]);
    EXPECT_EQ(platform::FromQt(w.StringGrid1->item(3, 1)->text()), sun_moon + " Geo;  ");
    dialogs_.AnswerText("");
    w.BitBtn12->click();
    EXPECT_EQ(w.Library.size(), 3u) << "an empty description adds nothing";

    // A click shows the periods; "from Linbrary" puts the cycles back.
    w.StringGrid1->setCurrentCell(1, 0);
    emit w.StringGrid1->cellClicked(1, 0);
    EXPECT_NE(platform::FromQt(w.Memo1->toPlainText()).find(" Helio  "), std::string::npos);
    w.BitBtn11->click();
    // The library entry replaces the grids: the Geo cycle typed before is gone and not merged.
    EXPECT_EQ(w.GridText(), "1;2;4;5@");
    EXPECT_TRUE(w.GroupBox5->isHidden());
    EXPECT_FALSE(w.SpeedButton2->isChecked());

    // "Delete from Library" only after the typed YES.
    w.StringGrid1->setCurrentCell(2, 0);
    // Cancelling the question must leave the library at three entries.
    dialogs_.Answer(mrCancel);
    w.BitBtn14->click();
    EXPECT_EQ(w.Library.size(), 3u);
    dialogs_.AnswerModal([](QWidget& ask) {
      auto& yes = dynamic_cast<TWWAsk_Yes&>(ask);
      yes.MaskEdit1->setText("YES");
      yes.BitBtn1->click();
      return yes.property("modalResult").toInt();
    });
    w.BitBtn14->click();
    EXPECT_EQ(w.Library.size(), 2u);
    // Row 2 was Library[1], the entry without separator. The later entry moves down into its
    // place.
    EXPECT_EQ(FamLibraryDescription(w.Library[1]), "Moon cycles");
    // Closing asks to save the changed library; Yes writes it.
    dialogs_.ClearShown();
    // Queued for the question that comes after this function returns, when Run() clicks Cancel and
    // the window closes.
    dialogs_.Answer(mrYes);
    return mrCancel;
  }));
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(dialogs_.Shown().front().text,
            "The Library " + library + " has been changed! Would you like to save it?");
  std::vector<std::string> saved;
  ASSERT_TRUE(ReadFamLibrary(library, saved));
  EXPECT_EQ(saved, (std::vector<std::string>{FamLibraryLine("Old", "1;2;4;5@"),
                                             FamLibraryLine("Moon cycles", "0;0;1;10@")}));

  // "Save" clears the changed flag, so closing asks nothing; a read-only
  // library is refused with a message and kept.
  EXPECT_FALSE(Run([&](TWWEv_FAM& w) {
    dialogs_.AnswerText("Third");
    w.BitBtn12->click();
    w.BitBtn10->click();
    EXPECT_FALSE(w.LibraryChanged);
    // Removes only the owner's write permission. It is given back below, before the default
    // library is written to the same file.
    std::filesystem::permissions(library, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    dialogs_.AnswerText("Fourth");
    w.BitBtn12->click();
    dialogs_.ClearShown();
    w.BitBtn10->click();
    // A failed save must keep the flag, or closing would drop the added model without asking.
    EXPECT_TRUE(w.LibraryChanged);
    EXPECT_FALSE(dialogs_.Shown().empty());
    EXPECT_NE(dialogs_.Shown().back().text.find("cannot be written"), std::string::npos);
    std::filesystem::permissions(library, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    // 'Use this Library "As Default"' writes it as the default library.
    w.BitBtn15->click();
    EXPECT_EQ(w.LibraryFile, library);
    EXPECT_FALSE(w.LibraryChanged);
    // "New" asks about the changed one first (No), then starts empty.
    dialogs_.AnswerText("Fifth");
    w.BitBtn12->click();
    // Two answers in the order the dialogs come: No to saving the changed library, then the name
    // of the new one. The name has no ending, and .fam_library is added.
    dialogs_.Answer(mrNo);
    dialogs_.AnswerText(ProgramFilePath("Lib") + "other");
    w.BitBtn13->click();
    EXPECT_EQ(w.LibraryFile, ProgramFilePath("Lib") + "other.fam_library");
    EXPECT_TRUE(w.Library.empty());
    EXPECT_TRUE(w.StringGrid1->isHidden());
    dialogs_.ClearShown();
    return mrCancel;
  }));
  EXPECT_TRUE(dialogs_.Shown().empty()) << "nothing changed since New";
  ASSERT_TRUE(ReadFamLibrary(library, saved));
  // Old, Moon cycles, Third and Fourth. Fourth was saved by the default button after the refused
  // write, and Fifth was given up with the No.
  EXPECT_EQ(saved.size(), 4u);

  // "Open " reads another library; its grid shows at once.
  ASSERT_TRUE(WriteFamLibrary(ProgramFilePath("Lib") + "more.fam_library",
                              {FamLibraryLine("More", "2;0;1;3@")}));
  EXPECT_FALSE(Run([&](TWWEv_FAM& w) {
    dialogs_.AnswerText(ProgramFilePath("Lib") + "more.fam_library");
    w.BitBtn9->click();
    EXPECT_EQ(w.LibraryFile, ProgramFilePath("Lib") + "more.fam_library");
    EXPECT_EQ(w.Library.size(), 1u);
    EXPECT_FALSE(w.StringGrid1->isHidden());
    EXPECT_NE(platform::FromQt(w.StringGrid1->item(1, 1)->text()).find(" Phase"),
              std::string::npos);
    return mrCancel;
  }));
}

TEST_F(FamBuilderTest, MailSendsTheGridsAndAPastedMailReadsBack) {
  std::vector<std::string> opened;
  bool open_ok = true;
  // Catches the launch, so no mail program starts, and lets the test choose success or failure.
  // The hook refers to local variables and must be removed before they go out of scope.
  platform::SetLaunchHookForTests(
      [&](const std::string& document, const std::vector<std::string>&) {
        opened.push_back(document);
        return open_ok;
      });
  std::string address;
  EXPECT_FALSE(Run([&](TWWEv_FAM& w) {
    Cell(w, kFamGeo, 0, 1)->setText("10");
    Cell(w, kFamHelio, 3, 4)->setText("7,5");
    w.BitBtnSed->click();
    EXPECT_EQ(w.MailAddress(), opened.at(0));
    // From here on the launch reports failure, and the builder must answer with an error message.
    open_ok = false;
    dialogs_.ClearShown();
    w.BitBtnSed->click();
    EXPECT_EQ(dialogs_.Shown().at(0).text, "Error!");

    // The block pasted with other lines around it reads back.
    const std::string text = w.GridText();
    std::vector<std::string> block;
    WriteHexSection(text, block, "PD_FAM_FORM");
    QString mail = "Hello,\nhere are my cycles\n";
    for (const std::string& line : MailBodyLines(block)) mail += platform::ToQt(line) + "\n";
    mail += "Regards\n";
    // Empties the grids, so that the equal text afterwards can only have come from the pasted
    // mail.
    w.BitBtn8->click();
    dialogs_.AnswerModal([mail](QWidget& window) {
      auto& paste = dynamic_cast<TWWPD_T_Solutions_Options_EMail&>(window);
      EXPECT_EQ(paste.windowTitle(), "Information from e-Mail");
      paste.Memo1->setPlainText(mail);
      paste.BitBtn1->click();
      return paste.property("modalResult").toInt();
    });
    w.BitBtnFromEMail->click();
    EXPECT_EQ(w.GridText(), text);
    // A malformed pair only clears the grids.
    QString broken = mail;
    // Hex 30 is the character 0, which occurs in the grids' text, so the mail does hold "#30". G
    // is no hex digit, which makes these pairs unreadable.
    broken.replace("#30", "#3G");
    dialogs_.AnswerModal([broken](QWidget& window) {
      auto& paste = dynamic_cast<TWWPD_T_Solutions_Options_EMail&>(window);
      paste.Memo1->setPlainText(broken);
      paste.BitBtn1->click();
      return paste.property("modalResult").toInt();
    });
    w.BitBtnFromEMail->click();
    // The old cycles do not survive a bad mail: the grids are empty and not half filled.
    EXPECT_EQ(w.GridText(), "");
    address = w.MailAddress();
    return mrCancel;
  }));
  platform::SetLaunchHookForTests(nullptr);
  // rfind with position 0 looks only at the start, so this tests a prefix. The address was taken
  // with empty grids and still carries the subject and the block's opening mark.
  EXPECT_EQ(address.rfind("mailto:?subject=Pendrel%3A%20&body=", 0), 0u);
  EXPECT_NE(address.find(PercentEncode("*PD_FAM_FORM_BEGINS*")), std::string::npos);
}

}  // namespace
}  // namespace pendrel
