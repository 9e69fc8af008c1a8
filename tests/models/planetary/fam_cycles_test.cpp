// The FAM cycle grids: cell values, the grids' objects, the cycle-grid text,
// FAM lines, the events built in both versions with the refused steps, and
// the spectrum preview against numpy.
#include "models/planetary/fam_cycles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "astro_events/per_bar/dynamic_table.h"
#include "events/models/event_models.h"
#include "foundation/chart/object_set.h"
#include "foundation/drawing/value_axes.h"
#include "foundation/lists/typed_lists.h"
#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "price/history/price_history.h"
#include "price/series/temp_array.h"
#include "program_state.h"
#include "python_oracle.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// Fills cells of the four FAM grids with step texts and checks what becomes of them: the saved
// text, the descriptive lines, the refused steps and the built events. A cell is addressed by a
// column object and a row object, and its text stays as typed until CellValue reads it. Version 0
// in the options steps around the circle, while version 1 turns a cell into waves of the pair's
// own cycle; Dynamic cells act the same in both. The second fixture loads a price history and a
// matching series, then compares the spectrum with a Python calculation.
constexpr double kDay = 1.0 / 36525;

// Starts with grids of all forty objects, so a test can set any pair that a grid admits. Objects
// that a grid leaves out have no cell to set.
class FamCyclesTest : public test::ProgramStateTest {
 protected:
  // Grids of every object 0..39.
  TFamGrids grids_ = FamGridsFor(ObjectSet::Range(0, 39));

  // Takes object numbers and turns them into grid positions, which differ once an object is left
  // out: in the Helio grid object 2 stands at position 1. The pair must be in the grid, since
  // IndexOf gives -1 otherwise.
  void Set(int grid, int column_object, int row_object, const std::string& text) {
    TFamGrid& g = grids_[static_cast<std::size_t>(grid)];
    g.Cell(g.IndexOf(column_object), g.IndexOf(row_object)) = text;
  }
  const std::string& Get(int grid, int column_object, int row_object) const {
    const TFamGrid& g = grids_[static_cast<std::size_t>(grid)];
    return g.Cell(g.IndexOf(column_object), g.IndexOf(row_object));
  }
};

// Collects the angles of the type 8 events in list order and passes over events of other types.
std::vector<double> PositionAngles(const TEvList& list) {
  std::vector<double> angles;
  for (const TEvListItem& item : list.ItemList())
    if (const auto* f = const_cast<TEventDef&>(item.event).Fields<8>()) angles.push_back(f->AN5);
  return angles;
}

