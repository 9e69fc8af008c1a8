#pragma once
// The rules every builder of the criteria chooser follows: how a built
// event is appended, the coefficient that records the orb extension, the
// objects a coordinate has values for, and the duplicate test.
//
// The duplicate test: whether the list already
// holds an item of the candidate's kind that equals it on the fields a
// builder names. The answers are those of a walk over the whole list; an
// open hash table of item indices keyed on those fields keeps a build of
// many candidates into a long list from walking it once per candidate.
#include <cstdint>
#include <vector>

#include "events/models/event_models.h"
#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"

namespace pendrel {

inline constexpr double kBuiltItemKernelParam = 2.7;

// Appends a built event: no name, weight 1, no orb window, the kernel
// parameter 2.7.
void AddBuiltCriterion(TEvList& list, const TEventDef& def);
// The coefficient of built events: the "Extended Region" per cent plus 100.
std::int32_t ExtensionCoefficient(int extension);
// The objects that have values in the coordinate code (0..13); every
// object for a code above 13.
ObjectSet CoordinateObjectRange(int code);

// Folds the fields a duplicate test compares into one key. Fields that
// compare equal must fold alike (0.0 and -0.0, two empty position
// conditions). A key may leave out fields that rarely tell items apart:
// the table then compares a few more items, and its answers stay exact.
class TFieldHash {
 public:
  TFieldHash& Add(std::uint64_t v);
  TFieldHash& Add(double v);
  TFieldHash& Add(const ObjectSet& set);
  // Every empty condition folds alike, as they compare equal.
  TFieldHash& Add(const TPositionCondition& cond);
  // The folded bytes with a final mix, so that the low bits that pick a
  // table slot depend on every field.
  std::uint64_t Value() const;

 private:
  std::uint64_t h_ = 1469598103934665603ull;
};

class TDuplicateIndex {
 public:
  using HashFn = std::uint64_t (*)(const TEventDef&);
  using SameFn = bool (*)(const TEventDef&, const TEventDef&);

  // Indexes the list's items of `kind`; the list must outlive the index and
  // grow only through Add. `expected` candidates (a hint) are given room
  // from the start.
  TDuplicateIndex(TEvList& list, int kind, HashFn hash, SameFn same, std::size_t expected = 0);
  // An item of the kind equal to the candidate on the compared fields.
  bool Contains(const TEventDef& candidate) const;
  // Appends the candidate to the list as the builders do and indexes it.
  void Add(const TEventDef& candidate);
  // The same with the candidate's key computed once (Key) for both.
  std::uint64_t Key(const TEventDef& candidate) const { return hash_(candidate); }
  bool Contains(const TEventDef& candidate, std::uint64_t key) const;
  void Add(const TEventDef& candidate, std::uint64_t key);
  // Appends it unless the list holds it; true when appended.
  bool AddUnlessHeld(const TEventDef& candidate);

 private:
  void Insert(int item, std::uint64_t key);
  void Grow();

  TEvList& list_;
  int kind_;
  HashFn hash_;
  SameFn same_;
  std::vector<std::int32_t> slots_;  // item index, -1 empty
  std::vector<std::uint64_t> keys_;
  int used_ = 0;
};

}  // namespace pendrel
