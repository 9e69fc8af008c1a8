/*
 * Checks two containers: a bit set that splits indexes 0..N over blocks, and a stack of pointers
 * with a fixed capacity. The bit tests first fix the block sizes, then write and read flags at and
 * around the block edges, where a wrong split would show, and finally use indexes outside 0..N.
 * The stack test follows which pointer each push hands back.
 */
#include "foundation/lists/bit_sets.h"

#include <string>

#include <gtest/gtest.h>

#include "foundation/lists/bounded_stack.h"

namespace pendrel {
namespace {

TEST(BitSets, BlockSizesByMaxIndex) {
  // Block 1 holds up to 32001 flags, since index 0 counts too. Size -1 marks a block that N does
  // not reach, and 0 one that N only touches: 32000 gives 0 for block 2, 32001 gives 2, and 70000
  // gives 70000 - 64000 + 1 = 6001 for block 3.
  struct Case {
    std::int32_t n;
    std::int32_t sizes[3];
  } cases[] = {
      {100, {101, -1, -1}},    {31999, {32000, -1, -1}},   {32000, {32001, 0, -1}},
      {32001, {32001, 2, -1}}, {64000, {32001, 32001, 0}}, {70000, {32001, 32001, 6001}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    const TQoraBits bits(c.n);
    for (int b = 0; b < 3; ++b) EXPECT_EQ(bits.BlockSize(b + 1), c.sizes[b]) << "block " << b + 1;
  }
}

TEST(BitSets, RoutingAcrossBlocks) {
  TQoraHugeBits bits(70000);
  bits.SetBit(64001, true);
  EXPECT_TRUE(bits.GetBit(64001));
  EXPECT_FALSE(bits.GetBit(64000));
  bits.SetBit(32001, true);
  bits.SetBit(32000, true);
  bits.SetBit(0, true);
  bits.SetBit(70000, true);
  for (std::int32_t i : {0, 32000, 32001, 64001, 70000}) EXPECT_TRUE(bits.GetBit(i)) << i;
  for (std::int32_t i : {1, 31999, 32002, 63999, 64002, 69999}) EXPECT_FALSE(bits.GetBit(i)) << i;
  bits.ClearAll();
  for (std::int32_t i : {0, 32000, 32001, 64001, 70000}) EXPECT_FALSE(bits.GetBit(i)) << i;
}

// Every index 0..N keeps its own flag, whichever block holds it, for N at
// and beside the block edges.
TEST(BitSets, EveryIndexKeepsItsFlag) {
  for (std::int32_t n : {0, 31999, 32000, 32001, 63999, 64000, 64001, 64002}) {
    SCOPED_TRACE(n);
    TQoraHugeBits bits(n);
    // The pattern repeats every 21 indexes, and 32000 is no multiple of 21, so flags that landed
    // one block off would give mismatches.
    const auto pattern = [](std::int32_t i) { return i % 3 == 0 || i % 7 == 1; };
    for (std::int32_t i = 0; i <= n; ++i) bits.SetBit(i, pattern(i));
    std::int32_t wrong = 0;
    for (std::int32_t i = 0; i <= n; ++i) wrong += bits.GetBit(i) != pattern(i) ? 1 : 0;
    EXPECT_EQ(wrong, 0);
    EXPECT_FALSE(bits.GetBit(n + 1));
    EXPECT_FALSE(bits.GetBit(-1));
  }
}

TEST(BitSets, IndexesOutsideTheRangeAreNoFlags) {
  TQoraBits small(100);
  small.SetBit(100, true);
  EXPECT_TRUE(small.GetBit(100));
  small.ClearAll();
  EXPECT_FALSE(small.GetBit(100));
  // Beyond N, in a block never created, or negative: false, writes ignored.
  for (std::int32_t i : {101, 40000, 70000, -1}) {
    small.SetBit(i, true);
    EXPECT_FALSE(small.GetBit(i)) << i;
  }
  // The ignored writes must not have grown the block either.
  EXPECT_EQ(small.BlockSize(1), 101);

  TQoraBits edge(32000);
  edge.SetBit(32000, true);
  EXPECT_TRUE(edge.GetBit(32000));
  edge.SetBit(32001, true);
  EXPECT_FALSE(edge.GetBit(32001));
  EXPECT_EQ(edge.BlockSize(2), 0);
}

TEST(BoundedStack, ForgetsOldestWhenFull) {
  std::string a = "a", b = "b", c = "c";
  TQoraStack<std::string> stack(2);
  EXPECT_EQ(stack.Push(&a), nullptr);
  EXPECT_EQ(stack.Push(&b), nullptr);
  // A full stack drops its oldest pointer and returns it to the caller; null means that nothing
  // was pushed out.
  EXPECT_EQ(stack.Push(&c), &a);
  ASSERT_EQ(stack.Count(), 2);
  EXPECT_EQ(stack.Item(0), &b);
  EXPECT_EQ(stack.Item(1), &c);
  stack.DeleteTop();
  ASSERT_EQ(stack.Count(), 1);
  EXPECT_EQ(stack.Top(), &b);
  stack.Clear();
  stack.DeleteTop();
  EXPECT_EQ(stack.Count(), 0);
  EXPECT_EQ(stack.Top(), nullptr);

  // Capacity 0 still holds one item: the first push returns null and the second pushes out &a.
  TQoraStack<std::string> zero(0);
  EXPECT_EQ(zero.Push(&a), nullptr);
  EXPECT_EQ(zero.Push(&b), &a);
}

}  // namespace
}  // namespace pendrel
