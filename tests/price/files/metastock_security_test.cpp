/*
 * Checks how securities stored in a MetaStock folder become bars of a price history. The first
 * tests call the date, time and text helpers directly; the MetaStockLoad tests write a folder,
 * point a TDataFeed_Info at it and load from it. The folder is shared by the steps of one test, so
 * it must be written before a load and written again before an update can find a new record. Bars
 * are then read by index, counted from 1 in time order.
 */
#include "price/files/metastock_security.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/program/program_flags.h"
#include "metastock_folder.h"
#include "price/history/price_bar.h"
#include "price/history/price_history.h"
#include "price/source/data_source.h"
#include "program_state.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::MsSecurityFixture;

// The date is a decimal number of year, month and day, so 20050315 splits into 2005, 3 and 15. The
// result says only whether that day exists: the parts are filled in for a rejected date too, as
// 20051301 still gives month 13.
TEST(MetaStockTexts, SplitDateAndTimeToHours) {
  struct DateCase {
    std::int32_t date;
    std::int16_t y, m, d;
    bool day;  // a day of the calendar
  };
  for (const DateCase c :
       {DateCase{20050315, 2005, 3, 15, true}, DateCase{19991231, 1999, 12, 31, true},
        DateCase{0, 0, 0, 0, false}, DateCase{101, 0, 1, 1, true},
        DateCase{20040229, 2004, 2, 29, true}, DateCase{20050229, 2005, 2, 29, false},
        DateCase{20050431, 2005, 4, 31, false}, DateCase{20051301, 2005, 13, 1, false},
        DateCase{20050100, 2005, 1, 0, false}, DateCase{20050199, 2005, 1, 99, false}}) {
    std::int16_t y = -1, m = -1, d = -1;
    EXPECT_EQ(SplitMsflDate(c.date, y, m, d), c.day) << c.date;
    EXPECT_EQ(y, c.y) << c.date;
    EXPECT_EQ(m, c.m) << c.date;
    EXPECT_EQ(d, c.d) << c.date;
  }
  struct TimeCase {
    std::int32_t time;
    double hours;
  };
  // The last three digits are the seconds and those before them hours and minutes: 1545030 is 15,
  // 45 and 030, which gives 15.75 hours plus 30 seconds.
  for (const TimeCase c :
       {TimeCase{0, 0}, TimeCase{930000, 9.5}, TimeCase{1545030, 15.75 + 30 / 3600.0},
        TimeCase{2359059, 23 + 59 / 60.0 + 59 / 3600.0}})
    EXPECT_DOUBLE_EQ(MsflTimeToHours(c.time), c.hours) << c.time;
}

TEST(MetaStockTexts, SameSecurityNameIgnoresBlanksAndZerosOnly) {
  EXPECT_TRUE(SameSecurityName("ACME CORP", "ACMECORP"));
  // The length of 4 keeps the zero character in the string; built from the literal alone it would
  // end after B.
  EXPECT_TRUE(SameSecurityName(std::string("A B\0", 4), " AB  "));
  EXPECT_FALSE(SameSecurityName("Acme", "ACME"));
  EXPECT_FALSE(SameSecurityName("ACME", "ACME2"));
}

TEST(MetaStockTexts, PeriodicityText) {
  struct Case {
    char period;
    std::int32_t interval;
    const char* text;
  };
  for (const Case c : {Case{'D', 0, "Daily"}, Case{'W', 0, "Weekly"}, Case{'M', 0, "Monthly"},
                       Case{'I', 5, "Intradaily-5min"}, Case{'I', 60, "Intradaily-60min"},
                       Case{'I', 0, "Intradaily-tick"}, Case{'Q', 0, "N/A"}, Case{'\0', 0, "N/A"}})
    EXPECT_EQ(MsflPeriodicityText(c.period, c.interval), c.text) << c.period;
}

