/*
 * Adds price bars typed into a row of seven cells to the end of a history, and writes a history
 * out as text. The cells are the date with its time, then the six bar fields. They are joined into
 * one line of blank-separated words, whose moment is checked before the line goes to the history's
 * own editor parser. After a bar is added, the values derived from the bars are dropped or
 * computed anew. The remaining functions fill the cells with a proposal and work out the limits an
 * editing window needs.
 */
#include "price/files/price_record_editor.h"

#include <algorithm>

#include "astro_kernel/time/date_time_text.h"
#include "foundation/files/program_files.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/files/bar_text_lines.h"
#include "price/files/text_price_files.h"
#include "price/history/price_history.h"
#include "price/series/field_ranges.h"
#include "price/series/per_bar_table.h"

namespace pendrel {

namespace {

constexpr double kIntradayBound = 0.9;  // days

// The first comma made a point: both are accepted as the decimal sign.
std::string WithPoint(std::string value) {
  // Later commas stay: "1,234,5" becomes "1.234,5".
  const std::size_t comma = value.find(',');
  if (comma != std::string::npos) value[comma] = '.';
  return value;
}

// Where the am/pm marker starts: the furthest right of the first "am",
// "AM", "pm" and "PM"; npos for none.
std::size_t MarkerStart(const std::string& text) {
  // Mixed case such as "Pm" does not count as a marker.
  std::size_t best = std::string::npos;
  for (const char* marker : {"am", "AM", "pm", "PM"}) {
    const std::size_t at = text.find(marker);
    if (at != std::string::npos && (best == std::string::npos || at > best)) best = at;
  }
  return best;
}

bool HasMarker(const std::string& text) {
  return MarkerStart(text) != std::string::npos;
}

}  // namespace

std::uint8_t EditorDateLayout(std::uint8_t date_order) {
  // Order 1 gives the layout captioned MM.DD.YYYY in the file detection's window list; any other
  // order gives DD.MM.YYYY.
  return date_order == 1 ? 7 : 8;
}

std::string RecordDateText(double moment, double zone_hours) {
  std::string text;
  ZonedDateTimeText(1, text, moment, zone_hours);
  return text;
}

std::string RecordValueText(const TTime_Set& history, int field, double value) {
  // EditorLineFromCells recognises a field without a value by these asterisks, so the two must
  // change together.
  if (IsMissing(value)) return "****";
  std::string format;
  history.FieldFormat(field, format);
  return StrFormat(format.c_str(), value);
}

// Proposes a bar one TimeTick after the last, with the last bar's values to start from. An empty
// history has nothing to go by and leaves the cells blank.
TEditorCells NextRecordCells(const TTime_Set& history, double zone_hours) {
  TEditorCells cells;
  if (history.BarCount() == 0) return cells;
  const TSingle_Time_Set& last = *history.Bar(history.BarCount());
  cells[0] = RecordDateText(last.Moment + history.TimeTick, zone_hours);
  for (int f = 0; f < 6; ++f)
    cells[static_cast<std::size_t>(f + 1)] =
        RecordValueText(history, f, last.Fields[static_cast<std::size_t>(f)]);
  return cells;
}

std::string EditorLineFromCells(const TEditorCells& cells) {
  std::string date = cells[0];
  const std::size_t marker = MarkerStart(date);
  // Takes out the blank before the marker, so "10:30:00 am" becomes "10:30:00am" and the time
  // stays the second word. Left apart, the marker would be a word of its own and push every price
  // one place on.
  if (marker != std::string::npos && marker >= 2) date.erase(marker - 1, 1);
  std::string line = date;
  for (std::size_t i = 1; i <= 4; ++i) line += " " + WithPoint(cells[i]);
  // The words are told apart by position alone. Open interest is therefore written only after a
  // volume; on its own it would stand in the volume's place.
  if (cells[5].find("**") == std::string::npos) {
    line += " " + WithPoint(cells[5]);
    if (cells[6].find("**") == std::string::npos) line += " " + WithPoint(cells[6]);
  }
  return line;
}

bool AddEditorRecord(TTime_Set& history, const TEditorCells& cells, std::uint8_t date_order,
                     bool twelve_hour, double span_end, std::string& message) {
  message.clear();
  const std::string line = EditorLineFromCells(cells);
  const std::uint8_t layout = EditorDateLayout(date_order);
  // On the 12-hour clock the time reads with its am/pm marker; read as a
  // 24-hour time an afternoon bar would come 12 hours early.
  const std::uint8_t time_mode = twelve_hour && HasMarker(cells[0]) ? 4 : 3;
  const CharSet blanks{' '};
  double moment = 0;
  // The moment is read ahead of the append so that a bar at or past the end of the span is refused
  // while the history is still unchanged.
  if (!ParseEditorMoment(ExtractWord(1, line, blanks), ExtractWord(2, line, blanks),
                         history.ExchangeZone, moment, time_mode, layout, history.DefaultTime)) {
    message = "Error in data string !";
    return false;
  }
  if (moment >= span_end) {
    message = "You should expand time span (\"TMax\"-button) !";
    return false;
  }
  // Answer 2 is a full history and 4 a bar older than the last one. An unreadable line and an
  // exception both end in the default.
  switch (history.AppendEditorLine(line, layout, time_mode)) {
    case 0:
      break;
    case 2:
      message = "Range Error !";
      return false;
    case 4:
      message = "Date is before the last record !";
      return false;
    default:
      message = "Format Error !";
      return false;
  }
  // What these slots hold was made without the new bar, so they are emptied before the time and
  // field ranges are taken again.
  for (std::int32_t slot = 7; slot <= 15; ++slot) history.DeleteIndicator(slot);
  history.ComputeTimeRange();
  ComputeFieldRanges(history);
  return true;
}

double RecordSpanEnd(TPerBarTable& table) {
  const TTime_Set& history = table.History();
  const double end = table.LastMoment();
  // A span of no length is one whose time frame was never chosen.
  if (IsMissing(end) || end <= table.FirstMoment()) return kMissing;
  // Bars that already reach the end leave no room: as a limit, that end would refuse every bar
  // later than the last.
  if (history.BarCount() > 0 && end <= history.Bar(history.BarCount())->Moment) return kMissing;
  return end;
}

std::int32_t FirstShownBar(const TTime_Set& history, std::int32_t show_last) {
  // Of 100 bars with 30 to show, the first is 71. Asking for more than there are gives 1; zero or
  // less gives 101, one past the last bar, so a loop from there shows nothing.
  const std::int32_t shown = std::min(history.BarCount(), std::max<std::int32_t>(show_last, 0));
  return history.BarCount() - shown + 1;
}

std::string AsciiSaveName(const std::string& chosen) {
  return ChangeFileExt(chosen, ".ASC");
}

bool SaveRecordsAsAscii(const TTime_Set& history, const std::string& file_name, double zone_hours) {
  std::array<std::string, 6> formats;
  for (int f = 0; f < 6; ++f) history.FieldFormat(f, formats[static_cast<std::size_t>(f)]);
  // TimeTick is in centuries, hence the factor. An hourly history, about 0.04 days, keeps the time
  // in its lines; a daily one keeps only the date word.
  const bool intraday = history.TimeTick <= kIntradayBound * DayInCenturies;
  std::string out;
  for (std::int32_t i = 1; i <= history.BarCount(); ++i) {
    const TSingle_Time_Set& bar = *history.Bar(i);
    std::string line = RecordDateText(bar.Moment, zone_hours);
    if (!intraday) line = ExtractWord(1, line, CharSet{' '});
    auto add = [&](int f) {
      line += " " + WithPoint(PriceValueText(formats[static_cast<std::size_t>(f)],
                                             bar.Fields[static_cast<std::size_t>(f)]));
    };
    for (int f : {kOpen, kHigh, kLow, kClose}) add(f);
    for (int f : {kVolume, kOpenInt})
      if (!IsMissing(bar.Fields[static_cast<std::size_t>(f)])) add(f);
    out += line + "\r\n";
  }
  // The whole text is gathered first, so the file is written in a single call. An empty history
  // writes an empty file.
  return platform::WriteFileAtomic(file_name, out);
}

}  // namespace pendrel
