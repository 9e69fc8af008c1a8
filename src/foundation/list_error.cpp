#include "foundation/list_error.h"

#include <cstdio>

namespace pendrel {

namespace {
std::string ListIndexMessage(std::int32_t index) {
  char text[64];
  std::snprintf(text, sizeof text, "List index out of bounds (%d)", static_cast<int>(index));
  return text;
}
}  // namespace

EListError::EListError(std::int32_t index) : std::out_of_range(ListIndexMessage(index)), index_(index) {}

void ThrowListIndexError(std::int32_t index) { throw EListError(index); }

}  // namespace pendrel
