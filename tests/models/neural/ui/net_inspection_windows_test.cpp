// The windows that inspect a trained net, built offscreen and driven as a
// user would: the non-linear spectrum zoomed by mouse drags, the naive test
// dialog's index lists and its "Close", the reconstruction plots and the
// saved reconstruction data.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/short_string.h"
#include "models/neural/engine/model_request.h"
#include "models/neural/ui/backtest_paint_box.h"
#include "models/neural/ui/naive_test_dialog.h"
#include "models/neural/ui/nonlin_spectrum_window.h"
#include "models/neural/ui/reconstruction_windows.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "temp_dir.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// Pixels of `color` in the image inside r.
int CountPixels(const QImage& image, const TRect& r, QRgb color) {
  // The rectangle is clipped to the image, and its right and bottom edges are not counted. Colors
  // are compared without their top byte: a pixel 0xFFFF0000 becomes 0xFF0000 and so equals kRed,
  // which has no alpha.
  int n = 0;
  for (int y = std::max(r.Top, 0); y < std::min(r.Bottom, image.height()); ++y)
    for (int x = std::max(r.Left, 0); x < std::min(r.Right, image.width()); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF)) ++n;
  return n;
}

constexpr QRgb kRed = 0xFF0000, kBlack = 0x000000, kWhite = 0xFFFFFF;

class SpectrumWindowTest : public ProgramDirTest {
 protected:
  // Five periods, from 10 to 50 days, made out of order.
  TWWPD_NN_NonLinSpectr* Open() {
    // The window is made with plain new because it deletes itself when closed. The QPointer kept
    // in window_ notices that.
    auto* w = new TWWPD_NN_NonLinSpectr;
    for (double period : {30.0, 10.0, 50.0, 20.0, 40.0}) {
      auto r = std::make_unique<TNonLinSpectrInfo>(period);
      // The first value grows with the period, so the records differ: 3, 1, 5, 2 and 4 in the
      // order made. CalcRMS has to come after both values are added.
      r->Values.Add(period / 10, 0, 0);
      r->Values.Add(1, 1, 0);
      r->CalcRMS();
      w->Records.push_back(std::move(r));
    }
    w->RangeMin = 10;
    w->RangeMax = 50;
    w->BuildSpectrumCurve();
    w->show();
    window_ = w;
    w->PaintBox1->grab();  // one painting sets the plot rectangle
    return w;
  }
  // If the window has already deleted itself, the pointer is null and the delete does nothing.
  void TearDown() override { delete window_.data(); }

  static void Drag(TWWPD_NN_NonLinSpectr* w, int from, int to) {
    const int y = w->PaintBox1->height() / 2;
    QTest::mousePress(w->PaintBox1, Qt::LeftButton, {}, QPoint(from, y));
    const QPoint at(to, y);
    // The move event names no button as its cause but carries the left one as held down, as in a
    // real drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(w->PaintBox1->mapToGlobal(at)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w->PaintBox1, &move);
    QTest::mouseRelease(w->PaintBox1, Qt::LeftButton, {}, at);
  }

  QPointer<TWWPD_NN_NonLinSpectr> window_;
};

