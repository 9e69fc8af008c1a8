// The "Mesa Wavelet" and "Turbo Wavelet" model windows as the user opens
// them from the main window: what recalculates them, what they draw on the
// main chart and which notifications close them.
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "commands/main_window_commands.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/notifications.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "models/spectrum/ui/mesa_window.h"
#include "models/spectrum/ui/turbo_wavelet_window.h"
#include "shell/lbc_profile.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

// The size of the test pictures in pixels. ColumnsOf scans exactly this area and LbcPixel scales
// to kWidth, so positions from the two can be compared directly.
constexpr int kWidth = 400, kHeight = 200;

// Opens the model windows through the main window's own button and menu item. Main() builds the
// main window on first use, OpenMesa and OpenTurboWavelet trigger the command, and Opened finds
// the resulting window and records it in opened_ for TearDown.
class WaveletModelWindowsTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    // A window already destroyed during the test has emptied its QPointer, and deleting null does
    // nothing, so no window is deleted twice.
    for (const QPointer<QWidget>& w : opened_) delete w.data();
    MainWindowTestBase::TearDown();
  }
  // The main window over 300 daily bars, its table reaching 40 days past
  // the last one, the LBC at bar 200.
  TForm1& Main() {
    // Only the first call sets things up. Later calls return the same window, so a test can use
    // Main() as an accessor without losing an LBC or view it has changed.
    if (window_ == nullptr) {
      TForm1& w = ShownWithTable(300);
      const TTime_Set& h = w.BarTable().History();
      w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime + 40 * DayInCenturies);
      InstallMainWindowCommands(w);
      RegisterWaveletModelWindows();
      w.BarTable().BarsFilled = true;
      // The LBC is in place before any model window opens, so a window that calculates on opening
      // already works from bar 200.
      MoveLbc(200);
      w.Timer1Timer();
    }
    return *window_;
  }
  void MoveLbc(int bar) {
    // Bars count from 1. This only writes the moment into the profile and broadcasts nothing
    // itself, so each test decides when the models are notified.
    window_->LbcProfile()->SetLbc(window_->BarTable().History().Bar(bar)->Moment);
  }
  template <class Window>
  Window* Opened() {
    // Takes a top-level window of the asked type that is neither released nor already in opened_.
    // If several qualify, the last in Qt's list wins. If none does, the expectation fails and null
    // is returned, which callers must check.
    Window* made = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
      if (auto* w = qobject_cast<Window*>(top);
          w != nullptr && !w->Released() &&
          std::find(opened_.begin(), opened_.end(), w) == opened_.end())
        made = w;
    EXPECT_NE(made, nullptr);
    if (made != nullptr) opened_.emplace_back(made);
    return made;
  }
  TMM_Mesa* OpenMesa() {
    auto* button = Main().findChild<QToolButton*>("SpeedButtonMesa");
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return nullptr;
    EXPECT_TRUE(button->isEnabled());
    button->click();
    return Opened<TMM_Mesa>();
  }
  TMMM_Wavelet1* OpenTurboWavelet() {
    auto* item = Main().findChild<QAction*>("TurboWavelet1");
    EXPECT_NE(item, nullptr);
    if (item == nullptr) return nullptr;
    EXPECT_TRUE(item->isEnabled());
    item->trigger();
    return Opened<TMMM_Wavelet1>();
  }
  // The projection drawn alone on a white picture the size of the chart.
  QImage Drawn(TPredictorForm& w, bool bar_view = false) {
    QImage image = White(kWidth, kHeight);
    platform::TCanvas canvas(&image);
    const TRect all{0, 0, kWidth, kHeight};
    w.DrawProjection(canvas, all, all, true, bar_view);
    return image;
  }
  // Matches the exact colour only. Each column is entered once, in ascending order, so front() is
  // the leftmost and back() the rightmost column drawn.
  static std::vector<int> ColumnsOf(const QImage& image, platform::TColor color) {
    std::vector<int> columns;
    for (int x = 0; x < kWidth; ++x)
      for (int y = 0; y < kHeight; ++y)
        if (At(image, x, y) == color) {
          columns.push_back(x);
          break;
        }
    return columns;
  }
  static std::vector<double> Values(const TQoraDoubleList& list) {
    return {list.Items().begin(), list.Items().end()};
  }
  int LbcPixel() const {
    // Linear position of the LBC in the current view, cut to a whole pixel: an LBC a quarter of
    // the way through gives 0.25 * 400 = 100.
    return static_cast<int>((window_->LbcProfile()->Lbc() - window_->ViewFirstMoment) /
                            (window_->ViewLastMoment - window_->ViewFirstMoment) * kWidth);
  }

  std::vector<QPointer<QWidget>> opened_;
};

