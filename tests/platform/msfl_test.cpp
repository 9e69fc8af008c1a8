/*
 * Tests the MSFL1 calls on price folders that test::WriteMetaStockFolder builds from fixtures, and
 * the decoding of MBF numbers. A folder is opened to a directory number, its securities are walked
 * by passing the handle of one to get the next, and prices are read between lock and unlock. The
 * calls keep state from one to the next, so each folder test ends with MSFL1_Shutdown.
 */
#include "platform/msfl.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "metastock_folder.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::MsSecurityFixture;

TEST(MbfReal, KnownValues) {
  struct Case {
    // The last byte is the exponent, and the top bit of the one before it is the sign. For 10.0,
    // 0x84 gives a factor of 8 and 0x20 a mantissa of 1.25. A zero exponent means 0 whatever the
    // other bytes hold.
    std::uint8_t bytes[4];
    double value;
  };
  // Published MBF encodings; 0.1 is the single nearest to it, as stored.
  const Case cases[] = {
      {{0x00, 0x00, 0x00, 0x81}, 1.0},   {{0x00, 0x00, 0x80, 0x81}, -1.0},
      {{0x00, 0x00, 0x00, 0x80}, 0.5},   {{0x00, 0x00, 0x20, 0x84}, 10.0},
      {{0x00, 0x00, 0x48, 0x87}, 100.0}, {{0xCD, 0xCC, 0x4C, 0x7D}, static_cast<double>(0.1f)},
      {{0x00, 0x00, 0x00, 0x00}, 0.0},   {{0xFF, 0xFF, 0xFF, 0x00}, 0.0},
  };
  // Exact comparison is right: a double holds every four-byte MBF value without rounding.
  for (const Case& c : cases) EXPECT_EQ(MbfToDouble(c.bytes), c.value) << c.value;
}

class MsflFolder : public test::ProgramDirTest {
 protected:
  void TearDown() override { MSFL1_Shutdown(); }
  std::uint8_t Open() {
    std::uint8_t dir = 0;
    EXPECT_EQ(MSFL1_OpenDirectory(dir_.path().c_str(), dir, 0), kMsflOk);
    return dir;
  }
  // Returns the records up to the first status other than kMsflOk, so the end of the data and
  // damage look alike here. Callers tell them apart by the number of records.
  std::vector<MsflPriceRecord> ReadAll(std::int32_t handle) {
    std::vector<MsflPriceRecord> out;
    EXPECT_EQ(MSFL1_LockSecurity(handle, 128), kMsflOk);
    EXPECT_EQ(MSFL1_SeekBeginData(handle), kMsflOk);
    MsflPriceRecord r;
    while (MSFL1_ReadDataRec(handle, r) == kMsflOk) out.push_back(r);
    EXPECT_EQ(MSFL1_UnlockSecurity(handle), kMsflOk);
    return out;
  }
};

TEST_F(MsflFolder, ListsMasterThenXmasterAndReadsEachLayout) {
  // Five fields hold the date, high, low, close and volume. There is no opening price, which is
  // why Open is expected to be 0 below.
  MsSecurityFixture daily{"ACME CORP", 'D', 0, 5, {{1050315, 12, 10, 11, 500}}};
  MsSecurityFixture weekly{"WIDGET", 'W', 0, 7, {{991231, 20, 21, 19, 20.5, 0, 7}}};
  weekly.FirstDate = 991231;
  weekly.LastDate = 1050107;
  MsSecurityFixture intraday{"A LONG NAME OF FORTY-SIX CHARACTERS IS KEPT OK", 'I', 5, 8,
                             {{1050315, 93500, 1, 2, 0.5, 1.5, 100, 0}},       true};
  test::WriteMetaStockFolder(dir_.path(), {daily, weekly, intraday});
  const std::uint8_t dir = Open();
  std::int32_t count = 0;
  EXPECT_EQ(MSFL1_GetSecurityCount(dir, count), kMsflOk);
  EXPECT_EQ(count, 3);

  MsflSecurityInfo a, b, c, none;
  EXPECT_EQ(MSFL1_GetFirstSecurityInfo(dir, a), kMsflOk);
  EXPECT_EQ(MSFL1_GetNextSecurityInfo(a.Handle, b), kMsflOk);
  // kMsflLastSecurity still delivers an entry: c is filled in and used below. Only the call after
  // it fails, so a loop that stops at anything but kMsflOk would lose the last security.
  EXPECT_EQ(MSFL1_GetNextSecurityInfo(b.Handle, c), kMsflLastSecurity);
  EXPECT_NE(MSFL1_GetNextSecurityInfo(c.Handle, none), kMsflOk);
  EXPECT_STREQ(a.Name.data(), "ACME CORP");
  EXPECT_EQ(b.Period, 'W');
  // Stored dates count years from 1900: 991231 plus 19000000 is 19991231, and 1050107 becomes
  // 20050107.
  EXPECT_EQ(b.FirstDate, 19991231);
  EXPECT_EQ(b.LastDate, 20050107);
  EXPECT_STREQ(c.Name.data(), intraday.Name.c_str());
  EXPECT_EQ(c.Period, 'I');
  EXPECT_EQ(c.Interval, 5);

  const auto ra = ReadAll(a.Handle);
  ASSERT_EQ(ra.size(), 1u);
  EXPECT_EQ(ra[0].Date, 20050315);
  EXPECT_EQ(ra[0].Time, 0);
  EXPECT_EQ(ra[0].Open, 0.0f);
  EXPECT_EQ(ra[0].High, 12.0f);
  EXPECT_EQ(ra[0].Close, 11.0f);
  EXPECT_EQ(ra[0].Volume, 500.0f);

  const auto rb = ReadAll(b.Handle);
  ASSERT_EQ(rb.size(), 1u);
  EXPECT_EQ(rb[0].Date, 19991231);
  EXPECT_EQ(rb[0].Open, 20.0f);
  EXPECT_EQ(rb[0].Close, 20.5f);
  EXPECT_EQ(rb[0].OpenInterest, 7.0f);

  const auto rc = ReadAll(c.Handle);
  ASSERT_EQ(rc.size(), 1u);
  // The stored 93500 is 9:35:00 and comes back as 935000, the hour times 100000 plus the minute
  // times 1000.
  EXPECT_EQ(rc[0].Time, 9 * 100000 + 35 * 1000);
  EXPECT_EQ(rc[0].Low, 0.5f);
  EXPECT_EQ(rc[0].Volume, 100.0f);

  EXPECT_EQ(MSFL1_CloseDirectory(dir), kMsflOk);
  EXPECT_NE(MSFL1_CloseDirectory(dir), kMsflOk);
}

