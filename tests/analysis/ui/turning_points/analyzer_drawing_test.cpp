// The analyzer's pictures drawn offscreen from a model set up by hand: the
// distribution box's stripes, standard-ratio lines and texts, the "Last
// Swings" marks, and on a main-chart picture the profile strip, the zigzag
// cut at the panel's edge and the time bands.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "analysis/ui/turning_points/analyzer_boxes.h"
#include "analysis/ui/turning_points/analyzer_overlay.h"
#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "platform/canvas.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "program_state.h"

namespace pendrel {
namespace {

using platform::TColor;

// Both ends of each range are inclusive, so passing the same x twice counts one column. A bound of
// -1 stands for the last column or row, and the mask drops the alpha byte before comparing.
// Coordinates must lie inside the image.
int Count(const QImage& image, TColor color, int x0 = 0, int x1 = -1, int y0 = 0, int y1 = -1) {
  if (x1 < 0) x1 = image.width() - 1;
  if (y1 < 0) y1 = image.height() - 1;
  const QRgb want = platform::ToQColor(color).rgb() & 0xFFFFFF;
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) n += (image.pixel(x, y) & 0xFFFFFF) == want;
  return n;
}

// Holds a table with 100 daily bars and a model that the tests fill by hand through Points and
// Ratios; nothing here searches for turning points.
class AnalyzerDrawing : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    TTime_Set& h = table_.History();
    h.TimeTick = DayInCenturies;
    const double first = DateToCenturies(2015, 3, 2, 0);
    for (int i = 0; i < 100; ++i) {
      auto b = std::make_unique<TSingle_Time_Set>();
      b->Moment = first + i * DayInCenturies;
      // The closes only give the history a shape. The points set by hand need not lie on them: bar
      // 10 closes near 110, yet several tests put a point at 90 there.
      const double c = 100 + 10 * std::sin(i / 6.0);
      b->Fields[kOpen] = b->Fields[kClose] = c;
      b->Fields[kHigh] = c + 1;
      b->Fields[kLow] = c - 1;
      ASSERT_TRUE(h.AddBar(std::move(b)));
    }
    h.AfterLoad();
    h.BuildTimeAxis(h.LastBarTime);
    table_.SetTimeRange(h.FirstBarTime, h.LastBarTime);
    // One row for each of the 100 bars added above.
    table_.Reallocate(100);
    // The standard ratios are shared by the whole program and some tests replace them, so each
    // test starts again from the built-in ones.
    StandardRatios() = BuiltInStandardRatios();
  }
  // Turning points at the given bars and prices, alternating from a bottom.
  void Points(const std::vector<std::pair<int, double>>& points) {
    TTurnPoint_Info_List& list = model_.TurnPoints;
    list.Items.clear();
    for (std::size_t i = 0; i < points.size(); ++i) {
      TTurnPoint_Info p;
      p.BarIndex = points[i].first;
      p.Price = points[i].second;
      p.Moment = table_.History().Bar(p.BarIndex)->Moment;
      // Even positions are bottoms and odd ones tops, whatever their prices. Three points
      // therefore end in a bottom and two in a top.
      p.Direction = i % 2 == 0 ? -1 : 1;
      p.Number = static_cast<std::int32_t>(i);
      list.Items.push_back(p);
    }
    // Needs at least one point, since back() on an empty list is undefined.
    list.LastDirection = list.Items.back().Direction;
    list.LastNumber = list.Items.back().Number;
    list.LastPhase = -1;
  }
  // The ratio scale over [low, high] holding these ratios.
  void Ratios(double low, double high, const std::vector<double>& ratios) {
    model_.Settings.Scale = 0;
    model_.Proportion.Clear();
    model_.Proportion.Definition = RatioOrders()[0];
    // Copied from the turning points, so Points has to be called before Ratios.
    model_.Proportion.LastDirection = model_.TurnPoints.LastDirection;
    for (double r : ratios) {
      model_.Proportion.Ratios.Add(r);
      model_.Proportion.Bars.Add(50);
    }
    model_.RatioMin = low;
    model_.RatioMax = high;
    // Counts all ratios given, without comparing them with low and high; a test that needs another
    // number sets it afterwards.
    model_.RatiosInRange = static_cast<std::int32_t>(ratios.size());
  }
  // Draws the box and, through mouse_, also leaves behind the scale's rectangle and whether a
  // distribution was drawn. Tests read both after the call. Texts are collected only if a list is
  // passed.
  QImage Distribution(std::vector<std::string>* texts = nullptr) {
    QImage image(400, 300, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    if (texts != nullptr)
      canvas.OnTextOut = [texts](int, int, std::string_view text, const platform::TFontSpec&) {
        texts->emplace_back(text);
      };
    DrawDistribution(canvas, TRect{0, 0, 400, 300}, model_, table_, "Height: Swing/Swing(1 back)",
                     mouse_);
    return image;
  }

  // The table's history takes the program's bar limit, which another test
  // may have left small.
  struct TRoomyHistory {
    // Members are constructed in the order they are declared, so the limit is raised before table_
    // and its history come into being. Moving this below table_ would undo that.
    TRoomyHistory() { MaxBars() = 250000; }
  } roomy_;
  TFindDynamic table_;
  TTurningPointAnalyzer model_;
  TDistributionMouse mouse_;
};

