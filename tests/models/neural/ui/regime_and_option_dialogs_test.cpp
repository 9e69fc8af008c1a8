// The training-regime, interval and option dialogs, each opened the way
// its caller opens it: the intervals dialog through ShowIntervalsDialog,
// the regime frame as the options window embeds it, and the regime,
// learning-rate, net-option and colour dialogs through the workspace's
// buttons; the test drives each modal run.
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "models/neural/engine/neural_settings.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/ui/training_regime_dialogs.h"
#include "platform/dialogs.h"
#include "platform/shape.h"
#include "platform/text_codec_qt.h"
#include "shell/main_chart_cursor.h"
#include "shell/state_rules/solution_defaults.h"
#include "shell/style_editor_hooks.h"

namespace pendrel::test {
namespace {

using platform::FromQt;
using platform::mrCancel;
using platform::mrOk;

// The dialog's buttons leave their result in this property. If none was pressed the property is
// unset, and toInt() gives 0.
int Result(QWidget& w) {
  return w.property("modalResult").toInt();
}

// Wraps a handler for one dialog class as the QWidget handler that AnswerModal takes. The
// reference cast throws std::bad_cast if a different dialog opens, so a wrong window cannot pass
// unnoticed. Form has to be named at the call, as it cannot be deduced from a lambda.
template <class Form>
std::function<int(QWidget&)> Drive(std::function<int(Form&)> drive) {
  return [drive](QWidget& w) { return drive(dynamic_cast<Form&>(w)); };
}

// ---- The intervals dialog --------------------------------------------------

class IntervalsDialogTest : public WorkspaceFixture {
 protected:
  // Sets the program-wide share and the profile's LBC to 50 each, the state that the Cancel test
  // expects to find again.
  void Start(int bars) {
    Load(bars);
    Program().VerificationShare = 50;
    profile.SetLbcPercent(50);
  }
  platform::TestDialogs dialogs;
};

TEST_F(IntervalsDialogTest, AutoNeedsRoomForItsBars) {
  Start(110);
  // Starts as true, so the final check passes only if the handler really ran and found the button
  // disabled.
  bool enabled = true;
  dialogs.AnswerModal(Drive<TWW_TestVerify>([&](TWW_TestVerify& d) {
    enabled = d.BitBtn4->isEnabled();
    EXPECT_EQ(FromQt(d.windowTitle()), "Set Training/Verifying/Testing Intervals");
    return mrCancel;
  }));
  EXPECT_FALSE(ShowIntervalsDialog(100, -1, profile));
  EXPECT_FALSE(enabled) << "120 is not less than 110";
}

TEST_F(IntervalsDialogTest, AutoLeavesItsBarsAfterTheLbcAndOkKeepsIt) {
  Start(200);
  dialogs.AnswerModal(Drive<TWW_TestVerify>([&](TWW_TestVerify& d) {
    EXPECT_TRUE(d.BitBtn4->isEnabled());
    d.BitBtn4->click();
    EXPECT_NEAR(d.NumInp1->Value(), profile.LbcPercent(), 1e-3);
    d.PaintBox1->resize(300, 24);
    EXPECT_FALSE(d.PaintBox1->grab().isNull()) << "the interval strip paints";
    // The state of OK is worked out in the timer handler, so it is run by hand before the click.
    d.Timer1Timer();
    d.BitBtn1->click();
    return Result(d);
  }));
  ASSERT_TRUE(ShowIntervalsDialog(100, -1, profile));
  // Counted from zero, index 99 of 200 bars leaves bars 100 to 199 after the LBC, the 100 that
  // were asked for.
  EXPECT_EQ(profile.LbcBarIndex(), 99);
}

TEST_F(IntervalsDialogTest, ShortVerifyingCountTurnsRedAndHoldsOk) {
  Start(200);
  // The count is read from the profile and the cases are built around it, so they stay on the
  // boundary if the interval arithmetic changes. It must be positive for the comparison with a
  // minimum to mean anything.
  const std::int32_t verifying = profile.CountBarsOfInterval(kVerificationInterval);
  ASSERT_GT(verifying, 0);
  struct Case {
    const char* name;
    std::int32_t minimum;
    // The label is bold whenever a minimum is given, but red and underlined only when the count
    // falls short. A minimum of -1 means that none is asked for.
    bool ok_enabled, red, bold;
  } cases[] = {
      {"one short of the minimum", verifying + 1, false, true, true},
      {"at the minimum", verifying, true, false, true},
      {"no minimum", -1, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dialogs.AnswerModal(Drive<TWW_TestVerify>([&](TWW_TestVerify& d) {
      d.Timer1Timer();
      EXPECT_EQ(d.BitBtn1->isEnabled(), c.ok_enabled);
      EXPECT_EQ(d.Label2->palette().color(QPalette::WindowText) == Qt::red, c.red);
      EXPECT_EQ(d.Label2->font().bold(), c.bold);
      EXPECT_EQ(d.Label2->font().underline(), c.red);
      EXPECT_EQ(FromQt(d.Label2->text()), std::to_string(verifying) + " Verifying Points");
      EXPECT_EQ(
          FromQt(d.Label1->text()),
          std::to_string(profile.CountBarsOfInterval(kTrainingInterval)) + " Training Points");
      return mrCancel;
    }));
    ShowIntervalsDialog(-1, c.minimum, profile);
  }
  // Without a minimum OK stays enabled even with no verifying bar at all.
  profile.LbcToLastBar();
  dialogs.AnswerModal(Drive<TWW_TestVerify>([](TWW_TestVerify& d) {
    d.Timer1Timer();
    EXPECT_TRUE(d.BitBtn1->isEnabled());
    return mrCancel;
  }));
  ShowIntervalsDialog(-1, -1, profile);
}

TEST_F(IntervalsDialogTest, CancelPutsBackTheShareAndTheLbc) {
  Start(200);
  const double lbc = profile.Lbc();
  dialogs.AnswerModal(Drive<TWW_TestVerify>([&](TWW_TestVerify& d) {
    // The spin box writes to the program's share at once, before OK, so Cancel has to put the old
    // value back.
    d.SpinEdit1->setValue(20);
    EXPECT_EQ(Program().VerificationShare, 20);
    d.NumInp1->SetValue(75);
    // The typed percentage is applied to the profile by this button. Cancel therefore has two
    // changes to undo, the share and the LBC.
    d.BitBtn3->click();
    EXPECT_NEAR(profile.LbcPercent(), 75, 1e-9);
    d.BitBtn2->click();
    return Result(d);
  }));
  EXPECT_FALSE(ShowIntervalsDialog(-1, -1, profile));
  EXPECT_EQ(Program().VerificationShare, 50);
  // Compared exactly: the old LBC itself must return, not one recomputed from a rounded
  // percentage.
  EXPECT_EQ(profile.Lbc(), lbc);
  // The verification end follows the restored LBC and share.
  const double last = table.History().Bar(200)->Moment;
  // With the share back at 50, verification ends halfway between the LBC and the last bar. Had the
  // share stayed at 20, the end would lie elsewhere.
  EXPECT_NEAR(profile.VerifyEnd(), lbc + (last - lbc) / 2, 1e-12);
}

// ---- The regime frame ------------------------------------------------------

TEST(TrainingRegimeFrame, RecordRoundTripAndPanelsByKind) {
  // Each kind is written to the frame and read back, with the panel that belongs to it. Panel1
  // goes with kinds 1 and 2, Panel2 with kind 3, and kinds 0 and 4 show neither.
  TFFr_Training_Regime frame;
  struct Case {
    std::int32_t kind;
    bool last_bars, memory;
  } cases[] = {
      {0, false, false}, {1, true, false}, {2, true, false}, {3, false, true}, {4, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The numbers vary with the kind, for example 253 bars and 43 hidden units for kind 3, so a
    // value left over from the case before would be noticed.
    const TTrainingRegimeOptions in{c.kind, 250 + c.kind, 12.5, 40 + c.kind};
    frame.SetRegime(in);
    // The frame is never shown, so isVisible() would be false for both panels. isHidden() reports
    // the panel's own setting instead.
    EXPECT_EQ(!frame.Panel1->isHidden(), c.last_bars);
    EXPECT_EQ(!frame.Panel2->isHidden(), c.memory);
    TTrainingRegimeOptions out;
    // The hidden-unit count comes back as the return value as well as in the record.
    EXPECT_EQ(frame.GetRegime(out), 40 + c.kind);
    EXPECT_EQ(out, in);
  }
  // Values beyond the ranges are held to them.
  frame.SetRegime({1, 3, 5000, 0});
  TTrainingRegimeOptions out;
  frame.GetRegime(out);
  EXPECT_EQ(out.LastBars, 7);
  EXPECT_EQ(out.MemoryCycles, 1000);
  EXPECT_EQ(out.HiddenUnits, 1);
}

// The style editor's regime frames and the solutions' target file, reached
// through the shell's hooks; the written target reads back as the
// solutions' target.
TEST_F(ProgramStateTest, StyleEditorHooksReachTheRegimeFrameAndTheTargetFile) {
  // Registration comes first, since the hooks read below are checked and called straight after it.
  RegisterStyleEditorRegime();
  const TStyleEditorHooks& hooks = StyleEditorHooks();
  ASSERT_TRUE(hooks.RegimeFrame.Make && hooks.RegimeFrame.Set && hooks.RegimeFrame.Get);
  QWidget parent;
  QWidget* frame = hooks.RegimeFrame.Make(&parent);
  ASSERT_NE(dynamic_cast<TFFr_Training_Regime*>(frame), nullptr);
  const TTrainingRegimeOptions in{3, 500, 9.5, 64};
  hooks.RegimeFrame.Set(*frame, in, nullptr);
  TTrainingRegimeOptions out;
  hooks.RegimeFrame.Get(*frame, out);
  EXPECT_EQ(out, in);

  TPriceIndexRecord target = DefaultPriceIndex();
  target.SetKind(kIndexMovingAverage);
  target.SetMaWindow(21);
  ASSERT_TRUE(hooks.WriteSolutionsTarget(target));
  // Read through a separate function rather than a hook, so the comparison covers what was
  // actually stored.
  EXPECT_EQ(ReadSolutionsTarget(), target);
}

// ---- Dialogs of the workspace ----------------------------------------------

class WorkspaceDialogsTest : public WorkspaceFixture {
 protected:
  // Prepares the workspace without any output. The LBC goes to four fifths of the bars,
  // Moment(240) for 300 of them. Init hands the frame its table and profile before the time axis
  // is built from them.
  void Start(int bars) {
    Load(bars);
    profile.SetLbc(Moment(bars * 4 / 5));
    // The frame works once the table's astro data are computed.
    ASSERT_TRUE(table.FillBars(false, false));
    frame.Init({&table, nullptr, &profile});
    frame.BuildTimeAxis();
  }
  // Gives the model one output and three criteria, after which a net must exist. It needs Start
  // first, and explains the 3 and the 1 at the ends of the topology expected later.
  void Define() {
    ASSERT_TRUE(frame.Model->AddOutput(UpDown(2)));
    frame.Model->SetCriteria(YesNoCriteria(3));
    ASSERT_TRUE(frame.Model->Net->IsBuilt());
  }
  platform::TestDialogs dialogs;
  // Holds pointers to the inherited table and profile. As a member of the derived class it is
  // destroyed before them.
  TTPD_NN_Window frame;
};

TEST_F(WorkspaceDialogsTest, RegimeDialogEditsTheRegimeAndItsImportances) {
  Start(300);
  TTrainingRegime& regime = *frame.Model->Regime;
  regime.Kind = kRegimeManual;
  regime.Bars = 500;
  dialogs.AnswerModal(Drive<TMM_NN_DistrLearn>([&](TMM_NN_DistrLearn& d) {
    EXPECT_TRUE(d.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(d.Kind(), kRegimeManual);
    EXPECT_EQ(d.height(), TMM_NN_DistrLearn::kManualHeight);
    EXPECT_FALSE(d.PageControl1->isHidden());
    EXPECT_EQ(d.View, (TBarView{1, 300}));
    EXPECT_TRUE(d.SpeedButtonRegular->isChecked());
    // A view of six bars, both ends included, is already too narrow to zoom in on, so the view
    // must stay as it is.
    d.View = {1, 6};
    d.ZoomIn();
    EXPECT_EQ(d.View, (TBarView{1, 6})) << "zooming in on 6 bars is refused";
    d.ViewAll();
    // A drag from bar 11 to bar 21 in the selection mode emphasises them.
    d.PaintBox1->resize(300, 200);
    d.SpeedButtonEmphasize->setChecked(true);
    d.EditorMouseDown(10, 5);
    d.EditorMouseMove(20, 50);
    // The main chart's cursor follows the drag while the button is still down.
    EXPECT_EQ(MainChartCursor().Moment, Moment(20));
    d.EditorMouseUp(20, 50);
    // The zoom mode makes the dragged range the view.
    d.SpeedButtonZoom->setChecked(true);
    d.EditorMouseDown(99, 5);
    d.EditorMouseUp(199, 5);
    EXPECT_EQ(d.View, (TBarView{100, 200}));
    // Another kind: the editor goes, the window shrinks.
    d.ComboBox1->setCurrentIndex(kRegimeLastBars);
    EXPECT_TRUE(d.PageControl1->isHidden());
    EXPECT_FALSE(d.Panel1->isHidden());
    EXPECT_EQ(d.height(), TMM_NN_DistrLearn::kPlainHeight);
    d.SpinEdit1->setValue(120);
    EXPECT_FALSE(d.Label2->text().isEmpty()) << "the span of the last bars";
    d.BitBtn1->click();
    return Result(d);
  }));
  frame.BitBtn2->click();
  EXPECT_EQ(regime.Kind, kRegimeLastBars);
  EXPECT_EQ(regime.Bars, 120);
  // Both ends of the drag count: indexes 10 to 20 make 11 bars, and index 21 keeps the regular
  // importance.
  EXPECT_EQ(regime.Weights.CountOf(kEmphasize), 11);
  EXPECT_EQ(regime.Weights.Get(10), kEmphasize);
  EXPECT_EQ(regime.Weights.Get(20), kEmphasize);
  EXPECT_EQ(regime.Weights.Get(21), kRegularImportance);

  // Cancel keeps the kind; the importances were edited in place all the same.
  dialogs.AnswerModal(Drive<TMM_NN_DistrLearn>([](TMM_NN_DistrLearn& d) {
    d.ComboBox1->setCurrentIndex(kRegimeMultiframe);
    d.SpeedButtonDeEmphasize->setChecked(true);
    // Gives every bar the importance of the button checked just before. This writes straight to
    // the model's weights, which is why Cancel does not take it back.
    d.SetAll();
    d.BitBtn2->click();
    return Result(d);
  }));
  frame.BitBtn2->click();
  EXPECT_EQ(regime.Kind, kRegimeLastBars);
  EXPECT_EQ(regime.Weights.CountOf(kDeEmphasize), regime.Weights.Count());
}

TEST_F(WorkspaceDialogsTest, ImportancePictureShowsTheBandsAndTheWindowItsKind) {
  Start(300);
  TQoraIntegerList weights;
  for (int i = 0; i < 300; ++i) weights.Add(i < 150 ? kEmphasize : kRegularImportance);
  TMM_NN_DistrLearn d;
  // The dialog is used directly here, without a modal run, so the test calls the steps itself:
  // kind, data, layout, then show.
  d.SelectKind(kRegimeManual);
  // The dialog gets the address of the local weights. They are declared before it and so outlive
  // it.
  d.SetData(&frame.Model->TimeAxis, &weights, &table, &profile);
  d.UpdateLayout();
  d.show();
  EXPECT_EQ(d.height(), TMM_NN_DistrLearn::kManualHeight);
  // The top row lies above the price line: only the bands show there.
  const QImage picture = d.PaintBox1->grab().toImage();
  // The first 150 bars are emphasised and the rest regular, so the left edge shows the one colour
  // and the right edge the other.
  EXPECT_EQ(picture.pixelColor(1, 0), QColor(255, 0, 0));
  EXPECT_EQ(picture.pixelColor(picture.width() - 2, 0), QColor(255, 191, 189));
  // A shown window shrinks for a kind without the editor.
  d.SelectKind(kRegimeAllBars);
  d.UpdateLayout();
  EXPECT_EQ(d.height(), TMM_NN_DistrLearn::kPlainHeight);
  EXPECT_TRUE(d.PageControl1->isHidden());
}

TEST_F(WorkspaceDialogsTest, LearningRateDialogSetsTheProgramsRate) {
  Start(100);
  NNSettings().LR = 0.05;
  dialogs.AnswerModal(Drive<TWWPD_NN_Opt_LR>([](TWWPD_NN_Opt_LR& d) {
    // The track bar runs backwards: rate = (310 - position) / 1000 fits both positions checked
    // here, 260 for 0.05 and 155 for 0.155. By the same rule the marks 210 and 110 are 0.1 and
    // 0.2.
    EXPECT_EQ(d.TrackBar1->value(), 260);
    EXPECT_EQ(d.TrackBar1->Marks, (std::vector<int>{210, 110, 260}));
    d.TrackBar1->setValue(155);
    EXPECT_EQ(FromQt(d.Label1->text()), "Learning Rate=0.155");
    d.BitBtn1->click();
    return Result(d);
  }));
  frame.SpeedButton24->click();
  EXPECT_NEAR(NNSettings().LR, 0.155, 1e-12);

  dialogs.AnswerModal(Drive<TWWPD_NN_Opt_LR>([](TWWPD_NN_Opt_LR& d) {
    // These buttons set fixed rates in the dialog alone. The program's rate is not touched before
    // OK, as the check after Cancel shows.
    d.SpeedButton1->click();
    EXPECT_NEAR(d.LearningRate(), 0.2, 1e-12);
    d.SpeedButton4->click();
    EXPECT_NEAR(d.LearningRate(), 0.01, 1e-12);
    d.BitBtn2->click();
    return Result(d);
  }));
  frame.SpeedButton24->click();
  EXPECT_NEAR(NNSettings().LR, 0.155, 1e-12) << "Cancel keeps the rate";
}

TEST_F(WorkspaceDialogsTest, LockedOptionsLeaveTheTopologyAlone) {
  Start(200);
  Define();
  // The lock has to be on before the options dialog opens, because the dialog shows it through the
  // disabled group and the image.
  frame.CheckBox1->setChecked(true);
  const TNeuroNet* net = frame.Model->Net.get();
  dialogs.AnswerModal(Drive<TTPD_NN_Opt>([](TTPD_NN_Opt& d) {
    EXPECT_FALSE(d.GroupBox1->isEnabled());
    EXPECT_FALSE(d.Image1->isHidden());
    // Qt's setters work on disabled widgets too, so these edits do reach the controls. It is OK
    // that has to ignore them while the topology is locked.
    d.RadioButton2->setChecked(true);
    d.SpinEdit1->setValue(50);
    d.BitBtn1->click();
    return Result(d);
  }));
  frame.SpeedButton6->click();
  // The net must still be the same object, since a rebuild would have put another in its place.
  EXPECT_EQ(frame.Model->Net.get(), net);
  EXPECT_EQ(frame.Model->Net->LayerCount(), 3);
  EXPECT_EQ(frame.Model->Net->Block.Kind, 3);
  EXPECT_EQ(frame.Model->Net->Block.HiddenUnits, 32);
}

TEST_F(WorkspaceDialogsTest, OptionsWriteBackAndATopologyChangeRebuilds) {
  Start(200);
  Define();
  NNSettings().LR = 0.05;
  dialogs.AnswerModal(Drive<TTPD_NN_Opt>([](TTPD_NN_Opt& d) {
    EXPECT_TRUE(d.GroupBox1->isEnabled());
    EXPECT_TRUE(d.Image1->isHidden());
    EXPECT_EQ(d.NumInp1->Value(), 0.05);
    EXPECT_TRUE(d.RadioButton1->isChecked());
    EXPECT_FALSE(d.SpinEdit2->isEnabled());
    EXPECT_FALSE(d.TopologyChanged);
    d.RadioButton2->setChecked(true);
    // Choosing the second radio button does not enable the controls of the extra layer at once.
    // The timer handler does, so it is run by hand.
    d.Timer1Timer();
    EXPECT_TRUE(d.SpinEdit2->isEnabled());
    EXPECT_TRUE(d.ComboBox3->isEnabled());
    // Three inputs, hidden layers of 32 and 16 units, and one output. The edit below turns 16 into
    // 8, which gives the topology 3->32->8->1 after OK.
    EXPECT_EQ(d.PictureLayers(), (std::vector<std::int32_t>{3, 32, 16, 1}));
    d.PaintBox1->resize(240, 160);
    EXPECT_EQ(d.PaintBox1->grab().toImage().pixelColor(1, 1), QColor(Qt::white));
    d.SpinEdit2->setValue(8);
    d.NumInp1->SetValue(0.2);
    d.NumInp4->SetValue(2.5);
    d.RadioButton4->setChecked(true);
    d.ComboBox2->setCurrentIndex(kActivationMixed);
    d.ComboBox4->setCurrentIndex(kOrbDriverNone);
    d.CheckBox2->setChecked(false);
    d.BitBtn1->click();
    return Result(d);
  }));
  frame.SpeedButton6->click();
  // Fetched only after the dialog has closed, because the topology change may have replaced the
  // net.
  const TNeuroNet& net = *frame.Model->Net;
  EXPECT_EQ(net.LayerCount(), 4);
  EXPECT_EQ(net.Topology(), "3->32->8->1");
  EXPECT_EQ(net.Block.Activation[1], kActivationMixed);
  EXPECT_EQ(net.Block.OrbDriver, kOrbDriverNone);
  EXPECT_EQ(net.Block.UseLIN, 0);
  EXPECT_EQ(NNSettings().LR, 0.2);
  EXPECT_EQ(NNSettings().SigmoidCoefficient, 2.5);
  EXPECT_EQ(frame.Model->Regime->ErrorKind, kErrorInversions);
}

TEST_F(WorkspaceDialogsTest, ColourCancelRestoresBothChangedColours) {
  Start(100);
  Define();
  TStockEventStruct& out = *frame.Model->Outputs[0];
  const std::uint32_t nn = out.NNColor;
  const std::uint32_t target = out.TargetColor;
  // The colour button is enabled by the timer handler, and Qt ignores click() on a disabled
  // button.
  frame.Timer1Timer();
  ASSERT_TRUE(frame.SpeedButton17->isEnabled());
  dialogs.AnswerModal(Drive<TWWPD_NN_Out_Col>([&](TWWPD_NN_Out_Col& d) {
    EXPECT_EQ(FromQt(d.windowTitle()), "NN Outputs Colors: " + out.ShortName);
    d.SpeedButton1->click();
    d.SpeedButton3->click();
    // The chosen colours go to the output at once, while the dialog is still open. Cancel
    // therefore has to restore both, not just drop them.
    EXPECT_EQ(out.NNColor, 0x123456u);
    EXPECT_EQ(out.TargetColor, 0x654321u);
    EXPECT_EQ(d.Shapes[2]->BrushColor(), 0x654321u);
    d.BitBtn2->click();
    return Result(d);
  }));
  // The colour answers are used in the order given, so the first goes to SpeedButton1 and the
  // second to SpeedButton3. Both are queued before the click that starts the modal run.
  dialogs.AnswerColor(0x123456);
  dialogs.AnswerColor(0x654321);
  frame.SpeedButton17->click();
  EXPECT_EQ(out.NNColor, nn);
  EXPECT_EQ(out.TargetColor, target);

  dialogs.AnswerModal(Drive<TWWPD_NN_Out_Col>([](TWWPD_NN_Out_Col& d) {
    d.SpeedButton2->click();
    d.BitBtn1->click();
    return Result(d);
  }));
  dialogs.AnswerColor(0x00AA00);
  frame.SpeedButton17->click();
  // The accepting path, for comparison: after OK the new colour stays on the output.
  EXPECT_EQ(out.LinearColor, 0x00AA00u);
}

// Covers the strip by itself, without a workspace: its marker reset, the group box that a button
// opens, and the enable button that is tied to a button of the host.
TEST(ResultsStrip, MarkersAndTheHostsButton) {
  TPD_NN_InfoWindow strip;
  strip.Markers = {12, 40};
  strip.ResetMarkers();
  EXPECT_EQ(strip.Markers, (std::array<int, 2>{-10000, -10000}));
  EXPECT_TRUE(strip.GroupBox1->isHidden());
  strip.SpeedButton1->click();
  EXPECT_FALSE(strip.GroupBox1->isHidden());
  EXPECT_EQ(strip.StringGrid1->columnCount(), 2);

  QToolButton host;
  // Without this, isChecked() on the host would stay false whatever the strip does.
  host.setCheckable(true);
  int clicks = 0;
  QObject::connect(&host, &QToolButton::clicked, [&clicks] { ++clicks; });
  strip.BitBtnEnable->click();  // unbound: nothing
  strip.BindHostButton(&host);
  strip.BitBtnEnable->click();
  EXPECT_TRUE(host.isChecked());
  EXPECT_TRUE(strip.BitBtnEnable->isChecked());
  // One click on the strip gives exactly one click on the host, so the two buttons stay in step
  // without setting each other off again.
  EXPECT_EQ(clicks, 1);
  strip.BitBtnEnable->click();
  EXPECT_FALSE(host.isChecked());
  EXPECT_FALSE(strip.BitBtnEnable->isChecked());
  EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace pendrel::test
