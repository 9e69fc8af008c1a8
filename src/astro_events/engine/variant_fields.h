#pragma once
// The fields of a variant: the single event (TEventHit) that stands for one
// member of an event definition's family. Its kind fields are the
// definition's, taken over unchanged, except where the definition holds a
// set of which the variant takes one member (an object, an aspect, a sign,
// an asteroid number); the enumeration of the kind fills those members in.
//
// Both forms follow the kind table of events/records/event_kinds.inc, so
// one packer serves all 52 kinds, and the stored width of each kind's
// fields (a byte, a 32-bit value 4, a double 8, a set 32, a position
// condition 53, a price target 17, a wave 166, the two texts 15 and 51)
// is worked out from the same table: every kind fits the stored single
// event's kind area of 166 bytes.
#include <cstdint>
#include <string>
#include <string_view>

#include "events/records/event_records.h"

namespace pendrel {

inline constexpr int kVariantKindArea = 166;

// The bytes the variant fields of kind 0..51 take in the stored kind area;
// 0 for a kind without fields and for numbers outside 0..51. A kind whose
// variants are of another kind (its row in kind_rules.h) stores that kind's
// fields.
int VariantFieldBytes(int kind);

namespace variant_fields_detail {

#define PENDREL_PACK_FIELD(type, name, init) hit.name = def.name;
#define PENDREL_PACK_MEMBER(name, init) hit.name = 0;
#define PENDREL_PACK_LIST(name) hit.name = 0;
#define PENDREL_DEFINE_PACK(n)                                                           \
  inline void Pack([[maybe_unused]] const EventFields<n>& def,                           \
                   [[maybe_unused]] HitFields<n>& hit) {                                 \
    PENDREL_EVENT_KIND_##n(PENDREL_PACK_FIELD, PENDREL_PACK_MEMBER, PENDREL_PACK_MEMBER, \
                           PENDREL_PACK_MEMBER, PENDREL_PACK_LIST)                       \
  }
PENDREL_FOR_EACH_EVENT_KIND(PENDREL_DEFINE_PACK)
#undef PENDREL_DEFINE_PACK
#undef PENDREL_PACK_FIELD
#undef PENDREL_PACK_MEMBER
#undef PENDREL_PACK_LIST

}  // namespace variant_fields_detail

// The variant fields of the definition's kind part: every field the single
// event holds unchanged is copied, every member field is 0 until the
// enumeration sets it.
template <int K>
HitFields<K> PackVariantFields(const EventFields<K>& def) {
  HitFields<K> hit;
  variant_fields_detail::Pack(def, hit);
  return hit;
}

}  // namespace pendrel
