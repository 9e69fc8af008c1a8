/*
 * Writes, reads and deletes chart files in several formats and compares the outcome with the
 * charts or bytes that went in. Many tests take records from Charts(), store them with
 * WriteChartFile and get them back through ReadAll, which steps a TChartFile to its end. Where the
 * writer would not produce the wanted content, such as broken lines, cut records or foreign line
 * forms, the test puts raw bytes on disk itself. Files live in the fixture's directory, while the
 * scramble settings and the rename failure switch are program-wide state.
 */
#include "astro_kernel/database/chart_files.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "astro_kernel/chart/chart_computation.h"
#include "astro_kernel/database/chart_database.h"
#include "foundation/files/byte_fields.h"
#include "foundation/text/packed_dms.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

// Two charts: Moscow, local time 3 hours east, and New York, 5 hours west.
std::vector<TChartDbRecord> Charts() {
  // Times, zones and places are in packed form: 14.3015 is 14 h 30 min 15 s, and 55.4500 is 55
  // degrees 45 minutes. North and east are positive.
  TChartDbRecord a;
  a.Header.Year = 1987;
  a.Header.Month = 10;
  a.Header.Day = 19;
  a.Header.LocalTime = 14.3015;
  a.Header.TimeZone = 3;
  a.Header.Text = "Moscow";
  a.Header.Latitude = 55.4500;
  a.Header.Longitude = 37.3700;
  a.Name = "Market crash";
  TChartDbRecord b;
  b.Header.Year = 2001;
  b.Header.Month = 1;
  b.Header.Day = 2;
  b.Header.LocalTime = 9.3;
  b.Header.TimeZone = -5;
  b.Header.Latitude = 40.4251;
  b.Header.Longitude = -74.0023;
  b.Name = "NYSE";
  return {a, b};
}

class ChartFilesTest : public test::ProgramStateTest {
 protected:
  // Returns only the valid charts, while results receives the code of every read. With a broken
  // line in the file, an index into the returned vector therefore differs from the chart's index
  // in the file.
  std::vector<TChartDbRecord> ReadAll(const std::string& name,
                                      std::vector<int>* results = nullptr) {
    TChartFile file;
    // EXPECT is used because ASSERT returns without a value and so can't stand in a function that
    // returns one.
    EXPECT_TRUE(file.Open(dir_.file(name), ChartFileFormat(name)));
    std::vector<TChartDbRecord> out;
    // The loop ends only because a read that is not valid also moves on in the file.
    while (!file.Eof()) {
      TChartDbRecord r;
      const int result = file.ReadNext(r);
      if (results) results->push_back(result);
      if (result == kChartReadValid) out.push_back(r);
    }
    file.Close();
    return out;
  }
  std::string Path(const std::string& name) { return dir_.file(name); }
};

TEST(ChartFileFormat, ByExtension) {
  struct Case {
    const char* name;
    int format;
  };
  // Case is ignored and the whole ending must match: "qrn_mtm1" is known, "qrn_mtm2" is not. A dot
  // in a directory name doesn't count, so "dir.qrn/file" has no format.
  for (const Case& c :
       {Case{"a.WDD", 0}, Case{"b.kvx", 1}, Case{"c.Ddd", 2}, Case{"d.qrn", 3},
        Case{"e.qrn_mtm1", 3}, Case{"f.FIL", 4}, Case{"g.csv", 5}, Case{"h.TXT", -1},
        Case{"noextension", -1}, Case{"dir.qrn/file", -1}, Case{"i.qrn_mtm2", -1}}) {
    EXPECT_EQ(ChartFileFormat(c.name), c.format) << c.name;
  }
}

