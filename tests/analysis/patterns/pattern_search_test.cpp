// The price pattern search over a per-bar table's history: how much history
// it needs and which candidates it compares, the scores against numpy, the
// thinning, the forecast tags, the charts without spread, the stretch-factor
// text, the four filters, "Break" and the ranked results.
#include "analysis/patterns/pattern_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "program_state.h"
#include "python_oracle.h"

namespace pendrel {
namespace {

constexpr double kNone = 1e10;

std::vector<double> RandomWalk(int count, unsigned seed) {
  std::mt19937 engine(seed);
  std::normal_distribution<double> step(0, 1);
  std::vector<double> v(static_cast<std::size_t>(count));
  double x = 100;
  for (double& value : v) {
    value = x;
    x += step(engine);
  }
  return v;
}

TPriceIndexRecord CloseIndex() {
  TPriceIndexRecord index;
  index.SetKind(kIndexStandard);
  index.SetStdField(kClose);
  return index;
}

class PatternSearchTest : public test::ProgramStateTest {
 protected:
  // A history takes the program's bar limit as it stands when it is made;
  // tests before may have left a small one.
  void SetUp() override {
    MaxBars() = 10'000;
    table_ = std::make_unique<TFindDynamic>();
    search_ = std::make_unique<TPatternSearch>(*table_);
  }
  // One bar per `step` from `start` (UT, zone 0), each at its close.
  void Load(const std::vector<double>& closes, double step = DayInCenturies,
            double start = DateToCenturies(2001, 1, 2, 14.5)) {
    TTime_Set& h = table_->History();
    h.StandardOffset = 0;
    h.TimeTick = step;
    for (std::size_t i = 0; i < closes.size(); ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = start + static_cast<double>(i) * step;
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = closes[i];
      ASSERT_TRUE(h.AddBar(std::move(bar)));
    }
    h.AfterLoad();
    search_->Settings.Target = CloseIndex();
    search_->CreateSeries();
  }
  double Moment(int bar) const { return table_->History().Bar(bar)->Moment; }
  std::vector<double> PointX() const {
    std::vector<double> x;
    for (int i = 0; i < search_->SimilarityPoints.Count(); ++i)
      x.push_back(search_->SimilarityPoints.Get(i).X);
    return x;
  }
  std::vector<int> EndBars() const {
    std::vector<int> ends;
    for (int i = 0; i < search_->Results.Count(); ++i)
      ends.push_back(ResultEndBar(search_->Results.Get(i)));
    return ends;
  }
  void Find(int latest_end) { search_->FindPatterns(latest_end, search_->Results); }

