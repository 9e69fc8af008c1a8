#include "analysis/similarity/similar_periods.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/math/uniform_random.h"
#include "foundation/program/main_window_controls.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "shell/lbc_profile.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

const double kStart = DateToCenturies(1990, 1, 1, 0);

std::vector<double> RandomWalk(int count, unsigned seed, double start = 100) {
  std::mt19937 engine(seed);
  std::normal_distribution<double> step(0, 1);
  std::vector<double> v(static_cast<std::size_t>(count));
  double x = start;
  for (double& value : v) {
    value = x;
    x += step(engine);
  }
  return v;
}

// One tick a day from 1 January 1990, every class 1.
TSmallTickArray ModelOf(const std::vector<double>& closes) {
  TSmallTickArray model;
  for (std::size_t i = 0; i < closes.size(); ++i) {
    const double t = kStart + static_cast<double>(i) * DayInCenturies;
    model.Ticks.push_back({t, closes[i]});
    model.Times.push_back(t);
  }
  model.SetAllClasses(1);
  return model;
}

void ClassesOnlyAt(TSmallTickArray& model, std::initializer_list<int> ticks) {
  model.SetAllClasses(0);
  for (int e : ticks) model.Classes[static_cast<std::size_t>(e)] = 1;
}

std::unique_ptr<TQoraDoubleList> ListOf(const std::vector<double>& values) {
  auto list = std::make_unique<TQoraDoubleList>();
  for (double v : values) list->Add(v);
  return list;
}

std::vector<int> EndsOf(const TQoraDoubleAndIntList& results) {
  std::vector<int> ends;
  for (std::int32_t i = 0; i < results.Count(); ++i) ends.push_back(results.Get(i).Int1);
  return ends;
}

constexpr TMatchKinds kBoth{true, true};
constexpr double kNoLimit = 1e10;

class RecordingGauge : public TProgressGaugeRef {
 public:
  void SetVisible(bool visible) override { events.push_back(visible ? "show" : "hide"); }
  void SetProgress(std::int32_t percent) override { events.push_back(std::to_string(percent)); }
  std::vector<std::string> events;
};

