/*
 * Checks the indicator settings dialogs by playing the user: a script is queued, the edit function
 * opens its dialog, and the script changes widgets and returns a modal result. Values passed by
 * reference may change only after OK. Other tests build a dialog directly to examine its start
 * values, its parameter file and the ini file of defaults, which reaches the program-wide settings
 * through ReadRpoDefaults.
 */
#include "price/ui/indicator_dialogs.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <functional>

#include <gtest/gtest.h>

#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_memory.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::mrCancel;
using platform::mrOk;

class IndicatorDialogs : public test::ProgramStateTest {
 protected:
  // The caller must name the class that really opens, since static_cast makes no check at run
  // time. The script is captured by value because it runs after Drive has returned.
  template <typename Form>
  void Drive(std::function<int(Form&)> drive) {
    dialogs_.AnswerModal([drive](QWidget& w) { return drive(static_cast<Form&>(w)); });
  }
  platform::TestDialogs dialogs_;
};

// A value of -1 marks a parameter not in use: its row is hidden and the -1 comes back untouched
// after OK. isHidden() reports the widget's own state, even when the window is not on screen.
TEST_F(IndicatorDialogs, SmoothingShowsOnlyTheRowsInUse) {
  std::int32_t window = 14, field = -1, method = -1;
  Drive<TII_I1>([](TII_I1& f) {
    EXPECT_FALSE(f.LongEditMask1->isHidden());
    EXPECT_FALSE(f.Label1->isHidden());
    EXPECT_TRUE(f.ComboBox1->isHidden());
    EXPECT_TRUE(f.Label2->isHidden());
    EXPECT_TRUE(f.ComboBox2->isHidden());
    EXPECT_TRUE(f.Label3->isHidden());
    EXPECT_EQ(f.LongEditMask1->Value(), 14);
    EXPECT_EQ(platform::FromQt(f.Panel1->text()), "RSI");
    EXPECT_EQ(platform::FromQt(f.windowTitle()), "slot 7");
    f.LongEditMask1->SetValue(21);
    f.BitBtn1->click();
    return f.property("modalResult").toInt();
  });
  EXPECT_TRUE(EditSmoothingSettings(nullptr, "slot 7", window, field, method, "RSI"));
  EXPECT_EQ(window, 21);
  EXPECT_EQ(field, -1);
  EXPECT_EQ(method, -1);
}

// ComboBox1 holds the method and ComboBox2 the field, the reverse of the argument order. The same
// edits are made twice, so only the returned result decides whether they are kept.
TEST_F(IndicatorDialogs, SmoothingOkTakesEveryRowCancelNone) {
  std::int32_t window = 10, field = 3, method = 1;
  Drive<TII_I1>([](TII_I1& f) {
    EXPECT_EQ(f.ComboBox1->currentIndex(), 1);
    EXPECT_EQ(f.ComboBox2->currentIndex(), 3);
    f.LongEditMask1->SetValue(30);
    f.ComboBox1->setCurrentIndex(2);
    f.ComboBox2->setCurrentIndex(4);
    return mrCancel;
  });
  EXPECT_FALSE(EditSmoothingSettings(nullptr, "", window, field, method, "Moving Average"));
  EXPECT_EQ(window, 10);
  EXPECT_EQ(field, 3);
  EXPECT_EQ(method, 1);
  Drive<TII_I1>([](TII_I1& f) {
    f.LongEditMask1->SetValue(30);
    f.ComboBox1->setCurrentIndex(2);
    f.ComboBox2->setCurrentIndex(4);
    return mrOk;
  });
  EXPECT_TRUE(EditSmoothingSettings(nullptr, "", window, field, method, "Moving Average"));
  EXPECT_EQ(window, 30);
  EXPECT_EQ(field, 4);
  EXPECT_EQ(method, 2);
}

