// The older "Astronomy (Composite)" window on a small per-bar table: its
// first show, the option controls and their chains, the options and
// component files, the "Composite" button, the exports, the context event,
// the wave optimisation and its notifications.
#include "models/composite/ui/older_composite_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "../older_composite_fixture.h"
#include "composite_spectrum_check.h"
#include "events/definitions/event_operations.h"
#include "figures/editing/time_series_export.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/composite/older/older_composite.h"
#include "models/composite/ui/older_composite_view.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec_qt.h"
#include "shell/composite_preview.h"
#include "shell/strategy_elements.h"
#include "shell/ui/event_editor_hooks.h"
#include "shell/ui/style_dialogs.h"
#include "shell/ui/window_registry.h"

namespace pendrel {
namespace {

using namespace test_older;

// Reads the composite from its first to its last point in order, missing points included, so two
// results can be compared position by position and callers sort out gaps with IsMissing. The
// const_cast is there because the model is taken as const while Composite() is called on a
// non-const one; nothing is written through it.
std::vector<double> CurveValues(const TOlderCompositeModel& model) {
  std::vector<double> values;
  auto& m = const_cast<TOlderCompositeModel&>(model);
  for (std::int32_t i = m.Composite().First(); i <= m.Composite().Last(); ++i)
    values.push_back(m.Composite().GetValue(i));
  return values;
}

// Holds the windows that a test opens. They work on the fixture's table_ and profile_ through
// links, so they must be gone before the base class takes its state down. QPointer is used because
// a window can also delete itself during a test, as the closing test shows.
class OlderWindowTest : public OlderCompositeTest {
 protected:
  void SetUp() override {
    OlderCompositeTest::SetUp();
    // 200 daily bars with the price 100 + 10 sin(i / 8). One full swing takes 2 pi * 8 = 16 pi
    // bars, which the spectrum test relies on; changing the 8 moves the expected peak.
    Build(
        200, kDay, [](std::int32_t i) { return 100 + 10 * std::sin(i / 8.0); }, SunAt(3, 3.7));
    table_.SetActiveObjects(false, false);
    // The LBC stands at bar 150, which leaves bars 151 to 200 after it. The trading range and the
    // spectrum's point count are checked against this split.
    profile_.SetLbc(table_.TimeOfBar(150));
  }
  void TearDown() override {
    // A window that has already deleted itself left a null pointer here, and deleting null does
    // nothing.
    for (QPointer<RUR_S22_New>& w : windows_) delete w.data();
    ClearStrategyElements();
    OlderCompositeTest::TearDown();
  }
  // A window as the main window opens it: links, show, 'show all'.
  RUR_S22_New& Open() {
    // The window has no parent, so windows_ is what keeps track of it until TearDown deletes it.
    auto* w = new RUR_S22_New;
    windows_.emplace_back(w);
    // The links go in before show(), because showing starts the first calculation and that works
    // on the linked table and profile.
    w->SetLinks(&table_, &profile_);
    w->show();
    w->SpeedButton8->click();
    return *w;
  }
  std::vector<QPointer<RUR_S22_New>> windows_;
};

// Looks at the state right after Open(), with no recalculation asked for: the model has to be
// valid and idle, and the controls filled.
TEST_F(OlderWindowTest, ShowingRunsTheFirstCalculation) {
  RUR_S22_New& w = Open();
  EXPECT_EQ(OlderCompositeWindow(), &w);
  EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(w.windowTitle(), QString::fromUtf8(u8"Астрономия (Композит)"));
  ASSERT_NE(w.Model(), nullptr);
  EXPECT_TRUE(w.Model()->Valid);
  EXPECT_FALSE(w.Model()->Busy);
  EXPECT_FALSE(w.TargetCaptionText().empty());
  EXPECT_EQ(w.TargetCaptionText(), w.Model()->TargetCaption());
  // The confidence of the design critical value, from the table.
  EXPECT_EQ(w.Label28->text(), "Probab=88.60%");
  EXPECT_EQ(w.SpinEdit4->maximum(), kControlGroups);
  EXPECT_EQ(w.ComboBox4->count(), 11);
  EXPECT_EQ(w.ComboBox6->count(), 74);
  EXPECT_EQ(w.ComboBox6->itemText(73), "Manual 1");
  EXPECT_EQ(w.ComboBox8->currentIndex(), kAutoAdjustTarget);
  EXPECT_EQ(w.ComboBox3->currentIndex(), 1);
  EXPECT_EQ(w.ComboBox10->currentIndex(), kIntervalB);
  ObjectSet active;
  table_.GetActiveObjects(active);
  // The list of first objects follows the table's active objects, so the expected count is read
  // from the table instead of being fixed.
  EXPECT_EQ(w.ComboBox2->count(), active.Count());
  // The object's number is kept as item data. Other tests therefore read currentData() when they
  // mean an object and the index when they mean a list position.
  EXPECT_EQ(w.ComboBox1->itemData(1).toInt(), 1);
  const std::vector<double> curve = CurveValues(*w.Model());
  // A model can call itself valid while its curve is empty, so at least one point must hold a
  // value.
  EXPECT_TRUE(std::any_of(curve.begin(), curve.end(), [](double v) { return !IsMissing(v); }));
  // The trading range starts at the LBC.
  EXPECT_EQ(w.Model()->TradeFirst, w.Model()->LbcPoint());
  EXPECT_EQ(w.Model()->TradeLast, 200);

  // Without a verification share the interval is "C".
  Program().VerificationShare = 0;
  // The share is read as a window opens, so it takes a second window to see its effect; the first
  // one keeps interval "B".
  EXPECT_EQ(Open().ComboBox10->currentIndex(), kIntervalC);
}

// The target swings with a period of 16 pi (about 50.3) days; its
// spectrum, of the points up to the LBC, peaks there.
TEST_F(OlderWindowTest, SpectrumShowsTheTargetsCycle) {
  RUR_S22_New& w = Open();
  // 16 pi is about 50.27, so the tolerance of 3 accepts peaks from about 47.3 to 53.3 days.
  EXPECT_NEAR(test::SpectrumPeakPeriod(w), 16 * std::numbers::pi, 3);
  const QString quality = w.SpectrumWindow->Label3->text();
  EXPECT_TRUE(quality.startsWith("Quality=")) << quality.toStdString();
  // "Quality=" has 8 characters, so mid(8) is the number behind it. With the LBC at bar 150 it
  // cannot exceed 150, whereas a spectrum over all bars could reach 200.
  EXPECT_LE(quality.mid(8).toInt(), 150) << "points up to the LBC only";
}

TEST_F(OlderWindowTest, RedrawAutomaticallyOffKeepsTheCurve) {
  RUR_S22_New& w = Open();
  // The curve is copied before the box is cleared, so the same snapshot serves twice: equal after
  // the change of term, different after the button.
  const std::vector<double> before = CurveValues(*w.Model());
  w.CheckBox2->setChecked(false);
  w.ComboBox5->setCurrentIndex(2);  // "Helio"
  EXPECT_EQ(CurveValues(*w.Model()), before);
  // "Recalculate" takes the new term.
  w.BitBtn11->click();
  EXPECT_EQ(w.Model()->Code, kTermHelio);
  EXPECT_NE(CurveValues(*w.Model()), before);
}

// The FAM builder's preview: made through the registry, never shown.
TEST_F(OlderWindowTest, PreviewRunsHiddenAndFollowsTheTerm) {
  // The registry is program-wide, so a copy is kept and put back at the end; otherwise the
  // registration made here would reach later tests.
  const TWindowRegistryState saved_registry = WindowRegistryState();
  RegisterOlderCompositeWindow();
  TWindowHandOver hand_over;
  hand_over.Links.BarTable = &table_;
  hand_over.Links.Profile = &profile_;
  QPointer<QWidget> made = CreateWindowOfClass(kCompositePreviewClass, hand_over);
  // The registry hands back a plain QWidget, and the cast proves that the preview class name
  // really produces this window. The pointer then joins windows_ so that TearDown deletes it.
  auto* w = dynamic_cast<RUR_S22_New*>(made.data());
  ASSERT_NE(w, nullptr);
  windows_.emplace_back(w);
  // The calls below go through the preview interface, as the caller's would, while w is used to
  // look at what they did inside the window.
  TCompositePreview& preview = *w;
  preview.StartPreview();
  EXPECT_FALSE(w->isVisible());
  ASSERT_NE(w->Model(), nullptr);
  EXPECT_TRUE(w->Model()->Valid);
  EXPECT_FALSE(w->CheckBox8->isChecked());
  EXPECT_FALSE(w->View()->ViewSummary);
  // The preview shows the whole table, from bar 1 to the last position, without the 'show all'
  // click that Open() makes.
  EXPECT_EQ(w->View()->First, 1);
  EXPECT_EQ(w->View()->Last, table_.Positions());
  const std::vector<double> curve = CurveValues(*w->Model());
  EXPECT_TRUE(std::any_of(curve.begin(), curve.end(), [](double v) { return !IsMissing(v); }));

  // The arguments are first object, second object and coordinate. The controls are numbered the
  // other way round: ComboBox2 holds the first object and ComboBox1 the second, so (1, 0, 2) gives
  // 1 in ComboBox2 and 0 in ComboBox1.
  preview.PreviewTerm(1, 0, 2);
  EXPECT_EQ(w->ComboBox2->currentData().toInt(), 1);
  EXPECT_EQ(w->ComboBox1->currentData().toInt(), 0);
  EXPECT_EQ(w->ComboBox5->currentIndex(), 2);
  EXPECT_EQ(w->Model()->Code, kTermHelio);
  // -1 keeps the coordinate.
  preview.PreviewTerm(2, 3, -1);
  EXPECT_EQ(w->ComboBox5->currentIndex(), 2);
  EXPECT_EQ(w->Model()->Options.FirstObject, 2);
  EXPECT_EQ(w->Model()->Options.SecondObject, 3);

  EXPECT_EQ(preview.ViewSummaryEnabled(), w->CheckBox8->isEnabled());
  preview.SetViewSummary(true);
  EXPECT_TRUE(w->View()->ViewSummary);

  // The preview draws what the window's own diagram box draws.
  const auto draw = [](const std::function<void(platform::TCanvas&)>& paint) {
    // Both paintings start from the same black image of the same size, so comparing the images
    // compares what was painted, pixel by pixel.
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(Qt::black);
    platform::TCanvas canvas(&image);
    paint(canvas);
    return image;
  };
  const TRect box{0, 0, 300, 200};
  const QImage drawn = draw([&](platform::TCanvas& c) { preview.DrawPreview(c, box); });
  EXPECT_EQ(drawn, draw([&](platform::TCanvas& c) {
              w->View()->DrawCompositeDiagram(c, box, true, true, false);
            }));
  // Two blank images would also be equal, so the preview is compared with an untouched one to show
  // that something was drawn.
  EXPECT_NE(drawn, draw([](platform::TCanvas&) {}));
  EXPECT_FALSE(w->isVisible());
  WindowRegistryState() = saved_registry;
}

// The coordinates 3 to 6 come first and 0 to 2 after them, so the step from 6 to 0 also shows that
// the harmonic list is enabled again.
TEST_F(OlderWindowTest, LinearCoordinatesAndThePhaseHaveOnlyTheFirstHarmonic) {
  RUR_S22_New& w = Open();
  const struct {
    int coordinate;
    bool harmonics;
  } cases[] = {{3, false}, {4, false}, {5, false}, {6, false}, {0, true}, {1, true}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.coordinate);
    // A harmonic other than the first is chosen before the coordinate changes, so there is
    // something to reset: 4 must fall back to 0 for coordinates 3 to 6 and stay 4 for the others.
    // Setting the index from code works on a disabled box too.
    w.ComboBox6->setCurrentIndex(4);
    w.ComboBox5->setCurrentIndex(c.coordinate);
    EXPECT_EQ(w.ComboBox6->isEnabled(), c.harmonics);
    EXPECT_EQ(w.ComboBox6->currentIndex(), c.harmonics ? 4 : 0);
  }
}

// Sets a group of controls to chosen values, saves them, checks the raw text of the file and then
// loads it into a second window, which can have these values from nowhere but the file.
TEST_F(OlderWindowTest, OptionsFileHoldsEachControlOnceAndLoadsAlike) {
  RUR_S22_New& w = Open();
  w.CheckBox7->setChecked(true);
  w.SpinEdit1->setValue(5);
  w.SpinEdit2->setValue(4);
  w.CheckBox9->setChecked(true);
  w.ComboBox11->setCurrentIndex(1);
  w.NumInp8->SetValue(7.5);
  w.HEditMask2->SetValue(9.3);
  w.ComboBox4->setCurrentIndex(3);
  w.NumInp2->SetValue(3.8);
  w.CheckBox12->setChecked(true);
  w.AnalyzedIndex.SetStdField(1);
  const std::string file = ProgramFilePath("Ini") + "options.ini";
  w.SaveOptions(file);

  std::string text;
  ASSERT_TRUE(platform::ReadFileBytes(file, text));
  // The keys of section "OPTIONS", in the file's order.
  std::vector<std::string> keys;
  // The text is cut at "[INDEX]" so that the keys of the analysed index are not counted among the
  // options.
  std::istringstream lines(text.substr(0, text.find("[INDEX]")));
  // A key is whatever stands before the first '='. Lines without one, such as the section's
  // header, are passed over.
  for (std::string line; std::getline(lines, line);)
    if (const auto eq = line.find('='); eq != std::string::npos) keys.push_back(line.substr(0, eq));
  EXPECT_EQ(std::count(keys.begin(), keys.end(), "CheckBox9"), 1);
  // A control added to or taken out of the saved options changes this count; the message prints
  // the file to show which key differs.
  EXPECT_EQ(keys.size(), 27u) << text;
  EXPECT_TRUE(std::filesystem::exists(ProgramFilePath("") + "CompositeIni.ini"));

  RUR_S22_New& other = Open();
  other.LoadOptions(file);
  EXPECT_TRUE(other.CheckBox7->isChecked());
  EXPECT_EQ(other.SpinEdit1->value(), 5);
  EXPECT_EQ(other.SpinEdit2->value(), 4);
  EXPECT_TRUE(other.CheckBox9->isChecked());
  EXPECT_EQ(other.ComboBox11->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(other.NumInp8->Value(), 7.5);
  EXPECT_DOUBLE_EQ(other.HEditMask2->Value(), 9.3);
  EXPECT_EQ(other.ComboBox4->currentIndex(), 3);
  EXPECT_DOUBLE_EQ(other.NumInp2->Value(), 3.8);
  EXPECT_TRUE(other.CheckBox12->isChecked());
  EXPECT_TRUE(SameIndicatorSettings(other.AnalyzedIndex, w.AnalyzedIndex));
  // Only as many split intervals as there are distributions.
  {
    // The block ends the ini object's life before the file is loaded again below.
    TSpecIniFile ini(file);
    // 12 lies beyond the number of distributions, and loading must bring it down to
    // kIntervalDistributions instead of passing it on to the control.
    ini.WriteString("OPTIONS", "SpinEdit2", "12");
  }
  other.LoadOptions(file);
  EXPECT_EQ(other.SpinEdit2->value(), kIntervalDistributions);

  // A missing file leaves the controls.
  other.LoadOptions(ProgramFilePath("Ini") + "missing.ini");
  // The 5 comes from the earlier load, so the failed one neither cleared the control nor set it
  // back to a default.
  EXPECT_EQ(other.SpinEdit1->value(), 5);
}

TEST_F(OlderWindowTest, SavedDefaultsAreReadBeforeTheFirstCalculation) {
  RUR_S22_New& w = Open();
  w.SpinEdit2->setValue(5);
  w.ComboBox7->setCurrentIndex(kZonesTurningPoints);
  w.SaveAsDefault();
  ASSERT_TRUE(std::filesystem::exists(ProgramFilePath("Ini") + RUR_S22_New::kDefaultOptionsFile));
  RUR_S22_New& next = Open();
  EXPECT_EQ(next.SpinEdit2->value(), 5);
  // The controls alone would not show the order of events. The model's options hold what the
  // calculation was given, so a 5 here means that the defaults were read before it ran.
  EXPECT_EQ(next.Model()->Options.SplitIntervals, 5);
  EXPECT_EQ(next.Model()->Options.ZoneKind, kZonesTurningPoints);
}

TEST_F(OlderWindowTest, ComponentLandsInTheSolutionsFolder) {
  RUR_S22_New& w = Open();
  platform::TestDialogs dialogs;
  // The answer names another folder and another extension. Just the base name "mine" survives; the
  // folder and ".in1" are set by the window.
  const std::string elsewhere = ProgramFilePath("Work") + "mine.txt";
  dialogs.AnswerText(elsewhere);
  w.SaveAsComponent();
  EXPECT_TRUE(std::filesystem::exists(ProgramFilePath("Solutions") + "mine.in1"));
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
  // Cancelled: no file.
  dialogs.AnswerText("", platform::mrCancel);
  w.SaveAsComponent();
  // Counts the folder's entries: one from the first save, and still one after the cancelled
  // dialog.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ProgramFilePath("Solutions")), {}),
            1);
}

TEST_F(OlderWindowTest, CompositeButtonAddsTheCurveAsAStrategyElement) {
  RUR_S22_New& w = Open();
  platform::TestDialogs dialogs;
  // Cancelled: nothing.
  dialogs.Answer(platform::mrCancel);
  w.SpeedButton15->click();
  EXPECT_EQ(StrategyElement(1), nullptr);
  std::string offered;
  // Runs in place of the user while the dialog is open. The offered name has to be read before
  // setText replaces it.
  dialogs.AnswerModal([&](QWidget& d) {
    auto& strategy = static_cast<RUR_S31&>(d);
    offered = platform::FromQt(strategy.Edit1->text());
    strategy.Edit1->setText("My composite");
    return platform::mrOk;
  });
  w.SpeedButton15->click();
  EXPECT_EQ(offered, "Composite");
  TStrategyElement* element = StrategyElement(1);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "My composite");

