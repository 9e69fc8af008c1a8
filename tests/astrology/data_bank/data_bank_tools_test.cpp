// The plain parts of the data bank tools: the walk over a folder tree of
// chart files, the name matching and the per-file search of Find Record,
// the categories of the standard data bank and the favourites file.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astro_kernel/database/chart_files.h"
#include "astrology/data_bank/favourite_charts.h"
#include "astrology/data_bank/record_search.h"
#include "astrology/data_bank/standard_bank.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel::test {
namespace {

using Names = std::vector<std::string>;
using platform::Cp1251;

// Writes small chart files with the program's own writer and checks what the data bank functions
// make of them. The search tests share a folder tree that RecordSearchTest lays out before each
// test. Data flows in steps there: the walk yields paths, the search keeps the paths with a
// matching name, and the names of one file are then stepped through match by match. The bank and
// favourites tests work on fixed file names in the fixture's folder and look past the names at the
// other parts of a record. Name matching, categories and criteria are tested on plain strings.
TBirthData Birth(int day) {
  TBirthData b;
  b.Year = 1970;
  b.Month = 5;
  b.Day = day;
  // Times and angles are packed, with two digits each for minutes and seconds after the point:
  // 13.4530 is 13:45:30 and 46.57 is 46°57', not 46.57 degrees.
  b.LocalTime = 13.4530;
  b.TimeZone = 2;
  b.Text = "Bern";
  b.Latitude = 46.57;
  b.Longitude = 7.26;
  return b;
}

// A chart file of the given names, written by the program's own writer.
void WriteCharts(const std::string& file, const Names& names) {
  std::vector<TChartDbRecord> records;
  for (std::size_t i = 0; i < names.size(); ++i)
    records.push_back(ChartToDbRecord(Birth(static_cast<int>(i) + 1), names[i]));
  // A failed ASSERT returns from this helper alone; the calling test goes on. It also needs the
  // function to return void.
  ASSERT_TRUE(WriteChartFile(records, file)) << file;
}

// The tree mixes files the walk should list with ones it should pass over. Extensions come in both
// cases, so a mask that minded case would lose a.QRN or z.qrn.
class RecordSearchTest : public ProgramDirTest {
 protected:
  void SetUp() override {
    namespace fs = std::filesystem;
    // Missing parents are made too, so "Sub1/Deep" also gives Sub1. The folders must exist before
    // the charts are written into them.
    for (const char* sub : {"Sub1/Deep", "Alpha", ".hidden"})
      fs::create_directories(dir_.file(sub));
    WriteCharts(dir_.file("a.QRN"), {"Smith", "Jones"});
    WriteCharts(dir_.file("b.ddd"), {"Goldsmith"});
    // A chart file by its extension with nothing in it: the walk lists it, but it yields no names.
    ASSERT_TRUE(WriteFileBytes(dir_.file("c.KVX"), ""));
    WriteCharts(dir_.file("d.wdd"), {"SMIRNOV", "Ann", "Smithers"});
    WriteCharts(dir_.file("z.qrn"), {"Zed"});
    // Holds the very text that is searched for, so a search through raw contents would wrongly
    // find it.
    ASSERT_TRUE(WriteFileBytes(dir_.file("notes.txt"), "Smith"));
    WriteCharts(dir_.file("Sub1/e.qrn"), {"Bob", "Smith"});
    WriteCharts(dir_.file("Sub1/Deep/f.QRN"), {"Cid"});
    WriteCharts(dir_.file("Alpha/g.wdd"), {"Eve"});
    WriteCharts(dir_.file(".hidden/h.qrn"), {"Smith"});
    // Following this link would list the files of Sub1 a second time.
    fs::create_directory_symlink(dir_.file("Sub1"), dir_.file("Link"));
  }
};

TEST_F(RecordSearchTest, TheWalkListsEachFoldersFilesBeforeItsSubFolders) {
  Names files;
  int steps = 0;
  ScanChartFolderTree(dir_.path(), files, [&steps] { ++steps; });
  const std::string d = dir_.path();
  // The masks in their order within a folder, then the plain sub-folders
  // by name; the hidden folder and the link are not entered.
  EXPECT_EQ(files, (Names{d + "a.QRN", d + "z.qrn", d + "b.ddd", d + "c.KVX", d + "d.wdd",
                          d + "Alpha/g.wdd", d + "Sub1/e.qrn", d + "Sub1/Deep/f.QRN"}));
  // The number of calls isn't fixed, but there is at least one for each listed file, here 8.
  EXPECT_GE(steps, static_cast<int>(files.size()));

  files.clear();
  // The scan of a single folder doesn't go down into Deep. The folder is given without a closing
  // slash, and the paths still come out with one.
  ScanChartFolder(d + "Sub1", files);
  EXPECT_EQ(files, Names{d + "Sub1/e.qrn"});
  files.clear();
  // A folder that doesn't exist gives an empty list, not an exception.
  ScanChartFolderTree(d + "missing/", files);
  EXPECT_TRUE(files.empty());
  EXPECT_EQ(JoinFolderAndName("/x/", "a.qrn"), "/x/a.qrn");
  EXPECT_EQ(JoinFolderAndName("/x", "a.qrn"), "/x/a.qrn");
}

TEST(RecordNameMatching, ModesCaseAndCyrillicLetters) {
  // In code page 1251 a Cyrillic letter is one byte above 127, so ignoring case has to cover more
  // than the ASCII letters.
  const std::string smirnov = Cp1251(u8"Смирнов");
  const std::string kuzmin = Cp1251(u8"Кузьмин");
  struct Case {
    const char* name;
    TRecordQuery query;
    Names matching;
  };
  const Names names = {"Smith", "SMIRNOV", "Goldsmith", smirnov, kuzmin};
  // Matches are listed in the order of names. With case kept, the fragment "smi" is in Goldsmith
  // but not in Smith, which has a capital S. An empty text would be a part of any string, yet it
  // is held to match nothing.
  const Case cases[] = {
      {"beginning with", {"smi", kMatchBeginning, false}, {"Smith", "SMIRNOV"}},
      {"containing", {"smi", kMatchFragment, false}, {"Smith", "SMIRNOV", "Goldsmith"}},
      {"case sensitive", {"Smi", kMatchBeginning, true}, {"Smith"}},
      {"case sensitive fragment", {"smi", kMatchFragment, true}, {"Goldsmith"}},
      {"Cyrillic beginning", {Cp1251(u8"СМИ"), kMatchBeginning, false}, {smirnov}},
      {"Cyrillic fragment", {Cp1251(u8"зьм"), kMatchFragment, false}, {kuzmin}},
      {"Cyrillic case sensitive", {Cp1251(u8"сми"), kMatchBeginning, true}, {}},
      {"an empty text", {"", kMatchFragment, false}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Names matched;
    for (const std::string& n : names)
      if (RecordNameMatches(c.query, n)) matched.push_back(n);
    EXPECT_EQ(matched, c.matching);
  }
}

TEST_F(RecordSearchTest, TheSearchFindsEachFileOnceAndTheNextButtonWalksItsMatches) {
  Names files;
  ScanChartFolderTree(dir_.path(), files);
  files.push_back(dir_.file("notes.txt"));  // a listed file of another kind
  const TRecordQuery smi{"smi", kMatchBeginning, false};
  const std::string d = dir_.path();
  // d.wdd has two matching names and is listed once; b.ddd is left out because Goldsmith doesn't
  // begin with the text.
  EXPECT_EQ(FindMatchingChartFiles(files, smi),
            (Names{d + "a.QRN", d + "d.wdd", d + "Sub1/e.qrn"}));
  EXPECT_TRUE(FindMatchingChartFiles(files, TRecordQuery{}).empty());
  EXPECT_TRUE(ChartFileNames(dir_.file("notes.txt")).empty());
  EXPECT_TRUE(ChartFileNames(dir_.file("c.KVX")).empty());

  const Names names = ChartFileNames(dir_.file("d.wdd"));
  EXPECT_EQ(names, (Names{"SMIRNOV", "Ann", "Smithers"}));
  // The search starts after the given row, so -1 begins at the top. From row 0 it skips Ann in row
  // 1 and stops at 2.
  EXPECT_EQ(NextMatchingName(names, -1, smi), 0);
  EXPECT_EQ(NextMatchingName(names, 0, smi), 2);
  EXPECT_EQ(NextMatchingName(names, 2, smi), -1);  // no wrapping around
  EXPECT_EQ(NextMatchingName(names, -1, TRecordQuery{}), -1);
}

TEST_F(ProgramDirTest, EveryLineOfATextChartFileKeepsItsRow) {
  WriteCharts(dir_.file("t.ddd"), {"Ann", "Bob"});
  const std::string text = ReadFileBytes(dir_.file("t.ddd"));
  // Cuts off the first line with its line end and leaves Bob's line, so the file written next has
  // the rows Ann, Bob, a bad line and Bob again.
  const std::string bob = text.substr(text.find("\r\n") + 2);
  ASSERT_TRUE(WriteFileBytes(dir_.file("t.ddd"), text + "not a chart line\r\n" + bob));
  const Names names = ChartFileNames(dir_.file("t.ddd"));
  // Row i is the file's chart i as the chart-file reader counts them, a
  // line that does not read among them.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_EQ(names[0], "Ann");
  EXPECT_EQ(names[1], "Bob");
  EXPECT_EQ(names[3], "Bob");
  TChartFile file;
  ASSERT_TRUE(file.Open(dir_.file("t.ddd"), 2));
  TChartDbRecord r;
  // Index 2 is the bad line here as well, so a row of the name list can be used as it is to read
  // that chart.
  EXPECT_EQ(file.ReadAt(2, r), kChartReadBadLine);
}

// ---- The standard data bank ----------------------------------------------

TEST(StandardBank, CategoriesAreTheSecondWordBetweenAts) {
  struct Case {
    const char* name;
    const char* category;
  };
  // A run of @ counts as one separator and a leading one opens no word: in "@Lead@X,Various cases"
  // the first word is Lead and the second is the category. Without a second word the category is
  // empty.
  const Case cases[] = {
      {"Ann@MU,Musician@x", "MU,Musician"},
      {"Ann@@MU,Musician", "MU,Musician"},
      {"@Lead@X,Various cases", "X,Various cases"},
      {"Ann@MU", "MU"},
      {"Ann", ""},
      {"Ann@", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChartCategory(c.name), c.category);
  }
  ASSERT_EQ(StandardBankCriteria().size(), 20u);
  EXPECT_STREQ(StandardBankCriteria()[0], "MI,Military man");
  EXPECT_STREQ(StandardBankCriteria()[19], "KP,Psychological diseases; drugs");
}

TEST(StandardBank, CriteriaSelectTheUnionOfWholeTexts) {
  const Names names = {"Ann@MU,Musician",       "Bob@A,Astrologer", "Cid@MU", "Dan",
                       "Eve@MU,Musician@extra", "Fay@mu,musician"};
  // Row 4 matches because its third word is left aside. Row 2 has just part of the text and row 5
  // differs in case, so neither is taken.
  EXPECT_EQ(RowsMatchingCriteria(names, Names{"MU,Musician"}), (std::vector<int>{0, 4}));
  // The rows come in the order of the names, not of the criteria: the astrologer criterion is
  // given first, but its row 1 stands between 0 and 4.
  EXPECT_EQ(RowsMatchingCriteria(names, Names{"A,Astrologer", "MU,Musician"}),
            (std::vector<int>{0, 1, 4}));
  EXPECT_TRUE(RowsMatchingCriteria(names, Names{}).empty());
}

TEST_F(ProgramDirTest, TickedChartsComeBackWholeInFileOrder) {
  EXPECT_FALSE(StandardDataBankExists());
  std::vector<TChartDbRecord> records;
  for (int i = 0; i < 4; ++i) {
    TChartDbRecord r = ChartToDbRecord(Birth(i + 1), "P" + std::to_string(i) + "@MU,Musician");
    r.Reserved = 7;
    // Ties the extension to the chart: the one of day 4 holds 13, so a record put together from
    // two charts would show.
    r.Extension[0] = static_cast<std::uint8_t>(10 + i);
    records.push_back(r);
  }
  ASSERT_TRUE(WriteChartFile(records, dir_.file("REZ_DB.QRN")));
  EXPECT_TRUE(StandardDataBankExists());
  EXPECT_EQ(StandardDataBankFile(), dir_.file("REZ_DB.QRN"));
  const std::vector<TChartDbRecord> taken =
      ReadTickedCharts(StandardDataBankFile(), std::vector<bool>{false, true, false, true});
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].Name, "P1@MU,Musician");
  EXPECT_EQ(taken[1].Name, "P3@MU,Musician");
  EXPECT_EQ(taken[1].Reserved, 7);
  EXPECT_EQ(taken[1].Extension[0], 13);
  EXPECT_EQ(taken[1].Header.Day, 4);
}

