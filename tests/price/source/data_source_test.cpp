/*
 * Checks how the description of a price source is written to one line of text, read back, cleared
 * and shown as a caption, and what state the price library has after its start. Lines in the
 * current form must survive a round trip, while older or damaged ones are read field by field over
 * the values already in the target. Several tests therefore fill the target with odd values first,
 * to tell a field that was read from one that was kept.
 */
#include "price/source/data_source.h"

#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// The line as the history options store it: fields joined by byte 1.
std::string Line(std::initializer_list<std::string> fields) {
  // The first field must not be empty: the separator is added only once the line holds something,
  // so an empty start would shift all later fields by one.
  std::string line;
  for (const std::string& f : fields) {
    if (!line.empty()) line += '\x01';
    line += f;
  }
  return line;
}

// Seven column numbers, each closed by byte 2, the last one included. The literals are split
// because a hex escape takes in every hex digit that follows: \x02 directly before a 0 would
// become one longer escape.
const std::string kZeroColumns =
    "0\x02"
    "0\x02"
    "0\x02"
    "0\x02"
    "0\x02"
    "0\x02"
    "0\x02";

TDataFeed_Info Fresh() {
  TDataFeed_Info source;
  ClearDataSource(source);
  return source;
}

TEST(DataSourceText, FreshDescriptionWritesTheStoredLine) {
  // Empty texts are stored as a single space, which reads back as empty, and the version mark ends
  // the line.
  EXPECT_EQ(DataSourceToText(Fresh()), Line({"0", " ", " ", "0", "0", "0", kZeroColumns, "0", "0",
                                             "0", "0", "0", " ", "D", "0", " ", "VER1"}));
}

TEST(DataSourceText, WrittenDescriptionsReadBackEqual) {
  TDataFeed_Info full;
  full.Kind = kSourceFile;
  full.FromFile = {2,    "/data/ms", "/data/ms/ibm.txt", 7, 3, 5, {1, 2, 3, 4, 5, 6, 0}, true, 1,
                   true, true};
  full.Symbol = "$INDU";
  full.Interval = "5S";
  full.BarAmount = 500000;
  full.FeedFileName = "/tmp/feed.txt";
  TDataFeed_Info esignal_without_symbol = Fresh();
  esignal_without_symbol.Kind = kSourceESignal;
  for (const TDataFeed_Info& written : {Fresh(), full, esignal_without_symbol}) {
    TDataFeed_Info read;
    read.FromFile.DateLayout = 99;  // read over other values
    read.Symbol = "old";
    DataSourceFromText(read, DataSourceToText(written));
    EXPECT_EQ(read, written) << DataSourceToText(written);
  }
  TDataFeed_Info read;
  DataSourceFromText(read, DataSourceToText(esignal_without_symbol));
  EXPECT_TRUE(DataSourceIsEmpty(read));
}

TEST(DataSourceText, OlderAndDamagedLines) {
  TDataFeed_Info source;
  source.FromFile.DateLayout = 4;
  // The value 9 marks entries that the line does not set: only the first and third column numbers
  // are readable, so the other five must still be 9 afterwards.
  source.FromFile.Columns = {9, 9, 9, 9, 9, 9, 9};
  source.Kind = 5;
  // Without the version mark the kinds count one lower: kind 0 is a file.
  DataSourceFromText(source, Line({"1", " ", "ibm.txt", "x", "2", "3",
                                   "1\x02z\x02"
                                   "3\x02",
                                   "1", "0", "7", "0", "0", " ", "D", "lots"}));
  EXPECT_EQ(source.Kind, kSourceFile);
  EXPECT_EQ(source.FromFile.FileKind, 1);
  EXPECT_EQ(source.FromFile.FileName, "ibm.txt");
  EXPECT_EQ(source.FromFile.DateLayout, 4);  // "x" keeps the old layout
  EXPECT_EQ(source.FromFile.TimeLayout, 2);
  EXPECT_EQ(source.FromFile.Columns, (std::array<std::uint8_t, 7>{1, 9, 3, 9, 9, 9, 9}));
  EXPECT_TRUE(source.FromFile.ExcludeDoubles);
  EXPECT_TRUE(source.FromFile.TwoDigitYears2000);
  EXPECT_EQ(source.BarAmount, 1000);  // not a number
  EXPECT_EQ(source.FeedFileName, "");

  // A garbage line keeps every number and empties the texts.
  TDataFeed_Info kept = source;
  // This line has no version mark either, so the kept kind is raised by one just as a kind read
  // from an older line would be.
  DataSourceFromText(kept, "garbage");
  EXPECT_EQ(kept.FromFile.TimeLayout, 2);
  EXPECT_EQ(kept.Kind, kSourceFile + 1);
  EXPECT_EQ(kept.FromFile.FileName, "");

  // The older form's largest kind names no source and stays so, without
  // running past the integer's end.
  TDataFeed_Info largest = Fresh();
  const std::string older =
      "1\x01"
      "1\x01"
      "1\x01"
      "1\x01"
      "1\x01"
      "1\x01"
      "1\x01"
      "1\x01"
      "1\x01"
      "1\x01"
      "1\x01"
      "2147483647";
  // Eleven fields of two bytes come before the kind, 22 bytes, and the ten digits make 32. The
  // prefix of 22 bytes is reused below with another kind.
  ASSERT_EQ(older.size(), 32u);
  DataSourceFromText(largest, older);
  EXPECT_EQ(largest.Kind, std::numeric_limits<std::int32_t>::max());
  DataSourceFromText(largest, older.substr(0, 22) + "-7");
  // The shift by one applies to negative kinds as well: -7 becomes -6. Only the largest integer is
  // exempt, since adding 1 would overflow.
  EXPECT_EQ(largest.Kind, -6);

  // Long symbols are cut to 50 bytes.
  TDataFeed_Info cut = Fresh();
  cut.Symbol = std::string(80, 'S');
  DataSourceFromText(cut, DataSourceToText(cut));
  EXPECT_EQ(cut.Symbol, std::string(50, 'S'));
}