  // With every slot taken no dialog is shown.
  while (FreeElementSlot() > 0) {
    const std::int32_t slot = FreeElementSlot();
    ASSERT_TRUE(PutStrategyElement(
        slot,
        std::make_unique<TCurveElement>(table_, std::vector<float>(200, 0.5F), "x", kOwnScale)));
  }
  // Forgets the two dialogs shown above, so the check after the click speaks of that click alone.
  dialogs.ClearShown();
  w.SpeedButton15->click();
  EXPECT_TRUE(dialogs.Shown().empty());
}

TEST_F(OlderWindowTest, TimeSeriesExportHasThePointsWithValues) {
  RUR_S22_New& w = Open();
  TTimeSeriesExport seen;
  // Takes the place of the export window and keeps what it would have been given. The hook is
  // cleared after the click because the lambda refers to the local variable seen.
  SaveTimeSeriesWindow() = [&](const TTimeSeriesExport& s) { seen = s; };
  w.SpeedButtonExel->click();
  SaveTimeSeriesWindow() = nullptr;
  std::vector<std::pair<double, double>> expected;
  // Builds the expected pairs from the model itself: the bar's time with the curve's value,
  // leaving out bars without a value, so gaps must not turn up in the export as numbers.
  for (std::int32_t i = 1; i <= 200; ++i) {
    const double v = w.Model()->Composite().GetValue(i);
    if (!IsMissing(v)) expected.emplace_back(table_.TimeOfBar(i), v);
  }
  EXPECT_EQ(seen.mode, 1);
  EXPECT_TRUE(seen.caption.empty());
  EXPECT_EQ(seen.zone, &table_.History().ViewTimeZone());
  EXPECT_EQ(seen.pairs, expected);
}

