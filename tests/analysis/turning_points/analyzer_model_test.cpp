// The analyzer's state without its window: the swing-height scale, the
// opening tries, the trimmed ratio range and the profile, the mouse
// read-out, the bands, the price scale the main chart gets, and the
// standard ratios with their settings file.
#include "analysis/turning_points/analyzer_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

TEST(SwingHeightScale, EachRangeBothWays) {
  struct Case {
    std::int32_t range, position;
    double height;
  };
  // Height is proportional to position, and a range sets what one step is worth: 0.05 per cent in
  // range 0, 0.025 in range 1, 0.005 in range 2 and 0.00125 in range 3. Position 200 in range 1 is
  // thus 5.
  for (const Case& c : {Case{0, 100, 5}, Case{1, 200, 5}, Case{2, 200, 1}, Case{3, 200, 0.25},
                        Case{3, 80, 0.1}, Case{1, 400, 10}, Case{0, 1, 0.05}}) {
    SCOPED_TRACE(testing::Message() << c.range << " " << c.position);
    EXPECT_DOUBLE_EQ(SwingHeightFromScale(c.range, c.position), c.height);
  }
  struct Back {
    double height;
    std::int32_t range_before, range, position;
  };
  // The range set before matters. 7 stays in the range it comes with, at 140 in range 0 and 280 in
  // range 1, while 5 moves from range 0 to range 1. 15 would need position 600 in range 1 and
  // stops at 400.
  for (const Back& b : {Back{5, 0, 1, 200}, Back{0.25, 0, 3, 200}, Back{1, 3, 2, 200},
                        Back{0.1, 1, 3, 80}, Back{2, 3, 1, 80}, Back{7, 1, 1, 280},
                        Back{7, 0, 0, 140}, Back{15, 1, 1, 400}, Back{0.5, 0, 2, 100}}) {
    SCOPED_TRACE(b.height);
    // The range goes in as the current one and comes out as the chosen one; the position is only a
    // result.
    std::int32_t range = b.range_before, position = 0;
    ScaleOfSwingHeight(b.height, range, position);
    EXPECT_EQ(range, b.range);
    EXPECT_EQ(position, b.position);
  }
  EXPECT_EQ(SwingHeightText(5), " 5.000%");
  EXPECT_EQ(SwingHeightText(0.25), " 0.250%");
}

TEST(SwingHeightScale, SumTriesEvenSteps) {
  EXPECT_DOUBLE_EQ(SumStepHeight(5, 7, 0, 3), 5);
  // The steps are counted from 0 and both ends are tried, so three tries from 5 to 7 lie 2 / (3 -
  // 1) = 1 apart.
  EXPECT_DOUBLE_EQ(SumStepHeight(5, 7, 1, 3), 6);
  EXPECT_DOUBLE_EQ(SumStepHeight(5, 7, 2, 3), 7);
  EXPECT_DOUBLE_EQ(SumStepHeight(0.5, 2.5, 3, 5), 2);
}

