#pragma once
// Flag sets over the indexes 0..N, spread over up to three blocks: indexes
// 0..32000 in the first, 32001..64000 in the second, 64001 on in the third.
// The second block exists when N >= 32000, the third when N >= 64000 (for
// N = 32000 and N = 64000 the block created last stays empty).
//
// TQoraBits and TQoraHugeBits behave alike; they are distinct types so that
// callers name the kind they mean.
#include <cstdint>
#include <vector>

namespace pendrel {

class TBlockBits {
 public:
  static constexpr std::int32_t kBlockLast = 32000;

  explicit TBlockBits(std::int32_t max_index);

  // False for an index outside 0..N. Inline: series of one bit per bar are
  // read bar by bar.
  bool GetBit(std::int32_t index) const {
    // The blocks are sized so that every index 0..N lies in its own.
    if (index < 0 || index > max_index_) return false;
    if (index < kSecondFirst) return blocks_[0][static_cast<std::size_t>(index)];
    if (index < kThirdFirst) return blocks_[1][static_cast<std::size_t>(index - kSecondFirst)];
    return blocks_[2][static_cast<std::size_t>(index - kThirdFirst)];
  }
  // An index outside 0..N is ignored.
  void SetBit(std::int32_t index, bool value);
  void ClearAll();

  std::int32_t MaxIndex() const { return max_index_; }
  // Bits held by block 1..3; -1 for a block that was not created.
  std::int32_t BlockSize(int block) const;

 private:
  static constexpr std::int32_t kSecondFirst = kBlockLast + 1;     // 32001
  static constexpr std::int32_t kThirdFirst = 2 * kBlockLast + 1;  // 64001

  // Block and position within it of a served index; false for any other.
  bool Locate(std::int32_t index, int& block, std::size_t& position) const {
    if (index < 0 || index > max_index_) return false;
    block = index < kSecondFirst ? 0 : index < kThirdFirst ? 1 : 2;
    position = static_cast<std::size_t>(index - (block == 0   ? 0
                                                 : block == 1 ? kSecondFirst
                                                              : kThirdFirst));
    return block < block_count_ && position < blocks_[block].size();
  }

  std::int32_t max_index_;
  int block_count_ = 1;
  std::vector<bool> blocks_[3];
};

class TQoraBits : public TBlockBits {
 public:
  using TBlockBits::TBlockBits;
};

class TQoraHugeBits : public TBlockBits {
 public:
  using TBlockBits::TBlockBits;
};

}  // namespace pendrel
