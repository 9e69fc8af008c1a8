// The workspace's smaller commands reached as a user reaches them,
// offscreen: the naive forecast test from the scenario editor's
// "Calculate!", the back-testing commands the runner calls back, the
// projection export, "to Strategy", "Set LBC" on the two diagrams, the
// control settings, the stop options, "Alfa=" and the next-bar caption.
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "events/models/event_models.h"
#include "figures/editing/time_series_export.h"
#include "foundation/program/price_index_record.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "models/neural/backtest/backtest_record.h"
#include "models/neural/backtest/backtest_settings.h"
#include "models/neural/ui/backtest_scenario_editor.h"
#include "models/neural/ui/naive_test_dialog.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_model_window.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "shell/lbc_profile.h"
#include "shell/shell_entry_points.h"
#include "shell/solution_style.h"
#include "shell/strategy_elements.h"
#include "shell/ui/style_dialogs.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// Turns a handler for one form class into the general handler that AnswerModal takes. The cast is
// to a reference, so a dialog of another class throws std::bad_cast instead of being answered by
// the wrong handler.
template <class Form>
std::function<int(QWidget&)> Drive(std::function<int(Form&)> drive) {
  // The handler is captured by value, because the returned function is called later, when the
  // argument is gone.
  return [drive](QWidget& w) { return drive(dynamic_cast<Form&>(w)); };
}

class WorkspaceCommandsTest : public WorkspaceFixture {
 protected:
  // Bars and LBC must be in place before Init, and the time axis is built last from the table that
  // was linked. No output is added here, so tests that need one add it themselves.
  void SetUp() override {
    Load(400);
    profile.SetLbc(Moment(250));
    ASSERT_TRUE(table.FillBars(false, false));
    frame().Init({&table, &window, &profile, nullptr, &results});
    frame().BuildTimeAxis();
  }
  // Runs before the members are destroyed, so the frame finishes while the panel and the table it
  // was linked to still exist.
  void TearDown() override { frame().Done(); }
  TTPD_NN_Window& frame() { return *window.Frame; }

  TPD_NN_InfoWindow results;
  platform::TestDialogs dialogs;
  // Owns the frame under test. Being declared last it is destroyed first, before the results panel
  // that the frame was given.
  TWWPD_NN window;
};

// An empty memo gives one empty line, not an empty list. An empty vector in the test therefore
// means that the handler never ran.
std::vector<std::string> MemoLines(const TWNaive_Index& d) {
  std::vector<std::string> lines;
  for (const QString& line : d.Memo1->toPlainText().split('\n')) lines.push_back(FromQt(line));
  return lines;
}

