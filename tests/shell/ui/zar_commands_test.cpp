// The main window's simple-model (ZAR) commands through their buttons and
// menu items, on an offscreen window whose table holds a calculated model
// of 60 bars.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include "astro_events/options/paint_settings.h"
#include "astro_events/per_bar/weight_arrays.h"
#include "astro_kernel/chart/orb_settings.h"
#include "events/models/event_models.h"
#include "foundation/program/program_flags.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/glyph_font.h"
#include "platform/text_codec_qt.h"
#include "shell/criteria_sources.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/simple_model_window.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/view_options_window.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

// Drives the main window through its buttons, menu items and broadcast messages, then checks what
// each command leaves in the view, the model, the strategy elements and the notices sent. Every
// test starts from Calculated, which writes the occurrence curve by hand instead of running a
// calculation and then ticks the window's timer. Dialogs are answered in advance through dialogs_,
// notices collect in listener_, and a recording window stands in for the "Simple Models" window to
// log the order of its calls. The curve of the whole model is the last weight array; the curve of
// the first event is array 0.
constexpr int kModelCurve = kWeightArrayCount - 1;

// A "Simple Models" window that records what it was handed.
class TSimpleModel : public TPredictorForm, public TSimpleModelWindow {
 public:
  void DrawProjection(platform::TCanvas&, const TRect&, const TRect&, bool, bool) override {}
  // Keeps the event count rather than the events, and logs a step so that a test can check that
  // the model arrives before settings are loaded and the calculation starts.
  void SetSimpleModel(const TEventsList& events, const std::string& formula) override {
    Events = events.Count();
    Formula = formula;
    Steps.push_back("model");
  }
  void LoadSettings(const std::string& file, const std::string& section) override {
    Steps.push_back("load " + file + " " + section);
  }
  // Visibility is read at the moment of the call, so "calculate shown" proves that the window was
  // shown before it was told to calculate.
  void CalculateModel() override { Steps.push_back(isVisible() ? "calculate shown" : "calculate"); }
  // Starts at -1 so that a window never handed a model differs from one handed an empty model,
  // which gives 0.
  int Events = -1;
  std::string Formula;
  std::vector<std::string> Steps;
};

// The group is what the key chart test sorts by: events with equal GrInd end up in the same CHART
// term of the formula.
TEventDef EventOfGroup(std::int32_t group) {
  TEventDef def;
  def.GrInd = group;
  def.CM = 1;
  return def;
}

class ZarCommands : public MainWindowTestBase {
 protected:
  // The model calculated over 60 bars with the whole model present on the
  // bars of `runs` (1 there, 0 elsewhere).
  TForm1& Calculated(std::initializer_list<std::pair<int, int>> runs) {
    TForm1& w = ShownWithTable(60);
    w.ModelEvents.Add(EventOfGroup(0), false);
    // Bar numbers index Values directly, without a shift: the run {10, 12} sets elements 10, 11
    // and 12.
    TEventsWeightArray& curve = w.BarTable().WeightArrays[kModelCurve];
    curve.SetSize(60);
    for (auto [first, last] : runs)
      for (int b = first; b <= last; ++b) curve.Values[static_cast<std::size_t>(b)] = 1.0f;
    // The range is derived from the values, so it is computed after the runs are written.
    curve.ComputeRange();
    // These flags claim what a real calculation would have set. They must precede the timer tick,
    // which brings the enabled state of the commands up to date; Qt ignores click() on a disabled
    // button.
    w.BarTable().SeriesAdded = true;
    w.BarTable().BarsFilled = true;
    w.UleStripShown = 1;
    w.Timer1Timer();
    return w;
  }
  static TViewSpan Slots(const TForm1& w) { return {w.ViewFirstSlot, w.ViewLastSlot}; }
  void RegisterSimpleModel() {
    // Each window made replaces simple_, so checks read the newest one, while models_ keeps an
    // entry for every window.
    RegisterWindowClass(kSimpleModelClass, [this](QWidget*) {
      auto* made = new TSimpleModel;
      simple_ = made;
      models_.emplace_back(made);
      return made;
    });
  }
  // A QPointer turns null when its window is destroyed, so testing it also shows that the window
  // still exists.
  QPointer<TSimpleModel> simple_;
  TNoticeRecorder listener_;
};