class AnalyzerModel : public test::ProgramStateTest {
 protected:
  // `legs` straight legs of 5 daily bars, alternating up and down by
  // `swing` per cent times a factor between 1 and 2 (1 unless `varied`);
  // high and low 0.1 per cent about the close.
  void Load(int legs, double swing, bool varied = true) {
    // The bars go into the table's own history, because the model is handed the table and reads
    // its prices from there.
    TTime_Set& h = table_.History();
    h.TimeTick = DayInCenturies;
    const double first = DateToCenturies(2005, 1, 3, 0);
    double price = 100;
    int bar = 0;
    std::uint32_t seed = 7;
    const auto add = [&](double close) {
      auto b = std::make_unique<TSingle_Time_Set>();
      b->Moment = first + bar++ * DayInCenturies;
      b->Fields[kOpen] = b->Fields[kClose] = close;
      b->Fields[kHigh] = close * 1.001;
      b->Fields[kLow] = close * 0.999;
      ASSERT_TRUE(h.AddBar(std::move(b)));
    };
    add(price);
    for (int leg = 0; leg < legs; ++leg) {
      // A fixed seed and unsigned arithmetic, which wraps by definition, give the same legs on
      // every platform. The factor runs from 1 to 1.999, so a swing of 8 makes legs of 8 to just
      // under 16 per cent.
      seed = seed * 1103515245u + 12345u;
      const double factor = varied ? 1 + ((seed >> 16) % 1000) / 1000.0 : 1;
      // The percentage is of the price at the start of the leg, so equal legs up and down do not
      // cancel: 100 goes to 108 and then to 99.36. The price stays above zero however many legs
      // there are.
      const double next = price * (1 + (leg % 2 == 0 ? 1 : -1) * swing * factor / 100);
      // The fifth bar of a leg closes at its end and the next leg starts from there without
      // repeating it, so a history has 5 * legs + 1 bars.
      for (int k = 1; k <= 5; ++k) add(price + (next - price) * k / 5);
      price = next;
    }
    h.AfterLoad();
    h.BuildTimeAxis(h.LastBarTime);
  }
  // The table's history takes the program's bar limit, which another test
  // may have left small.
  struct TRoomyHistory {
    TRoomyHistory() { MaxBars() = 250000; }
  } roomy_;
  // Has to stay below roomy_: members are constructed in the order of their declaration, and the
  // limit must be raised before the table creates its history.
  TFindDynamic table_;
  TTurningPointAnalyzer model_;
};

TEST_F(AnalyzerModel, OpeningStopsAtTheFirstHeightWithEnoughRatios) {
  // Every leg is at least 8 per cent, above the height of 5 at which the search is expected to
  // stop.
  Load(400, 8);
  model_.Open(table_, nullptr);
  EXPECT_DOUBLE_EQ(model_.SwingHeight, 5);
  EXPECT_EQ(model_.Settings.HeightRange, 1);
  EXPECT_EQ(model_.Settings.HeightPosition, 200);
  EXPECT_GT(model_.Proportion.Ratios.Count(), 50);
  EXPECT_EQ(model_.Settings.DrawAs, kProfileColoredDiagram);
  EXPECT_EQ(model_.Settings.Scale, 1);
}

TEST_F(AnalyzerModel, AQuietMarketTriesEveryHeightAndKeepsTheLast) {
  // Legs of 0.04 per cent stay below even the smallest height tried, 0.1, so no height yields a
  // turning point.
  Load(400, 0.04, false);
  // Set away from 0 so that the check after Open shows it being put back.
  model_.Settings.Basis = 1;
  model_.Open(table_, nullptr);
  EXPECT_EQ(model_.Settings.Basis, 0);
  EXPECT_DOUBLE_EQ(model_.SwingHeight, 0.1);
  EXPECT_EQ(model_.Settings.HeightRange, 3);
  EXPECT_EQ(model_.Settings.HeightPosition, 80);
  EXPECT_EQ(model_.Settings.DrawAs, kProfileStripes);
  EXPECT_EQ(model_.TurnPoints.Count(), 0);
  EXPECT_FALSE(model_.DistributionDrawable());
}

TEST_F(AnalyzerModel, AnEmptyHistoryAwaitsATop) {
  model_.Recalculate(table_, nullptr);
  EXPECT_EQ(model_.TurnPoints.Count(), 0);
  EXPECT_EQ(model_.Profile.Count(), 0);
  // Without any turning point the last one is taken to be a bottom, so the captions still name a
  // direction.
  EXPECT_EQ(model_.ForecastCaptions().first, "Last TP: BOTTOM (=>forecast TOP)");
  EXPECT_EQ(model_.ForecastCaptions().second, "Forecast TOP");
  EXPECT_FALSE(model_.DistributionDrawable());
  EXPECT_EQ(model_.Hover(1, table_.History()), "");
}

