/*
 * Packs a style's text into a named hexadecimal section, wraps that section as the body of a
 * mailto address, and gets a named section back out of pasted lines.
 */
#include "scripts/style_mail.h"

#include "foundation/text/hex_section.h"
#include "foundation/text/mail_text.h"

namespace pendrel {

std::vector<std::string> StyleMailSection(const std::string& style_text) {
  std::vector<std::string> lines;
  WriteHexSection(style_text, lines, kStyleMailSection);
  return lines;
}

std::string StyleMailAddress(const std::string& style_text) {
  return MailtoAddress("Pendrel: ", MailBodyLines(StyleMailSection(style_text)));
}

std::string ReadPastedSection(const std::vector<std::string>& memo_lines, const std::string& name) {
  // ReadHexSection joins the lines before it looks for the marks.
  std::string data;
  // The name must match the one written, kStyleMailSection for styles.
  ReadHexSection(memo_lines, data, name);
  return data;
}

}  // namespace pendrel
