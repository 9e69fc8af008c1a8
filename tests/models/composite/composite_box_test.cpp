#include "models/composite/box/composite_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/chart/name_tables.h"
#include "older_composite_fixture.h"
#include "shell/run_options.h"
#include "shell/strategy_elements.h"
#include "summer_time_history.h"

namespace pendrel {
namespace {

using namespace std::string_literals;

// A table of N points, one price bar at each (the close from `price`), and
// a Box on it whose target is the close.
class CompositeBoxTest : public test_older::OlderCompositeTest {
 protected:
  void Make(std::int32_t n, const Curve& price) {
    Build(n, test_older::kDay, price, SunAt(0, 1));
    table_.History().BuildTimeAxis(table_.LastMoment());
    box_ = std::make_unique<TCompositeBoxModel>(&table_, &profile_);
    box_->Target.SetStdField(3);
    box_->RefreshTarget();
  }
  // A term whose curve is `curve` (1e10 for no value).
  TCompositeBoxTerm& AddTerm(const Curve& curve, double w = 1, bool selected = true) {
    auto term = std::make_unique<TCompositeBoxTerm>(table_.Positions());
    for (std::int32_t i = 1; i <= table_.Positions(); ++i) term->Curve().SetValue(i, curve(i));
    term->W = w;
    term->Selected = selected;
    box_->Terms.push_back(std::move(term));
    return *box_->Terms.back();
  }
  // 100 at bar 1, 110 at bar 11, 100 at 21 ... (period 20).
  static double Triangle(std::int32_t i) { return 110 - std::abs((i - 1) % 20 - 10); }
  std::vector<double> Marks() const {
    std::vector<double> out;
    const TDArray& s = *box_->Signals();
    for (std::int32_t i = s.First(); i <= s.Last(); ++i) out.push_back(s.GetValue(i));
    return out;
  }
  std::vector<std::int32_t> MarkBars(double mark) const {
    std::vector<std::int32_t> out;
    const TDArray& s = *box_->Signals();
    for (std::int32_t i = s.First(); i <= s.Last(); ++i)
      if (s.GetValue(i) == mark) out.push_back(i);
    return out;
  }

