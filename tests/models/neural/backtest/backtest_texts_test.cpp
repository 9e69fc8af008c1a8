/*
 * Checks the texts that describe back-testing models, criteria, statistics and results, character
 * for character, along with the work estimate and the searches for the best and second-best
 * combination. Most tests walk a table of cases and name the current row with SCOPED_TRACE, so a
 * failure shows which row broke. Model() supplies the settings that reappear in the expected
 * strings, so changing one of its numbers changes many of them. The ranking tests share one
 * record: Make fills it, Allocate clears its statistics, and SetStat or Outcome then puts in the
 * few values a test needs. Values set before Allocate are lost.
 */
#include "models/neural/backtest/backtest_texts.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "events/models/event_models.h"
#include "foundation/files/program_files.h"
#include "models/neural/backtest/backtest_fixture.h"
#include "models/neural/engine/net_settings_block.h"

namespace pendrel::test {
namespace {

using TextsTest = BackTestingTest;

// The kind selects which settings the texts show: 0 is all bars, 1 the last 500 bars ("bi=500")
// and 2 multiframe ("sm=6.500000", taken from Memory).
TBT_Model_Info Model(const std::string& name, std::int32_t kind) {
  TBT_Model_Info m;
  m.Name = name;
  m.RegimeKind = kind;
  m.BasicInterval = 500;
  m.Memory = 6.5;
  m.TrainingSteps = 3000;
  m.HiddenNeurons = 32;
  return m;
}

// The estimate is events x training steps x hidden units. The event count is fixed for the
// built-in models and read from the model file for the others.
TEST_F(TextsTest, BuiltInModelsAndTheirWorkEstimate) {
  struct Case {
    const char* name;
    bool spectral, astro;
    std::int64_t events;
  };
  // Recognising a built-in model depends on letter case, but its event count does not: "astro nn
  // model" is not an astro model here, yet still counts 500 events. A suffix is accepted only
  // after a semicolon, so "Astro NN Model2" is taken for neither model and estimates 0, like a
  // file that does not exist.
  const Case cases[] = {
      {"Astro NN Model", false, true, 500},
      {"Astro NN Model;cycles of the Sun", false, true, 500},
      {"astro nn model", false, false, 500},
      {"astro nn model;x", false, false, 500},
      {"Spectral NN Model", true, false, 320},
      {"SPECTRAL NN MODEL", false, false, 320},
      {"Current Model", false, false, 500},
      {"Astro NN Model2", false, false, 0},
      {"three.hyp", false, false, 3},
      {"missing.hyp", false, false, 0},
  };
  TEvList three;
  TEventDef def;
  for (int i = 0; i < 3; ++i) three.Add(def, "e" + std::to_string(i), 1, 1, 0, 2.2);
  // The directory must exist before the list is saved. The file name is appended directly, so
  // ProgramFilePath("Lib") has to end in a separator.
  std::filesystem::create_directories(ProgramFilePath("Lib"));
  ASSERT_TRUE(three.SaveToFile(ProgramFilePath("Lib") + "three.hyp", ""));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBT_Model_Info m = Model(c.name, 0);
    m.TrainingSteps = 100000;
    m.HiddenNeurons = 100000;
    EXPECT_EQ(IsSpectralNNModel(m), c.spectral);
    EXPECT_EQ(IsAstroNNModel(m), c.astro);
    // 64 bits: 500 x 1e5 x 1e5 does not fit in 32.
    EXPECT_EQ(ModelWorkEstimate(m), c.events * 10000000000LL);
  }
}

TEST(ModelDescriptionTest, EveryForm) {
  test::SavedProgramState saved;
  // The two paths differ in directory, separator and letter case, yet both must come out as
  // "trend.hyp".
  const TBT_Model_Info all = Model("Lib/Trend.HYP", 0);
  TBT_Model_Info last = Model("C:\\Models\\Trend.HYP", 1);
  // ModelChoice selects the ending of the list and plain forms: 0 gives "NN+LIN", 1 gives "NN" and
  // 2 gives "LIN".
  last.ModelChoice = 1;
  TBT_Model_Info multi = Model("trend.hyp", 2);
  multi.ModelChoice = 2;
  // StepUnit 1 changes the unit after the 3000 from "steps" to "epoh".
  multi.StepUnit = 1;
  struct Case {
    const char* name;
    // The row keeps a reference, so the three models above must outlive the table.
    const TBT_Model_Info& model;
    std::int32_t form;
    std::string text;
  };
  // Forms 2, 57 and 99 share one layout and differ only in what the model's kind adds: nothing,
  // "bi=500" or "sm=6.500000". From 100 on each number has its own layout, and a number without
  // one, such as 103 or -1, gives an empty string.
  const Case cases[] = {
      {"list, all bars", all, 0,
       "\x02\x15trend.hyp\x05 (TI=All bars 3000 steps) (hidden=32 ; NN+LIN)"},
      {"plain, last bars", last, 1,
       "trend.hyp (TI=500 bars before LBC 3000 steps) (hidden=32 ; NN)"},
      {"plain, multiframe", multi, 1,
       "trend.hyp (nn multiframe sm=6.500000 3000 epoh) (hidden=32 ; LIN)"},
      {"combo, all bars", all, 2, "trend.hyp ;h32"},
      {"combo, last bars", last, 57, "trend.hyp ;h32;bi=500"},
      {"combo, multiframe", multi, 99, "trend.hyp ;h32;sm=6.500000"},
      {"name", last, 100, "trend.hyp"},
      {"hidden", last, 101, "32 hidden"},
      {"report, all bars", all, 102, "trend.hyp ;h32 all bars<br> train 3000 steps)"},
      {"report, last bars", last, 102,
       "trend.hyp ;h32;bi=500 500 before LBC<br> train 3000 steps)"},
      {"report, multiframe", multi, 102,
       "trend.hyp ;h32;sm=6.500000 multiframe sm=6.500000<br> train 3000 epoh)"},
      {"topology, all bars", all, 108,
       "<b>Topology:</b> 32 hidden units; <b>Training interval:</b> all available points before "
       "LBC; <b>Train:</b> train 3000 steps)"},
      {"topology, last bars", last, 108,
       "<b>Topology:</b> 32 hidden units; <b>Training interval:</b> last 500 price points before "
       "LBC; <b>Train:</b> train 3000 steps)"},
      {"topology, multiframe", multi, 108,
       "<b>Topology:</b> 32 hidden units; <b>Training interval:</b> multiframe sm=6.500000"
       "<b>Train:</b> train 3000 epoh)"},
      {"grouping", all, 1001, "trend.hyp"},
      {"no such form", all, 103, ""},
      {"no such form either", all, -1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NNModelDescription(c.model, c.form), c.text);
  }

  // The spectral and astro models show their option summaries.
  TBT_Model_Info spectral = Model("Spectral NN Model", 0);
  spectral.FixedCycles.BasicInterval = 0;
  // The summary is computed rather than written out, so these checks cover only how it is wrapped:
  // in parentheses for forms 100 and 2, after a line break for form 1001.
  const std::string fixed = ModelSettingsSummary(spectral.FixedCycles);
  EXPECT_EQ(NNModelDescription(spectral, 100), "spectral nn model (" + fixed + ")");
  EXPECT_EQ(NNModelDescription(spectral, 1001), "spectral nn model<br>" + fixed);
  TBT_Model_Info astro = Model("Astro NN Model", 0);
  const std::string projection = ProjectionSummary(astro.AstroCycles);
  EXPECT_EQ(NNModelDescription(astro, 2), "astro nn model (" + projection + ") ;h32");
  EXPECT_EQ(NNModelDescription(astro, 1001), "astro nn model<br>" + projection);

  // HTML forms show a name as text; the others as it is.
  const TBT_Model_Info tag = Model("<b>&.hyp", 1);
  EXPECT_EQ(NNModelDescription(tag, 1001), "&lt;b&gt;&amp;.hyp");
  EXPECT_EQ(NNModelDescription(tag, 102),
            "&lt;b&gt;&amp;.hyp ;h32;bi=500 500 before LBC<br> train 3000 steps)");
  EXPECT_EQ(NNModelDescription(tag, 100), "<b>&.hyp");
}

TEST(CriterionDescriptionTest, EveryKindInBothForms) {
  // Each setting gets a different number, so a text that picks up the wrong field fails: 20 bars,
  // 3 trades, a 2.5% swing, a window of 15.
  const auto criterion = [](std::int32_t kind) {
    TBT_Criterion c;
    c.Kind = kind;
    c.BarsAfterLbc = 20;
    c.AmountOfTrades = 3;
    c.MinSwing = 2.5;
    c.TwoTradesWindow = 15;
    return c;
  };
  TBT_Criterion close_corr = criterion(0);
  // CompareMode picks the series compared with: for kind 0, 0 means the index and 1 the close; for
  // kind 9, 2 means the reconstruction against the close.
  close_corr.CompareMode = 1;
  TBT_Criterion reconstr_var = criterion(9);
  reconstr_var.CompareMode = 2;
  TBT_Criterion lrd = criterion(6);
  lrd.DirectionMethod = 3;
  TBT_Criterion trades_first = criterion(7);
  trades_first.TradeMode = 1;
  trades_first.Inversion = 1;
  struct Case {
    const char* name;
    TBT_Criterion c;
    std::string list;
  };
  // Some literals are split after a marker because a hex escape takes in every hex digit that
  // follows. Unsplit, the C of "Correlation" or the 2 of "20 bars" would become part of the
  // escape. An unknown kind still yields the two opening markers.
  const Case cases[] = {
      {"correlation with the index", criterion(0),
       "\x02\x15"
       "Correlation with index \x05"
       "20 bars after LBC"},
      {"correlation with the close", close_corr,
       "\x02\x15"
       "Correlation with close \x05"
       "20 bars after LBC"},
      {"variance of the reconstruction", reconstr_var,
       "\x02\x15Variance (reconstr.-close) \x05"
       "20 bars after LBC"},
      {"next bar, target", criterion(1),
       "\x02\x15Next trade (Projection<->Target)\x05 price movement"},
      {"next bar, close", criterion(3),
       "\x02\x15Next trade (Projection<->Close)\x05 price movement"},
      {"next bar, reconstruction", criterion(5),
       "\x02\x15Next trade (Reconstruction Close<->Close)\x05 price movement"},
      {"coincidence, target", criterion(2),
       "\x02\x15"
       "Coincidence (Projection<->Target)\x05"
       "20 bars after LBC"},
      {"coincidence, close", criterion(4),
       "\x02\x15"
       "Coincidence (Projection<->Close)\x05"
       "20 bars after LBC"},
      {"direction", criterion(6),
       "\x02\x15PMD (Primary moving direction)\x05"
       "20 bars after LBC"},
      {"direction by regression", lrd,
       "\x02\x15LRD (Linear regression direction) \x05"
       "20 bars after LBC"},
      {"trades", criterion(7),
       "\x02\x15"
       "3 Trade signals (Swing=2.5%)\x05 "},
      {"trades without the first, inverted", trades_first,
       "\x02\x15"
       "3 Trade signals (Swing=2.5%, exclude first bar ,Inversion)\x05 "},
      {"two trades", criterion(8),
       "\x02\x15"
       "2 Trade signals within 15\x05 bars after LBC"},
      {"no such kind", criterion(10), "\x02\x15"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CriterionDescription(c.c, 0), c.list);
    EXPECT_EQ(CriterionDescription(c.c, 1), WithoutStyleMarkers(c.list));
  }
  // The loop derives its form 1 texts with WithoutStyleMarkers; this one is written out so that
  // the plain form is also checked independently of that function.
  EXPECT_EQ(CriterionDescription(criterion(1), 1),
            "Next trade (Projection<->Target) price movement");
}

TEST(PointStatTextTest, CountsShareChiSquareAndMean) {
  struct Case {
    const char* name;
    TBTStat stat;
    std::int32_t mode;
    bool show_r;
    std::string text;
  };
  // The share is P / (P + M): 30 and 10 give 75.0%. Chi-square appears once the two counts reach
  // 9000 together, so 6000 + 3000 shows it and 5999 + 3000 does not. Mode 1 adds the mean unless
  // it is 0 or 1e10, the mark for no value. Without any counts the text is "***", even if a mean
  // is present.
  const Case cases[] = {
      {"no counts", {0, 0, 5, 0.3, 0, 0}, 1, true, "***"},
      {"counts and mean", {30, 10, 10, 0.25, 0, 0}, 1, true, "+30/-10(75.0%)  r=0.250"},
      {"counts alone", {30, 10, 10, 0.25, 0, 0}, 1, false, "+30/-10(75.0%)"},
      {"mode 0: the mean alone", {30, 10, 10, 0.25, 0, 0}, 0, true, "0.250"},
      {"mode 0 without r", {30, 10, 10, 0.25, 0, 0}, 0, false, ""},
      {"other modes add no mean", {1, 2, 0, -0.5, 0, 0}, 2, true, "+1/-2(33.3%)"},
      {"mean 0 is not shown", {3, 1, 1, 0, 0, 0}, 1, true, "+3/-1(75.0%)"},
      {"no mean", {3, 1, 1, 1e10, 0, 0}, 1, true, "+3/-1(75.0%)"},
      {"chi-square from 9000",
       {6000, 3000, 500, 0, 0, 0},
       1,
       true,
       "+6000/-3000(66.7%) ChSq=500.0"},
      {"below 9000", {5999, 3000, 500, 0, 0, 0}, 1, true, "+5999/-3000(66.7%)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BTPointStatText(c.stat, c.mode, c.show_r), c.text);
  }
}

// A record of one model (32 hidden, last 500 bars), one output and criteria
// of the kinds asked, with statistics set per combination.
class RankingTest : public BackTestingTest {
 protected:
  // The criteria are addressed later by their position in kinds, not by their kind: after Make({0,
  // 1, 6, 9, 2}), criterion 3 is of kind 9.
  void Make(const std::vector<std::int32_t>& kinds) {
    Fill(info, 1, 1, 3, kinds);
    info.Models[0] = Model("Trend.hyp", 1);
    Allocate();
  }
  // Fresh results in which no combination has a value.
  void Allocate() {
    // A failed assertion leaves only this function, not the test that called it. Tests that add
    // models call Allocate again, so that the new models have results too.
    ASSERT_TRUE(info.AllocateResults());
    for (std::int32_t m = 0; m < info.ModelCount(); ++m)
      for (std::int32_t k = 0; k < 2; ++k)
        for (std::int32_t c = 0; c < info.CriterionCount(); ++c)
          SetStat(m, k, c, 0, 0, 0, 1e10, 1e10);
  }
  // The output is always 0. In k, 0 stands for the neural net and 1 for the linear model.
  void SetStat(std::int32_t m, std::int32_t k, std::int32_t c, std::int32_t p, std::int32_t minus,
               double chi, double mean, double mean2) {
    TBTStat& st = info.Stat(m, 0, k, c);
    st.P = p;
    st.M = minus;
    st.ChiSquare = chi;
    st.Mean = mean;
    st.Mean2 = mean2;
  }
  TBack_Testing_Info info;
};

TEST_F(RankingTest, SummaryOfACombination) {
  Make({0, 1, 6, 9, 2});
  SetStat(0, 0, 0, 12, 4, 0, 0, 0);
  SetStat(0, 1, 1, 7, 3, 0, 0, 0);
  struct Case {
    const char* name;
    std::int32_t mode, k, c;
    double value;
    std::string text;
  };
  const std::string nn = "Neural Net (32 hidden)<br>train 500 bars before LBC";
  const std::string lin = "Linear Model<br>train 500 bars before LBC";
  // The figure printed is the value passed in, while the counts in parentheses come from the
  // record. Mode 0 labels it as chi-square, 1 as a mean and 2 as a deviation. Where a criterion
  // has no line for the mode, as with variance by chi-square, the text ends after the forecast
  // line.
  const Case cases[] = {
      {"correlation by chi-square", 0, 0, 0, 4.26,
       nn + "<br>forecast on 5 bars<br>Chi Sq=  4.3 (+12/-4)"},
      {"correlation by mean", 1, 0, 0, 0.31,
       nn + "<br>forecast on 5 bars<br>Av. Correlation=0.3100 (+12/-4)"},
      {"correlation by deviation", 2, 0, 0, 1.5,
       nn + "<br>forecast on 5 bars<br>Norm. Deviation=1.5000"},
      {"coincidence by chi-square", 0, 0, 4, 2,
       nn + "<br>forecast on 7 bars<br>Chi Sq=  2.0 (+0/-0)"},
      {"variance by mean", 1, 0, 3, 12.5, nn + "<br>forecast on 14 bars<br>Av. Variance=12.5000"},
      {"variance by chi-square: nothing", 0, 0, 3, 1, nn + "<br>forecast on 14 bars"},
      {"next bar", 0, 1, 1, 1.6, lin + "<br>Next Day Forecast<br>Chi Sq=1.6000 (+7/-3)"},
      {"direction by mean: nothing", 1, 1, 2, 0.2, lin + "<br>Primary Movement Direction"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NNModelSummaryHtml(info, c.mode, 0, 0, c.k, c.c, c.value), c.text);
  }
  info.Models[0].RegimeKind = 2;
  EXPECT_EQ(NNModelSummaryHtml(info, 1, 0, 0, 0, 3, 1),
            "Neural Net (32 hidden)<br>multiframe sm=6.500000<br>forecast on 14 bars<br>Av. "
            "Variance=1.0000");
  // Kind 0 adds no line about the training interval.
  info.Models[0].RegimeKind = 0;
  EXPECT_EQ(NNModelSummaryHtml(info, 1, 0, 0, 1, 2, 0),
            "Linear Model<br>Primary Movement Direction");
  // Model 1 does not exist in this record, so the text is empty.
  EXPECT_EQ(NNModelSummaryHtml(info, 0, 1, 0, 0, 0, 0), "");
}

TEST_F(RankingTest, BestAndSecondBestOfAModelName) {
  Make({0, 2, 9, 9});
  // Two models of the same name (letter case aside), one other.
  info.Models.push_back(Model("TREND.HYP", 0));
  info.Models.push_back(Model("other.hyp", 1));
  Allocate();
  SetStat(0, 0, 0, 5, 1, 2.0, 0.30, 0.7);
  SetStat(0, 1, 0, 0, 0, 9.0, 0.90, 0.2);  // no counts: no chi-square
  SetStat(1, 0, 1, 8, 1, 5.5, 0.10, 1e10);
  // This model has the best values in every mode, but its name differs, so the results below must
  // not contain them.
  SetStat(2, 0, 0, 9, 0, 50.0, 0.95, 0.1);
  // Variance criteria: the smallest value met wins, whatever came before.
  SetStat(0, 0, 2, 1, 1, 3.0, 0.50, 0.4);
  SetStat(1, 0, 3, 1, 1, 1.0, 0.20, 0.3);

  const std::string name = "trend.hyp";
  EXPECT_EQ(NNModelDescription(info.Models[1], 1001), "trend.hyp");
  EXPECT_DOUBLE_EQ(BestModelScore(info, name, 0), 1.0);  // the last variance met
  EXPECT_DOUBLE_EQ(BestModelScore(info, "TREND.HYP", 1), 0.20);
  // The 0.2 of the linear model is smaller, yet the variance value of 0.3 wins.
  EXPECT_DOUBLE_EQ(BestModelScore(info, name, 2), 0.3);
  // With no match the score keeps its starting value: very low where the largest wins, very high
  // for deviations, where the smallest wins.
  EXPECT_EQ(BestModelScore(info, "nothing.hyp", 0), -10000);
  EXPECT_EQ(BestModelScore(info, "nothing.hyp", 2), 1e14);

  TBTCombination best, second;
  BestModelParameters(info, name, 1, best, second);
  // The fields are model, output, net or linear, criterion and value. The runner-up has no counts,
  // which rules out its chi-square but not its mean of 0.90.
  EXPECT_EQ(best, (TBTCombination{1, 0, 0, 3, 0.20}));
  EXPECT_EQ(second, (TBTCombination{0, 0, 1, 0, 0.90}));
  BestModelParameters(info, name, 2, best, second);
  EXPECT_EQ(best, (TBTCombination{1, 0, 0, 3, 0.3}));
  EXPECT_EQ(second, (TBTCombination{0, 0, 1, 0, 0.2}));
  // Both variables still hold the previous result, so the -1 also shows that a search without a
  // match clears them. Callers have to test Model before using it as an index.
  BestModelParameters(info, "nothing.hyp", 0, best, second);
  EXPECT_EQ(best.Model, -1);
  EXPECT_EQ(second.Model, -1);

  // Without variance criteria the largest (or, for deviations, the
  // smallest) value wins, and the second search skips it.
  info.Criteria[2].Kind = 0;
  info.Criteria[3].Kind = 0;
  BestModelParameters(info, name, 0, best, second);
  EXPECT_EQ(best, (TBTCombination{1, 0, 0, 1, 5.5}));
  EXPECT_EQ(second, (TBTCombination{0, 0, 0, 2, 3.0}));
  EXPECT_DOUBLE_EQ(BestModelScore(info, name, 2), 0.2);
}

TEST_F(RankingTest, EscapedNamesGroupAlike) {
  Make({0});
  info.Models[0].Name = "<b>.hyp";
  Allocate();
  SetStat(0, 0, 0, 4, 1, 1.5, 0.3, 0.1);
  // Models are grouped by the text of form 1001, so a search must be given the escaped name rather
  // than the raw one.
  const std::string text = NNModelDescription(info.Models[0], 1001);
  EXPECT_EQ(text, "&lt;b&gt;.hyp");
  EXPECT_DOUBLE_EQ(BestModelScore(info, text, 0), 1.5);
}

TEST_F(RankingTest, BestAndWorstSuccessRateTexts) {
  Make({1, 2});
  info.Models.push_back(Model("other.hyp", 2));
  info.Models[1].ModelChoice = 2;
  Allocate();
  // Fills one value per shift. For the next-bar criterion a positive value is a success; for
  // coincidence 60 is one and 40 is not. A 1e10 is left out of the total, so 100, 10, -10, 1e10
  // gives 2 of 3, or 66.67%.
  const auto set = [&](std::int32_t m, std::int32_t k, std::int32_t c,
                       const std::vector<double>& v) {
    for (std::size_t s = 0; s < v.size(); ++s)
      info.Outcome(m, 0, k, static_cast<std::int32_t>(s), c).Value = v[s];
  };
  set(0, 0, 0, {100, 10, -10, 1e10});  // 2 of 3
  set(0, 1, 1, {60, 40, 40, 40});      // 1 of 4
  set(1, 0, 1, {60, 70, 80, 90});      // 4 of 4
  set(1, 1, 0, {-100, -10, 10, -10});  // 1 of 4: not strictly lower than model 0's
  EXPECT_EQ(BackTestingBestText(info, 0),
            "66.67% (+2/-1) Next trade (Projection<->Target) price movement  Criteria:out0 NN "
            "\r\n"
            "25.00% (+1/-3) Coincidence (Projection<->Target)7 bars after LBC  Criteria:out0 LIN ");
  // Model -1 searches all models and adds the model's name to each line. Both models have a 25%
  // result, and the first one met is kept as the worst.
  EXPECT_EQ(BackTestingBestText(info, -1),
            "100.00% (+4/-0) Coincidence (Projection<->Target)7 bars after LBC  Criteria:out0  "
            "Model:other.hyp ;h32;sm=6.500000 NN \r\n"
            "25.00% (+1/-3) Coincidence (Projection<->Target)7 bars after LBC  Criteria:out0  "
            "Model:trend.hyp ;h32;bi=500 LIN ");
  TBack_Testing_Info empty;
  EXPECT_EQ(BackTestingBestText(empty, -1), "");
}

TEST(SmallTextsTest, HorizonsAndTrainingInterval) {
  std::bitset<208> h;
  EXPECT_EQ(OutputHorizonText(h), "");
  h.set(0);
  h.set(2);
  EXPECT_EQ(OutputHorizonText(h), "Short;Long Term");
  h.set(1);
  // Bits 3 and 7 together add the word "All" only once.
  h.set(3);
  h.set(7);
  EXPECT_EQ(OutputHorizonText(h), "Short;Medium;Long Term;All");

  TNetSettingsBlock header;
  // 1e10 means that no minimum is set, so the limit follows from the optimal interval: for 100 it
  // lies between 65 and 67.
  header.MinTrainingInterval = 1e10;
  header.OptimalTrainingInterval = 100;
  EXPECT_EQ(NNIntervalIsEnough(header, 67), 0);
  EXPECT_EQ(NNIntervalIsEnough(header, 65), -1);
  // A minimum that is set takes over and is inclusive: 79.5 would pass the limit above but fails
  // against 80.
  header.MinTrainingInterval = 80;
  EXPECT_EQ(NNIntervalIsEnough(header, 80), 0);
  EXPECT_EQ(NNIntervalIsEnough(header, 79.5), -1);
  // The pieces are split because a, b and c are hex digits and would be read into the escapes. The
  // length of 6 counts three markers and three letters; \x01 and \x17 are removed, while \x18
  // stays.
  EXPECT_EQ(WithoutStyleMarkers(std::string("\x01"
                                            "a\x17"
                                            "b\x18"
                                            "c",
                                            6)),
            "ab\x18"
            "c");
}

}  // namespace
}  // namespace pendrel::test
