// The golden-mean analyzer opened through the window registry on the main
// window's per-bar table: its captions and lists, a figure drawn and moved
// with the mouse, the zoom and the view buttons, the ratio list with its
// dialog, the price points and the calculator, and the strategy element.
#include "analysis/ui/golden_mean/golden_mean_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <cmath>

#include "analysis/golden_mean/retracement_ratios.h"
#include "analysis/ui/golden_mean/ratio_dialog.h"
#include "foundation/math/angle_math.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "platform/check_list_box.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/main_chart_cursor.h"
#include "shell/strategy_elements.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/window_registry.h"

namespace pendrel::test {
namespace {

// The window is created through the registry and held here by a QPointer, which turns null by
// itself if the window is destroyed first, so deleting it in TearDown works in either case. The
// delete comes before the base TearDown because the analyzer is linked to the main window's
// models.
class GoldenMeanWindowTest : public MainWindowTestBase {
 protected:
  void TearDown() override {
    delete analyzer_.data();
    MainWindowTestBase::TearDown();
  }
  // The order matters: the bar table takes its size and time range from the loaded history, and
  // the analyzer is created only once that table is filled. The closing Paint makes the window lay
  // out its chart, so tests can turn fractions into pixels straight away.
  RUR_Tovrin& Open() {
    TForm1& w = Shown();
    LoadHistory(60);
    TTime_Set& h = w.BarTable().History();
    w.BarTable().Reallocate(h.BarCount());
    w.BarTable().SetTimeRange(h.FirstBarTime, h.LastBarTime);
    RegisterGoldenMeanWindow();
    TWindowHandOver hand_over;
    hand_over.Links = w.ModelWindowLinks();
    hand_over.Font = w.font();
    analyzer_ = dynamic_cast<RUR_Tovrin*>(CreateWindowOfClass("RUR_Tovrin", hand_over));
    EXPECT_NE(analyzer_, nullptr);
    analyzer_->resize(900, 600);
    analyzer_->show();
    Paint();
    return *analyzer_;
  }
  // Grabbing renders the box at once, without waiting for the event loop, so state that painting
  // updates is current on return.
  QImage Paint() { return analyzer_->PaintBox1->grab().toImage(); }
  QWidget* Box() { return analyzer_->PaintBox1; }
  // The event is built by hand because the handler has to see which buttons are held during the
  // move. A move event itself carries no pressed button, hence Qt::NoButton beside the held set.
  void Move(QPoint at, Qt::MouseButtons held) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), Box()->mapToGlobal(QPointF(at)), Qt::NoButton,
                     held, Qt::NoModifier);
    QApplication::sendEvent(Box(), &move);
  }
  // A figure drawn from a to b with the left button.
  void Draw(QPoint a, QPoint b) {
    QTest::mousePress(Box(), Qt::LeftButton, {}, a);
    Move(b, Qt::LeftButton);
    QTest::mouseRelease(Box(), Qt::LeftButton, {}, b);
  }
  // Fractions run from the top left corner of the chart, so a larger fy lies lower and stands for
  // a lower price. The cast drops the fraction of a pixel: over a chart from 100 to 300, fx 0.25
  // gives 150.
  QPoint InChart(double fx, double fy) const {
    const TRect& r = analyzer_->ChartRect;
    return QPoint(r.Left + static_cast<int>(fx * (r.Right - r.Left)),
                  r.Top + static_cast<int>(fy * (r.Bottom - r.Top)));
  }
  const TTime_Set& History() { return window_->BarTable().History(); }

  QPointer<RUR_Tovrin> analyzer_;
};

