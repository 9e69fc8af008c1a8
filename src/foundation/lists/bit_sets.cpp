#include "foundation/lists/bit_sets.h"

namespace pendrel {

TBlockBits::TBlockBits(std::int32_t max_index) : max_index_(max_index < 0 ? -1 : max_index) {
  // Block sizes as the stored sets were laid out: the last block holds one
  // bit more than its indexes need.
  if (max_index_ <= kBlockLast) {
    blocks_[0].resize(static_cast<std::size_t>(max_index_ + 1));
  } else if (max_index_ <= 2 * kBlockLast) {
    blocks_[0].resize(kSecondFirst);
    blocks_[1].resize(static_cast<std::size_t>(max_index_ - (kBlockLast - 1)));
  } else {
    blocks_[0].resize(kSecondFirst);
    blocks_[1].resize(kSecondFirst);
    blocks_[2].resize(static_cast<std::size_t>(max_index_ - (2 * kBlockLast - 1)));
  }
  block_count_ = max_index_ >= 2 * kBlockLast ? 3 : max_index_ >= kBlockLast ? 2 : 1;
}

void TBlockBits::SetBit(std::int32_t index, bool value) {
  int block = 0;
  std::size_t position = 0;
  if (Locate(index, block, position)) blocks_[block][position] = value;
}

void TBlockBits::ClearAll() {
  for (std::vector<bool>& b : blocks_) b.assign(b.size(), false);
}

std::int32_t TBlockBits::BlockSize(int block) const {
  if (block < 1 || block > block_count_) return -1;
  return static_cast<std::int32_t>(blocks_[block - 1].size());
}

}  // namespace pendrel
