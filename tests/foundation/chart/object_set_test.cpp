/*
 * Tests sets of object numbers and the rules built on them. A set holds numbers 0 to 255 and is
 * stored as 32 bytes, although only 0 to 39 are objects. Sets turn into flags per object and back,
 * with the earlier set taking precedence where they overlap. Further tests cover which objects are
 * valid for an event kind, which of two orders of a pair is counted, and how older object numbers
 * are mapped to present ones.
 */
#include "foundation/chart/object_set.h"

#include <gtest/gtest.h>

namespace pendrel {
namespace {

TEST(ObjectSet, StoredFormPutsMemberNInBitNModEightOfByteNDivEight) {
  // 9 is 1 * 8 + 1 and lands in byte 1 as 0x02, while 39 is 4 * 8 + 7 and lands in byte 4 as 0x80.
  ObjectSet set{0, 9, 39, 255};
  auto bytes = set.ToBytes();
  EXPECT_EQ(bytes[0], 0x01);
  EXPECT_EQ(bytes[1], 0x02);
  EXPECT_EQ(bytes[4], 0x80);
  EXPECT_EQ(bytes[31], 0x80);
  EXPECT_EQ(ObjectSet::FromBytes(bytes), set);
  EXPECT_EQ(CountSetElements(set), 4);
  EXPECT_FALSE(set.Contains(256));
  EXPECT_FALSE(set.Contains(-1));
}

TEST(ObjectSet, FlagsFromSets) {
  ObjectSet all;
  AllObjectsSet(all);
  EXPECT_EQ(all.Count(), 40);
  EXPECT_TRUE(all.Contains(39));
  EXPECT_FALSE(all.Contains(40));

  ObjectFlags flags;
  FlagsFromThreeSets(flags, ObjectSet{5}, ObjectSet{5, 6}, ObjectSet{5, 6, 7});
  EXPECT_EQ(flags[5], 1);  // the first set wins
  EXPECT_EQ(flags[6], 9);
  EXPECT_EQ(flags[7], 17);
  EXPECT_EQ(flags[8], 0);

  FlagsFromObjectSets(ObjectSet{1, 2}, ObjectSet{2, 3}, flags);
  EXPECT_EQ(flags[1], 1);
  EXPECT_EQ(flags[2], 1);
  EXPECT_EQ(flags[3], 9);
  EXPECT_EQ(flags[7], 0);  // overwritten, not kept

  // Member 30 must vanish, since the set is rebuilt from the flags. Both 1 and 9 count as present.
  ObjectSet from_flags{30};
  ObjectSetFromFlags(flags, from_flags);
  EXPECT_EQ(from_flags, (ObjectSet{1, 2, 3}));
}

TEST(ObjectSet, PairFilterCountsEachPairOnce) {
  struct Case {
    const char* name;
    int a;
    ObjectSet set_a;
    int b;
    int mode;
    ObjectSet set_b;
    bool counted;
  } cases[] = {
      {"both in both sets, ascending", 3, {3, 4}, 4, 0, {3, 4}, true},
      {"both in both sets, descending", 4, {3, 4}, 3, 0, {3, 4}, false},
      {"same object, mode 1", 3, {3}, 3, 1, {3}, true},
      {"same object, mode 0", 3, {3}, 3, 0, {3}, false},
      {"disjoint sets, any order", 4, {4}, 3, 0, {3}, true},
      {"a not in its set", 5, {3}, 3, 0, {3}, false},
      {"b not in its set", 3, {3}, 5, 0, {3}, false},
      {"unknown mode", 3, {3}, 4, 2, {4}, false},
  };
  // If both sets hold both objects, a double loop meets the pair as (3, 4) and as (4, 3), so only
  // the ascending order counts. With disjoint sets the pair comes up once, and it must count even
  // when descending. Mode 1 also admits an object paired with itself.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(PairFilter(c.a, c.set_a, c.b, c.mode, c.set_b), c.counted);
  }
}

TEST(ObjectSet, ValidObjectsPerEventKind) {
  struct Case {
    int kind;
    ObjectSet valid;
  } cases[] = {
      {0, ObjectSet::Range(0, 39)},
      {10, ObjectSet::Range(0, 39)},
      {1, ObjectSet::Range(0, 14)},
      {8, ObjectSet::Range(0, 14)},
      {2, ObjectSet::Range(2, 14).Add(0)},
      {7, ObjectSet::Range(1, 9)},
      {11, ObjectSet::Range(1, 9)},
      {9, ObjectSet::Range(2, 9)},
      {12, ObjectSet::Range(2, 9).Add(0)},
      {13, ObjectSet::Range(0, 9)},
      {128 + 9, ObjectSet::Range(2, 9)},  // taken modulo 128
      {14, ObjectSet()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // 99 is no object. It is there to show that the old members are discarded.
    ObjectSet set{99};
    DefaultObjectSetForKind(c.kind, set);
    EXPECT_EQ(set, c.valid);
    for (int n = 0; n < 40; ++n) EXPECT_EQ(ObjectValidForKind(c.kind, n), c.valid.Contains(n)) << n;
  }
  EXPECT_TRUE(AllObjectsValidForKind(2, ObjectSet{0, 2, 14, 200}));  // 200 is not an object
  EXPECT_FALSE(AllObjectsValidForKind(2, ObjectSet{0, 1}));
  // An empty set passes here even for a kind without valid objects, because nothing in it fails.
  // RangeContainsAny below needs a member that fits and so answers false for an empty set.
  EXPECT_TRUE(AllObjectsValidForKind(14, ObjectSet()));
  // Any member suffices: the Moon has no heliocentric place, the Sun has.
  EXPECT_TRUE(RangeContainsAny(2, ObjectSet{0, 1}));
  EXPECT_FALSE(RangeContainsAny(2, ObjectSet{1, 200}));
  EXPECT_FALSE(RangeContainsAny(0, ObjectSet()));
  EXPECT_TRUE(RangeContainsAny(7, ObjectSet{1}));
  EXPECT_FALSE(RangeContainsAny(7, ObjectSet{0}));
}

TEST(ObjectSet, OlderNumberings) {
  struct Case {
    int mode;
    int old_number;
    int mapped;
  } cases[] = {
      {0, 36, 36}, {1, 14, 14}, {1, 15, 255}, {1, 34, 255}, {1, 35, 15},
      {1, 36, 16}, {1, 59, 39}, {1, 60, 255}, {2, 20, 255}, {2, 54, 255},
      {2, 55, 15}, {2, 79, 39}, {2, 80, 255}, {3, 5, 255},
  };
  // Mode 1 takes 20 off the upper numbers, so 35 becomes 15 and 59 becomes 39. Mode 2 takes off
  // 40, so 55 becomes 15. The result 255 means that the old number has no present object.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " number " << c.old_number);
    EXPECT_EQ(MapObjectIndex(c.mode, c.old_number), c.mapped);
  }
  ObjectSet mapped;
  MapObjectSet(1, ObjectSet{0, 20, 35, 59}, mapped);
  // 20 maps to 255 and is dropped, so 255 does not turn up as a member of the new set.
  EXPECT_EQ(mapped, (ObjectSet{0, 15, 39}));
}

}  // namespace
}  // namespace pendrel
