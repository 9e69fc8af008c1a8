/*
 * Pins the conversion between calendar dates and moments, which count centuries of 36525 days from
 * noon of 1900 January 0. Dates up to 1582 October 4 are Julian, and the next day is October 15 in
 * the Gregorian calendar. The date tests go in both directions and then day by day through six
 * centuries, with weekdays compared to the C library. The later tests build on that conversion for
 * chart records, whose times, zones and coordinates are packed as degrees or hours with minute and
 * second digits, and for the texts they are written to and read from.
 */
#include "foundation/time/calendar.h"

#include <cmath>
#include <ctime>
#include <iterator>
#include <limits>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "foundation/text/packed_dms.h"

namespace pendrel {
namespace {

// Turns a moment into a Julian day, and the function below reverses it, so that the tables can use
// published day numbers. Moment 1.0 is 36525 days after 2415020, which is 2451545, noon of 2000
// January 1.
double JulianDay(double moment) {
  return moment * 36525.0 + kJulianDayOfMomentZero;
}
double MomentOfJulianDay(double jd) {
  return (jd - kJulianDayOfMomentZero) / 36525.0;
}

// Julian days from Meeus, Astronomical Algorithms, ch. 7 (examples and
// table 7.a). Years are historical: -1001 is astronomical -1000.
TEST(Calendar, DateToJulianDay) {
  // There is no year between -1 and 1, and 0 is taken as another name for -1: both give 1721057.5.
  // Hour 24 of 1582 October 4 equals hour 0 of October 15, so the dropped dates use up no time.
  // Day 0 of January 1900 is the last day of 1899.
  struct Case {
    int year, month, day;
    double hours;
    double jd;
  } cases[] = {
      {2000, 1, 1, 12, 2451545.0},   {1957, 10, 4, 0.81 * 24, 2436116.31},
      {1900, 1, 0, 12, 2415020.0},   {1987, 6, 19, 12, 2446966.0},
      {1600, 12, 31, 0, 2305812.5},  {1582, 10, 4, 0, 2299159.5},
      {1582, 10, 15, 0, 2299160.5},  {1582, 10, 15, 1, 2299160.5 + 1.0 / 24},
      {1582, 10, 4, 24, 2299160.5},  {837, 4, 10, 0.3 * 24, 2026871.8},
      {333, 1, 27, 12, 1842713.0},   {-124, 12, 31, 0, 1676496.5},
      {-1001, 7, 12, 12, 1356001.0}, {-1001, 2, 29, 0, 1355866.5},
      {-4713, 1, 1, 12, 0.0},        {-1, 1, 1, 0, 1721057.5},
      {0, 1, 1, 0, 1721057.5},       {1, 1, 1, 0, 1721423.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                 std::to_string(c.day));
    // A millionth of a day is under a tenth of a second.
    EXPECT_NEAR(JulianDay(DateToCenturies(c.year, c.month, c.day, c.hours)), c.jd, 1e-6);
  }
  // The two anchor moments must come out exactly, with no rounding error allowed.
  EXPECT_EQ(DateToCenturies(2000, 1, 1, 12), 1.0);
  EXPECT_EQ(DateToCenturies(1900, 1, 0, 12), 0.0);
}

TEST(Calendar, JulianDayToDate) {
  // The year before 1 comes back as 0, not as -1, and the year before that as -2.
  struct Case {
    double jd;
    int year, month, day;
    double hours;
  } cases[] = {
      {2299160.5, 1582, 10, 15, 0},  // midnight of the first Gregorian day
      {2299159.5, 1582, 10, 4, 0},  {2451545.0, 2000, 1, 1, 12},   {2436116.31, 1957, 10, 4, 19.44},
      {1842713.0, 333, 1, 27, 12},  {1356001.0, -1001, 7, 12, 12}, {1721057.5, 0, 1, 1, 0},
      {1720692.5, -2, 1, 1, 0},     {0.0, -4713, 1, 1, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.jd);
    int year = 0, month = 0, day = 0;
    double hours = -1, packed = -1;
    CenturiesToDate(MomentOfJulianDay(c.jd), year, month, day, hours, packed);
    EXPECT_EQ(year, c.year);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
    EXPECT_NEAR(hours, c.hours, 1e-6);
    // The second time output is the same hour in packed form: 19.44 hours is 19:26:24, or 19.2624.
    EXPECT_NEAR(packed, DecimalToPackedDMS(c.hours), 1e-9);
  }
  int year = 0, month = 0, day = 0;
  double hours = -1, packed = -1;
  CenturiesToDate(kMissing, year, month, day, hours, packed);
  // The date is folded into one number, year first. 10101 is day 1 of month 1 of year 1, the
  // answer for a missing moment.
  EXPECT_EQ(year * 10000 + month * 100 + day, 10101);
  EXPECT_EQ(hours, 0);
  EXPECT_EQ(packed, 0);
}

// The date of a moment does not hang on the moments asked for before it:
// the same days in every order, each twice in a row, alternating with
// another one of the same day and with ones of other days.
TEST(Calendar, DatesDoNotHangOnTheMomentsAskedBefore) {
  struct Case {
    double jd;
    int year, month, day;
    double hours;
  } const cases[] = {
      {2299160.5, 1582, 10, 15, 0},    {2299159.5, 1582, 10, 4, 0},   {2299159.75, 1582, 10, 4, 6},
      {2451545.0, 2000, 1, 1, 12},     {2451545.25, 2000, 1, 1, 18},  {2451544.5, 2000, 1, 1, 0},
      {2451544.4, 1999, 12, 31, 21.6}, {1356001.0, -1001, 7, 12, 12}, {1721057.5, 0, 1, 1, 0},
      {1720692.5, -2, 1, 1, 0},
  };
  constexpr int n = static_cast<int>(std::size(cases));
  // The strides share no factor with the ten cases, so a round of ten steps visits each case once,
  // in a different order per stride. The k / n term shifts the start by one from round to round.
  for (const int stride : {1, 3, 7}) {
    for (int k = 0; k < 3 * n; ++k) {
      const Case& c = cases[(k * stride + k / n) % n];
      SCOPED_TRACE(c.jd);
      // The second call repeats the same moment, so a remembered result must equal a computed one.
      for (int twice = 0; twice < 2; ++twice) {
        int year = 0, month = 0, day = 0;
        double hours = -1;
        CenturiesToDate(MomentOfJulianDay(c.jd), year, month, day, hours);
        EXPECT_EQ(std::make_tuple(year, month, day), std::make_tuple(c.year, c.month, c.day));
        EXPECT_NEAR(hours, c.hours, 1e-6);
      }
    }
  }
}

// Within a month the day grows by one, except for the step from 4 to 15 in October 1582. Across
// months it is enough that the new day is 1 and the month follows. Month lengths are left to the
// round trip in the test below.
bool IsNextDay(int y0, int m0, int d0, int y1, int m1, int d1) {
  if (y1 == y0 && m1 == m0) return d1 == d0 + 1 || (y0 == 1582 && m0 == 10 && d0 == 4 && d1 == 15);
  if (d1 != 1) return false;
  if (y1 == y0) return m1 == m0 + 1;
  return m0 == 12 && m1 == 1 && y1 == y0 + 1;
}

// Every day from 1500 to 2100, at midnight and at noon: the moment gives
// the next calendar day (1582-10-05..14 do not exist) and the date gives
// the moment back.
TEST(Calendar, DailyRoundTrips1500To2100) {
  const double first = JulianDay(DateToCenturies(1500, 1, 1, 0));
  const double last = JulianDay(DateToCenturies(2100, 12, 31, 0));
  for (double hour : {0.0, 12.0}) {
    // Starts on the eve of the first day, so that 1500 January 1 is itself accepted as a next day.
    int py = 1499, pm = 12, pd = 31;
    for (double jd = first; jd <= last; jd += 1) {
      const double moment = MomentOfJulianDay(jd + hour / 24);
      int year = 0, month = 0, day = 0;
      double hours = 0, packed = 0;
      CenturiesToDate(moment, year, month, day, hours, packed);
      // 1e-14 of a century is about 0.03 milliseconds, so the date and hours must lead back to
      // practically the same moment.
      if (!IsNextDay(py, pm, pd, year, month, day) || std::fabs(hours - hour) > 1e-6 ||
          std::fabs(DateToCenturies(year, month, day, hours) - moment) > 1e-14) {
        ADD_FAILURE() << "JD " << jd << " hour " << hour << " gave " << year << "-" << month << "-"
                      << day << " " << hours << " after " << py << "-" << pm << "-" << pd;
        // Stops at the first failure; otherwise one wrong day could repeat itself through more
        // than two hundred thousand steps.
        return;
      }
      py = year, pm = month, pd = day;
    }
    // Proves that the loop really reached the last day and did not end early.
    EXPECT_EQ(py * 10000 + pm * 100 + pd, 21001231);
  }
}

// Dates from the first Julian day to the year 9999, at midnight, at noon (a
// day and a half, whose whole part is cut from a tie) and late in the day,
// on odd and even days, come back; so do their hours in both forms of the
// conversion.
TEST(Calendar, DatesFromTheFirstJulianDayTo9999ComeBack) {
  struct Case {
    int year, month, day;
  } cases[] = {{-4713, 1, 1},  {-4713, 1, 2}, {-2, 12, 31},   {1, 1, 1},    {1582, 10, 4},
               {1582, 10, 15}, {2024, 2, 29}, {2024, 12, 30}, {3000, 3, 1}, {9999, 12, 31}};
  for (const Case& c : cases) {
    // 23.999 is 3.6 seconds before midnight and must stay on its own day instead of rounding into
    // the next.
    for (const double hour : {0.0, 12.0, 23.999}) {
      SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                   std::to_string(c.day) + " " + std::to_string(hour));
      const double moment = DateToCenturies(c.year, c.month, c.day, hour);
      int year = 0, month = 0, day = 0, y = 0, m = 0, d = 0;
      double hours = -1, packed = -1, h = -1;
      CenturiesToDate(moment, year, month, day, hours, packed);
      CenturiesToDate(moment, y, m, d, h);
      EXPECT_EQ(std::make_tuple(year, month, day), std::make_tuple(c.year, c.month, c.day));
      EXPECT_NEAR(hours, hour, 1e-5);
      EXPECT_EQ(packed, DecimalToPackedDMS(hours));
      // The form without packed time must agree exactly, hours included, as both start from the
      // same moment.
      EXPECT_TRUE(y == year && m == month && d == day && h == hours);
    }
  }
}

// The C library's calendar (timegm and its tm_wday) is the reference for
// every Gregorian day of 1900..2100; the Julian days before 1582 October 15
// continue the same seven-day cycle without a break.
TEST(Calendar, DayOfWeekAgreesWithTheCLibrary) {
  // Zeroed fields mean January and midnight, and tm_year counts from 1900, so this is 1900 January
  // 1. The end date below uses 200 for the year 2100.
  std::tm date{};
  date.tm_year = 0;
  date.tm_mday = 1;
  std::time_t t = timegm(&date);
  const std::time_t end = [] {
    std::tm last{};
    last.tm_year = 200;
    last.tm_mon = 11;
    last.tm_mday = 31;
    return timegm(&last);
  }();
  // timegm and gmtime_r work in UTC, where no clock change alters the length of a day, so adding
  // 86400 seconds always lands on the next midnight.
  for (; t <= end; t += 86400) {
    std::tm day{};
    gmtime_r(&t, &day);
    const int weekday = DayOfWeek(day.tm_year + 1900, day.tm_mon + 1, day.tm_mday);
    // The C library numbers Sunday 0, while DayOfWeek numbers it 1 and so keeps 0 free.
    if (weekday != day.tm_wday + 1) {
      ADD_FAILURE() << day.tm_year + 1900 << "-" << day.tm_mon + 1 << "-" << day.tm_mday << " gave "
                    << weekday << ", the C library " << day.tm_wday + 1;
      return;
    }
  }
  // 1582 October 4 (Julian) was a Thursday, the next day October 15 a Friday.
  EXPECT_EQ(DayOfWeek(1582, 10, 4), 5);
  EXPECT_EQ(DayOfWeek(1582, 10, 15), 6);
}

// 0 is the answer for something that is no date, distinct from the weekdays 1 to 7. Years outside
// 1 to 9999 are refused, and so is February 29 of 1900, a century year not divisible by 400.
TEST(Calendar, DayOfWeekRefusesWhatIsNoDate) {
  struct Case {
    int year, month, day;
  };
  for (const Case c :
       {Case{0, 1, 1}, Case{10000, 1, 1}, Case{2001, 2, 29}, Case{1900, 2, 29}, Case{2024, 4, 31},
        Case{2024, 13, 1}, Case{2024, 0, 1}, Case{2024, 1, 0}, Case{2024, 1, 32}}) {
    SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
    EXPECT_EQ(DayOfWeek(c.year, c.month, c.day), 0);
  }
  EXPECT_EQ(DayOfWeek(2000, 2, 29), 3);  // a Tuesday, leap by the 400-year rule
  EXPECT_EQ(DayOfWeek(1500, 2, 29), 7);  // a Saturday in a Julian leap year
  EXPECT_EQ(DayOfWeek(9999, 12, 31), 6);
  // The month lengths behind it.
  EXPECT_EQ(DaysInMonth(1900, 2), 28);
  EXPECT_EQ(DaysInMonth(2000, 2), 29);
  // 1500 is a leap year because the Julian calendar still applied; under the rule used for 1900 it
  // would not be.
  EXPECT_EQ(DaysInMonth(1500, 2), 29);
  EXPECT_EQ(DaysInMonth(2024, 4), 30);
  EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

TEST(Calendar, DeltaT) {
  // One second as a fraction of a century, 1 / (86400 * 36525). DeltaT returns centuries, so
  // dividing by this gives seconds.
  constexpr double kSecond = 3.16880878125e-10;
  // 1950.0: the table value; 1952.5: half-way between 29 and 31 s.
  EXPECT_NEAR(DeltaT(0.50) / kSecond, 29.0, 1e-3);
  EXPECT_NEAR(DeltaT(0.525) / kSecond, 30.0, 1e-3);
  EXPECT_NEAR(DeltaT(0.78) / kSecond, 49.75, 1e-3);  // 1978: a quarter from 1977 to 1981
  // Rounded years 1900 and 1981 are outside the table: the parabola.
  for (double moment : {0.0, 0.81, 1.0, -4.0}) {
    SCOPED_TRACE(moment);
    // The polynomial is in minutes, so 1440 makes days of it and 36525 centuries, before 29
    // seconds are taken off. At moment 0 this is 0.41 minutes, or 24.6 seconds, less 29: a small
    // negative value.
    const double parabola =
        (1.2053 * moment + 0.41 + 0.4992 * moment * moment) / 36525 / 1440 - 29 * kSecond;
    EXPECT_NEAR(DeltaT(moment), parabola, 1e-18);
  }
  EXPECT_DOUBLE_EQ(EphemerisTime(0.5), 0.5 + DeltaT(0.5));
}

TEST(Calendar, BarDateAndChartFields) {
  TSData bar;
  bar.Year = 2000, bar.Month = 1, bar.Day = 1;
  // Time has not been set yet, and the bar then counts from midnight.
  EXPECT_EQ(bar.GetCenturies(), DateToCenturies(2000, 1, 1, 0));
  bar.Time = 12;
  EXPECT_EQ(bar.GetCenturies(), 1.0);

  TBirthData block;
  block.Year = 2000, block.Month = 1, block.Day = 1;
  block.LocalTime = 7.3000;  // 7:30 local
  block.TimeZone = -5;       // New York
  block.Latitude = 40.4251;
  block.Longitude = -74.0023;
  // Local 7:30 in zone -5 is 12:30 UT: the packed 7.30 becomes 7.5 hours and the zone is
  // subtracted.
  EXPECT_NEAR(ChartUTCenturies(block), DateToCenturies(2000, 1, 1, 12.5), 1e-15);
  // The date form leaves the local time out but still applies the zone, so local midnight is 5
  // hours UT.
  EXPECT_NEAR(ChartDateCenturies(block), DateToCenturies(2000, 1, 1, 5), 1e-15);
  EXPECT_NEAR(ChartLatitude(block), 40 + 42 / 60.0 + 51 / 3600.0, 1e-12);
  EXPECT_NEAR(ChartLongitude(block), -(74 + 23 / 3600.0), 1e-12);
  // The setter takes decimal hours and stores them packed, so -3.5 is kept as -3.30. The getter
  // turns it back, and callers should not mix the two forms.
  SetChartTimeZone(block, -3.5);
  EXPECT_DOUBLE_EQ(block.TimeZone, -3.3);
  EXPECT_EQ(ChartTimeZone(block), -3.5);

  // A UT midnight-crossing moment sets the local date of the day before.
  SetChartTimeZone(block, -5);
  // 2:45 UT less five hours is 21:45 on the day before, February 29 in the leap year 2000. The
  // time is stored packed, as 21.45.
  SetChartFromCenturies(block, DateToCenturies(2000, 3, 1, 2.75));
  EXPECT_EQ(block.Year * 10000 + block.Month * 100 + block.Day, 20000229);
  EXPECT_NEAR(block.LocalTime, 21.45, 1e-12);
  // Exactly local midnight belongs to the new day as hour 0, not to the old one as hour 24.
  SetChartFromCenturies(block, DateToCenturies(2000, 3, 1, 5));
  EXPECT_EQ(block.Day, 1);
  EXPECT_EQ(block.LocalTime, 0);

  TChartRec chart;
  // The name is cut to 255 characters when stored, so the copy taken out later matches the stored
  // name and not the 300 letters given.
  SetBirthData(chart, block, std::string(300, 'n'));
  EXPECT_EQ(chart.ChartName.size(), 255u);
  TBirthData out;
  std::string name;
  CopyBirthData(chart, out, name);
  EXPECT_EQ(out.Latitude, block.Latitude);
  EXPECT_EQ(name, chart.ChartName);
}

// Hour 0 is shown as 12 in the morning and noon as 12 in the afternoon. The fraction is carried
// along unchanged: 0.5 becomes 12.5.
TEST(Calendar, TwelveHourClock) {
  struct Case {
    double hour;
    double hour12;
    bool pm;
  } cases[] = {{0.5, 12.5, false}, {12, 12, true}, {12.5, 12.5, true},
               {13, 1, true},      {24, 12, true}, {11.99, 11.99, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hour);
    double hour12 = 0;
    bool pm = false;
    HourTo12(c.hour, hour12, pm);
    EXPECT_DOUBLE_EQ(hour12, c.hour12);
    EXPECT_EQ(pm, c.pm);
  }
  // Going back, 12 needs its own treatment: in the morning it is 0, while in the afternoon it
  // stays 12 and is not raised to 24.
  EXPECT_EQ(HourFrom12(false, 12), 0);
  EXPECT_EQ(HourFrom12(true, 12), 12);
  EXPECT_EQ(HourFrom12(true, 1), 13);
  EXPECT_EQ(HourFrom12(false, 12.5), 0.5);
  EXPECT_EQ(HourFrom12Int(true, 12), 12);
  EXPECT_EQ(HourFrom12Int(false, 12), 0);
}

TEST(Calendar, ChartTextReadsBack) {
  TBirthData block;
  block.Year = 1987, block.Month = 6, block.Day = 19;
  block.LocalTime = 14.3000;
  block.TimeZone = 0;
  block.Latitude = -33.5205;
  block.Longitude = 151.1236;
  const std::string text = ChartDateTimeText(block, true);
  // Time keeps its packed digits, with a colon in place of the point, so 14:3000 is 14 hours 30
  // minutes 0 seconds. This is what lets the parser read 14.3 back.
  EXPECT_EQ(text, "19.6.1987.14:3000(-33.5205,151.1236)");
  int day = 0, month = 0, year = 0;
  // Starting at 9 shows that the zone is really set: the text has none, and the parser must answer
  // 0.
  double hours = 0, lat = 9, lon = 9, zone = 9;
  ASSERT_TRUE(ParseChartText(text, day, month, year, hours, lat, lon, zone));
  EXPECT_EQ(year * 10000 + month * 100 + day, 19870619);
  EXPECT_DOUBLE_EQ(hours, 14.3);
  EXPECT_DOUBLE_EQ(lat, -33.5205);
  EXPECT_DOUBLE_EQ(lon, 151.1236);
  EXPECT_EQ(zone, 0);

  EXPECT_EQ(ChartDateTimeText(block, false), "19.6.1987.2:3000PM(-33.5205,151.1236)");
  // With both coordinates at zero the bracketed part is left out altogether.
  block.Latitude = block.Longitude = 0;
  EXPECT_EQ(ChartDateTimeText(block, false), "19.6.1987.2:3000PM");
  block.LocalTime = 9.0;
  EXPECT_EQ(ChartDateTimeText(block, true), "19.6.1987.9:0000");
}

TEST(Calendar, ChartTextParsing) {
  // Parsing needs a full date; the rest is optional. A missing time becomes noon, and missing
  // coordinates and zone become 0. S and W, in either case, make a value negative, so 5W is zone
  // -5. An unreadable item ends the parse but keeps what was read before it.
  struct Case {
    const char* text;
    bool ok;
    int day, month, year;
    double hours, lat, lon, zone;
  } cases[] = {
      {"1.2.2003", true, 1, 2, 2003, 12.0, 0, 0, 0},
      {"1.2.2003.9:15(40.42N,74.00W,5W)", true, 1, 2, 2003, 9.15, 40.42, -74.0, -5},
      {"1.2.2003(40.42s,74.00e,3)", true, 1, 2, 2003, 12.0, -40.42, 74.0, 3},
      {"1.2.2003(40.42,x,3)", true, 1, 2, 2003, 12.0, 40.42, 0, 0},    // stops at x
      {"1.2.2003.9h15(40.42,74,3)", true, 1, 2, 2003, 12.0, 0, 0, 0},  // stops at the time
      {"1.2.x", false, 0, 0, 0, 0, 0, 0, 0},
      {"", false, 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int day = 0, month = 0, year = 0;
    double hours = 0, lat = 9, lon = 9, zone = 9;
    EXPECT_EQ(ParseChartText(c.text, day, month, year, hours, lat, lon, zone), c.ok);
    // After a refusal the outputs are not compared, as the zeros in those rows are only fillers.
    if (!c.ok) continue;
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(year, c.year);
    EXPECT_DOUBLE_EQ(hours, c.hours);
    EXPECT_DOUBLE_EQ(lat, c.lat);
    EXPECT_DOUBLE_EQ(lon, c.lon);
    EXPECT_DOUBLE_EQ(zone, c.zone);
  }
}

TEST(Calendar, ChartCsvLineParsing) {
  // Here the month comes before the day. Commas and tabs both separate items, and a run of them
  // counts as one. Unlike in the chart text, a small direction letter stops the parse: 51.30n
  // leaves latitude, longitude and zone at 0, while the time already read stays.
  struct Case {
    const char* text;
    bool ok;
    const char* name;
    int month, day, year;
    double hours, lat, lon, zone;
  } cases[] = {
      {"Dow Jones,5-26-1896,10:00,40.42N,74.00W,5W", true, "Dow Jo", 5, 26, 1896, 10.0, 40.42,
       -74.0, -5},
      {"A\t\t1/2/2003", true, "A", 1, 2, 2003, 12.0, 0, 0, 0},
      {"A,1/2/2003,,9:30,,51.30n,0", true, "A", 1, 2, 2003, 9.3, 0, 0, 0},  // lower case stops
      {"A,1/2/2003,9:30,51.30S,0.07E,1", true, "A", 1, 2, 2003, 9.3, -51.3, 0.07, 1},
      {"A,1-x-2003", false, "A", 0, 0, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string name;
    int day = 0, month = 0, year = 0;
    double hours = 0, lat = 9, lon = 9, zone = 9;
    // The name is limited to 6 characters, which is why Dow Jones is expected as Dow Jo.
    EXPECT_EQ(ParseChartCsvLine(c.text, name, 6, month, day, year, hours, lat, lon, zone), c.ok);
    // Compared before the skip below, since the name is filled even when the date cannot be read.
    EXPECT_EQ(name, c.name);
    if (!c.ok) continue;
    EXPECT_EQ(month, c.month);
    EXPECT_EQ(day, c.day);
    EXPECT_EQ(year, c.year);
    EXPECT_DOUBLE_EQ(hours, c.hours);
    EXPECT_DOUBLE_EQ(lat, c.lat);
    EXPECT_DOUBLE_EQ(lon, c.lon);
    EXPECT_DOUBLE_EQ(zone, c.zone);
  }
}

TEST(Calendar, MomentsWithoutAYearGiveNoDate) {
  // A time of 4e55 hours reads as a number; the moment it makes has no
  // year, so the chart text is empty rather than a wrapped date.
  int day = 0, month = 0, year = 0;
  double hours = 0, lat = 0, lon = 0, zone = 0;
  ASSERT_TRUE(ParseChartText("1.2.9.4e55", day, month, year, hours, lat, lon, zone));
  TBirthData block;
  block.Year = year, block.Month = month, block.Day = day;
  block.LocalTime = hours;
  EXPECT_EQ(ChartDateTimeText(block, true), "");
  // A time that is not a number goes the same way, here through the 12-hour form.
  block.LocalTime = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(ChartDateTimeText(block, false), "");

  // 1e9 centuries is about 1e11 years and -3e7 about -3e9, both outside an int. They must give the
  // same date as a missing moment.
  for (double moment : {1e9, -3e7, std::numeric_limits<double>::infinity(),
                        std::numeric_limits<double>::quiet_NaN()}) {
    SCOPED_TRACE(moment);
    double h = 9, packed = 9;
    CenturiesToDate(moment, year, month, day, h, packed);
    EXPECT_EQ(year * 10000 + month * 100 + day, 10101);
    EXPECT_EQ(h, 0);
  }
  // The far end of the range still has its date.
  double h = 0, packed = 0;
  CenturiesToDate(2e7, year, month, day, h, packed);
  // 2e7 centuries is about 2,000,001,900 years, just under the int limit of 2,147,483,647.
  EXPECT_GT(year, 2000000000);
}

}  // namespace
}  // namespace pendrel