TEST_F(ZarCommands, NextAndPreviousZoomOntoOccurrences) {
  TForm1& w = Calculated({{10, 12}, {30, 32}});
  // The whole history counts as zoomed out: the first occurrence, not pushed.
  w.SpeedButton54->click();
  // A forward step measures the run from its first bar to one past its last, here 10..13, and adds
  // the margin on both sides.
  EXPECT_EQ(Slots(w), (TViewSpan{8, 15}));  // 10 - 2 .. 13 + 2
  EXPECT_EQ(w.IntervalStack.Count(), 0);
  // Narrowing the view by hand makes it count as zoomed in, so the next step has an interval worth
  // pushing on the stack.
  w.ViewFirstSlot = 5;
  w.ViewLastSlot = 20;
  w.SpeedButton54->click();  // lead-in 10 from the occurrence 5 bars in
  // The next run is 30..32, taken as 30..33; with a margin of 10 that gives 30 - 10 = 20 and 33 +
  // 10 = 43.
  EXPECT_EQ(Slots(w), (TViewSpan{20, 43}));
  EXPECT_EQ(w.IntervalStack.Count(), 1);
  // The view is held as slots, as moments and as an axis index. A zoom has to move them together,
  // or they would describe different intervals.
  EXPECT_EQ(w.ViewFirstMoment, w.BarTable().TimeOfBar(20));
  EXPECT_EQ(w.ViewLastIndex, w.BarTable().History().TimeToAxisIndex(0, w.ViewLastMoment));
  w.SpeedButton55->click();
  EXPECT_EQ(w.IntervalStack.Count(), 2);
  // Going back must bring the run 10..12 wholly into view; the exact margin is left open here.
  EXPECT_LE(w.ViewFirstSlot, 10);
  EXPECT_GE(w.ViewLastSlot, 12);

  // Nothing past the last occurrence, in the bar view or without a model.
  const TViewSpan before = Slots(w);
  // This view already holds the last run, 30..32, so there is no later one to go to.
  w.ViewFirstSlot = 28;
  w.ViewLastSlot = 58;
  w.SpeedButton54->click();
  EXPECT_EQ(Slots(w), (TViewSpan{28, 58}));
  w.ViewFirstSlot = before.First;
  w.ViewLastSlot = before.Last;
  w.ComboBoxViewTime->setCurrentIndex(1);
  w.SpeedButton54->click();
  w.SpeedButton55->click();
  EXPECT_EQ(Slots(w), before);
  // The time view is restored first, so that the missing model alone can stop the next click.
  w.ComboBoxViewTime->setCurrentIndex(0);
  w.UleStripShown = 0;
  w.SpeedButton55->click();
  EXPECT_EQ(Slots(w), before);
}

TEST_F(ZarCommands, ChosenEventSeriesLeadsTheNavigation) {
  TForm1& w = Calculated({{10, 12}});
  TEventsWeightArray& event = w.BarTable().WeightArrays[0];
  event.SetSize(60);
  // The height 3 differs from the model's 1: a bar counts as an occurrence without its value being
  // 1.
  for (int b = 40; b <= 41; ++b) event.Values[static_cast<std::size_t>(b)] = 3.0f;
  w.ComboBox4->clear();
  // The first entry stands for the whole model and the events follow, so list index 1 means weight
  // array 0.
  w.ComboBox4->addItems({"L1", "L1   event"});
  w.ComboBox4->setCurrentIndex(1);
  EXPECT_EQ(w.ChosenUleSeries(), 0);
  w.SpeedButton55->click();  // the last occurrence of event L1: 40..41
  EXPECT_EQ(Slots(w), (TViewSpan{1, 60}));
  // The click before ended on the whole table, which does not tell which run was found. From
  // 45..58 the result does: it surrounds the event's 40..41, not the model's 10..12.
  w.ViewFirstSlot = 45;
  w.ViewLastSlot = 58;
  w.SpeedButton55->click();
  // A backward step mirrors the forward one: the run is measured from one bar before its first to
  // its last, 39..41.
  EXPECT_EQ(Slots(w), (TViewSpan{29, 51}));  // 39 - 10 .. 41 + 10
}

