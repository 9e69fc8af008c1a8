// Chart texts and chart lines: the input is a chart text
// "day.month.year[.H:MMSS][(LAT,LON,ZONE)]" or a line of a chart list. A
// chart that reads is shown as text, and a text that is not empty reads
// again.
#include <cstdint>
#include <string>

#include "foundation/time/calendar.h"
#include "fuzz_support.h"

using pendrel::fuzz::Check;

namespace {

void ShowAndReadAgain(int day, int month, int year, double hours, double latitude,
                      double longitude) {
  pendrel::TBirthData block;
  block.Year = year;
  block.Month = month;
  block.Day = day;
  block.LocalTime = hours;
  block.Latitude = latitude;
  block.Longitude = longitude;
  for (const bool hour24 : {true, false}) {
    const std::string text = pendrel::ChartDateTimeText(block, hour24);
    Check(text.size() <= 50, "chart text longer than 50 characters");
    if (text.empty()) continue;
    int d = 0, m = 0, y = 0;
    double h = 0, lat = 0, lon = 0, zone = 0;
    Check(pendrel::ParseChartText(text, d, m, y, h, lat, lon, zone),
          "a shown chart text does not read");
  }
  pendrel::SetChartFromCenturies(block, pendrel::ChartUTCenturies(block));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(pendrel::fuzz::Bytes(data, size));
  int day = 0, month = 0, year = 0;
  double hours = 0, latitude = 0, longitude = 0, zone = 0;
  if (pendrel::ParseChartText(text, day, month, year, hours, latitude, longitude, zone))
    ShowAndReadAgain(day, month, year, hours, latitude, longitude);
  std::string name;
  if (pendrel::ParseChartCsvLine(text, name, 30, month, day, year, hours, latitude, longitude,
                                 zone)) {
    Check(name.size() <= 30, "chart name longer than asked");
    ShowAndReadAgain(day, month, year, hours, latitude, longitude);
  }
  return 0;
}