TEST_F(WorkspaceCommandsTest, NaiveTestRunsFromTheEditorsCalculateUntilClosed) {
  TWWPD_NN_BT& editor = frame().ScenarioEditor();
  // The output belongs only to the scenario; the workspace has none yet. The check on
  // Model->Outputs at the end shows that the naive test brought it over.
  editor.Info->Outputs.push_back(
      std::make_unique<TStockEventStruct>(table, frame().Model->TimeAxis, UpDown(2.0)));
  editor.Info->Shift = 1;
  editor.Info->LbcMode = 0;  // shift s puts the LBC s bars on
  const double lbc = profile.Lbc();
  std::vector<std::string> first, second;
  std::string maximum;
  // The four answers are queued before anything opens and are used in the order in which dialogs
  // appear. The naive dialogs open inside this first handler, during the click, so they take the
  // next three answers before it returns mrCancel.
  dialogs.AnswerModal(Drive<TWWPD_NN_BT>([&](TWWPD_NN_BT& e) {
    e.BitBtn9->click();  // "Calculate!": notification 1412 to the net window
    return mrCancel;
  }));
  dialogs.AnswerModal(Drive<TWNaive_Index>([&](TWNaive_Index& d) {
    maximum = FromQt(d.Label8->text());
    d.SpinEdit4->setValue(100);
    d.CheckBox3->setChecked(true);
    d.BitBtn1->click();
    // The click leaves its result in the dialog's modalResult property. Passing that on ends the
    // dialog as the button would, instead of with a result chosen by the test.
    return d.property("modalResult").toInt();
  }));
  dialogs.AnswerModal(Drive<TWNaive_Index>([&](TWNaive_Index& d) {
    // The memo now holds the output of the calculation started in the previous answer, so each
    // handler reads its predecessor's result and then starts the next step.
    first = MemoLines(d);
    // The dialog shown again keeps its options: a second calculation.
    d.SpinEdit2->setValue(200);  // the horizon leaves too few bars
    d.BitBtn1->click();
    return d.property("modalResult").toInt();
  }));
  dialogs.AnswerModal(Drive<TWNaive_Index>([&](TWNaive_Index& d) {
    second = MemoLines(d);
    d.BitBtn2->click();
    return d.property("modalResult").toInt();
  }));
  // Returns only when the editor and all the dialogs opened from it are closed, so the checks
  // below see the final state.
  frame().CreateEditBackTestingScenario1Click();
  // Nothing pending means that all four dialogs really appeared; an unused answer would mean that
  // the loop ended early.
  EXPECT_EQ(dialogs.Pending(), 0u);

  // Bars 0..399, LBC at bar 250: 149 bars after it.
  EXPECT_EQ(maximum, "times (maximum=149)");
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(first[0], "Sample Size: 100");
  const auto header = std::find(first.begin(), first.end(), "Model: Linear Regression:");
  ASSERT_NE(header, first.end());
  // rfind with position 0 tests only the start of the line, so the figures after the order are
  // left open.
  EXPECT_EQ((header + 1)->rfind("Order=2  ", 0), 0u) << *(header + 1);
  EXPECT_NE(std::find(first.begin(), first.end(), "Compare price now and 1 trades ago"),
            first.end());
  // A horizon of 200 is longer than the 149 bars after the LBC, so no sample remains and only the
  // three model headings are written.
  EXPECT_EQ(second, (std::vector<std::string>{
                        "Sample Size: 0", "Model: Linear Regression:",
                        "Model: Linear AutoRegression (AR):", "Model: Constant Trend:"}));
  // The LBC is where it was; the scenario's output is the workspace's.
  EXPECT_EQ(profile.Lbc(), lbc);
  ASSERT_EQ(frame().Model->Outputs.size(), 1u);
  EXPECT_EQ(frame().Model->Outputs[0]->Definition.FullName, UpDown(2.0).FullName);
  // The editor was closed without OK: no back test ran.
  EXPECT_EQ(frame().Model->RunnerMode, 0);
  EXPECT_FALSE(editor.Info->HasResults());
}

// A workspace with one output and three criteria whose lines over every
// bar are calculated (the net untrained: its lines still have values).
class CalculatedCommandsTest : public WorkspaceCommandsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, since AddOutput needs an initialised frame with its time axis.
    WorkspaceCommandsTest::SetUp();
    TOutputDefinition def = UpDown(1.0);
    // The forecast price of the next-bar caption: per cent against the close.
    def.Index.SetKind(kIndexStandard);
    def.Index.SetStdField(21);
    ASSERT_TRUE(frame().Model->AddOutput(def));
    frame().Model->SetCriteria(YesNoCriteria(3));
    // The commands work on the selected output, so a row has to be current before any of them is
    // triggered.
    frame().CheckListBox1->setCurrentRow(0);
  }
};

TEST_F(CalculatedCommandsTest, SavedProjectionLineFromTheLbcKeepsTheLbcBar) {
  std::vector<TTimeSeriesExport> saved;
  // The hook is global to the program, so the old one is kept and put back; otherwise later tests
  // would call a lambda whose captured locals are gone.
  const SaveTimeSeriesHook before = SaveTimeSeriesWindow();
  SaveTimeSeriesWindow() = [&](const TTimeSeriesExport& series) { saved.push_back(series); };
  frame().SaveALLprojectionline1->trigger();
  frame().SaveprojectionlineAFTERLBConly1->trigger();
  // "Stop Calculation" pressed while the lines are calculated: nothing saved.
  bool stopped = false;
  // An interval of 0 fires whenever the event loop gets a turn. The click can therefore land in
  // the middle of the calculation, which blocks the test's own code until it ends.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    // Waits until Panel4 is shown, which marks a running calculation, and presses only once.
    if (stopped || frame().Panel4->isHidden()) return;
    stopped = true;
    frame().SpeedButton18Click();
  });
  poll.start(0);
  frame().SaveprojectionlineAFTERLBConly1->trigger();
  poll.stop();
  // Without this check a calculation that never processed events would go unnoticed, and the count
  // at the end would not be about stopping.
  EXPECT_TRUE(stopped);
  // Restored before the first ASSERT, because a failing ASSERT returns at once and would leave the
  // hook in place.
  SaveTimeSeriesWindow() = before;
  ASSERT_GE(saved.size(), 2u);
  const std::string item = FromQt(frame().CheckListBox1->item(0)->text());
  EXPECT_EQ(saved[0].caption, "NN Model: " + item);
  EXPECT_EQ(saved[0].mode, 1);
  ASSERT_FALSE(saved[1].pairs.empty());
  // The line after the LBC starts with the LBC bar itself, not with the bar that follows it.
  EXPECT_EQ(saved[1].pairs.front().first, profile.Lbc());
  EXPECT_GT(saved[0].pairs.size(), saved[1].pairs.size());
  EXPECT_EQ(saved[0].pairs.front().first, Moment(0));
  // Three commands were triggered, but the stopped one adds no third series.
  EXPECT_EQ(saved.size(), 2u);
}

