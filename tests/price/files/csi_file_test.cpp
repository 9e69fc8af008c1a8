#include "price/files/csi_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/real6.h"
#include "metastock_folder.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

// A QMASTER record: length byte 52, the name from position 4, the codes at
// 25-28 and the not-listed mark at 52.
std::string MasterRecord(const std::string& name, bool hidden = false) {
  std::string r(64, ' ');
  r[0] = 52;
  r.replace(1, 3, "A01");
  r.replace(4, 20, test::Padded(name, 20, ' '));
  r.replace(25, 4, "NYST");
  r[52] = hidden ? '1' : '0';
  return r;
}

struct Row {
  double date;  // YYMMDD or YYYMMDD from 1900
  unsigned open, high, low, close, volume;
  std::uint8_t status = 0;
};

std::string DataFile(const std::vector<Row>& rows, double stated = -1) {
  std::string header(32, '\0');
  header.replace(4, 4, test::MbfBytes(stated >= 0 ? stated : static_cast<double>(rows.size())));
  std::string out = header;
  for (const Row& row : rows) {
    std::string r(32, '\0');
    r.replace(0, 4, test::MbfBytes(row.date));
    r[4] = static_cast<char>(row.status);
    const unsigned words[4] = {row.open, row.high, row.low, row.close};
    for (int i = 0; i < 4; ++i) {
      r[static_cast<std::size_t>(5 + 2 * i)] = static_cast<char>(words[i] & 0xFF);
      r[static_cast<std::size_t>(6 + 2 * i)] = static_cast<char>(words[i] >> 8);
    }
    r[17] = static_cast<char>(row.volume & 0xFF);
    r[18] = static_cast<char>((row.volume >> 8) & 0xFF);
    r[19] = static_cast<char>((row.volume >> 16) & 0xFF);
    out += r;
  }
  return out;
}

double Value(const TPriceData& bar, std::size_t field) {
  return Real6ToDouble(bar.Values[field]);
}

class CsiFolder : public test::ProgramDirTest {};

TEST_F(CsiFolder, ListingSkipsMarkedRecordsAndStopsAtTheEndMark) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("QMASTER"),
                                   MasterRecord("FIRST") + MasterRecord("HIDDEN", true) +
                                       MasterRecord("THIRD") +
                                       std::string("\x04"
                                                   "9999") +
                                       std::string(59, ' ') + MasterRecord("AFTER END")));
  ASSERT_TRUE(
      test::WriteFileBytes(dir_.file("F003.DTA"), DataFile({{950315, 10, 12, 9, 11, 70000}})));
  TCSI_File csi;
  csi.ReadMaster(dir_.path());
  ASSERT_EQ(csi.Names.size(), 2u);
  EXPECT_EQ(csi.Names[0], "FIRST                NY/ST");
  ASSERT_EQ(csi.LoadSecurity(1), 0);
  EXPECT_EQ(csi.FileName, "F003.DTA");
  ASSERT_EQ(csi.Bars.size(), 1u);
  EXPECT_EQ(csi.Bars[0].Year, 1995);
  EXPECT_EQ(csi.Bars[0].Month, 3);
  EXPECT_EQ(csi.Bars[0].Day, 15);
  EXPECT_EQ(Value(csi.Bars[0], 3), 11);
  EXPECT_EQ(Value(csi.Bars[0], 4), 70000);

  EXPECT_EQ(csi.LoadSecurity(0), -1);  // F001.DTA is missing: the bars stay
  EXPECT_EQ(csi.FileName, "F001.DTA");
  EXPECT_EQ(csi.Bars.size(), 1u);

  TCSI_File none;
  none.ReadMaster(dir_.file("nowhere"));
  EXPECT_TRUE(none.Names.empty());
}

TEST_F(CsiFolder, MoreThan999SecuritiesAreKept) {
  std::string master;
  for (int i = 0; i < 1001; ++i) master += MasterRecord("S" + std::to_string(i));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("QMASTER"), master));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("F1001.DTA"), DataFile({{1050315, 1, 1, 1, 1, 1}})));
  TCSI_File csi;
  csi.ReadMaster(dir_.path());
  ASSERT_EQ(csi.Names.size(), 1001u);
  ASSERT_EQ(csi.LoadSecurity(1000), 0);
  EXPECT_EQ(csi.FileName, "F1001.DTA");
  EXPECT_EQ(csi.Bars[0].Year, 2005);
}

TEST_F(CsiFolder, CountsSkippedRecordsAndUnwrapsPrices) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("QMASTER"), MasterRecord("ONE")));
  // Four records stated, five present; the skipped one counts.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("F001.DTA"),
                                   DataFile({{1050103, 100, 100, 100, 100, 1},
                                             {1050104, 65000, 65000, 65000, 65000, 1},
                                             {1050105, 1, 1, 1, 1, 1, 9},
                                             {1050106, 200, 200, 200, 200, 1},
                                             {1050107, 5, 5, 5, 5, 1}},
                                            4)));
  TCSI_File csi;
  csi.ReadMaster(dir_.path());
  ASSERT_EQ(csi.LoadSecurity(0), 0);
  ASSERT_EQ(csi.Bars.size(), 3u);
  EXPECT_EQ(Value(csi.Bars[0], 3), 100);
  EXPECT_EQ(Value(csi.Bars[1], 3), -536);
  EXPECT_EQ(Value(csi.Bars[2], 0), 200);
  EXPECT_EQ(csi.Bars[2].Day, 6);
}

TEST_F(CsiFolder, UnreadableDateEndsTheLoadNamingFileAndRecord) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("QMASTER"), MasterRecord("ONE")));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("F001.DTA"),
                                   DataFile({{1050103, 1, 1, 1, 1, 1}, {-5, 1, 1, 1, 1, 1}})));
  TCSI_File csi;
  csi.ReadMaster(dir_.path());
  EXPECT_EQ(csi.LoadSecurity(0), -2);
  EXPECT_TRUE(csi.Bars.empty());
  EXPECT_NE(csi.ErrorText.find("record 2"), std::string::npos);
  EXPECT_NE(csi.ErrorText.find("F001.DTA"), std::string::npos);
}

TEST(CsiPrices, UnwrapWordPrice) {
  EXPECT_EQ(UnwrapWordPrice(65000, 100), -536);
  EXPECT_EQ(UnwrapWordPrice(100, 65000), 65636);
  EXPECT_EQ(UnwrapWordPrice(32868, 100), 32868);  // exactly 32768 away stays
  EXPECT_EQ(UnwrapWordPrice(0, 1e9), 0);          // no multiple fits
}

}  // namespace
}  // namespace pendrel