// A colour absent from the grid falls back to the default cell, and OK then writes that cell's
// colour back: 0x123456 becomes black although nothing was chosen.
TEST_F(IndicatorDialogs, RelativeOscillatorColourAndWidth) {
  std::int32_t w1 = 1, w2 = 10, w3 = 20, field = 6, method = 1, width = 2;
  platform::TColor colour = 0x123456;  // not a grid colour
  Drive<TII_I1_Relative>([](TII_I1_Relative& f) {
    EXPECT_EQ(f.ColorGrid1->SelectedColor(), platform::clBlack);  // the default cell
    EXPECT_EQ(f.LongEditMask3->Value(), 20);
    EXPECT_EQ(f.ComboBox2->currentIndex(), 6);
    EXPECT_EQ(f.SpinEdit1->value(), 2);
    return mrOk;
  });
  EXPECT_TRUE(
      EditRelativeOscillatorSettings(nullptr, "", w1, w2, w3, field, method, colour, width));
  EXPECT_EQ(colour, platform::clBlack);
  colour = platform::clTeal;
  Drive<TII_I1_Relative>([](TII_I1_Relative& f) {
    EXPECT_EQ(f.ColorGrid1->SelectedColor(), platform::clTeal);
    f.ColorGrid1->SetSelected(9);  // red
    f.SpinEdit1->setValue(4);
    f.LongEditMask2->SetValue(30);
    return mrOk;
  });
  EXPECT_TRUE(
      EditRelativeOscillatorSettings(nullptr, "", w1, w2, w3, field, method, colour, width));
  EXPECT_EQ(colour, platform::clRed);
  EXPECT_EQ(width, 4);
  EXPECT_EQ(w2, 30);
  EXPECT_EQ(w1, 1);
}

