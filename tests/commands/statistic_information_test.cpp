// The Statistics window through the main window's "Statistic Information"
// command: its modal run on the main window's history, the histogram and its
// grade bands, the correlation page and the interval chosen on the chart.
// Here beside the other commands' tests: the window's own library lies below
// the commands.
#include "analysis/ui/statistics/statistics_window.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <cmath>
#include <functional>

#include "commands/main_window_commands.h"
#include "commands/tool_window_commands.h"
#include "foundation/chart/name_tables.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/text_codec_qt.h"
#include "plot_labels.h"

namespace pendrel::test {
namespace {

class StatisticsWindowTest : public MainWindowTestBase {
 protected:
  TForm1& Ready() {
    TForm1& w = Shown();
    InstallMainWindowCommands(w);
    LoadHistory(60);
    w.Timer1Timer();
    return w;
  }
  QAction* Command() { return window_->findChild<QAction*>("StatisticInformation1"); }
  // Opens the window from the menu and runs `check` on it while it is shown.
  void Open(const std::function<void(TWWPD_Stat&)>& check) {
    QPointer<QWidget> seen;
    dialogs_.AnswerModal([&](QWidget& w) {
      auto& stat = dynamic_cast<TWWPD_Stat&>(w);
      seen = &w;
      // A test's modal run shows nothing of itself.
      stat.resize(700, 500);
      stat.show();
      check(stat);
      stat.hide();
      return platform::mrCancel;
    });
    Command()->trigger();
    FreeReleased();
    EXPECT_TRUE(seen.isNull());  // freed after its run
  }
  static QImage Histogram(TWWPD_Stat& w) {
    w.PageControl1->setCurrentIndex(0);
    return w.PaintBox1->grab().toImage();
  }
};

TEST_F(StatisticsWindowTest, TheMenuOpensItModallyOnTheMainWindowsHistory) {
  TForm1& w = Ready();
  ASSERT_NE(Command(), nullptr);
  EXPECT_FALSE(Command()->isEnabled());  // no window class yet
  RegisterStatisticsWindow();
  w.Timer1Timer();
  ASSERT_TRUE(Command()->isEnabled());
  bool ran = false;
  Open([&](TWWPD_Stat& s) {
    ran = true;
    EXPECT_EQ(s.windowTitle(), "Statistics");
    EXPECT_EQ(s.Dynamic, &w.BarTable());
    EXPECT_EQ(s.font(), w.font());
    ASSERT_EQ(s.ListBox1->count(), 111);
    EXPECT_EQ(s.ListBox1->currentRow(), 3);
    EXPECT_EQ(s.CheckListBox1->count(), 111);
    EXPECT_EQ(s.CheckListBox1->ItemText(6), PriceFieldShortNames()[6]);
    EXPECT_EQ(s.SpinEdit1->value(), 1);
    EXPECT_EQ(s.SpinEdit2->value(), 50);
    EXPECT_EQ(s.SpinEdit3->value(), 97);
    EXPECT_EQ(s.CheckBox1->toolTip(), "Normal distribution");
    // The whole history, calculated.
    const TTime_Set& h = w.BarTable().History();
    EXPECT_EQ(s.IntervalStart, h.FirstBarTime);
    EXPECT_EQ(s.IntervalEnd, h.LastBarTime);
    EXPECT_EQ(s.ListBox2->count(), 60);
    EXPECT_TRUE(s.Panel1->text().startsWith("Sample=60  Mean=")) << s.Panel1->text().toStdString();
    EXPECT_TRUE(s.Panel2->text().startsWith("  Skewness="));
    EXPECT_TRUE(s.StringGrid1->isHidden());
    EXPECT_TRUE(s.GroupBox1->isHidden());
  });
  EXPECT_TRUE(ran);
  EXPECT_EQ(dialogs_.Shown().back().kind, platform::DialogKind::Modal);
}

TEST_F(StatisticsWindowTest, GradeBandsCoversAndAnEmptyInterval) {
  TForm1& w = Ready();
  // Closes on both sides of 0, so the middle edge lies inside the range.
  TTime_Set& h = w.BarTable().History();
  for (int i = 1; i <= h.BarCount(); ++i) h.Bar(i)->Fields[kClose] = 10 * std::sin(i * 0.7) + 0.5;
  RegisterStatisticsWindow();
  w.Timer1Timer();
  Open([&](TWWPD_Stat& s) {
    double lo = 1e300, hi = -1e300;
    for (int i = 1; i <= h.BarCount(); ++i) {
      lo = std::min(lo, h.Bar(i)->Fields[kClose]);
      hi = std::max(hi, h.Bar(i)->Fields[kClose]);
    }
    s.SpinEdit3->setValue(100);
    EXPECT_EQ(s.Result.RangeLow, lo);
    EXPECT_EQ(s.Result.RangeHigh, hi);

    // Grade 1 draws no band: the plot area stays white but for the curve.
    const auto coloured = [](const QImage& image, QRgb colour) {
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
          n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
      return n;
    };
    const QRgb middle = qRgb(0x00, 0x80, 0x80);  // the edge at 0: 0x808000 as BGR
    EXPECT_EQ(coloured(Histogram(s), middle), 0);
    s.SpinEdit1->setValue(3);
    const std::vector<TGradeEdge> edges =
        GradeEdges(s.Result.Distribution, 3, s.Result.RangeLow, s.Result.RangeHigh);
    // Of the seven edges the outer two are the extremes, the range's own
    // ends at 100 per cent: only those strictly inside are drawn.
    ASSERT_EQ(edges.size(), 5u);
    EXPECT_EQ(edges[2].Position, 0);
    const QImage bands = Histogram(s);
    // The middle edge is three pixels wide, down the plot area.
    EXPECT_GE(coloured(bands, middle), 3 * bands.height() * 60 / 100);

    // An interval without bars: no values, and a white histogram.
    s.IntervalStart = s.IntervalEnd = h.FirstBarTime - 1;
    s.Calculate();
    EXPECT_EQ(s.ListBox2->count(), 0);
    EXPECT_EQ(s.Panel1->text(), "");
    const QImage empty = Histogram(s);
    EXPECT_EQ(coloured(empty, qRgb(255, 255, 255)), empty.width() * empty.height());
  });
}

TEST_F(StatisticsWindowTest, TheCorrelationPageShowsItsGridAndTheStrongPairs) {
  TForm1& w = Ready();
  RegisterStatisticsWindow();
  w.Timer1Timer();
  Open([&](TWWPD_Stat& s) {
    s.PageControl1->setCurrentIndex(1);
    s.CheckListBox1->SetChecked(kOpen, true);
    s.CheckListBox1->SetChecked(kHigh, true);
    s.CheckListBox1->SetChecked(kClose, true);
    s.BitBtn1->click();
    EXPECT_FALSE(s.StringGrid1->isHidden());
    EXPECT_FALSE(s.GroupBox1->isHidden());
    ASSERT_EQ(s.StringGrid1->rowCount(), 4);
    ASSERT_EQ(s.StringGrid1->columnCount(), 4);
    EXPECT_EQ(s.StringGrid1->item(0, 1)->text().toStdString(), PriceFieldShortNames()[kOpen]);
    EXPECT_EQ(s.StringGrid1->item(1, 0)->text().toStdString(), PriceFieldShortNames()[kOpen]);
    // High against the Open (row 2, column 1) is below the diagonal.
    EXPECT_NE(s.StringGrid1->item(2, 1)->text(), "***");
    EXPECT_EQ(s.StringGrid1->item(1, 2)->text(), "***");
    EXPECT_EQ(s.StringGrid1->item(1, 1)->text(), "***");
    ASSERT_GE(s.ListBox3->count(), 1);
    EXPECT_TRUE(s.ListBox3->item(0)->text().startsWith(platform::ToQt(
        PriceFieldShortNames()[kOpen] + " - " + PriceFieldShortNames()[kHigh] + " = ")));
  });
}

TEST_F(StatisticsWindowTest, ADragOnTheChartChoosesTheIntervalAndAllTakesItBack) {
  TForm1& w = Ready();
  RegisterStatisticsWindow();
  w.Timer1Timer();
  const TTime_Set& h = w.BarTable().History();
  Open([&](TWWPD_Stat& s) {
    s.PageControl1->setCurrentIndex(2);
    QWidget* box = s.PaintBox2;
    const int width = box->width();
    ASSERT_GT(width, 100);
    // From three quarters back to a quarter: the ends are put in order.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(width * 3 / 4, 20));
    QMouseEvent move(QEvent::MouseMove, QPointF(width / 4, 30),
                     box->mapToGlobal(QPointF(width / 4, 30)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(box, &move);
    EXPECT_EQ(s.DragEndX, width / 4);
    QTest::mouseRelease(box, Qt::LeftButton, {}, QPoint(width / 4, 30));
    EXPECT_EQ(s.DragStartX, -10000);
    const double span = h.LastBarTime - h.FirstBarTime;
    EXPECT_NEAR(s.IntervalStart, h.FirstBarTime + span * (width / 4) / width, span / width);
    EXPECT_NEAR(s.IntervalEnd, h.FirstBarTime + span * (width * 3 / 4) / width, span / width);
    const int lines = s.ListBox2->count();
    EXPECT_GT(lines, 20);
    EXPECT_LT(lines, 40);
    EXPECT_FALSE(s.Panel3->text().isEmpty());

    // A click without movement: an interval of one moment, as it is.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(0, 10));
    EXPECT_EQ(s.IntervalStart, h.FirstBarTime);
    EXPECT_EQ(s.IntervalEnd, h.FirstBarTime);
    EXPECT_EQ(s.ListBox2->count(), 1);

    s.BitBtn2->click();
    EXPECT_EQ(s.IntervalStart, h.FirstBarTime);
    EXPECT_EQ(s.IntervalEnd, h.LastBarTime);
    EXPECT_EQ(s.ListBox2->count(), 60);
  });
}

// The histogram's value scale on the main window's history, with grade
// bands and the normal curve, in a small and a large picture: every label
// inside the picture, clear of the others and of the bars and the curve.
TEST_F(StatisticsWindowTest, TheScaleLabelsStayClearOfTheBarsAndOfEachOther) {
  TForm1& w = Ready();
  TTime_Set& h = w.BarTable().History();
  for (int i = 1; i <= h.BarCount(); ++i)
    h.Bar(i)->Fields[kClose] = 1000 + 350 * std::sin(i * 0.7) + 3.5 * i;
  RegisterStatisticsWindow();
  w.Timer1Timer();
  Open([&](TWWPD_Stat& s) {
    s.SpinEdit3->setValue(100);
    s.CheckBox1->setChecked(true);
    struct Case {
      int w, h, grade;
    };
    for (const Case& c : {Case{300, 200, 1}, Case{700, 260, 3}, Case{1200, 420, 1}}) {
      SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
      s.SpinEdit1->setValue(c.grade);
      s.PaintBox1->setMinimumSize(0, 0);
      s.PaintBox1->resize(c.w, c.h);
      const TPlotPaint paint = [&](platform::TCanvas& canvas, const TRect&) {
        s.PaintBox1->OnPaint(s.PaintBox1, canvas);
      };
      const TRect plot{0, 0, c.w, c.h * 70 / 100};
      EXPECT_EQ(PlotTextFaults(c.w, c.h, platform::clWhite, paint,
                               {{platform::clBlack, plot}, {platform::clRed, {}}}),
                std::vector<std::string>{});
      EXPECT_GE(PaintPlot(c.w, c.h, platform::clWhite, paint).texts.size(), 3u);
    }
  });
}

}  // namespace
}  // namespace pendrel::test
