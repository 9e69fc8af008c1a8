// The Spectrum Analyzer's metric and option controls as the user reaches
// them: every option change leaves the periodogram to be recalculated, the
// zoom buttons, the notices of a moved LBC and of the program's
// transparency, the upkeep of the controls and the break key.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <functional>

#include "price/series/temp_array.h"

#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/ui/mask_edits.h"
#include "foundation/ui/num_input.h"
#include "platform/check_list_box.h"
#include "platform/forms.h"
#include "platform/text_codec_qt.h"
#include "spectrum_window_fixture.h"

namespace pendrel {
namespace {

class SpectrumOptionsTest : public SpectrumWindowTest {
 protected:
  // 400 daily bars and a coarse grid, so that recalculating is quick.
  RUR_S29N1* OpenSmall() {
    Load(400);
    RUR_S29N1* w = Open();
    w->SpinEdit5->setValue(200);
    w->SpeedButton2Click();
    return w;
  }
};

TEST_F(SpectrumOptionsTest, EveryOptionChangeLeavesAnEmptyPeriodogram) {
  RUR_S29N1* w = OpenSmall();
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"Max", [w] { w->SpinEdit1->setValue(w->SpinEdit1->value() - 5); }},
      {"Max unit", [w] { w->ComboBox6->activated(0); }},
      {"Min", [w] { w->SpinEdit6->setValue(w->SpinEdit6->value() + 1); }},
      {"Algorithm", [w] { w->ComboBox1->activated(0); }},
      {"MultiFrame", [w] { w->ComboBox2->activated(1); }},
      {"Window", [w] { w->ComboBox3->activated(2); }},
      {"Critical period", [w] { w->SpinEdit8->setValue(300); }},
      {"Do Split", [w] { w->CheckBox1->setChecked(!w->CheckBox1->isChecked()); }},
      {"Quality", [w] { w->SpinEdit5->setValue(w->SpinEdit5->value() + 1); }},
      {"Smoothing", [w] { w->SpinEdit4->setValue(2); }},
      {"Point cycles", [w] { w->CheckListBox2->SetChecked(5, true); }},
      {"Emphasis", [w] { w->TrackBar1->setValue(100); }},
  };
  for (const auto& [name, change] : changes) {
    w->SpeedButton2Click();
    ASSERT_GT(w->Calc.Spectrum.Count(), 0) << name;
    change();
    EXPECT_EQ(w->Calc.Spectrum.Count(), 0) << name;
  }
  // The zoom buttons then do nothing.
  const std::int32_t first = w->ViewFirst;
  const std::int32_t last = w->ViewLast;
  for (QPushButton* b :
       {w->SpeedButton7, w->SpeedButton8, w->SpeedButton9, w->SpeedButton10, w->SpeedButton11})
    b->click();
  EXPECT_EQ(w->ViewFirst, first);
  EXPECT_EQ(w->ViewLast, last);
  // The MultiFrame mode's caption follows its list.
  w->ComboBox2->setCurrentIndex(0);
  w->ComboBox1Change();
  EXPECT_EQ(w->Panel22->text().toStdString(), "Basic Interval (BI)");
}

TEST_F(SpectrumOptionsTest, ZoomButtonsOnAPeriodogram) {
  RUR_S29N1* w = OpenSmall();
  const std::int32_t count = w->Calc.Spectrum.Count();
  ASSERT_EQ(w->ViewFirst, 0);
  ASSERT_EQ(w->ViewLast, count - 1);
  w->SpeedButton7->click();  // widening the whole range keeps it
  EXPECT_EQ(w->ViewFirst, 0);
  EXPECT_EQ(w->ViewLast, count - 1);
  w->SpeedButton9->click();
  EXPECT_GT(w->ViewFirst, 0);
  EXPECT_LT(w->ViewLast, count - 1);
  const std::int32_t first = w->ViewFirst;
  w->SpeedButton10->click();
  EXPECT_GT(w->ViewFirst, first);
  w->SpeedButton8->click();
  EXPECT_EQ(w->ViewFirst, 0);
  EXPECT_EQ(w->ViewLast, count - 1);
}