  std::unique_ptr<TFindDynamic> table_;
  std::unique_ptr<TPatternSearch> search_;
};

TEST_F(PatternSearchTest, SearchesOnlyWithFourTimesTheChartAndComparesEveryStep) {
  Load(RandomWalk(500, 1));
  search_->Settings.CriticalCorrelation = 0;
  Find(399);  // below Round(4 x 100 x 1)
  EXPECT_EQ(search_->SimilarityPoints.Count(), 0);
  EXPECT_EQ(search_->Results.Count(), 0);
  EXPECT_EQ(search_->LatestEnd, 399);
  Find(400);
  // c = 1 .. 200, each point at its bar c + L - 1.
  const std::vector<double> x = PointX();
  ASSERT_EQ(x.size(), 200u);
  EXPECT_EQ(x.front(), Moment(100));
  EXPECT_EQ(x.back(), Moment(299));
  EXPECT_GT(search_->Results.Count(), 0);
  search_->Settings.Step = 5;
  Find(400);
  ASSERT_EQ(search_->SimilarityPoints.Count(), 40);
  for (int i = 0; i < 40; ++i)
    EXPECT_EQ(search_->SimilarityPoints.Get(i).X, Moment(5 * (i + 1) + 99)) << i;
  // "Back lag" starts the candidates at LatestEnd less it.
  search_->Settings.Step = 1;
  search_->Settings.BackLag = 250;
  Find(500);
  ASSERT_EQ(search_->SimilarityPoints.Count(), 51);  // c = 250 .. 300
  EXPECT_EQ(search_->SimilarityPoints.Get(0).X, Moment(349));
}

// Scores of every candidate against numpy on the pairs the search's rules
// give, gaps in the series included, for the stretch factors of the three
// rules and two criteria.
TEST_F(PatternSearchTest, ScoresAgreeWithNumpyOnTheSamePairs) {
  std::vector<double> closes = RandomWalk(300, 2);
  for (int gap : {30, 31, 77, 140}) closes[static_cast<std::size_t>(gap - 1)] = kNone;
  Load(closes);
  struct Case {
    TPatternCriterion criterion;
    int oracle_kind;
    double sf;
    int latest_end;
  };
  const std::vector<Case> cases = {
      {TPatternCriterion::kCorrelation, 0, 1, 300},
      {TPatternCriterion::kCorrelation, 0, 0.5, 280},
      {TPatternCriterion::kCorrelation, 0, 2, 300},
      {TPatternCriterion::kCorrelation, 0, 1.5, 290},
      {TPatternCriterion::kVarianceMinMax, 1, 1, 300},
      {TPatternCriterion::kVarianceMinMax, 1, 0.5, 300},
      {TPatternCriterion::kVarianceMinMax, 1, 2, 295},
  };
  constexpr int L = 20;
  const std::string file = dir_.file("pattern_cases.txt");
  {
    std::ofstream out(file);
    out.precision(17);
    for (const Case& c : cases) {
      const int last = c.latest_end - static_cast<int>(std::nearbyint(2 * L * c.sf));
      out << L << ' ' << c.latest_end << ' ' << c.sf << ' ' << c.oracle_kind << " 1 " << last
          << '\n';
      for (double v : closes) out << v << ' ';
      out << '\n';
    }
  }
  const std::vector<std::vector<double>> expected =
      test::RunPythonOracle("patterns/pattern_oracle.py", file, cases.size());
  ASSERT_EQ(expected.size(), cases.size());
  for (std::size_t n = 0; n < cases.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(testing::Message() << "criterion " << c.oracle_kind << " sf " << c.sf);
    search_->Settings.Length = L;
    search_->Settings.Criterion = c.criterion;
    search_->Settings.CriticalCorrelation = c.oracle_kind == 0 ? 0 : 95;
    std::ostringstream text;
    text << c.sf;
    search_->Settings.StretchText = text.str();
    Find(c.latest_end);
    ASSERT_EQ(search_->SimilarityPoints.Count(), static_cast<int>(expected[n].size()));
    for (int i = 0; i < search_->SimilarityPoints.Count(); ++i)
      ASSERT_NEAR(search_->SimilarityPoints.Get(i).Y, expected[n][static_cast<std::size_t>(i)],
                  c.oracle_kind == 0 ? 1e-10 : 1e-12)
          << i;  // the correlation's points are 100 r: r within 1e-12
    ASSERT_GT(search_->Results.Count(), 0);
    for (int i = 0; i < search_->Results.Count(); ++i)
      EXPECT_EQ(ResultStretchTag(search_->Results.Get(i)), std::lround(c.sf * 10000));
  }
}

// The thinning's rule restarted from the front after every removal, to hold
// the search's own (which resumes one item before the removal) against.
void ThinFromTheFront(std::vector<TKeyChartCandidate>& c, int length) {
  for (std::size_t round = 0, n = c.size(); round < n; ++round) {
    std::size_t i = 0;
    while (i + 1 < c.size() && std::abs(c[i].EndBar - c[i + 1].EndBar) > length / 2) ++i;
    if (i + 1 >= c.size()) return;
    c.erase(c.begin() + static_cast<std::ptrdiff_t>(
                            std::fabs(c[i + 1].Score) < std::fabs(c[i].Score) ? i + 1 : i));
  }
}

TEST(PatternThinning, CloseNeighboursKeepTheLargerScore) {
  struct Case {
    const char* name;
    std::vector<int> ends;
    std::vector<double> scores;
    int length;
    std::vector<int> kept;
  };
  const std::vector<Case> cases = {
      {"40 bars apart", {100, 140}, {0.6, 0.9}, 100, {140}},
      {"51 bars apart", {100, 151}, {0.6, 0.9}, 100, {100, 151}},
      {"L div 2 apart", {100, 150}, {-0.95, 0.9}, 100, {100}},
      {"odd L", {100, 151}, {0.6, 0.9}, 101, {100, 151}},
      {"a tie loses the first", {100, 120}, {0.7, -0.7}, 100, {120}},
      {"a chain", {100, 120, 140, 200}, {0.9, 0.5, 0.8, 0.1}, 100, {100, 200}},
      {"unordered ends", {300, 100, 120}, {0.5, 0.6, 0.9}, 100, {300, 120}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TKeyChartCandidate> candidates;
    for (std::size_t i = 0; i < c.ends.size(); ++i)
      candidates.push_back({c.ends[i], c.scores[i], 0, 0});
    ThinCandidates(candidates, c.length, {});
    std::vector<int> kept;
    for (const TKeyChartCandidate& k : candidates) kept.push_back(k.EndBar);
    EXPECT_EQ(kept, c.kept);
  }
  // Long random lists as the restarting rule thins them.
  std::mt19937 engine(3);
  for (int trial = 0; trial < 50; ++trial) {
    std::vector<TKeyChartCandidate> a;
    int end = 0;
    for (int i = 0; i < 300; ++i) {
      end += static_cast<int>(engine() % 30) - (i % 40 == 39 ? 400 : 0);
      a.push_back({end, static_cast<double>(engine() % 7) / 7 - 0.5, i, 0});
    }
    std::vector<TKeyChartCandidate> b = a;
    ThinCandidates(a, 40, {});
    ThinFromTheFront(b, 40);
    ASSERT_EQ(a.size(), b.size()) << trial;
    for (std::size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i].ForecastTag, b[i].ForecastTag);
  }
  // A stop before a round leaves the list as the rounds before it made it.
  std::vector<TKeyChartCandidate> c = {{100, 0.1, 0, 0}, {110, 0.2, 0, 0}, {120, 0.3, 0, 0}};
  int rounds = 0;
  ThinCandidates(c, 100, [&rounds](std::int32_t) { return ++rounds <= 1; });
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].EndBar, 110);
}

