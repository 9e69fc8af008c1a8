/*
 * Checks the market profile, which gathers closing prices into levels weighted by bar count or
 * volume and draws them beside the chart. Small histories with known closes go through Compute,
 * whose bins and price range are compared directly; Draw then paints onto a white image and single
 * pixels are read back. The last test covers the helpers that find the range of closes in view and
 * widen the price panel's scales to it.
 */
#include "shell/market_profile.h"

#include <gtest/gtest.h>

#include <QImage>
#include <memory>
#include <set>
#include <vector>

#include "foundation/math/missing_value.h"
#include "price/history/price_history.h"
#include "test_images.h"

namespace pendrel {
namespace {

// The low byte is red, so the line colour is the same red that the coloured view is checked for.
constexpr platform::TColor kLine = 0x0000FF;
constexpr platform::TColor kBack = 0xC2FFFF;

// Bars on consecutive days with the given closes (and volumes, 1e10 none).
std::unique_ptr<TTime_Set> History(const std::vector<double>& closes,
                                   const std::vector<double>& volumes = {}) {
  // Moments count in centuries of 36525 days, so one day is 1 / 36525, both as the bar step here
  // and between the bars below.
  auto history = std::make_unique<TTime_Set>(1000, 1.0 / 36525);
  for (std::size_t k = 0; k < closes.size(); ++k) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = 1.0 + static_cast<double>(k) / 36525;
    bar->Fields = {};
    // All four prices are equal, so a level can be traced to its close without high or low playing
    // a part.
    bar->Fields[kOpen] = bar->Fields[kHigh] = bar->Fields[kLow] = bar->Fields[kClose] = closes[k];
    bar->Fields[kVolume] = k < volumes.size() ? volumes[k] : kMissing;
    EXPECT_TRUE(history->AddBar(std::move(bar)));
  }
  return history;
}

// Flattens the bins into price and weight pairs in their stored order, so a comparison also checks
// that prices run from high to low.
std::vector<std::pair<double, double>> Pairs(const TMarketProfile& p) {
  std::vector<std::pair<double, double>> out;
  for (std::int32_t i = 0; i < p.Bins.Count(); ++i)
    out.emplace_back(p.Bins.Get(i).X, p.Bins.Get(i).Y);
  return out;
}

// Rows of column x in the line colour.
std::set<int> LineRows(const QImage& image, int x) {
  std::set<int> rows;
  for (int y = 0; y < image.height(); ++y)
    if (test::At(image, x, y) == kLine) rows.insert(y);
  return rows;
}

TEST(MarketProfileTest, LevelsCollectTheirNeighbours) {
  const auto history = History({100, 100.2, 101, 100.1, 99}, {10, 20, 30, kMissing, 50});
  struct Case {
    const char* label;
    std::int32_t bars;
    TProfileWeight weight;
    std::vector<std::pair<double, double>> bins;
  } cases[] = {
      // Within 0.3 %: 100.2, 100.1 and 100 see each other; 101 and 99 are
      // the ends and keep their own weight.
      {"more bars than the history",
       1000,
       TProfileWeight::Count,
       {{101, 1}, {100.2, 3}, {100.1, 3}, {100, 3}, {99, 1}}},
      {"the last bars from BarCount - n",
       2,
       TProfileWeight::Count,
       {{101, 1}, {100.1, 1}, {99, 1}}},
      {"volumes, a bar without one left out",
       1000,
       TProfileWeight::Volume,
       {{101, 30}, {100.2, 30}, {100, 30}, {99, 50}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TMarketProfile p;
    // With 0.3 % around 100 the reach is about 0.3. The request for 2 bars starts at bar 5 - 2 = 3
    // and includes both ends, giving three levels, 101, 100.1 and 99. By volume, 100.2 and 100
    // each collect 10 + 20 = 30, and the bar without a volume forms no level.
    p.Compute(*history, c.bars, 0.3, c.weight);
    EXPECT_EQ(Pairs(p), c.bins);
    EXPECT_EQ(p.PriceLow, 99);
    EXPECT_EQ(p.PriceHigh, 101);
  }
  TMarketProfile p;
  // The history is a temporary that is gone after this statement, so the profile must keep its own
  // copy of the results read below.
  p.Compute(*History({100}), 1000, 0.3, TProfileWeight::Count);
  EXPECT_EQ(Pairs(p), (std::vector<std::pair<double, double>>{{100, 1}}));
  // The profile still holds a bin from the call before, so the empty result also shows that
  // Compute clears old data. Without volumes there is no level and no price range.
  p.Compute(*History({100, 101, 102}), 1000, 0.3, TProfileWeight::Volume);
  EXPECT_EQ(p.Bins.Count(), 0);
  EXPECT_TRUE(IsMissing(p.PriceLow));
  p.Compute(*History({}), 1000, 0.3, TProfileWeight::Count);
  EXPECT_EQ(p.Bins.Count(), 0);
}

TEST(MarketProfileTest, DrawsLevelsInsideThePriceRange) {
  const auto history = History({100, 100.2, 101, 100.1, 99});
  TMarketProfile p;
  p.Compute(*history, 1000, 0.3, TProfileWeight::Count);
  const TRect strip{0, 0, 101, 101};
  {
    QImage image = test::White(101, 101);
    platform::TCanvas canvas(&image);
    p.Draw(canvas, strip, 99, 101, TProfileView::Bars, kLine, 1, kBack);
    // Weight 3 reaches the area's right edge; weight 1 is its left edge.
    EXPECT_EQ(LineRows(image, 50), (std::set<int>{40, 45, 51}));
    EXPECT_EQ(test::At(image, 99, 5), kBack);
  }
  {
    QImage image = test::White(101, 101);
    platform::TCanvas canvas(&image);
    p.Draw(canvas, strip, 100.05, 101, TProfileView::Bars, kLine, 1, kBack);
    // With the lower limit at 100.05 the levels 100 and 99 fall outside, leaving 100.2 and 100.1.
    EXPECT_EQ(LineRows(image, 50).size(), 2u);
  }
  {
    QImage image = test::White(101, 101);
    platform::TCanvas canvas(&image);
    p.Draw(canvas, strip, 99, 101, TProfileView::Histogram, kLine, 1, kBack);
    EXPECT_FALSE(LineRows(image, 96).empty());
    EXPECT_EQ(test::At(image, 99, 5), kBack);
  }
  {
    QImage image = test::White(101, 101);
    platform::TCanvas canvas(&image);
    p.Draw(canvas, strip, 99, 101, TProfileView::Colored, kLine, 1, kBack);
    // The band between the two heaviest levels is red.
    EXPECT_EQ(test::At(image, 50, 42), 0x0000FFu);
  }
}

TEST(MarketProfileTest, EqualPricesDrawOnlyTheBackground) {
  const auto history = History({100, 100, 100});
  TMarketProfile p;
  p.Compute(*history, 1000, 0.3, TProfileWeight::Count);
  // Low and high coincide, so there is no span to scale rows by; each view must then stop after
  // filling the background.
  EXPECT_EQ(p.PriceLow, p.PriceHigh);
  for (TProfileView view : {TProfileView::Histogram, TProfileView::Colored, TProfileView::Bars}) {
    QImage image = test::White(40, 40);
    platform::TCanvas canvas(&image);
    p.Draw(canvas, {0, 0, 40, 40}, p.PriceLow, p.PriceHigh, view, kLine, 1, kBack);
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) ASSERT_EQ(test::At(image, x, y), kBack);
  }
}

TEST(MarketProfileTest, ViewedRangeAndPricePanelScales) {
  auto history = History({100, 104, 98, 101});
  double low = 0, high = 0;
  ViewedCloseRange(*history, true, 0, 0, low, high);
  EXPECT_EQ(low, 98);
  EXPECT_EQ(high, 104);
  // The limits lie half a day off the bars, so rounding cannot move a bar across them. Days 2 and
  // 3 are inside, with closes 98 and 101.
  ViewedCloseRange(*history, false, 1.0 + 1.5 / 36525, 1.0 + 3.5 / 36525, low, high);
  EXPECT_EQ(low, 98);
  EXPECT_EQ(high, 101);
  ViewedCloseRange(*history, false, 5, 6, low, high);
  // A view without bars sets the result to missing instead of leaving the 98 and 101 of the call
  // before.
  EXPECT_TRUE(IsMissing(low));

  history->FieldNames[3] = "Close";
  history->Slots.ScaleGroup[3] = 1;
  history->FieldNames[6] = "RSI";
  history->Slots.ScaleGroup[6] = 2;
  for (std::size_t i : {3u, 6u}) {
    history->FieldMin[i] = history->ViewMin[i] = 99;
    history->FieldMax[i] = history->ViewMax[i] = 100;
  }
  // The slot in scale group 1 grows from 99..100 to 98..104, in both its field range and its view
  // range; the slot in group 2 keeps its own scale.
  WidenPricePanelRanges(*history, 98, 104);
  EXPECT_EQ(history->FieldMin[3], 98);
  EXPECT_EQ(history->ViewMax[3], 104);
  EXPECT_EQ(history->FieldMin[6], 99);
  EXPECT_EQ(history->ViewMax[6], 100);
}

}  // namespace
}  // namespace pendrel
