// The "Black Box" window as the user opens it from the main window's
// button: editing the model, the calculation with its break, weight edits
// in the grid, the selected-interval view, opening a model and the drawing
// on the main chart.
#include "models/spectrum/ui/black_box_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <filesystem>
#include <functional>
#include <map>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/text/number_text.h"
#include "main_window_fixture.h"
#include "platform/shape.h"
#include "shell/criteria_sources.h"
#include "shell/shell_entry_points.h"
#include "shell/ui/event_editor_hooks.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

// The events' values at each slot by a rule, counting its calls; `during`
// runs at each call (a test presses "Break" there).
class TRuleEvaluator : public TBlackBoxEvaluator {
 public:
  // Appends one occurrence for each event whose Value at this slot is not zero, so with weight 1
  // and the default rule the index at a slot equals the number of events. Index ties the
  // occurrence to the event's place in the model.
  void Evaluate(const TEvList& model, std::int32_t slot,
                std::vector<TEvInfoElementAbout>& occurrences) override {
    // Counted before During runs, so a slot in which a test breaks or releases the window is still
    // in the count.
    ++*Calls;
    if (During) During(slot);
    for (int e = 0; e < model.Count(); ++e) {
      const double v = Value(e, slot);
      // Zero means the event does not occur here: it gets no entry at all, which is what the
      // selected-interval test relies on to keep an event out of the list.
      if (v == 0) continue;
      TEvInfoElementAbout o;
      o.Index = e;
      o.Value = v;
      o.Distance = kMissing;
      occurrences.push_back(o);
    }
  }
  std::function<double(int event, std::int32_t slot)> Value = [](int, std::int32_t) { return 1.0; };
  std::function<void(std::int32_t slot)> During;
  // Shared so that a test can hold its own copy and read the count without going through the
  // evaluator, which belongs to the window after Open.
  std::shared_ptr<int> Calls = std::make_shared<int>(0);
};

class BlackBoxWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    // A QPointer turns null once its window is gone, so a window already freed by a release is not
    // deleted twice. This runs before the base class takes its own things down.
    for (const QPointer<TMM_BB>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window over 200 daily bars; then its "Black Box" button, and
  // the window's own evaluation replaced by `evaluator`.
  TMM_BB* Open(TRuleEvaluator* evaluator) {
    // The main window is set up once per test; a second Open would only click the button again.
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(200);
      InstallMainWindowCommands(w);
      RegisterBlackBoxWindow();
      w.Timer1Timer();
    }
    auto* button = window_->findChild<QAbstractButton*>("SpeedButton74");
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return nullptr;
    button->click();
    TMM_BB* made = nullptr;
    // The click hands back no pointer, so the new window is looked up among the top-level widgets.
    // A released window can still be listed until the event loop frees it, hence the Released()
    // check.
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* c = qobject_cast<TMM_BB*>(top); c != nullptr && !c->Released()) made = c;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) {
      opened_.emplace_back(made);
      // The window owns the evaluator from here on. Tests may still change its Value and During
      // through their raw pointer, but only while the window lives.
      made->Evaluator.reset(evaluator);
    }
    return made;
  }
  // "Add Event" answered with events of distinct lags.
  void AddEvents(TMM_BB& w, int count) {
    // Stands in for the event dialog, returning true as if the user had accepted. lag_ starts at 0
    // and goes on across calls, so the first events are "E0" and "E1" and no two in a test are
    // equal.
    EventEditorHooks().EditSingleEventTitled = [this](TEventDef& def, std::string& name, int, bool,
                                                      const std::string& caption) {
      EXPECT_EQ(caption, "Add Event");
      def.Lag = lag_++;
      name = "E" + std::to_string(def.Lag);
      return true;
    };
    for (int k = 0; k < count; ++k) w.BitBtn4->click();
  }
  // A missing cell reads as an empty text, so a comparison fails instead of dereferencing null.
  std::string Cell(const TMM_BB& w, int row, int column) const {
    const QTableWidgetItem* item = w.StringGrid1->item(row, column);
    return item != nullptr ? item->text().toStdString() : std::string();
  }
  void Paint() {
    image_ = White(kWidth, kHeight);
    platform::TCanvas canvas(&image_);
    window_->PaintBoxMPaint(window_->PaintBoxM, canvas);
  }
  // Counts exact matches only; a blended shade of the colour does not count.
  int Pixels(const QImage& image, platform::TColor color) const {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += At(image, x, y) == color;
    return n;
  }

  static constexpr int kWidth = 800, kHeight = 600;
  QImage image_;
  int lag_ = 0;
  std::vector<QPointer<TMM_BB>> opened_;
};

