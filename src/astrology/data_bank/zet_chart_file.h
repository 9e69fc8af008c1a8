#pragma once
// Zet chart files (".ZBS"): one chart a line in seven fields separated by
// ";": name; day.month.year; HH:MM:SS; zone HH:MM (east positive, "-" for
// west); place; latitude and longitude as 46°57'00"N and 07°26'00"E.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "astrology/data_bank/foreign_chart_reader.h"

namespace pendrel {

// One chart line; runs of ";" separate like one, blanks after a ";"
// belong to the next field. False when the date, hour, minute, zone hours
// or a coordinate's degrees or minutes do not parse.
bool ReadZetLine(std::string_view line, TNamedBirthData& entry);
void ReadZetText(const std::string& text, std::vector<TNamedBirthData>& entries,
                 std::vector<std::string>& errors);

// The line of one chart, without its line end. ";" is taken out of the
// name and the place, so that every field reads back in its place.
std::string ZetLine(const TNamedBirthData& entry);
std::string ZetFileText(std::span<const TNamedBirthData> entries);
// Writes the file (its extension changed to ".ZBS"); false when it cannot
// be written (an old file stays).
bool WriteZetFile(std::span<const TNamedBirthData> entries, const std::string& file_name);

}  // namespace pendrel
