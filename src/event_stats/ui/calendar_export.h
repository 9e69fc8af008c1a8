#pragma once
// The calendar export of the windows that hand their dated events to the
// companion calendar program: the save dialog in "Work", the window's date
// lines, the zone and place of the program's price history, the
// calendar's name, the ".pd_ics" file and the companion program started
// with it.
#include <functional>
#include <string>
#include <vector>

#include "event_stats/zezuduvovuv/calendar_file.h"

namespace pendrel {

class TFindDynamic;

// Asks for the file (nothing happens on Cancel), builds the date lines,
// asks for the calendar's name ("Input Header for your Calendar",
// "Header", empty by default and on Cancel; cut to 255), writes the file
// under the chosen name with the extension ".pd_ics" and starts the
// companion program with it; a missing program is not reported. The
// event queue is served between the writer's steps. The file written, or
// an empty text when the dialog was cancelled.
std::string RunCalendarExport(const TFindDynamic& table, const TCalendarTable& columns,
                              const std::function<std::vector<std::string>()>& date_lines);

}  // namespace pendrel