TEST_F(PatternSearchTest, ForecastTagsNeedFivePairsAfterBothCharts) {
  Load(RandomWalk(400, 4));
  search_->Settings.Length = 20;
  search_->Settings.CriticalCorrelation = 0;
  const auto any_forecast = [this] {
    for (int i = 0; i < search_->Results.Count(); ++i)
      if (ResultForecastTag(search_->Results.Get(i)) != 0) return true;
    return false;
  };
  // The final forecast: only k = 1 exists after the last bar.
  Find(400);
  ASSERT_GT(search_->Results.Count(), 0);
  EXPECT_FALSE(any_forecast());
  // Back testing from bar 396: five bars after it.
  Find(396);
  EXPECT_TRUE(any_forecast());
  Find(397);
  EXPECT_FALSE(any_forecast());
  // A forecast of 4 bars never has five pairs.
  search_->Settings.Forecast = 4;
  Find(300);
  EXPECT_FALSE(any_forecast());
  search_->Settings.Forecast = 5;
  Find(300);
  EXPECT_TRUE(any_forecast());
  for (int i = 0; i < search_->Results.Count(); ++i)
    EXPECT_LE(std::abs(ResultForecastTag(search_->Results.Get(i))), 10000);
}

TEST_F(PatternSearchTest, AChartWithoutSpreadHasNoScore) {
  std::vector<double> closes = RandomWalk(200, 5);
  std::fill(closes.end() - 10, closes.end(), 50.0);
  Load(closes);
  search_->Settings.Length = 10;
  const struct {
    TPatternCriterion criterion;
    bool scored;
  } cases[] = {
      {TPatternCriterion::kCorrelation, false},
      {TPatternCriterion::kVarianceMinMax, false},
      {TPatternCriterion::kCoincidence, false},
      {TPatternCriterion::kVarianceNormalized, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.criterion));
    search_->Settings.Criterion = c.criterion;
    search_->Settings.CriticalCorrelation = 95;
    Find(200);
    EXPECT_EQ(search_->SimilarityPoints.Count() > 0, c.scored);
    if (!c.scored) {
      EXPECT_EQ(search_->Results.Count(), 0);
    }
  }
}

