// "Train all Neural Nets" and "Random LBC" opened through the main window's
// menu items, with stand-in model windows that record what they are asked.
#include "scripts/ui/model_run_windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <string>
#include <vector>

#include "commands/main_window_commands.h"
#include "event_editors/ui/simple_models_window.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "shell/train_all_targets.h"
#include "shell/ui/main_window_hooks.h"

namespace pendrel {
namespace {

// What the stand-ins were asked, in order, by all of them.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// Each entry starts with the window's name, so an expected log shows which net was called as well
// as what was asked of it.
class TStandInNet : public TForm, public TTrainAllNeuralNet {
 public:
  TStandInNet(std::string name, bool trainable) : name_(std::move(name)), trainable_(trainable) {}
  bool TrainAllTrainable() const override { return trainable_; }
  std::string TrainAllCaption() const override { return name_; }
  void TrainAllClearStop() override { Calls().push_back(name_ + " clear"); }
  void TrainAllTrain(std::int32_t steps) override {
    // The step count is logged as received, which exposes the dialog's scaling: a spin value of 2
    // arrives as "train 2000".
    Calls().push_back(name_ + " train " + std::to_string(steps));
    // Runs after the entry is logged, so whatever it provokes, such as a stop, follows "train" in
    // the log. An empty std::function throws when called, hence the test.
    if (DuringTraining) DuringTraining();
  }
  void TrainAllShowResults() override { Calls().push_back(name_ + " results"); }
  void TrainAllStop() override { Calls().push_back(name_ + " stop"); }
  std::function<void()> DuringTraining;

 private:
  std::string name_;
  bool trainable_;
};

// A simple model has no stop or results call, so a complete run leaves two entries, for example
// "simple 1 clear" and "simple 1 lags".
class TStandInSimple : public TForm, public TTrainAllSimpleModel {
 public:
  TStandInSimple(std::string name, bool available)
      : name_(std::move(name)), available_(available) {}
  bool LagOptimizationAvailable() const override { return available_; }
  std::string LagOptimizationCaption() const override { return name_; }
  void ClearLagOptimizationStop() override { Calls().push_back(name_ + " clear"); }
  void OptimizeLags() override { Calls().push_back(name_ + " lags"); }