TEST_F(OlderWindowTest, TermHeaderOfOneObjectTwiceHasNoCombination) {
  RUR_S22_New& w = Open();
  // The same object is chosen on both sides, so the header has to name it once, followed by the
  // coordinate: the object's name, two spaces, "HELIO".
  w.ComboBox2->setCurrentIndex(1);
  w.ComboBox1->setCurrentIndex(1);
  w.ComboBox5->setCurrentIndex(2);
  const std::string header = w.TermHeader();
  EXPECT_EQ(header, platform::FromQt(w.ComboBox2->currentText()) + "  HELIO");
  w.ComboBox1->setCurrentIndex(0);
  // With two different entries chosen, the pressed button changes the sign between the names to "
  // / ", in the header as well as on its own face.
  w.SpeedButton16->setChecked(true);
  EXPECT_NE(w.TermHeader().find(" / "), std::string::npos);
  EXPECT_EQ(w.SpeedButton16->text(), "/");
}

TEST_F(OlderWindowTest, ScriptsChooseTheTermAndTheBasicInterval) {
  RUR_S22_New& w = Open();
  // Helio, objects by number, a fractional harmonic by its value.
  w.ShowTerm(kTermHelio, 3, 0.5, 2);
  EXPECT_EQ(w.ComboBox5->currentIndex(), 2);
  EXPECT_EQ(w.ComboBox1->currentData().toInt(), 3);
  EXPECT_EQ(w.ComboBox2->currentData().toInt(), 2);
  // The harmonic is found by its value, not by its position in the list: 0.5 selects "1/2H" and 3
  // selects "3H".
  EXPECT_EQ(w.ComboBox6->currentText(), "1/2H");
  EXPECT_EQ(w.Model()->SecondObject, 3);
  EXPECT_EQ(w.Model()->FirstObject, 2);
  EXPECT_DOUBLE_EQ(w.Model()->H, 0.5);
  w.ShowTerm(kTermGeo, 1, 3, 0);
  EXPECT_EQ(w.ComboBox6->currentText(), "3H");

  w.SetBasicIntervalCycles(4);
  EXPECT_EQ(w.ComboBox11->currentIndex(), kDependingOnPeriod);
  EXPECT_DOUBLE_EQ(w.NumInp8->Value(), 4);
  EXPECT_TRUE(w.NumInp8->isEnabled());
  // Neither recalculates.
  EXPECT_EQ(w.Model()->Options.BasicIntervalMode, kUseAllPoints);
}

