// The event weight arrays: sizing, the value range that the painters scale
// by, inversion, the sparse texts, and the black-box weight tables.
#include "astro_events/per_bar/weight_arrays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/formula_models.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The curve sized to the given bars 1..N and holding them.
void Fill(TEventsWeightArray& w, std::initializer_list<double> values) {
  // Bars count from 1, so the array holds one padding entry on either side: three values take five
  // entries and land in 1..3.
  w.SetSize(static_cast<std::int32_t>(values.size()));
  std::size_t b = 1;
  for (double v : values) w.Values[b++] = static_cast<float>(v);
}

// The range starts from zero and widens, so {2, 5, 3} gives 0..5 and {-4, -1} gives -4..0. Where
// nothing differs from zero the maximum becomes 1, which keeps the span from collapsing to
// nothing.
TEST(WeightArrayTest, RangeAlwaysHoldsZeroAndSkipsMissingBars) {
  const struct {
    const char* name;
    std::vector<double> values;
    double lo, hi;
  } cases[] = {
      {"positive", {2, 5, 3}, 0, 5},
      {"negative", {-4, -1}, -4, 0},
      {"zeros", {0, 0, 0}, 0, 1},
      {"no bars", {}, 0, 1},
      {"both signs", {-2, 7}, -2, 7},
      {"a missing bar", {2, 1e10, -3}, -3, 2},
      {"only missing bars", {1e10, 1e10}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TEventsWeightArray w;
    w.SetSize(static_cast<std::int32_t>(c.values.size()));
    for (std::size_t b = 0; b < c.values.size(); ++b)
      w.Values[b + 1] = static_cast<float>(c.values[b]);
    // Entries 0 and N + 1 lie outside the curve.
    w.Values.front() = 100;
    w.Values.back() = -100;
    w.ComputeRange();
    EXPECT_EQ(w.Minimum, c.lo);
    EXPECT_EQ(w.Maximum, c.hi);
  }
  // Without SetSize there are not even padding entries, and the range must still come out as 0..1.
  TEventsWeightArray never_sized;
  never_sized.ComputeRange();
  EXPECT_EQ(never_sized.Minimum, 0);
  EXPECT_EQ(never_sized.Maximum, 1);
}

// Invert has to leave the missing marker 1e10 alone, since a negated one would count as a huge
// negative value. It also renews the range itself: no ComputeRange call stands between it and the
// checks.
TEST(WeightArrayTest, InvertNegatesPresentValuesAndRescales) {
  TEventsWeightArray w;
  Fill(w, {2, 1e10, -3});
  w.Invert();
  // 1e10 is exactly representable as a float, so equality holds; a padding entry negated to -0
  // would compare equal to 0 as well.
  EXPECT_EQ(w.Values, (std::vector<float>{0, -2, 1e10f, 3, 0}));
  EXPECT_EQ(w.Minimum, -2);
  EXPECT_EQ(w.Maximum, 3);
  TEventsWeightArray empty;
  empty.Invert();
  EXPECT_EQ(empty.Maximum, 1);
}

TEST(WeightArrayTest, SetSizeStartsOverAndClearEmpties) {
  TEventsWeightArray w;
  Fill(w, {4, 5});
  w.Names.Add("Sun", 1.5, 0, 0, 0);
  w.Texts[2] = "two";
  w.SetSize(3);
  EXPECT_EQ(w.Values, (std::vector<float>(5, 0.0f)));
  EXPECT_EQ(w.Texts, (std::vector<std::string>(5)));
  EXPECT_EQ(w.Bars(), 3);
  EXPECT_EQ(w.Names.Count(), 0);

  w.Names.Add("Moon", 2, 0, 0, 0);
  w.Clear();
  EXPECT_TRUE(w.Values.empty());
  EXPECT_TRUE(w.Texts.empty());
  EXPECT_EQ(w.Names.Count(), 0);
  EXPECT_EQ(w.Bars(), 0);
  // A negative bar count is taken as zero bars, which leaves just the two padding entries.
  w.SetSize(-4);
  EXPECT_EQ(w.Values.size(), 2u);
}

TEST(WeightArrayTest, EventColorIsTheDefinitionsColour) {
  TEventDef def;
  def.C = 0x00FF8000;
  EXPECT_EQ(EventColor(def), 0x00FF8000);
}

// The aspect counts from 1 and both pair indices from 0: index = (aspect - 1) * 1600 + first * 40
// + second. The last entry is 49 * 1600 + 39 * 40 + 39 = 79999, one below the block size of 80000.
TEST(WeightArrayTest, BlackBoxBlocksStartAtZeroAndIndexByAspectAndPair) {
  EXPECT_EQ(BlackBoxIndex(1, 0, 0), 0u);
  EXPECT_EQ(BlackBoxIndex(1, 0, 39), 39u);
  EXPECT_EQ(BlackBoxIndex(1, 1, 0), 40u);
  EXPECT_EQ(BlackBoxIndex(2, 0, 0), 1600u);
  EXPECT_EQ(BlackBoxIndex(50, 39, 39), kBlackBoxBlockSize - 1);
  const TBlackBoxVeights weights;
  const TBlackBoxVeightsStatus status;
  for (const auto* block : {&weights.Weights0To180, &weights.Weights180To360}) {
    ASSERT_EQ(block->size(), kBlackBoxBlockSize);
    EXPECT_EQ(std::count(block->begin(), block->end(), 0), 80'000);
  }
  for (const auto* block : {&status.Status0To180, &status.Status180To360}) {
    ASSERT_EQ(block->size(), kBlackBoxBlockSize);
    EXPECT_EQ(std::count(block->begin(), block->end(), 0), 80'000);
  }
  EXPECT_TRUE(weights.AspectsInUse.Empty());
  EXPECT_TRUE(weights.Name.empty());
}

class TableWeightArraysTest : public test::ProgramStateTest {};

TEST_F(TableWeightArraysTest, SizingClearsAllAndSizesTheListsArraysAndTheModelCurve) {
  TFindDynamic table;
  ASSERT_EQ(table.Reallocate(6), TReallocation::Done);
  TEventsList list;
  // A leftover curve beyond the list's events: sizing with an empty list must empty it, not just
  // skip it.
  table.WeightArrays[7].SetSize(3);
  table.SizeWeightArrays(list);
  for (int j = 0; j < kModelCurveArray; ++j)
    ASSERT_TRUE(table.WeightArrays[static_cast<std::size_t>(j)].Values.empty()) << j;
  // The model curve is sized even with no events; six bars and two padding entries make 8.
  EXPECT_EQ(table.WeightArrays[kModelCurveArray].Values.size(), 8u);

  TEventDef def;
  def.SetKind(30);
  list.Add(def, true);
  list.Add(def, true);
  table.SizeWeightArrays(list);
  // Event j of the list owns array j, so two events fill arrays 0 and 1.
  for (int j = 0; j < 2; ++j)
    EXPECT_EQ(table.WeightArrays[static_cast<std::size_t>(j)].Values.size(), 8u) << j;
  EXPECT_TRUE(table.WeightArrays[2].Values.empty());
  EXPECT_TRUE(table.WeightArrays[7].Values.empty());

  // Clearing covers the model curve too, unlike sizing with an empty list.
  table.ClearWeightArrays();
  for (const TEventsWeightArray& w : table.WeightArrays) ASSERT_TRUE(w.Values.empty());
}

}  // namespace
}  // namespace pendrel
