/*
 * Keeps the zone changes of one place: text lines are parsed into periods that carry their start
 * both as local and as universal time, and the offset for a moment is looked up by one or the
 * other. Saving writes only the offset and the date fields, and the two starts are computed again
 * on loading. Periods stay in the order of the file and nothing here sorts them, so the lookups
 * need lines in ascending time. Offsets are positive to the east in memory and positive to the
 * west in the file.
 */
#include "astro_kernel/time/time_zone_history.h"

#include <cmath>

#include "foundation/files/line_reader.h"
#include "foundation/math/missing_value.h"
#include "foundation/text/angle_text.h"
#include "foundation/text/number_text.h"
#include "foundation/text/short_string.h"
#include "foundation/time/calendar.h"
#include "platform/os.h"

namespace pendrel {
namespace {

// The place a file stands for by its name: no folder, nothing from the first
// ".".
std::string PlaceFromFileName(const std::string& file_name) {
  const std::string path = platform::NormalizeSlashes(file_name);
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  return name.substr(0, kZonePlaceMax);
}

}  // namespace

bool ParseZonePeriod(std::string_view line, TZonePeriod& period) {
  const std::vector<std::string_view> fields = SplitFields(line, ',');
  // Fields are the offset, month, day, year and hour; further ones are ignored. The result is
  // built in a local copy, so a rejected line leaves the caller's period unchanged.
  if (fields.size() < 5) return false;
  TZonePeriod read;
  double west = 0;
  // An offset beyond a day, or no number, is no zone: such a line would
  // also be written back longer than a line of the file can be.
  if (!TryStrToFloatAnySep(fields[0], west, 0) || !std::isfinite(west) || std::fabs(west) > 24)
    return false;
  read.Offset = -west;
  for (const auto& [index, target] : {std::pair{1, &read.Month}, std::pair{2, &read.Day},
                                      std::pair{3, &read.Year}, std::pair{4, &read.Hour}}) {
    if (!StrToIntCheck(fields[static_cast<std::size_t>(index)], *target)) return false;
  }
  read.LocalStart = DateToCenturies(read.Year, read.Month, read.Day, read.Hour);
  // The start is read on the clock of the period that begins: "-1,4,6,1980,2" is offset +1 from 2
  // h local on 6 April 1980, which is 1 h UT.
  read.UTStart = read.LocalStart - DayInCenturies * read.Offset / 24;
  period = read;
  return true;
}

std::string FormatZonePeriod(const TZonePeriod& period) {
  // A decimal comma would split the offset into two fields on reading, so it becomes a point. The
  // sign is turned back to west positive.
  std::string text = ReplaceAll(",", ".", FloatToAdaptive(false, -period.Offset));
  for (const std::int32_t field : {period.Month, period.Day, period.Year, period.Hour})
    text += "," + IntToShortStr(field);
  return text;
}

void T_TZ::Assign(const T_TZ& source) {
  if (&source == this) return;
  Place = source.Place.substr(0, kZonePlaceMax);
  Periods = source.Periods;
}

void T_TZ::AddFileLine(std::string_view line) {
  // A "//" anywhere drops the whole line, not just the text after it. Lines that do not parse as a
  // period are also passed over silently.
  if (line.find("//") != std::string_view::npos) return;
  if (UpperAscii(line).find("PLACE=") != std::string::npos) {
    Place = ExtractWord(2, line, CharSet{'='}).substr(0, kZonePlaceMax);
    return;
  }
  TZonePeriod period;
  if (ParseZonePeriod(line, period)) Periods.push_back(period);
}

bool T_TZ::LoadFromFile(const std::string& file_name) {
  // Set before the file is looked for, so Place takes the file's name even when the result is
  // false; Periods are kept in that case.
  Place = PlaceFromFileName(file_name);
  const std::string found = platform::FindFileIgnoringCase(platform::NormalizeSlashes(file_name));
  if (found.empty()) return false;
  // Read the whole file before anything changes, so an unreadable file
  // leaves the history as it was.
  std::string bytes;
  // These bytes only show that the file can be read; the lines come from the reader below.
  if (!platform::ReadFileBytes(found, bytes)) return false;
  TLineReader reader;
  reader.Open(found);
  T_TZ read;
  // The name from the file name holds unless a "Place=" line replaces it.
  read.Place = Place;
  std::string line;
  while (!reader.Eof()) {
    reader.ReadLine(line, static_cast<int>(kShortStringMax));
    read.AddFileLine(line);
  }
  reader.Close();
  Place = read.Place;
  // A readable file without a valid period still succeeds and empties the list.
  Periods = std::move(read.Periods);
  return true;
}

bool T_TZ::SaveToFile(const std::string& file_name) const {
  std::string bytes = "Place=" + Place + "\r\n";
  for (const TZonePeriod& period : Periods) bytes += FormatZonePeriod(period) + "\r\n";
  return platform::WriteFileAtomic(platform::NormalizeSlashes(file_name), bytes);
}

namespace {

// The offset of the period that holds `at` by the starts that `start` picks
// out; `default_offset` before the first period.
template <typename Start>
double OffsetAt(const std::vector<TZonePeriod>& periods, double at, double default_offset,
                Start start) {
  if (periods.empty()) return default_offset;
  double offset = default_offset;
  for (std::size_t i = 0; i + 1 < periods.size(); ++i)
    if (start(periods[i]) <= at && at < start(periods[i + 1])) offset = periods[i].Offset;
  // The last period has no end, so it holds for every later moment.
  if (start(periods.back()) <= at) offset = periods.back().Offset;
  return offset;
}

}  // namespace

double T_TZ::OffsetAtLocal(int year, int month, int day, double hours,
                           double default_offset) const {
  const double local = DateToCenturies(year, month, day, hours);
  return OffsetAt(Periods, local, default_offset,
                  [](const TZonePeriod& p) { return p.LocalStart; });
}

double T_TZ::OffsetAtUT(double moment, double default_offset) const {
  return OffsetAt(Periods, moment, default_offset, [](const TZonePeriod& p) { return p.UTStart; });
}

double T_TZ::ChangeBetween(double t1, double t2) const {
  // The product is negative only strictly between the two moments, so their order does not matter
  // and a change exactly at either one is not reported. The first match in list order is returned.
  for (const TZonePeriod& period : Periods)
    if ((period.UTStart - t2) * (period.UTStart - t1) < 0) return period.UTStart;
  return kMissing;
}

void T_TZ::ListToStrings(std::vector<std::string>& lines) const {
  lines.clear();
  for (const TZonePeriod& period : Periods) {
    // Parsing does not check the month's range, so it is checked before indexing; a month outside
    // 1..12 is shown blank.
    const std::string month = period.Month >= 1 && period.Month <= 12
                                  ? DateMonthNames()[static_cast<std::size_t>(period.Month)]
                                  : "";
    // The letter carries the sign, so -5 is shown as 5 with W; an offset of 0 also gets W.
    std::string line = IntToShortStr(period.Day) + " " + month + " " + IntToShortStr(period.Year) +
                       "  " + FloatToAdaptive(false, std::fabs(period.Offset)) + " " +
                       (period.Offset > 0 ? "E" : "W");
    lines.push_back(line.substr(0, 25));
  }
}

}  // namespace pendrel
