// The newer composite window with its Composite Box: the Box opened and fed
// by the term commands, terms put back into the controls, the term caption,
// the target text of the status line and the answer to a moved LBC.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollBar>
#include <QToolButton>
#include <string>

#include "foundation/text/angle_text.h"
#include "foundation/ui/num_input.h"
#include "foundation/ui/shared_dialogs.h"
#include "models/composite/box/box_term.h"
#include "models/composite/composite_settings.h"
#include "models/composite/newer/newer_composite.h"
#include "models/composite/ui/composite_box_window.h"
#include "models/composite/ui/composite_report_options.h"
#include "newer_window_fixture.h"
#include "platform/text_codec_qt.h"
#include "price/indicators/indicator_settings.h"
#include "shell/lbc_profile.h"

namespace pendrel {
namespace {

using BoxLinkTest = NewerWindowTest;

TEST_F(BoxLinkTest, SelectTermPutsKindObjectsAndHarmonicIntoTheControls) {
  RUR_S22_NewNew& w = Open();
  ASSERT_GE(w.ComboBox1->count(), 4);
  const std::int32_t a = w.ComboBox1->itemData(2).toInt(), b = w.ComboBox2->itemData(3).toInt();
  struct Case {
    double h;
    int item;
  };
  // Fractions and the manual harmonic within 0.00001, else the nearest whole
  // harmonic, halves to the even one.
  const Case cases[] = {{0.1, 109}, {0.300001, 111}, {2.5, 1},  {3.5, 3},  {1.0 / 3, 101},
                        {1, 0},     {0.5, 100},      {1e6, 99}, {0.05, 0}, {1.0 / 12, 110}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.h);
    w.SelectTerm(kTermDeclination, a, c.h, b);
    EXPECT_EQ(w.ComboBox6->currentIndex(), c.item);
  }
  EXPECT_EQ(w.ComboBox5->currentIndex(), 3);  // "Decl"
  EXPECT_EQ(w.ComboBox1->currentData().toInt(), a);
  EXPECT_EQ(w.ComboBox2->currentData().toInt(), b);
  // An object not in the lists leaves them; an unknown code is "Geo".
  w.SelectTerm(99, 77, 1, 78);
  EXPECT_EQ(w.ComboBox5->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox1->currentData().toInt(), a);
  EXPECT_EQ(w.ComboBox2->currentData().toInt(), b);
  // Putting a term back does not recalculate.
  EXPECT_EQ(w.Model()->CoordinateKind, kTermGeo);

