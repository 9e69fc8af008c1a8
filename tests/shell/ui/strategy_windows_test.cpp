// The strategy windows over the main window: made at its first show, shown
// by its "Strategy" command, drawing through its main chart.
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/ui/check_list_grid.h"
#include "foundation/ui/num_input.h"
#include "main_window_fixture.h"
#include "platform/forms.h"
#include "platform/text_codec.h"
#include "platform/text_codec_qt.h"
#include "shell/notifications.h"
#include "shell/strategy_elements.h"
#include "shell/ui/main_window_hooks.h"
#include "shell/ui/strategy_element_creation.h"
#include "shell/ui/strategy_list_windows.h"
#include "shell/ui/strategy_sum_window.h"
#include "shell/ui/style_dialogs.h"

namespace pendrel {
namespace {

// Keeps the ranges it was asked to draw.
class TRecordingElement : public TStrategyElement {
 public:
  // The element is built on its own scale like the curves below; its drawing methods touch no
  // canvas, so the tests can pass it through any paint.
  TRecordingElement(TFindDynamic& table, const std::string& name)
      : TStrategyElement(table, name, kOwnScale) {}
  // Draw leaves no trace, so Ranges shows just the calls that come through DrawRange.
  void Draw(platform::TCanvas&, const TRect&, std::uint8_t) override {}
  void DrawRange(platform::TCanvas&, const TRect&, std::int32_t first, std::int32_t last,
                 std::uint8_t mode) override {
    // One tuple per call, in call order: first, last, mode. The size of Ranges thus tells how
    // often the element was drawn.
    Ranges.emplace_back(first, last, mode);
  }
  std::vector<std::tuple<std::int32_t, std::int32_t, std::uint8_t>> Ranges;
};

// A bare form that logs the number of each user message it receives, in order of arrival. It hears
// messages from its construction on, so where a test creates it decides what the log starts with.
class TListener : public TForm {
 public:
  bool UserMessage(int message, std::intptr_t, std::intptr_t) override {
    Messages.push_back(message);
    return false;
  }
  std::vector<int> Messages;
};

class StrategyWindowsTest : public test::MainWindowTestBase {
 protected:
  // The base fixture comes first here and last in TearDown: the strategy windows and their
  // elements work on the main window's bar table, so they must go before that window does.
  void SetUp() override {
    MainWindowTestBase::SetUp();
    RegisterStrategyWindows();
  }
  void TearDown() override {
    FreeStrategyWindows();
    MainWindowTestBase::TearDown();
  }
  // The main window shown over its history on a grid of 300 bars, then
  // its strategy window.
  RUR_StratNew& Open() {
    // Order matters: the main window must be up before its history is loaded, and the table must
    // have its 300 bars before the strategy window opens over it. The last line dereferences
    // StrategyWindow(), so ShowStrategyWindow has to have made it.
    TForm1& w = Shown();
    LoadHistory();
    EXPECT_EQ(w.BarTable().Reallocate(300), TReallocation::Done);
    ShowStrategyWindow(w.BarTable(), w.LbcProfile(), w.font());
    return *StrategyWindow();
  }
  TFindDynamic& Table() { return window_->BarTable(); }
  // A curve with `value` at bars from..to.
  std::unique_ptr<TCurveElement> Curve(const std::string& name, int from, int to,
                                       double value = 1) {
    // Bars count from 1 and the vector from 0, hence the i - 1. Curve("a", 10, 100, 2) fills
    // indices 9 to 99 with 2, and the other bars keep the 1e10f filler, which the sum test expects
    // to count as missing. `to` is cut to the table's length; `from` must be at least 1.
    const int n = Table().Positions();
    std::vector<float> v(static_cast<std::size_t>(n), 1e10f);
    for (int i = from; i <= std::min(to, n); ++i)
      v[static_cast<std::size_t>(i - 1)] = static_cast<float>(value);
    return std::make_unique<TCurveElement>(Table(), v, name, kOwnScale);
  }
  // Puts the element in the first free slot and hands over ownership. It announces nothing, so a
  // test that looks at the lists broadcasts kStrategyElementsMessage or refreshes the windows
  // afterwards. A failed assertion leaves this helper, not the calling test.
  void Put(std::unique_ptr<TStrategyElement> e) {
    ASSERT_TRUE(PutStrategyElement(FreeElementSlot(), std::move(e)));
  }
  static std::vector<std::string> Items(const RUR_StratNew& s) {
    std::vector<std::string> texts;
    for (int k = 0; k < s.CheckListBox1->Items().Count(); ++k)
      texts.push_back(s.CheckListBox1->Items().Get(k));
    return texts;
  }
  void PaintMainChart() {
    // Painting into an image needs no screen. The paint box gets the image's size so that the
    // chart's layout fits the canvas.
    QImage image(800, 600, QImage::Format_RGB32);
    window_->PaintBoxM->resize(800, 600);
    platform::TCanvas canvas(&image);
    window_->PaintBoxMPaint(window_->PaintBoxM, canvas);
  }
  // The "Strategy" dialog answered with OK under `name`.
  void AnswerStyle(const std::string& name, std::string* default_name = nullptr) {
    // The handler runs later, when the dialog opens, so it copies `name` but keeps the bare
    // pointer: the string behind default_name must outlive the dialog. The offered name is read
    // before it is overwritten.
    dialogs_.AnswerModal([name, default_name](QWidget& w) {
      auto& d = static_cast<RUR_S31&>(w);
      if (default_name) *default_name = platform::FromQt(d.Edit1->text());
      d.Edit1->setText(platform::ToQt(name));
      d.BitBtn1->click();
      return static_cast<int>(platform::mrOk);
    });
  }
};

TEST_F(StrategyWindowsTest, ListFollowsTheTableThroughDeleteAndNewElements) {
  RUR_StratNew& s = Open();
  EXPECT_EQ(Items(s), std::vector<std::string>{"Stock Chart"});
  for (int k = 1; k <= 5; ++k) Put(Curve("E" + std::to_string(k), 1, 10));
  // The broadcast makes both windows rebuild their lists. "Stock Chart" holds row 0, so the
  // element in slot k stands in row k, and five elements give six entries.
  platform::BroadcastUserMessage(kStrategyElementsMessage, 0, 0);
  EXPECT_EQ(Items(s), (std::vector<std::string>{"Stock Chart", "E1", "E2", "E3", "E4", "E5"}));
  EXPECT_EQ(MainWindowHooks().StrategyEntryCount(), 6);
  ASSERT_NE(HiddenStrategyWindow(), nullptr);
  EXPECT_EQ(HiddenStrategyWindow()->CheckListBox1->Items().Count(), 6);

  // Created after the first broadcast, so the log begins with the messages of the deletion.
  TListener listener;
  s.CheckListBox1->SetItemIndex(2);
  // The buttons follow the selection when the timer ticks; the test ticks by hand instead of
  // waiting. Row 2 is "E2", the element deleted next.
  s.Timer1Timer();
  ASSERT_TRUE(s.BitBtn1->isEnabled());
  s.BitBtn1->click();
  EXPECT_EQ(Items(s), (std::vector<std::string>{"Stock Chart", "E1", "E3", "E4", "E5"}));
  // Deleting closes the gap: slots 2, 3 and 4 now hold E3, E4 and E5, which frees slot 5 at the
  // end.
  for (int k = 2; k <= 4; ++k) EXPECT_EQ(StrategyElement(k)->Name, "E" + std::to_string(k + 1));
  EXPECT_EQ(listener.Messages, std::vector<int>{kStrategyListMessage});

  // A model window's new element takes slot 5 and the list follows.
  std::string default_name;
  // The answer must be queued before the call, since CreateStrategyElement opens the dialog inside
  // itself. The factory then receives the typed "Mine", while "Turbo Cycle" was just the name
  // offered.
  AnswerStyle("Mine", &default_name);
  const std::int32_t slot =
      CreateStrategyElement(window_->font(), "Turbo Cycle",
                            [this](const std::string& name) { return Curve(name, 1, 5); });
  EXPECT_EQ(default_name, "Turbo Cycle");
  EXPECT_EQ(slot, 5);
  EXPECT_EQ(StrategyElement(5)->Name, "Mine");
  EXPECT_EQ(StrategyElement(5)->Width, 2);
  EXPECT_EQ(Items(s).back(), "Mine");
  // The comparison covers the order as well: the repaint request comes before the notice that the
  // elements changed.
  EXPECT_EQ(listener.Messages,
            (std::vector<int>{kStrategyListMessage, kRepaintMessage, kStrategyElementsMessage}));

  // Cancelled, nothing is made.
  dialogs_.Answer(platform::mrCancel);
  EXPECT_EQ(CreateStrategyElement(window_->font(), "X",
                                  [this](const std::string& name) { return Curve(name, 1, 5); }),
            -1);
  // Slots 1 to 5 hold E1, E3, E4, E5 and "Mine", so an unchanged 6 shows that the cancelled call
  // took no slot.
  EXPECT_EQ(FreeElementSlot(), 6);

  // "Clear" empties table and list; closing all solutions does the same.
  s.BitBtn7->click();
  EXPECT_EQ(FreeElementSlot(), 1);
  EXPECT_EQ(Items(s), std::vector<std::string>{"Stock Chart"});
  Put(Curve("again", 1, 2));
  // The list must show "again" before the solutions are closed; otherwise it could still read
  // "Stock Chart" alone from the clearing above, and the last checks would prove nothing.
  RefreshStrategyWindows();
  window_->CloseAllSolutions();
  EXPECT_EQ(StrategyElement(1), nullptr);
  EXPECT_EQ(Items(s), std::vector<std::string>{"Stock Chart"});
  EXPECT_EQ(HiddenStrategyWindow()->CheckListBox1->Items().Count(), 1);
}

TEST_F(StrategyWindowsTest, UncheckedElementsLeaveTheMainChart) {
  RUR_StratNew& s = Open();
  auto first = std::make_unique<TRecordingElement>(Table(), "one");
  auto second = std::make_unique<TRecordingElement>(Table(), "two");
  // The table takes ownership in Put, so the raw pointers are taken first. They stay valid as long
  // as the elements stay in the table.
  TRecordingElement* one = first.get();
  TRecordingElement* two = second.get();
  Put(std::move(first));
  Put(std::move(second));
  platform::BroadcastUserMessage(kStrategyElementsMessage, 0, 0);

  // Row 1 is the element in slot 1, "one". Toggling its box clears Visible, which the main chart
  // honours when it paints.
  s.CheckListBox1->Toggle(1);
  EXPECT_FALSE(one->Visible);
  PaintMainChart();
  EXPECT_TRUE(one->Ranges.empty());
  ASSERT_EQ(two->Ranges.size(), 1u);
  // In the view mode the window starts with, the range is given in slots and the mode passed on is
  // 0.
  EXPECT_EQ(two->Ranges[0],
            std::make_tuple(window_->ViewFirstSlot, window_->ViewLastSlot, std::uint8_t{0}));

  // A rebuild keeps it unchecked; the bar view draws over axis positions.
  platform::BroadcastUserMessage(kStrategyElementsMessage, 0, 0);
  EXPECT_EQ(s.CheckListBox1->Checked(1), cbUnchecked);
  // With ViewMode 1 the same paint passes the index bounds and mode 1. The second entry in
  // two->Ranges belongs to this paint.
  window_->ViewMode = 1;
  PaintMainChart();
  EXPECT_TRUE(one->Ranges.empty());
  ASSERT_EQ(two->Ranges.size(), 2u);
  EXPECT_EQ(two->Ranges[1],
            std::make_tuple(window_->ViewFirstIndex, window_->ViewLastIndex, std::uint8_t{1}));
  // The golden-mean analyzer's list draws every element.
  QImage image(10, 10, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  // The call goes straight to the hidden window's list, so "one", still unchecked, records its
  // first range here.
  HiddenStrategyWindow()->DrawElementsRange(canvas, TRect{0, 0, 10, 10}, 3, 7);
  EXPECT_EQ(one->Ranges.size(), 1u);
}

TEST_F(StrategyWindowsTest, SumNeedsTwoCurvesAndShowsTheirRows) {
  RUR_StratNew& s = Open();
  Put(Curve("a", 10, 100, 2));
  // Two elements are in the table, but the levels element is no curve and does not count, so the
  // button answers with the message instead of the sum window.
  Put(std::make_unique<TTovrinProportionElement>(Table(), "levels"));
  s.BitBtn6->click();
  ASSERT_FALSE(dialogs_.Shown().empty());
  EXPECT_EQ(
      dialogs_.Shown().back().text,
      platform::Cp1251(u8"Для суммирования должно быть построено по крайней мере 2 кривые !"));

  Put(Curve("b", 50, 200, 4));
  std::size_t rows = 0;
  // The handler has to be queued before the click that opens the window. The row count is copied
  // out because the window is at hand only while the handler runs.
  dialogs_.AnswerModal([&](QWidget& w) {
    auto& sum = static_cast<RUR_StratS&>(w);
    sum.show();
    rows = sum.Rows.size();
    // With two curves each weight starts at 0.5, so bar 50 gives 0.5 * 2 + 0.5 * 4 = 3. Bar 49 has
    // just "a" and bar 101 just "b": one missing value makes the sum missing.
    EXPECT_DOUBLE_EQ(sum.Rows[0]->Weight->Value(), 0.5);
    EXPECT_TRUE(IsMissing(sum.Sum.GetValue(49)));
    EXPECT_DOUBLE_EQ(sum.Sum.GetValue(50), 3);
    EXPECT_TRUE(IsMissing(sum.Sum.GetValue(101)));
    // Switching a curve row off recomputes at once.
    sum.Rows[1]->Switch->click();
    // The remaining weight is not raised to 1: 0.5 * 2 = 1. Bar 101 stays missing because "a" ends
    // at bar 100.
    EXPECT_DOUBLE_EQ(sum.Sum.GetValue(50), 1);
    EXPECT_TRUE(IsMissing(sum.Sum.GetValue(101)));
    sum.BitBtn3->click();
    return sum.property("modalResult").toInt();
  });
  s.BitBtn6->click();
  EXPECT_EQ(rows, 2u);
}

TEST_F(StrategyWindowsTest, SumWindowRangeAndOk) {
  Open();
  Put(Curve("a", 1, 300, 2));
  std::unique_ptr<TCurveElement> rising = Curve("b", 1, 300);
  // Each bar holds its own number, so a value of the sum can be traced back to its bar.
  for (int i = 1; i <= 300; ++i) rising->BarValues.SetValue(i, i);
  Put(std::move(rising));
  RUR_StratS sum(Table());
  sum.show();
  const std::int32_t n = Table().Positions();
  ASSERT_GT(n, 100);
  EXPECT_EQ(sum.First, 1);
  EXPECT_EQ(sum.Last, n);
  sum.SpeedButton9->click();  // narrow
  // Each side moves in by 6 percent of the span, rounded. For n = 300 that is 0.06 * 299 = 17.94,
  // so d = 18 and the range becomes 19 to 282.
  const std::int32_t d = static_cast<std::int32_t>(std::nearbyint(0.06 * (n - 1)));
  EXPECT_EQ(sum.First, 1 + d);
  EXPECT_EQ(sum.Last, n - d);
  EXPECT_EQ(sum.FromMoment, Table().TimeOfBar(1 + d));
  // Back to the full end: x_of below places bars over the whole range 1 to n, so the drag must
  // start from that view.
  sum.SpeedButton8->click();
  EXPECT_EQ(sum.Last, n);

  // A drag over the chart picks the bars under its ends; one bar is too few.
  sum.PaintBox1->resize(400, 200);
  QImage picture(400, 200, QImage::Format_RGB32);
  {
    platform::TCanvas canvas(&picture);
    sum.PaintBox1Paint(canvas);
  }
  // The sum is drawn in red over the price area (the top three quarters).
  int red = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) red += picture.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
  EXPECT_GT(red, 100);
  // Taken after the paint at this size, because the mouse positions below are worked out from it.
  const TRect plot = sum.PlotRect;
  ASSERT_GT(plot.Right, plot.Left);
  const auto x_of = [&](int bar) {
    // Bar 1 falls on the left edge and bar n on the right. Multiplying before dividing keeps the
    // integer result within a pixel, and the remaining truncation is why the checks allow one bar
    // of difference.
    return plot.Left + (bar - 1) * (plot.Right - plot.Left) / (n - 1);
  };
  // The drag runs from right to left, so its ends must be put in order: down at bar 60 and up at
  // bar 20 gives 20 to 60.
  sum.PaintBoxMouseDown(x_of(60), 50);
  sum.PaintBoxMouseMove(x_of(40), 60);
  EXPECT_FALSE(sum.Label1->text().isEmpty());
  sum.PaintBoxMouseUp(x_of(20), 60);
  EXPECT_NEAR(sum.First, 20, 1);
  EXPECT_NEAR(sum.Last, 60, 1);
  const TBarRange before{sum.First, sum.Last};
  sum.PaintBoxMouseDown(x_of(30), 50);
  // A drag of one pixel stays too narrow to make a range, so the earlier one is kept.
  sum.PaintBoxMouseUp(x_of(30) + 1, 50);
  EXPECT_EQ((TBarRange{sum.First, sum.Last}), before);

  // OK keeps the sum as a new own-scale element.
  AnswerStyle("Sum Curve");
  sum.BitBtn2->click();
  EXPECT_EQ(sum.property("modalResult").toInt(), platform::mrOk);
  // "a" and "b" hold slots 1 and 2, so the sum lands in slot 3.
  auto* made = dynamic_cast<TCurveElement*>(StrategyElement(3));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->ScaleMode, kOwnScale);
  // Bar 10 gives 1 + 5 = 6. It lies outside the chosen range of about 20 to 60, so the range
  // limits the view and not the values kept.
  EXPECT_DOUBLE_EQ(made->BarValues.GetValue(10), 0.5 * 2 + 0.5 * 10);

