// Terms of a weighted term model: their texts, values, objects, the market
// profile and what the term inspector sorts and tests; the Auto Break
// Inspector's profit line and stop rule.
#include "event_editors/term_texts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "astro_events/per_bar/dynamic_table.h"
#include "event_editors/auto_break.h"
#include "foundation/chart/aspect_table.h"
#include "foundation/chart/name_tables.h"
#include "foundation/chart/object_set.h"
#include "foundation/drawing/distribution.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The term texts cut names to 12 characters. Taking the name from the program's own table keeps
// the expectations right if a name changes.
std::string Obj(int n) {
  return ObjectNames()[static_cast<std::size_t>(n)].substr(0, 12);
}

TWeightedTerm Term(std::uint8_t kind, std::uint8_t a = 0, std::uint8_t b = 1) {
  TWeightedTerm t;
  t.Kind = kind;
  t.ObjectA = a;
  t.ObjectB = b;
  return t;
}

TEST(TermTexts, EachKindNamesItsQuantityAfterTheMark) {
  const std::string asp = AspectTable()[2].Name.substr(0, 12);
  // Kind 2 names the second body as natal (NT), and Direction 1 adds BACK at the end.
  TWeightedTerm aspect = Term(2, 0, 1);
  aspect.Aspect = 2;
  aspect.Direction = 1;
  TWeightedTerm harmonic = Term(17, 3, 4);
  harmonic.Wave = 1;
  harmonic.Harmonic = 7;
  TWeightedTerm cycle = Term(29);
  // A very small period is written with a bare E-7, without a padded exponent, while 27.5 below
  // stays in plain decimals.
  cycle.Period = 1.5e-7;
  TWeightedTerm month = Term(29);
  month.Period = 27.5;
  TWeightedTerm ar = Term(30);
  ar.Shift = 3;
  TWeightedTerm marked = Term(0);
  marked.Mark = 1;
  // For kind 15 ObjectB is no body but picks the quantity: 0 phase, 1 gravitation, 2 distance. An
  // angle between a body and itself names it once. A kind without a text of its own leaves just
  // the mark and a space.
  struct Case {
    const char* name;
    TWeightedTerm term;
    std::string text;
  } cases[] = {
      {"const", Term(0), "@ CONST"},
      {"mark 1", marked, "? CONST"},
      {"aspect to natal", aspect, "@ ASP GEO TR " + Obj(0) + " " + asp + " NT " + Obj(1) + " BACK"},
      {"angle", Term(5, 2, 3), "@ ANGLE GEO LONG TR " + Obj(2) + "- TR " + Obj(3)},
      {"angle of one body", Term(9, 4, 4), "@ ANGLE HELIO LAT TR " + Obj(4)},
      {"speed", Term(12, 1, 2), "@ SP DIFF DECLIN TR " + Obj(1) + "- TR " + Obj(2)},
      {"phase", Term(15, 1, 0), "@ " + Obj(1) + " PHASE"},
      {"gravitation", Term(15, 1, 1), "@ " + Obj(1) + " GRAVITATION"},
      {"distance", Term(15, 1, 2), "@ " + Obj(1) + " DISTANCE"},
      {"harmonic", harmonic, "@ CON H7 HELIO LONG TR " + Obj(3) + "- TR " + Obj(4)},
      {"cycle", cycle, "@ CYCLE 1.5E-7"},
      {"cycle of days", month, "@ CYCLE 27.5"},
      {"autoregression", ar, "@ AR (SHIFT=3)"},
      {"figure", Term(32), "@ FIGURE "},
      {"shifted without its term", Term(100), "@ "},
      {"unknown kind", Term(50), "@ "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TermDisplayName(c.term), c.text);
  }
}