TEST_F(CalculatedCommandsTest, ToStrategyNeedsAFreeSlotAndTakesEveryBar) {
  // All 1000 slots taken: no dialog, nothing added.
  for (std::int32_t slot = 1; slot <= 1000; ++slot)
    ASSERT_TRUE(PutStrategyElement(slot, std::make_unique<TCurveTScaleElement>(table, "x")));
  frame().SpeedButton27->click();
  EXPECT_TRUE(dialogs.Shown().empty());
  // -1 stands for no free slot, the state in which the command must give up before showing its
  // dialog.
  EXPECT_EQ(FreeElementSlot(), -1);
  // The slots are shared by the whole program. They are emptied here so that the next element
  // lands in slot 1, and again at the end for the tests that follow.
  ClearStrategyElements();

  std::string offered;
  dialogs.AnswerModal(Drive<RUR_S31>([&](RUR_S31& d) {
    offered = FromQt(d.Edit1->text());
    d.Color = 0x00FF00;
    d.Width = 3;
    return mrOk;
  }));
  frame().SpeedButton27->click();
  const std::string item = FromQt(frame().CheckListBox1->item(0)->text());
  EXPECT_EQ(offered, "Neural Net: " + item);
  // Slots count from 1, and the first free one is used. The cast gives null for an empty slot or
  // another kind of element, which the ASSERT catches.
  auto* element = dynamic_cast<TCurveTScaleElement*>(StrategyElement(1));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "Neural Net: " + item);
  EXPECT_EQ(element->Color, 0x00FF00u);
  EXPECT_EQ(element->Width, 3);
  EXPECT_EQ(element->Points.Count(), frame().Model->TimeAxis.Count());
  const TQoraDoubleList& nn = frame().Model->Results[0]->NNAll;
  // Bar 260 lies after the LBC at 250, so the element holds the forecast part too, with the same
  // index as the NN line.
  EXPECT_EQ(element->Points.Get(260).Y, nn.Get(260));
  ClearStrategyElements();
}

TEST_F(CalculatedCommandsTest, SetLbcUsesEachDiagramsOwnRange) {
  TPD_NN_InfoWindow& panel = results;
  // The widths are fixed so that x = 0 is the left edge and 5000 lies far beyond the right one.
  panel.PaintBoxM1->resize(200, 50);
  panel.PaintBoxM2->resize(200, 50);
  frame().Model->Calculated = 1;
  frame().Model->ViewFirst = 300;
  frame().Model->ViewLast = 350;
  const auto set_lbc = [&](QWidget* diagram, int x) {
    // No calculation runs in this test. The flag is set by hand before each call, so every call
    // starts from the same state.
    frame().Model->Calculated = 1;
    // The menu action carries no position, so it relies on the diagram and x of the last right
    // press. The popup opened by the press is closed before the action is triggered.
    frame().M1MouseDown(diagram, Qt::RightButton, x, 10);
    frame().PopupMenu_NN_Panel->hide();
    frame().MenuSetLBC->trigger();
    return profile.Lbc();
  };
  // The second diagram's left edge is the view's first bar, not the first
  // bar of the history.
  EXPECT_NEAR(set_lbc(panel.PaintBoxM2, 0), table.TimeOfBar(300), DayInCenturies / 2);
  // The same x = 0 on the overview means the first bar of the history, because that diagram
  // ignores the view of 300 to 350.
  EXPECT_NEAR(set_lbc(panel.PaintBoxM1, 0), Moment(0), DayInCenturies / 2);
  // Beyond the right edge: the last bar.
  EXPECT_EQ(set_lbc(panel.PaintBoxM1, 5000), Moment(399));
}