TEST_F(BlackBoxWindowTest, AModelWithoutEventsCannotBeCalculated) {
  auto* evaluator = new TRuleEvaluator;
  TMM_BB* w = Open(evaluator);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Black Box");
  EXPECT_TRUE(w->SeparatePanel());
  EXPECT_TRUE(w->CheckBox1->isChecked());
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  // isVisibleTo asks whether the grid itself is hidden inside the window, whether or not the
  // window is on screen.
  EXPECT_FALSE(w->StringGrid1->isVisibleTo(w));
  AddEvents(*w, 2);
  EXPECT_TRUE(w->BitBtn1->isEnabled());
  ASSERT_EQ(w->StringGrid1->rowCount(), 2);
  EXPECT_EQ(Cell(*w, 0, 1), FloatToAdaptive(false, 1));
  const TEvListItem& item = w->Box.Model.ItemList()[1];
  EXPECT_EQ(item.OrbKernelParam, 2.7);
  EXPECT_EQ(*item.name, "E1");
  w->BitBtn6->click();
  EXPECT_FALSE(w->BitBtn1->isEnabled());
}

TEST_F(BlackBoxWindowTest, CalculatesTheIndexAndEditsWeightsWithoutEvaluating) {
  auto* evaluator = new TRuleEvaluator;
  // Event 0 occurs at each slot, event 1 at odd slots only, so neighbouring slots get different
  // index values.
  evaluator->Value = [](int e, std::int32_t slot) { return e == 0 ? 1.0 : slot % 2; };
  const std::shared_ptr<int> calls = evaluator->Calls;
  TMM_BB* w = Open(evaluator);
  ASSERT_NE(w, nullptr);
  AddEvents(*w, 2);
  w->BitBtn1->click();
  const std::int32_t n = window_->BarTable().Positions();
  EXPECT_EQ(*calls, n);
  EXPECT_FALSE(w->Panel1->isVisible());
  ASSERT_TRUE(w->Box.Calculated);
  // Slots count from 1 and element 0 is extra, hence one more than the number of bars.
  ASSERT_EQ(w->Box.Index.Count(), n + 1);
  // With both weights 1, slot 1 gives 1 + 1 = 2 and slot 2 gives 1 + 0 = 1.
  EXPECT_EQ(w->Box.Index.Get(1), 2);
  EXPECT_EQ(w->Box.Index.Get(2), 1);
  // Row 1 is event 1, and a decimal comma is accepted: slot 1 becomes 1 * 1 + 2.5 * 1 = 3.5.
  w->StringGrid1->item(1, 1)->setText("2,5");
  EXPECT_EQ(w->Box.Index.Get(1), 3.5);
  w->StringGrid1->item(1, 1)->setText("heavy");  // not a number: ignored
  EXPECT_EQ(w->Box.Index.Get(1), 3.5);
  // The count has not moved since the calculation: a weight edit reweights the occurrences already
  // found.
  EXPECT_EQ(*calls, n);
  Paint();
  // TColor holds red in its lowest byte, so 0x00FFFF is red plus green.
  EXPECT_GT(Pixels(image_, 0x00FFFF), 50);  // the yellow marks of the panel
  // Deleting the selected event leaves the model uncalculated.
  w->StringGrid1->setCurrentCell(0, 0);
  w->BitBtn5->click();
  EXPECT_EQ(w->Box.Model.Count(), 1);
  EXPECT_FALSE(w->Box.Calculated);
}

