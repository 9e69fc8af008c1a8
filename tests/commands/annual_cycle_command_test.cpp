// "Annual/Daily/Astro Cycles" with a stand-in for the older composite
// window registered under its class name: what the command asks of the
// window for a single projection and for a committee, and what it leaves.
#include <QAction>
#include <QPointer>
#include <QToolButton>
#include <cmath>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/annual_cycle_command.h"
#include "commands/main_window_commands.h"
#include "commands/model_window_commands.h"
#include "daily_file_fixture.h"
#include "foundation/math/missing_value.h"
#include "shell/annual_cycle.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

// Runs the cycle command against a recording window in place of the real composite one. Choose()
// installs a dialog hook that returns a prepared choice, and the command then makes the window,
// gives it a term and adds elements, each pairing a name with the memory computed just before. The
// window is freed before the command returns, so its destructor copies the elements to the
// fixture's made_ and logs "freed"; the tests read only those two lists.
struct TElement {
  std::string name;
  double basis;
  std::uint32_t colour;
  std::int32_t width;
};

// The composite window as the command sees it: it records the term it was
// given and one element per computed memory.
class TCycleWindow : public QWidget, public TCycleComposite {
 public:
  // Both lists belong to the fixture and are held by reference, so the records can be read after
  // the window has gone.
  TCycleWindow(std::vector<std::string>& log, std::vector<TElement>& made)
      : log_(log), made_(made) {
    auto* show_all = new QToolButton(this);
    show_all->setObjectName("SpeedButton8");
  }
  ~TCycleWindow() override {
    // Assignment replaces what an earlier window left, so a run that adds nothing empties made_
    // instead of keeping old elements.
    made_ = elements;
    log_.push_back("freed");
  }
  void SetCycleTerm(std::int32_t second, std::int32_t first, std::int32_t coordinate) override {
    // The word "shown" is added only if the window is already visible, so the log also proves that
    // showing came before the term. Second 3, first 0 and coordinate 2 give "term 3 0 2 shown".
    log_.push_back("term " + std::to_string(second) + " " + std::to_string(first) + " " +
                   std::to_string(coordinate) + (isVisible() ? " shown" : ""));
  }
  // The value is kept until AddCycleElement() takes it, so computing must come before adding; an
  // element added first would show memory 0.
  void ComputeWithMemory(double cycles) override { memory_ = cycles; }
  double CyclePeriodDays() const override { return 365.25; }
  bool AddCycleElement(const std::string& name, std::uint32_t colour, std::int32_t width) override {
    elements.push_back({name, memory_, colour, width});
    return true;
  }
  std::vector<TElement> elements;

 private:
  std::vector<std::string>& log_;
  std::vector<TElement>& made_;
  double memory_ = 0;
};

class AnnualCycleCommand : public DailyFileTest {
 protected:
  void SetUp() override {
    DailyFileTest::SetUp();
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    // The history and the filled flag come before any timer call by a test, as the commands'
    // enabled state is worked out there.
    LoadHistory(60);
    w.BarTable().BarsFilled = true;
    // Each window made logs when it goes and leaves its elements here.
    RegisterWindowClass(kOlderCompositeClass,
                        [this](QWidget*) { return new TCycleWindow(log_, made_); });
  }
  void Choose(const TAstronomicalCycleChoice& choice, bool ok = true) {
    // The hook holds its own copy of the choice, so a test that alters its choice must call
    // Choose() again. The result is filled in even when ok is false, so a cancelled run cannot
    // pass merely because the choice was empty.
    ShellEntryPoints().ChooseAstronomicalCycle =
        [this, choice, ok](TAstronomicalCycleChoice& out, TFindDynamic&, TPredictorProfile*) {
          log_.push_back("dialog");
          out = choice;
          return ok;
        };
    window_->Timer1Timer();
  }
  std::vector<std::string> log_;
  std::vector<TElement> made_;
};