TEST_F(AnalyzerModel, TheRangeIsTrimmedUnlessTooFewRatiosRemain) {
  Load(400, 8);
  model_.SwingHeight = 5;
  model_.Settings.FilterPercent = 85;
  model_.Recalculate(table_, nullptr);
  const TQoraDoubleList& ratios = model_.Proportion.Ratios;
  double low, high;
  ratios.MinMax(low, high);
  ASSERT_GT(ratios.Count(), 50);
  // Strictly inside at both ends: the filter cuts low ratios as well as high ones.
  EXPECT_GT(model_.RatioMin, low);
  EXPECT_LT(model_.RatioMax, high);
  EXPECT_EQ(model_.RatiosInRange, ratios.CountInRange(model_.RatioMin, model_.RatioMax));
  EXPECT_EQ(model_.ForecastCaptions().second,
            model_.Proportion.LastDirection == 1 ? "Forecast BOTTOM" : "Forecast TOP");
  // Only the filter changes, so the ratios are the same and the ends noted before still apply; at
  // 100 per cent the range reaches both of them.
  model_.Settings.FilterPercent = 100;
  model_.Recalculate(table_, nullptr);
  EXPECT_EQ(model_.RatioMin, low);
  EXPECT_EQ(model_.RatioMax, high);
}

TEST_F(AnalyzerModel, TooFewRatiosForTheFilterAreNotTrimmed) {
  Load(60, 8);
  model_.SwingHeight = 5;
  // Ten waves: a handful of ratios, fewer than ten after any filter.
  model_.Settings.FilterPercent = 50;
  model_.Settings.Pattern = 4;
  model_.Recalculate(table_, nullptr);
  const TQoraDoubleList& ratios = model_.Proportion.Ratios;
  double low, high;
  // These two checks guard the setup. With ten ratios or more the filter could apply, and with
  // very few the comparison would say little.
  ASSERT_LT(ratios.Count(), 10);
  ASSERT_GE(ratios.Count(), 3);
  ratios.MinMax(low, high);
  EXPECT_EQ(model_.RatioMin, low);
  EXPECT_EQ(model_.RatioMax, high);
  // The smallest and the largest ratio are the ends of the range here, and they are counted as
  // well.
  EXPECT_EQ(model_.RatiosInRange, ratios.Count());
}

TEST_F(AnalyzerModel, TheProfileHoldsEachBinsLevelAndDensity) {
  Load(400, 8);
  model_.SwingHeight = 5;
  model_.Settings.Bins = 20;
  model_.Recalculate(table_, nullptr);
  // The sliding density: twelve steps a bin.
  ASSERT_EQ(model_.Profile.Count(), 240);
  const TRatioDefinition d = model_.Proportion.Definition;
  const std::int32_t last = model_.TurnPoints.Count() - 1;
  // X is a ratio projected to a price from the last turning point. The first and the last of the
  // 240 points lie exactly on the ends of the trimmed range, not half a bin inside.
  EXPECT_DOUBLE_EQ(model_.Profile.Get(0).X,
                   model_.TurnPoints.ProjectByRatio(d, last, model_.RatioMin));
  EXPECT_DOUBLE_EQ(model_.Profile.Get(239).X,
                   model_.TurnPoints.ProjectByRatio(d, last, model_.RatioMax));
  // The price range is expected from the smallest and largest X rather than from the first and
  // last point, so it holds whichever way prices run as the ratio grows.
  double x0, x1, y0, y1;
  model_.Profile.MinMaxXY(x0, x1, y0, y1);
  EXPECT_EQ(model_.ProfilePriceMin, x0);
  EXPECT_EQ(model_.ProfilePriceMax, x1);
  EXPECT_EQ(model_.DensityMax, y1);
  EXPECT_GT(model_.DensityMax, 0);
  // Cumulative: one count a bin, rising to the number of ratios.
  model_.Settings.Cumulative = true;
  model_.Recalculate(table_, nullptr);
  ASSERT_EQ(model_.Profile.Count(), 20);
  for (std::int32_t k = 1; k < 20; ++k)
    EXPECT_GE(model_.Profile.Get(k).Y, model_.Profile.Get(k - 1).Y);
  // The test asks for no leading indicator, so its range stays missing.
  EXPECT_EQ(model_.LeadMin, kMissing);
}