TEST_F(ChartFilesTest, EveryWrittenFormatReadsBack) {
  const std::vector<TChartDbRecord> charts = Charts();
  for (const char* name : {"x.WDD", "x.QRN", "x.KVX", "x.DDD", "x.CSV"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(WriteChartFile(charts, Path(name)));
    const std::vector<TChartDbRecord> back = ReadAll(name);
    ASSERT_EQ(back.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      // Every format keeps the moment and the place.
      const TBirthData& h = back[i].Header;
      // Comparing the moment in universal time lets a format change local time and zone together.
      // The tolerance of 1e-9 century is about 3.2 seconds.
      EXPECT_NEAR(ChartUTCenturies(h), ChartUTCenturies(charts[i].Header), 1e-9);
      // Packed values are turned into decimal degrees first, so that the tolerance is a true
      // angle.
      EXPECT_NEAR(PackedDMSToDecimal(h.Latitude), PackedDMSToDecimal(charts[i].Header.Latitude),
                  1e-6);
      EXPECT_NEAR(PackedDMSToDecimal(h.Longitude), PackedDMSToDecimal(charts[i].Header.Longitude),
                  1e-6);
      EXPECT_EQ(back[i].Mark, 0);
    }
  }
  // The stored records keep every field; ".DDD" holds universal time and
  // no zone, ".CSV" the local time and the zone.
  std::vector<TChartDbRecord> back = ReadAll("x.QRN");
  EXPECT_EQ(back[0].Name, "Market crash");
  EXPECT_EQ(back[0].Header.Text, "Moscow");
  EXPECT_EQ(back[1].Header.LocalTime, 9.3);
  back = ReadAll("x.DDD");
  // A blank ends the name in a dotted line, so blanks inside the name are written as underscores
  // and stay so when read.
  EXPECT_EQ(back[0].Name, "Market_crash");
  EXPECT_EQ(back[0].Header.TimeZone, 0);
  // 14:30:15 less the zone of 3 hours is 11:30:15, packed as 11.3015.
  EXPECT_NEAR(back[0].Header.LocalTime, 11.3015, 1e-9);
  back = ReadAll("x.CSV");
  EXPECT_EQ(back[1].Name, "NYSE");
  EXPECT_NEAR(back[1].Header.TimeZone, -5, 1e-9);
  EXPECT_NEAR(back[1].Header.LocalTime, 9.3, 1e-9);
  back = ReadAll("x.KVX");
  EXPECT_EQ(back[1].Name, "NYSE");
  EXPECT_NEAR(back[0].Header.LocalTime, 14.3015, 1e-9);
  back = ReadAll("x.WDD");
  EXPECT_EQ(back[0].Header.Text, "Moscow");

  // ".FIL" is a known format but can only be read, and ".TXT" is no format at all; the writer
  // refuses both.
  EXPECT_FALSE(WriteChartFile(charts, Path("x.FIL")));
  EXPECT_FALSE(WriteChartFile(charts, Path("x.TXT")));
}

TEST_F(ChartFilesTest, NamesInTheLineAndRecordForms) {
  TChartDbRecord r = Charts()[0];
  r.Name = "John Smith ";
  // The trailing blank is dropped and the inner one becomes an underscore. The date runs day first
  // and the time is universal, with the colon after the hour: 14:30:15 in zone 3 gives "11:3015".
  // Searching backwards from position 0 makes rfind a test of how the line starts.
  const std::string line = ChartDbRecordToLine(r);
  EXPECT_EQ(line.rfind("John_Smith 19.10.1987.11:3015(55.4500,37.3700)", 0), 0u) << line;
  // A comma would split the field, so it turns into an underscore, while the blank may stay. This
  // form puts the month first and keeps local time.
  r.Name = "Smith, John";
  EXPECT_EQ(ChartDbRecordToCsvLine(r).rfind("Smith_ John,10/19/1987,14.3015,55.4500N,", 0), 0u)
      << ChartDbRecordToCsvLine(r);

  // A long name in ".KVX": 24 characters, then a zero byte.
  r.Name = std::string(30, 'N');
  std::array<std::uint8_t, kKvxRecordBytes> kvx{};
  EncodeKvxRecord(r, kvx);
  EXPECT_EQ(kvx[18], 'K');
  EXPECT_EQ(kvx[19 + 23], 'N');
  EXPECT_EQ(kvx[19 + 24], 0);
  // The zone is stored in minutes: 3 hours make 180, with the sign reversed.
  EXPECT_EQ(GetField<std::int16_t>(kvx.data() + 8), -180);  // the zone's sign turned round
  // The longitude is stored in whole arc seconds, also with its sign reversed: 37 degrees 37
  // minutes east become -135420.
  EXPECT_EQ(GetField<std::int32_t>(kvx.data() + 14), -(37 * 3600 + 37 * 60));
  // The positions of the chart, in arcminutes: the Sun and object 13 twice.
  TChartRec chart;
  chart.BirthData = r.Header;
  chart.ObjectFlags.fill(1);
  ComputeChartWithMotion(chart, 0, 1);
  // Rounding to a whole arcminute can be off by half a unit, hence 0.51.
  EXPECT_NEAR(GetField<std::int16_t>(kvx.data() + 69), chart.GeoLongitude[kObjSun] * 60, 0.51);
  // Both offsets hold the same position, but the value at 95 may carry a minus sign, so only its
  // size is compared.
  EXPECT_EQ(std::abs(GetField<std::int16_t>(kvx.data() + 95)),
            GetField<std::int16_t>(kvx.data() + 99));
  TChartDbRecord back;
  DecodeKvxRecord(kvx, back);
  EXPECT_EQ(back.Name, std::string(24, 'N'));
}

TEST_F(ChartFilesTest, KvxNamesFillingTheirFieldSurviveEveryRewrite) {
  using Names = std::vector<std::string>;
  // A record whose 25 name bytes hold no closing zero reads its first 24,
  // as the writer keeps them; a delete of another chart keeps the names of
  // 24 and 23 characters whole.
  std::vector<TChartDbRecord> charts = Charts();
  charts.push_back(charts[0]);
  charts[0].Name = std::string(24, 'A');
  charts[1].Name = std::string(23, 'B');
  charts[2].Name = "gone";
  ASSERT_TRUE(WriteChartFile(charts, Path("n.KVX")));
  std::string bytes = test::ReadFileBytes(Path("n.KVX"));
  // Byte 19 of the file is the first name byte of the first record, since records start at the
  // file's beginning with no header.
  bytes.replace(19, 25, std::string(25, 'C'));  // every byte of the field a character
  ASSERT_TRUE(test::WriteFileBytes(Path("n.KVX"), bytes));
  const Names first = {std::string(24, 'C'), std::string(23, 'B'), "gone"};
  Names names;
  for (const TChartDbRecord& r : ReadAll("n.KVX")) names.push_back(r.Name);
  EXPECT_EQ(names, first);
  // Round 0 deletes record 2 and round 1 deletes record 1, so the first record goes through two
  // deletions. A name that lost one character at each rewrite would end up with 22.
  for (int round = 0; round < 2; ++round) {
    const int gone[] = {2 - round};
    ASSERT_TRUE(DeleteChartFileRecords(Path("n.KVX"), gone));
  }
  names.clear();
  for (const TChartDbRecord& r : ReadAll("n.KVX")) names.push_back(r.Name);
  EXPECT_EQ(names, Names{std::string(24, 'C')});
}

TEST_F(ChartFilesTest, KvxLongitudesReadWithTheirSignTurnedAtEveryValue) {
  std::array<std::uint8_t, kKvxRecordBytes> kvx{};
  EncodeKvxRecord(Charts()[0], kvx);
  for (const std::int32_t seconds :
       {0, 1, -1, 37 * 3600 + 37 * 60, -(37 * 3600 + 37 * 60), INT32_MAX, INT32_MIN}) {
    SCOPED_TRACE(seconds);
    PutField(kvx.data() + 14, seconds);
    TChartDbRecord back;
    DecodeKvxRecord(kvx, back);
    // The value becomes a double before its sign is turned, because the negative of INT32_MIN
    // doesn't fit in 32 bits. For example, -135420 seconds read as 37.37, and 1 second as -0.0001.
    EXPECT_EQ(back.Header.Longitude, DecimalToPackedDMS(-static_cast<double>(seconds) / 3600.0));
    // Zero must not come out positive, which the strict comparisons on both sides check.
    EXPECT_EQ(back.Header.Longitude > 0, seconds < 0);
  }
}

// Names that would end, split or empty the line of a text format: every
// chart still reads back, with its date.
TEST_F(ChartFilesTest, NamesThatWouldBreakALineStillReadBack) {
  // The \x98 literals are split in two because D is a hex digit and would otherwise be taken into
  // the escape.
  struct Case {
    std::string name;
    const char* ddd;  // the name as read back
    const char* csv;
  } cases[] = {
      {"", "", ""},
      {"Tab\tin name", "Tab_in_name", "Tab_in name"},
      {"Two\r\nlines", "Two__lines", "Two__lines"},
      {"No\x98"
       "DOS",
       "No_DOS",
       "No\x98"
       "DOS"},  // no DOS counterpart: a blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ddd);
    std::vector<TChartDbRecord> charts = Charts();
    charts[0].Name = c.name;
    for (const char* name : {"n.DDD", "n.CSV"}) {
      SCOPED_TRACE(name);
      ASSERT_TRUE(WriteChartFile(charts, Path(name)));
      std::vector<int> results;
      const std::vector<TChartDbRecord> back = ReadAll(name, &results);
      // Two valid reads and no more show that the name neither broke its line in two nor made it
      // unreadable.
      EXPECT_EQ(results, (std::vector<int>{0, 0}));
      ASSERT_EQ(back.size(), 2u);
      // The third character of the file name, D or C, picks the expected column.
      EXPECT_EQ(back[0].Name, name[2] == 'D' ? c.ddd : c.csv);
      EXPECT_EQ(back[0].Header.Day, 19);
      EXPECT_EQ(back[1].Name, "NYSE");
    }
  }
}

TEST_F(ChartFilesTest, LinesWithoutPlaceOrTime) {
  TChartDbRecord r;
  // The zone and extension are filled beforehand to show that parsing clears what the line doesn't
  // give, so a reused record keeps nothing of an earlier chart.
  r.Header.TimeZone = 7;
  r.Extension.fill(9);
  ASSERT_TRUE(ChartDbRecordFromLine("Somebody 1.2.1950.", 0, r));
  EXPECT_EQ(r.Header.Latitude, 0);
  EXPECT_EQ(r.Header.Longitude, 0);
  EXPECT_EQ(r.Header.TimeZone, 0);
  EXPECT_EQ(r.Extension[5], 0);
  ASSERT_TRUE(ChartDbRecordFromLine("Somebody 1.2.1950", 0, r));
  // A line without a time is taken as noon.
  EXPECT_EQ(r.Header.LocalTime, 12.0);
  ASSERT_TRUE(ChartDbRecordFromLine("Somebody 1.2.1950(55.45N,37.37E,3E)", 0, r));
  EXPECT_EQ(r.Header.TimeZone, 3);
  EXPECT_FALSE(ChartDbRecordFromLine("Somebody", 0, r));
  EXPECT_FALSE(ChartDbRecordFromLine("Somebody x.y.z", 0, r));
  // A year past the calendar has no dotted line to be written in.
  EXPECT_FALSE(ChartDbRecordFromLine("Far 2.2.2002000950(55.45N,37.37E,3E)", 0, r));
  // The comma form, chosen by format 1, accepts the same year that the dotted form refuses; it
  // still fits in a 32-bit integer.
  EXPECT_TRUE(ChartDbRecordFromLine("Far,2/2/2002000950,12.0000,55.45N,37.37E,3E", 1, r));
  EXPECT_FALSE(ChartDbRecordFromLine("Somebody,never", 1, r));
}

TEST_F(ChartFilesTest, BadLinesAndShortRecordsAreReported) {
  ASSERT_TRUE(test::WriteFileBytes(Path("y.DDD"),
                                   "A 1.1.2000.10:0000\r\n\r\nbroken line\r\nB 2.2.2002\r\n"));
  TChartFile file;
  ASSERT_TRUE(file.Open(Path("y.DDD"), 2));
  EXPECT_EQ(file.Count(), 3);
  std::vector<int> results;
  EXPECT_EQ(ReadAll("y.DDD", &results).size(), 2u);
  EXPECT_EQ(results, (std::vector<int>{0, 2, 0}));
  TChartDbRecord r;
  EXPECT_EQ(file.ReadAt(2, r), kChartReadValid);
  EXPECT_EQ(r.Name, "B");

  // A ".QRN" file cut inside its second record.
  ASSERT_TRUE(WriteChartFile(Charts(), Path("z.QRN")));
  std::string bytes = test::ReadFileBytes(Path("z.QRN"));
  // One whole record and 100 bytes of the next remain. Count sees only whole records, yet the
  // remainder still gives one failed read before the end is reached.
  bytes.resize(kChartDbRecordBytes + 100);
  ASSERT_TRUE(test::WriteFileBytes(Path("z.QRN"), bytes));
  ASSERT_TRUE(file.Open(Path("z.QRN"), 3));
  EXPECT_EQ(file.Count(), 1);
  EXPECT_EQ(file.ReadNext(r), kChartReadValid);
  EXPECT_EQ(file.ReadNext(r), kChartReadFailed);
  EXPECT_TRUE(file.Eof());
  EXPECT_FALSE(file.Open(Path("missing.QRN"), 3));
}

TEST_F(ChartFilesTest, FilRecords) {
  // The writer refuses this format, so the record is put together by hand at its offsets.
  std::string record(kFilRecordBytes, '\0');
  auto* at = reinterpret_cast<std::uint8_t*>(record.data());
  PutShortString(at + 4145, "Old chart", 100);
  PutField(at + 4171, std::int32_t{7});
  PutField(at + 4175, std::int32_t{4});
  PutField(at + 4179, std::int32_t{1976});
  PutField(at + 4183, std::int32_t{13});
  PutField(at + 4187, std::int32_t{5});
  PutField(at + 4191, std::int32_t{30});
  PutShortString(at + 4195, "Delhi", 78);
  // Angles and zone are decimal here and must come back packed, the last two with their sign
  // turned: 28.5 becomes 28.30, -77.25 becomes 77.15 and -5.5 becomes 5.30.
  PutField(at + 4221, 28.5);
  PutField(at + 4229, -77.25);  // east is negative there
  PutField(at + 4237, -5.5);
  std::string second = record;
  // A first byte of 1 makes the record read with code 3, so ReadAll leaves it out.
  second[0] = 1;
  ASSERT_TRUE(test::WriteFileBytes(Path("w.FIL"), record + second));
  std::vector<int> results;
  const std::vector<TChartDbRecord> back = ReadAll("w.FIL", &results);
  EXPECT_EQ(results, (std::vector<int>{0, 3}));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Name, "Old chart");
  EXPECT_EQ(back[0].Header.Text, "Delhi");
  EXPECT_NEAR(back[0].Header.LocalTime, 13.053, 1e-12);
  EXPECT_NEAR(back[0].Header.Latitude, 28.30, 1e-9);
  EXPECT_NEAR(back[0].Header.Longitude, 77.15, 1e-9);
  // Five and a half hours east: 5 h 30 min in the packed form.
  EXPECT_NEAR(back[0].Header.TimeZone, 5.30, 1e-9);
}

