/*
 * Checks how a worksheet's sections are paired and named, how a saved view is fitted to a newly
 * loaded history, and how bars keep their local times when the zone changes. Sections are
 * addressed by their place in the list of names, with -1 for no match. The view and option tests
 * write into one settings object and read back from it, starting from values that differ from the
 * written ones where a skipped key must show. The retiming test follows a fixed order: take the
 * local times, change the zone, then move the bars.
 */
#include "scripts/worksheet_file.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "foundation/files/settings_file.h"
#include "foundation/time/calendar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "scripts/constant_zone.h"

namespace pendrel {
namespace {

using test::ConstantZone;

TEST(WorksheetSections, PairsAWindowsSecondSectionOnlyWithItsOwnKind) {
  // Places count from 0, so COMPOSITE_TERMS_0 is entry 1 and COMPOSITE_TERMS_4 is entry 8, the
  // last. The terms of windows 1 and 2 stand side by side, with no options between them.
  const std::vector<std::string> names = {
      "Task File:TZ",      "COMPOSITE_TERMS_0", "COMPOSITE_OPTIONS_0",
      "COMPOSITE_TERMS_1", "COMPOSITE_TERMS_2", "NN_TERMS_NN1_3",
      "NN_TERMS_NN3_3",    "nn_terms_nn2_3",    "COMPOSITE_TERMS_4"};
  EXPECT_EQ(EntriesWithPrefix(names, "COMPOSITE_TERMS_"), (std::vector<int>{1, 3, 4, 8}));
  // The prefix counts letter case.
  EXPECT_TRUE(EntriesWithPrefix(names, "composite_terms_").empty());
  struct Row {
    const char* name;
    int index;
    int expected;
  };
  const Row rows[] = {
      {"options right after", 1, 2},
      // A writer that left no options file hands the next window's terms
      // to nobody.
      {"next entry is another window", 3, -1},
      {"last entry", 8, -1},
      {"outside", 9, -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Entry 1 is followed by COMPOSITE_OPTIONS_0, which gives 2, while entry 3 is followed by
    // COMPOSITE_TERMS_2, which is no partner. Entry 8 has nothing after it and 9 lies past the
    // nine names, and both must give -1 instead of reading beyond the list.
    EXPECT_EQ(SecondEntry(names, row.index, kCompositeOptionsPrefix), row.expected);
  }
  // The net's side sections are found by name, in any letter case.
  EXPECT_EQ(SiblingEntry(names, "NN_TERMS_NN1_3", kNeuralNetPrefix1, kNeuralNetPrefix2), 7);
  // The prefix is exchanged and the number kept: NN_TERMS_NN1_3 leads to NN_TERMS_NN3_3 at place
  // 6. With number 9, as in the next check, no such section exists.
  EXPECT_EQ(SiblingEntry(names, "NN_TERMS_NN1_3", kNeuralNetPrefix1, kNeuralNetPrefix3), 6);
  EXPECT_EQ(SiblingEntry(names, "NN_TERMS_NN1_9", kNeuralNetPrefix1, kNeuralNetPrefix3), -1);
  EXPECT_EQ(NumberedSection(kStrategyPrefix, 17), "PD_STRATEGY_17");
}

TEST(WorksheetSections, TaskFileNameGetsTheWorksheetExtensionAndFolder) {
  struct Row {
    const char* typed;
    const char* expected;
  };
  const Row rows[] = {
      {"Gold", "/prog/Work/Gold.wpd"},
      {"Gold.txt", "/prog/Work/Gold.wpd"},
      {"Gold.WPD", "/prog/Work/Gold.wpd"},
      // A name with a folder keeps its folder.
      {"/data/sheets/Gold.abc", "/data/sheets/Gold.wpd"},
      {"/data/sheets/Gold", "/data/sheets/Gold.wpd"},
      {"", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.typed);
    // The folder goes in front of a bare name only, and an extension is replaced, not added to, so
    // Gold.WPD also ends in lower-case .wpd. An empty name stays empty and does not turn into a
    // file called just .wpd.
    EXPECT_EQ(WorksheetFileName(row.typed, "/prog/Work/"), row.expected);
  }
}

TEST(WorksheetView, OpeningHoldsTheReadViewInsideTheNewHistory) {
  // Ten axis places to one unit of time, so moment 2.0 gives index 20 and 20.0 gives 200.
  const auto index_of = [](double t) { return static_cast<std::int32_t>(t * 10); };
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  struct Row {
    const char* name;
    TWorksheetView read;
    TWorksheetView expected;
  };
  // 300 slots, moments 1..30, 350 axis entries (indexes 1..349).
  const Row rows[] = {
      {"inside", {5, 200, 2.0, 20.0, 10, 190}, {5, 200, 2.0, 20.0, 10, 190}},
      {"past every end", {-3, 900, -5.0, 99.0, 0, 5000}, {1, 300, 1.0, 30.0, 1, 349}},
      {"equal indexes under different moments",
       {5, 200, 2.0, 20.0, 7, 7},
       {5, 200, 2.0, 20.0, 20, 200}},
      {"equal moments keep equal indexes", {5, 200, 4.0, 4.0, 7, 7}, {5, 200, 4.0, 4.0, 7, 7}},
      // A moment that is no number passes every comparison.
      {"moments that are no number", {5, 200, kNaN, kNaN, 7, 7}, {5, 200, 1.0, 30.0, 10, 300}},
      {"the first moment no number", {5, 200, kNaN, 20.0, 10, 190}, {5, 200, 1.0, 20.0, 10, 190}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Indexes that differ are kept as read: 10 and 190 stay, though index_of would give 20 and
    // 200. Equal indexes under different moments are worked out anew, so 7 and 7 with moments 2.0
    // and 20.0 become 20 and 200. This uses the moments after they are clamped: two NaNs first
    // become 1.0 and 30.0, which differ, and so give 10 and 300.
    const TWorksheetView v = ClampWorksheetView(row.read, 300, 1.0, 30.0, 350, index_of);
    EXPECT_EQ(v.FirstSlot, row.expected.FirstSlot);
    EXPECT_EQ(v.LastSlot, row.expected.LastSlot);
    // Exact comparison also catches a NaN left in place, since NaN equals nothing.
    EXPECT_EQ(v.FirstMoment, row.expected.FirstMoment);
    EXPECT_EQ(v.LastMoment, row.expected.LastMoment);
    EXPECT_EQ(v.FirstIndex, row.expected.FirstIndex);
    EXPECT_EQ(v.LastIndex, row.expected.LastIndex);
  }
}

TEST(WorksheetView, KeysRoundTripAndMissingKeysKeepTheCurrentValues) {
  TSpecIniFile ini("");
  const TWorksheetView written{12, 345, 1.2345678901234, 1.3456789012345, 11, 340};
  WriteWorksheetView(ini, written);
  TWorksheetObjectSwitches switches;
  // nullopt means that there is no such control, which is not the same as a switch that is off.
  // The keys count from 1, so the third entry would be B3.
  switches.On = {true, false, std::nullopt, true};
  WriteObjectSwitches(ini, switches);
  const TWorksheetView read = ReadWorksheetView(ini, {});
  EXPECT_EQ(read.FirstSlot, 12);
  EXPECT_EQ(read.LastSlot, 345);
  EXPECT_NEAR(read.FirstMoment, written.FirstMoment, 1e-10);
  EXPECT_NEAR(read.LastMoment, written.LastMoment, 1e-10);
  EXPECT_EQ(read.FirstIndex, 11);
  EXPECT_EQ(read.LastIndex, 340);
  // A switch this build has no control for is not written.
  EXPECT_EQ(ini.ReadString("OPTIONS", "B3", "none"), "none");
  TWorksheetObjectSwitches back;
  back.On = {false, true, false, std::nullopt};
  // Entries 0 and 1 start opposite to the stored values and must flip. Entry 2 keeps its false
  // because no key was written, and entry 3 stays empty although true was stored, because reading
  // does not create a control.
  ReadObjectSwitches(ini, back);
  EXPECT_EQ(back.On[0], std::optional<bool>(true));
  EXPECT_EQ(back.On[1], std::optional<bool>(false));
  EXPECT_EQ(back.On[2], std::optional<bool>(false));
  EXPECT_FALSE(back.On[3].has_value());

  const TSpecIniFile empty("");
  const TWorksheetView current{3, 4, 5.0, 6.0, 7, 8};
  const TWorksheetView kept = ReadWorksheetView(empty, current);
  EXPECT_EQ(kept.FirstSlot, 3);
  EXPECT_EQ(kept.LastMoment, 6.0);
  EXPECT_EQ(kept.LastIndex, 8);
}

TEST(CompositeWindowOptions, RoundTripAndTheCurrentTermOnlyForObjectModelZero) {
  TCompositeWindowOptions written;
  written.DrawButton = true;
  written.Lines = {true, false, true, true};
  written.Target.SetKind(1);
  written.Target.SetMaWindow(21);
  written.Algorithm = 2;
  written.MidPoint = true;
  written.Current = {3, 5, 1, 4};
  TSpecIniFile ini("");
  WriteCompositeWindowOptions(ini, written);
  // The default of -1 would give away a missing key, so 0 shows that the writer stored it.
  EXPECT_EQ(ini.ReadInteger("CURRENT", "ObjModel", -1), 0);

  TCompositeWindowOptions read;
  ReadCompositeWindowOptions(ini, read);
  EXPECT_TRUE(read.DrawButton);
  EXPECT_EQ(read.Lines, written.Lines);
  EXPECT_EQ(read.Target, written.Target);
  EXPECT_EQ(read.Algorithm, 2);
  EXPECT_TRUE(read.MidPoint);
  EXPECT_EQ(read.Current, written.Current);

  ini.WriteInteger("CURRENT", "ObjModel", 1);
  TCompositeWindowOptions other;
  // The nines differ from the stored 3, 5, 1, 4, so a term left alone can be told from one that
  // was read. Under object model 1 the algorithm is still taken, but the stored MidPoint is not.
  other.Current = {9, 9, 9, 9};
  ReadCompositeWindowOptions(ini, other);
  EXPECT_EQ(other.Algorithm, 2);
  EXPECT_FALSE(other.MidPoint);
  EXPECT_EQ(other.Current, (std::array<std::int32_t, 4>{9, 9, 9, 9}));
}

class RetimeBarsTest : public test::ProgramStateTest {};

TEST_F(RetimeBarsTest, AZoneChangeKeepsEveryBarsLocalTime) {
  TTime_Set history(100, DayInCenturies);
  const double first = DateToCenturies(2020, 3, 2, 14.5);
  for (int i = 0; i < 5; ++i) {
    auto bar = std::make_unique<TSingle_Time_Set>();
    bar->Moment = first + i * DayInCenturies;
    ASSERT_TRUE(history.AddBar(std::move(bar)));
  }
  history.ExchangeZone = ConstantZone(-5.0);
  // The local times must be taken while the old zone is still set. After the change they would
  // already be in the new zone, and there would be nothing left to restore.
  const std::vector<double> local = LocalBarTimes(history);
  // Five bars give six entries: bars count from 1, so entry 0 belongs to no bar and holds
  // kMissing.
  ASSERT_EQ(local.size(), 6u);
  EXPECT_EQ(local[0], kMissing);
  EXPECT_NEAR(local[1], first - 5.0 / 24.0 * DayInCenturies, 1e-12);

  // From 5 hours west to 3 hours east: d = 8 hours, every moment 8 hours
  // earlier.
  history.ExchangeZone = ConstantZone(3.0);
  // Bar 1 at 14:30 universal time reads 09:30 five hours west. Three hours east, 09:30 is 06:30
  // universal time, so the bar moves back by 8 hours.
  RetimeBarsToLocal(history, local);
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    const double old_moment = first + (i - 1) * DayInCenturies;
    EXPECT_NEAR(history.Bar(i)->Moment, old_moment - 8.0 / 24.0 * DayInCenturies, 1e-12);
    EXPECT_NEAR(LocalBarTimes(history)[static_cast<std::size_t>(i)],
                local[static_cast<std::size_t>(i)], 1e-12);
  }
  // The history keeps the first bar's time apart from the bars, so it has to move with them.
  EXPECT_NEAR(history.FirstBarTime, first - 8.0 / 24.0 * DayInCenturies, 1e-12);

  // Without bars only the zone changes.
  TTime_Set empty(100, DayInCenturies);
  RetimeBarsToLocal(empty, LocalBarTimes(empty));
  EXPECT_EQ(empty.BarCount(), 0);
}

}  // namespace
}  // namespace pendrel
