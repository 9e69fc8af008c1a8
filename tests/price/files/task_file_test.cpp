/*
 * Writes a history with its options, indicators, figures and a chart record into a task file of
 * named sections, and reads it back into other histories. Most tests set up a history, write it,
 * damage or keep the file, and compare what a second history holds after reading. Options and
 * figures are also tested alone, on small settings files. Chart records and several options are
 * program-wide, so the tests clear or change them between writing and reading; otherwise a check
 * could pass on what the writing side left behind.
 */
#include "price/files/task_file.h"

#include <gtest/gtest.h>

#include "foundation/chart/chart_record.h"
#include "foundation/files/multi_file.h"
#include "foundation/files/settings_file.h"
#include "foundation/program/abstract_bases.h"
#include "foundation/program/program_flags.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/history/price_history.h"
#include "price/indicators/indicator_settings.h"
#include "price/source/data_source.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Figures that keep one number, written and read under the key "Value".
struct NumberFigure : TPrimitiveAbstract {
  std::int32_t value = 0;
};

// Stands in for the real figure code so that a figure can be traced by one number. Create makes a
// NumberFigure for whatever kind is asked, and that is what makes the casts in ReadIni and
// WriteIni valid.
class NumberFigures : public TFigureServices {
 public:
  std::unique_ptr<TPrimitiveAbstract> Create(int, int, TTime_Set&, int) override {
    return std::make_unique<NumberFigure>();
  }
  std::string Caption(const TPrimitiveAbstract&) override { return "Number"; }
  double HitDistance(const TPrimitiveAbstract&, const TRect&, int, std::uint8_t, int, double,
                     double, double, double) override {
    return 1e10;
  }
  void NearAnchor(TPrimitiveAbstract&, const TRect&, std::uint8_t, double, double, double, double,
                  double, double) override {}
  void ReadIni(TPrimitiveAbstract& f, TSpecIniFile& ini, const std::string& section,
               std::uint8_t) override {
    // The fallback -1 differs from the value 0 a new figure starts with, so a section without the
    // key can be told from one that was never read.
    static_cast<NumberFigure&>(f).value = ini.ReadInteger(section, "Value", -1);
  }
  void WriteIni(const TPrimitiveAbstract& f, TSpecIniFile& ini,
                const std::string& section) override {
    ini.WriteInteger(section, "Value", static_cast<const NumberFigure&>(f).value);
  }
  int ChooseFigure(const std::vector<std::string>&,
                   const std::vector<TPrimitiveAbstract*>&) override {
    return -1;
  }
};

void AddFigure(TTime_Set& history, std::int32_t value) {
  auto figure = std::make_unique<NumberFigure>();
  figure->value = value;
  history.AddPrimitive(std::move(figure));
}

// Gives the numbers in the order the history holds its figures, so the tests check order as well
// as content. The cast requires that the history holds nothing but NumberFigure objects.
std::vector<std::int32_t> FigureValues(const TTime_Set& history) {
  std::vector<std::int32_t> values;
  for (const auto& f : history.Primitives())
    values.push_back(static_cast<const NumberFigure&>(*f).value);
  return values;
}

// Twelve daily closes from 6 January 2003 on, as a text price file would give them.
void LoadDaily(TTime_Set& history) {
  std::vector<std::string> lines;
  // Day 6 gives "01/6/2003,6,8,5,7,100" and day 17, the twelfth bar, closes at 17 + 1 = 18, the
  // value checked after reading back.
  for (int d = 6; d < 18; ++d)
    lines.push_back("01/" + std::to_string(d) + "/2003," + std::to_string(d) + "," +
                    std::to_string(d + 2) + "," + std::to_string(d - 1) + "," +
                    std::to_string(d + 1) + ",100");
  TLineImportSettings settings;
  settings.Layout.DateLayout = 5;
  settings.Layout.Columns = {1, 2, 3, 4, 5, 6, 7};
  std::string last;
  std::int32_t count = 0;
  // A failed ASSERT leaves only this helper. The calling test goes on with whatever the history
  // then holds.
  ASSERT_EQ(history.ImportPriceLines("daily.txt", &lines, settings, last, count, nullptr), 0);
}

TIndicatorSettings Average(std::int32_t window) {
  TIndicatorSettings s;
  s.SetKind(kIndexMovingAverage);
  s.SetMaWindow(window);
  s.SetMaMethod(0);  // simple
  // Field 3 is the close, the fourth price of a line.
  s.SetMaField(3);
  return s;
}

std::vector<std::string> SectionNames(const std::string& file) {
  TMultiFile container(file);
  return container.Names();
}

