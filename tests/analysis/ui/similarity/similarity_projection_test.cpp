/*
 * Draws the similarity projection into an offscreen image and judges it by counting pixels of
 * known colours and by the texts sent to the canvas. The fixture builds a sine-shaped history,
 * copies its closes into the finder as the model, and sets a view over all slots including the
 * future ones. A test then adds matches, adjusts the finder or the view, and calls Draw. The image
 * and the collected texts persist between calls to Draw, so a test that draws repeatedly has to
 * reset whichever of them it checks.
 */
#include "analysis/ui/similarity/similarity_projection.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "analysis/similarity/similar_periods.h"
#include "foundation/math/angle_math.h"
#include "foundation/math/uniform_random.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"

namespace pendrel {
namespace {

constexpr int kBars = 100;
constexpr int kFuture = 20;
constexpr std::uint32_t kLine = 0xFF0000;  // blue
// The same size as image_, so panel coordinates are image coordinates.
const TRect kPanel{0, 0, 400, 200};

struct TText {
  std::string text;
  platform::TFontSpec font;
};

class SimilarityProjection : public ::testing::Test {
 protected:
  SimilarityProjection() : history_(1000, DayInCenturies) {
    const double first = DateToCenturies(2017, 1, 2, 0);
    // Closes swing between 90 and 110 with a period of about 25 bars.
    for (int i = 0; i < kBars; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = first + i * DayInCenturies;
      bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] =
          100 + 10 * std::sin(i / 4.0);
      // EXPECT rather than ASSERT, because a fatal assertion returns from its function and cannot
      // be used in a constructor.
      EXPECT_TRUE(history_.AddBar(std::move(bar)));
    }
    history_.ComputeTimeRange();
    // Extends the axis 20 days past the last bar, giving the projection slots without prices to
    // run into.
    history_.BuildTimeAxis(history_.LastBarTime + kFuture * DayInCenturies);
    finder_ = std::make_unique<TSimilarityFinder>(history_, nullptr, random_);
    finder_->Settings.Order = 10;
    // The model: the main closes themselves, one tick a bar.
    for (int b = 1; b <= kBars; ++b) {
      finder_->Model.Ticks.push_back({history_.Bar(b)->Moment, history_.Bar(b)->Fields[kClose]});
      finder_->Model.Times.push_back(history_.Bar(b)->Moment);
    }
    finder_->Model.SetAllClasses(1);
    finder_->ResetLines();
    // Both the slot numbers and the moments of the edges are set, since drawing may place points
    // by either.
    view_.FirstSlot = 1;
    view_.LastSlot = history_.TimeAxis.Count() - 1;
    view_.LeftMoment = history_.TimeAxis.Get(1);
    view_.RightMoment = history_.TimeAxis.Get(view_.LastSlot);
    view_.LineColor = kLine;
    image_.fill(Qt::white);
  }
  // One match ending at model tick m, with correlation r.
  void Match(std::int32_t m, double r = 0.9) {
    // Row 0 stays selected after further calls, however many matches are added.
    finder_->Results.Add(r, m, 0);
    finder_->SelectedRow = 0;
  }
  TSelectedSpan Draw() {
    platform::TCanvas canvas(&image_);
    canvas.OnTextOut = [this](int, int, std::string_view text, const platform::TFontSpec& font) {
      texts_.push_back({std::string(text), font});
    };
    return DrawSimilarityProjection(canvas, kPanel, view_, *finder_);
  }
  // The right and lower bounds are exclusive, so the defaults cover the 400 by 200 image exactly.
  int CountColor(std::uint32_t color, int x0 = 0, int x1 = 400, int y0 = 0, int y1 = 200) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (platform::FromQColor(image_.pixelColor(x, y)) == color) ++n;
    return n;
  }
  // Where a slot falls when points are placed by time; IndexX gives the place by slot number.
  int TimeX(std::int32_t slot) const {
    return ValueToPixel(kPanel.Left, kPanel.Right, view_.LeftMoment, view_.RightMoment,
                        history_.TimeAxis.Get(slot));
  }
  int IndexX(std::int32_t slot) const {
    return ValueToPixel(kPanel.Left, kPanel.Right, view_.FirstSlot, view_.LastSlot, slot);
  }

