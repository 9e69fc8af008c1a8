// The orb figure dialog: the curves it samples, what it paints, and how OK
// and Cancel leave the three program-wide orb-curve settings.
#include "event_editors/ui/orb_figure_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <cmath>
#include <numbers>

#include "astro_kernel/chart/orb_settings.h"
#include "foundation/math/angle_math.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "program_state.h"
#include "shell/ui/dialog_hooks.h"
#include "shell/ui/event_editor_hooks.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

// Sample i of a curve is the distance (i - 100) / 10 degrees.
int SampleAt(double degrees) {
  // Rounding keeps a product such as 5.2 * 10 from being cut to the sample below. -10 degrees
  // gives 0, -2.5 gives 75 and 10 gives 200.
  return static_cast<int>(std::lround(degrees * 10)) + 100;
}

class OrbFigureDialogTest : public test::ProgramStateTest {
 protected:
  // The settings are program-wide, and a dialog draws its first curve from them when it is made,
  // so this is called before the dialog is constructed.
  void SetSettings(int kind, double a, bool zero_at_orb) {
    Orbs().OrbFigureKind = kind;
    Orbs().OrbFigureExpCoof = a;
    Orbs().OrbFigureForExpEqZero = zero_at_orb;
  }
  // The dialog's picture at its paint box's size.
  static QImage Picture(const TDD_OrbisFigure& dialog) {
    // The size matches the target rectangle used for the pixel positions in the blue and red test;
    // changing one without the other moves the sampled points off the curve.
    QImage image(409, 296, QImage::Format_RGB32);
    QPainter painter(&image);
    platform::TCanvas canvas(painter);
    dialog.PaintCurves(canvas, image.width(), image.height());
    return image;
  }
  platform::TestDialogs dialogs_;
};

// Worked by hand from the curve definitions on an orb of 10 with a = 2.7.
TEST_F(OrbFigureDialogTest, CurveSamplesAgreeWithHandWorkedStrengths) {
  const double pi = std::numbers::pi;
  // 2.5 degrees on an orb of 10 is a quarter of the way, so the cosine curve's angle there is pi /
  // 4. At 7.5 degrees the cosine is -c, which is why that row has a minus sign before the root.
  const double c = std::cos(pi / 4);
  struct Row {
    int kind;
    // For kind 2 the switch subtracts the strength at the orb and divides by what is left of 1, so
    // the curve still starts at 1 but ends at exactly 0. With it off, the end keeps exp(-2.7 *
    // 2.7).
    bool zero_at_orb;
    double degrees;
    double strength;
  } rows[] = {
      {0, true, 0, 1},
      {0, true, -2.5, 0.75},
      {0, true, 10, 0},
      {1, true, 5, 0.5},
      {1, true, -2.5, (c + 1) / 2},
      {1, true, 10, 0},
      {2, false, 0, 1},
      {2, false, 10, std::exp(-2.7 * 2.7)},
      {2, false, -10, std::exp(-2.7 * 2.7)},
      {2, true, 10, 0},
      {2, true, 5, (std::exp(-1.35 * 1.35) - std::exp(-2.7 * 2.7)) / (1 - std::exp(-2.7 * 2.7))},
      {3, true, 2.5, (std::sqrt(c) + 1) / 2},
      {3, true, 7.5, (1 - std::sqrt(c)) / 2},
      {3, true, 5, 0.5},
      {4, true, 0, 1},
      {4, true, 5.2, std::exp(-0.52 * 0.52 * 7.29) * (1 - 0.52 * 0.52 * 7.29)},
      {5, true, -7.3, 1},
  };
  for (const Row& row : rows) {
    // Curve 0 is the curve of the kind in the settings, so every row needs its own settings and a
    // new dialog.
    SetSettings(row.kind, 2.7, row.zero_at_orb);
    TDD_OrbisFigure dialog;
    // From -10 to 10 degrees in steps of 0.1 makes 201 samples. This stops the test before an
    // index taken from a shorter list.
    ASSERT_EQ(dialog.Curve(0).Count(), 201);
    EXPECT_NEAR(dialog.Curve(0).Get(SampleAt(row.degrees)), row.strength, 1e-8)
        << "kind " << row.kind << " at " << row.degrees;
  }
}