TEST_F(ZarCommands, ZarToStrategyScalesTheSeriesOrDoesNothingWhenFull) {
  TForm1& w = Calculated({{10, 12}});
  std::vector<float>& values = w.BarTable().WeightArrays[kModelCurve].Values;
  values[20] = 3.0f;
  values[21] = 1e10f;
  std::string default_name;
  // Runs while the dialog is open, so the default name is copied out before the dialog goes away.
  // The cast is unchecked and relies on this command opening a RUR_S31.
  dialogs_.AnswerModal([&](QWidget& d) {
    auto& style = static_cast<RUR_S31&>(d);
    default_name = platform::FromQt(style.Edit1->text());
    style.BitBtn1->click();
    return static_cast<int>(platform::mrOk);
  });
  // Drops the notices raised by the setup, so the ones checked below come from the click.
  listener_.Heard.clear();
  w.SpeedButton53->click();
  EXPECT_EQ(default_name, "ZAR");
  ASSERT_NE(StrategyElement(1), nullptr);
  EXPECT_EQ(StrategyElement(1)->Name, "ZAR");
  // The size is unsigned, so size() - 2 would wrap round with fewer than two notices; the
  // assertion stops the test first.
  ASSERT_GE(listener_.Heard.size(), 2u);
  EXPECT_EQ(listener_.Heard[listener_.Heard.size() - 2].first, kRepaintMessage);
  EXPECT_EQ(listener_.Heard.back().first, kStrategyElementsMessage);
  // The popup item is the same command; Cancel makes nothing.
  dialogs_.Answer(platform::mrCancel);
  w.ULEtoStrtegy1->trigger();
  EXPECT_EQ(StrategyElement(2), nullptr);

  // A full table asks nothing.
  dialogs_.ClearShown();
  // Each pass occupies the slot just reported free, so the loop ends when FreeElementSlot returns
  // -1 for a full table.
  for (std::int32_t slot = FreeElementSlot(); slot != -1; slot = FreeElementSlot())
    PutStrategyElement(slot, std::make_unique<TCurveElement>(
                                 w.BarTable(), std::vector<float>(60, 1), "filler", kOwnScale));
  // The free slot has to be looked for before the style dialog opens, or the user would fill it in
  // for nothing.
  w.SpeedButton53->click();
  EXPECT_TRUE(dialogs_.Shown().empty());
}

TEST_F(ZarCommands, ModelToStrategyWithoutADialogAndAConstantSeries) {
  // The run covers all 60 bars, so the model is 1 throughout.
  TForm1& w = Calculated({{1, 60}});
  // A constant model would be a flat line that shows nothing: it is not
  // added, and the user is told why.
  dialogs_.ClearShown();
  w.AddULEModelToStrategy(0x00FF00, 3, "Model");
  EXPECT_EQ(StrategyElement(1), nullptr);
  ASSERT_EQ(dialogs_.Shown().size(), 1u);
  EXPECT_NE(dialogs_.Shown()[0].text.find("same value at every bar"), std::string::npos);
}

