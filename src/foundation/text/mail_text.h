#pragma once
// The text of an e-mail that carries a block of data to another user: the
// lines go between a paste mark and an end mark, and the message is handed
// to the desktop's mail program as a "mailto:" address (RFC 6068).
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

inline constexpr char kMailPasteMark[] =
    "********* PASTE THE CONTENT UP TO \"END INFO\" ************";
inline constexpr char kMailEndMark[] = "********* END INFO **************************************";

// The paste mark, the block's lines and the end mark.
std::vector<std::string> MailBodyLines(const std::vector<std::string>& block);
// Every byte but the unreserved ones (letters, digits, "-", ".", "_", "~")
// as "%" and two upper-case hexadecimal digits.
std::string PercentEncode(std::string_view text);
// "mailto:?subject=" and the escaped subject, "&body=" and each escaped
// line followed by "%0d%0a": the mail program receives the lines as they
// stand, each ended by CR LF, whatever characters they hold ("#" would
// otherwise end the address as a fragment).
std::string MailtoAddress(std::string_view subject, const std::vector<std::string>& lines);

}  // namespace pendrel
