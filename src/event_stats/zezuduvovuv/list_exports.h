#pragma once
// The text exports of the ZezudUvovuv Document Designer's result list: the
// printed list, the text file of one item (its first run of five blanks
// turned into a tab) and the text file of all items, each line cut to 255
// characters. Text files end each line with CR LF and are written safely.
// The date list's rows of the spreadsheet export.
#include <string>
#include <vector>

namespace pendrel {

class TQoraDoubleAndStringList;
class TTime_Set;

// Each line cut to 255 characters.
std::vector<std::string> ListLinesCut(const std::vector<std::string>& lines);
// Each line with its first run of five blanks replaced by a tab, then cut
// to 255 characters; a line without such a run stays as it is.
std::vector<std::string> TabbedListLines(const std::vector<std::string>& lines);
// Each line followed by CR LF, replacing the file safely; false when it
// could not be written.
bool SaveTextLines(const std::string& file_name, const std::vector<std::string>& lines);

// One spreadsheet row of a date-list item: the date of its moment with the
// time and the weekday in the shown zone, and the text after its NUL (the
// five blanks and the event's name; empty without a NUL). With `as_text`
// that text is cut to 255 characters and its glyphs turned into words.
struct TSpreadsheetRow {
  std::string Date;
  std::string Event;
};
std::vector<TSpreadsheetRow> SpreadsheetRows(const TQoraDoubleAndStringList& dates,
                                             const TTime_Set& history, bool as_text);

}  // namespace pendrel