class TaskFile : public test::ProgramStateTest {
 protected:
  // The program receives a pointer to a member of the fixture, so the services can be used only
  // while the fixture object of the running test exists.
  void SetUp() override { SetFigureServices(&figures_); }
  NumberFigures figures_;
};

TEST_F(TaskFile, OptionsDefaultsAndLists) {
  const std::string file = dir_.file("options.ini");
  // Only one key is present. Each option set below to an unusual value must therefore fall back to
  // its default, except the tick, which keeps the value the history was made with.
  ASSERT_TRUE(test::WriteFileBytes(file, "[OPTIONS]\r\nN_I_Index_In_Panel=2,3\r\n"));
  TTime_Set history(100, 0.5 * DayInCenturies);
  history.DefaultTime = 11;
  history.Slots.PanelIndex.fill(0);
  PriceProgram().ESignalUseSpecificTime = true;
  PriceProgram().ESignalTimeFrom = 1;
  history.RunSolution = "old";
  ReadOptions(history, file);
  EXPECT_EQ(history.DefaultTime, 9.5);
  EXPECT_DOUBLE_EQ(history.TimeTick, 0.5 * DayInCenturies);
  EXPECT_EQ(history.RunSolution, "");
  EXPECT_FALSE(PriceProgram().ESignalUseSpecificTime);
  EXPECT_EQ(PriceProgram().ESignalTimeFrom, 570);
  EXPECT_EQ(PriceProgram().ESignalTimeTill, 960);
  // Slots 0 and 1 read; the panels are then numbered without gaps.
  EXPECT_NE(history.Slots.PanelIndex[0], 0);
  EXPECT_NE(history.Slots.PanelIndex[1], 0);
  // The file gave 2 and 3. The numbers may change when gaps are closed, but slot 0 has to stay in
  // front of slot 1.
  EXPECT_LT(history.Slots.PanelIndex[0], history.Slots.PanelIndex[1]);
  for (std::size_t k = 2; k < kSlotCount; ++k) EXPECT_EQ(history.Slots.PanelIndex[k], 0);

  TTime_Set ones(100, DayInCenturies);
  ones.Slots.PanelIndex.fill(1);
  ones.DLatitude = 51.3;
  const std::string written = dir_.file("ones.ini");
  WriteOptions(ones, written);
  const TSpecIniFile ini(written);
  // Each entry is followed by a comma, the last one too. A reader of this list has to accept the
  // empty piece at its end.
  EXPECT_EQ(ini.ReadString("OPTIONS", "N_I_Index_In_Panel", ""),
            "1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,");
  EXPECT_EQ(ini.ReadString("OPTIONS", "DLatitude", ""), "51.3000000000");
  // Reading the place sets the market's chart record too.
  ReadOptions(history, written);
  EXPECT_EQ(ProgramCharts()[2].BirthData.Latitude, 51.3);
  EXPECT_EQ(history.DLatitude, 51.3);
}

TEST_F(TaskFile, ProfileOfAnUnloadedHistoryWritesNothing) {
  TTime_Set history(100, DayInCenturies);
  const std::string file = dir_.file("profile.ini");
  WriteIndicatorProfile(history, file);
  EXPECT_EQ(test::ReadFileBytes(file), "");
}