TEST_F(SpectrumOptionsTest, AMovedLbcFollowsTheProgramOption) {
  RUR_S29N1* w = OpenSmall();
  struct Case {
    std::int32_t rule;
    bool emptied;
    bool recalculated;
  };
  for (const Case c : {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}}) {
    Program().PD_Update_Spectrum_When_LBC_Changed = c.rule;
    w->SpeedButton2Click();
    const std::int32_t calculations = w->CalcCount;
    w->Label28->clear();
    platform::SendUserMessage(w, RUR_S29N1::kModelWindowMessage, RUR_S29N1::kLbcMovedCode, 0);
    EXPECT_EQ(w->Calc.Spectrum.Count() == 0, c.emptied) << c.rule;
    EXPECT_EQ(w->CalcCount, calculations + (c.recalculated ? 1 : 0)) << c.rule;
    // The 'Vary LBC' captions are refreshed whatever the rule.
    EXPECT_EQ(w->Label28->text().left(5).toStdString(), "from ") << c.rule;
  }
  // Another code leaves the periodogram; a running calculation hears
  // nothing.
  Program().PD_Update_Spectrum_When_LBC_Changed = 1;
  platform::SendUserMessage(w, RUR_S29N1::kModelWindowMessage, 2, 0);
  EXPECT_GT(w->Calc.Spectrum.Count(), 0);
  w->Calculating = true;
  w->Label28->clear();
  platform::SendUserMessage(w, RUR_S29N1::kModelWindowMessage, RUR_S29N1::kLbcMovedCode, 0);
  w->Calculating = false;
  EXPECT_GT(w->Calc.Spectrum.Count(), 0);
  EXPECT_TRUE(w->Label28->text().isEmpty());
  // Another window's target notice is not this window's.
  platform::SendUserMessage(w, RUR_S29N1::kTargetChangedMessage, 0, -5);
  EXPECT_GT(w->Calc.Spectrum.Count(), 0);
}

TEST_F(SpectrumOptionsTest, AnotherMetricIsBuiltAndMeasuresItsOwnPeriodogram) {
  RUR_S29N1* w = OpenSmall();
  EXPECT_FALSE(w->BitBtnhooseMetric->isEnabled());
  // Before the metric is built it measures nothing.
  EXPECT_EQ(w->OtherMetricSpectrumAt(20), 0);

  // The cumulative true range as the clock, on bars that have a range.
  for (std::int32_t b = 1; b <= table_.History().BarCount(); ++b) {
    table_.History().Bar(b)->Fields[1] += 1 + b % 3;
    table_.History().Bar(b)->Fields[2] -= 1;
  }
  w->MetricSettings = TMetricSettings{};
  w->MetricSettings.Kind = 1;
  w->ComboBox4->setCurrentIndex(2);
  w->ComboBox4->activated(2);
  EXPECT_EQ(w->MetricIndex, kOtherMetric);
  EXPECT_TRUE(w->BitBtnhooseMetric->isEnabled());
  EXPECT_TRUE(w->BitBtnMetricMenu->isEnabled());
  EXPECT_EQ(w->Calc.Spectrum.Count(), 0);
  ASSERT_FALSE(IsMissing(w->Metric.Step));
  // The frame counts metric units: bars times the units per bar.
  EXPECT_NEAR(w->PeriodMin(), w->SpinEdit6->value() * w->Metric.Step, 1e-9);
  w->SpeedButton2Click();
  ASSERT_GT(w->Calc.Spectrum.Count(), 0);
  const double p = w->Calc.PeriodAt(50);
  EXPECT_GT(w->OtherMetricSpectrumAt(p), 0);

  // A planetary clock from the menu: one body on both sides.
  QAction* saturn = nullptr;
  for (QAction* a : w->PopupMenu2->actions())
    if (a->text() == "Saturn Phase Time") saturn = a;
  ASSERT_NE(saturn, nullptr);
  saturn->trigger();
  EXPECT_EQ(w->MetricSettings.Kind, 0);
  EXPECT_EQ(w->MetricSettings.ObjectA, 6);
  EXPECT_EQ(w->MetricSettings.ObjectB, 6);
  EXPECT_EQ(w->MetricSettings.PlanetMode, 2);

  // Back to calendar time: the metric's buttons are offered no more.
  w->ComboBox4->setCurrentIndex(0);
  w->ComboBox4->activated(0);
  EXPECT_EQ(w->MetricIndex, kCalendarMetric);
  EXPECT_FALSE(w->BitBtnhooseMetric->isEnabled());
}