TEST(MetaStockTexts, DateOnlyWhenTheFirstThreeHaveNoTime) {
  auto records = [](std::vector<double> hours) {
    std::vector<TPriceData> out;
    for (const double h : hours) {
      TPriceData d;
      d.Time = h;
      out.push_back(d);
    }
    return out;
  };
  auto all = records({0, 0, 0, 9.5});
  // Three leading zero times mark the whole set as date only, so even the 9.5 of the fourth record
  // is replaced.
  MarkDateOnlyRecords(all);
  for (const auto& d : all) EXPECT_EQ(d.Time, kMissing);
  // Two records are too few to decide, and one real time among the first three keeps the zeros as
  // they are.
  for (auto kept : {records({0, 0}), records({0, 9.5, 0, 0})}) {
    const auto before = kept;
    MarkDateOnlyRecords(kept);
    for (std::size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(kept[i].Time, before[i].Time);
  }
}

class MetaStockLoad : public test::ProgramStateTest {
 protected:
  TDataFeed_Info Source(const std::string& name) const {
    TDataFeed_Info info;
    info.FromFile.FileKind = 2;
    info.FromFile.Folder = dir_.path();
    info.FromFile.FileName = name;
    return info;
  }
  test::TempProgramDir dir_;
};

TEST_F(MetaStockLoad, RecordRulesOfALoad) {
  // Rows: date, open, high, low, close, volume, open interest.
  MsSecurityFixture s{"ACME CORP",
                      'D',
                      0,
                      7,
                      {{1050103, 10, 12, 9, 11, 500, 3},
                       {1050104, 11, 0, 10, 11.5, 0, 0},  // High and volume missing
                       {1050105, 11, 0, 10, 11.5, 7, 7},  // prices repeat: dropped
                       {1050107, 12, 13, 11, 12.5, 9, 9},
                       {1050230, 14, 15, 13, 14.5, 9, 9},     // no day: left out
                       {1050106, 11, 12, 10, 11.75, 9, 9}}};  // older: moves back
  // OTHER stands first, so the load has to choose by name; ACMECORP finds ACME CORP because blanks
  // are ignored.
  test::WriteMetaStockFolder(dir_.path(), {{"OTHER", 'D', 0, 5, {}}, s});
  TTime_Set history(100, DayInCenturies);
  EXPECT_TRUE(ReadMetaStockSecurity(history, Source("ACMECORP"), false, kMissing));
  // Six rows less the repeat and the impossible day leave four. The repeated row has volume 7
  // against 0, so volume does not count in the comparison of prices.
  ASSERT_EQ(history.BarCount(), 4);
  EXPECT_EQ(history.LoadedFileName, "ACME CORP");
  const TSingle_Time_Set* second = history.Bar(2);
  // A zero price counts as missing; the high becomes 11.5, the close and the greatest price left
  // in that row.
  EXPECT_EQ(second->Fields[kHigh], 11.5);
  EXPECT_EQ(second->Fields[kVolume], kMissing);
  EXPECT_EQ(second->Fields[kOpenInt], kMissing);
  EXPECT_EQ(history.Bar(3)->Fields[kClose], 11.75);
  EXPECT_EQ(history.Bar(4)->Fields[kClose], 12.5);
  for (std::int32_t i = 2; i <= history.BarCount(); ++i)
    EXPECT_LT(history.Bar(i - 1)->Moment, history.Bar(i)->Moment);
}

TEST_F(MetaStockLoad, LoadFromSourceReadsAnXmasterSecurityAndAppends) {
  MsSecurityFixture s{"FIVE MINUTES",
                      'I',
                      5,
                      8,
                      {{1050315, 93000, 1, 2, 0.5, 1.5, 10, 0},
                       {1050315, 93500, 1.5, 2, 1, 1.75, 10, 0},
                       {1050315, 93500, 1.6, 2.1, 1.1, 1.8, 10, 0}}};  // same moment: dropped
  s.Extended = true;
  test::WriteMetaStockFolder(dir_.path(), {s});
  TTime_Set history(100, DayInCenturies / 288);
  ASSERT_EQ(history.LoadFromSource(Source("FIVE MINUTES"), {}, false, kMissing), 0);
  ASSERT_EQ(history.BarCount(), 2);
  // Moments are in centuries: dividing by the length of a day gives days, and 1440 minutes a day
  // turns them into minutes.
  EXPECT_NEAR((history.Bar(2)->Moment - history.Bar(1)->Moment) / DayInCenturies * 1440, 5, 1e-6);

  // A new record in the folder: the real-time update adds just it.
  s.Rows.push_back({1050315, 94000, 1.75, 2, 1.5, 1.9, 10, 0});
  test::WriteMetaStockFolder(dir_.path(), {s});
  EXPECT_EQ(history.UpdateFromTextFeed(Source("FIVE MINUTES"), kMissing), 1);
  ASSERT_EQ(history.BarCount(), 3);
  // The price has passed through single precision, where 1.9 has no exact form, so the expected
  // value must be rounded the same way.
  EXPECT_EQ(history.Bar(3)->Fields[kClose], static_cast<double>(1.9f));
}

TEST_F(MetaStockLoad, MissingFolderOrSecurityChangesNoBars) {
  test::WriteMetaStockFolder(dir_.path(), {{"KEPT", 'D', 0, 5, {{1050103, 2, 1, 1.5, 9}}}});
  TTime_Set history(100, DayInCenturies);
  ASSERT_TRUE(ReadMetaStockSecurity(history, Source("KEPT"), false, kMissing));
  ASSERT_EQ(history.BarCount(), 1);
  // The bar held must outlive both failures, so the history may not be emptied before the security
  // is found.
  EXPECT_FALSE(ReadMetaStockSecurity(history, Source("ABSENT"), false, kMissing));
  TDataFeed_Info nowhere = Source("KEPT");
  nowhere.FromFile.Folder = dir_.file("nowhere");
  EXPECT_NE(history.LoadFromSource(nowhere, {}, false, kMissing), 0);
  EXPECT_EQ(history.BarCount(), 1);
}

}  // namespace
}  // namespace pendrel