TEST_F(ZarCommands, SwitchesOfTheZarViews) {
  TForm1& w = Calculated({{10, 12}});
  // Starting on entry 0 makes the two triggers visible as a move to 1 and back to 0.
  w.SelectPageListEntry(0);
  w.SolutionsULEswith1->trigger();
  EXPECT_EQ(w.ListView1->currentRow(), 1);
  EXPECT_EQ(w.PageControl1->currentIndex(), 1);
  w.SolutionsULEswith1->trigger();
  EXPECT_EQ(w.ListView1->currentRow(), 0);

  // The placement belongs to the program, not the window, so it is set to a known start. Each
  // trigger then steps it 0, 1, 2 and back to 0.
  Program().UlePlacement = 0;
  w.ViewUle1->trigger();
  EXPECT_EQ(Program().UlePlacement, 1);
  // Opened after the first step, so the command is tried both without the options window and with
  // it; once open, its combo box has to follow.
  RUR_S13_PD* view = ShowMainWindowView(w);
  w.ViewUle1->trigger();
  EXPECT_EQ(Program().UlePlacement, 2);
  EXPECT_EQ(view->ComboBox2->currentIndex(), 2);
  w.ViewUle1->trigger();
  EXPECT_EQ(Program().UlePlacement, 0);
  EXPECT_EQ(view->ComboBox2->currentIndex(), 0);

  w.CheckBox3->setChecked(false);
  w.ShowAllULEitems1->setChecked(true);
  w.ShowAllULEitems1->trigger();  // toggles its check, copied into the box
  EXPECT_EQ(w.CheckBox3->isChecked(), w.ShowAllULEitems1->isChecked());
}

TEST_F(ZarCommands, DeleteClearsTheModelAndTheLibraryAndRecalculateClickTheirButtons) {
  TForm1& w = Calculated({{10, 12}});
  w.Edit1->setText("L1+L2");
  w.ModelEvents.Add(EventOfGroup(1), false);
  std::string editor_formula;
  // The editor gets the formula through this hook, so the test can see that it is told the same
  // text as the edit field.
  EventEditorHooks().SetEventsEditorFormula = [&](const std::string& f) { editor_formula = f; };
  listener_.Heard.clear();
  w.SpeedButton62->click();
  EXPECT_EQ(w.ModelEvents.Count(), 0);
  // An emptied model keeps the formula "L1" rather than an empty text.
  EXPECT_EQ(platform::FromQt(w.Edit1->text()), "L1");
  EXPECT_EQ(editor_formula, "L1");
  ASSERT_FALSE(listener_.Heard.empty());
  EXPECT_EQ(listener_.Heard.back().first, 1343);
  w.ModelEvents.Add(EventOfGroup(1), false);
  w.DeleteULEEvent1->trigger();
  EXPECT_EQ(w.ModelEvents.Count(), 0);

  auto* library = new QPushButton(w.TabSheet2);
  // The test hands over no pointer to this button, so the command has to find it by this object
  // name.
  library->setObjectName("BitBtn999");
  QSignalSpy read(library, &QPushButton::clicked);
  QSignalSpy calculate(w.BitBtn7, &QPushButton::clicked);
  w.SelectPageListEntry(0);
  w.ModelfromULElibrary1->trigger();
  EXPECT_EQ(w.PageControl1->currentIndex(), 1);
  EXPECT_EQ(read.count(), 1);
  EXPECT_EQ(calculate.count(), 0);
  // A disabled button emits no clicked signal, so without this check a count of 0 below could have
  // the wrong cause.
  ASSERT_TRUE(w.BitBtn7->isEnabled());
  w.ModelfromULElibraryandCalculate1->trigger();
  EXPECT_EQ(read.count(), 2);
  EXPECT_EQ(calculate.count(), 1);
  // The message clicks Calculate just as the menu item does, and it too has no effect while the
  // button is disabled.
  platform::BroadcastUserMessage(1421, 0, 0);
  EXPECT_EQ(calculate.count(), 2);
  w.BitBtn7->setEnabled(false);
  platform::BroadcastUserMessage(1421, 0, 0);
  EXPECT_EQ(calculate.count(), 2);
}