// The key begins with 1/|weight| at a fixed width, so plain string order lists the strongest
// first: -2 gives 0.5, 0.5 gives 2 and 0.25 gives 4.
TEST(TermTexts, TheListKeyPutsTheStrongerWeightFirst) {
  TWeightedTerm half = Term(5), quarter = Term(5), minus = Term(5), zero = Term(5);
  half.Weight = 0.5;
  quarter.Weight = 0.25;
  minus.Weight = -2;
  zero.Weight = 0;
  const std::string k_half = TermListKey(half, 7), k_quarter = TermListKey(quarter, 12);
  const std::string k_minus = TermListKey(minus, 3), k_zero = TermListKey(zero, 1);
  EXPECT_LT(k_half, k_quarter);
  EXPECT_LT(k_minus, k_half) << "the sign does not count";
  EXPECT_LT(k_quarter, k_zero) << "no weight sorts last";
  // The padding on the left is needed: without it text order would put 10 before 2. The term
  // number follows in three places, from where TermNumberOfKey reads it back.
  EXPECT_EQ(k_half, "        2.0000000000  7");
  EXPECT_EQ(TermNumberOfKey(k_quarter), 12);
  // A key without a number gives 0, which is no term, as terms count from 1.
  EXPECT_EQ(TermNumberOfKey("no number "), 0);
}

TEST(TermValues, AspectTermsFollowTheirCosineWindow) {
  TWeightedTerm t = Term(1);
  t.Orb = 10;
  t.Width = 4;
  // Stored bytes: raw = byte x orb / 125 (signed).
  t.ByteValues = {125, static_cast<std::uint8_t>(-75), 100, 0, 25};
  EXPECT_DOUBLE_EQ(TermRawValue(t, 1), 10);
  EXPECT_DOUBLE_EQ(TermRawValue(t, 2), -6);
  // Here d is Orb - |raw|, and the value is (1 + cos(pi d / Width)) / 2. Byte 125 gives raw 10 and
  // d = 0; byte -75 gives raw -6 and d = 4; byte 100 gives raw 8 and d = 2; byte 25 gives raw 2
  // and d = 8, past the width.
  EXPECT_DOUBLE_EQ(TermValue(t, 1), 1) << "d = 0";
  EXPECT_NEAR(TermValue(t, 2), 0, 1e-12) << "d = width";
  EXPECT_NEAR(TermValue(t, 3), 0.5, 1e-12) << "d = width / 2";
  EXPECT_EQ(TermValue(t, 5), 0) << "d beyond the width";
  EXPECT_EQ(TermRawValue(t, 6), 0) << "past the stored bars";
  EXPECT_EQ(TermRawValue(t, 0), 0);
  // Switching a term off makes its raw value 0 although the bytes are still stored.
  t.Off = 1;
  EXPECT_EQ(TermRawValue(t, 1), 0);
}

