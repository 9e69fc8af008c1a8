#include "event_stats/ui/calendar_export.h"

#include <QCoreApplication>
#include <optional>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/program_files.h"
#include "foundation/text/short_string.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "price/history/price_history.h"

namespace pendrel {

namespace {

// The name with its extension (after the last "." of the last part)
// replaced by `extension`.
std::string WithExtension(const std::string& name, const std::string& extension) {
  const std::size_t slash = name.find_last_of('/');
  const std::size_t dot = name.find_last_of('.');
  const bool has_extension =
      dot != std::string::npos && (slash == std::string::npos || dot > slash);
  return (has_extension ? name.substr(0, dot) : name) + extension;
}

}  // namespace

std::string RunCalendarExport(const TFindDynamic& table, const TCalendarTable& columns,
                              const std::function<std::vector<std::string>()>& date_lines) {
  const std::optional<std::string> chosen = platform::SaveFileDialog(
      "", ProgramFilePath("Work"), "PD Calendar (*.pd_ics);;All files (*)");
  if (!chosen || chosen->empty()) return {};
  const std::vector<std::string> lines = date_lines ? date_lines() : std::vector<std::string>{};
  const TTime_Set& history = table.History();
  const double zone_hours = table.SeriesZoneHours();
  const std::string name =
      CutToShort(platform::InputBox("Input Header for your Calendar", "Header", ""));
  const std::string file = WithExtension(*chosen, ".pd_ics");
  WriteCalendarFile(file, lines, history.ExchangeZone, columns, zone_hours, history.DLatitude,
                    history.DLongitude, name, [] { QCoreApplication::processEvents(); });
  // The program's own file name and one argument: no command line is built
  // from the calendar file's name.
  platform::StartProgram(CalendarProgramPath(), {CalendarProgramArgument(file)});
  return file;
}

}  // namespace pendrel
