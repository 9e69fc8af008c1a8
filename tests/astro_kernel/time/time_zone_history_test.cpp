#include "astro_kernel/time/time_zone_history.h"

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>

#include <gtest/gtest.h>

#include "foundation/math/missing_value.h"
#include "foundation/text/number_text.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"
#include "platform/text_codec.h"
#include "temp_dir.h"

namespace pendrel {
namespace {

using test::ProgramDirTest;
using test::ReadFileBytes;
using test::WriteFileBytes;

using ZoneFile = ProgramDirTest;

T_TZ LoadText(const test::TempProgramDir& dir, const std::string& name, const std::string& text) {
  EXPECT_TRUE(WriteFileBytes(dir.file(name), text));
  T_TZ zone;
  EXPECT_TRUE(zone.LoadFromFile(dir.file(name)));
  return zone;
}

TEST_F(ZoneFile, PlaceComesFromTheFileNameUnlessAPlaceLineNamesIt) {
  T_TZ tokyo =
      LoadText(dir_, "Asia.tz", "// Japan, no summer time\r\n//Place=Osaka\r\nPlace=Tokyo\r\n");
  EXPECT_EQ(tokyo.Place, "Tokyo");
  EXPECT_TRUE(tokyo.Periods.empty());

  T_TZ berlin = LoadText(dir_, "Germany.tz", "place=Berlin\n-1,1,1,1980,0\n");
  EXPECT_EQ(berlin.Place, "Berlin");
  ASSERT_EQ(berlin.Periods.size(), 1u);
  EXPECT_EQ(berlin.Periods[0].Offset, 1.0);

  // Only the text between the first and the next "=" names the place.
  EXPECT_EQ(LoadText(dir_, "a.tz", "xPLACE=Sao Paulo=Brazil\n").Place, "Sao Paulo");

  T_TZ london = LoadText(dir_, "London.winter.tz", "0,10,30,2022,1\n");
  EXPECT_EQ(london.Place, "London");
  EXPECT_EQ(london.Periods.size(), 1u);

  // The place is cut to 100 bytes.
  EXPECT_EQ(LoadText(dir_, "long.tz", "Place=" + std::string(150, 'x') + "\n").Place,
            std::string(100, 'x'));
}

TEST_F(ZoneFile, LinesThatDoNotReadAreSkipped) {
  const T_TZ zone = LoadText(dir_, "mixed.tz",
                             "\r\n"
                             "offset,month,day,year,hour\r\n"
                             "5,4,5,1998,2 // trailing comment\r\n"
                             "5,4,,1998,2\r\n"
                             "5,4,5,1998\r\n"
                             "x,4,5,1998,2\r\n"
                             "5,4,5,1998,2.5\r\n"
                             "4,4,5,1998,2  \r\n"
                             "5,10,25,1998,2,extra,fields\r\n"
                             "-3.5,1,1,2000,0");
  ASSERT_EQ(zone.Periods.size(), 3u);
  EXPECT_EQ(zone.Periods[0].Offset, -4.0);
  EXPECT_EQ(zone.Periods[0].Hour, 2);
  EXPECT_EQ(zone.Periods[1].Offset, -5.0);
  EXPECT_EQ(zone.Periods[1].Month, 10);
  EXPECT_EQ(zone.Periods[2].Offset, 3.5);
}

TEST_F(ZoneFile, LongLinesAreCutTo255Bytes) {
  // The extra fields push the fifth field past byte 255 in the second line.
  const T_TZ zone = LoadText(
      dir_, "long.tz",
      "5,4,5,1998,2," + std::string(300, '9') + "\n5" + std::string(260, ' ') + ",4,5,1998,2\n");
  EXPECT_EQ(zone.Periods.size(), 1u);
}

TEST_F(ZoneFile, PeriodLineReadsAndWritesBack) {
  TZonePeriod period;
  ASSERT_TRUE(ParseZonePeriod("5.5,4,1,1990,0", period));
  EXPECT_EQ(period.Offset, -5.5);
  EXPECT_EQ(period.Year, 1990);
  EXPECT_EQ(period.Month, 4);
  EXPECT_EQ(period.Day, 1);
  EXPECT_EQ(period.Hour, 0);
  EXPECT_EQ(period.LocalStart, DateToCenturies(1990, 4, 1, 0));
  EXPECT_DOUBLE_EQ(period.UTStart, period.LocalStart + 5.5 * DayInCenturies / 24);
  EXPECT_EQ(FormatZonePeriod(period), "5.5,4,1,1990,0");

  struct Case {
    const char* line;
    const char* written;
  } cases[] = {{"5,11,1,1998,2", "5.0,11,1,1998,2"},
               {"-3.5,3,27,2011,2", "-3.5,3,27,2011,2"},
               {"0,1,1,1970,0", "0.0,1,1,1970,0"},
               {"5,5 ,1 ,1998 ,2 ", "5.0,5,1,1998,2"},
               {"-5.75,1,1,1986,0", "-5.75,1,1,1986,0"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    ASSERT_TRUE(ParseZonePeriod(c.line, period));
    EXPECT_EQ(FormatZonePeriod(period), c.written);
  }

  // A refused line leaves the period as it was.
  const TZonePeriod before = period;
  for (const char* bad :
       {"", "5", "5,1,1,1998", "five,1,1,1998,0", "5,1,1,1998,x", "5,1,1,1998,99999999999",
        "1e300,1,1,2000,0", "-24.5,1,1,2000,0", "nan,1,1,2000,0", "inf,1,1,2000,0"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseZonePeriod(bad, period));
    EXPECT_EQ(FormatZonePeriod(period), FormatZonePeriod(before));
  }
}

TEST_F(ZoneFile, AnOffsetBeyondADayIsNoPeriod) {
  // Read, such a line would be saved longer than a line of the file and be
  // lost on the next reading; the whole day each way still reads.
  const T_TZ zone =
      LoadText(dir_, "far.tz", "1e300,1,1,2000,0\r\n24,1,1,2001,0\r\n-24,1,1,2002,0\r\n");
  ASSERT_EQ(zone.Periods.size(), 2u);
  EXPECT_EQ(zone.Periods[0].Offset, -24.0);
  EXPECT_EQ(zone.Periods[1].Offset, 24.0);
  ASSERT_TRUE(zone.SaveToFile(dir_.file("far_copy.tz")));
  EXPECT_EQ(ReadFileBytes(dir_.file("far_copy.tz")),
            "Place=far\r\n24.0,1,1,2001,0\r\n-24.0,1,1,2002,0\r\n");
}

TEST_F(ZoneFile, SaveThenLoadGivesTheSameFile) {
  const std::string text =
      "Place=New York\r\n4.0,4,5,1998,2\r\n5.0,10,25,1998,2\r\n-5.5,1,1,2000,0\r\n";
  const T_TZ zone = LoadText(dir_, "ny.tz", "// exported\r\n" + text);
  ASSERT_TRUE(zone.SaveToFile(dir_.file("copy.tz")));
  EXPECT_EQ(ReadFileBytes(dir_.file("copy.tz")), text);
  T_TZ again;
  ASSERT_TRUE(again.LoadFromFile(dir_.file("COPY.TZ")));  // any letter case
  EXPECT_EQ(again.Place, "New York");
  ASSERT_TRUE(again.SaveToFile(dir_.file("copy2.tz")));
  EXPECT_EQ(ReadFileBytes(dir_.file("copy2.tz")), text);
}

TEST_F(ZoneFile, FailedFilesLeaveThePeriods) {
  T_TZ zone = LoadText(dir_, "Old.tz", "Place=Old\n5,1,1,1990,0\n");
  EXPECT_FALSE(zone.LoadFromFile(dir_.file("Missing.tz")));
  EXPECT_EQ(zone.Place, "Missing");  // the name is taken before the file is looked for
  EXPECT_EQ(zone.Periods.size(), 1u);

  // A failed write keeps the old file whole.
  ASSERT_TRUE(WriteFileBytes(dir_.file("kept.tz"), "Place=Kept\r\n"));
  platform::SetFailRenameForTests(true);
  EXPECT_FALSE(zone.SaveToFile(dir_.file("kept.tz")));
  platform::SetFailRenameForTests(false);
  EXPECT_EQ(ReadFileBytes(dir_.file("kept.tz")), "Place=Kept\r\n");
  ASSERT_EQ(chmod(dir_.file("kept.tz").c_str(), 0444), 0);
  EXPECT_FALSE(zone.SaveToFile(dir_.file("kept.tz")));
  EXPECT_EQ(ReadFileBytes(dir_.file("kept.tz")), "Place=Kept\r\n");
}

TEST_F(ZoneFile, AssignCopiesPlaceAndPeriods) {
  const T_TZ source = LoadText(dir_, "src.tz", "Place=Source\n5,1,1,1990,0\n4,4,1,1990,2\n");
  T_TZ target = LoadText(dir_, "dst.tz", "Place=Target\n-3,1,1,2000,0\n");
  target.Assign(source);
  EXPECT_EQ(target.Place, "Source");
  ASSERT_EQ(target.Periods.size(), 2u);
  EXPECT_EQ(target.Periods[1].Offset, -4.0);
  target.Clear();
  EXPECT_TRUE(target.Periods.empty());
  EXPECT_EQ(target.Place, "Source");
  EXPECT_EQ(source.Periods.size(), 2u);
}

// New York 1998: summer time from April 5, winter time from October 25, both
// starting at 2:00 as the file gives them.
T_TZ NewYork1998() {
  T_TZ zone;
  for (const char* line : {"4,4,5,1998,2", "5,10,25,1998,2"}) {
    TZonePeriod period;
    EXPECT_TRUE(ParseZonePeriod(line, period));
    zone.Periods.push_back(period);
  }
  return zone;
}

TEST(ZoneHistory, OffsetAtLocalAndUT) {
  const T_TZ zone = NewYork1998();
  struct Case {
    int year, month, day;
    double hours;
    double offset;
  } cases[] = {{1998, 10, 25, 2.0, -5},  {1998, 10, 25, 1.0 + 59.0 / 60, -4},
               {1998, 4, 5, 2.0, -4},    {1998, 4, 5, 1.999, 99},
               {1997, 12, 31, 12.0, 99}, {1998, 7, 1, 12.0, -4},
               {2030, 1, 1, 0.0, -5},    {1998, 10, 24, 27.0, -5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hours);
    EXPECT_EQ(zone.OffsetAtLocal(c.year, c.month, c.day, c.hours, 99), c.offset);
    // The same moment in UT, taken with the offset found, lies in the same
    // period.
    if (c.offset == 99) continue;
    const double ut =
        DateToCenturies(c.year, c.month, c.day, c.hours) - c.offset * DayInCenturies / 24;
    EXPECT_EQ(zone.OffsetAtUT(ut, 99), c.offset);
  }
  // Each period starts in UT at its local start less its own offset: summer
  // time at 6:00 UT, winter time at 7:00 UT.
  EXPECT_EQ(zone.OffsetAtUT(DateToCenturies(1998, 4, 5, 6.0 - 1e-6), 99), 99);
  EXPECT_EQ(zone.OffsetAtUT(DateToCenturies(1998, 4, 5, 6.0 + 1e-6), 99), -4);
  EXPECT_EQ(zone.OffsetAtUT(DateToCenturies(1998, 10, 25, 7.0 - 1e-6), 99), -4);
  EXPECT_EQ(zone.OffsetAtUT(DateToCenturies(1998, 10, 25, 7.0 + 1e-6), 99), -5);
  EXPECT_EQ(T_TZ().OffsetAtLocal(1998, 7, 1, 12, 3), 3);
  EXPECT_EQ(T_TZ().OffsetAtUT(0, 3), 3);
}

TEST(ZoneHistory, ChangeBetweenIsStrictAndSymmetric) {
  const T_TZ zone = NewYork1998();
  const double spring = zone.Periods[0].UTStart;
  const double autumn = zone.Periods[1].UTStart;
  const double day = DayInCenturies;
  EXPECT_EQ(zone.ChangeBetween(spring - day, spring + day), spring);
  EXPECT_EQ(zone.ChangeBetween(spring + day, spring - day), spring);
  EXPECT_EQ(zone.ChangeBetween(autumn + day, autumn - 300 * day),
            spring);  // the first in list order
  EXPECT_EQ(zone.ChangeBetween(autumn - day, autumn + day), autumn);
  EXPECT_EQ(zone.ChangeBetween(spring, spring + day), kMissing);
  EXPECT_EQ(zone.ChangeBetween(spring - day, spring), kMissing);
  EXPECT_EQ(zone.ChangeBetween(spring + day, autumn - day), kMissing);
  EXPECT_EQ(T_TZ().ChangeBetween(-1, 1), kMissing);
}

TEST(ZoneHistory, ListLines) {
  T_TZ zone;
  for (const char* line :
       {"5,11,1,1998,2", "0,3,30,1997,1", "-3,12,31,2011,0", "-10.5,1,1,1986,0"}) {
    TZonePeriod period;
    ASSERT_TRUE(ParseZonePeriod(line, period));
    zone.Periods.push_back(period);
  }
  zone.Place = "ignored";
  std::vector<std::string> lines{"old line"};
  zone.ListToStrings(lines);
  using platform::Cp1251;
  const std::vector<std::string> expected = {
      Cp1251(u8"1 Нояб 1998  5.0 W"), Cp1251(u8"30 Март 1997  0.0 W"),
      Cp1251(u8"31 Дек 2011  3.0 E"), Cp1251(u8"1 Янв 1986  10.5 E")};
  EXPECT_EQ(lines, expected);
}

// The system's time-zone database, read through the C library, is the
// reference: a *.tz file is written from its transitions 1970..2037 and the
// history loaded from it must give the C library's offset at every hour.
class SystemZone {
 public:
  explicit SystemZone(const char* name) {
    if (const char* old = std::getenv("TZ")) previous_ = old;
    setenv("TZ", name, 1);
    tzset();
  }
  ~SystemZone() {
    if (previous_) {
      setenv("TZ", previous_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  SystemZone(const SystemZone&) = delete;
  SystemZone& operator=(const SystemZone&) = delete;

  static long OffsetSeconds(std::time_t t) {
    std::tm local{};
    localtime_r(&t, &local);
    return local.tm_gmtoff;
  }

 private:
  std::optional<std::string> previous_;
};

constexpr std::time_t kFirst = 0;                 // 1970-01-01 00:00 UT
constexpr std::time_t kLast = 2145916800 - 3600;  // 2037-12-31 23:00 UT

double MomentOfUnixTime(std::time_t t) {
  return DateToCenturies(1970, 1, 1, 0) + static_cast<double>(t) / 86400.0 / 36525.0;
}

// One period line per offset change: the local start in the new offset,
// which every zone below has on a whole hour. Empty when one does not.
std::string TzFileFromSystem(std::vector<std::time_t>& changes) {
  std::string text = "// from the system's time-zone database\r\n";
  const auto add = [&](std::time_t start, bool whole_hour) {
    const long offset = SystemZone::OffsetSeconds(start);
    const std::time_t local_time = start + offset;
    std::tm local{};
    gmtime_r(&local_time, &local);
    if (!whole_hour) local.tm_hour = local.tm_min = local.tm_sec = 0;
    if (local.tm_min != 0 || local.tm_sec != 0) return false;
    text += StrFormat("%g,%d,%d,%d,%d\r\n", -static_cast<double>(offset) / 3600, local.tm_mon + 1,
                      local.tm_mday, local.tm_year + 1900, local.tm_hour);
    return true;
  };
  // The first period from the local midnight before the first moment.
  add(kFirst, false);
  // Changes lie months apart; six-hour steps find every one.
  constexpr std::time_t kStep = 6 * 3600;
  for (std::time_t t = kFirst + kStep; t <= kLast; t += kStep) {
    if (SystemZone::OffsetSeconds(t) == SystemZone::OffsetSeconds(t - kStep)) continue;
    std::time_t before = t - kStep;
    std::time_t after = t;
    while (after - before > 1) {
      const std::time_t middle = before + (after - before) / 2;
      (SystemZone::OffsetSeconds(middle) == SystemZone::OffsetSeconds(before) ? before : after) =
          middle;
    }
    changes.push_back(after);
    if (!add(after, true)) return "";
  }
  return text;
}

// The history against the zone that TZ selects: every seventh hour of
// 1970..2037 (so every hour of the day comes round), every hour of the two
// days around each change, and one second on either side of each change.
void ExpectAgreesWithSystem(const T_TZ& zone, const std::vector<std::time_t>& changes) {
  ASSERT_EQ(zone.Periods.size(), changes.size() + 1);
  std::vector<std::time_t> moments;
  for (std::time_t t = kFirst + 900; t <= kLast; t += 7 * 3600) moments.push_back(t);
  for (const std::time_t change : changes)
    for (std::time_t t = change - change % 3600 - 24 * 3600 + 900; t < change + 24 * 3600;
         t += 3600)
      moments.push_back(t);
  int twice_read = 0;
  for (const std::time_t t : moments) {
    const double offset = SystemZone::OffsetSeconds(t) / 3600.0;
    const double by_ut = zone.OffsetAtUT(MomentOfUnixTime(t), 99);
    if (by_ut != offset) {
      ADD_FAILURE() << "UT " << t << " s gave " << by_ut << ", the C library " << offset;
      return;
    }
    // The local clock time of the same moment: its offset must be the C
    // library's, except in the hour that the clock shows twice, where the
    // history takes the later reading; that reading must be a real one.
    const std::time_t local_time = t + static_cast<std::time_t>(offset * 3600);
    std::tm local{};
    gmtime_r(&local_time, &local);
    const double hours = local.tm_hour + local.tm_min / 60.0 + local.tm_sec / 3600.0;
    const double read =
        zone.OffsetAtLocal(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, hours, 99);
    if (read != offset) {
      ++twice_read;
      const std::time_t other = local_time - static_cast<std::time_t>(read * 3600);
      if (SystemZone::OffsetSeconds(other) / 3600.0 != read) {
        ADD_FAILURE() << "local " << local.tm_year + 1900 << "-" << local.tm_mon + 1 << "-"
                      << local.tm_mday << " " << hours << " read as " << read
                      << ", the C library has " << offset;
        return;
      }
    }
  }
  // Only the repeated hours of the autumn changes read differently.
  EXPECT_LE(twice_read, static_cast<int>(changes.size()));
  for (std::size_t i = 0; i < changes.size(); ++i) {
    const std::time_t change = changes[i];
    for (const std::time_t t : {change - 1, change + 1}) {
      SCOPED_TRACE(t);
      EXPECT_EQ(zone.OffsetAtUT(MomentOfUnixTime(t), 99), SystemZone::OffsetSeconds(t) / 3600.0);
    }
    EXPECT_EQ(zone.ChangeBetween(MomentOfUnixTime(change - 60), MomentOfUnixTime(change + 60)),
              zone.Periods[i + 1].UTStart);
  }
}

bool HasSystemZone(const std::string& name) {
  return std::filesystem::exists("/usr/share/zoneinfo/" + name);
}

using ZoneDatabase = ProgramDirTest;

TEST_F(ZoneDatabase, OffsetsAgreeWithTheCLibrary) {
  // Winter and summer time of both hemispheres, half-hour offsets, offsets
  // of zero and permanent changes of the standard offset (Moscow 2011, 2014).
  for (const char* name : {"America/New_York", "Europe/London", "Europe/Moscow",
                           "Australia/Adelaide", "Asia/Kolkata", "Asia/Tokyo"}) {
    SCOPED_TRACE(name);
    if (!HasSystemZone(name)) GTEST_SKIP() << "the system has no time-zone data for " << name;
    SystemZone system(name);
    std::vector<std::time_t> changes;
    const std::string text = TzFileFromSystem(changes);
    ASSERT_FALSE(text.empty()) << "a change that does not start on a whole local hour";
    ExpectAgreesWithSystem(LoadText(dir_, "zone.tz", text), changes);
  }
}

// The histories shipped with the program (data/, written by
// tools/zone_files/make_zone_files.py) hold every change of their zone.
TEST(ShippedZoneFiles, AgreeWithTheCLibrary) {
  struct Shipped {
    const char* file;
    const char* place;
    const char* zone;
  } shipped[] = {{"TZ.tz_def", "New York", "America/New_York"},
                 {"New_York.tz", "New York", "America/New_York"},
                 {"Chicago.tz", "Chicago", "America/Chicago"},
                 {"London.tz", "London", "Europe/London"},
                 {"Frankfurt.tz", "Frankfurt", "Europe/Berlin"},
                 {"Moscow.tz", "Moscow", "Europe/Moscow"},
                 {"Mumbai.tz", "Mumbai", "Asia/Kolkata"},
                 {"Tokyo.tz", "Tokyo", "Asia/Tokyo"},
                 {"Sydney.tz", "Sydney", "Australia/Sydney"}};
  const std::string data = std::string(PENDREL_SOURCE_DIR) + "/data/";
  EXPECT_EQ(platform::FindFiles(data, "*.tz").size() + 1, std::size(shipped));
  for (const Shipped& s : shipped) {
    SCOPED_TRACE(s.file);
    if (!HasSystemZone(s.zone)) GTEST_SKIP() << "the system has no time-zone data for " << s.zone;
    T_TZ zone;
    ASSERT_TRUE(zone.LoadFromFile(data + s.file));
    EXPECT_EQ(zone.Place, s.place);
    SystemZone system(s.zone);
    std::vector<std::time_t> changes;
    TzFileFromSystem(changes);
    ExpectAgreesWithSystem(zone, changes);
  }
}

}  // namespace
}  // namespace pendrel
