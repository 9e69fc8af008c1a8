/*
 * Checks the table of one template event per kind and the functions that build events from it. A
 * maker starts from the template of its kind, including changes made to the table while the
 * program runs, and then sets the fields its arguments cover. The target record's earlier content
 * is replaced, so the tests reuse one record for several calls.
 */
#include "events/definitions/event_templates.h"

#include <gtest/gtest.h>

#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel {
namespace {

using EventTemplatesTest = test::ProgramStateTest;

TEST_F(EventTemplatesTest, BuiltInEntries) {
  const TEventTemplates& t = EventTemplates();
  for (int k = 0; k < kEventKindCount; ++k) {
    SCOPED_TRACE(k);
    const TEventDef& e = t[static_cast<std::size_t>(k)];
    EXPECT_EQ(e.T, k);
    // The part's index is one above the kind.
    EXPECT_EQ(e.Part.index(), static_cast<std::size_t>(k) + 1);
    EXPECT_EQ(e.C, 255);
    EXPECT_FALSE(e.UVL1);
    EXPECT_EQ(e.COF, k == 7 ? 0 : 100);
    // The whole condition chooses between 1 and 0: kinds 22, 34 to 38 and 49 start with CM 1.
    EXPECT_EQ(e.CM, k == 22 || (k >= 34 && k <= 38) || k == 49 ? 1 : 0);
  }
  EXPECT_EQ(t[2].Fields<2>()->A3, 1);
  EXPECT_EQ(t[14].Fields<14>()->DAY7, ObjectSet{8});
  EXPECT_EQ(t[30].Fields<30>()->NEV3, 30.0);
  EXPECT_EQ(t[30].Fields<30>()->NEV9, 1.0);
  // The untouched fields are a new record's.
  EXPECT_EQ(*t[16].Fields<16>(), EventFields<16>{});
}

TEST_F(EventTemplatesTest, MakersStartFromTheTemplatesAsEdited) {
  // AN61 is a field the maker sets itself, so this 7 must vanish; Probab is one it leaves, so the
  // 0.5 must come through.
  EventTemplates()[8].Fields<8>()->AN61 = 7;
  EventTemplates()[8].Probab = 0.5;
  TEventDef e;
  MakePositionEvent(2, 5, 3, 90, 2, 0x123, e);
  const auto& f = *e.Fields<8>();
  EXPECT_EQ(f.AN2, ObjectSet{5});
  EXPECT_EQ(f.AN4, ObjectSet{2});
  EXPECT_EQ(f.AN1, 1);
  EXPECT_EQ(f.AN3, 1);
  EXPECT_EQ(f.AN5, 90);
  EXPECT_EQ(f.AN6, 2);
  EXPECT_EQ(f.AN7, 3);
  EXPECT_EQ(f.AN61, 0);
  EXPECT_EQ(e.C, 0x123);
  EXPECT_EQ(e.CM, 0);
  EXPECT_EQ(e.Probab, 0.5);
  // Swapping the first two arguments still puts 5 in AN2: the larger object goes there whatever
  // the order given.
  MakePositionEvent(5, 2, 0, 0, 0, 0, e);
  EXPECT_EQ(e.CM, 1);
  EXPECT_EQ(e.Fields<8>()->AN2, ObjectSet{5});

  MakePlanetaryHourEvent(ObjectSet{4, 6}, 1, e);
  EXPECT_EQ(e.T, 32);
  EXPECT_EQ(e.CM, 1);
  EXPECT_EQ(e.Fields<32>()->PL_HOURS1, (ObjectSet{4, 6}));
  EXPECT_EQ(e.Fields<32>()->PL_HOURS3, 1);
}

TEST_F(EventTemplatesTest, CycleEvent) {
  TEventDef e;
  e.GrInd = 9;
  MakeCycleEvent(e, -20, 100);
  const auto& f = *e.Fields<30>();
  EXPECT_EQ(f.NEV1, 4);
  EXPECT_EQ(f.NEV2, 1);
  EXPECT_EQ(f.NEV3, -20);
  // A negative period counts bars, a positive one days. The phase is 90 - 360 * crest / period,
  // brought into one turn: crest 100 of 20 bars is five whole cycles and leaves 90, crest 5 gives
  // 90 - 90 = 0.
  EXPECT_DOUBLE_EQ(f.NEV4, 90);
  EXPECT_EQ(e.GrInd, 0);
  // Bars: crest 5 of a 20-bar cycle is a quarter on.
  MakeCycleEvent(e, -20, 5);
  EXPECT_DOUBLE_EQ(e.Fields<30>()->NEV4, 0);
  // Days: the crest a quarter of a 10-day period on.
  MakeCycleEvent(e, 10, 2.5 * DayInCenturies);
  EXPECT_NEAR(e.Fields<30>()->NEV4, 0, 1e-9);
  // A period of 0 has nothing to divide by.
  MakeCycleEvent(e, 0, 100);
  EXPECT_EQ(e.Fields<30>()->NEV4, 90);
}

TEST_F(EventTemplatesTest, MetricTimeWaveAndWaveForm) {
  EventTemplates()[33].Fields<33>()->METR4 = 7;
  TEventDef e;
  MakeMetricTimeEvent(3, 4, 1, 90, 2, 5, e);
  auto* f = e.Fields<33>();
  EXPECT_EQ(f->METR2, 3);
  EXPECT_EQ(f->METR3, 4);
  EXPECT_EQ(f->METR1, 1);
  EXPECT_EQ(f->METR11, 2);
  // The angle is stored as a divisor of the circle, 360 / 90 = 4. An angle of 0 has no divisor, so
  // the template's 7 stays.
  EXPECT_EQ(f->METR4, 4);
  EXPECT_EQ(f->METR5, 5);
  MakeMetricTimeEvent(3, 4, 1, 0, 2, 5, e);
  EXPECT_EQ(e.Fields<33>()->METR4, 7);

  MakeWaveHarmonicEvent(3, 2, 2, e, 1, 4);
  const TWaveRecord& w = e.Fields<41>()->UWAVE;
  // The two objects are equal here, so one multiplier of 1 is enough; two different objects below
  // give the difference 1, -1. The first argument becomes the harmonic, the last number of the
  // term, and the fifth selects which of the first two is 1.
  EXPECT_EQ(w.Multipliers, (std::array<std::int8_t, 4>{1, 0, 0, 0}));
  EXPECT_EQ(w.Objects[0], 2);
  EXPECT_EQ(w.Coordinate, 4);
  EXPECT_EQ(w.Terms[0], (TWaveTerm{0, 1, 3}));
  EXPECT_EQ(w.Terms[1], TWaveTerm{});
  MakeWaveHarmonicEvent(2, 0, 1, e, 0, 0);
  EXPECT_EQ(e.Fields<41>()->UWAVE.Multipliers, (std::array<std::int8_t, 4>{1, -1, 0, 0}));
  EXPECT_EQ(e.Fields<41>()->UWAVE.Terms[0], (TWaveTerm{1, 0, 2}));

  e.C = 5;
  MakeWaveFormEvent(2, 1, 1, 30, 0.25, 4, e);
  const auto& wf = *e.Fields<44>();
  EXPECT_EQ(e.T, 44);
  // The colour is cleared, neither kept at 5 nor taken from the template's 255.
  EXPECT_EQ(e.C, 0);
  EXPECT_EQ(wf.W_1, 2);
  EXPECT_EQ(wf.W_2, 1);
  EXPECT_EQ(wf.W_3, 30);
  EXPECT_EQ(wf.W_4, 0.25);
  EXPECT_EQ(wf.W_5, 4);
  EXPECT_EQ(wf.W_6, 1);
}

}  // namespace
}  // namespace pendrel
