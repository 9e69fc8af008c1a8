// The risk-management frame: its controls as laid out, the record written
// into them and read back, the market presets and "All".
#include "analysis/ui/upcoming/economic_frame.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace pendrel {
namespace {

// Compares all six fields, so a test also notices a change in one it did not mean to touch.
// Reinvest is in per cent, while the unit is the index in ComboBox3: 0 for "$", 1 for "%".
void ExpectOptions(const TEconomicSettings& o, double capital, std::int32_t leverage, double spread,
                   double commission, std::int32_t reinvest, std::int32_t unit) {
  EXPECT_DOUBLE_EQ(o.InitialCapital, capital);
  EXPECT_EQ(o.Leverage, leverage);
  EXPECT_DOUBLE_EQ(o.Spread, spread);
  EXPECT_DOUBLE_EQ(o.Commission, commission);
  EXPECT_EQ(o.Reinvest, reinvest);
  EXPECT_EQ(o.CommissionUnit, unit);
}

TEST(EconomicFrame, LaidOutAsItsResourceAndShowingTheDefaults) {
  TFFr_Economic f;
  // Before the host's defaults, the resource's own texts.
  EXPECT_EQ(f.Edit8->text(), "1000");
  EXPECT_EQ(f.Edit7->text(), "0.0002");
  EXPECT_EQ(f.SpinEdit13->maximum(), 100'000'000);
  // Eleven items from 0% to 100%, so index times ten is the share.
  ASSERT_EQ(f.ComboBox2->count(), 11);
  EXPECT_EQ(f.ComboBox2->itemText(0), "0%");
  EXPECT_EQ(f.ComboBox2->itemText(10), "100%");
  EXPECT_EQ(f.ComboBox3->itemText(1), "%");
  EXPECT_EQ(f.CheckBox1->text(), "Risk Managment");
  EXPECT_FALSE(f.CheckBox1->isEnabled());
  EXPECT_FALSE(f.CheckBox1->isChecked());
  for (QLineEdit* e : {f.Edit5, f.Edit6, f.Edit13, f.Edit14}) EXPECT_FALSE(e->isEnabled());
  // The frame is never shown, so isVisible would be false for every control; isHidden tells which
  // ones were hidden on purpose.
  EXPECT_TRUE(f.Edit6->isHidden());
  EXPECT_TRUE(f.Edit14->isHidden());
  EXPECT_FALSE(f.Edit5->isHidden());
  EXPECT_EQ(f.Edit5->text(), "2");
  EXPECT_EQ(f.Edit14->text(), "5");
  EXPECT_EQ(f.BitBtn1->text(), "Oil");
  EXPECT_EQ(f.BitBtn4->text(), "Stock");
  f.InitDefaults();
  EXPECT_EQ(f.Edit8->text(), "100.0");
  EXPECT_EQ(f.SpinEdit13->value(), 100);
  EXPECT_EQ(f.ComboBox2->currentText(), "0%");
  EXPECT_EQ(f.Edit7->text(), "0.0");
  EXPECT_EQ(f.Edit1->text(), "0.0");
  EXPECT_EQ(f.ComboBox3->currentText(), "$");
  ExpectOptions(f.GetTradeOptions(), 100, 100, 0, 0, 0, 0);
}

// InitDefaults is not called, so the fallback of 100 comes from GetTradeOptions and not from the
// "1000" the frame starts with. Each text falls back by itself: in the last case "1,2,3" is no
// number and gives 100, the empty spread gives 0, and the commission is still read as 7.
TEST(EconomicFrame, TextsReadWithEitherSeparatorOrFallBackToTheDefaults) {
  TFFr_Economic f;
  struct Case {
    const char* capital;
    const char* spread;
    const char* commission;
    double want_capital, want_spread, want_commission;
  } cases[] = {
      {"abc", "x", "?", 100, 0, 0},
      {"2500,5", "0,02", "1.5", 2500.5, 0.02, 1.5},
      {"1,2,3", "", "7", 100, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capital);
    f.Edit8->setText(c.capital);
    f.Edit7->setText(c.spread);
    f.Edit1->setText(c.commission);
    const TEconomicSettings o = f.GetTradeOptions();
    EXPECT_DOUBLE_EQ(o.InitialCapital, c.want_capital);
    EXPECT_DOUBLE_EQ(o.Spread, c.want_spread);
    EXPECT_DOUBLE_EQ(o.Commission, c.want_commission);
  }
}

TEST(EconomicFrame, ARecordRoundTripsAndAnOddReinvestShowsNone) {
  TFFr_Economic f;
  TEconomicSettings o;
  o.InitialCapital = 12345.5;
  o.Spread = 0.25;
  o.Commission = 2;
  o.Leverage = 21;
  o.Reinvest = 70;
  o.CommissionUnit = 1;
  f.SetTradeOptions(o);
  EXPECT_EQ(f.ComboBox2->currentText(), "70%");
  EXPECT_EQ(f.ComboBox3->currentText(), "%");
  ExpectOptions(f.GetTradeOptions(), 12345.5, 21, 0.25, 2, 70, 1);
  // The list has no item for 25, so the frame shows "0%" and reads back 0; the odd share is not
  // kept.
  o.Reinvest = 25;
  f.SetTradeOptions(o);
  EXPECT_EQ(f.ComboBox2->currentText(), "0%");
  EXPECT_EQ(f.GetTradeOptions().Reinvest, 0);
}

TEST(EconomicFrame, PresetsKeepTheReinvestShare) {
  struct Case {
    const char* name;
    double capital;
    std::int32_t leverage;
    double spread, commission;
  } cases[] = {
      {"Oil", 4050, 15, 0.02, 13},
      {"Index", 17500, 21, 0.25, 13},
      {"Forex", 1000, 50, 0.0002, 0},
      {"Stock", 100, 1, 0, 0},
  };
  TFFr_Economic f;
  f.InitDefaults();
  f.ComboBox2->setCurrentIndex(3);
  // Set to "%" before every click, here and at the loop's end, so that the unit 0 expected
  // afterwards can only come from the preset. The share stays at index 3, which is 30.
  f.ComboBox3->setCurrentIndex(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The button is found by its caption, which ties each row of figures to what the user reads;
    // the assertion stops the test before a null button is clicked.
    QPushButton* button = nullptr;
    for (QPushButton* b : {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4})
      if (b->text() == c.name) button = b;
    ASSERT_NE(button, nullptr);
    button->click();
    ExpectOptions(f.GetTradeOptions(), c.capital, c.leverage, c.spread, c.commission, 30, 0);
    f.ComboBox3->setCurrentIndex(1);
  }
}

TEST(EconomicFrame, AllCopiesTheOneValueIntoTheFourEdits) {
  TFFr_Economic f;
  f.InitDefaults();
  // Taken before the click to show that the four edits, two of them hidden, have no part in the
  // record: it must come out the same in all fields.
  const TEconomicSettings before = f.GetTradeOptions();
  f.Edit17->setText("7");
  f.BitBtn5->click();
  for (QLineEdit* e : {f.Edit5, f.Edit6, f.Edit13, f.Edit14}) EXPECT_EQ(e->text(), "7");
  const TEconomicSettings after = f.GetTradeOptions();
  ExpectOptions(after, before.InitialCapital, before.Leverage, before.Spread, before.Commission,
                before.Reinvest, before.CommissionUnit);
}

}  // namespace
}  // namespace pendrel
