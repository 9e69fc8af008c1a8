/*
 * Builds the body lines of a mail and a mailto address from a subject and lines. MailtoAddress
 * does not add the paste and end marks itself, so a caller wanting them passes it the result of
 * MailBodyLines.
 */
#include "foundation/text/mail_text.h"

namespace pendrel {

std::vector<std::string> MailBodyLines(const std::vector<std::string>& block) {
  std::vector<std::string> lines;
  lines.reserve(block.size() + 2);
  lines.emplace_back(kMailPasteMark);
  lines.insert(lines.end(), block.begin(), block.end());
  lines.emplace_back(kMailEndMark);
  return lines;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  for (const char c : text) {
    // Unsigned, so that bytes above 127 give a table index from 0 to 15. Byte 10, for example,
    // becomes "%0A".
    const auto byte = static_cast<unsigned char>(c);
    const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                            (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' ||
                            byte == '_' || byte == '~';
    if (unreserved) {
      out += c;
      continue;
    }
    out += '%';
    out += kHex[byte >> 4];
    out += kHex[byte & 15];
  }
  return out;
}

std::string MailtoAddress(std::string_view subject, const std::vector<std::string>& lines) {
  std::string address = "mailto:?subject=" + PercentEncode(subject) + "&body=";
  for (const std::string& line : lines) address += PercentEncode(line) + "%0d%0a";
  return address;
}

}  // namespace pendrel
