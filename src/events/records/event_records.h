#pragma once
// Event definitions and single events. A definition (TEventDef) is a common
// header and the fields of one of 52 kinds; a single event (TEventHit) is one
// concrete combination of a definition: one object (aspect, sign ...) where
// the definition has a set. The kind fields are named by the settings keys
// that store them; the same key can name different fields in two kinds.
//
// The header fields whose keys begin with an underscore (_Lag, _CM, _C, _COF,
// _T) drop it here: such names are reserved in C++.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

#include "foundation/chart/object_set.h"

namespace pendrel {

inline constexpr int kEventKindCount = 52;
// The largest valid kind; a record with a larger kind byte has no kind part.
inline constexpr int kLastEventKind = 51;

// A condition on where an object stands: sign, house and rulership, and its
// motion. The sets hold 1..12; their stored form keeps members 0..127.
struct TPositionCondition {
  ObjectSet Signs;
  ObjectSet Houses;
  ObjectSet RuledHouses;
  std::uint8_t HousesTransit = 0;  // 1: houses of the current chart, else natal
  std::uint8_t RuledTransit = 0;
  std::uint8_t CondMode = 0;  // 0 no motion test, 1 direct, 2 retrograde
  bool CondCombine = false;   // false: any part holds; true: all parts
  std::uint8_t NotRuler = 0;  // 1: must rule none of RuledHouses
  bool operator==(const TPositionCondition&) const = default;
};

// The target of a price move.
struct TPriceChangeTarget {
  // 0 points, 1 per cent, 2 fuzzy grade, 3 not active, 4 the value itself
  std::uint8_t Kind = 0;
  double Value = 0;        // points or per cent (kinds 0 and 1)
  std::int32_t Level = 0;  // grade level, its sign the direction (kind 2)
  std::int32_t Count = 0;  // number of grade levels (kind 2)
  bool operator==(const TPriceChangeTarget&) const = default;
};

struct TWaveTerm {
  float A = 0;  // sine coefficient
  float B = 0;  // cosine coefficient
  float C = 0;  // harmonic
  bool operator==(const TWaveTerm&) const = default;
};

// A wave of sine and cosine terms of object angles, time or bars.
struct TWaveRecord {
  // 0 angle wave of objects, 1 time wave (days), 2 bar wave, 3 metric time
  std::uint8_t Type = 0;
  double Period = 1.0;
  std::int32_t Form = 0;  // 0 sine, 1 square, 2 triangle, 3 sawtooth
  std::uint8_t Coordinate = 0;
  std::array<std::int8_t, 4> Multipliers{};  // -1, 0 (object not used) or 1
  std::array<std::uint8_t, 4> Objects{};
  std::array<TWaveTerm, 12> Terms{};
  bool operator==(const TWaveRecord&) const = default;
};

// The kind fields of a definition (EventFields<K>) and of a single event
// (HitFields<K>).
template <int K>
struct EventFields;
template <int K>
struct HitFields;

#include "events/records/event_kinds.inc"

#define PENDREL_DEF_FIELD(type, name, init) type name = init;
#define PENDREL_DEF_SET(name, init) ObjectSet name = init;
#define PENDREL_DEF_LIST(name) std::array<std::int32_t, 70> name{};
#define PENDREL_HIT_FIELD(type, name, init) type name = init;
#define PENDREL_HIT_ONE(name, init) std::uint8_t name = 0;
#define PENDREL_HIT_WIDE(name, init) std::int32_t name = 0;
#define PENDREL_HIT_LIST(name) std::int32_t name = 0;
#define PENDREL_DECLARE_KIND(n)                                                                   \
  template <>                                                                                     \
  struct EventFields<n> {                                                                         \
    PENDREL_EVENT_KIND_##n(PENDREL_DEF_FIELD, PENDREL_DEF_SET, PENDREL_DEF_SET, PENDREL_DEF_SET,  \
                           PENDREL_DEF_LIST) bool                                                 \
    operator==(const EventFields&) const = default;                                               \
  };                                                                                              \
  template <>                                                                                     \
  struct HitFields<n> {                                                                           \
    PENDREL_EVENT_KIND_##n(PENDREL_HIT_FIELD, PENDREL_HIT_ONE, PENDREL_HIT_ONE, PENDREL_HIT_WIDE, \
                           PENDREL_HIT_LIST) bool                                                 \
    operator==(const HitFields&) const = default;                                                 \
  };
