#pragma once
// Object sets and object flags: how users choose the chart objects (0..39)
// that a computation uses. A set holds members 0..255 (stored as 32 bytes,
// member n in bit n mod 8 of byte n / 8); only 0..39 carry meaning.
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>

namespace pendrel {

inline constexpr int kChartObjectCount = 40;

class ObjectSet {
 public:
  ObjectSet() = default;
  ObjectSet(std::initializer_list<int> members);
  // Members first..last, both included.
  static ObjectSet Range(int first, int last);

  // False for numbers outside 0..255.
  bool Contains(int n) const { return n >= 0 && n < 256 && bits_.test(static_cast<size_t>(n)); }
  // Numbers outside 0..255 are ignored.
  ObjectSet& Add(int n);
  ObjectSet& Remove(int n);
  void Clear() { bits_.reset(); }
  bool Empty() const { return bits_.none(); }
  int Count() const { return static_cast<int>(bits_.count()); }

  ObjectSet operator|(const ObjectSet& other) const;
  ObjectSet operator&(const ObjectSet& other) const;
  bool operator==(const ObjectSet&) const = default;

  // Equal sets hash alike (for tables keyed on sets).
  std::size_t Hash() const { return std::hash<std::bitset<256>>{}(bits_); }

  // The 32-byte stored form.
  std::array<std::uint8_t, 32> ToBytes() const;
  static ObjectSet FromBytes(std::span<const std::uint8_t, 32> bytes);

 private:
  std::bitset<256> bits_;
};

// One word per chart object: 0 the object is not used, 1 chosen in the first
// set, 9 in the second set only, 17 in the third set only.
using ObjectFlags = std::array<std::uint16_t, kChartObjectCount>;

// Number of members among 0..255.
int CountSetElements(const ObjectSet& set);
// The set 0..39.
void AllObjectsSet(ObjectSet& out);
// The objects whose flag is non-zero.
void ObjectSetFromFlags(const ObjectFlags& flags, ObjectSet& out);
// 1 for members of set1, else 9 for members of set2, else 0.
void FlagsFromObjectSets(const ObjectSet& set1, const ObjectSet& set2, ObjectFlags& out);
// 1 for set1, else 9 for set2, else 17 for set3, else 0.
void FlagsFromThreeSets(ObjectFlags& out, const ObjectSet& set1, const ObjectSet& set2,
                        const ObjectSet& set3);

// Whether the pair (a, b) of chosen objects is counted: a must be in A and b
// in B. When both objects belong to both sets, mode 0 counts the pair only for
// b > a and mode 1 only for b >= a, so no pair is counted twice; otherwise any
// order counts. Other modes count nothing.
bool PairFilter(int a, const ObjectSet& set_a, int b, int mode, const ObjectSet& set_b);

// Objects that an event kind may use (the kind is taken modulo 128); kinds
// above 13 have no valid object.
bool ObjectValidForKind(int event_kind, int object);
void DefaultObjectSetForKind(int event_kind, ObjectSet& out);
// True when every member 0..39 of the set is valid for the kind.
bool AllObjectsValidForKind(int event_kind, const ObjectSet& set);
// True when at least one member 0..39 of the set is valid for the kind (an
// empty set has none).
bool RangeContainsAny(int event_kind, const ObjectSet& set);

// Object numbers of older stored sets and event definitions: mode 0 keeps the
// number; mode 1 is a 60-slot numbering (0..14 keep, 15..34 have no image,
// 35..59 become 15..39); mode 2 an 80-slot one (0..14 keep, 15..54 none,
// 55..79 become 15..39). 255 when the number has no image (or the mode is
// unknown).
int MapObjectIndex(int mode, int old_number);
// The members mapped one by one; those without image are dropped.
void MapObjectSet(int mode, const ObjectSet& old_set, ObjectSet& out);

}  // namespace pendrel
