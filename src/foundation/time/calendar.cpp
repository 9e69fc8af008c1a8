#include "foundation/time/calendar.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

#include "foundation/math/whole_part.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"

namespace pendrel {
namespace {

constexpr double kSecondInCenturies = 3.16880878125e-10;

bool IsGregorian(int astronomical_year, int month, long double day_and_time) {
  // The first Gregorian day is 1582 October 15; its midnight belongs to it.
  if (astronomical_year != 1582) return astronomical_year > 1582;
  if (month != 10) return month > 10;
  return day_and_time >= 15;
}

// INT(30.6001 k) as the 80-bit product gives it. Unless k is a multiple of
// 10000, 30.6001 k lies at least 1/10000 from a whole number, far more than
// the product can err by for a 32-bit k, so its whole part is that of the
// exact 306001 k / 10000 (both cut toward zero).
std::int64_t WholePartOfMonthTerm(std::int64_t k) {
  if (k % 10000 != 0) return k * 306001 / 10000;
  return static_cast<std::int64_t>(std::truncl(static_cast<long double>(k) * 30.6001L));
}

// A moment whose year has a 32-bit integer (within about 2e9 years of now);
// any other counts as no moment.
bool HasDate(double moment) {
  return std::isfinite(moment) && std::fabs(moment) <= 2e7;
}

}  // namespace

double DateToCenturies(int year, int month, int day, double hours) {
  // Meeus, Astronomical Algorithms, ch. 7, in 80-bit arithmetic. The whole
  // parts INT(365.25 Y), INT(30.6001 (M + 1)) and the century terms are
  // worked out in integers: every one is exact, and the sums that follow
  // are the same 80-bit sums.
  const std::int64_t y = year < 0 ? std::int64_t{year} + 1 : year;
  const long double day_and_time = day + static_cast<long double>(hours) / 24.0L;
  std::int64_t Y = y;
  std::int64_t M = month;
  if (month <= 2) {
    Y = y - 1;
    M = std::int64_t{month} + 12;
  }
  // 365.25 Y is a multiple of 1/4, so the quotient by 4 cut toward zero is
  // its whole part (less 3/4 first below zero).
  const std::int64_t A = Y < 0 ? (1461 * Y - 3) / 4 : 1461 * Y / 4;
  const std::int64_t B = WholePartOfMonthTerm(M + 1);
  long double jd = static_cast<long double>(A + B) + day_and_time + 1720994.5L;
  if (IsGregorian(static_cast<int>(y), month, day_and_time)) {
    const std::int64_t C = Y / 100;
    jd += static_cast<long double>(C / 4 + (2 - C));
  }
  return static_cast<double>((jd - 2415020.0L) / 36525.0L);
}

namespace {

// What a date's day count Z alone decides: its month and year, and the
// terms its day of the month is worked out from.
struct TDayTerms {
  long double Z = std::numeric_limits<long double>::quiet_NaN();
  long double DayBase = 0;  // B - D - INT(30.6001 E): the day is DayBase + F
  int Month = 0, Year = 0;
};

TDayTerms DayTermsOf(long double Z) {
  long double A = Z;
  if (Z >= 2299161) {
    const long double alpha = WholePart((Z - 1867216.25L) / 36524.25L);
    A = Z + 1 + alpha - WholePart(alpha / 4);
  }
  const long double B = A + 1524;
  const long double C = WholePart((B - 122.1L) / 365.25L);
  const long double D = WholePart(365.25L * C);
  const long double E = WholePart((B - D) / 30.6001L);
  TDayTerms t;
  t.Z = Z;
  t.DayBase = B - D - WholePart(30.6001L * E);
  t.Month = static_cast<int>(E < 13.5L ? E - 1 : E - 13);
  t.Year = static_cast<int>(t.Month > 2.5 ? WholePart(C - 4716) : WholePart(C - 4715));
  if (t.Year < 0) t.Year -= 1;
  return t;
}

// The terms of the last two day counts asked for: a time scale asks for
// each pixel's moment and the one a pixel earlier, which nearly always
// falls on the day the next pixel asks for.
const TDayTerms& KeptDayTerms(long double Z) {
  thread_local std::array<TDayTerms, 2> kept;
  thread_local std::size_t next = 0;
  for (const TDayTerms& t : kept)
    if (t.Z == Z) return t;
  TDayTerms& t = kept[next];
  next = 1 - next;
  t = DayTermsOf(Z);
  return t;
}

}  // namespace

void CenturiesToDate(double moment, int& year, int& month, int& day, double& hours) {
  if (!HasDate(moment)) {
    year = month = day = 1;
    hours = 0;
    return;
  }
  long double J = static_cast<long double>(moment) * 36525.0L + 2415020.0L + 0.5L;
  // A count a hair below a whole day is that day's midnight, not 24:00 of
  // the day before.
  const long double whole = NearbyWhole(J);
  if (std::fabs(J - whole) < 1e-9L) J = whole;
  const long double Z = WholePart(J);
  const long double F = J - Z;
  const TDayTerms& terms = KeptDayTerms(Z);
  const long double dayf = terms.DayBase + F;
  const long double day_whole = WholePart(dayf);
  // A whole number well inside a double: converted through one it needs no
  // switch of the x87 rounding mode.
  day = static_cast<int>(static_cast<double>(day_whole));
  hours = static_cast<double>((dayf - day_whole) * 24.0L);
  month = terms.Month;
  year = terms.Year;
}

void CenturiesToDate(double moment, int& year, int& month, int& day, double& hours,
                     double& packed_hours) {
  CenturiesToDate(moment, year, month, day, hours);
  packed_hours = HasDate(moment) ? DecimalToPackedDMS(hours) : 0;
}

double ClockHours(double hours) {
  return std::nearbyint(hours * 3.6e6) / 3.6e6;
}

int DaysInMonth(int year, int month) {
  if (month < 1 || month > 12) return 0;
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = year % 4 == 0 && (year <= 1582 || year % 100 != 0 || year % 400 == 0);
  return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

int DayOfWeek(int year, int month, int day) {
  if (year < 1 || year > 9999 || day < 1 || day > DaysInMonth(year, month)) return 0;
  // The day number of the date's noon; day number 0 was a Monday.
  const double noon = DateToCenturies(year, month, day, 12.0) * 36525.0 + kJulianDayOfMomentZero;
  const auto day_number = static_cast<long long>(std::nearbyint(noon));
  return static_cast<int>((day_number + 1) % 7) + 1;
}

double DeltaT(double moment) {
  // Observed values at five-year steps (seconds), between them linear.
  struct Row {
    std::int16_t year;
    float seconds;
  };
  static constexpr Row kTable[] = {
      {1900, -4.22f}, {1905, 3.036f}, {1910, 10.174f}, {1915, 15.799f}, {1920, 19.756f},
      {1925, 22.0f},  {1930, 23.0f},  {1935, 23.0f},   {1940, 24.0f},   {1945, 26.0f},
      {1950, 29.0f},  {1955, 31.0f},  {1960, 33.0f},   {1965, 36.0f},   {1970, 40.0f},
      {1975, 46.0f},  {1977, 49.0f},  {1981, 52.0f},
  };
  const double year = std::nearbyint(moment * 100) + 1900;
  if (year > 1900 && year < 1981) {
    const double x = moment * 100 + 1900;
    for (std::size_t i = 0; i + 1 < std::size(kTable); ++i) {
      const Row& a = kTable[i];
      const Row& b = kTable[i + 1];
      if (a.year <= year && year < b.year) {
        const double v = a.seconds + (x - a.year) * (static_cast<double>(b.seconds) - a.seconds) /
                                         (b.year - a.year);
        return v * kSecondInCenturies;
      }
    }
  }
  const double T = moment;
  const double minutes = 1.2053 * T + 0.41 + 0.4992 * T * T;
  return minutes * kDaysToCenturies / 1440.0 - 29 * kSecondInCenturies;
}

double EphemerisTime(double moment) {
  return moment + DeltaT(moment);
}

double TSData::GetCenturies() const {
  return DateToCenturies(Year, Month, Day, IsMissing(Time) ? 0.0 : Time);
}

double ChartUTCenturies(const TBirthData& block) {
  return DateToCenturies(block.Year, block.Month, block.Day, PackedDMSToDecimal(block.LocalTime)) -
         ChartTimeZone(block) / 24.0 / 36525.0;
}

double ChartDateCenturies(const TBirthData& block) {
  return DateToCenturies(block.Year, block.Month, block.Day, 0) -
         ChartTimeZone(block) / 24.0 / 36525.0;
}

void SetChartFromCenturies(TBirthData& block, double moment) {
  double hours = 0;
  CenturiesToDate(moment + ChartTimeZone(block) / 24.0 / 36525.0, block.Year, block.Month,
                  block.Day, hours, block.LocalTime);
}

double ChartLatitude(const TBirthData& block) {
  return PackedDMSToDecimal(block.Latitude);
}
double ChartLongitude(const TBirthData& block) {
  return PackedDMSToDecimal(block.Longitude);
}
double ChartTimeZone(const TBirthData& block) {
  return PackedDMSToDecimal(block.TimeZone);
}

void SetChartTimeZone(TBirthData& block, double zone_hours) {
  block.TimeZone = DecimalToPackedDMS(zone_hours);
}

void SetBirthData(TChartRec& chart, const TBirthData& source, std::string_view name) {
  chart.BirthData = source;
  chart.ChartName = CutToShort(name);
}

void CopyBirthData(const TChartRec& chart, TBirthData& target, std::string& name) {
  target = chart.BirthData;
  name = chart.ChartName;
}

void HourTo12(double hour, double& hour12, bool& pm) {
  pm = hour >= 12;
  hour12 = pm ? hour - 12 : hour;
  if (hour12 < 1) hour12 += 12;
}

double HourFrom12(bool pm, double hour12) {
  if (hour12 >= 12) hour12 -= 12;
  return pm ? hour12 + 12 : hour12;
}

int HourFrom12Int(bool pm, int hour12) {
  if (hour12 >= 12) hour12 -= 12;
  return pm ? hour12 + 12 : hour12;
}

namespace {

// A time text "H:MMSS" read as packed hours.
bool ReadTime(std::string_view word, double& hours) {
  return StrToFloatPair(ReplaceFirst(":", ".", word), hours);
}

bool ReadInt(std::string_view word, int& value) {
  std::int32_t v = 0;
  if (!StrToIntCheck(word, v)) return false;
  value = v;
  return true;
}

// A place field: the compass letters are removed, "S" (latitude) or "W"
// (longitude, zone) negates the value.
bool ReadPlaceField(std::string_view word, char negating_letter, double& value) {
  double v = 0;
  if (!StrToFloatPair(DelCharSet(word, CharSet{'E', 'N', 'S', 'W'}), v)) return false;
  value = word.find(negating_letter) != std::string_view::npos ? -v : v;
  return true;
}

}  // namespace

bool ParseChartText(std::string_view text, int& day, int& month, int& year, double& hours,
                    double& latitude, double& longitude, double& zone) {
  latitude = longitude = zone = 0;
  const std::size_t open = text.find('(');
  const std::string_view date_part = text.substr(0, open);
  const CharSet dot{'.'};
  if (!ReadInt(ExtractWord(1, date_part, dot), day) ||
      !ReadInt(ExtractWord(2, date_part, dot), month) ||
      !ReadInt(ExtractWord(3, date_part, dot), year))
    return false;
  hours = 12.0;
  if (WordCount(date_part, dot) >= 4 && !ReadTime(ExtractWord(4, date_part, dot), hours))
    return true;
  if (open == std::string_view::npos) return true;
  std::string_view place = text.substr(open + 1);
  place = place.substr(0, place.find(')'));
  const std::string upper = UpperAscii(place);
  const CharSet comma{','};
  double* const outputs[] = {&latitude, &longitude, &zone};
  const char negating[] = {'S', 'W', 'W'};
  const int words = WordCount(upper, comma);
  for (int i = 0; i < 3 && i < words; ++i)
    if (!ReadPlaceField(ExtractWord(i + 1, upper, comma), negating[i], *outputs[i])) break;
  return true;
}

bool ParseChartCsvLine(std::string_view text, std::string& name, std::size_t max_name_length,
                       int& month, int& day, int& year, double& hours, double& latitude,
                       double& longitude, double& zone) {
  latitude = longitude = zone = 0;
  const CharSet separators{'\t', ','};
  name = LeftShort(ExtractWord(1, text, separators), max_name_length);
  const std::string date = ExtractWord(2, text, separators);
  const CharSet date_separators{'-', '/'};
  if (!ReadInt(ExtractWord(1, date, date_separators), month) ||
      !ReadInt(ExtractWord(2, date, date_separators), day) ||
      !ReadInt(ExtractWord(3, date, date_separators), year))
    return false;
  hours = 12.0;
  const int fields = WordCount(text, separators);
  if (fields >= 3 && !ReadTime(ExtractWord(3, text, separators), hours)) return true;
  double* const outputs[] = {&latitude, &longitude, &zone};
  const char negating[] = {'S', 'W', 'W'};
  for (int i = 0; i < 3 && 4 + i <= fields; ++i)
    if (!ReadPlaceField(ExtractWord(4 + i, text, separators), negating[i], *outputs[i])) break;
  return true;
}

std::string ChartDateTimeText(const TBirthData& block, bool hour24) {
  int year = 0, month = 0, day = 0;
  double hours = 0, packed = 0;
  const double moment = ChartUTCenturies(block);
  if (!HasDate(moment)) return std::string();
  CenturiesToDate(moment, year, month, day, hours, packed);
  std::string text = IntToShortStr(day) + "." + IntToShortStr(month) + "." + IntToShortStr(year);
  std::string time;
  if (hour24) {
    time = FloatToFixed(6, 4, packed);
  } else if (packed >= 12) {
    time = FloatToFixed(6, 4, packed - 12) + "PM";
  } else {
    time = FloatToFixed(6, 4, packed) + "AM";
  }
  text += "." + ReplaceFirst(".", ":", time);
  if (block.Latitude != 0 || block.Longitude != 0)
    text +=
        "(" + FloatToFixed(6, 4, block.Latitude) + "," + FloatToFixed(6, 4, block.Longitude) + ")";
  return LeftShort(text, 50);
}

}  // namespace pendrel