TEST_F(WorkspaceCommandsTest, StopOptionsShowTheirOwnControlsAndAlfaFollowsTheShares) {
  TTPD_NN_Window& f = frame();
  f.ComboBoxStop->setCurrentIndex(0);
  // isHidden reports the state set on the control itself, so it works although the window is never
  // shown; isVisible would be false for every control.
  EXPECT_FALSE(f.LongEditMask1->isHidden());
  EXPECT_FALSE(f.BitBtn6->isHidden());
  EXPECT_TRUE(f.NumInp1->isHidden());
  EXPECT_TRUE(f.CheckListBox2->isHidden());
  f.ComboBoxStop->setCurrentIndex(1);
  EXPECT_TRUE(f.LongEditMask1->isHidden());
  for (QWidget* w :
       std::initializer_list<QWidget*>{f.Label7, f.NumInp1, f.SpeedButton20, f.CheckListBox2,
                                       f.ComboBox2, f.Label6, f.ComboBox6})
    EXPECT_FALSE(w->isHidden()) << FromQt(w->objectName());
  // The third option shows neither the mask of the first nor the number field of the second.
  f.ComboBoxStop->setCurrentIndex(2);
  EXPECT_TRUE(f.LongEditMask1->isHidden());
  EXPECT_TRUE(f.NumInp1->isHidden());

  f.SpinEdit8->setValue(50);
  f.SpinEdit9->setValue(50);
  EXPECT_EQ(FromQt(f.Panel20->text()), "Alfa=   2.00");
  // Only one of the two shares changes, from 50 to 75, and the caption goes from 2.00 to 6.00
  // without any button being pressed.
  f.SpinEdit8->setValue(75);
  EXPECT_EQ(FromQt(f.Panel20->text()), "Alfa=   6.00");
}

TEST_F(WorkspaceCommandsTest, SaveControlsWritesTheSeventeenKeysInOrder) {
  frame().SpeedButton31->click();
  // Reads the file back as plain text instead of through the frame, so the names and their order
  // on disk are what is checked.
  std::ifstream in(TTPD_NN_Window::SettingsFile());
  std::vector<std::string> keys;
  for (std::string line; std::getline(in, line);)
    if (const auto eq = line.find('='); eq != std::string::npos) keys.push_back(line.substr(0, eq));
  const std::vector<std::string> expected = {"CheckBox_Show_NN",
                                             "CheckBox_Show_BB",
                                             "CheckBox_PrCh",
                                             "CheckBox_PrEvent1",
                                             "CheckBox_MP",
                                             "CheckBox_Show_BuySell",
                                             "SpinEdit3",
                                             "SpinEdit_PrL",
                                             "SpinEdit1",
                                             "ComboBox2",
                                             "LongEditMask1",
                                             "NumInp1",
                                             "CheckBox2",
                                             "CheckBox7Reconstruct",
                                             "ComboBox5Reconstruct",
                                             "SpinEdit10Reconstruct",
                                             "NumInp3Reconstruct"};
  // Compares the whole list, so a renamed, missing, added or moved key fails.
  EXPECT_EQ(keys, expected);
}

TEST_F(CalculatedCommandsTest, NextBarCaptionIsDrawnInPlaceAndTheCanvasRestored) {
  QImage image(900, 100, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  // An unusual colour and size, so that a canvas left with the caption's font or reset to a
  // default one would show up below.
  canvas.font.color = 0x123456;
  canvas.font.size = 7;
  struct Drawn {
    int x, y;
    std::string text;
    // Keeps a copy of the font at the moment of drawing; the canvas font is restored afterwards
    // and could not be checked later.
    platform::TFontSpec font;
  };
  std::vector<Drawn> drawn;
  canvas.OnTextOut = [&](int x, int y, std::string_view text, const platform::TFontSpec& font) {
    drawn.push_back({x, y, std::string(text), font});
  };
  const TRect r{10, 20, 890, 90};
  frame().DrawNextBarArrowText(canvas, r, 800, 250, 10);   // up, with the next bar known
  frame().DrawNextBarArrowText(canvas, r, 100, 400, -10);  // down, on the last bar
  // The price 1e10 gives no caption, so only two texts are expected from the three calls.
  frame().DrawNextBarArrowText(canvas, r, 800, 250, 1e10);
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].font.color, platform::clRed);
  EXPECT_EQ(drawn[0].font.size, 10);
  EXPECT_TRUE(drawn[0].font.bold);
  EXPECT_EQ(drawn[0].y, 35);
  EXPECT_NE(drawn[0].text.find(") up-> "), std::string::npos);
  EXPECT_NE(drawn[0].text.find(" (in reality "), std::string::npos);
  EXPECT_EQ(drawn[1].font.color, platform::clBlue);
  // On the last bar there is no next bar to compare with, so the part in brackets is left out.
  EXPECT_EQ(drawn[1].text.find("(in reality"), std::string::npos);
  EXPECT_EQ(drawn[1].x, r.Left);  // too long to end at x = 100
  EXPECT_EQ(canvas.font.color, 0x123456u);
  EXPECT_EQ(canvas.font.size, 7);
  EXPECT_FALSE(canvas.font.bold);
  // Right-aligned: the text drawn in its own font ends at x.
  canvas.font = drawn[0].font;
  // TextWidth measures in the current font, so the caption's own font is set on the canvas first;
  // x plus the width must then give the 800 that was passed in.
  EXPECT_EQ(drawn[0].x + canvas.TextWidth(drawn[0].text), 800);
}

