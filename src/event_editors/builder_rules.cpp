/*
 * Appends built events to a list and answers whether an equal one is already there. TFieldHash
 * folds the compared fields into a key, and TDuplicateIndex uses that key to probe an
 * open-addressed table of list positions, leaving the verdict to the caller's comparison function.
 * The table stores positions and keys, not events, so its answers hold only while indexed items
 * keep their place and their compared fields.
 */
#include "event_editors/builder_rules.h"

#include <algorithm>
#include <bit>

#include "events/records/position_conditions.h"

namespace pendrel {

void AddBuiltCriterion(TEvList& list, const TEventDef& def) {
  list.Add(def, "", 1.0, 1e10, 1e10, kBuiltItemKernelParam);
}

std::int32_t ExtensionCoefficient(int extension) {
  return static_cast<std::int32_t>(extension) + 100;
}

ObjectSet CoordinateObjectRange(int code) {
  // A negative code also gives the full range, not an empty set.
  if (code < 0 || code > 13) return ObjectSet::Range(0, kChartObjectCount - 1);
  ObjectSet set;
  DefaultObjectSetForKind(code, set);
  return set;
}

TFieldHash& TFieldHash::Add(std::uint64_t v) {
  // One multiply per word; Value() mixes the bits once at the end.
  h_ = (h_ ^ v) * 1099511628211ull;
  h_ ^= h_ >> 29;
  return *this;
}

std::uint64_t TFieldHash::Value() const {
  std::uint64_t z = h_;
  z ^= z >> 33;
  z *= 0xff51afd7ed558ccdull;
  z ^= z >> 33;
  z *= 0xc4ceb9fe1a85ec53ull;
  return z ^ (z >> 33);
}

TFieldHash& TFieldHash::Add(double v) {
  if (v == 0) v = 0;  // -0.0 compares equal to 0.0
  return Add(std::bit_cast<std::uint64_t>(v));
}

TFieldHash& TFieldHash::Add(const ObjectSet& set) {
  return Add(static_cast<std::uint64_t>(set.Hash()));
}

TFieldHash& TFieldHash::Add(const TPositionCondition& cond) {
  if (!PositionConditionUsed(cond)) return Add(std::uint64_t{0});
  Add(cond.Signs).Add(cond.Houses).Add(cond.RuledHouses);
  // Each flag gets its own byte of the word; bit 40 marks the condition as used, so this word is
  // never zero.
  return Add(std::uint64_t{cond.HousesTransit} | std::uint64_t{cond.RuledTransit} << 8 |
             std::uint64_t{cond.CondMode} << 16 | std::uint64_t{cond.CondCombine} << 24 |
             std::uint64_t{cond.NotRuler} << 32 | std::uint64_t{1} << 40);
}

TDuplicateIndex::TDuplicateIndex(TEvList& list, int kind, HashFn hash, SameFn same,
                                 std::size_t expected)
    : list_(list), kind_(kind), hash_(hash), same_(same) {
  // A hint from a huge choice must not reserve a huge table up front; the
  // table grows as it fills anyway.
  std::size_t held = std::min<std::size_t>(expected, std::size_t{1} << 16);
  for (const TEvListItem& item : list_.ItemList())
    if (item.event.T == kind_) ++held;
  // The size stays a power of two because probing masks the key instead of dividing. With 100
  // expected and 20 items of the kind held, 242 slots are wanted and 256 are taken.
  std::size_t size = 64;
  while (size < held * 2 + 2) size *= 2;
  slots_.assign(size, -1);
  keys_.assign(size, 0);
  const auto& items = list_.ItemList();
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].event.T == kind_) Insert(static_cast<int>(i), hash_(items[i].event));
}

bool TDuplicateIndex::Contains(const TEventDef& candidate) const {
  // Other kinds are not in the table, so only a walk over the list can answer for them.
  if (candidate.T != kind_) {
    for (const TEvListItem& item : list_.ItemList())
      if (item.event.T == candidate.T && same_(item.event, candidate)) return true;
    return false;
  }
  return Contains(candidate, hash_(candidate));
}

bool TDuplicateIndex::Contains(const TEventDef& candidate, std::uint64_t key) const {
  const std::size_t mask = slots_.size() - 1;
  const auto& items = list_.ItemList();
  // Ends at the first empty slot, which exists because Insert keeps at least half of the table
  // free.
  for (std::size_t at = key & mask; slots_[at] >= 0; at = (at + 1) & mask) {
    // Equal keys are only a cheap filter; same_ decides, so two different events sharing a key are
    // not taken for duplicates.
    if (keys_[at] == key && same_(items[static_cast<std::size_t>(slots_[at])].event, candidate))
      return true;
  }
  return false;
}

void TDuplicateIndex::Add(const TEventDef& candidate) {
  AddBuiltCriterion(list_, candidate);
  if (candidate.T == kind_) Insert(list_.Count() - 1, hash_(candidate));
}

// Precondition: the candidate is of kind_ and the key is its own hash. Neither is checked here,
// and a wrong key would hide the item from later lookups.
void TDuplicateIndex::Add(const TEventDef& candidate, std::uint64_t key) {
  AddBuiltCriterion(list_, candidate);
  Insert(list_.Count() - 1, key);
}

bool TDuplicateIndex::AddUnlessHeld(const TEventDef& candidate) {
  if (candidate.T != kind_) {
    if (Contains(candidate)) return false;
    Add(candidate);
    return true;
  }
  const std::uint64_t key = hash_(candidate);
  if (Contains(candidate, key)) return false;
  Add(candidate, key);
  return true;
}

void TDuplicateIndex::Insert(int item, std::uint64_t key) {
  // Grows before the table would be more than half full: with 64 slots the 33rd item doubles it to
  // 128.
  if (static_cast<std::size_t>(used_ + 1) * 2 > slots_.size()) Grow();
  const std::size_t mask = slots_.size() - 1;
  std::size_t at = key & mask;
  while (slots_[at] >= 0) at = (at + 1) & mask;
  slots_[at] = item;
  keys_[at] = key;
  ++used_;
}

void TDuplicateIndex::Grow() {
  std::vector<std::int32_t> old_slots(slots_.size() * 2, -1);
  std::vector<std::uint64_t> old_keys(keys_.size() * 2, 0);
  // After the swaps the members are the larger empty tables and the locals hold the former
  // entries.
  old_slots.swap(slots_);
  old_keys.swap(keys_);
  used_ = 0;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = 0; i < old_slots.size(); ++i) {
    if (old_slots[i] < 0) continue;
    // The wider mask can change an entry's slot, so each is probed afresh; the stored keys spare
    // hashing the events again.
    std::size_t at = old_keys[i] & mask;
    while (slots_[at] >= 0) at = (at + 1) & mask;
    slots_[at] = old_slots[i];
    keys_[at] = old_keys[i];
    ++used_;
  }
}

}  // namespace pendrel
