/*
 * A record's raw counts and bucket percentages are turned into percentages, scores and texts, and
 * a record is written to and read from one line of a results file. Reading and writing rely on
 * field positions alone, so ToText and CreateFromText, like ParamsText and ParamsFromText, have to
 * keep the same order. Recalculate derives the percentages and scores from the counts and bucket
 * percentages, and must run after these change and before ResultText is asked for.
 * EvaluateInversions works from the result lists instead and fills only the fields of the
 * inversion rule.
 */
#include "models/spectrum/bt_info.h"

#include <cmath>

#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

namespace {

// The parameter text is itself one field of the results line, so the two levels need different
// separators.
constexpr char kParamSeparator = '\x01';
constexpr char kFieldSeparator = '\x02';

// Always gives at least one field: an empty text gives one empty field, and a text that ends in a
// separator gives an empty last one.
std::vector<std::string> SplitAt(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::size_t start = 0;
  for (std::size_t at = text.find(separator); at != std::string::npos;
       at = text.find(separator, start)) {
    fields.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  fields.push_back(text.substr(start));
  return fields;
}

// Field n (1-based) of the split text; empty beyond its end.
std::string FieldAt(const std::vector<std::string>& fields, std::size_t n) {
  return n >= 1 && n <= fields.size() ? fields[n - 1] : std::string();
}

double NumberOr(const std::string& field, double default_value) {
  return StrToFloatDefault(field, default_value);
}

std::int32_t IntegerOr(const std::string& field, std::int32_t default_value) {
  std::int32_t v = 0;
  return StrToIntCheck(field, v) ? v : default_value;
}

std::string Number(double v) {
  return FloatToAdaptive(true, v);
}

// hits x 100 / (hits + misses), 0 without either. The counts come from
// result files, so their sums are taken in 64 bits.
double HitPercent(std::int64_t hits, std::int64_t misses) {
  const std::int64_t total = hits + misses;
  return total == 0 ? 0.0 : 100.0 * static_cast<double>(hits) / static_cast<double>(total);
}

// The per cent as "%7.3f" without its blanks.
std::string PercentText(std::int64_t hits, std::int64_t misses) {
  return DelBlanks(StrFormat("%7.3f", HitPercent(hits, misses)));
}

// Copies the values alone, leaving the integers of the pairs behind. The copy can then be flipped
// without touching the stored results.
void ResultValues(const TQoraSingleAndIntList& results, TQoraDoubleList& values) {
  values.Clear();
  for (std::int32_t i = 0; i < results.Count(); ++i) values.Add(results.Get(i).Value);
}

// The counts of hits and misses after the rule (memory, threshold); the raw
// counts when no rule was found.
void CountUnderRule(const TQoraSingleAndIntList& results, std::int32_t memory,
                    std::int32_t threshold, std::int32_t& hits, std::int32_t& misses) {
  TQoraDoubleList values;
  ResultValues(results, values);
  // A memory below 1 stands for "no rule", and the values are then counted as they are. The flip
  // changes the list in place, which is why each count starts from a fresh copy.
  if (memory >= 1) values.FlipAfterNegatives(memory, threshold);
  values.PercentPositive(hits, misses);
}

}  // namespace

// The root damps large distances from 50 %: 75 scores 5, 66 scores 4 and 34 scores -4.
double SignedRootScore(double percent) {
  if (percent == 0 || percent == kMissing) return 0;
  return percent > 50 ? std::sqrt(percent - 50) : -std::sqrt(50 - percent);
}

// The nine fields must stay in the order that ParamsFromText reads them.
std::string TBT_Info::ParamsText() const {
  const char sep = kParamSeparator;
  return Number(Params.sm1) + sep + Number(Params.e1) + sep + Number(Params.sm2) + sep +
         Number(Params.e2) + sep + std::to_string(Params.Over) + sep +
         std::to_string(Params.Cycles) + sep + Params.Forecast + sep + Params.Target + sep +
         std::to_string(Params.MaxPeriod);
}

// Fields beyond the end of the text read as empty, so a short text is accepted and its missing
// numbers take the defaults.
void TBT_Info::ParamsFromText(const std::string& text) {
  const std::vector<std::string> f = SplitAt(text, kParamSeparator);
  Params.sm1 = NumberOr(FieldAt(f, 1), 6.0);
  Params.e1 = NumberOr(FieldAt(f, 2), 6.0);
  Params.sm2 = NumberOr(FieldAt(f, 3), 6.0);
  Params.e2 = NumberOr(FieldAt(f, 4), 6.0);
  Params.Over = IntegerOr(FieldAt(f, 5), 1);
  Params.Cycles = IntegerOr(FieldAt(f, 6), 1);
  Params.Forecast = FieldAt(f, 7).substr(0, kMaxTargetLength);
  Params.Target = FieldAt(f, 8).substr(0, kMaxTargetLength);
  Params.MaxPeriod = IntegerOr(FieldAt(f, 9), 750);
}

// The layout by field number: 1 the parameters, 2 a fixed text, 3 and 4 the percentages, 5 to 14
// the counts, 15 and 16 the scores, then four fields for each of the 16 buckets, 17 to 80. Each
// field is closed by a separator, so splitting the line gives an empty field 81, which
// CreateFromText does not read.
std::string TBT_Info::ToText() const {
  std::string line;
  auto field = [&line](const std::string& text) {
    line += text;
    line += kFieldSeparator;
  };
  field(ParamsText());
  // CreateFromText skips this field, but it holds position 2: without it every later field would
  // move by one.
  field("XXXX");
  field(Number(TestPercent));
  field(Number(ValidPercent));
  // The same order as the names and pointers in CreateFromText; a change here needs the same
  // change in both arrays there.
  for (std::int32_t count : {TestHits, TestMisses, ValidHits, ValidMisses, InvMemory, InvThreshold,
                             InvTestHits, InvTestMisses, InvValidHits, InvValidMisses})
    field(std::to_string(count));
  field(Number(Score));
  field(Number(BucketScore));
  for (std::int32_t b = 0; b < kBuckets; ++b) {
    field(std::to_string(BucketHits[b]));
    field(std::to_string(BucketMisses[b]));
    field(Number(BucketValue[b]));
    field(Number(BucketPercent[b]));
  }
  return line;
}

std::unique_ptr<TBT_Info> TBT_Info::CreateFromText(std::int32_t tag, const std::string& line,
                                                   std::string* error) {
  static const char* const kCountNames[10] = {
      "TestHits",     "TestMisses",  "ValidHits",     "ValidMisses",  "InvMemory",
      "InvThreshold", "InvTestHits", "InvTestMisses", "InvValidHits", "InvValidMisses"};
  auto record = std::make_unique<TBT_Info>(tag);
  const std::vector<std::string> f = SplitAt(line, kFieldSeparator);
  record->ParamsFromText(FieldAt(f, 1));
  // The stored percentages, and the two scores further down, are replaced by Recalculate at the
  // end, so the counts and bucket percentages of the line decide what the record shows.
  record->TestPercent = NumberOr(FieldAt(f, 3), 0);
  record->ValidPercent = NumberOr(FieldAt(f, 4), 0);
  std::int32_t* counts[10] = {&record->TestHits,      &record->TestMisses,    &record->ValidHits,
                              &record->ValidMisses,   &record->InvMemory,     &record->InvThreshold,
                              &record->InvTestHits,   &record->InvTestMisses, &record->InvValidHits,
                              &record->InvValidMisses};
  for (std::size_t k = 0; k < 10; ++k) {
    // Count k sits in field 5 + k, so InvMemory (k = 4) is field 9. Unlike the other numbers, a
    // bad count rejects the whole line, since a default would pass for a real result.
    const std::string text = FieldAt(f, 5 + k);
    std::int32_t v = 0;
    if (!StrToIntCheck(text, v)) {
      if (error != nullptr)
        *error = "field " + std::to_string(5 + k) + " (" + kCountNames[k] +
                 ") is not an integer: \"" + text + "\"";
      return nullptr;
    }
    *counts[k] = v;
  }
  record->Score = NumberOr(FieldAt(f, 15), 0);
  record->BucketScore = NumberOr(FieldAt(f, 16), 0);
  for (std::int32_t b = 0; b < kBuckets; ++b) {
    // Bucket 0 starts at field 17 and bucket 15 at field 77, its last value being field 80.
    const std::size_t first = 17 + 4 * static_cast<std::size_t>(b);
    record->BucketHits[b] = IntegerOr(FieldAt(f, first), 0);
    record->BucketMisses[b] = IntegerOr(FieldAt(f, first + 1), 0);
    record->BucketValue[b] = NumberOr(FieldAt(f, first + 2), 0);
    record->BucketPercent[b] = NumberOr(FieldAt(f, first + 3), 0);
  }
  record->Recalculate();
  return record;
}

std::string TBT_Info::ParamsDescription() const {
  return "Past:(" + FloatToAdaptive(false, Params.sm1) + ";" + FloatToAdaptive(false, Params.e1) +
         ") Future(" + FloatToAdaptive(false, Params.sm2) + ";" +
         FloatToAdaptive(false, Params.e2) + ") Ov=" + std::to_string(Params.Over) +
         " %X=" + std::to_string(Params.Cycles) + " %P=" + std::to_string(Params.MaxPeriod) +
         " Target: " + Params.Target + "  Forecast: " + Params.Forecast;
}

// Whether there is a result is judged by TestPercent, which Recalculate sets, but the percentages
// shown are taken from the counts again. With 60 hits and 40 misses the text starts "60.000%
// (+60/-40)".
std::string TBT_Info::ResultText() const {
  if (TestPercent == 0) return "NULL " + ParamsDescription();
  std::string text = PercentText(TestHits, TestMisses) + "%  (+" + std::to_string(TestHits) + "/-" +
                     std::to_string(TestMisses) + ")  ";
  if (std::int64_t{ValidHits} + ValidMisses != 0)
    text += " Valid: " + PercentText(ValidHits, ValidMisses) + "% (+" + std::to_string(ValidHits) +
            "/-" + std::to_string(ValidMisses) + ")  ";
  // The inversion part appears only when the rule left a hit in at least one interval, and each
  // interval is shown only with hits of its own.
  if (InvTestHits != 0 || InvValidHits != 0) {
    text += " [(" + std::to_string(InvMemory) + ";" + std::to_string(InvThreshold) + ") ";
    if (InvTestHits != 0)
      text += PercentText(InvTestHits, InvTestMisses) + "% (+" + std::to_string(InvTestHits) +
              "/-" + std::to_string(InvTestMisses) + ")  ";
    if (InvValidHits != 0)
      text += " Valid: " + PercentText(InvValidHits, InvValidMisses) + "% (+" +
              std::to_string(InvValidHits) + "/-" + std::to_string(InvValidMisses) + ")  ";
    text += "] ";
  }
  return text + ParamsDescription();
}

void TBT_Info::Recalculate() {
  TestPercent = HitPercent(TestHits, TestMisses);
  ValidPercent = HitPercent(ValidHits, ValidMisses);
  // Needs both percentages from the lines above. With 75 % in the test and 41 % in validation the
  // score is 5 - 3 = 2.
  Score = SignedRootScore(TestPercent) + SignedRootScore(ValidPercent);
  BucketScore = 0;
  // Buckets at 60, 40, 55 and 0 % give 1 - 1 + 1 = 1; exactly 50 % counts neither way. The bucket
  // percentages are taken as they stand, not derived from the bucket counts.
  for (double percent : BucketPercent) {
    if (percent > 50) BucketScore += 1;
    if (percent < 50 && percent != 0) BucketScore -= 1;
  }
}

// Pools the counts rather than averaging two percentages: 60 of 100 and 5 of 10 give 65 of 110,
// about 59.1 %, not 55 %. The sums are widened before adding, so large counts cannot overflow.
double TBT_Info::OverallPercent() const {
  return HitPercent(std::int64_t{TestHits} + ValidHits, std::int64_t{TestMisses} + ValidMisses);
}

void TBT_Info::BucketLines(std::vector<std::string>& lines) const {
  lines.clear();
  // The last bucket gets no line, although ToText and Recalculate include it.
  for (std::int32_t b = 0; b < kBuckets - 1; ++b) {
    if (std::int64_t{BucketHits[b]} + BucketMisses[b] == 0) continue;
    lines.push_back(FloatToAdaptive(false, BucketPercent[b]) + "%  (+" +
                    std::to_string(BucketHits[b]) + "/-" + std::to_string(BucketMisses[b]) + ")");
  }
}

// The rule is chosen on the test results alone and then applied unchanged to the validation
// results, so the validation counts show how it does on results it was not fitted to.
void TBT_Info::EvaluateInversions(std::int32_t max_memory) {
  TQoraDoubleList test;
  ResultValues(TestResults, test);
  test.BestFlipRule(max_memory, InvMemory, InvThreshold);
  CountUnderRule(TestResults, InvMemory, InvThreshold, InvTestHits, InvTestMisses);
  CountUnderRule(ValidResults, InvMemory, InvThreshold, InvValidHits, InvValidMisses);
}

// Only the capitals A to Z are dropped and the rest is joined before it is read, so "R20P5" would
// give 205. Other characters stay in the text and are left to the integer check.
std::int32_t TBT_Info::ForecastHorizon() const {
  std::string digits;
  for (char ch : Params.Forecast)
    if (ch < 'A' || ch > 'Z') digits += ch;
  std::int32_t v = 0;
  return StrToIntCheck(digits, v) ? v : 1;
}

// The names follow the cases of ParamValue index by index, so a new parameter has to go into both
// and into ParamCount. An index out of range gives an empty name here and 1e10 there.
std::string TBT_Info::ParamName(std::int32_t index) {
  static const char* const kNames[7] = {"sm1", "e1", "sm2", "e2", "Over", "Cycles", "MaxPeriod"};
  return index >= 0 && index < ParamCount() ? kNames[index] : std::string();
}

double TBT_Info::ParamValue(std::int32_t index) const {
  switch (index) {
    case 0:
      return Params.sm1;
    case 1:
      return Params.e1;
    case 2:
      return Params.sm2;
    case 3:
      return Params.e2;
    case 4:
      return Params.Over;
    case 5:
      return Params.Cycles;
    case 6:
      return Params.MaxPeriod;
    default:
      return kMissing;
  }
}

}  // namespace pendrel
