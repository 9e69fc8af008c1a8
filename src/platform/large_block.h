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
};

}  // namespace pendrel::platform
