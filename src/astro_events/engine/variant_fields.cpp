#include "astro_events/engine/variant_fields.h"

#include <array>
#include <cstdint>
#include <type_traits>

#include "astro_events/engine/kind_rules.h"
#include "events/records/event_kind.h"

namespace pendrel {
namespace {

// The stored width of a field of the single event. The two texts of the
// kind table have fixed widths of their own (a length byte and the
// characters).
template <typename T>
constexpr int StoredWidth(std::string_view name) {
  if constexpr (std::is_same_v<T, std::string>) {
    if (name == "MM3") return 15;
    if (name == "F_1") return 51;
    return -1000;  // a text the table does not know: the size test fails
  } else if constexpr (std::is_same_v<T, std::uint8_t> || std::is_same_v<T, std::int8_t> ||
                       std::is_same_v<T, bool>) {
    return 1;
  } else if constexpr (std::is_same_v<T, std::int32_t>) {
    return 4;
  } else if constexpr (std::is_same_v<T, double>) {
    return 8;
  } else if constexpr (std::is_same_v<T, ObjectSet>) {
    return 32;
  } else if constexpr (std::is_same_v<T, TPositionCondition>) {
    return 3 * 16 + 5;  // three sets of 0..127 and five bytes
  } else if constexpr (std::is_same_v<T, TPriceChangeTarget>) {
    return 1 + 8 + 4 + 4;
  } else if constexpr (std::is_same_v<T, TWaveRecord>) {
    return 1 + 8 + 4 + 1 + 4 + 4 + 12 * 3 * 4;
  } else {
    static_assert(sizeof(T) == 0, "a field type without a stored width");
    return 0;
  }
}

#define PENDREL_WIDTH_FIELD(type, name, init) +StoredWidth<type>(#name)
#define PENDREL_WIDTH_ONE(name, init) +1
#define PENDREL_WIDTH_WIDE(name, init) +4
#define PENDREL_WIDTH_LIST(name) +4
#define PENDREL_KIND_WIDTH(n)                                                         \
  0 PENDREL_EVENT_KIND_##n(PENDREL_WIDTH_FIELD, PENDREL_WIDTH_ONE, PENDREL_WIDTH_ONE, \
                           PENDREL_WIDTH_WIDE, PENDREL_WIDTH_LIST),
constexpr std::array<int, kEventKindCount> kKindWidths = {
    PENDREL_FOR_EACH_EVENT_KIND(PENDREL_KIND_WIDTH)};
#undef PENDREL_KIND_WIDTH
#undef PENDREL_WIDTH_FIELD
#undef PENDREL_WIDTH_ONE
#undef PENDREL_WIDTH_WIDE
#undef PENDREL_WIDTH_LIST

}  // namespace

int VariantFieldBytes(int kind) {
  const AstroKindRow* row = FindAstroKindRow(kind);
  if (row == nullptr) return 0;
  return kKindWidths[static_cast<std::size_t>(row->variant_kind)];
}

}  // namespace pendrel
