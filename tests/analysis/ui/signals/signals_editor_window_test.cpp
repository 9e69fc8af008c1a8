/*
 * Checks the signals editor from its parts up to the whole window. The first tests call the free
 * functions for scan texts, sorting, scan settings, view buttons and zoom with plain values and no
 * window. The window tests then share a fixture with an 80-bar zigzag, an engine and two lines,
 * and call the window's handlers directly, so timers and clicks run in a fixed order. Many of them
 * compare what the window shows with what the engine holds after its latest run.
 */
#include "analysis/ui/signals/signals_editor_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <cmath>
#include <optional>

#include "foundation/ui/flicker_free_paint_box.h"
#include "foundation/ui/progress_windows.h"
#include "models/neural/signals/signals_fixture.h"

namespace pendrel {
namespace {

// The spelling of the first word is part of the expected text, so changing the label in the code
// means changing it here and in the styled text test. Losses are written with a minus even when
// there are none, as in "+10/-0".
TEST(SignalsEditorParts, ScanLineTextDropsTheBlanksOfBothNumbers) {
  EXPECT_EQ(ScanResultText(12.34, 5, 3, 62.5), "Pofit=12.34%  +5/-3  (62.5% win)");
  EXPECT_EQ(ScanResultText(-3.5, 0, 2, 0), "Pofit=-3.50%  +0/-2  (0.0% win)");
  EXPECT_EQ(ScanResultText(1234.567, 10, 0, 100), "Pofit=1234.57%  +10/-0  (100.0% win)");
}

TEST(SignalsEditorParts, SortingPutsLargerKeysFirstAndSwapsEqualOnesEveryPass) {
  // Each entry's text is its original index, so the joined texts show the final order. For the
  // keys 1, 5, 3, 9 that gives 3, 1, 2, 0. Only the key under test is filled in, so sorting by the
  // other one would not produce it.
  const auto sorted = [](std::vector<double> keys, bool by_win) {
    std::vector<std::unique_ptr<TAlg_Info>> infos;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      auto info = std::make_unique<TAlg_Info>();
      (by_win ? info->WinPercent : info->Profit) = keys[i];
      info->Text = std::to_string(i);
      infos.push_back(std::move(info));
    }
    SortAlgInfos(infos, by_win);
    std::string order;
    for (const auto& info : infos) order += info->Text;
    return order;
  };
  EXPECT_EQ(sorted({1, 5, 3, 9}, false), "3120");
  EXPECT_EQ(sorted({1, 5, 3, 9}, true), "3120");
  // Two equal keys trade places on each of the two passes, three on each
  // of three.
  EXPECT_EQ(sorted({4, 4}, false), "01");
  EXPECT_EQ(sorted({4, 4, 4}, false), "012");
  // There are as many passes as entries, and neighbours swap when the right key is at least as
  // large as the left. The order goes 0123, 1032, 0312, 3102, 1032: the entry with key 1 sinks to
  // the end and the three equal ones keep rotating.
  EXPECT_EQ(sorted({4, 4, 1, 4}, false), "1032");
  EXPECT_EQ(sorted({}, false), "");
}

TEST(SignalsEditorParts, ScansTryTheirSettingsInOrder) {
  TBSS_Params frame;
  frame.Kind = 0;
  frame.Period = 9;
  std::vector<TBSS_Params> s = ScanSettings(frame);
  // For kind 0 only the swing varies, in whole steps from 2 to 50, which makes 49 settings. The
  // other fields are copied from the frame.
  ASSERT_EQ(s.size(), 49u);
  for (std::size_t k = 0; k < s.size(); ++k) {
    EXPECT_DOUBLE_EQ(s[k].MinimumSwing, 2.0 + static_cast<double>(k));
    EXPECT_EQ(s[k].Period, 9);
    EXPECT_EQ(s[k].Min, frame.Min);
  }
  for (std::int32_t kind : {1, 2}) {
    frame.Kind = kind;
    s = ScanSettings(frame);
    // Three nested loops of 11 steps give 1331 settings, and setting 121a + 11b + c has swing 2 +
    // 4.8a, Min 10 + 4b and Max 50 + 4c. The last one, 1330, has a = b = c = 10 and so 50, 50 and
    // 90.
    ASSERT_EQ(s.size(), 1331u);
    EXPECT_DOUBLE_EQ(s[0].MinimumSwing, 2);
    EXPECT_DOUBLE_EQ(s[0].Min, 10);
    EXPECT_DOUBLE_EQ(s[0].Max, 50);
    EXPECT_DOUBLE_EQ(s[1].Max, 54);              // c is the inner loop
    EXPECT_DOUBLE_EQ(s[11].Min, 14);             // then b
    EXPECT_DOUBLE_EQ(s[121].MinimumSwing, 6.8);  // a outermost
    EXPECT_DOUBLE_EQ(s[1330].MinimumSwing, 50);
    EXPECT_DOUBLE_EQ(s[1330].Min, 50);
    EXPECT_DOUBLE_EQ(s[1330].Max, 90);
    EXPECT_EQ(s[1330].Kind, kind);
    EXPECT_EQ(s[1330].Period, 9);
  }
  frame.Kind = 3;
  EXPECT_TRUE(ScanSettings(frame).empty());
}

TEST(SignalsEditorParts, ViewButtonsKeepTheirBoundsAndMinimumSpan) {
  // The step D is 6% of the span, rounded, and a zero step becomes one bar except when narrowing:
  // a span of 8 gives 0.48, hence 0. Each end is held within lower and upper on its own, so a
  // shift against a bound shortens the view. In the refused shift, 55..60 would become 56..60, a
  // span of only 4.
  struct Case {
    TViewButton button;
    std::int32_t lower, upper, first, last;
    bool taken;
    std::int32_t new_first, new_last;
  } cases[] = {
      {TViewButton::Whole, 10, 200, 50, 60, true, 10, 200},
      // D = round(0.06 x 100) = 6.
      {TViewButton::Widen, 0, 200, 50, 150, true, 44, 156},
      {TViewButton::Widen, 0, 200, 0, 100, true, 0, 106},  // the left end stays at 0
      {TViewButton::Narrow, 0, 200, 50, 150, true, 56, 144},
      {TViewButton::ShiftLeft, 0, 200, 50, 150, true, 44, 144},
      {TViewButton::ShiftRight, 0, 200, 50, 150, true, 56, 156},
      // At the upper end shifting right shrinks the view from the right.
      {TViewButton::ShiftRight, 0, 150, 50, 150, true, 56, 150},
      // D = 0 moves by one bar, except narrowing.
      {TViewButton::Widen, 0, 200, 50, 58, true, 49, 59},
      {TViewButton::ShiftLeft, 0, 200, 50, 58, true, 49, 57},
      {TViewButton::Narrow, 0, 200, 50, 58, true, 50, 58},
      // Shrunk below 5 bars: refused.
      {TViewButton::ShiftRight, 0, 60, 55, 60, false, 55, 60},
      {TViewButton::Whole, 10, 12, 10, 12, false, 10, 12},
  };
  for (const Case& c : cases) {
    // The function changes both ends in place, so each case works on copies. After a refusal they
    // must still hold the old view.
    std::int32_t first = c.first, last = c.last;
    EXPECT_EQ(ApplyViewButton(c.button, c.lower, c.upper, first, last), c.taken)
        << static_cast<int>(c.button) << " " << c.first << ".." << c.last;
    EXPECT_EQ(first, c.new_first);
    EXPECT_EQ(last, c.new_last);
  }
}

TEST(SignalsEditorParts, ZoomReadsBothDirectionsAlikeAndIgnoresNarrowDrags) {
  const TRect chart{100, 0, 300, 50};  // 2 pixels a bar over 0..100
  std::int32_t f1 = 0, l1 = 100, f2 = 0, l2 = 100;
  // At 2 pixels a bar, x 140 is bar (140 - 100) / 2 = 20 and x 200 is bar 50. The order of the two
  // x values must not matter.
  EXPECT_TRUE(ApplyZoom(140, 200, chart, 0, 100, f1, l1));
  EXPECT_TRUE(ApplyZoom(200, 140, chart, 0, 100, f2, l2));
  EXPECT_EQ(f1, 20);
  EXPECT_EQ(l1, 50);
  EXPECT_EQ(f2, f1);
  EXPECT_EQ(l2, l1);
  // Held within the analysed interval.
  std::int32_t f = 0, l = 100;
  // Both ends of this drag lie outside the chart, so the result is the full allowed interval,
  // 10..90.
  EXPECT_TRUE(ApplyZoom(0, 500, chart, 10, 90, f, l));
  EXPECT_EQ(f, 10);
  EXPECT_EQ(l, 90);
  // Two bars are too few.
  f = 0;
  l = 100;
  // The drag covers bars 20 to 22. A refused zoom must leave the view as it was.
  EXPECT_FALSE(ApplyZoom(140, 144, chart, 0, 100, f, l));
  EXPECT_EQ(f, 0);
  EXPECT_EQ(l, 100);
}

// The window keeps a plain pointer to the engine, so TearDown destroys the window first, before
// the base class takes down what the engine was built on.
class SignalsEditorWindowTest : public test::SignalsTest {
 protected:
  void SetUp() override {
    test::SignalsTest::SetUp();
    // A zigzag of closes the line follows.
    std::vector<double> closes, values;
    for (int i = 0; i < 80; ++i) {
      // The wave rises for five bars and falls for five: bar 3 gives 0.6, bar 5 gives 1 and bar 7
      // gives 0.6 again. Closes and line values come from the same wave, so at bar 5 the close is
      // 110 and the value 0.9.
      const double phase = std::fmod(i, 10.0);
      const double v = phase < 5 ? phase / 5 : (10 - phase) / 5;
      closes.push_back(100 + 10 * v);
      values.push_back(0.1 + 0.8 * v);
    }
    AddBars(closes);
    bss_ = MakeBss(80);
    window_ = std::make_unique<TWWPD_BSS>();
    window_->Engine = bss_.get();
    window_->Lines.push_back(std::make_unique<TBSS_Proj_Line>(*Line(values), "NN: Out"));
    window_->Lines.push_back(std::make_unique<TBSS_Proj_Line>(*Line(values), "Lin: Out"));
    // There are two lines but a single options entry, as both belong to the output named "Out".
    window_->LineOptions.assign(1, TBSS_Params{});
    // These three bars bound the intervals offered in ComboBox2: 20..79 for the first choice,
    // 0..79 for the second and 20..60 for the third.
    window_->LbcBar = 20;
    window_->LastBar = 79;
    window_->VerifyEndBar = 60;
    window_->resize(900, 600);
  }
  void TearDown() override {
    window_.reset();
    test::SignalsTest::TearDown();
  }

