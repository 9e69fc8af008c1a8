#pragma once
// Extending the price history by hand: the text of the editor row, adding
// it as the next bar with the messages the user sees, the texts of the bars
// shown, and saving the whole history as an ASCII price file.
#include <array>
#include <cstdint>
#include <string>

namespace pendrel {

class TTime_Set;
class TPerBarTable;

// The editor row: the date and time text, then Open, High, Low, Close,
// Volume and Open Int.
using TEditorCells = std::array<std::string, 7>;

// The date layout by which the editor reads its dates: 7 month first,
// 8 day first.
std::uint8_t EditorDateLayout(std::uint8_t date_order);

// The date and time text of a moment as the grid and the editor show it.
std::string RecordDateText(double moment, double zone_hours);

// A value as the grid shows it: by the field's format, "****" when missing.
std::string RecordValueText(const TTime_Set& history, int field, double value);

// The editor row for the bar after the last one: its moment plus the bar
// interval and the last bar's values; "" dates for an empty history.
TEditorCells NextRecordCells(const TTime_Set& history, double zone_hours);

// One line from the editor row: the blank before an am/pm marker dropped,
// decimal commas made points, Volume only when given and Open Int only
// with a Volume.
std::string EditorLineFromCells(const TEditorCells& cells);

// Adds the editor row as the history's next bar, refused at or after
// `span_end` (UT). `message` is "" on
// success and the text to show otherwise; only a bar that was added
// changes the history (its indicator slots 7..15 are then cleared and its
// ranges recomputed). True when the bar was added.
bool AddEditorRecord(TTime_Set& history, const TEditorCells& cells, std::uint8_t date_order,
                     bool twelve_hour, double span_end, std::string& message);

// The latest moment a bar added to the table's history (by hand or from a
// file) may have: the end of the table's span, or no limit (1e10) when the
// span reaches no further than the history's last bar, as a table of the
// bars alone does (then every new bar would lie past it), or has no length
// (its time frame not chosen yet).
double RecordSpanEnd(TPerBarTable& table);

// The bar numbers shown in the grid: the last min(count, show_last).
std::int32_t FirstShownBar(const TTime_Set& history, std::int32_t show_last);

// The name the save writes: its extension replaced by ".ASC".
std::string AsciiSaveName(const std::string& chosen);

// Every bar as one line: the date (with the time for bars of at most 0.9
// day), the four prices and Volume and Open Int where known, separated by
// blanks. Written through a temporary file, so a failed save keeps the old
// file; false when the file could not be written.
bool SaveRecordsAsAscii(const TTime_Set& history, const std::string& file_name, double zone_hours);

}  // namespace pendrel