TEST_F(AnalyzerDrawing, StripesOnOnePixelGrowDarker) {
  model_.Settings.Histogram = false;
  // The last point is a bottom: the forecast colour is that of tops.
  Points({{10, 90}, {20, 110}, {30, 95}});
  const TColor forecast = model_.TurnPoints.ForecastColor(0);
  ASSERT_EQ(forecast, kTopTurnColor);
  // The expected colour for one, two and three ratios on the same pixel, from half-way towards the
  // forecast colour up to the full colour.
  const std::vector<TColor> shades{StripeColor(forecast, 0), StripeColor(forecast, 1), forecast};
  EXPECT_EQ(shades[0], TowardsColor(forecast, 0.5));
  EXPECT_NE(shades[0], shades[1]);
  for (std::size_t n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    // Equal ratios all land on one column, so n sets how often that pixel is painted.
    Ratios(0, 1, std::vector<double>(n, 0.5));
    // Fewer than three ratios would bring up the notice instead of the stripes, so the count is
    // held at 3 even when n is 1 or 2.
    model_.RatiosInRange = 3;
    // With no standard ratios there is no line that could cover the stripe being measured.
    StandardRatios() = {};
    const QImage image = Distribution();
    // The scale's rectangle is read next and means something only once a distribution has been
    // drawn.
    ASSERT_TRUE(mouse_.DistributionReady);
    const int x = ScaleX(model_, mouse_.ScaleRect, 0.5);
    const int y = mouse_.ScaleRect.Bottom - 10;
    EXPECT_EQ(image.pixel(x, y) & 0xFFFFFF, platform::ToQColor(shades[n - 1]).rgb() & 0xFFFFFF);
  }
}

TEST_F(AnalyzerDrawing, AStandardRatioIsMarkedOnBothSides) {
  Points({{10, 110}, {20, 90}});
  model_.Settings.Histogram = false;
  Ratios(-1, 1, {-0.9, 0.1, 0.9});
  StandardRatios() = {};
  StandardRatios()[0] = {0.618, true};
  StandardRatios()[1] = {1.5, true};  // outside the scale either way
  // Inside the scale but switched off by its second field, so it must leave no column.
  StandardRatios()[2] = {0.25, false};
  // The ratios are set but Settings.Fib is not yet on, so no line may appear.
  EXPECT_EQ(Count(Distribution(), platform::clFuchsia), 0);
  model_.Settings.Fib = true;
  const QImage image = Distribution();
  const TRect& s = mouse_.ScaleRect;
  // Gathers each column holding the line colour, from left to right. Comparing the whole list
  // shows that 0.618 is mirrored to -0.618, that each line is one pixel wide, and that 1.5 and
  // 0.25 add nothing.
  std::vector<int> columns;
  for (int x = 0; x < image.width(); ++x)
    if (Count(image, platform::clFuchsia, x, x, s.Top, s.Bottom) > 0) columns.push_back(x);
  EXPECT_EQ(columns, (std::vector<int>{ScaleX(model_, s, -0.618), ScaleX(model_, s, 0.618)}));
}

