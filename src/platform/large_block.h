#pragma once
// Large working arrays taken straight from the system.
#include <cstddef>

namespace pendrel::platform {

// A zero-filled block of memory of a fixed size, mapped from the system
// rather than the heap and marked for huge pages where the system offers
// them: an array of tens of megabytes then costs one page fault per 2 MB
// the first time it is touched instead of one per 4 KB, and comes back to
// the system whole when freed. Move-only.
class TLargeBlock {
 public:
  TLargeBlock() = default;
  // Empty (no data) when `bytes` is 0 or the memory cannot be had.
  explicit TLargeBlock(std::size_t bytes);
  // A block whose bytes are not set, for a caller that writes every one of
  // them before reading any: a block of the same size freed a moment ago
  // is handed out again instead of fresh memory, which the system would
  // have to fault in and zero page by page. Blocks made this way are kept
  // for that when freed, a few of them and a bounded amount of memory, and
  // never handed to a zero-filled request.
  static TLargeBlock Reused(std::size_t bytes);
  TLargeBlock(TLargeBlock&& other) noexcept;
  TLargeBlock& operator=(TLargeBlock&& other) noexcept;
  TLargeBlock(const TLargeBlock&) = delete;
  TLargeBlock& operator=(const TLargeBlock&) = delete;
  ~TLargeBlock();

  void* Data() const { return data_; }
  std::size_t Size() const { return size_; }
  void Reset();

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
  bool reusable_ = false;
};

}  // namespace pendrel::platform
