#include "figures/editing/level_edits.h"

#include <utility>

#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

bool Used(const TRatioLevel& level) {
  return level.Ratio != kEmptyRatio;
}

}  // namespace

std::vector<int> ListedLevelRows(const TRatioTable& table) {
  std::vector<int> rows;
  for (std::size_t i = 0; i < table.size(); ++i)
    if (Used(table[i])) rows.push_back(static_cast<int>(i));
  return rows;
}

int AddRatioLevel(TRatioTable& table, double ratio) {
  // With the used rows at the front this is the row after the last listed
  // one; a table read with gaps gets its first gap filled rather than a
  // used row overwritten.
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (Used(table[i])) continue;
    table[i].Shown = true;
    table[i].Ratio = ratio;
    return static_cast<int>(i);
  }
  return -1;
}

void DeleteRatioLevel(TRatioTable& table, int row) {
  if (row < 0 || row >= static_cast<int>(table.size())) return;
  table[static_cast<std::size_t>(row)].Ratio = kEmptyRatio;
  // One pass per row is enough to carry every used row past every unused
  // one before it.
  for (std::size_t pass = 0; pass < table.size(); ++pass)
    for (std::size_t j = 0; j + 1 < table.size(); ++j)
      if (!Used(table[j]) && Used(table[j + 1])) std::swap(table[j], table[j + 1]);
}

std::string ZoneEntry(double first, double second, platform::TColor colour) {
  return DelBlanks(FloatToFixed(10, 2, first) + "," + FloatToFixed(10, 2, second) + "," +
                   IntToShortStr(colour)) +
         ";";
}

bool AppendZoneEntry(TZoneText& zones, std::string_view entry) {
  if (zones.size() + entry.size() > TZoneText::kRoom) return false;
  zones = zones.str() + std::string(entry);
  return true;
}

std::vector<std::string> ZoneLines(std::string_view zones) {
  std::vector<std::string> lines;
  for (std::string_view word : SplitFields(zones, ';'))
    if (!word.empty()) lines.emplace_back(word);
  return lines;
}

}  // namespace pendrel
