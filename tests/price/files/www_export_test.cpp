/*
 * Checks the WWW export at two levels: one record encoded to bytes and back, and whole files
 * written from a bar history. The file tests fill a history with predictable weekday bars, call
 * TInstrument::WriteWWWFile, then compare the resulting bytes or decoded records with values
 * worked out by hand. A forced rename failure and an empty history cover the cases where writing
 * must return false.
 */
#include "price/files/www_export.h"

#include <cfloat>
#include <chrono>
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "foundation/files/program_files.h"
#include "foundation/math/angle_math.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

class WWWExport : public test::ProgramStateTest {
 protected:
  void SetUp() override { StartWWWExport(); }

  // Daily bars at 16:00 UT on the weekdays from Monday 2003-01-06.
  static void FillDaily(TTime_Set& history, int bars) {
    using namespace std::chrono;
    sys_days day = sys_days{2003y / January / 6};
    // The increment moves one calendar day and the inner loop then steps over a weekend. With i =
    // 5 the day after Friday the 10th is a Saturday, so the bar lands on Monday the 13th.
    for (int i = 0; i < bars; ++i, day += days{1}) {
      while (weekday{day} == Saturday || weekday{day} == Sunday) day += days{1};
      const year_month_day date{day};
      auto bar = std::make_unique<TSingle_Time_Set>();
      bar->Moment = DateToCenturies(static_cast<int>(date.year()),
                                    static_cast<int>(static_cast<unsigned>(date.month())),
                                    static_cast<int>(static_cast<unsigned>(date.day())), 16);
      // Closes rise by exactly 1 per bar, so bar i + 1 closes at 100 + i and the thirtieth at 129.
      // The expected averages and deviations below depend on this.
      const double close = 100 + i;
      bar->Fields[kOpen] = close - 0.5;
      bar->Fields[kHigh] = close + 1;
      bar->Fields[kLow] = close - 1;
      bar->Fields[kClose] = close;
      // A failed ASSERT returns from this helper only, not from the test that called it.
      ASSERT_TRUE(history.AddBar(std::move(bar)));
    }
    history.AfterLoad();
  }

  static std::vector<TWWWRecord> ReadRecords(const std::string& path) {
    const std::string bytes = test::ReadFileBytes(path);
    // EXPECT is used because ASSERT cannot appear in a function that returns a value. The loop
    // condition leaves out any incomplete record at the end.
    EXPECT_EQ(bytes.size() % kWWWRecordSize, 0u);
    std::vector<TWWWRecord> records;
    for (std::size_t at = 0; at + kWWWRecordSize <= bytes.size(); at += kWWWRecordSize) {
      TWWWBytes raw;
      std::memcpy(raw.data(), bytes.data() + at, kWWWRecordSize);
      records.push_back(DecodeWWWRecord(raw));
    }
    return records;
  }
};

TEST_F(WWWExport, RecordLayoutRoundTripsWithZeroReservedBytes) {
  TWWWRecord record;
  record.Moment = 1.0263895;
  record.Kind = 1;
  record.Open = 10.5;
  record.High = 11.25;
  record.Low = 9.75;
  record.Close = 11;
  record.Average = {1, 2, 3, 4};
  record.Deviation = {-1.5, 0, 2.5, 1e10};
  record.Geocentric[0] = 123.5f;
  record.Heliocentric[1] = 1e10f;
  const TWWWBytes bytes = EncodeWWWRecord(record);
  static_assert(sizeof(bytes) == 175);
  // Only 10 bytes are compared because the rest of a long double is padding. Where long double has
  // another format this check is skipped.
  if (LDBL_MANT_DIG == 64) {
    // The moment in the compiler's own 80-bit format.
    const long double moment = record.Moment;
    EXPECT_EQ(std::memcmp(bytes.data(), &moment, 10), 0);
  }
  EXPECT_EQ(bytes[10], 1);
  for (std::size_t i = 35; i < 47; ++i) EXPECT_EQ(bytes[i], 0) << i;
  float helio1 = 0;
  // Offset 139 is not a multiple of 4, so the float is copied out rather than read through a cast
  // pointer.
  std::memcpy(&helio1, bytes.data() + 139, 4);
  EXPECT_EQ(helio1, 1e10f);
  const TWWWRecord back = DecodeWWWRecord(bytes);
  EXPECT_EQ(back.Moment, record.Moment);
  EXPECT_DOUBLE_EQ(back.High, 11.25);
  EXPECT_DOUBLE_EQ(back.Close, 11);
  EXPECT_DOUBLE_EQ(back.Average[3], 4);
  EXPECT_DOUBLE_EQ(back.Deviation[0], -1.5);
  EXPECT_EQ(back.Deviation[3], 1e10);
  EXPECT_EQ(back.Geocentric[0], 123.5f);
}