TEST_F(AnalyzerModel, TheLeadingIndicatorRangeOverTheCountedPoints) {
  Load(400, 8);
  model_.SwingHeight = 5;
  model_.Settings.DrawAs = kProfileStripesLeading;
  model_.Settings.LeadIndicator = 3;  // Close
  model_.Recalculate(table_, nullptr);
  // Starting values beyond any price. If no ratio fell inside the range, low would stay above high
  // and the ASSERT_LT below would stop the test.
  double low = 1e19, high = -1e19;
  const TQoraDoubleList& ratios = model_.Proportion.Ratios;
  for (std::int32_t k = 0; k < ratios.Count(); ++k) {
    // Both comparisons are strict, so a ratio lying exactly on an end of the range does not
    // contribute its bar.
    if (!(ratios.Get(k) > model_.RatioMin && ratios.Get(k) < model_.RatioMax)) continue;
    // Proportion.Bars runs parallel to Ratios: entry k is the bar that ratio k belongs to.
    const double close = table_.History().Bar(model_.Proportion.Bars.Get(k))->Fields[kClose];
    low = std::min(low, close);
    high = std::max(high, close);
  }
  ASSERT_LT(low, high);
  EXPECT_EQ(model_.LeadMin, low);
  EXPECT_EQ(model_.LeadMax, high);
}

TEST_F(AnalyzerModel, ReadOutsAndBandsOnBothScales) {
  Load(400, 8);
  model_.SwingHeight = 5;
  // On scale 0 the horizontal axis holds ratios, so Hover and MakeBand are given ratios here. On
  // scale 1, further down, they are given levels.
  model_.Settings.Scale = 0;
  model_.Recalculate(table_, nullptr);
  ASSERT_TRUE(model_.DistributionDrawable());
  const double r = (model_.RatioMin + model_.RatioMax) / 2;
  const double v = model_.LevelOfRatio(r);
  // The next turning point is the opposite of the last: after a bottom, direction -1, a top is
  // awaited.
  const std::string which = model_.TurnPoints.LastDirection == -1 ? "TOP" : "BOTTOM";
  EXPECT_EQ(model_.Hover(r, table_.History()), "Ratio=" + TrimShort(StrFormat("%7.4f", r)) + "  " +
                                                   which + " Price=" + FloatToStrPoint(v));
  // Besides returning the text, Hover leaves the level it showed in the model; a price read-out
  // sets no moment.
  EXPECT_EQ(model_.HoverPrice, v);
  EXPECT_EQ(model_.HoverMoment, kMissing);

  // A drag either way gives one band.
  const double a = model_.RatioMin + 0.2 * (model_.RatioMax - model_.RatioMin);
  const double b = model_.RatioMin + 0.7 * (model_.RatioMax - model_.RatioMin);
  model_.MakeBand(a, b);
  model_.MakeBand(b, a);
  ASSERT_EQ(model_.Bands.size(), 2u);
  // Taken only after both bands exist, since adding to Bands may move its elements. For the same
  // reason band is not read again after the MakeBand call near the end.
  const TLine_Type& band = model_.Bands[0];
  for (const TLine_Type& other : {model_.Bands[1]}) {
    EXPECT_EQ(other.RatioFrom, band.RatioFrom);
    EXPECT_EQ(other.RatioTo, band.RatioTo);
    EXPECT_EQ(other.LevelFrom, band.LevelFrom);
    EXPECT_EQ(other.LevelTo, band.LevelTo);
    EXPECT_EQ(other.HitCount, band.HitCount);
  }
  EXPECT_LE(band.LevelFrom, band.LevelTo);
  const TQoraDoubleList& ratios = model_.Proportion.Ratios;
  EXPECT_EQ(band.HitCount, ratios.CountInRange(a, b));
  // The share is of all ratios, not only of those inside the trimmed range.
  EXPECT_DOUBLE_EQ(band.HitPercent, 100.0 * band.HitCount / ratios.Count());
  EXPECT_EQ(band.Direction, model_.TurnPoints.LastDirection);
  EXPECT_EQ(band.TimeFrom, kMissing);

  // Time ratios on their second scale: moments, and HoverPrice stays empty.
  model_.Settings.Kind = kTimeRetracement;
  model_.Settings.Scale = 1;
  // The profile has to be computed again before it is read: from here on ProfilePriceMin and
  // ProfilePriceMax hold moments, not prices.
  model_.Recalculate(table_, nullptr);
  ASSERT_TRUE(model_.TimeScale());
  const double t = (model_.ProfilePriceMin + model_.ProfilePriceMax) / 2;
  std::string date;
  table_.History().FormatTime(0, false, t, false, date);
  const std::string text = model_.Hover(t, table_.History());
  EXPECT_EQ(text, "Ratio=" + TrimShort(StrFormat("%7.4f", model_.RatioOfLevel(t))) + "    " +
                      which + " TP data=" + date);
  EXPECT_EQ(model_.HoverMoment, t);
  EXPECT_EQ(model_.HoverPrice, kMissing);
  // The later moment is passed first, yet TimeFrom comes out as the earlier one, and RatioFrom is
  // the ratio of that earlier moment.
  model_.MakeBand(model_.ProfilePriceMax, model_.ProfilePriceMin);
  const TLine_Type& time_band = model_.Bands.back();
  EXPECT_EQ(time_band.TimeFrom, model_.ProfilePriceMin);
  EXPECT_EQ(time_band.TimeTo, model_.ProfilePriceMax);
  EXPECT_NEAR(time_band.RatioFrom, model_.RatioOfLevel(model_.ProfilePriceMin), 1e-12);
}

