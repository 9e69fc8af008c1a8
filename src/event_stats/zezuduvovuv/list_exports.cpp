#include "event_stats/zezuduvovuv/list_exports.h"

#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

std::vector<std::string> ListLinesCut(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines) out.push_back(CutToShort(line));
  return out;
}

std::vector<std::string> TabbedListLines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  out.reserve(lines.size());
  for (const std::string& line : lines)
    out.push_back(CutToShort(ReplaceFirst("     ", "\t", line)));
  return out;
}

bool SaveTextLines(const std::string& file_name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return platform::WriteFileAtomic(file_name, bytes);
}

}  // namespace pendrel