TEST_F(TaskFile, WrittenAndReadBackKeepsTheHistory) {
  TTime_Set history(100, DayInCenturies);
  history.DefaultTime = 10;
  LoadDaily(history);
  history.TimeTick = DayInCenturies;
  history.StandardOffset = -5;
  history.TradeTime.Mode = 0;
  history.TradeTime.Open = 9.5;
  history.Horizon = 77;
  history.RunSolution = "sol";
  history.DataSource.Kind = 0;
  history.DataSource.FromFile.FileName = "daily.txt";
  // The result is the slot the indicator was given. The later checks on slot 7 (settings, values,
  // caption, colour) depend on it.
  ASSERT_EQ(history.ComputeIndicator(Average(3), nullptr), 7);
  history.Slots.NormalColour[7] = 0x0000FF;
  AddFigure(history, 5);
  AddFigure(history, 8);
  ProgramCharts()[0].ChartName = "Natal";
  ProgramCharts()[0].BirthData.Year = 1970;
  ProgramCharts()[0].BirthData.Latitude = 40.45;
  // Kept for the comparison after the write: writing a task file must leave the history's own
  // source description unchanged.
  const TDataFeed_Info source = history.DataSource;
  const std::string file = dir_.file("work.tsk");

  // The last argument decides whether the natal section is written: six sections without it, seven
  // with it. The second call replaces the file of the first, and the natal section comes last.
  ASSERT_EQ(WriteTaskFile(history, file, 2, 0.25, false), 0);
  EXPECT_EQ(SectionNames(file).size(), 6u);
  EXPECT_EQ(history.DataSource, source);
  ASSERT_EQ(WriteTaskFile(history, file, 2, 0.25, true), 0);
  const auto names = SectionNames(file);
  ASSERT_EQ(names.size(), 7u);
  EXPECT_EQ(names[0], kTaskSectionZone);
  EXPECT_EQ(names[6], kTaskSectionNatal);

  // Starts with a tick of 0, so the daily tick checked below can come only from the file. Chart
  // record 0 is emptied for the same reason, since it is shared by the whole program.
  TTime_Set read(100, 0);
  ProgramCharts()[0] = TChartRec{};
  std::vector<std::string> captions;
  ReadTaskFile(
      read, file, [&](const std::string& c) { captions.push_back(c); }, nullptr, false);
  EXPECT_EQ(captions.front(), "Downloading Parameters");
  EXPECT_EQ(captions.back(), "Downloading Natal Chart");
  ASSERT_EQ(read.BarCount(), 12);
  EXPECT_TRUE(read.Loaded);
  EXPECT_EQ(read.Bar(12)->Fields[3], 18);
  EXPECT_DOUBLE_EQ(read.Bar(12)->Moment, history.Bar(12)->Moment);
  EXPECT_DOUBLE_EQ(read.TimeTick, DayInCenturies);
  EXPECT_EQ(read.StandardOffset, -5);
  EXPECT_EQ(read.TradeTime.Open, 9.5);
  EXPECT_EQ(read.DefaultTime, 10);
  EXPECT_EQ(read.Horizon, 77);
  EXPECT_EQ(read.RunSolution, "sol");
  // The two numbers handed to WriteTaskFile, 2 and 0.25, come back as the view time and the
  // border.
  EXPECT_EQ(read.WorksheetLbcBorder, 0.25);
  EXPECT_EQ(read.WorksheetViewTime, 2);
  EXPECT_EQ(read.LoadedFile, "daily.txt");
  EXPECT_EQ(read.DataSource.FromFile.FileName, "daily.txt");
  EXPECT_EQ(read.Slots.IndicatorSettings[7].Kind(), kIndexMovingAverage);
  EXPECT_DOUBLE_EQ(read.Bar(12)->Fields[7], history.Bar(12)->Fields[7]);
  // It is on the chart again, with its caption.
  EXPECT_EQ(read.FieldNames[7], history.FieldNames[7]);
  EXPECT_TRUE(read.ShownSlots.test(7));
  EXPECT_EQ(read.Slots.NormalColour[7], 0x0000FFu);
  EXPECT_EQ(FigureValues(read), (std::vector<std::int32_t>{5, 8}));
  EXPECT_EQ(ProgramCharts()[0].ChartName, "Natal");
  EXPECT_EQ(ProgramCharts()[0].BirthData.Year, 1970);
  EXPECT_EQ(ProgramCharts()[0].BirthData.Latitude, 40.45);
  // Twelve daily bars show kind 0, as the record says.
  EXPECT_FALSE(read.SessionMismatch);

  // Data only: indicators, figures and chart record 0 stay.
  TTime_Set second(100, 0);
  AddFigure(second, 1);
  ProgramCharts()[0].ChartName = "Other";
  // With the last argument true only the bars are taken. The figure with value 1 was added
  // beforehand to show that the figures in the file do not replace it. Both callbacks may be
  // empty.
  ReadTaskFile(second, file, nullptr, nullptr, true);
  EXPECT_EQ(second.BarCount(), 12);
  EXPECT_EQ(FigureValues(second), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(ProgramCharts()[0].ChartName, "Other");
  EXPECT_NE(second.Slots.IndicatorSettings[7].Kind(), kIndexMovingAverage);
}

TEST_F(TaskFile, BarsWithoutAZoneHistoryReadBackAtTheirMoments) {
  // The history's own offset and the program's differ; the zone history
  // has no period, so both sides fall back on an offset.
  struct Case {
    double standard_offset;
    double program_offset;
    double tick;
  } cases[] = {{0, -5, DayInCenturies},
               {-5, 0, DayInCenturies},
               {3, -5, DayInCenturies},
               {0, -5, DayInCenturies / 24}};
  const std::string file = dir_.file("zone.tsk");
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.standard_offset << " program "
                                    << c.program_offset << " tick " << c.tick);
    // The bars begin at midnight by the history's own offset.
    Program().TimeZoneHours = c.standard_offset;
    TTime_Set history(100, c.tick);
    // Without periods in the zone history the conversion has to use an offset, which is the path
    // under test. The reading history is cleared below for the same reason.
    history.ExchangeZone.Clear();
    LoadDaily(history);
    // LoadDaily gives daily bars, so for the hourly case they are respaced from bar 1 on: bar 3
    // then stands 2/24 of a day after it.
    if (c.tick < DayInCenturies)
      for (std::int32_t i = 1; i <= history.BarCount(); ++i)
        history.Bar(i)->Moment = history.Bar(1)->Moment + (i - 1) * c.tick;
    history.TimeTick = c.tick;
    history.StandardOffset = c.standard_offset;
    // Changed between loading and writing, so a writer or reader that used the program's offset
    // instead of the history's would shift the bars by hours. The tolerance of 1e-9 centuries is
    // about three seconds.
    Program().TimeZoneHours = c.program_offset;
    ASSERT_EQ(WriteTaskFile(history, file, 0, 0, false), 0);

    TTime_Set read(100, 0);
    read.ExchangeZone.Clear();
    ReadTaskFile(read, file, nullptr, nullptr, false);
    ASSERT_EQ(read.BarCount(), history.BarCount());
    EXPECT_EQ(read.StandardOffset, c.standard_offset);
    for (std::int32_t i = 1; i <= read.BarCount(); ++i)
      EXPECT_NEAR(read.Bar(i)->Moment, history.Bar(i)->Moment, 1e-9) << i;
    // The program's own offset is left as it was.
    EXPECT_EQ(Program().TimeZoneHours, c.program_offset);
  }
}