TEST_F(AnalyzerModel, BandsAndTheProfileWidenThePricePanelsScale) {
  Load(400, 8);
  TTime_Set& h = table_.History();
  h.FieldNames[kClose] = "Close";
  h.Slots.ScaleGroup[kClose] = 1;
  h.ViewMin[kClose] = h.FieldMin[kClose] = 90;
  h.ViewMax[kClose] = h.FieldMax[kClose] = 110;
  // With the profile off, the bands alone can move the range of 90 to 110.
  model_.Settings.ViewProfile = false;
  TLine_Type high;
  high.Definition.Kind = kPriceLevel;
  high.LevelFrom = 150;
  high.LevelTo = 160;
  model_.Bands.push_back(high);
  TLine_Type time;
  time.Definition.Kind = kTimeRetracement;
  // If this band were taken for prices, the minimum would drop to 1.05. It stays at 20, set by the
  // square-root band, so time bands are passed over.
  time.LevelFrom = 1.05;
  time.LevelTo = 1.06;
  model_.Bands.push_back(time);
  TLine_Type root;
  root.Definition.Kind = kSqrtPriceSwing;
  root.LevelFrom = 20;
  root.LevelTo = 30;
  model_.Bands.push_back(root);
  model_.ExtendPriceRange(h);
  EXPECT_EQ(h.ViewMin[kClose], 20);
  EXPECT_EQ(h.ViewMax[kClose], 160);
  EXPECT_EQ(h.FieldMin[kClose], 20);
  EXPECT_EQ(h.FieldMax[kClose], 160);

  model_.Bands.clear();
  model_.Settings.ViewProfile = true;
  model_.ProfilePriceMin = 70;
  model_.ProfilePriceMax = 200;
  model_.ExtendPriceRange(h);
  // The range only widens. The profile starts at 70, but the 20 left by the bands removed above
  // stays, while 200 raises the maximum from 160.
  EXPECT_EQ(h.ViewMin[kClose], 20);
  EXPECT_EQ(h.ViewMax[kClose], 200);
  model_.Settings.Kind = kTimeRetracement;
  // A profile of time ratios holds moments, so its 900 must not reach the price scale.
  model_.ProfilePriceMax = 900;
  model_.ExtendPriceRange(h);
  EXPECT_EQ(h.ViewMax[kClose], 200);

  EXPECT_FALSE(model_.ProfileShown());
  model_.Settings.Kind = kPriceRetracement;
  EXPECT_TRUE(model_.ProfileShown());
  model_.Settings.ViewProfile = false;
  EXPECT_FALSE(model_.ProfileShown());
}