TEST_F(SpectrumWindowTest, DragAcrossHalfThePlotZoomsAndShowsThePeriodAtTheMouse) {
  TWWPD_NN_NonLinSpectr* w = Open();
  EXPECT_EQ(w->windowTitle(), "NonLinear Spectrum");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(w->Panel2->text(), "...");
  const TRect r = w->PlotRect;
  // The percentages are left, right, top and bottom of the paint box: the axis strip takes the
  // lower part, from 65 to 97 percent of the height.
  const TRect expected_axis =
      PercentRect({0, 0, w->PaintBox1->width(), w->PaintBox1->height()}, 3, 98, 65, 97);
  ASSERT_EQ(r, expected_axis);
  const int mid = (r.Left + r.Right) / 2;
  // The period is computed on the full range 10 to 50, so it holds only for drags that start from
  // that range.
  const double mid_period = ValueAtPixel(r.Left, r.Right, 10, 50, mid);

  Drag(w, r.Left, mid);
  EXPECT_DOUBLE_EQ(w->RangeMin, 10);
  EXPECT_DOUBLE_EQ(w->RangeMax, mid_period);
  // Half of 10 to 50 is 30, but the middle is rounded to a whole pixel, hence the tolerance.
  EXPECT_NEAR(w->RangeMax, 30, 0.2);
  // The readout was written during the drag, on the old range.
  EXPECT_EQ(FromQt(w->Panel2->text()), TrimShort(PeriodToStr(0, mid_period)));
  // The release must also end the drag, or later mouse moves would still count as part of it.
  EXPECT_EQ(w->DragStart.X, TWWPD_NN_NonLinSpectr::kNoDrag);

  // From right to left: the same range as from left to right.
  w->SpeedButton1->click();
  EXPECT_DOUBLE_EQ(w->RangeMin, 10);
  EXPECT_DOUBLE_EQ(w->RangeMax, 50);
  Drag(w, mid, r.Left);
  EXPECT_DOUBLE_EQ(w->RangeMin, 10);
  EXPECT_DOUBLE_EQ(w->RangeMax, mid_period);

  // A click without a move keeps the range.
  Drag(w, mid, mid);
  EXPECT_DOUBLE_EQ(w->RangeMin, 10);
  EXPECT_DOUBLE_EQ(w->RangeMax, mid_period);
}

TEST_F(SpectrumWindowTest, SmoothFactorRebuildsTheCurveInTheRecordsOrder) {
  TWWPD_NN_NonLinSpectr* w = Open();
  ASSERT_EQ(w->Curve.Count(), 5);
  // The curve keeps the order in which the records were made, 30, 10, 50, 20, 40, and is not
  // sorted by period.
  EXPECT_EQ(w->Curve.Get(0).X, 30);
  EXPECT_EQ(w->Curve.Get(1).X, 10);
  EXPECT_DOUBLE_EQ(w->Curve.Get(1).Y, w->Records[1]->Amplitude);
  // Setting the value is enough to rebuild the curve; the test does not call BuildSpectrumCurve
  // again.
  w->SpinEdit1->setValue(1);
  const double a0 = w->Records[0]->Amplitude, a1 = w->Records[1]->Amplitude,
               a2 = w->Records[2]->Amplitude;
  // Factor 1 averages a point with one neighbor on each side in the list. For period 10 these are
  // 30 and 50, not the nearest periods.
  EXPECT_DOUBLE_EQ(w->Curve.Get(1).Y, (a0 + a1 + a2) / 3);
  // The first point has no left neighbor and keeps its own amplitude.
  EXPECT_DOUBLE_EQ(w->Curve.Get(0).Y, a0);
  EXPECT_EQ(w->SpinEdit1->minimum(), 0);
  EXPECT_EQ(w->SpinEdit1->maximum(), 100);
}

TEST_F(SpectrumWindowTest, CurveIsRedInTheUpperPlotAndAnEmptyWindowDrawsWhite) {
  TWWPD_NN_NonLinSpectr* w = Open();
  const QImage image = w->PaintBox1->grab().toImage();
  const TRect client{0, 0, image.width(), image.height()};
  EXPECT_GT(CountPixels(image, PercentRect(client, 3, 98, 2, 65), kRed), 20);
  // The curve must stay out of the axis strip, so no red is allowed from 66 percent of the height
  // down.
  EXPECT_EQ(CountPixels(image, PercentRect(client, 0, 100, 66, 100), kRed), 0);
  EXPECT_GT(CountPixels(image, PercentRect(client, 3, 98, 65, 97), kBlack), 0);

  // No records: a white plot with its axis, and the reset leaves the range.
  auto empty = std::make_unique<TWWPD_NN_NonLinSpectr>();
  empty->RangeMin = 1;
  empty->RangeMax = 2;
  empty->BuildSpectrumCurve();
  empty->resize(300, 200);
  // The reset has no periods to take a range from here, so it must leave 1 to 2 as it is.
  empty->SpeedButton1->click();
  EXPECT_EQ(empty->RangeMin, 1);
  EXPECT_EQ(empty->RangeMax, 2);
  const QImage blank = empty->PaintBox1->grab().toImage();
  EXPECT_EQ(CountPixels(blank, {0, 0, blank.width(), blank.height()}, kRed), 0);
  EXPECT_GT(CountPixels(blank, {0, 0, blank.width(), blank.height()}, kWhite), 0);
}

