#include "models/neural/engine/neural_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "astro_events/orbs/orb_kernels.h"
#include "astro_kernel/chart/orb_settings.h"
#include "events/definitions/event_operations.h"
#include "events/models/event_models.h"
#include "events/names/event_display_names.h"
#include "foundation/math/missing_value.h"

namespace pendrel {
namespace {

// The engine's answer for the next Compute, and an occurrence with a
// distance from exactness when `deviation` is set.
class ScriptedBuilder : public TEventSeriesBuilder {
 public:
  TEventSeriesOutputs next;
  double deviation = kMissing;
  int calls = 0;

  TEventSeriesOutputs CalcEventSeries(const TEventDef&, const TProfileCharts&,
                                      TSingleEventsList* hits) override {
    ++calls;
    if (hits != nullptr && next.Count != 0 && !IsMissing(deviation)) {
      TEventHit hit;
      hit.Deviation = deviation;
      hits->Add(hit);
    }
    return next;
  }
};

struct Charts {
  TChartRec rec;
  TProfileCharts Get() const { return TProfileCharts{rec, rec, rec, rec, 1.0, 0.0}; }
};

TEvListItem Item(int kind, std::uint8_t state = 0) {
  TEvListItem item;
  item.event.SetKind(kind);
  item.event.CM = state;
  return item;
}

// Stores values at bars 0..n-1 straight into the storage.
void Fill(TSimpleInputSSearch& input, const std::vector<double>& values) {
  input.SetBarCount(static_cast<std::int32_t>(values.size()));
  for (std::size_t b = 0; b < values.size(); ++b)
    input.SetRawValue(static_cast<std::int32_t>(b), values[b]);
}

TEST(NeuralInputs, StorageKindFollowsTheDefinition) {
  auto with = [](int kind, std::uint8_t state, auto change) {
    TEvListItem item = Item(kind, state);
    change(item.event);
    return item.event;
  };
  auto none = [](TEventDef&) {};
  struct Case {
    const char* name;
    TEventDef def;
    bool sub;
    std::int32_t kind;
  };
  const Case cases[] = {
      {"graded kind 0", with(0, 0, none), true, 0},
      {"yes/no kind 0", with(0, 1, none), true, 1},
      {"graded aspect (curve)", with(2, 0, none), true, 0},
      {"yes/no aspect", with(2, 1, none), true, 1},
      {"graded kind 44", with(44, 0, none), true, 3},
      {"yes/no kind 44", with(44, 1, none), true, 1},
      {"autoregression fuzzy", with(34, 0, [](TEventDef& d) { d.Fields<34>()->PRICE3.Kind = 2; }),
       true, 1},
      {"autoregression as itself",
       with(34, 0, [](TEventDef& d) { d.Fields<34>()->PRICE3.Kind = 4; }), true, 0},
      {"kind 35", with(35, 0, none), true, 1},
      {"kind 4", with(4, 1, none), true, 2},
      {"graded kind 23", with(23, 0, none), true, 2},
      {"kind 37", with(37, 0, none), true, 2},
      {"kind 42", with(42, 1, none), true, 2},
      {"simple cycle", with(30, 0, none), true, 0},
      {"cycle variant 4", with(30, 0, [](TEventDef& d) { d.Fields<30>()->NEV1 = 4; }), true, 3},
      {"kind 33", with(33, 0, none), true, 3},
      {"wave", with(41, 0, none), true, 3},
      {"kind 8 small orb", with(8, 0, none), true, 1},
      {"kind 8 orb 40", with(8, 0, [](TEventDef& d) { d.Fields<8>()->AN6 = 40; }), true, 0},
      {"kind 8 orb -34", with(8, 0, [](TEventDef& d) { d.Fields<8>()->AN6 = -34; }), true, 1},
      {"kind 8 without sub-optimisation", with(8, 0, none), false, 3},
      {"kind 13", with(13, 0, none), true, 3},
      {"yes/no kind 5", with(5, 1, none), true, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(InputStorageKind(c.def, c.sub), c.kind) << c.name;
}

TEST(NeuralInputs, EachStorageKindReadsBackItsOwnWay) {
  // Kind 2: set bits read 1.0, the rest (0 and 1e10 included) none.
  TSimpleInputSSearch bits(Item(4, 1), true);
  ASSERT_EQ(bits.StorageKind(), kInputStoreBits);
  Fill(bits, {0.7, 0.0, kMissing, 1.0});
  EXPECT_EQ(bits.RawValue(0), 1.0);
  EXPECT_EQ(bits.RawValue(1), kMissing);
  EXPECT_EQ(bits.RawValue(2), kMissing);
  EXPECT_EQ(bits.RawValue(3), 1.0);
  EXPECT_EQ(bits.RawValue(4), kMissing);  // never computed

  // Kind 3: 1/30000 steps, 0.0 where never computed; values past the int16
  // range hold at its ends instead of wrapping.
  TSimpleInputSSearch scaled(Item(33), true);
  ASSERT_EQ(scaled.StorageKind(), kInputStoreScaled);
  Fill(scaled, {0.123456, -0.5, 2.0, -3.0, 1.0922});
  EXPECT_DOUBLE_EQ(scaled.RawValue(0), 3704 / 30000.0);
  EXPECT_DOUBLE_EQ(scaled.RawValue(1), -0.5);
  EXPECT_DOUBLE_EQ(scaled.RawValue(2), 32767 / 30000.0);
  EXPECT_DOUBLE_EQ(scaled.RawValue(3), -32767 / 30000.0);
  EXPECT_DOUBLE_EQ(scaled.RawValue(4), 32766 / 30000.0);
  EXPECT_EQ(scaled.RawValue(5), 0.0);
  EXPECT_EQ(scaled.RawRecord(0), nullptr);

  // Kind 0: singles, 0.0 where never computed.
  TSimpleInputSSearch floats(Item(2), true);
  Fill(floats, {0.3});
  EXPECT_EQ(floats.RawValue(0), static_cast<double>(0.3F));
  EXPECT_EQ(floats.RawValue(1), 0.0);

  // Kind 1: no record, no value; storing without a record changes nothing.
  TSimpleInputSSearch sparse(Item(5, 1), true);
  Fill(sparse, {0.4});
  EXPECT_EQ(sparse.RawValue(0), kMissing);
  sparse.SetRawRecord(0, std::make_unique<TEvInfoElementAbout>());
  EXPECT_EQ(sparse.RawRecord(0), nullptr);

  // Outside the axis there is nothing, and storing there is ignored.
  EXPECT_EQ(floats.RawValue(-1), kMissing);
  floats.SetRawValue(99, 1.0);
  EXPECT_EQ(floats.RawValue(99), kMissing);
}

TEST(NeuralInputs, ComputeStoresOccurrencesByKind) {
  Charts charts;
  ScriptedBuilder engine;

  // A yes/no event holds the number that occur; no occurrence, no value.
  TSimpleInputSSearch yes_no(Item(4, 1), true);
  yes_no.SetBarCount(10);
  engine.next = {1, 0, 0, 0, 0};
  yes_no.Compute(3, engine, charts.Get());
  engine.next = {};
  yes_no.Compute(4, engine, charts.Get());
  EXPECT_EQ(yes_no.Value(3, 10), 1.0);
  EXPECT_EQ(yes_no.Value(4, 10), kMissing);

  // Sparse: one record per occurring bar, owning its raw record; a bar
  // computed twice keeps one record.
  TSimpleInputSSearch sparse(Item(5, 1), true);
  sparse.SetBarCount(10);
  engine.next = {2, 0, 0, 0, 0};
  sparse.Compute(6, engine, charts.Get());
  sparse.Compute(6, engine, charts.Get());
  ASSERT_EQ(sparse.Records().size(), 1U);
  EXPECT_EQ(sparse.Records()[0].Bar, 6);
  EXPECT_EQ(sparse.Value(6, 10), 2.0);
  ASSERT_NE(sparse.RawRecord(6), nullptr);
  EXPECT_EQ(sparse.RawRecord(6)->Value, 2.0);
  EXPECT_EQ(sparse.RawRecord(6)->Distance, kMissing);
  EXPECT_EQ(sparse.Value(5, 10), kMissing);
  EXPECT_EQ(sparse.RawRecord(5), nullptr);

  // A graded curve without orb training stores the engine's value.
  TSimpleInputSSearch graded(Item(43), true);
  graded.SetBarCount(5);
  engine.next = {1, 0.42, 0, 0, 0};
  graded.Compute(2, engine, charts.Get());
  EXPECT_FLOAT_EQ(static_cast<float>(graded.Value(2, 5)), 0.42F);
  ASSERT_NE(graded.RawRecord(2), nullptr);
  EXPECT_DOUBLE_EQ(graded.RawRecord(2)->Value, 0.42);
  // Recomputed without an occurrence, the bar drops its record.
  engine.next = {};
  graded.Compute(2, engine, charts.Get());
  EXPECT_EQ(graded.RawRecord(2), nullptr);
  EXPECT_EQ(graded.Value(2, 5), 0.0);

  // Outside the axis nothing is evaluated.
  const int calls = engine.calls;
  graded.Compute(6, engine, charts.Get());
  EXPECT_EQ(engine.calls, calls);
}

TEST(NeuralInputs, SparseIndexHoldsMoreThanSixteenBitsOfOccurrences) {
  Charts charts;
  ScriptedBuilder engine;
  TSimpleInputSSearch sparse(Item(5, 1), true);
  const std::int32_t bars = 70000;
  sparse.SetBarCount(bars);
  for (std::int32_t b = 0; b <= bars; ++b) {
    engine.next = {1 + b % 3, 0, 0, 0, 0};
    sparse.Compute(b, engine, charts.Get());
  }
  EXPECT_EQ(sparse.Records().size(), static_cast<std::size_t>(bars) + 1);
  EXPECT_EQ(sparse.Value(65535, bars), 1.0 + 65535 % 3);
  EXPECT_EQ(sparse.Value(69999, bars), 1.0 + 69999 % 3);
  EXPECT_EQ(sparse.RawRecord(69999)->Value, 1.0 + 69999 % 3);
}

TEST(NeuralInputs, OrbTrainedInputIsWeighedByItsKernel) {
  Charts charts;
  ScriptedBuilder engine;
  TEvListItem item = Item(16);  // one object pair, graded
  ASSERT_TRUE(EventIsSinglePair(item.event));
  item.Orb_Prop = 3.0;
  item.Orb_Shift = 0.5;
  item.OrbKernelParam = 2.7;
  TSimpleInputSSearch input(item, true);
  ASSERT_TRUE(input.OrbOptimisationAllowed());
  input.SetBarCount(4);
  engine.next = {1, 0.9, 0.1, 0.2, 7.0};
  engine.deviation = 1.25;
  input.Compute(1, engine, charts.Get());
  // The stored value becomes the hit number, the record the distance.
  EXPECT_EQ(input.RawValue(1), 1.0);
  const TEvInfoElementAbout* raw = input.RawRecord(1);
  ASSERT_NE(raw, nullptr);
  EXPECT_EQ(raw->Value, 1.0);
  EXPECT_EQ(raw->Distance, 1.25);
  EXPECT_FLOAT_EQ(raw->Output2, 0.1F);
  EXPECT_FLOAT_EQ(raw->Output1, 0.2F);
  const int kernel = EventSeriesMode(item.event);
  const double weight = OrbWeight(kernel, 3.0, 0.5, 2.7, 1.25);
  ASSERT_GT(weight, 0.0);
  ASSERT_LT(weight, 1.0);
  EXPECT_DOUBLE_EQ(input.Value(1, 3), weight);

  // Without a distance from the engine's occurrences, its own output.
  engine.deviation = kMissing;
  input.Compute(2, engine, charts.Get());
  EXPECT_EQ(input.RawRecord(2)->Distance, 7.0);
  EXPECT_EQ(input.Value(2, 3), 0.0);  // beyond the orb

  // An orb or a shift of 1e10 is never weighed.
  input.Criterion().Item.Orb_Prop = kMissing;
  EXPECT_EQ(input.Value(1, 3), 1.0);
  input.Criterion().Item.Orb_Prop = 3.0;
  input.Criterion().Item.Orb_Shift = kMissing;
  EXPECT_EQ(input.Value(1, 3), 1.0);

  // A disabled input has no value anywhere.
  input.SetEnabled(false);
  EXPECT_EQ(input.Value(1, 3), kMissing);
}

TEST(NeuralInputs, PriceCriteriaStopAtTheLearningBorderPlusTheirWindow) {
  for (int kind : {34, 35}) {
    TEvListItem item = Item(kind);
    item.event.Lag = 5;
    TSimpleInputSSearch input(item, true);
    input.SetBarCount(1100);
    ASSERT_EQ(input.StorageKind(), kInputStoreSparse);
    Charts charts;
    ScriptedBuilder engine;
    engine.next = {1, 1.0, 0, 0, 0};
    for (std::int32_t b = 1000; b <= 1010; ++b) input.Compute(b, engine, charts.Get());
    EXPECT_EQ(input.Value(1005, 1000), 1.0) << kind;
    EXPECT_EQ(input.Value(1006, 1000), kMissing) << kind;
    EXPECT_EQ(input.Value(1006, 1001), 1.0) << kind;
  }
  // An autoregression criterion, as the generator makes it, reads the price
  // its lag of bars back: it keeps a value while that price lies before the
  // border, and its definition's lag field stays 0.
  for (int kind : {34, 35}) {
    TEvListItem item = Item(kind);
    if (auto* f = item.event.Fields<34>()) f->PRICE0 = 3;
    if (auto* f = item.event.Fields<35>()) f->PRICE1 = 3;
    ASSERT_EQ(item.event.Lag, 0);
    TSimpleInputSSearch input(item, true);
    input.SetBarCount(1100);
    Charts charts;
    ScriptedBuilder engine;
    engine.next = {1, 1.0, 0, 0, 0};
    for (std::int32_t b = 1000; b <= 1010; ++b) input.Compute(b, engine, charts.Get());
    EXPECT_EQ(input.Value(1003, 1000), 1.0) << kind;
    EXPECT_EQ(input.Value(1004, 1000), kMissing) << kind;
  }
}

// The criteria list as the criteria master leaves it: autoregressions on
// the close 1..6 bars back, and the plain cycle every list is given.
TEvList AutoregressionCriteria() {
  TEvList criteria;
  for (std::int32_t lag = 1; lag <= 6; ++lag) {
    TEvListItem item = Item(34);
    item.event.Fields<34>()->PRICE0 = lag;
    criteria.AddItem(item);
  }
  criteria.CheckCycleItems();
  return criteria;
}

TEST(NeuralInputs, PlainCyclesAndSwitchedOffInputsDoNotCarryTheNetPastThePriceWindow) {
  constexpr std::int32_t lbc = 1000;
  struct Case {
    const char* name;
    bool with_astro;           // an aspect input, known at any time
    bool astro_disabled;       // ... switched off
    bool only_cycle;           // the cycle alone
    std::int32_t known_up_to;  // last index past the border with a value; -1: every one
  };
  const Case cases[] = {
      {"prices and the cycle stop at the largest lag", false, false, false, lbc + 6},
      {"an astro input keeps the net informed", true, false, false, -1},
      {"a switched-off astro input does not", true, true, false, lbc + 6},
      {"a net of the cycle alone still runs", false, false, true, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TEvList criteria;
    if (c.only_cycle) {
      criteria.CheckCycleItems();
    } else {
      criteria = AutoregressionCriteria();
    }
    if (c.with_astro) criteria.AddItem(Item(0));
    TInputs inputs(criteria, true);
    ASSERT_TRUE(inputs.IsCycle(c.only_cycle ? 0 : 6));
    if (c.astro_disabled) inputs.Item(inputs.Count() - 1).SetEnabled(false);
    EXPECT_TRUE(InputsKnownAt(&inputs, lbc - 1, lbc));
    EXPECT_TRUE(InputsKnownAt(&inputs, lbc, lbc));
    if (c.known_up_to < 0) {
      EXPECT_TRUE(InputsKnownAt(&inputs, lbc + 500, lbc));
    } else {
      EXPECT_TRUE(InputsKnownAt(&inputs, c.known_up_to, lbc));
      EXPECT_FALSE(InputsKnownAt(&inputs, c.known_up_to + 1, lbc));
    }
  }
}

TEST(NeuralInputs, FindRangeMapsValueScaleInputsOntoZeroToOne) {
  TSimpleInputSSearch input(Item(43), true);
  ASSERT_TRUE(EventHasValueScale(input.Def()));
  Fill(input, {2, 6, 3, kMissing, 4});
  input.SetRawValue(5, 5);  // the last bar too
  input.FindRange();
  EXPECT_EQ(input.RawValue(0), 0.0);
  EXPECT_EQ(input.RawValue(1), 1.0);
  EXPECT_EQ(input.RawValue(2), 0.25);
  EXPECT_EQ(input.RawValue(3), kMissing);
  EXPECT_EQ(input.RawValue(4), 0.5);
  EXPECT_EQ(input.RawValue(5), 0.75);

  TSimpleInputSSearch flat(Item(43), true);
  Fill(flat, {4, 4, 4, 4});
  flat.SetRawValue(4, 4);
  flat.FindRange();
  for (std::int32_t b = 0; b <= 4; ++b) EXPECT_EQ(flat.RawValue(b), 4.0);

  // Events without their own scale are left alone.
  TSimpleInputSSearch aspect(Item(2), true);
  Fill(aspect, {2, 6});
  aspect.FindRange();
  EXPECT_EQ(aspect.RawValue(1), 6.0);
}

TEST(NeuralInputs, SignificanceCountsRunsOfPresentNonZeroValues) {
  TSimpleInputSSearch input(Item(2), true);
  Fill(input, {5, 0, 1, 1, 0, 1, kMissing, 1, 1});
  EXPECT_EQ(input.Significance(1, 7), 3);
  EXPECT_EQ(input.StoredSignificance(), 3);
  EXPECT_EQ(input.Significance(0, 8), 4);

  TSimpleInputSSearch cycle(Item(30), true);
  Fill(cycle, {0, 1, 0});
  EXPECT_EQ(cycle.Significance(0, 2), kFullSignificance);
  TSimpleInputSSearch scale(Item(43), true);
  Fill(scale, {0, 1, 0});
  EXPECT_EQ(scale.Significance(0, 2), kFullSignificance);
}

TEST(NeuralInputs, InputsAnswerTheNetAndSetTheirOwnOrbs) {
  TEvList criteria;
  TEvListItem pair = Item(16);
  pair.event.COF = 50;
  criteria.AddItem(pair);
  TEvListItem cycle = Item(30);
  criteria.AddItem(cycle);
  TEvListItem price = Item(34);
  price.event.Fields<34>()->PRICE3.Kind = 2;
  criteria.AddItem(price);

  TInputs inputs(criteria, true);
  ASSERT_EQ(inputs.Count(), 3);
  EXPECT_EQ(inputs.Name(0), EventDisplayName(pair.event, false, ""));
  EXPECT_FALSE(inputs.IsCycle(0));
  EXPECT_TRUE(inputs.IsCycle(1));
  EXPECT_EQ(inputs.Value(3, 0, 0), kMissing);
  EXPECT_EQ(inputs.Value(-1, 0, 0), kMissing);
  EXPECT_EQ(inputs.Name(7), "");

  const double width = EventOrbWidth(pair.event);
  inputs.SetShifts(1);
  const TEvListItem& p = inputs.Item(0).Criterion().Item;
  EXPECT_DOUBLE_EQ(p.Orb_Prop, width * 100 / 50);
  EXPECT_EQ(p.Orb_Shift, 0.0);
  EXPECT_EQ(p.OrbKernelParam, Orbs().OrbFigureExpCoof);
  const TEvListItem& q = inputs.Item(2).Criterion().Item;
  EXPECT_EQ(q.Orb_Prop, 0.0);
  EXPECT_EQ(q.Orb_Shift, 0.0);
  EXPECT_EQ(q.OrbKernelParam, 0.0);
  // The list's own items stay as they were.
  EXPECT_EQ(criteria.GetItem(0).Orb_Prop, kMissing);

  inputs.SetShifts(0);
  EXPECT_EQ(inputs.Item(0).Criterion().Item.Orb_Prop, kMissing);
  EXPECT_EQ(inputs.Item(0).Criterion().Item.Orb_Shift, kMissing);
  EXPECT_EQ(inputs.Item(2).Criterion().Item.Orb_Prop, kMissing);
  // The cycle has no orb window either way.
  EXPECT_EQ(inputs.Item(1).Criterion().Item.Orb_Prop, kMissing);

  inputs.ClearItems();
  EXPECT_EQ(inputs.Count(), 0);
}

}  // namespace
}  // namespace pendrel
