/*
 * Converts the fixed contact block of a chart to the two strings of a note record and back.
 * Lengths are limited in both directions, so a wrong length byte or a text without its NUL stays
 * inside the block.
 */
#include "astrology/chart_data/contact_block.h"

#include <algorithm>

namespace pendrel {
namespace {

constexpr std::size_t kMailField = kChartExtensionBytes - kContactMailAt;  // 70 bytes

// The bytes of the e-mail field up to its first NUL, at most `most`.
std::string MailBytes(const TContactBlock& block, std::size_t most) {
  std::string text;
  for (std::size_t i = 0; i < std::min(most, kMailField); ++i) {
    const auto c = static_cast<char>(block[kContactMailAt + i]);
    if (c == '\0') break;
    text += c;
  }
  return text;
}

}  // namespace

TNoteRecord UnpackContactBlock(const TContactBlock& block) {
  TNoteRecord record;
  const std::size_t length = std::min<std::size_t>(block[0], kContactAddressMax);
  record.name.assign(reinterpret_cast<const char*>(block.data()) + 1, length);
  record.note = MailBytes(block, kContactMailMax);
  return record;
}

TContactBlock PackContactBlock(const TNoteRecord& record) {
  // Starting from zeros supplies the NUL: 69 characters from byte 71 end at byte 139, and byte 140
  // stays 0.
  TContactBlock block{};
  const std::string address = record.name.substr(0, kContactAddressMax);
  block[0] = static_cast<std::uint8_t>(address.size());
  std::copy(address.begin(), address.end(), block.begin() + 1);
  std::string mail = record.note.substr(0, std::min(record.note.find('\0'), kContactMailMax));
  std::copy(mail.begin(), mail.end(), block.begin() + static_cast<std::ptrdiff_t>(kContactMailAt));
  return block;
}

std::string ContactMailText(const TContactBlock& block) {
  // The limit of 70 is the whole field, so a text without a NUL keeps its last byte here, while
  // UnpackContactBlock stops at 69.
  return MailBytes(block, kContactAddressMax);
}

}  // namespace pendrel