PENDREL_FOR_EACH_EVENT_KIND(PENDREL_DECLARE_KIND)
#undef PENDREL_DECLARE_KIND
#undef PENDREL_DEF_FIELD
#undef PENDREL_DEF_SET
#undef PENDREL_DEF_LIST
#undef PENDREL_HIT_FIELD
#undef PENDREL_HIT_ONE
#undef PENDREL_HIT_WIDE
#undef PENDREL_HIT_LIST

// The kind part of a record with no valid kind.
struct NoKindPart {
  bool operator==(const NoKindPart&) const = default;
};

namespace event_records_detail {
template <template <int> class Fields, typename Seq>
struct KindVariant;
template <template <int> class Fields, int... K>
struct KindVariant<Fields, std::integer_sequence<int, K...>> {
  using type = std::variant<NoKindPart, Fields<K>...>;
};
}  // namespace event_records_detail

// Alternative 0 is NoKindPart, alternative K + 1 the fields of kind K.
using EventKindPart =
    event_records_detail::KindVariant<EventFields,
                                      std::make_integer_sequence<int, kEventKindCount>>::type;
using HitKindPart =
    event_records_detail::KindVariant<HitFields,
                                      std::make_integer_sequence<int, kEventKindCount>>::type;

// A kind part with the defaults of a new record of kind t (NoKindPart above
// 51).
EventKindPart DefaultEventKindPart(int t);
HitKindPart DefaultHitKindPart(int t);

// An event definition.
struct TEventDef {
  std::int32_t Lag = 0;  // 0 none
  std::uint8_t CM = 0;   // 0 graded, 1 yes/no
  std::int32_t C = 0;    // colour, red in the low byte
  std::int32_t GrInd = 0;
  double Probab = 0;
  std::int32_t COF = 100;  // coefficient, per cent
  std::uint8_t SourceTag = 0;
  bool UVL1 = true;
  std::uint8_t SeriesTag = 0;
  std::int32_t VVal1 = 0;  // effect code in a formula model
  std::int32_t VVal2 = 0;
  std::int32_t VVal3 = 0;
  std::int32_t VVal4 = 0;
  std::int32_t VVal5 = 0;
  std::int32_t VVal6 = 0;
  std::int32_t VVal7 = 0;
  std::uint8_t T = 0;  // kind 0..51
  EventKindPart Part = EventFields<0>{};

  // Sets the kind and gives it the fields of a new record of that kind.
  void SetKind(int t);
  // The kind part when the record holds kind K, else null.
  template <int K>
  EventFields<K>* Fields() {
    return T == K ? std::get_if<EventFields<K>>(&Part) : nullptr;
  }
  template <int K>
  const EventFields<K>* Fields() const {
    return T == K ? std::get_if<EventFields<K>>(&Part) : nullptr;
  }
  bool operator==(const TEventDef&) const = default;
};

// A single event.
struct TEventHit {
  std::int32_t Lag = 0;
  std::uint8_t CM = 0;
  double Moment = 1e10;  // Julian centuries from JD 2415020 (UT); 1e10 none
  std::uint8_t SourceTag = 0;
  double Deviation = 1e10;  // signed distance from exactness (graded 2, 26, 46)
  std::uint8_t SeriesTag = 0;
  std::int32_t COF = 100;
  std::uint8_t T = 0;
  HitKindPart Part = HitFields<0>{};

  void SetKind(int t);
  template <int K>
  HitFields<K>* Fields() {
    return T == K ? std::get_if<HitFields<K>>(&Part) : nullptr;
  }
  template <int K>
  const HitFields<K>* Fields() const {
    return T == K ? std::get_if<HitFields<K>>(&Part) : nullptr;
  }
  bool operator==(const TEventHit&) const = default;
};

// The name the editors show for kind t; empty above 51.
std::string_view EventKindName(int t);
// An astrological (or calendar) kind: one the event engine finds in the
// sky and the clock, not in prices, data series, waves or steps, and not
// one of the reserved kinds.
bool IsAstroEventKind(int t);

// Fills the definition from the single event: the header (kind, lag, state
// flag, source tag, coefficient) and, for a kind 0..51, the kind fields, a
// single member becoming a one-element set. Colour, group, Probab, UVL1,
// SeriesTag and the run-time values keep what they held; a definition of
// another kind first takes the defaults of the single event's kind.
void HitToEventDef(const TEventHit& hit, TEventDef& def);

}  // namespace pendrel
