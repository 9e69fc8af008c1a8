/*
 * Checks how the outcomes of back-testing steps become statistics and decisions. Most tests fill a
 * small scenario, let RecountBackTestingStat count it, and read back the successes P, the failures
 * M, the means, the chi-square and the best combination. A value of 1e10 stands for an absent
 * outcome throughout and must not be counted. Further tests cover the filter that limits a
 * recount, and the success rates by which a model is judged hopeless. The chi-square is also
 * compared with SciPy, run as a separate Python process.
 */
#include "models/neural/backtest/backtest_statistics.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <fstream>
#include <sstream>

#include "foundation/time/calendar.h"
#include "models/neural/backtest/backtest_fixture.h"

namespace pendrel::test {
namespace {

// Builds scenarios from plain lists of outcomes. Outcomes writes the same values to both parts k,
// so a test that needs the parts to differ changes one of them afterwards.
class StatisticsTest : public BackTestingTest {
 protected:
  // One model and output; the outcomes of criterion c over the steps.
  void Outcomes(TBack_Testing_Info& info, const std::vector<std::int32_t>& kinds,
                const std::vector<std::vector<TBTOutcome>>& values) {
    // The longest list sets the number of increments: six values give n = 5, as steps start at 0.
    // Shorter lists leave their remaining steps as AllocateResults made them.
    std::int32_t n = 0;
    for (const auto& v : values) n = std::max(n, static_cast<std::int32_t>(v.size()) - 1);
    Fill(info, 1, 1, n, kinds);
    ASSERT_TRUE(info.AllocateResults());
    for (std::size_t c = 0; c < values.size(); ++c)
      for (std::size_t s = 0; s < values[c].size(); ++s)
        for (std::int32_t k = 0; k < 2; ++k)
          info.Outcome(0, 0, k, static_cast<std::int32_t>(s), static_cast<std::int32_t>(c)) =
              values[c][s];
  }
  // Turns plain numbers into outcomes without a second value.
  static std::vector<TBTOutcome> Firsts(const std::vector<double>& v) {
    std::vector<TBTOutcome> out;
    for (double x : v) out.push_back({x, 1e10});
    return out;
  }
};

TEST_F(StatisticsTest, NextBarMovesCountAndBalance) {
  TBack_Testing_Info info;
  Outcomes(info, {1}, {Firsts({100, 10, -10, 100, 1e10, -100})});
  std::int32_t effective = -1;
  TQoraDoubleList balance;
  // An old entry, which the recount has to discard: the list must end with one entry per step, not
  // seven.
  balance.Add(42);
  RecountBackTestingStat(info, nullptr, effective, &balance);
  const TBTStat& st = info.Stat(0, 0, 0, 0);
  EXPECT_EQ(st.P, 3);
  EXPECT_EQ(st.M, 2);
  EXPECT_DOUBLE_EQ(st.Mean, 0.2);
  // Of the 5 moves present 2.5 would be expected on each side, and (3 - 2.5)² / 2.5 = 0.1.
  EXPECT_DOUBLE_EQ(st.ChiSquare, 0.1);
  EXPECT_EQ(st.Mean2, 1e10);
  EXPECT_EQ(effective, 5);
  // Both parts count into the balance of each step.
  ASSERT_EQ(balance.Count(), 6);
  const std::vector<double> expected{2, 2, -2, 2, 0, -2};
  for (std::int32_t s = 0; s < 6; ++s) EXPECT_EQ(balance.Get(s), expected[s]) << s;
  // Six steps: the best is by chi-square, and it is flagged.
  EXPECT_EQ(info.BestModel, 0);
  EXPECT_EQ(info.BestOutput, 0);
  EXPECT_EQ(info.BestK, 0);
  EXPECT_EQ(info.BestCriterion, 0);
  EXPECT_EQ(st.Best, 1);
  // Part 1 has the same numbers as part 0; the first of equals is the best, and only it is
  // flagged.
  EXPECT_EQ(info.Stat(0, 0, 1, 0).Best, 0);
}

TEST_F(StatisticsTest, EachKindCountsItsOwnWay) {
  struct Case {
    const char* name;
    std::int32_t kind;
    std::vector<TBTOutcome> values;
    std::int32_t p, m;
    double mean, mean2;
  };
  // In the correlation case the 0 enters the mean but neither count: (0.5 - 0.25 + 0) / 3. Second
  // values are averaged on their own, (0.1 + 0.3 + 0.5) / 3 = 0.3, even where the first is absent.
  // For directions the 0.5 is left out altogether, so the mean is 1/3.
  const Case cases[] = {
      {"correlation: sign, mean of values and of second values",
       0,
       {{0.5, 0.1}, {-0.25, 0.3}, {0, 1e10}, {1e10, 0.5}},
       1,
       1,
       0.25 / 3,
       0.3},
      {"coincidence per cent against 50", 2, Firsts({60, 50, 40, 80, 1e10}), 2, 1, 57.5, 1e10},
      {"trades per cent", 7, Firsts({100, 0, 0}), 1, 2, 100.0 / 3, 1e10},
      {"directions only +1 and -1", 6, Firsts({1, -1, 1, 0.5, 1e10}), 2, 1, 1.0 / 3, 1e10},
      {"variance: sums only", 9, {{2, 2}, {4, 4}, {1e10, 1e10}}, 0, 0, 3, 3},
      {"unknown kind counts nothing", 12, Firsts({5, -5}), 0, 0, 1e10, 1e10},
      {"nothing present", 1, Firsts({1e10, 1e10}), 0, 0, 1e10, 1e10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBack_Testing_Info info;
    Outcomes(info, {c.kind}, {c.values});
    std::int32_t effective = 0;
    RecountBackTestingStat(info, nullptr, effective, nullptr);
    const TBTStat& st = info.Stat(0, 0, 1, 0);
    EXPECT_EQ(st.P, c.p);
    EXPECT_EQ(st.M, c.m);
    EXPECT_NEAR(st.Mean, c.mean, 1e-12);
    EXPECT_NEAR(st.Mean2, c.mean2, 1e-12);
  }
}

// The chi-square of P against M is one of the two equal terms of Pearson's
// statistic with equal expected counts, and 0 unless P > M.
TEST_F(StatisticsTest, ChiSquareIsHalfOfSciPysStatistic) {
  // The pairs cover P above, equal to and below M, and no outcomes at all. For 30 and 10 the
  // expected count is 20, so one term is 10² / 20 = 5 and the full statistic is 10.
  const std::vector<std::pair<std::int32_t, std::int32_t>> pairs{
      {3, 2}, {30, 10}, {1, 0}, {51, 49}, {600, 400}, {999, 1}, {7, 3}, {5, 5}, {3, 7}, {0, 0}};
  std::vector<std::vector<TBTOutcome>> values;
  for (const auto& [p, m] : pairs) {
    std::vector<double> v(static_cast<std::size_t>(p), 100.0);
    v.insert(v.end(), static_cast<std::size_t>(m), -100.0);
    v.push_back(1e10);
    values.push_back(Firsts(v));
  }
  TBack_Testing_Info info;
  Outcomes(info, std::vector<std::int32_t>(pairs.size(), 3), values);
  std::int32_t effective = 0;
  RecountBackTestingStat(info, nullptr, effective, nullptr);
  // The largest number of present outcomes over the criteria, here 600 + 400 or 999 + 1; the
  // absent last value is not counted.
  EXPECT_EQ(effective, 1000);

  const std::string path = dir_.file("pairs.txt");
  {
    // The inner block closes the file, so that its contents are on the disk before the script
    // reads them.
    std::ofstream out(path);
    for (const auto& [p, m] : pairs) out << p << " " << m << "\n";
  }
  QProcess python;
  // Debian's own python3, where python3-scipy installs.
  python.start("/usr/bin/python3",
               {QString(PENDREL_TEST_DATA_DIR) + "/backtest/chisquare_oracle.py",
                QString::fromStdString(path)});
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  std::istringstream lines(python.readAllStandardOutput().toStdString());
  for (std::size_t c = 0; c < pairs.size(); ++c) {
    const auto [p, m] = pairs[c];
    SCOPED_TRACE(std::to_string(p) + " / " + std::to_string(m));
    std::string word;
    ASSERT_TRUE(lines >> word);
    // The pair 0 / 0 has no statistic and comes back as "nan", where the recount gives 0.
    const double scipy = word == "nan" ? 0 : std::stod(word);
    const TBTStat& st = info.Stat(0, 0, 0, static_cast<std::int32_t>(c));
    EXPECT_EQ(st.P, p);
    EXPECT_EQ(st.M, m);
    // For 3 against 7 SciPy reports 1.6, but a surplus of failures must not look like a good
    // result, so 0 is expected.
    if (p > m)
      EXPECT_NEAR(st.ChiSquare, scipy / 2, 1e-12 * scipy);
    else
      EXPECT_EQ(st.ChiSquare, 0);
  }
}

TEST_F(StatisticsTest, FilterSelectsStepsPartsModelAndCriteria) {
  TBack_Testing_Info info;
  Fill(info, 2, 1, 9, {1, 1});
  ASSERT_TRUE(info.AllocateResults());
  for (std::int32_t m = 0; m < 2; ++m)
    for (std::int32_t k = 0; k < 2; ++k)
      for (std::int32_t c = 0; c < 2; ++c)
        for (std::int32_t s = 0; s <= 9; ++s) info.Outcome(m, 0, k, s, c).Value = 100;
  for (std::int32_t s = 0; s <= 9; ++s) info.StepMoments[static_cast<std::size_t>(s)] = Moment(s);
  info.Stat(0, 0, 0, 0).P = 99;  // outside the filter: left as it was

  // Together the three choices leave a single combination: model 1, part 1 (the linear model) and
  // criterion 1.
  TBack_Testing_Info_Filter filter;
  filter.Model = 1;
  filter.UseLinear = 1;
  filter.Criteria.set(1);
  struct Case {
    const char* name;
    std::int32_t mode, size, first, last;
    std::int32_t p;
  };
  // The sample size names the last step index, so 3 means steps 0 to 3, which are four. A range
  // includes both ends, 2 to 6 being five steps, and a first step of -1 means no range.
  const Case cases[] = {
      {"all steps", 0, -1, -1, -1, 10},
      {"the first steps", 1, 3, -1, -1, 4},
      {"first steps, all", 1, -1, -1, -1, 10},
      {"beyond N", 1, 50, -1, -1, 10},
      {"a range", 2, -1, 2, 6, 5},
      {"no range chosen", 2, -1, -1, 4, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    filter.SampleMode = c.mode;
    filter.SampleSize = c.size;
    filter.FirstStep = c.first;
    filter.LastStep = c.last;
    std::int32_t effective = 0;
    RecountBackTestingStat(info, &filter, effective, nullptr);
    EXPECT_EQ(info.Stat(1, 0, 1, 1).P, c.p);
    EXPECT_EQ(effective, c.p);
    EXPECT_EQ(info.Stat(1, 0, 0, 1).P, 0);
    EXPECT_EQ(info.Stat(1, 0, 1, 0).P, 0);
    // The planted 99 outside the filter neither changes nor wins the choice of the best.
    EXPECT_EQ(info.Stat(0, 0, 0, 0).P, 99);
    EXPECT_EQ(info.BestModel, 1);
    EXPECT_EQ(info.BestK, 1);
    EXPECT_EQ(info.BestCriterion, 1);
  }

  // By time of day: the steps of the history's bars are at 16:00 each day.
  filter.SampleMode = 3;
  filter.ExcludedHours.Add(15, 17, 0);
  std::int32_t effective = 0;
  RecountBackTestingStat(info, &filter, effective, nullptr);
  EXPECT_EQ(info.Stat(1, 0, 1, 1).P, 0);
}

TEST_F(StatisticsTest, BestByValueOverFewStepsAndByChiSquareOverMore) {
  TBack_Testing_Info info;
  // Four steps (0..3): the largest single outcome wins.
  Outcomes(info, {2, 2}, {Firsts({60, 70, 55, 40}), Firsts({10, 90, 1e10, 20})});
  std::int32_t effective = 0;
  RecountBackTestingStat(info, nullptr, effective, nullptr);
  EXPECT_EQ(info.BestCriterion, 1);
  EXPECT_EQ(info.Stat(0, 0, 0, 1).Best, 1);
  EXPECT_EQ(info.Stat(0, 0, 0, 0).Best, 0);

  // Five steps: the chi-square decides; P not above M gives 0 and no best.
  Outcomes(info, {2, 2}, {Firsts({60, 70, 55, 40, 80}), Firsts({10, 99, 1e10, 20, 30})});
  RecountBackTestingStat(info, nullptr, effective, nullptr);
  EXPECT_EQ(info.BestCriterion, 0);
  EXPECT_DOUBLE_EQ(info.Stat(0, 0, 0, 0).ChiSquare, 0.9);
  EXPECT_EQ(info.Stat(0, 0, 0, 1).ChiSquare, 0);

  // None lies above 50 and the 50 itself counts for neither side, so the chi-square is 0 and every
  // best index becomes -1.
  Outcomes(info, {2}, {Firsts({10, 20, 30, 40, 50})});
  RecountBackTestingStat(info, nullptr, effective, nullptr);
  EXPECT_EQ(info.BestModel, -1);
  EXPECT_EQ(info.BestCriterion, -1);
}

TEST(FilterTest, ExcludedHoursOfTheDayEndsIncluded) {
  TBack_Testing_Info_Filter filter;
  filter.SampleMode = 3;
  filter.ExcludedHours.Add(9.5, 16, 0);
  filter.ExcludedHours.Add(23, 22, 0);  // either order
  struct Case {
    double hours;
    bool admitted;
  };
  for (const Case& c : {Case{12, false}, Case{9.5, false}, Case{16, false}, Case{17, true},
                        Case{9.49, true}, Case{22.5, false}, Case{0, true}}) {
    SCOPED_TRACE(c.hours);
    EXPECT_EQ(filter.Admits(DateToCenturies(2021, 3, 15, c.hours)), c.admitted);
  }
  // A step whose moment is absent has no hour to exclude, so it is admitted.
  EXPECT_TRUE(filter.Admits(1e10));
  // The hours apply in mode 3 only; noon, refused above, now passes.
  filter.SampleMode = 2;
  EXPECT_TRUE(filter.Admits(DateToCenturies(2021, 3, 15, 12)));
}

TEST_F(StatisticsTest, SuccessRatesAndTheHopelessModel) {
  TBack_Testing_Info info;
  // Criterion 0 (next bar): 1 of 4 above 0; criterion 1 (variance) is left
  // out; criterion 2 (coincidence): 3 of 4 above 50, one at 50 neither.
  Outcomes(info, {1, 9, 2},
           {Firsts({10, -10, -100, -10, 1e10}), Firsts({99, 99, 99, 99, 99}),
            Firsts({60, 70, 50, 80, 10})});
  // Without this the linear part would tie with part 0 at 3 of 4; now the best can only be part 0.
  info.Outcome(0, 0, 1, 0, 2).Value = 10;  // the linear model: 2 of 4
  TBTSuccessRate best, worst;
  ASSERT_TRUE(ModelSuccessRates(info, 0, best, worst));
  EXPECT_EQ(best.Criterion, 2);
  EXPECT_EQ(best.K, 0);
  EXPECT_EQ(best.Successes, 3);
  EXPECT_EQ(best.Failures, 1);
  EXPECT_DOUBLE_EQ(best.Rate, 0.75);
  EXPECT_EQ(worst.Criterion, 0);
  EXPECT_EQ(worst.K, 0);
  EXPECT_DOUBLE_EQ(worst.Rate, 0.25);

  EXPECT_FALSE(ModelIsHopeless(info, 0));  // auto-break off
  info.AutoBreak = 1;
  info.AutoBreakMinSampleSize = 4;
  // The best rate, 75 per cent, is what counts, and reaching the limit exactly is still hopeless.
  // At 74.9 the model is kept, and so it is when 5 outcomes are required but only 4 count.
  info.AutoBreakMinPercentage = 75;
  EXPECT_TRUE(ModelIsHopeless(info, 0));
  info.AutoBreakMinPercentage = 74.9;
  EXPECT_FALSE(ModelIsHopeless(info, 0));
  info.AutoBreakMinPercentage = 75;
  info.AutoBreakMinSampleSize = 5;
  EXPECT_FALSE(ModelIsHopeless(info, 0));

  Outcomes(info, {1}, {Firsts({1e10, 1e10})});
  EXPECT_FALSE(ModelSuccessRates(info, 0, best, worst));
  info.AutoBreak = 1;
  // Even a minimum sample of 0 does not condemn a model that has no outcomes, since there is no
  // rate to judge.
  info.AutoBreakMinSampleSize = 0;
  EXPECT_FALSE(ModelIsHopeless(info, 0));
}

}  // namespace
}  // namespace pendrel::test
