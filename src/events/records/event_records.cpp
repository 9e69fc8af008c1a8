/*
 * Creates the kind part of event records and turns a single event into a definition. A run-time
 * kind number meets the compile-time field types through folds over 0..51, which compare it with
 * each K and act on the match. The field copies are generated from the same per-kind lists that
 * declare the structs, so a field added to a list is copied too. HitToEventDef fills the header
 * first, then the fields, and cuts long texts last.
 */
#include "events/records/event_records.h"

#include <utility>

#include "events/records/event_kind.h"
#include "events/records/event_kind_table.h"

namespace pendrel {

namespace {

// A t that matches no K, such as 52 or -1, leaves the NoKindPart it starts with.
template <typename Variant, template <int> class Fields, int... K>
Variant DefaultPart(int t, std::integer_sequence<int, K...>) {
  Variant part = NoKindPart{};
  ((t == K ? (part = Fields<K>{}, 0) : 0), ...);
  return part;
}

// Copies of the single event's kind fields into the definition's.
#define PENDREL_COPY_FIELD(type, name, init) def.name = hit.name;
#define PENDREL_COPY_ONE(name, init) def.name = ObjectSet{hit.name};
// Zero means no member here and gives an empty set, where PENDREL_COPY_ONE would give a set
// holding 0.
#define PENDREL_COPY_ONE_OR_NONE(name, init) \
  def.name = hit.name == 0 ? ObjectSet{} : ObjectSet{hit.name};
#define PENDREL_COPY_WIDE(name, init) def.name = ObjectSet{hit.name & 0xFF};
#define PENDREL_COPY_LIST(name) \
  def.name.fill(0);             \
  def.name[0] = hit.name;
#define PENDREL_DEFINE_COPY(n)                                                                    \
  void CopyKind([[maybe_unused]] const HitFields<n>& hit, [[maybe_unused]] EventFields<n>& def) { \
    PENDREL_EVENT_KIND_##n(PENDREL_COPY_FIELD, PENDREL_COPY_ONE, PENDREL_COPY_ONE_OR_NONE,        \
                           PENDREL_COPY_WIDE, PENDREL_COPY_LIST)                                  \
  }
PENDREL_FOR_EACH_EVENT_KIND(PENDREL_DEFINE_COPY)
#undef PENDREL_DEFINE_COPY
#undef PENDREL_COPY_FIELD
#undef PENDREL_COPY_ONE
#undef PENDREL_COPY_ONE_OR_NONE
#undef PENDREL_COPY_WIDE
#undef PENDREL_COPY_LIST

// The stored forms of these texts have fixed widths, so a longer text of a
// single event is cut where it becomes the definition's.
template <int K>
void CutToStoredWidth(EventFields<K>&) {}
// Overload resolution prefers this plain function to the empty template above, so a text of 20
// characters keeps its first 15.
void CutToStoredWidth(EventFields<EventKind::UnderConstruction>& fields) {
  if (fields.MM3.size() > 15) fields.MM3.resize(15);
}
void CutToStoredWidth(EventFields<EventKind::Fundamentals>& fields) {
  if (fields.F_1.size() > 50) fields.F_1.resize(50);
}

template <int K>
void CopyIfKind(const TEventHit& hit, TEventDef& def) {
  if (hit.T != K) return;
  // Replaces the part only when it is of another kind, so a definition of the same kind is not
  // reset. It also ensures that the std::get below finds its alternative.
  if (!std::holds_alternative<EventFields<K>>(def.Part)) def.Part = EventFields<K>{};
  // Kinds without fields copy nothing; a single event whose part is not of
  // its kind leaves the definition's fields as they are.
  if (const auto* fields = std::get_if<HitFields<K>>(&hit.Part)) {
    auto& out = std::get<EventFields<K>>(def.Part);
    CopyKind(*fields, out);
    CutToStoredWidth(out);
  }
}

template <int... K>
void CopyKindPart(const TEventHit& hit, TEventDef& def, std::integer_sequence<int, K...>) {
  (CopyIfKind<K>(hit, def), ...);
}

}  // namespace

EventKindPart DefaultEventKindPart(int t) {
  return DefaultPart<EventKindPart, EventFields>(
      t, std::make_integer_sequence<int, kEventKindCount>{});
}

HitKindPart DefaultHitKindPart(int t) {
  return DefaultPart<HitKindPart, HitFields>(t, std::make_integer_sequence<int, kEventKindCount>{});
}

void TEventDef::SetKind(int t) {
  T = static_cast<std::uint8_t>(t);
  Part = DefaultEventKindPart(t);
}

void TEventHit::SetKind(int t) {
  T = static_cast<std::uint8_t>(t);
  Part = DefaultHitKindPart(t);
}

bool IsAstroEventKind(int t) {
  const EventKindRow* row = FindEventKindRow(t);
  return row != nullptr && row->astro;
}

std::string_view EventKindName(int t) {
  const EventKindRow* row = FindEventKindRow(t);
  return row != nullptr ? row->name : std::string_view();
}

void HitToEventDef(const TEventHit& hit, TEventDef& def) {
  def.T = hit.T;
  def.Lag = hit.Lag;
  def.CM = hit.CM;
  def.SourceTag = hit.SourceTag;
  def.COF = hit.COF;
  // A kind above 51 stops here with T already changed and Part untouched. Fields then returns null
  // for each valid kind, because it compares T first.
  if (hit.T > kLastEventKind) return;
  CopyKindPart(hit, def, std::make_integer_sequence<int, kEventKindCount>{});
}

}  // namespace pendrel
