#include "foundation/text/scrambled_text.h"

#include <cstddef>

namespace pendrel {
namespace {

// The top bit is always set, so a plain ASCII byte never turns into 0.
unsigned char KeyAt(std::size_t position) {
  return static_cast<unsigned char>(0x80 | ((position * 37 + 11) & 0x7F));
}

// "time.nist.gov" (daytime protocol, port 13), scrambled.
constexpr unsigned char kTimeServerHost[] = {0xFF, 0xD9, 0xB8, 0x9F, 0xB1, 0xAA, 0x80,
                                             0xFD, 0xC7, 0xF6, 0x9A, 0xCD, 0xB1};

}  // namespace

std::string UnscrambleText(std::string_view scrambled) {
  std::string plain(scrambled);
  for (std::size_t i = 0; i < plain.size(); ++i)
    plain[i] = static_cast<char>(static_cast<unsigned char>(plain[i]) ^ KeyAt(i));
  return plain;
}

std::string TimeServerHost() {
  return UnscrambleText(
      std::string_view(reinterpret_cast<const char*>(kTimeServerHost), sizeof(kTimeServerHost)));
}

}  // namespace pendrel
