// The 'Harmonics Box' window as the Spectrum Analyzer's 'Harmonics Box'
// button fills it: the lines and the sum of the ticked harmonics, the
// bands of the chart, the zoom by dragging and by buttons, the refused
// close and the export of the sum.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <cmath>
#include <numbers>

#include "figures/editing/time_series_export.h"
#include "models/spectrum/cycle_extraction.h"
#include "models/spectrum/ui/harmonics_box_window.h"
#include "models/spectrum/ui/spectrum_window_fixture.h"
#include "platform/check_list_box.h"

namespace pendrel {
namespace {

class HarmonicsBoxTest : public SpectrumWindowTest {
 protected:
  // The analyzer's cycles of 20, 30 and 50 days handed to the window.
  RUR_S29NN_Gr* OpenFilled() {
    Load(600);
    RUR_S29N1* w = Open();
    TQoraSpectrum& series = w->Calc.SeriesSpectrum;
    series.Clear();
    for (int i = 0; i < 600; ++i)
      series.Add(2 * std::cos(2 * std::numbers::pi * i / 20) +
                 std::cos(2 * std::numbers::pi * i / 30) + std::cos(2 * std::numbers::pi * i / 50));
    w->ComboBox1->setCurrentIndex(0);
    w->CycleTexts = {CycleLineText(20, 100), CycleLineText(30, 200), CycleLineText(50, 300)};
    InstallHarmonicsBoxWindow();
    w->BitBtn16->click();
    RUR_S29NN_Gr* box = HarmonicsBox();
    box->resize(900, 600);
    return box;
  }

  void TearDown() override {
    HarmonicsBoxWindow() = nullptr;
    SaveTimeSeriesWindow() = nullptr;
    delete HarmonicsBox();
    SpectrumWindowTest::TearDown();
  }

  // Pixels of the upper band in the first two harmonics' colours (red and
  // blue; the sum, in red too, lies in the lower band), below the LBC's
  // red and blue arrows at the top.
  static int UpperBandInk(RUR_S29NN_Gr* box) {
    const QImage picture = box->PaintBox1->Picture();
    const TRect& r = box->PlotRect;
    const int bottom = r.Top + (r.Bottom - r.Top) * 47 / 99;
    int ink = 0;
    for (int y = r.Top + 14; y < bottom; ++y)
      for (int x = r.Left + 1; x < r.Right - 1; ++x)
        if (picture.pixel(x, y) == qRgb(255, 0, 0) || picture.pixel(x, y) == qRgb(0, 0, 255)) ++ink;
    return ink;
  }
};

TEST_F(HarmonicsBoxTest, TheAnalyzerFillsItAndTheTicksMakeTheSum) {
  RUR_S29NN_Gr* box = OpenFilled();
  ASSERT_TRUE(box->isVisible());
  ASSERT_EQ(box->CheckListBox1->count(), 3);
  EXPECT_NE(box->CheckListBox1->ItemText(2).find("  Ampl=50.00%"), std::string::npos);
  ASSERT_EQ(box->HarmonicSum.Count(), 600);
  EXPECT_EQ(box->View.First, 0);
  EXPECT_EQ(box->View.Last, 599);
  const double all =
      box->Harmonics[0]->Get(7) + box->Harmonics[1]->Get(7) + box->Harmonics[2]->Get(7);
  EXPECT_NEAR(box->HarmonicSum.Get(7), all, 1e-9);
  EXPECT_GT(UpperBandInk(box), 100);

  box->CheckListBox1->SetChecked(1, false);
  EXPECT_NEAR(box->HarmonicSum.Get(7), all - box->Harmonics[1]->Get(7), 1e-9);
  for (int k = 0; k < 3; ++k) box->CheckListBox1->SetChecked(k, false);
  for (double v : box->HarmonicSum.Items()) ASSERT_EQ(v, 0.0);
  EXPECT_EQ(UpperBandInk(box), 0) << "no harmonic ticked: an empty band";
}

TEST_F(HarmonicsBoxTest, DragsOverMoreThanTenIndicesZoomAndButtonsKeepFive) {
  RUR_S29NN_Gr* box = OpenFilled();
  box->PaintBox1->Picture();
  const TRect r = box->PlotRect;
  const double per_index = static_cast<double>(r.Right - r.Left) / 599;
  const int x0 = r.Left + static_cast<int>(std::lround(100 * per_index));
  const int short_x = r.Left + static_cast<int>(std::lround(108 * per_index));
  box->PaintBox1MouseDown(Qt::LeftButton, x0, 40);
  box->PaintBox1MouseMove(Qt::LeftButton, short_x, 60);
  box->PaintBox1MouseUp(Qt::LeftButton, short_x, 60);
  EXPECT_EQ(box->View.First, 0) << "8 indices do not zoom";
  const int far_x = r.Left + static_cast<int>(std::lround(300 * per_index));
  box->PaintBox1MouseDown(Qt::LeftButton, far_x, 40);
  box->PaintBox1MouseUp(Qt::LeftButton, x0, 60);
  EXPECT_NEAR(box->View.First, 100, 1);
  EXPECT_NEAR(box->View.Last, 300, 1);
  // Narrower until fewer than five indices would stay: then nothing.
  for (int i = 0; i < 200; ++i) box->SpeedButton9->click();
  EXPECT_GE(box->View.Last - box->View.First + 1, 5);
  box->SpeedButton8->click();
  EXPECT_EQ(box->View.Last, 599);
}

TEST_F(HarmonicsBoxTest, ClosingIsRefusedWhileItMayNotClose) {
  RUR_S29NN_Gr* box = OpenFilled();
  box->CanClose = false;
  EXPECT_FALSE(box->close());
  EXPECT_TRUE(box->isVisible());
  box->CanClose = true;
  EXPECT_TRUE(box->close());
}

TEST_F(HarmonicsBoxTest, TheExportHasOnePairPerIndexAtItsTableMoment) {
  RUR_S29NN_Gr* box = OpenFilled();
  TTimeSeriesExport exported;
  int shown = 0;
  SaveTimeSeriesWindow() = [&](const TTimeSeriesExport& s) {
    exported = s;
    ++shown;
  };
  box->BitBtn1->click();
  ASSERT_EQ(shown, 1);
  ASSERT_EQ(exported.pairs.size(), 600u);
  EXPECT_EQ(exported.zone, &table_.History().ViewTimeZone());
  EXPECT_DOUBLE_EQ(exported.pairs[0].first, table_.TimeOfBar(1));
  EXPECT_DOUBLE_EQ(exported.pairs[0].second, box->HarmonicSum.Get(0));
  EXPECT_DOUBLE_EQ(exported.pairs[599].first, table_.TimeOfBar(600));
}

}  // namespace
}  // namespace pendrel
