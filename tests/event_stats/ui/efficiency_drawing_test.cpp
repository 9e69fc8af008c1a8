// The efficiency tests' pictures without a window: the profile's flat
// notice, zero line, risky arrow, texts and axis units; the share text and
// the counts of the distribution box; the empty chart and the strip.
#include "event_stats/ui/efficiency_drawing.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "close_price_table.h"
#include "foundation/math/angle_math.h"

namespace pendrel {
namespace {

class EfficiencyDrawingTest : public test::ClosePriceTableTest {
 protected:
  // Clears the recorded texts first, so that Wrote and the list comparisons see this picture
  // alone. The points and the return value are kept for the checks that follow.
  QImage Paint(const TProfilePicture& picture) {
    texts_.clear();
    QImage image(400, 300, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    canvas.OnTextOut = [this](int, int, std::string_view text, const platform::TFontSpec&) {
      texts_.emplace_back(text);
    };
    enough_ = PaintEfficiencyProfile(canvas, TRect{0, 0, 400, 300}, picture, points_);
    return image;
  }
  // Compares whole texts, so a longer text that merely contains the wanted one does not count.
  bool Wrote(const std::string& text) const {
    for (const std::string& t : texts_)
      if (t == text) return true;
    return false;
  }
  // A row of the plot between the curve's screen points holds black.
  bool BlackAcross(const QImage& image, int y) const {
    // Looks at the gap between offsets -5 and -4, staying 3 pixels clear of both points so that
    // marks there are not counted. The points come from the last Paint, which must have used a K
    // of at least 5.
    int black = 0;
    for (int x = points_[-5].x() + 3; x < points_[-4].x() - 3; ++x)
      if (QColor(image.pixel(x, y)) == QColor(Qt::black)) ++black;
    return black > 0;
  }

  TOffsetArray<double> profile_;
  TOffsetArray<QPoint> points_;
  std::vector<std::string> texts_;
  bool enough_ = false;
};

TEST_F(EfficiencyDrawingTest, FlatProfileShowsOnlyNotEnoughInfoOrWhite) {
  Load(test::RisingCloses(30));
  TProfilePicture picture;
  picture.Profile = &profile_;
  // The profile has not been filled, so its values are equal and there is nothing to scale.
  QImage image = Paint(picture);
  EXPECT_FALSE(enough_);
  EXPECT_EQ(texts_, std::vector<std::string>{"Not enough Info"});
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(0xC0, 0xC0, 0xC0));
  // The formula's test leaves a flat profile white.
  picture.FlatNotice = false;
  // The paint still reports too little information, but now without text and on white instead of
  // grey.
  image = Paint(picture);
  EXPECT_FALSE(enough_);
  EXPECT_TRUE(texts_.empty());
  EXPECT_EQ(QColor(image.pixel(2, 2)), QColor(Qt::white));
}

TEST_F(EfficiencyDrawingTest, ZeroLineOnlyWhenTheCurveCrossesIt) {
  Load(test::RisingCloses(30));
  TProfilePicture picture;
  picture.Profile = &profile_;
  picture.K = 5;
  picture.SampleSize = 7;
  // Crossing 0: a black line at the value 0.
  for (std::int32_t k = -5; k <= 5; ++k) profile_[k] = k;
  QImage image = Paint(picture);
  EXPECT_TRUE(enough_);
  // Offset 0 has the value 0, so its row is where the zero line must run. In the probed gap the
  // curve itself is near -5 and -4, far below that row.
  EXPECT_TRUE(BlackAcross(image, points_[0].y()));
  EXPECT_TRUE(Wrote("S. Size=7"));
  // Positive everywhere: no line; the lowest value lies at the plot's
  // bottom, where the offsets' labels begin.
  for (std::int32_t k = -5; k <= 5; ++k) profile_[k] = 10 + k;
  image = Paint(picture);
  EXPECT_FALSE(BlackAcross(image, points_[0].y()));
  // The lowest value is 10 - 5 = 5, and it lies at row 240 of 300. The scale therefore starts at
  // the profile's own minimum and is not stretched down to 0.
  EXPECT_EQ(points_[-5].y(), 240);
}

TEST_F(EfficiencyDrawingTest, RiskyStrategyWhenCurveAndTradesDisagree) {
  Load(test::RisingCloses(30));
  TProfilePicture picture;
  picture.Profile = &profile_;
  picture.K = 5;
  // Between the entry -1 and the exit 3 the curve goes from 1 to -3, a fall. Eight rises against
  // two falls contradict it and bring the warning; two against eight agree, and a tie of five each
  // gives none.
  for (std::int32_t k = -5; k <= 5; ++k) profile_[k] = -k;  // falling
  picture.Entry = -1;
  picture.Exit = 3;
  const struct {
    std::int32_t rises, falls;
    bool risky;
  } cases[] = {{8, 2, true}, {2, 8, false}, {5, 5, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rises);
    picture.Rises = c.rises;
    picture.Falls = c.falls;
    Paint(picture);
    EXPECT_EQ(Wrote("Risky strategy"), c.risky);
    // The offsets are written as distances with a word for the side, so -1 becomes "1 before".
    EXPECT_TRUE(Wrote("1 before->3 after"));
  }
  // Without an entry offset no offset text.
  picture.Entry = picture.Exit = kNoOffset;
  Paint(picture);
  EXPECT_FALSE(Wrote("1 before->3 after"));
  EXPECT_FALSE(Wrote("Risky strategy"));
}

TEST_F(EfficiencyDrawingTest, AxisUnitsAndBaseOfTheFormulasRatios) {
  Load(test::RisingCloses(30));
  TProfilePicture picture;
  picture.Profile = &profile_;
  picture.K = 5;
  // The ratios run from 0.95 to 1.05. With base 1 and scale 100 an axis value of 1.03 reads as
  // (1.03 - 1) * 100 = 3 percent. The baseline 1.0 is the value at offset 0, so its line is sought
  // in that point's row.
  for (std::int32_t k = -5; k <= 5; ++k) profile_[k] = 1 + k / 100.0;
  picture.AxisBase = 1;
  picture.AxisScale = 100;
  picture.Baseline = 1.0;
  QImage image = Paint(picture);
  EXPECT_TRUE(BlackAcross(image, points_[0].y()));
  bool percent = false;
  for (const std::string& t : texts_) percent = percent || t.find('%') != std::string::npos;
  EXPECT_TRUE(percent);
  // Mean prices: "$" and no line at 1.
  picture.AxisBase = 0;
  picture.AxisScale = 1;
  picture.AxisUnit = "$";
  // The baseline is optional: once it is reset no line is drawn, although the same curve still
  // passes through 1.
  picture.Baseline.reset();
  image = Paint(picture);
  EXPECT_FALSE(BlackAcross(image, points_[0].y()));
}

// The share is the larger count over the sum: 6 of 11 is 54.5%, while ten trades give no text. The
// expected share follows in brackets when it has enough behind it: 16 of 32 gives 50.0 and 30 of
// 40 gives 75.0, but a total of 30 is left out.
TEST(MoveShareText, TheLargerShareAboveTenTrades) {
  const struct {
    std::int32_t rises, falls, expected_rises, expected_falls;
    const char* text;
  } cases[] = {
      {6, 5, 0, 0, "54.5%up"},
      {5, 6, 0, 0, "54.5%down"},
      {5, 5, 0, 0, ""},
      {6, 4, 0, 0, ""},
      {20, 10, 16, 16, "66.7( 50.0)%up"},
      {20, 10, 15, 15, "66.7%up"},
      {3, 30, 10, 30, "90.9( 75.0)%down"},
  };
  for (const auto& c : cases) {
    TMoveCounts counts{c.rises, c.falls, c.expected_rises, c.expected_falls, true};
    EXPECT_EQ(MoveShareText(counts), c.text) << c.rises << "/" << c.falls;
  }
  // The same 6 and 5 that gave a text above give none when no entry is set.
  TMoveCounts no_entry{6, 5, 0, 0, false};
  EXPECT_EQ(MoveShareText(no_entry), "");
}

TEST_F(EfficiencyDrawingTest, DistributionBoxWritesTheRisesOnlyWithAnEntry) {
  Load(test::RisingCloses(30));
  QImage image(300, 200, QImage::Format_RGB32);
  TSpecDistribution distribution;
  std::vector<std::string> texts;
  auto paint = [&](const TMoveCounts& counts) {
    texts.clear();
    platform::TCanvas canvas(&image);
    canvas.OnTextOut = [&](int, int, std::string_view text, const platform::TFontSpec&) {
      texts.emplace_back(text);
    };
    PaintMoveDistributionBox(canvas, TRect{0, 0, 300, 200}, distribution, counts);
  };
  // Without an entry the falls are the last text, written as the count with the expected count in
  // brackets. No text may contain "up", which rules out both the rises and the share.
  paint(TMoveCounts{6, 5, 4, 7, false});
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.back(), "5(7)down");
  for (const std::string& t : texts) EXPECT_EQ(t.find("up"), std::string::npos) << t;
  paint(TMoveCounts{6, 5, 4, 7, true});
  ASSERT_GE(texts.size(), 3u);
  // The order counts from the end, since other texts may precede: falls, rises, then the share, 6
  // of 11.
  EXPECT_EQ(texts[texts.size() - 3], "5(7)down");
  EXPECT_EQ(texts[texts.size() - 2], "6(4)up");
  EXPECT_EQ(texts.back(), "54.5%up");
}

TEST_F(EfficiencyDrawingTest, ChartWithoutSelectionIsWhite) {
  Load(test::RisingCloses(30));
  QImage image(200, 100, QImage::Format_RGB32);
  // The image starts black, so the white found below must come from the paint. The slot -1 passed
  // to it means that no occurrence is selected.
  image.fill(Qt::black);
  {
    platform::TCanvas canvas(&image);
    PaintOccurrenceChart(canvas, TRect{0, 0, 200, 100}, table_, -1, 0, 10, true);
  }
  // A coarse grid of pixels is enough to notice any larger area left black or drawn on.
  for (int y = 0; y < 100; y += 9)
    for (int x = 0; x < 200; x += 13) ASSERT_EQ(QColor(image.pixel(x, y)), QColor(Qt::white));
}

TEST_F(EfficiencyDrawingTest, StripBandAndMarks) {
  Load(test::RisingCloses(30));
  QImage image(300, 40, QImage::Format_RGB32);
  TTestingInterval interval;
  interval.Start = table_.FirstMoment();
  interval.End = table_.TimeOfBar(15);
  const double mark = table_.TimeOfBar(25);
  {
    platform::TCanvas canvas(&image);
    // The second mark lies one unit past the last moment. It must be left out, not moved to the
    // right edge, which is why column 299 is checked for blue.
    PaintIntervalStrip(canvas, TRect{0, 0, 300, 40}, table_, interval,
                       {{mark, platform::clRed}, {table_.LastMoment() + 1, platform::clBlue}});
  }
  EXPECT_EQ(QColor(image.pixel(3, 20)), QColor(0x8A, 0xFF, 0x8B));
  EXPECT_EQ(QColor(image.pixel(290, 20)), QColor(Qt::white));
  // The expected column comes from the mapping of the whole history onto the strip's width, so the
  // red mark is tested at its exact pixel.
  const int x = ValueToPixel(0, 300, table_.FirstMoment(), table_.LastMoment(), mark);
  EXPECT_EQ(QColor(image.pixel(x, 5)), QColor(Qt::red));
  EXPECT_NE(QColor(image.pixel(299, 5)), QColor(Qt::blue));
}

}  // namespace
}  // namespace pendrel
