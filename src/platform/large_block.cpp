#include "platform/large_block.h"

#include <sys/mman.h>

#include <utility>

namespace pendrel::platform {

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

TLargeBlock::TLargeBlock(TLargeBlock&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)), size_(std::exchange(other.size_, 0)) {}

TLargeBlock& TLargeBlock::operator=(TLargeBlock&& other) noexcept {
  if (this != &other) {
    Reset();
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
  }
  return *this;
}

TLargeBlock::~TLargeBlock() {
  Reset();
}

void TLargeBlock::Reset() {
  if (data_ != nullptr) munmap(data_, size_);
  data_ = nullptr;
  size_ = 0;
}

}  // namespace pendrel::platform