TEST(TermValues, RangesEventsAndBodiesNormaliseByTheirKind) {
  TWeightedTerm angle = Term(5);
  angle.DoubleValues = {30, 90};
  angle.Minimum = 0;
  angle.Maximum = 120;
  // (30 - 0) / (120 - 0). DoubleValues starts at element 0, which belongs to bar 1.
  EXPECT_DOUBLE_EQ(TermValue(angle, 1), 0.25);
  angle.Maximum = 0;
  EXPECT_EQ(TermValue(angle, 1), 0) << "an empty range maps nothing";

  // Gravitation passes through as it is: with Maximum 100 a normalised value would be 0.075. The
  // phase below, of the same kind 15, is divided by its range: 7.5 / 10.
  TWeightedTerm gravitation = Term(15, 3, 1);
  gravitation.DoubleValues = {7.5};
  gravitation.Maximum = 100;
  EXPECT_DOUBLE_EQ(TermValue(gravitation, 1), TermRawValue(gravitation, 1));
  EXPECT_DOUBLE_EQ(TermValue(gravitation, 1), 7.5);
  TWeightedTerm phase = Term(15, 3, 0);
  phase.DoubleValues = {7.5};
  phase.Maximum = 10;
  EXPECT_DOUBLE_EQ(TermValue(phase, 1), 0.75);

  TWeightedTerm harmonic = Term(16);
  // Words are scaled by 30000, so -15000 is -0.5, which lies a quarter of the way through the
  // range -1 to 1.
  harmonic.WordValues = {-15000};
  harmonic.Minimum = -1;
  EXPECT_DOUBLE_EQ(TermRawValue(harmonic, 1), -0.5);
  EXPECT_DOUBLE_EQ(TermValue(harmonic, 1), 0.25);

  TWeightedTerm graded = Term(27);
  // Bytes 0 to 125 span Minimum to Maximum: 50 gives -1 + 50 x 5 / 125 = 1, and normalised (1 + 1)
  // / 5 = 0.4.
  graded.ByteValues = {0, 125, 50};
  graded.Minimum = -1;
  graded.Maximum = 4;
  EXPECT_DOUBLE_EQ(TermRawValue(graded, 2), 4);
  EXPECT_DOUBLE_EQ(TermRawValue(graded, 3), 1);
  EXPECT_DOUBLE_EQ(TermValue(graded, 3), 0.4);

  TWeightedTerm yes_no = graded;
  // In this mode the bits replace the bytes: a set bit reads as Maximum and a clear one as
  // Minimum, so the 50 stored for bar 3 has no effect. Bits are numbered by bar, from 1.
  yes_no.EventMode = 1;
  yes_no.Bits = std::make_shared<TQoraBits>(10);
  yes_no.Bits->SetBit(2, true);
  EXPECT_DOUBLE_EQ(TermRawValue(yes_no, 2), 4);
  EXPECT_DOUBLE_EQ(TermRawValue(yes_no, 3), -1);
  EXPECT_EQ(TermValue(yes_no, 2), 1);
  EXPECT_EQ(TermValue(yes_no, 3), 0);
  // The constant is 1 at any bar and needs no stored values.
  EXPECT_EQ(TermValue(Term(0), 5), 1);
}

TEST(TermValues, AutoregressionCyclesAndShiftsReadThePerBarTable) {
  TFindDynamic table;
  table.SetTimeRange(0, 0.01);
  ASSERT_EQ(table.Reallocate(5), TReallocation::Done);
  const std::vector<double> price = {2, -3, 1e10, 4, 5};
  TWeightedTerm ar = Term(30);
  // The term holds plain pointers to the table and the prices, so both must outlive it.
  ar.Table = &table;
  ar.PriceSeries = &price;
  ar.Shift = 1;
  EXPECT_EQ(TermRawValue(ar, 1), 0) << "bar 0 lies outside the table";
  // The raw value is p x |p| for the price Shift bars earlier: bar 2 reads the 2 of bar 1 and bar
  // 3 reads the -3 of bar 2. The 1e10 that marks a missing price is passed on without squaring.
  EXPECT_DOUBLE_EQ(TermRawValue(ar, 2), 4);
  EXPECT_DOUBLE_EQ(TermRawValue(ar, 3), -9) << "the sign stays";
  EXPECT_EQ(TermRawValue(ar, 4), 1e10) << "a missing price stays missing";
  EXPECT_DOUBLE_EQ(TermValue(ar, 3), -9);

  // A sine and a cosine of one period are a quarter period apart.
  TWeightedTerm sine = Term(29), cosine = Term(29);
  sine.Table = cosine.Table = &table;
  // Four table steps make one period, so one bar is a quarter of it. The factor 36525, the days of
  // a Julian century, turns the table's moments into days.
  sine.Period = cosine.Period = 4 * (table.PositionMoment(2) - table.PositionMoment(1)) * 36525;
  cosine.Wave = 1;
  sine.Minimum = cosine.Minimum = -1;
  EXPECT_NEAR(TermRawValue(sine, 2), TermRawValue(cosine, 1), 1e-9);
  EXPECT_NEAR(TermValue(sine, 2), (TermRawValue(sine, 2) + 1) / 2, 1e-12);

  TWeightedTerm base = Term(5);
  base.DoubleValues = {10, 20, 30, 40, 50};
  base.Maximum = 100;
  TWeightedTerm shifted = Term(100);
  shifted.Table = &table;
  shifted.Referenced = &base;
  // The shift looks ahead, unlike the autoregression's, which looks back: bar 1 reads bar 3 of the
  // base. The value is normalised by the base's range, so bar 3 gives 50 / 100.
  shifted.ReferenceShift = 2;
  EXPECT_DOUBLE_EQ(TermRawValue(shifted, 1), 30);
  EXPECT_DOUBLE_EQ(TermValue(shifted, 3), 0.5);
  EXPECT_EQ(TermRawValue(shifted, 4), 0) << "bar 6 lies outside the table";
  // A term that names itself reads 0 instead of recursing without end.
  TWeightedTerm loop = Term(100);
  loop.Table = &table;
  loop.Referenced = &loop;
  EXPECT_EQ(TermValue(loop, 1), 0);
}

