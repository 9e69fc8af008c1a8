// The turbo cycles back testing without its window: the scenario's words
// and estimate, the border zones and placing, the scoring of one
// projection, the run over a synthetic history, the sorting with its pass
// limit, the parameter statistic and the results and library files.
#include "models/spectrum/turbo_cycles/turbo_back_test.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/math/missing_value.h"
#include "foundation/math/uniform_random.h"
#include "temp_dir.h"
#include "turbo_fixture.h"

namespace pendrel {
namespace {

TEST(TurboScenarioTest, WordsAndNumbers) {
  // Blanks and commas both separate, and a run of them yields no empty word.
  EXPECT_EQ(ScenarioWords(" 3,7  10 ,"), (std::vector<std::string>{"3", "7", "10"}));
  // A comma is not a decimal sign, so "0,5" is read as 0 and 5. The word "x" is dropped.
  EXPECT_EQ(FloatWords("3 x 1.5,0,5"), (std::vector<double>{3, 1.5, 0, 5}));
  // 3.5 is left out and not rounded, while a negative integer is kept.
  EXPECT_EQ(IntegerWords("1 3.5 10 -2"), (std::vector<std::int32_t>{1, 10, -2}));
  struct Word {
    const char* word;
    std::optional<std::int32_t> number;
  };
  // The digits of a word are joined whatever stands between them, so "1X0" gives 10. A word
  // without a digit gives no number, which is different from 0.
  const Word words[] = {{"10CD", 10},  {"10", 10},         {"CD", std::nullopt},
                        {"50RPO", 50}, {"", std::nullopt}, {"1X0", 10}};
  for (const Word& w : words) {
    SCOPED_TRACE(w.word);
    EXPECT_EQ(WordNumber(w.word), w.number);
  }
  using Periods = std::optional<std::pair<std::int32_t, std::int32_t>>;
  struct Target {
    const char* word;
    Periods periods;
  };
  // A single period serves for both sides. With a slash each side needs its own number, or the
  // whole target is refused.
  const Target targets[] = {{"50RPO/100RPO", std::make_pair(50, 100)},
                            {"50RPO", std::make_pair(50, 50)},
                            {"RPO/100RPO", std::nullopt},
                            {"50RPO/RPO", std::nullopt}};
  for (const Target& t : targets) {
    SCOPED_TRACE(t.word);
    EXPECT_EQ(TargetPeriods(t.word), t.periods);
  }
}

TEST(TurboScenarioTest, TheDefaultScenarioEstimates2304Models) {
  const TTurboScenario s;
  // With -1 for the number of bars the estimate covers the models and lines alone, and the text
  // about the bars stays empty.
  TTurboEstimate e = EstimateTurboScenario(s, -1);
  EXPECT_EQ(e.Models, 2304);
  EXPECT_EQ(e.Lines, 2304 * 1000);
  EXPECT_EQ(e.ModelsText, "2304 model 2304000 proj. lines");
  EXPECT_EQ(e.BarsText, "");
  // 15 periods of 3000 bars are needed; 5000 - 1000 - 1000 - 10 are there.
  e = EstimateTurboScenario(s, 5000);
  EXPECT_EQ(e.Available, 2990);
  EXPECT_EQ(e.Needed, 45000);
  EXPECT_TRUE(e.Short);
  EXPECT_EQ(e.BarsText, "2990 training bars, needs 45000 bars");

  // Of the 500 bars, 100 for testing, none for validation and a horizon of 1 are taken off
  // together: 399. The longest usable memory is 2 and Max is raised from 50 to 100, so 2 * 100 =
  // 200 bars are needed. The lines per model are the 100 testing bars here.
  TTurboScenario small = s;
  small.Kind = TBorderKind::kOneByOne;
  small.Testing = 100;
  small.Validate = 0;
  small.SpectrumMemories = "2 x -5";  // "x" counts as 1, -5 is not positive
  small.MaxPeriods = "50";            // at least 100
  small.Criteria = "CD";              // a horizon of 1
  e = EstimateTurboScenario(small, 500);
  EXPECT_EQ(e.Lines, e.Models * 100);
  EXPECT_EQ(e.Available, 399);
  EXPECT_EQ(e.Needed, 200);
  EXPECT_FALSE(e.Short);
  // Without a positive memory there is no period to multiply, and the need is 0 instead of a
  // negative number.
  small.SpectrumMemories = "-3";
  EXPECT_EQ(EstimateTurboScenario(small, 500).Needed, 0);
}

TEST(TurboBordersTest, ZonesAndTheThreeKinds) {
  // The zones are counted back from the end: C = 3000 - 10 - 1 = 2989, B lies 1000 before C and A
  // 1000 before B. The horizon kept free after C lets the last border still be scored.
  const TBorderZones z = TurboBorderZones(3000, 1000, 1000, 10);
  EXPECT_EQ(z.A, 989);
  EXPECT_EQ(z.B, 1989);
  EXPECT_EQ(z.C, 2989);
  // With 500 bars C is 489, and A would fall to 489 - 2000 = -1511, so it is raised to 10.
  const TBorderZones clamped = TurboBorderZones(500, 1000, 1000, 10);
  EXPECT_EQ(clamped.A, 10);
  EXPECT_EQ(clamped.C, 489);

  TUniformRandom random;
  // A fixed seed makes the random borders below the same on each run.
  random.Seed(3);
  // Five borders leave four steps of (2989 - 989) / 4 = 500, with both ends included. A single
  // border has no step and is placed at A.
  std::vector<std::int32_t> b = PlaceTurboBorders(TBorderKind::kSubsequent, 5, z, random);
  EXPECT_EQ(b, (std::vector<std::int32_t>{989, 1489, 1989, 2489, 2989}));
  EXPECT_EQ(PlaceTurboBorders(TBorderKind::kSubsequent, 1, z, random),
            (std::vector<std::int32_t>{989}));

  // Both ends of the range may be drawn, and no border may be drawn twice, as a repeat would count
  // one score double.
  b = PlaceTurboBorders(TBorderKind::kRandom, 500, z, random);
  ASSERT_EQ(b.size(), 500u);
  EXPECT_EQ(std::set<std::int32_t>(b.begin(), b.end()).size(), 500u);
  for (std::int32_t p : b) {
    EXPECT_GE(p, z.A);
    EXPECT_LE(p, z.C);
  }
  // More samples than borders: each border once, then the placing stops.
  const TBorderZones narrow{100, 105, 110, 10};
  b = PlaceTurboBorders(TBorderKind::kRandom, 1000, narrow, random);
  // The borders come in random order, so they are sorted before being compared with 100 to 110.
  std::sort(b.begin(), b.end());
  std::vector<std::int32_t> every(11);
  for (int i = 0; i < 11; ++i) every[static_cast<std::size_t>(i)] = 100 + i;
  EXPECT_EQ(b, every);

  // The borders run upward from A without gaps. Here C - A - 1 = 9, so the last is 108.
  b = PlaceTurboBorders(TBorderKind::kOneByOne, 9, narrow, random);
  EXPECT_EQ(b.size(), 9u);
  EXPECT_EQ(b.front(), 100);
  EXPECT_EQ(b.back(), 108);
  // C - A - 1 not positive: no border.
  EXPECT_TRUE(PlaceTurboBorders(TBorderKind::kOneByOne, 0, {100, 100, 101, 10}, random).empty());
}

class TurboScoringTest : public TurboHistoryTest {};

TEST_F(TurboScoringTest, DirectionAndCorrelationOverTheHorizon) {
  Load(200, 5);
  // Both vectors are handed to each scoring call as working space, and the test does not read them
  // itself.
  std::vector<double> closes;
  std::vector<double> estimates;
  const std::int32_t p = 100;
  const auto close = [this](std::int32_t j) { return history_.Bar(j)->Fields[kClose]; };
  // The closes themselves for 11 bars, then nonsense: a horizon of 10
  // reads bars p .. p + 10 only.
  TQoraDoubleList same;
  // Item k of a projection stands for bar p + k, so item 0 is the border itself and a horizon of
  // 10 takes 11 pairs.
  for (std::int32_t j = p; j <= p + 10; ++j) same.Add(close(j));
  same.Add(-1e6);
  EXPECT_DOUBLE_EQ(*ScoreTurboProjection(history_, p, 10, false, same, closes, estimates), 1.0);
  // One bar more brings in the -1e6, which must pull the correlation down. This shows that the
  // horizon and not the length of the list sets the end.
  EXPECT_LT(*ScoreTurboProjection(history_, p, 11, false, same, closes, estimates), 0.9);

  const double move = close(p + 10) - close(p);
  // The direction is the sign of this move, so a history that did not move over these bars could
  // not be used for the checks below.
  ASSERT_NE(move, 0);
  TQoraDoubleList along;
  TQoraDoubleList against;
  TQoraDoubleList flat;
  // From item 0 to item 10 the first list changes by 10 * move, the sign of the closes, and the
  // second by the opposite.
  for (std::int32_t k = 0; k <= 11; ++k) {
    along.Add(k * move);
    against.Add(-k * move);
    flat.Add(kMissing);
  }
  // Items 0 and 10 are equal, a change of 0 over the horizon, which gives no score instead of a
  // miss.
  flat.Put(0, 1);
  flat.Put(10, 1);
  EXPECT_EQ(ScoreTurboProjection(history_, p, 10, true, along, closes, estimates), 1.0);
  EXPECT_EQ(ScoreTurboProjection(history_, p, 10, true, against, closes, estimates), -1.0);
  // An unchanged projection has no direction; one pair has none either.
  EXPECT_FALSE(ScoreTurboProjection(history_, p, 10, true, flat, closes, estimates));
  EXPECT_FALSE(ScoreTurboProjection(history_, p, 0, true, along, closes, estimates));
  // Two pairs make no correlation.
  EXPECT_FALSE(ScoreTurboProjection(history_, p, 1, false, along, closes, estimates));
}

// The tests share one loaded history and one random generator. A run places its borders, projects
// from each and adds the scores to its records, so Borders, Zones and Records are read after Run
// has returned.
class TurboRunTest : public TurboHistoryTest {
 protected:
  // A scenario small enough to run in a test.
  static TTurboScenario Small() {
    // The lists make 12 records: three criteria, two forecast memories and two overtone numbers,
    // with one value in each other list. Half of them have a forecast memory of 6 above the
    // spectrum memory of 3, and "CD" has no number for a horizon; the run leaves both sorts empty.
    TTurboScenario s;
    s.Kind = TBorderKind::kSubsequent;
    s.SampleSize = 3;
    s.Testing = 100;
    s.Validate = 100;
    s.Criteria = "10 10CD CD";
    s.Targets = "50RPO";
    s.SpectrumMemories = "3";
    s.SpectrumWeights = "0";
    s.ForecastMemories = "3 6";
    s.ForecastWeights = "0";
    s.CycleCounts = "2";
    s.Overtones = "1 3";
    s.MaxPeriods = "200";
    s.Storage = true;
    return s;
  }
  void SetUp() override { Load(800, 11); }
  TUniformRandom random_;
};

TEST_F(TurboRunTest, RecordsAreMadeOnceInNestedOrder) {
  TTurboBackTest run(history_, TTurboScenario{});
  ASSERT_TRUE(run.Prepare());
  EXPECT_EQ(run.Records.size(), 4608u);
  // The last list, the criterion, varies fastest; Max slowest.
  EXPECT_EQ(run.Records[0]->Params.Forecast, "10");
  EXPECT_EQ(run.Records[1]->Params.Forecast, "10CD");
  EXPECT_EQ(run.Records[0]->Params.MaxPeriod, 500);
  EXPECT_EQ(run.Records.back()->Params.MaxPeriod, 3000);
  // The indexes count from 0 in the order of nesting, from Max down to the criterion: the first 2
  // picks the third Max, 1500, and the last 1 the second criterion, "10CD". A change in the
  // nesting order has to keep this lookup in step.
  TBT_Info& r = run.Record(2, 0, 1, 1, 3, 0, 2, 1, 1);
  EXPECT_EQ(r.Params.MaxPeriod, 1500);
  EXPECT_EQ(r.Params.Target, "50RPO/100RPO");
  EXPECT_EQ(r.Params.sm1, 7);
  EXPECT_EQ(r.Params.e1, 1);
  EXPECT_EQ(r.Params.sm2, 15);
  EXPECT_EQ(r.Params.e2, 0);
  EXPECT_EQ(r.Params.Cycles, 10);
  EXPECT_EQ(r.Params.Over, 6);
  EXPECT_EQ(r.Params.Forecast, "10CD");

  // A list without a usable value leaves no combination, so Prepare fails and makes no record at
  // all.
  TTurboScenario empty;
  empty.Overtones = "x";
  TTurboBackTest none(history_, empty);
  EXPECT_FALSE(none.Prepare());
  EXPECT_TRUE(none.Records.empty());
}

TEST_F(TurboRunTest, TheRunScoresEachZoneAndSkipsWhatThePartsExclude) {
  TTurboScenario s = Small();
  TTurboBackTest run(history_, s);
  std::int64_t lines = 0;
  ASSERT_TRUE(run.Run(random_, [&](const TTurboProgress& p) {
    // Lines counts the lines before the current one, so one is added and the last call leaves the
    // full number.
    lines = p.Lines + 1;
    EXPECT_EQ(p.Total, 3);
    return true;
  }));
  // Three borders: A and A + 100 = B test, C validates.
  ASSERT_EQ(run.Borders.size(), 1u);
  EXPECT_EQ(run.Borders[0], (std::vector<std::int32_t>{run.Zones.A, run.Zones.B, run.Zones.C}));
  // SM(F) 6 is longer than SM(P) 3: one fit, two overtone lines a border.
  EXPECT_EQ(lines, 3 * 2);
  for (const auto& r : run.Records) {
    SCOPED_TRACE(r->ResultText());
    // The record exists although its combination is not run, so it must show no hit and no miss,
    // and its text begins with "NULL ".
    const bool skipped = r->Params.sm2 > r->Params.sm1 || r->Params.Forecast == "CD";
    if (skipped) {
      EXPECT_EQ(r->TestHits + r->TestMisses + r->ValidHits + r->ValidMisses, 0);
      EXPECT_EQ(r->ResultText().substr(0, 5), "NULL ");
      continue;
    }
    // Each stored result was counted exactly once, as a hit or as a miss.
    EXPECT_EQ(r->TestHits + r->TestMisses, r->TestResults.Count());
    EXPECT_EQ(r->ValidHits + r->ValidMisses, r->ValidResults.Count());
    // These are upper limits because a border can give no score, for example when the projection
    // does not move.
    EXPECT_LE(r->TestResults.Count(), 2);
    EXPECT_LE(r->ValidResults.Count(), 1);
    // Int holds the border of the result. B itself still belongs to testing, and validation begins
    // one bar later.
    for (std::int32_t i = 0; i < r->TestResults.Count(); ++i)
      EXPECT_LE(r->TestResults.Get(i).Int, run.Zones.B);
    for (std::int32_t i = 0; i < r->ValidResults.Count(); ++i)
      EXPECT_GT(r->ValidResults.Get(i).Int, run.Zones.B);
    // Direction scores are +1 or -1.
    if (r->Params.Forecast == "10CD") {
      for (std::int32_t i = 0; i < r->TestResults.Count(); ++i)
        EXPECT_EQ(std::fabs(r->TestResults.Get(i).Value), 1.0f);
    }
  }
}

// "50RPO" is read as the periods 50 and 50, so writing the pair out must give the same records one
// by one.
TEST_F(TurboRunTest, ATargetWithoutAFutureFitsToItsOwnOscillator) {
  TTurboScenario one = Small();
  TTurboScenario two = Small();
  two.Targets = "50RPO/50RPO";
  TTurboBackTest a(history_, one);
  TTurboBackTest b(history_, two);
  ASSERT_TRUE(a.Run(random_, {}));
  ASSERT_TRUE(b.Run(random_, {}));
  ASSERT_EQ(a.Records.size(), b.Records.size());
  for (std::size_t i = 0; i < a.Records.size(); ++i) {
    EXPECT_EQ(a.Records[i]->TestHits, b.Records[i]->TestHits);
    EXPECT_EQ(a.Records[i]->ValidMisses, b.Records[i]->ValidMisses);
  }
  // A target without a number is skipped: its records stay empty.
  TTurboScenario bad = Small();
  bad.Targets = "RPO";
  TTurboBackTest c(history_, bad);
  ASSERT_TRUE(c.Run(random_, {}));
  for (const auto& r : c.Records) EXPECT_EQ(r->ResultText().substr(0, 5), "NULL ");
}

TEST_F(TurboRunTest, RandomBordersAreNotReusedAndIntervalsStayInTheRecord) {
  TTurboScenario s = Small();
  s.Kind = TBorderKind::kRandom;
  s.SampleSize = 40;
  // More intervals than the record's 16 slots.
  s.Intervals = 100;
  // One overtone number and a forecast memory equal to the spectrum memory leave "CD" as the only
  // combination that is not run.
  s.Overtones = "3";
  s.ForecastMemories = "3";
  TTurboBackTest run(history_, s);
  random_.Seed(9);
  ASSERT_TRUE(run.Run(random_, {}));
  ASSERT_EQ(run.Borders[0].size(), 40u);
  EXPECT_EQ(std::set<std::int32_t>(run.Borders[0].begin(), run.Borders[0].end()).size(), 40u);
  // If a score beyond the last slot were dropped or written outside the arrays, the slots would
  // add up to less than the hits and misses. For records that were not run both sides are 0.
  for (const auto& r : run.Records) {
    std::int32_t in_buckets = 0;
    for (std::size_t k = 0; k < 16; ++k) in_buckets += r->BucketHits[k] + r->BucketMisses[k];
    EXPECT_EQ(in_buckets, r->TestHits + r->TestMisses + r->ValidHits + r->ValidMisses);
  }
}

TEST_F(TurboRunTest, AStopEndsTheRunAtOnce) {
  TTurboBackTest run(history_, Small());
  std::int64_t calls = 0;
  // The callback lets the first line pass and refuses the second, so Run returns false after two
  // calls.
  EXPECT_FALSE(run.Run(random_, [&](const TTurboProgress&) { return ++calls < 2; }));
  EXPECT_EQ(calls, 2);
  // Only the first line was scored.
  std::int32_t scored = 0;
  for (const auto& r : run.Records) scored += r->TestHits + r->TestMisses;
  // The first line belongs to one border and one overtone number. The criteria "10" and "10CD" can
  // each score it once and "CD" cannot, which makes two at most.
  EXPECT_LE(scored, 2);
}

// Validation gets the counts the other way round, so the two shares even out: 6 of 10 and 4 of 10
// give an effect of 50, and so do 9 of 10 and 1 of 10. Records made here differ in testing but not
// in effect. Recalculate comes last since it works from the counts.
std::unique_ptr<TBT_Info> RecordWith(std::int32_t hits, std::int32_t misses, double sm1 = 3) {
  auto r = std::make_unique<TBT_Info>(0);
  r->TestHits = hits;
  r->TestMisses = misses;
  r->ValidHits = misses;
  r->ValidMisses = hits;
  r->Params.sm1 = sm1;
  r->Params.Forecast = "10CD";
  r->Params.Target = "50RPO";
  r->Recalculate();
  return r;
}

TEST(TurboRecordsTest, SortingStopsAtItsPassLimit) {
  std::vector<std::unique_ptr<TBT_Info>> records;
  // The hits rise from 1 to 10 while the sorting wants the best first, so the list begins in
  // exactly the wrong order.
  for (int i = 1; i <= 10; ++i) records.push_back(RecordWith(i, 10 - i + 1));
  std::int32_t passes = 0;
  SortTurboRecords(records, TTurboSortKey::kTesting, [&](std::int32_t pass) { passes = pass; });
  // 10 / 2 + 2 = 7 passes each move the worst left to the end; the best
  // three stay out of order at the front.
  EXPECT_EQ(passes, 7);
  std::vector<std::int32_t> order;
  for (const auto& r : records) order.push_back(r->TestHits);
  EXPECT_EQ(order, (std::vector<std::int32_t>{8, 9, 10, 7, 6, 5, 4, 3, 2, 1}));
  // A sorted list takes one pass.
  SortTurboRecords(records, TTurboSortKey::kTesting, [&](std::int32_t pass) { passes = pass; });
  // The call before this one brings 8, 9, 10 into order. From here on nothing is left to swap, and
  // the first pass ends the sorting.
  SortTurboRecords(records, TTurboSortKey::kTesting, [&](std::int32_t pass) { passes = pass; });
  SortTurboRecords(records, TTurboSortKey::kTesting, [&](std::int32_t pass) { passes = pass; });
  EXPECT_EQ(passes, 1);
}

TEST(TurboRecordsTest, FilterAndParameterStatistic) {
  std::vector<std::unique_ptr<TBT_Info>> records;
  records.push_back(RecordWith(6, 4, 3));  // effect 50
  records.push_back(RecordWith(9, 1, 3));  // effect 50 too: hits and misses swap in validation
  records.push_back(RecordWith(3, 1, 7));
  // Three of four in testing and in validation give an effect of 75. The counts are changed after
  // RecordWith has calculated, so Recalculate has to run again.
  records.back()->ValidHits = 3;
  records.back()->ValidMisses = 1;
  records.back()->Params.Forecast = "10";
  records.back()->Recalculate();  // effect 75
  EXPECT_TRUE(TurboRecordShown(*records[0], "", 0));
  // The filter is looked for in the record's text, where sm1 stands behind "Past:(", so 3 is found
  // and 7 is not.
  EXPECT_TRUE(TurboRecordShown(*records[0], "Past:(3", 0));
  EXPECT_FALSE(TurboRecordShown(*records[0], "Past:(7", 0));
  // The last argument is the least effect to show, and it is inclusive: 50 fails against 51, while
  // 75 passes against 75.
  EXPECT_FALSE(TurboRecordShown(*records[0], "", 51));
  EXPECT_TRUE(TurboRecordShown(*records[2], "", 75));

  // The criterion is compared without regard to case, so "10cd" keeps the two "10CD" records and
  // leaves out the one with "10".
  const std::vector<std::string> lines = TurboParameterStatistics(records, 50, "10cd");
  // Each of the seven parameters has a heading, one line per value found and an empty line. Only
  // one value of each is left here, which makes three lines.
  ASSERT_EQ(lines.size(), 7u * 3u);
  EXPECT_EQ(lines[0], "sm1");
  EXPECT_EQ(lines[1], "Value=3.0  Av. Effect=50.0  N=2");
  EXPECT_EQ(lines[2], "");
  // Without a criterion the third record joins in, and sm1 gets a second line for its value 7.
  const std::vector<std::string> all = TurboParameterStatistics(records, 0, "");
  EXPECT_EQ(all[1], "Value=3.0  Av. Effect=50.0  N=2");
  EXPECT_EQ(all[2], "Value=7.0  Av. Effect=75.0  N=1");
}

TEST(TurboRecordsTest, ResultsAndLibraryFilesRoundTrip) {
  test::TempProgramDir dir;
  std::vector<std::unique_ptr<TBT_Info>> records;
  records.push_back(RecordWith(6, 4));
  // These fields are set by hand with values other than 0, so one that is lost in the file can
  // show in the texts compared below.
  records.back()->BucketHits[2] = 3;
  records.back()->BucketMisses[2] = 1;
  records.back()->BucketPercent[2] = 75;
  records.back()->InvMemory = 2;
  records.back()->InvThreshold = 1;
  records.back()->InvTestHits = 7;
  records.back()->InvTestMisses = 3;
  // A record without a score has to survive the file as well, and in its place, as the two are
  // compared by index.
  records.push_back(RecordWith(0, 0));
  const std::string file = dir.file("r.spectrum_results");
  ASSERT_TRUE(SaveTurboResults(file, records));
  const auto read = LoadTurboResults(file);
  ASSERT_EQ(read.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(read[i]->ResultText(), records[i]->ResultText());
    EXPECT_EQ(read[i]->ToText(), records[i]->ToText());
  }
  EXPECT_TRUE(LoadTurboResults(dir.file("missing.spectrum_results")).empty());

  const std::string library = dir.file(kTurboLibraryFile);
  // A library that does not exist yet reads as empty, and the first append creates it.
  EXPECT_TRUE(ReadTurboLibrary(library).empty());
  ASSERT_TRUE(AppendTurboLibrary(library, {"SPX", "1000", "10CD", records[0]->ToText()}));
  ASSERT_TRUE(AppendTurboLibrary(library, {"DJI", "2", "10", records[1]->ToText()}));
  // Entries come back in the order they were appended, so the second append must leave the first
  // entry as it was.
  const auto entries = ReadTurboLibrary(library);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].Instrument, "SPX");
  EXPECT_EQ(entries[0].Bar, "1000");
  EXPECT_EQ(entries[0].Horizon, "10CD");
  EXPECT_EQ(entries[0].Record, records[0]->ToText());
  EXPECT_EQ(entries[1].Instrument, "DJI");
}

}  // namespace
}  // namespace pendrel