// ---- The favourites file -------------------------------------------------

TEST_F(ProgramDirTest, FavouritesAreKeptAsPlainRecords) {
  EXPECT_TRUE(LoadFavourites().empty());
  std::array<std::uint8_t, kChartExtensionBytes> contact{};
  contact[0] = 5;
  // One byte at the start and one far in, so an extension cut short on the way would be noticed.
  contact[140] = 9;
  const TChartDbRecord a = NewFavourite(Birth(1), std::string(120, 'a'), contact);
  EXPECT_EQ(a.Name, std::string(100, 'a'));
  EXPECT_EQ(a.Reserved, 1);
  EXPECT_EQ(a.Mark, 0);
  EXPECT_EQ(a.Extension, contact);
  const TChartDbRecord b = NewFavourite(Birth(2), "Bob", {});
  ASSERT_TRUE(SaveFavourites(std::vector<TChartDbRecord>{a, b}));

  // The file should be the encoded records one after another, with no header and nothing between
  // them.
  std::string expected;
  for (const TChartDbRecord& r : {a, b}) {
    std::array<std::uint8_t, kChartDbRecordBytes> bytes{};
    EncodeChartDbRecord(r, bytes);
    // The size is passed because a record can contain zero bytes, at which a plain C string would
    // end.
    expected.append(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  EXPECT_EQ(ReadFileBytes(dir_.file("Favirite.qrn")), expected);

  std::vector<TChartDbRecord> back = LoadFavourites();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].Name, a.Name);
  EXPECT_EQ(back[0].Extension, contact);
  EXPECT_EQ(back[1].Reserved, 1);
  EXPECT_EQ(back[1].Header.Day, 2);

  // Saving an empty list empties the file; the two earlier records must not stay.
  ASSERT_TRUE(SaveFavourites({}));
  EXPECT_EQ(ReadFileBytes(dir_.file("Favirite.qrn")), "");
  EXPECT_TRUE(LoadFavourites().empty());
}

}  // namespace
}  // namespace pendrel::test
