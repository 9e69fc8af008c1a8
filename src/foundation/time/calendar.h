#pragma once
// Calendar dates and moments. A moment is a double holding Julian centuries
// of 36525 days counted from JD 2415020.0 (1899 December 31, 12:00); 1e10
// means no moment. Dates before 1582 October 15 are Julian, later ones
// Gregorian. Years are historical on input (no year 0: -1 is 1 BC; an input
// year 0 is taken as 1 BC too); on output astronomical year 0 is returned as
// 0 and astronomical -1 as -2.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "foundation/chart/chart_record.h"
#include "foundation/math/missing_value.h"

namespace pendrel {

inline constexpr double kDaysToCenturies = 1.0 / 36525.0;
// The tropical year in days: the year of the cycle units and of the
// time-interval dialog.
inline constexpr double kTropicalYearDays = 365.24219879;
inline constexpr double kJulianDayOfMomentZero = 2415020.0;
// One day as the price histories, trading time and the event engine count
// it: 1/36525 rounded to ten significant digits. Every conversion of days or
// hours into moments outside the calendar routines uses this value, so
// stored moments and bar intervals agree between them.
inline constexpr double DayInCenturies = 2.737850787e-5;

// hours: decimal hours of the day (they may exceed 24).
double DateToCenturies(int year, int month, int day, double hours);
// The moment 1e10 gives 1-1-1 0:00, and so does any moment whose year has no
// 32-bit integer (beyond 2e7 centuries, or not finite). The day count is rounded to 1e-9 day
// before it is cut, so a midnight never comes out as 24:00 of the day before.
void CenturiesToDate(double moment, int& year, int& month, int& day, double& hours,
                     double& packed_hours);
// The same date and hours without their packed form, for the callers that
// convert a moment per pixel.
void CenturiesToDate(double moment, int& year, int& month, int& day, double& hours);

// The hours of CenturiesToDate to the nearest millisecond, for a test
// against the edge of an hour or a session: a moment stamped on a whole
// hour or minute comes back a hair below or above it on many days
// (0.99999999999 for 1:00).
double ClockHours(double hours);

// The days of a month, 28 to 31 (the Julian calendar's leap rule before
// 1582, as the moments have it); 0 for a month outside 1..12.
int DaysInMonth(int year, int month);

// Weekday of a calendar date, 1 = Sunday .. 7 = Saturday; 0 when the date
// is not one (year outside 1..9999, month outside 1..12, day outside the
// month; the Julian calendar's leap rule before 1582).
int DayOfWeek(int year, int month, int day);

// Ephemeris time minus universal time, in centuries (a table for 1901..1980,
// a parabola outside it).
double DeltaT(double moment);
// moment + DeltaT(moment): the time scale of the astronomical theories.
double EphemerisTime(double moment);

// The date of one price bar. The price history keeps further fields of its
// own beside these.
struct TSData {
  std::int16_t Year = 0;
  std::int16_t Month = 0;
  std::int16_t Day = 0;
  double Time = kMissing;  // decimal hours; 1e10 means no time, taken as midnight
  double GetCenturies() const;
};

// The birth data of a chart in decimal form, and the moment they stand for.
double ChartUTCenturies(const TBirthData& block);
// The UT moment of the chart's local midnight.
double ChartDateCenturies(const TBirthData& block);
// Sets the local date and packed local time from a UT moment.
void SetChartFromCenturies(TBirthData& block, double moment);
double ChartLatitude(const TBirthData& block);
double ChartLongitude(const TBirthData& block);
double ChartTimeZone(const TBirthData& block);
void SetChartTimeZone(TBirthData& block, double zone_hours);
// Copy the birth data and the chart name into a chart, or out of it.
void SetBirthData(TChartRec& chart, const TBirthData& source, std::string_view name);
void CopyBirthData(const TChartRec& chart, TBirthData& target, std::string& name);

// The 12-hour dial shows 12, never 0: 0:30 is 12:30 AM, 12:30 is 12:30 PM.
void HourTo12(double hour, double& hour12, bool& pm);
double HourFrom12(bool pm, double hour12);
int HourFrom12Int(bool pm, int hour12);

// "day.month.year[.H:MMSS][(LAT,LON,ZONE)]", the place fields with the
// letters N, S, E, W ("S" negates the latitude, "W" the longitude and zone).
// False only when the date part is unreadable; the hours (packed) are 12.0
// when no time is given; a field that fails to read ends the parse and
// leaves the outputs at what was read so far.
bool ParseChartText(std::string_view text, int& day, int& month, int& year, double& hours,
                    double& latitude, double& longitude, double& zone);
// "name, month-day-year, H:MM, LAT, LON, ZONE" with tabs or commas between
// the fields (a run of separators counts as one) and "-" or "/" in the date.
bool ParseChartCsvLine(std::string_view text, std::string& name, std::size_t max_name_length,
                       int& month, int& day, int& year, double& hours, double& latitude,
                       double& longitude, double& zone);
// The chart's UT date, time and place in the form ParseChartText reads
// (the 24-hour form reads back), at most 50 characters; empty when the
// moment has no date (see CenturiesToDate).
std::string ChartDateTimeText(const TBirthData& block, bool hour24);

}  // namespace pendrel
