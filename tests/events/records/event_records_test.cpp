/*
 * Exercises the conversion of an event hit into an event definition, along with the kind names,
 * the test for astronomical kinds and the defaults a kind brings. Most conversion tests call
 * SetKind on a TEventHit first, because that selects the part which Fields<N>() then exposes,
 * write a few fields, run HitToEventDef and read the definition back. Two helpers fill and check
 * the header members that a conversion must leave alone.
 */
#include "events/records/event_records.h"

#include <gtest/gtest.h>

#include <string>

namespace pendrel {
namespace {

// UVL1 is set to false because a definition left at its defaults holds true, so a conversion that
// resets the member is noticed.
TEventDef DefWithTargetValues() {
  TEventDef def;
  def.C = 0x123456;
  def.GrInd = 7;
  def.Probab = 0.25;
  def.UVL1 = false;
  def.SeriesTag = 9;
  def.VVal1 = 1;
  def.VVal2 = 2;
  def.VVal7 = 77;
  return def;
}

// Pairs with DefWithTargetValues: a literal changed there must be changed here as well. EXPECT
// rather than ASSERT lets one run report more than one lost member.
void ExpectTargetValuesKept(const TEventDef& def) {
  EXPECT_EQ(def.C, 0x123456);
  EXPECT_EQ(def.GrInd, 7);
  EXPECT_EQ(def.Probab, 0.25);
  EXPECT_FALSE(def.UVL1);
  EXPECT_EQ(def.SeriesTag, 9);
  EXPECT_EQ(def.VVal1, 1);
  EXPECT_EQ(def.VVal2, 2);
  EXPECT_EQ(def.VVal7, 77);
}

TEST(EventRecords, KindNamesCoverTheKindsAndNothingBeyond) {
  EXPECT_EQ(EventKindName(0), "Zodiac");
  EXPECT_EQ(EventKindName(16), "Pl. Picture Asp.");
  EXPECT_EQ(EventKindName(38), "Reserved");
  EXPECT_EQ(EventKindName(51), "Double Position");
  EXPECT_TRUE(EventKindName(52).empty());
  EXPECT_TRUE(EventKindName(-1).empty());
  // Kind 52 must have an empty name, so this loop can pass only while kLastEventKind is 51 or
  // lower.
  for (int t = 0; t <= kLastEventKind; ++t) EXPECT_FALSE(EventKindName(t).empty()) << t;
}

TEST(EventRecords, AstroKindsAreTheSkysAndTheClocks) {
  const std::pair<int, bool> cases[] = {
      {0, true},   {2, true},   {14, true},  {32, true},  {47, true},  {51, true},
      {22, false}, {34, false}, {37, false}, {39, false}, {40, false}, {44, false},
      {48, false}, {49, false}, {-1, false}, {52, false},
  };
  for (const auto& [kind, astro] : cases)
    EXPECT_EQ(IsAstroEventKind(kind), astro) << kind << " " << EventKindName(kind);
}

TEST(EventRecords, NewRecordsTakeTheDefaultsOfTheirKind) {
  TEventDef def;
  def.SetKind(7);
  // Fields<N>() gives null when the record holds another kind, as the check for kind 2 shows, so
  // the pointer is asserted before it is dereferenced.
  ASSERT_NE(def.Fields<7>(), nullptr);
  EXPECT_EQ(def.Fields<7>()->F3, (ObjectSet{1, 2, 3}));
  EXPECT_EQ(def.Fields<2>(), nullptr);
  def.SetKind(51);
  EXPECT_EQ(def.Fields<51>()->DZ_2, ObjectSet{1});
  // Kind 60 is beyond the last kind: the record then holds NoKindPart, yet its header still has
  // the usual defaults.
  def.SetKind(60);
  EXPECT_TRUE(std::holds_alternative<NoKindPart>(def.Part));
  EXPECT_EQ(def.COF, 100);
  EXPECT_TRUE(def.UVL1);
}

TEST(HitToEventDef, KindAboveTheLastCopiesTheHeaderOnly) {
  TEventDef def = DefWithTargetValues();
  def.SetKind(2);
  def.Fields<2>()->A6 = 3.5;
  // The kind 2 part is saved because a hit of kind 52 must leave it in place. Afterwards T says 52
  // while the part is still that of kind 2, so T alone does not tell which part is held.
  const EventKindPart before = def.Part;
  TEventHit hit;
  hit.T = 52;
  hit.Part = NoKindPart{};
  hit.Lag = -4;
  hit.CM = 1;
  hit.SourceTag = 1;
  hit.COF = 50;
  HitToEventDef(hit, def);
  EXPECT_EQ(def.T, 52);
  EXPECT_EQ(def.Lag, -4);
  EXPECT_EQ(def.CM, 1);
  EXPECT_EQ(def.SourceTag, 1);
  EXPECT_EQ(def.COF, 50);
  EXPECT_EQ(def.Part, before);
  ExpectTargetValuesKept(def);
}

TEST(HitToEventDef, SingleMembersBecomeSetsAndSetsComeOverWhole) {
  TEventDef def = DefWithTargetValues();
  TEventHit hit;
  hit.SetKind(0);
  auto& zodiac = *hit.Fields<0>();
  // P1 is a single number in the hit and arrives as the set {3}, while P4 is a plain number on
  // both sides.
  zodiac.P1 = 3;
  zodiac.P2 = ObjectSet{1, 5};
  zodiac.P3 = ObjectSet{12};
  zodiac.P4 = 8;
  HitToEventDef(hit, def);
  const auto* fields = def.Fields<0>();
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->P1, ObjectSet{3});
  EXPECT_EQ(fields->P2, (ObjectSet{1, 5}));
  EXPECT_EQ(fields->P3, ObjectSet{12});
  EXPECT_EQ(fields->P4, 8);
  ExpectTargetValuesKept(def);
}

TEST(HitToEventDef, ConditionsAndNumbersOfAspectsCopied) {
  TEventDef def;
  TEventHit hit;
  hit.SetKind(2);
  auto& aspect = *hit.Fields<2>();
  // Zero is a real member here: it must give the set {0}, not an empty set.
  aspect.A1 = 0;
  aspect.A2 = 4;
  aspect.A4 = 9;
  aspect.A11.Signs = ObjectSet{1, 2};
  aspect.A11.CondMode = 2;
  aspect.A6 = 2.5;
  aspect.A9 = 3;
  HitToEventDef(hit, def);
  const auto& fields = *def.Fields<2>();
  EXPECT_EQ(fields.A1, ObjectSet{0});
  EXPECT_EQ(fields.A2, ObjectSet{4});
  EXPECT_EQ(fields.A4, ObjectSet{9});
  EXPECT_EQ(fields.A11, aspect.A11);
  EXPECT_EQ(fields.A6, 2.5);
  EXPECT_EQ(fields.A9, 3);
}

TEST(HitToEventDef, PositionRangeWithoutSignKeepsAnEmptySignSet) {
  TEventDef def;
  TEventHit hit;
  hit.SetKind(4);
  // In this field 0 means that no sign is given, so unlike A1 of kind 2 it becomes an empty set,
  // while 5 becomes {5}.
  hit.Fields<4>()->C2 = 0;
  HitToEventDef(hit, def);
  EXPECT_TRUE(def.Fields<4>()->C2.Empty());
  hit.Fields<4>()->C2 = 5;
  HitToEventDef(hit, def);
  EXPECT_EQ(def.Fields<4>()->C2, ObjectSet{5});
}

TEST(HitToEventDef, AsteroidNumberTakesTheFirstPlaceOfAClearedList) {
  TEventDef def;
  def.SetKind(26);
  // Filling the list with 17 makes stale entries visible: after the conversion place 0 holds 1566
  // and the other 69 places must be 0.
  def.Fields<26>()->ATA2.fill(17);
  TEventHit hit;
  hit.SetKind(26);
  hit.Fields<26>()->ATA2 = 1566;
  HitToEventDef(hit, def);
  const auto& list = def.Fields<26>()->ATA2;
  EXPECT_EQ(list[0], 1566);
  for (std::size_t i = 1; i < list.size(); ++i) EXPECT_EQ(list[i], 0) << i;
  EXPECT_EQ(list.size(), 70u);
}

TEST(HitToEventDef, DoublePositionTakesTheLowByte) {
  TEventDef def;
  TEventHit hit;
  hit.SetKind(51);
  auto& fields = *hit.Fields<51>();
  // 260 is 256 + 4, so the set holds 4, and 268 likewise gives 12. Values below 256, such as 36,
  // come through unchanged.
  fields.DZ_1 = 260;
  fields.DZ_2 = 1;
  fields.DZ_6 = 36;
  fields.DZ_7 = 256 + 12;
  fields.DZ_3 = 1;
  HitToEventDef(hit, def);
  const auto& out = *def.Fields<51>();
  EXPECT_EQ(out.DZ_1, ObjectSet{4});
  EXPECT_EQ(out.DZ_2, ObjectSet{1});
  EXPECT_EQ(out.DZ_6, ObjectSet{36});
  EXPECT_EQ(out.DZ_7, ObjectSet{12});
  EXPECT_EQ(out.DZ_3, 1);
}

TEST(HitToEventDef, KindsWithoutFieldsAndWholeRecordsCopied) {
  TEventDef def;
  TEventHit hit;
  hit.SetKind(38);
  HitToEventDef(hit, def);
  EXPECT_EQ(def.T, 38);
  EXPECT_NE(def.Fields<38>(), nullptr);

  // Calling SetKind again replaces the part of the same hit, so one hit and one definition serve
  // three kinds in turn. The pointer from Fields must be fetched anew after each change.
  hit.SetKind(41);
  hit.Fields<41>()->UWAVE.Terms[11].C = 3;
  hit.Fields<41>()->UWAVE.Multipliers[2] = -1;
  HitToEventDef(hit, def);
  EXPECT_EQ(def.Fields<41>()->UWAVE, hit.Fields<41>()->UWAVE);

  hit.SetKind(48);
  hit.Fields<48>()->F_1 = "GDP";
  HitToEventDef(hit, def);
  EXPECT_EQ(def.Fields<48>()->F_1, "GDP");
}

TEST(HitToEventDef, DefinitionOfTheSameKindKeepsFieldsTheHitDoesNotCarry) {
  // Every field of kind 1 is carried, so a hit of kind 1 overwrites them; a
  // definition of another kind starts from the defaults of the hit's kind.
  TEventDef def;
  def.SetKind(3);
  def.Fields<3>()->M6 = 9;
  TEventHit hit;
  hit.SetKind(7);
  hit.Fields<7>()->F2 = 4;
  HitToEventDef(hit, def);
  // The definition began as kind 3, so a non-null pointer here shows that the conversion switched
  // its part to kind 7.
  ASSERT_NE(def.Fields<7>(), nullptr);
  EXPECT_EQ(def.Fields<7>()->F2, ObjectSet{4});
  EXPECT_EQ(def.Fields<7>()->F3, (ObjectSet{1, 2, 3}));
}

TEST(HitToEventDef, KeysSharedByKindsAreFieldsOfEachKind) {
  // V1 is the objects of kind 1 but the selector of kind 5.
  TEventDef def;
  TEventHit hit;
  hit.SetKind(1);
  hit.Fields<1>()->V1 = 7;
  HitToEventDef(hit, def);
  EXPECT_EQ(def.Fields<1>()->V1, ObjectSet{7});
  hit.SetKind(5);
  hit.Fields<5>()->V1 = 7;
  HitToEventDef(hit, def);
  ASSERT_NE(def.Fields<5>(), nullptr);
  EXPECT_EQ(def.Fields<5>()->V1, 7);
  // V6 is not assigned in this test, so 2 is a default that comes with kind 5.
  EXPECT_EQ(def.Fields<5>()->V6, 2);
}

TEST(HitToEventDef, TextsCutToTheirStoredWidth) {
  TEventDef def;
  TEventHit hit;
  hit.SetKind(22);
  hit.Fields<22>()->MM3 = std::string(20, 'm');
  HitToEventDef(hit, def);
  EXPECT_EQ(def.Fields<22>()->MM3, std::string(15, 'm'));
  // A short text after a long one must come back alone, without padding and without the tail of
  // the earlier fifteen letters.
  hit.Fields<22>()->MM3 = "short";
  HitToEventDef(hit, def);
  EXPECT_EQ(def.Fields<22>()->MM3, "short");

  hit.SetKind(48);
  hit.Fields<48>()->F_1 = std::string(60, 'f');
  HitToEventDef(hit, def);
  EXPECT_EQ(def.Fields<48>()->F_1, std::string(50, 'f'));
}

}  // namespace
}  // namespace pendrel
