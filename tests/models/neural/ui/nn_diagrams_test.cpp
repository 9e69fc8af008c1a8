// The workspace frame's results panel and diagrams, offscreen: the panel's
// caption and toggle, the model picture's texts and marks, drags and clicks
// on the diagrams driven with QTest, the cursor's status texts, the view
// buttons, the correlation diagram and the effective orbs.
#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../workspace/workspace_fixture.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/ui/flicker_free_paint_box.h"
#include "models/neural/ui/net_option_dialogs.h"
#include "models/neural/ui/nn_workspace_frame.h"
#include "models/neural/workspace/workspace_signals.h"
#include "platform/canvas.h"
#include "platform/check_list_box.h"
#include "platform/dialogs.h"
#include "platform/text_codec_qt.h"
#include "shell/main_chart_cursor.h"
#include "test_images.h"

namespace pendrel::test {
namespace {

using platform::FromQt;

// The texts a picture drew.
struct Picture {
  // The image comes before the canvas, which paints through a pointer to it, so it is created
  // first and destroyed last.
  QImage image{600, 300, QImage::Format_RGB32};
  std::unique_ptr<platform::TCanvas> canvas;
  std::vector<std::string> texts;
  Picture() {
    image.fill(Qt::white);
    canvas = std::make_unique<platform::TCanvas>(&image);
    // The callback captures this, so a Picture must stay where it was built: a moved one would
    // leave the canvas writing texts into the old object. Each view is copied into an owned
    // string, since it need not outlive the call.
    canvas->OnTextOut = [this](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
  }
  // Compares whole texts, not parts, so a drawn "10" does not satisfy a search for "1".
  bool Has(const std::string& text) const {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
};

class DiagramsTest : public WorkspaceFixture {
 protected:
  // Builds a calculated workspace with its results panel open. The order counts: bars and LBC
  // first, then the links and time axis, then an output and criteria, and only then the
  // calculation. A failed ASSERT here leaves only this method, not the test that called it.
  void Start(int bars, int future_days) {
    Load(bars, future_days);
    // Puts the LBC four fifths into the history: 200 bars give Moment(160), which leaves bars on
    // both sides of it.
    profile.SetLbc(Moment(bars * 4 / 5));
    ASSERT_TRUE(table.FillBars(false, false));
    TNNWindowLinks links{&table, nullptr, &profile, nullptr, &results};
    links.StatusPanels = {&status[0], &status[1], &status[2]};
    frame.Init(links);
    frame.BuildTimeAxis();
    // The tests read Results[0] and row 0 of the outputs list, so there must be at least one
    // output before the calculation.
    ASSERT_TRUE(frame.Model->AddOutput(UpDown(1)));
    frame.Model->SetCriteria(YesNoCriteria(3));
    frame.SpeedButton1Click(false);
    ASSERT_EQ(frame.Model->Calculated, 1);
    results.resize(800, 300);
    results.show();
    // setChecked does not emit clicked, so the handler is called by hand once the button has the
    // state it should act on.
    frame.SpeedButton9->setChecked(true);
    frame.SpeedButton9Click();
    // Handles the pending show and resize events, so that the diagrams have their real widths
    // before a test turns bars into mouse positions.
    QApplication::processEvents();
  }
  QWidget* M1() { return results.PaintBoxM1; }
  QWidget* M2() { return results.PaintBoxM2; }
  // The diagram x of a main-chart pixel on M2.
  int M2X(std::int32_t pixel) {
    // The result depends on the view at the time of the call, so it must be computed again after
    // ViewFirst or ViewLast changes. Rounding to a whole pixel can shift the position by up to
    // half a pixel.
    return static_cast<int>(std::lround(
        ChartPixelToDiagram(pixel, M2()->width(), frame.Model->ViewFirst, frame.Model->ViewLast)));
  }
  // Presses at x1 and releases at x2 with no move between them, so the range has to come from the
  // two end points alone.
  void Drag(QWidget* diagram, int x1, int x2) {
    QTest::mousePress(diagram, Qt::LeftButton, {}, QPoint(x1, 20));
    QTest::mouseRelease(diagram, Qt::LeftButton, {}, QPoint(x2, 20));
  }
  // Sends a hover, with no button down, directly to the diagram. sendEvent returns after delivery,
  // so the status texts can be read right away.
  void MoveTo(QWidget* diagram, int x) {
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 20), diagram->mapToGlobal(QPointF(x, 20)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(diagram, &move);
  }

  TPD_NN_InfoWindow results;
  std::array<QLabel, 3> status;
  platform::TestDialogs dialogs;
  // Declared last and so destroyed first: the panel and the labels whose pointers Start hands over
  // outlive the frame.
  TTPD_NN_Window frame;
};

TEST_F(DiagramsTest, PanelCaptionAndToggle) {
  frame.Model->Caption = std::string(60, 'c');
  Start(200, 20);
  EXPECT_FALSE(results.isHidden());
  // The 60-character caption is cut to 50. With the 16 characters of " Results Panel: " that makes
  // the 66 checked below.
  EXPECT_EQ(FromQt(results.Label1->text()), " Results Panel: " + std::string(50, 'c'));
  EXPECT_EQ(results.Label1->text().size(), 66);
  // In plain text a model name containing markup is shown as typed instead of being rendered.
  EXPECT_EQ(results.Label1->textFormat(), Qt::PlainText);
  // The panel's own button and the popup entry turn it off.
  results.BitBtnEnable->click();
  EXPECT_FALSE(frame.SpeedButton9->isChecked());
  EXPECT_TRUE(results.isHidden());
  frame.SpeedButton9->click();
  EXPECT_FALSE(results.isHidden());
  frame.HideInfoPanel1->trigger();
  EXPECT_TRUE(results.isHidden());
}

TEST_F(DiagramsTest, ModelPictureWarnsOfAnUnstableLinearModelFromElevenResets) {
  Start(200, 20);
  // The two values sit on either side of the limit: 10 resets draw no warning, 11 do. Only the
  // counter changes, so the picture must read it on each drawing.
  for (const auto& [resets, warned] : {std::pair{10, false}, std::pair{11, true}}) {
    SCOPED_TRACE(resets);
    frame.Model->LinearResets = resets;
    Picture p;
    frame.DrawModelPicture(*p.canvas, {0, 0, 600, 300}, true);
    EXPECT_EQ(p.Has("Linear model is unstable!"), warned);
    EXPECT_TRUE(p.Has(UpDown(1).FullName)) << "the checked output's legend";
  }
  // Nothing while drawing is suspended.
  frame.Model->DrawingSuspended = 1;
  Picture none;
  frame.DrawModelPicture(*none.canvas, {0, 0, 600, 300}, true);
  EXPECT_TRUE(none.texts.empty());
  // Has to be lifted before the next picture. While suspended nothing is drawn, and the missing
  // legend below would prove nothing.
  frame.Model->DrawingSuspended = 0;
  // An unchecked output has no legend line.
  frame.CheckListBox1->SetChecked(0, false);
  Picture unchecked;
  frame.DrawModelPicture(*unchecked.canvas, {0, 0, 600, 300}, true);
  EXPECT_FALSE(unchecked.Has(UpDown(1).FullName));
}

TEST_F(DiagramsTest, TradeMarksAndBarNumbersAfterTheLbc) {
  Start(200, 20);
  // With the LBC near bar 160 the view set below starts about five bars before it, so bar 150
  // falls outside.
  const std::int32_t bar = 150;
  frame.Model->TradeMarks.Add(bar, 1, -1);
  frame.CheckBox2->setChecked(true);
  // A view of at most 57 bars after the LBC numbers them.
  frame.Model->ViewFirst = profile.LbcTableBar() - 5;
  frame.Model->ViewLast = profile.LbcTableBar() + 10;
  // The view limits were written straight into the model, so the view's data must be calculated
  // again before drawing.
  frame.CalculateView();
  Picture p;
  frame.DrawModelPicture(*p.canvas, {0, 0, 600, 300}, true);
  // The view ends ten bars after the LBC, so the numbers run from 1 to 10; the first and the last
  // are checked.
  EXPECT_TRUE(p.Has("1"));
  EXPECT_TRUE(p.Has("10"));
  // The mark's bar lies before this view.
  EXPECT_FALSE(p.Has(FloatToStrPoint(table.History().Bar(bar)->Fields[kClose])));
  frame.Model->TradeMarks.Clear();
  // For 200 bars this is 200 * 4 / 5 + 3 = 163, three bars after the LBC and inside the view.
  const std::int32_t inside = table.History().BarCount() * 4 / 5 + 3;
  frame.Model->TradeMarks.Add(inside, 1, 1);
  Picture q;
  frame.DrawModelPicture(*q.canvas, {0, 0, 600, 300}, true);
  EXPECT_TRUE(q.Has(FloatToStrPoint(table.History().Bar(inside)->Fields[kClose])));
}

// "Buy/Sell Signals": the marks of the NN and linear lines' signal lists at
// the lines' points, with the bars' dates beside them when "Data" is
// checked; "Use" of the reconstruction: the points it maps back.
TEST_F(DiagramsTest, SignalMarksWithTheirDatesAndReconstructionPoints) {
  Start(200, 20);
  TNNOutputResults& r = *frame.Model->Results[0];
  const std::int32_t first = frame.Model->ViewFirstIndex, last = frame.Model->ViewLastIndex;
  // Looks for the first bar, from two past the view's left edge, that has an NN value, since a
  // mark needs a point to sit on. The loop stops at the first hit; -1 means none was found, which
  // the ASSERT rejects.
  std::int32_t buy = -1;
  for (std::int32_t i = first + 2; i <= last && buy < 0; ++i)
    if (!IsMissing(r.NNView.Get(i))) buy = i;
  ASSERT_GE(buy, 0);
  TQoraIntegerList& marks = r.Signals[kNNDiagramSignals];
  marks.Clear();
  // The signal list runs parallel to the time axis, with one entry per index: -1 is the buy mark,
  // 0 is no signal.
  for (std::int32_t i = 0; i < frame.Model->TimeAxis.Count(); ++i) marks.Add(i == buy ? -1 : 0);
  std::string date;
  // The expected date comes from the history's own formatter, because Has needs the drawn text to
  // match exactly.
  table.History().FormatTime(0, false, frame.Model->TimeAxis.Get(buy), false, date);
  // Sets both boxes on every call, so no picture inherits a setting from the one before. The
  // Picture lives on the heap because its canvas callback holds its address.
  const auto picture = [&](bool marks, bool dates) {
    frame.CheckBox_Show_BuySell->setChecked(marks);
    frame.CheckBox8->setChecked(dates);
    auto p = std::make_unique<Picture>();
    frame.DrawModelPicture(*p->canvas, {0, 0, 600, 300}, true);
    return p;
  };
  const auto plain = picture(false, false);
  const auto marked = picture(true, false);
  const auto dated = picture(true, true);
  // The three pictures differ by one setting at a time, so a difference in pixels here can only
  // come from the marks.
  EXPECT_NE(plain->image, marked->image) << "the buy mark";
  EXPECT_FALSE(marked->Has(date));
  EXPECT_TRUE(dated->Has(date));
  EXPECT_FALSE(plain->Has(date));

  // One reconstruction pair at the same index, mapped onto a value.
  frame.CheckBox_Show_BuySell->setChecked(false);
  frame.CheckBox7Reconstruct->setChecked(true);
  // With no pairs the caption is still drawn. This picture is the baseline for the next one, which
  // then differs only by its single point.
  r.NNReconstruction.Clear();
  Picture caption_only;
  frame.DrawModelPicture(*caption_only.canvas, {0, 0, 600, 300}, true);
  EXPECT_TRUE(caption_only.Has("Reconstruction"));
  r.NNReconstruction.Add(r.NNView.Get(buy), 0.5, buy);
  r.NNReconstruction.Low = 0;
  r.NNReconstruction.High = 1;
  // Slope 1 and intercept 0 make the fitted line the identity.
  r.NNReconstruction.Slope = 1;
  r.NNReconstruction.Intercept = 0;
  Picture with_point;
  frame.DrawModelPicture(*with_point.canvas, {0, 0, 600, 300}, true);
  EXPECT_NE(with_point.image, caption_only.image) << "the point";
}

// The model picture through the settings of the tests above, held to the
// pixels it had: a rework of the drawing code must leave every digest as
// it is.
TEST_F(DiagramsTest, ThePicturesThroughTheSettingsStayAsTheyWere) {
  Start(200, 20);
  std::vector<std::string> digests;
  // Appends one digest per call. Settings carry over from one call to the next, so moving or
  // adding a step changes the later digests too.
  const auto take = [&](bool flag = true) {
    Picture p;
    frame.DrawModelPicture(*p.canvas, {0, 0, 600, 300}, flag);
    digests.push_back(PictureDigest(p.image));
  };
  take();
  // The expected list holds the same digest for the first two pictures: in this state the flag
  // makes no difference to the pixels.
  take(false);
  frame.Model->LinearResets = 11;
  take();
  // Takes the warning out again, so that the later pictures do not contain it.
  frame.Model->LinearResets = 0;
  TNNOutputResults& r = *frame.Model->Results[0];
  const std::int32_t first = frame.Model->ViewFirstIndex, last = frame.Model->ViewLastIndex;
  std::int32_t buy = -1;
  for (std::int32_t i = first + 2; i <= last && buy < 0; ++i)
    if (!IsMissing(r.NNView.Get(i))) buy = i;
  ASSERT_GE(buy, 0);
  TQoraIntegerList& marks = r.Signals[kNNDiagramSignals];
  marks.Clear();
  for (std::int32_t i = 0; i < frame.Model->TimeAxis.Count(); ++i) marks.Add(i == buy ? -1 : 0);
  frame.CheckBox_Show_BuySell->setChecked(true);
  frame.CheckBox8->setChecked(true);
  take();
  frame.CheckBox_Show_BuySell->setChecked(false);
  frame.CheckBox7Reconstruct->setChecked(true);
  r.NNReconstruction.Clear();
  r.NNReconstruction.Add(r.NNView.Get(buy), 0.5, buy);
  r.NNReconstruction.Low = 0;
  r.NNReconstruction.High = 1;
  r.NNReconstruction.Slope = 1;
  r.NNReconstruction.Intercept = 0;
  take();
  // Only the reconstruction is switched off here; CheckBox8 stays checked for the remaining
  // pictures.
  frame.CheckBox7Reconstruct->setChecked(false);
  frame.Model->TradeMarks.Add(table.History().BarCount() * 4 / 5 + 3, 1, 1);
  frame.CheckBox2->setChecked(true);
  frame.Model->ViewFirst = profile.LbcTableBar() - 5;
  frame.Model->ViewLast = profile.LbcTableBar() + 10;
  frame.CalculateView();
  take();
  frame.CheckListBox1->SetChecked(0, false);
  take();
  // Digests are compared by position, seven for seven calls, so the first differing entry tells
  // which setting changed the drawing.
  EXPECT_EQ(
      digests,
      (std::vector<std::string>{
          "e7ddaeed1c86218b55909bf410891b27ffbafabc", "e7ddaeed1c86218b55909bf410891b27ffbafabc",
          "738afd0ab16adae23726d2950c3b53e98d9b3f7d", "2779a70a06e743937703d81a90eb853de2a4f90f",
          "a7022314369683028fddf2567fe00f3855678941", "636962c8a5737e8142097e078e0a73e835dfddf7",
          "25f1152d106449cfcd725aa8bea22770d2127f34"}));
}

TEST_F(DiagramsTest, DragSetsTheViewEitherWayAndAClickKeepsIt) {
  Start(200, 20);
  const TNNViewRange before{frame.Model->ViewFirst, frame.Model->ViewLast};
  // Makes sure First + 5 and First + 25 both lie inside the view; the 20 pixels between them are
  // well above the click limit.
  ASSERT_GT(before.Last - before.First, 30);
  const std::int32_t a = before.First + 5, b = before.First + 25;
  Drag(M2(), M2X(a), M2X(b));
  EXPECT_FALSE(frame.Drag);
  EXPECT_EQ(frame.Model->ViewFirst, a);
  EXPECT_EQ(frame.Model->ViewLast, b);
  const TNNViewRange left_to_right{frame.Model->ViewFirst, frame.Model->ViewLast};
  // The view is put back first, because M2X maps through the current view and the reversed drag
  // must cover the same pixels.
  frame.Model->ViewFirst = before.First;
  frame.Model->ViewLast = before.Last;
  Drag(M2(), M2X(b), M2X(a));
  EXPECT_EQ(frame.Model->ViewFirst, left_to_right.First) << "right to left: the same range";
  EXPECT_EQ(frame.Model->ViewLast, left_to_right.Last);

  // Five chart pixels or less is a click: a moment, the view kept.
  MainChartCursor().Moment = 1e10;
  const TNNViewRange kept{frame.Model->ViewFirst, frame.Model->ViewLast};
  // From First + 2 to First + 7 is exactly five chart pixels, the largest distance that still
  // counts as a click. The moment is taken where the button is released, at First + 7.
  Drag(M2(), M2X(kept.First + 2), M2X(kept.First + 7));
  EXPECT_EQ(frame.Model->ViewFirst, kept.First);
  EXPECT_EQ(frame.Model->ViewLast, kept.Last);
  // Rounding to diagram pixels moves the moment a little, so anything within half a bar is
  // accepted.
  const double half_bar = (table.TimeOfBar(2) - table.TimeOfBar(1)) / 2;
  EXPECT_NEAR(MainChartCursor().Moment, table.TimeOfBar(kept.First + 7), half_bar);

  // On the overview a drag maps over the whole chart.
  Drag(M1(), 0, M1()->width() - 1);
  // Table positions count from 1, so a drag from edge to edge selects 1 to Positions().
  EXPECT_EQ(frame.Model->ViewFirst, 1);
  EXPECT_EQ(frame.Model->ViewLast, table.Positions());
}

TEST_F(DiagramsTest, CursorStatusNamesTheIntervalUnderTheMouse) {
  Start(200, 20);
  // Two pixels from the left edge lies far before the LBC, in the training interval.
  MoveTo(M1(), 2);
  EXPECT_TRUE(FromQt(status[0].text()).ends_with("  Training")) << FromQt(status[0].text());
  EXPECT_TRUE(FromQt(status[1].text()).starts_with("LBC: "));
  EXPECT_TRUE(FromQt(status[2].text()).starts_with("Last: "));
  EXPECT_EQ(status[0].palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // Past the last bar: " Forecasting" in magenta.
  MoveTo(M1(), M1()->width() - 1);
  EXPECT_TRUE(FromQt(status[0].text()).ends_with(" Forecasting")) << FromQt(status[0].text());
  // A text with two spaces would pass the check above as well, so this one rules it out:
  // "Training" has two spaces before it, "Forecasting" one.
  EXPECT_FALSE(FromQt(status[0].text()).ends_with("  Forecasting"));
  EXPECT_EQ(status[0].palette().color(QPalette::WindowText), QColor(255, 0, 255));
  EXPECT_EQ(results.Markers[0], M1()->width() - 1) << "the cursor line follows the mouse";
  EXPECT_GT(MainChartCursor().Moment, table.History().LastBarTime);
}

TEST_F(DiagramsTest, ViewButtons) {
  Start(200, 20);
  // A range 4 pixels wide: zoom in changes and calculates nothing.
  frame.Model->ViewFirst = 100;
  frame.Model->ViewLast = 104;
  // Emptying the grid makes a view calculation visible: it fills two rows, so a count still at 0
  // shows that none ran.
  results.StringGrid1->setRowCount(0);
  results.SpeedButton4->click();
  EXPECT_EQ(frame.Model->ViewFirst, 100);
  EXPECT_EQ(frame.Model->ViewLast, 104);
  EXPECT_EQ(results.StringGrid1->rowCount(), 0) << "no view calculation";
  // At a width of 8 zooming in takes one pixel off each side: 100 to 108 becomes 101 to 107.
  frame.Model->ViewLast = 108;
  results.SpeedButton4->click();
  EXPECT_EQ(frame.Model->ViewFirst, 101);
  EXPECT_EQ(frame.Model->ViewLast, 107);
  EXPECT_EQ(results.StringGrid1->rowCount(), 2) << "the view was calculated";
  results.SpeedButton3->click();
  EXPECT_EQ(frame.Model->ViewFirst, 100);
  // The two scroll buttons move the view by one pixel, here to 101 and then back to 100.
  results.SpeedButton6->click();
  EXPECT_EQ(frame.Model->ViewFirst, 101);
  results.SpeedButton5->click();
  EXPECT_EQ(frame.Model->ViewFirst, 100);
  // A busy view refuses the buttons.
  frame.Model->ViewBusy = 1;
  // The same button moved the view from 100 to 101 above, so an unchanged 100 shows that the click
  // was refused.
  results.SpeedButton6->click();
  EXPECT_EQ(frame.Model->ViewFirst, 100);
  frame.Model->ViewBusy = 0;
  // The LBC 3 pixels from the right edge: the last 10 pixels.
  const std::int32_t w = table.Positions();
  profile.SetLbc(table.TimeOfBar(w - 3));
  ASSERT_EQ(profile.LbcTableBar(), w - 3);
  results.SpeedButton2->click();
  EXPECT_EQ(frame.Model->ViewFirst, w - 10);
  EXPECT_EQ(frame.Model->ViewLast, w);
}

TEST_F(DiagramsTest, CorrelationDiagramMarksTheFirstBestValue) {
  Start(200, 20);
  TNNOutputResults& r = *frame.Model->Results[0];
  // The calculation in Start may have left entries, so all three lists are emptied and hold only
  // the four steps below.
  r.NNCorrelations.Clear();
  r.LinearCorrelations.Clear();
  frame.Model->StepList.Clear();
  for (const auto& [step, nn, linear] : {std::tuple{100, 0.1, -0.2}, std::tuple{200, 0.52, 0.0},
                                         std::tuple{300, 0.52, 0.1}, std::tuple{400, 0.3, 0.2}}) {
    // The lists are read by index: entry i of each correlation list belongs to step i, so all
    // three must grow together.
    frame.Model->StepList.Add(step);
    r.NNCorrelations.Add(nn);
    r.LinearCorrelations.Add(linear);
  }
  ASSERT_EQ(frame.CheckListBox2->count(), 2);
  Picture p;
  frame.PaintBox1Paint(*p.canvas, 600, 300);
  EXPECT_TRUE(p.Has("best r=0.520"));
  // Row 0 is the NN line and row 1 the linear one. With only the linear row left the best of -0.2,
  // 0.0, 0.1 and 0.2 is 0.2.
  frame.CheckListBox2->SetChecked(0, false);
  Picture q;
  frame.PaintBox1Paint(*q.canvas, 600, 300);
  EXPECT_TRUE(q.Has("best r=0.200")) << "only the checked linear row";
}

TEST_F(DiagramsTest, EffectiveOrbsListEveryInput) {
  Start(200, 20);
  frame.FillEffectiveOrbList();
  ASSERT_EQ(frame.ListBox1->count(), frame.Model->Inputs->Count());
  EXPECT_FALSE(frame.ListBox1->item(0)->text().isEmpty());
  // The outputs list draws its own rows.
  frame.CheckListBox1->resize(300, 80);
  // grab renders the widget into a pixmap, which runs the row drawing without a visible window.
  EXPECT_FALSE(frame.CheckListBox1->grab().isNull());
}

}  // namespace
}  // namespace pendrel::test
