/*
 * Puts the offending index both into the message handed to std::out_of_range and into a field, so
 * a handler need not parse the text.
 */
#include "foundation/lists/list_error.h"

#include "foundation/text/number_text.h"

namespace pendrel {

namespace {
std::string ListIndexMessage(std::int32_t index) {
  return StrFormat("List index out of bounds (%d)", static_cast<int>(index));
}
}  // namespace

EListError::EListError(std::int32_t index)
    : std::out_of_range(ListIndexMessage(index)), index_(index) {}

void ThrowListIndexError(std::int32_t index) {
  throw EListError(index);
}

}  // namespace pendrel
