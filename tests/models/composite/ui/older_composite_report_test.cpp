// The report of the older "Astronomy (Composite)" window on a small
// per-bar table with two active objects: the "Report" options window
// (design, filter check, files, tutorial), the report's scan, list, Box
// and events, its document and pictures, its failures, and the "Picture"
// export with its "Picture Attributes" dialog.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../older_composite_fixture.h"
#include "astro_events/per_bar/grid_utilities.h"
#include "events/models/event_models.h"
#include "foundation/drawing/watermark.h"
#include "foundation/files/program_files.h"
#include "foundation/text/glyph_text.h"
#include "foundation/ui/advisor.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/help_viewer.h"
#include "foundation/ui/num_input.h"
#include "models/composite/composite_settings.h"
#include "models/composite/older/older_report.h"
#include "models/composite/ui/composite_report_options.h"
#include "models/composite/ui/older_composite_box_window.h"
#include "models/composite/ui/older_composite_window.h"
#include "models/composite/ui/picture_attributes.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"

namespace pendrel {
namespace {

using namespace test_older;
using Options = RUR_S22_AddSum1A;
namespace fs = std::filesystem;

// Binary mode leaves the line endings as the program wrote them. A file that does not exist gives
// an empty string, not an error, so a check for non-empty text also proves that the file was
// written.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The texts go through FromQt so that they compare directly with the model's std::string names, in
// the order of the rows.
std::vector<std::string> Items(const QListWidget& list) {
  std::vector<std::string> items;
  for (int i = 0; i < list.count(); ++i) items.push_back(platform::FromQt(list.item(i)->text()));
  return items;
}

// The viewers the report opened, closed again.
int CloseViewers() {
  // The return value lets a test count the viewers and remove them in one call: 1 after a shown
  // document, 0 where nothing should open. Hidden viewers are neither counted nor deleted.
  int count = 0;
  // topLevelWidgets returns its list by value, so deleting a viewer in the body does not disturb
  // the loop.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* viewer = qobject_cast<TWW_Html_Help*>(w); viewer != nullptr && viewer->isVisible()) {
      ++count;
      viewer->close();
      delete viewer;
    }
  return count;
}

// Drives the real window through its own buttons. A modal dialog would block the test, so each
// answer is queued in dialogs_ before the click that opens the dialog, and the answers are used up
// in the order they were queued.
class OlderReportTest : public OlderCompositeTest {
 protected:
  // The prices are a sine between 90 and 110 with a period of about 50 bars (2 pi x 8). The LBC at
  // bar 150 leaves 50 bars behind it.
  void SetUp() override {
    OlderCompositeTest::SetUp();
    Build(
        200, kDay, [](std::int32_t i) { return 100 + 10 * std::sin(i / 8.0); }, SunAt(3, 3.7));
    // The Sun and the Moon only: two positions and one pair.
    table_.ActiveObjects.fill(0);
    // The tests' counts rest on these two objects: two position terms, plus one pair term for each
    // pair mode that is on.
    table_.ActiveObjects[0] = table_.ActiveObjects[1] = 1;
    profile_.SetLbc(table_.TimeOfBar(150));
  }
  // The order matters. The rename switch is global and must not reach the next test, even after a
  // failed assertion, and the windows hold pointers to table_ and profile_, so they go before the
  // base class tears those down. A QPointer whose window is already gone yields null, which delete
  // accepts.
  void TearDown() override {
    CloseViewers();
    platform::SetFailRenameForTests(false);
    for (QPointer<RUR_S22_New>& w : windows_) delete w.data();
    OlderCompositeTest::TearDown();
  }
  // Gives a shown window with its report panel open. The links are set before show, because
  // showing hands the table's objects to the options window. The window stays owned by windows_
  // until TearDown.
  RUR_S22_New& Open() {
    auto* w = new RUR_S22_New;
    windows_.emplace_back(w);
    w->SetLinks(&table_, &profile_);
    w->show();
    w->SpeedButton8->click();
    w->SpeedButton18->click();  // "Report Panel"
    return *w;
  }
  // Scans "Geo" only with every term kept (the Sun makes less than a cycle
  // before the LBC), unless a test says otherwise.
  static void Defaults(Options& o) {
    o.ComboBox1->setCurrentIndex(kFilterAllTerms);
    o.CheckBox10->setChecked(false);
    // The window starts with 1.5 here. 0 also lets a term with less than one cycle through, while
    // the 100 used in a later test leaves no term at all.
    o.NumInp2->SetValue(0);
  }
  // "Report" with the options window driven by `set` and confirmed.
  void Report(RUR_S22_New& w, const std::function<void(Options&)>& set) {
    // The callback runs only when the click at the end opens the options window. The cast relies
    // on that window being the first modal one to appear.
    dialogs_.AnswerModal([&](QWidget& window) {
      auto& o = static_cast<Options&>(window);
      // Showing the window reads the saved defaults, so it has to come before Defaults and `set`;
      // otherwise the file could overwrite the values of the test. `set` comes last so that it can
      // override Defaults.
      o.show();
      Defaults(o);
      if (set) set(o);
      o.BitBtn1->click();
      // The OK button leaves its result in this property, and returning it ends the modal call as
      // a user's click would. If OK is disabled the click does nothing and the result is not mrOk.
      return o.property("modalResult").toInt();
    });
    w.BitBtn3->click();
  }
  std::string Temp() const { return ProgramFilePath("Temp"); }

