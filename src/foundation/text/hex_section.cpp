/*
 * Stores a byte block as marked hexadecimal text and reads it back. Both directions build their
 * marks with StartMark and EndMark, which upper-case the name, so its letter case need not agree
 * between writing and reading. The reader ignores how the text was divided into lines.
 */
#include "foundation/text/hex_section.h"

#include <algorithm>

#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

constexpr std::size_t kLineLength = 50;

std::string StartMark(std::string_view name) {
  return "*" + UpperAscii(name) + "_BEGINS*";
}
std::string EndMark(std::string_view name) {
  return "*" + UpperAscii(name) + "_ENDS*";
}

}  // namespace

void WriteHexSection(std::string_view data, std::vector<std::string>& lines,
                     std::string_view name) {
  // The lines are cleared before data is read, so data must not view text held in them.
  lines.clear();
  const std::string end_mark = EndMark(name);
  std::string line = StartMark(name);
  for (char byte : data) {
    line += "#" + ByteToHex(static_cast<unsigned char>(byte));
    // The length is tested after a whole group is added, so a line can slightly pass the limit:
    // without a mark it closes after 17 bytes, at 51 characters.
    if (line.size() >= kLineLength) {
      lines.push_back(line);
      line.clear();
    }
  }
  // The end mark is never split; it moves to its own line when it would not fit.
  if (line.size() + end_mark.size() > kLineLength) {
    lines.push_back(line);
    line.clear();
  }
  lines.push_back(line + end_mark);
}

void ReadHexSection(const std::vector<std::string>& lines, std::string& data,
                    std::string_view name) {
  data.clear();
  std::string all;
  // Joining without separators lets a mark or group that was split across lines be found again.
  for (const std::string& line : lines) all += line;
  const std::string start_mark = StartMark(name);
  const std::size_t start = all.find(start_mark);
  if (start == std::string::npos) return;
  const std::size_t body = start + start_mark.size();
  const std::size_t end = all.find(EndMark(name), body);
  if (end == std::string::npos) return;
  const std::string_view groups = std::string_view(all).substr(body, end - body);
  std::string bytes;
  std::size_t i = 0;
  while (i < groups.size()) {
    if (groups[i] == '#') {
      ++i;
      continue;
    }
    const std::size_t word_end = std::min(groups.find('#', i), groups.size());
    std::string word(groups.substr(i, word_end - i));
    i = word_end;
    // A single digit counts as the low half: "#A" gives 10.
    if (word.size() == 1) word = "0" + word;
    if (word.size() != 2) return;
    const int high = HexDigitValue(word[0]);
    const int low = HexDigitValue(word[1]);
    if (high < 0 || low < 0) return;
    bytes += static_cast<char>(high * 16 + low);
  }
  // Data is filled only after every group has been decoded, so a bad group never leaves a partial
  // block.
  data = std::move(bytes);
}

}  // namespace pendrel
