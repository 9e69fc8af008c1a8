// The record operations of the chart-data dialog's data bank panel on
// fixture files made with the program's own chart-file writer: loading,
// the find field, a chart from the fields, adding, the rows Delete takes,
// a new file and the HTML option lines.
#include "astrology/chart_data/data_bank_panel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_files.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "program_state.h"

namespace pendrel {
namespace {

using Names = std::vector<std::string>;

TBirthData Birth(int day) {
  TBirthData b;
  b.Year = 1970;
  b.Month = 5;
  b.Day = day;
  b.LocalTime = 13.4530;
  b.TimeZone = -5;
  b.Text = "Boston";
  b.Latitude = 42.21;
  b.Longitude = -71.04;
  return b;
}

std::vector<TChartDbRecord> Charts(const Names& names) {
  std::vector<TChartDbRecord> records;
  for (std::size_t i = 0; i < names.size(); ++i)
    records.push_back(ChartToDbRecord(Birth(static_cast<int>(i) + 1), names[i]));
  return records;
}

Names NamesOf(const std::vector<TChartDbRecord>& records) {
  Names names;
  for (const TChartDbRecord& r : records) names.push_back(r.Name);
  return names;
}

class DataBankPanel : public test::ProgramStateTest {};

TEST_F(DataBankPanel, TheFileListAndLoadingAFile) {
  for (const char* name : {"a.QRN", "b.ddd", "c.Kvx", "d.WDD", "eqrn", "f.txt", "g.csv"})
    ASSERT_TRUE(WriteChartFile(Charts({"X"}), dir_.file(name)) ||
                test::WriteFileBytes(dir_.file(name), "x"));
  // The mask as it stands: its first entry has no dot.
  EXPECT_EQ(DataBankFiles(dir_.path()), (Names{"a.QRN", "b.ddd", "c.Kvx", "d.WDD", "eqrn"}));

  ASSERT_TRUE(WriteChartFile(Charts({"Jones", "Smith"}), dir_.file("a.QRN")));
  const std::vector<TChartDbRecord> loaded = LoadDataBankFile(dir_.file("a.QRN"));
  EXPECT_EQ(NamesOf(loaded), (Names{"Jones", "Smith"}));
  for (const TChartDbRecord& r : loaded) EXPECT_EQ(r.Reserved, 1);
  EXPECT_EQ(loaded[1].Header.Day, 2);
  // Another kind, a missing file: nothing.
  EXPECT_TRUE(LoadDataBankFile(dir_.file("f.txt")).empty());
  EXPECT_TRUE(LoadDataBankFile(dir_.file("missing.qrn")).empty());
}

TEST_F(DataBankPanel, TheFindFieldMatchesTheStartOfNamesInAnyCase) {
  const std::vector<TChartDbRecord> records =
      Charts({"Goldsmith", "Smith", "smirnov", platform::Cp1251(u8"Иванов")});
  struct Case {
    std::string text;
    std::optional<int> row;
  } cases[] = {
      {"smi", 1},
      {"SMIR", 2},
      {platform::Cp1251(u8"иВА"), 3},
      {"old", std::nullopt},  // inside a name only
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(FindDataBankRow(records, c.text), c.row) << c.text;
}

TEST_F(DataBankPanel, AChartFromTheFieldsAndBack) {
  TChartDataFields f;
  f.Name = std::string(120, 'n');
  f.Year = 2008;
  f.Month = 3;
  f.Day = 5;
  f.Time = 1.05;
  f.Pm = true;
  f.Zone = 5;
  f.ZoneEast = false;
  f.Place = std::string(90, 'p');
  f.Latitude = 40.4251;
  f.North = true;
  f.Longitude = 74.0023;
  f.East = false;
  f.Contact[0] = 3;
  const TChartDbRecord r = DataBankRecordFromFields(f, true);
  EXPECT_EQ(r.Name, std::string(100, 'n'));
  EXPECT_EQ(r.Reserved, 0);
  EXPECT_EQ(r.Mark, 0);
  EXPECT_EQ(r.Header.LocalTime, 13.05);
  EXPECT_EQ(r.Header.TimeZone, -5.0);
  EXPECT_EQ(r.Header.Text, std::string(78, 'p'));
  EXPECT_EQ(r.Header.Latitude, 40.4251);
  EXPECT_EQ(r.Header.Longitude, -74.0023);
  EXPECT_EQ(r.Header.FurtherValue, 0.0);
  EXPECT_EQ(r.Extension[0], 3);

  // Export: -5 selects "EST" (row 15), the 12-hour split with pm.
  const TChartDataFields shown = DataBankRecordFields(r, true);
  EXPECT_EQ(shown.ZoneRow, 15);
  EXPECT_FALSE(shown.ZoneEast);
  EXPECT_DOUBLE_EQ(shown.Time, 1.05);
  EXPECT_TRUE(shown.Pm);
  EXPECT_EQ(shown.Contact[0], 3);
}

TEST_F(DataBankPanel, AddingKeepsTheFilesChartsInEveryKind) {
  TChartDbRecord added = ChartToDbRecord(Birth(9), "Added");
  for (const char* name : {"bank.qrn", "bank.wdd", "bank.ddd"}) {
    SCOPED_TRACE(name);
    const std::string file = dir_.file(name);
    ASSERT_TRUE(WriteChartFile(Charts({"Jones", "Smith"}), file));
    ASSERT_TRUE(AppendDataBankRecord(file, added));
    const std::vector<TChartDbRecord> loaded = LoadDataBankFile(file);
    EXPECT_EQ(NamesOf(loaded), (Names{"Jones", "Smith", "Added"}));
    EXPECT_EQ(loaded.back().Header.Day, 9);
  }
  // A line no reader takes stays where it was.
  const std::string text = dir_.file("odd.ddd");
  ASSERT_TRUE(test::WriteFileBytes(text, "no chart here\r\n"));
  ASSERT_TRUE(AppendDataBankRecord(text, added));
  EXPECT_EQ(test::ReadFileBytes(text).rfind("no chart here\r\n", 0), 0u);
  // A missing file gets the one chart; a kind that is not written refuses.
  ASSERT_TRUE(AppendDataBankRecord(dir_.file("new.qrn"), added));
  EXPECT_EQ(NamesOf(LoadDataBankFile(dir_.file("new.qrn"))), (Names{"Added"}));
  EXPECT_FALSE(AppendDataBankRecord(dir_.file("bank.txt"), added));
}

TEST_F(DataBankPanel, DeleteTakesTheSelectedRowsOnly) {
  struct Case {
    const char* name;
    int focused;
    std::vector<int> selected;
    std::vector<int> rows;
  } cases[] = {
      {"focused among them first", 3, {1, 3, 4}, {3, 1, 4}},
      {"focused but not selected", 0, {2, 4}, {2, 4}},
      {"nothing selected", 2, {}, {}},
      {"no focus", -1, {4, 1}, {1, 4}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataBankDeleteRows(c.focused, c.selected), c.rows) << c.name;
  EXPECT_EQ(DataBankDeleteQuestion(3), "Do you want delete 3 charts");
}

TEST_F(DataBankPanel, NewFilesAndTheOptionLines) {
  const std::string file = dir_.file("old.wdd");
  ASSERT_TRUE(WriteChartFile(Charts({"Jones"}), file));
  CreateEmptyDataBank(file);
  EXPECT_EQ(test::ReadFileBytes(file), "");
  // A folder that is not there: no file, no complaint.
  CreateEmptyDataBank(dir_.file("none/new.wdd"));

  const std::vector<TChartDbRecord> records = Charts({"  Smith \t", "A<b> & \"c\""});
  EXPECT_EQ(HeadersText(records),
            "<option>Smith</option>\r\n"
            "<option>A&lt;b&gt; &amp; &quot;c&quot;</option>\r\n");
  ASSERT_TRUE(WriteHeadersFile(records));
  EXPECT_EQ(test::ReadFileBytes(dir_.file(kHeadersFileName)), HeadersText(records));
}

// A bank under the longest name the file system takes, and one in a folder
// and of a name outside code page 1251, in every kind: listed, added to
// and read back, written where the user keeps it.
TEST_F(DataBankPanel, BanksUnderAnyNameTheFileSystemTakes) {
  const std::string folder = platform::FromNativePath(
      platform::NativePath(dir_.path()) + reinterpret_cast<const char*>(u8"josé/株価/"));
  ASSERT_TRUE(std::filesystem::create_directories(platform::NativePath(folder)));
  const TChartDbRecord added = ChartToDbRecord(Birth(9), "Added");
  for (const char* extension : {".qrn", ".wdd", ".ddd"}) {
    const std::string longest = std::string(255 - 4, 'b') + extension;
    const std::string marked =
        platform::FromNativePath(reinterpret_cast<const char*>(u8"Банк café")) + extension;
    for (const std::string& name : {longest, marked}) {
      SCOPED_TRACE(name.substr(0, 12) + extension);
      const std::string file = folder + name;
      ASSERT_TRUE(WriteChartFile(Charts({"Jones"}), file));
      ASSERT_TRUE(AppendDataBankRecord(file, added));
      EXPECT_EQ(NamesOf(LoadDataBankFile(file)), (Names{"Jones", "Added"}));
      EXPECT_TRUE(std::filesystem::is_regular_file(platform::NativePath(file)));
    }
  }
  EXPECT_EQ(DataBankFiles(folder).size(), 6u);
  for (const auto& entry :
       std::filesystem::recursive_directory_iterator(platform::NativePath(dir_.path()))) {
    EXPECT_EQ(entry.path().string().find('?'), std::string::npos) << entry.path();
    EXPECT_EQ(entry.path().string().find(".~"), std::string::npos) << entry.path();
  }
}

TEST_F(DataBankPanel, ALastRecordCutShortIsNotListedAndTheFileSaysSo) {
  // Each binary kind, its last record broken off after a few bytes: the
  // whole charts are listed, the broken one is not and is reported; an
  // append keeps the whole charts and adds the new one.
  for (const char* name : {"cut.qrn", "cut.wdd", "cut.kvx"}) {
    SCOPED_TRACE(name);
    const std::string file = dir_.file(name);
    ASSERT_TRUE(WriteChartFile(Charts({"Jones", "Smith"}), file));
    std::string bytes = test::ReadFileBytes(file);
    bytes += bytes.substr(0, 30);
    ASSERT_TRUE(test::WriteFileBytes(file, bytes));
    bool damaged = false;
    EXPECT_EQ(NamesOf(LoadDataBankFile(file, &damaged)), (Names{"Jones", "Smith"}));
    EXPECT_TRUE(damaged);
    ASSERT_TRUE(AppendDataBankRecord(file, ChartToDbRecord(Birth(9), "Added")));
    EXPECT_EQ(NamesOf(LoadDataBankFile(file, &damaged)), (Names{"Jones", "Smith", "Added"}));
    EXPECT_FALSE(damaged);
  }
  EXPECT_NE(DamagedDataBankText(dir_.file("cut.qrn")).find(dir_.file("cut.qrn")),
            std::string::npos);
  // A text line that does not parse is still a row (a delete counts it).
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("odd.ddd"), "no chart here\r\n"));
  bool damaged = true;
  EXPECT_EQ(LoadDataBankFile(dir_.file("odd.ddd"), &damaged).size(), 1u);
  EXPECT_FALSE(damaged);
}

TEST_F(DataBankPanel, AppendingToATextFileEndingInACarriageReturnAddsNoEmptyRow) {
  // Each kind's last line ends in a lone CR, a full line end, or nothing:
  // the append gives the old charts and the new one and no empty line.
  for (const char* name : {"lone.ddd", "lone.csv"}) {
    for (const char* end : {"\r", "\r\n", ""}) {
      SCOPED_TRACE(std::string(name) + " " + (end[0] == 0 ? "none" : end[1] == 0 ? "CR" : "CRLF"));
      const std::string file = dir_.file(name);
      ASSERT_TRUE(WriteChartFile(Charts({"Jones"}), file));
      std::string bytes = test::ReadFileBytes(file);
      ASSERT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
      bytes.resize(bytes.size() - 2);
      ASSERT_TRUE(test::WriteFileBytes(file, bytes + end));
      ASSERT_TRUE(AppendDataBankRecord(file, ChartToDbRecord(Birth(9), "Added")));
      const std::string after = test::ReadFileBytes(file);
      EXPECT_EQ(after.find("\r\r"), std::string::npos);
      EXPECT_EQ(after.find("\n\r\n"), std::string::npos);
      EXPECT_EQ(after.rfind(bytes + "\r\n", 0), 0u);
      EXPECT_EQ(NamesOf(LoadDataBankFile(file)), (Names{"Jones", "Added"}));
      TChartFile chart_file;
      ASSERT_TRUE(chart_file.Open(file, ChartFileFormat(file)));
      EXPECT_EQ(chart_file.Count(), 2);
    }
  }
}

}  // namespace
}  // namespace pendrel