TEST_F(FamCyclesTest, CellValues) {
  struct Case {
    const char* text;
    double value;
  };
  // A comma works as a decimal mark, but a second one makes the text no number. 1e10 is the
  // missing marker itself and 1e400 does not fit in a double, so both read as missing. Zero and
  // negative numbers are read normally; refusing them is left to FindBadStep.
  const Case cases[] = {
      {"10", 10},          {"7,5", 7.5},       {" 45 ", 45},
      {"-5", -5},          {"0", 0},           {"abc", kMissing},
      {"", kMissing},      {"1e10", kMissing}, {"1e400", kMissing},
      {"7,5,1", kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(CellValue(c.text), c.value);
  }
}

TEST_F(FamCyclesTest, GridObjectsLeaveOutCuspsSouthNodeAndHelioMoon) {
  EXPECT_EQ(grids_[kFamHelio].Objects, (std::vector<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 30}));
  // In Mundo has neither the Sun nor the node 30, so it is narrower than the Helio grid with the
  // Moon added.
  EXPECT_EQ(grids_[kFamInMundo].Objects, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(grids_[kFamGeo].Objects, grids_[kFamDynamic].Objects);
  for (int left_out : {21, 24, 25, 26, 28, 29, 31}) {
    SCOPED_TRACE(left_out);
    EXPECT_EQ(grids_[kFamGeo].IndexOf(left_out), -1);
  }
  // Forty objects less the seven above.
  EXPECT_EQ(grids_[kFamGeo].Size(), 33);
  for (const TFamGrid& g : grids_) EXPECT_EQ(g.Cells.size(), g.Objects.size());

  // Only active objects are listed.
  const TFamGrids few = FamGridsFor(ObjectSet{0, 1, 4, 21, 30, 31});
  // Being active is not enough: 21 and 31 are passed in but still left out.
  EXPECT_EQ(few[kFamGeo].Objects, (std::vector<int>{0, 1, 4, 30}));
  EXPECT_EQ(few[kFamHelio].Objects, (std::vector<int>{0, 4, 30}));
  EXPECT_EQ(few[kFamInMundo].Objects, (std::vector<int>{1, 4}));
}

TEST_F(FamCyclesTest, GridTextWrittenAndReadBack) {
  Set(kFamGeo, 0, 1, "10");
  Set(kFamDynamic, 2, 4, "30");
  // A record is grid;column;row;text closed by @, with object numbers rather than positions. Empty
  // cells write nothing.
  EXPECT_EQ(GridsToText(grids_), "0;0;1;10@3;2;4;30@");

  // Column by column, row by row; cell texts as they are, numbers or not.
  Set(kFamGeo, 0, 0, "7,5");
  Set(kFamHelio, 30, 2, "abc");
  // This text contains the field separator. The reader must take everything after the third
  // semicolon as the cell's text, or the cell comes back as 1.
  Set(kFamInMundo, 9, 1, "1;2");
  const std::string text = GridsToText(grids_);
  EXPECT_EQ(text, "0;0;0;7,5@0;0;1;10@1;30;2;abc@2;9;1;1;2@3;2;4;30@");
  const TFamGrids written = grids_;
  for (TFamGrid& g : grids_) g.ClearCells();
  // A cell that the text does not mention. Reading must clear it, or the grids would differ from
  // the saved copy.
  Set(kFamGeo, 5, 6, "left over");
  TextToGrids(text, grids_);
  for (int g = 0; g < kFamGridCount; ++g)
    EXPECT_EQ(grids_[static_cast<std::size_t>(g)].Cells, written[static_cast<std::size_t>(g)].Cells)
        << g;
}

TEST_F(FamCyclesTest, GridTextSkipsRecordsOutsideTheGrids) {
  // A record that cannot be placed is dropped on its own and reading goes on, so the last record
  // still arrives after seven kinds of unusable ones.
  TextToGrids(
      "7;0;1;10@"   // no grid 7
      "-1;0;1;10@"  // nor -1
      "1;1;0;5@"    // the Moon is not in the Helio grid
      "0;31;0;5@"   // nor the South Node in the Geo grid
      "0;x;1;5@"    // no object number
      "0;0;1@"      // no cell text
      "@@"          // empty records
      "0;0;1;12@",  // the one record that stands
      grids_);
  EXPECT_EQ(GridsToText(grids_), "0;0;1;12@");
  // Empty text is a valid state with no cells, so it clears the grids.
  TextToGrids("", grids_);
  EXPECT_EQ(GridsToText(grids_), "");
}

TEST_F(FamCyclesTest, FamLines) {
  EXPECT_EQ(FamLine(kFamGeo, 0, 1, "10"), "FAM:SUN,MOON,GEO,10");
  EXPECT_EQ(FamLine(kFamHelio, 30, 2, "5"), "FAM:N NODE,MERCURY,HELIO,5");
  EXPECT_EQ(FamLine(kFamInMundo, 9, 1, "3"), "FAM:PLUTO,MOON,PHASE,3");
  // In Mundo is written as PHASE, and the Dynamic word follows a tab and a space. These characters
  // are part of the line and must be kept exactly.
  EXPECT_EQ(FamLine(kFamDynamic, 2, 4, "30"), "FAM:MERCURY,MARS,\t DYNAMIC,30");
}

TEST_F(FamCyclesTest, FirstVersionStepsAroundTheCircle) {
  TFamBuildOptions options;
  options.Version = 0;
  struct Case {
    const char* text;
    std::size_t events;
    double last;
  };
  // The steps start at 0 and stop before 360, which would repeat the first angle: 360 / 10 = 36
  // events ending at 350, and 360 / 7.5 = 48 ending at 352.5.
  for (const Case& c : {Case{"10", 36, 350}, Case{"45", 8, 315}, Case{"7,5", 48, 352.5}}) {
    SCOPED_TRACE(c.text);
    Set(kFamGeo, 0, 1, c.text);
    TEvList list;
    std::vector<std::string> lines;
    BuildFamEvents(grids_, options, list, lines);
    const std::vector<double> angles = PositionAngles(list);
    ASSERT_EQ(angles.size(), c.events);
    EXPECT_EQ(angles.front(), 0);
    EXPECT_EQ(angles.back(), c.last);
    // The line carries the cell's text, so it says 7,5 and not 7.5.
    EXPECT_EQ(lines, (std::vector<std::string>{std::string("FAM:SUN,MOON,GEO,") + c.text}));
    EXPECT_FALSE(list.ProtectedModel);
  }
}

TEST_F(FamCyclesTest, GridsInOrderWithTheirCoordinates) {
  TFamBuildOptions options;
  options.Version = 0;
  // The cells are set in reverse order to show that the output follows the grids, and within a
  // grid the columns, not the order of entry.
  Set(kFamDynamic, 2, 4, "90");
  Set(kFamInMundo, 1, 2, "180");
  Set(kFamHelio, 3, 0, "180");
  Set(kFamGeo, 1, 0, "180");
  Set(kFamGeo, 0, 1, "abc");  // ignored
  Set(kFamGeo, 0, 5, "180");
  for (const bool intraday : {false, true}) {
    SCOPED_TRACE(intraday);
    options.Intraday = intraday;
    TEvList list;
    list.Add(TEventDef{}, "old", 1, kMissing, kMissing, 2.2);
    // The old line must be gone afterwards: the build replaces the lines instead of adding to
    // them.
    std::vector<std::string> lines{"old"};
    BuildFamEvents(grids_, options, list, lines);
    std::vector<std::string> expected = {"FAM:SUN,JUPITER,GEO,180", "FAM:MOON,SUN,GEO,180",
                                         "FAM:VENUS,SUN,HELIO,180"};
    // A step of 180 gives two events, at 0 and 180, so each line accounts for two coordinates: two
    // Geo lines make four zeros and the Helio line two twos.
    std::vector<int> coordinates = {0, 0, 0, 0, 2, 2};
    // In Mundo cells count only for an intraday history, and their events and line come between
    // Helio and Dynamic.
    if (intraday) {
      expected.push_back("FAM:MOON,MERCURY,PHASE,180");
      coordinates.insert(coordinates.end(), {8, 8});
    }
    expected.push_back("FAM:MERCURY,MARS,\t DYNAMIC,90");
    EXPECT_EQ(lines, expected);
    std::vector<int> seen;
    int towards = 0;
    for (TEvListItem& item : list.ItemList()) {
      if (const auto* f = item.event.Fields<8>()) seen.push_back(f->AN7);
      // Dynamic cells make events of type 13, which have no place in the coordinate list and are
      // counted apart. They are also what turns on ProtectedModel.
      if (item.event.T == 13) ++towards;
    }
    EXPECT_EQ(seen, coordinates);
    EXPECT_GT(towards, 0);
    EXPECT_TRUE(list.ProtectedModel);
  }
}

TEST_F(FamCyclesTest, DynamicTermsInBothVersionsProtectTheList) {
  struct Case {
    const char* name;
    int dynamic_version;
    std::vector<double> angles;
  };
  // A step of 30 runs from 0 to 150, below 180, with an extra event at the half step 15. Dynamic
  // version 2 holds that half step twice, and the repeat must not be merged away.
  const Case cases[] = {
      {"dynamic version 2", 1, {0, 15, 15, 30, 60, 90, 120, 150}},
      {"dynamic version 1", 0, {0, 15, 30, 60, 90, 120, 150}},
  };
  Set(kFamDynamic, 2, 4, "30");
  for (const Case& c : cases) {
    for (const int fam_version : {0, 1}) {
      SCOPED_TRACE(std::string(c.name) + ", FAM version " + std::to_string(fam_version));
      // The stored version counts from zero, so 1 stands for dynamic version 2.
      Program().DynamicModelVersion = static_cast<std::uint8_t>(c.dynamic_version);
      TFamBuildOptions options;
      options.Version = fam_version;
      TEvList list;
      std::vector<std::string> lines;
      BuildFamEvents(grids_, options, list, lines);
      std::vector<double> angles;
      // The fields are dereferenced without a test, so the list must hold nothing but type 13
      // events here.
      for (TEvListItem& item : list.ItemList()) angles.push_back(item.event.Fields<13>()->CT6);
      EXPECT_EQ(angles, c.angles);
      EXPECT_TRUE(list.ProtectedModel);
      EXPECT_EQ(lines, (std::vector<std::string>{"FAM:MERCURY,MARS,\t DYNAMIC,30"}));
    }
  }
}

// The geocentric Sun-Moon cycle is the synodic month, about 29.53 days.
TEST_F(FamCyclesTest, SecondVersionWavesDownToTheShortestCycle) {
  struct Case {
    const char* name;
    const char* text;
    int harmonics;
    double shortest_days;
    std::size_t events;
  };
  // Harmonic n lasts 29.53 / n days and must not fall below the shortest cycle. With a limit of 10
  // days, 29.53 and 14.77 fit but 9.84 does not; two harmonics at two events each make 4. A limit
  // of 30 days already excludes the first.
  const Case cases[] = {
      {"two harmonics fit", "10", 5, 10, 4},
      {"the number is not read", "-3", 5, 10, 4},
      {"H bounds them", "1", 1, 1, 2},
      {"shorter than Min Cycle", "10", 12, 30, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Set(kFamGeo, 0, 1, c.text);
    TFamBuildOptions options;
    options.Version = 1;
    options.Harmonics = c.harmonics;
    options.ShortestDays = c.shortest_days;
    // This version uses the cell only as a mark that the pair is wanted, so even -3 is no bad
    // step.
    EXPECT_FALSE(FindBadStep(grids_, options).has_value());
    TEvList list;
    std::vector<std::string> lines;
    BuildFamEvents(grids_, options, list, lines);
    ASSERT_EQ(static_cast<std::size_t>(list.Count()), c.events);
    for (TEvListItem& item : list.ItemList()) EXPECT_EQ(item.event.T, 41);
    // The line stands even when no harmonic was long enough.
    EXPECT_EQ(lines, (std::vector<std::string>{std::string("FAM:SUN,MOON,GEO,") + c.text}));
  }
}

TEST_F(FamCyclesTest, StepsOfZeroOrBelowAreRefused) {
  struct Case {
    const char* name;
    int version;
    bool intraday;
    int grid;
    const char* text;
    bool refused;
  };
  // A step is checked only where the build would use it: In Mundo needs an intraday history, Geo
  // and Helio steps matter in version 1 alone, and Dynamic steps matter in both. Text that is no
  // number is ignored rather than refused.
  const Case cases[] = {
      {"version 1 Geo zero", 0, false, kFamGeo, "0", true},
      {"version 1 Helio negative", 0, false, kFamHelio, "-5", true},
      {"version 1 In Mundo of a daily history", 0, false, kFamInMundo, "0", false},
      {"version 1 In Mundo intraday", 0, true, kFamInMundo, "0", true},
      {"version 2 Geo zero", 1, false, kFamGeo, "0", false},
      {"version 2 Dynamic zero", 1, false, kFamDynamic, "0", true},
      {"text is no step", 0, false, kFamDynamic, "abc", false},
      {"a positive step", 0, false, kFamDynamic, "0,5", false},
      // Finer steps would make more events than a model holds.
      {"version 1 Helio a hundred-thousandth", 0, false, kFamHelio, "0,00001", true},
      {"version 1 Geo the finest step", 0, false, kFamGeo, "0.1", false},
      {"version 1 Geo below the finest step", 0, false, kFamGeo, "0.09", true},
      {"version 2 Geo a tiny harmonic number", 1, false, kFamGeo, "0.00001", false},
      {"Dynamic the finest step", 1, false, kFamDynamic, "0.05", false},
      {"Dynamic below the finest step", 1, false, kFamDynamic, "0.04", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without clearing, a bad cell from an earlier case could be reported in place of this one.
    for (TFamGrid& g : grids_) g.ClearCells();
    const int column = c.grid == kFamInMundo ? 2 : 3;
    Set(c.grid, column, 5, c.text);
    TFamBuildOptions options;
    options.Version = c.version;
    options.Intraday = c.intraday;
    const std::optional<TFamBadStep> bad = FindBadStep(grids_, options);
    ASSERT_EQ(bad.has_value(), c.refused);
    if (!bad) continue;
    EXPECT_EQ(bad->Grid, c.grid);
    const std::string message = BadStepMessage(*bad);
    EXPECT_NE(message.find(FamGridCaptions()[static_cast<std::size_t>(c.grid)]), std::string::npos);
    // The message names the column object first, then the row object.
    EXPECT_NE(message.find(c.grid == kFamInMundo ? "MERCURY - JUPITER" : "VENUS - JUPITER"),
              std::string::npos)
        << message;
    const bool fine = CellValue(c.text) > 0;
    // TooFine separates the two reasons for refusal: a positive step below the limit sets it, zero
    // or a negative step does not. The wording of the message follows it.
    EXPECT_EQ(bad->TooFine, fine);
    const std::string rule = !fine                   ? "must be above 0 degrees; got "
                             : c.grid == kFamDynamic ? "must be at least 0.05 degrees; got "
                                                     : "must be at least 0.1 degrees; got ";
    // The message quotes the cell as typed, so 0,00001 keeps its comma.
    EXPECT_NE(message.find(rule + c.text), std::string::npos) << message;
  }

  // The finest steps a build takes make at most that many events.
  for (const auto& [grid, text] : {std::pair{kFamGeo, "0.1"}, std::pair{kFamDynamic, "0.05"}}) {
    SCOPED_TRACE(text);
    for (TFamGrid& g : grids_) g.ClearCells();
    Set(grid, 3, 5, text);
    TFamBuildOptions options;
    // Geo steps are walked only in this version, so the Geo limit can be tested only here.
    options.Version = 0;
    ASSERT_FALSE(FindBadStep(grids_, options).has_value());
    TEvList list;
    std::vector<std::string> lines;
    BuildFamEvents(grids_, options, list, lines);
    // Both limits lead to the same number of steps, 360 / 0.1 = 3600 and 180 / 0.05 = 3600. A
    // range is checked because Dynamic adds its half-step events on top.
    EXPECT_GE(list.Count(), kFamMostSteps);
    EXPECT_LE(list.Count(), 2 * kFamMostSteps + 2);
  }
}

// Holds a price table and a series that belong together. Load fills both from one price function,
// so element i of the series is the value of bar i; a test without Load sees an empty history.
class FamSpectrumTest : public test::ProgramStateTest {
 protected:
  // `days` daily bars from moment 1 with the value of `price` at day i.
  template <typename Price>
  void Load(int days, Price price) {
    TTime_Set& history = table_.History();
    // Moments count in units of 36525 days, so neighbouring bars stand one tick apart.
    history.TimeTick = kDay;
    for (int i = 0; i < days; ++i) {
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = 1 + i * kDay;
      // The four price fields get the same value, so it does not matter which of them is read.
      for (int f = 0; f < 4; ++f) bar->Fields[static_cast<std::size_t>(f)] = price(i);
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    // Comes after the last bar, since the range depends on the bars already added.
    history.ComputeTimeRange();
    series_ = std::make_unique<TTempArray>(days + 1);
    series_->Fill(kMissing);
    // Bars and series count from 1 while price counts from 0, hence the shift by one.
    for (int i = 1; i <= days; ++i) (*series_)[i] = price(i - 1);
  }
  TFindDynamic table_;
  std::unique_ptr<TTempArray> series_;
};

TEST_F(FamSpectrumTest, PeriodsAndTheirPixels) {
  Load(301, [](int) { return 1.0; });
  // The 301 daily bars span 300 days; the shortest period is 5 days and the longest 100, a third
  // of the span.
  const TSpectrumRange range = SpectrumRangeOf(table_.History());
  EXPECT_NEAR(range.Shortest, 5, 1e-9);
  EXPECT_NEAR(range.Longest, 100, 1e-7);
  EXPECT_DOUBLE_EQ(SpectrumPeriod(0, 399, 0, 5, 100), 5);
  EXPECT_DOUBLE_EQ(SpectrumPeriod(0, 399, 399, 5, 100), 100);
  // Periods grow by a constant factor per pixel, not by a constant number of days. Pixel 133 is a
  // third of the way, so the period is 5 times the cube root of 25, about 14.6.
  EXPECT_NEAR(SpectrumPeriod(0, 399, 133, 5, 125), 5 * std::pow(25, 133.0 / 399), 1e-12);
  // With a longest period of 0 there is no ratio to scale by, and the shortest period is returned.
  EXPECT_EQ(SpectrumPeriod(0, 399, 200, 5, 0), 5);
  EXPECT_EQ(PeriodToX(10, 410, range.Shortest, range), 10);
  EXPECT_EQ(PeriodToX(10, 410, range.Longest, range), 410);
  // On this scale the middle pixel belongs to the geometric mean, about 22.4 days, and not to the
  // average of 52.5.
  EXPECT_EQ(PeriodToX(10, 410, std::sqrt(range.Shortest * range.Longest), range), 210);
  // The line and the ruler's marks share one scale.
  EXPECT_EQ(PeriodToX(10, 410, 30, range),
            static_cast<std::int32_t>(PeriodAxisPos(10, 410, 30, range.Shortest, range.Longest)));
}

TEST_F(FamSpectrumTest, NoBarsLeaveTheSpectrumEmpty) {
  const TSpectrumRange range = SpectrumRangeOf(table_.History());
  EXPECT_TRUE(IsMissing(range.Shortest));
  EXPECT_TRUE(IsMissing(range.Longest));
  TTempArray series(10);
  TQoraDoubleList spectrum;
  // A leftover value shows that the list is emptied even when there is nothing to compute.
  spectrum.Add(1);
  ComputeSpectrum(table_.History(), series, 10, range, spectrum);
  EXPECT_EQ(spectrum.Count(), 0);
}

TEST_F(FamSpectrumTest, SineSeriesAgainstNumpyPeaksAtItsPeriod) {
  constexpr double kPeriodDays = 40;
  Load(1000, [](int i) { return 5 * std::sin(2 * std::numbers::pi * i / kPeriodDays); });
  // Bars after the LBC and missing values take no part.
  const std::int32_t lbc = 900;
  (*series_)[17] = kMissing;
  // The range comes from the full history of 1000 bars, although the spectrum itself uses only the
  // bars up to the LBC.
  const TSpectrumRange range = SpectrumRangeOf(table_.History());
  TQoraDoubleList spectrum;
  std::int32_t calls = 0, last_percent = -1;
  ComputeSpectrum(table_.History(), *series_, lbc, range, spectrum, [&](std::int32_t percent) {
    ++calls;
    last_percent = percent;
  });
  ASSERT_EQ(spectrum.Count(), kSpectrumPeriods);
  // Progress is reported once per period and must end at 100.
  EXPECT_EQ(calls, kSpectrumPeriods);
  EXPECT_EQ(last_percent, 100);

  test::TempProgramDir dir;
  const std::string input = dir.file("fam_spectrum.txt");
  {
    // The stream lives in its own block so that the file is closed and fully written before Python
    // reads it.
    std::ofstream out(input);
    // Seventeen significant digits carry a double through text unchanged, so both sides work on
    // the same input.
    out.precision(17);
    out << range.Shortest << ' ' << range.Longest << '\n';
    // Writes the bars the spectrum should use, 1 to 900 without the missing 17. The moments and
    // the values below must skip the same bar, or the two lines would no longer match up.
    for (int j = 1; j <= lbc; ++j)
      if (j != 17) out << table_.History().Bar(j)->Moment << ' ';
    out << '\n';
    for (int j = 1; j <= lbc; ++j)
      if (j != 17) out << (*series_)[j] << ' ';
    out << '\n';
  }
  const std::vector<double> expected =
      test::RunPythonOracle("fam_spectrum_oracle.py", input, 1).front();
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(kSpectrumPeriods));
  // The tolerance is relative for values above 1 and a plain 1e-9 below, so that values near zero
  // do not demand impossible accuracy.
  for (std::int32_t i = 0; i < kSpectrumPeriods; ++i)
    EXPECT_NEAR(spectrum.Get(i), expected[static_cast<std::size_t>(i)],
                1e-9 * std::max(1.0, std::fabs(expected[static_cast<std::size_t>(i)])))
        << i;

  // The peak stands at the period nearest the sine's.
  std::int32_t nearest = 0, peak = 0;
  for (std::int32_t i = 0; i < kSpectrumPeriods; ++i) {
    // Distance is measured between logarithms because the periods are spaced by ratio. The sampled
    // periods need not include 40 exactly, so the peak is compared with the nearest index.
    const auto distance = [&](std::int32_t k) {
      return std::fabs(
          std::log(SpectrumPeriod(0, 399, k, range.Shortest, range.Longest) / kPeriodDays));
    };
    if (distance(i) < distance(nearest)) nearest = i;
  }
  for (std::int32_t i = 0; i < kSpectrumPeriods; ++i)
    if (spectrum.Get(i) > spectrum.Get(peak)) peak = i;
  EXPECT_EQ(peak, nearest);
}

}  // namespace
}  // namespace pendrel