// Covers the editor being absent, refused and accepted, using the model's ZoneCollections counter
// to tell whether events were collected again.
TEST_F(OlderWindowTest, ContextEventIsSetThroughTheEditorAndCleared) {
  RUR_S22_New& w = Open();
  EventEditorHooks().EditSingleEvent = nullptr;
  // The timer's handler sets whether the button is enabled from the presence of the hook. It is
  // called directly so that the test need not wait for the timer.
  w.Timer1Timer();
  EXPECT_FALSE(w.BitBtn12CTX->isEnabled());
  bool accept = false;
  EventEditorHooks().EditSingleEvent = [&](TEventDef& def, std::string& name, int max, bool) {
    EXPECT_EQ(max, 255);
    def.Lag = 3;
    name = "Moon in Aries";
    return accept;
  };
  w.Timer1Timer();
  EXPECT_TRUE(w.BitBtn12CTX->isEnabled());
  const TEventDef before = w.ContextEvent;
  const std::int32_t collections = w.Model()->ZoneCollections;
  w.BitBtn12CTX->click();
  EXPECT_TRUE(SameEventDef(w.ContextEvent, before));
  EXPECT_EQ(w.Model()->ZoneCollections, collections);
  accept = true;
  w.BitBtn12CTX->click();
  EXPECT_EQ(w.ContextEvent.Lag, 3);
  EXPECT_EQ(w.ContextName, "Moon in Aries");
  EXPECT_TRUE(w.Model()->ContextSet());
  // An accepted event costs exactly one new collection, and a refused one costs none.
  EXPECT_EQ(w.Model()->ZoneCollections, collections + 1);
  w.BitBtn16->click();
  EXPECT_FALSE(w.Model()->ContextSet());
  // The lambda refers to the local accept, so the hook must not outlive this test.
  EventEditorHooks().EditSingleEvent = nullptr;
}