TEST_F(SpectrumOptionsTest, TheUpkeepOffersWhatTheStateAllows) {
  RUR_S29N1* w = OpenSmall();
  w->Timer1Timer();
  EXPECT_TRUE(w->BitBtn1->isEnabled());
  EXPECT_TRUE(w->BitBtn15->isEnabled());
  EXPECT_FALSE(w->SpeedButton21->isEnabled());  // no extracted cycles
  EXPECT_FALSE(w->BitBtn13->isEnabled());       // no activity
  EXPECT_TRUE(w->SpeedButton18->isEnabled());   // history before the LBC
  EXPECT_TRUE(w->Memo1->isHidden());
  EXPECT_TRUE(w->ComboBox7->isHidden());
  w->ComboBox2->setCurrentIndex(2);
  w->BitBtn1Click();
  w->Timer1Timer();
  EXPECT_TRUE(w->LongEditMask1->isVisibleTo(w));
  EXPECT_FALSE(w->NumInp3->isVisibleTo(w));
  EXPECT_EQ(w->Panel1->text().toStdString(), std::to_string(w->ListBox1->count()));

  w->SpinEdit4->setValue(3);
  w->Timer1Timer();
  EXPECT_FALSE(w->BitBtn1->isEnabled());
  EXPECT_FALSE(w->BitBtn15->isEnabled());

  // The LBC on the first bar: no room for a committee run.
  profile_.SetLbcPercent(0);
  w->Timer1Timer();
  EXPECT_FALSE(w->SpeedButton18->isEnabled());
  EXPECT_FALSE(w->Memo1->isHidden());
}

TEST_F(SpectrumOptionsTest, ActivityTransparencyAndTheBreakKey) {
  RUR_S29N1* w = OpenSmall();
  EXPECT_TRUE(w->GroupBox8->isHidden());
  w->CheckBox2->setChecked(true);
  EXPECT_FALSE(w->GroupBox8->isHidden());
  // Only calendar time has the activity diagram.
  w->ComboBox4->setCurrentIndex(1);
  w->CheckBox2Click();
  EXPECT_TRUE(w->GroupBox8->isHidden());

  Program().PD_AlphaBlendValue = 102;
  w->CheckBox3->setChecked(true);
  EXPECT_NEAR(w->windowOpacity(), 0.4, 0.01);
  Program().PD_AlphaBlendValue = 204;
  platform::SendUserMessage(w, RUR_S29N1::kTransparencyMessage, 0, 0);
  EXPECT_NEAR(w->windowOpacity(), 0.8, 0.01);
  w->CheckBox3->setChecked(false);
  EXPECT_NEAR(w->windowOpacity(), 1.0, 0.01);

  for (const QString& key :
       {QString("x"), QString("X"), QString(QChar(0x0447)), QString(QChar(0x0427)), QString("y")}) {
    Program().GlobalBreakFlag = false;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QCoreApplication::sendEvent(w, &press);
    EXPECT_EQ(Program().GlobalBreakFlag, key != "y") << key.toStdString();
  }
  Program().GlobalBreakFlag = false;
}

TEST_F(SpectrumOptionsTest, CaptionsFollowTheOptions) {
  RUR_S29N1* w = OpenSmall();
  w->SpinEdit8->setValue(0);
  EXPECT_TRUE(w->Label171->text().isEmpty());
  w->SpinEdit8->setValue(100);
  EXPECT_EQ(w->Label171->text().toStdString(), PeriodToStr(0, 100));
  EXPECT_EQ(w->Label2->text(), platform::ToQt(w->ResolutionText(1)));
  // A new quality shows the resolution of the grid it will give.
  const QString coarse = w->Label2->text();
  w->SpinEdit5->setValue(1800);
  EXPECT_NE(w->Label2->text(), coarse);
  EXPECT_EQ(w->Label2->text(), platform::ToQt(w->ResolutionText(1)));
  EXPECT_EQ(w->ResolutionText(0).rfind("dA=", 0), 0u);
  EXPECT_EQ(w->Label21->text().toStdString(), "steps " + w->Panel3->text().toStdString());
  EXPECT_EQ(w->Label15->text().toStdString(),
            " ticks (" + PeriodToStr(0, w->SpinEdit7->value()) + ")");
  w->NumInp2->SetValue(5);
  EXPECT_EQ(w->SmoothingPointCount(), 7);
  // The window function's picture: a red curve on its grey ground.
  const QImage picture = w->PaintBox2->Picture();
  int red = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (picture.pixel(x, y) == qRgb(255, 0, 0)) ++red;
  EXPECT_GT(red, 0);
}

}  // namespace
}  // namespace pendrel
