#pragma once
// The one error the typed lists raise: an index outside the list. It is
// raised before the list changes, so a caller that catches it still holds the
// list as it was.
#include <cstdint>
#include <stdexcept>
#include <string>

namespace pendrel {

class EListError : public std::out_of_range {
 public:
  explicit EListError(std::int32_t index);
  // The index that was asked for.
  std::int32_t Index() const { return index_; }

 private:
  std::int32_t index_;
};

// Throws EListError for `index`; kept out of line so that the bounds checks
// of Get and Put stay small enough to inline.
[[noreturn]] void ThrowListIndexError(std::int32_t index);

}  // namespace pendrel