TEST_F(ChartFilesTest, LeftOutMarksAndDeletion) {
  std::vector<TChartDbRecord> charts = Charts();
  charts.push_back(charts[0]);
  charts[2].Name = "third";
  // The marked chart doesn't come back, which leaves "Market crash" first and "third" after it.
  charts[1].Mark = kChartMarkLeftOut;
  ASSERT_TRUE(WriteChartFile(charts, Path("m.QRN")));
  EXPECT_EQ(ReadAll("m.QRN").size(), 2u);

  // Deleting from a text file keeps the lines that do not parse.
  ASSERT_TRUE(test::WriteFileBytes(
      Path("d.DDD"), "A 1.1.2000.10:0000\r\nbroken line\r\nB 2.2.2002\r\nC 3.3.2003\r\n"));
  // Indexes count the broken line, so 0 is A and 3 is C. Index 17 lies past the end and is ignored
  // without making the deletion fail.
  const int gone[] = {0, 3, 17};
  ASSERT_TRUE(DeleteChartFileRecords(Path("d.DDD"), gone));
  const std::string text = test::ReadFileBytes(Path("d.DDD"));
  EXPECT_EQ(text.find("A "), std::string::npos);
  EXPECT_NE(text.find("broken line\r\n"), std::string::npos);
  EXPECT_NE(text.find("B 2.2.2002"), std::string::npos);
  EXPECT_EQ(text.find("C "), std::string::npos);

  // A write that fails leaves the old file.
  const std::string before = test::ReadFileBytes(Path("m.QRN"));
  // The failure switch stays on until it is turned off. The check in between is an EXPECT, so that
  // a failed check can't leave the test early with the switch still set.
  platform::SetFailRenameForTests(true);
  const int first[] = {0};
  EXPECT_FALSE(DeleteChartFileRecords(Path("m.QRN"), first));
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(test::ReadFileBytes(Path("m.QRN")), before);
  ASSERT_TRUE(DeleteChartFileRecords(Path("m.QRN"), first));
  const std::vector<TChartDbRecord> left = ReadAll("m.QRN");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].Name, "third");
}

