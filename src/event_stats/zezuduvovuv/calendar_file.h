#pragma once
// The calendar file (".pd_ics") that hands a table of dated events, with
// the exchange's time-zone history and place, to the companion calendar
// program: a container text file (TMultiFile, plain kind) of the sections
// "CALENDAR:TZ" (the zone history as its own file holds it),
// "CALENDAR:TABLE" (a settings text of the one section "OPTION": the
// instrument, the column fonts, the table's name, the column headers, the
// zone offset, latitude and longitude and the calendar's name) and
// "CALENDAR:DATES" (one date line per event: the UT moment in centuries,
// right-aligned with 15 decimals, then the event text and, for some
// exporters, an effect text, the fields separated by SOH).
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pendrel {

class T_TZ;

inline constexpr char kCalendarFieldSeparator = '\x01';

// What the exporters put into the "OPTION" section beside the place.
struct TCalendarTable {
  std::string Instrument;  // every exporter gives an empty one
  std::string Table;       // column fonts, "@"-separated
  std::string Name;
  std::string Headers;  // column headers, "@"-separated, written as given
};

// One date line: the moment with 15 decimals right-aligned to `width`,
// then each field after an SOH.
std::string CalendarDateLine(double moment, int width, const std::vector<std::string>& fields);

// Writes the calendar file through the temporary file "Ini/Temp_ics.$$$"
// of the program folder (the "Ini" folder made when missing, the temporary
// file deleted before each use and at the end), replacing the target
// safely. Texts are cut to 255 characters. `between_steps` runs between
// consecutive steps (the windows serve their event queue there). Nothing
// is shown; false when the file could not be written.
bool WriteCalendarFile(const std::string& file_name, const std::vector<std::string>& date_lines,
                       const T_TZ& zone, const TCalendarTable& table, double zone_offset,
                       double latitude, double longitude, const std::string& calendar_name,
                       const std::function<void()>& between_steps = {});

// The companion calendar program's executable in the program folder, and
// its one argument: the calendar file's full name with every blank
// written "%20", as that program reads it.
std::string CalendarProgramPath();
std::string CalendarProgramArgument(std::string_view file_name);

// Fills ShellEntryPoints().WriteCalendarFile, through which windows of
// other subsystems write their calendar files.
void RegisterCalendarFileWriter();

}  // namespace pendrel