  platform::TestDialogs dialogs_;
  std::vector<QPointer<RUR_S22_New>> windows_;
};

// Pins the state that other tests start from: the defaults of the options window, what showing the
// composite window passes to it, and the switches that hide panels. The window is not opened here,
// only inspected through its owner.
TEST_F(OlderReportTest, OptionsWindowDesignAndWhatTheOwnerGivesIt) {
  RUR_S22_New& w = Open();
  Options& o = *w.ReportOptions;
  EXPECT_EQ(o.windowTitle(), QString::fromUtf8(u8"Отчет"));
  EXPECT_TRUE(o.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(o.ComboBox2->currentIndex(), kReportCreate);
  EXPECT_EQ(o.ComboBox2->itemText(0), QString::fromUtf8(u8"Не создавать"));
  EXPECT_EQ(o.CheckBox2->text(), QString::fromUtf8(u8"Коммернтарии"));
  EXPECT_EQ(o.CheckBox15->text(), "Angle Difference");
  EXPECT_EQ(o.ComboBox1->currentIndex(), kFilterCorrelationPositive);
  EXPECT_EQ(o.ComboBox1->count(), kReportFilters);
  EXPECT_EQ(o.ComboBox3->currentIndex(), 0);
  EXPECT_EQ(o.ScrollBar1->value(), 90);
  EXPECT_EQ(o.ScrollBar1->minimum(), 5);
  EXPECT_EQ(o.SpinEdit1->value(), 500);
  EXPECT_EQ(o.SpinEdit2->value(), 350);
  EXPECT_DOUBLE_EQ(o.NumInp1->Value(), 0.5);
  EXPECT_DOUBLE_EQ(o.NumInp2->Value(), 1.5);
  EXPECT_FALSE(o.ComboBox10->isEnabled());
  // isHidden looks at the widget's own hide flag, so it works although the options window is not
  // on screen. isVisible would be false for every child here and prove nothing.
  EXPECT_TRUE(o.CheckBoxNN->isHidden());
  EXPECT_TRUE(o.Panel2->isHidden());
  EXPECT_TRUE(o.BitBtn4->isHidden());
  EXPECT_TRUE(o.CheckBox1->isChecked() && o.CheckBox10->isChecked() && o.CheckBox15->isChecked());
  EXPECT_FALSE(o.CheckBox8->isChecked() || o.CheckBox16->isChecked() || o.CheckBox6->isChecked());
  // Showing the composite window hands over its objects and harmonics.
  ASSERT_EQ(o.CheckListBox1->count(), 74);
  EXPECT_TRUE(o.CheckListBox1->Checked(0));
  EXPECT_FALSE(o.CheckListBox1->Checked(1));
  // The addresses are compared, not the contents: the options window works on the owner's own set,
  // so loading a component with objects changes the composite window directly.
  EXPECT_EQ(o.Objects, &w.ActiveObjects);
  EXPECT_EQ(w.ActiveObjects, (ObjectSet{0, 1}));
  std::string objects;
  // The expected caption comes from the same function and the same set, so the check holds
  // whatever names the groups have.
  SignGroupsText(w.ActiveObjects, 0, objects);
  EXPECT_EQ(platform::FromQt(o.BitBtn3->text()), objects);
  // A daily history has no positions in mundo.
  EXPECT_FALSE(o.CheckBox6->isEnabled());

  // "Do not Create" hides the document's switches; "Run Neural Net" shows
  // its panel.
  EXPECT_FALSE(o.Panel1->isHidden());
  o.ComboBox2->setCurrentIndex(kReportDoNotCreate);
  EXPECT_TRUE(o.Panel1->isHidden());
  EXPECT_FALSE(o.ReportWanted());
  o.ComboBox2->setCurrentIndex(kReportSaveIntoFile);
  EXPECT_FALSE(o.Panel1->isHidden());
  o.CheckBoxNN->setChecked(true);
  EXPECT_FALSE(o.Panel2->isHidden());

  // The harmonics scanned per coordinate.
  o.CheckListBox1->SetChecked(2, true);
  EXPECT_EQ(o.HarmonicCount(0), 2);
  EXPECT_EQ(o.HarmonicIndex(0, 1), 2);
  EXPECT_EQ(o.HarmonicIndex(0, 2), -1);
  EXPECT_EQ(o.HarmonicCount(3), 1);
  EXPECT_EQ(o.HarmonicIndex(4, 0), 0);
  EXPECT_EQ(o.HarmonicCountByCode(kTermHelio), 2);
  EXPECT_EQ(o.HarmonicCountByCode(4), 1);
  EXPECT_EQ(o.HarmonicCountByCode(5), 1);
}

// Sets the two availability flags by hand and compares the window with CheckFilter's own answer,
// so the test covers how the result is displayed: text, colour, OK button and interval controls.
TEST_F(OlderReportTest, FilterCheckShowsTheReasonInRedAndDisablesOk) {
  RUR_S22_New& w = Open();
  Options& o = *w.ReportOptions;
  // The kind and its caption are set together, as the report command does, because the message
  // quotes the caption.
  o.IntervalKind = 1;
  IntervalCaption(1, o.IntervalName);
  struct Case {
    std::int32_t filter;
    bool correlation, zones, usable, interval_shown;
  };
  // A correlation filter needs correlation and shows the interval controls even when it is
  // unusable. The predictable-or-active filter needs zones and hides them. The active-zone filter
  // is usable with neither flag.
  const Case cases[] = {
      {kFilterCorrelationPositive, false, true, false, true},
      {kFilterPredictableOrActive, false, true, true, false},
      {kFilterPredictableOrActive, true, false, false, false},
      {kFilterCorrelationAndPredictableOrActive, true, true, true, true},
      {kFilterActiveZone, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filter);
    o.CorrelationAvailable = c.correlation;
    o.PredictableAvailable = c.zones;
    // The user's choice of a filter checks it.
    o.ComboBox1->setCurrentIndex(kFilterAllTerms);
    o.ComboBox1->setCurrentIndex(c.filter);
    const TFilterCheck expected = CheckFilter(c.filter, c.correlation, c.zones, 1, o.IntervalName);
    EXPECT_EQ(o.MemoLines(), expected.Lines);
    EXPECT_EQ(o.BitBtn1->isEnabled(), c.usable);
    EXPECT_EQ(o.MemoColor(), c.usable ? Options::kUsableColor : Options::kUnusableColor);
    EXPECT_EQ(!o.Label8->isHidden(), c.interval_shown);
    EXPECT_EQ(!o.ComboBox10->isHidden(), c.interval_shown);
  }
  // The red line names the verifying interval, its advice right after.
  o.CorrelationAvailable = false;
  o.ComboBox1->setCurrentIndex(kFilterCorrelationPositive);
  ASSERT_EQ(o.MemoLines().size(), 2u);
  EXPECT_TRUE(Contains(o.MemoLines()[0], "on Verifying interval.To define verifying interval"));
  EXPECT_EQ(o.MemoLines()[1], "");
}

// Checks the two ways into the options window: the button, which passes on the window's interval
// and model state, and BitBtn3Click(true), which also presets a run without a document. Both are
// cancelled, so only the handover is tested.
TEST_F(OlderReportTest, ReportCommandHandsTheWindowsStateToTheOptions) {
  RUR_S22_New& w = Open();
  w.ComboBox10->setCurrentIndex(kIntervalAB);
  w.CheckBox9->setChecked(false);
  // Set inside the callback. Without it the test would pass even if the options window never
  // opened and none of the inner expectations ran.
  bool checked = false;
  dialogs_.AnswerModal([&](QWidget& window) {
    auto& o = static_cast<Options&>(window);
    o.show();
    EXPECT_EQ(o.IntervalKind, kIntervalAB);
    std::string caption;
    IntervalCaption(kIntervalAB, caption);
    EXPECT_EQ(o.IntervalName, caption);
    EXPECT_EQ(o.ComboBox10->currentIndex(), kIntervalAB);
    EXPECT_EQ(o.CorrelationAvailable, w.Model()->EnoughTargetPoints);
    EXPECT_FALSE(o.PredictableAvailable);
    // Without "Calculate" and without a zones kind the zone switches are
    // off.
    EXPECT_FALSE(o.CheckBox3->isEnabled());
    EXPECT_FALSE(o.CheckBox3->isChecked());
    EXPECT_FALSE(o.CheckBox4->isEnabled());
    EXPECT_EQ(o.Owner, &w);
    EXPECT_FALSE(o.CheckBoxNN->isChecked());
    checked = true;
    return int{platform::mrCancel};
  });
  w.BitBtn3->click();
  EXPECT_TRUE(checked);
  // Cancel scans nothing.
  EXPECT_EQ(w.ListBox1->count(), 0);
  EXPECT_TRUE(w.BitBtn3->isEnabled());

  // From the main window's solution commands: no document, the neural net
  // run, the document group hidden and the pointer sent to OK.
  dialogs_.AnswerModal([&](QWidget& window) {
    auto& o = static_cast<Options&>(window);
    o.show();
    EXPECT_EQ(o.ComboBox2->currentIndex(), kReportDoNotCreate);
    EXPECT_TRUE(o.CheckBoxNN->isChecked());
    EXPECT_FALSE(o.Panel2->isHidden());
    EXPECT_TRUE(o.GroupBox8->isHidden());
    EXPECT_TRUE(o.CursorToOk);
    // Called directly instead of waiting for a real activation. The request to move the pointer is
    // used up by the first activation, so a later one leaves the pointer alone.
    o.FormActivate();
    EXPECT_FALSE(o.CursorToOk);
    return int{platform::mrCancel};
  });
  w.BitBtn3Click(true);
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

// Follows the options through their files: the defaults written by Save1Click and read at each
// show, and the components, which can also carry the object set. The steps build on each other,
// since the defaults saved first are what the later shows read.
TEST_F(OlderReportTest, OptionsAndComponentFiles) {
  RUR_S22_New& w = Open();
  Options& o = *w.ReportOptions;
  o.CheckListBox1->SetChecked(2, true);
  o.ComboBox2->setCurrentIndex(kReportDoNotCreate);
  o.Save1Click();
  const std::string defaults = ProgramFilePath("Ini") + Options::kOptionsFile;
  const std::string text = ReadText(defaults);
  // The keys in their order, then the object set.
  std::vector<std::string> keys;
  std::istringstream lines(text);
  // Takes the part before the first '=' of each line and skips lines without one, so the
  // comparison pins the names and their order but not the values.
  for (std::string line; std::getline(lines, line);)
    if (const std::size_t eq = line.find('='); eq != std::string::npos)
      keys.push_back(line.substr(0, eq));
  const std::vector<std::string> expected = {"ComboBox2",
                                             "CheckBox2",
                                             "CheckBox3",
                                             "CheckBox4",
                                             "ComboBox3",
                                             "ScrollBar1",
                                             "SpinEdit1",
                                             "SpinEdit2",
                                             "CheckBox12",
                                             "CheckBox7",
                                             "NumInp1",
                                             "NumInp2",
                                             "ComboBox1",
                                             "CheckBox15",
                                             "CheckBox16",
                                             "CheckBox1",
                                             "CheckBox8",
                                             "CheckBox10",
                                             "CheckBox9",
                                             "CheckBox18",
                                             "CheckBox6",
                                             "CheckListBox1",
                                             "NumInpMinCorrelation",
                                             "OBJECTS"};
  EXPECT_EQ(keys, expected);
  EXPECT_TRUE(Contains(text, "CheckListBox1=1H~3H~"));
  EXPECT_TRUE(Contains(text, "OBJECTS=0,1"));
  // "Run Neural Net" is not stored.
  EXPECT_FALSE(Contains(text, "CheckBoxNN"));

  // Shown twice, the saved defaults come back both times; the object set
  // is the owner's.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    o.ComboBox2->setCurrentIndex(kReportSaveIntoFile);
    o.CheckListBox1->SetChecked(2, false);
    // Differs from the stored "0,1" on purpose: if showing the window applied the OBJECTS line,
    // this set would be lost.
    w.ActiveObjects = ObjectSet{1};
    o.show();
    EXPECT_EQ(o.ComboBox2->currentIndex(), kReportDoNotCreate);
    EXPECT_TRUE(o.CheckListBox1->Checked(2));
    EXPECT_EQ(w.ActiveObjects, ObjectSet{1});
    o.hide();
  }
  // A component read with its objects.
  o.LoadOptions(defaults, true);
  EXPECT_EQ(w.ActiveObjects, (ObjectSet{0, 1}));
  // A silent run reads no defaults.
  o.Silent = true;
  o.ComboBox2->setCurrentIndex(kReportCreate);
  o.show();
  EXPECT_EQ(o.ComboBox2->currentIndex(), kReportCreate);
  o.hide();

  // An empty set is "*"; a file without a checked harmonic checks the
  // first one; a missing file changes nothing.
  w.ActiveObjects = ObjectSet();
  for (int i = 0; i < o.CheckListBox1->count(); ++i) o.CheckListBox1->SetChecked(i, false);
  const std::string bare = ProgramFilePath("Ini") + "bare.ini";
  o.WriteDef(bare);
  EXPECT_TRUE(Contains(ReadText(bare), "OBJECTS=*"));
  // Row 5 is checked after the file was written with no harmonic. Loading must therefore clear it,
  // and then fall back to row 0 so that the list is never left without a harmonic.
  o.CheckListBox1->SetChecked(5, true);
  o.LoadOptions(bare, false);
  EXPECT_TRUE(o.CheckListBox1->Checked(0));
  EXPECT_FALSE(o.CheckListBox1->Checked(5));
  o.ComboBox1->setCurrentIndex(kFilterPredictable);
  o.LoadOptions(ProgramFilePath("Ini") + "missing.ini", true);
  EXPECT_EQ(o.ComboBox1->currentIndex(), kFilterPredictable);

  // A component goes into "Solutions" as ".in2", wherever the dialog was;
  // the window's context menu offers it.
  EXPECT_EQ(o.contextMenuPolicy(), Qt::CustomContextMenu);
  ASSERT_EQ(o.PopupMenu1->actions().size(), 2);
  // Only the base name of the answer is used: "mine.txt" in "Work" becomes "mine.in2" in
  // "Solutions".
  dialogs_.AnswerText(ProgramFilePath("Work") + "mine.txt");
  o.PopupMenu1->actions()[1]->trigger();
  EXPECT_TRUE(fs::exists(ProgramFilePath("Solutions") + "mine.in2"));
  dialogs_.AnswerText("", platform::mrCancel);
  o.SaveasPDComponent1Click();
  // Counts the entries of the folder. One entry means that the cancelled dialog added nothing to
  // the file saved before it.
  EXPECT_EQ(std::distance(fs::directory_iterator(ProgramFilePath("Solutions")), {}), 1);
}

// Calls FormActivate directly with TutorialPending set. The notes are modal and come one after
// another; between them the code looks at the flag behind OutsideBreak, which lets the caller end
// the sequence early.
TEST_F(OlderReportTest, TutorialShowsItsThreeNotesUnlessBroken) {
  RUR_S22_New& w = Open();
  Options& o = *w.ReportOptions;
  std::vector<std::string> notes;
  bool stop = false;
  const auto note = [&](bool breaks) {
    // `breaks` is captured by value because the callback runs later, when the parameter of `note`
    // no longer exists. The other captures refer to locals of the test and stay valid.
    dialogs_.AnswerModal([&, breaks](QWidget& window) {
      notes.push_back(static_cast<TWW_MergeText1&>(window).Text());
      if (breaks) stop = true;
      return int{platform::mrOk};
    });
  };
  for (int i = 0; i < 3; ++i) note(false);
  o.TutorialPending = true;
  o.AdvisorOn = true;
  o.OutsideBreak = &stop;
  o.FormActivate();
  EXPECT_EQ(notes, (std::vector<std::string>{
                       "Now you can vary the options for the Composite Timing Model",
                       "See Help for details", "When options are set, press \"OK\" button"}));
  EXPECT_FALSE(o.TutorialPending);
  EXPECT_FALSE(o.BitBtn4->isHidden());
  // "Help" opens its page in the program's viewer.
  fs::create_directories(ProgramFilePath("Help"));
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before the help button looks for it.
  std::ofstream(ProgramFilePath("Help") + "vary_comp_mod.htm") << "<html></html>";
  o.BitBtn4->click();
  EXPECT_EQ(CloseViewers(), 1);
  // The outside break ends it after the first note.
  notes.clear();
  // Only one answer is queued. Its callback sets the stop flag while the first note is open, so no
  // second note may ask for an answer.
  note(true);
  o.TutorialPending = true;
  o.FormActivate();
  EXPECT_EQ(notes.size(), 1u);
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

// The full path of a run without a document: scan, list, gauge, events clipboard and Box, then the
// window's return to its idle state. A second run with no pair mode checks how old results are
// cleared.
TEST_F(OlderReportTest, DoNotCreateScansListsExportsAndFillsTheBox) {
  RUR_S22_New& w = Open();
  std::vector<int> gauge;
  QObject::connect(w.Gauge1, &QProgressBar::valueChanged, [&](int v) { gauge.push_back(v); });
  // Emptied first, so that a count above zero can only come from this run.
  ClearEventsClipboard();
  Report(w, [](Options& o) {
    o.ComboBox2->setCurrentIndex(kReportDoNotCreate);
    o.CheckBox16->setChecked(true);
  });
  // Position 0, position 1, the pair as difference, then as mid-point.
  const std::vector<std::string> items = Items(*w.ListBox1);
  // Two positions plus one pair in two modes make 4. CheckBox15, the difference, is on by default,
  // and CheckBox16 was switched on above.
  ASSERT_EQ(items.size(), 4u);
  const std::string sun = platform::FromQt(w.ComboBox2->itemText(0));
  const std::string moon = platform::FromQt(w.ComboBox2->itemText(1));
  // rfind with position 0 tests for a prefix: it gives 0 only when the text starts with the name.
  EXPECT_EQ(items[0].rfind(sun, 0), 0u);
  EXPECT_EQ(items[1].rfind(moon, 0), 0u);
  EXPECT_EQ(items[2].rfind(sun + " -  " + moon, 0), 0u) << items[2];
  EXPECT_EQ(items[3].rfind(sun + " /  " + moon, 0), 0u) << items[3];
  EXPECT_TRUE(Contains(items[0], "  (T "));
  EXPECT_EQ(w.ResultTerms.size(), 4u);
  // Every pair mode counts its pairs: the gauge ends full on the last term.
  EXPECT_EQ(gauge, (std::vector<int>{0, 25, 50, 75, 100}));
  ASSERT_NE(w.CompositeBox, nullptr);
  EXPECT_EQ(w.CompositeBox->Box().Terms.size(), 4u);
  EXPECT_TRUE(w.CompositeBox->isVisible());
  // The Box keeps a pointer to the options window's scroll bar instead of a copy of its value.
  EXPECT_EQ(w.CompositeBox->PictureOptions, w.ReportOptions->ScrollBar1);
  EXPECT_EQ(w.StatusBar1->text(), "4 terms added");
  EXPECT_GT(EventsClipboard().Count(), 0);
  EXPECT_FALSE(fs::exists(Temp() + "CompositeTemp.htm"));
  // The window is back: panels, list and the busy flag.
  EXPECT_FALSE(w.ReportBusy);
  EXPECT_TRUE(w.Panel13->isHidden());
  EXPECT_FALSE(w.PaintBox2->isHidden());
  EXPECT_TRUE(w.ListBox1->isEnabled());
  EXPECT_TRUE(w.PageControl2->isEnabled());
  EXPECT_EQ(CloseViewers(), 0);

  // A listed term shows in the window.
  w.ListBox1->setCurrentRow(0);
  // Selecting a row does not send itemClicked, so the signal is emitted by hand. A position puts
  // the same object into both combo boxes, while the pair in row 2 puts its second object into
  // ComboBox1.
  emit w.ListBox1->itemClicked(w.ListBox1->item(0));
  EXPECT_EQ(w.ComboBox2->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
  emit w.ListBox1->itemClicked(w.ListBox1->item(2));
  EXPECT_EQ(w.ComboBox2->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox1->currentIndex(), 1);

  // With both pair modes off nothing is scanned: the list is emptied and
  // the Box closed.
  Report(w, [](Options& o) {
    o.CheckBox15->setChecked(false);
    o.CheckBox16->setChecked(false);
  });
  EXPECT_EQ(w.ListBox1->count(), 0);
  EXPECT_FALSE(w.CompositeBox->isVisible());
  // Closing only hides the Box. It still holds the four terms of the previous run, so its term
  // count does not tell what the last scan found.
  EXPECT_EQ(w.CompositeBox->Box().Terms.size(), 4u);
}

// "Min Correlation" raises the bar of the correlation filters: a term is
// kept when its correlation has a value and exceeds the minimum.
TEST_F(OlderReportTest, MinCorrelationFiltersTheCorrelationTerms) {
  // The reference values come from the product itself: one unfiltered scan gives the texts and
  // correlations, and each filtered scan is compared with the same rule applied to that list.
  RUR_S22_New& w = Open();
  const auto scan = [&](int filter, double minimum) {
    Report(w, [&](Options& o) {
      o.ComboBox2->setCurrentIndex(kReportDoNotCreate);
      o.CheckBox12->setChecked(false);
      o.CheckBox16->setChecked(true);
      o.ComboBox1->setCurrentIndex(filter);
      o.NumInpMinCorrelation->SetValue(minimum);
    });
    return Items(*w.ListBox1);
  };
  // Every term with the correlation the scan computed for it: the gauge
  // moves once per term, right after the term's calculation.
  std::vector<double> computed;
  const auto connection = QObject::connect(w.Gauge1, &QProgressBar::valueChanged, [&](int v) {
    // The gauge's reset to 0 comes before the first term and has no correlation of its own, so it
    // is skipped.
    if (v > 0) computed.push_back(w.Model()->Correlation);
  });
  const std::vector<std::string> all = scan(kFilterAllTerms, 0);
  // Disconnected before the filtered scans, which would otherwise add their own values and break
  // the pairing of texts and correlations by index.
  QObject::disconnect(connection);
  ASSERT_EQ(all.size(), 4u);
  ASSERT_EQ(computed.size(), all.size());
  std::vector<std::pair<std::string, double>> terms;
  for (std::size_t i = 0; i < all.size(); ++i) terms.emplace_back(all[i], computed[i]);
  // States the rule of the filter: values from 1e10 up count as no correlation, and the comparison
  // is strict, so a term exactly at the minimum is dropped.
  const auto expected = [&](double minimum) {
    std::vector<std::string> kept;
    for (const auto& [text, r] : terms)
      if (r < 1e10 && r > minimum) kept.push_back(text);
    return kept;
  };
  std::vector<double> values;
  for (const auto& term : terms)
    if (term.second < 1e10) values.push_back(term.second);
  ASSERT_FALSE(values.empty());
  std::sort(values.begin(), values.end());
  // Without a minimum, halfway up the correlations, at the largest and,
  // where the minimum does not apply, with "All Terms".
  struct Case {
    const char* name;
    int filter;
    double minimum;
  };
  // With four values this is index 2, the third smallest. The lower bound of 0 keeps the minimum
  // in the range where it only tightens the positive filter.
  const double middle = std::max(0.0, values[values.size() / 2]);
  // The fixture's terms spread so that the middle minimum drops some
  // positive ones and keeps others.
  EXPECT_LT(expected(middle).size(), expected(0).size());
  EXPECT_FALSE(expected(middle).empty() && values.back() > middle);
  // At the largest correlation the strict comparison keeps nothing. The last case sets 0.999 with
  // "All Terms" and expects the full list, since that filter ignores the minimum.
  for (const Case& c : std::initializer_list<Case>{
           {"no minimum", kFilterCorrelationPositive, 0},
           {"middle", kFilterCorrelationPositive, middle},
           {"largest", kFilterCorrelationPositive, std::max(0.0, values.back())},
           {"all terms", kFilterAllTerms, 0.999}}) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> kept = scan(c.filter, c.minimum);
    EXPECT_EQ(kept, c.filter == kFilterAllTerms ? all : expected(c.minimum));
  }
  EXPECT_EQ(scan(kFilterCorrelationPositive, 0.999), expected(0.999));
}

// Queues its own answer because the Report helper clicks the button, which is the other way in.
// The callback leaves ComboBox2 alone, so the missing document is due to BitBtn3Click(true).
TEST_F(OlderReportTest, SolutionCommandsExportTheEventsWithoutADocument) {
  RUR_S22_New& w = Open();
  ClearEventsClipboard();
  dialogs_.AnswerModal([&](QWidget& window) {
    auto& o = static_cast<Options&>(window);
    o.show();
    Defaults(o);
    o.BitBtn1->click();
    return o.property("modalResult").toInt();
  });
  w.BitBtn3Click(true);
  // Two positions and one difference; the mid-point mode is off by default.
  EXPECT_EQ(w.ListBox1->count(), 3);
  EXPECT_GT(EventsClipboard().Count(), 0);
  EXPECT_FALSE(fs::exists(Temp() + "CompositeTemp.htm"));
  EXPECT_EQ(CloseViewers(), 0);
}

// Runs the document path three times: with the default picture size, with another size, and with a
// filter that keeps nothing. The same temporary page is rewritten each time, so the text is read
// after its own run.
TEST_F(OlderReportTest, CreateWritesTheDocumentAndPicturesAndShowsIt) {
  RUR_S22_New& w = Open();
  Report(w, [](Options& o) { o.CheckBox12->setChecked(false); });
  const std::string page = ReadText(Temp() + "CompositeTemp.htm");
  ASSERT_FALSE(page.empty());
  // The link "#A2_angl" and the anchor of that name are both expected, so the contents list leads
  // somewhere. The picture names carry the object indexes: 0 and 1 for the positions, 0_1 for the
  // pair.
  for (const char* part :
       {"<html><body>", "Content:", "<a href=\"#A1\">Geo Longitude Position</a>",
        "<a href=\"#A2_angl\">Geo Longitude Aspects</a>",
        "<a name=\"A2_angl\"></a><font size=\"4\"><b><center>Geo Longitude Aspects:",
        "src=\"temp_geo_pos_0_0.jpg\"", "src=\"temp_geo_pos_1_0.jpg\"",
        "src=\"temp_geo_angle_0_1_angl_0.jpg\"", "reveals <b>3</b> important factors",
        "</b>  3 points</center>", "</html></body>"})
    EXPECT_TRUE(Contains(page, part)) << part;
  // The phase section was not scanned and leaves no trace.
  EXPECT_FALSE(Contains(page, "Planetary Phase"));
  // Pictures one pixel smaller than the choice.
  const QImage picture(platform::ToQt(Temp() + "temp_geo_pos_0_0.jpg"));
  // The default choice of 500 x 350 gives 499 x 349, and the 300 x 200 chosen below gives 299 x
  // 199.
  EXPECT_EQ(picture.size(), QSize(499, 349));
  EXPECT_TRUE(fs::exists(Temp() + "temp_geo_angle_0_1_angl_0.jpg"));
  EXPECT_EQ(CloseViewers(), 1);
  EXPECT_EQ(w.CompositeBox, nullptr);

  // Another size, and a kept count of none: the title, the notice, the
  // footer.
  Report(w, [](Options& o) {
    o.SpinEdit1->setValue(300);
    o.SpinEdit2->setValue(200);
  });
  EXPECT_EQ(QImage(platform::ToQt(Temp() + "temp_geo_pos_0_0.jpg")).size(), QSize(299, 199));
  CloseViewers();
  // Removed so that the check at the end can tell a picture newly written by the empty run from
  // one left by the run before.
  fs::remove(Temp() + "temp_geo_pos_0_0.jpg");
  Report(w, [](Options& o) { o.NumInp2->SetValue(100); });
  const std::string none = ReadText(Temp() + "CompositeTemp.htm");
  EXPECT_TRUE(Contains(none, "No Active Composites!"));
  EXPECT_FALSE(Contains(none, "Content:"));
  EXPECT_FALSE(Contains(none, "<img"));
  EXPECT_FALSE(fs::exists(Temp() + "temp_geo_pos_0_0.jpg"));
  EXPECT_EQ(w.ListBox1->count(), 0);
}

// Three dialogs follow one another: the options, the file name and the closing message. Their
// answers are queued in that order before the click.
TEST_F(OlderReportTest, SaveIntoFileNamesPicturesAfterTheDocument) {
  RUR_S22_New& w = Open();
  const std::string folder = ProgramFilePath("Work");
  fs::create_directories(folder);
  dialogs_.AnswerModal([&](QWidget& window) {
    auto& o = static_cast<Options&>(window);
    o.show();
    Defaults(o);
    o.ComboBox2->setCurrentIndex(kReportSaveIntoFile);
    o.BitBtn1->click();
    return o.property("modalResult").toInt();
  });
  dialogs_.AnswerText(folder + "My Report.htm");
  dialogs_.Answer(platform::mrOk);
  w.BitBtn3->click();
  const std::string document = folder + "My Report.htm";
  // The prefix is the document's whole file name in lower case without the space and the dot: "My
  // Report.htm" gives "myreporthtm". It replaces the "temp" of the temporary report.
  EXPECT_TRUE(Contains(ReadText(document), "src=\"myreporthtm_geo_pos_0_0.jpg\""));
  EXPECT_TRUE(fs::exists(folder + "myreporthtm_geo_angle_0_1_angl_0.jpg"));
  const auto& shown = dialogs_.Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().caption, "Document");
  EXPECT_EQ(shown.back().text,
            "Document " + document + " has been created!\nIt contains 3 pictures.");
  EXPECT_EQ(CloseViewers(), 0);

  // A cancelled save dialog scans nothing; the Box is shown all the same.
  dialogs_.ClearShown();
  // No file name is queued this time, which counts as a cancelled dialog. The options were
  // confirmed with OK, so the window still has to leave its busy state.
  Report(w, [](Options& o) { o.ComboBox2->setCurrentIndex(kReportSaveIntoFile); });
  EXPECT_EQ(w.ListBox1->count(), 0);
  ASSERT_NE(w.CompositeBox, nullptr);
  EXPECT_TRUE(w.CompositeBox->isVisible());
  EXPECT_TRUE(w.CompositeBox->Box().Terms.empty());
  EXPECT_FALSE(w.ReportBusy);
  EXPECT_TRUE(w.PageControl1->isEnabled());
}

// Checks two harmonics in both runs and changes only the coordinate, so the drop from 6 terms to 3
// comes from the linear coordinate ignoring the second harmonic.
TEST_F(OlderReportTest, LinearCoordinatesScanTheFirstHarmonicOnly) {
  RUR_S22_New& w = Open();
  const auto harmonics = [](Options& o) {
    o.ComboBox2->setCurrentIndex(kReportDoNotCreate);
    o.CheckBox12->setChecked(false);
    o.CheckListBox1->SetChecked(1, true);
  };
  Report(w, harmonics);
  EXPECT_EQ(w.ListBox1->count(), 6);  // (2 positions + 1 pair) x 2 harmonics
  Report(w, [&](Options& o) {
    harmonics(o);
    o.CheckBox1->setChecked(false);
    o.CheckBox9->setChecked(true);  // "Declination"
  });
  EXPECT_EQ(w.ListBox1->count(), 3);
  for (const std::string& item : Items(*w.ListBox1)) EXPECT_TRUE(Contains(item, "DECL")) << item;
}

// Acts from inside the scan: the gauge's signal calls the lambda directly, while the report is
// still running. That is the only moment at which closing and breaking can be tried.
TEST_F(OlderReportTest, BreakKeepsTheTermsSoFarAndShowsNothing) {
  RUR_S22_New& w = Open();
  bool closed_while_busy = false;
  QObject::connect(w.Gauge1, &QProgressBar::valueChanged, [&](int v) {
    // Three terms move the gauge through 33, 66 and 100, so 66 is reached once, after the second
    // term is calculated but before it is listed.
    if (v != 66) return;  // the second of three terms
    // The busy window must refuse to close, since the running scan still uses it.
    w.close();
    closed_while_busy = !w.isVisible();
    w.BitBtn8->click();  // "Break"
  });
  Report(w, [](Options& o) { o.CheckBox12->setChecked(false); });
  EXPECT_FALSE(closed_while_busy);
  // The first term is kept; the break comes while the second one runs.
  EXPECT_EQ(w.ListBox1->count(), 1);
  const std::string page = ReadText(Temp() + "CompositeTemp.htm");
  // The document of a broken run is still written, with the terms finished so far. Only the viewer
  // is left out.
  EXPECT_TRUE(Contains(page, "src=\"temp_geo_pos_0_0.jpg\""));
  EXPECT_FALSE(Contains(page, "temp_geo_pos_1_0.jpg"));
  EXPECT_EQ(CloseViewers(), 0);
  EXPECT_FALSE(w.ReportBusy);
}

TEST_F(OlderReportTest, APictureThatCannotBeWrittenStopsTheReport) {
  RUR_S22_New& w = Open();
  // Makes every rename fail. That this surfaces as a picture error shows that pictures get their
  // final name by a rename. The switch is turned off right after the run, before the checks.
  platform::SetFailRenameForTests(true);
  Report(w, [](Options& o) { o.CheckBox12->setChecked(false); });
  platform::SetFailRenameForTests(false);
  const auto& shown = dialogs_.Shown();
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back().text, "Cannot write the picture file " + Temp() + "temp_geo_pos_0_0.jpg");
  EXPECT_FALSE(fs::exists(Temp() + "CompositeTemp.htm"));
  // The term whose picture failed is not listed either, and no document is written: the failure
  // ends the whole report, unlike a break.
  EXPECT_EQ(w.ListBox1->count(), 0);
  // The error path has to undo the same changes as a normal end. A missed one would leave the
  // window locked with its busy panel showing.
  EXPECT_FALSE(w.ReportBusy);
  EXPECT_TRUE(w.Panel13->isHidden());
  EXPECT_FALSE(w.PaintBox2->isHidden());
  EXPECT_TRUE(w.ListBox1->isEnabled());
  EXPECT_TRUE(w.PageControl1->isEnabled());
  EXPECT_TRUE(w.BitBtn3->isEnabled());
  EXPECT_EQ(CloseViewers(), 0);
}

// Runs the export once with OK and once with Cancel. The chosen size is stored in the shared
// CompositeSettings, which is why the second part expects the 400 of the first and not the initial
// 600.
TEST_F(OlderReportTest, PictureButtonExportsTheAttributesSize) {
  RUR_S22_New& w = Open();
  EXPECT_TRUE(w.SpeedButton14->isEnabled());
  EXPECT_EQ(CompositeSettings().PictureWidth, 600);
  EXPECT_EQ(CompositeSettings().PictureHeight, 300);
  // Starts as false and is set only in the callback, so the check after the click also proves that
  // the dialog was opened.
  bool header_disabled = false;
  dialogs_.AnswerModal([&](QWidget& window) {
    auto& d = static_cast<TDD_WWW&>(window);
    EXPECT_EQ(d.windowTitle(), "Picture Attributes");
    EXPECT_EQ(d.SpinEdit1->value(), 600);
    EXPECT_EQ(d.SpinEdit1->maximum(), 2000);
    EXPECT_EQ(d.SpinEdit2->minimum(), 50);
    EXPECT_TRUE(d.CheckBox1->isChecked());
    header_disabled = !d.Edit1->isEnabled() && !d.Label1->isEnabled() && d.Edit1->text().isEmpty();
    d.SpinEdit1->setValue(400);
    d.SpinEdit2->setValue(200);
    d.CheckBox1->setChecked(false);
    d.BitBtn1->click();
    return d.property("modalResult").toInt();
  });
  const std::string file = ProgramFilePath("") + "diagram.png";
  dialogs_.AnswerText(file);
  w.SpeedButton14->click();
  EXPECT_TRUE(header_disabled);
  // The typed "diagram.png" is saved as "diagram.jpg". The picture has exactly the chosen size
  // here, without the pixel that the report's pictures lose.
  EXPECT_EQ(QImage(platform::ToQt(ProgramFilePath("") + "diagram.jpg")).size(), QSize(400, 200));
  EXPECT_EQ(CompositeSettings().PictureWidth, 400);
  EXPECT_FALSE(Watermark().gradient_background);

  // Cancel keeps the settings and saves nothing.
  dialogs_.AnswerModal([](QWidget& window) {
    auto& d = static_cast<TDD_WWW&>(window);
    d.SpinEdit1->setValue(900);
    d.BitBtn2->click();
    return d.property("modalResult").toInt();
  });
  // No file name is queued for this click, because a cancelled dialog must not get as far as
  // asking for one.
  w.SpeedButton14->click();
  EXPECT_EQ(CompositeSettings().PictureWidth, 400);
  EXPECT_EQ(dialogs_.Pending(), 0u);
}

}  // namespace
}  // namespace pendrel