TEST_F(AnnualCycleCommand, IsOfferedWithTheDialogAndTheWindowOnly) {
  auto* item = window_->findChild<QAction*>("AnnualCycle1");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_U));
  ASSERT_NE(window_->findChild<QToolButton*>("SpeedButton30"), nullptr);
  window_->Timer1Timer();
  // The window class is registered by SetUp() but the dialog hook is not set yet, so one of the
  // two conditions alone must not enable the item.
  EXPECT_FALSE(item->isEnabled());
  Choose({});
  window_->Timer1Timer();
  EXPECT_TRUE(item->isEnabled());
  // An empty factory takes the class away again while the dialog stays, which tests the other
  // condition.
  RegisterWindowClass(kOlderCompositeClass, nullptr);
  window_->Timer1Timer();
  EXPECT_FALSE(item->isEnabled());
}

TEST_F(AnnualCycleCommand, CancelOpensNoWindow) {
  Choose({}, false);
  window_->findChild<QAction*>("AnnualCycle1")->trigger();
  // No "freed" in the log means that no window was made, not just that none was left open.
  EXPECT_EQ(log_, std::vector<std::string>{"dialog"});
}

TEST_F(AnnualCycleCommand, SingleProjectionAddsOneNamedElementAndFreesTheWindow) {
  TAstronomicalCycleChoice choice;
  choice.SecondItem = 3;
  choice.FirstItem = 0;
  choice.CoordinateItem = 2;
  choice.Caption = "Annual Cycle ";
  choice.Basis = 12;
  choice.Colour = 0x00FF00;
  choice.Width = 3;
  Choose(choice);
  window_->findChild<QToolButton*>("SpeedButton30")->click();
  EXPECT_EQ(log_, (std::vector<std::string>{"dialog", "term 3 0 2 shown", "freed"}));
  ASSERT_EQ(made_.size(), 1u);
  EXPECT_EQ(made_[0].name, CycleElementName("Annual Cycle ", 365.25, 12));
  // Compared exactly, because for a single projection the chosen basis reaches the window
  // unchanged as its memory.
  EXPECT_EQ(made_[0].basis, 12);
  EXPECT_EQ(made_[0].colour, 0x00FF00u);
  EXPECT_EQ(made_[0].width, 3);
}

TEST_F(AnnualCycleCommand, CommitteeSpreadsTheMemoriesUpToTheLbc) {
  TPredictorProfile& profile = *window_->LbcProfile();
  const double period = 1.0 / 365.25;  // a cycle of one day in centuries
  TAstronomicalCycleChoice choice;
  choice.Mode = 1;
  choice.Members = 4;
  choice.Period = period;
  choice.Width = 1;
  choice.Logarithmic = false;
  choice.Caption = "Daily ";
  Choose(choice);
  // Puts the LBC 4.4 periods after the start. Four members spread evenly over that stretch lie 4.4
  // / 4 = 1.1 apart, giving 1.1, 2.2, 3.3 and 4.4, the last one at the LBC itself.
  profile.SetLbc(profile.StartTime() + 4.4 * period);
  const double memory = CommitteeMemory(profile, period);
  // Checks the premise first: if the memory were not 4.4, the table below would not apply.
  ASSERT_NEAR(memory, 4.4, 1e-6);
  SpeedButton30Click(*window_);
  ASSERT_EQ(made_.size(), 4u);
  const double bases[] = {1.1, 2.2, 3.3, 4.4};
  // The first and last members are drawn one wider than the chosen width 1, the two between them
  // at that width.
  const int widths[] = {2, 1, 1, 2};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(made_[i].basis, bases[i], 1e-6);
    EXPECT_EQ(made_[i].width, widths[i]);
    // The name is built from the recorded basis, since the rounded table value could format
    // differently.
    EXPECT_EQ(made_[i].name, CycleElementName("Daily ", 365.25, made_[i].basis));
  }

  // Without a period, or without an LBC, nothing is added, and the window
  // still goes.
  for (const bool no_lbc : {false, true}) {
    SCOPED_TRACE(no_lbc ? "no LBC" : "no period");
    choice.Period = no_lbc ? period : 0;
    if (no_lbc) profile.SetLbc(kMissing);
    Choose(choice);
    log_.clear();
    SpeedButton30Click(*window_);
    // The four elements of the earlier run are gone because the new window, freed without any,
    // overwrote them.
    EXPECT_TRUE(made_.empty());
    EXPECT_EQ(log_.back(), "freed");
  }
}

}  // namespace
}  // namespace pendrel::test