TEST_F(ZarCommands, SimpleModelWindowsFromTheButtonFromCodeAndForOneEvent) {
  TForm1& w = Calculated({{10, 12}});
  w.Edit1->setText("L1");
  EXPECT_EQ(w.ULEModelMainScreen1Click(true), nullptr) << "no window class";
  RegisterSimpleModel();
  // The button's enabled state is renewed by the timer, so a tick is needed after the class is
  // registered.
  w.Timer1Timer();
  EXPECT_TRUE(w.SpeedButton56->isEnabled());
  w.SpeedButton56->click();
  ASSERT_TRUE(simple_);
  // The button opens an empty window although the main window holds one event and the formula
  // "L1"; opening from a file passes both on.
  EXPECT_EQ(simple_->Events, 0);
  EXPECT_EQ(simple_->Formula, "");
  EXPECT_EQ(simple_->Steps, (std::vector<std::string>{"model", "calculate shown"}));
  EXPECT_EQ(simple_->Links().BarTable, &w.BarTable());

  w.ModelEvents.Add(EventOfGroup(2), false);
  listener_.Heard.clear();
  ASSERT_NE(w.OpenSimpleModelWindowFromFile("work.pd", "SIMPLE1"), nullptr);
  EXPECT_EQ(simple_->Events, 2);
  EXPECT_EQ(simple_->Formula, "L1");
  // Settings are loaded between the model and the calculation, so the calculation already works
  // with them.
  EXPECT_EQ(simple_->Steps,
            (std::vector<std::string>{"model", "load work.pd SIMPLE1", "calculate shown"}));
  EXPECT_EQ(listener_.Heard.back(),
            (std::pair<int, std::intptr_t>{kModelWindowMessage, kRepaintCode}));

  // WParam picks one event and LParam gives the line colour; the window receives a model of that
  // single event with the formula "L1". A WParam of -1 passes the whole model.
  platform::BroadcastUserMessage(1428, 1, 0x123456);
  EXPECT_EQ(simple_->Events, 1);
  EXPECT_EQ(simple_->Formula, "L1");
  EXPECT_EQ(simple_->LineColor(), 0x123456u);
  // Remembers the newest window: had the next message opened another, simple_ would point
  // elsewhere.
  QPointer<TSimpleModel> last = simple_;
  platform::BroadcastUserMessage(1428, 7, 0x123456);  // no such event
  EXPECT_EQ(simple_, last);
  platform::BroadcastUserMessage(1428, -1, 0);
  EXPECT_EQ(simple_->Events, 2);
}

TEST_F(ZarCommands, KeyChartBuildsTheModelFromTheChosenCharts) {
  TForm1& w = Calculated({{10, 12}});
  w.Timer1Timer();
  EXPECT_FALSE(w.KeyChart1->isEnabled()) << "no criteria chooser";
  int series_mode = -1;
  std::vector<std::int32_t> groups{4, 4, 9};
  // Holds groups by reference, so changing the vector later changes what the next trigger is
  // offered.
  CriteriaSources().ChooseKeyChart = [&](TEvList& chosen, int& mode) {
    for (std::int32_t g : groups) chosen.Add(EventOfGroup(g), "", 1, 1e10, 1e10, 2.2);
    mode = 0;
    return true;
  };
  // Samples the figure kind while the command is running. It is 5 at that moment and must be back
  // at its old value afterwards, which a check after the command alone could not show.
  EventEditorHooks().SetEventsEditorFormula = [&](const std::string&) {
    series_mode = Orbs().OrbFigureKind;
  };
  const int mode_before = Orbs().OrbFigureKind;
  w.Timer1Timer();
  ASSERT_TRUE(w.KeyChart1->isEnabled());
  listener_.Heard.clear();
  w.KeyChart1->trigger();
  EXPECT_EQ(w.ModelEvents.Count(), 3);
  // Charts are numbered in order of appearance, not by group: the two items of group 4 become
  // CHART1 with L1 and L2, and the one of group 9 becomes CHART2 with L3.
  EXPECT_EQ(platform::FromQt(w.Edit1->text()),
            "CHART1=+L1+L2;  CHART2=+L3;    FILTER(CHART1,1,1000)+FILTER(CHART2,1,1000)");
  EXPECT_EQ(series_mode, 5);
  EXPECT_EQ(Orbs().OrbFigureKind, mode_before);
  EXPECT_EQ(listener_.Heard.back().first, 1343);

  // 305 items: 299 in the formula and the list, the rest skipped.
  groups.assign(305, 1);
  w.KeyChart1->trigger();
  EXPECT_EQ(w.ModelEvents.Count(), 299);
  EXPECT_EQ(platform::FromQt(w.Edit1->text()).find("L300"), std::string::npos);

  // Cancel changes nothing.
  CriteriaSources().ChooseKeyChart = [](TEvList&, int&) { return false; };
  w.KeyChart1->trigger();
  EXPECT_EQ(w.ModelEvents.Count(), 299);
}

