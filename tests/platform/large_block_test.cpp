/*
 * Checks that TLargeBlock owns one memory area at a time, passes it on when moved, and can take a
 * freed one back through Reused(). Addresses tell a kept block from a new one, so the order in
 * which blocks are made and freed matters.
 */
#include "platform/large_block.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <utility>

namespace pendrel::platform {
namespace {

TEST(LargeBlock, ZeroFilledWritableAndMovedWhole) {
  constexpr std::size_t kBytes = (std::size_t{5} << 20) + 12;  // not a page multiple
  TLargeBlock block(kBytes);
  ASSERT_NE(block.Data(), nullptr);
  EXPECT_EQ(block.Size(), kBytes);
  auto* bytes = static_cast<std::uint8_t*>(block.Data());
  // A step just under 4096 touches every page of that size without reading all bytes. It misses
  // the last byte, which is checked by itself.
  for (std::size_t i = 0; i < kBytes; i += 4093) ASSERT_EQ(bytes[i], 0) << i;
  EXPECT_EQ(bytes[kBytes - 1], 0);
  bytes[0] = 1;
  bytes[kBytes - 1] = 2;

  TLargeBlock moved(std::move(block));
  // The source of a move must be empty, or two blocks would free the same memory.
  EXPECT_EQ(block.Data(), nullptr);
  EXPECT_EQ(block.Size(), 0u);
  ASSERT_EQ(moved.Data(), bytes);
  EXPECT_EQ(bytes[kBytes - 1], 2);

  TLargeBlock other(4096);
  other = std::move(moved);
  EXPECT_EQ(other.Data(), bytes);
  EXPECT_EQ(other.Size(), kBytes);
  other.Reset();
  EXPECT_EQ(other.Data(), nullptr);
  EXPECT_EQ(other.Size(), 0u);
}

TEST(LargeBlock, ReusedBlocksComeBackOnlyForTheSameSizeAndNeverZeroFilled) {
  constexpr std::size_t kBytes = (std::size_t{3} << 20) + 100;
  void* first = nullptr;
  {
    TLargeBlock block = TLargeBlock::Reused(kBytes);
    ASSERT_NE(block.Data(), nullptr);
    EXPECT_EQ(block.Size(), kBytes);
    first = block.Data();
    // Leaves a pattern in the freed memory, so a zero-filled block that took it over uncleared
    // would show.
    std::memset(first, 0xAB, kBytes);
  }
  // A zero-filled block of that size is fresh memory.
  const TLargeBlock zeroed(kBytes);
  ASSERT_NE(zeroed.Data(), nullptr);
  auto* bytes = static_cast<const std::uint8_t*>(zeroed.Data());
  for (std::size_t i = 0; i < kBytes; i += 4093) ASSERT_EQ(bytes[i], 0) << i;
  // Another size is not served by the freed block; the same size is.
  TLargeBlock other = TLargeBlock::Reused(kBytes + 4096);
  EXPECT_NE(other.Data(), first);
  TLargeBlock again = TLargeBlock::Reused(kBytes);
  EXPECT_EQ(again.Data(), first);
  EXPECT_EQ(again.Size(), kBytes);
  // Moved, it is still freed once and kept for reuse.
  TLargeBlock moved(std::move(again));
  moved.Reset();
  TLargeBlock third = TLargeBlock::Reused(kBytes);
  EXPECT_EQ(third.Data(), first);
  EXPECT_EQ(TLargeBlock::Reused(0).Data(), nullptr);
}

TEST(LargeBlock, NothingForZeroOrImpossibleSizes) {
  EXPECT_EQ(TLargeBlock(0).Data(), nullptr);
  // So near the top of size_t that no system can supply it, yet rounding up to a multiple of 4096
  // does not wrap to 0. The refusal must therefore leave an empty block.
  const TLargeBlock huge(~std::size_t{0} - 4096);
  EXPECT_EQ(huge.Data(), nullptr);
  EXPECT_EQ(huge.Size(), 0u);
}

}  // namespace
}  // namespace pendrel::platform
