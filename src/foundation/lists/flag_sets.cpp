/*
 * Converts between range text and flags in both directions. ReadRanges clears the set first and
 * then adds item by item, so a false result still leaves the readable items set and the former
 * flags gone. Both writing methods take their text from Runs, so they agree, and ReadRanges can
 * read back what either produces.
 */
#include "foundation/lists/flag_sets.h"

#include <algorithm>
#include <cstdint>

#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"

namespace pendrel {

bool TFlagSetLarge::ReadRanges(const std::vector<std::string>& lines) {
  Clear();
  bool ok = true;
  const CharSet item_delims{' ', ','};
  const CharSet range_delims{' ', '.'};
  for (const std::string& line : lines) {
    const int items = WordCount(line, item_delims);
    for (int n = 1; n <= items; ++n) {
      const std::string item = ExtractWord(n, line, item_delims);
      std::int32_t a = 0, b = 0;
      if (item.find("..") == std::string::npos) {
        if (StrToIntCheck(item, a))
          Include(a);
        else
          ok = false;
        continue;
      }
      if (!StrToIntCheck(ExtractWord(1, item, range_delims), a) ||
          !StrToIntCheck(ExtractWord(2, item, range_delims), b)) {
        ok = false;
        continue;
      }
      // Only the valid part of the range is walked, so a range such as
      // "-2000000000..2000000000" costs no more than the whole set.
      const std::int32_t low = std::max<std::int32_t>(std::min(a, b), 0);
      // With both ends clamped, "5..3" walks 3 to 5 and "-4..2" walks 0 to 2. A range wholly
      // outside, such as "-5..-2", gives low 0 and high -2, so the loop does not run.
      const std::int32_t high = std::min<std::int32_t>(std::max(a, b), kLast);
      for (std::int32_t i = low; i <= high; ++i) Include(i);
    }
  }
  return ok;
}

std::vector<std::string> TFlagSetLarge::Runs() const {
  std::vector<std::string> runs;
  int i = 0;
  while (i <= kLast) {
    if (!Contains(i)) {
      ++i;
      continue;
    }
    const int first = i;
    while (i + 1 <= kLast && Contains(i + 1)) ++i;
    // Flags 1, 2, 3 and 7 give "1..3" and "7".
    runs.push_back(i > first ? IntToShortStr(first) + ".." + IntToShortStr(i)
                             : IntToShortStr(first));
    ++i;
  }
  return runs;
}

void TFlagSetLarge::WriteRangesToList(std::vector<std::string>& lines) const {
  lines = Runs();
}

std::string TFlagSetLarge::RangesText() const {
  std::string text;
  for (const std::string& run : Runs()) {
    if (!text.empty()) text += ',';
    text += run;
  }
  return text;
}

}  // namespace pendrel