// With u = (2.7 * d / 10)^2 the curve is exp(-u) * (1 - u), lowest at u = 2. The value there is
// -exp(-2), about -0.135, and the distance is 10 * sqrt(2) / 2.7, about 5.24 degrees.
TEST_F(OrbFigureDialogTest, WaveletDipsToMinusExpMinusTwoNearFivePointTwoDegrees) {
  SetSettings(4, 2.7, true);
  TDD_OrbisFigure dialog;
  const TQoraDoubleList& curve = dialog.Curve(0);
  int lowest = 0;
  for (int i = 0; i < curve.Count(); ++i)
    if (curve.Get(i) < curve.Get(lowest)) lowest = i;
  EXPECT_NEAR(curve.Get(lowest), -std::exp(-2.0), 1e-3);
  // The dip exists on both sides of the middle, so the distance is taken without its sign. The
  // nearest sample is 5.2, about 0.04 from the exact place and within half a step.
  EXPECT_NEAR(std::abs(lowest - 100) / 10.0, 10 * std::sqrt(2.0) / 2.7, 0.05);
}

TEST_F(OrbFigureDialogTest, ComparisonCurvesAreTheOtherKindsAndNeverTheWaveletBesideConst) {
  struct Row {
    int kind;
    std::array<int, 4> others;
  } rows[] = {{0, {1, 2, 3, 4}}, {1, {0, 2, 3, 4}}, {2, {0, 1, 3, 4}},
              {3, {0, 1, 2, 4}}, {4, {0, 1, 2, 3}}, {5, {0, 1, 2, 3}}};
  // Kinds 0 to 4 are compared with the other four of that range; kind 5 takes 0 to 3 and leaves
  // out 4.
  for (const Row& row : rows) EXPECT_EQ(OrbComparisonKinds(row.kind), row.others) << row.kind;

  // Kind 5: list 4 holds the synodic square curve, whose value at 7.5
  // degrees is below 0.5 (the wavelet's is negative there).
  SetSettings(5, 2.7, true);
  TDD_OrbisFigure dialog;
  EXPECT_EQ(dialog.Curve(0).Get(SampleAt(7.5)), 1);
  // Curves 1 to 4 follow the order of OrbComparisonKinds(), so for kind 5 curve 1 is kind 0: 1 -
  // 7.5 / 10 = 0.25.
  EXPECT_NEAR(dialog.Curve(1).Get(SampleAt(7.5)), 0.25, 1e-12);  // the triangle
  // Kind 3 gives (1 - sqrt(cos(pi / 4))) / 2 here, about 0.08, so the sign alone tells it from the
  // wavelet.
  EXPECT_GT(dialog.Curve(4).Get(SampleAt(7.5)), 0);
  EXPECT_LT(dialog.Curve(4).Get(SampleAt(7.5)), 0.5);
}

TEST_F(OrbFigureDialogTest, NegativeStrengthsArePaintedBlueBelowTheBaseLine) {
  TRect plot;
  MapRect(TRect{1, 1, 100, 100}, TRect{5, 12, 95, 65}, TRect{0, 0, 409, 296}, plot);
  // Sample 152 lies close to the wavelet's lowest point, where its strength is clearly negative.
  const int i = SampleAt(5.2);
  const int x = ValueToPixel(plot.Left, plot.Right, 0, 200, i);
  // Kind 1 is the counter-check: at the same distance its strength is about 0.47, so the pixel has
  // to be red.
  for (int kind : {4, 1}) {
    SetSettings(kind, 2.7, true);
    TDD_OrbisFigure dialog;
    const QImage image = Picture(dialog);
    const double value = dialog.Curve(0).Get(i);
    // Strength 0 maps to the bottom and 1 to the top, so a negative value is carried on past the
    // bottom edge, to a larger y.
    const int y = ValueToPixel(plot.Bottom, plot.Top, 0, 1, value);
    const QColor expected = kind == 4 ? QColor(0, 0, 255) : QColor(255, 0, 0);
    EXPECT_EQ(image.pixelColor(x, y), expected) << "kind " << kind;
    if (kind == 4) {
      EXPECT_GT(y, plot.Bottom);
    }
  }
}

TEST_F(OrbFigureDialogTest, OkTakesAllThreeSettingsAndClampsTheKind) {
  SetSettings(1, 2.7, true);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& dialog = static_cast<TDD_OrbisFigure&>(w);
    dialog.ListBoxKind->setCurrentRow(2);
    // What the timer does: the coefficient's controls come on for kind 2.
    dialog.UpdateCoefficientControls();
    dialog.EditCoof->setValue(3.25);
    // A click on a disabled check box does nothing, and the dialog opened on kind 1 with these
    // controls off, so they had to be switched on first.
    dialog.CheckBoxZero->click();
    dialog.BitBtnOk->click();
    return dialog.property("modalResult").toInt();
  });
  EXPECT_TRUE(ShowAspectStrengthDialog());
  EXPECT_EQ(Orbs().OrbFigureKind, 2);
  EXPECT_DOUBLE_EQ(Orbs().OrbFigureExpCoof, 3.25);
  EXPECT_FALSE(Orbs().OrbFigureForExpEqZero);

  // A kind the list cannot show leaves no row chosen; OK stores kind 0.
  SetSettings(9, 2.7, true);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& dialog = static_cast<TDD_OrbisFigure&>(w);
    EXPECT_EQ(dialog.ListBoxKind->currentRow(), -1);
    dialog.BitBtnOk->click();
    return dialog.property("modalResult").toInt();
  });
  EXPECT_TRUE(ShowAspectStrengthDialog());
  // The unselected list reports row -1, which is brought up to 0 and not stored as it is.
  EXPECT_EQ(Orbs().OrbFigureKind, 0);
}

