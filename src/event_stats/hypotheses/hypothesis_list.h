#pragma once
// Hypotheses: event definitions with the claim that the bars on which the
// event occurs fall into the marked intervals of the price history more
// often, or less often, than chance. THypothesisList holds up to 12,000 of
// them, reads and writes them as hypothesis files (*.HYP, event model files
// with a header), tests each against the marked intervals of the per-bar
// table and folds the tested ones into one score per bar (the bar records'
// Mark, whose bar 0 holds the state: -1 while computed, 1 when ready).
//
// The list's 12,001 records are allocated with it, so loading, inserting
// and deleting never allocate.
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "events/records/event_records.h"

namespace pendrel {

class TFindDynamic;
class TSingleEventsList;

inline constexpr int kHypothesisCapacity = 12000;
inline constexpr int kHypothesisRecords = kHypothesisCapacity + 1;

// Flag bits of a tested hypothesis.
inline constexpr std::size_t kSignificantBit = 0;
inline constexpr std::size_t kFrequentBit = 1;

struct THypothesisItem {
  // State flag 1: a yes/no event found as occurrences; 0: a graded event
  // evaluated bar by bar.
  TEventDef Event;
  // Occurrences of a yes/no event, or bars on which a graded event is
  // non-zero, up to the bar limit of the last test.
  std::int32_t Occurrences = 0;
  // Those of them lying in a marked interval.
  std::int32_t Hits = 0;
  // (hits / occurrences) / (marked share); 1.0 means no effect.
  double Ratio = 1.0;
  double ErrorMargin = 0;
  std::bitset<256> Flags;
  // Occurrences x marked share, rounded half to even.
  std::int32_t ExpectedHits = 0;
  // Set by the hypothesis forecast: only such items reach the bar scores.
  std::uint8_t Apply = 0;
  // The user's or the filter's choice; 0 after loading.
  std::uint8_t Selected = 0;

  bool Significant() const { return Flags.test(kSignificantBit); }
  bool Frequent() const { return Flags.test(kFrequentBit); }
};

// The picture progress window of ApplyAll: shown with a gauge 0..100, then
// closed. Empty members show nothing.
struct THypothesisProgress {
  std::function<void(std::uint8_t percent)> Show;
  std::function<void()> Close;
};

class THypothesisList {
 public:
  explicit THypothesisList(TFindDynamic& table);
  THypothesisList(const THypothesisList&) = delete;
  THypothesisList& operator=(const THypothesisList&) = delete;

  int Count() const { return count_; }
  bool Full() const { return count_ >= kHypothesisCapacity; }
  // Item 0..Count() - 1 (the record of any slot 0..12,000).
  THypothesisItem& Item(int index) { return records_.at(static_cast<std::size_t>(index)); }
  const THypothesisItem& Item(int index) const {
    return records_.at(static_cast<std::size_t>(index));
  }
  TFindDynamic& Table() const { return table_; }

  void Clear() { count_ = 0; }
  // Reads the sections "Event0", "Event1", ... of a hypothesis file into
  // the next free records until a section cannot be read or 12,000 items
  // are held; without `append` the list is emptied first. Each item read
  // is untested and unselected. The header is not read. The number read.
  int LoadFromFile(const std::string& file_name, bool append);
  // Writes the list into the file, keeping what else it holds: the sections
  // "Event0".."Event12000" erased, "HEADER" of "OPTIONS" set to the header
  // (at most 255 characters), item i in section "Event" + i with an empty
  // name and EffectSign as "WEIGHT". Through the safe write: false, the old
  // file intact, when it cannot be written.
  bool SaveToFile(const std::string& file_name, const std::string& header);

  // The event as a new untested item at the end, or at `index` with the
  // items from there on one place down; false when the list is full (or
  // the index lies outside 0..Count()).
  bool Append(const TEventDef& event);
  bool Insert(int index, const TEventDef& event);
  // Removes the item; the later ones move up one place. An index outside
  // the list changes nothing.
  void Delete(int index);

  // Fills the item's statistics against `marked` marked bars of `total`
  // bars, counting occurrences up to bar `last_bar`; `work` is cleared and
  // receives a yes/no event's occurrences.
  void TestItem(THypothesisItem& item, std::int32_t marked, std::int32_t total,
                TSingleEventsList& work, std::int32_t last_bar) const;
  // Folds the item's ratio into the scores of the bars on which its event
  // occurs: mode 0 multiplies them by it, mode 1 adds its logarithm (a
  // ratio of 0 adds nothing). Other modes change nothing.
  void ApplyItem(const THypothesisItem& item, TSingleEventsList& work, int mode) const;
  // Scores 1.0 (mode 0) or 0 (mode 1), then every applied item in list
  // order, the progress gauge after each item; the state -1 meanwhile and 1
  // after. Runs without handing control to the event loop.
  void ApplyAll(int mode, TSingleEventsList& work, const THypothesisProgress& progress = {});

  // A graded event holds at bar b, from the records of bars b - 1 .. b + 1
  // (the event's lag is not applied).
  bool GradedAtBar(const TEventDef& event, std::int32_t bar) const;

 private:
  std::vector<THypothesisItem> records_;
  int count_ = 0;
  TFindDynamic& table_;
};

// The statistics of an item whose occurrences and hits are counted, with
// `marked` of `total` bars marked (the marked share p): ratio (hits /
// occurrences) / p (1.0 when nothing is marked or counted, and for a ratio
// of 0), expected hits, error margin 1.5 sqrt(expected) / occurrences / p
// (0 when it cannot be computed), the significant flag (ratio outside 1 +-
// margin and more than 120 hits) and the frequent flag (a hit share of at
// least max(p, 0.75) and more than 3 hits).
void ComputeHypothesisStatistics(THypothesisItem& item, std::int32_t marked, std::int32_t total);

// The effect of a ratio in per cent, either way: r (or 1 / r below 1) as
// (r - 1) 100 with "%6.2f" and "%"; 1.25 and 0.8 both give " 25.00%".
std::string RatioText(double ratio);
// -1 when 0 < ratio < 1, else +1.
int EffectSign(const THypothesisItem& item);

// Whether a tested item passes the hypothesis filter of strength s (its
// ratio at most 1/s or at least s) and frequency f (at least f
// occurrences); an item with a flag always passes.
bool PassesHypothesisFilter(const THypothesisItem& item, double strength, std::int32_t frequency);

}  // namespace pendrel