TEST_F(BlackBoxWindowTest, SelectedIntervalViewEditsTheListedEvent) {
  auto* evaluator = new TRuleEvaluator;
  // Event 0 occurs only before slot 50; events 1 to 3 everywhere.
  evaluator->Value = [](int e, std::int32_t slot) { return e == 0 && slot >= 50 ? 0.0 : 1.0; };
  TMM_BB* w = Open(evaluator);
  ASSERT_NE(w, nullptr);
  AddEvents(*w, 4);
  w->BitBtn1->click();
  window_->ViewFirstSlot = 100;
  window_->ViewLastSlot = 150;
  w->ComboBox1->setCurrentIndex(1);
  // The view covers slots 100 to 150, where event 0 no longer occurs, so grid rows 0 to 2 stand
  // for events 1 to 3.
  EXPECT_EQ(w->GridList, (std::vector<int>{1, 2, 3}));
  ASSERT_EQ(w->StringGrid1->rowCount(), 3);
  // The row must go through GridList: row 2 is event 3. Taking the row as the event's index would
  // change event 2, which the second check below rules out.
  w->StringGrid1->item(2, 1)->setText("4");
  EXPECT_EQ(w->Box.Model.ItemList()[3].WEIGHT, 4);
  EXPECT_EQ(w->Box.Model.ItemList()[2].WEIGHT, 1);
  // A moved view rebuilds the list on 1434.
  window_->ViewFirstSlot = 10;
  // Setting the view fields tells nobody, so the message is sent by hand. The view is now 10 to
  // 150, and event 0 is back through slots 10 to 49.
  BroadcastToForms(1434, 0, 0);
  EXPECT_EQ(w->GridList, (std::vector<int>{0, 1, 2, 3}));
}

TEST_F(BlackBoxWindowTest, BreakLeavesAnEmptyIndexAndNothingDrawn) {
  auto* evaluator = new TRuleEvaluator;
  TMM_BB* w = Open(evaluator);
  ASSERT_NE(w, nullptr);
  AddEvents(*w, 1);
  // The click comes from inside Evaluate, in the middle of the run, so the calculation has to
  // notice the break between slots and drop what it has gathered.
  evaluator->During = [w](std::int32_t slot) {
    EXPECT_TRUE(w->Panel1->isVisibleTo(w));
    if (slot == 5) w->BitBtn3->click();
  };
  w->BitBtn1->click();
  EXPECT_FALSE(w->Box.Calculated);
  EXPECT_EQ(w->Box.Index.Count(), 0);
  Paint();
  EXPECT_EQ(Pixels(image_, 0x00FFFF), 0);
}

TEST_F(BlackBoxWindowTest, AReleaseDuringTheCalculationStopsIt) {
  // 1352 (the data of open models no longer valid) frees the window after
  // the handler; the calculation must not run on over a window the next
  // pass of the event loop may free.
  auto* evaluator = new TRuleEvaluator;
  const std::shared_ptr<int> calls = evaluator->Calls;
  TMM_BB* w = Open(evaluator);
  ASSERT_NE(w, nullptr);
  AddEvents(*w, 1);
  evaluator->During = [](std::int32_t slot) {
    if (slot == 10) BroadcastToForms(1352, 0, 0);
  };
  QPointer<TMM_BB> alive(w);
  w->BitBtn1->click();
  // Checked before w is used again: the release may only mark the window while its own click
  // handler is still on the stack.
  ASSERT_FALSE(alive.isNull());
  EXPECT_TRUE(w->Released());
  // Slots 1 to 10 were evaluated, the tenth being the one that sent the message; an eleventh call
  // would mean the loop ran on.
  EXPECT_EQ(*calls, 10);
  EXPECT_FALSE(w->Box.Calculated);
  EXPECT_EQ(w->Box.Index.Count(), 0);
}