  std::unique_ptr<TBSS> bss_;
  std::unique_ptr<TWWPD_BSS> window_;
};

TEST_F(SignalsEditorWindowTest, ShowingCalculatesTheFirstLine) {
  window_->show();
  EXPECT_EQ(window_->windowTitle().toStdString(), "Buy/Sell Signals Algorithm Editor");
  EXPECT_TRUE(window_->windowFlags() & Qt::WindowStaysOnTopHint);
  ASSERT_EQ(window_->ComboBox1->count(), 2);
  EXPECT_EQ(window_->ComboBox1->currentText().toStdString(), "NN: Out");
  EXPECT_EQ(window_->ComboBox2->itemText(2).toStdString(), "Verifying points  (no info leaks)");
  EXPECT_EQ(window_->LowerBar, 20);
  EXPECT_EQ(window_->UpperBar, 79);
  // Nothing but show has been called so far, so showing the window must itself run the
  // calculation.
  EXPECT_FALSE(bss_->Transactions.empty());
  EXPECT_EQ(window_->StatText, ProfitSummaryLine(*bss_));
  EXPECT_FALSE(window_->RichEditInfo->toPlainText().isEmpty());
  EXPECT_FALSE(window_->RichEditP->toPlainText().isEmpty());
  EXPECT_FALSE(window_->ListBox1->isVisible());
  // isVisibleTo asks about the group box within its frame only, so the answer does not depend on
  // the windows around it.
  EXPECT_FALSE(window_->WFr_BSS1->GroupBoxTA->isVisibleTo(window_->WFr_BSS1));

  const std::pair<int, std::pair<int, int>> choices[] = {
      {1, {0, 79}}, {2, {20, 60}}, {0, {20, 79}}};
  for (const auto& [choice, bounds] : choices) {
    // The handler is called by hand after each selection. Every choice must also reset the shown
    // bars to its full interval, and the last entry returns to the first choice.
    window_->ComboBox2->setCurrentIndex(choice);
    window_->ComboBox1Click();
    EXPECT_EQ(window_->LowerBar, bounds.first);
    EXPECT_EQ(window_->UpperBar, bounds.second);
    EXPECT_EQ(window_->FirstShown, bounds.first);
    EXPECT_EQ(window_->LastShown, bounds.second);
  }
  window_->DropVerificationChoice();
  EXPECT_EQ(window_->ComboBox2->count(), 2);
}

TEST_F(SignalsEditorWindowTest, EditsFollowTheOutputOfTheChosenLine) {
  window_->show();
  TBSS_Params p;
  p.MinimumSwing = 25;
  p.Kind = 2;
  p.Period = 14;
  p.Min = 30;
  p.Max = 70;
  window_->WFr_BSS1->SetOptions(p);
  EXPECT_TRUE(window_->WFr_BSS1->GroupBoxTA->isVisibleTo(window_->WFr_BSS1));
  window_->WFr_BSS1->SetScanValue(40);  // kinds other than 0 keep the swing
  // The timer handler copies the frame into the options entry of the chosen line. Comparing with p
  // also shows that the swing is still 25, so the scan value 40 was ignored for kind 2.
  window_->Timer1Timer();
  EXPECT_EQ(window_->LineOptions[0], p);
  window_->WFr_BSS1->ComboBox1->setCurrentIndex(0);
  window_->WFr_BSS1->ComboBox1Click();
  EXPECT_FALSE(window_->WFr_BSS1->GroupBoxTA->isVisibleTo(window_->WFr_BSS1));
  // With kind 0 the same call does set the swing.
  window_->WFr_BSS1->SetScanValue(40);
  TBSS_Params read;
  window_->WFr_BSS1->GetOptions(read);
  EXPECT_EQ(read.MinimumSwing, 40);
}

TEST_F(SignalsEditorWindowTest, ScanListsTheSettingsThatTradedBestFirst) {
  window_->show();
  window_->BitBtn2Click();
  EXPECT_TRUE(window_->ListBox1->isVisible());
  EXPECT_TRUE(window_->BitBtn3->isVisible());
  ASSERT_FALSE(window_->AlgInfos.empty());
  // A scan of kind 0 tries 49 settings, so the list can be shorter but not longer.
  EXPECT_LE(window_->AlgInfos.size(), 49u);
  ASSERT_EQ(window_->ListBox1->count(), static_cast<int>(window_->AlgInfos.size()));
  for (std::size_t i = 0; i < window_->AlgInfos.size(); ++i) {
    EXPECT_EQ(window_->ListBox1->item(static_cast<int>(i))->text().toStdString(),
              window_->AlgInfos[i]->Text);
    if (i > 0) {
      EXPECT_GE(window_->AlgInfos[i - 1]->Profit, window_->AlgInfos[i]->Profit);
    }
  }
  // The frame keeps the last tried setting, and the window shows its run
  // and paints again.
  TBSS_Params last;
  window_->WFr_BSS1->GetOptions(last);
  // The scan ends with swing 50 and does not go back to the setting it started from.
  EXPECT_EQ(last.MinimumSwing, 50);
  EXPECT_TRUE(window_->updatesEnabled());
  EXPECT_EQ(window_->StatText, ProfitSummaryLine(*bss_));
  TStyledLineList info;
  // The expected text is made afresh from the engine's current state, so the panel must belong to
  // the last run and not to an earlier one.
  ProfitProfileText(*bss_, &info, nullptr, nullptr, nullptr);
  ASSERT_FALSE(info.Lines.empty());
  EXPECT_EQ(window_->RichEditInfo->document()->blockCount(), static_cast<int>(info.Lines.size()));
  EXPECT_EQ(window_->RichEditInfo->document()->firstBlock().text().toStdString(),
            info.Lines[0].Text);

  // Choosing an entry calculates its setting again.
  window_->ListBox1->setCurrentRow(0);
  window_->ListBox1Click();
  TBSS_Params chosen;
  window_->WFr_BSS1->GetOptions(chosen);
  EXPECT_EQ(chosen, window_->AlgInfos[0]->Options);
  // Exact equality holds only if calculating the same setting again gives the very same profit as
  // during the scan.
  EXPECT_EQ(bss_->NetProfit, window_->AlgInfos[0]->Profit);

  // This button sorts the stored results again, now by win percentage, without a new scan.
  window_->SpeedButton1Click();
  for (std::size_t i = 1; i < window_->AlgInfos.size(); ++i)
    EXPECT_GE(window_->AlgInfos[i - 1]->WinPercent, window_->AlgInfos[i]->WinPercent);
  window_->BitBtn3Click();
  EXPECT_FALSE(window_->ListBox1->isVisible());
  // The sort button is hidden by the timer handler, not by the click that closes the list.
  window_->Timer1Timer();
  EXPECT_FALSE(window_->SpeedButton1->isVisible());
}

TEST_F(SignalsEditorWindowTest, AnAbortedScanKeepsWhatItFound) {
  window_->show();
  TBSS_Params p;
  p.Kind = 1;
  p.Period = 5;
  window_->WFr_BSS1->SetOptions(p);
  // The abort button is pressed as soon as the scan lets events run.
  QTimer::singleShot(0, [] { TT_Progr()->Button1Click(); });
  window_->BitBtn2Click();
  TBSS_Params last;
  window_->WFr_BSS1->GetOptions(last);
  // Swing 2, Min 10 and Max 50 are the first of the 1331 settings, so the scan stopped after one
  // try and can list one result at most.
  EXPECT_EQ(last.MinimumSwing, 2);
  EXPECT_EQ(last.Min, 10);
  EXPECT_EQ(last.Max, 50);
  EXPECT_LE(window_->AlgInfos.size(), 1u);
  EXPECT_EQ(window_->ListBox1->count(), static_cast<int>(window_->AlgInfos.size()));
  EXPECT_TRUE(window_->ListBox1->isVisible());
  EXPECT_FALSE(TT_Progr()->isVisible());
  // An aborted scan must switch painting on again just like a finished one, or the window would
  // stay frozen.
  EXPECT_TRUE(window_->updatesEnabled());
  EXPECT_EQ(window_->StatText, ProfitSummaryLine(*bss_));
}

TEST(SignalsEditorParts, StyledTextEditWritesOneParagraphPerLine) {
  // Alone and in a batch, cleared in the middle of one: the control holds
  // the lines as written, blanks and all, in their colour and weight.
  for (bool batched : {false, true}) {
    SCOPED_TRACE(batched);
    QTextEdit edit;
    TStyledTextEdit lines(&edit);
    {
      std::optional<TStyledTextEdit::Batch> batch;
      // The batch ends with the enclosing block, so the control is read only after the collected
      // lines have been written.
      if (batched) batch.emplace(lines);
      lines.AddLine("dropped");
      lines.Clear();
      lines.AddLine("");
      // The colour has red in its lowest byte, so 0x0000FF has to arrive as QColor(255, 0, 0).
      lines.SetColor(0x0000FF);
      lines.SetBold(true);
      lines.AddLine("Pofit=1.00%  +1/-0");
    }
    // An empty document already has one block, so the empty first line must count as a paragraph
    // of its own to make two.
    ASSERT_EQ(edit.document()->blockCount(), 2);
    EXPECT_EQ(edit.document()->firstBlock().text(), "");
    const QTextBlock second = edit.document()->lastBlock();
    EXPECT_EQ(second.text(), "Pofit=1.00%  +1/-0");
    const QTextCharFormat format = second.begin().fragment().charFormat();
    EXPECT_EQ(format.foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(format.fontWeight(), QFont::Bold);
    EXPECT_EQ(lines.Lines().size(), 2u);
  }
}

TEST_F(SignalsEditorWindowTest, ChartDrawsWithAndWithoutThePriceChart) {
  window_->show();
  for (bool price : {true, false}) {
    window_->CheckBoxPriceChart->setChecked(price);
    QImage image(window_->PaintBox1->size(), QImage::Format_RGB32);
    {
      // The canvas lives in its own block so that it has let go of the image before the pixels are
      // read.
      platform::TCanvas canvas(&image);
      window_->PaintBox1Paint(canvas);
    }
    ASSERT_GT(window_->ChartRect.Right, window_->ChartRect.Left);
    // The line is blue somewhere in the chart area.
    bool blue = false;
    for (int y = window_->ChartRect.Top; y < window_->ChartRect.Bottom && !blue; ++y)
      for (int x = window_->ChartRect.Left; x < window_->ChartRect.Right && !blue; ++x)
        blue = image.pixel(x, y) == qRgb(0, 0, 255);
    EXPECT_TRUE(blue) << price;
  }
  // A drag from right to left zooms.
  const TRect r = window_->ChartRect;
  // The drag goes from near the right edge to the middle, about bar 49 of 20..79, so both ends
  // must move inwards.
  window_->ChartMouseDown(r.Right - 10, r.Top + 5);
  window_->ChartMouseMove(r.Left + (r.Right - r.Left) / 2, r.Top + 20);
  window_->ChartMouseUp(r.Left + (r.Right - r.Left) / 2, r.Top + 20);
  // -10000 is the value for no drag in progress, and releasing the button has to restore it.
  EXPECT_EQ(window_->DragStartX, -10000);
  EXPECT_GT(window_->FirstShown, 20);
  EXPECT_LT(window_->LastShown, 79);
  window_->SpeedButtonWhole->click();
  EXPECT_EQ(window_->FirstShown, 20);
  EXPECT_EQ(window_->LastShown, 79);
}

}  // namespace
}  // namespace pendrel