TEST_F(SpectrumWindowTest, ClosingFreesTheWindow) {
  TWWPD_NN_NonLinSpectr* w = Open();
  w->close();
  // Closing only posts the deletion. No event loop runs in the test, so the deferred delete has to
  // be delivered by hand.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(window_.isNull());
}

class NaiveTestDialogTest : public WorkspaceFixture {
 protected:
  void NameSlots(std::initializer_list<const char*> names) {
    auto& field_names = table.History().FieldNames;
    // All slots are cleared first so that names from an earlier call do not remain behind the new
    // ones. The list must not hold more names than there are slots.
    for (auto& s : field_names) s.clear();
    std::size_t i = 0;
    for (const char* n : names) field_names[i++] = n;
  }
  platform::TestDialogs dialogs;
};

TEST_F(NaiveTestDialogTest, IndexListsHoldTheNamedSlotsUpToTheFirstUnnamed) {
  NameSlots({"Open", "High", "Low", "Last"});
  // The dialog fills its lists when it is built, so the slots must be named before, and each new
  // naming needs a new dialog.
  TWNaive_Index four(&table);
  ASSERT_EQ(four.ComboBox1->count(), 4);
  EXPECT_EQ(four.ComboBox1->itemText(3), "Last");
  EXPECT_EQ(four.ComboBox1->currentIndex(), 3);
  EXPECT_EQ(four.ComboBox2->count(), 4);
  EXPECT_EQ(four.ComboBox2->currentIndex(), 3);
  EXPECT_EQ(four.windowTitle(), "Naive Forecast Test");
  EXPECT_EQ(four.SpinEdit4->value(), 1000);
  EXPECT_EQ(four.SpinEdit1->value(), 10);
  EXPECT_EQ(four.SpinEdit5->maximum(), 5000);
  EXPECT_TRUE(four.CheckBox2->isChecked());
  EXPECT_FALSE(four.CheckBox3->isChecked());

  // A gap ends the list; all sixteen named give sixteen.
  NameSlots({"A", "B", "", "D"});
  TWNaive_Index gap(&table);
  EXPECT_EQ(gap.ComboBox1->count(), 2);
  // The default choice is the fourth entry, index 3. With only two entries it does not exist, and
  // the combo box has no selection, which is -1.
  EXPECT_EQ(gap.ComboBox1->currentIndex(), -1);
  for (auto& s : table.History().FieldNames) s = "F";
  TWNaive_Index full(&table);
  // With no unnamed slot to stop at, the list has to end with the array itself.
  EXPECT_EQ(full.ComboBox2->count(), 16);
}

TEST_F(NaiveTestDialogTest, CloseSetsTheFlagAndLeavesTheReportEmpty) {
  TWNaive_Index dialog(&table);
  EXPECT_EQ(dialog.CloseFlag(), 0);
  dialogs.AnswerModal([](QWidget& w) {
    auto& d = dynamic_cast<TWNaive_Index&>(w);
    d.BitBtn2->click();
    return d.property("modalResult").toInt();
  });
  EXPECT_EQ(platform::ExecModal(dialog), platform::mrCancel);
  EXPECT_EQ(dialog.CloseFlag(), 1);
  EXPECT_TRUE(dialog.Memo1->toPlainText().isEmpty());

  TWNaive_Index again(&table);
  // The other button ends the dialog with OK and must not raise the flag, so a caller can tell the
  // two endings apart.
  dialogs.AnswerModal([](QWidget& w) {
    auto& d = dynamic_cast<TWNaive_Index&>(w);
    d.BitBtn1->click();
    return d.property("modalResult").toInt();
  });
  EXPECT_EQ(platform::ExecModal(again), platform::mrOk);
  EXPECT_EQ(again.CloseFlag(), 0);
}