TEST_F(TaskFile, FailedWriteKeepsTheOldFile) {
  TTime_Set history(100, DayInCenturies);
  LoadDaily(history);
  const std::string file = dir_.file("work.tsk");
  ASSERT_TRUE(test::WriteFileBytes(file, "old"));
  platform::SetFailRenameForTests(true);
  // The result is held until the rename works again, so that the checks and the file reading run
  // under normal conditions.
  const std::int32_t result = WriteTaskFile(history, file, 0, 0, false);
  platform::SetFailRenameForTests(false);
  EXPECT_NE(result, 0);
  EXPECT_EQ(test::ReadFileBytes(file), "old");
}

TEST_F(TaskFile, DamagedSectionsRestoreTheOthers) {
  TTime_Set history(100, DayInCenturies);
  LoadDaily(history);
  history.Horizon = 55;
  const std::string file = dir_.file("work.tsk");
  ASSERT_EQ(WriteTaskFile(history, file, 0, 0, true), 0);
  TMultiFile container(file);
  auto& names = container.Names();
  // No data section, a natal section with a non-hex digit.
  for (std::size_t i = 0; i < names.size(); ++i) {
    // Names and sections run in parallel under one index. Renaming an entry hides its section from
    // a reader that searches by name, while the text of the section stays in the file.
    if (names[i] == kTaskSectionData) names[i] = "Task File:Gone";
    if (names[i] == kTaskSectionNatal) container.Sections()[i][0][10] = 'Z';
  }
  ASSERT_TRUE(container.WriteSections(file));
  ProgramCharts()[0].ChartName = "Kept";
  TTime_Set read(100, DayInCenturies);
  // The reading history already holds twelve bars, so the count of 0 afterwards shows that a task
  // file without its data section empties the history instead of leaving old bars under new
  // settings.
  LoadDaily(read);
  ReadTaskFile(read, file, nullptr, nullptr, false);
  EXPECT_EQ(read.BarCount(), 0);
  EXPECT_FALSE(read.Loaded);
  EXPECT_EQ(read.Horizon, 55);
  EXPECT_EQ(ProgramCharts()[0].ChartName, "Kept");
  // Too few bars to tell a session kind: a mismatch.
  EXPECT_TRUE(read.SessionMismatch);

  // A missing task file changes nothing.
  TTime_Set untouched(100, DayInCenturies);
  LoadDaily(untouched);
  ReadTaskFile(untouched, dir_.file("none.tsk"), nullptr, nullptr, false);
  EXPECT_EQ(untouched.BarCount(), 12);
}

TEST_F(TaskFile, FigureCountBeyondTheSectionsStops) {
  const std::string file = dir_.file("figures.ini");
  ASSERT_TRUE(test::WriteFileBytes(
      file, "[Options]\r\nPrimitivesCount=2000000000\r\n[Primitive0]\r\nValue=4\r\n"));
  TTime_Set history(100, DayInCenturies);
  AddFigure(history, 9);
  // The count claims two billion figures but only Primitive0 exists, so reading has to end at the
  // first absent section. With false the figure read joins the 9 already held; with true the held
  // figures are removed first, which leaves only the 4.
  ReadPrimitives(history, file, false);
  EXPECT_EQ(FigureValues(history), (std::vector<std::int32_t>{9, 4}));
  ReadPrimitives(history, file, true);
  EXPECT_EQ(FigureValues(history), (std::vector<std::int32_t>{4}));
}

}  // namespace
}  // namespace pendrel
