// The program's start before any window and its end after the loop, and
// the windows it keeps for the run: the default charts, the tables left by
// the start, the order in which the other subsystems' settings are read and
// written, the planetary-picture formula file, and the start-up windows
// made from the registry.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "astro_kernel/chart/aspect_finder.h"
#include "astro_kernel/chart/calculation_settings.h"
#include "astro_kernel/chart/orb_settings.h"
#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/ephemeris/swiss_ephemeris.h"
#include "astrology/settings/astro_settings.h"
#include "astrology/wheel/wheel_layout.h"
#include "figures/ui/charting_panel.h"
#include "foundation/chart/chart_record.h"
#include "foundation/chart/glyph_tables.h"
#include "foundation/chart/point_formula.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/program_flags.h"
#include "platform/dialogs.h"
#include "platform/forms.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "price/series/per_bar_table.h"
#include "price/ui/data_feed_window.h"
#include "program_state.h"
#include "run_program.h"
#include "shell/main_window_files.h"
#include "shell/startup_hooks.h"
#include "shell/ui/magnifying_window.h"
#include "shell/ui/main_window.h"
#include "shell/ui/window_registry.h"
#include "startup_windows.h"

namespace pendrel::test {
namespace {

constexpr TLocalClockReading kFourteenFiveNine{2026, 3, 4, 14, 5, 9};

// Services that note each call as "name file groups".
struct TRecorder {
  // Grows in call order and is never cleared, so one comparison with a whole list checks the
  // names, the arguments and the order at once. A test that ran both the start and the end on one
  // recorder would find both sets of calls here.
  std::vector<std::string> Calls;