  std::unique_ptr<TCompositeBoxModel> box_;
};

TEST_F(CompositeBoxTest, SumAddsTheSelectedTermsWhereTheyHaveValues) {
  Make(20, Rising);
  AddTerm([](std::int32_t i) { return i <= 10 ? 1.0 : kMissing; }, 2);
  AddTerm([](std::int32_t i) { return i >= 5 && i <= 15 ? 10.0 : kMissing; }, 0.5);
  AddTerm([](std::int32_t) { return 1000.0; }, 1, false);
  box_->Offset = 3;
  box_->RecalculateSum();
  struct Case {
    std::int32_t bar;
    double sum;
  } const cases[] = {
      {1, 2 + 3},      // the first term alone
      {5, 2 + 5 + 3},  // both
      {12, 5 + 3},     // the second alone
      {16, kMissing},  // no selected value: no sum, whatever the offset
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bar);
    EXPECT_NEAR(box_->Sum().GetValue(c.bar), c.sum, 1e-9);
  }
  // Without terms there is no sum and nothing to correlate.
  box_->Terms.clear();
  box_->RecalculateSum();
  for (std::int32_t i = 1; i <= 20; ++i) EXPECT_TRUE(IsMissing(box_->Sum().GetValue(i)));
  EXPECT_EQ(box_->CorrelationText, "not enough information");
  EXPECT_EQ(box_->MakeSumElement("Composite"), nullptr);
  EXPECT_FALSE(box_->SumToStrategyElement("Composite", 0, 1));
}

TEST_F(CompositeBoxTest, FlipNegatesTheSumAfterItsMarksAndCorrelation) {
  Make(41, Triangle);
  AddTerm(Triangle);
  profile_.SetLbcPercent(50);
  box_->IntervalKind = kBoxIntervalAB;
  box_->ShowAll();
  box_->ProfitFrom = 1;
  box_->RecalculateSum(false);
  const std::vector<double> marks = Marks();
  const double r = box_->Correlation;
  const double on_axis = box_->SumOnTimeAxis().GetValue(5);
  ASSERT_FALSE(IsMissing(on_axis));
  box_->RecalculateSum(true);
  EXPECT_EQ(Marks(), marks);
  EXPECT_DOUBLE_EQ(box_->Correlation, r);
  EXPECT_GT(r, 0.99);
  EXPECT_NEAR(box_->Sum().GetValue(11), -110, 1e-9);
  EXPECT_NEAR(box_->SumOnTimeAxis().GetValue(5), -on_axis, 1e-9);
}

TEST_F(CompositeBoxTest, PlantedTradesGiveTheResultTextByteForByte) {
  Make(41, Triangle);
  AddTerm(Triangle);
  box_->ShowAll();
  box_->ProfitFrom = 1;
  box_->ProfitTo = 41;
  box_->RecalculateSum();
  // Lows at 1 and 21, highs at 11 and 31. The run's first mark stands on
  // the interval's first bar: it is a buy and stays, and so does the sell
  // after it.
  EXPECT_EQ(MarkBars(-1), (std::vector<std::int32_t>{1, 21}));
  EXPECT_EQ(MarkBars(1), (std::vector<std::int32_t>{11, 31}));
  // 1,000 buys 10 at 100, sells at 110, buys 11 at 100, sells at 110.
  EXPECT_NEAR(box_->Profit, 121, 1e-9);
  EXPECT_NEAR(box_->BuyAndHold, 110, 1e-9);
  ASSERT_EQ(box_->TradeCount, 4);
  ASSERT_FALSE(IsMissing(box_->Annual));
  char annual[64];
  std::snprintf(annual, sizeof annual, "%.2f", box_->Annual - 100);
  const char annual_colour = box_->Annual > 100 ? '\x02' : '\x01';
  const std::string expected = "Profit=\x02"s + "21.00" + '\0' + "% (B/H=\x02" + "10.00" + '\0' +
                               "%) Annual=" + annual_colour + annual + '\0' + "% 4act \x02" +
                               "3(100.0%) gains \x01" + "0 losses";
  EXPECT_EQ(box_->ResultText, expected);
  EXPECT_EQ(box_->Trades.size(), 4u);

  // "Buy/Sell Points" off empties the result.
  box_->ShowBuySell = false;
  box_->ComputeBuySell();
  EXPECT_TRUE(box_->ResultText.empty());
}

TEST_F(CompositeBoxTest, RunEndsWithASellAndSellsMoveToTheHighestSum) {
  // The low at 41 is confirmed by the rise to 45, and dropped as the run's
  // last mark; the sell between two buys stands at the highest sum.
  Make(45, Triangle);
  AddTerm([](std::int32_t i) { return i == 13 ? 110.5 : Triangle(i); });
  box_->ShowAll();
  box_->ProfitFrom = 1;
  box_->ProfitTo = 45;
  box_->RecalculateSum();
  EXPECT_EQ(MarkBars(-1), (std::vector<std::int32_t>{1, 21}));
  EXPECT_EQ(MarkBars(1), (std::vector<std::int32_t>{13, 31}));

  // A flat sum has no turning points and makes no trades: the profit is 0
  // and the result strip stays empty.
  box_->Terms.clear();
  AddTerm([](std::int32_t) { return 5.0; });
  box_->RecalculateSum();
  EXPECT_TRUE(MarkBars(1).empty());
  EXPECT_TRUE(MarkBars(-1).empty());
  EXPECT_EQ(box_->Profit, 0);
  EXPECT_TRUE(box_->ResultText.empty());
}

TEST_F(CompositeBoxTest, CorrelationByIntervalNeedsMoreThanTheMinimumPairs) {
  Make(60, Rising);
  profile_.SetLbcPercent(50);
  box_->RefreshTarget();
  box_->ShowAll();
  RunOptions().MinCorrelationPoints = 15;
  struct Case {
    const char* name;
    Curve curve;
    std::int32_t kind;
    const char* text;
    bool positive;
  } const cases[] = {
      {"along the target on A", [](std::int32_t i) { return 2.0 * i; }, kBoxIntervalA,
       "Correlation= 1.0000", true},
      {"against it on B+C", [](std::int32_t i) { return -1.0 * i; }, kBoxIntervalBC,
       "Correlation=-1.0000", false},
      {"only 15 pairs", [](std::int32_t i) { return i <= 15 ? 1.0 * i : kMissing; }, kBoxIntervalA,
       "not enough information", false},
      {"16 pairs", [](std::int32_t i) { return i <= 16 ? 1.0 * i : kMissing; }, kBoxIntervalA,
       "Correlation= 1.0000", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box_->Terms.clear();
    AddTerm(c.curve);
    box_->RecalculateSum();
    box_->ShowCorrelation(c.kind);
    EXPECT_EQ(box_->CorrelationText, c.text);
    EXPECT_EQ(box_->CorrelationPositive, c.positive);
  }
  box_->CorrelationOnIntervals({{1, 5}, {10, 14}, {12, 20}});
  EXPECT_EQ(box_->PairCount, 5 + 7);
  box_->CorrelationOnRange(-5, 500, true);
  EXPECT_EQ(box_->PairCount, 16);
  EXPECT_EQ(box_->CloseDirection, 1);
}

// Over a history that runs into summer time the last bar's row lies an
// instant after the bar. The close direction reads the last bar there: a
// sum present at the rows of the last two bars alone makes one move, in the
// direction of the closes.
TEST_F(CompositeBoxTest, CloseDirectionReadsTheLastBarOfASummerTimeHistory) {
  test::LoadSummerTimeHistory(table_);
  const TTime_Set& history = table_.History();
  const std::int32_t n = history.BarCount();
  const std::int32_t last_row = table_.NearestBarOfTime(history.LastBarTime);
  const std::int32_t row_before = table_.NearestBarOfTime(history.Bar(n - 1)->Moment);
  ASSERT_GT(table_.TimeOfBar(last_row), history.LastBarTime);
  box_ = std::make_unique<TCompositeBoxModel>(&table_, &profile_);
  box_->Target.SetStdField(3);
  box_->RefreshTarget();
  AddTerm([&](std::int32_t i) {
    return i == last_row     ? test::SummerHistoryClose(n)
           : i == row_before ? test::SummerHistoryClose(n - 1)
                             : kMissing;
  });
  box_->RecalculateSum();
  box_->CorrelationOnRange(row_before, last_row, true);
  EXPECT_EQ(box_->CloseDirection, 1);
}

TEST_F(CompositeBoxTest, TargetTakesBarsWithinThreeBarLengths) {
  // Bars only at points 1..10 and 30: a point far from every bar has no
  // target.
  Make(30, [](std::int32_t i) { return i <= 10 || i == 30 ? 50.0 + i : kMissing; });
  EXPECT_NEAR(box_->TargetCurve().GetValue(10), 60, 1e-9);
  EXPECT_NEAR(box_->TargetCurve().GetValue(12), 60, 1e-9);
  EXPECT_TRUE(IsMissing(box_->TargetCurve().GetValue(20)));
  EXPECT_NEAR(box_->TargetCurve().GetValue(30), 80, 1e-9);
  EXPECT_EQ(box_->TargetMax, 80);
  EXPECT_EQ(box_->TargetMin, 51);
  EXPECT_NEAR(box_->TargetOnTimeAxis().GetValue(1), 51, 1e-9);
}

TEST_F(CompositeBoxTest, TermCommands) {
  Make(10, Rising);
  for (double w : {1.0, -3.0, 2.0, 3.0, -2.0}) AddTerm(Rising, w).Header = std::to_string(w);
  box_->RangeTermsByWeights();
  std::vector<double> ws;
  for (const auto& t : box_->Terms) ws.push_back(t->W);
  // Equal |W| keep their order.
  EXPECT_EQ(ws, (std::vector<double>{-3, 3, 2, -2, 1}));
  box_->Terms[1]->Selected = false;
  box_->DeleteUncheckedTerms();
  EXPECT_EQ(box_->Terms.size(), 4u);
  box_->KeepFirst(2);
  ASSERT_EQ(box_->Terms.size(), 2u);
  EXPECT_EQ(box_->Terms[1]->W, 2);
  box_->KeepFirst(5);
  EXPECT_EQ(box_->Terms.size(), 2u);
  box_->DeleteTerm(7);
  box_->DeleteTerm(0);
  ASSERT_EQ(box_->Terms.size(), 1u);

  box_->Offset = 4;
  box_->Randomize();
  EXPECT_EQ(box_->Offset, 0);
  const double w = box_->Terms[0]->W;
  EXPECT_GE(w, box_->TargetMin * 0.01);
  EXPECT_LE(w, box_->TargetMax * 0.01);
  for (int k = 0; k < 20; ++k) {
    box_->RandomizeWeights();
    EXPECT_GE(box_->Terms[0]->W, 0.1);
    EXPECT_LT(box_->Terms[0]->W, 1.1);
  }
}

TEST_F(CompositeBoxTest, ViewStepsKeepFiveBarsAndDragsTwo) {
  Make(100, Rising);
  box_->ShowAll();
  EXPECT_FALSE(box_->SetView(40, 41));  // under 2 bars apart
  EXPECT_EQ(box_->ViewFirst, 1);
  EXPECT_TRUE(box_->SetView(42, 40));
  EXPECT_EQ(box_->ViewFirst, 40);
  EXPECT_EQ(box_->ViewLast, 42);
  EXPECT_DOUBLE_EQ(box_->ViewFirstTime, table_.TimeOfBar(40));
  // Three bars: zooming in would leave fewer than five.
  EXPECT_FALSE(box_->StepView(kViewZoomIn));
  EXPECT_TRUE(box_->StepView(kViewZoomOut));
  EXPECT_EQ(box_->ViewFirst, 39);
  EXPECT_EQ(box_->ViewLast, 43);
  EXPECT_FALSE(box_->StepView(kViewZoomIn));
  EXPECT_TRUE(box_->StepView(kViewShowAll));
  EXPECT_EQ(box_->ViewLast, 100);
  EXPECT_TRUE(box_->StepView(kViewZoomIn));
  EXPECT_EQ(box_->ViewFirst, 7);
  EXPECT_EQ(box_->ViewLast, 94);
}

TEST_F(CompositeBoxTest, SumElementKeepsBarsWithoutValue) {
  Make(5, Rising);
  TDArray sum(1, 5);
  for (std::int32_t i = 1; i <= 5; ++i) sum.SetValue(i, i == 3 ? kMissing : 10.0 * i);
  const std::vector<float> scaled = ScaledToUnit(sum);
  EXPECT_FLOAT_EQ(scaled[0], 0);
  EXPECT_FLOAT_EQ(scaled[1], 0.25f);
  EXPECT_GE(scaled[2], 1e10f);
  EXPECT_FLOAT_EQ(scaled[4], 1);
  sum.Fill(7);
  for (float v : ScaledToUnit(sum)) EXPECT_EQ(v, 0);

  AddTerm(Rising);
  box_->RecalculateSum();
  ASSERT_TRUE(box_->SumToStrategyElement("Composite", 0x0000FF, 2));
  const TStrategyElement* element = StrategyElement(1);
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Name, "Composite");
  EXPECT_EQ(element->Width, 2);
}

TEST(CompositeBoxText, ReportButtonWord) {
  struct Case {
    std::vector<std::string> arguments;
    bool shown;
  } const cases[] = {
      {{"pendrel"}, false},
      {{"pendrel", "qolvem_bra"}, true},
      {{"pendrel", "x.prc", "Qolvem_Bra"}, true},
      {{"pendrel", "x", "y", "QOLVEM_BRA"}, false},
      {{"pendrel", "QOLVEM_BRAX"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments.back());
    EXPECT_EQ(ReportButtonWanted(c.arguments), c.shown);
  }
  const std::string kept = CompositeBoxSettings().ReportWord;
  CompositeBoxSettings().ReportWord = "inside";
  EXPECT_TRUE(ReportButtonWanted({"p", "INSIDE"}));
  EXPECT_FALSE(ReportButtonWanted({"p", "QOLVEM_BRA"}));
  CompositeBoxSettings().ReportWord = "";
  EXPECT_FALSE(ReportButtonWanted({"p", ""}));
  CompositeBoxSettings().ReportWord = kept;
}

TEST(CompositeBoxText, TermLinesAndCaptions) {
  TCompositeBoxTerm term(5);
  term.Header = "Sun - Moon";
  term.W = 0.5;
  term.SpreadOrb = 12.5;
  term.Obj1 = 0;
  term.Obj2 = 1;
  term.Zod = kTermGeo;
  term.CyclesBeforeLbc = 3.456;
  EXPECT_EQ(BoxTermListLine(term), "Sun - Moon W:0.5 ORB:" + AngleToStr(1, 12.5) + " SM:ALL");
  const std::string orb = AngleToStr(1, 12.5);
  const auto name = [](std::size_t k) {
    std::string n = ObjectNames()[k];
    while (!n.empty() && n.back() == ' ') n.pop_back();
    return n;
  };
  const std::string sun = name(0), moon = name(1);
  EXPECT_EQ(BoxTermCaption(term, false), "Composite " + moon + " - " + sun +
                                             " angle Geo (Orb=" + orb + ", sm=All)  Cycles= 3.46");
  term.CyclesMode = 1;
  term.Cycles = 7;
  term.Midpoint = true;
  term.Zod = kTermDeclination;
  EXPECT_EQ(BoxTermListLine(term).substr(BoxTermListLine(term).size() - 7), " SM:7.0");
  EXPECT_EQ(BoxTermCaption(term, true), "Composite " + moon + " / " + sun +
                                            " position  Declination (Orb=" + orb +
                                            ", sm=7.0) ( 3.46 cyc)");
  term.Obj2 = 0;
  term.CyclesBeforeLbc = kMissing;
  EXPECT_EQ(BoxTermCaption(term, false).rfind("Composite " + sun + " position  Declination", 0),
            0u);
  term.Kind = kFixedPeriodBoxTerm;
  term.Period = 29.5;
  EXPECT_EQ(BoxTermCaption(term, false), "Cycle 29.5 d");
  term.TargetAlgorithm = kBoxAutoAdjustTarget;
  EXPECT_EQ(BoxTermIndexCaption(term).rfind("Index: ", 0), 0u);
  EXPECT_EQ(BoxTermIndexCaption(term).substr(BoxTermIndexCaption(term).size() - 23),
            "  Algorithm:Auto Adjust");
}

TEST(CompositeBoxText, OlderTermLinesAndCaptions) {
  TCompositeBoxTermOld term(5);
  term.Header = "Sun - Moon";
  term.W = 0.5;
  term.SpreadOrb = 12.5;
  term.Obj2 = 1;
  term.CyclesBeforeLbc = 3.456;
  const std::string orb = AngleToStr(1, 12.5);
  EXPECT_EQ(BoxTermListLine(term), "Sun - Moon  W    0.50000  ORB " + orb);
  // The object names come padded with blanks.
  const auto name = [](std::size_t k) {
    std::string n = ObjectNames()[k];
    while (!n.empty() && n.back() == ' ') n.pop_back();
    return n;
  };
  const std::string pair = "Composite " + name(1) + " - " + name(0);
  struct Case {
    std::uint8_t zod;
    bool report;
    std::string caption;
  } const cases[] = {
      {kTermGeo, false, " angle Geo  Orb=" + orb + "  Cycles= 3.46"},
      {kTermGeo, true, " angle Geo  Orb=" + orb + " ( 3.46 cyc)"},
      // The codes that only a newer list brings get no coordinate name.
      {kTermHelioLatitude, false, " angle   Orb=" + orb + "  Cycles= 3.46"},
      {kTermSidereal, false, " angle   Orb=" + orb + "  Cycles= 3.46"},
  };
  for (const Case& c : cases) {
    term.Zod = c.zod;
    EXPECT_EQ(BoxTermCaption(term, c.report), pair + c.caption);
  }
}

// The older Box marks where the sum leaves the band of 0.2 standard
// deviations around its mean: the extreme of each stay, once the sum has
// crossed to the other side.
TEST_F(CompositeBoxTest, OlderMarksFromTheBandAroundTheMean) {
  Make(40, Rising);
  box_ = std::make_unique<TCompositeBoxModel>(&table_, &profile_, OlderCompositeBoxRules());
  box_->Target.SetStdField(3);
  // Mean 0, standard deviation 6: the band is -1.2 .. 1.2. The sum starts
  // above it (no buy there), peaks at 3, 13, 23, 33, bottoms at 8, 18, 28
  // and 38.
  static constexpr double kWave[] = {2, 6, 10, 6, 2, -2, -6, -10, -6, -2};
  AddTerm([](std::int32_t i) { return kWave[(i - 1) % 10]; });
  box_->ShowAll();
  box_->ProfitFrom = 1;
  box_->ProfitTo = 40;
  struct Case {
    const char* name;
    double min_spread;
    std::vector<std::int32_t> buys, sells;
  } const cases[] = {
      // The first sell opens the run and goes; the last low is never marked.
      {"no spread filter", 0, {8, 18, 28}, {13, 23, 33}},
      {"2 per cent: every move is larger", 2, {8, 18, 28}, {13, 23, 33}},
      {"50 per cent: no move is large enough", 50, {8}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box_->MinSpread = c.min_spread;
    box_->RecalculateSum();
    EXPECT_EQ(MarkBars(-1), c.buys);
    EXPECT_EQ(MarkBars(1), c.sells);
  }

  // A sum that never leaves the band gives no mark and no result.
  box_->Terms.clear();
  AddTerm([](std::int32_t) { return 0.5; });
  box_->MinSpread = 0;
  box_->RecalculateSum();
  EXPECT_TRUE(MarkBars(-1).empty());
  EXPECT_TRUE(MarkBars(1).empty());
  EXPECT_TRUE(box_->ResultText.empty());
}

TEST_F(CompositeBoxTest, ReportNamesAndIntervalLines) {
  EXPECT_EQ(BoxReportBaseName("/tmp/out/My Box.htm"), "myboxhtm");
  EXPECT_EQ(BoxReportFileName("/tmp/out/My Box.html"), "/tmp/out/My Box.htm");
  EXPECT_EQ(BoxReportFileName("/tmp/out.d/report"), "/tmp/out.d/report.htm");
  EXPECT_EQ(BoxReportPictureName("/tmp/out/My Box.htm", -1), "/tmp/out/myboxhtm_sum.jpg");
  EXPECT_EQ(BoxReportPictureName("/tmp/out/My Box.htm", 0), "/tmp/out/myboxhtm_0.jpg");

  Make(100, Rising);
  const auto has = [](const std::vector<std::string>& lines, const std::string& part) {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  };
  struct Case {
    const char* name;
    double lbc_percent;
    std::int32_t view_first, view_last;
    bool displayed, forecast_from_lbc, legend;
  } const cases[] = {
      {"LBC inside the view", 50, 1, 100, true, true, true},
      {"LBC before the view", 10, 40, 100, false, false, false},
      {"LBC after the view", 90, 1, 50, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    profile_.SetLbcPercent(c.lbc_percent);
    box_->SetView(c.view_first, c.view_last);
    const auto lines = BoxReportLines("/tmp/My Box.htm", *box_, "Close <raw>");
    EXPECT_EQ(has(lines, "Displayed time interval: "), c.displayed);
    EXPECT_EQ(has(lines, " (red region)<br>"), c.forecast_from_lbc);
    EXPECT_EQ(has(lines, "Forecast interval: "), !c.displayed || c.forecast_from_lbc);
    EXPECT_EQ(has(lines, "<br><i>red line-Close &lt;raw&gt; , black line - composite</i><br>"),
              c.legend);
    EXPECT_TRUE(has(lines, "Summary Influence of 0 Composits</font></b>"));
    EXPECT_TRUE(has(lines, "src=\"myboxhtm_sum.jpg\""));
    EXPECT_FALSE(has(lines, "myboxhtm_0.jpg"));
  }
  AddTerm(Rising);
  AddTerm(Rising);
  const auto lines = BoxReportLines("/tmp/My Box.htm", *box_, std::string(400, 'c'));
  EXPECT_TRUE(has(lines, "src=\"myboxhtm_1.jpg\"></p></center><br>"));
  EXPECT_EQ(lines.front(), "<html><body>");
  EXPECT_EQ(lines.back(), "</body></html>");
  // A long caption is shortened inside the legend, which keeps its end.
  EXPECT_TRUE(has(lines, "ccc , black line - composite</i><br></p><br>"));
}

}  // namespace
}  // namespace pendrel