 private:
  std::string name_;
  bool available_;
};

class ModelRunWindowsTest : public test::MainWindowTestBase {
 protected:
  void SetUp() override {
    MainWindowTestBase::SetUp();
    Calls().clear();
    TForm1& w = Shown();
    LoadHistory(120);
    // The flag is set by hand instead of calculating a table; Trigger relies on the commands being
    // offered.
    w.BarTable().BarsFilled = true;
    InstallMainWindowCommands(w);
    RegisterModelRunWindows();
  }
  void TearDown() override {
    // A QPointer turns null when its window dies, so windows that a test deleted itself become a
    // harmless delete of null here.
    for (QPointer<TForm>& w : stand_ins_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  template <typename T>
  T* Make(const std::string& name, bool ready) {
    // Creation order is kept in stand_ins_, which owns the window. The returned raw pointer is
    // good only until someone deletes it.
    auto* w = new T(name, ready);
    stand_ins_.emplace_back(w);
    return w;
  }
  // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its own
  // expectations. Modal answers must be queued before the call, because the dialog opens and
  // closes inside trigger().
  void Trigger(const char* item_name) {
    auto* item = window_->findChild<QAction*>(item_name);
    ASSERT_NE(item, nullptr) << item_name;
    window_->Timer1Timer();  // the state timer offers the command
    // Triggering a disabled action does nothing, so without this check a command that is not
    // offered would look like one that ran without effect.
    ASSERT_TRUE(item->isEnabled()) << item_name;
    item->trigger();
  }
  // The command hands back no window, so it is searched among the visible top-level ones; a closed
  // window still waiting to be freed is passed over. ASSERT macros need a void function, hence
  // ADD_FAILURE and a null return.
  QPointer<TTPD_Random_LBC> OpenRandomLbc() {
    Trigger("SetRandomLBC1");
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<TTPD_Random_LBC*>(top); w != nullptr && w->isVisible()) return w;
    ADD_FAILURE() << "no Random LBC window shown";
    return nullptr;
  }

  platform::TestDialogs dialogs_;
  std::vector<QPointer<TForm>> stand_ins_;
};

// The simple model is made first and the unready windows in between, so the expected list proves
// both the sorting by kind and the filtering.
TEST_F(ModelRunWindowsTest, TrainAllListsNetsFirstAndRunsTheCheckedOnes) {
  Make<TStandInSimple>("simple 1", true);
  Make<TStandInNet>("net 1", true);
  Make<TStandInSimple>("simple off", false);
  Make<TStandInNet>("net off", false);
  Make<TStandInNet>("net 2", true);
  std::vector<std::string> listed;
  int result = -1;
  dialogs_.AnswerModal([&](QWidget& w) {
    // The reference cast throws if another window is opened, so a wrong dialog cannot pass
    // unnoticed.
    auto& dialog = dynamic_cast<TTPD_Train_All_NN&>(w);
    for (int i = 0; i < dialog.CheckListBox1->count(); ++i) {
      listed.push_back(dialog.CheckListBox1->ItemText(i));
      EXPECT_TRUE(dialog.CheckListBox1->Checked(i));
    }
    EXPECT_EQ(dialog.SpinEdit1->value(), 5);
    dialog.SpinEdit1->setValue(2);
    // Row 1 is net 2 because the list reads net 1, net 2, simple 1. Unchecked, it gets no call at
    // all, not even "clear".
    dialog.CheckListBox1->SetChecked(1, false);  // net 2
    dialog.BitBtn1->click();
    // The click has carried out the whole run by the time it returns, so the result is already
    // set.
    result = dialog.property("modalResult").toInt();
    return result;
  });
  Trigger("TrainallNeuralNets1");
  EXPECT_EQ(listed, (std::vector<std::string>{"net 1", "net 2", "simple 1"}));
  EXPECT_EQ(result, platform::mrOk);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"net 1 clear", "net 1 train 2000", "net 1 results",
                                               "simple 1 clear", "simple 1 lags"}));
}

TEST_F(ModelRunWindowsTest, CancelDuringTrainingStopsTheNetAndSkipsTheRest) {
  TStandInNet* first = Make<TStandInNet>("net 1", true);
  TStandInNet* second = Make<TStandInNet>("net 2", true);
  Make<TStandInSimple>("simple 1", true);
  int result = -1;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& dialog = dynamic_cast<TTPD_Train_All_NN&>(w);
    // Shown by hand, as the callback below checks that the dialog is still visible during the run.
    dialog.show();
    // Set here because it needs the dialog. It runs nested inside the OK click below, while net 1
    // is in TrainAllTrain.
    first->DuringTraining = [&dialog] {
      // The training serves the event queue: a second OK is refused, and
      // Cancel stops the net that trains.
      EXPECT_TRUE(dialog.Running());
      // If this were accepted, a second "net 1 clear" would appear in the log.
      dialog.BitBtn1->click();
      dialog.BitBtn2->click();
      EXPECT_TRUE(dialog.isVisible()) << "the run closes the dialog once the step returned";
    };
    dialog.BitBtn1->click();
    result = dialog.property("modalResult").toInt();
    return result;
  });
  Trigger("TrainallNeuralNets1");
  // Cancel decides the result even though the run was started with OK.
  EXPECT_EQ(result, platform::mrCancel);
  // The stop falls between train and results: the interrupted net still shows its results, while
  // net 2 and simple 1 are not even cleared. The 5000 steps come from the untouched spin value of
  // 5.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"net 1 clear", "net 1 train 5000", "net 1 stop",
                                               "net 1 results"}));
  (void)second;
}