TEST_F(WaveletModelWindowsTest, MesaPredictsPastTheLbcAndFollowsItsChanges) {
  TMM_Mesa* w = OpenMesa();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Mesa Wavelet");
  EXPECT_EQ(w->Tag, kModelWindowOpenTag);
  ASSERT_NE(w->ServePanel(), nullptr);
  EXPECT_TRUE(w->SeparatePanel());
  EXPECT_EQ(w->SpinEdit1->minimum(), 5);
  EXPECT_EQ(w->SpinEdit1->maximum(), 100);
  EXPECT_EQ(w->SpinEdit1->value(), 15);
  // The bars, then the future positions up to the table's end.
  const TTime_Set& h = Main().BarTable().History();
  ASSERT_GT(w->TimeList.Count(), 300);
  EXPECT_EQ(w->TimeList.Get(0), h.Bar(1)->Moment);
  EXPECT_LE(w->TimeList.Get(w->TimeList.Count() - 1), Main().BarTable().LastMoment());
  EXPECT_EQ(w->LbcBar(), 200);
  EXPECT_EQ(w->Prediction.Count(), 15);
  const std::vector<double> at200 = Values(w->Prediction);

  // A moved LBC counts once 1374 says so.
  MoveLbc(250);
  EXPECT_EQ(Values(w->Prediction), at200);
  BroadcastToForms(kModelWindowMessage, kRepaintCode, 0);
  EXPECT_EQ(w->LbcBar(), 250);
  EXPECT_NE(Values(w->Prediction), at200);
  // So does the price-index frame's notice, and a new order at once.
  MoveLbc(200);
  BroadcastToForms(kPriceIndexChangedMessage, 0, 0);
  // Exact equality is intended: back at the same LBC, the recalculation must give the same values,
  // with no trace of the run at bar 250.
  EXPECT_EQ(Values(w->Prediction), at200);
  w->SpinEdit1->setValue(5);
  EXPECT_EQ(w->Prediction.Count(), 5);

  // The red line lies right of the LBC and no further than five bars on.
  const QImage image = Drawn(*w);
  const std::vector<int> columns = ColumnsOf(image, platform::clRed);
  ASSERT_FALSE(columns.empty());
  // Width of one bar in the picture: a view 200 bars wide gives 400 / 200 = 2 pixels. The last red
  // column may then lie at most 5 * 2 + 2 = 12 pixels right of the LBC, the extra 2 being
  // tolerance for rounding.
  const double bar_pixels = kWidth * h.TimeTick / (Main().ViewLastMoment - Main().ViewFirstMoment);
  EXPECT_GT(columns.front(), LbcPixel());
  EXPECT_LE(columns.back(), LbcPixel() + 5 * bar_pixels + 2);
  EXPECT_TRUE(ColumnsOf(image, w->LineColor()).empty() || w->LineColor() == platform::clRed);

  // Equal predictions draw nothing, nor do moments outside the view.
  w->Prediction.AssignValues(std::vector<double>(5, 3.5));
  EXPECT_TRUE(ColumnsOf(Drawn(*w), platform::clRed).empty());
  // The value must differ from the current 5, as a spin box signals only real changes. The new
  // calculation replaces the flat values, so the next check cannot pass merely because of them.
  w->SpinEdit1->setValue(6);
  // The view now ends at the LBC itself, which leaves every predicted moment beyond its right
  // edge.
  Main().ViewLastMoment = h.Bar(200)->Moment;
  EXPECT_TRUE(ColumnsOf(Drawn(*w), platform::clRed).empty());
}