TEST_F(OrbFigureDialogTest, TheSwitchActsAtOnceAndCancelRestoresEverySetting) {
  SetSettings(2, 2.7, true);
  for (bool press_cancel : {true, false}) {
    // Both starting values would fail the checks, so the test also notices if the modal answer did
    // not run.
    bool seen_at_once = true;
    double end_sample = -1;
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& dialog = static_cast<TDD_OrbisFigure&>(w);
      // Kinds 4 and 2 both use the coefficient, so the check box stays clickable without waiting
      // for the timer.
      dialog.ListBoxKind->setCurrentRow(4);
      dialog.ListBoxKind->setCurrentRow(2);
      dialog.EditCoof->setValue(5);
      dialog.CheckBoxZero->click();
      seen_at_once = Orbs().OrbFigureForExpEqZero;
      // Sample 200 is the orb itself. With the coefficient at 5 and the switch off it is exp(-25),
      // about 1.4e-11; with the switch on it would be 0, which the tolerance of 1e-15 can tell
      // apart.
      end_sample = dialog.Curve(0).Get(200);
      if (press_cancel) dialog.BitBtnCancel->click();
      // Otherwise the window is closed without a button: a Cancel as well.
      return int(mrCancel);
    });
    EXPECT_FALSE(ShowAspectStrengthDialog());
    EXPECT_FALSE(seen_at_once);
    // The preview follows the switch, with the edit's coefficient.
    EXPECT_NEAR(end_sample, std::exp(-25.0), 1e-15);
    // The kind is 2 again by the dialog's own selection, but the coefficient and the switch differ
    // from what was entered, so they show the restoring.
    EXPECT_EQ(Orbs().OrbFigureKind, 2);
    EXPECT_DOUBLE_EQ(Orbs().OrbFigureExpCoof, 2.7);
    EXPECT_TRUE(Orbs().OrbFigureForExpEqZero) << press_cancel;
  }
}

TEST_F(OrbFigureDialogTest, CoefficientControlsAreOnlyForTheNormalCurveAndTheWavelet) {
  SetSettings(0, 2.7, true);
  TDD_OrbisFigure dialog;
  for (int kind = 0; kind < 6; ++kind) {
    dialog.ListBoxKind->setCurrentRow(kind);
    // Called by hand because the timer needs a running event loop, which this test does not have.
    dialog.UpdateCoefficientControls();
    const bool on = kind == 2 || kind == 4;
    EXPECT_EQ(dialog.EditCoof->isEnabled(), on) << kind;
    EXPECT_EQ(dialog.LabelCoof->isEnabled(), on) << kind;
    EXPECT_EQ(dialog.CheckBoxZero->isEnabled(), on) << kind;
  }
  EXPECT_EQ(dialog.Timer1->interval(), 300);
  EXPECT_TRUE(dialog.Timer1->isActive());
}

TEST_F(OrbFigureDialogTest, RegisteredForTheMainWindowTheOptionsAndTheEditors) {
  RegisterAspectStrengthDialog();
  // One registration call has to fill both hooks, and both are called further down.
  ASSERT_TRUE(ShellDialogs().ShowAspectStrengthDialog);
  ASSERT_TRUE(EventEditorHooks().OrbFigureDialog);
  SetSettings(1, 2.7, true);
  dialogs_.AnswerModal([](QWidget& w) {
    auto& dialog = static_cast<TDD_OrbisFigure&>(w);
    dialog.ListBoxKind->setCurrentRow(3);
    dialog.BitBtnOk->click();
    return dialog.property("modalResult").toInt();
  });
  EXPECT_TRUE(EventEditorHooks().OrbFigureDialog());
  EXPECT_EQ(Orbs().OrbFigureKind, 3);
  dialogs_.AnswerModal([](QWidget&) { return int(mrCancel); });
  ShellDialogs().ShowAspectStrengthDialog();
  // The kind stored by the first hook's OK must outlive the cancelled run through the second.
  EXPECT_EQ(Orbs().OrbFigureKind, 3);
}

}  // namespace
}  // namespace pendrel