TEST_F(MsflFolder, DamagedFilesEndTheReadWithWhatIsThere) {
  // A header count past the end of the file, a price file cut inside a
  // record, a missing price file, an unknown record size and a MASTER
  // list cut inside its last record.
  MsSecurityFixture overstated{
      "OVER", 'D', 0, 5, {{1050101, 2, 1, 1.5, 9}, {1050102, 2, 1, 1.5, 9}}};
  overstated.StatedRows = 1000;
  MsSecurityFixture cut{
      "CUT", 'D', 0, 7, {{1050101, 1, 2, 1, 1, 1, 1}, {1050102, 1, 2, 1, 1, 1, 1}}};
  MsSecurityFixture missing{"MISSING", 'D', 0, 5, {}};
  MsSecurityFixture unknown{"NINE", 'D', 0, 5, {}};
  test::WriteMetaStockFolder(dir_.path(), {overstated, cut, missing, unknown});
  std::string bytes = test::ReadFileBytes(dir_.file("F2.DAT"));
  // Three bytes less leave the second record incomplete, so one whole record remains to be read.
  bytes.resize(bytes.size() - 3);
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("F2.DAT"), bytes));
  std::remove(dir_.file("F3.DAT").c_str());
  std::string master = test::ReadFileBytes(dir_.file("MASTER"));
  // MASTER entries are 53 bytes long and follow a header of the same length, so entry 4, NINE,
  // starts at 212. Byte 4 in it, at 216, is the number of fields.
  master[53 * 4 + 4] = 9;
  // Twenty bytes are less than one entry, so this tail must not count as a security.
  master += std::string(20, 'x');
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("MASTER"), master));

  const std::uint8_t dir = Open();
  std::int32_t count = 0;
  MSFL1_GetSecurityCount(dir, count);
  EXPECT_EQ(count, 3);  // the nine-field entry has no known layout
  MsflSecurityInfo s;
  ASSERT_EQ(MSFL1_GetFirstSecurityInfo(dir, s), kMsflOk);
  EXPECT_EQ(ReadAll(s.Handle).size(), 2u);
  ASSERT_EQ(MSFL1_GetNextSecurityInfo(s.Handle, s), kMsflOk);
  EXPECT_EQ(ReadAll(s.Handle).size(), 1u);
  // The third entry is the last one, since NINE is left out. Its price file is gone, but the
  // security is still listed.
  ASSERT_EQ(MSFL1_GetNextSecurityInfo(s.Handle, s), kMsflLastSecurity);
  // Starts at -1, so the 0 expected below must have been written by the call.
  std::int16_t records = -1;
  MSFL1_LockSecurity(s.Handle, 128);
  EXPECT_EQ(MSFL1_GetDataRecordCount(s.Handle, records), kMsflOk);
  EXPECT_EQ(records, 0);
}

TEST_F(MsflFolder, FolderWithoutListsOrMissingDoesNotOpen) {
  std::uint8_t dir = 0;
  EXPECT_NE(MSFL1_OpenDirectory(dir_.path().c_str(), dir, 0), kMsflOk);
  // A failed open hands back a number that stands for no directory, and closing that number is
  // refused as well.
  EXPECT_EQ(dir, kMsflNoDirectory);
  EXPECT_NE(MSFL1_OpenDirectory(dir_.file("nowhere").c_str(), dir, 0), kMsflOk);
  EXPECT_NE(MSFL1_CloseDirectory(kMsflNoDirectory), kMsflOk);
  MsflSecurityInfo s;
  EXPECT_NE(MSFL1_GetFirstSecurityInfo(3, s), kMsflOk);
  MsflPriceRecord r;
  EXPECT_NE(MSFL1_ReadDataRec(12345, r), kMsflOk);
}

TEST_F(MsflFolder, ListAndFileNamesMatchInAnyCase) {
  test::WriteMetaStockFolder(dir_.path(), {{"LOWER", 'D', 0, 5, {{1050101, 2, 1, 1.5, 9}}}});
  std::rename(dir_.file("MASTER").c_str(), dir_.file("master").c_str());
  std::rename(dir_.file("F1.DAT").c_str(), dir_.file("f1.dat").c_str());
  const std::uint8_t dir = Open();
  MsflSecurityInfo s;
  // With a single security the first is also the last, so success is reported as kMsflLastSecurity
  // here, not as kMsflOk.
  ASSERT_EQ(MSFL1_GetFirstSecurityInfo(dir, s), kMsflLastSecurity);
  EXPECT_EQ(ReadAll(s.Handle).size(), 1u);
}

}  // namespace
}  // namespace pendrel
