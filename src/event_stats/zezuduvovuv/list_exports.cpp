/*
 * Prepares the result list and the date list for output. The line functions return changed copies
 * and leave their input alone, so the cut or tabbed lines can be handed on to SaveTextLines, which
 * joins them into one buffer and writes it in a single call.
 */
#include "event_stats/zezuduvovuv/list_exports.h"

#include <algorithm>

#include "foundation/lists/pair_lists.h"
#include "foundation/text/glyph_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "price/history/price_history.h"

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
  // The tab goes in before the cut, so the four characters saved count: a line of 259 with such a
  // run still fits whole into 255.
  for (const std::string& line : lines)
    out.push_back(CutToShort(ReplaceFirst("     ", "\t", line)));
  return out;
}

bool SaveTextLines(const std::string& file_name, const std::vector<std::string>& lines) {
  std::string bytes;
  for (const std::string& line : lines) bytes += line + "\r\n";
  return platform::WriteFileAtomic(file_name, bytes);
}

std::vector<TSpreadsheetRow> SpreadsheetRows(const TQoraDoubleAndStringList& dates,
                                             const TTime_Set& history, bool as_text) {
  constexpr std::int32_t kShownZone = 1;
  std::vector<TSpreadsheetRow> rows;
  // A negative count would become a huge size in the cast, hence the max with 0.
  rows.reserve(static_cast<std::size_t>(std::max(dates.Count(), 0)));
  for (std::int32_t i = 0; i < dates.Count(); ++i) {
    const TDoubleAndString& item = dates.Get(i);
    TSpreadsheetRow row;
    history.FormatTime(kShownZone, true, item.Value, true, row.Date);
    const std::size_t nul = item.Text.find('\0');
    if (nul != std::string::npos) row.Event = item.Text.substr(nul + 1);
    if (as_text) {
      // The cut applies to the glyph form, before words replace the glyphs, so the resulting text
      // may be longer than the cut.
      const std::string cut = CutToShort(row.Event);
      row.Event.clear();
      GlyphText(cut, row.Event);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace pendrel
