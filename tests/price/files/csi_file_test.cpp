/*
 * Checks the reader of a CSI folder, where QMASTER lists the securities and each has a numbered
 * data file of its own. A test writes these files, calls ReadMaster, then loads one security by
 * its index in Names. LoadSecurity returns 0 on success, -1 for a missing file and -2 for an
 * unreadable date. Only the last of these failures clears the bars.
 */
#include "price/files/csi_file.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "csi_folder.h"
#include "foundation/math/real6.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::CsiDataFile;
using test::CsiMasterRecord;
using Row = test::CsiRow;

// Bar values are stored as six-byte reals and need converting before a comparison. Fields 0 to 3
// are open, high, low and close, and 4 is volume.
double Value(const TPriceData& bar, std::size_t field) {
  return Real6ToDouble(bar.Values[field]);
}

class CsiFolder : public test::ProgramDirTest {};

TEST_F(CsiFolder, ListingSkipsMarkedRecordsAndStopsAtTheEndMark) {
  // The end mark is split into two literals because the hex escape would otherwise take in the
  // digits that follow it.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("QMASTER"),
                                   CsiMasterRecord("FIRST") + CsiMasterRecord("HIDDEN", true) +
                                       CsiMasterRecord("THIRD") +
                                       std::string("\x04"
                                                   "9999") +
                                       std::string(59, ' ') + CsiMasterRecord("AFTER END")));
  ASSERT_TRUE(
      test::WriteFileBytes(dir_.file("F003.DTA"), CsiDataFile({{950315, 10, 12, 9, 11, 70000}})));
  TCSI_File csi;
  csi.ReadMaster(dir_.path());
  ASSERT_EQ(csi.Names.size(), 2u);
  EXPECT_EQ(csi.Names[0], "FIRST                NY/ST");
  // Index 1 is THIRD, but its file is F003.DTA: a hidden record gets no name yet still uses up a
  // number.
  ASSERT_EQ(csi.LoadSecurity(1), 0);
  EXPECT_EQ(csi.FileName, "F003.DTA");
  ASSERT_EQ(csi.Bars.size(), 1u);
  // Dates hold the year less 1900 before month and day: 950315 is 1995, and 1050315 in the next
  // test is 2005.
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
  // File numbers have at least three digits and grow when needed, so index 1000 leads to
  // F1001.DTA.
  for (int i = 0; i < 1001; ++i) master += CsiMasterRecord("S" + std::to_string(i));
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("QMASTER"), master));
  ASSERT_TRUE(
      test::WriteFileBytes(dir_.file("F1001.DTA"), CsiDataFile({{1050315, 1, 1, 1, 1, 1}})));
  TCSI_File csi;
  csi.ReadMaster(dir_.path());
  ASSERT_EQ(csi.Names.size(), 1001u);
  ASSERT_EQ(csi.LoadSecurity(1000), 0);
  EXPECT_EQ(csi.FileName, "F1001.DTA");
  EXPECT_EQ(csi.Bars[0].Year, 2005);
}

TEST_F(CsiFolder, CountsSkippedRecordsAndUnwrapsPrices) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("QMASTER"), CsiMasterRecord("ONE")));
  // Four records stated, five present; the skipped one counts.
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("F001.DTA"),
                                   CsiDataFile({{1050103, 100, 100, 100, 100, 1},
                                                {1050104, 65000, 65000, 65000, 65000, 1},
                                                {1050105, 1, 1, 1, 1, 1, 9},
                                                {1050106, 200, 200, 200, 200, 1},
                                                {1050107, 5, 5, 5, 5, 1}},
                                               4)));
  TCSI_File csi;
  csi.ReadMaster(dir_.path());
  ASSERT_EQ(csi.LoadSecurity(0), 0);
  // Of the four records counted, the third is skipped, which leaves three bars; the fifth is never
  // read.
  ASSERT_EQ(csi.Bars.size(), 3u);
  EXPECT_EQ(Value(csi.Bars[0], 3), 100);
  // 65000 less 65536 is -536, which is nearer to the previous price of 100 than 65000 is.
  EXPECT_EQ(Value(csi.Bars[1], 3), -536);
  EXPECT_EQ(Value(csi.Bars[2], 0), 200);
  EXPECT_EQ(csi.Bars[2].Day, 6);
}

TEST_F(CsiFolder, UnreadableDateEndsTheLoadNamingFileAndRecord) {
  ASSERT_TRUE(test::WriteFileBytes(dir_.file("QMASTER"), CsiMasterRecord("ONE")));
  // No number of a date, a day past its month's end, a month past the
  // year's end, a day 0; a leap day reads.
  for (const double date : {-5.0, 1050229.0, 1050431.0, 1051301.0, 1050100.0}) {
    SCOPED_TRACE(date);
    ASSERT_TRUE(test::WriteFileBytes(
        dir_.file("F001.DTA"), CsiDataFile({{1040229, 1, 1, 1, 1, 1}, {date, 1, 1, 1, 1, 1}})));
    TCSI_File csi;
    csi.ReadMaster(dir_.path());
    EXPECT_EQ(csi.LoadSecurity(0), -2);
    // The valid leap-day record before the bad one is dropped too, so a failed load leaves no
    // partial history.
    EXPECT_TRUE(csi.Bars.empty());
    EXPECT_NE(csi.ErrorText.find("record 2"), std::string::npos);
    EXPECT_NE(csi.ErrorText.find("F001.DTA"), std::string::npos);
  }
}

TEST(CsiPrices, UnwrapWordPrice) {
  EXPECT_EQ(UnwrapWordPrice(65000, 100), -536);
  // It works upward as well: 100 plus 65536 is 636 away from 65000, while 100 itself is 64900
  // away.
  EXPECT_EQ(UnwrapWordPrice(100, 65000), 65636);
  EXPECT_EQ(UnwrapWordPrice(32868, 100), 32868);  // exactly 32768 away stays
  EXPECT_EQ(UnwrapWordPrice(0, 1e9), 0);          // no multiple fits
}

}  // namespace
}  // namespace pendrel
