#include "astrology/data_bank/quick_chart_file.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/files/multi_file.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"

namespace pendrel {
namespace {

// Columns `from` to `to` counted from 1, both included, cut to the line.
std::string_view Columns(std::string_view line, std::size_t from, std::size_t to) {
  if (from > line.size()) return {};
  return line.substr(from - 1, std::min(to, line.size()) - from + 1);
}

// 1..12 for the three letters of a month in any case ("MAC" is March too);
// 0 for any other text.
int MonthNumber(std::string_view letters) {
  static constexpr std::array<const char*, 13> kMonths = {
      "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC", "MAC"};
  const std::string upper = UpperAscii(letters);
  for (std::size_t i = 0; i < kMonths.size(); ++i)
    if (upper == kMonths[i]) return i == 12 ? 3 : static_cast<int>(i) + 1;
  return 0;
}

bool Int(std::string_view text, std::int32_t& value) {
  return ReadFieldInt(text, value);
}

// The latitude text from column 67 on: two or three digits of degrees, the
// hemisphere letter, two digits of minutes, one separator, two of seconds.
bool ReadLatitude(std::string_view line, double& latitude) {
  // A line shorter than 67 characters lends its last character.
  std::string_view text =
      line.empty() ? line : line.substr(std::min<std::size_t>(66, line.size() - 1));
  std::int32_t degrees = 0;
  if (Int(Columns(text, 1, 3), degrees)) {
    text = text.substr(std::min<std::size_t>(3, text.size()));
  } else if (Int(Columns(text, 1, 2), degrees)) {
    text = text.substr(2);
  } else {
    return false;
  }
  std::int32_t minutes = 0, seconds = 0;
  if (!Int(Columns(text, 2, 3), minutes) || !Int(Columns(text, 5, 6), seconds)) return false;
  latitude = PackedFromParts(degrees, minutes, seconds);
  if (!text.empty() && (text[0] == 'S' || text[0] == 's')) latitude = -latitude;
  return true;
}

}  // namespace

bool ReadQuickChartLine(std::string_view line, TNamedBirthData& entry) {
  std::int32_t year = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!Int(Columns(line, 32, 35), year)) return false;
  const int month = MonthNumber(Columns(line, 24, 26));
  if (month == 0 || !Int(Columns(line, 28, 29), day) || !Int(Columns(line, 36, 37), hour) ||
      !Int(Columns(line, 39, 40), minute) || !Int(Columns(line, 42, 43), second))
    return false;
  const std::string half = UpperAscii(Columns(line, 45, 46));
  if (half != "AM" && half != "PM") return false;
  std::int32_t zone_hours = 0, zone_minutes = 0;
  std::int32_t lon_degrees = 0, lon_minutes = 0, lon_seconds = 0;
  if (!Int(Columns(line, 51, 53), zone_hours) || !Int(Columns(line, 55, 56), zone_minutes) ||
      !Int(Columns(line, 57, 59), lon_degrees) || !Int(Columns(line, 61, 62), lon_minutes) ||
      !Int(Columns(line, 64, 65), lon_seconds))
    return false;
  double latitude = 0;
  if (!ReadLatitude(line, latitude)) return false;

  TNamedBirthData e;
  e.Name = std::string(Columns(line, 1, 23));
  e.Data.Year = year;
  e.Data.Month = month;
  e.Data.Day = day;
  e.Data.LocalTime = HourFrom12(half == "PM", PackedFromParts(hour, minute, second));
  // The file counts the zone west positive, the chart east positive; the
  // sign is that of the hours' text, so that "-0" hours stay negative.
  double zone = PackedFromParts(std::fabs(zone_hours), zone_minutes, 0);
  if (TrimLeftShort(Columns(line, 51, 53)).starts_with('-')) zone = -zone;
  e.Data.TimeZone = -zone;
  e.Data.Longitude = PackedFromParts(lon_degrees, lon_minutes, lon_seconds);
  const std::string_view hemisphere = Columns(line, 60, 60);
  if (hemisphere == "W" || hemisphere == "w") e.Data.Longitude = -e.Data.Longitude;
  e.Data.Latitude = latitude;
  e.Data.Text.clear();
  e.Data.FurtherValue = 0;
  entry = std::move(e);
  return true;
}

void ReadQuickChartText(const std::string& text, std::vector<TNamedBirthData>& entries,
                        std::vector<std::string>& errors) {
  for (const std::string& line : SplitLines(text)) {
    TNamedBirthData entry;
    if (ReadQuickChartLine(line, entry))
      entries.push_back(std::move(entry));
    else
      errors.push_back(line);
  }
}

}  // namespace pendrel
