// "Correlation between ZAR Event and Price Indicator" as the main window's
// "Statistic" button opens it on the chosen event: its controls, the first
// calculation, the recalculation on a setting, the radius of a long
// history, the read-out, the scatter's tints and dots, and the indicator
// kept in its settings file.
#include "analysis/ui/tools/event_correlation_window.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>
#include <set>
#include <string>

#include "commands/main_window_commands.h"
#include "foundation/files/program_files.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/price_index_frame.h"
#include "main_window_fixture.h"
#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"

namespace pendrel::test {
namespace {

class EventCorrelationWindowTest : public MainWindowTestBase {
 protected:
  // The main window with `bars` bars in its table, two events in its list,
  // the second one's curve set by `curve(bar)`, the ZAR model shown and the
  // window class registered.
  TForm1& Ready(int bars, const std::function<float(int)>& curve) {
    TForm1& w = ShownWithTable(bars);
    InstallMainWindowCommands(w);
    RegisterEventCorrelationWindow();
    w.BarTable().BarsFilled = true;
    const TEventDef def;
    for (int i = 0; i < 2; ++i) EXPECT_TRUE(w.ModelEvents.Add(def, false));
    w.RefreshZezudUvovuvLists();
    w.UleStripShown = 1;
    w.Timer1Timer();
    TEventsWeightArray& values = w.BarTable().WeightArrays[1];
    values.SetSize(bars);
    for (int b = 1; b <= bars; ++b) values.Values[static_cast<std::size_t>(b)] = curve(b);
    w.ComboBox2->setCurrentIndex(1);
    return w;
  }
  // The user's "Statistic" with the window driven by `drive` while it runs
  // modally; true when it ran.
  bool Statistic(const std::function<void(TWWPD_Ev_Corr&)>& drive) {
    bool ran = false;
    dialogs_.AnswerModal([&](QWidget& window) {
      auto* w = dynamic_cast<TWWPD_Ev_Corr*>(&window);
      EXPECT_NE(w, nullptr);
      if (w == nullptr) return platform::mrCancel;
      w->resize(760, 560);
      w->show();
      drive(*w);
      w->BitBtn2->click();
      EXPECT_FALSE(w->isVisible());
      ran = true;
      return platform::mrCancel;
    });
    auto* button = window_->findChild<QPushButton*>("BitBtn16");
    EXPECT_NE(button, nullptr);
    if (button == nullptr) return false;
    EXPECT_TRUE(button->isEnabled());
    button->click();
    return ran;
  }
  static std::set<QRgb> Colours(QWidget* box) {
    const QImage image = box->grab().toImage();
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours;
  }
  static void MoveMouse(QWidget* box, int x, int y) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), box->mapToGlobal(QPointF(x, y)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &move);
  }
};

// A curve that follows the close's swing: the event's value rises with it.
float Swing(int bar) {
  return static_cast<float>(1 + std::floor(3 + 3 * std::sin(bar / 5.0)));
}

TEST_F(EventCorrelationWindowTest, StatisticOpensItOnTheChosenEventAndCalculates) {
  Ready(60, Swing);
  const std::string name = platform::FromQt(window_->ComboBox2->itemText(1));
  const bool ran = Statistic([&](TWWPD_Ev_Corr& w) {
    EXPECT_EQ(w.windowTitle(), "Correlation between ZAR Event and Price Indicator");
    EXPECT_EQ(w.EventName, name);
    ASSERT_EQ(w.EventValues.size(), 60u);
    EXPECT_EQ(w.EventValues[0], Swing(1));
    const struct {
      QSpinBox* spin;
      int min, max, value, step;
    } spins[] = {
        {w.SpinEdit1, 3, 29, 5, 1},      {w.SpinEdit4, 1, 30, 4, 1}, {w.SpinEdit5, 0, 30, 3, 1},
        {w.SpinEdit3, 10, 3000, 50, 10}, {w.SpinEdit2, 0, 10, 1, 1},
    };
    for (const auto& s : spins) {
      SCOPED_TRACE(s.spin->objectName().toStdString());
      EXPECT_EQ(s.spin->minimum(), s.min);
      EXPECT_EQ(s.spin->maximum(), s.max);
      EXPECT_EQ(s.spin->value(), s.value);
      EXPECT_EQ(s.spin->singleStep(), s.step);
    }
    EXPECT_EQ(w.BitBtn1->text(), "Calculate");
    EXPECT_EQ(w.BitBtn2->text(), "Close");
    EXPECT_EQ(w.Label5->text(), "Exclude");
    EXPECT_EQ(w.Label6->text(), "% extreme points");
    EXPECT_EQ(w.StatusBar1Panels[0]->minimumWidth(), 150);
    EXPECT_EQ(w.StatusBar1Panels[1]->minimumWidth(), 50);
    // Calculated when shown: 60 points (the close is there at every bar),
    // fewer than 1000, so no t.
    EXPECT_EQ(w.Result.Points.Count(), 60);
    EXPECT_EQ(w.Panel4->text().toStdString(), w.Result.CorrelationText);
    EXPECT_NE(w.Panel4->text(), "****");
    EXPECT_TRUE(w.Panel3->isHidden());
    // Bins 5 to 7: a new grid of 49 cells at once.
    w.SpinEdit1->setValue(7);
    int laid = 0;
    for (const auto& column : w.Result.Grid)
      for (const TChiCell& cell : column) laid += cell.XTo > cell.XFrom ? 1 : 0;
    EXPECT_EQ(laid, 49);
    // The read-out over the scatter, then the colours of the picture, with
    // dots large enough to show their filling.
    w.SpinEdit2->setValue(3);
    const QImage picture = w.PaintBox1->grab().toImage();
    MoveMouse(w.PaintBox1, (w.PlotRect.Left + w.PlotRect.Right) / 2,
              (w.PlotRect.Top + w.PlotRect.Bottom) / 2);
    const std::string readout = w.StatusBar1Panels[0]->text().toStdString();
    EXPECT_EQ(readout.rfind("X=", 0), 0u) << readout;
    EXPECT_NE(readout.find("  Y="), std::string::npos) << readout;
    std::set<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) colours.insert(picture.pixel(x, y) & 0xFFFFFF);
    EXPECT_TRUE(colours.count(0xFFFF00));  // the dots' yellow
  });
  EXPECT_TRUE(ran);
  // The indicator the frame held is kept.
  EXPECT_TRUE(Exists("Ini/Correlation_ULE.ini"));
}

