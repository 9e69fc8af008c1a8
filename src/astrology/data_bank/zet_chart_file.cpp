/*
 * Converts charts to and from the lines of a Zet text file. Reading splits a line at ";", then
 * splits date, time, zone and coordinates into their parts and packs these into single values;
 * lines that fail are collected beside the charts that were read. Writing unpacks the same values,
 * joins the lines into one text and hands it to the platform in a single write.
 */
#include "astrology/data_bank/zet_chart_file.h"

#include <cmath>
#include <cstdlib>

#include "foundation/files/multi_file.h"
#include "foundation/files/program_files.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/packed_dms.h"
#include "foundation/text/short_string.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// Counts from 1, so n must not be 0; a word past the end comes back empty, which lets the callers
// test short lines without checking the word count first.
std::string_view Word(const std::vector<std::string_view>& words, std::size_t n) {
  return n <= words.size() ? words[n - 1] : std::string_view();
}

// A part that may be left out: 0 when it is missing or no integer.
std::int32_t OptionalInt(std::string_view text) {
  std::int32_t v = 0;
  return ReadFieldInt(text, v) ? v : 0;
}

// A coordinate such as 46°57'00"N: the degrees are the first word between
// "-", the hemisphere letters, the degree sign and the apostrophe; minutes
// and seconds the second and third when the double quote separates too.
// Only the letter `negative` anywhere in the field makes it negative.
bool ReadCoordinate(std::string_view field, char negative, double& value) {
  static const CharSet kDegreeDelims = CharSet::Of(std::string("-NSEW") + kDegreeSign + "'");
  static const CharSet kPartDelims = CharSet::Of(std::string("-NSEW") + kDegreeSign + "'\"");
  std::int32_t degrees = 0, minutes = 0;
  if (!ReadFieldInt(ExtractWord(1, field, kDegreeDelims), degrees) ||
      !ReadFieldInt(ExtractWord(2, field, kPartDelims), minutes))
    return false;
  // Seconds may be left out: 46°57'N reads as 46, 57 and 0, while a field without minutes has
  // already failed.
  const std::int32_t seconds = OptionalInt(ExtractWord(3, field, kPartDelims));
  value = PackedFromParts(degrees, minutes, seconds);
  // The sign is put on the packed whole, so 07°26'00"W is packed from 7, 26 and 0 and then
  // negated.
  if (field.find(negative) != std::string_view::npos) value = -value;
  return true;
}

std::string Two(int v) {
  return PadLeft(std::to_string(v), '0', 2);
}

}  // namespace

bool ReadZetLine(std::string_view line, TNamedBirthData& entry) {
  const std::vector<std::string_view> words = SplitWords(line, CharSet{';'});
  const CharSet dot{'.'};
  const CharSet colon{':'};
  // Kept in a named string because the words split from it are views into its text; the time and
  // zone below are held for the same reason.
  const std::string date = DelBlanks(Word(words, 2));
  const std::vector<std::string_view> d = SplitWords(date, dot);
  std::int32_t day = 0, month = 0, year = 0;
  if (!ReadFieldInt(Word(d, 1), day) || !ReadFieldInt(Word(d, 2), month) ||
      !ReadFieldInt(Word(d, 3), year))
    return false;
  const std::string time = DelBlanks(Word(words, 3));
  const std::vector<std::string_view> t = SplitWords(time, colon);
  std::int32_t hour = 0, minute = 0;
  if (!ReadFieldInt(Word(t, 1), hour) || !ReadFieldInt(Word(t, 2), minute)) return false;
  const std::string zone_text = DelBlanks(Word(words, 4));
  const std::vector<std::string_view> z = SplitWords(zone_text, colon);
  std::int32_t zone_hours = 0;
  if (!ReadFieldInt(Word(z, 1), zone_hours)) return false;
  double latitude = 0, longitude = 0;
  if (!ReadCoordinate(Word(words, 6), 'S', latitude) ||
      !ReadCoordinate(Word(words, 7), 'W', longitude))
    return false;
  // Filled apart and moved out at the end, so a line that fails leaves the caller's entry as it
  // was.
  TNamedBirthData e;
  e.Name = CutToShort(Word(words, 1));
  e.Data.Year = year;
  e.Data.Month = month;
  e.Data.Day = day;
  e.Data.LocalTime = PackedFromParts(hour, minute, OptionalInt(Word(t, 3)));
  // The hours go in without their sign so that the minutes add to them: "-05:30" is packed from 5
  // and 30, and the whole is negated below.
  e.Data.TimeZone =
      PackedFromParts(std::fabs(zone_hours), OptionalInt(Word(z, 2)), OptionalInt(Word(z, 3)));
  // The sign is the hours' own, so that "-00:30" stays west of Greenwich.
  if (Word(z, 1).starts_with('-')) e.Data.TimeZone = -e.Data.TimeZone;
  e.Data.Text = LeftShort(Word(words, 5), kBirthDataTextMax);
  e.Data.Latitude = latitude;
  e.Data.Longitude = longitude;
  e.Data.FurtherValue = 0;
  entry = std::move(e);
  return true;
}

void ReadZetText(const std::string& text, std::vector<TNamedBirthData>& entries,
                 std::vector<std::string>& errors) {
  // Both lists are added to and not cleared, so results of several texts can be gathered in the
  // same pair.
  for (const std::string& line : SplitLines(text)) {
    TNamedBirthData entry;
    if (ReadZetLine(line, entry))
      entries.push_back(std::move(entry));
    else
      errors.push_back(line);
  }
}

std::string ZetLine(const TNamedBirthData& entry) {
  const TBirthData& d = entry.Data;
  int hour = 0, minute = 0, second = 0;
  SplitPackedDMS(d.LocalTime, hour, minute, second);
  int zone_hours = 0, zone_minutes = 0, zone_seconds = 0, zone_sign = 1;
  // The seconds are split off but not written, as the zone field holds hours and minutes.
  SplitPackedDMS(d.TimeZone, zone_hours, zone_minutes, zone_seconds, zone_sign);
  // The sign of the whole zone: a zone of -0:30 has no negative hours.
  const std::string zone =
      (zone_sign < 0 ? "-" : "") + Two(std::abs(zone_hours)) + ":" + Two(zone_minutes);
  // The blank after each ";" keeps an empty place as a field of its own; with ";;" the two
  // separators would count as one and the coordinates would move up a field.
  return DelChar(entry.Name, ';') + "; " + std::to_string(d.Day) + "." + std::to_string(d.Month) +
         "." + std::to_string(d.Year) + " ; " + Two(hour) + ":" + Two(minute) + ":" + Two(second) +
         "; " + zone + "; " + DelChar(d.Text, ';') + "; " + LatitudeToStr(d, 1) + "; " +
         LongitudeToStr(d, 1);
}

std::string ZetFileText(std::span<const TNamedBirthData> entries) {
  std::string text;
  for (const TNamedBirthData& e : entries) text += ZetLine(e) + "\r\n";
  return text;
}

bool WriteZetFile(std::span<const TNamedBirthData> entries, const std::string& file_name) {
  // With no charts the text is empty, and it is still written.
  return platform::WriteFileAtomic(ChangeFileExt(file_name, ".ZBS"), ZetFileText(entries));
}

}  // namespace pendrel