TEST_F(CalculatedCommandsTest, DiagramPictureIsThePictureSizePlusOne) {
  BackTestingSettings().PictureWidth = 120;
  BackTestingSettings().PictureHeight = 80;
  const std::string file = ProgramFilePath("") + "step_1.jpg";
  ASSERT_TRUE(frame().SaveDiagramPicture(file));
  QImage picture;
  ASSERT_TRUE(picture.load(QString::fromStdString(file)));
  // Each side is one more than the setting: a width of 120 gives 121 and a height of 80 gives 81.
  EXPECT_EQ(picture.width(), 121);
  EXPECT_EQ(picture.height(), 81);
}

// The generated models' inputs: the entry's settings stand in the solution
// style while the cycles are extracted, and the style comes back.
TEST_F(CalculatedCommandsTest, GeneratedModelsExtractTheirCyclesUnderTheEntrysStyle) {
  // Copies of the entry points and the style, taken before anything changes: the first restores
  // the global hooks, the second is what the style must equal at the end.
  TShellEntryPoints saved_points = ShellEntryPoints();
  const T_PD_All_Options style = CurrentSolutionStyle();
  TBT_Model_Info astro;
  astro.Name = kAstroModelName;
  astro.HiddenNeurons = 3;
  astro.AstroCycles.Overtones = 3;
  TBT_Model_Info spectral;
  spectral.Name = kSpectralModelName;
  spectral.HiddenNeurons = 3;
  spectral.FixedCycles.StrongestCycles = 9;
  int astro_overtones = 0, strongest = 0;
  ShellEntryPoints().OpenPlanetaryTerms = [&](TFindDynamic&, TPredictorProfile*, int opener,
                                              bool modal) {
    EXPECT_EQ(opener, 0);
    EXPECT_FALSE(modal);
    astro_overtones = CurrentSolutionStyle().AstroCycles.Overtones;
    EventsClipboard().Assign(YesNoCriteria(4));
  };
  bool previewed = false;
  // Here the cycles come back through the reference parameter, and true reports success.
  ShellEntryPoints().RunSpectrumForBackTesting = [&](TFindDynamic&, TPredictorProfile*,
                                                     TEvList& cycles, bool preview) {
    previewed = preview;
    strongest = CurrentSolutionStyle().FixedCycles.StrongestCycles;
    cycles.AppendFrom(YesNoCriteria(5));
    return true;
  };
  // The cycles found, and the constant the criteria always hold.
  EXPECT_EQ(frame().Model->SetInputsFromRequest(astro), 0);
  EXPECT_EQ(frame().Model->Criteria.Count(), 4 + 1);
  EXPECT_EQ(astro_overtones, 3);
  EXPECT_EQ(frame().Model->SetInputsFromRequest(spectral), 0);
  // The second request replaces the criteria of the first: 5 + 1, not 5 added to the earlier five.
  EXPECT_EQ(frame().Model->Criteria.Count(), 5 + 1);
  EXPECT_EQ(strongest, 9);
  EXPECT_FALSE(previewed);
  // A run in "Debug" previews what the analyzer found.
  EXPECT_EQ(frame().Model->SetInputsFromRequest(spectral, true), 0);
  EXPECT_TRUE(previewed);
  // Checked after three requests, so the style was put back each time, whichever model asked.
  EXPECT_EQ(CurrentSolutionStyle(), style);
  ShellEntryPoints() = saved_points;
  ClearEventsClipboard();
  // Without the windows the models give no inputs: they cannot be loaded.
  ShellEntryPoints().OpenPlanetaryTerms = nullptr;
  // -1 is returned when the window's entry point is empty, where a successful request returns 0.
  EXPECT_EQ(frame().Model->SetInputsFromRequest(astro), -1);
  ShellEntryPoints() = saved_points;
}

}  // namespace
}  // namespace pendrel::test