// Five charts as another program writes them: local times with their zones,
// a tab and a control character in names (fields separated by tabs in a
// comma file), dates with leading zeros, lines ended by LF alone and a
// blank line between. Deleting one chart leaves the
// other four lines as they were, byte for byte (written again from their
// charts they would lose their zones, their names' characters and their
// dates' form).
TEST_F(ChartFilesTest, DeletingFromATextFileKeepsTheOtherLinesByteForByte) {
  struct Case {
    const char* file;
    std::vector<std::string> lines;  // a blank line in the middle
  } cases[] = {
      {"foreign.DDD",
       {"Crash 19.10.1987.14:3015(55.4500N,37.3700E,3E00)\r\n",
        "Tab\tname 02.01.2001.09:3000(40.4251N,74.0023W,5W00)\n", "\r\n", "Bell\x07 01.01.2000\r\n",
        "Delhi 3.3.1950.0:0000(28.3000,77.1500,5E30)\r\n", "Last 29.2.2008.23:5959"}},
      {"foreign.CSV",
       {"Market crash,10/19/1987,14.3015,55.4500N,37.3700E,3.0000E\r\n",
        "NYSE open\t1/2/2001\t9.3000\t40.4251N\t74.0023W\t5.0000W\n", "\r\n",
        "Bell\x07,1/1/2000,12.0000,0.0000N,0.0000E,0.0000E\r\n",
        "Delhi,3/3/1950,0.0000,28.3000N,77.1500E,5.3000E\r\n",
        "Last,2/29/2008,23.5959,1.0000S,1.0000W,1.0000W"}},
  };
  for (const Case& c : cases) {
    // These are the first chart, the one right after the blank line, and the last, whose line has
    // no line ending.
    for (const int gone : {0, 2, 4}) {
      SCOPED_TRACE(std::string(c.file) + " without chart " + std::to_string(gone));
      std::string text, expected;
      // Here i counts lines and chart counts charts. A blank line always stays in the expected
      // text and doesn't advance chart, so chart 2 is the fourth line.
      for (std::size_t i = 0, chart = 0; i < c.lines.size(); ++i) {
        text += c.lines[i];
        const bool blank = c.lines[i] == "\r\n";
        if (blank || static_cast<int>(chart) != gone) expected += c.lines[i];
        if (!blank) ++chart;
      }
      ASSERT_TRUE(test::WriteFileBytes(Path(c.file), text));
      std::vector<int> results;
      ASSERT_EQ(ReadAll(c.file, &results).size(), 5u) << "five charts that read";
      const std::vector<TChartDbRecord> before = ReadAll(c.file);
      const int indexes[] = {gone};
      ASSERT_TRUE(DeleteChartFileRecords(Path(c.file), indexes));
      EXPECT_EQ(test::ReadFileBytes(Path(c.file)), expected);
      const std::vector<TChartDbRecord> after = ReadAll(c.file);
      ASSERT_EQ(after.size(), 4u);
      // The index i walks the charts before the deletion and j those after it; j stands still at
      // the deleted one.
      for (std::size_t i = 0, j = 0; i < before.size(); ++i) {
        if (static_cast<int>(i) == gone) continue;
        EXPECT_EQ(after[j].Name, before[i].Name);
        EXPECT_EQ(after[j].Header.TimeZone, before[i].Header.TimeZone);
        ++j;
      }
    }
  }
}

