#pragma once
// A solution style sent by e-mail and pasted back from the received
// message: the style's text form travels as the hexadecimal section
// "PD_STYLE" between the mail text's two marker lines, so that no mail
// program can change it unnoticed.
#include <string>
#include <vector>

namespace pendrel {

inline constexpr char kStyleMailSection[] = "PD_STYLE";

// The section's lines for a style's text form.
std::vector<std::string> StyleMailSection(const std::string& style_text);
// The mailto address with the subject "Pendrel: " and the body: the paste
// mark, the section's lines and the end mark, each ended by CR LF; every
// byte that is not unreserved is escaped, so a "#" of the section cannot
// end the address as a fragment.
std::string StyleMailAddress(const std::string& style_text);

// The text of section `name` in pasted memo lines. The lines are joined
// first, so lines a mail program wrapped differently still read; a missing
// mark or a bad hexadecimal pair gives the empty text.
std::string ReadPastedSection(const std::vector<std::string>& memo_lines, const std::string& name);

}  // namespace pendrel