class ReconstructionWindowTest : public ProgramDirTest {
 protected:
  platform::TestDialogs dialogs;
};

// Points (x, y) with y in 0..1 away from 0.4, where the zero line of the
// range -2..3 % lies.
void FillRecord(TRPO_Reconstr& r, int points) {
  // The first two values are 0 and 1, so two points already give the full y extent. The scatter
  // tests rely on that extent to find the zero line.
  const double ys[] = {0, 1, 0.1, 0.9, 0.8, 0.2, 0.95};
  for (int i = 0; i < points; ++i) r.Add(i, ys[i % 7], 0);
  // Zero lies 2 above the low end of a range 5 wide, so its level is 2 / 5 = 0.4. The nearest
  // points, at 0.2, are well away from it.
  r.Low = -2;
  r.High = 3;
  r.Slope = 1;
  r.Intercept = 0;
}

TEST(ReconstructionDrawing, FewerThanFivePointsDrawAWhiteBoxAndLeaveTheList) {
  TRPO_Reconstr r;
  FillRecord(r, 4);
  QListWidget list;
  list.addItem("kept");
  QImage image(200, 150, QImage::Format_RGB32);
  // The gray fill makes the white count meaningful: every pixel must have been painted over.
  image.fill(Qt::gray);
  {
    platform::TCanvas canvas(&image);
    DrawReconstruction(canvas, 200, 150, r, list);
  }
  EXPECT_EQ(CountPixels(image, {0, 0, 200, 150}, kWhite), 200 * 150);
  ASSERT_EQ(list.count(), 1);
  EXPECT_EQ(list.item(0)->text(), "kept");
}

TEST(ReconstructionDrawing, ScatterZeroLineAndElevenValues) {
  TRPO_Reconstr r;
  FillRecord(r, 7);
  QListWidget list;
  list.addItem("old");
  constexpr int kW = 400, kH = 300;
  QImage image(kW, kH, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&image);
    DrawReconstruction(canvas, kW, kH, r, list);
  }
  ASSERT_EQ(list.count(), 11);
  // The values run from the low to the high end of the range: -2 + 0.0 * 5 = -2.0 for the first
  // and -2 + 1.0 * 5 = 3.0 for the last.
  EXPECT_EQ(FromQt(list.item(0)->text()), "NN: 0.0 RPO reconstruction: -2.0");
  EXPECT_EQ(FromQt(list.item(10)->text()), "NN: 1.0 RPO reconstruction: 3.0");
  const TRect r0 = PercentRect({0, 0, kW, kH}, 2, 98, 2, 98);
  // The scatter area is taken as a part of the inner rectangle, not of the whole image, so the two
  // steps cannot be merged by using the same percentages.
  const TRect scatter = PercentRect(r0, 30, 100, 1, 80);
  EXPECT_GT(CountPixels(image, scatter, kRed), 0);
  // The zero line: level 0.4 of the points' y extent 0..1.
  const int y = ValueToPixel(scatter.Bottom, scatter.Top, 0, 1, 0.4);
  const int middle = (scatter.Left + scatter.Right) / 2;
  // One row of 40 pixels around the middle must be nearly all black. A nearby row must have no
  // black, so a filled area would not pass for a line.
  EXPECT_GT(CountPixels(image, {middle - 20, y, middle + 20, y + 1}, kBlack), 35);
  EXPECT_EQ(CountPixels(image, {middle - 20, y - 3, middle + 20, y - 2}, kBlack), 0);

  // A range that does not cross 0 draws no line there.
  r.Low = 1;
  QImage plain(kW, kH, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&plain);
    DrawReconstruction(canvas, kW, kH, r, list);
  }
  EXPECT_EQ(CountPixels(plain, {middle - 20, y, middle + 20, y + 1}, kBlack), 0);
}