// The masks remove the alpha byte, so only red, green and blue decide a match.
int Colored(const QImage& image, int y, QRgb colour) {
  int n = 0;
  for (int x = 0; x < image.width(); ++x)
    n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

TEST_F(GoldenMeanWindowTest, OpensWithItsCaptionsRatiosAndAllPoints) {
  RUR_Tovrin& a = Open();
  EXPECT_EQ(a.windowTitle(), platform::ToQt(platform::Cp1251(u8"Анализ золотых сечений")));
  EXPECT_TRUE(a.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(a.Label4->text(), platform::ToQt(platform::Cp1251(u8"Пропорции цены")));
  EXPECT_EQ(a.CheckBox3->text(), platform::ToQt(platform::Cp1251(u8"Метки")));
  EXPECT_TRUE(a.CheckBox1->isChecked());
  EXPECT_TRUE(a.SpeedButton1->isChecked());
  ASSERT_EQ(a.CheckListBox1->count(), 33);
  // The list must follow the shared ratio table index by index, since later steps use the row
  // number as the slot number. Only rows 0 to 3 start checked.
  for (int i = 0; i < 33; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(a.CheckListBox1->Checked(i), i < 4);
    EXPECT_EQ(a.CheckListBox1->ItemText(i), RetracementRatios()[static_cast<std::size_t>(i)].Name);
  }
  EXPECT_EQ(a.FirstShownBar, 1);
  EXPECT_EQ(a.LastShownBar, 60);
  EXPECT_FALSE(a.HasFigure());
  EXPECT_EQ(a.Ax, RUR_Tovrin::kNoPixel);
  EXPECT_EQ(a.ListBox1->count(), 60);
  EXPECT_EQ(a.ListBox2->count(), 60);
  // isHidden tells whether the button itself was hidden, whatever the state of its parents, so the
  // check holds on any page.
  EXPECT_EQ(a.BitBtn4->isHidden(), StrategyWindow() == nullptr);
  EXPECT_FALSE(a.BitBtn4->isEnabled());
}

TEST_F(GoldenMeanWindowTest, AFigureIsDrawnMovedAndMeasuredWithTheMouse) {
  RUR_Tovrin& a = Open();
  // A lies low on the left and B high on the right, which makes a rising figure.
  const QPoint pa = InChart(0.2, 0.8), pb = InChart(0.6, 0.2);
  Draw(pa, pb);
  ASSERT_TRUE(a.HasFigure());
  EXPECT_DOUBLE_EQ(a.TimeA, a.MomentAtX(pa.x()));
  EXPECT_DOUBLE_EQ(a.PriceB, a.PriceAtY(pb.y()));
  EXPECT_FALSE(a.Dragging);

  // The mouse a quarter of the way up and half of the way across.
  const QPoint at(pa.x() + (pb.x() - pa.x()) / 2, pa.y() + (pb.y() - pa.y()) / 4);
  Move(at, Qt::NoButton);
  // The expected ratios are worked out from whole pixels, not written as 0.5 and 0.25, because the
  // integer divisions above round. With A and B 5 pixels apart, half is 2 pixels and the ratio
  // reads 0.40000.
  EXPECT_EQ(a.Label2->text().toStdString(),
            StrFormat("%10.5f", static_cast<double>(at.x() - a.Ax) / (a.Bx - a.Ax)));
  EXPECT_EQ(a.Label1->text().toStdString(),
            StrFormat("%10.5f", static_cast<double>(at.y() - a.Ay) / (a.By - a.Ay)));
  EXPECT_EQ(a.Label3->text().toStdString(), StrFormat("%10.3f", a.PriceAtY(at.y())));
  EXPECT_EQ(a.CursorX, at.x());
  // Moving the mouse here also sets the cursor shared with the main chart, so both point at the
  // same moment.
  EXPECT_DOUBLE_EQ(MainChartCursor().Moment, a.MomentAtX(at.x()));
  std::string title;
  History().TimeToText(0, false, a.MomentAtX(at.x()), false, false, false, title);
  EXPECT_EQ(platform::FromQt(a.windowTitle()), title);

  // The 0.618 level: a blue line across the chart.
  const QImage image = Paint();
  // The level is interpolated between the pixel rows of A and B and then rounded. For rows 400 and
  // 100 it is 400 - 0.618 * 300 = 214.6, so row 215. A row off by one would miss the line.
  const int level = static_cast<int>(
      std::nearbyint(a.YOfPrice(a.PriceA) + 0.618 * (a.YOfPrice(a.PriceB) - a.YOfPrice(a.PriceA))));
  // A third of the width is enough, which leaves room for other drawing that crosses the line.
  EXPECT_GT(Colored(image, level, qRgb(0, 0, 255)), (a.ChartRect.Right - a.ChartRect.Left) / 3);

  // Another button moves the whole figure.
  const int ax = a.Ax, bx = a.Bx, ay = a.Ay;
  // The drag covers 10 pixels across and 5 down, and both points must shift by the same amount.
  // TimeA is then expected at the moment of the new pixel, so the move changes the figure's values
  // and not just its picture.
  QTest::mousePress(Box(), Qt::RightButton, {}, at);
  Move(at + QPoint(10, 5), Qt::RightButton);
  QTest::mouseRelease(Box(), Qt::RightButton, {}, at + QPoint(10, 5));
  EXPECT_EQ(a.Ax, ax + 10);
  EXPECT_EQ(a.Bx, bx + 10);
  EXPECT_EQ(a.Ay, ay + 5);
  EXPECT_DOUBLE_EQ(a.TimeA, a.MomentAtX(ax + 10));

  // A and B on one row: the price ratio reads 0.
  Draw(InChart(0.1, 0.5), InChart(0.7, 0.5));
  Move(InChart(0.3, 0.1), Qt::NoButton);
  // Equal rows make the divisor of the price ratio zero, so the label must show a plain 0 in place
  // of a quotient. The three leading blanks fill "0.00000" up to the width of 10.
  EXPECT_EQ(a.Label1->text(), "   0.00000");
}

TEST_F(GoldenMeanWindowTest, TheZoomAndTheViewButtonsChooseTheBars) {
  RUR_Tovrin& a = Open();
  Draw(InChart(0.2, 0.8), InChart(0.6, 0.2));
  const double time_a = a.TimeA;
  // From here a left drag zooms instead of drawing a new figure.
  a.SpeedButton2->click();
  // Under two bars: nothing changes.
  QTest::mousePress(Box(), Qt::LeftButton, {}, InChart(0.5, 0.5));
  QTest::mouseRelease(Box(), Qt::LeftButton, {}, InChart(0.5, 0.5) + QPoint(3, 0));
  EXPECT_EQ(a.FirstShownBar, 1);
  EXPECT_EQ(a.LastShownBar, 60);
  // From about bar 45 back to bar 15.
  const QPoint from = InChart(44.0 / 59, 0.3), to = InChart(14.0 / 59, 0.6);
  QTest::mousePress(Box(), Qt::LeftButton, {}, from);
  Move(to, Qt::LeftButton);
  QTest::mouseRelease(Box(), Qt::LeftButton, {}, to);
  // Sixty bars have 59 gaps, so bar n sits at (n - 1) / 59 of the width: bar 45 at 44/59 and bar
  // 15 at 14/59. One bar of tolerance covers the rounding to pixels. The drag runs right to left,
  // yet the smaller bar must end up first.
  EXPECT_NEAR(a.FirstShownBar, 15, 1);
  EXPECT_NEAR(a.LastShownBar, 45, 1);
  EXPECT_EQ(a.FirstShownTime, window_->BarTable().TimeOfBar(a.FirstShownBar));
  EXPECT_EQ(a.LastShownTime, window_->BarTable().TimeOfBar(a.LastShownBar));
  // The figure keeps its moments; its pixels are gone, and with them the
  // ratio labels.
  EXPECT_EQ(a.TimeA, time_a);
  EXPECT_EQ(a.Ax, RUR_Tovrin::kNoPixel);
  Move(InChart(0.5, 0.5), Qt::NoButton);
  EXPECT_TRUE(a.Label1->text().isEmpty());
  EXPECT_TRUE(a.Label2->text().isEmpty());

  struct Case {
    const char* name;
    QToolButton* button;
    std::int32_t first, last, new_first, new_last;
  };
  // Narrowing leaves spans of 5 and 8 bars alone and takes one bar off each side at 9. Widening a
  // span of 30 adds two bars per side, 10..40 to 8..42. Moving earlier with the left end at bar 1
  // pulls in the right end only, 1..20 to 1..19.
  const Case cases[] = {
      {"narrow 5", a.SpeedButton5, 10, 15, 10, 15},
      {"narrow 8", a.SpeedButton5, 10, 18, 10, 18},
      {"narrow 9", a.SpeedButton5, 10, 19, 11, 18},
      {"widen at the ends", a.SpeedButton4, 1, 60, 1, 60},
      {"widen", a.SpeedButton4, 10, 40, 12 - 4, 42},
      {"later", a.SpeedButton6, 5, 20, 6, 21},
      {"earlier at 1", a.SpeedButton7, 1, 20, 1, 19},
      {"whole", a.SpeedButton3, 5, 20, 1, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The bars are set directly, so the shown times are stale until the click. The check on
    // LastShownTime therefore requires the button to refresh the times even in the rows where the
    // bars stay the same.
    a.FirstShownBar = c.first;
    a.LastShownBar = c.last;
    c.button->click();
    EXPECT_EQ(a.FirstShownBar, c.new_first);
    EXPECT_EQ(a.LastShownBar, c.new_last);
    EXPECT_EQ(a.LastShownTime, window_->BarTable().TimeOfBar(a.LastShownBar));
  }
}

TEST_F(GoldenMeanWindowTest, ResizingKeepsAAndBInTheirPlaces) {
  RUR_Tovrin& a = Open();
  Draw(InChart(0.25, 0.75), InChart(0.5, 0.25));
  // Positions are compared as shares of the box, since the pixels themselves have to change. A
  // point at 200 of 800 belongs at 275 of 1100, and the tolerance of 0.01 allows 11 pixels there.
  const double ax = static_cast<double>(a.Ax) / Box()->width();
  const double by = static_cast<double>(a.By) / Box()->height();
  a.resize(1200, 800);
  // The resize has to be delivered and laid out before the grab, or the paint could still work
  // with the old size.
  QApplication::processEvents();
  Paint();
  EXPECT_NEAR(static_cast<double>(a.Ax) / Box()->width(), ax, 0.01);
  EXPECT_NEAR(static_cast<double>(a.By) / Box()->height(), by, 0.01);
  EXPECT_EQ(a.LastClientRect.Right, Box()->width());
}

TEST_F(GoldenMeanWindowTest, TheRatioListAddsDeletesAndClears) {
  RUR_Tovrin& a = Open();
  // Each answer must be queued before the click that opens the dialog, because that click returns
  // only when the dialog has closed. Name, ratio and button are captured by value since the
  // handler runs after this lambda has returned.
  const auto answer = [this](const std::string& name, double ratio, bool ok) {
    dialogs_.AnswerModal([name, ratio, ok](QWidget& w) {
      auto& d = dynamic_cast<RUR_S35Add&>(w);
      EXPECT_EQ(d.windowTitle(), "Retracement proportion");
      EXPECT_EQ(d.NumInp1->Value(), 1.0);
      d.Edit1->setText(QString::fromStdString(name));
      d.NumInp1->SetValue(ratio);
      (ok ? d.BitBtn1 : d.BitBtn2)->click();
      // The clicked button leaves its result in this property, so the test passes on what the
      // dialog decided.
      return d.property("modalResult").toInt();
    });
  };
  answer("", 0.382, true);
  a.BitBtn1->click();
  // Slots 0 to 17 are taken from the start, which makes 18 the first free one. An empty name is
  // replaced by the ratio as text, padded to seven characters.
  EXPECT_EQ(a.CheckListBox1->ItemText(18), " 0.3820");
  EXPECT_TRUE(a.CheckListBox1->Checked(18));
  EXPECT_EQ(RetracementRatios()[18].Ratio, 0.382);
  answer("kept out", 2.5, false);
  a.BitBtn1->click();
  // Slot 19 is still free, so cancelling the dialog stored nothing.
  EXPECT_EQ(FirstFreeRatioSlot(), 19);

  // "Del" only for the user's slots; the item keeps its text.
  a.CheckListBox1->setCurrentRow(2);
  // The buttons are enabled and disabled in the timer handler. Calling it directly spares the test
  // a wait for the real timer.
  a.Timer1Timer();
  EXPECT_FALSE(a.BitBtn3->isEnabled());
  a.CheckListBox1->setCurrentRow(18);
  a.Timer1Timer();
  ASSERT_TRUE(a.BitBtn3->isEnabled());
  a.BitBtn3->click();
  EXPECT_FALSE(a.CheckListBox1->Checked(18));
  EXPECT_EQ(a.CheckListBox1->ItemText(18), " 0.3820");
  EXPECT_EQ(FirstFreeRatioSlot(), 18);
  // The freed slot is reused and its stale text replaced.
  answer("third", 3, true);
  a.BitBtn1->click();
  EXPECT_EQ(a.CheckListBox1->ItemText(18), "third");

  while (FirstFreeRatioSlot() >= 0) AddRetracementRatio("more", 5);
  // The loop above fills the table directly, past the window, until no slot is free, so the window
  // learns of it only through this call.
  a.Timer1Timer();
  EXPECT_FALSE(a.BitBtn1->isEnabled());
  // Clearing empties the user's slots 18 to 32 and leaves slot 17, the last fixed one, untouched.
  a.BitBtn2->click();
  for (int i = 18; i < 33; ++i) EXPECT_EQ(a.CheckListBox1->ItemText(i), "");
  EXPECT_EQ(a.CheckListBox1->ItemText(17), "1");
  a.Timer1Timer();
  EXPECT_TRUE(a.BitBtn1->isEnabled());
}

TEST_F(GoldenMeanWindowTest, PricePointsMakeTheFigureAndFeedTheCalculator) {
  RUR_Tovrin& a = Open();
  const TTime_Set& h = History();
  a.PageControl1->setCurrentIndex(1);
  a.BitBtn6->click();  // nothing selected: nothing happens
  EXPECT_FALSE(a.HasFigure());
  // Rows count from 0 and bars from 1, so row 4 is bar 5 and row 40 is bar 41.
  a.ListBox1->setCurrentRow(4);
  a.BitBtn6->click();
  a.ListBox1->setCurrentRow(40);
  a.BitBtn7->click();
  ASSERT_TRUE(a.HasFigure());
  // Exact equality is right here: the values come from the bar itself and not from a pixel turned
  // back into a moment or price.
  EXPECT_EQ(a.TimeA, h.Bar(5)->Moment);
  EXPECT_EQ(a.PriceA, h.Bar(5)->Fields[kClose]);
  EXPECT_EQ(a.PriceB, h.Bar(41)->Fields[kClose]);
  EXPECT_EQ(a.Bx, a.XOfMoment(a.TimeB));
  // The selected point is marked yellow on the chart.
  const QImage image = Paint();
  EXPECT_EQ(image.pixel(a.XOfMoment(a.TimeB), a.YOfPrice(a.PriceB)) & 0xFFFFFF, 0xFFFF00u);

  a.PageControl1->setCurrentIndex(2);
  a.ListBox2->setCurrentRow(4);
  EXPECT_EQ(a.NumInp3->Value(), h.Bar(5)->Fields[kClose]);
  a.Timer1Timer();
  ASSERT_TRUE(a.BitBtn9->isEnabled());
  // Two rows are carried into the calculator. After the three buttons the price of the row chosen
  // last, bar 41, stands in NumInp1 and that of bar 5 in NumInp2.
  a.BitBtn9->click();
  a.ListBox2->setCurrentRow(40);
  a.BitBtn10->click();
  a.BitBtn11->click();
  const double top = h.Bar(41)->Fields[kClose], bottom = h.Bar(5)->Fields[kClose];
  EXPECT_EQ(a.NumInp1->Value(), top);
  EXPECT_EQ(a.NumInp2->Value(), bottom);
  a.BitBtn8->click();
  const QStringList lines = a.Memo1->toPlainText().split('\n');
  // The level is measured from the second input towards the first: with 110 in NumInp1 and 100 in
  // NumInp2, the 0.618 line reads 106.1800.
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].toStdString(),
            "0.618 : " + StrFormat("%11.4f", bottom + 0.618 * (top - bottom)));

  a.ComboBox1->setCurrentIndex(1);
  a.BitBtn5->click();
  // The first item is read below, so an empty list has to stop the test here.
  ASSERT_GT(a.ListBox1->count(), 0);
  EXPECT_EQ(a.ListBox2->count(), a.ListBox1->count());
  EXPECT_TRUE(a.ListBox1->item(0)->text().startsWith("New Moon: "));
}

TEST_F(GoldenMeanWindowTest, TheStrategyButtonHandsTheFigureToTheMainChart) {
  RUR_Tovrin& a = Open();
  a.ListBox1->setCurrentRow(2);
  a.BitBtn6->click();
  a.ListBox1->setCurrentRow(30);
  a.BitBtn7->click();
  a.CheckBox2->setChecked(true);
  a.Timer1Timer();
  ASSERT_TRUE(a.BitBtn4->isEnabled());
  std::string offered;
  // The handler only reads the offered name and confirms it, so the element must carry that name
  // unchanged.
  dialogs_.AnswerModal([&offered](QWidget& w) {
    offered = platform::FromQt(w.findChild<QLineEdit*>("Edit1")->text());
    return platform::mrOk;
  });
  a.BitBtn4->click();
  EXPECT_EQ(offered, "Tovrin Gold Mean");
  auto* element = dynamic_cast<TTovrinProportionElement*>(StrategyElement(1));
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "Tovrin Gold Mean");
  EXPECT_EQ(element->Time1, a.TimeA);
  EXPECT_EQ(element->Time2, a.TimeB);
  EXPECT_EQ(element->Price2, a.PriceB);
  EXPECT_TRUE(element->ShowPriceLevels);
  EXPECT_TRUE(element->ShowTimeLevels);
  // LevelOn repeats the check marks of the ratio list, where only the first four are set by
  // default.
  EXPECT_TRUE(element->LevelOn[3]);
  EXPECT_FALSE(element->LevelOn[4]);
  EXPECT_EQ(element->Levels[0].Ratio, 0.618);
  // Index 17 is the last fixed slot and 18 the first of the user's, so this expects a table
  // without user ratios.
  EXPECT_TRUE(element->Levels[17].Enabled);
  EXPECT_FALSE(element->Levels[18].Enabled);
}

}  // namespace
}  // namespace pendrel::test
