// The "Time Metrics" dialog as EditTimeMetric runs it: the record in and
// out on OK, untouched on Cancel; the preview of a pair from the planetary
// time scale, negated when it runs below zero, and a pair the scale lacks;
// the cache button shown only while the cache file is missing.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <fstream>
#include <vector>

#include "astro_kernel/time/planetary_time.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "models/spectrum/ui/spectrum_analyzer.h"
#include "models/spectrum/ui/time_metric_dialog.h"
#include "platform/dialogs.h"
#include "program_state.h"

namespace pendrel {
namespace {

class TimeMetricDialogTest : public test::ProgramStateTest {
 protected:
  // A scale with one series, Sun-Moon geocentric, falling below zero.
  void WriteCache() {
    TPlanetaryRecord record;
    record.BodyA = 0;
    record.BodyB = 1;
    record.Kind = 0;
    record.Period = 29.5;
    for (int j = 1; j < kPlanetaryGridValues; ++j)
      record.Values[static_cast<std::size_t>(j)] = -10 - 0.5 * j;
    const std::vector<TPlanetaryRecord> records{record};
    ASSERT_TRUE(
        WritePlanetaryCache(ProgramFilePath("") + TPlanetary_T::MetricsCacheFileName(), records));
  }
};

TEST_F(TimeMetricDialogTest, OkWritesTheChoiceAndCancelLeavesTheRecord) {
  TMetricSettings settings;
  settings.Kind = 1;
  settings.ObjectA = 3;
  settings.ObjectB = 5;
  settings.PlanetMode = 2;
  settings.Measure = 2;
  const TMetricSettings before = settings;
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& form) {
    auto& d = static_cast<TDD_Metric&>(form);
    // The dialog opens on the record.
    EXPECT_EQ(d.PageControl1->currentIndex(), 1);
    EXPECT_EQ(d.ComboBox1->currentIndex(), 3);
    EXPECT_EQ(d.ComboBox2->currentIndex(), 5);
    EXPECT_EQ(d.ComboBox3->currentIndex(), 2);
    EXPECT_EQ(d.ComboBox4->currentIndex(), 2);
    EXPECT_EQ(d.ComboBox1->count(), 10);
    d.PageControl1->setCurrentIndex(0);
    d.ComboBox1->setCurrentIndex(0);
    d.ComboBox2->setCurrentIndex(1);
    d.ComboBox3->setCurrentIndex(1);
    return int{platform::mrCancel};
  });
  EXPECT_FALSE(EditTimeMetric(settings));
  EXPECT_EQ(settings, before);

  dialogs.AnswerModal([](QWidget& form) {
    auto& d = static_cast<TDD_Metric&>(form);
    d.PageControl1->setCurrentIndex(0);
    d.ComboBox1->setCurrentIndex(0);
    d.ComboBox2->setCurrentIndex(9);
    d.ComboBox3->setCurrentIndex(1);
    d.ComboBox4->setCurrentIndex(3);
    return int{platform::mrOk};
  });
  ASSERT_TRUE(EditTimeMetric(settings));
  EXPECT_EQ(settings.Kind, 0);
  EXPECT_EQ(settings.ObjectA, 0);
  EXPECT_EQ(settings.ObjectB, 9);
  EXPECT_EQ(settings.PlanetMode, 1);
  EXPECT_EQ(settings.Measure, 3);
}

TEST_F(TimeMetricDialogTest, ThePreviewOfAPairAndOfAPairWithoutASeries) {
  WriteCache();
  TMetricSettings settings;
  settings.ObjectA = 0;
  settings.ObjectB = 1;
  platform::TestDialogs dialogs;
  dialogs.AnswerModal([](QWidget& form) {
    auto& d = static_cast<TDD_Metric&>(form);
    EXPECT_TRUE(d.BitBtn3->isHidden()) << "the cache is there";
    EXPECT_EQ(d.Preview.Count(), 101);
    // Negated: the series runs below zero. The scale's grid ends late in
    // 2031: the years 1950..2031 have values, the later ones stay empty.
    int known = 0;
    for (double v : d.Preview.Items()) {
      if (IsMissing(v)) continue;
      ++known;
      EXPECT_GT(v, 0);
    }
    EXPECT_EQ(known, 82);
    EXPECT_GT(d.Preview.Get(80), d.Preview.Get(0));
    EXPECT_NE(d.Panel1->text(), "Not available");
    QImage picture = d.PaintBox1->Picture();
    EXPECT_EQ(picture.pixel(2, 2), qRgb(255, 255, 255));

    d.ComboBox2->setCurrentIndex(4);
    emit d.ComboBox2->activated(4);
    EXPECT_EQ(d.Preview.Count(), 0);
    EXPECT_EQ(d.Panel1->text(), "Not available");
    picture = d.PaintBox1->Picture();
    EXPECT_EQ(picture.pixel(2, 2), qRgb(192, 192, 192)) << "grey without a preview";
    return int{platform::mrCancel};
  });
  EXPECT_FALSE(EditTimeMetric(settings));
}

TEST_F(TimeMetricDialogTest, TheCacheButtonShowsOnlyWithoutTheCacheFile) {
  {
    TDD_Metric dialog;
    EXPECT_FALSE(dialog.BitBtn3->isHidden());
    EXPECT_FALSE(dialog.Panel2->isHidden());
  }
  std::ofstream(ProgramFilePath("") + TPlanetary_T::MetricsCacheFileName()) << "x";
  TDD_Metric dialog;
  EXPECT_TRUE(dialog.BitBtn3->isHidden());
  EXPECT_TRUE(dialog.Panel2->isHidden());
  EXPECT_TRUE(dialog.Gauge1->isHidden());
}

}  // namespace
}  // namespace pendrel
