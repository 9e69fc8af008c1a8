#pragma once
// Fixed-size sets of flags over small non-negative integers, held as plain
// values inside records and windows. The largest one reads and writes the
// range text ("1..5,7,12..20") in which users type a selection of events,
// bars or elements and in which worksheets store it.
#include <bitset>
#include <cstddef>
#include <string>
#include <vector>

namespace pendrel {

// Flag i lives in block i / 256, bit i % 256; valid indexes are 0..Last.
template <std::size_t Blocks, int Last>
class TFlagSet {
 public:
  static constexpr int kLast = Last;
  static_assert(Last >= 0 && static_cast<std::size_t>(Last) < Blocks * 256);

  void Clear() { bits_.reset(); }
  // Indexes outside 0..Last are ignored.
  void Include(int i) {
    if (Valid(i)) bits_.set(static_cast<std::size_t>(i));
  }
  bool Contains(int i) const { return Valid(i) && bits_.test(static_cast<std::size_t>(i)); }
  static constexpr bool Valid(int i) { return i >= 0 && i <= Last; }

 protected:
  void Reset(int i) {
    if (Valid(i)) bits_.reset(static_cast<std::size_t>(i));
  }

 private:
  std::bitset<Blocks * 256> bits_;
};

using TFlagSet2048 = TFlagSet<8, 2047>;

class TFlagSet4096 : public TFlagSet<16, 4095> {
 public:
  // Indexes outside 0..4095 are ignored.
  void Exclude(int i) { Reset(i); }
};

class TFlagSetLarge : public TFlagSet<1271, 310000> {
 public:
  // Sets the flags from range text, after clearing them. Each line is split
  // into items at blanks and ","; an item holding ".." is a range "a..b" (in
  // either order; its ends are the first two words at blanks and "."),
  // anything else a single number. Numbers outside 0..310000 are skipped.
  // True when every item could be read; an item that is no number is
  // skipped and makes the result false.
  bool ReadRanges(const std::vector<std::string>& lines);
  // One line per run of set flags: "a..b" for two or more, "a" for one.
  void WriteRangesToList(std::vector<std::string>& lines) const;
  // The same runs joined by ","; empty when no flag is set.
  std::string RangesText() const;

 private:
  std::vector<std::string> Runs() const;
};

}  // namespace pendrel