TEST_F(BlackBoxWindowTest, ZeroLineOnlyWhenTheIndexCrossesZero) {
  auto* evaluator = new TRuleEvaluator;
  TMM_BB* w = Open(evaluator);
  ASSERT_NE(w, nullptr);
  AddEvents(*w, 1);
  struct Case {
    const char* name;
    std::function<double(int, std::int32_t)> value;
    bool line;
  } cases[] = {
      {"one-sided", [](int, std::int32_t s) { return 1.0 + s % 3; }, false},
      {"both signs", [](int, std::int32_t s) { return s % 2 == 0 ? 2.0 : -1.0; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same window is used for both cases; the new rule takes effect only through the
    // recalculation that follows.
    evaluator->Value = c.value;
    w->BitBtn1->click();
    QImage image = White(300, 200);
    platform::TCanvas canvas(&image);
    w->DrawProjection(canvas, TRect{0, 0, 299, 199}, TRect{}, true, false);
    EXPECT_GT(Pixels(image, 0x00FFFF), 0);
    // Black is taken as the sign of the zero line, while the yellow check above makes sure that
    // the index was drawn at all.
    EXPECT_EQ(Pixels(image, platform::clBlack) > 0, c.line);
  }
}

TEST_F(BlackBoxWindowTest, OpensModelsAndAppendsChosenCriteria) {
  auto* evaluator = new TRuleEvaluator;
  const std::shared_ptr<int> calls = evaluator->Calls;
  TMM_BB* w = Open(evaluator);
  ASSERT_NE(w, nullptr);
  TEvList saved;
  for (int lag = 0; lag < 3; ++lag) {
    TEventDef def;
    def.Lag = lag;
    saved.Add(def, "", 2, kMissing, kMissing, 2.7);
  }
  // The folder may not exist yet in the test's program directory, and saving the model needs it.
  std::filesystem::create_directories(ProgramFilePath("Lib"));
  ASSERT_TRUE(saved.SaveToFile(ProgramFilePath("Lib") + "three.hyp", ""));
  std::string asked_folder, asked_masks;
  ShellEntryPoints().PickModelFromIndex = [&](const std::string& masks, const std::string& folder,
                                              const std::string& caption, QWidget*) {
    asked_masks = masks;
    asked_folder = folder;
    EXPECT_EQ(caption, "Read Black Box Index");
    // A bare file name comes back, so the window has to join it to the folder it asked about.
    return std::string("three.hyp");
  };
  // One event is already there, so a count of 3 after opening, not 4, shows that the file replaces
  // the model.
  AddEvents(*w, 1);
  w->BitBtn2->click();
  EXPECT_EQ(asked_masks, "*.hyp");
  EXPECT_EQ(asked_folder, ProgramFilePath("Lib"));
  EXPECT_EQ(w->Box.Model.Count(), 3);
  // Opening calculates at once.
  EXPECT_TRUE(w->Box.Calculated);
  EXPECT_EQ(*calls, window_->BarTable().Positions());
  // Three events of weight 2, each with value 1: 3 * 2 * 1 = 6.
  EXPECT_EQ(w->Box.Index.Get(1), 6);

  CriteriaSources().RunCriteriaChooser = [](TEvList& chosen, const std::set<int>&) {
    TEventDef def;
    def.Lag = 9;
    chosen.Add(def, "chosen", 1, kMissing, kMissing, 2.7);
    return true;
  };
  w->BitBtn7->click();
  // Unlike opening a file, this adds to the model, 3 + 1 = 4, and leaves it waiting for a new
  // calculation.
  EXPECT_EQ(w->Box.Model.Count(), 4);
  EXPECT_FALSE(w->Box.Calculated);
}

}  // namespace
}  // namespace pendrel::test