TEST(TermObjectsAndProfile, TheProfileAveragesTheActiveWeightsPerObject) {
  EXPECT_EQ(TermObjects(Term(3, 2, 9)), (ObjectSet{2, 9}));
  // ObjectB of kind 15 selects the quantity, so it must not be counted as a body.
  EXPECT_EQ(TermObjects(Term(15, 4, 1)), (ObjectSet{4}));
  EXPECT_TRUE(TermObjects(Term(30)).Empty());
  TWeightedTermSet set;
  // Objects 0 to 30 are mapped to 13 slots: 30 goes to slot 10, 18 to slot 11 and 27 to slot 12.
  set.Terms = {Term(1, 0, 30), Term(5, 0, 27), Term(15, 18, 1), Term(6, 1, 2)};
  set.Terms[0].Weight = 1;
  set.Terms[1].Weight = -3;
  set.Terms[2].Weight = 2;
  set.Terms[3].Weight = 5;
  set.Terms[3].Active = 0;
  const std::array<double, 13> p = ComputeObjectProfile(set);
  // (1 + 3) / 2: the signs are dropped before averaging. An object without an active term gets 0,
  // not a division by a count of zero.
  EXPECT_DOUBLE_EQ(p[0], 2) << "the Sun: |1| and |-3|";
  EXPECT_EQ(p[1], 0) << "the Moon's only term is off";
  EXPECT_DOUBLE_EQ(p[10], 1) << "the North Node";
  EXPECT_DOUBLE_EQ(p[11], 2) << "the ASC";
  EXPECT_DOUBLE_EQ(p[12], 3) << "the MC";
}

TEST(TermEfficiency, PointsSplitAtZeroAndShortRunsAreDropped) {
  TWeightedTerm t = Term(1);
  t.Orb = 10;
  // Bars 1-6 one run (bar 3 without a price), bar 7 zero, bars 8-11 too
  // short a run, bar 12 zero, bars 13-17 a run of negative raws.
  std::vector<std::uint8_t> bytes = {125, 100, 100, 75, 50, 25, 0, 125, 125, 125, 125, 0};
  for (int i = 0; i < 5; ++i) bytes.push_back(static_cast<std::uint8_t>(-100));
  t.ByteValues = bytes;
  std::vector<double> price(17, 1.0);
  for (std::size_t i = 0; i < price.size(); ++i) price[i] = 100 + static_cast<double>(i);
  price[2] = 1e10;
  const auto series = TermEfficiencySeries(t, price, 17);
  ASSERT_EQ(series.size(), 2u);
  // Bar 3 has no price and adds no point, but it does not end the run. Five points are enough for
  // a series; the four of bars 8 to 11 are not.
  ASSERT_EQ(series[0]->Count(), 5);
  TDataPoint p;
  series[0]->GetPoint(0, p);
  EXPECT_DOUBLE_EQ(p.X, 0);
  EXPECT_DOUBLE_EQ(p.Y, 100);
  series[0]->GetPoint(2, p);
  EXPECT_DOUBLE_EQ(p.X, 4) << "bar 4 follows bar 2";
  ASSERT_EQ(series[1]->Count(), 5);
  series[1]->GetPoint(0, p);
  // The x is Orb - |raw| with the sign of the raw: -100 gives raw -8 and x = -2.
  EXPECT_DOUBLE_EQ(p.X, -2) << "a negative raw gives a negative x";

  const std::array<double, 101> means = EfficiencyBinMeans(series);
  // Bin 50 holds x = 0, here bar 1 alone. Bars 8 to 11 also have x = 0, so the mean would rise
  // above 100 if their run were kept. A bin without points holds 1e10.
  EXPECT_DOUBLE_EQ(means[50], 100);
  EXPECT_DOUBLE_EQ(means[48], (112 + 113 + 114 + 115 + 116) / 5.0);
  EXPECT_EQ(means[0], 1e10);
}

