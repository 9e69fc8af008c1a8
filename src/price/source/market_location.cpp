/*
 * Turns zone files and text lines into preset names, exchange locations and holiday marks, and
 * lists the marks as lines again. A preset name leads back to a file path; reading such a file
 * finds its location line and splits it into up to three independent fields. Nothing is kept
 * between calls, and the holiday table belongs to the caller.
 */
#include "price/source/market_location.h"

#include "foundation/files/line_reader.h"
#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {

std::vector<std::string> ExchangeLocationPresets() {
  std::vector<std::string> presets;
  for (const std::string& name : platform::FindFiles(ProgramFilePath(""), "*.tz")) {
    if (name.find("20") != std::string::npos) continue;
    presets.push_back(name.substr(0, name.find('.')));
  }
  return presets;
}

std::string ExchangeLocationFile(const std::string& preset) {
  return ProgramFilePath("") + DelChar(preset, '&') + ".tz";
}

TExchangeLocation ParseExchangeLocation(const std::string& line) {
  const CharSet letters{'E', 'N', 'S', 'W'};
  const std::size_t eq = line.find('=');
  std::string value = eq == std::string::npos ? line : line.substr(eq + 1);
  // With no second "=", find returns npos and substr keeps the whole value.
  value = value.substr(0, value.find('='));
  const std::vector<std::string_view> fields = SplitFields(value, ';');
  TExchangeLocation location;
  std::optional<TLocationField>* slots[] = {&location.Latitude, &location.Longitude,
                                            &location.Zone};
  // Runs parallel to the slots: "74.0023W" holds no "E", so the longitude becomes 74.0023 with
  // NorthOrEast false; a field without a letter gets false as well.
  const char first_side[] = {'N', 'E', 'E'};
  for (std::size_t i = 0; i < 3 && i < fields.size(); ++i) {
    double number = 0;
    // A field that is no number leaves just its own slot empty; the fields after it are still
    // read.
    if (!StrToFloatPair(TrimShort(DelCharSet(fields[i], letters)), number)) continue;
    *slots[i] = TLocationField{number, fields[i].find(first_side[i]) != std::string_view::npos};
  }
  return location;
}

std::optional<TExchangeLocation> ReadExchangeLocation(const std::string& file_name) {
  const std::string found = platform::FindFileIgnoringCase(file_name);
  if (found.empty()) return std::nullopt;
  TLineReader reader;
  reader.Open(found);
  std::string line;
  while (!reader.Eof()) {
    reader.ReadLine(line, static_cast<int>(kShortStringMax));
    if (line.find("Location=") != std::string::npos) {
      reader.Close();
      return ParseExchangeLocation(line);
    }
  }
  reader.Close();
  return std::nullopt;
}

std::vector<std::string> HolidayLines(const THolidayTable& table) {
  std::vector<std::string> lines;
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day)
      if (table.IsHoliday(month, day))
        lines.push_back(std::to_string(month) + ";" + std::to_string(day));
  return lines;
}

void HolidaysFromLines(THolidayTable& table, const std::vector<std::string>& lines) {
  table.Clear();
  const CharSet separators{',', ';'};
  for (const std::string& text : lines) {
    const std::string line = CutToShort(text);
    std::int32_t month = -1, day = -1;
    // A failed conversion is set back to -1, whatever it left in the variable, so that the range
    // test below rejects the line.
    if (!StrToIntCheck(ExtractWord(1, line, separators), month)) month = -1;
    if (!StrToIntCheck(ExtractWord(2, line, separators), day)) day = -1;
    if (month >= 1 && month <= 12 && day >= 1 && day <= 31) table.Set(month, day, true);
  }
}

}  // namespace pendrel