  TTime_Set history_;
  TUniformRandom random_;
  // Built from history_ and random_, so it is declared after them and destroyed before them.
  std::unique_ptr<TSimilarityFinder> finder_;
  TSimilarityView view_;
  QImage image_{400, 200, QImage::Format_RGB32};
  std::vector<TText> texts_;
};

TEST_F(SimilarityProjection, NoResultsDrawNothingNotEvenTheSquare) {
  const TSelectedSpan span = Draw();
  // Every pixel is still white, which also rules out the colour square.
  EXPECT_EQ(CountColor(0xFFFFFF), 400 * 200);
  EXPECT_TRUE(texts_.empty());
  EXPECT_EQ(span.First, kMissing);
  // The best-line view without a selected row draws nothing either.
  Match(40);
  finder_->SelectedRow = -1;
  Draw();
  EXPECT_EQ(CountColor(0xFFFFFF), 400 * 200);
}

TEST_F(SimilarityProjection, ABackTestLeavesOnlyItsNote) {
  Match(40);
  view_.BackTesting = true;
  Draw();
  // Exactly one text and no pixel in the line colour: the note replaces the dates, the line and
  // the corner square.
  ASSERT_EQ(texts_.size(), 1u);
  EXPECT_EQ(texts_[0].text, "Back Testing");
  EXPECT_EQ(CountColor(kLine), 0);
}

TEST_F(SimilarityProjection, APartialMatchGreysWhatItLacksAndBandsTheKey) {
  // Tick 30 on the end bar 100: ticks 0 .. 99 fall on slots 70 .. 169, so
  // the visible slots from 70 on hold values and 1 .. 69 do not.
  Match(30);
  const TSelectedSpan span = Draw();
  EXPECT_EQ(span.First, finder_->Model.Times[0]);
  // Tick t falls on slot t + 70, so the last visible slot s shows tick s - 70; slot 120, for
  // example, would show tick 50.
  EXPECT_EQ(span.Last, finder_->Model.Times[static_cast<std::size_t>(30 + view_.LastSlot - kBars)]);
  // The margins go by the slot index, whatever the layout.
  EXPECT_EQ(CountColor(kNoDataColor, 1, IndexX(69), 20, 150), (IndexX(69) - 1) * 130);
  // (A pixel or two of the date labels' smoothing may come out grey.)
  EXPECT_LT(CountColor(kNoDataColor, IndexX(69) + 1, 400, 20, 150), 10);
  // The key band (slots 90 .. 100) is painted over the line.
  const int band_left = TimeX(90), band_right = TimeX(100);
  // (The dates are written across it.)
  EXPECT_GT(CountColor(kKeyBandColor, band_left, band_right, 20, 150),
            (band_right - band_left) * 100);
  // One pixel is left off at either side, where the line outside may touch the band.
  EXPECT_EQ(CountColor(kLine, band_left + 1, band_right - 1, 20, 150), 0);
  EXPECT_GT(CountColor(kLine, TimeX(101), 400), 0);
  // The colour square in the corner.
  EXPECT_EQ(platform::FromQColor(image_.pixelColor(5, 5)), kLine);
  // The dates are written.
  EXPECT_FALSE(texts_.empty());
}

TEST_F(SimilarityProjection, ThePricePanelGetsTheLinesAlone) {
  Match(30);
  finder_->Settings.View = 1;
  finder_->Settings.Horizon = 20;
  finder_->ComputeCommittee(kBars);
  // Set after ComputeCommittee so that the value given here is the one in force; the empty text
  // list below then shows that even a rated committee gets no label on the price panel.
  finder_->CommitteeCorrelation = 65;
  view_.SeparatePanel = false;
  Draw();
  EXPECT_GT(CountColor(kLine), 0);
  EXPECT_EQ(CountColor(kKeyBandColor), 0);
  EXPECT_EQ(CountColor(kNoDataColor), 0);
  EXPECT_TRUE(texts_.empty());
  EXPECT_NE(platform::FromQColor(image_.pixelColor(5, 5)), kLine);
}