TEST_F(WaveletModelWindowsTest, MesaGivesNoPredictionWithoutAnLbcAndOutlivesInvalidData) {
  TMM_Mesa* w = OpenMesa();
  ASSERT_NE(w, nullptr);
  Main().LbcProfile()->SetLbc(kMissing);
  BroadcastToForms(kModelWindowMessage, kRepaintCode, 0);
  EXPECT_EQ(w->LbcBar(), -1);
  EXPECT_EQ(w->Prediction.Count(), 0);
  EXPECT_TRUE(ColumnsOf(Drawn(*w), platform::clRed).empty());
  // The data of open models becoming invalid leaves this window open.
  const QPointer<TMM_Mesa> guard = w;
  BroadcastToForms(kModelDataInvalidMessage, 0, 0);
  FreeReleased();
  EXPECT_FALSE(guard.isNull());
}

TEST_F(WaveletModelWindowsTest, TurboWaveletProjectsOnOkOnlyAndClosesOnInvalidData) {
  TMMM_Wavelet1* w = OpenTurboWavelet();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Turbo Wavelet");
  // One row per number box: lower limit, upper limit and the value it opens with.
  struct Range {
    TNumInp* box;
    double low, high, value;
  } ranges[] = {{w->NumInp1, 2, 10000, 7},
                {w->NumInp2, 2, 10000, 50},
                {w->NumInp3, 2, 10000, 5},
                {w->NumInp4, 0, 10, 5}};
  for (const Range& r : ranges) {
    EXPECT_EQ(r.box->Min(), r.low) << r.box->objectName().toStdString();
    EXPECT_EQ(r.box->Max(), r.high) << r.box->objectName().toStdString();
    EXPECT_EQ(r.box->Value(), r.value) << r.box->objectName().toStdString();
    EXPECT_TRUE(r.box->Validate());
  }
  EXPECT_EQ(w->SpinEdit1->minimum(), 2);
  EXPECT_EQ(w->SpinEdit1->maximum(), 1000);
  EXPECT_EQ(w->SpinEdit1->value(), 5);

  // Nothing before "OK".
  EXPECT_EQ(w->Curve.Count(), 0);
  EXPECT_TRUE(ColumnsOf(Drawn(*w), w->LineColor()).empty());
  w->BitBtn1->click();
  const TTime_Set& h = Main().BarTable().History();
  // The curve runs parallel to the time axis, one entry per position. Entries may be kMissing, as
  // the first one is, so a reader must test for it before using a value.
  ASSERT_EQ(w->Curve.Count(), h.TimeAxis.Count());
  EXPECT_EQ(w->Curve.Get(0), kMissing);
  EXPECT_NE(w->Curve.Get(200), 0);
  EXPECT_FALSE(ColumnsOf(Drawn(*w), w->LineColor()).empty());
  EXPECT_FALSE(ColumnsOf(Drawn(*w, true), w->LineColor()).empty());

  // A moved LBC changes nothing until "OK" again.
  const std::vector<double> at200 = Values(w->Curve);
  MoveLbc(120);
  // The same broadcast makes the Mesa window recalculate; here the curve must stay exactly as it
  // was.
  BroadcastToForms(kModelWindowMessage, kRepaintCode, 0);
  EXPECT_EQ(Values(w->Curve), at200);
  w->BitBtn1->click();
  EXPECT_NE(Values(w->Curve), at200);

  const QPointer<TMMM_Wavelet1> guard = w;
  BroadcastToForms(kModelDataInvalidMessage, 0, 0);
  FreeReleased();
  EXPECT_TRUE(guard.isNull());
}

}  // namespace
}  // namespace pendrel::test
