// The calendar export: the save dialog, the header box, the file under the
// chosen name with ".pd_ics" and the companion program's argument.
#include "event_stats/ui/calendar_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "platform/dialogs.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Binary mode keeps each "\r\n" as it is on disk, so the tests can check the line ends.
std::string ReadAll(const std::string& file) {
  std::ifstream in(platform::NativePath(file), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CalendarExportTest : public test::ProgramStateTest {
 protected:
  // The hook records the program and then its arguments in one flat list, and reports a failed
  // start. It holds this fixture's pointer, so TearDown must remove it.
  void SetUp() override {
    platform::SetLaunchHookForTests(
        [this](const std::string& program, const std::vector<std::string>& arguments) {
          launched_.push_back(program);
          for (const std::string& a : arguments) launched_.push_back(a);
          return false;  // the companion program is missing
        });
  }
  void TearDown() override { platform::SetLaunchHookForTests(nullptr); }

  TFindDynamic table_;
  platform::TestDialogs dialogs_;
  std::vector<std::string> launched_;
  const TCalendarTable columns_{"", "Arial@QoraFont", "ULE_DD", "Date@Event@"};
};

TEST_F(CalendarExportTest, WritesTheFileAndStartsTheCompanion) {
  const std::string chosen = ProgramFilePath("Work") + "my dates.txt";
  std::filesystem::create_directories(platform::NativePath(ProgramFilePath("Work")));
  dialogs_.AnswerText(chosen);
  // Answers are used in the order they are queued: first the file dialog, then the header box. The
  // 300 characters exceed what the file keeps, 255.
  dialogs_.AnswerText(std::string(300, 'h'));
  int built = 0;
  const std::string file = RunCalendarExport(table_, columns_, [&] {
    ++built;
    return std::vector<std::string>{CalendarDateLine(1.0, 19, {"     Mars"})};
  });
  // The chosen extension ".txt" is replaced, not extended. The name is returned even though the
  // companion did not start.
  EXPECT_EQ(file, ProgramFilePath("Work") + "my dates.pd_ics");
  EXPECT_EQ(built, 1);
  ASSERT_EQ(dialogs_.Shown().size(), 2u);
  EXPECT_EQ(dialogs_.Shown()[1].caption, "Input Header for your Calendar");
  EXPECT_EQ(dialogs_.Shown()[1].text, "Header");
  const std::string bytes = ReadAll(file);
  // The line end directly after 255 letters proves the cut; without it a longer name would match
  // as well.
  EXPECT_NE(bytes.find("CALENDAR_NAME=" + std::string(255, 'h') + "\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("LAT=40.4251000000\r\n"), std::string::npos);
  // The character 1 separates the moment from the event's text, whose leading blanks are kept.
  EXPECT_NE(bytes.find("  1.000000000000000\x01     Mars\r\n"), std::string::npos);
  // The blank stays on disk; only the argument carries "%20".
  EXPECT_EQ(launched_, (std::vector<std::string>{ProgramFilePath("") + "pd_calendar",
                                                 ProgramFilePath("Work") + "my%20dates.pd_ics"}));
}

TEST_F(CalendarExportTest, CancelledDialogWritesNothingAndCancelledHeaderWritesAnEmptyName) {
  dialogs_.AnswerText("", platform::mrCancel);
  int built = 0;
  EXPECT_EQ(RunCalendarExport(table_, columns_,
                              [&] {
                                ++built;
                                return std::vector<std::string>{};
                              }),
            "");
  // Cancelling the first dialog ends the export early: the lines are never built, the result is
  // empty and nothing is launched.
  EXPECT_EQ(built, 0);
  EXPECT_TRUE(launched_.empty());

  dialogs_.AnswerText(ProgramFilePath("") + "plain");
  // Text typed into a cancelled header box is dropped, but the export goes on with an empty
  // calendar name.
  dialogs_.AnswerText("typed", platform::mrCancel);
  // An empty builder is accepted and counts as no date lines.
  const std::string file = RunCalendarExport(table_, columns_, {});
  EXPECT_EQ(file, ProgramFilePath("") + "plain.pd_ics");
  const std::string bytes = ReadAll(file);
  EXPECT_NE(bytes.find("CALENDAR_NAME=\r\n"), std::string::npos);
  const std::vector<std::string> lines = SplitLines(bytes);
  EXPECT_EQ(lines.back(), kMultiFileSeparator);
  // Two separators in a row at the end mean that the section between them is empty.
  EXPECT_EQ(lines[lines.size() - 2], kMultiFileSeparator);
}

}  // namespace
}  // namespace pendrel