  TCompositeBoxTerm term(table_.Positions());
  term.Zod = kTermSidereal;
  term.Obj1 = w.ComboBox1->itemData(0).toInt();
  term.Obj2 = w.ComboBox2->itemData(1).toInt();
  term.Harmonic = 4;
  term.Selected = false;
  w.SelectTermOfBoxTerm(&term);
  EXPECT_EQ(w.ComboBox5->currentIndex(), 0);
  term.Selected = true;
  w.SelectTermOfBoxTerm(&term);
  EXPECT_EQ(w.ComboBox5->currentIndex(), 8);
  EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
  EXPECT_EQ(w.ComboBox2->currentIndex(), 1);
  EXPECT_EQ(w.ComboBox6->currentIndex(), 3);
  w.SelectTermOfBoxTerm(nullptr);
  EXPECT_EQ(w.ComboBox6->currentIndex(), 3);
}

TEST_F(BoxLinkTest, TermCaptionsByPairModeKindAndHarmonic) {
  RUR_S22_NewNew& w = Open();
  const auto text = [](QComboBox* box, int i) { return platform::FromQt(box->itemText(i)); };
  const std::string a = text(w.ComboBox2, 2), b = text(w.ComboBox1, 1);
  w.ComboBox1->setCurrentIndex(1);
  w.ComboBox2->setCurrentIndex(2);
  w.ComboBox5->setCurrentIndex(1);
  EXPECT_EQ(w.TermCaption(), a + " - " + " " + b + "  R ASC");
  w.SpeedButton16->setChecked(true);
  w.ComboBox5->setCurrentIndex(8);
  w.ComboBox6->setCurrentIndex(1);
  EXPECT_EQ(w.TermCaption(), a + " / " + " " + b + "  SEDEREAL  2H");
  w.ComboBox2->setCurrentIndex(1);
  w.ComboBox5->setCurrentIndex(0);
  w.ComboBox6->setCurrentIndex(kNewerManualHarmonic - 1);
  EXPECT_EQ(w.TermCaption(), text(w.ComboBox2, 1) + "  " + "  1/12H");
  // The Sun alone in "Geo" at the manual harmonic: its period, whatever the
  // pair mode.
  w.ComboBox1->setCurrentIndex(0);
  w.ComboBox2->setCurrentIndex(0);
  w.ComboBox6->setCurrentIndex(kNewerManualHarmonic);
  std::string period = PeriodToStr(0, kTropicalYearDays / CompositeSettings().ManualHarmonic);
  for (char& c : period) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  EXPECT_EQ(w.TermCaption(), period + " CYCLE");
}

TEST_F(BoxLinkTest, TheTargetTextNamesTheAlgorithmAndTheOrb) {
  RUR_S22_NewNew& w = Open();
  std::string i;
  IndicatorCaption(w.TargetSettings, i);
  const std::string orb = " (Orb=" + AngleToStr(1, w.Model()->SmoothingOrb);
  const auto shown = [&](int algorithm) {
    w.ComboBox8->setCurrentIndex(algorithm);
    w.ShowTargetText();
    return platform::FromQt(w.StatusBar1->text());
  };
  EXPECT_EQ(shown(kAutoAdjustTarget), "Target=RPO " + i +
                                          " (Period=" + std::to_string(w.Model()->TrendPeriod) +
                                          ")" + orb + ", sm=All)");
  EXPECT_EQ(shown(kSimpleIndexTarget), "Target= " + i + orb + ", sm=All)");
  EXPECT_EQ(shown(kSynodicTarget),
            "Target= \"" + i + "\" minus \"" + i + "\" for 0\xB0 Aries" + orb + ", sm=All)");
  w.ComboBox2->setCurrentIndex(1);
  EXPECT_EQ(shown(kSynodicTarget),
            "Target= \"" + i + "\" minus \"" + i + "\" for conjunction" + orb + ", sm=All)");
  // Random values have no target text: the orb alone, nothing left over.
  w.ComboBox11->setCurrentIndex(kDependingOnPeriod);
  EXPECT_EQ(shown(kRandomTarget), orb + ", sm=" + platform::FromQt(w.NumInp8->text()) + ")");
}

TEST_F(BoxLinkTest, TheFirstTermOpensTheBoxCompactTheNextOnlyAppend) {
  RUR_S22_NewNew& w = Open();
  EXPECT_TRUE(w.CompositeBoxWindow.isNull());
  w.SpeedButton4Click();
  ASSERT_FALSE(w.CompositeBoxWindow.isNull());
  RUR_S22NNN_SumNew3& box = *w.CompositeBoxWindow;
  EXPECT_TRUE(box.isVisible());
  EXPECT_FALSE(box.SpeedButton14->isChecked());  // compact
  ASSERT_EQ(box.Terms().size(), 1u);
  const TCompositeBoxTerm& first = *box.Terms()[0];
  EXPECT_EQ(first.Header, w.TermCaption());
  EXPECT_EQ(first.Zod, w.Model()->CoordinateKind);
  EXPECT_EQ(first.Obj1, w.Model()->FirstObject);
  EXPECT_EQ(first.Obj2, w.Model()->SecondObject);
  EXPECT_DOUBLE_EQ(first.Harmonic, w.Model()->Harmonic);
  EXPECT_EQ(box.OwnerFlip, w.SpeedButtonFlip);
  EXPECT_EQ(box.OwnerAutoOptimize, w.CheckBox19);
  EXPECT_EQ(box.PictureOptions.data(), w.ReportOptionsWindow->ScrollBar1);

  w.ComboBox2->setCurrentIndex(1);
  w.Recalculate(false);
  w.SpeedButton4Click();
  EXPECT_EQ(&*w.CompositeBoxWindow, &box);
  EXPECT_EQ(box.Terms().size(), 2u);
  EXPECT_EQ(box.Terms()[1]->Header, w.TermCaption());

  // 'Sum' shows the same Box again.
  box.hide();
  w.BitBtn1Click();
  EXPECT_TRUE(box.isVisible());
  EXPECT_EQ(&*w.CompositeBoxWindow, &box);

  // A term that cannot be computed is not added.
  table_.BarsFilled = false;
  EXPECT_EQ(w.MakeCompositeBoxTerm(), nullptr);
  w.SpeedButton4Click();
  EXPECT_EQ(box.Terms().size(), 2u);
  table_.BarsFilled = true;
}

TEST_F(BoxLinkTest, AMovedLbcRecalculatesTheWindowAndWithTheSwitchTheBox) {
  RUR_S22_NewNew& w = Open();
  EXPECT_EQ(w.LastLbcCell, -1);
  w.SpeedButton4Click();
  RUR_S22NNN_SumNew3& box = *w.CompositeBoxWindow;
  // The Box's switch is usable only while the window's is on.
  w.Timer1Timer();
  EXPECT_FALSE(box.CheckBoxLbc->isEnabled());
  w.CheckBox14->setChecked(true);
  w.Timer1Timer();
  EXPECT_TRUE(box.CheckBoxLbc->isEnabled());

  const auto lbc_moves_to = [&](std::int32_t cell) {
    profile_.SetLbc(table_.TimeOfBar(cell));
    return w.ModelWindowMessage(kLbcMovedCode, 0);
  };
  const double cycles = box.Terms()[0]->CyclesBeforeLbc;
  w.CheckBox14->setChecked(false);
  EXPECT_TRUE(lbc_moves_to(150));
  EXPECT_EQ(w.LastLbcCell, profile_.LbcBarIndex());
  EXPECT_EQ(w.Model()->LbcCell(), 150);
  EXPECT_DOUBLE_EQ(box.Terms()[0]->CyclesBeforeLbc, cycles);
  w.CheckBox14->setChecked(true);
  EXPECT_TRUE(lbc_moves_to(250));
  EXPECT_GT(box.Terms()[0]->CyclesBeforeLbc, cycles);
  // Another code is the base's.
  EXPECT_FALSE(w.ModelWindowMessage(kRepaintCode, 0));
}

}  // namespace
}  // namespace pendrel
