#pragma once
// Reading and writing the fields of stored binary records: little-endian
// numbers at a byte offset, and short strings as a length byte followed by a
// fixed room for the characters.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

namespace pendrel {

static_assert(std::endian::native == std::endian::little,
              "stored records are little-endian; a big-endian build needs byte swaps here");

template <typename T>
requires std::is_arithmetic_v<T>
void PutField(std::uint8_t* at, T value) {
  std::memcpy(at, &value, sizeof value);
}

template <typename T>
requires std::is_arithmetic_v<T> T GetField(const std::uint8_t* at) {
  T value;
  std::memcpy(&value, at, sizeof value);
  return value;
}

// A length byte and `room` bytes; a longer text is cut to the room.
inline void PutShortString(std::uint8_t* at, std::string_view text, std::size_t room) {
  const std::size_t n = std::min(text.size(), room);
  at[0] = static_cast<std::uint8_t>(n);
  std::memcpy(at + 1, text.data(), n);
}

// A stored length beyond the room reads as the whole room.
inline std::string GetShortString(const std::uint8_t* at, std::size_t room) {
  const std::size_t n = std::min<std::size_t>(at[0], room);
  return std::string(reinterpret_cast<const char*>(at + 1), n);
}

}  // namespace pendrel