TEST_F(PatternSearchTest, StretchFactorsComeFromTheWordsAboveZero) {
  const struct {
    const char* text;
    std::vector<double> factors;
  } cases[] = {
      {"1.0 ", {1}}, {"0.5;2", {0.5, 2}},      {" 2 ; 1,5", {2, 1.5}}, {"abc -1 0", {}},
      {"", {}},      {"3;;x;0.25", {3, 0.25}},
  };
  for (const auto& c : cases) EXPECT_EQ(StretchFactors(c.text), c.factors) << c.text;
  Load(RandomWalk(500, 6));
  search_->Settings.CriticalCorrelation = 0;
  Find(500);
  ASSERT_GT(search_->SmoothedPoints.Count(), 0);
  search_->Settings.StretchText = "abc -1";
  Find(500);
  EXPECT_EQ(search_->SimilarityPoints.Count(), 0);
  EXPECT_EQ(search_->Results.Count(), 0);
  EXPECT_EQ(search_->SmoothedPoints.Count(), 0);  // no curve of the search before
}

TEST_F(PatternSearchTest, SimilarDayComparesLocalClockMinutesWithoutWrapping) {
  // Hourly bars from 00:00 UT; bar 240 stands at 23:00.
  Load(RandomWalk(240, 7), DayInCenturies / 24, DateToCenturies(2010, 3, 1, 0));
  search_->Settings.Length = 10;
  search_->Settings.CriticalCorrelation = 0;
  search_->Settings.Filter = TPatternFilter::kSimilarDay;
  search_->Settings.ToleranceMinutes = 60;
  Find(240);
  std::set<int> hours;
  for (double x : PointX()) {
    int y, m, d;
    double h, packed;
    CenturiesToDate(x, y, m, d, h, packed);
    hours.insert(static_cast<int>(std::lround(h)) % 24);
  }
  // 22:00 and 23:00; midnight is 1380 minutes from 23:00.
  EXPECT_EQ(hours, (std::set<int>{22, 23}));
  search_->Settings.ToleranceMinutes = 59;
  Find(240);
  hours.clear();
  for (double x : PointX()) {
    int y, m, d;
    double h, packed;
    CenturiesToDate(x, y, m, d, h, packed);
    hours.insert(static_cast<int>(std::lround(h)) % 24);
  }
  EXPECT_EQ(hours, (std::set<int>{23}));
}

TEST_F(PatternSearchTest, ZarFilterTakesTheModelCurveAtTheBarAfterTheChart) {
  Load(RandomWalk(300, 8));
  TTime_Set& h = table_->History();
  // A table over the first 200 bars only: later moments have no slot.
  table_->SetTimeRange(h.Bar(1)->Moment, h.Bar(200)->Moment);
  ASSERT_EQ(table_->Reallocate(200), TReallocation::Done);
  TEventsWeightArray& model = table_->WeightArrays[kModelCurveArray];
  model.SetSize(200);
  for (int slot = 1; slot <= 200; ++slot)
    model.Values[static_cast<std::size_t>(slot)] = slot % 3 == 0 ? 1.0f : slot % 3 == 1 ? 0 : 1e10f;
  search_->Settings.Length = 10;
  search_->Settings.CriticalCorrelation = 0;
  search_->Settings.Filter = TPatternFilter::kZar;
  Find(300);
  std::vector<double> expected;
  for (int c = 1; c <= 280; ++c) {
    const int slot = table_->BarOfTime(h.Bar(c + 10)->Moment);
    if (slot >= 1 && slot <= 200 && slot % 3 == 0) expected.push_back(Moment(c + 9));
  }
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(PointX(), expected);
}