TEST_F(ModelRunWindowsTest, TrainAllSkipsAWindowClosedMeanwhileAndIsEmptyWithoutModels) {
  TStandInNet* first = Make<TStandInNet>("net 1", true);
  Make<TStandInNet>("net 2", true);
  // Net 2 was made last, so it is at the back. This copy and the one in stand_ins_ both turn null
  // when it is deleted.
  QPointer<TForm> second = stand_ins_.back();
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& dialog = dynamic_cast<TTPD_Train_All_NN&>(w);
    // Net 2 disappears after it was listed and checked but before its turn, so the run has to find
    // out that the entry's window is gone.
    first->DuringTraining = [&second] { delete second.data(); };
    dialog.BitBtn1->click();
    return dialog.property("modalResult").toInt();
  });
  Trigger("TrainallNeuralNets1");
  EXPECT_EQ(Calls(),
            (std::vector<std::string>{"net 1 clear", "net 1 train 5000", "net 1 results"}));

  // Only net 1 is left to delete; the null entries stay in the vector and do no harm in TearDown.
  for (QPointer<TForm>& w : stand_ins_) delete w.data();
  Calls().clear();
  // Starts at -1 so that a final 0 proves the dialog did open with an empty list.
  int count = -1;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& dialog = dynamic_cast<TTPD_Train_All_NN&>(w);
    count = dialog.CheckListBox1->count();
    dialog.BitBtn1->click();
    return dialog.property("modalResult").toInt();
  });
  Trigger("TrainallNeuralNets1");
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(Calls().empty());
}

// A real 'Simple Models' window, opened by the main window's tool bar, is
// listed and optimised with its break flag cleared.
TEST_F(ModelRunWindowsTest, TrainAllReachesTheSimpleModelsWindow) {
  // Must come before the timer tick, which is what enables the tool bar button.
  RegisterSimpleModelsWindow();
  window_->Timer1Timer();
  ASSERT_TRUE(window_->SpeedButton56->isEnabled());
  window_->SpeedButton56->click();
  QPointer<TMM_ULE1> simple;
  for (const auto& w : platform::LiveWindows())
    if (auto* model = qobject_cast<TMM_ULE1*>(w.data())) simple = model;
  ASSERT_TRUE(simple);
  // Raised beforehand, so that finding it lowered afterwards can only be the run's doing.
  simple->BreakFlag = true;
  std::vector<std::string> listed;
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& dialog = dynamic_cast<TTPD_Train_All_NN&>(w);
    for (int i = 0; i < dialog.CheckListBox1->count(); ++i)
      listed.push_back(dialog.CheckListBox1->ItemText(i));
    dialog.BitBtn1->click();
    return dialog.property("modalResult").toInt();
  });
  Trigger("TrainallNeuralNets1");
  EXPECT_EQ(listed, (std::vector<std::string>{"Simple Models"}));
  ASSERT_TRUE(simple);
  EXPECT_FALSE(simple->BreakFlag);
  // This window is not in stand_ins_, so TearDown would not delete it.
  delete simple.data();
}

