/*
 * Turns chart text in comma-separated lines into TNamedBirthData entries and back. Reading splits
 * the text into lines, skips the first and makes each other line either an entry or an error row.
 * Writing builds one line per entry, puts the header in front and hands the whole text to a single
 * atomic write. The zone changes sign in both directions, and zone and coordinates are decimal in
 * the file but packed D.MMSS in the entry.
 */
#include "astrology/data_bank/asc_chart_file.h"

#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/text/number_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// Four decimals without the blanks of the field width.
std::string Decimal4(double x) {
  return DelBlanks(FloatToFixed(9, 4, x));
}

// Inner quotes are dropped, because ReadAscLine flips its quoted state at every quote character.
std::string Quoted(std::string_view text) {
  return "\"" + DelChar(text, '"') + "\"";
}

}  // namespace

bool ReadAscLine(std::string_view line, TNamedBirthData& entry) {
  std::string text(line);
  bool quoted = false;
  // A comma within quotes must not split its field: "Rome, Italy" becomes "Rome. Italy" and stays
  // one word.
  for (char& c : text) {
    if (c == '"')
      quoted = !quoted;
    else if (c == ',' && quoted)
      c = '.';
  }
  const std::vector<std::string_view> words = SplitWords(text, CharSet{','});
  // Counts fields from 1. A missing field reads as empty text, which ReadFieldInt refuses, so a
  // line that ends among the date and time fields fails.
  const auto word = [&words](std::size_t n) {
    return n <= words.size() ? words[n - 1] : std::string_view();
  };
  std::int32_t parts[6];
  for (std::size_t i = 0; i < 6; ++i)
    if (!ReadFieldInt(word(i + 2), parts[i])) return false;
  double zone = 0, longitude = 0, latitude = 0;
  if (!StrToFloatPair(word(8), zone) || !StrToFloatPair(word(11), longitude) ||
      !StrToFloatPair(word(12), latitude))
    return false;
  TNamedBirthData e;
  e.Name = CutToShort(DelChar(word(1), '"'));
  e.Data.Year = parts[0];
  e.Data.Month = parts[1];
  e.Data.Day = parts[2];
  e.Data.LocalTime = PackedFromParts(parts[3], parts[4], parts[5]);
  // The file counts the zone west positive, the chart east positive.
  e.Data.TimeZone = DecimalToPackedDMS(-zone);
  e.Data.Text = LeftShort(DelChar(word(10), '"'), kBirthDataTextMax);
  e.Data.Longitude = DecimalToPackedDMS(longitude);
  e.Data.Latitude = DecimalToPackedDMS(latitude);
  e.Data.FurtherValue = 0;
  // The caller's entry is assigned only here, so a refused line leaves it untouched.
  entry = std::move(e);
  return true;
}

void ReadAscText(const std::string& text, std::vector<TNamedBirthData>& entries,
                 std::vector<std::string>& errors) {
  const std::vector<std::string> lines = SplitLines(text);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    TNamedBirthData entry;
    if (ReadAscLine(lines[i], entry))
      entries.push_back(std::move(entry));
    else
      errors.push_back(lines[i]);
  }
}

std::string AscLine(const TNamedBirthData& entry) {
  const TBirthData& d = entry.Data;
  int hour = 0, minute = 0, second = 0, sign = 1;
  SplitPackedDMS(d.LocalTime, hour, minute, second, sign);
  // A time before midnight (only a bad source file has one) keeps its sign
  // on every part, so that the three fields add up to it again.
  minute *= sign;
  second *= sign;
  // The zone abbreviation is written as an empty quoted pair, which still counts as a word when
  // read back; two bare commas would merge and shift the place to field 9.
  return Quoted(entry.Name) + "," + std::to_string(d.Year) + "," + std::to_string(d.Month) + "," +
         std::to_string(d.Day) + "," + std::to_string(hour) + "," + std::to_string(minute) + "," +
         std::to_string(second) + "," + Decimal4(-PackedDMSToDecimal(d.TimeZone)) + ",\"\"," +
         Quoted(d.Text) + "," + Decimal4(PackedDMSToDecimal(d.Longitude)) + "," +
         Decimal4(PackedDMSToDecimal(d.Latitude));
}

std::string AscFileText(std::span<const TNamedBirthData> entries) {
  std::string text = std::string(kAscHeaderLine) + "\r\n";
  for (const TNamedBirthData& e : entries) text += AscLine(e) + "\r\n";
  return text;
}

bool WriteAscFile(std::span<const TNamedBirthData> entries, const std::string& file_name) {
  return platform::WriteFileAtomic(ChangeFileExt(file_name, ".ASC"), AscFileText(entries));
}

}  // namespace pendrel