TEST_F(PatternSearchTest, SimilarYearKeepsTheSeasonOfTheLatestChart) {
  // Daily bars over six years; the last bar on 2006-06-25.
  const int bars = 2000;
  const double last = DateToCenturies(2006, 6, 25, 12);
  Load(RandomWalk(bars, 9), DayInCenturies, last - (bars - 1) * DayInCenturies);
  search_->Settings.Length = 10;
  search_->Settings.CriticalCorrelation = 0;
  search_->Settings.Filter = TPatternFilter::kSimilarYear;
  Find(bars);
  // The Sun moves about a degree a day: some 10 days a year around 25 June
  // at bar c + L, one bar after each point's.
  std::set<int> years;
  for (double x : PointX()) {
    int y, m, d;
    double hours, packed;
    CenturiesToDate(x + DayInCenturies, y, m, d, hours, packed);
    const double days = x + DayInCenturies - DateToCenturies(y, 6, 25, 12);
    EXPECT_LE(std::fabs(days / DayInCenturies), 6) << y << "-" << m << "-" << d;
    years.insert(y);
  }
  // The candidates end 2 L bars before the last one, too early for 2006.
  EXPECT_EQ(years, (std::set<int>{2001, 2002, 2003, 2004, 2005}));
  EXPECT_GE(search_->SimilarityPoints.Count(), 5 * 9);
  EXPECT_LE(search_->SimilarityPoints.Count(), 5 * 12);
}

TEST_F(PatternSearchTest, BreakLeavesOneCandidatePerLaterFactorAndNoRanking) {
  Load(RandomWalk(200, 10));
  search_->Settings.Length = 10;
  search_->Settings.CriticalCorrelation = 0;
  search_->Settings.StretchText = "1 1 1";
  int reports = 0;
  search_->Progress = [this, &reports](std::int32_t) {
    if (++reports == 5) search_->BreakFlag = true;
  };
  Find(200);
  EXPECT_EQ(search_->SimilarityPoints.Count(), 7);
  // Every score passes 0: the results in the order compared, not thinned.
  EXPECT_EQ(EndBars(), (std::vector<int>{10, 11, 12, 13, 14, 10, 10}));
  // The next search starts with the flag down.
  search_->Progress = nullptr;
  Find(200);
  EXPECT_EQ(search_->SimilarityPoints.Count(), 3 * 180);
}

TEST_F(PatternSearchTest, ResultsAreRankedWithTheirDateAndDay) {
  Load(RandomWalk(600, 11));
  int shown = 0;
  search_->ShowProgress = [&shown] { ++shown; };
  Find(600);
  EXPECT_EQ(shown, 1);
  ASSERT_GT(search_->Results.Count(), 1);
  for (int i = 0; i + 1 < search_->Results.Count(); ++i)
    EXPECT_GE(search_->Results.Get(i).Value, search_->Results.Get(i + 1).Value);
  for (int i = 0; i < search_->Results.Count(); ++i) {
    const TDoubleAndString& r = search_->Results.Get(i);
    EXPECT_GT(std::fabs(r.Value), 0.5);
    EXPECT_EQ(r.Text, search_->BarDateText(ResultEndBar(r)));
  }
  // 2 January 2001 was a Tuesday.
  EXPECT_EQ(search_->BarDateText(1).substr(search_->BarDateText(1).size() - 4), " TUE");
  // The smoothed curve: the raw scores for period 0, then centred weights.
  ASSERT_EQ(search_->SmoothedPoints.Count(), search_->SimilarityPoints.Count());
  for (int i = 0; i < search_->SmoothedPoints.Count(); ++i)
    ASSERT_EQ(search_->SmoothedPoints.Get(i).Y, search_->SimilarityPoints.Get(i).Y);
  search_->SmoothSimilarity(1);
  const auto y = [this](int i) { return search_->SimilarityPoints.Get(i).Y; };
  EXPECT_NEAR(search_->SmoothedPoints.Get(10).Y, (y(9) / 2 + y(10) + y(11) / 2) / 2, 1e-12);
}

}  // namespace
}  // namespace pendrel