TEST_F(AnalyzerDrawing, TheBoxWritesItsSampleAndTitleOrItsNotice) {
  Points({{10, 110}, {20, 90}});
  Ratios(0, 1, {0.2, 0.4, 0.6, 0.8});
  std::vector<std::string> texts;
  Distribution(&texts);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Sample Size=4"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Distribution for Height: Swing/Swing(1 back)"),
            texts.end());
  EXPECT_TRUE(mouse_.DistributionReady);
  // Two ratios are too few.
  Ratios(0, 1, {0.2, 0.4});
  texts.clear();
  const QImage image = Distribution(&texts);
  // The notice is the sole text; the sample size and the title are gone.
  EXPECT_EQ(texts, std::vector<std::string>{kNoDistributionNotice});
  EXPECT_FALSE(mouse_.DistributionReady);
  // A pixel near the far corner shows that the background is painted even when there is only a
  // notice.
  EXPECT_EQ(image.pixel(390, 290) & 0xFFFFFF,
            platform::ToQColor(platform::clSilver).rgb() & 0xFFFFFF);
  // An empty range as well.
  Ratios(0.5, 0.5, {0.5, 0.5, 0.5, 0.5});
  Distribution();
  EXPECT_FALSE(mouse_.DistributionReady);
}

TEST_F(AnalyzerDrawing, LastSwingsMarkOnlyTheSwingsThatExist) {
  Points({{20, 92}, {38, 109}, {57, 91}, {76, 109}, {90, 96}});
  model_.TurnPoints.EndValue = 100;
  const auto draw = [&](std::int32_t kind, std::int32_t a, std::int32_t b, std::int32_t c) {
    TProportion_2Terms p;
    p.Definition = TRatioDefinition{kind, a, b, c, 1};
    QImage image(300, 200, QImage::Format_RGB32);
    platform::TCanvas canvas(&image);
    DrawLastSwings(table_, canvas, model_.TurnPoints, p, TRect{0, 0, 300, 200});
    return image;
  };
  // Taken before any drawing, because DrawLastSwings works on the table's own history and must
  // leave its ranges unchanged.
  const double view_min = table_.History().ViewMin[kClose];
  const QImage near = draw(kPriceLevel, 0, -1, 0);
  // Only five points exist, so a reference nine swings back cannot be found.
  const QImage far = draw(kPriceLevel, 0, -1, -9);
  // The zigzag in both, the current swing in teal only with a reference.
  EXPECT_GT(Count(near, platform::clGreen), 0);
  EXPECT_GT(Count(far, platform::clGreen), 0);
  EXPECT_GT(Count(near, platform::clTeal), 0);
  EXPECT_EQ(Count(far, platform::clTeal), 0);
  // The last point is a bottom, so the reference is marked blue; kind 1
  // reaching before the first point marks as little as kind 3, which
  // marks nothing, over the same bars (all five points shown).
  EXPECT_GT(Count(near, kBottomTurnColor), Count(far, kBottomTurnColor));
  EXPECT_EQ(Count(far, kBottomTurnColor),
            Count(draw(kSqrtPriceSwing, -9, -10, 0), kBottomTurnColor));
  // Over the last three swings a price retracement marks its reference
  // swing, the same swing's root marks none.
  EXPECT_LT(Count(draw(kSqrtPriceSwing, 0, -1, 0), kBottomTurnColor),
            Count(draw(kPriceRetracement, 0, -1, 0), kBottomTurnColor));
  // The history's ranges are as they were.
  EXPECT_EQ(table_.History().ViewMin[kClose], view_min);
  // The count is one more than the farthest swing named: -5 gives 6 and -9 gives 10.
  EXPECT_EQ(LastSwingCount(TRatioDefinition{kSqrtPriceSwing, -4, -5, 0, 1}), 6);
  EXPECT_EQ(LastSwingCount(TRatioDefinition{kPriceLevel, 0, -1, -9, 1}), 10);
  EXPECT_EQ(LastSwingCount(RatioOrders()[0]), 3);
}

