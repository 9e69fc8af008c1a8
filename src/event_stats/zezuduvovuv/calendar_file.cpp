/*
 * Writes a calendar as one container file with three text sections. Each section is first written
 * to the same temporary file and then imported, so the order of delete, write and import matters.
 * The container itself is written to the target at the very end. The registered entry point turns
 * a request object into the arguments of WriteCalendarFile.
 */
#include "event_stats/zezuduvovuv/calendar_file.h"

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/files/settings_file.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"
#include "shell/shell_entry_points.h"

namespace pendrel {

namespace {

constexpr const char* kOptionSection = "OPTION";

std::string TemporaryFile() {
  return ProgramFilePath("Ini") + "Temp_ics.$$$";
}

}  // namespace

std::string CalendarDateLine(double moment, int width, const std::vector<std::string>& fields) {
  // The width is a minimum: 0.25 at width 20 takes 17 characters and gets 3 blanks in front, while
  // a longer number is not cut.
  std::string line = StrFormat("%*.15f", width, moment);
  for (const std::string& field : fields) line += kCalendarFieldSeparator + field;
  return line;
}

bool WriteCalendarFile(const std::string& file_name, const std::vector<std::string>& date_lines,
                       const T_TZ& zone, const TCalendarTable& table, double zone_offset,
                       double latitude, double longitude, const std::string& calendar_name,
                       const std::function<void()>& between_steps) {
  auto step = [&] {
    // Calling an empty std::function throws, and empty is the default here.
    if (between_steps) between_steps();
  };
  // Comes first because the temporary file lives in this folder.
  WriteFolderInfo(ProgramFilePath("Ini"), "Temp Directory");
  step();
  TMultiFile container(file_name);
  // Starts without sections, so none from an earlier calendar of the same name is carried over.
  container.ClearSections();
  step();
  const std::string temporary = TemporaryFile();

  DeleteFileIfExists(temporary);
  zone.SaveToFile(temporary);
  container.ImportTextFile(temporary, "CALENDAR:TZ");
  step();

  DeleteFileIfExists(temporary);
  {
    // The inner block ends the settings object's life before the import reads the file.
    TSpecIniFile ini(temporary);
    ini.WriteString(kOptionSection, "INSTRUMENT", CutToShort(table.Instrument));
    ini.WriteString(kOptionSection, "TABLE", CutToShort(table.Table));
    ini.WriteString(kOptionSection, "NAME", CutToShort(table.Name));
    ini.WriteString(kOptionSection, "HEADERS", CutToShort(table.Headers));
    ini.WriteFloat(kOptionSection, "DGREEN", zone_offset);
    ini.WriteFloat(kOptionSection, "LAT", latitude);
    ini.WriteFloat(kOptionSection, "LONG", longitude);
    ini.WriteString(kOptionSection, "CALENDAR_NAME", CutToShort(calendar_name));
  }
  container.ImportTextFile(temporary, "CALENDAR:TABLE");
  step();

  DeleteFileIfExists(temporary);
  std::string dates;
  // The last line gets its line end too; without any events the section's text is empty.
  for (const std::string& line : date_lines) dates += line + "\r\n";
  platform::WriteFileAtomic(temporary, dates);
  container.ImportTextFile(temporary, "CALENDAR:DATES");
  step();

  DeleteFileIfExists(temporary);
  step();
  return container.WriteSections(file_name);
}

std::string CalendarProgramPath() {
  return ProgramFilePath("") + "pd_calendar";
}

std::string CalendarProgramArgument(std::string_view file_name) {
  std::string argument;
  // Only blanks are replaced, so "My File.pd_ics" becomes "My%20File.pd_ics".
  for (const char c : file_name) {
    if (c == ' ')
      argument += "%20";
    else
      argument += c;
  }
  return argument;
}

void RegisterCalendarFileWriter() {
  ShellEntryPoints().WriteCalendarFile = [](const TCalendarFileRequest& request) {
    // A default zone history stands in for a request without one. No step callback is passed on
    // this path.
    const T_TZ none;
    return WriteCalendarFile(
        request.FileName, request.Lines, request.ZoneHistory ? *request.ZoneHistory : none,
        {request.Instrument, request.Table, request.Name, request.Headers}, request.ZoneHours,
        request.Latitude, request.Longitude, request.CalendarName);
  };
}

}  // namespace pendrel
