// The natal multi-search's plain parts: the chart list of a picker read
// from fixture files of every chart format, the search's weights against
// one transit moment, the occurrences behind a score, the weight bars'
// geometry and the natal list's file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astrology/search/chart_list.h"
#include "astrology/search/multi_search.h"
#include "events/models/formula_models.h"
#include "events/records/event_records.h"
#include "foundation/chart/object_set.h"
#include "foundation/text/angle_text.h"
#include "foundation/time/calendar.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using Names = std::vector<std::string>;

// Latitude and Longitude pack degrees and minutes into the digits: 46.57 stands for 46°57', not
// for 46.57 decimal degrees. Only the date differs between the charts built here.
TBirthData Born(int year, int month, int day) {
  TBirthData b;
  b.Year = year;
  b.Month = month;
  b.Day = day;
  b.LocalTime = 12.3000;
  b.TimeZone = 1;
  b.Text = "Bern";
  b.Latitude = 46.57;
  b.Longitude = 7.26;
  return b;
}

// Reduces records to their names, in order and with duplicates kept, so one comparison checks
// content, order and count together.
Names NamesOf(const std::vector<TChartDbRecord>& records) {
  Names names;
  for (const TChartDbRecord& r : records) names.push_back(r.Name);
  return names;
}

// ---- The chart list --------------------------------------------------------

class ChartListTest : public ProgramDirTest {};

TEST_F(ChartListTest, EveryFormatLoadsItsChartsAndRejectedOnesAreLeftOut) {
  const std::vector<TChartDbRecord> two = {ChartToDbRecord(Born(1960, 3, 5), "Ann"),
                                           ChartToDbRecord(Born(1971, 11, 20), "Bob")};
  // The extensions mix upper and lower case on purpose. The file name is all WriteChartFile gets
  // to tell the formats apart.
  for (const char* name : {"a.QRN", "b.wdd", "c.KVX", "d.ddd", "e.csv"})
    ASSERT_TRUE(WriteChartFile(two, dir_.file(name))) << name;
  // A ".FIL" file (read only here): a chart, then one the reader rejects.
  std::string fil(kFilRecordBytes, '\0');
  // The 3 is the length of the name copied right behind it. The rest of the record stays zero, so
  // the reader must accept a record with nothing but a name and a date.
  fil[4145] = 3;
  std::memcpy(&fil[4146], "Cid", 3);
  const std::int32_t date[3] = {4, 7, 1976};  // month, day, year
  // The offset is odd, so the three integers are copied as bytes; writing through an int32 pointer
  // there would be misaligned.
  std::memcpy(&fil[4171], date, sizeof date);
  std::string rejected = fil;
  // The second record differs from the first in this byte alone, so its absence from the result
  // can only come from the reader's check of it.
  rejected[0] = 1;
  ASSERT_TRUE(WriteFileBytes(dir_.file("f.FIL"), fil + rejected));
  ASSERT_TRUE(WriteFileBytes(dir_.file("g.txt"), "Ann"));
  ASSERT_TRUE(WriteFileBytes(dir_.file("h.qrn"), ""));

  // The listing goes by extension and not by content: the empty h.qrn is listed, g.txt is not.
  // Names come back sorted and without the directory. The parentheses around Names keep the commas
  // in the braces from splitting the macro's arguments.
  EXPECT_EQ(ChartListFiles(dir_.path()),
            (Names{"a.QRN", "b.wdd", "c.KVX", "d.ddd", "e.csv", "f.FIL", "h.qrn"}));
  for (const char* name : {"a.QRN", "b.wdd", "c.KVX", "d.ddd", "e.csv"}) {
    SCOPED_TRACE(name);
    const std::vector<TChartDbRecord> read = ReadChartList(dir_.file(name));
    EXPECT_EQ(NamesOf(read), (Names{"Ann", "Bob"}));
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].Header.Year, 1960);
    EXPECT_EQ(read[1].Header.Day, 20);
  }
  const std::vector<TChartDbRecord> from_fil = ReadChartList(dir_.file("f.FIL"));
  EXPECT_EQ(NamesOf(from_fil), Names{"Cid"});
  // An unlisted extension, an empty file and a missing file all give an empty list, so a caller of
  // ReadChartList can't tell these cases apart by the result.
  EXPECT_TRUE(ReadChartList(dir_.file("g.txt")).empty());
  EXPECT_TRUE(ReadChartList(dir_.file("h.qrn")).empty());
  EXPECT_TRUE(ReadChartList(dir_.file("missing.qrn")).empty());
}