  // With a full table OK makes nothing and still closes.
  for (int s = FreeElementSlot(); s != -1; s = FreeElementSlot()) Put(Curve("x", 1, 2));
  // Forgets the earlier dialogs, so that the check sees just what the next click opens.
  dialogs_.ClearShown();
  sum.BitBtn2->click();
  EXPECT_TRUE(dialogs_.Shown().empty()) << "no style dialog";
  EXPECT_EQ(sum.property("modalResult").toInt(), platform::mrOk);
}

TEST_F(StrategyWindowsTest, FundamentalsExportWritesPairsOfDoubles) {
  RUR_StratNew& s = Open();
  Put(Curve("fnd", 100, 200, 5));
  platform::BroadcastUserMessage(kStrategyElementsMessage, 0, 0);
  s.CheckListBox1->SetItemIndex(1);
  s.Timer1Timer();
  ASSERT_TRUE(s.BitBtn9->isEnabled());
  dialogs_.AnswerText(dir_.file("exported"));
  s.BitBtn9->click();
  std::string bytes;
  ASSERT_TRUE(platform::ReadFileBytes(dir_.file("exported.fnd"), bytes));
  // Bars 100 to 200 are 101 bars, and each writes two doubles: 101 * 16 = 1616 bytes. Bars without
  // a value are left out.
  EXPECT_EQ(bytes.size(), 1616u);

  // "Stock Chart" selected: nothing to export or delete.
  s.CheckListBox1->SetItemIndex(0);
  s.Timer1Timer();
  EXPECT_FALSE(s.BitBtn9->isEnabled());
  EXPECT_FALSE(s.BitBtn4->isEnabled());
  EXPECT_FALSE(s.BitBtn1->isEnabled());
}

// The two icon buttons show their pictures once the window is shown: the
// sum sign in dark blue on "Sum", the red series line on the save button,
// and neither picture on the other's button.
TEST_F(StrategyWindowsTest, IconButtonsShowTheirPicturesOnceShown) {
  RUR_StratNew& s = Open();
  ASSERT_EQ(s.ImageList1.size(), 2u);
  s.Timer1Timer();
  // The save button needs a selected element to be enabled, and Qt draws the icon of a disabled
  // button greyed, which would hide the red.
  Put(Curve("a", 1, 300));
  platform::BroadcastUserMessage(kStrategyElementsMessage, 0, 0);
  s.CheckListBox1->SetItemIndex(1);
  s.Timer1Timer();
  ASSERT_TRUE(s.BitBtn4->isEnabled());
  const QImage window = s.grab().toImage();
  const auto count = [&](const QPushButton* button, QRgb colour) {
    // The grab covers the whole window, so the button's corner is mapped into window coordinates.
    // QRect's bottom and right are the last pixels inside, hence <= in the loops.
    const QRect r(button->mapTo(&s, QPoint(0, 0)), button->size());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if ((window.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF)) ++n;
    return n;
  };
  const QRgb blue = qRgb(0, 0, 128), red = qRgb(255, 0, 0);
  EXPECT_GE(count(s.BitBtn6, blue), 10);
  EXPECT_GE(count(s.BitBtn4, red), 10);
  EXPECT_EQ(count(s.BitBtn4, blue), 0);
  EXPECT_EQ(count(s.BitBtn6, red), 0);
  // A button without either picture serves as the control: the two colours come from the pictures
  // and not from the way buttons are drawn.
  EXPECT_EQ(count(s.BitBtn8, red) + count(s.BitBtn8, blue), 0);
  // The hints still name the two buttons; showing again adds no pictures.
  EXPECT_EQ(s.BitBtn6->toolTip(), "Sum");
  EXPECT_EQ(s.BitBtn4->toolTip(), "Save as Time Series");
  s.hide();
  s.show();
  EXPECT_EQ(s.ImageList1.size(), 2u);
}

}  // namespace
}  // namespace pendrel
