/*
 * Checks the conversion of broker bars to fixed-size byte records and back, and the text lines
 * made from the same bars. Records from the encoders go straight back into the decoders, so
 * separate checks on size and date bytes pin the layout that a shared mistake would hide. The text
 * tests compare exact strings, which makes column gaps and line ends part of the format. Dates are
 * day numbers counted from 1 January 1970.
 */
#include "price/feeds/broker_lines.h"

#include <gtest/gtest.h>

#include "platform/broker_library.h"

namespace pendrel {
namespace {

TEST(BrokerLines, RecordsHaveTheirByteSizesAndRoundTrip) {
  // The volume needs more than 32 bits, so a field cut to that width would come back changed.
  const TBrokerDailyBar daily{1.5, 2.25, 1.0, 2.0, 5'000'000'000LL, 12000};
  const std::string d = EncodeBrokerDailyRecord(daily);
  ASSERT_EQ(d.size(), platform::kBrokerDailyRecordSize);
  // The date sits in the last four bytes, little-endian.
  EXPECT_EQ(static_cast<unsigned char>(d[40]), 12000 & 0xFF);
  // 12000 is 0x2EE0, so byte 40 holds 0xE0 and byte 41 holds 0x2E.
  EXPECT_EQ(static_cast<unsigned char>(d[41]), 12000 >> 8);
  // Two records in a row, checked through the second, show that the decoder steps by the full
  // record size.
  const auto back = DecodeBrokerDailyRecords(d + d, 2);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[1].Volume, 5'000'000'000LL);
  EXPECT_EQ(back[1].High, 2.25);
  EXPECT_EQ(back[1].Date, 12000);

  const TBrokerIntradayBar intraday{570, 10, 11, 9, 10.5, 1234, 12000};
  const std::string i = EncodeBrokerIntradayRecord(intraday);
  ASSERT_EQ(i.size(), platform::kBrokerIntradayRecordSize);
  EXPECT_EQ(std::string(i, 40, 4), std::string(4, '\0'));  // the unused field
  const auto ib = DecodeBrokerIntradayRecords(i, 1);
  ASSERT_EQ(ib.size(), 1u);
  EXPECT_EQ(ib[0].Minutes, 570);
  EXPECT_EQ(ib[0].Close, 10.5);
  EXPECT_EQ(ib[0].Volume, 1234);
  EXPECT_EQ(ib[0].Date, 12000);
}

TEST(BrokerLines, ACountBeyondTheBytesReadsOnlyWholeRecords) {
  const std::string one = EncodeBrokerDailyRecord({1, 2, 0.5, 1.5, 10, 100});
  // Five records are asked for, but the seven bytes after the first make no whole record.
  EXPECT_EQ(DecodeBrokerDailyRecords(one + "partial", 5).size(), 1u);
  EXPECT_TRUE(DecodeBrokerDailyRecords(one, 0).empty());
  EXPECT_TRUE(DecodeBrokerDailyRecords(one, -3).empty());
  EXPECT_TRUE(DecodeBrokerIntradayRecords(std::string(47, 'x'), 1).empty());
}

TEST(BrokerLines, RoundByMagnitude) {
  struct Case {
    const char* name;
    double x, expected;
  };
  const Case cases[] = {
      // Six significant digits from 0.1 up: 1234.5678 lies in the two-decimal
      // band.
      {"below 10000 two", 1234.5678, 1234.57}, {"below 0.1 seven decimals", 0.012345678, 0.0123457},
      {"below 1 six", 0.123456789, 0.123457},  {"below 10 five", 1.23456789, 1.23457},
      {"below 100 four", 12.3456789, 12.3457}, {"below 1000 three", 123.456789, 123.457},
      {"below 100000 one", 12345.67, 12345.7}, {"whole above", 123456.7, 123457},
      {"ties to even", 100000.5, 100000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Results such as 1234.57 have no exact binary form, so a few units in the last place are
    // allowed. The tie row starts from an exact 100000.5, which rounding half up would turn into
    // 100001.
    EXPECT_DOUBLE_EQ(RoundByMagnitude(c.x), c.expected);
  }
}

TEST(BrokerLines, DatesAndTheSynchronousDailyText) {
  EXPECT_EQ(BrokerDateText(12000), "11/09/2002");
  EXPECT_EQ(BrokerDateText(0), "01/01/1970");
  EXPECT_EQ(BrokerDateText(-1), "12/31/1969");
  const std::string text = BrokerSyncDailyText(
      {{1234.5678, 1240, 1230, 1234.5678, 100, 12000}, {0.012345678, 0.02, 0.01, 0.015, 7, 12001}});
  EXPECT_EQ(text,
            "//INTRADAY\r\n"
            "11/09/2002   1234.57  1240  1230  1234.57  100\r\n"
            "11/10/2002   0.0123457  0.02  0.01  0.015  7\r\n");
}

TEST(BrokerLines, AsynchronousDailyBlockAndIntradayLine) {
  EXPECT_EQ(BrokerAsyncDailyText({{10.123456, 11, 9, 10.5, 42, 12000}}),
            "11/09/2002    10.1235 11 9 10.5 42\r\n");
  // 9:30 plus the eight hours of the service's clock.
  EXPECT_EQ(BrokerIntradayLine({570, 10.25, 10.5, 10.125, 10.375, 900, 12000}),
            "11/09/2002 17:30:00 10.25 10.5 10.125 10.375 900");
  // Past midnight the date moves on.
  EXPECT_EQ(BrokerIntradayLine({17 * 60, 1, 1, 1, 1, 0, 12000}).substr(0, 19),
            "11/10/2002 01:00:00");
}

// Days at the ends of the service's 32-bit range, and intraday minutes that
// carry the day past it, keep their own dates instead of wrapping into
// plausible ones (reference dates from GNU date -u).
TEST(BrokerLines, DatesFarFromTodayKeepTheirYear) {
  constexpr std::int32_t kMax = 2147483647;
  // The literal 2147483648 does not fit in 32 bits, so the minimum is reached by subtraction.
  constexpr std::int32_t kMin = -kMax - 1;
  EXPECT_EQ(BrokerDateText(kMax), "07/11/5881580");
  EXPECT_EQ(BrokerDateText(kMin), "06/23/-5877641");
  EXPECT_EQ(BrokerDateText(2932896), "12/31/9999");
  EXPECT_EQ(BrokerIntradayLine({kMax, 1, 1, 1, 1, 0, kMax}).substr(0, 22),
            "08/03/5885663 10:07:00");
  // The minutes must be split by rounding down, not toward zero: kMin plus 480 is -1491308 days
  // and 352 minutes, which is 05:52.
  EXPECT_EQ(BrokerIntradayLine({kMin, 1, 1, 1, 1, 0, kMin}).substr(0, 23),
            "05/30/-5881724 05:52:00");
}

}  // namespace
}  // namespace pendrel