TEST_F(EventCorrelationWindowTest, ALongHistoryOpensWithDotsOfOnePixel) {
  Ready(6000, Swing);
  EXPECT_TRUE(Statistic([](TWWPD_Ev_Corr& w) {
    EXPECT_EQ(w.SpinEdit2->value(), 0);
    EXPECT_EQ(w.Result.Points.Count(), 6000);
    // Past 1000 points the t and the confidence are shown, when positive.
    EXPECT_EQ(w.Panel3->isHidden(), w.Result.TestText.empty());
  }));
}

TEST_F(EventCorrelationWindowTest, NoEventOrASingleValueLeavesAWhiteBox) {
  Ready(80, [](int) { return 0.0f; });
  EXPECT_TRUE(Statistic([this](TWWPD_Ev_Corr& w) {
    EXPECT_EQ(w.Result.EventBarValues.Count(), 0);
    EXPECT_EQ(Colours(w.PaintBox1), (std::set<QRgb>{0xFFFFFF}));
    // An indicator of one value everywhere: no range either.
    TPriceIndexRecord constant;
    constant.SetKind(kIndexStandard);
    constant.SetStdField(5);  // open interest, which these bars lack
    w.Frame_Stock_Index1->LoadIndex(constant);
    w.BitBtn1->click();
    EXPECT_EQ(w.Panel4->text(), "****");
    EXPECT_EQ(Colours(w.PaintBox1), (std::set<QRgb>{0xFFFFFF}));
  }));
}

TEST_F(EventCorrelationWindowTest, TheIndicatorChosenSurvivesInItsSettingsFile) {
  Ready(60, Swing);
  TPriceIndexRecord average;
  average.SetKind(kIndexMovingAverage);
  average.SetMaWindow(7);
  average.SetMaMethod(1);
  average.SetMaField(3);
  // A missing file: the program's default record.
  ASSERT_FALSE(Exists("Ini/Correlation_ULE.ini"));
  EXPECT_TRUE(Statistic([&](TWWPD_Ev_Corr& w) {
    TPriceIndexRecord shown;
    w.Frame_Stock_Index1->SaveIndex(shown);
    EXPECT_EQ(shown.Kind(), DefaultPriceIndex().Kind());
    w.Frame_Stock_Index1->LoadIndex(average);
  }));
  EXPECT_TRUE(Statistic([&](TWWPD_Ev_Corr& w) {
    TPriceIndexRecord shown;
    w.Frame_Stock_Index1->SaveIndex(shown);
    EXPECT_EQ(shown.Kind(), kIndexMovingAverage);
    EXPECT_EQ(shown.MaWindow(), 7);
    EXPECT_EQ(w.Indicator.MaWindow(), 7);
  }));
}

// The tints of a 3 x 3 grid whose corner cell is the only significant one
// (a term of 30, the grid's largest: its deepest red), the dots and the
// scales, painted offscreen.
TEST(EventCorrelationScatter, SignificantCellsAreTintedAndDotsFilledYellow) {
  const int counts[3][3] = {{60, 15, 15}, {15, 40, 35}, {15, 35, 40}};
  std::vector<double> x, y;
  for (int c = 0; c < 3; ++c)
    for (int w = 0; w < 3; ++w)
      for (int k = 0; k < counts[c][w]; ++k) {
        x.push_back(0.5 + c);
        y.push_back(10.5 + w);
      }
  TEventCorrelation result;
  ComputeEventCorrelation(x, y, true, TEventCorrelationSettings{3, 4, 10, 0}, result);
  QImage image(600, 400, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  TRect plot;
  PaintCorrelationScatter(canvas, TRect{0, 0, 600, 400}, result, 4, 3, "Event", "Close", plot);
  std::set<QRgb> colours;
  for (int yy = plot.Top; yy < plot.Bottom; ++yy)
    for (int xx = plot.Left; xx < plot.Right; ++xx) colours.insert(image.pixel(xx, yy) & 0xFFFFFF);
  EXPECT_TRUE(colours.count(0xFFA0A1));  // 0xA1A0FF at the largest term
  EXPECT_TRUE(colours.count(0x9A97FF));  // the sparse cells at the most negative term
  EXPECT_TRUE(colours.count(0xFFFF00));
  EXPECT_TRUE(colours.count(0xFF0000));  // dots in the dense cell outlined red
  // The read-out maps the plot onto the ranges.
  EXPECT_EQ(CorrelationReadout(result, plot, plot.Left, plot.Bottom), "X=0.5  Y=10.5");
  TEventCorrelation empty;
  EXPECT_EQ(CorrelationReadout(empty, plot, 10, 10), "");
}

}  // namespace
}  // namespace pendrel::test
