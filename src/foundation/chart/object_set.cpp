/*
 * Keeps object sets as 256 bits and answers the questions that selections raise: which flags an
 * object gets, which pairs count, which objects an event kind accepts, and how older numbers
 * translate. Add and Remove drop numbers outside 0..255, so the other functions can pass unchecked
 * numbers. Each per-kind question reduces the kind with KindModulo128 and then asks ValidObjects,
 * which holds the one table behind them all. Functions with an out parameter replace its former
 * contents completely.
 */
#include "foundation/chart/object_set.h"

namespace pendrel {

ObjectSet::ObjectSet(std::initializer_list<int> members) {
  for (int n : members) Add(n);
}

// When first is greater than last the loop does not run and the set is empty.
ObjectSet ObjectSet::Range(int first, int last) {
  ObjectSet set;
  for (int n = first; n <= last; ++n) set.Add(n);
  return set;
}

// Returning the set itself allows chains such as Range(2, 14).Add(0) in ValidObjects.
ObjectSet& ObjectSet::Add(int n) {
  if (n >= 0 && n < 256) bits_.set(static_cast<size_t>(n));
  return *this;
}

ObjectSet& ObjectSet::Remove(int n) {
  if (n >= 0 && n < 256) bits_.reset(static_cast<size_t>(n));
  return *this;
}

ObjectSet ObjectSet::operator|(const ObjectSet& other) const {
  ObjectSet result;
  result.bits_ = bits_ | other.bits_;
  return result;
}

ObjectSet ObjectSet::operator&(const ObjectSet& other) const {
  ObjectSet result;
  result.bits_ = bits_ & other.bits_;
  return result;
}

std::array<std::uint8_t, 32> ObjectSet::ToBytes() const {
  std::array<std::uint8_t, 32> bytes{};
  // Member 10 goes to byte 1 as bit 2, value 4. FromBytes has to use the same layout, or stored
  // sets would read back with other members.
  for (size_t n = 0; n < 256; ++n)
    if (bits_.test(n)) bytes[n / 8] |= static_cast<std::uint8_t>(1u << (n % 8));
  return bytes;
}

ObjectSet ObjectSet::FromBytes(std::span<const std::uint8_t, 32> bytes) {
  ObjectSet set;
  for (size_t n = 0; n < 256; ++n)
    if (bytes[n / 8] & (1u << (n % 8))) set.bits_.set(n);
  return set;
}

int CountSetElements(const ObjectSet& set) {
  return set.Count();
}

void AllObjectsSet(ObjectSet& out) {
  out = ObjectSet::Range(0, kChartObjectCount - 1);
}

// Flags 1, 9 and 17 all become plain membership, so which set an object was chosen in is lost
// here.
void ObjectSetFromFlags(const ObjectFlags& flags, ObjectSet& out) {
  out.Clear();
  for (int n = 0; n < kChartObjectCount; ++n)
    if (flags[n] != 0) out.Add(n);
}

void FlagsFromObjectSets(const ObjectSet& set1, const ObjectSet& set2, ObjectFlags& out) {
  for (int n = 0; n < kChartObjectCount; ++n)
    out[n] = set1.Contains(n) ? 1 : set2.Contains(n) ? 9 : 0;
}

void FlagsFromThreeSets(ObjectFlags& out, const ObjectSet& set1, const ObjectSet& set2,
                        const ObjectSet& set3) {
  for (int n = 0; n < kChartObjectCount; ++n)
    out[n] = set1.Contains(n) ? 1 : set2.Contains(n) ? 9 : set3.Contains(n) ? 17 : 0;
}

bool PairFilter(int a, const ObjectSet& set_a, int b, int mode, const ObjectSet& set_b) {
  if (mode != 0 && mode != 1) return false;
  if (!set_a.Contains(a) || !set_b.Contains(b)) return false;
  // With 3 and 5 in both sets, (3, 5) counts and (5, 3) does not. An object paired with itself
  // always reaches this line, so mode 0 rejects (3, 3) and mode 1 accepts it.
  if (set_b.Contains(a) && set_a.Contains(b)) return mode == 0 ? b > a : b >= a;
  return true;
}

namespace {

// Valid objects per event kind 0..13.
ObjectSet ValidObjects(int event_kind) {
  switch (event_kind) {
    case 0:
    case 10:
      return ObjectSet::Range(0, kChartObjectCount - 1);
    case 1:
    case 3:
    case 4:
    case 5:
    case 6:
    case 8:
      return ObjectSet::Range(0, 14);
    case 2:
      return ObjectSet::Range(2, 14).Add(0);
    case 7:
    case 11:
      return ObjectSet::Range(1, 9);
    case 9:
      return ObjectSet::Range(2, 9);
    case 12:
      return ObjectSet::Range(2, 9).Add(0);
    case 13:
      return ObjectSet::Range(0, 9);
    default:
      return ObjectSet();
  }
}

int KindModulo128(int event_kind) {
  // The remainder of a negative number is negative in C++, hence the second step: 130 gives 2, and
  // -1 gives 127, which has no valid objects.
  return ((event_kind % 128) + 128) % 128;
}

}  // namespace

bool ObjectValidForKind(int event_kind, int object) {
  return ValidObjects(KindModulo128(event_kind)).Contains(object);
}

void DefaultObjectSetForKind(int event_kind, ObjectSet& out) {
  out = ValidObjects(KindModulo128(event_kind));
}

// An empty set passes, and members 40..255 are not looked at.
bool AllObjectsValidForKind(int event_kind, const ObjectSet& set) {
  ObjectSet valid = ValidObjects(KindModulo128(event_kind));
  for (int n = 0; n < kChartObjectCount; ++n)
    if (set.Contains(n) && !valid.Contains(n)) return false;
  return true;
}

bool RangeContainsAny(int event_kind, const ObjectSet& set) {
  return !(ValidObjects(KindModulo128(event_kind)) & set &
           ObjectSet::Range(0, kChartObjectCount - 1))
              .Empty();
}

int MapObjectIndex(int mode, int old_number) {
  constexpr int kNone = 255;
  switch (mode) {
    case 0:
      return old_number >= 0 && old_number < 256 ? old_number : kNone;
    case 1:
      if (old_number >= 0 && old_number <= 14) return old_number;
      if (old_number >= 35 && old_number <= 59) return old_number - 20;
      return kNone;
    case 2:
      if (old_number >= 0 && old_number <= 14) return old_number;
      if (old_number >= 55 && old_number <= 79) return old_number - 40;
      return kNone;
    default:
      return kNone;
  }
}

void MapObjectSet(int mode, const ObjectSet& old_set, ObjectSet& out) {
  // The result is built apart from out, so a caller may pass the same set as old_set and out.
  ObjectSet result;
  for (int n = 0; n < 256; ++n) {
    if (!old_set.Contains(n)) continue;
    int mapped = MapObjectIndex(mode, n);
    if (mapped != 255) result.Add(mapped);
  }
  out = result;
}

}  // namespace pendrel
