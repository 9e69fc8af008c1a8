/*
 * Checks what the main window reads and writes on disk: the last worksheet's name, the view
 * switches, the marked work folders and the time zone files, and also how the default chart and
 * the chart list are refreshed. Each test runs in the fixture's own folder, where the functions
 * under test find and leave their files. The settings tests share a pattern: read with the file
 * missing or damaged and expect the fallback, then write, look at the raw keys and read back.
 */
#include "shell/main_window_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "astro_kernel/chart/aspect_finder.h"
#include "astro_kernel/database/chart_database.h"
#include "foundation/chart/chart_record.h"
#include "foundation/files/settings_file.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Adds file helpers to the program state set up by the base class. Exists ignores case in names,
// so a file written with other capitals still counts as there.
class MainWindowFilesTest : public test::ProgramStateTest {
 protected:
  std::string Path(const std::string& name) const { return dir_.file(name); }
  bool Exists(const std::string& name) const {
    return !platform::FindFileIgnoringCase(Path(name)).empty();
  }
};

TEST_F(MainWindowFilesTest, LastWorksheetNameKeepsItsDefaultUntilWritten) {
  EXPECT_EQ(ReadLastWorksheetName(kDefaultWorksheetName), "PD3.PD");
  // A damaged file gives the default too.
  std::filesystem::create_directories(platform::NativePath(Path("Ini")));
  // The section header is never closed and the key has no equals sign, so the reader finds no
  // value and must fall back instead of failing.
  ASSERT_TRUE(platform::WriteFileAtomic(Path("Ini/PD.ini"), "\x01\xff[[OPTIONS\r\nLastPDFile\r\n"));
  EXPECT_EQ(ReadLastWorksheetName("PD3.PD"), "PD3.PD");
  // The folder "Ini" is made for the file.
  std::filesystem::remove_all(platform::NativePath(Path("Ini")));
  // The folder was removed just above, so this write succeeds only if the function creates "Ini"
  // itself.
  ASSERT_TRUE(WriteLastWorksheetName("Work/Gold.PD"));
  EXPECT_EQ(LastWorksheetFile(), Path("Ini/PD.ini"));
  const TSpecIniFile ini(Path("Ini/PD.ini"));
  EXPECT_EQ(ini.ReadString("OPTIONS", "LastPDFile", ""), "Work/Gold.PD");
  EXPECT_EQ(ReadLastWorksheetName("PD3.PD"), "Work/Gold.PD");
}

TEST_F(MainWindowFilesTest, ViewSwitchesShowThePanelsAndKeepTheBoundsWhenMissing) {
  TViewSwitches current;
  // The two kinds of fallback differ: without a key the three panels come up shown even though
  // they are off here, while the pointer, the bounds, the state and the cycles keep the values
  // passed in.
  current.MainPanel = current.AdditionalPanel = current.SolutionPanel = false;
  current.PricePointer = false;
  current.Width = 640, current.Height = 480, current.Left = 12, current.Top = 34;
  current.State = 0;
  current.NaturalCycles = true;
  for (const char* text : {"", "garbage \x01\xfe\r\n[OPTIONS\r\nView1\r\n"}) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(platform::WriteFileAtomic(ViewSwitchesFile(), text));
    const TViewSwitches s = ReadViewSwitches(current);
    EXPECT_TRUE(s.MainPanel);
    EXPECT_TRUE(s.AdditionalPanel);
    EXPECT_TRUE(s.SolutionPanel);
    EXPECT_FALSE(s.PricePointer);
    EXPECT_EQ(s.Width, 640);
    EXPECT_EQ(s.Height, 480);
    EXPECT_EQ(s.Left, 12);
    EXPECT_EQ(s.Top, 34);
    EXPECT_EQ(s.State, 0);
    EXPECT_TRUE(s.NaturalCycles);
  }
}

TEST_F(MainWindowFilesTest, ViewSwitchesRoundTripUnderTheirKeys) {
  TViewSwitches s;
  s.MainPanel = false;
  s.DataPointer = false;
  s.Width = 800, s.Height = 600, s.Left = -4, s.Top = 7, s.State = 1;
  s.NaturalCycles = true;
  ASSERT_TRUE(WriteViewSwitches(s));
  const TSpecIniFile ini(Path("PD_View1.ini"));
  // The raw keys are checked because existing files depend on them; a round trip alone would still
  // pass if two keys were swapped in both reader and writer. Switches are stored as 0 or 1.
  EXPECT_EQ(ini.ReadString("OPTIONS", "View1", ""), "0");
  EXPECT_EQ(ini.ReadString("OPTIONS", "View6", ""), "0");
  EXPECT_EQ(ini.ReadString("OPTIONS", "View7", ""), "800");
  EXPECT_EQ(ini.ReadString("OPTIONS", "View12", ""), "1");
  EXPECT_EQ(ini.ReadString("OPTIONS", "CheckBox7", ""), "1");
  // Reading starts from default switches, so the changed values, the negative Left among them, can
  // only come from the file.
  const TViewSwitches back = ReadViewSwitches(TViewSwitches{});
  EXPECT_FALSE(back.MainPanel);
  EXPECT_TRUE(back.AdditionalPanel);
  EXPECT_FALSE(back.DataPointer);
  EXPECT_EQ(back.Left, -4);
  EXPECT_EQ(back.Top, 7);
  EXPECT_EQ(back.State, 1);
  EXPECT_TRUE(back.NaturalCycles);
  // A state the window cannot take keeps the current one.
  ASSERT_TRUE(platform::WriteFileAtomic(ViewSwitchesFile(), "[OPTIONS]\r\nView12=7\r\n"));
  TViewSwitches current;
  current.State = 2;
  EXPECT_EQ(ReadViewSwitches(current).State, 2);
}