class SimilarPeriods : public test::ProgramStateTest {
 protected:
  // The oracle's key as compared and its r of every stretch (NaN where a
  // spread is zero), for each case of (key, model closes, period).
  struct OracleCase {
    std::vector<double> key, model;
    int period;
  };
  struct Oracle {
    std::vector<double> key;
    std::vector<double> r;
  };
  std::vector<Oracle> RunOracle(const std::vector<OracleCase>& cases) {
    const std::string file = dir_.file("cases.txt");
    {
      std::ofstream out(file);
      out.precision(17);
      for (const OracleCase& c : cases) {
        out << c.key.size();
        for (double v : c.key) out << ' ' << v;
        out << '\n' << c.model.size();
        for (double v : c.model) out << ' ' << v;
        out << '\n' << c.period << '\n';
      }
    }
    QProcess python;
    // Debian's own python3, where python3-numpy and python3-scipy install.
    python.start("/usr/bin/python3",
                 {QString(PENDREL_TEST_DATA_DIR) + "/similarity/similarity_oracle.py",
                  QString::fromStdString(file)});
    std::vector<Oracle> oracles;
    EXPECT_TRUE(python.waitForFinished(60000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    std::istringstream out(python.readAllStandardOutput().toStdString());
    std::string line;
    while (std::getline(out, line)) {
      if (line == "case") {
        oracles.emplace_back();
        std::getline(out, line);
        std::istringstream key_line(line);
        for (double v; key_line >> v;) oracles.back().key.push_back(v);
      } else if (!oracles.empty()) {
        oracles.back().r.push_back(line == "nan" ? std::nan("") : std::stod(line));
      }
    }
    return oracles;
  }

  TUniformRandom random_;
};

TEST_F(SimilarPeriods, CorrelationsAgreeWithNumpy) {
  std::vector<double> closes = RandomWalk(400, 7);
  // A flat run: its stretches have no spread (the mean of equal values can
  // round off them), and never match.
  std::fill(closes.begin() + 100, closes.begin() + 140, 1.0 / 3);
  struct Case {
    const char* name;
    int key_length;
    int period;  // 0: the price search
  } cases[] = {
      {"price, key 4: nothing thinned", 4, 0},
      {"price, key 31", 31, 0},
      {"oscillator, key 4", 4, 20},
      {"oscillator, key 31", 31, 20},
  };
  std::vector<OracleCase> asked;
  for (const Case& c : cases) asked.push_back({RandomWalk(c.key_length, 11, 50), closes, c.period});
  const std::vector<Oracle> oracles = RunOracle(asked);
  ASSERT_EQ(oracles.size(), asked.size());
  for (std::size_t n = 0; n < asked.size(); ++n) {
    const Case& c = cases[n];
    SCOPED_TRACE(c.name);
    const std::vector<double>& key_values = asked[n].key;
    const Oracle& oracle = oracles[n];
    ASSERT_EQ(oracle.r.size(), closes.size() - 2 * key_values.size());
    const TSmallTickArray model = ModelOf(closes);
    const auto key = ListOf(key_values);
    TQoraDoubleAndIntList results;
    if (c.period == 0)
      SearchSimilarByPrice(model, 1, *key, {true, false}, 10000, nullptr, results, kNoLimit,
                           random_);
    else
      SearchSimilarByOscillator(model, 1, *key, {true, false}, 10000, nullptr, results, c.period,
                                kNoLimit, random_);
    ASSERT_GT(results.Count(), 0);
    for (std::int32_t i = 0; i < results.Count(); ++i) {
      const TDoubleAndInt& item = results.Get(i);
      const double expected = oracle.r[static_cast<std::size_t>(item.Int1 - c.key_length + 1)];
      ASSERT_FALSE(std::isnan(expected)) << "a flat stretch matched at " << item.Int1;
      EXPECT_NEAR(item.Value, expected, 1e-12) << item.Int1;
    }
    if (c.key_length == 4) {
      // Nothing thinned: every stretch with r > 0, in the order found.
      std::vector<int> expected_ends;
      for (std::size_t i = 0; i < oracle.r.size(); ++i)
        if (oracle.r[i] > 0) expected_ends.push_back(static_cast<int>(i) + 3);
      EXPECT_EQ(EndsOf(results), expected_ends);
    }
    // The oscillator search leaves the key smoothed.
    ASSERT_EQ(key->Count(), c.key_length);
    for (std::int32_t j = 0; j < key->Count(); ++j)
      EXPECT_NEAR(key->Get(j), oracle.key[static_cast<std::size_t>(j)], 1e-12);
  }
}

TEST_F(SimilarPeriods, AStretchLeavesAKeyLengthAfterIt) {
  // Key 51 on 1,000 ticks: stretches i = 0 .. 897 (last ticks 50 .. 947).
  // The stretch ending at 948 repeats the key exactly and would win.
  const std::vector<double> key_values = RandomWalk(51, 3, 60);
  std::vector<double> closes = RandomWalk(1000, 4);
  std::copy(key_values.begin(), key_values.end(), closes.begin() + 898);
  TSmallTickArray model = ModelOf(closes);
  const auto key = ListOf(key_values);
  TQoraDoubleAndIntList results;
  ClassesOnlyAt(model, {947, 948});
  SearchSimilarByPrice(model, 1, *key, kBoth, 50, nullptr, results, kNoLimit, random_);
  EXPECT_EQ(EndsOf(results), std::vector<int>{947});
  ClassesOnlyAt(model, {948});
  SearchSimilarByPrice(model, 1, *key, kBoth, 50, nullptr, results, kNoLimit, random_);
  EXPECT_EQ(results.Count(), 0);
  // One tick more in the model, and the exact repeat is found.
  closes.push_back(1);
  model = ModelOf(closes);
  ClassesOnlyAt(model, {948});
  SearchSimilarByPrice(model, 1, *key, kBoth, 50, nullptr, results, kNoLimit, random_);
  ASSERT_EQ(results.Count(), 1);
  EXPECT_NEAR(results.Get(0).Value, 1, 1e-12);
}

TEST_F(SimilarPeriods, TheScanEndsAtTheTimeLimit) {
  const TSmallTickArray model = ModelOf(RandomWalk(300, 5));
  const auto key = ListOf(RandomWalk(4, 6));
  TQoraDoubleAndIntList results;
  for (int last : {150, 149, 10}) {
    SCOPED_TRACE(last);
    const double limit = model.Ticks[static_cast<std::size_t>(last)].Time + DayInCenturies / 2;
    SearchSimilarByPrice(model, 1, *key, kBoth, 10000, nullptr, results, limit, random_);
    ASSERT_GT(results.Count(), 0);
    EXPECT_EQ(EndsOf(results).back(), last);
  }
  SearchSimilarByPrice(model, 1, *key, kBoth, 10000, nullptr, results, kStart - 1, random_);
  EXPECT_EQ(results.Count(), 0);
}

TEST_F(SimilarPeriods, MatchKindsChooseTheSignOfR) {
  const TSmallTickArray model = ModelOf(RandomWalk(1500, 8));
  const auto key = ListOf(RandomWalk(31, 9));
  struct Case {
    const char* name;
    TMatchKinds kinds;
    bool positive, negative;
  } cases[] = {
      {"Trend", {true, false}, true, false},
      {"Anti Trend", {false, true}, false, true},
      {"both", {true, true}, true, true},
      {"neither", {false, false}, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TQoraDoubleAndIntList results;
    SearchSimilarByPrice(model, 1, *key, c.kinds, 50, nullptr, results, kNoLimit, random_);
    bool positive = false, negative = false;
    for (std::int32_t i = 0; i < results.Count(); ++i)
      (results.Get(i).Value > 0 ? positive : negative) = true;
    EXPECT_EQ(positive, c.positive);
    EXPECT_EQ(negative, c.negative);
  }
}

TEST_F(SimilarPeriods, AFullListReplacesItsLastItem) {
  // Key 4: nothing is thinned, so the list shows how it was kept.
  TSmallTickArray model = ModelOf(RandomWalk(600, 12));
  const auto key = ListOf(RandomWalk(4, 13));
  TQoraDoubleAndIntList all;
  SearchSimilarByPrice(model, 1, *key, kBoth, 10000, nullptr, all, kNoLimit, random_);
  // Four stretches in time order: |r| middling, low, high, higher.
  const double bands[4][2] = {{0.4, 0.6}, {0.0, 0.3}, {0.7, 0.8}, {0.85, 1.0}};
  std::vector<int> picked;
  for (std::int32_t i = 0; i < all.Count() && picked.size() < 4; ++i) {
    const double a = std::fabs(all.Get(i).Value);
    const auto* band = bands[picked.size()];
    if (a > band[0] && a < band[1]) picked.push_back(all.Get(i).Int1);
  }
  ASSERT_EQ(picked.size(), 4u);
  ClassesOnlyAt(model, {picked[0], picked[1], picked[2], picked[3]});
  TQoraDoubleAndIntList results;
  // Capacity 3: the first three are appended as found; the fourth beats the
  // last of them and takes its place, lost though it is not the weakest;
  // then the list is sorted by |r|.
  SearchSimilarByPrice(model, 1, *key, kBoth, 3, nullptr, results, kNoLimit, random_);
  EXPECT_EQ(EndsOf(results), (std::vector<int>{picked[3], picked[0], picked[1]}));
  // With room for all, they stay in the order found, oldest first.
  SearchSimilarByPrice(model, 1, *key, kBoth, 50, nullptr, results, kNoLimit, random_);
  EXPECT_EQ(EndsOf(results), picked);
}

TEST_F(SimilarPeriods, NeighboursAreThinnedToTheStrongest) {
  TSmallTickArray model = ModelOf(RandomWalk(400, 14));
  const auto key = ListOf(RandomWalk(51, 15));
  TQoraDoubleAndIntList alone_a, alone_b, both;
  ClassesOnlyAt(model, {200});
  SearchSimilarByPrice(model, 1, *key, kBoth, 50, nullptr, alone_a, kNoLimit, random_);
  ClassesOnlyAt(model, {205});
  SearchSimilarByPrice(model, 1, *key, kBoth, 50, nullptr, alone_b, kNoLimit, random_);
  ASSERT_EQ(alone_a.Count(), 1);
  ASSERT_EQ(alone_b.Count(), 1);
  const int stronger =
      std::fabs(alone_a.Get(0).Value) > std::fabs(alone_b.Get(0).Value) ? 200 : 205;
  ClassesOnlyAt(model, {200, 205});
  for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
    random_.Seed(seed);
    SearchSimilarByPrice(model, 1, *key, kBoth, 50, nullptr, both, kNoLimit, random_);
    EXPECT_EQ(EndsOf(both), std::vector<int>{stronger});
  }

  // Keys of 4 and 5 closes: n div 3 is 1, and every group is the drawn
  // result alone.
  model.SetAllClasses(1);
  for (int n : {4, 5}) {
    SCOPED_TRACE(n);
    SearchSimilarByPrice(model, 1, *ListOf(RandomWalk(n, 16)), kBoth, 10000, nullptr, both,
                         kNoLimit, random_);
    EXPECT_EQ(both.Count(), model.Count() - 2 * n);
  }
}

TEST_F(SimilarPeriods, TheGaugeHearsEveryThousandStretches) {
  const TSmallTickArray model = ModelOf(RandomWalk(5000, 17));
  RecordingGauge gauge;
  TQoraDoubleAndIntList results;
  SearchSimilarByPrice(model, 1, *ListOf(RandomWalk(4, 18)), kBoth, 50, &gauge, results, kNoLimit,
                       random_);
  // 4,992 stretches.
  EXPECT_EQ(gauge.events, (std::vector<std::string>{"show", "20", "40", "60", "80", "hide"}));
  gauge.events.clear();
  const auto key = ListOf(RandomWalk(4, 18));
  SearchSimilarByOscillator(model, 2, *key, kBoth, 50, &gauge, results, 10, kNoLimit, random_);
  EXPECT_EQ(gauge.events, (std::vector<std::string>{"show", "hide"}));
  EXPECT_EQ(results.Count(), 0);
}

TEST_F(SimilarPeriods, NothingMatchesAConstantKeyOrAnEmptyModel) {
  const TSmallTickArray model = ModelOf(RandomWalk(300, 19));
  TQoraDoubleAndIntList results;
  SearchSimilarByPrice(model, 1, *ListOf(std::vector<double>(10, 0.1)), kBoth, 50, nullptr, results,
                       kNoLimit, random_);
  EXPECT_EQ(results.Count(), 0);
  SearchSimilarByPrice(TSmallTickArray{}, 1, *ListOf(RandomWalk(10, 1)), kBoth, 50, nullptr,
                       results, kNoLimit, random_);
  EXPECT_EQ(results.Count(), 0);
  SearchSimilarByPrice(model, 1, TQoraDoubleList{}, kBoth, 50, nullptr, results, kNoLimit, random_);
  EXPECT_EQ(results.Count(), 0);
}

// The main history: weekday bars at 14:30 UT (9:30 at the exchange, UTC-5)
// from Monday 6 January 2003, a random walk of closes; its time axis covers
// the bars and `future` slots after them.
class SimilarityFinderTest : public SimilarPeriods {
 protected:
  void SetUp() override { Program().ExcludeWeekendsInNN = false; }

  static void AddBars(TTime_Set& history, int count, unsigned seed, int future = 10) {
    history.StandardOffset = -5;
    const std::vector<double> closes = RandomWalk(count, seed);
    double day = DateToCenturies(2003, 1, 6, 14.5);
    for (int i = 0; i < count; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = day;
      for (int f = 0; f < 4; ++f)
        bar->Fields[static_cast<std::size_t>(f)] = closes[static_cast<std::size_t>(i)];
      ASSERT_TRUE(history.AddBar(std::move(bar)));
      day += (i % 5 == 4 ? 3 : 1) * DayInCenturies;
    }
    history.AfterLoad();
    history.BuildTimeAxis(history.Bar(count)->Moment + future * DayInCenturies);
  }

  TTime_Set history_{5000, DayInCenturies};
};

TEST_F(SimilarityFinderTest, ARunTakesTheKeyBeforeTheEndBarAndListsItsMatches) {
  AddBars(history_, 300, 20);
  TSimilarityFinder finder(history_, nullptr, random_);
  finder.Model = ModelOf(RandomWalk(2000, 21));
  finder.Settings.Order = 30;
  finder.Settings.Kinds = kBoth;
  finder.ResetLines();
  ASSERT_EQ(finder.BestLine.Count(), history_.TimeAxis.Count());
  finder.ApplyFilter();
  ASSERT_TRUE(finder.FindSimilarPeriods(finder.KeyFilterClass(), -1, 3));
  EXPECT_FALSE(finder.Busy);
  EXPECT_EQ(finder.LastEnd, 300);
  ASSERT_EQ(finder.Key.Count(), 31);
  for (std::int32_t j = 0; j < 31; ++j)
    EXPECT_EQ(finder.Key.Get(j), history_.Bar(270 + j)->Fields[kClose]);
  ASSERT_GT(finder.Results.Count(), 0);
  ASSERT_EQ(finder.Rows.size(), static_cast<std::size_t>(finder.Results.Count()));
  EXPECT_EQ(finder.SelectedRow, 0);
  bool inverted = false;
  for (std::int32_t i = 0; i < finder.Results.Count(); ++i) {
    const TDoubleAndInt& item = finder.Results.Get(i);
    std::string date;
    history_.FormatTime(1, false, finder.Model.Times[static_cast<std::size_t>(item.Int1)], false,
                        date);
    char r[16];
    std::snprintf(r, sizeof r, "%.3f", std::fabs(item.Value));
    EXPECT_EQ(finder.Rows[static_cast<std::size_t>(i)],
              (item.Value <= 0 ? "Inv " : "") + date + "  r=" + r);
    inverted = inverted || item.Value < 0;
  }
  EXPECT_TRUE(inverted);
  // The best line is result 0's prices around the end bar.
  const TDoubleAndInt& best = finder.Results.Get(0);
  const double sign = best.Value < 0 ? -1 : 1;
  EXPECT_NEAR(finder.BestLine.Get(300), sign * finder.Model.Ticks[best.Int1].Close, 1e-9);
  EXPECT_NEAR(finder.BestLine.Get(305), sign * finder.Model.Ticks[best.Int1 + 5].Close, 1e-9);
  EXPECT_TRUE(IsMissing(finder.BestLine.Get(300 - 31)));
  EXPECT_FALSE(IsMissing(finder.BestLine.Get(300 - 30)));
}

TEST_F(SimilarityFinderTest, CapacityFollowsTheCommitteeSize) {
  AddBars(history_, 300, 22);
  TSimilarityFinder finder(history_, nullptr, random_);
  finder.Model = ModelOf(RandomWalk(2000, 23));
  // Order 3: nothing is thinned, so the list fills to its capacity.
  finder.Settings.Order = 3;
  finder.Settings.Kinds = kBoth;
  for (const auto& [k, capacity] : {std::pair{25, 75}, std::pair{10, 50}, std::pair{2, 50}}) {
    SCOPED_TRACE(k);
    finder.Settings.CommitteeSize = k;
    ASSERT_TRUE(finder.FindSimilarPeriods(1, -1, 3));
    EXPECT_EQ(finder.Results.Count(), capacity);
  }
}

TEST_F(SimilarityFinderTest, ARunThatCannotGoOnChangesOnlyTheStatisticsAndTheKey) {
  AddBars(history_, 300, 24);
  TSimilarityFinder finder(history_, nullptr, random_);
  finder.Model = ModelOf(RandomWalk(2000, 25));
  finder.Settings.Kinds = kBoth;
  finder.ResetLines();
  ASSERT_TRUE(finder.FindSimilarPeriods(1, -1, 3));
  const std::vector<int> ends = EndsOf(finder.Results);
  const std::vector<std::string> rows = finder.Rows;
  const double best = finder.BestLine.Get(300);
  struct Case {
    const char* name;
    std::int32_t order;
    std::int32_t end_choice;
    bool empty_model;
  } cases[] = {
      {"order at the end bar", 300, 0, false},
      {"order beyond the end bar", 400, 0, false},
      {"an empty model", 50, 0, true},
      {"LBC without an LBC", 50, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TSimilarityFinder copy(history_, nullptr, random_);
    TSimilarityFinder& f = c.empty_model ? copy : finder;
    if (c.empty_model) {
      f.ResetLines();
      f.Results.Add(0.5, 7, 0);
      f.Rows = rows;
      f.LastEnd = 12;
    }
    f.Settings.Order = c.order;
    f.Settings.EndChoice = c.end_choice;
    f.CommitteeCorrelation = f.CommitteeDirection = 50;
    const std::vector<int> before = EndsOf(f.Results);
    const std::int32_t last_end = f.LastEnd;
    EXPECT_FALSE(f.FindSimilarPeriods(1, -1, 3));
    EXPECT_TRUE(IsMissing(f.CommitteeCorrelation));
    EXPECT_TRUE(IsMissing(f.CommitteeDirection));
    EXPECT_EQ(f.Key.Count(), 0);
    EXPECT_EQ(EndsOf(f.Results), before);
    EXPECT_EQ(f.Rows, rows);
    EXPECT_EQ(f.LastEnd, last_end);
    EXPECT_FALSE(f.Busy);
  }
  EXPECT_EQ(EndsOf(finder.Results), ends);
  EXPECT_EQ(finder.BestLine.Get(300), best);
}

TEST_F(SimilarityFinderTest, SelfSimilarityNeverMatchesTheKeyWithItself) {
  AddBars(history_, 1000, 26);
  TSimilarityFinder finder(history_, nullptr, random_);
  finder.Settings.Kinds = kBoth;
  TDownload_From_File self;
  self.Kind = 3;
  bool downloaded = false;
  // As the window's "Self similarity" does: all but the last Order bars.
  LoadSmallTickArray(self, &history_, finder.Settings.Order, finder.Model, {}, downloaded, -1);
  ASSERT_EQ(finder.Model.Count(), 950);
  finder.ApplyFilter();
  ASSERT_TRUE(finder.FindSimilarPeriods(finder.KeyFilterClass(), -1, 3));
  ASSERT_GT(finder.Results.Count(), 0);
  const double limit = history_.Bar(1000 - 100)->Moment - 3 * DayInCenturies;
  for (std::int32_t i = 0; i < finder.Results.Count(); ++i) {
    const TDoubleAndInt& item = finder.Results.Get(i);
    EXPECT_LE(finder.Model.Ticks[static_cast<std::size_t>(item.Int1)].Time, limit);
    // Tick e is bar e + 1; the key runs from bar 950.
    EXPECT_LT(item.Int1 + 1, 950);
    EXPECT_LT(std::fabs(item.Value), 1 - 1e-9);
  }
}

TEST_F(SimilarityFinderTest, TheSameDayOfWeekMatchesOnlyTheEndBarsDay) {
  AddBars(history_, 1001, 27);  // the last bar is a Monday
  TSimilarityFinder finder(history_, nullptr, random_);
  finder.Settings.Kinds = kBoth;
  finder.Settings.Order = 20;
  finder.Settings.FilterKind = kFilterDayOfWeek;
  TDownload_From_File self;
  self.Kind = 3;
  bool downloaded = false;
  LoadSmallTickArray(self, &history_, 20, finder.Model, {}, downloaded, -1);
  finder.ApplyFilter();
  ASSERT_EQ(finder.MainClasses.size(), static_cast<std::size_t>(history_.TimeAxis.Count()));
  EXPECT_EQ(finder.MainClasses[0], 1);
  EXPECT_EQ(finder.MainClasses[1], 2);  // Monday 6 January 2003
  EXPECT_EQ(finder.MainClasses[5], 6);  // Friday
  ASSERT_EQ(finder.KeyFilterClass(), 2);
  ASSERT_TRUE(finder.FindSimilarPeriods(finder.KeyFilterClass(), -1, 3));
  ASSERT_GT(finder.Results.Count(), 3);
  for (std::int32_t i = 0; i < finder.Results.Count(); ++i) {
    int y = 0, m = 0, d = 0;
    double hours = 0, packed = 0;
    CenturiesToDate(finder.Model.Times[static_cast<std::size_t>(finder.Results.Get(i).Int1)], y, m,
                    d, hours, packed);
    EXPECT_EQ(DayOfWeek(y, m, d), 2);
  }
}

TEST_F(SimilarityFinderTest, CalendarFiltersClassTheAxisInExchangeTimeAndTheTicksAsStored) {
  // Main bars at 14:00, 17:00 and 17:30 UT: 9:00, 12:00 and 12:30 at the
  // exchange (UTC-5); the ticks hold those local times themselves.
  history_.StandardOffset = -5;
  const double day = DateToCenturies(2003, 3, 14, 0);  // a Friday
  for (double hour : {14.0, 17.0, 17.5}) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = day + hour / 24 * DayInCenturies;
    bar->Fields[kClose] = hour;
    ASSERT_TRUE(history_.AddBar(std::move(bar)));
  }
  history_.AfterLoad();
  history_.BuildTimeAxis(history_.Bar(3)->Moment);
  TSimilarityFinder finder(history_, nullptr, random_);
  for (double hour : {9.0, 12.0, 12.5, 8.99, 23.5})
    finder.Model.Ticks.push_back({day + hour / 24 * DayInCenturies, 1});
  finder.Model.Ticks.push_back({DateToCenturies(2003, 4, 1, 12), 1});
  finder.Model.Times.resize(finder.Model.Ticks.size());

  struct Case {
    const char* name;
    std::int32_t kind, bucket, choice;
    std::vector<std::int32_t> main;   // entries 0..3
    std::vector<std::int16_t> model;  // the six ticks
    std::int32_t key_class;           // the end bar is bar 3
  } cases[] = {
      {"no filter", kFilterNone, 0, 0, {1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}, 1},
      {"day of week", kFilterDayOfWeek, 0, 0, {1, 6, 6, 6}, {6, 6, 6, 6, 6, 3}, 6},
      {"month", kFilterMonth, 0, 0, {1, 3, 3, 3}, {3, 3, 3, 3, 3, 4}, 3},
      {"hours of 4", kFilterHours, 3, 0, {1, 2, 3, 3}, {2, 3, 3, 2, 5, 3}, 3},
      {"hours of 24 for another choice", kFilterHours, 7, 0, {1, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, 0},
      {"use 9 to 12", kFilterSpecificHours, 0, 0, {0, 1, 1, 0}, {1, 1, 0, 0, 0, 1}, 1},
      {"exclude 9 to 12", kFilterSpecificHours, 0, 1, {0, 0, 0, 1}, {0, 0, 1, 1, 1, 0}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    finder.Settings.FilterKind = c.kind;
    finder.Settings.HoursBucket = c.bucket;
    finder.Settings.HoursChoice = c.choice;
    finder.ApplyFilter();
    EXPECT_EQ(finder.MainClasses, c.main);
    EXPECT_EQ(finder.Model.Classes, c.model);
    EXPECT_EQ(finder.KeyFilterClass(), c.key_class);
  }

  // "Interval": the ticks' dates between the two dates, both days in, in
  // either order; the main classes stay 1.
  finder.Settings.FilterKind = kFilterInterval;
  for (const auto& [since, till] :
       {std::pair{DateToCenturies(2003, 3, 14, 0), DateToCenturies(2003, 3, 31, 0)},
        std::pair{DateToCenturies(2003, 3, 31, 0), DateToCenturies(2003, 3, 14, 0)}}) {
    finder.Settings.IntervalSince = since;
    finder.Settings.IntervalTill = till;
    finder.ApplyFilter();
    EXPECT_EQ(finder.Model.Classes, (std::vector<std::int16_t>{1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(finder.MainClasses, (std::vector<std::int32_t>{1, 1, 1, 1}));
  }
  finder.Settings.IntervalTill = DateToCenturies(2003, 4, 1, 0);
  finder.Settings.IntervalSince = DateToCenturies(2003, 4, 1, 0);
  finder.ApplyFilter();
  EXPECT_EQ(finder.Model.Classes, (std::vector<std::int16_t>{0, 0, 0, 0, 0, 1}));
}

TEST_F(SimilarityFinderTest, TheKeyEndsAtTheLbcWhenAskedTo) {
  TFindDynamic table;
  AddBars(table.History(), 1000, 28);
  TPredictorProfile profile(table);
  TSimilarityFinder finder(table.History(), &profile, random_);
  finder.Model = ModelOf(RandomWalk(3000, 29));
  finder.Settings.Kinds = kBoth;
  finder.Settings.EndChoice = 1;
  EXPECT_EQ(finder.EndBar(), -1);
  profile.SetLbc(table.History().Bar(600)->Moment);
  EXPECT_EQ(finder.EndBar(), 600);
  ASSERT_TRUE(finder.FindSimilarPeriods(1, -1, 3));
  EXPECT_EQ(finder.LastEnd, 600);
  EXPECT_EQ(finder.Key.Get(50), table.History().Bar(600)->Fields[kClose]);
  finder.Settings.EndChoice = 0;
  EXPECT_EQ(finder.EndBar(), 1000);
  // A given end bar wins over the choice.
  ASSERT_TRUE(finder.FindSimilarPeriods(1, 700, 3));
  EXPECT_EQ(finder.LastEnd, 700);
}

}  // namespace
}  // namespace pendrel
