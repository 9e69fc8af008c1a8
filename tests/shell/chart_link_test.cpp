/*
 * Checks a file of three chart records of equal size: the first two are alike and hold chart 0,
 * and the third holds chart 2 moved to a given moment. The helpers read the bytes back by offset,
 * so the tests see the stored layout. A refused moment or a failed write must leave an earlier
 * file as it was.
 */
#include "shell/chart_link.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <string>

#include "foundation/chart/chart_record.h"
#include "foundation/files/byte_fields.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "program_state.h"

namespace pendrel {
namespace {

// The packed birth data opens each record and the name follows it directly. The copy does not
// check the length of bytes, so the caller asserts the file size first.
TBirthData UnpackAt(const std::string& bytes, std::size_t record) {
  TBirthData block;
  std::array<std::uint8_t, kBirthDataBytes> raw{};
  std::memcpy(raw.data(), bytes.data() + record * kInterLinkRecordBytes, raw.size());
  UnpackBirthData(std::span<const std::uint8_t, kBirthDataBytes>(raw), block);
  return block;
}

std::string NameAt(const std::string& bytes, std::size_t record) {
  return GetShortString(reinterpret_cast<const std::uint8_t*>(bytes.data()) +
                            record * kInterLinkRecordBytes + kBirthDataBytes,
                        255);
}

class ChartLink : public test::ProgramStateTest {
 protected:
  void SetUp() override {
    TChartRec& natal = ProgramCharts()[0];
    natal.BirthData.Year = 1970;
    natal.BirthData.Month = 5;
    natal.BirthData.Day = 17;
    natal.BirthData.LocalTime = 8.15;
    natal.BirthData.Text = "Moscow";
    natal.ChartName = "Natal";
    TChartRec& place = ProgramCharts()[2];
    place.BirthData.Year = 2000;
    place.BirthData.Month = 1;
    place.BirthData.Day = 1;
    SetChartTimeZone(place.BirthData, 3.0);
    place.BirthData.Text = "Exchange";
    // Longer than the 255 characters a record can hold, to show that the name is cut.
    place.ChartName = std::string(300, 'X');
  }
  std::string Path() const { return dir_.file(kInterLinkFileName); }
};

TEST_F(ChartLink, ThreeRecordsTheLastAtTheMomentInItsChartsZone) {
  // 14 March 2021, 21:30 UT: 15 March, 00:30 three hours east.
  const double moment = DateToCenturies(2021, 3, 14, 21.5);
  // A copy and not a reference, since the chart must be compared with its state before the write.
  const TChartRec before = ProgramCharts()[2];
  ASSERT_TRUE(WriteInterLinkFile(Path(), moment));
  const std::string bytes = test::ReadFileBytes(Path());
  // Three records of 387 bytes each.
  ASSERT_EQ(bytes.size(), 1161u);
  EXPECT_EQ(bytes.substr(0, 387), bytes.substr(387, 387));
  const TBirthData natal = UnpackAt(bytes, 0);
  EXPECT_EQ(natal.Year, 1970);
  EXPECT_EQ(natal.Day, 17);
  EXPECT_DOUBLE_EQ(natal.LocalTime, 8.15);
  EXPECT_EQ(natal.Text, "Moscow");
  EXPECT_EQ(NameAt(bytes, 0), "Natal");
  const TBirthData at = UnpackAt(bytes, 2);
  EXPECT_EQ(at.Year, 2021);
  EXPECT_EQ(at.Month, 3);
  EXPECT_EQ(at.Day, 15);
  // LocalTime puts minutes after the point: 21:30 plus three hours is 00:30, stored as 0.30 and
  // not as 0.5.
  EXPECT_NEAR(at.LocalTime, 0.30, 1e-6);
  EXPECT_EQ(at.Text, "Exchange");
  EXPECT_EQ(NameAt(bytes, 2), std::string(255, 'X'));
  // Chart 2 itself keeps its date.
  EXPECT_EQ(ProgramCharts()[2].BirthData.Year, before.BirthData.Year);
  EXPECT_EQ(ProgramCharts()[2].BirthData.Day, before.BirthData.Day);
}

TEST_F(ChartLink, NoMomentOrAFailedWriteLeavesTheOldFile) {
  ASSERT_TRUE(test::WriteFileBytes(Path(), "old"));
  // 1e10 counts as no moment, and the call refuses it.
  EXPECT_FALSE(WriteInterLinkFile(Path(), 1e10));
  EXPECT_EQ(test::ReadFileBytes(Path()), "old");
  // The new content takes the file's place by a rename, so a failing rename leaves the old bytes.
  // The switch stays on until it is reset, which must happen before the last write.
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(WriteInterLinkFile(Path(), DateToCenturies(2021, 3, 14, 0)));
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(test::ReadFileBytes(Path()), "old");
  EXPECT_TRUE(WriteInterLinkFile(Path(), DateToCenturies(2021, 3, 14, 0)));
  EXPECT_EQ(test::ReadFileBytes(Path()).size(), kInterLinkFileBytes);
}

}  // namespace
}  // namespace pendrel