TEST_F(MainWindowFilesTest, WorkFoldersAreMarkedOnce) {
  // "Temp" exists already without a note: it is somebody's own and stays.
  std::filesystem::create_directories(platform::NativePath(Path("Temp")));
  // Only folders this call creates get a note. "Work" gets it as an ini key, "BT" as a plain line
  // of text.
  PrepareWorkFolders();
  const TSpecIniFile work(Path("Work/Info.txt"));
  EXPECT_EQ(work.ReadString("OPTIONS", "Info", ""), "Working Directory");
  EXPECT_FALSE(Exists("Temp/Info.txt"));
  EXPECT_EQ(test::ReadFileBytes(Path("BT/Info.txt")), "Back Testing Directory\r\n");
  // A second start leaves what is there.
  ASSERT_TRUE(platform::WriteFileAtomic(Path("BT/Info.txt"), "mine"));
  PrepareWorkFolders();
  EXPECT_EQ(test::ReadFileBytes(Path("BT/Info.txt")), "mine");
}

TEST_F(MainWindowFilesTest, TimeZoneFilesByPathAndTheirCaptions) {
  EXPECT_TRUE(TimeZoneFiles().empty());
  for (const char* name : {"Tokyo.tz", "London.tz", "New_York.v2.tz", "TZ.tz_def", "notes.txt"})
    ASSERT_TRUE(platform::WriteFileAtomic(Path(name), "x"));
  const std::vector<std::string> files = TimeZoneFiles();
  // "TZ.tz_def" and "notes.txt" drop out because the name must end in ".tz". The rest come sorted
  // by path, not in the order they were written.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], Path("London.tz"));
  EXPECT_EQ(files[1], Path("New_York.v2.tz"));
  EXPECT_EQ(files[2], Path("Tokyo.tz"));
  // The caption drops the folder and everything from the first dot of the name, so
  // "New_York.v2.tz" loses ".v2" too.
  EXPECT_EQ(TimeZoneCaption(files[1]), "New_York");
  EXPECT_EQ(TimeZoneCaption("Tokyo.tz"), "Tokyo");
}

TEST_F(MainWindowFilesTest, DefaultChartGetsItsAspectsAndKeepsItsSwitches) {
  TChartRec& chart = ProgramCharts()[0];
  chart.BirthData.Year = 2009;
  chart.BirthData.Month = 8;
  chart.BirthData.Day = 31;
  chart.BirthData.LocalTime = 21.45;
  // Only objects 0 and 1 stay switched on, and 9 is an unusual value, so both a reset and a
  // clean-up of the flags would show up in the comparison with the saved copy.
  chart.ObjectFlags.fill(0);
  chart.ObjectFlags[0] = 1;
  chart.ObjectFlags[1] = 9;
  const ObjectFlags kept = chart.ObjectFlags;
  TAspectList aspects;
  RecomputeDefaultChart(chart, aspects);
  EXPECT_EQ(chart.ObjectFlags, kept);
  EXPECT_DOUBLE_EQ(chart.Moment, ChartUTCenturies(chart.BirthData));
  // Every object was computed, with its motion.
  EXPECT_LT(chart.GeoLongitude[9], 1e10);
  EXPECT_LT(chart.DailySpeed[1], 1e10);
  // The aspects join objects of the default set, within 4 degrees.
  const std::set<int> defaults{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 18, 27};
  // Without at least one aspect the loop below would check nothing, so the test stops here.
  ASSERT_GT(aspects.Count, 0);
  for (int i = 0; i < aspects.Count; ++i) {
    const TAspectRecord& r = aspects.Records[static_cast<std::size_t>(i)];
    EXPECT_TRUE(defaults.count(r.First)) << int{r.First};
    EXPECT_TRUE(defaults.count(r.Second)) << int{r.Second};
    // The value is signed, so its size is compared with the 4 degrees.
    EXPECT_LE(std::fabs(r.Value), 4.0f);
  }
}

TEST_F(MainWindowFilesTest, CurrentChartsGoIntoTheChartList) {
  TChartDbRecord marked;
  ASSERT_TRUE(ProgramChartList().Get(1, marked));
  // Mark and Reserved get values other than zero first, so the zeros at the end prove that storing
  // the chart resets them.
  marked.Mark = 2;
  marked.Reserved = 5;
  ASSERT_TRUE(ProgramChartList().Put(1, marked));
  ProgramCharts()[1].ChartName = std::string(120, 'n');
  ProgramCharts()[1].BirthData.Year = 1987;
  StoreCurrentChartHeaders();
  TChartDbRecord stored;
  ASSERT_TRUE(ProgramChartList().Get(1, stored));
  // The chart at index 1 goes into record 1, and its name of 120 characters is cut to the 100 that
  // the record returns.
  EXPECT_EQ(stored.Name, std::string(100, 'n'));
  EXPECT_EQ(stored.Header.Year, 1987);
  EXPECT_EQ(stored.Mark, 0);
  EXPECT_EQ(stored.Reserved, 0);
}

}  // namespace
}  // namespace pendrel