TEST_F(ZarCommands, CurvePaintsInBothViewsAndNamesTheChoiceInItsOwnPanel) {
  TForm1& w = Calculated({{10, 12}, {30, 40}});
  QImage image(400, 100, QImage::Format_RGB32);
  const auto paint = [&] {
    // White before each paint, so changed() sees what this call drew and nothing left from the one
    // before.
    image.fill(Qt::white);
    platform::TCanvas canvas(&image);
    w.DrawULEModel(canvas, TRect{0, 0, 400, 100});
    // The drawing must leave the pen width at 1 for whatever is painted next on the canvas.
    EXPECT_EQ(canvas.pen.width, 1);
  };
  const auto changed = [&] {
    for (int x = 0; x < image.width(); ++x)
      for (int y = 0; y < image.height(); ++y)
        if (image.pixel(x, y) != qRgb(255, 255, 255)) return true;
    return false;
  };
  Program().UlePlacement = 1;
  paint();
  EXPECT_TRUE(changed()) << "time view";
  w.ViewMode = 1;
  paint();
  EXPECT_TRUE(changed()) << "bar view";
  w.UleStripShown = 0;
  paint();
  EXPECT_FALSE(changed()) << "not calculated, not separate: nothing";
  Program().UlePlacement = 2;
  w.ComboBox4->clear();
  w.ComboBox4->addItem("L1");
  std::vector<std::string> texts;
  platform::TCanvas canvas(&image);
  canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec& font) {
    texts.emplace_back(text);
    EXPECT_EQ(font.name, platform::kGlyphFontName);
    EXPECT_EQ(font.size, 8);
  };
  // UleStripShown is still 0 here: in its own panel the choice is named even without a calculated
  // model.
  w.DrawULEModel(canvas, TRect{0, 0, 400, 100});
  EXPECT_EQ(texts, std::vector<std::string>{"ZAR:L1"});
}

TEST_F(ZarCommands, GradedModelAndMarkedEvents) {
  TForm1& w = Calculated({{10, 12}});
  EXPECT_FALSE(w.ULEModelIsGraded()) << "one yes/no event";
  // Each added event is yes/no like the first, so it is their number that makes the model graded.
  w.ModelEvents.Add(EventOfGroup(0), false);
  w.ModelEvents.Add(EventOfGroup(0), false);
  EXPECT_TRUE(w.ULEModelIsGraded()) << "three events";
  // The spin box writes straight into the shared paint settings, with no button to confirm it.
  w.SpinEditMarkEvents->setValue(12);
  EXPECT_EQ(GridPaintSettings().MarkedEvents, 12);
}

}  // namespace
}  // namespace pendrel::test