// SaveParameters gets the bare name and LoadParameters the one with .rpo, so saving must add the
// extension. The colour is not restored, hence cell 0 instead of 9.
TEST_F(IndicatorDialogs, ParameterFileRestoresAllButTheColour) {
  const std::string file = ProgramFilePath("") + "mine";
  {
    TII_I1_Relative f;
    f.LongEditMask1->SetValue(3);
    f.LongEditMask2->SetValue(12);
    f.LongEditMask3->SetValue(0);
    f.ComboBox1->setCurrentIndex(2);
    f.ComboBox2->setCurrentIndex(7);
    f.SpinEdit1->setValue(5);
    f.ColorGrid1->SetSelected(9);
    ASSERT_TRUE(f.SaveParameters(file));
  }
  TII_I1_Relative f;
  f.LoadParameters(file + ".rpo");
  EXPECT_EQ(f.LongEditMask1->Value(), 3);
  EXPECT_EQ(f.LongEditMask2->Value(), 12);
  EXPECT_EQ(f.LongEditMask3->Value(), 0);
  EXPECT_EQ(f.ComboBox1->currentIndex(), 2);
  EXPECT_EQ(f.ComboBox2->currentIndex(), 7);
  EXPECT_EQ(f.SpinEdit1->value(), 5);
  EXPECT_EQ(f.ColorGrid1->Selected(), 0);
  // A damaged file leaves what it cannot read as it was.
  {
    TSpecIniFile ini(ProgramFilePath("") + "bad.rpo");
    ini.WriteString("OPTIONS", "LongEditMask1", "many");
    ini.WriteString("OPTIONS", "ComboBox1", "99");
    ini.WriteString("OPTIONS", "SpinEdit1", "x");
  }
  TII_I1_Relative fresh;
  fresh.LoadParameters(ProgramFilePath("") + "bad.rpo");
  // 10, 0 and 1 are the start values of a new dialog: text is refused as a number and 99 as a list
  // index.
  EXPECT_EQ(fresh.LongEditMask1->Value(), 10);
  EXPECT_EQ(fresh.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(fresh.SpinEdit1->value(), 1);
}

TEST_F(IndicatorDialogs, SaveAndOpenButtonsGoThroughTheFileDialogs) {
  TII_I1_Relative f;
  f.LongEditMask2->SetValue(44);
  dialogs_.AnswerText(ProgramFilePath("") + "saved");
  f.SpeedButton2->click();
  TII_I1_Relative g;
  dialogs_.AnswerText(ProgramFilePath("") + "saved.rpo");
  g.SpeedButton1->click();
  EXPECT_EQ(g.LongEditMask2->Value(), 44);
  // Cancelled dialogs read and write nothing.
  dialogs_.Answer(mrCancel);
  g.SpeedButton1->click();
  dialogs_.Answer(mrCancel);
  f.SpeedButton2->click();
  EXPECT_EQ(g.LongEditMask2->Value(), 44);
}

// The button writes the file but leaves the program-wide values alone: the method stays 1 until
// ReadRpoDefaults takes 3 from the file. A third window of 0 is accepted.
TEST_F(IndicatorDialogs, DefaultButtonWritesRpoIniForTheNextStart) {
  TII_I1_Relative f;
  f.ComboBox1->setCurrentIndex(3);
  f.ComboBox2->setCurrentIndex(6);
  f.LongEditMask1->SetValue(2);
  f.LongEditMask2->SetValue(15);
  f.LongEditMask3->SetValue(0);
  f.BitBtn3->click();
  // The values in use stay until the file is read.
  EXPECT_EQ(Program().RpoSmoothMethod, 1);
  ASSERT_TRUE(ReadRpoDefaults());
  EXPECT_EQ(Program().RpoSmoothMethod, 3);
  EXPECT_EQ(Program().RpoSmoothField, 6);
  EXPECT_EQ(Program().RpoWindow1, 2);
  EXPECT_EQ(Program().RpoWindow2, 15);
  EXPECT_EQ(Program().RpoWindow3, 0);
}

// The result is false without a file and true with one, even if entries are unusable. Entries are
// judged one by one: the first four leave 1, 3, 1 and 10 in force, while 25 for the third window
// is taken.
TEST_F(IndicatorDialogs, DamagedRpoIniKeepsTheValuesInForce) {
  EXPECT_FALSE(ReadRpoDefaults());
  {
    TSpecIniFile ini(ProgramFilePath("") + "rpo.INI");  // found whatever the case
    ini.WriteString("RPO", "N_I_0_Smooth_Method", "7");
    ini.WriteString("RPO", "N_I_0_Smooth_Field", "two");
    ini.WriteString("RPO", "N_I_0_Smooth_Win1_Relative", "0");
    ini.WriteString("RPO", "N_I_0_Smooth_Win2_Relative", "1");
    ini.WriteString("RPO", "N_I_0_Smooth_Win3_Relative", "25");
  }
  EXPECT_TRUE(ReadRpoDefaults());
  EXPECT_EQ(Program().RpoSmoothMethod, 1);
  EXPECT_EQ(Program().RpoSmoothField, 3);
  EXPECT_EQ(Program().RpoWindow1, 1);
  EXPECT_EQ(Program().RpoWindow2, 10);
  EXPECT_EQ(Program().RpoWindow3, 25);
}

// Alpha is 2 / (period + 1), as in exponential smoothing: period 15 gives 2 / 16 = 0.125 and
// period 1 gives 2 / 2 = 1.
TEST_F(IndicatorDialogs, VolatilityAlphaFollowsThePeriod) {
  TII_I4 f;
  EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(f.ComboBox2->currentIndex(), 1);
  EXPECT_DOUBLE_EQ(f.NumInp1->Value(), 0.125);  // period 15
  f.NumInp2->SetValue(1);
  f.BitBtn1->click();
  EXPECT_DOUBLE_EQ(f.NumInp1->Value(), 1);
  EXPECT_EQ(f.property("modalResult").toInt(), mrOk);
}

// The unit label must follow the list whenever the choice changes: entry 1 is percent, entry 0
// points. The other checks pin start values.
TEST_F(IndicatorDialogs, BigChangesAndSmoothMomentumStartStates) {
  TII_I5 big;
  EXPECT_EQ(big.ComboBox1->currentIndex(), 1);
  EXPECT_EQ(big.Label2->text(), "%");
  big.ComboBox1->setCurrentIndex(0);
  EXPECT_EQ(big.Label2->text(), "points");
  EXPECT_DOUBLE_EQ(big.NumInp1->Value(), 1);
  TII_I_Sm_RCO momentum;
  EXPECT_EQ(momentum.ComboBox12->currentText(), "(H+L+C)/3");
  EXPECT_EQ(momentum.SpinEdit4->value(), 2);
  EXPECT_EQ(momentum.ComboBox13->currentIndex(), 0);
  EXPECT_EQ(momentum.SpinEdit6->value(), 5);
}

// Both cases of x must work, and so must U+0447, the Cyrillic letter on the same key in the
// Russian layout.
TEST_F(IndicatorDialogs, BreakKey) {
  TII_I1 f;
  for (const QString& key : {QString("x"), QString("X"), QString(QChar(0x0447))}) {
    // The flag is program-wide, so it is cleared before each press; otherwise the first success
    // would hide a later failure.
    Program().GlobalBreakFlag = false;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, key);
    QCoreApplication::sendEvent(&f, &press);
    EXPECT_TRUE(Program().GlobalBreakFlag);
  }
  Program().GlobalBreakFlag = false;
  QKeyEvent other(QEvent::KeyPress, Qt::Key_Z, Qt::NoModifier, "z");
  QCoreApplication::sendEvent(&f, &other);
  EXPECT_FALSE(Program().GlobalBreakFlag);
}

}  // namespace
}  // namespace pendrel