class AnalyzerChart : public AnalyzerDrawing {
 protected:
  // Slot and index get the same numbers, and the edge moments come from the bars, so callers pass
  // bar numbers counted from 1.
  TAnalyzerChartView View(int first_bar, int last_bar) {
    TAnalyzerChartView v;
    v.Table = &table_;
    v.FirstSlot = v.FirstIndex = first_bar;
    v.LastSlot = v.LastIndex = last_bar;
    v.FirstMoment = table_.History().Bar(first_bar)->Moment;
    v.LastMoment = table_.History().Bar(last_bar)->Moment;
    v.HeightText = " 5.000%";
    return v;
  }
  const TRect plot_{0, 0, 500, 300};
  // Starts one pixel to the right of the plot and is 60 wide, so both fit in the 600-pixel images
  // used below.
  const TRect strip_{501, 0, 561, 300};
};

TEST_F(AnalyzerChart, ThePriceRangeIsTheWholeHistorysWhenAllIsShown) {
  TTime_Set& h = table_.History();
  // The whole-history range and the view range are made different, so the result tells which of
  // them was used.
  h.FieldMin[kClose] = 80;
  h.FieldMax[kClose] = 120;
  h.ViewMin[kClose] = 95;
  h.ViewMax[kClose] = 105;
  double low, high;
  ChartPriceRange(View(1, 100), low, high);
  EXPECT_EQ(low, 80);
  EXPECT_EQ(high, 120);
  // Starting at bar 30 leaves part of the history out, and the view's own range takes over.
  ChartPriceRange(View(30, 100), low, high);
  EXPECT_EQ(low, 95);
  EXPECT_EQ(high, 105);
}

TEST_F(AnalyzerChart, AZigzagLegFromLeftOfTheViewIsCutAtTheEdge) {
  TTime_Set& h = table_.History();
  h.ViewMin[kClose] = 80;
  h.ViewMax[kClose] = 120;
  Points({{10, 90}, {50, 110}, {80, 95}});
  model_.Settings.PointLastTp = false;
  model_.Settings.Kind = kTimeRetracement;  // no strip of its own
  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::TCanvas canvas(&image);
  DrawProfileStrip(model_, View(40, 100), canvas, strip_, false, 0, plot_);
  const TColor forecast = model_.TurnPoints.ForecastColor(0);
  // The leg from bar 10 enters at the left edge at its height there.
  const double t10 = h.Bar(10)->Moment, t50 = h.Bar(50)->Moment, t40 = h.Bar(40)->Moment;
  // Straight-line interpolation: bar 40 is three quarters of the way from 10 to 50, so the price
  // is 90 + 20 * 0.75 = 105. On a scale of 80 to 120 over 300 pixels that lies about 112 pixels
  // from the top.
  const double price_at_edge = 90 + (110 - 90) * (t40 - t10) / (t50 - t10);
  const int y = ValueToPixel(plot_.Bottom, plot_.Top, 80, 120, price_at_edge);
  // Two columns and two rows either way allow for rounding and for the slope of the leg.
  EXPECT_GT(Count(image, forecast, 0, 1, y - 2, y + 2), 0);
  EXPECT_GT(Count(image, forecast, 0, plot_.Right), 0);
  // With the view after both points of a leg, that leg is left out.
  image.fill(Qt::white);
  // The legs end at bars 50 and 80, both before bar 85.
  DrawProfileStrip(model_, View(85, 100), canvas, strip_, false, 0, plot_);
  EXPECT_EQ(Count(image, forecast), 0);
}