class TermSort : public test::ProgramStateTest {};

TEST_F(TermSort, ThresholdDeselectAndDistributionLeaveTheConstantAlone) {
  TWeightedTermSet set;
  const double weights[] = {9, 4, 0.5, -2, 1, 100};
  for (double w : weights) {
    set.Terms.push_back(Term(5));
    set.Terms.back().Weight = w;
  }
  set.Terms[4].Active = 0;
  set.Terms[5].Kind = 0;  // the constant's weight counts nowhere
  EXPECT_DOUBLE_EQ(LargestTermWeight(set), 9);
  // The total of 5 leaves out the constant but includes the term that is off. At 0.9 the weights
  // 9, 4, -2 and 1 count; at 2 the 1 drops out, while -2 stays by its absolute value.
  EXPECT_EQ(ThresholdCaption(set, 0.9), "4 from 5 terms");
  EXPECT_EQ(ThresholdCaption(set, 2), "3 from 5 terms");

  TDistribution d;
  ASSERT_TRUE(FillWeightDistribution(set, d));
  EXPECT_EQ(d.LastCell, 30);
  double counted = 0;
  for (int c = 0; c <= d.LastCell; ++c)
    if (d.Display[static_cast<std::size_t>(c)] != 1e10)
      counted += d.Display[static_cast<std::size_t>(c)];
  EXPECT_EQ(counted, 3) << "9, 4 and 0.5; -2 lies outside and 1 is off";
  EXPECT_EQ(d.Display[30], 1) << "the top bin alone in the last cell";

  // Only 0.5 is newly switched off. The term of weight 1 is below the threshold too, but it was
  // off already and is not counted.
  EXPECT_EQ(DeselectBelowThreshold(set, 2), 1);
  EXPECT_EQ(set.Terms[2].Active, 0);
  EXPECT_EQ(set.Terms[3].Active, 1) << "|-2| is not below 2";
  EXPECT_EQ(set.Terms[5].Active, 1);

  TWeightedTermSet none;
  none.Terms = {Term(0)};
  none.Terms[0].Weight = 3;
  // A set with nothing but the constant has no weight to spread, so the call reports failure.
  EXPECT_FALSE(FillWeightDistribution(none, d));
}

TEST_F(TermSort, AutoBreakProfitLinesAndTheirStop) {
  EXPECT_EQ(RecalculateAfterSteps(), 100);
  // The value is a percentage of the starting sum, so 100 is subtracted: 120 is a profit of 20 and
  // 95.25 a loss of 4.75, shown rounded. A short head is padded; a long one is kept whole.
  EXPECT_EQ(ProfitLine("Net1", 120), "Net1        Profit=   20.0%");
  EXPECT_EQ(ProfitLine("A long head text", 95.25), "A long head text  Profit=   -4.8%");
  // The stop is inclusive: a profit of exactly 20 reaches it and 19.9 does not.
  EXPECT_TRUE(ProfitReachesStop(120, 20));
  EXPECT_FALSE(ProfitReachesStop(119.9, 20));
}

}  // namespace
}  // namespace pendrel