TEST_F(OlderWindowTest, WaveOptimisationListsTheAlphasAndRestoresTheInterval) {
  RUR_S22_New& w = Open();
  w.SpeedButton1OptimizeWave->click();
  ASSERT_GT(w.ListBox2->count(), 0);
  EXPECT_LE(w.ListBox2->count(), 30);
  const std::string first = w.ListBox2->item(0)->text().toStdString();
  double alpha = 0, r = 0;
  // The line is read back into numbers and then formatted again, which checks the layout without
  // fixing the correlation: an alpha of 0.01 has to appear as "0.0100", and r with five decimals.
  ASSERT_EQ(std::sscanf(first.c_str(), "%lf  -  r=%lf", &alpha, &r), 2) << first;
  EXPECT_EQ(first, StrFormat("%6.4f  -  r=%7.5f", alpha, r));
  EXPECT_DOUBLE_EQ(alpha, 0.01);
  // The optimisation tries other settings while it runs. Afterwards the interval must be back in
  // the control and in the model, and the alpha back at the program's setting.
  EXPECT_EQ(w.ComboBox10->currentIndex(), kIntervalB);
  EXPECT_DOUBLE_EQ(w.NumInp3->Value(), CompositeSettings().Alpha);
  EXPECT_EQ(w.Model()->CorrelationInterval, kIntervalB);
}

TEST_F(OlderWindowTest, NotificationsAndClosing) {
  RUR_S22_New& w = Open();
  const std::int32_t collections = w.Model()->ZoneCollections;
  // The LBC moved: a recalculation with a new collection of events.
  w.UserMessage(1374, 1001, 0);
  EXPECT_EQ(w.Model()->ZoneCollections, collections + 1);
  w.UserMessage(1374, 1, 0);
  EXPECT_EQ(w.Model()->ZoneCollections, collections + 1);
  EXPECT_TRUE(w.UserMessage(1382, 0, 0));
  // Closing is refused while a calculation runs.
  w.Model()->Busy = true;
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  w.Model()->Busy = false;
  const QPointer<RUR_S22_New> guard = &w;
  w.UserMessage(1352, 0, 0);
  // The window is destroyed through a deferred delete, and no event loop runs here to deliver it,
  // so the event is sent explicitly. The guard and the entry in windows_ then become null, and
  // OlderCompositeWindow() no longer returns the window.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(guard.isNull());
  EXPECT_EQ(OlderCompositeWindow(), nullptr);
}

}  // namespace
}  // namespace pendrel
