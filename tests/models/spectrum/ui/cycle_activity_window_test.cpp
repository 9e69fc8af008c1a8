// The Spectrum Analyzer's cycle activity as its controls reach it: the
// activity of the selected extracted cycle, its W-cycle spectrum, the
// W-cycles list and the astronomical cycles of the activity through the
// cycle-activity terms window.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>
#include <map>

#include "foundation/math/missing_value.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/spectrum/cycle_activity.h"
#include "models/spectrum/ui/planetary_terms_window.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "spectrum_window_fixture.h"

namespace pendrel {
namespace {

class CycleActivityWindowTest : public SpectrumWindowTest {
 protected:
  // 600 daily bars with the 50-day cycle, the analyzer shown, three
  // extracted cycles listed.
  RUR_S29N1* OpenWithCycles() {
    Load(600);
    RUR_S29N1* w = Open();
    w->CycleTexts.clear();
    w->CycleEventsPhase0.Clear();
    w->CycleEventsPhase90.Clear();
    for (std::size_t k = 0; k < 3; ++k)
      w->AddExtractedCycle(w->LinePeriodAt(static_cast<std::int32_t>(100 * (k + 1))),
                           static_cast<std::int32_t>(100 * (k + 1)));
    w->RefreshCycleList();
    return w;
  }
};

TEST_F(CycleActivityWindowTest, TheSelectedCyclesActivityAndItsWCycleSpectrum) {
  RUR_S29N1* w = OpenWithCycles();
  ASSERT_EQ(w->ListBox1->count(), 3);
  EXPECT_FALSE(w->BitBtn13->isEnabled());
  // Without 'Activity Diagram' a click computes nothing.
  w->ListBox1->setCurrentRow(0);
  w->ListBox1Click();
  EXPECT_EQ(w->CycleActivity.Count(), 0);

  w->CheckBox2->setChecked(true);
  w->ListBox1Click();
  EXPECT_DOUBLE_EQ(w->ActivityPeriod, w->SelectedCyclePeriod());
  EXPECT_EQ(w->CycleActivity.Count(), w->Calc.SeriesSpectrum.Count());
  EXPECT_EQ(w->CycleActivityCopy.Count(), w->CycleActivity.Count());
  EXPECT_TRUE(w->BitBtn180->isHidden());
  EXPECT_TRUE(w->BitBtn13->isEnabled());

  w->BitBtn13->click();
  ASSERT_EQ(w->WCycleSpectrum.Count(), kWCyclePeriods);
  EXPECT_TRUE(w->Gauge1->isHidden());
  EXPECT_FALSE(w->PaintBox4A->isHidden());
  TQoraDoubleList expected;
  WCycleSpectrum(w->CycleActivityCopy, w->PeriodMin(), w->PeriodMax(), w->BarLength(), expected);
  for (std::int32_t j = 0; j < kWCyclePeriods; j += 57)
    EXPECT_DOUBLE_EQ(w->WCycleSpectrum.Get(j), expected.Get(j)) << j;

  // W-cycles listed by their period text; 'Clear' empties them.
  w->WCyclePeriods.Add(120);
  w->WCyclePeriods.Add(300);
  w->RefillWCycleList();
  EXPECT_EQ(w->ListBox3->count(), 2);
  w->SpeedButton12Click();
  EXPECT_EQ(w->WCyclePeriods.Count(), 0);
  EXPECT_EQ(w->ListBox3->count(), 0);
  w->PaintBox4AMouseMove(0);
  EXPECT_NE(w->Panel23->text().toStdString().find(" cycle activity"), std::string::npos);
}

TEST_F(CycleActivityWindowTest, ExtractAstroCyclesRunsEveryCycleAndChecksTheDiagramFirst) {
  RUR_S29N1* w = OpenWithCycles();
  EXPECT_FALSE(w->CheckBox2->isChecked());
  w->ExtractAstroCycles(0);
  EXPECT_FALSE(w->CheckBox2->isChecked());
  // No astro records in this table: no terms, so every cycle is tried.
  w->ExtractAstroCycles(5);
  EXPECT_TRUE(w->CheckBox2->isChecked());
  EXPECT_EQ(w->ListBox1->currentRow(), 2);
  EXPECT_DOUBLE_EQ(w->ActivityPeriod, w->SelectedCyclePeriod());
  EXPECT_TRUE(w->AstroTerms.empty());
  EXPECT_EQ(w->AstroEvents.Count(), 0);
}

TEST_F(CycleActivityWindowTest, RevealingAstroCyclesAsksTheTermsWindowWithTheActivity) {
  RUR_S29N1* w = OpenWithCycles();
  w->CheckBox2->setChecked(true);
  w->ListBox1->setCurrentRow(1);
  w->ListBox1Click();
  platform::TestDialogs dialogs;
  double min_period = 0;
  std::size_t rows = 0;
  dialogs.AnswerModal([&](QWidget& window) {
    auto& terms = static_cast<TTPD_Pl_Terms1&>(window);
    min_period = terms.MinCyclePeriod;
    rows = terms.SpectrumSeries != nullptr ? terms.SpectrumSeries->Values.size() : 0;
    if (terms.SpectrumSeries != nullptr) {
      EXPECT_DOUBLE_EQ((*terms.SpectrumSeries)[1], w->CycleActivity.Get(0));
    }
    return platform::mrCancel;
  });
  w->SpeedButton13Click();
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  EXPECT_EQ(dialogs.Shown()[0].caption, "TTPD_Pl_Terms1");
  EXPECT_DOUBLE_EQ(min_period, w->ActivityPeriod);
  EXPECT_EQ(rows, 601u);
  EXPECT_TRUE(w->AstroTerms.empty());
}

// The colours of a painted widget and how often each occurs.
std::map<QRgb, int> Colours(QWidget* widget) {
  widget->resize(std::max(widget->width(), 200), std::max(widget->height(), 60));
  const QImage picture = widget->grab().toImage();
  std::map<QRgb, int> colours;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) ++colours[picture.pixel(x, y)];
  return colours;
}

TEST_F(CycleActivityWindowTest, TheDiagramShowsTheActivityAndTheLissajousOfTwoPeriods) {
  RUR_S29N1* w = OpenWithCycles();
  // Before an activity: the ground and the time axis only.
  const std::size_t plain = Colours(w->PaintBox1).size();
  w->CheckBox2->setChecked(true);
  w->ListBox1->setCurrentRow(0);
  w->ListBox1Click();
  ASSERT_GT(w->CycleActivity.Count(), 0);
  EXPECT_GT(Colours(w->PaintBox1).size(), plain + 5);  // the shades of the band

  // Price bars: nothing but the ground.
  w->MetricIndex = kPriceBarMetric;
  EXPECT_EQ(Colours(w->PaintBox1).size(), 1u);
  w->MetricIndex = kCalendarMetric;

  // The small box draws the figure once the mouse gives a second period.
  w->BitBtn13->click();
  ASSERT_FALSE(w->FlickerFreePaintBox1->isHidden());
  const QRgb red = qRgb(255, 0, 0);
  w->WCycleCursorPeriod = kMissing;
  EXPECT_EQ(Colours(w->FlickerFreePaintBox1).count(red), 0u);
  w->PaintBox4AMouseMove(30);
  EXPECT_FALSE(IsMissing(w->WCycleCursorPeriod));
  EXPECT_GT(Colours(w->FlickerFreePaintBox1)[red], 0);
  EXPECT_GT(Colours(w->FlickerFreePaintBox1)[qRgb(255, 255, 128)], 0);
}

}  // namespace
}  // namespace pendrel