TEST_F(ReconstructionWindowTest, ShowsBothRecordsModally) {
  TRPO_Reconstr first, second;
  FillRecord(first, 7);
  // Three points are fewer than the five needed for a plot, so the second list must keep its entry
  // while the first gets its eleven values.
  FillRecord(second, 3);
  auto* w = new TWWPD_NN_Experiment1;
  QPointer<TWWPD_NN_Experiment1> alive(w);
  w->First = &first;
  w->Second = &second;
  w->ListBox2->addItem("untouched");
  dialogs.AnswerModal([](QWidget& form) {
    auto& d = dynamic_cast<TWWPD_NN_Experiment1&>(form);
    // The lists are filled by painting, so both boxes are painted here, before the counts are
    // checked.
    d.PaintBox1->grab();
    d.PaintBox2->grab();
    return platform::mrOk;
  });
  platform::ExecModal(*w);
  EXPECT_EQ(w->windowTitle(), "Reconstruction");
  EXPECT_EQ(w->GroupBox1->title(), "NN");
  EXPECT_EQ(w->ListBox1->count(), 11);
  ASSERT_EQ(w->ListBox2->count(), 1);
  EXPECT_EQ(first.Count(), 7);  // not owned: the records outlive the window
  // The modal run leaves the window alive, and only this close leads to its deletion. The records
  // live on the stack and must not be deleted with it.
  w->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(alive.isNull());
  EXPECT_EQ(first.Count(), 7);
}

TEST_F(ReconstructionWindowTest, CloseWindowDrawsBothSeriesAndSavesTheLines) {
  auto w = std::make_unique<TWWPD_NN_Experiment2A>();
  EXPECT_EQ(w->windowTitle(), "Reconstruction Close");
  EXPECT_TRUE(w->windowFlags() & Qt::WindowStaysOnTopHint);
  for (int i = 0; i < 50; ++i) {
    w->A.Add(100 + 5 * std::sin(i / 5.0));
    w->B.Add(100 + 5 * std::cos(i / 5.0));
  }
  // Both curves lie between 95 and 105. If this 51st value counted for the scale, they would be
  // pressed into about a hundredth of the plot's height.
  w->B.Add(1000);  // beyond A: kept out of the scale
  w->resize(500, 400);
  const QImage image = w->PaintBox1->grab().toImage();
  const TRect area = PercentRect({0, 0, image.width(), image.height()}, 20, 100, 1, 80);
  EXPECT_GT(CountPixels(image, area, kRed), 30);
  EXPECT_GT(CountPixels(image, area, kBlack), 30);

  w->Lines = {"1\t101.5\t100.25", "2\t102\t101"};
  const std::string path = dir_.file("data");
  dialogs.AnswerText("", platform::mrCancel);
  w->SpeedButton1->click();
  EXPECT_FALSE(std::filesystem::exists(path));
  dialogs.AnswerText(path);
  w->SpeedButton1->click();
  ASSERT_TRUE(std::filesystem::exists(path));  // no extension added
  // Every line ends in CR LF, the last one too, and the tabs are written as they are.
  EXPECT_EQ(ReadFileBytes(path), "1\t101.5\t100.25\r\n2\t102\t101\r\n");
  // The cancelled dialog is counted as well, so the accepted one is at index 1.
  ASSERT_EQ(dialogs.Shown().size(), 2u);
  EXPECT_EQ(dialogs.Shown()[1].kind, platform::DialogKind::SaveFile);
  EXPECT_EQ(dialogs.Shown()[1].text, "Text file (*.txt)");
}

}  // namespace
}  // namespace pendrel::test
