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

  // False for an index outside 0..N.
  bool GetBit(std::int32_t index) const;
  // An index outside 0..N is ignored.
  void SetBit(std::int32_t index, bool value);
  void ClearAll();

  std::int32_t MaxIndex() const { return max_index_; }
  // Bits held by block 1..3; -1 for a block that was not created.
  std::int32_t BlockSize(int block) const;

 private:
  // Block and position within it of a served index; false for any other.
  bool Locate(std::int32_t index, int& block, std::size_t& position) const;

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