TEST_F(AnalyzerChart, TimeBandsOutsideTheViewOrAroundItAreNotDrawn) {
  TTime_Set& h = table_.History();
  h.ViewMin[kClose] = 80;
  h.ViewMax[kClose] = 120;
  Points({{10, 90}, {50, 110}});
  const auto band = [&](int from, int to) {
    TLine_Type b;
    b.Definition.Kind = kTimeRetracement;
    b.TimeFrom = h.Bar(from)->Moment;
    b.TimeTo = h.Bar(to)->Moment;
    b.Direction = -1;
    return b;
  };
  const TAnalyzerChartView view = View(30, 70);
  QImage image(600, 300, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  // The view is 30 to 70. A band at 5..20 ends before it and 10..90 encloses it, so neither is
  // drawn; 40..50 lies inside and 20..40 crosses the left edge, and both are drawn.
  for (const auto& [from, to, drawn] : {std::tuple{5, 20, false}, std::tuple{10, 90, false},
                                        std::tuple{40, 50, true}, std::tuple{20, 40, true}}) {
    SCOPED_TRACE(testing::Message() << from << ".." << to);
    // Replaces the previous band, so each case is judged by itself.
    model_.Bands = {band(from, to)};
    image.fill(Qt::white);
    DrawAnalyzerProjection(model_, view, canvas, plot_);
    EXPECT_EQ(Count(image, kTopTurnColor) > 0, drawn);
  }
}

TEST_F(AnalyzerChart, OnlyTheFirstStripWritesPriceLabels) {
  TTime_Set& h = table_.History();
  h.ViewMin[kClose] = 80;
  h.ViewMax[kClose] = 120;
  Points({{10, 90}, {50, 110}, {80, 95}});
  QImage image(600, 300, QImage::Format_RGB32);
  platform::TCanvas canvas(&image);
  std::vector<std::string> texts;
  canvas.OnTextOut = [&texts](int, int, std::string_view text, const platform::TFontSpec&) {
    texts.emplace_back(text);
  };
  DrawProfileStrip(model_, View(40, 100), canvas, strip_, false, 0, plot_);
  // Counts the texts ending in a digit, which is how price labels are told from words and from the
  // height text. The cast is needed because isdigit is undefined for negative char values. The
  // list is held by reference, so after a clear the count covers only what was drawn since.
  const auto numbers = [&] {
    return std::count_if(texts.begin(), texts.end(), [](const std::string& t) {
      return !t.empty() && std::isdigit(static_cast<unsigned char>(t.back())) && t != " 5.000%";
    });
  };
  EXPECT_GT(numbers(), 2);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Top"), texts.end());
  EXPECT_NE(std::find(texts.begin(), texts.end(), " 5.000%"), texts.end());
  texts.clear();
  model_.Settings.PointLastTp = false;
  // The argument after `false` is the strip's number: 0 above was the first strip, 1 is the next.
  // The heading is still written, the prices are not.
  DrawProfileStrip(model_, View(40, 100), canvas, strip_, false, 1, plot_);
  EXPECT_EQ(numbers(), 0);
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Top"), texts.end());
}

TEST_F(AnalyzerChart, TheLeadingIndicatorsZeroLiesAtItsShareOfTheStripes) {
  TTime_Set& h = table_.History();
  h.ViewMin[kClose] = 80;
  h.ViewMax[kClose] = 120;
  Points({{10, 90}, {50, 110}, {80, 95}});
  model_.Settings.DrawAs = kProfileStripesLeading;
  model_.Settings.PointLastTp = false;
  // With the zigzag off, less is drawn that could be mistaken for the line being measured.
  model_.Settings.Zigzag = false;
  model_.LeadMin = -20;
  model_.LeadMax = 40;
  QImage image(600, 300, QImage::Format_RGB32);
  image.fill(Qt::white);
  platform::TCanvas canvas(&image);
  DrawProfileStrip(model_, View(40, 100), canvas, strip_, false, 0, plot_);
  // A third of the 35-pixel stripes: left + 12.
  const int zero = strip_.Left + 12;
  // Rows above this hold the strip's texts and are left out of the count.
  const int below_labels = 100;
  EXPECT_GT(Count(image, platform::clTeal, zero, zero, below_labels, strip_.Bottom - 2), 20);
  // The neighbouring column must be free of the colour, which pins the line to its exact place
  // instead of merely near it.
  EXPECT_EQ(Count(image, platform::clTeal, zero + 1, zero + 1, below_labels, strip_.Bottom - 2), 0);
}

}  // namespace
}  // namespace pendrel
