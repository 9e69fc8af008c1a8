#pragma once
// What the upcoming-events window makes of a calculation: the rows of its
// table of future occurrences, the ranked lines of the important events,
// the HTML report, the spreadsheet sheet, the calendar's date lines, and
// the profit test of the occurrences' signals with its trades.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/signals/buy_sell_signals.h"
#include "analysis/upcoming/upcoming_statistics.h"

namespace pendrel {

namespace platform {
class TSpreadsheetSheet;
}

// "TRUE RANGE " (kind 100), "CLOSE-prev CLOSE " (101), "UP " (other kinds
// above 0), "DOWN " (the rest).
std::string EffectKindWord(std::int32_t kind);
// The kind word and the effect's one-line text of form 0.
std::string OccurrenceEffectText(const TEasyStrategy& effect);
// The effect's event as the lists name it.
std::string EffectEventName(const TEasyStrategy& effect);
// The line of "Most Important Events": the event, four blanks and the
// upper-cased text of form 1.
std::string ImportantEventLine(const TEasyStrategy& effect);
// The occurrence's moment in the shown zone, always with the time of day,
// with the upper-cased short day name after a blank on request.
std::string OccurrenceDateText(const TTime_Set& history, double moment, bool with_weekday);

// One row of the table: "Data", "Event", "Effect".
using TOccurrenceRow = std::array<std::string, 3>;
// The header row and one row per occurrence, in the list's order.
std::vector<TOccurrenceRow> OccurrenceTable(const TTime_Set& history,
                                            const std::vector<T1_1>& occurrences);

// The report's lines from the table's rows (row 0 the header), each text
// of a cell escaped; `footer` is the report's foot line. Rows are left
// without a closing tag.
std::vector<std::string> UpcomingHtmlLines(const std::vector<TOccurrenceRow>& table,
                                           const std::string& footer);

// One row per occurrence: the date without the day name, the effect text,
// the event in the glyph font (column C); no header.
void FillUpcomingSheet(const TTime_Set& history, const std::vector<T1_1>& occurrences,
                       platform::TSpreadsheetSheet& sheet);

// The calendar's line of each occurrence: the moment, the event and the
// effect text.
std::vector<std::string> UpcomingCalendarLines(const std::vector<T1_1>& occurrences);

// One trade of the profit test.
struct T1_BSS {
  double Moment = 0;
  double Close = 0;
  double Profit = 0;   // cumulative result after the trade
  double Capital = 0;  // trading capital after it
};

// A buy or sell signal at the bar at or before each occurrence that lies
// no later than the last bar, in the list's order; the range effects give
// none.
void UpcomingSignals(const std::vector<T1_1>& occurrences, const TTime_Set& history,
                     TBSS_List& out);
// The signals traded by `scheme` (0 "Subsequent scheme", 1 "Squared
// Overnight") in `mode` (0 or 1, the second exchanging long and short).
std::vector<T1_BSS> UpcomingProfitTest(const std::vector<T1_1>& occurrences,
                                       const TTime_Set& history, std::int32_t scheme,
                                       std::int32_t mode, const TEconomicSettings& economics);

}  // namespace pendrel