TEST(DataSourceText, CaptionsAndEmptiness) {
  TDataFeed_Info esignal = Fresh();
  esignal.Kind = kSourceESignal;
  EXPECT_EQ(DataSourceText(esignal), "");
  EXPECT_TRUE(DataSourceIsEmpty(esignal));
  esignal.Symbol = "$INDU";
  EXPECT_EQ(DataSourceText(esignal), "eSignal: $INDU");
  EXPECT_FALSE(DataSourceIsEmpty(esignal));
  esignal.Symbol = std::string(50, 'Q');
  // The prefix "eSignal: " takes 9 bytes, and all 50 of the symbol follow it.
  EXPECT_EQ(DataSourceText(esignal).size(), 59u);

  TDataFeed_Info file = Fresh();
  file.Kind = kSourceFile;
  EXPECT_TRUE(DataSourceIsEmpty(file));
  // Both kinds of slash end the folder part, whatever platform the test runs on.
  file.FromFile.FileName = "C:\\Data\\ibm.txt";
  EXPECT_EQ(DataSourceText(file), "file: ibm.txt");
  file.FromFile.FileName = "/home/t/data/ibm.txt";
  EXPECT_EQ(DataSourceText(file), "file: ibm.txt");
  EXPECT_FALSE(DataSourceIsEmpty(file));

  // Symbol and file name are both set here, so it is the kind alone that makes these descriptions
  // empty.
  for (std::int32_t kind : {0, 3, 4, 5, 6}) {
    TDataFeed_Info other = file;
    other.Symbol = "$INDU";
    other.Kind = kind;
    EXPECT_TRUE(DataSourceIsEmpty(other)) << kind;
    EXPECT_EQ(DataSourceText(other), "") << kind;
  }
}

TEST(DataSourceText, ClearKeepsKindLayoutsAndAmount) {
  TDataFeed_Info source;
  source.Kind = kSourceESignal;
  source.FromFile = {1, "f", "n", 3, 4, 5, {1, 1, 1, 1, 1, 1, 1}, true, 1, true, true};
  source.Symbol = "IBM";
  source.Interval = "W";
  source.BarAmount = 77;
  source.FeedFileName = "feed";
  // Copying the filled source and changing only what clearing may touch makes the comparison fail
  // if any other member is altered. Interval goes back to "D" and is not emptied.
  TDataFeed_Info expected = source;
  expected.FromFile.Folder = expected.FromFile.FileName = expected.FeedFileName = "";
  expected.Symbol = "";
  expected.Interval = "D";
  ClearDataSource(source);
  EXPECT_EQ(source, expected);
}

class PriceHistorySource : public test::ProgramStateTest {};

TEST_F(PriceHistorySource, NewHistoryStartsWithAClearedSource) {
  TTime_Set history(1000, 1.0);
  EXPECT_EQ(DataSourceToText(history.DataSource), DataSourceToText(Fresh()));
}

class PriceLibraryStart : public test::ProgramStateTest {};

TEST_F(PriceLibraryStart, LoadsTheDefaultZoneHistoryWhenPresent) {
  // Stale values are planted first: the start must reset them even when there is no zone file to
  // load, and its false result reports just that absence.
  PriceProgram().MarkedBarIndex = 12;
  PriceProgram().SlopeText = "1.5$/d";
  DefaultZoneHistory().Place = "stale";
  EXPECT_FALSE(StartPriceLibrary());
  EXPECT_TRUE(DefaultZoneHistory().Periods.empty());
  EXPECT_EQ(DefaultZoneHistory().Place, "");
  EXPECT_EQ(PriceProgram().MarkedBarIndex, -1);
  EXPECT_EQ(PriceProgram().SlopeText, "");

  ASSERT_TRUE(
      test::WriteFileBytes(dir_.file("TZ.tz_def"), "Place=New York\r\n5.0,11,1,1998,2\r\n"));
  EXPECT_TRUE(StartPriceLibrary());
  EXPECT_EQ(DefaultZoneHistory().Place, "New York");
  ASSERT_EQ(DefaultZoneHistory().Periods.size(), 1u);
  // The file holds 5.0 and the period holds -5.0: reading turns the sign round.
  EXPECT_EQ(DefaultZoneHistory().Periods[0].Offset, -5.0);
}

}  // namespace
}  // namespace pendrel
