// The turbo back-test record: scores from the counts, the inversion rule,
// the summary texts and the results line read back.
#include "models/spectrum/bt_info.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/lists/typed_lists.h"

namespace pendrel {
namespace {

// A percentage p adds the root of its distance from 50, negative below 50, and the score sums both
// intervals: 75 and 90 give sqrt(25) + sqrt(40). An interval with no hits has 0 % and adds
// nothing, rather than -sqrt(50).
TEST(BtInfoTest, PercentagesAndScoresComeFromTheCounts) {
  struct Case {
    const char* name;
    std::int32_t test_hits, test_misses, valid_hits, valid_misses;
    double test_percent, valid_percent, score;
  };
  const Case cases[] = {
      {"6 hits 4 misses, no validation", 6, 4, 0, 0, 60, 0, std::sqrt(10.0)},
      {"exactly 50 % adds nothing", 5, 5, 0, 0, 50, 0, 0},
      {"40 % adds -sqrt(10)", 6, 4, 4, 6, 60, 40, 0},
      {"misses only", 0, 3, 0, 0, 0, 0, 0},
      {"both intervals good", 3, 1, 9, 1, 75, 90, 5 + std::sqrt(40.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record per case keeps the counts of one row out of the next.
    TBT_Info r(0);
    r.TestHits = c.test_hits;
    r.TestMisses = c.test_misses;
    r.ValidHits = c.valid_hits;
    r.ValidMisses = c.valid_misses;
    r.Recalculate();
    EXPECT_DOUBLE_EQ(r.TestPercent, c.test_percent);
    EXPECT_DOUBLE_EQ(r.ValidPercent, c.valid_percent);
    EXPECT_NEAR(r.Score, c.score, 1e-12);
  }
  EXPECT_DOUBLE_EQ(SignedRootScore(40), -std::sqrt(10.0));
  // 1e10 is the missing-value marker, so it scores 0 instead of the root of a huge number.
  EXPECT_EQ(SignedRootScore(1e10), 0);

  TBT_Info overall(0);
  // With no counts at all the total is zero, and the result must be 0 rather than a division by
  // zero.
  EXPECT_EQ(overall.OverallPercent(), 0);
  overall.TestHits = 6;
  overall.TestMisses = 4;
  overall.ValidHits = 1;
  overall.ValidMisses = 9;
  EXPECT_DOUBLE_EQ(overall.OverallPercent(), 35);
}

TEST(BtInfoTest, TheLargestCountsOfAResultsLineGivePercentagesInRange) {
  // Read from a file, both counts can be the largest 32-bit number: their
  // sum is no 32-bit number.
  constexpr std::int32_t kMost = 2147483647;
  TBT_Info r(0);
  r.TestHits = r.TestMisses = kMost;
  r.ValidHits = kMost;
  r.ValidMisses = 0;
  r.BucketHits[0] = r.BucketMisses[0] = kMost;
  r.BucketPercent[0] = 50;
  std::string error;
  // Recalculate was not called on r, so the percentages expected below have to be derived from the
  // counts during reading.
  const auto back = TBT_Info::CreateFromText(0, r.ToText(), &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_DOUBLE_EQ(back->TestPercent, 50);
  EXPECT_DOUBLE_EQ(back->ValidPercent, 100);
  // The counts of both intervals are pooled: two parts hits in three parts results give 66.67,
  // where averaging 50 and 100 would give 75.
  EXPECT_DOUBLE_EQ(back->OverallPercent(), 200.0 / 3);
  EXPECT_NE(back->ResultText().find("50.000%  (+2147483647/-2147483647)"), std::string::npos)
      << back->ResultText();
  EXPECT_NE(back->ResultText().find("Valid: 100.000%"), std::string::npos) << back->ResultText();
  std::vector<std::string> lines;
  back->BucketLines(lines);
  EXPECT_EQ(lines, std::vector<std::string>{"50.0%  (+2147483647/-2147483647)"});
  // A hit and a miss count that cancel out list no bucket and no per cent.
  TBT_Info cancel(0);
  // 5 and -5 sum to zero although neither count is zero, so a guard must test the sum, not the
  // single counts.
  cancel.TestHits = 5;
  cancel.TestMisses = -5;
  cancel.BucketHits[1] = kMost;
  cancel.BucketMisses[1] = -kMost;
  cancel.Recalculate();
  EXPECT_EQ(cancel.TestPercent, 0);
  cancel.BucketLines(lines);
  EXPECT_TRUE(lines.empty());
}

TEST(BtInfoTest, BucketScoreCountsBucketsAboveLessBelowFiftyPercent) {
  TBT_Info r(0);
  // The bucket score reads these percentages as they are set: buckets 0, 4 and 15 count although
  // they have no hits or misses yet. Three above less two below gives 1.
  r.BucketPercent = {70, 50, 0, 20, 51, 49.9, 0, 0, 0, 0, 0, 0, 0, 0, 0, 80};
  r.BucketHits[2] = 0;
  r.BucketMisses[2] = 5;  // misses only: its 0 % is not counted
  r.Recalculate();
  // Above: 70, 51, 80; below: 20, 49.9; 50 and 0 count in neither.
  EXPECT_EQ(r.BucketScore, 1);

  r.BucketHits[0] = 7;
  r.BucketMisses[0] = 3;
  r.BucketHits[3] = 1;
  r.BucketMisses[3] = 4;
  r.BucketHits[15] = 8;
  r.BucketMisses[15] = 2;
  // The old entry must be gone afterwards: BucketLines replaces the list's content and does not
  // append to it.
  std::vector<std::string> lines{"stale"};
  // Listing goes by counts, not by percentage: bucket 2 appears with 0 %, while buckets 1, 4 and 5
  // have a percentage but no counts and are left out.
  r.BucketLines(lines);
  // Bucket 15 is never listed.
  const std::vector<std::string> expected = {"70.0%  (+7/-3)", "0.0%  (+0/-5)", "20.0%  (+1/-4)"};
  EXPECT_EQ(lines, expected);
}

TEST(BtInfoTest, InversionsFindTheBestRuleAndCountBothIntervalsUnderIt) {
  TBT_Info r(0);
  // Results alternate in runs of two: after two misses the next is a hit
  // again, so flipping after one miss of the last one turns misses into
  // hits from the third result on.
  const float test[] = {1, 1, -1, -1, 1, 1, -1, -1, 1, 1, -1, -1};
  for (float v : test) r.TestResults.Add(0, v);
  const float valid[] = {-1, -1, 1, 1, -1, -1};
  for (float v : valid) r.ValidResults.Add(0, v);
  // The argument is the largest memory to search, the same 3 that BestFlipRule gets below. The
  // rule is chosen on the test results alone and then applied to the validation results.
  r.EvaluateInversions(3);
  // Under (2, 1) a result flips when one of the two before it is a miss.
  TQoraDoubleList check;
  for (float v : test) check.Add(v);
  std::int32_t window = 0;
  std::int32_t threshold = 0;
  check.BestFlipRule(3, window, threshold);
  EXPECT_EQ(r.InvMemory, window);
  EXPECT_EQ(r.InvThreshold, threshold);
  // This changes the list in place, so it must follow the search for the rule and precede the
  // counting.
  check.FlipAfterNegatives(window, threshold);
  std::int32_t hits = 0;
  std::int32_t misses = 0;
  check.PercentPositive(hits, misses);
  EXPECT_EQ(r.InvTestHits, hits);
  EXPECT_EQ(r.InvTestMisses, misses);
  // Six of the twelve raw test results are hits. This bound is independent of the list class,
  // which supplied the other expected numbers.
  EXPECT_GT(r.InvTestHits, 6) << "the best rule beats no rule";
  // All six validation results are counted, including the first ones, which have no full memory
  // before them.
  EXPECT_EQ(r.InvValidHits + r.InvValidMisses, 6);

  // No memory to search: the counts are the raw ones, nothing flipped.
  TBT_Info none(0);
  for (float v : test) none.TestResults.Add(0, v);
  none.EvaluateInversions(0);
  EXPECT_EQ(none.InvMemory, 0);
  EXPECT_EQ(none.InvTestHits, 6);
  EXPECT_EQ(none.InvTestMisses, 6);
}

TEST(BtInfoTest, TextsDescribeTheVariantAndItsResults) {
  TBT_Info r(0);
  // The order is sm1, e1, sm2, e2, Over, Cycles, MaxPeriod, Forecast, target; the description
  // prints the target ahead of the forecast.
  r.Params = {1.5, 2, 3, 0.25, 3, 5, 750, "100RPO", "50RPO"};
  EXPECT_EQ(r.ParamsDescription(),
            "Past:(1.5;2.0) Future(3.0;0.25) Ov=3 %X=5 %P=750 Target: 50RPO  Forecast: 100RPO");
  // Without test counts the text NULL stands in place of a percentage.
  EXPECT_EQ(r.ResultText(), "NULL " + r.ParamsDescription());

  r.TestHits = 2;
  r.TestMisses = 1;
  r.Recalculate();
  EXPECT_EQ(r.ResultText(), "66.667%  (+2/-1)  " + r.ParamsDescription());

  r.ValidHits = 1;
  r.ValidMisses = 3;
  // A rule with a memory adds the bracketed part: (memory;threshold), then the validation counts
  // under the rule, here 3 of 4 or 75 %.
  r.InvMemory = 2;
  r.InvThreshold = 1;
  r.InvValidHits = 3;
  r.InvValidMisses = 1;
  r.Recalculate();
  EXPECT_EQ(r.ResultText(),
            "66.667%  (+2/-1)   Valid: 25.000% (+1/-3)   [(2;1)  Valid: 75.000% "
            "(+3/-1)  ] " +
                r.ParamsDescription());

  struct Horizon {
    const char* forecast;
    std::int32_t bars;
  };
  // Only a number at the very start sets the horizon; with none there, as in "rpo12", it is 1 bar.
  const Horizon horizons[] = {{"100RPO", 100}, {"RPO", 1}, {"5MA", 5}, {"", 1}, {"rpo12", 1}};
  for (const Horizon& h : horizons) {
    SCOPED_TRACE(h.forecast);
    r.Params.Forecast = h.forecast;
    EXPECT_EQ(r.ForecastHorizon(), h.bars);
  }

  const char* names[] = {"sm1", "e1", "sm2", "e2", "Over", "Cycles", "MaxPeriod"};
  const double values[] = {1.5, 2, 3, 0.25, 3, 5, 750};
  // Only the seven numeric parameters have an index; the forecast and target texts do not.
  ASSERT_EQ(TBT_Info::ParamCount(), 7);
  for (std::int32_t i = 0; i < 7; ++i) {
    EXPECT_EQ(TBT_Info::ParamName(i), names[i]);
    EXPECT_EQ(r.ParamValue(i), values[i]);
  }
}

TEST(BtInfoTest, ToTextThenCreateFromTextGivesTheSameRecord) {
  TBT_Info r(4);
  // The target has exactly 15 characters, the longest that is read back whole.
  r.Params = {1.25, 0.5, 12, 3, 4, 7, 500, "100RPO", "a target of 15+"};
  r.TestHits = 12;
  r.TestMisses = 8;
  r.ValidHits = 3;
  r.ValidMisses = 5;
  r.InvMemory = 3;
  r.InvThreshold = 2;
  r.InvTestHits = 14;
  r.InvTestMisses = 6;
  r.InvValidHits = 4;
  r.InvValidMisses = 4;
  for (int b = 0; b < TBT_Info::kBuckets; ++b) {
    r.BucketHits[static_cast<std::size_t>(b)] = b;
    r.BucketMisses[static_cast<std::size_t>(b)] = 2 * b;
    // Multiples of 0.125 are exact in binary and short in decimal, so they can be compared exactly
    // after the round trip; 100/3 needs a tolerance.
    r.BucketValue[static_cast<std::size_t>(b)] = 0.125 * b;
    r.BucketPercent[static_cast<std::size_t>(b)] = b == 0 ? 0 : 100.0 / 3;
  }
  r.Recalculate();
  const std::string line = r.ToText();
  EXPECT_EQ(line.back(), '\x02');
  std::string error;
  const auto back = TBT_Info::CreateFromText(9, line, &error);
  ASSERT_NE(back, nullptr) << error;
  // The tag comes from the caller's argument, not from the line, which was written by a record
  // tagged 4.
  EXPECT_EQ(back->Tag, 9);
  EXPECT_EQ(back->ToText(), line);
  EXPECT_EQ(back->ResultText(), r.ResultText());
  EXPECT_EQ(back->ParamsText(), r.ParamsText());
  EXPECT_EQ(back->BucketHits, r.BucketHits);
  EXPECT_EQ(back->BucketMisses, r.BucketMisses);
  EXPECT_EQ(back->BucketValue, r.BucketValue);
  EXPECT_NEAR(back->BucketPercent[1], 100.0 / 3, 1e-9);
  EXPECT_DOUBLE_EQ(back->Score, r.Score);

  // A target longer than 15 characters is cut when read.
  TBT_Info long_target(0);
  // The literals are split after each \x01 because a hex escape takes in all hex digits that
  // follow: "\x012" would be one character.
  long_target.ParamsFromText(
      "1\x01"
      "2\x01"
      "3\x01"
      "4\x01"
      "5\x01"
      "6\x01"
      "ABCDEFGHIJKLMNOPQ");
  EXPECT_EQ(long_target.Params.Forecast, "ABCDEFGHIJKLMNO");
  // In the text MaxPeriod comes last, after both names, unlike its place in the struct. This text
  // ends at the forecast, so the default 750 applies.
  EXPECT_EQ(long_target.Params.MaxPeriod, 750);
}

TEST(BtInfoTest, ABadCountFieldFailsTheReadingAndOtherFieldsTakeDefaults) {
  TBT_Info r(0);
  r.TestHits = 3;
  r.TestMisses = 1;
  const std::string good = r.ToText();
  std::vector<std::string> fields;
  std::size_t start = 0;
  // Every field, the last included, ends with the separator, so nothing is left over after the
  // loop.
  for (std::size_t at = good.find('\x02'); at != std::string::npos; at = good.find('\x02', start)) {
    fields.push_back(good.substr(start, at - start));
    start = at + 1;
  }
  auto join = [](const std::vector<std::string>& f) {
    std::string line;
    for (const std::string& s : f) line += s + '\x02';
    return line;
  };
  for (std::size_t field : {5u, 9u, 14u}) {
    SCOPED_TRACE(field);
    std::vector<std::string> bad = fields;
    // Error messages number the fields from 1, the vector from 0. 2.5 is a number but not a whole
    // one, so it cannot be a count.
    bad[field - 1] = "2.5";
    std::string error;
    EXPECT_EQ(TBT_Info::CreateFromText(0, join(bad), &error), nullptr);
    EXPECT_NE(error.find("field " + std::to_string(field)), std::string::npos) << error;
  }

  // Unreadable parameters, percentages and bucket fields take defaults.
  std::vector<std::string> odd = fields;
  odd[0] =
      "x\x01y\x01z\x01w\x01q\x01r\x01"
      "F\x01T\x01m";
  odd[2] = "n/a";
  odd[16] = "seven";
  std::string error;
  const auto back = TBT_Info::CreateFromText(0, join(odd), &error);
  ASSERT_NE(back, nullptr) << error;
  EXPECT_EQ(back->Params.sm1, 6.0);
  EXPECT_EQ(back->Params.e2, 6.0);
  EXPECT_EQ(back->Params.Over, 1);
  EXPECT_EQ(back->Params.Cycles, 1);
  EXPECT_EQ(back->Params.MaxPeriod, 750);
  EXPECT_EQ(back->Params.Forecast, "F");
  EXPECT_EQ(back->BucketHits[0], 0);
  EXPECT_DOUBLE_EQ(back->TestPercent, 75) << "recomputed from the counts";

  // A line cut short has no count fields at all.
  EXPECT_EQ(TBT_Info::CreateFromText(0, fields[0] + '\x02', &error), nullptr);
}

}  // namespace
}  // namespace pendrel
