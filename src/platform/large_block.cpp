/*
 * Hands out large anonymous memory mappings as movable, single-owner blocks. A block made by
 * Reused goes back on Reset to a small mutex-guarded store, where the next request of exactly the
 * same size finds it; other blocks are unmapped directly.
 */
#include "platform/large_block.h"

#include <sys/mman.h>

#include <array>
#include <mutex>
#include <utility>

namespace pendrel::platform {

namespace {

// Freed reusable blocks, the newest last; what exceeds the bounds goes back
// to the system.
struct TFreedBlocks {
  static constexpr std::size_t kCount = 4;
  static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;
  std::mutex mutex;
  std::array<std::pair<void*, std::size_t>, kCount> blocks{};
  std::size_t count = 0;
  std::size_t bytes = 0;

  void* Take(std::size_t size) {
    const std::lock_guard<std::mutex> lock(mutex);
    // Searches from the newest, then closes the gap so that the order by age, which Keep relies
    // on, survives.
    for (std::size_t i = count; i-- > 0;)
      if (blocks[i].second == size) {
        void* data = blocks[i].first;
        for (std::size_t j = i + 1; j < count; ++j) blocks[j - 1] = blocks[j];
        --count;
        bytes -= size;
        return data;
      }
    return nullptr;
  }

  void Keep(void* data, std::size_t size) {
    std::array<std::pair<void*, std::size_t>, kCount + 1> dropped{};
    std::size_t drop = 0;
    {
      // The lock covers only the bookkeeping; munmap runs after it is released, so other threads
      // do not wait for the system call.
      const std::lock_guard<std::mutex> lock(mutex);
      if (size > kMaxBytes) {
        dropped[drop++] = {data, size};
      } else {
        // Drops the oldest until the new block fits. With 30 and 20 MiB held, adding 20 would make
        // 70, over 64, so the 30 goes and 40 remain.
        while (count > 0 && (count == kCount || bytes + size > kMaxBytes)) {
          dropped[drop++] = blocks[0];
          bytes -= blocks[0].second;
          for (std::size_t j = 1; j < count; ++j) blocks[j - 1] = blocks[j];
          --count;
        }
        blocks[count++] = {data, size};
        bytes += size;
      }
    }
    for (std::size_t i = 0; i < drop; ++i) munmap(dropped[i].first, dropped[i].second);
  }
};

TFreedBlocks& FreedBlocks() {
  static TFreedBlocks* freed = new TFreedBlocks;  // outlives every block
  return *freed;
}

}  // namespace

TLargeBlock::TLargeBlock(std::size_t bytes) {
  if (bytes == 0) return;
  void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return;
#ifdef MADV_HUGEPAGE
  // A hint only: where huge pages are off or none is free, 4 KB pages serve.
  madvise(p, bytes, MADV_HUGEPAGE);
#endif
  data_ = p;
  size_ = bytes;
}

TLargeBlock TLargeBlock::Reused(std::size_t bytes) {
  TLargeBlock block;
  if (bytes == 0) return block;
  // A block from the store still holds its former contents, while a fresh mapping is zero-filled,
  // so callers cannot count on zeros.
  if (void* data = FreedBlocks().Take(bytes)) {
    block.data_ = data;
    block.size_ = bytes;
  } else {
    block = TLargeBlock(bytes);
  }
  // Set last, because the move assignment above overwrites the flag. It stays false when the
  // mapping failed.
  block.reusable_ = block.data_ != nullptr;
  return block;
}

TLargeBlock::TLargeBlock(TLargeBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      reusable_(std::exchange(other.reusable_, false)) {}

TLargeBlock& TLargeBlock::operator=(TLargeBlock&& other) noexcept {
  if (this != &other) {
    Reset();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    reusable_ = std::exchange(other.reusable_, false);
  }
  return *this;
}

TLargeBlock::~TLargeBlock() {
  Reset();
}

void TLargeBlock::Reset() {
  if (data_ != nullptr) {
    if (reusable_)
      FreedBlocks().Keep(data_, size_);
    else
      munmap(data_, size_);
  }
  data_ = nullptr;
  size_ = 0;
  reusable_ = false;
}

}  // namespace pendrel::platform