TEST_F(SimilarityProjection, TheRatingLabelByItsValue) {
  Match(30);
  finder_->Settings.View = 1;
  finder_->Settings.Horizon = 20;
  finder_->ComputeCommittee(kBars);
  // Colours have blue in the high byte, so 0x0000FF is red. A value above 60 is bold and red, 30
  // to 60 is red but not bold, and below 30 is blue; the rows at 60.0 and 30.0 pin both edges to
  // the middle group. With show_direction the same rule takes the direction, so 80 is bold
  // although the correlation is 10.
  struct Row {
    double correlation, direction;
    bool show_direction;
    const char* text;
    bool bold;
    std::uint32_t color;
  } rows[] = {
      {65.0, 10, false, "65.0", true, 0x0000FF},  {25.0, 90, false, "25.0", false, 0xFF0000},
      {60.0, 10, false, "60.0", false, 0x0000FF}, {30.0, 10, false, "30.0", false, 0x0000FF},
      {10.0, 80, true, "80.0", true, 0x0000FF},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.text);
    finder_->CommitteeCorrelation = r.correlation;
    finder_->CommitteeDirection = r.direction;
    view_.ShowDirection = r.show_direction;
    texts_.clear();
    image_.fill(Qt::white);
    Draw();
    // The dates are collected along with the label, so it is found by its text. The pointer leads
    // into texts_ and holds until the next clear.
    const TText* label = nullptr;
    for (const TText& t : texts_)
      if (t.text == r.text) label = &t;
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->font.bold, r.bold);
    EXPECT_EQ(label->font.color, r.color);
    EXPECT_EQ(label->font.name, "Arial");
  }
  // A committee without a rating has no label: one text fewer.
  const std::size_t with_label = texts_.size();
  // The last row left ShowDirection on, so the direction is the rating in use and blanking it is
  // what removes the label.
  finder_->CommitteeDirection = kMissing;
  texts_.clear();
  Draw();
  EXPECT_EQ(texts_.size(), with_label - 1);
}

TEST_F(SimilarityProjection, TheCommitteeDrawingChoices) {
  Match(30);
  Match(60, -0.8);
  finder_->Settings.View = 1;
  finder_->Settings.Horizon = 20;
  finder_->ComputeCommittee(kBars);
  view_.CommitteeColor = 0x00FF00;
  view_.SeparatePanel = false;
  // Members are drawn in the line colour and the average in CommitteeColor, so each can be counted
  // apart: 0 draws both, 1 the average alone, 2 the members alone.
  struct Row {
    std::int32_t drawing;
    bool members, average;
  } rows[] = {{0, true, true}, {1, false, true}, {2, true, false}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.drawing);
    view_.CommitteeDrawing = r.drawing;
    image_.fill(Qt::white);
    Draw();
    EXPECT_EQ(CountColor(kLine) > 0, r.members);
    EXPECT_EQ(CountColor(0x00FF00) > 0, r.average);
  }
}

TEST_F(SimilarityProjection, BarModeFollowsTheSlotIndex) {
  Match(30);
  view_.SeparatePanel = false;
  // Edge moments that say nothing: by time every point falls on the left
  // edge, by slot the line spreads over the panel.
  view_.LeftMoment = view_.RightMoment = 0;
  view_.ChartMode = 0;
  Draw();
  // Counting starts at column 2 because the whole line has collapsed onto the left edge.
  EXPECT_EQ(CountColor(kLine, 2, 400), 0);
  image_.fill(Qt::white);
  view_.ChartMode = 1;
  Draw();
  // Slot 75 lies within the part that has values, which starts at slot 70 for a match at tick 30.
  EXPECT_GT(CountColor(kLine, IndexX(75), IndexX(view_.LastSlot)), 40);
}

}  // namespace
}  // namespace pendrel
