// The readers of other astrology programs' chart files: the first byte
// picks the reader (Solar Fire ASC, Zet, Quick Chart, or one of the three
// Solar Fire binary layouts), the rest is the file. Every line or record
// becomes a chart or an error row, texts keep to their rooms, and every
// chart the ASC reader returns writes and reads back with the same date,
// time, zone and coordinates (to 1/10000); a Zet chart's line reads again
// with its name and date. Whatever a reader gives is converted end to end:
// written as ".QRN" and read back as the same charts, the names and places
// cut to their record's rooms.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "astro_kernel/database/chart_database.h"
#include "astrology/data_bank/asc_chart_file.h"
#include "astrology/data_bank/cht_chart_file.h"
#include "astrology/data_bank/foreign_chart_reader.h"
#include "astrology/data_bank/quick_chart_file.h"
#include "astrology/data_bank/zet_chart_file.h"
#include "foundation/files/multi_file.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "fuzz_support.h"

using pendrel::TNamedBirthData;
using pendrel::fuzz::Check;

namespace {

// Four decimals in the file: 1/10000, and the double's own precision for
// values too large to carry four decimals.
bool Close(double a, double b) {
  return std::fabs(a - b) <= 1e-4 + 1e-12 * std::fabs(a);
}

bool SameAngle(double a, double b) {
  return Close(pendrel::PackedDMSToDecimal(a), pendrel::PackedDMSToDecimal(b));
}

void CheckRooms(const std::vector<TNamedBirthData>& entries) {
  for (const TNamedBirthData& e : entries) {
    Check(e.Name.size() <= 255, "a name longer than 255");
    Check(e.Data.Text.size() <= pendrel::kBirthDataTextMax, "a place longer than its room");
    Check(e.Data.FurtherValue == 0, "further bytes from a foreign file");
  }
}

void CheckAscRoundTrip(const TNamedBirthData& e) {
  // The time's whole hours are written as a 32-bit field.
  if (!(std::fabs(e.Data.LocalTime) < 2147483647.0)) return;
  TNamedBirthData back;
  Check(pendrel::ReadAscLine(pendrel::AscLine(e), back), "a written ASC line does not read");
  Check(back.Name == e.Name, "the name changed on the way through a file");
  Check(back.Data.Text == e.Data.Text, "the place changed on the way through a file");
  Check(back.Data.Year == e.Data.Year && back.Data.Month == e.Data.Month &&
            back.Data.Day == e.Data.Day,
        "the date changed on the way through a file");
  Check(Close(e.Data.LocalTime, back.Data.LocalTime), "the time changed on the way through a file");
  Check(SameAngle(e.Data.TimeZone, back.Data.TimeZone), "the zone changed");
  Check(SameAngle(e.Data.Latitude, back.Data.Latitude), "the latitude changed");
  Check(SameAngle(e.Data.Longitude, back.Data.Longitude), "the longitude changed");
}

void CheckZetLine(const TNamedBirthData& e) {
  TNamedBirthData back;
  Check(pendrel::ReadZetLine(pendrel::ZetLine(e), back), "a written Zet line does not read");
  Check(back.Name == e.Name, "the Zet name changed");
  Check(back.Data.Year == e.Data.Year && back.Data.Month == e.Data.Month &&
            back.Data.Day == e.Data.Day,
        "the Zet date changed");
}

void CheckConverted(const std::vector<TNamedBirthData>& entries) {
  const std::string folder = pendrel::fuzz::TempFolder();
  Check(pendrel::WriteQuorinFile(entries, folder + "converted.asc"),
        "the charts read cannot be converted");
  int format = pendrel::kForeignOwnQrn;
  std::vector<TNamedBirthData> back;
  std::vector<std::string> errors;
  Check(pendrel::ReadForeignChartFile(folder + "converted.QRN", format, back, errors),
        "a converted file does not read");
  Check(back.size() == entries.size() && errors.empty(), "a converted chart lost");
  for (std::size_t i = 0; i < back.size(); ++i) {
    const pendrel::TBirthData& a = entries[i].Data;
    const pendrel::TBirthData& b = back[i].Data;
    Check(back[i].Name == pendrel::LeftShort(entries[i].Name, pendrel::kChartDbNameMax),
          "a converted name changed");
    Check(b.Text == pendrel::LeftShort(a.Text, pendrel::kBirthDataTextMax),
          "a converted place changed");
    // The record keeps the year in 16 bits with its sign, month and day
    // without.
    if (a.Year >= -32768 && a.Year <= 32767) Check(b.Year == a.Year, "a converted year changed");
    if (a.Month >= 0 && a.Month <= 65535 && a.Day >= 0 && a.Day <= 65535)
      Check(b.Month == a.Month && b.Day == a.Day, "a converted month or day changed");
    Check(pendrel::fuzz::SameDouble(a.LocalTime, b.LocalTime) &&
              pendrel::fuzz::SameDouble(a.TimeZone, b.TimeZone) &&
              pendrel::fuzz::SameDouble(a.Latitude, b.Latitude) &&
              pendrel::fuzz::SameDouble(a.Longitude, b.Longitude),
          "a converted time, zone or place changed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int reader = data[0] % 6;
  const std::string text(pendrel::fuzz::Bytes(data + 1, size - 1));
  std::vector<TNamedBirthData> entries;
  std::vector<std::string> errors;
  const std::size_t lines = pendrel::SplitLines(text).size();
  switch (reader) {
    case 0:
      pendrel::ReadAscText(text, entries, errors);
      Check(entries.size() + errors.size() == (lines == 0 ? 0 : lines - 1),
            "an ASC line neither read nor listed");
      for (const TNamedBirthData& e : entries) CheckAscRoundTrip(e);
      break;
    case 1:
      pendrel::ReadZetText(text, entries, errors);
      Check(entries.size() + errors.size() == lines, "a Zet line neither read nor listed");
      for (const TNamedBirthData& e : entries) CheckZetLine(e);
      break;
    case 2:
      pendrel::ReadQuickChartText(text, entries, errors);
      Check(entries.size() + errors.size() == lines, "a Quick Chart line neither read nor listed");
      break;
    default: {
      const int format = reader - 2;
      // A view of exactly the input, so that a read past it is a finding.
      pendrel::ReadChtBytes(pendrel::fuzz::Bytes(data + 1, size - 1), format, entries, errors);
      const std::size_t record = pendrel::ChtRecordBytes(format);
      const std::size_t records = text.size() / record;
      const std::size_t header = format == pendrel::kForeignChtV12 || text.empty() ? 0 : 1;
      const bool cut = text.size() % record != 0 && text.size() > record * header;
      Check(entries.size() == (records > header ? records - header : 0),
            "a whole record left unread");
      Check(errors.size() == (cut ? 1u : 0u), "a cut-off record not listed once");
      break;
    }
  }
  CheckRooms(entries);
  CheckConverted(entries);
  return 0;
}