TEST(ChartList, LinesFollowTheDateOrderWithoutLeadingZeros) {
  const TChartDbRecord ann = ChartToDbRecord(Born(1960, 3, 5), "Ann");
  // Order 0 puts the day first and order 1 the month: 5 March 1960 reads 5.3.1960, then 3.5.1960.
  EXPECT_EQ(ChartListLine(ann, 0), "Ann   5.3.1960");
  EXPECT_EQ(ChartListLine(ann, 1), "Ann   3.5.1960");
  // A name of 100 characters has to come through whole, both in the record and in the line.
  const TChartDbRecord full = ChartToDbRecord(Born(2001, 12, 31), std::string(100, 'n'));
  EXPECT_EQ(ChartListLine(full, 0), std::string(100, 'n') + "   31.12.2001");
}

TEST(ChartList, PicksTakeCopiesInFileOrder) {
  const std::vector<TChartDbRecord> file = {ChartToDbRecord(Born(1960, 1, 1), "A"),
                                            ChartToDbRecord(Born(1960, 1, 2), "B"),
                                            ChartToDbRecord(Born(1960, 1, 3), "C")};
  // The checked flags run parallel to the file's records, one flag per record at the same index.
  struct Case {
    const char* name;
    std::vector<bool> checked;
    ChartPick pick;
    Names taken;
  };
  const Case cases[] = {
      {"all", {false, true, false}, ChartPick::All, {"A", "B", "C"}},
      {"checked", {true, false, true}, ChartPick::Checked, {"A", "C"}},
      {"unchecked", {true, false, true}, ChartPick::Unchecked, {"B"}},
      {"checked after none", {false, false, false}, ChartPick::Checked, {}},
      {"unchecked after none", {false, false, false}, ChartPick::Unchecked, {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The list starts with B, which is also in the file. Picking all must then give B, A, B, C:
    // picks are appended behind what is there, and duplicates are not merged.
    std::vector<TChartDbRecord> chosen = {file[1]};  // kept from another file
    AppendPickedCharts(chosen, file, c.checked, c.pick);
    Names expected = {"B"};
    expected.insert(expected.end(), c.taken.begin(), c.taken.end());
    EXPECT_EQ(NamesOf(chosen), expected);
  }
}

// ---- The search ------------------------------------------------------------

// A model of one transit-natal Sun conjunction.
void SunConjunction(TEventsList& list) {
  TEventDef def;
  def.SetKind(2);
  // The reference points into def, so the assignments below fill def itself. The kind has to be
  // set before its fields are fetched, and the fields filled before the list gets the definition.
  auto& k = *def.Fields<2>();
  k.A0 = 1;  // the first object transits
  k.A3 = 0;  // the second is natal
  k.A1 = ObjectSet{0};
  k.A4 = ObjectSet{0};
  k.A2 = ObjectSet{1};
  list.Add(def, true);
}

class MultiSearchTest : public ProgramStateTest {
 protected:
  // Place of the history: 40°42'N, 74°00'W.
  static constexpr double kLatitude = 40.4200;
  static constexpr double kLongitude = -74.0000;
  // A natal chart born `days` after T at the history's place.
  TNatal_Info BornAfter(double days, const std::string& name) const {
    TBirthData b;
    b.Latitude = kLatitude;
    b.Longitude = kLongitude;
    b.TimeZone = 0;
    // The moment t_ is in centuries, so the days are converted before they are added. At 0 days
    // the natal Sun stands where the transiting Sun is; after 120 days it has moved on by more
    // than 100 degrees, far outside a conjunction.
    SetChartFromCenturies(b, t_ + days * DayInCenturies);
    return TNatal_Info::Create(ChartToDbRecord(b, name));
  }
  const double t_ = DateToCenturies(2020, 6, 1, 12);
};

TEST_F(MultiSearchTest, AConjunctionAtTGivesOneAndChartsOfZeroAreLeftOut) {
  TEventsList model;
  SunConjunction(model);
  const TNatalSearch search = PrepareNatalSearch(model, "L1", t_, kLatitude, kLongitude);
  // The flags mark the bodies the model needs on each side. Only the Sun, index 0, occurs in it,
  // so index 1 stays 0.
  EXPECT_EQ(search.NatalFlags[0], 1);
  EXPECT_EQ(search.NatalFlags[1], 0);
  EXPECT_EQ(search.TransitFlags[0], 1);
  // The outer transit entries lie one step before and one step after T, which puts the searched
  // moment between them.
  EXPECT_DOUBLE_EQ(search.Transit[0].Moment, t_ - kNatalTransitStep);
  EXPECT_DOUBLE_EQ(search.Transit[2].Moment, t_ + kNatalTransitStep);

  std::vector<TNatal_Info> natals = {BornAfter(0, "Now"), BornAfter(120, "Later")};
  // A weight of 0 would not show whether the run wrote to this chart; 7 does, because it must
  // survive.
  natals[1].Weight = 7;  // a chart not listed keeps its weight
  TQoraDoubleAndStringList results;
  Names lines;
  const TNatalSearchRun run = RunNatalSearch(search, natals, results, lines);
  EXPECT_EQ(run.Found, 1);
  EXPECT_FALSE(run.Stopped);
  EXPECT_EQ(lines, Names{"Now  W=1.0"});
  ASSERT_EQ(results.Count(), 1);
  EXPECT_EQ(results.Get(0).Text, "Now");
  EXPECT_EQ(results.Get(0).Value, 1);
  EXPECT_EQ(results.Get(0).Tag, 0);
  EXPECT_EQ(natals[0].Weight, 1);
  EXPECT_EQ(natals[1].Weight, 7);
  // The left out chart does not count towards the range either; otherwise the minimum would be 0.
  EXPECT_EQ(run.MinWeight, 1);
  EXPECT_EQ(run.MaxWeight, 1);

  // The occurrence behind the score, with its orb.
  const Names details = NatalDetails(search, natals[0]);
  ASSERT_EQ(details.size(), 1u);
  EXPECT_NE(details[0].find("MAXORB"), std::string::npos) << details[0];
  EXPECT_TRUE(NatalDetails(search, natals[1]).empty());
  // An occurrence that carries its orb shows it in degrees and minutes.
  TEventHit hit;
  hit.SetKind(2);
  // The deviation is signed but the text shows its size: -1.5 must print the same as 1.5.
  hit.Deviation = -1.5;
  const std::string with_orb = NatalDetailLine(hit);
  // The comparison runs to the end of the string, so the orb has to be the last part of the line.
  EXPECT_EQ(with_orb.substr(with_orb.find(" ORB: ")), " ORB: " + AngleToStr(1, 1.5));
  // 1e10 marks a missing value, here as in the weights, and the orb part is then dropped.
  hit.Deviation = 1e10;
  EXPECT_EQ(NatalDetailLine(hit).find(" ORB: "), std::string::npos);
}

TEST_F(MultiSearchTest, NegativeWeightsAreListedAndAStopKeepsWhatWasFound) {
  TEventsList model;
  SunConjunction(model);
  // L1 - 1: the chart at T gives 0 (left out), the later one -1 (listed).
  const TNatalSearch search = PrepareNatalSearch(model, "L1-1", t_, kLatitude, kLongitude);
  std::vector<TNatal_Info> natals = {BornAfter(0, "Now"), BornAfter(120, "Later"),
                                     BornAfter(200, "Latest")};
  TQoraDoubleAndStringList results;
  Names lines;
  int steps = 0;
  const TNatalSearchRun run =
      RunNatalSearch(search, natals, results, lines, [&steps](int i, int n) {
        EXPECT_EQ(n, 3);
        EXPECT_EQ(i, steps);
        // The callback comes after a chart is weighed. It returns true for index 0 (1 < 2) and
        // false for index 1 (2 < 2 fails), so the second chart is still listed and the third is
        // never reached.
        return ++steps < 2;  // the user aborts after the second chart
      });
  EXPECT_TRUE(run.Stopped);
  EXPECT_EQ(run.Found, 1);
  EXPECT_EQ(lines, Names{"Later  W=-1.0"});
  // Had the run gone on, this chart would carry -1 like the second one.
  EXPECT_EQ(natals[2].Weight, 0);

  // An empty list finds nothing; a formula that fails lists nothing.
  std::vector<TNatal_Info> none;
  EXPECT_EQ(RunNatalSearch(search, none, results, lines).Found, 0);
  const TNatalSearch broken = PrepareNatalSearch(model, "L1+", t_, kLatitude, kLongitude);
  // The formula lacks its right operand. The failure comes back as the 1e10 marker and not as 0,
  // which would be a valid weight.
  EXPECT_EQ(NatalWeight(broken, natals[0]), 1e10);
  // The formula is cut to 255 characters.
  EXPECT_EQ(PrepareNatalSearch(model, std::string(300, '1'), t_, 0, 0).Formula.size(), 255u);
}

TEST(MultiSearchLines, ResultLinesTrimTheWeight) {
  EXPECT_EQ(NatalResultLine("Ann", 1), "Ann  W=1.0");
  EXPECT_EQ(NatalResultLine("Ann", 123.46), "Ann  W=123.5");
  // -0.25 is an exact tie in binary and rounds to the even digit, giving -0.2 and not -0.3.
  EXPECT_EQ(NatalResultLine("Ann", -0.25), "Ann  W=-0.2");
}

TEST(MultiSearchBars, TheZeroPointAndTheBarsOfTheWeightCell) {
  const TRect line{0, 10, 400, 31};
  // All positive: every bar starts at the cell's left edge.
  for (double w : {2.0, 5.0, 10.0}) {
    SCOPED_TRACE(w);
    // The range is 2 to 10, so the weights tried are its lower end, a middle value and its upper
    // end. Even the lowest weight has a bar.
    const TNatalBarLayout b = NatalBarLayout(line, w, 2, 10);
    EXPECT_EQ(b.Cell, (TRect{250, 10, 400, 31}));
    ASSERT_TRUE(b.HasBar);
    // The rectangle is the full cell whatever the weight; it does not shrink for small values.
    EXPECT_EQ(b.Bar.Rect, b.Cell);
    EXPECT_EQ(b.Bar.Direction, 0);
    EXPECT_EQ(b.Bar.Steps, 50);
    EXPECT_EQ(b.Bar.From, 0x008000u);
    EXPECT_EQ(b.Bar.To, 0x00FF00u);
    EXPECT_EQ(b.Bar.Min, 2);
    EXPECT_EQ(b.Bar.Max, 10);
    // -1 means there is no zero point to draw, as the range does not cross zero.
    EXPECT_EQ(b.ZeroX, -1);
  }
  // -3 and 6: the zero point a third into the cell.
  const TNatalBarLayout neg = NatalBarLayout(line, -3, -3, 6);
  // The cell spans 250 to 400, 150 wide. Zero lies 3 of 9 units into the range, so 250 + 150 * 3 /
  // 9 = 300.
  EXPECT_EQ(neg.ZeroX, 300);
  ASSERT_TRUE(neg.HasBar);
  EXPECT_EQ(neg.Bar.Rect, (TRect{250, 10, 300, 31}));
  EXPECT_EQ(neg.Bar.Direction, 1);  // leftwards from the zero point
  EXPECT_EQ(neg.Bar.From, 0xE8A3FFu);
  EXPECT_EQ(neg.Bar.To, 0x0000FFu);
  EXPECT_EQ(neg.Bar.Steps, 20);
  // A negative bar is measured in magnitudes from the zero point: the minimum -3 becomes the
  // maximum 3, and the weight -3 the value 3.
  EXPECT_EQ(neg.Bar.Max, 3);
  EXPECT_EQ(neg.Bar.Value, 3);
  const TNatalBarLayout pos = NatalBarLayout(line, 6, -3, 6);
  EXPECT_EQ(pos.Bar.Rect, (TRect{300, 10, 400, 31}));
  EXPECT_EQ(pos.Bar.Direction, 0);
  // In a mixed range the positive bar counts from 0, not from the minimum -3.
  EXPECT_EQ(pos.Bar.Min, 0);
  EXPECT_EQ(pos.Bar.Max, 6);
  // No bar: a missing weight, an empty range, negative weights alone.
  EXPECT_FALSE(NatalBarLayout(line, 1e10, -3, 6).HasBar);
  // With minimum and maximum equal there is no span to scale the weight by.
  EXPECT_FALSE(NatalBarLayout(line, 4, 4, 4).HasBar);
  EXPECT_FALSE(NatalBarLayout(line, -2, -5, -1).HasBar);
}

TEST_F(ChartListTest, TheNatalListIsSavedAsChartRecordsUnderQrn) {
  TChartDbRecord with_tail = ChartToDbRecord(Born(1960, 3, 5), "Ann");
  // Nonzero values in the tail make it visible that Create and the saved record clear it; with
  // zeros the checks below would pass either way.
  with_tail.Extension[0] = 9;
  with_tail.Reserved = 4;
  const TNatal_Info ann = TNatal_Info::Create(with_tail);
  EXPECT_EQ(ann.NatalChart.ChartName, "Ann");
  EXPECT_EQ(ann.NatalChart.BirthData.Day, 5);
  for (std::uint16_t flag : ann.NatalChart.ObjectFlags) EXPECT_EQ(flag, 1);
  EXPECT_EQ(ann.NatalChart.Extension[0], 0);
  EXPECT_EQ(ann.Weight, 0);

  const std::string file = NatalListFileName(dir_.file("list.txt"));
  // The extension given is replaced, not added to.
  EXPECT_EQ(file, dir_.file("list.QRN"));
  std::vector<TNatal_Info> natals = {ann, ann, ann};
  // The saved name is taken from NatalChart, so changing it here must show up in the file.
  natals[1].NatalChart.ChartName = "Bob";
  ASSERT_TRUE(SaveNatalList(natals, file));
  // The file is exactly three records long, with no header or trailer. Equal charts are written
  // again, not merged.
  EXPECT_EQ(ReadFileBytes(file).size(), 3 * kChartDbRecordBytes);
  const std::vector<TChartDbRecord> back = ReadChartList(file);
  EXPECT_EQ(NamesOf(back), (Names{"Ann", "Bob", "Ann"}));
  ASSERT_EQ(back.size(), 3u);
  EXPECT_EQ(back[0].Extension[0], 0);
  EXPECT_EQ(back[0].Reserved, 0);
  EXPECT_EQ(back[2].Header.Year, 1960);
}

}  // namespace
}  // namespace pendrel::test