TEST_F(ChartFilesTest, ScrambledRecordsNeedTheirMarker) {
  std::array<std::uint8_t, kChartDbRecordBytes> bytes{};
  TChartDbRecord plain = Charts()[0];
  plain.Name = "Abc";
  EncodeChartDbRecord(plain, bytes);
  // Scramble it as the settings below describe: key (1 * 256 + 2) * 3 mod 251.
  const std::uint8_t key = static_cast<std::uint8_t>(((1 * 256 + 2) * 3) % 251);
  // Only the three letters of the name are scrambled; its length byte at 125 stays plain. Of year,
  // month and day only the first byte is changed.
  for (std::size_t i = 126; i < 129; ++i) bytes[i] ^= key;
  bytes[0] ^= key;
  bytes[2] ^= key;
  bytes[4] ^= key;
  // The length byte and up to 70 characters take bytes 228 to 298, ending right before the marker
  // at 299. On reading, this text is appended to the name after an "@".
  PutShortString(bytes.data() + 228, "tag", 70);
  std::copy_n("MARK!", 5, bytes.begin() + 299);
  bytes[304] = 1;
  bytes[305] = 2;
  ASSERT_TRUE(test::WriteFileBytes(
      Path("s.QRN"), std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size())));

  // No marker set: taken as stored.
  std::vector<TChartDbRecord> back = ReadAll("s.QRN");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_NE(back[0].Name, "Abc@tag");

  ChartFiles().ScrambleMarker = "MARK!";
  ChartFiles().ScrambleMultiplier = 3;
  ChartFiles().ScrambleModulus = 251;
  back = ReadAll("s.QRN");
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].Name, "Abc@tag");
  EXPECT_EQ(back[0].Header.Year, 1987);
  EXPECT_EQ(back[0].Header.Day, 19);
  // Extension index 71 is the first byte of the marker. With it cleared, the decoded record no
  // longer looks scrambled.
  EXPECT_EQ(back[0].Extension[299 - 228], 0);  // the marker is cleared
}

}  // namespace
}  // namespace pendrel
