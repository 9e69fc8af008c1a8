// The calendar file of the companion calendar program, byte for byte, and
// its writer's temporary file, texts and empty sections.
#include "event_stats/zezuduvovuv/calendar_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "astro_kernel/time/time_zone_history.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "program_state.h"
#include "shell/shell_entry_points.h"

namespace pendrel {
namespace {

using platform::Cp1251;

// Binary mode keeps each CR LF pair as two bytes, which the byte-for-byte comparisons need. A file
// that can't be opened reads as an empty string, so a missing export shows up as a mismatch rather
// than an error here.
std::string ReadAll(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The periods are parsed from the same two texts that the expected file must show under the place
// line, so the export test also checks that a period survives parsing and being written out again.
T_TZ NewYork() {
  T_TZ zone;
  zone.Place = Cp1251(u8"Нью-Йорк");
  for (const char* line : {"5.0,1,1,1990,0", "4.0,3,10,2007,2"}) {
    TZonePeriod period;
    EXPECT_TRUE(ParseZonePeriod(line, period));
    zone.Periods.push_back(period);
  }
  return zone;
}

// The second to fourth texts come back in the options section as its TABLE, NAME and HEADERS
// lines.
const TCalendarTable kDesigner{"", "Arial@QoraFont", "ULE_DD", "Date@Event@"};

class CalendarFileTest : public test::ProgramStateTest {
 protected:
  std::string File(const std::string& name) const { return ProgramFilePath("") + name; }
};

TEST_F(CalendarFileTest, TwoEventExportByteForByte) {
  const std::string file = File("two events.pd_ics");
  // Each number is right-aligned in 19 characters with 15 decimals: 1.0 takes 17 characters and
  // gets two blanks in front, -0.25 takes 18 and gets one.
  const std::vector<std::string> dates = {
      CalendarDateLine(1.0, 19, {"     " + Cp1251(u8"Солнце")}),
      CalendarDateLine(-0.25, 19, {"     " + Cp1251(u8"Луна")})};
  int steps = 0;
  WriteCalendarFile(file, dates, NewYork(), kDesigner, -5, 40.4251, -74.0023, Cp1251(u8"Календарь"),
                    [&] { ++steps; });
  const std::string sep = std::string(kMultiFileSeparator) + "\r\n";
  // The first section names the three that follow, and a separator line closes each of the four
  // sections, the last one included.
  const std::string expected =
      "CALENDAR:TZ\r\nCALENDAR:TABLE\r\nCALENDAR:DATES\r\n" + sep +
      "Place=" + Cp1251(u8"Нью-Йорк") + "\r\n5.0,1,1,1990,0\r\n4.0,3,10,2007,2\r\n" + sep +
      "[OPTION]\r\nINSTRUMENT=\r\nTABLE=Arial@QoraFont\r\nNAME=ULE_DD\r\n"
      "HEADERS=Date@Event@\r\nDGREEN=-5.0000000000\r\nLAT=40.4251000000\r\n"
      "LONG=-74.0023000000\r\nCALENDAR_NAME=" +
      Cp1251(u8"Календарь") + "\r\n" + sep + "  1.000000000000000\x01     " + Cp1251(u8"Солнце") +
      "\r\n -0.250000000000000\x01     " + Cp1251(u8"Луна") + "\r\n" + sep;
  EXPECT_EQ(ReadAll(file), expected);
  EXPECT_EQ(steps, 6);
  // The temporary file is gone; "Ini" got its note.
  EXPECT_FALSE(
      std::filesystem::exists(platform::NativePath(ProgramFilePath("Ini") + "Temp_ics.$$$")));
  EXPECT_TRUE(std::filesystem::exists(platform::NativePath(ProgramFilePath("Ini") + "Info.txt")));

  // Writing again replaces the whole file; other subsystems' windows
  // reach the same writer through the shell.
  RegisterCalendarFileWriter();
  // The request carries the same values as the direct call above, so the same expected bytes serve
  // for both routes.
  TCalendarFileRequest request;
  request.FileName = file;
  request.Lines = dates;
  const T_TZ zone = NewYork();
  // The request holds only a pointer, so the zone must stay alive until the writer has returned.
  request.ZoneHistory = &zone;
  request.CalendarName = Cp1251(u8"Календарь");
  request.Longitude = -74.0023;
  request.Latitude = 40.4251;
  request.ZoneHours = -5;
  request.Headers = kDesigner.Headers;
  request.Name = kDesigner.Name;
  request.Table = kDesigner.Table;
  EXPECT_TRUE(ShellEntryPoints().WriteCalendarFile(request));
  EXPECT_EQ(ReadAll(file), expected);
}

TEST_F(CalendarFileTest, EmptyPartsAndLongTexts) {
  const std::string file = File("empty.pd_ics");
  // A leftover temporary file is deleted before use.
  std::filesystem::create_directories(platform::NativePath(ProgramFilePath("Ini")));
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the writer deletes it.
  std::ofstream(platform::NativePath(ProgramFilePath("Ini") + "Temp_ics.$$$")) << "stale\r\n";
  T_TZ nowhere;
  WriteCalendarFile(file, {}, nowhere, kDesigner, 0, 0, 0, std::string(300, 'c'));
  const std::vector<std::string> lines = SplitLines(ReadAll(file));
  ASSERT_GE(lines.size(), 4u);
  // No events: the last two lines are both separators.
  EXPECT_EQ(lines[lines.size() - 1], kMultiFileSeparator);
  EXPECT_EQ(lines[lines.size() - 2], kMultiFileSeparator);
  EXPECT_EQ(lines[4], "Place=");
  EXPECT_EQ(lines[5], kMultiFileSeparator);
  // Index 14 follows from the fixed layout: contents 0 to 2, separator 3, place 4, separator 5,
  // then the option header at 6 and eight keys, of which the calendar name is the last. Its 300
  // characters are cut to 255.
  EXPECT_EQ(lines[14], "CALENDAR_NAME=" + std::string(255, 'c'));
  EXPECT_EQ(ReadAll(file).find("stale"), std::string::npos);
}

TEST(CalendarDateLines, FieldsAndWidths) {
  EXPECT_EQ(CalendarDateLine(1.5, 18, {"Mars", "UP  75.0%"}),
            " 1.500000000000000\x01Mars\x01UP  75.0%");
  // An item without an event text still has its separator.
  EXPECT_EQ(CalendarDateLine(1.5, 19, {""}), "  1.500000000000000\x01");
  // The width is a minimum: this number needs 21 characters and is written whole. An empty list of
  // items adds no \x01, unlike the list with one empty text above.
  EXPECT_EQ(CalendarDateLine(12345.5, 19, {}), "12345.500000000000000");
}

TEST(CalendarProgram, BlanksOnlyInTheArgument) {
  // A blank becomes %20, while quotation marks and apostrophes pass through unchanged.
  EXPECT_EQ(CalendarProgramArgument("/data/my file.pd_ics"), "/data/my%20file.pd_ics");
  EXPECT_EQ(CalendarProgramArgument("/a\"b'c.pd_ics"), "/a\"b'c.pd_ics");
  EXPECT_TRUE(CalendarProgramPath().ends_with("/pd_calendar"));
}

}  // namespace
}  // namespace pendrel