TEST_F(AnalyzerModel, StandardRatiosAreAddedUncheckedAndFreed) {
  std::vector<TStandardRatioEntry> entries = StandardRatioEntries();
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries[0].Text, "0.3820");
  EXPECT_EQ(entries[8].Text, "4.2360");
  // Slot 2 holds 0.618. Unchecking takes it out of the entries but does not free the slot, so
  // 0.707 goes to slot 9, the first free one, and the count is 9 - 1 + 1.
  EnableStandardRatio(2, false);
  ASSERT_TRUE(AddStandardRatio(0.707));
  entries = StandardRatioEntries();
  ASSERT_EQ(entries.size(), 9u);
  EXPECT_EQ(entries[2].Text, "1.0000");
  EXPECT_EQ(entries.back().Slot, 9u);
  EXPECT_EQ(entries.back().Text, "0.7070");
  // The unchecked slot keeps its value and its place.
  EXPECT_EQ(StandardRatios()[2].Value, 0.618);
  // Freeing, unlike unchecking, clears the value, and the next ratio added takes this slot again.
  FreeStandardRatio(0);
  EXPECT_EQ(StandardRatios()[0].Value, kNotCollected);
  EXPECT_FALSE(StandardRatios()[0].Enabled);
  ASSERT_TRUE(AddStandardRatio(1.272));
  EXPECT_EQ(StandardRatios()[0].Value, 1.272);
  // Ends because the table has a fixed number of slots and adding fails once none is free.
  while (AddStandardRatio(9)) {
  }
  // A copy, not a reference, so the loop below can show that the refused ratio changed no slot.
  const TStandardRatioTable full = StandardRatios();
  EXPECT_FALSE(AddStandardRatio(5));
  for (std::size_t k = 0; k < kStandardRatioSlots; ++k)
    EXPECT_EQ(StandardRatios()[k].Value, full[k].Value);
}

TEST_F(AnalyzerModel, TheSettingsFileKeepsTheTable) {
  const std::string file = StandardRatiosFile();
  // The file does not exist yet: reading reports failure and leaves the nine built-in ratios in
  // place.
  EXPECT_FALSE(ReadStandardRatios(file));
  EXPECT_EQ(StandardRatioEntries().size(), 9u);
  // The freed slot 4 is the first free one and so receives 0.786, which is why the file is
  // expected to hold it under V4.
  FreeStandardRatio(4);
  ASSERT_TRUE(AddStandardRatio(0.786));
  EnableStandardRatio(1, false);
  ASSERT_TRUE(WriteStandardRatios(file));
  const TStandardRatioTable written = StandardRatios();
  // Puts the built-in values back, so that the comparison can only succeed if the reading restores
  // the written ones.
  StandardRatios() = BuiltInStandardRatios();
  ASSERT_TRUE(ReadStandardRatios(file));
  for (std::size_t k = 0; k < kStandardRatioSlots; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(StandardRatios()[k].Value, written[k].Value);
    EXPECT_EQ(StandardRatios()[k].Enabled, written[k].Enabled);
  }
  {
    // Each fallback is the opposite of the expected value, so a key missing from the file fails
    // the check. The block ends the object's life before the file is overwritten.
    TSpecIniFile ini(file);
    EXPECT_EQ(ini.ReadFloat("FIB", "V4", 0), 0.786);
    EXPECT_TRUE(ini.ReadBool("FIB", "B4", false));
    EXPECT_FALSE(ini.ReadBool("FIB", "B1", true));
  }
  // A file holding only some keys leaves the other slots free.
  {
    // The inner block closes the stream, which writes out its buffer before the file is read
    // again.
    std::ofstream out(file, std::ios::trunc);
    out << "[FIB]\r\nV0=1.5\r\nB0=1\r\nV3=2.5\r\n";
  }
  ASSERT_TRUE(ReadStandardRatios(file));
  EXPECT_EQ(StandardRatios()[0].Value, 1.5);
  EXPECT_TRUE(StandardRatios()[0].Enabled);
  EXPECT_EQ(StandardRatios()[3].Value, 2.5);
  // V3 has no B3 beside it: the value is taken over but the slot stays unchecked, and so it is
  // absent from the entries.
  EXPECT_FALSE(StandardRatios()[3].Enabled);
  // Slot 1 held a ratio before this reading. Reading replaces the whole table and does not merge
  // the file into it.
  EXPECT_EQ(StandardRatios()[1].Value, kNotCollected);
  ASSERT_EQ(StandardRatioEntries().size(), 1u);
  EXPECT_EQ(StandardRatioEntries()[0].Text, "1.5000");
}

}  // namespace
}  // namespace pendrel