  // The functions handed out keep a pointer to this recorder, so it has to outlive them and must
  // not be moved meanwhile. Copies of the services still note their calls in the same list.
  TStartServices Services() {
    TStartServices s;
    s.LocalClock = [] { return kFourteenFiveNine; };
    // Puts a space before each number, so {0, 1, 2} gives " 0 1 2" and joins directly onto the
    // file name, and an empty list adds nothing.
    auto groups = [](const std::vector<int>& g) {
      std::string text;
      for (int n : g) text += " " + std::to_string(n);
      return text;
    };
    // Drops the folder, so the expected texts do not depend on where the test's folder lies. For a
    // path without "/" the search gives npos, and npos + 1 wraps round to 0, which keeps the whole
    // name.
    auto file = [](const std::string& path) { return path.substr(path.find_last_of('/') + 1); };
    // The two helpers are captured by value because they are locals of Services() and are gone by
    // the time the program calls this.
    s.ReadAstroSettings = [this, groups, file](const std::string& f, const std::vector<int>& g) {
      Calls.push_back("ReadAstroSettings " + file(f) + groups(g));
    };
    s.WriteAstroSettings = [this, groups, file](const std::string& f, const std::vector<int>& g) {
      Calls.push_back("WriteAstroSettings " + file(f) + groups(g));
    };
    s.ReadOrbTable = [this, file](const std::string& f) {
      Calls.push_back("ReadOrbTable " + file(f));
    };
    s.WriteOrbTable = [this, file](const std::string& f) {
      Calls.push_back("WriteOrbTable " + file(f));
    };
    s.ReadSystemSettings = [this] { Calls.push_back("ReadSystemSettings"); };
    s.WriteSystemSettings = [this] { Calls.push_back("WriteSystemSettings"); };
    s.ReadWheelDesign = [this, file](const std::string& f, const std::string& section) {
      Calls.push_back("ReadWheelDesign " + file(f) + " " + section);
    };
    s.ResetWheelTables = [this] { Calls.push_back("ResetWheelTables"); };
    s.SetBuiltInWheelLayout1 = [this] { Calls.push_back("SetBuiltInWheelLayout1"); };
    s.ReadNNAdvancedOptions = [this] { Calls.push_back("ReadNNAdvancedOptions"); };
    s.WriteNNAdvancedOptions = [this] { Calls.push_back("WriteNNAdvancedOptions"); };
    s.ReadSmoothingOrbs = [this] { Calls.push_back("ReadSmoothingOrbs"); };
    s.WriteSmoothingOrbs = [this] { Calls.push_back("WriteSmoothingOrbs"); };
    return s;
  }
};

// Fixture for the start and the end of the program. The services are either those of the recorder,
// to check order and arguments, or the built-in ones, to check what really reaches the files in
// the test's folders.
class ProgramBlock : public ProgramStateTest {
 protected:
  // Gives the raw bytes, line end included, so the expectations add "\r\n" to the formula they
  // look for.
  std::string Formula() const {
    std::string bytes;
    platform::ReadFileBytes(dir_.file("Planetary_Picture.ini"), bytes);
    return bytes;
  }
  TRecorder recorder_;
};

// The length is given because the first byte is zero: built from the plain literal, the string
// would end there and be empty.
const std::string kBuiltInFormula("\0\xFA\x01\xFB\x02", 5);

TEST_F(ProgramBlock, FirstStartMakesTheThreeDefaultChartsInNewYorkNow) {
  PrepareProgramState(recorder_.Services());
  const auto& charts = ProgramCharts();
  const TChartRec& first = charts[0];
  EXPECT_EQ(first.ChartName, "No Name 1");
  EXPECT_EQ(first.BirthData.Year, 2026);
  EXPECT_EQ(first.BirthData.Month, 3);
  EXPECT_EQ(first.BirthData.Day, 4);
  EXPECT_DOUBLE_EQ(first.BirthData.LocalTime, 14.0509);
  EXPECT_EQ(first.BirthData.TimeZone, -5);
  EXPECT_EQ(first.BirthData.Text, "New York");
  EXPECT_EQ(first.BirthData.Latitude, 40.4251);
  EXPECT_EQ(first.BirthData.Longitude, -74.0023);
  // Only an upper bound; the loop below then holds the other two charts to this same moment within
  // 1e-12.
  EXPECT_LT(first.Moment, 1e9);
  EXPECT_EQ(charts[1].ChartName, "No Name 2");
  EXPECT_EQ(charts[2].ChartName, "Event-1");
  for (int i : {1, 2}) {
    EXPECT_EQ(charts[i].BirthData.Text, "New York");
    EXPECT_NEAR(charts[i].Moment, first.Moment, 1e-12);
  }
  // Chart 2 is a copy; chart 1 was computed again from its moment.
  EXPECT_EQ(charts[2].GeoLongitude, first.GeoLongitude);
  // Computing again may round differently, hence the tolerance, while the copy above has to be
  // equal to the last bit.
  EXPECT_NEAR(charts[1].GeoLongitude[0], first.GeoLongitude[0], 1e-6);
  // Row 2 belongs to chart 1, so the row number is one above the chart number here. Row 0 belongs
  // to none of these charts, and its first place holds 1e10, far outside any longitude.
  EXPECT_EQ(ObjectPositionRows()[2], charts[1].GeoLongitude);
  EXPECT_EQ(ObjectPositionRows()[0][0], 1e10);
  // The start fills the first aspect list only; the loop below begins at 1 for that reason.
  EXPECT_GT(ProgramAspectLists()[0].Count, 0);
  for (int i = 1; i < kProgramAspectListCount; ++i) EXPECT_EQ(ProgramAspectLists()[i].Count, 0);
  for (int i = 3; i < kProgramChartCount; ++i) EXPECT_TRUE(charts[i].BirthData.Text.empty());
  // The chart list: the three charts numbered 3, 2, 1.
  const std::vector<std::pair<std::string, int>> listed = {
      {"No Name 1", 3}, {"No Name 2", 2}, {"Event-1", 1}};
  for (int i = 0; i < 3; ++i) {
    TChartDbRecord record;
    ASSERT_TRUE(ProgramChartList().Get(i, record));
    EXPECT_EQ(record.Name, listed[i].first);
    EXPECT_EQ(record.Mark, listed[i].second);
  }
  EXPECT_EQ(FigureFormula(), kBuiltInFormula);
  // No "QORADINE.ZDI": the second wheel layout is not read.
  EXPECT_EQ(recorder_.Calls,
            (std::vector<std::string>{"ReadSystemSettings", "ResetWheelTables",
                                      "ReadAstroSettings TraderOptions2_V10_39AV5.ini 0 1 2",
                                      "ReadAstroSettings Qoradine9_V10_39AV5.ini 25",
                                      "ReadNNAdvancedOptions", "SetBuiltInWheelLayout1",
                                      "ReadOrbTable Qoradine_39.or3"}));
}

TEST_F(ProgramBlock, HouseSystemSwissFolderAndChartZeroObjectsAreSetAfterTheSettings) {
  // The section may be empty: it is the presence of the file that makes the start ask for the
  // second wheel design.
  ASSERT_TRUE(WriteFileBytes(dir_.file("QORADINE.ZDI"), "[ZOD_2]\r\n"));
  TStartServices services = recorder_.Services();
  // Keeps the recorder's own function before the member is replaced, so the replacement can still
  // note the call. The replacement captures by reference, and therefore must not be used after
  // this test's locals are gone.
  const auto record = services.ReadAstroSettings;
  // Settings that chose another house system, Swiss folder and chart masks.
  services.ReadAstroSettings = [&](const std::string& f, const std::vector<int>& g) {
    record(f, g);
    // These values are set at both reads of the astrology settings, groups 0 1 2 and group 25. The
    // start's own values can only win when they are assigned after the second one.
    Calculation().HouseSystem = 3;
    Calculation().SwessPath = "/elsewhere/";
    ProgramCharts()[0].ObjectFlags.fill(1);
  };
  // A leftover from before the start. It has to become 20, while the 9 set by the read below has
  // to survive, so the table must be filled before the orb file is read and not after.
  Orbs().AspectOrbTable[5][7] = 3;
  services.ReadOrbTable = [](const std::string&) { Orbs().AspectOrbTable[1][2] = 9; };
  PrepareProgramState(services);
  EXPECT_EQ(Calculation().HouseSystem, 0);
  EXPECT_EQ(Calculation().SwessPath, DefaultSwissFolder());
  // Set A on (1), set B on as the second set (9), the rest off.
  const std::vector<std::pair<int, int>> flags = {{0, 1},  {9, 1},  {10, 9}, {14, 9}, {15, 0},
                                                  {17, 0}, {18, 1}, {19, 9}, {26, 9}, {27, 1},
                                                  {28, 9}, {29, 9}, {30, 1}, {31, 0}, {39, 0}};
  // Most of the objects listed stand at the edges of a run: 9 and 10 go from 1 to 9, 14 and 15
  // from 9 to 0, 17 and 18 from 0 to 1. The settings above had set every flag to 1, so the 0 and 9
  // entries are those that prove the start rewrote them.
  for (const auto& [object, flag] : flags)
    EXPECT_EQ(ProgramCharts()[0].ObjectFlags[object], flag) << "object " << object;
  // Agrees with the flag 1 that chart 0 has for object 30; again the row is one above the chart.
  EXPECT_EQ(ObjectModeRows()[1][30], 1);
  // The orb table starts from 20 everywhere; the file's values win.
  EXPECT_EQ(Orbs().AspectOrbTable[5][7], 20);
  EXPECT_EQ(Orbs().AspectOrbTable[1][2], 9);
  // Second in the list, where ResetWheelTables stands when there is no such file.
  EXPECT_EQ(recorder_.Calls[1], "ReadWheelDesign QORADINE.ZDI ZOD_2");
}

TEST_F(ProgramBlock, TheStartKeepsTheSecondWheelDesignOfTheFileAndTheFirstBuiltIn) {
  // The name is in lower case here although the start asks for "QORADINE.ZDI", so the values
  // arrive only if the file is looked up without regard to case.
  ASSERT_TRUE(WriteFileBytes(dir_.file("qoradine.zdi"),
                             "[ZOD_1]\r\nR1=111\r\n[ZOD_2]\r\nR1=222\r\nRMax=900\r\n"));
  // This and the next two lines spoil the state on purpose; values that merely happened to be
  // right already would let the checks below pass without any reset.
  WheelLayout1().R1 = 5;
  ProgramWheelStates().Natal.GlyphRightSide[4] = false;
  ProgramWheelStates().RadixAndChart.GlyphShift[70] = {2, 3};
  // The real services, with only the clock replaced, so the design file is truly parsed.
  TStartServices services = BuiltInProgramServices().Start;
  services.LocalClock = [] { return kFourteenFiveNine; };
  PrepareProgramState(services);
  // Neither the 5 set above nor the R1=111 of section ZOD_1 may remain.
  EXPECT_EQ(WheelLayout1(), kBuiltInWheelLayout1);
  // A key missing from the file leaves the built-in value in place, with Fill_House as the
  // exception: it becomes 0.
  TWheelLayout expected = kBuiltInWheelLayout2;
  expected.R1 = 222;
  expected.RMax = 900;
  expected.Fill_House = 0;  // not in the file
  EXPECT_EQ(WheelLayout2(), expected);
  EXPECT_TRUE(ProgramWheelStates().Natal.GlyphRightSide[4]);
  EXPECT_EQ(ProgramWheelStates().RadixAndChart.GlyphShift[70], TPoint{});
}

TEST_F(ProgramBlock, EndWritesTheSettingsBackInOrderAndTheFormulaLast) {
  // No start comes before this: the end writes the state as it finds it.
  WriteProgramStateBack(recorder_.Services());
  EXPECT_EQ(recorder_.Calls,
            (std::vector<std::string>{
                "WriteAstroSettings TraderOptions2_V10_39AV5.ini 0 1 2",
                "WriteOrbTable Qoradine_39.or3", "WriteAstroSettings Qoradine9_V10_39AV5.ini 25",
                "WriteSystemSettings", "WriteNNAdvancedOptions", "WriteSmoothingOrbs"}));
  // The formula does not go through a service and leaves no entry in the list above, so its file
  // is checked instead: five codes and the line end, seven bytes.
  EXPECT_EQ(Formula(), kBuiltInFormula + "\r\n");
}

TEST_F(ProgramBlock, EmptyServicesKeepTheValuesAndWriteOnlyTheFormula) {
  Calculation().AspectsOrder = 2;
  // A service that is not set has to be skipped, because calling an empty function would throw.
  // With nothing read, the 2 assigned above must come through both calls.
  PrepareProgramState(TStartServices{});
  WriteProgramStateBack(TStartServices{});
  EXPECT_EQ(Calculation().AspectsOrder, 2);
  // Lists the whole program folder, so a settings file written by any other path would show up
  // here as well.
  EXPECT_EQ(platform::FindFiles(dir_.path(), "*"),
            std::vector<std::string>{"Planetary_Picture.ini"});
}

TEST_F(ProgramBlock, TheAstrologySettingsOfOneRunAreReadByTheNext) {
  const TStartServices services = BuiltInProgramServices().Start;
  PrepareProgramState(services);
  // Nothing has been saved yet, so this is the built-in size. It is changed to 30 below to tell a
  // value that was read from the default.
  EXPECT_EQ(ObjectGlyphStyles()[0].size, 34);
  Calculation().HelioCusps = 2;
  ObjectGlyphStyles()[0].size = 30;
  WriteProgramStateBack(services);
  // The first three belong in the program folder, the last two in the system settings folder.
  for (const std::string& file :
       {dir_.file("TraderOptions2_V10_39AV5.ini"), dir_.file("Qoradine9_V10_39AV5.ini"),
        dir_.file("Qoradine_39.or3"), dir_.system_file("Qora_System1_39V5.ini"),
        dir_.system_file("Qora_Font_V10_39AV5.ini")})
    EXPECT_FALSE(platform::FindFileIgnoringCase(file).empty()) << file;
  // The default place is chart 0's, New York.
  const TSpecIniFile options(dir_.file("TraderOptions2_V10_39AV5.ini"));
  // The fallbacks "" and 0 differ from the expected values, so a missing key fails the check.
  EXPECT_EQ(options.ReadString("TIME_ZONE", "DefaultPlace", ""), "New York");
  EXPECT_EQ(options.ReadFloat("TIME_ZONE", "DefaultDGreen", 0), -5);

  // Both values are put back in memory first; after the second start, 2 and 30 can only have come
  // from the files.
  Calculation().HelioCusps = 0;
  ObjectGlyphStyles()[0].size = 34;
  PrepareProgramState(services);
  EXPECT_EQ(Calculation().HelioCusps, 2);
  EXPECT_EQ(ObjectGlyphStyles()[0].size, 30);
  EXPECT_EQ(AstroSettings().DefaultPlace, "New York");
}

TEST_F(ProgramBlock, PictureFormulaFileIsReadToFiftyBytesAndWrittenBackSo) {
  // Ten bytes over the limit: the read keeps the first 50, and the rewrite then holds 52 with its
  // line end.
  const std::string sixty(60, '\x01');
  struct Case {
    const char* what;
    std::string file;
    std::string formula;
  };
  // In the second case bytes 10 and 13 stand before the closing CR LF and stay part of the
  // formula. In the third no CR LF follows, the single LF ends the line, and three bytes remain.
  // Strings holding a zero byte need their length given, 7 for five codes and the line end.
  const std::vector<Case> cases = {
      {"a 60-byte line", sixty + "\r\nsecond line\r\n", sixty.substr(0, 50)},
      {"objects 10 and 13 stay in the line", std::string("\x0A\xFA\x0D\xFB\x00\r\n", 7),
       std::string("\x0A\xFA\x0D\xFB\x00", 5)},
      {"a line ended by LF alone", std::string("\x03\xFA\x04\nrest", 8), "\x03\xFA\x04"},
      {"no line end", "\x05\xFB\x06", "\x05\xFB\x06"},
      {"an empty file", "", ""},
  };
  for (const Case& c : cases) {
    // Set anew for each case, so a read that did nothing cannot pass on the result of the case
    // before. It also separates an empty file, which empties the formula, from a missing one,
    // which leaves it alone.
    FigureFormula() = kBuiltInFormula;
    ASSERT_TRUE(WriteFileBytes(dir_.file("Planetary_Picture.ini"), c.file));
    ReadPlanetaryPictureFormula();
    EXPECT_EQ(FigureFormula(), c.formula) << c.what;
    ASSERT_TRUE(WritePlanetaryPictureFormula());
    FigureFormula() = kBuiltInFormula;
    ReadPlanetaryPictureFormula();
    EXPECT_EQ(FigureFormula(), c.formula) << c.what << ", read back";
    // The file is brought to one form whatever it held before: a single line ended by CR LF. Text
    // after the first line is lost, and an empty formula leaves just the two bytes of the line
    // end.
    EXPECT_EQ(Formula(), c.formula + "\r\n") << c.what;
  }
  // Without the file the built-in formula stays.
  std::remove(dir_.file("Planetary_Picture.ini").c_str());
  FigureFormula() = kBuiltInFormula;
  ReadPlanetaryPictureFormula();
  EXPECT_EQ(FigureFormula(), kBuiltInFormula);
}

TEST_F(ProgramBlock, FailedFormulaRewriteKeepsTheOldFileAndTheEndGoesOn) {
  ASSERT_TRUE(WriteFileBytes(dir_.file("Planetary_Picture.ini"), "\x07\r\n"));
  FigureFormula() = kBuiltInFormula;
  // The switch is program-wide, so it must be off again before the test ends. Up to that point
  // only EXPECT checks are used, since a failed ASSERT would return and leave it on for later
  // tests.
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(WritePlanetaryPictureFormula());
  WriteProgramStateBack(recorder_.Services());
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(Formula(), "\x07\r\n");
  // All six settings writes of a normal end took place in spite of the failed formula.
  EXPECT_EQ(recorder_.Calls.size(), 6u);
  // No half-written temporary may stay beside the old file.
  EXPECT_EQ(platform::FindFiles(dir_.path(), "*"),
            std::vector<std::string>{"Planetary_Picture.ini"});
}

// Settings that cannot be written at the exit are named in a message,
// with why, and the old files stay byte for byte.
TEST_F(ProgramBlock, TheExitNamesTheSettingsItCouldNotWrite) {
  // The work folder of the smoothing orbs, as the start makes it.
  std::filesystem::create_directories(dir_.file("Ini"));
  const TStartServices services = BuiltInProgramServices().Start;
  PrepareProgramState(services);
  // This first exit succeeds and makes the files whose bytes are compared later.
  WriteProgramStateBack(services);
  const std::string system = dir_.system_file("Qora_System1_39V5.ini"),
                    fonts = dir_.system_file("Qora_Font_V10_39AV5.ini");
  const std::string system_before = ReadFileBytes(system), fonts_before = ReadFileBytes(fonts);
  ASSERT_FALSE(system_before.empty());
  // Picks a value other than the present one. Together with the changed glyph size this makes the
  // new contents differ, so unchanged files prove that they were not rewritten.
  Calculation().HelioCusps = Calculation().HelioCusps == 2 ? 1 : 2;
  ObjectGlyphStyles()[0].size += 1;
  platform::TestDialogs dialogs;
  // Without write permission on the folder no file can be created or renamed in it. The mode does
  // not bind root, so the test needs an ordinary user.
  chmod(dir_.system_path().c_str(), 0555);
  {
    // Gathers the failures that happen during its lifetime; the report has to be made before the
    // block ends and the list goes with it.
    platform::TFailedWrites failed;
    WriteProgramStateBack(services);
    ReportUnsavedFiles(failed.List());
  }
  // Write permission returns before the checks, so that a failed ASSERT cannot leave a folder that
  // resists removal.
  chmod(dir_.system_path().c_str(), 0755);
  EXPECT_EQ(ReadFileBytes(system), system_before);
  EXPECT_EQ(ReadFileBytes(fonts), fonts_before);
  ASSERT_EQ(dialogs.Shown().size(), 1u);
  const std::string& text = dialogs.Shown()[0].text;
  // The message is in code page 1251, so the Russian phrase is converted to the same bytes before
  // it is searched for.
  for (const std::string& named : {system, fonts, platform::Cp1251(u8"папка только для чтения")})
    EXPECT_NE(text.find(named), std::string::npos) << named << " in " << text;
  // Each once, though the exit writes them twice.
  EXPECT_EQ(text.find(system), text.rfind(system)) << text;
  // The program folder's files were written.
  EXPECT_EQ(text.find(dir_.file("TraderOptions2_V10_39AV5.ini")), std::string::npos) << text;

  // An exit that wrote everything says nothing.
  platform::TestDialogs quiet;
  {
    platform::TFailedWrites failed;
    WriteProgramStateBack(services);
    ReportUnsavedFiles(failed.List());
  }
  EXPECT_TRUE(quiet.Shown().empty()) << (quiet.Shown().empty() ? "" : quiet.Shown()[0].text);
}

// A second copy on the same program folder: told, with the holder, and
// it goes on only when the user says so (without saving at its exit).
TEST_F(ProgramBlock, ASecondStartOnAFolderInUseIsToldAndChooses) {
  const platform::TProgramFolderLock first(dir_.path());
  ASSERT_TRUE(first.Held());
  EXPECT_EQ(ClaimProgramFolder(first), TFolderClaim::Own);
  // Both locks are taken in one process, and the second is still refused. The holder named in the
  // message is therefore this process, which is why its own number is looked for below.
  const platform::TProgramFolderLock second(dir_.path());
  ASSERT_TRUE(second.InUse());
  const struct {
    int answer;
    TFolderClaim claim;
  } cases[] = {{platform::mrYes, TFolderClaim::Unsaved}, {platform::mrNo, TFolderClaim::Stop}};
  for (const auto& c : cases) {
    // New for each answer, so the count of shown dialogs covers one claim only. The answer is
    // queued first because the question is asked and answered inside the claim.
    platform::TestDialogs dialogs;
    dialogs.Answer(c.answer);
    EXPECT_EQ(ClaimProgramFolder(second), c.claim);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const std::string& text = dialogs.Shown()[0].text;
    EXPECT_NE(text.find(dir_.path()), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(getpid())), std::string::npos) << text;
  }
}

// Two program folders share the user's settings folder: the copy that comes
// second is told, with the holder, and goes on only without saving at its
// exit. Without a home the settings are the program folder's, under its
// own lock.
TEST_F(ProgramBlock, ASecondCopyOnTheSettingsFolderIsToldAndChooses) {
  // The pointer is null when the settings have no folder of their own, as the end of this test
  // shows, so callers must check it before claiming.
  const std::unique_ptr<platform::TProgramFolderLock> first = LockSettingsFolder();
  ASSERT_NE(first, nullptr);
  ASSERT_TRUE(first->Held());
  EXPECT_TRUE(std::filesystem::is_directory(dir_.system_path()));
  EXPECT_EQ(ClaimSettingsFolder(*first), TFolderClaim::Own);
  const std::unique_ptr<platform::TProgramFolderLock> second = LockSettingsFolder();
  ASSERT_TRUE(second->InUse());
  for (const auto& [answer, claim] : {std::pair{platform::mrYes, TFolderClaim::Unsaved},
                                      std::pair{platform::mrNo, TFolderClaim::Stop}}) {
    platform::TestDialogs dialogs;
    dialogs.Answer(answer);
    EXPECT_EQ(ClaimSettingsFolder(*second), claim);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    const std::string& text = dialogs.Shown()[0].text;
    EXPECT_NE(text.find(dir_.system_path()), std::string::npos) << text;
    EXPECT_NE(text.find(std::to_string(getpid())), std::string::npos) << text;
    EXPECT_NE(text.find(platform::Cp1251(u8"Папка настроек")), std::string::npos) << text;
  }
  // With both folders the same there must be no second lock: the program folder's lock already
  // covers the settings. The setting is program-wide and is put back below for the tests that
  // follow.
  platform::SetSystemSettingsFolder(dir_.path());
  EXPECT_EQ(LockSettingsFolder(), nullptr);
  platform::SetSystemSettingsFolder(dir_.system_path());
}

// The start removes the temporaries a killed run left in every folder the
// program writes: the program folder and its own sub-folders, the settings
// folder, and the user's bank folder and worksheet folder that the settings
// remember. Another folder, and another program's files, stay.
TEST_F(ProgramBlock, TheStartClearsTheTemporariesOfEveryFolderItWrites) {
  // Supplies the number of a process that has surely ended. The child leaves by _exit, so it does
  // not run the parent's exit handlers or flush its copied buffers, and waitpid is needed because
  // until then the number still belongs to a zombie.
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(0);
  ASSERT_EQ(waitpid(child, nullptr, 0), child);
  // The number of the writing process is part of a temporary's name, and it tells leftovers from
  // files still being written.
  const std::string stale = ".~" + std::to_string(child) + ".aB3dE9";
  const std::string outside = dir_.system_path() + "../user/";
  const std::string bank = outside + "bank/", sheets = outside + "sheets/",
                    other = outside + "other/";
  for (const std::string& folder :
       {dir_.file("Ini/"), dir_.file("Work/"), dir_.file("Temp/"), bank, sheets, other})
    std::filesystem::create_directories(folder);
  platform::MakeSystemSettingsFolder();
  // The two folders chosen by the user are known only through what the program remembers: this
  // directory and the folder part of the last worksheet's name.
  Program().ChartDataSaveDirectory = bank;
  ASSERT_TRUE(WriteLastWorksheetName(sheets + "Sheet.wpd"));
  const std::vector<std::string> removed = {dir_.file("PD_View1.ini" + stale),
                                            dir_.file("Ini/PD_EdEv.ini" + stale),
                                            dir_.file("Work/Sheet.wpd" + stale),
                                            dir_.file("Temp/Info.txt" + stale),
                                            dir_.system_file("Qora_System1_39V5.ini" + stale),
                                            bank + "Rez.qrn" + stale,
                                            sheets + "Sheet.wpd" + stale};
  // Each stays for its own reason: the first lies in a folder the settings do not mention, the
  // second carries process number 1, which is always running, and the third does not have a
  // temporary's name.
  const std::vector<std::string> kept = {other + "Sheet.wpd" + stale, bank + "Rez.qrn.~1.aB3dE9",
                                         bank + "Rez.qrn.bak"};
  // ASSERT here, because a file that was never written would later pass as removed.
  for (const std::string& f : removed) ASSERT_TRUE(WriteFileBytes(f, "x"));
  for (const std::string& f : kept) ASSERT_TRUE(WriteFileBytes(f, "x"));
  // Names just the folders outside the program folder; the removal below also covers the program
  // folder with Ini, Work and Temp.
  EXPECT_EQ(StaleTemporaryFolders(), (std::vector<std::string>{dir_.system_path(), bank, sheets}));
  RemoveStaleTemporaryFiles();
  for (const std::string& f : removed) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  for (const std::string& f : kept) EXPECT_TRUE(std::filesystem::exists(f)) << f;
  // Program-wide state, cleared so that later tests do not search this bank folder.
  Program().ChartDataSaveDirectory.clear();
}

// A window class of a higher subsystem, as its library registers it.
class TRegisteredWindow : public TForm {
 public:
  using TForm::TForm;
};

class StartupWindows : public ProgramStateTest {
 protected:
  void SetUp() override {
    RegisterComputationHooks();
    // The pointer is program-wide and would otherwise still hold what an earlier test put there.
    ProgramPerBarTable() = nullptr;
  }
  void TearDown() override {
    // The registry goes first, while the main window that is parent to some of its windows still
    // exists. The other way round, the main window would delete its children before the registry
    // was emptied.
    FreeStartupWindows();
    // The data-feed window of the start-up outlives the main window in the
    // program; here it goes with it, so no test sees its history pointer.
    delete DataFeedWindow().data();
    main_.reset();
  }
  // Made in the test bodies, since window classes have to be registered before the windows are
  // created. It stays null in the test that needs no main window, and resetting it is then
  // harmless.
  std::unique_ptr<TForm1> main_;
};

TEST_F(StartupWindows, RegisteredClassesAreMadeUnregisteredOnesSkippedNoneShown) {
  int made = 0;
  RegisterWindowClass("TWSp_Committee", [&made](QWidget* parent) {
    ++made;
    auto* w = new TRegisteredWindow(parent);
    w->setWindowTitle("Spectrum Committee");
    return w;
  });
  main_ = std::make_unique<TForm1>();
  CreateStartupWindows(*main_);
  EXPECT_EQ(made, 1);
  // Windows are looked up by form name, "WSp_Committee", while the factory was registered under
  // the class name with its leading T; the table row connects the two.
  QWidget* committee = StartupWindow("WSp_Committee");
  ASSERT_NE(committee, nullptr);
  EXPECT_EQ(committee->parent(), main_.get());
  EXPECT_EQ(StartupWindow("WW_EdEv"), nullptr);
  EXPECT_EQ(StartupWindow("TTPD_Basic_Cycle"), nullptr);
  // The main window and its Charting Panel exist already; the registry lists those very objects
  // instead of making new ones.
  EXPECT_EQ(StartupWindow("Form1"), main_.get());
  EXPECT_EQ(StartupWindow("WW_Primitive_Panel"), static_cast<QWidget*>(main_->ChartingPanel()));
  // Kept in the table's order: what this build has and what was registered.
  std::vector<std::string> expected;
  // Walks the table and keeps the names that have a window, so the comparison below fails on a
  // wrong order as well as on a missing or extra name.
  for (const TStartupWindowRow& row : StartupWindowRows())
    if (StartupWindow(row.FormName) != nullptr) expected.push_back(row.FormName);
  EXPECT_EQ(StartupWindowNames(), expected);
  // 19 of the 37 rows have a window here, the committee registered above among them. Adding a
  // table row or a built-in window class changes these counts.
  EXPECT_EQ(expected.size(), 19u);
  // The magnifier is this build's own, on the main window's table.
  auto* magnifier = qobject_cast<RUR_S2*>(StartupWindow("SS_S2"));
  ASSERT_NE(magnifier, nullptr);
  EXPECT_EQ(magnifier->Table, &main_->BarTable());
  EXPECT_TRUE(magnifier->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(StartupWindowRows().size(), 37u);
  for (const std::string& name : StartupWindowNames())
    EXPECT_FALSE(StartupWindow(name)->isVisible()) << name;
}

TEST_F(StartupWindows, PlaceholderRowsCarryTheirCaptions) {
  main_ = std::make_unique<TForm1>();
  CreateStartupWindows(*main_);
  const std::vector<std::pair<std::string, std::string>> rows = {{"WMTExpertTools", "Tools"},
                                                                 {"DD_Select", "Select Intervals"},
                                                                 {"W_AdvisorMTExp", "Adviser"}};
  for (const auto& [form, caption] : rows) {
    // Rows whose window is only a placeholder can be found like the others, with the caption as
    // title and the form name as object name.
    QWidget* w = StartupWindow(form);
    ASSERT_NE(w, nullptr) << form;
    EXPECT_EQ(w->windowTitle().toStdString(), caption);
    EXPECT_EQ(w->objectName().toStdString(), form);
  }
  EXPECT_TRUE(StartupWindow("WMTExpertTools")->windowFlags() & Qt::WindowStaysOnTopHint);
  QWidget* demo = StartupWindow("WW_DemoBr");
  ASSERT_NE(demo, nullptr);
  EXPECT_TRUE(demo->windowFlags() & Qt::FramelessWindowHint);
  ASSERT_NE(demo->findChild<QLabel*>(), nullptr);
  EXPECT_EQ(demo->findChild<QLabel*>()->text().toStdString(), "Press \"X\" to break Demo");
}

TEST_F(StartupWindows, FreeingDeletesOnlyTheWindowsTheRegistryOwns) {
  // A QPointer turns null when its widget is deleted, which lets the test see who deleted what.
  QPointer<QWidget> owned = new QWidget;
  QPointer<QWidget> other = new QWidget;
  AddStartupWindow("Owned", owned, true);
  AddStartupWindow("Other", other, false);
  // Deleted behind the registry's back: the lookup must then give null, and the freeing below must
  // not touch the dead widget.
  delete other.data();
  EXPECT_EQ(StartupWindow("Other"), nullptr);
  FreeStartupWindows();
  EXPECT_TRUE(owned.isNull());
  // Freeing forgets the entries it does not own too, so no name is left behind.
  EXPECT_TRUE(StartupWindowNames().empty());
  EXPECT_EQ(CreateWindowOfClass("TNotRegistered"), nullptr);
}

}  // namespace
}  // namespace pendrel::test