TEST_F(WWWExport, BarsThenOpenFutureDaysWithAveragesAndDeviations) {
  TTime_Set history(2000, DayInCenturies);
  const int n = 30;
  FillDaily(history, n);
  const std::string path = ProgramFilePath("WWW") + "daily.www";
  std::vector<std::int32_t> reported;
  ASSERT_TRUE(TInstrument::WriteWWWFile(
      path, history, [&](std::int32_t i) { reported.push_back(i); }, DayInCenturies));
  const auto records = ReadRecords(path);
  // Stops the test here if records are missing, since the checks below index up to n - 1.
  ASSERT_GT(records.size(), static_cast<std::size_t>(n));
  // The bars in order, kind 1.
  for (int i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[static_cast<std::size_t>(i)].Kind, 1);
    // History bars count from 1 and records from 0, hence i + 1.
    EXPECT_EQ(records[static_cast<std::size_t>(i)].Moment, history.Bar(i + 1)->Moment);
  }
  // Averages start at the first close and follow 2 / (N + 1).
  EXPECT_DOUBLE_EQ(records[0].Average[0], 100);
  // N is 10 here, giving about 100.18; the next line uses N = 500, giving about 100.004.
  EXPECT_NEAR(records[1].Average[0], 100 * 9.0 / 11 + 101 * 2.0 / 11, 1e-9);
  EXPECT_NEAR(records[1].Average[3], 100 * 499.0 / 501 + 101 * 2.0 / 501, 1e-9);
  // Deviations stay 0 up to bars 5, 25, 50 and 250.
  for (int i = 0; i < 5; ++i) EXPECT_EQ(records[static_cast<std::size_t>(i)].Deviation[0], 0) << i;
  // Index 5 is the sixth bar, the first one past the 5-bar limit. Likewise index 24 is bar 25,
  // still 0, and index 25 is bar 26.
  EXPECT_NE(records[5].Deviation[0], 0);
  EXPECT_EQ(records[24].Deviation[1], 0);
  EXPECT_NE(records[25].Deviation[1], 0);
  // Thirty bars never get past bar 50, so this deviation is 0 even on the last one.
  EXPECT_EQ(records[29].Deviation[2], 0);
  const TWWWRecord& last = records[static_cast<std::size_t>(n - 1)];
  // The deviation is the close's distance from the average, in percent of the average.
  EXPECT_NEAR(last.Deviation[0], (129 - last.Average[0]) * 100 / last.Average[0], 1e-7);
  // Future days: only weekdays (the default trade time), at most 1200, each
  // repeating the last bar's values under its own moment and positions.
  const std::size_t future = records.size() - n;
  std::size_t weekdays = 0;
  // Counts the expected future records independently: each slot is one day further from the last
  // bar, and weekend slots add nothing.
  for (int j = 1; j <= kWWWFutureSlots; ++j) {
    int y = 0, m = 0, d = 0;
    double h = 0, packed = 0;
    CenturiesToDate(history.Bar(n)->Moment + j * DayInCenturies, y, m, d, h, packed);
    const std::chrono::weekday wd{std::chrono::sys_days{
        std::chrono::year{y} / static_cast<unsigned>(m) / static_cast<unsigned>(d)}};
    if (wd != std::chrono::Saturday && wd != std::chrono::Sunday) ++weekdays;
  }
  EXPECT_EQ(future, weekdays);
  EXPECT_LE(future, static_cast<std::size_t>(kWWWFutureSlots));
  for (std::size_t k = n; k < records.size(); ++k) {
    const TWWWRecord& r = records[k];
    ASSERT_EQ(r.Kind, 0);
    // For the first future record, k - 1 is the last bar, so this also checks the join between the
    // two parts.
    EXPECT_GT(r.Moment, records[k - 1].Moment);
    EXPECT_DOUBLE_EQ(r.Close, last.Close);
    EXPECT_DOUBLE_EQ(r.Average[2], last.Average[2]);
    EXPECT_DOUBLE_EQ(r.Deviation[0], last.Deviation[0]);
    // The position is stored as a float, whose steps near 360 are about 3e-5, so the tolerance
    // cannot be much tighter.
    EXPECT_NEAR(r.Geocentric[0], FloatMod(360, r.Moment * 36000), 1e-4);
    EXPECT_EQ(r.Heliocentric[1], 1e10f);
    EXPECT_EQ(r.Heliocentric[0], 0);
    EXPECT_EQ(r.Geocentric[1], 0);
  }
  ASSERT_GE(reported.size(), 6u);
  EXPECT_EQ(reported[0], 5);
}

TEST_F(WWWExport, AFailedWriteLeavesTheOldFile) {
  TTime_Set history(100, DayInCenturies);
  FillDaily(history, 3);
  const std::string path = ProgramFilePath("WWW") + "kept.www";
  ASSERT_TRUE(TInstrument::WriteWWWFile(path, history, nullptr, DayInCenturies));
  const std::string before = test::ReadFileBytes(path);
  TTime_Set other(100, DayInCenturies);
  // Two bars instead of three, so a file that was wrongly replaced would differ from the saved
  // bytes.
  FillDaily(other, 2);
  platform::SetFailRenameForTests(true);
  // EXPECT lets the test go on to the reset below even if this check fails.
  EXPECT_FALSE(TInstrument::WriteWWWFile(path, other, nullptr, DayInCenturies));
  // Must be reset before the empty-history check, which would otherwise run with renames still set
  // to fail.
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(test::ReadFileBytes(path), before);
  // No bars, no file.
  TTime_Set empty(100, DayInCenturies);
  EXPECT_FALSE(TInstrument::WriteWWWFile(ProgramFilePath("WWW") + "none.www", empty, nullptr,
                                         DayInCenturies));
}

}  // namespace
}  // namespace pendrel