TEST_F(ModelRunWindowsTest, RandomLbcAsksTheMainWindowOnceAndDropsNestedRequests) {
  std::vector<std::intptr_t> senders;
  // Null until the window is open; the step below uses that to tell whether it has a window to
  // provoke.
  QPointer<TTPD_Random_LBC> window;
  MainWindowHooks().RandomLbcStep = [&](TForm1&, std::intptr_t sender) {
    senders.push_back(sender);
    // A tick and an OK while the step runs start no second step.
    if (window) {
      // A nested request that got through would call this step again and add a sender, which the
      // size check after the first click would catch.
      EXPECT_TRUE(window->Stepping());
      window->Timer1Timer();
      window->BitBtn1->click();
    }
  };
  window = OpenRandomLbc();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->windowTitle(), "Random LBC");
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  // 180 / 255 is about 0.706; the tolerance leaves room for rounding of the stored opacity.
  EXPECT_NEAR(window->windowOpacity(), 180.0 / 255.0, 0.01);
  window->CheckBox3->setChecked(false);
  EXPECT_DOUBLE_EQ(window->windowOpacity(), 1.0);
  window->BitBtn1->click();
  ASSERT_EQ(senders.size(), 1u);
  // The sender is the address of the TForm part. The cast must go through TForm*, since a base
  // part need not share the address of the whole object.
  EXPECT_EQ(senders[0], reinterpret_cast<std::intptr_t>(static_cast<TForm*>(window.data())));
  // The tick is called directly and starts a step although the timer is not running; it also shows
  // that the first step released its guard.
  window->Timer1Timer();
  EXPECT_EQ(senders.size(), 2u);
  EXPECT_FALSE(window->Stepping());

  // "Randomize NN" only on "Even Shift".
  EXPECT_EQ(window->PageControl1->currentIndex(), 0);
  EXPECT_FALSE(window->CheckBox2->isEnabled());
  window->PageControl1->setCurrentIndex(1);
  EXPECT_TRUE(window->CheckBox2->isEnabled());
  window->PageControl1->setCurrentIndex(0);
  EXPECT_FALSE(window->CheckBox2->isEnabled());

  // "Auto" runs the timer at the delay until it is released.
  EXPECT_FALSE(window->Timer1->isActive());
  window->SpeedButton1->click();
  EXPECT_TRUE(window->Timer1->isActive());
  EXPECT_EQ(window->Timer1->interval(), 1000);
  // A new delay applies to the running timer at once, without releasing "Auto".
  window->SpinEdit6->setValue(250);
  EXPECT_EQ(window->Timer1->interval(), 250);
  window->SpeedButton1->click();
  EXPECT_FALSE(window->Timer1->isActive());
  window->close();
  // Closing only releases the window; the pointer is checked after the pending deletion has been
  // carried out.
  test::FreeReleased();
  EXPECT_FALSE(window) << "the window frees itself when closed";
}

TEST_F(ModelRunWindowsTest, RandomLbcKeepsItsFiveSpinEditsAcrossOpenings) {
  MainWindowHooks().RandomLbcStep = [](TForm1&, std::intptr_t) {};
  QPointer<TTPD_Random_LBC> window = OpenRandomLbc();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->SpinEdit1->value(), 50);
  EXPECT_EQ(window->SpinEdit2->value(), 20);
  EXPECT_EQ(window->SpinEdit3->value(), 20);
  EXPECT_EQ(window->SpinEdit5->value(), 1);
  EXPECT_EQ(window->SpinEdit6->value(), 1000);
  // The new values differ from the defaults and from one another, so two swapped fields would show
  // up.
  window->SpinEdit1->setValue(7);
  window->SpinEdit2->setValue(30);
  window->SpinEdit3->setValue(40);
  window->SpinEdit5->setValue(3);
  window->SpinEdit6->setValue(1500);
  window->SpinEdit4->setValue(99);  // not kept
  window->close();
  test::FreeReleased();
  // The first window must be gone, or the values read below could come from it instead of from
  // what was kept.
  ASSERT_FALSE(window);
  window = OpenRandomLbc();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->SpinEdit1->value(), 7);
  EXPECT_EQ(window->SpinEdit2->value(), 30);
  EXPECT_EQ(window->SpinEdit3->value(), 40);
  EXPECT_EQ(window->SpinEdit5->value(), 3);
  EXPECT_EQ(window->SpinEdit6->value(), 1500);
  // The restored delay reaches the timer too, before "Auto" is pressed.
  EXPECT_EQ(window->Timer1->interval(), 1500);
  EXPECT_EQ(window->SpinEdit4->value(), 10);
  window->close();
  test::FreeReleased();
}

}  // namespace
}  // namespace pendrel
